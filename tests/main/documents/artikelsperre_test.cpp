/*
 * Checks, on each database kind, that locking a bundle also locks its parts. The test creates
 * three articles and one bundle assignment, begins the transaction that is to hold the locks, and
 * takes them over a connection opened after that. On MySQL a second session then probes the rows
 * with NOWAIT while the first transaction is still open.
 */
#include "main/articles/artikelsperre.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

template<typename DbArt> class Artikelsperre : public Belegdatenbank<DbArt>
{
};

TYPED_TEST_SUITE(Artikelsperre, Datenbankarten, Artname);

// A bundle's parts are locked with it, everything in ascending ID; the locks hold until the
// booking's transaction ends, and another workstation cannot take them meanwhile.
TYPED_TEST(Artikelsperre, BuendelteileMitInAufsteigenderFolge)
{
    // The part is created before the bundle, so its ID is the smaller one and it must come first
    // in the result.
    const qint64 teil = this->artikel(1), buendel = this->artikel(1), frei = this->artikel(1);
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 2)")
                         .arg(buendel)
                         .arg(teil));
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // The zero, the repeated bundle and the ID 999 drop out of the result.
    EXPECT_EQ(artikel::artikel_sperren(v, {buendel, 0, buendel, 999}),
              (QVector<qint64> {teil, buendel}));
    if (Public::ist_mysql()) {
        // This needs a session of its own: the one holding the locks could take the same rows
        // again without conflict.
        const auto anderer =
            ado::odbc::open(ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc);
        EXPECT_THROW(anderer->execute(QStringLiteral("SELECT ID FROM Artikel WHERE ID = %1 FOR "
                                                     "UPDATE NOWAIT")
                                          .arg(teil),
                                      {}, nullptr),
                     ado::Error);
        EXPECT_NO_THROW(anderer->execute(QStringLiteral("SELECT ID FROM Artikel WHERE ID = %1 "
                                                        "FOR UPDATE NOWAIT")
                                             .arg(frei),
                                         {}, nullptr));
    }
    v.Close();
    transaktion->Rollback();
}

} // namespace rechnungtest
