/*
 * Shows a chart from stored settings by means of Qt Charts. SetProperties and AddRegion store what
 * to show; Draw then builds a complete new QChart from frame_ and region_ and puts it in place of
 * the old one, so changed settings show only after Draw. fitChart brings the chart to the widget's
 * size and layOutTexts places picture, caption, footer and margins for that size. Saving and
 * copying go through picture and render, which draw the same scene as the screen. The item
 * pointers point into the current chart and are set anew by each Draw.
 */
#include "platform/chart/rmchart.h"

#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
#include <QLineSeries>
#include <QLoggingCategory>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTextDocument>
#include <QTextOption>
#include <QValueAxis>
#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(logChart, "vexa.platform.chart")

namespace chart {

namespace {

// Above the chart's own background, below its plot area.
constexpr qreal pictureZ = -0.5;
// Above everything the chart draws.
constexpr qreal textZ = 1000;

// Takes the low 32 bits as ARGB, so -1 is 0xFFFFFFFF, opaque white. The values -2 and -103 would
// also read as opaque colours and must therefore be tested by value; they and fully transparent
// colours give the fallback.
QColor colorOf(Argb value, const QColor &fallback)
{
    const auto bits = static_cast<quint32>(value & 0xFFFFFFFF);
    if (value == -2 || value == -103 || qAlpha(bits) == 0)
        return fallback;
    return QColor::fromRgba(bits);
}

// Values are separated by "*". An empty piece still counts as a value, so the later ones keep
// their places under their labels; only an empty string gives no values at all.
QList<double> valuesOf(const QString &data)
{
    QList<double> values;
    if (data.isEmpty())
        return values;
    for (const QString &piece : data.split(QLatin1Char('*')))
        values.append(text::Val(piece));
    return values;
}

// Empty names between two "*" are kept, since names are matched to series and categories by
// position.
QStringList namesOf(const QString &joined)
{
    QStringList names;
    if (joined.isEmpty())
        return names;
    for (const QString &name : joined.split(QLatin1Char('*')))
        names.append(name.trimmed());
    return names;
}

// A category axis takes every category once and no empty one; trailing blanks keep repeated
// labels (the same month twice, missing labels) apart without showing.
QStringList categoriesOf(QStringList labels, qsizetype count)
{
    // Pads up to one label per value; more labels than values are all kept. "Mai", "Mai" with a
    // count of 4 become "Mai", "Mai " and then one and two blanks.
    while (labels.size() < count)
        labels.append(QString());
    QStringList categories;
    for (QString label : labels) {
        if (label.isEmpty())
            label = QStringLiteral(" ");
        while (categories.contains(label))
            label.append(QLatin1Char(' '));
        categories.append(label);
    }
    return categories;
}

// An empty family or a size of 0 or less leaves the application's default in place; Qt does not
// accept a point size below 1.
QFont fontOf(const QString &family, int pointSize, bool bold = false)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// A relative name is looked up in the program folder, not in the current directory, which can
// differ from start to start.
QString pictureFile(const QString &name)
{
    if (name.trimmed().isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return name;
    return QDir(ini::programFolder()).filePath(name);
}

// Applies an axis's colours and font: the line colour draws the axis and its grid lines.
void styleAxis(QAbstractAxis *axis, const QFont &font, const QColor &textColor,
               const QColor &lineColor, const QString &caption)
{
    axis->setLabelsFont(font);
    axis->setLabelsColor(textColor);
    axis->setLinePenColor(lineColor);
    axis->setGridLineColor(lineColor);
    axis->setTitleText(caption);
    axis->setTitleFont(font);
    axis->setTitleBrush(textColor);
}

// The centring shows only once the item has a text width, which layOutTexts sets. The parent item
// owns the result.
QGraphicsTextItem *centredText(const QString &text, const QFont &font, const QColor &color,
                               QGraphicsItem *parent)
{
    auto *item = new QGraphicsTextItem(parent);
    item->setFont(font);
    item->setDefaultTextColor(color);
    item->document()->setDocumentMargin(1);
    item->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    item->setPlainText(text);
    return item;
}

} // namespace

RMChart::RMChart(QWidget *parent)
    : QWidget(parent)
    , view_(new QChartView(this))
{
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    // Draws at once, so that view_ holds a chart made by Draw, with its texts connected, from the
    // start.
    Reset();
}

RMChart::~RMChart() = default;

QChart *RMChart::chart() const
{
    return view_->chart();
}

// Forgets the region too, so a reference obtained from AddRegion is no longer valid afterwards.
void RMChart::Reset()
{
    frame_ = {};
    region_.reset();
    Draw();
}

// Stores the frame and resizes the widget, but colours, font and picture change only at the next
// Draw. A width or height of 0 leaves the size alone.
void RMChart::SetProperties(const Frame &frame)
{
    frame_ = frame;
    if (frame.width > 0 && frame.height > 0)
        resize(frame.width, frame.height);
}

// There is one region: a second call replaces the first with its series and axes. The caller fills
// the returned reference and then calls Draw; it refers into region_ and lasts until Reset.
Region &RMChart::AddRegion(const RegionSettings &settings)
{
    region_ = Region(settings);
    return *region_;
}

void RMChart::Draw()
{
    // These items belong to the old chart and are deleted with it below. An item that is not
    // created this time must be null, as layOutTexts tests the pointers.
    pictureItem_ = nullptr;
    captionBand_ = nullptr;
    captionText_ = nullptr;
    footerText_ = nullptr;
    auto *next = new QChart;
    // Both calls are needed for German figures on the axes, such as a decimal comma.
    next->setLocale(QLocale(QLocale::German, QLocale::Germany));
    next->setLocalizeNumbers(true);
    next->setBackgroundRoundness(0);
    next->setBackgroundPen(Qt::NoPen);
    next->setBackgroundBrush(colorOf(frame_.backColor, Qt::white));
    next->layout()->setContentsMargins(0, 0, 0, 0);
    next->legend()->hide();
    const QFont font = fontOf(frame_.font, 0);
    next->setFont(font);

    const QString pictureName = pictureFile(frame_.picture);
    // A file that cannot be read gives a null image, and the chart is drawn without a picture.
    const QImage picture = pictureName.isEmpty() ? QImage() : QImage(pictureName);
    if (!picture.isNull()) {
        pictureItem_ = new QGraphicsPixmapItem(QPixmap::fromImage(picture), next);
        pictureItem_->setZValue(pictureZ);
        pictureItem_->setTransformationMode(Qt::SmoothTransformation);
    }

    if (region_) {
        const Region &region = *region_;
        // All bar series of the region become sets of this one QBarSeries, so that their columns
        // stand side by side within a category instead of on top of each other.
        QBarSeries *bars = nullptr;
        QList<QAbstractSeries *> gridSeries;
        qsizetype valueCount = 0;
        // Starting from the infinities, the first value replaces both; without values the
        // comparisons further down find nothing outside the axis.
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -std::numeric_limits<double>::infinity();
        for (const Region::Series &series : region.series_) {
            const QList<double> values = valuesOf(series.settings.data);
            // An invalid colour means none was given; the series then keeps the colour of the
            // chart's theme.
            QColor color = colorOf(series.settings.color, QColor());
            if (color.isValid() && series.settings.translucent)
                color.setAlpha(160);
            if (series.kind == Region::Kind::Pie) {
                auto *pie = new QPieSeries;
                for (qsizetype i = 0; i < values.size(); ++i) {
                    // A share cannot be negative; such a value shows as no slice.
                    QPieSlice *slice = pie->append(QString(), std::max(values[i], 0.0));
                    if (i < series.settings.valueColors.size()) {
                        const QColor sliceColor = colorOf(series.settings.valueColors[i], {});
                        if (sliceColor.isValid())
                            slice->setBrush(sliceColor);
                    }
                    slice->setBorderColor(Qt::white);
                }
                // A pie goes straight into the chart and skips the rest: it has no axes, and its
                // values must not widen the scale of the others.
                next->addSeries(pie);
                continue;
            }
            // The longest series decides how many categories the label axis needs.
            valueCount = std::max(valueCount, values.size());
            for (double value : values) {
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
            if (series.kind == Region::Kind::Bar) {
                if (!bars) {
                    bars = new QBarSeries;
                    gridSeries.append(bars);
                }
                auto *set = new QBarSet(QString());
                set->append(values);
                if (color.isValid())
                    set->setColor(color);
                bars->append(set);
            } else {
                auto *line = new QLineSeries;
                // On a category axis the middle of category i is at x = i, so the points stand
                // above their labels and in the middle of the columns.
                for (qsizetype i = 0; i < values.size(); ++i)
                    line->append(double(i), values[i]);
                if (color.isValid()) {
                    QPen pen(color);
                    pen.setWidth(2);
                    line->setPen(pen);
                }
                line->setPointsVisible(series.settings.symbols);
                gridSeries.append(line);
            }
        }
        // Added before the axes are attached, because a series can only take an axis of the chart
        // it is in.
        for (QAbstractSeries *series : gridSeries)
            next->addSeries(series);

        if (!gridSeries.isEmpty()) {
            // Both axes are made even without settings, as the series need them for their scale;
            // they are then only hidden.
            const LabelAxisSettings labelSettings =
                region.labelAxis_.value_or(LabelAxisSettings {});
            const QStringList labels = namesOf(labelSettings.labels);
            auto *labelAxis = new QBarCategoryAxis;
            labelAxis->append(categoriesOf(labels, valueCount));
            styleAxis(labelAxis, fontOf(frame_.font, labelSettings.fontSize),
                      colorOf(labelSettings.textColor, Qt::black),
                      colorOf(labelSettings.lineColor, Qt::lightGray), labelSettings.text);
            // Many labels (a stock history) stand upright so they do not run into each other;
            // a year's month names stay whole where a column is a little narrower than a name.
            if (labels.size() > 12)
                labelAxis->setLabelsAngle(-90);
            else
                labelAxis->setTruncateLabels(false);
            labelAxis->setVisible(region.labelAxis_.has_value());
            next->addAxis(labelAxis, Qt::AlignBottom);

            const DataAxisSettings dataSettings = region.dataAxis_.value_or(DataAxisSettings {});
            auto *valueAxis = new QValueAxis;
            // A fixed scale needs a tick at both ends, so at least 2.
            const int ticks = std::max(dataSettings.tickCount, 2);
            double low = dataSettings.minimum;
            double high = dataSettings.maximum;
            // Remembers whether the data leaves the range that was set, before low and high are
            // changed. With 0 to 100 set and a value of 130 the range becomes 0 to 130.
            const bool widened = lowest < low || highest > high;
            if (valueCount > 0) {
                low = std::min(low, lowest);
                high = std::max(high, highest);
            }
            // An empty range cannot be drawn. Minimum and maximum both 0 with 5 ticks and only
            // zeros as data give 0 to 4, one unit from tick to tick.
            if (high <= low)
                high = low + (ticks - 1);
            valueAxis->setRange(low, high);
            valueAxis->setTickType(QValueAxis::TicksFixed);
            valueAxis->setTickCount(ticks);
            // Only a widened scale is rounded to even steps, which may change its ends and its
            // number of ticks; a range that holds all data stays exactly as set. It must come
            // after range and tick count, as it starts from them.
            if (widened && valueCount > 0)
                valueAxis->applyNiceNumbers();
            // With 2 decimals this gives "%.2f"; the clamp keeps a negative number out of the
            // format.
            valueAxis->setLabelFormat(
                QStringLiteral("%.%1f").arg(std::clamp(dataSettings.decimals, 0, 10)));
            // The scale's figures show whole, as the bar labels do.
            valueAxis->setTruncateLabels(false);
            styleAxis(valueAxis, fontOf(frame_.font, dataSettings.fontSize),
                      colorOf(dataSettings.textColor, Qt::black),
                      colorOf(dataSettings.lineColor, Qt::lightGray), dataSettings.text);
            valueAxis->setVisible(region.dataAxis_.has_value());
            next->addAxis(valueAxis, Qt::AlignLeft);

            for (QAbstractSeries *series : gridSeries) {
                series->attachAxis(labelAxis);
                series->attachAxis(valueAxis);
            }
        }

        if (region.grid_) {
            const QColor color = colorOf(region.grid_->backColor, QColor());
            if (color.isValid()) {
                if (region.grid_->gradient) {
                    // In object mode 0 to 1 spans the whole plot area, so the gradient from the
                    // colour at the top to white at the bottom fits every size.
                    QLinearGradient gradient(0, 0, 0, 1);
                    gradient.setCoordinateMode(QGradient::ObjectMode);
                    gradient.setColorAt(0, color);
                    gradient.setColorAt(1, Qt::white);
                    next->setPlotAreaBackgroundBrush(gradient);
                } else {
                    next->setPlotAreaBackgroundBrush(color);
                }
                // Qt does not show the plot area's background unless told to.
                next->setPlotAreaBackgroundVisible(true);
            }
        }

        if (region.legend_) {
            const QStringList names = namesOf(*region.legend_);
            // Counts names, not series: the bar series uses one for each of its sets. value()
            // gives an empty name when the list is too short.
            qsizetype index = 0;
            const QList<QAbstractSeries *> all = next->series();
            for (QAbstractSeries *series : all) {
                if (auto *barSeries = qobject_cast<QBarSeries *>(series)) {
                    for (QBarSet *set : barSeries->barSets())
                        set->setLabel(names.value(index++));
                } else {
                    series->setName(names.value(index++));
                }
            }
            next->legend()->setFont(font);
            next->legend()->setAlignment(Qt::AlignBottom);
            next->legend()->show();
        }

        if (region.caption_) {
            const CaptionSettings &caption = *region.caption_;
            // The text is a child of the band, so it moves with it and lies above its colour;
            // layOutTexts only has to position the band.
            auto *band = new QGraphicsRectItem(next);
            band->setZValue(textZ);
            band->setPen(Qt::NoPen);
            band->setBrush(colorOf(caption.backColor, Qt::transparent));
            captionBand_ = band;
            captionText_ =
                centredText(caption.text, fontOf(frame_.font, caption.fontSize, caption.bold),
                            colorOf(caption.textColor, Qt::black), band);
        }
        if (!region.settings_.footer.isEmpty()) {
            footerText_ = centredText(region.settings_.footer, font, Qt::black, next);
            footerText_->setZValue(textZ);
        }
    }

    // setChart hands the old chart back to the caller, so it must be deleted here, and only after
    // the view has let go of it.
    QChart *previous = view_->chart();
    view_->setChart(next);
    delete previous;
    // Connected only now, when the view holds the new chart, because layOutTexts works on the
    // chart of the view. The connection ends when the next Draw deletes this chart.
    connect(next, &QGraphicsWidget::geometryChanged, this, &RMChart::layOutTexts);
    fitChart();
}

void RMChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitChart();
}

// The view and its chart follow the widget's size at once, also while the widget is hidden (a
// chart on a tab not shown is still saved and printed at its size).
void RMChart::fitChart()
{
    view_->setGeometry(rect());
    QChart *shown = view_->chart();
    if (shown->size() != QSizeF(size()))
        shown->resize(size());
    view_->setSceneRect(shown->geometry());
    // Runs a pending layout now instead of at the next pass of the event loop, so a picture taken
    // right after a change shows the new geometry.
    if (QGraphicsLayout *layout = shown->layout())
        layout->activate();
    layOutTexts();
}

// Places the region (with room for the caption band above and the footer below), the caption,
// the footer and the background picture for the chart's current size.
void RMChart::layOutTexts()
{
    QChart *shown = view_->chart();
    const QSizeF area = shown->size();
    if (pictureItem_) {
        // Width and height are scaled separately: the picture fills the chart even if that
        // distorts it.
        const QSizeF pixmap = pictureItem_->pixmap().size();
        if (!pixmap.isEmpty())
            pictureItem_->setTransform(QTransform::fromScale(area.width() / pixmap.width(),
                                                             area.height() / pixmap.height()));
    }
    // Without a region there are no texts, and the chart keeps its own margins.
    if (!region_)
        return;
    const RegionSettings &settings = region_->settings_;
    const qreal left = std::max(settings.left, 0);
    const qreal top = std::max(settings.top, 0);
    // A positive width is the region's size, any other the distance kept from the right edge. In
    // an area 600 wide with left 5, a width of 300 gives a margin of 295 and a width of -5 one of
    // 5. Height works the same way towards the bottom.
    const qreal right = std::max<qreal>(
        settings.width > 0 ? area.width() - left - settings.width : -settings.width, 0);
    const qreal bottom = std::max<qreal>(
        settings.height > 0 ? area.height() - top - settings.height : -settings.height, 0);
    const qreal width = std::max<qreal>(area.width() - left - right, 0);

    // Texts wider than the region wrap onto further lines.
    qreal captionHeight = 0;
    if (captionBand_) {
        // The width must be set first, as the wrapping decides the height that the band and the
        // top margin take over.
        captionText_->setTextWidth(width);
        captionHeight = captionText_->boundingRect().height();
        captionBand_->setRect(0, 0, width, captionHeight);
        captionBand_->setPos(left, top);
    }
    qreal footerHeight = 0;
    if (footerText_) {
        footerText_->setTextWidth(width);
        footerHeight = footerText_->boundingRect().height();
        // Grows upwards from the bottom margin: in an area 300 high with bottom 5, a footer of 20
        // starts at 275.
        footerText_->setPos(left, area.height() - bottom - footerHeight);
    }
    const QMargins margins(qRound(left), qRound(top + captionHeight), qRound(right),
                           qRound(bottom + footerHeight));
    // Set only on a change, so that a call that finds everything in place does not start another
    // layout.
    if (shown->margins() != margins)
        shown->setMargins(margins);
}

QImage RMChart::picture()
{
    // One pixel per unit of the widget's size, whatever the scaling of the screen.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, QRectF(image.rect()));
    painter.end();
    return image;
}

void RMChart::render(QPainter &painter, const QRectF &target)
{
    // A hidden widget gets its resize event only when it is shown, so the size is brought up to
    // date here.
    fitChart();
    QChart *shown = view_->chart();
    const QRectF source = shown->geometry();
    if (source.isEmpty() || target.isEmpty())
        return;
    // The smaller factor keeps the proportions and lets the whole chart fit: 400 x 200 into 800 x
    // 800 is drawn at 2, as 800 x 400 with 200 free above and below.
    const qreal scale =
        std::min(target.width() / source.width(), target.height() / source.height());
    const QSizeF size = source.size() * scale;
    const QRectF centred(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // Leaves the caller's painter as it was, since it may go on drawing on the same page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    view_->scene()->render(&painter, centred, source, Qt::KeepAspectRatio);
    painter.restore();
}

bool RMChart::SaveToFile(const QString &path)
{
    // The file's suffix alone chooses the format, in upper or lower case; without a suffix nothing
    // is written and the result is false.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        qCWarning(logChart) << "Grafik nicht gespeichert, unbekanntes Bildformat:" << path;
        return false;
    }
    QImageWriter writer(path, format);
    if (format == "jpg" || format == "jpeg")
        writer.setQuality(90);
    // A picture without alpha channel: JPEG and BMP would turn transparent parts black.
    if (!writer.write(picture().convertToFormat(QImage::Format_RGB32))) {
        qCWarning(logChart) << "Grafik nicht gespeichert:" << path << writer.errorString();
        return false;
    }
    return true;
}

void RMChart::CopyToClipboard()
{
    // Without an alpha channel, as in SaveToFile, so that programs that ignore transparency paste
    // the same picture.
    QGuiApplication::clipboard()->setImage(picture().convertToFormat(QImage::Format_RGB32));
}

} // namespace chart
