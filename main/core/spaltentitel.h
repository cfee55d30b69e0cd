#pragma once

// Headings a user reads over grid columns that show database columns: German words, never the
// column's name in the database.

#include <QString>

namespace Public {

// The heading of a database column: a known name in German words ("Art_ID" -> "Artikel-ID"),
// any other word by word, its underscores as blanks and its known short words written out
// ("Re_STATUS" -> "Rechnung Status").
QString spaltentitel(const QString &feld);

} // namespace Public
