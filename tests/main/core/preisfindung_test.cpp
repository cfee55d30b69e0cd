/*
 * Checks which prices are offered for an article and when the price-choice window opens, once for
 * each database kind in Datenbankarten. The fixture fills the tables and registers a callback that
 * stands in for the window: it records the candidate prices held in globals of Public and then
 * makes a choice through other globals. A test calls the price finding, compares the recorded
 * candidates and reads the choice or the returned prices. Settings are globals or ini values, so
 * they have to be set before the call.
 */
#include "main/core/einstellungen.h"
#include "main/core/preisfindung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/preis_tabellen.h"

#include <QDate>

using namespace Public;

namespace {

// What the price-choice window saw when it was shown.
struct Fensterbild
{
    // The order must match the list assigned in the callback below. The members are all QString,
    // so two swapped entries would compile and merely show up as wrong prices.
    QString gruppe, gruppe_netto, gruppe_brutto, kunde_netto, angebot_netto, angebot_brutto,
        menge_netto, vpe_brutto, vpe_netto;
};

// Base members are reached through this-> because the base class depends on the template
// parameter. Articles 1 to 4 and customers 1 and 2 get their ids from the order of the inserts,
// and the tests use these numbers directly.
template<typename Art> class Preisfindung : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        preis_tabellen_anlegen();
        // 1: group prices and units; "Kartonage" must not be taken for "Karton".
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Artikel (VK, VK_brutto, MwST_Satz, VK3, VPE1, VPE1_Menge, "
            "VPE1_VK_brutto, VPE2, VPE2_Menge, VPE2_VK_brutto, VPE2_VK_Mehrpreis) VALUES "
            "(2, 2.38, 19, 1.5, 'Kartonage', 5, 3, 'Karton', 12, 1.19, 0.5)"));
        // 2: quantity prices; unit 3 is the smallest.
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Artikel (VK, VK_brutto, MwST_Satz, VPE1_Menge, VPE1_VK, VPE2_Menge, "
            "VPE2_VK, VPE3_Menge, VPE3_VK) VALUES (2, 2.38, 19, 10, 1.8, 50, 1.6, 5, 1.9)"));
        // 3: two running offers.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (VK, VK_brutto, MwST_Satz) VALUES (4, "
                                        "4.76, 19)"));
        // 4: plain; a unit without piece prices.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (VK, VK_brutto, MwST_Satz, VPE1, "
                                        "VPE1_Menge) VALUES (2, 2.38, 19, 'Palette', 40)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Name, Preisgruppe, "
                                        "individuell_preis_Teilnahme) VALUES ('Meier', 3, 'ja')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Name, Preisgruppe, "
                                        "individuell_preis_Teilnahme) VALUES ('Huber', 1, 'Ja')"));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel_Kundenpreise (ART_ID, Ku_ID, "
                           "VK_zuletzt_verwendet, VK_brutto_zuletzt_verwendet) VALUES "
                           "(1, 1, 1.7, 2.02), (1, 2, 1.65, 1.96), (4, 2, 1.9, 2.26)"));
        // Dates are relative to today, so the running offers stay valid on whatever day the tests
        // run.
        const QString gestern = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const QString morgen = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        // The gross price is always stored as 0, which is why the offer test expects "0" for it.
        const auto angebot = [&](int art, int menge, const char *netto, const QString &ende) {
            this->ausfuehren(
                QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, "
                               "Menge_verfügbar, vkNetto1, vkBrutto1, Angebot_Datum_Start, "
                               "Angebot_Datum_Ende) VALUES (%1, %2, %3, 0, #%4#, #%5#)")
                    .arg(art)
                    .arg(menge)
                    .arg(QLatin1String(netto), gestern, ende));
        };
        // Both offers cover the same days and have stock left. The dearer one is inserted first,
        // so taking the first found differs from taking the cheapest.
        angebot(3, 5, "3.5", morgen);
        angebot(3, 5, "3.2", morgen);
        angebot(1, 0, "1.1", morgen); // nothing left
        angebot(1, 9, "1.2", gestern); // ended
        angebot(4, 9, "1.3", gestern);
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = QStringLiteral("1");
        // Stands in for the window: counts the call, keeps what was on display and answers like a
        // user.
        preisauswahl_registrieren([this] {
            ++gezeigt;
            bild = {Preis_Preisgruppe,       Preis_Preisgruppe_netto, Preis_Preisgruppe_brutto,
                    Preis_Kundenpreis_netto, Preis_Angebot_netto,     Preis_Angebot_brutto,
                    Preis_Mengenpreis_netto, Preis_VPE_brutto,        Preis_VPE_netto};
            // These prices occur in none of the test data, so finding them afterwards proves that
            // the choice made in the window was kept.
            Preis_Auswahl_netto = QStringLiteral("9.99");
            Preis_Auswahl_brutto = QStringLiteral("11.89");
            Preis_Auswahl_VPE = Preis_VPE;
        });
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, which is destroyed after the test, so it
        // must be unregistered first.
        preisauswahl_registrieren({});
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = speichern_;
        ArtTestdatenbank<Art>::TearDown();
    }

    static void mengenschalter(bool an)
    {
        config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                             QStringLiteral("Check_VPE_Preise_bei_Menge_pruefen"),
                             an ? QStringLiteral("1") : QStringLiteral("0"));
    }

    int gezeigt = 0;
    Fensterbild bild;

private:
    // Initialised when the fixture is constructed, before daten_anlegen sets the global to "1", so
    // it holds the value that TearDown has to restore.
    QString speichern_ = Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE;
};

// One call with its settings and expected result. Rows without a window stop after fenster; the
// remaining pointers are then null, and the loop moves on before it reads them.
struct Fall
{
    const char *name;
    const char *menge, *vpe, *netto, *brutto, *gruppe, *kunde, *artikel;
    bool speichern, mengen;
    bool fenster;
    // expected candidates when the window opens: group, its net and gross, the customer's last
    // net, offer net, quantity net, unit gross and net
    const char *gruppe_e, *gruppe_netto, *gruppe_brutto, *kunde_netto, *angebot, *menge_netto,
        *vpe_brutto, *vpe_netto;
};

TYPED_TEST_SUITE(Preisfindung, Datenbankarten, Artname);

TYPED_TEST(Preisfindung, FindetDiePreiseJeQuelle)
{
    // Some values traced: group 3 takes VK3 = 1.5 net, and 1.5 x 1.19 = 1.785 becomes 1.79 gross.
    // Twelve pieces reach the units of 5 and 10 but not 50, so 1.80 applies; sixty reach 50, so
    // 1.60. A Karton costs 0.5 + 12 x 1.19 = 14.78 gross, and 14.78 / 1.19 gives 12.42 net.
    // Customer 2 has a last price of 1.65, yet "Ja" with a capital J does not count as taking
    // part.
    const Fall faelle[] = {
        {"nur Listenpreis", "1", "Stück", "2", "2.38", "", "0", "4", true, false, false},
        {"Gruppe 3 und letzter Preis", "1", "Stück", "2", "2.38", "", "1", "1", true, false, true,
         "3", "1.5", "1.79", "1.7", "0", "0", "0", "0"},
        {"Einstellung aus: kein letzter Preis", "1", "Stück", "2", "2.38", "", "1", "1", false,
         false, true, "3", "1.5", "1.79", "0", "0", "0", "0", "0"},
        {"Ja mit großem J, Gruppe 1", "1", "Stück", "2", "2.38", "", "2", "1", true, false, false},
        {"Gruppe aus dem Aufruf", "1", "Stück", "2", "2.38", "3", "0", "1", true, false, true, "3",
         "1.5", "1.79", "0", "0", "0", "0", "0"},
        {"Gruppe ohne Preis", "1", "Stück", "2", "2.38", "4", "0", "1", true, false, false},
        {"Mengenpreis 10 Stück", "12", "Stück", "2", "2.38", "", "0", "2", true, true, true, "0",
         "0", "0", "0", "0", "1.80", "0", "0"},
        {"Mengenpreis größte erreichte Einheit", "60", "Stück", "2", "2.38", "", "0", "2", true,
         true, true, "0", "0", "0", "0", "0", "1.60", "0", "0"},
        {"Menge unter jeder Einheit", "4", "Stück", "2", "2.38", "", "0", "2", true, true, false},
        {"Zeile hat den Mengenpreis schon", "12", "Stück", "1,80", "2.14", "", "0", "2", true, true,
         false},
        {"Mengenschalter aus", "12", "Stück", "2", "2.38", "", "0", "2", true, false, false},
        {"Karton genau, Preis mit Nachkommastellen", "1", "Karton", "2", "2.38", "", "0", "1", true,
         false, true, "0", "0", "0", "0", "0", "0", "14.78", "12.42"},
        {"Kart ist keine Einheit", "1", "Kart", "2", "2.38", "", "0", "1", true, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->mengenschalter(f.mengen);
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE =
            f.speichern ? QStringLiteral("1") : QStringLiteral("0");
        // The callback keeps counting through the whole test, so each case starts again at zero.
        this->gezeigt = 0;
        artikel_preise_ermitteln(QString::fromUtf8(f.menge), QString::fromUtf8(f.vpe),
                                 QString::fromUtf8(f.netto), QString::fromUtf8(f.brutto),
                                 QString::fromUtf8(f.gruppe), QString::fromUtf8(f.kunde),
                                 QString::fromUtf8(f.artikel));
        ASSERT_EQ(this->gezeigt, f.fenster ? 1 : 0);
        if (!f.fenster) {
            // Without another candidate no window opens: the caller's prices pass through
            // unchanged and the unit stays empty.
            EXPECT_EQ(Preis_Auswahl_netto, QString::fromUtf8(f.netto));
            EXPECT_EQ(Preis_Auswahl_brutto, QString::fromUtf8(f.brutto));
            EXPECT_EQ(Preis_Auswahl_VPE, QString());
            continue;
        }
        EXPECT_EQ(this->bild.gruppe, QString::fromUtf8(f.gruppe_e));
        EXPECT_EQ(this->bild.gruppe_netto, QString::fromUtf8(f.gruppe_netto));
        EXPECT_EQ(this->bild.gruppe_brutto, QString::fromUtf8(f.gruppe_brutto));
        EXPECT_EQ(this->bild.kunde_netto, QString::fromUtf8(f.kunde_netto));
        EXPECT_EQ(this->bild.angebot_netto, QString::fromUtf8(f.angebot));
        EXPECT_EQ(this->bild.menge_netto, QString::fromUtf8(f.menge_netto));
        EXPECT_EQ(this->bild.vpe_brutto, QString::fromUtf8(f.vpe_brutto));
        EXPECT_EQ(this->bild.vpe_netto, QString::fromUtf8(f.vpe_netto));
        EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("9.99"));
        EXPECT_EQ(Preis_Auswahl_VPE, QString::fromUtf8(f.vpe));
    }
}

// Article 3 has two valid offers, 3.5 and 3.2. The user is told once, and the window then shows
// the first one.
TYPED_TEST(Preisfindung, MehrereAngeboteMeldetEinmalUndNimmtDasErste)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Achtung! Es existieren mehrere Angebotspreise für diesen "
                                         "Artikel! Bitte vergeben Sie nicht mehrere Preise die "
                                         "für den selben Zeitraum gültig sein sollen!\n\nEs wird "
                                         "in diesem Fall immer der erste gefundene Angebotspreis "
                                         "verwendet."));
    artikel_preise_ermitteln(QStringLiteral("1"), QStringLiteral("Stück"), QStringLiteral("4"),
                             QStringLiteral("4.76"), QString(), QStringLiteral("0"),
                             QStringLiteral("3"));
    EXPECT_EQ(this->gezeigt, 1);
    EXPECT_EQ(this->bild.angebot_netto, QStringLiteral("3.5"));
    EXPECT_EQ(this->bild.angebot_brutto, QStringLiteral("0"));
    ASSERT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
}

// Article 0 stands for no article. The result is "0" and not the caller's 2 and 2.38, and the
// customer given makes no difference.
TYPED_TEST(Preisfindung, ArtikelNullGibtNichtsUndKeinFenster)
{
    artikel_preise_ermitteln(QStringLiteral("1"), QStringLiteral("Stück"), QStringLiteral("2"),
                             QStringLiteral("2.38"), QString(), QStringLiteral("1"),
                             QStringLiteral("0"));
    EXPECT_EQ(this->gezeigt, 0);
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("0"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("0"));
    EXPECT_EQ(Preis_Auswahl_VPE, QString());
}

// VPE_Wert_1 receives a net price, VPE_Wert_2 a gross price and VPE_Wert_4 the pieces in the unit.
// Gross goes first: Palette with 2.5 gives 40 x 2.5 = 100, and with gross 0 the net price is used,
// 40 x 2 = 80. Kartonage has no surcharge, so 5 x 3 = 15. Upper and lower case do not matter, but
// the name must match in full.
TYPED_TEST(Preisfindung, VpePreisJeEinheit)
{
    struct
    {
        const char *vpe, *netto, *brutto, *artikel, *wert1, *wert2, *wert4;
    } const faelle[] = {
        {"Karton", "2", "2.38", "1", "0", "14.78", "12"}, // 0.50 + 12 x 1.19
        {"karton", "2", "2.38", "1", "0", "14.78", "12"},
        {"Kartonage", "2", "2.38", "1", "0", "15", "5"},
        {"Kart", "2", "2.38", "1", "0", "0", "0"},
        {"Stück", "2", "2.38", "1", "0", "2.38", "0"},
        {"Stück", "2", "0", "1", "2", "0", "0"},
        {"Palette", "2", "2.5", "4", "0", "100", "40"}, // no piece prices: the caller's price
        {"Palette", "2", "0", "4", "80", "0", "40"},
    };
    for (const auto &f : faelle) {
        // Units occur more than once, so the gross price is added to tell the cases apart in a
        // failure.
        SCOPED_TRACE(std::string(f.vpe) + " " + f.brutto);
        vpe_preis_ermitteln(QString::fromUtf8(f.vpe), QString::fromUtf8(f.netto),
                            QString::fromUtf8(f.brutto), QString::fromUtf8(f.artikel));
        EXPECT_EQ(VPE_Wert_1, QString::fromUtf8(f.wert1));
        EXPECT_EQ(VPE_Wert_2, QString::fromUtf8(f.wert2));
        EXPECT_EQ(VPE_Wert_4, QString::fromUtf8(f.wert4));
    }
}

// Article 2 has the steps 5 at 1.9, 10 at 1.8 and 50 at 1.6, stored out of order. Below the first
// step the row's own price comes back, so 4 pieces at 2 give "2.00".
TYPED_TEST(Preisfindung, MengenpreisNimmtDieGroessteErreichteEinheit)
{
    this->mengenschalter(true);
    struct
    {
        double menge;
        const char *preis, *ergebnis, *preis_danach;
    } const faelle[] = {
        {4, "2", "2.00", "2.00"},  {5, "2", "1.90", "2.00"},  {9, "2", "1.90", "2.00"},
        {12, "2", "1.80", "2.00"}, {60, "2", "1.60", "2.00"}, {12, "1,80", "", "1.80"},
        {12, "1,8", "", "1.80"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.menge);
        // The price is passed by reference and comes back with a point and two decimals: "1,8"
        // becomes "1.80". Since that equals the quantity price for 12 pieces, the result is empty,
        // meaning there is nothing to change.
        QString preis = QString::fromUtf8(f.preis);
        EXPECT_EQ(vpe_preis_bei_menge(QStringLiteral("Stück"), f.menge, preis, QStringLiteral("2")),
                  QString::fromUtf8(f.ergebnis));
        EXPECT_EQ(preis, QString::fromUtf8(f.preis_danach));
    }
    QString preis = QStringLiteral("2");
    // Quantity prices apply to single pieces; for a unit such as Karton the result is empty even
    // though 12 would reach a step.
    EXPECT_EQ(vpe_preis_bei_menge(QStringLiteral("Karton"), 12, preis, QStringLiteral("2")), "");
    this->mengenschalter(false);
    // The same call gave "1.80" above; with the switch off in the ini file it gives nothing.
    EXPECT_EQ(vpe_preis_bei_menge(QStringLiteral("Stück"), 12, preis, QStringLiteral("2")), "");
}

} // namespace
