#pragma once

#include "platform/ado/engine.h"

#include <mysql.h>

namespace ado::odbc {

// Column of a result as ADO describes it, from the server's field metadata.
ColumnInfo columnInfoFor(const MYSQL_FIELD &field);

// Column type from the catalogue (information_schema.COLUMNS): DATA_TYPE ("int", "varchar"...),
// COLUMN_TYPE ("tinyint(1)"...), NUMERIC_PRECISION and NUMERIC_SCALE (-1 when Null).
DataType catalogueType(const QString &dataType, const QString &columnType, int precision,
                       int scale);

// The value of one field as the text protocol sends it (null pointer for Null), read as the
// column's type: qint64, double, bool, QDateTime, QString or QByteArray.
QVariant valueFor(DataType type, const char *data, unsigned long length);

} // namespace ado::odbc
