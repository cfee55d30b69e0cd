/*
 * Checks how a text such as "9600,N,8,1" becomes line settings and how a COM number becomes a
 * device path. One parameterized test runs over two value lists, one of accepted texts with their
 * settings and one of refused texts with an empty optional, so both outcomes pass through the same
 * comparison. The path test works on a single object, and its steps build on each other.
 */
#include "platform/serial/ports.h"

#include <gtest/gtest.h>

namespace {

struct SettingsFall
{
    const char *text;
    std::optional<serial::LineSettings> zeile; // nothing: refused
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its text; without
// it the struct would be shown as raw bytes.
void PrintTo(const SettingsFall &f, std::ostream *os)
{
    *os << '"' << f.text << '"';
}

class SettingsText : public ::testing::TestWithParam<SettingsFall>
{
};

TEST_P(SettingsText, WirdGelesenOderAbgelehnt)
{
    EXPECT_EQ(serial::LineSettings::parse(QString::fromUtf8(GetParam().text)), GetParam().zeile);
}

using L = serial::LineSettings;
using P = QSerialPort;

// The parity letter counts in either case, and blanks around a field are dropped, but a blank
// inside the number ("9 600" in the next list) is refused.
INSTANTIATE_TEST_SUITE_P(
    Gueltig, SettingsText,
    ::testing::Values(
        SettingsFall {"9600,N,8,1", L {9600, P::NoParity, P::Data8, P::OneStop}},
        SettingsFall {"9600,n,8,1", L {9600, P::NoParity, P::Data8, P::OneStop}},
        SettingsFall {"9600,N,8,2", L {9600, P::NoParity, P::Data8, P::TwoStop}},
        SettingsFall {"19200,N,8,1", L {19200, P::NoParity, P::Data8, P::OneStop}},
        SettingsFall {"2400,e,7,1", L {2400, P::EvenParity, P::Data7, P::OneStop}},
        SettingsFall {"4800,O,7,2", L {4800, P::OddParity, P::Data7, P::TwoStop}},
        SettingsFall {"110,M,5,1.5", L {110, P::MarkParity, P::Data5, P::OneAndHalfStop}},
        SettingsFall {"256000,s,6,1", L {256000, P::SpaceParity, P::Data6, P::OneStop}},
        SettingsFall {"115200,N,8,1", L {115200, P::NoParity, P::Data8, P::OneStop}},
        SettingsFall {" 9600 , N , 8 , 1 ", L {9600, P::NoParity, P::Data8, P::OneStop}}));

INSTANTIATE_TEST_SUITE_P(
    Ungueltig, SettingsText,
    ::testing::Values(
        SettingsFall {"", std::nullopt}, SettingsFall {"9600", std::nullopt},
        SettingsFall {"9600,N,8", std::nullopt}, SettingsFall {"9600,N,8,1,1", std::nullopt},
        SettingsFall {"9600;N;8;1", std::nullopt},
        SettingsFall {"9601,N,8,1", std::nullopt}, // no such rate
        SettingsFall {"96OO,N,8,1", std::nullopt}, SettingsFall {"+9600,N,8,1", std::nullopt},
        SettingsFall {"9 600,N,8,1", std::nullopt}, SettingsFall {",N,8,1", std::nullopt},
        SettingsFall {"9600,X,8,1", std::nullopt}, SettingsFall {"9600,NO,8,1", std::nullopt},
        SettingsFall {"9600,,8,1", std::nullopt}, SettingsFall {"9600,N,4,1", std::nullopt},
        SettingsFall {"9600,N,9,1", std::nullopt}, SettingsFall {"9600,N,8,0", std::nullopt},
        SettingsFall {"9600,N,8,3", std::nullopt}, SettingsFall {"9600,N,8,1,5", std::nullopt},
        SettingsFall {"9600,N,8,1.0", std::nullopt}));

TEST(PortPaths, ComNLiegtAufTtySnMinusEinsBisEinPfadGesetztIst)
{
    serial::PortPaths pfade;
    EXPECT_EQ(pfade.devicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(pfade.devicePath(3), QStringLiteral("/dev/ttyS2"));

    // An override touches its own number only: 4 still gives ttyS3.
    pfade.setDevicePath(3, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(pfade.devicePath(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(pfade.devicePath(4), QStringLiteral("/dev/ttyS3"));

    pfade.setDevicePath(3, QString()); // back to the default
    EXPECT_EQ(pfade.devicePath(3), QStringLiteral("/dev/ttyS2"));
}

} // namespace
