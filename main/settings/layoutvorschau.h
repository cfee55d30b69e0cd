#pragma once

// The mouse on the print-form preview: which pointer a place over the logo or a column heading
// shows, whether it resizes, how a drag changes the logo, and the colours of a highlighted
// column. Sizes and places are twips from the box's top-left corner.

#include <QRectF>
#include <QString>
#include <optional>

namespace layoutvorschau {

enum class Zeiger { Pfeil, Verschieben, WestOst, NordSued, NordostSuedwest, NordwestSuedost };

// The pointer and the resize flag: a resize pointer sets the flag, the move pointer clears it.
struct Zeigerzustand
{
    Zeiger zeiger = Zeiger::Pfeil;
    bool groesse_aendern = false;

    void setzen(Zeiger z);
    // The arrow, unless a resize is under way.
    void pfeil_ohne_groessenaenderung();
};

inline constexpr double rand = 150; // edge strips of the logo
inline constexpr double titelrand = 160; // right strip of a heading box
inline constexpr double vorschaubreite = 9015;

// The logo's zones for its alignment ("rechts" has no right handle, "links" no left one); a
// place on a zone's border belongs to neither side. Another alignment has no zones.
void logo_zonen(Zeigerzustand &z, const QString &ausrichtung, double x, double y, double w,
                double h);

// The logo after a mouse move with the left button held and a resize pointer; none when the
// width or height would be negative (the move changes nothing then).
std::optional<QRectF> logo_ziehen(const QRectF &logo, const QString &ausrichtung, Zeiger zeiger,
                                  double x, double y);

// A heading box: its right strip widens the column, its inside moves it.
void titel_zonen(Zeigerzustand &z, double x, double y, double w, double h);

// Style sheets of the column boxes: the chosen column grey, the others light yellow (headings
// without a border).
QString titelstil(bool gewaehlt);
QString feldstil(bool gewaehlt);

} // namespace layoutvorschau
