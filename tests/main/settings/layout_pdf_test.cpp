// A layout arranged in the settings window and saved, rendered as an invoice by the documents'
// own builder, read back with pdftotext (word places) and checked with qpdf.

#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/documents/beleg_pdf.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/documents/pdf_testhilfe.h"
#include "tests/main/settings/konfiguration_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

template<typename Art> class LayoutPdf : public KonfigurationTest<Art>
{
protected:
    void daten_anlegen() override
    {
        KonfigurationTest<Art>::daten_anlegen();
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Artikelverwaltung::tabellen(),
                                  &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        ASSERT_TRUE(documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad
                                                    + QStringLiteral("/fonts"))
                        .isEmpty());
        Public::Waehrung_Kurzname = QStringLiteral("€");
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Ort) VALUES (4711, "
                                        "'Meier', 'Berlin')"));
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();
        const QString mandant = QString::number(Hauptfenster::AKT_MANDANT_ID);
        this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Rechnung_Nr, "
                                        "Rechnung_Datum) VALUES (%1, %2, 1045, #2026-12-15#)")
                             .arg(kunde)
                             .arg(mandant));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, Menge, Artikel_Nr, "
                           "Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, "
                           "MwST_Satz) VALUES (1045, %1, 3, 'A-77', 'Schraube', 1, 1.19, 3.57, "
                           "3, 19)")
                .arg(mandant));
    }

    int kunde = 0;
};

TYPED_TEST_SUITE(LayoutPdf, Datenbankarten, Artname);

// Column 4 dragged to the right, both renamed and column 3 widened in the column chooser: the
// invoice prints each heading and its data where the saved layout places them.
TYPED_TEST(LayoutPdf, GespeichertesLayoutImBeleg)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    k->SSTab1->setCurrentIndex(1);
    QLineEdit *titel4 = k->Label_Artikel_KZ(4);
    this->maus(titel4, QEvent::MouseButtonPress, {20, 5}, Qt::LeftButton);
    this->maus(titel4, QEvent::MouseMove, {20.0 + forms::twips(600), 5}, Qt::LeftButton);
    this->maus(titel4, QEvent::MouseButtonRelease, {20.0 + forms::twips(600), 5});
    const int links4 = titel4->property("twips_left").toInt();
    const int links3 = k->Label_Artikel_KZ(3)->property("twips_left").toInt();
    ASSERT_EQ(links4, 3840 + 600);
    titel4->setText(QStringLiteral("Ware"));
    k->Label_Artikel_KZ(3)->setText(QStringLiteral("ArtNr"));
    // Releasing on the data-field box opens the chooser; its width box widens the column.
    this->maus(k->Artikel_KZ(3), QEvent::MouseButtonRelease, {5, 5});
    forms::instance<Druckformulare_DatenFeld_Auswahl>()->txt_breite->setText(
        QStringLiteral("1800"));
    k->cmd_SPEICHERN->click();
    ASSERT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(this->lesen("DataReport_Rechnung_001", "Artikel_KZ_left4"), QString::number(links4));
    EXPECT_EQ(this->lesen("DataReport_Rechnung_001", "Artikel_KZ_Width3"), "1800");
    EXPECT_EQ(this->lesen("DataReport_Rechnung_001", "Artikel_KZ_left3"), QString::number(links3));

    QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/serie/");
    QDir().mkpath(ordner);
    QString name = QStringLiteral("rechnung.pdf");
    QString belegart = QStringLiteral("Rechnung");
    QVariant nummer = 1045, empfaenger = this->kunde;
    ASSERT_TRUE(public_pdf_tools::beleg_als_pdf_erstellen(
        ordner, name, belegart, nummer, empfaenger, QStringLiteral("Rechnung_001"),
        QStringLiteral("Seriendruck"), 0, {}));
    const QString datei = ordner + name;
    ASSERT_TRUE(QFileInfo(datei).isFile());
    EXPECT_TRUE(pdftest::qpdfSauber(datei));

    // A column's text stands 61 points from the page's left edge plus its place (twips / 20).
    const pdftest::Seitenwoerter seite = pdftest::woerter(datei);
    const auto x = [&seite](const char *wort) {
        for (const pdftest::Wort &w : seite.woerter) {
            if (w.text == QLatin1String(wort))
                return w.links;
        }
        ADD_FAILURE() << wort << " fehlt";
        return -1.0;
    };
    EXPECT_NEAR(x("Ware"), 61 + links4 / 20.0, 0.5);
    EXPECT_NEAR(x("Schraube"), 61 + links4 / 20.0, 0.5);
    // The default places of columns 1 to 3 overlap their left neighbours by 15 twips; the
    // documents start such a column 10 twips after its neighbour's right edge (1465, 2570).
    ASSERT_EQ(links3, 2520);
    EXPECT_NEAR(x("ArtNr"), 61 + 2570 / 20.0, 0.5);
    EXPECT_NEAR(x("A-77"), 61 + 2570 / 20.0, 0.5);
    EXPECT_NEAR(x("Menge"), 61, 0.5);
    const QString text = pdftest::pdftext(datei);
    EXPECT_LT(text.indexOf(QLatin1String("ArtNr")), text.indexOf(QLatin1String("Ware")))
        << text.toStdString();
}

} // namespace
