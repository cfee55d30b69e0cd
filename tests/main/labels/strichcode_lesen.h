#pragma once

// What zbarimg (zbar-tools) reads in a picture file: "CODE-39:<text>" lines, "" for nothing.
// Its other output (D-Bus notices where no bus runs) is left out.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace strichcode {

inline QString lesen(const QString &bilddatei)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), bilddatei});
    zbar.waitForFinished(30000);
    static const QRegularExpression symbol(QStringLiteral("^[A-Z0-9-]+:"));
    QStringList codes;
    for (const QString &zeile : QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n'))
        if (symbol.match(zeile).hasMatch())
            codes << zeile.trimmed();
    return codes.join(u'\n');
}

} // namespace strichcode
