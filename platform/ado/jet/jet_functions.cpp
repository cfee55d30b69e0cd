/*
 * Gives an SQLite connection its Jet-style scalar functions, its own LIKE and the JETTEXT text
 * order. registerJetFunctions ties SQL names to callbacks, which SQLite then calls with its values
 * and which answer through the context with a value, Null or an error that fails the statement.
 * Ordering and LIKE both rest on Qt's case folding and have quick ways for ASCII or Latin-1 beside
 * a general one on QString; the ways must agree, or a result would depend on which characters a
 * row holds. The folding tables are built once and shared, while a prepared LIKE pattern is kept
 * by SQLite between rows.
 */
#include "platform/ado/jet/jet_functions.h"

#include "platform/ado/jet/jet_types.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace ado::jet {

namespace {

// Numbers arrive here as the text SQLite makes of them. The length is passed explicitly, so a zero
// byte inside the text does not end it.
QString textOf(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because `utf8` is gone
    // when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Primary key of the order: case folded, diacritics off, ß as ss.
QString baseLetters(const QString &s)
{
    // Form D splits an accented letter into its base letter and a combining mark, which the loop
    // then drops: "Ä" folds to "ä", becomes "a" plus U+0308, and ends as "a".
    QString folded = s.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out;
}

bool isAscii(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// SQLite passes lengths in bytes, and the buffers need not end in a zero byte, so the lengths must
// travel along.
int collate(void *, int lenA, const void *a, int lenB, const void *b)
{
    return compareUtf8(static_cast<const char *>(a), lenA, static_cast<const char *>(b), lenB);
}

// compareText's two keys of each Latin-1 character: its base letters and its case-folded form.
// Both keys of a text are those of its characters one after the other, so texts in Latin-1 (the
// shop's German texts) are compared on these tables, without a copy of either text.
struct Latin1Keys
{
    std::array<QString, 256> base;
    std::array<QString, 256> folded;

    Latin1Keys()
    {
        for (int c = 0; c < 256; ++c) {
            // The Latin-1 codes are the first 256 code points of Unicode, so `c` serves as both
            // table index and character. For 0xC4 (Ä), `base` holds "a" and `folded` holds "ä".
            const QString one {QChar(char16_t(c))};
            base[c] = baseLetters(one);
            folded[c] = one.toCaseFolded();
        }
    }
};

const Latin1Keys &latin1Keys()
{
    // Built on the first call; C++ makes that initialization happen once even when threads race
    // for it. The tables are only read afterwards, so connections on several threads can share
    // them.
    static const Latin1Keys keys;
    return keys;
}

// The UTF-8 text as Latin-1 codes; false when it holds any other character.
bool latin1Of(const char *utf8, int n, QVarLengthArray<uchar, 128> *out)
{
    // Characters are appended, so `out` must come in empty. The byte count is an upper bound for
    // the characters, and up to 128 of them need no heap memory.
    const auto *s = reinterpret_cast<const uchar *>(utf8);
    out->reserve(n);
    for (int i = 0; i < n; ++i) {
        if (s[i] < 0x80) {
            out->append(s[i]);
        } else if ((s[i] == 0xC2 || s[i] == 0xC3) && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            // The lead bytes 0xC2 and 0xC3 cover exactly U+0080 to U+00FF. For "ä", 0xC3 0xA4, the
            // lead gives 3 << 6 = 0xC0 and the second byte 0x24, together 0xE4.
            out->append(uchar(((s[i] & 0x1F) << 6) | (s[i + 1] & 0x3F)));
            ++i;
        } else {
            // Also reached for a sequence cut off at the end or a stray continuation byte. `out`
            // then holds only the part before it, and the caller must not use it.
            return false;
        }
    }
    return true;
}

// The code units of one key of a text, character by character.
class KeyUnits
{
public:
    KeyUnits(const QVarLengthArray<uchar, 128> &text, const std::array<QString, 256> &table)
        : text(text)
        , table(table)
    { }

    // The next code unit; -1 at the end.
    int next()
    {
        // A loop rather than a single test, so that a character whose key is empty would be passed
        // over instead of read out of bounds.
        while (unit >= part.size()) {
            if (at >= text.size())
                return -1;
            part = table[text[at++]];
            unit = 0;
        }
        // A code unit widened to int is never negative, so it cannot be mistaken for the -1 that
        // marks the end.
        return part[unit++].unicode();
    }

private:
    // Only references are kept: the text and the table must outlive this object.
    const QVarLengthArray<uchar, 128> &text;
    const std::array<QString, 256> &table;
    QStringView part;
    qsizetype at = 0;
    qsizetype unit = 0;
};

int compareKeys(const QVarLengthArray<uchar, 128> &a, const QVarLengthArray<uchar, 128> &b,
                const std::array<QString, 256> &table)
{
    KeyUnits x(a, table), y(b, table);
    for (;;) {
        // The end counts as -1, below any code unit, so a prefix sorts first: for "ab" and "abc"
        // the third step compares -1 with 'c' and returns -1.
        const int p = x.next(), q = y.next();
        if (p != q)
            return p < q ? -1 : 1;
        // Both units are equal here, so a negative one means that both texts ended together.
        if (p < 0)
            return 0;
    }
}

// A LIKE pattern prepared once per statement: SQLite keeps it beside a pattern that stays the
// same from row to row (a bound value), so a scan does not fold the pattern for every row.
struct LikePattern
{
    QString folded;
    // The default QChar, U+0000, stands for "no escape character".
    QChar escape;
    // Pattern and escape in ASCII: rows in ASCII are matched on their bytes, without a copy.
    bool ascii = false;
    // Filled only when `ascii` is true.
    QByteArray asciiLower;
};

void deleteLikePattern(void *p)
{
    // SQLite calls this when it drops the pattern stored by likeFunction, which has given up
    // ownership by then.
    delete static_cast<LikePattern *>(p);
}

// Jet's LIKE on a folded pattern: '%' any run, '_' one unit; `fold(s[i])` is the text's i-th
// unit folded as the pattern is. `esc` 0: no escape character.
template<class S, class P, class Fold>
bool foldedLikeMatch(const S *s, qsizetype n, const P *p, qsizetype pn, P esc, Fold fold)
{
    // Backtracking needs only the last '%': `starP` is its place in the pattern (-1: none yet),
    // `starS` where the text after its run begins. For "%ab" on "aab", 'a' matches at 0, 'b' fails
    // at 1, so the run grows by one unit and "ab" matches from 1.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < n) {
        if (pi < pn) {
            P pc = p[pi];
            bool literal = false;
            // An escape as the last unit of the pattern has nothing to protect and is compared as
            // an ordinary character.
            if (esc != P(u'\0') && pc == esc && pi + 1 < pn) {
                pc = p[pi + 1];
                literal = true;
            }
            // An escaped '%' does not get here, so with the escape '\' the pattern "5\%" matches
            // "5%" but not "50".
            if (!literal && pc == P(u'%')) {
                starP = pi++;
                starS = si;
                continue;
            }
            if ((!literal && pc == P(u'_')) || pc == fold(s[si])) {
                // A literal took two pattern units, the escape and its character.
                pi += literal ? 2 : 1;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // Lets the last '%' swallow one more unit and tries the rest of the pattern again. `starS`
        // only grows, so the loop ends.
        pi = starP + 1;
        si = ++starS;
    }
    // The text is used up; what remains of the pattern may only be '%', each matching an empty
    // run. This also lets "%" match an empty text.
    while (pi < pn && p[pi] == P(u'%'))
        ++pi;
    return pi == pn;
}

// The case folding of each Latin-1 character, where it is one UTF-16 unit (as for all of them
// in Qt's tables); `alle` false otherwise, and texts then take the general way.
struct Latin1Folds
{
    std::array<QChar, 256> unit;
    bool alle = true;

    Latin1Folds()
    {
        const Latin1Keys &keys = latin1Keys();
        for (int c = 0; c < 256; ++c) {
            // One character with a longer folding turns the table off as a whole, since
            // foldedLikeMatch takes exactly one folded unit for each unit of the text.
            alle = alle && keys.folded[c].size() == 1;
            unit[c] = keys.folded[c].isEmpty() ? QChar() : keys.folded[c].at(0);
        }
    }
};

const Latin1Folds &latin1Folds()
{
    static const Latin1Folds folds;
    return folds;
}

bool isAsciiBytes(const unsigned char *s, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // SQLite calls like(pattern, text[, escape]).
    if (isNull(argv[0]) || isNull(argv[1]) || (argc == 3 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        // The size counts UTF-16 units, so a character outside the basic plane counts as two and
        // is refused as well.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<LikePattern> fresh;
    // SQLite ties the stored pattern to argument 0 alone. The escape may change from row to row
    // beside a constant pattern, so it is compared too.
    if (!pattern || pattern->escape != escape) {
        fresh = std::make_unique<LikePattern>();
        const QString text = textOf(argv[0]);
        fresh->folded = text.toCaseFolded();
        fresh->escape = escape;
        // Both must be ASCII: the byte way narrows the escape to one char, which would lose
        // anything larger.
        fresh->ascii = isAscii(text) && escape.unicode() < 0x80;
        if (fresh->ascii)
            fresh->asciiLower = fresh->folded.toLatin1();
        pattern = fresh.get();
    }

    const auto *bytes = sqlite3_value_text(argv[1]);
    const qsizetype size = sqlite3_value_bytes(argv[1]);
    // The pattern is stored folded, and its escape characters with it: with ESCAPE 'X', "5X%" has
    // become "5x%", so the escape must be sought as 'x'.
    const QChar esc = escape.toCaseFolded();
    bool match = false;
    QVarLengthArray<uchar, 128> latin1;
    if (pattern->ascii && isAsciiBytes(bytes, size)) {
        // ASCII rows on their bytes, without a copy: case folding is tolower there.
        const auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : char(c);
        };
        match = foldedLikeMatch(bytes, size, pattern->asciiLower.constData(),
                                pattern->asciiLower.size(), char(esc.unicode()), lower);
    } else if (latin1Folds().alle
               && latin1Of(reinterpret_cast<const char *>(bytes), int(size), &latin1)) {
        // Texts in Latin-1 (German ones) folded character by character from a table.
        const std::array<QChar, 256> &unit = latin1Folds().unit;
        // ASCII rows come here too when the pattern is not ASCII. The pattern stays in UTF-16, so
        // it may hold characters beyond Latin-1, which simply match nothing in such a row.
        match = foldedLikeMatch(latin1.constData(), latin1.size(), pattern->folded.constData(),
                                pattern->folded.size(), esc, [&unit](uchar c) { return unit[c]; });
    } else {
        const QString folded = textOf(argv[1]).toCaseFolded();
        match = foldedLikeMatch(folded.constData(), folded.size(), pattern->folded.constData(),
                                pattern->folded.size(), esc, [](QChar c) { return c; });
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
    // Handed over last: SQLite may drop it at once when the pattern is not constant.
    if (fresh)
        sqlite3_set_auxdata(ctx, 0, fresh.release(), deleteLikePattern);
}

QDateTime dateArg(sqlite3_value *v)
{
    return parseDateText(textOf(v));
}

template<int Part> void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Null is answered before parsing, so a missing date gives Null while text that is no date
    // fails the statement.
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDateTime dt = dateArg(argv[0]);
    if (!dt.isValid()) {
        sqlite3_result_error(ctx, "Datentypen unverträglich: kein Datum", -1);
        return;
    }
    int value = 0;
    // `Part` is fixed at compile time: 0 to 5 stand for year, month, day, hour, minute and second.
    switch (Part) {
    case 0:
        value = dt.date().year();
        break;
    case 1:
        value = dt.date().month();
        break;
    case 2:
        value = dt.date().day();
        break;
    case 3:
        value = dt.time().hour();
        break;
    case 4:
        value = dt.time().minute();
        break;
    default:
        value = dt.time().second();
        break;
    }
    sqlite3_result_int(ctx, value);
}

void nowFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Local time in whole seconds. With the fields from largest to smallest and zero-padded,
    // comparing such texts compares the times.
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void dateFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void timeFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    // A time without a date carries 1899-12-30, day zero of Jet's dates, so it has the same form
    // as a full date and time.
    resultText(ctx,
               QStringLiteral("1899-12-30 ")
                   + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void valFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, text::Val(textOf(argv[0])));
}

void nzFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // With one argument a Null becomes the number 0; with two it becomes the second argument,
    // whatever its type, even Null.
    if (!isNull(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

void isNullFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int(ctx, isNull(argv[0]) ? 1 : 0);
}

void lenFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, int(textOf(argv[0]).size()));
}

// Left, Right, Mid on characters (not bytes); Null in, Null out.
template<int Kind> void substringFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textOf(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    // Left and Right accept 0 and give an empty text; Mid counts from 1, so 0 is an error there.
    if (n < 0 || (Kind == 2 && n < 1)) {
        sqlite3_result_error(ctx, "Ungültiger Prozeduraufruf oder ungültiges Argument", -1);
        return;
    }
    if (Kind == 0)
        resultText(ctx, s.left(n));
    else if (Kind == 1)
        resultText(ctx, s.right(n));
    else
        resultText(ctx,
                   argc > 2 && !isNull(argv[2]) ? s.mid(n - 1, sqlite3_value_int64(argv[2]))
                                                : s.mid(n - 1));
}

template<bool Upper> void caseFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, Upper ? textOf(argv[0]).toUpper() : textOf(argv[0]).toLower());
}

// The case folding LIKE compares with, for texts stored ready to be matched.
void foldFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, textOf(argv[0]).toCaseFolded());
}

// Number from a value: numbers as they are, text as VB's CDbl reads it on the workstation.
bool numberArg(sqlite3_value *v, double *out)
{
    // The caller must have dealt with Null already. When the text is no number, `out` is left
    // untouched and the result is false.
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        *out = sqlite3_value_double(v);
        return true;
    }
    const std::optional<double> d = text::CDbl(textOf(v));
    if (d)
        *out = *d;
    return d.has_value();
}

template<int Kind> // 0 CDbl, 1 CInt, 2 CLng, 3 CCur, 4 Int, 5 Fix
void numberFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        // Int and Fix pass Null on; the conversions CDbl, CInt, CLng and CCur refuse it with an
        // error.
        if (Kind >= 4)
            sqlite3_result_null(ctx);
        else
            sqlite3_result_error(ctx, "Unzulässige Verwendung von Null", -1);
        return;
    }
    double d = 0;
    if (!numberArg(argv[0], &d)) {
        sqlite3_result_error(ctx, "Datentypen unverträglich", -1);
        return;
    }
    switch (Kind) {
    case 0:
        sqlite3_result_double(ctx, d);
        return;
    case 3:
        // Four decimals, halves away from zero: 2.34567 becomes 23456.7, rounds to 23457 and gives
        // 2.3457.
        sqlite3_result_double(ctx, std::round(d * 10000.0) / 10000.0);
        return;
    case 4:
        // Int goes down and Fix below goes toward zero, which differs for negative numbers: -2.5
        // gives -3 here and -2 there.
        sqlite3_result_int64(ctx, qint64(std::floor(d)));
        return;
    case 5:
        sqlite3_result_int64(ctx, qint64(std::trunc(d)));
        return;
    default: {
        // CInt and CLng differ only in the helper called; an empty result means that the number
        // does not fit the type, and is reported as an overflow.
        const std::optional<qint32> r = Kind == 1 ? text::CInt(d) : text::CLng(d);
        if (!r) {
            sqlite3_result_error(ctx, "Überlauf", -1);
            return;
        }
        sqlite3_result_int64(ctx, *r);
    }
    }
}

// jet_round(value, decimals): how a money column stores a number. Other values stay as given.
void roundFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Only a real number can carry surplus decimals. Integers, text and Null go back with their
    // storage class unchanged.
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(
        ctx, text::roundCommercial(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

void cstrFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_error(ctx, "Unzulässige Verwendung von Null", -1);
        return;
    }
    // SQLite would write the real number 2 as "2.0", so reals are formatted by text::CStr; other
    // values keep SQLite's text form.
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        resultText(ctx, text::CStr(sqlite3_value_double(argv[0])));
        return;
    }
    resultText(ctx, textOf(argv[0]));
}

// InStr([start,] text, search): 1-based position, 0 when absent, case ignored as Jet compares.
void instrFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Index of the text argument; the optional start in front shifts text and search by one.
    int first = 0;
    qint64 start = 1;
    if (argc == 3) {
        // A Null start is an error, whereas a Null text or search below gives Null.
        if (isNull(argv[0])) {
            sqlite3_result_error(ctx, "Unzulässige Verwendung von Null", -1);
            return;
        }
        start = sqlite3_value_int64(argv[0]);
        first = 1;
    }
    if (isNull(argv[first]) || isNull(argv[first + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const qsizetype at =
        textOf(argv[first])
            .indexOf(textOf(argv[first + 1]), qMax<qint64>(0, start - 1), Qt::CaseInsensitive);
    // indexOf gives -1 when nothing is found, which becomes 0. The position counts from the
    // beginning of the text whatever the start: "nun" in "Rechnung" is at 5, also when searched
    // from 3.
    sqlite3_result_int64(ctx, at + 1);
}

struct FunctionDef
{
    const char *name;
    // SQLite tells functions apart by name and argument count, so one with an optional argument
    // has an entry for each count.
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
    // Allows SQLite to reuse a result for equal arguments. It must stay false for functions that
    // read the clock.
    bool deterministic;
};

} // namespace

int compareUtf8(const char *a, int lenA, const char *b, int lenB)
{
    // Identical bytes are equal under both keys, so the frequent case of equal values needs no
    // decoding.
    if (lenA == lenB && std::memcmp(a, b, size_t(lenA)) == 0)
        return 0;
    QVarLengthArray<uchar, 128> x, y;
    // One text outside Latin-1 sends both the general way; whatever was decoded into `x` and `y`
    // is dropped.
    if (!latin1Of(a, lenA, &x) || !latin1Of(b, lenB, &y))
        return compareText(QString::fromUtf8(a, lenA), QString::fromUtf8(b, lenB));
    const Latin1Keys &keys = latin1Keys();
    // Accents count only between texts with the same base letters: "Äpfel" comes before "Birne",
    // as a < b, and after "Apfel", where the folded keys decide. Texts that differ only in case
    // compare as 0.
    if (const int primary = compareKeys(x, y, keys.base); primary != 0)
        return primary;
    return compareKeys(x, y, keys.folded);
}

int compareText(const QString &a, const QString &b)
{
    // ASCII has no accents, so both keys are the same and one comparison ignoring case gives the
    // full answer.
    if (isAscii(a) && isAscii(b))
        return a.compare(b, Qt::CaseInsensitive);
    const int primary = baseLetters(a).compare(baseLetters(b));
    if (primary != 0)
        return primary;
    return a.toCaseFolded().compare(b.toCaseFolded());
}

bool likeMatch(const QString &text, const QString &pattern, QChar escape)
{
    // Takes the general way of likeFunction, so program code and SQL find the same matches. A null
    // `escape` means that there is none.
    const QString s = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    return foldedLikeMatch(s.constData(), s.size(), p.constData(), p.size(), escape.toCaseFolded(),
                           [](QChar c) { return c; });
}

int registerJetFunctions(sqlite3 *db)
{
    // The two "like" entries replace SQLite's built-in function on this connection, and its LIKE
    // operator calls them from then on.
    static const FunctionDef functions[] = {
        {"like", 2, likeFunction, true},
        {"like", 3, likeFunction, true},
        {"jet_val", 1, valFunction, true},
        {"jet_nz", 1, nzFunction, true},
        {"jet_nz", 2, nzFunction, true},
        {"jet_isnull", 1, isNullFunction, true},
        {"jet_len", 1, lenFunction, true},
        {"jet_left", 2, substringFunction<0>, true},
        {"jet_right", 2, substringFunction<1>, true},
        {"jet_mid", 2, substringFunction<2>, true},
        {"jet_mid", 3, substringFunction<2>, true},
        {"jet_ucase", 1, caseFunction<true>, true},
        {"jet_lcase", 1, caseFunction<false>, true},
        {"jet_fold", 1, foldFunction, true},
        {"jet_cdbl", 1, numberFunction<0>, true},
        {"jet_cint", 1, numberFunction<1>, true},
        {"jet_clng", 1, numberFunction<2>, true},
        {"jet_ccur", 1, numberFunction<3>, true},
        {"jet_int", 1, numberFunction<4>, true},
        {"jet_fix", 1, numberFunction<5>, true},
        {"jet_cstr", 1, cstrFunction, true},
        {"jet_round", 2, roundFunction, true},
        {"jet_year", 1, datePart<0>, true},
        {"jet_month", 1, datePart<1>, true},
        {"jet_day", 1, datePart<2>, true},
        {"jet_hour", 1, datePart<3>, true},
        {"jet_minute", 1, datePart<4>, true},
        {"jet_second", 1, datePart<5>, true},
        {"jet_instr", 2, instrFunction, true},
        {"jet_instr", 3, instrFunction, true},
        {"jet_now", 0, nowFunction, false},
        {"jet_date", 0, dateFunction, false},
        {"jet_time", 0, timeFunction, false},
    };
    for (const FunctionDef &f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr,
                                                  nullptr, nullptr);
        // Stops at the first failure and hands on SQLite's code; functions registered before it
        // stay on the connection.
        if (rc != SQLITE_OK)
            return rc;
    }
    // Must be registered before a statement uses a column or index declared with JETTEXT, or
    // SQLite reports an unknown collation. Indexes in existing files are stored in this order, so
    // a change to compareUtf8 or compareText that alters it requires rebuilding them.
    return sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace ado::jet
