/*
 * Translates between the server's column types and field texts and the types ADO callers see.
 * columnInfoFor works from the metadata of a result, catalogueType from the words of the
 * catalogue, and both use decimalType for the choice between Currency and Numeric. The DataType
 * they choose then steers valueFor, which parses the raw bytes of a field accordingly, so a change
 * to a type mapping also changes which kind of QVariant callers receive.
 */
#include "platform/ado/odbc/value_mapping.h"

#include <QDateTime>
#include <climits>

namespace ado::odbc {

namespace {

constexpr unsigned int binaryCharset = 63;

// Precision 19 with scale 4 is the shape of a Currency value; any other pair, such as 10 and 2,
// gives Numeric.
DataType decimalType(int precision, int scale)
{
    return precision == 19 && scale == 4 ? DataType::Currency : DataType::Numeric;
}

// Server lengths are unsigned and can exceed an int: 4294967295 for a LONGTEXT becomes 2147483647
// instead of a negative size.
int clippedSize(unsigned long long size)
{
    return size > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Bytes per character of the result's character set, to give text widths in characters.
unsigned int bytesPerChar(unsigned int charsetnr)
{
    const MARIADB_CHARSET_INFO *cs = mariadb_get_charset_by_nr(charsetnr);
    // The result is used as a divisor, so an unknown character set counts as 1 and never as 0.
    return cs && cs->char_maxlen > 0 ? cs->char_maxlen : 1;
}

// "hh:mm:ss[.ffffff]", possibly negative or beyond 24 hours, in milliseconds.
bool parseTimeOfDay(const QByteArray &text, qint64 *ms)
{
    QByteArray t = text;
    bool negative = false;
    // The sign is taken off first and applied to the total. Left on the hours it would get lost in
    // "-00:30:00", where the hours are zero.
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
    // "12:34:56.789" gives 45240000 + 56789 = 45296789 ms. The seconds are parsed as a double to
    // take in the fraction, then rounded to whole milliseconds.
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
    // The date fills 10 characters and a separator follows, so the time starts at index 11. A text
    // without a time means midnight.
    if (text.size() > 11) {
        qint64 ms = 0;
        // QTime holds a single day only, so a time outside it makes the whole value Null. The
        // check also keeps ms small enough for the cast to int.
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
        // The display width tells a flag from a small number: TINYINT(1) becomes Boolean,
        // TINYINT(4) stays TinyInt.
        c.type = f.length == 1 ? DataType::Boolean : DataType::TinyInt;
        break;
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        // An unsigned column gets the next wider type, because 65535 does not fit a signed 16-bit
        // number. MYSQL_TYPE_LONG does the same below for 4294967295.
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
        // A signed DECIMAL(19,4) reports length 21: 21 - 1 for the point - 1 for the sign = 19,
        // hence Currency. Unsigned it reports 20, and only the point is taken off.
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
        // TEXT columns arrive with the same type codes as BLOB columns, and only the character set
        // tells them apart.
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
        // BINARY and VARBINARY share their type codes with CHAR and VARCHAR, so here too the
        // character set decides. The NULL type is kept out, so that a bare NULL column is
        // described as text.
        if (f.charsetnr == binaryCharset && f.type != MYSQL_TYPE_NULL) {
            c.type = DataType::Binary;
            c.definedSize = clippedSize(f.length);
        } else {
            c.type = DataType::VarWChar;
            // The length is in bytes: a VARCHAR(50) in a character set of up to 4 bytes reports
            // 200, and 200 / 4 gives back 50.
            c.definedSize = clippedSize(f.length / bytesPerChar(f.charsetnr));
        }
        break;
    }
    return c;
}

// Matches whole type words in lower case, and finds sign and width in columnType, because dataType
// is only the bare word: "int" with "int(10) unsigned" gives BigInt. The endings "text" and "blob"
// also cover the tiny, medium and long variants.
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

QVariant valueFor(DataType type, const char *data, unsigned long length)
{
    if (!data)
        return {};
    // Wraps the caller's buffer without copying it, so raw must not leave this function; the
    // binary case below builds its own copy from data for that reason.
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
        // 18446744073709551615 overflows qint64 and comes back as a double of about 1.8e19, so
        // callers can meet a double in a BigInt column.
        return raw.toDouble(); // an unsigned BIGINT beyond the signed range
    }
    case DataType::Boolean:
        // BIT(1) arrives as one raw byte, TINYINT(1) as its digits.
        if (length == 1 && static_cast<unsigned char>(data[0]) <= 1)
            return data[0] == 1;
        // The digit "1" is byte 49 and fails the test above, so digits are parsed here; any number
        // other than zero is true.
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
        // Adding to midnight lets the day carry over: "25:00:00" becomes 1899-12-31 01:00 and
        // "-01:00:00" becomes 1899-12-29 23:00.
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
