/*
 * Turns one Jet SQL statement into SQLite SQL, or into a description the engine has to carry out
 * itself. The text is cut into tokens once; the list without blanks serves to recognise the
 * statement and read its parts by position, while queries and most other statements are rewritten
 * from the full list so that their spacing survives. CREATE TABLE, CREATE INDEX and ALTER TABLE
 * are rebuilt from parsed parts. Anything the parsers don't accept ends in an exception thrown by
 * syntaxError, so no half-translated statement is returned. Apart from constant tables and
 * patterns there is no shared state.
 */
#include "platform/ado/jet/jet_translator.h"

#include "platform/text/vb.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace ado::jet {

namespace {

// One piece of the statement. Blanks are tokens too, so a list straight from tokenize still holds
// the spacing of the source.
struct Token
{
    // Name is a name in brackets or backquotes, Word any bare word, keyword or not. Keeping them
    // apart lets a column called [Select] or [Top] pass without being taken for the keyword.
    enum Type { Space, Word, Name, String, Date, Number, Param, Op };
    Type type = Op;
    QString text; // as written
    QString value; // Name: the bare name; String: the text; Date: the stored date text
    // True for a bare word only, in any case: select and SELECT match, [SELECT] and 'SELECT' do
    // not.
    bool isWord(const char *w) const
    {
        return type == Word && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char *o) const { return type == Op && text == QLatin1String(o); }
};

// Never returns, which is why nameOf and matching can end with a call to it instead of a return
// value.
[[noreturn]] void syntaxError(const QString &detail)
{
    throw Error(hr::ErrorsInCommand, QStringLiteral("Syntaxfehler in der SQL-Anweisung: ") + detail,
                QStringLiteral("Jet"));
}

// #2024-01-31#, #2024-01-31 10:15:00#, #01/31/2024#, #10:15:00# -> stored date text.
QString dateLiteral(const QString &inner)
{
    // Runs of blanks inside the literal become one, so the patterns need to allow for just a
    // single blank between date and time.
    const QString s = inner.trimmed().simplified();
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?$)"));
    QDate d;
    QTime t(0, 0);
    // Reads hour, minute and second from three groups in a row beginning at first. An hour that
    // didn't take part in the match has length 0 and means midnight; missing seconds give an empty
    // text, which toInt turns into 0, so 10:15 becomes 10:15:00.
    auto timeOf = [](const QRegularExpressionMatch &m, int first) {
        if (!m.capturedLength(first))
            return QTime(0, 0);
        return QTime(m.captured(first).toInt(), m.captured(first + 1).toInt(),
                     m.captured(first + 2).toInt());
    };
    if (auto m = iso.match(s); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        t = timeOf(m, 4);
    } else if (auto m2 = us.match(s); m2.hasMatch()) {
        // With slashes the month stands first, whatever the locale: #02/01/2024# is the 1st of
        // February.
        d = QDate(m2.captured(3).toInt(), m2.captured(1).toInt(), m2.captured(2).toInt());
        t = timeOf(m2, 4);
    } else if (auto m3 = timeOnly.match(s); m3.hasMatch()) {
        // 1899-12-30 is day zero of OLE Automation dates, so a literal holding just a time has no
        // day part there.
        d = QDate(1899, 12, 30);
        t = QTime(m3.captured(1).toInt(), m3.captured(2).toInt(), m3.captured(3).toInt());
    }
    // Text that fits none of the patterns leaves d null and ends here, as does a well-formed but
    // impossible value such as 2024-02-30 or 25:00.
    if (!d.isValid() || !t.isValid())
        syntaxError(QStringLiteral("ungültiges Datum #%1#").arg(inner));
    return dateText(QDateTime(d, t));
}

bool isWordStart(QChar c)
{
    // '@' counts as a letter so that @@IDENTITY arrives as one word. Digits are missing because
    // they start a number; they may follow inside a word.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@');
}

// Each branch moves i past its token and therefore by at least one character, which ends the loop;
// the token's text is then cut from start to i. Branches whose content differs from the written
// form, such as strings, names and dates, also fill value.
QVector<Token> tokenize(const QString &sql)
{
    // SQLite ends the statement at a NUL and runs what stands before it, also without its WHERE.
    if (sql.contains(QChar(0)))
        syntaxError(QStringLiteral("NUL-Zeichen in der SQL-Anweisung"));
    QVector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        Token t;
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            t.type = Token::Space;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            for (;;) {
                if (i >= n)
                    syntaxError(QStringLiteral("Zeichenfolge ohne Ende"));
                // Just the quote that opened the string can close it, and a doubled one stands for
                // itself: 'a''b' has the value a'b, while "a'b" keeps its apostrophe without
                // doubling.
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        t.value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.value += sql.at(i++);
            }
            t.type = Token::String;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // `name` as well: passed on as it stands, a lone ` would make SQLite read the
            // following quoted text as part of a name and what is inside it as SQL.
            const QChar closing = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // Names have no escape: the first closing character ends them, and everything before
            // it belongs to the name, blanks and operators included.
            const int close = int(sql.indexOf(closing, i + 1));
            if (close < 0)
                syntaxError(QStringLiteral("'%1' ohne '%2'").arg(c, closing));
            t.type = Token::Name;
            t.value = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == QLatin1Char('#')) {
            const int close = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (close < 0)
                syntaxError(QStringLiteral("Datum ohne schließendes '#'"));
            t.type = Token::Date;
            t.value = dateLiteral(sql.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c.isDigit()) {
            // A sign is not part of the number, so -5 becomes the operator '-' and the number 5;
            // defaultExpression has to take both.
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')))
                ++i;
            // An 'e' belongs to the number when a digit or a sign follows: 1e5 and 1E-3 are one
            // token each.
            if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))
                && i + 1 < n
                && (sql.at(i + 1).isDigit() || sql.at(i + 1) == QLatin1Char('-')
                    || sql.at(i + 1) == QLatin1Char('+'))) {
                i += 2;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            t.type = Token::Number;
        } else if (isWordStart(c)) {
            while (i < n
                   && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')
                       || sql.at(i) == QLatin1Char('@') || sql.at(i) == QLatin1Char('$')))
                ++i;
            t.type = Token::Word;
        } else if (c == QLatin1Char('?')) {
            ++i;
            t.type = Token::Param;
        } else {
            // These must stay whole: split in two, translateSignificant would put a blank between
            // the characters and SQLite would no longer read one operator. Any other character
            // becomes an operator of its own.
            static const QStringList pairs = {QStringLiteral("<>"), QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("!=")};
            i += pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            t.type = Token::Op;
        }
        t.text = sql.mid(start, i - start);
        out.append(t);
    }
    // A closing ";" and blanks end the statement; anything after a ";" is a second statement.
    // A trigger's body is the exception: SQLite reads it up to its END as one statement (and the
    // engine refuses anything after that).
    while (!out.isEmpty() && (out.last().type == Token::Space || out.last().isOp(";")))
        out.removeLast();
    // The first two tokens that aren't blanks decide whether this is a trigger. The pointers lead
    // into out, so out must not change while they are in use.
    QVector<const Token *> woerter;
    for (const Token &t : out)
        if (t.type != Token::Space && woerter.size() < 2)
            woerter << &t;
    const bool ausloeser =
        woerter.size() == 2 && woerter[0]->isWord("CREATE") && woerter[1]->isWord("TRIGGER");
    // A semicolon within a string or a bracketed name is part of that token and isn't found here.
    for (const Token &t : out)
        if (t.isOp(";") && !ausloeser)
            syntaxError(QStringLiteral("Zeichen nach Ende der SQL-Anweisung"));
    return out;
}

// For the parsers that address tokens by position, such as t[2] for the table name; with blanks in
// the list those positions would shift with the program's spacing.
QVector<Token> withoutSpace(const QVector<Token> &tokens)
{
    QVector<Token> out;
    for (const Token &t : tokens)
        if (t.type != Token::Space)
            out.append(t);
    return out;
}

// Keys are in upper case because translateTokens looks them up with the word in upper case. IIF
// goes to SQLite's own iif; the others go to functions with the prefix jet_. A function that isn't
// listed is passed on under its own name.
const QHash<QString, QString> &functionNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("VAL"), QStringLiteral("jet_val")},
        {QStringLiteral("NZ"), QStringLiteral("jet_nz")},
        {QStringLiteral("IIF"), QStringLiteral("iif")},
        {QStringLiteral("LEN"), QStringLiteral("jet_len")},
        {QStringLiteral("LEFT"), QStringLiteral("jet_left")},
        {QStringLiteral("RIGHT"), QStringLiteral("jet_right")},
        {QStringLiteral("MID"), QStringLiteral("jet_mid")},
        {QStringLiteral("UCASE"), QStringLiteral("jet_ucase")},
        {QStringLiteral("UPPER"), QStringLiteral("jet_ucase")},
        {QStringLiteral("LCASE"), QStringLiteral("jet_lcase")},
        {QStringLiteral("LOWER"), QStringLiteral("jet_lcase")},
        {QStringLiteral("CDBL"), QStringLiteral("jet_cdbl")},
        {QStringLiteral("CCUR"), QStringLiteral("jet_ccur")},
        {QStringLiteral("CINT"), QStringLiteral("jet_cint")},
        {QStringLiteral("CLNG"), QStringLiteral("jet_clng")},
        {QStringLiteral("CSTR"), QStringLiteral("jet_cstr")},
        {QStringLiteral("YEAR"), QStringLiteral("jet_year")},
        {QStringLiteral("MONTH"), QStringLiteral("jet_month")},
        {QStringLiteral("DAY"), QStringLiteral("jet_day")},
        {QStringLiteral("HOUR"), QStringLiteral("jet_hour")},
        {QStringLiteral("MINUTE"), QStringLiteral("jet_minute")},
        {QStringLiteral("SECOND"), QStringLiteral("jet_second")},
        {QStringLiteral("NOW"), QStringLiteral("jet_now")},
        {QStringLiteral("DATE"), QStringLiteral("jet_date")},
        {QStringLiteral("TIME"), QStringLiteral("jet_time")},
        {QStringLiteral("INT"), QStringLiteral("jet_int")},
        {QStringLiteral("FIX"), QStringLiteral("jet_fix")},
        {QStringLiteral("INSTR"), QStringLiteral("jet_instr")},
        {QStringLiteral("ISNULL"), QStringLiteral("jet_isnull")},
    };
    return names;
}

// Returns i itself when no blank stands there, and t.size() when nothing else follows, so callers
// must check the result before they index with it.
int nextSignificant(const QVector<Token> &t, int i)
{
    while (i < t.size() && t[i].type == Token::Space)
        ++i;
    return i;
}

// Names, strings and dates are quoted anew from their value rather than copied, so it doesn't
// matter which brackets or quotes the program used. SQLite reads double quotes as a name first, so
// a copied "abc" could turn into a column.
QString emit(const Token &t)
{
    switch (t.type) {
    case Token::Name:
        return quoteIdentifier(t.value);
    case Token::String:
    case Token::Date:
        return quoteString(t.value);
    case Token::Param:
        return QStringLiteral("?");
    case Token::Op:
        // '&' joins texts in Jet but is the bitwise AND in SQLite.
        return t.text == QLatin1String("&") ? QStringLiteral("||") : t.text;
    default:
        return t.text;
    }
}

// Expressions and queries: names, literals, functions, TOP, Mod, '&'.
QString translateTokens(const QVector<Token> &t)
{
    // A TOP count waiting to be written: Jet puts it after SELECT, SQLite wants LIMIT at the end
    // of the same query. The depth of parentheses tells which end belongs to it.
    struct Limit
    {
        int depth;
        QString count;
    };
    QVector<Limit> limits;
    QString out;
    int depth = 0;
    for (int i = 0; i < t.size(); ++i) {
        const Token &tok = t[i];
        if (tok.isOp("(")) {
            ++depth;
        } else if (tok.isOp(")")) {
            // Must run before depth is lowered, since a subquery's SELECT was noted at the depth
            // inside its parentheses. In "x IN (SELECT TOP 1 y FROM b)" the count is noted at
            // depth 1, and the ')' met at depth 1 gives "(SELECT y FROM b LIMIT 1)".
            if (!limits.isEmpty() && limits.last().depth == depth) {
                out += QLatin1String(" LIMIT ") + limits.takeLast().count;
            }
            --depth;
        } else if (tok.type == Token::Word) {
            const QString up = tok.text.toUpper();
            if (up == QLatin1String("SELECT")) {
                out += tok.text;
                int j = nextSignificant(t, i + 1);
                // SQLite doesn't know DISTINCTROW, so DISTINCT is written for it. As with DISTINCT
                // and ALL, i is moved to the word used up, and the search for TOP goes on behind
                // it.
                if (j < t.size() && t[j].isWord("DISTINCTROW")) {
                    out += QLatin1String(" DISTINCT");
                    i = j;
                    j = nextSignificant(t, j + 1);
                } else if (j < t.size() && (t[j].isWord("DISTINCT") || t[j].isWord("ALL"))) {
                    out += QLatin1Char(' ') + t[j].text;
                    i = j;
                    j = nextSignificant(t, j + 1);
                }
                if (j < t.size() && t[j].isWord("TOP")) {
                    const int k = nextSignificant(t, j + 1);
                    // The count must be a number literal without a decimal point; a parameter or
                    // an expression is refused.
                    if (k >= t.size() || t[k].type != Token::Number
                        || t[k].text.contains(QLatin1Char('.')))
                        syntaxError(QStringLiteral("TOP ohne Anzahl"));
                    const int after = nextSignificant(t, k + 1);
                    // Without this test PERCENT would remain at the head of the column list and
                    // the number would count as rows.
                    if (after < t.size() && t[after].isWord("PERCENT"))
                        syntaxError(QStringLiteral("TOP ... PERCENT wird nicht unterstützt"));
                    // Moving i to the number drops TOP and the count from the output: "SELECT TOP
                    // 5 * FROM t" becomes "SELECT * FROM t LIMIT 5".
                    limits.append({depth, t[k].text});
                    i = k;
                }
                continue;
            }
            if (up == QLatin1String("MOD")) {
                out += QLatin1Char('%');
                continue;
            }
            // Both give the key of the last row inserted over the same connection, so the query
            // has to run on the connection that did the insert.
            if (up == QLatin1String("@@IDENTITY")) {
                out += QLatin1String("last_insert_rowid()");
                continue;
            }
            // A listed word is a function only when '(' follows, blanks allowed. Thus Date()
            // becomes jet_date() while a column called Date keeps its name. The parenthesis itself
            // is written on the next round, where depth is counted.
            const int j = nextSignificant(t, i + 1);
            if (j < t.size() && t[j].isOp("(")) {
                const auto f = functionNames().constFind(up);
                if (f != functionNames().constEnd()) {
                    out += f.value();
                    continue;
                }
            }
        }
        // Jet has no comments: "b--3" is b - (-3), but SQLite would read "--" (or "/*") as a
        // comment and drop the rest of the statement, WHERE included.
        const QString piece = emit(tok);
        if ((out.endsWith(QLatin1Char('-')) && piece.startsWith(QLatin1Char('-')))
            || (out.endsWith(QLatin1Char('/')) && piece.startsWith(QLatin1Char('*'))))
            out += QLatin1Char(' ');
        out += piece;
    }
    if (depth != 0)
        syntaxError(QStringLiteral("Klammern passen nicht zusammen"));
    // A SELECT outside parentheses has no ')' to end it, so its LIMIT goes behind the whole
    // statement.
    while (!limits.isEmpty())
        out += QLatin1String(" LIMIT ") + limits.takeLast().count;
    return out;
}

// For tokens whose blanks were taken out: one blank goes between every two, as words would
// otherwise run together. The cost is that -5 comes out as "- 5", which parseColumn allows for.
QString translateSignificant(const QVector<Token> &t)
{
    QVector<Token> spaced;
    for (const Token &tok : t) {
        if (!spaced.isEmpty()) {
            Token space;
            space.type = Token::Space;
            space.text = QStringLiteral(" ");
            spaced.append(space);
        }
        spaced.append(tok);
    }
    return translateTokens(spaced);
}

// A bare word is taken as written, keywords included, and a bracketed name without its brackets.
// Strings, numbers and operators are refused.
QString nameOf(const Token &t)
{
    if (t.type == Token::Word || t.type == Token::Name)
        return t.type == Token::Word ? t.text : t.value;
    syntaxError(QStringLiteral("Name erwartet statt '%1'").arg(t.text));
}

// Index of the ')' matching the '(' at `open`.
int matching(const QVector<Token> &t, int open)
{
    // t[open] must be the '(' itself: it raises depth to 1, and the ')' that brings depth back to
    // 0 is the answer. Nested pairs such as the size in TEXT(50) are stepped over.
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (t[i].isOp("("))
            ++depth;
        else if (t[i].isOp(")") && --depth == 0)
            return i;
    }
    syntaxError(QStringLiteral("')' fehlt"));
}

// Splits the tokens from 'from' up to but not including 'to'. Commas in parentheses don't count:
// "a DECIMAL(10,2), b LONG" gives two parts, not three. There is at least one part, and a part is
// empty when nothing stands beside a comma, so callers have to test for that.
QVector<QVector<Token>> splitTopLevel(const QVector<Token> &t, int from, int to)
{
    QVector<QVector<Token>> parts(1);
    int depth = 0;
    for (int i = from; i < to; ++i) {
        if (t[i].isOp("("))
            ++depth;
        else if (t[i].isOp(")"))
            --depth;
        if (depth == 0 && t[i].isOp(",")) {
            parts.append(QVector<Token>());
            continue;
        }
        parts.last().append(t[i]);
    }
    return parts;
}

// Translates the value that starts at t[i] and leaves i on the first token behind it, where
// parseColumn goes on with the next attribute.
QString defaultExpression(const QVector<Token> &t, int &i)
{
    if (i >= t.size())
        syntaxError(QStringLiteral("DEFAULT ohne Wert"));
    const Token &first = t[i];
    const bool call = i + 1 < t.size() && t[i + 1].isOp("(");
    if (first.type == Token::Word) {
        const QString up = first.text.toUpper();
        // Tells Now() from Now: with empty parentheses three tokens are used up, otherwise one.
        const bool emptyCall = call && i + 2 < t.size() && t[i + 2].isOp(")");
        if (up == QLatin1String("NOW") || up == QLatin1String("CURRENT_TIMESTAMP")
            || up == QLatin1String("GETDATE")) {
            i += emptyCall ? 3 : 1;
            return localNowSql();
        }
        // DATE needs its parentheses to count as today's date here; CURRENT_DATE is written
        // without them as well.
        if ((up == QLatin1String("DATE") && emptyCall) || up == QLatin1String("CURRENT_DATE")) {
            i += emptyCall ? 3 : 1;
            return localDateSql();
        }
    }
    // Finds the end of the value: one token as a rule, two with a sign, or up to the matching ')'
    // for an expression in parentheses or a call. In "DEFAULT -1 NOT NULL" the value is '-' and 1,
    // and NOT is left for the caller.
    int end = i + 1;
    if (first.isOp("-") || first.isOp("+"))
        end = i + 2;
    else if (first.isOp("("))
        end = matching(t, i) + 1;
    else if (call)
        end = matching(t, i + 1) + 1;
    // Reached when a sign is the last token and has no number behind it.
    if (end > t.size())
        syntaxError(QStringLiteral("DEFAULT ohne Wert"));
    const QString sql = translateSignificant(t.mid(i, end - i));
    i = end;
    return sql;
}

// Reads one field definition without blanks: name, type, optional size, then attributes in any
// order. Used for CREATE TABLE and for ALTER TABLE alike, so a new attribute takes effect in both.
ColumnSpec parseColumn(const QVector<Token> &t)
{
    if (t.size() < 2)
        syntaxError(QStringLiteral("Felddefinition unvollständig"));
    ColumnSpec c;
    c.name = nameOf(t[0]);
    if (t[1].type != Token::Word)
        syntaxError(QStringLiteral("Datentyp erwartet bei Feld '%1'").arg(c.name));
    QString word = t[1].text;
    int i = 2;
    // DOUBLE PRECISION is one type in two words. The second is skipped and the type is looked up
    // as DOUBLE.
    if (word.compare(QLatin1String("DOUBLE"), Qt::CaseInsensitive) == 0 && i < t.size()
        && t[i].isWord("PRECISION"))
        ++i;
    // The numbers of the size, for example 10 and 2 for DECIMAL(10,2). The list stays empty when
    // no size is given, and JetType::fromWord gets it either way.
    QVector<int> args;
    if (i < t.size() && t[i].isOp("(")) {
        const int close = matching(t, i);
        for (int k = i + 1; k < close; ++k) {
            if (t[k].isOp(","))
                continue;
            if (t[k].type != Token::Number)
                syntaxError(QStringLiteral("Feldgröße erwartet bei Feld '%1'").arg(c.name));
            args.append(t[k].text.toInt());
        }
        i = close + 1;
    }
    const auto type = JetType::fromWord(word, args);
    if (!type)
        syntaxError(QStringLiteral("unbekannter Datentyp '%1' bei Feld '%2'").arg(word, c.name));
    c.type = *type;
    // Each branch must move i past what it has read, or the loop would not end. A word that no
    // branch knows is refused rather than dropped, so a typing error can't silently lose a rule of
    // the column.
    while (i < t.size()) {
        if (t[i].isWord("NOT") && i + 1 < t.size() && t[i + 1].isWord("NULL")) {
            c.notNull = true;
            i += 2;
        } else if (t[i].isWord("NULL")) {
            // Fields allow NULL unless NOT NULL is given, so there is nothing to note.
            ++i;
        } else if (t[i].isWord("PRIMARY") && i + 1 < t.size() && t[i + 1].isWord("KEY")) {
            c.primaryKey = true;
            i += 2;
        } else if (t[i].isWord("UNIQUE")) {
            c.unique = true;
            ++i;
        } else if (t[i].isWord("CONSTRAINT") && i + 1 < t.size()) {
            // Skips just the word and the constraint's name; the rule itself, such as PRIMARY KEY,
            // is read on the next round.
            i += 2;
        } else if (t[i].isWord("DEFAULT")) {
            ++i;
            c.defaultSql = defaultExpression(t, i);
        } else if (t[i].isWord("WITH") && i + 1 < t.size()
                   && (t[i + 1].isWord("COMPRESSION") || t[i + 1].isWord("COMP"))) {
            // Accepted and left out, as it doesn't enter the column's description.
            i += 2;
        } else if (t[i].isWord("AUTO_INCREMENT") || t[i].isWord("AUTOINCREMENT")) {
            // Overrides the kind found from the type word, so LONG AUTOINCREMENT becomes a
            // counter.
            c.type.kind = JetType::Counter;
            ++i;
        } else {
            syntaxError(QStringLiteral("unerwartetes '%1' bei Feld '%2'").arg(t[i].text, c.name));
        }
    }
    // A money column's default number is kept as the column keeps money.
    if (c.type.moneyDecimals() >= 0) {
        bool number = false;
        const double d = QString(c.defaultSql).remove(QLatin1Char(' ')).toDouble(&number);
        if (number && std::isfinite(d))
            c.defaultSql = text::numberText(text::roundCommercial(d, c.type.moneyDecimals()));
    }
    return c;
}

// Builds the quoted list between the parentheses at open and close, for keys and indexes. Each
// entry is a name, with ASC or DESC behind it if given: "(a DESC, b)" keeps the direction of a and
// writes none for b.
QString columnList(const QVector<Token> &t, int open, int close)
{
    QStringList cols;
    for (const QVector<Token> &part : splitTopLevel(t, open + 1, close)) {
        if (part.isEmpty() || part.size() > 2)
            syntaxError(QStringLiteral("Feldliste"));
        QString col = quoteIdentifier(nameOf(part[0]));
        if (part.size() == 2) {
            if (!part[1].isWord("ASC") && !part[1].isWord("DESC"))
                syntaxError(QStringLiteral("Feldliste"));
            col += QLatin1Char(' ') + part[1].text.toUpper();
        }
        cols << col;
    }
    return cols.join(QStringLiteral(", "));
}

// Expects CREATE, TABLE, the name and '(' at positions 0 to 3. Each part between the commas is
// either a constraint on the table or a field.
Statement createTable(const QVector<Token> &t)
{
    if (t.size() < 4 || !t[3].isOp("("))
        syntaxError(QStringLiteral("CREATE TABLE"));
    const QString table = nameOf(t[2]);
    const int close = matching(t, 3);
    if (close != t.size() - 1)
        syntaxError(QStringLiteral("Zeichen nach CREATE TABLE"));
    QVector<ColumnSpec> columns;
    QStringList constraints;
    for (const QVector<Token> &part : splitTopLevel(t, 4, close)) {
        if (part.isEmpty())
            syntaxError(QStringLiteral("leere Felddefinition"));
        // Behind "CONSTRAINT name" the kind of constraint stands at position 2, otherwise at 0. A
        // bracketed field name such as [Primary] is no Word and so is read as a field.
        int i = 0;
        if (part[0].isWord("CONSTRAINT"))
            i = 2;
        if (i < part.size()
            && (part[i].isWord("PRIMARY") || part[i].isWord("UNIQUE") || part[i].isWord("FOREIGN")
                || part[i].isWord("CHECK"))) {
            const bool primary = part[i].isWord("PRIMARY");
            // PRIMARY KEY takes two tokens before its '(', UNIQUE one.
            int open = i + (primary ? 2 : 1);
            if (!part[i].isWord("PRIMARY") && !part[i].isWord("UNIQUE"))
                syntaxError(QStringLiteral("Einschränkung wird nicht unterstützt"));
            if (open >= part.size() || !part[open].isOp("(")
                || matching(part, open) != part.size() - 1)
                syntaxError(QStringLiteral("Einschränkung"));
            const QString cols = columnList(part, open, int(part.size()) - 1);
            if (primary) {
                // A primary key made of one counter column alone adds no constraint of its own,
                // since a second PRIMARY KEY in the same table would be refused by SQLite; the key
                // then rests on what columnSql writes for the counter. The whole list is compared
                // with a single quoted name, so a key over several columns never matches. Just the
                // fields listed before the constraint are known here.
                bool counterKey = false;
                for (const ColumnSpec &c : columns)
                    if (c.type.kind == JetType::Counter
                        && quoteIdentifier(c.name).compare(cols, Qt::CaseInsensitive) == 0)
                        counterKey = true;
                if (counterKey)
                    continue;
            }
            constraints << (primary ? QStringLiteral("PRIMARY KEY (") : QStringLiteral("UNIQUE ("))
                    + cols + QLatin1Char(')');
            continue;
        }
        columns.append(parseColumn(part));
    }
    QStringList defs;
    for (const ColumnSpec &c : columns)
        defs << columnSql(c);
    // Constraints come after all fields whatever their place in the source, because SQLite accepts
    // no column definition behind a table constraint.
    defs << constraints;
    Statement s;
    s.sql = QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(quoteIdentifier(table), defs.join(QStringLiteral(", ")));
    return s;
}

Statement createIndex(const QVector<Token> &t)
{
    // i stands on INDEX after the optional UNIQUE, and the rest is counted from there: name at i +
    // 1, ON at i + 2, table at i + 3 and '(' at i + 4.
    int i = 1;
    bool unique = false;
    if (t[i].isWord("UNIQUE")) {
        unique = true;
        ++i;
    }
    if (i + 4 >= t.size() || !t[i].isWord("INDEX") || !t[i + 2].isWord("ON") || !t[i + 4].isOp("("))
        syntaxError(QStringLiteral("CREATE INDEX"));
    const QString name = nameOf(t[i + 1]);
    const QString table = nameOf(t[i + 3]);
    const int close = matching(t, i + 4);
    const QString cols = columnList(t, i + 4, close);
    bool primary = false;
    int k = close + 1;
    if (k < t.size()) {
        if (!t[k].isWord("WITH"))
            syntaxError(QStringLiteral("CREATE INDEX"));
        // PRIMARY makes the index unique and marks it in its SQLite name, from which
        // parseIndexName can read it back. The words of DISALLOW NULL and IGNORE NULL are accepted
        // but leave no trace in the SQL.
        for (++k; k < t.size(); ++k) {
            if (t[k].isWord("PRIMARY"))
                primary = true;
            else if (!t[k].isWord("DISALLOW") && !t[k].isWord("IGNORE") && !t[k].isWord("NULL"))
                syntaxError(QStringLiteral("CREATE INDEX ... WITH"));
        }
    }
    Statement s;
    s.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(unique || primary ? QStringLiteral("UNIQUE ") : QString(),
                     quoteIdentifier(Translator::sqliteIndexName(table, name, primary)),
                     quoteIdentifier(table), cols);
    return s;
}

Statement alterTable(const QVector<Token> &t)
{
    if (t.size() < 5)
        syntaxError(QStringLiteral("ALTER TABLE"));
    Statement s;
    s.table = nameOf(t[2]);
    // The verb stands at position 3. COLUMN behind it is optional, so afterwards i points to the
    // field in either form.
    int i = 4;
    if (i < t.size() && t[i].isWord("COLUMN"))
        ++i;
    if (i >= t.size())
        syntaxError(QStringLiteral("ALTER TABLE ... COLUMN ohne Feld"));
    if (t[3].isWord("ADD") || t[3].isWord("ALTER")) {
        if (t[i].isWord("CONSTRAINT") || t[i].isWord("PRIMARY"))
            syntaxError(QStringLiteral("ALTER TABLE ... ADD CONSTRAINT wird nicht unterstützt"));
        s.column = parseColumn(t.mid(i));
        if (t[3].isWord("ALTER")) {
            // SQLite has no statement that changes a column's type, so no SQL is made: the caller
            // gets the table and the new description and has to do the change itself.
            s.kind = Statement::Kind::AlterColumn;
            return s;
        }
        // SQLite's ADD COLUMN takes neither PRIMARY KEY nor UNIQUE, so such a field is refused
        // here with a message of its own.
        if (s.column.type.kind == JetType::Counter || s.column.primaryKey || s.column.unique)
            syntaxError(QStringLiteral("Schlüsselfeld kann nicht hinzugefügt werden"));
        s.kind = Statement::Kind::AddColumn;
        s.sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                    .arg(quoteIdentifier(s.table), columnSql(s.column));
        return s;
    }
    if (t[3].isWord("DROP")) {
        // Exactly one name may follow; a list of fields is refused.
        if (i != t.size() - 1 || t[i].isWord("CONSTRAINT"))
            syntaxError(QStringLiteral("ALTER TABLE ... DROP"));
        s.sql = QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                    .arg(quoteIdentifier(s.table), quoteIdentifier(nameOf(t[i])));
        // A plain statement naming a table is a write whose money is rounded afterwards; this
        // one writes no row.
        s.table.clear();
        return s;
    }
    syntaxError(QStringLiteral("ALTER TABLE"));
}

// The table an INSERT INTO t or UPDATE t SET writes and, for the UPDATE, the columns its SET
// assigns. Other forms leave both empty.
void noteWrittenTable(const QVector<Token> &sig, Statement *s)
{
    // A name followed by '.' is only the first half of a qualified name and not the table, so it
    // doesn't count.
    const auto plainName = [&](int i) {
        return i < sig.size() && (sig[i].type == Token::Word || sig[i].type == Token::Name)
            && !(i + 1 < sig.size() && sig[i + 1].isOp("."));
    };
    if (sig[0].isWord("INSERT")) {
        if (sig.size() > 2 && sig[1].isWord("INTO") && plainName(2))
            s->table = nameOf(sig[2]);
        return;
    }
    if (!sig[0].isWord("UPDATE") || !plainName(1))
        return;
    // SET follows the table at position 2, or at 4 when "AS alias" stands between. An UPDATE of
    // another shape, such as one with a JOIN, ends without a table.
    int set = 2;
    if (set < sig.size() && sig[set].isWord("AS"))
        set += 2;
    if (set >= sig.size() || !sig[set].isWord("SET"))
        return;
    s->table = nameOf(sig[1]);
    int depth = 0;
    // Only the first '=' after SET or a comma assigns; later ones compare. "SET t.a = b, c =
    // (SELECT d FROM e WHERE f = 1)" notes a and c: the comma sets target again, and everything in
    // parentheses is passed over, its FROM and WHERE included.
    bool target = true; // before the '=' of an assignment
    QString column;
    for (int i = set + 1; i < sig.size(); ++i) {
        const Token &t = sig[i];
        if (t.isOp("(")) {
            ++depth;
        } else if (t.isOp(")")) {
            --depth;
        } else if (depth == 0) {
            if (t.isWord("WHERE") || t.isWord("FROM"))
                break;
            if (t.isOp(",")) {
                target = true;
            } else if (target && t.isOp("=")) {
                s->assigned << column; // t.col: the last name before '='
                target = false;
            } else if (target && (t.type == Token::Word || t.type == Token::Name)) {
                column = nameOf(t);
            }
        }
    }
}

} // namespace

// The first words choose the way. Statements with a form of their own return early; the rest,
// CREATE TRIGGER and DROP TABLE among them, go through translateTokens as a whole.
Statement Translator::translate(const QString &jetSql)
{
    QVector<Token> tokens = tokenize(jetSql);
    const QVector<Token> sig = withoutSpace(tokens);
    if (sig.isEmpty())
        syntaxError(QStringLiteral("leere Anweisung"));
    // Other kinds of CREATE fall through to the general translation.
    if (sig[0].isWord("CREATE") && sig.size() > 2) {
        if (sig[1].isWord("TABLE"))
            return createTable(sig);
        if (sig[1].isWord("INDEX") || (sig[1].isWord("UNIQUE") && sig[2].isWord("INDEX")))
            return createIndex(sig);
    }
    if (sig[0].isWord("ALTER") && sig.size() > 1 && sig[1].isWord("TABLE"))
        return alterTable(sig);
    if (sig[0].isWord("DROP") && sig.size() > 1 && sig[1].isWord("INDEX")) {
        if (sig.size() != 5 || !sig[3].isWord("ON"))
            syntaxError(QStringLiteral("DROP INDEX name ON tabelle"));
        Statement s;
        s.kind = Statement::Kind::DropIndex;
        // Made of parts and without SQL: the index carries another name in SQLite, so the caller
        // needs both the table and the Jet name to find it.
        s.name = nameOf(sig[2]);
        s.table = nameOf(sig[4]);
        return s;
    }
    if (sig[0].isWord("DELETE")) {
        // DELETE * FROM t and DELETE t.* FROM t: the row list means the whole row in Jet.
        const int first = nextSignificant(tokens, 1);
        int last = -1;
        if (first < tokens.size() && tokens[first].isOp("*"))
            last = first;
        else if (first + 2 < tokens.size() && tokens[first + 1].isOp(".")
                 && tokens[first + 2].isOp("*"))
            last = first + 2;
        // SQLite's DELETE has no row list. "DELETE t.* FROM t WHERE a = 1" loses the three tokens
        // of t.* and reads "DELETE  FROM t WHERE a = 1".
        if (last >= 0)
            tokens.remove(first, last - first + 1);
    }
    if (sig[0].isWord("SELECT")) {
        // Looks for an INTO of the outer query, which can stand only before its FROM. Those in
        // parentheses are passed over.
        int depth = 0;
        for (int i = 0; i < tokens.size(); ++i) {
            if (tokens[i].isOp("("))
                ++depth;
            else if (tokens[i].isOp(")"))
                --depth;
            else if (depth == 0 && tokens[i].isWord("FROM"))
                break;
            else if (depth == 0 && tokens[i].isWord("INTO")) {
                const int nameAt = nextSignificant(tokens, i + 1);
                if (nameAt >= tokens.size())
                    syntaxError(QStringLiteral("SELECT ... INTO ohne Tabelle"));
                Statement s;
                s.kind = Statement::Kind::SelectInto;
                // The name has to be read before the removal, which shifts the tokens behind i.
                // "SELECT a INTO n FROM t" leaves "SELECT a  FROM t" as the SQL and n as the table
                // to be made.
                s.table = nameOf(tokens[nameAt]);
                tokens.remove(i, nameAt - i + 1);
                s.sql = translateTokens(tokens);
                return s;
            }
        }
    }
    Statement s;
    s.sql = translateTokens(tokens);
    // Works on sig, which the removals above have not touched.
    noteWrittenTable(sig, &s);
    return s;
}

// Index names are unique per table in Jet but per database in SQLite, so the table becomes part of
// the name: index Nr on table T gives jetidx__T__Nr, or jetpk__T__Nr for a primary key.
// parseIndexName relies on this form, so both must change together.
QString Translator::sqliteIndexName(const QString &table, const QString &name, bool primary)
{
    return (primary ? QStringLiteral("jetpk__") : QStringLiteral("jetidx__")) + table
        + QStringLiteral("__") + name;
}

bool Translator::parseIndexName(const QString &sqliteName, QString *table, QString *name,
                                bool *primary)
{
    // The table part is matched as short as possible and ends at the first "__" behind the prefix,
    // while the rest goes to the name: jetidx__T__a__b gives table T and name a__b.
    static const QRegularExpression shape(QStringLiteral("^jet(pk|idx)__(.*?)__(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(sqliteName);
    // An index with another form of name, such as one SQLite made itself, returns false and leaves
    // the three outputs untouched.
    if (!m.hasMatch())
        return false;
    *primary = m.captured(1).compare(QLatin1String("pk"), Qt::CaseInsensitive) == 0;
    *table = m.captured(2);
    *name = m.captured(3);
    return true;
}

} // namespace ado::jet
