#include "platform/forms/listenbreite.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QVariant>
#include <algorithm>

namespace forms {

int listenbreite(const QComboBox *box)
{
    const QAbstractItemView *liste = box->view();
    const QFontMetrics fm(liste->font());
    int breit = 0;
    for (int i = 0; i < box->count(); ++i)
        breit = std::max(breit, fm.horizontalAdvance(box->itemText(i)));
    const QStyle *stil = liste->style();
    // The item's own text margins on both sides, and the list's frame.
    breit += 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1) + 8;
    breit += 2 * stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, liste);
    if (box->count() > box->maxVisibleItems())
        breit += stil->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
    return breit;
}

namespace {

// The hint the box had before, kept below the chosen entry's text.
const char *const hinweis = "vexa_listenbreite_hinweis";

void anpassen(QComboBox *box)
{
    box->view()->setMinimumWidth(listenbreite(box));
    const QString text = box->currentText();
    const QString zusatz = box->property(hinweis).toString();
    if (text.isEmpty() || zusatz.isEmpty())
        box->setToolTip(text.isEmpty() ? zusatz : text);
    else
        box->setToolTip(text + QLatin1Char('\n') + zusatz);
}

// A font or style set after the entries changes their widths; an entry chosen while the box's
// signals were blocked shows in the tooltip all the same, as it is read when it comes up.
class Listenwaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *ziel, QEvent *e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange
            || e->type() == QEvent::Polish || e->type() == QEvent::ToolTip)
            anpassen(static_cast<QComboBox *>(ziel));
        return false;
    }
};

} // namespace

void ganze_eintraege_zeigen(QComboBox *box)
{
    const auto folgen = [box] {
        anpassen(box);
    };
    box->setProperty(hinweis, box->toolTip());
    box->installEventFilter(new Listenwaechter(box));
    QAbstractItemModel *modell = box->model();
    QObject::connect(modell, &QAbstractItemModel::rowsInserted, box, folgen);
    QObject::connect(modell, &QAbstractItemModel::rowsRemoved, box, folgen);
    QObject::connect(modell, &QAbstractItemModel::modelReset, box, folgen);
    QObject::connect(modell, &QAbstractItemModel::dataChanged, box, folgen);
    QObject::connect(box, &QComboBox::currentTextChanged, box, folgen);
    anpassen(box);
}

} // namespace forms
