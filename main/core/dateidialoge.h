#pragma once

// The open and save dialogs by purpose key ("Kundenverwaltung", "TextEditor_VORLAGE", ...). The
// key fixes title, filter and start folder; the chosen path goes to the target that the owning
// window registered under the key (a text box or public value of that window). The key
// functions return nothing: the caller reads its own control afterwards.

#include <QString>
#include <functional>

namespace Public {

// Folder in which the next dialog opens; windows set it before some keys. Lives for the run.
inline QString Dialog_Startordner;

// Where a key delivers the chosen path. For "mail_send" the window also tells which tab of its
// view is shown (0 text, 1 and 2 HTML).
struct Dateiziel
{
    std::function<void(const QString &pfad)> setzen;
    std::function<int()> ansicht;
};

enum class Dateidialog { Oeffnen, Speichern };

// Registered by the owning window when it loads; a key without a target shows no dialog.
void dateiziel_registrieren(Dateidialog art, const QString &schluessel, Dateiziel ziel);
void dateiziel_entfernen(Dateidialog art, const QString &schluessel);

// The dialogs themselves. filter: "*.jpg (Bilddateien)|*.jpg", a trailing "|" optional.
// Returns the chosen full path, blanks at both ends removed, or "" on cancel. The open dialog
// takes existing files only; the save dialog asks before it replaces an existing file and before
// it names a new one, and No shows the dialog again.
QString oeffnen_dialog_anzeigen(const QString &besitzer, const QString &filter,
                                const QString &titel, const QString &startordner);
QString speichern_dialog_anzeigen(const QString &besitzer, const QString &filter,
                                  const QString &titel, const QString &startordner);

// Shows the dialog of the key and delivers a non-empty result to the key's target. An unknown
// key shows nothing and changes nothing.
void datei_oeffnen_dialog(const QString &schluessel);
void datei_speichern_dialog(const QString &schluessel);

} // namespace Public
