#pragma once

// Booking goods into stock without a purchase order: find one article by EAN, article number or
// exact name and raise its total stock and its store's stock (artikel::buchungslager) by a typed
// quantity. The raise is relative in the database (another workstation's booking in between is
// kept) and it, the store raise and the stock-log row stand or fall together, as one booking
// (Public::buchung_ausfuehren) under the window's key.

#include <QString>
#include <QStringList>

namespace artikel {

inline const QString buchungsfenster = QStringLiteral("Artikelverwaltung_Bestaende_buchen");

struct Buchungsanfrage
{
    QString ean; // EAN or article number (txt_WE_EAN); wins over the name
    QString bezeichnung; // exact article name (txt_WE_Art_Bez)
    QString menge; // as typed (eingabe::zahl_lesen: "2,5", "1.234,5")
    QString lager; // "" means the article's main store
    // The booking's key (Public::Schluesselhalter): a booking stored under it is not booked again.
    QString schluessel;
    QStringList aufgegeben; // Public::Schluesselhalter::aufgegeben
};

struct Buchungsergebnis
{
    enum class Art {
        gebucht,
        nicht_gefunden, // no article (or both boxes empty): nothing written
        mehrdeutig, // several articles match: nothing written
        menge_ungueltig, // the quantity is empty or no number: nothing written
        fehlgeschlagen, // a statement failed: rolled back, logged
        schon_gebucht, // stored before under the same key (its answer lost): nothing booked again
        unbekannt, // the commit's answer was lost and whether it was stored is not known
    };
    Art art = Art::nicht_gefunden;
    qint64 artikel_id = 0; // the article found (with mehrdeutig: the last one read)
    QString suchspalte; // "EAN", "Artikel_Nr" or "Artikel_Bezeichnung"
    QString suchtext;
    int treffer = 0; // articles matching the search
    double menge = 0; // as booked, to the stock's four decimals (shown only)
    double bestand_alt = 0;
    double bestand_neu = 0;
    QString lager; // the store the stock went into (artikel::Buchungsziel::lager)
    bool lagerzeile = false; // booked into a store row (false: the article keeps none)
    double lager_alt = 0;
    double lager_neu = 0;
};

inline const QString buchung_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Buchen abgebrochen. Ob der Bestand "
                   "gebucht wurde, ließ sich nicht feststellen. Bitte prüfen Sie die Verbindung "
                   "und buchen Sie erneut: eine bereits gespeicherte Buchung wird dabei nicht "
                   "noch einmal gebucht.");
inline const QString schon_gebucht_text =
    QStringLiteral("Diese Buchung war bereits gespeichert; sie wurde nicht noch einmal gebucht.");

// Finds the article and books. Failures are logged here; messages are the window's.
Buchungsergebnis bestand_buchen(const Buchungsanfrage &anfrage);

} // namespace artikel
