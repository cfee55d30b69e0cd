#pragma once

// Saving the article of the article window: the logic of Datensatz_speichern without the
// window. The window hands over its 63 box texts, calls Datensatz_speichern, writes the texts
// back into its boxes and acts on the result; the pick lists, the list reload and the button
// states are the window's.
//
// The stock. Other windows and workstations change Artikel.Bestand while an article is edited
// (a sale, a goods receipt). The save never writes the typed stock over the stored one: it
// books a difference (bestand_relativ_buchen, into the store buchungslager chooses, with its log
// row), inside the one booking (Public::buchung_ausfuehren, under `schluessel`) that also writes
// the row. The difference is typed stock - ALT_BESTAND, the stored stock the save read
// before it asked anything: when that equals ALTER_HAUPT_BESTAND (the stock the edit began
// with) this is exactly what the user typed on top of what he saw; when it differs the user was
// shown it in the stock-conflict question and confirmed the typed stock against it. Any change
// made after that read (while the question waited, say) is kept: the transaction adds the
// difference to the stock it finds then, with the row locked. A stock box the user left at the
// stock the edit began with changes no stock and asks nothing: the box then shows the stock as
// stored.

#include "main/articles/artikelzeile.h"
#include "main/core/buchungslauf.h"

#include <QString>
#include <functional>

namespace artikel {

// The window's name, as the stock log records it.
inline const QString fenstername = QStringLiteral("Artikelverwaltung");

class Artikelspeicherung
{
public:
    struct Ergebnis
    {
        // True: the row and its stock change are stored; the window goes to rest. False: nothing
        // was written (a refused box, the stock question declined, a database failure, another
        // save still running; the user was told where there was something to tell); the
        // window stays in its edit state with the texts as they are now.
        bool gespeichert = false;
        qint32 artikel_id = 0; // the saved article's ID (a new article's as the insert gave it)
        // Another workstation changed the article since the edit loaded it: nothing was written,
        // the user was told and asked to load it again (true: load it, still editing).
        bool neu_laden = false;
    };

    // The stored values as the edit loaded them (artikel_geladen); the save writes only while
    // the row still holds them. Empty: nothing is checked. Set when an edit begins.
    Public::Spaltenwerte geladen;

    // The stock the window knew when the edit began (the text of box 2 then); empty for a new
    // article. Set by the window, and by the per-store stock routines when they change the stock.
    QString ALTER_HAUPT_BESTAND;
    // The stored stock when the last save began, "." as decimal point; "0" for a new article.
    QString ALT_BESTAND;

    // The save's booking key, kept while the same save is tried again after an unknown outcome.
    Public::Schluesselhalter schluessel;

    // Runs after rule P1 rewrote the texts and before speichern_laeuft is set, so the window
    // can show them with its change handlers running as usual.
    std::function<void(const Artikelfelder &)> nach_p1;

    // What the user typed into the boxes, so the check reads it by the one rule of typed numbers.
    eingabe::Getippte_zahlen getippte_zahlen;

    // True while a save runs: the window's change handlers and field check return at once.
    bool speichern_laeuft() const { return laeuft_; }

    // `status` is the window's DATENSATZ_STATUS ("NEU" or "BEARBEITEN"), `id_nummer` the text of
    // its label ID_Nummer. The texts are prepared by the rules in place; after a save box 2 shows
    // the stock as stored.
    Ergebnis Datensatz_speichern(const QString &status, Artikelfelder &txtFields,
                                 const QString &id_nummer);

private:
    bool laeuft_ = false;
};

// The texts of the save's messages.
QString bestandsfrage_text(const QString &alter_haupt_bestand, const QString &alt_bestand,
                           const QString &bestand_neu);
inline const QString kein_datensatz_text = QStringLiteral("Kein Datensatz zum ändern ausgewählt!");
inline const QString kein_datensatz_titel = QStringLiteral(" Fehler - speichern");
inline const QString speichern_titel = QStringLiteral("Artikel speichern");
QString speicherfehler_text(const QString &beschreibung);
inline const QString ausgang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der Artikel "
                   "gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
                   "Verbindung und speichern Sie erneut: ein bereits gespeicherter Artikel wird "
                   "dabei nicht noch einmal gespeichert.");
inline const QString schon_gespeichert_text =
    QStringLiteral("Der Artikel war bereits gespeichert; er wurde nicht noch einmal gespeichert.");
inline const QString artikel_fehlt_text =
    QStringLiteral("Der Artikel ist nicht mehr gespeichert; vermutlich wurde er inzwischen an "
                   "einem anderen Arbeitsplatz gelöscht. Es wurde nichts geändert.");

} // namespace artikel
