#include "main/core/datenbank.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/mehrprozess.h"
#include "tests/platform/ado/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Public;

namespace {

template<typename Art> class Schreibkonkurrenz : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE Schreibtest (ID AUTOINCREMENT, Prozess Integer, Runde Integer)"));
    }
};

TYPED_TEST_SUITE(Schreibkonkurrenz, Datenbankarten, Artname);

// Three workstations write the same database at once, by single statements and by transactions
// that read before they write: every row arrives, no statement fails for a lock, nothing is
// shown to the user and nothing is logged.
TYPED_TEST(Schreibkonkurrenz, DreiArbeitsplaetzeSchreibenOhneSperrfehler)
{
    constexpr int prozesse = 3;
    constexpr int runden = 50;
    QTemporaryDir ordner;
    const auto laeufe =
        arbeitsplaetze_laufen_lassen(QStringLiteral("schreiben"), prozesse, runden, ordner.path());
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        EXPECT_TRUE(lauf.ok) << lauf.fehler.toStdString();
        EXPECT_FALSE(QFile::exists(lauf.protokollordner + QStringLiteral("/fehlerprotokoll.txt")));
    }
    for (int p = 1; p <= prozesse; ++p)
        EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Schreibtest WHERE "
                                                   "Prozess = ?"),
                                    {p}),
                  QString::number(runden))
            << "Arbeitsplatz " << p;
}

} // namespace
