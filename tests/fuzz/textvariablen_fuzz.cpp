// The placeholders of a letter or document text, filled from any bytes. Besides crashes, hangs
// and unbounded memory: a name replaced by its own placeholder leaves the text as it was, a
// value is never searched again, and values put into RTF keep the document readable.

#include "main/letters/textvariablen.h"
#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_textvariablen";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Public_Textvariablen;
    const QByteArray raw = fuzz::bytes(data, size);
    const QString text = text::fromCp1252(raw);
    const QStringList namen {QStringLiteral("Name1"), QStringLiteral("DATUM"),
                             QStringLiteral("Sehr geehrte/r"),
                             QStringLiteral("RE_Summe_Brutto+Nebenkosten")};
    Werte selbst, fremd;
    for (const QString &n : namen) {
        selbst.insert(n, QStringLiteral("<$") + n + QStringLiteral("$>"));
        fremd.insert(n, QStringLiteral("<$DATUM$>{\\b}\\\r\n"));
    }
    fuzz::check(variablen_einsetzen(text, selbst, false) == text,
                "Ersetzen durch den eigenen Platzhalter ändert", raw);
    // Values hold "<$DATUM$>": filled once, the text grows by at most the values.
    const QString gefuellt = variablen_einsetzen(text, fremd, false);
    fuzz::check(gefuellt.size() <= text.size() * 4 + 1, "Werte erneut ersetzt", raw);
    if (richtext::looksLikeRtf(text)) {
        QTextDocument vorher, nachher;
        if (richtext::readRtf(text, vorher))
            fuzz::check(richtext::readRtf(variablen_einsetzen(text, fremd, true), nachher),
                        "RTF nach dem Ausfüllen nicht lesbar", raw);
    }
    return 0;
}
