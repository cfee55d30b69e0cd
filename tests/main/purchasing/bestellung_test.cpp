// Purchase orders: saving under a number, and the goods receipt of their lines.

#include "main/core/buchungslauf.h"
#include "main/purchasing/bestellung_daten.h"
#include "platform/ado/connection.h"
#include "tests/main/core/server_weg.h"
#include "tests/main/purchasing/einkaufsdaten.h"
#include "tests/support/lagersummen.h"

namespace bestellung_test {

using namespace bestellung;

// Fixture for saving orders and booking receipts. Its helpers supply a line that is already sent
// and a booking for it, so a test sets up only what it is about.
template<typename Art> class Bestellungen : public Einkaufsdaten<Art>
{
protected:
    void daten_anlegen() override
    {
        Einkaufsdaten<Art>::daten_anlegen();
        pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    }
    void TearDown() override
    {
        // The probe is set through a free function and outlives the test body. Clearing it here
        // also covers a test that ends early, and it happens before the inherited teardown, so no
        // statement run there can reach a probe whose captured locals are gone.
        ado::setExecuteProbe({});
        Einkaufsdaten<Art>::TearDown();
    }

    // Builds a booking for a whole quantity. Purchase price and key keep their defaults, so a test
    // that needs either one fills in the struct itself. An empty lager means that no store was
    // chosen.
    static Eingangsbuchung eingang(qint64 zeile, qint64 menge, const QString &lager = {})
    {
        Eingangsbuchung b;
        b.zeilen_id = zeile;
        b.menge = posten::Dezimal::ganz(menge);
        b.lager = lager;
        return b;
    }

    // A sent order line of `menge` for the article; its ID.
    static qint64 gesendete_zeile(qint64 artikel_id, double menge, qint64 nummer = 7)
    {
        // EAN, article number and supplier are the same for every line made here, so two lines for
        // one article differ only in their ID unless quantity or number is varied. The default
        // number 7 turns up again in the receipt as Bestellung_Nummer.
        return Einkaufsdaten<Art>::einfuegen(
            QStringLiteral("INSERT INTO Bestellung (Lieferant_ID, Artikel_ID, Menge, EAN, "
                           "Artikel_Nr, Artikel_Bezeichnung, Bestellung_Nr, Lieferant, STATUS) "
                           "VALUES (3, ?, ?, '4001', 'A-1', 'Brett', ?, 'Holz Bau', 'GESENDET')"),
            {artikel_id, menge, nummer}, QStringLiteral("Bestellung"));
    }
};
TYPED_TEST_SUITE(Bestellungen, Datenbankarten, Artname);

// An order is saved completely or not at all, and only a saved order uses up a number. The numbers
// run 1, then a refused and a failed attempt, then 2.
TYPED_TEST(Bestellungen, SpeichernVergibtNummernNurMitAllenZeilen)
{
    // The first quantity is given in ten-thousandths: 25000 stands for 2.5 and is read back as
    // "2,5".
    const QVector<Bestellzeile> zeilen = {
        {1, posten::Dezimal::zehntausendstel(25000), QStringLiteral("4001"), QStringLiteral("A-1"),
         QStringLiteral("Brett")},
        {2, posten::Dezimal::ganz(1), QStringLiteral("4002"), QStringLiteral("A-2"),
         QStringLiteral("Leiste")},
    };
    EXPECT_EQ(bestellung_speichern(3, QStringLiteral("Holz Bau"), zeilen).nummer, 1);
    // An order without lines is refused with its own message and takes no number, as the next
    // saved order gets 2.
    EXPECT_EQ(bestellung_speichern(3, QStringLiteral("Holz Bau"), {}).meldung, keine_zeilen);

    // The second line fails: nothing stays and the number is not used up.
    int n = 0;
    // The probe sees the SQL text of a statement and makes it fail by throwing. ++n is evaluated
    // only for inserts into Bestellung, so other statements don't count: the first line passes
    // with n = 1, the second throws with n = 2.
    ado::setExecuteProbe([&n](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO Bestellung")) && ++n == 2)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
    });
    const Speicherung fehlgeschlagen = bestellung_speichern(3, QStringLiteral("Holz Bau"), zeilen);
    ado::setExecuteProbe({});
    EXPECT_FALSE(fehlgeschlagen.ok());
    EXPECT_EQ(fehlgeschlagen.meldung, nicht_gespeichert);

    EXPECT_EQ(bestellung_speichern(3, QStringLiteral("Holz Bau"), zeilen).nummer, 2);
    // Four rows prove the rollback: had the first line of the failed order stayed, there would be
    // a fifth. Columns are joined with "|", and sorting by ID shows that the lines keep the order
    // in which they were passed.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestellung_Nr, Artikel_ID, Menge, Lieferant, "
                                          "STATUS FROM Bestellung ORDER BY ID")),
              (QStringList {QStringLiteral("1|1|2,5|Holz Bau|OFFEN"),
                            QStringLiteral("1|2|1|Holz Bau|OFFEN"),
                            QStringLiteral("2|1|2,5|Holz Bau|OFFEN"),
                            QStringLiteral("2|2|1|Holz Bau|OFFEN")}));
}

// One case of the receipt table: what is booked on a line of 10, and what the database must hold
// afterwards.
struct Eingangsfall
{
    const char *name;
    bool lieferbar; // false: "nicht lieferbar"
    bool vormerken;
    double menge;
    // The outcome the booking itself reports, checked apart from the stored rows.
    Eingangsergebnis::Art art;
    const char *zeile; // Menge|STATUS of the line afterwards
    double bestand; // the article's stock afterwards (10 before)
    double lager; // "Lager 1" afterwards (4 before)
    // Expected row counts in Wareneingaenge, Bestandsaenderungen and Bestellung_Warteschlange. A
    // count of 1 also switches on the check of that row's contents.
    int eingaenge, protokolle, vorgemerkt;
};

// Runs deliverable and undeliverable quantities against the same starting state: stock 10, "Lager
// 1" 4 and two sent lines of 10 each.
TYPED_TEST(Bestellungen, WareneingangJeZeilenstand)
{
    using A = Eingangsergebnis::Art;
    // A partial receipt of 4 leaves 10 - 4 = 6 on the line and raises stock to 14 and the store to
    // 8. A completed line keeps its quantity of 10 and changes only its status. 10.5 is more than
    // the line holds, so nothing is booked at all. Undeliverable goods reduce or complete the line
    // in the same way but never touch stock, receipts or log.
    const Eingangsfall faelle[] = {
        {"teilweise", true, false, 4, A::gebucht, "6|GESENDET", 14, 8, 1, 1, 0},
        {"komplett", true, false, 10, A::gebucht, "10|WE_KOMPLETT", 20, 14, 1, 1, 0},
        {"zu viel", true, false, 10.5, A::zu_viel, "10|GESENDET", 10, 4, 0, 0, 0},
        // Stored with four decimals: 9.99996 books 10 and completes the line.
        {"Rest unter 0,00005", true, false, 9.99996, A::gebucht, "10|WE_KOMPLETT", 20, 14, 1, 1, 0},
        {"nicht lieferbar, vorgemerkt", false, true, 3, A::gebucht, "7|GESENDET", 10, 4, 0, 0, 1},
        {"nicht lieferbar, nicht vorgemerkt", false, false, 3, A::gebucht, "7|GESENDET", 10, 4, 0,
         0, 0},
        {"nicht lieferbar, alles", false, false, 10, A::gebucht, "10|WE_KOMPLETT", 10, 4, 0, 0, 0},
    };
    for (const Eingangsfall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Emptied for each case because most queries below have no WHERE and expect exactly the
        // rows of the current case.
        for (const char *t : {"Bestellung", "Wareneingaenge", "Bestandsaenderungen",
                              "Bestellung_Warteschlange", "Artikel_Lager", "Artikel"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        const qint64 artikel = this->artikel(QStringLiteral("Brett"), 10, 2);
        // The store holds 4 while the total is 10, so the checks can tell the two figures apart:
        // each must rise by the booked quantity from its own start.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager) VALUES ('Lager 1', %1, 4)")
                             .arg(artikel));
        // Two lines with the same code: the one asked for is booked.
        const qint64 andere = this->gesendete_zeile(artikel, 10);
        const qint64 zeile = this->gesendete_zeile(artikel, 10);

        // The values are given by position and must follow the member order of Eingangsbuchung.
        // aus_double brings the quantity to four decimals, which turns 9.99996 into 10 before the
        // booking compares it with the line.
        const Eingangsbuchung b {zeile,
                                 *posten::Dezimal::aus_double(f.menge),
                                 *text::Currency::fromText(QStringLiteral("1.25")),
                                 QString(),
                                 f.vormerken,
                                 {}};
        // Both functions take the same booking and return the same kind of result, so the checks
        // below serve both.
        const Eingangsergebnis e = f.lieferbar ? wareneingang_buchen(b) : nicht_lieferbar(b);
        EXPECT_EQ(e.art, f.art);
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Menge, STATUS FROM Bestellung WHERE ID = ?"),
                               {zeile}),
                  QStringList {QString::fromUtf8(f.zeile)});
        // The other line has the same article, EAN and order number. That it stays at 10 shows
        // that the booking goes by the line's ID.
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Menge, STATUS FROM Bestellung WHERE ID = ?"),
                               {andere}),
                  QStringList {QStringLiteral("10|GESENDET")});
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
                  QStringList {text::CStr(f.bestand)});
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager")),
                  QStringList {text::CStr(f.lager)});
        EXPECT_EQ(this->anzahl(QStringLiteral("Wareneingaenge")), f.eingaenge);
        EXPECT_EQ(this->anzahl(QStringLiteral("Bestandsaenderungen")), f.protokolle);
        EXPECT_EQ(this->anzahl(QStringLiteral("Bestellung_Warteschlange")), f.vorgemerkt);
        if (f.eingaenge == 1) {
            // The received quantity is derived from the stock change: for "teilweise" 14 - 10 = 4,
            // giving "4|1,25|Holz Bau|7|Lager 1|10|14". No store was chosen, yet the receipt names
            // the one the goods went to.
            EXPECT_EQ(this->zeilen(QStringLiteral("SELECT WE_Menge, EK_netto, Lieferant, "
                                                  "Bestellung_Nummer, Ziellager, Bestand_alt, "
                                                  "Bestand_neu FROM Wareneingaenge")),
                      QStringList {QStringLiteral("%1|1,25|Holz Bau|7|Lager 1|10|%2")
                                       .arg(text::CStr(f.bestand - 10), text::CStr(f.bestand))});
            // The log holds total and store side by side, before and after; "teilweise" gives
            // "10|14|4|8|Anna|Bestellung".
            EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand_alt, Bestand_neu, "
                                                  "Bestand_alt_Ziellager, Bestand_neu_Ziellager, "
                                                  "Mitarbeiter, geaendert_durch FROM "
                                                  "Bestandsaenderungen")),
                      QStringList {QStringLiteral("10|%1|4|%2|Anna|Bestellung")
                                       .arg(text::CStr(f.bestand), text::CStr(f.lager))});
        }
        if (f.vorgemerkt == 1) {
            // The queue gets the undeliverable quantity, 3, not the 7 left on the line. The blank
            // before "Brett" belongs to the expected text.
            EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Artikel_ID, EAN, Artikel_Bezeichnung, "
                                                  "Menge FROM Bestellung_Warteschlange")),
                      QStringList {QStringLiteral("%1|4001| Brett|3").arg(artikel)});
        }
        // The other line is still open, whatever a list shows.
        const bool komplett = QString::fromUtf8(f.zeile).endsWith(QLatin1String("KOMPLETT"));
        // offen counts the lines still open after the booking: 2 while both are, 1 once the booked
        // line is complete. A refused booking reports 0, although both lines are still open then,
        // so the figure means something only after a booking.
        EXPECT_EQ(e.offen, f.art == A::zu_viel ? 0 : (komplett ? 1 : 2));
    }
}

// An article without a store row is booked on its total alone, and the receipt is written even
// with the stock log switched off.
TYPED_TEST(Bestellungen, WareneingangOhneLagerzeileUndOhneProtokoll)
{
    // With 1 the booking writes no row to Bestandsaenderungen; the receipt in Wareneingaenge does
    // not depend on it.
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 1;
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 1, 0);
    const qint64 zeile = this->gesendete_zeile(artikel, 5);
    // "Keller" is asked for on purpose: the result must name another store, because the article
    // has no store row.
    const Eingangsergebnis e =
        wareneingang_buchen(this->eingang(zeile, 5, QStringLiteral("Keller")));
    EXPECT_EQ(e.art, Eingangsergebnis::Art::gebucht);
    // Its total lies in its main store, "Lager 1" without one: the goods go there.
    EXPECT_FALSE(e.lagerzeile);
    EXPECT_EQ(e.lager, QStringLiteral("Lager 1"));
    // The line was the only one of its order and 5 of 5 arrived, so nothing is left open.
    EXPECT_EQ(e.offen, 0);
    EXPECT_EQ(this->anzahl(QStringLiteral("Artikel_Lager")), 0);
    EXPECT_EQ(this->anzahl(QStringLiteral("Bestandsaenderungen")), 0);
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Ziellager, Bestand_alt, Bestand_neu FROM "
                                          "Wareneingaenge")),
              QStringList {QStringLiteral("Lager 1|1|6")});
    // The line is done: a second booking finds nothing to book.
    EXPECT_EQ(wareneingang_buchen(this->eingang(zeile, 1)).art, Eingangsergebnis::Art::keine_zeile);
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("6")});
}

// The server killed: the goods receipt books nothing, and its box says that the server cannot
// be reached; once it is back the receipt books.
TYPED_TEST(Bestellungen, WareneingangOhneServerNenntDieUrsache)
{
    // Only MySQL is reached through a server that can go away, so the other database kinds skip
    // the test.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 1, 0);
    const qint64 zeile = this->gesendete_zeile(artikel, 5);
    Public::buchung_suchen(QStringLiteral("-")); // the key table, before the server goes
    // Declared outside the block so that the result can still be checked once the server is back.
    Eingangsergebnis e;
    {
        // The server is gone for as long as this object lives. The closing brace brings it back,
        // which the queries below need.
        const ServerWeg weg;
        e = wareneingang_buchen(this->eingang(zeile, 5));
    }
    EXPECT_EQ(e.art, Eingangsergebnis::Art::fehlgeschlagen);
    // The box text is made of two parts, the fixed sentence that nothing was booked and the cause
    // carried in the result. Comparing the whole text checks both and how they are joined.
    EXPECT_EQ(Public::meldung_mit_ursache(eingang_fehlgeschlagen_text, e.ursache),
              QStringLiteral("Der Wareneingang konnte nicht gebucht werden. Es wurde nichts "
                             "verbucht. Der Datenbankserver ist nicht erreichbar oder antwortet "
                             "nicht. Bitte prüfen Sie die Netzwerkverbindung zum Server oder "
                             "warten Sie, bis er wieder erreichbar ist, und versuchen Sie es dann "
                             "erneut."));
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("1")});
    // The same booking now succeeds, so the failed attempt has neither changed nor locked the
    // line: 1 + 5 = 6.
    EXPECT_EQ(wareneingang_buchen(this->eingang(zeile, 5)).art, Eingangsergebnis::Art::gebucht);
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("6")});
}

// A weighed quantity and a purchase price with four decimals are stored as they were given,
// and the same receipt pressed again under its key is booked once.
TYPED_TEST(Bestellungen, WareneingangGenauUndNurEinmal)
{
    // The stock of 10 and the store's 4 are whole numbers, so the decimals in the results come
    // from the weighed quantity alone.
    const qint64 artikel = this->artikel(QStringLiteral("Käse"), 10, 0);
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager) "
                                    "VALUES ('Lager 1', %1, 4)")
                         .arg(artikel));
    const qint64 zeile = this->gesendete_zeile(artikel, 2);
    Eingangsbuchung b;
    b.zeilen_id = zeile;
    // The quantity is read from text with a decimal comma, the price from text with a decimal
    // point. Neither goes through a double.
    b.menge = *posten::Dezimal::lesen(QStringLiteral("0,375"));
    b.ek = *text::Currency::fromText(QStringLiteral("1.2345"));
    // The key is made once and stays in b, so both calls below carry the same one. A new key would
    // make the second call a new receipt.
    b.schluessel = Public::buchungsschluessel_neu();
    const Eingangsergebnis e = wareneingang_buchen(b);
    ASSERT_EQ(e.art, Eingangsergebnis::Art::gebucht);
    // The result's own texts use a decimal point, while the rows read from the database show a
    // comma. The last figure is what remains on the line: 2 - 0.375 = 1.625.
    EXPECT_EQ(e.bestand_alt.text() + QLatin1Char('>') + e.bestand_neu.text() + QLatin1Char(' ')
                  + e.lager_alt.text() + QLatin1Char('>') + e.lager_neu.text() + QLatin1Char(' ')
                  + e.rest.text(),
              QStringLiteral("10>10.375 4>4.375 1.625"));
    // One entry for each of the five queries in stand, in the same order, as each table holds a
    // single row.
    const QStringList erwartet {
        QStringLiteral("10,375"), QStringLiteral("4,375"), QStringLiteral("0,375|1,2345|10|10,375"),
        QStringLiteral("10|0,375|10,375|4|4,375"), QStringLiteral("1,625|GESENDET")};
    // Queries the database anew on each call, so the state after the first booking and after the
    // repeat are compared with the same list.
    const auto stand = [&] {
        return this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel"))
            + this->zeilen(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager"))
            + this->zeilen(QStringLiteral("SELECT WE_Menge, EK_netto, Bestand_alt, Bestand_neu "
                                          "FROM Wareneingaenge"))
            + this->zeilen(QStringLiteral("SELECT Bestand_alt, Best_Buchung_Menge, Bestand_neu, "
                                          "Bestand_alt_Ziellager, Bestand_neu_Ziellager FROM "
                                          "Bestandsaenderungen"))
            + this->zeilen(QStringLiteral("SELECT Menge, STATUS FROM Bestellung"));
    };
    EXPECT_EQ(stand(), erwartet);
    // The line still has 1.625 open, so its status would allow another 0.375. Only the key tells
    // the repeat from a second delivery.
    EXPECT_EQ(wareneingang_buchen(b).art, Eingangsergebnis::Art::schon_gebucht);
    EXPECT_EQ(stand(), erwartet);
}

// Goods go into the chosen store, its row made when the article has none there; no store chosen
// means the article's main store. The store rows still add up to the total.
TYPED_TEST(Bestellungen, WareneingangInEinLagerMitZeile)
{
    // The store asked for, and the store rows expected afterwards as "name=quantity".
    const struct
    {
        const char *lager;
        QStringList zeilen;
    } faelle[] = {
        {"Filiale Nord", {QStringLiteral("Filiale Nord=3"), QStringLiteral("Lager 1=4")}},
        {"", {QStringLiteral("Lager 1=7")}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.lager);
        // Receipts and log rows of the first case may stay, as this test does not read them.
        for (const char *t : {"Bestellung", "Artikel_Lager", "Artikel"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
        // The total of 4 equals the single store row of 4 below. The two must agree at the start,
        // or the final sum check would report a difference the booking did not cause.
        const qint64 artikel = this->artikel(QStringLiteral("Brett"), 4, 0);
        // The second case depends on this: with no store chosen, the 3 go to the main store and
        // "Lager 1" rises from 4 to 7.
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = 'Lager 1'"));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager) VALUES ('Lager 1', %1, 4)")
                             .arg(artikel));
        const qint64 zeile = this->gesendete_zeile(artikel, 3);
        Eingangsbuchung b;
        b.zeilen_id = zeile;
        b.menge = posten::Dezimal::ganz(3);
        b.lager = QString::fromUtf8(f.lager);
        const Eingangsergebnis e = wareneingang_buchen(b);
        EXPECT_EQ(e.art, Eingangsergebnis::Art::gebucht);
        // True in both cases, whether the row was already there or was made by this booking.
        EXPECT_TRUE(e.lagerzeile);
        EXPECT_EQ(testhilfe::lagerzeilen(artikel), f.zeilen);
        // No differences means that the rows add up to the new total of 7, as 3 + 4 in the first
        // case and as a single 7 in the second.
        EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    }
}

// A failure in the middle of a receipt must undo the whole booking: total, line and receipt row.
TYPED_TEST(Bestellungen, FehlerImWareneingangBuchtNichts)
{
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 10, 0);
    const qint64 zeile = this->gesendete_zeile(artikel, 10);
    // The failure hits the insert into the stock log, so the booking breaks off with part of its
    // work already under way.
    ado::setExecuteProbe([](const QString &sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO Bestandsaenderungen")))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
    });
    // The error does not leave wareneingang_buchen as an exception; the caller gets it as
    // fehlgeschlagen.
    EXPECT_EQ(wareneingang_buchen(this->eingang(zeile, 4)).art,
              Eingangsergebnis::Art::fehlgeschlagen);
    ado::setExecuteProbe({});
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("10")});
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Menge, STATUS FROM Bestellung")),
              QStringList {QStringLiteral("10|GESENDET")});
    // A receipt row left behind would record goods that never reached the stock.
    EXPECT_EQ(this->anzahl(QStringLiteral("Wareneingaenge")), 0);
}

} // namespace bestellung_test
