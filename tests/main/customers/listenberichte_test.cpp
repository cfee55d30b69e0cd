// The set-up of the list reports of the article and customer windows (both catalogues, the
// article statistic, the customer statistic): window, free texts of the report's own section,
// currency labels, the company logo's size and place, and the answer to a long job.

#include "main/articles/artikeldruck.h"
#include "main/customers/kundendruck.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/reports/berichtstest.h"

#include <QFile>
#include <functional>
#include <memory>

namespace listenberichte_test {

using berichtstest::st;
using Fabrik = std::function<std::unique_ptr<report::DataReport>()>;

const Fabrik einzelartikel = [] {
    return std::make_unique<artikel::Datareport_Artikel_Katalog_001>();
};
const Fabrik artikelliste = [] {
    return std::make_unique<artikel::Datareport_Artikel_Katalog_002>();
};
const Fabrik artikelstatistik = [] {
    return std::make_unique<artikel::Datareport_Artikel_Statistik_001>();
};
const Fabrik kundenstatistik = [] {
    return std::make_unique<kunden::DataReport_Kunden_Statistik_001>();
};

class Listenberichte : public berichtstest::Berichtstest
{
};

TEST_F(Listenberichte, FensterFreitexteUndWaehrung)
{
    // Written under the settings window's spelling of the section: names ignore case.
    for (const char *abschnitt :
         {"DataReport_Artikel_Katalog_001", "DATAREPORT_Artikel_Statistik_001"})
        freitexte_fuellen(QLatin1String(abschnitt));
    setzen(berichtstest::programm, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("CHF"));
    struct Fall
    {
        Fabrik neu;
        const char *titel;
        double breite;
        bool freitexte; // filled from config.ini (else the section is missing: empty labels)
        std::vector<std::array<const char *, 3>> waehrung; // section, label, text
    };
    const Fall faelle[] = {
        {einzelartikel,
         "Katalog",
         12915,
         true,
         {{{"Kopfteil", "Waehrung", "CHF"}}, {{"Kopfteil", "Waehrung1", "CHF"}}}},
        {artikelliste, "Katalog", 11520, false, {}},
        {artikelstatistik, "Artikelstatistik", 11490, true, {{{"Kopfteil", "Waehrung", "CHF"}}}},
        {kundenstatistik, "Kundenstatistik", 11520, false, {{{"Fuss", "Waehrung", "Summe CHF"}}}},
    };
    for (const Fall &f : faelle) {
        const auto bericht = f.neu();
        SCOPED_TRACE(bericht->Name().toStdString());
        EXPECT_EQ(bericht->Caption(), QLatin1String(f.titel));
        EXPECT_EQ(bericht->Left(), 0);
        EXPECT_EQ(bericht->Top(), 0);
        EXPECT_EQ(bericht->Height(), 11400 - 1900);
        EXPECT_EQ(bericht->Width(), f.breite);
        for (const auto &[bereich, name, text] : f.waehrung)
            EXPECT_EQ(st(*bericht, bereich, name).Caption(), QString::fromUtf8(text)) << name;
        if (bericht->Name() == QLatin1String("DataReport_Kunden_Statistik_001"))
            continue; // no free texts
        for (int n = 1; n <= 4; ++n) {
            const QByteArray name = QStringLiteral("Kopf_Freitext0%1").arg(n).toLatin1();
            EXPECT_EQ(st(*bericht, "Kopfteil", name.constData()).Caption(),
                      f.freitexte ? QStringLiteral("Kopftext %1").arg(n) : QString());
        }
        for (int n = 1; n <= 6; ++n) {
            const QByteArray name = QStringLiteral("Fuss_Freitext0%1").arg(n).toLatin1();
            EXPECT_EQ(st(*bericht, "Fuss", name.constData()).Caption(),
                      f.freitexte ? QStringLiteral("Fusstext %1").arg(n) : QString());
        }
    }
}

TEST_F(Listenberichte, LeereWaehrung)
{
    EXPECT_EQ(st(*kundenstatistik(), "Fuss", "Waehrung").Caption(), QStringLiteral("Summe "));
    EXPECT_EQ(st(*einzelartikel(), "Kopfteil", "Waehrung1").Caption(), QString());
}

// Bild1_weite, Bild1_hoehe and Combo_Firmenlogo_Ausrichtung against the window's width (11520
// for the customer statistic, 11490 for the article statistic, 12915 for the single article).
TEST_F(Listenberichte, FirmenlogoNachEinstellung)
{
    struct Fall
    {
        Fabrik neu;
        const char *weite, *hoehe, *ausrichtung;
        double left, width, height;
    };
    const Fall faelle[] = {
        {kundenstatistik, "2154", "1000", "rechts", 7766, 2154, 1000},
        {kundenstatistik, "2154", "1000", "zentriert", 3783, 2154, 1000},
        {kundenstatistik, "2154", "1000", "links", 250, 2154, 1000},
        {kundenstatistik, "2000", "1000", "", 7920, 2000, 1000},
        // Another word keeps the designed place but takes the size.
        {kundenstatistik, "2000", "1000", "Rechts", 8220, 2000, 1000},
        // Sizes that do not fit or are no number keep the design.
        {kundenstatistik, "9920", "1000", "", 8220, 2154, 1587},
        {kundenstatistik, "9919", "1000", "links", 250, 9919, 1000},
        {kundenstatistik, "abc", "1000", "", 8220, 2154, 1587},
        {kundenstatistik, "0", "1000", "", 8220, 2154, 1587},
        {kundenstatistik, "2000", "", "", 8220, 2154, 1587},
        {artikelstatistik, "2000", "1000", "", 7890, 2000, 1000},
        {einzelartikel, "2000", "1000", "", 9315, 2000, 1000},
        {einzelartikel, "2000", "1000", "links", 250, 2000, 1000},
        // The list catalogue never moves its logo.
        {artikelliste, "2000", "1000", "links", 8220, 2154, 1587},
    };
    for (const Fall &f : faelle) {
        setzen(berichtstest::programm, QStringLiteral("Bild1_weite"), QLatin1String(f.weite));
        setzen(berichtstest::programm, QStringLiteral("Bild1_hoehe"), QLatin1String(f.hoehe));
        setzen(berichtstest::programm, QStringLiteral("Combo_Firmenlogo_Ausrichtung"),
               QLatin1String(f.ausrichtung));
        const auto bericht = f.neu();
        SCOPED_TRACE(bericht->Name().toStdString() + " " + f.weite + " " + f.ausrichtung);
        const report::ReportControl &logo = st(*bericht, "Kopfteil", "Firmenlogo");
        EXPECT_EQ(logo.Left(), f.left);
        EXPECT_EQ(logo.Width(), f.width);
        EXPECT_EQ(logo.Height(), f.height);
    }
}

// A job that runs long: with a clock that moves 60 seconds at each look, each report asks at 30
// and 45 seconds (Retry goes on) and stops at 60; nothing is written.
TEST_F(Listenberichte, LangerDruckFragtUndWirdAbgebrochen)
{
    const QString datei = ordner.datei(QStringLiteral("lang.pdf"));
    qint64 jetzt = 0;
    for (const Fabrik &neu : {einzelartikel, artikelliste, artikelstatistik, kundenstatistik}) {
        const auto bericht = neu();
        SCOPED_TRACE(bericht->Name().toStdString());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("This has taken 30seconds. Cancel?"), forms::vbRetry);
        dialoge.expectMessage(QStringLiteral("This has taken 45seconds. Cancel?"), forms::vbRetry);
        bericht->setClock([&jetzt] { return jetzt += 60000; });
        EXPECT_FALSE(bericht->ExportReport(datei));
        EXPECT_FALSE(QFile::exists(datei));
    }
}

} // namespace listenberichte_test
