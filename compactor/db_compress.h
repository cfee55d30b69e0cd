#pragma once

#include "compactor/verdichter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dbverdichter {

// The tool's only window: the database path, a start button and a status line.
class DB_Compress : public QDialog
{
    Q_OBJECT

public:
    // configIni and programmordner: where the database path is read from at load.
    DB_Compress(Dateien &dateien, const QString &configIni, const QString &programmordner,
                QWidget *eltern = nullptr);

    void Command1_Click();
    // Compacts the database at MDBPath and shows the outcome. The database password is not
    // needed: the copy is made below the database engine and carries the stored password check
    // over unchanged.
    bool DBCompact(const QString &MDBPath, double IdleTime);

    QLabel *bggrau;
    QLabel *Label4;
    QLabel *Label2;
    QLineEdit *Datenbank_pfad;
    QLabel *Label_Status;
    QPushButton *Command1;

private:
    Verdichter m_verdichter;
    QString m_programmordner;
};

// The texts the window shows.
namespace texte {
inline const QString titel = QStringLiteral("Datenbank Komprimierung 1.02");
inline const QString pfadLeer = QStringLiteral(
    "Es muss ein gültiger Pfad zur Datenbank angegeben werden! Dieses Tool sollte in dem selben "
    "ordner liegen wie die Hauptanwendung selbst. Dann wird i.d.R. der korrekte Pfad automatisch "
    "ermittelt.");
inline const QString sperrdatei = QStringLiteral(
    "Es wurde noch eine LOCK Datei der Datenbank gefunden. Dies deutet darauf hin, dass die "
    "Datenbank noch nicht komplett geschlossen wurde. Es wird empfohlen vor Start des "
    "Komprimierungsvorgang alle Arbeitsplätze abzumelden und ggf. den Rechner (auf dem die "
    "Datenbank liegt) neu zu starten");
inline const QString statusVorgabe = QStringLiteral(
    "Die Datenbank muss vor Beginn des Komprimierungsvorgang geschlossen sein. Es muss dafür "
    "vorab die Hauptanwendung überall beendet werden.");
inline const QString statusBeginn =
    QStringLiteral("Beginne Datenbank zu komprimieren. Bitte warten...");
inline const QString statusErfolg = QStringLiteral("Vorgang erfolgreich abgeschlossen.");
inline const QString statusFehler = QStringLiteral("Vorgang NICHT erfolgreich abgeschlossen.");
inline const QString meldungErfolg = QStringLiteral(
    "Datenbank wurde komprimiert. Es kann die Hauptanwendung nun wieder gestartet werden.");
inline const QString meldungFehler = QStringLiteral(
    "Datenbank konnte nicht komprimiert werden. Bitte prüfen Sie den Datenbank pfadund ob die "
    "Hauptanwendung überall geschlossen wurde. Bei wiederholtem Fehler starten Sie eventuell den "
    "Rechner neu.");
} // namespace texte

} // namespace dbverdichter
