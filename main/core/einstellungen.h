#pragma once

// The settings of the program: config.ini in the program folder, the per-workstation and
// per-company values of table configs (window placement among them), and the program-wide values
// read from config.ini at start.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <utility>

class QWidget;

namespace Public {

// Filled by programmeinstellungen_laden from section Programmeinstellungen.
inline QString Waehrung_Name;
inline QString Waehrung_Kurzname;
inline double MwSt_Summe_Gesamtpreis_Lagerverkauf = 0;
inline double MwSt_Summe_Gesamtpreis_Kasse = 0;
inline QString Programm_Land;

// config.ini in the program folder. Missing file, section or key read as "".
QString config_ini_lesen(const QString &sektion, const QString &schluessel);
// Unwritable file: the value stays as it was, without a message.
void config_ini_schreiben(const QString &sektion, const QString &schluessel, const QString &wert);
// The same rules for another file of that format: ordner + "/" + datei.
QString config_ini_datei_lesen(const QString &sektion, const QString &schluessel,
                               const QString &datei, const QString &ordner);

// One value of table configs for this workstation (Hauptfenster::lbl_computer_name, first 50
// characters) and the current company; "" when there is none.
QString config_db_lesen(const QString &kategorie, const QString &objekt,
                        const QString &objekt_eigenschaft);
// Several values of one category in one statement: for each object and property asked, what
// config_db_lesen gives for it, in the order asked.
QStringList config_db_lesen(const QString &kategorie,
                            const QVector<std::pair<QString, QString>> &objekt_eigenschaft);
// Replaces the value (delete, then insert). A negative "Width"/"Height" and a "WindowState" of 1
// (minimised) are only deleted, never stored.
void config_db_speichern(const QString &kategorie, const QString &objekt,
                         const QString &objekt_eigenschaft, const QString &wert);

// Size, position (twips) and state of a window under its name; a forms::Form is placed through
// its container (the MDI sub-window once it has one).
void fenster_position_speichern(QWidget &fenster);
void fenster_position_laden(QWidget &fenster);
// For a window that reads its place together with its own settings: the category and the
// (object, property) pairs fenster_position_laden reads, and the placing by the values read for
// them, in their order.
QString fenster_position_kategorie(const QWidget &fenster);
QVector<std::pair<QString, QString>> fenster_position_fragen(const QWidget &fenster);
void fenster_position_anwenden(QWidget &fenster, const QStringList &werte);

// What fenster_position_laden does with the stored values.
struct FensterPlatzierung
{
    enum class Art { Maximiert, Normal, Geometrie };
    Art art = Art::Geometrie;
    // Twips; only for Art::Geometrie.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const FensterPlatzierung &) const = default;
};

// Reads "WindowState", "Top", "Left", "Width", "Height" through lesen, in that order and only as
// far as needed, and decides the placement; anything unusable gives the default size at 0,0.
FensterPlatzierung
fenster_platzierung_bestimmen(const std::function<QString(const QString &eigenschaft)> &lesen);

// The company's currency, VAT pair and country (from its database), the total-VAT switches
// from config.ini.
void programmeinstellungen_laden();

// The MariaDB server's values of config.ini (section Einstellungen: server, port, socket, TLS,
// user, password, database name) into DB_Server ... DB_Name; the kind and the file stay.
void serverwerte_lesen();

} // namespace Public
