// The RTF reader and writer on any bytes, read as a file is: each byte a Windows-1252
// character. Besides crashes, hangs and unbounded memory: what the reader makes of the input,
// the writer writes as ASCII RTF, and reading that gives the same text and the same RTF again.

#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    // Text documents need the font database of a GUI application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    QTextDocument first;
    const bool rtf = richtext::readRtfBytes(raw, first);
    fuzz::check(rtf == richtext::looksLikeRtf(text::fromCp1252(raw)),
                "readRtfBytes und looksLikeRtf uneins", raw);
    if (!rtf)
        return 0;

    const QByteArray written = richtext::writeRtf(first);
    for (char c : written)
        fuzz::check(static_cast<unsigned char>(c) < 0x80, "Geschriebenes RTF nicht ASCII", written);

    QTextDocument second;
    fuzz::check(richtext::readRtfBytes(written, second), "Geschriebenes RTF nicht lesbar", written);
    fuzz::check(second.toRawText() == first.toRawText(), "Text ändert sich beim Hin- und Rückweg",
                raw);
    fuzz::check(richtext::writeRtf(second) == written,
                "RTF ändert sich beim zweiten Hin- und Rückweg", raw);
    return 0;
}
