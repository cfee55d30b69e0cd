#include "main/till/schnellartikel.h"

#include "main/core/einstellungen.h"
#include "platform/text/vb.h"

namespace kasse {

namespace {

const QString sektion = QStringLiteral("Kasse");

QString tastenschluessel(const char *teil, int taste, int kategorie)
{
    return QStringLiteral("QUICK_ARTIKEL_WAHL_") + QLatin1String(teil) + QLatin1Char('_')
        + QString::number(taste) + QLatin1Char('_') + QString::number(kategorie);
}

// Category entries carry one blank between the name and the number.
QString kategorieschluessel(const char *teil, int kategorie)
{
    return QStringLiteral("QUICK_ARTIKEL_WAHL_KATEGORIE_") + QLatin1String(teil)
        + QStringLiteral("_ ") + QString::number(kategorie);
}

QString lesen(const QString &schluessel)
{
    return Public::config_ini_lesen(sektion, schluessel);
}

void schreiben(const QString &schluessel, const QString &wert)
{
    Public::config_ini_schreiben(sektion, schluessel, wert);
}

} // namespace

Schnellwahl schnellartikel_lesen(int taste, int kategorie)
{
    Schnellwahl s;
    s.id = lesen(tastenschluessel("ID", taste, kategorie));
    s.name = lesen(tastenschluessel("Name", taste, kategorie));
    s.art = lesen(tastenschluessel("ART", taste, kategorie));
    return s;
}

Schnellwahl schnellartikel_belegen(int taste, int kategorie, const QString &name, const QString &id)
{
    schreiben(tastenschluessel("Name", taste, kategorie),
              QString(name).replace(QLatin1Char(','), QLatin1Char('.')));
    schreiben(tastenschluessel("ID", taste, kategorie), id);
    schreiben(tastenschluessel("ART", taste, kategorie), QStringLiteral("Artikel"));
    return schnellartikel_lesen(taste, kategorie);
}

void schnellartikel_loeschen(int taste, int kategorie)
{
    for (const char *teil : {"Name", "ID", "ART"})
        schreiben(tastenschluessel(teil, taste, kategorie), QString());
}

QString Schnellkategorie::beschriftung() const
{
    return name.isEmpty() ? schnellartikel_kategorie_frei : name;
}

QString Schnellkategorie::tooltip() const
{
    if (name.isEmpty())
        return schnellwahl_frei;
    return art + QStringLiteral(": ") + name + QStringLiteral(" [") + id + QStringLiteral("]");
}

Schnellkategorie schnellkategorie_lesen(int kategorie)
{
    return {lesen(kategorieschluessel("ID", kategorie)),
            lesen(kategorieschluessel("Name", kategorie)),
            lesen(kategorieschluessel("ART", kategorie))};
}

void schnellkategorie_speichern(int kategorie, const QString &name)
{
    schreiben(kategorieschluessel("ID", kategorie), QString::number(kategorie));
    schreiben(kategorieschluessel("Name", kategorie), name);
}

bool schnellartikel_offen_lassen()
{
    return text::Val(lesen(QStringLiteral("Check_Art_Schnellwahl_fenster_offen_lassen"))) == 1;
}

void schnellartikel_offen_lassen_speichern(bool offen)
{
    schreiben(QStringLiteral("Check_Art_Schnellwahl_fenster_offen_lassen"),
              offen ? QStringLiteral("1") : QStringLiteral("0"));
}

QRect schnellartikel_tastenplatz(int taste)
{
    const int block = taste / 10;
    const int r_block = block / 3;
    const int c_block = block % 3;
    const int i = taste % 10;
    // Block 0 counts left to right from its upper row; every other block counts right to left
    // from its lower row.
    const int reihe = block == 0 ? i / 5 : 1 - i / 5;
    const int spalte = block == 0 ? i % 5 : 4 - i % 5;
    return {1920 + 3720 * c_block + 720 * spalte, 120 + 1320 * r_block + 600 * reihe, 755, 615};
}

QRect schnellartikel_kategorieplatz(int kategorie)
{
    const int links = kategorie < 12 ? 0 : 920;
    const int j = kategorie % 12;
    if (j < 8)
        return {links, 600 * j, 940, 615};
    return {links, 4800 + 480 * (j - 8), 940, 495};
}

} // namespace kasse
