/*
 * Checks how raw scanner input becomes a code and which window receives it. The parameterised
 * cases clean single strings, the Scannerleser tests feed in byte pieces and count the signals
 * that come out, and ScannerTest starts the main window with a fake port and sends codes through
 * it to the active module window. ScannerTest writes its settings and registers its port factory
 * before starten(), because the start uses both.
 */
#include "main/shell/scanner.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/support/testenv.h"

#include <QSignalSpy>
#include <QTest>

struct BereinigungFall
{
    const char *roh;
    const char *code;
};

void PrintTo(const BereinigungFall &b, std::ostream *os)
{
    *os << QString::fromUtf8(b.code).toStdString();
}

class ScannerBereinigung : public ::testing::TestWithParam<BereinigungFall>
{
};

TEST_P(ScannerBereinigung, EntferntZeilenendenTabsUndRandleerzeichen)
{
    EXPECT_EQ(shell::scanner_code_bereinigen(QString::fromUtf8(GetParam().roh)),
              QString::fromUtf8(GetParam().code));
}

// Line ends and tabs go wherever they stand, so "\r\n12\n\r34" gives "1234", while blanks go at
// the edges alone: " AB 12 \r" keeps its inner blank.
INSTANTIATE_TEST_SUITE_P(Codes, ScannerBereinigung,
                         ::testing::Values(BereinigungFall {"4006381333931\r\n", "4006381333931"},
                                           BereinigungFall {"40063\t81333931", "4006381333931"},
                                           BereinigungFall {"  \r\n \n", ""},
                                           BereinigungFall {" AB 12 \r", "AB 12"},
                                           BereinigungFall {"\r\n12\n\r34", "1234"}));

TEST(Scannerleser, EinLangsamerCodeKommtEinmalGanzAn)
{
    // The pauses of 50 ms stay below the quiet time of 200 ms, so the three pieces remain one code
    // until the \r. The \n that arrives separately after it adds no empty second code.
    shell::Scannerleser leser(nullptr, 200);
    QSignalSpy codes(&leser, &shell::Scannerleser::code);
    leser.daten("40063");
    QTest::qWait(50);
    leser.daten("8133");
    QTest::qWait(50);
    leser.daten("3931\r");
    leser.daten("\n");
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.at(0).at(0).toString(), QStringLiteral("4006381333931"));

    // Two codes in one piece arrive one by one.
    leser.daten("111\r\n222\r\n");
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(codes.at(1).at(0).toString(), QStringLiteral("111"));
    EXPECT_EQ(codes.at(2).at(0).toString(), QStringLiteral("222"));
}

TEST(Scannerleser, OhneZeilenendeEndetDerCodeNachDerRuhezeit)
{
    shell::Scannerleser leser(nullptr, 30);
    QSignalSpy codes(&leser, &shell::Scannerleser::code);
    leser.daten(" ABC-");
    leser.daten("123\t");
    // Nothing is emitted inside daten() itself: without a line end the code comes from the event
    // loop once 30 ms pass without data. The further 100 ms of waiting would reveal a second
    // signal.
    EXPECT_EQ(codes.size(), 0);
    EXPECT_TRUE(codes.wait(2000));
    QTest::qWait(100);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes.at(0).at(0).toString(), QStringLiteral("ABC-123"));

    // Only blanks and line ends: nothing.
    leser.daten("   ");
    QTest::qWait(100);
    EXPECT_EQ(codes.size(), 1);
}

class ScannerTest : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        schreiben("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        schreiben("Kasse", "txt_ScannerSETTINGS", QStringLiteral("9600,n,8,1"));
        // The returned port belongs to the caller, so the fixture keeps a QPointer, which turns
        // null when the port is deleted, and a copy of the settings the factory was given.
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &e) {
            einstellungen = e;
            auto port = std::make_unique<shelltest::FakeScanner>();
            scanner = port.get();
            return port;
        });
    }

    shell::ScannerEinstellungen einstellungen;
    QPointer<shelltest::FakeScanner> scanner;
};

TEST_F(ScannerTest, DerAktiveEmpfaengerBekommtDenCodeEinmal)
{
    Start_Form *f = starten();
    ASSERT_TRUE(scanner);
    EXPECT_EQ(einstellungen.port, 3);
    EXPECT_EQ(einstellungen.settings, QStringLiteral("9600,n,8,1"));
    forms::instance<shelltest::KundenVerwaltung>()->Show();
    forms::instance<shelltest::Kasse>()->Show();
    ASSERT_EQ(shell::aktives_modulfenster(), forms::instance<shelltest::Kasse>());

    // The till activates the customer window when it takes the code: it still arrives once.
    forms::instance<shelltest::Kasse>()->bei_empfang = [] {
        forms::instance<shelltest::KundenVerwaltung>()->Show();
    };
    scanner->senden("4006");
    QTest::qWait(20);
    scanner->senden("381333931\r\n");
    EXPECT_EQ(shelltest::empfangen(), QStringList({QStringLiteral("Kasse:4006381333931")}));
    EXPECT_EQ(shell::aktives_modulfenster(), forms::instance<shelltest::KundenVerwaltung>());

    scanner->senden("K-100\r");
    EXPECT_EQ(shelltest::empfangen().value(1), QStringLiteral("KundenVerwaltung:K-100"));
    EXPECT_EQ(shelltest::empfangen().size(), 2);

    // The shutdown closes the port.
    testenv::ErwartetesProgrammende ende;
    f->Programmende();
    // Either outcome counts as closed: the port object is gone, which empties the QPointer, or it
    // still exists and is not open.
    EXPECT_TRUE(!scanner || !scanner->offen());
}

TEST_F(ScannerTest, EinFensterOhneEmpfangVerwirftDenCode)
{
    starten();
    forms::instance<shelltest::Kasse>()->Show();
    forms::instance<shelltest::Rechnungsverwaltung>()->Show();
    // The till is loaded behind the invoice window, yet the code is not passed on to it.
    scanner->senden("4006381333931\r\n");
    EXPECT_TRUE(shelltest::empfangen().isEmpty());
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(ScannerTest, OhneScannerPortWirdNichtsGeoeffnet)
{
    // Overrides the port 3 from SetUp; with 0 the factory is not called, so `scanner` stays null.
    schreiben("Kasse", "txt_ScannerCOMport", QStringLiteral("0"));
    Start_Form *f = starten();
    EXPECT_FALSE(scanner);
    EXPECT_EQ(f->MSComm_SCANNER, nullptr);
}
