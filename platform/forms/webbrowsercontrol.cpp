/*
 * Shows folders, PDF, HTML and text files on two stacked pages and passes other accepted targets
 * to the desktop. Callers enter through Navigate(), clicks through linkClicked(); both end in
 * navigate(), which picks the way by URL scheme and then by file suffix and reports an Outcome.
 * Only linkClicked() turns that Outcome into a message; Navigate() reduces it to true or false.
 * location_ changes only on success. print() takes whichever page is on top, and the desktop calls
 * go through one replaceable function pointer.
 */
#include "platform/forms/webbrowsercontrol.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/printing/printer.h"
#include "platform/text/cp1252.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrinter>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

namespace {

bool webbrowsercontrolDesktop(const QString &address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

// Never null: setDesktopOpener() puts the default in place of nullptr, so openOnDesktop() can call
// it unchecked.
DesktopOpener webbrowsercontrolOpener = &webbrowsercontrolDesktop;

// A folder as a list of links, so the user can open what it holds.
QString webbrowsercontrolFolderHtml(const QString &path)
{
    QString html = QStringLiteral("<h3>") + QDir::toNativeSeparators(path).toHtmlEscaped()
        + QStringLiteral("</h3><ul>");
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst);
    // Names are escaped for HTML and links percent-encoded, so a file named a <b> #1.txt neither
    // breaks the list nor loses the part after #. The links are absolute, so linkClicked() does
    // not resolve them against an earlier page.
    for (const QFileInfo &e : entries)
        html += QStringLiteral("<li><a href=\"")
            + QUrl::fromLocalFile(e.absoluteFilePath()).toString(QUrl::FullyEncoded)
            + QStringLiteral("\">") + e.fileName().toHtmlEscaped()
            + (e.isDir() ? QStringLiteral("/") : QString()) + QStringLiteral("</a></li>");
    return html + QStringLiteral("</ul>");
}

// Our own text files are UTF-8; older ones, and those of Windows programs, Windows-1252.
QString webbrowsercontrolText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so this line must come
    // before hasError(). An ö stored as the single byte F6 is no valid UTF-8 and sends the whole
    // text through Windows-1252.
    QString text = utf8(bytes);
    return utf8.hasError() ? text::fromCp1252(bytes) : text;
}

// The list must be in lower case, since only the file's suffix is lowered. Only the part after the
// last dot counts: report.pdf.exe gives exe, and a name without a dot gives an empty suffix that
// matches nothing in the lists.
bool webbrowsercontrolHasSuffix(const QString &path, std::initializer_list<const char *> suffixes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const char *s) { return suffix == QLatin1String(s); });
}

} // namespace

bool openOnDesktop(const QString &address)
{
    return webbrowsercontrolOpener(address);
}

DesktopOpener setDesktopOpener(DesktopOpener opener)
{
    DesktopOpener previous = webbrowsercontrolOpener;
    webbrowsercontrolOpener = opener ? opener : &webbrowsercontrolDesktop;
    return previous;
}

bool WebBrowserControl::isDesktopDocument(const QString &path)
{
    // What document viewers open; office files that carry macros by design (docm, xlsm) are
    // left out, as are programs, scripts, shortcuts and every unknown kind.
    return webbrowsercontrolHasSuffix(path,
                                      {"doc", "docx", "odt", "rtf", "xls", "xlsx", "ods", "csv",
                                       "ppt", "pptx", "odp", "jpg", "jpeg", "png", "gif", "bmp",
                                       "tif", "tiff"});
}

WebBrowserControl::WebBrowserControl(QWidget *parent)
    : QWidget(parent)
    , pages_(new QStackedWidget(this))
    , document_(new QTextBrowser(pages_))
    , pdf_(new QPdfView(pages_))
    , pdfDocument_(new QPdfDocument(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    pages_->addWidget(document_);
    pages_->addWidget(pdf_);
    pdf_->setDocument(pdfDocument_);
    pdf_->setPageMode(QPdfView::PageMode::MultiPage);
    // With both settings off the browser never loads a clicked link by itself; it only emits
    // anchorClicked, so each click goes through the checks in navigate().
    document_->setOpenLinks(false);
    document_->setOpenExternalLinks(false);
    // The pages hold the keyboard focus, not this widget, so Ctrl+P has to be caught on them.
    document_->installEventFilter(this);
    pdf_->installEventFilter(this);
    setFocusProxy(document_);
    on(document_, &QTextBrowser::anchorClicked, this,
       [this](const QUrl &link) { linkClicked(link); });
}

bool WebBrowserControl::showsPdf() const
{
    return pages_->currentWidget() == pdf_;
}

bool WebBrowserControl::Navigate(const QString &target)
{
    return navigate(target) == Outcome::Shown;
}

WebBrowserControl::Outcome WebBrowserControl::navigate(const QString &target)
{
    const QUrl url(target);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!openOnDesktop(target))
            return Outcome::Failed;
        // The control keeps its page: location_ then names the address, while showsPdf() and
        // print() still go by the file or folder shown before.
        location_ = target;
        return Outcome::Shown;
    }
    // mailto:, javascript: and the like lead nowhere from here.
    if (!scheme.isEmpty() && scheme != QLatin1String("file"))
        return Outcome::Refused;
    // A plain path is taken as it stands, so a percent sign in a file name is not decoded; in a
    // file URL it is.
    const QString path = scheme.isEmpty() ? target : url.toLocalFile();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Outcome::NotFound;
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());

    if (info.isDir()) {
        document_->clear();
        document_->setHtml(webbrowsercontrolFolderHtml(absolute));
        pages_->setCurrentWidget(document_);
        setFocusProxy(document_);
    } else if (webbrowsercontrolHasSuffix(path, {"pdf"})) {
        // Into a new document first, so a damaged file leaves the shown one in place.
        auto *loaded = new QPdfDocument(this);
        if (loaded->load(absolute) != QPdfDocument::Error::None) {
            delete loaded;
            return Outcome::Failed;
        }
        // The view is moved to the new document before the old one is deleted, so it never points
        // to a freed one. Both are children of this control, which frees whatever is still there
        // at the end.
        pdf_->setDocument(loaded);
        delete pdfDocument_;
        pdfDocument_ = loaded;
        pages_->setCurrentWidget(pdf_);
        setFocusProxy(pdf_);
    } else if (webbrowsercontrolHasSuffix(path, {"htm", "html"})) {
        document_->setSource(QUrl::fromLocalFile(absolute), QTextDocument::HtmlResource);
        pages_->setCurrentWidget(document_);
        setFocusProxy(document_);
    } else if (webbrowsercontrolHasSuffix(path, {"txt"})) {
        QFile file(absolute);
        // Opened before the page is cleared, so an unreadable file leaves the old text in place.
        if (!file.open(QIODevice::ReadOnly))
            return Outcome::Failed;
        document_->clear();
        document_->setPlainText(webbrowsercontrolText(file.readAll()));
        pages_->setCurrentWidget(document_);
        setFocusProxy(document_);
    } else {
        // A link may carry a document's name and lead to a program: both must be documents.
        if (!isDesktopDocument(absolute) || !isDesktopDocument(info.canonicalFilePath()))
            return Outcome::Refused;
        if (!openOnDesktop(QUrl::fromLocalFile(absolute).toString()))
            return Outcome::Failed;
    }
    location_ = absolute;
    return Outcome::Shown;
}

void WebBrowserControl::linkClicked(const QUrl &link)
{
    // A bare fragment such as #kapitel2 is a jump within the page and leaves location_ alone.
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        document_->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl resolved = link.isRelative() && document_->source().isValid()
        ? document_->source().resolved(link)
        : link;
    const QString target = resolved.isLocalFile() ? resolved.toLocalFile() : resolved.toString();
    const QString shown = resolved.isLocalFile() ? QDir::toNativeSeparators(target) : target;
    switch (navigate(target)) {
    case Outcome::Shown:
        break;
    case Outcome::NotFound:
        MsgBox(QStringLiteral("Die Datei wurde nicht gefunden:\r") + shown, vbExclamation);
        break;
    case Outcome::Refused:
        MsgBox(QStringLiteral("Dateien dieser Art werden hier aus Sicherheitsgründen nicht "
                              "geöffnet:\r")
                   + shown,
               vbExclamation);
        break;
    case Outcome::Failed:
        MsgBox(QStringLiteral("Die Datei kann nicht angezeigt werden:\r") + shown, vbExclamation);
        break;
    }
}

bool WebBrowserControl::print(QPrinter &printer)
{
    if (!printer.isValid())
        return false;
    if (!showsPdf()) {
        if (document_->document()->isEmpty())
            return false;
        printing::printText(*document_->document(), printer);
        return true;
    }
    if (pdfDocument_->pageCount() == 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target(QPoint(0, 0), area.size());
    // Pages are drawn as pictures of at most 300 dpi: enough for paper, small enough for memory.
    const double scale = std::min(1.0, 300.0 / printer.resolution());
    for (int page = 0; page < pdfDocument_->pageCount(); ++page) {
        // begin() already opened the first page, so a new one is asked for only from the second
        // on.
        if (page > 0 && !printer.newPage())
            return false;
        const QSizeF points = pdfDocument_->pagePointSize(page);
        // Points are 1/72 inch, so A4 (595 x 842) is 4958 x 7017 pixels at 600 dpi; scaled() then
        // fits that to the paint area in proportion, larger or smaller. At 600 dpi the scale is
        // 0.5: the picture is rendered at half the fitted size and drawImage() stretches it.
        const QSize size = (points * printer.resolution() / 72.0)
                               .toSize()
                               .scaled(target.size(), Qt::KeepAspectRatio);
        const QImage image = pdfDocument_->render(page, (QSizeF(size) * scale).toSize());
        painter.drawImage(QRect(target.topLeft(), size), image);
    }
    return painter.end();
}

bool WebBrowserControl::printWithDialog()
{
    const QString name = dialogs().printer(QString());
    if (name.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // An unknown name leaves the printer object on its former printer, so the name is compared
    // too; otherwise the page could come out elsewhere.
    if (!printer.isValid() || printer.printerName() != name) {
        MsgBox(QStringLiteral("Der Drucker \"") + name + QStringLiteral("\" ist nicht verfügbar."),
               vbExclamation);
        return false;
    }
    return print(printer);
}

bool WebBrowserControl::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == document_ || watched == pdf_) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_P && key->modifiers() == Qt::ControlModifier) {
            guarded(moduleOf(this), [this] { printWithDialog(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace forms
