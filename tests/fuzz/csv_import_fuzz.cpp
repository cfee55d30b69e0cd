// The import window's reading of a CSV file, on any bytes and separators: besides crashes, no
// line holds a line break, at most 33 fields come from a line, no field holds the separator, and
// below 33 fields the fields with their separators give the line back.

#include "main/exchange/csv_zeilen.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    // The first byte chooses the separator's length (1 to 3), taken from the next bytes.
    const int laenge = raw.isEmpty() ? 1 : 1 + (static_cast<unsigned char>(raw.at(0)) % 3);
    const QString trenner = QString::fromLatin1(raw.mid(1, laenge));
    const QByteArray inhalt = raw.mid(1 + laenge);
    for (const QString &zeile : datenimport::zeilen_lesen(inhalt)) {
        fuzz::check(!zeile.contains(u'\r') && !zeile.contains(u'\n'), "Zeile ohne Umbruch", raw);
        const QStringList felder = datenimport::felder_teilen(zeile, trenner, false);
        fuzz::check(felder.size() <= datenimport::max_spalten, "höchstens 33 Felder", raw);
        for (const QString &f : felder)
            fuzz::check(trenner.isEmpty() || !f.contains(trenner), "Feld ohne Trenner", raw);
        if (!trenner.isEmpty() && !zeile.isEmpty() && felder.size() < datenimport::max_spalten) {
            const QString zusammen = felder.join(trenner);
            fuzz::check(zusammen == zeile || zusammen + trenner == zeile,
                        "Felder ergeben die Zeile", raw);
        }
        for (const QString &f : datenimport::felder_teilen(zeile, trenner, true))
            fuzz::check(f == f.trimmed(), "getrimmt", raw);
    }
    const datenimport::Vorschau v = datenimport::vorschau_lesen(inhalt, trenner);
    fuzz::check(v.zeilen.size() <= datenimport::max_vorschauzeilen
                    && v.spalten_anzahl <= datenimport::max_spalten,
                "Vorschau: Grenzen", raw);
    return 0;
}
