/*
 * Turns a statement with "?" marks into SQL text that carries its values as literals.
 * bindParameters walks the statement once: skipQuotedOrComment tells it which stretches to copy
 * unchanged, and sqlLiteral supplies the text for each mark that remains. The same QuoteMode
 * passes through all of them and has to match the session, because it decides both where a quoted
 * run in the statement ends and how an inserted text is escaped.
 */
#include "platform/ado/odbc/statement_binding.h"

#include "platform/ado/engine.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace ado::odbc {

namespace {

// A quote is doubled in both modes, so it's becomes 'it''s'. The other escapes are written only in
// BackslashEscapes mode; in the other mode the server would keep an added backslash as part of the
// value.
QString quoted(const QString &text, QuoteMode mode)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        if (c == QLatin1Char('\'')) {
            out += QLatin1String("''");
        } else if (mode == QuoteMode::BackslashEscapes) {
            switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case 0:
                out += QLatin1String("\\0");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case 0x1a:
                out += QLatin1String("\\Z");
                break;
            default:
                out += c;
            }
        } else {
            out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

// The literal carries no time zone, so the value is converted to local time first. A fraction is
// written only when there is one: 08:30:00 stays short, 08:30:00.250 keeps its milliseconds.
QString dateTimeText(const QDateTime &dt)
{
    const QDateTime local = dt.toLocalTime();
    return local.time().msec() != 0 ? local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                    : local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Length of the comment or quoted run starting at sql[i], or 0 when none starts there.
qsizetype skipQuotedOrComment(const QString &sql, qsizetype i, QuoteMode mode)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
        qsizetype j = i + 1;
        while (j < n) {
            const QChar d = sql.at(j);
            // A backslash takes the next character with it, so the middle quote in 'a\'?' does not
            // end the run. Between backquotes it is an ordinary character. The jump may pass the
            // end of the text, which leaves the loop for the unterminated case.
            if (d == QLatin1Char('\\') && c != QLatin1Char('`')
                && mode == QuoteMode::BackslashEscapes) {
                j += 2;
                continue;
            }
            if (d == c) {
                // A doubled delimiter is content: 'a''?' is one run of 6 characters, and its
                // question mark is no parameter.
                if (j + 1 < n && sql.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i; // unterminated: the server will reject it
    }
    const auto lineComment = [&](qsizetype from) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), from);
        return (end < 0 ? n : end + 1) - i;
    };
    if (c == QLatin1Char('#'))
        return lineComment(i);
    // MySQL takes "--" as a comment only before whitespace or at the end of the text, so in "5--?"
    // the mark still gets a value.
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')
        && (i + 2 == n || sql.at(i + 2).isSpace()))
        return lineComment(i);
    if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return (end < 0 ? n : end + 2) - i;
    }
    return 0;
}

} // namespace

QString sqlLiteral(const QVariant &value, QuoteMode mode)
{
    // Tested before the type switch, whose default branch would turn an invalid value into an
    // empty quoted text instead of NULL.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Such a number would be printed as "nan" or "inf", which SQL reads as a name and not as a
        // number.
        if (!std::isfinite(d))
            throw Error(hr::MultipleStep,
                        QStringLiteral("Der Wert ist keine endliche Zahl und passt in kein Feld."),
                        QStringLiteral("ODBC"));
        // The shortest digits that read back as the same double: 0.1 is written as 0.1, without a
        // tail of rounding digits.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDateTime:
        return quoted(dateTimeText(value.toDateTime()), mode);
    case QMetaType::QDate:
        return quoted(value.toDate().toString(QStringLiteral("yyyy-MM-dd")), mode);
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return quoted(
            t.toString(t.msec() != 0 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")),
            mode);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
    }
    default:
        // Money as a decimal literal: a DECIMAL column takes every digit of it.
        if (value.metaType() == QMetaType::fromType<text::Currency>())
            return value.value<text::Currency>().toText();
        return quoted(value.toString(), mode);
    }
}

QString bindParameters(const QString &sql, const QVariantList &params, QuoteMode mode)
{
    QString out;
    out.reserve(sql.size() + params.size() * 8);
    qsizetype next = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype skip = skipQuotedOrComment(sql, i, mode);
        if (skip > 0) {
            out += QStringView(sql).mid(i, skip);
            i += skip;
            continue;
        }
        if (sql.at(i) == QLatin1Char('?')) {
            if (next >= params.size())
                throw Error(
                    hr::ErrorsInCommand,
                    QStringLiteral("Für mindestens einen Parameter wurde kein Wert angegeben."),
                    QStringLiteral("ODBC"));
            // The literal goes to the output only and is not scanned again, so a "?" inside a
            // value cannot use up the next parameter.
            out += sqlLiteral(params.at(next++), mode);
        } else {
            out += sql.at(i);
        }
        ++i;
    }
    // Left-over values are refused too: with one mark and two values, next ends at 1 while the
    // list holds 2.
    if (next != params.size())
        throw Error(hr::ErrorsInCommand,
                    QStringLiteral("Die Anweisung hat weniger Parameter-Marken (?) als Werte."),
                    QStringLiteral("ODBC"));
    return out;
}

} // namespace ado::odbc
