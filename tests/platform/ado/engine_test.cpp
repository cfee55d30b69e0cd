/*
 * Builds an ado::Error and checks its number and its text, umlauts included.
 */
#include "platform/ado/engine.h"

#include <gtest/gtest.h>

TEST(AdoError, CarriesNumberAndText)
{
    const ado::Error e(ado::hr::ErrorsInCommand, QStringLiteral("Syntaxfehler in Größe"), "Jet");
    EXPECT_EQ(e.number, -2147217900);
    EXPECT_STREQ(e.what(), "Syntaxfehler in Größe");
}
