// Character widths from the metric files: by glyph name for every Windows-1252 character (the
// metric files' own codes are Adobe standard encoding, where umlauts and € have none), the font
// folder's list, and the missing-font message.

#include "main/documents/pdf/afm.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QDir>

namespace {

using pdftest::Umgebung;

class Schriftbreiten : public Umgebung
{
};

TEST_F(Schriftbreiten, JedesZeichenNachGlyphennamen)
{
    struct Fall
    {
        const char *schrift;
        QString zeichen;
        int breite; // thousandths of the size, from the URW metric files
    };
    const Fall faelle[] = {
        {"Helvetica", QStringLiteral("a"), 556},
        {"Helvetica", QStringLiteral("ä"), 556},
        {"Helvetica", QStringLiteral("ö"), 556},
        {"Helvetica", QStringLiteral("ü"), 556},
        {"Helvetica", QStringLiteral("Ä"), 667},
        {"Helvetica", QStringLiteral("ß"), 611},
        {"Helvetica", QStringLiteral("€"), 556},
        {"Helvetica", QStringLiteral(" "), 278},
        {"Helvetica", QStringLiteral("\u00a0"), 278}, // no-break space: the space glyph
        {"Helvetica", QStringLiteral("\t"), 0},
        {"Helvetica-Bold", QStringLiteral("ä"), 556},
        {"Times-Roman", QStringLiteral("ä"), 444},
        {"Times-Roman", QStringLiteral("ß"), 500},
        {"Times-Roman", QStringLiteral("€"), 500},
        {"Courier", QStringLiteral("ü"), 600},
        {"Courier", QStringLiteral("€"), 600},
        // A character outside the code page is written and measured as "?".
        {"Helvetica", QStringLiteral("\u0141"), 556},
        // Symbol has its own codes: "a" is alpha.
        {"Symbol", QStringLiteral("a"), 631},
    };
    pdf::qelPDF p;
    p.PDFLoadAfm(fonts());
    for (const Fall &f : faelle) {
        EXPECT_DOUBLE_EQ(p.PDFGetStringWidth(f.zeichen, QString::fromLatin1(f.schrift), 1000),
                         f.breite)
            << f.schrift << " " << f.zeichen.toStdString();
    }
}

TEST_F(Schriftbreiten, TextbreiteIstSummeMalGroesseDurchTausend)
{
    pdf::qelPDF p;
    p.PDFLoadAfm(fonts());
    // 556 + 556 + 500 ("a", "b", "c" of Helvetica) at size 10.
    EXPECT_NEAR(p.PDFGetStringWidth(QStringLiteral("abc"), QStringLiteral("Helvetica"), 10), 16.12,
                1e-9);
    // "Grüße 5 €": G 778, r 333, ü 556, ß 611, e 556, blank 278, 5 556, blank 278, € 556.
    EXPECT_NEAR(p.PDFGetStringWidth(QStringLiteral("Grüße 5 €"), QStringLiteral("Helvetica"), 10),
                45.02, 1e-9);
    // An empty font name is the current font.
    p.PDFSetFont(2, 12, 0);
    EXPECT_NEAR(p.PDFGetStringWidth(QStringLiteral("ä"), QString(), 10), 4.44, 1e-9);
}

TEST(Afm, ZeilenOhneCodeUndKaputteZeilen)
{
    const QByteArray afm = "StartFontMetrics 2.0\r\n"
                           "EncodingScheme AdobeStandardEncoding\r\n"
                           "StartCharMetrics 6\r\n"
                           "C 32 ; WX 250 ; N space ; B 0 0 0 0 ;\r\n"
                           "C 65 ; WX 722.7 ; N A ; B 0 0 0 0 ;\r\n"
                           "C 251 ; WX 500 ; N germandbls ;\r\n"
                           "C -1 ; WX 444 ; N adieresis ;\r\n"
                           "C 66 ; WX ; N B ;\r\n"
                           "C -1 ; N Euro ;\r\n"
                           "EndCharMetrics\r\n"
                           "C -1 ; WX 999 ; N udieresis ;\r\n";
    const pdf::Zeichenbreiten b = pdf::afm_breiten(afm);
    EXPECT_EQ(b[32], 250);
    EXPECT_EQ(b[160], 250);
    EXPECT_EQ(b[65], 722); // the whole part
    EXPECT_EQ(b[223], 500); // ß by its name, not by the code 251
    EXPECT_EQ(b[251], 0); // û is not in the file
    EXPECT_EQ(b[228], 444);
    EXPECT_EQ(b[66], 0); // no width
    EXPECT_EQ(b[128], 0); // € without width
    EXPECT_EQ(b[252], 0); // after EndCharMetrics
    EXPECT_EQ(pdf::winansi_glyphe(0x80), std::string_view("Euro"));
    EXPECT_EQ(pdf::winansi_glyphe(31), nullptr);
}

TEST_F(Schriftbreiten, SchriftordnerListeUndOrdnerOhneMetriken)
{
    const QString zwei = datei(QStringLiteral("zwei"));
    QDir().mkpath(zwei);
    for (const char *name : {"Helvetica.afm", "Courier.afm"})
        ASSERT_TRUE(QFile::copy(fonts() + QLatin1Char('/') + QLatin1String(name),
                                zwei + QLatin1Char('/') + QLatin1String(name)));
    ASSERT_TRUE(pdftest::schreiben(zwei + QStringLiteral("/liesmich.txt"), "kein Font"));
    const QString leer = datei(QStringLiteral("leer"));
    QDir().mkpath(leer);

    auto p = schreiber();
    p->PDFLoadAfm(zwei);
    EXPECT_EQ(p->afmFontNames(),
              QStringList({QStringLiteral("Courier"), QStringLiteral("Helvetica")}));
    EXPECT_EQ(p->afmFolder(), zwei);
    p->PDFLoadAfm(leer);
    p->PDFLoadAfm(datei(QStringLiteral("gibt_es_nicht")));
    EXPECT_EQ(p->afmFolder(), zwei);
    EXPECT_EQ(p->afmFontNames().size(), 2);

    p->PDFBeginDoc();
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc()) << p->fehler().toStdString();
    const QByteArray pdf = pdftest::lesen(datei(QStringLiteral("test.pdf")));
    EXPECT_TRUE(
        pdf.contains("4 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n"
                     "/BaseFont /Courier\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"));
    EXPECT_TRUE(pdf.contains("/Name /F2\r\n/BaseFont /Helvetica\r\n"));
    EXPECT_TRUE(pdf.contains("/Font << \r\n/F1 4 0 R \r\n/F2 5 0 R \r\n>>"));
    EXPECT_TRUE(pdftest::qpdfSauber(datei(QStringLiteral("test.pdf"))));
}

TEST_F(Schriftbreiten, FehlendeSchriftMeldetSichBeiJederMessung)
{
    pdf::qelPDF p;
    p.PDFLoadAfm(fonts());
    const QString meldung =
        QStringLiteral("Die benötigte PDF Schriftart wurde nicht gefunden. Diese muss manuell in "
                       "das Programmverzeichnis oder direkt in den PDF Font Ordner kopiert "
                       "werden:\n\n")
        + fonts() + QStringLiteral("/Arial.afm\noder nach: \n") + ini::programFolder()
        + QStringLiteral("\n\nund starten anschließend die Anwendung neu.");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Schriftart nicht gefunden"))
        .expectMessage(meldung, forms::vbOK, QStringLiteral("Schriftart nicht gefunden"));
    EXPECT_EQ(p.PDFGetStringWidth(QStringLiteral("abc"), QStringLiteral("Arial"), 10), 0);
    EXPECT_EQ(p.PDFGetStringWidth(QStringLiteral("abc"), QStringLiteral("Arial"), 10), 0);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
}

TEST_F(Schriftbreiten, EinrichtenKopiertNurFehlendeUnterStandardnamen)
{
    const QString ziel = datei(QStringLiteral("neu/fonts"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    ASSERT_TRUE(pdftest::schreiben(ziel + QStringLiteral("/Helvetica.afm"), "eigene"));
    EXPECT_TRUE(documents::schriften_einrichten(ziel).isEmpty());
    EXPECT_EQ(pdftest::lesen(ziel + QStringLiteral("/Helvetica.afm")), "eigene");
    EXPECT_EQ(pdftest::lesen(ziel + QStringLiteral("/Times-Roman.afm")),
              pdftest::lesen(documents::urw_schriftordner()
                             + QStringLiteral("/NimbusRoman-Regular.afm")));
    EXPECT_EQ(QDir(ziel).entryList({QStringLiteral("*.afm")}, QDir::Files).size(), 14);

    const QStringList fehlend = documents::schriften_einrichten(datei(QStringLiteral("anders")),
                                                                datei(QStringLiteral("leer")));
    EXPECT_EQ(fehlend.size(), 14);
    EXPECT_TRUE(QDir(datei(QStringLiteral("anders"))).entryList(QDir::Files).isEmpty());
}

} // namespace
