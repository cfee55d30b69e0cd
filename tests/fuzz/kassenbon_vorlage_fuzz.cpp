// A receipt template part read from any file bytes, then filled as a receipt is. Besides
// crashes, hangs and unbounded memory: the plain text has no line end but CR LF, a variable
// replaced by its own marker leaves the text as it was, and the filled receipt holds the parts.

#include "main/core/einstellungen.h"
#include "main/till/kassenbon_vorlage.h"
#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

#include <QGuiApplication>

// The amount helpers are linked alone; the one setting they could read is not needed here.
QString Public::config_ini_lesen(const QString &, const QString &)
{
    return {};
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    // Text documents need the font database of a GUI application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_kassenbon_vorlage";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const QString text = bonvorlage::klartext(raw);
    if (richtext::looksLikeRtf(text::fromCp1252(raw))) {
        QString ohne_zeilenenden = text;
        ohne_zeilenenden.remove(QStringLiteral("\r\n"));
        fuzz::check(!ohne_zeilenenden.contains(u'\n'), "Zeilenende ohne CR im Klartext", raw);
    }

    bonvorlage::Werte selbst;
    for (const QString &kategorie :
         {bonvorlage::kategorie_absender, bonvorlage::kategorie_kunde, bonvorlage::kategorie_teil2})
        for (const QString &name : bonvorlage::variablen(kategorie))
            selbst.append({name, QStringLiteral("<<") + name + QStringLiteral(">>")});
    fuzz::check(bonvorlage::ersetzen(text, selbst) == text,
                "Ersetzen durch die eigene Marke ändert", raw);

    bonvorlage::Vorlage v {text, text, text};
    bonvorlage::Bonwerte w;
    w.zeilen = {QStringLiteral("Z")};
    w.waehrung = QStringLiteral("Euro");
    const QString bon = bonvorlage::bon_text(v, w);
    fuzz::check(bon.endsWith(QStringLiteral("\r\n")), "Bon endet nicht mit CR LF", raw);
    fuzz::check(bon.contains(QStringLiteral("Z\r\n")), "Bonzeile fehlt", raw);
    return 0;
}
