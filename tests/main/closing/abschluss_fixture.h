#pragma once

// The fixture of the closing tests: the tables of sales, invoices and closings of company 1, and
// till sales booked as the till books them.

#include "main/closing/abschluss_berechnung.h"
#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/nummernvergabe.h"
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
    }
    void TearDown() override
    {
        ado::setExecuteProbe({});
        ArtTestdatenbank<Art>::TearDown();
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

    static abschluss::ZErgebnis z_abschluss(bool ohne_verkaeufe = false, bool kassenbuch = false)
    {
        abschluss::ZAuftrag a;
        a.mandant = 1;
        a.ohne_verkaeufe = ohne_verkaeufe;
        a.kassenbuch = kassenbuch;
        a.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
        return abschluss::z_abschluss(a);
    }

    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
};

} // namespace abschluss_test
