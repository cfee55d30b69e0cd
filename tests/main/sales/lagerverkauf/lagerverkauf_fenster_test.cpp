#include "main/articles/Artikelsuche.h"
#include "main/core/bareingang.h"
#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/schnellkunde.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/marketplace/Angebotsgebuehr_Rechner.h"
#include "main/marketplace/Verkaufsprovision_Rechner.h"
#include "main/marketplace/gebuehrenregeln.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/ado/connection.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/recordsource.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/main/shell/textbreite_messung.h"
#include "tests/support/verlorene_antwort.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <thread>

using namespace lagerverkauf;

namespace lagerverkauf_fenster_test {

const QString abbruch_frage = QStringLiteral("Soll der Verkaufsvorgang abgeborochen werden?");
const QString weiterhin_offen =
    QStringLiteral("Eventuell noch geöffneter Verkaufsvorgang steht weiterhin zur Verfügung.");
const QString schliessen_frage =
    QStringLiteral("Der aktuelle Verkaufsvorgang ist noch nicht abgeschlossen. Soll er verworfen "
                   "und das Fenster geschlossen werden?");

class LagerverkaufFenster : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        artikel(QStringLiteral("4006381333931"), QStringLiteral("AR000001"),
                QStringLiteral("Cola 0,5 l"), 1.26, 1.5);
        artikel(QStringLiteral("4000000000002"), QStringLiteral("AR000002"),
                QStringLiteral("Schulheft A4"), 1, 1.19);
        artikel(QStringLiteral("4000000000003"), QStringLiteral("AR000003"),
                QStringLiteral("Schulheft A5"), 1, 1.19);
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Strasse, PLZ, Ort) VALUES "
                                     "(1001, 'Meier', 'Ringstr. 2', '01067', 'Dresden')")),
                  QString());
    }

    void TearDown() override
    {
        // A sale a test leaves open is dropped here, so closing asks nothing.
        if (forms::isInstanceLoaded<Lagerverkauf>())
            forms::instance<Lagerverkauf>()->verkaufstabelle_loeschen();
        ProgrammFenster::TearDown();
    }

    static void artikel(const QString &ean, const QString &nr, const QString &name, double vk,
                        double brutto)
    {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager, Bestand) VALUES (?, "
                                     "?, ?, ?, ?, 19, 'Lager 1', 100)"),
                      {ean, nr, name, vk, brutto}),
                  QString());
    }

    // The window opened from its menu entry in the running main window.
    Lagerverkauf *oeffnen()
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QStringLiteral("Menu_Lagerverkauf"));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        EXPECT_TRUE(forms::isInstanceLoaded<Lagerverkauf>());
        return forms::isInstanceLoaded<Lagerverkauf>() ? forms::instance<Lagerverkauf>() : nullptr;
    }

    static bool tabelle_da(const QString &name)
    {
        if (name.isEmpty())
            return false;
        try {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            v.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + name);
            return true;
        } catch (const ado::Error &) {
            return false;
        }
    }

    // An open invoice of the customer Meier, as the journal lists it; the customer's ID.
    static QString offene_rechnung(int nummer)
    {
        const QString kunde =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
        EXPECT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Ku_ID, Status, "
                                     "Mandant_ID) VALUES (?, ?, 'OFFEN', ?)"),
                      {nummer, kunde, Hauptfenster::AKT_MANDANT_ID}),
                  QString());
        return kunde;
    }

    // The journal's sale lines of the open invoices, as its tab shows them.
    static forms::RecordSource *journal_offener_rechnungen(Lagerverkauf *lv)
    {
        lv->SSTab_Verkauf_Ansicht->setCurrentIndex(2);
        lv->SSTab_Journal_Ansicht->setCurrentIndex(0);
        lv->Combo_Journal_Rechnung_STATUS->setListIndex(
            lv->Combo_Journal_Rechnung_STATUS->findText(QStringLiteral("OFFEN")));
        return lv->grdDataGrid_Journal->recordSource();
    }

    // The window on open invoice 10 of Meier with delivery note 4 (in `status`) and their one
    // line, Cola 2,38, chosen in the journal; nullptr when that could not be made.
    Lagerverkauf *journal_mit_lieferschein(const char *status)
    {
        Lagerverkauf *lv = oeffnen();
        if (!lv)
            return nullptr;
        const QString kunde = offene_rechnung(10);
        EXPECT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Rechnung_Nr, "
                                     "Ku_ID, Status, Mandant_ID) VALUES (4, 10, ?, ?, ?)"),
                      {kunde, QString::fromLatin1(status), Hauptfenster::AKT_MANDANT_ID}),
                  QString());
        EXPECT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, Kunde_ID, "
                                     "Menge, Artikel_Bezeichnung, VK_brutto, VK_GESAMT, "
                                     "VK_GESAMT_netto, MwSt, MwST_Satz, Mitarbeiter_ID, "
                                     "Mandant_ID) VALUES (10, 4, ?, 1, 'Cola', 2.38, 2.38, 2, "
                                     "0.38, 19, ?, ?)"),
                      {kunde,
                       Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mitarbeiter")),
                       Hauptfenster::AKT_MANDANT_ID}),
                  QString());
        forms::RecordSource *quelle = journal_offener_rechnungen(lv);
        if (!quelle || quelle->rowCount() != 1) {
            ADD_FAILURE() << "Journal zeigt nicht die eine Zeile";
            return nullptr;
        }
        quelle->setPosition(0);
        return lv;
    }

    // A sale without customer begun, and the article of that number taken into the line.
    static void verkauf_mit_artikel(Lagerverkauf *lv, const QString &nummer)
    {
        lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
        lv->cmd_verkaufmaske_aktivieren->click();
        artikel_eintippen(lv, nummer);
    }
    static void artikel_eintippen(Lagerverkauf *lv, const QString &nummer)
    {
        QLineEdit *name = lv->txtFields(f_Bezeichnung);
        name->setFocus();
        name->setText(nummer);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // The window's state as the lifecycle names it: tab, whether a sale is open, the locks.
    static QString zustand(Lagerverkauf *lv)
    {
        const QStringList tabs = {QStringLiteral("Übersicht"), QStringLiteral("Verkauf"),
                                  QStringLiteral("Journal")};
        QString s = tabs.value(lv->SSTab_Verkauf_Ansicht->currentIndex());
        if (lv->SSTab_Verkauf_Ansicht->currentIndex() == 0)
            s += !lv->Picture_Tools_Wahl->isHidden() ? QStringLiteral("/nach Verkauf")
                                                     : QStringLiteral("/Einrichten");
        s += lv->VERKAUF_TMP_TABELLE.isEmpty() ? QStringLiteral(" ohne Verkauf")
                                               : QStringLiteral(" mit Verkauf");
        // Every control of both lock sets, so a control left out of a set shows here.
        const bool felder = !lv->txtFields(f_Bezeichnung)->isReadOnly()
            && !lv->txtFields(f_Name)->isReadOnly()
            && !lv->txt_einzelne_SN_Liste_hinzufuegen->isReadOnly()
            && lv->cmd_abbruch_Verkaufvorgang->isEnabled()
            && lv->cmd_loesche_Artikel_temp_art_liste->isEnabled();
        const bool felder_zu = lv->txtFields(f_Bezeichnung)->isReadOnly()
            && lv->txtFields(f_Name)->isReadOnly()
            && lv->txt_einzelne_SN_Liste_hinzufuegen->isReadOnly()
            && !lv->cmd_abbruch_Verkaufvorgang->isEnabled()
            && !lv->cmd_loesche_Artikel_temp_art_liste->isEnabled()
            && !lv->cmd_naechster_Artikel->isEnabled();
        const bool knoepfe = lv->cmd_suche_Artikel->isEnabled() && lv->cmd_suche_Kunde->isEnabled()
            && lv->Combo_Land->isEnabled() && !lv->Picture_Journal->isEnabled();
        const bool knoepfe_zu = !lv->cmd_suche_Artikel->isEnabled()
            && !lv->cmd_suche_Kunde->isEnabled() && !lv->Combo_Land->isEnabled()
            && lv->Picture_Journal->isEnabled();
        s += felder     ? QStringLiteral(", Felder offen")
            : felder_zu ? QStringLiteral(", Felder gesperrt")
                        : QStringLiteral(", Felder ?");
        s += knoepfe     ? QStringLiteral(", Knöpfe offen")
            : knoepfe_zu ? QStringLiteral(", Knöpfe gesperrt")
                         : QStringLiteral(", Knöpfe ?");
        if (lv->cmd_naechster_Artikel->isEnabled())
            s += QStringLiteral(", Zeile möglich");
        return s;
    }
};

// The lifecycle step by step, each state checked whole: begin, cancel answered No and Yes, the
// tab "Verkauf" over no sale, beginning by a key, and the journal's question.
TEST_F(LagerverkaufFenster, LebenszyklusUndSperren)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const QString schnellkunde = QString::number(public_Kunden::schnellkunde_id());

    struct Schritt
    {
        const char *name;
        std::function<void()> tun;
        QString erwartet;
    };
    QString tabelle, zweite;
    const std::vector<Schritt> schritte = {
        {"geöffnet", [] {}, "Übersicht/Einrichten ohne Verkauf, Felder gesperrt, Knöpfe gesperrt"},
        {"Verkauf jetzt beginnen",
         [&] {
             lv->cmd_verkaufmaske_aktivieren->click();
             tabelle = lv->VERKAUF_TMP_TABELLE;
         },
         "Verkauf mit Verkauf, Felder offen, Knöpfe offen, Zeile möglich"},
        {"Abbruch, Nein",
         [&] {
             dialoge.expectMessage(abbruch_frage, forms::vbNo, QStringLiteral("Frage"));
             dialoge.expectMessage(weiterhin_offen);
             lv->cmd_abbruch_Verkaufvorgang->click();
         },
         "Verkauf mit Verkauf, Felder offen, Knöpfe offen, Zeile möglich"},
        {"Abbruch, Ja",
         [&] {
             dialoge.expectMessage(abbruch_frage, forms::vbYes, QStringLiteral("Frage"));
             lv->cmd_abbruch_Verkaufvorgang->click();
         },
         "Übersicht/Einrichten ohne Verkauf, Felder gesperrt, Knöpfe gesperrt"},
        {"Reiter Verkauf", [&] { lv->SSTab_Verkauf_Ansicht->setCurrentIndex(1); },
         "Verkauf ohne Verkauf, Felder gesperrt, Knöpfe gesperrt"},
        {"Taste im Feld",
         [&] {
             QTest::keyClick(lv->txtFields(f_Bezeichnung), Qt::Key_H);
             zweite = lv->VERKAUF_TMP_TABELLE;
         },
         "Verkauf mit Verkauf, Felder offen, Knöpfe offen, Zeile möglich"},
        {"Reiter Journal, Nein",
         [&] {
             dialoge.expectMessage(abbruch_frage, forms::vbNo, QStringLiteral("Frage"));
             lv->SSTab_Verkauf_Ansicht->setCurrentIndex(2);
         },
         "Verkauf mit Verkauf, Felder offen, Knöpfe offen, Zeile möglich"},
        {"Reiter Journal, Ja",
         [&] {
             dialoge.expectMessage(abbruch_frage, forms::vbYes, QStringLiteral("Frage"));
             lv->SSTab_Verkauf_Ansicht->setCurrentIndex(2);
         },
         "Journal ohne Verkauf, Felder gesperrt, Knöpfe gesperrt"},
    };
    for (const Schritt &s : schritte) {
        s.tun();
        EXPECT_EQ(zustand(lv), s.erwartet) << s.name;
        EXPECT_TRUE(dialoge.verify()) << s.name;
    }
    // The cancelled sale's table, emptied, served the next sale; the window's close drops it.
    EXPECT_FALSE(tabelle.isEmpty());
    EXPECT_EQ(zweite, tabelle);
    EXPECT_TRUE(tabelle_da(tabelle));
    EXPECT_TRUE(lv->Unload());
    EXPECT_FALSE(tabelle_da(tabelle));
}

TEST_F(LagerverkaufFenster, AbbruchLeertDieZeileUndNimmtDenSchnellkunden)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(f_Bezeichnung)->setText(QStringLiteral("Hut"));
    lv->txtFields(f_Menge)->setText(QStringLiteral("4"));
    lv->txt_Summe->setText(QStringLiteral("9.50"));
    dialoge.expectMessage(abbruch_frage, forms::vbYes, QStringLiteral("Frage"));
    lv->cmd_abbruch_Verkaufvorgang->click();
    EXPECT_EQ(lv->KUNDEN_ID, QString::number(public_Kunden::schnellkunde_id()));
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
    EXPECT_TRUE(lv->txtFields(f_Bezeichnung)->text().isEmpty());
    // The subtotal waits for the next sale.
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("9.50"));
    EXPECT_TRUE(lv->Combo_Verkauf_Art->isEnabled());
}

// Closing the window over an open sale asks first; No keeps window, sale and table.
TEST_F(LagerverkaufFenster, SchliessenFragtVorDemVerwerfen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    const QString tabelle = lv->VERKAUF_TMP_TABELLE;
    ASSERT_TRUE(tabelle_da(tabelle));

    dialoge.expectMessage(schliessen_frage, forms::vbNo, QStringLiteral("Lagerverkauf schließen"));
    EXPECT_FALSE(lv->Unload());
    EXPECT_TRUE(forms::isInstanceLoaded<Lagerverkauf>());
    EXPECT_TRUE(tabelle_da(tabelle));
    EXPECT_EQ(dialoge.shown().back().style & forms::vbDefaultButton2, forms::vbDefaultButton2);

    dialoge.expectMessage(schliessen_frage, forms::vbYes, QStringLiteral("Lagerverkauf schließen"));
    EXPECT_TRUE(lv->Unload());
    EXPECT_FALSE(tabelle_da(tabelle));
}

// A packaging unit multiplies the unit's own price per piece; "Stück" goes back to the
// article's single price. The unit is the one of that very name: "Karton" is not the
// "Großkarton" before it, neither in the price nor in the pieces the sale books out.
TEST_F(LagerverkaufFenster, VerpackungseinheitUndZurueckZuStueck)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET VPE1 = 'Großkarton', VPE1_Menge = 48, "
                                 "VPE1_VK_brutto = 1.1, VPE2 = 'Karton', VPE2_Menge = 6, "
                                 "VPE2_VK_brutto = 1.25 WHERE Artikel_Nr = 'AR000001'")),
              QString());
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
    ASSERT_FALSE(lv->Combo_VPE->isHidden());

    struct Fall
    {
        const char *einheit, *brutto;
        double menge;
    };
    // Written as money: 48 × 1,10 and 6 × 1,25.
    const Fall faelle[] = {{"Großkarton", "52,80", 48},
                           {"Karton", "7,50", 6},
                           {"Stück", "1,50", 1},
                           {"Karton", "7,50", 6}};
    for (const Fall &f : faelle) {
        lv->Combo_VPE->setListIndex(lv->Combo_VPE->findText(QString::fromUtf8(f.einheit)));
        lv->Combo_VPE_Click();
        EXPECT_EQ(lv->txtFields(f_VK_brutto)->text(), QString::fromUtf8(f.brutto)) << f.einheit;
        EXPECT_EQ(lv->VPE_MENGE, f.menge) << f.einheit;
    }
    lv->cmd_naechster_Artikel->click();
    lv->cmd_speichern->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT VPE FROM Verkauf")),
              QStringLiteral("Karton"));
    EXPECT_EQ(text::Currency::fromText(
                  Public::Datenbank_Abfrage(QStringLiteral("SELECT VK_GESAMT FROM Verkauf"))
                      .replace(QLatin1Char(','), QLatin1Char('.'))),
              text::Currency::fromText(QStringLiteral("7.50")));
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Bestand FROM Artikel WHERE Artikel_Nr = 'AR000001'")),
              QStringLiteral("94"));
}

// A click on the article or customer picture opens the viewer with the file of box 13 or 102; a
// file that is no picture opens nothing; an empty article path opens the viewer without a picture.
TEST_F(LagerverkaufFenster, ArtikelbildImBetrachter)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const QString bild = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/hut.png");
    QImage rot(8, 8, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(bild));
    const QString kaputt = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/kaputt.png");
    QFile datei(kaputt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("kein Bild");
    datei.close();

    struct Fall
    {
        int feld; // 13 article, 102 customer
        QString pfad;
        bool gezeigt, mit_bild;
    };
    const Fall faelle[] = {{f_Bild, kaputt, false, false},
                           {f_Bild, bild, true, true},
                           {f_Bild, QString(), true, false},
                           {102, bild, true, true},
                           {102, QString(), false, false}};
    for (const Fall &f : faelle) {
        if (forms::isInstanceLoaded<bildbetrachter>())
            forms::instance<bildbetrachter>()->Unload();
        lv->txtFields(f.feld)->setText(f.pfad);
        QTest::mouseClick(f.feld == f_Bild ? lv->Bild1_Artikel : lv->Bild1_Kunde, Qt::LeftButton);
        const bool geladen = forms::isInstanceLoaded<bildbetrachter>();
        EXPECT_EQ(geladen && forms::instance<bildbetrachter>()->isVisible(), f.gezeigt)
            << f.pfad.toStdString();
        if (geladen) {
            EXPECT_EQ(!forms::instance<bildbetrachter>()->bild1->pixmap().isNull(), f.mit_bild)
                << f.pfad.toStdString();
        }
    }
    if (forms::isInstanceLoaded<bildbetrachter>())
        forms::instance<bildbetrachter>()->Unload();
}

// The label button hands over the code of the chosen kind; an unknown kind gives no code.
TEST_F(LagerverkaufFenster, EtikettMitDemCodeDerGewaehltenArt)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(f_EAN)->setText(QStringLiteral("4006381333931"));
    lv->txtFields(f_Artikel_Nr)->setText(QStringLiteral("AR000001"));
    lv->txt_einzelne_SN_Liste_hinzufuegen->setText(QStringLiteral("SN-77"));
    QStringList codes;
    fensteranbindung().etikett_zeigen = [&](const QString &code) {
        codes << code;
    };
    for (const char *art : {"EAN", "Artikel Nr.", "einzel SN", "Sonstiges"}) {
        lv->Combo_bar_Code_auswahl->setEditText(QString::fromUtf8(art));
        lv->cmd_EAN_Code_erstellen->click();
    }
    fensteranbindung().etikett_zeigen = {};
    EXPECT_EQ(codes, (QStringList {"4006381333931", "AR000001", "SN-77", ""}));
}

// Return in the lists of the line and of the addresses moves on like Tab.
TEST_F(LagerverkaufFenster, ReturnInDenListenWieTab)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->show();
    lv->activateWindow();
    for (forms::ComboBox *liste :
         {lv->Combo_MwST_Satz, lv->Combo_bar_Code_auswahl, lv->Combo_HauptLager_Auswahl,
          lv->Combo_Anrede, lv->Combo_Anrede_Liefer_Adr, lv->Combo_Land,
          lv->Combo_Land_Liefer_Adr}) {
        lv->SSTab_Kunde_Info->setCurrentIndex(0);
        liste->setFocus();
        ASSERT_TRUE(liste->hasFocus()) << liste->objectName().toStdString();
        const QString vorher = liste->currentText();
        QTest::keyClick(liste, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(liste->hasFocus()) << liste->objectName().toStdString();
        EXPECT_EQ(liste->currentText(), vorher) << liste->objectName().toStdString();
    }
}

// Return in the name box looks the text up: one article number, else one EAN, takes the
// article; a new name stays; several matches open the search.
TEST_F(LagerverkaufFenster, ZeilenEingabeJeArtikelart)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    QLineEdit *name = lv->txtFields(f_Bezeichnung);

    struct Fall
    {
        const char *eingabe, *bezeichnung, *ean, *brutto;
        bool suchfenster;
    };
    const Fall faelle[] = {
        {"AR000001", "Cola 0,5 l", "4006381333931", "1,50", false},
        {"4000000000002", "Schulheft A4", "4000000000002", "1,19", false},
        {"Neuer Hut", "Neuer Hut", "", "", false},
        {"AR00000%", "AR00000%", "", "", true},
    };
    for (const Fall &f : faelle) {
        for (int i : {1, 2, 3, 4, 8, 9, 12})
            lv->txtFields(i)->clear();
        lv->ARTIKEL_ID.clear();
        bool gesucht = false;
        forms::ModalHookGuard hook([&](forms::Form &form) {
            gesucht = form.formName() == QLatin1String("Artikelsuche");
            form.Unload();
        });
        name->setFocus();
        name->setText(QString::fromUtf8(f.eingabe));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(gesucht, f.suchfenster) << f.eingabe;
        EXPECT_EQ(name->text(), QString::fromUtf8(f.bezeichnung)) << f.eingabe;
        EXPECT_EQ(lv->txtFields(f_EAN)->text(), QString::fromUtf8(f.ean)) << f.eingabe;
        EXPECT_EQ(lv->txtFields(f_VK_brutto)->text(), QString::fromUtf8(f.brutto)) << f.eingabe;
        EXPECT_EQ(lv->ARTIKEL_ID.isEmpty(), QString::fromUtf8(f.ean).isEmpty()) << f.eingabe;
    }
}

// Leaving the boxes reprices the line: gross from net, net from gross, totals every time.
TEST_F(LagerverkaufFenster, PreiseUndSummenBeimVerlassen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    auto &t = lv->txtFields;
    t(f_MwSt)->setText(QStringLiteral("19"));
    t(f_Menge)->setText(QStringLiteral("3"));
    t(f_VK)->setText(QStringLiteral("10"));
    lv->EINGABE_GEAENDERT = true;
    lv->txtFields_LostFocus(f_VK);
    EXPECT_EQ(t(f_VK_brutto)->text(), QStringLiteral("11,90"));
    EXPECT_EQ(t(f_Gesamt_netto)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(t(f_Gesamt)->text(), QStringLiteral("35,70"));

    t(f_VK_brutto)->setText(QStringLiteral("1.19"));
    lv->EINGABE_GEAENDERT = true;
    lv->txtFields_LostFocus(f_VK_brutto);
    EXPECT_EQ(t(f_VK)->text(), QStringLiteral("1,00"));
    EXPECT_EQ(t(f_Gesamt)->text(), QStringLiteral("3,57"));

    // A negative quantity is refused once; the quantity before it (3) stays, never 2 or 1.
    for (const char *negativ : {"-2", "-1", "-"}) {
        SCOPED_TRACE(negativ);
        t(f_Menge)->setText(QString::fromLatin1(negativ));
        lv->EINGABE_GEAENDERT = true;
        dialoge.expectMessage(QStringLiteral("Es sind keine negativen Mengenangaben zulässig! Um "
                                             "Artikel zu stornieren nutzen Sie bitte die Storno "
                                             "Funktion im Modul Lagerverkauf."));
        lv->txtFields_LostFocus(f_Menge);
        EXPECT_EQ(t(f_Menge)->text(), QStringLiteral("3"));
        EXPECT_EQ(t(f_Gesamt)->text(), QStringLiteral("3,57"));
    }
    t(f_Menge)->setText(QStringLiteral("2"));
    lv->txtFields_LostFocus(f_Menge);
    EXPECT_EQ(t(f_Gesamt)->text(), QStringLiteral("2,38"));

    // An empty quantity counts one piece.
    t(f_Menge)->clear();
    lv->txtFields_LostFocus(f_Hinweis1);
    EXPECT_EQ(t(f_Menge)->text(), QStringLiteral("1"));
    EXPECT_EQ(t(f_Gesamt)->text(), QStringLiteral("1,19"));
}

// Money the window writes itself shows in the German form, every place it has, thousands
// grouped: in the boxes, the list and the subtotal. What is typed is read by the one rule, and
// every line books the exact amount: an unchanged price as stored, the total the quantity times
// it (worked out here in ten-thousandths).
TEST_F(LagerverkaufFenster, GeldDeutschGezeigtUndGenauGebucht)
{
    artikel(QStringLiteral("4000000000011"), QStringLiteral("AR000011"), QStringLiteral("Weste"),
            20.94, 24.92);
    artikel(QStringLiteral("4000000000012"), QStringLiteral("AR000012"), QStringLiteral("Mantel"),
            1037.39, 1234.5);
    artikel(QStringLiteral("4000000000013"), QStringLiteral("AR000013"), QStringLiteral("Schraube"),
            10.084, 0);
    struct Fall
    {
        const char *nummer;
        const char *getippt; // into the gross box; nullptr: the article's price stays
        int menge;
        const char *netto, *brutto; // the boxes once the article is taken
        const char *gesamt; // the gross total box before the line is added
        bool brutto_gesetzt; // the line is priced by its gross price, else by the net one
        qint64 preis; // the price the line books, in ten-thousandths
    };
    const Fall faelle[] = {
        {"AR000011", nullptr, 1, "20,94", "24,92", "24,92", true, 249200},
        {"AR000012", nullptr, 2, "1.037,39", "1.234,50", "2.469,00", true, 12345000},
        // The take-over gives the price in cents, as the article search finds it.
        {"AR000013", nullptr, 2, "10,08", "", "23,99", false, 100800},
        {"AR000011", "25,10", 1, "20,94", "24,92", "25,10", true, 251000},
        {"AR000011", "24.92", 3, "20,94", "24,92", "74,76", true, 249200},
        {"AR000011", "1.234,50", 2, "20,94", "24,92", "2.469,00", true, 12345000},
    };
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    auto &t = lv->txtFields;
    const auto tippen = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + " " + (f.getippt ? f.getippt : "-"));
        lv->cmd_verkaufmaske_aktivieren->click();
        artikel_eintippen(lv, QString::fromLatin1(f.nummer));
        EXPECT_EQ(t(f_VK)->text(), QString::fromUtf8(f.netto));
        EXPECT_EQ(t(f_VK_brutto)->text(), QString::fromUtf8(f.brutto));
        tippen(t(f_Menge), QString::number(f.menge));
        lv->EINGABE_GEAENDERT = true;
        lv->txtFields_LostFocus(f_Menge);
        if (f.getippt) {
            tippen(t(f_VK_brutto), QString::fromUtf8(f.getippt));
            lv->EINGABE_GEAENDERT = true;
            lv->txtFields_LostFocus(f_VK_brutto);
            EXPECT_EQ(t(f_VK_brutto)->text(), QString::fromUtf8(f.getippt)) << "stays as typed";
        }
        EXPECT_EQ(t(f_Gesamt)->text(), QString::fromUtf8(f.gesamt));
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        const QVector<verkauf::TmpZeile> z = verkauf::zeilen_lesen(lv->VERKAUF_TMP_TABELLE);
        ASSERT_EQ(z.size(), 1);
        const text::Currency preis = f.brutto_gesetzt ? z.at(0).vk_brutto : z.at(0).vk;
        EXPECT_EQ(preis.tenThousandths(), f.preis);
        // The total of the price as set: quantity times price, rounded to cents (half up).
        if (f.brutto_gesetzt) {
            EXPECT_EQ(z.at(0).vk_gesamt.tenThousandths(), (f.menge * f.preis + 50) / 100 * 100);
        } else {
            EXPECT_EQ(z.at(0).vk_gesamt_netto.tenThousandths(),
                      (f.menge * f.preis + 50) / 100 * 100);
        }
        // The list and the subtotal show the booked total in the German form.
        const qint64 gesamt = z.at(0).vk_gesamt.tenThousandths();
        const QString erwartet = QString::number(gesamt / 10000) + QLatin1Char(',')
            + QStringLiteral("%1").arg(gesamt % 10000 / 100, 2, 10, QLatin1Char('0'));
        const auto gruppiert = [](QString zahl) {
            for (qsizetype i = zahl.indexOf(u',') - 3; i > 0; i -= 3)
                zahl.insert(i, u'.');
            return zahl;
        };
        QAbstractItemModel *liste = lv->grdDataGrid_Temp_Artikel_Liste->model();
        EXPECT_EQ(liste->index(0, 7).data().toString(), gruppiert(erwartet));
        EXPECT_EQ(lv->txt_Summe->text(), gruppiert(erwartet));
        lv->verkaufstabelle_loeschen();
    }
}

// The customer search hands the chosen customer back into the fields, the ID and the snapshot.
TEST_F(LagerverkaufFenster, KundeAusDerKundensuche)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    const QString meier =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
    ASSERT_FALSE(meier.isEmpty());

    lv->txtFields(f_Name)->setText(QStringLiteral("Mei"));
    lv->LETZTES_FELD = f_Name;
    QString gesucht;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &suche = dynamic_cast<KundenSuche &>(form);
        gesucht = suche.txt_Suchstring->text();
        suche.cmd_uebernehmen_Click();
    });
    lv->cmd_suche_Kunde->click();
    EXPECT_EQ(gesucht, QStringLiteral("Mei"));
    EXPECT_EQ(lv->KUNDEN_ID, meier);
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Meier"));
    EXPECT_EQ(lv->txtFields(111)->text(), QStringLiteral("Dresden"));
    EXPECT_EQ(lv->KUNDENFELDER_ALT[109], QStringLiteral("Ringstr. 2"));
    EXPECT_TRUE(lv->cmd_Kundenverwaltung->isEnabled());
    // The customer's own term is not set: the preset term, white.
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("07"));
}

// A customer search closed without a choice leaves the customer as it was: its fields (a change
// typed since included), its ID, the snapshot TOTAL compares with and the customer buttons; a
// buyer typed in without ID keeps the typed fields and stays without ID.
TEST_F(LagerverkaufFenster, KundensucheOhneWahlLaesstDenKunden)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    const QString meier =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
    {
        forms::ModalHookGuard hook(
            [](forms::Form &form) { dynamic_cast<KundenSuche &>(form).cmd_uebernehmen_Click(); });
        lv->cmd_suche_Kunde->click();
    }
    ASSERT_EQ(lv->KUNDEN_ID, meier);
    lv->txtFields(114)->setText(QStringLiteral("0351 4711"));
    const auto felder = [lv] {
        QStringList f;
        for (int i = 101; i <= 125; ++i)
            f << lv->txtFields(i)->text();
        return f;
    };

    forms::ModalHookGuard hook([](forms::Form &form) { form.Unload(); });
    struct Fall
    {
        const char *name;
        std::function<void()> vorbereiten;
        bool kunde;
    };
    const Fall faelle[] = {
        {"gewählter Kunde", [] {}, true},
        {"getippter Käufer",
         [lv] {
             lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
             lv->Option_Kundenbezug_einbeziehen(0)->setChecked(true);
             lv->txtFields(f_Name)->setText(QStringLiteral("Schulze"));
             lv->txtFields(109)->setText(QStringLiteral("Am Markt 3"));
         },
         false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        const QStringList vorher = felder();
        const QString id = lv->KUNDEN_ID;
        const auto stand = lv->KUNDENFELDER_ALT;
        lv->LETZTES_FELD = f_Name;
        lv->cmd_suche_Kunde->click();
        EXPECT_EQ(felder(), vorher);
        EXPECT_EQ(lv->KUNDEN_ID, id);
        EXPECT_EQ(lv->KUNDENFELDER_ALT, stand);
        EXPECT_EQ(lv->KUNDEN_ID == meier, f.kunde);
        EXPECT_EQ(lv->cmd_Kundenverwaltung->isEnabled(), f.kunde);
        EXPECT_EQ(lv->cmd_zahlungseingang->isEnabled(), f.kunde);
    }
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Schulze"));
    EXPECT_TRUE(lv->KUNDEN_ID.isEmpty());
}

TEST_F(LagerverkaufFenster, KundeUeberDieKundennummer)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Kunden SET Kunde_Zahlung_ZIEL = 14 WHERE Name = 'Meier'")),
              QString());
    QLineEdit *nummer = lv->txtFields(f_Ku_Nr);
    nummer->setFocus();
    nummer->setText(QStringLiteral("1001"));
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Meier"));
    EXPECT_EQ(
        lv->KUNDEN_ID,
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'")));
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("14"));
    EXPECT_EQ(lv->txt_DATUM_Zahlungsziel->date(), QDate::currentDate().addDays(14));
    // The snapshot is the customer as taken over, so TOTAL does not ask to store an unchanged
    // customer.
    EXPECT_EQ(lv->KUNDENFELDER_ALT[f_Name], QStringLiteral("Meier"));
    EXPECT_EQ(lv->KUNDENFELDER_ALT[109], QStringLiteral("Ringstr. 2"));

    // A number nobody has takes nothing over.
    for (int i = 101; i <= 125; ++i)
        lv->txtFields(i)->clear();
    nummer->setText(QStringLiteral("4711"));
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(lv->txtFields(f_Name)->text().isEmpty());
}

// The customer's number and Return in "Kunden Nr." take the customer and hand the keys on to
// the article box, so the next scan is the line's article; a code scanned while the cursor is
// still in "Kunden Nr." is the article too, and the box keeps the customer's number.
TEST_F(LagerverkaufFenster, ScanNachDerKundennummer)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    const QString meier =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
    QLineEdit *nummer = lv->txtFields(f_Ku_Nr);
    QLineEdit *artikel = lv->txtFields(f_Bezeichnung);
    // The keys go wherever the focus is, as the scanner's do.
    const auto tippen = [](const QString &text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    for (const bool im_nummernfeld : {false, true}) {
        SCOPED_TRACE(im_nummernfeld ? "Cursor in Kunden Nr." : "nach Return");
        artikel->clear();
        lv->txtFields(f_EAN)->clear();
        nummer->setFocus();
        nummer->clear();
        tippen(QStringLiteral("1001"));
        EXPECT_EQ(lv->KUNDEN_ID, meier);
        EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Meier"));
        ASSERT_EQ(QApplication::focusWidget(), artikel);
        if (im_nummernfeld) {
            nummer->setFocus();
            nummer->selectAll();
        }
        tippen(QStringLiteral("4000000000002"));
        EXPECT_EQ(artikel->text(), QStringLiteral("Schulheft A4"));
        EXPECT_EQ(lv->txtFields(f_EAN)->text(), QStringLiteral("4000000000002"));
        EXPECT_EQ(nummer->text(), QStringLiteral("1001"));
        EXPECT_EQ(lv->KUNDEN_ID, meier);
    }
}

// Two lines with the same description are two rows: deleting one leaves the other, and the
// subtotal falls by the deleted line only.
TEST_F(LagerverkaufFenster, ZeileLoeschenNachId)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    lv->cmd_verkaufmaske_aktivieren->click();
    for (const char *menge : {"1", "2"}) {
        QLineEdit *name = lv->txtFields(f_Bezeichnung);
        name->setFocus();
        name->setText(QStringLiteral("AR000001"));
        QTest::keyClick(name, Qt::Key_Return);
        lv->txtFields(f_Menge)->setText(QString::fromLatin1(menge));
        lv->cmd_naechster_Artikel->click();
    }
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + lv->VERKAUF_TMP_TABELLE
        + QStringLiteral(" WHERE Artikel_Bezeichnung = 'Cola 0,5 l'");
    ASSERT_EQ(Public::Datenbank_Abfrage(sql), QStringLiteral("2"));
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("4,50"));
    EXPECT_FALSE(lv->Combo_Verkauf_Art->isEnabled());

    // The second line (quantity 2) is the current row.
    lv->grdDataGrid_Temp_Artikel_Liste->recordSource()->setPosition(1);
    dialoge.expectMessage(QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                          forms::vbYes, QStringLiteral("Löschen bestätigen"));
    lv->cmd_loesche_Artikel_temp_art_liste->click();
    EXPECT_EQ(Public::Datenbank_Abfrage(sql), QStringLiteral("1"));
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Menge FROM ") + lv->VERKAUF_TMP_TABELLE),
        QStringLiteral("1"));
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("1,50"));

    // No: nothing changes.
    dialoge.expectMessage(QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                          forms::vbNo, QStringLiteral("Löschen bestätigen"));
    lv->cmd_loesche_Artikel_temp_art_liste->click();
    EXPECT_EQ(Public::Datenbank_Abfrage(sql), QStringLiteral("1"));

    // A delete that fails says so; line and subtotal stay.
    lv->grdDataGrid_Temp_Artikel_Liste->recordSource()->setPosition(0);
    dialoge
        .expectMessage(QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                       forms::vbYes, QStringLiteral("Löschen bestätigen"))
        .expectMessage(QStringLiteral("Die markierte Position konnte nicht gelöscht werden. Die "
                                      "Summe bleibt unverändert; bitte versuchen Sie es erneut."),
                       forms::vbOK, QStringLiteral("Löschen"));
    ado::setExecuteProbe([](const QString &anweisung) {
        if (anweisung.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
    });
    lv->cmd_loesche_Artikel_temp_art_liste->click();
    ado::setExecuteProbe({});
    EXPECT_EQ(Public::Datenbank_Abfrage(sql), QStringLiteral("1"));
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("1,50"));
}

// TOTAL books the sale once: its button is disabled while the booking writes and stays so once
// the sale is stored (until the next sale), and the window goes to the after-sale panel.
TEST_F(LagerverkaufFenster, TotalGesperrtWaehrendDerBuchung)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();

    int waehrend = 0, frei = 0;
    ado::setExecuteProbe([&](const QString &sql) {
        if (!sql.startsWith(QLatin1String("INSERT INTO Verkauf"), Qt::CaseInsensitive))
            return;
        (lv->cmd_speichern->isEnabled() ? frei : waehrend)++;
        // A second click meanwhile books nothing more.
        lv->cmd_speichern->click();
        lv->cmd_SPEICHERN_Click();
    });
    lv->cmd_speichern->click();
    ado::setExecuteProbe({});
    EXPECT_EQ(frei, 0);
    EXPECT_EQ(waehrend, 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    EXPECT_FALSE(lv->cmd_speichern->isEnabled());
    lv->cmd_SPEICHERN_Click();
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    EXPECT_EQ(zustand(lv),
              QStringLiteral("Übersicht/nach Verkauf ohne Verkauf, Felder gesperrt, "
                             "Knöpfe gesperrt"));
    EXPECT_TRUE(lv->Label_Info_Nach_Verkauf->text().startsWith(QStringLiteral("Rechnung Nr. : ")));
    lv->cmd_neu_Click();
    EXPECT_TRUE(lv->cmd_speichern->isEnabled());
}

// The delivery country box offers the shop's own country, the one kept for every workstation,
// not one this workstation's config.ini still names.
TEST_F(LagerverkaufFenster, LieferlandIstDasLandDesLadens)
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Combo_Land"), QStringLiteral("Deutschland"));
    ASSERT_TRUE(Public::landeinstellung_speichern(
        {QStringLiteral("Österreich"), QStringLiteral("Euro"), QStringLiteral("€")}));
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->Combo_Land_Liefer_Adr->currentText(), QStringLiteral("Österreich"));
    EXPECT_NE(lv->Combo_Land_Liefer_Adr->findText(QStringLiteral("Österreich")), -1);
}

// An order takes the goods out of stock at once, as the sales type's text says (turned into a
// sale later it books no stock again); the page after it names the order's number, and the list
// of orders, open beside it, shows the new order at once.
TEST_F(LagerverkaufFenster, AuftragNenntSeineNummerUndStehtGleichInDerListe)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("1"));
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    forms::instance<Start_Form>()->menu(QStringLiteral("mnu_angebotauftraege"))->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<angebotauftraege>());
    auto *liste = forms::instance<angebotauftraege>();
    liste->Combo_Art->setListIndex(liste->Combo_Art->findText(QStringLiteral("Auftraege")));
    liste->SSTab_LS_Status_Auswahl->setCurrentIndex(1); // "Erstellt"
    ASSERT_EQ(liste->grdDataGrid->model()->rowCount(), 0);

    lv->Combo_Verkauf_Art->setListIndex(lv->Combo_Verkauf_Art->findText(QStringLiteral("Auftrag")));
    EXPECT_EQ(lv->lbl_Verkaufsart_info->text(),
              QStringLiteral("Mit einem Auftrag werden Bestände (bei aktivierter Bestandspflege in "
                             "der Konfiguration) bereits aus dem Lager ausgebucht, aber noch kein "
                             "Verkauf gebucht. Aufträge können später in einen Verkaufsvorgang "
                             "übernommen werden und dann kann eine Rechnung erstellt werden."));
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();
    lv->cmd_speichern->click();
    EXPECT_TRUE(dialoge.verify());

    const auto wert = [](const char *sql) {
        return Public::Datenbank_Abfrage(QString::fromUtf8(sql));
    };
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Auftraege WHERE Auftrag_Nr = 1"), QStringLiteral("1"));
    EXPECT_EQ(wert("SELECT COUNT(*) FROM Verkauf"), QStringLiteral("0"));
    // One piece of the 100 out at once, and logged.
    EXPECT_EQ(wert("SELECT Bestand FROM Artikel WHERE Artikel_Nr = 'AR000002'"),
              QStringLiteral("99"));
    EXPECT_EQ(wert("SELECT Best_Buchung_Menge FROM Bestandsaenderungen"), QStringLiteral("-1"));
    EXPECT_TRUE(lv->Label_Info_Nach_Verkauf->text().startsWith(
        QStringLiteral("Auftrag Nr. : 1 - Rechnung Nr. : [noch nicht erstellt] - Lieferschein Nr. "
                       "[noch nicht erstellt]\r\nKunde Name: ")));
    EXPECT_EQ(liste->grdDataGrid->model()->rowCount(), 1);
}

// After a sale the emptied form is ready for the next one: quantity 1, subtotal 0.00, and both
// country fields show the country used last, as a new sale begins with.
TEST_F(LagerverkaufFenster, NachDemVerkaufStehtDasZuletztVerwendeteLand)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Land_zuletzt_verwendet"),
                                 QStringLiteral("Österreich"));
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();
    // The preset country alone is no customer: a sale without customer reference asks nothing.
    lv->cmd_speichern->click();
    ASSERT_TRUE(dialoge.verify());
    ASSERT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    EXPECT_EQ(lv->txtFields(f_Land)->text(), QStringLiteral("Österreich"));
    EXPECT_EQ(lv->txtFields(f_Land_Liefer)->text(), QStringLiteral("Österreich"));
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QString());
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("0,00"));
}

// TOTAL after a lost commit answer keeps the sale open; a line added since is not booked when
// the sale turns out stored as it stood, and the user is told so, with the numbers stored.
TEST_F(LagerverkaufFenster, AenderungNachUnbekanntemAusgangWirdGemeldet)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();

    dialoge.expectMessage(Public::buchung_ausgang_unbekannt_text, forms::vbOK,
                          QStringLiteral("Fehler"));
    {
        const VerloreneAntwort verloren(true);
        lv->cmd_speichern->click();
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(lv->cmd_speichern->isEnabled());

    artikel_eintippen(lv, QStringLiteral("AR000003"));
    lv->cmd_naechster_Artikel->click();
    const QString rechnung = Public::Datenbank_Abfrage(QStringLiteral("SELECT Rechnung_Nr FROM "
                                                                      "Rechnung"));
    const QString lieferschein =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Lieferschein_Nr FROM Lieferschein"));
    dialoge.expectMessage(QStringLiteral("Der Verkauf war bereits gespeichert, so wie er vor Ihrer "
                                         "letzten Änderung stand: Rechnung Nr. %1, Lieferschein "
                                         "Nr. %2. Ihre spätere Änderung wurde nicht gespeichert; "
                                         "bitte erfassen Sie sie als neuen Verkauf.")
                              .arg(rechnung, lieferschein),
                          forms::vbOK, QStringLiteral("Verkauf gespeichert"));
    lv->cmd_speichern->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_Bezeichnung FROM Verkauf")),
              QStringLiteral("Schulheft A4"));
    EXPECT_EQ(zustand(lv),
              QStringLiteral("Übersicht/nach Verkauf ohne Verkauf, Felder gesperrt, "
                             "Knöpfe gesperrt"));
    EXPECT_TRUE(lv->Label_Info_Nach_Verkauf->text().startsWith(
        QStringLiteral("Rechnung Nr. : %1 - Lieferschein Nr. %2").arg(rechnung, lieferschein)));
}

// Another program holding the embedded database's write lock (a connection of its own, with a
// transaction that wrote) until the object ends.
class Schreibsperre
{
public:
    Schreibsperre()
        : halter_([this] {
            auto transaktion = Public::transaktion_beginnen();
            geschrieben_.set_value(Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (9999, 'Andere Kasse')")));
            ende_.get_future().wait();
        })
    {
        EXPECT_EQ(geschrieben_.get_future().get(), QString());
    }
    ~Schreibsperre()
    {
        ende_.set_value();
        halter_.join();
    }

private:
    std::promise<QString> geschrieben_;
    std::promise<void> ende_;
    std::thread halter_;
};

// The database file locked by another program: beginning a sale and taking a line wait no longer
// than a booking (its bound made small here), and the user hears why in the booking's words;
// nothing is begun or written. Once the lock is gone, both work.
TEST_F(LagerverkaufFenster, GesperrteDateiHaeltDenVerkaufNichtAuf)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    {
        const Schreibsperre andere;
        const ado::WaitBound kurz(std::chrono::milliseconds(300));
        dialoge.expectMessage(
            QStringLiteral("Der neue Verkauf konnte nicht begonnen werden! Es konnte keine "
                           "temporäre Verkaufsdatenbank erstellt werden! Ein anderer Arbeitsplatz "
                           "hält die benötigten Daten zu lange gesperrt. Bitte warten Sie einen "
                           "Moment und versuchen Sie es dann erneut."),
            forms::vbOK, QStringLiteral("Programmfehler"));
        lv->cmd_verkaufmaske_aktivieren->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    }
    lv->cmd_verkaufmaske_aktivieren->click();
    ASSERT_FALSE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    artikel_eintippen(lv, QStringLiteral("AR000002"));
    {
        const Schreibsperre andere;
        const ado::WaitBound kurz(std::chrono::milliseconds(300));
        dialoge.expectMessage(
            QStringLiteral("Die Zeile konnte nicht in den Verkauf übernommen werden. Ein anderer "
                           "Arbeitsplatz hält die benötigten Daten zu lange gesperrt. Bitte "
                           "warten Sie einen Moment und versuchen Sie es dann erneut."),
            forms::vbOK);
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(verkauf::zeilen_lesen(lv->VERKAUF_TMP_TABELLE).size(), 0);
    lv->cmd_naechster_Artikel->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(verkauf::zeilen_lesen(lv->VERKAUF_TMP_TABELLE).size(), 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Ku_NR "
                                                       "= 9999")),
              QStringLiteral("0"));
}

// A code typed or scanned into the name box while another program holds the database file
// locked even for reading (the bound made small here): the counter sale says so in the till's
// words, empties the box (the code never stays as a name) and keeps the cursor there; once the
// lock is gone, the code takes its article.
TEST_F(LagerverkaufFenster, ArtikelsucheBeiGesperrterDatei)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    lv->cmd_verkaufmaske_aktivieren->click();
    ASSERT_FALSE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    QLineEdit *name = lv->txtFields(f_Bezeichnung);
    for (const char *code : {"AR000002", "4000000000002"}) {
        SCOPED_TRACE(code);
        dialoge.expectMessage(
            QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde keine Zeile "
                           "übernommen. Ein anderer Arbeitsplatz hält die benötigten Daten zu "
                           "lange gesperrt. Bitte warten Sie einen Moment und versuchen Sie es "
                           "dann erneut."),
            forms::vbOK, Lagerverkauf::fenstername);
        {
            sqlite3 *andere = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(Public::DB_Pfad).constData(), &andere),
                      SQLITE_OK);
            const auto schliessen = qScopeGuard([andere] { sqlite3_close(andere); });
            ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            const ado::WaitBound kurz(std::chrono::milliseconds(300));
            artikel_eintippen(lv, QString::fromLatin1(code));
        }
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(name->text(), QString());
        EXPECT_EQ(lv->txtFields(f_Artikel_Nr)->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), name);
        artikel_eintippen(lv, QString::fromLatin1(code));
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(name->text(), QStringLiteral("Schulheft A4"));
        EXPECT_EQ(lv->txtFields(f_Artikel_Nr)->text(), QStringLiteral("AR000002"));
        for (int i : {f_EAN, f_Artikel_Nr, f_Bezeichnung, f_VK, f_VK_brutto})
            lv->txtFields(i)->clear();
    }
}

// The database file locked by another program while a sale is open (the bound made small here):
// deleting a line says why in the booking's words and keeps the line and the subtotal; giving the
// sale up closes it all the same; replacing it by a new one says why the new one could not be
// begun. The tables of the sales closed meanwhile stay until the lock is gone; the next sale
// drops them.
TEST_F(LagerverkaufFenster, GesperrteDateiBeimLoeschenAufgebenUndErsetzen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    lv->cmd_verkaufmaske_aktivieren->click();
    artikel_eintippen(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();
    const QString aufgegeben = lv->VERKAUF_TMP_TABELLE;
    ASSERT_EQ(verkauf::zeilen_lesen(aufgegeben).size(), 1);
    const QString summe = lv->txt_Summe->text();
    const QString gesperrt = QStringLiteral(
        "Ein anderer Arbeitsplatz hält die benötigten Daten zu lange gesperrt. Bitte warten Sie "
        "einen Moment und versuchen Sie es dann erneut.");
    {
        const Schreibsperre andere;
        const ado::WaitBound kurz(std::chrono::milliseconds(300));
        dialoge
            .expectMessage(QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                           forms::vbYes, QStringLiteral("Löschen bestätigen"))
            .expectMessage(QStringLiteral("Die markierte Position konnte nicht gelöscht werden. "
                                          "Die Summe bleibt unverändert. ")
                               + gesperrt,
                           forms::vbOK, QStringLiteral("Löschen"));
        lv->cmd_loesche_Artikel_temp_art_liste->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(lv->txt_Summe->text(), summe);
        EXPECT_EQ(lv->grdDataGrid_Temp_Artikel_Liste->recordSource()->rowCount(), 1);
        dialoge.expectMessage(abbruch_frage, forms::vbYes, QStringLiteral("Frage"));
        lv->cmd_abbruch_Verkaufvorgang->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    }
    EXPECT_EQ(verkauf::zeilen_lesen(aufgegeben).size(), 1);
    lv->cmd_verkaufmaske_aktivieren->click();
    const QString ersetzt = lv->VERKAUF_TMP_TABELLE;
    ASSERT_FALSE(ersetzt.isEmpty());
    EXPECT_FALSE(tabelle_da(aufgegeben));
    artikel_eintippen(lv, QStringLiteral("AR000002"));
    lv->cmd_naechster_Artikel->click();
    {
        const Schreibsperre andere;
        const ado::WaitBound kurz(std::chrono::milliseconds(300));
        dialoge
            .expectMessage(QStringLiteral("Sollen eventuell noch offene Verkaufsvorgänge "
                                          "abgeborochen werden?"),
                           forms::vbYes, QStringLiteral("Neuer Verkaufsvorgang"))
            .expectMessage(QStringLiteral("Der neue Verkauf konnte nicht begonnen werden! Es "
                                          "konnte keine temporäre Verkaufsdatenbank erstellt "
                                          "werden! ")
                               + gesperrt,
                           forms::vbOK, QStringLiteral("Programmfehler"));
        lv->cmd_neu->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    }
    EXPECT_EQ(verkauf::zeilen_lesen(ersetzt).size(), 1);
    lv->cmd_verkaufmaske_aktivieren->click();
    EXPECT_FALSE(lv->VERKAUF_TMP_TABELLE.isEmpty());
    EXPECT_FALSE(tabelle_da(ersetzt));
    EXPECT_TRUE(dialoge.verify());
}

// The window's steps on the sale run every statement within one booking's bound, the list of
// lines read again after the change included: a new sale, the next article, deleting a line,
// and a new sale in place of the open one (the old table dropped, the new one made).
TEST_F(LagerverkaufFenster, SchritteSamtZeilenlisteInEinerGrenze)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    std::function<void(const QString &)> probe;
    const struct
    {
        const char *name;
        std::function<void()> tun;
        int zeilen; // in the list afterwards
    } schritte[] = {
        {"Neuer Verkauf", [&] { lv->cmd_neu->click(); }, 0},
        {"Nächster Artikel",
         [&] {
             ado::setExecuteProbe({}); // the article's look-up is a step of its own
             artikel_eintippen(lv, QStringLiteral("AR000002"));
             ado::setExecuteProbe(probe);
             lv->cmd_naechster_Artikel->click();
         },
         1},
        {"Zeile löschen",
         [&] {
             dialoge.expectMessage(
                 QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                 forms::vbYes, QStringLiteral("Löschen bestätigen"));
             lv->cmd_loesche_Artikel_temp_art_liste->click();
         },
         0},
        {"Verkauf ersetzt",
         [&] {
             dialoge.expectMessage(QStringLiteral("Sollen eventuell noch offene "
                                                  "Verkaufsvorgänge abgeborochen werden?"),
                                   forms::vbYes, QStringLiteral("Neuer Verkaufsvorgang"));
             lv->cmd_neu->click();
         },
         0},
    };
    QStringList ohne_grenze;
    std::set<qint64> enden; // of the bounds the statements ran in
    bool liste = false;
    probe = [&](const QString &sql) {
        liste = liste || sql.startsWith(QLatin1String("SELECT ID, Menge, EAN"));
        if (const std::optional<qint64> ende = ado::WaitBound::endMs())
            enden.insert(*ende);
        else
            ohne_grenze << sql;
    };
    for (const auto &schritt : schritte) {
        SCOPED_TRACE(schritt.name);
        ohne_grenze.clear();
        enden.clear();
        liste = false;
        ado::setExecuteProbe(probe);
        schritt.tun();
        ado::setExecuteProbe({});
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(liste);
        EXPECT_EQ(ohne_grenze.join(u'\n').toStdString(), "");
        EXPECT_EQ(enden.size(), 1u);
        EXPECT_EQ(lv->grdDataGrid_Temp_Artikel_Liste->recordSource()->rowCount(), schritt.zeilen);
    }
}

// With a line in the sale and an invoice in the journal, every column heading of both lists
// shows whole, and so does every other text of the window.
TEST_F(LagerverkaufFenster, ZeilenUndJournalZeigenIhreTexteGanz)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    offene_rechnung(10);
    lv->SSTab_Verkauf_Ansicht->setCurrentIndex(2); // the open invoices
    ASSERT_EQ(lv->grdDataGrid_Journal->recordSource()->rowCount(), 1);
    EXPECT_EQ(textbreite::befunde(lv, QStringLiteral("Lagerverkauf")).join(u'\n').toStdString(),
              "");

    verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
    lv->cmd_naechster_Artikel->click();
    ASSERT_EQ(lv->grdDataGrid_Temp_Artikel_Liste->recordSource()->rowCount(), 1);
    EXPECT_EQ(textbreite::befunde(lv, QStringLiteral("Lagerverkauf")).join(u'\n').toStdString(),
              "");
    // The lines' detail view, and back.
    for (const int reiter : {1, 0}) {
        Q_EMIT lv->SSTab_TEMP_ARTIKEL_LISTE_LADEN->tabBarClicked(reiter);
        EXPECT_EQ(
            textbreite::kopfbefunde(lv->grdDataGrid_Temp_Artikel_Liste).join(u'\n').toStdString(),
            "")
            << reiter;
    }
}

// Articles added to an open invoice from the journal: when another workstation prints the
// invoice meanwhile, TOTAL shows why the lines cannot go on it, and the sale stays open as it was.
TEST_F(LagerverkaufFenster, JournalRechnungInzwischenErstelltWirdAbgewiesen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const QString kunde = offene_rechnung(10);
    lv->SSTab_Verkauf_Ansicht->setCurrentIndex(2); // the open invoices
    ASSERT_NE(lv->grdDataGrid_Journal->recordSource(), nullptr);
    ASSERT_EQ(lv->grdDataGrid_Journal->recordSource()->rowCount(), 1);
    lv->grdDataGrid_Journal->recordSource()->setPosition(0);
    dialoge.expectMessage(QStringLiteral("Dem aktuellen Artikel ist die Rechnungsnummer 10 "
                                         "zugeordnet. Möchten Sie dieser offenen Rechnung nun "
                                         "einen weiteren Artikel hinzufügen?"),
                          forms::vbYes, QString());
    lv->cmd_Journal_hinzufuegen_Click();
    EXPECT_TRUE(dialoge.verify());
    ASSERT_EQ(lv->RECHNUNG_NR, QStringLiteral("10"));
    EXPECT_EQ(lv->KUNDEN_ID, kunde);
    verkauf::TmpZeile zeile;
    zeile.bezeichnung = QStringLiteral("Schulheft A4");
    zeile.menge = text::Currency::fromTenThousandths(text::Currency::Scale);
    verkauf::zeile_einfuegen(lv->VERKAUF_TMP_TABELLE, zeile);

    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Rechnung SET Status = 'ERSTELLT' WHERE Rechnung_Nr = 10")),
              QString());
    dialoge.expectMessage(QStringLiteral("Die Rechnung Nr. 10 ist bereits erstellt und wird nicht "
                                         "mehr geändert. Ein erstellter Beleg wird nur über seine "
                                         "Stornierung korrigiert."),
                          forms::vbOK, QStringLiteral("Fehler"));
    lv->cmd_speichern->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("0"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")),
              QStringLiteral("0"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ")
                                        + lv->VERKAUF_TMP_TABELLE),
              QStringLiteral("1"));
    EXPECT_TRUE(lv->cmd_speichern->isEnabled());
    EXPECT_EQ(lv->RECHNUNG_NR, QStringLiteral("10"));
}

// The gross price box read by the one German reader, 2 pieces at 19 %: leaving it gives the net
// unit price and the totals, taking the line stores them, or names the box when it holds no
// number and stores nothing.
TEST_F(LagerverkaufFenster, BruttopreisWieGetipptGelesen)
{
    struct Fall
    {
        const char *eingabe;
        const char *name; // each line its own, so no earlier line is offered as an article
        const char *netto, *gesamt; // the boxes after leaving the gross one
        const char *gespeichert; // VK/VK_brutto/VK_GESAMT of the stored line; nullptr: refused
    };
    const Fall faelle[] = {
        // 1.234,50 / 1,19 = 1037,3950: 1037,39; 2 × 1.234,50 = 2.469,00.
        {"1.234,50", "Hut", "1.037,39", "2.469,00", "1037.39/1234.5/2469"},
        {"1234,50", "Mantel", "1.037,39", "2.469,00", "1037.39/1234.5/2469"},
        {"1234.50", "Schal", "1.037,39", "2.469,00", "1037.39/1234.5/2469"}, // the stored form
        // 12,345 / 1,19 = 10,3739: 10,37; 2 × 12,345 = 24,69.
        {"12,345", "Weste", "10,37", "24,69", "10.37/12.345/24.69"},
        {"abc", "Jacke", "", "", nullptr},
        {"1.2.3", "Kappe", "", "", nullptr},
    };
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    auto &t = lv->txtFields;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        ASSERT_EQ(
            Public::Datenbank_schreiben(QStringLiteral("DELETE FROM ") + lv->VERKAUF_TMP_TABELLE),
            QString());
        t(f_Bezeichnung)->setText(QString::fromUtf8(f.name));
        t(f_MwSt)->setText(QStringLiteral("19"));
        t(f_Menge)->setText(QStringLiteral("2"));
        t(f_VK_brutto)->setText(QString::fromUtf8(f.eingabe));
        lv->EINGABE_GEAENDERT = true;
        lv->txtFields_LostFocus(f_VK_brutto);
        EXPECT_EQ(t(f_VK)->text(), QString::fromUtf8(f.netto));
        EXPECT_EQ(t(f_Gesamt)->text(), QString::fromUtf8(f.gesamt));
        if (!f.gespeichert)
            dialoge.expectMessage(QStringLiteral("Im Feld \"VK brutto\" steht \"")
                                      + QString::fromUtf8(f.eingabe)
                                      + QStringLiteral("\". Das ist keine Zahl. Bitte geben Sie "
                                                       "dort eine Zahl wie 12,5 oder 1.234,50 "
                                                       "ein."),
                                  forms::vbOK, QStringLiteral("Ungültige Eingabe"));
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        QStringList gespeichert;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT VK, VK_brutto, VK_GESAMT FROM ")
                                           + lv->VERKAUF_TMP_TABELLE);
             !rs.Eof(); rs.MoveNext()) {
            QStringList z;
            for (int i = 0; i < 3; ++i)
                z << text::Currency::fromVariant(rs.Fields(i).Value()).value().toText();
            gespeichert << z.join(u'/');
        }
        v.Close();
        EXPECT_EQ(gespeichert,
                  f.gespeichert ? QStringList {QString::fromUtf8(f.gespeichert)} : QStringList());
    }
}

// A number box holding letters refuses the line, naming the box; the entry stays for correction.
TEST_F(LagerverkaufFenster, BuchstabenInDerMengeWerdenAbgewiesen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    lv->txtFields(f_Menge)->setText(QStringLiteral("zwei"));
    dialoge.expectMessage(QStringLiteral("Im Feld \"Menge\" steht \"zwei\". Das ist keine Zahl. "
                                         "Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 "
                                         "ein."),
                          forms::vbOK, QStringLiteral("Ungültige Eingabe"));
    lv->cmd_naechster_Artikel->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("zwei"));
    EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Schulheft A4"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ")
                                        + lv->VERKAUF_TMP_TABELLE),
              QStringLiteral("0"));
}

// What the user types into a number box is read by the one rule of typed numbers: "1.234" (a
// thousand, or a little more than one) is refused naming the box, and nothing is computed from
// it; "1.234,5" and "2,5" are read as written, the comma typed as a comma. The gross price the
// window took from the article ("1,24") stays its own number.
TEST_F(LagerverkaufFenster, GetippteZahlenNachDerEinenRegel)
{
    artikel(QStringLiteral("4000000000009"), QStringLiteral("AR000009"), QStringLiteral("Schraube"),
            1.039, 1.236);
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    auto &t = lv->txtFields;
    const auto tippen = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        EXPECT_EQ(box->text(), text) << "the key filter keeps what was typed";
    };
    const auto zeilen = [lv] {
        return verkauf::zeilen_lesen(lv->VERKAUF_TMP_TABELLE);
    };

    // Refused in every number box, named as the window labels it; the entry stays as typed.
    struct Box
    {
        QLineEdit *box;
        const char *name;
    };
    lv->Option_Rabatt_Auswahl(0)->setChecked(true);
    lv->Option_Rabatt_Art(0)->setChecked(true);
    verkauf_mit_artikel(lv, QStringLiteral("AR000009"));
    const Box boxen[] = {{t(f_Menge), "Menge"},
                         {t(f_VK_brutto), "VK brutto"},
                         {t(f_Versandkosten), "Versandkosten"},
                         {lv->txt_Rabatt, "Rabatt"}};
    for (const Box &b : boxen) {
        SCOPED_TRACE(b.name);
        const QString vorher = b.box->text();
        const QString netto = t(f_VK)->text();
        tippen(b.box, QStringLiteral("1.234"));
        lv->EINGABE_GEAENDERT = true;
        lv->txtFields_LostFocus(f_Menge);
        lv->txtFields_LostFocus(f_VK_brutto);
        EXPECT_EQ(t(f_VK)->text(), netto) << "nothing computed from the refused text";
        dialoge.expectMessage(QStringLiteral("Im Feld \"") + QString::fromUtf8(b.name)
                                  + QStringLiteral("\" steht \"1.234\". Das ist nicht "
                                                   "eindeutig: gemeint sein kann 1234 oder "
                                                   "1,234. Bitte schreiben Sie die Zahl ohne "
                                                   "Punkt (1234) oder mit Komma (1,234)."),
                              forms::vbOK, QStringLiteral("Ungültige Eingabe"));
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(b.box->text(), QStringLiteral("1.234"));
        EXPECT_TRUE(zeilen().isEmpty());
        b.box->setText(vorher);
    }
    lv->Option_Rabatt_Auswahl(0)->setChecked(false);
    lv->txt_Rabatt->clear();
    lv->verkaufstabelle_loeschen();

    // Quantities typed the German way; the gross price stays the article's 1,236.
    const struct
    {
        const char *getippt;
        double menge;
    } faelle[] = {{"1.234,5", 1234.5}, {"2,5", 2.5}, {"1,234", 1.234}, {"12", 12}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        lv->cmd_verkaufmaske_aktivieren->click();
        artikel_eintippen(lv, QStringLiteral("AR000009"));
        // The window shows the article's gross price in cents, in the German form.
        EXPECT_EQ(t(f_VK_brutto)->text(), QStringLiteral("1,24"));
        tippen(t(f_Menge), QString::fromUtf8(f.getippt));
        lv->EINGABE_GEAENDERT = true;
        lv->txtFields_LostFocus(f_Menge);
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        const QVector<verkauf::TmpZeile> z = zeilen();
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(z.at(0).menge.toDouble(), f.menge);
        EXPECT_EQ(z.at(0).vk_brutto.toDouble(), 1.24);
        // The line total: quantity times 1,24, in cents.
        EXPECT_EQ(qRound64(z.at(0).vk_gesamt.toDouble() * 100), qRound64(f.menge * 124.0));
        lv->verkaufstabelle_loeschen();
    }
}

// The VAT box and the list beside it show one rate: a new sale the shop's standard rate (20 in a
// shop with 20/10), an article its own rate (the list none when it holds no such rate), a rate
// chosen in the list goes into the box, and the next line starts at the standard rate again.
TEST_F(LagerverkaufFenster, MwstFeldUndListeZeigenDenSelbenSatz)
{
    ASSERT_TRUE(Public::mwst_einstellung_speichern({1, QString(), QString()}));
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    QLineEdit *satz = lv->txtFields(f_MwSt);
    forms::ComboBox *liste = lv->Combo_MwST_Satz;
    const auto gleich = [&](const char *erwartet, const char *wann) {
        EXPECT_EQ(satz->text(), QString::fromLatin1(erwartet)) << wann;
        EXPECT_EQ(liste->currentText().trimmed(), QString::fromLatin1(erwartet)) << wann;
    };
    verkauf_mit_artikel(lv, QStringLiteral("AR000002"));
    EXPECT_EQ(satz->text(), QStringLiteral("19")) << "Artikel mit 19 %";
    EXPECT_EQ(liste->currentIndex(), -1) << "19 % steht nicht in der Liste";
    liste->setListIndex(1);
    gleich("10", "in der Liste gewählt");
    satz->setText(QStringLiteral("20"));
    gleich("20", "im Feld getippt");
    lv->cmd_naechster_Artikel->click();
    gleich("20", "nächste Zeile");
    lv->verkaufstabelle_loeschen();
    lv->cmd_verkaufmaske_aktivieren->click();
    gleich("20", "neuer Verkauf");
}

// Ctrl+A in the quantity box selects its text as in every box, and opens no search; the
// subtotal reads German.
TEST_F(LagerverkaufFenster, StrgAInDerMengeUndDeutscheZwischensumme)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
    QLineEdit *menge = lv->txtFields(f_Menge);
    menge->setFocus();
    menge->setText(QStringLiteral("3"));
    menge->deselect();
    bool gesucht = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            gesucht = true;
            form.Unload();
        });
        // As the keyboard sends it: the control character, not the letter.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(menge, &druck);
    }
    EXPECT_FALSE(gesucht);
    EXPECT_FALSE(forms::isInstanceLoaded<Artikelsuche>());
    EXPECT_EQ(menge->selectedText(), QStringLiteral("3"));
    EXPECT_EQ(menge->text(), QStringLiteral("3"));
    lv->cmd_naechster_Artikel->click();
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("4,50"));
}

// A new sale begun at once after a booked one starts with an empty line: nothing of the article
// of the sale before is in the fields, and adding offers nothing of it.
TEST_F(LagerverkaufFenster, NeuerVerkaufSofortMitLeererZeile)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
    lv->cmd_naechster_Artikel->click();
    // The next article in the fields, not yet added, when the sale ends.
    artikel_eintippen(lv, QStringLiteral("AR000002"));
    ASSERT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Schulheft A4"));
    lv->verkaufstabelle_loeschen();
    lv->cmd_verkauf_direkt_starten->click();
    for (int i : {f_EAN, f_Artikel_Nr, f_Bezeichnung, f_VK, f_VK_brutto, f_Gesamt, f_Gesamt_netto})
        EXPECT_TRUE(lv->txtFields(i)->text().isEmpty()) << i;
    EXPECT_TRUE(lv->ARTIKEL_ID.isEmpty());
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
    EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("0,00"));
}

// A sale booked, then "Neuen Verkauf sofort beginnen": the new sale's line is empty, whether the
// booked sale's last article was added or still stood in the fields, and "Artikel hinzufügen"
// adds nothing and says what is missing.
TEST_F(LagerverkaufFenster, NachDerBuchungSofortNeuerVerkaufOhneAltenArtikel)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET VPE1 = 'Karton', VPE1_Menge = 6, "
                                 "VPE1_VK_brutto = 1.25 WHERE Artikel_Nr = 'AR000002'")),
              QString());
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    enum class Rest { hinzugefuegt, in_den_feldern, als_karton };
    for (const Rest rest : {Rest::hinzugefuegt, Rest::in_den_feldern, Rest::als_karton}) {
        SCOPED_TRACE(int(rest));
        const QString verkauft =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf"));
        // The later rounds book in the sale the round before began.
        if (rest == Rest::hinzugefuegt)
            verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
        else
            artikel_eintippen(lv, QStringLiteral("AR000001"));
        lv->cmd_naechster_Artikel->click();
        if (rest != Rest::hinzugefuegt)
            artikel_eintippen(lv, QStringLiteral("AR000002"));
        if (rest == Rest::als_karton) {
            lv->Combo_VPE->setListIndex(lv->Combo_VPE->findText(QStringLiteral("Karton")));
            ASSERT_EQ(lv->VPE_MENGE, 6);
        }
        ASSERT_TRUE(dialoge.verify());
        lv->cmd_speichern->click();
        ASSERT_TRUE(dialoge.verify());
        ASSERT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
                  QString::number(verkauft.toInt() + 1));
        // Nothing of the article stays behind the booked sale's emptied boxes.
        EXPECT_EQ(lv->ARTIKEL_ID, QString());
        EXPECT_EQ(lv->Combo_VPE->currentText(), QStringLiteral("Stück"));
        EXPECT_EQ(lv->VPE_MENGE, 1);

        lv->cmd_verkauf_direkt_starten->click();
        QCoreApplication::processEvents();
        ASSERT_FALSE(lv->VERKAUF_TMP_TABELLE.isEmpty());
        for (int i : {f_EAN, f_Artikel_Nr, f_Bezeichnung, f_VK, f_VK_brutto, f_Gesamt,
                      f_Gesamt_netto, f_Einheit, f_EK})
            EXPECT_EQ(lv->txtFields(i)->text(), QString()) << i;
        EXPECT_EQ(lv->ARTIKEL_ID, QString());
        EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
        EXPECT_EQ(lv->Combo_VPE->currentText(), QStringLiteral("Stück"));
        EXPECT_EQ(lv->VPE_MENGE, 1);

        dialoge.expectMessage(QStringLiteral("Artikelbezeichnung darf nicht leer sein!"),
                              forms::vbOK,
                              QStringLiteral("Speichern abgebrochen - Kein Artikel ausgewählt"));
        lv->cmd_naechster_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ")
                                            + lv->VERKAUF_TMP_TABELLE),
                  QStringLiteral("0"));
        EXPECT_EQ(lv->txt_Summe->text(), QStringLiteral("0,00"));
    }
}

// After a booked sale the first key typed into the quantity begins the next sale and is the
// quantity: "3" is 3 pieces, not 13 behind the new sale's preset.
TEST_F(LagerverkaufFenster, ErsteTasteNachDerBuchungIstDieMenge)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
    lv->cmd_naechster_Artikel->click();
    lv->cmd_speichern->click();
    ASSERT_TRUE(dialoge.verify());
    ASSERT_FALSE(lv->VERKAUF_BEGONNEN);
    QLineEdit *menge = lv->txtFields(f_Menge);
    menge->setFocus();
    QTest::keyClick(menge, Qt::Key_3);
    EXPECT_TRUE(lv->VERKAUF_BEGONNEN);
    EXPECT_EQ(menge->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialoge.verify());
}

// The sales type sets captions, colours and the invoicing box; "Storno" is never the preset.
TEST_F(LagerverkaufFenster, VerkaufsartUndStatusRegeln)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const auto waehlen = [](forms::ComboBox *c, const char *text) {
        c->setListIndex(c->findText(QString::fromUtf8(text)));
    };
    waehlen(lv->Combo_Verkauf_Art, "Barverkauf");
    waehlen(lv->Combo_Verkauf_Art, "Storno");
    EXPECT_TRUE(lv->STORNO_MODUS);
    EXPECT_TRUE(lv->Frame_Rechnungslegung->isHidden());
    EXPECT_EQ(lv->windowTitle(), QStringLiteral("Lagerverkauf  [aktuelle Verkaufsart: Storno]"));
    EXPECT_TRUE(lv->txtFields(f_Gesamt)->styleSheet().contains(QStringLiteral("255, 0, 0")));
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                       QStringLiteral("Combo_Verkauf_Art")),
              QStringLiteral("Barverkauf"));
    waehlen(lv->Combo_Verkauf_Art, "Auktion");
    EXPECT_FALSE(lv->STORNO_MODUS);
    EXPECT_TRUE(lv->txtFields(f_Gesamt)->styleSheet().isEmpty());
    EXPECT_EQ(lv->lbl_Auftragbez->text(), QStringLiteral("EBAY Art.Nr."));

    // Invoice "ERSTELLT", then delivery note "OFFEN": both end "OFFEN", the box unticked.
    waehlen(lv->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS, "OFFEN");
    waehlen(lv->Combo_Verkauf_Rechnung_STATUS, "ERSTELLT");
    EXPECT_EQ(lv->Combo_Verkauf_Lieferschein_STATUS->currentText(), QStringLiteral("ERSTELLT"));
    EXPECT_TRUE(lv->Check_Verkauf_Rechnung_erstellen->isChecked());
    waehlen(lv->Combo_Verkauf_Lieferschein_STATUS, "OFFEN");
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_STATUS->currentText(), QStringLiteral("OFFEN"));
    EXPECT_EQ(lv->Combo_Verkauf_Lieferschein_STATUS->currentText(), QStringLiteral("OFFEN"));
    EXPECT_FALSE(lv->Check_Verkauf_Rechnung_erstellen->isChecked());
    // Payment "GEBUCHT": both statuses "ERSTELLT", the term fixed.
    waehlen(lv->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS, "GEBUCHT");
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_STATUS->currentText(), QStringLiteral("ERSTELLT"));
    EXPECT_EQ(lv->Combo_Verkauf_Lieferschein_STATUS->currentText(), QStringLiteral("ERSTELLT"));
    EXPECT_FALSE(lv->txt_DATUM_Zahlungsziel->isEnabled());
    EXPECT_FALSE(lv->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->isEnabled());

    // Presets of a cancellation are not stored.
    waehlen(lv->Combo_Verkauf_Art, "Storno");
    dialoge.expectMessage(QStringLiteral("Voreinstellungen für STORNO Vorgänge können nicht "
                                         "verändert werden"));
    lv->Command1->click();
}

// A return at the counter pays back the way its Storno page shows: the refund's kind is preset
// from the shop's payment kind, cash when that is cash, and the cashier may choose another; the
// invoicing box it hides, whatever it held, decides nothing. Paid back in cash the booking writes
// one negative cash receipt of the return's total; paid back otherwise none.
TEST_F(LagerverkaufFenster, StornoZahltZurueckWieSeineSeiteZeigt)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const auto waehlen = [](forms::ComboBox *c, const char *text) {
        c->setListIndex(c->findText(QString::fromUtf8(text)));
        ASSERT_EQ(c->currentText(), QString::fromUtf8(text));
    };
    // The return: one piece each of the articles at 1,50 and 1,19 gross (SetUp), at one rate.
    const text::Currency zurueck = -(text::Currency::fromText(QStringLiteral("1.50")).value()
                                     + text::Currency::fromText(QStringLiteral("1.19")).value());
    struct Fall
    {
        const char *voreinstellung; // the shop's stored payment kind; "" none
        const char *status, *art; // chosen in the invoicing box before "Storno"; "" left
        const char *vorgabe; // the refund's kind the Storno page shows
        const char *gewaehlt; // chosen there; "" the preset kept
        bool bar; // paid back out of the drawer
    };
    const Fall faelle[] = {
        {"", "", "", "Überweisung", "", false},
        {"", "", "", "Überweisung", "BAR", true},
        {"BAR", "", "", "BAR", "", true},
        {"bar", "OFFEN", "", "BAR", "", true},
        {"BAR", "GEBUCHT", "Überweisung", "BAR", "EC", false},
        {"Überweisung", "GEBUCHT", "BAR", "Überweisung", "", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.voreinstellung) + "/" + f.status + "/" + f.art + "/"
                     + f.gewaehlt);
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("lbl_Zahlung_art"),
                                     QString::fromUtf8(f.voreinstellung));
        lv->cmd_neu_info_zeigen_Click();
        waehlen(lv->Combo_Verkauf_Art, "Lagerverkauf");
        EXPECT_TRUE(lv->Frame_Rueckzahlung->isHidden());
        if (*f.status)
            waehlen(lv->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS, f.status);
        if (*f.art)
            waehlen(lv->lbl_Zahlung_art, f.art);
        waehlen(lv->Combo_Verkauf_Art, "Storno");
        EXPECT_TRUE(lv->Frame_Rechnungslegung->isHidden());
        EXPECT_FALSE(lv->Frame_Rueckzahlung->isHidden());
        EXPECT_EQ(lv->Combo_Rueckzahlung_art->currentText(), QString::fromUtf8(f.vorgabe));
        if (*f.gewaehlt)
            waehlen(lv->Combo_Rueckzahlung_art, f.gewaehlt);

        verkauf_mit_artikel(lv, QStringLiteral("AR000001"));
        lv->cmd_naechster_Artikel->click();
        artikel_eintippen(lv, QStringLiteral("AR000002"));
        lv->cmd_naechster_Artikel->click();
        lv->cmd_speichern->click();
        ASSERT_TRUE(dialoge.verify());
        const QString nr = lv->RECHNUNG_NR;
        ASSERT_GT(nr.toLongLong(), 0);
        ASSERT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung "
                                                           "WHERE Rechnung_Nr = ")
                                            + nr),
                  QStringLiteral("STORNIERT"));

        QVector<text::Currency> betraege;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs =
                 v.Execute(QStringLiteral("SELECT Betrag, Anlass FROM Bareingang WHERE "
                                          "Rechnung_Nr = ?"),
                           {nr.toLongLong()});
             !rs.Eof(); rs.MoveNext()) {
            betraege << text::Currency::fromVariant(rs.Fields(0).Value()).value();
            EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("Storno"));
        }
        EXPECT_EQ(betraege, f.bar ? QVector<text::Currency> {zurueck} : QVector<text::Currency>());
        // The invoice names how the money went back, in cash or not.
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Art FROM Rechnung "
                                                           "WHERE Rechnung_Nr = ")
                                            + nr),
                  QString::fromUtf8(*f.gewaehlt ? f.gewaehlt : f.vorgabe));
        // The next return starts from the preset again.
        EXPECT_EQ(lv->Combo_Rueckzahlung_art->currentText(), QString::fromUtf8(f.vorgabe));
    }
    // Nothing else moved cash.
    int bar = 0;
    for (const Fall &f : faelle)
        bar += f.bar ? 1 : 0;
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bareingang")),
              QString::number(bar));
}

// Without stored settings the window starts on the documented presets.
TEST_F(LagerverkaufFenster, StartVoreinstellungenOhneEinstellungen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ(lv->Combo_Verkauf_Art->currentText(), QStringLiteral("Lagerverkauf"));
    EXPECT_EQ(lv->Combo_MwST_Satz->ListCount(), 2);
    EXPECT_EQ(lv->Combo_MwST_Satz->List(1), QStringLiteral(" 7"));
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText(), QStringLiteral("GEBUCHT"));
    EXPECT_EQ(lv->lbl_Zahlung_art->currentText(), QStringLiteral("Überweisung"));
    EXPECT_EQ(lv->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("07"));
    EXPECT_EQ(lv->Combo_Import_Filter_Wahl->currentText(), QStringLiteral("Benutzerdefiniert"));
    EXPECT_TRUE(lv->Option_Kundenbezug_einbeziehen(0)->isChecked());
    EXPECT_TRUE(lv->Option_Rabatt_Auswahl(1)->isChecked());
    EXPECT_TRUE(lv->Frame_Ebay_Tools1->isHidden());
    EXPECT_EQ(lv->Combo_Versandart->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
}

// The fault a shopkeeper met: 10,00 less 0,50, paid 9,50 in cash, its article line deleted in
// the journal. The question names the discount line, which goes with it, and the cash back is
// the 9,50 that came, not 10,00 for an invoice of -0,50.
TEST_F(LagerverkaufFenster, JournalLoeschtDenRabattMitDemArtikel)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES ('Anna')")),
              QString());
    const QString kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
    const QString anna =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mitarbeiter"));
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Ku_ID, Status, "
                                 "Zahlung_Status, Zahlung_Art, Mandant_ID) VALUES (10, ?, "
                                 "'OFFEN', 'GEBUCHT', 'BAR', ?)"),
                  {kunde, Hauptfenster::AKT_MANDANT_ID}),
              QString());
    // Gross unit price, gross and net total and VAT of each line, at 19 %.
    const struct
    {
        const char *name, *brutto, *netto, *mwst;
    } zeilen[] = {{"Cola", "10", "8.4", "1.6"},
                  {"Rabatt 0.50 €", "-0.5", "-0.42", "-0.08"},
                  {"Heft", "2.38", "2", "0.38"}};
    text::Currency genommen, steuer;
    for (const auto &z : zeilen) {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, Menge, "
                                     "Artikel_Bezeichnung, VK_brutto, VK_GESAMT, VK_GESAMT_netto, "
                                     "MwSt, MwST_Satz, Mitarbeiter_ID, Mandant_ID) VALUES (10, ?, "
                                     "1, ?, ?, ?, ?, ?, 19, ?, ?)"),
                      {kunde, QString::fromUtf8(z.name), QString::fromLatin1(z.brutto),
                       QString::fromLatin1(z.brutto), QString::fromLatin1(z.netto),
                       QString::fromLatin1(z.mwst), anna, Hauptfenster::AKT_MANDANT_ID}),
                  QString());
        genommen += *text::Currency::fromText(QString::fromLatin1(z.brutto));
        steuer += *text::Currency::fromText(QString::fromLatin1(z.mwst));
    }
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        bareingang::buchen(v, Hauptfenster::AKT_MANDANT_ID, 10,
                           {{*text::Currency::fromText(QStringLiteral("19")), genommen, steuer}},
                           bareingang::anlass_verkauf, QDateTime::currentDateTime());
    }
    const QString cola = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Verkauf WHERE Artikel_Bezeichnung = 'Cola'"));
    forms::RecordSource *quelle = journal_offener_rechnungen(lv);
    ASSERT_NE(quelle, nullptr);
    ASSERT_EQ(quelle->rowCount(), 3);
    for (int i = 0; i < quelle->rowCount(); ++i)
        if (forms::RecordSource::displayText(quelle->value(i, 0)) == cola)
            quelle->setPosition(i);

    dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?\r\r"
                       "Die Rabattzeile „Rabatt 0.50 €“ dieses Artikels wird mit gelöscht."),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    lv->cmd_Journal_loeschen_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    // What came less the two lines that went: the Heft's 2,38 stays in the till.
    const text::Currency bleibt = genommen - *text::Currency::fromText(QStringLiteral("10"))
        - *text::Currency::fromText(QStringLiteral("-0.5"));
    EXPECT_EQ(text::Currency::fromText(
                  Public::Datenbank_Abfrage(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang"))
                      .replace(QLatin1Char(','), QLatin1Char('.'))),
              bleibt);
    EXPECT_EQ(lv->grdDataGrid_Journal->recordSource()->rowCount(), 1);
}

} // namespace lagerverkauf_fenster_test

namespace lagerverkauf_fenster_test {

// The end-of-auction mail on the clipboard goes into the open sale only; the line is priced from
// the imported gross price, and the sales type follows on request.
TEST_F(LagerverkaufFenster, ImportDerAuktionsmailInDenOffenenVerkauf)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Käufer: maxi77 (max@muster.de) [Kontakt aufnehmen]\r\n"
                       "Angemeldete Adresse des Käufers: Max Muster\r\n#Musterweg 1\r\n"
                       "#12345 Musterstadt\r\nPreis:  EUR 12,50 \r\nMenge:  2\r\n"));
    lv->Combo_Import_Filter_Wahl->setListIndex(1);
    EXPECT_FALSE(lv->Import_Filter_Benutzerdefiniert_Einstellungen->isEnabled());
    dialoge.expectMessage(QStringLiteral("Bitte starten Sie zuerst einen neuen Verkaufsvorgang."),
                          forms::vbOK,
                          QStringLiteral("Import in einen geöffneten Verkaufsvorgang"));
    lv->Import_Filter_Click();
    EXPECT_TRUE(lv->txtFields(f_Name)->text().isEmpty());

    lv->cmd_verkaufmaske_aktivieren->click();
    dialoge.expectMessage(
        QStringLiteral("Soll die Verkaufsart nun ebenfalls auf Auktion gesetzt werden?"),
        forms::vbYes);
    lv->Import_Filter->click();
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Max Muster"));
    EXPECT_EQ(lv->txtFields(124)->text(), QStringLiteral("maxi77"));
    EXPECT_EQ(lv->txtFields(110)->text(), QStringLiteral("12345"));
    EXPECT_EQ(lv->txtFields(f_VK)->text(), QStringLiteral("10,50"));
    EXPECT_EQ(lv->txtFields(f_Gesamt)->text(), QStringLiteral("25,00"));
    EXPECT_EQ(lv->Combo_Verkauf_Art->currentText(), QStringLiteral("Auktion"));
}

// A price with thousands from the mail is read whole: 1.234,50 / 1,19 = 1037,3950: 1037,39 net;
// 2 × 1.234,50 = 2.469,00.
TEST_F(LagerverkaufFenster, ImportDerAuktionsmailMitTausenderpunkt)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Käufer: maxi77 (max@muster.de) [Kontakt aufnehmen]\r\n"
                       "Angemeldete Adresse des Käufers: Max Muster\r\n#Musterweg 1\r\n"
                       "#12345 Musterstadt\r\nPreis:  EUR 1.234,50 \r\nMenge:  2\r\n"));
    lv->Combo_Import_Filter_Wahl->setListIndex(1);
    dialoge.expectMessage(
        QStringLiteral("Soll die Verkaufsart nun ebenfalls auf Auktion gesetzt werden?"),
        forms::vbNo);
    lv->Import_Filter->click();
    EXPECT_EQ(lv->txtFields(f_VK)->text(), QStringLiteral("1.037,39"));
    EXPECT_EQ(lv->txtFields(f_Gesamt_netto)->text(), QStringLiteral("2.074,79"));
    EXPECT_EQ(lv->txtFields(f_Gesamt)->text(), QStringLiteral("2.469,00"));
    EXPECT_TRUE(dialoge.verify());
}

// A mail copied on this system ends its lines with LF only: the markers' line ends still find
// its values; each box keeps what its column holds (name 30, postcode 5 characters); no box
// keeps a line break, also one that removing a pair joins. The own format's button opens the
// marker editor through the program's wiring.
TEST_F(LagerverkaufFenster, ImportMitLfZeilenendenUndFeldlaengen)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(114)->setText(QStringLiteral("0123\r\r\n\n45"));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Käufer: maxi77 (max@muster.de) [Kontakt aufnehmen]\n"
                       "Angemeldete Adresse des Käufers: Maximilian Alexander Mustermann-Schulze\n"
                       "#Musterweg 1\n#123456789 Musterstadt\nPreis:  EUR 12,50 \nMenge:  2\n"));
    lv->Combo_Import_Filter_Wahl->setListIndex(1);
    dialoge.expectMessage(
        QStringLiteral("Soll die Verkaufsart nun ebenfalls auf Auktion gesetzt werden?"),
        forms::vbNo);
    lv->Import_Filter->click();
    EXPECT_EQ(lv->txtFields(124)->text(), QStringLiteral("maxi77"));
    EXPECT_EQ(lv->txtFields(f_E_Mail)->text(), QStringLiteral("max@muster.de"));
    EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Maximilian Alexander Musterman"));
    EXPECT_EQ(lv->txtFields(109)->text(), QStringLiteral("Musterweg 1"));
    EXPECT_EQ(lv->txtFields(110)->text(), QStringLiteral("12345"));
    EXPECT_EQ(lv->txtFields(111)->text(), QStringLiteral("Musterstadt"));
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("2"));
    EXPECT_EQ(lv->txtFields(f_Gesamt)->text(), QStringLiteral("25,00"));
    EXPECT_EQ(lv->txtFields(114)->text(), QStringLiteral("012345"));

    int geoeffnet = 0;
    fensteranbindung().importfilter_festlegen = [&geoeffnet] {
        ++geoeffnet;
    };
    lv->Combo_Import_Filter_Wahl->setListIndex(0);
    lv->Import_Filter_Benutzerdefiniert_Einstellungen->click();
    fensteranbindung().importfilter_festlegen = {};
    EXPECT_EQ(geoeffnet, 1);
}

// An empty clipboard imports nothing: no field of the open sale is emptied, nothing is asked.
TEST_F(LagerverkaufFenster, LeereZwischenablageAendertNichts)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(f_Name)->setText(QStringLiteral("Meier"));
    lv->txtFields(f_Bezeichnung)->setText(QStringLiteral("Hut"));
    QGuiApplication::clipboard()->clear();
    for (int format : {0, 1}) {
        lv->Combo_Import_Filter_Wahl->setListIndex(format);
        lv->Import_Filter->click();
        EXPECT_EQ(lv->txtFields(f_Name)->text(), QStringLiteral("Meier"));
        EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Hut"));
    }
}

// The fee calculators' take-over writes into the open line of the sale that opened them (final
// value fee into field 51 from the line's gross total, listing fee into field 50); once that
// sale is cancelled it writes nothing and says so; opened from the menu it writes nothing.
TEST_F(LagerverkaufFenster, GebuehrenrechnerUebernehmenInDenOffenenVerkauf)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(gebuehren::speichern(gebuehren::standardwerte()), QString());
    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(f_Gesamt)->setText(QStringLiteral("12,50"));
    {
        forms::ModalHookGuard hook([](forms::Form &form) {
            auto &f = static_cast<Verkaufsprovision_Rechner &>(form);
            EXPECT_EQ(f.txt_verk_prov_geb->text(), QStringLiteral("0,62"));
            f.cmd_uevergabe_verk_prov->click();
            EXPECT_FALSE(f.isLoaded());
        });
        lv->cmd_versandprovision->click();
    }
    EXPECT_EQ(lv->txtFields(f_Verkaufsprovision)->text(), QStringLiteral("0,62"));
    {
        forms::ModalHookGuard hook([](forms::Form &form) {
            auto &a = static_cast<Angebotsgebuehr_Rechner &>(form);
            a.optionen.value(QStringLiteral("untertitel"))->click();
            a.cmd_uebergabe->click();
            EXPECT_FALSE(a.isLoaded());
        });
        lv->cmd_angebotsgebuehr->click();
    }
    EXPECT_EQ(lv->txtFields(f_Angebotsgebuehr)->text(), QStringLiteral("0,75"));

    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &a = static_cast<Angebotsgebuehr_Rechner &>(form);
            dialoge.expectMessage(abbruch_frage, forms::vbYes, QStringLiteral("Frage"));
            lv->cmd_abbruch_Verkaufvorgang_Click();
            dialoge.expectMessage(
                QStringLiteral("Der Verkaufsvorgang, aus dem der Rechner geöffnet wurde, ist nicht "
                               "mehr geöffnet. Es wurde nichts übernommen."),
                forms::vbOK, QStringLiteral("Angebotsgebuehr berechnen"));
            a.cmd_uebergabe->click();
            EXPECT_TRUE(a.isLoaded());
            a.Unload();
        });
        lv->cmd_angebotsgebuehr->click();
    }
    EXPECT_EQ(lv->txtFields(f_Angebotsgebuehr)->text(), QString());

    lv->cmd_verkaufmaske_aktivieren->click();
    lv->txtFields(f_Verkaufsprovision)->setText(QStringLiteral("1,00"));
    {
        forms::ModalHookGuard hook([](forms::Form &form) {
            auto &f = static_cast<Verkaufsprovision_Rechner &>(form);
            EXPECT_EQ(f.txt_Art_preis->text(), QStringLiteral("1.00"));
            f.cmd_uevergabe_verk_prov->click();
            EXPECT_TRUE(f.isLoaded());
            f.Unload();
        });
        QAction *eintrag =
            forms::instance<Start_Form>()->menu(QStringLiteral("Mnu_Verkaufsprovision_Rechner"));
        ASSERT_NE(eintrag, nullptr);
        ASSERT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
    }
    EXPECT_EQ(lv->txtFields(f_Verkaufsprovision)->text(), QStringLiteral("1,00"));
}

// A marketplace page gets the field's value encoded; an empty member name opens nothing.
TEST_F(LagerverkaufFenster, MarktplatzSeitenMitKodiertenWerten)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    QList<QUrl> geoeffnet;
    fensteranbindung().adresse_oeffnen = [&](const QUrl &url) {
        geoeffnet << url;
    };
    lv->txtFields(f_VerkArtikel_Nr)->setText(QStringLiteral("12 &x=1"));
    lv->Combo_Online_tools->setListIndex(1);
    lv->cmd__Online_tools_Click();
    dialoge.expectMessage(
        QStringLiteral("Bitte wählen Sie erst eine Artikelposition aus welche einen gültigen "
                       "Benutzernamen enthält damit der Artikel anhand dieses Namen auf der "
                       "Online Plattform die Suche durchgeführt werden kann."));
    lv->kaeuferseite_oeffnen(QStringLiteral("bewertungen"));
    dialoge.expectMessage(QStringLiteral("Bitte zuerst eine Abfrage wählen"), forms::vbOK,
                          QStringLiteral("Hinweis - Drucken"));
    lv->Combo_Online_tools->setListIndex(0);
    lv->cmd__Online_tools_Click();
    fensteranbindung().adresse_oeffnen = {};
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.at(0)
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("item=12%20%26x%3D1")));
}

// The tasks after a sale and on the customer tab: what each checks (stored customer, right,
// name) and what it hands over.
TEST_F(LagerverkaufFenster, AufgabenNachDemVerkaufPruefenUndUebergeben)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Vorlagen");
    ASSERT_TRUE(QDir().mkpath(ordner));
    QFile vorlage(ordner + QStringLiteral("/Dank.vor"));
    ASSERT_TRUE(vorlage.open(QIODevice::WriteOnly));
    vorlage.close();
    lv->textvorlagen_liste_laden();

    QStringList aufrufe;
    bool erlaubt = true;
    auto &a = fensteranbindung();
    const auto beleg = [&](const char *art) {
        return [&aufrufe, art](const Belegsuche &b) {
            aufrufe << QStringLiteral("%1 %2/%3/%4/%5")
                           .arg(QString::fromLatin1(art), b.kunden_id, b.nummer, b.name)
                           .arg(b.direktdruck);
        };
    };
    a.rechnungen_zeigen = beleg("Rechnungen");
    a.lieferscheine_zeigen = beleg("Lieferscheine");
    a.versandaufkleber = [&](qint64 k, qint64 r) {
        aufrufe << QStringLiteral("Aufkleber %1/%2").arg(k).arg(r);
    };
    a.texteditor_oeffnen = [&](const Brief &b) {
        aufrufe << QStringLiteral("Brief %1/%2/%3/%4/%5")
                       .arg(b.kunden_id)
                       .arg(b.rechnung_nr)
                       .arg(b.ls_nr)
                       .arg(b.vorlage_name, QFileInfo(b.vorlage_pfad).fileName());
    };
    a.zahlungen_zeigen = [&](const QString &name) {
        aufrufe << QStringLiteral("Zahlungen ") + name;
    };
    a.aktionen_zeigen = [&](qint64 k) {
        aufrufe << QStringLiteral("Aktionen %1").arg(k);
    };
    const kunden::KundenverwaltungUmgebung vorher = kunden::kundenverwaltung_umgebung();
    kunden::KundenverwaltungUmgebung u = vorher;
    u.recht_pruefen = [&](const QString &recht) {
        aufrufe << QStringLiteral("Recht ") + recht;
        return erlaubt;
    };
    kunden::kundenverwaltung_umgebung_setzen(u);

    const QString ohne_kunde =
        QStringLiteral("Versandscheine können nur für gespeicherte Kunden erstellt werden. Ändern "
                       "Sie die Option beim Verkauf auf [mit Kundenbezug] um diese Funktion zu "
                       "nutzen.");
    struct Fall
    {
        const char *name;
        QString kunde, rechnung, ls, kundenname;
        bool recht;
        QString meldung; // the one message the tasks show together
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"ohne Kunde",
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("Meier"),
         true,
         ohne_kunde,
         {QStringLiteral("Brief 0/0/0/[KEINE]/")}},
        {"mit Kunde",
         QStringLiteral("7"),
         QStringLiteral("12"),
         QStringLiteral("5"),
         QStringLiteral("Meier"),
         true,
         {},
         {QStringLiteral("Recht PW_Rechnungsverwaltung"), QStringLiteral("Rechnungen 7/12//0"),
          QStringLiteral("Recht PW_Lieferscheinverwaltung"), QStringLiteral("Lieferscheine 7/5//0"),
          QStringLiteral("Aufkleber 7/12"), QStringLiteral("Recht PW_Zahlungseingaenge"),
          QStringLiteral("Zahlungen Meier"), QStringLiteral("Aktionen 7"),
          QStringLiteral("Brief 7/12/5/Dank.vor/Dank.vor")}},
        {"ohne Recht",
         QStringLiteral("7"),
         QStringLiteral("12"),
         QStringLiteral("5"),
         QStringLiteral("Meier"),
         false,
         {},
         {QStringLiteral("Recht PW_Rechnungsverwaltung"),
          QStringLiteral("Recht PW_Lieferscheinverwaltung"), QStringLiteral("Aufkleber 7/12"),
          QStringLiteral("Recht PW_Zahlungseingaenge"), QStringLiteral("Aktionen 7"),
          QStringLiteral("Brief 7/12/5/Dank.vor/Dank.vor")}},
        {"ohne Namen",
         QStringLiteral("7"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         {},
         true,
         QStringLiteral("Es wurde kein gültiger Name ausgewählt."),
         {QStringLiteral("Recht PW_Rechnungsverwaltung"), QStringLiteral("Rechnungen 7/0//0"),
          QStringLiteral("Recht PW_Lieferscheinverwaltung"), QStringLiteral("Lieferscheine 7/0//0"),
          QStringLiteral("Aufkleber 7/0"), QStringLiteral("Recht PW_Zahlungseingaenge"),
          QStringLiteral("Aktionen 7"), QStringLiteral("Brief 7/0/0/Dank.vor/Dank.vor")}},
    };
    for (const Fall &f : faelle) {
        aufrufe.clear();
        erlaubt = f.recht;
        lv->KUNDEN_ID = f.kunde;
        lv->RECHNUNG_NR = f.rechnung;
        lv->LS_NR = f.ls;
        lv->txtFields(f_Name)->setText(f.kundenname);
        lv->Mail_Combo_Vorlage->setListIndex(lv->Mail_Combo_Vorlage->findText(
            f.kunde == QLatin1String("0") ? QStringLiteral("[KEINE]")
                                          : QStringLiteral("Dank.vor")));
        if (f.meldung == ohne_kunde) {
            for (int i = 0; i < 3; ++i)
                dialoge.expectMessage(ohne_kunde, forms::vbOK, QString());
        } else if (!f.meldung.isEmpty()) {
            dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("Abbruch"));
        }
        lv->cmd_Rechnung_Vorschau_Click();
        lv->cmd_Lieferschein_Vorschau_Click();
        lv->cmd_Versandaufkleber_Click();
        lv->cmd_zahlungseingang_Click();
        lv->cmd_Aktion_Status_Click();
        lv->cmd_Texteditor_oeffnen_Click();
        EXPECT_EQ(aufrufe, f.erwartet) << f.name;
        EXPECT_TRUE(dialoge.verify()) << f.name;
        EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                           QStringLiteral("Mail_Combo_Vorlage")),
                  lv->Mail_Combo_Vorlage->currentText())
            << f.name;
    }
    kunden::kundenverwaltung_umgebung_setzen(vorher);
    a = Fensteranbindung();
}

// The after-sale invoice button in the real invoice manager: the direct print of a sale without
// invoice number prints none of the customer's invoices (the user is told); the sale's invoice is
// listed and printed whatever date filter the manager had; without direct print a sale without
// invoice number lists all of the customer's invoices, not one an earlier hand-over left.
TEST_F(LagerverkaufFenster, DirektdruckNurDieRechnungDesVerkaufs)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    const QString kunde = offene_rechnung(10002);
    offene_rechnung(10003); // the customer's newest open invoice, of another sale
    QStringList gedruckt;
    const belege::Ausgabe vorher = belege::ausgabe_setzen(
        [&gedruckt](const belege::Belegsorte &s, const belege::Ausgabeauftrag &a) {
            gedruckt << QStringLiteral("%1 %2 %3").arg(s.art).arg(a.nummer).arg(a.aktion);
            return true;
        });
    const auto zurueck = qScopeGuard([&vorher] {
        belege::ausgabe_setzen(vorher);
        if (forms::isInstanceLoaded<Rechnungsverwaltung>())
            forms::instance<Rechnungsverwaltung>()->Unload();
    });
    const auto status = [](int nummer) {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Status FROM Rechnung WHERE Rechnung_Nr = ?"), {nummer});
    };
    lv->KUNDEN_ID = kunde;
    lv->check_rechnung_direktdruck->setChecked(true);

    lv->RECHNUNG_NR = QStringLiteral("0");
    dialoge.expectMessage(
        QStringLiteral("Dieser Verkauf hat keine Rechnung. Es wurde nichts gedruckt."), forms::vbOK,
        QStringLiteral("Direktdruck"));
    lv->cmd_Rechnung_Vorschau_Click();
    EXPECT_TRUE(dialoge.verify());
    // A number the company's list does not hold (another company's, say) prints nothing either.
    lv->RECHNUNG_NR = QStringLiteral("10009");
    dialoge.expectMessage(QStringLiteral("Rechnung Nr. 10009 ist in der Liste nicht zu finden. Es "
                                         "wurde nichts gedruckt."),
                          forms::vbOK, QStringLiteral("Direktdruck"));
    lv->cmd_Rechnung_Vorschau_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(gedruckt.isEmpty());
    EXPECT_EQ(status(10003), QStringLiteral("OFFEN"));

    // The manager's date filter, set by the user to days without the sale, is cleared.
    auto *r = forms::instance<Rechnungsverwaltung>();
    r->txt_DATUM_von->setValue(QDate(2020, 1, 1));
    r->txt_DATUM_bis->setValue(QDate(2020, 1, 2));
    r->Check_Verkauf_Datum->setChecked(true);
    ASSERT_EQ(r->liste()->rowCount(), 0);
    lv->RECHNUNG_NR = QStringLiteral("10002");
    lv->cmd_Rechnung_Vorschau_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(gedruckt, QStringList {QStringLiteral("Rechnung 10002 Direktdruck")});
    EXPECT_EQ(status(10002), QStringLiteral("ERSTELLT"));
    EXPECT_EQ(status(10003), QStringLiteral("OFFEN"));
    EXPECT_FALSE(r->Check_Verkauf_Datum->isChecked());
    EXPECT_EQ(r->Combo_Report_Aktion->currentText(), QStringLiteral("anzeigen"));

    lv->check_rechnung_direktdruck->setChecked(false);
    lv->RECHNUNG_NR = QStringLiteral("0");
    lv->cmd_Rechnung_Vorschau_Click();
    EXPECT_EQ(r->liste()->rowCount(), 2);
    EXPECT_TRUE(r->txt_Suchstring_Artikel_Rechnung->text().isEmpty());
    EXPECT_EQ(gedruckt.size(), 1);
    EXPECT_TRUE(dialoge.verify());
}

// Deleting a journal line needs the invoice manager's right and removes that sale line only,
// by its own ID, never by the invoice's.
TEST_F(LagerverkaufFenster, JournalLoeschtNurMitRechtUndNachZeilenId)
{
    Lagerverkauf *lv = oeffnen();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES ('Anna')")),
              QString());
    const QString kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
    const QString anna =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mitarbeiter"));
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Ku_ID, Status, Mandant_ID) "
                                 "VALUES (10, ?, 'OFFEN', ?)"),
                  {kunde, Hauptfenster::AKT_MANDANT_ID}),
              QString());
    for (const char *artikel : {"Cola", "Heft", "Stift"})
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, Menge, "
                                     "Artikel_Bezeichnung, Mitarbeiter_ID, Mandant_ID) VALUES "
                                     "(10, ?, 1, ?, ?, ?)"),
                      {kunde, QString::fromLatin1(artikel), anna, Hauptfenster::AKT_MANDANT_ID}),
                  QString());
    const QString rechnung_id =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Rechnung"));
    const QString heft = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Verkauf WHERE Artikel_Bezeichnung = 'Heft'"));
    ASSERT_NE(heft, rechnung_id); // else the test could not tell the two IDs apart

    forms::RecordSource *quelle = journal_offener_rechnungen(lv);
    ASSERT_NE(quelle, nullptr);
    ASSERT_EQ(quelle->rowCount(), 3);
    for (int i = 0; i < quelle->rowCount(); ++i)
        if (forms::RecordSource::displayText(quelle->value(i, 0)) == heft)
            quelle->setPosition(i);

    const kunden::KundenverwaltungUmgebung vorher = kunden::kundenverwaltung_umgebung();
    kunden::KundenverwaltungUmgebung u = vorher;
    bool erlaubt = false;
    u.recht_pruefen = [&](const QString &recht) {
        return recht == QLatin1String("PW_Rechnungsverwaltung") && erlaubt;
    };
    kunden::kundenverwaltung_umgebung_setzen(u);
    const auto artikel = [] {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Artikel_Bezeichnung FROM Verkauf ORDER BY ID"));
        QStringList namen;
        for (; !rs.Eof(); rs.MoveNext())
            namen << rs.Fields(0).Value().toString();
        return namen;
    };

    lv->cmd_Journal_loeschen_Click(); // refused: no question, nothing deleted
    EXPECT_EQ(artikel(), (QStringList {"Cola", "Heft", "Stift"}));

    erlaubt = true;
    dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    lv->cmd_Journal_loeschen_Click();
    kunden::kundenverwaltung_umgebung_setzen(vorher);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(artikel(), (QStringList {"Cola", "Stift"}));
}

} // namespace lagerverkauf_fenster_test

namespace lagerverkauf_fenster_test {

// A line that a created delivery note shares is refused before the deletion is asked for.
TEST_F(LagerverkaufFenster, JournalLehntVorDerFrageAb)
{
    Lagerverkauf *lv = journal_mit_lieferschein("ERSTELLT");
    ASSERT_NE(lv, nullptr);

    dialoge.expectMessage(QStringLiteral("Diese Position gehört auch zum erstellten Lieferschein "
                                         "Nr. 4 und kann deshalb nicht geändert werden. Ein "
                                         "erstellter Beleg wird nur über seine Stornierung "
                                         "korrigiert."));
    lv->cmd_Journal_loeschen_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung WHERE "
                                                       "Rechnung_Nr = 10")),
              QStringLiteral("OFFEN"));
}

// The journal deletes the last line of an open invoice: the invoice is cancelled with it, which
// the journal says, so no invoice without lines is left to be printed and its number stays.
TEST_F(LagerverkaufFenster, JournalLoeschtDieLetzteZeileUndStorniertDieRechnung)
{
    Lagerverkauf *lv = journal_mit_lieferschein("OFFEN");
    ASSERT_NE(lv, nullptr);

    dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(QStringLiteral("Die Position wurde gelöscht. Die Rechnung Nr. 10 hat "
                                         "damit keine Position mehr und wurde deshalb storniert; "
                                         "ihre Nummer bleibt als stornierte Rechnung erhalten."));
    lv->cmd_Journal_loeschen_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung WHERE "
                                                       "Rechnung_Nr = 10")),
              QStringLiteral("STORNIERT"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")),
              QStringLiteral("0"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("0"));
    EXPECT_EQ(lv->grdDataGrid_Journal->recordSource()->rowCount(), 0);
}

} // namespace lagerverkauf_fenster_test
