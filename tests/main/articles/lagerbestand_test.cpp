/*
 * Checks how stock per store is saved, summed, questioned before a counter sale and reduced by a
 * sale, on every database kind in Datenbankarten. A test creates an article with a total and
 * optional store rows, calls the function under test with typed texts and the stock values the
 * window had loaded, and then compares the store rows, the article's total and the stock log. The
 * rule running through the tests is that a save books a difference and moves store and total by
 * the same amount. Message boxes are answered by a script, which has to be set up before the call
 * that asks.
 */
#include "main/articles/lagerbestand.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/lagerdaten.h"
#include "tests/support/verlustnetz.h"

#include <functional>
#include <utility>

using namespace artikel;

namespace {

// Answers from the script; the first message box runs `bei_meldung` first (another workstation
// acting while the box waits).
class Dialoge : public forms::ScriptedDialogs
{
public:
    std::function<void()> bei_meldung;

    int message(const forms::MessageRequest &request) override
    {
        // std::exchange empties the member before the callable runs, so it runs once even if
        // further messages follow. The scripted answer is given only afterwards, which means the
        // caller gets its Yes when the stock has already changed.
        if (bei_meldung)
            std::exchange(bei_meldung, nullptr)();
        return ScriptedDialogs::message(request);
    }
};

// Builds what the article window would hand over. `bestand` is the text typed for the store, while
// `alter_haupt` and `alter_ziel` are the total and store stock as loaded when editing began; if
// they differ from the database, the save asks first. The total field is filled with
// `alter_haupt`, as if the user had left it alone, and the minimum stock is 1 unless a test
// overwrites it.
Lagereingabe lagereingabe(qint32 id, const QString &lager, const QString &bestand,
                          const QString &alter_haupt, const QString &alter_ziel)
{
    Lagereingabe e;
    e.ARTIKEL_ID = QString::number(id);
    e.txt_Lager = lager;
    e.txt_Bestand_Lager = bestand;
    e.txt_Mindest_Bestand_Lager = QStringLiteral("1");
    e.ALTER_HAUPT_BESTAND = alter_haupt;
    e.ALTER_ZIELLAGER_BESTAND = alter_ziel;
    e.gesamtbestand_feld = alter_haupt;
    return e;
}

// The counter sale's check of the store, answered Yes and No: it asks `frage` ("" for none) and
// goes on unless declined.
void pruefung_erwarten(qint32 id, const QString &lager, const QString &frage)
{
    // Each answer gets its own script and its own call. Where no question is expected nothing is
    // scripted, and both rounds must return true; with a question the result follows the answer.
    for (const int antwort : {forms::vbYes, forms::vbNo}) {
        forms::ScriptedDialogs dialoge;
        if (!frage.isEmpty())
            dialoge.expectMessage(frage, antwort);
        EXPECT_EQ(lager_bestand_pruefen(QString::number(id), lager),
                  frage.isEmpty() || antwort == forms::vbYes);
        EXPECT_TRUE(dialoge.verify());
    }
}

} // namespace

// Adds nothing to Lagerdaten and exists to give this suite its own name. In the typed tests the
// base class depends on the type parameter, so its members have to be reached through `this->`.
template<typename Art> class Lagerbestand : public Lagerdaten<Art>
{
};
TYPED_TEST_SUITE(Lagerbestand, Datenbankarten, Artname);

TYPED_TEST(Lagerbestand, SpeichernBuchtDieDifferenzMitProtokoll)
{
    // The store save logs its row also while the stock log is switched off.
    for (const int protokoll_aus : {0, 1}) {
        SCOPED_TRACE(protokoll_aus);
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = protokoll_aus;
        // The rows 3 and 2 add up to the total 5. Typing 4,5 over the 3 in Lager 1 books a
        // difference of 1.5, so the total becomes 6.5 and Lager 2 keeps its 2.
        const qint32 id = this->artikel_anlegen(
            5, {{QStringLiteral("Lager 1"), 3}, {QStringLiteral("Lager 2"), 2}});
        forms::ScriptedDialogs dialoge;
        const Lagerergebnis r = lager_bestand_speichern(
            lagereingabe(id, QStringLiteral("Lager 1"), QStringLiteral("4,5"),
                         QStringLiteral("5.00"), QStringLiteral("3")));
        EXPECT_TRUE(r.gespeichert);
        EXPECT_EQ(r.gesamt_neu.toText(), QStringLiteral("6.5"));
        EXPECT_EQ(r.lager_neu.toText(), QStringLiteral("4.5"));
        EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 4.5);
        EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 2")), 2);
        EXPECT_DOUBLE_EQ(this->bestand(id), 6.5);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Mindest_Bestand_Lager FROM Artikel_Lager "
                                            "WHERE Artikel_ID = ? AND Lager = 'Lager 1'"),
                             {id})
                      .toDouble(),
                  1.0);
        // The log grows by one row per round and isn't emptied in between, so the round number is
        // also the index of the new row. value() gives an empty text for a missing row, which
        // makes the comparison fail instead of reading past the end.
        EXPECT_EQ(this->protokoll().value(protokoll_aus),
                  QStringLiteral("%1: 5 1.5 6.5 | Lager 1 3 4.5 | Artikelverwaltung_Ziellager | ")
                      .arg(id));
    }
}

TYPED_TEST(Lagerbestand, NeuesLagerWirdAngelegtGleicherBestandOhneProtokoll)
{
    const qint32 id = this->artikel_anlegen(3, {{QStringLiteral("Lager 1"), 3}});
    forms::ScriptedDialogs dialoge;
    // Lager 3 has no row yet, so its old stock is passed as 0. The save creates the row with 2 and
    // raises the total from 3 to 5.
    EXPECT_TRUE(
        lager_bestand_speichern(lagereingabe(id, QStringLiteral("Lager 3"), QStringLiteral("2"),
                                             QStringLiteral("3"), QStringLiteral("0")))
            .gespeichert);
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 3")), 2);
    EXPECT_DOUBLE_EQ(this->bestand(id), 5);
    // This has to stop the test on failure, because the checks below count on the new store's row
    // being the first and only log entry.
    ASSERT_EQ(this->protokoll().size(), 1);

    // The same values again: no further log row. A change of 0,004 moves the stock and is
    // logged as it moves, never as 0 at two decimals.
    EXPECT_TRUE(
        lager_bestand_speichern(lagereingabe(id, QStringLiteral("Lager 3"), QStringLiteral("2"),
                                             QStringLiteral("5"), QStringLiteral("2")))
            .gespeichert);
    EXPECT_EQ(this->protokoll().size(), 1);
    // The loaded values 5 and 2 are still current, so no question comes up. The difference is
    // 2.004 - 2 = 0.004 and the total goes to 5.004.
    EXPECT_TRUE(
        lager_bestand_speichern(lagereingabe(id, QStringLiteral("Lager 3"), QStringLiteral("2,004"),
                                             QStringLiteral("5"), QStringLiteral("2")))
            .gespeichert);
    EXPECT_EQ(this->protokoll().value(1),
              QStringLiteral("%1: 5 0.004 5.004 | Lager 3 2 2.004 | Artikelverwaltung_Ziellager | ")
                  .arg(id));
    // Lager 1 and Lager 3 make two rows: the repeated saves must update the row of Lager 3, not
    // add another.
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ?"), {id})
            .toInt(),
        2);
}

TYPED_TEST(Lagerbestand, VerkaufWaehrendDerFrageBleibtErhalten)
{
    const qint32 id =
        this->artikel_anlegen(5, {{QStringLiteral("Lager 1"), 3}, {QStringLiteral("Lager 2"), 2}});
    // Leaves 2 in Lager 1 and a total of 4, while the input below still carries 3 and 5. That
    // mismatch is what triggers the question.
    this->verkaufen(id, QStringLiteral("Lager 1"), 1); // after the window loaded the store
    Dialoge dialoge;
    // While the question waits, another piece is sold.
    dialoge.bei_meldung = [id] {
        // Runs inside the message box and takes Lager 1 from 2 to 1 and the total from 4 to 3. The
        // question text was built before that, so it still shows 2 and 4.
        Lagerdaten<TypeParam>::verkaufen(id, QStringLiteral("Lager 1"), 1);
    };
    // The stock to be saved that this text names is the total handed to lagereingabe(), 5, not the
    // 10 typed for the store.
    dialoge.expectMessage(
        QStringLiteral(
            "Achtung! Der Bestand dieses Artikel wurde zwischenzeitlich bereits von einem anderen "
            "Programm Modul (z.B. Wareneingang, Verkauf,usw.) verändert.\n\n"
            "Bestand im Lager [Lager 1] vor Beginn der Änderung des Artikel in der "
            "Artikelverwaltung: 3\n"
            "aktueller Bestand im Lager [Lager 1]: 2\n\n"
            "Gesamtbestand des Artikel (Summe aller Lager) vor Beginn der Änderung des Artikel: "
            "5\n"
            "aktueller Gesamtbestand des Artikel (Summe aller Lager) : 4\n\n"
            "Bestand der gespeichert werden soll: 5\n\n"
            "Bestätigen Sie mit [Ja] um mit dem Speichervorgang fortfahren zu können oder brechen "
            "Sie den Speichervorgang alternativ ab und korrigieren Sie ggf. Ihre Eingaben."),
        forms::vbYes, QString());
    const Lagerergebnis r =
        lager_bestand_speichern(lagereingabe(id, QStringLiteral("Lager 1"), QStringLiteral("10"),
                                             QStringLiteral("5"), QStringLiteral("3")));
    EXPECT_TRUE(r.gespeichert);
    // Confirmed against 2, so 8 are booked on top of what the store holds now (1).
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 9);
    // The same 8 goes onto the total: 3 + 8 = 11. Writing the typed 10 straight into the store
    // would have undone the sale made during the question.
    EXPECT_DOUBLE_EQ(this->bestand(id), 11);
    EXPECT_EQ(
        this->protokoll(),
        QStringList {
            QStringLiteral("%1: 3 8 11 | Lager 1 1 9 | Artikelverwaltung_Ziellager | ").arg(id)});
}

TYPED_TEST(Lagerbestand, NeinUndAbweisungenAendernNichts)
{
    const qint32 id = this->artikel_anlegen(5, {{QStringLiteral("Lager 1"), 3}});
    struct Fall
    {
        Lagereingabe e;
        QString meldung;
        QString titel;
    };
    const QString titel = QStringLiteral("Fehler - Lagerbestand speichern");
    // The base for all cases. Its total of 4 doesn't match the stored 5, so once the input is
    // accepted the save has to ask. The other inputs are copies with one field changed, which ties
    // each refusal to that field.
    Lagereingabe nein = lagereingabe(id, QStringLiteral("Lager 1"), QStringLiteral("7"),
                                     QStringLiteral("4"), QStringLiteral("3"));
    Lagereingabe neu = nein;
    neu.ARTIKEL_ID = QStringLiteral("0");
    Lagereingabe ohne_lager = nein;
    ohne_lager.txt_Lager.clear();
    const auto bestand = [&nein](const char *text) {
        Lagereingabe e = nein;
        e.txt_Bestand_Lager = QString::fromUtf8(text);
        return e;
    };
    const auto mindest = [&nein](const char *text) {
        Lagereingabe e = nein;
        e.txt_Mindest_Bestand_Lager = QString::fromUtf8(text);
        return e;
    };
    // Begins with the quotation mark that closes the field name, because `im_bestand` and
    // `im_mindest` end right before it. Joined, the text reads: Im Feld "Bestand (Lager)" steht "7
    // Stück".
    const QString keine_zahl = QStringLiteral(
        "\" steht \"%1\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
        "1.234,50 ein.");
    // The three values go into one arg() call, which fills all places in a single pass; %2 and %3
    // each occur twice. For "1.000" the two readings offered are 1000 and 1,000.
    const auto mehrdeutig = [](const char *text, const char *tausender, const char *komma) {
        return QStringLiteral("\" steht \"%1\". Das ist nicht eindeutig: gemeint sein kann %2 "
                              "oder %3. Bitte schreiben Sie die Zahl ohne Punkt (%2) oder mit "
                              "Komma (%3).")
            .arg(QString::fromUtf8(text), QString::fromUtf8(tausender), QString::fromUtf8(komma));
    };
    const QString im_bestand = QStringLiteral("Im Feld \"Bestand (Lager)");
    const QString im_mindest = QStringLiteral("Im Feld \"Mindest Bestand (Lager)");
    const Fall faelle[] = {
        {neu,
         QStringLiteral("Bestände können einzelnen Lägern nur für bereits gespeicherte Artikel "
                        "zugeordnet werden!\n\nBitte speichern Sie den neu angelegten Artikel "
                        "zuerst."),
         titel},
        {ohne_lager,
         QStringLiteral("Bitte geben Sie das Lager an, welchem Sie den Bestand zuordnen wollen!"),
         titel},
        // Typed boxes by the one rule of typed numbers: a German "1.000" is a thousand or one,
        // so it is refused, never read as 1.
        {bestand("7 Stück"), im_bestand + keine_zahl.arg(QStringLiteral("7 Stück")), titel},
        {bestand("1.000"), im_bestand + mehrdeutig("1.000", "1000", "1,000"), titel},
        {bestand("100.000"), im_bestand + mehrdeutig("100.000", "100000", "100,000"), titel},
        {mindest("1.2.3"), im_mindest + keine_zahl.arg(QStringLiteral("1.2.3")), titel},
        {mindest("5.000"), im_mindest + mehrdeutig("5.000", "5000", "5,000"), titel},
    };
    // All cases inherit the outdated total from `nein`, yet the script holds just the refusal: bad
    // input is turned away before the stock is compared.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(f.meldung, forms::vbOK, f.titel);
        EXPECT_FALSE(lager_bestand_speichern(f.e).gespeichert);
    }
    {
        // The stored total (5) differs from the snapshot (4): No leaves everything.
        forms::ScriptedDialogs dialoge;
        // The store itself is unchanged (3 before, 3 now); a difference in the total alone is
        // enough to ask.
        dialoge.expectMessage(
            QStringLiteral(
                "Achtung! Der Bestand dieses Artikel wurde zwischenzeitlich bereits von einem "
                "anderen Programm Modul (z.B. Wareneingang, Verkauf,usw.) verändert.\n\n"
                "Bestand im Lager [Lager 1] vor Beginn der Änderung des Artikel in der "
                "Artikelverwaltung: 3\n"
                "aktueller Bestand im Lager [Lager 1]: 3\n\n"
                "Gesamtbestand des Artikel (Summe aller Lager) vor Beginn der Änderung des "
                "Artikel: 4\n"
                "aktueller Gesamtbestand des Artikel (Summe aller Lager) : 5\n\n"
                "Bestand der gespeichert werden soll: 4\n\n"
                "Bestätigen Sie mit [Ja] um mit dem Speichervorgang fortfahren zu können oder "
                "brechen Sie den Speichervorgang alternativ ab und korrigieren Sie ggf. Ihre "
                "Eingaben."),
            forms::vbNo, QString());
        EXPECT_FALSE(lager_bestand_speichern(nein).gespeichert);
    }
    // Checked once after all refusals and the No, so a change left behind by any of them would
    // show here.
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 3);
    EXPECT_DOUBLE_EQ(this->bestand(id), 5);
    EXPECT_TRUE(this->protokoll().isEmpty());
}

TYPED_TEST(Lagerbestand, SummenUndPruefungDerLagerverkaeufe)
{
    const qint32 ohne = this->artikel_anlegen(4);
    // Without store rows there is no sum at all, which callers can tell apart from a sum of 0.
    EXPECT_FALSE(lager_summen(ohne).has_value());
    // The article's own total is 0 while its rows give 2.5 + 0 - 1 = 1.5, so the result can only
    // come from the rows.
    const qint32 id = this->artikel_anlegen(0,
                                            {{QStringLiteral("Lager 1"), 2.5},
                                             {QStringLiteral("Lager 2"), 0},
                                             {QStringLiteral("Lager 3"), -1}});
    const auto summen = lager_summen(id);
    ASSERT_TRUE(summen.has_value());
    EXPECT_EQ(summen->bestand.toText(), QStringLiteral("1.5"));

    struct Fall
    {
        const char *lager;
        double mindest;
        QString frage; // "" for none
    };
    const QString weiter = QStringLiteral("\n\nTrotzdem fortfahren?");
    // The questions name the article by its number and name.
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("UPDATE Artikel SET Artikel_Nr = 'T-7' WHERE ID = ?"), {id});
    }
    // The first arg() replaces %1 with the ID; the second call then fills the lowest places left,
    // %2 with the store and %3 with the shortfall.
    const auto mindestfrage = [&](const char *lager, const char *differenz) -> QString {
        return QStringLiteral("Für den aktuellen Artikel T-7 Testartikel (ID:%1) wird im "
                              "AUSGEWÄHLTEM LAGER [%2] der Mindest Bestand um %3 unterschritten!")
                   .arg(id)
                   .arg(QString::fromLatin1(lager), QString::fromLatin1(differenz))
            + weiter;
    };
    // The shortfall is stock minus minimum: 0 - 2 = -2, 2.5 - 2.7 = -0,2 and -1 - 3 = -4. A stock
    // of 0 with a minimum of 0 asks nothing, while a negative stock asks even without a minimum.
    // Where both apply, one question covers both.
    const Fall faelle[] = {
        {"Lager 2", 0, QString()},
        {"Lager 2", 2, mindestfrage("Lager 2", "-2")},
        {"Lager 1", 2.7, mindestfrage("Lager 1", "-0,2")},
        {"Lager 3", 0,
         QStringLiteral("Im ausgewählten Lager [Lager 3] ist der ausgewählte Artikel T-7 "
                        "Testartikel nicht mehr verfügbar (derzeitiger Bestand: -1)!")
             + weiter},
        {"Lager 3", 3,
         QStringLiteral("Im ausgewählten Lager [Lager 3] ist der ausgewählte Artikel T-7 "
                        "Testartikel nicht mehr verfügbar (derzeitiger Bestand: -1)! Der Mindest "
                        "Bestand wird dabei um -4 unterschritten! ")
             + weiter},
        {"Lager 4", 9, QString()}, // no row for the store
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.lager);
        const QString lager = QString::fromLatin1(f.lager);
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Sets the minimum by store name alone, which is enough because one article here has store
        // rows. Each case writes its value before its own check, so the order of cases with the
        // same store doesn't matter. For Lager 4 no row matches.
        v.Execute(QStringLiteral("UPDATE Artikel_Lager SET Mindest_Bestand_Lager = ? WHERE "
                                 "Lager = ?"),
                  {f.mindest, lager});
        pruefung_erwarten(id, lager, f.frage);
    }
    forms::ScriptedDialogs keine;
    // Article number 0 passes without a question although Lager 3 is negative for the article
    // above; nothing is scripted for this call.
    EXPECT_TRUE(lager_bestand_pruefen(QStringLiteral("0"), QStringLiteral("Lager 3")));
}

// A thousand typed the German way is a thousand.
TYPED_TEST(Lagerbestand, GetippteTausenderGruppeIstTausend)
{
    const qint32 id = this->artikel_anlegen(5, {{QStringLiteral("Lager 1"), 3}});
    forms::ScriptedDialogs dialoge;
    // With a decimal comma behind it the point can only separate thousands, so this text is
    // accepted, whereas "1.000" on its own is refused as ambiguous.
    Lagereingabe e = lagereingabe(id, QStringLiteral("Lager 1"), QStringLiteral("1.234,5"),
                                  QStringLiteral("5"), QStringLiteral("3"));
    e.txt_Mindest_Bestand_Lager = QStringLiteral("1.000,25");
    ASSERT_TRUE(lager_bestand_speichern(e).gespeichert);
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 1234.5);
    // The 3 of Lager 1 is replaced by 1234.5 within the total, and the remaining 2, which no store
    // row holds, stay: 1236.5.
    EXPECT_DOUBLE_EQ(this->bestand(id), 5 - 3 + 1234.5);
    EXPECT_DOUBLE_EQ(this->wert(QStringLiteral("SELECT Mindest_Bestand_Lager FROM Artikel_Lager "
                                               "WHERE Artikel_ID = ?"),
                                {id})
                         .toDouble(),
                     1000.25);
}

// An article kept in no store holds its 40 in its main store ("Lager 1" without one): there it
// is available, and where it sells into the negative the counter sale asks; another store holds
// nothing of it and asks nothing. Its bookings go to that store, as its total alone.
TYPED_TEST(Lagerbestand, ZeilenlosesHauptlagerHaeltDenBestand)
{
    const QString weiter = QStringLiteral("\n\nTrotzdem fortfahren?");
    const QString nicht_verfuegbar =
        QStringLiteral("Im ausgewählten Lager [%1] ist der ausgewählte Artikel Testartikel nicht "
                       "mehr verfügbar (derzeitiger Bestand: -2)!")
        + weiter;
    struct Fall
    {
        const char *hauptlager;
        double bestand;
        const char *lager; // as the counter sale passes it
        std::optional<double> im_lager; // lagerstand; none: the store holds nothing of it
        QString frage; // "" for none
    };
    const Fall faelle[] = {
        {"Laden", 40, "Laden", 40, {}},
        {"Laden", 40, "laden ", 40, {}}, // as the database compares store names
        {"Laden", 40, "Keller", std::nullopt, {}},
        {"Laden", -2, "Laden", -2, nicht_verfuegbar.arg(QStringLiteral("Laden"))},
        {"Laden", -2, "Keller", std::nullopt, {}},
        {"", -2, "Lager 1", -2, nicht_verfuegbar.arg(QStringLiteral("Lager 1"))},
        {"", 40, "Laden", std::nullopt, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.hauptlager) + "/" + f.lager + "/" + std::to_string(f.bestand));
        // Called without stores, so the article has a total but no row in Artikel_Lager. The main
        // store is set by the update that follows.
        const qint32 id = this->artikel_anlegen(f.bestand);
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = '%1' WHERE ID = %2")
                             .arg(QString::fromLatin1(f.hauptlager))
                             .arg(id));
        const QString lager = QString::fromLatin1(f.lager);
        const std::optional<Lagerstand> stand = lagerstand(id, lager);
        // Has to stop the test on a mismatch, since the block below reads both optionals after
        // testing only one of them.
        ASSERT_EQ(stand.has_value(), f.im_lager.has_value());
        if (stand) {
            EXPECT_DOUBLE_EQ(stand->bestand.toDouble(), *f.im_lager);
            EXPECT_EQ(stand->mindest, text::Currency());
        }
        // lagerstand() tells "holds nothing of it" apart from a stock of 0; lager_bestand_lesen()
        // turns the same case into 0.
        EXPECT_DOUBLE_EQ(lager_bestand_lesen(id, lager).toDouble(), f.im_lager.value_or(0));
        pruefung_erwarten(id, lager, f.frage);

        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const Buchungsziel ziel = buchungsziel(v, id, lager);
        // The target is the main store whichever store was asked for: "Keller" leads to "Laden",
        // and an article without a main store leads to "Lager 1". As there is no row to change,
        // `zeile` is false and buchungslager() gives an empty name, so a booking moves the total
        // alone.
        EXPECT_EQ(ziel.lager, QString::fromLatin1(*f.hauptlager ? f.hauptlager : "Lager 1"));
        EXPECT_FALSE(ziel.zeile);
        EXPECT_EQ(buchungslager(v, id, lager), QString());
    }
}

// A weighed quantity moves the stock and is logged exactly, from the store named and, with none
// named, from the article's main store (here its only one).
TYPED_TEST(Lagerbestand, VerkaufProtokolliertDieGenaueMenge)
{
    const qint32 id = this->artikel_anlegen(5, {{QStringLiteral("Lager 1"), 3}});
    {
        // Both sales are booked in one transaction and take effect together at Commit(). The
        // second must already see the first, as its log row starts at the 4.625 the first one
        // left.
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        verkauf_abbuchen(v, id, QStringLiteral("Lager 1"), *text::Currency::fromText("0.375"),
                         QStringLiteral("Kasse_Verkauf ReNr. 7"));
        // A negative quantity puts stock back: 5 - 0.375 + 0.125 = 4.75 in total and 3 - 0.375 +
        // 0.125 = 2.75 in the store. The empty store name has to end up at Lager 1.
        verkauf_abbuchen(v, id, QString(), *text::Currency::fromText("-0.125"),
                         QStringLiteral("Kasse_Verkauf ReNr. 8"));
        v.Close();
        transaktion->Commit();
    }
    EXPECT_DOUBLE_EQ(this->bestand(id), 4.75);
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 2.75);
    EXPECT_EQ(
        this->protokoll(),
        QStringList(
            {QStringLiteral("%1: 5 -0.375 4.625 | Lager 1 3 2.625 | "
                            "Kasse_Verkauf ReNr. 7 | ")
                 .arg(id),
             QStringLiteral("%1: 4.625 0.125 4.75 | Lager 1 2.625 2.75 | Kasse_Verkauf ReNr. 8 | ")
                 .arg(id)}));
}

// An article that kept its 50 as a total only gets its first store row: the 50 become the row of
// the store they lay in (the main store, else "Lager 1") before the typed stock is applied, so
// the total stays the sum of the rows. Typed into another store, that store adds to the total;
// typed into the store the 50 lay in, that store is set to the typed stock, after the question
// that shows what it held.
TYPED_TEST(Lagerbestand, ErsteLagerzeileUebernimmtDenBestandDesEinenLagers)
{
    // The cases differ in where the 50 lay. With no main store they go to Lager 1, with Keller to
    // Keller, and the 40 typed for Laden are added, giving 90. When Laden is the main store it
    // already holds the 50, so typing 40 books -10 and leaves 40.
    const struct
    {
        const char *fall;
        const char *hauptlager;
        bool frage;
        QVector<QPair<QString, double>> zeilen; // the store rows afterwards
        QString protokoll; // "alt Menge neu | Ziellager alt neu"
    } faelle[] = {
        {"ohne Hauptlager", "", false, {{"Laden", 40}, {"Lager 1", 50}}, "50 40 90 | Laden 0 40"},
        {"anderes Hauptlager",
         "Keller",
         false,
         {{"Keller", 50}, {"Laden", 40}},
         "50 40 90 | Laden 0 40"},
        {"Hauptlager ist das Lager", "Laden", true, {{"Laden", 40}}, "50 -10 40 | Laden 50 40"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // The log is compared as a whole further down, so rows from the case before have to go
        // first.
        this->ausfuehren(QStringLiteral("DELETE FROM Bestandsaenderungen"));
        const qint32 id = this->artikel_anlegen(50);
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = '%1' WHERE ID = %2")
                             .arg(QString::fromLatin1(f.hauptlager))
                             .arg(id));
        forms::ScriptedDialogs dialoge;
        // The window showed 0 for Laden because no row existed. For a main store of Laden the 50
        // count as its stock, so the loaded 0 no longer fits and the question is due; in the other
        // cases Laden really holds 0.
        Lagereingabe e = lagereingabe(id, QStringLiteral("Laden"), QStringLiteral("40"),
                                      QStringLiteral("50.00"), QStringLiteral("0"));
        e.txt_Mindest_Bestand_Lager = QStringLiteral("0");
        if (f.frage)
            dialoge.expectMessage(
                lager_aenderungsfrage_text(e, QStringLiteral("50"), QStringLiteral("50")),
                forms::vbYes);
        const Lagerergebnis r = lager_bestand_speichern(e);
        EXPECT_TRUE(dialoge.verify());
        ASSERT_TRUE(r.gespeichert);

        double summe = 0;
        for (const auto &[lager, menge] : f.zeilen) {
            EXPECT_DOUBLE_EQ(this->lagerbestand(id, lager), menge) << lager.toStdString();
            summe += menge;
        }
        // Together with the stocks checked above, the count rules out an extra row, for example an
        // empty one for a store that isn't involved.
        EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE "
                                            "Artikel_ID = ?"),
                             {id})
                      .toInt(),
                  f.zeilen.size());
        EXPECT_DOUBLE_EQ(this->bestand(id), summe);
        EXPECT_DOUBLE_EQ(r.gesamt_neu.toDouble(), summe);
        // Exactly one row is expected: turning the 50 into a store row moves no stock and isn't
        // logged, only the typed change is.
        EXPECT_EQ(this->protokoll(),
                  QStringList {QStringLiteral("%1: %2 | Artikelverwaltung_Ziellager | ")
                                   .arg(id)
                                   .arg(f.protokoll)});
    }
}

// The answer to the store save's commit lost and not to be looked up: the user hears that it is
// not known; saved again under the same key it is not booked a second time.
TYPED_TEST(Lagerbestand, VerloreneAntwortBuchtBeimWiederholenNichtNochEinmal)
{
    const qint32 id = this->artikel_anlegen(5, {{QStringLiteral("Lager 1"), 5}});
    // Built once and kept const so both saves carry the same key. A new key for the second try
    // would make it a separate booking.
    const Lagereingabe e = [&] {
        Lagereingabe l = lagereingabe(id, QStringLiteral("Lager 1"), QStringLiteral("8"),
                                      QStringLiteral("5"), QStringLiteral("5"));
        l.schluessel = Public::buchungsschluessel_neu();
        return l;
    }();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(lager_ausgang_unbekannt_text, forms::vbOK, lager_fehler_titel);
    const Lagerergebnis r = antwort_verloren_unbekannt([&] { return lager_bestand_speichern(e); });
    EXPECT_TRUE(dialoge.verify());
    // The save reports failure to the caller although the database already holds 8. `ausgang` is
    // what tells this unknown result apart from a plain refusal, after which nothing would have
    // been booked.
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.ausgang, Public::Buchungsausgang::unbekannt);
    EXPECT_DOUBLE_EQ(this->bestand(id), 8);

    // Tried again: the stored stock differs from the one the edit began with, so the question
    // comes first; the key then finds the booking stored.
    dialoge.expectMessage(lager_aenderungsfrage_text(e, QStringLiteral("8"), QStringLiteral("8")),
                          forms::vbYes);
    const Lagerergebnis wieder = lager_bestand_speichern(e);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(wieder.gespeichert);
    // The typed 8 equals the stored 8, so the stock figures alone couldn't show that the key was
    // recognised; this value does. The repeat still counts as saved, and the log keeps its single
    // row.
    EXPECT_EQ(wieder.ausgang, Public::Buchungsausgang::schon_gebucht);
    EXPECT_DOUBLE_EQ(wieder.gesamt_neu.toDouble(), 8);
    EXPECT_DOUBLE_EQ(this->bestand(id), 8);
    EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")), 8);
    EXPECT_EQ(this->protokoll().size(), 1);
}
