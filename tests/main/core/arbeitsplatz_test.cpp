/*
 * Checks the computer name against Qt's host name, and the loading of the current company's data
 * into the global Mandant_ variables. The fixture builds a small Mandanten table, and the test
 * then switches AKT_MANDANT_ID and reloads, comparing the globals after each step.
 */
#include "main/core/arbeitsplatz.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace Public;

namespace {

TEST(Rechnername, NameDesRechnersOhneLeerzeichen)
{
    const QString name = rechnername_ermitteln();
    EXPECT_FALSE(name.contains(QLatin1Char(' ')));
    EXPECT_FALSE(name.contains(QLatin1String("\n\r")));
    EXPECT_EQ(name, QSysInfo::machineHostName().remove(QLatin1Char(' ')));
}

// Switched off while the database runners are a placeholder that runs no statement.
class MandantenTabelle : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A return inside the base SetUp() does not leave this one, so the state has to be asked
        // for before any statement runs.
        if (testenv::basis_abgebrochen())
            return;
        // A fatal failure inside ausfuehren() would leave just that function; the macro makes
        // SetUp() stop as well.
        ASSERT_NO_FATAL_FAILURE(ausfuehren(QStringLiteral(
            "CREATE TABLE Mandanten (ID AUTOINCREMENT, Name String(100), Name2 String(100), "
            "strasse String(100), PLZ String(10), Ort String(100), tel1 String(50), "
            "E_Mail String(100), Bild1 String(255))")));
        // The doubled quote is SQL's escape, so the stored name is O'Neill GmbH. PLZ is a text
        // column, which keeps the leading zero of 01067.
        ASSERT_NO_FATAL_FAILURE(ausfuehren(QStringLiteral(
            "INSERT INTO Mandanten (Name, Name2, strasse, PLZ, Ort, tel1, E_Mail, Bild1) VALUES "
            "('Eisen & Söhne', 'O''Neill GmbH', 'Hauptstraße 1', '01067', 'Dresden', "
            "'0351 123', 'info@example.org', 'logo.jpg')")));
        // Gets ID 2 from the counter and leaves every other column Null, for the check that Null
        // is loaded as an empty string.
        ASSERT_NO_FATAL_FAILURE(
            ausfuehren(QStringLiteral("INSERT INTO Mandanten (Name) VALUES ('Zweitfirma')")));
    }
};

TEST_F(MandantenTabelle, LaedtDenBlockDesAktuellenMandanten)
{
    Hauptfenster::AKT_MANDANT_ID = 1;
    mandant_daten_laden();
    EXPECT_EQ(Mandant_Name, "Eisen & Söhne");
    EXPECT_EQ(Mandant_Name2, "O'Neill GmbH");
    EXPECT_EQ(Mandant_Strasse, "Hauptstraße 1");
    EXPECT_EQ(Mandant_PLZ, "01067");
    EXPECT_EQ(Mandant_Ort, "Dresden");
    EXPECT_EQ(Mandant_Tel1, "0351 123");
    EXPECT_EQ(Mandant_E_Mail, "info@example.org");
    EXPECT_EQ(Mandant_Bild1, "logo.jpg");

    // A company switch alone does not reload; the next load does, Null columns as "".
    Hauptfenster::AKT_MANDANT_ID = 2;
    EXPECT_EQ(Mandant_Name, "Eisen & Söhne");
    mandant_daten_laden();
    EXPECT_EQ(Mandant_Name, "Zweitfirma");
    EXPECT_EQ(Mandant_Ort, "");

    // No row has ID 0. Mandant_Name still holds "Zweitfirma" from the load before, so the loop
    // would notice a load that finds nothing and leaves the old values standing.
    Hauptfenster::AKT_MANDANT_ID = 0;
    mandant_daten_laden();
    for (const QString *wert : {&Mandant_Name, &Mandant_Strasse, &Mandant_PLZ, &Mandant_Ort,
                                &Mandant_Bild1, &Mandant_Tel1, &Mandant_E_Mail, &Mandant_Name2})
        EXPECT_EQ(*wert, "");
}

} // namespace
