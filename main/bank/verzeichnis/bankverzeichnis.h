#pragma once

// The bank-code directory: table banken (BLZ, Name) of the Access file "Programm_DB.mdb" in the
// program folder, opened with the database password for each lookup and only read. A missing or
// unreadable file answers nothing, so the bank fields then work as plain text fields.

#include <QString>
#include <QStringList>
#include <optional>

namespace bankverzeichnis {

QString pfad();
bool vorhanden();

// The name of the first row with this bank code; nothing when there is none or it is Null.
std::optional<QString> bankname(const QString &blz);
// The bank code of the first row with this name; nothing when there is none or it is Null.
std::optional<QString> blz(const QString &name);
// Every name once, in the directory's order, for the pick lists.
QStringList banknamen();

} // namespace bankverzeichnis
