/*
 * Turns a picture button into a box index, a box index into a file-name suffix, and an article
 * into the full name of its stored copy. A button index goes through bildnummer_von_knopf first,
 * and the box index it returns is what bild_suffix and bilddateiname expect. The folder comes from
 * bildordner, whose empty result for an unset work folder makes bilddateiname return nothing.
 */
#include "main/articles/artikelbilder.h"

#include "main/articles/artikelmaske.h"

#include <QDir>
#include <QImageReader>
#include <limits>

namespace artikel {

int bildnummer_von_knopf(int knopf)
{
    switch (knopf) {
    case 1:
        return feld::Bild2;
    case 2:
        return feld::Bild3;
    default:
        return feld::Bild1;
    }
}

QString bild_suffix(int bildnummer)
{
    if (bildnummer == feld::Bild2)
        return QStringLiteral("_2");
    if (bildnummer == feld::Bild3)
        return QStringLiteral("_3");
    return QString();
}

QString bild_suffix_von_knopf(int knopf)
{
    return bild_suffix(bildnummer_von_knopf(knopf));
}

QString bildordner(const QString &arbeitspfad)
{
    if (arbeitspfad.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(arbeitspfad + QStringLiteral("/data/artikel/pics"));
}

std::optional<QString> bilddateiname(const QString &arbeitspfad, qint32 artikel_id, int bildnummer)
{
    const QString ordner = bildordner(arbeitspfad);
    // The largest qint32 is refused because the name is built from artikel_id + 1, which would
    // overflow.
    if (ordner.isEmpty() || artikel_id <= 0 || artikel_id == std::numeric_limits<qint32>::max())
        return std::nullopt;
    // Article 41 with box index feld::Bild2 gives "42_2.jpg".
    return ordner + QLatin1Char('/') + QString::number(artikel_id + 1) + bild_suffix(bildnummer)
        + QStringLiteral(".jpg");
}

bool oeffnen_erlaubt(const QString &pfad, const QString &arbeitspfad)
{
    // The folder test comes first, so canRead is not tried on a path it rejects.
    return bilddateien::datei_im_ordner(pfad, bildordner(arbeitspfad))
        && QImageReader(pfad).canRead();
}

QString scan_erfolg_text(const QString &datei)
{
    return QStringLiteral("Bild wurde als ") + QDir::toNativeSeparators(datei)
        + QStringLiteral(" gespeichert.");
}

QString bild_oeffnen_verweigert_text(const QString &arbeitspfad)
{
    return QStringLiteral("Geöffnet werden nur Bilddateien aus dem Bildverzeichnis des "
                          "Programms:\r")
        + QDir::toNativeSeparators(bildordner(arbeitspfad));
}

} // namespace artikel
