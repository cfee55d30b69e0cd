#include "platform/forms/mindestgroesse.h"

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
        breite = std::max(breite, w->geometry().right() + 1 + rand);
        hoehe = std::max(hoehe, w->geometry().bottom() + 1 + rand);
    }
    form->setMinimumSize(std::max(breite, form->minimumWidth()),
                         std::max(hoehe, form->minimumHeight()));
    form->resize(form->size().expandedTo(form->minimumSize()));
}

} // namespace forms
