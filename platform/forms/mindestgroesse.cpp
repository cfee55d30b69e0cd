/*
 * Measures how far placed controls reach and enlarges their container to match, never shrinking
 * it. Only direct children count, as their geometry is in the parent's own coordinates, so they
 * must be placed before either call.
 */
#include "platform/forms/mindestgroesse.h"

#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace forms {

void mindestgroesse_aus_inhalt(QWidget *form, int rand)
{
    int breite = 0;
    int hoehe = 0;
    for (const QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || !w->isVisibleTo(form))
            continue;
        // QRect's right() is x + width - 1, hence the 1: x 10, width 90 and rand 5 give 105.
        breite = std::max(breite, w->geometry().right() + 1 + rand);
        hoehe = std::max(hoehe, w->geometry().bottom() + 1 + rand);
    }
    form->setMinimumSize(std::max(breite, form->minimumWidth()),
                         std::max(hoehe, form->minimumHeight()));
    form->resize(form->size().expandedTo(form->minimumSize()));
}

void reiter_fuer_alle_seiten(QTabWidget *reiter, int rand)
{
    int seite = 0;
    for (int i = 0; i < reiter->count(); ++i)
        for (const QWidget *w :
             reiter->widget(i)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            seite = std::max(seite, w->geometry().bottom() + 1);
    // The frame counts twice, above and below the page.
    const int rahmen = reiter->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, reiter);
    reiter->resize(reiter->width(),
                   std::max(reiter->height(),
                            reiter->tabBar()->sizeHint().height() + 2 * rahmen + seite + rand));
}

} // namespace forms
