#pragma once

// The layout of a report: named sections in print order, each with named controls. A designer
// describes its stored layout once in C++ (Layout, Section::label, ::textBox, ...); the report
// object works on its own copy, so the set-up in DataReport_Initialize may change captions,
// visibility, places, sizes and fonts, and those changes hold wherever the section prints.
// All lengths are twips (1440 per inch); a control's place is relative to its section's corner.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace report {

// An error the run time raises to the code that touched the layout, with VB's numbers:
// 9 for a section or control name the layout lacks, 380 for a value a property refuses.
// description is German and names what was asked for.
class Error : public std::runtime_error
{
public:
    Error(long number, const QString &description);
    long number;
    QString description;
};

constexpr long errSubscript = 9;
constexpr long errInvalidPropertyValue = 380;

// A control's font; a control given none takes the report font.
struct Font
{
    QString Name = QStringLiteral("Arial");
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// VB's alignment constants of report controls.
enum Alignment : int { rptJustifyLeft = 0, rptJustifyRight = 1, rptJustifyCenter = 2 };

// What a function control computes over the records of its scope (its group in a group header
// or footer, the whole report elsewhere).
enum FunctionType : int { rptFuncSum = 0, rptFuncRCnt = 4 };

enum class ControlKind { Label, TextBox, Function, Image, Line, Shape };

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

// Left, Top, Width, Height in twips. A line runs from (Left, Top) to (Left + Width, Top + Height).
struct Box
{
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// How a control looks, as the layout tables give it; everything optional.
struct Look
{
    std::optional<Font> font; // none: the report font
    Alignment align = rptJustifyLeft;
    QString format; // DataFormat of text boxes and functions, German notation ("0,00")
    bool hidden = false;
    QColor fore = Qt::black; // text or line colour
    QColor fill; // shapes: fill colour; labels: an opaque background when valid
};

// One control of a section: label (its caption; "%d" stands for today's date, "%D" for the date
// in long form), text box (a field of the current record), function (sum or count of a field),
// image, line or shape (a filled rectangle without border).
class ReportControl
{
public:
    ReportControl(ControlKind kind, const QString &name, const Box &box, const Look &look);

    QString Name() const { return name_; }
    ControlKind Kind() const { return kind_; }

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption) { caption_ = caption; }
    bool Visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    double Left() const { return box_.Left; }
    void setLeft(double twips) { box_.Left = twips; }
    double Top() const { return box_.Top; }
    void setTop(double twips) { box_.Top = twips; }
    double Width() const { return box_.Width; }
    void setWidth(double twips); // a negative width is refused (error 380)
    double Height() const { return box_.Height; }
    void setHeight(double twips); // likewise
    Box box() const { return box_; }

    // The record field a text box or function reads; matched ignoring case.
    QString DataField() const { return dataField_; }
    void setDataField(const QString &field) { dataField_ = field; }
    QString DataFormat() const { return dataFormat_; }
    void setDataFormat(const QString &format) { dataFormat_ = format; }
    report::FunctionType FunctionType() const { return function_; }
    void setFunctionType(report::FunctionType type) { function_ = type; }

    report::Font &Font() { return font_; }
    const report::Font &Font() const { return font_; }
    report::Alignment Alignment() const { return align_; }
    void setAlignment(report::Alignment align) { align_ = align; }
    QColor ForeColor() const { return fore_; }
    void setForeColor(const QColor &color) { fore_ = color; }
    QColor BackColor() const { return fill_; }
    void setBackColor(const QColor &color) { fill_ = color; }

    // An image's picture, stretched to the control's box; a null image shows nothing.
    QImage Picture() const { return picture_; }
    void setPicture(const QImage &picture) { picture_ = picture; }

private:
    friend class Section;
    ControlKind kind_;
    QString name_;
    Box box_;
    QString caption_;
    bool visible_ = true;
    QString dataField_;
    QString dataFormat_;
    report::FunctionType function_ = rptFuncSum;
    report::Font font_;
    report::Alignment align_ = rptJustifyLeft;
    QColor fore_;
    QColor fill_;
    QImage picture_;
};

// A section (band) of the report: its kind, name, height and controls in stored order (later
// controls lie over earlier ones). A section is never shorter than its visible controls need:
// one whose Height is set below a visible control's bottom grows to hold it when printed.
class Section
{
public:
    Section(SectionKind kind, const QString &name, int height, const Font *reportFont);
    Section(const Section &other);
    Section &operator=(const Section &) = delete;

    QString Name() const { return name_; }
    SectionKind Kind() const { return kind_; }
    int Height() const { return height_; }
    void setHeight(int twips); // a negative height is refused (error 380)

    // The control of that name; error 9 when the section has none.
    ReportControl &Controls(const QString &name);
    const ReportControl &Controls(const QString &name) const;
    const std::vector<std::unique_ptr<ReportControl>> &controls() const { return controls_; }

    // The layout's own description of the section's controls (designers, tests).
    ReportControl &label(const QString &name, const Box &box, const QString &caption,
                         const Look &look = {});
    ReportControl &textBox(const QString &name, const Box &box, const QString &dataField,
                           const Look &look = {});
    ReportControl &function(const QString &name, const Box &box, const QString &dataField,
                            const Look &look = {}, report::FunctionType type = rptFuncSum);
    ReportControl &image(const QString &name, const Box &box, const Look &look = {});
    ReportControl &line(const QString &name, const Box &box, const Look &look = {});
    ReportControl &shape(const QString &name, const Box &box, const Look &look = {});

private:
    friend class Layout;
    ReportControl &add(ControlKind kind, const QString &name, const Box &box, const Look &look);

    SectionKind kind_;
    QString name_;
    int height_ = 0;
    const Font *reportFont_;
    std::vector<std::unique_ptr<ReportControl>> controls_;
};

// The stored layout of one designer: name, window caption, report width, page margins, report
// font and the sections. Sections print by kind (report header, page header, group header,
// detail, group footer, page footer, report footer), whatever order they were added in; there
// is at most one of each kind.
class Layout
{
public:
    explicit Layout(const QString &name);
    Layout(const Layout &other);
    Layout &operator=(const Layout &other);

    QString name;
    QString caption;
    double reportWidth = 10665;
    // Page margins in twips; left and right shrink evenly when the report would not fit the
    // paper between them.
    double leftMargin = 1440;
    double rightMargin = 1440;
    double topMargin = 1440;
    double bottomMargin = 1440;
    Font reportFont;
    // The report window's place and size (twips).
    Box window {0, 0, 12705, 15000};

    Section &section(SectionKind kind, const QString &name, int height);
    // One group over the records: a new group begins where the value of groupField changes,
    // so the records must come sorted by it. A group may have a header, a footer or both.
    Section &groupHeader(const QString &name, int height, const QString &groupField);
    Section &groupFooter(const QString &name, int height, const QString &groupField);
    QString groupField;

    // Error 9 when the layout has no section of that name.
    Section &Sections(const QString &name);
    const Section &Sections(const QString &name) const;
    Section *find(SectionKind kind) const;
    const std::vector<std::unique_ptr<Section>> &sections() const { return sections_; }

private:
    std::vector<std::unique_ptr<Section>> sections_;
};

} // namespace report
