#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikel_speichern.h"
#include "main/articles/artikeldruck.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/lagerbestand.h"
#include "main/core/datenbank.h"
#include "main/core/datensatz_speichern.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/hinweis_fenster.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/forms/webbrowsercontrol.h"
#include "platform/text/vb.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/endlose_abfrage.h"
#include "tests/main/core/protokollzeilen.h"
#include "tests/main/shell/textbreite_messung.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <atomic>
#include <cmath>
#include <deque>

namespace {

// A window test on a small article table: the window is loaded as the menu loads it.
template<typename Art> class ArtikelverwaltungFenster : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_NO_FATAL_FAILURE(artikelfenster_tabellen_anlegen());
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        // Artikel_Nr, Artikel_Bezeichnung, EAN, Bestand, VK, MwSt_Satz, VK_brutto
        const QVariantList zeilen[] = {
            {"B-1", "Birnensaft", "4001235", 4, 2.5, 19, 2.975},
            {"A-1", "Apfelsaft", "4001234", 5, 2.0, 19, 2.38},
            {"C-1", "Cola", "4001236", 0, 1.0, 7, 1.07},
        };
        for (const QVariantList &z : zeilen) {
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                         "EAN, Bestand, VK, MwSt_Satz, VK_brutto, Lagerartikel, "
                                         "POS) VALUES (?, ?, ?, ?, ?, ?, ?, 'ja', 'ja')"),
                          z),
                      QString());
        }
    }

    void TearDown() override
    {
        artikelfenster_schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        ArtTestdatenbank<Art>::TearDown();
    }

    Artikelverwaltung *oeffnen() { return artikel::artikelverwaltung_oeffnen(); }

    static QString zelle(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte);
    }

    // Chooses the list row as a click would.
    static void zeile_waehlen(Artikelverwaltung *f, int zeile)
    {
        f->grdDataGrid->setCurrentIndex(f->grdDataGrid->model()->index(zeile, 1));
    }

    static QString box(Artikelverwaltung *f, int index) { return f->txtFields(index)->text(); }

    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(ArtikelverwaltungFenster, Datenbankarten, Artname);

TYPED_TEST(ArtikelverwaltungFenster, LaedtDieListeUndZeigtDenErstenArtikel)
{
    Artikelverwaltung *f = this->oeffnen();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("3"));
    ASSERT_EQ(f->grdDataGrid->model()->rowCount(), 3);
    // Sorted by name: the first row is the apple juice, and the boxes show it.
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(this->box(f, artikel::feld::EAN), QStringLiteral("4001234"));
    EXPECT_EQ(f->ID_Nummer->text(),
              this->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr='A-1'")));
    EXPECT_EQ(f->ARTIKEL_ID, f->ID_Nummer->text());
    // At rest: the boxes are locked, only New, Edit, Delete and Duplicate are offered.
    EXPECT_TRUE(f->txtFields(1)->isReadOnly());
    EXPECT_TRUE(f->cmd_neu_DS->isEnabled());
    EXPECT_TRUE(f->cmd_bearbeite_DS->isEnabled());
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_FALSE(f->cmd_bearbeiten_ABBRUCH->isEnabled());
    // The stock-value overview, after the list: 5 x 2.00 + 4 x 2.50 net, 3 articles.
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Lager_vk_netto->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->lbl_Lager_anzahl_artikel->text(), QStringLiteral("3"));
    EXPECT_EQ(f->Combo_MwST_Satz->currentText(), QStringLiteral("19"));
    EXPECT_TRUE(this->dialoge.verify());
}

// More articles than one page: the window shows the first page at once and the rest when it is
// read beside it; count, sort and filters then cover every article.
TYPED_TEST(ArtikelverwaltungFenster, LangeListeZeigtDieErsteSeiteUndDannAlle)
{
    // 150 more, "Wasser 000" to "Wasser 149", every third with stock; the three of the
    // fixture come before them by name.
    const int mehr = 150;
    {
        auto t = Public::transaktion_beginnen();
        for (int i = 0; i < mehr; ++i)
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                         "Bestand) VALUES (?, ?, ?)"),
                          {QStringLiteral("W-%1").arg(mehr - i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Wasser %1").arg(i, 3, 10, QLatin1Char('0')),
                           i % 3 == 0 ? 1 : 0}),
                      QString());
        t->Commit();
    }
    const int alle = mehr + 3;
    // The grid's text in the list's column of that name.
    const auto spalte = [](Artikelverwaltung *f, int zeile, const char *name) {
        const int feld = int(f->Listen_Abfrage.spalten.indexOf(QString::fromLatin1(name)));
        return f->grdDataGrid->model()->index(zeile, feld).data(Qt::DisplayRole).toString();
    };
    Artikelverwaltung *f = this->oeffnen();
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(alle));
    ASSERT_EQ(f->grdDataGrid->model()->rowCount(), alle);
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(spalte(f, 3, "Artikel_Bezeichnung"), QStringLiteral("Wasser 000"));
    EXPECT_EQ(spalte(f, alle - 1, "Artikel_Bezeichnung"), QStringLiteral("Wasser 149"));

    // A header click sorts every article anew: by article number, "A-1" ... "C-1", "W-001".
    Q_EMIT f->grdDataGrid->HeadClick(
        int(f->Listen_Abfrage.spalten.indexOf(QStringLiteral("Artikel_Nr"))));
    artikelfenster_nachladen();
    ASSERT_EQ(f->grdDataGrid->model()->rowCount(), alle);
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(alle));
    EXPECT_EQ(spalte(f, 3, "Artikel_Nr"), QStringLiteral("W-001"));
    EXPECT_EQ(spalte(f, alle - 1, "Artikel_Nr"), QStringLiteral("W-150"));

    // A filter: stock above nil, the fixture's two and every third water.
    f->Check_BestandgroesserNull->click();
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(2 + mehr / 3));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 2 + mehr / 3);
    // With a search text that fewer than a page hold, all at once: 141, 144 and 147, still in
    // article-number order (147 is W-003).
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Artikel_Bezeichnung"));
    f->txt_Suchstring->setText(QStringLiteral("Wasser 14"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("3"));
    EXPECT_EQ(spalte(f, 0, "Artikel_Bezeichnung"), QStringLiteral("Wasser 147"));
    EXPECT_TRUE(this->dialoge.verify());
}

// A list longer than a page: its count is never a wrong figure (until its IDs are read it
// says it has at least the page), Ctrl+End right after the opening goes to the last article
// of the whole list, a sort and a print take every article, and a search counts what it finds,
// fewer or more than a page.
TYPED_TEST(ArtikelverwaltungFenster, LangeListeZaehltRichtigUndReichtBisZumEnde)
{
    // 250 more, "Wasser 000" to "Wasser 249" with the numbers "W-250" down to "W-001"; the
    // three of the fixture come before them by name and by number.
    const int mehr = 250;
    {
        auto t = Public::transaktion_beginnen();
        for (int i = 0; i < mehr; ++i)
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) "
                                         "VALUES (?, ?)"),
                          {QStringLiteral("W-%1").arg(mehr - i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Wasser %1").arg(i, 3, 10, QLatin1Char('0'))}),
                      QString());
        t->Commit();
    }
    const int alle = mehr + 3;
    const auto spalte = [](Artikelverwaltung *f, int zeile, const char *name) {
        const int feld = int(f->Listen_Abfrage.spalten.indexOf(QString::fromLatin1(name)));
        return f->grdDataGrid->model()->index(zeile, feld).data(Qt::DisplayRole).toString();
    };
    const auto ans_ende = [](Artikelverwaltung *f) {
        f->grdDataGrid->setFocus();
        QTest::keyClick(f->grdDataGrid, Qt::Key_End, Qt::ControlModifier);
    };
    const auto id_von = [this](const QString &nummer) {
        return this->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"), {nummer});
    };
    const QString mindestens_seite = QStringLiteral("mindestens 100");
    // Right after a load the count says the list has at least its page, or (where its IDs
    // came while the window let events run) the whole count: never the page's 100 alone. Its
    // label shows either text whole.
    const auto sofort_gezaehlt = [&](Artikelverwaltung *f, int ganz) {
        const QString text = f->lbl_Anzahl_DS->text();
        EXPECT_TRUE(text == mindestens_seite || text == QString::number(ganz))
            << text.toStdString();
        EXPECT_EQ(textbreite::befunde(f, QStringLiteral("Artikelverwaltung"))
                      .filter(QStringLiteral("lbl_Anzahl_DS"))
                      .join(u'\n')
                      .toStdString(),
                  "");
    };

    Artikelverwaltung *f = this->oeffnen();
    sofort_gezaehlt(f, alle);
    ans_ende(f);
    EXPECT_EQ(f->grdDataGrid->currentIndex().row(), alle - 1);
    EXPECT_EQ(f->ID_Nummer->text(), id_von(QStringLiteral("W-001")));
    EXPECT_EQ(spalte(f, alle - 1, "Artikel_Bezeichnung"), QStringLiteral("Wasser 249"));
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(alle));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), alle);
    // Rows of later pages, read by their IDs, in the list's order.
    for (const int zeile : {99, 100, 150, 202, 250})
        EXPECT_EQ(spalte(f, zeile, "Artikel_Bezeichnung"),
                  QStringLiteral("Wasser %1").arg(zeile - 3, 3, 10, QLatin1Char('0')));

    // A header click sorts every article by number, then backwards.
    const int nummernspalte = int(f->Listen_Abfrage.spalten.indexOf(QStringLiteral("Artikel_Nr")));
    Q_EMIT f->grdDataGrid->HeadClick(nummernspalte);
    sofort_gezaehlt(f, alle);
    ans_ende(f);
    EXPECT_EQ(f->grdDataGrid->currentIndex().row(), alle - 1);
    EXPECT_EQ(f->ID_Nummer->text(), id_von(QStringLiteral("W-250")));
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(alle));
    Q_EMIT f->grdDataGrid->HeadClick(nummernspalte);
    artikelfenster_nachladen();
    EXPECT_EQ(spalte(f, 0, "Artikel_Nr"), QStringLiteral("W-250"));
    EXPECT_EQ(spalte(f, 120, "Artikel_Nr"), QStringLiteral("W-130"));
    ans_ende(f);
    EXPECT_EQ(f->ID_Nummer->text(), id_von(QStringLiteral("A-1")));

    // The printed list, asked for right after a load, holds every article.
    f->cmd_ansicht_refresh->click();
    f->cmd_export_grid_to_Katalog2->click();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("liste.html"));
    ASSERT_TRUE(
        forms::instance<artikel::Datareport_Artikel_Katalog_002>()->ExportReportHTML(datei));
    QFile html(datei);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString gedruckt = QString::fromUtf8(html.readAll());
    for (const char *nummer : {"A-1", "B-1", "C-1"})
        EXPECT_TRUE(gedruckt.contains(QLatin1String(nummer))) << nummer;
    for (int i = 1; i <= mehr; ++i)
        EXPECT_TRUE(gedruckt.contains(QStringLiteral("W-%1").arg(i, 3, 10, QLatin1Char('0')))) << i;
    forms::instance<artikel::Datareport_Artikel_Katalog_002>()->Unload();

    // Searches: "Wasser 14" in 10 names (140 to 149), at once; "Wasser 1" in exactly a page
    // (100 to 199), "Wasser" in every water, more than a page.
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Artikel_Bezeichnung"));
    f->txt_Suchstring->setText(QStringLiteral("Wasser 14"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("10"));
    f->txt_Suchstring->setText(QStringLiteral("Wasser 1"));
    sofort_gezaehlt(f, 100);
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("100"));
    f->txt_Suchstring->setText(QStringLiteral("Wasser"));
    sofort_gezaehlt(f, mehr);
    artikelfenster_nachladen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::number(mehr));
    ans_ende(f);
    EXPECT_EQ(f->grdDataGrid->currentIndex().row(), mehr - 1);
    EXPECT_EQ(spalte(f, mehr - 1, "Artikel_Bezeichnung"), QStringLiteral("Wasser 249"));
    EXPECT_TRUE(this->dialoge.verify());
}

// A search text that is no ID ends the load: the list shown before stays, with its count, its
// current article and its rest still coming, and the log says why; no box interrupts the typing.
TYPED_TEST(ArtikelverwaltungFenster, SucheOhneGueltigeIdLaesstDieListeStehen)
{
    {
        auto t = Public::transaktion_beginnen();
        for (int i = 0; i < 150; ++i)
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) "
                                         "VALUES (?, ?)"),
                          {QStringLiteral("W-%1").arg(i), QStringLiteral("Wasser %1").arg(i)}),
                      QString());
        t->Commit();
    }
    const QString cola =
        this->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr='C-1'"));
    Artikelverwaltung *f = this->oeffnen();
    artikelfenster_nachladen();
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("ID"));
    // The list anew, its rest read beside it; what still reads then goes on reading.
    f->cmd_ansicht_refresh->click();
    const QList<Public::Hintergrundabfrage *> leser =
        f->findChildren<Public::Hintergrundabfrage *>();
    QList<bool> liefen;
    for (const Public::Hintergrundabfrage *l : leser)
        liefen << l->laeuft();
    {
        Warnungen log;
        f->txt_Suchstring->setText(QStringLiteral("12x"));
        ASSERT_FALSE(log.zeilen().isEmpty());
        EXPECT_EQ(log.zeilen().last(),
                  QStringLiteral("artikelliste_laden: die Suche nach ID braucht eine ganze Zahl, "
                                 "nicht \"12x\""));
    }
    for (qsizetype i = 0; i < leser.size(); ++i)
        EXPECT_EQ(leser[i]->laeuft(), liefen[i]);
    artikelfenster_nachladen();
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 153);
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("153"));

    f->txt_Suchstring->setText(cola);
    ASSERT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    for (const char *text : {"x", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        Warnungen log;
        f->txt_Suchstring->setText(cola + QLatin1String(text));
        EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 1);
        EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
        EXPECT_EQ(f->ID_Nummer->text(), cola);
        EXPECT_EQ(f->ARTIKEL_ID, cola);
        EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Cola"));
        EXPECT_TRUE(f->cmd_bearbeite_DS->isEnabled());
        EXPECT_FALSE(log.zeilen().isEmpty());
    }
    EXPECT_TRUE(this->dialoge.verify());
}

// Closing the window stops what it still reads beside it (here a read that would never end on
// each of its readers) instead of waiting for it: the reads end, give the window nothing and
// show nothing, and the log says they were stopped.
TYPED_TEST(ArtikelverwaltungFenster, SchliessenHaeltDieAbfragenDanebenAn)
{
    Artikelverwaltung *f = this->oeffnen();
    const QPointer<Artikelverwaltung> fenster(f);
    Protokollzeilen protokoll;
    const QList<Public::Hintergrundabfrage *> leser =
        f->findChildren<Public::Hintergrundabfrage *>();
    ASSERT_FALSE(leser.isEmpty());
    std::atomic<int> begonnen {0};
    std::deque<std::atomic<long>> ende(leser.size());
    int angekommen = 0;
    for (qsizetype i = 0; i < leser.size(); ++i) {
        std::atomic<long> &e = ende[size_t(i)];
        e = -1;
        leser[i]->starten(endlose_abfrage(TypeParam::brauchtServer, begonnen, e),
                          [&](const ado::Recordset &, const QString &) { ++angekommen; });
    }
    // No events meanwhile: the window's first paint would start its own overview instead.
    while (begonnen < leser.size())
        QThread::yieldCurrentThread();
    artikelfenster_schliessen();
    // Gone with its readers, which waited for their threads to end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
    for (const std::atomic<long> &e : ende)
        while (e == -1)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    for (const std::atomic<long> &e : ende)
        EXPECT_EQ(e, ado::hr::OperationCancelled);
    EXPECT_EQ(angekommen, 0);
    EXPECT_EQ(protokoll.zeilen(),
              QStringList(leser.size(), QStringLiteral("info: Hintergrundabfrage abgebrochen")));
    EXPECT_TRUE(this->dialoge.verify());
}

// The category boxes of the article and of the list's filters hold an empty entry and then their
// level's categories in the order of the rows; empty names and other levels stay out. A tab
// shown later reads them anew.
TYPED_TEST(ArtikelverwaltungFenster, KategorielistenJeEbeneInDerReihenfolgeDerZeilen)
{
    const std::pair<const char *, int> zeilen[] = {{"Obst", 2},   {"Säfte", 1},  {"", 1},
                                                   {"Zitrus", 3}, {"Bio", 1},    {"Alt", 4},
                                                   {"Äpfel", 2},  {"Birnen", 3}, {"Zucker", 1}};
    const auto anlegen = [](const char *kategorie, int nr) {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel_Kategorie (Kategorie, Nr) VALUES (?, ?)"),
                      {QString::fromUtf8(kategorie), nr}),
                  QString());
    };
    QStringList erwartet[3] = {{QString()}, {QString()}, {QString()}};
    for (const auto &[kategorie, nr] : zeilen) {
        ASSERT_NO_FATAL_FAILURE(anlegen(kategorie, nr));
        if (nr <= 3 && *kategorie)
            erwartet[nr - 1] << QString::fromUtf8(kategorie);
    }
    const auto eintraege = [](const QComboBox *c) {
        QStringList e;
        for (int i = 0; i < c->count(); ++i)
            e << c->itemText(i);
        return e;
    };
    Artikelverwaltung *f = this->oeffnen();
    const std::pair<QComboBox *, QComboBox *> boxen[] = {
        {f->Combo_Kategorie, f->Combo_Kategorie2},
        {f->Combo_KategorieB, f->Combo_Kategorie2B},
        {f->Combo_KategorieC, f->Combo_Kategorie2C}};
    for (int ebene = 0; ebene < 3; ++ebene) {
        SCOPED_TRACE(ebene + 1);
        EXPECT_EQ(eintraege(boxen[ebene].first), erwartet[ebene]);
        EXPECT_EQ(eintraege(boxen[ebene].second), erwartet[ebene]);
    }

    ASSERT_NO_FATAL_FAILURE(anlegen("Beeren", 2));
    erwartet[1] << QStringLiteral("Beeren");
    f->SSTab1->setCurrentIndex(1);
    for (int ebene = 0; ebene < 3; ++ebene) {
        SCOPED_TRACE(ebene + 1);
        EXPECT_EQ(eintraege(boxen[ebene].first), erwartet[ebene]);
    }
    EXPECT_TRUE(this->dialoge.verify());
}

// The window opens on the own view once one is set up, and with the widths stored for the view it
// opens on.
TYPED_TEST(ArtikelverwaltungFenster, OeffnetMitAnsichtUndBreitenWieGespeichert)
{
    const QString kategorie = artikel::fenster_artikelverwaltung;
    const QString breite = QStringLiteral("Width");
    Public::config_db_speichern(kategorie, artikel::breiten_objekt(0, 2), breite,
                                QStringLiteral("1201"));
    Public::config_db_speichern(kategorie, artikel::breiten_objekt(artikel::eigene_ansicht, 1),
                                breite, QStringLiteral("1501"));
    Artikelverwaltung *f = this->oeffnen();
    EXPECT_EQ(f->SSTab1_Ansicht->currentIndex(), 0);
    EXPECT_EQ(f->grdDataGrid->ColWidth(2), 1200);
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Public::config_db_speichern(kategorie, artikel::eigene_ansicht_objekt(),
                                QStringLiteral("Felder"), QStringLiteral("Artikel_Nr,EAN"));
    f = this->oeffnen();
    EXPECT_EQ(f->SSTab1_Ansicht->currentIndex(), artikel::eigene_ansicht);
    ASSERT_EQ(f->grdDataGrid->model()->columnCount(), 3);
    EXPECT_EQ(f->grdDataGrid->ColWidth(1), 1500);
    EXPECT_TRUE(this->dialoge.verify());
}

// The filter boxes are placed over their columns once the window has shown its list.
TYPED_TEST(ArtikelverwaltungFenster, FilterfelderStehenNachDemErstenBildUeberIhrenSpalten)
{
    Artikelverwaltung *f = this->oeffnen();
    artikelfenster_nachladen();
    QTableView *raster = f->grdDataGrid;
    // Each shown box stands at the same distance from its column's left edge.
    std::optional<int> abstand;
    int gezeigt = 0;
    for (int i : f->txt_suchfeld.indices()) {
        QLineEdit *box = f->txt_suchfeld(i);
        if (i == 0 || !box->isVisible())
            continue;
        ++gezeigt;
        EXPECT_FALSE(raster->isColumnHidden(i)) << i;
        const int hier = box->x() - raster->columnViewportPosition(i);
        if (!abstand)
            abstand = hier;
        EXPECT_EQ(hier, *abstand) << i;
        EXPECT_EQ(box->width(), raster->columnWidth(i) - forms::twips(20)) << i;
    }
    EXPECT_GE(gezeigt, 3);
    EXPECT_TRUE(this->dialoge.verify());
}

// Each keystroke in the search box loads the list again; the filter boxes stay where they stood,
// over their columns, whatever rows the search leaves.
TYPED_TEST(ArtikelverwaltungFenster, FilterfelderBleibenBeimTippenUeberIhrenSpalten)
{
    Artikelverwaltung *f = this->oeffnen();
    artikelfenster_nachladen();
    QTableView *raster = f->grdDataGrid;
    const auto lagen = [f, raster] {
        QVector<std::pair<int, QPoint>> l;
        for (int i : f->txt_suchfeld.indices()) {
            QLineEdit *box = f->txt_suchfeld(i);
            if (i == 0 || !box->isVisible())
                continue;
            const int kante =
                raster->viewport()
                    ->mapTo(box->parentWidget(), QPoint(raster->columnViewportPosition(i), 0))
                    .x();
            EXPECT_EQ(box->x(), kante + forms::twips(120)) << i;
            l.append({i, box->pos()});
        }
        return l;
    };
    const QVector<std::pair<int, QPoint>> vorher = lagen();
    ASSERT_GE(vorher.size(), 3);
    for (const char *tasten : {"4", "001235", "9"}) {
        SCOPED_TRACE(tasten);
        QTest::keyClicks(f->txt_Suchstring, QString::fromLatin1(tasten));
        EXPECT_EQ(lagen(), vorher);
    }
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("0"));
    EXPECT_TRUE(this->dialoge.verify());
}

// A column width the user drags stays while a search is typed key by key (each key loads the
// list again), and the window stores it when it closes.
TYPED_TEST(ArtikelverwaltungFenster, GezogeneSpaltenbreiteBleibtBeimTippen)
{
    Artikelverwaltung *f = this->oeffnen();
    artikelfenster_nachladen();
    forms::DataGrid *raster = f->grdDataGrid;
    const int spalte = 2;
    ASSERT_FALSE(raster->isColumnHidden(spalte));
    raster->horizontalHeader()->resizeSection(spalte, raster->columnWidth(spalte) + 40);
    const int gezogen = raster->ColWidth(spalte);
    for (const auto &[tasten, anzahl] : {std::pair {"4", "3"}, {"00123", "3"}, {"6", "1"}}) {
        SCOPED_TRACE(tasten);
        QTest::keyClicks(f->txt_Suchstring, QString::fromLatin1(tasten));
        EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::fromLatin1(anzahl));
        EXPECT_EQ(raster->ColWidth(spalte), gezogen);
        EXPECT_TRUE(raster->isColumnHidden(0));
    }
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = this->oeffnen();
    EXPECT_EQ(f->grdDataGrid->ColWidth(spalte), gezogen);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, ZeilenwahlZeigtDenArtikelInDenFeldern)
{
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 2);
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Cola"));
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Nr), QStringLiteral("C-1"));
    EXPECT_EQ(f->ARTIKEL_ID,
              this->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr='C-1'")));
    // "<" goes back one row and shows that article.
    f->Command_zurueck->click();
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Birnensaft"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, NeuerArtikelWirdGespeichertUndInDerListeGezeigt)
{
    Artikelverwaltung *f = this->oeffnen();
    f->cmd_neu_DS->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("NEU"));
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f->txtFields(1)->isReadOnly());
    EXPECT_TRUE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_FALSE(f->grdDataGrid->isEnabled());
    // The defaults of a new article.
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QString());
    EXPECT_EQ(this->box(f, artikel::feld::Bestand), QStringLiteral("0"));
    EXPECT_EQ(this->box(f, artikel::feld::Lagerartikel), QStringLiteral("ja"));
    // No store exists yet: none is made up.
    EXPECT_EQ(this->box(f, 23), QString());
    EXPECT_EQ(this->box(f, artikel::feld::MwSt_Satz), QStringLiteral("19"));

    f->txtFields(artikel::feld::Artikel_Nr)->setText(QStringLiteral("D-1"));
    f->txtFields(artikel::feld::Artikel_Bezeichnung)->setText(QStringLiteral("Dattelsirup"));
    f->txtFields(artikel::feld::Bestand)->setText(QStringLiteral("7"));
    f->txtFields(artikel::feld::VK)->setText(QStringLiteral("10"));
    // The gross price follows the net price.
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("11,90"));
    f->cmd_SPEICHERN->click();

    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE "
                                         "Artikel_Nr='D-1'")),
              QStringLiteral("Dattelsirup"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT VK_brutto FROM Artikel WHERE Artikel_Nr='D-1'")),
              QStringLiteral("11,9"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("4"));
    // The saved article is the list's current row and shows in the boxes.
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Dattelsirup"));
    EXPECT_TRUE(f->txtFields(1)->isReadOnly());
    EXPECT_TRUE(f->grdDataGrid->isEnabled());
    EXPECT_TRUE(this->dialoge.verify());
}

// Duplicating shows its run in the notice window: the count is painted while the copies are
// made, and the window is gone when the run has ended.
TYPED_TEST(ArtikelverwaltungFenster, DuplizierenZeigtDenFortschritt)
{
    Artikelverwaltung *f = this->oeffnen();
    class Anzeige : public QObject
    {
    public:
        QStringList gemalt;
        int balken = -1;
        bool eventFilter(QObject *objekt, QEvent *ereignis) override
        {
            auto *fenster = qobject_cast<Hinweis_fenster *>(objekt ? objekt->parent() : nullptr);
            if (ereignis->type() == QEvent::Paint && fenster && objekt == fenster->INFO1
                && fenster->ProgressBar1->isVisible() && !fenster->cmd_ok->isVisible()) {
                gemalt << fenster->INFO1->text();
                balken = fenster->ProgressBar1->value();
            }
            return false;
        }
    } anzeige;
    qApp->installEventFilter(&anzeige);
    this->dialoge.expectInput(QStringLiteral("3"), artikel::anzahl_frage,
                              artikel::duplizieren_titel);
    this->dialoge.expectMessage(
        QStringLiteral("Die Kopie des aktuellen Datensatzes wurde 3 Mal erstellt."));
    f->cmd_Kopie_DS->click();
    qApp->removeEventFilter(&anzeige);
    // The first and the last count at least.
    for (int i : {1, 3})
        EXPECT_TRUE(anzeige.gemalt.contains(
            QStringLiteral("\n\n%1 von insgesamt 3 Datensätzen wurden dupliziert. Bitte warten...")
                .arg(i)))
            << i << ": " << anzeige.gemalt.join(u'|').toStdString();
    EXPECT_EQ(anzeige.balken, 3);
    EXPECT_FALSE(forms::isInstanceLoaded<Hinweis_fenster>());
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel")), QStringLiteral("6"));
    EXPECT_TRUE(this->dialoge.verify());
}

// Categories and the storage place typed on an article join their pick lists on save; another
// workstation's change meanwhile is not overwritten; closing with unsaved input asks first.
TYPED_TEST(ArtikelverwaltungFenster, AuswahllistenFremdeAenderungUndSchliessen)
{
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 1); // Birnensaft
    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::Kategorie2)->setText(QStringLiteral("Säfte"));
    f->txtFields(artikel::feld::Lagerort)->setText(QStringLiteral("Regal 7"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Nr FROM Artikel_Kategorie WHERE Kategorie = "
                                         "'Säfte'")),
              QStringLiteral("2"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Lagerorte WHERE Lagerort = "
                                         "'Regal 7'")),
              QStringLiteral("1"));

    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::EAN)->setText(QStringLiteral("999"));
    // Another workstation renames it meanwhile.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Artikel_Bezeichnung "
                                                         "= 'Birne' WHERE Artikel_Nr = 'B-1'")),
              QString());
    this->dialoge.expectMessage(Public::datensatz_geaendert_meldung(), forms::vbNo,
                                QStringLiteral("Datensatz geändert"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(this->box(f, artikel::feld::EAN), QStringLiteral("999"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT EAN FROM Artikel WHERE Artikel_Nr = 'B-1'")),
              QStringLiteral("4001235"));

    this->dialoge.expectMessage(artikel::schliessen_frage, forms::vbNo, artikel::schliessen_titel);
    f->Unload();
    EXPECT_TRUE(forms::isInstanceLoaded<Artikelverwaltung>());
    this->dialoge.expectMessage(artikel::schliessen_frage, forms::vbYes, artikel::schliessen_titel);
    f->Unload();
    EXPECT_FALSE(forms::isInstanceLoaded<Artikelverwaltung>());
    EXPECT_TRUE(this->dialoge.verify());
}

// After a save the pick lists of the article and of the list's filters hold the category and the
// storage place the article brought in, a filter keeps its choice, and the empty search box
// takes the saved article's value of the search column, which the list is then searched by.
TYPED_TEST(ArtikelverwaltungFenster, SpeichernFuelltAuswahllistenUndSuchfeld)
{
    Artikelverwaltung *f = this->oeffnen();
    ASSERT_EQ(f->Combo_suche_in_Spalte->currentText(), QStringLiteral("EAN"));
    ASSERT_TRUE(f->txt_Suchstring->text().isEmpty());
    this->zeile_waehlen(f, 1); // Birnensaft
    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::Kategorie2)->setText(QStringLiteral("Säfte"));
    f->txtFields(artikel::feld::Lagerort)->setText(QStringLiteral("Regal 7"));
    {
        // A filter typed meanwhile, not yet searched by.
        const QSignalBlocker b(f->Combo_Kategorie2B);
        f->Combo_Kategorie2B->setCurrentText(QStringLiteral("Säfte"));
    }
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    for (QComboBox *c :
         std::initializer_list<QComboBox *> {f->Combo_KategorieB, f->Combo_Kategorie2B})
        EXPECT_GE(c->findText(QStringLiteral("Säfte")), 0) << c->objectName().toStdString();
    for (QComboBox *c : std::initializer_list<QComboBox *> {f->Combo_LAGERORT_im_Lagerl_Auswahl,
                                                            f->Combo_LAGERORT_im_Lagerl_Auswahl2})
        EXPECT_GE(c->findText(QStringLiteral("Regal 7")), 0) << c->objectName().toStdString();
    EXPECT_EQ(f->Combo_Kategorie2B->currentText(), QStringLiteral("Säfte"));
    EXPECT_EQ(f->txt_Suchstring->text(), QStringLiteral("4001235"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Birnensaft"));

    // A search box that holds text keeps it.
    f->txt_Suchstring->setText(QStringLiteral("4001"));
    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::Artikel_Nr)->setText(QStringLiteral("B-2"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->txt_Suchstring->text(), QStringLiteral("4001"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE EAN = '4001235'")),
              QStringLiteral("B-2"));
    EXPECT_TRUE(this->dialoge.verify());
}

// "aktualisieren" reads the serial numbers of the shown article again: one added at another
// workstation shows, with the count.
TYPED_TEST(ArtikelverwaltungFenster, SeriennummernAktualisieren)
{
    Artikelverwaltung *f = this->oeffnen();
    f->SSTab1->setCurrentIndex(artikel::tab_bestand);
    EXPECT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems.Count(), 0);
    ASSERT_EQ(f->cmd_einzelne_SN_Liste_laden->text(), QStringLiteral("aktualisieren"));
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (?, ?)"),
                  {f->ID_Nummer->text().toInt(), QStringLiteral("SN-0815")}),
              QString());
    EXPECT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems.Count(), 0);
    f->cmd_einzelne_SN_Liste_laden->click();
    ASSERT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems.Count(), 1);
    EXPECT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems(1)->SubItems(1), QStringLiteral("SN-0815"));
    EXPECT_EQ(f->lbl_gefundene_Seriennummern->text(), QStringLiteral("1 Einträge"));
    EXPECT_TRUE(this->dialoge.verify());
}

// "Kategorien verwalten..." and "Lagerorte verwalten..." hand their table to the table explorer
// at rest and while a record is edited, and take a click where they are drawn, also when the
// several-stores frame is shown.
TYPED_TEST(ArtikelverwaltungFenster, VerwaltenKnoepfeGebenIhreTabelleWeiter)
{
    const artikel::Artikelverweise vorher = artikel::artikelverweise();
    QStringList gezeigt;
    artikel::Artikelverweise v = vorher;
    v.tabelle_bearbeiten = [&gezeigt](const QString &tabelle) {
        gezeigt << tabelle;
    };
    artikel::artikelverweise_setzen(v);
    Artikelverwaltung *f = this->oeffnen();
    const struct
    {
        QPushButton *knopf;
        int reiter;
        const char *tabelle;
    } faelle[] = {
        {f->cmd_Kategrorie_verwalten, 1, "Artikel_Kategorie"},
        {f->Lagerorte_verwalten, 3, "Lagerorte"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        f->SSTab1->setCurrentIndex(fall.reiter);
        f->Frame_UnterLager->show();
        const QRect r = fall.knopf->geometry().adjusted(2, 2, -2, -2);
        for (const QPoint p :
             {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_EQ(fall.knopf->parentWidget()->childAt(p), fall.knopf) << p.x() << "," << p.y();
        for (QPushButton *zustand : {static_cast<QPushButton *>(nullptr), f->cmd_bearbeite_DS}) {
            if (zustand)
                zustand->click();
            gezeigt.clear();
            EXPECT_TRUE(fall.knopf->isEnabled()) << f->DATENSATZ_STATUS.toStdString();
            fall.knopf->click();
            EXPECT_EQ(gezeigt, QStringList {QString::fromLatin1(fall.tabelle)});
        }
        f->cmd_bearbeiten_ABBRUCH->click();
        EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    }
    artikel::artikelverweise_setzen(vorher);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, AenderungWirdGespeichert)
{
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 1); // Birnensaft
    f->cmd_bearbeite_DS->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->befehle.speicherung.ALTER_HAUPT_BESTAND, QStringLiteral("4"));
    f->txtFields(artikel::feld::Artikel_Bezeichnung)
        ->setText(QStringLiteral("Birnensaft naturtrüb"));
    f->txtFields(artikel::feld::Bestand)->setText(QStringLiteral("6"));
    f->cmd_SPEICHERN->click();

    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE "
                                         "Artikel_Nr='B-1'")),
              QStringLiteral("Birnensaft naturtrüb"));
    EXPECT_EQ(text::Val(this->zelle(
                  QStringLiteral("SELECT Bestand FROM Artikel WHERE Artikel_Nr='B-1'"))),
              6);
    // The empty search box took the article's EAN (the search column): the list shows it.
    EXPECT_EQ(f->txt_Suchstring->text(), QStringLiteral("4001235"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung),
              QStringLiteral("Birnensaft naturtrüb"));
    EXPECT_TRUE(this->dialoge.verify());
}

// The VAT list always shows the rate of the VAT box: an article shown, a rate typed or picked, a
// rate the list lacks (nothing chosen), the list picked at rest (it goes back), a new article.
TYPED_TEST(ArtikelverwaltungFenster, MwStListeZeigtDenSatzDesFeldes)
{
    Artikelverwaltung *f = this->oeffnen();
    const auto gleich = [f](const char *satz) {
        EXPECT_EQ(f->Combo_MwST_Satz->currentText().trimmed(), QString::fromUtf8(satz));
        EXPECT_EQ(text::Val(f->Combo_MwST_Satz->currentText()),
                  text::Val(f->txtFields(artikel::feld::MwSt_Satz)->text()));
    };
    this->zeile_waehlen(f, 2); // Cola, 7 %
    gleich("7");
    f->Combo_MwST_Satz->setCurrentIndex(0); // picked at rest: the box keeps its rate
    EXPECT_EQ(this->box(f, artikel::feld::MwSt_Satz), QStringLiteral("7"));
    gleich("7");
    this->zeile_waehlen(f, 0); // Apfelsaft, 19 %
    gleich("19");

    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    f->Combo_MwST_Satz->setCurrentIndex(1);
    EXPECT_EQ(this->box(f, artikel::feld::MwSt_Satz), QStringLiteral("7"));
    gleich("7");
    f->txtFields(artikel::feld::MwSt_Satz)->setText(QStringLiteral("19"));
    gleich("19");
    f->txtFields(artikel::feld::MwSt_Satz)->setText(QStringLiteral("16"));
    EXPECT_EQ(f->Combo_MwST_Satz->currentIndex(), -1);
    f->cmd_bearbeiten_ABBRUCH->click();
    gleich("19");

    this->zeile_waehlen(f, 2);
    f->cmd_neu_DS->click();
    EXPECT_EQ(this->box(f, artikel::feld::MwSt_Satz), QStringLiteral("19"));
    gleich("19");
    EXPECT_TRUE(this->dialoge.verify());
}

// A new article starts in the store most articles keep stock in; the goods receipt preselects an
// article's main store, else its own first store, else that one.
TYPED_TEST(ArtikelverwaltungFenster, NeuerArtikelBekommtEinVorhandenesLager)
{
    const auto id = [this](const char *nr) {
        return this
            ->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"),
                    {QString::fromUtf8(nr)})
            .toInt();
    };
    ASSERT_EQ(artikel::vorgabelager(), QString());
    for (const auto &[nr, lager] :
         {std::pair {"A-1", "Hauptlager"}, std::pair {"B-1", "Hauptlager"},
          std::pair {"B-1", "Filiale Nord"}, std::pair {"C-1", "Außenlager"}})
        ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Artikel_Lager (Lager, "
                                                             "Artikel_ID, Bestand_Lager) VALUES "
                                                             "(?, ?, 1)"),
                                              {QString::fromUtf8(lager), id(nr)}),
                  QString());
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET Hauptlager = 'Filiale Nord' WHERE "
                                 "Artikel_Nr = 'A-1'")),
              QString());
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Artikel (Artikel_Nr) VALUES "
                                                         "('D-1')")),
              QString());
    EXPECT_EQ(artikel::vorgabelager(), QStringLiteral("Hauptlager"));
    for (const auto &[nr, lager] :
         {std::pair {"A-1", "Filiale Nord"}, std::pair {"B-1", "Filiale Nord"},
          std::pair {"C-1", "Außenlager"}, std::pair {"D-1", "Hauptlager"}})
        EXPECT_EQ(artikel::artikel_lager_vorwahl(id(nr)), QString::fromUtf8(lager)) << nr;

    Artikelverwaltung *f = this->oeffnen();
    f->cmd_neu_DS->click();
    EXPECT_EQ(this->box(f, 23), QStringLiteral("Hauptlager"));
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Hauptlager"));
    EXPECT_TRUE(this->dialoge.verify());
}

// A new article's main store: its box and the main-store list show the same store, before the
// save and as stored after it, and the stock tab shows what that store holds.
TYPED_TEST(ArtikelverwaltungFenster, NeuerArtikelZeigtSeinLagerInBoxUndListe)
{
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Artikel_Lager (Lager, "
                                                         "Artikel_ID, Bestand_Lager) VALUES "
                                                         "('Hauptlager', ?, 1)"),
                                          {this->zelle(QStringLiteral("SELECT ID FROM Artikel "
                                                                      "WHERE Artikel_Nr = 'A-1'"))
                                               .toInt()}),
              QString());
    Artikelverwaltung *f = this->oeffnen();
    f->cmd_neu_DS->click();
    EXPECT_EQ(this->box(f, artikel::feld::Hauptlager), QStringLiteral("Hauptlager"));
    EXPECT_EQ(f->Combo_HauptLager_Auswahl->currentText(), QStringLiteral("Hauptlager"));
    f->txtFields(artikel::feld::Artikel_Nr)->setText(QStringLiteral("D-1"));
    f->txtFields(artikel::feld::Bestand)->setText(QStringLiteral("7"));
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    const QString gespeichert =
        this->zelle(QStringLiteral("SELECT Hauptlager FROM Artikel WHERE Artikel_Nr = 'D-1'"));
    EXPECT_EQ(gespeichert, QStringLiteral("Hauptlager"));
    EXPECT_EQ(this->box(f, artikel::feld::Hauptlager), gespeichert);
    EXPECT_EQ(f->Combo_HauptLager_Auswahl->currentText(), gespeichert);
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f->txt_Lager->text(), gespeichert);
    EXPECT_EQ(f->Combo_HauptLager_Auswahl->currentText(), gespeichert);
    // Kept in no store row yet: the main store holds the whole stock.
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("7"));
    EXPECT_TRUE(this->dialoge.verify());
}

// The save reads every number box strictly: letters in a price box are refused with the box's
// name and nothing is written; the window's own forms (the loaded "2,975", the computed net price
// "10.084") are stored as they read.
TYPED_TEST(ArtikelverwaltungFenster, ZahlenfelderWerdenStrengGelesen)
{
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 1); // Birnensaft
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("2,975"));
    f->txtFields(32)->setText(QStringLiteral("zwölf")); // VK3
    this->dialoge.expectMessage(QStringLiteral("Im Feld \"VK3\" steht \"zwölf\". Bitte geben Sie "
                                               "dort eine Zahl von 0 bis 99999,999 ein."),
                                forms::vbOK, artikel::speichern_titel);
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(this->dialoge.verify());
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(this->box(f, 32), QStringLiteral("zwölf"));
    const QString vk3 = QStringLiteral("SELECT VK3 FROM Artikel WHERE Artikel_Nr='B-1'");
    EXPECT_EQ(text::Val(this->zelle(vk3)), 0);

    // A sale price below 0 is refused; a return is a cancellation.
    f->txtFields(32)->setText(QStringLiteral("0"));
    f->txtFields(artikel::feld::VK)->setText(QStringLiteral("-5,00"));
    this->dialoge.expectMessage(QStringLiteral("Im Feld \"VK\" steht \"")
                                    + this->box(f, artikel::feld::VK)
                                    + QStringLiteral("\". Bitte geben Sie dort eine Zahl von 0 "
                                                     "bis 99999,999 ein."),
                                forms::vbOK, artikel::speichern_titel);
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(this->dialoge.verify());
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(text::CDbl(this->zelle(QStringLiteral("SELECT VK FROM Artikel WHERE "
                                                    "Artikel_Nr='B-1'")))
                  .value_or(-1),
              2.5);
    f->txtFields(artikel::feld::VK)->setText(QStringLiteral("2,50"));
    f->txtFields(artikel::feld::VK_brutto)->setText(QStringLiteral("2,975"));

    f->txtFields(32)->setText(QStringLiteral("1.234,5"));
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(text::CDbl(this->zelle(vk3)).value_or(-1), 1234.5);
    EXPECT_EQ(text::CDbl(this->zelle(QStringLiteral("SELECT VK_brutto FROM Artikel WHERE "
                                                    "Artikel_Nr='B-1'")))
                  .value_or(-1),
              2.975);

    // A gross price typed: the net price the window computes has three decimals.
    this->zeile_waehlen(f, 1);
    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::VK_brutto)->setText(QStringLiteral("12"));
    EXPECT_EQ(this->box(f, artikel::feld::VK), QStringLiteral("10,084"));
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(text::CDbl(this->zelle(QStringLiteral("SELECT VK FROM Artikel WHERE "
                                                    "Artikel_Nr='B-1'")))
                  .value_or(-1),
              10.084);
    EXPECT_TRUE(this->dialoge.verify());
}

// What the user types into a price or the stock is read by the one rule of typed numbers:
// "1.234" (a thousand, or a little more than one) is refused naming the box and computes no
// gross price; "1.234,5" and "2,5" are read as written. The net price the window computes from a
// typed gross price ("10.084") stays its own number.
TYPED_TEST(ArtikelverwaltungFenster, GetippteZahlenNachDerEinenRegel)
{
    Artikelverwaltung *f = this->oeffnen();
    const auto tippen = [f](int index, const QString &text) {
        QLineEdit *box = f->txtFields(index);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        EXPECT_EQ(box->text(), text) << "typed as it stands, the comma a comma";
    };
    const auto wert = [this](const char *spalte) {
        return text::CDbl(this->zelle(QStringLiteral("SELECT ") + QString::fromLatin1(spalte)
                                      + QStringLiteral(" FROM Artikel WHERE Artikel_Nr='B-1'")))
            .value_or(-1);
    };
    const auto mehrdeutig = [](const QString &feld, const QString &text) -> QString {
        const QString ohne = QString(text).remove(u'.');
        const QString komma = QString(text).replace(u'.', u',');
        return QStringLiteral("Im Feld \"") + feld + QStringLiteral("\" steht \"") + text
            + QStringLiteral("\". Das ist nicht eindeutig: gemeint sein kann ") + ohne
            + QStringLiteral(" oder ") + komma
            + QStringLiteral(". Bitte schreiben Sie die Zahl ohne Punkt (") + ohne
            + QStringLiteral(") oder mit Komma (") + komma + QStringLiteral(").");
    };

    this->zeile_waehlen(f, 1); // Birnensaft: VK 2,5, 19 %, stock 4
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    for (const int box : {artikel::feld::VK, artikel::feld::Bestand}) {
        const QString vorher = this->box(f, box);
        tippen(box, QStringLiteral("1.234"));
        // No gross price from 1,234 net at 19 % (1,46846).
        EXPECT_NE(this->box(f, artikel::feld::VK_brutto),
                  QString::number(std::round(1.234 * 119.0) / 100.0, 'f', 2));
        this->dialoge.expectMessage(mehrdeutig(artikel::feldname(box), QStringLiteral("1.234")),
                                    forms::vbOK, artikel::speichern_titel);
        f->cmd_SPEICHERN->click();
        EXPECT_TRUE(this->dialoge.verify());
        EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
        EXPECT_EQ(this->box(f, box), QStringLiteral("1.234"));
        EXPECT_EQ(wert("VK"), 2.5);
        EXPECT_EQ(wert("Bestand"), 4);
        tippen(box, vorher);
    }

    // 1.234,5 net at 19 %: the gross price in cents the window shows and stores.
    tippen(artikel::feld::VK, QStringLiteral("1.234,5"));
    const double brutto = std::round(1234.5 * 119.0) / 100.0;
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("1.469,06"));
    tippen(artikel::feld::Bestand, QStringLiteral("2,5"));
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(this->dialoge.verify());
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(wert("VK"), 1234.5);
    EXPECT_EQ(wert("VK_brutto"), brutto);
    EXPECT_EQ(wert("Bestand"), 2.5);

    // A gross price typed: the net price the window computes keeps its three decimals.
    this->zeile_waehlen(f, 1);
    f->cmd_bearbeite_DS->click();
    tippen(artikel::feld::VK_brutto, QStringLiteral("12"));
    const double netto = std::round(12.0 / 1.19 * 1000.0) / 1000.0;
    EXPECT_EQ(this->box(f, artikel::feld::VK), QString::number(netto, 'f', 3).replace(u'.', u','));
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(this->dialoge.verify());
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(wert("VK"), netto);
    EXPECT_EQ(wert("VK_brutto"), 12);
}

// Amounts show in the German form, with every place they have and at least the cents, thousands
// grouped as the window's other amounts: as stored, as the price rule computes them, and after a
// save. Saving unchanged keeps every stored amount to the last place; what is typed is stored as
// typed, a point as the one rule of typed numbers reads it.
TYPED_TEST(ArtikelverwaltungFenster, BetraegeDeutschUndGenauWieGespeichert)
{
    this->ausfuehren(QStringLiteral(
        "UPDATE Artikel SET EK = 6.71, VK = 20.94, VK_brutto = 24.92, VK2 = 1234.5, VK3 = 0.125, "
        "Pfand_brutto = 0.25, VPE1_VK_brutto = 12 WHERE Artikel_Nr = 'A-1'"));
    Artikelverwaltung *f = this->oeffnen();
    const auto gespeichert = [this](const char *spalte) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT ") + QString::fromLatin1(spalte)
                                      + QStringLiteral(" FROM Artikel WHERE Artikel_Nr = 'A-1'"));
        const auto wert = text::Currency::fromVariant(rs.Fields(0).Value());
        return wert ? wert->toText() : QStringLiteral("?");
    };
    const auto tippen = [f](int index, const QString &text) {
        QLineEdit *box = f->txtFields(index);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    struct Fall
    {
        int feld;
        const char *spalte, *gezeigt, *gespeichert;
    };
    const Fall faelle[] = {
        {artikel::feld::EK, "EK", "6,71", "6.71"},
        {artikel::feld::VK, "VK", "20,94", "20.94"},
        {artikel::feld::VK_brutto, "VK_brutto", "24,92", "24.92"},
        {31, "VK2", "1.234,50", "1234.5"},
        {32, "VK3", "0,125", "0.125"},
        {38, "Pfand_brutto", "0,25", "0.25"},
        {52, "VPE1_VK_brutto", "12,00", "12"},
    };
    const auto pruefen = [&](const char *wann) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(std::string(wann) + " " + fall.spalte);
            EXPECT_EQ(this->box(f, fall.feld), QString::fromLatin1(fall.gezeigt));
            EXPECT_EQ(gespeichert(fall.spalte), QString::fromLatin1(fall.gespeichert));
        }
    };
    this->zeile_waehlen(f, 0); // Apfelsaft
    ASSERT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Apfelsaft"));
    pruefen("gezeigt");
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    pruefen("bearbeitet");
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    this->zeile_waehlen(f, 0);
    pruefen("unverändert gespeichert");

    // A gross price typed: the net price the rule computes (three places at 19 %) shows German.
    f->cmd_bearbeite_DS->click();
    tippen(artikel::feld::VK_brutto, QStringLiteral("25,10"));
    const double netto = std::round(25.10 / 1.19 * 1000.0) / 1000.0;
    const QString netto_text = QString::number(netto, 'f', 3);
    EXPECT_EQ(this->box(f, artikel::feld::VK), QString(netto_text).replace(u'.', u','));
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("25,10"));
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(gespeichert("VK_brutto"), QStringLiteral("25.1"));
    EXPECT_EQ(gespeichert("VK"), netto_text);
    this->zeile_waehlen(f, 0);
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("25,10"));

    // A net price typed, the gross one computed in cents; a point typed is a decimal point, and
    // the box keeps it as typed.
    f->cmd_bearbeite_DS->click();
    tippen(artikel::feld::VK, QStringLiteral("1000"));
    EXPECT_EQ(this->box(f, artikel::feld::VK_brutto), QStringLiteral("1.190,00"));
    tippen(artikel::feld::EK, QStringLiteral("24.92"));
    EXPECT_EQ(this->box(f, artikel::feld::EK), QStringLiteral("24.92"));
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(this->dialoge.verify());
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(gespeichert("VK"), QStringLiteral("1000"));
    EXPECT_EQ(gespeichert("VK_brutto"), QStringLiteral("1190"));
    EXPECT_EQ(gespeichert("EK"), QStringLiteral("24.92"));
    this->zeile_waehlen(f, 0);
    EXPECT_EQ(this->box(f, artikel::feld::EK), QStringLiteral("24,92"));
    EXPECT_EQ(this->box(f, artikel::feld::VK), QStringLiteral("1.000,00"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, AbbruchBringtDieTexteZurueckUndSchreibtNichts)
{
    Artikelverwaltung *f = this->oeffnen();
    // Cancel after Edit: the texts as they were when editing began.
    f->cmd_bearbeite_DS->click();
    f->txtFields(artikel::feld::Artikel_Bezeichnung)->setText(QStringLiteral("Apfelmus"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Apfelsaft"));
    EXPECT_TRUE(f->txtFields(1)->isReadOnly());
    EXPECT_TRUE(f->cmd_neu_DS->isEnabled());
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    // Cancel after New: the article shown before comes back, nothing is stored.
    f->cmd_neu_DS->click();
    f->txtFields(artikel::feld::Artikel_Bezeichnung)->setText(QStringLiteral("Entwurf"));
    f->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Apfelsaft"));
    EXPECT_NE(f->ID_Nummer->text(), QString());
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT count(*) FROM Artikel")), QStringLiteral("3"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT count(*) FROM Artikel WHERE "
                                         "Artikel_Bezeichnung='Apfelmus'")),
              QStringLiteral("0"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, EntfernenImRasterFragtUndNeinLaesstDenArtikel)
{
    Artikelverwaltung *f = this->oeffnen();
    this->dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
        forms::vbNo, QStringLiteral("Löschen bestätigen"));
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(f->grdDataGrid, &taste);
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT count(*) FROM Artikel")), QStringLiteral("3"));

    this->dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT count(*) FROM Artikel WHERE Artikel_Nr='A-1'")),
              QStringLiteral("0"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("2"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, ScannerSuchtInRuheNachDerEan)
{
    Artikelverwaltung *f = this->oeffnen();
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Artikel_Nr"));
    // As the main window hands a code to the active window.
    Public::ScannerEmpfaenger &empfaenger = *f;
    QString code = QStringLiteral("4001236");
    empfaenger.serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(f->Combo_suche_in_Spalte->currentText(), QStringLiteral("EAN"));
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    EXPECT_EQ(this->box(f, artikel::feld::Artikel_Bezeichnung), QStringLiteral("Cola"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, BearbeitenOhneArtikelWarntUndBleibtInRuhe)
{
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Artikel")), QString());
    Artikelverwaltung *f = this->oeffnen();
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->cmd_bearbeite_DS->isEnabled());
    this->dialoge.expectMessage(QStringLiteral("Bitte erst einen gültigen Artikel markieren!"),
                                forms::vbOK, QStringLiteral("Kein Datensatz gewählt"));
    f->cmd_bearbeite_DS_Click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_TRUE(this->dialoge.verify());
}

// ">" past the last article shows none and leaves nothing unsaved, on every tab that loads the
// shown article: the window closes with the program, asking nothing.
TYPED_TEST(ArtikelverwaltungFenster, WeiterHinterDenLetztenArtikelHaeltDasSchliessenNicht)
{
    for (int tab = 1; tab <= 5; ++tab) {
        SCOPED_TRACE(tab);
        Artikelverwaltung *f = this->oeffnen();
        f->SSTab1->setCurrentIndex(tab);
        this->zeile_waehlen(f, 2);
        EXPECT_TRUE(this->dialoge.verify());
        this->dialoge.expectMessage(artikel::nicht_markiert_text, forms::vbOK,
                                    artikel::nicht_markiert_titel);
        QTest::mouseClick(f->Command_weiter, Qt::LeftButton);
        EXPECT_TRUE(this->dialoge.verify());
        EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
        EXPECT_FALSE(f->befehle.ungespeichert());
        EXPECT_TRUE(f->Unload(forms::vbFormMDIForm));
        EXPECT_TRUE(this->dialoge.verify());
        EXPECT_FALSE(forms::isInstanceLoaded<Artikelverwaltung>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The article's id by its number.
qint64 id_von(const char *nr)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr=?"),
                                     {QString::fromLatin1(nr)})
        .toLongLong();
}

TYPED_TEST(ArtikelverwaltungFenster, BestandsreiterWaehltDieLageroptionNachDenLagerzeilen)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    const qint64 apfel = id_von("A-1");
    ASSERT_EQ(
        Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Hauptlager='Lager 2'")),
        QString());
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Lager (Artikel_ID, Lager, Bestand_Lager, "
                                 "Mindest_Bestand_Lager) VALUES (?, 'Lager 1', 2, 1), "
                                 "(?, 'Lager 2', 3, 0)"),
                  {apfel, apfel}),
              QString());
    Artikelverwaltung *f = this->oeffnen(); // Apfelsaft is the first row
    f->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(f->Option_BEstandspflege_art(1)->isChecked());
    EXPECT_FALSE(f->Frame_UnterLager->isHidden());
    EXPECT_EQ(f->txtFields(artikel::feld::Bestand)->toolTip(),
              QStringLiteral("Der Gesamtbestand wird aus der Summe der einzelnen Lager "
                             "automatisch berechnet..."));
    EXPECT_EQ(f->Tablelle_Lager->ListItems.Count(), 2);
    // The stock fields show the article's main store.
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Lager 2"));
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("3"));
    EXPECT_EQ(f->lbl_einzelne_SN_Bestandshinweis->text(), artikel::sn_bestandshinweis(true, true));

    // An article without store rows: one store, white boxes, the panel hidden.
    f->SSTab1->setCurrentIndex(0);
    this->zeile_waehlen(f, 1);
    f->SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(f->Option_BEstandspflege_art(0)->isChecked());
    EXPECT_TRUE(f->Frame_UnterLager->isHidden());
    EXPECT_EQ(f->txtFields(artikel::feld::Bestand)->toolTip(),
              QStringLiteral("Hier den Bestand eingeben..."));
    EXPECT_EQ(f->lbl_einzelne_SN_Bestandshinweis->text(), artikel::sn_bestandshinweis(true, false));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, BundleWahlSetztDieBundleFelder)
{
    const qint64 apfel = id_von("A-1");
    const qint64 cola = id_von("C-1");
    Artikelverwaltung *f = this->oeffnen();
    // An empty bundle list: the pick still sets the state and the buttons.
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f->BUndle_Art_DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->lbl_Bundle_Artikel_SAve_Status->text(), QStringLiteral("(Bearbeiten)"));
    EXPECT_TRUE(f->cmd_art_Bundle_neu_artikel->isEnabled());
    EXPECT_EQ(f->NEUE_ART_BUNDLE_ID, 0);

    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, "
                                 "ZUSATZ_ARTIKEL, Menge) VALUES (?, ?, 2)"),
                  {apfel, cola}),
              QString());
    f->SSTab1->setCurrentIndex(0);
    f->SSTab1->setCurrentIndex(3);
    ASSERT_EQ(f->Tabelle_Bundle->ListItems.Count(), 1);
    f->Tabelle_Bundle->setSelectedItem(f->Tabelle_Bundle->ListItems(1));
    f->Tabelle_Bundle_Click();
    EXPECT_EQ(f->lbl_bundle_Artikel_Bez->text(), QStringLiteral("Cola"));
    EXPECT_EQ(f->NEUE_ART_BUNDLE_ID, cola);
    EXPECT_EQ(f->txt_bundle_Menge->text(), QStringLiteral("2"));
    f->txt_bundle_Artikel_ID->clear();
    EXPECT_EQ(f->NEUE_ART_BUNDLE_ID, 0);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, AngebotspreisWahlFuelltDieFelderNurBeimBearbeiten)
{
    const qint64 apfel = id_von("A-1");
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, Menge_verfügbar, "
                                 "Angebot_Datum_Start, Angebot_Zeit_Start, Angebot_Datum_Ende, "
                                 "Angebot_Zeit_Ende, vkNetto1, vkBrutto1) VALUES (?, 10, ?, ?, "
                                 "?, ?, 1.5, 1.79)"),
                  {apfel, QDate(2027, 2, 1), QTime(8, 30), QDate(2027, 2, 28), QTime(18, 5)}),
              QString());
    Artikelverwaltung *f = this->oeffnen();
    f->SSTab1->setCurrentIndex(2);
    ASSERT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 1);
    // At rest a click changes no edit field.
    f->Tabelle_Angebotspreise->setSelectedItem(f->Tabelle_Angebotspreise->ListItems(1));
    f->Tabelle_Angebotspreise_Click();
    EXPECT_EQ(f->txt_Angebotspreise_Menge->text(), QString());

    f->cmd_bearbeite_DS->click();
    f->Tabelle_Angebotspreise->setSelectedItem(f->Tabelle_Angebotspreise->ListItems(1));
    f->Tabelle_Angebotspreise_Click();
    EXPECT_EQ(f->txt_Angebotspreise_Menge->text(), QStringLiteral("10"));
    EXPECT_EQ(f->txt_Zeit_von_Angebotspreise(0)->text(), QStringLiteral("08"));
    EXPECT_EQ(f->txt_Zeit_von_Angebotspreise(1)->text(), QStringLiteral("30"));
    EXPECT_EQ(f->txt_Zeit_bis_Angebotspreise(0)->text(), QStringLiteral("18"));
    EXPECT_EQ(f->txt_Zeit_bis_Angebotspreise(1)->text(), QStringLiteral("05"));
    EXPECT_EQ(f->txt_DATUM_von_Angebotspreise->date(), QDate(2027, 2, 1));
    EXPECT_EQ(f->txt_DATUM_bis_Angebotspreise->date(), QDate(2027, 2, 28));
    EXPECT_EQ(f->Angebotspreise_Art_DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, MausradUndPfeileBewegenDieListeUmEineZeile)
{
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) "
                                     "VALUES (?, ?)"),
                      {QStringLiteral("Z-%1").arg(i), QStringLiteral("Zwieback %1").arg(i, 2)}),
                  QString());
    Artikelverwaltung *f = this->oeffnen();
    QWidget *ansicht = f->grdDataGrid->viewport();
    QScrollBar *raster = f->grdDataGrid->verticalScrollBar();
    ASSERT_GT(raster->maximum(), 2);
    const auto rad = [ansicht](int delta) {
        const QPointF p(10, 10);
        QWheelEvent e(p, ansicht->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: spontaneous, through notify.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(ansicht, &e);
    };
    // Before any press in the grid the wheel leaves the list alone.
    rad(-120);
    EXPECT_EQ(f->VScroll_grid->value(), 1);
    EXPECT_EQ(raster->value(), 0);

    QTest::mouseClick(ansicht, Qt::LeftButton, {}, QPoint(10, 10));
    rad(-120); // towards the user: one row down
    EXPECT_EQ(f->VScroll_grid->value(), 2);
    EXPECT_EQ(raster->value(), 1);
    rad(120); // away: one row up
    EXPECT_EQ(f->VScroll_grid->value(), 1);
    EXPECT_EQ(raster->value(), 0);
    rad(120); // at the minimum nothing moves
    EXPECT_EQ(f->VScroll_grid->value(), 1);
    EXPECT_EQ(raster->value(), 0);

    // The bar's arrows move the list as they point, whichever way the wheel turned last.
    rad(-120);
    rad(-120);
    ASSERT_EQ(raster->value(), 2);
    f->VScroll_grid->triggerAction(QAbstractSlider::SliderSingleStepSub); // up arrow
    EXPECT_EQ(raster->value(), 1);
    rad(120);
    ASSERT_EQ(raster->value(), 0);
    f->VScroll_grid->triggerAction(QAbstractSlider::SliderSingleStepAdd); // down arrow
    EXPECT_EQ(raster->value(), 1);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, HilfeSymboleUndVerlaufsOptionenSchalten)
{
    public3::Hilfe_Symbole_sichtbar = false;
    Artikelverwaltung *f = this->oeffnen();
    EXPECT_TRUE(f->help(0)->isHidden());
    f->show_help->click();
    EXPECT_FALSE(f->help(0)->isHidden());
    EXPECT_FALSE(f->help(11)->isHidden());
    f->show_help->click();
    EXPECT_TRUE(f->help(0)->isHidden());
    public3::Hilfe_Symbole_sichtbar = false;

    f->Option_Bestands_Verlauf_Auswahl(1)->click();
    EXPECT_FALSE(f->txt_DATUM_von_Bestandsverlauf->isHidden());
    EXPECT_FALSE(f->txt_DATUM_bis_Bestandsverlauf->isHidden());
    f->Option_Bestands_Verlauf_Auswahl(0)->click();
    EXPECT_TRUE(f->txt_DATUM_von_Bestandsverlauf->isHidden());

    // The serial-number box keeps a number as typed, letters and signs too.
    f->cmd_bearbeite_DS->click();
    QTest::keyClicks(f->txt_einzelne_SN_Liste_hinzufuegen, QStringLiteral("a1-2,3"));
    EXPECT_EQ(f->txt_einzelne_SN_Liste_hinzufuegen->text(), QStringLiteral("a1-2,3"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(ArtikelverwaltungFenster, EigeneAnsichtUndReiternamenBleibenJeArbeitsplatz)
{
    // Without an own view the window opens on the first view, which shows columns.
    Artikelverwaltung *f = this->oeffnen();
    EXPECT_EQ(f->SSTab1_Ansicht->currentIndex(), 0);
    EXPECT_GT(f->grdDataGrid->model()->columnCount(), 5);
    // A new name for the tab "Info 2" is kept; an empty answer changes nothing.
    f->SSTab1->setCurrentIndex(5);
    f->SSTab2->setCurrentIndex(2);
    const QString frage =
        QStringLiteral("Bitte geben Sie einen neuen Namen für diese Registrierkarte an...\r\r");
    this->dialoge.expectInput(QStringLiteral("Pflegehinweise"), frage,
                              QStringLiteral("Feldbezeichnung ändern"));
    f->SSTab2_DblClick();
    this->dialoge.expectInput(QString(), frage, QStringLiteral("Feldbezeichnung ändern"));
    f->SSTab2_DblClick();
    EXPECT_EQ(f->SSTab2->tabText(2), QStringLiteral("Pflegehinweise"));
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Public::config_db_speichern(QStringLiteral("Artikelverwaltung"),
                                QStringLiteral("grdDataGrid_Ansicht_4"), QStringLiteral("Felder"),
                                QStringLiteral("Artikel_Nr,EAN"));
    f = this->oeffnen();
    EXPECT_EQ(f->SSTab1_Ansicht->currentIndex(), artikel::eigene_ansicht);
    ASSERT_EQ(f->grdDataGrid->model()->columnCount(), 3);
    EXPECT_EQ(f->grdDataGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("EAN"));
    EXPECT_EQ(f->SSTab2->tabText(2), QStringLiteral("Info 2")); // until the tab is shown
    f->SSTab1->setCurrentIndex(5);
    EXPECT_EQ(f->SSTab2->tabText(2), QStringLiteral("Pflegehinweise"));
    // Choosing a search column goes back to the first view.
    f->SSTab1->setCurrentIndex(0);
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Artikel_Nr"));
    EXPECT_EQ(f->SSTab1_Ansicht->currentIndex(), 0);
    EXPECT_TRUE(this->dialoge.verify());
}

// The list's default widths are widened for the columns' titles and first rows at the first load
// with rows and kept while the view, the fonts and the columns stay: a search keeps the columns
// as wide as before, also where its rows are narrower; a larger font and other columns are
// measured anew.
TYPED_TEST(ArtikelverwaltungFenster, StandardbreitenBleibenBisSchriftOderSpaltenWechseln)
{
    const QString lang =
        QStringLiteral("Apfel-Mango-Maracuja-Direktsaft naturtrüb in der 1-Liter-Glasflasche");
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN) "
                                 "VALUES ('D-1', ?, '4001237')"),
                  {lang}),
              QString());
    const QStringList eans = {QStringLiteral("4001234"), QStringLiteral("4001235"),
                              QStringLiteral("4001236"), QStringLiteral("4001237")};
    // Pixels the EAN column needs in a font: its widest code and the margin of 12.
    const auto ean_breite = [&eans](const QFont &schrift) {
        const QFontMetrics m(schrift);
        int b = 0;
        for (const QString &e : eans)
            b = std::max(b, m.horizontalAdvance(e) + 12);
        return b;
    };
    constexpr int name_spalte = 4, ean_spalte = 2, hoechstens = 220;
    Artikelverwaltung *f = this->oeffnen();
    QTableView *raster = f->grdDataGrid;
    const auto breiten = [raster] {
        QVector<int> b;
        for (int i = 0; i < raster->model()->columnCount(); ++i)
            b << raster->columnWidth(i);
        return b;
    };
    ASSERT_EQ(raster->model()->headerData(name_spalte, Qt::Horizontal).toString(),
              QStringLiteral("Artikel_Bezeichnung"));
    ASSERT_EQ(raster->model()->headerData(ean_spalte, Qt::Horizontal).toString(),
              QStringLiteral("EAN"));
    const QVector<int> erste = breiten();
    EXPECT_EQ(erste.at(name_spalte), hoechstens);
    EXPECT_EQ(erste.at(ean_spalte), ean_breite(raster->font()));

    f->txt_Suchstring->setText(QStringLiteral("4001236"));
    ASSERT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    EXPECT_EQ(breiten(), erste);

    QFont gross = raster->font();
    gross.setPointSizeF(QFontInfo(gross).pointSizeF() * 2);
    raster->setFont(gross);
    f->txt_Suchstring->clear();
    ASSERT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("4"));
    EXPECT_EQ(raster->columnWidth(ean_spalte), ean_breite(gross));
    EXPECT_GT(raster->columnWidth(ean_spalte), erste.at(ean_spalte));

    // The own view with the EAN alone, then with the name before it: the name's column is
    // measured, not given the width the EAN's column had.
    const auto eigene_felder = [](const QString &felder) {
        Public::config_db_speichern(QStringLiteral("Artikelverwaltung"),
                                    QStringLiteral("grdDataGrid_Ansicht_4"),
                                    QStringLiteral("Felder"), felder);
    };
    eigene_felder(QStringLiteral("EAN"));
    f->SSTab1_Ansicht->setCurrentIndex(artikel::eigene_ansicht);
    ASSERT_EQ(raster->model()->columnCount(), 2);
    const int ean_allein = raster->columnWidth(1);
    EXPECT_GE(ean_allein, ean_breite(gross));
    eigene_felder(QStringLiteral("Artikel_Bezeichnung,EAN"));
    f->cmd_ansicht_refresh->click();
    ASSERT_EQ(raster->model()->columnCount(), 3);
    EXPECT_EQ(raster->columnWidth(1), hoechstens);
    EXPECT_EQ(raster->columnWidth(2), ean_allein);
    EXPECT_TRUE(this->dialoge.verify());
}

// The statistics tab's charts and lists are built when the tab is first shown, in the size the
// window has then; until then the window has none of them.
TYPED_TEST(ArtikelverwaltungFenster, StatistikansichtEntstehtMitIhremReiter)
{
    // The sales statistics read the invoices and their customers.
    ASSERT_TRUE(
        schema::tabellen_pruefen(pruef_DB_Rechnung::tabellen() + pruef_DB_Kunden::tabellen()));
    Artikelverwaltung *f = this->oeffnen();
    const char *ansicht[] = {"Picture_Statistik",
                             "SSTab_Statistik_Ansicht",
                             "RMChartX1",
                             "Tabelle_Statistik",
                             "ListView_Statistik_Detail",
                             "RMChart_Gewinn_Verlust",
                             "cmd_mail3_zwischenablage",
                             "cmd_copy_RMChart_Gewinn_Verlust_into_clipboard"};
    for (const char *name : ansicht)
        EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // The year choice is there at once: this year first, four before it.
    const int jahr = QDate::currentDate().year();
    ASSERT_EQ(f->Combo_Statistik_Auswahl->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f->Combo_Statistik_Auswahl->itemText(i), QString::number(jahr - i));
    EXPECT_EQ(f->Combo_Statistik_Auswahl->currentIndex(), 0);

    // Wider and higher than designed before the tab is shown: the view fits the window as it is.
    f->resize(f->width() + forms::twips(1000), f->height() + forms::twips(500));
    f->SSTab1->setCurrentIndex(6);
    for (const char *name : ansicht)
        EXPECT_NE(f->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_NE(f->Picture_Statistik, nullptr);
    EXPECT_TRUE(f->Picture_Statistik->isVisible());
    EXPECT_TRUE(f->RMChartX1->isVisible());
    EXPECT_EQ(f->Picture_Statistik->width(), forms::twips(f->layout().Picture_Statistik.width()));
    EXPECT_EQ(f->SSTab_Statistik_Ansicht->height(),
              forms::twips(f->layout().SSTab_Statistik_Ansicht.height()));
    const artikel::Artikellayout entwurf = artikel::Artikellayout::entwurf();
    EXPECT_GT(f->layout().Picture_Statistik.width(), entwurf.Picture_Statistik.width());
    // Its months are filled as before: twelve rows of this year.
    EXPECT_EQ(f->Tabelle_Statistik->ListItems.Count(), 12);

    // Shown again, the same view.
    QWidget *gebaut = f->Picture_Statistik;
    f->SSTab1->setCurrentIndex(0);
    f->SSTab1->setCurrentIndex(6);
    EXPECT_EQ(f->Picture_Statistik, gebaut);
    EXPECT_EQ(f->findChildren<chart::RMChart *>(QStringLiteral("RMChartX1")).size(), 1);
    EXPECT_TRUE(this->dialoge.verify());
}

// The parts of the detail tabs that hold no article box are built when their tab is first
// shown, also while an article is edited, in the size the window has then, and once; until then
// the window has none of them.
TYPED_TEST(ArtikelverwaltungFenster, ReiterteileEntstehenMitIhremReiter)
{
    Artikelverwaltung *f = this->oeffnen();
    const struct
    {
        int reiter;
        std::vector<const char *> teile;
        bool bearbeiten;
    } faelle[] = {
        {3, {"RMChart_Bestandsverlauf"}, false},
        {4, {"Tabelle_Statistik_Einkaufspreise", "RMChart_Einkaufspreis_verlauf"}, true},
        {5, {"WebBrowser"}, false},
    };
    for (const auto &fall : faelle)
        for (const char *name : fall.teile)
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;

    // Wider and higher than designed before the tabs are shown.
    f->resize(f->width() + forms::twips(1000), f->height() + forms::twips(500));
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.reiter);
        if (fall.bearbeiten)
            f->cmd_bearbeite_DS->click();
        f->SSTab1->setCurrentIndex(fall.reiter);
        for (const char *name : fall.teile) {
            const auto gebaut = f->findChildren<QWidget *>(QString::fromLatin1(name));
            ASSERT_EQ(gebaut.size(), 1) << name;
            EXPECT_TRUE(gebaut.front()->isVisible()) << name;
        }
        f->SSTab1->setCurrentIndex(0);
        f->SSTab1->setCurrentIndex(fall.reiter);
        for (const char *name : fall.teile)
            EXPECT_EQ(f->findChildren<QWidget *>(QString::fromLatin1(name)).size(), 1) << name;
        if (fall.bearbeiten) {
            f->cmd_bearbeiten_ABBRUCH->click();
            EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
        }
    }
    ASSERT_NE(f->WebBrowser, nullptr);
    EXPECT_EQ(f->WebBrowser->size(),
              QSize(forms::twips(f->layout().WebBrowser.width()),
                    forms::twips(f->layout().WebBrowser.height())));
    EXPECT_GT(f->layout().WebBrowser.width(), artikel::Artikellayout::entwurf().WebBrowser.width());
    EXPECT_TRUE(this->dialoge.verify());
}

// What works on a tab's parts works before that tab was ever shown: the chart copies, the
// purchase statistics of the price tab (the purchase tab then shows them), the document folder
// of the info tab's own tabs.
TYPED_TEST(ArtikelverwaltungFenster, ReiterteileDienenAuchUngezeigt)
{
    const artikel::Artikelverweise vorher = artikel::artikelverweise();
    artikel::Artikelverweise v = vorher;
    QStringList gefuellt;
    v.einkauf_statistik_zeigen = [&gefuellt](const QString &id, forms::ListView &tabelle,
                                             chart::RMChart &grafik) {
        gefuellt << tabelle.objectName() + QLatin1Char('/') + grafik.objectName();
        tabelle.ListItems.Clear();
        tabelle.ListItems.Add(QString())->setSubItems(1, QStringLiteral("Artikel ") + id);
    };
    artikel::artikelverweise_setzen(v);
    Artikelverwaltung *f = this->oeffnen();
    const QString id = f->ID_Nummer->text();

    for (QPushButton *kopie :
         {f->cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard,
          f->cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard}) {
        SCOPED_TRACE(kopie->objectName().toStdString());
        QGuiApplication::clipboard()->clear();
        this->dialoge.expectMessage(
            QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert und kann von Ihnen in "
                           "anderen Anwendungen wieder eingefügt werden."),
            forms::vbOK, QStringLiteral("Grafik in Zwischenablage übergeben"));
        kopie->click();
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    }

    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(gefuellt,
              QStringList {QStringLiteral(
                  "Tabelle_Statistik_Einkaufspreise/RMChart_Einkaufspreis_verlauf")});
    // Shown while editing, the purchase tab is not filled again: it shows what the price tab
    // filled.
    f->cmd_bearbeite_DS->click();
    f->SSTab1->setCurrentIndex(4);
    EXPECT_EQ(gefuellt.size(), 1);
    ASSERT_EQ(f->Tabelle_Statistik_Einkaufspreise->ListItems.Count(), 1);
    EXPECT_EQ(f->Tabelle_Statistik_Einkaufspreise->ListItems(1)->SubItems(1),
              QStringLiteral("Artikel ") + id);
    f->cmd_bearbeiten_ABBRUCH->click();

    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f->WebBrowser, nullptr);
    f->SSTab2->setCurrentIndex(1);
    f->SSTab2->setCurrentIndex(0);
    ASSERT_NE(f->WebBrowser, nullptr);
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/artikel/Dokumentablage/ ") + id;
    EXPECT_TRUE(QDir(ordner).exists()) << ordner.toStdString();
    artikel::artikelverweise_setzen(vorher);
    EXPECT_TRUE(this->dialoge.verify());
}

// Boxes on tabs never shown, typed into while editing, are saved as typed; nothing else of the
// stored article changes.
TYPED_TEST(ArtikelverwaltungFenster, BoxenUngezeigterReiterWerdenWieGetipptGespeichert)
{
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 1); // Birnensaft
    const QString id = f->ID_Nummer->text();
    const QStringList spalten = {QStringLiteral("Artikel_Nr"),
                                 QStringLiteral("Artikel_Bezeichnung"),
                                 QStringLiteral("EAN"),
                                 QStringLiteral("Bestand"),
                                 QStringLiteral("VK"),
                                 QStringLiteral("VK2"),
                                 QStringLiteral("MwSt_Satz"),
                                 QStringLiteral("VK_brutto"),
                                 QStringLiteral("Lieferant1"),
                                 QStringLiteral("Herstellungs_Ort"),
                                 QStringLiteral("Artikel_Info1"),
                                 QStringLiteral("Hauptlager"),
                                 QStringLiteral("Lagerartikel"),
                                 QStringLiteral("POS")};
    const auto zeile = [&] {
        QMap<QString, QString> z;
        for (const QString &s : spalten)
            z.insert(
                s, this->zelle(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(s), {id}));
        return z;
    };
    QMap<QString, QString> erwartet = zeile();
    ASSERT_EQ(erwartet.value(QStringLiteral("Artikel_Bezeichnung")), QStringLiteral("Birnensaft"));

    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    const struct
    {
        int feld;
        const char *spalte;
        const char *getippt;
    } faelle[] = {
        {artikel::feld::Lieferant1, "Lieferant1", "Obsthof Nord"}, // tab 4
        {13, "Herstellungs_Ort", "Bodensee"}, // tab 4
        {artikel::feld::Artikel_Info1, "Artikel_Info1", "kalt lagern"}, // tab 5, its own tab 2
    };
    for (const auto &fall : faelle) {
        QLineEdit *box = f->txtFields(fall.feld);
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(fall.getippt));
        ASSERT_EQ(box->text(), QString::fromUtf8(fall.getippt)) << fall.spalte;
        erwartet[QString::fromLatin1(fall.spalte)] = QString::fromUtf8(fall.getippt);
    }
    // A price on the price tab, typed the German way.
    QLineEdit *vk2 = f->txtFields(31);
    vk2->selectAll();
    QTest::keyClicks(vk2, QStringLiteral("3,10"));
    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));

    const QMap<QString, QString> gespeichert = zeile();
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE ID = ? AND VK2 = 3.1"),
                          {id}),
              QStringLiteral("1"));
    erwartet.remove(QStringLiteral("VK2"));
    for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it)
        EXPECT_EQ(gespeichert.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(this->dialoge.verify());
}

// The serial numbers shown on the stock tab are those of the article chosen in the list, at rest
// and while it is edited, the tab's first showing included.
TYPED_TEST(ArtikelverwaltungFenster, SeriennummernZeigenDenGewaehltenArtikel)
{
    const QString nummern[] = {QStringLiteral("A-1"), QStringLiteral("B-1")};
    QMap<QString, QString> seriennummer_von; // by article ID
    for (const QString &nr : nummern) {
        const QString id =
            this->zelle(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"), {nr});
        const QString sn = QStringLiteral("SN-") + nr;
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES "
                                     "(?, ?)"),
                      {id.toInt(), sn}),
                  QString());
        seriennummer_von.insert(id, sn);
    }
    Artikelverwaltung *f = this->oeffnen();
    const struct
    {
        int zeile;
        bool bearbeiten;
    } faelle[] = {{1, true}, {0, true}, {2, true}, {1, false}, {0, false}, {1, true}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::Message()
                     << "Zeile " << fall.zeile << ", bearbeiten " << fall.bearbeiten);
        f->SSTab1->setCurrentIndex(0);
        this->zeile_waehlen(f, fall.zeile);
        const QString id = f->ID_Nummer->text();
        if (fall.bearbeiten) {
            f->cmd_bearbeite_DS->click();
            ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
        }
        f->SSTab1->setCurrentIndex(artikel::tab_bestand);
        QStringList gezeigt;
        for (int i = 1; i <= f->Tablelle_einzelne_SN_Liste->ListItems.Count(); ++i)
            gezeigt << f->Tablelle_einzelne_SN_Liste->ListItems(i)->SubItems(1);
        const QStringList erwartet = seriennummer_von.contains(id)
            ? QStringList {seriennummer_von.value(id)}
            : QStringList {};
        EXPECT_EQ(gezeigt, erwartet);
        EXPECT_EQ(f->lbl_gefundene_Seriennummern->text(),
                  QString::number(erwartet.size()) + QStringLiteral(" Einträge"));
        if (fall.bearbeiten)
            f->cmd_bearbeiten_ABBRUCH->click();
    }
    EXPECT_TRUE(this->dialoge.verify());
}

// The pick lists of tabs first shown while an article is edited: the units, and the storage
// locations of the article's main store; what is picked from them is saved, the rest of the stored
// article stays.
TYPED_TEST(ArtikelverwaltungFenster, AuswahllistenEinesErstBeimBearbeitenGezeigtenReiters)
{
    const QStringList einheiten = {QStringLiteral("Kiste"), QStringLiteral("Flasche")};
    for (const QString &e : einheiten)
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Spalten_biblio (Bezeichnung, Art) VALUES (?, "
                                     "'Einheiten')"),
                      {e}),
                  QString());
    const QString hauptlager = QStringLiteral("Kühlraum");
    const std::pair<QString, QString> orte[] = {
        {QStringLiteral("Regal 1"), hauptlager},
        {QStringLiteral("Regal 2"), hauptlager},
        {QStringLiteral("Regal 9"), QStringLiteral("Nord")}};
    QStringList orte_im_hauptlager;
    for (const auto &[ort, lager] : orte) {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Lagerorte (Lagerort, Hauptlager) VALUES (?, ?)"),
                      {ort, lager}),
                  QString());
        if (lager == hauptlager)
            orte_im_hauptlager << ort;
    }
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET Hauptlager = ? WHERE Artikel_Nr = 'B-1'"),
                  {hauptlager}),
              QString());
    Artikelverwaltung *f = this->oeffnen();
    this->zeile_waehlen(f, 1); // Birnensaft
    const QString id = f->ID_Nummer->text();
    const QStringList spalten = {
        QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("EAN"),        QStringLiteral("Bestand"),
        QStringLiteral("VK"),         QStringLiteral("MwSt_Satz"),
        QStringLiteral("VK_brutto"),  QStringLiteral("Hauptlager"),
        QStringLiteral("POS")};
    const auto gespeichert = [&] {
        QStringList z;
        for (const QString &s : spalten)
            z << this->zelle(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(s), {id});
        return z;
    };
    const auto eintraege = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    const QStringList vorher = gespeichert();
    f->cmd_bearbeite_DS->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));

    f->SSTab1->setCurrentIndex(artikel::tab_artikeluebersicht);
    const QStringList liste = eintraege(f->Combo_Einheit);
    for (const QString &e : einheiten)
        EXPECT_TRUE(liste.contains(e)) << e.toStdString();
    f->Combo_Einheit->setCurrentIndex(f->Combo_Einheit->findText(einheiten.at(1)));
    EXPECT_EQ(this->box(f, artikel::feld::Einheit), einheiten.at(1));

    f->SSTab1->setCurrentIndex(artikel::tab_bestand);
    QStringList gezeigte_orte = eintraege(f->Combo_LAGERORT_im_Lagerl_Auswahl);
    gezeigte_orte.sort();
    // An empty entry first, as every storage-location list has.
    EXPECT_EQ(gezeigte_orte, QStringList {QString()} + orte_im_hauptlager);
    f->Combo_LAGERORT_im_Lagerl_Auswahl->setCurrentIndex(
        f->Combo_LAGERORT_im_Lagerl_Auswahl->findText(orte_im_hauptlager.at(1)));
    EXPECT_EQ(this->box(f, artikel::feld::Lagerort), orte_im_hauptlager.at(1));

    f->cmd_SPEICHERN->click();
    ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Einheit FROM Artikel WHERE ID = ?"), {id}),
              einheiten.at(1));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Lagerort FROM Artikel WHERE ID = ?"), {id}),
              orte_im_hauptlager.at(1));
    EXPECT_EQ(gespeichert(), vorher);
    EXPECT_TRUE(this->dialoge.verify());
}

// --- Layout and settings, without a database ----------------------------------------------

struct Groesse
{
    int breite;
    int hoehe;
};

artikel::Fenstermasse masse(Groesse g)
{
    return {g.breite, g.hoehe, g.breite - 120};
}

TEST(ArtikelverwaltungLayout, MehrBreiteWeitetDieFolgendenSteuerelementeUmGenauSoViel)
{
    artikel::Artikellayout a = artikel::Artikellayout::entwurf();
    artikel::layout_anpassen(a, masse({14820, 9200}));
    artikel::Artikellayout b = a;
    artikel::layout_anpassen(b, masse({15820, 9200}));
    const std::pair<const char *, int> breiter[] = {
        {"SSTab1", b.SSTab1.width() - a.SSTab1.width()},
        {"Frame_Liste", b.Frame_Liste.width() - a.Frame_Liste.width()},
        {"Liste_Suche", b.Liste_Suche.width() - a.Liste_Suche.width()},
        {"Picture_Artikel_Tabelle",
         b.Picture_Artikel_Tabelle.width() - a.Picture_Artikel_Tabelle.width()},
        {"grdDataGrid", b.grdDataGrid.width() - a.grdDataGrid.width()},
        {"Picture_Lagerwerte_uebersicht",
         b.Picture_Lagerwerte_uebersicht.width() - a.Picture_Lagerwerte_uebersicht.width()},
        {"SSTab2", b.SSTab2.width() - a.SSTab2.width()},
        {"txtFields(4)", b.txtInfo[0].width() - a.txtInfo[0].width()},
        {"txtFields(7)", b.txtInfo[3].width() - a.txtInfo[3].width()},
        {"SSTab_Statistik_Ansicht",
         b.SSTab_Statistik_Ansicht.width() - a.SSTab_Statistik_Ansicht.width()},
    };
    for (const auto &[name, mehr] : breiter)
        EXPECT_EQ(mehr, 1000) << name;
    // The margins of the rule stay.
    EXPECT_EQ(b.SSTab1.left() + b.SSTab1.width() + 300, 15820);
    EXPECT_EQ(b.Frame_Liste.width(), b.SSTab1.width() - 300);
    EXPECT_EQ(b.Picture_Artikel_Tabelle.left() + b.Picture_Artikel_Tabelle.width() + 130,
              b.Frame_Liste.width());
    EXPECT_EQ(b.Picture_Lagerwerte_uebersicht.left() + b.Picture_Lagerwerte_uebersicht.width() + 30,
              b.Frame_Liste.width());
    EXPECT_EQ(b.txtInfo[0].width(), b.SSTab2.width() - 200);
    // Heights do not change with the width, and the Menu_oben follows the inner width.
    EXPECT_EQ(b.grdDataGrid.height(), a.grdDataGrid.height());
    EXPECT_EQ(b.Menu_oben.width(), 15700);
}

TEST(ArtikelverwaltungLayout, MehrHoeheVerlaengertRasterUndSchiebtDieUebersicht)
{
    artikel::Artikellayout a = artikel::Artikellayout::entwurf();
    artikel::layout_anpassen(a, masse({14820, 9200}));
    artikel::Artikellayout b = a;
    artikel::layout_anpassen(b, masse({14820, 9700}));
    EXPECT_EQ(b.grdDataGrid.height() - a.grdDataGrid.height(), 500);
    EXPECT_EQ(b.Picture_Lagerwerte_uebersicht.top() - a.Picture_Lagerwerte_uebersicht.top(), 500);
    EXPECT_EQ(b.Picture_Lagerwerte_uebersicht.height(), a.Picture_Lagerwerte_uebersicht.height());
    EXPECT_EQ(b.Picture_Lagerwerte_uebersicht.top(),
              b.Picture_Artikel_Tabelle.top() + b.Picture_Artikel_Tabelle.height() + 30);
    EXPECT_EQ(b.Frame_Zusatz_optionen.height() - a.Frame_Zusatz_optionen.height(), 500);
    EXPECT_EQ(b.WebBrowser.height() - a.WebBrowser.height(), 500);
    EXPECT_EQ(b.RMChartX1.height() - a.RMChartX1.height(), 500);
    EXPECT_EQ(b.RMChartX1.width(), a.RMChartX1.width()); // the charts keep their width
}

TEST(ArtikelverwaltungLayout, NegativeGroessenLassenDasSteuerelementStehen)
{
    artikel::Artikellayout vorher = artikel::Artikellayout::entwurf();
    artikel::layout_anpassen(vorher, masse({14820, 9200}));
    // So narrow that every width would be negative, and as high as before.
    artikel::Artikellayout schmal = vorher;
    artikel::layout_anpassen(schmal, {200, 9200, 80});
    EXPECT_EQ(schmal.SSTab1.width(), vorher.SSTab1.width());
    EXPECT_EQ(schmal.grdDataGrid.width(), vorher.grdDataGrid.width());
    EXPECT_EQ(schmal.Menu_oben.width(), 80); // 80 is no negative size
    EXPECT_EQ(schmal.grdDataGrid.height(), vorher.grdDataGrid.height());
    // So low that the grid would get a negative height: the grid keeps its height, the
    // other steps still run (the tab strip takes what it can).
    artikel::Artikellayout niedrig = vorher;
    artikel::layout_anpassen(niedrig, masse({16820, 2600}));
    EXPECT_EQ(niedrig.SSTab1.height(), 2600 - 720 - 600);
    EXPECT_EQ(niedrig.Picture_Artikel_Tabelle.height(), vorher.Picture_Artikel_Tabelle.height());
    EXPECT_EQ(niedrig.grdDataGrid.width(), vorher.grdDataGrid.width() + 2000);
    EXPECT_EQ(niedrig.SSTab1.width(), vorher.SSTab1.width() + 2000);
}

TEST(ArtikelverwaltungEinstellungen, MwStSaetzeNachVorgabe)
{
    struct Fall
    {
        const char *vorgabe, *satz1, *satz2;
        QStringList eintraege;
    };
    const Fall faelle[] = {
        {"", "", "", {QStringLiteral("19"), QStringLiteral(" 7")}},
        {"0", "", "", {QStringLiteral("19"), QStringLiteral(" 7")}},
        {"x", "", "", {QStringLiteral("19"), QStringLiteral(" 7")}},
        {"1", "", "", {QStringLiteral("20"), QStringLiteral("10")}},
        {"2", "", "", {QStringLiteral("16"), QStringLiteral(" 7")}},
        {"3", " 7,5 ", "19", {QStringLiteral("7.5"), QStringLiteral("19")}},
        {"4", "7", "19", {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(artikel::mwst_eintraege(QString::fromUtf8(f.vorgabe), QString::fromUtf8(f.satz1),
                                          QString::fromUtf8(f.satz2)),
                  f.eintraege)
            << f.vorgabe;
}

TEST(ArtikelverwaltungEinstellungen, SeriennummernHinweisNachBestandspflege)
{
    EXPECT_EQ(artikel::sn_bestandshinweis(false, true), artikel::sn_bestandshinweis(false, false));
    EXPECT_EQ(artikel::sn_bestandshinweis(true, false),
              QStringLiteral("Bestandspflege Lagerverkauf ist aktiv. Bestand wird beim "
                             "hinzufügen von neuen Seriennummern im Hauptlager angepasst."));
    EXPECT_TRUE(artikel::sn_bestandshinweis(true, true).contains(QStringLiteral("Unterlager")));
}

} // namespace
