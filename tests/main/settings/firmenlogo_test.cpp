/*
 * Checks how the settings window handles the company logo: choosing a picture, storing its path in
 * Mandanten.Bild1, copying it to the data folder, and scaling, aligning and dragging it in the
 * preview. The file tests script the file dialog and the follow-up messages, click the search
 * button, then compare the database, the path box and the files on disk. On failure, all of these
 * must still show the old logo. The preview tests need no files; they compare sizes in twips with
 * the values in the size boxes.
 */
#include "tests/main/settings/konfiguration_fixture.h"

#include <QDir>
#include <QImage>

// Runs the tests below once per database type, which matters here because the logo path is stored
// in the database.
TYPED_TEST_SUITE(KonfigurationTest, Datenbankarten, Artname);

namespace {

// Asked once a readable picture has been chosen: Yes copies it to the data folder, No stores the
// chosen path as it is.
const QString frage = QStringLiteral(
    "Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert werden [JA] oder "
    "soll die Datenbank lediglich auf den ausgewählten Pfad verweisen [Nein] ?");

QString jpeg_anlegen(const QString &pfad)
{
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
    // returns the path.
    EXPECT_TRUE(bild.save(pfad, "JPG"));
    return pfad;
}

// The picture is chosen, to be copied, and the copy fails.
void kopie_misslingt_erwarten(forms::ScriptedDialogs &dialoge, const QString &bild)
{
    // The order is the order in which the dialogs appear: file choice, question answered with Yes,
    // then the failure message.
    dialoge.expectOpenFile(bild)
        .expectMessage(frage, forms::vbYes)
        .expectMessage("Die Bilddatei konnte nicht in das Datenverzeichnis kopiert werden. Das "
                       "bisherige Firmenlogo bleibt gespeichert.",
                       forms::vbOK, "Firmenlogo");
}

// Reads the path from the database rather than from the window, so a value that is merely
// displayed does not count as saved.
QString gespeicherter_pfad()
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT Bild1 FROM Mandanten WHERE ID = ?"),
                                     {Hauptfenster::AKT_MANDANT_ID});
}

} // namespace

TYPED_TEST(KonfigurationTest, LogoPfadWirdMitApostrophGespeichert)
{
    // The apostrophe would end a string literal if the path were pasted into SQL text, so the path
    // must come back unchanged.
    const QString ordner = Hauptfenster::Global_Arbeitspfad + "/Bilder von O'Brien";
    QDir().mkpath(ordner);
    const QString logo = jpeg_anlegen(ordner + "/logo.jpg");
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(logo).expectMessage(frage, forms::vbNo);
    k->cmd_suche_Bild->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(gespeicherter_pfad(), logo);
    EXPECT_EQ(k->txt_firmenlogo->text(), logo);

    // Cancelling the dialog changes nothing.
    dialoge.expectOpenFile("");
    k->cmd_suche_Bild->click();
    EXPECT_EQ(gespeicherter_pfad(), logo);
}

TYPED_TEST(KonfigurationTest, LogoWirdInDasDatenverzeichnisKopiert)
{
    const QString logo = jpeg_anlegen(Hauptfenster::Global_Arbeitspfad + "/logo.jpg");
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(logo).expectMessage(frage, forms::vbYes);
    k->cmd_suche_Bild->click();
    // The copy is named after the company's ID, not after the chosen file: for ID 1, logo.jpg
    // becomes 1.jpg.
    const QString ziel = ini::programFolder() + "/data/Mandanten/pics/"
        + QString::number(Hauptfenster::AKT_MANDANT_ID) + ".jpg";
    EXPECT_TRUE(QFileInfo(ziel).isFile());
    EXPECT_EQ(gespeicherter_pfad(), ziel);
    EXPECT_EQ(k->txt_firmenlogo->text(), ziel);
    EXPECT_FALSE(k->Bild1->pixmap().isNull());
}

TYPED_TEST(KonfigurationTest, MisslungeneKopieUndKeinBildSpeichernNichts)
{
    // This file is never created; the test only needs a stored path that must remain the same.
    const QString alt = Hauptfenster::Global_Arbeitspfad + "/alt.jpg";
    this->ausfuehren(QStringLiteral("UPDATE Mandanten SET Bild1 = '%1'").arg(alt));
    const QString logo = jpeg_anlegen(Hauptfenster::Global_Arbeitspfad + "/neu.jpg");
    // A file where the copy's folder should be: the copy cannot land.
    QDir().mkpath(ini::programFolder() + "/data/Mandanten");
    QFile sperre(ini::programFolder() + "/data/Mandanten/pics");
    // Opening for writing creates the empty file that takes the folder's name.
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    kopie_misslingt_erwarten(dialoge, logo);
    k->cmd_suche_Bild->click();
    EXPECT_EQ(gespeicherter_pfad(), alt);
    EXPECT_EQ(k->txt_firmenlogo->text(), alt);

    // The content decides, not the .jpg ending. No question is scripted, because an unreadable
    // picture is refused before the choice between copy and reference.
    const QString text_statt_bild = Hauptfenster::Global_Arbeitspfad + "/kein_bild.jpg";
    QFile f(text_statt_bild);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Bild");
    f.close();
    dialoge.expectOpenFile(text_statt_bild)
        .expectMessage("Die gewählte Datei ist kein lesbares Bild. Das Firmenlogo bleibt "
                       "unverändert.",
                       forms::vbOK, "Firmenlogo");
    k->cmd_suche_Bild->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(gespeicherter_pfad(), alt);
    EXPECT_EQ(k->txt_firmenlogo->text(), alt);
}

// The copy that fails halfway (here: the file size limit is reached) leaves the company's
// current logo file as it was, as the message says.
TYPED_TEST(KonfigurationTest, MisslungeneKopieLaesstDasBisherigeLogo)
{
    const QString ordner = ini::programFolder() + "/data/Mandanten/pics";
    QDir().mkpath(ordner);
    const QString ziel = ordner + "/" + QString::number(Hauptfenster::AKT_MANDANT_ID) + ".jpg";
    jpeg_anlegen(ziel);
    // An empty string means the write succeeded; anything else stops the test.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Mandanten SET Bild1 = ?"), {ziel}),
              QString());
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray alt = f.readAll();
    f.close();
    // a large picture that no simple coder makes smaller than the limit below
    QImage gross(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < gross.height(); ++y)
        for (int x = 0; x < gross.width(); ++x)
            gross.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    const QString neu = Hauptfenster::Global_Arbeitspfad + "/neu.png";
    ASSERT_TRUE(gross.save(neu, "PNG"));
    // Makes sure the new file exceeds the limit set below. If the old logo has 700 bytes, the
    // limit is 800 and the new picture is larger than 1400.
    ASSERT_GT(QFileInfo(neu).size(), 2 * alt.size());

    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    kopie_misslingt_erwarten(dialoge, neu);
    {
        // The limit applies only within this block, so that it affects the copy and nothing after
        // it. The extra 100 bytes leave room for the old logo's size but not for the new picture.
        const Dateigroesse_begrenzt grenze(alt.size() + 100);
        k->cmd_suche_Bild->click();
    }
    EXPECT_TRUE(dialoge.verify());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt);
    EXPECT_EQ(gespeicherter_pfad(), ziel);
    EXPECT_EQ(k->txt_firmenlogo->text(), ziel);
    // The old logo must be the only file in the folder, so no partial copy is left behind either.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList {QFileInfo(ziel).fileName()});
}

TYPED_TEST(KonfigurationTest, LogoGroesseUndAusrichtung)
{
    Konfiguration *k = this->fenster();
    QLineEdit *breite = k->text("Bild1_weite");
    QLineEdit *hoehe = k->text("Bild1_hoehe");
    struct Fall
    {
        const char *eingabe;
        const char *danach;
        double logobreite;
    };
    // The preview width is 0.8 times the box value: 20000 is capped to 11200 and gives 8960, and
    // "2568,75" with a decimal comma gives 2055. A negative entry is replaced by 100, while "0"
    // and "abc" stay in the box; all three give a width of 80.
    const Fall faelle[] = {{"20000", "11200", 8960},
                           {"-5", "100", 80},
                           {"0", "0", 80},
                           {"abc", "abc", 80},
                           {"2568,75", "2568,75", 2055}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        breite->setText(QLatin1String(f.eingabe));
        EXPECT_EQ(breite->text(), QLatin1String(f.danach));
        EXPECT_DOUBLE_EQ(k->logo_twips().width(), f.logobreite);
    }
    // Height uses the factor 0.7, so 3000 gives 2100. The warning shows at 3000 and is gone at
    // 2500. isHidden is asked because it does not depend on the tab being visible.
    hoehe->setText("3000");
    EXPECT_DOUBLE_EQ(k->logo_twips().height(), 2100);
    EXPECT_FALSE(k->findChild<QWidget *>("lbl_bild1_hoehe_warning")->isHidden());
    hoehe->setText("2500");
    EXPECT_TRUE(k->findChild<QWidget *>("lbl_bild1_hoehe_warning")->isHidden());

    forms::ComboBox *ausrichtung = k->combo("Combo_Firmenlogo_Ausrichtung");
    // The width is still 2055 from the last case. Right-aligned: 9015 - 200 - 2055 = 6760;
    // centred: (9015 - 2055) / 2 = 3480; left-aligned is a fixed 120.
    for (const auto &[text, links] :
         {std::pair {"rechts", 6760.0}, {"zentriert", 3480.0}, {"links", 120.0}}) {
        ausrichtung->setCurrentIndex(ausrichtung->findText(QLatin1String(text)));
        EXPECT_DOUBLE_EQ(k->logo_twips().left(), links) << text;
    }
    // The tooltip converts back to box values and rounds: 2055 / 0.8 = 2568.75 becomes 2569, and
    // 2175 / 0.7 becomes 3107.
    EXPECT_EQ(konfiguration::logo_tooltip(2055, 2175), "(Breite: 2569   Höhe: 3107)");
}

// Dragging the left edge of a right-aligned logo: each move left of it adds 60 twips there; the
// release writes the size into the boxes and the right edge stands at 9015 - 200 again.
TYPED_TEST(KonfigurationTest, LogoKanteMitDerMausZiehen)
{
    Konfiguration *k = this->fenster();
    k->SSTab1->setCurrentIndex(1);
    QLabel *logo = k->Bild1;
    const QRectF vorher = k->logo_twips();
    ASSERT_EQ(k->combo("Combo_Firmenlogo_Ausrichtung")->currentText(), "rechts");
    // Three pixels inside the left edge is close enough to grip it, which the cursor shape
    // confirms before the button is pressed.
    const QPointF links_am_rand(3, logo->height() / 2.0);
    this->maus(logo, QEvent::MouseMove, links_am_rand);
    EXPECT_EQ(k->zeiger().zeiger, layoutvorschau::Zeiger::WestOst);
    EXPECT_EQ(logo->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(logo->toolTip(), konfiguration::logo_tooltip(vorher.width(), vorher.height()));
    this->maus(logo, QEvent::MouseButtonPress, links_am_rand, Qt::LeftButton);
    // The moves go to x -4, -5 and -6, all left of the edge. Three steps of 60 twips make 180,
    // independent of how far each one goes.
    for (int i = 0; i < 3; ++i)
        this->maus(logo, QEvent::MouseMove, {-4.0 - i, logo->height() / 2.0}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(k->logo_twips().width(), vorher.width() + 180);
    EXPECT_DOUBLE_EQ(k->logo_twips().right(), vorher.right());
    // While dragging the boxes keep their values.
    EXPECT_EQ(k->text("Bild1_weite")->text(), "");
    this->maus(logo, QEvent::MouseButtonRelease, {-6, logo->height() / 2.0});
    EXPECT_FALSE(k->zeiger().groesse_aendern);
    // The release converts preview twips to box values with the inverse factors, 1.25 for width
    // and 1 / 0.7 for height, rounded to whole numbers.
    EXPECT_EQ(k->text("Bild1_weite")->text(),
              QString::number(std::nearbyint((vorher.width() + 180) * 1.25)));
    EXPECT_EQ(k->text("Bild1_hoehe")->text(),
              QString::number(std::nearbyint(vorher.height() * 1.42857142857143)));
    EXPECT_DOUBLE_EQ(k->logo_twips().left() + k->logo_twips().width(), 9015 - 200);
    // The preview's background shows the arrow again.
    this->maus(k->Picture_Druck_layout_vorschau, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(k->zeiger().zeiger, layoutvorschau::Zeiger::Pfeil);
}
