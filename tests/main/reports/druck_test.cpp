// Each report printed to PDF from a small record set, read back with pdftotext.

#include "main/reports/DataReport_Angebot_002.h"
#include "main/reports/DataReport_Bestellung_001.h"
#include "main/reports/DataReport_Gekaufte_Art_Liste_Gesamt1.h"
#include "main/reports/DataReport_Lieferschein_001.h"
#include "main/reports/DataReport_Mahnung_001.h"
#include "main/reports/DataReport_Rechnung_001.h"
#include "main/reports/DataReport_Rechnung_002.h"
#include "main/reports/DataReport_Rechnungabschluss_001.h"
#include "platform/text/vb.h"
#include "tests/main/reports/berichtstest.h"
#include "tests/platform/printing/pdfwerkzeug.h"

namespace berichtstest {

// Tests fill the header first and call drucken last. They compare whole lines of text, so a
// missing, extra or reordered column makes a line fail to match.
class Druck : public Berichtstest
{
protected:
    // The non-empty lines of the one page the report gives.
    QStringList drucken(report::DataReport &bericht)
    {
        // The file is named after the report, so two different reports printed in one test do not
        // overwrite each other.
        const QString datei = ordner.datei(bericht.Name() + QStringLiteral(".pdf"));
        bericht.setDataSource(verkaufszeilen());
        EXPECT_TRUE(bericht.ExportReport(datei));
        const QStringList seiten = pdfwerkzeug::seiten(datei);
        // An ASSERT cannot be used in a function that returns a value. The test therefore runs on
        // after a failure, and the next line must cope with an empty page list.
        EXPECT_EQ(seiten.size(), 1);
        return seiten.isEmpty() ? QStringList() : pdfwerkzeug::zeilen(seiten[0]);
    }

    // The control for the document number differs between forms: the delivery note has
    // Lieferscheinnummer, the others used here Rechnungnummer. Touching the header runs the
    // set-up, so settings must be written before this call.
    static void kopf_fuellen(report::DataReport &bericht, const char *nummer_feld)
    {
        st(bericht, "Kopfteil", "Empfaenger_Name").setCaption(QStringLiteral("Bäckerei Weiß"));
        st(bericht, "Kopfteil", "Empfaenger_Ort").setCaption(QStringLiteral("12345 Musterstadt"));
        st(bericht, "Kopfteil", nummer_feld).setCaption(QStringLiteral("2024-0815"));
    }

    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base version has to be called here.
        Berichtstest::SetUp();
        setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    }
};

TEST_F(Druck, RechnungMitNettoMwStUndBrutto)
{
    // The footer text is written before the report is first touched, since later changes would
    // miss its set-up.
    setzen(QStringLiteral("DataReport_Rechnung_001"), QStringLiteral("Fuss_Freitext01"),
           QStringLiteral("Zahlbar sofort ohne Abzug."));
    DataReport_Rechnung_001 bericht;
    kopf_fuellen(bericht, "Rechnungnummer");
    const QStringList zeilen = drucken(bericht);
    // The item lines show the order quantity, VPE, unit, number, name, then net price and total,
    // VAT rate, gross price and total. The expected heading has no blank between Einheit and
    // Artikel Nr.
    for (const char *zeile :
         {"Rechnung 2024-0815",
          "Menge VPE EinheitArtikel Nr Artikel Bezeichnung E. netto Ges. netto MwSt. E. brutto "
          "Ges. brutto",
          "EUR (%) EUR EUR", "2 1 Stk 4711 Kaffee Äthiopien 10,00 20,00 19,00 11,90 23,80",
          "3 6 Fl 0815 Öl für Brötchen 2,00 6,00 7,00 2,14 6,42", "Zahlbar sofort ohne Abzug."})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile))) << zeile << "\n"
                                                               << zeilen.join('\n').toStdString();
    // The two totals are sums over the rows: 20,00 + 6,00 = 26,00 net and 23,80 + 6,42 = 30,22
    // gross. The test sets no figures per VAT rate, and they are expected as 0,00.
    for (const char *zeile :
         {"netto. 0% 0,00 netto 19%: 0,00 netto 7%: 0,00 Summe netto EUR 26,00",
          "MwSt. 19%: 0,00 MwSt. 7%: 0,00 MwSt. Gesamt EUR 0,00", "Summe brutto EUR 30,22"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile))) << zeile;
}

TEST_F(Druck, AngebotOhneMwStZeigtNurBrutto)
{
    // This switch lives in the general section, not in the section of the quote.
    setzen(programm, QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
           QStringLiteral("1"));
    DataReport_Angebot_002 bericht;
    kopf_fuellen(bericht, "Rechnungnummer");
    const QStringList zeilen = drucken(bericht);
    const QString alles = zeilen.join('\n');
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 1 Stk 4711 Kaffee Äthiopien 11,90 23,80")))
        << alles.toStdString();
    // The search covers the joined text of the page, so a leftover heading or footer label is
    // found as well as a leftover column.
    EXPECT_FALSE(alles.contains(QStringLiteral("MwSt"))) << alles.toStdString();
    EXPECT_FALSE(alles.contains(QStringLiteral("netto"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("Summe EUR 30,22"))) << alles.toStdString();
}

TEST_F(Druck, LieferscheinOhnePreise)
{
    DataReport_Lieferschein_001 bericht;
    kopf_fuellen(bericht, "Lieferscheinnummer");
    const QStringList zeilen = drucken(bericht);
    // The filter also accepts other text on the same line, and the count of 1 makes sure the title
    // with the number stands on one line only.
    EXPECT_EQ(zeilen.filter(QStringLiteral("Lieferschein 2024-0815")).size(), 1)
        << zeilen.join('\n').toStdString();
    // A match of the whole line shows that no price follows the article name.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 1 Stk 4711 Kaffee Äthiopien")))
        << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("3 6 Fl 0815 Öl für Brötchen")));
}

TEST_F(Druck, BestellungMitEinkaufssummen)
{
    DataReport_Bestellung_001 bericht;
    kopf_fuellen(bericht, "Rechnungnummer");
    const QStringList zeilen = drucken(bericht);
    const QString alles = zeilen.join('\n');
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Menge EK EAN MwSt Satz Artikel Bezeichnung")))
        << alles.toStdString();
    // EK is printed here as 12,5, without a fixed number of decimals, while the sum below has two.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 12,5 4001234567890 19 Kaffee Äthiopien")))
        << alles.toStdString();
    // The sum takes EK once per line, 12,50 + 3,00 = 15,50, and does not multiply by the quantity.
    // The article count is 2 + 3.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Summe EK: 15,50"))) << alles.toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Gesamt Anzahl Artikel: 5,00")))
        << alles.toStdString();
    // The date printed is the day of the run, so the expected text is built with dateText instead
    // of being written out.
    EXPECT_TRUE(alles.contains(QStringLiteral(", d. ") + text::dateText(QDate::currentDate())))
        << alles.toStdString();
}

TEST_F(Druck, MahnungUndRechnungOhneMwStZeilen)
{
    DataReport_Mahnung_001 mahnung;
    kopf_fuellen(mahnung, "Rechnungnummer");
    const QString alles = drucken(mahnung).join('\n');
    EXPECT_TRUE(alles.contains(QStringLiteral("Zahlungserinnerung"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("Rechnung Nr.:"))) << alles.toStdString();

    // This form prints only gross prices although the test does not set the switch that hides VAT.
    DataReport_Rechnung_002 rechnung;
    kopf_fuellen(rechnung, "Rechnungnummer");
    const QStringList zeilen = drucken(rechnung);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 1 Stk 4711 Kaffee Äthiopien 11,90 23,80")))
        << zeilen.join('\n').toStdString();
}

TEST_F(Druck, AbschlussUndKaeuferliste)
{
    DataReport_Rechnungabschluss_001 abschluss;
    // The total of the closing report is put in as a caption, while the lines per VAT rate come
    // from the rows.
    st(abschluss, "Kopfteil", "lbl_brutto").setCaption(QStringLiteral("30,22"));
    const QStringList zeilen = drucken(abschluss);
    const QString alles = zeilen.join('\n');
    // The amounts of a row stand in the order net, gross, VAT, rate: 6,00 + 0,42 = 6,42 at 7 %.
    for (const char *zeile : {"Verkäufe gesamt (EUR):", "EUR 30,22",
                              "Verkäufe 7% (EUR):", "Verkäufe 19% (EUR):", "6,00 6,42 0,42 7,00"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile))) << zeile << "\n"
                                                               << alles.toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("20,00 23,80 3,80 19,00"))) << alles.toStdString();

    // The buyer list needs other fields than the sale lines, so it is printed here without
    // drucken.
    ado::ResultTable t;
    t.columns = {{QStringLiteral("name")},
                 {QStringLiteral("E_Mail")},
                 {QStringLiteral("Strasse")},
                 {QStringLiteral("Ort")}};
    t.rows = {{QStringLiteral("Müller"), "m@example.org", QStringLiteral("Hauptstraße 1"),
               QStringLiteral("Köln")}};
    DataReport_Gekaufte_Art_Liste_Gesamt1 liste;
    liste.setDataSource(ado::Recordset::fromResult(t));
    const QString datei = ordner.datei(QStringLiteral("liste.pdf"));
    // Without the file there is nothing to read back, so the test stops here.
    ASSERT_TRUE(liste.ExportReport(datei));
    // If there is no page, value(0) gives an empty string and the comparison fails instead of
    // reading past the list.
    const QStringList listenzeilen = pdfwerkzeug::zeilen(pdfwerkzeug::seiten(datei).value(0));
    // The whole list is compared, so any further line on the first page fails the test.
    EXPECT_EQ(listenzeilen,
              QStringList({QStringLiteral("Name E_Mail Straße Ort"),
                           QStringLiteral("Müller m@example.org Hauptstraße 1 Köln")}));
}

} // namespace berichtstest
