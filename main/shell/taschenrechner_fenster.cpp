#include "main/shell/taschenrechner_fenster.h"

#include "controls/calculator/cTaschenrechner1.h"
#include "main/core/fehlerprotokoll.h"
#include "platform/forms/forms.h"

#include <QApplication>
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
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(0, QString::fromLocal8Bit(e.what()), formName(),
                                      QStringLiteral("ja"));
    }
}

void taschenrechner_zeigen()
{
    forms::instance<Taschenrechner>()->Show();
}
