#pragma once

// The DTAUS file of credit transfers ("GK") for the shop's banking program: the open transfers
// of table Ueberweisungen, drawn on the current company's account, in one file "DTAUS1" below
// the work folder. Each transfer reaches exactly one file: it is marked "DTA_ERSTELLT" in the
// same transaction that puts the file in place.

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

// One open transfer as stored; a Null amount has no value.
struct Zahlung
{
    qint64 ID = 0;
    QString Kto_Inhaber, VZweck1, VZweck2, KTO, BLZ;
    std::optional<text::Currency> Betrag;
};

// The built file, or the message of the first check that failed (shown titled abbruch_titel).
struct Aufbau
{
    QByteArray datei;
    QString fehler;
};

// Checks every value and builds the A record, one C record per transfer (in the given order)
// and the E record; `heute` is the file date. Nothing outside is touched.
Aufbau dta_daten_aufbauen(const Auftraggeber &auftraggeber, const QVector<Zahlung> &zahlungen,
                          const QDate &heute);

// The name rule: capitals, umlauts and ß as [ \ ] ~, fitted to 27 characters; nothing and the
// message for the first character that no DTAUS field may hold.
std::optional<QByteArray> dta_text(const QString &text, QString *fehler);

// The folder of the file: work folder + "/data/überweisungen/export".
QString export_ordner();
QString export_pfad();

// The open transfers by column name, newest first, and the current company's account.
// Throw ado::Error.
QVector<Zahlung> offene_zahlungen_lesen();
Auftraggeber auftraggeber_lesen();

// A run prepared for putting in place: the file written beside its place, the transfers it holds.
struct Vorbereitung
{
    QString temp_datei;
    QVector<qint64> ids;
};

// What one export came to. `titel` empty and `meldung` keine_offenen_text: nothing to do.
struct Ergebnis
{
    bool geschrieben = false;
    QString meldung, titel; // the message to show when not written
    QString pfad; // the written file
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
