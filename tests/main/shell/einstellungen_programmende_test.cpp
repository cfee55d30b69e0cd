/*
 * Ends the running program with or after the use of a module window and checks whether unsaved
 * input holds the end up. Each test writes its ini entry or database row first, calls starten(),
 * loads a window through the shell and then ends the program. ErwartetesProgrammende tells whether
 * the end was requested, and ScriptedDialogs holds the messages expected. Both are created just
 * before the step they watch, in a block of their own where more steps follow.
 */
#include "main/articles/Artikelverwaltung.h"
#include "main/settings/Konfiguration.h"
#include "main/till/kassenbon_seriell.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/ado/qt_print.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
            // Written anew for each case, because "Ja" stores neu. Without this the next case,
            // "Nein", would start from neu, and the alt it expects at the end could not come out.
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
                // With 0 nothing is scripted, so the unchanged window must let the program end
                // without asking. vbYes, vbNo and vbCancel all differ from 0.
                if (c.antwort)
                    dialoge.expectMessage(frage, c.antwort, QStringLiteral("Konfiguration"));
                w.beenden(haupt);
                EXPECT_TRUE(dialoge.verify());
                EXPECT_EQ(ende.angefordert(), c.endet);
            }
            EXPECT_EQ(forms::isInstanceLoaded<Start_Form>(), !c.endet);
            EXPECT_EQ(forms::isInstanceLoaded<Konfiguration>(), !c.endet);
            // Read from the ini and not from the field: after "Abbrechen" the window stays open
            // with the change, and the stored value must still be alt.
            EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Ueberweisung"),
                                               QStringLiteral("txt_Bankprogramm_Programmpfad")),
                      c.gespeichert);
            // "Abbrechen" leaves the program running, so it is ended here before the next case
            // calls starten() again.
            if (!c.endet) {
                // Its own cancel button discards; then the program ends without a question.
                k->Unload();
                testenv::ErwartetesProgrammende ende;
                haupt->Programmende();
                EXPECT_TRUE(ende.angefordert());
            }
            // Carries out deferred deletions now, as no event loop runs between the cases and old
            // windows could otherwise reach into the next one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A settings window left with "Abbruch", also after the till's template editor was reached
// through it, holds nothing unsaved: the program ends without a question about it.
TEST_F(EinstellungenBeimProgrammende, NachAbbruchFragtDasEndeNichts)
{
    ini("Kasse", "Combo_directPrinter_Drucker_Modell", QStringLiteral("TMT 88"));
    Start_Form *haupt = starten();
    auto *k = qobject_cast<Konfiguration *>(shell::modulfenster_laden(Konfiguration::fenstername));
    ASSERT_NE(k, nullptr);
    k->Show();
    k->text(QStringLiteral("txt_Bankprogramm_Programmpfad"))->setText(QStringLiteral("/opt/x"));
    // The click must drop the path set above along with the window; a change kept after it would
    // bring the question up when the main window closes.
    QTest::mouseClick(k->cmd_bearbeiten_ABBRUCH, Qt::LeftButton);
    EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    {
        // "Jetzt Druckformular einstellen?" answered Yes: the editor shows and is closed.
        forms::ScriptedDialogs vorlage;
        vorlage.expectMessage(QStringLiteral(
            "Default Vorlage für Kassenbon für Druckermodell TMT 88 wurde geladen,"));
        // The hook unloads the editor once it is shown modally; without it the call below would
        // wait for a user.
        forms::ModalHookGuard editor([](forms::Form &f) { f.Unload(); });
        ASSERT_TRUE(kassenbon_seriell::umgebung().formular_einstellen);
        kassenbon_seriell::umgebung().formular_einstellen();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::ErwartetesProgrammende ende;
    forms::ScriptedDialogs dialoge;
    haupt->close();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(ende.angefordert());
}

// ">" past the last article leaves the article window nothing unsaved: closing the main window
// ends the program.
TEST_F(EinstellungenBeimProgrammende, ArtikelfensterHinterDemLetztenHaeltDasEndeNicht)
{
    // The row must be there before the article window loads. Its prices agree: 2 at 19 percent
    // gives 2 * 1.19 = 2.38 for VK_brutto. An empty string returned means that the write
    // succeeded.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand, "
                                 "VK, MwSt_Satz, VK_brutto, Lagerartikel, POS) VALUES ('A-1', "
                                 "'Apfelsaft', 5, 2, 19, 2.38, 'ja', 'ja')")),
              QString());
    Start_Form *haupt = starten();
    auto *a = qobject_cast<Artikelverwaltung *>(
        shell::modulfenster_laden(QStringLiteral("Artikelverwaltung")));
    ASSERT_NE(a, nullptr);
    a->Show();
    a->SSTab1->setCurrentIndex(1);
    {
        // This script ends with its block, so the message belongs to the click alone, and the
        // script used for closing the main window starts empty.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte erst einen gültigen Artikel markieren!"),
                              forms::vbOK, QStringLiteral("Kein Datensatz gewählt"));
        QTest::mouseClick(a->Command_weiter, Qt::LeftButton);
        EXPECT_TRUE(dialoge.verify());
    }
    testenv::ErwartetesProgrammende ende;
    forms::ScriptedDialogs dialoge;
    haupt->close();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(ende.angefordert());
    EXPECT_FALSE(forms::isInstanceLoaded<Artikelverwaltung>());
}

} // namespace
