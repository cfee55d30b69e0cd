#include "main/settings/Konfiguration.h"
#include "main/shell/geraete_anbindung.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_einrichten.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kasse_umgebung.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/platform/serial/ptypaar.h"
#include "tests/support/testenv.h"

#include <QTimer>

namespace {

// The program's devices on the main window: the display on COM3 (end a of a socat pair), the
// test reads what the display gets on end b.
class GeraeteAnbindung : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        vorher_ = kasse::umgebung().geraete;
        schreiben("Schnittstellen", "COM3", paar.a());
        schreiben("Kasse", "Combo_Kundendisplay_Modell",
                  QStringLiteral("anderes ein/mehrzeiliges Kundendisplay"));
        schreiben("Kasse", "txt_KundendisplayCOMport", QStringLiteral("3"));
        schreiben("Kasse", "txt_Kundendisplay_Zeichen_nebeneinander", QStringLiteral("8"));
        schreiben("Kasse", "txt_Kundendisplay_Zeile1", QStringLiteral("Hallo"));
        schreiben("Kasse", "txt_Kundendisplay_Lauftext", QStringLiteral("abc"));
        schreiben("Kasse", "txt_Kundendisplay_lauftext_geschwindigkeit", QStringLiteral("6"));
        schreiben("Kasse", "txt_KundendisplaySETTINGS", QStringLiteral("9600,n,8,1"));
        schreiben("Kasse", "Combo_Kundendisplay_DTR", QStringLiteral("True"));
        schreiben("Kasse", "Combo_Kundendisplay_RTS", QStringLiteral("False"));
        schreiben("Kasse", "txt_KassenladeCOMport", QStringLiteral("7"));
        schreiben("Kasse", "txt_KassenladeAnschluss", QStringLiteral("2"));
        geraet = std::make_unique<Gegenstelle>(paar.b());
        ASSERT_TRUE(geraet->offen()) << geraet->fehler().toStdString();
        shell::geraete_einrichten();
    }
    void TearDown() override
    {
        HauptfensterTest::TearDown();
        kasse::umgebung().geraete = vorher_;
    }

    PtyPaar paar;
    std::unique_ptr<Gegenstelle> geraet;

private:
    std::shared_ptr<kasse::Geraete> vorher_;
};

TEST_F(GeraeteAnbindung, DieKasseErreichtDisplayUndLadeUeberDasHauptfenster)
{
    Start_Form *f = starten();
    // The main window's load set the display up and keeps its values.
    EXPECT_EQ(f->KundenDisplayPort, 3);
    EXPECT_EQ(f->Kundendisplay_Zeile1, QStringLiteral("Hallo   "));
    EXPECT_EQ(f->Kundendisplay_Zeile2, QStringLiteral("abc     "));
    EXPECT_EQ(f->Timer_Kundendisplay_Lauftext->interval(), 6);

    kasse::Geraete &g = kasse::geraete();
    ASSERT_TRUE(g.kundendisplay_aktiv());
    EXPECT_TRUE(g.kassenlade_vorhanden());
    g.kundendisplay_init();
    EXPECT_TRUE(f->Timer_Kundendisplay_Lauftext->isActive());

    // A line of the sale stops the running text and goes out bare, 2 × 8 characters.
    kasse::Anzeige a;
    a.zeile1 = QStringLiteral("Preis:");
    a.zeile2 = QStringLiteral("Gesamt: 12,00");
    g.kundendisplay_ausgabe(a);
    EXPECT_FALSE(f->Timer_Kundendisplay_Lauftext->isActive());
    EXPECT_EQ(geraet->empfangen(16).right(16), QByteArray("Preis:  Gesamt: "));

    // The drawer switched off in the main window is off for the till as well.
    f->Kassenlade_Port = 0;
    EXPECT_FALSE(g.kassenlade_vorhanden());
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(GeraeteAnbindung, DisplaytestUndScannerfeldDerKonfiguration)
{
    // The program's own wiring: the settings window reaches the display through the main window.
    const konfiguration::Umgebung vorher = konfiguration::umgebung();
    struct Zurueck
    {
        const konfiguration::Umgebung &u;
        ~Zurueck() { konfiguration::umgebung() = u; }
    } zurueck {vorher};
    shell::konfiguration_einrichten();
    Start_Form *f = starten();
    Konfiguration *k = forms::instance<Konfiguration>();
    k->Show();
    k->text(QStringLiteral("txt_Kundendisplay_Zeile1"))->setText(QStringLiteral("Test"));
    // Line 2 stands still: it goes out once.
    k->text(QStringLiteral("txt_Kundendisplay_lauftext_geschwindigkeit"))
        ->setText(QStringLiteral("-1"));
    dialoge.expectMessage(QStringLiteral("Sollen die Einstellungen zum Kundendisplay jetzt "
                                         "gespeichert werden und anschließend ein Test auf des "
                                         "Kundendisplay durchgeführt werden?"),
                          forms::vbYes);
    k->findChild<QPushButton *>(QStringLiteral("cmd_test_Kunden_display"))->click();
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Kasse"),
                                       QStringLiteral("txt_Kundendisplay_Zeile1")),
              QStringLiteral("Test"));
    // The main window's running-text timer sends the two lines.
    QByteArray angekommen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            angekommen += geraet->empfangen(0);
            return angekommen.size() >= 16;
        },
        wartezeitMs));
    EXPECT_EQ(angekommen.right(16), QByteArray("Test    abc     "));
    EXPECT_FALSE(f->Timer_Kundendisplay_Lauftext->isActive());

    // A code of the scanner reaches the test field through the main window's dispatch.
    f->scanner_code_empfangen(QStringLiteral("4006381333931"));
    EXPECT_EQ(k->txtBarCode->text(), QStringLiteral("4006381333931"));
    EXPECT_EQ(k->txtBarCode->selectedText(), QStringLiteral("4006381333931"));
    k->Unload();
}

} // namespace
