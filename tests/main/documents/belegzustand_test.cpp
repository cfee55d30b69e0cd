/*
 * Runs the state changes of belegzustand against stored document heads and checks both the
 * returned result and what the database holds afterwards. A test writes a head with kopf_anlegen,
 * calls the code through mit_verbindung and reads back with zustand or plain SQL, so what is
 * compared has gone through the tables. The expected messages are fixed texts with document number
 * 7 and Z-BON number 4 in them, so cases that compare them must use those numbers. Two tests walk
 * through tables of cases; the others play out a sequence in which each step relies on the state
 * the step before left.
 */
#include "main/core/buchungslauf.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

using belegzustand::Art;
using belegzustand::Ergebnis;
using belegzustand::Wechsel;

// Fixture for all tests here, with one instantiation per database kind. The base class depends on
// DbArt, so its members have to be reached through `this->` or a qualified name; without that they
// are not found at compile time.
template<typename DbArt> class Belegzustand : public Belegdatenbank<DbArt>
{
public:
    // Extends the data set-up of the base class by the tables for offers and orders, which
    // kopf_anlegen and the DELETE statements of the table tests need.
    void daten_anlegen() override
    {
        // The base set-up runs first; the extra tables are added to what it created.
        Belegdatenbank<DbArt>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_angebote_auftraege::tabellen()));
    }

    // A head of the kind in the given state; `zbon` > 0: counted by that Z closing.
    void kopf_anlegen(Art art, qint64 nummer, const QString &status,
                      const QString &zahlung_status = {}, qint64 zbon = 0)
    {
        // The text "NULL" stands for a database NULL in Status, so a case table can tell a head
        // without any state from one with a state text.
        const QVariant s = status == QLatin1String("NULL") ? QVariant() : QVariant(status);
        switch (art) {
        case Art::rechnung:
            // The company is always 1 and the payment kind always BAR. The test for changing the
            // payment kind relies on BAR as the value that must survive a refusal.
            this->zeile_einfuegen(QStringLiteral("Rechnung"),
                                  {QStringLiteral("Rechnung_Nr"), QStringLiteral("Mandant_ID"),
                                   QStringLiteral("Status"), QStringLiteral("Zahlung_Status"),
                                   QStringLiteral("ZBON_Nr"), QStringLiteral("Zahlung_Art")},
                                  {nummer, 1, s, zahlung_status,
                                   zbon > 0 ? QVariant(zbon) : QVariant(), QStringLiteral("BAR")});
            break;
        case Art::lieferschein:
            // A delivery note takes only the state; zahlung_status and zbon are ignored for this
            // kind, as they are for offers and orders.
            this->zeile_einfuegen(QStringLiteral("Lieferschein"),
                                  {QStringLiteral("Lieferschein_Nr"), QStringLiteral("Mandant_ID"),
                                   QStringLiteral("Status")},
                                  {nummer, 1, s});
            break;
        case Art::angebot:
        case Art::auftrag:
            // Offers and orders share one table. The kind shows only in which number column is
            // filled: an offer 7 gets Angebot_Nr = 7 and leaves Auftrag_Nr unset.
            this->zeile_einfuegen(
                QStringLiteral("angebote_auftraege"),
                {art == Art::angebot ? QStringLiteral("Angebot_Nr") : QStringLiteral("Auftrag_Nr"),
                 QStringLiteral("Mandant_ID"), QStringLiteral("Status")},
                {nummer, 1, s});
            break;
        }
    }

    // Opens a connection for this one call and passes on what f returns. The connection ends with
    // the call, so f must return values and nothing that refers to the connection.
    template<typename F> auto mit_verbindung(F f)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return f(v);
    }

    // Reads the state over its own connection, after the one that made the change is gone, so it
    // reports what was really stored. It looks in company 1, matching kopf_anlegen.
    belegzustand::Zustand zustand(Art art, qint64 nummer)
    {
        return mit_verbindung(
            [&](ado::Connection &v) { return belegzustand::lesen(v, art, nummer, 1); });
    }
};

// Each TYPED_TEST below runs once for every type in Datenbankarten; Artname supplies the readable
// suffix of the test name.
TYPED_TEST_SUITE(Belegzustand, Datenbankarten, Artname);

const QString erstellt_meldung = QStringLiteral(
    "Die Rechnung Nr. 7 ist bereits erstellt und wird nicht mehr geändert. Ein erstellter Beleg "
    "wird nur über seine Stornierung korrigiert.");
const QString storniert_meldung =
    QStringLiteral("Die Rechnung Nr. 7 ist storniert und wird nicht mehr geändert.");
// Takes precedence over the message for a created invoice: a head with ERSTELLT and Z-BON number 4
// is refused with this text, one with ERSTELLT and no closing with erstellt_meldung.
const QString gezaehlt_meldung = QStringLiteral(
    "Die Rechnung Nr. 7 ist mit dem Z-BON Nr. 4 abgerechnet und wird nicht mehr geändert. Ein "
    "abgerechneter Beleg wird nur über seine Stornierung korrigiert.");

// One row of the transition table. The rows are filled by position, so a new field belongs at the
// end, or every row has to be adapted.
struct Fall
{
    const char *name;
    Art art;
    QString status, zahlung;
    // 0 means not counted by any closing; kopf_anlegen then stores NULL in ZBON_Nr.
    qint64 zbon;
    Wechsel wechsel;
    Ergebnis::Art erwartet;
    QString status_danach, zahlung_danach;
    QString meldung; // with a refusal
};

// Every transition from every state it may meet: allowed, already done, or refused with the
// message naming the document; the stored state afterwards as the table says.
TYPED_TEST(Belegzustand, UebergaengeNachTabelle)
{
    using E = Ergebnis::Art;
    const QString O = QStringLiteral("OFFEN"), ER = QStringLiteral("ERSTELLT"),
                  ST = QStringLiteral("STORNIERT"), G = QStringLiteral("GEBUCHT"),
                  M = QStringLiteral("MAHNUNG_1"), F = QStringLiteral("FERTIG"),
                  N = QStringLiteral("NULL");
    // Cancelling has two forms. An open invoice with OFFEN and MAHNUNG_1 goes through
    // stornieren_offen and ends with STORNIERT in both columns. A created one goes through
    // stornieren, keeps ERSTELLT and gets STORNIERT only as payment state, even if a closing has
    // counted it. Either column holding STORNIERT is enough to refuse erstellen. Paying an open
    // invoice also creates it: OFFEN becomes ERSTELLT with GEBUCHT.
    const Fall faelle[] = {
        {"offen erstellen",
         Art::rechnung,
         O,
         {},
         0,
         Wechsel::erstellen,
         E::ausgefuehrt,
         ER,
         {},
         {}},
        {"ohne Zustand erstellen",
         Art::rechnung,
         N,
         {},
         0,
         Wechsel::erstellen,
         E::ausgefuehrt,
         ER,
         {},
         {}},
        {"erstellt erstellen", Art::rechnung, ER, G, 0, Wechsel::erstellen, E::schon, ER, G, {}},
        {"storniert offen erstellen", Art::rechnung, ST, ST, 0, Wechsel::erstellen, E::abgelehnt,
         ST, ST, storniert_meldung},
        {"offen storniert erstellen", Art::rechnung, O, ST, 0, Wechsel::erstellen, E::abgelehnt, O,
         ST, storniert_meldung},
        {"offen stornieren",
         Art::rechnung,
         O,
         M,
         0,
         Wechsel::stornieren_offen,
         E::ausgefuehrt,
         ST,
         ST,
         {}},
        {"erstellt offen stornieren",
         Art::rechnung,
         ER,
         {},
         0,
         Wechsel::stornieren_offen,
         E::abgelehnt,
         ER,
         {},
         erstellt_meldung},
        {"storniert offen stornieren",
         Art::rechnung,
         ST,
         ST,
         0,
         Wechsel::stornieren_offen,
         E::schon,
         ST,
         ST,
         {}},
        {"erstellt stornieren",
         Art::rechnung,
         ER,
         M,
         0,
         Wechsel::stornieren,
         E::ausgefuehrt,
         ER,
         ST,
         {}},
        {"gezaehlt stornieren",
         Art::rechnung,
         ER,
         G,
         4,
         Wechsel::stornieren,
         E::ausgefuehrt,
         ER,
         ST,
         {}},
        {"zweimal stornieren", Art::rechnung, ER, ST, 4, Wechsel::stornieren, E::schon, ER, ST, {}},
        {"offen mit Gegenbuchung",
         Art::rechnung,
         O,
         {},
         0,
         Wechsel::stornieren,
         E::abgelehnt,
         O,
         {},
         QStringLiteral("Die Rechnung Nr. 7 ist noch nicht erstellt.")},
        {"offen bezahlen", Art::rechnung, O, {}, 0, Wechsel::bezahlen, E::ausgefuehrt, ER, G, {}},
        {"gemahnt bezahlen", Art::rechnung, ER, M, 4, Wechsel::bezahlen, E::ausgefuehrt, ER, G, {}},
        {"bezahlt bezahlen", Art::rechnung, ER, G, 0, Wechsel::bezahlen, E::schon, ER, G, {}},
        {"storniert bezahlen", Art::rechnung, ER, ST, 0, Wechsel::bezahlen, E::abgelehnt, ER, ST,
         storniert_meldung},
        {"Lieferschein erstellen",
         Art::lieferschein,
         O,
         {},
         0,
         Wechsel::erstellen,
         E::ausgefuehrt,
         ER,
         {},
         {}},
        {"Lieferschein erstellt",
         Art::lieferschein,
         ER,
         {},
         0,
         Wechsel::erstellen,
         E::schon,
         ER,
         {},
         {}},
        {"Angebot umwandeln",
         Art::angebot,
         ER,
         {},
         0,
         Wechsel::umwandeln,
         E::ausgefuehrt,
         F,
         {},
         {}},
        {"Angebot umgewandelt", Art::angebot, F, {}, 0, Wechsel::umwandeln, E::schon, F, {}, {}},
        {"Auftrag umwandeln",
         Art::auftrag,
         ER,
         {},
         0,
         Wechsel::umwandeln,
         E::ausgefuehrt,
         F,
         {},
         {}},
    };
    qint64 nummer = 7;
    for (const Fall &f : faelle) {
        // The EXPECT checks let the loop go on after a failure, so the trace is what tells which
        // row failed.
        SCOPED_TRACE(f.name);
        // All three tables are emptied because every row reuses number 7, and a head left by the
        // previous row would be found in place of the new one.
        this->ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        this->ausfuehren(QStringLiteral("DELETE FROM Lieferschein"));
        this->ausfuehren(QStringLiteral("DELETE FROM angebote_auftraege"));
        this->kopf_anlegen(f.art, nummer, f.status, f.zahlung, f.zbon);
        const Ergebnis e = this->mit_verbindung([&](ado::Connection &v) {
            return belegzustand::wechseln(v, f.art, nummer, 1, f.wechsel);
        });
        EXPECT_EQ(e.art, f.erwartet);
        // The message is compared only for refusals; the empty message in the other rows is a
        // filler and is not checked.
        if (f.erwartet == E::abgelehnt) {
            EXPECT_EQ(e.meldung, f.meldung);
        }
        // The state is read back for every outcome. For a refused or already done change the
        // expected values equal the starting ones, which proves that nothing was written.
        const belegzustand::Zustand z = this->zustand(f.art, nummer);
        // A NULL state is expected as an empty string; QString compares null and empty as equal.
        EXPECT_EQ(z.status, f.status_danach == N ? QString() : f.status_danach);
        EXPECT_EQ(z.zahlung_status, f.zahlung_danach);
    }
}

TYPED_TEST(Belegzustand, UnbekannterBelegUndNichtVorgesehenerWechsel)
{
    // No head with number 99 was inserted. A missing document comes back as a result with its own
    // message, not as an exception.
    const Ergebnis e = this->mit_verbindung([](ado::Connection &v) {
        return belegzustand::wechseln(v, Art::lieferschein, 99, 1, Wechsel::erstellen);
    });
    EXPECT_EQ(e.art, Ergebnis::Art::nicht_gefunden);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Der Lieferschein Nr. 99 wurde nicht gefunden; er wurde "
                             "vielleicht an einem anderen Arbeitsplatz gelöscht."));
    this->kopf_anlegen(Art::lieferschein, 3, QStringLiteral("OFFEN"));
    // Called twice on purpose. The first call stores invoice number 12 through the extra column;
    // the second is refused and names 12, which it can only have from the stored row.
    const auto berechnen = [this] {
        return this->mit_verbindung([](ado::Connection &v) {
            return belegzustand::wechseln(v, Art::lieferschein, 3, 1, Wechsel::berechnen,
                                          {{QStringLiteral("Rechnung_Nr"), 12}});
        });
    };
    EXPECT_TRUE(berechnen().ok());
    const Ergebnis zweimal = berechnen();
    EXPECT_EQ(zweimal.art, Ergebnis::Art::abgelehnt);
    EXPECT_EQ(zweimal.meldung,
              QStringLiteral("Der Lieferschein Nr. 3 ist bereits mit der Rechnung Nr. 12 "
                             "berechnet."));
    // Puts the note back to OFFEN, a state from which erstellen is otherwise allowed, so that the
    // last check can show whether one of the two calls below changed it.
    this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Status = 'OFFEN'"));
    // A delivery note has no payment; the state columns are never set through the extras.
    this->mit_verbindung([](ado::Connection &v) {
        // A change that the kind does not have at all is an error in the caller and throws;
        // abgelehnt is for changes that only the present state forbids.
        EXPECT_THROW(belegzustand::wechseln(v, Art::lieferschein, 3, 1, Wechsel::bezahlen),
                     ado::Error);
        EXPECT_THROW(belegzustand::wechseln(v, Art::lieferschein, 3, 1, Wechsel::erstellen,
                                            {{QStringLiteral("Status"), QStringLiteral("OFFEN")}}),
                     ado::Error);
        return 0;
    });
    // Still OFFEN: both calls threw before any new state was stored.
    EXPECT_EQ(this->zustand(Art::lieferschein, 3).status, QStringLiteral("OFFEN"));
}

// Lines and the payment kind change only while the document is open and uncounted.
TYPED_TEST(Belegzustand, ZeilenUndZahlungsartNurOffen)
{
    struct Z
    {
        const char *name;
        Art art;
        QString status, zahlung;
        qint64 zbon;
        bool erlaubt;
        QString meldung;
    };
    // The same state means different things by kind: ERSTELLT locks an invoice or delivery note,
    // while an offer with ERSTELLT can still be changed and is locked only by FERTIG.
    const Z faelle[] = {
        {"offen", Art::rechnung, QStringLiteral("OFFEN"), {}, 0, true, {}},
        {"ohne Zustand", Art::rechnung, QStringLiteral("NULL"), {}, 0, true, {}},
        {"erstellt", Art::rechnung, QStringLiteral("ERSTELLT"), {}, 0, false, erstellt_meldung},
        {"gezaehlt", Art::rechnung, QStringLiteral("ERSTELLT"), {}, 4, false, gezaehlt_meldung},
        {"offen storniert", Art::rechnung, QStringLiteral("STORNIERT"), QStringLiteral("STORNIERT"),
         0, false, storniert_meldung},
        {"Lieferschein erstellt",
         Art::lieferschein,
         QStringLiteral("ERSTELLT"),
         {},
         0,
         false,
         QStringLiteral("Der Lieferschein Nr. 7 ist bereits erstellt und wird nicht mehr "
                        "geändert. Ein erstellter Beleg wird nur über seine Stornierung "
                        "korrigiert.")},
        {"Angebot offen", Art::angebot, QStringLiteral("ERSTELLT"), {}, 0, true, {}},
        {"Angebot umgewandelt",
         Art::angebot,
         QStringLiteral("FERTIG"),
         {},
         0,
         false,
         QStringLiteral("Das Angebot Nr. 7 wurde bereits in einen Verkauf umgewandelt und wird "
                        "nicht mehr geändert.")},
    };
    for (const Z &f : faelle) {
        SCOPED_TRACE(f.name);
        this->ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        this->ausfuehren(QStringLiteral("DELETE FROM Lieferschein"));
        this->ausfuehren(QStringLiteral("DELETE FROM angebote_auftraege"));
        this->kopf_anlegen(f.art, 7, f.status, f.zahlung, f.zbon);
        // The flag that a window reads and the check made when changing must agree, so both are
        // compared with the same expected value.
        EXPECT_EQ(this->zustand(f.art, 7).offen, f.erlaubt);
        const Ergebnis e = this->mit_verbindung(
            [&](ado::Connection &v) { return belegzustand::zeilen_aendern(v, f.art, 7, 1); });
        EXPECT_EQ(e.ok(), f.erlaubt);
        // Unlike in the transition table, the message is compared for allowed rows too and must
        // then be empty.
        EXPECT_EQ(e.meldung, f.meldung);
        // zahlungsart_setzen takes no kind and works on invoices only, so the other kinds stop
        // here.
        if (f.art != Art::rechnung)
            continue;
        const Ergebnis k = this->mit_verbindung([&](ado::Connection &v) {
            return belegzustand::zahlungsart_setzen(v, 7, 1, QStringLiteral("EC"));
        });
        EXPECT_EQ(k.ok(), f.erlaubt);
        // Reads the stored value: EC if the change was allowed, otherwise the BAR that
        // kopf_anlegen wrote.
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = 7")),
                  f.erlaubt ? QStringLiteral("EC") : QStringLiteral("BAR"));
    }
}

// What a window showed is out of date when another workstation changed the document meanwhile:
// the change it then asks for is refused by the state the other left, never written over it.
TYPED_TEST(Belegzustand, ZweiterArbeitsplatzDazwischen)
{
    this->kopf_anlegen(Art::rechnung, 7, QStringLiteral("OFFEN"));
    ASSERT_TRUE(this->zustand(Art::rechnung, 7).offen); // what this workstation saw

    // The other prints it, and a Z closing counts it.
    this->mit_verbindung([](ado::Connection &v) {
        // The order matters, as a closing counts only created invoices: first erstellen, then
        // zaehlen, which marks this one invoice with closing number 4 and returns 1.
        EXPECT_TRUE(belegzustand::wechseln(v, Art::rechnung, 7, 1, Wechsel::erstellen).ok());
        EXPECT_EQ(belegzustand::zaehlen(v, 1, 4), 1);
        return 0;
    });
    const Ergebnis storno = this->mit_verbindung([](ado::Connection &v) {
        return belegzustand::wechseln(v, Art::rechnung, 7, 1, Wechsel::stornieren_offen);
    });
    EXPECT_EQ(storno.art, Ergebnis::Art::abgelehnt);
    EXPECT_EQ(storno.meldung, gezaehlt_meldung);
    const Ergebnis zeilen = this->mit_verbindung(
        [](ado::Connection &v) { return belegzustand::zeilen_aendern(v, Art::rechnung, 7, 1); });
    EXPECT_EQ(zeilen.meldung, gezaehlt_meldung);

    // Inside a booking the refusal rolls back what the booking wrote before it.
    const Public::Buchungslauf l =
        Public::buchung_ausfuehren({}, QStringLiteral("Test"), [](ado::Connection &v) {
            // Written before the check on purpose, so that there is a row for the rollback to
            // remove.
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, Menge) VALUES "
                                     "(7, 1, 1)"));
            // verlangen turns the refusal into the end of the booking; the message then reaches
            // the caller through the result of buchung_ausfuehren.
            belegzustand::verlangen(belegzustand::zeilen_aendern(v, Art::rechnung, 7, 1));
            return Public::Buchungsbeleg {};
        });
    EXPECT_EQ(l.ausgang, Public::Buchungsausgang::nicht_gebucht);
    EXPECT_EQ(l.meldung, gezaehlt_meldung);
    // Counts the whole table, so the test depends on Verkauf being empty at the start.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 0);
}

// A Z closing marks the created invoices nobody counted yet, of its company only; the closings of
// older versions mark up to their last number or their time.
TYPED_TEST(Belegzustand, ZaehlenMarktNurErstellteUngezaehlte)
{
    // Six invoices, each with one reason to be marked or left out: 1 already carries closing 2, 2
    // is plainly due, 3 is open, 4 is created and cancelled, 5 has a date for the time limit, 6
    // belongs to another company.
    this->kopf_anlegen(Art::rechnung, 1, QStringLiteral("ERSTELLT"), {}, 2);
    this->kopf_anlegen(Art::rechnung, 2, QStringLiteral("ERSTELLT"));
    this->kopf_anlegen(Art::rechnung, 3, QStringLiteral("OFFEN"));
    this->kopf_anlegen(Art::rechnung, 4, QStringLiteral("ERSTELLT"), QStringLiteral("STORNIERT"));
    this->kopf_anlegen(Art::rechnung, 5, QStringLiteral("ERSTELLT"));
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = #2027-01-10 12:00:00# "
                                    "WHERE Rechnung_Nr = 5"));
    // Inserted directly because kopf_anlegen always writes company 1.
    this->zeile_einfuegen(
        QStringLiteral("Rechnung"),
        {QStringLiteral("Rechnung_Nr"), QStringLiteral("Mandant_ID"), QStringLiteral("Status")},
        {6, 2, QStringLiteral("ERSTELLT")});
    this->mit_verbindung([](ado::Connection &v) {
        // Closing 3 with last number 4: of invoices 1 to 4, the first is already marked and the
        // third is open, which leaves two. Invoice 5 lies above the limit.
        EXPECT_EQ(belegzustand::zaehlen(v, 1, 3, 4), 2); // 2 and 4
        // Closing 4 is limited by time instead of number. Invoice 5 is dated noon on 10 January
        // and the limit is midnight at the start of that day, so it stays unmarked; 2 and 4
        // already have their mark from the call before.
        EXPECT_EQ(belegzustand::zaehlen(v, 1, 4, std::nullopt,
                                        QDateTime(QDate(2027, 1, 10), QTime(0, 0))),
                  0);
        // Without a limit invoice 5 is taken as well. Invoice 3 is still open and 6 is not in
        // company 1, so the count is 1.
        EXPECT_EQ(belegzustand::zaehlen(v, 1, 5), 1); // 5
        return 0;
    });
    QStringList marken;
    for (qint64 nr = 1; nr <= 6; ++nr)
        marken << Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ZBON_Nr FROM Rechnung WHERE Rechnung_Nr = %1").arg(nr));
    // One entry per invoice from 1 to 6, with an empty string for no mark. Invoice 1 keeps its 2,
    // which shows that a later closing does not overwrite an earlier mark, and 4 appears nowhere
    // because that closing found nothing.
    EXPECT_EQ(marken,
              (QStringList {QStringLiteral("2"), QStringLiteral("3"), QString(),
                            QStringLiteral("3"), QStringLiteral("5"), QString()}));
}

} // namespace rechnungtest
