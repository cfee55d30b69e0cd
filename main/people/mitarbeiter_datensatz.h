#pragma once

// The employee record of the employee window without the window: its fields, the preparation of
// the typed texts, the write, the next employee number, the list query and the operator's
// MASTERUSER value. Every typed value reaches the database as a bound parameter.

#include "main/core/datensatz_speichern.h"
#include "main/core/nummernvergabe.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace people {

// One record field: the index in txtFields and the column of Mitarbeiter. How many characters a
// field takes follows from its column's description (schema::feld_begrenzen).
struct Mitarbeiterfeld
{
    int index;
    const char *spalte;
    int reiter; // page of SSTab1
};

// The 27 record fields, in the column order of the insert.
const QVector<Mitarbeiterfeld> &mitarbeiterfelder();

// Field texts by control index.
using Feldtexte = QMap<int, QString>;

namespace ma_feld {
constexpr int Mitarbeiter_NR = 0;
constexpr int Anrede = 1;
constexpr int Name = 2;
constexpr int Tel1 = 5;
constexpr int Tel2 = 6;
constexpr int mobil = 7;
constexpr int Woche_Arbeitszeit = 10;
constexpr int MASTERUSER = 11;
constexpr int Geburtsdatum = 13;
constexpr int Login_PW = 30;
constexpr int Bild1 = 45;
constexpr int Bed_Farbe = 46;
} // namespace ma_feld

// What the save writes, from the typed texts: the texts as typed, the two number fields as the
// number they start with, the birth date as "dd.MM.yyyy", an empty MASTERUSER as "nein" (the
// save gives "ja" instead to the first employee, and keeps a stored row's value). `texte` is what
// the fields show
// afterwards. The caller has checked the birth date (eingabe::datum_oder_leer); one that is still
// no date stays as typed and the save refuses it.
struct Mitarbeiterdatensatz
{
    Feldtexte texte;
    std::optional<QDate> geburtsdatum; // none for an empty field: stored as Null
    bool masteruser_vorgabe = false; // MASTERUSER was empty: no choice made
};
Mitarbeiterdatensatz datensatz_vorbereiten(const Feldtexte &eingabe);

struct Mitarbeiterspeicherung
{
    enum class Art {
        Gespeichert,
        NameVergeben, // another employee has this name: nothing written
        Geaendert, // changed at another workstation since it was loaded: nothing written
        Fehler, // reading or writing failed: nothing written (`fehler` says why, when known)
    };
    Art art = Art::Fehler;
    int id = 0; // the saved row's ID
    QString fehler;
};

// Inserts the record (`id` 0) or writes the changed columns of row `id` while it still holds
// `geladen` (Public::datensatz_aendern); refuses a name another employee has and a birth date
// that is no date. Failures are logged, not shown: the window reports them.
Mitarbeiterspeicherung mitarbeiter_speichern(int id, const Mitarbeiterdatensatz &datensatz,
                                             const Public::Spaltenwerte &geladen = {});

// The loaded values of the record's columns, from the current row of a "Select *" of the row.
Public::Spaltenwerte mitarbeiter_geladen(ado::Recordset &rs);

// Hands out the next employee number (Public::nummer_vergeben): above every number handed out or
// stored, so two workstations pressing "neu" at once get two numbers. A failed read gives none.
Public::Nummer naechste_mitarbeiter_nr();
// Gives back the number the last naechste_mitarbeiter_nr handed out, when its new record was
// dropped: offered again unless a later one was handed out or it was stored meanwhile.
void mitarbeiter_nr_zurueckgeben();

// The operator's MASTERUSER value; "" when the operator has no row; nothing when the read failed.
std::optional<QString> masteruser_lesen(int bediener_id);

// The list query of the employee window.
struct Mitarbeitersuche
{
    int ansicht = 0; // tab of SSTab1_Ansicht, 0 to 4
    QString spalte; // search column; one of mitarbeiter_suchspalten()
    QString suchwort; // as typed; empty: no search, else its trimmed form is searched
    QString datumspalte; // "" or one of mitarbeiter_datumspalten()
    std::optional<QDate> von;
    std::optional<QDate> bis;
    bool nur_bediener = false; // restricted mode: the operator's own row only
    int bediener_id = 0;
};

struct Mitarbeiterabfrage
{
    QString sql;
    QVariantList werte;
};

const QStringList &mitarbeiter_suchspalten();
const QStringList &mitarbeiter_datumspalten();
// The select list and the grid's column widths (twips, from column 1) of a column group.
QString mitarbeiter_ansicht_spalten(int ansicht);
QVector<int> mitarbeiter_ansicht_breiten(int ansicht);

Mitarbeiterabfrage mitarbeiterliste_abfrage(const Mitarbeitersuche &suche);

} // namespace people
