/*
 * Prints the transfer form into a PDF, reads the words back with their positions and checks the
 * distances between them, first without an offset and then with one. A second test covers how the
 * text of such an offset is parsed. Places are given in millimetres and compared in points.
 */
#include "main/bank/ueberweisung_daten.h"
#include "platform/printing/printer.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace formulardruck_test {

using namespace ueberweisung;

// A point is 1/72 inch and an inch is 25.4 mm, so 91 mm come to about 257.95 points.
constexpr double punkte_je_mm = 72.0 / 25.4;

// The places of the printed words in points, printed with these offsets.
std::vector<pdfwerkzeug::Wort> drucken(const QTemporaryDir &ordner, double rechts, double unten)
{
    // The offsets are part of the file name, so prints into the same folder do not overwrite each
    // other.
    const QString pdf = ordner.filePath(QStringLiteral("form_%1_%2.pdf").arg(rechts).arg(unten));
    printing::PdfTestPrinter testdrucker(QStringLiteral("Formulardrucker"), pdf);
    printing::Printer drucker(QStringLiteral("Formulardrucker"));
    const Felder f {{2, QStringLiteral("INHABER")},  {3, QStringLiteral("123456")},
                    {4, QStringLiteral("50010517")}, {5, QStringLiteral("BANKNAME")},
                    {6, QStringLiteral("12,50")},    {7, QStringLiteral("ZWECKEINS")},
                    {8, QStringLiteral("ZWECKZWEI")}};
    formular_drucken(drucker, f, rechts, unten);
    return pdfwerkzeug::woerter(pdf);
}

TEST(Formulardruck, FelderStehenAnIhrenPlaetzenUndDerEinzugVerschiebtSie)
{
    QTemporaryDir ordner;
    const auto ohne = drucken(ordner, 0, 0);
    const auto w = [&ohne](const char *t) {
        return pdfwerkzeug::wort(ohne, QLatin1String(t));
    };
    ASSERT_FALSE(w("50010517").text.isEmpty());
    // against the account number at (0, 27): bank code at (91, 27), amount at (72, 47), ...
    const struct
    {
        const char *wort;
        double x, y;
    } plaetze[] = {{"INHABER", 0, 20}, {"50010517", 91, 27}, {"BANKNAME", 0, 37},
                   {"12,50", 72, 47},  {"ZWECKEINS", 0, 72}, {"ZWECKZWEI", 0, 81}};
    // Measuring from the account number cancels the page margin: the amount is due 72 mm (204.1
    // points) to the right and 47 - 27 = 20 mm (56.7 points) below.
    for (const auto &p : plaetze) {
        EXPECT_NEAR(w(p.wort).xMin - w("123456").xMin, p.x * punkte_je_mm, 1.0) << p.wort;
        EXPECT_NEAR(w(p.wort).yMin - w("123456").yMin, (p.y - 27) * punkte_je_mm, 1.0) << p.wort;
    }

    const struct
    {
        double rechts, unten;
    } einzuege[] = {{5, 3}, {2.5, 2.5}};
    for (const auto &e : einzuege) {
        // The same word is compared across two prints, so 5 mm must move it by 14.17 points.
        const auto mit = drucken(ordner, e.rechts, e.unten);
        const auto blz = pdfwerkzeug::wort(mit, QStringLiteral("50010517"));
        EXPECT_NEAR(blz.xMin - w("50010517").xMin, e.rechts * punkte_je_mm, 0.5) << e.rechts;
        EXPECT_NEAR(blz.yMin - w("50010517").yMin, e.unten * punkte_je_mm, 0.5) << e.unten;
    }
}

TEST(Formulardruck, EinzugWirdStrengGelesen)
{
    // Empty text means no offset, while unreadable text gives nullopt and not 0.
    EXPECT_EQ(einzug_lesen(QString()), 0.0);
    EXPECT_EQ(einzug_lesen(QStringLiteral("5")), 5.0);
    EXPECT_EQ(einzug_lesen(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(einzug_lesen(QStringLiteral("-1,5")), -1.5);
    EXPECT_EQ(einzug_lesen(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(einzug_lesen(QStringLiteral("5mm")), std::nullopt);
}

} // namespace formulardruck_test
