#pragma once

// The pages of the auction platform opened in the web browser: an item, a search, and a member's
// feedback, name history, profile page, other items and the page for leaving feedback. Each
// page's host is a setting (section "Auktionsplattform" of config.ini). The value goes into the
// address percent-encoded (UTF-8), so a name or a text from a sale line cannot add parameters of
// its own. An empty value opens nothing and warns; a browser that does not start is reported.

#include <QString>
#include <QUrl>

namespace auktion {

enum class Seite {
    bewertungen,
    nutzer_historie,
    mich_seite,
    andere_artikel,
    bewertung_abgeben,
    artikel,
    suche,
};

// The host setting of a page, its built-in host when the setting is empty.
QString host(Seite seite);
// The page's address for the value (for bewertung_abgeben also the item number).
QUrl adresse(Seite seite, const QString &wert, const QString &artikel_nr = {});
// Opens an address in the browser; when none starts, says so with the address.
void im_browser_oeffnen(const QUrl &adresse);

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
inline const QString host_ungueltig_text =
    QStringLiteral("Die Adresse der Online Plattform ist ungültig. Bitte prüfen Sie die "
                   "Einstellungen im Abschnitt [Auktionsplattform] der config.ini.");
// The start of the message when no browser starts; the address follows.
inline const QString browser_fehlt_text =
    QStringLiteral("Der Webbrowser konnte nicht gestartet werden. Bitte öffnen Sie diese Seite "
                   "von Hand:\r");

} // namespace auktion
