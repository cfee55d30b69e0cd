/*
 * Tests incoming payments on invoices: which ones the payment list shows, how a payment is booked,
 * and how dunning and cancellation change the payment status. Plain tests cover the helpers for
 * due dates, buttons and open credit; the typed tests run against each database kind on the same
 * few invoices. Window tests act inside modal hooks, which run while the booking dialog is open
 * and can also change the invoice behind its back, as a second workstation would. Most of them
 * then compare the stored columns, the log entries and the scripted messages, which must be
 * registered before the click that brings them up.
 */
#include "main/core/nummernvergabe.h"
#include "main/documents/Zahlungseingaenge.h"
#include "main/documents/Zahlungseingang_buchen.h"
#include "main/documents/mahnung.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "main/documents/zahlung_daten.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

// Invoices of company 1, newest first: 8 (O'Brien, "MAHNUNG_1", due 21.03.2026, line "Mutter"),
// 7 (Meier, "OFFEN", due 07.03.2026, owes 12.50 of a till credit, paid in cash), 12 (Meier, no
// payment status, no due date); 9 ("GEBUCHT") has no lines. Company 2 has an invoice 8 at
// "MAHNUNG_2".
template<typename Art> class Zahlungen : public Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        // The cancellation test needs this: cancelling creates a further invoice under a new
        // number, which there is 13, the one after 12.
        Public::nummernvergabe_einrichten();
        const belege::Belegsorte &r = belege::rechnungen();
        // The dates do not follow the numbers: 12 is older than 7. A list sorted by number would
        // therefore give another order than 8, 7, 12 and fail the tests.
        this->kopf(r, 7, 1, QStringLiteral("ERSTELLT"), this->meier,
                   QStringLiteral("2026-12-01 09:00:00"));
        this->kopf(r, 8, 1, QStringLiteral("OFFEN"), this->schulze,
                   QStringLiteral("2026-12-05 09:00:00"));
        this->kopf(r, 9, 1, QStringLiteral("ERSTELLT"), this->meier,
                   QStringLiteral("2026-12-06 09:00:00"));
        this->kopf(r, 12, 1, QStringLiteral("OFFEN"), this->meier,
                   QStringLiteral("2026-11-30 09:00:00"));
        this->kopf(r, 8, 2, QStringLiteral("OFFEN"), this->meier);
        // Numbers 7 and 9 exist in one company only, so the number alone selects the row. Number 8
        // exists in both, so its update must name the company as well.
        this->ausfuehren(QStringLiteral(
            "UPDATE Rechnung SET Zahlung_Status = 'OFFEN', Zahlung_ZIEL = #2026-03-07#, "
            "Kreditsumme = -12.5, Zahlung_Art = 'BAR', Zahlung_gegeben = '50,00', "
            "Zahlung_Wechselgeld = '26,20' WHERE Rechnung_Nr = 7"));
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'MAHNUNG_1', "
                                        "Zahlung_ZIEL = #2026-03-21#, Zahlung_Art = 'Überweisung' "
                                        "WHERE Rechnung_Nr = 8 AND Mandant_ID = 1"));
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'MAHNUNG_2' WHERE "
                                        "Mandant_ID = 2"));
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'GEBUCHT' WHERE "
                                        "Rechnung_Nr = 9"));
        // The same row object is reused and changed step by step, so a value stays until it is
        // overwritten. "AU-1" is cleared before the row of invoice 12, while "Mutter" and "Karton"
        // carry over from invoice 8 of company 1 to that of company 2. A search that forgot the
        // company would thus find 8 twice.
        typename Belegdatenbank<Art>::Zeile z;
        z.rechnung = 7;
        z.verkartikel = QStringLiteral("AU-1");
        this->zeile(z);
        z.rechnung = 12;
        z.verkartikel.clear();
        this->zeile(z);
        z.rechnung = 8;
        z.bezeichnung = QStringLiteral("Mutter");
        z.vpe = QStringLiteral("Karton");
        this->zeile(z);
        z.mandant = 2;
        this->zeile(z);
    }

    void TearDown() override
    {
        // The window outlives a test unless it is unloaded, and asking for the instance without
        // this check would open one just to close it.
        if (forms::isInstanceLoaded<Zahlungseingaenge>())
            forms::instance<Zahlungseingaenge>()->Unload();
        Belegdatenbank<Art>::TearDown();
    }

    // Reads one column of an invoice of company 1 as text, by default of invoice 8. The column
    // name goes into the statement as it is, so it must be a plain column name and not a value.
    static QString wert(const QString &spalte, int nummer = 8)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT %1 FROM Rechnung WHERE Mandant_ID = 1 AND Rechnung_Nr = %2")
                .arg(spalte)
                .arg(nummer));
    }
};

TYPED_TEST_SUITE(Zahlungen, Datenbankarten, Artname);

// The payment list by tab, search texts, due dates and filter boxes; the counters.
TYPED_TEST(Zahlungen, ListeNachStatusSucheUndZahlungsziel)
{
    struct Fall
    {
        const char *name;
        belege::Zahlungsfilter filter;
        QStringList nummern;
    };
    // Gives a filter for one tab with both search columns chosen but no search text, so that the
    // tab alone decides. The cases below add one condition each.
    const auto filter = [](int tab) {
        belege::Zahlungsfilter f;
        f.status_tab = tab;
        f.kunden_spalte = QStringLiteral("Name");
        f.beleg_spalte = QStringLiteral("Rechnung Nr.");
        return f;
    };
    // An open head without lines is listed nowhere, so it is not counted either.
    this->kopf(belege::rechnungen(), 10, 1, QStringLiteral("ERSTELLT"), this->meier,
               QStringLiteral("2026-12-07 09:00:00"));
    this->ausfuehren(
        QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE Rechnung_Nr = 10"));
    // The numbers are compared in order, so each case checks the sorting as well. Tab 1 stays
    // empty because invoice 9 has no lines, and tab 4 because the only "MAHNUNG_2" belongs to
    // company 2.
    QList<Fall> faelle = {
        {"Alle", filter(0), {"8", "7", "12"}},
        {"Gebucht ohne Zeilen", filter(1), {}},
        // 12 has no payment status: nobody paid it, it is open.
        {"Offen", filter(2), {"7", "12"}},
        {"Mahnstufe 1", filter(3), {"8"}},
        {"Mahnstufe 2 anderer Mandant", filter(4), {}},
    };
    // Only the leading number counts, so "12abc" finds 12. Text without a number must find
    // nothing, as the next case shows, instead of switching the search off and listing everything.
    Fall f {"Nummer mit Text", filter(0), {"12"}};
    f.filter.beleg_text = QStringLiteral("12abc");
    faelle << f;
    // The whole case is assigned anew each time, which also resets the filter. No condition can
    // leak from one case into the next.
    f = {"Text ohne Nummer", filter(0), {}};
    f.filter.beleg_text = QStringLiteral("abc");
    faelle << f;
    f = {"Auftrag", filter(0), {"7"}};
    f.filter.beleg_spalte = QStringLiteral("Auftrag Nr.");
    f.filter.beleg_text = QStringLiteral("AU");
    faelle << f;
    f = {"Artikel", filter(0), {"8"}};
    f.filter.beleg_spalte = QStringLiteral("Artikel Bez.");
    f.filter.beleg_text = QStringLiteral("utt");
    faelle << f;
    // The apostrophe has to arrive as part of the search text. Put into the statement unescaped it
    // would end the string early.
    f = {"Kunde mit Hochkomma", filter(0), {"8"}};
    f.filter.kunden_text = QStringLiteral("O'B");
    faelle << f;
    // A column name that is not on offer makes the customer search drop out: all three invoices
    // stay although "x" occurs in no customer name used here.
    f = {"Kundenspalte nicht angeboten", filter(0), {"8", "7", "12"}};
    f.filter.kunden_spalte = QStringLiteral("Name = '' OR 1");
    f.filter.kunden_text = QStringLiteral("x");
    faelle << f;
    // Invoice 7 is due exactly on the last day of the span, so the end counts as inside. Invoice 8
    // is due two weeks later and 12 has no due date, so neither is found.
    f = {"fällig seit 13 Tagen", filter(0), {"7"}};
    f.filter.zahlungsziel = true;
    f.filter.von = QDate(1900, 1, 1);
    f.filter.bis = QDate(2026, 3, 7);
    faelle << f;
    f = {"nächste 8 Tage", filter(0), {"8"}};
    f.filter.zahlungsziel = true;
    f.filter.von = QDate(2026, 3, 20);
    f.filter.bis = QDate(2026, 3, 28);
    faelle << f;
    // Of the eight filter boxes the one with index 5 searches the name. "eie" stands in the middle
    // of "Meier", so the box matches parts of a word and not just its beginning.
    f = {"Filterfeld Name", filter(0), {"7", "12"}};
    f.filter.suchfelder = QStringList(8, QString());
    f.filter.suchfelder[5] = QStringLiteral("eie");
    faelle << f;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Column 3 of the query is the invoice number. The window tests rely on the same position
        // when they read the list.
        EXPECT_EQ(this->spalte(belege::zahlungsliste_abfrage(fall.filter, 1), 3), fall.nummern);
    }
    // Each counter counts what its tab lists without searches.
    for (const auto &[status, tab] :
         {std::pair {"OFFEN", 2}, std::pair {"MAHNUNG_1", 3}, std::pair {"MAHNUNG_2", 4}}) {
        SCOPED_TRACE(status);
        // The expected number is taken from the list itself: "OFFEN" must give 2 for invoices 7
        // and 12, although 12 has no status at all and the open invoice 10 has no lines. Counting
        // the stored status alone would give 2 as well, but for 7 and 10.
        EXPECT_EQ(this->spalte(belege::zahlungsstatus_anzahl(QString::fromLatin1(status), 1), 0),
                  QStringList {QString::number(
                      this->spalte(belege::zahlungsliste_abfrage(filter(tab), 1), 3).size())});
    }
}

// The presets turn into a first and a last day, counted from the 20th. "7 Tagen" overdue ends 6
// days back, on the 14th, "14 Tagen" 13 days back, on the 7th, and "über 14 Tagen" 15 days back,
// on the 5th. Looking ahead, the last day lies one further than the text says: 7 days reach the
// 28th, 14 days the 4th of April. The overdue spans start in 1900, so in effect they have no lower
// end.
TEST(Zahlungsziel, VorgabenSetzenDieSpanne)
{
    const QDate heute(2026, 3, 20);
    struct Fall
    {
        const char *vorgabe;
        QDate von, bis;
    };
    const Fall faelle[] = {
        {"heute", heute, QDate(2026, 3, 21)},
        {"fällig seit   7 Tagen", QDate(1900, 1, 1), QDate(2026, 3, 14)},
        {"fällig seit 14 Tagen", QDate(1900, 1, 1), QDate(2026, 3, 7)},
        {"fällig seit über 14 Tagen", QDate(1900, 1, 1), QDate(2026, 3, 5)},
        {"in den nächsten 7 Tagen", heute, QDate(2026, 3, 28)},
        {"in den nächsten 14 Tagen", heute, QDate(2026, 4, 4)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.vorgabe);
        const auto s = belege::zahlungsziel_spanne(QString::fromUtf8(f.vorgabe), heute);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->von, f.von);
        EXPECT_EQ(s->bis, f.bis);
    }
    // The preset is recognised by its exact text. With one blank instead of the three in the table
    // it is unknown and gives no span, so the entries of the box and the texts compared here must
    // stay identical.
    EXPECT_FALSE(belege::zahlungsziel_spanne(QStringLiteral("fällig seit 7 Tagen"), heute));
}

// Without an invoice number all buttons are off, whatever the status says. An empty status gives
// no answer at all, which is not the same as four times false, so a caller has to handle both.
TEST(Zahlungsknoepfe, FolgenDemZahlungsstatus)
{
    using K = belege::Zahlungsknoepfe;
    struct Fall
    {
        qint64 nummer;
        const char *status;
        std::optional<K> knoepfe;
    };
    const Fall faelle[] = {
        {0, "OFFEN", K {false, false, false, false}},
        {5, "OFFEN", K {true, true, true, true}},
        {5, "MAHNUNG_1", K {true, true, true, true}},
        {5, "MAHNUNG_2", K {true, false, true, true}},
        {5, "GEBUCHT", K {false, false, false, true}},
        {5, "STORNIERT", K {false, false, false, false}},
        {5, "", std::nullopt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status);
        EXPECT_EQ(belege::zahlungsknoepfe(f.nummer, QString::fromLatin1(f.status)), f.knoepfe);
    }
}

// The sign does not matter and one cent is enough to count as open. Comma and point are both read
// as decimal sign, and an empty text counts as no credit.
TEST(Zahlungsbuchung, OffeneKreditsumme)
{
    for (const char *offen : {"12,50", "0,01", "-5", "12.5"})
        EXPECT_TRUE(belege::kredit_offen(QString::fromLatin1(offen))) << offen;
    for (const char *null : {"", "0", "0,00", "0.00"})
        EXPECT_FALSE(belege::kredit_offen(QString::fromLatin1(null))) << null;
}

// The texts as stored; the credit as what the customer still owes, as the credit window shows
// it (a till credit is stored as a negative sum).
TYPED_TEST(Zahlungen, ZahlungsangabenWieGespeichert)
{
    const belege::Zahlungsdetails d = belege::zahlungsdetails_lesen(7, 1);
    EXPECT_EQ(d.zahlungsart, QStringLiteral("BAR"));
    EXPECT_EQ(d.gegeben, QStringLiteral("50,00"));
    EXPECT_EQ(d.kredit, QStringLiteral("12,50"));
    EXPECT_EQ(d.wechselgeld, QStringLiteral("26,20"));
    // Stored sums change their sign for display and get two decimals but no thousands separator:
    // -1234.5 becomes "1234,50". NULL stays empty and is thereby told apart from a stored 0, shown
    // as "0,00".
    const std::pair<const char *, const char *> kredite[] = {
        {"-34.29", "34,29"}, {"-1234.5", "1234,50"}, {"0", "0,00"}, {"NULL", ""}};
    for (const auto &[gespeichert, gezeigt] : kredite) {
        this->ausfuehren(
            QStringLiteral("UPDATE Rechnung SET Kreditsumme = %1 WHERE Rechnung_Nr = 7")
                .arg(QString::fromLatin1(gespeichert)));
        EXPECT_EQ(belege::zahlungsdetails_lesen(7, 1).kredit, QString::fromLatin1(gezeigt))
            << gespeichert;
    }
    // There is no invoice 99. Joining the four texts checks in one comparison that every one of
    // them is empty.
    const belege::Zahlungsdetails keine = belege::zahlungsdetails_lesen(99, 1);
    EXPECT_EQ(keine.zahlungsart + keine.gegeben + keine.kredit + keine.wechselgeld, QString());
}

// The booking writes every value at once; shipping methods join the pick list once, "Standard"
// never; a cancelled invoice is not booked.
TYPED_TEST(Zahlungen, BuchungSchreibtAllesUndMerktDieVersandart)
{
    // The clock must stay set during the booking, because the payment date checked below comes
    // from it. It is passed nowhere as an argument.
    const Feste_uhr uhr(Feste_uhr::neujahr());
    belege::Zahlungsbuchung b;
    b.nummer = 8;
    b.zahlung_art = QStringLiteral("EC");
    b.zahlung_art_bestaetigt = QStringLiteral("BAR");
    b.versandart = QStringLiteral("Abholung");
    // The quotes inside the remark must come back unchanged, which fails if the text is pasted
    // into the statement.
    b.vermerk = QStringLiteral("bar an der Kasse, Quittung 'A'");
    ASSERT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::gebucht);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art")), QStringLiteral("EC"));
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art_bestaetigt")), QStringLiteral("BAR"));
    EXPECT_EQ(this->wert(QStringLiteral("Versandart")), QStringLiteral("Abholung"));
    EXPECT_EQ(this->wert(QStringLiteral("zahlung_Vermerk")), b.vermerk);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("GEBUCHT"));
    // Invoice 8 was still "OFFEN" in its own status. Booking the payment also moves that one to
    // "ERSTELLT", next to the payment status.
    EXPECT_EQ(this->wert(QStringLiteral("Status")), QStringLiteral("ERSTELLT"));
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Datum")).left(10), QStringLiteral("01.01.2027"));
    // Company 2 has an invoice with the same number 8. It must keep its status, so the update has
    // to be limited by company.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung "
                                                       "WHERE Mandant_ID = 2")),
              QStringLiteral("MAHNUNG_2"));
    // The shipping method is remembered in the settings too, where the dialog picks up its
    // proposal the next time it opens.
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Zahlungseingang_buchen"),
                                       QStringLiteral("Combo_Versandart")),
              QStringLiteral("Abholung"));

    // Case never makes a second entry, umlauts included, nor a second "Standard".
    for (const char *art :
         {"Abholung", "ABHOLUNG", "Standard", "standard", "Post", "post", "Übergabe", "übergabe"}) {
        // A paid invoice is refused, so it is reopened before each round. The first round also
        // leaves it "ERSTELLT" with the kind "EC"; the later ones are accepted because b still
        // carries that same kind.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                        "Rechnung_Nr = 12"));
        b.nummer = 12;
        b.versandart = QString::fromUtf8(art);
        ASSERT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::gebucht) << art;
    }
    // Eight bookings add two names to "Abholung", which the first booking stored. The spelling
    // that came first is kept, and "Standard" stands at the head exactly once.
    EXPECT_EQ(belege::versandarten(), QStringList({"Standard", "Abholung", "Post", "Übergabe"}));

    // Invoice 7 also has credit open, yet the answer is nicht_gefunden, so the cancelled status
    // decides first. The refused booking must not leave "Spedition" in the pick list either, which
    // is why the list is counted again.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'STORNIERT' WHERE "
                                    "Rechnung_Nr = 7"));
    b.nummer = 7;
    b.versandart = QStringLiteral("Spedition");
    EXPECT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::nicht_gefunden);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("STORNIERT"));
    EXPECT_EQ(belege::versandarten().size(), 4);
}

// The planned payment kind changes only while the invoice is open and no Z closing counted it: a
// created or counted invoice is booked only under its kind (an empty one included, blanks
// aside), anything else changes nothing.
// The server killed: the payment stores nothing, and its message names the server instead of
// sending the user to the error log; once the server is back the payment books.
TYPED_TEST(Zahlungen, ServerWegNenntDieUrsache)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    belege::Zahlungsbuchung b;
    b.nummer = 12;
    b.zahlung_art = QStringLiteral("BAR");
    b.zahlung_art_bestaetigt = QStringLiteral("BAR");
    // Both attempts carry this same key. The second one succeeds, so the failed first attempt must
    // not have used the key up.
    b.schluessel = Public::buchungsschluessel_neu();
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                    "Rechnung_Nr = 12"));
    {
        Verlustnetz netz;
        netz.proxy.abwuergen();
        // Starts with another cause, so the value checked below can only have been set by the
        // booking.
        Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
        const belege::Buchungsausgang a = belege::zahlung_buchen(b, 1, &ursache);
        // The connection is released before the first check, and the block ends before the invoice
        // is read again, because reading it needs the server.
        netz.proxy.freigeben();
        EXPECT_EQ(a, belege::Buchungsausgang::fehlgeschlagen);
        EXPECT_EQ(ursache, Public::Fehlerursache::nicht_erreichbar);
        EXPECT_EQ(belege::zahlung_meldung(a, ursache),
                  QStringLiteral("Die Zahlung konnte nicht gebucht werden. Es wurde nichts "
                                 "geändert. Der Datenbankserver ist nicht erreichbar oder "
                                 "antwortet nicht. Bitte prüfen Sie die Netzwerkverbindung zum "
                                 "Server oder warten Sie, bis er wieder erreichbar ist, und "
                                 "versuchen Sie es dann erneut."));
    }
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 12), QStringLiteral("OFFEN"));
    // Without a cause the message falls back to the general text, so the server is named only when
    // it was really the reason.
    EXPECT_EQ(belege::zahlung_meldung(belege::Buchungsausgang::fehlgeschlagen),
              belege::zahlung_nicht_gebucht_text);
    EXPECT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::gebucht);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 12), QStringLiteral("GEBUCHT"));
}

// Each row sets the stored kind against the one sent. A missing kind equals an empty one, and "
// BAR " equals "BAR", so these count as unchanged and are booked even on a counted invoice. The
// kind used for paying is "EC" throughout and has no influence on the answer.
TYPED_TEST(Zahlungen, ZahlungsartNurBeiOffenerRechnung)
{
    using A = belege::Buchungsausgang;
    struct Fall
    {
        const char *status;
        bool gezaehlt;
        const char *gespeichert; // nullptr: no kind stored
        const char *neu;
        A erwartet;
    };
    const Fall faelle[] = {
        {"ERSTELLT", true, "BAR", "EC", A::zahlungsart_abgerechnet},
        {"ERSTELLT", true, nullptr, "BAR", A::zahlungsart_abgerechnet},
        {"ERSTELLT", true, "BAR", "BAR", A::gebucht},
        {"ERSTELLT", true, nullptr, "", A::gebucht},
        {"ERSTELLT", false, "BAR", "EC", A::zahlungsart_abgerechnet},
        {"ERSTELLT", false, "BAR", " BAR ", A::gebucht},
        {"OFFEN", false, "BAR", "EC", A::gebucht},
    };
    for (const Fall &f : faelle) {
        const QString fall =
            QStringLiteral("%1%2 %3 -> %4")
                .arg(QString::fromLatin1(f.status),
                     f.gezaehlt ? QStringLiteral(" gezählt") : QString(),
                     f.gespeichert ? QString::fromLatin1(f.gespeichert) : QStringLiteral("NULL"),
                     QString::fromLatin1(f.neu));
        SCOPED_TRACE(fall.toStdString());
        // Every case starts from the same invoice, so what the case before booked has to be
        // undone. The credit is set to 0 because the -12.5 from the test data would be refused for
        // a reason of its own and hide the answer tested here.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = '%1', Zahlung_Status = "
                                        "'OFFEN', Kreditsumme = 0, Zahlung_Art = %2, ZBON_Nr = %3 "
                                        "WHERE Rechnung_Nr = 7")
                             .arg(QString::fromLatin1(f.status),
                                  f.gespeichert ? ado::sql_text(QString::fromLatin1(f.gespeichert))
                                                : QStringLiteral("NULL"),
                                  f.gezaehlt ? QStringLiteral("3") : QStringLiteral("NULL")));
        EXPECT_EQ(belege::zahlung_buchen(
                      zahlungsbuchung(7, QString::fromLatin1(f.neu), QStringLiteral("EC")), 1),
                  f.erwartet);
        const bool gebucht = f.erwartet == A::gebucht;
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7),
                  gebucht ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN"));
        // The stored kind is replaced only on an open invoice. For " BAR " on a created one the
        // column must still read "BAR", without the blanks that were sent.
        const bool geaendert = gebucht && QLatin1String(f.status) == QLatin1String("OFFEN");
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art"), 7),
                  QString::fromLatin1(geaendert           ? f.neu
                                          : f.gespeichert ? f.gespeichert
                                                          : ""));
    }
}

// The dialog showed an open invoice that another workstation printed (and closed in a Z)
// meanwhile: the cashier is told which, the dialog stays open with the stored kind, nothing is
// booked.
TYPED_TEST(Zahlungen, DialogMeldetDieFesteZahlungsart)
{
    const struct
    {
        const char *zbon;
        QString meldung;
    } faelle[] = {
        {"NULL",
         QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist bereits erstellt. Ihre "
                        "Zahlungsart kann nicht mehr geändert werden; buchen Sie die Zahlung bitte "
                        "mit der gespeicherten Zahlungsart.")},
        {"4",
         QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist bereits in einem Z-BON "
                        "unter ihrer Zahlungsart abgerechnet. Die Zahlungsart kann nicht mehr "
                        "geändert werden; buchen Sie die Zahlung bitte mit der gespeicherten "
                        "Zahlungsart.")},
    };
    Ausgabeattrappe ausgabe;
    auto *w = forms::instance<Zahlungseingaenge>();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zbon);
        forms::ScriptedDialogs dialoge;
        // Puts the invoice back to open before the dialog loads it, because the first case has
        // left it created. Otherwise the box for the kind would be locked from the start.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'OFFEN', ZBON_Nr = NULL "
                                        "WHERE Rechnung_Nr = 8 AND Mandant_ID = 1"));
        w->zahlungsliste_laden();
        ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
        // Runs while the dialog is open. The update inside changes the invoice after the dialog
        // has read it, so the dialog still offers a choice that the database no longer allows.
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto *d = qobject_cast<Zahlungseingang_buchen *>(&form);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->lbl_Zahlung_art->isEnabled());
            this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'ERSTELLT', ZBON_Nr = "
                                            "%1 WHERE Rechnung_Nr = 8 AND Mandant_ID = 1")
                                 .arg(QString::fromLatin1(f.zbon)));
            d->lbl_Zahlung_art->setEditText(QStringLiteral("EC"));
            d->lbl_Zahlung_art_bestaetigt->setEditText(QStringLiteral("EC"));
            d->cmd_Zahlung_Status_gebucht_Click();
            // The refusal also refreshes the dialog: the typed "EC" gives way to the stored kind
            // and the box is locked, so the next attempt would send a kind that can be booked.
            EXPECT_EQ(d->lbl_Zahlung_art->currentText(), QStringLiteral("Überweisung"));
            EXPECT_FALSE(d->lbl_Zahlung_art->isEnabled());
            // The refused booking leaves the dialog open, so the hook has to close it itself.
            d->Unload();
        });
        dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("Fehler"));
        w->cmd_Zahlung_Status_gebucht_Click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("MAHNUNG_1"));
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art")), QStringLiteral("Überweisung"));
    }
    EXPECT_TRUE(ausgabe.protokoll.isEmpty());
}

// Paid in cash: what is still missing of the invoice's total is cash received now, shared over
// its VAT rates; a payment of another kind, and a second booking, take no cash.
TYPED_TEST(Zahlungen, BarzahlungIstBareinnahme)
{
    // Invoice 12: the fixture's line (2 x 11,90 at 19 %) and one at 7 %; 5,00 came at the sale.
    typename Belegdatenbank<TypeParam>::Zeile z;
    // Adds a second line at 10,00 net and 10,70 gross, so that the payment has to be divided
    // between two VAT rates.
    z.rechnung = 12;
    z.menge = 1;
    z.vk = 10;
    z.vk_brutto = 10.7;
    this->zeile(z);
    // The highest ID belongs to the line just added; the one from the test data keeps its 19 %.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET MwST_Satz = 7 WHERE ID = (SELECT MAX(ID) "
                                    "FROM Verkauf)"));
    // The 5,00 are gross: at 19 % they contain 0,80 of tax. They are entered under "Verkauf", so
    // the sums below can tell them from what the payment adds under "Zahlung".
    this->ausfuehren(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, Zeitpunkt, "
                                    "Anlass, Betrag, MwST_Satz, Umsatzsteuer) VALUES (1, 12, "
                                    "#2026-12-03 09:00:00#, 'Verkauf', 5, 19, 0.8)"));
    const auto summe = [](const char *wo) {
        return TestFixture::dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE ")
                                    + QString::fromLatin1(wo));
    };
    const double gesamt = TestFixture::dezimal(QStringLiteral("SELECT SUM(VK_GESAMT) FROM Verkauf "
                                                              "WHERE Mandant_ID = 1 AND "
                                                              "Rechnung_Nr = 12"));
    belege::Zahlungsbuchung b = zahlungsbuchung(12, QStringLiteral("BAR"), QStringLiteral("BAR"));
    ASSERT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::gebucht);
    // Only the rest is new cash. Entering the full total would count the 5,00 from the sale twice,
    // which the sum over both reasons in the next check would reveal.
    EXPECT_DOUBLE_EQ(summe("Rechnung_Nr = 12 AND Anlass = 'Zahlung'"), gesamt - 5);
    EXPECT_DOUBLE_EQ(summe("Rechnung_Nr = 12"), gesamt);
    // Both rates got their share; the shares' VAT by each rate.
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Anlass = "
                                               "'Zahlung' AND MwST_Satz IN (7, 19)")),
              2);
    // The second attempt is refused as already paid, and the sum shows that it added no cash
    // before it was refused.
    EXPECT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::bereits_bezahlt);
    EXPECT_DOUBLE_EQ(summe("Rechnung_Nr = 12"), gesamt);

    // Invoice 8 paid by card: no cash.
    b.nummer = 8;
    // The planned kind in b is still "BAR"; only the kind confirmed as used is changed. That no
    // cash is entered shows that the confirmed kind decides.
    b.zahlung_art_bestaetigt = QStringLiteral("EC");
    ASSERT_EQ(belege::zahlung_buchen(b, 1), belege::Buchungsausgang::gebucht);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE "
                                               "Rechnung_Nr = 8")),
              0);
}

// A till credit still open is settled by the credit search first: the payment booking refuses
// it, whatever the window showed, and a payment the till took meanwhile is not booked again.
TYPED_TEST(Zahlungen, OffenerKreditUndBezahlteRechnungWerdenNichtGebucht)
{
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = -12.5, Kreditnummer = "
                                    "'1-01-KR1', Zahlung_Art = 'Kredit' WHERE Rechnung_Nr = 7"));
    EXPECT_EQ(belege::zahlung_buchen(
                  zahlungsbuchung(7, QStringLiteral("Kredit"), QStringLiteral("BAR")), 1),
              belege::Buchungsausgang::kredit_offen);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("OFFEN"));
    // Besides the status, the confirmed kind must still be empty: a refusal may not leave half of
    // the booking behind.
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art_bestaetigt"), 7), QString());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang")), 0);

    // Through the dialog, opened while the window showed no credit: a credit booked meanwhile
    // (the list was stale), then a payment the till took meanwhile.
    const struct
    {
        const char *inzwischen;
        QString meldung;
    } faelle[] = {
        {"Kreditsumme = -2.5",
         QStringLiteral("Die Zahlung wurde nicht gebucht: Bei dieser Rechnung ist noch eine "
                        "Kreditsumme offen. Setzen Sie die Kreditsumme erst mit einem Doppelklick "
                        "auf die angezeigte Restsumme auf 0.")},
        {"Zahlung_Status = 'GEBUCHT'",
         QStringLiteral("Die Zahlung wurde nicht gebucht: Die Rechnung ist inzwischen bereits "
                        "bezahlt.")},
    };
    auto *w = forms::instance<Zahlungseingaenge>();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.inzwischen);
        forms::ScriptedDialogs dialoge;
        // The window itself stops a booking while it shows open credit, so the credit is cleared
        // first. Only then does the dialog open and the check inside the booking come into play.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = 0 WHERE Rechnung_Nr = "
                                        "7"));
        // The list is reloaded by the change of tab. In the second round tab 2 is already current,
        // and choosing it again would signal no change, hence the step over tab 0.
        w->SSTab_LS_Status_Auswahl->setCurrentIndex(0);
        w->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
        ASSERT_EQ(w->akt_Rechnung_Nr(), 7);
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto *d = qobject_cast<Zahlungseingang_buchen *>(&form);
            ASSERT_NE(d, nullptr);
            // Comes after the dialog was loaded and before its button is pressed, so the booking
            // must look at the stored invoice and not at what the window showed.
            this->ausfuehren(QStringLiteral("UPDATE Rechnung SET %1 WHERE Rechnung_Nr = 7")
                                 .arg(QString::fromLatin1(f.inzwischen)));
            d->lbl_Zahlung_art_bestaetigt->setEditText(QStringLiteral("BAR"));
            d->cmd_Zahlung_Status_gebucht_Click();
        });
        dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("Fehler"));
        w->cmd_Zahlung_Status_gebucht_Click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art_bestaetigt"), 7), QString());
    }
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang")), 0);
}

// A failure at any statement of the booking leaves the invoice and the pick list as they were.
TYPED_TEST(Zahlungen, BuchungGanzOderGarNicht)
{
    belege::Zahlungsbuchung b;
    b.nummer = 8;
    b.zahlung_art = QStringLiteral("EC");
    b.zahlung_art_bestaetigt = QStringLiteral("EC");
    b.versandart = QStringLiteral("Kurier");
    // Joins three values into one text: the number of stored pick list entries, the payment status
    // and the invoice status. After a complete booking it reads "1GEBUCHTERSTELLT", so one
    // comparison covers both tables.
    const auto stand = []() -> QString {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Spalten_biblio"))
            + Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung "
                                                       "WHERE Rechnung_Nr = 8 AND Mandant_ID = 1"))
            + Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung WHERE "
                                                       "Rechnung_Nr = 8 AND Mandant_ID = 1"));
    };
    const QString vorher = stand();
    belege::Buchungsausgang a = belege::Buchungsausgang::fehlgeschlagen;
    int scheitern = 0;
    // Lets the first statement fail, then the second, and so on, until a booking runs through
    // because the failure would lie behind its last statement. The limit of 20 ends the loop if
    // that never happens.
    for (; scheitern < 20 && a == belege::Buchungsausgang::fehlgeschlagen; ++scheitern) {
        int n = 0;
        // The counter n starts at 0 for each attempt, so scheitern is the position of the
        // statement that throws: 0 hits the first one.
        ado::setExecuteProbe([&](const QString &sql) {
            if (n++ == scheitern)
                throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
        });
        a = belege::zahlung_buchen(b, 1);
        // Must be removed before stand() is called, as its own queries could otherwise meet the
        // probe.
        ado::setExecuteProbe({});
        if (a == belege::Buchungsausgang::fehlgeschlagen) {
            EXPECT_EQ(stand(), vorher) << scheitern;
        }
    }
    // The counter is raised once more after the successful attempt, so more than 3 means that at
    // least three statements failed before it. Without this check a probe that never fired would
    // pass the test unnoticed.
    EXPECT_GT(scheitern, 3);
    EXPECT_EQ(a, belege::Buchungsausgang::gebucht);
    EXPECT_EQ(stand(), QStringLiteral("1GEBUCHTERSTELLT"));
}

// The window: the list newest first with its counters, details and buttons; the booking only
// of an invoice without open credit, confirmed and logged only when saved.
TYPED_TEST(Zahlungen, FensterBuchtNurGespeicherteZahlungen)
{
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    auto *w = forms::instance<Zahlungseingaenge>();
    // Invoices 8, 7 and 12; the booked invoice 9 has no lines and is missing even here.
    EXPECT_EQ(w->liste()->rowCount(), 3);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    EXPECT_EQ(w->akt_Zahlung_Status(), QStringLiteral("MAHNUNG_1"));
    // Open: 7 and 12 (nobody paid it, it has no payment status).
    EXPECT_EQ(w->lbl_Anzahl_nicht_bezahlte_Rechnungen->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lbl_Rechnungen_Mahnungen_1->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lbl_Rechnungen_Mahnungen_2->text(), QStringLiteral("0"));
    // The selected invoice 8 has one line of 2 at 11,90 gross, which gives 23,80.
    EXPECT_EQ(w->lbl_Posten_Summe_brutto->text(), QStringLiteral("23,80"));
    EXPECT_EQ(w->lbl_zahlungsart->text(), QStringLiteral("Überweisung"));
    EXPECT_EQ(w->DataGrid_Posten->model()->index(0, 2).data().toString(), QStringLiteral("Karton"));
    EXPECT_TRUE(w->cmd_Zahlung_Status_mahnung_1->isEnabled());
    EXPECT_TRUE(w->cmd_aktuellen_Artikel_oeffnen->isEnabled());

    // Invoice 7 still has credit open: refused, with credit of either sign.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
    ASSERT_EQ(w->akt_Rechnung_Nr(), 7);
    EXPECT_EQ(w->lbl_kredit->text(), QStringLiteral("12,50"));
    const QString kredit =
        QStringLiteral("Achtung: Es existiert noch eine offene Kreditsumme bei dieser "
                       "Rechnung.\rKlicken Sie mit einem Doppelklick auf die angezeigte Restsumme "
                       "um den Betrag vor Buchen der Zahlung auf 0 zu setzen.");
    int gezeigt = 0;
    // Counts the dialogs that really open and closes each at once. The count is what tells a
    // refusal by the window from one made later inside the dialog.
    forms::ModalHookGuard hook([&](forms::Form &f) {
        ++gezeigt;
        f.Unload();
    });
    for (const char *summe : {"12.5", "-5"}) {
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = %1 WHERE Rechnung_Nr "
                                        "= 7")
                             .arg(QString::fromLatin1(summe)));
        // The window judges by the credit it has loaded, so the changed sum has to be read in
        // before the click.
        w->zahlungsliste_laden();
        dialoge.expectMessage(kredit, forms::vbOK, QStringLiteral("Zahlungseingang buchen"));
        w->cmd_Zahlung_Status_gebucht_Click();
    }
    EXPECT_EQ(gezeigt, 0);

    // The dialog closed without saving: nothing written, logged or confirmed.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = 0 WHERE Rechnung_Nr = 7"));
    w->zahlungsliste_laden();
    // Now the credit is 0 and the dialog does open, once. The hook closes it without saving, so
    // the status must stay "OFFEN" and no confirmation may appear.
    w->cmd_Zahlung_Status_gebucht_Click();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("OFFEN"));
    EXPECT_TRUE(ausgabe.protokoll.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(Zahlungen, DialogBuchtUndMeldet)
{
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    // Has to be written before the dialog opens, because its box for the shipping method is filled
    // from this setting.
    Public::config_ini_schreiben(QStringLiteral("Zahlungseingang_buchen"),
                                 QStringLiteral("Combo_Versandart"), QStringLiteral("DHL"));
    auto *w = forms::instance<Zahlungseingaenge>();
    ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
    forms::ModalHookGuard hook([&](forms::Form &f) {
        auto *d = qobject_cast<Zahlungseingang_buchen *>(&f);
        ASSERT_NE(d, nullptr);
        // An open invoice's planned kind may change; choosing one proposes it as the one used.
        EXPECT_TRUE(d->lbl_Zahlung_art->isEnabled());
        EXPECT_EQ(d->lbl_Zahlung_art->currentText(), QStringLiteral("Überweisung"));
        EXPECT_EQ(d->Combo_Versandart->currentText(), QStringLiteral("DHL"));
        d->lbl_Zahlung_art->setCurrentIndex(d->lbl_Zahlung_art->findText(QStringLiteral("EC")));
        // Setting the index from code does not emit this signal, which a combo box sends only for
        // a choice made by the user. Without it the second box would not take over the kind.
        Q_EMIT d->lbl_Zahlung_art->activated(d->lbl_Zahlung_art->currentIndex());
        EXPECT_EQ(d->lbl_Zahlung_art_bestaetigt->currentText(), QStringLiteral("EC"));
        d->txt_Buchungsvermerk->setText(QStringLiteral("erhalten"));
        d->cmd_Zahlung_Status_gebucht_Click();
    });
    dialoge.expectMessage(QStringLiteral("Die Zahlung wurde am ")
                              + text::dateText(QDate::currentDate())
                              + QStringLiteral(" für die Rechnungsnummer 8 verbucht."),
                          forms::vbOK, QStringLiteral("Zahlungseingang"));
    w->cmd_Zahlung_Status_gebucht_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("GEBUCHT"));
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Art")), QStringLiteral("EC"));
    EXPECT_EQ(this->wert(QStringLiteral("Versandart")), QStringLiteral("DHL"));
    // The entry consists of invoice number, customer and action. There is exactly one, so saving
    // and the window's reload do not log the payment twice.
    EXPECT_EQ(ausgabe.protokoll,
              QStringList({QStringLiteral("8/%1/Zahlung gebucht").arg(this->schulze)}));
    // Reloaded: the booked invoice offers only its cancellation.
    EXPECT_EQ(w->akt_Zahlung_Status(), QStringLiteral("GEBUCHT"));
    EXPECT_FALSE(w->cmd_Zahlung_Status_gebucht->isEnabled());
    EXPECT_TRUE(w->cmd_Zahlung_Status_stornieren->isEnabled());
    // Open: 7 and 12 (without a payment status).
    EXPECT_EQ(w->lbl_Anzahl_nicht_bezahlte_Rechnungen->text(), QStringLiteral("2"));
    // Invoice 8 was the only one at the first dunning level, so its counter falls from 1 to 0,
    // while the two open ones are unaffected.
    EXPECT_EQ(w->lbl_Rechnungen_Mahnungen_1->text(), QStringLiteral("0"));

    // A created invoice keeps its planned kind.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
    ASSERT_EQ(w->akt_Rechnung_Nr(), 7);
    // Opened directly this time, without the window. The number must be set before Load, which
    // reads the invoice; 7 is already "ERSTELLT", so its kind is shown but locked.
    auto *d = new Zahlungseingang_buchen;
    d->rechnungnummer = 7;
    d->Load();
    EXPECT_FALSE(d->lbl_Zahlung_art->isEnabled());
    EXPECT_EQ(d->lbl_Zahlung_art->currentText(), QStringLiteral("BAR"));
    d->Unload();
}

// The dialog asks the amount received and the day it came in: the invoice's total and today
// to start with; another amount, a word, a wrong or a future day are refused naming the box, and
// nothing is written; the day typed is the one booked and confirmed. "Abbrechen" writes nothing.
TYPED_TEST(Zahlungen, DialogFragtBetragUndDatum)
{
    forms::ScriptedDialogs dialoge;
    // Stays in force for the whole test. Both the proposed day and the question what lies in the
    // future depend on it, so 21.12.2026 is exactly one day too late.
    const Feste_uhr uhr(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    auto *w = forms::instance<Zahlungseingaenge>();
    ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
    // Invoice 8: one line of 2 at 11,90 gross.
    const QString summe = text::Currency::fromDouble(2 * 11.9)->toGermanText(2);
    const QString titel = QStringLiteral("Zahlungseingang buchen");

    // This guard is still alive when the second one is set further down. The newer one answers
    // from then on, so the later dialog is not cancelled.
    forms::ModalHookGuard abbrechen([&](forms::Form &f) {
        auto *d = qobject_cast<Zahlungseingang_buchen *>(&f);
        ASSERT_NE(d, nullptr);
        d->cmd_Abbrechen->click();
    });
    w->cmd_Zahlung_Status_gebucht_Click();
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("MAHNUNG_1"));
    EXPECT_TRUE(dialoge.verify());

    // In betrag the sign "=" stands for the right total. A case thus has one mistake at a time,
    // and the message can be traced to that box.
    struct Fall
    {
        const char *betrag, *datum;
        QString meldung;
    };
    const Fall faelle[] = {
        {"1,00", "20.12.2026",
         QStringLiteral("Die Zahlung wurde nicht gebucht: Der Betrag 1,00 stimmt nicht mit dem "
                        "Rechnungsbetrag %1 überein. Eine Teilzahlung kann hier nicht gebucht "
                        "werden; bitte prüfen Sie den Betrag.")
             .arg(summe)},
        {"zwanzig", "20.12.2026",
         QStringLiteral("Im Feld \"Betrag\" steht \"zwanzig\". Das ist keine Zahl. Bitte geben "
                        "Sie dort eine Zahl wie 12,5 oder 1.234,50 ein.")},
        {"", "20.12.2026",
         QStringLiteral("Das Feld \"Betrag\" ist leer. Bitte geben Sie dort eine Zahl wie 12,5 "
                        "oder 1.234,50 ein.")},
        {"=", "31.11.2026",
         QStringLiteral("Im Feld \"Zahlungsdatum\" steht \"31.11.2026\". Das ist kein gültiges "
                        "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                        "Feld leer.")},
        {"=", "21.12.2026",
         QStringLiteral("Das Zahlungsdatum 21.12.2026 liegt in der Zukunft. Bitte geben Sie den "
                        "Tag ein, an dem die Zahlung eingegangen ist.")},
    };
    forms::ModalHookGuard hook([&](forms::Form &f) {
        auto *d = qobject_cast<Zahlungseingang_buchen *>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->txt_Betrag->text(), summe);
        EXPECT_EQ(d->txt_Zahlung_Datum->text(), QStringLiteral("20.12.2026"));
        // A refusal leaves the dialog open with its boxes, so all cases run through a single
        // opening. Both boxes are set anew each time, which removes the mistake of the case
        // before.
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.meldung.toStdString());
            if (QString::fromUtf8(fall.betrag) != QLatin1String("="))
                d->txt_Betrag->setText(QString::fromUtf8(fall.betrag));
            else
                d->txt_Betrag->setText(summe);
            d->txt_Zahlung_Datum->setText(QString::fromUtf8(fall.datum));
            dialoge.expectMessage(fall.meldung, forms::vbOK, titel);
            d->cmd_Zahlung_Status_gebucht_Click();
            // Checked in every round, so a missing message is reported with the case that caused
            // it and not at the end.
            EXPECT_TRUE(dialoge.verify());
            EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("MAHNUNG_1"));
        }
        d->txt_Betrag->setText(summe);
        // Two days before the set clock: a day in the past is allowed and must turn up both in the
        // confirmation and in the stored date, instead of today.
        d->txt_Zahlung_Datum->setText(QStringLiteral("18.12.2026"));
        dialoge.expectMessage(
            QStringLiteral("Die Zahlung wurde am 18.12.2026 für die Rechnungsnummer 8 verbucht."),
            forms::vbOK, QStringLiteral("Zahlungseingang"));
        d->cmd_Zahlung_Status_gebucht_Click();
    });
    w->cmd_Zahlung_Status_gebucht_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")), QStringLiteral("GEBUCHT"));
    EXPECT_EQ(text::CDate(this->wert(QStringLiteral("Zahlung_Datum")))->date(),
              QDate(2026, 12, 18));

    // Its cancellation names the state it leaves.
    ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
    dialoge.expectMessage(QStringLiteral("Soll die aktuelle Zahlung der Rechnungsnummer 8 "
                                         "wirklich storniert werden?\r\rEs wird der "
                                         "Zahlungsstatus von GEBUCHT auf STORNIERT gesetzt "
                                         ".\r\rEs wird ein Stornoverkauf mit der Rechnungssumme "
                                         "erzeugt und somit der Umsatz von bereits erstellten "
                                         "Rechnungsabschlüssen wieder korrigiert."),
                          forms::vbNo, QStringLiteral("Rechnung stornieren"));
    w->cmd_Zahlung_Status_stornieren_Click();
    EXPECT_TRUE(dialoge.verify());
}

// Filters from the window: a customer's name as other windows write it, the due-date box and
// its presets, a single invoice handed over; the settings come back after a reopen.
TYPED_TEST(Zahlungen, FensterFilterUndEinstellungen)
{
    forms::ScriptedDialogs dialoge;
    // The window takes its spans from the real date, so the due dates are set relative to today.
    // Invoice 12 has none and keeps none, which is why it is missing from every span below.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Rechnung SET Zahlung_ZIEL = ? "
                                                         "WHERE Zahlung_ZIEL IS NOT NULL"),
                                          {QDate::currentDate().addDays(-20)}),
              QString());
    auto *w = forms::instance<Zahlungseingaenge>();
    EXPECT_FALSE(w->Combo_Zahlungsziel->isEnabled());
    EXPECT_EQ(w->Combo_Zahlungsziel->currentIndex(), -1);
    // The bare name finds the customer's invoices 7 and 12, of which 7 is the newer and therefore
    // selected.
    w->txt_Suchstring->setText(QStringLiteral("Meier"));
    EXPECT_EQ(w->liste()->rowCount(), 2);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 7);
    w->txt_Suchstring->clear();

    w->Check_Verkauf_Datum->click();
    EXPECT_TRUE(w->Combo_Zahlungsziel->isEnabled());
    EXPECT_EQ(w->liste()->rowCount(), 0); // none due today or tomorrow
    w->Combo_Zahlungsziel->setListIndex(3); // "fällig seit über 14 Tagen": 15 days ago or earlier
    EXPECT_EQ(w->txt_DATUM_von->Value().date(), QDate(1900, 1, 1));
    EXPECT_EQ(w->txt_DATUM_bis->Value().date(), QDate::currentDate().addDays(-15));
    EXPECT_EQ(w->liste()->rowCount(), 2); // 8 and 7, 20 days overdue
    w->Combo_Zahlungsziel->setListIndex(2); // "fällig seit 14 Tagen": up to 13 days ago
    EXPECT_EQ(w->txt_DATUM_von->Value().date(), QDate(1900, 1, 1));
    EXPECT_EQ(w->txt_DATUM_bis->Value().date(), QDate::currentDate().addDays(-13));
    EXPECT_EQ(w->liste()->rowCount(), 2); // 8 and 7; 12 has no due date
    // Exactly 14 days overdue is not "over 14 days".
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Rechnung SET Zahlung_ZIEL = ? "
                                                         "WHERE Rechnung_Nr = 8"),
                                          {QDate::currentDate().addDays(-14)}),
              QString());
    // The same preset is chosen again after the data changed. Its last day is 15 days back, so 8
    // with 14 days drops out and 7 with 20 days remains.
    w->Combo_Zahlungsziel->setListIndex(3);
    ASSERT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->liste()->value(0, 3).toString(), QStringLiteral("7"));
    // The second click switches the due-date filter off, and 12, which has no due date, is listed
    // again.
    w->Check_Verkauf_Datum->click();
    EXPECT_FALSE(w->Combo_Zahlungsziel->isEnabled());
    EXPECT_EQ(w->liste()->rowCount(), 3);

    w->Re_Nr_Uebergabe(QStringLiteral("7"));
    EXPECT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->liste()->value(0, 3).toString(), QStringLiteral("7"));

    w->SSTab_LS_Status_Auswahl->setCurrentIndex(3);
    w->Combo_suche_in_Spalte->setListIndex(w->Combo_suche_in_Spalte->findText("Ort"));
    w->Combo_Report_Aktion->setListIndex(w->Combo_Report_Aktion->findText("Direktdruck"));
    // Closing stores the settings. The old pointer must not be used after this, so the window is
    // fetched anew.
    w->Unload();
    w = forms::instance<Zahlungseingaenge>();
    EXPECT_EQ(w->SSTab_LS_Status_Auswahl->currentIndex(), 3);
    EXPECT_EQ(w->Combo_suche_in_Spalte->currentText(), QStringLiteral("Ort"));
    EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("Direktdruck"));
    // Before closing, the list was narrowed to number 7, which has no place on tab 3. That 8 is
    // selected now shows that the search text is not carried over, unlike the tab, the search
    // column and the action.
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    EXPECT_FALSE(w->Check_Verkauf_Datum->isChecked());

    // The credit window gets the invoice's number (0 on an empty list); the list then shows
    // what it saved.
    QStringList kredite;
    // Kept so that it can be put back below; the replacement refers to local variables of this
    // test and must not outlive it.
    const belege::Zahlungsumgebung vorher = belege::zahlungsumgebung();
    belege::zahlungsumgebung_setzen(
        {[&](const QString &nummer) {
             kredite << nummer;
             // Changes the credit of all invoices while the credit window would be open. The label
             // then shows "3,25", so the window reads the invoice again after the call returns.
             this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = -3.25"));
         },
         {}});
    w->lbl_kredit_DblClick();
    EXPECT_EQ(w->lbl_kredit->text(), QStringLiteral("3,25"));
    // Company 1 has no invoice at the second dunning level, so the list is empty and the number
    // handed over is 0.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(4);
    w->lbl_kredit_DblClick();
    belege::zahlungsumgebung_setzen(vorher);
    EXPECT_EQ(kredite, QStringList({"8", "0"}));
    EXPECT_TRUE(dialoge.verify());
}

// Dunning: the letter of the level through its print form, then the level and the log line;
// a letter that was not produced changes nothing.
TYPED_TEST(Zahlungen, MahnstufenNurMitAusgegebenemBrief)
{
    // Repeating a level is allowed: the letter goes out again and is logged again, with the status
    // unchanged. An invoice at no level can go straight to the second one.
    struct Fall
    {
        const char *status_vorher;
        int stufe;
        bool ausgegeben;
        const char *status_nachher;
        const char *formular;
        const char *protokoll; // "" for none
    };
    const Fall faelle[] = {
        {"OFFEN", 1, true, "MAHNUNG_1", "Mahnung_001", "1. Mahnung erstellt"},
        {"MAHNUNG_1", 1, true, "MAHNUNG_1", "Mahnung_001", "1. Mahnung erstellt"},
        {"OFFEN", 2, true, "MAHNUNG_2", "Mahnung_002", "2. Mahnung erstellt"},
        {"MAHNUNG_1", 2, true, "MAHNUNG_2", "Mahnung_002", "2. Mahnung erstellt"},
        {"MAHNUNG_2", 2, true, "MAHNUNG_2", "Mahnung_002", "2. Mahnung erstellt"},
        {"OFFEN", 1, false, "OFFEN", "Mahnung_001", ""},
        {"MAHNUNG_1", 2, false, "MAHNUNG_1", "Mahnung_002", ""},
        // Paid or cancelled since the list was loaded: the letter is out, the status stays.
        {"GEBUCHT", 1, true, "GEBUCHT", "Mahnung_001", ""},
        {"STORNIERT", 2, true, "STORNIERT", "Mahnung_002", ""},
    };
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe protokoll;
    // Read by the output function below through a reference, so each case decides by it whether
    // its letter counts as produced.
    bool erfolg = true;
    QStringList auftraege;
    belege::ausgabe_setzen([&](const belege::Belegsorte &s, const belege::Ausgabeauftrag &a) {
        auftraege << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(s.art)
                         .arg(a.nummer)
                         .arg(a.kunde)
                         .arg(a.formular, a.aktion);
        return erfolg;
    });
    auto *w = forms::instance<Zahlungseingaenge>();
    w->Combo_Report_Aktion->setCurrentIndex(
        w->Combo_Report_Aktion->findText(QStringLiteral("Direktdruck")));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.status_vorher) + " Stufe " + std::to_string(f.stufe)
                     + (f.ausgegeben ? "" : " nicht ausgegeben"));
        const QString vorher = QString::fromLatin1(f.status_vorher);
        const bool erledigt =
            vorher == QLatin1String("GEBUCHT") || vorher == QLatin1String("STORNIERT");
        // Always starts as open, so that invoice 8 is in the list and selected. The status of the
        // case is written afterwards, and for a paid or cancelled invoice the list is deliberately
        // not reloaded: the window then still believes it to be open.
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                        "Rechnung_Nr = 8 AND Mandant_ID = 1"));
        w->zahlungsliste_laden();
        ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = '%1' WHERE "
                                        "Rechnung_Nr = 8 AND Mandant_ID = 1")
                             .arg(vorher));
        if (!erledigt)
            w->zahlungsliste_laden();
        else
            dialoge.expectMessage(QStringLiteral("Die Mahnung wurde ausgegeben, die Rechnung ist "
                                                 "aber inzwischen bezahlt oder storniert. Ihr "
                                                 "Zahlungsstatus wurde nicht geändert."),
                                  forms::vbOK, QStringLiteral("Fehler"));
        auftraege.clear();
        protokoll.protokoll.clear();
        erfolg = f.ausgegeben;
        if (f.stufe == 1)
            w->cmd_Zahlung_Status_mahnung_1_Click();
        else
            w->cmd_Zahlung_Status_mahnung_2_Click();
        // The letter is ordered once in every case, also where the status may not change
        // afterwards. The level decides the form, not the status the invoice had.
        EXPECT_EQ(auftraege,
                  QStringList({QStringLiteral("Mahnung 8 %1 %2 Direktdruck")
                                   .arg(this->schulze)
                                   .arg(QString::fromLatin1(f.formular))}));
        EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status")),
                  QString::fromLatin1(f.status_nachher));
        // The window must show the stored status as well, even where it started from an outdated
        // list.
        EXPECT_EQ(w->akt_Zahlung_Status(), QString::fromLatin1(f.status_nachher));
        // A log entry is expected only where the letter was produced and the level was set. A
        // failed output and an invoice already paid or cancelled both leave the log empty.
        EXPECT_EQ(
            protokoll.protokoll,
            *f.protokoll ? QStringList(
                {QStringLiteral("8/%1/%2").arg(this->schulze).arg(QString::fromUtf8(f.protokoll))})
                         : QStringList());
    }
    // Invoice 7 was never selected, so none of the updates may have touched it.
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("OFFEN"));
    EXPECT_TRUE(dialoge.verify());
}

// The cancellation from the window: both questions, the stock question only while counter
// sales keep stock, the message from the sums as shown; No changes nothing.
TYPED_TEST(Zahlungen, StornoAusDemFenster)
{
    forms::ScriptedDialogs dialoge;
    // Switches on the stock keeping for counter sales; the second question further down depends on
    // it.
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    auto *w = forms::instance<Zahlungseingaenge>();
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
    ASSERT_EQ(w->akt_Rechnung_Nr(), 7);
    const QString frage =
        belege::storno_frage_text(QStringLiteral("7"), true, QStringLiteral("OFFEN"));
    // Only one message is scripted for the first click. After a No the question about the stock
    // must not follow.
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Rechnung stornieren"));
    w->cmd_Zahlung_Status_stornieren_Click();
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("OFFEN"));

    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Rechnung stornieren"));
    // Answering No here declines only the stock correction; the invoice is cancelled all the same.
    dialoge.expectMessage(belege::storno_bestand_frage, forms::vbNo,
                          QStringLiteral("STORNO - Bestandskorrektur"));
    // The line of 2 at 10,00 net and 11,90 gross gives 20,00 and 23,80. The number of articles is
    // 1, so it counts the lines and not the quantity.
    dialoge.expectMessage(
        QStringLiteral("Rechnung wurde storniert.\r\rRechnungsnummer 7\rAnzahl Artikel: 1\r"
                       "Gesamt Netto: 20,00 € (Brutto: 23,80 €)"),
        forms::vbOK, QStringLiteral("Rechnung stornieren"));
    w->cmd_Zahlung_Status_stornieren_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 7), QStringLiteral("STORNIERT"));
    // Invoice 13 did not exist before: it is the counter invoice made by the cancellation, with
    // the next number after 12. It is marked "STORNIERT" too, so it does not appear among the open
    // ones.
    EXPECT_EQ(this->wert(QStringLiteral("Zahlung_Status"), 13), QStringLiteral("STORNIERT"));
    // The open tab no longer lists it; 12, without a payment status, stays open.
    EXPECT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 12);
}

} // namespace rechnungtest
