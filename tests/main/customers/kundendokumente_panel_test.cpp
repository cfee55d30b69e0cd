/*
 * Works the document panel of a customer by calling its click handlers directly: texts, pictures,
 * scans and the document folder. The panel learns the customer through a callback that returns
 * kunde_, and it finds the files below the global work folder, which the fixture turns into a
 * temporary directory. A test creates files, opens a view, picks an entry by name and then
 * compares the list, the controls and the files on disk. Questions are answered from
 * ScriptedDialogs, and opened URLs are recorded.
 */
#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/customers/kundenbilder.h"
#include "main/customers/kundendokumente.h"
#include "main/customers/kundendokumente_panel.h"
#include "platform/forms/listbox.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/richtext/richtextbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class Dokumentenpanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorher_ = Hauptfenster::Global_Arbeitspfad;
        Hauptfenster::Global_Arbeitspfad = arbeit_.path();
        // The number is asked for through this function, so a test changes the customer by
        // assigning kunde_.
        panel_.kunden_id = [this] {
            return kunde_;
        };
        // The opener is global: the previous one is kept for TearDown, and true reports the URL as
        // opened.
        oeffner_ = Public::dateioeffner_setzen([this](const QUrl &url) {
            geoeffnet_ << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        Public::dateioeffner_setzen(std::move(oeffner_));
        Hauptfenster::Global_Arbeitspfad = vorher_;
    }
    // Creates the file with its folders below the work folder; it is closed on return, so the
    // panel can read the content at once.
    QString datei(const QString &relativ, const QByteArray &inhalt = {})
    {
        const QString pfad = arbeit_.filePath(relativ);
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // Collects the file names in the order shown, so a comparison covers the sorting as well.
    QStringList liste() const
    {
        QStringList namen;
        for (int i = 0; i < panel_.Listbox_externe_texte->ListCount(); ++i)
            namen << panel_.Listbox_externe_texte->List(i);
        return namen;
    }
    // Picks an entry by name, because indexes shift when files are added. The ASSERT ends this
    // helper only, not the test that called it.
    void waehlen(const QString &name)
    {
        const QStringList namen = liste();
        ASSERT_TRUE(namen.contains(name)) << name.toStdString();
        panel_.Listbox_externe_texte->setListIndex(int(namen.indexOf(name)));
    }

    QTemporaryDir arbeit_;
    KundenDokumente panel_;
    qint32 kunde_ = 7;
    QStringList geoeffnet_;
    Public::Oeffner oeffner_;
    QString vorher_;
};

TEST_F(Dokumentenpanel, TexteDesKundenAnlegenZeigenSpeichern)
{
    datei(QStringLiteral("data/kunden/texte/7_0_Brief.doc"), "{\\rtf1 Hallo Welt}");
    datei(QStringLiteral("data/kunden/texte/7_1_Angebot.doc"));
    // Number 70 also begins with a 7, so comparing just the first digits would list this file too.
    datei(QStringLiteral("data/kunden/texte/70_0_x.doc"));
    panel_.cmd_texte_ankucken_Click();
    EXPECT_TRUE(panel_.texte_ansicht_aktiv());
    EXPECT_EQ(liste(), (QStringList {"7_0_Brief.doc", "7_1_Angebot.doc"}));
    // The panel itself is not shown in the test, so isVisible would be false for its controls;
    // isVisibleTo tells whether a control would appear together with the panel.
    EXPECT_FALSE(panel_.bild_drehen->isVisibleTo(&panel_));
    EXPECT_TRUE(panel_.externe_texte_neu->isVisibleTo(&panel_));

    EXPECT_TRUE(panel_.txt_mail_textfeld->isReadOnly()); // nothing chosen: nothing to type into
    waehlen(QStringLiteral("7_0_Brief.doc"));
    EXPECT_EQ(panel_.txt_mail_textfeld->Text(), QStringLiteral("Hallo Welt"));
    EXPECT_FALSE(panel_.txt_mail_textfeld->isReadOnly());
    panel_.txt_mail_textfeld->setText(QStringLiteral("Neuer Text"));
    panel_.externe_texte_speichern_text_Click();
    // Reads the saved file with a second box, so that the plain text is compared and not the RTF
    // code around it.
    richtext::RichTextBox gelesen;
    gelesen.LoadFile(arbeit_.filePath(QStringLiteral("data/kunden/texte/7_0_Brief.doc")));
    EXPECT_EQ(gelesen.Text(), QStringLiteral("Neuer Text"));

    const QString ordner = kundendokumente::texteordner(arbeit_.path());
    forms::ScriptedDialogs dialoge;
    // Two texts exist, so the new one gets number 2. The typed "../Brief" turns into "_Brief",
    // which gives 7_2__Brief.doc inside the folder.
    dialoge.expectInput(QStringLiteral("../Brief"), kundendokumente::name_frage,
                        kundendokumente::name_titel);
    dialoge.expectMessage(
        kundendokumente::textdokument_erzeugt_text(ordner, QStringLiteral("7_2__Brief.doc")),
        forms::vbOK, QString());
    panel_.externe_texte_neu_Click();
    EXPECT_EQ(liste(), (QStringList {"7_0_Brief.doc", "7_1_Angebot.doc", "7_2__Brief.doc"}));
    // Entry 0 is the input box for the name, entry 1 the message.
    EXPECT_EQ(dialoge.shown().at(1).icon(), forms::vbInformation);

    dialoge.expectInput(QString(), kundendokumente::name_frage, kundendokumente::name_titel);
    panel_.externe_texte_neu_Click(); // Cancel: nothing
    EXPECT_EQ(liste().size(), 3);
}

TEST_F(Dokumentenpanel, LoeschenFragtInJederAnsicht)
{
    const QString brief = datei(QStringLiteral("data/kunden/texte/7_0_Brief.doc"));
    panel_.cmd_texte_ankucken_Click();
    waehlen(QStringLiteral("7_0_Brief.doc"));
    forms::ScriptedDialogs dialoge;
    const QString frage = kundendokumente::loeschen_frage(QStringLiteral("7_0_Brief.doc"));
    // After No the file must still exist; the same question is then asked again and answered with
    // Yes.
    dialoge.expectMessage(frage, forms::vbNo, kundendokumente::loeschen_titel);
    panel_.externe_texte_loeschen_Click();
    EXPECT_TRUE(QFileInfo::exists(brief));
    dialoge.expectMessage(frage, forms::vbYes, kundendokumente::loeschen_titel);
    panel_.externe_texte_loeschen_Click();
    EXPECT_FALSE(QFileInfo::exists(brief));
    EXPECT_TRUE(liste().isEmpty());
    panel_.externe_texte_loeschen_Click(); // nothing chosen: no question
}

TEST_F(Dokumentenpanel, DrehtNurDasGezeigteBildImEigenenFormat)
{
    // The picture is wider than high and has a single red corner, so both the swapped sides and
    // the direction of the turn can be checked.
    QImage bild(4, 2, QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setPixel(0, 0, qRgb(255, 0, 0));
    const QString pfad = arbeit_.filePath(QStringLiteral("data/kunden/bilder/7_0_Plan.bmp"));
    QDir().mkpath(QFileInfo(pfad).path());
    // The turned picture must be stored as PNG again: the content decides the format, not the
    // ending.
    ASSERT_TRUE(bild.save(pfad, "png")); // PNG content under a .bmp name

    panel_.bild_drehen_Click(); // no pictures view: nothing
    panel_.cmd_bilder_ankucken_Click();
    EXPECT_EQ(liste(), QStringList {"7_0_Plan.bmp"});
    panel_.bild_drehen_Click(); // no picture shown yet: nothing
    EXPECT_EQ(QImage(pfad).size(), QSize(4, 2));

    waehlen(QStringLiteral("7_0_Plan.bmp"));
    panel_.bild_drehen_Click();
    EXPECT_EQ(QImageReader::imageFormat(pfad), QByteArray("png"));
    const QImage gedreht(pfad);
    // Must hold before a pixel is read, as the coordinates are valid only in a picture of this
    // size.
    ASSERT_EQ(gedreht.size(), QSize(2, 4));
    // In a clockwise turn (x, y) goes to (height - 1 - y, x), so with height 2 the corner (0, 0)
    // goes to (1, 0).
    EXPECT_EQ(gedreht.pixel(1, 0), qRgb(255, 0, 0)); // top left went to top right
    EXPECT_FALSE(panel_.picScanBild->pixmap().isNull());
}

TEST_F(Dokumentenpanel, ScanMitSicheremNamenUndOhneUeberschreiben)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    bild.fill(Qt::green);
    const QString vorlage = arbeit_.filePath(QStringLiteral("vorlage.png"));
    ASSERT_TRUE(bild.save(vorlage, "png"));
    datei(QStringLiteral("data/kunden/bilder/7_0_a.jpg"), "alt");
    datei(QStringLiteral("data/kunden/bilder/7_1_Vertrag.jpg"), "alt"); // 7_0 was deleted once
    // What remains is one file that carries number 1. A number taken from the count alone would be
    // 1 again and hit the existing 7_1_Vertrag.jpg.
    QFile::remove(arbeit_.filePath(QStringLiteral("data/kunden/bilder/7_0_a.jpg")));
    // The panel gets its scan source from this function; here the "scanner" delivers the prepared
    // PNG.
    panel_.scanquelle = [&] {
        bilddateien::Scanquelle q;
        q.datei_waehlen = [&] {
            return vorlage;
        };
        return q;
    };
    panel_.cmd_bilder_ankucken_Click();
    // Number 1 is taken under this name, so the scan has to go to number 2.
    const QString ziel = arbeit_.filePath(QStringLiteral("data/kunden/bilder/7_2_Vertrag.jpg"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("Vertrag"), kundendokumente::name_frage,
                        kundendokumente::name_titel);
    dialoge.expectMessage(kundenbilder::scan_erfolg_text(ziel), forms::vbOK,
                          kundenbilder::scan_erfolg_titel);
    panel_.bild_scannen_Click();
    EXPECT_TRUE(QFileInfo::exists(ziel));
    QFile alt(arbeit_.filePath(QStringLiteral("data/kunden/bilder/7_1_Vertrag.jpg")));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    // The three old bytes show that the existing file was not written to.
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));

    kunde_ = 0; // a new customer: no files under another customer's number
    // The name is asked for first even without a customer; the refusal comes after it.
    dialoge.expectInput(QStringLiteral("Vertrag"), kundendokumente::name_frage,
                        kundendokumente::name_titel);
    dialoge.expectMessage(kundendokumente::ohne_kunde_text, forms::vbOK,
                          kundendokumente::ohne_kunde_titel);
    panel_.bild_scannen_Click();
}

TEST_F(Dokumentenpanel, AblageDesKunden)
{
    // Opening this view also creates the customer's folder, which did not exist before.
    panel_.cmd_explorer_ankucken_Click();
    const QString ablage = arbeit_.filePath(QStringLiteral("data/kunden/Dokumentablage/7"));
    EXPECT_TRUE(QDir(ablage).exists());
    // The panel's path ends with a slash, while the URL opened below has none.
    EXPECT_EQ(panel_.ablage_pfad(), ablage + QLatin1Char('/'));
    EXPECT_TRUE(panel_.cmd_call_externe_Anwendung1->isVisibleTo(&panel_));
    EXPECT_FALSE(panel_.txt_mail_textfeld->isVisibleTo(&panel_));
    panel_.cmd_oeffne_Dokument_PFad_im_explorer_Click();
    EXPECT_EQ(geoeffnet_, QStringList {QUrl::fromLocalFile(ablage).toString()});
}

} // namespace
