#pragma once

// The working of the report run time, apart from the report object: the rows a report prints,
// how a value becomes text, paging, and drawing one page. DataReport uses it for the preview,
// printing and export alike, so all three show the same pages.

#include "platform/ado/engine.h"
#include "platform/report/layout.h"

#include <QPainter>
#include <functional>
#include <vector>

namespace report {

// A value as a text box shows it: with a German number format ("0,00", "#.##0,00": decimals
// after the comma, grouping when a "." comes first), rounded commercially; without a format as
// VB writes the value (dates dd.MM.yyyy, decimal comma); Null as "".
QString formatValue(const QVariant &value, const QString &dataFormat);

// A label's caption with "%d" (today, dd.MM.yyyy) and "%D" (today in long form) filled in.
QString expandCaption(const QString &caption, const QDate &today);

// The paper and where the report stands on it, in twips.
struct PageSetup
{
    double paperWidth = 0;
    double paperHeight = 0;
    bool landscape = false;
    double left = 0;
    double top = 0;
    double bottom = 0;

    // Portrait unless the report is wider than the portrait paper; the left and right margins
    // shrink evenly where the report would not fit between them.
    static PageSetup fit(const Layout &layout, double portraitWidth, double portraitHeight);
};

// One section printed at a place on a page, for a record (-1: none) of a group (-1: none).
struct Band
{
    const Section *section = nullptr;
    int record = -1;
    int group = -1;
    double top = 0;
    double height = 0;
};

struct Page
{
    std::vector<Band> bands;
};

// The space a section takes: its Height, or more where a visible control reaches further down.
double sectionHeight(const Section &section);

// The produced report: pages of bands over the rows.
class Paging
{
public:
    // Lays the report out. checkpoint runs after every band; when it returns false the paging
    // stops and cancelled() is true.
    Paging(const Layout &layout, const ado::ResultTable &rows, const PageSetup &setup,
           const std::function<bool()> &checkpoint = {});

    bool cancelled() const { return cancelled_; }
    const std::vector<Page> &pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    const PageSetup &setup() const { return setup_; }

    // Draws page index (0-based) with a painter whose unit is a twip and whose origin is the
    // paper's top-left corner. A control that a later opaque shape of its section covers whole
    // is left out.
    void paint(QPainter &painter, int index, const QDate &today) const;
    // Page index (0-based) as an HTML block of absolutely placed elements in pixels (96 dpi),
    // with what paint draws (so covered texts are not in the file either).
    QString html(int index, const QDate &today) const;

private:
    int fieldIndex(const QString &name) const;
    QString controlText(const ReportControl &control, const Band &band, const QDate &today) const;
    QString functionText(const ReportControl &control, const Band &band) const;

    const Layout &layout_;
    const ado::ResultTable &rows_;
    PageSetup setup_;
    std::vector<int> groupOfRecord_;
    std::vector<std::pair<int, int>> groups_; // first and last record of each group
    std::vector<Page> pages_;
    bool cancelled_ = false;
};

} // namespace report
