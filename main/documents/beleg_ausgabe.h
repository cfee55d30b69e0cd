#pragma once

// Output of a rendered PDF document (mail, save, archive copy, direct print, viewer) and the
// printer of a print form. Printing goes to the named printer through CUPS ("lp -d"); the
// system's default printer is never switched.

#include <QString>
#include <QStringList>
#include <functional>

namespace public_drucker_tools {

// The printers and the print command, replaceable by tests.
struct Druckerumgebung
{
    std::function<QStringList()> installiert; // device names of the installed printers
    std::function<QString()> aktueller; // the program's current printer
    std::function<bool(const QString &)> setzen; // makes a printer the program's current one
    // Runs a program with an argument list and waits for it; true when it ended with 0.
    std::function<bool(const QString &programm, const QStringList &argumente)> ausfuehren;
};
// The program's: Qt's printer list, Public::drucker_setzen, QProcess.
Druckerumgebung standard_druckerumgebung();
const Druckerumgebung &druckerumgebung();
// Sets the environment; returns the one set before.
Druckerumgebung druckerumgebung_setzen(Druckerumgebung umgebung);

// The program's current printer at the last drucker_umschalten.
inline QString gemerkter_drucker;

// Makes the print form's printer the program's current one for a print. An unknown or empty
// name asks whether to print on the current printer and, on Yes, stores it for the form
// (section `abschnitt`, key StandardDrucker). False: do not print.
bool drucker_umschalten(const QString &druckername, const QString &abschnitt);
// Puts the printer remembered by drucker_umschalten back when it was switched.
void drucker_zuruecksetzen(const QString &druckername);

} // namespace public_drucker_tools

namespace public_pdf_tools {

// The maker's web address (the base of the font archive's address); set by the main program.
inline std::function<QString()> hersteller_url;

// Prints the file on the program's current printer: lp -d <printer> <file>. False (logged)
// when lp could not be run or refused the job.
bool pdf_drucken(const QString &pdf_pfad);

// Carries out the output action for a rendered document (actions as in pdf_ziel.h). True when
// it was carried out: printed, saved, shown, or for "per E-Mail senden" handed to the mail
// window (without one the user is told and nothing happens).
bool pdf_ausgabe_verteilen(const QString &pdf_ordner, const QString &pdf_dateiname,
                           const QString &belegart, const QString &belegnummer,
                           const QString &empfaenger_id, const QString &formularname,
                           const QString &ausgabe_aktion, const QString &anzeige_modus);

// A copy of the document that could not be written to `ziel`.
inline QString export_fehlgeschlagen_text(const QString &ziel)
{
    return QStringLiteral("Die Datei konnte nicht nach ") + ziel
        + QStringLiteral(" kopiert werden. Eine bereits vorhandene Datei dieses Namens bleibt "
                         "unverändert. Die genaue Ursache steht im Fehlerprotokoll.");
}

inline const QString kein_mailfenster_text =
    QStringLiteral("Das Versenden per E-Mail ist in dieser Version noch nicht eingerichtet. Der "
                   "Beleg wurde nicht versendet und nicht als erstellt markiert.");

// After the question about missing font metrics: opens the font archive's download address and
// the font folder with the desktop's programs.
void schriften_anbieten(const QString &fontordner);

} // namespace public_pdf_tools
