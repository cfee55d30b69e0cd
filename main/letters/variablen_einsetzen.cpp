#include "main/letters/textvariablen.h"
#include "platform/richtext/rtf.h"

namespace Public_Textvariablen {

QString variablen_einsetzen(const QString &text, const Werte &werte, bool rtf)
{
    QString aus;
    aus.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype anfang = text.indexOf(QLatin1String("<$"), pos);
        if (anfang < 0)
            break;
        const qsizetype ende = text.indexOf(QLatin1String("$>"), anfang + 2);
        if (ende < 0)
            break;
        const auto it = werte.constFind(text.mid(anfang + 2, ende - anfang - 2));
        if (it == werte.constEnd()) {
            // Not a known name: keep "<$" and look for the next placeholder inside.
            aus += QStringView(text).mid(pos, anfang + 2 - pos);
            pos = anfang + 2;
            continue;
        }
        aus += QStringView(text).mid(pos, anfang - pos);
        aus += rtf ? richtext::escapeForRtf(it.value()) : it.value();
        pos = ende + 2;
    }
    aus += QStringView(text).mid(pos);
    return aus;
}

} // namespace Public_Textvariablen
