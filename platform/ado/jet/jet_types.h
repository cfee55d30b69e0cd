#pragma once

// Jet column types: the type words Jet DDL accepts, the declared type we store in the SQLite
// schema for each (its name also fixes SQLite's affinity), and how a column of it reads back.

#include "platform/ado/engine.h"

#include <optional>

namespace ado::jet {

struct JetType
{
    enum Kind {
        Text, // VARCHAR(n): TEXT affinity, Jet's case-insensitive collation, length check
        Memo, // LONGTEXT
        Currency, // CURRENCY: fixed point with four decimals
        Double, // DOUBLE
        Single, // FLOAT4
        Long, // INTEGER (32 bit)
        Short, // SMALLINT
        Byte, // TINYINT
        Decimal, // DECIMAL(p,s)
        Bool, // BOOLEAN
        DateTime, // DATETIME: text 'yyyy-MM-dd[ hh:mm:ss]'
        Binary, // BLOB
        Counter, // INTEGER PRIMARY KEY AUTOINCREMENT
    };
    Kind kind = Text;
    int size = 255; // Text only
    int precision = 18; // Decimal only
    int scale = 0; // Decimal only

    // Parses a Jet type word with its arguments ("Text", {50}); nullopt for an unknown word.
    static std::optional<JetType> fromWord(const QString &word, const QVector<int> &args);
    // Parses a declared type as stored in the schema ("VARCHAR(50)", "DECIMAL(12,4)").
    static std::optional<JetType> fromDeclared(const QString &declared);

    QString declared() const;
    DataType dataType() const;
    int definedSize() const;
    bool isText() const { return kind == Text || kind == Memo; }
    // The decimals a money column stores its values with (Currency 4, Decimal its scale); -1
    // for the other kinds.
    int moneyDecimals() const { return kind == Currency ? 4 : kind == Decimal ? scale : -1; }
};

struct ColumnSpec
{
    QString name;
    JetType type;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    QString defaultSql; // SQLite expression, empty for none
};

// The SQLite column definition of a column, e.g. "Name" VARCHAR(50) COLLATE JETTEXT CHECK (...).
QString columnSql(const ColumnSpec &column);

QString quoteIdentifier(const QString &name);
QString quoteString(const QString &text);

// SQLite expressions for Jet's NOW / DATE() as column defaults, in local time.
QString localNowSql();
QString localDateSql();

// The text form in which date values are stored: ISO, time left off at midnight, so that
// #2024-01-31# equals a date stored without a time. A time of day alone sits on 1899-12-30.
QString dateText(const QDateTime &value);
// Reads a stored date value back (ISO text with or without time, or a date alone); invalid when
// the text is no date.
QDateTime parseDateText(const QString &text);

} // namespace ado::jet
