/*
 * Drives the article window's stock tab as a user would and checks what reaches the database. A
 * test first scripts the dialogs it expects, then opens the window, types and clicks, and finally
 * compares the article total, the store rows and often the stock log with the fixture's start
 * values of 5 in total, 2 in "Lager 1" and 3 in "Lager 2". The rule behind most of the numbers is
 * that a store row and the article total move by the same difference. Calling verify on the
 * scripted dialogs closes the check on the questions asked.
 */
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/lagerbestand.h"
#include "main/core/einstellungen.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/articles/lagerdaten.h"
#include "tests/support/lagersummen.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Opening of the question asked before serial numbers are assigned. The tests append
// lager2_hinweis to it, so the trailing blank line belongs to the expected text.
const QString frage_anfang = QStringLiteral(
    "Soll die Seriennummer diesem Artikel zugeordnet werden? Hier können einem Artikel mehrere "
    "Seriennummern zugeordnet werden, wenn diese pro Stück eine eigene nicht doppelt vergebene "
    "Nummer haben. Beim Verkauf kann dann in der Artikelsuche diese individuelle Nummer "
    "eingegeben werden und wird nach Abschluss des Verkauf aus der Zuordnung dann wieder "
    "gelöscht.\n\n");
// Names "Lager 2" literally and therefore fits only while daten_anlegen makes that the article's
// main store.
const QString lager2_hinweis =
    QStringLiteral(" Der Bestand wird im Lagerort:  Lager 2 ebenfalls um Menge 1 pro "
                   "Seriennummer erhöht.");

} // namespace

// The article window on one article (stock 5) kept in two stores, its main store "Lager 2"
// (3 pieces), with stock keeping of counter sales on; the stock tab shown, the article edited.
template<typename Art> class Lagerfenster : public Lagerdaten<Art>
{
protected:
    // The base version runs first, because the article can be inserted only once its tables exist.
    // The full table lists follow, since the window needs more than the few tables the base picks
    // out.
    void daten_anlegen() override
    {
        Lagerdaten<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Bestandspflege_Lagerverkauf"),
                                     QStringLiteral("1"));
        // The base class depends on Art, so its members are found only through "this->"; the tests
        // below need it for the same reason.
        id = this->artikel_anlegen(
            5, {{QStringLiteral("Lager 1"), 2}, {QStringLiteral("Lager 2"), 3}});
        // Has no WHERE and so sets the main store of the rows present now. Articles a test adds
        // later are not touched by it.
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = 'Lager 2'"));
    }
    // The window has to be gone before the base class takes the database down. Closing may only
    // schedule the deletion, and Qt carries out a deferred deletion when an event loop runs or, as
    // here, when the events are sent explicitly.
    void TearDown() override
    {
        artikelfenster_schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Lagerdaten<Art>::TearDown();
    }

    // Opens the window, shows the stock tab and starts editing, then confirms the state the tests
    // build on: edit mode, the second stock-keeping option checked, and the main store "Lager 2"
    // in the store box. It returns a pointer, so the checks are EXPECT; the ASSERT macros work
    // only in functions returning void. An article without store rows is set up by hand instead,
    // as ErsteZeileDesHauptlagersFragtNurNachFremderBuchung does.
    Artikelverwaltung *bearbeiten()
    {
        Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
        f->SSTab1->setCurrentIndex(3);
        f->cmd_bearbeite_DS->click();
        EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
        EXPECT_TRUE(f->Option_BEstandspflege_art(1)->isChecked());
        EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Lager 2"));
        return f;
    }

    // The entries of a list, in its order.
    static QStringList eintraege(const forms::ComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // The article made in daten_anlegen; 0 until then.
    qint32 id = 0;
};

// Runs each test below once for each database kind in Datenbankarten, with Artname supplying the
// names of the kinds.
TYPED_TEST_SUITE(Lagerfenster, Datenbankarten, Artname);

// Adding one serial number books one piece at once, before the article is saved: the total goes
// from 5 to 6 and "Lager 2" from 3 to 4. The saves that follow must not book that piece again,
// which is why the log size is checked as well as the stocks.
TYPED_TEST(Lagerfenster, SeriennummerBuchtIhrStueckEinmal)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(frage_anfang + lager2_hinweis, forms::vbYes, QString());
    Artikelverwaltung *f = this->bearbeiten();
    f->txt_einzelne_SN_Liste_hinzufuegen->setText(QStringLiteral("4711"));
    f->cmd_einzelne_SN_Liste_hinzufuegen->click();

    EXPECT_EQ(f->lbl_einzelne_SN_save_info->text(),
              QStringLiteral("Verknüpfe Seriennummer 4711 mit dem aktuellen Artikel."));
    EXPECT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems.Count(), 1);
    // The database and the boxes are both checked: a box left at the old stock would give the next
    // save a wrong starting point.
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 6);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 4);
    EXPECT_EQ(f->txtFields(artikel::feld::Bestand)->text(), QStringLiteral("6"));
    EXPECT_EQ(text::Val(f->txt_Bestand_Lager->text()), 4);

    // Saving the article afterwards books nothing more and asks nothing.
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 6);
    EXPECT_EQ(this->protokoll().size(), 1);

    // Removing it books the piece back, once.
    f->SSTab1->setCurrentIndex(0);
    f = this->bearbeiten();
    f->txt_einzelne_SN_Liste_hinzufuegen->setText(QStringLiteral("4711"));
    f->cmd_einzelne_SN_Liste_loeschen->click();
    EXPECT_EQ(f->Tablelle_einzelne_SN_Liste->ListItems.Count(), 0);
    // The removal has already taken the piece off. Saving the store afterwards must find no
    // difference, so the stocks end at 5 and 3 and the log at two rows, one for adding and one for
    // removing.
    f->cmd_Bestand_Lager_save->click();
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 3);
    EXPECT_EQ(this->protokoll().size(), 2);
    EXPECT_TRUE(dialoge.verify());
}

// A number typed with letters and signs is stored as typed, its piece booked once.
TYPED_TEST(Lagerfenster, SeriennummerMitBuchstabenBleibtWieGetippt)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(frage_anfang + lager2_hinweis, forms::vbYes, QString());
    Artikelverwaltung *f = this->bearbeiten();
    const QString sn = QStringLiteral("SN-VK-0001");
    // Sent key by key and not with setText, so that whatever the box does with single key presses
    // takes part. The text is compared before Return, which separates a change made while typing
    // from one made while storing.
    QTest::keyClicks(f->txt_einzelne_SN_Liste_hinzufuegen, sn);
    EXPECT_EQ(f->txt_einzelne_SN_Liste_hinzufuegen->text(), sn);
    // Return adds the number here, where the test before clicks the button.
    QTest::keyClick(f->txt_einzelne_SN_Liste_hinzufuegen, Qt::Key_Return);

    EXPECT_EQ(this->wert(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN WHERE Artikel_ID = ?"),
                         {this->id})
                  .toString(),
              sn);
    EXPECT_EQ(this->seriennummern(this->id), 1);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5 + 1);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 3 + 1);
    EXPECT_EQ(f->lbl_einzelne_SN_save_info->text(),
              QStringLiteral("Verknüpfe Seriennummer SN-VK-0001 mit dem aktuellen Artikel."));
    EXPECT_TRUE(dialoge.verify());
}

// Follows a list of numbers from the file to the booking. Reading and assigning are two separate
// clicks: the first only fills the import list, the second writes to the database, and each asks
// its own questions.
TYPED_TEST(Lagerfenster, DateiWirdEingelesenUndZugeordnet)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("nummern.txt"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Five lines, one blank, one twice: four distinct numbers, letters included.
    datei.write("4711\r\n \r\nA1\r\n4712\r\n4711\r\nSN-VK-0002\r\n");
    // Closed so that the content is on disk before the window reads the file.
    datei.close();

    forms::ScriptedDialogs dialoge;
    // The dialogs in the order they come up: file choice and read question on the first click,
    // then the count, the assignment question and the result on the second. The count of 6 covers
    // the lines as read, with the blank one and the repeated 4711; the result speaks of 4 because
    // only 4711, A1, 4712 and SN-VK-0002 are new. The stocks follow that 4: 5 + 4 = 9 in total and
    // 3 + 4 = 7 in "Lager 2".
    dialoge.expectOpenFile(pfad)
        .expectMessage(QStringLiteral("Soll die ausgewählte Datei ") + pfad
                           + QStringLiteral(" jetzt eingelesen werden?"),
                       forms::vbYes, QString())
        .expectMessage(QStringLiteral("Sollen die insgesamt 6 Seriennummern diesem Artikel jetzt "
                                      "zugeordent werden?"),
                       forms::vbYes,
                       QStringLiteral("Einzelne Seriennummern diesem Artikel zuordnen"))
        .expectMessage(frage_anfang + lager2_hinweis, forms::vbYes, QString())
        .expectMessage(QStringLiteral("4 neue Nummern wurde hinzugefügt. Bitte jetzt noch auf "
                                      "[Speichern] klicken!\n\n"
                                      "Alter Hauptbestand: 5\nNeuer Hauptbestand: 9\n\n"
                                      "Artikelbestand wird im Lager 2 gepflegt und deshalb auch "
                                      "geändert: \nAlter Bestand im Lager: 3\n"
                                      "Neuer Bestand im Lager: 7"),
                       forms::vbOK, QString());
    Artikelverwaltung *f = this->bearbeiten();
    f->cmd_read_einzelne_sn_liste_from_file->click();
    // The blank line and the repeat are still in the list at this point; they drop out when the
    // numbers are assigned.
    EXPECT_EQ(f->einzelne_SN_Liste_import->ListCount(), 6);
    EXPECT_EQ(f->lbl_anzahl_seriennummern_eingelesen_status->text(), QStringLiteral("Anzahl: 6"));
    f->cmd_einzelne_SN_Liste_hinzufuegen_from_file->click();

    EXPECT_EQ(this->seriennummern(this->id), 4);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5 + 4);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 3 + 4);
    // One log row for each number added, not one row for the whole file. The import list is
    // emptied afterwards, so a second click finds nothing left to assign.
    EXPECT_EQ(this->protokoll().size(), 4);
    EXPECT_EQ(f->einzelne_SN_Liste_import->ListCount(), 0);
    EXPECT_TRUE(dialoge.verify());
}

// A chosen file that does not end in ".txt" is read with ".txt" appended, as the question says.
TYPED_TEST(Lagerfenster, DateiOhneTxtWirdMitTxtGelesen)
{
    QTemporaryDir ordner;
    const QString gewaehlt = ordner.filePath(QStringLiteral("liste.csv"));
    // Both files exist and differ in content and length, so the result tells which one was read: 3
    // entries would mean "liste.csv", 2 mean "liste.csv.txt".
    const std::pair<QString, QByteArray> dateien[] = {
        {gewaehlt, "1\r\n2\r\n3\r\n"},
        {gewaehlt + QStringLiteral(".txt"), "4711\r\n4712\r\n"},
    };
    for (const auto &[pfad, inhalt] : dateien) {
        // The file object ends with each pass of the loop, which closes the file and writes its
        // content out.
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(gewaehlt).expectMessage(
        QStringLiteral("Soll die ausgewählte Datei ") + gewaehlt
            + QStringLiteral(".txt jetzt eingelesen werden?"),
        forms::vbYes, QString());
    Artikelverwaltung *f = this->bearbeiten();
    f->cmd_read_einzelne_sn_liste_from_file->click();
    // ASSERT, because the two lines below read entries 0 and 1 and make sense only when both are
    // there.
    ASSERT_EQ(f->einzelne_SN_Liste_import->ListCount(), 2);
    EXPECT_EQ(f->einzelne_SN_Liste_import->List(0), QStringLiteral("4711"));
    EXPECT_EQ(f->einzelne_SN_Liste_import->List(1), QStringLiteral("4712"));
    EXPECT_EQ(f->lbl_anzahl_seriennummern_eingelesen_status->text(), QStringLiteral("Anzahl: 2"));
    EXPECT_TRUE(dialoge.verify());
}

// A store save books the difference between the typed stock and the one shown before. Typing 4,5
// over 3 is a change of 1.5, so the total goes from 5 to 6.5 while "Lager 1" keeps its 2.
TYPED_TEST(Lagerfenster, LagerbestandWirdRelativGespeichert)
{
    forms::ScriptedDialogs dialoge;
    Artikelverwaltung *f = this->bearbeiten();
    // The remembered old stock must equal the box before anything is typed, because the difference
    // is taken from it.
    EXPECT_EQ(f->ALTER_ZIELLAGER_BESTAND, f->txt_Bestand_Lager->text());
    f->txt_Bestand_Lager->setText(QStringLiteral("4,5"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 4.5);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 6.5);
    EXPECT_EQ(f->txtFields(artikel::feld::Bestand)->text(),
              QStringLiteral("6,5")); // a quantity, German
    // The article's save afterwards keeps the total.
    f->cmd_SPEICHERN->click();
    // The total was already written by the store save. The article's save must neither put back
    // the 5 it was opened with nor add the 1.5 again, and it leaves the log at one row.
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 6.5);
    EXPECT_EQ(this->protokoll().size(), 1);
    EXPECT_TRUE(dialoge.verify());
}

// The store lists are the shop's stores, whatever they are called; a store chosen there gets its
// row, and the rows still add up to the total.
TYPED_TEST(Lagerfenster, LagerlistenZeigenDieVorhandenenLager)
{
    // A second article brings in the third store, which shows that the lists are gathered across
    // articles and not from the edited one alone.
    this->artikel_anlegen(1, {{QStringLiteral("Filiale Nord"), 1}});
    forms::ScriptedDialogs dialoge;
    Artikelverwaltung *f = this->bearbeiten();
    const QStringList lager = {QStringLiteral("Filiale Nord"), QStringLiteral("Lager 1"),
                               QStringLiteral("Lager 2")};
    EXPECT_EQ(this->eintraege(f->Combo_Lager_Auswahl), lager);
    EXPECT_EQ(this->eintraege(f->Combo_HauptLager_Auswahl), lager);
    // This list starts with an empty entry and stands on it, so no store is chosen in it at first.
    EXPECT_EQ(this->eintraege(f->Combo_HauptLager_Auswahl2), QStringList {QString()} + lager);
    EXPECT_EQ(f->Combo_HauptLager_Auswahl2->currentText(), QString());

    // Entry 0 is "Filiale Nord", where the edited article has no row. Saving 2 there creates the
    // row, and the total rises from 5 to 7; the other article's own row in that store is a
    // separate one.
    f->Combo_Lager_Auswahl->setCurrentIndex(0);
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Filiale Nord"));
    f->txt_Bestand_Lager->setText(QStringLiteral("2"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Filiale Nord")), 2);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 7);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    EXPECT_TRUE(dialoge.verify());
}

// A store is made where the main store is chosen: typed into its box, it is the article's main
// store, and once saved every store list of the window offers it. A store made in another window
// (the storage-location editor) is offered when the stock tab shows again.
TYPED_TEST(Lagerfenster, NeuesLagerImHauptlagerGetipptUndAngeboten)
{
    forms::ScriptedDialogs dialoge;
    Artikelverwaltung *f = this->bearbeiten();
    ASSERT_TRUE(f->Combo_HauptLager_Auswahl->isEditable());
    // The box starts with a store name in it, so it is emptied first; otherwise the typed letters
    // would join the old text.
    f->Combo_HauptLager_Auswahl->lineEdit()->clear();
    QTest::keyClicks(f->Combo_HauptLager_Auswahl->lineEdit(), QStringLiteral("Laden"));
    EXPECT_EQ(f->txtFields(artikel::feld::Hauptlager)->text(), QStringLiteral("Laden"));
    f->cmd_SPEICHERN->click();
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Hauptlager FROM Artikel WHERE ID = ?"), {this->id})
                  .toString(),
              QStringLiteral("Laden"));
    // "Laden" is offered although no article has stock there: being an article's main store is
    // enough. The entries come in alphabetical order, so it stands first.
    const QStringList lager = {QStringLiteral("Laden"), QStringLiteral("Lager 1"),
                               QStringLiteral("Lager 2")};
    EXPECT_EQ(this->eintraege(f->Combo_Lager_Auswahl), lager);
    EXPECT_EQ(this->eintraege(f->Combo_HauptLager_Auswahl), lager);
    EXPECT_EQ(this->eintraege(f->Combo_HauptLager_Auswahl2), QStringList {QString()} + lager);

    // Written straight to the table, as another window would do it, so the open lists know nothing
    // of it yet. The lists take up the main store "Keller", not the location "Regal A".
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Lagerorte (Lagerort, Hauptlager) VALUES ('Regal A', 'Keller')"));
    // Away and back again, because the lists are filled anew when the stock tab is shown.
    f->SSTab1->setCurrentIndex(0);
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(this->eintraege(f->Combo_HauptLager_Auswahl),
              (QStringList {QStringLiteral("Keller"), QStringLiteral("Laden"),
                            QStringLiteral("Lager 1"), QStringLiteral("Lager 2")}));
    EXPECT_TRUE(dialoge.verify());
}

// An article kept in no store yet: its main store holds the whole stock, so that store's first row
// is saved against it. The question comes only when another workstation booked meanwhile, and the
// row then holds what was typed, with the total following it.
TYPED_TEST(Lagerfenster, ErsteZeileDesHauptlagersFragtNurNachFremderBuchung)
{
    // anderswo_verkauft is the number of pieces sold elsewhere while the window is open; 0 stands
    // for the case without a question.
    struct Fall
    {
        const char *name;
        double anderswo_verkauft;
    };
    for (const Fall &fall : {Fall {"niemand sonst", 0}, Fall {"anderswo verkauft", 1}}) {
        SCOPED_TRACE(fall.name);
        // Each pass starts from the same state: no store rows, an empty log and a total of 5. The
        // main store "Lager 2" stays set from daten_anlegen.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_Lager"));
        this->ausfuehren(QStringLiteral("DELETE FROM Bestandsaenderungen"));
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 5"));
        forms::ScriptedDialogs dialoge;
        Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
        f->SSTab1->setCurrentIndex(3);
        f->cmd_bearbeite_DS->click();
        ASSERT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
        // Without store rows the option is chosen by hand, and the store is picked from the list
        // by its name.
        f->Option_BEstandspflege_art(1)->click();
        const int lager2 = f->Combo_Lager_Auswahl->findText(QStringLiteral("Lager 2"));
        ASSERT_GE(lager2, 0);
        f->Combo_Lager_Auswahl->setCurrentIndex(lager2);
        ASSERT_EQ(f->txt_Lager->text(), QStringLiteral("Lager 2"));
        // The box shows the store's stock as a save books against it.
        EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("5"));

        // The total a save finds in the database: 5 when nobody else sold, 4 after the sale of 1.
        const double gesamt_vorher = 5 - fall.anderswo_verkauft;
        if (fall.anderswo_verkauft != 0) {
            // The sale has to come after the window has loaded its numbers. Run earlier, the
            // window would simply show 4 and there would be nothing to ask about. Only the total
            // is changed, as there is no store row to reduce.
            this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = Bestand - %1")
                                 .arg(fall.anderswo_verkauft));
            // Rebuilds the state the window holds, still with the old 5 for store and total, so
            // that the expected question comes from the same text function and is not spelled out
            // twice.
            artikel::Lagereingabe e;
            e.txt_Lager = QStringLiteral("Lager 2");
            e.ALTER_ZIELLAGER_BESTAND = QStringLiteral("5");
            e.ALTER_HAUPT_BESTAND = f->befehle.speicherung.ALTER_HAUPT_BESTAND;
            e.gesamtbestand_feld = f->txtFields(artikel::feld::Bestand)->text();
            EXPECT_EQ(text::Val(e.ALTER_HAUPT_BESTAND), 5);
            const QString jetzt = QString::number(gesamt_vorher);
            // The current stock is passed for both store and total: with no row yet, the main
            // store holds the whole stock, so both are 4.
            dialoge.expectMessage(artikel::lager_aenderungsfrage_text(e, jetzt, jetzt),
                                  forms::vbYes);
        }
        f->txt_Bestand_Lager->setText(QStringLiteral("7"));
        f->cmd_Bestand_Lager_save->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 7);
        EXPECT_DOUBLE_EQ(this->bestand(this->id), 7);
        // "%2" stands twice and is filled in both places, as store and total start from the same
        // stock. Without a foreign sale the row reads "5 2 7 | Lager 2 5 7", after the sale "4 3 7
        // | Lager 2 4 7": the change is counted from the stock found at saving, not from the 5 on
        // screen.
        EXPECT_EQ(this->protokoll(),
                  QStringList {QStringLiteral("%1: %2 %3 7 | Lager 2 %2 7 | "
                                              "Artikelverwaltung_Ziellager | ")
                                   .arg(this->id)
                                   .arg(gesamt_vorher)
                                   .arg(7 - gesamt_vorher)});
        EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
        // Closed and deleted within the loop, so that the next pass opens a new window which reads
        // the reset data.
        artikelfenster_schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The store boxes are read by the one rule of typed numbers: a stored stock with three places
// shows in the German form and saves as it is; a typed "1.000" is refused, never read as 1; a
// typed thousand is a thousand.
TYPED_TEST(Lagerfenster, LagerbestandGetipptNachDerEinenRegel)
{
    // Store and total are raised together by 0.125, so 2 + 3.125 still gives 5.125. These
    // fractions are exact in binary, which keeps rounding out of the comparisons.
    this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = 3.125 WHERE Lager = "
                                    "'Lager 2'"));
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 5.125"));
    forms::ScriptedDialogs dialoge;
    Artikelverwaltung *f = this->bearbeiten();
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("3,125"));
    // Changing only the minimum stock saves the row with the stock as shown. Reading "3,125" back
    // must give the same 3.125, hence no difference and no log row.
    f->txt_Mindest_Bestand_Lager->setText(QStringLiteral("2"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 3.125);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Mindest_Bestand_Lager FROM Artikel_Lager WHERE "
                                        "Lager = 'Lager 2'"),
                         {})
                  .toDouble(),
              2.0);
    EXPECT_TRUE(this->protokoll().isEmpty());

    // Added only now, after the verify above, which shows that the first save asked nothing.
    dialoge.expectMessage(
        QStringLiteral("Im Feld \"Bestand (Lager)\" steht \"1.000\". Das ist nicht eindeutig: "
                       "gemeint sein kann 1000 oder 1,000. Bitte schreiben Sie die Zahl ohne "
                       "Punkt (1000) oder mit Komma (1,000)."),
        forms::vbOK, QStringLiteral("Fehler - Lagerbestand speichern"));
    f->txt_Bestand_Lager->selectAll();
    QTest::keyClicks(f->txt_Bestand_Lager, QStringLiteral("1.000"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_TRUE(dialoge.verify());
    // A refused entry stays in its box for correction, and neither the store row nor the total has
    // moved.
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("1.000"));
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 3.125);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5.125);

    // With a comma present the point can only separate thousands, so "1.000,5" is read as 1000.5.
    // The store changes by 997.375 and the total becomes 5.125 + 997.375 = 1002.5.
    f->txt_Bestand_Lager->selectAll();
    QTest::keyClicks(f->txt_Bestand_Lager, QStringLiteral("1.000,5"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Lager 2")), 1000.5);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5.125 - 3.125 + 1000.5);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
}

// A store name typed over the store choice is the choice, a new store as well: "Laden" chosen
// and saved with 15, then "Werkstatt" typed and saved with 3, each store holds its own, and the
// box beside the list shows the store the boxes belong to.
TYPED_TEST(Lagerfenster, GetipptesLagerIstDieWahl)
{
    // Puts "Laden" into the store list by way of another article; the edited article has no row
    // there, so its box shows 0.
    this->artikel_anlegen(1, {{QStringLiteral("Laden"), 1}});
    forms::ScriptedDialogs dialoge;
    Artikelverwaltung *f = this->bearbeiten();
    // The list shows the store the boxes hold (the main store, as the tab shows it).
    EXPECT_EQ(f->Combo_Lager_Auswahl->currentText(), QStringLiteral("Lager 2"));

    f->Combo_Lager_Auswahl->setCurrentIndex(
        f->Combo_Lager_Auswahl->findText(QStringLiteral("Laden")));
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Laden"));
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("0"));
    f->txt_Bestand_Lager->setText(QStringLiteral("15"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Laden")), 15);

    QLineEdit *getippt = f->Combo_Lager_Auswahl->lineEdit();
    // Selected so that the typed name replaces "Laden" in the box.
    getippt->selectAll();
    QTest::keyClicks(getippt, QStringLiteral("Werkstatt"));
    // The store box follows the typing, and the stock box must drop Laden's 15 for the 0 of a
    // store without a row. Were the 15 kept as the old stock, saving 3 would book a change of -12.
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Werkstatt"));
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("0"));
    f->txt_Bestand_Lager->setText(QStringLiteral("3"));
    f->cmd_Bestand_Lager_save->click();
    EXPECT_TRUE(dialoge.verify());

    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Laden")), 15);
    EXPECT_DOUBLE_EQ(this->lagerbestand(this->id, QStringLiteral("Werkstatt")), 3);
    EXPECT_DOUBLE_EQ(this->bestand(this->id), 5 + 15 + 3);
    EXPECT_EQ(f->Combo_Lager_Auswahl->currentText(), QStringLiteral("Werkstatt"));
    // Once saved, the new name is an entry of the list and not just text in its box.
    EXPECT_NE(f->Combo_Lager_Auswahl->findText(QStringLiteral("Werkstatt")), -1);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());

    // A store taken from the list of the article's stores shows in the choice too.
    const int zeile = [&] {
        // List items count from 1, so 0 is free to mean "not found" and is caught by the
        // ASSERT_GT.
        for (int i = 1; i <= f->Tablelle_Lager->ListItems.Count(); ++i)
            if (f->Tablelle_Lager->ListItems(i)->SubItems(1) == QLatin1String("Laden"))
                return i;
        return 0;
    }();
    ASSERT_GT(zeile, 0);
    f->Tablelle_Lager->setSelectedItem(f->Tablelle_Lager->ListItems(zeile));
    // The handler is called directly, since selecting the row from code stands in for the mouse
    // click. It has to load name, choice and stock together: after "Werkstatt" with 3, the boxes
    // show "Laden" with its 15 again.
    f->Tablelle_Lager_Click();
    EXPECT_EQ(f->txt_Lager->text(), QStringLiteral("Laden"));
    EXPECT_EQ(f->Combo_Lager_Auswahl->currentText(), QStringLiteral("Laden"));
    EXPECT_EQ(f->txt_Bestand_Lager->text(), QStringLiteral("15"));
}
