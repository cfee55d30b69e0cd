// The one reader of typed numbers on any text. Besides crashes: nothing that holds no digit is a
// number, a text called ambiguous is never read, the form a box shows reads back to its value,
// and the reader of the program's own figures agrees wherever the typed reading is sure.

#include "main/core/eingabehilfen.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool hat_ziffer(const QString &s)
{
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

// German, no grouping, as a box shows an amount.
QString gezeigt(text::Currency wert)
{
    return wert.toText().replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const std::optional<text::Currency> wert = eingabe::zahl_lesen(text);
    const bool mehrdeutig = eingabe::zahl_mehrdeutig(text);
    fuzz::check(!(mehrdeutig && wert), "zahl_lesen liest eine mehrdeutige Zahl", text);
    if (!wert)
        return 0;
    fuzz::check(hat_ziffer(text), "zahl_lesen liest eine Zahl ohne Ziffer", text);
    const QString zurueck = gezeigt(*wert);
    const std::optional<text::Currency> wieder = eingabe::zahl_lesen(zurueck);
    fuzz::check(wieder && *wieder == *wert, "die gezeigte Form liest nicht zurück",
                text + QStringLiteral(" -> ") + zurueck);
    const std::optional<text::Currency> eigen = eingabe::gezeigte_zahl_lesen(zurueck);
    fuzz::check(eigen && *eigen == *wert, "gezeigte_zahl_lesen liest die gezeigte Form anders",
                text + QStringLiteral(" -> ") + zurueck);
    return 0;
}
