#pragma once

// The till's quick article keys: 24 categories of 120 keys, each key bound to one article, all
// kept in config.ini, section Kasse; and the places of the keys on the screen, which tie a
// stored binding to its place.

#include "main/till/kasse_bedienung.h"

#include <QRect>
#include <QString>

namespace kasse {

constexpr int schnellartikel_tasten = 120;
constexpr int schnellartikel_kategorien = 24;

inline const QString schnellartikel_taste_frei = QStringLiteral("Schnell Wahl");
inline const QString schnellartikel_kategorie_frei = QStringLiteral("Kategorie Wahl");

// Key `taste` of category `kategorie` as stored.
Schnellwahl schnellartikel_lesen(int taste, int kategorie);
// Binds the article: the label (every "," as "."), the ID and the kind "Artikel". Returns the
// binding as stored.
Schnellwahl schnellartikel_belegen(int taste, int kategorie, const QString &name,
                                   const QString &id);
// Leaves the key's three entries empty.
void schnellartikel_loeschen(int taste, int kategorie);

// A category's stored number, name and kind; the caption and tooltip it shows.
struct Schnellkategorie
{
    QString id, name, art;
    QString beschriftung() const;
    QString tooltip() const;
};
Schnellkategorie schnellkategorie_lesen(int kategorie);
void schnellkategorie_speichern(int kategorie, const QString &name);

// Whether the window stays open after a key was pressed.
bool schnellartikel_offen_lassen();
void schnellartikel_offen_lassen_speichern(bool offen);

// Places in twips inside the window.
QRect schnellartikel_tastenplatz(int taste);
QRect schnellartikel_kategorieplatz(int kategorie);

} // namespace kasse
