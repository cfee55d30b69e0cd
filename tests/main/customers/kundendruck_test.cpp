/*
 * Follows a customer's purchases from the database to the monthly statistics, the printed report
 * and the CSV file, and checks the buttons that pass listed customers to other windows. The tests
 * on KundendruckDb run once for each database type and share one set of invoices and sales, chosen
 * so that each wrong filter would change a sum. Statistics count invoices with status ERSTELLT by
 * year and company, while the report takes all sales of the customer in the company. Company data,
 * hand-overs and hooks for modal windows are global, so small guard objects set them and undo them
 * at the end of a scope.
 */
#include "main/core/arbeitsplatz.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/customers/kunden_massenaenderung_fenster.h"
#include "main/customers/kundendruck.h"
#include "main/customers/kundenexport.h"
#include "main/customers/kundenexport_knoepfe.h"
#include "main/customers/kundenstatistik.h"
#include "main/customers/kundenstatistik_bereich.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/exchange/designerpruefung.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kunden;

namespace {

// Holds an umlaut, a semicolon and quotation marks, so it tests both the character encoding and
// the quoting of a CSV field.
const QString honig = QStringLiteral("Blütenhonig; \"fein\"");

// Two customers buying in two companies; company 2 has an invoice 1 of its own. Besides the
// invoiced lines: an open invoice, one of the year before and a till sale without invoice.
template<typename Art> class KundendruckDb : public ArtTestdatenbank<Art>
{
protected:
    // The tables of all four modules must exist before the first INSERT. Each filter has a row
    // that it has to keep out: another company, another customer, another year, an open invoice
    // and a sale without invoice.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Kunden::tabellen();
        t += pruef_DB_Verkauf::tabellen();
        t += pruef_DB_Rechnung::tabellen();
        t += pruef_DB_Datenexport::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(t));

        // This customer has a password and a card number, so the export test can show that neither
        // gets into the file.
        schreiben("INSERT INTO Kunden (ID, Ku_NR, Anrede, Name, Strasse, PLZ, Ort, Login_PW, "
                  "Kreditkarte_Nr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {1, 1001, "Frau", "Müller", "Lindenweg 5", "24103", "Kiel", "geheim",
                   "4111222233334444"});
        // Salutation, street and postcode are left out, so they are NULL; the report test relies
        // on these gaps.
        schreiben("INSERT INTO Kunden (ID, Ku_NR, Name, Ort) VALUES (?, ?, ?, ?)",
                  {2, 1002, "Schmidt; \"Eck\"", "Plön"});
        // Nr, date, status, company
        const QVariantList rechnungen[] = {
            {1, QDate(2024, 3, 31), "ERSTELLT", 1}, {1, QDate(2024, 7, 15), "ERSTELLT", 2},
            {2, QDate(2024, 3, 10), "OFFEN", 1},    {3, QDate(2023, 12, 31), "ERSTELLT", 1},
            {4, QDate(2024, 2, 29), "ERSTELLT", 1},
        };
        for (const QVariantList &r : rechnungen)
            schreiben("INSERT INTO Rechnung (Rechnung_Nr, Rechnung_Datum, Status, Mandant_ID) "
                      "VALUES (?, ?, ?, ?)",
                      r);
        // Re-Nr, customer, company, article, gross, net, VAT, date, time
        const QVariant keine;
        const QVariantList verkaeufe[] = {
            {1, 1, 1, "Tee", 11.9, 10, 1.9, QDate(2024, 3, 30), QTime(12, 30)},
            {1, 1, 1, "Tee", 11.9, 10, 1.9, QDate(2024, 3, 30), QTime(12, 30)}, // same again
            {1, 1, 2, "Kaffee", 50, 42.02, 7.98, QDate(2024, 7, 15), QTime(10, 0)},
            {2, 1, 1, "Offen", 100, 100, 0, QDate(2024, 3, 10), QTime(8, 0)},
            {3, 1, 1, "Alt", 5.95, 5, 0.95, QDate(2023, 12, 31), QTime(18, 0)},
            {4, 1, 1, honig, 5.95, 5, 0.95, QDate(2024, 2, 28), QTime(9, 5)},
            {4, 2, 1, "Zucker", 2.38, 2, 0.38, QDate(2024, 2, 28), QTime(9, 6)},
            {keine, 1, 1, "Brot", 3, 2.8, 0.2, QDate(2024, 5, 1), QTime(7, 45)},
        };
        // The gross total is bound a second time as the unit price. With quantity 1 both are
        // equal, so both sums of the report agree.
        for (const QVariantList &v : verkaeufe)
            schreiben("INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, Mandant_ID, "
                      "Artikel_Bezeichnung, VK_Gesamt, VK_Gesamt_netto, MwSt, Verkauf_Datum, "
                      "Verkauf_Zeit, Artikel_Nr, Menge, VK_brutto, MwSt_Satz) VALUES (?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, 'A-1', 1, ?, 19)",
                      v + QVariantList {v.at(4)});
    }

    // An empty error text means success; comparing with it puts the database's message into the
    // output when a statement fails.
    static void schreiben(const char *sql, const QVariantList &werte)
    {
        ASSERT_EQ(lesbar(Public::Datenbank_schreiben(QString::fromUtf8(sql), werte)), "");
    }

    // The purchase list as the window has it after a run.
    static void einkaeufe_zeigen(const Kundenstatistik &s, forms::ListView &einzel)
    {
        // The month table and the chart are needed just for the call; the caller gets the purchase
        // list in einzel.
        forms::ListView tabelle;
        chart::RMChart grafik;
        for (forms::ListView *l : {&tabelle, &einzel}) {
            // A column without title or width comes first, then S1 to S6, one for each of the six
            // values of a purchase line.
            l->ColumnHeaders.Add(QString(), 0);
            for (int i = 0; i < 6; ++i)
                l->ColumnHeaders.Add(QStringLiteral("S%1").arg(i + 1));
        }
        kunden_statistik_zeigen(s, tabelle, einzel, grafik);
    }
};

TYPED_TEST_SUITE(KundendruckDb, Datenbankarten, Artname);

// Joins the months as "3.2024=23,80", each value formatted for the chosen unit, so one comparison
// covers the whole year.
std::string monate(const Kundenstatistik &s)
{
    QStringList werte;
    for (const Statistikmonat &m : s.monate)
        werte << m.Zeitraum + QLatin1Char('=') + monatsstatistik::wert(m, s.einheit);
    return lesbar(werte.join(QLatin1Char(' ')));
}

// --- Statistics --------------------------------------------------------------------------------

TYPED_TEST(KundendruckDb, StatistikZaehltErstellteRechnungenDesJahresUndMandanten)
{
    // The last two arguments are the customer and the company.
    const std::optional<Kundenstatistik> s =
        kunden_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), 1, 1);
    ASSERT_TRUE(s);
    // March is twice the tea, 2 x 11.90 = 23.80; the open invoice of 100 is left out. February has
    // 5.95 from invoice 4, without the sugar that customer 2 bought on it. The bread without
    // invoice does not count in May, nor does the coffee of company 2 in July.
    EXPECT_EQ(monate(*s),
              "1.2024=0,00 2.2024=5,95 3.2024=23,80 4.2024=0,00 5.2024=0,00 6.2024=0,00 "
              "7.2024=0,00 8.2024=0,00 9.2024=0,00 10.2024=0,00 11.2024=0,00 12.2024=0,00");
    // The chart data use a decimal point, no trailing zeros and a star between the months, unlike
    // the displayed values with comma and two decimals.
    EXPECT_EQ(lesbar(s->daten), "0*5.95*23.8*0*0*0*0*0*0*0*0*0");
    // The axis reaches up to the highest month, here March.
    EXPECT_DOUBLE_EQ(s->achse, 23.8);
    // Every line, also two alike; in the order of the invoice dates.
    QStringList zeilen;
    for (const QStringList &z : s->einkaeufe)
        zeilen << z.join(QLatin1Char('|'));
    EXPECT_EQ(lesbar(zeilen),
              "{\"5,95|5,00|0,95|28.02.2024|09:05:00|" + lesbar(honig)
                  + "\", \"11,90|10,00|1,90|30.03.2024|12:30:00|Tee\", "
                    "\"11,90|10,00|1,90|30.03.2024|12:30:00|Tee\"}");

    // Company 2's invoice 1 is its own: the line of company 2 counts in July only.
    const auto zwei = kunden_statistik(QStringLiteral("2024"), QStringLiteral("netto"), 1, 2);
    // Both companies have an invoice 1. Matching by number alone would mix their lines, so the
    // company has to be part of the match.
    ASSERT_TRUE(zwei);
    EXPECT_EQ(lesbar(zwei->daten), "0*0*0*0*0*0*42.02*0*0*0*0*0");
    EXPECT_EQ(zwei->einkaeufe.size(), 1);
}

TYPED_TEST(KundendruckDb, StatistikNachEinheitUndOhneJahr)
{
    // March holds two lines of 10 net and 1.90 VAT each, which gives 20, 3.8 and a count of 2. An
    // empty unit gives the same figures as "brutto".
    const std::pair<const char *, const char *> faelle[] = {
        {"netto", "0*5*20*0*0*0*0*0*0*0*0*0"},
        {"MwSt.", "0*0.95*3.8*0*0*0*0*0*0*0*0*0"},
        {"Anzahl", "0*1*2*0*0*0*0*0*0*0*0*0"},
        {"", "0*5.95*23.8*0*0*0*0*0*0*0*0*0"},
    };
    for (const auto &[einheit, daten] : faelle) {
        const auto s = kunden_statistik(QStringLiteral("2024"), QString::fromUtf8(einheit), 1, 1);
        ASSERT_TRUE(s) << einheit;
        EXPECT_EQ(lesbar(s->daten), daten) << einheit;
    }
    // A count is shown without decimals, an amount with two.
    const auto anzahl = kunden_statistik(QStringLiteral("2024"), QStringLiteral("Anzahl"), 1, 1);
    EXPECT_EQ(lesbar(monatsstatistik::wert(anzahl->monate.at(2), anzahl->einheit)), "2");
    const auto mwst = kunden_statistik(QStringLiteral("2024"), QStringLiteral("MwSt."), 1, 1);
    EXPECT_EQ(lesbar(monatsstatistik::wert(mwst->monate.at(2), mwst->einheit)), "3,80");

    // A year that is empty, not a number or zero gives no result at all.
    for (const char *jahr : {"", "abc", "0"})
        EXPECT_FALSE(kunden_statistik(QString::fromUtf8(jahr), QStringLiteral("brutto"), 1, 1))
            << jahr;
    // A readable year without sales does give a result, with no lines and an axis of 0.
    const auto leer = kunden_statistik(QStringLiteral("2022"), QStringLiteral("brutto"), 1, 1);
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->einkaeufe.isEmpty());
    EXPECT_DOUBLE_EQ(leer->achse, 0);

    // A year that cannot be read must not show as a year without purchases.
    this->schreiben("DROP TABLE Rechnung", {});
    // The missing table makes the query fail. The result exists but carries the error text and no
    // months, so a caller can tell it from an empty year.
    const auto fehler = kunden_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), 1, 1);
    ASSERT_TRUE(fehler);
    EXPECT_FALSE(fehler->fehler.isEmpty());
    EXPECT_TRUE(fehler->monate.isEmpty());
    EXPECT_TRUE(fehler->einkaeufe.isEmpty());
    EXPECT_TRUE(fehler->daten.isEmpty());
}

// --- Purchase report ---------------------------------------------------------------------------

QStringList bezeichnungen(ado::Recordset r)
{
    QStringList namen;
    // In ADO, moving to the first record of an empty recordset is an error, so the count is
    // checked first.
    if (r.RecordCount() > 0)
        r.MoveFirst();
    while (!r.Eof()) {
        namen << r.Fields(QStringLiteral("Artikel_Bezeichnung")).Value().toString();
        r.MoveNext();
    }
    return namen;
}

TYPED_TEST(KundendruckDb, BerichtZeigtAlleEinkaeufeDesKundenImMandanten)
{
    // Every year and kind of sale of this customer in this company, oldest first.
    EXPECT_EQ(lesbar(bezeichnungen(einkaeufe_abfrage(1, 1).oeffnen())),
              "{\"Alt\", \"" + lesbar(honig) + "\", \"Offen\", \"Tee\", \"Tee\", \"Brot\"}");
    // The other company and the other customer get their own lines only; customer 2 bought nothing
    // in company 2 and gets an empty set.
    EXPECT_EQ(lesbar(bezeichnungen(einkaeufe_abfrage(1, 2).oeffnen())), "{\"Kaffee\"}");
    EXPECT_EQ(lesbar(bezeichnungen(einkaeufe_abfrage(2, 1).oeffnen())), "{\"Zucker\"}");
    EXPECT_EQ(lesbar(bezeichnungen(einkaeufe_abfrage(2, 2).oeffnen())), "{}");
}

// Sets the global company data for the life of the object and empties them again in the
// destructor, also when an ASSERT leaves the test early. Earlier values are not brought back. The
// picture path leads nowhere, so the report has to do without a logo.
class Firma
{
public:
    Firma()
    {
        Public::Mandant_Name = QStringLiteral("Teeladen Nord");
        Public::Mandant_Strasse = QStringLiteral("Hafenstraße 3");
        Public::Mandant_PLZ = QStringLiteral("24103");
        Public::Mandant_Ort = QStringLiteral("Kiel");
        Public::Mandant_Bild1 = QStringLiteral("/gibt/es/nicht.png");
    }
    ~Firma()
    {
        for (QString *w : {&Public::Mandant_Name, &Public::Mandant_Strasse, &Public::Mandant_PLZ,
                           &Public::Mandant_Ort, &Public::Mandant_Bild1})
            w->clear();
    }
};

// Exports the report, has the PDF checked by qpdf and returns its text line by line. The file is
// gone with its temporary folder on return, so only the text can be used afterwards.
QString pdf_text(report::DataReport &bericht)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("bericht.pdf"));
    EXPECT_TRUE(bericht.ExportReport(pdf));
    EXPECT_EQ(pdfwerkzeug::qpdfCheck(pdf).exitCode, 0);
    return pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)).join(QLatin1Char('\n'));
}

TYPED_TEST(KundendruckDb, BerichtKopfAusKundeUndFirma)
{
    Firma firma;
    // The short currency name is read from the settings; it reappears in the line "Summe EUR".
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    DataReport_Kunden_Statistik_001 bericht;
    const Kundenkopf kunde = kundenkopf_lesen(1);
    EXPECT_EQ(lesbar(kunde.KU_Nr.value_or(QString())), "1001");
    // The chart file does not exist either, and the head must still be filled.
    kopf_fuellen(bericht, kunde, QStringLiteral("/fehlt/statistik.jpg"));
    // The report takes its lines from this recordset; the head labels have been set separately
    // before.
    bericht.setDataSource(einkaeufe_abfrage(1, 1).oeffnen());
    // The report prints the current date. Both sums come from 5.95 + 5.95 + 100 + 11.90 + 11.90 +
    // 3 = 138.70, which includes the open invoice and the sale without one.
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The letter head, the lines of the current company oldest first, the sums of the unit
    // prices and of the line totals.
    EXPECT_EQ(
        lesbar(pdf_text(bericht)),
        lesbar(QStringList {
            QStringLiteral("Teeladen Nord - Hafenstraße 3 - 24103 Kiel Teeladen Nord"),
            QStringLiteral("Hafenstraße 3"), QStringLiteral("Frau 24103 Kiel"),
            QStringLiteral("Müller"), QStringLiteral("Lindenweg 5"), QStringLiteral("24103 Kiel"),
            QStringLiteral("Einkäufe Kiel, ") + heute, QStringLiteral("Ku. Nr.: 1001"),
            QStringLiteral("Artikel Nr. Artikel Menge Einzelpreis MwSt% MwSt Summe Kaufdatum"),
            QStringLiteral("A-1 Alt 1 5,95 19 0,95 5,95 31.12.2023"),
            QStringLiteral("A-1 Blütenhonig; \"fein\" 1 5,95 19 0,95 5,95 28.02.2024"),
            QStringLiteral("A-1 Offen 1 100 19 0 100 10.03.2024"),
            QStringLiteral("A-1 Tee 1 11,9 19 1,9 11,9 30.03.2024"),
            QStringLiteral("A-1 Tee 1 11,9 19 1,9 11,9 30.03.2024"),
            QStringLiteral("A-1 Brot 1 3 19 0,2 3 01.05.2024"),
            QStringLiteral("Summe EUR 138,70 138,70"), QStringLiteral("Mit freundlichen Grüßen"),
            QStringLiteral("Teeladen Nord")}
                   .join(QLatin1Char('\n'))));
    EXPECT_EQ(lesbar(bericht.Sections(QStringLiteral("Fuss"))
                         .Controls(QStringLiteral("Mitarbeiter"))
                         .Caption()),
              "Teeladen Nord");
    // The lines of the sender's address within one label are separated by a carriage return alone.
    EXPECT_EQ(lesbar(bericht.Sections(QStringLiteral("Kopfteil"))
                         .Controls(QStringLiteral("Absender_Adresse"))
                         .Caption()),
              "Teeladen Nord\rHafenstraße 3\r24103 Kiel");

    // A customer without salutation and postcode: those labels keep their design text.
    DataReport_Kunden_Statistik_001 zweiter;
    const Kundenkopf schmidt = kundenkopf_lesen(2);
    EXPECT_FALSE(schmidt.Anrede);
    // Puts a marker into the label, so that text left alone can be told from text that was emptied
    // or filled again.
    zweiter.Sections(QStringLiteral("Kopfteil"))
        .Controls(QStringLiteral("Empfaenger_Ort"))
        .setCaption(QStringLiteral("entwurf"));
    kopf_fuellen(zweiter, schmidt, QString());
    EXPECT_EQ(lesbar(zweiter.Sections(QStringLiteral("Kopfteil"))
                         .Controls(QStringLiteral("Empfaenger_Ort"))
                         .Caption()),
              "entwurf");
    // An unknown customer gives a head without values, not a failure.
    EXPECT_FALSE(kundenkopf_lesen(99).Name);
}

// --- CSV of the purchase lines -------------------------------------------------------------------

TYPED_TEST(KundendruckDb, EinkaeufeAlsCsvByteGenau)
{
    const auto s = kunden_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), 1, 1);
    ASSERT_TRUE(s);
    forms::ListView einzel;
    // The export works on the displayed list and not on the database, so the list has to be filled
    // first.
    this->einkaeufe_zeigen(*s, einzel);

    const QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/kunden/export");
    const QString datei = ordner + QStringLiteral("/Kunden_Verkäufe_Müller_Schmidt.csv");
    ASSERT_TRUE(QDir().mkpath(ordner));
    {
        // The old file is longer than the new one. If it were not cut off on opening, the end of
        // the old content would remain behind the new rows.
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt und l\xE4nger als die neue Datei\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    forms::ScriptedDialogs dialoge;
    const QString frage = QStringLiteral("Bitte geben Sie einen Namen an...\n\n");
    const QString titel = QStringLiteral("Datei speichern");
    // The name is entered without an ending; the message then shows the full path with .csv.
    dialoge.expectInput(QStringLiteral("Kunden_Verkäufe_Müller_Schmidt"), frage, titel)
        .expectMessage(QStringLiteral("Die Daten wurden nach ") + datei
                       + QStringLiteral(" exportiert."));
    // The slash in the customer's name becomes an underscore in the proposal, so it cannot be
    // taken for a folder.
    einkaeufe_csv_exportieren(einzel, QStringLiteral("Müller/Schmidt"));
    ASSERT_EQ(dialoge.shown().size(), 2u);
    // A name typed into the customer record is proposed as a file name, never as a folder.
    EXPECT_EQ(lesbar(dialoge.shown().at(0).defaultText), "Kunden_Verkäufe_Müller_Schmidt");

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The article moves from last place in the purchase line to first place in the file. A field
    // with a semicolon or quotation marks is enclosed and its quotation marks doubled. Each row
    // ends with a semicolon and CR LF, and the byte FC is the umlaut in code page 1252.
    EXPECT_EQ(f.readAll().toStdString(),
              "\"Bl\xFCtenhonig; \"\"fein\"\"\";5,95;5,00;0,95;28.02.2024;09:05:00;\r\n"
              "Tee;11,90;10,00;1,90;30.03.2024;12:30:00;\r\n"
              "Tee;11,90;10,00;1,90;30.03.2024;12:30:00;\r\n");
}

TYPED_TEST(KundendruckDb, EinkaeufeCsvLeerAbgebrochenOderOrdnerImNamen)
{
    forms::ScriptedDialogs dialoge;
    forms::ListView einzel;
    einkaeufe_csv_exportieren(einzel, QStringLiteral("Müller")); // no rows: nothing asked

    const auto s = kunden_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), 1, 1);
    this->einkaeufe_zeigen(*s, einzel);
    const QString frage = QStringLiteral("Bitte geben Sie einen Namen an...\n\n");
    // The first export is cancelled in the input box; the second gets a name with a folder and is
    // turned down. That makes two inputs and one message, three dialogs in all.
    dialoge.expectInput(QString(), frage)
        .expectInput(QStringLiteral("../weg"), frage)
        .expectMessage(QStringLiteral("Bitte geben Sie nur einen Dateinamen ohne Ordner an."));
    einkaeufe_csv_exportieren(einzel, QStringLiteral("Müller"));
    einkaeufe_csv_exportieren(einzel, QStringLiteral("Müller"));
    EXPECT_EQ(dialoge.shown().size(), 3u);
    // From the export folder, "../weg" would have ended up here, one level higher.
    EXPECT_FALSE(
        QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/kunden/weg.csv")));
}

// --- The listed customers ----------------------------------------------------------------------

// The list's button opens the export designer with the list's selection and its bound values;
// the export takes the listed customers in the list's order, without password or card number.
TYPED_TEST(KundendruckDb, KundenlisteUeberDenExportdesignerMitDerListenauswahl)
{
    // The IDs go in as 2, 1, while the rows of the file are expected with customer 1 first.
    const Kundenauswahl auswahl = kunden_nach_ids({2, 1}, artikel::aktuelle_datenbankart());
    Listenknoepfe::Liste liste;
    liste.auswahl = [&] {
        return auswahl;
    };
    // The buttons get no parent widget here, so they are destroyed with this object at the end of
    // the test.
    Listenknoepfe knoepfe(nullptr, liste);
    const QString datei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/kunden.csv");
    int geoeffnet = 0;
    // The designer opens as a modal window that would wait for a user. The hook acts in the user's
    // place and must therefore be set before the click.
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        ++geoeffnet;
        designerpruefung::uebergabe_pruefen(d, QStringLiteral("KundenVerwaltung"),
                                            QStringLiteral("Kunden"), true);
        // The condition and its bound values have to arrive together, as the placeholders in the
        // text are filled from the values in order.
        EXPECT_EQ(d.SQL_Bedingung_CSV_EXP, auswahl.text());
        EXPECT_EQ(d.SQL_Bedingung_werte, auswahl.werte);
        // Takes over all columns on offer, then names the file and starts the export, so the
        // columns missing below are held back by the program and not by the choice made here.
        d.cmd_uebernehme_alle_Adr_Click();
        d.txt_export_CSV->setText(datei);
        d.cmd_uebernehmen_Click();
    });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(designerpruefung::exportiert_text(datei), forms::vbNo,
                          QStringLiteral("Datenexport"));
    knoepfe.cmd_export_grid_to_csv->click();
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_TRUE(dialoge.verify());
    QStringList zeilen;
    // Two customers give two lines, so the file has no heading row.
    ASSERT_TRUE(text::readCp1252Lines(datei, zeilen));
    ASSERT_EQ(zeilen.size(), 2) << lesbar(zeilen);
    EXPECT_TRUE(zeilen.at(0).startsWith(QStringLiteral("1;"))) << lesbar(zeilen);
    EXPECT_TRUE(zeilen.at(0).contains(QStringLiteral(";Müller;"))) << lesbar(zeilen);
    EXPECT_TRUE(zeilen.at(1).startsWith(QStringLiteral("2;"))) << lesbar(zeilen);
    EXPECT_TRUE(zeilen.at(1).contains(QStringLiteral(";\"Schmidt; \"\"Eck\"\"\";")))
        << lesbar(zeilen);
    // Neither the password nor the card number of customer 1 may be found anywhere in the file.
    EXPECT_FALSE(zeilen.join(QString()).contains(QStringLiteral("geheim")));
    EXPECT_FALSE(zeilen.join(QString()).contains(QStringLiteral("4444")));
}

// --- Hand-overs of the list --------------------------------------------------------------------

class Uebergaben
{
public:
    // Replaces the global hand-overs by a set in which just the label function is filled, and
    // notes its calls as text. The old set is copied in the initialiser, before the replacement.
    // The function refers to this object, so the destructor has to put the old set back.
    Uebergaben()
        : vorher_(listenuebergaben())
    {
        Listenuebergaben u;
        u.versandaufkleber = [this](const QVector<qint64> &ids) {
            aufrufe << "aufkleber " + text(ids);
        };
        listenuebergaben_setzen(u);
    }
    ~Uebergaben() { listenuebergaben_setzen(vorher_); }
    static QString text(const QVector<qint64> &ids)
    {
        QStringList t;
        for (qint64 id : ids)
            t << QString::number(id);
        return t.join(QLatin1Char(','));
    }
    QStringList aufrufe;

private:
    Listenuebergaben vorher_;
};

TEST(Kundenlistenuebergabe, VersandaufkleberNachFrageMitDerAnzahlDerListe)
{
    forms::ScriptedDialogs dialoge;
    QVector<qint64> zwoelf;
    // Makes the IDs 10 to 120. The question must name their number, 12, which is not one of the
    // IDs.
    for (qint64 id = 1; id <= 12; ++id)
        zwoelf << id * 10;
    versandaufkleber_uebergeben(zwoelf); // no label window: nothing

    // Created after the first call on purpose, as that call tests the state without a label
    // function.
    Uebergaben u;
    const QString frage = QStringLiteral("Wollen Sie die insgesamt 12 selektrierten Adressen jetzt "
                                         "an den Versandscheindruck übergeben?");
    // Two answers for two questions: the empty list in between must not use one up.
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Versandscheine drucken"))
        .expectMessage(frage, forms::vbYes, QStringLiteral("Versandscheine drucken"));
    versandaufkleber_uebergeben({}); // an empty list: nothing
    versandaufkleber_uebergeben(zwoelf);
    versandaufkleber_uebergeben(zwoelf);
    EXPECT_EQ(dialoge.shown().at(0).buttonSet(), forms::vbYesNo);
    // One entry for three calls, from the call answered with Yes; the IDs keep their order.
    EXPECT_EQ(lesbar(u.aufrufe), "{\"aufkleber 10,20,30,40,50,60,70,80,90,100,110,120\"}");
}

TYPED_TEST(KundendruckDb, KnoepfeGebenDieGelistetenKundenWeiter)
{
    forms::ScriptedDialogs dialoge;
    QWidget eltern;
    int suchen = 0;
    QVector<qint64> gelistet {2, 1};
    // The three functions deliver the listed IDs, the condition of the list and a new search. They
    // refer to local variables, so the test can change the list after the buttons are built.
    const Listenknoepfe::Liste liste {[&gelistet] { return gelistet; },
                                      [] { return QStringLiteral(" WHERE Name LIKE ?"); },
                                      [&suchen] {
                                          ++suchen;
                                      }};
    {
        // Built while no label function is set, so the label button is disabled, and the export
        // button is not.
        Listenknoepfe ohne(&eltern, liste);
        EXPECT_TRUE(ohne.cmd_export_grid_to_csv->isEnabled());
        EXPECT_FALSE(ohne.cmd_alle_versandaufkleber->isEnabled());
    }
    Uebergaben u;
    // A new set of buttons is built after u, now with a label function to call.
    Listenknoepfe knoepfe(&eltern, liste);
    ASSERT_TRUE(knoepfe.cmd_alle_versandaufkleber->isEnabled());
    dialoge.expectMessage(QStringLiteral("Wollen Sie die insgesamt 2 selektrierten Adressen jetzt "
                                         "an den Versandscheindruck übergeben?"),
                          forms::vbYes, QStringLiteral("Versandscheine drucken"));
    knoepfe.cmd_alle_versandaufkleber->click();
    EXPECT_EQ(lesbar(u.aufrufe), "{\"aufkleber 2,1\"}");

    // The bulk change gets the listed IDs; the list is searched again when it has closed.
    QVector<qint64> uebergeben;
    {
        // Notes the IDs passed over and closes the window at once, as the click would otherwise
        // wait for it. The cast to a reference throws if another window opens.
        forms::ModalHookGuard hook([&uebergeben](forms::Form &form) {
            auto &m = dynamic_cast<Kunden_Massendaten &>(form);
            if (m.SQL_masse)
                uebergeben = m.SQL_masse->ids;
            m.Unload();
        });
        knoepfe.cmd_Massendatenverarbeitung->click();
    }
    // The order of the list is kept and not sorted by ID.
    EXPECT_EQ(uebergeben, (QVector<qint64> {2, 1}));
    EXPECT_EQ(suchen, 1);
    gelistet.clear(); // an empty list: nothing opens, nothing is searched
    knoepfe.cmd_Massendatenverarbeitung->click();
    knoepfe.cmd_alle_versandaufkleber->click();
    EXPECT_EQ(suchen, 1);
    // No event loop runs in the test, so objects marked with deleteLater are destroyed by this
    // call, while the local variables still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- The statistics area -----------------------------------------------------------------------

TYPED_TEST(KundendruckDb, StatistikbereichJahrEinheitUndDruck)
{
    Firma firma;
    forms::ScriptedDialogs dialoge;
    QWidget fenster;
    // The year box belongs to the window and is deleted with it; the statistics area just uses it.
    auto *jahr = new forms::ComboBox(&fenster);
    jahr->AddItem(QStringLiteral("2024"));
    jahr->AddItem(QStringLiteral("2023"));
    // The area asks for the customer through a reference to this variable, so assigning it later
    // switches the customer.
    qint64 kunde = 1;
    Statistikbereich s(&fenster, jahr,
                       {[&kunde] { return kunde; },
                        [] {
                            return QStringLiteral("Müller");
                        }});

    jahr->setListIndex(0); // the first choice of a year: unit "brutto"
    EXPECT_EQ(lesbar(s.Combo_Statistik_Auswahl_Einheit->currentText()), "brutto");
    // One row for each month, also for those without sales; row 3 is March with 2 x 11.90.
    EXPECT_EQ(s.Tabelle_Statistik->ListItems.Count(), 12);
    EXPECT_EQ(lesbar(s.Tabelle_Statistik->ListItems(3)->SubItems(2)), "23,80");
    EXPECT_EQ(s.ListView_Statistik_Detail->ListItems.Count(), 3);
    // Entry 3 is the count. Changing the unit alone must calculate the table again.
    s.Combo_Statistik_Auswahl_Einheit->setListIndex(3);
    EXPECT_EQ(lesbar(s.Tabelle_Statistik->ListItems(3)->SubItems(2)),
              "2"); // the line count as every month value
    EXPECT_EQ(s.Tabelle_Statistik->ListItems.Count(), 12); // emptied before each run
    // In 2023 there is one invoiced line, the 5.95 of 31 December.
    jahr->setListIndex(1);
    EXPECT_EQ(s.ListView_Statistik_Detail->ListItems.Count(), 1);
    s.anzeigen();
    EXPECT_EQ(s.SSTab_Statistik_Ansicht->currentIndex(), 0);

    // The print: the chart written, the report of the shown customer shown.
    jahr->setListIndex(0);
    // One click has to write the chart to the work folder and load the report with it.
    s.cmd_drucken->click();
    // Has to be asked before forms::instance, which can create the form itself and would hide that
    // nothing was printed.
    ASSERT_TRUE(forms::isInstanceLoaded<DataReport_Kunden_Statistik_001>());
    auto *bericht = forms::instance<DataReport_Kunden_Statistik_001>();
    EXPECT_TRUE(QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg")));
    EXPECT_EQ(lesbar(bericht->Sections(QStringLiteral("Kopfteil"))
                         .Controls(QStringLiteral("Empfaenger_Name"))
                         .Caption()),
              "Müller");
    // The chart must have arrived in the report's picture control, not just on disk.
    EXPECT_FALSE(bericht->Sections(QStringLiteral("Kopfteil"))
                     .Controls(QStringLiteral("Image1"))
                     .Picture()
                     .isNull());
    const QString text = pdf_text(*bericht);
    // The bread has no invoice but belongs in the report; the coffee was sold by the other
    // company.
    EXPECT_TRUE(text.contains(QStringLiteral("Brot"))) << lesbar(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Kaffee"))) << lesbar(text);
    // A second print while the first is open: the other customer's head, nothing left over.
    kunde = 2;
    s.cmd_drucken->click();
    // The report is fetched again, because the second print may have replaced the object the old
    // pointer refers to.
    bericht = forms::instance<DataReport_Kunden_Statistik_001>();
    const report::Section &kopf = bericht->Sections(QStringLiteral("Kopfteil"));
    EXPECT_EQ(lesbar(kopf.Controls(QStringLiteral("Empfaenger_Name")).Caption()),
              "Schmidt; \"Eck\"");
    // Customer 2 has no salutation and no street. In a report filled a second time, "Frau" and
    // "Lindenweg 5" of the first customer would otherwise remain in these labels.
    EXPECT_EQ(lesbar(kopf.Controls(QStringLiteral("Anrede")).Caption()), "");
    EXPECT_EQ(lesbar(kopf.Controls(QStringLiteral("Empfaenger_Strasse")).Caption()), "");
    // The report is unloaded and its pending deletion carried out before the test goes on with the
    // statistics area.
    bericht->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The customer without purchases in the year: the CSV button does nothing.
    jahr->setListIndex(1);
    // Customer 2 bought in 2024 only, so the list for 2023 is empty.
    EXPECT_EQ(s.ListView_Statistik_Detail->ListItems.Count(), 0);
    s.cmd_export_KundenVerk_to_csv->click();
    // Covers the whole test: neither the prints nor the click on the CSV button asked or reported
    // anything.
    EXPECT_TRUE(dialoge.shown().empty());
}

} // namespace
