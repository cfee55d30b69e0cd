#pragma once

// The embedded web browser (WebBrowser control) of the program's windows: document stores show
// a folder in it, document windows a PDF file, mail previews an HTML page. It shows what the
// program itself writes and keeps: folders, PDF, HTML and text files. Everything else leaves
// the program: web addresses go to the desktop's browser, and other files to the desktop only
// when they are documents, so a click in a folder never starts a program or a script.

#include <QString>
#include <QWidget>

class QPdfDocument;
class QPdfView;
class QPrinter;
class QStackedWidget;
class QTextBrowser;
class QUrl;

namespace forms {

class WebBrowserControl : public QWidget
{
    Q_OBJECT

public:
    explicit WebBrowserControl(QWidget *parent = nullptr);

    // A file path, a folder or a web address (also as file:// URL). A folder shows as a list of
    // links to what it holds; PDF, HTML and text files show here; web addresses and the document
    // kinds of isDesktopDocument() go to the desktop. False when nothing could be shown or
    // handed on: a missing path, a damaged PDF, a kind of file that is not opened, an address
    // nobody took. The page shown before stays then.
    bool Navigate(const QString &target);
    // What was shown or handed on last: a path, or the address; "" before the first.
    QString LocationURL() const { return location_; }

    // Prints the shown page (a folder list, an HTML or text page, every page of a PDF file) on
    // the caller's printer. False when nothing is shown or the printer cannot be painted on.
    bool print(QPrinter &printer);
    // Ctrl+P in the control: asks for the printer, then prints the shown page on it. False when
    // the user cancels or nothing was printed.
    bool printWithDialog();

    // The two pages: documents and folder lists, PDF files.
    QTextBrowser *documentView() const { return document_; }
    QPdfView *pdfView() const { return pdf_; }
    bool showsPdf() const;

    // Files the desktop may open from here, by extension: office documents, pictures, CSV.
    // Programs, scripts, links and anything unknown stay closed.
    static bool isDesktopDocument(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Outcome { Shown, NotFound, Refused, Failed };

    Outcome navigate(const QString &target);
    void linkClicked(const QUrl &link);

    QStackedWidget *pages_;
    QTextBrowser *document_;
    QPdfView *pdf_;
    QPdfDocument *pdfDocument_;
    QString location_;
};

// Hands an address (web or file:// URL) to the desktop's program for it; false when none took
// it. Every desktop hand-over of the browser control goes through here.
bool openOnDesktop(const QString &address);

// Replaces the desktop hand-over (tests; nullptr puts the desktop back); returns the previous.
using DesktopOpener = bool (*)(const QString &address);
DesktopOpener setDesktopOpener(DesktopOpener opener);

} // namespace forms
