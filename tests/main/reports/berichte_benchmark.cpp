// An invoice of 300 lines to PDF: the set-up from config.ini, the layout of about ten pages and
// the drawing, as a till or the invoice window would print it.

#include "main/reports/DataReport_Rechnung_001.h"
#include "platform/forms/startup.h"
#include "platform/text/currency.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Quantities run from 1 to 5 and repeat, so row i = 7 has quantity 3, a net total of 30.00 and a
// gross total of 35.70. The cells of a row must follow the order of the columns.
ado::Recordset rechnungszeilen(int anzahl)
{
    ado::ResultTable t;
    const auto betrag = ado::DataType::Currency;
    t.columns = {{QStringLiteral("Menge"), ado::DataType::Double},
                 {QStringLiteral("VPE")},
                 {QStringLiteral("Einheit")},
                 {QStringLiteral("Artikel_Nr")},
                 {QStringLiteral("Artikel_Bezeichnung")},
                 {QStringLiteral("VK"), betrag},
                 {QStringLiteral("VK_gesamt_netto"), betrag},
                 {QStringLiteral("MwSt_Satz"), ado::DataType::Double},
                 {QStringLiteral("VK_brutto"), betrag},
                 {QStringLiteral("VK_gesamt"), betrag}};
    for (int i = 0; i < anzahl; ++i) {
        // Amounts go through Currency so that the cells hold the kind of value their columns
        // declare.
        const auto geld = [](double wert) {
            return text::Currency::fromDouble(wert).value().toVariant();
        };
        t.rows.push_back({double(i % 5 + 1), QStringLiteral("1"), QStringLiteral("Stk"),
                          QString::number(100000 + i), QStringLiteral("Artikel Nummer %1").arg(i),
                          geld(10), geld(10.0 * (i % 5 + 1)), 19.0, geld(11.9),
                          geld(11.9 * (i % 5 + 1))});
    }
    return ado::Recordset::fromResult(t);
}

void BM_Rechnung300Zeilen(benchmark::State &state)
{
    // The folder must outlive the loop: the PDF is written into it and the variable set below
    // points at it.
    QTemporaryDir ordner;
    qputenv("VEXA_PROGRAMMORDNER", ordner.path().toLocal8Bit());
    const QString datei = ordner.filePath(QStringLiteral("rechnung.pdf"));
    const ado::Recordset zeilen = rechnungszeilen(300);
    for (auto _ : state) {
        // A report is set up once per object, so a new one in each pass keeps the set-up in the
        // measured time. The rows are built once, outside it.
        DataReport_Rechnung_001 bericht;
        bericht.setDataSource(zeilen);
        if (!bericht.ExportReport(datei)) {
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            state.SkipWithError("export failed");
            break;
        }
        state.counters["Seiten"] = bericht.pageCount();
    }
}
BENCHMARK(BM_Rechnung300Zeilen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed. A value the caller has set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
