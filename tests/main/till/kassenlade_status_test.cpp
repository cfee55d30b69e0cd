// The window over an open cash drawer: shown while the drawer reports open, dots while it waits,
// closed two seconds after the drawer was shut, and the drawer switched off on Esc.

#include "main/till/Kassenlade_status.h"
#include "main/till/kasse_umgebung.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripteddialogs.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Stands in for the drawer hardware. Status queries return whatever the test has put into antwort,
// and a switch-off is only noted in deaktiviert.
class Lade : public kasse::Geraete
{
public:
    bool kassenlade_vorhanden() const override { return true; }
    QString kassenlade_status_abfragen() override { return antwort; }
    void kassenlade_deaktivieren() override { deaktiviert = true; }
    QString antwort = QStringLiteral("Status : Opened");
    bool deaktiviert = false;
};

class KassenladeStatus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The devices hang on a global environment, so the previous object is kept and put back in
        // TearDown; otherwise later tests would talk to this one.
        vorher_ = kasse::umgebung().geraete;
        kasse::umgebung().geraete = lade;
    }
    void TearDown() override
    {
        kasse::umgebung().geraete = vorher_;
        EXPECT_TRUE(dialoge.verify());
    }
    std::shared_ptr<Lade> lade = std::make_shared<Lade>();
    forms::ScriptedDialogs dialoge;

private:
    std::shared_ptr<kasse::Geraete> vorher_;
};

TEST_F(KassenladeStatus, OffenBisZweiSekundenNachDemSchliessen)
{
    QStringList punkte;
    bool zu_gezeigt = false, ende_gestellt = false;
    int gezeigt = 0;
    {
        // The hook has to be in place before nach_status is called below, because it works on the
        // window while that call is showing it. Results go into outer variables and are checked
        // after the window has closed.
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &w = dynamic_cast<Kassenlade_status &>(form);
            ++gezeigt;
            EXPECT_TRUE(w.Timer_KL_Status->isActive());
            // A second report of an open drawer while the window stands shows no second one.
            Kassenlade_status::nach_status(QStringLiteral("Status : Opened"), nullptr);
            // The handler is called directly, so no real ticks are awaited. The first call already
            // gives two dots, the 25th gives 26, the 26th falls back to one and the 27th shows two
            // again.
            for (int i = 0; i < 27; ++i) {
                w.Timer_KL_Status_Timer();
                punkte << w.Label_points->text();
            }
            lade->antwort = QStringLiteral("Status : Closed");
            w.Timer_KL_Status_Timer();
            zu_gezeigt =
                w.Picture_KL_geschlossen->isVisibleTo(&w) && !w.Picture_KL_offen->isVisibleTo(&w);
            ende_gestellt = w.Timer_exit->isActive() && w.Timer_exit->interval() == 2000;
            // Fires the timeout by hand, so the test does not wait two seconds; the direct
            // connection runs the closing before this call returns.
            QMetaObject::invokeMethod(w.Timer_exit, "timeout", Qt::DirectConnection);
        });
        Kassenlade_status::nach_status(QStringLiteral("Status : Opened"), nullptr);
    }
    // The nested nach_status call inside the hook would have made this 2.
    EXPECT_EQ(gezeigt, 1);
    ASSERT_EQ(punkte.size(), 27);
    EXPECT_EQ(punkte[0], QStringLiteral(".."));
    EXPECT_EQ(punkte[24], QString(26, QLatin1Char('.')));
    EXPECT_EQ(punkte[25], QStringLiteral(".")); // starts again after 26 dots
    EXPECT_EQ(punkte[26], QStringLiteral(".."));
    EXPECT_TRUE(zu_gezeigt);
    EXPECT_TRUE(ende_gestellt);
    EXPECT_FALSE(forms::isInstanceLoaded<Kassenlade_status>());
}

TEST_F(KassenladeStatus, EscSchaltetDieLadeAbWennGewuenscht)
{
    // The two answers belong to the two Esc presses in this order: No leaves the window open, Yes
    // switches the drawer off.
    dialoge.expectMessage(Kassenlade_status::deaktivieren_frage, forms::vbNo, QString());
    dialoge.expectMessage(Kassenlade_status::deaktivieren_frage, forms::vbYes, QString());
    bool nach_nein_offen = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &w = dynamic_cast<Kassenlade_status &>(form);
            QTest::keyClick(w.Picture_KL_offen, Qt::Key_Escape);
            // Has to be sampled between the key presses, since the second one closes the window.
            nach_nein_offen = forms::isInstanceLoaded<Kassenlade_status>() && !lade->deaktiviert;
            QTest::keyClick(w.Picture_KL_offen, Qt::Key_Escape);
        });
        Kassenlade_status::nach_status(QStringLiteral("Status : Opened"), nullptr);
    }
    EXPECT_TRUE(nach_nein_offen);
    EXPECT_TRUE(lade->deaktiviert);
    EXPECT_FALSE(forms::isInstanceLoaded<Kassenlade_status>());

    // A closed or unknown state shows nothing.
    Kassenlade_status::nach_status(QStringLiteral("Status : Closed"), nullptr);
    Kassenlade_status::nach_status(QString(), nullptr);
    EXPECT_FALSE(forms::isInstanceLoaded<Kassenlade_status>());
}

} // namespace
