#pragma once

#include <QString>
#include <QVariant>

namespace ado::odbc {

// How the session reads "\" inside quoted values: with NO_BACKSLASH_ESCAPES it is an ordinary
// character and a doubled quote is the only escape.
enum class QuoteMode { NoBackslashEscapes, BackslashEscapes };

// The MySQL literal of a bound value: NULL, a number, a quoted text or date, X'..' for bytes.
// Throws ado::Error (MultipleStep) for a value no column can hold (NaN, infinity).
QString sqlLiteral(const QVariant &value, QuoteMode mode);

// Replaces each "?" mark outside quoted values, quoted names and comments by the literal of the
// next parameter. Throws ado::Error (ErrorsInCommand) when marks and parameters differ in number.
QString bindParameters(const QString &sql, const QVariantList &params, QuoteMode mode);

} // namespace ado::odbc
