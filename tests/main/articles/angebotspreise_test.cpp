/*
 * Tests time-limited offer prices and article bundles, first as plain functions on field texts,
 * dates and amounts, then against real tables. Table-driven cases begin from valid input and
 * change one thing at a time, so a failure points to one rule. The database tests share a fixture
 * that creates the tables and two articles, and they run once per entry in the list of database
 * kinds. Offers are saved through the same functions the tests examine, while plain SQL sets up
 * states those functions would refuse and reads back what was stored. Points in time are passed in
 * as arguments, so no result depends on the clock.
 */
#include "main/articles/Angebotspreise_uebersicht.h"
#include "main/articles/angebotspreise.h"
#include "main/articles/bundle.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace artikel;

namespace {

// The month comes last and defaults to December, so most cases name only a day: am(24) is
// 24.12.2024 at 0:00, the start of that day and not its end.
QDateTime am(int tag, int stunde = 0, int minute = 0, int monat = 12)
{
    return QDateTime(QDate(2024, monat, tag), QTime(stunde, minute));
}

// Dereferences the parse result without a check, so the text must be a valid number. Callers write
// it with a decimal point, as in "2.5", also where the tested input has a comma.
text::Currency geld(const char *text)
{
    return *text::Currency::fromText(QString::fromLatin1(text));
}

// A complete, valid set of fields for 01.12.2024 08:30 to 24.12.2024 14:00. The error cases below
// each spoil part of it, and their expected messages quote these dates, so a change here has to be
// carried over there.
Angebotsfelder felder(const QString &menge = QStringLiteral("1"))
{
    Angebotsfelder f;
    f.menge = menge;
    f.von = QDate(2024, 12, 1);
    f.von_stunde = QStringLiteral("08");
    f.von_minute = QStringLiteral("30");
    f.bis = QDate(2024, 12, 24);
    f.bis_stunde = QStringLiteral("14");
    f.bis_minute = QStringLiteral("00");
    f.netto = QStringLiteral("8,40");
    f.brutto = QStringLiteral("10");
    return f;
}

// --- Reading the fields ------------------------------------------------------------------------

TEST(AngebotLesen, NimmtDeutscheZahlenUndUhrzeiten)
{
    Angebotsfelder f = felder(QStringLiteral("2,5"));
    f.von_stunde = QStringLiteral("8"); // "8" and "08" are the same hour
    f.von_minute = QString(); // empty is 0
    const Angebotslesung l = angebot_lesen(f);
    // Stops the test on failure, because the lines below dereference the offer; the reader's own
    // message is printed as the reason.
    ASSERT_TRUE(l.angebot) << l.fehler.toStdString();
    EXPECT_EQ(l.angebot->menge, geld("2.5"));
    EXPECT_EQ(l.angebot->beginn, am(1, 8, 0));
    EXPECT_EQ(l.angebot->ende, am(24, 14, 0));
    EXPECT_EQ(l.angebot->netto, geld("8.4"));
    EXPECT_EQ(l.angebot->brutto, geld("10"));
}

TEST(AngebotLesen, WeistFalscheFelderMitIhremGrundAb)
{
    struct Fall
    {
        const char *name;
        // Edits the valid fields in place, so the altered field is the only possible cause of the
        // expected message.
        std::function<void(Angebotsfelder &)> aendern;
        QString fehler;
    };
    // One message covers both ends of the period and both parts of the time: hour 24 at the end,
    // minute 60 at the start and the non-integer hour "7,5" must all produce it.
    const QString zeitfehler =
        QStringLiteral("Bitte geben Sie Beginn und Ende mit gültiger Uhrzeit "
                       "an (Stunde 0 bis 23, Minute 0 bis 59).");
    const Fall faelle[] = {
        {"Menge ohne Zahl", [](Angebotsfelder &f) { f.menge = QStringLiteral("zwei"); },
         QStringLiteral("Die verfügbare Menge \"zwei\" ist keine Zahl. Bitte geben Sie die Menge "
                        "z. B. als 10 oder 2,5 ein.")},
        {"negative Menge", [](Angebotsfelder &f) { f.menge = QStringLiteral("-1"); },
         QStringLiteral("Die verfügbare Menge muss zwischen 0 und 99.999.999 liegen.")},
        {"Stunde 24", [](Angebotsfelder &f) { f.bis_stunde = QStringLiteral("24"); }, zeitfehler},
        {"Minute 60", [](Angebotsfelder &f) { f.von_minute = QStringLiteral("60"); }, zeitfehler},
        {"halbe Stunde", [](Angebotsfelder &f) { f.von_stunde = QStringLiteral("7,5"); },
         zeitfehler},
        {"Ende gleich Beginn",
         [](Angebotsfelder &f) {
             // Date, hour and minute are all copied, so both ends fall on 08:30 of the same day.
             // An end equal to the start is refused just like an earlier one.
             f.bis = f.von;
             f.bis_stunde = f.von_stunde;
             f.bis_minute = f.von_minute;
         },
         QStringLiteral("Das Ende des Angebotszeitraums (01.12.2024 08:30) muss nach dem Beginn "
                        "(01.12.2024 08:30) liegen.")},
        {"Ende vor Beginn", [](Angebotsfelder &f) { f.bis = QDate(2024, 11, 30); },
         QStringLiteral("Das Ende des Angebotszeitraums (30.11.2024 14:00) muss nach dem Beginn "
                        "(01.12.2024 08:30) liegen.")},
        {"Preis mit Währung", [](Angebotsfelder &f) { f.netto = QStringLiteral("12 €"); },
         QStringLiteral("Der Nettopreis \"12 €\" ist keine Zahl. Bitte geben Sie den Preis ohne "
                        "Währungszeichen ein, z. B. 12,50.")},
        {"Bruttopreis", [](Angebotsfelder &f) { f.brutto = QStringLiteral("1,2,3"); },
         QStringLiteral("Der Bruttopreis \"1,2,3\" ist keine Zahl. Bitte geben Sie den Preis ohne "
                        "Währungszeichen ein, z. B. 12,50.")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Fresh fields for each case; with a shared object the errors of earlier cases would pile
        // up and hide the one under test.
        Angebotsfelder f = felder();
        fall.aendern(f);
        const Angebotslesung l = angebot_lesen(f);
        EXPECT_FALSE(l.angebot);
        EXPECT_EQ(l.fehler, fall.fehler);
    }
}

TEST(AngebotLesen, LeerePreiseWerdenVorDemSpeichernNull)
{
    // The rule works on the text and not on its value: an empty field and "0" become "0.00", while
    // "0,0" stays as typed although it is also zero.
    EXPECT_EQ(preisfeld_normalisieren(QString()), QStringLiteral("0.00"));
    EXPECT_EQ(preisfeld_normalisieren(QStringLiteral("0")), QStringLiteral("0.00"));
    EXPECT_EQ(preisfeld_normalisieren(QStringLiteral("0,0")), QStringLiteral("0,0"));
    EXPECT_EQ(preisfeld_normalisieren(QStringLiteral("12,5")), QStringLiteral("12,5"));
}

// --- Validity and overlap --------------------------------------------------------------------

TEST(Angebotsgueltigkeit, GiltNurEchtZwischenBeginnUndEndeMitRestmenge)
{
    Angebotspreis a;
    a.beginn = am(1, 8, 30);
    a.ende = am(24);
    a.menge = geld("1");
    EXPECT_FALSE(angebot_gilt(a, am(1, 8, 30))); // the start second itself
    // Together with the check above this fixes the start as exclusive: 08:30:00 is outside,
    // 08:30:01 is inside.
    EXPECT_TRUE(angebot_gilt(a, am(1, 8, 30).addSecs(1)));
    EXPECT_TRUE(angebot_gilt(a, am(23, 23, 59)));
    EXPECT_FALSE(angebot_gilt(a, am(24))); // the end day at 0:00 is no longer in it
    // A default amount is zero. Day 10 lies well inside the period, so the used-up quantity alone
    // makes the offer invalid.
    a.menge = text::Currency();
    EXPECT_FALSE(angebot_gilt(a, am(10)));
}

TEST(Angebotsgueltigkeit, UeberschneidungstabelleMitGrenzen)
{
    struct Fall
    {
        const char *name;
        // First period b1 to e1, second b2 to e2. The table holds several cases in both orders,
        // since swapping the periods must not change the answer.
        QDateTime b1, e1, b2, e2;
        bool ueberschneidet;
    };
    const Fall faelle[] = {
        {"gleicher Beginn", am(1), am(10), am(1), am(5), true},
        {"später Beginn, früheres Ende", am(1), am(10), am(3, 12), am(5), true},
        {"umschließt", am(3), am(5), am(1), am(10), true},
        {"ragt hinein", am(1), am(10), am(9), am(20), true},
        {"ragt von vorn hinein", am(9), am(20), am(1), am(10), true},
        {"gleiche Zeiträume", am(1), am(10), am(1), am(10), true},
        {"eine Minute gemeinsam", am(1), am(10, 0, 1), am(10), am(20), true},
        {"berührt sich nur", am(1), am(10), am(10), am(20), false},
        {"berührt sich von vorn", am(10), am(20), am(1), am(10), false},
        {"getrennt", am(1), am(5), am(6), am(9), false},
        {"leerer Zeitraum", am(5), am(5), am(1), am(10), false},
        {"umgekehrter Zeitraum", am(9), am(3), am(1), am(10), false},
    };
    // The last two cases need more than the usual test b1 < e2 and b2 < e1. For the empty period 5
    // to 5 against 1 to 10 that test gives 5 < 10 and 1 < 5, so true, yet a period without
    // duration must not overlap anything; the reversed period 9 to 3 passes it in the same way.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zeitraeume_ueberschneiden(f.b1, f.e1, f.b2, f.e2), f.ueberschneidet);
    }
}

// --- Net and gross ---------------------------------------------------------------------------

TEST(Angebotspreiskopplung, RechnetAufCentUndSchreibtKurz)
{
    struct Fall
    {
        const char *eingabe;
        // Tax rate in percent, so 19 means a factor of 1.19.
        double mwst;
        // Chooses the direction: true treats the input as gross and computes net, 10 / 1.19 =
        // 8.403, so 8.40; false treats it as net and computes gross, 10 × 1.19 = 11.90.
        bool brutto_eingegeben;
        const char *ergebnis;
    };
    const Fall faelle[] = {
        {"10", 19, true, "8,4"},
        {"10,99", 19, true, "9,24"},
        {"10", 19, false, "11,9"},
        {"10", 0, false, "10"},
        {"10", 0, true, "10"},
        {"", 19, false, "0"},
        {"2.5", 7, false, "2,68"},
        {"1.000,5", 19, false, "1190,6"},
        {"0.00", 19, true, "0"},
        {"1.000,0", 19, false, "1190"},
        // 1,0042 × 1,19 = 1,194998: one rounding to cents, not 1,1950 and then 1,20.
        {"1,0042", 19, false, "1,19"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // A point counts as the decimal sign when it stands alone, as in "2.5", but as a thousands
        // separator when a comma follows: "1.000,5" is 1000.5, giving 1190.595 gross and 1190.60
        // after rounding. An empty field reads as 0, not as an error.
        const std::optional<text::Currency> wert = angebotsfeld_lesen(QString::fromUtf8(f.eingabe));
        ASSERT_TRUE(wert.has_value());
        const text::Currency ergebnis =
            f.brutto_eingegeben ? netto_aus_brutto(*wert, f.mwst) : brutto_aus_netto(*wert, f.mwst);
        // The short text drops trailing zeros after rounding to cents: 8.40 becomes "8,4" and
        // 1190.00 becomes "1190".
        EXPECT_EQ(preis_kurztext(ergebnis), QString::fromUtf8(f.ergebnis));
    }
    // At -100 % or below a price has no other side.
    EXPECT_THROW(netto_aus_brutto(text::Currency::fromTenThousandths(100000), -100),
                 std::domain_error);
    // 100000 ten-thousandths are 10.0000, an ordinary price, so only the rate can cause the
    // exception. At -100 the factor is 0 and net could not be divided out; at -150 it is -0.5 and
    // would turn the price negative.
    EXPECT_THROW(brutto_aus_netto(text::Currency::fromTenThousandths(100000), -150),
                 std::domain_error);
    // What is no number computes nothing, never a price from 0.
    for (const char *keine : {"abc", "12 €", "1,2,3", "-"})
        EXPECT_FALSE(angebotsfeld_lesen(QString::fromUtf8(keine)).has_value()) << keine;
}

TEST(Bundlemenge, LeerIstEinsDeutscheZahlenUndKeineZahlWirdAbgewiesen)
{
    // An empty quantity means one piece here, unlike an empty price field, which reads as 0.
    EXPECT_EQ(bundle_menge_lesen(QString()), geld("1"));
    EXPECT_EQ(bundle_menge_lesen(QStringLiteral("2,5")), geld("2.5"));
    // Zero is accepted as a quantity; the lower limit only shuts out negative numbers such as the
    // "-1" below.
    EXPECT_EQ(bundle_menge_lesen(QStringLiteral("0")), geld("0"));
    EXPECT_FALSE(bundle_menge_lesen(QStringLiteral("zwei")));
    EXPECT_FALSE(bundle_menge_lesen(QStringLiteral("-1")));
}

// --- On the database -------------------------------------------------------------------------

template<typename Art> class AngebotspreiseDb : public ArtTestdatenbank<Art>
{
protected:
    // Joins the table lists of two schema modules and has them checked in one call before any row
    // is inserted. If that fails, ASSERT_TRUE leaves this function at once and both article IDs
    // stay 0.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Artikelverwaltung::tabellen();
        t += pruef_DB_Artikel_Lager::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(t));
        tee = artikel(QStringLiteral("Tee"), QStringLiteral("4001"), QStringLiteral("5"));
        kaffee = artikel(QStringLiteral("Kaffee"), QStringLiteral("4002"), QStringLiteral("0"));
    }

    // Inserts an article and returns its ID. The arguments go straight into the SQL text, so name
    // and EAN must not contain a quote and the stock must be a numeric literal. The number is
    // built from the name: "Tee" gets "A-Tee", which the overview test searches for.
    qint32 artikel(const QString &name, const QString &ean, const QString &bestand)
    {
        // The base class depends on the template parameter, so its members are found only through
        // this->; the same holds in the typed tests below.
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung, "
                           "Bestand, VK, MwSt_Satz, VK_brutto) VALUES ('A-%1', '%2', "
                           "'%1', %3, 10, 19, 11.9)")
                .arg(name, ean, bestand));
        // Takes the highest ID as that of the row just inserted, which requires ascending IDs and
        // no other insert in between.
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT Max(ID) FROM Artikel")).toInt();
    }

    // Leaves the id untouched, so saving the result creates a new row; a test that wants to change
    // an existing offer sets the id itself. The net price of 8.4 matters later: sale lines draw on
    // the offer only at that price.
    static Angebotspreis angebot(qint32 art, QDateTime beginn, QDateTime ende,
                                 const char *menge = "10")
    {
        Angebotspreis a;
        a.art_id = art;
        a.beginn = beginn;
        a.ende = ende;
        a.menge = geld(menge);
        a.netto = geld("8.4");
        a.brutto = geld("9.99");
        return a;
    }

    // For saves that are expected to succeed: a conflict is recorded as a test failure, but the
    // test goes on. Tests that expect a conflict call angebot_speichern directly.
    qint64 speichern(const Angebotspreis &a)
    {
        const Angebotsspeicherung s = angebot_speichern(a);
        EXPECT_FALSE(s.konflikt);
        return s.id;
    }

    // Returns the value as text, with a decimal comma for fractions: a stored 9.99 is compared
    // with "9,99".
    static QString wert(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte);
    }

    // IDs of the overview's rows for the filter.
    static QStringList uebersicht(const Angebotsfilter &filter, const QDateTime &jetzt)
    {
        // The filter and the given time become a condition, the condition becomes the query, and
        // the query is then read. The tests thus cover the whole path to the rows.
        ado::Recordset r =
            angebote_lesen(uebersicht_abfrage(angebotsfilter_bedingung(filter, jetzt)));
        QStringList ids;
        while (!r.Eof()) {
            // The first column is the offer's ID. Rows are collected in the order delivered, so
            // comparing the lists also checks the sorting.
            ids << r.Fields(0).Value().toString();
            r.MoveNext();
        }
        return ids;
    }

    // Both IDs are filled in when the data is created. Tea has a stock of 5 and coffee 0.
    qint32 tee = 0;
    qint32 kaffee = 0;
};

TYPED_TEST_SUITE(AngebotspreiseDb, Datenbankarten, Artname);

TYPED_TEST(AngebotspreiseDb, SpeichertUndWeistUeberschneidendeZeitraeumeAb)
{
    const qint64 erstes = this->speichern(this->angebot(this->tee, am(1, 8, 30), am(10)));
    ASSERT_GT(erstes, 0);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT vkBrutto1 FROM Artikel_Angebotpreise WHERE ID = ?"),
                         {erstes}),
              QStringLiteral("9,99"));

    // A later start inside the period: refused, nothing written.
    const Angebotsspeicherung s = angebot_speichern(this->angebot(this->tee, am(5, 12), am(20)));
    // The conflict is dereferenced below, so the test must end here if there is none. It carries
    // the stored offer that is in the way, and the message quotes that offer's period and
    // quantity, not those just entered.
    ASSERT_TRUE(s.konflikt);
    EXPECT_EQ(s.konflikt->id, erstes);
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(ueberschneidung_text(*s.konflikt),
              QStringLiteral("Der Angebotspreis wurde nicht gespeichert: Für diesen Artikel gilt "
                             "bereits ein Angebotspreis vom 01.12.2024 08:30 bis 10.12.2024 00:00 "
                             "(verfügbare Menge 10), dessen Zeitraum sich mit dem eingegebenen "
                             "überschneidet.\r\rIm Verkauf darf zu jedem Zeitpunkt nur ein "
                             "Angebotspreis gelten. Bitte ändern Sie den Zeitraum oder den "
                             "vorhandenen Angebotspreis."));
    // Still one row: the refused offer was not inserted.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("1"));

    // Touching periods, another article, an exhausted offer, and an offer without quantity.
    EXPECT_GT(this->speichern(this->angebot(this->tee, am(10), am(20))), 0);
    EXPECT_GT(this->speichern(this->angebot(this->kaffee, am(1), am(31))), 0);
    // Sets the first offer's quantity to 0 directly. Its period from day 1 to day 10 then no
    // longer blocks the offer from day 2 to day 9 saved next.
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel_Angebotpreise SET Menge_verfügbar = 0 WHERE ID = ")
        + QString::number(erstes));
    const qint64 nachfolger = this->speichern(this->angebot(this->tee, am(2), am(9)));
    EXPECT_GT(nachfolger, 0);
    // Days 12 to 13 lie inside the tea offer from day 10 to day 20, which still has stock. The
    // save succeeds because the new offer itself has quantity 0.
    EXPECT_GT(this->speichern(this->angebot(this->tee, am(12), am(13), "0")), 0);

    // Changing an offer does not collide with itself, but with its neighbour.
    Angebotspreis geaendert = this->angebot(this->tee, am(2), am(10), "3");
    // With an id set, saving changes that row and returns the same id. The new end on day 10 at
    // 0:00 only touches the offer that starts then.
    geaendert.id = nachfolger;
    EXPECT_EQ(this->speichern(geaendert), nachfolger);
    // am(10, 0, 1) is 00:01, one minute into the neighbouring offer, and that is enough for a
    // conflict.
    geaendert.ende = am(10, 0, 1);
    EXPECT_TRUE(angebot_speichern(geaendert).konflikt);
    // An offer of another article is not changed through this one.
    geaendert.ende = am(10);
    geaendert.art_id = this->kaffee;
    EXPECT_EQ(angebot_speichern(geaendert).id, 0);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Art_ID FROM Artikel_Angebotpreise WHERE ID = ?"),
                         {nachfolger}),
              QString::number(this->tee));
}

TYPED_TEST(AngebotspreiseDb, LoeschtNurDasAngebotDesArtikels)
{
    const qint64 id = this->speichern(this->angebot(this->tee, am(1), am(10)));
    // The ID alone is not enough, the article must match too. The wrong article is tried first,
    // while the row still exists, so false here cannot mean that the offer was already gone.
    EXPECT_FALSE(angebot_loeschen(id, this->kaffee));
    EXPECT_TRUE(angebot_loeschen(id, this->tee));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("0"));
}

TYPED_TEST(AngebotspreiseDb, UebersichtFiltertNachTextUndZeitraumMitStrengenGrenzen)
{
    const QDateTime jetzt = am(10, 12);
    const QString abgelaufen =
        QString::number(this->speichern(this->angebot(this->tee, am(1), am(5))));
    const QString gueltig =
        QString::number(this->speichern(this->angebot(this->tee, am(5), am(20))));
    const QString kuenftig =
        QString::number(this->speichern(this->angebot(this->kaffee, am(11), am(20))));
    // Starts exactly now, ends exactly now: in none of the three periods.
    const QString beginnt_jetzt =
        QString::number(this->speichern(this->angebot(this->kaffee, jetzt, am(11))));
    const QString endet_jetzt =
        QString::number(this->speichern(this->angebot(this->kaffee, am(1), jetzt)));
    // An offer whose article is gone is not listed.
    const qint32 weg =
        this->artikel(QStringLiteral("Weg"), QStringLiteral("4003"), QStringLiteral("1"));
    // This period covers the chosen time, so if the offer were listed it would appear both under
    // "ALLE" and under "zur Zeit gültig".
    this->speichern(this->angebot(weg, am(1), am(30)));
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = ") + QString::number(weg));

    struct Fall
    {
        const char *zeitraum;
        const char *spalte;
        const char *text;
        // Expected IDs in the order the offers were saved, which is not the order of their start
        // dates.
        QStringList ids;
    };
    const Fall faelle[] = {
        {"ALLE",
         "Artikel_Bezeichnung",
         "",
         {abgelaufen, gueltig, kuenftig, beginnt_jetzt, endet_jetzt}},
        {"ALLE", "EAN", "", {abgelaufen, gueltig, kuenftig, beginnt_jetzt, endet_jetzt}},
        {"nur abgelaufene", "Artikel_Bezeichnung", "", {abgelaufen}},
        {"zur Zeit gültig", "Artikel_Bezeichnung", "", {gueltig}},
        {"noch nicht begonnen", "Artikel_Bezeichnung", "", {kuenftig}},
        {"ALLE", "Artikel_Bezeichnung", "aff", {kuenftig, beginnt_jetzt, endet_jetzt}},
        {"ALLE", "EAN", "4001", {abgelaufen, gueltig}},
        {"zur Zeit gültig", "Artikel_Nr", "A-T", {gueltig}},
        {"ALLE", "Artikel_Bezeichnung", "x' OR ''='", {}},
    };
    // The search text matches part of the column: "aff" finds "Kaffee". Text and period apply
    // together, and quotes in the search text belong to what is searched for, so the last case
    // finds nothing.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.zeitraum) + "/" + f.spalte + "/" + f.text);
        Angebotsfilter filter;
        filter.zeitraum = QString::fromUtf8(f.zeitraum);
        filter.suchspalte = QString::fromUtf8(f.spalte);
        filter.suchtext = QString::fromUtf8(f.text);
        EXPECT_EQ(this->uebersicht(filter, jetzt), f.ids);
    }
}

TYPED_TEST(AngebotspreiseDb, VerkaufVerringertDieMengeNieUnterNull)
{
    const qint64 id = this->speichern(this->angebot(this->tee, am(1), am(10), "3"));
    // Reads the stored quantity anew on each call, so the checks see the table and not only the
    // returned values.
    const auto menge = [&] {
        return this->wert(
            QStringLiteral("SELECT Menge_verfügbar FROM Artikel_Angebotpreise WHERE ID = ?"), {id});
    };

    // Takes 1.5 from the 3 available. The result names the offer used and the amount actually
    // booked.
    auto abgang = angebotsmenge_verringern(this->tee, geld("1.5"), am(5));
    ASSERT_TRUE(abgang);
    EXPECT_EQ(abgang->angebot_id, id);
    EXPECT_EQ(abgang->abgebucht, geld("1.5"));
    EXPECT_EQ(menge(), QStringLiteral("1,5"));

    abgang = angebotsmenge_verringern(this->tee, geld("4"), am(5));
    ASSERT_TRUE(abgang);
    // 4 were requested but only 1.5 were left, so 1.5 is booked and the remainder is 0, not -2.5.
    EXPECT_EQ(abgang->abgebucht, geld("1.5"));
    EXPECT_EQ(abgang->rest, text::Currency());
    EXPECT_EQ(menge(), QStringLiteral("0"));

    // Nothing left, outside the period, another article, no quantity: nothing changes.
    EXPECT_FALSE(angebotsmenge_verringern(this->tee, geld("1"), am(5)));
    // Restocks the offer, so the three refusals that follow come from the end of the period, the
    // other article and the zero quantity, and not from an empty offer.
    this->ausfuehren(QStringLiteral("UPDATE Artikel_Angebotpreise SET Menge_verfügbar = 2"));
    EXPECT_FALSE(angebotsmenge_verringern(this->tee, geld("1"), am(10)));
    EXPECT_FALSE(angebotsmenge_verringern(this->kaffee, geld("1"), am(5)));
    EXPECT_FALSE(angebotsmenge_verringern(this->tee, geld("0"), am(5)));
    EXPECT_EQ(menge(), QStringLiteral("2"));
}

// A sale's lines in one read and one write: each line takes from its article's first offer
// with some left, a later line of the same article what the earlier ones left, and then the next
// offer; a line at another price takes nothing.
TYPED_TEST(AngebotspreiseDb, VerkaufAllerZeilenInEinemLesenUndSchreiben)
{
    const qint64 tee_erst = this->speichern(this->angebot(this->tee, am(1), am(10), "3"));
    const qint64 kaffee_id = this->speichern(this->angebot(this->kaffee, am(1), am(10), "5"));
    // A second offer of the same article that counts once the first is used up.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, Menge_verfügbar, "
                                    "Angebot_Datum_Start, Angebot_Datum_Ende, vkNetto1, "
                                    "vkBrutto1) SELECT Art_ID, 10, Angebot_Datum_Start, "
                                    "Angebot_Datum_Ende, vkNetto1, vkBrutto1 FROM "
                                    "Artikel_Angebotpreise WHERE ID = %1")
                         .arg(tee_erst));
    // The copied row is the newest, so it has the highest ID. It was inserted by SQL because
    // saving it normally would be refused: the first tea offer has the same period and still has
    // stock.
    const qint64 tee_dann = this->wert(QStringLiteral("SELECT MAX(ID) FROM "
                                                      "Artikel_Angebotpreise"))
                                .toLongLong();
    // Equals the net price of the offers. The coffee line at 7 differs from it and so must leave
    // the quantity alone.
    const text::Currency preis = geld("8.4");
    // Tea, first offer with 3: line one takes 2, line two asks for 4 and gets the last 1 without
    // drawing the other 3 from the second offer, line three takes 2 from that one, 10 - 2 = 8.
    // Coffee loses only the 2 sold at the offer price, 5 - 2 = 3.
    const QVector<Angebotszeile> zeilen = {
        {this->tee, geld("2"), preis},    {this->tee, geld("4"), preis},
        {this->tee, geld("2"), preis},    {this->kaffee, geld("1"), geld("7")},
        {this->kaffee, geld("2"), preis}, {this->tee, geld("0"), preis},
    };
    int anweisungen = 0;
    // Counts the statements that name the offer table, to show that the number of sale lines does
    // not multiply the database calls.
    ado::setExecuteProbe([&](const QString &sql) {
        if (sql.contains(QLatin1String("Artikel_Angebotpreise")))
            ++anweisungen;
    });
    {
        // The caller owns the transaction and the connection: booking runs on the open connection
        // passed in, and the commit follows here.
        const auto t = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        angebotsverkaeufe_buchen(v, zeilen, am(5));
        v.Close();
        t->Commit();
    }
    // The probe holds a reference to the local counter, so it must be removed before the test
    // ends. Doing it here also keeps the reads below out of the count.
    ado::setExecuteProbe({});
    // One read and one write for six sale lines.
    EXPECT_EQ(anweisungen, 2);
    // The database text has a decimal comma but geld needs a point, hence the replacement. The
    // temporary byte array lives until geld has returned, so the pointer stays valid.
    const auto menge = [&](qint64 id) {
        return geld(this->wert(QStringLiteral("SELECT Menge_verfügbar FROM Artikel_Angebotpreise "
                                              "WHERE ID = ?"),
                               {id})
                        .replace(QLatin1Char(','), QLatin1Char('.'))
                        .toLatin1()
                        .constData());
    };
    // 3 - 2, then the 1 left of the 4; the third line from the next offer.
    EXPECT_EQ(menge(tee_erst), geld("0"));
    EXPECT_EQ(menge(tee_dann), geld("10") - geld("2"));
    EXPECT_EQ(menge(kaffee_id), geld("5") - geld("2"));
}

// Same fixture under a second name, so the bundle tests are registered and reported as a suite of
// their own.
template<typename Art> using BundleDb = AngebotspreiseDb<Art>;
TYPED_TEST_SUITE(BundleDb, Datenbankarten, Artname);

TYPED_TEST(BundleDb, AnlegenAendernLoeschen)
{
    const qint32 bundle =
        this->artikel(QStringLiteral("Set"), QStringLiteral("4010"), QStringLiteral("1"));
    const qint32 anderes =
        this->artikel(QStringLiteral("Set2"), QStringLiteral("4011"), QStringLiteral("1"));
    bundle_teil_hinzufuegen(bundle, this->tee, geld("2.5"));
    // The same part added again makes a second row and does not raise the quantity of the first,
    // which is why three parts are expected below.
    bundle_teil_hinzufuegen(bundle, this->tee, geld("1"));
    bundle_teil_hinzufuegen(bundle, this->kaffee, geld("1"));
    bundle_teil_hinzufuegen(anderes, this->tee, geld("4"));

    QVector<Bundleteil> teile = bundle_teile(bundle);
    ASSERT_EQ(teile.size(), 3);
    EXPECT_EQ(teile[0].bundle_id, bundle);
    EXPECT_EQ(teile[0].bezeichnung, QStringLiteral("Tee"));
    EXPECT_EQ(teile[0].teil_id, this->tee);
    EXPECT_EQ(text::Currency::fromVariant(teile[0].menge), geld("2.5"));
    // The stock comes from the part's own article, here 5 for tea, and not from the bundle.
    EXPECT_EQ(text::Currency::fromVariant(teile[0].bestand), geld("5"));

    // Changing the part's quantity changes both of its rows; choosing another part replaces it.
    EXPECT_EQ(bundle_teil_aendern(bundle, this->tee, this->tee, geld("3")), 2);
    EXPECT_EQ(bundle_teil_aendern(bundle, this->kaffee, anderes, geld("1")), 1);
    teile = bundle_teile(bundle);
    ASSERT_EQ(teile.size(), 3);
    // This is the tea row added with quantity 1, which shows that the change reached the second
    // row as well.
    EXPECT_EQ(text::Currency::fromVariant(teile[1].menge), geld("3"));
    EXPECT_EQ(teile[2].teil_id, anderes);

    // Deleting the part from one bundle leaves it in the other.
    EXPECT_EQ(bundle_teil_loeschen(bundle, this->tee), 2);
    EXPECT_EQ(bundle_teile(bundle).size(), 1);
    ASSERT_EQ(bundle_teile(anderes).size(), 1);
    EXPECT_EQ(text::Currency::fromVariant(bundle_teile(anderes)[0].menge), geld("4"));
}

TYPED_TEST(BundleDb, TeilOhneBestandUndGeloeschterTeil)
{
    const qint32 bundle =
        this->artikel(QStringLiteral("Set"), QStringLiteral("4010"), QStringLiteral("1"));
    // Only the name is given, so the stock is NULL in the table.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung) VALUES ('Ohne')"));
    const qint32 ohne = this->wert(QStringLiteral("SELECT Max(ID) FROM Artikel")).toInt();
    bundle_teil_hinzufuegen(bundle, ohne, geld("1"));
    bundle_teil_hinzufuegen(bundle, this->kaffee, geld("1"));
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = ")
                     + QString::number(this->kaffee));

    const QVector<Bundleteil> teile = bundle_teile(bundle);
    ASSERT_EQ(teile.size(), 1);
    EXPECT_EQ(teile[0].teil_id, ohne);
    // A missing stock stays null and is not turned into 0, so it can be told apart from an article
    // that is sold out.
    EXPECT_TRUE(teile[0].bestand.isNull());
    // Both assignments still exist although one part was listed: deleting the article hides its
    // row from the list but does not remove it.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Count(*) FROM Artikel_Bundle_ZUORDNUNGEN")),
              QStringLiteral("2"));
}

} // namespace
