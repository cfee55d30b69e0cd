/*
 * Tests the help texts found by window name and number, the window that shows them, and the
 * picture viewer. The lookup tests call quick_help_text directly; the window tests hand over a
 * widget whose objectName is the key and compare the text on show with the same lookup.
 * forms::instance gives one shared window per type, so a test unloads what it opened before the
 * next one starts. Callbacks set on the classes outlive a test as well and are reset by hand.
 */
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "tests/main/core/jet_testdatenbank.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

using public3::quick_help_text;

namespace {

const QString artikel = QStringLiteral("Artikelverwaltung");
const QString kunden = QStringLiteral("KundenVerwaltung");

TEST(QuickHelpText, AnfaengeDerTexte)
{
    struct Fall
    {
        QString fenster;
        int n;
        QString anfang;
    };
    // Pins only how each text begins. Number 7 is left out here because its whole text is compared
    // below.
    const Fall faelle[] = {
        {artikel, 0, QStringLiteral("Dem Artikel kann eine neue Kategorie hinterlegt werden")},
        {artikel, 1, QStringLiteral("Über die Schaltfläche [Kategorien verwalten...]")},
        {artikel, 2,
         QStringLiteral(
             "Die Artikel Hinweise 1 & 2 können einem Artikel optional hinterlegt werden.")},
        {artikel, 3, QStringLiteral("Der vk brutto ist der reguläre Verkaufspreis des Artikel.")},
        {artikel, 4,
         QStringLiteral("Optional können dem Artikel neben dem regulären Verkaufspreis")},
        {artikel, 5, QStringLiteral("Wenn die Pfand Funktion aktiviert ist")},
        {artikel, 6, QStringLiteral("Hier können dem Artikel Angebotspreise")},
        {artikel, 8, QStringLiteral("Durch die Definition von Verpackungseinheiten")},
        {artikel, 9,
         QStringLiteral("Übersicht über sämtliche Bestandsveränderungen dieses Artikel.")},
        {artikel, 10,
         QStringLiteral("Wenn von diesem Artikel jedes Exemplar eine andere Seriennummer besitzt")},
        {artikel, 11, QStringLiteral("Wenn dieser Artikel ein Bundle ist")},
        {kunden, 0,
         QStringLiteral("Bei aktivierter Option wird beim Verkauf eines Artikel an den aktuellen "
                        "Kunden der aktuelle Verkaufspreis protokolliert.")},
        {kunden, 1, QStringLiteral("Preisgruppe 2 bis 5 können gesetzt werden")},
    };
    for (const Fall &fall : faelle)
        EXPECT_TRUE(quick_help_text(fall.fenster, fall.n).startsWith(fall.anfang))
            << fall.fenster.toStdString() << " " << fall.n;

    EXPECT_EQ(quick_help_text(artikel, 7),
              "Einheit kann auf Rechnungen mit in Artikel Liste ausgeben werden");
    EXPECT_TRUE(quick_help_text(artikel, 1).endsWith(QLatin1Char('"')));
    EXPECT_TRUE(quick_help_text(artikel, 8)
                    .contains(QStringLiteral(
                        "um somit beispielsweise Rabatte einzuräumen.Wird neben dem Netto Preis "
                        "ebenfalls ein brutto Preis für eine VPE angegeben")));
    EXPECT_TRUE(quick_help_text(kunden, 0).contains(
        QStringLiteral("[Artikelpreise pro Kunde speichern für nächsten Verkauf]")));
}

TEST(QuickHelpText, LeerOhneTextUndFehlerAusserhalbDesBereichs)
{
    // Numbers 0 to 30 are valid for every window name; one without a text gives an empty string,
    // not an error.
    for (int n = 12; n <= 30; ++n)
        EXPECT_EQ(quick_help_text(artikel, n), "") << n;
    EXPECT_EQ(quick_help_text(kunden, 2), "");
    EXPECT_EQ(quick_help_text(QStringLiteral("Kasse"), 0), "");
    EXPECT_EQ(quick_help_text(QStringLiteral("artikelverwaltung"), 7), "") << "exact name";
    EXPECT_THROW(quick_help_text(artikel, 31), std::out_of_range);
    // The range is checked even for a window that has no texts: "Kasse" with 0 gives "", with -1
    // it throws.
    EXPECT_THROW(quick_help_text(QStringLiteral("Kasse"), -1), std::out_of_range);
}

class QuickHelpFenster : public JetTestdatenbank
{
protected:
    void TearDown() override
    {
        // Asked first because forms::instance would itself load a window that the test never
        // opened.
        if (forms::isInstanceLoaded<Quick_help>())
            forms::instance<Quick_help>()->Unload();
        JetTestdatenbank::TearDown();
    }
};

TEST_F(QuickHelpFenster, ZweiterTextErsetztDenErstenImSelbenFenster)
{
    QWidget artikelfenster;
    // The object name is the lookup key; the window title plays no part.
    artikelfenster.setObjectName(artikel);
    public3::quick_help_text_zeigen(artikelfenster, 7);
    auto *hilfe = forms::instance<Quick_help>();
    EXPECT_EQ(hilfe->info->toPlainText(), quick_help_text(artikel, 7));
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_TRUE(hilfe->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(hilfe->windowTitle(), "Schnell Hilfe");

    public3::quick_help_text_zeigen(artikelfenster, 3);
    // The same pointer shows that the second call reused the open window instead of adding
    // another.
    EXPECT_EQ(forms::instance<Quick_help>(), hilfe);
    EXPECT_EQ(hilfe->info->toPlainText(), quick_help_text(artikel, 3));

    QWidget kasse;
    kasse.setObjectName(QStringLiteral("Kasse"));
    // A window without texts empties the field; the text of number 3 must not stay behind.
    public3::quick_help_text_zeigen(kasse, 0);
    EXPECT_EQ(hilfe->info->toPlainText(), "");
}

TEST_F(QuickHelpFenster, FensterOhneNamenZeigtNichts)
{
    QWidget namenlos;
    public3::quick_help_text_zeigen(namenlos, 7);
    // Checked without forms::instance, which would load the very window that must be absent.
    EXPECT_FALSE(forms::isInstanceLoaded<Quick_help>());
}

TEST_F(QuickHelpFenster, VerweisZeigtDieProgrammhilfe)
{
    int aufrufe = 0;
    // A static callback that holds a reference to the local counter, so it has to be cleared
    // before this test returns.
    Hauptfenster::mnu_hilfe_lokal_Click = [&aufrufe] {
        ++aufrufe;
    };
    auto *hilfe = forms::instance<Quick_help>();
    EXPECT_EQ(hilfe->Label_show_help->text(), "Programmhilfe zeigen");
    QTest::mouseClick(hilfe->Label_show_help, Qt::LeftButton);
    Hauptfenster::mnu_hilfe_lokal_Click = nullptr;
    EXPECT_EQ(aufrufe, 1);
}

TEST(Bildbetrachter, MitteImHauptfensterUndBildFolgtDerGroesse)
{
    // Centres a 307 x 240 window: (1000 - 307) / 2 = 346.5, cut to 346, and (700 - 240) / 2 = 230.
    EXPECT_EQ(bildbetrachter::platz(QSize(1000, 700)), QRect(346, 230, 307, 240));

    auto *betrachter = forms::instance<bildbetrachter>();
    EXPECT_EQ(betrachter->windowTitle(), "Bildbetrachter");
    // Shown before the resize, since Qt holds back the resize event of a hidden widget until it is
    // shown.
    betrachter->Show();
    betrachter->resize(600, 500);
    EXPECT_EQ(betrachter->bild1->geometry(), QRect(0, 0, 600, 500));
    betrachter->Unload();
}

TEST(Bildbetrachter, KnoepfeGebenDieDateiAusDemTooltipWeiter)
{
    TempProgrammordner ordner;
    const QString pfad = ordner.datei(QStringLiteral("bild.png"));
    // The file must really exist, because a path without a file is not passed on, as the third
    // click shows.
    QImage(4, 4, QImage::Format_RGB32).save(pfad);
    QList<QUrl> uebergeben;
    // Stands in for the real opener, so no outside program starts and the URLs can be compared
    // afterwards.
    bildbetrachter::setDateiOeffner([&uebergeben](const QUrl &url) {
        uebergeben << url;
        return true;
    });

    auto *betrachter = forms::instance<bildbetrachter>();
    betrachter->bild1->setToolTip(pfad);
    betrachter->Command1->click();
    betrachter->mnu_bearbeiten->click();
    betrachter->bild1->setToolTip(ordner.datei(QStringLiteral("fehlt.png")));
    betrachter->Command1->click();
    betrachter->bild1->setToolTip(QString());
    betrachter->Command1->click();
    betrachter->Unload();
    // The opener refers to the local list and must be gone before that list is.
    bildbetrachter::setDateiOeffner({});

    // Four clicks, two URLs: both buttons pass on the existing file, while the missing file and
    // the empty tooltip pass on nothing.
    EXPECT_EQ(uebergeben, QList<QUrl>({QUrl::fromLocalFile(pfad), QUrl::fromLocalFile(pfad)}));
}

} // namespace
