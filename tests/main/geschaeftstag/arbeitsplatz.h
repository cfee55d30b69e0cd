#pragma once

// One workstation of the random day (arbeitsgang.h) and its operations. Each operation calls the
// program's functions as the window that offers it does, and reports what it does and what came
// of it (protokoll.h). The operations live in files by area, so a function of the program that
// changes its signature is a small edit in one of them:
//
//   arbeitsgang.cpp   the run, the choice of operations, the till (kasse::verkauf_buchen) and
//                     its credits (kasse::kredit_suchen, kasse::kredit_bezahlen)
//   theke.cpp         the counter sale (verkauf::zeile_erfassen, verkauf::verkauf_abschliessen)
//                     as invoice, delivery note, quote or order, and more lines for an open
//                     invoice from its journal
//   theke_rueckgabe.cpp  a return at the counter with the refund's kind as its page sets it
//                     (lagerverkauf::rueckzahlung_vorgabe, lagerverkauf::zahlung_art), also into
//                     an open invoice from its journal, paid back in another kind than the
//                     invoice's
//   belege.cpp        documents: print (belege::beleg_ausgeben_buchen), journal deletes
//                     (belege::verkaufszeile_loeschen), position edits (belege::posten_aendern),
//                     payments (belege::zahlung_buchen), cancellations
//                     (belege::rechnung_stornieren), invoices from delivery notes
//                     (belege::rechnung_aus_lieferscheinen), conversions (angebote::umwandeln)
//   lager_abschluss.cpp  goods receipts (bestellung::wareneingang_buchen), stock counts
//                     (inventur::...), X and Z closings (abschluss::x_abschluss, z_abschluss),
//                     the month's cash book closed (kassenbuch::monat_abschliessen)
//   journal_rabatt.cpp  a cash sale with discount lines, its discounted line deleted in the
//                     journal (belege::verkaufszeile_loeschen)
//   lagerpflege.cpp   stock kept by hand: the CSV import (datenimport::importieren), the article
//                     window's save (artikel::Artikelspeicherung) and its store-stock save
//                     (artikel::lager_bestand_speichern), goods in without an order
//                     (artikel::bestand_buchen); order lines deleted (angebote::zeilen_loeschen)
//
// Which operations a workstation draws, and how often, is the table vorgangsarten()
// (arbeitsgang.cpp): a kind is held back by taking its line out.

#include "platform/text/currency.h"
#include "tests/main/geschaeftstag/arbeitsgang.h"
#include "tests/main/geschaeftstag/eigene_rechnung.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/main/geschaeftstag/protokoll.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <random>

namespace verkauf {
struct Verkaufsabschluss;
}

namespace geschaeftstag {

inline text::Currency geld(const QString &text)
{
    return text::Currency::fromText(text).value();
}

// Delivery notes `erster` and `zweiter` of the company are in one invoice, paid.
bool gemeinsam_bezahlt(int mandant, qint64 erster, qint64 zweiter);

class Arbeitsplatz
{
public:
    explicit Arbeitsplatz(const Arbeitsplatzauftrag &a);
    bool laufen();

    // One kind of operation and its weight among all kinds.
    enum class Plaetze {
        alle,
        erster, // the first workstation only (one stock count at a time)
        // The workstations with an article of their own (laden.h, lagerware), none that is killed
        // or loses commit answers: their bookings by hand have no key to look them up by.
        von_hand,
    };
    enum class Art {
        kasse,
        kasse_prozent,
        theke_rechnung,
        theke_prozent,
        theke_offen_bar,
        theke_storno,
        theke_rueckgabe,
        journal_rueckgabe,
        theke_lieferschein,
        lieferschein_bar,
        theke_angebot,
        theke_auftrag,
        auftrag_serie,
        journal_dazu,
        zaehlen,
        drucken,
        journal_loeschen,
        posten_aendern,
        bezahlte_korrigieren,
        auftragszeile_loeschen,
        zahlen,
        kredit_abzahlen,
        stornieren,
        umwandeln,
        lieferschein_berechnen,
        lieferscheine_gemischt,
        wareneingang,
        bestand_ohne_bestellung,
        csv_setzen,
        csv_addieren,
        artikelfenster,
        lagerfenster,
        journal_rabatt,
        x_abschluss,
        z_abschluss,
    };
    struct Vorgangsart
    {
        Art art;
        int gewicht;
        Plaetze plaetze;
    };
    static const QVector<Vorgangsart> &vorgangsarten();

private:
    void vorgang(int mandant);
    void ausfuehren(Art art, int mandant);

    // --- Reports (arbeitsgang.cpp) ---
    void beginnen(const QString &beschreibung);
    // A booking the program reported as failed: the day goes on.
    void fehlgeschlagen(const QString &was);
    void fehler(const QString &text);
    // Before a booking that has no sale key: the line it will report and the condition over the
    // database that shows it was booked, for when no answer comes (a kill) or a wrong one.
    void vorhaben(const QString &bedingung, const QString &zeile);
    // After it: booked (the line counts), refused as it must be (nothing counts), failed, or
    // not known (the program said it could not tell: the condition decides, as after a kill).
    enum class Ausgang { gebucht, nichts, fehlgeschlagen, unbekannt };
    void ausgang(Ausgang a);
    QString neues_tag();
    static void ausgang_melden(const QString &tag, bool unbekannt, const QString &meldung);
    void plan_ausgeben(const QString &tag, int mandant, int zeilen, text::Currency summe,
                       const Bestandsplan &bestand);
    int wuerfel(int n) { return int(z_() % std::uint64_t(n)); }
    // A line's gross total at a gross unit price by the shop's setting of the day.
    qint64 zeile_brutto(qint64 menge, qint64 brutto, qint64 satz) const
    {
        return zeilen_primaer(menge, brutto, satz, a_.mwst_auf_gesamtpreis);
    }
    // A customer of the shop: the walk-in customer most of the time.
    qint64 kunde_waehlen();
    QString menge_fuer(const Artikelvorlage &art, bool rueckgabe);
    // Stock effect of `stueck` pieces of range entry `i` from store `lager`: the article, and a
    // bundle's parts (from their main store).
    void bestand_planen(Bestandsplan &plan, int i, text::Currency stueck, int lager);
    QString serie_ziehen(qint32 artikel);
    int lager_waehlen(const Artikelvorlage &art);
    // An invoice of the company meeting `bedingung`, chosen at random; 0 for none.
    qint64 rechnung_waehlen(int mandant, const QString &bedingung);

    // --- The till (arbeitsgang.cpp) ---
    // `prozent`: the first line is one piece of "Tee" with 15 % off.
    void kassenverkauf(int mandant, bool prozent = false);
    void kredit_abzahlen(int mandant);

    // --- The counter sale (theke.cpp) ---
    enum class Theke {
        rechnung,
        lieferschein,
        angebot,
        auftrag,
        rechnung_prozent, // an invoice with 15 % off lines, the first one "Tee"
        storno, // Verkauf_Art "Storno": goods back, the money paid back in cash
        lieferschein_bar, // a delivery note alone, paid in cash
        offen_bar, // the counter sale's default: the invoice open, paid in cash
        offen_bar_rabatt, // the same with 15 % off lines, the first one "Tee"
        auftrag_serie, // an order whose first line sells a serial number
    };
    void thekenverkauf(int mandant, Theke art);
    // `rechnungen` narrows the open invoices (on Rechnung r), as the functions below.
    void journal_dazu(int mandant, const QString &rechnungen = {});
    // A return ("Storno") paid back the way its page shows (theke_rueckgabe.cpp); `journal`:
    // into an open invoice from its journal, in a kind other than the invoice's.
    void thekenrueckgabe(int mandant, bool journal = false);
    // The lines entered into a counter sale's table and what they will do.
    struct Thekenzeilen
    {
        int zeilen = 0;
        QMap<qint64, qint64> primaer; // by rate: the lines' primary totals
        Bestandsplan bestand;
        QStringList beschreibung, serien;
    };
    struct Zeilenwahl
    {
        bool serien = false; // serial articles may be sold
        // The tag also in the seller's article number, which a quote's conversion keeps.
        bool tag_als_artikelnummer = false;
        int erste = -1; // range entry of the first line (one piece); -1: any
        QString rabatt_prozent; // a discount per article of this many percent; "": none
        QString hinweis1; // Artikel_Hinweis1 of every line
    };
    // Enters one to four lines (two at least with `erste`); false when the program refused one
    // (the sale is given up, its table dropped).
    bool thekenzeilen_erfassen(const QString &tabelle, const QString &tag, const Zeilenwahl &wahl,
                               Thekenzeilen &z);
    void primaer_ausgeben(const QString &tag, const QMap<qint64, qint64> &primaer);
    // TOTAL for the sale of `tag` (the plan reported before), once more after a lost answer; a
    // refusal for one of `serien` sold meanwhile, or a refusal of a held document that is no
    // longer open (its message begins with one of `belege`), is reported as such.
    void theke_buchen(const QString &tag, const verkauf::Verkaufsabschluss &a,
                      const QStringList &serien, const QStringList &belege = {});

    // --- Documents (belege.cpp) ---
    void drucken(int mandant);
    void drucken(int mandant, qint64 nr);
    void journal_loeschen(int mandant, const QString &rechnungen = {});
    // A counter sale paid in cash with a discount on its first line, that line deleted in the
    // journal at once (journal_rabatt.cpp).
    void journal_rabatt(int mandant);
    void posten_aendern(int mandant, const QString &rechnungen = {});
    // An open invoice paid in cash at its sale corrected: a quantity, a line deleted, lines added.
    void bezahlte_korrigieren(int mandant);
    void zahlen(int mandant);
    void stornieren(int mandant);
    void lieferschein_berechnen(int mandant);
    void umwandeln(int mandant);

    // --- Delivery notes paid differently, joined (lieferscheine.cpp) ---
    void lieferscheine_gemischt(int mandant);

    // --- Stock by hand, order lines (lagerpflege.cpp) ---
    void csv_import(bool addieren);
    void artikelfenster();
    void lagerfenster();
    void bestand_ohne_bestellung();
    void auftragszeile_loeschen(int mandant);
    // The workstation's own article (laden.h, lagerware): its ID and stock now.
    std::pair<qint32, qint64> eigene_lagerware();
    void umgebucht(qint32 artikel, int lager, qint64 menge);

    // --- Stock and closings (lager_abschluss.cpp) ---
    void wareneingang();
    void zaehlen();
    void melden(const QString &art, int mandant, qint64 nr, const abschluss::Ergebnis &e);
    void x_abschluss(int mandant);
    void z_abschluss(int mandant);
    // The first workstation closes January's cash books after midnight, as the shop does at the
    // start of a month.
    void kassenbuch_monat_abschliessen();
    bool monat_abgeschlossen_ = false;

    const Arbeitsplatzauftrag a_;
    std::mt19937_64 z_;
    QVector<qint32> ids_;
    QDateTime uhr_;
    int vorgang_ = 0;
    bool ok_ = true;
};

} // namespace geschaeftstag
