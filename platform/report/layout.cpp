/*
 * Builds and copies the tree that describes a report: a Layout owns its sections and a Section
 * owns its controls, both through unique_ptr, so a reference handed out stays good while more are
 * added. The builder calls run through Layout::section, which keeps one section per kind, and
 * Section::add, which settles the font. Lookups by name throw Error with number 9, refused values
 * with 380. A section borrows a pointer to its layout's report font, so copying a Layout has to
 * aim that pointer anew.
 */
#include "platform/report/layout.h"

namespace report {

namespace {

// Supplies the word for the duplicate message in Layout::section. The switch has no default, so a
// compiler can point out a kind that was added to the enum but not here; a value outside the enum
// gives an empty string.
QString kindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::ReportHeader:
        return QStringLiteral("Berichtskopf");
    case SectionKind::PageHeader:
        return QStringLiteral("Seitenkopf");
    case SectionKind::GroupHeader:
        return QStringLiteral("Gruppenkopf");
    case SectionKind::Detail:
        return QStringLiteral("Detailbereich");
    case SectionKind::GroupFooter:
        return QStringLiteral("Gruppenfuß");
    case SectionKind::PageFooter:
        return QStringLiteral("Seitenfuß");
    case SectionKind::ReportFooter:
        return QStringLiteral("Berichtsfuß");
    }
    return {};
}

// Zero passes. The setters call this before they assign, so a refused value leaves the old one in
// place: setWidth(-15) on a control Text1 throws 380 with "Width von Text1 darf nicht negativ sein
// (-15)".
void requireNotNegative(double value, const QString &what)
{
    if (value < 0)
        throw Error(errInvalidPropertyValue,
                    QStringLiteral("Ungültiger Eigenschaftswert: ") + what
                        + QStringLiteral(" darf nicht negativ sein (") + QString::number(value)
                        + QStringLiteral(")."));
}

} // namespace

Error::Error(long n, const QString &text)
    : std::runtime_error(text.toStdString())
    , number(n)
    , description(text)
{ }

// With no font in look, font_ keeps the defaults of struct Font; Section::add then puts the report
// font over them. The box is taken as given, since the check for negative sizes sits in setWidth
// and setHeight.
ReportControl::ReportControl(ControlKind kind, const QString &name, const Box &box,
                             const Look &look)
    : kind_(kind)
    , name_(name)
    , box_(box)
    , visible_(!look.hidden)
    , dataFormat_(look.format)
    , align_(look.align)
    , fore_(look.fore)
    , fill_(look.fill)
{
    if (look.font)
        font_ = *look.font;
}

void ReportControl::setWidth(double twips)
{
    requireNotNegative(twips, QStringLiteral("Width von ") + name_);
    box_.Width = twips;
}

void ReportControl::setHeight(double twips)
{
    requireNotNegative(twips, QStringLiteral("Height von ") + name_);
    box_.Height = twips;
}

// reportFont is borrowed, not copied: it must outlive the section. It may be null, and add then
// leaves a control's default font alone.
Section::Section(SectionKind kind, const QString &name, int height, const Font *reportFont)
    : kind_(kind)
    , name_(name)
    , height_(height)
    , reportFont_(reportFont)
{ }

// The unique_ptrs rule out a default copy, so each control is cloned and the two sections can
// change independently. reportFont_ still points to the font of the source's layout;
// Layout::operator= corrects that for its copies.
Section::Section(const Section &other)
    : kind_(other.kind_)
    , name_(other.name_)
    , height_(other.height_)
    , reportFont_(other.reportFont_)
{
    for (const auto &control : other.controls_)
        controls_.push_back(std::make_unique<ReportControl>(*control));
}

void Section::setHeight(int twips)
{
    requireNotNegative(twips, QStringLiteral("Height von ") + name_);
    height_ = twips;
}

ReportControl &Section::Controls(const QString &name)
{
    // The cast is sound because *this is not const here; the const overload does the search and
    // the throwing for both.
    return const_cast<ReportControl &>(std::as_const(*this).Controls(name));
}

const ReportControl &Section::Controls(const QString &name) const
{
    // With two controls of one name, the one added first is returned.
    for (const auto &control : controls_)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *control;
    throw Error(errSubscript,
                QStringLiteral("Der Bereich \"") + name_
                    + QStringLiteral("\" hat kein Steuerelement \"") + name
                    + QStringLiteral("\"."));
}

ReportControl &Section::add(ControlKind kind, const QString &name, const Box &box, const Look &look)
{
    auto control = std::make_unique<ReportControl>(kind, name, box, look);
    // The font is copied at this moment: a later change to Layout::reportFont reaches controls
    // added after it, not those already there.
    if (!look.font && reportFont_)
        control->font_ = *reportFont_;
    controls_.push_back(std::move(control));
    // control is empty after the move, so the reference has to come from the vector.
    return *controls_.back();
}

ReportControl &Section::label(const QString &name, const Box &box, const QString &caption,
                              const Look &look)
{
    ReportControl &control = add(ControlKind::Label, name, box, look);
    control.setCaption(caption);
    return control;
}

ReportControl &Section::textBox(const QString &name, const Box &box, const QString &dataField,
                                const Look &look)
{
    ReportControl &control = add(ControlKind::TextBox, name, box, look);
    control.setDataField(dataField);
    return control;
}

ReportControl &Section::function(const QString &name, const Box &box, const QString &dataField,
                                 const Look &look, report::FunctionType type)
{
    ReportControl &control = add(ControlKind::Function, name, box, look);
    control.setDataField(dataField);
    control.setFunctionType(type);
    return control;
}

ReportControl &Section::image(const QString &name, const Box &box, const Look &look)
{
    return add(ControlKind::Image, name, box, look);
}

ReportControl &Section::line(const QString &name, const Box &box, const Look &look)
{
    return add(ControlKind::Line, name, box, look);
}

ReportControl &Section::shape(const QString &name, const Box &box, const Look &look)
{
    return add(ControlKind::Shape, name, box, look);
}

Layout::Layout(const QString &layoutName)
    : name(layoutName)
{ }

Layout::Layout(const Layout &other)
{
    *this = other;
}

// Also serves the copy constructor and, as the class declares no move of its own, moves. The
// sections are rebuilt, so references to this layout's former sections are invalid afterwards.
Layout &Layout::operator=(const Layout &other)
{
    // Without this test, clear() below would destroy the very sections that are to be copied.
    if (this == &other)
        return *this;
    name = other.name;
    caption = other.caption;
    reportWidth = other.reportWidth;
    leftMargin = other.leftMargin;
    rightMargin = other.rightMargin;
    topMargin = other.topMargin;
    bottomMargin = other.bottomMargin;
    reportFont = other.reportFont;
    window = other.window;
    groupField = other.groupField;
    sections_.clear();
    for (const auto &section : other.sections_) {
        auto copy = std::make_unique<Section>(*section);
        // The section copy still points to other's font. Left so, a control added to this layout
        // would take the other layout's font, or read freed memory once that layout is gone.
        copy->reportFont_ = &reportFont;
        sections_.push_back(std::move(copy));
    }
    return *this;
}

// The check goes by kind, not by name, and comes before the insertion, so a refused call adds
// nothing.
Section &Layout::section(SectionKind kind, const QString &sectionName, int height)
{
    if (find(kind))
        throw Error(errInvalidPropertyValue,
                    QStringLiteral("Der Bericht ") + name + QStringLiteral(" hat schon einen ")
                        + kindName(kind) + QStringLiteral("."));
    sections_.push_back(std::make_unique<Section>(kind, sectionName, height, &reportFont));
    return *sections_.back();
}

// Header and footer share the one groupField, so where both are called the field of the later call
// holds for both.
Section &Layout::groupHeader(const QString &sectionName, int height, const QString &field)
{
    groupField = field;
    return section(SectionKind::GroupHeader, sectionName, height);
}

Section &Layout::groupFooter(const QString &sectionName, int height, const QString &field)
{
    groupField = field;
    return section(SectionKind::GroupFooter, sectionName, height);
}

Section &Layout::Sections(const QString &sectionName)
{
    return const_cast<Section &>(std::as_const(*this).Sections(sectionName));
}

const Section &Layout::Sections(const QString &sectionName) const
{
    for (const auto &section : sections_)
        if (section->Name().compare(sectionName, Qt::CaseInsensitive) == 0)
            return *section;
    throw Error(errSubscript,
                QStringLiteral("Der Bericht ") + name + QStringLiteral(" hat keinen Bereich \"")
                    + sectionName + QStringLiteral("\"."));
}

// Null means the layout has no such section. The result can be changed although the method is
// const, because constness does not pass through the unique_ptr.
Section *Layout::find(SectionKind kind) const
{
    for (const auto &section : sections_)
        if (section->Kind() == kind)
            return section.get();
    return nullptr;
}

} // namespace report
