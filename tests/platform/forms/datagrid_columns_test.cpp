/*
 * Tests the columns of a DataGrid: number formats, headings, alignment, widths, and the ColResize
 * and Scroll events. Widths and Left are in twips, 15 to the pixel, while the Qt headers work in
 * pixels, so many expectations convert between the two. The fixture logs both events in
 * ereignisse, and handlers connected by a test run after that log, so a cancelled event is still
 * recorded. Changes made through the grid's own calls stay silent; dragging with the mouse or
 * resizing a header section directly is reported and can be cancelled.
 */
#include "platform/forms/boundgrid.h"
#include "platform/forms/flexgridsupport.h"
#include "platform/forms/geometry.h"
#include "platform/text/currency.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

using forms::DataGrid;
using forms::MemoryRecordSource;

namespace {

TEST(DataGridNumberFormat, MoneyAndDigitPatternsInGermanFormat)
{
    struct Case
    {
        QVariant value;
        const char *format;
        const char *shown;
    };
    // The pattern uses the comma for grouping and the point for decimals, the result is German:
    // "###,##0.00 €" turns 1234567.891 into "1.234.567,89 €". A 0 always prints a digit, a # only
    // a needed one, so 0.5 under "#.00" gives ",50", and 12.0 under "0.##" gives "12" without a
    // dangling comma. Text that merely looks like a number is left alone.
    const Case cases[] = {
        {1234.5, "Currency", "1.234,50 €"},
        {-0.5, "Currency", "-0,50 €"},
        {qint64(12), "Currency", "12,00 €"},
        {2.675, "Currency", "2,68 €"}, // rounded commercially, not by binary noise
        {1234567.891, "currency", "1.234.567,89 €"},
        {text::Currency::fromTenThousandths(123456).toVariant(), "Currency", "12,35 €"},
        {1234567.891, "###,##0.00 €", "1.234.567,89 €"},
        {0.5, "###,##0.00 €", "0,50 €"},
        {-1234.5, "###,##0.00 €", "-1.234,50 €"},
        {-0.001, "0.00", "0,00"}, // no "-0,00"
        {1234.5, "0.00", "1234,50"},
        {0.5, "#.00", ",50"},
        {12.5, "0.##", "12,5"},
        {12.0, "0.##", "12"},
        {7, "000", "007"},
        {1234.5, "\"EUR \"#,##0.00", "EUR 1.234,50"},
        // Without a usable format, and for what is no number, the regional format stays.
        {12.5, "", "12,5"},
        {12.5, "Unbekannt", "12,5"},
        {12.5, "0.00;(0.00)", "12,5"},
        {QStringLiteral("12.50"), "Currency", "12.50"},
        {QVariant(), "Currency", ""},
        {QDate(2024, 3, 5), "Currency", "05.03.2024"},
        {true, "0.00", "Wahr"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(forms::formatColumnValue(c.value, QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.shown))
            << c.value.toString().toStdString() << " " << c.format;
}

// Numbering starts at 1, so model row r holds article r + 1: row 1 has the price 2000.5.
QList<QVariantList> artikelZeilen(int anzahl)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= anzahl; ++i)
        rows.append({i, QStringLiteral("Artikel %1").arg(i), 1000.0 * i + 0.5,
                     QStringLiteral("Lager %1").arg(i % 3)});
    return rows;
}

// A list window: the grid in a panel, with filter boxes placed over its columns.
class DataGridColumns : public ::testing::Test
{
protected:
    DataGridColumns()
        : source({"ID", "Artikel_Bezeichnung", "VK_brutto", "Lager"}, artikelZeilen(60))
        , grid(new DataGrid(&fenster))
    {
        fenster.resize(700, 400);
        grid->setGeometry(30, 40, 400, 300);
        grid->setRecordSource(&source);
        fenster.show();
        // Connected once the source is attached and the window shown, so nothing from the set-up
        // is logged.
        QObject::connect(grid, &DataGrid::ColResize, grid, [this](int col, bool &) {
            ereignisse << QStringLiteral("ColResize %1").arg(col);
        });
        QObject::connect(grid, &DataGrid::Scroll, grid,
                         [this](bool &) { ereignisse << QStringLiteral("Scroll"); });
    }

    // Left edge of the first shown column in the window's pixels while nothing is scrolled: the
    // grid's x of 30, its frame and the row header. Times 15 it is comparable with Left().
    int erstePixel() const { return 30 + grid->frameWidth() + grid->verticalHeader()->width(); }

    // The source outlives the window, as a window's record set outlives its grid.
    MemoryRecordSource source;
    QWidget fenster;
    // A child of fenster, which deletes it.
    DataGrid *grid;
    QStringList ereignisse;
};

TEST_F(DataGridColumns, LeftIsInTheParentsCoordinatesAndFollowsWidthsAndScrolling)
{
    // The four widths come to 10500 twips, 700 pixels, in a grid 400 pixels wide, so there is
    // something to scroll.
    grid->Columns(0).setWidth(0);
    grid->Columns(1).setWidth(1500);
    grid->Columns(2).setWidth(3000);
    grid->Columns(3).setWidth(6000); // wider than the grid: it scrolls a column at a time

    // The hidden ID column stands where the first shown one starts.
    EXPECT_EQ(grid->Columns(0).Left(), erstePixel() * 15);
    EXPECT_EQ(grid->Columns(1).Left(), erstePixel() * 15);
    EXPECT_EQ(grid->Columns(2).Left(), erstePixel() * 15 + 1500);
    // 4500 is the sum of the shown columns before it, 1500 and 3000; the hidden one adds nothing.
    EXPECT_EQ(grid->Columns(3).Left(), erstePixel() * 15 + 4500);
    EXPECT_EQ(grid->Columns(0).Width(), 0);
    EXPECT_EQ(grid->Columns(2).Width(), 3000);

    // Scrolled sideways: every column moves left by what the grid scrolled.
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->value() + 1);
    EXPECT_EQ(ereignisse, QStringList {"Scroll"});
    // A step of the bar moves by a column and not by a pixel, so the distance is read from the
    // header instead of being assumed.
    const int verschoben = grid->horizontalHeader()->offset() * 15;
    EXPECT_GT(verschoben, 0);
    EXPECT_EQ(grid->Columns(1).Left(), erstePixel() * 15 - verschoben);
    EXPECT_EQ(grid->Columns(3).Left(), erstePixel() * 15 + 4500 - verschoben);
}

TEST_F(DataGridColumns, CaptionNumberFormatAndAlignmentOfAColumn)
{
    EXPECT_EQ(grid->Columns(2).Caption(), QStringLiteral("VK_brutto"));
    const QModelIndex betrag = grid->model()->index(1, 2);
    EXPECT_EQ(betrag.data().toString(), QStringLiteral("2000,5"));

    grid->Columns(2).setNumberFormat(QStringLiteral("Currency"));
    EXPECT_EQ(grid->Columns(2).NumberFormat(), QStringLiteral("Currency"));
    EXPECT_EQ(betrag.data().toString(), QStringLiteral("2.000,50 €"));
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("Artikel 2"));

    // Masks out the vertical part, so only left, right or centre is compared.
    const auto horizontal = [](const QModelIndex &i) {
        return i.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    // General alignment depends on the value: the number in column 2 goes right, the text in
    // column 1 left, until an explicit setting overrides it.
    EXPECT_EQ(grid->Columns(1).Alignment(), forms::dbgGeneral);
    EXPECT_EQ(horizontal(betrag), Qt::AlignRight);
    EXPECT_EQ(horizontal(grid->model()->index(1, 1)), Qt::AlignLeft);
    grid->Columns(1).setAlignment(forms::dbgRight);
    EXPECT_EQ(horizontal(grid->model()->index(1, 1)), Qt::AlignRight);
    grid->Columns(2).setAlignment(forms::dbgCenter);
    EXPECT_EQ(horizontal(betrag), Qt::AlignHCenter);

    // A new set of rows brings new columns: no format, general alignment, default width.
    grid->Columns(2).setWidth(0);
    // Column 2 exists before and after, so a format, an alignment or the zero width kept by column
    // number would show up here.
    source.setRows({"ID", "Name", "Betrag"}, {{1, QStringLiteral("Anna"), 12.5}});
    EXPECT_EQ(grid->Columns(2).NumberFormat(), QString());
    EXPECT_EQ(grid->Columns(2).Alignment(), forms::dbgGeneral);
    EXPECT_GT(grid->Columns(2).Width(), 0);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("12,5"));
    EXPECT_EQ(grid->Columns(1).Caption(), QStringLiteral("Name"));
}

// A heading rule heads the columns in words of its own, for every new set of rows, while the
// columns still name their fields; a heading wider than the default width shows whole.
TEST(DataGridHeadings, RuleHeadsEveryNewSetOfRowsAndLongHeadingsShowWhole)
{
    DataGrid grid;
    grid.resize(800, 200);
    MemoryRecordSource source;
    source.setRows({"ID", "VK_GESAMT_netto"}, {{1, 2.5}});
    grid.setRecordSource(&source);
    EXPECT_EQ(grid.Columns(1).Caption(), QStringLiteral("VK_GESAMT_netto"));
    grid.setHeadings([](const QString &field) {
        return field == QLatin1String("ID") ? field
                                            : QStringLiteral("Verkaufspreis gesamt ohne Steuer");
    });
    source.setRows({"ID", "VK_GESAMT_netto"}, {{1, 2.5}});
    const QHeaderView *kopf = grid.horizontalHeader();
    for (int col = 0; col < 2; ++col) {
        const QString titel = grid.model()->headerData(col, Qt::Horizontal).toString();
        // Compares with the bare text width, a lower bound that holds whatever margin the style
        // adds.
        EXPECT_GE(kopf->sectionSize(col), kopf->fontMetrics().horizontalAdvance(titel)) << col;
    }
    // "ID" fits the default width, so only the long heading widens its column.
    EXPECT_EQ(kopf->sectionSize(0), kopf->defaultSectionSize());
    EXPECT_EQ(grid.Columns(1).Caption(), QStringLiteral("Verkaufspreis gesamt ohne Steuer"));
    EXPECT_EQ(grid.Columns(1).DataField(), QStringLiteral("VK_GESAMT_netto"));
    // Removing the rule brings the field names back at once, without a new set of rows.
    grid.setHeadings(nullptr);
    EXPECT_EQ(grid.Columns(1).Caption(), QStringLiteral("VK_GESAMT_netto"));
}

// Widths set for several columns at once: a shown column narrower than its heading gets the
// heading's room, a wider one keeps its width, 0 hides, -1 and the columns beyond keep theirs.
TEST_F(DataGridColumns, ColumnWidthsGiveEveryHeadingItsRoom)
{
    grid->Columns(3).setWidth(900);
    // Three widths for four columns, so column 3 keeps its 900. The 300 twips for column 1 are 20
    // pixels, too few for "Artikel_Bezeichnung", so the heading decides there.
    grid->setColWidths({0, 300, 3000});
    const QHeaderView *kopf = grid->horizontalHeader();
    // The header margin counts on both sides of the text.
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    EXPECT_EQ(grid->Columns(0).Width(), 0);
    EXPECT_EQ(kopf->sectionSize(1),
              kopf->fontMetrics().horizontalAdvance(QStringLiteral("Artikel_Bezeichnung")) + rand);
    EXPECT_EQ(grid->Columns(2).Width(), 3000);
    EXPECT_EQ(grid->Columns(3).Width(), 900);
    grid->setColWidths({-1, -1, -1, 0});
    // -1 leaves a hidden column hidden, and its heading does not claim room.
    EXPECT_EQ(grid->Columns(0).Width(), 0);
    EXPECT_EQ(grid->Columns(2).Width(), 3000);
    EXPECT_EQ(grid->Columns(3).Width(), 0);
    EXPECT_TRUE(ereignisse.isEmpty());
}

TEST_F(DataGridColumns, WrongColumnsAndAlignmentsAreRefusedWithVbNumbers)
{
    // Turns a thrown GridError into its number and gives 0 when nothing was thrown, so a call that
    // wrongly succeeds fails the comparison.
    const auto nummer = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const forms::GridError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(nummer([&] { grid->Columns(4); }), 381);
    EXPECT_EQ(nummer([&] { grid->Columns(-1); }), 381);
    EXPECT_EQ(nummer([&] { grid->Columns(1).setAlignment(4); }), 380);
    // A handle kept past the rows its column belonged to.
    forms::DataGridColumn letzte = grid->Columns(3);
    source.setRows({"ID"}, {{1}});
    EXPECT_EQ(nummer([&] { letzte.Left(); }), 381);
    EXPECT_EQ(nummer([&] { letzte.setNumberFormat(QStringLiteral("Currency")); }), 381);
}

TEST_F(DataGridColumns, WidthsFromCodeAndNewRowsRaiseNoColResize)
{
    grid->setColWidth(0, 0);
    grid->Columns(1).setWidth(2000);
    grid->Columns(2).setWidth(0);
    grid->Columns(2).setWidth(1200);
    source.setRows({"ID", "Name"}, {{1, QStringLiteral("Anna")}});
    grid->setRecordSource(nullptr);
    // Filtered because only ColResize is ruled out here; a Scroll entry would be no failure.
    EXPECT_TRUE(ereignisse.filter(QStringLiteral("ColResize")).isEmpty())
        << ereignisse.join(", ").toStdString();
}

// The user drags the border of a column in the header.
void ziehen(QHeaderView *kopf, int spalte, int um)
{
    // Mouse events for a header go to its viewport, in whose coordinates the section positions are
    // given.
    QWidget *flaeche = kopf->viewport();
    // The last pixel of the section, close enough to the border for the header to start a resize
    // and not a click on the heading.
    const int rand = kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) - 1;
    const int y = kopf->height() / 2;
    const auto senden = [&](QEvent::Type art, int x, Qt::MouseButtons knoepfe) {
        const QPointF ort(x, y);
        QMouseEvent e(art, ort, flaeche->mapToGlobal(ort), Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(flaeche, &e);
    };
    senden(QEvent::MouseButtonPress, rand, Qt::LeftButton);
    // Moves in four steps, for 40 pixels by 10, 20, 30 and 40, so the width changes several times
    // before the button is let go. That is what lets a test tell one event per drag from one per
    // move.
    for (int schritt = 1; schritt <= 4; ++schritt)
        senden(QEvent::MouseMove, rand + um * schritt / 4, Qt::LeftButton);
    // The released button is no longer among those held, hence NoButton.
    senden(QEvent::MouseButtonRelease, rand + um, Qt::NoButton);
}

TEST_F(DataGridColumns, ADragRaisesOneColResizeWhenTheButtonIsLetGo)
{
    grid->Columns(1).setWidth(1500);
    // Taken inside the handler, to show that the new width is already in force when ColResize is
    // raised.
    int breiteBeimEreignis = 0;
    QObject::connect(grid, &DataGrid::ColResize, grid,
                     [&](int col, bool &) { breiteBeimEreignis = grid->Columns(col).Width(); });

    ziehen(grid->horizontalHeader(), 1, 40);

    EXPECT_EQ(ereignisse, QStringList {"ColResize 1"});
    // 40 pixels are 600 twips, so 2100 in all.
    EXPECT_EQ(grid->Columns(1).Width(), 1500 + 40 * 15);
    EXPECT_EQ(breiteBeimEreignis, 1500 + 40 * 15);
}

TEST_F(DataGridColumns, CancelPutsTheWidthOrTheScrollPositionBack)
{
    grid->Columns(1).setWidth(1500);
    QObject::connect(grid, &DataGrid::ColResize, grid, [](int, bool &cancel) { cancel = true; });
    ziehen(grid->horizontalHeader(), 1, 40);
    EXPECT_EQ(grid->Columns(1).Width(), 1500);
    // No button release will follow, so this change has to be reported and taken back on the spot.
    grid->horizontalHeader()->resizeSection(1, 50); // resized without the mouse
    EXPECT_EQ(grid->Columns(1).Width(), 1500);
    // One entry for each attempt: putting the width back raises no event of its own.
    EXPECT_EQ(ereignisse, QStringList({"ColResize 1", "ColResize 1"}));

    ereignisse.clear();
    bool abbrechen = true;
    // Reads abbrechen by reference, so the same handler first refuses and later lets the scrolling
    // through.
    QObject::connect(grid, &DataGrid::Scroll, grid, [&](bool &cancel) { cancel = abbrechen; });
    grid->verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    abbrechen = false;
    grid->verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 10);
    // Two calls of setValue, two entries; the return to 0 after the refusal is not reported.
    EXPECT_EQ(ereignisse, QStringList({"Scroll", "Scroll"}));
}

// What the list windows do with the events: boxes over the columns, moved along.
TEST_F(DataGridColumns, FilterBoxesFollowTheColumns)
{
    QList<QLineEdit *> boxen;
    for (int i = 0; i < 4; ++i)
        boxen << new QLineEdit(&fenster);
    // Works from Left and Width alone. The boxes and the grid share fenster as parent, so Left
    // needs nothing but the change from twips to pixels.
    const auto ausrichten = [&] {
        for (int i = 0; i < 4; ++i) {
            forms::DataGridColumn spalte = grid->Columns(i);
            boxen[i]->setGeometry(forms::twips(spalte.Left() + 120), 10,
                                  forms::twips(spalte.Width() - 20), 20);
            boxen[i]->setToolTip(spalte.Caption());
        }
    };
    QObject::connect(grid, &DataGrid::ColResize, grid, ausrichten);
    QObject::connect(grid, &DataGrid::Scroll, grid, ausrichten);
    grid->Columns(0).setWidth(0);
    grid->Columns(1).setWidth(1500);
    grid->Columns(2).setWidth(1500);
    grid->Columns(3).setWidth(6000);
    // Needed once by hand, since widths set from code raise no ColResize.
    ausrichten();
    // Column 1 before it takes 1500 twips, 100 pixels, and the inset of 120 twips is 8 more.
    EXPECT_EQ(boxen[2]->x(), erstePixel() + 100 + 8);

    ziehen(grid->horizontalHeader(), 1, 30);
    EXPECT_EQ(boxen[2]->x(), erstePixel() + 130 + 8);
    // 130 pixels are 1950 twips; less 20 that is 1930, or 128.7 pixels, rounded to 129.
    EXPECT_EQ(boxen[1]->width(), 130 - 1);
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->value() + 1);
    ASSERT_GT(grid->horizontalHeader()->offset(), 0);
    // The box has moved by the full offset, so Left already gives the scrolled position when
    // Scroll is raised.
    EXPECT_EQ(boxen[2]->x(), erstePixel() + 130 + 8 - grid->horizontalHeader()->offset());
    EXPECT_EQ(boxen[3]->toolTip(), QStringLiteral("Lager"));
}

} // namespace
