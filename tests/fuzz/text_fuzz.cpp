// The Windows-1252 codec and the VB conversions on any bytes. The input is read three ways: as
// Windows-1252 bytes, as UTF-8 text (Val, CDbl, CDate ...) and as UTF-16 code units (any
// character, lone surrogates included); its first 8 bytes also give a double of any bit pattern.
// Besides crashes, the round trips the program relies on must hold.

#include "platform/text/cp1252.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstring>

namespace {

using namespace text;

QByteArray shown(double value)
{
    return QByteArray::number(value, 'g', 17);
}

void checkCp1252Bytes(const QByteArray &raw)
{
    const QString decoded = fromCp1252(raw);
    fuzz::check(decoded.size() == raw.size(), "fromCp1252: ein Zeichen je Byte", raw);
    fuzz::check(toCp1252(decoded) == raw, "Windows-1252: Bytes überstehen den Hin- und Rückweg",
                raw);
    fuzz::check(fitsCp1252(decoded), "fitsCp1252 einer dekodierten Zeichenfolge", raw);
}

void checkCp1252Text(const QString &s)
{
    const QByteArray encoded = toCp1252(s);
    qsizetype at = 0;
    bool allFit = true;
    for (qsizetype i = 0; i < s.size(); ++i, ++at) {
        fuzz::check(at < encoded.size(), "toCp1252 zu kurz", s);
        const bool pair =
            s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        const QString character = s.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        const QString back = fromCp1252(encoded.mid(at, 1));
        if (fitsCp1252(character)) {
            fuzz::check(back == character, "toCp1252 ändert ein darstellbares Zeichen", s);
        } else {
            allFit = false;
            fuzz::check(back == u"?", "toCp1252: nicht darstellbar wird nicht '?'", s);
        }
    }
    fuzz::check(at == encoded.size(), "toCp1252: ein Byte je Zeichen", s);
    fuzz::check(fitsCp1252(s) == allFit, "fitsCp1252 passt nicht zu toCp1252", s);
}

// Checks that hold for every finite number the program may format.
void checkNumber(double x, int decimals, bool grouping)
{
    const QString cstr = CStr(x);
    const QString point = numberText(x);
    const QString formatted = formatNumber(x, decimals, grouping);
    const double rounded = roundCommercial(x, decimals);
    // Near the end of the double range 15 digits round past it: VB's CStr gives a text its CDbl
    // refuses as an overflow too.
    if (!std::isfinite(x) || std::fabs(x) > 1e308)
        return;
    const auto again = CDbl(cstr);
    fuzz::check(again.has_value(), "CDbl liest CStr nicht", cstr);
    fuzz::check(CStr(*again) == cstr, "CStr/CDbl: kein fester Punkt", cstr + u" / " + CStr(*again));
    fuzz::check(CStr(Val(point)) == cstr, "Val liest numberText nicht zurück",
                point + u" / " + CStr(Val(point)));
    fuzz::check(std::isfinite(rounded), "roundCommercial nicht endlich", shown(x));
    fuzz::check(roundCommercial(rounded, decimals) == rounded,
                "roundCommercial rundet ein gerundetes Ergebnis anders", shown(x));
    const auto read = CDbl(formatted);
    fuzz::check(read.has_value(), "CDbl liest formatNumber nicht", formatted);
    fuzz::check(*read == rounded, "formatNumber zeigt nicht den gerundeten Wert",
                formatted + u" / " + QString::fromLatin1(shown(rounded)));
}

void checkConversions(const QString &s, int decimals, bool grouping)
{
    const double val = Val(s);
    fuzz::check(std::isfinite(val), "Val nicht endlich", s);
    checkNumber(val, decimals, grouping);

    const auto cdbl = CDbl(s);
    fuzz::check(IsNumeric(s) == cdbl.has_value(), "IsNumeric passt nicht zu CDbl", s);
    if (cdbl) {
        fuzz::check(std::isfinite(*cdbl), "CDbl nicht endlich", s);
        checkNumber(*cdbl, decimals, grouping);
        const auto i = CInt(s);
        const auto l = CLng(s);
        fuzz::check(!i || (l && *i == *l), "CInt und CLng uneins", s);
    }

    // The strict reading of typed amounts takes a part of what CDbl takes, with the same value,
    // and reads back what it shows.
    if (const auto typed = Currency::fromGermanInput(s)) {
        fuzz::check(cdbl.has_value(), "fromGermanInput liest, was CDbl ablehnt", s);
        fuzz::check(Currency::fromGermanText(s) == typed,
                    "fromGermanInput und fromGermanText uneins", s);
        // (At the very ends of the range a rounded value no longer fits.)
        const bool rundbar = std::llabs(typed->tenThousandths()) < 900000000000000000LL;
        for (int stellen = 0; rundbar && stellen <= 4; ++stellen) {
            const QString gezeigt = typed->toGermanText(stellen, grouping);
            fuzz::check(Currency::fromGermanInput(gezeigt) == typed->rounded(stellen),
                        "fromGermanInput liest toGermanText nicht zurück", s + u" / " + gezeigt);
        }
    }

    const auto date = CDate(s);
    fuzz::check(IsDate(s) == date.has_value(), "IsDate passt nicht zu CDate", s);
    if (date) {
        fuzz::check(date->isValid(), "CDate gibt ungültiges Datum", s);
        const QString shownDate = dateTimeText(*date);
        const auto back = CDate(shownDate);
        fuzz::check(back && *back == *date, "CDate liest dateTimeText nicht zurück",
                    s + u" / " + shownDate);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    checkCp1252Bytes(raw);
    checkCp1252Text(QString::fromUtf8(raw));
    checkCp1252Text(QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2));

    const int decimals = size > 0 ? data[size - 1] % 16 : 2;
    const bool grouping = size > 0 && (data[size - 1] & 0x10);
    checkConversions(QString::fromUtf8(raw), decimals, grouping);
    if (size >= 8) {
        double x;
        std::memcpy(&x, data, sizeof x);
        checkNumber(x, decimals, grouping);
    }
    return 0;
}
