// The serial-number file of the article window on any bytes: besides crashes, the lines must
// give back every character of the file but the line ends, in order.

#include "main/articles/sn_datei.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const QStringList zeilen = artikel::sn_zeilen(raw);
    QString ohne_enden = text::fromCp1252(raw);
    ohne_enden.remove(QLatin1Char('\r'));
    ohne_enden.remove(QLatin1Char('\n'));
    fuzz::check(zeilen.join(QString()) == ohne_enden, "sn_zeilen: nur die Zeilenenden fehlen", raw);
    for (const QString &z : zeilen)
        fuzz::check(!z.contains(QLatin1Char('\r')) && !z.contains(QLatin1Char('\n')),
                    "sn_zeilen: kein Zeilenende in einer Zeile", raw);
    return 0;
}
