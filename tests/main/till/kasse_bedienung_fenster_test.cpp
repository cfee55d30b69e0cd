#include "main/articles/Artikelsuche.h"
#include "main/core/nummernvergabe.h"
#include "main/core/schnellhilfe.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/till/Kasse.h"
#include "main/till/preis_auswahl.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace kasse;

// The till opened from its menu in the running program, with three articles: a cola and a
// roll that may be sold at the reduced rate, and a note pad that may not.
class KasseBedienungFenster : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        artikel(QStringLiteral("4006381333931"), QStringLiteral("AR000001"),
                QStringLiteral("Cola 0,5 l"), 1.26, 1.5, QStringLiteral("ja"));
        artikel(QStringLiteral("4000000000002"), QStringLiteral("AR000002"),
                QStringLiteral("Schulheft A4"), 1, 1.19, QStringLiteral("nein"));
        artikel(QStringLiteral("4000000000003"), QStringLiteral("AR000003"),
                QStringLiteral("Brötchen"), 0.5, 0.6, QStringLiteral("ja"));
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Name2, Strasse, PLZ, Ort) "
                                     "VALUES (1001, 'Meier', 'Bäckerei', 'Ringstr. 2', '01067', "
                                     "'Dresden')")),
                  QString());
    }

    static void artikel(const QString &ean, const QString &nr, const QString &name, double vk,
                        double brutto, const QString &ermaessigt)
    {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager, "
                                     "ermaessigter_Steuersatz_erlaubt) VALUES (?, ?, ?, ?, ?, 19, "
                                     "'Lager 1', ?)"),
                      {ean, nr, name, vk, brutto, ermaessigt}),
                  QString());
    }

    static QString id_von(const QString &nr)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel WHERE "
                                                        "Artikel_Nr = ?"),
                                         {nr});
    }

    Kasse *kasse_oeffnen()
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QStringLiteral("Menu_Kasse"));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        return forms::isInstanceLoaded<Kasse>() ? forms::instance<Kasse>() : nullptr;
    }

    // The till with a cola and a note pad, each committed at once as it is typed.
    Kasse *kasse_mit_zwei_zeilen()
    {
        ini("Kasse", "Auto_Uebernahme_Artikel_Kasse", QStringLiteral("1"));
        Kasse *k = kasse_oeffnen();
        if (!k)
            return nullptr;
        eingeben(k, QStringLiteral("4006381333931"));
        eingeben(k, QStringLiteral("4000000000002"));
        return k;
    }

    // The cola and the note pad with 10 % off each piece on the gross price, each a line with
    // its discount line.
    Kasse *kasse_mit_rabattzeilen()
    {
        ini("Kasse", "Option_Rabatt_Auswahl", QStringLiteral("0"));
        ini("Kasse", "Option_Rabatt_Art", QStringLiteral("0"));
        ini("Kasse", "txt_Rabatt", QStringLiteral("10"));
        return kasse_mit_zwei_zeilen();
    }

    // Lines as "name quantity rate gross-total".
    static QStringList zeilen(Kasse *k)
    {
        QStringList z;
        for (int r = 1; r < k->artikelposition(); ++r)
            z << k->MSHFlexGrid1->TextMatrix(r, sp_Artikel) + u' '
                    + k->MSHFlexGrid1->TextMatrix(r, sp_Menge) + u' '
                    + k->MSHFlexGrid1->TextMatrix(r, sp_MwSt) + u' '
                    + k->MSHFlexGrid1->TextMatrix(r, sp_Gesamt);
        return z;
    }

    // Per rate in hundredths of a percent: the gross total and its VAT in cents.
    using Anteile = QMap<qint64, std::pair<qint64, qint64>>;
    // From the grid's lines: per rate the gross total, and gross − gross / (1 + rate) rounded
    // half away from zero.
    static Anteile anteile_aus_dem_raster(Kasse *k)
    {
        const auto cent = [](const QString &text) {
            return QString(text).remove(QLatin1Char(',')).toLongLong();
        };
        QMap<qint64, qint64> brutto;
        for (int r = 1; r < k->artikelposition(); ++r)
            brutto[cent(k->MSHFlexGrid1->TextMatrix(r, sp_MwSt))] +=
                cent(k->MSHFlexGrid1->TextMatrix(r, sp_Gesamt));
        Anteile anteile;
        for (auto it = brutto.cbegin(); it != brutto.cend(); ++it) {
            const qint64 z = it.value() * 10000, n = 10000 + it.key();
            anteile[it.key()] = {it.value(), it.value() - (z + (z < 0 ? -n / 2 : n / 2)) / n};
        }
        return anteile;
    }
    // What the booking stores for receipt, Z and cash book.
    static Anteile anteile_aus_dem_verkauf(Kasse *k)
    {
        Anteile anteile;
        for (const posten::Steuersatz &s : k->verkauf.belegsummen().saetze)
            anteile[s.satz.als_currency().tenThousandths() / 100] = {
                s.summen.brutto.tenThousandths() / 100, s.summen.mwst.tenThousandths() / 100};
        return anteile;
    }

    // A code typed into the entry cell and confirmed.
    static void eingeben(Kasse *k, const QString &code)
    {
        ASSERT_TRUE(k->Text1->isVisible());
        k->Text1->clear();
        QTest::keyClicks(k->Text1, code);
        QTest::keyClick(k->Text1, Qt::Key_Return);
    }

    static void zelle(Kasse *k, int row, int col)
    {
        k->MSHFlexGrid1->setRow(row);
        k->MSHFlexGrid1->setCol(col);
    }
};

} // namespace

// Working the grid by keys: the editor follows the current cell, a quantity typed over a line
// reprices it, a negative one is refused as in the detail field, the VAT list keeps the gross
// price, and Backspace in the empty article cell deletes the line after the question.
TEST_F(KasseBedienungFenster, ZellenBearbeitenMitTasten)
{
    Kasse *k = kasse_mit_zwei_zeilen();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 1 19,00 1,50"),
                           QStringLiteral("Schulheft A4 1 19,00 1,19")}));
    forms::FlexGrid *g = k->MSHFlexGrid1;
    EXPECT_EQ(g->Row(), 3);
    EXPECT_FALSE(k->cmd_artikel_loeschen->isVisible());

    // Up to the second line, Right to its quantity: the text box lies over that cell.
    QTest::keyClick(k->Text1, Qt::Key_Up);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(k->cmd_artikel_loeschen->isVisible());
    QTest::keyClick(k->Text1, Qt::Key_Right);
    EXPECT_EQ(g->Col(), sp_Menge);
    EXPECT_TRUE(k->Text1->isVisible());
    EXPECT_EQ(k->Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(k->Text1->x(), g->x() + forms::twips(g->CellLeft()));
    EXPECT_EQ(k->Text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    k->Text1->setText(QStringLiteral("3"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).at(1), QStringLiteral("Schulheft A4 3 19,00 3,57"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("5,07"));

    // A negative quantity: the same message as in the detail field, the line keeps its 3.
    zelle(k, 2, sp_Menge);
    k->Text1->setText(QStringLiteral("-1"));
    dialoge.expectMessage(Kasse::negative_menge, forms::vbOK);
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).at(1), QStringLiteral("Schulheft A4 3 19,00 3,57"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("5,07"));
    zelle(k, 1, sp_Menge);
    EXPECT_EQ(k->Text1->text(), QStringLiteral("1"));
    k->Text1->setText(QStringLiteral("2"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).at(0), QStringLiteral("Cola 0,5 l 2 19,00 3,00"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("6,57"));

    // The rate column gets the VAT list with the line's rate; 7 keeps the gross price.
    zelle(k, 1, sp_MwSt);
    ASSERT_TRUE(k->Combo_MwST_Satz_im_flexgrid->isVisible());
    EXPECT_FALSE(k->Text1->isVisible());
    EXPECT_EQ(k->Combo_MwST_Satz_im_flexgrid->currentText(), QStringLiteral("19,00"));
    const int sieben = k->Combo_MwST_Satz_im_flexgrid->findText(QStringLiteral("7,00"));
    ASSERT_GE(sieben, 0);
    k->Combo_MwST_Satz_im_flexgrid->setCurrentIndex(sieben);
    QTest::keyClick(k->Combo_MwST_Satz_im_flexgrid, Qt::Key_Right);
    EXPECT_EQ(g->Col(), sp_Lager);
    EXPECT_TRUE(k->Combo_HauptLager_Auswahl_im_Flexgrid->isVisible());
    EXPECT_EQ(zeilen(k).at(0), QStringLiteral("Cola 0,5 l 2 7,00 3,00"));
    EXPECT_EQ(g->TextMatrix(1, sp_netto), QStringLiteral("1,40"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("6,57"));

    // The unit column of a line without units offers "Stück" alone.
    zelle(k, 2, sp_VPE);
    ASSERT_TRUE(k->Combo_VPE_im_flexgrid->isVisible());
    EXPECT_EQ(k->Combo_VPE_im_flexgrid->ListCount(), 1);

    // Quantity 0 asks to delete the line; No keeps it.
    zelle(k, 2, sp_Menge);
    k->Text1->setText(QStringLiteral("0"));
    const QString frage2 =
        QStringLiteral("Soll die aktuelle Position 2 wieder gelöscht werden?\r\rArtikel: "
                       "Schulheft A4\rMenge:      3\rEinzelpreis: 1,19 €\r\rGesamt:     3,57 €");
    dialoge.expectMessage(frage2, forms::vbNo, QStringLiteral("Löschen Bestätigen"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).size(), 2);
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("6,57"));

    // Backspace in the empty article cell of the first line deletes it after Yes.
    zelle(k, 1, sp_Artikel);
    k->Text1->clear();
    dialoge.expectMessage(
        QStringLiteral("Soll die aktuelle Position 1 wieder gelöscht werden?\r\rArtikel: "
                       "Cola 0,5 l\rMenge:      2\rEinzelpreis: 1,50 €\r\rGesamt:     3,00 €"),
        forms::vbYes, QStringLiteral("Löschen Bestätigen"));
    QTest::keyClick(k->Text1, Qt::Key_Backspace);
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Schulheft A4 3 19,00 3,57")}));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("3,57"));
    EXPECT_EQ(k->txt_Anzahl_Artikel->text(), QStringLiteral("1"));
    EXPECT_EQ(g->Row(), k->artikelposition());
    EXPECT_EQ(g->Col(), sp_Artikel);
    EXPECT_TRUE(k->Text1->isVisible());

    // A cell below the entry row brings the editor back to the entry cell.
    QTest::keyClick(k->Text1, Qt::Key_Down);
    EXPECT_EQ(g->Row(), k->artikelposition());
    EXPECT_TRUE(dialoge.verify());
}

// A typed price is sold at once as "Barverkauf"; afterwards a found article still waits in the
// detail panel, as the take-over setting (off) says.
TEST_F(KasseBedienungFenster, BarpreisSchaltetKeineAutomatik)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->Auto_Uebernahme_Artikel_Kasse, 0);
    eingeben(k, QStringLiteral("12,50"));
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Barverkauf 1 19,00 12,50")}));
    EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(k->Auto_Uebernahme_Artikel_Kasse, 0);

    eingeben(k, QStringLiteral("AR000002"));
    EXPECT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(k->txtFields(f_Bezeichnung)->text(), QStringLiteral("Schulheft A4"));
    EXPECT_EQ(zeilen(k).size(), 1);
    EXPECT_TRUE(dialoge.verify());
}

// Take-away on: the question, then the cola and its discount line go to 7 % with their gross
// prices; the note pad and its discount line stay at 19 %; the sale's VAT per rate is that of
// its lines. Off again changes nothing.
TEST_F(KasseBedienungFenster, AusserHausMitRabattzeilen)
{
    Kasse *k = kasse_mit_rabattzeilen();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 1 19,00 1,50"),
                           QStringLiteral("Rabatt 10 % 1 19,00 -0,15"),
                           QStringLiteral("Schulheft A4 1 19,00 1,19"),
                           QStringLiteral("Rabatt 10 % 1 19,00 -0,12")}));
    dialoge.expectMessageContaining(QStringLiteral("Sollen diese jetzt alle mit dem ermäßigten "
                                                   "Steuersatz neu berechnet werden?"),
                                    forms::vbYes);
    k->cmd_verminderter_Steuersatz->click();
    EXPECT_TRUE(k->AUSSER_HAUS_Verkauf());
    EXPECT_EQ(k->cmd_verminderter_Steuersatz->text(), QStringLiteral("deaktivieren"));
    EXPECT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 1 7,00 1,50"),
                           QStringLiteral("Rabatt 10 % 1 7,00 -0,15"),
                           QStringLiteral("Schulheft A4 1 19,00 1,19"),
                           QStringLiteral("Rabatt 10 % 1 19,00 -0,12")}));
    EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(1, sp_netto), QStringLiteral("1,40"));
    EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(2, sp_netto), QStringLiteral("-0,14"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("2,42"));
    // The sale's VAT per rate: 1,35 at 7 % and 1,07 at 19 %, no discount at a rate of its own.
    const Anteile erwartet {{700, {135, 9}}, {1900, {107, 17}}};
    EXPECT_EQ(anteile_aus_dem_raster(k), erwartet);
    EXPECT_EQ(anteile_aus_dem_verkauf(k), erwartet);

    k->cmd_verminderter_Steuersatz->click();
    EXPECT_FALSE(k->AUSSER_HAUS_Verkauf());
    EXPECT_EQ(zeilen(k).at(0), QStringLiteral("Cola 0,5 l 1 7,00 1,50"));
    EXPECT_TRUE(dialoge.verify());
}

// A discount lowers the price of its goods, so its VAT is theirs: a rate chosen in an article's
// rate cell moves its discount line along, also for an article that may not be sold at the
// reduced rate.
TEST_F(KasseBedienungFenster, RabattzeileFolgtDemSteuersatzDerZelle)
{
    Kasse *k = kasse_mit_rabattzeilen();
    ASSERT_NE(k, nullptr);
    zelle(k, 3, sp_MwSt);
    ASSERT_TRUE(k->Combo_MwST_Satz_im_flexgrid->isVisible());
    k->Combo_MwST_Satz_im_flexgrid->setCurrentIndex(
        k->Combo_MwST_Satz_im_flexgrid->findText(QStringLiteral("7,00")));
    QTest::keyClick(k->Combo_MwST_Satz_im_flexgrid, Qt::Key_Right);
    EXPECT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 1 19,00 1,50"),
                           QStringLiteral("Rabatt 10 % 1 19,00 -0,15"),
                           QStringLiteral("Schulheft A4 1 7,00 1,19"),
                           QStringLiteral("Rabatt 10 % 1 7,00 -0,12")}));
    // 1,35 at 19 % and 1,07 at 7 %.
    const Anteile erwartet {{700, {107, 7}}, {1900, {135, 22}}};
    EXPECT_EQ(anteile_aus_dem_raster(k), erwartet);
    EXPECT_EQ(anteile_aus_dem_verkauf(k), erwartet);
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("2,42"));
    EXPECT_TRUE(dialoge.verify());
}

// A per-piece discount follows its article's new quantity and price; the other article's
// discount stays.
TEST_F(KasseBedienungFenster, RabattzeileFolgtDerMenge)
{
    Kasse *k = kasse_mit_rabattzeilen();
    ASSERT_NE(k, nullptr);
    zelle(k, 1, sp_Menge);
    k->Text1->setText(QStringLiteral("3"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    // 3 × 1,50 with 10 % off each piece (0,15); the note pad 1,19 with its 0,12 off.
    EXPECT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 3 19,00 4,50"),
                           QStringLiteral("Rabatt 10 % 3 19,00 -0,45"),
                           QStringLiteral("Schulheft A4 1 19,00 1,19"),
                           QStringLiteral("Rabatt 10 % 1 19,00 -0,12")}));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("5,12"));

    // A new gross price: 10 % of 2,00 is 0,20 a piece.
    zelle(k, 1, sp_brutto);
    k->Text1->setText(QStringLiteral("2,00"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).mid(0, 2),
              QStringList({QStringLiteral("Cola 0,5 l 3 19,00 6,00"),
                           QStringLiteral("Rabatt 10 % 3 19,00 -0,60")}));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("6,47"));
    EXPECT_TRUE(dialoge.verify());
}

// "BON" (the receipt journal) is there exactly when a receipt printer port is set.
TEST_F(KasseBedienungFenster, BonKnopfFolgtDemBondruckerAnschluss)
{
    const std::pair<const char *, bool> faelle[] = {{"", false}, {"0", false}, {"4", true}};
    for (const auto &[port, sichtbar] : faelle) {
        ini("Kasse", "txt_directPrinterCOMport", QString::fromLatin1(port));
        Kasse *k = kasse_oeffnen();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->cmd_journal_laden->isVisibleTo(k), sichtbar) << port;
        k->Unload();
        EXPECT_FALSE(forms::isInstanceLoaded<Kasse>());
    }
    EXPECT_TRUE(dialoge.verify());
}

// Another workstation booked later numbers: a new sale shows the shop's last invoice and
// delivery note numbers, of this company only.
TEST_F(KasseBedienungFenster, LetzteNummernDesLadens)
{
    for (const auto &[tabelle, spalte, nummer, mandant] :
         {std::tuple {"Rechnung", "Rechnung_Nr", 10014, 1},
          std::tuple {"Rechnung", "Rechnung_Nr", 10008, 1},
          std::tuple {"Rechnung", "Rechnung_Nr", 20000, 2},
          std::tuple {"Lieferschein", "Lieferschein_Nr", 512, 1},
          std::tuple {"Lieferschein", "Lieferschein_Nr", 900, 2}})
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO %1 (%2, Mandant_ID) VALUES (?, ?)")
                          .arg(QString::fromLatin1(tabelle), QString::fromLatin1(spalte)),
                      {nummer, mandant}),
                  QString());
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QStringLiteral("10014"));
    EXPECT_EQ(k->lbl_Lieferscheinnummer->text(), QStringLiteral("512"));
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID) VALUES (10015, 1)")),
              QString());
    k->Unload();
    k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QStringLiteral("10015"));

    // While the till stays open: another workstation books, a third one takes the next numbers
    // for a booking still running. The next sale here shows them, as the allocation knows them.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID) VALUES (10016, 1)")),
              QString());
    const Public::Nummer rechnung = Public::nummer_vergeben(Public::rechnungsnummern(1));
    const Public::Nummer lieferschein = Public::nummer_vergeben(Public::lieferscheinnummern(1));
    ASSERT_EQ(rechnung.wert, 10017);
    ASSERT_EQ(lieferschein.wert, 513);
    k->cmd_beende_Zahlung_Click();
    EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QStringLiteral("10017"));
    EXPECT_EQ(k->lbl_Lieferscheinnummer->text(), QStringLiteral("513"));
    EXPECT_TRUE(dialoge.verify());
}

// The discount box takes German numbers only: a word is refused with one message naming the
// box, no line is taken and the typed text stays; corrected, the same article sells with it.
TEST_F(KasseBedienungFenster, RabattNurAlsZahl)
{
    ini("Kasse", "Auto_Uebernahme_Artikel_Kasse", QStringLiteral("1"));
    ini("Kasse", "Option_Rabatt_Auswahl", QStringLiteral("0"));
    ini("Kasse", "Option_Rabatt_Art", QStringLiteral("0"));
    ini("Kasse", "txt_Rabatt", QStringLiteral("10"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    for (const char *falsch : {"zehn", "12,5,3", "25abc"}) {
        k->txt_Rabatt->setText(QString::fromUtf8(falsch));
        dialoge.expectMessage(QStringLiteral("Im Feld \"Rabatt\" steht \"")
                                  + QString::fromUtf8(falsch)
                                  + QStringLiteral("\". Das ist keine Zahl. Bitte geben Sie dort "
                                                   "eine Zahl wie 12,5 oder 1.234,50 ein."),
                              forms::vbOK, QStringLiteral("Kasse"));
        eingeben(k, QStringLiteral("4006381333931"));
        EXPECT_TRUE(dialoge.verify()) << falsch;
        EXPECT_TRUE(zeilen(k).isEmpty()) << falsch;
        EXPECT_EQ(k->txt_Rabatt->text(), QString::fromUtf8(falsch));
        EXPECT_EQ(k->txtFields(f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
    }
    k->txt_Rabatt->setText(QStringLiteral("12,5"));
    k->cmd_SPEICHERN_und_weiterer_Artikel_neu->click();
    EXPECT_EQ(zeilen(k),
              QStringList({QStringLiteral("Cola 0,5 l 1 19,00 1,50"),
                           QStringLiteral("Rabatt 12.5 % 1 19,00 -0,19")}));
    EXPECT_EQ(k->txt_Rabatt->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(dialoge.verify());
}

// A word in a quantity or a price, typed over a line's cell or into the detail field (here on
// the on-screen keyboard, which types letters there too), is refused with the field's name: the
// line and the total stay, nothing is deleted and no line is added. The cells show the stored
// form, so a weighed 0.375 is 0,375.
TEST_F(KasseBedienungFenster, MengeUndPreisNurAlsZahl)
{
    Kasse *k = kasse_mit_zwei_zeilen();
    ASSERT_NE(k, nullptr);
    const QStringList vorher = {QStringLiteral("Cola 0,5 l 1 19,00 1,50"),
                                QStringLiteral("Schulheft A4 1 19,00 1,19")};
    ASSERT_EQ(zeilen(k), vorher);
    const auto keine_zahl = [](const char *feld, const char *text) -> QString {
        return QStringLiteral("Im Feld \"") + QString::fromUtf8(feld)
            + QStringLiteral("\" steht \"") + QString::fromUtf8(text)
            + QStringLiteral("\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie 12,5 "
                             "oder 1.234,50 ein.");
    };
    const struct
    {
        int zeile, spalte;
        const char *text, *feld;
    } faelle[] = {
        {2, sp_Menge, "zehn", "Menge"},
        {1, sp_brutto, "abc", "Einzelpreis brutto"},
        {1, sp_netto, "1,2x", "Einzelpreis netto"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        zelle(k, f.zeile, f.spalte);
        ASSERT_TRUE(k->Text1->isVisible());
        k->Text1->setText(QString::fromUtf8(f.text));
        dialoge.expectMessage(keine_zahl(f.feld, f.text), forms::vbOK, QStringLiteral("Kasse"));
        QTest::keyClick(k->Text1, Qt::Key_Return);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(zeilen(k), vorher);
        EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("2,69"));
    }
    EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(1, sp_brutto), QStringLiteral("1,50"));

    zelle(k, 1, sp_Menge);
    k->Text1->setText(QStringLiteral("0.375"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    EXPECT_EQ(zeilen(k).at(0), QStringLiteral("Cola 0,5 l 0,375 19,00 0,56"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("1,75"));

    // The detail field: "zehn" on the on-screen keys, then übernehmen.
    k->Auto_Uebernahme_Artikel_Kasse = 0;
    k->Springe_zu_neu_artikel_Eingabe();
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    QLineEdit *menge = k->txtFields(f_Menge);
    menge->setFocus();
    QTest::mouseClick(menge, Qt::LeftButton);
    menge->clear();
    for (const char *t : {"Z", "E", "H", "N"})
        k->bildschirmtastatur_taste(QString::fromLatin1(t));
    ASSERT_EQ(menge->text(), QStringLiteral("zehn"));
    dialoge.expectMessage(keine_zahl("Menge", "zehn"), forms::vbOK, QStringLiteral("Kasse"));
    k->cmd_SPEICHERN_und_weiterer_Artikel_neu->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(zeilen(k).size(), 2);
    EXPECT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(menge->text(), QStringLiteral("zehn"));
    EXPECT_EQ(QApplication::focusWidget(), menge);
    menge->setText(QStringLiteral("2"));
    k->cmd_SPEICHERN_und_weiterer_Artikel_neu->click();
    EXPECT_EQ(zeilen(k).at(2), QStringLiteral("Schulheft A4 2 19,00 2,38"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("4,13"));

    // The detail field at 3, then "-1" typed over it: refused, the 3 stays and is charged.
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    menge->setFocus();
    menge->setText(QStringLiteral("3"));
    k->txtFields(f_VK_brutto)->setFocus();
    menge->setFocus();
    menge->setText(QStringLiteral("-1"));
    dialoge.expectMessage(Kasse::negative_menge, forms::vbOK);
    k->txtFields(f_VK_brutto)->setFocus();
    EXPECT_EQ(menge->text(), QStringLiteral("3"));
    k->cmd_SPEICHERN_und_weiterer_Artikel_neu->click();
    EXPECT_EQ(zeilen(k).at(3), QStringLiteral("Schulheft A4 3 19,00 3,57"));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("7,70"));
    EXPECT_TRUE(dialoge.verify());
}

// Quick keys read their binding from the settings as data: a name with brackets still sells
// its article; a free key explains itself; a customer key takes the customer.
TEST_F(KasseBedienungFenster, Schnellwahltasten)
{
    ini("Kasse", "SCHNELL_Wahl_ID_ 0", id_von(QStringLiteral("AR000003")));
    ini("Kasse", "SCHNELL_Wahl_ART_ 0", QStringLiteral("Artikel"));
    ini("Kasse", "SCHNELL_Wahl_Name_ 0", QStringLiteral("Brötchen [hell]"));
    ini("Kasse", "SCHNELL_Wahl_ID_ 1",
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = 1001")));
    ini("Kasse", "SCHNELL_Wahl_ART_ 1", QStringLiteral("Kunde"));
    ini("Kasse", "SCHNELL_Wahl_Name_ 1", QStringLiteral("Meier"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    QPushButton *brot = k->cmd_schnellwahltaste(0);
    EXPECT_EQ(brot->text(), QStringLiteral("Brötchen [hell]"));
    EXPECT_EQ(brot->toolTip(),
              QStringLiteral("Artikel: Brötchen [hell] [") + id_von(QStringLiteral("AR000003"))
                  + u']');
    k->cmd_schnellwahltaste_Click(0);
    k->cmd_schnellwahltaste_Click(0);
    EXPECT_EQ(zeilen(k),
              QStringList({QStringLiteral("Brötchen 1 19,00 0,60"),
                           QStringLiteral("Brötchen 1 19,00 0,60")}));

    k->cmd_schnellwahltaste_Click(1);
    EXPECT_EQ(k->txtFields(f_Kunde)->text(), QStringLiteral("Meier"));
    EXPECT_EQ(k->lbl_Ort->text(), QStringLiteral("01067 Dresden"));
    EXPECT_FALSE(k->Schnellkunde);

    dialoge.expectMessage(schnellwahl_hinweis, forms::vbOK);
    k->cmd_schnellwahltaste_Click(2);
    EXPECT_EQ(zeilen(k).size(), 2);
    EXPECT_TRUE(dialoge.verify());
}

// A sale typed on the on-screen keyboard alone: shift, letters and digits into the entry cell,
// Backspace, ENTER looks the article up; keys into the quantity field; the panel's button
// shows and hides it and the window grows and shrinks by its height.
TEST_F(KasseBedienungFenster, BildschirmtastaturVerkauf)
{
    ini("Kasse", "Bildschirm_Tastatur_Kasse", QStringLiteral("1"));
    ini("Kasse", "Auto_Uebernahme_Artikel_Kasse", QStringLiteral("1"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->Picture_Tastatur->isVisible());
    const auto taste = [k](const char *text) {
        for (const Bildschirmtaste &t : bildschirmtasten())
            if (qstrcmp(t.text, text) == 0) {
                k->tast(t.index)->click();
                return;
            }
        ADD_FAILURE() << text;
    };
    // Each key is as large as the keyboard lays it out, for a finger.
    EXPECT_EQ(k->tast(0)->size(), QSize(forms::twips(495), forms::twips(465)));
    EXPECT_EQ(k->tast(44)->height(), forms::twips(1425));

    k->tast_shift->click();
    EXPECT_TRUE(k->tast_shift->font().bold());
    for (const char *t : {"A", "R", "0", "0", "0", "0", "0", "9", "<---", "1"})
        taste(t);
    EXPECT_EQ(k->Text1->text(), QStringLiteral("AR000001"));
    taste("ENTER");
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 19,00 1,50")}));
    EXPECT_TRUE(k->Text1->isVisible());

    // Lower case again; keys go into the detail field clicked last.
    k->tast_shift->click();
    taste("ENTER"); // empty entry cell: nothing is looked up
    EXPECT_EQ(zeilen(k).size(), 1);
    for (const char *t : {"A", "R", "0", "0", "0", "0", "0", "2"})
        taste(t);
    EXPECT_EQ(k->Text1->text(), QStringLiteral("ar000002"));
    k->Text1->setText(QStringLiteral("4000000000002"));
    taste("ENTER");
    EXPECT_EQ(zeilen(k).size(), 2);

    const int hoch = k->height();
    k->touch_tastatur_laden->click();
    EXPECT_FALSE(k->Picture_Tastatur->isVisible());
    EXPECT_EQ(k->height(), hoch - forms::twips(1575));
    k->touch_tastatur_laden->click();
    EXPECT_TRUE(k->Picture_Tastatur->isVisible());
    EXPECT_EQ(k->height(), hoch);
    EXPECT_TRUE(dialoge.verify());
}

// On-screen keys into a detail field: appended at the end, Backspace drops the last one.
TEST_F(KasseBedienungFenster, BildschirmtastaturInsDetailfeld)
{
    ini("Kasse", "Bildschirm_Tastatur_Kasse", QStringLiteral("1"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    QLineEdit *menge = k->txtFields(f_Menge);
    menge->setFocus();
    QTest::mouseClick(menge, Qt::LeftButton);
    EXPECT_EQ(k->Tastatur_Ziel, QStringLiteral("txtfields"));
    menge->setText(QStringLiteral("12"));
    k->bildschirmtastatur_taste(QStringLiteral("3"));
    EXPECT_EQ(menge->text(), QStringLiteral("123"));
    k->bildschirmtastatur_taste(QStringLiteral("<---"));
    EXPECT_EQ(menge->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialoge.verify());
}

// The till's search column goes into the article search's column choice, never into a filter.
TEST_F(KasseBedienungFenster, SuchspalteInDieArtikelsuche)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    k->Suchstr_Art = QStringLiteral("AR0000");
    k->Suchstr_Art_Spalte = QStringLiteral("Artikel_Nr");
    QString spalte, text, kategorie;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        auto &s = dynamic_cast<Artikelsuche &>(f);
        spalte = s.Combo_suche_in_Spalte->currentText();
        text = s.txt_Suchstring->text();
        kategorie = s.Combo_Kategorie->currentText();
        s.Unload();
    });
    k->cmd_suche_Artikel_Click();
    EXPECT_EQ(spalte, QStringLiteral("Artikel_Nr"));
    EXPECT_EQ(text, QStringLiteral("AR0000"));
    EXPECT_NE(kategorie, QStringLiteral("Artikel_Nr"));
}

// Ctrl+A in a till text box with text selects the text; in the empty entry cell it opens the
// article search.
TEST_F(KasseBedienungFenster, StrgASelektiertTextOderSuchtArtikel)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    int suchen = 0;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        if (auto *s = qobject_cast<Artikelsuche *>(&f)) {
            ++suchen;
            s->Unload();
        }
    });
    ASSERT_TRUE(k->Text1->isVisible());
    k->Text1->clear();
    k->Text1->setFocus();
    QTest::keyClick(k->Text1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(suchen, 1);
    QLineEdit *kunde = k->txtFields(f_Kunde);
    kunde->setText(QStringLiteral("Meier"));
    kunde->setFocus();
    QTest::keyClick(kunde, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(kunde->selectedText(), QStringLiteral("Meier"));
    EXPECT_EQ(kunde->text(), QStringLiteral("Meier"));
    EXPECT_EQ(suchen, 1);
}

// The price group chosen for the article in the detail panel: group 3 prices it with VK3; a
// group without a price keeps the price and says so.
TEST_F(KasseBedienungFenster, PreisgruppeBepreistDenArtikel)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET VK3 = 2 WHERE Artikel_Nr = 'AR000002'")),
              QString());
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    const auto waehlen = [k](const QString &gruppe) {
        const int i = k->Preisgruppe->findText(gruppe);
        ASSERT_GE(i, 0);
        k->Preisgruppe->setCurrentIndex(i);
        Q_EMIT k->Preisgruppe->activated(i);
    };
    waehlen(QStringLiteral("3"));
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("2,00"));
    EXPECT_EQ(k->txtFields(f_VK_brutto)->text(), QStringLiteral("2,38"));
    dialoge.expectMessage(
        QStringLiteral("Für die Preisgruppe 4 bei diesem Artikel wurde in der Artikelverwaltung "
                       "kein Preis hinterlegt. Der aktuelle Preis von 2,00 wird beibehalten. "
                       "Bitte verwenden Sie eine Preisgruppe wo auch ein Preis vergeben wurde "
                       "oder ändern Sie den netto Preis nach Wunsch manuell!"),
        forms::vbOK);
    waehlen(QStringLiteral("4"));
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("2,00"));
    EXPECT_TRUE(dialoge.verify());
}

// The article's further prices from the article search: listed and shown only when there are
// some; a choice becomes the net price with its gross price; a new sale hides the list.
// "neu berechnen" recomputes from the field last changed.
TEST_F(KasseBedienungFenster, PreisgruppenpreiseUndNeuBerechnen)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->Combo_Preisgruppe_Wahl->isVisibleTo(k));
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());

    artikelsuche::Kassenartikel a;
    a.ID = id_von(QStringLiteral("AR000002")).toInt();
    a.Artikel_Bezeichnung = QStringLiteral("Schulheft A4");
    a.netto = QStringLiteral("1.00");
    a.MwSt_Satz = QStringLiteral("19");
    a.preisgruppenpreise = {QStringLiteral("0.90"), QStringLiteral("0.80")};
    k->artikel_uebernehmen(a);
    ASSERT_TRUE(k->Combo_Preisgruppe_Wahl->isVisible());
    EXPECT_EQ(k->Combo_Preisgruppe_Wahl->count(), 2);
    EXPECT_EQ(k->Combo_Preisgruppe_Wahl->itemText(1), QStringLiteral("0,80"));
    k->Combo_Preisgruppe_Wahl->setCurrentIndex(1);
    Q_EMIT k->Combo_Preisgruppe_Wahl->activated(1);
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("0,80"));
    EXPECT_EQ(k->txtFields(f_VK_brutto)->text(), QStringLiteral("0,95"));

    // Typed gross price, then the button: the net price follows from it.
    k->txtFields(f_VK_brutto)->setText(QStringLiteral("2.38"));
    k->cmd_preis_neu->click();
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("2,00"));
    EXPECT_EQ(k->txtFields(f_Gesamt)->text(), QStringLiteral("2,38"));

    a.preisgruppenpreise.clear();
    k->artikel_uebernehmen(a);
    EXPECT_FALSE(k->Combo_Preisgruppe_Wahl->isVisibleTo(k));
    a.preisgruppenpreise = {QStringLiteral("0.90")};
    k->artikel_uebernehmen(a);
    EXPECT_TRUE(k->Combo_Preisgruppe_Wahl->isVisibleTo(k));
    k->cmd_neu_Verkaufsvorgang_Click();
    EXPECT_FALSE(k->Combo_Preisgruppe_Wahl->isVisibleTo(k));
}

// "Kalkulation" asks the price finder with the sale's customer: the customer's group price is
// chosen in the price choice and becomes the line's price; without an article both prices are 0
// and the gross price is empty.
TEST_F(KasseBedienungFenster, KalkulationMitDerPreisgruppeDesKunden)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET VK2 = 1.10 WHERE Artikel_Nr = 'AR000002'")),
              QString());
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Kunden SET Preisgruppe = 2 WHERE Name = 'Meier'")),
              QString());
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const QString meier =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
    k->kunde_uebernehmen(meier, QStringLiteral("Meier"), {}, {}, {}, {});
    k->Preisgruppe->setCurrentText(QStringLiteral("AUTO"));
    int gezeigt = 0;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        ++gezeigt;
        auto &wahl = dynamic_cast<Preis_auswahl &>(f);
        ASSERT_EQ(wahl.zeilenanzahl(), 2);
        wahl.cmd_uebernehmen(1)->click();
    });
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    const int vorher = gezeigt;
    k->txtFields(f_VK)->setText(QStringLiteral("1.00"));
    k->cmd_preis_neu_kalkulieren->click();
    EXPECT_EQ(gezeigt, vorher + 1);
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("1,10"));
    EXPECT_EQ(k->txtFields(f_VK_brutto)->text(), QStringLiteral("1,31"));
    EXPECT_EQ(QApplication::focusWidget(), k->cmd_SPEICHERN_und_weiterer_Artikel_neu);

    k->artikel_details_schliessen();
    k->cmd_preis_neu_kalkulieren->click();
    EXPECT_EQ(k->txtFields(f_VK)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(k->txtFields(f_VK_brutto)->text(), QString());
}

// A double click on the article picture shows it enlarged in the picture viewer; without a
// path, or with a file that is no picture, no viewer opens.
TEST_F(KasseBedienungFenster, ArtikelbildVergroessert)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const QString bild =
        QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("heft.png"));
    QImage(8, 8, QImage::Format_RGB32).save(bild);
    const QString kaputt =
        QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("kaputt.png"));
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Bild");
    f.close();

    for (const QString &pfad : {QString(), kaputt}) {
        k->txtFields(f_Bild)->setText(pfad);
        QTest::mouseDClick(k->Bild1_Artikel, Qt::LeftButton);
        EXPECT_FALSE(forms::isInstanceLoaded<bildbetrachter>()) << pfad.toStdString();
    }
    k->txtFields(f_Bild)->setText(bild);
    QTest::mouseDClick(k->Bild1_Artikel, Qt::LeftButton);
    ASSERT_TRUE(forms::isInstanceLoaded<bildbetrachter>());
    EXPECT_EQ(forms::instance<bildbetrachter>()->bild1->toolTip(), bild);
    EXPECT_FALSE(forms::instance<bildbetrachter>()->bild1->pixmap().isNull());
}

// A double click on the customer's address opens the customer window: for the walk-in customer
// with a new record, for a chosen customer with that customer in edit state.
TEST_F(KasseBedienungFenster, AdresseOeffnetKundenfenster)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->Schnellkunde);
    QTest::mouseDClick(k->lbl_Strasse, Qt::LeftButton);
    ASSERT_TRUE(forms::isInstanceLoaded<Kundenverwaltung>());
    EXPECT_EQ(forms::instance<Kundenverwaltung>()->maske.DATENSATZ_STATUS, kunden::Status::NEU);
    forms::instance<Kundenverwaltung>()->cmd_bearbeiten_ABBRUCH_Click();

    // The customer taken over from the customer search.
    const QString meier =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Meier'"));
    k->txtFields(f_Kunde)->setText(QStringLiteral("Meier"));
    {
        forms::ModalHookGuard hook([](forms::Form &f) {
            auto &suche = dynamic_cast<KundenSuche &>(f);
            suche.cmd_uebernehmen->click();
        });
        k->cmd_suche_Kunde_Click();
    }
    ASSERT_EQ(k->txtFields(f_Kunde_ID)->text(), meier);
    EXPECT_EQ(k->lbl_Ort->text(), QStringLiteral("01067 Dresden"));
    ASSERT_FALSE(k->Schnellkunde);
    QTest::mouseDClick(k->lbl_Ort, Qt::LeftButton);
    ASSERT_TRUE(forms::isInstanceLoaded<Kundenverwaltung>());
    auto *fenster = forms::instance<Kundenverwaltung>();
    EXPECT_EQ(fenster->maske.DATENSATZ_STATUS, kunden::Status::BEARBEITEN);
    EXPECT_EQ(fenster->maske.ID_Nummer, meier);
    EXPECT_EQ(fenster->SSTab1->currentIndex(), 1);
    fenster->cmd_bearbeiten_ABBRUCH_Click();
}

// The entry cell's editor leaves with the focus and comes back with a click on the grid; once
// the on-screen keys were used it stays, so a key never types into a vanished editor.
TEST_F(KasseBedienungFenster, ZelleditorBeiFokusverlust)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->Text1->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), k->Text1);
    k->txtFields(f_Kunde)->setFocus();
    EXPECT_FALSE(k->Text1->isVisible());
    Q_EMIT k->MSHFlexGrid1->Click();
    EXPECT_TRUE(k->Text1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), k->Text1);

    k->tast(0)->click();
    EXPECT_EQ(k->Text1->text(), QStringLiteral("q"));
    k->txtFields(f_Kunde)->setFocus();
    EXPECT_TRUE(k->Text1->isVisible());
}

// Enter in the lists of the detail panel and the tab strip moves on: the VAT list to the next
// control, the store list to "übernehmen"; neither changes the article's prices.
TEST_F(KasseBedienungFenster, EnterInDenListenGehtWeiter)
{
    ini("Kasse", "Bestandspflege_Kasse", QStringLiteral("1"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    eingeben(k, QStringLiteral("AR000002"));
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    const QString brutto = k->txtFields(f_VK_brutto)->text();
    k->Combo_MwST_Satz->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), k->Combo_MwST_Satz);
    QTest::keyClick(k->Combo_MwST_Satz, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), k->Combo_MwST_Satz);
    EXPECT_EQ(k->txtFields(f_VK_brutto)->text(), brutto);

    k->SSTab_Artikel_Einstellungen->setCurrentIndex(1);
    k->Combo_HauptLager_Auswahl->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), k->Combo_HauptLager_Auswahl);
    QTest::keyClick(k->Combo_HauptLager_Auswahl, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), k->cmd_SPEICHERN_und_weiterer_Artikel_neu);
    EXPECT_EQ(k->artikelposition(), 1);
}
