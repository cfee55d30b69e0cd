#include "controls/progressbar/QXprogressBar.h"
#include "controls/progressbar/eigenschaftsseite.h"

#include <gtest/gtest.h>
#include <optional>

using farbleiste::seiteAnwenden;
using farbleiste::seiteLaden;
using farbleiste::Seitenfelder;

namespace {

// A bar set up as a host window leaves it: 30 of 100, green-red, vertical user gradient.
class Eigenschaftsseite : public testing::Test
{
protected:
    Eigenschaftsseite()
    {
        bar.ReadProperties({});
        bar.setValue(30);
        bar.setStyling(QXprogressBar::GreenRed);
        bar.setUserStyle(QXprogressBar::Vertical);
        bar.setPercentage(true);
    }

    // Every field filled, as a user leaves the page.
    static Seitenfelder alleFelder()
    {
        Seitenfelder f;
        f.percentage = false;
        f.enabled = false;
        f.value = QStringLiteral("40");
        f.max = QStringLiteral("200");
        f.styling = QStringLiteral("5 - Picture");
        f.userStyle = QStringLiteral("0 - Horizontal");
        return f;
    }

    QXprogressBar bar;
};

TEST_F(Eigenschaftsseite, LaedtDieSechsEigenschaften)
{
    Seitenfelder f;
    seiteLaden(f, {&bar});
    EXPECT_TRUE(f.percentage);
    EXPECT_TRUE(f.enabled);
    EXPECT_EQ(f.value, QStringLiteral("30"));
    EXPECT_EQ(f.max, QStringLiteral("100"));
    EXPECT_EQ(f.styling, QStringLiteral("1 - GreenRed"));
    EXPECT_EQ(f.userStyle, QStringLiteral("1 - Vertical"));

    bar.setPercentage(false);
    bar.setEnabled(false);
    bar.setValue(-7);
    seiteLaden(f, {&bar});
    EXPECT_FALSE(f.percentage);
    EXPECT_FALSE(f.enabled);
    EXPECT_EQ(f.value, QStringLiteral("-7"));
}

TEST_F(Eigenschaftsseite, ListenZeigenNurIhreEintraege)
{
    struct Fall
    {
        int styling;
        int userStyle;
        QString stylingText;
        QString userStyleText;
    };
    // Each load starts from what the page showed before: "2 - RedGreen" and "0 - Horizontal".
    const Fall faelle[] = {
        {0, 0, QStringLiteral("0 - Normal"), QStringLiteral("0 - Horizontal")},
        {4, 1, QStringLiteral("4 - User"), QStringLiteral("1 - Vertical")},
        {5, 0, QStringLiteral("5 - Picture"), QStringLiteral("0 - Horizontal")},
        {3, 2, QStringLiteral("2 - RedGreen"), QStringLiteral("0 - Horizontal")}, // no such entry
        {-1, 7, QStringLiteral("2 - RedGreen"), QStringLiteral("0 - Horizontal")},
    };
    for (const Fall &fall : faelle) {
        bar.setStyling(fall.styling);
        bar.setUserStyle(fall.userStyle);
        Seitenfelder f;
        f.styling = QStringLiteral("2 - RedGreen");
        f.userStyle = QStringLiteral("0 - Horizontal");
        seiteLaden(f, {&bar});
        EXPECT_EQ(f.styling, fall.stylingText) << fall.styling;
        EXPECT_EQ(f.userStyle, fall.userStyleText) << fall.userStyle;
    }
}

TEST_F(Eigenschaftsseite, WendetAlleFelderAn)
{
    seiteAnwenden(alleFelder(), {&bar});
    EXPECT_FALSE(bar.Percentage());
    EXPECT_FALSE(bar.Enabled());
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(bar.MAX(), 200);
    EXPECT_EQ(bar.Styling(), QXprogressBar::Picture);
    EXPECT_EQ(bar.UserStyle(), QXprogressBar::Horizontal);
}

TEST_F(Eigenschaftsseite, ValueVorMax)
{
    // The new value is shown against the maximum the bar had: 40 of 100, not of 200.
    seiteAnwenden(alleFelder(), {&bar});
    EXPECT_EQ(bar.percentText(), QStringLiteral("40%"));
}

TEST_F(Eigenschaftsseite, ZahlenImDeutschenFormat)
{
    struct Fall
    {
        QString text;
        std::optional<int> erwartet; // none: Value and MAX keep 30 and 100
    };
    const Fall faelle[] = {
        {QStringLiteral("55"), 55},
        {QStringLiteral(" 7 "), 7},
        {QStringLiteral("-5"), -5},
        {QStringLiteral("12,6"), 13},
        {QStringLiteral("2,5"), 2}, // half to the even neighbour
        {QStringLiteral("1.000"), 1000}, // thousands separator
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("12.5"), std::nullopt},
        {QStringLiteral("3000000000"), std::nullopt}, // beyond 32 bits
    };
    for (const Fall &fall : faelle) {
        bar.setValue(30);
        bar.setMAX(100);
        Seitenfelder f = alleFelder();
        f.value = fall.text;
        f.max = fall.text;
        seiteAnwenden(f, {&bar});
        EXPECT_EQ(bar.Value(), fall.erwartet.value_or(30)) << fall.text.toStdString();
        EXPECT_EQ(bar.MAX(), fall.erwartet.value_or(100)) << fall.text.toStdString();
    }
}

TEST_F(Eigenschaftsseite, EinAbgelehntesFeldHaeltDieAnderenNichtAuf)
{
    Seitenfelder f = alleFelder();
    f.value = QStringLiteral("viel");
    f.styling.clear(); // the list shows no entry
    bar.setStyling(3);
    seiteAnwenden(f, {&bar});
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(bar.Styling(), 3);
    EXPECT_FALSE(bar.Percentage());
    EXPECT_FALSE(bar.Enabled());
    EXPECT_EQ(bar.MAX(), 200);
    EXPECT_EQ(bar.UserStyle(), QXprogressBar::Horizontal);
}

TEST_F(Eigenschaftsseite, NurDerErsteDerAuswahl)
{
    QXprogressBar zweiter;
    zweiter.ReadProperties({});
    seiteAnwenden(alleFelder(), {&bar, &zweiter});
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(zweiter.Value(), 0);
    EXPECT_EQ(zweiter.MAX(), 100);

    Seitenfelder f;
    zweiter.setValue(99);
    seiteLaden(f, {&bar, &zweiter});
    EXPECT_EQ(f.value, QStringLiteral("40"));
}

TEST(EigenschaftsseiteOhneBalken, FremdeUndFehlendeAuswahlBleibenUnberuehrt)
{
    // An object without the six properties: nothing is read, and nothing is added to it.
    QObject fremd;
    Seitenfelder f;
    f.value = QStringLiteral("vorher");
    f.styling = QStringLiteral("4 - User");
    seiteLaden(f, {&fremd});
    seiteLaden(f, {});
    seiteLaden(f, {nullptr});
    EXPECT_EQ(f.value, QStringLiteral("vorher"));
    EXPECT_EQ(f.styling, QStringLiteral("4 - User"));

    f.max = QStringLiteral("5");
    seiteAnwenden(f, {&fremd});
    seiteAnwenden(f, {});
    seiteAnwenden(f, {nullptr});
    EXPECT_TRUE(fremd.dynamicPropertyNames().isEmpty());
}

} // namespace
