#pragma once

// The web view: a sizable child window of the main window around the browser control, which
// shows local HTML and text files, folders and PDF files itself and hands web addresses to the
// desktop's default program.

#include "platform/forms/form.h"
#include "platform/forms/webbrowsercontrol.h"

#include <QString>

class WebBrowser : public forms::Form
{
    Q_OBJECT

public:
    WebBrowser();

    // The browser control (objectName "WebBrowser").
    forms::WebBrowserControl *browser;

    // A file path, a folder or an address. False when nothing could be shown.
    bool Navigate(const QString &ziel) { return browser->Navigate(ziel); }
    // What was last shown, for the caller and the tests.
    QString aktuellesZiel() const { return browser->LocationURL(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Hands a web address to the desktop's web browser; false when none took it.
bool webadresse_oeffnen(const QString &adresse);

// Replaces the desktop call for addresses (tests); returns the previous one. The browser
// control hands its addresses and documents through the same call.
using AdresseOeffnen = forms::DesktopOpener;
AdresseOeffnen webbrowser_adressen_oeffnen_mit(AdresseOeffnen oeffnen);
