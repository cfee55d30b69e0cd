#pragma once

// The pages of the auction platform that the document windows open in the web browser: an item,
// a search, and a member's feedback, name history, profile page, other items and the page for
// leaving feedback. The value goes into the address percent-encoded, so a name or a text from a
// sale line cannot add parameters of its own. An empty value opens nothing and warns.

#include <QString>

namespace auktion {

void auktion_artikel_zeigen(const QString &artikel_nr);
void auktion_suche_starten(const QString &text);
void auktion_bewertungen_zeigen(const QString &mitglied);
void auktion_nutzer_historie_zeigen(const QString &mitglied);
void auktion_mich_seite_zeigen(const QString &mitglied);
void auktion_andere_artikel_zeigen(const QString &mitglied);
void auktion_bewertung_abgeben(const QString &mitglied, const QString &artikel_nr);

inline const QString artikel_nr_fehlt_text = QStringLiteral(
    "Bitte wählen Sie erst eine Artikelposition aus welche im Feld VerkArt_Nr die Artikelnummer "
    "enthält damit der Artikel anhand dieser Nummer auf der Online Plattform gefunden werden "
    "kann.");
inline const QString bezeichnung_fehlt_text = QStringLiteral(
    "Bitte wählen Sie erst eine Artikelposition aus welche eine gültige Artikelbezeichnung "
    "enthält damit ähnliche Artikel auf der Online Plattform gefunden werden können.");
inline const QString mitglied_fehlt_text = QStringLiteral(
    "Bitte wählen Sie erst eine Artikelposition aus welche einen gültigen Benutzernamen enthält "
    "damit der Artikel anhand dieses Namen auf der Online Plattform die Suche durchgeführt werden "
    "kann.");

} // namespace auktion
