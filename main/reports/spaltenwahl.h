#pragma once

// The item-table columns of a print form's layout as the column chooser edits them: the data
// fields a form offers, whether a column may take one, and the width and place rules. The
// settings window hands its layout editor in through Layouteditor; places and widths are twips.

#include <QString>
#include <QStringList>
#include <optional>

namespace spaltenwahl {

inline constexpr int spalten = 12; // 0 to 9 with heading, 10 and 11 full-width rows
inline constexpr int mindestbreite = 50;
inline constexpr int schritt = 200; // "kleiner", "größer"
inline constexpr int abstand = 30; // gap between columns after "automatisch anpassen"

enum class Kasten { Titel, Feld };

// The layout editor's boxes of one print form. A box that does not exist (no heading for 10
// and 11) answers false to vorhanden; the chooser then skips every step that touches it.
class Layouteditor
{
public:
    virtual ~Layouteditor() = default;

    // The name of the print form being edited ("Rechnung_001", ...).
    virtual QString druckformular() const = 0;
    virtual bool vorhanden(Kasten kasten, int spalte) const = 0;
    virtual QString text(Kasten kasten, int spalte) const = 0;
    virtual void text_setzen(Kasten kasten, int spalte, const QString &text) = 0;
    virtual int left(Kasten kasten, int spalte) const = 0;
    virtual int breite(Kasten kasten, int spalte) const = 0;
    virtual void left_setzen(Kasten kasten, int spalte, int left) = 0;
    virtual void breite_setzen(Kasten kasten, int spalte, int breite) = 0;
    // Brings the column's two boxes to the front (the one being edited is on top).
    virtual void nach_vorne(int spalte) = 0;
};

// The data-field names a print form offers, in their order; compared exactly, none for others.
QStringList spaltenbezeichnungen(const QString &druckformular);

// A column takes a data field when it is the first or the column before it holds one.
bool eingabe_erlaubt(const Layouteditor &editor, int spalte);

// The width as the width box takes it: its number, at least 50.
int breite_begrenzt(double wert);

// Both boxes of the column to the width (only the data-field box where there is no heading).
void breite_anwenden(Layouteditor &editor, int spalte, int breite);

// "automatisch anpassen": moves the column 30 twips after its left neighbour and returns the
// width that ends it 30 twips before the next column; none where the width stays (column 9,
// the full-width rows, a next column that does not lie to the right).
std::optional<int> anpassen(Layouteditor &editor, int spalte);

// Takes the heading and data field over into the column and gives its data-field box the
// heading's width.
void uebernehmen(Layouteditor &editor, int spalte, const QString &titel, const QString &feld);

} // namespace spaltenwahl
