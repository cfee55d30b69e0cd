#include "main/letters/fensterplatz.h"

#include "platform/forms/form.h"
#include "platform/forms/mdihost.h"

#include <QMdiArea>

namespace briefe {

void im_dokumentbereich(forms::Form &fenster, QSize groesse)
{
    if (forms::MdiHost *host = forms::mdiHost(); host && fenster.container() != &fenster) {
        QWidget *rahmen = fenster.container();
        const QMargins rand = rahmen->contentsMargins();
        groesse = groesse.boundedTo(host->mdiArea()->viewport()->size().shrunkBy(rand));
        rahmen->resize(groesse.grownBy(rand));
        rahmen->move(0, 0);
    }
    fenster.resize(groesse);
}

} // namespace briefe
