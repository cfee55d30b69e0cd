// Quotes and orders on a database of each kind: line prices and totals by the sale rule, the
// head list, new, changed and deleted lines with their stock, and the conversion into a sale
// (all or nothing, once only, with its payment kind and cash receipt).

#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/documents/beleg_pdf.h"
#include "main/sales/angebot_daten.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/commit_probe.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/core/server_weg.h"
#include "tests/support/deadlock.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace angebote_test {

using namespace angebote;
using text::Currency;

// --- Without a database ----------------------------------------------------------------------

TEST(AngebotPreise, SummenTextUndBonuspunkte)
{
    // A null sum comes out as "0.00" with a point, while real numbers get a decimal comma. Two
    // places are the minimum, not a limit: 12.0 becomes "12,00", but 12.345 keeps its third place.
    // A decimal that arrives as text with four places, "29.5200", loses the surplus zeros and
    // gives "29,52".
    const std::pair<QVariant, const char *> summen[] = {
        {QVariant(12.5), "12,50"},    {QVariant(12.0), "12,00"},
        {QVariant(12.345), "12,345"}, {QVariant(QStringLiteral("29.5200")), "29,52"},
        {QVariant(), "0.00"},         {QVariant(-3.1), "-3,10"},
    };
    for (const auto &[wert, text] : summen)
        EXPECT_EQ(summe_text(wert), QString::fromUtf8(text)) << wert.toString().toStdString();

    // The gross sum as the label shows it: the cents count (123,40 / 10 = 12,34).
    EXPECT_EQ(bonuspunkte(QStringLiteral("123,40"), QStringLiteral("1"), QStringLiteral("10")),
              QStringLiteral("12,34"));
    // "0.00" with a point is what summe_text returns for an empty sum, so this spelling has to be
    // readable too. The answer is "0" points, which is a result, unlike the nullopt of the cases
    // below.
    EXPECT_EQ(bonuspunkte(QStringLiteral("0.00"), QStringLiteral("1"), QStringLiteral("10")),
              QStringLiteral("0"));
    // The third argument is the divisor. Empty or zero, there is nothing to divide by, and the
    // caller gets nullopt instead of a number.
    EXPECT_EQ(bonuspunkte(QStringLiteral("123,40"), QStringLiteral("1"), QString()), std::nullopt);
    EXPECT_EQ(bonuspunkte(QStringLiteral("123,40"), QStringLiteral("1"), QStringLiteral("0")),
              std::nullopt);
    // The second argument is a switch and not a factor: with "2" in place of "1" the same sum
    // yields no points at all, neither half nor double.
    EXPECT_EQ(bonuspunkte(QStringLiteral("123,40"), QStringLiteral("2"), QStringLiteral("10")),
              std::nullopt);
}

// --- On a database ---------------------------------------------------------------------------

template<typename Art> class Angebote : public ArtTestdatenbank<Art>
{
protected:
    // Fills the fresh database in a fixed order: tables, then settings, then customers, articles
    // and heads. The later steps use ids read from the earlier ones, so moving a step up would
    // write 0 as a customer or article id.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen()})
            tabellen << *modul;
        // A failed ASSERT leaves this function at once, so none of the inserts below run against
        // missing tables.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::buchungsschluessel_einrichten();
        // These two are program-wide variables and not rows of the database, so they would keep
        // what an earlier test left in them. The tests read Bestandsaenderungen and compare
        // totals, and both depend on starting from known values.
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = 0;
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Bestandspflege_Lagerverkauf"),
                                     QStringLiteral("1"));

        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1000, "
                                        "'Schnellkunde')"));
        // The doubled apostrophe stores the name O'Brien. The head list test searches for "O'Bri",
        // so it also shows that a search text with an apostrophe reaches the database intact.
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Preisgruppe) VALUES "
                                        "(1001, 'O''Brien', 3)"));
        // MAX(ID) picks the customer inserted last, O'Brien. It must be read before the calls of
        // kopf() below, because kopf() writes this id into every head it makes.
        kunde = zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
        // The stocks 10, 5 and 3 are the starting points of the numbers expected in the tests: an
        // order for 3 Cola leaves 10 - 3 = 7. Changing one here shifts those expectations.
        cola = artikel(QStringLiteral("Cola"), 10, QStringLiteral("ja"));
        heft = artikel(QStringLiteral("Heft"), 5, QString());
        set = artikel(QStringLiteral("Set"), 3, QStringLiteral("ja"));
        // Cola is the one article with a store row, 4 pieces in 'Lager 1', beside its total of 10.
        // Heft and Set have none, so bookings on them also cover the case where there is no store
        // row to change.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager, Mindest_Bestand_Lager) VALUES ('Lager 1', "
                                        "%1, 4, 0)")
                             .arg(cola));
        // SN-7 is the single serial number in the database. The tests can therefore count the
        // whole table: 1 means it is free, 0 means it has been taken.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'SN-7')")
                             .arg(heft));
        // A set holds two Hefte.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                        "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 2)")
                             .arg(set)
                             .arg(heft));
        // Quotes and orders share this head table; which of the two number columns is filled tells
        // them apart. The tests expect these two heads of company 1 to exist before they add
        // lines.
        kopf(QStringLiteral("Angebot_Nr"), 100, 1);
        kopf(QStringLiteral("Auftrag_Nr"), 200, 1);
        // The same quote number in another company stays apart.
        kopf(QStringLiteral("Angebot_Nr"), 100, 2);
        // The foreign line is worth 119,00 gross. If a total for quote 100 forgot the company, it
        // would be too high by that amount and the first step of ZeilenbearbeitungMitSummen would
        // fail.
        zeile_direkt(QStringLiteral("Angebote"), QStringLiteral("Angebot_Nr"), 100, 2,
                     QStringLiteral("Fremd"));
    }

    // An ASSERT can leave a test before it clears its probes, and those probes hold references to
    // local variables that no longer exist. They are removed here, ahead of the base class's own
    // teardown, so that nothing run there or in a later test can call them.
    void TearDown() override
    {
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = 0;
        ado::setExecuteProbe({});
        ado::setCommitProbe({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // Inserts an article and returns its id as the highest one in the table, which holds because
    // nothing else inserts articles in between. The name goes into the statement as it is, so it
    // must not contain an apostrophe.
    qint64 artikel(const QString &name, double bestand, const QString &pos)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand, "
                                        "Mindest_Bestand, Hauptlager, POS) VALUES ('%1', %2, 0, "
                                        "'Lager 1', '%3')")
                             .arg(name)
                             .arg(bestand)
                             .arg(pos));
        return zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    }

    // The column passed in decides the kind: Angebot_Nr makes a quote, Auftrag_Nr an order, and
    // the other column stays unset. The head belongs to the member kunde, so that id must have
    // been read already.
    void kopf(const QString &spalte, int nummer, int mandant)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (%1, Ku_ID, Status, "
                                        "Mandant_ID) VALUES (%2, %3, 'ERSTELLT', %4)")
                             .arg(spalte)
                             .arg(nummer)
                             .arg(kunde)
                             .arg(mandant));
    }

    // Writes a line straight into the table, past zeile_einfuegen: no stock moves, no price is
    // calculated, and no article is linked. The figures are fixed at 100,00 net plus 19 % = 119,00
    // gross. The number column must match the table, Angebot_Nr for Angebote.
    void zeile_direkt(const QString &tabelle, const QString &spalte, int nummer, int mandant,
                      const QString &name)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO %1 (%2, Mandant_ID, Menge, "
                                        "Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
                                        "VK_GESAMT_netto, MwST_Satz, MwST) VALUES (%3, %4, 1, "
                                        "'%5', 100, 119, 119, 100, 19, 19)")
                             .arg(tabelle, spalte)
                             .arg(nummer)
                             .arg(mandant)
                             .arg(name));
    }

    // Text that is no whole number converts to 0, so this helper cannot tell an unreadable answer
    // from a stored 0.
    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
    static double dezimal(const QString &sql)
    {
        // The namespace must be spelled out: inside this class a plain zahl would find the static
        // member above, which takes an SQL text and returns whole numbers.
        return angebote::zahl(Public::Datenbank_Abfrage(sql));
    }
    double bestand(qint64 id) const
    {
        return dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id));
    }
    // Does not filter by store. That is enough while an article has a single row in Artikel_Lager,
    // as Cola does; with a second row the answer would depend on which one the database returns
    // first.
    double lagerbestand(qint64 id) const
    {
        return dezimal(
            QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID = %1")
                .arg(id));
    }

    // The result is dereferenced without a check, which relies on ansicht_aus knowing both table
    // names.
    static Ansicht angebot() { return *ansicht_aus(QStringLiteral("Angebote")); }
    static Ansicht auftrag() { return *ansicht_aus(QStringLiteral("Auftraege")); }

    static Currency eur(const char *betrag)
    {
        return Currency::fromText(QString::fromUtf8(betrag)).value();
    }

    // A line as the take-over or the free-text dialog makes it: its price as set, net or gross.
    artikelsuche::Angebotszeile artikelzeile(qint64 id, const QString &name, double preis,
                                             posten::Basis basis = posten::Basis::netto,
                                             int satz = 19) const
    {
        // The quantity is left open here because einfuegen() sets it. An id of 0 makes a free-text
        // line with no article behind it. The basis says whether the price is meant net or gross,
        // and the total is calculated from that side: 0,99 net at 19 % is a different line from
        // 0,99 gross.
        artikelsuche::Angebotszeile z;
        z.zeile.artikel_id = id;
        z.zeile.basis = basis;
        z.zeile.preis = Currency::fromDouble(preis).value();
        z.zeile.satz = posten::Dezimal::ganz(satz);
        z.zeile.lager = QStringLiteral("Lager 1");
        z.Artikel_Bezeichnung = name;
        z.EAN = QStringLiteral("400") + QString::number(id);
        z.zeitpunkt = QDateTime(QDate(2026, 12, 17), QTime(9, 30));
        z.Mandant_ID = 1;
        z.Mitarbeiter_ID = 7;
        z.Arbeitsplatz = QStringLiteral("KASSE_1");
        return z;
    }

    // Takes the line by value because it writes the quantity into it, so a test can pass the same
    // line again with another quantity. Without the last argument the line is stored and no stock
    // is booked, also for an order.
    Ergebnis einfuegen(const Ansicht &a, int nummer, artikelsuche::Angebotszeile z, double menge,
                       bool bestand = false) const
    {
        // Zero and negative quantities pass this conversion. The refusal that
        // UngueltigeEingabenWerdenAbgelehnt expects for 0 and -2 therefore comes from
        // zeile_einfuegen and not from the helper.
        z.zeile.menge = posten::Dezimal::aus_double(menge).value();
        NeueZeile n;
        n.ansicht = a;
        n.nummer = nummer;
        n.mandant = 1;
        n.kunde = kunde;
        n.zeile = z;
        n.bestand_buchen = bestand;
        return zeile_einfuegen(n);
    }

    // Finds the newest line of that name, whatever its document number or company, so a test that
    // uses the same name in two quotes gets the later one. sql_text supplies the quotes around the
    // name and copes with names such as Montage O'Neil.
    qint64 zeilen_id(const Ansicht &a, const QString &name) const
    {
        return zahl(QStringLiteral("SELECT MAX(ID) FROM %1 WHERE Artikel_Bezeichnung = %2")
                        .arg(a.tabelle, ado::sql_text(name)));
    }

    // Hands over one cell change as the user typed it: the value stays text, so reading and
    // refusing it is left to zelle_aendern. The column travels as text as well, which lets a test
    // name columns that must not be changed.
    Ergebnis aendern(const Ansicht &a, int nummer, qint64 id, const QString &spalte,
                     const QString &wert, bool bestand = false) const
    {
        Zellaenderung c;
        c.ansicht = a;
        c.nummer = nummer;
        c.mandant = 1;
        c.zeile_id = id;
        c.spalte = spalte;
        c.wert = wert;
        c.bestand_buchen = bestand;
        return zelle_aendern(c);
    }

    // Reads the totals over a connection of its own from the stored rows of company 1, so they
    // show what the last step really left in the database.
    Postensummen summen(const Ansicht &a, int nummer) const
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        return postensummen(v, a, nummer, 1);
    }

    // Builds a complete conversion request for company 1. Each call draws a new booking key. A
    // test that wants to repeat the same booking must therefore keep the returned object and pass
    // it again, as UmwandlungEinmalJeSchluessel does.
    Umwandlung umwandlung(const Ansicht &a, int nummer) const
    {
        Umwandlung u;
        u.ansicht = a;
        u.nummer = nummer;
        u.mandant = 1;
        u.kunde = kunde;
        u.mitarbeiter = 7;
        // Twenty characters, longer than what the sale line stores. UmwandlungJeVerkaufsartEinmal
        // expects the first 15 there, ARBEITSPLATZ_MI, and no failed insert.
        u.arbeitsplatz = QStringLiteral("ARBEITSPLATZ_MIT_20Z");
        u.bonuspunkte = QStringLiteral("12,7"); // whole points: 12
        u.zahlung_art = QStringLiteral("Überweisung");
        u.schluessel = Public::buchungsschluessel_neu();
        return u;
    }
    // Converts under a fresh key every time. A second call for the same document is thus stopped
    // by the state of its head and not recognised as a repeated booking.
    Umwandlungsergebnis umwandeln_nr(const Ansicht &a, int nummer) const
    {
        return umwandeln(umwandlung(a, nummer));
    }

    // The stored figures of the lines, in their order: gross, net, VAT each.
    QStringList figuren(const QString &sql) const
    {
        // Takes the first three columns of whatever the statement selects, so the order in the
        // SELECT decides what the text means. Currency's text uses a point and drops trailing
        // zeros: 78,00 appears as "78" and 0,70 as "0.7", and expected values must be written that
        // way.
        QStringList liste;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList zeile;
            for (int i = 0; i < 3; ++i)
                zeile << Currency::fromVariant(rs.Fields(i).Value()).value().toText();
            liste << zeile.join(QLatin1Char('/'));
        }
        return liste;
    }

    // What a change leaves in the tables, to compare "whole or absent".
    struct Stand
    {
        // Counts and stocks in one value, so that a single comparison covers them. The stocks are
        // compared exactly, which works because the tests move whole pieces. The counts do not
        // notice a row whose contents changed; a test that cares about this must read the row
        // itself.
        qint64 verkauf, rechnungen, lieferscheine, log, sn, angebotszeilen, fertig, bar;
        double cola, cola_lager, heft;
        bool operator==(const Stand &) const = default;
    };
    // The values are assigned by position, so this list must keep the order of the members of
    // Stand. Swapping two counts would still compile and merely put the wrong name to a number.
    // The counts cover both companies and both kinds of document.
    Stand stand() const
    {
        return {zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Angebote")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM angebote_auftraege WHERE Status = "
                                    "'FERTIG'")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang")),
                bestand(cola),
                lagerbestand(cola),
                bestand(heft)};
    }

    qint64 kunde = 0, cola = 0, heft = 0, set = 0;
};

// Runs every test of this suite once for each database type in the list, with Artname supplying
// the readable name. As the fixture is a template, its members have to be reached through this->
// inside the tests.
TYPED_TEST_SUITE(Angebote, Datenbankarten, Artname);

// Each step of working on a quote, with the totals the window shows after it.
TYPED_TEST(Angebote, ZeilenbearbeitungMitSummen)
{
    const Ansicht a = this->angebot();
    using Schritt = std::function<Ergebnis()>;
    // The steps are functions, so each runs when the loop reaches it and finds the lines left by
    // the step before. The figures are the totals of the whole quote after that step, and anzahl
    // counts lines, not pieces.
    struct Fall
    {
        const char *was;
        Schritt schritt;
        const char *brutto, *netto, *mwst, *anzahl;
    };
    artikelsuche::Angebotszeile frei =
        this->artikelzeile(0, QStringLiteral("Montage"), 10, posten::Basis::netto, 7);
    // A free-text line has no article, so the store that artikelzeile fills in by default is taken
    // out again.
    frei.zeile.lager.clear();
    // Worked figures: 2 x 0,99 = 1,98 net, x 1,19 = 2,36 gross. The free text adds 30,00 net and
    // 32,10 gross at 7 %, giving 34,46 gross, 31,98 net and 2,48 VAT. The order of the entries
    // matters, since each one builds on the totals before it.
    const std::vector<Fall> faelle = {
        {"Cola 2 x 0,99",
         [&] {
             return this->einfuegen(
                 a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 0.99), 2);
         },
         "2,36", "1,98", "0,38", "1"},
        {"freier Text 3 x 10,00 zu 7 %", [&] { return this->einfuegen(a, 100, frei, 3); }, "34,46",
         "31,98", "2,48", "2"},
        {"Menge Cola 3",
         [&] {
             // 3 x 0,99 = 2,97 net, x 1,19 = 3,53 gross; with the 32,10 of the free text that
             // makes 35,63. The unit price stays as it was entered, and the totals are calculated
             // again from it.
             return this->aendern(a, 100, this->zeilen_id(a, QStringLiteral("Cola")),
                                  QStringLiteral("Menge"), QStringLiteral("3"));
         },
         "35,63", "32,97", "2,66", "2"},
        {"Bruttopreis Cola 1,30",
         [&] {
             // Entering a gross price turns the calculation round: 3 x 1,30 = 3,90 gross, / 1,19 =
             // 3,28 net, VAT 0,62. If the line were still calculated from the old net price, the
             // total would not come to 36,00.
             return this->aendern(a, 100, this->zeilen_id(a, QStringLiteral("Cola")),
                                  QStringLiteral("VK_brutto"), QStringLiteral("1.30"));
         },
         "36,00", "33,28", "2,72", "2"},
        {"Satz Montage 19",
         [&] {
             // The free text was priced net, so a new rate keeps its 30,00 net and raises its
             // gross from 32,10 to 35,70. The net total therefore stays at 33,28 while gross and
             // VAT grow.
             return this->aendern(a, 100, this->zeilen_id(a, QStringLiteral("Montage")),
                                  QStringLiteral("MwST_Satz"), QStringLiteral("19"));
         },
         "39,60", "33,28", "6,32", "2"},
        {"Text Montage",
         [&] {
             return this->aendern(a, 100, this->zeilen_id(a, QStringLiteral("Montage")),
                                  QStringLiteral("Artikel_Bezeichnung"),
                                  QStringLiteral("Montage O'Neil"));
         },
         "39,60", "33,28", "6,32", "2"},
        {"Cola gelöscht",
         [&] {
             // The fields are view, number, company, line id and whether to give the stock back.
             // What remains is the free text alone: 30,00 net, 5,70 VAT, 35,70 gross.
             Loeschung l {a, 100, 1, this->zeilen_id(a, QStringLiteral("Cola")), false};
             return zeilen_loeschen(l);
         },
         "35,70", "30,00", "5,70", "1"},
    };
    for (const Fall &f : faelle) {
        const Ergebnis e = f.schritt();
        // Stops at the first step that fails, because the figures of the later ones assume that it
        // was carried out. Wrong totals are merely reported, so one run shows them for all steps.
        ASSERT_TRUE(e.ok) << f.was << ": " << e.meldung.toStdString();
        const Postensummen s = this->summen(a, 100);
        EXPECT_EQ(s.brutto, QString::fromUtf8(f.brutto)) << f.was;
        EXPECT_EQ(s.netto, QString::fromUtf8(f.netto)) << f.was;
        EXPECT_EQ(s.mwst, QString::fromUtf8(f.mwst)) << f.was;
        EXPECT_EQ(s.anzahl, QString::fromUtf8(f.anzahl)) << f.was;
    }
    // The query names no quote number and relies on a single line being left for company 1. It
    // also shows that the apostrophe typed into the text was stored unchanged.
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Artikel_Bezeichnung FROM Angebote WHERE Mandant_ID = 1")),
              QStringLiteral("Montage O'Neil"));
    // A quote moves no stock while it is worked on.
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 10);
    // The last line takes the head with it; the other company's quote 100 stays.
    const Loeschung letzte {a, 100, 1, this->zeilen_id(a, QStringLiteral("Montage O'Neil")), false};
    ASSERT_TRUE(zeilen_loeschen(letzte).ok);
    // An empty status is the sign that there is no such head. The next check uses the same number
    // in company 2, so a deletion that ignored the company would show up here.
    EXPECT_EQ(kopfstatus(a, 100, 1), QString());
    EXPECT_EQ(kopfstatus(a, 100, 2), status_erstellt);
    EXPECT_EQ(this->summen(a, 100).brutto, QStringLiteral("0.00"));
}

// Values that are no quantity, and columns that are no values of the line, are refused.
TYPED_TEST(Angebote, UngueltigeEingabenWerdenAbgelehnt)
{
    const Ansicht a = this->angebot();
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    const qint64 id = this->zeilen_id(a, QStringLiteral("Cola"));
    // A refusal names the column and says what was typed.
    const std::tuple<const char *, const char *, QString> faelle[] = {
        {"Menge", "0", menge_ungueltig_text},
        {"Menge", "-1", menge_ungueltig_text},
        {"Menge", "abc",
         QStringLiteral("Im Feld \"Menge\" steht \"abc\". Das ist keine Zahl. Bitte geben Sie "
                        "dort eine Zahl wie 12,5 oder 1.234,50 ein.")},
        {"VK", "2,5x",
         QStringLiteral("Im Feld \"VK\" steht \"2,5x\". Das ist keine Zahl. Bitte geben Sie "
                        "dort eine Zahl wie 12,5 oder 1.234,50 ein.")},
        {"MwST_Satz", "",
         QStringLiteral("Das Feld \"MwST_Satz\" ist leer. Bitte geben Sie dort eine Zahl wie 12,5 "
                        "oder 1.234,50 ein.")},
        {"Angebot_Nr", "101", speicherfehler_text},
        {"VK_GESAMT", "5", speicherfehler_text},
        {"Artikel_Bezeichnung = 'x', VK", "5", speicherfehler_text},
    };
    for (const auto &[spalte, wert, meldung] : faelle) {
        const Ergebnis e =
            this->aendern(a, 100, id, QString::fromUtf8(spalte), QString::fromUtf8(wert));
        EXPECT_FALSE(e.ok) << spalte << " = " << wert;
        EXPECT_EQ(e.meldung, meldung) << spalte << " = " << wert;
    }
    // 2 x 1,00 net is 2,38 gross, the total from before the attempts. Together with the unchanged
    // quote number this shows that the refusals left the line alone.
    EXPECT_EQ(this->summen(a, 100).brutto, QStringLiteral("2,38"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Angebot_Nr FROM Angebote WHERE ID = %1").arg(id)),
              100);
    // Adding a line is a separate way in from changing a cell, so the quantity rule is tried there
    // too. The count afterwards must still be 1.
    for (double menge : {0.0, -2.0}) {
        const Ergebnis e = this->einfuegen(
            a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), menge);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.meldung, menge_ungueltig_text);
    }
    EXPECT_EQ(this->summen(a, 100).anzahl, QStringLiteral("1"));
}

// An order takes its stock when a line is added, moves the difference when the quantity
// changes and gives it back when the line is deleted; a bundle's parts go with it. Every step
// is booked relative to the stock stored then, so a sale booked meanwhile stays.
TYPED_TEST(Angebote, AuftragBuchtBestandRelativMitBundleteilen)
{
    const Ansicht a = this->auftrag();
    // The final true books the stock: 10 - 3 = 7 in total and 4 - 3 = 1 in the store.
    ASSERT_TRUE(
        this->einfuegen(a, 200, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 3, true)
            .ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 7);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->cola), 1);
    // Another workstation sells one Cola meanwhile.
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Bestand = Bestand - 1 WHERE ID = %1").arg(this->cola));
    const qint64 id = this->zeilen_id(a, QStringLiteral("Cola"));
    // The quantity goes from 3 to 5, so 2 more pieces leave. With the sale in between, the total
    // is 7 - 1 - 2 = 4; writing a value worked out from the old 7 would give 5 and lose that sale.
    // The store row was not touched by the sale and goes to 1 - 2 = -1, so a negative store stock
    // is accepted.
    ASSERT_TRUE(this->aendern(a, 200, id, QStringLiteral("Menge"), QStringLiteral("5"), true).ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 4);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->cola), -1);
    // Without the stock answer only the line changes.
    ASSERT_TRUE(this->aendern(a, 200, id, QStringLiteral("Menge"), QStringLiteral("4")).ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 4);

    // Two sets take 3 - 2 = 1 of the set's own stock and 2 x 2 = 4 of the Hefte, leaving 5 - 4 =
    // 1. The hint for the user names the part and its new stock, and its lines end in carriage
    // returns, which the comparison includes.
    const Ergebnis set =
        this->einfuegen(a, 200, this->artikelzeile(this->set, QStringLiteral("Set"), 20), 2, true);
    ASSERT_TRUE(set.ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->set), 1);
    EXPECT_DOUBLE_EQ(this->bestand(this->heft), 1);
    EXPECT_EQ(set.bundle_hinweis,
              QStringLiteral("Menge des zugehörigen Artikel Heft des aktuellen Bundle/Sammel "
                             "Artikel wurde ebenfalls gebucht.\rNeuer Bestand: 1\r\r"));

    // The line stands at 4 pieces, after the change that was made without stock. Those 4 come
    // back, not the 5 booked out before: 4 + 4 = 8.
    Loeschung l {a, 200, 1, id, true};
    ASSERT_TRUE(zeilen_loeschen(l).ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 8);
    QStringList texte;
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT geaendert_durch FROM "
                                                          "Bestandsaenderungen WHERE Art_ID = ? "
                                                          "ORDER BY ID"),
                                           {this->cola});
             !rs.Eof(); rs.MoveNext())
            texte << rs.Fields(0).Value().toString();
    }
    // Three log rows for four steps on the Cola line, since the change to 4 was made without stock
    // and logs nothing. The texts are compared to the letter: the first has no space before the
    // order number, the other two have one.
    EXPECT_EQ(texte,
              QStringList({QStringLiteral("Auftrag-Bearbeitung-Neu_Artikel200"),
                           QStringLiteral("Auftrag-Bearbeitung-Menge-Aenderung 200"),
                           QStringLiteral("Auftrag-Bearbeitung-Artikel_loeschen 200")}));
    // Every booking wrote its log row: stock and log agree.
    for (const auto &[id_, start] : {std::pair {this->cola, 10.0}, std::pair {this->heft, 5.0}}) {
        // For Cola the log holds -3 - 2 + 4 = -1, and 10 - 1 = 9. The sale made directly in the
        // table left no log row, hence the extra 1 taken off to reach 8. For Heft it is 5 - 4 = 1,
        // so the bundle's parts must be logged as well.
        const double gebucht = this->dezimal(QStringLiteral("SELECT SUM(Best_Buchung_Menge) FROM "
                                                            "Bestandsaenderungen WHERE Art_ID = %1")
                                                 .arg(id_));
        EXPECT_DOUBLE_EQ(this->bestand(id_), start + gebucht - (id_ == this->cola ? 1 : 0));
    }
    // All lines of an order with stock upkeep go one by one, so their stock comes back.
    EXPECT_EQ(zeilen_zaehlen(a, 200, 1), 1);
}

// A quote becomes a sale once: invoice and delivery note with new numbers, the lines as sale
// lines, its stock booked and its serial numbers gone; an order the same without stock.
TYPED_TEST(Angebote, UmwandlungJeVerkaufsartEinmal)
{
    // Both passes share one database and the quote comes first. Several expectations rest on this
    // order: the quote receives invoice number 1 and the order 2, and the absolute stock of 4
    // Hefte belongs to the first pass.
    for (const Ansicht &a : {this->angebot(), this->auftrag()}) {
        SCOPED_TRACE(a.tabelle.toStdString());
        const int nummer = a.auftrag() ? 200 : 100;
        auto cola = this->artikelzeile(this->cola, QStringLiteral("Cola"), 1);
        ASSERT_TRUE(this->einfuegen(a, nummer, cola, 2).ok);
        auto heft = this->artikelzeile(this->heft, QStringLiteral("Heft"), 2);
        // The line names a store where Heft has no row. The conversion must still go through,
        // lower the article's total stock and keep the store's name on the sale line.
        heft.zeile.lager = QStringLiteral("Lager 9"); // no store row there
        heft.zeile.seriennummer = QStringLiteral("SN-7"); // chosen in the article search
        ASSERT_TRUE(this->einfuegen(a, nummer, heft, 1).ok);
        const double cola_vorher = this->bestand(this->cola);
        const double lager_vorher = this->lagerbestand(this->cola);
        const qint64 verkauf_vorher = this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf"));

        // The fixed clock exists inside this lambda alone, so it covers the conversion and is gone
        // before the checks start.
        const Umwandlungsergebnis e = [&] {
            const Feste_uhr uhr(Feste_uhr::neujahr());
            return this->umwandeln_nr(a, nummer);
        }();
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        const qint64 erwartet = a.auftrag() ? 2 : 1;
        // Dated by the program clock, also just after midnight.
        for (const char *sql : {"SELECT Rechnung_Datum FROM Rechnung WHERE Rechnung_Nr = %1",
                                "SELECT Lieferschein_Datum FROM Lieferschein WHERE "
                                "Lieferschein_Nr = %1"})
            EXPECT_TRUE(Public::Datenbank_Abfrage(QString::fromLatin1(sql).arg(erwartet))
                            .startsWith(QStringLiteral("01.01.2027")))
                << sql;
        // Compares with a bound date and no time, so both sale lines must carry exactly this date.
        // The dates of the invoice and the delivery note above are checked by their beginning and
        // may have a time after it.
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE "
                                                           "Rechnung_Nr = %1 AND Verkauf_Datum = ?")
                                                .arg(erwartet),
                                            {QDate(2027, 1, 1)}),
                  QStringLiteral("2"));
        EXPECT_EQ(e.rechnung_nr, erwartet);
        EXPECT_EQ(e.lieferschein_nr, erwartet);
        EXPECT_EQ(kopfstatus(a, nummer, 1), status_fertig);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), verkauf_vorher + 2);
        // The number fills both places of %1, so invoice and delivery note have to carry the same
        // one. The workstation is expected cut to its first 15 characters.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = %1 "
                                            "AND Lieferschein_Nr = %1 AND Verkauf_Art = "
                                            "'Lagerverkauf' AND Kunde_ID = %2 AND Mandant_ID = 1 "
                                            "AND Mitarbeiter_ID = 7 AND Arbeitsplatz = "
                                            "'ARBEITSPLATZ_MI'")
                                 .arg(erwartet)
                                 .arg(this->kunde)),
                  2);
        // The request carries 12,7 points. They are cut to 12 and not rounded up to 13.
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Bonuspunkte FROM Rechnung WHERE Rechnung_Nr = %1")
                          .arg(erwartet)),
                  QStringLiteral("12"));
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Lieferschein WHERE "
                                            "Lieferschein_Nr = %1")
                                 .arg(erwartet)),
                  erwartet);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN")), 0);
        // The sale lines keep the store and the serial number sold.
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Lagerort FROM Verkauf WHERE Rechnung_Nr = %1 AND "
                                     "EINZELNE_SN = 'SN-7' AND ART_ID = %2")
                          .arg(erwartet)
                          .arg(this->heft)),
                  QStringLiteral("Lager 9"));
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Lagerort FROM Verkauf WHERE Rechnung_Nr = %1 AND "
                                     "ART_ID = %2")
                          .arg(erwartet)
                          .arg(this->cola)),
                  QStringLiteral("Lager 1"));
        // The goods of an order count as taken when its line was booked, so converting it must not
        // take them again. A quote has held nothing back so far: Cola drops by 2 in total and in
        // the store, and Heft from 5 to 4.
        if (a.auftrag()) {
            EXPECT_DOUBLE_EQ(this->bestand(this->cola), cola_vorher);
        } else {
            EXPECT_DOUBLE_EQ(this->bestand(this->cola), cola_vorher - 2);
            EXPECT_DOUBLE_EQ(this->lagerbestand(this->cola), lager_vorher - 2);
            EXPECT_DOUBLE_EQ(this->bestand(this->heft), 4);
            EXPECT_EQ(Public::Datenbank_Abfrage(
                          QStringLiteral("SELECT geaendert_durch FROM Bestandsaenderungen WHERE "
                                         "Art_ID = %1")
                              .arg(this->cola)),
                      QStringLiteral("Angebot->Rechnung ReNr.1 LsNr.1"));
        }
        // The conversion removed SN-7. It is put back so that the order in the next pass can start
        // from the same state, and before the snapshot below, so that the comparison does not
        // count this insert as a change.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'SN-7')")
                             .arg(this->heft));

        // A second conversion finds the head done and writes nothing.
        const auto vorher = this->stand();
        // This attempt has a new booking key, so it is refused because the head is already done.
        // It reports failure, unlike a repeat under the same key, which
        // UmwandlungEinmalJeSchluessel expects to succeed.
        const Umwandlungsergebnis zweit = this->umwandeln_nr(a, nummer);
        EXPECT_FALSE(zweit.ok);
        EXPECT_EQ(zweit.meldung,
                  QString::fromUtf8(a.auftrag() ? "Der Auftrag Nr. 200" : "Das Angebot Nr. 100")
                      + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt und wird "
                                       "nicht mehr geändert."));
        EXPECT_EQ(this->stand(), vorher);
    }
    // The other company's quote of the same number stayed open.
    EXPECT_EQ(kopfstatus(this->angebot(), 100, 2), status_erstellt);
}

// An order line that takes its goods takes its serial number with them; deleted with the goods
// given back, the number is free again; deleted without, it stays out with the goods.
TYPED_TEST(Angebote, AuftragszeileNimmtUndGibtIhreSeriennummer)
{
    const Ansicht a = this->auftrag();
    const QString frei = QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE SN = "
                                        "'SN-7'");
    // A line that stays, so the head does.
    ASSERT_TRUE(
        this->einfuegen(a, 200, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 1).ok);
    // The order of the two passes matters. With true the number comes back and the second pass can
    // take it again; with false it stays out, which is the state the last part of the test needs.
    // A third pass would fail at the ASSERT below.
    for (const bool zurueck : {true, false}) {
        SCOPED_TRACE(zurueck);
        ASSERT_EQ(this->zahl(frei), 1);
        const double vorher = this->bestand(this->heft);
        auto heft = this->artikelzeile(this->heft, QStringLiteral("Heft"), 2);
        heft.zeile.seriennummer = QStringLiteral("SN-7");
        ASSERT_TRUE(this->einfuegen(a, 200, heft, 1, true).ok);
        EXPECT_EQ(this->zahl(frei), 0);
        EXPECT_DOUBLE_EQ(this->bestand(this->heft), vorher - 1);

        Loeschung l {a, 200, 1, this->zeilen_id(a, QStringLiteral("Heft")), zurueck};
        ASSERT_TRUE(zeilen_loeschen(l).ok);
        EXPECT_EQ(this->zahl(frei), zurueck ? 1 : 0);
        // First pass: 5 - 1 + 1 = 5. Second pass: 5 - 1 = 4, as the goods are not returned. Serial
        // number and stock must go the same way in both cases.
        EXPECT_DOUBLE_EQ(this->bestand(this->heft), zurueck ? vorher : vorher - 1);
    }
    // A number no longer free stops the line whole.
    auto heft = this->artikelzeile(this->heft, QStringLiteral("Heft"), 2);
    heft.zeile.seriennummer = QStringLiteral("SN-7");
    const double vorher = this->bestand(this->heft);
    // The stock would suffice with 4 Hefte left, so it is the missing number that causes the
    // refusal. The unchanged stock shows that nothing was booked for the refused line.
    EXPECT_FALSE(this->einfuegen(a, 200, heft, 1, true).ok);
    EXPECT_DOUBLE_EQ(this->bestand(this->heft), vorher);
}

// A quote's serial number sold elsewhere meanwhile stops its conversion whole; an order, which
// took its number when it was booked, converts without it.
TYPED_TEST(Angebote, VerkaufteSeriennummerStopptDieUmwandlungDesAngebots)
{
    for (const Ansicht &a : {this->angebot(), this->auftrag()}) {
        SCOPED_TRACE(a.tabelle.toStdString());
        const int nummer = a.auftrag() ? 200 : 100;
        ASSERT_TRUE(
            this->einfuegen(a, nummer, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2)
                .ok);
        auto heft = this->artikelzeile(this->heft, QStringLiteral("Heft"), 2);
        heft.zeile.seriennummer = QStringLiteral("SN-7");
        // The line is stored without booking stock, and that does not ask whether the number is
        // free: in the second pass SN-7 is already gone from the table and the order still accepts
        // the line.
        ASSERT_TRUE(this->einfuegen(a, nummer, heft, 1).ok);
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN"));
        // Taken after the serial number was removed, so the comparison further down measures the
        // conversion and not this preparation.
        const auto vorher = this->stand();
        const double cola_vorher = this->bestand(this->cola);

        const Umwandlungsergebnis e = this->umwandeln_nr(a, nummer);
        if (a.auftrag()) {
            EXPECT_TRUE(e.ok) << e.meldung.toStdString();
            continue;
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.meldung,
                  QStringLiteral("Seriennummer SN-7 ist nicht mehr im Bestand. Das Angebot wurde "
                                 "nicht in einen Verkauf umgewandelt; es wurde nichts "
                                 "gespeichert."));
        EXPECT_EQ(this->stand(), vorher);
        EXPECT_EQ(kopfstatus(a, nummer, 1), status_erstellt);
        EXPECT_DOUBLE_EQ(this->bestand(this->cola), cola_vorher);
    }
}

// A converted quote or order is not changed any more, in no way.
TYPED_TEST(Angebote, UmgewandeltesWirdNichtMehrGeaendert)
{
    const Ansicht a = this->auftrag();
    ASSERT_TRUE(
        this->einfuegen(a, 200, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    ASSERT_TRUE(this->umwandeln_nr(a, 200).ok);
    // The order's lines stay in their table after the conversion, so the line can still be found
    // and the attempts below have a real target.
    const qint64 id = this->zeilen_id(a, QStringLiteral("Cola"));
    const auto vorher = this->stand();
    // The attempts are carried out one after the other while this list is being built, not in the
    // loop below, which looks at their results. The snapshot must therefore be taken before it. A
    // line id of 0 in the last deletion stands for all lines of the order.
    const std::pair<const char *, Ergebnis> versuche[] = {
        {"Menge", this->aendern(a, 200, id, QStringLiteral("Menge"), QStringLiteral("5"), true)},
        {"Text",
         this->aendern(a, 200, id, QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Fanta"))},
        {"neue Zeile",
         this->einfuegen(a, 200, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 1,
                         true)},
        {"Zeile löschen", zeilen_loeschen(Loeschung {a, 200, 1, id, true})},
        {"alle löschen", zeilen_loeschen(Loeschung {a, 200, 1, 0, false})},
    };
    for (const auto &[was, e] : versuche) {
        EXPECT_FALSE(e.ok) << was;
        EXPECT_EQ(e.meldung,
                  QStringLiteral("Der Auftrag Nr. 200 wurde bereits in einen Verkauf umgewandelt "
                                 "und wird nicht mehr geändert."))
            << was;
    }
    EXPECT_EQ(this->stand(), vorher);
    // Stand holds counts and stocks, so a changed text or quantity would escape it. The line's
    // contents are therefore checked here on their own.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Auftraege WHERE Artikel_Bezeichnung "
                                        "= 'Cola' AND Menge = 2")),
              1);
    EXPECT_EQ(bereits_umgewandelt_text(a),
              QStringLiteral("Dieser Auftrag wurde bereits in einen Verkauf umgewandelt und kann "
                             "nicht mehr geändert werden."));
}

// Whatever statement of a conversion fails, nothing of it stays: no head "FERTIG", no invoice,
// no sale line, no stock, and the numbers are taken back.
TYPED_TEST(Angebote, UmwandlungGanzOderGarNicht)
{
    const Ansicht a = this->angebot();
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    // The set has a part of its own, so the recorded statements also include the booking of a
    // bundle, and the loop below makes those fail too.
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->set, QStringLiteral("Set"), 5), 1).ok);
    const auto vorher = this->stand();
    // The statements of a conversion, from a dry run rolled back. Twice: the first may make the
    // number counters' table, which on MariaDB is made outside the transaction and stays (and
    // fails that run, whose transaction read before).
    QStringList anweisungen;
    for (int lauf = 0; lauf < 2; ++lauf) {
        anweisungen.clear();
        ado::setExecuteProbe([&](const QString &sql) { anweisungen << sql; });
        // The conversion runs inside this outer transaction, whose rollback takes everything back.
        // The probe is removed before the rollback, so the list holds the statements of the
        // conversion and nothing of the cleanup.
        const auto transaktion = Public::transaktion_beginnen();
        const bool ok = this->umwandeln_nr(a, 100).ok;
        ado::setExecuteProbe({});
        transaktion->Rollback();
        if (lauf == 1) {
            ASSERT_TRUE(ok);
        }
    }
    ASSERT_EQ(this->stand(), vorher);
    // Guards the loop below: with a short or empty list it would run through almost nothing and
    // still pass.
    ASSERT_GT(anweisungen.size(), 12);
    // The lock order: the head's change, then the article rows, then the first article write.
    const auto erste = [&](const char *anfang) {
        // Returns the position of the first statement with this beginning, or -1. A statement that
        // never ran cannot slip through the checks: the ASSERT catches a missing head change, and
        // every later comparison asks for a position greater than one already found, which -1 is
        // not.
        for (int i = 0; i < anweisungen.size(); ++i)
            if (anweisungen[i].startsWith(QString::fromUtf8(anfang)))
                return i;
        return -1;
    };
    const int kopf = erste("UPDATE angebote_auftraege");
    const int sperre = erste("SELECT ID FROM Artikel WHERE ID IN");
    ASSERT_GE(kopf, 0);
    // Bookings that take their locks in the same order do not end up waiting for each other in a
    // circle. The beginning "UPDATE Artikel" also matches Artikel_Lager, so a store row must not
    // be written before the articles are locked either.
    EXPECT_LT(kopf, sperre);
    for (const char *schreiben : {"UPDATE Artikel", "INSERT INTO Bestandsaenderungen"})
        EXPECT_LT(sperre, erste(schreiben)) << schreiben;
    // Each pass breaks the conversion at a different statement, counted from 0 in the order
    // recorded above. The probe fails once per pass, so an attempt to run the booking again would
    // succeed and be noticed. The general failure code must therefore end it at once, unlike a
    // deadlock.
    for (int scheitern = 0; scheitern < anweisungen.size(); ++scheitern) {
        int n = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            if (n++ == scheitern)
                throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
        });
        const Umwandlungsergebnis e = this->umwandeln_nr(a, 100);
        ado::setExecuteProbe({});
        EXPECT_FALSE(e.ok) << anweisungen[scheitern].toStdString();
        EXPECT_EQ(e.meldung, umwandlungsfehler_text);
        EXPECT_EQ(this->stand(), vorher) << anweisungen[scheitern].toStdString();
    }
    // The connection lost on the way (CR_SERVER_LOST): the box names the server, not the log.
    {
        // Throws at the first change of the head and never again, so whatever the program does on
        // the connection afterwards works. The server code, and not the text of the error, is what
        // differs in kind from the failures in the loop above; with it the message goes on to
        // explain the cause.
        bool einmal = false;
        ado::setExecuteProbe([&](const QString &sql) {
            if (!einmal && sql.startsWith(QStringLiteral("UPDATE angebote_auftraege"))) {
                einmal = true;
                ado::Error weg(ado::hr::Fail, QStringLiteral("Lost connection to server"));
                weg.serverCode = 2013;
                throw weg;
            }
        });
        const Umwandlungsergebnis e = this->umwandeln_nr(a, 100);
        ado::setExecuteProbe({});
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.meldung,
                  QStringLiteral("Durch einen Fehler konnte keine Rechnung erstellt werden. Es "
                                 "wurde nichts gespeichert. Der Datenbankserver ist nicht "
                                 "erreichbar oder antwortet nicht. Bitte prüfen Sie die "
                                 "Netzwerkverbindung zum Server oder warten Sie, bis er wieder "
                                 "erreichbar ist, und versuchen Sie es dann erneut."));
        EXPECT_EQ(this->stand(), vorher);
    }
    const Umwandlungsergebnis e = this->umwandeln_nr(a, 100);
    ASSERT_TRUE(e.ok);
    // Number 1 after dozens of failed attempts shows that none of them used up an invoice number.
    // The one set takes 2 Hefte with it: 5 - 2 = 3.
    EXPECT_EQ(e.rechnung_nr, 1);
    EXPECT_DOUBLE_EQ(this->bestand(this->heft), 3);
}

// The figures of a quote are the till's for the same lines, with either setting: every line's
// total once from its price as set, the VAT of each rate once from the rate's total and shared
// over its lines by largest remainder; the invoice converted from it has the same lines, and its
// cash receipt the rates' totals. Figures worked out by hand below.
TYPED_TEST(Angebote, AngebotUndRechnungRechnenWieDieKasse)
{
    const Ansicht a = this->angebot();
    struct Fall
    {
        // The value for MwSt_Summe_Gesamtpreis_Lagerverkauf. Both entries expect the same figures,
        // so the setting must make no difference to these lines.
        double einstellung;
        QStringList zeilen; // gross/net/VAT of each line
        const char *brutto, *netto, *mwst; // the window's totals
        QStringList bareingang; // rate/gross/VAT
    };
    // Lines: 3 x 7,99 and 2 x 244,28 gross at 19 %, 1 x 10,70 gross at 7 %.
    const Fall faelle[] = {
        // Gross first: 23,97 + 488,56 = 512,53 at 19 %, net 512,53 / 1,19 = 430,70, VAT 81,83
        // (each line on its own: 3,83 + 78,01 = 81,84). Shares 23,97 x 19 / 119 = 3,827 and
        // 488,56 x 19 / 119 = 78,005: 3,82 + 78,00, the missing cent to the larger remainder.
        // 10,70 at 7 %: net 10,00.
        {0,
         {"23.97/20.14/3.83", "488.56/410.56/78", "10.7/10/0.7"},
         "523,23",
         "440,70",
         "82,53",
         {"7/10.7/0.7", "19/512.53/81.83"}},
        // VAT on the total price charges the gross prices as set, the net unit price to four
        // places times quantity times 1,19, rounded once: 7,99 / 1,19 = 6,7143, x 3 x 1,19 =
        // 23,9701: 23,97; 244,28 / 1,19 = 205,2773, x 2 x 1,19 = 488,5600: 488,56; 10,70 / 1,07 =
        // 10,0000: 10,70. So the same figures as above (not 488,55 from a net total rounded
        // first).
        {1,
         {"23.97/20.14/3.83", "488.56/410.56/78", "10.7/10/0.7"},
         "523,23",
         "440,70",
         "82,53",
         {"7/10.7/0.7", "19/512.53/81.83"}},
    };
    int nummer = 100;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.einstellung);
        // Must be set before the lines are added, because their totals are calculated and stored
        // at that moment, and it must still hold when the quote is converted. TearDown puts it
        // back to 0.
        Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = f.einstellung;
        // Quote 100 already has its head from daten_anlegen; the following numbers need one of
        // their own.
        if (nummer > 100)
            this->kopf(QStringLiteral("Angebot_Nr"), nummer, 1);
        const auto brutto = posten::Basis::brutto;
        ASSERT_TRUE(
            this->einfuegen(a, nummer, this->artikelzeile(0, QStringLiteral("A"), 7.99, brutto), 3)
                .ok);
        ASSERT_TRUE(this->einfuegen(a, nummer,
                                    this->artikelzeile(0, QStringLiteral("B"), 244.28, brutto), 2)
                        .ok);
        ASSERT_TRUE(this->einfuegen(a, nummer,
                                    this->artikelzeile(0, QStringLiteral("C"), 10.70, brutto, 7), 1)
                        .ok);
        // The quote table and the sale table use the same names for these columns, so the same
        // SELECT reads both, and the lines can be compared with one list of expected values.
        const QString spalten = QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, MwST FROM ");
        EXPECT_EQ(this->figuren(spalten
                                + QStringLiteral("Angebote WHERE Angebot_Nr = %1 AND Mandant_ID "
                                                 "= 1 ORDER BY ID")
                                      .arg(nummer)),
                  f.zeilen);
        const Postensummen s = this->summen(a, nummer);
        EXPECT_EQ(s.brutto, QString::fromUtf8(f.brutto));
        EXPECT_EQ(s.netto, QString::fromUtf8(f.netto));
        EXPECT_EQ(s.mwst, QString::fromUtf8(f.mwst));

        Umwandlung u = this->umwandlung(a, nummer);
        // Cash that is already paid is the combination that writes cash receipts, and the check at
        // the end of the pass needs them.
        u.zahlung_art = QStringLiteral("BAR");
        u.bezahlt = true;
        const Umwandlungsergebnis e = umwandeln(u);
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        EXPECT_EQ(this->figuren(spalten
                                + QStringLiteral("Verkauf WHERE Rechnung_Nr = %1 AND Mandant_ID = "
                                                 "1 ORDER BY ID")
                                      .arg(e.rechnung_nr)),
                  f.zeilen);
        QStringList bar;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT MwST_Satz, Betrag, Umsatzsteuer "
                                                          "FROM Bareingang WHERE Rechnung_Nr = ? "
                                                          "AND Anlass = 'Verkauf' ORDER BY "
                                                          "MwST_Satz"),
                                           {e.rechnung_nr});
             !rs.Eof(); rs.MoveNext())
            bar << QStringList {Currency::fromVariant(rs.Fields(0).Value()).value().toText(),
                                Currency::fromVariant(rs.Fields(1).Value()).value().toText(),
                                Currency::fromVariant(rs.Fields(2).Value()).value().toText()}
                       .join(QLatin1Char('/'));
        // One receipt row per rate, sorted by rate. They add up to the quote: 10,70 + 512,53 =
        // 523,23 gross and 0,70 + 81,83 = 82,53 VAT.
        EXPECT_EQ(bar, f.bareingang);
        ++nummer;
    }
}

// A quote stored by an older version with each line's VAT on its own becomes an invoice whose
// lines add up to each rate's VAT.
TYPED_TEST(Angebote, UmwandlungTeiltDieMwstJeSatz)
{
    const Ansicht a = this->angebot();
    // Written directly into the table, because zeile_einfuegen would already share the VAT
    // correctly and leave nothing to adjust. The values are quantity, net price, gross price,
    // gross total, net total and VAT, with the rate of 19 % added in the statement.
    for (const char *zeile : {"3, 6.7143, 7.99, 23.97, 20.14, 3.83", // 3 x 7,99 gross
                              "2, 205.2773, 244.28, 488.56, 410.55, 78.01"}) // 2 x 244,28
        this->ausfuehren(QStringLiteral("INSERT INTO Angebote (Angebot_Nr, Mandant_ID, Menge, VK, "
                                        "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST, MwST_Satz) "
                                        "VALUES (100, 1, %1, 19)")
                             .arg(QString::fromUtf8(zeile)));
    const Umwandlungsergebnis e = this->umwandeln_nr(a, 100);
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    // 512,53 at 19 %: VAT 512,53 x 19 / 119 = 81,83, not 3,83 + 78,01 = 81,84.
    EXPECT_EQ(
        this->figuren(QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, MwST FROM Verkauf "
                                     "WHERE Rechnung_Nr = %1 ORDER BY ID")
                          .arg(e.rechnung_nr)),
        QStringList({QStringLiteral("23.97/20.14/3.83"), QStringLiteral("488.56/410.56/78")}));
}

// An order line priced net, stored with no gross unit price, becomes an invoice line with one:
// 10,00 × 1,19 = 11,90, which the invoice prints in its "E.brutto" column; 2 × 11,90 = 23,80,
// / 1,19 = 20,00, VAT 3,80.
TYPED_TEST(Angebote, NettozeileBekommtBeimUmwandelnIhrenBruttopreis)
{
    const Ansicht a = this->auftrag();
    // The gross unit price is stored as 0 although the totals are right. This state is written by
    // hand so that the conversion has a price to fill in.
    this->ausfuehren(QStringLiteral("INSERT INTO Auftraege (Auftrag_Nr, Mandant_ID, Menge, VK, "
                                    "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST, MwST_Satz) "
                                    "VALUES (200, 1, 2, 10, 0, 23.8, 20, 3.8, 19)"));
    const Umwandlungsergebnis e = this->umwandeln_nr(a, 200);
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST FROM Verkauf "
                       "WHERE Rechnung_Nr = ?"),
        {e.rechnung_nr});
    // Without a sale line there would be no current row to read the fields from, so the test ends
    // here in that case.
    ASSERT_FALSE(rs.Eof());
    QStringList werte;
    // The amounts are turned into text by the function of the PDF module, so the comparison is
    // made with two decimal places and a comma.
    for (int i = 0; i < 5; ++i)
        werte << public_pdf_tools::betrag_text(rs.Fields(i).Value());
    EXPECT_EQ(
        werte,
        QStringList({QStringLiteral("10,00"), QStringLiteral("11,90"), QStringLiteral("23,80"),
                     QStringLiteral("20,00"), QStringLiteral("3,80")}));
}

// The invoice gets the payment kind and the payment state the user chose; only cash taken now
// writes a cash receipt; bonus points that are no number stop the conversion.
TYPED_TEST(Angebote, UmwandlungMitZahlungsartUndZahlungsstand)
{
    const Ansicht a = this->angebot();
    struct Fall
    {
        const char *art;
        bool bezahlt;
        const char *status;
        qint64 bareingang;
    };
    // BAR stands in the table twice because the payment kind alone does not decide: unpaid cash
    // leaves the invoice open and writes no receipt. EC that is paid books the invoice but brings
    // no cash, so it has no receipt either.
    const Fall faelle[] = {
        {"Überweisung", false, "OFFEN", 0},
        {"BAR", false, "OFFEN", 0},
        {"BAR", true, "GEBUCHT", 1},
        {"EC", true, "GEBUCHT", 0},
    };
    // Held for the whole test here, since each of the paid cases checks the payment date against
    // this day.
    const Feste_uhr uhr(Feste_uhr::neujahr());
    int nummer = 100;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + (f.bezahlt ? " bezahlt" : " offen"));
        if (nummer > 100)
            this->kopf(QStringLiteral("Angebot_Nr"), nummer, 1);
        // 1 x 2,00 net + 19 % = 2,38.
        ASSERT_TRUE(
            this->einfuegen(a, nummer, this->artikelzeile(0, QStringLiteral("Dienst"), 2), 1).ok);
        Umwandlung u = this->umwandlung(a, nummer);
        u.zahlung_art = QString::fromUtf8(f.art);
        u.bezahlt = f.bezahlt;
        const Umwandlungsergebnis e = umwandeln(u);
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        // Begins with a space because the checks below put different SELECT columns in front of
        // it.
        const QString kopf = QStringLiteral(" FROM Rechnung WHERE Rechnung_Nr = %1 AND Mandant_ID "
                                            "= 1")
                                 .arg(e.rechnung_nr);
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Art") + kopf),
                  QString::fromUtf8(f.art));
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status") + kopf),
                  QString::fromUtf8(f.status));
        // The invoice has two separate states. Payment changes Zahlung_Status alone; Status stays
        // at its first value even when the invoice is paid at once.
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status") + kopf),
                  status_erstellt);
        // Not paid: no payment date.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*)") + kopf
                             + QStringLiteral(" AND Zahlung_Datum IS NULL")),
                  f.bezahlt ? 0 : 1);
        if (f.bezahlt) {
            EXPECT_TRUE(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Datum") + kopf)
                            .startsWith(QStringLiteral("01.01.2027")));
        }
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Rechnung_Nr "
                                            "= %1")
                                 .arg(e.rechnung_nr)),
                  f.bareingang);
        if (f.bareingang) {
            // The columns are amount, VAT and rate, in that order, so the 19 at the end is the
            // rate and not a sum.
            EXPECT_EQ(this->figuren(QStringLiteral("SELECT Betrag, Umsatzsteuer, MwST_Satz FROM "
                                                   "Bareingang WHERE Rechnung_Nr = %1")
                                        .arg(e.rechnung_nr)),
                      QStringList {QStringLiteral("2.38/0.38/19")});
        }
        ++nummer;
    }

    this->kopf(QStringLiteral("Angebot_Nr"), nummer, 1);
    ASSERT_TRUE(
        this->einfuegen(a, nummer, this->artikelzeile(0, QStringLiteral("Dienst"), 2), 1).ok);
    const auto vorher = this->stand();
    Umwandlung u = this->umwandlung(a, nummer);
    // Text in the field for the points must not be taken as 0 points without a word. The
    // conversion is refused with the field's name, and the snapshot shows that it stored nothing.
    u.bonuspunkte = QStringLiteral("zwölf");
    const Umwandlungsergebnis e = umwandeln(u);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Im Feld \"Bonuspunkte\" steht \"zwölf\". Das ist keine "
                             "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                             "1.234,50 ein."));
    EXPECT_EQ(this->stand(), vorher);
}

// A conversion is one booking: under its key it is stored once, also when it is clicked again
// or its commit answer was lost; a deadlock victim runs again whole; when the outcome cannot be
// told the user hears so, and the same key later books it once.
// The server killed: neither a change of the lines nor the conversion stores anything, and their
// messages say that the server cannot be reached instead of sending the user to the error log.
TYPED_TEST(Angebote, ServerWegNenntDieUrsache)
{
    // The other kind of database is not reached over a network, so there is no server that could
    // go away.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    const Ansicht a = this->angebot();
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    const auto vorher = this->stand();
    const QString weg = QStringLiteral(
        "Der Datenbankserver ist nicht erreichbar oder antwortet nicht. Bitte prüfen Sie die "
        "Netzwerkverbindung zum Server oder warten Sie, bis er wieder erreichbar ist, und "
        "versuchen Sie es dann erneut.");
    Public::buchung_suchen(QStringLiteral("-")); // the key table, before the server goes
    // Declared outside the block because the two calls must run while the server is gone, whereas
    // the comparisons, which include reading the database, need it back.
    Ergebnis aenderung;
    Umwandlungsergebnis umwandlung;
    {
        // The server is away for as long as this object lives. The end of the block brings it
        // back, before stand() reads the tables and the conversion is tried again.
        const ServerWeg server_weg;
        aenderung =
            this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 1);
        umwandlung = this->umwandeln_nr(a, 100);
    }
    EXPECT_FALSE(aenderung.ok);
    EXPECT_EQ(aenderung.meldung,
              QStringLiteral("Die Änderung konnte nicht gespeichert werden. Es wurde nichts "
                             "geändert. ")
                  + weg);
    EXPECT_FALSE(umwandlung.ok);
    EXPECT_EQ(umwandlung.meldung,
              QStringLiteral("Durch einen Fehler konnte keine Rechnung erstellt werden. Es wurde "
                             "nichts gespeichert. ")
                  + weg);
    EXPECT_EQ(this->stand(), vorher);
    // The failed attempt must leave the quote convertible once the server answers again.
    EXPECT_TRUE(this->umwandeln_nr(a, 100).ok);
}

TYPED_TEST(Angebote, UmwandlungEinmalJeSchluessel)
{
    const Ansicht a = this->angebot();
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    // Kept in a variable so that both calls below use the same booking key.
    const Umwandlung u = this->umwandlung(a, 100);

    // Chosen as a deadlock victim at its first sale line: run again, stored once.
    int deadlocks = 0;
    ado::setExecuteProbe([&](const QString &sql) {
        // The counter rises at each insert of a sale line and the first one throws. The quote has
        // a single line, so the 2 expected below means one broken run and one complete run.
        if (sql.startsWith(QLatin1String("INSERT INTO Verkauf")) && deadlocks++ == 0) {
            deadlock_werfen();
        }
    });
    const Umwandlungsergebnis erst = umwandeln(u);
    ado::setExecuteProbe({});
    ASSERT_TRUE(erst.ok) << erst.meldung.toStdString();
    EXPECT_EQ(erst.ausgang, Public::Buchungsausgang::gebucht);
    EXPECT_EQ(deadlocks, 2);
    // Still number 1: the number drawn in the run that was broken off went back with its
    // transaction. The stock of 10 - 2 = 8 shows in the same way that it was booked once.
    EXPECT_EQ(erst.rechnung_nr, 1);
    EXPECT_EQ(erst.lieferschein_nr, 1);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 8);
    const auto nachher = this->stand();
    EXPECT_EQ(nachher.verkauf, 1);
    EXPECT_EQ(nachher.rechnungen, 1);

    // The same key again: nothing booked, the numbers told.
    const Umwandlungsergebnis zweit = umwandeln(u);
    EXPECT_TRUE(zweit.ok);
    // A repeated key is reported as success with an outcome of its own, and it returns the numbers
    // of the first booking, so the window can go on with the invoice as if the first answer had
    // arrived.
    EXPECT_EQ(zweit.ausgang, Public::Buchungsausgang::schon_gebucht);
    EXPECT_EQ(zweit.meldung,
              QStringLiteral("Das Angebot Nr. 100 wurde bereits in einen Verkauf umgewandelt: "
                             "Rechnung Nr. 1, Lieferschein Nr. 1. Es wurde nichts noch einmal "
                             "gebucht."));
    EXPECT_EQ(zweit.rechnung_nr, 1);
    EXPECT_EQ(this->stand(), nachher);

    // The commit's answer lost after the server stored it: found under the key.
    this->kopf(QStringLiteral("Angebot_Nr"), 101, 1);
    ASSERT_TRUE(this->einfuegen(a, 101, this->artikelzeile(0, QStringLiteral("Dienst"), 2), 1).ok);
    // The probe is called with true once the commit has gone through, so the sale is stored
    // although the caller sees an error. The exchange makes this happen a single time; later
    // commits pass undisturbed.
    ado::setCommitProbe([erster = true](bool committed) mutable {
        if (committed && std::exchange(erster, false))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"));
    });
    const Umwandlungsergebnis verloren = umwandeln(this->umwandlung(a, 101));
    ado::setCommitProbe({});
    EXPECT_TRUE(verloren.ok) << verloren.meldung.toStdString();
    // Number 2 and not 3: the stored booking was found again and not made a second time.
    EXPECT_EQ(verloren.rechnung_nr, 2);
    EXPECT_EQ(kopfstatus(a, 101, 1), status_fertig);

    // Lost before the server stored it, and the key cannot be looked up: told as unknown.
    this->kopf(QStringLiteral("Angebot_Nr"), 102, 1);
    ASSERT_TRUE(this->einfuegen(a, 102, this->artikelzeile(0, QStringLiteral("Dienst"), 2), 1).ok);
    const Umwandlung dritte = this->umwandlung(a, 102);
    bool abgebrochen = false;
    // False means the commit has not yet happened, so nothing is stored this time. The same step
    // sets the flag that makes the other probe reject every following statement; with that the
    // search for the key fails too, and the outcome has to stay unknown.
    ado::setCommitProbe([&](bool committed) {
        if (!committed && !std::exchange(abgebrochen, true))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"));
    });
    ado::setExecuteProbe([&](const QString &) {
        if (abgebrochen)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"));
    });
    // Works although both probes are set, because statements are let through until the flag has
    // been raised.
    const auto vorher = this->stand();
    const Umwandlungsergebnis unbekannt = umwandeln(dritte);
    // Both probes must go before stand() is called again, since with the flag raised its own
    // queries would throw.
    ado::setCommitProbe({});
    ado::setExecuteProbe({});
    EXPECT_FALSE(unbekannt.ok);
    EXPECT_EQ(unbekannt.ausgang, Public::Buchungsausgang::unbekannt);
    EXPECT_EQ(unbekannt.meldung,
              QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob das "
                             "Angebot Nr. 102 in einen Verkauf umgewandelt wurde, ließ sich nicht "
                             "feststellen. Bitte prüfen Sie die Verbindung und wandeln Sie es "
                             "danach erneut um: eine bereits gespeicherte Umwandlung wird dabei "
                             "nicht noch einmal gebucht."));
    EXPECT_EQ(this->stand(), vorher);
    // The window keeps the key: the next try books it, once.
    const Umwandlungsergebnis spaeter = umwandeln(dritte);
    // Uses the same key as the attempt with the unknown outcome. Nothing had been stored under it,
    // so it is booked now; had the commit gone through, the key would have prevented a second
    // sale.
    EXPECT_TRUE(spaeter.ok) << spaeter.meldung.toStdString();
    EXPECT_EQ(spaeter.ausgang, Public::Buchungsausgang::gebucht);
    EXPECT_EQ(this->stand().rechnungen, vorher.rechnungen + 1);
}

// A change of the lines is one booking too: run again whole as a deadlock victim (the stock it
// moves moved once), refused with the document's words when the head is gone.
TYPED_TEST(Angebote, ZeilenaenderungAlsBuchung)
{
    const Ansicht a = this->auftrag();
    // Installs a probe that raises a deadlock at the first statement with the given beginning and
    // counts every one it meets. The counter is held by reference, so it must outlive the probe,
    // which stays active until it is replaced or cleared.
    const auto deadlock_bei = [](const char *anfang, int &zaehler) {
        ado::setExecuteProbe([anfang, &zaehler](const QString &sql) {
            if (sql.startsWith(QString::fromUtf8(anfang)) && zaehler++ == 0) {
                deadlock_werfen();
            }
        });
    };
    int n = 0;
    deadlock_bei("INSERT INTO Auftraege", n);
    ASSERT_TRUE(
        this->einfuegen(a, 200, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 3, true)
            .ok);
    // Two inserts were tried and one line is stored. The stock of 10 - 3 = 7 shows that the
    // booking of the broken run did not stay behind.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(zeilen_zaehlen(a, 200, 1), 1);
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 7);

    // After the stock was booked: rolled back with the line and booked again once.
    n = 0;
    deadlock_bei("UPDATE Auftraege SET Menge", n);
    const qint64 id = this->zeilen_id(a, QStringLiteral("Cola"));
    ASSERT_TRUE(this->aendern(a, 200, id, QStringLiteral("Menge"), QStringLiteral("5"), true).ok);
    ado::setExecuteProbe({});
    EXPECT_EQ(n, 2);
    // From 3 to 5 pieces: 7 - 2 = 5. Booked in both runs it would be 3. The two log rows are one
    // for the new line and one for this change.
    EXPECT_DOUBLE_EQ(this->bestand(this->cola), 5);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE Art_ID = "
                                        "%1")
                             .arg(this->cola)),
              2);
    EXPECT_EQ(this->summen(a, 200).brutto, QStringLiteral("5,95"));

    // The head deleted at another workstation meanwhile.
    this->ausfuehren(QStringLiteral("DELETE FROM angebote_auftraege WHERE Auftrag_Nr = 200"));
    const Ergebnis e = this->aendern(a, 200, id, QStringLiteral("Menge"), QStringLiteral("6"));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Der Auftrag Nr. 200 wurde nicht gefunden; er wurde "
                             "vielleicht an einem anderen Arbeitsplatz gelöscht."));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Menge FROM Auftraege WHERE ID = %1").arg(id)), 5);
}

// The head list: one row per head of the company and view, filtered by status and searches.
TYPED_TEST(Angebote, KopflisteJeMandantStatusUndSuche)
{
    const Ansicht a = this->angebot();
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->cola, QStringLiteral("Cola"), 1), 2).ok);
    // A second line for the same quote, so a list that joins heads and lines without grouping them
    // would show number 100 twice.
    ASSERT_TRUE(
        this->einfuegen(a, 100, this->artikelzeile(this->heft, QStringLiteral("Heft"), 1), 1).ok);
    this->kopf(QStringLiteral("Angebot_Nr"), 101, 1);
    this->zeile_direkt(QStringLiteral("Angebote"), QStringLiteral("Angebot_Nr"), 101, 1,
                       QStringLiteral("Tisch"));
    // Quote 101 counts as converted from here on, which gives the status filter one document on
    // each side.
    this->ausfuehren(QStringLiteral("UPDATE angebote_auftraege SET Status = 'FERTIG' WHERE "
                                    "Angebot_Nr = 101"));
    const auto nummern = [&](const Listenfilter &f) {
        QVariantList werte;
        // Fills werte with the values for the placeholders of the statement it returns, so the two
        // belong together in the call of Execute. An empty statement means the filter was not
        // accepted, and there is nothing to run.
        const QString sql = kopfliste_sql(a, f, 1, werte);
        QStringList liste;
        if (sql.isEmpty())
            return liste;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext())
            liste << rs.Fields(QStringLiteral("Angebot_Nr")).Value().toString();
        // Sorted here so that the comparisons do not depend on the order in which the database
        // returns the heads.
        liste.sort();
        return liste;
    };
    Listenfilter f;
    // An empty filter lists both quotes of company 1. The quote 100 of the other company would
    // appear as a second "100".
    EXPECT_EQ(nummern(f), QStringList({QStringLiteral("100"), QStringLiteral("101")}));
    // Tab 1 keeps the open documents, 2 the converted ones, and 0 sets no limit.
    f.status_tab = 1;
    EXPECT_EQ(nummern(f), QStringList({QStringLiteral("100")}));
    f.status_tab = 2;
    EXPECT_EQ(nummern(f), QStringList({QStringLiteral("101")}));
    f.status_tab = 0;
    f.kunden_spalte = QStringLiteral("Name");
    f.kunden_text = QStringLiteral("O'Bri");
    // Both quotes belong to O'Brien, so both are found, and the beginning of a name is enough.
    EXPECT_EQ(nummern(f).size(), 2);
    f.posten_spalte = QStringLiteral("Artikel_Bezeichnung");
    // Found in the middle of "Tisch", so the search looks for a part of the text. The customer
    // search is still set, and both conditions have to hold.
    f.posten_text = QStringLiteral("isc");
    EXPECT_EQ(nummern(f), QStringList({QStringLiteral("101")}));
    // A text that is no known column yields an empty statement and with it an empty list, not an
    // unfiltered one.
    f.posten_spalte = QStringLiteral("Name; DROP TABLE Kunden");
    EXPECT_EQ(nummern(f), QStringList());

    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    // Counts open documents alone: quote 100 with 2,00 + 1,00 = 3,00 net, x 1,19 = 3,57 gross. The
    // converted quote 101 and the other company's quote would each add 119,00 if they were
    // included.
    const Offene o = offene_lesen(v, a, 1);
    EXPECT_EQ(o.anzahl, 1);
    EXPECT_EQ(o.brutto, QStringLiteral("3,57"));
    EXPECT_EQ(o.netto, QStringLiteral("3,00"));
}

} // namespace angebote_test
