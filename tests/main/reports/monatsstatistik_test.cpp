// The month statistics of created invoices and delivery notes over a small two-company shop on
// both kinds: equal numbers in both companies, an open document, the year before, a month that
// ends below zero, a leap day.

#include "main/core/datenbank.h"
#include "main/reports/monatsstatistik.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace monatsstatistik_test {

using monatsstatistik::Belegart;
using text::Currency;

// The amounts are written with a decimal point and go through Currency, so the test rows are
// stored in the same variant form as an amount of the program and not as a double.
QVariant eur(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text)).value().toVariant();
}

// Head table, number, company, status, date.
struct Kopf
{
    // Also the prefix of two column names: the insert builds %1_Nr and %1_Datum from it, so
    // "Rechnung" fills Rechnung_Nr and Rechnung_Datum.
    const char *tabelle;
    // A number identifies a document only together with its company; Rechnung 1 exists for company
    // 1 and for company 2.
    int nr, mandant;
    const char *status;
    QDate datum;
};

// For company 1 in 2024 this leaves the invoices 1, 2 and 5: number 3 is open and number 4 is
// dated one day before the year. The dates sit on month borders, 29 February, 31 March and 1
// April, so a range that is one day short moves or loses a sum.
const Kopf koepfe[] = {
    {"Rechnung", 1, 1, "ERSTELLT", QDate(2024, 2, 29)},
    {"Rechnung", 2, 1, "ERSTELLT", QDate(2024, 3, 31)},
    {"Rechnung", 3, 1, "OFFEN", QDate(2024, 3, 10)},
    {"Rechnung", 1, 2, "ERSTELLT", QDate(2024, 1, 5)}, // the other company's 1
    {"Rechnung", 4, 1, "ERSTELLT", QDate(2023, 12, 31)},
    {"Rechnung", 5, 1, "ERSTELLT", QDate(2024, 4, 1)},
    {"Lieferschein", 1, 1, "ERSTELLT", QDate(2024, 1, 15)},
    {"Lieferschein", 2, 1, "OFFEN", QDate(2024, 1, 16)},
    {"Lieferschein", 1, 2, "ERSTELLT", QDate(2024, 6, 1)},
};

// Company, invoice, delivery note, customer, gross, net, VAT.
struct Zeile
{
    // In these rows exactly one of rechnung and lieferschein is set and the other is 0, so a row
    // belongs to one kind of document. A kunde of 0 must still be counted.
    int mandant, rechnung, lieferschein, kunde;
    const char *brutto, *netto, *mwst;
};

// February's invoice 1 of company 1 has two rows: gross 11.90 + 5.35 = 17.25, net 10.00 + 5.00 =
// 15.00, VAT 1.90 + 0.35 = 2.25. The row with 119.00 has the same invoice number in company 2; a
// join by number alone would add it to company 1's figures.
const Zeile zeilen[] = {
    {1, 1, 0, 1, "11.90", "10.00", "1.90"},    {1, 1, 0, 0, "5.35", "5.00", "0.35"}, // till sale
    {1, 2, 0, 1, "23.80", "20.00", "3.80"},    {1, 3, 0, 1, "100.00", "100.00", "0.00"},
    {2, 1, 0, 1, "119.00", "100.00", "19.00"}, {1, 4, 0, 1, "50.00", "50.00", "0.00"},
    {1, 5, 0, 1, "-3.00", "-3.00", "0.00"},    {1, 0, 1, 1, "7.00", "6.54", "0.46"},
    {1, 0, 2, 1, "9.00", "9.00", "0.00"},      {2, 0, 1, 1, "70.00", "70.00", "0.00"},
};

template<typename Art> class Monatsstatistik : public ArtTestdatenbank<Art>
{
protected:
    // The tables must exist before the rows go in. A failed ASSERT leaves just this function, so
    // the remaining rows are then not written.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen = pruef_DB_Verkauf::tabellen();
        tabellen += pruef_DB_Rechnung::tabellen();
        tabellen += pruef_DB_Lieferschein::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        for (const Kopf &k : koepfe) {
            const QString t = QString::fromLatin1(k.tabelle);
            // One arg() call replaces all three %1 marks. The table name has to be put into the
            // text because SQL placeholders can stand for values only; the four values are bound.
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO %1 (%1_Nr, Mandant_ID, Status, %1_Datum) VALUES (?, "
                               "?, ?, ?)")
                    .arg(t),
                {k.nr, k.mandant, QString::fromLatin1(k.status), k.datum});
            // The write call reports through its result: an empty text is success, anything else
            // is the reason and goes into the test output.
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
        for (const Zeile &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Verkauf (Mandant_ID, Rechnung_Nr, Lieferschein_Nr, "
                               "Kunde_ID, VK_Gesamt, VK_Gesamt_netto, MwSt) VALUES (?, ?, ?, ?, "
                               "?, ?, ?)"),
                {z.mandant, z.rechnung, z.lieferschein, z.kunde, eur(z.brutto), eur(z.netto),
                 eur(z.mwst)});
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    // Gives one text per month in the order of the result, label and formatted value joined by
    // '=', such as "2.2024=17,25". The tests can then compare label and figure in one step.
    static QStringList liste(const monatsstatistik::Belegstatistik &s)
    {
        QStringList l;
        for (const monatsstatistik::Monat &m : s.monate)
            l << m.Zeitraum + QLatin1Char('=') + monatsstatistik::wert(m, s.einheit);
        return l;
    }
};

// Each TYPED_TEST of this suite runs once per type in Datenbankarten, so both kinds of database
// must give the same figures.
TYPED_TEST_SUITE(Monatsstatistik, Datenbankarten, Artname);

TYPED_TEST(Monatsstatistik, ErstellteBelegeDesMandantenNachMonat)
{
    // Kind, unit, chart data, axis top, February's and the first month's list text.
    struct Fall
    {
        Belegart art;
        // The chart text joins the twelve months with '*', uses a decimal point and drops trailing
        // zeros: 23.80 is written as 23.8. The list text of the same month is "23,80".
        const char *einheit, *daten;
        // The axis top is the largest month value; of 17.25, 23.8 and -3 it is 23.8.
        double achse;
        const char *februar, *januar;
    };
    // The unit "Anzahl" gives 2 for February although a single invoice lies there: its two sales
    // rows are counted, not the documents. April's VAT is 0 because that row has -3.00 both gross
    // and net. For delivery notes January shows 7 and not 16, as note 2 with its 9.00 is open.
    const Fall faelle[] = {
        {Belegart::Rechnung, "brutto", "0*17.25*23.8*-3*0*0*0*0*0*0*0*0", 23.8, "2.2024=17,25",
         "1.2024=0,00"},
        {Belegart::Rechnung, "netto", "0*15*20*-3*0*0*0*0*0*0*0*0", 20, "2.2024=15,00",
         "1.2024=0,00"},
        {Belegart::Rechnung, "MwSt.", "0*2.25*3.8*0*0*0*0*0*0*0*0*0", 3.8, "2.2024=2,25",
         "1.2024=0,00"},
        {Belegart::Rechnung, "Anzahl", "0*2*1*1*0*0*0*0*0*0*0*0", 2, "2.2024=2", "1.2024=0"},
        // Any other text shows the gross sums.
        {Belegart::Rechnung, "Netto", "0*17.25*23.8*-3*0*0*0*0*0*0*0*0", 23.8, "2.2024=17,25",
         "1.2024=0,00"},
        {Belegart::Lieferschein, "brutto", "7*0*0*0*0*0*0*0*0*0*0*0", 7, "2.2024=0,00",
         "1.2024=7,00"},
        {Belegart::Lieferschein, "MwSt.", "0.46*0*0*0*0*0*0*0*0*0*0*0", 0.46, "2.2024=0,00",
         "1.2024=0,46"},
    };
    for (const Fall &f : faelle) {
        // The result carries the unit as a column in s.einheit. The same value has to go to daten,
        // achse and wert, or chart, axis and list would show different figures.
        const auto s =
            monatsstatistik::belegstatistik(f.art, 2024, QString::fromLatin1(f.einheit), 1);
        ASSERT_TRUE(s.fehler.isEmpty()) << s.fehler.toStdString();
        // Months without documents are part of the result, so position and month number stay in
        // step; the checks below rely on that.
        ASSERT_EQ(s.monate.size(), 12) << f.einheit;
        EXPECT_EQ(monatsstatistik::daten(s.monate, s.einheit), QString::fromLatin1(f.daten))
            << f.einheit;
        EXPECT_DOUBLE_EQ(monatsstatistik::achse(s.monate, s.einheit), f.achse) << f.einheit;
        // The fixture is a template base here, so its members are found only through this->.
        const QStringList l = this->liste(s);
        // The list starts with January at 0, which makes 1 February. value() gives an empty text
        // for a missing position, so a short list fails the comparison instead of stopping the
        // run.
        EXPECT_EQ(l.value(1), QString::fromLatin1(f.februar)) << f.einheit;
        EXPECT_EQ(l.value(0), QString::fromLatin1(f.januar)) << f.einheit;
    }
    // The other company sees only its own documents.
    const auto zwei = monatsstatistik::belegstatistik(Belegart::Rechnung, 2024, "brutto", 2);
    // Company 2 has one created invoice, dated 5 January 2024, with 119.00 gross.
    EXPECT_EQ(monatsstatistik::daten(zwei.monate, zwei.einheit), "119*0*0*0*0*0*0*0*0*0*0*0");
    // A year without created documents: twelve zeros, axis 0.
    const auto leer = monatsstatistik::belegstatistik(Belegart::Rechnung, 2022, "brutto", 1);
    EXPECT_EQ(this->liste(leer).join(QLatin1Char(' ')),
              "1.2022=0,00 2.2022=0,00 3.2022=0,00 4.2022=0,00 5.2022=0,00 6.2022=0,00 "
              "7.2022=0,00 8.2022=0,00 9.2022=0,00 10.2022=0,00 11.2022=0,00 12.2022=0,00");
    EXPECT_DOUBLE_EQ(monatsstatistik::achse(leer.monate, leer.einheit), 0);
}

// Uses one good result to fill the window's list and chart, then makes the query fail by removing
// a table it needs.
TYPED_TEST(Monatsstatistik, FehlerOhneZahlenUndFensterlisten)
{
    const auto s = monatsstatistik::belegstatistik(Belegart::Rechnung, 2024, "brutto", 1);
    forms::ListView tabelle;
    // The first column is 0 wide and has no title. Period and amount are therefore SubItems(1) and
    // SubItems(2).
    tabelle.ColumnHeaders.Add(QString(), 0);
    tabelle.ColumnHeaders.Add(QStringLiteral("Zeitraum"), 1000);
    tabelle.ColumnHeaders.Add(QStringLiteral("Euro"), 1000);
    chart::RMChart grafik;
    monatsstatistik::belegstatistik_zeigen(Belegart::Rechnung, s, tabelle, grafik);
    ASSERT_EQ(tabelle.ListItems.Count(), 12);
    // List items count from 1: item 3 is March, with the 23.80 of the invoice dated 31 March.
    EXPECT_EQ(tabelle.ListItems(3)->SubItems(1), QStringLiteral("3.2024"));
    EXPECT_EQ(tabelle.ListItems(3)->SubItems(2), QStringLiteral("23,80"));

    // A failed query gives the reason and no figures at all.
    ASSERT_TRUE(
        Public::Datenbank_schreiben(QStringLiteral("DROP TABLE Lieferschein"), {}).isEmpty());
    const auto f = monatsstatistik::belegstatistik(Belegart::Lieferschein, 2024, "brutto", 1);
    EXPECT_FALSE(f.fehler.isEmpty());
    // The empty month list sets a failure apart from a year without documents, which gives twelve
    // months of zero.
    EXPECT_TRUE(f.monate.isEmpty());
}

TEST(MonatsstatistikJahre, EintraegeUndIhrJahr)
{
    // A fixed day keeps the expected years stable. Invoices offer the current year and four before
    // it, 2027 to 2023; delivery notes offer the current year and two before it, 2027 to 2025.
    const QDate heute(2027, 1, 2);
    EXPECT_EQ(monatsstatistik::jahreseintraege(Belegart::Rechnung, heute).join(QLatin1Char('|')),
              "erstellte Rechnungen Jahr: 2027|erstellte Rechnungen Jahr: 2026|erstellte "
              "Rechnungen Jahr: 2025|erstellte Rechnungen Jahr: 2024|erstellte Rechnungen Jahr: "
              "2023");
    EXPECT_EQ(
        monatsstatistik::jahreseintraege(Belegart::Lieferschein, heute).join(QLatin1Char('|')),
        "erstellte Lieferscheine Jahr: 2027|erstellte Lieferscheine Jahr: "
        "2026|erstellte Lieferscheine Jahr: 2025");
    // The number 0 stands for "no year recognised". An entry must have the full wording of its own
    // kind, so a bare "2026" or the delivery note text under invoices is refused. The delivery
    // note year 2023 is accepted although the list above ends at 2025 for that kind.
    const std::tuple<Belegart, const char *, int> faelle[] = {
        {Belegart::Rechnung, "erstellte Rechnungen Jahr: 2027", 2027},
        {Belegart::Rechnung, "erstellte Rechnungen Jahr: 2023", 2023},
        {Belegart::Rechnung, "erstellte Rechnungen Jahr: 2022", 0}, // loaded before New Year
        {Belegart::Rechnung, "erstellte Lieferscheine Jahr: 2026", 0},
        {Belegart::Rechnung, "2026", 0},
        {Belegart::Rechnung, "", 0},
        {Belegart::Lieferschein, "erstellte Lieferscheine Jahr: 2025", 2025},
        {Belegart::Lieferschein, "erstellte Lieferscheine Jahr: 2023", 2023},
    };
    for (const auto &[art, eintrag, jahr] : faelle)
        EXPECT_EQ(
            monatsstatistik::jahr_des_eintrags(art, QString::fromUtf8(eintrag), heute).value_or(0),
            jahr)
            << eintrag;
}

TEST(MonatsstatistikWerte, EinheitUndWerttext)
{
    monatsstatistik::Monat m;
    // The three amounts differ, so a mixed-up column shows at once. 12.345 must come out as
    // "12,35": the half cent is rounded up. The count of 12 is shown without decimals.
    m.brutto = Currency::fromText(QStringLiteral("12.5")).value();
    m.netto = Currency::fromText(QStringLiteral("-3")).value();
    m.mwst = Currency::fromText(QStringLiteral("12.345")).value();
    m.anzahl = 12;
    // Unit texts are compared with exact case. "ANZAHL" and the empty text match none of the units
    // and fall back to gross, 12,50.
    const std::pair<const char *, const char *> faelle[] = {
        {"brutto", "12,50"}, {"netto", "-3,00"}, {"MwSt.", "12,35"},
        {"Anzahl", "12"},    {"", "12,50"},      {"ANZAHL", "12,50"},
    };
    for (const auto &[einheit, text] : faelle)
        EXPECT_EQ(
            monatsstatistik::wert(m, monatsstatistik::einheit_spalte(QString::fromLatin1(einheit))),
            QString::fromLatin1(text))
            << einheit;
    // Column 0 is the gross sum, as the check with 28686.77 below confirms; a fresh month has no
    // amount set and still prints "0,00".
    EXPECT_EQ(monatsstatistik::wert(monatsstatistik::Monat {}, 0), QStringLiteral("0,00"));
    // Thousands are grouped, as every amount the user reads.
    m.brutto = Currency::fromText(QStringLiteral("28686.77")).value();
    EXPECT_EQ(monatsstatistik::wert(m, 0), QStringLiteral("28.686,77"));
    // betragstext formats a bare amount without a month around it; the minus sign stands before
    // the grouped digits.
    EXPECT_EQ(monatsstatistik::betragstext(-m.brutto), QStringLiteral("-28.686,77"));
}

} // namespace monatsstatistik_test
