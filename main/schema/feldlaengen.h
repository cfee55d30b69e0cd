#pragma once

// How many characters an input box may take: the width of its column as the schema describes
// it, so that nothing typed is cut or refused when it is stored. Every window that binds a box
// to a column limits it here instead of repeating the width.

#include "main/schema/tabellen_pruefung.h"

#include <optional>

class QLineEdit;

namespace schema {

// The most characters a box for the column takes: n for Text(n) and String(n); 9 for Integer
// (every number of 9 characters fits, a minus included); 10 for Date ("24.12.1970"); nothing for
// long texts (Memo, longtext), money and other types.
std::optional<int> eingabelaenge(const Spalte &spalte);

// The described column of a table; names compare without regard to case. Nothing when the table
// or the column is not described.
const Spalte *spalte_finden(const QVector<Tabelle> &tabellen, const QString &tabelle,
                            const QString &spalte);

// Limits the box to its column's length; a column without one leaves the box as it is. False
// when the column is not described (logged: a caller's mistake).
bool feld_begrenzen(QLineEdit *feld, const QVector<Tabelle> &tabellen, const QString &tabelle,
                    const QString &spalte);

} // namespace schema
