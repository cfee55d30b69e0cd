#include "main/settings/layoutvorschau.h"

#include <gtest/gtest.h>

using layoutvorschau::Zeiger;
using layoutvorschau::Zeigerzustand;

namespace {

constexpr double W = 2055, H = 2175;

} // namespace

// The pointer over a logo 2055 x 2175 for each alignment: the right edge of a right-aligned
// logo and the left edge of a left-aligned one are no handles; a border belongs to no zone.
TEST(Layoutvorschau, LogoZonenJeAusrichtung)
{
    struct Fall
    {
        double x, y;
        Zeiger rechts, zentriert, links;
    };
    const Fall faelle[] = {
        {75, 1000, Zeiger::WestOst, Zeiger::WestOst, Zeiger::Verschieben},
        {2000, 1000, Zeiger::Verschieben, Zeiger::WestOst, Zeiger::WestOst},
        {75, 2100, Zeiger::NordostSuedwest, Zeiger::NordostSuedwest, Zeiger::Pfeil},
        {1000, 2100, Zeiger::NordSued, Zeiger::NordSued, Zeiger::NordSued},
        {2000, 2100, Zeiger::NordSued, Zeiger::NordwestSuedost, Zeiger::NordwestSuedost},
        {1000, 1000, Zeiger::Verschieben, Zeiger::Verschieben, Zeiger::Verschieben},
        {150, 1000, Zeiger::Pfeil, Zeiger::Pfeil, Zeiger::Verschieben},
        {1000, 2025, Zeiger::Pfeil, Zeiger::Pfeil, Zeiger::Pfeil},
    };
    for (const Fall &f : faelle) {
        for (const auto &[ausrichtung, erwartet] :
             {std::pair {"rechts", f.rechts}, {"zentriert", f.zentriert}, {"links", f.links}}) {
            SCOPED_TRACE(testing::Message() << ausrichtung << " " << f.x << "/" << f.y);
            Zeigerzustand z;
            layoutvorschau::logo_zonen(z, QLatin1String(ausrichtung), f.x, f.y, W, H);
            EXPECT_EQ(z.zeiger, erwartet);
            EXPECT_EQ(z.groesse_aendern,
                      erwartet != Zeiger::Pfeil && erwartet != Zeiger::Verschieben);
        }
    }
    // No alignment: no zones.
    Zeigerzustand z;
    layoutvorschau::logo_zonen(z, QString(), 75, 1000, W, H);
    EXPECT_EQ(z.zeiger, Zeiger::Pfeil);
}

// A resize pointer stays while the flag is set, also where no zone holds; the move pointer
// clears the flag.
TEST(Layoutvorschau, GroessenaenderungBleibtBisZurVerschiebung)
{
    Zeigerzustand z;
    layoutvorschau::logo_zonen(z, QStringLiteral("rechts"), 75, 1000, W, H);
    layoutvorschau::logo_zonen(z, QStringLiteral("rechts"), 150, 1000, W, H);
    EXPECT_EQ(z.zeiger, Zeiger::WestOst);
    EXPECT_TRUE(z.groesse_aendern);
    layoutvorschau::logo_zonen(z, QStringLiteral("rechts"), 1000, 1000, W, H);
    EXPECT_EQ(z.zeiger, Zeiger::Verschieben);
    EXPECT_FALSE(z.groesse_aendern);
    layoutvorschau::logo_zonen(z, QStringLiteral("rechts"), 150, 1000, W, H);
    EXPECT_EQ(z.zeiger, Zeiger::Pfeil);
}

TEST(Layoutvorschau, LogoZiehen)
{
    const QRectF logo(6760, 120, W, H);
    struct Fall
    {
        const char *ausrichtung;
        Zeiger zeiger;
        double x, y;
        std::optional<QRectF> danach;
    };
    const Fall faelle[] = {
        // Right-aligned: 60 twips on the left per move, the right edge stays.
        {"rechts", Zeiger::WestOst, -10, 500, QRectF(6700, 120, W + 60, H)},
        {"rechts", Zeiger::WestOst, 10, 500, QRectF(6820, 120, W - 60, H)},
        {"rechts", Zeiger::NordostSuedwest, 0, 2500, QRectF(6820, 120, W - 60, 2500)},
        {"links", Zeiger::WestOst, 3000, 500, QRectF(6760, 120, 3000, H)},
        {"links", Zeiger::WestOst, -5, 500, logo},
        {"zentriert", Zeiger::NordwestSuedost, 1500, 1800, QRectF(6760, 120, 1500, 1800)},
        {"zentriert", Zeiger::WestOst, -5, 500, std::nullopt},
        {"rechts", Zeiger::NordSued, 500, 1200, QRectF(6760, 120, W, 1200)},
        {"rechts", Zeiger::NordSued, 500, -1, std::nullopt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.ausrichtung << " " << f.x << "/" << f.y);
        EXPECT_EQ(
            layoutvorschau::logo_ziehen(logo, QLatin1String(f.ausrichtung), f.zeiger, f.x, f.y),
            f.danach);
    }
    // A logo narrower than one step is not narrowed further.
    EXPECT_EQ(layoutvorschau::logo_ziehen(QRectF(0, 0, 30, 100), QStringLiteral("rechts"),
                                          Zeiger::WestOst, 10, 50),
              std::nullopt);
}

// A heading box 1335 x 255: its right strip (160 twips) widens, its inside moves.
TEST(Layoutvorschau, TitelZonen)
{
    struct Fall
    {
        double x, y;
        Zeiger zeiger;
    };
    const Fall faelle[] = {
        {1300, 50, Zeiger::WestOst}, {500, 50, Zeiger::Verschieben}, {500, 95, Zeiger::Pfeil},
        {100, 50, Zeiger::Pfeil},    {1175, 50, Zeiger::Pfeil},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << "/" << f.y);
        Zeigerzustand z;
        layoutvorschau::titel_zonen(z, f.x, f.y, 1335, 255);
        EXPECT_EQ(z.zeiger, f.zeiger);
    }
}
