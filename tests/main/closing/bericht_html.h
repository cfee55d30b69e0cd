#pragma once

// Reading a report back from its HTML export: the whole text, and what an element shows.

#include "platform/report/datareport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bericht_html {

// The report exported to a file of its own, read back as text ("" when it was not written).
inline QString exportieren(report::DataReport &bericht)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bericht.html"));
    EXPECT_TRUE(bericht.ExportReportHTML(datei));
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline QString lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The texts the elements of that name show, in page order (HTML entities as written).
inline QStringList texte(const QString &html, const QString &name)
{
    QStringList ergebnis;
    const QRegularExpression muster(QStringLiteral("<div data-name=\"")
                                    + QRegularExpression::escape(name)
                                    + QStringLiteral("\" style=\"[^\"]*\">(.*?)</div>"));
    for (auto treffer = muster.globalMatch(html); treffer.hasNext();)
        ergebnis << treffer.next().captured(1);
    return ergebnis;
}

} // namespace bericht_html
