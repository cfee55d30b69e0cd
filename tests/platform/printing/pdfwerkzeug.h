#pragma once

// What a test reads back from a printed PDF, through poppler-utils and qpdf (tools/deps.sh).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace pdfwerkzeug {

struct Lauf
{
    int exitCode = -1;
    QString ausgabe;
};

inline Lauf starte(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, argumente);
    Lauf lauf;
    if (!prozess.waitForFinished(60000))
        return lauf;
    lauf.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    lauf.ausgabe = QString::fromUtf8(prozess.readAll());
    return lauf;
}

// qpdf --check: 0 for a sound file (2 means errors, 3 warnings).
inline Lauf qpdfCheck(const QString &pdf)
{
    return starte(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
}

// pdftotext -layout: the text as it stands on the pages, pages ended by a form feed.
inline QString text(const QString &pdf)
{
    return starte(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                   QStringLiteral("-")})
        .ausgabe;
}

inline QStringList seiten(const QString &pdf)
{
    QStringList pages = text(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The non-empty lines of a page, blanks at both ends and runs of blanks reduced to one.
inline QStringList zeilen(const QString &seite)
{
    QStringList result;
    for (const QString &line : seite.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            result << simple;
    }
    return result;
}

// A word with its place on the page in points (pdftotext -bbox).
struct Wort
{
    QString text;
    double xMin = 0;
    double yMin = 0;
    int seite = 0; // 0-based
};

inline std::vector<Wort> woerter(const QString &pdf)
{
    const QString html =
        starte(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
            .ausgabe;
    std::vector<Wort> result;
    int seite = -1;
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        QString wort = match.captured(3);
        wort.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        result.push_back({wort, match.captured(1).toDouble(), match.captured(2).toDouble(), seite});
    }
    return result;
}

// The first word with that text; a word with empty text when there is none.
inline Wort wort(const std::vector<Wort> &alle, const QString &text)
{
    for (const Wort &w : alle)
        if (w.text == text)
            return w;
    return {};
}

// pdfimages -list: the number of pictures in the file.
inline int bilder(const QString &pdf)
{
    const QStringList lines = starte(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .ausgabe.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return qMax(0, int(lines.size()) - 2); // two header lines
}

} // namespace pdfwerkzeug
