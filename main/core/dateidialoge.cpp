/*
 * Turns a purpose key into a file dialog and hands the chosen path to the callback registered for
 * that key. A window registers its target first. The two key functions then look it up, work out
 * title, filter and start folder from a table or a special branch, run the dialog and deliver
 * through zustellen. Dialog_Startordner is shared by these calls, so the folder one key leaves
 * there can decide where a later dialog opens.
 */
#include "main/core/dateidialoge.h"

#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <utility>

namespace Public {

namespace dateidialoge_intern {

// Arbeitsordner resets Dialog_Startordner to the work folder and Unveraendert takes it as it
// stands. Vorlagen resets it too, but opens in a template folder below the work folder.
enum class Start { Arbeitsordner, Unveraendert, Vorlagen };

struct Schluessel
{
    const char *name;
    const char *titel;
    const char *filter;
    Start start;
};

// The open keys with a fixed dialog; "mail_send" depends on the mail window's tab.
const std::array<Schluessel, 11> oeffnen_schluessel {{
    {"Kundenverwaltung", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", Start::Arbeitsordner},
    {"Artikelverwaltung", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", Start::Arbeitsordner},
    {"Artikelverwaltung_einzelne_sn_liste_laden", "Seriennummer Datei (txt) öffnen",
     "*.txt (Textdateien)|*.txt", Start::Arbeitsordner},
    {"MitarbeiterVerwaltung", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg",
     Start::Arbeitsordner},
    {"Mandantenverwaltung", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", Start::Arbeitsordner},
    {"MandantenLogo_Konfig_Druckformulare", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg",
     Start::Arbeitsordner},
    {"Quittung_Vorlage", "Bilddatei öffnen", "*.jpg (Bilddateien)|*.jpg", Start::Arbeitsordner},
    {"Datenimport", "Importdatei öffnen", "*.* (Importdateien)|*.*", Start::Arbeitsordner},
    {"mail_send_Datei_hinzufuegen", "Dateianhang hinzufügen", "*.* (Alle Dateien)|*.*",
     Start::Unveraendert},
    {"TextEditor", "DOC Dokument öffnen", "*.doc (Doc Dateien)|*.doc", Start::Arbeitsordner},
    {"TextEditor_VORLAGE", "Text Vorlage Dokument öffnen", "*.vor (Vorlage Dateien)|*.vor",
     Start::Vorlagen},
}};

// "TextEditor" is in the open table as well. The two do not clash, because each kind of dialog has
// its own table and its own map of targets.
const std::array<Schluessel, 2> speichern_schluessel {{
    {"TextEditor", "DOC Dokument speichern", "*.doc (Doc Dateien)|*.doc", Start::Unveraendert},
    {"Datenexport_csv_Export", "Liste Export speichern", "*.csv (CSV Dateien)|*.csv",
     Start::Unveraendert},
}};

// Keys are compared whole, so "mail_send_Datei_hinzufuegen" does not match this one and is found
// in the open table.
const QString mail_send = QStringLiteral("mail_send");
const QString datenbankauswahl = QStringLiteral("Datenbankauswahl_Neu");

// The maps are built on first use and live until the program ends. Callers get a reference, so
// inserting and removing act on the shared map.
QHash<QString, Dateiziel> &ziele(Dateidialog art)
{
    static QHash<QString, Dateiziel> oeffnen;
    static QHash<QString, Dateiziel> speichern;
    return art == Dateidialog::Oeffnen ? oeffnen : speichern;
}

// An empty result stands for cancel. A path that consists only of blanks ends up empty too and is
// treated the same way.
QString dialog_zeigen(bool oeffnen, const QString &filter, const QString &titel,
                      const QString &startordner, const QString &dateiname = {})
{
    forms::FileRequest anfrage;
    anfrage.title = titel;
    // A trailing "|" would leave an empty last part in the filter list: "*.jpg
    // (Bilddateien)|*.jpg|" is passed on without its final character.
    anfrage.filter = filter.endsWith(QLatin1Char('|')) ? filter.chopped(1) : filter;
    anfrage.initDir = startordner;
    anfrage.fileName = dateiname;
    const QString pfad =
        oeffnen ? forms::dialogs().openFile(anfrage) : forms::dialogs().saveFile(anfrage);
    QString ergebnis = pfad;
    // Everything from the first NUL on is dropped before trimming, since trimmed() does not remove
    // NUL characters and they would stay in the path.
    const qsizetype nul = ergebnis.indexOf(QChar(0));
    if (nul >= 0)
        ergebnis.truncate(nul);
    return ergebnis.trimmed();
}

// The mail window's dialog by its shown tab: text for tab 0, HTML for 1 and 2, none otherwise.
bool mail_dialog(int tab, bool oeffnen, QString &titel, QString &filter)
{
    if (tab == 0) {
        titel =
            oeffnen ? QStringLiteral("Textdatei öffnen") : QStringLiteral("Textdatei speichern");
        filter = QStringLiteral("*.txt (Textdateien)|*.txt");
        return true;
    }
    if (tab == 1 || tab == 2) {
        titel = oeffnen ? QStringLiteral("HTM Dokument öffnen")
                        : QStringLiteral("HTM Dokument speichern");
        filter = QStringLiteral("*.htm (HTM Dateien)|*.htm");
        return true;
    }
    return false;
}

// An empty path leaves the target as it was, so cancel never clears a text box. Without
// fehler_uebergehen, an exception from setzen reaches the caller of the key function.
void zustellen(const Dateiziel &ziel, const QString &pfad, bool fehler_uebergehen)
{
    if (pfad.isEmpty() || !ziel.setzen)
        return;
    if (!fehler_uebergehen) {
        ziel.setzen(pfad);
        return;
    }
    try {
        ziel.setzen(pfad);
    } catch (...) {
        // the attachment list of the mail window skips what it cannot take
    }
}

} // namespace dateidialoge_intern

using namespace dateidialoge_intern;

// Registering a key again replaces its earlier target.
void dateiziel_registrieren(Dateidialog art, const QString &schluessel, Dateiziel ziel)
{
    ziele(art).insert(schluessel, std::move(ziel));
}

// The map holds the callback until it is removed here, so a window whose callback refers to its
// own controls must remove it before they are destroyed. Removing an absent key does nothing.
void dateiziel_entfernen(Dateidialog art, const QString &schluessel)
{
    ziele(art).remove(schluessel);
}

QString oeffnen_dialog_anzeigen(const QString &besitzer, const QString &filter,
                                const QString &titel, const QString &startordner)
{
    Q_UNUSED(besitzer);
    return dialog_zeigen(true, filter, titel, startordner);
}

QString speichern_dialog_anzeigen(const QString &besitzer, const QString &filter,
                                  const QString &titel, const QString &startordner)
{
    Q_UNUSED(besitzer);
    // Local copies, because a No changes both: after choosing C:/a/liste.csv and answering No, the
    // next round opens in C:/a with liste.csv filled in.
    QString ordner = startordner;
    QString name;
    for (;;) {
        const QString pfad = dialog_zeigen(false, filter, titel, ordner, name);
        if (pfad.isEmpty())
            return pfad;
        const QFileInfo datei(pfad);
        const bool vorhanden = datei.exists();
        const QString frage = datei.fileName()
            + (vorhanden ? QStringLiteral(" ist bereits vorhanden.\rSoll die Datei ersetzt werden?")
                         : QStringLiteral(" existiert nicht.\rSoll die Datei erstellt werden?"));
        // When a file would be replaced, the second button, No, is the default, so pressing Enter
        // by reflex does not overwrite it.
        const int stil = vorhanden ? forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2
                                   : forms::vbYesNo | forms::vbQuestion;
        if (forms::MsgBox(frage, stil, titel) == forms::vbYes)
            return pfad;
        // No goes back to the dialog, with the name that was chosen.
        ordner = datei.absolutePath();
        name = datei.fileName();
    }
}

void datei_oeffnen_dialog(const QString &schluessel)
{
    const auto gefunden = ziele(Dateidialog::Oeffnen).constFind(schluessel);
    if (gefunden == ziele(Dateidialog::Oeffnen).constEnd())
        return;
    // A copy, not a reference into the map: the target stays valid if a window registers or
    // removes keys while the dialog is open.
    const Dateiziel ziel = gefunden.value();

    if (schluessel == mail_send) {
        QString titel;
        QString filter;
        Dialog_Startordner = Hauptfenster::Global_Arbeitspfad;
        // ansicht is tested before the call, because calling an empty std::function throws. A tab
        // without a dialog ends here too.
        if (!ziel.ansicht || !mail_dialog(ziel.ansicht(), true, titel, filter))
            return;
        zustellen(ziel, oeffnen_dialog_anzeigen(schluessel, filter, titel, Dialog_Startordner),
                  false);
        return;
    }
    if (schluessel == datenbankauswahl) {
        // The program folder stays in Dialog_Startordner afterwards, so a following save dialog
        // starts there unless something else changes it.
        Dialog_Startordner = ini::programFolder();
        zustellen(ziel,
                  oeffnen_dialog_anzeigen(QStringLiteral("dummy_for_db_File_dialog"),
                                          QStringLiteral("*.mdb (Datenbank)|*.mdb"),
                                          QStringLiteral("Datenbank öffnen"), Dialog_Startordner),
                  false);
        return;
    }
    for (const Schluessel &eintrag : oeffnen_schluessel) {
        if (schluessel != QString::fromUtf8(eintrag.name))
            continue;
        QString start;
        switch (eintrag.start) {
        case Start::Unveraendert:
            start = Dialog_Startordner;
            break;
        case Start::Vorlagen:
            Dialog_Startordner = Hauptfenster::Global_Arbeitspfad;
            // With the work folder D:/firma the dialog opens in D:/firma/data/Texte/Vorlagen,
            // while Dialog_Startordner keeps D:/firma for later keys.
            start = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Vorlagen");
            // Creates missing parent folders as well; an existing folder is left alone.
            QDir().mkpath(start);
            break;
        case Start::Arbeitsordner:
            Dialog_Startordner = Hauptfenster::Global_Arbeitspfad;
            start = Dialog_Startordner;
            break;
        }
        // The start kind also decides whether errors of the target are swallowed. In the open
        // table only the mail attachment key has Unveraendert; another entry given that start
        // would lose its exceptions as well.
        zustellen(ziel,
                  oeffnen_dialog_anzeigen(schluessel, QString::fromUtf8(eintrag.filter),
                                          QString::fromUtf8(eintrag.titel), start),
                  eintrag.start == Start::Unveraendert);
        return;
    }
}

void datei_speichern_dialog(const QString &schluessel)
{
    // Filled only when empty, so a folder set by a window or left by an earlier open dialog takes
    // precedence.
    if (Dialog_Startordner.isEmpty())
        Dialog_Startordner = Hauptfenster::Global_Arbeitspfad;
    const auto gefunden = ziele(Dateidialog::Speichern).constFind(schluessel);
    if (gefunden == ziele(Dateidialog::Speichern).constEnd())
        return;
    const Dateiziel ziel = gefunden.value();

    if (schluessel == mail_send) {
        QString titel;
        QString filter;
        if (!ziel.ansicht || !mail_dialog(ziel.ansicht(), false, titel, filter))
            return;
        zustellen(ziel, speichern_dialog_anzeigen(schluessel, filter, titel, Dialog_Startordner),
                  false);
        return;
    }
    for (const Schluessel &eintrag : speichern_schluessel) {
        if (schluessel != QString::fromUtf8(eintrag.name))
            continue;
        zustellen(ziel,
                  speichern_dialog_anzeigen(schluessel, QString::fromUtf8(eintrag.filter),
                                            QString::fromUtf8(eintrag.titel), Dialog_Startordner),
                  false);
        return;
    }
}

} // namespace Public
