#pragma once

// The backup settings of config.ini section "Datensicherung": where backups go, which packer,
// and when the automatic backup runs (at start, at end or at a clock time; on which days; on
// which workstation).

#include <QDate>
#include <QString>
#include <array>

namespace sicherung {

enum class Werkzeug { Rar = 0, Kopie = 1, SiebenZip = 2 };

struct Einstellungen
{
    QString zielpfad; // one folder
    std::array<QString, 7> tage; // weekday folders, 0 Sunday to 6 Saturday
    bool je_wochentag = false;
    Werkzeug werkzeug = Werkzeug::SiebenZip;
    bool automatisch = false;
    std::array<bool, 8> tagwahl {}; // 0 daily, 1 Monday to 7 Sunday
    int zeitpunkt = 0; // 0 at program start, 1 at program end, 2 at the clock time
    QString stunde;
    QString minute;
    bool nur_arbeitsplatz = false;
    QString arbeitsplatz;
    bool operator==(const Einstellungen &) const = default;
};

// Reads the section; missing, empty or non-numeric numbers count as 0, other values as the
// table of the window says (a tool other than 0 to 2 is RAR, a time option other than 0 to 2
// is "at program start"). No stored tool is the preset one (vorgabe_werkzeug).
Einstellungen einstellungen_lesen();

// The packer found installed (program folder, then search path): 7-Zip, else RAR, else copying.
Werkzeug vorgabe_werkzeug();
// Writes every key; with no day ticked "daily" is ticked first (in `e` too).
void einstellungen_schreiben(Einstellungen &e);

// The failed run remembered until a backup succeeds, in a small file beside config.ini (a value
// of config.ini is cut too short for a reason): its date and status line; "" when the last run
// succeeded (or none failed).
QString fehlschlag_datei();
QString gemerkter_fehlschlag();
void fehlschlag_merken(const QDate &am, const QString &statuszeile);
void fehlschlag_loeschen();

// Today is a backup day: "daily", or the box of the date's weekday (Monday 1 to Sunday 7).
bool sicherungstag(const Einstellungen &e, const QDate &heute);
// The automatic backup runs now on this workstation: switched on, a backup day, and the
// workstation restriction (exact comparison) met.
bool automatisch_faellig(const Einstellungen &e, bool sicherungstag, const QString &rechner);

// The folder of the backup on weekday `wochentag` (Monday 1 to Sunday 7): the one folder, or the
// weekday folder (Sunday = box 0). An empty one folder is the work folder + "/Datensicherung";
// an empty weekday folder gives "".
QString zielordner(const Einstellungen &e, int wochentag, const QString &arbeitspfad);

// "Montag" ... "Sonntag" for Monday 1 to Sunday 7.
QString wochentagname(int nummer);

} // namespace sicherung
