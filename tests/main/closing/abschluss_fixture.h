#pragma once

// The fixture of the closing tests: the tables of sales, invoices and closings of company 1, till
// sales booked as the till books them, and invoices with the cash received for them written as
// the bookings write them.

#include "main/closing/abschluss_berechnung.h"
#include "main/core/bareingang.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/till/kasse_buchung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>
#include <vector>

namespace abschluss_test {

using abschluss::Abschnitt;
using text::Currency;

inline Currency eur(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text)).value();
}

// One line of a sale: sales type, VAT rate, gross and net total.
struct Posten
{
    const char *art;
    const char *satz;
    const char *brutto;
    const char *netto;
};

template<typename Art> class Abschluss : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen(), &pruef_DB_Datenexport::tabellen()})
            tabellen << *modul;
        tabellen << pruef_DB_Abschluss::tabellen(1) << pruef_DB_Kassenbuch::tabelle(1);
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        Public::nummernvergabe_einrichten();
        Public::buchungsschluessel_einrichten();
    }
    void TearDown() override
    {
        ado::setExecuteProbe({});
        uhr::setzen({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // An invoice of company 1 with its head and lines as a booking leaves them, without the till:
    // the cash received for it is the test's to write (bar_erhalten).
    static qint64 rechnung(const QString &zahlart, const std::vector<Posten> &posten,
                           const QString &status = QStringLiteral("ERSTELLT"),
                           const QString &zahlung_status = QStringLiteral("GEBUCHT"))
    {
        const qint64 nr = Public::nummer_vergeben(Public::rechnungsnummern(1)).wert;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const QDateTime jetzt = uhr::jetzt();
        v.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                                 "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_Art) "
                                 "VALUES (1, 1, ?, ?, ?, ?, ?, ?)"),
                  {status, nr, jetzt, zahlung_status, jetzt.date(), zahlart});
        for (const Posten &p : posten)
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Menge, Artikel_Bezeichnung, VK_GESAMT, "
                                     "VK_GESAMT_netto, MwST, MwST_Satz, Kunde_ID, Rechnung_Nr, "
                                     "Verkauf_Art, Mandant_ID) VALUES (1, 'Posten', ?, ?, ?, ?, 1, "
                                     "?, ?, 1)"),
                      {eur(p.brutto).toVariant(), eur(p.netto).toVariant(),
                       (eur(p.brutto) - eur(p.netto)).toVariant(), eur(p.satz).toVariant(), nr,
                       QString::fromLatin1(p.art)});
        return nr;
    }

    // Cash received for invoice `nr`: its whole total, or `betrag` (negative: paid back), written
    // as the bookings write it.
    static void bar_erhalten(qint64 nr, const QString &anlass,
                             std::optional<Currency> betrag = std::nullopt)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        bareingang::buchen(v, 1, nr, bareingang::anteile(v, 1, nr, betrag), anlass, uhr::jetzt());
    }

    // An entry of the cash book that makes the month of `tag` the open one.
    static void kassenbuch_oeffnen(const QDate &tag, const char *beleg = "1")
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Kassenbuch1 (Beleg_Nr, Beleg_Art, STATUS, Monat, "
                                 "Jahr) VALUES (?, 'Anfangsbestand', 'OFFEN', ?, ?)"),
                  {QString::fromLatin1(beleg), Public::monat_name(tag.month()),
                   QString::number(tag.year())});
    }

    // The rows of a query, each as its values with blanks between: numbers in the stored form
    // ("11.9", "-0.05", "19"), texts as they are, Null as "-".
    static QStringList zeilen_lesen(const QString &sql)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QStringList zeilen;
        for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant w = rs.Fields(i).Value();
                werte << (w.isNull()                  ? QStringLiteral("-")
                              : text::numericValue(w) ? Currency::fromVariant(w)->toText()
                                                      : w.toString());
            }
            zeilen << werte.join(QLatin1Char(' '));
        }
        return zeilen;
    }

    // The cash book's rows from Z closings: voucher, income, VAT, rate.
    static QStringList kassenzeilen_lesen()
    {
        return zeilen_lesen(QStringLiteral(
            "SELECT Beleg_Nr, Einnahme_in_Kasse, Umsatzsteuer, MwST_Satz FROM Kassenbuch1 WHERE "
            "Geschäftsvorfall = 'Verkauf Einnahme' ORDER BY ID"));
    }

    // Books a till sale of the lines, paid with `zahlart`; `gegeben` empty: exactly the sum.
    static qint64 buchen(const QString &zahlart, const std::vector<Posten> &posten,
                         const char *gegeben = nullptr)
    {
        kasse::Buchung b;
        Currency summe;
        for (const Posten &p : posten) {
            kasse::Zeile z;
            z[kasse::sp_Artikel] = QStringLiteral("Posten");
            z[kasse::sp_Menge] = QStringLiteral("1");
            z[kasse::sp_netto] = QString::fromLatin1(p.netto);
            z[kasse::sp_brutto] = QString::fromLatin1(p.brutto);
            z[kasse::sp_Gesamt] = QString::fromLatin1(p.brutto);
            z[kasse::sp_Gesamt_netto] = QString::fromLatin1(p.netto);
            z[kasse::sp_MwSt] = QString::fromLatin1(p.satz);
            z[kasse::sp_Verkaufsart] = QString::fromLatin1(p.art);
            z[kasse::sp_VPE_Menge] = QStringLiteral("1");
            b.zeilen << z;
            posten::Zeile w;
            w.preis = eur(p.brutto);
            w.satz = *posten::Dezimal::lesen(QString::fromLatin1(p.satz));
            b.werte << w;
            summe += eur(p.brutto);
        }
        b.mandant = 1;
        b.datum = QDate::currentDate();
        b.zeit = QTime::currentTime();
        b.zahlung.art = zahlart;
        b.zahlung.summe = summe;
        b.zahlung.gegeben = gegeben ? eur(gegeben) : summe;
        b.zahlung.wechselgeld = b.zahlung.gegeben - summe;
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        EXPECT_TRUE(e.gebucht) << e.meldung.toStdString();
        return e.rechnung_nr;
    }

    static abschluss::ZErgebnis
    z_abschluss(bool ohne_verkaeufe = false, bool kassenbuch = false,
                const QString &schluessel = {},
                qint64 rechnungen_je_teil = abschluss::ZAuftrag {}.rechnungen_je_teil)
    {
        abschluss::ZAuftrag a;
        a.rechnungen_je_teil = rechnungen_je_teil;
        a.mandant = 1;
        a.ohne_verkaeufe = ohne_verkaeufe;
        a.kassenbuch = kassenbuch;
        a.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
        a.schluessel = schluessel;
        return abschluss::z_abschluss(a);
    }

    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
};

} // namespace abschluss_test
