// The workstation version check on both kinds: the decision between nothing, the warning and the
// schema run, and the workstation's rows found by their exact name.

#include "main/schema/programmversion.h"
#include "main/schema/pruef_module.h"
#include "tests/main/schema/lauf_fixture.h"
#include "tests/support/testenv.h"

namespace programmversion_test {

// One row of the decision table: the stored rows and the running version go in, and the schema
// run, the warning and the rows afterwards are what Entscheidungstabelle compares.
struct Fall
{
    const char *titel;
    // Inserted in this order, which matters because the rows are read back by ID.
    QVector<QVariantList> zeilen_vorher; // Arbeitsplatz, PROGRAMM_Version, PROGRAMM_SUB_Version
    QString arbeitsplatz; // the computer name
    int version, unterversion; // running
    bool lauf; // the schema run is started
    QString warnung; // "" for none
    QVector<QVariantList> zeilen_nachher;
};

// The warning of a workstation that runs 1.148.5 on a database used by a newer version.
QString warnung(const QString &ort, const QString &neuere)
{
    // ort must end with a blank, since "mit" follows directly. The running version is fixed in the
    // text, so a case that expects this warning has to run 148 and 5.
    return QStringLiteral("ACHTUNG! Die verwendete Datenbank wurde bereits ") + ort
        + QStringLiteral("mit einer neueren Programm Version ") + neuere
        + QStringLiteral(" genutzt!\nAn diesem Arbeitsplatz wird derzeit jedoch die Version "
                         "1.148.5 verwendet.\n\nEs wird empfohlen an diesem Arbeitsplatz die "
                         "Version zu aktualiseren, da bei neueren Programm Versionen u.U. "
                         "ebenfalls Änderungen an der Datenbankstruktur vorgenommen werden. Bitte "
                         "nutzen Sie hierzu die Programm Update Funktion oder laden Sie die "
                         "aktuelle Programmdatei von der Internetseite https://www.vexa.invalid");
}

// A run and a warning exclude each other here: a run leaves the workstation's row at the running
// version, everything else leaves the rows untouched. Compared as text, "99" would be greater than
// "148" and 99.9 would count as newer. As a LIKE pattern, KASSE_1 would match KASSEX1 and pick up
// its 150.0. The long name has 39 characters and must find the row stored under its first 35,
// without adding a second one.
const QVector<Fall> faelle = {
    {"erster Start", {}, "KASSE1", 148, 5, true, {}, {{"KASSE1", 148, 5}}},
    {"gleiche Version", {{"KASSE1", 148, 5}}, "KASSE1", 148, 5, false, {}, {{"KASSE1", 148, 5}}},
    {"neuere Unterversion", {{"KASSE1", 148, 3}}, "KASSE1", 148, 5, true, {}, {{"KASSE1", 148, 5}}},
    {"numerisch: 99 ist aelter als 148",
     {{"KASSE1", 99, 9}},
     "KASSE1",
     148,
     5,
     true,
     {},
     {{"KASSE1", 148, 5}}},
    {"aeltere Unterversion",
     {{"LAGER", 148, 7}, {"KASSE1", 148, 7}},
     "KASSE1",
     148,
     5,
     false,
     warnung("u.a. am Arbeitsplatz KASSE1 ", "1.148.7"),
     {{"LAGER", 148, 7}, {"KASSE1", 148, 7}}},
    {"aeltere Hauptversion: nur die Hauptversion sucht den Platz",
     {{"KASSE1", 149, 0}, {"LAGER", 149, 2}},
     "KASSE1",
     148,
     5,
     false,
     warnung("u.a. am Arbeitsplatz LAGER ", "1.149.0"),
     {{"KASSE1", 149, 0}, {"LAGER", 149, 2}}},
    {"Name mit Musterzeichen nimmt keine fremde Zeile",
     {{"KASSEX1", 150, 0}},
     "KASSE_1",
     148,
     5,
     true,
     {},
     {{"KASSEX1", 150, 0}, {"KASSE_1", 148, 5}}},
    {"Name auf 35 Zeichen gekuerzt",
     {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678", 148, 5}},
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789XYZ",
     148,
     5,
     false,
     {},
     {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678", 148, 5}}},
};

} // namespace programmversion_test

using namespace programmversion_test;

// Both tests change program-wide values, the computer name and the manufacturer's address, so the
// fixture sets them back after each test.
template<typename Art> class ProgrammversionTest : public LaufTest<Art>
{
protected:
    void SetUp() override
    {
        LaufTest<Art>::SetUp();
        // A base SetUp that gives up returns only from itself, so this one has to ask before going
        // on.
        if (testenv::basis_abgebrochen())
            return;
        // The expected warning ends with this same address; change both together.
        Datenbank_Update::Hersteller_URL = QStringLiteral("https://www.vexa.invalid");
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has left the test body early, so the next test does not inherit
        // a workstation name.
        Hauptfenster::lbl_computer_name = name_;
        Datenbank_Update::Hersteller_URL.clear();
        LaufTest<Art>::TearDown();
    }

private:
    // Taken when the fixture is constructed, before a test body can overwrite the name.
    QString name_ = Hauptfenster::lbl_computer_name;
};

TYPED_TEST_SUITE(ProgrammversionTest, Arten);

TYPED_TEST(ProgrammversionTest, Entscheidungstabelle)
{
    // Has to come before the loop, whose first statement already needs the table
    // Datenbank_Version.
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.titel);
        // All cases share one database, so each starts by removing the rows of the one before.
        this->ausfuehren(QStringLiteral("DELETE FROM Datenbank_Version"));
        for (const QVariantList &z : fall.zeilen_vorher)
            this->ausfuehren(QStringLiteral("INSERT INTO Datenbank_Version (Arbeitsplatz, "
                                            "PROGRAMM_Version, PROGRAMM_SUB_Version) VALUES "
                                            "('%1', %2, %3)")
                                 .arg(z[0].toString(), z[1].toString(), z[2].toString()));
        Hauptfenster::lbl_computer_name = fall.arbeitsplatz;
        // A counter instead of a flag, so that a run started twice fails too.
        int laeufe = 0;
        {
            forms::ScriptedDialogs dialoge;
            if (!fall.warnung.isEmpty())
                dialoge.expectMessage(fall.warnung, forms::vbOK,
                                      QStringLiteral("Programm Version nicht aktuell"));
            // The callback stands in for the schema run and writes nothing, so a raised row in the
            // table comes from the check itself.
            Datenbank_Update::programmversion_pruefen(fall.version, fall.unterversion,
                                                      [&] { ++laeufe; });
            if (!fall.warnung.isEmpty()) {
                // Stops here when no box was shown, because the next line reads the first entry.
                ASSERT_EQ(dialoge.shown().size(), 1u);
                EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbInformation);
            }
        }
        EXPECT_EQ(laeufe, fall.lauf ? 1 : 0);
        QVector<QVariantList> erwartet;
        for (const QVariantList &z : fall.zeilen_nachher)
            erwartet << QVariantList {z[0].toString(), qint64(z[1].toInt()), qint64(z[2].toInt())};
        // Ordered by ID, a newly added row comes last: KASSE_1 after KASSEX1.
        EXPECT_EQ(this->abfragen(QStringLiteral("SELECT Arbeitsplatz, PROGRAMM_Version, "
                                                "PROGRAMM_SUB_Version FROM Datenbank_Version "
                                                "ORDER BY ID")),
                  erwartet);
    }
}

// The first start with the real window: the whole schema is built, then the row is raised; the
// next start does nothing.
TYPED_TEST(ProgrammversionTest, ErsterStartBautDasSchemaAuf)
{
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE1");
    {
        forms::ScriptedDialogs keine_meldung;
        // Without arguments the check takes the program's own version and opens the real window.
        Datenbank_Update::programmversion_pruefen();
    }
    EXPECT_TRUE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
    EXPECT_TRUE(this->katalog().tabellen.contains(QStringLiteral("tickets")));
    const QVector<QVariantList> zeile = {
        {QStringLiteral("KASSE1"), qint64(Public::Versionsnummer), qint64(Public::Unterversion)}};
    const QString sql = QStringLiteral(
        "SELECT Arbeitsplatz, PROGRAMM_Version, PROGRAMM_SUB_Version FROM Datenbank_Version");
    EXPECT_EQ(this->abfragen(sql), zeile);
    // The window is still loaded after the first start; unless it is closed here, the check for an
    // unloaded window below could not tell whether the second start opened it.
    this->fenster_schliessen();
    {
        forms::ScriptedDialogs keine_meldung;
        Datenbank_Update::programmversion_pruefen();
    }
    EXPECT_FALSE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
    // Still exactly one row: the second start neither adds nor changes any.
    EXPECT_EQ(this->abfragen(sql), zeile);
}
