#pragma once

// The company record of the company window: which field shows which column of Mandanten, the
// preparation of the typed texts, reading, saving and deleting a company. The window only wires
// its controls to these.

#include "main/core/datensatz_speichern.h"
#include "main/core/nummernvergabe.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace people {

// One record field: its index in txtFields and its column. How many characters a field takes
// follows from its column's description (schema::feld_begrenzen).
struct MandantFeld
{
    int index;
    QString spalte;
};

// The 64 fields in the order the save writes their columns (SYNC_ZugangID follows, computed).
const std::vector<MandantFeld> &mandant_felder();

inline constexpr int feld_mandant_nr = 0;
inline constexpr int feld_name = 2;
inline constexpr int feld_geburtsdatum = 13;
inline constexpr int feld_bild = 45;
inline constexpr int feld_kennwort = 52; // Progr_PW: never loaded, only typed
inline constexpr int feld_mail_passwort = 51; // E_Mail_MAIL_PASSWORT: encrypted at rest
// SYNC_passwort, the online server's password: kept by the secret store (main/core/geheimnisse.h),
// never loaded into the window; an empty box keeps the stored one.
inline constexpr int feld_sync_passwort = 61;
inline constexpr int feld_sync_methode = 63;

// Field index -> text.
using MandantFelder = QMap<int, QString>;

// The company number as the save stores it: the number at the start of the text, blanks
// ignored; "0" when there is none ("12abc" gives "12").
QString mandant_nr_text(const QString &text);

// The preparation before a save, in the fields themselves: the company number becomes its
// numeric text, a birth date "dd.MM.yyyy". Texts stay as typed. The caller has checked the birth
// date (eingabe::datum_oder_leer); one that is still no date stays as typed and the save
// refuses it.
void felder_vorbereiten(MandantFelder &felder);

// The company's identifier on online servers: "_" + customer number + "_" + ID, at most 15
// characters: a customer number too long for the ID is shortened, the ID never.
QString sync_zugang_id(const QString &kundennummer, qint64 id);

// What the save does with the company password (Progr_PW, stored as a salted hash).
struct Kennwortaenderung
{
    enum Art { behalten, setzen, entfernen };
    Art art = behalten;
    QString neu; // for setzen
};

struct Speicherergebnis
{
    qint64 id = 0; // the row's ID (the new row's after an insert)
    QString fehler; // "" when saved
    bool geaendert = false; // changed at another workstation since it was loaded: nothing written
    bool ok() const { return fehler.isEmpty() && !geaendert; }
};

// Companies are data of the whole database: only an operator who holds "PW_Mandantenverwaltung"
// (pws_pruefen::recht_lesen neither Gesperrt nor Fehler) saves or deletes one, or nobody on a
// first run (no employee stored at all). Checked at every save and deletion, as the operator at
// the tab may have changed since the window opened. "" when allowed, else the refusal (German).
QString mandantenrecht_fehlt();

// Saves the prepared fields: a new row when id is 0, else the changed columns of row id while it
// still holds `geladen` (Public::datensatz_aendern). An empty birth date is stored as Null, one
// that is no date is refused. SYNC_ZugangID is written with the row's own ID, also for a new
// row. Refused without the right (mandantenrecht_fehlt). A new company and every change of a
// stored one leave an audit line (eingriff::protokollieren) in the same transaction: the
// company, the changed fields (bank, tax and address data and the number with old and new value,
// the others by name), a company password set, changed or removed (never the password). A save
// that changes nothing writes none; without the line nothing is saved. All or nothing; failures
// are logged and returned, nothing is shown (a failed read of the rights is reported by them).
Speicherergebnis mandant_speichern(qint64 id, const MandantFelder &felder,
                                   const Kennwortaenderung &kennwort, const QString &kundennummer,
                                   const Public::Spaltenwerte &geladen = {});

// A stored company as the window shows it. The password stays out: only whether one is set.
struct MandantDaten
{
    MandantFelder felder; // fields 52 and 61 are always ""; the birth date "dd.MM.yyyy" or ""
    bool kennwort_gesetzt = false;
    QString mail_passwort_meldung; // why the mail password could not be read, "" when it was
    QString sync_zugang_id;
    Public::Spaltenwerte geladen; // the record's columns as read (not the password): for the save
};

// Reads the company; nothing when there is no such row or the read fails (logged).
std::optional<MandantDaten> mandant_lesen(qint64 id);

// True when `eingabe` is the company's password; a company without one needs none. A stored
// value from before hashing counts when equal, letter case counting, and is then replaced by
// its hash.
bool mandant_kennwort_pruefen(qint64 id, const QString &eingabe);
bool mandant_hat_kennwort(qint64 id);

// Hands out the next company number (Public::nummer_vergeben): above every number handed out or
// stored. A failed read gives none.
Public::Nummer naechste_mandant_nr();
// Gives back the number the last naechste_mandant_nr handed out, when its new record was
// dropped: offered again unless a later one was handed out or it was stored meanwhile.
void mandant_nr_zurueckgeben();

// Why a company may not be deleted.
struct Loeschpruefung
{
    enum Grund { erlaubt, aktueller_mandant, hat_daten, nicht_pruefbar };
    Grund grund = erlaubt;
    QStringList tabellen; // for hat_daten: the tables that hold its rows
};

// The current company and a company that still owns business rows (by Mandant_ID, in the
// tables that exist) or rows in its own cash-book and Z-report tables may not be deleted.
Loeschpruefung mandant_loeschen_pruefen(qint64 id, qint64 aktueller_mandant);

// Deletes the company's row and writes its audit line in the same transaction (without the line
// nothing is deleted); "" when it ran or the row was gone already, else the failure (logged) or
// the refusal (mandantenrecht_fehlt).
QString mandant_loeschen(qint64 id);

} // namespace people
