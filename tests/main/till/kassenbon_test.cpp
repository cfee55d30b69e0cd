// The till receipt: VAT groups and rows from the sale's lines, the texts from payment, customer
// and company, the report's own set-up, and its output to the receipt printer.

#include "main/core/arbeitsplatz.h"
#include "main/core/einstellungen.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/schema/pruef_module.h"
#include "main/till/DataReport_Kassenbon_0001.h"
#include "main/till/kassenbon.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "platform/report/engine.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The names are read as UTF-8 because one key, txt_währung_Kurzname, holds an umlaut; read as
// Latin-1 it would become a different key and the value would land where the report does not look
// for it.
void einstellen(const char *abschnitt, const char *schluessel, const QString &wert)
{
    Public::config_ini_schreiben(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), wert);
}

// Runs its tests once for each database kind in Datenbankarten. The base class depends on the
// template parameter, so inherited members have to be called through this->, in the fixture as
// well as in the tests.
template<typename Art> class Kassenbon : public ArtTestdatenbank<Art>
{
protected:
    // Sets up the rows that the typed tests count on. The column lists of Verkauf and Kunden come
    // from their schema modules, while Mandanten is created by hand below. The schema step has to
    // come before the first insert. A failed ASSERT here leaves only this method.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Kunden::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        this->ausfuehren(QStringLiteral(
            "CREATE TABLE Mandanten (ID INTEGER, Name Text(50), strasse Text(50), PLZ Text(10), "
            "Ort Text(50), Bild1 Text(50), tel1 Text(30), E_Mail Text(50), Name2 Text(50))"));
        // Ort already holds the postal code, so the address expected later shows "01067 Dresden"
        // once. A change that puts PLZ in front of Ort would print the code twice. Bild1 and Name2
        // stay NULL.
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Name, strasse, PLZ, Ort, "
                                        "tel1, E_Mail) VALUES (1, 'Laden Berger', 'Hauptstr. 1', "
                                        "'01067', '01067 Dresden', '0351 123', 'info@berger.de')"));
        // Invoice 7 of company 1: two lines at 19 %, one at 7 %, one at 0 % and one at a rate
        // that is no longer preset; invoice 7 of company 2 and invoice 8 must not count.
        zeile(7, 1, "Cola", 2, 1.19, 2.38, 2.00, 19);
        // Together with the line before, this gives the 19 % group: gross 2.38 + 1.19 = 3.57, net
        // 2.00 + 1.00 = 3.00, VAT 0.57. The five gross totals of invoice 7 add up to 10.80, the
        // sum expected on paper.
        zeile(7, 1, "Heft", 1, 1.19, 1.19, 1.00, 19);
        zeile(7, 1, "Brot", 1, 1.07, 1.07, 1.00, 7);
        zeile(7, 1, "Gutschein", 1, 5.00, 5.00, 5.00, 0);
        zeile(7, 1, "Altbestand", 1, 1.16, 1.16, 1.00, 16);
        // Same invoice number, other company: if the reader filtered by number alone, the net sum
        // at 19 % would be 11.00 instead of 3.00.
        zeile(7, 2, "Fremd", 1, 9.52, 9.52, 8.00, 19);
        // The only line of invoice 8, so that invoice has a single VAT group: 7.14 gross less 6.00
        // net leaves 1.14 VAT.
        zeile(8, 1, "Kaffee", 3, 2.38, 7.14, 6.00, 19);
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, KU_NR, Name, Anrede, Strasse, "
                                        "PLZ, Ort) VALUES (5, '1001', 'Meier', 'Frau', "
                                        "'Ringstr. 2', '01069', 'Dresden')"));
        // Anrede, PLZ and Ort stay NULL and the customer number is 0. The stored name differs from
        // the one in angaben() on purpose of comparison: the test expects "Meier" for this
        // customer too, so the printed name comes from the till's data and not from this row.
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (ID, KU_NR, Name, Strasse) VALUES "
                                        "(6, '0', 'Schulze', 'Weg 3')"));
    }

    // Adds one sale line. brutto is the price of one piece, while gesamt and netto are totals of
    // the whole line: 2 Cola at 1.19 make 2.38 gross and 2.00 net. The name is read as Latin-1, so
    // keep it to ASCII. A failed write ends this helper but not its caller, which goes on with the
    // next line.
    void zeile(int nr, int mandant, const char *name, double menge, double brutto, double gesamt,
               double netto, double satz)
    {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, "
                                     "Artikel_Bezeichnung, Menge, VK_brutto, VK_GESAMT, "
                                     "VK_GESAMT_netto, MwST_Satz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {nr, mandant, QString::fromLatin1(name), menge, brutto, gesamt, netto, satz}),
                  QString());
    }

    // The till's data for invoice 7, as a starting point that tests change field by field. Amounts
    // are texts with a decimal comma and fit the rows above: 20,00 given less the total of 10,80
    // leaves 9,20 change. The credit fields are left unset here.
    static kasse::Bonangaben angaben()
    {
        kasse::Bonangaben a;
        a.rechnungsnummer = QStringLiteral("7");
        a.kunde_id = QStringLiteral("5");
        a.kunde_name = QStringLiteral("Meier");
        a.zahlungsart = QStringLiteral("BAR");
        a.gegeben = QStringLiteral("20,00");
        a.wechselgeld = QStringLiteral("9,20");
        a.mandant = 1;
        a.mitarbeiter = QStringLiteral("Anna");
        a.barcode_praefix = QStringLiteral("*");
        return a;
    }
};

// Has to stand before the first TYPED_TEST of the fixture. Artname supplies the name under which
// each database kind appears in the test output.
TYPED_TEST_SUITE(Kassenbon, Datenbankarten, Artname);

// Checks how bonzeilen_lesen picks the lines by invoice number and company and sums them by VAT
// rate. The sums follow from the rows of daten_anlegen, so a changed row there changes the figures
// here.
TYPED_TEST(Kassenbon, MwstGruppenNurAusDenZeilenDerRechnung)
{
    const kasse::Bonzeilen z = kasse::bonzeilen_lesen(7, 1);
    EXPECT_EQ(z.zeilen.RecordCount(), 5); // the line at 16 % is printed all the same
    // The lines in the order they were sold, whatever index the engine reads them by.
    QStringList namen;
    for (ado::Recordset rs = z.zeilen; !rs.Eof(); rs.MoveNext())
        namen << rs.Fields(QStringLiteral("Artikel_Bezeichnung")).Value().toString();
    EXPECT_EQ(namen, (QStringList {"Cola", "Heft", "Brot", "Gutschein", "Altbestand"}));
    // An ASSERT and not an EXPECT, since the groups are dereferenced right below and reading an
    // absent one would be undefined behaviour.
    ASSERT_TRUE(z.a && z.b && z.null);
    // VAT is the gross total less the net total of the two lines at 19 %: 3.57 - 3.00 = 0.57.
    EXPECT_EQ(z.a->mwst, QStringLiteral("0,57"));
    EXPECT_EQ(z.a->netto, QStringLiteral("3,00"));
    EXPECT_EQ(z.b->mwst, QStringLiteral("0,07"));
    EXPECT_EQ(z.b->netto, QStringLiteral("1,00"));
    EXPECT_EQ(z.null->netto, QStringLiteral("5,00"));
    // The line at a rate outside the VAT pair gets a group of its own.
    ASSERT_EQ(z.weitere.size(), 1u);
    // The rate comes back as the text "16" without decimals, although it was stored from a double.
    // Its VAT is 1.16 - 1.00 = 0.16.
    EXPECT_EQ(z.weitere[0].satz, QStringLiteral("16"));
    EXPECT_EQ(z.weitere[0].mwst, QStringLiteral("0,16"));
    EXPECT_EQ(z.weitere[0].netto, QStringLiteral("1,00"));

    const kasse::Bonzeilen nur_a = kasse::bonzeilen_lesen(8, 1);
    EXPECT_EQ(nur_a.zeilen.RecordCount(), 1);
    ASSERT_TRUE(nur_a.a);
    EXPECT_EQ(nur_a.a->mwst, QStringLiteral("1,14"));
    // A rate without lines yields no group at all, not a group with zero amounts. The foot depends
    // on this difference to decide which controls it hides.
    EXPECT_FALSE(nur_a.b);
    EXPECT_FALSE(nur_a.null);
}

TYPED_TEST(Kassenbon, TexteAusZahlungKundeUndFirma)
{
    // One customer and payment case: the till's input and settings first, then the expected texts.
    // ku_nr without a value means that no customer number is to be printed, which is not the same
    // as an empty number.
    struct Fall
    {
        const char *kunde_id;
        const char *kundennummer_drucken;
        const char *kreditsumme;
        const char *name;
        const char *strasse;
        const char *ort;
        std::optional<QString> ku_nr;
        const char *zahlungsart;
    };
    // Customer 5 has a number, which is printed with the setting at "1" but not at "0" or empty.
    // The credit sum of -4,50 adds the credit number in brackets to the payment type, while a sum
    // of "0" leaves "BAR" alone. For customer 6 the blank in the town line is what remains when
    // postal code and town are both missing.
    const Fall faelle[] = {
        {"5", "1", "0", "Frau Meier", "Ringstr. 2", "01069 Dresden", QStringLiteral("1001"), "BAR"},
        {"5", "0", "0", "Frau Meier", "Ringstr. 2", "01069 Dresden", std::nullopt, "BAR"},
        {"5", "", "-4,50", "Frau Meier", "Ringstr. 2", "01069 Dresden", std::nullopt,
         "BAR (1-01-KR3)"},
        // No salutation, customer number 0: the name alone and no number.
        {"6", "1", "0", "Meier", "Weg 3", " ", std::nullopt, "BAR"},
        // No customer row: the till's name text alone, empty address lines.
        {"0", "1", "0", "Meier", "", "", std::nullopt, "BAR"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.kunde_id) + " / " + f.kundennummer_drucken);
        // Written anew in every round, the empty value included, so that no case inherits the
        // setting of the one before. It has to be in place before bontexte_bilden is called.
        einstellen("Programmeinstellungen", "Check_Kundennummer_inFormularen_Drucken",
                   QLatin1String(f.kundennummer_drucken));
        kasse::Bonangaben a = this->angaben();
        a.kunde_id = QLatin1String(f.kunde_id);
        a.kreditsumme = QLatin1String(f.kreditsumme);
        a.kreditnummer = QStringLiteral("1-01-KR3");
        const kasse::Bontexte t = kasse::bontexte_bilden(a, kasse::bonzeilen_lesen(7, 1));
        EXPECT_EQ(t.empfaenger_name, QLatin1String(f.name));
        EXPECT_EQ(t.empfaenger_strasse, QLatin1String(f.strasse));
        EXPECT_EQ(t.empfaenger_ort, QLatin1String(f.ort));
        EXPECT_EQ(t.ku_nr, f.ku_nr);
        // The prefix from angaben() is put on both sides of the number, giving "*1001*". The fixed
        // text is enough because customer 5 is the only one in the table with an expected number.
        EXPECT_EQ(t.barcode_ku_nr, f.ku_nr ? QStringLiteral("*1001*") : QString());
        EXPECT_EQ(t.zahlungsart, QLatin1String(f.zahlungsart));
        EXPECT_EQ(t.barcode_rechnungsnummer, QStringLiteral("*7*"));
    }

    // The address is one text whose lines are parted by a bare CR, with an empty line between the
    // town and the telephone.
    const QChar cr(13);
    kasse::Bontexte t = kasse::bontexte_bilden(this->angaben(), kasse::bonzeilen_lesen(7, 1));
    EXPECT_EQ(t.absender_adresse,
              QStringLiteral("Laden Berger") + cr + "Hauptstr. 1" + cr + "01067 Dresden" + cr + cr
                  + "Tel.:  0351 123" + cr + "E-Mail:info@berger.de");
    // Without a telephone number the label "Tel.:" goes as well, but the line break stays: three
    // CR follow the town instead of two plus the telephone line. The texts are built again below,
    // since t still holds the address from before the update.
    this->ausfuehren(QStringLiteral("UPDATE Mandanten SET tel1 = NULL"));
    t = kasse::bontexte_bilden(this->angaben(), kasse::bonzeilen_lesen(7, 1));
    EXPECT_EQ(t.absender_adresse,
              QStringLiteral("Laden Berger") + cr + "Hauptstr. 1" + cr + "01067 Dresden" + cr + cr
                  + cr + "E-Mail:info@berger.de");
}

// The groups shown and hidden in the foot, with the VAT switch of the forms.
TYPED_TEST(Kassenbon, FussZeigtNurGruppenMitZeilen)
{
    struct Fall
    {
        int rechnung;
        const char *mwst_ausblenden;
        std::vector<const char *> sichtbar;
        std::vector<const char *> verborgen;
    };
    // Invoice 7 has lines in every group, so the setting alone decides: empty shows them, "1"
    // hides them. Invoice 8 has one line at 19 %, so with the setting at "0" the controls of the 7
    // % and 0 % groups still disappear.
    const Fall faelle[] = {
        {7, "", {"Waehrung2_A", "netto_A", "MwSt_B", "lbl_netto_0", "netto_0"}, {}},
        {7, "1", {}, {"Waehrung2_A", "MwSt_A", "netto_B", "lbl_netto_0", "netto_0"}},
        {8,
         "0",
         {"Waehrung2_A", "MwSt_A", "lbl_netto_A", "netto_A"},
         {"Waehrung2_B", "MwSt_B", "lbl_netto_B", "netto_B", "lbl_netto_0", "netto_0"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.rechnung);
        // Comes before the report is constructed, because the report takes over its settings in
        // its constructor.
        einstellen("Programmeinstellungen", "Check_MwSt_ausblenden_inFormularen_Drucken",
                   QLatin1String(f.mwst_ausblenden));
        kasse::Bonangaben a = this->angaben();
        a.rechnungsnummer = QString::number(f.rechnung);
        // A new report for each case, so that controls hidden for one invoice do not stay hidden
        // for the next.
        DataReport_Kassenbon_0001 bericht;
        kasse::bon_fuellen(bericht,
                           kasse::bontexte_bilden(a, kasse::bonzeilen_lesen(f.rechnung, 1)));
        const report::Section &fuss = bericht.Sections(QStringLiteral("Fuss"));
        for (const char *name : f.sichtbar)
            EXPECT_TRUE(fuss.Controls(QLatin1String(name)).Visible()) << name;
        for (const char *name : f.verborgen)
            EXPECT_FALSE(fuss.Controls(QLatin1String(name)).Visible()) << name;
        // The first character is 0 only for an empty string, so the captions are compared in the
        // first case alone, where the groups are visible.
        if (f.rechnung == 7 && f.mwst_ausblenden[0] == 0) {
            EXPECT_EQ(fuss.Controls(QStringLiteral("netto_0")).Caption(), QStringLiteral("5,00"));
            EXPECT_EQ(fuss.Controls(QStringLiteral("MwSt_A")).Caption(), QStringLiteral("0,57"));
        }
        EXPECT_EQ(bericht.Uebergabe_fenster.toString(), QStringLiteral("Kasse"));
    }
}

// Printed straight to the receipt printer: the lines, the total and the payment on paper.
TYPED_TEST(Kassenbon, DirektdruckAufDenBondrucker)
{
    const QString pdf = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/bon.pdf");
    // Stands in for an installed printer of this name and writes to the PDF file. It has to exist
    // until the receipt is printed, otherwise the name set below would match no printer and the
    // preview would open.
    printing::PdfTestPrinter drucker(QStringLiteral("Bondrucker"), pdf);
    // Direct printing needs both this switch and the name of an installed printer in the next
    // setting; with either one missing the receipt is previewed instead.
    einstellen("Kasse", "check_rechnung_direktdruck_Kasse", QStringLiteral("1"));
    einstellen("DataReport_Kassenbon_0001", "StandardDrucker", QStringLiteral("Bondrucker"));
    einstellen("DataReport_Kassenbon_0001", "Fuss_Freitext01", QStringLiteral("Danke!"));
    einstellen("Programmeinstellungen", "txt_währung_Kurzname", QStringLiteral("EUR"));
    kasse::kassenbon_drucken(this->angaben());
    // The report has to be gone once kassenbon_drucken returns, so that no hidden instance is left
    // loaded after a direct print.
    EXPECT_FALSE(forms::isInstanceLoaded<DataReport_Kassenbon_0001>());
    const QStringList z = pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf));
    // contains() on a string list compares whole lines, so label and amount have to stand together
    // on one printed line with nothing else beside them. "Summe 10,80" is 2.38 + 1.19 + 1.07 +
    // 5.00 + 1.16.
    for (const char *erwartet :
         {"Rechnung Nr.: 7", "Artikel Preis EUR", "Cola 2,38", "2 x 1,19", "Summe 10,80",
          "MwSt. 19%: 0,57 netto 19%: 3,00", "MwSt. 7%: 0,07 netto 7%: 1,00", "netto. 0% 5,00",
          "MwSt. 16%: 0,16 netto 16%: 1,00", "Zahlungsart BAR", "gegeben: 20,00",
          "Wechselgeld: 9,20", "Es bediente Sie: Anna", "Danke!"})
        EXPECT_TRUE(z.contains(QLatin1String(erwartet))) << erwartet << "\n"
                                                         << z.join('\n').toStdString();
}

// A printer that refuses the receipt is reported; nothing else is left open.
TYPED_TEST(Kassenbon, DruckfehlerWirdGemeldet)
{
    // The folder does not exist, so the file cannot be opened and printing fails although the
    // printer itself is found by its name.
    printing::PdfTestPrinter drucker(QStringLiteral("Bondrucker"),
                                     QStringLiteral("/nonexistent/bon.pdf"));
    einstellen("Kasse", "check_rechnung_direktdruck_Kasse", QStringLiteral("1"));
    einstellen("DataReport_Kassenbon_0001", "StandardDrucker", QStringLiteral("Bondrucker"));
    // Has to be set up before printing, so that the message box is answered by the script and does
    // not wait for a user.
    forms::ScriptedDialogs dialoge;
    // The reason after the file name is the system's own text.
    dialoge.expectMessageContaining(
        kasse::nicht_gedruckt(QStringLiteral("Die Datei /nonexistent/bon.pdf kann nicht "
                                             "geschrieben werden: ")),
        forms::vbOK, QStringLiteral("Kassenbon"));
    kasse::kassenbon_drucken(this->angaben());
    EXPECT_TRUE(dialoge.verify());
    // The failed print has to unload the report just as a successful one does.
    EXPECT_FALSE(forms::isInstanceLoaded<DataReport_Kassenbon_0001>());
}

// Without direct printing, or with a printer that is not installed, the receipt is previewed.
TYPED_TEST(Kassenbon, OhneBondruckerDieVorschau)
{
    // Two ways to the preview: the empty name goes with direct printing switched off, and the
    // unknown name goes with it switched on.
    for (const char *drucker : {"", "Gibt es nicht"}) {
        einstellen("Kasse", "check_rechnung_direktdruck_Kasse",
                   QLatin1String(*drucker ? "1" : "0"));
        einstellen("DataReport_Kassenbon_0001", "StandardDrucker", QLatin1String(drucker));
        int vorschauen = 0;
        {
            // The hook receives the form when it is shown modally. Its guard lives in the inner
            // block, so the hook is gone before the count is checked and before the next round
            // installs its own.
            forms::ModalHookGuard hook([&](forms::Form &form) {
                // The cast to a reference throws if some other form is shown, so an unexpected
                // window does not pass for the preview.
                auto &bericht = dynamic_cast<DataReport_Kassenbon_0001 &>(form);
                ++vorschauen;
                EXPECT_EQ(bericht.Width(), 4725);
                // Closes the preview from inside the hook, as a user would, so that the call to
                // kassenbon_drucken comes to its end.
                bericht.Unload();
            });
            kasse::kassenbon_drucken(this->angaben());
        }
        EXPECT_EQ(vorschauen, 1) << drucker;
    }
}

// The report's own set-up: rate captions, free texts, VAT switch, bar codes.
TEST(KassenbonBericht, EinrichtungAusDenEinstellungen)
{
    TempProgrammordner ordner;
    // The call hands back the environment that was set before, which the last line of the test
    // puts back for later tests. Nothing restores it on an early return, so checks in between
    // should be EXPECT and not ASSERT.
    const berichte::Umgebung vorher = berichte::umgebung_setzen({
        .hauptfenster_hoehe = [] { return 12000.0; },
        .barcode_font = [] { return QStringLiteral("Free 3 of 9 Extended"); },
        .barcode_font_size = [] { return QStringLiteral("24"); },
    });
    // With this preset the captions below show the pair 19 % and 7 %.
    einstellen("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", QStringLiteral("0"));
    einstellen("Programmeinstellungen", "txt_währung_Kurzname", QStringLiteral("CHF"));
    einstellen("Programmeinstellungen", "Check_MwSt_ausblenden_inFormularen_Drucken",
               QStringLiteral("1"));
    einstellen("DataReport_Kassenbon_0001", "Kopf_Freitext02", QStringLiteral("Willkommen"));
    einstellen("DataReport_Kassenbon_0001", "Check_Rechnung_Nr_BarCode", QStringLiteral("1"));
    einstellen("DataReport_Kassenbon_0001", "Check_Kundennummer_Barcode", QString());

    // Constructed after the settings are written and then read without any call to bon_fuellen:
    // what is checked from here on is the constructor's work alone.
    DataReport_Kassenbon_0001 bericht;
    const report::Section &fuss = bericht.Sections(QStringLiteral("Fuss"));
    const report::Section &kopf = bericht.Sections(QStringLiteral("Kopfteil"));
    EXPECT_EQ(fuss.Controls(QStringLiteral("Waehrung2_A")).Caption(), QStringLiteral("MwSt. 19%:"));
    EXPECT_EQ(fuss.Controls(QStringLiteral("Waehrung2_B")).Caption(), QStringLiteral("MwSt. 7%:"));
    EXPECT_EQ(fuss.Controls(QStringLiteral("lbl_netto_A")).Caption(), QStringLiteral("netto 19%:"));
    EXPECT_EQ(fuss.Controls(QStringLiteral("lbl_netto_B")).Caption(), QStringLiteral("netto 7%:"));
    EXPECT_EQ(bericht.Sections(QStringLiteral("Tabelle_Kopf"))
                  .Controls(QStringLiteral("Waehrung"))
                  .Caption(),
              QStringLiteral("Preis CHF"));
    EXPECT_EQ(kopf.Controls(QStringLiteral("Kopf_Freitext02")).Caption(),
              QStringLiteral("Willkommen"));
    // The VAT switch hides these controls at construction already, before any sale lines are
    // known.
    for (const char *name : {"Waehrung2_A", "MwSt_A", "netto_B", "lbl_netto_0", "netto_0"})
        EXPECT_FALSE(fuss.Controls(QLatin1String(name)).Visible()) << name;
    const report::ReportControl &nr = kopf.Controls(QStringLiteral("BarCode_Rechnungnummer"));
    EXPECT_TRUE(nr.Visible());
    EXPECT_EQ(nr.Font().Name, QStringLiteral("Free 3 of 9 Extended"));
    // The environment supplies the size as the text "24"; the report has to turn it into a number
    // for the font.
    EXPECT_EQ(nr.Font().Size, 24);
    EXPECT_FALSE(kopf.Controls(QStringLiteral("BarCode_KU_NR")).Visible());
    // The height follows the main window: 12000 from the environment above less 1900 gives 10100.
    EXPECT_EQ(bericht.Height(), 12000 - 1900);
    berichte::umgebung_setzen(vorher);
}

// The payment lines of the receipt's foot ("Zahlungsart", "gegeben:", "Wechselgeld:" and their
// amounts) as laid out on the page: no two of their boxes overlap, on a 58-mm roll and on an A4
// page, with one sale line and with so many that the foot goes onto a later page; and each text
// fits its box in its own font, so none is drawn into the line below.
TEST(KassenbonBericht, ZahlungszeilenUeberlappenNicht)
{
    const QStringList namen = {"lbl_Zahlungsart", "Zahlungsart",  "Bezeichnung2",
                               "gegeben",         "Bezeichnung3", "Wechselgeld"};
    // A local layout, filled without a database or a report window. fuss refers into it, so the
    // captions set below are part of what is paged later.
    report::Layout layout = DataReport_Kassenbon_0001::layout();
    report::Section &fuss = layout.Sections(QStringLiteral("Fuss"));
    fuss.Controls(QStringLiteral("Zahlungsart")).setCaption(QStringLiteral("BAR"));
    fuss.Controls(QStringLiteral("gegeben")).setCaption(QStringLiteral("1.000,00"));
    fuss.Controls(QStringLiteral("Wechselgeld")).setCaption(QStringLiteral("990,80"));
    for (const QString &name : namen) {
        const report::ReportControl &c = fuss.Controls(name);
        QFont schrift(c.Font().Name);
        // With the pixel size given in twips, the font metrics come out in twips too and can be
        // compared with the control's height directly: a font of 10 points becomes 200.
        schrift.setPixelSize(qRound(c.Font().Size * 20)); // a point is 20 twips
        EXPECT_LE(QFontMetricsF(schrift).height(), c.Height()) << name.toStdString();
    }

    // Paper sizes in twips, 1440 to the inch. The 58-mm roll comes to 58 / 25.4 * 1440, about
    // 3288, and borrows the height of A4 as its page length.
    const double a4_breite = 11906, a4_hoehe = 16838;
    const double rolle_58 = 58 / 25.4 * 1440;
    // Captures name, left, top, width and height of a control from the page's HTML. It depends on
    // that exact order of attributes and style entries; if the HTML changes, no boxes are found
    // and the size check below fails.
    const QRegularExpression feld(
        QStringLiteral(R"re(<div data-name="([^"]+)" style="left:([\d.]+)px;top:([\d.]+)px;)re"
                       R"re(width:([\d.]+)px;height:([\d.]+)px;)re"));
    const std::pair<double, double> papiere[] = {{rolle_58, a4_hoehe}, {a4_breite, a4_hoehe}};
    for (const auto &[breite, hoehe] : papiere)
        for (const int zeilen : {1, 80}) {
            ado::ResultTable daten;
            for (const char *spalte : {"Artikel_Bezeichnung", "VK_GESAMT", "Menge", "VK_brutto"})
                daten.columns.append({QLatin1String(spalte)});
            // The row width has to match the four columns, and each row's cells are added in
            // column order: name, line total, quantity, unit price.
            daten.rows.setWidth(4);
            for (int i = 0; i < zeilen; ++i) {
                daten.rows.newRow();
                for (const QVariant &w : {QVariant(QStringLiteral("Artikel %1").arg(i)),
                                          QVariant(2.38), QVariant(2), QVariant(1.19)})
                    daten.rows.addCell(w);
            }
            const report::Paging seiten(layout, daten,
                                        report::PageSetup::fit(layout, breite, hoehe));
            QHash<QString, QRectF> boxen;
            for (int s = 0; s < seiten.pageCount(); ++s) {
                const QString html = seiten.html(s, QDate(2026, 3, 2));
                // The search starts at the foot section, so controls that stand before it on the
                // page are left out. Pages without a foot are skipped, which is the case to expect
                // with 80 lines.
                const qsizetype anfang = html.indexOf(QStringLiteral("data-name=\"Fuss\""));
                if (anfang < 0)
                    continue;
                for (auto it = feld.globalMatch(html.mid(anfang)); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (namen.contains(m.captured(1)))
                        boxen.insert(m.captured(1),
                                     QRectF(m.captured(2).toDouble(), m.captured(3).toDouble(),
                                            m.captured(4).toDouble(), m.captured(5).toDouble()));
                }
            }
            // Guards the comparison below: a missing name would yield a null rectangle, which
            // intersects nothing, and the test would pass without having checked that control.
            ASSERT_EQ(boxen.size(), namen.size()) << breite << " " << zeilen;
            // Compares each pair once, 15 pairs for six names. Boxes that merely share an edge do
            // not count as intersecting, so lines may follow each other without a gap.
            for (qsizetype i = 0; i < namen.size(); ++i)
                for (qsizetype j = i + 1; j < namen.size(); ++j)
                    EXPECT_FALSE(boxen.value(namen.at(i)).intersects(boxen.value(namen.at(j))))
                        << namen.at(i).toStdString() << " / " << namen.at(j).toStdString()
                        << ", Papier " << breite << ", " << zeilen << " Zeilen";
        }
}

} // namespace
