/*
 * Runs cash closings through their window against a real database and compares what comes out:
 * captions on the report page, its HTML export, the files written, the rows stored and the
 * messages shown. Two tests need no database and feed the text and label functions directly; the
 * rest share a fixture that is run for each database kind. A typical test writes the settings,
 * books sales, opens the window, queues the expected dialogs, clicks, and then reads the page.
 * Settings have to come before the window, because it reads them on loading, and dialogs before
 * the click that raises them. Forms, settings, the clock and the database port are shared by the
 * whole process, so what a test leaves behind can reach the next one.
 */
#include "main/closing/Kassenbuch.h"
#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/abschlussbericht.h"
#include "main/closing/kassenbuch.h"
#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "tests/main/closing/abschluss_fixture.h"
#include "tests/main/closing/bericht_html.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/support/verlustproxy.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace abschlussbericht_test {

using abschluss_test::Posten;
using Bericht = DataReport_Rechnungabschluss_002;

// The rule above and below the company block. Its length of 35 is part of the expected closing
// text, so a printed rule of another length fails the comparisons.
const QString linie(35, u'_');

// Reaches only controls of the section "Kopfteil"; the cover over the column heads sits in
// "Tabelle_Kopf" and has to be fetched from there.
report::ReportControl &kopf(report::DataReport &bericht, const QString &name)
{
    return bericht.Sections(QStringLiteral("Kopfteil")).Controls(name);
}

// The 42 block labels of the report with the window label each is copied from.
QVector<std::pair<QString, QString>> blocklabels()
{
    // Each payment kind gives two rates times three measures, so six pairs; 42 pairs therefore
    // mean seven kinds. A new kind changes the count that the test below insists on.
    QVector<std::pair<QString, QString>> paare;
    for (const QString &art : Bericht::zahlungsarten())
        for (const char *satz : {"16", "7"})
            for (const char *mass : {"lbl_brutto_", "lbl_netto_", "lbl_MwSt_"}) {
                // Ends in an underscore so that the payment kind can be appended, for example
                // "lbl_netto_7_" and then "UEBERWEISUNG".
                const QString mitte = QLatin1String(mass) + QLatin1String(satz) + u'_';
                // Page and window spell the transfers differently: lbl_netto_7_UEBERWEISUNG on the
                // page is filled from lbl_netto_7_Ueberweisung in the window. The other kinds
                // share one spelling.
                QString fenster = mitte
                    + (art == QLatin1String("UEBERWEISUNG") ? QStringLiteral("Ueberweisung") : art);
                // One window label does not follow the naming pattern: the rest's VAT at the first
                // rate is in "Label2". The second rate keeps its regular name, lbl_MwSt_7_REST.
                if (fenster == QLatin1String("lbl_MwSt_16_REST"))
                    fenster = QStringLiteral("Label2");
                paare.push_back({mitte + art, fenster});
            }
    return paare;
}

// Checks the text block for a full address, for a name without an address and for no company at
// all. Empty fields keep their lines, so the block has the same height whenever there is a
// company; without one only the two rules remain.
TEST(Abschlussbericht, Mandantenblock)
{
    // Seven blanks are as wide as "Name:  ", which puts street and town exactly under the
    // company's name.
    const QString einzug(7, u' ');
    const struct
    {
        std::optional<abschluss::Mandantenzeile> mandant;
        // Lines are parted by a bare carriage return. With postcode and town both empty, the blank
        // between them is still there, hence the indent followed by one more blank in the second
        // case.
        QString block;
    } faelle[] = {
        {abschluss::Mandantenzeile {QStringLiteral("Laden Süd"),
                                    QStringLiteral("Weg 1"),
                                    QStringLiteral("12345"),
                                    QStringLiteral("Stadt"),
                                    {}},
         u'\r' + linie + QStringLiteral("\r\rName:  Laden Süd\r") + einzug
             + QStringLiteral("Weg 1\r") + einzug + QStringLiteral("12345 Stadt\r") + linie},
        {abschluss::Mandantenzeile {QStringLiteral("Laden"), {}, {}, {}, {}},
         u'\r' + linie + QStringLiteral("\r\rName:  Laden\r") + einzug + u'\r' + einzug
             + QStringLiteral(" \r") + linie},
        {std::nullopt, u'\r' + linie + QStringLiteral("\r\r") + linie},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(abschluss::mandantenblock(f.mandant), f.block);
}

// Only a ticked box (1) copies the amounts; 0 and a greyed 2 (which would print what an earlier
// closing left in the labels) cover the area and copy nothing. A window label that is missing
// loses only its own copy; the transfers and the rest's rate-1 VAT come from their window names.
TEST(Abschlussbericht, Zahlungsartenbloecke)
{
    TempProgrammordner ordner;
    // Stands in for the window. The prefix "W:" makes each copied caption name its source, so a
    // label filled from the wrong window label is noticed; the empty optional plays a label that
    // the window lacks.
    const auto fenster = [](const QString &name) -> std::optional<QString> {
        if (name == QLatin1String("lbl_brutto_7_EC"))
            return std::nullopt;
        return QStringLiteral("W:") + name;
    };
    for (const int wert : {0, 1, 2}) {
        SCOPED_TRACE(wert);
        // A fresh report for each value, so captions filled in the turn for 1 cannot show up in
        // the turn for 2.
        Bericht bericht;
        abschluss::zahlungsarten_bloecke_fuellen(bericht, wert, fenster);
        EXPECT_EQ(kopf(bericht, QStringLiteral("zahlungsmethoden_white")).Visible(), wert != 1);
        const auto paare = blocklabels();
        // Stops here if the list is incomplete; otherwise the loop could pass while checking fewer
        // labels than the page has.
        ASSERT_EQ(paare.size(), 42);
        for (const auto &[berichtslabel, fensterlabel] : paare) {
            // For the value 1 that leaves 41 filled labels and one empty; for 0 and 2 all 42 have
            // to be empty.
            const bool kopiert = wert == 1 && fensterlabel != QLatin1String("lbl_brutto_7_EC");
            EXPECT_EQ(kopf(bericht, berichtslabel).Caption(),
                      kopiert ? QStringLiteral("W:") + fensterlabel : QString())
                << berichtslabel.toStdString();
        }
    }
}

// Adds to the closing fixture the company row, the print settings, the scripted X and Z clicks and
// access to the report page. The helpers only prepare or trigger; apart from the queued dialogs,
// the checks are left to the tests.
template<typename Art> class Abschlussbericht : public abschluss_test::Abschluss<Art>
{
protected:
    // The base data goes in first, then the company tables are checked, since mandant_anlegen
    // inserts into Mandanten.
    void daten_anlegen() override
    {
        abschluss_test::Abschluss<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
    }

    // Inserts company 1, the number that the file names below are built with. The name holds <, >
    // and & to test the HTML escaping, and the street is NULL to test that its line stays in the
    // address, empty.
    static void mandant_anlegen(const QString &bild = {})
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Mandanten (ID, Name, Strasse, PLZ, Ort, Bild1) "
                                 "VALUES (1, ?, NULL, ?, ?, ?)"),
                  {QStringLiteral("Laden <Süd> & Co"), QStringLiteral("12345"),
                   QStringLiteral("Stadt"), bild});
    }

    // The print settings of the closing window, read when it loads.
    static void ansicht(const char *druck, const char *detail, const char *zahlungsarten)
    {
        // As the tests use them: druck "1" is the A4 page and "0" the receipt format; detail "0"
        // lists the sale lines and "1" leaves them out; zahlungsarten is the state of the check
        // box, 0 to 2. Call this before the window is opened.
        const QString s = QStringLiteral("Rechnungsabschluss");
        Public::config_ini_schreiben(s, QStringLiteral("Option_Druckansicht"),
                                     QLatin1String(druck));
        Public::config_ini_schreiben(s, QStringLiteral("Option_Druckansicht_Detail"),
                                     QLatin1String(detail));
        Public::config_ini_schreiben(s, QStringLiteral("Check_Zahlungsmethode_show"),
                                     QLatin1String(zahlungsarten));
    }

    // The answer is queued before the click because the handler asks its question during the call,
    // and the script replies in place of a user.
    static void x_abschluss(Rechnungsabschluss *fenster, forms::ScriptedDialogs &dialoge)
    {
        dialoge.expectMessage(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                              forms::vbYes, QStringLiteral("X-BON - durchführen"));
        fenster->cmd_X_BON_Click();
    }

    // Two dialogs are expected in this order: the question, answered with yes, and then meldung,
    // which carries the outcome. A test for a stored closing passes z_erstellt with the number it
    // expects, so the numbering is checked too.
    static void z_abschluss(Rechnungsabschluss *fenster, forms::ScriptedDialogs &dialoge,
                            const QString &meldung)
    {
        dialoge.expectMessage(Rechnungsabschluss::z_frage(), forms::vbYes,
                              QStringLiteral("Z-BON - durchführen"));
        dialoge.expectMessage(meldung);
        fenster->cmd_Z_BON_Click();
    }

    // 15 March 2026, receipt format, the cash-book box ticked, a cash sale of 23,80 received.
    static void maerz_mit_kassenbuch()
    {
        // The clock is fixed because the cash book is kept by month: whether the closing may be
        // booked depends on which month its day falls in.
        uhr::setzen([] { return QDateTime(QDate(2026, 3, 15), QTime(18, 0)); });
        ansicht("0", "1", "0");
        Public::config_ini_schreiben(QStringLiteral("Rechnungsabschluss"),
                                     QStringLiteral("Check_Kassenbuch_eintragen"),
                                     QStringLiteral("1"));
        // The base class depends on the template parameter and a static function has no this, so
        // its members must be named through the class. The sale is 20.00 net plus 19 % VAT of
        // 3.80.
        abschluss_test::Abschluss<Art>::bar_erhalten(
            abschluss_test::Abschluss<Art>::rechnung(QStringLiteral("BAR"),
                                                     {{"Barverkauf", "19", "23.80", "20.00"}}),
            bareingang::anlass_verkauf);
    }
    // A Z closing asked for and refused for want of an open March 2026.
    static void maerz_abgelehnt(forms::ScriptedDialogs &dialoge)
    {
        // Only queues the two dialogs; the caller clicks afterwards. The month in the text follows
        // from the day set in maerz_mit_kassenbuch, so the two belong together.
        dialoge.expectMessage(Rechnungsabschluss::z_frage(), forms::vbYes,
                              QStringLiteral("Z-BON - durchführen"));
        dialoge.expectMessage(
            QStringLiteral("Der Z-BON wurde nicht erstellt: Im Kassenbuch ist der Monat März 2026 "
                           "nicht offen. Bitte öffnen Sie zuerst im Kassenbuch den Monat März 2026 "
                           "oder entfernen Sie den Haken bei \"ZBON Summe auch in Kassenbuch "
                           "eintragen\". Es wurde nichts gespeichert."),
            forms::vbOK, QStringLiteral("ZBON Tagesabschluss erstellen"));
    }

    // Asks first whether the page is loaded, since instance is also what the tests open a form
    // with. A nullptr thus means that the closing opened no page.
    static Bericht *bericht()
    {
        return forms::isInstanceLoaded<Bericht>() ? forms::instance<Bericht>() : nullptr;
    }

    // The expected path of the HTML copy for company 1 and Z number nr. It uses the system's date,
    // so it suits tests that do not set the clock to March 2026.
    static QString html_datei(qint64 nr)
    {
        return abschluss::html_dateiname(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad),
                                         1, QDate::currentDate(), nr);
    }

    // The page outlives the closing that opened it. Left loaded, it would be found by bericht() in
    // the next test, even if no page had been opened there. It goes before the base class tears
    // down its part.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Bericht>())
            forms::instance<Bericht>()->Unload();
        abschluss_test::Abschluss<Art>::TearDown();
    }
};

// Each typed test below runs once for each entry of Datenbankarten, with Artname supplying the
// readable suffix.
TYPED_TEST_SUITE(Abschlussbericht, Datenbankarten, Artname);

// An X closing on the A4 page: head, totals and the amounts of each payment kind as the window
// shows them, the company's address and the sale lines; the closing text ends with the company
// block. Then the same with the box greyed (2): the payment kinds are covered, not filled.
TYPED_TEST(Abschlussbericht, XAbschlussAufA4)
{
    this->mandant_anlegen();
    this->ansicht("1", "0", "1");
    // Three invoices with four sale lines: 23.80, 10.70 and 11.90 + 5.35, together 51.75. The
    // cheque has no block of its own and counts towards the rest.
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "23.80", "20.00"}});
    this->buchen(QStringLiteral("Überweisung"), {{"Barverkauf", "7", "10.70", "10.00"}});
    this->buchen(QStringLiteral("Scheck"),
                 {{"Barverkauf", "19", "11.90", "10.00"}, {"Barverkauf", "7", "5.35", "5.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    this->x_abschluss(fenster, dialoge);
    Bericht *b = this->bericht();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(kopf(*b, QStringLiteral("Rechnungnummer")).Caption(), QStringLiteral(" 1"));
    EXPECT_TRUE(
        kopf(*b, QStringLiteral("Abschluss")).Caption().startsWith(QStringLiteral("XBON  vom ")));
    EXPECT_TRUE(kopf(*b, QStringLiteral("Zeitraum"))
                    .Caption()
                    .startsWith(QStringLiteral("Zeitraum:  bis ")));
    // The NULL street leaves an empty line, which is why two carriage returns stand between name
    // and town.
    EXPECT_EQ(kopf(*b, QStringLiteral("Absender_Adresse")).Caption(),
              QStringLiteral("Laden <Süd> & Co\r\r12345 Stadt"));
    // Compares window and page with the same literal instead of with each other, so an amount that
    // is wrong in both places still fails.
    const auto gleich = [&](const char *bericht_name, const char *fenster_name, const char *wert) {
        EXPECT_EQ(fenster->summenlabel(QLatin1String(fenster_name))->text(), QLatin1String(wert))
            << fenster_name;
        EXPECT_EQ(kopf(*b, QLatin1String(bericht_name)).Caption(), QLatin1String(wert))
            << bericht_name;
    };
    gleich("lbl_brutto", "lbl_brutto", "51,75");
    // The "16" in the label names stands for the first rate, whatever its percentage: here 19 %,
    // so 3.80 + 1.90 = 5.70. The "7" labels add up 10.00 + 5.00 net.
    gleich("lbl_MwSt_16", "lbl_MwSt_16", "5,70");
    gleich("lbl_netto_7", "lbl_netto_7", "15,00");
    gleich("lbl_brutto_16_BAR", "lbl_brutto_16_BAR", "23,80");
    gleich("lbl_netto_7_UEBERWEISUNG", "lbl_netto_7_Ueberweisung", "10,00");
    // 1,90 is the VAT on the cheque's 10.00 net at 19 %, and 0,35 that on its 5.00 at 7 %.
    gleich("lbl_MwSt_16_REST", "Label2", "1,90");
    gleich("lbl_MwSt_7_REST", "lbl_MwSt_7_REST", "0,35");
    // A payment kind without sales shows a zero amount, not an empty label; empty captions are
    // left to the covered state.
    gleich("lbl_brutto_7_EC", "lbl_brutto_7_EC", "0,00");
    EXPECT_FALSE(kopf(*b, QStringLiteral("zahlungsmethoden_white")).Visible());

    const QString html = bericht_html::exportieren(*b);
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Text4")),
              QStringList(4, QStringLiteral("Posten")));
    // Invoice 3 appears twice because it has two sale lines.
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Text8")),
              (QStringList {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2"),
                            QStringLiteral("1")}))
        << "sorted by invoice, newest first";
    // Sorted before comparing, because the order by invoice does not settle which of the two lines
    // of invoice 3 comes first. The sort is by text, so "5,35" ends up last.
    QStringList brutto = bericht_html::texte(html, QStringLiteral("Text5"));
    brutto.sort();
    EXPECT_EQ(brutto,
              (QStringList {QStringLiteral("10,70"), QStringLiteral("11,90"),
                            QStringLiteral("23,80"), QStringLiteral("5,35")}));
    // Markup characters from the company's name come out escaped, while each carriage return
    // becomes a line break tag.
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("Absender_Adresse")),
              QStringList {QStringLiteral("Laden &lt;Süd&gt; &amp; Co<br><br>12345 Stadt")});
    EXPECT_EQ(bericht_html::texte(html, QStringLiteral("lbl_brutto_16_BAR")),
              QStringList {QStringLiteral("23,80")});
    const QString einzug(7, u' ');
    EXPECT_TRUE(fenster->abschlusstext().endsWith(
        QStringLiteral("\r___________________________________\r\rName:  Laden <Süd> & Co\r")
        + einzug + u'\r' + einzug + QStringLiteral("12345 Stadt\r") + linie))
        << fenster->abschlusstext().toStdString();

    // Changing the box writes the setting at once, without closing the window; the greyed state is
    // kept as 2.
    fenster->Check_Zahlungsmethode_show->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Rechnungsabschluss"),
                                       QStringLiteral("Check_Zahlungsmethode_show")),
              QStringLiteral("2"));
    // No sale has been added, yet the total is 51,75 again: an X closing reads the open sales
    // without using them up.
    this->x_abschluss(fenster, dialoge);
    // The pointer is fetched again rather than reused, as the second closing may have opened a
    // page of its own.
    b = this->bericht();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(kopf(*b, QStringLiteral("zahlungsmethoden_white")).Visible());
    EXPECT_EQ(kopf(*b, QStringLiteral("lbl_brutto_16_BAR")).Caption(), QString());
    const QString bedeckt = bericht_html::exportieren(*b);
    // A covered area is left out of the export altogether, fixed captions included, not just
    // hidden behind a white box. The totals lie outside it and stay.
    EXPECT_FALSE(bedeckt.contains(QStringLiteral("Bargeld Umsatz:")));
    EXPECT_TRUE(bericht_html::texte(bedeckt, QStringLiteral("lbl_brutto_16_BAR")).isEmpty());
    EXPECT_EQ(bericht_html::texte(bedeckt, QStringLiteral("lbl_brutto")),
              QStringList {QStringLiteral("51,75")});
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// "nein": the page head is covered and no line listed, while the window keeps its list; "Bon
// Format": no page at all, and without a company row the closing text ends with the rules alone.
TYPED_TEST(Abschlussbericht, OhneZeilenlisteUndBonFormat)
{
    this->ansicht("1", "1", "0");
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    this->x_abschluss(fenster, dialoge);
    Bericht *b = this->bericht();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Sections(QStringLiteral("Tabelle_Kopf"))
                    .Controls(QStringLiteral("Tabellenkopf_white"))
                    .Visible());
    EXPECT_EQ(kopf(*b, QStringLiteral("Absender_Adresse")).Caption(), QString());
    const QString html = bericht_html::exportieren(*b);
    EXPECT_TRUE(bericht_html::texte(html, QStringLiteral("Text4")).isEmpty());
    EXPECT_FALSE(html.contains(QStringLiteral("Einzel Ansicht verkaufte Artikel:")));
    // The setting concerns the printed page only: the window's grid still shows the one sale line.
    EXPECT_EQ(fenster->grdDataGrid->recordSource()->rowCount(), 1);
    EXPECT_TRUE(fenster->abschlusstext().endsWith(u'\r' + linie + QStringLiteral("\r\r") + linie));

    // A ticked box is kept as 1, so the next opening of the window finds it ticked.
    fenster->Check_Zahlungsmethode_show->setCheckState(Qt::Checked);
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Rechnungsabschluss"),
                                       QStringLiteral("Check_Zahlungsmethode_show")),
              QStringLiteral("1"));

    // The first page has to go before the next closing, or bericht() would find it and the check
    // for no page would fail.
    b->Unload();
    // The window is already open and has read its settings, so the receipt format is chosen on its
    // option button instead of through ansicht.
    fenster->Option_Druckansicht(0)->setChecked(true);
    this->x_abschluss(fenster, dialoge);
    EXPECT_EQ(this->bericht(), nullptr);
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// A Z closing writes its HTML copy beside the .bon file, the second of the day under its own
// number; with the setting other than 1, and for an X closing, no copy is written.
TYPED_TEST(Abschlussbericht, HtmlKopieDesZAbschlusses)
{
    // Holds the logo file and deletes it on leaving the test, so it has to live until the last
    // closing has loaded the picture.
    QTemporaryDir bilder;
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString logodatei = bilder.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logodatei));
    this->mandant_anlegen(logodatei);
    this->ansicht("1", "0", "1");
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("ZBON_LOKAL_SPEICHERN"), QStringLiteral("1"));
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(1));
    EXPECT_FALSE(kopf(*this->bericht(), QStringLiteral("Firmenlogo")).Picture().isNull());
    const QString erste = bericht_html::lesen(this->html_datei(1));
    EXPECT_TRUE(erste.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_EQ(bericht_html::texte(erste, QStringLiteral("Rechnungnummer")),
              QStringList {QStringLiteral(" 1")});
    EXPECT_EQ(bericht_html::texte(erste, QStringLiteral("lbl_brutto_16_EC")),
              QStringList {QStringLiteral("23,80")});
    EXPECT_EQ(bericht_html::texte(erste, QStringLiteral("Text8")),
              QStringList {QStringLiteral("1")});
    EXPECT_TRUE(erste.contains(QStringLiteral("<img data-name=\"Firmenlogo\"")));
    EXPECT_TRUE(QFile::exists(abschluss::bon_dateiname(
        abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad), 1, QDate::currentDate(), 1)));

    // The second closing contains only what was booked since the first, so 11,90 and not 35,70.
    // Reading the first file again shows that it was not overwritten.
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "11.90", "10.00"}});
    this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(2));
    EXPECT_EQ(
        bericht_html::texte(bericht_html::lesen(this->html_datei(2)), QStringLiteral("lbl_brutto")),
        QStringList {QStringLiteral("11,90")});
    EXPECT_EQ(
        bericht_html::texte(bericht_html::lesen(this->html_datei(1)), QStringLiteral("lbl_brutto")),
        QStringList {QStringLiteral("23,80")});

    // An X closing takes no Z number, so a copy written by mistake would be looked for under the
    // next free one, 3.
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "1.19", "1.00"}});
    this->x_abschluss(fenster, dialoge);
    EXPECT_FALSE(QFile::exists(this->html_datei(3)));
    // Only the exact value "1" turns the copy on; an empty setting and a 2 count as off just like
    // 0.
    for (const char *wert : {"0", "", "2"}) {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("ZBON_LOKAL_SPEICHERN"), QLatin1String(wert));
        // Each turn stores one more closing, so the expected number is read from the table. It is
        // taken before the click, as the message has to contain it.
        const qint64 nr = this->zahl(QStringLiteral("SELECT MAX(ID) FROM ZBON1")) + 1;
        this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "1.19", "1.00"}});
        this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(nr));
        EXPECT_FALSE(QFile::exists(this->html_datei(nr))) << wert;
    }
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// The window opens with the company's last Z number, not with "0" until a closing runs.
TYPED_TEST(Abschlussbericht, LetzteZNummerBeimOeffnen)
{
    this->mandant_anlegen(QString());
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    // With no closing stored yet there is no last number, and the label shows "0".
    EXPECT_EQ(fenster->lbl_ZBON->text(), QStringLiteral("0"));
    for (const qint64 nr : {1, 2}) {
        this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
        this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(nr));
    }
    // Unloading matters here: the window opened next must take the number from the database, as
    // nothing is left of the label of the old one.
    fenster->Unload();
    fenster = forms::instance<Rechnungsabschluss>();
    EXPECT_EQ(fenster->lbl_ZBON->text(), QStringLiteral("2"));
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// A copy that cannot be written leaves the Z closing stored and says so in its message.
TYPED_TEST(Abschlussbericht, HtmlKopieFehlt)
{
    this->ansicht("1", "0", "0");
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("ZBON_LOKAL_SPEICHERN"), QStringLiteral("1"));
    ASSERT_TRUE(QDir().mkpath(this->html_datei(1))); // a folder where the file would go
    this->buchen(QStringLiteral("BAR"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    // The normal success text still comes first, with its number, and the note on the missing copy
    // is appended to it.
    this->z_abschluss(fenster, dialoge,
                      Rechnungsabschluss::z_erstellt(1) + Rechnungsabschluss::html_kopie_fehlt);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 1);
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// The window books a ticked Z closing into the cash book or not at all: with no open month for
// its day it says so, and stores nothing, rather than dropping the tick without a word.
TYPED_TEST(Abschlussbericht, KassenbuchMonatNichtOffen)
{
    this->maerz_mit_kassenbuch();
    // Opens February only, so the cash book is not empty but has no month for a closing on 15
    // March.
    this->kassenbuch_oeffnen(QDate(2026, 2, 1));
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    ASSERT_TRUE(fenster->Check_Kassenbuch_eintragen->isChecked());
    this->maerz_abgelehnt(dialoge);
    fenster->cmd_Z_BON_Click();
    ASSERT_TRUE(dialoge.verify());
    // The icon is checked separately because the queued expectation covers text, buttons and title
    // only.
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 0);

    // The refused sale is still open, so once March exists the same closing goes through under
    // number 1. The row it books contains the gross 23.80, the VAT 3.80 and the rate 19.
    this->kassenbuch_oeffnen(QDate(2026, 3, 1), "5");
    this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(1));
    EXPECT_EQ(this->kassenzeilen_lesen(), QStringList {QStringLiteral("6 23.8 3.8 19")});
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// An empty cash book asks for its opening balance before the closing is booked (never while it
// is): cancelled, the closing is refused and stores nothing; given, the closing books into the
// month it opened.
TYPED_TEST(Abschlussbericht, LeeresKassenbuchFragtZuerstDenAnfangsbestand)
{
    this->maerz_mit_kassenbuch();
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    bool geben = false;
    int gefragt = 0;
    // Called when a form is shown modally, which is how the opening balance is asked for; plain
    // messages go through the script instead. Both variables are captured by reference, so the
    // test can switch from cancelling to answering between the clicks.
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto *d = qobject_cast<Kassenbuch_Erstbestand_eintragen *>(&f);
        ASSERT_NE(d, nullptr);
        ++gefragt;
        {
            // The block closes this connection again before a button of the dialog is clicked.
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            EXPECT_FALSE(v.inTransaktion());
        }
        if (!geben) {
            d->cmd_Abbruch->click();
            return;
        }
        d->txt_Anfangsbestand->setText(QStringLiteral("100,00"));
        d->cmd_ok->click();
    });
    // Cancelling leads to the same refusal as a month that is not open, so the same two dialogs
    // are expected.
    this->maerz_abgelehnt(dialoge);
    fenster->cmd_Z_BON_Click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 0);

    geben = true;
    // The order matters: the question, the confirmation of the opening balance, then the closing.
    // The balance is thus set before the closing is reported.
    dialoge.expectMessage(Rechnungsabschluss::z_frage(), forms::vbYes,
                          QStringLiteral("Z-BON - durchführen"));
    dialoge.expectMessage(kassenbuch::anfangsbestand_gesetzt);
    dialoge.expectMessage(Rechnungsabschluss::z_erstellt(1));
    fenster->cmd_Z_BON_Click();
    // Asked once for each click: the cancelled dialog left the cash book empty, so the second
    // click had to ask again.
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Kassenbuch1 WHERE Monat = 'März' "
                                        "AND Jahr = '2026' AND Einnahme_in_Kasse = 23.8")),
              1);
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// After a lost answer the window keeps the closing's key: the second click finds the closing
// stored and reports it with its number and its file, and no second one is booked.
TYPED_TEST(Abschlussbericht, ZweiterKlickNachVerlorenerAntwort)
{
    // The case needs a connection that can break between a commit and its answer, which only the
    // MySQL runs have.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    this->ansicht("0", "1", "0");
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "23.80", "20.00"}});
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Rechnungsabschluss>();
    testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
    const unsigned server_port = Public::DB_Port;
    // From here on new connections go through the proxy. The real port is kept to be restored at
    // the end.
    Public::DB_Port = proxy.port();
    proxy.scharf(testenv::Verlustproxy::Modus::antwort_verlieren, true);
    dialoge.expectMessage(Rechnungsabschluss::z_frage(), forms::vbYes,
                          QStringLiteral("Z-BON - durchführen"));
    // The program cannot tell here whether the closing was stored, so it reports an unknown
    // outcome instead of success or failure.
    dialoge.expectMessage(abschluss::z_unbekannt_text, forms::vbOK,
                          QStringLiteral("Fehler - Z-BON Marke  (Rechnungsabschluss)"));
    fenster->cmd_Z_BON_Click();
    proxy.freigeben();
    const QString datei = abschluss::bon_dateiname(
        abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad), 1, QDate::currentDate(), 1);
    // While the outcome is unknown no .bon file is written; the second click makes up for it, with
    // the same text the window shows.
    EXPECT_FALSE(QFile::exists(datei));

    this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(1));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1")), 1);
    EXPECT_EQ(abschluss::bon_lesen(datei), fenster->abschlusstext());
    EXPECT_EQ(fenster->lbl_ZBON->text(), QStringLiteral("1"));
    EXPECT_EQ(fenster->summenlabel(QStringLiteral("lbl_brutto"))->text(), QStringLiteral("23,80"));
    // The next closing gets a key of its own.
    this->buchen(QStringLiteral("EC"), {{"Barverkauf", "19", "1.19", "1.00"}});
    // Number 2 shows that the kept key was given up after the success; reused, it would have found
    // closing 1 again.
    this->z_abschluss(fenster, dialoge, Rechnungsabschluss::z_erstellt(2));
    fenster->Unload();
    EXPECT_TRUE(dialoge.verify());
    // The proxy ends with this test, so the port is set back first. Releasing the idle connections
    // then keeps the pool from handing a later test one that still runs through the proxy.
    Public::DB_Port = server_port;
    ado::pool::releaseIdle();
}

} // namespace abschlussbericht_test
