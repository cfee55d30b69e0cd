#pragma once

// What the text-variable picker offers: its categories per mode and the variable names of each
// category, in list order; "" is a separator line.

#include <QString>
#include <QStringList>

namespace textvariablen_katalog {

inline const QString keine_kategorie = QStringLiteral("Kategorie");

// The mode of a target field's name: "ALL" for the free texts and the mail fields, "KUNDE" for
// the customer address heads, "" for any other field.
QString kategorie_modus(const QString &objName);

// The category list of a mode, "Kategorie" first.
QStringList kategorien(const QString &modus);

// The names of a category (without "<$" and "$>"); empty for "Kategorie" and unknown ones.
QStringList namen(const QString &kategorie);

// The placeholder of a name: "<$" name "$>"; "" for a separator line.
QString platzhalter(const QString &name);

} // namespace textvariablen_katalog
