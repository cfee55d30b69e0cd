/*
 * Fills a font folder with the metric files of the standard PDF fonts, taken from the installed
 * URW files and renamed on the way. A fixed table pairs each standard name with its URW file, and
 * the copy loop walks that table, so a pair added there is copied too. A font that fails is logged
 * and reported by name without stopping the others.
 */
#include "main/documents/schriften.h"

#include "main/core/fehlerprotokoll.h"

#include <QDir>
#include <QFile>

namespace documents {

QString urw_schriftordner()
{
    return QStringLiteral("/usr/share/fonts/type1/urw-base35");
}

const QList<Schriftzuordnung> &standardschriften()
{
    // Built once, on the first call; the entries point to string literals, so both the list and
    // its names stay valid for the whole run.
    static const QList<Schriftzuordnung> liste = {
        {"Courier", "NimbusMonoPS-Regular"},
        {"Courier-Bold", "NimbusMonoPS-Bold"},
        {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
        {"Courier-Oblique", "NimbusMonoPS-Italic"},
        {"Helvetica", "NimbusSans-Regular"},
        {"Helvetica-Bold", "NimbusSans-Bold"},
        {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
        {"Helvetica-Oblique", "NimbusSans-Italic"},
        {"Symbol", "StandardSymbolsPS"},
        {"Times-Bold", "NimbusRoman-Bold"},
        {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
        {"Times-Italic", "NimbusRoman-Italic"},
        {"Times-Roman", "NimbusRoman-Regular"},
        {"ZapfDingbats", "D050000L"},
    };
    return liste;
}

QStringList schriften_einrichten(const QString &zielordner, const QString &quellordner)
{
    QStringList fehlend;
    QDir().mkpath(zielordner);
    for (const Schriftzuordnung &s : standardschriften()) {
        const QString name = QString::fromLatin1(s.standard);
        const QString ziel = zielordner + QLatin1Char('/') + name + QStringLiteral(".afm");
        // A second run over a complete folder copies nothing.
        if (QFile::exists(ziel))
            continue;
        const QString quelle =
            quellordner + QLatin1Char('/') + QString::fromLatin1(s.urw) + QStringLiteral(".afm");
        // Copied under a temporary name first, so a broken copy never poses as a metric file.
        const QString zwischen = ziel + QStringLiteral(".neu");
        // QFile::copy refuses to overwrite, so a leftover from an interrupted run would block this
        // font for good.
        QFile::remove(zwischen);
        // For example NimbusSans-Regular.afm becomes Helvetica.afm.neu and, only after a complete
        // copy, Helvetica.afm.
        if (!QFile::copy(quelle, zwischen) || !QFile::rename(zwischen, ziel)) {
            QFile::remove(zwischen);
            fehlend.append(name);
            Public::fehler_protokollieren(0,
                                          QStringLiteral("Schriftmetrik nicht kopiert: ") + quelle
                                              + QStringLiteral(" -> ") + ziel,
                                          QStringLiteral("documents - schriften_einrichten"));
        }
    }
    return fehlend;
}

} // namespace documents
