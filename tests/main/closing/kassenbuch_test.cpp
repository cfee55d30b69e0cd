/*
 * Checks the cash book at two levels: the functions of the namespace kassenbuch on the table of
 * company 1, and the window on top of the same rows. The fixture writes starting rows by plain
 * SQL, past the rules under test, and the results are read back as balance, row count, audit
 * lines, window fields or exported report. Failures are provoked by a probe that sees the SQL
 * statements and by a proxy that loses the answer to a commit. Both act on settings shared by the
 * whole process, which must be put back afterwards. Window tests work in today's month, since that
 * is the one the window shows on opening, and queue their dialog answers before the click that
 * needs them.
 */
#include "main/closing/Kassenbuch.h"
#include "main/closing/kassenbuch.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/mwst_saetze.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "main/reports/datareport_kassenbuch_statistik_001.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/closing/bericht_html.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/verlustproxy.h"

#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace kassenbuch_test {

using text::Currency;

// Used for the amounts written and for those expected, so both sides are compared as Currency and
// not as doubles. The text needs a decimal point and has to be a number, as the parse result is
// taken unchecked.
Currency euro(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text)).value();
}

// Inside this namespace the name Kassenbuch means the fixture, which hides the window class of the
// same name. The tests therefore write ::Kassenbuch when they want the window.
template<typename Art> class Kassenbuch : public ArtTestdatenbank<Art>
{
protected:
    // Creates the cash book of company 1, the table Kassenbuch1 that the SQL in this fixture
    // names. Tests that need further tables create them on their own.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen({pruef_DB_Kassenbuch::tabelle(1)}));
        // Deleting an entry writes its audit line there.
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mitarbeiter::tabellen()));
    }
    void TearDown() override
    {
        // The probe is global. Removing it here also covers a test that an ASSERT ended early, and
        // it comes first so that the statements of the base class's clean-up are not hit by it.
        ado::setExecuteProbe({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // The booking day is the present moment whatever month is passed, so an entry's month is told
    // by the columns Monat and Jahr. The voucher number is "1" and the business case stays empty;
    // the expected audit lines build on both.
    static void eintrag(const char *monat, const char *jahr, const char *ein, const char *aus,
                        const QString &status = kassenbuch::offen)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(
            QStringLiteral("INSERT INTO Kassenbuch1 (Buchungstag, Beleg_Nr, Einnahme_in_Kasse, "
                           "Ausgabe_durch_Kasse, STATUS, Monat, Jahr) VALUES (?, '1', ?, ?, "
                           "?, ?, ?)"),
            {QDateTime::currentDateTime(), euro(ein).toVariant(), euro(aus).toVariant(), status,
             QString::fromUtf8(monat), QString::fromLatin1(jahr)});
    }
    // A row as the Z closing writes it: its voucher, income and tax at a rate.
    static void zbon_zeile(const QString &monat, const QString &jahr, const char *beleg,
                           const char *ein, const char *ust, const char *satz)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // The rate is bound before the tax, following the column list, although the function takes
        // them the other way round. The expense is fixed at 0, and a negative income stays in the
        // income column.
        v.Execute(QStringLiteral("INSERT INTO Kassenbuch1 (Buchungstag, Beleg_Nr, "
                                 "Geschäftsvorfall, Beleg_Art, Einnahme_in_Kasse, "
                                 "Ausgabe_durch_Kasse, MwST_Satz, Umsatzsteuer, STATUS, Monat, "
                                 "Jahr) VALUES (?, ?, 'Verkauf Einnahme', 'Kasseneinnahme', ?, 0, "
                                 "?, ?, 'OFFEN', ?, ?)"),
                  {QDateTime::currentDateTime(), QString::fromLatin1(beleg), euro(ein).toVariant(),
                   euro(satz).toVariant(), euro(ust).toVariant(), monat, jahr});
    }
    // Joins each audit text and its number of affected rows with " | ", oldest first. An expected
    // line therefore ends in "| 1" when one row was deleted.
    static QStringList protokoll()
    {
        QStringList zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT Eingriff, Zeilen FROM "
                                                          "Eingriffsprotokoll ORDER BY Zeitpunkt"));
             !rs.Eof(); rs.MoveNext())
            zeilen << rs.Fields(0).Value().toString() + QStringLiteral(" | ")
                    + rs.Fields(1).Value().toString();
        return zeilen;
    }
    // The condition becomes part of the SQL text, so values inside it bring their own quotes.
    // Without an argument it holds for every row and the whole book is counted.
    static qint64 anzahl(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Kassenbuch1 WHERE ")
                                         + bedingung)
            .toLongLong();
    }
};

TYPED_TEST_SUITE(Kassenbuch, Datenbankarten, Artname);

// The month closing carries the balance read from the entries (a negative one too), into the
// following month (December into January of the next year); closing the same month again
// carries nothing twice.
TYPED_TEST(Kassenbuch, MonatsabschlussTraegtBestandVor)
{
    // One month with its bookings as pairs of income and expense, and where its balance has to
    // turn up afterwards.
    struct Fall
    {
        const char *monat, *jahr;
        std::vector<std::pair<const char *, const char *>> buchungen;
        const char *folgemonat, *folgejahr, *uebertrag;
    };
    // March ends with 1000 + 300 - 65.50 = 1234.50. December ends with 20 - 100.25 = -80.25, which
    // checks a negative balance and the change of year in one case.
    const Fall faelle[] = {
        {"März", "2011", {{"1000", "0"}, {"300", "0"}, {"0", "65.50"}}, "April", "2011", "1234.50"},
        {"Dezember", "2010", {{"20", "0"}, {"0", "100.25"}}, "Januar", "2011", "-80.25"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.monat);
        for (const auto &[ein, aus] : f.buchungen)
            this->eintrag(f.monat, f.jahr, ein, aus);
        // The same month of another year is not touched.
        this->eintrag(f.monat, "2009", "5", "0");
        const kassenbuch::Ergebnis e = kassenbuch::monat_abschliessen(1, QString::fromUtf8(f.monat),
                                                                      QString::fromLatin1(f.jahr));
        // Stops here with the message of the failed closing; the checks below would only report
        // its consequences.
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        EXPECT_EQ(kassenbuch::bestand(1, QString::fromUtf8(f.folgemonat),
                                      QString::fromLatin1(f.folgejahr)),
                  euro(f.uebertrag));
        // The entries of the month are kept but must have left the open state, so the count looks
        // at the status and not at the rows as such.
        EXPECT_EQ(this->anzahl(QStringLiteral("Monat = '%1' AND Jahr = '%2' AND STATUS = 'OFFEN'")
                                   .arg(QString::fromUtf8(f.monat), QString::fromLatin1(f.jahr))),
                  0);
        EXPECT_EQ(this->anzahl(QStringLiteral("Jahr = '2009' AND STATUS = 'OFFEN'")), 1);
        // Counted after the first closing, so the carry-over is included. The second closing must
        // be refused and leave this number as it is; a second carry-over would raise it by one.
        const qint64 vorher = this->anzahl();
        const kassenbuch::Ergebnis nochmal = kassenbuch::monat_abschliessen(
            1, QString::fromUtf8(f.monat), QString::fromLatin1(f.jahr));
        EXPECT_FALSE(nochmal.ok);
        EXPECT_EQ(nochmal.meldung, kassenbuch::monat_nicht_offen);
        EXPECT_EQ(this->anzahl(), vorher);
        // The book is emptied for the next case. The row of 2009 would otherwise remain, and the
        // count of open entries in that year would be 2 instead of 1.
        TestFixture::ausfuehren(QStringLiteral("DELETE FROM Kassenbuch1"));
    }
}

// A carry-over that cannot be written leaves the month open: status and carry-over stand or fall
// together.
TYPED_TEST(Kassenbuch, MonatsabschlussGanzOderGarNicht)
{
    this->eintrag("Mai", "2026", "100", "0");
    // The probe sees a statement before it runs, and throwing makes it fail. The carry-over is an
    // insert, whereas the entries to be closed already exist, so this strikes one half of the
    // closing and leaves the other possible.
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT")))
            throw ado::Error(-2147467259, QStringLiteral("verweigert"));
    });
    const kassenbuch::Ergebnis e =
        kassenbuch::monat_abschliessen(1, QStringLiteral("Mai"), QStringLiteral("2026"));
    // Taken out before the checks, which send statements of their own.
    ado::setExecuteProbe({});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldung, kassenbuch::nicht_gespeichert);
    // The entry is open again, or still, and the total of 1 in the next check shows that no
    // carry-over was left behind.
    EXPECT_EQ(this->anzahl(QStringLiteral("STATUS = 'OFFEN'")), 1);
    EXPECT_EQ(this->anzahl(), 1);
    // Without a month there is nothing to close.
    EXPECT_EQ(kassenbuch::monat_abschliessen(1, QString(), QStringLiteral("2026")).meldung,
              kassenbuch::kein_zeitraum);
}

// The opening balance goes only into an empty cash book; a failed insert is reported.
TYPED_TEST(Kassenbuch, Anfangsbestand)
{
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT")))
            throw ado::Error(-2147467259, QStringLiteral("verweigert"));
    });
    // The amount and the month are the same as in the successful call further down, so the probe
    // is the sole reason for this failure.
    EXPECT_EQ(kassenbuch::anfangsbestand_eintragen(1, 5, 2026, euro("12.5")).meldung,
              kassenbuch::nicht_gespeichert);
    ado::setExecuteProbe({});
    // A failed insert must leave the book empty, because the next attempt is accepted only into an
    // empty one.
    EXPECT_TRUE(kassenbuch::leer(1));

    EXPECT_TRUE(kassenbuch::anfangsbestand_eintragen(1, 5, 2026, euro("12.5")).ok);
    EXPECT_EQ(kassenbuch::bestand(1, QStringLiteral("Mai"), QStringLiteral("2026")), euro("12.5"));
    // The kind of voucher marks the row as an opening balance, and the status filter shows that it
    // opens its month.
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Beleg_Art FROM Kassenbuch1 WHERE STATUS = 'OFFEN'")),
              QStringLiteral("Anfangsbestand"));
    // The book now has an entry, so June is refused although nothing was booked in it. The amount
    // is the default value; the refusal does not depend on it.
    const kassenbuch::Ergebnis zweiter = kassenbuch::anfangsbestand_eintragen(1, 6, 2026, {});
    EXPECT_FALSE(zweiter.ok);
    EXPECT_EQ(zweiter.meldung, kassenbuch::nur_aktueller_zeitraum());
    EXPECT_EQ(this->anzahl(), 1);
}

// Entries of a closed month stay; those of the open month can be deleted.
TYPED_TEST(Kassenbuch, LoeschenNurImOffenenMonat)
{
    this->eintrag("April", "2026", "10", "0", kassenbuch::abgeschlossen);
    this->eintrag("Mai", "2026", "20", "0");
    // The database assigns the IDs, so they are looked up by month, which is unique among these
    // two rows.
    const qint64 alt =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kassenbuch1 WHERE Monat = "
                                                 "'April'"))
            .toLongLong();
    const qint64 neu =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kassenbuch1 WHERE Monat = "
                                                 "'Mai'"))
            .toLongLong();
    // The closed entry is tried first, and the final count of 1 then covers both results: the
    // refused row is still there and the deleted one is gone.
    const kassenbuch::Ergebnis e = kassenbuch::eintrag_loeschen(1, alt);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldung, kassenbuch::eintrag_abgeschlossen);
    EXPECT_TRUE(kassenbuch::eintrag_loeschen(1, neu).ok);
    EXPECT_EQ(this->anzahl(), 1);
}

// A typed opening balance can go again while no month is closed; the carry-over of a closed
// month stays, refused in the window with its reason, so the open month keeps the balance its
// month before ended with.
TYPED_TEST(Kassenbuch, UebertragDesAbgeschlossenenMonatsBleibt)
{
    // First half: the row is an opening balance too, but with no closed month before it nothing
    // depends on it, so it may go.
    ASSERT_TRUE(kassenbuch::anfangsbestand_eintragen(1, 5, 2026, euro("12.5")).ok);
    const qint64 getippt =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kassenbuch1")).toLongLong();
    EXPECT_TRUE(kassenbuch::eintrag_loeschen(1, getippt).ok);
    EXPECT_TRUE(kassenbuch::leer(1));

    const QDate heute = QDate::currentDate();
    // Crosses the turn of the year when today is in January. For a day the shorter month lacks, Qt
    // takes that month's last day, so the result does lie in the month before.
    const QDate vormonat = heute.addMonths(-1);
    const QString monat = Public::monat_name(heute.month()), jahr = QString::number(heute.year());
    // The temporary byte arrays last until the end of the statement, long enough for eintrag to
    // turn the pointers into strings of its own.
    this->eintrag(Public::monat_name(vormonat.month()).toUtf8().constData(),
                  QByteArray::number(vormonat.year()).constData(), "100", "0");
    this->eintrag(Public::monat_name(vormonat.month()).toUtf8().constData(),
                  QByteArray::number(vormonat.year()).constData(), "0", "30");
    // Closing the month before writes the carry-over of 70 into the current month, and with it the
    // row this test is about.
    ASSERT_TRUE(kassenbuch::monat_abschliessen(1, Public::monat_name(vormonat.month()),
                                               QString::number(vormonat.year()))
                    .ok);
    this->eintrag(monat.toUtf8().constData(), jahr.toUtf8().constData(), "0", "5");
    // 100 − 30 carried over, − 5 in this month, by the rows the test wrote.
    const Currency soll = euro("100") - euro("30") - euro("5");
    ASSERT_EQ(kassenbuch::bestand(1, monat, jahr), soll);

    forms::ScriptedDialogs dialoge;
    auto *k = forms::instance<::Kassenbuch>();
    forms::RecordSource *liste = k->grdDataGrid->recordSource();
    ASSERT_EQ(liste->rowCount(), 2);
    // The carry-over is the row without a voucher number; the entry written by the test has "1".
    // Moving the position of the record source also fills the input fields.
    for (int i = 0; i < liste->rowCount(); ++i)
        if (forms::RecordSource::displayText(liste->value(i, 3)).isEmpty())
            liste->setPosition(i);
    // Makes sure that the intended row is selected before the delete button is pressed.
    ASSERT_EQ(k->txtFields(2)->text(), QStringLiteral("Kassenübertrag aus Vormonat"));
    const QString titel = QStringLiteral("Löschen bestätigen");
    // Refused at once: no question for what will not be done.
    dialoge.expectMessage(
        QStringLiteral("Dieser Eintrag ist der Kassenübertrag aus dem abgeschlossenen Vormonat: Er "
                       "ist der Bestand, mit dem der Vormonat abgeschlossen wurde, und kann nicht "
                       "gelöscht werden."),
        forms::vbOK, titel);
    k->cmd_loesche_DS->click();
    EXPECT_TRUE(dialoge.verify());
    // Both rows of the month are still there and open: the carry-over and the entry of 5.
    EXPECT_EQ(this->anzahl(QStringLiteral("STATUS = 'OFFEN'")), 2);
    EXPECT_EQ(kassenbuch::bestand(1, monat, jahr), soll);
    // The window must show the same balance as the function reads, in German notation.
    EXPECT_EQ(k->lbl_summeKassenbestand_akt_Monat->text(), soll.toGermanText(2, false));
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// A row a Z closing wrote stays, also in the open month: the refusal carries its counter-entry
// (income becomes expense, a negative income an income, the tax turned round). A row typed by
// hand goes, after its audit line.
TYPED_TEST(Kassenbuch, ZbonZeileBleibtHandeintragMitProtokoll)
{
    const QString mai = QStringLiteral("Mai"), jahr = QStringLiteral("2026");
    // One report row with a positive and one with a negative income, at different rates, so that
    // each direction of the counter-entry occurs once.
    this->zbon_zeile(mai, jahr, "7", "59.5", "9.5", "19");
    this->zbon_zeile(mai, jahr, "8", "-10.7", "-0.7", "7");
    this->eintrag("Mai", "2026", "0", "12.5");
    // Looks up the row by voucher number: "7" and "8" come from the Z closing, "1" is the entry
    // typed by hand.
    const auto id = [](const QString &beleg) {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT ID FROM Kassenbuch1 WHERE Beleg_Nr = ?"), {beleg})
            .toLongLong();
    };
    const struct
    {
        // The amount changes its column and not its sign: income 59.5 is answered by expense 59.5,
        // and income -10.7 by income 10.7. The tax does change its sign while the rate stays, so
        // entry and counter-entry add up to zero in cash and in tax.
        const char *beleg;
        const char *einnahme, *ausgabe, *ust, *satz;
    } zbon[] = {{"7", "0", "59.5", "-9.5", "19"}, {"8", "10.7", "0", "0.7", "7"}};
    for (const auto &z : zbon) {
        SCOPED_TRACE(z.beleg);
        const kassenbuch::Ergebnis e =
            kassenbuch::eintrag_loeschen(1, id(QString::fromLatin1(z.beleg)));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.meldung, kassenbuch::eintrag_vom_zbon);
        // The counter-entry is optional in the result, so its presence is asserted before the
        // fields are read through it.
        ASSERT_TRUE(e.gegenbuchung.has_value());
        EXPECT_EQ(e.gegenbuchung->geschaeftsvorfall,
                  QStringLiteral("Gegenbuchung zu Beleg %1 (Verkauf Einnahme)")
                      .arg(QLatin1String(z.beleg)));
        EXPECT_EQ(e.gegenbuchung->beleg_art, QStringLiteral("Korrektur Kasseneinnahme"));
        EXPECT_EQ(e.gegenbuchung->einnahme, euro(z.einnahme));
        EXPECT_EQ(e.gegenbuchung->ausgabe, euro(z.ausgabe));
        EXPECT_EQ(e.gegenbuchung->umsatzsteuer, euro(z.ust));
        EXPECT_EQ(e.gegenbuchung->mwst_satz, euro(z.satz));
    }
    // Being offered a counter-entry writes nothing: the three rows stand, and as no row was
    // deleted there is no audit line either.
    EXPECT_EQ(this->anzahl(), 3);
    EXPECT_TRUE(this->protokoll().isEmpty());
    const qint64 hand = id(QStringLiteral("1"));
    EXPECT_TRUE(kassenbuch::eintrag_loeschen(1, hand).ok);
    EXPECT_EQ(this->anzahl(), 2);
    // The empty quotes stand for the business case, which eintrag leaves unset. The number after
    // the bar is the row count that protokoll appends.
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("Kassenbuch Mandant 1: Eintrag %1 gelöscht (Mai 2026, "
                                          "Beleg 1, „“, Einnahme 0,00, Ausgabe 12,50) | 1")
                               .arg(hand)});
}

// An entry goes only into an open month of a chosen year: "all years" or a closed month stores
// nothing.
TYPED_TEST(Kassenbuch, EintragNurImOffenenMonat)
{
    // An expense of 11.90 at 19 % contains 1.90 of tax, entered as a negative amount because it
    // belongs to an expense.
    kassenbuch::Eintrag e;
    e.buchungstag = QDateTime(QDate(2026, 5, 3), QTime(10, 0));
    e.beleg_nr = QStringLiteral("7");
    e.ausgabe = euro("11.90");
    e.umsatzsteuer = euro("-1.90");
    e.mwst_satz = euro("19");
    // An empty year stands for "all years" and is refused for that reason, before it matters
    // whether the month is open.
    EXPECT_EQ(kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QString(), e).meldung,
              kassenbuch::kein_zeitraum);
    // With the year given, the refusal has another reason: no entry makes May 2026 an open month
    // yet. The row written next opens it, and the same entry is then accepted.
    EXPECT_EQ(
        kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e).meldung,
        kassenbuch::nur_aktueller_zeitraum());
    EXPECT_EQ(this->anzahl(), 0);
    this->eintrag("Mai", "2026", "100", "0");
    EXPECT_TRUE(
        kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e).ok);
    // 100 in the book less the expense of 11.90. The tax is part of that amount and is not taken
    // off again.
    EXPECT_EQ(kassenbuch::bestand(1, QStringLiteral("Mai"), QStringLiteral("2026")), euro("88.10"));
}

// The answer to the commit of an entry lost on the way: what is true is reported (stored, not
// stored, or unknown while the server cannot be reached), and saving again under the window's
// key stores the entry exactly once.
TYPED_TEST(Kassenbuch, VerloreneAntwortBuchtDenEintragEinmal)
{
    // The test puts a proxy between the program and the database server, which needs a connection
    // over the network. The macro returns from the test at once.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    using M = testenv::Verlustproxy::Modus;
    const struct
    {
        // Three outcomes: the commit arrived and a check finds the entry; the commit was lost and
        // a check finds nothing; the commit arrived but the check cannot connect, so the result
        // has to be "unknown" rather than a guess.
        const char *name;
        M modus;
        bool gesperrt; // no new connection afterwards: the outcome cannot be checked
        bool ok, unbekannt;
        QString meldung;
    } faelle[] = {
        {"Antwort verloren", M::antwort_verlieren, false, true, false, {}},
        {"COMMIT verloren", M::commit_verlieren, false, false, false,
         kassenbuch::nicht_gespeichert},
        {"Antwort verloren, Server weg", M::antwort_verlieren, true, false, true,
         QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der "
                        "Eintrag gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie "
                        "die Verbindung und speichern Sie den Eintrag erneut: ein bereits "
                        "gespeicherter Eintrag wird dabei nicht noch einmal gebucht.")},
    };
    // The booking keys need their place in the database before the first entry is saved with one.
    Public::buchungsschluessel_einrichten();
    this->eintrag("Mai", "2026", "100", "0");
    // The proxy is given the real port, so it has to be set up before DB_Port is pointed at the
    // proxy. The opening entry of 100 is written earlier and takes the direct way.
    testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
    const unsigned server_port = Public::DB_Port;
    Public::DB_Port = proxy.port();
    qint64 eintraege = 1;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        kassenbuch::Eintrag e;
        e.buchungstag = QDateTime(QDate(2026, 5, 3), QTime(10, 0));
        // The case name serves as voucher number, so the rows of one case can be counted on their
        // own later.
        e.beleg_nr = QString::fromLatin1(f.name);
        e.einnahme = euro("5");
        // One new key for each case, kept for the second attempt. It is what lets the second save
        // recognise an entry that is already stored.
        e.schluessel = Public::buchungsschluessel_neu();
        // Armed directly before the save, so that the loss hits its commit and not one of the
        // preparing statements.
        proxy.scharf(f.modus, f.gesperrt);
        const kassenbuch::Ergebnis r =
            kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e);
        // Lets connections through again, which the check of the row count and the second save
        // both need.
        proxy.freigeben();
        EXPECT_EQ(r.ok, f.ok);
        EXPECT_EQ(r.unbekannt, f.unbekannt);
        EXPECT_EQ(r.meldung, f.meldung);
        // Follows from the kind of loss and not from the reported result: when the answer was lost
        // the commit had reached the server, even in the case reported as unknown.
        const bool war_gespeichert = f.modus == M::antwort_verlieren;
        EXPECT_EQ(this->anzahl(), eintraege + (war_gespeichert ? 1 : 0));
        // Saved again under the same key (with a changed amount): once in the book, as first
        // stored, and the user is told so.
        e.einnahme = euro("7");
        // The second save succeeds in all three cases. Where the entry was already stored, the
        // message says so, because the changed amount of 7 was not taken over.
        const kassenbuch::Ergebnis wieder =
            kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e);
        EXPECT_TRUE(wieder.ok);
        EXPECT_EQ(wieder.meldung,
                  war_gespeichert
                      ? QStringLiteral("Der Eintrag war bereits gespeichert, als die Verbindung "
                                       "abbrach. Bitte prüfen Sie ihn in der Liste: was Sie danach "
                                       "an ihm geändert haben, ist nicht gespeichert.")
                      : QString());
        ++eintraege;
        // One row for this voucher and one more in the whole book: neither a double booking nor a
        // lost one.
        EXPECT_EQ(this->anzahl(QStringLiteral("Beleg_Nr = '%1'").arg(e.beleg_nr)), 1);
        EXPECT_EQ(this->anzahl(), eintraege);
    }
    // One loss for each case; none of the second attempts lost its commit.
    EXPECT_EQ(proxy.verloren(), 3);
    Public::DB_Port = server_port;
    // Idle connections in the pool may still lead through the proxy, which ends with this test.
    // They are dropped once the real port is back, so that later statements connect directly.
    ado::pool::releaseIdle();
    // 100, then 5 for each entry stored by its first try and 7 for the one stored on the retry.
    EXPECT_EQ(kassenbuch::bestand(1, QStringLiteral("Mai"), QStringLiteral("2026")), euro("117"));
}

// A text longer than its column is refused with a message that says which and how long; nothing
// is written.
TYPED_TEST(Kassenbuch, ZuLangerTextMitMeldung)
{
    this->eintrag("Mai", "2026", "100", "0");
    kassenbuch::Eintrag e;
    e.buchungstag = QDateTime(QDate(2026, 5, 3), QTime(10, 0));
    // One character over the limit of 50. Shortened to exactly 50 below, the field passes, and the
    // next refusal is about the next field.
    e.beleg_nr = QString(51, u'7');
    EXPECT_EQ(
        kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e).meldung,
        QStringLiteral("Der Text im Feld \"Beleg_Nr\" ist 51 Zeichen lang; das Kassenbuch nimmt "
                       "höchstens 50 Zeichen auf. Bitte kürzen Sie ihn."));
    e.beleg_nr = QString(50, u'7');
    // An ä takes two bytes in UTF-8, so 101 of them are 202 bytes. The message must say 101, and
    // 100 of them must fit: the limit counts characters.
    e.geschaeftsvorfall = QString(101, u'ä');
    EXPECT_EQ(
        kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e).meldung,
        QStringLiteral("Der Text im Feld \"Geschäftsvorfall\" ist 101 Zeichen lang; das Kassenbuch "
                       "nimmt höchstens 100 Zeichen auf. Bitte kürzen Sie ihn."));
    // The count is still the opening entry alone, so neither refusal stored a shortened text.
    EXPECT_EQ(this->anzahl(), 1);
    e.geschaeftsvorfall = QString(100, u'ä');
    e.beleg_art = QString(100, u'ß');
    EXPECT_TRUE(
        kassenbuch::eintrag_speichern(1, QStringLiteral("Mai"), QStringLiteral("2026"), e).ok);
    // Reading the text back shows that all 100 characters arrived and that the database did not
    // cut them off.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Beleg_Art FROM Kassenbuch1 WHERE "
                                                       "Beleg_Nr = ?"),
                                        {QString(50, u'7')}),
              QString(100, u'ß'));
}

// Enter in the opening balance dialog, on its release: from the month to the year, from the
// year to the amount, and in the amount it confirms like OK.
TYPED_TEST(Kassenbuch, AnfangsbestandMitDerEingabetaste)
{
    const QDate heute = QDate::currentDate();
    forms::ScriptedDialogs dialoge;
    QStringList wege;
    // The opening balance dialog is modal, so the click that opens it does not return until it is
    // closed. The hook is installed beforehand and works the dialog from inside that call.
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto *d = qobject_cast<Kassenbuch_Erstbestand_eintragen *>(&f);
        ASSERT_NE(d, nullptr);
        // Sends press and release, then notes where the focus went. Whether the dialog is still
        // loaded is asked first, since confirming the amount closes it and no focus is left to
        // name; "zu" stands for that.
        const auto enter = [&](QWidget *w) {
            QTest::keyClick(w, Qt::Key_Return);
            wege << (d->isLoaded() && d->focusWidget() ? d->focusWidget()->objectName()
                                                       : QStringLiteral("zu"));
        };
        enter(d->Combo_MONAT_Auswahl);
        // A held key repeats its release: that one does not move on.
        QKeyEvent wiederholt(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
        // The last argument of the event marks it as a repeat, which QTest::keyClick does not
        // offer, so the event is built by hand and sent directly.
        QCoreApplication::sendEvent(d->Combo_JAHR_Auswahl, &wiederholt);
        wege << d->focusWidget()->objectName();
        enter(d->Combo_JAHR_Auswahl);
        d->txt_Anfangsbestand->setText(QStringLiteral("12,5"));
        enter(d->txt_Anfangsbestand);
    });
    dialoge.expectMessage(kassenbuch::anfangsbestand_gesetzt);
    auto *k = forms::instance<::Kassenbuch>();
    // The cash book is empty, so "new entry" leads to the opening balance dialog first. The call
    // returns after the hook has confirmed it.
    k->cmd_neu_DS_Click();
    k->Unload();
    // The year box appears twice: once reached from the month, and once because the repeated
    // release left the focus there.
    EXPECT_EQ(
        wege,
        QStringList({"Combo_JAHR_Auswahl", "Combo_JAHR_Auswahl", "txt_Anfangsbestand", "zu"}));
    EXPECT_TRUE(dialoge.verify());
    // The flag is static and can be read after the dialog is gone; false means that it was
    // confirmed.
    EXPECT_FALSE(Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Abbruch);
    EXPECT_EQ(
        kassenbuch::bestand(1, Public::monat_name(heute.month()), QString::number(heute.year())),
        euro("12.5"));
}

// Amounts in the window are read strictly: a word in "Ausgabe" is refused with a message naming
// the box, nothing stored and the text kept; "1.234,50" is stored as such. The opening balance
// dialog refuses a word the same way and stays open.
TYPED_TEST(Kassenbuch, BetraegeImFensterNurAlsZahl)
{
    const QDate heute = QDate::currentDate();
    const QString monat = Public::monat_name(heute.month());
    forms::ScriptedDialogs dialoge;
    {
        // The empty cash book asks for its opening balance first.
        int versuche = 0;
        // Both attempts happen in one run of the hook. The second, valid amount is needed to let
        // the dialog close, since the call that opened it waits for that.
        forms::ModalHookGuard haken([&](forms::Form &f) {
            auto *d = qobject_cast<Kassenbuch_Erstbestand_eintragen *>(&f);
            ASSERT_NE(d, nullptr);
            d->txt_Anfangsbestand->setText(QStringLiteral("hundert"));
            d->cmd_ok->click();
            ++versuche;
            // Refusing the word leaves the dialog marked as not confirmed, and the typed text
            // stays in the box for correction.
            EXPECT_TRUE(Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Abbruch);
            EXPECT_EQ(d->txt_Anfangsbestand->text(), QStringLiteral("hundert"));
            d->txt_Anfangsbestand->setText(QStringLiteral("1.000,50"));
            d->cmd_ok->click();
        });
        dialoge.expectMessage(QStringLiteral("Im Feld \"Anfangsbestand\" steht \"hundert\". Das "
                                             "ist keine Zahl. Bitte geben Sie dort eine Zahl wie "
                                             "12,5 oder 1.234,50 ein."),
                              forms::vbOK, QStringLiteral("Kassenbestand eintragen"));
        dialoge.expectMessage(kassenbuch::anfangsbestand_gesetzt);
        auto *k = forms::instance<::Kassenbuch>();
        k->cmd_neu_DS_Click();
        // The hook ran once, so the dialog stayed open after the refusal and was not opened a
        // second time.
        EXPECT_EQ(versuche, 1);
        EXPECT_TRUE(dialoge.verify());
        // In "1.000,50" the point groups thousands and the comma starts the decimals. Read the
        // other way, the balance would be about 1.
        EXPECT_EQ(kassenbuch::bestand(1, monat, QString::number(heute.year())), euro("1000.50"));
    }
    auto *k = forms::instance<::Kassenbuch>();
    // The hook ended with the block above, and the book has its opening balance, so this call
    // leads straight to an empty new entry.
    k->cmd_neu_DS_Click();
    k->txtFields(2)->setText(QStringLiteral("Briefmarken"));
    k->txtFields(6)->setText(QStringLiteral("0"));
    // The second and third text begin with a valid number. Reading up to the first wrong character
    // would store 12.5 or 25 without a word.
    for (const char *falsch : {"abc", "12,5,3", "25abc"}) {
        k->txtFields(5)->setText(QString::fromUtf8(falsch));
        dialoge.expectMessage(QStringLiteral("Im Feld \"Ausgabe\" steht \"")
                                  + QString::fromUtf8(falsch)
                                  + QStringLiteral("\". Das ist keine Zahl. Bitte geben Sie dort "
                                                   "eine Zahl wie 12,5 oder 1.234,50 ein."),
                              forms::vbOK, QStringLiteral("Kassenbuch Eintrag hinzufügen"));
        k->cmd_SPEICHERN_Click();
        EXPECT_TRUE(dialoge.verify()) << falsch;
        // The one row is the opening balance from the first part of the test.
        EXPECT_EQ(this->anzahl(), 1) << falsch;
        EXPECT_EQ(k->txtFields(5)->text(), QString::fromUtf8(falsch));
    }
    k->txtFields(5)->setText(QStringLiteral("1.234,50"));
    k->cmd_SPEICHERN_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->anzahl(), 2);
    // 1000.50 - 1234.50 = -234: the thousands of the expense were read, and the balance may go
    // below zero.
    EXPECT_EQ(kassenbuch::bestand(1, monat, QString::number(heute.year())), euro("-234"));
    k->Unload();
}

// The figures of a year month by month: a month is bounded to the second (29 February of a leap
// year included, the 1st of March at midnight in March); an entry counts as income or expense by
// its amount; closed entries alone when asked; a kind that is no entry of the list is the income.
TYPED_TEST(Kassenbuch, AuswertungEinesJahres)
{
    // Monat is filled with "x" and Jahr with 2024 in every row, so neither column can lead to the
    // right month. The evaluation has to go by the booking day.
    const auto buchen = [](const QDateTime &tag, const char *ein, const char *aus,
                           const QString &status) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Kassenbuch1 (Buchungstag, Beleg_Nr, "
                                 "Einnahme_in_Kasse, Ausgabe_durch_Kasse, Umsatzsteuer, STATUS, "
                                 "Monat, Jahr) VALUES (?, '1', ?, ?, 0, ?, 'x', '2024')"),
                  {tag, euro(ein).toVariant(), euro(aus).toVariant(), status});
    };
    // The days lie on the edges: first and last second of January, last second of 29 February,
    // first second of March. A bound that is off by one second or by a day moves an amount into
    // another month.
    buchen(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "100", "0", kassenbuch::abgeschlossen);
    buchen(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), "0", "30.5", kassenbuch::offen);
    buchen(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), "12.5", "0", kassenbuch::offen);
    buchen(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "7", "0", kassenbuch::offen);
    // Outside the year by one second, although its column Jahr says 2024. If 999 shows up as the
    // maximum, the lower bound is wrong.
    buchen(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), "999", "0", kassenbuch::offen);
    // April to December have no entries. Their nine zeros, each with its separator in front,
    // complete the three months written out in the cases to twelve.
    const QString null9 = QStringLiteral("*0*0*0*0*0*0*0*0*0");
    struct Fall
    {
        // What the evaluation has to deliver for one kind: the values joined with "*" for the
        // chart, the largest of them, and the first rows of the table as label and text.
        const char *art;
        bool abgeschlossen;
        QString daten;
        double maximum;
        std::vector<std::pair<const char *, const char *>> erste_zeilen;
    };
    // January holds an income of 100 and an expense of 30.5 in separate entries, so each counting
    // kind finds 1 there and not 2. With closed entries alone just the 100 is left. The combined
    // kind gives two values for each month, income before expense.
    const Fall faelle[] = {
        {"Einnahmen",
         false,
         QStringLiteral("100*12.5*7") + null9,
         100,
         {{"1.2024", "100.00"}, {"2.2024", "12.50"}, {"3.2024", "7.00"}, {"4.2024", "0.00"}}},
        {"unbekannt", false, QStringLiteral("100*12.5*7") + null9, 100, {{"1.2024", "100.00"}}},
        {"Ausgaben",
         false,
         QStringLiteral("30.5*0*0") + null9,
         30.5,
         {{"1.2024", "30.50"}, {"2.2024", "0.00"}}},
        {"Anzahl Einnahmen",
         false,
         QStringLiteral("1*1*1") + null9,
         1,
         {{"1.2024", "1.00"}, {"2.2024", "1.00"}}},
        {"Anzahl Ausgaben", false, QStringLiteral("1*0*0") + null9, 1, {{"1.2024", "1.00"}}},
        {"Einnahmen",
         true,
         QStringLiteral("100*0*0") + null9,
         100,
         {{"1.2024", "100.00"}, {"2.2024", "0.00"}}},
        {"Einnahmen+Ausgaben",
         false,
         QStringLiteral("100*30.5*12.5*0*7*0") + null9 + null9,
         100,
         {{"Einnahmen 1.2024", "100.00"},
          {"Ausgaben 1.2024", "30.50"},
          {"Einnahmen 2.2024", "12.50"}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        const kassenbuch::Auswertung a =
            kassenbuch::auswerten(1, 2024, QString::fromLatin1(f.art), f.abgeschlossen);
        // The chart values keep the shortest form, such as 12.5, while the table rows show two
        // decimals, 12.50.
        EXPECT_EQ(a.daten, f.daten);
        EXPECT_EQ(a.maximum, f.maximum);
        // The combined kind has two rows for each of the twelve months, the others have one.
        EXPECT_EQ(a.zeilen.size(), QString::fromLatin1(f.art).contains(u'+') ? 24 : 12);
        for (size_t i = 0; i < f.erste_zeilen.size(); ++i) {
            // value() returns an empty pair for a row that does not exist, so a list that is too
            // short fails the comparison instead of reading past its end.
            EXPECT_EQ(a.zeilen.value(static_cast<qsizetype>(i)).first,
                      QString::fromLatin1(f.erste_zeilen[i].first));
            EXPECT_EQ(a.zeilen.value(static_cast<qsizetype>(i)).second,
                      QString::fromLatin1(f.erste_zeilen[i].second));
        }
    }
}

// A month that cannot be read ends the evaluation: no row or value stands for it as 0,00, and
// the window tells the user and shows nothing.
TYPED_TEST(Kassenbuch, AuswertungMitUnlesbaremMonat)
{
    int monate = 0;
    // Recognises the monthly query by a part of its text and lets the third one fail, which is
    // March. If the wording of that query changes, the probe no longer matches and has to follow.
    ado::setExecuteProbe([&monate](const QString &sql) {
        if (sql.contains(QLatin1String("SUM(CASE WHEN Einnahme_in_Kasse")) && ++monate == 3)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                             QStringLiteral("Test"));
    });
    const QString meldung = QStringLiteral(
        "Die Auswertung des Kassenbuchs konnte nicht gelesen werden: Der Monat 3.%1 ließ sich "
        "nicht lesen. Es wird keine Auswertung angezeigt; die genaue Ursache steht im "
        "Fehlerprotokoll.");
    const kassenbuch::Auswertung a =
        kassenbuch::auswerten(1, 2024, QStringLiteral("Einnahmen"), false);
    EXPECT_EQ(a.fehler, meldung.arg(2024));
    // January and February had been read by then, and still nothing of them is returned: a partial
    // year could be taken for a complete one.
    EXPECT_TRUE(a.zeilen.isEmpty());
    EXPECT_TRUE(a.daten.isEmpty());

    const QString jahr = QString::number(QDate::currentDate().year());
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(meldung.arg(jahr), forms::vbOK, QStringLiteral("Auswertung"));
    auto *k = forms::instance<::Kassenbuch>();
    // The window runs its own evaluation through the same probe. Without the reset the counter
    // would go on from 3 and no month would fail.
    monate = 0;
    // Changing to this tab starts the evaluation, so the expected message has to be queued by now.
    k->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(k->Combo_Statistik_Auswahl->currentText(), QStringLiteral("Jahr: ") + jahr);
    EXPECT_EQ(k->Tabelle_Statistik->ListItems.Count(), 0);
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
    // The last dialog shown is the failure, and it must carry the warning icon and not that of a
    // plain notice.
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
}

TEST(KassenbuchAuswertung, Werttext)
{
    // The comma becomes a point and the value gets at least two decimals. Further ones are kept,
    // as in 1234.5678, so this fills up and does not round.
    const std::pair<const char *, const char *> faelle[] = {
        {"12,5", "12.50"}, {"7", "7.00"}, {"0", "0.00"}, {"1234,5678", "1234.5678"}, {"5", "5.00"}};
    for (const auto &[wert, text] : faelle)
        EXPECT_EQ(kassenbuch::auswertungswert(QString::fromLatin1(wert)), QString::fromLatin1(text))
            << wert;
}

// The window: the voucher-kind filter narrows the list while sums and balance stay those of the
// month; the CSV export writes the shown entries under the month's name; the evaluation tab shows
// the year's income month by month.
// The VAT list of an entry holds the company's rates, as stored in the database for every
// workstation (config.ini holds none).
TYPED_TEST(Kassenbuch, MwStSaetzeDerFirma)
{
    // The rates live in a table of settings that the fixture does not create.
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    // The first number selects the source of the rates: 1 and 0 give fixed pairs and ignore the
    // empty texts, while 3 takes the two texts as typed. The items are compared exactly, so the
    // blank in " 7" counts.
    for (const auto &[einstellung, saetze] :
         {std::pair(Public::MwStEinstellung {1, "", ""}, QStringList {"20", "10"}),
          std::pair(Public::MwStEinstellung {3, "8", "2.5"}, QStringList {"8", "2.5"}),
          std::pair(Public::MwStEinstellung {0, "", ""}, QStringList {"19", " 7"})}) {
        ASSERT_TRUE(Public::mwst_einstellung_speichern(einstellung));
        // The window is loaded anew for each setting and unloaded at the end of the round, so the
        // list is seen as filled on opening.
        auto *k = forms::instance<::Kassenbuch>();
        QStringList liste;
        for (int i = 0; i < k->Combo_MwST_Satz->count(); ++i)
            liste << k->Combo_MwST_Satz->itemText(i);
        EXPECT_EQ(liste, saetze);
        k->Unload();
    }
}

TYPED_TEST(Kassenbuch, FensterFilterExportUndAuswertung)
{
    const QDate heute = QDate::currentDate();
    const QString monat = Public::monat_name(heute.month());
    const QString jahr = QString::number(heute.year());
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // The second kind of voucher contains a semicolon, which is also the separator of the CSV
    // file, so the export has to quote it.
    for (const auto &[art, ein, aus] :
         {std::tuple {"Anfangsbestand", "100", "0"}, std::tuple {"Quittung; bar", "0", "20.5"}})
        v.Execute(QStringLiteral("INSERT INTO Kassenbuch1 (Buchungstag, Beleg_Nr, Beleg_Art, "
                                 "Einnahme_in_Kasse, Ausgabe_durch_Kasse, Umsatzsteuer, STATUS, "
                                 "Monat, Jahr) VALUES (?, '1', ?, ?, ?, 0, 'OFFEN', ?, ?)"),
                  {QDateTime(heute, QTime(10, 0)), QString::fromLatin1(art), euro(ein).toVariant(),
                   euro(aus).toVariant(), monat, jahr});
    forms::ScriptedDialogs dialoge;
    auto *k = forms::instance<::Kassenbuch>();
    EXPECT_EQ(k->grdDataGrid->recordSource()->rowCount(), 2);
    k->Combo_Kategorie_Suche->setCurrentText(QStringLiteral("Quittung; bar"));
    EXPECT_EQ(k->grdDataGrid->recordSource()->rowCount(), 1);
    // The filter hides the opening balance of 100, yet the label must still count it: 100 - 20.50
    // = 79.50.
    EXPECT_EQ(k->lbl_summeKassenbestand_akt_Monat->text(), QStringLiteral("79,50"));

    // The export file is named after company, month and year, so the expected path moves with
    // today's date.
    const QString pfad = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/kassenbuch/export/Kassenbuch_Mandant_1_") + monat + u'_' + jahr
        + QStringLiteral(".csv");
    // Declining keeps the test from starting another program with the file.
    dialoge.expectMessage(QStringLiteral("Die Daten wurden exportiert nach:\r") + pfad
                              + QStringLiteral("\r\rSoll die Datei nun mit dem Standard "
                                               "Programm dieses Datei Typs geöffnet werden?"),
                          forms::vbNo, QStringLiteral("Datenexport"));
    // The filter is still set, so the file has to hold the one entry shown and not both.
    k->cmd_export_grid_to_csv_Click();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = datei.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 2); // one line and the end after it
    EXPECT_TRUE(zeilen[0].contains(";\"Quittung; bar\";")) << zeilen[0].toStdString();
    // The text was split at LF, so the CR left at the end shows a CR LF line break. A separator
    // follows the last field, too.
    EXPECT_TRUE(zeilen[0].endsWith(";\r")) << zeilen[0].toStdString();

    k->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(k->Combo_Statistik_Auswahl->currentText(), QStringLiteral("Jahr: ") + jahr);
    ASSERT_EQ(k->Tabelle_Statistik->ListItems.Count(), 12);
    // The rows of the list count from 1, so the number of the month is also its row.
    EXPECT_EQ(k->Tabelle_Statistik->ListItems(heute.month())->SubItems(2),
              QStringLiteral("100.00"));
    k->Combo_Statistik_Auswahl_Einheit->setCurrentIndex(
        k->Combo_Statistik_Auswahl_Einheit->findText(QStringLiteral("Einnahmen+Ausgaben")));
    EXPECT_EQ(k->Tabelle_Statistik->ListItems.Count(), 24);
    // With two rows for each month the expense of month m is row 2m: for May the income is row 9
    // and the expense row 10.
    EXPECT_EQ(k->Tabelle_Statistik->ListItems(2 * heute.month())->SubItems(2),
              QStringLiteral("20.50"));
    // The chart as a picture, "exportiert" once it is there (a failure as the closing window
    // tells it: one helper).
    const QString bild = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/Kassenbuch/export/Kassenbuch_Statistik.png");
    dialoge.expectMessage(QStringLiteral("Die Daten wurden nach ") + bild
                          + QStringLiteral(" exportiert."));
    k->cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click();
    EXPECT_TRUE(QFile::exists(bild));
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// In the window: the Z closing's row of the month is refused with the offer of its
// counter-entry; declined, nothing changes; taken, the new entry holds it and is saved as the user
// checked it, so the cash taken stays in the book and the balance is corrected. A row typed by hand
// is deleted with its audit line.
TYPED_TEST(Kassenbuch, FensterBerichtigtZbonZeileDurchGegenbuchung)
{
    const QDate heute = QDate::currentDate();
    const QString monat = Public::monat_name(heute.month());
    const QString jahr = QString::number(heute.year());
    // A new entry draws its voucher number from the allocation, which has to be set up before the
    // counter-entry is prepared.
    Public::nummernvergabe_einrichten();
    // Three rows make up the month: 100 by hand, 59.50 from the Z closing and, written below, an
    // expense of 10 with voucher 9.
    this->eintrag(monat.toUtf8().constData(), jahr.toUtf8().constData(), "100", "0");
    this->zbon_zeile(monat, jahr, "7", "59.5", "9.5", "19");
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Kassenbuch1 (Buchungstag, Beleg_Nr, "
                                 "Geschäftsvorfall, Beleg_Art, Einnahme_in_Kasse, "
                                 "Ausgabe_durch_Kasse, MwST_Satz, Umsatzsteuer, STATUS, Monat, "
                                 "Jahr) VALUES (?, '9', 'Briefmarken', 'Quittung', 0, ?, 0, 0, "
                                 "'OFFEN', ?, ?)"),
                  {QDateTime::currentDateTime(), euro("10").toVariant(), monat, jahr});
    }
    forms::ScriptedDialogs dialoge;
    auto *k = forms::instance<::Kassenbuch>();
    forms::RecordSource *liste = k->grdDataGrid->recordSource();
    ASSERT_EQ(liste->rowCount(), 3);
    // Selects the row by its voucher number and checks the input field, so that a wrong selection
    // is noticed before anything is deleted.
    const auto waehlen = [&](const char *beleg) {
        for (int i = 0; i < liste->rowCount(); ++i)
            if (forms::RecordSource::displayText(liste->value(i, 3)) == QLatin1String(beleg))
                liste->setPosition(i);
        EXPECT_EQ(k->txtFields(1)->text(), QLatin1String(beleg));
    };
    const QString frage =
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?");
    const QString titel = QStringLiteral("Löschen bestätigen");
    // The refusal and the offer are one message, so its answer decides between leaving everything
    // as it is and preparing the counter-entry.
    const QString vom_zbon = QStringLiteral(
        "Diesen Eintrag hat ein Z-BON geschrieben: Seine Einnahmen sind gezählt und bleiben im "
        "Kassenbuch, er kann daher nicht gelöscht werden. Ein Fehler wird durch eine Gegenbuchung "
        "berichtigt.\r\rSoll jetzt ein neuer Eintrag als Gegenbuchung vorbereitet werden?");

    // The grid shows money as money: 59,50 and 12,50, not "59,5".
    for (int i = 0; i < liste->rowCount(); ++i) {
        const QString beleg = forms::RecordSource::displayText(liste->value(i, 3));
        if (beleg == QLatin1String("7")) {
            EXPECT_EQ(forms::RecordSource::displayText(liste->value(i, 6)),
                      QStringLiteral("59,50"));
            EXPECT_EQ(forms::RecordSource::displayText(liste->value(i, 9)), QStringLiteral("9,50"));
        }
    }
    // The Z row's refusal comes first, without the deletion question.
    waehlen("7");
    dialoge.expectMessage(vom_zbon, forms::vbNo, titel);
    k->cmd_loesche_DS->click();
    EXPECT_TRUE(dialoge.verify());
    // After "no" the rows are untouched and the window is back at rest, not in the middle of a new
    // entry.
    EXPECT_EQ(this->anzahl(), 3);
    EXPECT_EQ(k->Datensatz_Status, QStringLiteral("RUHE"));

    waehlen("7");
    dialoge.expectMessage(vom_zbon, forms::vbYes, titel);
    k->cmd_loesche_DS->click();
    EXPECT_TRUE(dialoge.verify());
    // Asserted, because the fields read next belong to the new entry only in this state; otherwise
    // they would show the selected row.
    ASSERT_EQ(k->Datensatz_Status, QStringLiteral("NEU"));
    EXPECT_EQ(k->txtFields(2)->text(),
              QStringLiteral("Gegenbuchung zu Beleg 7 (Verkauf Einnahme)"));
    EXPECT_EQ(k->txtFields(9)->text(), QStringLiteral("Korrektur Kasseneinnahme"));
    // The side without an amount is left empty instead of showing 0,00. Expense and tax beside it
    // are filled as the counter-entry demands.
    EXPECT_EQ(k->txtFields(4)->text(), QString());
    EXPECT_EQ(k->txtFields(5)->text(), QStringLiteral("59,50"));
    EXPECT_EQ(k->txtFields(7)->text(), QStringLiteral("-9,50"));
    // Saved without further typing, so the prepared fields alone must make a complete entry.
    k->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->anzahl(), 4);
    // The original is still there, and the new row has drawn a voucher number of its own; it
    // mentions the 7 in its text only.
    EXPECT_EQ(this->anzahl(QStringLiteral("Beleg_Nr = '7'")), 1);
    // 100 + 59,50 − 10 − 59,50, by the rows the test wrote.
    const Currency soll = euro("100") + euro("59.5") - euro("10") - euro("59.5");
    // The sum is 90, as if the report row had not been there, while both movements stay visible in
    // the book.
    EXPECT_EQ(kassenbuch::bestand(1, monat, jahr), soll);
    EXPECT_EQ(k->lbl_summeKassenbestand_akt_Monat->text(), soll.toGermanText(2, false));
    // Adding a row is not an intervention: the audit log is still empty and gets its first line
    // from the deletion below.
    EXPECT_TRUE(this->protokoll().isEmpty());

    waehlen("9");
    // Read before deleting, as the audit line names the ID and the row cannot be asked for it
    // afterwards.
    const qint64 briefmarken = k->ID_Nummer->text().toLongLong();
    // For an entry typed by hand the usual deletion question appears, in place of the refusal.
    dialoge.expectMessage(frage, forms::vbYes, titel);
    k->cmd_loesche_DS->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->anzahl(QStringLiteral("Beleg_Nr = '9'")), 0);
    EXPECT_EQ(this->protokoll(),
              QStringList {QStringLiteral("Kassenbuch Mandant 1: Eintrag %1 gelöscht (%2 %3, "
                                          "Beleg 9, „Briefmarken“, Einnahme 0,00, Ausgabe 10,00) "
                                          "| 1")
                               .arg(briefmarken)
                               .arg(monat, jahr)});
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// A new entry proposes a voucher number drawn from the core's allocation: one another workstation
// draws meanwhile is never proposed again; a dropped proposal is offered again while it is the
// last one drawn.
TYPED_TEST(Kassenbuch, NeuerEintragZiehtDieBelegnummer)
{
    const QDate heute = QDate::currentDate();
    // This entry has voucher 1, so the first proposal is 2. It also keeps the window from asking
    // for an opening balance first.
    this->eintrag(Public::monat_name(heute.month()).toUtf8().constData(),
                  QByteArray::number(heute.year()).constData(), "100", "0");
    Public::nummernvergabe_einrichten();
    forms::ScriptedDialogs dialoge;
    auto *k = forms::instance<::Kassenbuch>();
    // Opens a new entry, notes the proposed number and cancels, so nothing is stored and the
    // number is given back.
    const auto vorschlag = [k] {
        k->cmd_neu_DS_Click();
        const QString nr = k->txtFields(1)->text();
        k->cmd_bearbeiten_ABBRUCH_Click();
        return nr;
    };
    EXPECT_EQ(vorschlag(), QStringLiteral("2"));
    EXPECT_EQ(vorschlag(), QStringLiteral("2")); // dropped: offered again
    k->cmd_neu_DS_Click();
    EXPECT_EQ(k->txtFields(1)->text(), QStringLiteral("2"));
    // Plays the other workstation: while the window holds 2, the number 3 is drawn.
    EXPECT_EQ(Public::nummer_vergeben(Public::kassenbuchbelegnummern(1)).wert, 3);
    // The 2 is dropped when it is no longer the last number drawn, so it is not offered again. The
    // next proposal is 4, and a gap in the numbers is accepted.
    k->cmd_bearbeiten_ABBRUCH_Click();
    EXPECT_EQ(vorschlag(), QStringLiteral("4"));
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// The print of the listed month: its entries and sums, the company and the month of the list,
// the chart as drawn; with "Nur abgeschlossene Monate zeigen" only the closed entries; nothing
// without a list.
TYPED_TEST(Kassenbuch, DruckDesMonats)
{
    using Bericht = datareport_kassenbuch_statistik_001;
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
    // The address is split over four columns, and the report has to put it together in two
    // different ways.
    Public::Datenbank_schreiben(
        QStringLiteral("INSERT INTO Mandanten (ID, Name, Strasse, PLZ, Ort) "
                       "VALUES (1, 'Laden', 'Weg 1', '12345', 'Stadt')"));
    const QDate heute = QDate::currentDate();
    const QByteArray monat = Public::monat_name(heute.month()).toUtf8();
    const QByteArray jahr = QByteArray::number(heute.year());
    // Two closed entries and an open one in the same month tell the two printouts apart. The row
    // of 2009 has the same month name and must appear in neither.
    this->eintrag(monat.constData(), jahr.constData(), "1000", "0", kassenbuch::abgeschlossen);
    this->eintrag(monat.constData(), jahr.constData(), "0", "65.50", kassenbuch::abgeschlossen);
    this->eintrag(monat.constData(), jahr.constData(), "300", "0");
    this->eintrag(monat.constData(), "2009", "7", "0");
    forms::ScriptedDialogs dialoge;
    auto *k = forms::instance<::Kassenbuch>();
    k->SSTab1->setCurrentIndex(2);
    // A report left from an earlier call is unloaded first. If one is loaded after the click, this
    // click made it; if not, the result is null.
    const auto drucken = [&] {
        if (forms::isInstanceLoaded<Bericht>())
            forms::instance<Bericht>()->Unload();
        k->cmd_drucken->click();
        return forms::isInstanceLoaded<Bericht>() ? forms::instance<Bericht>() : nullptr;
    };
    Bericht *b = drucken();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    // Reads the caption of a field by section and name, that is, the values set on the report
    // itself, without going through the export.
    const auto text = [&](const char *bereich, const char *name) {
        return b->Sections(QLatin1String(bereich)).Controls(QLatin1String(name)).Caption();
    };
    EXPECT_EQ(text("Kopfteil", "Monat"), QString::fromUtf8(monat));
    EXPECT_EQ(text("Kopfteil", "Jahr"), QString::fromLatin1(jahr));
    // The sender appears as a block with CR between its lines and as a single line joined with
    // dashes, both from the same master record.
    EXPECT_EQ(text("Kopfteil", "Absender_Adresse"), QStringLiteral("Laden\rWeg 1\r12345 Stadt"));
    EXPECT_EQ(text("Kopfteil", "Absender_Adresse2"), QStringLiteral("Laden - Weg 1 - 12345 Stadt"));
    EXPECT_EQ(text("Kopfteil", "Absender_Ort"),
              QStringLiteral("Stadt, ") + heute.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(text("Fuss", "Mitarbeiter"), QStringLiteral("Laden"));
    // The head must hold a picture, the drawn chart; the check that follows looks for its file in
    // the working folder.
    EXPECT_FALSE(b->Sections(QStringLiteral("Kopfteil"))
                     .Controls(QStringLiteral("Image1"))
                     .Picture()
                     .isNull());
    EXPECT_TRUE(QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg")));
    QString html = bericht_html::exportieren(*b);
    // The field occurs once for each printed entry, so its number of texts is the number of rows:
    // three, without the one of 2009.
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Text3")).size(), 3);
    // Income is 1000 + 300 over open and closed entries; the expense checked next is the single
    // 65.50.
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Function1")),
              QStringList {QStringLiteral("1300,00")});
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Function2")),
              QStringList {QStringLiteral("65,50")});

    k->Check_Statistik_Status_Auswahl->setChecked(true);
    // Printed anew, because the report shown before was made without the filter. The old pointer
    // is replaced, as its report is unloaded in the process.
    b = drucken();
    ASSERT_NE(b, nullptr);
    html = bericht_html::exportieren(*b);
    // Two texts, both "ABGESCHLOSSEN": the open 300 has dropped out, and the income below falls to
    // 1000.
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Text3")),
              QStringList(2, QStringLiteral("ABGESCHLOSSEN")));
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Function1")),
              QStringList {QStringLiteral("1000,00")});

    // The print relies on the statement of the list as the window keeps it. With that emptied, the
    // click must open no report.
    k->Listen_SQL.clear();
    EXPECT_EQ(drucken(), nullptr);
    k->Unload();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace kassenbuch_test
