/*
 * Checks article statistics, stock history, labels, CSV export and printed reports, first by
 * calling the functions directly and then through the article window. The database tests run once
 * per type in Datenbankarten: a fixture creates tables and, for the direct calls, a fixed set of
 * invoices and sales whose sums the expectations spell out. Results are compared as text, with
 * PDFs turned back into lines. Company data and the hand-over callbacks are global state, so
 * helpers set them and put them back or clear them. Expected dialogs have to be registered before
 * the action that opens them.
 */
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikeldruck.h"
#include "main/articles/artikelstatistik.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/ek_statistik.h"
#include "main/core/arbeitsplatz.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/exchange/Datenexport.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <string>

using namespace artikel;

namespace {

// The apostrophe would end an SQL string literal early, so any query that pasted this name into
// its text instead of binding it would fail here.
const QString name_tee = QStringLiteral("Tee d'Assam");

// Sales of the article on created and open invoices of two companies, a stock log and three
// articles with different codes.
template<typename Art> class ArtikeldruckDb : public ArtTestdatenbank<Art>
{
protected:
    // Tables come first because the inserts below need them. Dates, companies and names are chosen
    // so that a query with one condition missing gives a different sum in at least one test.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Artikelverwaltung::tabellen();
        t += pruef_DB_Artikel_Lager::tabellen();
        t += pruef_DB_Verkauf::tabellen();
        t += pruef_DB_Rechnung::tabellen();
        t += pruef_DB_Kunden::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(t));

        // Only customers 1 and 2 exist. The sale with customer 99 further down therefore finds no
        // buyer, which a query with an inner join on Kunden would lose.
        for (const auto &[id, name] : {std::pair {1, "Müller"}, std::pair {2, "Schmidt"}})
            schreiben("INSERT INTO Kunden (ID, Name) VALUES (?, ?)", {id, QString::fromUtf8(name)});
        // Nr, date, status, company
        const QVariantList rechnungen[] = {
            {1, QDate(2024, 3, 31), "ERSTELLT", 1},
            {2, QDate(2024, 3, 10), "OFFEN", 1},
            {3, QDate(2024, 2, 29), "ERSTELLT", 2},
            {4, QDate(2024, 4, 1), "ERSTELLT", 1},
            {5, QDate(2024, 2, 29), "ERSTELLT", 1},
            {5, QDate(2024, 6, 15), "ERSTELLT", 2}, // same number, other company
            {3, QDate(2024, 3, 1), "ERSTELLT", 1}, // company 1's own 3, no lines of its own
            {6, QDate(2023, 12, 31), "ERSTELLT", 1}, // the year before
        };
        // Numbers 3 and 5 occur for both companies, so an invoice is identified only by number and
        // company together. Joined by number alone, company 2's sale on invoice 3 would meet
        // company 1's own invoice 3, and company 1's sale on invoice 5 would be found twice.
        for (const QVariantList &r : rechnungen)
            schreiben("INSERT INTO Rechnung (Rechnung_Nr, Rechnung_Datum, Status, Mandant_ID) "
                      "VALUES (?, ?, ?, ?)",
                      r);
        // Re-Nr, customer, company, name, gross, net, VAT, EK, quantity, date
        const QVariant kein;
        // EK is the cost of one unit and the quantity multiplies it: the first line costs 4 * 2 =
        // 8. The second line has a null EK, which is not the same as a cost of 0 in the monthly
        // figures.
        const QVariantList verkaeufe[] = {
            {1, 1, 1, name_tee, 11.9, 10, 1.9, 4, 2, QDate(2024, 3, 30)},
            {1, 2, 1, name_tee, 23.8, 20, 3.8, kein, 1, QDate(2024, 3, 31)},
            {2, 1, 1, name_tee, 100, 100, 0, 1, 1, QDate(2024, 3, 10)}, // open invoice
            {3, 1, 2, name_tee, 100, 100, 0, 1, 1, QDate(2024, 2, 29)}, // other company
            {4, 99, 1, name_tee, 100, 100, 0, 1, 1, QDate(2024, 4, 1)}, // buyer deleted
            {6, 1, 1, name_tee, 50, 50, 0, 1, 1, QDate(2023, 12, 31)}, // the year before
            {5, 1, 1, name_tee, 5.95, 5, 0.95, 6, 1, QDate(2024, 2, 28)},
            {1, 1, 1, "Tee", 100, 100, 0, 1, 1, QDate(2024, 3, 30)}, // earlier name
        };
        // A row carries ten values and the time is appended as the eleventh. All sales share
        // 12:30, so time can never decide the order of two lines.
        for (const QVariantList &v : verkaeufe)
            schreiben("INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, Mandant_ID, "
                      "Artikel_Bezeichnung, VK_Gesamt, VK_Gesamt_netto, MwSt, EK, Menge, "
                      "Verkauf_Datum, Verkauf_Zeit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      v + QVariantList {QTime(12, 30)});

        // Artikel_Nr, name, EAN, SN
        const QVariantList artikel[] = {
            {"A-1", "Apfeltee", "111", ""},
            {"B-2", "Birnentee; \"grün\"", "", "S2"},
            {"C-3", "Chai", "333", "S3"},
        };
        // VK_brutto and the unit are the same for all three articles, and VK is not set at all.
        // The catalogue test relies on that empty net price.
        for (const QVariantList &a : artikel)
            schreiben("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN, SN, VK_brutto, "
                      "Einheit) VALUES (?, ?, ?, ?, 2.5, 'Stk')",
                      a);
    }

    // Datenbank_schreiben gives back an error text, and an empty one means success. ASSERT_EQ
    // leaves only this helper, so a caller goes on with its next statement after a failed insert,
    // though the test is already marked as failed.
    static void schreiben(const char *sql, const QVariantList &werte)
    {
        ASSERT_EQ(lesbar(Public::Datenbank_schreiben(QString::fromUtf8(sql), werte)), "");
    }

    // Logs the stock level reached at a moment, not the difference: entries 3 and 12.5 mean the
    // stock rose to 12.5.
    static void bestand(int art, double neu, const QDateTime &zeit)
    {
        schreiben("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_neu, timestamp1) VALUES "
                  "(?, ?, ?)",
                  {art, neu, zeit});
    }

    // The list's selection as the window keeps it, in the default view and order.
    static Artikelauswahl liste(const Listensteuerung &s = {})
    {
        return artikelliste_abfrage(s, aktuelle_datenbankart()).SQL_Bedingung_Artikelliste;
    }
};

// Instantiates the typed tests once for each type in Datenbankarten, with Artname supplying the
// name shown for that type. A change to an expectation must therefore hold for all database types.
TYPED_TEST_SUITE(ArtikeldruckDb, Datenbankarten, Artname);

// --- Sales statistics --------------------------------------------------------------------------

TYPED_TEST(ArtikeldruckDb, MonatsstatistikZaehltNurErstellteRechnungenDesMandanten)
{
    // Arguments are year, unit, article name and company. Of the eight sales only four belong
    // here: the others are on an open invoice, of another company, of another year or under an
    // earlier name.
    const std::optional<Artikelstatistik> s =
        artikel_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), name_tee, 1);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->monate.size(), 12);
    // The list index is the month minus one, so at(1) is February and the label carries no leading
    // zero.
    EXPECT_EQ(s->monate.at(1).Zeitraum, QStringLiteral("2.2024"));
    // Brutto, Netto, MwSt, lines (not quantities), EK, profit; a line without EK adds to
    // Netto only.
    EXPECT_EQ(lesbar(monatszellen(s->monate.at(1))),
              "{\"5,95\", \"5,00\", \"0,95\", \"1\", \"6,00\", "
              "\"-1,00\"}");
    // March adds two lines of invoice 1: 11,90 + 23,80 = 35,70 gross and 10 + 20 = 30 net. The
    // cost is 4 * 2 = 8. The profit is 10 - 8 = 2, because the line without EK brings its 20 net
    // into the turnover but nothing into the profit.
    EXPECT_EQ(lesbar(monatszellen(s->monate.at(2))),
              "{\"35,70\", \"30,00\", \"5,70\", \"2\", \"8,00\", "
              "\"2,00\"}");
    // The line whose buyer was deleted is turnover all the same.
    EXPECT_EQ(lesbar(monatszellen(s->monate.at(3))),
              "{\"100,00\", \"100,00\", \"0,00\", \"1\", \"1,00\", \"99,00\"}");
    // Index 11 would show 50 if the sale of 31.12.2023 were matched by month without the year.
    // Index 5 is June, where company 2's invoice 5 would show up if invoices were joined by number
    // alone.
    for (int m : {0, 4, 5, 11})
        EXPECT_EQ(lesbar(monatszellen(s->monate.at(m))),
                  "{\"0,00\", \"0,00\", \"0,00\", \"0\", \"0,00\", \"0,00\"}");
    // The chart takes its points as one string, separated by "*" and with a decimal point, unlike
    // the table cells with their comma and two places.
    EXPECT_EQ(lesbar(monatsstatistik::daten(s->monate, s->einheit)),
              "0*5.95*35.7*100*0*0*0*0*0*0*0*0");
    EXPECT_EQ(lesbar(monatsstatistik::daten(s->monate, netto_linie())),
              "0*5*30*100*0*0*0*0*0*0*0*0");
    EXPECT_EQ(lesbar(monatsstatistik::daten(s->monate, ek_linie())), "0*6*8*1*0*0*0*0*0*0*0*0");
    // The profit line is net minus cost of the whole month: 30 - 8 = 22 in March, where the table
    // cell says 2,00. The line without EK counts here with its full 20 net. February gives 5 - 6 =
    // -1, so the line can go below zero.
    EXPECT_EQ(lesbar(monatsstatistik::daten(s->monate, gewinn_linie())),
              "0*-1*22*99*0*0*0*0*0*0*0*0");
    // Both axes end at 100, the turnover of April, although the highest single profit is 99.
    EXPECT_DOUBLE_EQ(monatsstatistik::achse(s->monate, s->einheit), 100);
    EXPECT_DOUBLE_EQ(gewinn_achse(s->monate), 100);

    // Every line: Brutto, netto, VAT, date, time, buyer, cost, profit, number.
    QStringList zeilen;
    for (const QStringList &z : s->verkaeufe)
        zeilen << z.join(QLatin1Char('|'));
    EXPECT_EQ(zeilen.size(), 4);
    // The cost field is EK times quantity and the last field is the invoice number. The date is
    // that of the sale, 28.02., while the invoice itself is dated 29.02.
    EXPECT_EQ(lesbar(zeilen.value(0)), "5,95|5,00|0,95|28.02.2024|12:30:00|Müller|6,00|-1,00|5");
    // The deleted buyer leaves an empty field between two separators, so the later columns keep
    // their places.
    EXPECT_EQ(lesbar(zeilen.value(3)), "100,00|100,00|0,00|01.04.2024|12:30:00||1,00|99,00|4");
    // The two middle lines belong to the same invoice. They are sorted here before comparing, so
    // the test does not tie the code to an order between them.
    zeilen = zeilen.mid(1, 2);
    zeilen.sort();
    // In this list a missing EK reads as cost 0,00 and the profit is the full net of 20,00,
    // whereas the month above leaves that line out of its profit.
    EXPECT_EQ(lesbar(zeilen),
              "{\"11,90|10,00|1,90|30.03.2024|12:30:00|Müller|8,00|2,00|1\", "
              "\"23,80|20,00|3,80|31.03.2024|12:30:00|Schmidt|0,00|20,00|1\"}");
}

TYPED_TEST(ArtikeldruckDb, MonatsstatistikNachEinheitOhneJahrUndOhneArtikel)
{
    // "Anzahl" counts sale lines. March shows 2 although the quantities add up to 2 + 1 = 3.
    const auto anzahl =
        artikel_statistik(QStringLiteral("2024"), QStringLiteral("Anzahl"), name_tee, 1);
    ASSERT_TRUE(anzahl);
    EXPECT_EQ(lesbar(monatsstatistik::daten(anzahl->monate, anzahl->einheit)),
              "0*1*2*1*0*0*0*0*0*0*0*0");
    EXPECT_DOUBLE_EQ(monatsstatistik::achse(anzahl->monate, anzahl->einheit), 2);
    // Company 2 has one sale, on its invoice 3 in February. Its invoice 5 in June has no lines of
    // that company and adds nothing.
    const auto andere =
        artikel_statistik(QStringLiteral("2024"), QStringLiteral("Netto"), name_tee, 2);
    ASSERT_TRUE(andere); // an unknown unit shows the gross sums
    EXPECT_EQ(lesbar(monatsstatistik::daten(andere->monate, andere->einheit)),
              "0*100*0*0*0*0*0*0*0*0*0*0");

    // Without a year there is no result at all. A name of blanks does give a result, but one
    // flagged ohne_artikel and without months, so callers must test that flag before they index
    // monate.
    EXPECT_FALSE(artikel_statistik(QString(), QStringLiteral("brutto"), name_tee, 1));
    const auto ohne = artikel_statistik(QStringLiteral("2024"), QString(), QStringLiteral("  "), 1);
    ASSERT_TRUE(ohne);
    EXPECT_TRUE(ohne->ohne_artikel);
    EXPECT_TRUE(ohne->monate.isEmpty());
}

TYPED_TEST(ArtikeldruckDb, MonatsstatistikNachFehlerOhneZahlen)
{
    // A month that cannot be read must not show as a month without sales.
    this->schreiben("DROP TABLE Rechnung", {});
    // Dropping Rechnung makes the reading fail while the table of sales is still there. The
    // optional stays filled and carries the error in fehler, so a caller has to look at fehler,
    // not only at whether a result came back.
    const auto s = artikel_statistik(QStringLiteral("2024"), QStringLiteral("brutto"), name_tee, 1);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->fehler.isEmpty());
    EXPECT_TRUE(s->monate.isEmpty());
    EXPECT_TRUE(s->verkaeufe.isEmpty());
    // The database's own message is appended unchanged after two carriage returns.
    EXPECT_EQ(statistik_fehler_text(QStringLiteral("no such table: Rechnung")),
              QStringLiteral("Die Verkaufsstatistik konnte nicht gelesen werden, es werden keine "
                             "Zahlen angezeigt.\r\rno such table: Rechnung"));
}

// --- Stock history -----------------------------------------------------------------------------

TYPED_TEST(ArtikeldruckDb, BestandsverlaufGanzUndImZeitraum)
{
    // Entries 1 and 4 lie exactly at midnight and entry 2 in the last second of its day, to test
    // the edges of a period. Article 8 has an entry in between that must not appear in article 7's
    // history.
    this->bestand(7, 3, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    this->bestand(7, 12.5, QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    this->bestand(8, 99, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    this->bestand(7, 7, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));

    const Bestandsverlauf ganz = bestandsverlauf_lesen(7, std::nullopt);
    EXPECT_EQ(lesbar(ganz.daten), "3*12.5*7");
    EXPECT_EQ(ganz.anzahl, 3);
    EXPECT_DOUBLE_EQ(ganz.achse, 12.5);
    // An entry at midnight is labelled with its date alone, any other also with its time. The
    // labels use the same "*" separator as the values, so both strings have the same number of
    // parts.
    EXPECT_EQ(lesbar(ganz.beschriftungen), "01.03.2024*05.03.2024 23:59:59*06.03.2024");
    EXPECT_EQ(lesbar(ganz.erste_zeit), "01.03.2024");
    EXPECT_EQ(lesbar(ganz.letzte_zeit), "06.03.2024");

    // The last day counts in full: 5 March 23:59:59 is inside and 6 March 00:00 is outside. A
    // comparison with the bare end date would lose the first, and one that includes the following
    // midnight would add the second.
    const Bestandsverlauf bis_5 =
        bestandsverlauf_lesen(7, std::pair {QDate(2024, 3, 1), QDate(2024, 3, 5)});
    EXPECT_EQ(lesbar(bis_5.daten), "3*12.5");

    // A start after the end is not swapped but yields no entries. The chart string is then a
    // single "0" rather than empty, so only anzahl tells an empty history from a stock of 0.
    const Bestandsverlauf verdreht =
        bestandsverlauf_lesen(7, std::pair {QDate(2024, 3, 6), QDate(2024, 3, 1)});
    EXPECT_EQ(lesbar(verdreht.daten), "0");
    EXPECT_EQ(verdreht.anzahl, 0);
    EXPECT_DOUBLE_EQ(verdreht.achse, 0);
    EXPECT_EQ(lesbar(verdreht.beschriftungen), "");
}

// --- Labels ------------------------------------------------------------------------------------

TYPED_TEST(ArtikeldruckDb, EtikettenOhneLeereCodesUndAngehaengt)
{
    // The queue already holds one entry, which shows that labels are added behind existing ones.
    // The item text is the first column, and SubItems(1) is the second, the article's ID.
    forms::ListView schlange;
    schlange.ColumnHeaders.Add(QStringLiteral("Code"));
    schlange.ColumnHeaders.Add(QStringLiteral("ID"));
    schlange.ListItems.Add(QStringLiteral("alt"))->setSubItems(1, QStringLiteral("9"));

    // Article A-1 has an empty SN and gets no label, which leaves two of the three articles.
    const QVector<Etikett> sn = etiketten_lesen(this->liste(), QStringLiteral("SN"));
    QStringList codes;
    for (const Etikett &e : sn)
        codes << e.code;
    EXPECT_EQ(lesbar(codes), "{\"S2\", \"S3\"}");
    // The count covers the whole queue and not just the labels added now: 1 + 2 = 3, and 3 + 2 = 5
    // after the second call.
    EXPECT_EQ(lesbar(etiketten_anhaengen(schlange, sn)), "Anzahl: 3");
    // A second press queues them again; a list sorted by the user gives the same labels.
    Listensteuerung sortiert;
    sortiert.Sortier_Spalte = QStringLiteral("Artikel_Bezeichnung");
    sortiert.Sortier_Richtung = QStringLiteral("rückwärts");
    EXPECT_EQ(lesbar(etiketten_anhaengen(
                  schlange, etiketten_lesen(this->liste(sortiert), QStringLiteral("SN")))),
              "Anzahl: 5");
    // Items count from 1: "alt", then two labels from the first call, then two from the second, so
    // item 4 starts the second batch. Sorted backwards by name, Chai's S3 would come first. S2 at
    // this place shows that the labels do not follow the user's sorting.
    EXPECT_EQ(lesbar(schlange.ListItems(4)->Text()), "S2");
    EXPECT_EQ(lesbar(schlange.ListItems(4)->SubItems(1)), lesbar(sn.at(0).id));

    EXPECT_EQ(etiketten_lesen(this->liste(), QStringLiteral("EAN")).size(), 2);
    // A selection whose order is empty yields no labels, even though its condition would still
    // match articles.
    Artikelauswahl ohne_ordnung = this->liste();
    ohne_ordnung.ordnung.clear();
    EXPECT_TRUE(etiketten_lesen(ohne_ordnung, QStringLiteral("EAN")).isEmpty());
}

// --- CSV export --------------------------------------------------------------------------------

// The list goes to the export designer with its condition and values: the chosen columns of the
// filtered list's rows in its order, a name with ";" and quotes one field.
TYPED_TEST(ArtikeldruckDb, CsvExportUeberDenExportdesignerMitDerListenbedingung)
{
    // The export designer works with tables of its own, which the fixture does not create.
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenexport::tabellen()));
    // The search "tee" matches Apfeltee and Birnentee but not Chai, and the backward sorting puts
    // Birnentee first. A file that ignored the filter would have three lines, and one that ignored
    // the order would start with A-1.
    Listensteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("Artikel_Bezeichnung");
    s.txt_Suchstring = QStringLiteral("tee");
    s.Sortier_Spalte = QStringLiteral("Artikel_Bezeichnung");
    s.Sortier_Richtung = QStringLiteral("rückwärts");
    const QString datei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/liste.csv");
    int geoeffnet = 0;
    // The hook plays the user while the export window is open modally. The cast is valid only as
    // long as Datenexport is the one form that opens here, and the counter then confirms that it
    // opened exactly once.
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        ++geoeffnet;
        EXPECT_EQ(d.UEBERGABE_Fenster_export, QStringLiteral("Artikelverwaltung"));
        EXPECT_EQ(d.EXP_Ordner, QStringLiteral("Artikelverwaltung"));
        EXPECT_EQ(d.Combo_Tabelle->currentText(), QStringLiteral("Artikel"));
        EXPECT_FALSE(d.Combo_Tabelle->isEnabled());
        for (const char *feld : {"Artikel.Artikel_Nr", "Artikel.Artikel_Bezeichnung"}) {
            // Selects the entry whose text is the column's full name, then takes it over. The
            // order of the two takeovers becomes the order of the columns in the file.
            for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i)
                if (d.Tabelle_Ergebnis->ListItems(i)->Text() == QLatin1String(feld))
                    d.Tabelle_Ergebnis->setSelectedItem(d.Tabelle_Ergebnis->ListItems(i));
            d.cmd_uebernehme_selektierte_Adr_Click();
        }
        d.txt_export_CSV->setText(datei);
        d.cmd_uebernehmen_Click();
    });
    forms::ScriptedDialogs dialoge;
    // The question appears during the export call, so its answer has to be scripted beforehand.
    // Answering No keeps the test from starting another program with the file.
    dialoge.expectMessage(QStringLiteral("Die Daten wurden exportiert nach:\r") + datei
                              + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard "
                                               "Programm dieses Datei Typs geöffnet werden?"),
                          forms::vbNo, QStringLiteral("Datenexport"));
    artikelliste_csv_exportieren(this->liste(s));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_TRUE(dialoge.verify());

    QStringList zeilen;
    // The export is written in code page 1252. Read as UTF-8, the "ü" of "grün" would not compare
    // equal.
    ASSERT_TRUE(text::readCp1252Lines(datei, zeilen));
    // Only the field with a semicolon and quotes is enclosed, and its inner quotes are doubled.
    // Each line also ends with a semicolon after the last column.
    EXPECT_EQ(zeilen,
              (QStringList {QStringLiteral("B-2;\"Birnentee; \"\"grün\"\"\";"),
                            QStringLiteral("A-1;Apfeltee;")}));
}

// --- Reports -----------------------------------------------------------------------------------

class Firma
{
public:
    // Fills the global company data that the report headers print. The logo path points to a file
    // that does not exist, so the reports must also come out without a picture.
    Firma()
    {
        Public::Mandant_Name = QStringLiteral("Teeladen Nord");
        Public::Mandant_Strasse = QStringLiteral("Hafenstraße 3");
        Public::Mandant_PLZ = QStringLiteral("24103");
        Public::Mandant_Ort = QStringLiteral("Kiel");
        Public::Mandant_Tel1 = QStringLiteral("0431 12345");
        Public::Mandant_Bild1 = QStringLiteral("/gibt/es/nicht.png");
    }
    // Clears the fields rather than restoring earlier values. The object has to live until the
    // report has been exported, or the header lines would be empty.
    ~Firma()
    {
        for (QString *w : {&Public::Mandant_Name, &Public::Mandant_Strasse, &Public::Mandant_PLZ,
                           &Public::Mandant_Ort, &Public::Mandant_Tel1, &Public::Mandant_Bild1})
            w->clear();
    }
};

// Exports the report, has qpdf check the file's structure and returns the text lines found in it.
// The folder is deleted on return, so the text must be read before that. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
QStringList pdf_zeilen(report::DataReport &bericht)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("bericht.pdf"));
    EXPECT_TRUE(bericht.ExportReport(pdf));
    EXPECT_EQ(pdfwerkzeug::qpdfCheck(pdf).exitCode, 0);
    return pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf));
}

TYPED_TEST(ArtikeldruckDb, StatistikdruckZeigtKopfUndDieVerkaeufe)
{
    Firma firma;
    // The reports take the currency text from the settings and the free texts from a section named
    // after the report, so both must be written before the header is filled.
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("txt_währung_Kurzname"), QStringLiteral("EUR"));
    Public::config_ini_schreiben(QStringLiteral("DataReport_Artikel_Statistik_001"),
                                 QStringLiteral("Fuss_Freitext02"), QStringLiteral("Danke!"));
    Datareport_Artikel_Statistik_001 bericht;
    // The fourth value is the net price and the fifth the gross price. This report prints only the
    // gross one, and the picture path again names a missing file.
    Kopfartikel a {QStringLiteral("T-7"),     name_tee,
                   QStringLiteral("kräftig"), QStringLiteral("10"),
                   QStringLiteral("11,90"),   QStringLiteral("/fehlt.jpg")};
    kopfteil_fuellen(bericht, Artikelbericht::Statistik, a);
    // The five expected sales add up to 50 + 5,95 + 11,90 + 23,80 + 100 = 191,65 gross, 185 net
    // and 0,95 + 1,90 + 3,80 = 6,65 VAT.
    bericht.setDataSource(statistik_verkaeufe(name_tee, 1).oeffnen());
    // Every sale of the article on the company's created invoices, of every year ("Vorhandene
    // Verkäufe dieses Artikel" names none): open invoices, other companies and sales under an
    // earlier name stay out, a sale whose buyer was deleted counts; the lines come by date, the
    // amounts without a format as they are, the VAT and the sums with two places.
    EXPECT_EQ(
        lesbar(pdf_zeilen(bericht)),
        lesbar(QStringList {"Teeladen Nord", "0431 12345", "24103 Kiel", "Artikel Nr.: T-7",
                            "Artikel: Tee d'Assam", "Preis: 11,90 EUR", "Info1: kräftig",
                            "Vorhandene Verkäufe dieses Artikel",
                            "VK brutto VK netto MwSt. Verkaufdatum Uhrzeit",
                            "50 50 0,00 31.12.2023 12:30:00", "5,95 5 0,95 28.02.2024 12:30:00",
                            "11,9 10 1,90 30.03.2024 12:30:00", "23,8 20 3,80 31.03.2024 12:30:00",
                            "100 100 0,00 01.04.2024 12:30:00", "191,65 185,00 6,65", "Danke!"}));
}

TYPED_TEST(ArtikeldruckDb, KatalogeZeigenArtikelUndListe)
{
    Firma firma;
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("txt_währung_Kurzname"), QStringLiteral("€"));
    Public::config_ini_schreiben(QStringLiteral("Datareport_Artikel_Katalog_001"),
                                 QStringLiteral("Kopf_Freitext01"), QStringLiteral("Neu im Laden"));
    Datareport_Artikel_Katalog_001 einzel;
    // The single-article report gets its article from this header and not from the rows of its
    // data source.
    kopfteil_fuellen(einzel, Artikelbericht::Einzelartikel,
                     {QStringLiteral("C-3"), QStringLiteral("Chai"), QStringLiteral("würzig"),
                      QStringLiteral("2,10"), QStringLiteral("2,50"), QString()});
    einzel.setDataSource(katalog_artikel(this->liste()).oeffnen());
    EXPECT_EQ(lesbar(pdf_zeilen(einzel)),
              lesbar(QStringList {"Teeladen Nord", "Hafenstraße 3", "24103 Kiel", "Neu im Laden",
                                  "Artikel Nr.: C-3", "Artikel: Chai", "Einzelpreis 2,50 €",
                                  "(brutto):", "Einzelpreis 2,10 €", "(netto):", "Info1: würzig"}));
    // The data source holds all three articles, yet the report stays at one page. One page per row
    // would give three.
    EXPECT_EQ(einzel.pageCount(), 1);

    Datareport_Artikel_Katalog_002 liste;
    // The list report shows no single article, so its header gets an empty one and only the
    // company data appears.
    kopfteil_fuellen(liste, Artikelbericht::Artikelliste, {});
    // Only C-3 gets a net price, which must be written before the data source is opened. The other
    // two rows then end after the gross price, and B-2's empty EAN leaves no mark in the extracted
    // text.
    ASSERT_EQ(lesbar(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET VK = 2.1 WHERE Artikel_Nr = 'C-3'"))),
              "");
    liste.setDataSource(katalog_artikel(this->liste()).oeffnen());
    EXPECT_EQ(lesbar(pdf_zeilen(liste)),
              lesbar(QStringList {"Teeladen Nord", "0431 12345", "24103 Kiel",
                                  "Artikel Nr. EAN Einheit Artikel brutto Preis netto Preis",
                                  "A-1 111 Stk Apfeltee 2,50", "B-2 Stk Birnentee; \"grün\" 2,50",
                                  "C-3 333 Stk Chai 2,50 2,10"}));
}

// --- Hand-overs --------------------------------------------------------------------------------

class Verweise
{
public:
    // Replaces the global callbacks with ones that record their calls. The previous set is copied
    // in the initializer list, before the body overwrites it. The callbacks hold this, so the
    // object must stay where it was created.
    Verweise()
        : vorher_(artikelverweise())
    {
        Artikelverweise v;
        v.nachbestellung_vormerken = [this](const QString &id) {
            aufrufe << "bestellen " + id;
        };
        v.kunde_zeigen = [this](const QString &name) {
            aufrufe << "kunde " + name;
        };
        v.rechnung_zeigen = [this](const QString &nr) {
            aufrufe << "rechnung " + nr;
        };
        artikelverweise_setzen(v);
    }
    // Puts the earlier callbacks back. Otherwise the global set would keep pointers to an object
    // that no longer exists, and the next test to use them would write into it.
    ~Verweise() { artikelverweise_setzen(vorher_); }
    QStringList aufrufe;

private:
    Artikelverweise vorher_;
};

TEST(Artikelverweise, NachbestellungNurMitPos)
{
    Verweise v;
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Der Artikel muss zuerst auf POS gesetzt werden ,bevor "
                                         "diese Funktion genutzt werden kann!"),
                          forms::vbOK, QString());
    // The first argument is the POS setting as the window shows it, and the second is the
    // article's ID. With "nein" the message appears and nothing is handed over, so only the second
    // call reaches the recorder.
    akt_artikel_bestellen(QStringLiteral("nein"), QStringLiteral("12"));
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    akt_artikel_bestellen(QStringLiteral("ja"), QStringLiteral("12"));
    EXPECT_EQ(lesbar(v.aufrufe), "{\"bestellen 12\"}");
}

TEST(Artikelverweise, KundeUndRechnungNachRechtUndFrage)
{
    Verweise v;
    forms::ScriptedDialogs dialoge;
    // Collects the name of each right that is asked for, which shows whether the functions got as
    // far as the check.
    QStringList rechte;
    const auto erlaubt = [&rechte](const QString &r) {
        rechte << r;
        return true;
    };
    const auto verweigert = [&rechte](const QString &r) {
        rechte << r;
        return false;
    };
    // An empty name, an empty number and the number "0" all stand for no target. They end before
    // the right is asked, so the list must still be empty.
    kunde_der_zeile_zeigen(QString(), erlaubt);
    rechnung_der_zeile_zeigen(QStringLiteral("0"), erlaubt);
    rechnung_der_zeile_zeigen(QString(), erlaubt);
    EXPECT_TRUE(rechte.isEmpty());
    // A refused right ends the call before the question. No answer has been scripted at this
    // point, so a dialog here would be unexpected.
    kunde_der_zeile_zeigen(QStringLiteral("Müller"), verweigert);
    // Answers are used in this order: the customer first with No, then with Yes, and the invoice
    // with Yes.
    dialoge
        .expectMessage(QStringLiteral("Wollen Sie den Kunden Müller anzeigen?"), forms::vbNo,
                       QStringLiteral("Kunde Details öffnen"))
        .expectMessage(QStringLiteral("Wollen Sie den Kunden Müller anzeigen?"), forms::vbYes,
                       QStringLiteral("Kunde Details öffnen"))
        .expectMessage(QStringLiteral("Wollen Sie die Rechnung 17 anzeigen?"), forms::vbYes,
                       QStringLiteral("Rechnung öffnen"));
    kunde_der_zeile_zeigen(QStringLiteral("Müller"), erlaubt);
    kunde_der_zeile_zeigen(QStringLiteral("Müller"), erlaubt);
    rechnung_der_zeile_zeigen(QStringLiteral("17"), erlaubt);
    // Three entries for customers come from the refused call, the No and the Yes: the right is
    // asked again each time. Of these only the Yes leads to a hand-over.
    EXPECT_EQ(lesbar(rechte),
              "{\"PW_Kundenverwaltung\", \"PW_Kundenverwaltung\", "
              "\"PW_Kundenverwaltung\", \"PW_Rechnungsverwaltung\"}");
    EXPECT_EQ(lesbar(v.aufrufe), "{\"kunde Müller\", \"rechnung 17\"}");
}

TEST(Artikelstatistik, Werttext)
{
    // Input has a decimal point and output a comma, with at least two places. Further places are
    // kept, not rounded, so "12.345" becomes "12,345", where the comma is the decimal sign. Dots
    // group thousands, and an empty text counts as zero.
    const std::pair<const char *, const char *> faelle[] = {
        {"12", "12,00"},        {"12.5", "12,50"},
        {"12.345", "12,345"},   {"-3", "-3,00"},
        {"0", "0,00"},          {"", "0,00"},
        {"0.5", "0,50"},        {"12.3456", "12,3456"},
        {"1234.5", "1.234,50"}, {"-1234567", "-1.234.567,00"},
        {"999.999", "999,999"},
    };
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(lesbar(werttext(QString::fromLatin1(ein))), aus) << ein;
}

// --- The window ----------------------------------------------------------------------------------

template<typename Art> class ArtikeldruckFenster : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // A failed ASSERT inside the helper would leave only the helper. This wrapper makes it end
        // the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(artikelfenster_tabellen_anlegen());
        // The statistics tab reads invoices and buyers.
        QVector<schema::Tabelle> t = pruef_DB_Rechnung::tabellen();
        t += pruef_DB_Kunden::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(t));
    }
    // Windows marked with deleteLater are destroyed only when their DeferredDelete events are
    // handled, and no event loop is running here. They are sent by hand so that the windows are
    // gone before the base class takes the database down.
    void TearDown() override
    {
        artikelfenster_schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ArtTestdatenbank<Art>::TearDown();
    }
    static void artikel(const QString &name, double ek, double bestand, double mwst)
    {
        ASSERT_EQ(lesbar(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, EK, Bestand, "
                                     "MwSt_Satz) VALUES (?, ?, ?, ?)"),
                      {name, ek, bestand, mwst})),
                  "");
    }
    // Being a fixture member, it outlives the test body and is still there when TearDown closes
    // the windows.
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(ArtikeldruckFenster, Datenbankarten, Artname);

// Cents in the German form with grouping: 182064383 -> "1.820.643,83".
std::string euro(qint64 cent)
{
    // The sign is taken off first, because the remainder of a negative number would be negative
    // too and "-" would count as a digit in the grouping.
    const bool minus = cent < 0;
    qint64 rest = minus ? -cent : cent;
    const std::string ziffern = std::to_string(rest / 100);
    std::string ganz;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes in where the number of digits still to come is a multiple of three. With the
        // 7 digits of 1820643 that is at i = 1 (6 left) and i = 4 (3 left), giving 1.820.643.
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            ganz += '.';
        ganz += ziffern[i];
    }
    const qint64 c = rest % 100;
    return (minus ? "-" : "") + ganz + "," + (c < 10 ? "0" : "") + std::to_string(c);
}

// Half away from zero: the value in units of 1/teiler cent.
qint64 cent_gerundet(qint64 wert, qint64 teiler)
{
    // Doubling both sides adds half a unit without fractions: 25 by 10 gives (50 + 10) / 20 = 3,
    // 24 gives 58 / 20 = 2. Working on the absolute value and restoring the sign turns -25 into
    // -3. The divisor must be positive.
    const qint64 betrag = (std::abs(wert) * 2 + teiler) / (2 * teiler);
    return wert < 0 ? -betrag : betrag;
}

// The overview's money in the German form with two decimals and grouping, exact over many
// articles; the gross value per rate from the net sum of that rate, the total from the two.
TYPED_TEST(ArtikeldruckFenster, LagerwerteJeSteuersatz)
{
    struct Zeile
    {
        const char *name;
        qint64 ek_cent;
        qint64 bestand_zehntel;
        int satz;
    };
    // Whole cents and tenths keep the expected sums free of floating-point error. Negative stock,
    // a rate of 0, a large value and a half-cent result are all among the rows.
    const Zeile zeilen[] = {{"A", 200, 100, 19},
                            {"B", 500, -20, 7},
                            {"C", 100, 30, 0}, // rate 0: net value only
                            {"D", 182063, 10000, 19},
                            {"E", 33, 25, 7}};
    // Cents times tenths of a unit gives thousandths of a euro: 200 * 100 = 20000, which is 20,00
    // euro.
    qint64 ek_tausendstel = 0, bestand = 0;
    std::map<int, qint64> je_satz; // net purchase value per rate, thousandths
    for (const Zeile &z : zeilen) {
        // The fixture is a base class that depends on the template parameter, so its members are
        // found only through this->.
        this->artikel(QString::fromLatin1(z.name), double(z.ek_cent) / 100.0,
                      double(z.bestand_zehntel) / 10.0, z.satz);
        ek_tausendstel += z.ek_cent * z.bestand_zehntel;
        je_satz[z.satz] += z.ek_cent * z.bestand_zehntel;
        bestand += z.bestand_zehntel;
    }
    // Gross: net * (100 + rate) in 1/100000 euro, rounded to cents.
    const qint64 brutto19 = cent_gerundet(je_satz[19] * 119, 1000);
    // Stock below zero carries through with its sign: -10000 + 825 = -9175 thousandths, times 107
    // is -981725, and divided by 1000 this rounds to -982 cents, or "-9,82".
    const qint64 brutto7 = cent_gerundet(je_satz[7] * 107, 1000);
    // The tenths add up to 10135, shown as "1013,5": the quantity has no grouping, and the decimal
    // appears only when it is not zero.
    const std::string menge = std::to_string(bestand / 10)
        + (bestand % 10 ? "," + std::to_string(std::abs(bestand % 10)) : std::string());

    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    // The list shows first; the overview reads every article once the window has painted.
    EXPECT_EQ(lesbar(f->lbl_Anzahl_DS->text()), std::to_string(std::size(zeilen)));
    EXPECT_EQ(lesbar(f->lbl_Lager_EK->text()), "0,00");
    // The totals stay at 0,00 until this call, because opening the window fills only the list.
    // Checks on the overview have to come after it.
    artikelfenster_nachladen();
    // The net sum is 1820643825 thousandths, exactly half a cent above 182064382 cents. Only
    // rounding half away from zero gives 1.820.643,83.
    EXPECT_EQ(lesbar(f->lbl_Lager_EK->text()), euro(cent_gerundet(ek_tausendstel, 10)));
    EXPECT_EQ(lesbar(f->lblbez_Lager_EK_mwst1->text()), "EK brutto (19%)");
    EXPECT_EQ(lesbar(f->lblbez_Lager_EK_mwst2->text()), "EK brutto ( 7%)");
    EXPECT_EQ(lesbar(f->lbl_Lager_EK_mwst1->text()), euro(brutto19));
    EXPECT_EQ(lesbar(f->lbl_Lager_EK_mwst2->text()), euro(brutto7));
    // The total adds the two amounts already rounded to cents. Article C with rate 0 is in the net
    // value but not in this sum.
    EXPECT_EQ(lesbar(f->lbl_Lager_EK_brutto->text()), euro(brutto19 + brutto7));
    EXPECT_EQ(lesbar(f->lbl_Lager_anzahl_artikel->text()), std::to_string(std::size(zeilen)));
    EXPECT_EQ(lesbar(f->lbl_Lager_gesamtmenge->text()), menge);
    EXPECT_EQ(lesbar(f->lbl_Lager_vk_netto->text()), "0,00"); // no sales prices: kept
}

TYPED_TEST(ArtikeldruckFenster, OhneArtikelDesZweitenSatzesBleibtDessenWert)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    artikelfenster_nachladen();
    EXPECT_EQ(lesbar(f->lbl_Lager_EK_mwst2->text()), "0,00");
    // 2,00 euro * 10 = 2000 cents net, and 2000 * 119 / 100 = 2380 cents, or 23,80. The second
    // rate has no article and adds nothing.
    EXPECT_EQ(lesbar(f->lbl_Lager_EK_brutto->text()), euro(cent_gerundet(2000 * 119, 100)));
}

TYPED_TEST(ArtikeldruckFenster, StatistikreiterFuelltZwoelfMonateUndGrafikKopie)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    // Changing to the tab is enough to fill it. The article has no sales, yet the table must still
    // have a row for each of the twelve months.
    f->SSTab1->setCurrentIndex(6);
    EXPECT_EQ(lesbar(f->Combo_Statistik_Auswahl_Einheit->currentText()), "brutto");
    EXPECT_EQ(f->Tabelle_Statistik->ListItems.Count(), 12);
    EXPECT_EQ(lesbar(f->Tabelle_Statistik->ListItems(1)->SubItems(1)),
              QStringLiteral("1.%1").arg(QDate::currentDate().year()).toStdString());
    EXPECT_EQ(lesbar(f->Lbl_Artikel_name->text()), "A");

    this->dialoge.expectMessage(
        QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert und kann von Ihnen in "
                       "anderen Anwendungen wieder eingefügt werden."),
        forms::vbOK, QStringLiteral("Grafik in Zwischenablage übergeben"));
    f->cmd_mail3_zwischenablage->click();
    EXPECT_EQ(this->dialoge.shown().back().icon(), forms::vbInformation);
    // Windows not there yet keep their buttons disabled.
    EXPECT_FALSE(f->cmd_Kundenverwaltung->isEnabled());
    EXPECT_FALSE(f->cmd_Drucke_ALLE_BARCODES->isEnabled());
    EXPECT_FALSE(f->cmd_EAN_Code_erstellen->isEnabled());
    EXPECT_TRUE(f->cmd_export_grid_to_csv->isEnabled());
}

// Purchase-price figures that cannot be read are told and marked in their boxes, never shown as
// an article without goods receipts; no empty average is offered as the new EK.
TYPED_TEST(ArtikeldruckFenster, UnlesbareEinkaufspreiseWerdenGemeldet)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    // The table is dropped after the window has opened, so that the failure happens when the
    // purchase-price tab reads it. The message must be scripted before the tab changes, since the
    // change itself triggers the reading.
    this->ausfuehren(QStringLiteral("DROP TABLE Wareneingaenge"));
    this->dialoge.expectMessage(ek_lesefehler_text, forms::vbOK, QStringLiteral("Einkaufspreise"));
    f->SSTab1->setCurrentIndex(4);
    EXPECT_TRUE(this->dialoge.verify());
    for (const char *name : {"txt_EK_netto_durchschnitt", "txt_EK_netto_summe",
                             "txt_EK_netto_durchschnitt_30days", "txt_EK_netto_summe_von_bis"}) {
        // findChild returns null when no label has that name, so this has to be checked before the
        // text is read.
        const auto *feld = f->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(feld, nullptr) << name;
        EXPECT_EQ(lesbar(feld->text()), lesbar(ek_fehlt_text)) << name;
    }
    EXPECT_EQ(f->txt_neuEK->ListCount(), 1);
}

// The purchase-price chart copies like the others; each export button shows its own preview
// while the mouse is over it, and none once it has left.
TYPED_TEST(ArtikeldruckFenster, EinkaufsgrafikKopieUndExportvorschauen)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    f->SSTab1->setCurrentIndex(4);
    // Emptied first, so that an image left by an earlier copy cannot make the check below pass.
    QGuiApplication::clipboard()->clear();
    this->dialoge.expectMessage(
        QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert und kann von Ihnen in "
                       "anderen Anwendungen wieder eingefügt werden."),
        forms::vbOK, QStringLiteral("Grafik in Zwischenablage übergeben"));
    QPushButton *kopie = f->cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard;
    ASSERT_TRUE(kopie->isVisibleTo(f));
    kopie->click();
    EXPECT_EQ(this->dialoge.shown().back().icon(), forms::vbInformation);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // The previews can be visible to the window only while their own tab is the current one.
    f->SSTab1->setCurrentIndex(0);
    const std::pair<QPushButton *, QLabel *> paare[] = {
        {f->cmd_export_grid_to_csv, f->Picture_export_grid_to_csv},
        {f->cmd_export_grid_to_Katalog, f->Picture_export_grid_to_Katalog},
        {f->cmd_export_grid_to_Katalog2, f->Picture_export_grid_to_Katalog2},
    };
    // Lists all previews not hidden at the moment, not just the one expected. A preview left open
    // by another button would therefore show up as a second name.
    const auto gezeigt = [&paare] {
        QStringList namen;
        for (const auto &[knopf, bild] : paare)
            if (!bild->isHidden())
                namen << bild->objectName();
        return namen;
    };
    EXPECT_TRUE(gezeigt().isEmpty());
    // No Leave event is sent between the buttons. Entering the next button must itself hide the
    // preview of the one before, or two names would be listed.
    for (const auto &[knopf, bild] : paare) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        QEvent hinein(QEvent::Enter);
        QCoreApplication::sendEvent(knopf, &hinein);
        EXPECT_EQ(gezeigt(), QStringList {bild->objectName()});
        EXPECT_FALSE(bild->pixmap().isNull());
        EXPECT_TRUE(bild->isVisibleTo(f));
    }
    QEvent hinaus(QEvent::Leave);
    QCoreApplication::sendEvent(f->cmd_export_grid_to_Katalog2, &hinaus);
    EXPECT_TRUE(gezeigt().isEmpty());
}

TYPED_TEST(ArtikeldruckFenster, EtikettenGehenInDieWarteschlangeDesEtikettenfensters)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    this->artikel(QStringLiteral("B"), 2, 10, 19);
    ASSERT_EQ(lesbar(Public::Datenbank_schreiben(QStringLiteral(
                  "UPDATE Artikel SET EAN = '4001' WHERE Artikel_Bezeichnung = 'A'"))),
              "");
    forms::ListView schlange;
    schlange.ColumnHeaders.Add(QStringLiteral("Code"));
    schlange.ColumnHeaders.Add(QStringLiteral("ID"));
    QStringList anzahl;
    int gezeigt = 0;
    // The global callbacks are saved here and set back further down, because the new ones refer to
    // local variables of this test that end with it.
    const Artikelverweise vorher = artikelverweise();
    Artikelverweise v;
    v.etikettenfenster_zeigen = [&] {
        ++gezeigt;
        return &schlange;
    };
    v.etiketten_anzahl_setzen = [&](const QString &a) {
        anzahl << a;
    };
    // Set before the window is opened, because the window enables the label button only when the
    // label window can be reached.
    artikelverweise_setzen(v);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    ASSERT_TRUE(f->cmd_Drucke_ALLE_BARCODES->isEnabled());
    f->cmd_Drucke_ALLE_BARCODES->click();
    // The second click queues the same label again instead of replacing it, hence the counts 1 and
    // 2.
    f->cmd_Drucke_ALLE_BARCODES->click();
    artikelverweise_setzen(vorher);
    EXPECT_EQ(schlange.ListItems.Count(), 2); // B has no EAN
    EXPECT_EQ(lesbar(schlange.ListItems(1)->Text()), "4001");
    EXPECT_EQ(lesbar(anzahl), "{\"Anzahl: 1\", \"Anzahl: 2\"}");
    EXPECT_EQ(gezeigt, 4); // shown before reading and again with the new count
}

// Number and EAN labels name the shown article; a serial number's label names none, so the
// label window looks the number up itself.
TYPED_TEST(ArtikeldruckFenster, EtikettknoepfeGebenCodeUndArtikel)
{
    this->artikel(QStringLiteral("A"), 2, 10, 19);
    ASSERT_EQ(lesbar(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE Artikel SET Artikel_Nr = 'A-1', EAN = '4001'"))),
              "");
    QStringList gegeben;
    const Artikelverweise vorher = artikelverweise();
    Artikelverweise v;
    // Records code and article in one text, with "-" for a missing ID, so that no ID and an empty
    // ID stay apart.
    v.etikett_erstellen = [&](const QString &code, const std::optional<QString> &id) {
        gegeben << code + QLatin1Char('/') + id.value_or(QStringLiteral("-"));
    };
    artikelverweise_setzen(v);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    const QString id = f->ID_Nummer->text();
    // The window must already show the only article in the table. Otherwise the IDs expected below
    // would say nothing about which article was passed.
    ASSERT_EQ(lesbar(id),
              lesbar(Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel"))));
    f->txt_einzelne_SN_Liste_hinzufuegen->setText(QStringLiteral("SN-77"));
    // A click on a disabled button does nothing, so the state is checked first to tell a disabled
    // button from one whose callback was not called.
    for (QPushButton *k : {f->cmd_Artikelnummer_Code_erstellen, f->cmd_EAN_Code_erstellen,
                           f->cmd_einzelne_sn_to_barcode}) {
        EXPECT_TRUE(k->isEnabled()) << lesbar(k->objectName());
        k->click();
    }
    f->txt_einzelne_SN_Liste_hinzufuegen->clear();
    f->cmd_einzelne_sn_to_barcode->click(); // an empty code is passed too
    artikelverweise_setzen(vorher);
    EXPECT_EQ(lesbar(gegeben),
              lesbar(QStringList {QStringLiteral("A-1/") + id, QStringLiteral("4001/") + id,
                                  QStringLiteral("SN-77/-"), QStringLiteral("/-")}));
}

// The print button of the statistics tab prints the article's sales of every year, whichever
// year the tab shows: the print names no year, so its sums are the article's whole sales.
TYPED_TEST(ArtikeldruckFenster, StatistikdruckZeigtDieVerkaeufeAllerJahre)
{
    this->artikel(QStringLiteral("Kräutertee"), 2, 10, 19);
    const int jahr = QDate::currentDate().year();
    // Invoice, date, gross, net, VAT.
    const std::tuple<int, QDate, double, double, double> verkaeufe[] = {
        {1, QDate(jahr, 1, 2), 11.9, 10, 1.9},
        {2, QDate(jahr - 1, 6, 30), 23.8, 20, 3.8},
        {3, QDate(jahr - 3, 12, 31), 5.95, 5, 0.95},
    };
    // The invoice is created with status ERSTELLT and the same company as its sale, the conditions
    // under which the report counts a sale.
    for (const auto &[nr, datum, brutto, netto, mwst] : verkaeufe) {
        this->zeile_einfuegen(QStringLiteral("Rechnung"),
                              {"Rechnung_Nr", "Rechnung_Datum", "Status", "Mandant_ID"},
                              {nr, datum, QStringLiteral("ERSTELLT"), 1});
        this->zeile_einfuegen(
            QStringLiteral("Verkauf"),
            {"Rechnung_Nr", "Mandant_ID", "Artikel_Bezeichnung", "VK_Gesamt", "VK_Gesamt_netto",
             "MwSt", "Verkauf_Datum", "Verkauf_Zeit"},
            {nr, 1, QStringLiteral("Kräutertee"), brutto, netto, mwst, datum, QTime(9, 0)});
    }
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    f->SSTab1->setCurrentIndex(6);
    // Confirms that the tab is limited to the current year when the print starts. Without this the
    // sums would not prove that the print ignores that choice.
    ASSERT_EQ(f->Combo_Statistik_Auswahl->currentText(), QString::number(jahr));
    f->cmd_drucken->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Datareport_Artikel_Statistik_001>());
    auto *bericht = forms::instance<Datareport_Artikel_Statistik_001>();
    const QStringList zeilen = pdf_zeilen(*bericht);
    // Each date must be found in exactly one line: none would mean a year is missing, two that a
    // sale was joined twice.
    for (const auto &[nr, datum, brutto, netto, mwst] : verkaeufe)
        EXPECT_EQ(zeilen.filter(datum.toString(QStringLiteral("dd.MM.yyyy"))).size(), 1)
            << lesbar(zeilen);
    // The sums of the three lines: 11,90 + 23,80 + 5,95; 10 + 20 + 5; 1,90 + 3,80 + 0,95.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("41,65 35,00 6,65"))) << lesbar(zeilen);
    bericht->Unload();
}

TYPED_TEST(ArtikeldruckFenster, StatistikdruckOhneVerkaufsdatenZeigtDenBerichtTrotzdem)
{
    this->artikel(QStringLiteral("Kräutertee"), 2, 10, 19);
    Artikelverwaltung *f = artikel::artikelverwaltung_oeffnen();
    f->cmd_drucken->click(); // no sale tables here: the report has no rows
    ASSERT_TRUE(forms::isInstanceLoaded<Datareport_Artikel_Statistik_001>());
    auto *bericht = forms::instance<Datareport_Artikel_Statistik_001>();
    EXPECT_TRUE(bericht->isVisible());
    // The report header is filled from the window, so the article's name appears even though there
    // is no row to print.
    EXPECT_EQ(lesbar(bericht->Sections(QStringLiteral("Kopfteil"))
                         .Controls(QStringLiteral("ArtBezeichnung"))
                         .Caption()),
              "Kräutertee");
    // Printing also writes the chart as an image into the working folder.
    EXPECT_TRUE(QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg")));
    bericht->Unload();
}

} // namespace
