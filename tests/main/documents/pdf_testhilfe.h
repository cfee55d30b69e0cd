#pragma once

// Shared by the PDF writer's tests: a font folder with the standard fonts' metrics, a writer set
// up as the document builder sets it up (points, A4 portrait), the outside checkers qpdf and
// pdftotext, and small JPEG files.

#include "main/documents/pdf/qelPDF.h"
#include "main/documents/schriften.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pdftest {

struct Lauf
{
    int rueckgabe = -1;
    QString ausgabe; // stdout and stderr
};

inline Lauf ausfuehren(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    Lauf l;
    if (!p.waitForFinished(60000)) {
        l.ausgabe = programm + QStringLiteral(" lief nicht: ") + p.errorString();
        return l;
    }
    l.rueckgabe = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.ausgabe = QString::fromUtf8(p.readAll());
    return l;
}

// qpdf --check without errors and warnings.
inline ::testing::AssertionResult qpdfSauber(const QString &pfad)
{
    const Lauf l = ausfuehren(QStringLiteral("qpdf"), {QStringLiteral("--check"), pfad});
    if (l.rueckgabe == 0 && !l.ausgabe.contains(QLatin1String("WARNING")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "qpdf --check " << pfad.toStdString() << ": " << l.rueckgabe << "\n"
        << l.ausgabe.toStdString();
}

// The text of the file in reading order (pdftotext -layout off), pages separated by form feeds.
inline QString pdftext(const QString &pfad)
{
    const Lauf l =
        ausfuehren(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    EXPECT_EQ(l.rueckgabe, 0) << l.ausgabe.toStdString();
    return l.ausgabe;
}

// The words of a one-page file with their boxes in points, and the page's width
// (pdftotext -bbox).
struct Wort
{
    QString text;
    double links, rechts, oben;
};
struct Seitenwoerter
{
    double breite = 0;
    QList<Wort> woerter;
};
inline Seitenwoerter woerter(const QString &pfad)
{
    const Lauf l = ausfuehren(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                               QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    EXPECT_EQ(l.rueckgabe, 0) << l.ausgabe.toStdString();
    Seitenwoerter s;
    static const QRegularExpression seite(QStringLiteral("<page width=\"([0-9.]+)\""));
    s.breite = seite.match(l.ausgabe).captured(1).toDouble();
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = wort.globalMatch(l.ausgabe); it.hasNext();) {
        const auto m = it.next();
        s.woerter.append({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(),
                          m.captured(2).toDouble()});
    }
    return s;
}

// The text laid out as on the page (pdftotext -layout), one page.
inline QString pdftext_layout(const QString &pfad)
{
    const Lauf l = ausfuehren(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), QStringLiteral("-enc"),
                               QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    EXPECT_EQ(l.rueckgabe, 0) << l.ausgabe.toStdString();
    return l.ausgabe;
}

// For byte texts built with "+" (QStringBuilder), which QByteArray's own members do not take.
inline bool enthaelt(const QByteArray &daten, const QByteArray &teil)
{
    return daten.contains(teil);
}
inline bool beginnt(const QByteArray &daten, const QByteArray &anfang)
{
    return daten.startsWith(anfang);
}

inline QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool schreiben(const QString &pfad, const QByteArray &daten)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

// A JPEG of the size (RGB unless gray), as Qt writes it: baseline, with a JFIF header.
inline QByteArray jpeg(int breite, int hoehe, bool grau = false)
{
    QImage bild(breite, hoehe, grau ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    bild.fill(grau ? Qt::gray : Qt::darkCyan);
    for (int x = 0; x < breite; x += 7)
        bild.setPixelColor(x, x % hoehe, Qt::yellow);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG", 90);
    return daten;
}

// Position of the first frame header (FF C0) in the data; -1 when there is none.
inline qsizetype rahmenkopf(const QByteArray &daten)
{
    return daten.indexOf(QByteArray("\xFF\xC0", 2));
}

// A temporary folder with the font folder "fonts" set up from the installation.
class Umgebung : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        ASSERT_TRUE(documents::schriften_einrichten(fonts()).isEmpty())
            << "fonts-urw-base35 fehlt (tools/deps.sh)";
    }

    QString fonts() const { return ordner.filePath(QStringLiteral("fonts")); }
    QString datei(const QString &name) const { return ordner.filePath(name); }

    // A writer as the document builder prepares it: file, fonts, A4 portrait in points.
    std::unique_ptr<pdf::qelPDF> schreiber(const QString &name = QStringLiteral("test.pdf"))
    {
        auto p = std::make_unique<pdf::qelPDF>();
        p->PDFTitle(QStringLiteral("Test"));
        if (!name.isEmpty())
            p->PDFFileName(datei(name));
        p->PDFLoadAfm(fonts());
        p->PDFSetLayoutMode(3);
        p->PDFFormatPage(0);
        p->PDFOrientation(1);
        p->PDFSetUnit(0);
        p->PDFUseOutlines(true);
        return p;
    }

    // The number of the font in the resources: "/F" and this.
    int schriftnummer(const pdf::qelPDF &p, const QString &name) const
    {
        return static_cast<int>(p.afmFontNames().indexOf(name)) + 1;
    }

    QTemporaryDir ordner;
};

} // namespace pdftest
