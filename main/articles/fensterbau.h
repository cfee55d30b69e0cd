#pragma once

// Helpers for the windows that lay out their controls in code (the article windows and the
// customer windows built on them), positions in twips: named controls, tab pages, help symbols,
// the search box's keys, the grid's outer scroll bar and column widths, and load steps that may
// fail on their own.

#include "platform/ado/engine.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/geometry.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <utility>

namespace artikel::fensterbau {

// `w` with its object name set; the layouts and tests find controls by name.
template<class T> T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// A plain caption at a twips position.
inline QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                            int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// Runs the handler on a left click on a control without a click signal (a picture, a caption).
// Owned by the control.
class Klick : public QObject
{
public:
    Klick(QWidget *ziel, std::function<void()> handler)
        : QObject(ziel)
        , handler_(std::move(handler))
    {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            forms::guarded(forms::moduleOf(watched), handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// A key in the search box of a search window: Return or Enter runs the search (unless it runs
// while typing) and moves to the grid, Escape closes the window. True when the key was used.
inline bool suchfeld_taste(forms::Form &fenster, int taste,
                           const std::function<bool()> &sucht_beim_tippen,
                           const std::function<void()> &suchen, QWidget *raster)
{
    const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    bool verbraucht = false;
    forms::guarded(forms::moduleOf(&fenster), [&] {
        if (!sucht_beim_tippen() && eingabe)
            suchen();
        if (taste == Qt::Key_Escape) {
            verbraucht = true;
            fenster.Unload();
        } else if (eingabe) {
            verbraucht = true;
            raster->setFocus();
        }
    });
    return verbraucht;
}

inline const QString suche_fehlgeschlagen_text =
    QStringLiteral("Die Suche konnte nicht ausgeführt werden: die Datenbank ist nicht erreichbar "
                   "oder hat die Abfrage abgelehnt. Die Liste zeigt weiter das Ergebnis der "
                   "vorigen Suche.");

// A search window's search that failed: the list keeps the rows of the search before, so the
// user is told; the log gets the engine's words.
inline void suche_fehlgeschlagen(const QString &fenster, const ado::Error &e)
{
    qWarning().noquote() << fenster + QStringLiteral(": Suche nicht möglich -") << e.description;
    forms::MsgBox(suche_fehlgeschlagen_text, forms::vbExclamation, fenster);
}

// The room a window's frame has where it shows: in the main window's area, what its other
// windows leave of it once the area shows the scroll bars they cause (a larger window opened
// before), so that no scroll bar lies over the frame's edge.
inline QSize sichtbarer_raum(const QWidget *rahmen)
{
    QWidget *flaeche = rahmen->parentWidget();
    const auto *bereich = qobject_cast<const QAbstractScrollArea *>(flaeche->parentWidget());
    if (!bereich || bereich->viewport() != flaeche)
        return flaeche->size();
    QRect belegt;
    for (const QWidget *w : flaeche->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != rahmen && w->isVisible())
            belegt |= w->geometry();
    }
    const int balken = bereich->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bereich);
    const QSize ganz = bereich->maximumViewportSize();
    QSize frei = ganz;
    // A scroll bar taking room may make the other one needed: twice.
    for (int i = 0; i < 2; ++i) {
        const bool quer = belegt.left() < 0 || belegt.right() >= frei.width();
        const bool hoch = belegt.top() < 0 || belegt.bottom() >= frei.height();
        frei = QSize(ganz.width() - (hoch ? balken : 0), ganz.height() - (quer ? balken : 0));
    }
    return frei;
}

// A window's frame larger than the room it has in the main window shrunk to fit and moved to
// the corner; the window's resize rule then fits its controls, down to the window's minimum
// size (below it the main window's area scrolls).
inline void rahmen_einpassen(QWidget *rahmen, const QWidget *fenster)
{
    if (!rahmen || !rahmen->parentWidget() || rahmen == fenster)
        return;
    const QSize frei = sichtbarer_raum(rahmen);
    if (rahmen->width() > frei.width() || rahmen->height() > frei.height()) {
        rahmen->resize(std::min(rahmen->width(), frei.width()),
                       std::min(rahmen->height(), frei.height()));
        rahmen->move(0, 0);
    }
}

// A new page "SSTab1_Seite<nummer>" of the window's tabs. With a design size (pixels) the page
// keeps that size and a smaller window scrolls it.
inline QWidget *reiterseite(QTabWidget *reiter, int nummer, const QString &titel,
                            const QSize &entwurf = {})
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("SSTab1_Seite%1").arg(nummer));
    if (!entwurf.isValid()) {
        reiter->addTab(seite, titel);
        return seite;
    }
    seite->resize(entwurf);
    auto *rolle = new QScrollArea;
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidget(seite);
    reiter->addTab(rolle, titel);
    return seite;
}

// A help symbol ("?") at a place in pixels; the window shows it while the program-wide help
// switch is on.
inline QLabel *hilfesymbol(QWidget *eltern, const QRect &ort)
{
    auto *h = new QLabel(QStringLiteral("?"), eltern);
    h->setGeometry(ort);
    h->setAlignment(Qt::AlignCenter);
    h->setStyleSheet(QStringLiteral("background:#ffd54f;border-radius:7px;font-weight:bold"));
    h->setCursor(Qt::PointingHandCursor);
    return h;
}

// A named caption, one input line high.
inline QLabel *zeilenbeschriftung(QWidget *eltern, const char *name, const QString &text, int links,
                                  int oben, int breite)
{
    auto *l = benannt(new QLabel(text, eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, breite, 315));
    return l;
}

// A named drop-down list, one input line high; with `editierbar` the user may type into it.
inline forms::ComboBox *auswahlliste(QWidget *eltern, const char *name, int links, int oben,
                                     int breite, bool editierbar = false)
{
    auto *c = benannt(new forms::ComboBox(eltern), name);
    c->setEditable(editierbar);
    c->setGeometry(forms::twipsRect(links, oben, breite, 315));
    return c;
}

// A named button.
inline QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, int links,
                          int oben, int breite, int hoehe = 375)
{
    auto *b = benannt(new QPushButton(text, eltern), name);
    b->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return b;
}

// A drop-down list shows a value only when it is one of its entries; else it shows nothing.
inline void waehlen(forms::ComboBox *c, const QString &text)
{
    c->setListIndex(c->findText(text, Qt::MatchExactly));
}

// Runs one step of a sequence whose steps may fail on their own (loading or printing a window's
// parts): a failure is logged as `wo` followed by its reason, and the next step runs.
template<class F> void schritt_ausfuehren(const QString &wo, F &&f)
{
    try {
        f();
    } catch (const ado::Error &e) {
        qWarning().noquote() << wo + e.description;
    } catch (const std::exception &e) {
        qWarning().noquote() << wo + QString::fromUtf8(e.what());
    }
}

// A step of a window's work, logged as "<fenster> <schritt>: <reason>".
template<class F> void fensterschritt(const char *fenster, const char *schritt, F &&f)
{
    schritt_ausfuehren(QString::fromUtf8(fenster) + QLatin1Char(' ') + QString::fromUtf8(schritt)
                           + QStringLiteral(": "),
                       std::forward<F>(f));
}

// A step of loading a search window, logged as "<fenster>: Ladeschritt <schritt> - <reason>".
inline void ladeschritt(const char *fenster, const char *schritt, const std::function<void()> &f)
{
    schritt_ausfuehren(QString::fromUtf8(fenster) + QStringLiteral(": Ladeschritt ")
                           + QString::fromUtf8(schritt) + QStringLiteral(" - "),
                       f);
}

// The grid's outer scroll bar moved by a wheel turn: `schritt` down for delta < 0, else up, kept
// within the bar's range.
inline void rollbalken_schritt(QScrollBar *balken, int delta, int schritt)
{
    const int wert = delta < 0 ? balken->value() + schritt : balken->value() - schritt;
    balken->setValue(std::clamp(wert, balken->minimum(), balken->maximum()));
}

// The grid follows its outer scroll bar by one row, the way the bar went from `vorher` to
// `wert`: an arrow pressed moves it as the arrow points, whichever way the wheel turned last.
inline void raster_nachfuehren(QScrollBar *raster, int wert, int vorher)
{
    if (wert > vorher)
        raster->setValue(raster->value() + 1);
    else if (wert < vorher)
        raster->setValue(raster->value() - 1);
}

// Pixels the widest of the column's first 50 texts needs, with a small margin, up to
// `hoechstens` (the reading stops there).
inline int inhaltsbreite(const forms::DataGrid *raster, int spalte,
                         int hoechstens = std::numeric_limits<int>::max())
{
    const QAbstractItemModel *m = raster->model();
    if (!m)
        return 0;
    const QFontMetrics schrift = raster->fontMetrics();
    const int zeilen = std::min(m->rowCount(), 50);
    int inhalt = 0;
    for (int r = 0; r < zeilen && inhalt < hoechstens; ++r)
        inhalt = std::max(inhalt,
                          schrift.horizontalAdvance(m->data(m->index(r, spalte)).toString()) + 12);
    return std::min(inhalt, hoechstens);
}

// Shown columns of a list grid (width above 0, from column `ab`) made wide enough for their
// caption and for what the first rows hold, up to a sensible width: default widths in twips
// often cut street names and captions. Hidden columns stay hidden.
inline void spalten_einpassen(forms::DataGrid *raster, int ab = 1)
{
    QAbstractItemModel *m = raster->model();
    if (!m)
        return;
    QHeaderView *kopf = raster->horizontalHeader();
    // Captions are drawn in bold; the sort mark's room is kept as well.
    QFont fett = kopf->font();
    fett.setBold(true);
    const QFontMetrics kopfschrift(fett);
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 12;
    for (int i = ab; i < m->columnCount(); ++i) {
        const int breite = raster->columnWidth(i);
        if (breite <= 0 || raster->isColumnHidden(i))
            continue;
        const int noetig =
            kopfschrift.horizontalAdvance(m->headerData(i, Qt::Horizontal).toString()) + rand;
        const int inhalt = inhaltsbreite(raster, i, 220);
        if (breite < std::max(noetig, inhalt))
            raster->setColWidth(i, forms::toTwips(std::max(noetig, inhalt)));
    }
}

// The columns of the fields named (sums of money) in the German money form.
inline void geldspalten(forms::DataGrid *raster, const QStringList &felder)
{
    const forms::RecordSource *quelle = raster->recordSource();
    if (!quelle)
        return;
    for (int i = 0; i < quelle->fieldCount(); ++i)
        if (felder.contains(quelle->fieldName(i), Qt::CaseInsensitive))
            raster->Columns(i).setNumberFormat(QStringLiteral("Currency"));
}

} // namespace artikel::fensterbau
