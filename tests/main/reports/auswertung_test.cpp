// The evaluations over a small two-company shop on both kinds: equal invoice numbers in both
// companies, rates 0/5/7/16/19, discount and cancellation lines, a sale at 23:59:30.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/reports/Auswertungen.h"
#include "main/reports/auswertung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/exchange/designerpruefung.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QChart>
#include <QFile>
#include <QImage>
#include <QPieSeries>
#include <gtest/gtest.h>

namespace {

using auswertung::Currency;

// Checks the evaluations from the filter up to the window, against a shop small enough to add up
// by hand. A filter becomes either a message or a query with bound values, and that query feeds
// both the list and the sums. Later suites reuse the same fixture under other names: they drive
// the window through its controls, store and reload filters, and look into the CSV, PDF and
// picture it writes. "Now" is 2 March 2024, 9:30 throughout, so "Gestern" means 1 March. Window
// tests set this clock globally and have to put it back, and each dialog has to be scripted before
// the click that opens it.
Currency eur(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text)).value();
}

// Amounts stay text until eur() turns them into Currency, so no binary fraction gets into the
// expected sums. The company comes first here, but second in Beleg.
struct Zeile
{
    int mandant;
    int rechnung;
    const char *artikel;
    const char *satz, *brutto, *netto, *mwst, *ek, *menge;
    const char *zeit; // Verkauf.timestamp1
    // Rows that name no operator belong to 7; only the two rows of invoice 2 say 8.
    int mitarbeiter = 7;
};

// Invoices: number, company, status, payment status, written (timestamp1), invoice date.
struct Beleg
{
    int nr, mandant;
    // Written to timestamp1 and to Rechnung_Datum alike, so a filter on either finds the same day.
    const char *status, *zahlung, *zeit;
};

// Number 1 exists in both companies, so a join on the number alone would mix them. Invoice 2 falls
// in the last minute of the day, and invoice 3 is the only one that is open and unpaid.
const Beleg belege[] = {
    {1, 1, "ERSTELLT", "GEBUCHT", "2024-03-01 10:00:00"},
    {2, 1, "ERSTELLT", "GEBUCHT", "2024-03-01 23:59:30"},
    {3, 1, "OFFEN", "OFFEN", "2024-02-29 12:00:00"},
    {1, 2, "ERSTELLT", "GEBUCHT", "2024-03-01 11:00:00"},
};

// EK is the price of one piece: the line of two Birne at 2.00 counts 4.00 in the purchase sum. The
// discount and the cancellation carry negative amounts with quantity 1, so adding up the lines is
// enough to take them off.
const Zeile zeilen[] = {
    {1, 1, "Apfel", "19", "11.90", "10.00", "1.90", "5.00", "1", "2024-03-01 10:00:00"},
    {1, 1, "Birne", "7", "21.40", "20.00", "1.40", "2.00", "2", "2024-03-01 10:00:00"},
    {1, 1, "Buch", "0", "5.00", "5.00", "0.00", "3.00", "1", "2024-03-01 10:00:00"},
    {1, 1, "Kaffee", "5", "10.50", "10.00", "0.50", "4.00", "1", "2024-03-01 10:00:00"},
    {1, 1, "Zeitung", "16", "11.60", "10.00", "1.60", "6.00", "1", "2024-03-01 10:00:00"},
    {1, 1, "Rabatt 10%", "19", "-1.19", "-1.00", "-0.19", "0.00", "1", "2024-03-01 10:00:00"},
    {1, 2, "Apfel", "19", "11.90", "10.00", "1.90", "5.00", "1", "2024-03-01 23:59:30", 8},
    {1, 2, "STORNO Apfel", "19", "-11.90", "-10.00", "-1.90", "-5.00", "1", "2024-03-01 23:59:30",
     8},
    {1, 3, "Apfel", "19", "23.80", "20.00", "3.80", "10.00", "2", "2024-02-29 12:00:00"},
    // The other company's invoice 1.
    {2, 1, "Fremd", "19", "119.00", "100.00", "19.00", "50.00", "1", "2024-03-01 11:00:00"},
};

template<typename Art> class Auswertung : public ArtTestdatenbank<Art>
{
protected:
    // Creates the tables, then the invoices, then their lines. A failed step ends the method
    // through ASSERT, with the database error as the message.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Kunden::tabellen(),
              &DB_pruef_Abfragen::tabellen(), &pruef_DB_Datenexport::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // The literals must match this pattern exactly; otherwise Qt returns an invalid time
        // instead of an error.
        const auto zeit = [](const char *t) {
            return QDateTime::fromString(QString::fromLatin1(t),
                                         QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        };
        for (const Beleg &b : belege) {
            // The write returns an error text, and an empty one means success.
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Status, "
                               "Zahlung_Status, timestamp1, Rechnung_Datum) VALUES (?, ?, ?, ?, "
                               "?, ?)"),
                {b.nr, b.mandant, QString::fromLatin1(b.status), QString::fromLatin1(b.zahlung),
                 zeit(b.zeit), zeit(b.zeit)});
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
        for (const Zeile &z : zeilen) {
            // Kunde_ID is 0 and no customer is ever inserted, so each line lacks its customer row;
            // the "nicht" filters and the designer export rely on that. The three fee columns are
            // 0 as well, which makes the fee total 0,00.
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral(
                    "INSERT INTO Verkauf (Mandant_ID, Rechnung_Nr, Artikel_Bezeichnung, MwST_Satz, "
                    "VK_GESAMT, VK_GESAMT_netto, MwST, EK, Menge, timestamp1, Mitarbeiter_ID, "
                    "Kunde_ID, Verkauf_Art, Angebotsgebuehr, Verkaufsprovision, Versandkosten) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'Barverkauf', 0, 0, 0)"),
                {z.mandant, z.rechnung, QString::fromUtf8(z.artikel), eur(z.satz).toVariant(),
                 eur(z.brutto).toVariant(), eur(z.netto).toVariant(), eur(z.mwst).toVariant(),
                 eur(z.ek).toVariant(), eur(z.menge).toVariant(), zeit(z.zeit), z.mitarbeiter});
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    // Handed to the query builder as the present moment, so presets such as "Gestern" do not
    // depend on the day the tests run.
    static const QDateTime jetzt;

    // For filters that must be accepted, and for company 1 only. A message is recorded as a
    // failure first, so its text appears in the log before std::get throws on the wrong
    // alternative. ASSERT cannot be used here, because the method returns a value.
    static auswertung::Abfrage bauen(const auswertung::Filter &f)
    {
        auto ergebnis = auswertung::abfrage_bauen(f, 1, jetzt);
        if (const auto *m = std::get_if<auswertung::Meldung>(&ergebnis))
            ADD_FAILURE() << m->text.toStdString();
        return std::get<auswertung::Abfrage>(ergebnis);
    }

    // The article texts of the list, in its order.
    static QStringList artikel(const auswertung::Abfrage &a, int spalte = 8)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // The text holds placeholders only; the values travel beside it in the same order. Column
        // 8 is the article text in the list of an own query, while the standard evaluations 2 to 6
        // have it in column 0.
        ado::Recordset rs = v.Execute(a.liste(), a.werte);
        QStringList namen;
        for (; !rs.Eof(); rs.MoveNext())
            namen << rs.Fields(spalte).Value().toString();
        return namen;
    }
};

template<typename Art> const QDateTime Auswertung<Art>::jetzt(QDate(2024, 3, 2), QTime(9, 30));

TYPED_TEST_SUITE(Auswertung, Datenbankarten, Artname);

TYPED_TEST(Auswertung, FilterUndVorgabenAlsListe)
{
    using F = auswertung::Filter;
    // Each case changes only what it names and leaves the rest of the filter at its defaults, so
    // the expected lists also pin those defaults down.
    const struct
    {
        const char *was;
        std::function<void(F &)> setzen;
        QStringList artikel;
    } faelle[] = {
        // Payment "GEBUCHT" by default; only company 1's lines, newest first, each line once.
        {"Vorgabe",
         [](F &) {},
         {"Apfel", "STORNO Apfel", "Apfel", "Birne", "Buch", "Kaffee", "Zeitung", "Rabatt 10%"}},
        {"alle Zahlungen, aufsteigend nach Artikel",
         [](F &f) {
             // With "alle" the unpaid invoice 3 joins in, which is why Apfel appears three times
             // here and twice in the default list.
             f.zahlung_status = QStringLiteral("alle");
             f.sortierung = QStringLiteral("Verkauf.Artikel_Bezeichnung");
             f.absteigend = false;
         },
         {"Apfel", "Apfel", "Apfel", "Birne", "Buch", "Kaffee", "Rabatt 10%", "STORNO Apfel",
          "Zeitung"}},
        {"Rechnung OFFEN",
         [](F &f) {
             // Payment has to be opened up as well: invoice 3 is unpaid, and the default "GEBUCHT"
             // would leave the list empty.
             f.zahlung_status = QStringLiteral("alle");
             f.rechnung_status = QStringLiteral("OFFEN");
         },
         {"Apfel"}},
        // Yesterday is 1 March, its last half minute included.
        {"Gestern",
         [](F &f) {
             f.datum = QStringLiteral("Gestern");
             f.sortierung = QStringLiteral("Verkauf.Artikel_Bezeichnung");
             f.absteigend = false;
         },
         {"Apfel", "Apfel", "Birne", "Buch", "Kaffee", "Rabatt 10%", "STORNO Apfel", "Zeitung"}},
        {"Heute", [](F &f) { f.datum = QStringLiteral("Heute"); }, {}},
        {"letzte 7 Tage mit offenen",
         [](F &f) {
             // Seven days back from 2 March reach 29 February, the day of the only unpaid invoice.
             f.datum = QStringLiteral("letzte 7 Tage");
             f.zahlung_status = QStringLiteral("OFFEN");
         },
         {"Apfel"}},
        // The end minute 23:59 holds the sale at 23:59:30.
        {"von bis mit letzter Minute",
         [](F &f) {
             f.datum = QStringLiteral("von Datum bis Datum");
             f.von_tag = QDate(2024, 3, 1);
             f.von_stunde = QStringLiteral("23");
             // A single digit is accepted for the minute. The end keeps its default hour and
             // minute, so only the day has to be given.
             f.von_minute = QStringLiteral("0");
             f.bis_tag = QDate(2024, 3, 1);
         },
         {"Apfel", "STORNO Apfel"}},
        {"Artikel enthält, Mitarbeiter",
         [](F &f) {
             // Written in lower case on purpose: the search finds "Apfel" and also "STORNO Apfel",
             // so it ignores case and matches inside the text.
             f.artikelbezeichnung = QStringLiteral("apfel");
             f.mitarbeiter = QStringLiteral("Erika");
             f.mitarbeiter_id = 8;
         },
         {"Apfel", "STORNO Apfel"}},
        {"Verkäufer ALLE ohne ID-Bedingung",
         [](F &f) {
             f.artikelbezeichnung = QStringLiteral("apfel");
             // An ID without an operator's name must not narrow the list. The third Apfel was sold
             // by operator 7 and would be missing if the 8 took effect.
             f.mitarbeiter_id = 8;
         },
         {"Apfel", "STORNO Apfel", "Apfel"}},
        {"Apostroph im Suchtext", [](F &f) { f.kunde_text = QStringLiteral("O'Neil"); }, {}},
        // The lines have no customer row: "not Meier" holds for each of them.
        {"Kunde lautet nicht",
         [](F &f) {
             // In SQL a comparison with NULL is not true, so a plain "not equal" on the joined
             // customer would drop all eight lines.
             f.kunde_operator = QStringLiteral("lautet nicht");
             f.kunde_text = QStringLiteral("Meier");
         },
         {"Apfel", "STORNO Apfel", "Apfel", "Birne", "Buch", "Kaffee", "Zeitung", "Rabatt 10%"}},
        {"Ort enthält nicht",
         [](F &f) {
             // The same rule for a column of the customer's address: a missing city counts as one
             // that does not contain "Kiel".
             f.ort_operator = QStringLiteral("enthält nicht");
             f.ort_text = QStringLiteral("Kiel");
         },
         {"Apfel", "STORNO Apfel", "Apfel", "Birne", "Buch", "Kaffee", "Zeitung", "Rabatt 10%"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A new filter for each case, so no setting carries over into the next one.
        F f;
        fall.setzen(f);
        EXPECT_EQ(this->artikel(this->bauen(f)), fall.artikel);
    }
}

TYPED_TEST(Auswertung, ZahlenfelderOhneZahlWerdenAbgewiesen)
{
    using F = auswertung::Filter;
    // Pairs one bad entry with the exact message for it. The query builder is called directly,
    // because the helper bauen() treats a message as a failure.
    const struct
    {
        std::function<void(F &)> setzen;
        const char *meldung;
    } faelle[] = {
        {[](F &f) { f.vk_brutto = QStringLiteral("12,5x"); },
         "Bitte geben Sie beim VK Brutto einen Betrag ein (z. B. 12,50)."},
        {[](F &f) {
             // The whole-number rule belongs to the ID column, so the column is chosen before the
             // text "15a" is set.
             f.kunde_spalte = QStringLiteral("ID");
             f.kunde_text = QStringLiteral("15a");
         },
         "Bitte geben Sie als Kunden-ID eine ganze Zahl ein."},
        {[](F &f) { f.plz_text = QStringLiteral("12 34"); },
         "Bitte geben Sie die PLZ nur mit Ziffern ein."},
        {[](F &f) { f.sortierung = QStringLiteral("Verkauf.ID; DROP TABLE Verkauf"); },
         "Bitte wählen Sie die Sortierung aus der Liste der Spalten."},
        {[](F &f) {
             f.datum = QStringLiteral("von Datum bis Datum");
             f.von_tag = QDate(2024, 3, 1);
             f.bis_tag = QDate(2024, 3, 1);
             // 24 is just past the allowed range 0 to 23; it is refused and not taken as midnight
             // of the next day.
             f.bis_stunde = QStringLiteral("24");
         },
         "Bitte geben Sie Beginn und Ende als Datum mit Stunde (0 bis 23) und Minute (0 bis 59) "
         "ein."},
    };
    for (const auto &fall : faelle) {
        F f;
        fall.setzen(f);
        const auto e = auswertung::abfrage_bauen(f, 1, this->jetzt);
        ASSERT_TRUE(std::holds_alternative<auswertung::Meldung>(e)) << fall.meldung;
        EXPECT_EQ(std::get<auswertung::Meldung>(e).text.toStdString(), fall.meldung);
    }
    // A period with an end but no start is a separate case from a malformed time and has its own
    // text and title.
    F ohne_start;
    ohne_start.datum = QStringLiteral("von Datum bis Datum");
    ohne_start.bis_tag = QDate(2024, 3, 1);
    const auto e = auswertung::abfrage_bauen(ohne_start, 1, this->jetzt);
    ASSERT_TRUE(std::holds_alternative<auswertung::Meldung>(e));
    EXPECT_EQ(std::get<auswertung::Meldung>(e).text, "Bitte zuerst das Suchdatum auswählen!");
    EXPECT_EQ(std::get<auswertung::Meldung>(e).titel, "Abbruch - Suche");
    // A rate has to be a plain number that is not negative; even a trailing percent sign is
    // refused.
    for (const char *satz : {"abc", "19%", "-7"})
        EXPECT_TRUE(std::holds_alternative<auswertung::Meldung>(
            auswertung::satz_lesen(QString::fromLatin1(satz))))
            << satz;
}

TYPED_TEST(Auswertung, SummenMitAufteilungNachSaetzen)
{
    auswertung::Filter f;
    f.datum = QStringLiteral("Gestern");
    // Gross of 1 March: 11.90 + 21.40 + 5.00 + 10.50 + 11.60 - 1.19 + 11.90 - 11.90 = 59.21. The
    // open invoice of 29 February is out twice, by its date and by its payment.
    const auswertung::Abfrage a = this->bauen(f);
    const auswertung::Summen s = auswertung::summen_lesen(a, eur("19"), eur("7"));
    // Company 1 only, although company 2 has an invoice 1 too.
    EXPECT_EQ(s.gesamt, (auswertung::Teil {eur("59.21"), eur("54.00"), eur("5.21")}));
    // Three Apfel lines and the discount: 11.90 - 1.19 + 11.90 - 11.90 = 10.71 gross.
    EXPECT_EQ(s.satz1, (auswertung::Teil {eur("10.71"), eur("9.00"), eur("1.71")}));
    EXPECT_EQ(s.satz2, (auswertung::Teil {eur("21.40"), eur("20.00"), eur("1.40")}));
    EXPECT_EQ(s.netto_andere, eur("15.00")); // 0 % and 5 %, not 16 %
    // Quantity times piece price: 5 + 2 x 2 + 3 + 4 + 6 + 0 + 5 - 5 = 22.
    EXPECT_EQ(s.ek, eur("22.00"));
    // Net turnover less purchase, 54.00 - 22.00; the tax stays out of it.
    EXPECT_EQ(s.gewinn(), eur("32.00"));
    // 5.00 at 19 % and 4.00 at 7 %: 5.95 + 4.28.
    EXPECT_EQ(s.ek_mit_mwst, eur("10.23"));
    // Discount and cancellation count as lines of their own.
    EXPECT_EQ(s.zeilen, 8);

    // No rows: zeros.
    f.datum = QStringLiteral("Heute");
    // An SQL sum over no rows is NULL; it has to arrive as zero in every field, the line count
    // included.
    EXPECT_EQ(auswertung::summen_lesen(this->bauen(f), eur("19"), eur("7")), auswertung::Summen {});
}

TYPED_TEST(Auswertung, Standardauswertungen)
{
    // The end is the first moment of the next day, so the period holds all of 1 March including
    // 23:59:30.
    const auswertung::Zeitraum maerz {QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                      QDateTime(QDate(2024, 3, 2), QTime(0, 0))};
    // Articles are grouped by name, so the two Apfel sales form one row of 23.80 gross while
    // "STORNO Apfel" stays apart. Number 2 falls by gross: Apfel 23.80, Birne 21.40, Zeitung
    // 11.60. Number 4 falls by profit: Birne 20 - 4 = 16, Apfel 20 - 10 = 10, Kaffee 6. Number 5
    // rises by gross and leaves out the two negative rows. In number 6 Apfel, the only article
    // with two lines, comes last.
    const struct
    {
        int nr;
        QStringList artikel;
    } faelle[] = {
        {2, {"Apfel", "Birne", "Zeitung", "Kaffee", "Buch", "Rabatt 10%", "STORNO Apfel"}},
        {3, {"Apfel", "Birne", "Buch", "Kaffee", "Rabatt 10%", "STORNO Apfel", "Zeitung"}},
        {4, {"Birne", "Apfel", "Kaffee", "Zeitung", "Buch", "Rabatt 10%", "STORNO Apfel"}},
        {5, {"Buch", "Kaffee", "Zeitung", "Birne", "Apfel"}},
        {6, {"Birne", "Buch", "Kaffee", "Rabatt 10%", "STORNO Apfel", "Zeitung", "Apfel"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.nr);
        // Operator 7 is passed, yet the lists hold operator 8's cancellation too, so these five
        // evaluations cover the whole company.
        EXPECT_EQ(this->artikel(auswertung::standardauswertung(fall.nr, maerz, 1, 7), 0),
                  fall.artikel);
    }
    // The operator's lines by invoice time; the sums agree with the list.
    const auswertung::Abfrage eigene = auswertung::standardauswertung(1, maerz, 1, 8);
    EXPECT_EQ(this->artikel(eigene), (QStringList {"Apfel", "STORNO Apfel"}));
    const auswertung::Summen s = auswertung::summen_lesen(eigene, eur("19"), eur("7"));
    // 11.90 and -11.90 cancel out, so all amounts are zero although two lines were found; the line
    // count below tells this apart from an empty result.
    EXPECT_EQ(s.gesamt, auswertung::Teil {});
    EXPECT_EQ(s.zeilen, 2);
}

TEST(AuswertungTexte, BetraegeUndZahlen)
{
    EXPECT_EQ(auswertung::betrag(eur("1234.5")), "1.234,50");
    EXPECT_EQ(auswertung::betrag(eur("28686.77")), "28.686,77");
    // Two points are needed here, so the grouping has to repeat and must not count the minus sign
    // as a digit.
    EXPECT_EQ(auswertung::betrag(eur("-1234567.05")), "-1.234.567,05");
    EXPECT_EQ(auswertung::betrag(eur("-0.05")), "-0,05");
    EXPECT_EQ(auswertung::betrag(Currency()), "0,00");
    // Unlike betrag(), this form drops trailing zeros and keeps up to the four decimals that
    // Currency can hold.
    EXPECT_EQ(auswertung::zahl(eur("59.5")), "59,5");
    EXPECT_EQ(auswertung::zahl(eur("44521.2634")), "44.521,2634");
    EXPECT_EQ(auswertung::zahl(Currency()), "0");
}

} // namespace

namespace {

// Same fixture and shop under another name, so the window tests form a suite of their own in the
// test output.
template<typename Art> using AuswertungFenster = Auswertung<Art>;
TYPED_TEST_SUITE(AuswertungFenster, Datenbankarten, Artname);

TYPED_TEST(AuswertungFenster, EigeneAbfrageStandardauswertungUndFehleingabe)
{
    // The window reads the time through uhr and has no parameter for it, so the clock is replaced
    // before the window is created.
    uhr::setzen([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 30)); });
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Auswertungen>();
    EXPECT_EQ(w->Frame_MwST_Satz_1(1)->title(), "Verkäufe mit 19 % MwSt.");
    // A rate of one digit is padded to two places, which explains the second blank before the 7.
    EXPECT_EQ(w->Frame_MwST_Satz_2(0)->title(), "Verkäufe mit  7 % MwSt.");
    // A grid without a model counts as empty, so the helper also works before the first run and
    // after a reset.
    const auto zeilen = [w](int n) {
        return w->grdDataGrid(n)->model() ? w->grdDataGrid(n)->model()->rowCount() : 0;
    };

    // An own query of yesterday, no comparison query: list and sums of query 1.
    w->Combo_suche_nach_Datum->setEditText(QStringLiteral("Gestern"));
    // Answering No leaves the pair with one query, and the window runs it at once within the same
    // click.
    dialoge.expectMessage(
        QStringLiteral("Wollen Sie eine zweite Abfrage zum Vergleich hinzufügen?"), forms::vbNo,
        QStringLiteral("Auswertung - Abfrage erstellen"));
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    // Index 0 of each label array belongs to query 1. The digits in the names do not follow the
    // rates: lbl_brutto_16 shows the first rate, here 19 %, and lbl_netto_0 the net of 0 % and 5 %
    // together, 5.00 + 10.00.
    const std::pair<forms::ControlArray<QLabel> *, const char *> figuren[] = {
        {&w->lbl_brutto, "59,21"},
        {&w->lbl_netto, "54,00"},
        {&w->lbl_MwSt_Summe, "5,21"},
        {&w->lbl_brutto_16, "10,71"},
        {&w->lbl_netto_7, "20,00"},
        {&w->lbl_netto_0, "15,00"},
        {&w->lbl_EK, "22,00"},
        {&w->lbl_Gewinn, "32,00"},
        {&w->lbl_MwSt_Summe_EK, "10,23"},
        {&w->lbl_summe_gebuehren, "0,00"}};
    for (const auto &[feld, text] : figuren)
        EXPECT_EQ((*feld)(0)->text(), QString::fromLatin1(text))
            << (*feld)(0)->objectName().toStdString();
    EXPECT_EQ(zeilen(0), 8);
    // Amounts with two decimals: the newest line first (Apfel, 11,90 gross, 10,00 net).
    const QAbstractItemModel *liste = w->grdDataGrid(0)->model();
    EXPECT_EQ(liste->data(liste->index(0, 0)).toString(), "11,90");
    EXPECT_EQ(liste->data(liste->index(0, 1)).toString(), "10,00");
    // After a run the start is locked and saving is released, so what gets saved is the query that
    // has just been shown.
    EXPECT_FALSE(w->cmd_Eingabe_Auswertung_1_Start->isEnabled());
    EXPECT_TRUE(w->cmd_Eingabe_Auswertung_1_Speichern->isEnabled());

    // Stored under a name, the pair starts again from the name box.
    dialoge.expectInput(QStringLiteral("Tag's Umsatz"),
                        QStringLiteral("Bitte geben Sie einen Namen zum speichern der aktuellen "
                                       "Abfrage ein.\n\n"),
                        QStringLiteral("Abfrage - speichern"));
    w->cmd_Eingabe_Auswertung_1_Speichern->click();
    // Saving clears the results, so the 59,21 further down can only come from the stored query.
    EXPECT_EQ(w->lbl_brutto(0)->text(), "0,00");
    // The apostrophe has to survive the way into the database and back into the box, where the
    // name follows the entry at index 0.
    EXPECT_EQ(w->Combo_Abfrage_Name->findText(QStringLiteral("Tag's Umsatz")), 1);
    w->Combo_Abfrage_Name->setListIndex(1);
    EXPECT_FALSE(w->Picture_benutzerdefinierte_auswertung->isVisibleTo(w));
    // No question is scripted this time: a stored pair already says whether there is a second
    // query.
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    EXPECT_EQ(w->lbl_brutto(0)->text(), "59,21");
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);

    // A price that is no amount: a message, nothing run, the filters kept.
    w->cmd_Eingabe_Auswertung_1_NEU_Click();
    EXPECT_EQ(w->lbl_brutto(0)->text(), "0,00");
    EXPECT_EQ(zeilen(0), 0);
    w->txt_Artikel_vk_brutto->setText(QStringLiteral("abc"));
    dialoge.expectMessage(
        QStringLiteral("Bitte geben Sie beim VK Brutto einen Betrag ein (z. B. 12,50)."),
        forms::vbOK, QStringLiteral("Auswertung - Eingabe prüfen"));
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    // The message must come before anything is run, so sums and grid stay as the reset left them.
    EXPECT_EQ(w->lbl_brutto(0)->text(), "0,00");
    EXPECT_EQ(zeilen(0), 0);
    EXPECT_EQ(w->txt_Artikel_vk_brutto->text(), "abc");
    EXPECT_EQ(w->Combo_suche_nach_Datum->currentText(), "Gestern");

    // The best sellers by gross turnover of 1 March; the window stays on its first tab.
    w->cmd_Eingabe_Auswertung_1_NEU_Click();
    // The stored query has left the window on tab 1; it goes back to 0 so that the check after the
    // run shows whether a standard evaluation moves it.
    w->SSTab1->setCurrentIndex(0);
    w->Option_Abfrage_Art(0)->setChecked(true);
    EXPECT_TRUE(w->Frame_Auswertung_1_standard_auswertungen->isVisibleTo(w));
    w->Combo_vordefinierte_abfrage->setListIndex(1);
    // Both ends name the same day, and the whole of that day counts.
    w->txt_DATUM_vordef_von->setValue(QDate(2024, 3, 1));
    w->txt_DATUM_vordef_bis->setValue(QDate(2024, 3, 1));
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    // Seven rows from eight lines, because the two Apfel sales are added together.
    EXPECT_EQ(zeilen(0), 7);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w->Combo_vordefinierte_abfrage->isEnabled());
    // The window is closed while the replaced clock still stands, and only then is the clock
    // released.
    w->Unload();
    uhr::setzen({});
    // Fails if a scripted dialog was never shown, which the checks of the controls alone would not
    // reveal.
    EXPECT_TRUE(dialoge.verify());
}

} // namespace

namespace {

// The price filter keeps what was typed, so a German amount with grouping serves every run; a
// sums run with the trace switch on writes its trace entries.
TYPED_TEST(AuswertungFenster, PreisfilterBleibtUndSummenlaufWirdProtokolliert)
{
    uhr::setzen([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 30)); });
    // A global switch, so it goes back to false straight after the one run it is meant for; later
    // runs then add nothing to the trace.
    Public::DEBUG_Modus = true;
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Auswertungen>();
    const QString frage =
        QStringLiteral("Wollen Sie eine zweite Abfrage zum Vergleich hinzufügen?");
    const QString titel = QStringLiteral("Auswertung - Abfrage erstellen");
    w->Combo_suche_nach_Datum->setEditText(QStringLiteral("Gestern"));
    dialoge.expectMessage(frage, forms::vbNo, titel);
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    EXPECT_EQ(w->lbl_brutto(0)->text(), "59,21");
    Public::DEBUG_Modus = false;
    QFile trace(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/debug_Auswertungen.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(trace.readAll());
    // Trace entries carry the date of the system clock, not the one set through uhr, so the
    // expected date must come from there too.
    const QString tag = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // An entry is the date with the module, the title, an empty line and the value, with CR LF
    // throughout; the amounts are the formatted texts the labels show.
    for (const auto &[eintrag, wert] :
         {std::pair {"Brutto Umsatz Gesamt", "59,21"}, std::pair {"Netto Umsatz Gesamt", "54,00"},
          std::pair {"MwSt. Summe Gesamt", "5,21"}})
        EXPECT_TRUE(text.contains(tag + QStringLiteral("[Auswertungen] - ")
                                  + QString::fromUtf8(eintrag) + QStringLiteral("\r\n\r\n")
                                  + QString::fromUtf8(wert) + QStringLiteral("\r\n")))
            << eintrag;
    EXPECT_TRUE(text.contains(tag
                              + QStringLiteral("[Auswertungen] - Gesamt Umsatz SQL_Abfrage\r\n"
                                               "\r\nSELECT ")))
        << text.toStdString();

    w->cmd_Eingabe_Auswertung_1_NEU_Click();
    // If the window wrote the parsed number back in another notation, the second run would read a
    // different price or refuse it.
    w->txt_Artikel_vk_brutto->setText(QStringLiteral("1.234,50"));
    for (int lauf = 0; lauf < 2; ++lauf) {
        dialoge.expectMessage(frage, forms::vbNo, titel);
        w->cmd_Eingabe_Auswertung_1_Start_Click();
        // Checked inside the loop, so a run that stopped before its question is reported with its
        // number.
        EXPECT_TRUE(dialoge.verify()) << lauf;
        EXPECT_EQ(w->txt_Artikel_vk_brutto->text(), "1.234,50");
        EXPECT_EQ(w->lbl_brutto(0)->text(), "0,00") << "no line has that price";
        // Resets the results between the runs but not the filters: the second pass finds the price
        // text without typing it again.
        w->cmd_Eingabe_Auswertung_1_NEU_Click();
    }
    w->Unload();
    uhr::setzen({});
}

template<typename Art> using GespeicherteAbfrage = Auswertung<Art>;
TYPED_TEST_SUITE(GespeicherteAbfrage, Datenbankarten, Artname);

// A pair is stored as its filters, with a preset as the days it meant, and built again under the
// company that is current when it starts.
TYPED_TEST(GespeicherteAbfrage, SpeichernStartenLoeschen)
{
    namespace g = auswertung::gespeichert;
    auswertung::Filter f;
    f.datum = QStringLiteral("Gestern");
    f.artikelbezeichnung = QStringLiteral("rem");
    f.kunde_operator = QStringLiteral("enthält nicht");
    // Takes the moment of saving, because "Gestern" has to be turned into a date now; read again a
    // week later it would mean another day.
    const QString text = g::text(f, this->jetzt);
    // Only the date part differs from what was put in: 2 March less one day gives 1 March for both
    // ends. Search text and operators come back as they were.
    auswertung::Filter erwartet = f;
    erwartet.datum = QStringLiteral("von Datum bis Datum");
    erwartet.von_tag = erwartet.bis_tag = QDate(2024, 3, 1);
    EXPECT_EQ(g::lesen(text), erwartet);

    // The same name is stored twice, without and with a comparison query. The second does not
    // replace the first; both turn up in the list of names.
    g::speichern(QStringLiteral("Peter's Umsatz"), QStringLiteral("Summenergebnis"), text, {});
    g::speichern(QStringLiteral("Peter's Umsatz"), QStringLiteral("Summenergebnis"), text, text);
    // Plain SQL in place of stored filters: it keeps its place in the list of names but must not
    // be run.
    g::speichern(QStringLiteral("alt"), QStringLiteral("Summenergebnis"),
                 QStringLiteral("SELECT * FROM Verkauf WHERE Mandant_ID = 1"), {});
    EXPECT_EQ(g::namen(), (QStringList {"alt", "Peter's Umsatz", "Peter's Umsatz"}));

    // Loading gives either a message or the first filter with an optional second one. Both entries
    // of this name share the first filter, so the check holds whichever of them is read.
    const auto geladen = g::laden(QStringLiteral("Peter's Umsatz"));
    ASSERT_TRUE(
        (std::holds_alternative<std::pair<auswertung::Filter, std::optional<auswertung::Filter>>>(
            geladen)));
    const auto &[erste, zweite] =
        std::get<std::pair<auswertung::Filter, std::optional<auswertung::Filter>>>(geladen);
    EXPECT_EQ(erste, erwartet);
    // Under company 2 it shows company 2's sale of that day.
    const auto a = auswertung::abfrage_bauen(erste, 2, this->jetzt);
    ASSERT_TRUE(std::holds_alternative<auswertung::Abfrage>(a));
    EXPECT_EQ(this->artikel(std::get<auswertung::Abfrage>(a)), QStringList {"Fremd"});

    const struct
    {
        const char *name;
        const char *meldung;
    } abgewiesen[] = {
        {"alt",
         "Die gespeicherte Abfrage „alt“ stammt aus einer älteren Version und kann nicht "
         "gestartet werden. Bitte erstellen Sie sie neu."},
        {"fehlt", "Es gibt keine gespeicherte Abfrage mit dem Namen „fehlt“."},
    };
    for (const auto &fall : abgewiesen) {
        const auto e = g::laden(QString::fromUtf8(fall.name));
        ASSERT_TRUE(std::holds_alternative<auswertung::Meldung>(e)) << fall.name;
        EXPECT_EQ(std::get<auswertung::Meldung>(e).text.toStdString(), fall.meldung);
    }

    // Removes both entries of that name and leaves the others alone.
    g::loeschen(QStringLiteral("Peter's Umsatz"));
    EXPECT_EQ(g::namen(), QStringList {"alt"});
    // No text, a blank alone and 51 characters all get the same message. With exactly 50 the check
    // returns nothing, which means the name is accepted.
    for (const QString &name : {QString(), QStringLiteral(" "), QString(51, QLatin1Char('x'))})
        EXPECT_EQ(g::name_pruefen(name)->text,
                  "Bitte geben Sie einen Namen mit 1 bis 50 Zeichen ein.");
    EXPECT_FALSE(g::name_pruefen(QString(50, QLatin1Char('x'))));
}

} // namespace

namespace {

template<typename Art> using AuswertungAusgabe = Auswertung<Art>;
TYPED_TEST_SUITE(AuswertungAusgabe, Datenbankarten, Artname);

// A file that cannot be opened reads as empty, so the caller's check of the content fails and no
// separate check is needed.
QByteArray ausgabedatei_lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window's outputs after an own query of yesterday: the pie of the net shares, the list as
// CSV, the window and the chart printed, the chart saved, the printer kept for the next opening.
TYPED_TEST(AuswertungAusgabe, GrafikCsvUndDruck)
{
    // Puts two letters outside ASCII into one article, so the CSV further down can show its
    // encoding.
    ASSERT_TRUE(Public::Datenbank_schreiben(
                    QStringLiteral("UPDATE Verkauf SET Artikel_Bezeichnung = ? WHERE "
                                   "Artikel_Bezeichnung = ?"),
                    {QStringLiteral("Birne süß"), QStringLiteral("Birne")})
                    .isEmpty());
    uhr::setzen([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 30)); });
    forms::ScriptedDialogs dialoge;
    const QString pdf = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/auswertung.pdf");
    // The printer can be chosen by its name for as long as this object lives; the test destroys it
    // later to see printing fail.
    auto drucker =
        std::make_unique<printing::PdfTestPrinter>(QStringLiteral("Auswertung-PDF"), pdf);
    auto *w = forms::instance<Auswertungen>();
    w->resize(forms::twipsRect(0, 0, 14610, 8880).size());
    w->Combo_suche_nach_Datum->setEditText(QStringLiteral("Gestern"));
    dialoge.expectMessage(
        QStringLiteral("Wollen Sie eine zweite Abfrage zum Vergleich hinzufügen?"), forms::vbNo,
        QStringLiteral("Auswertung - Abfrage erstellen"));
    w->cmd_Eingabe_Auswertung_1_Start_Click();

    // Net at 19 %, at 7 % and at every other rate.
    chart::RMChart *grafik = w->RMChart_Verkauf_7_16_Relation(0);
    EXPECT_TRUE(grafik->isVisibleTo(w));
    // The second chart stays hidden because the comparison query was declined.
    EXPECT_FALSE(w->RMChart_Verkauf_7_16_Relation(1)->isVisibleTo(w));
    // Empty when the chart has no series or one of another kind; the ASSERT below stops before the
    // slices are read.
    const auto *torte = qobject_cast<QPieSeries *>(grafik->chart()->series().value(0));
    ASSERT_NE(torte, nullptr);
    QList<double> werte;
    QList<QRgb> farben;
    for (const QPieSlice *s : torte->slices()) {
        werte << s->value();
        farben << s->brush().color().rgba();
    }
    // Apfel lines less discount 9, Birne 20, and 15 from Buch at 0 % and Kaffee at 5 %. Zeitung at
    // 16 % with its net of 10 is in none of the slices, so they add up to 44 and not to the 54 of
    // the net total.
    EXPECT_EQ(werte, (QList<double> {9, 20, 15}));
    // As the caption says: the first rate blue, the second red.
    ASSERT_EQ(farben.size(), 3);
    // Alpha, red, green, blue: an opaque light blue, and below it an opaque dark red.
    EXPECT_EQ(farben[0], 0xFFB0C4DE);
    EXPECT_EQ(farben[1], 0xFFB22222);

    // The list of query 1, no line of names, Windows-1252 with CR LF; query 2 has none.
    const QString csv =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Auswertungen/export/liste.csv");
    // Only the bare name is typed; the export folder and the ending .csv are added by the window.
    dialoge.expectInput(QStringLiteral("liste"),
                        QStringLiteral("Bitte geben Sie einen Namen an...\n\n"),
                        QStringLiteral("Datei speichern"));
    dialoge.expectMessage(QStringLiteral("Die Daten wurden nach ") + csv
                              + QStringLiteral(" exportiert. Soll das Zielverzeichnis jetzt im "
                                               "Explorer geöffnet werden?"),
                          forms::vbNo);
    w->cmd_export_grid_to_csv(0)->click();
    // Query 2 has no list, so this click must end without asking for a name.
    w->cmd_export_grid_to_csv(1)->click();
    const QByteArray datei = ausgabedatei_lesen(csv);
    const QList<QByteArray> zeilen = datei.split('\n');
    // Eight lines that each end in LF split into nine pieces, the last one empty.
    ASSERT_EQ(zeilen.size(), 9) << datei.toStdString();
    EXPECT_TRUE(zeilen.last().isEmpty());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(zeilen[i].endsWith('\r')) << i;
    // One byte each for ü and ß, where UTF-8 would need two. The amounts stand without padding,
    // 21,4 and not 21,40 as in the grid; the empty field before the article is the missing
    // customer.
    EXPECT_TRUE(datei.contains("21,4;20;1,4;7;0;0;0;;Birne s\xfc\xdf;")) << datei.toStdString();

    // The window as it stands, without its print frame, on a landscape page.
    w->SSTab1->setCurrentIndex(1);
    w->Combo_Drucker_Auswahl->setEditText(QStringLiteral("Auswertung-PDF"));
    w->cmd_drucken->click();
    // The print frame is left out of the printed page, as the missing word "Drucken" shows, and
    // has to be visible again afterwards.
    EXPECT_TRUE(w->Frame_Print->isVisibleTo(w));
    const QStringList text = pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf));
    EXPECT_TRUE(text.join(u'\n').contains(QStringLiteral("Brutto Gesamt: 59,21")))
        << text.join(u'\n').toStdString();
    EXPECT_FALSE(text.join(u'\n').contains(QStringLiteral("Drucken")));
    EXPECT_EQ(pdfwerkzeug::qpdfCheck(pdf).exitCode, 0);
    const auto seite = pdfwerkzeug::starte(QStringLiteral("pdfinfo"), {pdf}).ausgabe;
    // A4 measures 595 x 842 points, so the wider side coming first means landscape.
    EXPECT_TRUE(seite.contains(QStringLiteral("842 x 595 pts (A4)"))) << seite.toStdString();

    // A printer name that is not installed prints on the current printer; so does the chart.
    for (const auto &drucken : std::initializer_list<std::function<void()>> {
             [w] {
                 w->Combo_Drucker_Auswahl->setEditText(QStringLiteral("Fehlt"));
                 w->cmd_drucken->click();
             },
             [w] {
                 w->cmd_DRUCK_RMChart_Verkauf_7_16_Relation(0)->click();
             }}) {
        // Removes the earlier print, so each check sees only what its own click has produced.
        QFile::remove(pdf);
        drucken();
        EXPECT_TRUE(pdfwerkzeug::starte(QStringLiteral("pdfinfo"), {pdf})
                        .ausgabe.contains(QStringLiteral("842 x 595 pts (A4)")));
    }
    // The box still says "Fehlt", so the window turns to the current printer. That is still
    // "Auswertung-PDF", now gone, and its name is the one in the message.
    drucker.reset();
    dialoge.expectMessage(QStringLiteral("Die Auswertung konnte nicht gedruckt werden.\n\nDer "
                                         "Drucker \"Auswertung-PDF\" ist nicht eingerichtet."),
                          forms::vbOK, QStringLiteral("Drucken"));
    w->cmd_drucken->click();

    // Saved as a picture of the chart's size in the work folder.
    const QString bild =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/Verkauf_7_16_Relation.png");
    w->cmd_SAVE_RMChart_Verkauf_7_16_Relation(0)->click();
    EXPECT_EQ(QImage(bild).size(), QSize(210, 150));

    // A reset hides the chart and leaves no list to export.
    w->cmd_Eingabe_Auswertung_1_NEU_Click();
    EXPECT_FALSE(grafik->isVisibleTo(w));
    // The export button gets no scripted dialog here, so after a reset it has to do nothing.
    w->cmd_export_grid_to_csv(0)->click();

    w->Unload();
    // The printer name is written when the window closes, even though no such printer is
    // installed, and the next window starts with it.
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Auswertungen"),
                                       QStringLiteral("Combo_Drucker_Auswahl")),
              "Fehlt");
    EXPECT_EQ(forms::instance<Auswertungen>()->Combo_Drucker_Auswahl->currentText(), "Fehlt");
    forms::instance<Auswertungen>()->Unload();
    uhr::setzen({});
    EXPECT_TRUE(dialoge.verify());
}

// The designer export of a list: its tables listed (no password or card number among them), its
// condition with the bound values and the list's order handed over; the export joins the tables
// as the list does, so lines without a customer stay. Nothing opens without a list.
TYPED_TEST(AuswertungAusgabe, DesignerExportMitBedingungUndWerten)
{
    uhr::setzen([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 30)); });
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Auswertungen>();
    const QString pfad = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/designer.csv");
    int geoeffnet = 0;
    // Stands in for the user while the designer is open: the code runs as soon as the window opens
    // it as a modal form. The cast assumes that this is the only form opened that way in the test.
    // The hook ends with the guard, at the end of the method.
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        ++geoeffnet;
        designerpruefung::uebergabe_pruefen(d, QStringLiteral("Auswertungen"),
                                            QStringLiteral("Verkauf,Rechnung,Kunden"), false);
        EXPECT_TRUE(
            d.SQL_Bedingung_CSV_EXP.startsWith(QStringLiteral(" WHERE Rechnung.Mandant_ID = ?")))
            << d.SQL_Bedingung_CSV_EXP.toStdString();
        EXPECT_TRUE(d.SQL_Bedingung_CSV_EXP.contains(QStringLiteral(" ORDER BY ")));
        // The first bound value fills the first placeholder of the condition, which is the
        // company.
        EXPECT_EQ(d.SQL_Bedingung_werte.value(0).toLongLong(), 1);
        QStringList angeboten;
        // List entries count from 1, while the string list built from them counts from 0.
        for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i)
            angeboten << d.Tabelle_Ergebnis->ListItems(i)->Text();
        EXPECT_TRUE(angeboten.contains(QStringLiteral("Rechnung.Zahlung_Status")));
        EXPECT_FALSE(angeboten.contains(QStringLiteral("Kunden.Kreditkarte_Nr")));
        for (const char *feld : {"Verkauf.Artikel_Bezeichnung", "Kunden.Name"}) {
            // Adds 1 to get from the position in the string list back to the entry. The order of
            // the two names is the order of the exported columns.
            d.Tabelle_Ergebnis->setSelectedItem(
                d.Tabelle_Ergebnis->ListItems(int(angeboten.indexOf(QLatin1String(feld))) + 1));
            d.cmd_uebernehme_selektierte_Adr_Click();
        }
        d.txt_export_CSV->setText(pfad);
        d.cmd_uebernehmen_Click();
    });
    w->CSV_Export_Neu(0)->click(); // no list yet
    w->Combo_suche_nach_Datum->setEditText(QStringLiteral("Gestern"));
    dialoge.expectMessage(
        QStringLiteral("Wollen Sie eine zweite Abfrage zum Vergleich hinzufügen?"), forms::vbNo,
        QStringLiteral("Auswertung - Abfrage erstellen"));
    w->cmd_Eingabe_Auswertung_1_Start_Click();
    // The file message is scripted only after the run, as the designer's export shows it during
    // the next click.
    dialoge.expectMessage(designerpruefung::exportiert_text(pfad), forms::vbNo,
                          QStringLiteral("Datenexport"));
    w->CSV_Export_Neu(0)->click();
    w->CSV_Export_Neu(1)->click(); // no second query
    // Three clicks, one opening: before the first run and for the missing second query there is
    // nothing to export.
    EXPECT_EQ(geoeffnet, 1);
    const QByteArray datei = ausgabedatei_lesen(pfad);
    // All eight lines of 1 March and no heading line. An inner join to the customers would have
    // left none of them.
    EXPECT_EQ(datei.count('\n'), 8) << datei.toStdString();
    // Nothing follows the article because the customer's name is missing; the second condition
    // covers Birne being the very first line.
    EXPECT_TRUE(datei.contains("\r\nBirne;;\r\n") || datei.startsWith("Birne;;\r\n"))
        << datei.toStdString();
    EXPECT_FALSE(datei.contains("Fremd"));
    w->Unload();
    uhr::setzen({});
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
