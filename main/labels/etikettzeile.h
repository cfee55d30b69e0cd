#pragma once

// The article label's second line: the article a code stands for, and the article's columns
// named in the label window's data choice, joined by the chosen separator.

#include <QString>

namespace etiketten {

// The ID of the article whose Artikel_Nr, EAN or SN equals the code (of the last such row of
// each column); 0 when no column or more than one column finds an article. The code is compared
// as it stands: "_" and "%" are no wildcards.
qint64 artikel_zum_code(const QString &code);

// The separator of the choice: "Leerzeichen" and "" two blanks, "neue Zeile" CR LF,
// "Benutzerdefiniert" the own text; nothing for any other choice.
QString trennzeichen(const QString &wahl, const QString &eigenes);

// True for the data choices that only repeat the code.
bool wie_zeile_1(const QString &datenwahl);

// Line 2 from the article's columns in the order of the comma list: price columns (vk, vk2 to
// vk5, vk_brutto, ek) as amount text, a blank and the currency's short name, others as text;
// each value between two `markierung`; a Null adds the separator put before the previous value
// once more. A list naming anything but Artikel columns, a missing article or a database error
// gives "" and `gelesen` false.
struct Zeile2
{
    QString text;
    bool gelesen = false;
};
Zeile2 zeile2_aus_artikel(qint64 artikel_id, const QString &spaltenliste, const QString &trenner,
                          const QString &markierung);

} // namespace etiketten
