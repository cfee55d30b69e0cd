/*
 * Cuts the bytes of a serial number file into its lines and forms the path to read; neither
 * function keeps state.
 */
#include "main/articles/sn_datei.h"

#include "platform/text/cp1252.h"

namespace artikel {

QStringList sn_zeilen(const QByteArray &inhalt)
{
    const QString text = text::fromCp1252(inhalt);
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        zeilen << text.mid(anfang, i - anfang);
        // CR LF is one line end: without this skip "A\r\nB" would give "A", an empty line and "B".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen << text.mid(anfang);
    return zeilen;
}

QString sn_dateipfad(QString gewaehlt)
{
    return gewaehlt.remove(QStringLiteral(".txt")) + QStringLiteral(".txt");
}

} // namespace artikel
