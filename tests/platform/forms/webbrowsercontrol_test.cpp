/*
 * Drives the browser control through a temporary folder of sample files and checks whether a
 * target is shown, handed to the desktop or refused. Targets arrive by Navigate or by a simulated
 * link click; Navigate reports a refusal by its result, a click by a message box. The desktop
 * opener is replaced by a recorder and dialogs are answered from a script, so nothing leaves the
 * test. The script must be filled before the action that opens the dialog. Printing goes to PDF
 * files, which are read back.
 */
#include "platform/forms/scripteddialogs.h"
#include "platform/forms/webbrowsercontrol.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using forms::WebBrowserControl;

namespace {

// The ASSERT leaves only this helper when the file cannot be opened; the calling test runs on.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// The writer begins with a page already open, so newPage is called from the second page on: two
// pages need one call. The painter is declared after the writer and so is destroyed first, which
// ends the drawing before the writer goes.
void pdfSchreiben(const QString &pfad, int seiten)
{
    QPdfWriter writer(pfad);
    QPainter painter(&writer);
    for (int s = 1; s <= seiten; ++s) {
        if (s > 1)
            writer.newPage();
        painter.drawText(QPointF(200, 200), QStringLiteral("Seite %1").arg(s));
    }
}

// A file that does not load gives -1, which can match no expected page count.
int pdfSeiten(const QString &pfad)
{
    QPdfDocument pdf;
    return pdf.load(pfad) == QPdfDocument::Error::None ? pdf.pageCount() : -1;
}

// A document store folder, and every hand-over to the desktop recorded instead of made.
class WebBrowserControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opener in use is kept for TearDown to put back; otherwise later tests would go on
        // recording here.
        vorher_ = forms::setDesktopOpener(&merken);
        geoeffnet().clear();
        ablage = dir_.path() + QStringLiteral("/Dokumentablage");
        QDir().mkpath(ablage + QStringLiteral("/Rechnungen"));
        pdfSchreiben(pfad("angebot.pdf"), 2);
        schreiben(pfad("kaputt.pdf"), "keine PDF-Datei");
        schreiben(pfad("seite.html"),
                  "<html><body><p>Hallo</p><a href=\"weiter.htm\">weiter</a></body></html>");
        schreiben(pfad("weiter.htm"), "<p>Zweite Seite</p>");
        // The literal is split after \xdf because the following e is a hex digit too and would be
        // read as part of the escape. The bytes for ü and ß are not valid UTF-8 in this order, so
        // the control has to fall back to the other encoding.
        schreiben(pfad("notiz.txt"),
                  "Gr\xfc\xdf"
                  "e <b>aus</b> M\xfcnchen"); // Windows-1252
        schreiben(pfad("brief.doc"), "{\\rtf1 Brief}");
        schreiben(pfad("setup.exe"), "MZ");
        schreiben(pfad("start.sh"), "#!/bin/sh\necho hallo\n");
        schreiben(pfad("ohne_endung"), "?");
        // A link with a document's name that leads to a script: judging by the name alone would
        // hand the script to the desktop.
        QFile::link(pfad("start.sh"), pfad("lebenslauf.doc"));
        browser.resize(600, 400);
        browser.show();
    }
    void TearDown() override { forms::setDesktopOpener(vorher_); }

    QString pfad(const char *name) const { return ablage + QLatin1Char('/') + QLatin1String(name); }

    // Static because merken has no fixture object to write to. The list thus outlives a test, and
    // SetUp has to clear it.
    static QStringList &geoeffnet()
    {
        static QStringList adressen;
        return adressen;
    }
    // The address is recorded even when the answer is false, so a test can tell a hand-over the
    // desktop declined from one that was never tried.
    static bool merken(const QString &adresse)
    {
        geoeffnet() << adresse;
        return !adresse.contains(QLatin1String("abgelehnt"));
    }

    // Emits the view's signal directly, so no link has to be found on the page and the click works
    // even while a PDF is shown.
    void klicken(const QUrl &link) { Q_EMIT browser.documentView()->anchorClicked(link); }

    // Declared before the browser and so destroyed after it: the folder is removed only once the
    // control is gone.
    QTemporaryDir dir_;
    QString ablage;
    WebBrowserControl browser;
    forms::ScriptedDialogs dialoge;

private:
    forms::DesktopOpener vorher_ = nullptr;
};

TEST_F(WebBrowserControlTest, AFolderShowsItsEntriesAsLinksFoldersFirst)
{
    ASSERT_TRUE(browser.Navigate(ablage + QStringLiteral("/")));
    EXPECT_EQ(browser.LocationURL(), ablage);
    EXPECT_FALSE(browser.showsPdf());
    const QString text = browser.documentView()->toPlainText();
    EXPECT_TRUE(text.startsWith(QDir::toNativeSeparators(ablage))) << text.toStdString();
    // By letters alone, ignoring case, angebot.pdf would come before Rechnungen.
    EXPECT_LT(text.indexOf(QLatin1String("Rechnungen/")),
              text.indexOf(QLatin1String("angebot.pdf")));
    for (const char *name : {"brief.doc", "setup.exe", "notiz.txt", "weiter.htm"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(browser.documentView()->toHtml().contains(
        QUrl::fromLocalFile(pfad("angebot.pdf")).toString(QUrl::FullyEncoded)));
    EXPECT_TRUE(geoeffnet().isEmpty());
}

struct Ziel
{
    const char *fall;
    const char *ziel; // below the folder; "http..." as it stands
    // The result expected from Navigate. It is also true for a target the desktop accepted, though
    // the shown page then stays.
    bool gezeigt;
    const char *seite; // "pdf", "dokument" or "" when the shown page does not change
    // A $ stands for the store folder, whose path is known only at run time.
    const char *desktop; // what the desktop got; "" for nothing
};

// Found by GoogleTest through the argument's type; a failing case is then named in words instead
// of as raw bytes.
void PrintTo(const Ziel &z, std::ostream *os)
{
    *os << z.fall;
}

class Ziele : public WebBrowserControlTest, public ::testing::WithParamInterface<Ziel>
{
};

TEST_P(Ziele, ShowHandOnOrRefuse)
{
    const Ziel &z = GetParam();
    // Each case starts on an HTML page, so an empty seite can be checked as "no PDF and the same
    // text".
    ASSERT_TRUE(browser.Navigate(pfad("seite.html")));
    const QString vorher = browser.documentView()->toPlainText();
    // A target with a colon is taken as a complete address; others are names below the folder.
    const QString ziel = QString::fromUtf8(z.ziel).startsWith(QLatin1String("http"))
            || QString::fromUtf8(z.ziel).contains(QLatin1Char(':'))
        ? QString::fromUtf8(z.ziel)
        : ablage + QLatin1Char('/') + QString::fromUtf8(z.ziel);

    EXPECT_EQ(browser.Navigate(ziel), z.gezeigt);

    const QString seite = QString::fromLatin1(z.seite);
    EXPECT_EQ(browser.showsPdf(), seite == QLatin1String("pdf"));
    if (seite.isEmpty()) {
        EXPECT_EQ(browser.documentView()->toPlainText(), vorher);
    }
    // The location follows the result, not the page: for brief.doc it becomes the document's path
    // while seite.html is still displayed.
    EXPECT_EQ(browser.LocationURL(), z.gezeigt ? ziel : pfad("seite.html"));
    const QString desktop = QString::fromUtf8(z.desktop).replace(QLatin1String("$"), ablage);
    EXPECT_EQ(geoeffnet(), desktop.isEmpty() ? QStringList() : QStringList {desktop});
}

INSTANTIATE_TEST_SUITE_P(
    Navigate, Ziele,
    ::testing::Values(Ziel {"PDF", "angebot.pdf", true, "pdf", ""},
                      Ziel {"kaputtes PDF", "kaputt.pdf", false, "", ""},
                      Ziel {"HTML", "weiter.htm", true, "dokument", ""},
                      Ziel {"Text", "notiz.txt", true, "dokument", ""},
                      Ziel {"Dokument", "brief.doc", true, "", "file://$/brief.doc"},
                      Ziel {"Programm", "setup.exe", false, "", ""},
                      Ziel {"Skript", "start.sh", false, "", ""},
                      Ziel {"Skript mit Dokumentnamen", "lebenslauf.doc", false, "", ""},
                      Ziel {"ohne Endung", "ohne_endung", false, "", ""},
                      Ziel {"fehlt", "fehlt.pdf", false, "", ""},
                      Ziel {"Webadresse", "https://h.example/hilfe.pdf", true, "",
                            "https://h.example/hilfe.pdf"},
                      Ziel {"Webadresse abgelehnt", "http://abgelehnt.example/", false, "",
                            "http://abgelehnt.example/"},
                      Ziel {"mailto", "mailto:info@h.example", false, "", ""},
                      Ziel {"Skript als URL", "file:///bin/sh", false, "", ""}),
    [](const auto &info) {
        // Test names may hold no spaces: "kaputtes PDF" becomes kaputtes_PDF. Two cases must not
        // end up with the same name.
        QString name = QString::fromUtf8(info.param.fall);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(WebBrowserControlTest, TextFilesShowAsPlainTextInTheirEncoding)
{
    ASSERT_TRUE(browser.Navigate(pfad("notiz.txt")));
    EXPECT_EQ(browser.documentView()->toPlainText(), QStringLiteral("Grüße <b>aus</b> München"));
    // The same ending with UTF-8 content: the encoding is found per file, not fixed for .txt. This
    // time the file is given as a URL instead of a path.
    schreiben(pfad("utf8.txt"), QStringLiteral("Grüße").toUtf8());
    ASSERT_TRUE(browser.Navigate(QUrl::fromLocalFile(pfad("utf8.txt")).toString()));
    EXPECT_EQ(browser.documentView()->toPlainText(), QStringLiteral("Grüße"));
}

TEST_F(WebBrowserControlTest, ADamagedPdfLeavesTheShownOneInPlace)
{
    ASSERT_TRUE(browser.Navigate(pfad("angebot.pdf")));
    EXPECT_FALSE(browser.Navigate(pfad("kaputt.pdf")));
    EXPECT_TRUE(browser.showsPdf());
    EXPECT_EQ(browser.pdfView()->document()->pageCount(), 2);
    EXPECT_EQ(browser.LocationURL(), pfad("angebot.pdf"));
}

TEST_F(WebBrowserControlTest, LinksInAFolderOpenDocumentsAndTellWhatIsRefused)
{
    ASSERT_TRUE(browser.Navigate(ablage));
    klicken(QUrl::fromLocalFile(pfad("Rechnungen")));
    EXPECT_EQ(browser.LocationURL(), pfad("Rechnungen"));
    klicken(QUrl::fromLocalFile(pfad("angebot.pdf")));
    EXPECT_TRUE(browser.showsPdf());
    klicken(QUrl::fromLocalFile(pfad("brief.doc")));
    EXPECT_EQ(geoeffnet(), QStringList {QUrl::fromLocalFile(pfad("brief.doc")).toString()});

    ASSERT_TRUE(browser.Navigate(ablage));
    dialoge.expectMessage(QStringLiteral("Dateien dieser Art werden hier aus Sicherheitsgründen "
                                         "nicht geöffnet:\r")
                              + QDir::toNativeSeparators(pfad("setup.exe")),
                          forms::vbOK);
    klicken(QUrl::fromLocalFile(pfad("setup.exe")));
    dialoge.expectMessage(QStringLiteral("Die Datei wurde nicht gefunden:\r")
                              + QDir::toNativeSeparators(pfad("weg.pdf")),
                          forms::vbOK);
    klicken(QUrl::fromLocalFile(pfad("weg.pdf")));
    dialoge.expectMessage(QStringLiteral("Die Datei kann nicht angezeigt werden:\r")
                              + QDir::toNativeSeparators(pfad("kaputt.pdf")),
                          forms::vbOK);
    klicken(QUrl::fromLocalFile(pfad("kaputt.pdf")));
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    // Still the one entry from brief.doc; none of the three refused clicks reached the desktop.
    EXPECT_EQ(geoeffnet().size(), 1);
    EXPECT_EQ(browser.LocationURL(), ablage);
}

TEST_F(WebBrowserControlTest, RelativeLinksOfAPageLeadOnFromItsFolder)
{
    ASSERT_TRUE(browser.Navigate(pfad("seite.html")));
    // A bare fragment stays on the page and leaves the location without it.
    klicken(QUrl(QStringLiteral("#oben")));
    EXPECT_EQ(browser.LocationURL(), pfad("seite.html"));
    klicken(QUrl(QStringLiteral("weiter.htm")));
    EXPECT_EQ(browser.LocationURL(), pfad("weiter.htm"));
    EXPECT_EQ(browser.documentView()->toPlainText(), QStringLiteral("Zweite Seite"));
    klicken(QUrl(QStringLiteral("https://h.example/")));
    EXPECT_EQ(geoeffnet(), QStringList {"https://h.example/"});
}

TEST_F(WebBrowserControlTest, PrintsThePageOrEveryPdfPageOnTheCallersPrinter)
{
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    // The refusal comes before an output file is named; the same printer then serves both prints,
    // with a new file name each time.
    EXPECT_FALSE(browser.print(drucker)); // nothing shown yet

    ASSERT_TRUE(browser.Navigate(pfad("angebot.pdf")));
    const QString pdfAusgabe = dir_.filePath(QStringLiteral("pdf-druck.pdf"));
    drucker.setOutputFileName(pdfAusgabe);
    EXPECT_TRUE(browser.print(drucker));
    EXPECT_EQ(pdfSeiten(pdfAusgabe), 2);

    ASSERT_TRUE(browser.Navigate(pfad("seite.html")));
    const QString seitenAusgabe = dir_.filePath(QStringLiteral("seite-druck.pdf"));
    drucker.setOutputFileName(seitenAusgabe);
    EXPECT_TRUE(browser.print(drucker));
    EXPECT_EQ(pdfSeiten(seitenAusgabe), 1);
    // The page as shown, nothing added (no page number).
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(seitenAusgabe)),
              pdfwerkzeug::zeilen(browser.documentView()->toPlainText()));
}

TEST_F(WebBrowserControlTest, CtrlPAsksForThePrinter)
{
    ASSERT_TRUE(browser.Navigate(pfad("seite.html")));
    dialoge.expectPrinter(QString()); // cancelled: nothing more
    QTest::keyClick(browser.documentView(), Qt::Key_P, Qt::ControlModifier);
    // Both answers are queued first, as the unknown printer's name leads straight on to the
    // message.
    dialoge.expectPrinter(QStringLiteral("Gibt es nicht"));
    dialoge.expectMessage(QStringLiteral("Der Drucker \"Gibt es nicht\" ist nicht verfügbar."),
                          forms::vbOK);
    ASSERT_TRUE(browser.Navigate(pfad("angebot.pdf")));
    QTest::keyClick(browser.pdfView(), Qt::Key_P, Qt::ControlModifier);
    // P alone and Ctrl+Shift+P are no print command.
    QTest::keyClick(browser.pdfView(), Qt::Key_P);
    // No further printer answer is queued for these two key presses, so they must not ask for one.
    QTest::keyClick(browser.pdfView(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
