/*
 * Holds the German texts that the compactor tests expect from the window. Message texts are handed
 * to ScriptedDialogs before the action that raises them, and status texts are compared with
 * Label_Status afterwards. The strings are inline, so several test sources can include them and
 * still share one definition.
 */
#pragma once

#include <QString>

// The window's texts, written out here so that a changed text in the program is noticed.
namespace erwartet {
inline const QString pfadLeer = QStringLiteral(
    "Es muss ein gültiger Pfad zur Datenbank angegeben werden! Dieses Tool sollte in dem selben "
    "ordner liegen wie die Hauptanwendung selbst. Dann wird i.d.R. der korrekte Pfad automatisch "
    "ermittelt.");
inline const QString sperrdatei = QStringLiteral(
    "Es wurde noch eine LOCK Datei der Datenbank gefunden. Dies deutet darauf hin, dass die "
    "Datenbank noch nicht komplett geschlossen wurde. Es wird empfohlen vor Start des "
    "Komprimierungsvorgang alle Arbeitsplätze abzumelden und ggf. den Rechner (auf dem die "
    "Datenbank liegt) neu zu starten");
// Shown before a run and still there after a start refused over a lock file, which tells a refusal
// apart from a failed run.
inline const QString statusVorgabe = QStringLiteral(
    "Die Datenbank muss vor Beginn des Komprimierungsvorgang geschlossen sein. Es muss dafür "
    "vorab die Hauptanwendung überall beendet werden.");
inline const QString statusErfolg = QStringLiteral("Vorgang erfolgreich abgeschlossen.");
inline const QString statusFehler = QStringLiteral("Vorgang NICHT erfolgreich abgeschlossen.");
inline const QString meldungErfolg = QStringLiteral(
    "Datenbank wurde komprimiert. Es kann die Hauptanwendung nun wieder gestartet werden.");
inline const QString meldungFehler = QStringLiteral(
    "Datenbank konnte nicht komprimiert werden. Bitte prüfen Sie den Datenbank pfadund ob die "
    "Hauptanwendung überall geschlossen wurde. Bei wiederholtem Fehler starten Sie eventuell den "
    "Rechner neu.");
} // namespace erwartet
