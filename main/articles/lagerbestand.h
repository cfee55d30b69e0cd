#pragma once

// An article's stock per store (table Artikel_Lager): the store list, the sums over the stores,
// the check the counter sale runs before it takes a line from a store, and the store save.
//
// The save never writes the typed store stock over the stored one. It books the difference
// between the typed stock and the stock it read before it asked anything (the one the user
// confirmed in the change question), relatively, in one transaction with the article's total
// (Bestand = Bestand + difference) and the stock-log row. A sale booked meanwhile at another
// workstation is kept.

#include "main/core/buchungslauf.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace artikel {

// One row of Artikel_Lager as the store list shows it.
struct Lagerzeile
{
    QString artikel_id;
    QString lager;
    QString bestand;
    QString mindest;
    QString zeit;

    bool operator==(const Lagerzeile &) const = default;
};

// The article's store rows (no order asked for beyond the store name). Throws ado::Error.
QVector<Lagerzeile> lagerzeilen(qint32 artikel_id);

// The sums over the article's stores; none when it has no store rows. Throws ado::Error.
struct Lagersummen
{
    text::Currency bestand;
    text::Currency mindest;
};
std::optional<Lagersummen> lager_summen(qint32 artikel_id);

// A stock text of a box or of the database as a number: the German spelling and the stored one
// ("2,5", "1.234,5", "2.5"); none for anything else.
std::optional<text::Currency> bestandszahl(const QString &text);

// --- The counter sale's check ----------------------------------------------------------------

// True: go on; false: the user declined. Asks only when the article has a row for the store and
// its stock is below 0 or below the store's minimum stock. Its texts name the article
// (`artikel`) as Public::artikel_benennen gives it.
bool lager_bestand_pruefen(const QString &artikel_id, const QString &lager);
QString verfuegbarkeit_text(const QString &artikel, const QString &lager, double bestand,
                            double mindest);
QString mindestbestand_text(const QString &artikel_id, const QString &artikel, const QString &lager,
                            double differenz);

// --- The store save --------------------------------------------------------------------------

struct Lagereingabe
{
    QString ARTIKEL_ID;
    QString txt_Lager;
    QString txt_Bestand_Lager;
    QString txt_Mindest_Bestand_Lager;
    QString ALTER_HAUPT_BESTAND; // the total when the edit began
    QString ALTER_ZIELLAGER_BESTAND; // the store's stock when it was loaded
    QString gesamtbestand_feld; // the text of the total box, as the change question shows it
    QString schluessel; // the booking's key (Public::Schluesselhalter), kept until it is stored
    QStringList aufgegeben; // Public::Schluesselhalter::aufgegeben
};

struct Lagerergebnis
{
    bool gespeichert = false; // booked now or by an earlier try under the same key
    Public::Buchungsausgang ausgang = Public::Buchungsausgang::nicht_gebucht;
    text::Currency gesamt_neu; // the article's stored total afterwards
    text::Currency lager_neu; // the store's stored stock afterwards
};

// lager_bestand_speichern: refuses an unsaved article, an empty store and boxes without a number
// (with a message each); asks when the stored total or store stock changed since they were
// loaded; then books as described at the top, in the booking run under the input's key. A
// failure is reported and changes nothing; an unknown outcome is reported as such.
Lagerergebnis lager_bestand_speichern(const Lagereingabe &eingabe);

// The store an article's stock lies in while it keeps no store rows: its main store, else
// "Lager 1" (the one the window gives an article without a main store).
QString implizites_lager(const QString &hauptlager);
// The store's stock as a booking into it finds it: its row's; for an article without store rows,
// its whole total in the store that stock lies in (implizites_lager), 0 in any other. Throws
// ado::Error.
text::Currency lager_bestand_lesen(qint32 artikel_id, const QString &lager);

// --- Relative booking ------------------------------------------------------------------------

// Throws ado::Error when `bestand` is beyond what the stock columns hold.
void bereich_pruefen(text::Currency bestand);

// `sql`, a read inside a booking, as a locking read on MariaDB; the Access kind holds the file's
// write lock anyway.
QString gesperrt(ado::Connection &v, QString sql);

// The total and the store stock before and after a booking.
struct Relativbuchung
{
    text::Currency gesamt_alt;
    text::Currency gesamt_neu;
    text::Currency lager_alt;
    text::Currency lager_neu;
};
struct Relativbuchung_angaben
{
    qint32 artikel_id = 0;
    QString lager; // "" books the total only
    text::Currency menge;
    std::optional<text::Currency> mindest; // set: the store's minimum stock too
    QString geaendert_durch;
    QString bemerkung;
    bool protokoll_immer = false; // write the log row even while the log is switched off
};
// Inside the caller's transaction on `verbindung`, the article's row locked: adds `menge` to the
// article's stock in `lager` (a new row when the store has none; no store at all for an empty
// name) and to its total, and writes the log row. An article that kept no store rows and has a
// stock gets the row of implizites_lager with that stock first (unless the log is switched off and
// protokoll_immer is false). Throws ado::Error; an article that is gone throws too.
Relativbuchung bestand_relativ_buchen(ado::Connection &verbindung,
                                      const Relativbuchung_angaben &angaben);

// The store a new article starts in: of the stores that exist (those with stock rows, else those
// of the storage locations) the one most articles keep stock in, ties by name; empty when the
// shop has none. Never a name of no store. Failures are logged and give the empty name.
QString vorgabelager();
// The store a goods receipt of the article goes into unless the user picks another: its main
// store; else its first store with a stock row; else vorgabelager().
QString artikel_lager_vorwahl(qint32 artikel_id);

// The store a booking of the article goes into, so that its store rows keep adding up to its
// total: none ("", the total only) when the article keeps no store rows at all; else `lager`, or,
// when that is empty, its main store, else its first store by name. bestand_relativ_buchen
// creates the row when the article has none for that store yet. Throws ado::Error.
QString buchungslager(ado::Connection &verbindung, qint32 artikel_id, const QString &lager);

// A bundle part's quantity per bundle as stored (Artikel_Bundle_ZUORDNUNGEN.Menge), exact to
// four places: empty is 1; a text (a file of an earlier version) is read with "," or ".".
// Throws ado::Error naming the bundle and its part for anything that is no number, so a sale
// never books a part by 0 or by a guess.
text::Currency buendel_je_menge(const QVariant &gespeichert, qint64 buendel_id, qint64 teil_id);
// What `menge` bundles take of a part with `je_buendel` per bundle: the exact product, rounded
// half away from zero to four places.
text::Currency buendelteil_menge(text::Currency menge, text::Currency je_buendel);

// The parts of a bundle article sold `menge` times: each part off its main store by its quantity
// per bundle (empty: 1), with `geaendert_durch` in the log. Every part is booked, whatever stock
// values the parts have. Inside the caller's transaction.
void buendelteile_abbuchen(ado::Connection &verbindung, qint32 artikel_id, text::Currency menge,
                           const QString &geaendert_durch);

// A sale's stock booking inside the caller's transaction: `menge` off the article (negative:
// back in), in its store as buchungslager chooses it. An empty stock counts as 0, so stock and
// log agree after.
Relativbuchung verkauf_abbuchen(ado::Connection &verbindung, qint32 artikel_id,
                                const QString &lager, text::Currency menge,
                                const QString &geaendert_durch);

// The import's stock booking (datenimport::bestandsbuchung_setzen) inside its transaction:
// sets the article's stock to `menge` (setzen: the difference to the stored stock is booked) or
// books `menge`, into the store buchungslager chooses, with the log row "Datenimport".
void import_bestand_buchen(ado::Connection &verbindung, qint64 artikel_id, text::Currency menge,
                           bool setzen);

// What a goods booking says about the store it went into (lagerzeile: a store row was booked).
QString eingebucht_text(bool lagerzeile, const QString &lager, const QString &menge);

inline const QString lager_fehler_titel = QStringLiteral("Fehler - Lagerbestand speichern");
inline const QString lager_nicht_gespeichert_text =
    QStringLiteral("Bestände können einzelnen Lägern nur für bereits gespeicherte Artikel "
                   "zugeordnet werden!\r\rBitte speichern Sie den neu angelegten Artikel zuerst.");
inline const QString lager_fehlt_text =
    QStringLiteral("Bitte geben Sie das Lager an, welchem Sie den Bestand zuordnen wollen!");
QString lager_keine_zahl_text(const QString &feldname, const QString &text);
QString lager_aenderungsfrage_text(const Lagereingabe &eingabe, const QString &lager_aktuell,
                                   const QString &gesamt_aktuell);
QString lager_speicherfehler_text(const QString &beschreibung);
inline const QString lager_ausgang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der "
                   "Lagerbestand gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie "
                   "die Verbindung und speichern Sie erneut: ein bereits gespeicherter Bestand "
                   "wird dabei nicht noch einmal gebucht.");

} // namespace artikel
