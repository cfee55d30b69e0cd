// The metric-file reader of the PDF writer on any bytes: besides crashes, no width may be
// negative, and a text's width is the sum of its characters' widths.

#include "main/documents/pdf/afm.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const pdf::Zeichenbreiten b = pdf::afm_breiten(raw);
    for (int code = 0; code < 256; ++code)
        fuzz::check(b[static_cast<size_t>(code)] >= 0, "afm_breiten: negative Breite", raw);
    // Where Latin-1 and Windows-1252 agree, a character measures its code's width.
    QString alle;
    long long summe = 0;
    for (int code = 32; code < 256; ++code) {
        if (code >= 0x7F && code <= 0x9F)
            continue;
        alle += QChar(code);
        summe += b[static_cast<size_t>(code)];
    }
    fuzz::check(pdf::textbreite(b, alle, 1000) == static_cast<double>(summe),
                "textbreite: nicht die Summe der Zeichenbreiten", raw);
    return 0;
}
