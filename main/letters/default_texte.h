#pragma once

// The covering-mail templates of table Default_texte.

#include <QString>

class QComboBox;
class QLabel;

namespace forms {
class RecordsetSource;
}

namespace public_Default_texte_Tools {

// The text template of a recipient (Default_texte): field "Betreff" or "Mitteilung" of the
// recipient's own template for the use, else of the general one (Ku_ID 0); of several fitting
// templates the newest; "" when none. Every value is bound.
QString default_text_lesen(qint64 empfaenger_id, const QString &feld, const QString &typ,
                           const QString &verwendung);

// The templates of one owner (Ku_ID; 0: only the general ones) for a recipient kind ("" any),
// ordered by ID, into `liste` with the columns ID, Vorlage_Bezeichnung, Betreff, Mitteilung,
// Verwendung_Art. `name` shows the first one's name (kept when there is none); a `verwendung`
// with a text takes the first one's use ("" when there is none). A failing query is logged only
// and leaves the list empty.
void default_texte_liste_laden(forms::RecordsetSource &liste, QLabel *name, QComboBox *verwendung,
                               qint64 id, const QString &typ);

} // namespace public_Default_texte_Tools
