/*
 * Holds the rules by which the item-table columns of a print form are filled, sized and placed. It
 * works on the boxes through Layouteditor alone and keeps no state between calls. Each access to a
 * box is preceded by vorhanden, because a column may lack its heading. anpassen moves a column
 * itself but only returns the new width, which the caller still has to apply.
 */
#include "main/reports/spaltenwahl.h"

namespace spaltenwahl {

QStringList spaltenbezeichnungen(const QString &druckformular)
{
    static const QStringList bestellung = {QStringLiteral("EK"),
                                           QStringLiteral("MwSt_Satz"),
                                           QStringLiteral("Artikel_Nr"),
                                           QStringLiteral("EAN"),
                                           QStringLiteral("SN"),
                                           QStringLiteral("Einheit"),
                                           QStringLiteral("Kategorie1"),
                                           QStringLiteral("Artikel_Bezeichnung"),
                                           QStringLiteral("vk"),
                                           QStringLiteral("VK2"),
                                           QStringLiteral("VK3"),
                                           QStringLiteral("VK4"),
                                           QStringLiteral("VK5"),
                                           QStringLiteral("vk_brutto"),
                                           QStringLiteral("Artikel_Hinweis_1"),
                                           QStringLiteral("Artikel_Hinweis_2")};
    static const QStringList beleg = {QStringLiteral("VPE"),
                                      QStringLiteral("Einheit"),
                                      QStringLiteral("EAN"),
                                      QStringLiteral("Artikel_Nr"),
                                      QStringLiteral("Artikel_Bezeichnung"),
                                      QStringLiteral("VerkArtikel_Nr"),
                                      QStringLiteral("Artikel_Hinweis_1"),
                                      QStringLiteral("Artikel_Hinweis_2"),
                                      QStringLiteral("vk"),
                                      QStringLiteral("VK_gesamt_netto"),
                                      QStringLiteral("MwSt_Satz"),
                                      QStringLiteral("vk_brutto"),
                                      QStringLiteral("VK_gesamt")};
    static const QStringList belegformulare = {
        QStringLiteral("Angebot_001"),      QStringLiteral("Angebot_002"),
        QStringLiteral("Rechnung_001"),     QStringLiteral("Rechnung_002"),
        QStringLiteral("Lieferschein_001"), QStringLiteral("Mahnung_001"),
        QStringLiteral("Mahnung_002")};
    if (druckformular == QLatin1String("Bestellung_001"))
        return bestellung;
    if (belegformulare.contains(druckformular, Qt::CaseSensitive))
        return beleg;
    return {};
}

bool eingabe_erlaubt(const Layouteditor &editor, int spalte)
{
    // Column 0 has no left neighbour to ask. For column 3, the data-field box of column 2 must
    // exist and hold text, so columns are filled from the left.
    if (spalte <= 0)
        return true;
    return editor.vorhanden(Kasten::Feld, spalte - 1)
        && !editor.text(Kasten::Feld, spalte - 1).isEmpty();
}

int breite_begrenzt(double wert)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends at
    // the minimum width.
    if (!(wert >= mindestbreite))
        return mindestbreite;
    // Capped before the cast, because converting a double outside the range of int is undefined.
    // The cast cuts decimals: 120.9 becomes 120.
    return wert > 1e9 ? 1000000000 : int(wert);
}

void breite_anwenden(Layouteditor &editor, int spalte, int breite)
{
    for (Kasten k : {Kasten::Titel, Kasten::Feld}) {
        if (editor.vorhanden(k, spalte))
            editor.breite_setzen(k, spalte, breite);
    }
}

std::optional<int> anpassen(Layouteditor &editor, int spalte)
{
    if (!editor.vorhanden(Kasten::Titel, spalte))
        return std::nullopt;
    // With the left neighbour at 1000 and 500 wide, the column moves to 1530. Heading and data
    // field get the same place so that they stay aligned.
    if (spalte > 0 && editor.vorhanden(Kasten::Titel, spalte - 1)) {
        const int left = editor.left(Kasten::Titel, spalte - 1)
            + editor.breite(Kasten::Titel, spalte - 1) + abstand;
        editor.left_setzen(Kasten::Titel, spalte, left);
        if (editor.vorhanden(Kasten::Feld, spalte))
            editor.left_setzen(Kasten::Feld, spalte, left);
    }
    if (spalte >= 9 || !editor.vorhanden(Kasten::Titel, spalte + 1))
        return std::nullopt;
    // Read after the move above, so the width counts from the new place. At 1530, with the next
    // heading at 2530, the result is 970.
    const int left = editor.left(Kasten::Titel, spalte);
    const int naechste = editor.left(Kasten::Titel, spalte + 1);
    // A next column at the same place or further left gives no usable width; the move made above
    // stays in effect.
    if (naechste <= left)
        return std::nullopt;
    return naechste - left - abstand;
}

void uebernehmen(Layouteditor &editor, int spalte, const QString &titel, const QString &feld)
{
    if (editor.vorhanden(Kasten::Titel, spalte))
        editor.text_setzen(Kasten::Titel, spalte, titel);
    if (editor.vorhanden(Kasten::Feld, spalte))
        editor.text_setzen(Kasten::Feld, spalte, feld);
    // The width is copied from the heading, so both boxes are needed. A full-width row without a
    // heading keeps the width it has.
    if (editor.vorhanden(Kasten::Titel, spalte) && editor.vorhanden(Kasten::Feld, spalte))
        editor.breite_setzen(Kasten::Feld, spalte, editor.breite(Kasten::Titel, spalte));
}

} // namespace spaltenwahl
