/*
 * Runs the sample report through export, print, preview and HTML, and checks the result in the
 * files written. A test sets a data source, which also runs the report's Initialize handler, then
 * starts a job and reads the PDF back through pdfwerkzeug. Two derived reports hook into the
 * handlers: one runs a callback in Initialize and counts calls, the other records
 * ProcessingTimeout and can cancel. Dialogs and the modal preview are driven by scripted answers
 * and a hook, so no user is needed. The last tests check value formats and page margins without a
 * report.
 */
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "platform/report/datareport.h"
#include "platform/text/vb.h"
#include "tests/platform/printing/pdfwerkzeug.h"
#include "tests/platform/report/beispielbericht.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace report;
using beispiel::DataReport_Beispiel;

namespace {

// Two customers, the first with two lines: the sums are 1.334,49 and 5,00, the total 1.339,49. The
// umlauts and the ß also test the encoding in the PDF.
ado::Recordset kleineVerkaeufe()
{
    return beispiel::verkaeufe(
        {{QStringLiteral("Müller"), QStringLiteral("Äpfel Boskoop"), QStringLiteral("1234.50")},
         {QStringLiteral("Müller"), QStringLiteral("Größe XL Jacke"), QStringLiteral("99.99")},
         {QStringLiteral("Weiß"), QStringLiteral("Öl 1 l"), QStringLiteral("5")}});
}

class BerichtTest : public ::testing::Test
{
protected:
    QString pdf(const QString &name = QStringLiteral("bericht.pdf")) const
    {
        return ordner.filePath(name);
    }

    // Uses the program's own date text, so the expected line agrees with what %d gives in the
    // header.
    static QString heute() { return text::dateText(QDate::currentDate()); }

    QTemporaryDir ordner;
};

TEST_F(BerichtTest, DerExportZeigtZeilenGruppensummenUndGesamtsummeInDieserReihenfolge)
{
    DataReport_Beispiel bericht;
    bericht.setDataSource(kleineVerkaeufe());
    ASSERT_TRUE(bericht.ExportReport(pdf()));

    const auto pruefung = pdfwerkzeug::qpdfCheck(pdf());
    ASSERT_EQ(pruefung.exitCode, 0) << pruefung.ausgabe.toStdString();
    const QStringList seiten = pdfwerkzeug::seiten(pdf());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(bericht.pageCount(), 1);
    // Controls at the same height come back as one line with single blanks between them, so the
    // heading and the date, or a customer with article and amount, form one entry. The comparison
    // covers the whole page, so any extra line fails too.
    EXPECT_EQ(pdfwerkzeug::zeilen(seiten[0]),
              QStringList({QStringLiteral("Umsätze Stand: ") + heute(),
                           QStringLiteral("Kunde Artikel Betrag"),
                           QStringLiteral("Müller Äpfel Boskoop 1.234,50"),
                           QStringLiteral("Müller Größe XL Jacke 99,99"),
                           QStringLiteral("Summe Kunde 1.334,49"),
                           QStringLiteral("Weiß Öl 1 l 5,00"), QStringLiteral("Summe Kunde 5,00"),
                           QStringLiteral("Gesamtsumme (EUR) 1.339,49")}))
        << "the hidden label Hinweis is not printed";
}

TEST_F(BerichtTest, EinLangerBerichtHatMehrereSeitenMitDemSeitenkopfAufJederSeite)
{
    DataReport_Beispiel bericht;
    // 200 lines make 20 customers of ten lines each.
    bericht.setDataSource(beispiel::vieleVerkaeufe(200));
    ASSERT_TRUE(bericht.ExportReport(pdf()));
    ASSERT_EQ(pdfwerkzeug::qpdfCheck(pdf()).exitCode, 0);

    const QStringList seiten = pdfwerkzeug::seiten(pdf());
    ASSERT_GE(seiten.size(), 4);
    EXPECT_EQ(bericht.pageCount(), seiten.size());

    QStringList details;
    QStringList summen;
    for (int s = 0; s < seiten.size(); ++s) {
        const QStringList zeilen = pdfwerkzeug::zeilen(seiten[s]);
        ASSERT_GE(zeilen.size(), 2);
        // Page one begins with the report header, which puts the column titles on its second line;
        // later pages begin with them.
        EXPECT_EQ(zeilen[s == 0 ? 1 : 0], "Kunde Artikel Betrag") << "page " << s + 1;
        // "Kunde 0" matches detail lines only: the customers run from 001 to 020, while the column
        // titles read "Kunde Artikel". Sum lines begin with "Summe".
        for (const QString &zeile : zeilen) {
            if (zeile.startsWith(QLatin1String("Kunde 0")))
                details << zeile;
            else if (zeile.startsWith(QLatin1String("Summe Kunde")))
                summen << zeile;
        }
        // The report footer belongs after the last record, so no earlier page may show the total.
        if (s + 1 < seiten.size()) {
            EXPECT_FALSE(seiten[s].contains(QLatin1String("Gesamtsumme")));
        }
    }
    ASSERT_EQ(details.size(), 200) << "every line once, in order";
    EXPECT_EQ(details.first(), "Kunde 001 Artikel 1 1,25");
    EXPECT_EQ(details.last(), "Kunde 020 Artikel 200 200,25");
    ASSERT_EQ(summen.size(), 20);
    EXPECT_EQ(summen.first(), "Summe Kunde 57,50"); // 1,25 + ... + 10,25
    EXPECT_EQ(summen.last(), "Summe Kunde 1.957,50"); // 191,25 + ... + 200,25
    // The amounts 1,25 to 200,25 add up to 20100 + 200 * 0,25 = 20150.
    EXPECT_EQ(pdfwerkzeug::zeilen(seiten.last()).last(), "Gesamtsumme (EUR) 20.150,00");
}

// A designer whose set-up changes the layout as the program's designers do.
class DataReport_Eingerichtet : public DataReport
{
public:
    DataReport_Eingerichtet()
        : DataReport(beispiel::layout())
    { }
    // Must be set before the first setDataSource, since that call runs Initialize, and Initialize
    // runs once per report.
    std::function<void(DataReport &)> einrichtung;
    int initialisiert = 0;
    int beendet = 0;

protected:
    void DataReport_Initialize() override
    {
        // Counted before the callback runs, so a callback that throws is counted as well.
        ++initialisiert;
        if (einrichtung)
            einrichtung(*this);
    }
    void DataReport_Terminate() override { ++beendet; }
};

TEST_F(BerichtTest, AenderungenAusInitializeGeltenBeimDrucken)
{
    struct Fall
    {
        int detailHoehe;
        double zeilenabstand; // points between two detail lines
    };
    // 600 twips are 30 points. With height 0 the text boxes, 240 twips high from top 0, set the
    // distance: 12 points.
    const Fall faelle[] = {
        {600, 30}, {0, 12}, // below its text boxes: the section still holds them (240 twips)
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.detailHoehe);
        DataReport_Eingerichtet bericht;
        bericht.einrichtung = [&fall](DataReport &r) {
            r.Sections(QStringLiteral("Gruppenfuss"))
                .Controls(QStringLiteral("lbl_Summe"))
                .setVisible(false);
            // The new place, 1000 to 1300, lies below the 600 twips of the section, so the label
            // prints only if the section grows with its controls.
            ReportControl &hinweis = r.Sections(QStringLiteral("Fuss")).Controls("Hinweis");
            hinweis.setVisible(true);
            hinweis.setTop(1000);
            hinweis.setHeight(300);
            r.Sections(QStringLiteral("Bereich1")).setHeight(fall.detailHoehe);
        };
        bericht.setDataSource(kleineVerkaeufe());
        // Already run by setDataSource, before any output was asked for.
        EXPECT_EQ(bericht.initialisiert, 1);
        ASSERT_TRUE(bericht.ExportReport(pdf()));
        EXPECT_EQ(bericht.initialisiert, 1) << "once per report object";

        const QString alles = pdfwerkzeug::text(pdf());
        EXPECT_FALSE(alles.contains(QLatin1String("Summe Kunde")));
        const auto woerter = pdfwerkzeug::woerter(pdf());
        // Äpfel and Größe stand in the two lines of the same customer, so no group footer comes
        // between them and the difference is exactly one detail line.
        const double erste = pdfwerkzeug::wort(woerter, QStringLiteral("Äpfel")).yMin;
        const double zweite = pdfwerkzeug::wort(woerter, QStringLiteral("Größe")).yMin;
        EXPECT_NEAR(zweite - erste, fall.zeilenabstand, 0.5);
        const double gesamt = pdfwerkzeug::wort(woerter, QStringLiteral("Gesamtsumme")).yMin;
        const double hinweis = pdfwerkzeug::wort(woerter, QStringLiteral("nur")).yMin;
        // The total's label has top 120 in the same section, so the two are 880 twips or 44 points
        // apart.
        EXPECT_NEAR(hinweis - gesamt, (1000 - 120) / 20.0, 0.5) << "the new Top of Hinweis";
    }
}

TEST_F(BerichtTest, UnbekannteNamenUndUngueltigeWerteSindFehlerMitGenauemText)
{
    DataReport_Beispiel bericht;
    // The lookup finds the section in any case, while Name gives back the spelling of the layout.
    EXPECT_EQ(bericht.Sections(QStringLiteral("fuss")).Name(), "Fuss") << "case is ignored";

    struct Fall
    {
        const char *was;
        std::function<void()> zugriff;
        long nummer;
        QString text;
    };
    // An unknown name gives error 9, a refused value 380. Each message names the object concerned,
    // so the text is compared in full.
    const Fall faelle[] = {
        {"section", [&] { bericht.Sections(QStringLiteral("Kopf")); }, 9,
         QStringLiteral("Der Bericht DataReport_Beispiel hat keinen Bereich \"Kopf\".")},
        {"control",
         [&] { bericht.Sections(QStringLiteral("Fuss")).Controls(QStringLiteral("Function9")); }, 9,
         QStringLiteral("Der Bereich \"Fuss\" hat kein Steuerelement \"Function9\".")},
        {"section height", [&] { bericht.Sections(QStringLiteral("Fuss")).setHeight(-1); }, 380,
         QStringLiteral("Ungültiger Eigenschaftswert: Height von Fuss darf nicht negativ sein "
                        "(-1).")},
        {"control width",
         [&] {
             bericht.Sections(QStringLiteral("Fuss"))
                 .Controls(QStringLiteral("Waehrung"))
                 .setWidth(-15);
         },
         380,
         QStringLiteral("Ungültiger Eigenschaftswert: Width von Waehrung darf nicht negativ sein "
                        "(-15).")},
    };
    // Each access must throw; one that returns is recorded as a failure and the remaining cases
    // still run.
    for (const Fall &fall : faelle) {
        try {
            fall.zugriff();
            ADD_FAILURE() << fall.was << ": no error";
        } catch (const report::Error &fehler) {
            EXPECT_EQ(fehler.number, fall.nummer) << fall.was;
            EXPECT_EQ(fehler.description, fall.text) << fall.was;
        }
    }
    // The layout gave 600, and the attempt to set -1 must not have changed it.
    EXPECT_EQ(bericht.Sections(QStringLiteral("Fuss")).Height(), 600) << "a refused value";
}

TEST_F(BerichtTest, EinFehlerInInitializeGehtAnDenErstenZugriffUndGesetztesBleibt)
{
    DataReport_Eingerichtet bericht;
    // Tabelle_Kopf has no control Waehrung2, so the second statement throws. The caption set
    // before it stays, and the one after it is never set.
    bericht.einrichtung = [](DataReport &r) {
        r.setCaption(QStringLiteral("eingerichtet"));
        r.Sections(QStringLiteral("Tabelle_Kopf")).Controls(QStringLiteral("Waehrung2"));
        r.setCaption(QStringLiteral("nicht erreicht"));
    };
    // setDataSource is the first access here, so it runs Initialize and passes the error on to its
    // caller.
    EXPECT_THROW(bericht.setDataSource(kleineVerkaeufe()), report::Error);
    EXPECT_EQ(bericht.Caption(), "eingerichtet");
    EXPECT_EQ(bericht.initialisiert, 1) << "not run again";
    // Initialize counts as done although it failed, so the second call goes through and the report
    // can still be exported.
    bericht.setDataSource(kleineVerkaeufe());
    EXPECT_TRUE(bericht.ExportReport(pdf()));
}

// A designer that records ProcessingTimeout and cancels at a given second.
class DataReport_Zeitlimit : public DataReport_Beispiel
{
public:
    struct Aufruf
    {
        int sekunden;
        int art;
        long cookie;
    };
    std::vector<Aufruf> aufrufe;
    // The seconds reported start at 1, so 0 means that the job is never cancelled.
    int abbrechenBei = 0;

protected:
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override
    {
        // Recorded before the decision, so the call that cancels is the last entry in the list.
        aufrufe.push_back({Seconds, JobType, Cookie});
        if (Seconds == abbrechenBei)
            Cancel = true;
    }
};

// Each reading of the clock is 0.7 seconds later.
DataReport::Clock schnelleUhr()
{
    // The counter is shared, so copies of the clock function go on from the same time. Steps of
    // 700 ms are shorter than a second, so no step can pass over a whole second: from the first
    // reading on, 700, 1400, 2100, 2800 ms go by.
    auto jetzt = std::make_shared<qint64>(0);
    return [jetzt] {
        return *jetzt += 700;
    };
}

TEST_F(BerichtTest, ProcessingTimeoutMeldetJedeSekundeUndEinAbbruchHinterlaesstNichts)
{
    // The printer for the cancelled run. Its file must not exist at the end, so the uncancelled
    // trial run prints to a second printer with a file of its own.
    printing::PdfTestPrinter drucker(QStringLiteral("Berichtsdrucker"),
                                     pdf(QStringLiteral("d.pdf")));
    printing::PdfTestPrinter probedrucker(QStringLiteral("Probedrucker"),
                                          pdf(QStringLiteral("probe.pdf")));
    // A file from an earlier export, whose content shows whether a cancelled export touches its
    // target.
    QFile vorher(pdf());
    ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
    vorher.write("voriger Export");
    vorher.close();

    struct Fall
    {
        const char *auftrag;
        int art;
        // Starts the job and returns its result; probe selects the target of the trial run. The
        // preview ignores it, as it has no trial run.
        std::function<bool(DataReport &, bool probe)> starten;
    };
    const Fall faelle[] = {
        {"export", rptAsyncExport,
         [&](DataReport &r, bool probe) {
             return r.ExportReport(probe ? pdf(QStringLiteral("probe.pdf")) : pdf());
         }},
        {"print", rptAsyncPrint,
         [&](DataReport &r, bool probe) {
             return r.PrintReport(probe ? QStringLiteral("Probedrucker")
                                        : QStringLiteral("Berichtsdrucker"));
         }},
        {"preview", rptAsyncPreview,
         [&](DataReport &r, bool) {
             return r.Show(forms::vbModal);
         }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.auftrag);
        // Printing and export are cancelled at their last report, after the last page was
        // drawn; the preview while its pages are laid out.
        int abbrechenBei = 3;
        // A trial run with the same data and the same clock counts the reports of a full job. If
        // it gets N of them, cancelling at second N hits the last one. This relies on both runs
        // reading the clock equally often.
        if (fall.art != rptAsyncPreview) {
            DataReport_Zeitlimit probe;
            probe.setClock(schnelleUhr());
            probe.setDataSource(beispiel::vieleVerkaeufe(100));
            ASSERT_TRUE(fall.starten(probe, true));
            abbrechenBei = int(probe.aufrufe.size());
            // A later cancel than the fixed value for the preview; otherwise the job would end too
            // early to show that finished pages are dropped.
            ASSERT_GT(abbrechenBei, 3);
        }

        // Made on the heap and deleted at the end of the loop, because the report is still read
        // after Show has returned from the cancelled preview.
        auto *bericht = new DataReport_Zeitlimit;
        bericht->setClock(schnelleUhr());
        bericht->setDataSource(beispiel::vieleVerkaeufe(100));
        bericht->abbrechenBei = abbrechenBei;
        EXPECT_FALSE(fall.starten(*bericht, false)) << "the caller learns of the cancel";

        // No report may follow the cancel. The assertion also guards the indexing below, since a
        // shorter list would be read past its end.
        ASSERT_EQ(int(bericht->aufrufe.size()), abbrechenBei);
        for (int i = 0; i < abbrechenBei; ++i) {
            EXPECT_EQ(bericht->aufrufe[i].sekunden, i + 1);
            EXPECT_EQ(bericht->aufrufe[i].art, fall.art);
            // All reports of one job carry the same cookie, by which a handler can tell jobs
            // apart.
            EXPECT_EQ(bericht->aufrufe[i].cookie, bericht->aufrufe[0].cookie);
        }
        EXPECT_FALSE(bericht->isVisible());
        // The pages laid out before the cancel are thrown away.
        EXPECT_EQ(bericht->pageCount(), 0);
        delete bericht;
    }
    EXPECT_FALSE(QFile::exists(pdf(QStringLiteral("d.pdf")))) << "a cancelled print";
    ASSERT_TRUE(vorher.open(QIODevice::ReadOnly));
    EXPECT_EQ(vorher.readAll(), "voriger Export") << "a cancelled export changes no file";
}

TEST_F(BerichtTest, OhneAbbruchLaeuftDerAuftragDurchUndJederAuftragHatSeinCookie)
{
    DataReport_Zeitlimit bericht;
    bericht.setClock(schnelleUhr());
    // abbrechenBei stays 0 here, so each report is recorded and none cancels.
    bericht.setDataSource(beispiel::vieleVerkaeufe(30));
    ASSERT_TRUE(bericht.ExportReport(pdf()));
    ASSERT_FALSE(bericht.aufrufe.empty());
    for (size_t i = 0; i < bericht.aufrufe.size(); ++i)
        EXPECT_EQ(bericht.aufrufe[i].sekunden, int(i) + 1) << "no second left out";
    const long ersterAuftrag = bericht.aufrufe[0].cookie;
    // Emptied so that the first entry belongs to the second job; with the old entries kept, the
    // first cookie would be compared with itself.
    bericht.aufrufe.clear();
    ASSERT_TRUE(bericht.ExportReport(pdf()));
    EXPECT_NE(bericht.aufrufe.at(0).cookie, ersterAuftrag);
    EXPECT_EQ(pdfwerkzeug::qpdfCheck(pdf()).exitCode, 0);
}

TEST_F(BerichtTest, PrintReportDrucktAufDemGenanntenDrucker)
{
    printing::PdfTestPrinter drucker(QStringLiteral("Berichtsdrucker"), pdf());
    DataReport_Beispiel bericht;
    bericht.setDataSource(kleineVerkaeufe());
    ASSERT_TRUE(bericht.PrintReport(QStringLiteral("Berichtsdrucker")));
    // The total stands in the report footer, so finding it shows that the job reached its end.
    EXPECT_TRUE(pdfwerkzeug::text(pdf()).contains(QLatin1String("1.339,49")));

    try {
        // PrintReport does not return false for an unknown printer but lets the PrintError of the
        // printing layer through; false is its answer to a cancel.
        bericht.PrintReport(QStringLiteral("Fehlt"));
        ADD_FAILURE() << "no such printer";
    } catch (const printing::PrintError &fehler) {
        EXPECT_EQ(fehler.description, "Der Drucker \"Fehlt\" ist nicht eingerichtet.");
    }
}

TEST_F(BerichtTest, DieVorschauBlaettertZoomtDrucktUndExportiert)
{
    printing::PdfTestPrinter drucker(QStringLiteral("Berichtsdrucker"),
                                     pdf(QStringLiteral("d.pdf")));
    // The answers are set down in the order in which the clicks below ask for them: the printer, a
    // file name, the same file again, and the question about replacing it.
    forms::ScriptedDialogs dialoge;
    dialoge.expectPrinter(QStringLiteral("Berichtsdrucker"));
    // Given without an ending; the preview has to write export.pdf, which then exists when the
    // second export names it.
    dialoge.expectSaveFile(pdf(QStringLiteral("export")));
    dialoge.expectSaveFile(pdf(QStringLiteral("export.pdf")));
    dialoge.expectMessage(pdf(QStringLiteral("export.pdf")).prepend(QStringLiteral("Die Datei "))
                              + QStringLiteral(" ist bereits vorhanden. Soll sie ersetzt werden?"),
                          forms::vbNo, QStringLiteral("Exportieren"));

    auto *bericht = new DataReport_Eingerichtet;
    bericht->setDataSource(beispiel::vieleVerkaeufe(200));
    int seiten = 0;
    // Takes the place of the user while Show is modal. It has to end with Unload, because Show
    // returns only when the preview is closed.
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &vorschau = dynamic_cast<DataReport &>(form);
        EXPECT_EQ(vorschau.windowTitle(), "Umsätze Druckansicht");
        // Kept outside the hook, so the page counts of the files can be compared after the preview
        // is gone.
        seiten = vorschau.pageCount();
        EXPECT_EQ(vorschau.lbl_Seite->text(),
                  QStringLiteral("Seite 1 von ") + QString::number(seiten));
        EXPECT_FALSE(vorschau.cmd_Seite_zurueck->isEnabled());
        vorschau.cmd_Seite_vor->click();
        // previewPage counts from 0, so 1 is the page that the label calls "Seite 2".
        EXPECT_EQ(vorschau.previewPage(), 1);
        EXPECT_EQ(vorschau.lbl_Seite->text(),
                  QStringLiteral("Seite 2 von ") + QString::number(seiten));

        // The preview opens at 100 percent. The entries of cbo_Zoom carry the percentage as their
        // data, so 200 must double the width, with two pixels left for rounding.
        const int breite100 = vorschau.pic_Seite->pixmap().width();
        vorschau.cbo_Zoom->setCurrentIndex(vorschau.cbo_Zoom->findData(200));
        EXPECT_NEAR(vorschau.pic_Seite->pixmap().width(), 2 * breite100, 2);
        EXPECT_EQ(vorschau.previewPage(), 1) << "zoom keeps the page";

        vorschau.cmd_Drucken->click();
        vorschau.cmd_Exportieren->click(); // ".pdf" is added
        vorschau.cmd_Exportieren->click(); // the same file again: not replaced
        vorschau.Unload();
    });
    EXPECT_TRUE(bericht->Show(forms::vbModal));
    EXPECT_EQ(bericht->beendet, 1) << "Terminate on unload";

    EXPECT_GT(seiten, 1);
    // Printing and export take the whole report, although the preview stood on its second page.
    EXPECT_EQ(pdfwerkzeug::seiten(pdf(QStringLiteral("d.pdf"))).size(), seiten);
    EXPECT_EQ(pdfwerkzeug::seiten(pdf(QStringLiteral("export.pdf"))).size(), seiten);
    // Fails when a scripted answer was not used, for instance when the question about replacing
    // the file never came.
    EXPECT_TRUE(dialoge.verify());
}

// Escape closes the preview as its close button does; the report ends.
TEST_F(BerichtTest, EscapeSchliesstDieVorschau)
{
    auto *bericht = new DataReport_Eingerichtet;
    bericht->setDataSource(kleineVerkaeufe());
    // Starts as true, so the test also fails when the hook does not run or leaves before the key
    // is sent.
    bool offen_nach_escape = true;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        // A control gets the focus only in an active window, so the test waits for that before it
        // sets the focus.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto &vorschau = dynamic_cast<DataReport &>(form);
        // The focus is on the combo box, so Escape goes to a child control first and must still
        // close the preview.
        vorschau.cbo_Zoom->setFocus();
        QTest::keyClick(vorschau.cbo_Zoom, Qt::Key_Escape);
        offen_nach_escape = form.isLoaded() && form.Visible();
    });
    EXPECT_TRUE(bericht->Show(forms::vbModal));
    EXPECT_FALSE(offen_nach_escape);
    EXPECT_EQ(bericht->beendet, 1);
}

// The HTML export: every page with its texts in print order, escaped; hidden controls and texts
// under an opaque shape are left out (from the printed page too). A second export replaces the
// file, and one that cannot be written is an error with the path.
TEST_F(BerichtTest, DerHtmlExportZeigtDieSeitenUndLaesstVerdecktesAus)
{
    const QString datei = ordner.filePath(QStringLiteral("bericht.html"));
    // Reads the file anew at each call. One that cannot be opened gives an empty text, on which
    // the checks for expected content fail.
    const auto lesen = [&datei] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    {
        DataReport_Beispiel bericht;
        bericht.setDataSource(kleineVerkaeufe());
        // Holds the characters that HTML must escape and a carriage return, which has to become a
        // <br>.
        bericht.Sections(QStringLiteral("Kopfteil"))
            .Controls(QStringLiteral("ueberschrift"))
            .setCaption(QStringLiteral("Umsätze <A&B>\rzweite Zeile"));
        ASSERT_TRUE(bericht.ExportReportHTML(datei));
    }
    QString html = lesen();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Umsätze Druckansicht</title>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"seite\"")), 1);
    // Each text is searched for from the place of the one before, which checks the order as well
    // as the presence.
    qsizetype stelle = 0;
    for (const QString &text : QStringList {
             QStringLiteral(">Umsätze &lt;A&amp;B&gt;<br>zweite Zeile</div>"),
             QStringLiteral(">Stand: ") + heute() + QStringLiteral("</div>"),
             QStringLiteral(">Müller</div>"), QStringLiteral(">Äpfel Boskoop</div>"),
             QStringLiteral(">1.234,50</div>"), QStringLiteral(">Summe Kunde</div>"),
             QStringLiteral(">1.334,49</div>"), QStringLiteral(">Weiß</div>"),
             QStringLiteral(">Gesamtsumme (EUR)</div>"), QStringLiteral(">1.339,49</div>")}) {
        const qsizetype neu = html.indexOf(text, stelle);
        EXPECT_GT(neu, stelle) << text.toStdString();
        // A text that is not found gives -1; the maximum then keeps the last good place, so one
        // missing text does not upset the search for the next.
        stelle = qMax(stelle, neu);
    }
    EXPECT_FALSE(html.contains(QStringLiteral("nur bei Bedarf gezeigt")));

    {
        DataReport_Beispiel bericht;
        bericht.setDataSource(beispiel::vieleVerkaeufe(200));
        // A white cover over the total's caption, as the closing report covers its blocks.
        bericht.Sections(QStringLiteral("Fuss"))
            .shape(QStringLiteral("Abdeckung"), {2000, 100, 5000, 300},
                   {.fill = QColor(Qt::white)});
        // Replaces the file of the first export. The page count below would not match if old pages
        // were left in it.
        ASSERT_TRUE(bericht.ExportReportHTML(datei));
        EXPECT_GT(bericht.pageCount(), 1);
        html = lesen();
        EXPECT_EQ(html.count(QStringLiteral("<div class=\"seite\"")), bericht.pageCount());
        // The printed page leaves it out as well.
        ASSERT_TRUE(bericht.ExportReport(pdf()));
        const QStringList seiten = pdfwerkzeug::seiten(pdf());
        ASSERT_FALSE(seiten.isEmpty());
        EXPECT_FALSE(seiten.last().contains(QStringLiteral("Gesamtsumme")));
        // The cover hides only what lies under it in the footer; the group sums on the same page
        // stay.
        EXPECT_TRUE(seiten.last().contains(QStringLiteral("Summe Kunde")));
    }
    EXPECT_FALSE(html.contains(QStringLiteral("Gesamtsumme (EUR)")));
    // The cover reaches from 2000 to 7000, and the total's amount begins at 7000. It only touches
    // the edge and is therefore still exported, while the label from 2600 to 6100 lies wholly
    // underneath.
    EXPECT_TRUE(html.contains(QStringLiteral("data-name=\"Function2\"")));

    // A folder with the name of the file makes the write fail on any system, without changing
    // permissions.
    ASSERT_TRUE(QDir().mkpath(ordner.filePath(QStringLiteral("ordner.html"))));
    DataReport_Beispiel bericht;
    bericht.setDataSource(kleineVerkaeufe());
    try {
        bericht.ExportReportHTML(ordner.filePath(QStringLiteral("ordner.html")));
        ADD_FAILURE() << "no error";
    } catch (const printing::PrintError &fehler) {
        // Only the beginning is compared, as the reason that follows is not fixed by the test.
        EXPECT_TRUE(fehler.description.startsWith(QStringLiteral("Die Datei ")
                                                  + ordner.filePath(QStringLiteral("ordner.html"))
                                                  + QStringLiteral(" konnte nicht geschrieben "
                                                                   "werden: ")))
            << fehler.description.toStdString();
    }
}

TEST(Berichtswerte, ZahlenformateDatumUndLeereWerte)
{
    // Gives a money value as a record set holds it, to set beside the plain doubles in the table.
    const auto geld = [](const char *betrag) {
        return text::Currency::fromText(QString::fromLatin1(betrag)).value().toVariant();
    };
    struct Fall
    {
        QVariant wert;
        QString format;
        QString text;
    };
    // Covers rounding and the kinds of value. -0.004 becomes 0,00 without a minus sign, and 2.675
    // becomes 2,68 although the double lies just below it. Text that reads as a number is
    // formatted like one, other text passes unchanged. Without a format a number keeps the
    // decimals it has and a date is written as day, month and year. A null value gives an empty
    // text.
    const Fall faelle[] = {
        {1234.5, QStringLiteral("0,00"), QStringLiteral("1234,50")},
        {1234.5, QStringLiteral("#.##0,00"), QStringLiteral("1.234,50")},
        {-0.004, QStringLiteral("0,00"), QStringLiteral("0,00")},
        {2.675, QStringLiteral("0,00"), QStringLiteral("2,68")},
        {geld("1234567.125"), QStringLiteral("#.##0,00"), QStringLiteral("1.234.567,13")},
        {geld("7.5"), QString(), QStringLiteral("7,5")},
        {QStringLiteral("19.00"), QStringLiteral("0,00"), QStringLiteral("19,00")},
        {QStringLiteral("Straße"), QStringLiteral("0,00"), QStringLiteral("Straße")},
        {12.5, QString(), QStringLiteral("12,5")},
        {QDate(2026, 3, 1), QString(), QStringLiteral("01.03.2026")},
        {QDateTime(QDate(2026, 3, 1), QTime(17, 5)), QStringLiteral("dd.MM.yyyy"),
         QStringLiteral("01.03.2026")},
        {QStringLiteral("Brief"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("Brief")},
        {QVariant(), QStringLiteral("0,00"), QString()},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(formatValue(fall.wert, fall.format), fall.text)
            << fall.wert.toString().toStdString() << " " << fall.format.toStdString();

    // %d gives the short date and %D the long one with weekday and month name; the two differ only
    // in case, so the replacement must respect it.
    EXPECT_EQ(expandCaption(QStringLiteral("Datum: %d"), QDate(2026, 12, 17)), "Datum: 17.12.2026");
    EXPECT_EQ(expandCaption(QStringLiteral("%D"), QDate(2026, 12, 17)),
              "Donnerstag, 17. Dezember 2026");
}

TEST(Seiteneinrichtung, DerBerichtPasstZwischenDieRaender)
{
    // A4 upright, in twips. fit gets the paper this way round in each case and turns it itself
    // when the report is too wide.
    const double a4Breite = 11906;
    const double a4Hoehe = 16838;
    struct Fall
    {
        double berichtsbreite;
        bool quer;
        double links;
    };
    // 4725 fits with 1440 on both sides. 10665 does not, but is narrower than the paper, so the
    // rest is halved: (11906 - 10665) / 2 = 620.5. 13620 is wider than the upright page; turned,
    // 16838 - 2 * 1440 = 13958 leaves enough room for full margins.
    const Fall faelle[] = {
        {4725, false, 1440}, // the receipt
        {10665, false, (a4Breite - 10665) / 2}, // the quote: the margins shrink
        {13620, true, 1440}, // the list: landscape
    };
    for (const Fall &fall : faelle) {
        Layout layout(QStringLiteral("Test"));
        layout.reportWidth = fall.berichtsbreite;
        const PageSetup seite = PageSetup::fit(layout, a4Breite, a4Hoehe);
        EXPECT_EQ(seite.landscape, fall.quer) << fall.berichtsbreite;
        EXPECT_NEAR(seite.left, fall.links, 0.01) << fall.berichtsbreite;
        // For the landscape case the right edge is at 1440 + 13620 = 15060, so paperWidth has to
        // be the width after turning, not the 11906 passed in.
        EXPECT_LE(seite.left + fall.berichtsbreite, seite.paperWidth);
    }
}

} // namespace
