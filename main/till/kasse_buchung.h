#pragma once

// Booking a till sale: its lines into Verkauf, the invoice and delivery-note heads, the last
// prices per customer, the stock with its log, the sold serial numbers, the customer's price
// group, the payment and the cash taken (Bareingang), all in one transaction. Either the whole sale
// is stored, once, or nothing is and the sale stays in the till.
//
// Numbers come from the core's allocation inside that transaction; stock is booked relatively
// (another workstation's booking in between is kept).

#include "main/core/buchungslauf.h"
#include "main/till/kasse_verkauf.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <functional>
#include <optional>

namespace kasse {

// The payment of the sale as the payment window hands it over.
struct Zahlung
{
    QString art = QStringLiteral("BAR"); // "BAR", "EC", "Kreditkarte", "Kredit", "Paypal", ...
    text::Currency summe;
    text::Currency gegeben;
    text::Currency wechselgeld; // negative for a shortfall not left as credit (rueckgeld)
    // The shortfall the customer leaves as credit (negative); zero: no credit.
    text::Currency kreditsumme;
    bool operator==(const Zahlung &) const = default;
};

struct Buchung
{
    // The lines' texts (name, codes, unit, notes, ...) and, in the same order, their figures
    // (Verkauf::werte()): amounts, quantities, rates, the article, its store and serial number are
    // booked from the figures only.
    QVector<Zeile> zeilen;
    QVector<posten::Zeile> werte;
    bool mwst_auf_gesamtpreis = false; // MwSt_Summe_Gesamtpreis_Kasse
    qint64 mandant = 0;
    qint64 kunde = 0;
    qint64 mitarbeiter = 0;
    QString arbeitsplatz; // the first 15 characters are stored
    // The moment of the sale; empty: the moment of the booking (the program's clock).
    QDate datum;
    QTime zeit;
    // The sale's key (Public::buchungsschluessel_neu, kept until the sale is done): a sale
    // already stored under it is not booked again. Empty: no such protection.
    QString schluessel;
    // The keys this sale was sent under before it was changed, found not stored: given up with
    // this booking (Verkaufsschluessel::aufgegeben).
    QStringList aufgegeben;
    QString preisgruppe = QStringLiteral("AUTO"); // "AUTO" or 1 to 5
    double bonuspunkte = 0;
    bool preise_merken = false; // SAVE_ARTIKELPREIS_PRO_KUNDE is 1
    bool bestandspflege = false; // Bestandspflege_Kasse is 1
    Zahlung zahlung;
    bool operator==(const Buchung &) const = default;
};

struct Buchungsergebnis
{
    bool gebucht = false;
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    QString kreditnummer; // empty without a credit
    bool schon_gebucht = false; // stored before under the same key; nothing booked again
    // With schon_gebucht: what was stored is the sale as sent before its change, under a key
    // given up; the change is not booked.
    bool vor_der_aenderung = false;
    bool ausgang_unbekannt = false; // the answer to the commit was lost and could not be checked
    QString meldung; // for the user when nothing was (or may not have been) booked
    QString hinweis; // for the user after a booking (lines booked without stock)
};

// Books the sale. Never throws and shows nothing: a failure is logged, everything is rolled
// back and the result says so. A deadlock runs the booking again; a lost answer to the commit
// is checked by the sale's key.
Buchungsergebnis verkauf_buchen(const Buchung &buchung);

// The notice after a booking whose lines name articles deleted meanwhile (one line each).
QString ohne_artikel_text(const QStringList &zeilen);

// "2-01-KR5".
QString kreditnummer_text(qint64 mandant, qint64 nummer);

// The shop's last invoice and delivery-note numbers, as the number allocation knows them (also
// those another workstation took): what the till's head shows. None when they cannot be read
// (logged).
struct LetzteNummern
{
    qint64 rechnung = 0;
    qint64 lieferschein = 0;
};
std::optional<LetzteNummern> letzte_nummern(qint64 mandant);

// An amount typed in the payment window, which shows it in the German form: "12,50",
// "1.234,56", also the stored form "12.5"; blanks at both ends ignored. None for anything else,
// an empty text included (eingabe::zahl_lesen).
std::optional<text::Currency> betrag_lesen(const QString &text);

// What goes back to the customer: what was given beyond the total, less the shortfall left as
// credit (`kreditsumme`, negative). A credit sale gives nothing back, rather than a negative sum.
text::Currency rueckgeld(text::Currency gegeben, text::Currency summe, text::Currency kreditsumme);

// The booking key of the open sale, from its first booking until the sale is done, and what a
// changed sale may do after the answer to its booking was lost. A key stands for the sale as it
// was sent under it:
//   - while no answer was lost, the sale keeps its key (a second TOTAL of a stored sale finds it);
//   - after a lost answer the same sale is sent again under the same key, so the booking run
//     reports it stored or books it once;
//   - a changed sale (lines, customer, payment) is booked neither under that key, which would
//     report the old sale as this one, nor under a new one, which could store both, before the
//     old key is looked up: stored, and the change is not booked (the cashier is told that the
//     sale as it stood was stored, with its numbers); not stored, and the changed sale gets a
//     new key and books, giving up the old key in its transaction (so a late commit of the old
//     one can never store it as well, and an old one stored first is reported instead); the look
//     fails, and nothing is booked yet.
class Verkaufsschluessel
{
public:
    // The stored booking of a key whose outcome was unknown (Public::verlorene_buchung_suchen);
    // throws ado::Error.
    using Suche = std::function<std::optional<Public::Buchungsbeleg>(const QString &schluessel)>;
    explicit Verkaufsschluessel(Suche suche = {});

    enum class Lage {
        buchen, // book under schluessel()
        gespeichert, // the sale as sent before is stored (beleg); the change is not booked
        unklar, // whether the sale sent before is stored cannot be told yet; nothing is booked
    };
    struct Pruefung
    {
        Lage lage = Lage::buchen;
        Public::Buchungsbeleg beleg; // with gespeichert
        bool nicht_gespeichert = false; // the sale sent before was found not stored
    };

    // A new sale: no key, nothing sent.
    void neu();
    // Before `b` is booked. Without `mit_zahlung` (TOTAL, before the payment is entered) only
    // the sale is compared, not its payment. Gives the key a new sale's first booking takes.
    Pruefung pruefen(const Buchung &b, bool mit_zahlung);
    const QString &schluessel() const { return schluessel_; }
    // The keys the sale was sent under before, found not stored, until a booking is answered.
    const QStringList &aufgegeben() const { return aufgegeben_; }
    // After `b` was booked under schluessel(): keeps it while the answer is unknown.
    void gesendet(const Buchung &b, const Buchungsergebnis &e);
    // The answer to the last booking was lost: the sale may be stored.
    bool offen() const { return gesendet_.has_value(); }

private:
    Suche suche_;
    QString schluessel_;
    QStringList aufgegeben_;
    std::optional<Buchung> gesendet_;
};

// What the cashier is told after the look for a sale whose answer was lost.
QString schon_gespeichert_text(qint64 rechnung_nr);
// The same sale sent again after a lost answer, found stored under its key: nothing booked again.
QString bereits_gespeichert_text(qint64 rechnung_nr);
inline const QString noch_unklar_text =
    QStringLiteral("Ob der Verkauf beim letzten Abschließen gespeichert wurde, lässt sich noch "
                   "nicht feststellen. Solange das offen ist, wird der geänderte Verkauf nicht "
                   "gebucht, damit nichts doppelt gebucht wird. Bitte prüfen Sie die Verbindung "
                   "zur Datenbank und schließen Sie den Verkauf dann erneut ab.");
inline const QString nicht_gespeichert_text =
    QStringLiteral("Der Verkauf wurde beim letzten Abschließen nicht gespeichert. Er wird jetzt "
                   "so gebucht, wie er nun steht.");

// The message when the booking failed: the sale stays in the till.
inline const QString buchung_fehlgeschlagen =
    QStringLiteral("Der Verkauf konnte nicht gebucht werden. Es wurde nichts gespeichert; der "
                   "Verkauf bleibt in der Kasse und kann erneut abgeschlossen werden. Die genaue "
                   "Ursache steht im Fehlerprotokoll.");
// ... because the database server cannot be reached or does not answer.
inline const QString buchung_server_weg =
    QStringLiteral("Der Verkauf konnte nicht gebucht werden, weil der Datenbankserver nicht "
                   "erreichbar ist oder nicht antwortet. Es wurde nichts gespeichert; der Verkauf "
                   "bleibt in der Kasse. Bitte prüfen Sie die Netzwerkverbindung zum Server oder "
                   "warten Sie, bis er wieder erreichbar ist, und schließen Sie den Verkauf dann "
                   "erneut ab.");
// ... because another workstation held the data it needs for longer than a booking waits.
inline const QString buchung_gesperrt =
    QStringLiteral("Der Verkauf konnte nicht gebucht werden, weil ein anderer Arbeitsplatz die "
                   "benötigten Daten zu lange gesperrt hält. Es wurde nichts gespeichert; der "
                   "Verkauf bleibt in der Kasse. Bitte warten Sie einen Moment und schließen Sie "
                   "den Verkauf dann erneut ab. Hilft das nicht, prüfen Sie, ob das Programm an "
                   "einem anderen Arbeitsplatz hängt.");

} // namespace kasse
