// Business documents rendered from a database of each kind and read back with pdftotext; target
// names per output action; the printer of a print form; the viewer window.

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/documents/PDF_VIEWER.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/pdf_ziel.h"
#include "main/letters/textvariablen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/documents/pdf_testhilfe.h"
#include "tests/support/mailzaehler.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace public_pdf_tools;

// Records the print commands instead of running them; printers by name, none switched for real.
struct Druckerattrappe
{
    // The names that setzen accepts. A test that asks for another name gets the path for an
    // unknown printer.
    QStringList installiert {QStringLiteral("Laser"), QStringLiteral("Etiketten")};
    QString aktuell = QStringLiteral("Laser");
    QStringList gesetzt;
    // One entry per command, the program first and its arguments after it, so that a test can
    // compare the whole command line at once.
    QList<QStringList> befehle;
    public_drucker_tools::Druckerumgebung vorher;

    Druckerattrappe()
    {
        // The four functions capture this object by pointer. It must therefore stay where it is
        // and live as long as the environment is installed, which holds for a local variable of a
        // test.
        public_drucker_tools::Druckerumgebung u;
        u.installiert = [this] {
            return installiert;
        };
        u.aktueller = [this] {
            return aktuell;
        };
        u.setzen = [this](const QString &name) {
            // An unknown printer changes neither the current one nor the record, so gesetzt lists
            // successful switches alone. Setting the printer that is already current is recorded
            // too.
            if (!installiert.contains(name))
                return false;
            aktuell = name;
            gesetzt << name;
            return true;
        };
        u.ausfuehren = [this](const QString &programm, const QStringList &argumente) {
            befehle << (QStringList {programm} + argumente);
            return true;
        };
        // Installed last, once all four functions are filled in; the call hands back the
        // environment it replaces.
        vorher = public_drucker_tools::druckerumgebung_setzen(u);
    }
    ~Druckerattrappe() { public_drucker_tools::druckerumgebung_setzen(vorher); }
};

// Records what would be opened with the desktop's programs.
struct Oeffnerattrappe
{
    QList<QUrl> geoeffnet;
    Public::Oeffner vorher;
    Oeffnerattrappe()
        : vorher(Public::dateioeffner_setzen([this](const QUrl &u) {
            geoeffnet << u;
            return true;
        }))
    { }
    ~Oeffnerattrappe() { Public::dateioeffner_setzen(vorher); }
};

// Fixture for the tests that make whole documents. daten_anlegen fills the database with company
// 1, one customer and invoice 1045; zeile adds further lines, setzen changes the form's
// configuration, and rendern makes the PDF and returns its text. rendern keeps the path in datei
// for tests that look at the file itself.
template<typename Art> class BelegPdf : public ArtTestdatenbank<Art>
{
protected:
    // The tables of all modules a document reads from. They are needed twice: to set up the
    // database, and in the test of unreadable data to put a dropped column back.
    static QVector<schema::Tabelle> tabellen()
    {
        QVector<schema::Tabelle> t;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Lieferanten::tabellen(),
              &pruef_DB_Bestellung::tabellen(), &pruef_DB_Mandanten::tabellen()})
            t << *modul;
        return t;
    }

    void daten_anlegen() override
    {
        // An ASSERT here leaves just this function. The test body may then still run on missing
        // data, so the first failure reported is the one to look at.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen()));
        // An empty result means that no font is missing. Without this folder a document ends in
        // the question about downloading fonts, which OhneSchriftmetrikenKeinBeleg provokes by
        // deleting it.
        ASSERT_TRUE(documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad
                                                    + QStringLiteral("/fonts"))
                        .isEmpty());
        // The currency sign printed behind the sums; the tests look for texts such as "28,50 €".
        Public::Waehrung_Kurzname = QStringLiteral("€");

        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, "
                                        "Ort) VALUES (1, 'Muster GmbH', 'Marktplatz 3', '01067', "
                                        "'Dresden')"));
        // The note holds a placeholder named after a column. It is replaced by that column's value
        // when the document data is read, so 14 gives "zahlbar innerhalb 14 Tagen".
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Kunden (Ku_NR, Anrede, Name, Strasse, PLZ, Ort, Kunde_Zahlung_ZIEL, "
            "Kunde_Zahlung_ZIEL_Hinweis) VALUES (4711, 'Herr', 'Meier', 'Hauptstr. 1', '12345', "
            "'Berlin', 14, 'zahlbar innerhalb ##Kunde_Zahlung_ZIEL## Tagen')"));
        // The documents take the row's ID as recipient, not the customer number 4711. The row was
        // inserted just before, so it has the highest ID.
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();
        this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Rechnung_Nr, "
                                        "Rechnung_Datum, Zahlung_Art) VALUES (%1, 1, 1045, "
                                        "#2026-12-15#, 'Überweisung')")
                             .arg(kunde));
        // The two lines add up to 150,00 net and 178,50 gross. Shipping costs stand on the first
        // line alone, so the total is 183,40.
        zeile(1045, QStringLiteral("Schraube"), 119, 100, 4.9, 1);
        zeile(1045, QStringLiteral("Mutter"), 59.5, 50, 0, 1);
        // The same number in another company stays out.
        zeile(1045, QStringLiteral("Fremd"), 1000, 900, 0, 2);
    }

    // Adds one sale line with quantity 1 and a VAT rate of 19, so unit price and line total are
    // equal. The name also goes into the article number and the note: "Schraube" gives
    // "A-Schraube" and "Hinweis Schraube". A delivery note number of 0 stands for a line without
    // one, and an invoice number of 0 for a line that is on a delivery note only.
    void zeile(int nummer, const QString &name, double brutto, double netto, double versand,
               int mandant, int lieferschein = 0)
    {
        // Each arg call fills the lowest place markers still left, so the calls must keep the
        // order of the numbers and not of the columns: %3 to %5 are gross, net and shipping, %6 is
        // the company and %7 the delivery note. A name containing a marker such as %6 would be
        // filled in by a later call.
        this->ausfuehren(
            QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, "
                           "Mandant_ID, Menge, Artikel_Nr, Artikel_Bezeichnung, VK, "
                           "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, "
                           "Versandkosten, Verkauf_Art, Artikel_Hinweis1) VALUES "
                           "(%1, %7, %6, 1, 'A-%2', '%2', %4, %3, %3, %4, 19, %5, "
                           "'Lagerverkauf', 'Hinweis %2')")
                .arg(nummer)
                .arg(name)
                .arg(text::numberText(brutto), text::numberText(netto), text::numberText(versand))
                .arg(mandant)
                .arg(lieferschein));
    }

    // Renders with the action "Seriendruck" into a proposed file (no output step follows) and
    // returns its text.
    QString rendern(const QString &art, const QVariant &nummer, int id,
                    const QString &formular = QStringLiteral("Rechnung_001"))
    {
        // The call takes these as variables it may change, so constants and the parameters
        // themselves cannot be passed on. The path is put together after the call for the same
        // reason.
        QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/serie/");
        QDir().mkpath(ordner);
        // The name is the same for each run, so a second rendering replaces the first. A test that
        // expects no file has to remove the earlier one beforehand.
        QString name = QStringLiteral("beleg.pdf");
        QString belegart = art;
        QVariant nr = nummer, empfaenger = id;
        beleg_als_pdf_erstellen(ordner, name, belegart, nr, empfaenger, formular,
                                QStringLiteral("Seriendruck"), 0, {});
        datei = ordner + name;
        EXPECT_TRUE(QFileInfo(datei).isFile()) << datei.toStdString();
        EXPECT_TRUE(pdftest::qpdfSauber(datei));
        // The page counter is shared state and not the length of the document: it is expected to
        // be 1 after an invoice of several pages as well.
        EXPECT_EQ(PDF_Stand.PDF_PageNo, 1);
        return pdftest::pdftext(datei);
    }

    // Writes one key of the configuration file. The default section belongs to the invoice form;
    // for a purchase order or a setting of the whole program the caller has to name the section,
    // or the value has no effect on what is tested.
    void setzen(const QString &schluessel, const QString &wert,
                const QString &abschnitt = QStringLiteral("DataReport_Rechnung_001"))
    {
        Public::config_ini_schreiben(abschnitt, schluessel, wert);
    }

    // The run folders below data/tmp that are left.
    static QStringList laufordner()
    {
        // A folder that does not exist yet gives an empty list, so the tests can ask for it before
        // the first run.
        return QDir(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp"))
            .entryList({QStringLiteral("beleg-*")}, QDir::Dirs);
    }

    // The ID of the customer row, filled by daten_anlegen. It also names the customer's archive
    // folder.
    int kunde = 0;
    // Path of the PDF from the last call of rendern.
    QString datei;
};

TYPED_TEST_SUITE(BelegPdf, Datenbankarten, Artname);

// The sums and VAT groups of an invoice with two lines at the standard rate and shipping costs.
TYPED_TEST(BelegPdf, RechnungSummenUndMwStGruppen)
{
    Belegart art;
    // Looks up the kind by its name and fills art, which the reading below depends on.
    ASSERT_TRUE(belegart_bestimmen(QStringLiteral("Rechnung"), art));
    // Reads the figures without drawing anything. A wrong sum therefore shows up here, apart from
    // errors of layout, and the same values are looked for on the page further down.
    const Belegdaten d = beleg_daten_lesen(art, 1045, this->kunde, QStringLiteral("Rechnung_001"));
    EXPECT_EQ(d.summe_netto, QStringLiteral("150,00"));
    // Gross less net: 178,50 - 150,00 = 28,50.
    EXPECT_EQ(d.summe_mwst, QStringLiteral("28,50"));
    EXPECT_EQ(d.summe_brutto, QStringLiteral("178,50"));
    EXPECT_EQ(d.versandkosten_text, QStringLiteral("4,90"));
    // Shipping costs are added to the gross sum and get no VAT of their own here: 178,50 + 4,90 =
    // 183,40.
    EXPECT_EQ(d.gesamtbetrag, QStringLiteral("183,40"));
    // There are three places for VAT rates. Both lines have 19 %, so they share the first place
    // and the other two stay empty texts rather than zeros.
    EXPECT_EQ(d.mwst_betrag, QStringList({QStringLiteral("28,50"), QString(), QString()}));
    EXPECT_EQ(d.mwst_netto, QStringList({QStringLiteral("150,00"), QString(), QString()}));
    EXPECT_EQ(d.belegdatum_text, QStringLiteral("15.12.2026"));
    EXPECT_EQ(d.zahlungsart_text, QStringLiteral("Überweisung"));
    EXPECT_EQ(d.verkaufsart_text, QStringLiteral("Lagerverkauf"));
    EXPECT_EQ(d.zahlungsziel_hinweis, QStringLiteral("zahlbar innerhalb 14 Tagen"));
    // The list has a fixed length of five, with an empty last entry. The blanks at the ends belong
    // to the expected values: the comparison is exact, so trimming in the reading code would show
    // up here.
    EXPECT_EQ(
        d.adresszeilen,
        QStringList({QStringLiteral("Herr"), QStringLiteral("Meier  "),
                     QStringLiteral("Hauptstr. 1"), QStringLiteral("12345 Berlin "), QString()}));
    EXPECT_EQ(d.absender_zeile, QStringLiteral("Muster GmbH - Marktplatz 3 - 01067 Dresden"));

    // The same figures once more, this time from the finished page. The date line joins the
    // company's town with the invoice date.
    const QString t = this->rendern(QStringLiteral("Rechnung"), 1045, this->kunde);
    for (const char *teil : {"Rechnung 1045",  "Herr",
                             "Meier",          "Dresden, d. 15.12.2026",
                             "Pos.",           "Artikel Bezeichnung",
                             "Schraube",       "Mutter",
                             "119,00",         "59,50",
                             "MwSt 19%:",      "28,50 €",
                             "netto 19%:",     "Summe netto:",
                             "150,00 €",       "MwSt. Summe:",
                             "Summe brutto:",  "178,50 €",
                             "Versandkosten:", "4,90 €",
                             "Gesamtbetrag:",  "183,40 €",
                             "Zahlungsart:",   "Überweisung",
                             "Verkaufsart:",   "zahlbar innerhalb 14 Tagen",
                             "Muster GmbH"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(teil))) << teil << "\n" << t.toStdString();
    // This line has the invoice number 1045 too but belongs to company 2, so a query that filters
    // by number alone would bring it in.
    EXPECT_FALSE(t.contains(QLatin1String("Fremd")));
    // Net columns stay hidden unless switched on.
    EXPECT_FALSE(t.contains(QLatin1String("E.netto")));
}

// The seller's tax number or VAT ID and its bank stand under its name in the footer of the
// invoice and of the delivery note, which shares it; a company without them prints neither.
TYPED_TEST(BelegPdf, FussNenntSteuernummerOderUstIdUndBank)
{
    // One state of the company's data. da lists the texts that must appear in the document, fehlt
    // those that must not.
    struct Fall
    {
        const char *steuernr, *bank, *iban, *bic;
        QStringList da, fehlt;
    };
    // The first case has a number beginning with DE and expects the label for a VAT ID; the second
    // has digits and slashes and expects the label for a tax number. Its empty bank name and BIC
    // must take their labels with them, and in the last case no label at all is left.
    const Fall faelle[] = {
        {"DE123456789",
         "Ostsächsische Sparkasse",
         "DE89370400440532013000",
         "OSDDDE81XXX",
         {"USt-IdNr.: DE123456789", "Bank: Ostsächsische Sparkasse", "IBAN: DE89370400440532013000",
          "BIC: OSDDDE81XXX"},
         {"Steuernummer"}},
        {"203/123/45678",
         "",
         "DE89370400440532013000",
         "",
         {"Steuernummer: 203/123/45678", "IBAN: DE89370400440532013000"},
         {"USt-IdNr", "Bank:", "BIC:"}},
        {"", "", "", "", {}, {"USt-IdNr", "Steuernummer", "Bank:", "IBAN", "BIC:"}},
    };
    // Invoice number 0 and delivery note 88: the line is found by its delivery note alone and does
    // not change invoice 1045.
    this->zeile(0, QStringLiteral("Kabel"), 11.9, 10, 0, 1, 88);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.steuernr);
        // No WHERE is needed because the table holds a single company. Each case sets all four
        // columns, so nothing is left over from the case before, and missing details are stored as
        // empty texts.
        this->ausfuehren(QStringLiteral("UPDATE Mandanten SET STEUERNR = '%1', Bankname = '%2', "
                                        "IBAN = '%3', BIC = '%4'")
                             .arg(QString::fromUtf8(f.steuernr), QString::fromUtf8(f.bank),
                                  QString::fromUtf8(f.iban), QString::fromUtf8(f.bic)));
        // Both kinds are rendered for each case because the footer is shared: a change made for
        // one of them also reaches the other.
        for (const auto &[art, nummer] :
             {std::pair {QStringLiteral("Rechnung"), 1045}, {QStringLiteral("Lieferschein"), 88}}) {
            SCOPED_TRACE(art.toStdString());
            const QString t = this->rendern(art, nummer, this->kunde);
            // The name is expected in each case, so a missing label cannot simply come from a page
            // without text.
            EXPECT_TRUE(t.contains(QLatin1String("Muster GmbH")));
            for (const QString &teil : f.da)
                EXPECT_TRUE(t.contains(teil)) << teil.toStdString() << "\n" << t.toStdString();
            for (const QString &teil : f.fehlt)
                EXPECT_FALSE(t.contains(teil)) << teil.toStdString() << "\n" << t.toStdString();
        }
    }
}

TYPED_TEST(BelegPdf, LieferscheinOhnePreise)
{
    // The line does have prices. That "11,90" is not found below therefore shows that the document
    // leaves it out, not that there was nothing to print.
    this->zeile(0, QStringLiteral("Kabel"), 11.9, 10, 0, 1, 88);
    const QString t = this->rendern(QStringLiteral("Lieferschein"), 88, this->kunde);
    EXPECT_TRUE(t.contains(QLatin1String("Lieferschein 88")));
    EXPECT_TRUE(t.contains(QLatin1String("Kabel")));
    for (const char *fehlt : {"11,90", "Summe", "Gesamtbetrag", "MwSt"})
        EXPECT_FALSE(t.contains(QLatin1String(fehlt))) << fehlt;
}

TYPED_TEST(BelegPdf, BestellungAusArtikelpreisenDesLieferanten)
{
    // The recipient of a purchase order comes from this table and not from the customers.
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferanten (Name, Strasse, PLZ, Ort, Ku_NR) "
                                    "VALUES ('Großhandel Nord', 'Kai 2', '20095', 'Hamburg', "
                                    "'K-77')"));
    // This ID goes to rendern in place of the customer's. The document kind decides in which table
    // it is looked up, so the same number could also belong to a customer.
    const int lieferant =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Lieferanten")).toInt();
    // The purchase price is net. Three pieces at 10,00 give 30,00, and with 19 % VAT 35,70.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EK, "
                                    "MwSt_Satz, Versandkosten) VALUES ('D-1', 'Dübel', 10, 19, "
                                    "0)"));
    const int artikel =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Artikel")).toInt();
    // The order row carries only the article and the quantity; the price has to come from the
    // article, which is why both rows are needed.
    this->ausfuehren(QStringLiteral("INSERT INTO Bestellung (Artikel_ID, Menge, Bestellung_Nr) "
                                    "VALUES (%1, 3, 501)")
                         .arg(artikel));
    // The first configurable column and its heading are two separate keys in the purchase order's
    // own section.
    this->setzen(QStringLiteral("Artikel_KZ1"), QStringLiteral("Artikel_Bezeichnung"),
                 QStringLiteral("DataReport_Bestellung_001"));
    this->setzen(QStringLiteral("Label_Artikel_KZ1"), QStringLiteral("Bezeichnung"),
                 QStringLiteral("DataReport_Bestellung_001"));

    const QString t = this->rendern(QStringLiteral("Bestellung"), 501, lieferant,
                                    QStringLiteral("Bestellung_001"));
    for (const char *teil :
         {"Bestellung 501", "Großhandel Nord", "Hamburg", "Dübel", "Summe netto EK:", "30,00 €",
          "Summe brutto EK:", "35,70 €", "Gesamtbetrag:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(teil))) << teil << "\n" << t.toStdString();
    // The invoice prints this label, the purchase order must not.
    EXPECT_FALSE(t.contains(QLatin1String("Zahlungsart")));
}

// Words on one line of the page stand apart, and every word inside the page.
void nebeneinander_auf_der_seite(const QString &datei)
{
    const pdftest::Seitenwoerter seite = pdftest::woerter(datei);
    // Stops when no usable page was read, since an empty list of words would pass the checks below
    // without testing anything. An A4 page is about 595 points wide. The ASSERT leaves this helper
    // only; the calling test goes on.
    ASSERT_GT(seite.breite, 500);
    QList<pdftest::Wort> woerter = seite.woerter;
    // Orders the words by line and then from left to right. The upper edges are rounded because
    // words on one line can differ by fractions of a point. The loop below rounds in the same way,
    // so both agree on what one line is.
    std::sort(woerter.begin(), woerter.end(), [](const pdftest::Wort &a, const pdftest::Wort &b) {
        return std::pair(qRound(a.oben), a.links) < std::pair(qRound(b.oben), b.links);
    });
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        const pdftest::Wort &w = woerter[i];
        EXPECT_GE(w.links, 0) << w.text.toStdString();
        EXPECT_LE(w.rechts, seite.breite) << w.text.toStdString();
        // Each word is compared with its neighbour on the left; the first word of a line has none.
        // Boxes that merely touch fail as well, since the left edge must be greater and not equal.
        if (i > 0 && qRound(woerter[i - 1].oben) == qRound(w.oben)) {
            EXPECT_GT(w.links, woerter[i - 1].rechts)
                << woerter[i - 1].text.toStdString() << " / " << w.text.toStdString();
        }
    }
}

// The line of the page text (pdftotext -layout) that holds the word.
QString zeile_mit(const QString &text, const QString &wort)
{
    // Returns the first matching line with each run of blanks reduced to one, so the comparison
    // covers the order and the values of the columns but not their distance. Without a match the
    // result is empty and the caller's comparison fails.
    for (const QString &z : text.split(u'\n')) {
        if (z.contains(wort))
            return z.simplified();
    }
    return {};
}

// An invoice without a stored column layout, every column shown: each heading and value stands
// apart from its neighbours (the same "Stück" as packaging unit and unit) and inside the page.
TYPED_TEST(BelegPdf, OhneSpaltenlayoutStehtJedeSpalteFreiAufDerSeite)
{
    // Puts the same word into two columns that stand side by side. If they ran into each other,
    // the word list and the line compared below would both show it.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET VPE = 'Stück', Einheit = 'Stück' WHERE "
                                    "Artikel_Bezeichnung = 'Schraube'"));
    // The net columns are hidden by default. This switch is a setting of the whole program and not
    // of the form, hence the other section.
    this->setzen(QStringLiteral("Check_Netto_einzelpreis_anzeigen"), QStringLiteral("1"),
                 QStringLiteral("Programmeinstellungen"));
    // The returned text is not needed: the file is read again, once for the positions of the words
    // and once with its layout kept.
    this->rendern(QStringLiteral("Rechnung"), 1045, this->kunde);
    nebeneinander_auf_der_seite(this->datei);
    const QString text = pdftest::pdftext_layout(this->datei);
    // Eleven headings on one line, from the position number to the gross total, including the two
    // net columns switched on above.
    EXPECT_EQ(zeile_mit(text, QStringLiteral("Pos.")),
              QStringLiteral("Pos. Menge VPE Einheit Artikel Nr Artikel Bezeichnung E.netto "
                             "Ges.netto MwSt.% E.brutto Ges.brutto"));
    // Position 1, quantity 1, then the two units. With quantity 1 the unit price equals the line
    // total, so 100,00 and 119,00 each appear twice, with the VAT rate between them.
    EXPECT_EQ(
        zeile_mit(text, QStringLiteral("A-Schraube")),
        QStringLiteral("1 1 Stück Stück A-Schraube Schraube 100,00 100,00 19,00 119,00 119,00"))
        << text.toStdString();
}

// A purchase order without a stored column layout says what is ordered: quantity, article
// number and name, purchase price and line total.
TYPED_TEST(BelegPdf, BestellungOhneSpaltenlayoutNenntDenArtikel)
{
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferanten (Name, Strasse, PLZ, Ort) VALUES "
                                    "('Großhandel Nord', 'Kai 2', '20095', 'Hamburg')"));
    const int lieferant =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Lieferanten")).toInt();
    // Both articles go onto order 502: 3 × 10,00 = 30,00 and 2 × 12,35 = 24,70, together 54,70.
    for (const auto &[nummer, name, ek, menge] :
         {std::tuple("D-1", "Dübel", "10", "3"), std::tuple("Z-9", "Zange", "12.35", "2")}) {
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                           "EK, MwSt_Satz, Versandkosten) VALUES ('%1', '%2', %3, "
                           "19, 0)")
                .arg(QLatin1String(nummer), QString::fromUtf8(name), QLatin1String(ek)));
        // The article was inserted just before, so the highest ID is its own. This has to stay
        // inside the loop, or both order rows would point to the same article.
        this->ausfuehren(
            QStringLiteral("INSERT INTO Bestellung (Artikel_ID, Menge, Bestellung_Nr) "
                           "VALUES (%1, %2, 502)")
                .arg(Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Artikel")),
                     QLatin1String(menge)));
    }
    this->rendern(QStringLiteral("Bestellung"), 502, lieferant, QStringLiteral("Bestellung_001"));
    nebeneinander_auf_der_seite(this->datei);
    const QString text = pdftest::pdftext_layout(this->datei);
    // No column keys are written in this test, unlike in the purchase order test before, so these
    // are the columns the program chooses by itself.
    EXPECT_EQ(zeile_mit(text, QStringLiteral("Pos.")),
              QStringLiteral("Pos. Menge Artikel Nr Artikel Bezeichnung EK netto Gesamt netto"));
    // Compares the end of the line and so leaves the position number open: the order of the two
    // articles is not fixed here. The blank in front keeps the quantity 3 from matching the end of
    // a longer number such as 13.
    EXPECT_TRUE(
        zeile_mit(text, QStringLiteral("D-1")).endsWith(QStringLiteral(" 3 D-1 Dübel 10,00 30,00")))
        << text.toStdString();
    EXPECT_TRUE(
        zeile_mit(text, QStringLiteral("Z-9")).endsWith(QStringLiteral(" 2 Z-9 Zange 12,35 24,70")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("54,70 €"))) << text.toStdString();
}

// Configured columns reach the table; a select-list entry that is no column of the line table
// never reaches the database and fails the document: nothing is written or handed on, the user
// is told.
TYPED_TEST(BelegPdf, KonfigurierteSpaltenNurAusDerBelegtabelle)
{
    // Column 10 is pointed at a column of the sale line that zeile fills with "Hinweis" and the
    // article name.
    this->setzen(QStringLiteral("Artikel_KZ10"), QStringLiteral("Artikel_Hinweis1"));
    this->setzen(QStringLiteral("Check_Netto_einzelpreis_anzeigen"), QStringLiteral("1"),
                 QStringLiteral("Programmeinstellungen"));
    // First the good case: a real column of the line table is read and printed. Without it the
    // refusals below could also come from a form that does not work at all.
    QString t = this->rendern(QStringLiteral("Rechnung"), 1045, this->kunde);
    EXPECT_TRUE(t.contains(QLatin1String("Hinweis Schraube"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QLatin1String("E.netto")));
    EXPECT_TRUE(t.contains(QLatin1String("100,00")));

    // Three entries that are no columns of the line table: a subselect, a column name followed by
    // a FROM clause and an SQL comment, and a plain name that other tables have but this one does
    // not.
    for (const char *ausdruck :
         {"(SELECT Progr_PW FROM Mandanten)", "Artikel_Nr FROM Mandanten --", "Name"}) {
        SCOPED_TRACE(ausdruck);
        this->setzen(QStringLiteral("Artikel_KZ3"), QString::fromUtf8(ausdruck));
        // The earlier run left a file at this very path; it has to go so that the check below says
        // something about this run.
        QFile::remove(this->datei);
        // Scripts the dialogs of this pass. verify at the end confirms that the expected message
        // was really shown.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Der Beleg \"Rechnung 1045\" konnte nicht erstellt werden. Er wird "
                           "weder angezeigt noch gedruckt, versendet oder als erstellt "
                           "markiert.\n\nEinzelheiten stehen im Fehlerprotokoll."),
            forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
        // The same folder and name as in rendern, which cannot be used here because it expects a
        // file to be made.
        QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/serie/");
        QString name = QStringLiteral("beleg.pdf");
        QString art = QStringLiteral("Rechnung");
        QVariant nr = 1045, id = this->kunde;
        EXPECT_FALSE(beleg_als_pdf_erstellen(ordner, name, art, nr, id,
                                             QStringLiteral("Rechnung_001"),
                                             QStringLiteral("Seriendruck"), 0, {}));
        // Neither a partial nor an empty file may be left where the caller proposed one.
        EXPECT_FALSE(QFileInfo::exists(this->datei));
        EXPECT_TRUE(dialoge.verify());
    }
}

TYPED_TEST(BelegPdf, LangeTabelleLaeuftAufWeitereSeiten)
{
    // The numbers are padded to two digits, Teil00 to Teil79, so that no name is part of another.
    // No row in Rechnung is created for number 2000; the lines alone are enough to get a document.
    for (int i = 0; i < 80; ++i)
        this->zeile(2000, QStringLiteral("Teil%1").arg(i, 2, 10, QLatin1Char('0')), 1.19, 1, 0, 1);
    const QString t = this->rendern(QStringLiteral("Rechnung"), 2000, this->kunde);
    // pdftotext ends each page with a form feed. The empty part behind the last one is dropped, so
    // the number of parts equals the number of pages.
    const QStringList seiten = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 2) << t.toStdString();
    EXPECT_TRUE(seiten[0].contains(QLatin1String("Teil00")));
    // The last line and the total must both stand on the second page: the table goes on there, and
    // the sums follow behind its end.
    EXPECT_TRUE(seiten[1].contains(QLatin1String("Teil79")));
    EXPECT_TRUE(seiten[1].contains(QString::fromUtf8("95,20 €"))); // 80 × 1,19
    QPdfDocument doc;
    ASSERT_EQ(doc.load(this->datei), QPdfDocument::Error::None);
    // Counts the pages a second time with Qt's own PDF reader, independently of the form feeds in
    // the text.
    EXPECT_EQ(doc.pageCount(), seiten.size());
}

TYPED_TEST(BelegPdf, OhneSchriftmetrikenKeinBeleg)
{
    // daten_anlegen has already set the fonts up, so they are removed again here for this one
    // test.
    QDir(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts")).removeRecursively();
    forms::ScriptedDialogs dialoge;
    const QString fonts = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts");
    // The message names the folder the fonts belong in, so the text depends on the working folder
    // of the run. The answer No declines the download, and the document is given up.
    dialoge.expectMessage(
        QStringLiteral("Für die Erstellung von Rechnungen, usw. als PDF fehlen die benötigten "
                       "Schriftarten! Diese können von der Hersteller Seite herunter geladen "
                       "werden und müssen dann manuell nach ")
            + fonts
            + QStringLiteral(" kopiert werden. Alternativ kann ebenfalls eine aktuelle Komplett "
                             "Installation das Problem ebenfalls lösen.\nSoll das Archiv mit den "
                             "Schriften jetzt herunter geladen werden?"),
        forms::vbNo);
    QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/");
    QString name = QStringLiteral("x.pdf");
    QString art = QStringLiteral("Rechnung");
    QVariant nr = 1045, id = this->kunde;
    beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                            QStringLiteral("Seriendruck"), 0, {});
    EXPECT_FALSE(QFileInfo::exists(ordner + name));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(BelegPdf, DirektdruckAufDenDruckerDesFormulars)
{
    // Must be in place before the document is made, since otherwise the print command would really
    // be run.
    Druckerattrappe drucker;
    // The printer is stored per form. It differs from the current one, "Laser", so switching over
    // and back both become visible.
    this->setzen(QStringLiteral("StandardDrucker"), QStringLiteral("Etiketten"));
    // Folder and name start empty and are filled in by the call; the test learns only from them
    // which file was printed.
    QString ordner, name, art = QStringLiteral("Rechnung");
    QVariant nr = 1045, id = this->kunde;
    EXPECT_TRUE(beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                                        QStringLiteral("Direktdruck"), 0, {}));
    // Printed from a file of this run, which is removed once handed to the printer.
    const QString pfad = ordner + name;
    // The file is already gone at this point, so whether it belongs to a run is decided by its
    // path.
    EXPECT_TRUE(ist_laufdatei(pfad)) << pfad.toStdString();
    // A file that is only printed carries no document number in its name, unlike one that is
    // mailed or archived.
    EXPECT_EQ(name, QStringLiteral("Rechnung_M_1.pdf"));
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_TRUE(this->laufordner().isEmpty());
    // Exactly one command: the document must not be printed twice or on both printers. The printer
    // is also named in the command itself and does not depend on the switch alone.
    ASSERT_EQ(drucker.befehle.size(), 1);
    EXPECT_EQ(drucker.befehle[0],
              QStringList(
                  {QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("Etiketten"), pfad}));
    // Switched for the print and back; nothing else.
    EXPECT_EQ(drucker.gesetzt, QStringList({QStringLiteral("Etiketten"), QStringLiteral("Laser")}));
    EXPECT_EQ(drucker.aktuell, QStringLiteral("Laser"));
}

// The mail action: numbered file, the recipient's template (the general one as fallback), the
// subject kind_number when the template has none; with the archive copy switched on, a copy in
// the customer's archive folder.
TYPED_TEST(BelegPdf, PerEMailMitVorlageUndAblagekopie)
{
    // This switch adds the archive copy to the mail; the copy is checked at the end of the test.
    Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                 QStringLiteral("check_rechnung_PDF_EXPORT"), QStringLiteral("1"));
    // Ku_ID 0 marks the general template. The customer has no template of its own, so this one is
    // used. It sets no subject, which leads to "Rechnung_1045" further down.
    this->ausfuehren(QStringLiteral("INSERT INTO Default_texte (Ku_ID, Empfänger_Typ, "
                                    "Verwendung_Art, Mitteilung) VALUES (0, 'Kunde', 'Rechnung', "
                                    "'Anbei Ihre Rechnung.')"));
    QList<public2::MailFensterUebergabe> mails;
    QByteArray angehaengt;
    public2::Fensteranbindung anbindung;
    // Takes the place of the mail window. The attachment is read inside the call because the file
    // is removed once the window has closed; after the call there would be nothing left to
    // compare.
    anbindung.mail_send_zeigen = [&](const public2::MailFensterUebergabe &m) {
        mails << m;
        angehaengt = pdftest::lesen(m.anhangPfad);
        return true;
    };
    public2::fensteranbindung_setzen(anbindung);

    QString ordner, name, art = QStringLiteral("Rechnung");
    QVariant nr = 1045, id = this->kunde;
    beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                            QStringLiteral("per E-Mail senden"), 0, {});
    // The function installed above refers to local variables of this test, so it has to be taken
    // out before they go out of scope.
    public2::fensteranbindung_setzen({});

    // ASSERT rather than EXPECT, since the lines below access the first entry.
    ASSERT_EQ(mails.size(), 1);
    // The attachment is this run's file; the modal mail window took it, so it is gone.
    EXPECT_EQ(QFileInfo(mails[0].anhangPfad).fileName(), QStringLiteral("Rechnung_1045_M_1.pdf"));
    EXPECT_TRUE(ist_laufdatei(mails[0].anhangPfad));
    EXPECT_FALSE(QFileInfo::exists(mails[0].anhangPfad));
    EXPECT_TRUE(this->laufordner().isEmpty());
    EXPECT_EQ(mails[0].betreff, QStringLiteral("Rechnung_1045"));
    EXPECT_EQ(mails[0].text, QStringLiteral("Anbei Ihre Rechnung."));
    // The archive folder depends on the kind of document and on the recipient. The file name is
    // the same as that of the attachment.
    const QString kopie = ablage_ordner(QStringLiteral("Rechnung"), this->kunde)
        + QStringLiteral("Rechnung_1045_M_1.pdf");
    // A file that could not be read may come back as empty bytes, and two empty results would
    // count as equal in the next comparison.
    EXPECT_FALSE(angehaengt.isEmpty());
    EXPECT_EQ(pdftest::lesen(kopie), angehaengt);
    EXPECT_TRUE(pdftest::qpdfSauber(kopie));
}

// A text variable that cannot be read stops the document and the mail of one: the user is told
// what, no file is left, nothing is sent.
TYPED_TEST(BelegPdf, UnlesbareTextvariableStopptBelegUndMail)
{
    // Puts the program's own replacement function in and keeps the one set before. The failure has
    // to come out of the real reading of the database.
    const Textvariablen vorher =
        textvariablen_setzen([](const QString &tabelle, qint64 id, const QString &re,
                                const QString &ls, const QString &text) {
            return Public_Textvariablen::textvariablen_ersetzen(tabelle, id, re, ls, text);
        });
    Mailzaehler gesendet;
    // Puts the previous function back on each way out, including an ASSERT that fails halfway
    // through.
    const auto zurueck = qScopeGuard([&vorher] { textvariablen_setzen(vorher); });
    // The sale lines keep what the document reads itself, not a column of the article list a
    // free text takes.
    this->ausfuehren(QStringLiteral("ALTER TABLE Verkauf DROP COLUMN VerkArtikel_Nr"));
    // A free text in the head of the invoice that asks for the article list. That list needs the
    // column dropped above, so the rest of the document can still be read and this variable alone
    // fails.
    this->setzen(QStringLiteral("Kopf_Freitext01"), QStringLiteral("<$RE_ARTIKEL_LISTE$>"));
    forms::ScriptedDialogs dialoge;
    // The message names the part that could not be read, together with its document number, and
    // not just the fact that something failed.
    dialoge.expectMessage(
        QStringLiteral("Der Beleg \"Rechnung 1045\" wurde nicht erstellt, weil seine Daten nicht "
                       "vollständig aus der Datenbank gelesen werden konnten (Artikelliste der "
                       "Rechnung 1045). Er wird weder angezeigt noch gedruckt, versendet oder als "
                       "erstellt markiert.\n\nEinzelheiten stehen im Fehlerprotokoll."),
        forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
    QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/serie/");
    QDir().mkpath(ordner);
    QString name = QStringLiteral("beleg.pdf"), art = QStringLiteral("Rechnung");
    QVariant nr = 1045, id = this->kunde;
    // False tells the caller that there is no document, so that it does not mark the invoice as
    // made.
    EXPECT_FALSE(beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                                         QStringLiteral("Seriendruck"), 0, {}));
    EXPECT_FALSE(QFileInfo::exists(ordner + name));

    // The mail of a document made before.
    QFile fertig(ordner + QStringLiteral("fertig.pdf"));
    // The content does not matter. This second half needs only a finished file, because the free
    // text is now replaced for the mail and not for a page.
    ASSERT_TRUE(fertig.open(QIODevice::WriteOnly));
    fertig.write("%PDF-1.4");
    fertig.close();
    dialoge.expectMessage(QStringLiteral("Die E-Mail wurde nicht erstellt.\n\nNicht lesbar: "
                                         "Artikelliste der Rechnung 1045. Die genaue Ursache "
                                         "steht im Fehlerprotokoll."),
                          forms::vbOK, QStringLiteral("per E-Mail senden"));
    // Starts at the step after the PDF was made. The variable is read again for the mail, so this
    // path needs its own check and shows its own message.
    EXPECT_FALSE(pdf_ausgabe_verteilen(ordner, QStringLiteral("fertig.pdf"), art,
                                       QStringLiteral("1045"), QString::number(this->kunde),
                                       QStringLiteral("Rechnung_001"),
                                       QStringLiteral("per E-Mail senden"), {}));
    EXPECT_EQ(gesendet.mails, 0);
    EXPECT_TRUE(dialoge.verify());
    // Both messages must carry the warning icon.
    for (const auto &gezeigt : dialoge.shown())
        EXPECT_EQ(gezeigt.icon(), forms::vbExclamation);
}

// Start-up removes the run folders a crash left behind, never a recent one or a stranger.
TEST(BelegLaufordner, AlteWerdenBeimStartEntfernt)
{
    // A working folder of its own, so that no run folder of the other tests is counted.
    QTemporaryDir arbeitspfad;
    const QString vorher = Hauptfenster::Global_Arbeitspfad;
    Hauptfenster::Global_Arbeitspfad = arbeitspfad.path();
    const auto zurueck = qScopeGuard([&] { Hauptfenster::Global_Arbeitspfad = vorher; });
    // Two days ahead, so that the folders themselves (written now) count as old.
    const QDateTime jetzt = QDateTime::currentDateTime().addDays(2);
    const QString tmp = arbeitspfad.path() + QStringLiteral("/data/tmp/");
    // Folder, age of its file in hours (-1: no file), expected to stay.
    const std::tuple<const char *, int, bool> faelle[] = {
        {"beleg-alt111", 30, false}, {"beleg-neu222", 2, true}, {"beleg-grenze", 23, true},
        {"beleg-leer33", -1, false}, {"fremd-alt", 30, true},
    };
    for (const auto &[name, stunden, bleibt] : faelle) {
        const QString ordner = tmp + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(ordner));
        if (stunden >= 0) {
            QFile f(ordner + QStringLiteral("/Rechnung_M_1.pdf"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF");
            f.flush(); // a later flush would set the time again
            // The time is counted back from the assumed present. For 30 hours that is still 18
            // hours ahead of the real clock, which does no harm because only the difference
            // counts.
            ASSERT_TRUE(
                f.setFileTime(jetzt.addSecs(-3600LL * stunden), QFileDevice::FileModificationTime));
        }
    }
    // The function returns how many folders it removed: here alt111 and leer33. The time is passed
    // in, so the test need not wait or change the clock.
    EXPECT_EQ(alte_laufordner_entfernen(jetzt), 2);
    for (const auto &[name, stunden, bleibt] : faelle)
        EXPECT_EQ(QFileInfo::exists(tmp + QString::fromUtf8(name)), bleibt) << name;
}

// The viewer shows a rendered document offscreen, with the export panel for a business document.
TYPED_TEST(BelegPdf, BetrachterZeigtDenBeleg)
{
    Druckerattrappe drucker;
    this->rendern(QStringLiteral("Rechnung"), 1045, this->kunde);
    // Besides the file the viewer gets the form, the kind, the number and the recipient. It needs
    // the last three to find the archive folder and the file name for the export further down.
    PDF_VIEWER::Datei_laden_zeigen(this->datei, QStringLiteral("DataReport_Rechnung_001"), false,
                                   QStringLiteral("Rechnung"), QStringLiteral("1045"),
                                   QString::number(this->kunde));
    ASSERT_TRUE(forms::isInstanceLoaded<PDF_VIEWER>());
    PDF_VIEWER *v = forms::instance<PDF_VIEWER>();
    EXPECT_TRUE(v->Visible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Belegdruck"));
    EXPECT_EQ(v->dokument()->pageCount(), 1);
    EXPECT_EQ(v->lbl_pdf_file->text(), this->datei);
    // Asks whether the panel would be visible within the window, which also works offscreen.
    EXPECT_TRUE(v->Picture_export->isVisibleTo(v));
    // No printer was stored for this form, and none is chosen in advance.
    EXPECT_EQ(v->Combo_Drucker_Auswahl->currentText(), QString());

    // Printing on a chosen printer goes to it by name.
    v->Combo_Drucker_Auswahl->setCurrentText(QStringLiteral("Etiketten"));
    v->cmd_drucken_Click();
    ASSERT_EQ(drucker.befehle.size(), 1);
    // Only the program and the printer are compared; the last argument, the file to print, is left
    // open.
    EXPECT_EQ(
        drucker.befehle[0].mid(0, 3),
        QStringList({QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("Etiketten")}));
    EXPECT_EQ(drucker.aktuell, QStringLiteral("Laser"));

    // The archive export copies into the customer's folder and confirms.
    {
        forms::ScriptedDialogs dialoge;
        const QString ziel = ablage_ordner(QStringLiteral("Rechnung"), this->kunde)
            + QStringLiteral("Rechnung_1045_M_1.pdf");
        // The answer No skips opening the copy, so no program of the desktop is started by the
        // test.
        dialoge.expectMessage(QStringLiteral("Datei wurde erfolgreich gespeichert in: ") + ziel
                                  + QStringLiteral("\n\nDatei anzeigen?"),
                              forms::vbNo, QStringLiteral("Speichern"));
        // The button of the export panel that copies the shown file into the customer's archive.
        v->cmd_Kundenverwaltung_Click();
        EXPECT_TRUE(QFileInfo(ziel).isFile());
        EXPECT_TRUE(dialoge.verify());
    }

    // A copy that cannot be made (the shown file is gone) keeps the archived file, says so and
    // confirms nothing.
    {
        forms::ScriptedDialogs dialoge;
        const QString ziel = ablage_ordner(QStringLiteral("Rechnung"), this->kunde)
            + QStringLiteral("Rechnung_1045_M_1.pdf");
        // The bytes of the archived copy before the failing attempt. They must not be empty, or
        // the comparison at the end would also hold for a file that was lost.
        const QByteArray alt = pdftest::lesen(ziel);
        ASSERT_FALSE(alt.isEmpty());
        const QString gezeigt = v->lbl_pdf_file->text();
        // Moving the shown file away makes the copy fail for real. It is moved back at the end of
        // the block because the viewer opens it again afterwards.
        ASSERT_TRUE(QFile::rename(gezeigt, gezeigt + QStringLiteral(".weg")));
        dialoge.expectMessage(QStringLiteral("Die Datei konnte nicht nach ") + ziel
                                  + QStringLiteral(" kopiert werden. Eine bereits vorhandene "
                                                   "Datei dieses Namens bleibt unverändert. Die "
                                                   "genaue Ursache steht im Fehlerprotokoll."),
                              forms::vbOK, QStringLiteral("Exportieren"));
        v->cmd_Kundenverwaltung_Click();
        EXPECT_TRUE(dialoge.verify());
        // The old copy is still whole: the export must not delete or empty it before the new
        // content is there.
        EXPECT_EQ(pdftest::lesen(ziel), alt);
        ASSERT_TRUE(QFile::rename(gezeigt + QStringLiteral(".weg"), gezeigt));
    }

    // A mail attachment: no export panel.
    PDF_VIEWER::Datei_laden_zeigen(this->datei, {}, false, {}, {}, {});
    EXPECT_FALSE(v->Picture_export->isVisibleTo(v));
    // The viewer is one shared instance. It is unloaded here because other tests check that no
    // viewer is loaded.
    v->Unload();
}

// A document whose data could not all be read is not made, whichever read fails: the user is
// told what is missing, no file is written, nothing is shown, and the log names the document and
// the step beside the failed statement. A column missing from a table makes the read fail for
// real; the schema check puts it back for the next case.
TYPED_TEST(BelegPdf, UnlesbareDatenErgebenKeinenBeleg)
{
    struct Fall
    {
        // The table and the column to drop, and the name of the step that the log entry must
        // mention.
        const char *tabelle, *spalte, *schritt;
        QStringList was; // empty: the lines, read while drawing
        bool eigener_adresskopf; // so that the address query does not run
    };
    // Each case makes a different read fail. Dropping Kunde_Zahlung_ZIEL breaks two of them, so
    // the message lists both parts, while the step looked for is the first one. The case after it
    // switches the address query off, so that the payment note is the one thing that fails. The
    // last column is needed only while the table is drawn, where the general message appears.
    const Fall faelle[] = {
        {"Rechnung", "Zahlung_Art", "rechnungskopf", {"Datum und Zahlungsangaben"}, false},
        {"Mandanten", "tel1", "mandant", {"Firmendaten"}, false},
        // Read for the address and again for the payment target note.
        {"Kunden",
         "Kunde_Zahlung_ZIEL",
         "adresse",
         {"Anschrift des Empfängers", "Kundennummer und Zahlungsziel"},
         false},
        {"Kunden",
         "Kunde_Zahlung_ZIEL_Hinweis",
         "kundennummer",
         {"Kundennummer und Zahlungsziel"},
         true},
        {"Verkauf", "Versandkosten", "summen", {"Summen und MwSt."}, false},
        {"Verkauf", "VPE", "tabelle", {}, false},
    };
    // One full run with the action that opens the viewer, so that a run that should have stopped
    // would be noticed by its window.
    const auto anzeigen = [this] {
        QString ordner, name, art = QStringLiteral("Rechnung");
        QVariant nr = 1045, id = this->kunde;
        return beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                                       QStringLiteral("anzeigen"), 0, {});
    };
    // Reads the whole log, or gives an empty text if there is none. Other entries stand in it as
    // well, which is why the check below looks for a part of the text.
    const auto protokoll = [] {
        QFile f(Public::fehlerprotokoll_pfad());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.spalte);
        // Written in each pass, so that the address set for one case does not reach the next.
        this->setzen(QStringLiteral("Kunde_Adresskopf0"),
                     f.eigener_adresskopf ? QStringLiteral("Firma Meier") : QString());
        this->ausfuehren(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                             .arg(QLatin1String(f.tabelle), QLatin1String(f.spalte)));
        {
            forms::ScriptedDialogs dialoge;
            const QString titel = QStringLiteral("Rechnung 1045");
            // Two different messages: data that could not be read is listed part by part, while an
            // error during drawing gives the general text.
            dialoge.expectMessage(f.was.isEmpty() ? beleg_fehlgeschlagen_text(titel)
                                                  : beleg_nicht_gelesen_text(titel, f.was),
                                  forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
            EXPECT_FALSE(anzeigen());
            EXPECT_TRUE(dialoge.verify());
        }
        // Relies on no earlier test having left the viewer open, and shows that the failed run did
        // not open it.
        EXPECT_FALSE(forms::isInstanceLoaded<PDF_VIEWER>());
        EXPECT_TRUE(this->laufordner().isEmpty());
        // The shared target name is cleared after a failure, so that no later step can pick up a
        // file that was never made.
        EXPECT_TRUE(pdf_ziel_datei.isEmpty());
        EXPECT_TRUE(protokoll().contains(QStringLiteral("Rechnung 1045, Schritt ")
                                         + QLatin1String(f.schritt)
                                         + QStringLiteral(": eine Abfrage ist fehlgeschlagen "
                                                          "(Befehl im Eintrag davor)")));
        // Adds the dropped column again. Without this the next case would fail because of the
        // column before it. The column comes back without its old values, which the remaining
        // cases do not need.
        ASSERT_TRUE(schema::tabellen_pruefen(this->tabellen()));
    }
    // Every column back: the document is made and shown.
    this->setzen(QStringLiteral("Kunde_Adresskopf0"), QString());
    forms::ScriptedDialogs dialoge;
    // The counter-check: with all columns in place the same call succeeds, so the failures above
    // came from the dropped columns.
    EXPECT_TRUE(anzeigen());
    EXPECT_TRUE(forms::isInstanceLoaded<PDF_VIEWER>());
    forms::instance<PDF_VIEWER>()->Unload();
}

// Every shown document has a file of its own, removed once it is no longer shown; a run that
// failed never shows the file of an earlier one and leaves nothing behind.
TYPED_TEST(BelegPdf, JederLaufEigeneDateiNurSolangeGezeigt)
{
    // Makes and shows invoice 1045 and returns the path of its file, or an empty text if the run
    // failed.
    const auto anzeigen = [this] {
        QString ordner, name, art = QStringLiteral("Rechnung");
        QVariant nr = 1045, id = this->kunde;
        const bool ok =
            beleg_als_pdf_erstellen(ordner, name, art, nr, id, QStringLiteral("Rechnung_001"),
                                    QStringLiteral("anzeigen"), 0, {});
        return ok ? ordner + name : QString();
    };
    // The path the viewer itself displays, to be compared with the one the run returned.
    const auto gezeigt = [] {
        return forms::instance<PDF_VIEWER>()->lbl_pdf_file->text();
    };
    const QString erste = anzeigen();
    ASSERT_TRUE(ist_laufdatei(erste)) << erste.toStdString();
    EXPECT_EQ(gezeigt(), erste);
    const QString zweite = anzeigen();
    ASSERT_TRUE(ist_laufdatei(zweite)) << zweite.toStdString();
    // Both files have the same name, so the folders are what keeps the two runs apart.
    EXPECT_NE(QFileInfo(zweite).absolutePath(), QFileInfo(erste).absolutePath());
    EXPECT_EQ(gezeigt(), zweite);
    EXPECT_FALSE(QFileInfo::exists(erste)); // replaced in the viewer
    EXPECT_TRUE(QFileInfo(zweite).isFile());
    // The first run's folder has gone together with its file; just the one being shown is left.
    EXPECT_EQ(this->laufordner().size(), 1);

    // A misconfigured column fails the third run: told, nothing new shown, no folder left.
    this->setzen(QStringLiteral("Artikel_KZ3"), QStringLiteral("Name"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(beleg_fehlgeschlagen_text(QStringLiteral("Rechnung 1045")),
                              forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
        // The empty path stands for the failed run. The viewer keeps showing the second document,
        // as the checks below confirm.
        EXPECT_TRUE(anzeigen().isEmpty());
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(gezeigt(), zweite);
    // Still one folder: the failed run has cleaned up its own and left alone the one whose file is
    // on display.
    EXPECT_EQ(this->laufordner().size(), 1);

    // Closing the window ends the use of the file, and with it go the file and its folder.
    forms::instance<PDF_VIEWER>()->Unload();
    EXPECT_FALSE(QFileInfo::exists(zweite));
    EXPECT_TRUE(this->laufordner().isEmpty());
}

// Target names per output action (no database needed).
class PdfZiel : public ::testing::Test
{
protected:
    // The functions under test read the working folder, the company and the number prefix from
    // shared variables. Each test gets a folder of its own, company 1 and no prefix.
    void SetUp() override
    {
        Hauptfenster::Global_Arbeitspfad = ordner.pfad();
        Hauptfenster::AKT_MANDANT_ID = 1;
        nummern_praefix.clear();
    }
    void TearDown() override
    {
        // Puts the shared values back so that tests running later in the same program do not work
        // in a deleted folder.
        Hauptfenster::Global_Arbeitspfad = pfad_vorher;
        Hauptfenster::AKT_MANDANT_ID = mandant_vorher;
        nummern_praefix.clear();
    }
    TempProgrammordner ordner;
    // Filled when the fixture is constructed, which is before SetUp overwrites the shared value.
    // Read any later, it would hold the test's own folder. The same goes for the company below.
    QString pfad_vorher = Hauptfenster::Global_Arbeitspfad;
    int mandant_vorher = Hauptfenster::AKT_MANDANT_ID;
};

TEST_F(PdfZiel, NamenUndOrdnerJeAusgabeaktion)
{
    const QString w = ordner.pfad();
    // One output action with its input and the expected target. The two proposals are what the
    // caller passes in; empty means that it leaves the choice to the function.
    struct Fall
    {
        const char *aktion;
        const char *art;
        const char *praefix;
        const char *vorschlag_ordner;
        const char *vorschlag_name;
        QString ordner;
        QString name;
    };
    // A marker and not a path: the name of a run folder is not known beforehand, so such rows are
    // checked by its properties.
    const QString lauf = QStringLiteral("(run folder)"); // a new folder below data/tmp
    // Showing and direct printing give names without a number; mail and archive include it. The
    // prefix "2026-" loses its dash, so 1045 becomes 20261045. A proposed name is kept, but
    // without a proposed folder it still goes into a run folder. The last row has both and gets
    // the missing slash and ending: "/srv/serie" and "Serie_3" become "/srv/serie/" and
    // "Serie_3.pdf".
    const Fall faelle[] = {
        {"anzeigen", "Rechnung", "", "", "", lauf, "Rechnung_M_1.pdf"},
        {"Direktdruck", "Lieferschein", "", "", "", lauf, "Lieferschein_M_1.pdf"},
        {"per E-Mail senden", "Rechnung", "", "", "", lauf, "Rechnung_1045_M_1.pdf"},
        {"per E-Mail senden", "Rechnung", "2026-", "", "", lauf, "Rechnung_20261045_M_1.pdf"},
        {"Seriendruck", "Rechnung", "", "", "Bestellung_7.pdf", lauf, "Bestellung_7.pdf"},
        {"in Dokument Ablage speichern", "Rechnung", "", "", "",
         w + "/data/kunden/Dokumentablage/7/", "Rechnung_1045_M_1.pdf"},
        {"in Dokument Ablage speichern", "Angebot_Nr", "", "", "",
         w + "/data/kunden/Dokumentablage/7/", "Angebot_Nr_1045_M_1.pdf"},
        // A supplier with the same id as a customer has an archive folder of its own.
        {"in Dokument Ablage speichern", "Bestellung", "", "", "",
         w + "/data/lieferanten/Dokumentablage/7/", "Bestellung_1045_M_1.pdf"},
        {"Seriendruck", "Rechnung", "", "/srv/serie", "Serie_3", "/srv/serie/", "Serie_3.pdf"},
    };
    QStringList laeufe;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.aktion) + " " + f.art);
        // Set in each pass, also to an empty text, so that the prefix of one row does not stay for
        // the next.
        nummern_praefix = QString::fromUtf8(f.praefix);
        QString o = QString::fromUtf8(f.vorschlag_ordner), n = QString::fromUtf8(f.vorschlag_name);
        // The number is 1045 and the recipient's ID 7. The ID appears in the archive path, the
        // number in the file name.
        ASSERT_TRUE(pdf_ziel_festlegen(o, n, QString::fromUtf8(f.art), QStringLiteral("1045"), 7,
                                       QStringLiteral("Rechnung_001"),
                                       QString::fromUtf8(f.aktion)));
        if (f.ordner == lauf) {
            EXPECT_TRUE(o.startsWith(w + "/data/tmp/beleg-")) << o.toStdString();
            EXPECT_TRUE(o.endsWith(QLatin1Char('/')));
            // The folder must already exist when the function returns, because the document is
            // written into it next.
            EXPECT_TRUE(QFileInfo(o).isDir());
            EXPECT_FALSE(laeufe.contains(o)); // every run a folder of its own
            EXPECT_TRUE(ist_laufdatei(o + n));
            laeufe << o;
        } else {
            EXPECT_EQ(o, f.ordner);
            EXPECT_FALSE(ist_laufdatei(o + n));
        }
        EXPECT_EQ(n, f.name);
        // The target is handed back in two ways, through the arguments and through shared
        // variables, and both must agree.
        EXPECT_EQ(pdf_ziel_ordner, o);
        EXPECT_EQ(pdf_ziel_datei, f.name);
        // The switch for an additional archive copy is not set in this test, so no folder for one
        // may be chosen.
        EXPECT_TRUE(ablage_kopie_ordner.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(w + "/data/lieferanten/Dokumentablage/7").isDir());

    // Only a run's file is ever removed.
    const QString abgelegt = w + "/data/kunden/Dokumentablage/7/Rechnung_1045_M_1.pdf";
    // This file lies directly below data/tmp and not in a run folder. Lying in the temporary area
    // is not enough to be removed.
    const QString vorgeschlagen = w + "/data/tmp/Rechnung_M_1.pdf";
    for (const QString &d : {abgelegt, vorgeschlagen}) {
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        laufdatei_entfernen(d);
        EXPECT_TRUE(QFileInfo::exists(d)) << d.toStdString();
    }
    // Removing a run's file takes its folder along. The test has written nothing into it; the call
    // must cope with that too.
    laufdatei_entfernen(laeufe.at(0) + QStringLiteral("Rechnung_M_1.pdf"));
    EXPECT_FALSE(QFileInfo::exists(laeufe.at(0)));
}

TEST_F(PdfZiel, SpeichernUnterLegtDieGewaehlteDateiLeerAn)
{
    forms::ScriptedDialogs dialoge;
    const QString gewaehlt = ordner.datei(QStringLiteral("Belege/Rechnung.PDF"));
    QDir().mkpath(ordner.datei(QStringLiteral("Belege")));
    // Scripts what the user picks in the file dialog. The question that follows comes up because
    // this file does not exist yet.
    dialoge.expectSaveFile(gewaehlt);
    dialoge.expectMessage(QStringLiteral("Rechnung.PDF existiert nicht.\nSoll die Datei erstellt "
                                         "werden?"),
                          forms::vbYes, QStringLiteral("PDF speichern unter"));
    QString o, n;
    ASSERT_TRUE(pdf_ziel_festlegen(o, n, QStringLiteral("Rechnung"), QStringLiteral("1"), 7, {},
                                   QStringLiteral("speichern unter...")));
    // The folder comes back with a slash at its end, since callers join folder and name without
    // adding one.
    EXPECT_EQ(o, ordner.datei(QStringLiteral("Belege")) + QLatin1Char('/'));
    EXPECT_EQ(n, QStringLiteral("Rechnung.PDF.pdf"));
    EXPECT_EQ(QFileInfo(o + n).size(), 0);

    // Cancelled: the message, no target, and no document is written.
    dialoge.expectSaveFile({});
    dialoge.expectMessage(QStringLiteral("Bitte einen korrekten Dateinamen angeben!"), forms::vbOK,
                          QStringLiteral("PDF speichern unter"));
    // Fresh variables: the folder and name of the first call would otherwise count as a proposal.
    QString o2, n2;
    ASSERT_FALSE(pdf_ziel_festlegen(o2, n2, QStringLiteral("Rechnung"), QStringLiteral("1"), 7, {},
                                    QStringLiteral("speichern unter...")));
    // The first call had filled these. A cancelled choice must clear them, or the next document
    // could be written to the target chosen before.
    EXPECT_TRUE(pdf_ziel_ordner.isEmpty());
    EXPECT_TRUE(pdf_ziel_datei.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

// The printer of a print form: switched only as far as the program's own current printer goes.
TEST_F(PdfZiel, DruckerUmschaltenJeFormulardrucker)
{
    using namespace public_drucker_tools;
    // The printer asked for, the user's answer, whether printing may go on, and what is left in
    // the record and in the configuration afterwards.
    struct Fall
    {
        const char *drucker;
        int antwort; // 0: no question
        bool ergebnis;
        QStringList gesetzt_danach; // after switching back
        const char *gespeichert;
    };
    // The current printer needs no switch, so nothing is recorded. Another known one is set and
    // then set back. For an empty or unknown name the answer decides: No stops the printing and
    // stores nothing, Yes goes on and stores the current printer, "Laser", for the form.
    const Fall faelle[] = {
        {"Laser", 0, true, {}, ""},
        {"Etiketten", 0, true, {"Etiketten", "Laser"}, ""},
        // Unknown: the current printer stays (set again), the question decides.
        {"", forms::vbNo, false, {"Laser", "Laser"}, ""},
        {"Entfernt", forms::vbYes, true, {"Laser", "Laser"}, "Laser"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.drucker);
        Druckerattrappe attrappe;
        // Clears the stored printer, because the answer Yes writes one that would otherwise be
        // found in a later run.
        Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                     QStringLiteral("StandardDrucker"), {});
        forms::ScriptedDialogs dialoge;
        if (f.antwort)
            dialoge.expectMessage(
                QStringLiteral("In der Konfiguration des aktuellen Druckformular "
                               "[DataReport_Rechnung_001] wurde kein Standarddrucker hinterlegt. "
                               "Soll der Druck trotzdem ausgeführt werden?\n\nBei Bestätigung mit "
                               "JA wird der Direktdruck auf dem aktuellen Drucker ausgegeben und "
                               "als Standard Drucker beim aktuellen Drucklayout hinterlegt"),
                f.antwort, QStringLiteral("Direktdruck"));
        const QString name = QString::fromUtf8(f.drucker);
        EXPECT_EQ(drucker_umschalten(name, QStringLiteral("DataReport_Rechnung_001")), f.ergebnis);
        // Called even when the switch was refused. The result must be the same in all cases: the
        // current printer is the one from the beginning.
        drucker_zuruecksetzen(name);
        EXPECT_EQ(attrappe.gesetzt, f.gesetzt_danach);
        EXPECT_EQ(attrappe.aktuell, QStringLiteral("Laser"));
        EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("DataReport_Rechnung_001"),
                                           QStringLiteral("StandardDrucker")),
                  QString::fromUtf8(f.gespeichert));
        EXPECT_TRUE(dialoge.verify());
    }
}

// Default column positions of an invoice form without column keys (twips from the table edge).
TEST_F(PdfZiel, SpaltenVorgabenUndVerschiebung)
{
    // The configuration has no keys for this form yet, so the result consists of defaults alone.
    Spaltenaufbau s = spalten_lesen(QStringLiteral("DataReport_Rechnung_001"),
                                    QStringLiteral("Rechnung"), 0, 0, 0);
    QList<double> links;
    for (const Tabellenspalte &sp : s.spalten)
        links << sp.links;
    // The places the settings window shows for a new layout; a column starting inside its left
    // neighbour is pushed 10 twips past it.
    EXPECT_EQ(
        links,
        QList<double>({0, 530, 1465, 2570, 3915, 6030, 6990, 7950, 8810, 9770, 10730, 10790}));
    EXPECT_EQ(s.letzte, 10);
    EXPECT_EQ(s.spalten[5].ueberschrift, QString()); // net price hidden
    // The net columns stay in the select list although their headings are hidden: hiding affects
    // the drawing and not what is read.
    EXPECT_EQ(s.auswahlliste,
              QStringLiteral("Menge,VPE,Einheit,Artikel_Nr,Artikel_Bezeichnung,vk,"
                             "VK_gesamt_netto,MwSt_Satz,VK_brutto,VK_gesamt"));
    EXPECT_TRUE(s.fehler.isEmpty());

    // Stores a position for one column and reads the layout again. The stored 500 does not come
    // back unchanged: column 3 is expected at 2470, where its default was 2570.
    Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                 QStringLiteral("Artikel_KZ_left3"), QStringLiteral("500"));
    s = spalten_lesen(QStringLiteral("DataReport_Rechnung_001"), QStringLiteral("Rechnung"), 0, 0,
                      0);
    EXPECT_EQ(s.spalten[3].links, 2470);

    // A stored column holds; the others keep the places derived from the file's.
    EXPECT_EQ(s.spalten[1].links, 0);

    s = spalten_lesen(QStringLiteral("DataReport_Bestellung_001"), QStringLiteral("Bestellung"), 0,
                      0, 0);
    EXPECT_EQ(s.letzte, 4);
    // A purchase order reads from two tables, so each column carries its table's name. The line
    // total is calculated by the database, purchase price times quantity: 10 × 3 gives the 30,00
    // of the purchase order test.
    EXPECT_EQ(s.auswahlliste,
              QStringLiteral("Bestellung.Menge,Artikel.Artikel_Nr,Artikel.Artikel_"
                             "Bezeichnung,Artikel.EK,Artikel.EK*Bestellung.Menge"));
    // The calculated column must pass the check that refuses entries which are no columns of the
    // line table.
    EXPECT_TRUE(s.fehler.isEmpty());
}

} // namespace
