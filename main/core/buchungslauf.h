#pragma once

// One booking (a till sale, a counter sale, a cancellation, a goods receipt) as one transaction
// that is stored once or not at all, also when the answer to its commit is lost.
//
// Every booking carries a key (a new one per sale, kept by the window until the sale is done).
// The key is written in the booking's own transaction, into table Buchungsschluessel with the
// numbers the booking got. So:
//   - a key found before the booking starts means the sale is already stored: it is not booked
//     again, the stored numbers are reported (a second TOTAL, a TOTAL after a lost answer);
//   - when the commit fails (the connection dropped after the server may have committed), a new
//     connection looks for the key and reports what is true;
//   - a transaction the server chose as a deadlock victim, or that waited too long for a lock, is
//     run again whole, a few times, before the user hears of it;
//   - all its waiting together (connecting, answers, lock waits, the runs again) has one bound,
//     buchung_wartegrenze, on both kinds; then it fails and says why (fehlerursache);
//   - while the key of a booking whose outcome was unknown cannot be looked up, the outcome
//     stays unknown; it turns into booked or not booked only when a look answers;
//   - a changed sale booked under a new key after such a look found the old key not stored
//     gives the old key up: its row, marked so, goes into the changed sale's transaction. The
//     primary key then lets only one of the two commit, also when the old commit was still on
//     its way (a link that came back late): the old one after it fails on its key row; the
//     changed one after it fails on the given-up row and reports the old sale as stored.
//
// Lock order of every booking: number ranges first (in the order of nummernvergabe.h), then the
// customer, then the articles by ascending ID; the key rows come last.

#include "platform/ado/connection.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace Public {

// What a booking stored, as its key row keeps it (0 / empty for what it did not make).
struct Buchungsbeleg
{
    qint64 mandant = 0;
    qint64 kunde = 0;
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    qint64 angebot_nr = 0;
    qint64 auftrag_nr = 0;
    QString kreditnummer;
    bool operator==(const Buchungsbeleg &) const = default;
};

// How long a booking may wait in all before it fails.
inline constexpr std::chrono::seconds buchung_wartegrenze {25};

// A new key for a sale: unique over all workstations.
QString buchungsschluessel_neu();

// Creates the key table when it is missing; the schema check runs it.
void buchungsschluessel_einrichten();

// The stored booking of a key, or none (also for a key given up). Throws ado::Error. An answer
// ends an unknown outcome of the key (buchung_ausfuehren).
std::optional<Buchungsbeleg> buchung_suchen(const QString &schluessel);
// The same for a key whose booking's outcome was unknown, before a changed sale replaces it: as
// the look after a lost commit answer, on a new connection, waiting for a commit of it still
// under way. Throws the look's last ado::Error when it cannot tell.
std::optional<Buchungsbeleg> verlorene_buchung_suchen(const QString &schluessel);

enum class Buchungsausgang {
    gebucht, // stored now
    schon_gebucht, // stored before under the same key: nothing booked again
    nicht_gebucht, // nothing stored (fehler says why, or meldung when a step refused)
    // The commit's answer was lost and the key could not be looked up; also every later run
    // under that key until a look answers.
    unbekannt,
};

// Why a booking failed, as far as the user can act on it.
enum class Fehlerursache {
    sonstige,
    nicht_erreichbar, // the database server cannot be reached or does not answer
    gesperrt, // another workstation holds the data the booking needs (lock wait, file lock)
};
Fehlerursache fehlerursache(const ado::Error &fehler);

// A message that ends on the hint at the error log, with the cause said instead where the user
// can act on it (the server cannot be reached or does not answer, another workstation holds the
// data); for other causes the message as it is.
QString meldung_mit_ursache(const QString &meldung, Fehlerursache ursache);
inline const QString ursache_nicht_erreichbar_text =
    QStringLiteral("Der Datenbankserver ist nicht erreichbar oder antwortet nicht. Bitte prüfen "
                   "Sie die Netzwerkverbindung zum Server oder warten Sie, bis er wieder "
                   "erreichbar ist, und versuchen Sie es dann erneut.");
inline const QString ursache_gesperrt_text =
    QStringLiteral("Ein anderer Arbeitsplatz hält die benötigten Daten zu lange gesperrt. Bitte "
                   "warten Sie einen Moment und versuchen Sie es dann erneut.");

// What the cashier hears when a scanned or typed code could not be looked up (till and counter
// sale alike); the code never becomes a line.
inline const QString scan_suche_fehlgeschlagen =
    QStringLiteral("Der Artikel konnte nicht gesucht werden, weil die Datenbank nicht erreichbar "
                   "ist. Es wurde keine Zeile übernommen. Bitte erfassen Sie den Artikel erneut, "
                   "sobald die Verbindung wieder besteht.");
// The same for the cause of the failure: a server that does not answer (or another workstation
// holding the data) is named as a booking names it.
QString scan_suche_fehlgeschlagen_text(Fehlerursache ursache);

// A window's messages for a booking that stored nothing, one per cause.
struct Fehlschlagtexte
{
    QString sonstige;
    QString nicht_erreichbar;
    QString gesperrt;
    const QString &zur(Fehlerursache ursache) const
    {
        switch (ursache) {
        case Fehlerursache::nicht_erreichbar:
            return nicht_erreichbar;
        case Fehlerursache::gesperrt:
            return gesperrt;
        case Fehlerursache::sonstige:
            break;
        }
        return sonstige;
    }
};

struct Buchungslauf
{
    Buchungsausgang ausgang = Buchungsausgang::nicht_gebucht;
    Buchungsbeleg beleg; // with gebucht and schon_gebucht
    ado::Error fehler; // with nicht_gebucht and unbekannt
    QString meldung; // with nicht_gebucht: the user's message of a step that refused the sale
    int versuche = 0; // transactions run
    // With schon_gebucht: the given-up key the stored sale was sent under (the sale as it stood
    // before its change), empty when it is the booking's own key.
    QString frueherer_schluessel;
    bool gespeichert() const
    {
        return ausgang == Buchungsausgang::gebucht || ausgang == Buchungsausgang::schon_gebucht;
    }
    // With nicht_gebucht and unbekannt: why the database failed (sonstige when a step refused,
    // or when the look after a lost commit answer found nothing stored).
    Fehlerursache ursache = Fehlerursache::sonstige;
};

// Thrown by a booking's steps when the sale must not be stored, for a reason the user is told
// (a serial number sold meanwhile at another workstation): rolled back, not run again.
struct Buchungsabbruch
{
    QString meldung;
};

// The key a window keeps for one booking while the user tries it again: the same key for the
// same booking, a new one for another booking and once the booking is stored (gebucht or
// schon_gebucht), so a retry after a lost answer books nothing twice. A booking changed after
// an unknown outcome gets a new key and gives the old one up in its run (aufgegeben), so the
// old one, were its commit still on its way, cannot be stored beside it.
class Schluesselhalter
{
public:
    // The key for `buchung` (a text naming what is booked: article, store, quantity ...).
    const QString &fuer(const QString &buchung);
    // The keys to give up with the run under fuer's key (buchung_ausfuehren).
    const QStringList &aufgegeben() const { return aufgegeben_; }
    // After the run: a stored booking gives up its key.
    void nach(Buchungsausgang ausgang);

private:
    QString buchung_;
    QString schluessel_;
    QStringList aufgegeben_;
    bool unbekannt_ = false; // the last run under schluessel_ ended unknown
};

// Runs `schritte` in a transaction on its connection and, in the same transaction, writes the key
// with what `schritte` returned; commits. `schritte` may run more than once (each run starts
// from the state before it) and throws ado::Error or Buchungsabbruch to roll back. Never throws;
// logs failures. An empty key books without one (no protection against a second run).
// `aufgegeben`: the keys of the same sale sent before whose look found them not stored
// (verlorene_buchung_suchen); given up in the same transaction, so that at most one of them and
// this booking is ever stored; one found stored is reported as schon_gebucht.
Buchungslauf buchung_ausfuehren(const QString &schluessel, const QString &modul,
                                const std::function<Buchungsbeleg(ado::Connection &)> &schritte,
                                const QStringList &aufgegeben = {});

// After a commit whose answer was lost: asks `finden` on a new connection (a few tries) whether
// what the transaction wrote is there. `fehler` gets the look's last failure when it could not
// tell (unbekannt). The tries wait a few seconds in all, also when a bound around them (a
// booking's) is nearly spent.
enum class Nachschau { gefunden, nicht_gefunden, unbekannt };
Nachschau nach_verlorenem_commit_suchen(const std::function<bool(ado::Connection &)> &finden,
                                        ado::Error &fehler);
// `select` as a read that waits for a transaction still holding its rows (a commit under way) on
// MariaDB; for `finden` above.
QString wartend_lesen(const QString &select);

// Whether a failed transaction is worth running again whole: a deadlock victim, a lock wait
// that ran out, or the Access kind's file lock not granted.
bool erneut_versuchen(const ado::Error &fehler);

// The messages for the user, as shown.
inline const QString buchung_ausgang_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der Verkauf "
                   "gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
                   "Verbindung und schließen Sie den Verkauf erneut ab: ein bereits gespeicherter "
                   "Verkauf wird dabei nicht noch einmal gebucht.");

} // namespace Public
