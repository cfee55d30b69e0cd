// A ten-page invoice written to a file by the PDF writer, as the document builder draws one: a
// head with logo, sender, address and company block, then 300 article rows (number, name,
// quantity, prices, VAT; a hint line below each, every third with a second one), the page breaks
// made by the writer, totals and the end of the document. Goal: at most 100 ms per document.

#include "main/documents/pdf/qelPDF.h"
#include "main/documents/schriften.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Prepares once what each written document needs: a temporary folder with the fonts, a logo and
// the path of the target file. The three paths point into the folder, which QTemporaryDir deletes
// on destruction, so they are good only while this object lives.
struct Vorbereitung
{
    QTemporaryDir ordner;
    QString fonts, logo, ziel;

    Vorbereitung()
    {
        fonts = ordner.filePath(QStringLiteral("fonts"));
        documents::schriften_einrichten(fonts);
        QImage bild(240, 80, QImage::Format_RGB32);
        bild.fill(Qt::darkBlue);
        // The extension has to be in lower case: the picture tests expect a file ending in .JPG to
        // be refused.
        logo = ordner.filePath(QStringLiteral("logo.jpg"));
        bild.save(logo, "JPG");
        ziel = ordner.filePath(QStringLiteral("Rechnung_4711.pdf"));
    }
};

// The page count of the written document; 0 when it failed.
int rechnung_schreiben(const Vorbereitung &v)
{
    // Declared before the writer that is bound to it, so it is destroyed after the writer.
    pdf::Zeilenstand stand;
    pdf::qelPDF p;
    p.zeilenstandBinden(stand);
    p.PDFTitle(QStringLiteral("Rechnung 4711"));
    p.PDFFileName(v.ziel);
    p.PDFLoadAfm(v.fonts);
    p.PDFSetLayoutMode(3);
    p.PDFFormatPage(0);
    p.PDFOrientation(1);
    // Unit 0 is points, so the coordinates below are points on a page of 595 by 842.
    p.PDFSetUnit(0);
    p.PDFUseOutlines(true);
    p.PDFBeginDoc();
    stand.PDF_FontSize = 10;
    stand.PDF_PageNo = 1;
    p.PDFSetFont(0, 8, 0);
    p.PDFImage(v.logo, 400, 30, 0, 0);
    p.PDFSetTextColor(0);
    double x = 60, y = 137;
    p.PDFSetFont(0, 8, 3);
    p.PDFTextOut(QStringLiteral("Müller & Söhne (GmbH) - Hauptstraße 1 - 12345 Düsseldorf"), x, y);
    p.PDFSetFont(0, 12, 0);
    const QStringList adresse = {QStringLiteral("Frau"), QStringLiteral("Erika Mustermann"),
                                 QStringLiteral("Am Weißen Weg 7"), QStringLiteral("54321 Köln")};
    for (int i = 0; i < adresse.size(); ++i) {
        // The address lines stand at 155, 170, 185 and 200.
        double ax = 60, ay = 155 + 15 * i;
        p.PDFTextOut(adresse[i], ax, ay);
    }
    // Goes back up to the height of the sender line, so that the company block stands to the right
    // of it.
    stand.PDF_CurrentY = 137;
    for (const QString &z :
         {QStringLiteral("Müller & Söhne (GmbH)"), QStringLiteral("Hauptstraße 1"),
          QStringLiteral("12345 Düsseldorf"), QStringLiteral("info@example.org")}) {
        double rx = 348;
        p.PDFTextOut(z, rx, stand.PDF_CurrentY);
        stand.PDF_CurrentY += stand.PDF_FontSize + 2;
    }
    p.PDFSetFont(0, 14, 2);
    double tx = 60, ty = 280;
    p.PDFTextOut(QStringLiteral("Rechnung 4711"), tx, ty);

    stand.PDF_CurrentY = 330;
    stand.PDF_FontSize = 8;
    const double spalten[] = {80, 130, 300, 350, 400, 460, 520};
    p.PDFSetFont(0, 8, 2);
    const QStringList kopf = {QStringLiteral("Art.-Nr."),    QStringLiteral("Bezeichnung"),
                              QStringLiteral("Menge"),       QStringLiteral("Einheit"),
                              QStringLiteral("Einzelpreis"), QStringLiteral("MwSt"),
                              QStringLiteral("Gesamt")};
    for (int j = 0; j < kopf.size(); ++j) {
        double kx = spalten[j];
        p.PDFTextOut(kopf[j], kx, stand.PDF_CurrentY);
    }
    // The first article row starts at 345.
    stand.PDF_CurrentY += 15;
    p.PDFSetFont(0, 8, 0);
    // A row takes 10 points for the article and 10 for the hint, every third row 10 more: 300 x 20
    // + 100 x 10 = 7000 points in all, far more than one page holds. The loop only moves
    // PDF_CurrentY on and never starts a page itself.
    for (int i = 1; i <= 300; ++i) {
        // The figures only vary the text and do not add up: row 1 has quantity 2, price 4,95 and
        // total 13,40.
        const QStringList zeile = {
            QStringLiteral("A-%1").arg(10000 + i),
            QStringLiteral("Gewürzmühle „Größe %1“ aus Edelstahl").arg(i % 7),
            QStringLiteral("%1,00").arg(i % 12 + 1),
            QStringLiteral("Stück"),
            QStringLiteral("%1,95 €").arg(i % 90 + 3),
            QStringLiteral("19 %"),
            QStringLiteral("%1,40 €").arg(i * 3 % 500 + 10)};
        double px = 60;
        p.PDFTextOut(QString::number(i), px, stand.PDF_CurrentY);
        for (int j = 0; j < zeile.size(); ++j) {
            double zx = spalten[j];
            p.PDFTextOut(zeile[j], zx, stand.PDF_CurrentY);
        }
        stand.PDF_CurrentY += stand.PDF_FontSize + 2;
        double hx = 130;
        p.PDFTextOut(QStringLiteral("Hinweis: Seriennummer SN-%1 (Garantie 24 Monate)").arg(i), hx,
                     stand.PDF_CurrentY);
        stand.PDF_CurrentY += stand.PDF_FontSize + 2;
        if (i % 3 == 0) {
            double lx = 130;
            p.PDFTextOut(QStringLiteral("Lieferung in zwei Teilen, Rest folgt (KW 12)"), lx,
                         stand.PDF_CurrentY);
            stand.PDF_CurrentY += stand.PDF_FontSize + 2;
        }
    }
    p.PDFSetFont(0, 10, 2);
    double sx = 400;
    p.PDFTextOut(QStringLiteral("Summe: 123.456,78 €"), sx, stand.PDF_CurrentY);
    stand.PDF_PageNo = 1;
    p.PDFEndPage();
    // The document is finished first and its pages are counted after that; the caller takes 0 as
    // the sign of failure.
    return p.PDFEndDoc() ? p.PDFNbPage() : 0;
}

void PDF_Rechnung_300_Zeilen(benchmark::State &state)
{
    // Static, because the library may call this function several times while it looks for a
    // suitable number of iterations. Fonts and logo are set up at the first call only, outside the
    // measured loop, and the folder stays until the program ends.
    static const Vorbereitung v;
    int seiten = 0;
    for (auto _ : state) {
        seiten = rechnung_schreiben(v);
        if (seiten == 0) {
            // SkipWithError does not leave the function by itself, hence the return; the counters
            // are then not set.
            state.SkipWithError("PDFEndDoc fehlgeschlagen");
            return;
        }
    }
    // Each pass overwrites the same target, so both counters describe the last document.
    state.counters["Seiten"] = seiten;
    state.counters["Bytes"] = static_cast<double>(QFile(v.ziel).size());
}
BENCHMARK(PDF_Rechnung_300_Zeilen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt expects its application object before other parts of it are used, so it is created first
    // and lives until main returns.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
