#pragma once

// The DTAUS file of credit transfers ("GK") for the shop's banking program: the open transfers
// of the current company in table Ueberweisungen, drawn on that company's account, in one file
// "DTAUS1" below the work folder. A file has one execution date: it holds the transfers due
// first (those due today or earlier, or without a due date, before any later date); the others
// stay open for a later file. Each transfer reaches exactly one file: it is marked
// "DTA_ERSTELLT" in the same transaction that puts the file in place.

#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace ueberweisung_DTA_erstellen {

inline const QString abbruch_titel = QStringLiteral("Fehler->Abbruch");
inline const QString export_fehler_titel = QStringLiteral("DTA Export Fehler");
inline const QString keine_offenen_text =
    QStringLiteral("Es sind keine offenen Überweisungen vorhanden. Export Datei kann deshalb nicht "
                   "erzeugt werden.");
inline const QString speicherfehler_text = QStringLiteral("Fehler beim speichern");
inline const QString nicht_mehr_offen_text = QStringLiteral(
    "Fehler beim speichern: Eine der Überweisungen ist nicht mehr offen (sie wurde inzwischen an "
    "einem anderen Arbeitsplatz exportiert, geändert oder gelöscht). Es wurde keine DTA Datei "
    "erstellt und keine Überweisung markiert. Bitte starten Sie den Export erneut.");
inline const QString lesefehler_text =
    QStringLiteral("Die offenen Überweisungen konnten nicht aus der Datenbank gelesen werden. Es "
                   "wurde keine DTA Datei erstellt.");
inline const QString markierfehler_text = QStringLiteral(
    "Fehler beim speichern: Die Überweisungen konnten in der Datenbank nicht als exportiert "
    "markiert werden. Es wurde keine DTA Datei erstellt und keine Überweisung markiert.");
// The commit's answer was lost and the marks could not be read back: the file stays in place.
inline QString unbestaetigt_text(const QString &pfad)
{
    return QStringLiteral("Die Datenbank hat das Markieren der Überweisungen nicht bestätigt und "
                          "ist nicht erreichbar. Die DTA Datei ")
        + pfad
        + QStringLiteral(" bleibt erhalten. Bitte prüfen Sie, sobald die Datenbank wieder "
                         "erreichbar ist, ob die Überweisungen noch offen sind: Sind sie es, "
                         "löschen Sie die Datei vor einem neuen Export; sonst übergeben Sie sie "
                         "Ihrem Bankprogramm.");
}

// The company's own account (Mandanten: KTO, BLZ, Kto_Inhaber), as texts.
struct Auftraggeber
{
    QString KTO, BLZ, Kto_Inhaber;
};

// One open transfer as stored; a Null amount has no value, a transfer without due date an
// invalid Termin.
struct Zahlung
{
    qint64 ID = 0;
    QString Kto_Inhaber, VZweck1, VZweck2, KTO, BLZ;
    std::optional<text::Currency> Betrag;
    QDate Termin;
};

// A bank takes an execution date at most this many days after the file's date.
inline constexpr int hoechstens_tage_voraus = 15;

// The day the bank is to execute the transfer: invalid for "at once" (no due date, or due today
// or earlier).
QDate ausfuehrungstag(const Zahlung &zahlung, const QDate &heute);

inline QString zu_frueh_text(const QDate &termin, const QDate &ab)
{
    return QStringLiteral("Die nächste offene Überweisung ist erst am ")
        + termin.toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(" fällig. Eine DTA Datei darf einen Termin höchstens 15 Tage im Voraus "
                         "tragen. Bitte erstellen Sie die Datei frühestens am ")
        + ab.toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(". Es wurde keine Datei erstellt.");
}
inline QString termin_hinweis(const QDate &ausfuehrung, int zurueckgestellt)
{
    QString t;
    if (ausfuehrung.isValid())
        t = QStringLiteral("Die Bank führt die Überweisungen dieser Datei am ")
            + ausfuehrung.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" aus.");
    if (zurueckgestellt > 0)
        t += (t.isEmpty() ? QString() : QStringLiteral("\r")) + QString::number(zurueckgestellt)
            + QStringLiteral(" offene Überweisung(en) mit späterem Termin sind nicht in dieser "
                             "Datei; sie bleiben offen für eine spätere DTA Datei.");
    return t;
}
inline const QString konto_falsch_firma_text = QStringLiteral(
    "Die Kontonummer des Auftraggebers passt nicht zu seiner BLZ (die Prüfziffer stimmt nicht). "
    "Sie kann in der Mandantenverwaltung (Firmenstamm) in der Registrierkarte Kontodaten geändert "
    "werden.");
inline QString konto_falsch_kunde_text(const Zahlung &z)
{
    return QStringLiteral("Die Kontonummer ") + z.KTO + QStringLiteral(" passt nicht zur BLZ ")
        + z.BLZ
        + QStringLiteral(" (die Prüfziffer stimmt nicht). Bitte prüfen Sie die Überweisung an ")
        + z.Kto_Inhaber + QStringLiteral(". Es wurde keine Datei erstellt.");
}

// The built file, or the message of the first check that failed (shown titled abbruch_titel).
struct Aufbau
{
    QByteArray datei;
    QString fehler;
};

// Checks every value and builds the A record, one C record per transfer (in the given order)
// and the E record; `heute` is the file date, `ausfuehrung` the execution date (invalid: at
// once). Nothing outside is touched.
Aufbau dta_daten_aufbauen(const Auftraggeber &auftraggeber, const QVector<Zahlung> &zahlungen,
                          const QDate &heute, const QDate &ausfuehrung = {});

// The name rule: capitals, umlauts and ß as [ \ ] ~, fitted to 27 characters; nothing and the
// message for the first character that no DTAUS field may hold.
std::optional<QByteArray> dta_text(const QString &text, QString *fehler);

// The folder of the file: work folder + "/data/überweisungen/export".
QString export_ordner();
QString export_pfad();

// The current company's open transfers by column name, newest first, and its account.
// Throw ado::Error.
QVector<Zahlung> offene_zahlungen_lesen();
Auftraggeber auftraggeber_lesen();

// Open transfers from before they carried their company, newest first. Throws ado::Error.
QVector<Zahlung> ohne_firma_lesen();
// The question that lists them for the user to assign to the current company `firma`.
QString ohne_firma_frage(const QVector<Zahlung> &zahlungen, const QString &firma);
// Gives those of them that still belong to no company to the current company, all or none.
// False (logged) when that failed.
bool firma_zuordnen(const QVector<Zahlung> &zahlungen);

// A run prepared for putting in place: the file written beside its place, the transfers it holds.
struct Vorbereitung
{
    QString temp_datei;
    QVector<qint64> ids;
    QString hinweis; // the file's execution date and the transfers left for a later file
};

// What one export came to. `titel` empty and `meldung` keine_offenen_text: nothing to do.
struct Ergebnis
{
    bool geschrieben = false;
    QString meldung, titel; // the message to show when not written
    QString pfad; // the written file
    QString hinweis; // as Vorbereitung's, when written
};

// Reads, checks, builds and writes the file beside its place. Nothing when it cannot go on
// (`ergebnis` then says why); no transfer is marked yet.
std::optional<Vorbereitung> vorbereiten(const QDate &heute, Ergebnis &ergebnis);
// Marks exactly the prepared transfers (each still "OFFEN", one row each) in one transaction,
// moves an earlier DTAUS1 aside under a dated name, puts the file in place and commits. On any
// failure the prepared file is removed, nothing stays marked and an earlier DTAUS1 is back.
// When the commit's answer is lost, the marks are read back: standing marks keep the file
// (written); marks that cannot be read keep it too, with unbestaetigt_text.
Ergebnis abschliessen(const Vorbereitung &vorbereitung);

// Both steps.
Ergebnis dta_datei_erstellen(const QDate &heute);

} // namespace ueberweisung_DTA_erstellen
