/*
 * Checks which file dialogs come up for a window key, with which title, filter and start folder,
 * and which path reaches the window afterwards. The fixture registers a target under a key; a test
 * then scripts the user's answers, calls the open or save function with the same key, and compares
 * the recorded requests and the delivered paths. Answers must be scripted before the call that
 * uses them. Work folder, start folder and registered targets are program-wide state, so the
 * fixture puts them back after each test.
 */
#include "main/core/dateidialoge.h"
#include "main/core/programmwerte.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Public;

namespace {

// The private members copy the program-wide folders while the fixture is being constructed, which
// is before SetUp() replaces them. Moving those copies into SetUp() after the assignments would
// save the test's values instead.
class Dateidialoge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hauptfenster::Global_Arbeitspfad = ordner_.datei(QStringLiteral("arbeit"));
        // With no start folder left from earlier dialogs, a save dialog begins in the work folder;
        // a leftover value would change the expected initDir.
        Dialog_Startordner.clear();
    }
    void TearDown() override
    {
        // Only the key is recorded, not the kind of dialog, so each key is removed for both kinds.
        // Removal therefore also runs for pairs that were never registered and for repeated keys.
        // It must happen here because the registered callbacks hold a pointer to this fixture.
        for (const QString &s : registriert_)
            dateiziel_entfernen(Dateidialog::Oeffnen, s);
        for (const QString &s : registriert_)
            dateiziel_entfernen(Dateidialog::Speichern, s);
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        Dialog_Startordner = startordner_;
    }

    // A fake owning window: records what arrives.
    void ziel(Dateidialog art, const QString &schluessel, int ansicht = 0)
    {
        registriert_ << schluessel;
        // The first callback receives the chosen path, the second reports the window's current
        // view. The view is captured by value, so changing it means registering the key again.
        dateiziel_registrieren(art, schluessel,
                               {[this](const QString &pfad) { angekommen << pfad; },
                                [ansicht] {
                                    return ansicht;
                                }});
    }

    TempProgrammordner ordner_;
    QStringList angekommen;

private:
    QStringList registriert_;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
    QString startordner_ = Dialog_Startordner;
};

TEST_F(Dateidialoge, OeffnenJeSchluessel)
{
    const QString arbeit = Hauptfenster::Global_Arbeitspfad;
    // One row per key and view. "mail_send" appears twice because its view picks the file type:
    // view 0 asks for *.txt, view 2 for *.htm. The second row registers the key again, and the
    // newer target has to win.
    struct
    {
        const char *schluessel;
        int ansicht;
        const char *titel, *filter;
        QString start;
    } const faelle[] = {
        {"Kundenverwaltung", 0, "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", arbeit},
        {"Artikelverwaltung_einzelne_sn_liste_laden", 0, "Seriennummer Datei (txt) öffnen",
         "*.txt (Textdateien)|*.txt", arbeit},
        {"Mandantenverwaltung", 0, "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", arbeit},
        {"Datenimport", 0, "Importdatei öffnen", "*.* (Importdateien)|*.*", arbeit},
        {"mail_send", 0, "Textdatei öffnen", "*.txt (Textdateien)|*.txt", arbeit},
        {"mail_send", 2, "HTM Dokument öffnen", "*.htm (HTM Dateien)|*.htm", arbeit},
        {"TextEditor_VORLAGE", 0, "Text Vorlage Dokument öffnen", "*.vor (Vorlage Dateien)|*.vor",
         arbeit + QStringLiteral("/data/Texte/Vorlagen")},
        {"Datenbankauswahl_Neu", 0, "Datenbank öffnen", "*.mdb (Datenbank)|*.mdb",
         ini::programFolder()},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.schluessel);
        const QString schluessel = QString::fromUtf8(f.schluessel);
        ziel(Dateidialog::Oeffnen, schluessel, f.ansicht);
        angekommen.clear();
        // A new script for each row makes shown() start empty, so index 0 is this row's request.
        forms::ScriptedDialogs dialoge;
        // The blanks around the path are deliberate: the window has to receive it trimmed, as
        // "/bilder/a.jpg".
        dialoge.expectOpenFile(QStringLiteral("  /bilder/a.jpg  "));
        datei_oeffnen_dialog(schluessel);
        ASSERT_EQ(dialoge.shown().size(), 1u);
        const forms::FileRequest &anfrage = dialoge.shown().at(0).file;
        EXPECT_EQ(anfrage.title, QString::fromUtf8(f.titel));
        EXPECT_EQ(anfrage.filter, QString::fromUtf8(f.filter));
        EXPECT_EQ(anfrage.initDir, f.start);
        EXPECT_EQ(angekommen, QStringList {QStringLiteral("/bilder/a.jpg")});
    }
    // The test body never creates the template folder, so it has to be there as a result of the
    // calls above.
    EXPECT_TRUE(QDir(arbeit + QStringLiteral("/data/Texte/Vorlagen")).exists());
}

TEST_F(Dateidialoge, AbbruchUnbekannteSchluesselUndFremdeAnsicht)
{
    ziel(Dateidialog::Oeffnen, QStringLiteral("Kundenverwaltung"));
    ziel(Dateidialog::Oeffnen, QStringLiteral("mail_send"), 3);
    // The lower-case key does get a target, so a missing dialog is down to the key's spelling and
    // not to a missing registration.
    ziel(Dateidialog::Oeffnen, QStringLiteral("kundenverwaltung"));
    forms::ScriptedDialogs dialoge;
    // An empty path stands for cancelling. It is the only scripted answer, so the three later
    // calls must not ask for anything.
    dialoge.expectOpenFile(QString());
    datei_oeffnen_dialog(QStringLiteral("Kundenverwaltung")); // cancelled
    datei_oeffnen_dialog(QStringLiteral("mail_send")); // tab 3: no dialog
    datei_oeffnen_dialog(QStringLiteral("kundenverwaltung")); // keys are case-sensitive
    datei_oeffnen_dialog(QStringLiteral("Artikelverwaltung")); // no window registered
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_TRUE(angekommen.isEmpty());
}

TEST_F(Dateidialoge, SpeichernStartetImLetztenOrdner)
{
    ziel(Dateidialog::Speichern, QStringLiteral("mail_send"), 1);
    ziel(Dateidialog::Speichern, QStringLiteral("Datenexport_csv_Export"));
    ziel(Dateidialog::Oeffnen, QStringLiteral("Datenbankauswahl_Neu"));
    forms::ScriptedDialogs dialoge;
    // Each save needs two answers, the path and the question about creating the file. The paths
    // lie in the root folder and must not exist on the machine, or the question about replacing
    // would come instead.
    dialoge.expectSaveFile(QStringLiteral("/a.htm"))
        .expectMessage(QStringLiteral("a.htm existiert nicht.\nSoll die Datei erstellt werden?"),
                       forms::vbYes)
        .expectOpenFile(QString())
        .expectSaveFile(QStringLiteral("/b.htm"))
        .expectMessage(QStringLiteral("b.htm existiert nicht.\nSoll die Datei erstellt werden?"),
                       forms::vbYes)
        .expectSaveFile(QStringLiteral("/c.csv"))
        .expectMessage(QStringLiteral("c.csv existiert nicht.\nSoll die Datei erstellt werden?"),
                       forms::vbYes);
    datei_speichern_dialog(QStringLiteral("mail_send")); // nothing set: the work folder
    // This dialog is cancelled by its empty answer, yet the next save still starts in the program
    // folder: the start folder moves without a file being chosen.
    datei_oeffnen_dialog(QStringLiteral("Datenbankauswahl_Neu")); // leaves the program folder
    datei_speichern_dialog(QStringLiteral("mail_send"));
    Dialog_Startordner = QStringLiteral("/export");
    datei_speichern_dialog(QStringLiteral("Datenexport_csv_Export"));
    const auto &shown = dialoge.shown();
    // Seven entries: save, question, open, save, question, save, question. The three save dialogs
    // are therefore at 0, 3 and 5.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown.at(0).kind, forms::ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(shown.at(0).file.title, QStringLiteral("HTM Dokument speichern"));
    EXPECT_EQ(shown.at(0).file.initDir, Hauptfenster::Global_Arbeitspfad);
    EXPECT_EQ(shown.at(3).file.initDir, ini::programFolder());
    EXPECT_EQ(shown.at(5).file.title, QStringLiteral("Liste Export speichern"));
    EXPECT_EQ(shown.at(5).file.initDir, QStringLiteral("/export"));
    EXPECT_EQ(angekommen, (QStringList {"/a.htm", "/b.htm", "/c.csv"}));
}

TEST_F(Dateidialoge, SpeichernFragtVorNeuerUndVorhandenerDatei)
{
    const QString ordner = ordner_.pfad();
    const QString vorhanden = ordner_.datei(QStringLiteral("vorhanden.csv"));
    const QString neu = ordner_.datei(QStringLiteral("neu.csv"));
    // Creates an empty file, since its mere existence decides between the questions about
    // replacing and creating.
    QFile datei(vorhanden);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const QString ersetzen = QStringLiteral("vorhanden.csv ist bereits vorhanden.\nSoll die Datei "
                                            "ersetzt werden?");
    const QString erstellen =
        QStringLiteral("neu.csv existiert nicht.\nSoll die Datei erstellt werden?");
    // Replacing makes the second button, No, the default, so a hasty Enter does not overwrite a
    // file. Creating keeps the first button as default.
    const int frage_ersetzen = forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2;
    const int frage_erstellen = forms::vbYesNo | forms::vbQuestion;

    struct Fall
    {
        const char *was;
        QString gewaehlt;
        QString frage;
        int stil;
        int antwort;
        QString danach; // after No: chosen in the dialog shown again ("" cancels)
        QString angekommen;
    } const faelle[] = {
        {"neue Datei, Ja", neu, erstellen, frage_erstellen, forms::vbYes, {}, neu},
        {"neue Datei, Nein, dann Abbruch", neu, erstellen, frage_erstellen, forms::vbNo, {}, {}},
        {"vorhandene Datei, Ja", vorhanden, ersetzen, frage_ersetzen, forms::vbYes, {}, vorhanden},
        {"vorhandene Datei, Nein, dann die neue", vorhanden, ersetzen, frage_ersetzen, forms::vbNo,
         neu, neu},
    };
    ziel(Dateidialog::Speichern, QStringLiteral("Datenexport_csv_Export"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        angekommen.clear();
        forms::ScriptedDialogs dialoge;
        dialoge.expectSaveFile(f.gewaehlt)
            .expectMessage(f.frage, f.antwort, QStringLiteral("Liste Export speichern"));
        // No brings the save dialog back. An empty second choice ends it there, three dialogs in
        // all; choosing the new file leads to its own question, four in all.
        if (f.antwort == forms::vbNo) {
            dialoge.expectSaveFile(f.danach);
            if (!f.danach.isEmpty())
                dialoge.expectMessage(erstellen, forms::vbYes);
        }
        datei_speichern_dialog(QStringLiteral("Datenexport_csv_Export"));
        ASSERT_GE(dialoge.shown().size(), 2u);
        // Entry 0 is the save dialog, entry 1 the question about the chosen file.
        EXPECT_EQ(dialoge.shown().at(1).style, f.stil);
        if (f.antwort == forms::vbNo) {
            // The dialog comes back in the folder and with the name of the first choice.
            ASSERT_GE(dialoge.shown().size(), 3u);
            EXPECT_EQ(dialoge.shown().at(2).file.initDir, ordner);
            EXPECT_EQ(dialoge.shown().at(2).file.fileName, QFileInfo(f.gewaehlt).fileName());
        }
        EXPECT_EQ(angekommen, f.angekommen.isEmpty() ? QStringList() : QStringList {f.angekommen});
    }
    // The new file was confirmed in the first and last rows. The rows in between and after also
    // depend on it not being created, because they expect the question about creating it.
    EXPECT_FALSE(QFile::exists(neu)) << "the dialog only names the file";
}

TEST(Dateidialog, FilterMitUndOhneSchlussstrich)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(QStringLiteral("/x.txt"))
        .expectSaveFile(QStringLiteral("/y.txt"))
        .expectMessage(QStringLiteral("y.txt existiert nicht.\nSoll die Datei erstellt werden?"),
                       forms::vbYes);
    EXPECT_EQ(oeffnen_dialog_anzeigen({}, QStringLiteral("T|*.txt|"), QStringLiteral("t"), {}),
              QStringLiteral("/x.txt"));
    EXPECT_EQ(speichern_dialog_anzeigen({}, QStringLiteral("T|*.txt"), QStringLiteral("t"), {}),
              QStringLiteral("/y.txt"));
    // One filter was passed with a closing bar and one without; both must reach the dialog in the
    // same form. Comparing them with each other leaves open which form that is.
    EXPECT_EQ(dialoge.shown().at(0).file.filter, dialoge.shown().at(1).file.filter);
}

} // namespace
