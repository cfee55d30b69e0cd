// Dunning letters rendered from a database of each kind through their print forms and read back
// with pdftotext; the dunning level follows only a letter that was produced.

#include "main/core/einstellungen.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/mahnung.h"
#include "main/documents/pdf_ziel.h"
#include "main/documents/schriften.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Both tests run once for each entry of Datenbankarten, on a database that daten_anlegen() has
// filled with one client, one customer and one open invoice of two lines. The letters are produced
// from these rows, and status() reads back what producing them did to the invoice. The tests pass
// `kunde`, the customer's row ID, and not the customer number 4711.
template<typename Art> class MahnungPdf : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The lists of five modules are joined so that one check covers all the tables. It has to
        // come before the inserts, which write into these tables; if it fails, ASSERT_TRUE leaves
        // this function and no row is written.
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Artikelverwaltung::tabellen(),
                                  &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // An empty result counts as success. The fonts have to be in place before a test draws a
        // letter.
        ASSERT_TRUE(documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad
                                                    + QStringLiteral("/fonts"))
                        .isEmpty());
        // The first test looks for "178,50 €", so the currency sign is fixed here.
        Public::Waehrung_Kurzname = QStringLiteral("€");
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, "
                                        "Ort) VALUES (1, 'Muster GmbH', 'Marktplatz 3', '01067', "
                                        "'Dresden')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Anrede, Name, Strasse, PLZ, "
                                        "Ort) VALUES (4711, 'Herr', 'Meier', 'Hauptstr. 1', "
                                        "'12345', 'Berlin')"));
        // The invoice refers to the customer by row ID, which the insert above does not name. The
        // customer was inserted last, so the highest ID is taken as this row's.
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();
        this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Rechnung_Nr, "
                                        "Rechnung_Datum, Status, Zahlung_Status) VALUES (%1, 1, "
                                        "1045, #2026-12-15#, 'ERSTELLT', 'OFFEN')")
                             .arg(kunde));
        // Net 100 and 50, gross 119 and 59.50.
        for (const char *zeile :
             {"1, 'Schraube', 100, 119, 119, 100", "2, 'Mutter', 25, 29.75, 59.5, 50"})
            this->ausfuehren(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, "
                                            "Mandant_ID, Menge, Artikel_Bezeichnung, VK, "
                                            "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, "
                                            "Verkauf_Art) VALUES (1045, 0, 1, %1, 19, "
                                            "'Lagerverkauf')")
                                 .arg(QString::fromLatin1(zeile)));
    }

    QString status()
    {
        // Asks the database anew at each call, so a test sees the stored value before and after a
        // letter.
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Zahlung_Status FROM Rechnung WHERE Rechnung_Nr = 1045"));
    }

    // Stays 0 until daten_anlegen() has inserted the customer.
    int kunde = 0;
};

TYPED_TEST_SUITE(MahnungPdf, Datenbankarten, Artname);

// Each level's letter through its own print form: the letter of the invoice with its lines and
// sums, and the column captions of that form's layout section.
TYPED_TEST(MahnungPdf, BriefeUeberIhreDruckformulare)
{
    // Only the layout section of level 2 gets the new caption, and it is written before the first
    // letter is drawn. If both levels read the same section, the last check of the loop would fail
    // for one of them.
    Public::config_ini_schreiben(QStringLiteral("DataReport_Mahnung_002"),
                                 QStringLiteral("Label_Artikel_KZ0"), QStringLiteral("Stückzahl"));
    for (int stufe : {1, 2}) {
        SCOPED_TRACE(stufe);
        // The closing slash is needed: folder and file name are joined by plain concatenation
        // below.
        QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/serie/");
        QDir().mkpath(ordner);
        QString name = QStringLiteral("mahnung%1.pdf").arg(stufe);
        QString art = QStringLiteral("Mahnung");
        QVariant nr = 1045, id = this->kunde;
        beleg_als_pdf_erstellen(ordner, name, art, nr, id, belege::mahnformular(stufe),
                                QStringLiteral("Seriendruck"), 0, {});
        ASSERT_TRUE(QFileInfo(ordner + name).isFile());
        EXPECT_TRUE(pdftest::qpdfSauber(ordner + name));
        const QString t = pdftest::pdftext(ordner + name);
        // The sum is that of the two lines: 119,00 + 59,50 = 178,50. The texts are read as UTF-8
        // because of the euro sign.
        for (const char *teil : {"Mahnung 1045", "Herr", "Meier", "Schraube", "Mutter", "119,00",
                                 "59,50", "Summe brutto:", "178,50 €", "Muster GmbH"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(teil))) << teil << "\n" << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Stückzahl")), stufe == 2);
    }
}

// Through the program's output: a letter filed in the customer's document store raises the
// level; a letter whose save is cancelled leaves it.
TYPED_TEST(MahnungPdf, StufeNurNachErzeugtemBrief)
{
    // The empty path plays the cancelled save dialog; the program answers with the message about
    // the file name.
    forms::ScriptedDialogs dialoge;
    dialoge.expectSaveFile(QString());
    dialoge.expectMessage(QStringLiteral("Bitte einen korrekten Dateinamen angeben!"), forms::vbOK,
                          QStringLiteral("PDF speichern unter"));
    belege::Mahnungsergebnis e =
        belege::mahnung_erstellen(1045, this->kunde, 2, QStringLiteral("speichern unter..."), 1);
    EXPECT_FALSE(e.ausgegeben);
    EXPECT_FALSE(e.gesetzt);
    EXPECT_EQ(this->status(), QStringLiteral("OFFEN"));

    // The path of the filed letter is the test folder's.
    dialoge.expectMessageContaining(QStringLiteral("Datei wurde erfolgreich gespeichert in: "),
                                    forms::vbNo, QStringLiteral("Speichern"));
    // The invoice is still OFFEN after the cancelled attempt at level 2, so MAHNUNG_1 can come
    // only from this call.
    e = belege::mahnung_erstellen(1045, this->kunde, 1,
                                  QStringLiteral("in Dokument Ablage speichern"), 1);
    EXPECT_TRUE(e.ausgegeben);
    EXPECT_TRUE(e.gesetzt);
    EXPECT_EQ(this->status(), QStringLiteral("MAHNUNG_1"));
    // The store is looked up by the same row ID the letter was filed under, and must hold exactly
    // one PDF.
    EXPECT_TRUE(QDir(public_pdf_tools::ablage_ordner(QStringLiteral("Mahnung"), this->kunde))
                    .entryList({QStringLiteral("*.pdf")})
                    .size()
                == 1);
    // One script spans both calls, so it is checked only after the second.
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
