/*
 * Finds one article, reads the typed quantity and only then starts a booking. The search runs on a
 * connection of its own; the writes run in a lambda on the connection that
 * Public::buchung_ausfuehren passes in. Both halves fill the same result, so a refused request
 * still returns the search text, the column and the hits found so far.
 */
#include "main/articles/bestandsbuchung.h"

#include "main/articles/artikelliste.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QStringList>

namespace artikel {

// The article is judged before the quantity: an unknown article with the quantity "abc" gives
// nicht_gefunden, not menge_ungueltig.
Buchungsergebnis bestand_buchen(const Buchungsanfrage &anfrage)
{
    Buchungsergebnis e;
    e.lager = anfrage.lager.trimmed();
    QStringList spalten;
    if (!anfrage.ean.isEmpty()) {
        e.suchtext = anfrage.ean;
        // Artikel_Nr is asked only when EAN has no hit, so a text that is the EAN of one article
        // and the number of another finds the first.
        spalten = {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")};
    } else if (!anfrage.bezeichnung.isEmpty()) {
        e.suchtext = anfrage.bezeichnung;
        spalten = {QStringLiteral("Artikel_Bezeichnung")};
    } else {
        // Both boxes empty: the default nicht_gefunden goes back before a connection is opened.
        return e;
    }
    const schema::Datenbankart art = aktuelle_datenbankart();
    const QString modul = buchungsfenster + QStringLiteral(".cmd_WE_EAN_pruefen_Click");

    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        for (const QString &spalte : spalten) {
            e.suchspalte = spalte;
            ado::Recordset treffer =
                verbindung.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE ")
                                       + bezeichner(spalte, art) + QStringLiteral(" = ?"),
                                   {e.suchtext});
            e.treffer = static_cast<int>(treffer.RecordCount());
            if (e.treffer > 0) {
                // The last row read, so row 2 of three hits. Nothing is booked on it unless it is
                // the only hit, which is checked after the search.
                e.artikel_id = treffer.value(treffer.RecordCount() - 1, 0).toLongLong();
                break;
            }
        }
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, modul);
        e.art = Buchungsergebnis::Art::fehlgeschlagen;
        return e;
    }
    if (e.artikel_id <= 0) {
        e.art = Buchungsergebnis::Art::nicht_gefunden;
        return e;
    }
    if (e.treffer != 1) {
        e.art = Buchungsergebnis::Art::mehrdeutig;
        return e;
    }
    // Typed only, never filled with a stored form: the strict German reading; empty is no
    // quantity.
    const std::optional<text::Currency> menge = eingabe::zahl_lesen(anfrage.menge);
    if (!menge) {
        e.art = Buchungsergebnis::Art::menge_ungueltig;
        return e;
    }
    e.menge = menge->toDouble();

    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        anfrage.schluessel, modul,
        [&](ado::Connection &c) {
            // Relative, so what another workstation booked meanwhile stays; into the store's
            // row (made when missing), so the store rows keep adding up to the total.
            Relativbuchung_angaben a;
            a.artikel_id = static_cast<qint32>(e.artikel_id);
            // The target is looked up on the booking's own connection, next to the writes that
            // depend on it.
            const Buchungsziel ziel = buchungsziel(c, a.artikel_id, anfrage.lager);
            a.lager = ziel.zeilenlager();
            // The Currency itself is booked, not the double in e.menge.
            a.menge = *menge;
            a.geaendert_durch = buchungsfenster;
            a.protokoll_immer = true;
            const Relativbuchung b = bestand_relativ_buchen(c, a);
            e.bestand_alt = b.gesamt_alt.toDouble();
            e.bestand_neu = b.gesamt_neu.toDouble();
            e.lagerzeile = ziel.zeile;
            // Replaces the requested store name set at the start with the one the booking went to;
            // an empty request gets its name here.
            e.lager = ziel.lager;
            e.lager_alt = e.lagerzeile ? b.lager_alt.toDouble() : 0;
            e.lager_neu = e.lagerzeile ? b.lager_neu.toDouble() : 0;
            return Public::Buchungsbeleg {};
        },
        anfrage.aufgegeben);
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        break;
    case Public::Buchungsausgang::schon_gebucht:
        e.art = Buchungsergebnis::Art::schon_gebucht;
        return e;
    case Public::Buchungsausgang::unbekannt:
        e.art = Buchungsergebnis::Art::unbekannt;
        return e;
    case Public::Buchungsausgang::nicht_gebucht:
        e.art = Buchungsergebnis::Art::fehlgeschlagen;
        return e;
    }
    e.art = Buchungsergebnis::Art::gebucht;
    return e;
}

} // namespace artikel
