#pragma once

// The covering-mail templates of table Default_texte.

#include <QString>

namespace public_Default_texte_Tools {

// The text template of a recipient (Default_texte): field "Betreff" or "Mitteilung" of the
// recipient's own template for the use, else of the general one (Ku_ID 0); of several fitting
// templates the newest; "" when none. Every value is bound.
QString default_text_lesen(qint64 empfaenger_id, const QString &feld, const QString &typ,
                           const QString &verwendung);

} // namespace public_Default_texte_Tools
