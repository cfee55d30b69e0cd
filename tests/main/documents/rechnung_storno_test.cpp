/*
 * Cancels invoices in a test database through belege::rechnung_stornieren and then reads the
 * tables back with SQL to check what was booked. The fixture builds on Belegdatenbank:
 * daten_anlegen() supplies the article, rechnung() the usual invoice, stornieren() the order, and
 * small readers fetch stock, sums and whole table contents. Tests that loop over cases empty
 * Rechnung and Verkauf first, because the next invoice number and the row counts depend on what is
 * stored. Later tests disturb the cancellation with failing statements, a deadlock, a second till,
 * a repeated key and a broken network. The last test compares message texts and needs no database.
 */
#include "main/core/buchungslauf.h"
#include "main/core/nummernvergabe.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "main/reports/auswertung.h"
#include "platform/ado/engine.h"
#include "platform/ado/session.h"
#include "platform/forms/dialogs.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/documents/rechnung_testdaten.h"
#include "tests/support/deadlock.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace rechnungtest {

// Invoice 5 of company 1 (customer Meier) with three lines: 2 pieces of the article from
// "Lager 1", 1 "Karton" (6 pieces) of it, and a line of an article that is no longer linked.
// The article's stock is 10, in "Lager 1" too. Company 2 has an invoice 5 of its own. Counter
// sales keep stock.
template<typename Art> class Storno : public Belegdatenbank<Art>
{
public:
    // Adds to the base's data, which has to exist first: number assignment, the setting that makes
    // counter sales keep stock, and the article. Without that setting the stock checks below would
    // have no movement to see.
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        Public::nummernvergabe_einrichten();
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Bestandspflege_Lagerverkauf"),
                                     QStringLiteral("1"));
        // The base class depends on the template parameter, so its members are found only through
        // this->. The same holds in the test bodies.
        artikel_id = this->artikel(10);
    }

    // Stores the invoice described at the class, with the given Status on the head of company 1
    // and a reminder as its payment status. The totals are 20.00 + 20.00 + 16.65 = 56.65 net and
    // 23.80 + 23.80 + 19.80 = 67.40 gross, a VAT of 10.75. Many expected values below rest on
    // these numbers, so a changed quantity or price here has to be followed through there.
    void rechnung(const QString &status)
    {
        this->kopf(belege::rechnungen(), 5, 1, status, this->meier);
        // Has no condition on the company and has to run before the head of company 2 is created:
        // later it would change that invoice too, as it has number 5 as well.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'MAHNUNG_1' WHERE "
                                        "Rechnung_Nr = 5"));
        // One Zeile serves for all lines. zeile() stores what z holds at that moment, so a field
        // that isn't set again carries over to the next line. The first line keeps the preset
        // quantity and prices, 2 pieces at 10.00 net.
        typename Belegdatenbank<Art>::Zeile z;
        z.rechnung = 5;
        z.art_id = artikel_id;
        z.lager = QStringLiteral("Lager 1");
        this->zeile(z);
        z.menge = 1;
        z.vk = 20;
        z.vk_brutto = 23.8;
        z.vpe = QStringLiteral("Karton");
        this->zeile(z);
        // Without an article ID the cancellation has to look for the article by its number. That
        // search fails here and yields the notice storno_artikel_fehlt. The store name stays set
        // from the lines before.
        z.art_id = 0;
        z.vpe.clear();
        z.menge = 3;
        z.vk = 5.55;
        z.vk_brutto = 6.6;
        this->zeile(z);
        // Same number, other company: a cancellation that forgot the company in one of its
        // conditions would change these rows or count them.
        this->kopf(belege::rechnungen(), 5, 2, QStringLiteral("ERSTELLT"), this->meier);
        z.mandant = 2;
        this->zeile(z);
    }

    // Cancels for company 1 as employee 7, a number the checks look for in the reversing lines. No
    // key is set, so two calls are two separate requests, and the second is answered with
    // bereits_storniert; tests of the key fill a Stornoauftrag themselves.
    belege::Stornoergebnis stornieren(bool bestand = true, qint64 nummer = 5)
    {
        belege::Stornoauftrag a;
        a.nummer = nummer;
        a.mandant = 1;
        a.bestand_zurueck = bestand;
        a.mitarbeiter_id = 7;
        return belege::rechnung_stornieren(a);
    }

    // An id of 0 stands for the fixture's article, since a default argument can't name a
    // non-static member.
    double bestand(qint64 id = 0)
    {
        return this->dezimal(
            QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id ? id : artikel_id));
    }
    // The stock of one article in one store, kept apart from the total in Artikel. Both have to
    // move together, which is why many tests read both.
    double lager(qint64 id = 0, const QString &name = QStringLiteral("Lager 1"))
    {
        return this->dezimal(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                            "Artikel_ID = %1 AND Lager = '%2'")
                                 .arg(id ? id : artikel_id)
                                 .arg(name));
    }
    QString wert(const QString &sql) { return Public::Datenbank_Abfrage(sql); }

    // Every row of the tables a cancellation writes.
    QString stand()
    {
        // Builds one text out of the tables, so that two states can be compared with a single ==.
        // ORDER BY ID fixes the order of the rows, and SELECT * takes in new columns without a
        // change here.
        QString s;
        for (const char *tabelle :
             {"Rechnung", "Verkauf", "Artikel", "Artikel_Lager", "Bestandsaenderungen"}) {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT * FROM %1 ORDER BY ID")
                                                   .arg(QString::fromLatin1(tabelle)));
                 !rs.Eof(); rs.MoveNext()) {
                // The separators keep neighbouring values apart: without them "1" and "23" would
                // read the same as "12" and "3".
                for (int i = 0; i < rs.FieldCount(); ++i)
                    s += rs.Fields(i).Value().toString() + QLatin1Char(';');
                s += QLatin1Char('\n');
            }
        }
        return s;
    }

    // The net, gross and VAT sums of company 1's lines of these invoices.
    QStringList summen(const QString &nummern)
    {
        // The result has the order of the columns listed: total gross, total net, VAT, single
        // price net, single price gross. Four fixed decimals round off the noise of binary
        // fractions, so the sums can be compared as text. The numbers go into IN (...) as they
        // are, so a list such as "5, 6" works as well as a subquery.
        QStringList s;
        for (const char *spalte : {"VK_GESAMT", "VK_GESAMT_netto", "MwSt", "VK", "VK_brutto"})
            s << QString::number(
                this->dezimal(QStringLiteral("SELECT SUM(%1) FROM Verkauf WHERE Mandant_ID = 1 "
                                             "AND Rechnung_Nr IN (%2)")
                                  .arg(QString::fromLatin1(spalte), nummern)),
                'f', 4);
        return s;
    }

    // Set by daten_anlegen(); the readers and rechnung() depend on it.
    qint64 artikel_id = 0;
};

// Runs each TYPED_TEST below once for every database type in Datenbankarten. SQL in these tests
// therefore has to work on all of them, or the test has to skip itself.
TYPED_TEST_SUITE(Storno, Datenbankarten, Artname);

using belege::Stornoergebnis;
using belege::Stornohinweis;

// Yielded by a line whose article can't be found, such as the third line of rechnung(). Notices
// are compared whole: text, box style and title.
const Stornohinweis storno_artikel_fehlt {
    QStringLiteral("Die Artikel ID wurde anhand der Artikelnummer nicht gefunden. Bestand "
                   "Korrektur kann nicht ordnungsgemäß durchgeführt werden."),
    forms::vbInformation, QString()};

// A printed invoice: a reversing invoice with the next number whose lines negate the stored
// totals, the goods back in their store, the other company untouched.
TYPED_TEST(Storno, GedruckteRechnungWirdGegengebuchtUndBestandKommtZurueck)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    // Pins the clock to 1 January 2027, so that the dates the cancellation writes are known. It
    // has to be a named object: a temporary would be gone before the cancellation runs.
    const Feste_uhr uhr(Feste_uhr::neujahr());
    // Read before the cancellation, to be compared with the value after it.
    const QString fremd =
        this->wert(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Mandant_ID = 2"));
    const Stornoergebnis e = this->stornieren();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    // The highest number of company 1 is 5, so the reversal gets 6. The invoice of company 2 plays
    // no part in this.
    EXPECT_EQ(e.neue_nummer, 6);
    EXPECT_EQ(e.hinweise, QList<Stornohinweis>({storno_artikel_fehlt}));

    const QString heute = QStringLiteral("01.01.2027");
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Rechnung_Nr = "
                                        "5 AND Mandant_ID = 1")),
              QStringLiteral("STORNIERT"));
    // The first ten characters are the day; a time behind it isn't compared.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_Datum FROM Rechnung WHERE Rechnung_Nr = 5 "
                                        "AND Mandant_ID = 1"))
                  .left(10),
              heute);
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Mandant_ID = 2")),
        fremd);
    // The reversing head.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Status FROM Rechnung WHERE Rechnung_Nr = 6")),
              QStringLiteral("ERSTELLT"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Rechnung_Nr = "
                                        "6")),
              QStringLiteral("STORNIERT"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Ku_ID FROM Rechnung WHERE Rechnung_Nr = 6")),
              this->meier);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_ZIEL FROM Rechnung WHERE Rechnung_Nr = 6"))
                  .left(10),
              heute);
    // Amount and VAT sum to zero; each line is one piece at its negated total.
    EXPECT_EQ(this->summen(QStringLiteral("5, 6")),
              QStringList({"0.0000", "0.0000", "0.0000", "-21.1000", "-25.1000"}));
    // With a quantity of 1 the single price equals the total, so the last two values repeat the
    // net and the gross total.
    EXPECT_EQ(this->summen(QStringLiteral("6")),
              QStringList({"-67.4000", "-56.6500", "-10.7500", "-56.6500", "-67.4000"}));
    // One reversing line for each of the three positions, the one without an article included. The
    // count drops below 3 as soon as one line misses one of these values.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 6 AND "
                                        "Menge = 1 AND Verkauf_Art = 'Storno' AND "
                                        "Lieferschein_Nr = 0 AND Mitarbeiter_ID = 7 AND "
                                        "Artikel_Bezeichnung = 'STORNO Rechnung Nr. 5' AND "
                                        "Mandant_ID = 1 AND MwST_Satz = 19")),
              3);
    // 2 pieces and a carton of 6 back, in the store too, each with its log row.
    EXPECT_DOUBLE_EQ(this->bestand(), 18);
    EXPECT_DOUBLE_EQ(this->lager(), 18);
    // Two rows for three positions: the line without a found article books nothing and so logs
    // nothing.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE "
                                        "geaendert_durch = 'Zahlungseingänge STORNO ReNr.5'")),
              2);
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT SUM(Best_Buchung_Menge) FROM Bestandsaenderungen")),
        8);
}

// The reversal takes the purchase price of the goods back as it takes their turnover: each of
// its lines keeps the negated EK × quantity of its position (none where the position had none),
// so the evaluation's purchase total and profit are those of the goods that stayed sold.
TYPED_TEST(Storno, GegenbuchungNimmtDenEinkaufspreisZurueck)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    // 2 pieces at 4,1234 and a carton at 12,50; the free line keeps no purchase price.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET EK = 4.1234 WHERE Mandant_ID = 1 AND "
                                    "Rechnung_Nr = 5 AND Menge = 2"));
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET EK = 12.5 WHERE Mandant_ID = 1 AND "
                                    "Rechnung_Nr = 5 AND Menge = 1"));
    // Invoice 9 stays sold: 2 pieces of 10,00 net at 3,25.
    this->kopf(belege::rechnungen(), 9, 1, QStringLiteral("ERSTELLT"), this->meier);
    typename Belegdatenbank<TypeParam>::Zeile z;
    z.rechnung = 9;
    this->ausfuehren(
        QStringLiteral("UPDATE Verkauf SET EK = 3.25 WHERE ID = %1").arg(this->zeile(z)));
    // The same day is handed to the evaluation below, so that the reversal and the report agree on
    // the date.
    const Feste_uhr uhr(Feste_uhr::neujahr());
    const Stornoergebnis e = this->stornieren();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);

    // Reads the purchase prices as currency and not as double, so that four decimals such as
    // 8.2468 compare exactly. NULL becomes "-", which keeps a missing price distinct from a price
    // of zero. ORDER BY ID gives the order in which the lines were stored.
    const auto ek = [this](const QString &bedingung) {
        QStringList werte;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs =
                 v.Execute(QStringLiteral("SELECT EK FROM Verkauf WHERE Mandant_ID = 1 AND ")
                           + bedingung + QStringLiteral(" ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            werte << (rs.Fields(0).Value().isNull()
                          ? QStringLiteral("-")
                          : text::Currency::fromVariant(rs.Fields(0).Value())->toText());
        return werte;
    };
    // 4.1234 × 2 = 8.2468 and 12.50 × 1, both negated; the third position had no price and its
    // reversal gets none. The number is taken from the result, since invoice 9 has moved the next
    // number on.
    EXPECT_EQ(ek(QStringLiteral("Rechnung_Nr = %1").arg(e.neue_nummer)),
              QStringList({"-8.2468", "-12.5", "-"}));
    // Both filters let everything through, so the cancelled invoice and its reversal both enter
    // the sums and have to cancel each other out there.
    auswertung::Filter f;
    f.zahlung_status = QStringLiteral("alle");
    f.datum = QStringLiteral("ALLE");
    const auto a = auswertung::abfrage_bauen(f, 1, QDateTime(QDate(2027, 1, 1), QTime(12, 0)));
    // abfrage_bauen returns a variant, and std::get would throw if it held something other than a
    // query. Hence the fatal check before it.
    ASSERT_TRUE(std::holds_alternative<auswertung::Abfrage>(a));
    const auswertung::Summen s =
        auswertung::summen_lesen(std::get<auswertung::Abfrage>(a), std::nullopt, std::nullopt);
    // Amounts in ten-thousandths: 65000 is 6.50, the 2 × 3.25 of invoice 9, and 200000 is its
    // 20.00 net, which leaves a profit of 13.50. The 20.7468 of invoice 5 is gone, because the
    // reversal carries -20.7468.
    EXPECT_EQ(s.ek, text::Currency::fromTenThousandths(65000));
    EXPECT_EQ(s.gewinn(), text::Currency::fromTenThousandths(200000 - 65000));
}

// Stock goes back whenever the user asks, also for an open invoice, whose sale took the goods;
// only a printed invoice needs a reversal.
TYPED_TEST(Storno, StatusUndBestandswahl)
{
    struct Fall
    {
        const char *status;
        bool bestand;
        Stornoergebnis::Art art;
        double bestand_danach;
        qint64 rechnungen;
        const char *status_danach; // an open one counts nowhere as turnover
    };
    // Stock goes from 10 to 18 by 2 pieces and a carton of 6, or stays at 10. The count of heads
    // covers both companies, so 2 means that no reversal was made and 3 that there is one. An open
    // invoice gets STORNIERT as its Status, while a printed one keeps ERSTELLT and is balanced by
    // the reversal.
    const Fall faelle[] = {
        {"OFFEN", true, Stornoergebnis::Art::war_offen, 18, 2, "STORNIERT"},
        {"OFFEN", false, Stornoergebnis::Art::war_offen, 10, 2, "STORNIERT"},
        {"ERSTELLT", false, Stornoergebnis::Art::storniert, 10, 3, "ERSTELLT"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.status) + (f.bestand ? " mit Bestand" : " ohne Bestand"));
        // rechnung() stores number 5 again in each round, so the old rows have to go. Both stock
        // fields are set back too, since the first case leaves them at 18.
        this->ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 10"));
        this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = 10"));
        this->rechnung(QString::fromLatin1(f.status));
        const Stornoergebnis e = this->stornieren(f.bestand);
        EXPECT_EQ(e.art, f.art);
        EXPECT_DOUBLE_EQ(this->bestand(), f.bestand_danach);
        EXPECT_DOUBLE_EQ(this->lager(), f.bestand_danach);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), f.rechnungen);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Status FROM Rechnung WHERE Rechnung_Nr = 5 "
                                            "AND Mandant_ID = 1")),
                  QString::fromLatin1(f.status_danach));
        // The payment status becomes STORNIERT in each of these cases, whatever happens to Status.
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE "
                                            "Rechnung_Nr = 5 AND Mandant_ID = 1")),
                  QStringLiteral("STORNIERT"));
        if (f.art == Stornoergebnis::Art::war_offen) {
            // A payment date is written for a printed invoice, as the first test shows; an open
            // one stays without it.
            EXPECT_EQ(this->wert(QStringLiteral("SELECT Zahlung_Datum FROM Rechnung WHERE "
                                                "Rechnung_Nr = 5 AND Mandant_ID = 1")),
                      QString());
        }
    }
}

// The pieces of a packaging unit: the unit of that very name (case and outer blanks aside), as
// the sale priced it; a name that merely contains the unit is another unit.
TYPED_TEST(Storno, VerpackungseinheitVervielfachtDieMenge)
{
    struct Fall
    {
        const char *vpe;
        const char *einheiten; // the article's units
        double zurueck; // for a line of 2
    };
    // A line of 2 gives back 2 × 12 = 24 pieces when its unit is found, and 2 when it isn't. The
    // name may stand in any of the three places, and "Großkarton" or "Karton XL" is no match for
    // "Karton". A match without a quantity doesn't end the search: in the sixth case the second
    // "Karton" supplies the 12. "Stück" and an empty unit count as single pieces, even with a
    // quantity of 12 stored beside them.
    const Fall faelle[] = {
        {"Karton", "VPE1 = 'Karton', VPE1_Menge = 12", 24},
        {"Karton", "VPE1 = 'Großkarton', VPE1_Menge = 48, VPE2 = 'Karton', VPE2_Menge = 12", 24},
        {"Karton", "VPE2 = 'Großkarton', VPE2_Menge = 12", 2},
        {"Karton", "VPE3 = 'Karton XL', VPE3_Menge = 12", 2},
        {"karton", "VPE3 = ' Karton ', VPE3_Menge = 12", 24},
        {"Karton", "VPE1 = 'Karton', VPE2 = 'Karton', VPE2_Menge = 12", 24},
        {"Stück", "VPE1 = 'Stück', VPE1_Menge = 12", 2},
        {"", "VPE1 = '', VPE1_Menge = 12", 2},
        {"Palette", "VPE1 = 'Karton', VPE1_Menge = 12", 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.vpe) + " in " + f.einheiten);
        this->ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        // Clears all three units, as a case names only those it needs and would otherwise inherit
        // the rest from the case before.
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 10, VPE1 = NULL, VPE1_Menge "
                                        "= NULL, VPE2 = NULL, VPE2_Menge = NULL, VPE3 = NULL, "
                                        "VPE3_Menge = NULL"));
        // The unit names contain ß and ü, so they have to be read as UTF-8; fromLatin1 would
        // garble them.
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET ") + QString::fromUtf8(f.einheiten));
        // An open invoice is enough here: its goods go back in the same way, and no reversal has
        // to be made.
        this->kopf(belege::rechnungen(), 5, 1, QStringLiteral("OFFEN"), this->meier);
        typename Belegdatenbank<TypeParam>::Zeile z;
        z.rechnung = 5;
        z.art_id = this->artikel_id;
        z.vpe = QString::fromUtf8(f.vpe);
        this->zeile(z);
        ASSERT_EQ(this->stornieren().art, Stornoergebnis::Art::war_offen);
        EXPECT_DOUBLE_EQ(this->bestand(), 10 + f.zurueck);
    }
}

// Positions whose stock cannot go back: their notice, no stock change; the reversal is whole.
TYPED_TEST(Storno, HinweiseOhneBestandsbuchung)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    // The third line loses its number, the first article leaves the stock keeping.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET Artikel_Nr = '' WHERE ART_ID = 0"));
    // Takes effect for the first two lines, which both name this article. Lower case counts as
    // well.
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET POS = 'nein'"));
    const Stornoergebnis e = this->stornieren();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    const Stornohinweis pos {
        QStringLiteral("Dieser Artikel hat das POS Kennzeichen=NEIN. Diese als nicht "
                       "bestandsgpflegten Artikel werden unabhängig vom Schalter "
                       "[Bestandspflege Lagerverkauf] niemals im Lager korrigiert."),
        forms::vbInformation, QString()};
    const Stornohinweis ohne_nummer {
        QStringLiteral("Der Bestand des Artikel Schraube\r\rkann nicht im Lager korrigiert werden, "
                       "da dieser Artikel keine Artikelnummer hat und somit die Zuordnung nicht "
                       "möglich ist.\rKorrigieren Sie den Bestand in der Artikelverwaltung für "
                       "diesen Artikel bitte ggf. manuell!"),
        forms::vbOKOnly, QString()};
    // One notice for each position, in the order of the lines. The same notice comes twice, since
    // equal ones aren't merged.
    EXPECT_EQ(e.hinweise, QList<Stornohinweis>({pos, pos, ohne_nummer}));
    EXPECT_DOUBLE_EQ(this->bestand(), 10);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);
    // The reversal has all three lines: a position whose stock can't go back still has its
    // turnover taken back.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 6")), 3);

    // An article that is gone: its notice, nothing booked.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                    "Rechnung_Nr = 5 AND Mandant_ID = 1"));
    this->ausfuehren(QStringLiteral("DELETE FROM Verkauf WHERE ART_ID = 0 OR Rechnung_Nr = 6"));
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
    EXPECT_EQ(this->stornieren().hinweise,
              QList<Stornohinweis>({storno_artikel_fehlt, storno_artikel_fehlt}));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);
}

// A bundle of 3: the parts go back per bundle (2 and, for Null, 1) into their main stores, with
// one summary; a first part without number books no part.
TYPED_TEST(Storno, BundleBuchtSeineTeileZurueck)
{
    // The parts start with stocks of 5 and 7, in their main stores too. Different values show
    // which part was booked with which quantity.
    const qint64 teil1 = this->artikel(5);
    const qint64 teil2 = this->artikel(7);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Bezeichnung = 'Teil', Artikel_Nr "
                                    "= 'T', Mindest_Bestand = 0 WHERE ID IN (%1, %2)")
                         .arg(teil1)
                         .arg(teil2));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 2)")
                         .arg(this->artikel_id)
                         .arg(teil1));
    // NULL as the quantity per bundle counts as 1.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, NULL)")
                         .arg(this->artikel_id)
                         .arg(teil2));
    this->kopf(belege::rechnungen(), 5, 1, QStringLiteral("ERSTELLT"), this->meier);
    typename Belegdatenbank<TypeParam>::Zeile z;
    z.rechnung = 5;
    z.art_id = this->artikel_id;
    z.menge = 3;
    this->zeile(z);

    Stornoergebnis e = this->stornieren();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    // The bundle itself gets its 3 pieces back: 10 + 3 = 13. The first part gets 3 × 2 on top of
    // 5, which is 11, the second 3 × 1 on top of 7, which is 10.
    EXPECT_DOUBLE_EQ(this->bestand(), 13);
    EXPECT_DOUBLE_EQ(this->bestand(teil1), 11);
    EXPECT_DOUBLE_EQ(this->lager(teil1), 11);
    EXPECT_DOUBLE_EQ(this->bestand(teil2), 10);
    EXPECT_DOUBLE_EQ(this->lager(teil2), 10);
    // Both parts share one notice, its text appended part by part. The totals in it are the stocks
    // after the booking.
    EXPECT_EQ(e.hinweise,
              QList<Stornohinweis>(
                  {{QStringLiteral("Menge des zugehörigen Artikel Teil des aktuellen "
                                   "Bundle/Sammel Artikel wurde ebenfalls gebucht.\rNeuer "
                                   "Bestand (Gesamt) : 11\r\rMenge des zugehörigen Artikel "
                                   "Teil des aktuellen Bundle/Sammel Artikel wurde "
                                   "ebenfalls gebucht.\rNeuer Bestand (Gesamt) : 10\r\r"),
                    forms::vbInformation,
                    QStringLiteral("automatische Buchung zugehöriger Artikel "
                                   "des akt. Sammelartikels")}}));
    // The parts are logged under a source of their own, apart from the row of the bundle.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE "
                                        "geaendert_durch = 'Zahlungseingänge_Bundle STORNO "
                                        "ReNr.5'")),
              2);

    // The first part without a number: the notice, no part moves, the bundle itself does.
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Artikel_Nr = NULL WHERE ID = %1").arg(teil1));
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                    "Rechnung_Nr = 5"));
    // Cancels the same invoice again, so the stocks go on from the values above: the bundle from
    // 13 to 16, the first part stays at 11.
    e = this->stornieren();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    EXPECT_EQ(e.hinweise,
              QList<Stornohinweis>(
                  {{QStringLiteral("Der Bestand des zugehörigen Artikel Teil\r\r zum aktuellen "
                                   "Bundle/SammelArtikel kann nicht im Lager korrigiert werden, "
                                   "da er keine Artikelnummer hat und somit die Zuordnung nicht "
                                   "möglich ist.\rKorrigieren Sie den Bestand in der "
                                   "Artikelverwaltung für diesen Artikel bitte ggf. manuell!"),
                    forms::vbOKOnly, QString()}}));
    EXPECT_DOUBLE_EQ(this->bestand(), 16);
    EXPECT_DOUBLE_EQ(this->bestand(teil1), 11);
}

// With the stock log switched off the stock still moves, without log rows.
TYPED_TEST(Storno, OhneBestandsprotokollOhneProtokollzeilen)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    // A global switch, so it has to be set back before the first ASSERT. A failing ASSERT leaves
    // the test at once, and later tests would then run without the stock log.
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 1;
    const Stornoergebnis e = this->stornieren();
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    EXPECT_DOUBLE_EQ(this->bestand(), 18);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);
}

// A second cancellation, an unknown invoice: nothing changes. An invoice without lines gets a
// reversing head without lines.
TYPED_TEST(Storno, NurEinmalUndNurVorhandene)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    ASSERT_EQ(this->stornieren().art, Stornoergebnis::Art::storniert);
    // Taken after the first cancellation, so that the two refused calls below can be shown to
    // write nothing to these tables.
    const QString danach = this->stand();
    EXPECT_EQ(this->stornieren().art, Stornoergebnis::Art::bereits_storniert);
    EXPECT_EQ(this->stornieren(true, 99).art, Stornoergebnis::Art::nicht_gefunden);
    EXPECT_EQ(this->stand(), danach);

    this->kopf(belege::rechnungen(), 8, 1, QStringLiteral("ERSTELLT"), this->meier);
    // Without lines there is nothing to negate, yet the invoice still counts as cancelled and uses
    // up a number.
    const Stornoergebnis leer = this->stornieren(true, 8);
    ASSERT_EQ(leer.art, Stornoergebnis::Art::storniert);
    // Heads count for the numbers too: after head 8 (no lines) comes 9.
    EXPECT_EQ(leer.neue_nummer, 9);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Rechnung_Nr = 9")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 9")), 0);
}

// A failure at any statement: nothing of the cancellation stays; then it goes through once.
TYPED_TEST(Storno, FehlerAnJederStelleLaesstNichtsZurueck)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    const qint64 teil = this->artikel(5);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Nr = 'T', Mindest_Bestand = 0 "
                                    "WHERE ID = %1")
                         .arg(teil));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 2)")
                         .arg(this->artikel_id)
                         .arg(teil));
    // Taken once, before the first attempt: after each failed attempt the tables have to be back
    // at this state.
    const QString vorher = this->stand();
    Stornoergebnis e;
    int scheitern = 0;
    // Round by round the failure moves one statement further, from the first to the last. The loop
    // ends when the cancellation has fewer statements than the position of the failure, so that it
    // runs through undisturbed. The limit of 200 keeps the test from running endlessly.
    for (; scheitern < 200; ++scheitern) {
        int n = 0;
        QString gescheitert;
        // Counts the statements and throws at the chosen one. As n goes on counting, the failure
        // comes once per round; a cancellation that simply started again would succeed and end the
        // loop early.
        ado::setExecuteProbe([&](const QString &sql) {
            if (n++ == scheitern) {
                gescheitert = sql;
                throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
            }
        });
        e = this->stornieren();
        // Has to come off before stand() runs its own queries, and before n and gescheitert, which
        // the probe holds by reference, go out of scope.
        ado::setExecuteProbe({});
        if (e.art != Stornoergebnis::Art::fehlgeschlagen)
            break;
        SCOPED_TRACE(gescheitert.toStdString());
        ASSERT_EQ(this->stand(), vorher);
    }
    // Guards the test itself: if the probe were no longer called, the first round would succeed
    // and nothing would have been tested.
    EXPECT_GT(scheitern, 10);
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    // One reversal, whatever failed before it.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1")), 2);
    // A subquery in place of the numbers takes in whatever invoices company 1 has. A leftover line
    // of a failed round would shift the sums, which are those of the first test.
    EXPECT_EQ(this->summen(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung WHERE Mandant_ID = 1")),
              QStringList({"0.0000", "0.0000", "0.0000", "-21.1000", "-25.1000"}));
    EXPECT_DOUBLE_EQ(this->bestand(), 18);
    // The two lines return 2 + 6 = 8 bundles, each with 2 of the part: 5 + 16 = 21.
    EXPECT_DOUBLE_EQ(this->bestand(teil), 21);
}

// Chosen as a deadlock victim at any statement, the cancellation runs again whole: once.
TYPED_TEST(Storno, DeadlockOpferWirdWiederholt)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    int n = 0;
    ado::setExecuteProbe([&](const QString &sql) {
        // Hits the fifth statement, when part of the work is already under way. n is past 4 in the
        // repetition, so the second run goes through.
        if (n++ == 4) {
            deadlock_werfen(sql);
        }
    });
    const Stornoergebnis e = this->stornieren();
    ado::setExecuteProbe({});
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    // The invoice and one reversal. Work kept from the first run would show up here as a further
    // head, or as more than 18 in stock.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1")), 2);
    EXPECT_DOUBLE_EQ(this->bestand(), 18);
}

// Goods sold at the till go back into the store the line names, else into the main store, and
// the serial number the sale took is free again; without the stock question's Yes nothing moves.
TYPED_TEST(Storno, WareUndSeriennummerZurueckInIhrLager)
{
    // A second store besides "Lager 1", empty at first, so that goods returned to it can be told
    // from those that go to the main store.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                    "Mindest_Bestand_Lager) VALUES ('Kasse', %1, 0, 0)")
                         .arg(this->artikel_id));
    for (const bool zurueck : {false, true}) {
        SCOPED_TRACE(zurueck ? "mit Bestand" : "ohne Bestand");
        this->ausfuehren(QStringLiteral("DELETE FROM Rechnung"));
        this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        // A row in this table means that the serial number is free. Emptied first, it can hold
        // SN-7 afterwards only if the cancellation put it there.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN"));
        this->kopf(belege::rechnungen(), 5, 1, QStringLiteral("ERSTELLT"), this->meier);
        typename Belegdatenbank<TypeParam>::Zeile z;
        z.rechnung = 5;
        z.art_id = this->artikel_id;
        z.menge = 1;
        z.lager = QStringLiteral("Kasse");
        const qint64 mit_nummer = this->zeile(z);
        this->ausfuehren(QStringLiteral("UPDATE Verkauf SET EINZELNE_SN = 'SN-7' WHERE ID = %1")
                             .arg(mit_nummer));
        // No store on this line, so its 2 pieces have to go into the main store, "Lager 1".
        z.lager.clear();
        z.menge = 2;
        this->zeile(z);
        ASSERT_EQ(this->stornieren(zurueck).art, Stornoergebnis::Art::storniert);
        // With stock, 1 + 2 pieces come back: 13 in total, 1 of them in "Kasse" and 12 in "Lager
        // 1". Without, the three values stay at 10, 0 and 10.
        EXPECT_DOUBLE_EQ(this->bestand(), zurueck ? 13 : 10);
        EXPECT_DOUBLE_EQ(this->lager(this->artikel_id, QStringLiteral("Kasse")), zurueck ? 1 : 0);
        EXPECT_DOUBLE_EQ(this->lager(), zurueck ? 12 : 10);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE "
                                            "Artikel_ID = %1 AND SN = 'SN-7'")
                                 .arg(this->artikel_id)),
                  zurueck ? 1 : 0);
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 10"));
        this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = 10 WHERE Lager "
                                        "= 'Lager 1'"));
        this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = 0 WHERE Lager = "
                                        "'Kasse'"));
    }
}

// Cash received for the invoice is paid back with the cancellation, by rate: under the reversing
// invoice, or under an open invoice itself; an invoice whose money never came pays nothing back.
TYPED_TEST(Storno, BareinnahmeWirdZurueckgezahlt)
{
    struct Fall
    {
        const char *status;
        bool bar;
        qint64 unter; // the invoice the paid-back rows name
    };
    // 6 is the number of the reversal and 5 the open invoice itself, which gets no reversal. The 0
    // of the unpaid case isn't used, as the loop moves on before it reads the rows.
    const Fall faelle[] = {
        {"ERSTELLT", true, 6},
        {"OFFEN", true, 5},
        {"ERSTELLT", false, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.status) + (f.bar ? " bar" : " unbezahlt"));
        // With the old heads gone, the reversal gets number 6 in each round, and receipts of an
        // earlier case can't enter the sums.
        for (const char *tabelle : {"Rechnung", "Verkauf", "Bareingang"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabelle)));
        this->rechnung(QString::fromLatin1(f.status));
        // Amount, rate and VAT as pieces of SQL text, so that NULL can go in as a rate. Two
        // receipts share the rate of 19 and one has none.
        const char *eingaenge[][3] = {
            {"50", "19", "7.98"}, {"17.4", "19", "2.78"}, {"6.6", "NULL", "0"}};
        if (f.bar)
            for (const auto &e : eingaenge)
                this->ausfuehren(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, "
                                                "Zeitpunkt, Anlass, Betrag, MwST_Satz, "
                                                "Umsatzsteuer) VALUES (1, 5, #2026-12-10 "
                                                "10:00:00#, 'Verkauf', %1, %2, %3)")
                                     .arg(QString::fromLatin1(e[0]), QString::fromLatin1(e[1]),
                                          QString::fromLatin1(e[2])));
        // The result is storniert or war_offen depending on the case, so the check here is just
        // that the cancellation didn't fail. Stock is left out, as it doesn't matter for the cash.
        ASSERT_NE(this->stornieren(false).art, Stornoergebnis::Art::fehlgeschlagen);
        // Ends in AND, so that each query below can append its condition on the rate.
        const QString zurueck = QStringLiteral("FROM Bareingang WHERE Anlass = 'Storno' AND "
                                               "Mandant_ID = 1 AND Rechnung_Nr = %1 AND ")
                                    .arg(f.unter);
        // Three receipts lead to two rows: 50 + 17.40 = 67.40 at 19 percent in one, and the 6.60
        // without a rate in the other.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Anlass = "
                                            "'Storno'")),
                  f.bar ? 2 : 0);
        if (!f.bar)
            continue;
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Betrag ") + zurueck
                                       + QStringLiteral("MwST_Satz = 19")),
                         -(50 + 17.4));
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Umsatzsteuer ") + zurueck
                                       + QStringLiteral("MwST_Satz = 19")),
                         -(7.98 + 2.78));
        // Needs IS NULL: a comparison with = finds no NULL in SQL.
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Betrag ") + zurueck
                                       + QStringLiteral("MwST_Satz IS NULL")),
                         -6.6);
        // What was received and what was paid back cancel out over the whole table.
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang")), 0);
    }
}

// A till credit left open on a cancelled invoice is settled by the cancellation: nothing stays
// owed there for the payments window or a reprinted receipt, and what came of it is paid back.
TYPED_TEST(Storno, OffenerKreditWirdMitStorniert)
{
    for (const char *status : {"ERSTELLT", "OFFEN"}) {
        SCOPED_TRACE(status);
        for (const char *tabelle : {"Rechnung", "Verkauf", "Bareingang"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabelle)));
        this->rechnung(QString::fromLatin1(status));
        // Sets the credit on the invoice of company 1 and adds a receipt of 69 for it below. The
        // cancellation has to deal with both: the credit goes to 0 and the 69 are paid back.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = -5, Kreditnummer = "
                                        "'K1' WHERE Rechnung_Nr = 5 AND Mandant_ID = 1"));
        this->ausfuehren(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, "
                                        "Zeitpunkt, Anlass, Betrag, MwST_Satz, Umsatzsteuer) "
                                        "VALUES (1, 5, #2026-12-10 10:00:00#, 'Kredit', 69, 19, "
                                        "11.02)"));
        ASSERT_NE(this->stornieren(false).art, Stornoergebnis::Art::fehlgeschlagen);
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Kreditsumme FROM Rechnung WHERE "
                                                      "Rechnung_Nr = 5 AND Mandant_ID = 1")),
                         0);
        EXPECT_FALSE(belege::kredit_offen(this->wert(QStringLiteral(
            "SELECT Kreditsumme FROM Rechnung WHERE Rechnung_Nr = 5 AND Mandant_ID = 1"))));
        // Looks at the heads of both companies and at the reversal, which must not take the credit
        // over.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Kreditsumme <> "
                                            "0")),
                  0);
        EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang")), 0);
    }
}

// Cash another till takes for the invoice while the cancellation waits for its lock is paid
// back too: the cancellation reads what came under the lock, not as it was when it began.
TYPED_TEST(Storno, BareinnahmeWaehrendDesWartensWirdZurueckgezahlt)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    // Tells the main thread that the other till holds its lock. It is atomic because two threads
    // use it without any other lock.
    std::atomic<bool> gehalten {false};
    // Plays the other till. Its transaction changes the invoice's head first, which locks that
    // row, then stores the receipt and stays open for a while, so that the cancellation runs into
    // the lock.
    std::thread andere_kasse([&gehalten] {
        auto t = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            v.Execute(QStringLiteral("UPDATE Rechnung SET Kreditsumme = NULL WHERE Rechnung_Nr = "
                                     "5 AND Mandant_ID = 1"));
            v.Execute(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, "
                                     "Zeitpunkt, Anlass, Betrag, MwST_Satz, Umsatzsteuer) VALUES "
                                     "(1, 5, ?, 'Kredit', 3.63, 19, 0.58)"),
                      {QDateTime(QDate(2026, 12, 10), QTime(10, 0))});
            v.Close();
        }
        // Set after both statements and before the commit. Earlier, the cancellation could get to
        // the invoice before the lock exists.
        gehalten = true;
        // Gives the cancellation time to start and to wait at the lock. If the commit came at
        // once, the test would pass without any waiting having taken place.
        QThread::msleep(700);
        t->Commit();
        ado::pool::releaseIdle();
    });
    while (!gehalten)
        QThread::msleep(5);
    // Starts while the receipt isn't committed yet. A view of the data from before the wait would
    // miss the 3.63 and pay nothing back.
    const Stornoergebnis e = this->stornieren(false);
    andere_kasse.join();
    ASSERT_EQ(e.art, Stornoergebnis::Art::storniert);
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE "
                                                  "Anlass = 'Storno' AND Rechnung_Nr = 6")),
                     -3.63);
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang")), 0);
}

// The same key again (the cancellation asked twice after a lost answer): reported as done, one
// reversal, stock back once.
TYPED_TEST(Storno, GleicherSchluesselStorniertEinmal)
{
    this->rechnung(QStringLiteral("ERSTELLT"));
    belege::Stornoauftrag a;
    a.nummer = 5;
    a.mandant = 1;
    a.bestand_zurueck = true;
    // The key ties both calls to one request. Without it the second call would be answered with
    // bereits_storniert, as in the test NurEinmalUndNurVorhandene.
    a.schluessel = Public::buchungsschluessel_neu();
    const Stornoergebnis erst = belege::rechnung_stornieren(a);
    ASSERT_EQ(erst.art, Stornoergebnis::Art::storniert);
    const Stornoergebnis wieder = belege::rechnung_stornieren(a);
    EXPECT_EQ(wieder.art, Stornoergebnis::Art::storniert);
    // The repeated call reports the number of the reversal that exists, so the caller can go on as
    // if the first answer had arrived.
    EXPECT_EQ(wieder.neue_nummer, erst.neue_nummer);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1")), 2);
    EXPECT_DOUBLE_EQ(this->bestand(), 18);
}

// The answer to the cancellation's commit lost: looked up, it is reported as done; not to be
// looked up, as unknown. Asked again, the reversal is never made twice.
TYPED_TEST(Storno, VerloreneAntwortWirdNachgeschaut)
{
    // The loss is produced on the network connection to the server, which only the MySQL variant
    // has.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    this->rechnung(QStringLiteral("ERSTELLT"));
    // Created after the invoice has been stored, so that the preparation isn't disturbed.
    Verlustnetz netz;
    // In the first round the lost commit can be looked up, which gives storniert. In the second
    // the lookup is blocked too, which leaves unbekannt until the same key is asked again.
    for (const bool gesperrt : {false, true}) {
        SCOPED_TRACE(gesperrt ? "nicht nachzuschauen" : "nachgeschaut");
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                        "Rechnung_Nr = 5 AND Mandant_ID = 1"));
        belege::Stornoauftrag a;
        a.nummer = 5;
        a.mandant = 1;
        // A new key in each round. With the old one, the second round would be answered with the
        // result of the first.
        a.schluessel = Public::buchungsschluessel_neu();
        netz.proxy.scharf(testenv::Verlustproxy::Modus::antwort_verlieren, gesperrt);
        const Stornoergebnis e = belege::rechnung_stornieren(a);
        // Lets the connection through again, so that the repeated request and the queries after it
        // reach the server.
        netz.proxy.freigeben();
        EXPECT_EQ(e.art,
                  gesperrt ? Stornoergebnis::Art::unbekannt : Stornoergebnis::Art::storniert);
        const Stornoergebnis wieder = belege::rechnung_stornieren(a);
        EXPECT_EQ(wieder.art, Stornoergebnis::Art::storniert);
    }
    // Invoice 5 twice reversed (6 and 7), each once.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1")), 3);
    // Confirms that an answer really was lost in each of the two rounds; otherwise the results
    // above would prove nothing.
    EXPECT_EQ(netz.proxy.verloren(), 2);
}

// The server killed: the cancellation stores nothing, and its box names the server instead of
// sending the user to the error log.
TYPED_TEST(Storno, ServerWegNenntDieUrsache)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    this->rechnung(QStringLiteral("ERSTELLT"));
    const qint64 rechnungen =
        this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1"));
    {
        // Lives in a block of its own, so that the count and the second cancellation after it run
        // without this object.
        Verlustnetz netz;
        netz.proxy.abwuergen();
        const Stornoergebnis e = this->stornieren();
        netz.proxy.freigeben();
        EXPECT_EQ(e.art, Stornoergebnis::Art::fehlgeschlagen);
        EXPECT_EQ(e.ursache, Public::Fehlerursache::nicht_erreichbar);
        // The cause is appended to the general text, so the user reads what went wrong and that
        // nothing was changed.
        EXPECT_EQ(Public::meldung_mit_ursache(belege::storno_fehlgeschlagen_text, e.ursache),
                  QStringLiteral("Die Rechnung konnte nicht storniert werden. Es wurde nichts "
                                 "geändert. Der Datenbankserver ist nicht erreichbar oder "
                                 "antwortet nicht. Bitte prüfen Sie die Netzwerkverbindung zum "
                                 "Server oder warten Sie, bis er wieder erreichbar ist, und "
                                 "versuchen Sie es dann erneut."));
    }
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = 1")),
              rechnungen);
    // The same invoice can still be cancelled, so the failed attempt left no mark on it.
    EXPECT_EQ(this->stornieren().art, Stornoergebnis::Art::storniert);
}

// Compares the question before the cancellation and the message after it, word for word. \r is the
// line break in these boxes. The flag for stock decides whether the question mentions the store,
// and the flag for an open invoice whether the message explains why no reversal was made.
TEST(StornoTexte, FrageUndMeldung)
{
    // The state the invoice leaves, as stored; a head without one is open.
    for (const auto &[status, genannt] :
         {std::pair {"MAHNUNG_1", "MAHNUNG_1"}, std::pair {"GEBUCHT", "GEBUCHT"},
          std::pair {"OFFEN", "OFFEN"}, std::pair {"", "OFFEN"}}) {
        EXPECT_EQ(belege::storno_frage_text(QStringLiteral("12"), true, QString::fromUtf8(status)),
                  QStringLiteral("Soll die aktuelle Zahlung der Rechnungsnummer 12 wirklich "
                                 "storniert werden?\r\rEs wird der Zahlungsstatus von %1 auf "
                                 "STORNIERT gesetzt und der Bestand im Lager korrigiert.\r\rEs "
                                 "wird ein Stornoverkauf mit der Rechnungssumme erzeugt und somit "
                                 "der Umsatz von bereits erstellten Rechnungsabschlüssen wieder "
                                 "korrigiert.")
                      .arg(QString::fromUtf8(genannt)));
    }
    EXPECT_EQ(belege::storno_frage_text(QStringLiteral("12"), false, QStringLiteral("MAHNUNG_2")),
              QStringLiteral("Soll die aktuelle Zahlung der Rechnungsnummer 12 wirklich storniert "
                             "werden?\r\rEs wird der Zahlungsstatus von MAHNUNG_2 auf STORNIERT "
                             "gesetzt .\r\rEs wird ein Stornoverkauf mit der Rechnungssumme "
                             "erzeugt und somit der Umsatz von bereits erstellten "
                             "Rechnungsabschlüssen wieder korrigiert."));
    // Count, sums and currency sign arrive as finished text and are put in unchanged; nothing is
    // calculated or formatted here.
    const belege::Stornosummen s {QStringLiteral("3"), QStringLiteral("56,65"),
                                  QStringLiteral("67,60"), QStringLiteral("€")};
    EXPECT_EQ(belege::storno_meldung_text(QStringLiteral("12"), s, false),
              QStringLiteral("Rechnung wurde storniert.\r\rRechnungsnummer 12\rAnzahl Artikel: "
                             "3\rGesamt Netto: 56,65 € (Brutto: 67,60 €)"));
    EXPECT_EQ(belege::storno_meldung_text(QStringLiteral("12"), s, true),
              QStringLiteral("Rechnung wurde storniert.\r\rRechnungsnummer 12\rAnzahl Artikel: "
                             "3\rGesamt Netto: 56,65 € (Brutto: 67,60 €)\r\r Die Rechnung war "
                             "bisher noch OFFEN, d.h. der Umsatz war noch nicht auf einem "
                             "Rechnungsabschluss sichtbar. Deshalb brauchte auch keine Storno "
                             "Buchung erzeugt werden. "));
}

} // namespace rechnungtest
