#pragma once

// The customer row as the customer window writes it: which of its 100 boxes (txtFields 0..99)
// feeds which column of Kunden, with the longest text each box takes, the rules that prepare the
// box texts before a save, the check that every box can be stored, and the INSERT and UPDATE of
// the row with bound values.
//
// Texts are stored as typed ("O'Brien" stays "O'Brien"). The birthday is the one date box: a
// German date ("3.4.1970", "03.04.1970") or nothing; anything else is refused with a message,
// never stored as a made-up date. Price group, payment term and flat discount are numbers.

#include "main/core/datensatz_speichern.h"
#include "platform/ado/connection.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace kunden {

inline constexpr int anzahl_felder = 100;

// The box texts, by box index.
using Kundenfelder = std::array<QString, anzahl_felder>;

enum class Feldart {
    Text,
    Langtext, // several lines
    Ganzzahl,
    Zahl, // a decimal number ("," or ".")
    Datum,
    Kennwort, // the remote log-in password: kept apart, never listed
};

struct Kundenspalte
{
    int feld; // box index
    const char *spalte; // column of Kunden
    int laenge; // longest text the box takes
    Feldart art;
};

// The 100 columns by box index.
const std::array<Kundenspalte, anzahl_felder> &kundenspalten();
// The column a box feeds; nullptr for an index outside 0..99.
const Kundenspalte *spalte_von_feld(int feld);
// The box of a column (compared without case); -1 for none.
int feld_von_spalte(const QString &spalte);
// The longest bank name the record takes (what the bank directory may fill in).
int bankname_breite();

namespace feld {
inline constexpr int Ku_Nr = 0;
inline constexpr int Anrede = 1;
inline constexpr int Name = 2;
inline constexpr int Strasse = 3;
inline constexpr int Ort = 4;
inline constexpr int Tel1 = 5;
inline constexpr int E_Mail = 9;
inline constexpr int Kunde_Info1 = 10;
inline constexpr int Kunde_Info2 = 11;
inline constexpr int Kunde_Info3 = 12;
inline constexpr int Geburtsdatum = 13;
inline constexpr int Anrede_Liefer_Adr = 14;
inline constexpr int Name_Liefer_Adr = 15;
inline constexpr int Login_PW = 30;
inline constexpr int Bankname = 37;
inline constexpr int BLZ = 39;
inline constexpr int Bundesland = 41;
inline constexpr int Land = 42;
inline constexpr int Bundesland_Liefer_Adr = 43;
inline constexpr int Land_Liefer_Adr = 44;
inline constexpr int Bild1 = 45;
inline constexpr int PLZ = 46;
inline constexpr int Kundenberater = 52;
inline constexpr int KU_STATUS = 53;
inline constexpr int Stadtteil_Liefer_Adr = 82;
inline constexpr int Stadtteil = 83;
inline constexpr int Preisgruppe = 90;
inline constexpr int Kunde_Zahlung_ZIEL_Hinweis = 91;
inline constexpr int Kunde_Zahlung_ZIEL = 92;
inline constexpr int Preisgruppe_zuletzt_verwendet = 93;
inline constexpr int individuell_preis_Teilnahme = 94;
inline constexpr int Titel = 95;
inline constexpr int Titel_Liefer_Adr = 96;
inline constexpr int Pauschal_Rabatt = 97;
} // namespace feld

// True for the boxes that take several lines.
bool mehrzeilig(int feld);

// The name of a box in messages: its column with blanks for "_" ("Kunde Zahlung ZIEL").
QString feldname(int feld);

// --- Reading the row -----------------------------------------------------------------------

// The box text of a stored value: dates as "dd.MM.yyyy" (the old "no date" 1000-01-01 as ""),
// numbers in the German form, Null as "".
QString feldtext(const Kundenspalte &spalte, const QVariant &wert);

// The stored customer `id` as box texts; the password box stays empty (it is never read back,
// see kundenkennwort.h). None when there is no such row. `geladen`, when given, receives the
// stored values of the columns the save writes and checks (kunde_aendern). Throws ado::Error.
std::optional<Kundenfelder> kunde_lesen(ado::Connection &verbindung, qint64 id,
                                        Public::Spaltenwerte *geladen = nullptr);

// --- Check and values ----------------------------------------------------------------------

// Why a box cannot be stored, for the message that names it.
struct Feldfehler
{
    int feld = -1;
    QString meldung;
};

// Checks every box: numbers must be numbers that fit their column, the birthday a real date or
// nothing, texts must fit their box. The first failure in box order; nothing when every box can
// be stored.
std::optional<Feldfehler> felder_pruefen(const Kundenfelder &felder);

// A birthday text as a date: "d.M.yyyy" / "dd.MM.yyyy" (also two-digit years as the regional
// format reads them) and "yyyy-MM-dd". None for the empty text; an invalid QDate for anything
// that is no date.
std::optional<QDate> datum_lesen(const QString &text);

// The bound value of one column from the boxes: a text, a number or a date (Null for an empty
// number or date box). Throws ado::Error when the box cannot be stored (check with
// felder_pruefen first). The password column is not handled here.
QVariant spaltenwert(const Kundenspalte &spalte, const Kundenfelder &felder);

// The INSERT of a new row with every written column on `verbindung` (customers are shared by all
// companies); returns the new ID. `kennwort` is the stored form of the password box
// (kunden_speichern.h). Throws ado::Error.
qint64 kunde_einfuegen(ado::Connection &verbindung, const Kundenfelder &felder,
                       const QVariant &kennwort);

// The change of row `id` through Public::datensatz_aendern, in the caller's transaction: only
// while the row still holds `geladen` (as kunde_lesen gave it), and only the columns whose value
// differs; the password column only when `kennwort` holds a value (an empty password box keeps
// the stored one). Empty `geladen`: nothing is checked and every column is written. Throws
// ado::Error.
Public::Datensatzaenderung::Art kunde_aendern(ado::Connection &verbindung, qint64 id,
                                              const Kundenfelder &felder,
                                              const std::optional<QVariant> &kennwort,
                                              const Public::Spaltenwerte &geladen);

} // namespace kunden
