#include "platform/ado/odbc/value_mapping.h"

#include <QDateTime>
#include <climits>

namespace ado::odbc {

namespace {

constexpr unsigned int binaryCharset = 63;

DataType decimalType(int precision, int scale)
{
    return precision == 19 && scale == 4 ? DataType::Currency : DataType::Numeric;
}

int clippedSize(unsigned long long size)
{
    return size > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Bytes per character of the result's character set, to give text widths in characters.
unsigned int bytesPerChar(unsigned int charsetnr)
{
    const MARIADB_CHARSET_INFO *cs = mariadb_get_charset_by_nr(charsetnr);
    return cs && cs->char_maxlen > 0 ? cs->char_maxlen : 1;
}

// "hh:mm:ss[.ffffff]", possibly negative or beyond 24 hours, in milliseconds.
bool parseTimeOfDay(const QByteArray &text, qint64 *ms)
{
    QByteArray t = text;
    bool negative = false;
    if (t.startsWith('-')) {
        negative = true;
        t.remove(0, 1);
    }
    const QList<QByteArray> parts = t.split(':');
    if (parts.size() != 3)
        return false;
    bool okH = false, okM = false, okS = false;
    const qint64 h = parts.at(0).toLongLong(&okH);
    const qint64 m = parts.at(1).toLongLong(&okM);
    const double s = parts.at(2).toDouble(&okS);
    if (!okH || !okM || !okS)
        return false;
    const qint64 total = (h * 3600 + m * 60) * 1000 + qRound64(s * 1000);
    *ms = negative ? -total : total;
    return true;
}

QVariant dateTimeValue(const QByteArray &text)
{
    // Zero dates ("0000-00-00") that a lax server stores read as Null.
    const QByteArray datePart = text.left(10);
    const QDate date =
        QDate::fromString(QString::fromLatin1(datePart), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (text.size() > 11) {
        qint64 ms = 0;
        if (!parseTimeOfDay(text.mid(11), &ms) || ms < 0 || ms >= 24LL * 3600 * 1000)
            return {};
        time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    }
    return QDateTime(date, time);
}

} // namespace

ColumnInfo columnInfoFor(const MYSQL_FIELD &f)
{
    ColumnInfo c;
    c.name = QString::fromUtf8(f.name, static_cast<qsizetype>(f.name_length));
    c.nullable = !(f.flags & NOT_NULL_FLAG);
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
        c.type = f.length == 1 ? DataType::Boolean : DataType::TinyInt;
        break;
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        c.type = isUnsigned ? DataType::Integer : DataType::SmallInt;
        break;
    case MYSQL_TYPE_INT24:
        c.type = DataType::Integer;
        break;
    case MYSQL_TYPE_LONG:
        c.type = isUnsigned ? DataType::BigInt : DataType::Integer;
        break;
    case MYSQL_TYPE_LONGLONG:
        c.type = DataType::BigInt;
        break;
    case MYSQL_TYPE_FLOAT:
        c.type = DataType::Single;
        break;
    case MYSQL_TYPE_DOUBLE:
        c.type = DataType::Double;
        break;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: {
        // The display length counts the sign and the decimal point besides the digits.
        const int scale = static_cast<int>(f.decimals);
        const int precision =
            static_cast<int>(f.length) - (scale > 0 ? 1 : 0) - (isUnsigned ? 0 : 1);
        c.type = decimalType(precision, scale);
        break;
    }
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP2:
    case MYSQL_TYPE_DATETIME2:
        c.type = DataType::Date;
        break;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        c.type = DataType::DBDate;
        break;
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
        c.type = DataType::DBTime;
        break;
    case MYSQL_TYPE_BIT:
        c.type = f.length == 1 ? DataType::Boolean : DataType::Binary;
        break;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        c.type = f.charsetnr == binaryCharset || f.type == MYSQL_TYPE_GEOMETRY
            ? DataType::LongVarBinary
            : DataType::LongVarWChar;
        c.definedSize = clippedSize(f.length);
        break;
    case MYSQL_TYPE_JSON:
        c.type = DataType::LongVarWChar;
        c.definedSize = clippedSize(f.length);
        break;
    default: // VARCHAR, CHAR, ENUM, SET, NULL
        if (f.charsetnr == binaryCharset && f.type != MYSQL_TYPE_NULL) {
            c.type = DataType::Binary;
            c.definedSize = clippedSize(f.length);
        } else {
            c.type = DataType::VarWChar;
            c.definedSize = clippedSize(f.length / bytesPerChar(f.charsetnr));
        }
        break;
    }
    return c;
}

DataType catalogueType(const QString &dataType, const QString &columnType, int precision, int scale)
{
    const QString t = dataType.toLower();
    const bool isUnsigned = columnType.contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
    if (t == QLatin1String("tinyint"))
        return columnType.startsWith(QLatin1String("tinyint(1)"), Qt::CaseInsensitive)
            ? DataType::Boolean
            : DataType::TinyInt;
    if (t == QLatin1String("smallint") || t == QLatin1String("year"))
        return isUnsigned ? DataType::Integer : DataType::SmallInt;
    if (t == QLatin1String("mediumint"))
        return DataType::Integer;
    if (t == QLatin1String("int"))
        return isUnsigned ? DataType::BigInt : DataType::Integer;
    if (t == QLatin1String("bigint"))
        return DataType::BigInt;
    if (t == QLatin1String("float"))
        return DataType::Single;
    if (t == QLatin1String("double"))
        return DataType::Double;
    if (t == QLatin1String("decimal"))
        return decimalType(precision, scale);
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
        return DataType::Date;
    if (t == QLatin1String("date"))
        return DataType::DBDate;
    if (t == QLatin1String("time"))
        return DataType::DBTime;
    if (t == QLatin1String("bit"))
        return columnType.compare(QLatin1String("bit(1)"), Qt::CaseInsensitive) == 0
            ? DataType::Boolean
            : DataType::Binary;
    if (t.endsWith(QLatin1String("text")) || t == QLatin1String("json"))
        return DataType::LongVarWChar;
    if (t.endsWith(QLatin1String("blob")))
        return DataType::LongVarBinary;
    if (t == QLatin1String("binary") || t == QLatin1String("varbinary"))
        return DataType::Binary;
    return DataType::VarWChar; // varchar, char, enum, set and anything unknown
}

namespace {

// Reads from `pos` to the end of a backquoted name ("`a``b`" is a`b).
QString quotedName(const QString &line, qsizetype &pos)
{
    QString name;
    for (++pos; pos < line.size(); ++pos) {
        if (line.at(pos) == QLatin1Char('`')) {
            if (pos + 1 < line.size() && line.at(pos + 1) == QLatin1Char('`')) {
                name += QLatin1Char('`');
                ++pos;
                continue;
            }
            ++pos;
            break;
        }
        name += line.at(pos);
    }
    return name;
}

// The type word with its parenthesised arguments ("decimal(19,4)", "enum('a','b c')").
QString typeText(const QString &line, qsizetype &pos)
{
    const qsizetype start = pos;
    int depth = 0;
    bool quoted = false;
    for (; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (quoted) {
            if (c == QLatin1Char('\''))
                quoted = false;
        } else if (c == QLatin1Char('\'')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char(',')) && depth == 0) {
            break;
        }
    }
    return line.mid(start, pos - start);
}

// The numbers in a type's parentheses: "decimal(19,4)" gives 19 and 4.
QList<int> typeArguments(const QString &type)
{
    QList<int> numbers;
    const qsizetype open = type.indexOf(QLatin1Char('('));
    const qsizetype close = type.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return numbers;
    for (const QString &part : type.mid(open + 1, close - open - 1).split(QLatin1Char(','))) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok)
            numbers << n;
    }
    return numbers;
}

int characterLength(const QString &dataType, const QList<int> &arguments)
{
    if (dataType == QLatin1String("char") || dataType == QLatin1String("varchar")
        || dataType == QLatin1String("binary") || dataType == QLatin1String("varbinary"))
        return arguments.isEmpty() ? 1 : arguments.first();
    if (dataType == QLatin1String("tinytext") || dataType == QLatin1String("tinyblob"))
        return 255;
    if (dataType == QLatin1String("text") || dataType == QLatin1String("blob"))
        return 65535;
    if (dataType == QLatin1String("mediumtext") || dataType == QLatin1String("mediumblob"))
        return 16777215;
    if (dataType == QLatin1String("longtext") || dataType == QLatin1String("longblob")
        || dataType == QLatin1String("json"))
        return INT_MAX;
    return 0;
}

} // namespace

QVector<ColumnInfo> columnsOfCreateTable(const QString &createTable)
{
    QVector<ColumnInfo> columns;
    for (const QString &line : createTable.split(QLatin1Char('\n'))) {
        // Column lines are the ones that begin with a quoted name; keys begin with a word.
        qsizetype pos = 0;
        while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
            ++pos;
        if (pos == 0 || pos >= line.size() || line.at(pos) != QLatin1Char('`'))
            continue;
        ColumnInfo c;
        c.name = quotedName(line, pos);
        while (pos < line.size() && line.at(pos) == QLatin1Char(' '))
            ++pos;
        QString columnType = typeText(line, pos);
        const qsizetype word = columnType.indexOf(QLatin1Char('('));
        const QString dataType = (word < 0 ? columnType : columnType.left(word)).toLower();
        // What follows the type: unsigned/zerofill belong to it; then character set and
        // collation; then NOT NULL, before any default or comment.
        QStringList rest = line.mid(pos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        while (!rest.isEmpty()
               && (rest.first() == QLatin1String("unsigned")
                   || rest.first() == QLatin1String("zerofill"))) {
            columnType += QLatin1Char(' ') + rest.takeFirst();
        }
        for (bool more = true; more;) {
            more = false;
            if (rest.size() >= 3 && rest.at(0) == QLatin1String("CHARACTER")
                && rest.at(1) == QLatin1String("SET")) {
                rest.erase(rest.begin(), rest.begin() + 3);
                more = true;
            } else if (rest.size() >= 2 && rest.at(0) == QLatin1String("COLLATE")) {
                rest.erase(rest.begin(), rest.begin() + 2);
                more = true;
            }
        }
        c.nullable = !(rest.size() >= 2 && rest.at(0) == QLatin1String("NOT")
                       && rest.at(1).startsWith(QLatin1String("NULL")));
        const QList<int> arguments = typeArguments(columnType);
        int precision = -1, scale = -1;
        if (dataType == QLatin1String("decimal")) {
            precision = arguments.value(0, 10);
            scale = arguments.value(1, 0);
        }
        c.type = catalogueType(dataType, columnType, precision, scale);
        c.definedSize = characterLength(dataType, arguments);
        columns.append(c);
    }
    return columns;
}

QVariant valueFor(DataType type, const char *data, unsigned long length)
{
    if (!data)
        return {};
    const QByteArray raw = QByteArray::fromRawData(data, static_cast<qsizetype>(length));
    switch (type) {
    case DataType::TinyInt:
    case DataType::SmallInt:
    case DataType::Integer:
    case DataType::BigInt: {
        bool ok = false;
        const qint64 v = raw.toLongLong(&ok);
        if (ok)
            return v;
        return raw.toDouble(); // an unsigned BIGINT beyond the signed range
    }
    case DataType::Boolean:
        // BIT(1) arrives as one raw byte, TINYINT(1) as its digits.
        if (length == 1 && static_cast<unsigned char>(data[0]) <= 1)
            return data[0] == 1;
        return raw.toLongLong() != 0;
    case DataType::Single:
    case DataType::Double:
    case DataType::Currency:
    case DataType::Decimal:
    case DataType::Numeric:
        return raw.toDouble();
    case DataType::Date:
    case DataType::DBTimeStamp:
    case DataType::DBDate:
        return dateTimeValue(raw);
    case DataType::DBTime: {
        // A time of day is a date value on the zero day of the Basic date scale.
        qint64 ms = 0;
        if (!parseTimeOfDay(raw, &ms))
            return {};
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
    }
    case DataType::Binary:
    case DataType::LongVarBinary:
        return QByteArray(data, static_cast<qsizetype>(length));
    default:
        return QString::fromUtf8(data, static_cast<qsizetype>(length));
    }
}

} // namespace ado::odbc
