/*
 * Checks how a printer is chosen, listed and handed to a print job, and how fonts are loaded and
 * offered for choice. The chosen printer is state kept between calls, so a test sets it first and
 * then reads it back or prints with it. Tests that need files or settings create a
 * TempProgrammordner before they write to it or to ini::configPath(). Message boxes are scripted
 * through ScriptedDialogs, which is told the expected text before the call that shows it.
 */
#include "main/core/drucker.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/printing/printer.h"
#include "tests/main/core/temp_programmordner.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Public;

namespace {

const QStringList zweiDrucker = {QStringLiteral("Kyocera FS-1020"), QStringLiteral("Bondrucker")};

TEST(DruckerSetzen, WaehltNurDenExaktenNamen)
{
    // A valid choice has to be in place first: the refused names below are judged by whether this
    // one survives them.
    ASSERT_TRUE(drucker_setzen(QStringLiteral("Bondrucker"), zweiDrucker));
    EXPECT_EQ(aktueller_drucker(), "Bondrucker");

    struct Fall
    {
        QString name;
        QStringList installiert;
    };
    // "Kyocera" is only the start of an installed name, so a prefix match is not enough. The last
    // case shows that a name chosen before is still refused when the list passed in is empty.
    const Fall abgelehnt[] = {
        {QStringLiteral("bondrucker"), zweiDrucker}, // differs only in case
        {QStringLiteral("Kyocera"), zweiDrucker},
        {QString(), zweiDrucker},
        {QStringLiteral("Bondrucker"), {}}, // no printer installed
    };
    for (const Fall &fall : abgelehnt) {
        EXPECT_FALSE(drucker_setzen(fall.name, fall.installiert)) << fall.name.toStdString();
        EXPECT_EQ(aktueller_drucker(), "Bondrucker") << "the current printer stays";
    }
}

TEST(Druckerliste, LeererEintragZuerstUndAuswahlDesAktuellen)
{
    const Druckerliste mitAktuellem =
        druckerliste_bilden(zweiDrucker, QStringLiteral("Bondrucker"));
    // The blank entry takes index 0, so an installed printer at position i of the input lands at i
    // + 1: "Bondrucker" is at 1 in zweiDrucker and is selected as 2.
    EXPECT_EQ(mitAktuellem.eintraege, QStringList({QString(), zweiDrucker[0], zweiDrucker[1]}));
    EXPECT_EQ(mitAktuellem.auswahl, 2);

    // -1 is the combo box value for no selection. An empty current name also gives -1 and does not
    // pick the blank entry at index 0, although the texts are equal.
    EXPECT_EQ(druckerliste_bilden(zweiDrucker, QStringLiteral("Fehlt")).auswahl, -1);
    EXPECT_EQ(druckerliste_bilden(zweiDrucker, QString()).auswahl, -1);

    const Druckerliste ohneDrucker = druckerliste_bilden({}, QString());
    EXPECT_EQ(ohneDrucker.eintraege, QStringList({QString()}));
    EXPECT_EQ(ohneDrucker.auswahl, -1);
}

TEST(Druckerliste, FuelltDieAuswahlMitDenInstalliertenDruckern)
{
    QComboBox liste;
    // An old entry is put in first, so the count below is right only if loading clears the box
    // before filling it.
    liste.addItem(QStringLiteral("alt"));
    druckerliste_laden(&liste);
    // The expected count is taken from the machine itself, so the test also holds where no printer
    // is installed: the box then has just the blank entry.
    ASSERT_EQ(liste.count(), installierte_drucker().size() + 1);
    EXPECT_EQ(liste.itemText(0), "");
    EXPECT_NE(liste.findText(QStringLiteral("alt")), 0);
}

TEST(DruckerAnwenden, EinDruckauftragGehtAnDenGewaehltenDrucker)
{
    TempProgrammordner ordner;
    const QString pdf = ordner.datei(QStringLiteral("bon.pdf"));
    // The test printer has to exist before the choice below, because drucker_setzen without a list
    // must accept its name. It stays in scope until the output file has been checked.
    printing::PdfTestPrinter testdrucker(QStringLiteral("Bondrucker Kasse 2"), pdf);
    ASSERT_TRUE(drucker_setzen(QStringLiteral("Bondrucker Kasse 2")));

    QPrinter auftrag;
    // The printer is applied before the painter begins, since a QPrinter does not take a new
    // printer or output file while a job is active on it.
    drucker_anwenden(auftrag);
    QPainter maler;
    ASSERT_TRUE(maler.begin(&auftrag));
    maler.drawText(100, 100, QStringLiteral("Bon"));
    // Ending the painter completes the job; the existence check on the file makes sense only after
    // this.
    maler.end();
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(Standarddrucker, KommtAusDerSektionDesDruckformulars)
{
    TempProgrammordner ordner;
    ini::writeString(ini::configPath(), QStringLiteral("DataReport_Rechnung"),
                     QStringLiteral("StandardDrucker"), QStringLiteral("Kyocera FS-1020"));
    EXPECT_EQ(standarddrucker_lesen(QStringLiteral("DataReport_Rechnung")), "Kyocera FS-1020");
    // The setting was written for one form's section only, so another form reads an empty name and
    // not its neighbour's printer.
    EXPECT_EQ(standarddrucker_lesen(QStringLiteral("DataReport_Lieferschein")), "");
}

const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

TEST(Schriftart, EineDateiOhneSchriftGibtDieFehlermeldung)
{
    TempProgrammordner ordner;
    QFile keineSchrift(ordner.datei(QStringLiteral("kaputt.ttf")));
    ASSERT_TRUE(keineSchrift.open(QIODevice::WriteOnly));
    // The file exists, can be read and has the right ending, so a refusal can only come from its
    // content.
    keineSchrift.write("keine Schrift");
    // QFile buffers its writes. Without closing, the font loader could find an empty file instead
    // of the text.
    keineSchrift.close();

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Funktion ist gescheitert"), forms::vbOK,
                          QStringLiteral("Fehler"));
    EXPECT_FALSE(schriftart_laden(keineSchrift.fileName()));
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
}

TEST(BarcodeSchriftart, FehlendeDateiWirdGemeldetUndNichtGeladen)
{
    TempProgrammordner ordner;
    ini::writeString(ini::configPath(), QStringLiteral("Programmeinstellungen"),
                     QStringLiteral("BARCODE_FONT_URL"),
                     QStringLiteral("https://schriften.example/free3of9.zip"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Datei ") + ordner.datei(QStringLiteral("FRE3OF9X.ttf"))
        + QStringLiteral(" wurde noch nicht im Programmordner ") + ordner.pfad()
        + QStringLiteral(" gefunden. Die Download Seite der Schriftart wird nun geöffnet. Die "
                         "Datei muss nach dem Download von Ihnen manuell in das Programm "
                         "Verzeichnis ")
        + ordner.pfad()
        + QStringLiteral(" kopiert werden und anschließend nochmal auf die Schaltfläche "
                         "Schriftart installieren gedrückt werden."));
    // The function that opens a page is passed in, so no browser starts here. The list records
    // both the address and the number of calls, and returning true reports the page as opened.
    QList<QUrl> geoeffnet;
    barcode_schriftart_installieren([&geoeffnet](const QUrl &url) {
        geoeffnet << url;
        return true;
    });
    EXPECT_EQ(geoeffnet,
              QList<QUrl>({QUrl(QStringLiteral("https://schriften.example/free3of9.zip"))}));
    EXPECT_FALSE(QFile::exists(ordner.datei(Barcode_Schriftart_Datei))) << "nothing downloaded";
    EXPECT_FALSE(schriftart_vorhanden(Barcode_Schriftart_Name));
}

TEST(BarcodeSchriftart, OeffnetNurEineWebadresse)
{
    // An empty setting and two schemes other than web addresses: for each of them the opener must
    // not be called, and the notice drops the sentence about the download page.
    for (const QString &adresse :
         {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)")}) {
        TempProgrammordner ordner;
        ini::writeString(ini::configPath(), QStringLiteral("Programmeinstellungen"),
                         QStringLiteral("BARCODE_FONT_URL"), adresse);
        forms::ScriptedDialogs dialoge;
        // Without a page to open the notice says only what to do.
        dialoge.expectMessage(
            QStringLiteral("Datei ") + ordner.datei(QStringLiteral("FRE3OF9X.ttf"))
            + QStringLiteral(" wurde noch nicht im Programmordner ") + ordner.pfad()
            + QStringLiteral(" gefunden. Sie muss von Ihnen manuell in das Programm Verzeichnis ")
            + ordner.pfad()
            + QStringLiteral(" kopiert werden und anschließend nochmal auf die Schaltfläche "
                             "Schriftart installieren gedrückt werden."));
        bool geoeffnet = false;
        // The assignment is also the return value, so one expression records the call and reports
        // success.
        barcode_schriftart_installieren([&geoeffnet](const QUrl &) { return geoeffnet = true; });
        EXPECT_FALSE(geoeffnet) << adresse.toStdString();
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
    }
}

TEST(BarcodeSchriftart, EineAndereSchriftUnterDemDateinamenWirdNichtBehalten)
{
    if (!QFile::exists(dejavu))
        GTEST_SKIP() << "no DejaVu font file here";
    TempProgrammordner ordner;
    // A real font under the expected file name gets past the check for a missing file, so the
    // failure has to come from the font's name not being the barcode font's.
    ASSERT_TRUE(QFile::copy(dejavu, ordner.datei(Barcode_Schriftart_Datei)));
    // The families are noted before the attempt and compared afterwards, so a wrong font that
    // stayed registered under a new family name would show up.
    const QStringList vorher = QFontDatabase::families();

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Funktion ist gescheitert"), forms::vbOK,
                          QStringLiteral("Fehler"));
    barcode_schriftart_installieren([](const QUrl &) {
        ADD_FAILURE() << "no page to open for a file that is there";
        return false;
    });
    EXPECT_FALSE(schriftart_vorhanden(Barcode_Schriftart_Name));
    EXPECT_EQ(QFontDatabase::families(), vorher);
}

TEST(Schriftarten, GroessenVonEinsBisNeunundsechzigUndStandAmCursor)
{
    QTextEdit text;
    QTextCharFormat format;
    format.setFontPointSize(13);
    text.setCurrentCharFormat(format);
    QComboBox schriften;
    QComboBox groessen;
    groessen.addItem(QStringLiteral("alt"));
    schriftarten_auflisten(&text, &schriften, &groessen);

    // The 35 entries fit steps of two from 1 to 69: (69 - 1) / 2 + 1 = 35. The old entry must be
    // gone for this count. The size 13 set above is odd and so can be selected in this box, which
    // is not editable.
    ASSERT_EQ(groessen.count(), 35);
    EXPECT_EQ(groessen.itemText(0), "1");
    EXPECT_EQ(groessen.itemText(34), "69");
    EXPECT_EQ(groessen.currentText(), "13");
    EXPECT_EQ(schriften.count(), QFontDatabase::families().size());
    EXPECT_EQ(schriften.findText(QString()), -1) << "no empty entry";
}

TEST(Schriftarten, StandDerBoxOhneEigenesFormatUndFehlendeSchrift)
{
    // The cursor's format names neither family nor size: the box's own font is shown, and a
    // family this machine lacks as the family that stands in for it.
    const QString fehlt = QStringLiteral("Schrift die es hier nicht gibt");
    // The second case needs a family that is really absent; otherwise no substitute would be shown
    // and the case would prove nothing.
    ASSERT_FALSE(QFontDatabase::families().contains(fehlt));
    // A punkte of 0 means that the size is given in pixels. At 96 dots per inch 16 pixels are 16 *
    // 72 / 96 = 12 points, so both cases expect "12".
    const struct
    {
        QString familie;
        int punkte, pixel;
        const char *groesse;
    } faelle[] = {{QStringLiteral("DejaVu Sans"), 12, 0, "12"}, {fehlt, 0, 16, "12"}};
    for (const auto &f : faelle) {
        QTextEdit text;
        QFont schrift(f.familie);
        if (f.punkte)
            schrift.setPointSize(f.punkte);
        else
            schrift.setPixelSize(f.pixel);
        // The font is set on the document and not on the cursor's format, which therefore stays
        // without family and size.
        text.document()->setDefaultFont(schrift);
        QComboBox schriften;
        QComboBox groessen;
        // 12 is even and not among the listed sizes. An editable box can show it as text, while a
        // fixed one could only select an existing entry.
        groessen.setEditable(true);
        schriftarten_auflisten(&text, &schriften, &groessen);
        const QString erwartet = QFontInfo(schrift).family();
        ASSERT_FALSE(erwartet.isEmpty());
        EXPECT_EQ(schriften.currentText(), erwartet) << f.familie.toStdString();
        EXPECT_EQ(groessen.currentText(), f.groesse) << f.familie.toStdString();
    }
}

} // namespace
