#include "main/settings/Konfiguration.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/ado/qt_print.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

class EinstellungenBeimProgrammende : public ProgrammFenster
{
};

// The settings window with a changed field asks about it when the program ends from the main
// window, by the menu and by closing the main window; "Abbrechen" keeps the program running.
TEST_F(EinstellungenBeimProgrammende, FragtNachUngespeichertenAenderungen)
{
    const QString frage = QStringLiteral("Sollen die Änderungen gespeichert werden?");
    const QString alt = QStringLiteral("/opt/bank/alt");
    const QString neu = QStringLiteral("/opt/bank/neu");
    struct Weg
    {
        const char *name;
        std::function<void(Start_Form *)> beenden;
    };
    const Weg wege[] = {
        {"Beenden",
         [](Start_Form *f) {
             f->Programmende();
         }},
        {"Hauptfenster schliessen",
         [](Start_Form *f) {
             f->close();
         }},
    };
    struct Fall
    {
        const char *name;
        bool aendern;
        int antwort; // 0: no question expected
        bool endet;
        const QString &gespeichert;
    };
    const Fall faelle[] = {
        {"unverändert", false, 0, true, alt},
        {"Ja", true, forms::vbYes, true, neu},
        {"Nein", true, forms::vbNo, true, alt},
        {"Abbrechen", true, forms::vbCancel, false, alt},
    };
    for (const Weg &w : wege) {
        for (const Fall &c : faelle) {
            SCOPED_TRACE(std::string(w.name) + " / " + c.name);
            ini("Ueberweisung", "txt_Bankprogramm_Programmpfad", alt);
            Start_Form *haupt = starten();
            auto *k = qobject_cast<Konfiguration *>(
                shell::modulfenster_laden(Konfiguration::fenstername));
            ASSERT_NE(k, nullptr);
            k->Show();
            if (c.aendern)
                k->text(QStringLiteral("txt_Bankprogramm_Programmpfad"))->setText(neu);
            {
                testenv::ErwartetesProgrammende ende;
                forms::ScriptedDialogs dialoge;
                if (c.antwort)
                    dialoge.expectMessage(frage, c.antwort, QStringLiteral("Konfiguration"));
                w.beenden(haupt);
                EXPECT_TRUE(dialoge.verify());
                EXPECT_EQ(ende.angefordert(), c.endet);
            }
            EXPECT_EQ(forms::isInstanceLoaded<Start_Form>(), !c.endet);
            EXPECT_EQ(forms::isInstanceLoaded<Konfiguration>(), !c.endet);
            EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Ueberweisung"),
                                               QStringLiteral("txt_Bankprogramm_Programmpfad")),
                      c.gespeichert);
            if (!c.endet) {
                // Its own cancel button discards; then the program ends without a question.
                k->Unload();
                testenv::ErwartetesProgrammende ende;
                haupt->Programmende();
                EXPECT_TRUE(ende.angefordert());
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
