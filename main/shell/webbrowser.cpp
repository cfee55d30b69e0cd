#include "main/shell/webbrowser.h"

#include "platform/forms/forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>

namespace {

bool desktop_oeffnen(const QString &adresse)
{
    return QDesktopServices::openUrl(QUrl(adresse));
}

AdresseOeffnen adresse_oeffnen = &desktop_oeffnen;

// A folder as a list of links, so the user can open what it holds.
QString ordner_als_html(const QString &pfad)
{
    QString html = QStringLiteral("<h3>") + pfad.toHtmlEscaped() + QStringLiteral("</h3><ul>");
    const QFileInfoList eintraege =
        QDir(pfad).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &e : eintraege)
        html += QStringLiteral("<li><a href=\"")
            + QUrl::fromLocalFile(e.absoluteFilePath()).toString() + QStringLiteral("\">")
            + e.fileName().toHtmlEscaped() + QStringLiteral("</a></li>");
    return html + QStringLiteral("</ul>");
}

} // namespace

bool webadresse_oeffnen(const QString &adresse)
{
    return adresse_oeffnen(adresse);
}

AdresseOeffnen webbrowser_adressen_oeffnen_mit(AdresseOeffnen oeffnen)
{
    AdresseOeffnen vorher = adresse_oeffnen;
    adresse_oeffnen = oeffnen ? oeffnen : &desktop_oeffnen;
    return vorher;
}

WebBrowser::WebBrowser()
    : browser(new QStackedWidget(this))
    , dokument(new QTextBrowser(browser))
    , pdf(new QPdfView(browser))
    , pdfDokument_(new QPdfDocument(this))
{
    setWindowTitle(QStringLiteral("Webbrowser"));
    browser->setObjectName(QStringLiteral("WebBrowser"));
    browser->addWidget(dokument);
    browser->addWidget(pdf);
    pdf->setDocument(pdfDokument_);
    pdf->setPageMode(QPdfView::PageMode::MultiPage);
    dokument->setOpenLinks(false);
    forms::on(dokument, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        Navigate(url.isLocalFile() ? url.toLocalFile() : url.toString());
    });
    resize(forms::twips(9000), forms::twips(7000));
}

bool WebBrowser::Navigate(const QString &ziel)
{
    const QUrl url(ziel);
    const QString schema = url.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
        ziel_ = ziel;
        return adresse_oeffnen(ziel);
    }
    const QString pfad = schema == QLatin1String("file") ? url.toLocalFile() : ziel;
    const QFileInfo info(pfad);
    if (!info.exists())
        return false;
    ziel_ = pfad;
    if (info.isDir()) {
        dokument->setHtml(ordner_als_html(info.absoluteFilePath()));
        browser->setCurrentWidget(dokument);
        return true;
    }
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        if (pdfDokument_->load(pfad) != QPdfDocument::Error::None)
            return false;
        browser->setCurrentWidget(pdf);
        return true;
    }
    const QString endung = info.suffix().toLower();
    if (endung == QLatin1String("htm") || endung == QLatin1String("html")
        || endung == QLatin1String("txt")) {
        dokument->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        browser->setCurrentWidget(dokument);
        return true;
    }
    // Anything else opens in the program the desktop has for it.
    return adresse_oeffnen(QUrl::fromLocalFile(info.absoluteFilePath()).toString());
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    if (QWidget *haupt = QApplication::activeWindow(); haupt && haupt != this)
        setWindowIcon(haupt->windowIcon());
    const int breite = width() - forms::twips(100);
    const int hoehe = height() - forms::twips(500);
    // Too small: the control keeps its last size.
    if (breite <= 0 || hoehe <= 0)
        return;
    browser->setGeometry(0, 0, breite, hoehe);
}
