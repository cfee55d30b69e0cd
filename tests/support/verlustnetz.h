#pragma once

// Lost commit answers for the tests of a booking on either kind of database.
//
// Verlustnetz: the MariaDB test server reached through a proxy that loses the answer to a COMMIT
// when armed, for as long as it lives. The key table is made first, so an armed proxy meets the
// booking's own commit.
//
// antwort_verloren_unbekannt: runs `buchen` with the answer to its commit lost after the server
// committed and every look for its key failing, so its outcome is unknown; then the link is back.
// On MariaDB through the proxy, on the embedded kind through the commit probe.

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/session.h"
#include "tests/support/verlorene_antwort.h"
#include "tests/support/verlustproxy.h"

#include <gtest/gtest.h>

struct Verlustnetz
{
    testenv::Verlustproxy proxy {Public::DB_Server, Public::DB_Port};
    const unsigned server_port = Public::DB_Port;
    Verlustnetz()
    {
        Public::DB_Port = proxy.port();
        ado::pool::releaseIdle();
        Public::buchung_suchen(QStringLiteral("-"));
    }
    ~Verlustnetz()
    {
        Public::DB_Port = server_port;
        ado::pool::releaseIdle();
    }
    Verlustnetz(const Verlustnetz &) = delete;
    Verlustnetz &operator=(const Verlustnetz &) = delete;
};

template<typename Buchen> auto antwort_verloren_unbekannt(Buchen buchen)
{
    if (Public::ist_mysql()) {
        Verlustnetz netz;
        netz.proxy.scharf(testenv::Verlustproxy::Modus::antwort_verlieren, true);
        auto ergebnis = buchen();
        netz.proxy.freigeben();
        EXPECT_EQ(netz.proxy.verloren(), 1);
        return ergebnis;
    }
    Public::buchung_suchen(QStringLiteral("-"));
    VerloreneAntwort verlust(true);
    auto ergebnis = buchen();
    EXPECT_TRUE(verlust.verloren());
    return ergebnis;
}
