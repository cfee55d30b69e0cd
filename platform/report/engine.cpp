/*
 * Turns a report layout and a table of rows into pages of placed bands, then draws a page with a
 * painter or writes it as HTML. PageSetup::fit settles orientation and margins first; the Paging
 * constructor then walks the records once and fixes the section, record, group and position of
 * each band. paint and html read those bands later and work out the texts only then, through
 * controlText, functionText and formatValue. Lengths are twips until html converts them to pixels.
 * Both outputs follow the same rules for hidden, covered and empty controls, so a change to one
 * usually needs its counterpart in the other.
 */
#include "platform/report/engine.h"

#include "platform/forms/recordsource.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QBuffer>
#include <QLocale>
#include <optional>

namespace report {

namespace {

// A point is 1/72 inch and a twip 1/1440 inch, hence 20 twips to a point.
constexpr double twipsPerPoint = 20.0;
constexpr double lineWidth = 15.0; // one pixel at 96 dpi

// A DataFormat of digits, "#", "," and "." only: decimals and grouping; none for other formats.
struct NumberFormat
{
    // Places after the comma, counting "0" and "#" alike.
    int decimals = 0;
    // Set by a point anywhere before the comma; its position is not checked.
    bool grouping = false;
};

// Reads the German notation, where the comma starts the decimals and the point groups thousands.
// "#.##0,00" gives grouping and 2 decimals; "0" gives no grouping and 0 decimals. A single other
// character, such as the "d" in "dd.MM.yyyy", rejects the whole format, and formatValue relies on
// that to tell date formats from number formats.
std::optional<NumberFormat> numberFormat(const QString &format)
{
    if (format.isEmpty())
        return std::nullopt;
    NumberFormat result;
    bool afterComma = false;
    for (const QChar c : format) {
        if (c == QLatin1Char(',')) {
            // A second comma, or a point after the comma, makes the text no number format at all,
            // rather than one that is partly used.
            if (afterComma)
                return std::nullopt;
            afterComma = true;
        } else if (c == QLatin1Char('.')) {
            if (afterComma)
                return std::nullopt;
            result.grouping = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterComma)
                ++result.decimals;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

// Answers only for a value that holds the Currency type itself. Texts and plain numbers give none
// here and go through numberOf, so callers ask this first to keep money out of double.
std::optional<text::Currency> currencyOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<text::Currency>())
        return value.value<text::Currency>();
    return std::nullopt;
}

// None means "not a number", which is different from 0: formatValue then goes on to its other
// formats, and functionText leaves the value out of the sum.
std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (const auto number = text::numericValue(value))
        return number;
    if (value.typeId() == QMetaType::QString) {
        // Texts in the stored form ("12.50") as the database may hand them over.
        if (const auto money = text::Currency::fromText(value.toString()))
            return money->toDouble();
    }
    return std::nullopt;
}

// Works only with a painter scaled to twips: 10 pt becomes a pixel size of 200. The lower limit of
// 1 is there because Qt accepts no pixel size of 0 or less.
QFont qtFont(const Font &font)
{
    QFont f(font.Name);
    // The painter's unit is a twip, so the size is given in twips.
    f.setPixelSize(qMax(1, qRound(font.Size * twipsPerPoint)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

Qt::Alignment qtAlignment(Alignment align)
{
    switch (align) {
    case rptJustifyRight:
        return Qt::AlignRight;
    case rptJustifyCenter:
        return Qt::AlignHCenter;
    case rptJustifyLeft:
        break;
    }
    return Qt::AlignLeft;
}

// Whether a visible opaque shape after `index` in the section covers the control's box whole
// (a line's box may have no height or width).
bool covered(const Section &section, std::size_t index)
{
    const auto &controls = section.controls();
    const ReportControl &c = *controls[index];
    for (std::size_t i = index + 1; i < controls.size(); ++i) {
        const ReportControl &s = *controls[i];
        if (s.Kind() == ControlKind::Shape && s.Visible() && s.BackColor().isValid()
            && s.BackColor().alpha() == 255 && c.Left() >= s.Left() && c.Top() >= s.Top()
            && c.Left() + c.Width() <= s.Left() + s.Width()
            && c.Top() + c.Height() <= s.Top() + s.Height())
            return true;
    }
    return false;
}

} // namespace

// Tries the formats from the most exact to the most general: Currency, other numbers, dates, then
// the plain display text. A format that does not suit the value is no error; a text such as "n/a"
// under "0,00" reaches the last line and is shown as it is. Invalid and null values give an empty
// text, not a zero.
QString formatValue(const QVariant &value, const QString &dataFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (const auto format = numberFormat(dataFormat)) {
        // Up to 4 decimals Currency formats itself, without a detour through double. With more
        // decimals the value goes on to numberOf below.
        if (const auto money = currencyOf(value); money && format->decimals <= 4)
            return money->toGermanText(format->decimals, format->grouping);
        if (const auto number = numberOf(value))
            return text::formatNumber(*number, format->decimals, format->grouping);
    }
    // Reached by money whose format is empty or no number format.
    if (const auto money = currencyOf(value))
        return text::CStr(money->toDouble());
    // A date format such as "dd.MM.yyyy" on a date or time stamp; Qt's letters match the
    // designer's.
    if (!dataFormat.isEmpty() && !numberFormat(dataFormat)) {
        // The stored type decides, so a date that arrives as text is not reformatted here and
        // falls through to the display text.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(dataFormat);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(dataFormat);
    }
    return forms::RecordSource::displayText(value);
}

// The two marks differ only in case, which works because replace is case-sensitive by default. The
// long form names the German locale explicitly, so weekday and month names do not depend on the
// system's language.
QString expandCaption(const QString &caption, const QDate &today)
{
    if (!caption.contains(QLatin1Char('%')))
        return caption;
    QString result = caption;
    result.replace(QLatin1String("%d"), text::dateText(today));
    result.replace(QLatin1String("%D"),
                   QLocale(QLocale::German, QLocale::Germany)
                       .toString(today, QStringLiteral("dddd, d. MMMM yyyy")));
    return result;
}

PageSetup PageSetup::fit(const Layout &layout, double portraitWidth, double portraitHeight)
{
    PageSetup setup;
    // Margins play no part in this choice: a report exactly as wide as the paper stays upright and
    // gives up its margins below. Paper that is already wider than high is never turned.
    setup.landscape = layout.reportWidth > portraitWidth && portraitHeight > portraitWidth;
    setup.paperWidth = setup.landscape ? portraitHeight : portraitWidth;
    setup.paperHeight = setup.landscape ? portraitWidth : portraitHeight;
    double left = layout.leftMargin;
    double right = layout.rightMargin;
    // How far margins and report together exceed the paper; zero or less leaves the margins as
    // designed.
    const double excess = left + layout.reportWidth + right - setup.paperWidth;
    if (excess > 0) {
        // Takes the same amount from both margins, but no more than the narrower one has. With
        // paper 11906, report 11000, left 1440 and right 200 the excess is 734, half of it 367, so
        // the cut is 200 and leaves 1240 and 0.
        const double cut = qMin(excess / 2, qMin(left, right));
        left -= cut;
        right -= cut;
        // One margin may be narrower than half the excess.
        const double rest = left + layout.reportWidth + right - setup.paperWidth;
        // What is still too wide comes off the left margin: in the example above 334 remain, and
        // left becomes 906, so the report ends exactly at the paper's edge. The right margin is
        // not stored, so it needs no further change. A report wider than the paper ends with left
        // 0 and runs over the right edge.
        if (rest > 0) {
            left = qMax(0.0, left - rest);
        }
    }
    setup.left = left;
    setup.top = layout.topMargin;
    setup.bottom = layout.bottomMargin;
    return setup;
}

// The designed height is a minimum that visible controls can stretch: height 300 with a control at
// 200 that is 240 high gives 440. Hidden controls do not count, so hiding the lowest one can make
// the band shorter. Paging calls this for each band, so visibility and sizes must be settled
// before the pages are laid out.
double sectionHeight(const Section &section)
{
    double height = section.Height();
    for (const auto &control : section.controls())
        if (control->Visible())
            height = qMax(height, control->Top() + control->Height());
    return height;
}

Paging::Paging(const Layout &layout, const ado::ResultTable &rows, const PageSetup &setup,
               const std::function<bool()> &checkpoint)
    : layout_(layout)
    , rows_(rows)
    , setup_(setup)
{
    // Rows are addressed by int indexes from here on, with -1 standing for "no record".
    const int recordCount = int(rows.rows.size());

    // Groups: runs of records with the same value in the group field.
    const int groupField = layout.groupField.isEmpty() ? -1 : fieldIndex(layout.groupField);
    if (!layout.groupField.isEmpty() && groupField < 0 && recordCount > 0)
        throw Error(errSubscript,
                    QStringLiteral("Die Datenquelle des Berichts ") + layout.name
                        + QStringLiteral(" hat kein Feld \"") + layout.groupField
                        + QStringLiteral("\"."));
    for (int r = 0; r < recordCount; ++r) {
        // The test for the first record comes first, so the row before it is never read. Only
        // neighbours are compared: the values A, A, B, A give the groups 0-1, 2-2 and 3-3, so rows
        // must arrive sorted if each value is to form a single group.
        const bool starts =
            r == 0 || (groupField >= 0 && rows.rows[r][groupField] != rows.rows[r - 1][groupField]);
        if (starts)
            groups_.push_back({r, r});
        // Stretches the current group to this record; both ends of the pair are inclusive.
        groups_.back().second = r;
        groupOfRecord_.push_back(int(groups_.size()) - 1);
    }

    // Bands keep these pointers and not copies, so the sections must outlive the Paging. A kind
    // the layout lacks is null and is left out below.
    const Section *reportHeader = layout.find(SectionKind::ReportHeader);
    const Section *pageHeader = layout.find(SectionKind::PageHeader);
    const Section *groupHeader = layout.find(SectionKind::GroupHeader);
    const Section *detail = layout.find(SectionKind::Detail);
    const Section *groupFooter = layout.find(SectionKind::GroupFooter);
    const Section *pageFooter = layout.find(SectionKind::PageFooter);
    const Section *reportFooter = layout.find(SectionKind::ReportFooter);

    const double pageFooterHeight = pageFooter ? sectionHeight(*pageFooter) : 0;
    // The page footer's room is reserved on every page. With paper 16838, bottom margin 1000 and
    // footer 500, the body ends at 15338.
    const double bodyBottom = setup.paperHeight - setup.bottom - pageFooterHeight;

    Page page;
    // Top of the next band, measured from the paper's upper edge.
    double y = 0;
    double contentTop = 0; // below the page header: a band here starts no new page
    // The last record whose detail band has been placed; -1 before the first.
    int lastRecord = -1;

    // Places a band without checking the room left; only place does that. The headers go through
    // here directly, so they can never start a page themselves.
    const auto add = [&](const Section *section, int record, int group) {
        const double height = sectionHeight(*section);
        page.bands.push_back({section, record, group, y, height});
        y += height;
    };
    // The report header stands above the page header and on the first page only. The page header
    // gets the first record not yet placed, or the last one when none remain, and -1 when there
    // are no rows.
    const auto startPage = [&](bool first) {
        page = Page();
        y = setup.top;
        if (first && reportHeader)
            add(reportHeader, recordCount > 0 ? 0 : -1, -1);
        if (pageHeader)
            add(pageHeader, lastRecord + 1 < recordCount ? lastRecord + 1 : lastRecord, -1);
        contentTop = y;
    };
    // The footer sits at its fixed place however little the body fills, and shows the last record
    // placed so far. The page is moved away here, so startPage must assign a new one before
    // another band is added.
    const auto finishPage = [&] {
        if (pageFooter)
            page.bands.push_back({pageFooter, lastRecord, -1, bodyBottom, pageFooterHeight});
        pages_.push_back(std::move(page));
    };
    // Returns false only when the checkpoint asks to stop, and the constructor must then return at
    // once. The unfinished page is not added to pages_, though pages completed earlier stay there,
    // so cancelled_ and not the page count tells whether the run is complete.
    const auto place = [&](const Section *section, int record, int group) {
        if (!section)
            return true;
        // With the body ending at 15338, a band of 300 at 15100 would reach 15400 and moves to a
        // new page. The second condition keeps a band taller than the whole body from moving again
        // and again: directly below the headers it is placed even though it does not fit.
        if (y + sectionHeight(*section) > bodyBottom && y > contentTop) {
            finishPage();
            startPage(false);
        }
        add(section, record, group);
        if (checkpoint && !checkpoint()) {
            cancelled_ = true;
            return false;
        }
        return true;
    };

    // The first page is started before any record is looked at, so a report without rows still has
    // one page with its headers and footers, only without detail and group bands.
    startPage(true);
    for (int r = 0; r < recordCount; ++r) {
        const int group = groupOfRecord_[r];
        const bool first = groups_[group].first == r;
        const bool last = groups_[group].second == r;
        if (first && !place(groupHeader, r, group))
            return;
        if (!place(detail, r, group))
            return;
        // Set after the detail and before the group footer. A page break caused by the detail
        // therefore leaves the previous record to the old page's footer, while a break caused by
        // the group footer already shows this one there.
        lastRecord = r;
        if (last && !place(groupFooter, r, group))
            return;
    }
    if (!place(reportFooter, lastRecord, -1))
        return;
    finishPage();
}

// Compares names without regard to case and takes the first match; -1 when there is none. Callers
// must test for that before using the result as a column index.
int Paging::fieldIndex(const QString &name) const
{
    for (int f = 0; f < rows_.columns.size(); ++f)
        if (rows_.columns[f].name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

// In a group header or footer the function covers that group's rows. In every other section, page
// headers and footers included, it covers all rows of the report and not just those on the page.
QString Paging::functionText(const ReportControl &control, const Band &band) const
{
    int first = 0;
    int last = int(rows_.rows.size()) - 1;
    const SectionKind kind = band.section->Kind();
    if ((kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter) && band.group >= 0) {
        first = groups_[band.group].first;
        last = groups_[band.group].second;
    }
    // Counts rows whatever they contain, and needs no data field. Rows 3 to 7 give 5; an empty
    // table has last at -1 and gives 0.
    if (control.FunctionType() == rptFuncRCnt)
        return formatValue(qMax(0, last - first + 1), control.DataFormat());

    const int field = fieldIndex(control.DataField());
    if (field < 0)
        throw Error(errSubscript,
                    QStringLiteral("Die Datenquelle des Berichts ") + layout_.name
                        + QStringLiteral(" hat kein Feld \"") + control.DataField()
                        + QStringLiteral("\" (") + control.Name() + QStringLiteral(")."));
    // Money adds up exactly in Currency; other numbers in double.
    text::Currency sum;
    // Nulls and texts that are no number are passed over without an error, so they count as
    // nothing in the sum.
    for (int r = first; r <= last; ++r) {
        const QVariant &value = rows_.rows[r][field];
        if (const auto money = currencyOf(value)) {
            sum = sum + *money;
        } else if (const auto number = numberOf(value)) {
            // Plain numbers are converted one by one and join the same Currency total as the money
            // values. A number that Currency cannot hold ends the report with VB's overflow error
            // instead of a wrong sum.
            const auto asMoney = text::Currency::fromDouble(*number);
            if (!asMoney)
                throw Error(6, QStringLiteral("Überlauf bei der Summe von ") + control.DataField());
            sum = sum + *asMoney;
        }
    }
    return formatValue(sum.toVariant(), control.DataFormat());
}

// Shared by paint and html, so both show the same text. Errors about missing fields are thrown
// from here, which means during output, after the pages have been laid out without complaint.
QString Paging::controlText(const ReportControl &control, const Band &band,
                            const QDate &today) const
{
    switch (control.Kind()) {
    case ControlKind::Label:
        return expandCaption(control.Caption(), today);
    case ControlKind::TextBox: {
        // Without a record the field name is not looked up either, so a text box in the header of
        // an empty report stays blank and raises no error.
        if (band.record < 0)
            return {};
        const int field = fieldIndex(control.DataField());
        if (field < 0)
            throw Error(errSubscript,
                        QStringLiteral("Die Datenquelle des Berichts ") + layout_.name
                            + QStringLiteral(" hat kein Feld \"") + control.DataField()
                            + QStringLiteral("\" (") + control.Name() + QStringLiteral(")."));
        return formatValue(rows_.rows[band.record][field], control.DataFormat());
    }
    case ControlKind::Function:
        return functionText(control, band);
    default:
        return {};
    }
}

// Expects a painter whose unit is a twip and whose origin is the paper's upper left corner. The
// index counts from 0.
void Paging::paint(QPainter &painter, int index, const QDate &today) const
{
    const Page &page = pages_.at(index);
    for (const Band &band : page.bands) {
        painter.save();
        // Controls are placed relative to their section, so the origin moves to the band's top and
        // the left margin. The clip starts at minus that margin to span the full paper width:
        // controls may reach into the side margins, but not into the bands above or below.
        painter.translate(setup_.left, band.top);
        painter.setClipRect(QRectF(-setup_.left, 0, setup_.paperWidth, band.height));
        const auto &controls = band.section->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ReportControl &control = *controls[i];
            // What an opaque shape lies over is left out, so no edge of it shows at the border.
            if (!control.Visible() || covered(*band.section, i))
                continue;
            const QRectF box(control.Left(), control.Top(), control.Width(), control.Height());
            switch (control.Kind()) {
            case ControlKind::Line:
                painter.setPen(QPen(control.ForeColor(), lineWidth));
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ControlKind::Shape:
                // A shape with a back colour is a filled area without a border; one without is
                // only an outline. The empty brush keeps the outline from being filled with
                // whatever brush the painter had before.
                if (control.BackColor().isValid()) {
                    painter.fillRect(box, control.BackColor());
                } else {
                    painter.setPen(QPen(control.ForeColor(), lineWidth));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(box);
                }
                break;
            case ControlKind::Image:
                if (!control.Picture().isNull())
                    painter.drawImage(box, control.Picture());
                break;
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Function: {
                // Filled before the text is looked at, so a coloured field without text still
                // shows its area.
                if (control.BackColor().isValid())
                    painter.fillRect(box, control.BackColor());
                QString shown = controlText(control, band, today);
                // The pair must go first: replacing single carriage returns first would turn each
                // Windows line end into two line breaks.
                shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                if (shown.isEmpty())
                    break;
                painter.setFont(qtFont(control.Font()));
                painter.setPen(control.ForeColor());
                painter.drawText(
                    box, int(qtAlignment(control.Alignment()) | Qt::AlignTop) | Qt::TextWordWrap,
                    shown);
                break;
            }
            }
        }
        // Undoes the shift and the clip; without it the next band would be placed relative to this
        // one.
        painter.restore();
    }
}

namespace {

constexpr double twipsPerPx = 15.0;

// At 96 dpi a pixel is 1440 / 96 = 15 twips, so 300 twips give "20.00px". QString::number writes a
// point as the decimal sign in any locale, as CSS requires.
QString px(double twips)
{
    return QString::number(twips / twipsPerPx, 'f', 2) + QStringLiteral("px");
}

QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// The size stays in points, since CSS knows that unit, while qtFont has to convert it. The name is
// escaped because the result goes into a quoted attribute.
QString cssFont(const Font &font)
{
    QString css = QStringLiteral("font-family:'") + font.Name.toHtmlEscaped()
        + QStringLiteral("';font-size:") + QString::number(font.Size) + QStringLiteral("pt;");
    if (font.Bold)
        css += QStringLiteral("font-weight:bold;");
    if (font.Italic)
        css += QStringLiteral("font-style:italic;");
    if (font.Underline)
        css += QStringLiteral("text-decoration:underline;");
    return css;
}

// Ends with a semicolon, so callers append further properties directly.
QString cssBox(const QRectF &box)
{
    return QStringLiteral("left:") + px(box.left()) + QStringLiteral(";top:") + px(box.top())
        + QStringLiteral(";width:") + px(box.width()) + QStringLiteral(";height:")
        + px(box.height()) + u';';
}

} // namespace

// Returns a fragment for one page, without a head or style rules. The surrounding document must
// give the elements a CSS position, because left and top have no effect without one.
QString Paging::html(int index, const QDate &today) const
{
    const Page &page = pages_.at(index);
    QString out = QStringLiteral("<div class=\"seite\" style=\"width:") + px(setup_.paperWidth)
        + QStringLiteral(";height:") + px(setup_.paperHeight) + QStringLiteral("\">\n");
    for (const Band &band : page.bands) {
        out += QStringLiteral("<div class=\"bereich\" data-name=\"")
            + band.section->Name().toHtmlEscaped() + QStringLiteral("\" style=\"")
            + cssBox(QRectF(0, band.top, setup_.paperWidth, band.height)) + QStringLiteral("\">\n");
        const auto &controls = band.section->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ReportControl &control = *controls[i];
            if (!control.Visible() || covered(*band.section, i))
                continue;
            // The band's element starts at the paper's edge and not at the margin, so the left
            // margin is added to each control here, where paint shifts the painter instead.
            const QRectF box(setup_.left + control.Left(), control.Top(), control.Width(),
                             control.Height());
            const QString name =
                QStringLiteral(" data-name=\"") + control.Name().toHtmlEscaped() + u'"';
            switch (control.Kind()) {
            case ControlKind::Line: {
                // The line's box may have no width or height; the SVG overflows it.
                out += QStringLiteral("<svg") + name + QStringLiteral(" style=\"") + cssBox(box)
                    + QStringLiteral("overflow:visible\"><line x1=\"0\" y1=\"0\" x2=\"")
                    + QString::number(box.width() / twipsPerPx, 'f', 2) + QStringLiteral("\" y2=\"")
                    + QString::number(box.height() / twipsPerPx, 'f', 2)
                    + QStringLiteral("\" stroke=\"") + cssColor(control.ForeColor())
                    + QStringLiteral("\" stroke-width=\"1\"/></svg>\n");
                break;
            }
            case ControlKind::Shape:
                out += QStringLiteral("<div") + name + QStringLiteral(" style=\"") + cssBox(box)
                    + (control.BackColor().isValid()
                           ? QStringLiteral("background:") + cssColor(control.BackColor())
                           : QStringLiteral("border:1px solid ") + cssColor(control.ForeColor()))
                    + QStringLiteral("\"></div>\n");
                break;
            case ControlKind::Image: {
                if (control.Picture().isNull())
                    break;
                // The picture is embedded as base64 text, so the page needs no image files beside
                // it. The buffer writes straight into the byte array, which must therefore be
                // declared first and outlive it.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                control.Picture().save(&buffer, "PNG");
                out += QStringLiteral("<img") + name + QStringLiteral(" alt=\"\" style=\"")
                    + cssBox(box) + QStringLiteral("\" src=\"data:image/png;base64,")
                    + QString::fromLatin1(png.toBase64()) + QStringLiteral("\">\n");
                break;
            }
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Function: {
                QString shown = controlText(control, band, today);
                shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                // An empty text is skipped only when there is no back colour; otherwise its box is
                // still written, as paint fills it.
                if (shown.isEmpty() && !control.BackColor().isValid())
                    break;
                const char *align = control.Alignment() == rptJustifyRight ? "right"
                    : control.Alignment() == rptJustifyCenter              ? "center"
                                                                           : "left";
                // The text is escaped before its line feeds become break tags; in the other order
                // the tags themselves would be escaped and show up as text.
                out += QStringLiteral("<div") + name + QStringLiteral(" style=\"") + cssBox(box)
                    + cssFont(control.Font()) + QStringLiteral("text-align:") + QLatin1String(align)
                    + QStringLiteral(";color:") + cssColor(control.ForeColor())
                    + (control.BackColor().isValid()
                           ? QStringLiteral(";background:") + cssColor(control.BackColor())
                           : QString())
                    + QStringLiteral("\">")
                    + shown.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))
                    + QStringLiteral("</div>\n");
                break;
            }
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</div>\n");
    return out;
}

} // namespace report
