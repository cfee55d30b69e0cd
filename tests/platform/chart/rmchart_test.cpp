/*
 * Describes charts to RMChart and checks what comes out at three levels: the Qt Charts objects
 * underneath, the texts in the scene, and the pixels of pictures saved, copied or rendered. A
 * typical test sets the properties, adds a region, fills it with axes and series and calls Draw
 * before it looks at anything. Reset comes first where one test draws several charts. Data and
 * labels are passed as single texts whose pieces are separated by asterisks.
 */
#include "platform/chart/rmchart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>
#include <QValueAxis>
#include <gtest/gtest.h>
#include <optional>

namespace {

using chart::RMChart;

// Every text the chart shows, as painted: axis labels, captions, footer, legend.
QStringList shownTexts(RMChart &rmchart)
{
    // Nobody reads these pixels. Rendering is needed only because the text items get their final
    // wording and visibility from the layout.
    QImage image(rmchart.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    rmchart.render(painter, QRectF(image.rect())); // lays the chart out
    painter.end();
    QStringList texts;
    // The scene lists nested items too, so no knowledge of the chart's inner structure is needed.
    // The order is that of stacking, not of reading, so tests look for texts and not for
    // positions.
    const QList<QGraphicsItem *> items = rmchart.chart()->scene()->items();
    for (QGraphicsItem *item : items) {
        // Hidden items stay in the scene; without this check a switched-off legend or label would
        // count as shown.
        if (!item->isVisible())
            continue;
        // The two item classes share no base class that offers the text, so each needs its own
        // cast.
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    return texts;
}

// Reads the first series only. An empty list can mean no series, a series of another kind, a
// missing set or a set without values.
QList<double> barValues(const QChart *shown, int set = 0)
{
    QList<double> values;
    const auto *bars = qobject_cast<QBarSeries *>(shown->series().value(0));
    if (!bars || set >= bars->count())
        return values;
    const QBarSet *barSet = bars->barSets().at(set);
    for (int i = 0; i < barSet->count(); ++i)
        values.append(barSet->at(i));
    return values;
}

// Gives an empty list when there is no horizontal axis or the first one has no categories of its
// own kind.
QStringList categories(const QChart *shown)
{
    const QList<QAbstractAxis *> axes = shown->axes(Qt::Horizontal);
    auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
    return axis ? axis->categories() : QStringList();
}

// Null when there is no vertical axis or the first one is not a value axis.
QValueAxis *valueAxis(const QChart *shown)
{
    const QList<QAbstractAxis *> axes = shown->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

// Compares each pixel with the top left one, so the image must not be null. True means that
// nothing stands out from the background.
bool allOneColour(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so every test starts with an undrawn chart and an
// empty folder.
class RMChartTest : public testing::Test
{
protected:
    // The month bar chart the statistics tabs draw.
    void drawMonthBars(const QString &data, const QString &labels, int width = 720)
    {
        // Tests call this in a loop and then read the first series, so whatever the previous pass
        // drew has to be gone.
        rmchart.Reset();
        rmchart.SetProperties({.width = width,
                               .height = 300,
                               .backColor = chart::Default,
                               .font = QStringLiteral("Tahoma")});
        chart::Region &region = rmchart.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
        region.AddGrid({.backColor = chart::Default});
        // Eleven ticks from 0 to 5000 make ten steps of 500.
        region.AddDataAxis({.minimum = 0,
                            .maximum = 5000,
                            .tickCount = 11,
                            .fontSize = 8,
                            .textColor = -16777216,
                            .lineColor = -103});
        region.AddLabelAxis(
            {.fontSize = 8, .textColor = -16777216, .lineColor = -103, .labels = labels});
        region.AddBarSeries({.color = chart::Default, .translucent = true, .data = data});
        rmchart.Draw();
    }

    RMChart rmchart;
    // Deleted with its files when the test ends.
    QTemporaryDir folder;
};

TEST_F(RMChartTest, BarSeriesShowsTheValuesOfItsDataTextOverTheLabels)
{
    drawMonthBars(QStringLiteral("12.5*3*7"), QStringLiteral("Jan* Feb* Mär"));

    ASSERT_EQ(rmchart.chart()->series().size(), 1);
    EXPECT_EQ(barValues(rmchart.chart()), (QList<double> {12.5, 3, 7}));
    // The blanks after the asterisks separate the pieces and are not part of the names.
    EXPECT_EQ(categories(rmchart.chart()),
              (QStringList {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär")}));
    // The axis can hold a name that is painted shortened, so the painted text is checked as well.
    EXPECT_TRUE(shownTexts(rmchart).contains(QStringLiteral("Mär")));
}

// The statistics tabs leave the chart about 330 pixels: a month's column is then a little
// narrower than its name, which must still show whole rather than as "J...".
TEST_F(RMChartTest, MonthNamesStayWholeUnderANarrowChart)
{
    const QString namen =
        QStringLiteral("Jan* Feb* Mär* Apr* Mai* Jun* Jul* Aug* Sep* Okt* Nov* Dez");
    drawMonthBars(QStringLiteral("1*2*3*4*5*6*7*8*9*10*11*12"), namen, 330);
    const QStringList shown = shownTexts(rmchart);
    // contains compares whole entries, so a shortened label such as "J..." does not pass for
    // "Jan".
    for (const QString &name : namen.split(QLatin1Char('*')))
        EXPECT_TRUE(shown.contains(name.trimmed())) << name.toStdString();
}

// A data text piece that is no number keeps its place as 0, so later values stay under their
// own month; a number is read as the windows read it for the axis top.
TEST_F(RMChartTest, DataTextsAreReadPieceByPiece)
{
    struct Case
    {
        const char *data;
        QList<double> values;
    };
    // A piece counts as far as it reads as a number: "12abc" gives 12, "1,5" gives 1 because the
    // comma ends it, and "1.2.3" gives 1.2. An empty text has no values at all, while a lone "*"
    // separates two empty pieces and gives two zeros.
    const Case cases[] = {
        {"12.5*3*7", {12.5, 3, 7}},
        {"1234.5678*0.00*-3.25", {1234.5678, 0, -3.25}},
        {"", {}},
        {"12**7", {12, 0, 7}},
        {"*", {0, 0}},
        {"abc*5", {0, 5}},
        {"12abc*5", {12, 5}},
        {"1,5*2", {1, 2}},
        {" 3 * 4 ", {3, 4}},
        {"1E3", {1000}},
        {"1.2.3", {1.2}},
        {"-", {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        drawMonthBars(QString::fromUtf8(c.data), QString());
        EXPECT_EQ(barValues(rmchart.chart()), c.values);
        // Without labels the places on the axis must come from the values alone, one for each.
        EXPECT_EQ(categories(rmchart.chart()).size(), c.values.size());
    }
}

TEST_F(RMChartTest, EveryValueHasItsPlaceWhateverTheLabels)
{
    struct Case
    {
        const char *labels;
        const char *data;
        qsizetype places;
    };
    // The number of places is the larger of the two counts: two labels with four values make 4,
    // three labels with one value make 3.
    const Case cases[] = {
        {"Jan*Jan*Feb*Feb", "1*2*3*4", 4}, // the cash book's income and expense bars
        {"Jan*Feb", "1*2*3*4", 4},         {"", "5*6*7", 3}, // the stock history without labels
        {"Jan*Feb*Mär", "1", 3},           {"**", "1*2*3", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.labels);
        drawMonthBars(QString::fromUtf8(c.data), QString::fromUtf8(c.labels));
        QStringList shown = categories(rmchart.chart());
        EXPECT_EQ(shown.size(), c.places);
        // QBarCategoryAxis ignores a category it already holds, so repeated labels must reach it
        // in distinct forms. Otherwise "Jan*Jan*Feb*Feb" would leave two places for four bars.
        // removeDuplicates returns how many entries it took out.
        EXPECT_EQ(shown.removeDuplicates(), 0);
    }
    drawMonthBars(QStringLiteral("1*2*3*4"), QStringLiteral("Jan*Jan*Feb*Feb"));
    // However the two forms differ, both bars must still be labelled Jan. filter also accepts
    // texts that merely contain the word.
    EXPECT_EQ(shownTexts(rmchart).filter(QStringLiteral("Jan")).size(), 2);
}

TEST_F(RMChartTest, LineSeriesAreNamedByTheLegendInTheirOrder)
{
    rmchart.Reset();
    rmchart.SetProperties({.width = 860, .height = 370, .backColor = 0});
    chart::Region &region = rmchart.AddRegion({});
    region.AddDataAxis({.maximum = 300, .tickCount = 11});
    region.AddLabelAxis({.labels = QStringLiteral("Jan* Feb* Mär")});
    // The names are given once for the whole region and go to the series in the order in which
    // these are added.
    region.AddLegend(QStringLiteral("Gewinn/Verlust*Verkauf(netto)*Einkauf"));
    region.AddLineSeries(
        {.color = -13312, .translucent = true, .data = QStringLiteral("10*-20*30")});
    region.AddLineSeries({.color = -40121, .data = QStringLiteral("100*200*300")});
    region.AddLineSeries({.color = -13395610, .symbols = true, .data = QStringLiteral("90*220")});
    rmchart.Draw();

    const QList<QAbstractSeries *> series = rmchart.chart()->series();
    ASSERT_EQ(series.size(), 3);
    const QStringList names {QStringLiteral("Gewinn/Verlust"), QStringLiteral("Verkauf(netto)"),
                             QStringLiteral("Einkauf")};
    // The same colours as the negative codes above, read as unsigned 32-bit numbers: -13312 +
    // 4294967296 is 0xFFFFCC00.
    const QList<QRgb> colours {0xFFFFCC00, 0xFFFF6347, 0xFF339966};
    for (int i = 0; i < 3; ++i) {
        const auto *line = qobject_cast<QLineSeries *>(series[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), names[i]);
        // rgb() reports full opacity whatever the alpha, so the translucent series compares equal
        // here too; its alpha is checked separately below.
        EXPECT_EQ(line->color().rgb(), colours[i]);
    }
    EXPECT_LT(qobject_cast<QLineSeries *>(series[0])->color().alpha(), 255); // translucent
    // A value's position in the data text, counted from 0, is its x, and the negative value is
    // kept.
    EXPECT_EQ(qobject_cast<QLineSeries *>(series[0])->points(),
              (QList<QPointF> {{0, 10}, {1, -20}, {2, 30}}));
    // Two values under three labels stay two points; no zero is added for the missing month.
    EXPECT_EQ(qobject_cast<QLineSeries *>(series[2])->count(), 2);
    EXPECT_TRUE(qobject_cast<QLineSeries *>(series[2])->pointsVisible());
    EXPECT_TRUE(rmchart.chart()->legend()->isVisible());
    EXPECT_TRUE(shownTexts(rmchart).contains(QStringLiteral("Verkauf(netto)")));
}

TEST_F(RMChartTest, PieShowsTheValuesAsSharesInTheirColours)
{
    rmchart.Reset();
    rmchart.SetProperties(
        {.width = 210, .height = 150, .backColor = -984833, .font = QStringLiteral("Tahoma")});
    const QString footer = QStringLiteral(" Relation 19% (blau) zu  7 % (rot) MwSt. Verkäufe");
    chart::Region &region =
        rmchart.AddRegion({.left = 5, .top = -5, .width = -5, .height = -5, .footer = footer});
    // One colour more than there are values: the colours are handed out in order and the last one
    // is left over.
    region.AddPieSeries({.valueColors = {-5103070, -5192482, -16751616, -1015680},
                         .data = QStringLiteral("1234.50*80.00*-3.00")});
    rmchart.Draw();

    ASSERT_EQ(rmchart.chart()->series().size(), 1);
    const auto *pie = qobject_cast<QPieSeries *>(rmchart.chart()->series().first());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 3);
    EXPECT_EQ(pie->slices()[0]->value(), 1234.5);
    EXPECT_EQ(pie->slices()[1]->value(), 80);
    EXPECT_EQ(pie->slices()[2]->value(), 0); // a negative share shows as none
    // rgba() includes the alpha, so the slices must be fully opaque as well.
    EXPECT_EQ(pie->slices()[0]->color().rgba(), 0xFFB22222);
    EXPECT_EQ(pie->slices()[1]->color().rgba(), 0xFFB0C4DE);
    EXPECT_EQ(pie->slices()[2]->color().rgba(), 0xFF006400);
    EXPECT_TRUE(rmchart.chart()->axes().isEmpty());
    EXPECT_FALSE(rmchart.chart()->legend()->isVisible());
    // The match is exact, so the leading blank and the double blank inside the footer must
    // survive.
    EXPECT_TRUE(shownTexts(rmchart).contains(footer));
}

TEST_F(RMChartTest, PieOfAPeriodWithoutSalesIsStillDrawn)
{
    rmchart.SetProperties({.width = 210, .height = 150, .backColor = -984833});
    // The values add up to 0, so there is no total of which a slice could be a share.
    rmchart.AddRegion({.footer = QStringLiteral("leer")})
        .AddPieSeries({.data = QStringLiteral("0.00*0.00*0.00")});
    rmchart.Draw();

    const QString path = folder.filePath(QStringLiteral("leer.png"));
    ASSERT_TRUE(rmchart.SaveToFile(path));
    EXPECT_EQ(QImage(path).size(), QSize(210, 150));
    EXPECT_TRUE(shownTexts(rmchart).contains(QStringLiteral("leer")));
}

TEST_F(RMChartTest, ValueAxisRunsFromMinimumToMaximumInGermanNumbers)
{
    drawMonthBars(QStringLiteral("5000*1234.5"), QStringLiteral("Jan*Feb"));

    QValueAxis *axis = valueAxis(rmchart.chart());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->min(), 0);
    EXPECT_EQ(axis->max(), 5000);
    EXPECT_EQ(axis->tickCount(), 11);
    const QStringList texts = shownTexts(rmchart);
    // Every label lies on a step of 500, and the point groups the thousands in the German way.
    for (const char *label : {"0", "500", "1.000", "2.500", "5.000"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;

    rmchart.Reset();
    chart::Region &region = rmchart.AddRegion({});
    // Ten steps of 0.5 put a tick at 2.5, which two decimals and the German comma turn into
    // "2,50".
    region.AddDataAxis({.maximum = 5, .tickCount = 11, .decimals = 2});
    region.AddBarSeries({.data = QStringLiteral("5")});
    rmchart.Draw();
    EXPECT_TRUE(shownTexts(rmchart).contains(QStringLiteral("2,50")));
}

// What the axis shows when the values leave the range the window gives: a loss month below 0,
// and a year without sales (maximum 0).
TEST_F(RMChartTest, ValueAxisMakesRoomForEveryValue)
{
    struct Case
    {
        double maximum;
        const char *data;
        // Bounds, not exact ends: the axis may reach further down or up than these, but must not
        // stop short of them.
        double lowestAtMost, highestAtLeast;
    };
    // The maximum is too small for the data in some cases and stays in force in others: 25 pushes
    // a maximum of 10 upwards, while -20 and 50 leave 100 as it is and only lower the minimum.
    // With nothing but zeros or no data, the axis must still reach at least 10.
    const Case cases[] = {
        {0, "0*0*0", 0, 10}, {0, "", 0, 10},    {100, "-20*50", -20, 100},
        {0, "-5*-1", -5, 0}, {10, "25", 0, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        rmchart.Reset();
        chart::Region &region = rmchart.AddRegion({});
        region.AddDataAxis({.minimum = 0, .maximum = c.maximum, .tickCount = 11});
        region.AddLineSeries({.data = QString::fromUtf8(c.data)});
        rmchart.Draw();
        QValueAxis *axis = valueAxis(rmchart.chart());
        ASSERT_NE(axis, nullptr);
        EXPECT_LE(axis->min(), c.lowestAtMost);
        EXPECT_GE(axis->max(), c.highestAtLeast);
        // Equal ends would leave a scale of no length on which nothing can be placed.
        EXPECT_LT(axis->min(), axis->max());
    }
}

TEST_F(RMChartTest, AxesShowTheirCaptions)
{
    rmchart.SetProperties({.width = 420, .height = 200});
    chart::Region &region = rmchart.AddRegion({});
    region.AddDataAxis({.maximum = 10, .text = QStringLiteral("Euro")});
    region.AddLabelAxis({.text = QStringLiteral("Monat"), .labels = QStringLiteral("Jan")});
    region.AddBarSeries({.data = QStringLiteral("7")});
    rmchart.Draw();

    EXPECT_EQ(valueAxis(rmchart.chart())->titleText(), QStringLiteral("Euro"));
    EXPECT_EQ(rmchart.chart()->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Monat"));
    // Setting a title does not prove that it fits, so the painted texts are checked too.
    const QStringList texts = shownTexts(rmchart);
    EXPECT_TRUE(texts.contains(QStringLiteral("Euro")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Monat")));
}

TEST_F(RMChartTest, RegionShowsItsCaptionAboveThePlotAndItsFooterBelow)
{
    rmchart.SetProperties({.width = 530, .height = 280, .backColor = 0});
    chart::Region &region = rmchart.AddRegion(
        {.left = 5, .top = 5, .width = -5, .height = -1, .footer = QStringLiteral("Fußzeile")});
    const QString caption = QStringLiteral("Bestandsverlauf 01.03.2024 10:00:00 - 02.03.2024");
    region.AddCaption({.text = caption,
                       .backColor = 0xFF669933,
                       .textColor = 0xFF000000,
                       .fontSize = 10,
                       .bold = true});
    region.AddDataAxis({.maximum = 12});
    region.AddLineSeries({.data = QStringLiteral("3*12")});
    rmchart.Draw();

    const QStringList texts = shownTexts(rmchart);
    EXPECT_TRUE(texts.contains(caption));
    EXPECT_TRUE(texts.contains(QStringLiteral("Fußzeile")));
    // Read after shownTexts has rendered the chart, because the plot area is settled only by the
    // layout.
    const QRectF plot = rmchart.chart()->plotArea();
    // EXPECT is used inside because ASSERT returns without a value, which a lambda returning an
    // image does not allow.
    const QImage picture = [&] {
        const QString path = folder.filePath(QStringLiteral("titel.png"));
        EXPECT_TRUE(rmchart.SaveToFile(path));
        return QImage(path);
    }();
    // The caption band in its colour across the top, inside the region's margin, above the plot.
    EXPECT_EQ(picture.pixel(8, 7), 0xFF669933);
    // This point lies outside the region, which starts at 5, 5, and shows the white that a back
    // colour of 0 stands for.
    EXPECT_EQ(picture.pixel(2, 2), 0xFFFFFFFF);
    // The plot has to leave more than 20 pixels above for the caption and more than 10 below for
    // the footer.
    EXPECT_GT(plot.top(), 20);
    EXPECT_LT(plot.bottom(), 280 - 10);
}

TEST_F(RMChartTest, ColoursFollowTheirCodes)
{
    struct Case
    {
        // Takes both notations of a colour, the negative number and the hexadecimal one above the
        // signed 32-bit range.
        chart::Argb backColor;
        QRgb shown;
    };
    // -984833 + 4294967296 is 0xFFF0F8FF, so the first two cases are the same colour. By the same
    // sum -103 would be 0xFFFFFF99, a light yellow, yet white is expected: it is treated as a code
    // and not as a colour.
    const Case cases[] = {
        {-984833, 0xFFF0F8FF}, // VB's signed Long
        {0xFFF0F8FF, 0xFFF0F8FF}, // hexadecimal
        {0xFFF5F5DC, 0xFFF5F5DC}, {chart::Default, 0xFFFFFFFF},
        {0, 0xFFFFFFFF}, // alpha 0: the default
        {-103, 0xFFFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.backColor);
        rmchart.Reset();
        rmchart.SetProperties({.width = 100, .height = 80, .backColor = c.backColor});
        rmchart.Draw();
        const QString path = folder.filePath(QStringLiteral("farbe.png"));
        ASSERT_TRUE(rmchart.SaveToFile(path));
        const QImage picture(path);
        // With no region added, the centre shows nothing but the background.
        EXPECT_EQ(picture.pixel(50, 40), c.shown);
    }
}

TEST_F(RMChartTest, ResetClearsEverything)
{
    rmchart.SetProperties({.width = 420, .height = 200, .backColor = -984833});
    chart::Region &region = rmchart.AddRegion({.footer = QStringLiteral("alt")});
    region.AddCaption({.text = QStringLiteral("Titel")});
    // Gives the plot area a background of its own, so that the check after the reset has something
    // to find switched off.
    region.AddGrid({.backColor = 0xFFCCFFCC, .gradient = true});
    region.AddDataAxis({.maximum = 10});
    region.AddLabelAxis({.labels = QStringLiteral("Jan*Feb")});
    region.AddLegend(QStringLiteral("Umsatz"));
    region.AddBarSeries({.data = QStringLiteral("1*2")});
    rmchart.Draw();

    // No Draw follows before the checks, so Reset itself must clear the Qt chart and not leave
    // that to the next drawing.
    rmchart.Reset();

    QChart *shown = rmchart.chart();
    EXPECT_TRUE(shown->series().isEmpty());
    EXPECT_TRUE(shown->axes().isEmpty());
    EXPECT_FALSE(shown->legend()->isVisible());
    EXPECT_FALSE(shown->isPlotAreaBackgroundVisible());
    const QStringList texts = shownTexts(rmchart);
    EXPECT_FALSE(texts.contains(QStringLiteral("Titel")));
    EXPECT_FALSE(texts.contains(QStringLiteral("alt")));
    EXPECT_EQ(rmchart.size(), QSize(420, 200)); // the control keeps its size
    const QString path = folder.filePath(QStringLiteral("leer.png"));
    ASSERT_TRUE(rmchart.SaveToFile(path));
    EXPECT_TRUE(allOneColour(QImage(path)));
    // White and not the former -984833: the back colour is reset as well, unlike the size.
    EXPECT_EQ(QImage(path).pixel(0, 0), 0xFFFFFFFF);

    // Built anew after the reset: nothing of the former series comes back.
    rmchart.AddRegion({}).AddLineSeries({.data = QStringLiteral("4*5*6")});
    rmchart.Draw();
    ASSERT_EQ(rmchart.chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QLineSeries *>(rmchart.chart()->series().first()), nullptr);
}

TEST_F(RMChartTest, SavesTheDrawnChartAsAPictureOfItsSize)
{
    drawMonthBars(QStringLiteral("100*2500*4000"), QStringLiteral("Jan*Feb*Mär"));
    // The upper-case extension must be recognised like the lower-case ones.
    for (const char *name : {"Kassenbuch_Statistik.png", "statistik.jpg", "grafik.BMP"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(rmchart.SaveToFile(path));
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(720, 300));
        EXPECT_FALSE(allOneColour(picture));
    }
    // The format follows the extension, whatever the content of an older file.
    QFile png(folder.filePath(QStringLiteral("Kassenbuch_Statistik.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // A PNG file starts with these four bytes whatever its name says. The escape ends after 89
    // because P is no hexadecimal digit.
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
}

TEST_F(RMChartTest, SavingReplacesAnOlderFile)
{
    const QString path = folder.filePath(QStringLiteral("Verkauf_7_16_Relation.png"));
    rmchart.SetProperties({.width = 210, .height = 150});
    rmchart.Draw();
    ASSERT_TRUE(rmchart.SaveToFile(path));
    // Another size than before, so a file left over from the first save would be noticed.
    rmchart.SetProperties({.width = 300, .height = 100});
    rmchart.Draw();
    ASSERT_TRUE(rmchart.SaveToFile(path));
    EXPECT_EQ(QImage(path).size(), QSize(300, 100));
}

TEST_F(RMChartTest, SaveSaysWhenNoFileWasWritten)
{
    drawMonthBars(QStringLiteral("1*2"), QString());
    struct Case
    {
        QString path;
    };
    const Case cases[] = {
        {folder.filePath(QStringLiteral("fehlt/grafik.png"))}, // no such folder
        {folder.filePath(QStringLiteral("grafik.xyz"))}, // no picture format
        {folder.filePath(QStringLiteral("grafik"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(rmchart.SaveToFile(c.path));
        // A failed save must not leave an empty or half-written file behind either.
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST_F(RMChartTest, CopiesTheDrawnChartToTheClipboardAsAPicture)
{
    // A picture left on the clipboard by an earlier test would otherwise let this one pass without
    // any copying.
    QGuiApplication::clipboard()->clear();
    drawMonthBars(QStringLiteral("100*2500*4000"), QStringLiteral("Jan*Feb*Mär"));
    rmchart.CopyToClipboard();

    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), QSize(720, 300));
    EXPECT_FALSE(allOneColour(copied));
}

TEST_F(RMChartTest, EmptyChartsDrawWithoutHarm)
{
    const QString path = folder.filePath(QStringLiteral("leer.png"));
    // The size comes from the widget alone here, as SetProperties is never called. It must still
    // hold for the last picture.
    rmchart.resize(200, 100);
    EXPECT_TRUE(rmchart.SaveToFile(path)); // never drawn

    rmchart.AddRegion({});
    rmchart.Draw(); // a region without anything
    EXPECT_TRUE(rmchart.SaveToFile(path));

    // No Reset in between: each step is drawn on top of what the test has added so far.
    chart::Region &region = rmchart.AddRegion({});
    region.AddDataAxis({});
    region.AddLabelAxis({});
    region.AddBarSeries({});
    region.AddLineSeries({});
    rmchart.Draw(); // axes and series without values
    EXPECT_TRUE(rmchart.SaveToFile(path));
    rmchart.CopyToClipboard();

    // The region starts at 500, 500 in a chart of 200 x 100, so it lies wholly outside the
    // picture.
    rmchart
        .AddRegion({.left = 500,
                    .top = 500,
                    .width = 900,
                    .height = 900,
                    .footer = QStringLiteral("zu groß")})
        .AddCaption({.text = QStringLiteral("Titel")});
    rmchart.Draw(); // a region larger than the chart
    EXPECT_TRUE(rmchart.SaveToFile(path));
    EXPECT_EQ(QImage(path).size(), QSize(200, 100));
}

TEST_F(RMChartTest, RendersOntoAPainterKeepingItsProportions)
{
    rmchart.SetProperties({.width = 200, .height = 100, .backColor = 0xFFFF0000});
    rmchart.Draw();

    QImage page(400, 400, QImage::Format_RGB32);
    // White makes the strips that the chart leaves free distinguishable from its red.
    page.fill(Qt::white);
    QPainter painter(&page);
    // The width allows a factor of 400 / 200 = 2 and the height one of 400 / 100 = 4. The smaller
    // one counts, or the chart would be distorted or cut off.
    rmchart.render(painter, QRectF(0, 0, 400, 400));
    painter.end();

    // 200 x 100 scaled to 400 x 200, centred: rows 100 to 300.
    EXPECT_EQ(page.pixel(200, 200), 0xFFFF0000);
    EXPECT_EQ(page.pixel(5, 105), 0xFFFF0000);
    EXPECT_EQ(page.pixel(200, 50), 0xFFFFFFFF);
    EXPECT_EQ(page.pixel(200, 350), 0xFFFFFFFF);
}

// Points the program folder somewhere else for the life of the object.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString &path)
    {
        // Asks whether the variable is set and not whether it has content, so that an empty value
        // is put back as empty and an unset one is removed again.
        if (qEnvironmentVariableIsSet("VEXA_PROGRAMMORDNER"))
            saved_ = qgetenv("VEXA_PROGRAMMORDNER");
        // The environment belongs to the whole process, so this also affects code run later until
        // the destructor restores it.
        qputenv("VEXA_PROGRAMMORDNER", QFile::encodeName(path));
    }
    // Runs as well when a failing ASSERT leaves the test early, so later tests find the former
    // setting.
    ~ProgramFolder()
    {
        if (saved_)
            qputenv("VEXA_PROGRAMMORDNER", *saved_);
        else
            qunsetenv("VEXA_PROGRAMMORDNER");
    }
    // A copy would restore the old value on its own destruction, while the first object still
    // needs the new one.
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

private:
    // Without a value when the variable was not set before.
    std::optional<QByteArray> saved_;
};

TEST_F(RMChartTest, BackgroundPictureIsLookedForInTheProgramFolder)
{
    QImage blue(20, 10, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    // PNG data under a .jpg name: the format is given explicitly, so loading has to go by the
    // content and not by the extension.
    ASSERT_TRUE(blue.save(folder.filePath(QStringLiteral("seasky.jpg")), "PNG"));
    // Must exist before the chart looks for its picture, and stays in force until the end of the
    // test.
    ProgramFolder programFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("bild.png"));

    rmchart.SetProperties({.width = 200,
                           .height = 100,
                           .backColor = 0xFFFF0000,
                           .picture = QStringLiteral("seasky.jpg")});
    rmchart.Draw();
    ASSERT_TRUE(rmchart.SaveToFile(path));
    const QColor stretched = QImage(path).pixelColor(195, 95); // far beyond the picture's 20 x 10
    // Limits instead of an exact colour leave room for small deviations from stretching the
    // picture.
    EXPECT_GT(stretched.blue(), 200);
    EXPECT_LT(stretched.red(), 50);

    // Set without a Reset, so the new name must replace the picture that was found before.
    rmchart.SetProperties({.width = 200,
                           .height = 100,
                           .backColor = 0xFFFF0000,
                           .picture = QStringLiteral("fehlt.jpg")});
    rmchart.Draw();
    ASSERT_TRUE(rmchart.SaveToFile(path));
    EXPECT_EQ(QImage(path).pixel(195, 95), 0xFFFF0000); // a missing picture shows the colour
}

TEST_F(RMChartTest, ShownChartFollowsTheWidgetsSize)
{
    drawMonthBars(QStringLiteral("1*2*3"), QStringLiteral("a*b*c"));
    rmchart.show();
    rmchart.resize(500, 250); // as a window's resize routine changes the height
    // Lets pending events run, so that the resize has reached the chart before its size is read.
    QApplication::processEvents();
    EXPECT_EQ(rmchart.chart()->size(), QSizeF(500, 250));
    const QString path = folder.filePath(QStringLiteral("gross.png"));
    ASSERT_TRUE(rmchart.SaveToFile(path));
    // The saved picture follows the current widget size and not the 720 x 300 the chart was drawn
    // with.
    EXPECT_EQ(QImage(path).size(), QSize(500, 250));
}

} // namespace
