#pragma once

// The database of the invoice and delivery-note manager tests: heads, lines, customers and
// articles with stock, on either kind of database.

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/verbindung.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/rechnung_daten.h"
#include "main/documents/zahlung_buchung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/verlustnetz.h"

#include <QList>
#include <gtest/gtest.h>

namespace rechnungtest {

template<typename Art> class Belegdatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The tables of six modules are gathered into one list so that a single call checks them
        // together.
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen()})
            tabellen << *modul;
        // A failed check leaves this function at once; no customers are made then, and meier and
        // schulze stay 0.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        // A program-wide value, set again for each test so that one left by an earlier test does
        // not carry over.
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        meier = kunde(QStringLiteral("Meier"), 1001);
        // The apostrophe in the name makes the insert depend on the quoting by ado::sql_text; put
        // between plain quotes it would end the SQL text early.
        schulze = kunde(QStringLiteral("O'Brien"), 1002);
    }

    qint64 kunde(const QString &name, int nummer)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (%1, %2)")
                             .arg(nummer)
                             .arg(ado::sql_text(name)));
        // The highest ID is that of the row just inserted, as long as IDs grow and nobody else
        // writes to the table in between.
        return zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
    }

    // A document head; its timestamp orders the list.
    void kopf(const belege::Belegsorte &s, qint64 nummer, int mandant, const QString &status,
              qint64 ku_id, const QString &zeit = QStringLiteral("2026-12-10 10:00:00"))
    {
        // The status goes between the quotes as it is, so it must hold no apostrophe, and the time
        // must be in the form that fits between the # signs.
        this->ausfuehren(QStringLiteral("INSERT INTO %1 (%2, Mandant_ID, Status, Ku_ID, "
                                        "timestamp1) VALUES (%3, %4, '%5', %6, #%7#)")
                             .arg(s.art, s.nummer_spalte)
                             .arg(nummer)
                             .arg(mandant)
                             .arg(status)
                             .arg(ku_id)
                             .arg(zeit));
    }

    // One line of an invoice, a delivery note or both; a number of 0 means the line belongs to no
    // such document. Net and gross price are independent fields, so a test that changes one must
    // change the other to keep them at 19 percent.
    struct Zeile
    {
        qint64 rechnung = 0;
        qint64 lieferschein = 0;
        int mandant = 1;
        QString bezeichnung = QStringLiteral("Schraube");
        QString verkartikel;
        double menge = 2;
        double vk = 10; // net unit price
        double vk_brutto = 11.9;
        qint64 art_id = 0;
        QString vpe;
        QString lager;
        double versand = 0;
    };

    qint64 zeile(const Zeile &z)
    {
        const auto n = [](double d) {
            return text::numberText(d);
        };
        // The totals are worked out here from quantity and unit prices: the defaults 2, 10 and
        // 11.9 give 23.8 gross, 20 net and 3.8 tax. The tax rate is written as 19 whatever the
        // prices say.
        this->ausfuehren(
            QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, Mandant_ID, Menge, "
                           "Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, VK, VK_brutto, "
                           "VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, Versandkosten, ART_ID, "
                           "VPE, Lagerort, Verkauf_Art) VALUES (%1, %2, %3, %4, 'A-1', %5, %6, "
                           "%7, %8, %9, %10, 19, %11, %12, %13, %14, %15, 'Lagerverkauf')")
                .arg(z.rechnung)
                .arg(z.lieferschein)
                .arg(z.mandant)
                .arg(n(z.menge), ado::sql_text(z.verkartikel), ado::sql_text(z.bezeichnung),
                     n(z.vk), n(z.vk_brutto), n(z.menge * z.vk_brutto), n(z.menge * z.vk),
                     n(z.menge * (z.vk_brutto - z.vk)), n(z.versand))
                .arg(z.art_id)
                .arg(ado::sql_text(z.vpe), ado::sql_text(z.lager)));
        return zahl(QStringLiteral("SELECT MAX(ID) FROM Verkauf"));
    }

    // An article with stock, kept in "Lager 1" too; a packaging unit "Karton" of 6.
    qint64 artikel(double bestand)
    {
        // The same stock is written twice, as the total of the article and as the stock of its
        // main store, so both start equal.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand, "
                                        "Hauptlager, POS, VPE1, VPE1_Menge) VALUES ('Schraube', "
                                        "%1, 'Lager 1', 'ja', 'Karton', 6)")
                             .arg(text::numberText(bestand)));
        const qint64 id = zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager, Mindest_Bestand_Lager) VALUES ('Lager 1', "
                                        "%1, %2, 0)")
                             .arg(id)
                             .arg(text::numberText(bestand)));
        return id;
    }

    // Whole numbers only: a result that is empty or has a decimal part becomes 0, which is why
    // amounts go through dezimal().
    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
    static double dezimal(const QString &sql)
    {
        // A decimal comma is turned into a point before Val reads the text, so "12,5" gives 12.5
        // and not 12.
        return text::Val(
            Public::Datenbank_Abfrage(sql).replace(QLatin1Char(','), QLatin1Char('.')));
    }

    // Column `spalte` of every row of a statement, as text.
    static QStringList spalte(const belege::Abfrage &a, int spalte)
    {
        // Reads over a connection of its own, closed with the function; the column index counts
        // from 0.
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        QStringList werte;
        for (ado::Recordset rs = v.Execute(a.sql, a.werte); !rs.Eof(); rs.MoveNext())
            werte << rs.Fields(spalte).Value().toString();
        return werte;
    }

    qint64 meier = 0;
    qint64 schulze = 0;
};

// The payment of invoice `nummer` as the dialog books it: planned kind, kind used, "Standard".
inline belege::Zahlungsbuchung zahlungsbuchung(qint64 nummer, const QString &art,
                                               const QString &bestaetigt)
{
    belege::Zahlungsbuchung b;
    b.nummer = nummer;
    b.zahlung_art = art;
    b.zahlung_art_bestaetigt = bestaetigt;
    b.versandart = QStringLiteral("Standard");
    return b;
}

// The printers of a direct print ("Laser" and "Tinte"); the print command succeeds or fails as
// the test says and records the printer it printed on.
struct Druckerstand
{
    // Read at the moment of printing, so a test can change it between two prints.
    bool druck_gelingt = true;
    int drucke = 0;
    QString aktuell = QStringLiteral("Laser");
    QStringList gedruckt_auf;
    // The environment found at construction, kept to be put back at the end.
    public_drucker_tools::Druckerumgebung vorher;
    Druckerstand()
    {
        public_drucker_tools::Druckerumgebung u;
        u.installiert = [] {
            return QStringList {QStringLiteral("Laser"), QStringLiteral("Tinte")};
        };
        u.aktueller = [this] {
            return aktuell;
        };
        u.setzen = [this](const QString &name) {
            // An unknown printer is refused and the current one stays, so a test can see where the
            // next print would go.
            if (name != QLatin1String("Laser") && name != QLatin1String("Tinte"))
                return false;
            aktuell = name;
            return true;
        };
        u.ausfuehren = [this](const QString &, const QStringList &) {
            // Failed prints are counted and recorded too: drucke tells the attempts, not the
            // successes.
            ++drucke;
            gedruckt_auf << aktuell;
            return druck_gelingt;
        };
        vorher = public_drucker_tools::druckerumgebung_setzen(u);
    }
    ~Druckerstand() { public_drucker_tools::druckerumgebung_setzen(vorher); }
    // The callbacks hold the address of this object; a copy would leave them pointing at the first
    // one and would restore the environment twice.
    Druckerstand(const Druckerstand &) = delete;
    Druckerstand &operator=(const Druckerstand &) = delete;
};

// Replaces the output for a test; the action log records its lines.
struct Ausgabeattrappe
{
    bool erfolg = true;
    QStringList auftraege;
    belege::Ausgabe vorher;
    public2::Fensteranbindung anbindung_vorher = public2::fensteranbindung();
    QStringList protokoll;

    // The members the callback uses, erfolg and auftraege, are declared before vorher and so exist
    // when the callback is installed.
    Ausgabeattrappe()
        : vorher(belege::ausgabe_setzen(
            [this](const belege::Belegsorte &s, const belege::Ausgabeauftrag &a) {
                // An order is noted as kind, number and action, such as "Rechnung 8 anzeigen",
                // before the result is given, so failed orders are listed as well.
                auftraege << QStringLiteral("%1 %2 %3").arg(s.art).arg(a.nummer).arg(a.aktion);
                return erfolg;
            }))
    {
        // Starts from a copy of the present binding and replaces one callback, so the others go on
        // working as before.
        public2::Fensteranbindung a = anbindung_vorher;
        a.aktion_status_protokollieren = [this](qint32 re, qint32 ku, const QString &text) {
            protokoll << QStringLiteral("%1/%2/%3").arg(re).arg(ku).arg(text);
        };
        public2::fensteranbindung_setzen(a);
    }
    ~Ausgabeattrappe()
    {
        belege::ausgabe_setzen(vorher);
        public2::fensteranbindung_setzen(anbindung_vorher);
    }
};

} // namespace rechnungtest
