// The quote and order window on an Access-kind database: the lists and totals it shows, the
// print of a quote (read back with pdftotext), its conversion, and the edits it refuses.

#include "main/core/einstellungen.h"
#include "main/documents/schriften.h"
#include "main/sales/angebot_daten.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/angebotauftraege_dialoge.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace angebotsfenster_test {

class Angebotsfenster : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen(),
              &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::Waehrung_Kurzname = QStringLiteral("€");
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("_Bonuspunkt_pro_Umsatz"), QStringLiteral("1"));
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"),
                                     QStringLiteral("10"));
        Public::config_ini_schreiben(QStringLiteral("angebotauftraege"),
                                     QStringLiteral("SSTab_LS_Status_Auswahl"),
                                     QStringLiteral("1"));

        ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, Ort) "
                                  "VALUES (1, 'Muster GmbH', 'Marktplatz 3', '01067', 'Dresden')"));
        ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Anrede, Name, Strasse, PLZ, Ort) "
                                  "VALUES (4711, 'Herr', 'Meier', 'Hauptstr. 1', '12345', "
                                  "'Berlin')"));
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();
        ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (Angebot_Nr, Ku_ID, Status, "
                                  "Mandant_ID) VALUES (100, %1, 'ERSTELLT', 1)")
                       .arg(kunde));
        zeile(QStringLiteral("Schraube"), 2, 50, 59.5, 100, 119);
        zeile(QStringLiteral("Mutter"), 1, 3.7, 4.4, 3.7, 4.4);
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<angebotauftraege>())
            forms::instance<angebotauftraege>()->Unload();
        JetTestdatenbank::TearDown();
    }

    void zeile(const QString &name, double menge, double vk, double brutto, double netto_ges,
               double brutto_ges)
    {
        ausfuehren(QStringLiteral("INSERT INTO Angebote (Angebot_Nr, Mandant_ID, Kunde_ID, Menge, "
                                  "Artikel_Nr, Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
                                  "VK_GESAMT_netto, MwST_Satz, MwST, Verkauf_Art) VALUES (100, 1, "
                                  "%1, %2, 'A-%3', '%3', %4, %5, %6, %7, 19, %8, 'Lagerverkauf')")
                       .arg(kunde)
                       .arg(menge)
                       .arg(name)
                       .arg(vk)
                       .arg(brutto)
                       .arg(brutto_ges)
                       .arg(netto_ges)
                       .arg(brutto_ges - netto_ges));
    }

    int kunde = 0;
};

// The open quote with its lines and totals; printed as a PDF file that reads back with its
// lines and sums.
TEST_F(Angebotsfenster, ZeigtUndDrucktDasAngebot)
{
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    auto *f = forms::instance<angebotauftraege>();
    EXPECT_EQ(f->Combo_Art->currentText(), QStringLiteral("Angebote"));
    EXPECT_EQ(f->SSTab_LS_Status_Auswahl->currentIndex(), 1);
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    EXPECT_EQ(f->akt_Beleg_Status, QStringLiteral("ERSTELLT"));
    EXPECT_EQ(f->lbl_Anzahl_Offene_angeb_auftraege->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lbl_Summe_brutto_Offene_angeb_auftraege->text(), QStringLiteral("123.40"));
    EXPECT_EQ(f->lbl_Posten_Anzahl->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QStringLiteral("123,40"));
    EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QStringLiteral("103,70"));
    EXPECT_EQ(f->lbl_Posten_Summe_mwst->text(), QStringLiteral("19,70"));
    EXPECT_EQ(f->txt_bonuspunkte->text(), QStringLiteral("12,34"));
    EXPECT_EQ(f->DataGrid_Posten->model()->rowCount(), 2);
    EXPECT_TRUE(f->cmd_Rechnung_Vorschau->isVisibleTo(f));

    const QString datei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/angebot.pdf");
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectSaveFile(datei);
        dialoge.expectMessage(QStringLiteral("angebot.pdf existiert nicht.\nSoll die Datei "
                                             "erstellt werden?"),
                              forms::vbYes, QStringLiteral("PDF speichern unter"));
        dialoge.expectMessage(QStringLiteral("Datei wurde erfolgreich gespeichert in: ") + datei
                                  + QStringLiteral("\r\rDatei anzeigen?"),
                              forms::vbNo, QStringLiteral("Speichern"));
        f->Combo_Report_Aktion->setCurrentText(QStringLiteral("speichern unter..."));
        f->cmd_Angebot_auftrag_drucken->click();
        EXPECT_TRUE(dialoge.verify());
    }
    ASSERT_TRUE(QFileInfo(datei).isFile());
    const QString text = pdftest::pdftext(datei);
    for (const char *teil : {"Angebot 100", "Meier", "Schraube", "Mutter",
                             "Summe netto:", "103,70 €", "Summe brutto:", "123,40 €"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

// Converting from the window: the quote leaves the open list; in the list of done ones, an
// edit of its lines is refused with a message and changes nothing.
TEST_F(Angebotsfenster, UmwandelnUndDanachKeineAenderung)
{
    auto *f = forms::instance<angebotauftraege>();
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Aus dem Angebot wurde eine Rechnung erzeugt. Soll "
                                             "diese nun angezeigt werden?"),
                              forms::vbNo);
        f->cmd_Rechnung_Vorschau->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("0"));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 0);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE "
                                                       "Rechnung_Nr = 1")),
              QStringLiteral("2"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Bonuspunkte FROM Rechnung")),
              QStringLiteral("12"));

    f->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
    ASSERT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    EXPECT_EQ(f->lbl_rechnung_buchung_info->text(), QStringLiteral("bereits abgearbeitet."));
    f->DataGrid_Posten->setCurrentIndex(f->DataGrid_Posten->model()->index(0, 11));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Dieses Angebot wurde bereits in einen Verkauf "
                                             "umgewandelt und kann nicht mehr geändert werden."));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    {
        // The button is there only in the open list; clicked anyway, it does not convert again.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Angebot wurde bereits in einen Verkauf "
                                             "umgewandelt. Rechnung in Rechnungsverwaltung "
                                             "öffnen?"),
                              forms::vbNo);
        f->cmd_Rechnung_Vorschau_Click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
              QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(angebote::zahl(Public::Datenbank_Abfrage(
                         QStringLiteral("SELECT SUM(Menge) FROM Angebote WHERE Angebot_Nr = 100"))),
                     3);
}

// At its first size and when made larger, the convert button, the print controls and the status
// tabs lie whole inside their panels, and the search panel beside the list never covers the
// action strip below it.
TEST_F(Angebotsfenster, KnoepfeUndReiterLiegenFrei)
{
    auto *f = forms::instance<angebotauftraege>();
    f->Show();
    for (const QSize groesse : {f->size(), QSize(1600, 1100), QSize(700, 500)}) {
        SCOPED_TRACE(groesse.width());
        f->resize(groesse);
        QWidget *leiste = f->Picture_DataGrid_Posten_Aktionen;
        for (QWidget *w : {static_cast<QWidget *>(f->cmd_Rechnung_Vorschau),
                           static_cast<QWidget *>(f->cmd_Angebot_auftrag_drucken),
                           static_cast<QWidget *>(f->Combo_Report_Aktion)})
            EXPECT_TRUE(leiste->rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_TRUE(f->Picture_Hauptliste->rect().contains(f->SSTab_LS_Status_Auswahl->geometry()));
        QWidget *suche = f->findChild<QWidget *>(QStringLiteral("Picture_Suche"));
        ASSERT_NE(suche, nullptr);
        EXPECT_LE(suche->geometry().bottom(), leiste->geometry().top());
        EXPECT_FALSE(suche->geometry().intersects(leiste->geometry()));
    }
}

// Editing in the open list: the number column is refused; a price change recomputes the line.
TEST_F(Angebotsfenster, ZelleBearbeiten)
{
    auto *f = forms::instance<angebotauftraege>();
    const auto zelle = [f](const QString &feld) {
        auto *m = f->DataGrid_Posten->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == feld)
                return m->index(0, c);
        }
        return QModelIndex();
    };
    f->DataGrid_Posten->setCurrentIndex(zelle(QStringLiteral("Angebot_Nr")));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral(
            "Die Nummer einer Position kann nicht geändert werden. Um einen Artikel einem anderen "
            "Angebot zuzuordnen, löschen Sie die Position hier und fügen Sie den Artikel dort neu "
            "hinzu."));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    f->DataGrid_Posten->setCurrentIndex(zelle(QStringLiteral("VK_netto")));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QStringLiteral("60,4"),
                            QStringLiteral("Bitte neuen Wert für VK eingeben"),
                            QStringLiteral("Daten ändern"));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QStringLiteral("124,50"));
    // The changed line's gross total is its net total + 19 %, rounded once.
    EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QStringLiteral("148,15"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Angebot_Nr FROM Angebote WHERE "
                                                       "Artikel_Bezeichnung = 'Schraube'")),
              QStringLiteral("100"));
}

// A free-text line through the window's road (choice dialog, free-text dialog): stored with its
// quantity and prices, the totals follow; a quantity that is no positive number is refused in the
// dialog and stores nothing.
TEST_F(Angebotsfenster, FreitextzeileUeberDieAuswahl)
{
    auto *f = forms::instance<angebotauftraege>();
    QString menge;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        if (auto *wahl = qobject_cast<angebotauftraege_neu_art_auswahl *>(&form)) {
            wahl->cmd_schnell_artikel->click();
        } else if (auto *frei = qobject_cast<angebotauftraege_frei_text_artikel *>(&form)) {
            frei->txtFields(0)->setText(menge);
            frei->txtFields(3)->setText(QStringLiteral("Montage"));
            frei->txtFields(4)->setText(QStringLiteral("10"));
            frei->txtFields(5)->setText(QStringLiteral("19"));
            frei->cmd_SPEICHERN_exit->click();
            if (frei->isVisible())
                frei->cmd_bearbeiten_ABBRUCH->click();
        }
    });
    struct Fall
    {
        const char *menge;
        const char *meldung; // "" for none
        const char *anzahl, *netto, *brutto;
    };
    const Fall faelle[] = {
        {"2,5", "", "3", "128,70", "153,15"},
        {"0",
         "Die Menge muss größer als 0 sein. Um Artikel zu stornieren, löschen Sie bitte die "
         "Position.",
         "3", "128,70", "153,15"},
        {"-1",
         "Die Menge muss größer als 0 sein. Um Artikel zu stornieren, löschen Sie bitte die "
         "Position.",
         "3", "128,70", "153,15"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.menge);
        menge = QString::fromUtf8(fall.menge);
        forms::ScriptedDialogs dialoge;
        if (*fall.meldung)
            dialoge.expectMessage(QString::fromUtf8(fall.meldung));
        f->cmd_suche_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(f->lbl_Posten_Anzahl->text(), QString::fromUtf8(fall.anzahl));
        EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QString::fromUtf8(fall.netto));
        EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QString::fromUtf8(fall.brutto));
    }
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Menge FROM Angebote WHERE "
                                                       "Artikel_Bezeichnung = 'Montage'")),
              QStringLiteral("2,5"));
}

} // namespace angebotsfenster_test
