/*
 * Runs the goods-receipt list, the average purchase price, the monthly purchase statistics and the
 * receipts window against a test database holding four known receipts. The fixture writes those
 * rows first, and the tests then compare what the production functions return with figures worked
 * out by hand from them. Some tests add receipts of their own, so their expected numbers hold only
 * for the fixture rows and those additions together. List filters are checked by running the SQL
 * and bound values that the production code builds, not by comparing SQL text. The window test
 * runs on the Access kind alone and goes through the same data by way of the form's fields and
 * buttons.
 */
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/stock/Bestand_protokoll.h"
#include "main/stock/Wareneingaenge.h"
#include "main/stock/einkauf_statistik.h"
#include "main/stock/inventur_umgebung.h"
#include "main/stock/wareneingaenge_liste.h"
#include "platform/ado/connection.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <QChart>
#include <QDateTime>
#include <gtest/gtest.h>

namespace wareneingaenge_test {

// Receipts of two articles and of one deleted since; one receipt carries no employee, one no
// price.
template<typename Art> class Wareneingangsliste : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen()})
            tabellen << *modul;
        // The tables of both modules have to pass before the inserts that use them. A failed
        // ASSERT returns from this function only, which would leave heft and stift at 0.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        for (const char *name : {"Heft", "Stift"})
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung) VALUES "
                                            "('%1')")
                                 .arg(QLatin1String(name)));
        heft =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel")).toLongLong();
        // Relies on the two articles getting consecutive IDs in the order they were inserted, Heft
        // before Stift.
        stift = heft + 1;
        // Article, order, quantity, price, supplier, employee, booked.
        eingang(heft, 12, 1, 10.0, "Papier GmbH", "Hans", {2024, 2, 29}, {23, 59, 59});
        eingang(heft, 120, 100, 20.0, "Papier GmbH", "Eva", {2024, 3, 1}, {0, 0, 0});
        eingang(stift, 7, 5, {}, "Stifte AG", nullptr, {2024, 3, 2}, {9, 0, 0});
        // No article has the ID stift + 5, so this receipt stands for one whose article was
        // deleted. Order 8 must therefore be missing from the expected lists, even where its
        // employee Hans matches the filter.
        eingang(stift + 5, 8, 1, 1.0, "Stifte AG", "Hans", {2024, 3, 3}, {9, 0, 0}); // gone
    }

    // Inserts one receipt over its own connection. The values are bound by position, so their
    // order must follow the column list. A null mitarbeiter and an empty preis are stored as NULL,
    // which the filter and average tests depend on.
    static void eingang(qint64 art, int bestellung, double menge, const QVariant &preis,
                        const char *lieferant, const char *mitarbeiter, QDate tag, QTime zeit)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        c.Execute(QStringLiteral("INSERT INTO Wareneingaenge (Art_ID, Bestellung_Nummer, "
                                 "WE_Menge, EK_Netto, Lieferant, Mitarbeiter, timestamp1) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?)"),
                  {art, bestellung, menge, preis, QString::fromUtf8(lieferant),
                   mitarbeiter ? QVariant(QString::fromUtf8(mitarbeiter)) : QVariant(),
                   QDateTime(tag, zeit)});
    }

    // The order numbers listed, in list order; nothing when the query is refused.
    static std::optional<QList<int>> gelistet(qint64 artikel,
                                              const std::optional<wareneingaenge::Filter> &f)
    {
        // Runs the statement exactly as built, with its values bound. A refused query gives
        // nullopt and a query without hits gives an empty list, so the two outcomes stay distinct
        // in the comparisons.
        const auto a = wareneingaenge::liste({}, artikel, f);
        if (!a)
            return std::nullopt;
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        ado::Recordset r = c.Execute(a->sql, a->werte);
        QList<int> nummern;
        for (; !r.Eof(); r.MoveNext())
            nummern << r.Fields(QStringLiteral("Bestellung_Nummer")).Value().toInt();
        return nummern;
    }

    // Both stay 0 until daten_anlegen has run. The typed tests reach them through this->, because
    // the base class depends on the template parameter.
    qint64 heft = 0, stift = 0;
};

// Repeats the typed tests below for the database kinds in Datenbankarten, with Artname supplying
// the name of each kind in the test output.
TYPED_TEST_SUITE(Wareneingangsliste, Datenbankarten, Artname);

TYPED_TEST(Wareneingangsliste, FiltersNarrowTheReceipts)
{
    using F = wareneingaenge::Filter;
    // An artikel of 0 sets no limit to one article. A filter of nullopt means no filter at all,
    // which differs from an F whose fields are all empty. A nummern of nullopt expects the query
    // to be refused.
    struct Fall
    {
        const char *name;
        qint64 artikel;
        std::optional<F> filter;
        std::optional<QList<int>> nummern;
    };
    // Order 12 and order 120 tell a whole match from a partial one: the number filter "12" must
    // find only the first. "papier" finds "Papier GmbH", so the supplier search has to ignore case
    // on the tested kinds.
    const std::vector<Fall> faelle = {
        {"all, newest first, without the deleted article", 0, std::nullopt, QList {7, 120, 12}},
        {"one article", this->heft, std::nullopt, QList {120, 12}},
        {"a filter edited back to empty drops the receipt without employee", 0, F {},
         QList {120, 12}},
        {"employee contains", 0, F {.mitarbeiter = QStringLiteral("an")}, QList {12}},
        {"order number matches whole", 0, F {.bestellung = QStringLiteral("12")}, QList {12}},
        {"supplier contains", 0, F {.lieferant = QStringLiteral("papier")}, QList {120, 12}},
        {"article ID", 0, F {.artikel = QString::number(this->heft)}, QList {120, 12}},
        {"order number that is no number", 0, F {.bestellung = QStringLiteral("12a")},
         std::nullopt},
        {"article ID that is no number", 0, F {.artikel = QStringLiteral("x")}, std::nullopt},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(this->gelistet(f.artikel, f.filter), f.nummern) << f.name;
}

TYPED_TEST(Wareneingangsliste, AverageCountsEachPricedReceiptOnce)
{
    // Quantity must not weigh in: (10 + 20) / 2 gives 15,00, whereas weighting by 1 and 100 pieces
    // would give about 19,90. An ID without priced receipts or one that is no number yields a
    // dash, while an empty ID yields empty text.
    const std::vector<std::pair<QString, QString>> faelle = {
        {QString::number(this->heft), QStringLiteral("15,00")}, // 10.00 x 1 and 20.00 x 100
        {QString::number(this->stift), QStringLiteral("-")}, // its receipt has no price
        {QStringLiteral("0"), QStringLiteral("-")},
        {QStringLiteral("abc"), QStringLiteral("-")},
        {QString(), QString()},
    };
    for (const auto &[id, erwartet] : faelle)
        EXPECT_EQ(wareneingaenge::durchschnitt(id), erwartet) << id.toStdString();
}

TYPED_TEST(Wareneingangsliste, PurchaseStatisticsMonthByMonth)
{
    // A third price in March makes an average of 10/3 there: 1.00, 2.00, 7.00. Receipts of the
    // years around are not counted.
    this->eingang(this->heft, 1, 1, 1.0, "", "", {2024, 3, 31}, {23, 59, 59});
    this->eingang(this->heft, 1, 1, 2.0, "", "", {2024, 3, 15}, {12, 0, 0});
    this->eingang(this->heft, 1, 1, 5.0, "", "", {2024, 3, 20}, {12, 0, 0});
    // This receipt and the next lie one second outside 2024 on either side. If only the month were
    // compared, their 99.00 would turn up in December and January, which are expected to be 0.
    this->eingang(this->heft, 1, 1, 99.0, "", "", {2023, 12, 31}, {23, 59, 59});
    this->eingang(this->heft, 1, 1, 99.0, "", "", {2025, 1, 1}, {0, 0, 0});

    const artikel_einkauf::Einkaufsstatistik s =
        artikel_einkauf::einkauf_statistik_lesen(this->heft, 2024);
    // ASSERT rather than EXPECT, because the lines below index into the list. Index 0 is January,
    // so a month's index is its number less one.
    ASSERT_EQ(s.monate.size(), 12);
    EXPECT_EQ(s.monate[1].Zeitraum, QStringLiteral("2.2024")); // the 29th at 23:59:59
    EXPECT_EQ(s.monate[1].durchschnitt, QStringLiteral("10,00"));
    EXPECT_EQ(s.monate[1].summe, QStringLiteral("10,00"));
    // March: 20.00 at 00:00:00 on the 1st, then 1.00, 2.00, 5.00.
    EXPECT_EQ(s.monate[2].durchschnitt, QStringLiteral("7,00"));
    // 20 + 1 + 2 + 5 = 28, and 28 / 4 receipts gives the average of 7,00.
    EXPECT_EQ(s.monate[2].summe, QStringLiteral("28,00"));
    EXPECT_EQ(s.monate[0].durchschnitt, QStringLiteral("0,00"));
    EXPECT_EQ(s.monate[11].Zeitraum, QStringLiteral("12.2024"));
    // The chart data are the twelve averages, not the sums, joined by asterisks from January on.
    EXPECT_EQ(s.daten, QStringLiteral("0*10*7*0*0*0*0*0*0*0*0*0"));
    // Equals the highest monthly average, February's 10, and not the highest sum, March's 28.
    EXPECT_DOUBLE_EQ(s.achse, 10.0);

    // An average with more decimals stays unrounded.
    this->eingang(this->stift, 1, 1, 1.0, "", "", {2024, 6, 1}, {8, 0, 0});
    this->eingang(this->stift, 1, 1, 2.0, "", "", {2024, 6, 2}, {8, 0, 0});
    this->eingang(this->stift, 1, 1, 7.0, "", "", {2024, 6, 3}, {8, 0, 0});
    const artikel_einkauf::Einkaufsstatistik juni =
        artikel_einkauf::einkauf_statistik_lesen(this->stift, 2024);
    // (1 + 2 + 7) / 3 = 3.33..., so only the beginning is compared and the test doesn't depend on
    // how many decimals follow.
    EXPECT_TRUE(juni.monate[5].durchschnitt.startsWith(QStringLiteral("3,3333")))
        << juni.monate[5].durchschnitt.toStdString();
    EXPECT_EQ(juni.monate[5].summe, QStringLiteral("10,00"));

    // No article: twelve empty months and a flat line at 0.
    const artikel_einkauf::Einkaufsstatistik leer =
        artikel_einkauf::einkauf_statistik_lesen(0, 2024);
    EXPECT_EQ(leer.daten, QStringLiteral("0*0*0*0*0*0*0*0*0*0*0*0"));
    EXPECT_EQ(leer.achse, 0.0);

    forms::ListView tabelle;
    for (const char *kopf : {"", "Zeitraum", "EK Durchschnitt", "EK Summe"})
        tabelle.ColumnHeaders.Add(QString::fromUtf8(kopf));
    // A leftover row: the count of 12 below holds only if the display clears the table before
    // filling it.
    tabelle.ListItems.Add(QStringLiteral("alt"));
    chart::RMChart bild;
    artikel_einkauf::einkauf_statistik_zeigen(s, tabelle, bild);
    ASSERT_EQ(tabelle.ListItems.Count(), 12);
    // ListItems counts from 1, so item 3 is March, the same month as monate[2]. SubItems(1) is the
    // second column, Zeitraum.
    EXPECT_EQ(tabelle.ListItems(3)->SubItems(1), QStringLiteral("3.2024"));
    EXPECT_EQ(tabelle.ListItems(3)->SubItems(2), QStringLiteral("7,00"));
    EXPECT_EQ(tabelle.ListItems(3)->SubItems(3), QStringLiteral("28,00"));
}

// A month whose receipts cannot be read ends the statistics: no month stands at 0,00, the
// table stays empty, the chart blank, and the user is told.
TYPED_TEST(Wareneingangsliste, PurchaseStatisticsStopAtAMonthNotRead)
{
    // Counts only the monthly sum queries, since && skips the increment for other statements. The
    // first, for January, passes and the second, for February, throws.
    int monate = 0;
    ado::setExecuteProbe([&monate](const QString &sql) {
        if (sql.contains(QLatin1String("SUM(EK_netto)")) && ++monate == 2)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                             QStringLiteral("Test"));
    });
    const artikel_einkauf::Einkaufsstatistik s =
        artikel_einkauf::einkauf_statistik_lesen(this->heft, 2024);
    // Removed straight after the read, so later statements run normally and no probe keeps a
    // reference to the local counter once the test ends.
    ado::setExecuteProbe({});
    const QString meldung =
        QStringLiteral("Die Einkaufsstatistik konnte nicht gelesen werden: Der Monat 2.2024 ließ "
                       "sich nicht lesen. Es wird keine Statistik angezeigt; die genaue Ursache "
                       "steht im Fehlerprotokoll.");
    EXPECT_EQ(s.fehler, meldung);
    // January goes too, although its query was let through: a partial year is not handed on.
    EXPECT_TRUE(s.monate.isEmpty());
    EXPECT_TRUE(s.daten.isEmpty());

    forms::ListView tabelle;
    for (const char *kopf : {"", "Zeitraum", "EK Durchschnitt", "EK Summe"})
        tabelle.ColumnHeaders.Add(QString::fromUtf8(kopf));
    tabelle.ListItems.Add(QStringLiteral("alt"));
    chart::RMChart bild;
    forms::ScriptedDialogs dialoge;
    // The dialog has to be announced before the call that shows it, and verify() afterwards checks
    // that it came.
    dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Einkaufsstatistik"));
    artikel_einkauf::einkauf_statistik_zeigen(s, tabelle, bild);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    EXPECT_EQ(tabelle.ListItems.Count(), 0);
    EXPECT_TRUE(bild.chart()->series().isEmpty());
}

// The window on the Access kind: its two modes, the marked article, the log it opens.
class WareneingangFenster : public Wareneingangsliste<JetArt>
{
protected:
    // Unloads windows still open, also after a test that stopped early at an ASSERT, before the
    // base fixture tears down.
    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        Wareneingangsliste<JetArt>::TearDown();
    }
};

TEST_F(WareneingangFenster, ModesAndTheLogOfTheMarkedArticle)
{
    forms::ScriptedDialogs d;
    auto *w = forms::instance<Wareneingaenge>();
    w->ARTIKEL_ID_Nr = QStringLiteral("0"); // as the purchase-order window opens it
    w->Show();
    // isVisibleTo asks whether the panel would show if its window did, so the result doesn't hinge
    // on the window being on screen.
    EXPECT_TRUE(w->Picture_erweiterte_suche->isVisibleTo(w));
    EXPECT_EQ(w->grdDataGrid->model()->rowCount(), 3);
    EXPECT_EQ(w->lbl_Lager_EK->text(), QStringLiteral("-"));
    d.expectMessage(QStringLiteral("Bitte erst einen Artikel markieren."), forms::vbOK);
    w->cmd_bestandsprotokoll->click();

    // Setting the text is enough to filter the list again; no button is pressed. Order 120 must
    // drop out along with order 7.
    w->txt_Best_NR->setText(QStringLiteral("12"));
    EXPECT_EQ(w->grdDataGrid->model()->rowCount(), 1);
    EXPECT_EQ(w->lbl_Lager_EK->text(), QString());
    w->txt_Best_NR->setText(QStringLiteral("12x")); // no number: the list stays
    EXPECT_EQ(w->grdDataGrid->model()->rowCount(), 1);
    EXPECT_TRUE(d.verify());
    w->Unload();

    // One article through the article window's query, whose article ID is its second column.
    auto *a = forms::instance<Wareneingaenge>();
    // As written, this pairs four receipts with two articles, eight rows in all. The two rows
    // expected below show that the window narrows it to the article set in ARTIKEL_ID_Nr, which is
    // therefore filled in before Show.
    a->SQL_String_Wareneingang_Abfrage = QStringLiteral(
        "Select Wareneingaenge.id,Wareneingaenge.Art_ID, Artikel.Artikel_Bezeichnung, "
        "Wareneingaenge.WE_Menge ,Wareneingaenge.EK_netto , Wareneingaenge.Lieferant, "
        "Wareneingaenge.Lieferant_ID, Wareneingaenge.Bestellung_Nummer, Wareneingaenge.Ziellager, "
        "Wareneingaenge.Mitarbeiter, Wareneingaenge.timestamp1 as Datum_eingebucht  from "
        "Wareneingaenge, Artikel  ");
    a->ARTIKEL_ID_Nr = QString::number(heft);
    a->Show();
    EXPECT_FALSE(a->Picture_erweiterte_suche->isVisibleTo(a));
    EXPECT_EQ(a->grdDataGrid->model()->rowCount(), 2);
    EXPECT_EQ(a->lbl_Lager_EK->text(), QStringLiteral("15,00"));
    // Marks a cell in the third column, so markierter_artikel has to take the ID from the marked
    // row and not from the marked cell.
    a->grdDataGrid->setCurrentIndex(a->grdDataGrid->model()->index(1, 2));
    EXPECT_EQ(a->markierter_artikel(), QString::number(heft));
    a->cmd_bestandsprotokoll->click();
    // Checked before instance is called, because instance also supplies a window that was not
    // loaded before, as it did for the receipts window above.
    ASSERT_TRUE(forms::isInstanceLoaded<Bestand_protokoll>());
    EXPECT_EQ(forms::instance<Bestand_protokoll>()->ARTIKEL_ID_Nr, heft);
    EXPECT_TRUE(d.verify());
}

} // namespace wareneingaenge_test
