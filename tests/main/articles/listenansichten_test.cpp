/*
 * Checks the article list's views: the columns behind each view number, the widths a view starts
 * with, and the way changed widths travel into the settings table and back. The first test needs
 * no database; the others run once per database kind on a fixture that sets up the settings
 * tables. Writers and readers share the workstation name and company number held in Hauptfenster,
 * so tests switch these globals to prove that settings stay apart. Widths are stored through
 * spaltenbreiten_speichern or, where a raw value matters, written directly as a settings row.
 */
#include "main/articles/listenansichten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/schema/pruef_module.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"

#include <stdexcept>

using namespace artikel;

namespace {

using Breiten = QVector<std::optional<int>>;

TEST(Listenansichten, SpaltenUndFilterbereichJeAnsicht)
{
    const QStringList ansicht0 = {"ID",      "Artikel_Nr", "EAN", "SN", "Artikel_Bezeichnung",
                                  "Bestand", "VK_brutto",  "VK",  "EK", "MwST_Satz",
                                  "Einheit"};
    const QStringList ansicht3 = {"ID",         "Bestand",      "Mindest_Bestand",
                                  "Lieferant1", "Lieferant2",   "Lieferant3",
                                  "POS",        "Lagerartikel", "Hauptlager"};
    EXPECT_EQ(lesbar(ansicht_spalten(0)), lesbar(ansicht0));
    EXPECT_EQ(lesbar(ansicht_spalten(3)), lesbar(ansicht3));
    EXPECT_EQ(ansicht_spalten(1).size(), 9);
    EXPECT_EQ(ansicht_spalten(2).size(), 11);
    // View 4 has no fixed columns. Without a field list only ID is left; with "Artikel_Nr,EAN" the
    // ID is put in front, which gives three columns.
    EXPECT_EQ(lesbar(ansicht_spalten(4)), lesbar(QStringList {"ID"}));
    EXPECT_EQ(lesbar(ansicht_spalten(4, "Artikel_Nr,EAN")),
              lesbar(QStringList({"ID", "Artikel_Nr", "EAN"})));
    // The filter row ends at the last fixed column; in the own view at 8 whatever it shows.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(letzter_Spalten_Index(v), ansicht_spalten(v).size() - 1) << v;
    EXPECT_EQ(letzter_Spalten_Index(4), 8);
    // View numbers run from 0 to 4. One outside that range throws on either side, 5 as well as -1,
    // instead of falling back to some view.
    EXPECT_THROW(ansicht_spalten(5), std::out_of_range);
    EXPECT_THROW(spaltenbreiten_laden(-1, 3), std::out_of_range);
    EXPECT_EQ(breiten_objekt(2, 3), QStringLiteral("grdDataGrid_Ansicht_2_SP3"));
}

template<typename Art> class Breitenspeicher : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The tests write and count settings rows directly, so the tables must exist before a test
        // body runs.
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
    }
    void TearDown() override
    {
        // Both values are globals that outlive a test. One that ended early while set to KASSE_2
        // or company 2 would otherwise hand them on to the next.
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
        Hauptfenster::AKT_MANDANT_ID = 1;
        ArtTestdatenbank<Art>::TearDown();
    }

    // Goes around spaltenbreiten_speichern, which adds one and leaves some widths out, so that
    // texts such as "0" or "abc" can be placed in a row as they are.
    static void speichern(int ansicht, int spalte, const QString &wert)
    {
        Public::config_db_speichern(fenster_artikelverwaltung, breiten_objekt(ansicht, spalte),
                                    QStringLiteral("Width"), wert);
    }
    // Counts for the workstation set at the moment of the call. It shows a skipped or doubled row,
    // which reading the value back would not.
    static int zeilen(const QString &objekt)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM configs WHERE "
                                                        "Objekt = ? AND Arbeitsplatz = ?"),
                                         {objekt, Hauptfenster::lbl_computer_name})
            .toInt();
    }
};

TYPED_TEST_SUITE(Breitenspeicher, Datenbankarten, Artname);

TYPED_TEST(Breitenspeicher, OhneGespeicherteBreitenGeltenDieVorgaben)
{
    const Spaltenbreiten v0 = spaltenbreiten_laden(0, 11);
    EXPECT_FALSE(v0.gespeichert);
    EXPECT_EQ(v0.breite, Breiten({0, 800, 800, 800, 3000, 1000, 800, 800, 800, 800, 0}));
    // The currency columns are positions in the view: 6, 7 and 8 are VK_brutto, VK and EK. With
    // only 8 columns position 8 drops out, as checked below.
    EXPECT_EQ(v0.waehrungsspalten, QVector<int>({6, 7, 8}));
    // Defaults beyond the grid's columns change nothing.
    const Spaltenbreiten kurz = spaltenbreiten_laden(0, 8);
    EXPECT_EQ(kurz.breite, Breiten({0, 800, 800, 800, 3000, 1000, 800, 800}));
    EXPECT_EQ(kurz.waehrungsspalten, QVector<int>({6, 7}));
    EXPECT_EQ(spaltenbreiten_laden(3, 9).breite,
              Breiten({0, 1300, 1300, 1700, 1700, 1500, 600, 600, 1000}));
    EXPECT_TRUE(spaltenbreiten_laden(3, 9).waehrungsspalten.isEmpty());
    // The own view has no defaults: the grid's own widths.
    EXPECT_EQ(spaltenbreiten_laden(4, 3).breite, Breiten({0, std::nullopt, std::nullopt}));
}

TYPED_TEST(Breitenspeicher, BreitenKommenZurueckJeAnsichtArbeitsplatzUndMandant)
{
    // The position in the list is the column number. Of these six widths only 1500 and 900 come
    // back from the store; the 0 of column 2, the 40000 and the -5 are read as not set.
    spaltenbreiten_speichern(2, {0, 1500, 0, 40000, 900, -5});
    EXPECT_EQ(Public::config_db_lesen(fenster_artikelverwaltung, breiten_objekt(2, 1),
                                      QStringLiteral("Width")),
              QStringLiteral("1501"));
    EXPECT_EQ(this->zeilen(breiten_objekt(2, 0)), 0); // the hidden ID column
    EXPECT_EQ(this->zeilen(breiten_objekt(2, 3)), 0); // wider than 16 bits
    Spaltenbreiten b = spaltenbreiten_laden(2, 6);
    EXPECT_TRUE(b.gespeichert);
    // Column 0 is 0 although it has no row: the ID column is hidden in any case. Column 2 gives
    // nullopt, so its 0 was not stored; a stored 0 would have come back as 0.
    EXPECT_EQ(b.breite, Breiten({0, 1500, std::nullopt, std::nullopt, 900, std::nullopt}));
    EXPECT_TRUE(b.waehrungsspalten.isEmpty());

    // A second store replaces the row; a width not stored again keeps its old row.
    spaltenbreiten_speichern(2, {0, 1600});
    // The list stored second ends at column 1, so column 4 keeps its 900 from the first store.
    EXPECT_EQ(this->zeilen(breiten_objekt(2, 1)), 1);
    EXPECT_EQ(spaltenbreiten_laden(2, 5).breite,
              Breiten({0, 1600, std::nullopt, std::nullopt, 900}));

    // Other views, workstations and companies keep theirs.
    EXPECT_FALSE(spaltenbreiten_laden(1, 9).gespeichert);
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    // KASSE_2 has no rows, so these are the defaults of view 2, not the 1600 saved at KASSE_1.
    EXPECT_EQ(spaltenbreiten_laden(2, 3).breite, Breiten({0, 1800, 1200}));
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
    Hauptfenster::AKT_MANDANT_ID = 2;
    EXPECT_FALSE(spaltenbreiten_laden(2, 3).gespeichert);
    Hauptfenster::AKT_MANDANT_ID = 1;
    // Back at company 1 the rows are found again, so the switch only changed which rows are looked
    // up.
    EXPECT_TRUE(spaltenbreiten_laden(2, 3).gespeichert);
}

TYPED_TEST(Breitenspeicher, GespeicherterWertIstBreitePlusEins)
{
    struct Fall
    {
        const char *wert;
        bool gespeichert;
        // Expected width of column 4, whose default in view 0 is 3000. That figure in a case means
        // that the stored text was ignored.
        std::optional<int> breite4;
    };
    const Fall faelle[] = {
        {"801", true, 800}, {"1", true, 0},       {"0", false, 3000},
        {"", false, 3000},  {"abc", false, 3000}, {"-20", false, 3000},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert);
        // Each case replaces the row of the one before, so view 0 never has more than this one
        // stored width and gespeichert depends on it alone. "801" gives 800 and "1" gives 0, while
        // "0", empty, negative or non-numeric text counts as nothing stored.
        this->speichern(0, 4, QString::fromLatin1(f.wert));
        const Spaltenbreiten b = spaltenbreiten_laden(0, 11);
        EXPECT_EQ(b.gespeichert, f.gespeichert);
        EXPECT_EQ(b.breite.at(4), f.breite4);
        // With one stored width the others keep the grid's own, and no price is formatted.
        EXPECT_EQ(b.breite.at(5), f.gespeichert ? std::nullopt : std::optional<int>(1000));
        EXPECT_EQ(b.waehrungsspalten.isEmpty(), f.gespeichert);
    }
}

// The opening's one statement gives what the readers of its parts give one by one: the place
// (under the window's category, or read on its own under another), the own view's fields and the
// widths of both views the window can open on; another workstation's values stay out.
TYPED_TEST(Breitenspeicher, OeffnungseinstellungenWieDieEinzelnenLeser)
{
    const QString kategorie = fenster_artikelverwaltung;
    const std::pair<const char *, const char *> platz[] = {{"WindowState", "0"},
                                                           {"Top", "150"},
                                                           {"Left", "300"},
                                                           {"Width", "12000"},
                                                           {"Height", "8000"}};
    // The second category gets the same properties with a "1" in front, so Top is "150" in one and
    // "1150" in the other and a mix-up would show.
    for (const QString &k : {kategorie, QStringLiteral("Kasse")})
        for (const auto &[eigenschaft, wert] : platz)
            Public::config_db_speichern(k, k, QString::fromLatin1(eigenschaft),
                                        k == kategorie ? QString::fromLatin1(wert)
                                                       : QStringLiteral("1") + wert);
    this->speichern(0, 2, QStringLiteral("901"));
    // Column 24 lies beyond the 11 columns of view 0. It must do no harm there and still be found
    // when 25 columns are asked for.
    this->speichern(0, 24, QStringLiteral("1201"));
    this->speichern(4, 1, QStringLiteral("1501"));
    this->speichern(2, 1, QStringLiteral("701"));
    // These two rows belong to KASSE_2. If they leaked, column 3 would be 2000 and the own view's
    // fields would be "SN" in the first pass.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    this->speichern(0, 3, QStringLiteral("2001"));
    Public::config_db_speichern(kategorie, eigene_ansicht_objekt(), QStringLiteral("Felder"),
                                QStringLiteral("SN"));
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");

    // Builds the list of category and property pairs to ask for. The answers in platz come back in
    // this same order.
    const auto gefragt = [&platz](const QString &k) {
        QVector<std::pair<QString, QString>> g;
        for (const auto &[eigenschaft, wert] : platz)
            g.append({k, QString::fromLatin1(eigenschaft)});
        return g;
    };
    const QStringList erwartet_platz = {"0", "150", "300", "12000", "8000"};
    // The pass without own fields has to come first, because the row stored in the second pass
    // stays.
    for (const bool eigene : {false, true}) {
        SCOPED_TRACE(eigene);
        if (eigene)
            Public::config_db_speichern(kategorie, eigene_ansicht_objekt(),
                                        QStringLiteral("Felder"), QStringLiteral("Artikel_Nr,EAN"));
        const Oeffnungseinstellungen o =
            oeffnungseinstellungen_lesen(kategorie, gefragt(kategorie));
        EXPECT_EQ(o.platz, erwartet_platz);
        EXPECT_EQ(o.eigene_felder, eigene ? QStringLiteral("Artikel_Nr,EAN") : QString());
        EXPECT_EQ(o.eigene_felder, eigene_ansicht_lesen());
        // The view to open on follows from the own fields: none means view 0, otherwise the own
        // view.
        EXPECT_EQ(o.ansicht(), eigene ? eigene_ansicht : 0);
        // Both pointers are dereferenced below, so the test stops here if one is null. Widths for
        // both views are there in either pass; view 2 gives null although a row for it is stored.
        ASSERT_NE(o.breitenwerte(0), nullptr);
        ASSERT_NE(o.breitenwerte(eigene_ansicht), nullptr);
        EXPECT_EQ(o.breitenwerte(2), nullptr);
        const Spaltenbreiten b0 = spaltenbreiten_aus(0, 11, *o.breitenwerte(0));
        EXPECT_TRUE(b0.gespeichert);
        EXPECT_EQ(b0.breite,
                  Breiten({0, std::nullopt, 900, std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
        // The combined read must agree with the single reader, here and for the own view below.
        EXPECT_EQ(b0.breite, spaltenbreiten_laden(0, 11).breite);
        EXPECT_EQ(spaltenbreiten_aus(0, 25, *o.breitenwerte(0)).breite.at(24), 1200);
        const Spaltenbreiten b4 =
            spaltenbreiten_aus(eigene_ansicht, 3, *o.breitenwerte(eigene_ansicht));
        EXPECT_EQ(b4.breite, Breiten({0, 1500, std::nullopt}));
        EXPECT_EQ(b4.breite, spaltenbreiten_laden(eigene_ansicht, 3).breite);
    }
    // A place stored under another category is read by itself.
    EXPECT_EQ(
        oeffnungseinstellungen_lesen(QStringLiteral("Kasse"), gefragt(QStringLiteral("Kasse")))
            .platz,
        QStringList({"10", "1150", "1300", "112000", "18000"}));
}

TYPED_TEST(Breitenspeicher, EigeneAnsichtJeArbeitsplatz)
{
    EXPECT_EQ(eigene_ansicht_lesen(), QString());
    Public::config_db_speichern(fenster_artikelverwaltung, eigene_ansicht_objekt(),
                                QStringLiteral("Felder"), QStringLiteral("Artikel_Nr,EAN"));
    EXPECT_EQ(eigene_ansicht_lesen(), QStringLiteral("Artikel_Nr,EAN"));
    EXPECT_EQ(lesbar(ansicht_spalten(eigene_ansicht, eigene_ansicht_lesen())),
              lesbar(QStringList({"ID", "Artikel_Nr", "EAN"})));
    // The field list belongs to the workstation: KASSE_2 has none, so its own view falls back to
    // ID alone.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    EXPECT_EQ(lesbar(ansicht_spalten(eigene_ansicht, eigene_ansicht_lesen())),
              lesbar(QStringList {"ID"}));
}

} // namespace
