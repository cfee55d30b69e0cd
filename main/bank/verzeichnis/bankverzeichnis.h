#pragma once

// The bank-code directory. A newer list may be put as table banken (BLZ, Name) of the Access file
// "Programm_DB.mdb" in the program folder: while that file can be read it alone answers (opened
// with the database password for each lookup and only read). Otherwise the Bundesbank's list that
// the system's ktoblzcheck package ships answers. The account check digits always come from
// ktoblzcheck. With neither list the bank fields work as plain text fields.

#include <QString>
#include <QStringList>
#include <optional>

namespace bankverzeichnis {

QString pfad();
// The Bundesbank list of the ktoblzcheck package (its newest bankdata file); "" without one.
QString systemliste_pfad();
// The package's full Bundesbank file of the same date (with the short names); "" without one.
QString kurznamen_pfad();
// A list to look up in: the Access file or the system's list.
bool vorhanden();

// Names as a bank-name field of `breite` characters takes them, so what the directory fills is
// always stored: the name when it fits, else the directory's short name (the Bundesbank list
// has one for every bank), else the name cut at the width.
// The name of the first row with this bank code; nothing when there is none or it is Null.
std::optional<QString> bankname(const QString &blz, int breite);
// The bank code of the first row with this (fitted) name; nothing when there is none or it is
// Null.
std::optional<QString> blz(const QString &name, int breite);
// Every fitted name once, in the directory's order, for the pick lists.
QStringList banknamen(int breite);

// What the check-digit method of the bank says of an account number.
enum class Konto {
    passt, // the check digits are right
    falsch, // the check digits are wrong: a typing error
    ungeprueft, // the bank or its method is not known here
};
Konto konto_pruefen(const QString &blz, const QString &kto);

} // namespace bankverzeichnis
