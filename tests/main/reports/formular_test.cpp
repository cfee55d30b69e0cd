// The designer of each print form, found by its name, and each one printed to PDF.

#include "main/reports/belegberichte.h"
#include "tests/main/reports/berichtstest.h"
#include "tests/platform/printing/pdfwerkzeug.h"

namespace berichtstest {

class Formularwahl : public Berichtstest
{
};

// The lookup has to ignore case yet return the report under its one fixed spelling: "RECHNUNG_001"
// and "rechnung_001" must both give a report named "DataReport_Rechnung_001".
TEST_F(Formularwahl, JedesDruckformularGibtSeinenBericht)
{
    // Compared as a whole list, so order and spelling count too, including the lower-case r of
    // "rechnungabschluss_003".
    const QStringList formulare = {"Lieferschein_001",
                                   "Rechnung_001",
                                   "Rechnung_002",
                                   "Mahnung_001",
                                   "Mahnung_002",
                                   "Bestellung_001",
                                   "Angebot_001",
                                   "Angebot_002",
                                   "Rechnungabschluss_001",
                                   "rechnungabschluss_003",
                                   "Gekaufte_Art_Liste_Gesamt1"};
    EXPECT_EQ(berichte::druckformulare(), formulare);
    for (const QString &formular : formulare) {
        SCOPED_TRACE(formular.toStdString());
        for (const QString &geschrieben : {formular, formular.toUpper(), formular.toLower()}) {
            auto bericht = berichte::bericht_zum_formular(geschrieben);
            ASSERT_NE(bericht, nullptr);
            // startsWith is case-sensitive here, so "rechnungabschluss_003" alone takes the
            // lower-case prefix. The expected name is built from the listed spelling, not from the
            // one passed to the lookup.
            EXPECT_EQ(bericht->Name(),
                      (formular.startsWith(QLatin1Char('r')) ? QStringLiteral("datareport_")
                                                             : QStringLiteral("DataReport_"))
                          + formular);
        }
    }
    // A name without a form must give null, not some default or near match. A report's own name
    // with its prefix is no form name either.
    for (const char *ohne : {"", "Kassenbon_0001", "Rechnung_003", "DataReport_Rechnung_001"})
        EXPECT_EQ(berichte::bericht_zum_formular(QLatin1String(ohne)), nullptr) << ohne;
}

// Every designer, opened by its print form, prints its stored title and its own line of the
// fixture's rows (the bought-articles list its own rows) on one page.
TEST_F(Formularwahl, JedesFormularAlsPdf)
{
    setzen(programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    struct Fall
    {
        const char *formular, *titel, *zeile;
    };
    // The amounts follow from the rows: 2,00 net at 7 % is 2,14 gross, and three of them make 6,00
    // net and 6,42 gross, which leaves the 0,42 tax in the closing summary. Coffee at 10,00 and 19
    // % is 11,90, twice that 23,80.
    const Fall faelle[] = {
        {"Lieferschein_001", "Lieferschein", "2 1 Stk 4711 Kaffee Äthiopien"},
        {"Rechnung_001", "Rechnung", "3 6 Fl 0815 Öl für Brötchen 2,00 6,00 7,00 2,14 6,42"},
        {"Rechnung_002", "Rechnung", "3 6 Fl 0815 Öl für Brötchen 2,14 6,42"},
        {"Mahnung_001", "Zahlungserinnerung", "EUR (%) EUR (EUR)"},
        {"Mahnung_002", "Mahnung", "EUR (%) EUR EUR"},
        {"Bestellung_001", "Bestellung", "3 3 4009876543210 7 Öl für Brötchen"},
        {"Angebot_001", "Angebot", "2 1 Stk 4711 Kaffee Äthiopien 19,00 10,00 11,90 23,80"},
        {"Angebot_002", "Angebot", "3 6 Fl 0815 Öl für Brötchen 7,00 2,00 2,14 6,42"},
        {"Rechnungabschluss_001", "Rechnungabschluss", "6,00 6,42 0,42 7,00"},
        {"rechnungabschluss_003", "Rechnungabschluss", "Verkäufe 19% (EUR):"},
        {"Gekaufte_Art_Liste_Gesamt1", "Name E_Mail Straße Ort",
         "Müller m@example.org Hauptstraße 1 Köln"},
    };
    ado::ResultTable kaeufer;
    kaeufer.columns = {{QStringLiteral("name")},
                       {QStringLiteral("E_Mail")},
                       {QStringLiteral("Strasse")},
                       {QStringLiteral("Ort")}};
    kaeufer.rows = {{QStringLiteral("Müller"), "m@example.org", QStringLiteral("Hauptstraße 1"),
                     QStringLiteral("Köln")}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.formular);
        const QString formular = QLatin1String(f.formular);
        auto bericht = berichte::bericht_zum_formular(formular);
        ASSERT_NE(bericht, nullptr);
        // Each report gets its data before the export. The prefix matches just the bought-articles
        // list, whose columns differ from those of the sale rows.
        bericht->setDataSource(formular.startsWith(QLatin1String("Gekaufte"))
                                   ? ado::Recordset::fromResult(kaeufer)
                                   : verkaufszeilen());
        const QString datei = ordner.datei(formular + QStringLiteral(".pdf"));
        ASSERT_TRUE(bericht->ExportReport(datei));
        const QStringList seiten = pdfwerkzeug::seiten(datei);
        // Stops the test here on any other page count, so that seiten[0] below exists.
        ASSERT_EQ(seiten.size(), 1);
        const QStringList zeilen = pdfwerkzeug::zeilen(seiten[0]);
        // On a list, contains needs an entire line to be equal: the title "Rechnung" is not met by
        // a line "Rechnungabschluss", and a row with a missing or extra column fails.
        for (const char *zeile : {f.titel, f.zeile})
            EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile)))
                << zeile << "\n"
                << zeilen.join('\n').toStdString();
    }
    // The closing summary alone prints no detail lines.
    auto summen = berichte::bericht_zum_formular(QStringLiteral("rechnungabschluss_003"));
    summen->setDataSource(verkaufszeilen());
    const QString datei = ordner.datei(QStringLiteral("summen.pdf"));
    ASSERT_TRUE(summen->ExportReport(datei));
    // 23,80 is the gross total of the coffee row (2 x 11,90), which a detail line would show. This
    // contains searches within the page's text, so the amount is found anywhere in a line.
    EXPECT_FALSE(pdfwerkzeug::seiten(datei).value(0).contains(QStringLiteral("23,80")));
}

} // namespace berichtstest
