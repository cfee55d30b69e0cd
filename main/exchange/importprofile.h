#pragma once

// Import profiles: a named copy of the import window's settings. The names (Spalten_biblio, Art
// "Datenimport_Profil") are shared by all workstations; the values (configs, Kategorie
// "Datenimport") belong to one workstation and company.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace importprofil {

inline const QString bitte_auswahl = QStringLiteral("Bitte Auswahl treffen");
inline const QString neu = QStringLiteral("[NEU]");

// The settings of the window, each as its stored text; an empty text of a column is not stored.
struct Werte
{
    QString datei; // txt_Imput_Datei
    std::optional<bool> csv_quelle; // Option_IMPORT_AUSWAHL (0)
    QString trennzeichen, startzeile, tabelle, vergleichsfeld, faktor, bestandsfeld;
    std::optional<bool> einfuegen; // Option_Update_Art (0)
    std::optional<int> methode; // Option_Import_Methode_DS_Updaten: 0, 1, 2; none selected
    QMap<int, QString> spalten; // header of CSV column n (1 to 33)
};

// The profile names in the order the database returns them (empty ones left out).
QStringList namen();
// Stores the settings under the name (the name row once); a column with an empty header and an
// unselected method keep what was stored before.
void speichern(const QString &name, const Werte &werte);
// The stored settings of this workstation and company: empty texts and no options where none.
Werte laden(const QString &name);
// Removes the name and its values of every workstation and company.
void loeschen(const QString &name);

} // namespace importprofil
