#include "main/core/arbeitsplatz.h"
#include "main/core/programmwerte.h"
#include "main/core/scanner_empfang.h"
#include "main/core/spaltentitel.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/stock/Inventur.h"
#include "main/stock/Inventur_Lagerliste.h"
#include "main/stock/Inventur_Liste_bearbeiten.h"
#include "main/stock/inventur_berichte.h"
#include "main/stock/inventur_umgebung.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/articles/dialoge.h"
#include "tests/main/core/datenbank_arten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace inventur_fenster_test {

// The windows on the Access kind: what they ask and refuse; the data steps run on both kinds in
// inventur_daten_test.cpp.
class InventurFenster : public ArtTestdatenbank<JetArt>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen(),
              &pruef_DB_Inventur::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        for (const char *ean : {"4001", "4002", "4003"})
            ausfuehren(QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                      "Bestand, Lagerartikel, POS) VALUES ('%1', 'N%1', 'Heft "
                                      "%1', 10, 'ja', 'ja')")
                           .arg(QLatin1String(ean)));
        inventur::umgebung().recht_pruefen = [](const QString &) {
            return true;
        };
        inventur::umgebung().bediener_name = [] {
            return QStringLiteral("Anna");
        };
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        forms::DataGrid::setDefaultHeadings(nullptr);
        inventur::umgebung() = {};
        ArtTestdatenbank<JetArt>::TearDown();
    }

    // The stock-count window with a started inventory whose first list belongs to Anna and
    // counts `lager` (empty: all stores), that list opened in the entry window.
    Inventur_Liste_bearbeiten *liste_offen(forms::ScriptedDialogs &d, const QString &lager = {})
    {
        auto *inv = forms::instance<Inventur>();
        inv->Combo_Mitarbeiter->setEditText(QStringLiteral("Anna"));
        if (!lager.isEmpty())
            inv->Combo_lager_zum_zaehlen->setCurrentText(lager);
        d.expectMessage(QStringLiteral("Möchten Sie jetzt eine neue Inventur beginnen?"),
                        forms::vbYes);
        d.expectMessageContaining(
            QStringLiteral("Eine neue Inventur wurde nun begonnen. Inventur Nr.: 1"));
        inv->cmd_neue_inventur_start->click();
        waehlen(inv->DataGrid_zaehlliste, 0);
        EXPECT_EQ(inv->liste_nr_gewaehlt, 1);
        EXPECT_EQ(inv->ma1_inventur, QStringLiteral("Anna"));
        inv->cmd_zaehlliste_oeffnen->click();
        return forms::instance<Inventur_Liste_bearbeiten>();
    }

    // Article 4001 counted `menge` (7) of its 10 on the first list, the lists processed: the
    // window shows the result tab with its correction panel.
    Inventur *verarbeitet(forms::ScriptedDialogs &d, const QString &menge = QStringLiteral("7"))
    {
        Inventur_Liste_bearbeiten *e = liste_offen(d);
        e->MENGE->setText(menge);
        QString code = QStringLiteral("4001");
        e->serielle_scanner_daten_uebergabe(code);
        ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Bezeichnung = 'Heft; \"A5\"' WHERE "
                                  "EAN = '4001'"));
        e->Unload();

        auto *inv = forms::instance<Inventur>();
        d.expectMessageContaining(QStringLiteral("Soll die Zählliste nun abgeschlossen werden?"),
                                  forms::vbYes);
        inv->cmd_zaehlliste_abschliessen->click();
        inv->cmd_vergleich->click();
        EXPECT_TRUE(inv->cmd_fehlbestanede_uebernehmen->isEnabled());
        d.expectMessage(
            QStringLiteral(
                "Die abgeschlossenen Zähllisten wurden verarbeitet. Im nächsten Schritt "
                "können eventuell angezeigte Fehlbestände angezeigt und bearbeitet werden "
                "und im Anschluß daran die Inventur abgeschlossen und die Ergebnisse "
                "gedruckt werden."),
            forms::vbOK, QStringLiteral("Zähllisten erfolgreich verarbeitet"));
        inv->cmd_fehlbestanede_uebernehmen->click();
        EXPECT_EQ(inv->SSTab_Inventur->currentIndex(), 2);
        EXPECT_TRUE(inv->Picture_Artikel_Korrektur->isVisibleTo(inv));
        return inv;
    }

    static void waehlen(forms::DataGrid *grid, int zeile)
    {
        grid->setCurrentIndex(grid->model()->index(zeile, 1));
    }
    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
};

TEST_F(InventurFenster, EntryRefusesWhatItCannotBookRight)
{
    forms::ScriptedDialogs d;
    Inventur_Liste_bearbeiten *e = liste_offen(d);
    const QString mehrdeutig = QStringLiteral("es wurden mehrere Artikel mit dieser  EAN  in der "
                                              "Artikel Datenbank gefunden. Genaue Zuordnung "
                                              "deshalb nicht möglich.");
    struct Fall
    {
        const char *menge, *code;
        QString meldung; // "" when the line is stored
        int antwort;
    };
    const std::vector<Fall> faelle = {
        {"abc", "4001",
         QStringLiteral("Im Feld \"Menge\" steht \"abc\". Das ist keine Zahl. Bitte geben Sie "
                        "dort eine Zahl wie 12,5 oder 1.234,50 ein."),
         forms::vbOK},
        {"7abc", "4001",
         QStringLiteral("Im Feld \"Menge\" steht \"7abc\". Das ist keine Zahl. Bitte geben Sie "
                        "dort eine Zahl wie 12,5 oder 1.234,50 ein."),
         forms::vbOK},
        {"0", "4001", QStringLiteral("Bitte Menge mind. 1 angeben!"), forms::vbOK},
        {"1", "400%", mehrdeutig, forms::vbOK},
        {"1", "9999",
         QStringLiteral("Artikel mit dieser  EAN  wurde nicht in der Artikel Datenbank gefunden! "
                        "Soll der Artikel trotzdem übernommen werden?"),
         forms::vbNo},
        {"2,5", "4002", {}, 0},
    };
    for (const Fall &f : faelle) {
        if (!f.meldung.isEmpty())
            d.expectMessage(f.meldung, f.antwort);
        e->MENGE->setText(QString::fromUtf8(f.menge));
        QString code = QString::fromUtf8(f.code);
        e->serielle_scanner_daten_uebergabe(code);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Menge FROM Inventur")),
              QStringLiteral("2,5"));
    EXPECT_EQ(e->DS_GSAMT->text(), QStringLiteral("1"));
    EXPECT_EQ(e->MENGE->text(), QStringLiteral("1"));

    // Another operator may not enter into Anna's list.
    inventur::umgebung().bediener_name = [] {
        return QStringLiteral("Bernd");
    };
    d.expectMessage(QStringLiteral("Die Zählliste darf nur von folgenden Mitarbeitern bearbeitet "
                                   "werden:\r\rAnna\r"));
    QString code = QStringLiteral("4003");
    e->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 1);
    EXPECT_TRUE(d.verify());
}

// The counted store "Laden": 4001 has a row there without stock, 4002 no row, 4003 five.
class InventurFensterLaden : public InventurFenster
{
protected:
    void daten_anlegen() override
    {
        InventurFenster::daten_anlegen();
        ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager) "
                                  "SELECT 'Laden', ID, 0 FROM Artikel WHERE EAN = '4001'"));
        ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager) "
                                  "SELECT 'Laden', ID, 5 FROM Artikel WHERE EAN = '4003'"));
    }

    static QString frage(const QString &artikel, const QString &spalte, const QString &bestand)
    {
        return QStringLiteral("Artikel ") + artikel + QStringLiteral(" mit dieser ") + spalte
            + QStringLiteral(" ist im Laden nicht verfügbar (derzeitiger Bestand: ") + bestand
            + QStringLiteral(")! Trotzdem fortfahren?");
    }

    // The list's lines as "EAN Menge", in the order they were entered.
    static QStringList zeilen()
    {
        QStringList z;
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        for (ado::Recordset r = c.Execute(QStringLiteral("SELECT EAN, Menge FROM Inventur ORDER "
                                                         "BY ID"));
             !r.Eof(); r.MoveNext())
            z << r.Fields(0).Value().toString() + QLatin1Char(' ')
                    + QString::number(r.Fields(1).Value().toDouble());
        return z;
    }
};

// The question about an article the counted store has none of names the article and its
// stock there, also when the store has no row for it or the article is unknown.
TEST_F(InventurFensterLaden, StockQuestionNamesItsArticleAndStock)
{
    forms::ScriptedDialogs d;
    Inventur_Liste_bearbeiten *e = liste_offen(d, QStringLiteral("Laden"));
    ASSERT_EQ(e->Zaehl_Lager, QStringLiteral("Laden"));
    ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = -2.5 WHERE Lager = "
                              "'Laden' AND Bestand_Lager = 5"));
    struct Fall
    {
        const char *spalte, *eingabe;
        QString frage;
        bool unbekannt = false; // no article has it: asked first whether to take it anyway
    };
    const Fall faelle[] = {
        {"EAN", "4001", frage(QStringLiteral("N4001 Heft 4001"), QStringLiteral("EAN"), "0")},
        {"EAN", "4002", frage(QStringLiteral("N4002 Heft 4002"), QStringLiteral("EAN"), "0")},
        {"EAN", "4003", frage(QStringLiteral("N4003 Heft 4003"), QStringLiteral("EAN"), "-2,5")},
        {"Artikel_Nr", "N4001",
         frage(QStringLiteral("N4001 Heft 4001"), QStringLiteral("Artikel_Nr"), "0")},
        {"EAN", "9999", frage(QStringLiteral("9999"), QStringLiteral("EAN"), "0"), true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        if (f.unbekannt)
            d.expectMessage(QStringLiteral("Artikel mit dieser  EAN  wurde nicht in der Artikel "
                                           "Datenbank gefunden! Soll der Artikel trotzdem "
                                           "übernommen werden?"),
                            forms::vbYes);
        d.expectMessage(f.frage, forms::vbNo);
        e->Combo_Suchspalte->setCurrentText(QString::fromUtf8(f.spalte));
        QString code = QString::fromUtf8(f.eingabe);
        e->serielle_scanner_daten_uebergabe(code);
        EXPECT_TRUE(d.verify());
    }
    EXPECT_EQ(zeilen(), QStringList());
}

// A scan that arrives while the question about the scan before is open waits for its answer
// and is then an entry of its own: the answer stores the article asked about with its
// quantity, the waiting scan its own article with the next line's quantity.
TEST_F(InventurFensterLaden, ScanDuringTheStockQuestionWaitsForItsAnswer)
{
    Dialoge d;
    Inventur_Liste_bearbeiten *e = liste_offen(d, QStringLiteral("Laden"));
    e->MENGE->setText(QStringLiteral("30"));
    d.expectMessage(frage(QStringLiteral("N4001 Heft 4001"), QStringLiteral("EAN"), "0"),
                    forms::vbYes);
    d.bei_meldung = [&] {
        EXPECT_TRUE(Public::scanner_code_zustellen(QStringLiteral("4003"), e));
        // The question's entry stays as it was asked.
        EXPECT_EQ(e->EINGABE->text(), QStringLiteral("4001"));
        EXPECT_EQ(e->MENGE->text(), QStringLiteral("30"));
    };
    EXPECT_TRUE(Public::scanner_code_zustellen(QStringLiteral("4001"), e));
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(zeilen(), (QStringList {QStringLiteral("4001 30"), QStringLiteral("4003 1")}));
    EXPECT_EQ(e->DS_GSAMT->text(), QStringLiteral("2"));
}

// With no employee chosen, the first list of a new inventory is its creator's, who may count
// in it at once.
TEST_F(InventurFenster, FirstListBelongsToItsCreator)
{
    forms::ScriptedDialogs d;
    auto *inv = forms::instance<Inventur>();
    inv->Combo_Mitarbeiter->setEditText(QString());
    inv->Combo_Mitarbeiter2->setEditText(QString());
    d.expectMessage(QStringLiteral("Möchten Sie jetzt eine neue Inventur beginnen?"), forms::vbYes);
    d.expectMessageContaining(
        QStringLiteral("Eine neue Inventur wurde nun begonnen. Inventur Nr.: 1"));
    inv->cmd_neue_inventur_start->click();
    waehlen(inv->DataGrid_zaehlliste, 0);
    EXPECT_EQ(inv->ma1_inventur, QStringLiteral("Anna"));
    inv->cmd_zaehlliste_oeffnen->click();
    auto *e = forms::instance<Inventur_Liste_bearbeiten>();
    e->MENGE->setText(QStringLiteral("2"));
    QString code = QStringLiteral("4001");
    e->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 1);
    EXPECT_TRUE(d.verify());
}

TEST_F(InventurFenster, AFinishedListTakesNoMoreLines)
{
    forms::ScriptedDialogs d;
    Inventur_Liste_bearbeiten *e = liste_offen(d);
    // Finished at another workstation while this window is open.
    ausfuehren(QStringLiteral("UPDATE Inventur_Liste SET Liste_STATUS = 'fertig'"));
    d.expectMessage(QStringLiteral("Neue Artikel können nur bei offenen Inventuren bzw. bei noch "
                                   "nicht abgeschlossenen Zähllisten eingegeben werden. Bereits "
                                   "abgeschlossene Inventur Zähllisten können nicht mehr "
                                   "verändert werden"));
    QString code = QStringLiteral("4001");
    e->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 0);
    EXPECT_TRUE(d.verify());
}

// Counted, processed, corrected and exported: the CSV file reads back as the result rows.
TEST_F(InventurFenster, ExportedResultReadsBack)
{
    forms::ScriptedDialogs d;
    Inventur *inv = verarbeitet(d);
    waehlen(inv->DataGrid_zaehlliste_Ergebnis, 0);
    EXPECT_EQ(inv->EAN_ZU_Korrektur->text(), QStringLiteral("4001"));
    // A word as the difference is refused before anything is asked or booked.
    inv->Differenz_ZU_Korrektur->setText(QStringLiteral("abc"));
    d.expectMessage(QStringLiteral("Im Feld \"Differenz\" steht \"abc\". Das ist keine Zahl. "
                                   "Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 ein."),
                    forms::vbOK, QStringLiteral("Inventur"));
    inv->cmd_save_Fehlbestand->click();
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = '4001'")),
        QStringLiteral("10"));
    EXPECT_EQ(inv->Differenz_ZU_Korrektur->text(), QStringLiteral("abc"));
    waehlen(inv->DataGrid_zaehlliste_Ergebnis, 1);
    waehlen(inv->DataGrid_zaehlliste_Ergebnis, 0);
    EXPECT_EQ(inv->Differenz_ZU_Korrektur->text(), QStringLiteral("-3"));
    inv->cmd_save_Fehlbestand->click();
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = '4001'")),
        QStringLiteral("7"));

    // The exports open once the inventory is closed; two articles stay uncorrected.
    EXPECT_FALSE(inv->export_zaehlliste_Ergebnis_csv->isEnabled());
    d.expectMessageContaining(QStringLiteral("Gegenfrage: Wollen Sie das beenden der Inventur "
                                             "jetzt nochmal abbrechen?"),
                              forms::vbNo);
    d.expectMessageContaining(QStringLiteral("Sind noch Artikel mit Fehlbeständevorhanden"),
                              forms::vbNo);
    d.expectMessage(QStringLiteral("Die Inventur Nr. 1 wurde nun abgeschlossen. Es können die "
                                   "Inventur Listen nun gedruckt werden."));
    inv->cmd_neue_inventur_abschliessen->click();
    ASSERT_TRUE(inv->export_zaehlliste_Ergebnis_csv->isEnabled());

    const QString pfad =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Inventur/export/ergebnis.csv");
    d.expectInput(QStringLiteral("ergebnis"),
                  QStringLiteral("Bitte geben Sie einen Namen an...\r\r"),
                  QStringLiteral("Datei speichern"));
    d.expectMessage(QStringLiteral("Die Daten wurden nach ") + pfad
                    + QStringLiteral(" exportiert."));
    inv->export_zaehlliste_Ergebnis_csv->click();
    EXPECT_TRUE(d.verify());

    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString inhalt = text::fromCp1252(f.readAll());
    const QStringList zeilen = inhalt.split(QStringLiteral("\r\n"));
    // Three articles differ (two were never counted); every line ends CR LF.
    ASSERT_EQ(zeilen.size(), 4) << inhalt.toStdString();
    EXPECT_TRUE(zeilen.last().isEmpty());
    const QString erwartet =
        QStringLiteral(";4001;N4001;\"Heft; \"\"A5\"\"\";10;7;;3;Fehlbestand;3;;");
    EXPECT_EQ(zeilen.filter(erwartet).size(), 1) << inhalt.toStdString();

    // The stock list archived at closing: every article with stock (no selection was made).
    inv->cmd_Inventur_Lagerliste_Drucken->click();
    auto *liste = forms::instance<Inventur_Lagerliste>();
    EXPECT_EQ(liste->grdDataGrid->model()->rowCount(), 3);
    liste->cmd_Inventur_Lagerliste_Drucken->click();
    ASSERT_TRUE(forms::isInstanceLoaded<datareport_Inventur_Lagerliste_001>());
    auto *bericht = forms::instance<datareport_Inventur_Lagerliste_001>();
    EXPECT_EQ(bericht->Sections(QStringLiteral("Kopfteil"))
                  .Controls(QStringLiteral("inventur_status"))
                  .Caption(),
              QStringLiteral("ABGESCHLOSSEN"));
    EXPECT_EQ(bericht->pageCount(), 1);
}

// After a save the grid goes on with the next row (the last row stays), and the tick and the
// reason start again as for a row not yet worked on.
TEST_F(InventurFenster, SavedCorrectionGoesOnWithTheNextRow)
{
    forms::ScriptedDialogs d;
    Inventur *inv = verarbeitet(d);
    const auto zeile = [inv] {
        return inv->DataGrid_zaehlliste_Ergebnis->currentIndex().row();
    };
    waehlen(inv->DataGrid_zaehlliste_Ergebnis, 0);
    ASSERT_EQ(inv->EAN_ZU_Korrektur->text(), QStringLiteral("4001"));
    struct Schritt
    {
        bool buchen;
        const char *grund;
        int zeile_danach;
        const char *ean_danach;
    };
    for (const Schritt &s :
         {Schritt {false, "Bruch", 1, "4002"}, Schritt {true, "Schwund", 2, "4003"},
          Schritt {true, "Diebstahl", 2, "4003"}}) {
        SCOPED_TRACE(s.grund);
        inv->Check_bestand_korrigieren->setChecked(s.buchen);
        inv->txt_Grund_Differenz->setText(QString::fromUtf8(s.grund));
        inv->cmd_save_Fehlbestand->click();
        EXPECT_EQ(zeile(), s.zeile_danach);
        EXPECT_EQ(inv->EAN_ZU_Korrektur->text(), QString::fromUtf8(s.ean_danach));
        EXPECT_EQ(inv->Differenz_ZU_Korrektur->text(), QStringLiteral("-10"));
        EXPECT_TRUE(inv->Check_bestand_korrigieren->isChecked());
        EXPECT_EQ(inv->txt_Grund_Differenz->text(), QStringLiteral("Fehlbestand"));
    }
    EXPECT_TRUE(d.verify());
    // Only the reason for the first row; the others booked, the last one once.
    const auto bestand = [](const char *ean) {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = '%1'").arg(QLatin1String(ean)));
    };
    EXPECT_EQ(bestand("4001"), QStringLiteral("10"));
    EXPECT_EQ(bestand("4002"), QStringLiteral("0"));
    EXPECT_EQ(bestand("4003"), QStringLiteral("0"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 2);
}

// The answer to a correction's commit lost and not to be found out: the user is told so and the
// panel stays; saved again it is recognised by its key and not booked twice.
TEST_F(InventurFenster, CorrectionWithUnknownOutcomeIsBookedOnce)
{
    forms::ScriptedDialogs d;
    Inventur *inv = verarbeitet(d);
    waehlen(inv->DataGrid_zaehlliste_Ergebnis, 0);
    ASSERT_EQ(inv->EAN_ZU_Korrektur->text(), QStringLiteral("4001"));
    ASSERT_EQ(inv->Differenz_ZU_Korrektur->text(), QStringLiteral("-3"));
    const QString bestand = QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = '4001'");

    bool verloren = false;
    ado::setCommitProbe([&](bool committed) {
        if (committed && !verloren) {
            verloren = true;
            throw ado::Error(-2147467259, QStringLiteral("Verbindung verloren"));
        }
    });
    // Once the answer is lost, the key cannot be looked up either.
    ado::setExecuteProbe([&](const QString &sql) {
        if (verloren && sql.contains(QLatin1String("FROM Buchungsschluessel")))
            throw ado::Error(-2147467259, QStringLiteral("Server nicht erreichbar"));
    });
    d.expectMessage(inventur::korrektur_unbekannt_text, forms::vbOK, QStringLiteral("Fehler"));
    inv->cmd_save_Fehlbestand->click();
    ado::setExecuteProbe({});
    ado::setCommitProbe({});
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(bestand), QStringLiteral("7"));
    EXPECT_EQ(inv->Differenz_ZU_Korrektur->text(), QStringLiteral("-3"));

    inv->cmd_save_Fehlbestand->click();
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(inv->info2->text(),
              QStringLiteral("Diese Korrektur war bereits gebucht; sie wurde "
                             "nicht noch einmal gebucht."));
    EXPECT_EQ(Public::Datenbank_Abfrage(bestand), QStringLiteral("7"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 1);
}

// The correction panel proposes what it books: a surplus raises the stock by the shown amount
// under a surplus reason, a shortfall lowers it under "Fehlbestand"; a reason the user types
// instead is the one stored. The result grid heads its columns in German words.
TEST_F(InventurFenster, CorrectionProposesTheSignAndReasonItBooks)
{
    forms::DataGrid::setDefaultHeadings(Public::spaltentitel);
    forms::ScriptedDialogs d;
    Inventur *inv = verarbeitet(d, QStringLiteral("12"));
    QStringList koepfe;
    for (int i : {4, 5, 8, 9, 10})
        koepfe << inv->DataGrid_zaehlliste_Ergebnis->Columns(i).Caption();
    EXPECT_EQ(koepfe,
              (QStringList {QStringLiteral("Buchbestand"), QStringLiteral("gezählte Menge"),
                            QStringLiteral("Korrekturgrund"), QStringLiteral("davon korrigiert"),
                            QStringLiteral("korrigiert im Lager")}));
    struct Fall
    {
        int zeile;
        const char *ean, *vorschlag, *grund, *getippt;
        double bestand_danach;
        const char *info;
    };
    // 4001: 12 counted of 10; 4002, 4003: none of 10.
    for (const Fall &f : {Fall {0, "4001", "2", "Mehrbestand", nullptr, 12,
                                "EAN 4001: Bestand um 2 korrigiert, neuer Gesamtbestand 12"},
                          Fall {1, "4002", "-10", "Fehlbestand", nullptr, 0,
                                "EAN 4002: Bestand um -10 korrigiert, neuer Gesamtbestand 0"},
                          Fall {2, "4003", "-10", "Fehlbestand", "Bruch", 0,
                                "EAN 4003: Bestand um -10 korrigiert, neuer Gesamtbestand 0"}}) {
        SCOPED_TRACE(f.ean);
        waehlen(inv->DataGrid_zaehlliste_Ergebnis, f.zeile);
        ASSERT_EQ(inv->EAN_ZU_Korrektur->text(), QString::fromUtf8(f.ean));
        EXPECT_EQ(inv->Differenz_ZU_Korrektur->text(), QString::fromUtf8(f.vorschlag));
        EXPECT_EQ(inv->txt_Grund_Differenz->text(), QString::fromUtf8(f.grund));
        const QString grund = QString::fromUtf8(f.getippt ? f.getippt : f.grund);
        inv->txt_Grund_Differenz->setText(grund);
        inv->cmd_save_Fehlbestand->click();
        EXPECT_EQ(inv->info->text(), QString::fromUtf8(f.info));
        const QString ean = QString::fromUtf8(f.ean);
        EXPECT_EQ(inventur::zahl(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = ?"), {ean})),
                  f.bestand_danach);
        EXPECT_EQ(
            Public::Datenbank_Abfrage(
                QStringLiteral("SELECT KorrekturGrund FROM Inventur_Ergebnis_1 WHERE EAN = ?"),
                {ean}),
            grund);
        EXPECT_EQ(inventur::zahl(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Best_Buchung_Menge FROM Bestandsaenderungen WHERE "
                                     "Art_ID = (SELECT ID FROM Artikel WHERE EAN = ?)"),
                      {ean})),
                  f.bestand_danach - 10);
    }
    EXPECT_TRUE(d.verify());
}

// The automatic run over all rows with the proposed reason: each row is booked by its own
// difference and gets the reason of its own sign, in the result row and in the stock log; a
// reason the user typed goes into every row as typed. Without booking only the reasons change.
TEST_F(InventurFenster, AutomaticRunGivesEachRowTheReasonOfItsSign)
{
    forms::DataGrid::setDefaultHeadings(Public::spaltentitel);
    forms::ScriptedDialogs d;
    Inventur *inv = verarbeitet(d, QStringLiteral("12"));
    const auto frage = [](const QString &grund) -> QString {
        return QStringLiteral("Wollen Sie nun alle Artikel mit abweichenden Mengen (Artikellager "
                              "<> gezählte Menge bei Inventur) automatisch um die ermittelte "
                              "Differenz und mit dem Grund [ ")
            + grund
            + QStringLiteral("] für den Fehlbestand im Lager korrigieren? Es wird hierbei der "
                             "Hauptbestand der Artikel korrigiert, der Bestand im verwendeten "
                             "Hauptlager jeweils angepasst (sofern Artikelbestand im Unterlager 1 "
                             "bis 4 genutzt wird) und abschließend im Bestandsprotokoll ein "
                             "Eintrag über die Änderung hinzugefügt (sofern in Konfiguration "
                             "aktiviert)");
    };
    const auto grund = [](const char *ean) {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT KorrekturGrund FROM Inventur_Ergebnis_1 WHERE EAN = ?"),
            {QString::fromUtf8(ean)});
    };
    // First only the reasons, the proposal as the window starts with it, then one typed.
    for (const char *vorschlag : {"Fehlbestand", "Mehrbestand"}) {
        SCOPED_TRACE(vorschlag);
        inv->Check_bestand_korrigieren->setChecked(false);
        inv->txt_Grund_Differenz->setText(QString::fromUtf8(vorschlag));
        d.expectMessage(frage(QString::fromUtf8(vorschlag)), forms::vbYes);
        inv->cmd_save_Fehlbestand_alle_automatisch->click();
        EXPECT_TRUE(d.verify());
        EXPECT_EQ(grund("4001"), QStringLiteral("Mehrbestand"));
        EXPECT_EQ(grund("4002"), QStringLiteral("Fehlbestand"));
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);

    inv->Check_bestand_korrigieren->setChecked(true);
    inv->txt_Grund_Differenz->setText(QStringLiteral("Fehlbestand"));
    d.expectMessage(frage(QStringLiteral("Fehlbestand")), forms::vbYes);
    inv->cmd_save_Fehlbestand_alle_automatisch->click();
    EXPECT_TRUE(d.verify());
    // 4001: 12 counted of 10 booked, raised by 2; 4002 and 4003: none of 10, lowered by 10.
    struct Zeile
    {
        const char *ean;
        qint64 bestand, buchung;
        const char *grund;
    };
    for (const Zeile &z :
         {Zeile {"4001", 12, 2, "Mehrbestand"}, Zeile {"4002", 0, -10, "Fehlbestand"},
          Zeile {"4003", 0, -10, "Fehlbestand"}}) {
        SCOPED_TRACE(z.ean);
        const QString ean = QString::fromUtf8(z.ean);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Bestand FROM Artikel WHERE EAN = '%1'").arg(ean)),
                  z.bestand);
        EXPECT_EQ(grund(z.ean), QString::fromUtf8(z.grund));
        const QString log = QStringLiteral(" FROM Bestandsaenderungen WHERE Art_ID = (SELECT ID "
                                           "FROM Artikel WHERE EAN = '%1')")
                                .arg(ean);
        EXPECT_EQ(zahl(QStringLiteral("SELECT Best_Buchung_Menge") + log), z.buchung);
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT geaendert_durch") + log),
                  QStringLiteral("Inventur ") + QString::fromUtf8(z.grund));
    }

    // A reason typed by the user is stored for every row as typed.
    inv->Check_bestand_korrigieren->setChecked(false);
    inv->txt_Grund_Differenz->setText(QStringLiteral("Bruch"));
    d.expectMessage(frage(QStringLiteral("Bruch")), forms::vbYes);
    inv->cmd_save_Fehlbestand_alle_automatisch->click();
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(grund("4001"), QStringLiteral("Bruch"));
    EXPECT_EQ(grund("4003"), QStringLiteral("Bruch"));
}

// The sums of money over the selection read as money: two decimals, German form; so does the
// value column of the stock list.
TEST_F(InventurFenster, StockSumsReadAsMoney)
{
    ausfuehren(QStringLiteral("UPDATE Artikel SET EK = 12.34, VK = 2.5, VK_brutto = 2.99"));
    ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 2.125 WHERE EAN = '4001'"));
    ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 100 WHERE EAN = '4002'"));
    auto *inv = forms::instance<Inventur>();
    inv->cmd_layout_neu_laden->click();
    // 112,125 pieces: 1383,6225 at EK, 280,3125 at VK and 335,25375 at VK brutto.
    EXPECT_EQ(inv->lbl_Lager_EK->text(), QStringLiteral("1.383,62"));
    EXPECT_EQ(inv->lbl_Lager_vk_netto->text(), QStringLiteral("280,31"));
    EXPECT_EQ(inv->lbl_Lager_vk_brutto->text(), QStringLiteral("335,25"));
    EXPECT_EQ(inv->lbl_Lager_gesamtmenge->text(), QStringLiteral("112,125")); // a quantity
    // 4001's value: 26,2225.
    EXPECT_EQ(inv->grdDataGrid->model()->index(0, 4).data().toString(), QStringLiteral("26,22 €"));
}

// The stock list of one store: the store's name is a value, also with an apostrophe, and the
// printable list shows the same rows.
TEST_F(InventurFenster, StockListOfOneStore)
{
    ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager) "
                              "SELECT 'Filiale d''Or', ID, 4 FROM Artikel WHERE EAN <> '4003'"));
    ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager) "
                              "SELECT 'Filiale Nord', ID, 6 FROM Artikel WHERE EAN = '4003'"));
    auto *inv = forms::instance<Inventur>();
    // Both store lists offer every store after the entry for all.
    for (const forms::ComboBox *c : {inv->Combo_Lager_Auswahl, inv->Combo_lager_zum_zaehlen}) {
        QStringList eintraege;
        for (int i = 0; i < c->count(); ++i)
            eintraege << c->itemText(i);
        EXPECT_EQ(eintraege,
                  (QStringList {QStringLiteral("--------"), QStringLiteral("Filiale d'Or"),
                                QStringLiteral("Filiale Nord")}))
            << c->objectName().toStdString();
    }
    inv->Combo_Lager_Auswahl->setCurrentText(QStringLiteral("Filiale d'Or"));
    inv->cmd_layout_neu_laden->click();
    QAbstractItemModel *m = inv->grdDataGrid->model();
    ASSERT_EQ(m->rowCount(), 2);
    for (int zeile = 0; zeile < 2; ++zeile)
        EXPECT_EQ(m->index(zeile, 5).data().toString(), QStringLiteral("4")) << zeile;
    // The store's column is headed with the store's own name, in the printable list too.
    const QString titel = QStringLiteral("Bestand Filiale d'Or");
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), titel);

    inv->cmd_export_grid_to_Drucker->click();
    const QAbstractItemModel *liste = forms::instance<Inventur_Lagerliste>()->grdDataGrid->model();
    EXPECT_EQ(liste->rowCount(), 2);
    EXPECT_EQ(liste->headerData(5, Qt::Horizontal).toString(), titel);

    inv->Combo_Lager_Auswahl->setCurrentText(QStringLiteral("Filiale Nord"));
    inv->cmd_layout_neu_laden->click();
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Bestand Filiale Nord"));
}

// The stock selection by a category whose name holds quotes: its sums, its list and the
// printable list hold exactly that category's articles.
TEST_F(InventurFenster, StockSelectionByACategoryWithQuotes)
{
    const QString kategorie = QStringLiteral("Kinder's \"Spiel\"");
    struct Zeile
    {
        const char *ean;
        QString kategorie;
    };
    const Zeile zeilen[] = {
        {"4001", kategorie}, {"4002", kategorie}, {"4003", QStringLiteral("Kinders \"Spiel\"")}};
    int anzahl = 0;
    for (const Zeile &z : zeilen) {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        c.Execute(QStringLiteral("UPDATE Artikel SET Kategorie1 = ? WHERE EAN = ?"),
                  {z.kategorie, QString::fromLatin1(z.ean)});
        anzahl += z.kategorie == kategorie;
    }
    auto *inv = forms::instance<Inventur>();
    if (inv->Combo_Kategorie->findText(kategorie) < 0)
        inv->Combo_Kategorie->addItem(kategorie);
    inv->Combo_Kategorie->setCurrentIndex(inv->Combo_Kategorie->findText(kategorie));
    ASSERT_EQ(inv->Combo_Kategorie->currentText(), kategorie);
    inv->cmd_layout_neu_laden->click();
    EXPECT_EQ(inv->grdDataGrid->model()->rowCount(), anzahl);
    EXPECT_EQ(inv->lbl_Lager_anzahl_artikel->text(), QString::number(anzahl));
    EXPECT_EQ(inv->lbl_Lager_gesamtmenge->text().toInt(), anzahl * 10); // 10 each
    inv->cmd_export_grid_to_Drucker->click();
    EXPECT_EQ(forms::instance<Inventur_Lagerliste>()->grdDataGrid->model()->rowCount(), anzahl);
}

// The difference report carries the company, the inventory as typed and its stored status.
TEST_F(InventurFenster, DifferenceReportShowsTheInventory)
{
    forms::ScriptedDialogs d;
    ausfuehren(QStringLiteral("INSERT INTO Inventur_Liste (Liste_Nr, Inventur_Nr, STATUS, "
                              "Liste_STATUS) VALUES (1, 1, 'ABGESCHLOSSEN', 'abgeschlossen')"));
    ausfuehren(QStringLiteral("CREATE TABLE Inventur_Ergebnis_1 (ID INTEGER, Art_Id INTEGER, EAN "
                              "VARCHAR(40), Artikel_Nr VARCHAR(50), Artikel_Bezeichnung "
                              "VARCHAR(100), Soll_Menge DECIMAL(12,4), gezählt_Menge "
                              "DECIMAL(12,4), EK DECIMAL(19,4), Differenz DECIMAL(12,4), "
                              "KorrekturGrund VARCHAR(25), davon_korrigiert DECIMAL(12,4), "
                              "korrigiertBestimLager VARCHAR(25), timestamp1 DATETIME)"));
    ausfuehren(QStringLiteral("INSERT INTO Inventur_Ergebnis_1 (ID, Art_Id, EAN, Soll_Menge, "
                              "gezählt_Menge, Differenz) VALUES (1, 1, '4001', 10, 7, 3)"));
    Public::Mandant_Name = QStringLiteral("Papeterie Kern");
    Public::Mandant_Strasse = QStringLiteral("Ring 1");
    Public::Mandant_PLZ = QStringLiteral("8001");
    Public::Mandant_Ort = QStringLiteral("Zürich");
    auto *inv = forms::instance<Inventur>();
    inv->txt_Inventur_Nr->setText(QStringLiteral(" 1"));
    inv->cmd_Inventur_Prot_Drucken->setEnabled(true);
    inv->cmd_Inventur_Prot_Drucken->click();
    ASSERT_TRUE(forms::isInstanceLoaded<datareport_Inventur_Ergebnis_001>());
    auto *bericht = forms::instance<datareport_Inventur_Ergebnis_001>();
    const auto kopf = [&](const char *name) {
        return bericht->Sections(QStringLiteral("Kopfteil"))
            .Controls(QString::fromUtf8(name))
            .Caption();
    };
    EXPECT_EQ(kopf("Absender_Adresse2"), QStringLiteral("Papeterie Kern - Ring 1 - 8001 Zürich"));
    EXPECT_EQ(kopf("inventur_Nr"), QStringLiteral(" 1"));
    EXPECT_EQ(kopf("inventur_status"), QStringLiteral("ABGESCHLOSSEN"));
    EXPECT_EQ(bericht->pageCount(), 1);
    EXPECT_TRUE(d.verify());
}

TEST_F(InventurFenster, DeletingAnInventoryNeedsTheRight)
{
    forms::ScriptedDialogs d;
    auto *inv = forms::instance<Inventur>();
    ausfuehren(QStringLiteral("INSERT INTO Inventur_Liste (Liste_Nr, Inventur_Nr, STATUS, "
                              "Liste_STATUS) VALUES (1, 1, 'ABGESCHLOSSEN', 'abgeschlossen')"));
    inv->txt_Inventur_Nr->setText(QStringLiteral("1"));
    QStringList gefragt;
    inventur::umgebung().recht_pruefen = [&gefragt](const QString &recht) {
        gefragt << recht;
        return false;
    };
    inv->cmd_alte_inventur_Loeschen->click();
    EXPECT_EQ(gefragt, QStringList {QStringLiteral("PW_Inventur_verarbeiten")});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste")), 1);

    inventur::umgebung().recht_pruefen = [](const QString &) {
        return true;
    };
    d.expectMessage(QStringLiteral("Wollen Sie die Inventur Nr.1 wirklich löschen? "),
                    forms::vbYes);
    inv->cmd_alte_inventur_Loeschen->click();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste")), 0);
    EXPECT_TRUE(d.verify());
}

} // namespace inventur_fenster_test
