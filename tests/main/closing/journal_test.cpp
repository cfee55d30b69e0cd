/*
 * Checks how receipts are printed again, on a test database of each kind in Datenbankarten. The
 * fixture supplies tables and master data, the tests add sale lines and invoice rows by plain SQL,
 * and the result is read back as receipt text, as grid rows or as the preview of a window. The
 * first two tests call nachdruck::lesen and hand its values to nachdruck::bon_text; the others
 * drive the windows for the journal and for stored Z reports. Message boxes are answered by
 * ScriptedDialogs, so an expected message has to be queued before the action that raises it.
 * Labels, configuration and window instances are shared by the whole program, which is why the
 * tests unload their windows and the fixture clears the user name.
 */
#include "main/closing/Journal.h"
#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/Rechnungsabschluss_ZBON_WDH.h"
#include "main/closing/abschluss_berechnung.h"
#include "main/closing/kassenbon_nachdruck.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/schema/pruef_module.h"
#include "main/till/kassenbon_seriell.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/shell/textbreite_messung.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace journal_test {

using text::Currency;

// Amounts are written as decimal text with a point and bound in the form Currency gives them. The
// parse result is taken without a check, so this is for literals that are known to be numbers.
QVariant betrag(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text)).value().toVariant();
}

// The base class depends on the template parameter, so its members are not found by their bare
// names: the fixture qualifies them with ArtTestdatenbank<Art>:: and the tests write this->.
template<typename Art> class Nachdruck : public ArtTestdatenbank<Art>
{
protected:
    // The IDs here are the ones zeile and rechnung put into their rows: sellers 7 and 8, company
    // 1, customer 5. Company 2 gets no master record, since the tests need its sales merely as
    // foreign rows that must stay out.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        // The loop runs over addresses, so the table lists are copied once, into tabellen, and not
        // a second time into the braced list.
        for (const auto *modul : {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Kunden::tabellen(), &pruef_DB_Mitarbeiter::tabellen(),
                                  &pruef_DB_Mandanten::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Mitarbeiter (ID, Name) VALUES (7, "
                           "'Anna')"));
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Mitarbeiter (ID, Name) VALUES (8, "
                           "'Bert')"));
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Mandanten (ID, Name) VALUES (1, "
                           "'Laden Nord')"));
        ArtTestdatenbank<Art>::ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, Name) VALUES (5, "
                                                         "'Meier')"));
        // Bert is signed in while zeile sells as employee 7, Anna, unless told otherwise. A copy
        // that took its name from the main window would therefore show the wrong person.
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Bert");
    }
    void TearDown() override
    {
        // The name is a static member and outlives the fixture; left set, it would reach tests
        // that run later in the same process.
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        ArtTestdatenbank<Art>::TearDown();
    }

    // Writes one sale line past the code under test. Unit price and line total are separate
    // arguments and are not checked against each other, so a test can store a discounted line.
    // Customer 5, Kasse1 and 3 December 2026, 14:05:00, are the same for all lines, and the
    // expected texts rely on them.
    static void zeile(qint64 nr, int mandant, const char *bezeichnung, const char *menge,
                      const char *einzel, const char *gesamt, double satz, const char *mwst,
                      int mitarbeiter = 7)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, "
                                 "Artikel_Bezeichnung, Menge, VK_brutto, VK_GESAMT, MwST_Satz, "
                                 "MwST, Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, Mitarbeiter_ID, "
                                 "Kunde_ID, Arbeitsplatz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "'Barverkauf', ?, 5, 'Kasse1')"),
                  {nr, mandant, QString::fromUtf8(bezeichnung), betrag(menge), betrag(einzel),
                   betrag(gesamt), satz, betrag(mwst), QDate(2026, 12, 3), QTime(14, 5, 0),
                   mitarbeiter});
    }
    // The invoice number doubles as the minute of the time stamp: number 2 is written at 14:02 and
    // number 5 at 14:05, so "newest first" is also "highest number first". QTime accepts minutes 0
    // to 59, which limits the numbers that can be used here.
    static void rechnung(qint64 nr, int mandant, const char *status, const char *gegeben,
                         const char *wechselgeld)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Ku_ID, Status, "
                                 "Zahlung_Art, Zahlung_gegeben, Zahlung_Wechselgeld, timestamp1) "
                                 "VALUES (?, ?, 5, ?, 'BAR', ?, ?, ?)"),
                  {nr, mandant, QString::fromLatin1(status), QString::fromLatin1(gegeben),
                   QString::fromLatin1(wechselgeld),
                   QDateTime(QDate(2026, 12, 3), QTime(14, static_cast<int>(nr), 0))});
    }
};

TYPED_TEST_SUITE(Nachdruck, Datenbankarten, Artname);

// The copy names who sold, not who prints; its totals are those stored with the sale (a line
// sold below its unit price stays so); another company's lines of the same number stay out.
TYPED_TEST(Nachdruck, KopieAusDenGespeichertenWerten)
{
    // Coffee is 1.5 x 2.00 = 3.00, but tea is stored at 2.00 although 2 x 1.19 is 2.38. The copy
    // must therefore total 5.00 and not 5.38, with VAT 0.48 + 0.13 = 0.61. Taking in the line of
    // company 2 would make it 14.00 and 2.05.
    this->zeile(4, 1, "Kaffee", "1.5", "2", "3", 19, "0.48");
    this->zeile(4, 1, "Tee", "2", "1.19", "2", 7, "0.13");
    this->zeile(4, 2, "Fremd", "1", "9", "9", 19, "1.44", 8);
    this->rechnung(4, 1, "ERSTELLT", "10", "5");
    const bonvorlage::Bonwerte bon =
        nachdruck::lesen(1, QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("EUR"));
    bonvorlage::Vorlage vorlage;
    vorlage.kopf = QStringLiteral(
        "<<K_Absender_Name>>\r\nVerkäufer: <<Mitarbeiter>>\r\nKunde: <<K_kunde_Name>>\r\n"
        "<<Verkauf_Datum>> <<Verkauf_Zeit>> Nr. <<Rechnungs_Nr>>");
    vorlage.mitte = QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>");
    // The customer's name is asked for in the foot as well as in the head. The expected text shows
    // it filled in above and left standing as a placeholder below, while the credit total vanishes
    // without a trace.
    vorlage.fuss = QStringLiteral("Summe: <<TOTAL_Summe>> <<WAEHRUNG_NAME>>\r\nMwSt: "
                                  "<<MwSt_Gesamt>>\r\n<<ZAHLUNG_art>> <<ZAHLUNG_gegeben>> "
                                  "<<ZAHLUNG_Wechselgeld>><<KREDIT_Summe>>\r\n<<K_kunde_Name>>");
    // The article name is filled up to 24 characters and the amount is set right in 8: "Kaffee"
    // takes 6 + 18 and "Tee" 3 + 21. The given amount was stored as "10" and comes out as "10.00",
    // so the formatting happens on the way to the receipt.
    const QString erwartet = QStringLiteral("Kopie\r\n"
                                            "Laden Nord\r\nVerkäufer: Anna\r\nKunde: Meier\r\n"
                                            "03.12.2026 14:05:00 Nr. 4\r\n")
        + QStringLiteral("1.5 Kaffee") + QString(18, u' ')
        + QStringLiteral("    3.00\r\n (MwSt.(19%): 0.48 EUR 1.5x2.00 EUR)\r\n")
        + QStringLiteral("2  Tee") + QString(21, u' ')
        + QStringLiteral("    2.00\r\n (MwSt.(7%): 0.13 EUR 2x1.19 EUR)\r\n\r\n")
        + QStringLiteral("Summe: 5.00 EUR\r\nMwSt: 0.61\r\nBAR 10.00 5.00\r\n<<K_kunde_Name>>"
                         "\r\n");
    EXPECT_EQ(nachdruck::bon_text(bon, vorlage), erwartet);

    // An invoice without lines: totals "0.00 " and the currency in the main part.
    bonvorlage::Vorlage leer;
    leer.mitte = QStringLiteral("[<<WAEHRUNG_NAME>>]");
    leer.fuss = QStringLiteral("<<TOTAL_Summe>>|<<MwSt_Gesamt>>|<<ZAHLUNG_gegeben>>");
    // Number 99 has neither sale lines nor an invoice row, and reading it still yields printable
    // values. The two totals carry a trailing blank, the given amount does not, and the empty head
    // leaves an empty line below the copy mark.
    EXPECT_EQ(
        nachdruck::bon_text(
            nachdruck::lesen(1, QStringLiteral("99"), QString(), QStringLiteral("EUR")), leer),
        QStringLiteral("Kopie\r\n\r\n[EUR]\r\n0.00 |0.00 |0.00\r\n"));
}

// A copy of a sale at 19 % and 7 % shows the VAT of each rate, from each rate's gross total, every
// line ended by CR LF, and is the till's receipt of that sale line for line below its copy mark.
TYPED_TEST(Nachdruck, KopieMitMwStJeSatzWieDerKassenbon)
{
    // Prices are whole cents and the rate is whole percent, so the expected figures come from
    // integer arithmetic and do not depend on how a double rounds.
    struct Posten
    {
        const char *name;
        int menge;
        qint64 einzel_cent;
        int satz;
    };
    // Two articles share each rate, so a rate's total differs from any of its lines: at 19 % it is
    // 998 + 149 = 1147 cents, at 7 % it is 387 + 89 = 476 cents.
    const Posten posten[] = {
        {"Kaffee", 2, 499, 19}, {"Tee", 3, 129, 7}, {"Milch", 1, 89, 7}, {"Zucker", 1, 149, 19}};
    // The sign is written separately because integer division loses it for small amounts: -5 / 100
    // is 0, and the text would read "0.05". The cents are filled with a zero to two digits.
    const auto betrag_text = [](qint64 cent) {
        return QStringLiteral("%1%2.%3")
            .arg(cent < 0 ? QStringLiteral("-") : QString())
            .arg(std::abs(cent) / 100)
            .arg(std::abs(cent) % 100, 2, 10, QLatin1Char('0'));
    };
    std::map<int, qint64> brutto_je_satz;
    for (const Posten &p : posten) {
        const qint64 gesamt = p.einzel_cent * p.menge;
        brutto_je_satz[p.satz] += gesamt;
        // The VAT of the line as the till stored it: gross − gross / (1 + rate), in cents.
        const qint64 netto = (gesamt * 200 + (100 + p.satz)) / (2 * (100 + p.satz));
        // The byte arrays behind constData() are temporaries that live until the end of this
        // statement. zeile may use the pointers during the call but must not keep them.
        this->zeile(6, 1, p.name, QByteArray::number(p.menge).constData(),
                    betrag_text(p.einzel_cent).toLatin1().constData(),
                    betrag_text(gesamt).toLatin1().constData(), p.satz,
                    betrag_text(gesamt - netto).toLatin1().constData());
    }
    this->rechnung(6, 1, "ERSTELLT", "20", "3.24");

    bonvorlage::Vorlage vorlage;
    // The template mixes its line breaks on purpose: a lone CR here, a lone CR and a lone LF in
    // the foot. The checks further down expect each of them as CR LF.
    vorlage.kopf = QStringLiteral("Nr. <<Rechnungs_Nr>>\r<<Mitarbeiter>>");
    vorlage.mitte = QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>");
    vorlage.fuss = QStringLiteral("<<MwSt_je_Satz>>\rSumme <<TOTAL_Summe>>\nEnde");
    const QString kopie = nachdruck::bon_text(
        nachdruck::lesen(1, QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("EUR")),
        vorlage);

    const auto spalte = [](const QString &t) {
        return t.rightJustified(9, u' ');
    };
    QStringList saetze;
    for (const auto &[satz, brutto] : brutto_je_satz) {
        // Adding half the divisor before dividing rounds the net amount to the nearest cent. For
        // 1147 cents at 19 % this is (229400 + 119) / 238 = 964, leaving 183 cents of VAT; for 476
        // cents at 7 % it is 445 and 31.
        const qint64 netto = (brutto * 200 + (100 + satz)) / (2 * (100 + satz));
        // Four columns of 9 characters: the rate set left, then net, VAT and gross set right. The
        // lower rate gives 7%, 4.45, 0.31 and 4.76.
        saetze << QString(QString::number(satz) + u'%').leftJustified(9, u' ')
                + spalte(betrag_text(netto)) + spalte(betrag_text(brutto - netto))
                + spalte(betrag_text(brutto));
    }
    // Guards the loop that follows: with an empty list it would check nothing and pass.
    ASSERT_EQ(saetze.size(), 2);
    // The line breaks on both sides make this a match of a whole line, so extra text before or
    // after the columns fails it.
    for (const QString &zeile : saetze)
        EXPECT_TRUE(kopie.contains(QStringLiteral("\r\n") + zeile + QStringLiteral("\r\n")))
            << zeile.toStdString() << "\n"
            << kopie.toStdString();
    EXPECT_TRUE(kopie.startsWith(QStringLiteral("Kopie\r\nNr. 6\r\nAnna\r\n")));
    EXPECT_TRUE(kopie.contains(QStringLiteral("2  Kaffee") + QString(18, u' ')
                               + QStringLiteral("    9.98\r\n (MwSt.(19%): 1.59 EUR 2x4.99 "
                                                "EUR)\r\n")));
    qint64 summe = 0;
    for (const auto &[satz, brutto] : brutto_je_satz)
        summe += brutto;
    // The total is 1147 + 476 cents, printed as 16.23, and must be followed by the last foot line
    // and one closing line break.
    EXPECT_TRUE(kopie.endsWith(QStringLiteral("\r\nSumme ") + betrag_text(summe)
                               + QStringLiteral("\r\nEnde\r\n")));
    // Every line break is CR LF: no CR without LF, no LF without CR.
    EXPECT_EQ(kopie.count(u'\r'), kopie.count(QStringLiteral("\r\n")));
    EXPECT_EQ(kopie.count(u'\n'), kopie.count(QStringLiteral("\r\n")));

    // The till's receipt of the same sale, by the seller who sold it.
    kassenbon_seriell::Verkauf verkauf;
    // Same company, invoice, customer and currency as given to nachdruck::lesen. The seller
    // differs: the till is told the name, whereas the copy has to find it through the employee
    // number of the sale.
    verkauf.mandant = 1;
    verkauf.rechnungsnummer = QStringLiteral("6");
    verkauf.kunde_id = QStringLiteral("5");
    verkauf.mitarbeiter = QStringLiteral("Anna");
    verkauf.waehrung = QStringLiteral("EUR");
    EXPECT_EQ(kopie,
              QStringLiteral("Kopie\r\n")
                  + bonvorlage::bon_text(vorlage, kassenbon_seriell::werte_lesen(verkauf)));
}

// The journal opens on the company's created invoices of the configured database, newest first;
// "ALLE" lists every status; the sales view filters by workstation and employee as typed, an
// apostrophe included, its headings whole; without a receipt printer it renders nothing and
// narrows.
TYPED_TEST(Nachdruck, JournalFenster)
{
    // Invoice 5 is given no sale line, invoice 2 has another status and invoice 3 belongs to
    // company 2. "5,1" in the first list thus shows that it is made from the invoices, not from
    // the sales.
    this->zeile(1, 1, "Kaffee", "1", "2", "2", 19, "0.32");
    this->zeile(2, 1, "Tee", "1", "3", "3", 19, "0.48");
    this->zeile(3, 2, "Fremd", "1", "9", "9", 19, "1.44");
    this->rechnung(1, 1, "ERSTELLT", "2", "0");
    this->rechnung(2, 1, "OFFEN", "3", "0");
    this->rechnung(3, 2, "ERSTELLT", "9", "0");
    this->rechnung(5, 1, "ERSTELLT", "9", "0");
    forms::ScriptedDialogs dialoge;
    auto *j = forms::instance<Journal>();
    EXPECT_EQ(j->SSTab_Journal_Ansicht->currentIndex(), 1);
    EXPECT_EQ(j->Combo_Journal_Rechnung_STATUS->currentText(), QStringLiteral("ERSTELLT"));
    // Reads the numbers from column 1 in list order, so sorting is checked together with
    // filtering. The record source is fetched anew on every call, in case a changed filter put
    // another one in its place.
    const auto nummern = [j] {
        QStringList n;
        forms::RecordSource *q = j->grdDataGrid_Journal->recordSource();
        for (int i = 0; i < q->rowCount(); ++i)
            n << forms::RecordSource::displayText(q->value(i, 1));
        return n.join(u',');
    };
    EXPECT_EQ(nummern(), QStringLiteral("5,1"));
    EXPECT_EQ(j->aktuelle_Rechnung_Nr, QStringLiteral("5"));
    // No receipt printer: no preview, and the window as wide as its search row (the print
    // button ends at 8100 twips, 120 twips of margin follow).
    EXPECT_EQ(j->width(), forms::twips(6900) + forms::twips(1200) + forms::twips(120));
    EXPECT_TRUE(j->Druckausgabe->isHidden());
    j->Combo_Journal_Rechnung_STATUS->setCurrentText(QStringLiteral("ALLE"));
    EXPECT_EQ(nummern(), QStringLiteral("5,2,1"));

    // Switching to the sales view shows the two lines of company 1; the third line was sold by
    // company 2.
    j->SSTab_Journal_Ansicht->setCurrentIndex(0);
    EXPECT_EQ(j->grdDataGrid_Journal->recordSource()->rowCount(), 2);
    // Every heading of the sales shows whole.
    EXPECT_EQ(textbreite::befunde(j, QStringLiteral("Journal")).join(u'\n').toStdString(), "");
    j->txt_Suchstring_Mitarbeiter->setText(QStringLiteral("An"));
    EXPECT_EQ(j->grdDataGrid_Journal->recordSource()->rowCount(), 2);
    // Put into an SQL text as it is, the apostrophe would end the string literal early. Expected
    // is a plain search without a match: no row and no message.
    j->txt_Suchstring_Mitarbeiter->setText(QStringLiteral("B'"));
    EXPECT_EQ(j->grdDataGrid_Journal->recordSource()->rowCount(), 0);
    j->txt_Suchstring_Mitarbeiter->setText(QStringLiteral("   "));
    // Zero rows are right here because zeile writes "Kasse1" into every line.
    j->txt_Suchstring_Arbeitsplatz->setEditText(QStringLiteral("Kasse2"));
    EXPECT_EQ(j->grdDataGrid_Journal->recordSource()->rowCount(), 0);

    // No invoice number: the invoice button asks nothing.
    j->aktuelle_Rechnung_Nr.clear();
    // No answer has been queued at this point, so a question would show up as an unexpected
    // dialog.
    j->cmd_Rechnung_anzeigen_Click();
    // The invoice manager opens only with its own right, as from its menu entry.
    QStringList gepruefte_eintraege;
    belege::Werkzeugumgebung werkzeuge;
    // Stands in for the check of menu rights: it notes the entry asked for and refuses it. The
    // test can then see both that the right was asked for once and that the window stayed closed.
    werkzeuge.menueintrag_pruefen = [&](const QString &eintrag) {
        gepruefte_eintraege << eintrag;
        return false;
    };
    belege::werkzeugumgebung_setzen(werkzeuge);
    j->aktuelle_Rechnung_Nr = QStringLiteral("5");
    dialoge.expectMessage(QStringLiteral("Wollen Sie die Rechnung 5 anzeigen?"), forms::vbYes,
                          QStringLiteral("Rechnung öffnen"));
    j->cmd_Rechnung_anzeigen_Click();
    // The installed function refers to a local list of this test, so it has to be taken out again
    // before that list goes out of scope.
    belege::werkzeugumgebung_setzen({});
    EXPECT_EQ(gepruefte_eintraege, QStringList {QStringLiteral("Menu_Rechnungssuche")});
    EXPECT_FALSE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    // Unloading comes before verify(), so that a message raised while closing would count too.
    j->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// With a receipt printer set up and no template file, the row chosen in the grid shows its
// receipt in the till's built-in template, asking nothing; a template whose MAIN part is missing
// asks to set it up and leaves the preview as it was; a whole template is used as it stands.
TYPED_TEST(Nachdruck, JournalVorschau)
{
    this->zeile(1, 1, "Kaffee", "1", "2", "2", 19, "0.32");
    this->zeile(2, 1, "Tee", "2", "1.5", "3", 7, "0.20");
    this->rechnung(1, 1, "ERSTELLT", "2", "0");
    this->rechnung(2, 1, "ERSTELLT", "5", "2");
    // The settings are in place before the window is opened. Port 1 leads through "COM1" to a path
    // where nothing exists, so the preview has a printer to work for while the printing at the end
    // of the test must fail.
    Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                 QStringLiteral("txt_directPrinterCOMport"), QStringLiteral("1"));
    Public::config_ini_schreiben(QStringLiteral("Schnittstellen"), QStringLiteral("COM1"),
                                 Hauptfenster::Global_Arbeitspfad + QStringLiteral("/kein_port"));
    Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                 QStringLiteral("Standard_Kassenbon_Druckformular"),
                                 QStringLiteral("Bon"));
    forms::ScriptedDialogs dialoge;
    auto *j = forms::instance<Journal>();
    // The window has to be on screen for isVisible() and for real mouse clicks, which need rows
    // that are laid out.
    j->Show();
    // visualRect answers in coordinates of the viewport, so the click goes to the viewport and not
    // to the table around it.
    const auto zeile_klicken = [j](int zeile) {
        QTableView *raster = j->grdDataGrid_Journal;
        const QRect zelle = raster->visualRect(raster->model()->index(zeile, 1));
        QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, zelle.center());
    };
    // Newest first: the window opens on invoice 2. The currency name is empty here.
    EXPECT_EQ(j->aktuelle_Rechnung_Nr, QStringLiteral("2"));
    EXPECT_TRUE(j->Druckausgabe->isVisible());
    EXPECT_TRUE(j->kassenbon().startsWith(QStringLiteral("Kopie\r\n")));
    EXPECT_TRUE(j->kassenbon().contains(QStringLiteral("Rechnung Nr.: 2\r\n")));
    EXPECT_TRUE(j->kassenbon().contains(QStringLiteral("\r\n2  Tee") + QString(21, u' ')
                                        + QStringLiteral("    3.00\r\n (MwSt.(7%): 0.20  "
                                                         "2x1.50 )\r\n")));
    EXPECT_TRUE(j->kassenbon().contains(QStringLiteral("TOTAL ():") + QString(18, u' ')
                                        + QStringLiteral("3.00\r\n")));

    zeile_klicken(1);
    EXPECT_EQ(j->aktuelle_Rechnung_Nr, QStringLiteral("1"));
    // Kept for later: after the incomplete template the preview must still equal this text.
    const QString eingebaut = j->kassenbon();
    EXPECT_TRUE(eingebaut.contains(QStringLiteral("Rechnung Nr.: 1\r\n")));
    // With a quantity of 1 the detail line leaves out "1x2.00"; the tea above, sold twice, shows
    // "2x1.50". The blanks around the missing currency name stay.
    EXPECT_TRUE(eingebaut.contains(QStringLiteral("\r\n1  Kaffee") + QString(18, u' ')
                                   + QStringLiteral("    2.00\r\n (MwSt.(19%): 0.32  )\r\n")));
    EXPECT_TRUE(eingebaut.contains(QStringLiteral("TOTAL ():") + QString(18, u' ')
                                   + QStringLiteral("2.00\r\n")));
    // The text box gives its lines back with LF alone, so the CR is taken out of the receipt
    // before comparing.
    EXPECT_EQ(j->Druckausgabe->toPlainText(), QString(eingebaut).replace(u'\r', QString()));
    EXPECT_TRUE(dialoge.verify());

    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Druckformulare");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Wraps the text in a minimal RTF document under the name of one template part, such as
    // kassenbon_Formular_Bon_HEADER.rtf. "Bon" is the template name set in the configuration
    // above.
    const auto teil_schreiben = [&ordner](const char *teil, const QByteArray &text) {
        QFile f(ordner + QStringLiteral("/kassenbon_Formular_Bon_") + QString::fromLatin1(teil)
                + QStringLiteral(".rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("{\\rtf1\\ansi ") + text + "}");
    };
    // The sequence \'e4 is the RTF escape for ä, so the receipt below must read "Verkäufer". With
    // this single file the template exists but is incomplete.
    teil_schreiben("HEADER", "Nr. <<Rechnungs_Nr>> Verk\\'e4ufer <<Mitarbeiter>>");
    dialoge.expectMessage(kassenbon_seriell::formular_fehlt, forms::vbNo,
                          kassenbon_seriell::formular_fehlt_titel);
    zeile_klicken(0);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(j->aktuelle_Rechnung_Nr, QStringLiteral("2"));
    // The selection has moved to invoice 2, yet the preview still holds the receipt of invoice 1:
    // declining the question changes the row but not the text.
    EXPECT_EQ(j->kassenbon(), eingebaut);

    // An empty MAIN part counts as present. The article lines then appear in their usual form, as
    // the expected receipt shows.
    teil_schreiben("MAIN", "");
    teil_schreiben("FOOTER", "Summe <<TOTAL_Summe>>");
    zeile_klicken(1);
    const QString bon = QStringLiteral("Kopie\r\nNr. 1 Verkäufer Anna\r\n1  Kaffee")
        + QString(18, u' ')
        + QStringLiteral("    2.00\r\n (MwSt.(19%): 0.32  )\r\n\r\nSumme 2.00\r\n");
    EXPECT_EQ(j->kassenbon(), bon);

    // P alone and Ctrl+Shift+P print nothing; Ctrl+P prints with the German characters spelled
    // out, and the port that cannot be reached is reported.
    for (const int umschalt : {0, 3}) {
        // The second argument adds up the held keys, 1 for Shift and 2 for Ctrl, so 0 is the bare
        // key and 3 is both.
        int taste = 80;
        Q_EMIT j->grdDataGrid_Journal->KeyDown(taste, umschalt);
    }
    // Printing would have turned the ä in the preview into "ae", so an unchanged text shows that
    // neither key press printed.
    EXPECT_EQ(j->kassenbon(), bon);
    dialoge.expectMessageContaining(QStringLiteral(" Drucker an 1 kann nicht angesprochen werden."),
                                    forms::vbOK);
    int taste = 80;
    Q_EMIT j->grdDataGrid_Journal->KeyDown(taste, 2);
    // The preview takes over the converted text even though the port could not be reached.
    EXPECT_EQ(j->kassenbon(), QString(bon).replace(QStringLiteral("ä"), QStringLiteral("ae")));
    j->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// The stored Z reports of the current company only: "Mandant_1_" is not "Mandant_11_".
TYPED_TEST(Nachdruck, ZBonWiederholungNurDesMandanten)
{
    const QString ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Company 11 shares its first digit with company 1, which a match on the bare number would
    // confuse. Company 1 has reports 2 and 10, so the order of the list can be seen as well.
    for (const auto &[mandant, nr] :
         {std::pair {1, 2}, std::pair {11, 3}, std::pair {2, 4}, std::pair {1, 10}})
        ASSERT_TRUE(abschluss::bon_schreiben(
            abschluss::bon_dateiname(ordner, mandant, QDate(2026, 12, 1), nr),
            QStringLiteral("Z-BON %1").arg(nr)));
    forms::ScriptedDialogs dialoge;
    // Two answers for two presses of the print button: the first press has no report loaded, the
    // second comes after one was chosen.
    dialoge.expectMessage(QStringLiteral("Bitte zuerst einen Bon laden."), forms::vbOK, QString());
    dialoge.expectMessage(QStringLiteral("BON auf Drucker: BON-direct-print drucken?"),
                          forms::vbYes, QStringLiteral("Drucken"));
    auto *abschluss = forms::instance<Rechnungsabschluss>();
    // The printer is chosen in the closing window, and the question queued above names it. That
    // window therefore has to be open before the repeat window prints.
    abschluss->Combo_Drucker_Auswahl->setEditText(QStringLiteral("BON-direct-print"));
    auto *w = forms::instance<Rechnungsabschluss_ZBON_WDH>();
    w->cmd_drucken_Click();
    QStringList namen;
    for (int i = 0; i < w->Listbox_externe_texte->count(); ++i)
        namen << w->Listbox_externe_texte->item(i)->text();
    // The names are sorted as text, so Nr10 stands before Nr2; row 1, chosen next, is report 2.
    EXPECT_EQ(namen,
              QStringList({QStringLiteral("Mandant_1_zbon_01-12-2026_Nr10.bon"),
                           QStringLiteral("Mandant_1_zbon_01-12-2026_Nr2.bon")}));
    w->Listbox_externe_texte->setCurrentRow(1);
    w->cmd_ok_Click();
    EXPECT_EQ(w->RichTextBox1->toPlainText(), QStringLiteral("Z-BON 2"));
    // Printed again through the closing window, which shows it from then on.
    w->cmd_drucken_Click();
    EXPECT_EQ(abschluss->abschlusstext(), QStringLiteral("Z-BON 2"));
    w->Unload();
    abschluss->Unload();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace journal_test
