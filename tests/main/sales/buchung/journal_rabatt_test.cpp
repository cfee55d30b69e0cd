// A line deleted in the counter sale's journal from an open invoice paid in cash: the discount
// lines the sale made beside the article go with it, and no deletion pays back more than the
// invoice took. The expected cash is the sum of the lines the case keeps, by the test's own
// figures.

#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_posten.h"
#include "tests/main/sales/buchung/buchung_fixture.h"

namespace buchungstest {

template<typename Art> class JournalRabatt : public Ladendaten<Art>
{
};
TYPED_TEST_SUITE(JournalRabatt, Datenbankarten, Artname);

// A line of the sale as the counter sale writes it: an article, or a line of no article (a
// discount named "Rabatt ..." as the sale's entry names it, or a voucher typed by hand).
struct Journalposten
{
    const char *name;
    bool artikel; // Cola, Heft or none
    const char *brutto, *netto; // unit prices
    const char *menge = "1"; // negative: taken back
};

inline const Journalposten cola {"Cola", true, "10", "8.4"};
inline const Journalposten cola_rabatt {"Rabatt 0.50 €", false, "-0.5", "-0.42"};
inline const Journalposten heft {"Heft", true, "5.95", "5"};
inline const Journalposten heft_rabatt {"Rabatt 10 %", false, "-0.6", "-0.5"};
inline const Journalposten gutschein {"Gutschein", false, "-12", "-10.08"};
inline const Journalposten cola_zurueck {"Cola", true, "10", "8.4", "-1"};
inline const Journalposten cola_zurueck_rabatt {"Rabatt 0.50 €", false, "-0.5", "-0.42", "-1"};

TYPED_TEST(JournalRabatt, RabattGehtMitUndNieMehrZurueckAlsEingenommen)
{
    using Art = belege::Postenergebnis::Art;
    struct Fall
    {
        const char *name;
        std::vector<Journalposten> zeilen; // in the order of the sale
        const char *loeschen; // the line deleted in the journal
        Art art;
        std::vector<const char *> bleiben; // the lines afterwards
        QString meldung; // with a refusal; "%1" the invoice
    };
    const QString unter_null = QStringLiteral(
        "Die Position wurde nicht gelöscht. Die Rechnung Nr. 1 käme sonst auf die Summe -6,05, "
        "unter 0: Es würde mehr erstattet, als mit dem Beleg eingenommen wurde. Bitte löschen Sie "
        "zuerst die Rabatt- und Gutschriftzeilen, oder stornieren Sie den Beleg.");
    const QString nur_rabatte = QStringLiteral(
        "Die Position wurde nicht gelöscht. Die Rechnung Nr. 1 behielte sonst nur Rabattzeilen "
        "ohne ihren Artikel. Bitte löschen Sie zuerst die Rabattzeilen, oder stornieren Sie den "
        "Beleg.");
    const Fall faelle[] = {
        // 10,00 less 0,50 paid 9,50 in cash: the article and its discount go, 9,50 comes back.
        {"Artikel mit Rabatt", {cola, cola_rabatt}, "Cola", Art::ausgefuehrt, {}},
        {"Artikel mit Rabatt vor einem anderen",
         {cola, cola_rabatt, heft, heft_rabatt},
         "Cola",
         Art::ausgefuehrt,
         {"Heft", "Rabatt 10 %"}},
        {"Artikel ohne Rabatt",
         {heft, cola, cola_rabatt},
         "Heft",
         Art::ausgefuehrt,
         {"Cola", "Rabatt 0.50 €"}},
        // The discount alone may go: the invoice takes the 0,50 more.
        {"nur der Rabatt",
         {cola, cola_rabatt, heft},
         "Rabatt 0.50 €",
         Art::ausgefuehrt,
         {"Cola", "Heft"}},
        // A Cola taken back pays 9,50 back (the sign on the quantity): its discount goes with
        // it too, and the invoice takes the 9,50 again.
        {"Rückgabe mit Rabatt",
         {heft, cola_zurueck, cola_zurueck_rabatt},
         "Cola",
         Art::ausgefuehrt,
         {"Heft"}},
        // 10 + 5,95 − 12 = 3,95 taken; without the Cola 6,05 would go back beyond it.
        {"Gutschein bliebe allein",
         {cola, heft, gutschein},
         "Cola",
         Art::abgelehnt,
         {"Cola", "Heft", "Gutschein"},
         unter_null},
        // A discount line that no article precedes is no article's: it stays and would be left
        // alone.
        {"Rabatt vor dem Artikel",
         {cola_rabatt, cola},
         "Cola",
         Art::abgelehnt,
         {"Rabatt 0.50 €", "Cola"},
         nur_rabatte},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        for (const Journalposten &p : f.zeilen) {
            verkauf::TmpZeile z = this->zeile(
                p.artikel
                    ? (QLatin1String(p.name) == QLatin1String("Cola") ? this->cola : this->heft)
                    : 0,
                p.menge, p.brutto, p.netto);
            z.bezeichnung = QString::fromUtf8(p.name);
            z.versandkosten = {};
            if (!p.artikel) {
                z.ek = {};
                z.lagerort.clear();
            }
            this->hinzufuegen(z);
        }
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.rechnung_status = QStringLiteral("OFFEN");
        a.zahlung_status = QStringLiteral("GEBUCHT");
        a.zahlung_art = QStringLiteral("BAR");
        ASSERT_EQ(verkauf::verkauf_abschliessen(a).ausgang,
                  verkauf::Abschlussergebnis::Ausgang::gebucht);
        const auto summe_von = [&](const std::vector<const char *> &namen) {
            double s = 0;
            for (const Journalposten &p : f.zeilen)
                if (std::any_of(namen.begin(), namen.end(), [&](const char *n) {
                        return QString::fromUtf8(n) == QString::fromUtf8(p.name);
                    }))
                    s += geld(p.menge).toDouble() * geld(p.brutto).toDouble();
            return s;
        };
        std::vector<const char *> alle;
        for (const Journalposten &p : f.zeilen)
            alle.push_back(p.name);
        this->pruefen_bar(summe_von(alle), false);

        const qint64 zeile =
            this->zahl(QStringLiteral("SELECT ID FROM Verkauf WHERE Artikel_Bezeichnung = %1")
                           .arg(ado::sql_text(QString::fromUtf8(f.loeschen))));
        const belege::Postenergebnis r =
            belege::verkaufszeile_loeschen(belege::rechnungen(), 1, 1, zeile);
        EXPECT_EQ(r.art, f.art);
        EXPECT_EQ(r.meldung, f.meldung);
        QStringList soll, ist;
        for (const char *n : f.bleiben)
            soll << QString::fromUtf8(n);
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral(
                 "SELECT Artikel_Bezeichnung FROM Verkauf WHERE Rechnung_Nr = 1 ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            ist << rs.Fields(0).Value().toString();
        EXPECT_EQ(ist, soll);
        // The cash follows the lines that stay, never past what came.
        this->pruefen_bar(summe_von(f.bleiben), true);
        this->bestand_gleich_protokoll();
    }
}

} // namespace buchungstest
