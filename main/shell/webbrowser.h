#pragma once

// The web view: a sizable child window of the main window that shows local HTML and text files,
// folders and PDF files itself and hands web addresses to the desktop's default program.

#include "platform/forms/form.h"

#include <QString>

class QPdfDocument;
class QPdfView;
class QStackedWidget;
class QTextBrowser;

class WebBrowser : public forms::Form
{
    Q_OBJECT

public:
    WebBrowser();

    // The browser control (objectName "WebBrowser"): a page for documents, one for PDF files.
    QStackedWidget *browser;
    QTextBrowser *dokument;
    QPdfView *pdf;

    // A file path, a folder or an address. False when nothing could be shown.
    bool Navigate(const QString &ziel);
    // What was last shown, for the caller and the tests.
    QString aktuellesZiel() const { return ziel_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPdfDocument *pdfDokument_;
    QString ziel_;
};

// Hands a web address to the desktop's web browser; false when none took it.
bool webadresse_oeffnen(const QString &adresse);

// Replaces the desktop call for addresses (tests); returns the previous one.
using AdresseOeffnen = bool (*)(const QString &adresse);
AdresseOeffnen webbrowser_adressen_oeffnen_mit(AdresseOeffnen oeffnen);
