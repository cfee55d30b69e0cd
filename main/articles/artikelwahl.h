#pragma once

// Choosing an article for another window's field (a bundle part, the article of an offer price).
// The article search registers itself here once it exists; until then, and wherever it is not
// registered, the user types the article's ID, article number or EAN.

#include <QString>
#include <functional>
#include <optional>

namespace artikel {

struct Artikelwahl
{
    qint32 id = 0;
    QString bezeichnung;
    QString mwst_satz; // the article's VAT rate, "." as decimal point
};

// Shows the choice for the named caller ("Artikelverwaltung_Bundle_Auswahl",
// "Artikelverwaltung_Angebotspreise_Auswahl"); none when the user chose nothing.
using Artikelsuche = std::function<std::optional<Artikelwahl>(const QString &aufrufer)>;
void artikelsuche_registrieren(Artikelsuche suche);

std::optional<Artikelwahl> artikel_waehlen(const QString &aufrufer);

// The article whose article number or EAN is `kennung`, else (a typed choice, code_oder_id) whose
// ID it is; none when there is none or the query fails. A scan is a code only: a short number no
// article has as its code must not take the article with that ID. Throws nothing.
enum class Suchart { code, code_oder_id };
std::optional<Artikelwahl> artikel_finden(const QString &kennung,
                                          Suchart art = Suchart::code_oder_id);

inline const QString artikelwahl_titel = QStringLiteral("Artikel auswählen");
inline const QString artikelwahl_frage =
    QStringLiteral("Bitte geben Sie die ID, die Artikelnummer oder die EAN des Artikels ein:");
QString artikel_nicht_gefunden_text(const QString &kennung);

} // namespace artikel
