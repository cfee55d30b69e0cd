/*
 * Drives the shipping-label window as a user would, by filling its boxes and clicking its buttons,
 * and compares the outcome with the STATUS column in Druckausgabe, the PDF written by a test
 * printer and the messages shown. The fixture stores a sender, one customer and three queued
 * labels, and sets printer and label kind in the configuration before the window opens. Messages
 * are announced together with their answers before the action that raises them, and verify()
 * checks afterwards that they came. A test that needs the window to load in a changed state makes
 * the change before oeffnen().
 */
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/labels/Versandaufkleber.h"
#include "main/labels/etiketten_umgebung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/connection.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "tests/main/articles/dialoge.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace versandaufkleber_fenster_test {

// The shipping-label window on the Access kind, printing to PDF test printers.
class VersandFenster : public ArtTestdatenbank<JetArt>
{
protected:
    // The window reads rows and settings from here, so everything is stored before a test opens
    // it.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Druckausgabe::tabellen()));
        pruef_DB_Kunden::kunden_tabellen_pruefen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
        // The sender. The Paketeria label prints it as Laden, Markt 1, Berlin, without the
        // postcode.
        ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Name, Strasse, PLZ, Ort) VALUES (1, "
                                  "'Laden', 'Markt 1', '10115', 'Berlin')"));
        // The customer has two addresses, so a test can see which one the window shows. The
        // delivery address has its own name and street.
        ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, Name, Strasse, PLZ, Ort, "
                                  "Name_Liefer_Adr, Strasse_Liefer_Adr) VALUES (12, 'Anna', "
                                  "'Weg 1', '12345', 'Ulm', 'Lager Anna', 'Hof 9')"));
        // The order matters: a print run takes Erich first and Gustav last. Only the name is
        // filled, so a printed label has the sender's three lines and then the name. An empty
        // return value means the row was queued.
        for (const char *name : {"Erich", "Frida", "Gustav"})
            ASSERT_EQ(etiketten::auftrag_anlegen(QStringLiteral("PAKETERIA"),
                                                 {QString::fromUtf8(name), {}, {}, {}, {}, {}}),
                      QString());
        Public::config_ini_schreiben(QStringLiteral("Versandaufkleber"),
                                     QStringLiteral("KASSE_1_Combo_Drucker_Auswahl"),
                                     QStringLiteral("Etiketten"));
        // The window starts with this label kind chosen. It belongs to the code PAKETERIA, under
        // which the three rows above are queued.
        Public::config_ini_schreiben(QStringLiteral("Versandaufkleber"),
                                     QStringLiteral("Combo_Druckart"), QStringLiteral("Paketeria"));
        // The current printer differs from the window's label printer, so a test can see whether a
        // run switches back to it.
        Public::drucker_setzen(QStringLiteral("Buero"));
    }
    // The windows are unloaded before the base class cleans up, so none is still loaded when that
    // happens.
    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        // The environment is shared by the whole process; the next test starts again from the
        // default values.
        etiketten::umgebung() = {};
        ArtTestdatenbank<JetArt>::TearDown();
    }

    // The test does not delete the window it gets; TearDown unloads it.
    Versandaufkleber *oeffnen()
    {
        auto *v = forms::instance<Versandaufkleber>();
        v->Show();
        return v;
    }
    // Asks the database and not the window's list, so it shows what was really stored. The name
    // has to be unique among the queued rows.
    static QString status(const char *name)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT STATUS FROM Druckausgabe WHERE Empfaenger_Name1 = ?"),
            {QString::fromUtf8(name)});
    }

    // Declared first because the members below use it when they are initialised. Destruction runs
    // the other way round, so the folder goes after the printers that write into it.
    QTemporaryDir ordner;
    QString pdf = ordner.filePath(QStringLiteral("etikett.pdf"));
    // The name must match the printer stored in daten_anlegen. The member is called like the
    // namespace etiketten, but before :: only namespaces and types are looked up, so
    // etiketten::umgebung() in TearDown still reaches the namespace.
    printing::PdfTestPrinter etiketten {QStringLiteral("Etiketten"), pdf};
    printing::PdfTestPrinter buero {QStringLiteral("Buero"),
                                    ordner.filePath(QStringLiteral("buero.pdf"))};
};

TEST_F(VersandFenster, AbbruchNachDemDruckEndetDenLaufUndStelltDenDruckerZurueck)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    EXPECT_EQ(v->Druckart_Kennung, "PAKETERIA");
    // With this tab in front the print button takes the queued rows. On the first tab it prints
    // the address in the boxes instead.
    v->SSTab_Druck_uebersicht->setCurrentIndex(1);
    const QString frage =
        QStringLiteral("Möchten Sie den aktuell gedruckten Eintrag aus der Liste löschen?");
    // The question comes after each label. Yes sets Erich to GEDRUCKT but keeps his row; Cancel
    // leaves Frida's row open although her label is already printed, and Gustav is not reached.
    d.expectMessage(frage, forms::vbYes, QStringLiteral("Drucken"));
    d.expectMessage(frage, forms::vbCancel, QStringLiteral("Drucken"));
    d.expectMessage(QStringLiteral("Der Druckvorgang wurde vom Benutzer abgebrochen."), forms::vbOK,
                    QStringLiteral("Drucken"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(status("Erich"), "GEDRUCKT");
    EXPECT_EQ(status("Frida"), "OFFEN");
    EXPECT_EQ(status("Gustav"), "OFFEN") << "not printed after the cancel";
    // The switch back to the former printer must also happen when the run is cancelled.
    EXPECT_EQ(Public::aktueller_drucker(), "Buero");
    // Index 3 is the line after the sender's three. The file holds only the label printed last, so
    // Frida here shows that nothing followed her.
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)).value(3), "Frida")
        << "the last label printed";
}

TEST_F(VersandFenster, EinFehlgeschlagenesEtikettBleibtVorbereitet)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    v->SSTab_Druck_uebersicht->setCurrentIndex(1);
    v->Option_NACH_DRUCK_bereinigen[2]->setChecked(true); // "ja": mark without asking
    // Not a number, so the offset is refused and none of the three labels can be printed.
    v->txt_xpos->setText(QStringLiteral("abc"));
    d.expectMessage(QStringLiteral("Der Druck konnte nicht ausgeführt werden."), forms::vbOK,
                    QStringLiteral("Fehler beim Drucken"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify()) << "one message for the whole run";
    // Option 2 marks rows without asking, but only those whose label was printed; a failed one
    // stays in the queue for another run.
    for (const char *name : {"Erich", "Frida", "Gustav"})
        EXPECT_EQ(status(name), "OFFEN") << name;
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Public::aktueller_drucker(), "Buero");

    // The same window prints the rows left open once the offset can be read. The decimal comma is
    // accepted.
    v->txt_xpos->setText(QStringLiteral("2,5"));
    v->cmd_drucken->click();
    for (const char *name : {"Erich", "Frida", "Gustav"})
        EXPECT_EQ(status(name), "GEDRUCKT") << name;
    // The recipient starts at 58 mm, moved by 2.5 mm to 60.5 mm, and 60.5 * 72 / 25.4 is about
    // 171.5 pt. The tolerance of 1.5 pt is roughly half a millimetre.
    const auto woerter = pdfwerkzeug::woerter(pdf);
    EXPECT_NEAR(pdfwerkzeug::wort(woerter, QStringLiteral("Gustav")).xMin, (58 + 2.5) * 72 / 25.4,
                1.5);
}

TEST_F(VersandFenster, KundeDesLieferscheinsIstNichtDieDruckauftragsnummer)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    // Erich was queued first and so has the lowest ID.
    const qint64 erich =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Druckausgabe")).toLongLong();
    // The sixth value is a number that also exists as a queue ID. Taken for the print job's
    // number, it would tie Anna's address to Erich's row; the customer's ID is the separate
    // argument 12.
    v->kunde_zeigen({QStringLiteral("Anna"),
                     QStringLiteral("Weg 1"),
                     QStringLiteral("12345 Ulm"),
                     {},
                     {},
                     QString::number(erich),
                     {}},
                    12);
    EXPECT_EQ(v->txtFields[5]->text(), "");
    EXPECT_EQ(v->kunden_id(), 12);
    EXPECT_FALSE(v->cmd_neu_erstellen->isEnabled()) << "new-entry mode";
    // The delivery address was not among the values handed over, so the window must have read it
    // from the Kunden row with ID 12.
    v->Option_Adresse_art[1]->click();
    EXPECT_EQ(v->txtFields[0]->text(), "Lager Anna");
    EXPECT_EQ(v->txtFields[1]->text(), "Hof 9");

    v->Option_Adresse_art[0]->click();
    // The first tab is still in front, so this prints the boxes. Empty ones leave no line on the
    // label.
    v->cmd_drucken->click();
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)),
              QStringList({"Laden", "Markt 1", "Berlin", "Anna", "Weg 1", "12345 Ulm"}));
    EXPECT_EQ(status("Erich"), "OFFEN") << "no queue row was printed";
    EXPECT_TRUE(v->cmd_neu_erstellen->isEnabled()) << "printing leaves new-entry mode";
}

TEST_F(VersandFenster, KundenlisteWirdEingereihtUndGemeldet)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    d.expectMessage(QStringLiteral("1 Adressen wurden zum Drucken vorbereitet."));
    // The customer is queued under the label kind currently chosen, here Paketeria.
    v->kunden_uebernehmen({12});
    EXPECT_EQ(status("Anna"), "OFFEN");
    EXPECT_TRUE(d.verify());
    // A list that selects no customer: nothing queued, and the count says so.
    const auto zeilen = [] {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Druckausgabe"));
    };
    const QString vorher = zeilen();
    d.expectMessage(QStringLiteral("0 Adressen wurden zum Drucken vorbereitet."), forms::vbOK,
                    QString());
    v->kunden_uebernehmen({});
    EXPECT_TRUE(d.verify());
    // An empty selection counts as a normal result, so the message carries the information icon.
    EXPECT_EQ(d.shown().back().icon(), forms::vbInformation);
    EXPECT_EQ(zeilen(), vorher);

    // "Alle" only filters the list and is no label kind, so there is nothing the customers could
    // be queued under.
    v->Combo_Druckart->setCurrentIndex(0); // "Alle"
    d.expectMessageContaining(QStringLiteral("Bitte zuerst ein Druckformular auswählen, dann"));
    v->kunden_uebernehmen({12});
    EXPECT_TRUE(d.verify());
}

TEST_F(VersandFenster, VorlagennamenAusserhalbDesOrdnersWerdenAbgelehnt)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    v->txt_textfeld->setText(QStringLiteral("<$Name1$>"));
    // Seen from the layout folder data/Texte/Versandetiketten, this name leads two levels up, to
    // data/config.vor. That is the file checked for below.
    v->Text_Dateiname->setText(QStringLiteral("../../config"));
    d.expectMessage(QStringLiteral("Der Name \"../../config\" ist als Dateiname nicht möglich. "
                                   "Bitte einen Namen ohne Ordnerangaben und Sonderzeichen "
                                   "angeben."),
                    forms::vbOK, QStringLiteral("Vorlage speichern"));
    v->cmd_save_layout->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(
        QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/config.vor")));

    // A layout saved under a bare name is offered, chosen and filled.
    v->Text_Dateiname->setText(QStringLiteral("Paket"));
    // Saving adds the ending .vor and chooses the new layout at once: "Paket" becomes
    // "Benutzerdefiniert Paket.vor".
    v->cmd_save_layout->click();
    EXPECT_EQ(v->Combo_Druckart->currentText(), "Benutzerdefiniert Paket.vor");
    v->txtFields[0]->setText(QStringLiteral("Zora"));
    // Replaces the variables in the chosen layout with the contents of the boxes, here <$Name1$>
    // with Zora.
    v->benutzerdefiniert_aufkleber_laden();
    EXPECT_EQ(v->txt_textfeld->Text(), "Zora");
}

// The tool bar and the font lists format the layout's selection; a saved layout keeps it and
// the filled label shows it.
TEST_F(VersandFenster, LayoutFormatBleibtInDerGespeichertenVorlage)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    // The test picks the last font of the list, which differs from the first only if there are at
    // least two.
    ASSERT_GT(v->CmbFontName->count(), 1);
    ASSERT_GT(v->CmbFontSize->count(), 1);
    const QString schrift = v->CmbFontName->itemText(v->CmbFontName->count() - 1);
    v->txt_textfeld->setText(QStringLiteral("<$Name1$> Paket"));
    QTextCursor auswahl(v->txt_textfeld->document());
    auswahl.setPosition(0);
    // The placeholder <$Name1$> is nine characters long, so positions 0 to 9 select it exactly and
    // leave " Paket" out.
    auswahl.setPosition(9, QTextCursor::KeepAnchor);
    // A QTextCursor works on its own copy of the selection; the box and the tool bar see it only
    // after this call.
    v->txt_textfeld->setTextCursor(auswahl);
    v->Toolbar3->actions().at(0)->trigger(); // bold
    v->CmbFontName->setCurrentText(schrift);
    v->CmbFontSize->setCurrentText(QStringLiteral("14"));
    v->Text_Dateiname->setText(QStringLiteral("Fett"));
    v->cmd_save_layout->click();
    ASSERT_EQ(v->Combo_Druckart->currentText(), "Benutzerdefiniert Fett.vor");
    v->txtFields[0]->setText(QStringLiteral("Zora"));
    v->benutzerdefiniert_aufkleber_laden();
    // An ASSERT because the positions checked below only make sense in this text.
    ASSERT_EQ(v->txt_textfeld->Text(), "Zora Paket");
    const auto format = [v](int position) {
        QTextCursor c(v->txt_textfeld->document());
        // charFormat() describes the character before the position: in "Zora Paket", position 2
        // gives the o of Zora and position 8 the k of Paket.
        c.setPosition(position);
        return c.charFormat();
    };
    EXPECT_EQ(format(2).fontWeight(), QFont::Bold);
    EXPECT_EQ(format(2).fontFamilies().toStringList().value(0), schrift);
    EXPECT_EQ(format(2).fontPointSize(), 14);
    EXPECT_EQ(format(8).fontWeight(), QFont::Normal) << "Paket stays as it was";
    EXPECT_TRUE(d.verify());
}

// A row deleted at another workstation after the list was read is skipped and named; it never
// prints as a label with the sender and no recipient.
TEST_F(VersandFenster, GeloeschteZeileWirdUebersprungenUndGenannt)
{
    Dialoge d;
    Versandaufkleber *v = oeffnen();
    v->SSTab_Druck_uebersicht->setCurrentIndex(1);
    const QString frage =
        QStringLiteral("Möchten Sie den aktuell gedruckten Eintrag aus der Liste löschen?");
    // Deletes Gustav's row while a message is open, which is after the run has read its list.
    // Deleted before the click, the row would already be missing from the list, because the print
    // button reads it again.
    d.bei_meldung = [] {
        ArtTestdatenbank<JetArt>::ausfuehren(
            QStringLiteral("DELETE FROM Druckausgabe WHERE Empfaenger_Name1 = 'Gustav'"));
    };
    d.expectMessage(frage, forms::vbYes, QStringLiteral("Drucken")); // Erich
    d.expectMessage(frage, forms::vbNo, QStringLiteral("Drucken")); // Frida
    // Comes once the labels that could be printed are done, without a question about marking the
    // missing row.
    d.expectMessage(QStringLiteral("Ein Druckauftrag der Liste konnte nicht gelesen werden und "
                                   "wurde nicht gedruckt (inzwischen an einem anderen Arbeitsplatz "
                                   "gelöscht?)."),
                    forms::vbOK, QStringLiteral("Drucken"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_EQ(status("Erich"), "GEDRUCKT");
    EXPECT_EQ(status("Frida"), "OFFEN");
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)),
              QStringList({"Laden", "Markt 1", "Berlin", "Frida"}))
        << "the last label printed is Frida's, no label without a recipient after it";
}

// A list that could not be read again is said so and nothing is printed, also not the rows of
// the list read before.
TEST_F(VersandFenster, NichtNeuGeleseneListeDrucktNichts)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    v->SSTab_Druck_uebersicht->setCurrentIndex(1);
    // The window has already loaded three rows by now. The click reads the list again and fails,
    // and the old rows must not be used in its place.
    ausfuehren(QStringLiteral("DROP TABLE Druckausgabe"));
    // Only the fixed beginning is compared, since the reason after it is the database's own
    // wording.
    d.expectMessageContaining(QStringLiteral("Die Liste der Druckaufträge konnte nicht aus der "
                                             "Datenbank gelesen werden.\n\nFehler: "),
                              forms::vbOK, QStringLiteral("Versandaufkleber"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
    // The list on screen is emptied too, so it does not show rows that were not read.
    EXPECT_EQ(v->grdDataGrid->recordSource()->rowCount(), 0);
}

// While the layout editor shows the raw layout, printing waits for it to close; closed, the
// filled layout prints.
TEST_F(VersandFenster, OffenerVorlageneditorDrucktNicht)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    v->txt_textfeld->setText(QStringLiteral("An <$Name1$>"));
    v->Text_Dateiname->setText(QStringLiteral("Kurz"));
    v->cmd_save_layout->click();
    ASSERT_EQ(v->Combo_Druckart->currentText(), "Benutzerdefiniert Kurz.vor");
    // A row for a custom layout is queued under the full text of the combo box, file name
    // included.
    ASSERT_EQ(etiketten::auftrag_anlegen(QStringLiteral("Benutzerdefiniert Kurz.vor"),
                                         {QStringLiteral("Zora"), {}, {}, {}, {}, {}}),
              QString());
    v->SSTab_Druck_uebersicht->setCurrentIndex(1);
    // Reads the list again for the chosen layout, so that the row just queued is in it.
    v->suche_start();
    v->Option_NACH_DRUCK_bereinigen[2]->setChecked(true);
    // The button switches the editor: this click opens it, and the second one further down closes
    // it.
    v->cmd_edit_layout->click();
    ASSERT_TRUE(v->Picture_Druckvorlage_editieren->isVisible());
    d.expectMessage(QStringLiteral("Die Druckvorlage wird gerade bearbeitet. Bitte die Vorlage "
                                   "speichern oder die Bearbeitung mit \"bearbeiten\" beenden; "
                                   "gedruckt wird dann die Vorlage mit der Adresse."),
                    forms::vbOK, QStringLiteral("Drucken"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(status("Zora"), "OFFEN");

    // Nothing but the editor's state changes between the two print clicks, so the refusal above
    // came from the open editor alone.
    v->cmd_edit_layout->click();
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    // A custom layout prints just its own text; the sender's lines appear only if the layout
    // contains them.
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)), QStringList({"An Zora"}));
    EXPECT_EQ(status("Zora"), "GEDRUCKT");
}

// The layout editor's text box has rounded corners: its corner points lie outside, its middle
// and edge middles inside.
TEST_F(VersandFenster, LayoutTextfeldHatRundeEcken)
{
    Versandaufkleber *v = oeffnen();
    const QRegion maske = v->txt_textfeld->mask();
    // A widget without a mask returns an empty region, which would pass the corner checks below
    // without any rounding.
    ASSERT_FALSE(maske.isEmpty());
    const QSize g = v->txt_textfeld->size();
    // The last pixel is at width - 1 and height - 1. A point at the full width lies outside even a
    // square box and would prove nothing.
    for (const QPoint ecke : {QPoint(0, 0), QPoint(g.width() - 1, 0), QPoint(0, g.height() - 1),
                              QPoint(g.width() - 1, g.height() - 1)})
        EXPECT_FALSE(maske.contains(ecke)) << ecke.x() << "," << ecke.y();
    for (const QPoint innen : {QPoint(g.width() / 2, g.height() / 2), QPoint(g.width() / 2, 1),
                               QPoint(1, g.height() / 2)})
        EXPECT_TRUE(maske.contains(innen)) << innen.x() << "," << innen.y();
}

// Enter in a sender or recipient box goes on to the next box, as Tab does.
TEST_F(VersandFenster, EnterGehtZumNaechstenFeld)
{
    forms::ScriptedDialogs d;
    Versandaufkleber *v = oeffnen();
    v->activateWindow();
    // Keyboard focus exists only in an active window; without it focusWidget() would not return
    // the boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    // The order is written out because the indexes do not give it: Absender[53] follows
    // Absender[1], and txtFields[6] follows txtFields[0].
    const QList<QLineEdit *> folge = {v->Absender[0],  v->Absender[1],  v->Absender[53],
                                      v->Absender[2],  v->Absender[3],  v->Absender[4],
                                      v->txtFields[0], v->txtFields[6], v->txtFields[1],
                                      v->txtFields[2], v->txtFields[3], v->txtFields[4]};
    folge.first()->setFocus();
    // Twelve boxes make eleven steps. Where Enter leads from the last box is not checked.
    for (int i = 0; i + 1 < folge.size(); ++i) {
        // Stops at the first wrong step, since the later ones start from the box reached here.
        ASSERT_EQ(QApplication::focusWidget(), folge[i]) << i;
        QTest::keyClick(folge[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), folge[i + 1])
            << folge[i]->objectName().toStdString();
    }
}

// The sender that could not be read is said so when the window opens, and the print refused
// with the database's reason.
TEST_F(VersandFenster, NichtGelesenerAbsenderWirdGemeldet)
{
    // Dropped before the window opens, because the sender is read while it loads.
    ausfuehren(QStringLiteral("DROP TABLE Mandanten"));
    QString ursache;
    // Fetches the database's own error text for the missing table, so the expected messages hold
    // whatever its wording is.
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("SELECT Name, Strasse, PLZ, Ort, Land, Tel1 FROM Mandanten WHERE "
                                 "ID = ?"),
                  {Hauptfenster::AKT_MANDANT_ID});
    } catch (const ado::Error &e) {
        ursache = e.description;
    }
    // An empty text would mean the query succeeded and the table was still there.
    ASSERT_FALSE(ursache.isEmpty());
    forms::ScriptedDialogs d;
    // Announced before oeffnen(), since the message appears during opening.
    d.expectMessage(QStringLiteral("Der Absender (die Adresse der Firma) konnte nicht aus der "
                                   "Datenbank gelesen werden. Bitte den Absender eintragen, "
                                   "bevor Sie drucken.\n\nFehler: ")
                        + ursache,
                    forms::vbOK, QStringLiteral("Versandaufkleber"));
    Versandaufkleber *v = oeffnen();
    EXPECT_TRUE(d.verify());
    // The earlier message does not stand in for this one: the print click reports the failure
    // again under its own title and prints nothing, not even a label without a sender.
    d.expectMessage(QStringLiteral("Der Absender konnte nicht aus der Datenbank gelesen werden. "
                                   "Das Etikett wird nicht gedruckt.\n\nFehler: ")
                        + ursache,
                    forms::vbOK, QStringLiteral("Etikettendruck"));
    v->cmd_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace versandaufkleber_fenster_test
