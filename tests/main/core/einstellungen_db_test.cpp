/*
 * Checks how settings and window placements are written to the configs table and read back. A row
 * is found by category, object, property, workstation and company; the last two come from static
 * members of Hauptfenster, which some tests change in order to act as another workstation. The
 * first group of tests runs on one Jet database, and the typed group runs the placement tests once
 * for each database kind. In the typed group, probes on commits and on executed statements count
 * the writes or make them fail.
 */
#include "main/core/einstellungen.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace Public;

namespace {

class ConfigsTabelle : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A return in the base class's SetUp leaves only that function, so this one has to ask
        // whether it gave up before it runs SQL.
        if (testenv::basis_abgebrochen())
            return;
        ASSERT_NO_FATAL_FAILURE(
            ausfuehren(QStringLiteral("CREATE TABLE configs (ID AUTOINCREMENT, "
                                      "Kategorie String(100), Objekt String(100), "
                                      "Objekt_Eigenschaft String(100), Wert String(200), "
                                      "Value_Wert Integer, Arbeitsplatz String(50), "
                                      "Mandant_ID Integer, timestamp1 TIMESTAMP DEFAULT NOW)")));
    }

    // The condition is appended to the statement as it stands, so it has to be complete SQL. The
    // default is true for each row and counts the whole table.
    static int zeilen(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return Datenbank_Abfrage(QLatin1String("SELECT COUNT(*) FROM configs WHERE ") + bedingung)
            .toInt();
    }

    // A window stored and restored under its object name.
    static std::unique_ptr<QWidget> fenster()
    {
        // The placement is stored with the object name as both category and object, so two widgets
        // with this name share one set of rows.
        auto widget = std::make_unique<QWidget>();
        widget->setObjectName(QStringLiteral("Testfenster"));
        return widget;
    }
};

TEST_F(ConfigsTabelle, WertMitApostrophHinUndZurueck)
{
    // The apostrophe would end an SQL string literal early if it were not escaped or passed
    // separately, so the title has to come back character for character.
    const QString titel = QStringLiteral("Kunde's \"Liste\"");
    config_db_speichern(QStringLiteral("Kasse"), QStringLiteral("TabStrip1(2)"),
                        QStringLiteral("TabCaption"), titel);
    EXPECT_EQ(config_db_lesen(QStringLiteral("Kasse"), QStringLiteral("TabStrip1(2)"),
                              QStringLiteral("TabCaption")),
              titel);

    config_db_speichern(QStringLiteral("Kasse"), QStringLiteral("TabStrip1(2)"),
                        QStringLiteral("TabCaption"), QStringLiteral("neu"));
    EXPECT_EQ(config_db_lesen(QStringLiteral("Kasse"), QStringLiteral("TabStrip1(2)"),
                              QStringLiteral("TabCaption")),
              "neu");
    // Saving the same key a second time has to replace the row. A second row would leave it open
    // which value counts.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(zeilen(QStringLiteral("Arbeitsplatz = 'KASSE_1' AND Mandant_ID = 1")), 1);
}

TEST_F(ConfigsTabelle, JeArbeitsplatzUndMandantEigeneWerte)
{
    const auto speichern = [](const char *wert) {
        config_db_speichern(QStringLiteral("Kasse"), QStringLiteral("Kasse"),
                            QStringLiteral("Width"), QLatin1String(wert));
    };
    // The reader takes no workstation or company as an argument. Whatever Hauptfenster holds at
    // the moment of the call decides which row is found.
    const auto lesen = [] {
        return config_db_lesen(QStringLiteral("Kasse"), QStringLiteral("Kasse"),
                               QStringLiteral("Width"));
    };
    speichern("9000");

    // "_" is no wildcard: KASSEX1 is another workstation.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSEX1");
    EXPECT_EQ(lesen(), "");
    speichern("8000");
    EXPECT_EQ(lesen(), "8000");

    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
    EXPECT_EQ(lesen(), "9000");
    speichern("9000"); // as a pattern, KASSE_1 would delete KASSEX1's row too
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSEX1");
    EXPECT_EQ(lesen(), "8000");
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");

    Hauptfenster::AKT_MANDANT_ID = 2;
    EXPECT_EQ(lesen(), "");
    speichern("7000");
    Hauptfenster::AKT_MANDANT_ID = 1;
    EXPECT_EQ(lesen(), "9000");
    // One row each for KASSE_1 and KASSEX1 in company 1 and for KASSE_1 in company 2. The repeated
    // save of 9000 replaced its own row and added none.
    EXPECT_EQ(zeilen(), 3);

    // Only the first 50 characters of the name are stored and compared.
    Hauptfenster::lbl_computer_name = QString(50, QLatin1Char('R')) + QStringLiteral("-eins");
    speichern("6000");
    // The two names have 55 characters and differ only after the 50th, so they count as one
    // workstation and the value saved under the first is found under the second.
    Hauptfenster::lbl_computer_name = QString(50, QLatin1Char('R')) + QStringLiteral("-zwei");
    EXPECT_EQ(lesen(), "6000");
}

TEST_F(ConfigsTabelle, NegativeGroesseUndMinimiertWerdenNurGeloescht)
{
    struct Fall
    {
        const char *eigenschaft;
        const char *wert;
        bool gespeichert;
    };
    // A negative Width or Height and a WindowState of 1 are not stored, but a negative Left is,
    // since a window may lie to the left of the main screen. The property name is compared with
    // regard to case here: "width" escapes the rule and keeps its -15.
    const Fall faelle[] = {
        {"Width", "-15", false},    {"Height", "-1", false}, {"WindowState", "1", false},
        {"WindowState", "2", true}, {"Width", "0", true},    {"width", "-15", true},
        {"Left", "-300", true},
    };
    for (const auto &fall : faelle) {
        const QString eigenschaft = QLatin1String(fall.eigenschaft);
        // A good value is stored first, so an empty result afterwards proves that the old row was
        // deleted and not merely that nothing new was written.
        config_db_speichern(QStringLiteral("Artikel"), QStringLiteral("Artikel"), eigenschaft,
                            QStringLiteral("123"));
        config_db_speichern(QStringLiteral("Artikel"), QStringLiteral("Artikel"), eigenschaft,
                            QLatin1String(fall.wert));
        EXPECT_EQ(
            config_db_lesen(QStringLiteral("Artikel"), QStringLiteral("Artikel"), eigenschaft),
            fall.gespeichert ? QLatin1String(fall.wert) : QLatin1String(""))
            << fall.eigenschaft << "=" << fall.wert;
    }
}

TEST_F(ConfigsTabelle, FensterBehaeltGroesseUndLage)
{
    auto alt = fenster();
    alt->setGeometry(30, 20, 700, 500);
    fenster_position_speichern(*alt);
    const auto wert = [](const char *eigenschaft) {
        return config_db_lesen(QStringLiteral("Testfenster"), QStringLiteral("Testfenster"),
                               QLatin1String(eigenschaft));
    };
    // Sizes and positions are stored in twips at 15 to the pixel: 700 * 15 = 10500, 500 * 15 =
    // 7500, 30 * 15 = 450 and 20 * 15 = 300.
    EXPECT_EQ(wert("Width"), "10500");
    EXPECT_EQ(wert("Height"), "7500");
    EXPECT_EQ(wert("Left"), "450");
    EXPECT_EQ(wert("Top"), "300");
    EXPECT_EQ(wert("WindowState"), "0");

    // A second window with the same object name has nothing in common with the first but the
    // stored rows, so its geometry must come from the database.
    auto neu = fenster();
    fenster_position_laden(*neu);
    EXPECT_EQ(neu->geometry(), QRect(30, 20, 700, 500));
}

TEST_F(ConfigsTabelle, MaximiertBleibtMaximiert)
{
    auto alt = fenster();
    alt->setGeometry(30, 20, 700, 500);
    alt->setWindowState(Qt::WindowMaximized);
    fenster_position_speichern(*alt);

    auto neu = fenster();
    // The geometry differs from the saved one, so a stored size applied by mistake would be
    // noticed.
    neu->setGeometry(1, 2, 300, 200);
    fenster_position_laden(*neu);
    EXPECT_TRUE(neu->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(neu->geometry(), QRect(1, 2, 300, 200)); // the stored size is not applied
}

TEST_F(ConfigsTabelle, MinimiertGeschlossenVerliertNurDenZustand)
{
    auto alt = fenster();
    alt->setGeometry(30, 20, 700, 500);
    alt->setWindowState(Qt::WindowMinimized);
    fenster_position_speichern(*alt);
    // Minimised is WindowState 1, which is deleted and not stored. The other values are kept, so
    // the window comes back at its place without opening minimised.
    EXPECT_EQ(zeilen(QStringLiteral("Objekt_Eigenschaft = 'WindowState'")), 0);

    // The outer frame as the system reports it for the minimised window.
    auto neu = fenster();
    fenster_position_laden(*neu);
    EXPECT_FALSE(neu->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(neu->geometry(), alt->frameGeometry());
}

TEST_F(ConfigsTabelle, UnbrauchbareWerteGebenDieStandardgroesse)
{
    // At 15 twips to the pixel 14820 gives exactly 988, while 9200 gives 613.3 and is cut to 613.
    const QRect standard(0, 0, 988, 613); // 14820 x 9200 twips
    struct Fall
    {
        const char *name;
        QRect gespeichert;
        const char *nachher; // property then stored once more, or nullptr
        const char *wert;
    };
    // One unusable value is enough to drop the whole placement, position included. A left edge of
    // 0 counts as unusable, and a negative width is missing after its save. The widths and heights
    // of 2500 and 600 twips are only about 167 and 40 pixels, and "abc" is no number.
    const Fall faelle[] = {
        {"oben links in der Ecke", QRect(0, 20, 700, 500), nullptr, nullptr},
        {"Breite negativ gespeichert", QRect(30, 20, 700, 500), "Width", "-15"},
        {"Breite 2500", QRect(30, 20, 700, 500), "Width", "2500"},
        {"Höhe 600", QRect(30, 20, 700, 500), "Height", "600"},
        {"Top beschädigt", QRect(30, 20, 700, 500), "Top", "abc"},
    };
    for (const auto &fall : faelle) {
        auto alt = fenster();
        alt->setGeometry(fall.gespeichert);
        // The cases share one table. Saving the full placement first overwrites what the previous
        // case damaged, so each case has only its own fault.
        fenster_position_speichern(*alt);
        if (fall.nachher)
            config_db_speichern(QStringLiteral("Testfenster"), QStringLiteral("Testfenster"),
                                QLatin1String(fall.nachher), QLatin1String(fall.wert));
        auto neu = fenster();
        // Starting from another geometry shows that the standard size is actually set and is not
        // just what the widget had anyway.
        neu->setGeometry(5, 5, 100, 100);
        fenster_position_laden(*neu);
        EXPECT_EQ(neu->geometry(), standard) << fall.name;
    }
}

// A window's placement saved on both kinds: in one commit; when that fails, value by value as the
// runner saves each, with its message, so the user learns what was not stored.
template<typename Art> class Fensterposition : public ArtTestdatenbank<Art>
{
protected:
    // The base class depends on the template parameter, so its members are reached through this->;
    // a bare name would not be looked up there.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Arbeitsplatz Text(50), "
            "Mandant_ID Integer)"));
    }
    // The probes are global and the tests' lambdas refer to local variables. A test that an ASSERT
    // ends early would leave such a probe behind, so they are removed here before the base class
    // does its own work.
    void TearDown() override
    {
        ado::setExecuteProbe({});
        ado::setCommitProbe({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // The window's stored values, by property.
    static QStringList gespeichert()
    {
        // The expected lists in the tests rely on this order: width, height, left, top, state. A
        // value that is not stored appears as an empty string.
        QStringList werte;
        for (const char *eigenschaft : {"Width", "Height", "Left", "Top", "WindowState"})
            werte << config_db_lesen(QStringLiteral("Testfenster"), QStringLiteral("Testfenster"),
                                     QLatin1String(eigenschaft));
        return werte;
    }

    static void speichern()
    {
        QWidget fenster;
        fenster.setObjectName(QStringLiteral("Testfenster"));
        fenster.setGeometry(30, 20, 700, 500);
        fenster_position_speichern(fenster);
    }
};

TYPED_TEST_SUITE(Fensterposition, Datenbankarten, Artname);

// A window closed where it was writes nothing (no commit: a file sync on Access); any value that
// differs from the stored one, or a value missing, is written.
TYPED_TEST(Fensterposition, UnveraendertOhneCommit)
{
    const struct
    {
        const char *name;
        const char *vorher; // property stored otherwise before the second save, or nullptr
        const char *wert;
        int commits;
    } faelle[] = {
        {"gleich", nullptr, nullptr, 0},
        {"Breite anders", "Width", "9000", 1},
        {"Zustand fehlt", "WindowState", "1", 1},
        {"Lage anders", "Left", "15", 1},
    };
    for (const auto &f : faelle) {
        this->speichern();
        if (f.vorher)
            config_db_speichern(QStringLiteral("Testfenster"), QStringLiteral("Testfenster"),
                                QLatin1String(f.vorher), QLatin1String(f.wert));
        int commits = 0;
        // Set only after the first save, so that save is not counted. The flag is added as 0 or 1,
        // so only calls with true raise the count.
        ado::setCommitProbe([&commits](bool erledigt) { commits += erledigt; });
        this->speichern();
        // commits belongs to this round of the loop, so the probe that refers to it has to go
        // before the round ends.
        ado::setCommitProbe({});
        EXPECT_EQ(commits, f.commits) << f.name;
        EXPECT_EQ(this->gespeichert(), (QStringList {"10500", "7500", "450", "300", "0"}))
            << f.name;
    }
}

TYPED_TEST(Fensterposition, EinCommitFuerAlleWerte)
{
    // With only a differing Top in the table, the save has one value to replace and four to add,
    // and still has to manage with a single commit.
    config_db_speichern(QStringLiteral("Testfenster"), QStringLiteral("Testfenster"),
                        QStringLiteral("Top"), QStringLiteral("15"));
    int commits = 0;
    ado::setCommitProbe([&commits](bool erledigt) { commits += erledigt; });
    this->speichern();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(this->gespeichert(), (QStringList {"10500", "7500", "450", "300", "0"}));
}

TYPED_TEST(Fensterposition, FehlschlagSpeichertEinzelnMitDerMeldungDesSchreibers)
{
    // The exact text of the insert for Top when it is saved alone; 300 is the top edge of 20
    // pixels in twips. It serves both to pick out the statement that shall fail and to check the
    // message that quotes it.
    const QString top_einfuegen = QStringLiteral(
        "INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, Arbeitsplatz, "
        "Mandant_ID) VALUES ('Testfenster', 'Testfenster', 'Top', '300', 'KASSE_1', 1)");
    const QString grund = QStringLiteral("Testfehler beim Einfügen");
    const QString meldung =
        QStringLiteral(
            "Die Eingabe konnte nicht gespeichert werden!\r\rSQL:%1\rError: %2\r\rBei SQL Fehlern "
            "kann unter Umständen helfen die Datenbankintigrität zu prüfen unf ggf. fehlende "
            "Tabellen oder Spalten neu zu generieren. Soll die Datenbank Struktur geprüft werden "
            "und anschließend der Befehl erneut ausgeführt werden?")
            .arg(top_einfuegen, grund);
    struct Fall
    {
        const char *name;
        int fehlschlaege; // of the inserts of "Top", alone or with the others
        bool meldung;
        QStringList werte;
    };
    // With one failure only the joint save is hit; the single saves after it succeed and no
    // message appears. With 1000 the single insert of Top fails too: its message is shown and
    // answered with No, and the other four values are stored nevertheless.
    const Fall faelle[] = {
        {"einmal", 1, false, {"10500", "7500", "450", "300", "0"}},
        {"immer", 1000, true, {"10500", "7500", "450", "", "0"}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Rows left from the previous case would count as unchanged and would not be written, so
        // the failing insert would never be reached.
        this->ausfuehren(QStringLiteral("DELETE FROM configs"));
        // Messages are switched on for the save only and switched off again right after it.
        Public::Fehlermeldung_aus = false;
        forms::ScriptedDialogs dialoge;
        if (fall.meldung)
            dialoge.expectMessage(meldung, forms::vbNo, QStringLiteral("Fehler"));
        int uebrig = fall.fehlschlaege;
        // Two kinds of statement match: the single insert of Top, and an insert without an
        // apostrophe, which therefore carries no text literals, as when several values are saved
        // together. Throwing here makes the statement fail as the database would.
        ado::setExecuteProbe([&](const QString &sql) {
            const bool top = sql == top_einfuegen
                || (sql.startsWith(QLatin1String("INSERT")) && !sql.contains(QLatin1Char('\'')));
            // The counter is tested second, so it goes down only for matching statements. Starting
            // at 1, the first match throws and the next one passes.
            if (top && uebrig-- > 0)
                throw ado::Error(ado::hr::ErrorsInCommand, grund);
        });
        this->speichern();
        ado::setExecuteProbe({});
        Public::Fehlermeldung_aus = true;
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->gespeichert(), fall.werte);
    }
}

// Several values read at once are each what the single read gives: the last row holding one,
// names without regard to case, only this workstation's and company's rows.
TYPED_TEST(Fensterposition, MehrereWerteWieEinzelnGelesen)
{
    // SP1 has 100, then 110, then NULL, and 110 wins because a row without a value does not hide
    // an earlier one. The Width rows of SP3 belong to another workstation, another company or
    // another category, so none of them counts.
    this->ausfuehren(QStringLiteral(
        "INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, Arbeitsplatz, "
        "Mandant_ID) VALUES ('Liste', 'SP1', 'Width', '100', 'KASSE_1', 1), "
        "('Liste', 'SP1', 'Width', '110', 'KASSE_1', 1), ('Liste', 'SP1', 'Width', NULL, "
        "'KASSE_1', 1), ('Liste', 'sp2', 'WIDTH', '200', 'KASSE_1', 1), "
        "('Liste', 'SP3', 'Width', '300', 'KASSE_2', 1), ('Liste', 'SP3', 'Width', '301', "
        "'KASSE_1', 2), ('Andere', 'SP3', 'Width', '302', 'KASSE_1', 1), "
        "('Liste', 'SP3', 'Height', '50', 'KASSE_1', 1), ('Liste', 'SP4', 'Width', "
        "'O''Brien', 'KASSE_1', 1)"));
    // SP1 is asked for twice and SP5 has no row at all. Answers are matched by position, so the
    // repeated question gets its value in both places and the unknown name an empty string.
    const QVector<std::pair<QString, QString>> gefragt = {
        {"SP1", "Width"}, {"SP2", "Width"}, {"SP3", "Width"}, {"SP3", "Height"},
        {"SP4", "Width"}, {"SP5", "Width"}, {"SP1", "Width"},
    };
    const QStringList werte = config_db_lesen(QStringLiteral("Liste"), gefragt);
    EXPECT_EQ(werte, (QStringList {"110", "200", "", "50", "O'Brien", "", "110"}));
    for (qsizetype i = 0; i < gefragt.size(); ++i)
        EXPECT_EQ(
            werte.at(i),
            config_db_lesen(QStringLiteral("Liste"), gefragt.at(i).first, gefragt.at(i).second))
            << i;
}

} // namespace
