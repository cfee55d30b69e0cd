/*
 * Keeps the browser control fitted to its window and passes the address functions straight on to
 * the forms layer, which holds the opener.
 */
#include "main/shell/webbrowser.h"

#include "platform/forms/forms.h"

#include <QApplication>

bool webadresse_oeffnen(const QString &adresse)
{
    return forms::openOnDesktop(adresse);
}

AdresseOeffnen webbrowser_adressen_oeffnen_mit(AdresseOeffnen oeffnen)
{
    return forms::setDesktopOpener(oeffnen);
}

WebBrowser::WebBrowser()
    : browser(new forms::WebBrowserControl(this))
{
    setWindowTitle(QStringLiteral("Webbrowser"));
    browser->setObjectName(QStringLiteral("WebBrowser"));
    resize(forms::twips(9000), forms::twips(7000));
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The icon is taken over on each resize, unless this window is itself the active one.
    if (QWidget *haupt = QApplication::activeWindow(); haupt && haupt != this)
        setWindowIcon(haupt->windowIcon());
    // Leaves 100 twips free at the right and 500 at the bottom.
    const int breite = width() - forms::twips(100);
    const int hoehe = height() - forms::twips(500);
    // Too small: the control keeps its last size.
    if (breite <= 0 || hoehe <= 0)
        return;
    browser->setGeometry(0, 0, breite, hoehe);
}
