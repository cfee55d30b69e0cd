/*
 * Converts column types and date values between three notations: the words of Jet SQL, the
 * declarations kept in the SQLite schema, and the ADO type codes and sizes. A JetType comes from
 * fromWord, directly or through fromDeclared, and its kind then selects the answer in declared,
 * dataType and definedSize. columnSql builds on declared and on quoteIdentifier to write a whole
 * column definition. dateText and parseDateText are a pair: what the first writes, the second
 * reads on its fast path.
 */
#include "platform/ado/jet/jet_types.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ado::jet {

// Compares the upper-cased word with groups of synonyms and checks the arguments group by group,
// since each group allows a different number. A known word with unsuitable arguments gives nullopt
// just like an unknown word.
std::optional<JetType> JetType::fromWord(const QString &word, const QVector<int> &args)
{
    const QString w = word.toUpper();
    JetType t;
    auto is = [&](std::initializer_list<const char *> words) {
        for (const char *candidate : words)
            if (w == QLatin1String(candidate))
                return true;
        return false;
    };
    if (is({"TEXT", "STRING", "VARCHAR", "CHAR", "CHARACTER", "NVARCHAR", "NCHAR",
            "ALPHANUMERIC"})) {
        t.kind = Text;
        // TEXT without a length becomes 255 characters. TEXT(50) is taken, while TEXT(0),
        // TEXT(256) and TEXT(50,2) are refused.
        t.size = args.isEmpty() ? 255 : args.first();
        if (t.size < 1 || t.size > 255 || args.size() > 1)
            return std::nullopt;
        return t;
    }
    if (is({"NUMERIC", "DECIMAL", "DEC"})) {
        // Bare NUMERIC is a floating point column, but NUMERIC(10,2) falls through to Decimal.
        // Bare DECIMAL and DEC are Decimal too, with 18 digits and no decimals.
        if (args.isEmpty() && w == QLatin1String("NUMERIC")) {
            t.kind = Double;
            return t;
        }
        t.kind = Decimal;
        t.precision = args.value(0, 18);
        t.scale = args.value(1, 0);
        // The scale counts within the precision: DECIMAL(12,4) passes, DECIMAL(4,6) does not.
        if (args.size() > 2 || t.precision < 1 || t.precision > 28 || t.scale < 0
            || t.scale > t.precision)
            return std::nullopt;
        return t;
    }
    if (is({"LONG", "INTEGER", "INT", "INTEGER4"})) {
        t.kind = Long; // a MySQL display width such as int(11) is no size
        return args.size() <= 1 ? std::optional(t) : std::nullopt;
    }
    if (is({"COUNTER", "AUTOINCREMENT", "IDENTITY"})) {
        t.kind = Counter; // (seed, increment) are accepted and ignored
        return args.size() <= 2 ? std::optional(t) : std::nullopt;
    }
    // None of the words below takes arguments, so DOUBLE(10,2) ends here. The groups that do take
    // them must stay above this test.
    if (!args.isEmpty())
        return std::nullopt;
    if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT", "MEDIUMTEXT"}))
        t.kind = Memo;
    else if (is({"CURRENCY", "MONEY"}))
        t.kind = Currency;
    else if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "IEEEDOUBLE"}))
        t.kind = Double;
    else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"}))
        t.kind = Single;
    else if (is({"SHORT", "SMALLINT", "INTEGER2"}))
        t.kind = Short;
    else if (is({"BYTE", "TINYINT", "INTEGER1"}))
        t.kind = Byte;
    else if (is({"YESNO", "BIT", "LOGICAL", "LOGICAL1", "BOOLEAN"}))
        t.kind = Bool;
    else if (is({"DATE", "DATETIME", "TIME", "TIMESTAMP"}))
        t.kind = DateTime;
    else if (is({"BINARY", "VARBINARY", "LONGBINARY", "OLEOBJECT", "GENERAL", "IMAGE", "BLOB"}))
        t.kind = Binary;
    else
        return std::nullopt;
    return t;
}

// Splits the declaration into a word and up to two numbers and leaves the judgement to fromWord,
// so "DECIMAL(12,4)" becomes DECIMAL with {12, 4}. A counter column comes back as Long, because
// its declared type is plain INTEGER; whoever needs the difference has to find it elsewhere in the
// schema.
std::optional<JetType> JetType::fromDeclared(const QString &declared)
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    const auto m = shape.match(declared);
    if (!m.hasMatch())
        return std::nullopt;
    QVector<int> args;
    // Groups that took no part in the match have length 0. A number too large for int becomes 0 in
    // toInt, which fromWord then refuses as a text length.
    if (m.capturedLength(2))
        args << m.captured(2).toInt();
    if (m.capturedLength(3))
        args << m.captured(3).toInt();
    return fromWord(m.captured(1), args);
}

// Each name written here must be a word that fromWord knows, or the column could not be read back
// from the schema. The name also decides SQLite's affinity: FLOAT4 contains "FLOA" and gets REAL,
// which the word SINGLE would not.
QString JetType::declared() const
{
    switch (kind) {
    case Text:
        return QStringLiteral("VARCHAR(%1)").arg(size);
    case Memo:
        return QStringLiteral("LONGTEXT");
    case Currency:
        return QStringLiteral("CURRENCY");
    case Double:
        return QStringLiteral("DOUBLE");
    case Single:
        return QStringLiteral("FLOAT4");
    case Long:
    case Counter:
        // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so a
        // counter can have no type name of its own.
        return QStringLiteral("INTEGER");
    case Short:
        return QStringLiteral("SMALLINT");
    case Byte:
        return QStringLiteral("TINYINT");
    case Decimal:
        return QStringLiteral("DECIMAL(%1,%2)").arg(precision).arg(scale);
    case Bool:
        return QStringLiteral("BOOLEAN");
    case DateTime:
        return QStringLiteral("DATETIME");
    case Binary:
        return QStringLiteral("BLOB");
    }
    return {};
}

DataType JetType::dataType() const
{
    switch (kind) {
    case Text:
        return DataType::VarWChar;
    case Memo:
        return DataType::LongVarWChar;
    case Currency:
        return DataType::Currency;
    case Double:
        return DataType::Double;
    case Single:
        return DataType::Single;
    case Long:
    case Counter:
        return DataType::Integer;
    case Short:
        return DataType::SmallInt;
    case Byte:
        return DataType::TinyInt;
    case Decimal:
        return DataType::Numeric;
    case Bool:
        return DataType::Boolean;
    case DateTime:
        return DataType::Date;
    case Binary:
        return DataType::LongVarBinary;
    }
    return DataType::VarWChar;
}

// Kinds other than Text and Memo report 0, meaning that the size does not come from the
// declaration.
int JetType::definedSize() const
{
    if (kind == Text)
        return size;
    if (kind == Memo)
        return 536870910; // what Jet reports for a memo column
    return 0;
}

QString quoteIdentifier(const QString &name)
{
    // Inside a quoted SQL name a double quote is written twice: a"b becomes "a""b".
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quoteString(const QString &text)
{
    // Doubling keeps an apostrophe from ending the literal: O'Brien becomes 'O''Brien'.
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString localNowSql()
{
    // SQLite's 'now' is UTC, hence the 'localtime' modifier. The format matches the long form of
    // dateText, so defaults and written values compare as text.
    return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S','now','localtime')");
}

QString localDateSql()
{
    return QStringLiteral("strftime('%Y-%m-%d','now','localtime')");
}

// Appends the constraints one by one to the name and declared type. A text column's collation and
// length check come last.
QString columnSql(const ColumnSpec &c)
{
    const QString name = quoteIdentifier(c.name);
    QString sql = name + QLatin1Char(' ') + c.type.declared();
    // A counter is the primary key whether or not primaryKey is set; the else keeps the clause
    // from appearing twice.
    if (c.type.kind == JetType::Counter)
        sql += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    else if (c.primaryKey)
        sql += QLatin1String(" PRIMARY KEY");
    if (c.notNull)
        sql += QLatin1String(" NOT NULL");
    // A primary key is unique already, so a second constraint would add nothing.
    if (c.unique && !c.primaryKey && c.type.kind != JetType::Counter)
        sql += QLatin1String(" UNIQUE");
    // SQLite takes a default that is an expression, such as the strftime call of localNowSql, only
    // in parentheses.
    if (!c.defaultSql.isEmpty())
        sql += QLatin1String(" DEFAULT (") + c.defaultSql + QLatin1Char(')');
    if (c.type.isText())
        sql += QLatin1String(" COLLATE JETTEXT");
    // SQLite does not enforce the length in VARCHAR(50), so the check does it. NULL still passes,
    // as length(NULL) is NULL and a CHECK fails only on false.
    if (c.type.kind == JetType::Text)
        sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(name).arg(c.type.size);
    return sql;
}

QString dateText(const QDateTime &value)
{
    const QTime t = value.time();
    // Milliseconds are neither tested nor written: half a second past midnight is stored as the
    // date alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return value.date().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// Digits at [from, from + n) as a number; -1 when one is not a digit.
int digits(const QString &s, int from, int n)
{
    // The caller has to make sure that the text reaches to from + n, as at() does not check that
    // in release builds.
    int value = 0;
    for (int i = from; i < from + n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The forms the engine writes itself, read without a format parser: every date of a list passes
// here. Invalid when the text has another shape.
QDateTime parseStoredForm(const QString &s)
{
    const int n = int(s.size());
    // The three lengths are those of a date, a date with hh:mm and one with hh:mm:ss. Testing the
    // length first makes the fixed positions below valid.
    if ((n != 10 && n != 16 && n != 19) || s.at(4) != u'-' || s.at(7) != u'-')
        return {};
    const QDate d(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    if (n == 10)
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    // A "T" between date and time is taken only in the form with seconds; the form without them
    // needs a blank.
    if ((s.at(10) != u' ' && (n != 19 || s.at(10) != u'T')) || s.at(13) != u':'
        || (n == 19 && s.at(16) != u':'))
        return {};
    const QTime t(digits(s, 11, 2), digits(s, 14, 2), n == 19 ? digits(s, 17, 2) : 0);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

} // namespace

// Tries the fixed positions first and the slower format parser only when they fail. The result
// stays invalid when no format fits, so callers test isValid().
QDateTime parseDateText(const QString &text)
{
    const QString s = text.trimmed();
    if (const QDateTime stored = parseStoredForm(s); stored.isValid())
        return stored;
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

} // namespace ado::jet
