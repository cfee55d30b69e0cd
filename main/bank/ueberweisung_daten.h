#pragma once

// The transfer records behind the transfer window: its lists, the save and delete of one
// transfer with every value bound, the CSV lines of the list export and the form print.

#include "platform/ado/recordset.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {
class Printer;
}

namespace ueberweisung {

// The window's text fields by index (0 Ku_NR, 1 Name, 2 Kto_Inhaber, 3 KTO, 4 BLZ, 5 Bankname,
// 6 Betrag, 7 VZweck1, 8 VZweck2, 9 STATUS, 10 Ku_ID, 13 Termin).
using Felder = QMap<int, QString>;
inline constexpr int feld_indizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};

inline const QString status_offen = QStringLiteral("OFFEN");
inline const QString status_exportiert = QStringLiteral("DTA_ERSTELLT");

inline const QString spalten =
    QStringLiteral("ID, Ku_ID, Ku_NR, Name, Kto_Inhaber, VZweck1, VZweck2, Betrag, Bankname, KTO, "
                   "BLZ, Termin, STATUS");

// A transfer without due date keeps 1 January 1000 in Termin, as stored data always had it; it
// is shown and exported as no date at all.
inline const QDate kein_termin = QDate(1000, 1, 1);
// The stored due date; invalid for none (Null or the stand-in).
QDate termin_lesen(const QVariant &termin);

// The list queries with their bound values: the current company's transfers and those that
// belong to no company yet.
struct Abfrage
{
    QString sql;
    QVariantList werte;
};
Abfrage alle();
Abfrage offene();
Abfrage des_kunden(qint64 ku_id);
Abfrage einzeln(qint64 id);
// The rows of a list query for showing and exporting: a transfer without due date has Null in
// Termin. Throws ado::Error.
ado::Recordset liste_lesen(const Abfrage &abfrage);

// Locked exactly when the status reads "DTA_ERSTELLT".
inline bool gesperrt(const QString &status)
{
    return status == status_exportiert;
}

inline const QString gesperrt_titel = QStringLiteral("Überweisung gesperrt");
inline const QString gesperrt_aendern_text =
    QStringLiteral("Die aktuelle Überweisung wurde bereits als DTA Datei exportiert und kann "
                   "deshalb nicht mehr geändert werden.");
inline const QString gesperrt_loeschen_text =
    QStringLiteral("Die aktuelle Überweisung wurde bereits als DTA Datei exportiert und kann "
                   "deshalb nicht mehr gelöscht werden.");
inline const QString blz_falsch_text = QStringLiteral("BLZ Kunde ist falsch!");
inline const QString betrag_falsch_text =
    QStringLiteral("Der Betrag ist keine gültige Zahl. Bitte geben Sie ihn wie 1234,56 ein.");
inline const QString betrag_cent_text =
    QStringLiteral("Der Betrag darf höchstens zwei Nachkommastellen haben (ganze Cent). Bitte "
                   "geben Sie ihn wie 1234,56 ein.");
inline const QString konto_falsch_text =
    QStringLiteral("Die Kontonummer passt nicht zur BLZ: ihre Prüfziffer stimmt nicht. Bitte "
                   "prüfen Sie Kontonummer und BLZ.");
inline const QString kein_datensatz_text =
    QStringLiteral("Es können keine Änderungen gespeichert werden, da aktuell kein Datensatz "
                   "angezeigt wird");
inline const QString geloescht_text =
    QStringLiteral("Die Überweisung ist nicht mehr gespeichert; vermutlich wurde sie inzwischen an "
                   "einem anderen Arbeitsplatz gelöscht. Es wurde nichts geändert.");
inline const QString geaendert_text =
    QStringLiteral("Die Überweisung wurde inzwischen an einem anderen Arbeitsplatz geändert. Es "
                   "wurde nichts geändert; bitte zeigen Sie sie erneut an.");
inline const QString loeschfehler_text =
    QStringLiteral("Die Überweisung konnte nicht gelöscht werden. Bitte versuchen Sie es erneut.");
inline const QString speicherfehler_text =
    QStringLiteral("Die Überweisung konnte nicht gespeichert werden. Ihre Eingaben bleiben "
                   "erhalten; bitte versuchen Sie es erneut.");

// The result of a save: nothing stored when `meldung` is set (shown titled `titel`); the fields
// as the window then shows them (customer numbers as numbers, the amount and the due date in
// their stored form).
struct Speichern
{
    QString meldung, titel;
    Felder felder;
};
// Saves a new transfer (id empty) or changes the transfer `id`. A transfer exported, changed or
// deleted at another workstation meanwhile is not changed (gesperrt_aendern_text, geaendert_text,
// geloescht_text).
Speichern speichern(const Felder &felder, const std::optional<qint64> &id);

// Deletes the transfer unless it reads "DTA_ERSTELLT", also when another workstation exports it
// meanwhile. "" when it was deleted, else why not (gesperrt_loeschen_text, geaendert_text,
// geloescht_text, loeschfehler_text; a failure is logged).
QString loeschen(qint64 id);

// The lines of the list export: every transfer or the open ones, newest first, the twelve
// columns after ID, each a CSV field. Nothing when the rows cannot be read.
std::optional<QStringList> csv_zeilen(bool nur_offene);

// The work folder of the list export: the setting Arbeitspfad, else the global work folder.
QString export_arbeitsordner();

// An offset of the form print in mm as typed ("" is 0, "2,5"); nothing for anything else.
std::optional<double> einzug_lesen(const QString &text);
// Prints the transfer onto the pre-printed form, shifted by the offsets. Throws PrintError.
void formular_drucken(printing::Printer &drucker, const Felder &felder, double rechts,
                      double unten);

} // namespace ueberweisung
