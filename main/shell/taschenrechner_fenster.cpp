#include "main/shell/taschenrechner_fenster.h"

#include "controls/calculator/cTaschenrechner1.h"
#include "main/core/fehlerprotokoll.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <exception>

Taschenrechner::Taschenrechner()
    : cTaschenrechner11(new cTaschenrechner1(this))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Taschenrechner"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setFixedSize(forms::twips(3480), forms::twips(2985));
    cTaschenrechner11->setObjectName(QStringLiteral("cTaschenrechner11"));
    // The control's top strip lies above the window's inner area on purpose.
    cTaschenrechner11->setGeometry(forms::twipsRect(0, -720, 3495, 3735));
    cTaschenrechner11->setMeldung([](const QString &titel, const QString &text) {
        forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, titel);
    });
}

void Taschenrechner::Form_Load()
{
    try {
        if (QWidget *haupt = QApplication::activeWindow())
            setWindowIcon(haupt->windowIcon());
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        an_freier_stelle_oeffnen();
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(0, QString::fromLocal8Bit(e.what()), formName(),
                                      QStringLiteral("ja"));
    }
}

void Taschenrechner::an_freier_stelle_oeffnen()
{
    // A new window opens a little inside the work area, as the desktop places it: inside the
    // main window's MDI area (not over its menu), else at the screen's free area, and never
    // beyond the screen's edges.
    const int abstand = forms::twips(360);
    QScreen *schirm = screen();
    QPoint ort;
    forms::MdiHost *host = forms::mdiHost();
    if (host && !host->isUnloaded() && host->isVisible()) {
        ort = host->mdiArea()->mapToGlobal(QPoint(abstand, abstand));
        schirm = host->screen();
    } else if (schirm) {
        ort = schirm->availableGeometry().topLeft() + QPoint(abstand, abstand);
    }
    if (schirm) {
        const QRect frei = schirm->availableGeometry();
        ort.setX(qMax(frei.left(), qMin(ort.x(), frei.right() + 1 - width())));
        ort.setY(qMax(frei.top(), qMin(ort.y(), frei.bottom() + 1 - height())));
    }
    move(ort);
}

void taschenrechner_zeigen()
{
    forms::instance<Taschenrechner>()->Show();
}
