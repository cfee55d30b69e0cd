/*
 * Checks how the type text of a schema column becomes an input limit and how that limit reaches an
 * edit box. eingabelaenge() reads the width from a column description, and feld_begrenzen() looks
 * up table and column by name and applies the width to the box. No database is needed, since the
 * descriptions are static tables.
 */
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(Feldlaengen, AusDerSpaltenbeschreibung)
{
    struct Fall
    {
        const char *typ;
        std::optional<int> laenge;
    };
    // Brackets count for text types alone: "Text(30)" gives 30, but "DECIMAL(19,4)" gives no
    // limit. An empty optional means unlimited, which differs from a width of 0.
    const Fall faelle[] = {
        {"Text(30)", 30},   {"text (5)", 5},       {"String(199)", 199},
        {"Text(255)", 255}, {"Integer", 9},        {"Integer DEFAULT 1", 9},
        {"Date", 10},       {"Memo", {}},          {"longtext", {}},
        {"CURRENCY", {}},   {"DECIMAL(19,4)", {}}, {"TIMESTAMP DEFAULT NOW", {}},
    };
    for (const Fall &f : faelle) {
        schema::Spalte spalte;
        spalte.name = QStringLiteral("x");
        spalte.access = QString::fromLatin1(f.typ);
        EXPECT_EQ(schema::eingabelaenge(spalte), f.laenge) << f.typ;
    }
}

TEST(Feldlaengen, BoxNimmtSoVielWieDieSpalte)
{
    const QVector<schema::Tabelle> &tabellen = pruef_DB_Mitarbeiter::tabellen();
    QLineEdit box;
    // Read before any limit is set, so it holds Qt's own default for later comparison.
    const int vorher = box.maxLength();
    // Names compare without regard to case.
    EXPECT_TRUE(schema::feld_begrenzen(&box, tabellen, QStringLiteral("mitarbeiter"),
                                       QStringLiteral("NAME")));
    EXPECT_EQ(box.maxLength(), 30);
    box.setText(QString(256, QLatin1Char('x')));
    EXPECT_EQ(box.text().size(), 30);

    // A column without a width leaves the box; an unknown one is refused.
    QLineEdit frei;
    // True reports that the column was found, not that a limit was set.
    EXPECT_TRUE(schema::feld_begrenzen(&frei, tabellen, QStringLiteral("Mitarbeiter"),
                                       QStringLiteral("timestamp1")));
    EXPECT_EQ(frei.maxLength(), vorher);
    EXPECT_FALSE(schema::feld_begrenzen(&frei, tabellen, QStringLiteral("Mitarbeiter"),
                                        QStringLiteral("gibt_es_nicht")));
    EXPECT_FALSE(
        schema::feld_begrenzen(&frei, tabellen, QStringLiteral("Kunden"), QStringLiteral("Name")));
    EXPECT_EQ(frei.maxLength(), vorher);
}

} // namespace
