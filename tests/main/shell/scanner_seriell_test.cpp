#include "main/shell/scanner_seriell.h"
#include "platform/serial/mscomm.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/platform/serial/ptypaar.h"
#include "tests/support/testenv.h"

#include <QTest>

namespace {

// The scanner on COM3, end a of a socat pair; the test scans on end b.
class SeriellerScannerTest : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        schreiben("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        schreiben("Kasse", "txt_ScannerSETTINGS", QStringLiteral("9600,n,8,1"));
        schreiben("Kasse", "Combo_Scanner_DTR", QStringLiteral("True"));
        schreiben("Kasse", "Combo_Scanner_RTS", QStringLiteral("False"));
        schreiben("Schnittstellen", "COM3", paar.a());
        shell::seriellen_scanner_registrieren();
        geraet = std::make_unique<Gegenstelle>(paar.b());
        ASSERT_TRUE(geraet->offen()) << geraet->fehler().toStdString();
    }

    PtyPaar paar;
    std::unique_ptr<Gegenstelle> geraet;
};

TEST_F(SeriellerScannerTest, CodeVomPortErreichtDasAktiveFenster)
{
    Start_Form *f = starten();
    auto *scanner = dynamic_cast<shell::SeriellerScanner *>(f->MSComm_SCANNER.get());
    ASSERT_TRUE(scanner);
    ASSERT_TRUE(scanner->offen());
    EXPECT_EQ(scanner->MSComm_SCANNER->devicePath(), paar.a());
    EXPECT_EQ(scanner->MSComm_SCANNER->Settings(), QStringLiteral("9600,n,8,1"));
    forms::instance<shelltest::Kasse>()->Show();

    geraet->senden("40063813");
    geraet->senden("33931\r\n");
    EXPECT_TRUE(QTest::qWaitFor([] { return !shelltest::empfangen().isEmpty(); }, wartezeitMs));
    EXPECT_EQ(shelltest::empfangen(), QStringList({QStringLiteral("Kasse:4006381333931")}));
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(SeriellerScannerTest, UnbrauchbareEinstellungenLassenDenPortZu)
{
    // A missing device, and a DTR text that is no truth value: no port, no message.
    const std::pair<const char *, const char *> faelle[] = {{"COM3", "/nonexistent/tty"},
                                                            {"DTR", "Ja"}};
    for (const auto &[was, wert] : faelle) {
        shell::ScannerEinstellungen e;
        e.port = 3;
        e.settings = QStringLiteral("9600,n,8,1");
        e.dtr = QStringLiteral("True");
        e.rts = QStringLiteral("False");
        QString pfad = paar.a();
        if (QByteArray(was) == "DTR")
            e.dtr = QString::fromLatin1(wert);
        else
            pfad = QString::fromLatin1(wert);
        EXPECT_EQ(shell::seriellen_scanner_oeffnen(e, [&](int) { return pfad; }), nullptr) << was;
    }
    EXPECT_TRUE(dialoge.shown().empty());
}

} // namespace
