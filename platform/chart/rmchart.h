#pragma once

// The chart control of the statistics windows. Include "platform/chart/rmchart.h".
//
// A window builds its chart in a fixed order of calls and then draws it:
//
//     RMChartX1->Reset();
//     RMChartX1->SetProperties({.width = 720, .height = 300, .picture = "seasky.jpg",
//                               .font = "Tahoma"});
//     chart::Region &region = RMChartX1->AddRegion({.left = 5, .top = 5, .width = -5,
//                                                   .height = -5});
//     region.AddDataAxis({.maximum = achsenMaximum, .tickCount = 11, .fontSize = 8,
//                         .textColor = -16777216});
//     region.AddLabelAxis({.fontSize = 8, .textColor = -16777216, .labels = "Jan* Feb* Mär"});
//     region.AddBarSeries({.translucent = true, .data = "12.5*3*7"});
//     RMChartX1->Draw();
//
// Numbers travel as texts joined by "*" with "." as the decimal point, as the windows build them
// from their query results. The settings the windows pass that only selected the old control's
// finer look (control style, line and series styles, symbol kinds, hatching, alignment and legend
// codes, the draw call's flag) have no counterpart here: the look is ours, the contents (values,
// labels, texts, colours, sizes, the value range) are the window's.

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QChart;
class QChartView;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsTextItem;
class QImage;
class QPainter;
class QRectF;

namespace chart {

// A colour as the windows pass it: 32-bit ARGB, alpha first, as VB's signed Long (-984833) or in
// hexadecimal (0xFFF0F8FF); only the low 32 bits count. The old control's codes -2 and -103, and
// any colour with alpha 0 (such as 0), stand for the element's default colour: white behind the
// chart, none behind the plot and the caption, black text, grey lines, the theme's colour for a
// series.
using Argb = qint64;
inline constexpr Argb Default = -2;

// The chart as a whole: its size in pixels (0 keeps the widget's size), the colour behind it, a
// picture stretched over it (a bare file name is looked for in the program folder; a missing
// file shows the colour alone) and the font family of every text.
struct Frame
{
    int width = 0;
    int height = 0;
    Argb backColor = Default;
    QString picture;
    QString font;
};

// Where the region lies in the chart, in pixels: left and top from the chart's edges (below 0
// counts as 0); a width or height of 0 or less is the distance of the right or bottom edge from
// the chart's (-5: a margin of 5). The footer is a text below the plot.
struct RegionSettings
{
    int left = 5;
    int top = 5;
    int width = -5;
    int height = -5;
    QString footer;
};

// The title band at the top of the region.
struct CaptionSettings
{
    QString text;
    Argb backColor = Default;
    Argb textColor = Default;
    int fontSize = 10;
    bool bold = false;
};

// The plot area behind the series: its colour, optionally as a gradient towards white.
struct GridSettings
{
    Argb backColor = Default;
    bool gradient = false;
};

// The value axis at the left. Its range is minimum to maximum with tickCount labels written in
// the German format ("1.000", "12,50") with `decimals` decimals. Values outside the range widen
// it (a loss month shows below 0), and an empty range (maximum 0 of a year without sales) shows
// 0 to tickCount - 1. `text` is the axis caption.
struct DataAxisSettings
{
    double minimum = 0;
    double maximum = 0;
    int tickCount = 11;
    int fontSize = 8;
    Argb textColor = Default;
    Argb lineColor = Default;
    int decimals = 0;
    QString text;
};

// The label axis at the bottom: one label per value, given as one text split at "*" (blanks
// around each label are dropped). Missing labels stay empty, labels beyond the values stand over
// empty places. `text` is the axis caption.
struct LabelAxisSettings
{
    int fontSize = 8;
    Argb textColor = Default;
    Argb lineColor = Default;
    QString text;
    QString labels;
};

// One series: its values as one text split at "*" (the data text), its colour, and for pie
// series the colour of each value in order (value 1 first). Each piece is read as VB's Val reads
// it, as the windows read the same texts for the axis top: "12.5" is 12.5, "12abc" and "12,5" are
// 12, and a piece that is no number ("", "abc") counts as 0 rather than being left out, so the
// values after it stay under their own labels. An empty data text is a series without values.
struct SeriesSettings
{
    Argb color = Default;
    bool translucent = false;
    bool symbols = false; // line series: a mark on each value
    QList<Argb> valueColors; // pie series
    QString data;
};

// The one drawing area of a chart with what the window adds to it. It lives in its RMChart until
// the next Reset or AddRegion.
class Region
{
public:
    void AddCaption(const CaptionSettings &caption) { caption_ = caption; }
    void AddGrid(const GridSettings &grid) { grid_ = grid; }
    void AddDataAxis(const DataAxisSettings &axis) { dataAxis_ = axis; }
    void AddLabelAxis(const LabelAxisSettings &axis) { labelAxis_ = axis; }
    // Shows a legend with one name per series in the order they were added, split at "*".
    void AddLegend(const QString &names) { legend_ = names; }
    void AddBarSeries(const SeriesSettings &series) { series_.append({Kind::Bar, series}); }
    void AddLineSeries(const SeriesSettings &series) { series_.append({Kind::Line, series}); }
    // The gridless series: a pie of the values as parts of their sum; it needs no axes.
    void AddPieSeries(const SeriesSettings &series) { series_.append({Kind::Pie, series}); }

private:
    friend class RMChart;
    enum class Kind { Bar, Line, Pie };
    struct Series
    {
        Kind kind;
        SeriesSettings settings;
    };

    explicit Region(const RegionSettings &settings)
        : settings_(settings)
    { }

    RegionSettings settings_;
    std::optional<CaptionSettings> caption_;
    std::optional<GridSettings> grid_;
    std::optional<DataAxisSettings> dataAxis_;
    std::optional<LabelAxisSettings> labelAxis_;
    std::optional<QString> legend_;
    QList<Series> series_;
};

// Stands for the RMChart control of the statistics windows (monthly sales, profit, purchase
// prices, stock history, the VAT shares of a closing): a widget showing a Qt chart that the
// window describes with the calls above and shows with Draw. Saving, copying and printing take
// the chart as last drawn, at the widget's size. Nothing here shows a message: SaveToFile says
// whether the file was written, and the window decides what the user is told.
class RMChart : public QWidget
{
    Q_OBJECT

public:
    explicit RMChart(QWidget *parent = nullptr);
    ~RMChart() override;

    // Discards the description and shows an empty chart.
    void Reset();
    // Sets the frame; a width and height resize the widget.
    void SetProperties(const Frame &frame);
    // Starts the chart's region (a chart has one; a second call starts it afresh).
    Region &AddRegion(const RegionSettings &settings = {});
    // Shows the chart as described.
    void Draw();

    // Writes the drawn chart to a picture file whose format follows the extension (.png, .jpg,
    // .jpeg, .bmp), replacing an older file. False, and logged, when the file was not written.
    bool SaveToFile(const QString &path);
    // Puts the drawn chart on the clipboard as a picture.
    void CopyToClipboard();
    // Paints the drawn chart into `target` on any painter (a printer's page, a report), keeping
    // its proportions and centred in the target.
    void render(QPainter &painter, const QRectF &target);

    // The Qt chart on show, for tests and for the finer look a window may want.
    QChart *chart() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage picture();
    void fitChart();
    void layOutTexts();

    QChartView *view_;
    Frame frame_;
    std::optional<Region> region_;
    // Drawn by us over the chart; owned by the chart on show.
    QGraphicsPixmapItem *pictureItem_ = nullptr;
    QGraphicsRectItem *captionBand_ = nullptr;
    QGraphicsTextItem *captionText_ = nullptr;
    QGraphicsTextItem *footerText_ = nullptr;
};

} // namespace chart
