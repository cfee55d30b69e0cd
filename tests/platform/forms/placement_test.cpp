/*
 * Checks where windows land, first as plain arithmetic and then on real forms. placeWindow and
 * keepInside get fixed rectangles, so those results do not depend on the machine's screen. The
 * fixture then shows two forms modally over a main window, and a hook notes each frame before
 * hiding the form. The expected places are derived from the primary screen's available area.
 */
#include "platform/forms/forms.h"
#include "platform/forms/placement.h"
#include "tests/platform/forms/formstest.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace placement_test {

TEST(Platzrechnung, MittigUeberDemBesitzerUndImBildschirm)
{
    const QRect bildschirm(0, 0, 1024, 768);
    struct Fall
    {
        const char *was;
        QSize fenster;
        QRect besitzer;
        QPoint erwartet;
    };
    // Centring halves the spare room: x = 100 + (600 - 200) / 2 = 300 and y = 100 + (400 - 100) /
    // 2 = 250. At the right edge the centred x would be 800, but 1024 - 400 = 624 is the last that
    // fits.
    const Fall faelle[] = {
        {"centred on the owner", {200, 100}, {100, 100, 600, 400}, {300, 250}},
        {"no owner: centred on the screen", {200, 100}, {}, {412, 334}},
        {"owner at the right edge: pushed left", {400, 300}, {800, 300, 400, 300}, {624, 300}},
        {"owner above the screen: title bar stays on it",
         {400, 300},
         {100, -500, 400, 300},
         {100, 0}},
        {"larger than the screen: top-left on it", {1400, 900}, {0, 0, 1024, 768}, {0, 0}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(forms::placeWindow(f.fenster, f.besitzer, bildschirm), f.erwartet) << f.was;

    EXPECT_EQ(forms::keepInside(QRect(900, 700, 200, 100), bildschirm), QPoint(824, 668));
    EXPECT_EQ(forms::keepInside(QRect(-50, -20, 200, 100), bildschirm), QPoint(0, 0));
    EXPECT_EQ(forms::keepInside(QRect(40, 30, 200, 100), bildschirm), QPoint(40, 30));
}

class Start_Form : public forms::MdiHost
{
    Q_OBJECT
};

class Artikelsuche : public forms::Form
{
    Q_OBJECT

public:
    Artikelsuche() { resize(300, 200); }
};

// Placed by its own code far outside the screen.
class Journal : public forms::Form
{
    Q_OBJECT

public:
    Journal()
    {
        setMdiChild(false);
        setGeometry(5000, 4000, 300, 200);
    }
};

class Fensterplatz : public testing::Test
{
protected:
    void TearDown() override { formstest::destroyAllForms(); }
};

// A modal window opens centred on the main window; one that code put off the screen is brought
// back onto it, as a whole.
TEST_F(Fensterplatz, EigeneFensterOeffnenMittigUndImBildschirm)
{
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    auto *haupt = new Start_Form;
    haupt->setGeometry(frei.x() + 40, frei.y() + 30, 500, 400);
    haupt->Show();

    QRect suche_platz;
    QRect journal_platz;
    // The frame must be read before Hide, while the form still stands where Show put it.
    forms::ModalHookGuard hook([&](forms::Form &f) {
        (f.formName() == QLatin1String("Journal") ? journal_platz : suche_platz) =
            f.frameGeometry();
        f.Hide();
    });
    forms::instance<Artikelsuche>()->Show(forms::vbModal);
    EXPECT_EQ(suche_platz.center(), haupt->frameGeometry().center());

    forms::instance<Journal>()->Show(forms::vbModal);
    EXPECT_TRUE(frei.contains(journal_platz)) << journal_platz.x() << "," << journal_platz.y();
    // The form moves only as far as needed, so the corners meet. This presumes a screen that ends
    // before 5300 across and 4200 down.
    EXPECT_EQ(journal_platz.bottomRight(), frei.bottomRight());
}

} // namespace placement_test

#include "placement_test.moc"
