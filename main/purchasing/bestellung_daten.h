#pragma once

// Purchase orders without a window: saving the entry list as a numbered order, marking it sent,
// deleting a line or a whole order, and the goods receipt of a sent order's lines. A purchase
// order is the set of Bestellung rows with one Bestellung_Nr (no head row), shared by all
// companies; its lines go "OFFEN" -> "GESENDET" -> "WE_KOMPLETT".

#include "main/core/buchungslauf.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVector>

namespace bestellung {

inline const QString status_offen = QStringLiteral("OFFEN");
inline const QString status_gesendet = QStringLiteral("GESENDET");
inline const QString status_komplett = QStringLiteral("WE_KOMPLETT");

// One line of the entry list.
struct Bestellzeile
{
    qint64 artikel_id = 0;
    posten::Dezimal menge;
    QString ean, artikel_nr, bezeichnung;
};

struct Speicherung
{
    qint64 nummer = 0; // the order's number; 0 when nothing was stored
    QString meldung; // for the user when nothing was stored
    bool ok() const { return nummer > 0; }
};

// Stores the lines under the next purchase-order number, all or nothing: the number is taken
// inside the same transaction, so a failed line stores nothing and uses up no number.
Speicherung bestellung_speichern(qint64 lieferant_id, const QString &lieferant,
                                 const QVector<Bestellzeile> &zeilen);
inline const QString keine_zeilen =
    QStringLiteral("Die Bestellung enthält keine Artikel und wurde nicht gespeichert.");
inline const QString nicht_gespeichert = QStringLiteral(
    "Die Bestellung konnte nicht gespeichert werden. Es wurde nichts gespeichert; bitte "
    "versuchen Sie es erneut.");

// Replaces the lines of stored order `bestellung_nr` by `zeilen` under the same number, all or
// nothing; refused (nothing changed) when the order has no line "OFFEN" any more or has lines in
// another state.
Speicherung bestellung_ersetzen(qint64 bestellung_nr, qint64 lieferant_id, const QString &lieferant,
                                const QVector<Bestellzeile> &zeilen);
inline const QString nicht_mehr_offen =
    QStringLiteral("Die Bestellung ist nicht mehr offen und kann nicht mehr geändert werden.");

// Sets the status of every line of the order; "" when it ran, else the failure (logged).
QString status_setzen(qint64 bestellung_nr, const QString &status);
// Deletes one line by its ID, or every line of the order; "" or the failure (logged).
QString zeile_loeschen(qint64 zeilen_id);
QString bestellung_loeschen(qint64 bestellung_nr);

// --- Goods receipt ----------------------------------------------------------------------------

struct Eingangsbuchung
{
    qint64 zeilen_id = 0; // the order line (Bestellung.ID)
    posten::Dezimal menge; // received (or, for nicht_lieferbar, undeliverable)
    text::Currency ek; // net purchase price of one piece (receipt row only)
    QString lager; // "" books into the article's main store
    bool vormerken = false; // nicht_lieferbar: queue the undeliverable quantity
    // The step's key (Public::buchungsschluessel_neu): a receipt stored under it is not booked
    // again, also after a lost commit answer. Empty: no such protection.
    QString schluessel;
};

// The message of a goods receipt that a statement failed: what it means for the stock, and the
// cause where the user can act on it.
inline const QString eingang_fehlgeschlagen_text =
    QStringLiteral("Der Wareneingang konnte nicht gebucht werden. Es wurde nichts verbucht.");

struct Eingangsergebnis
{
    enum class Art {
        gebucht,
        schon_gebucht, // stored before under the same key: nothing booked again
        zu_viel, // more than the line still expects: nothing written
        keine_zeile, // no sent line of that ID (done, deleted or not sent): nothing written
        ohne_artikel, // the line's article ID is not above 0: only the line was reduced
        fehlgeschlagen, // a statement failed: rolled back, logged
        unbekannt, // the commit's answer was lost and could not be checked
    };
    Art art = Art::keine_zeile;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige; // with fehlgeschlagen
    posten::Dezimal erwartet; // what the line expected before
    posten::Dezimal rest; // what it expects now (0: the line is "WE_KOMPLETT")
    QString lager; // the store the goods went into (artikel::Buchungsziel::lager)
    posten::Dezimal bestand_alt, bestand_neu;
    bool lagerzeile = false; // booked into a store row (false: the article keeps none)
    posten::Dezimal lager_alt, lager_neu;
    qint64 offen = 0; // lines of the order still "GESENDET" after this step
};

// Books the received quantity of one order line: total stock and the store's stock (where the
// article keeps one) raised relatively, the goods-receipt row, the stock-log row (unless the log
// is switched off) and the line reduced relatively or completed; all in one booking run (one
// transaction, run again whole when chosen as a deadlock victim).
Eingangsergebnis wareneingang_buchen(const Eingangsbuchung &buchung);

// Takes an undeliverable quantity off one order line (no stock is booked) and, when asked,
// queues it for the next order; in one transaction.
Eingangsergebnis nicht_lieferbar(const Eingangsbuchung &buchung);

inline const QString eingang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die Buchung "
                   "gespeichert wurde, ließ sich nicht feststellen. Die Liste wird neu geladen: "
                   "bitte prüfen Sie die Position, bevor Sie sie erneut buchen.");
inline const QString menge_zu_gross =
    QStringLiteral("Die eingegebene Menge ist größer als die bestellte Menge. Bitte korrigieren "
                   "Sie Ihre Eingabe!");

} // namespace bestellung
