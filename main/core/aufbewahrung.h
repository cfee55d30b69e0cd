#pragma once

// Records of periods a Z closing counted must be kept ten years: log rows of such periods stay,
// whatever an age clean-up asks for.

#include "platform/ado/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace aufbewahrung {

// The time of the latest Z closing of any company (the ZBON tables); an invalid time when none
// was made. Throws ado::Error when a closing table cannot be read.
QDateTime gezaehlt_bis(ado::Connection &verbindung);

// Rows of earlier dates have passed the ten years (counted from the end of their year).
QDate frei_vor(const QDate &heute);

// What a delete of log rows adds to its WHERE clause to keep the rows of counted periods younger
// than ten years: " AND (spalte > ? OR spalte < ?)" with its values; nothing without a closing.
struct Bedingung
{
    QString sql;
    QVariantList werte;
};
Bedingung loeschbar(const QString &spalte, const QDateTime &gezaehlt, const QDate &heute);

} // namespace aufbewahrung
