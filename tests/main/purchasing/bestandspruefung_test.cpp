// The stock check before a sale, its reorder proposal and the till's use of it.

#include "main/core/einstellungen.h"
#include "main/purchasing/Bestellung_Artikel_Nachbestellung.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_umgebung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/purchasing/einkaufsdaten.h"

namespace bestandspruefung_test {

using namespace Bestellung_Tools;

// Runs its tests once for each database kind in Datenbankarten, on top of the purchasing data of
// Einkaufsdaten. It adds the till's three stock switches, which decide whether a sale passes
// unasked, raises a yes/no question or opens the reorder window.
template<typename Art> class Bestandspruefung : public Einkaufsdaten<Art>
{
protected:
    void daten_anlegen() override
    {
        // The base data goes in first. The switches then start with stock keeping and stock
        // control on and the proposal off, so a test that changes nothing meets the yes/no
        // question and not the reorder window.
        Einkaufsdaten<Art>::daten_anlegen();
        kasse_schalter(1, 1, 0);
    }
    // Stores the three switches as the texts "0" or "1" in the "Kasse" section of the settings. A
    // later call overwrites the earlier values, so a test can change the switches between two
    // checks.
    static void kasse_schalter(int pflege, int kontrolle, int vorschlagen)
    {
        const QString k = QStringLiteral("Kasse");
        Public::config_ini_schreiben(k, QStringLiteral("Bestandspflege_Kasse"),
                                     QString::number(pflege));
        Public::config_ini_schreiben(k, QStringLiteral("Bestandkontrolle_Kasse"),
                                     QString::number(kontrolle));
        Public::config_ini_schreiben(k, QStringLiteral("Nachbestellung_Vorschlagen_Kasse"),
                                     QString::number(vorschlagen));
    }
};
TYPED_TEST_SUITE(Bestandspruefung, Datenbankarten, Artname);

// One row of the decision table: the switches, the article with its queued amount, the quantity as
// typed, and what must come of it. The quantity is text so that a decimal comma goes through the
// check as well; menge_danach is the number that text must still stand for afterwards.
struct Fall
{
    const char *name;
    int pflege, kontrolle;
    const char *pos;
    double bestand, mindest, in_warteschlange;
    const char *menge;
    const char *warnung; // "" for no question
    // Used only where warnung holds a text; the rows without a question carry 0 here.
    int antwort;
    bool bestaetigt;
    double menge_danach;
};

TYPED_TEST(Bestandspruefung, EntscheidetNachEinstellungenBestandUndWarteschlange)
{
    // Stock plus queue less the quantity is compared with the minimum. 5 - 2 = 3 just meets the
    // minimum of 3 and raises no question; 5 - 3 = 2 is 1 short; 5 + 2 - 3 = 4 is enough again; 5
    // - 2,5 leaves it 0,5 short. The first three rows start from a stock of 0, so they would raise
    // the question if their switch or the "nein" were ignored.
    const Fall faelle[] = {
        {"ohne Bestandspflege", 0, 1, "ja", 0, 3, 0, "5", "", 0, true, 5},
        {"ohne Kontrolle", 1, 0, "ja", 0, 3, 0, "5", "", 0, true, 5},
        {"POS nein", 1, 1, "nein", 0, 3, 0, "5", "", 0, true, 5},
        {"genug Bestand", 1, 1, "ja", 5, 3, 0, "2", "", 0, true, 2},
        {"Warteschlange zaehlt als Bestand", 1, 1, "ja", 5, 3, 2, "3", "", 0, true, 3},
        {"unterschritten, Ja", 1, 1, "ja", 5, 3, 0, "3",
         "Beim Abverkauf 3 dieser Artikel würde der Bestand des Artikel aufgrund der eingestellten "
         "Mindest Bestand Grenze um 1 unterschritten werden! Soll der Artikel trotzdem übernommen "
         "werden?",
         forms::vbYes, true, 3},
        {"unterschritten, Nein", 1, 1, "ja", 5, 3, 0, "3",
         "Beim Abverkauf 3 dieser Artikel würde der Bestand des Artikel aufgrund der eingestellten "
         "Mindest Bestand Grenze um 1 unterschritten werden! Soll der Artikel trotzdem übernommen "
         "werden?",
         forms::vbNo, false, 3},
        {"POS leer wird geprueft, Komma", 1, 1, "", 5, 3, 0, "2,5",
         "Beim Abverkauf 2,5 dieser Artikel würde der Bestand des Artikel aufgrund der "
         "eingestellten Mindest Bestand Grenze um 0,5 unterschritten werden! Soll der Artikel "
         "trotzdem übernommen werden?",
         forms::vbNo, false, 2.5},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->kasse_schalter(f.pflege, f.kontrolle, 0);
        // Each row gets an article of its own. The rows share one database, and a stock or queue
        // entry left by an earlier row would otherwise count in the next sum.
        const qint64 id = this->artikel(QStringLiteral("Schraube"), f.bestand, f.mindest,
                                        QString::fromUtf8(f.pos));
        if (f.in_warteschlange > 0)
            this->ausfuehren(QStringLiteral("INSERT INTO Bestellung_Warteschlange (Artikel_ID, "
                                            "Menge) VALUES (%1, %2)")
                                 .arg(id)
                                 .arg(f.in_warteschlange));
        // The script lives for one row only, so an answer meant for one row cannot serve the next.
        forms::ScriptedDialogs dialoge;
        if (*f.warnung)
            dialoge.expectMessage(QString::fromUtf8(f.warnung), f.antwort, warnung_titel);
        QString menge = QString::fromUtf8(f.menge);
        EXPECT_EQ(bestand_pruefen_nachbestellen(id, QStringLiteral("Kasse"), menge, false, false),
                  f.bestaetigt);
        // The decision is readable in two places, the return value and Nachbestellung_bestaetigt,
        // and both have to agree.
        EXPECT_EQ(Nachbestellung_bestaetigt, f.bestaetigt);
        // The check must leave the quantity as typed, also when the user declines: "3" is still 3
        // after a No.
        EXPECT_EQ(zahl(menge), f.menge_danach);
    }
}

// A bundle is checked itself and then part by part. One declined part must decline the whole
// bundle, even if a later question is answered with Yes.
TYPED_TEST(Bestandspruefung, BundleteileDieAbgelehntWerdenLehnenDasBundleAb)
{
    const qint64 bundle = this->artikel(QStringLiteral("Set"), 0, 1);
    const qint64 knapp1 = this->artikel(QStringLiteral("Teil A"), 0, 2);
    const qint64 knapp2 = this->artikel(QStringLiteral("Teil B"), 1, 2);
    const qint64 genug = this->artikel(QStringLiteral("Teil C"), 9, 2);
    for (const qint64 teil : {knapp1, knapp2, genug})
        this->bundleteil(bundle, teil);
    const auto frage = [](const char *menge, const char *um) {
        return warnung_text(QString::fromUtf8(menge).toDouble(), QString::fromUtf8(um).toDouble());
    };
    // The first part declined, the second taken: the bundle stays declined whatever comes last.
    forms::ScriptedDialogs dialoge;
    // The bundle is asked about first: 0 - 1 = -1, which is 2 below its minimum of 1. The parts
    // follow with a quantity of 0, so only their present stock counts: Teil A is 2 short, Teil B 1
    // short, and Teil C with 9 against 2 raises no question.
    dialoge.expectMessage(frage("1", "2"), forms::vbYes, warnung_titel)
        .expectMessage(frage("0", "2"), forms::vbNo, warnung_titel)
        .expectMessage(frage("0", "1"), forms::vbYes, warnung_titel);
    // The quantity is a double here and a QString in the table above, so both ways of calling the
    // check are covered.
    double menge = 1;
    EXPECT_FALSE(
        bestand_pruefen_nachbestellen(bundle, QStringLiteral("Kasse"), menge, false, false));
    EXPECT_FALSE(Nachbestellung_bestaetigt);
}

// Both sets contain themselves and each other. The check has to remember which articles it has
// already asked about, or it would go round this circle without end.
TYPED_TEST(Bestandspruefung, BundleDasSichSelbstEnthaeltFragtJedenArtikelEinmal)
{
    const qint64 a = this->artikel(QStringLiteral("Set A"), 0, 1);
    const qint64 b = this->artikel(QStringLiteral("Set B"), 0, 1);
    this->bundleteil(a, a);
    this->bundleteil(a, b);
    this->bundleteil(b, a);
    this->bundleteil(b, b);
    forms::ScriptedDialogs dialoge;
    // Two questions for four part entries: Set A with the quantity sold, 0 - 1 against a minimum
    // of 1, so 2 short, then Set B with 0, so 1 short.
    dialoge.expectMessage(warnung_text(1, 2), forms::vbYes, warnung_titel)
        .expectMessage(warnung_text(0, 1), forms::vbYes, warnung_titel);
    double menge = 1;
    EXPECT_TRUE(bestand_pruefen_nachbestellen(a, QStringLiteral("Kasse"), menge, false, false));
}

TYPED_TEST(Bestandspruefung, VorschlagSchreibtDieWarteschlangeMitDemGenauenLieferanten)
{
    // With the third switch on, a shortage opens the reorder window in place of the yes/no
    // question.
    this->kasse_schalter(1, 1, 1);
    // LIKE would take "Holz_Bau" for "HolzXBau" as well.
    const qint64 richtig = this->lieferant(QStringLiteral("Holz_Bau"));
    this->lieferant(QStringLiteral("HolzXBau"));
    const qint64 id = this->artikel(QStringLiteral("Brett"), 3, 2, QStringLiteral("ja"),
                                    QStringLiteral("Holz_Bau"));
    Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna");

    // Filled inside the hook and compared after the call. If the window never opened, the list
    // would stay empty and the comparison would fail.
    QStringList gezeigt;
    // The hook acts as the user while the check waits in the modal window. The cast to a reference
    // throws if a different form opens.
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &d = dynamic_cast<Bestellung_Artikel_Nachbestellung &>(form);
        gezeigt << d.fehlmenge->text() << d.lbl_Warnung->text() << d.txt_Menge->text()
                << d.Lieferant_Fuer_Nachbest << d.windowTitle();
        // isVisibleTo asks whether the button would show if the window did, so the result does not
        // depend on the window being on screen.
        EXPECT_TRUE(d.cmd_Abbruch->isVisibleTo(&d));
        d.cmd_ok->click();
    });
    double menge = 5;
    EXPECT_TRUE(bestand_pruefen_nachbestellen(id, QStringLiteral("Kasse"), menge, false, false));
    // 3 in stock less 5 sold is -2, which is 4 below the minimum of 2. That 4 is both the shortage
    // shown and the preset order quantity.
    EXPECT_EQ(gezeigt,
              (QStringList {QStringLiteral("4"),
                            QStringLiteral("Achtung: Mindestbestand wird unterschritten!"),
                            QStringLiteral("4"), QStringLiteral("Holz_Bau"),
                            QStringLiteral("Artikel (Brett) zur Bestellung vorschlagen")}));
    // The queue keeps the article name with a leading blank. The supplier's ID must be that of
    // "Holz_Bau", and the employee is the name set above.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Artikel_ID, Artikel_Bezeichnung, Lieferant, "
                                          "Lieferant_ID, Mitarbeiter, Menge FROM "
                                          "Bestellung_Warteschlange")),
              (QStringList {QStringLiteral("%1| Brett|Holz_Bau|%2|Anna|4").arg(id).arg(richtig)}));
}

TYPED_TEST(Bestandspruefung, OnlineAnfrageNurBeiLieferantenMitOnlineServer)
{
    this->kasse_schalter(1, 1, 1);
    const qint64 online = this->lieferant(QStringLiteral("Holz_Bau"));
    this->lieferant(QStringLiteral("HolzXBau"));
    this->lieferant(QStringLiteral("Aus"));
    this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET SYNC_Methode = 'SQL' WHERE ID = ")
                     + QString::number(online));
    this->ausfuehren(
        QStringLiteral("UPDATE Lieferanten SET SYNC_Methode = 'deaktiviert' WHERE Name = 'Aus'"));
    const qint64 id = this->artikel(QStringLiteral("Brett"), 3, 2, QStringLiteral("ja"),
                                    QStringLiteral("Holz_Bau"));
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Lieferant2 = 'Aus' WHERE ID = ")
                     + QString::number(id));

    // The sign-up refuses once, then lets the query open with the supplier and the article.
    einkauf::Umgebung &u = einkauf::umgebung();
    // The two functions set below hold references to this test's local variables. The copy put
    // back after the call keeps them from being called once those variables are gone.
    const einkauf::Umgebung vorher = u;
    QStringList aufrufe;
    bool erlaubt = false;
    u.online_abfrage_anmelden = [&](qint64 lieferant) {
        aufrufe << QStringLiteral("anmelden %1").arg(lieferant);
        // std::exchange returns the old value and stores true, so the first sign-up is refused and
        // the later ones succeed.
        return std::exchange(erlaubt, true);
    };
    u.online_abfrage_artikel_zeigen = [&](qint64 lieferant, qint64 artikel) {
        aufrufe << QStringLiteral("zeigen %1 %2").arg(lieferant).arg(artikel);
    };
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &d = dynamic_cast<Bestellung_Artikel_Nachbestellung &>(form);
        // Button 0 stands for the supplier with the "SQL" method and is offered. The second
        // supplier is set to "deaktiviert", and the article names no further one, so the other
        // buttons checked stay hidden.
        EXPECT_TRUE(d.cmd_online_Anfage(0)->isVisibleTo(&d));
        EXPECT_FALSE(d.cmd_online_Anfage(1)->isVisibleTo(&d));
        EXPECT_FALSE(d.cmd_online_Anfage(3)->isVisibleTo(&d));
        d.cmd_online_Anfage(0)->click();
        // The window stays open after the refused sign-up, so the same button can be tried again.
        // Each click signs up anew, which gives two "anmelden" entries but one "zeigen".
        d.cmd_online_Anfage(0)->click();
        // Declining the order ends the window but not the sale: the check still returns true.
        d.nicht_bestellen->click();
    });
    double menge = 5;
    EXPECT_TRUE(bestand_pruefen_nachbestellen(id, QStringLiteral("Kasse"), menge, false, false));
    u = vorher;
    EXPECT_EQ(aufrufe,
              (QStringList {QStringLiteral("anmelden %1").arg(online),
                            QStringLiteral("anmelden %1").arg(online),
                            QStringLiteral("zeigen %1 %2").arg(online).arg(id)}));
}

TYPED_TEST(Bestandspruefung, VorschlagOhneMengeUeberNullSchreibtNichts)
{
    const qint64 id = this->artikel(QStringLiteral("Brett"), 10, 2);
    const QString nicht_null = QStringLiteral("Die Menge muss größer als 0 sein.");
    const QString keine_zahl = QStringLiteral("Im Feld \"Menge\" steht \"5x\". Das ist keine Zahl. "
                                              "Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                              "1.234,50 ein.");
    // One quantity typed into the reorder window, with the message it causes, the result of the
    // check and what the queue then holds.
    struct Schritt
    {
        const char *name;
        const char *menge;
        QString meldung; // empty: none; with one the user then cancels
        bool bestaetigt;
        QStringList warteschlange; // the queue's quantities afterwards
    };
    const Schritt schritte[] = {
        {"leer: uebernommen ohne Zeile", "", {}, true, {}},
        {"null: Hinweis, dann Abbruch", "0", nicht_null, false, {}},
        {"negativ: Hinweis, dann Abbruch", "-2", nicht_null, false, {}},
        {"Buchstaben: nie als 5 gelesen", "5x", keine_zahl, false, {}},
        {"mit Komma: genau vorgemerkt", "2,5", {}, true, {QStringLiteral("2,5")}},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.name);
        // All steps use the same article and database, so the queue is emptied before each one.
        this->ausfuehren(QStringLiteral("DELETE FROM Bestellung_Warteschlange"));
        forms::ScriptedDialogs dialoge;
        if (!s.meldung.isEmpty())
            dialoge.expectMessage(s.meldung, forms::vbOK, QStringLiteral("Menge"));
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &d = dynamic_cast<Bestellung_Artikel_Nachbestellung &>(form);
            EXPECT_EQ(d.txt_Menge->text(), QStringLiteral("1")); // nothing missing: preset 1
            d.txt_Menge->setText(QString::fromUtf8(s.menge));
            d.cmd_ok->click();
            // A refused quantity leaves the window open, so it needs a second click to end. After
            // an accepted one, OK has already ended it.
            if (!s.meldung.isEmpty())
                d.cmd_Abbruch->click();
        });
        double menge = 0;
        // The call comes from the article window, not the till, and its first flag is true. The
        // reorder window opens although 10 in stock is well above the minimum of 2.
        EXPECT_EQ(bestand_pruefen_nachbestellen(id, QStringLiteral("Artikelverwaltung"), menge,
                                                true, false),
                  s.bestaetigt);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Menge FROM Bestellung_Warteschlange")),
                  s.warteschlange);
    }
}

TYPED_TEST(Bestandspruefung, DieKassePrueftVorDerZeile)
{
    kasse::kasse_einrichten();
    // Stops the test here if the setup installed no check, since the calls below would then go to
    // an empty function.
    ASSERT_TRUE(kasse::umgebung().bestand_pruefen);
    const qint64 id = this->artikel(QStringLiteral("Schraube"), 5, 3);
    forms::ScriptedDialogs dialoge;
    // Selling 3 of 5 leaves 2, which is 1 below the minimum of 3, so the till asks and the No
    // refuses the line. Selling 2 leaves just 3 and passes without a question.
    dialoge.expectMessage(warnung_text(3, 1), forms::vbNo, warnung_titel);
    EXPECT_FALSE(kasse::umgebung().bestand_pruefen(id, 3));
    EXPECT_TRUE(kasse::umgebung().bestand_pruefen(id, 2));
    // The till's environment outlives the test, so the check is taken out again and does not reach
    // into other tests.
    kasse::umgebung().bestand_pruefen = nullptr;
}

} // namespace bestandspruefung_test
