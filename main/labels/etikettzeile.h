#pragma once

// The article label's second line: the article a code stands for, and the article's columns
// named in the label window's data choice, joined by the chosen separator.

#include <QString>

namespace etiketten {

// The article whose Artikel_Nr, EAN or SN equals the code. The code is compared as it stands:
// "_" and "%" are no wildcards.
struct Artikelfund
{
    qint64 id = 0; // the one article carrying the code; 0 for none, several or a failure
    bool mehrdeutig = false; // two or more articles carry it (in one column or in several)
    QString fehler; // the database's description of a failed lookup (logged)
};
Artikelfund artikel_zum_code(const QString &code);

// The message for a code that several articles carry.
QString mehrdeutig_meldung(const QString &code);

// The separator of the choice: "Leerzeichen" and "" two blanks, "neue Zeile" CR LF,
// "Benutzerdefiniert" the own text; nothing for any other choice.
QString trennzeichen(const QString &wahl, const QString &eigenes);

// True for the data choices that only repeat the code.
bool wie_zeile_1(const QString &datenwahl);

// Line 2 from the article's columns in the order of the comma list: price columns (vk, vk2 to
// vk5, vk_brutto, ek) as amount text, a blank and the currency's short name, others as text;
// each value between two `markierung`; a Null adds the separator put before the previous value
// once more. A list naming anything but Artikel columns, a missing article or a database error
// gives "" and `gelesen` false; a database error also its description in `fehler` (logged).
struct Zeile2
{
    QString text;
    bool gelesen = false;
    QString fehler;
};
Zeile2 zeile2_aus_artikel(qint64 artikel_id, const QString &spaltenliste, const QString &trenner,
                          const QString &markierung);

} // namespace etiketten
