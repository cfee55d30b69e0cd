// The evaluations add up with the closings: over random shop data of two companies with the
// same invoice numbers, the sums of an own query over the created invoices of a period equal the
// closing of that period, in total and for each of the two chosen rates.

#include "main/closing/abschluss_berechnung.h"
#include "main/reports/auswertung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/datengenerator.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Calculates the same turnover by two routes and demands equal amounts. The fixture creates the
// tables and fills them for companies 1 and 2; the test then draws six periods, alternating
// between the companies, and runs each through the filter query and through the closing's groups.
// Seeds are constant, so each run sees the same shop and the same periods.
template<typename Art> class AuswertungAbschluss : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Artikelverwaltung::tabellen(),
                                  &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Kunden::tabellen()})
            tabellen << *modul;
        // The tables have to exist before the generator writes its rows.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        for (int mandant : {1, 2}) {
            datengenerator::Umfang u;
            u.artikel = 40;
            u.kunden = 15;
            u.lieferanten = 1;
            u.belege = 150;
            u.zeilen = 500;
            u.lager = 1;
            u.von = QDate(2025, 1, 1);
            u.tage = 40;
            u.mandant_id = mandant;
            // Each company gets its own seed, 7919 and 15838, so their sales differ.
            datengenerator::erzeugen(u, std::uint64_t(mandant) * 7919);
        }
    }
};

TYPED_TEST_SUITE(AuswertungAbschluss, Datenbankarten, Artname);

TYPED_TEST(AuswertungAbschluss, SummenStimmenMitDemAbschlussUeberein)
{
    QRandomGenerator zufall(20250101);
    const auto satz = [](const char *t) {
        return *text::Currency::fromText(QString::fromLatin1(t));
    };
    for (int runde = 0; runde < 6; ++runde) {
        const int mandant = 1 + runde % 2;
        // Starts between 1 January and 4 February and lasts 1 to 10 days; a draw of 0 for the end
        // gives a single day.
        const QDate von = QDate(2025, 1, 1).addDays(zufall.bounded(35));
        const QDate bis = von.addDays(zufall.bounded(10));
        SCOPED_TRACE(QStringLiteral("Mandant %1, %2 bis %3")
                         .arg(mandant)
                         .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate))
                         .toStdString());

        auswertung::Filter f;
        // Payment must not narrow the query, as the closing is compared over created invoices
        // whether paid or not.
        f.zahlung_status = QStringLiteral("alle");
        f.rechnung_status = QStringLiteral("ERSTELLT");
        f.datum = QStringLiteral("von Datum bis Datum");
        f.von_tag = von;
        f.bis_tag = bis;
        const auto a = auswertung::abfrage_bauen(f, mandant, QDateTime(QDate(2025, 3, 1), {}));
        ASSERT_TRUE(std::holds_alternative<auswertung::Abfrage>(a));
        // 19 goes in as the first rate and 7 as the second; swapped, satz1 and satz2 would be
        // compared with the wrong half of the closing.
        const auswertung::Summen s =
            auswertung::summen_lesen(std::get<auswertung::Abfrage>(a), satz("19"), satz("7"));

        // The closing takes its end to the second, while the filter gets only the day; both have
        // to cover the whole last day.
        const abschluss::Zeitraum z = abschluss::individueller_zeitraum(
            QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(23, 59, 59)));
        const abschluss::Abschnittssummen k = abschluss::summen(
            abschluss::gruppen_lesen(mandant, z), abschluss::Abschnitt::Gesamt, {});
        // Without a sale in the period the comparisons below would hold as 0 = 0 and prove
        // nothing.
        EXPECT_GT(s.zeilen, 0);
        EXPECT_EQ(s.gesamt.brutto, k.gesamt.brutto);
        EXPECT_EQ(s.gesamt.netto, k.gesamt.netto);
        EXPECT_EQ(s.gesamt.mwst, k.gesamt.mwst);
        EXPECT_EQ(s.satz1.brutto, k.satz1.brutto);
        EXPECT_EQ(s.satz1.netto, k.satz1.netto);
        EXPECT_EQ(s.satz2.brutto, k.satz2.brutto);
        EXPECT_EQ(s.satz2.mwst, k.satz2.mwst);
    }
}

} // namespace
