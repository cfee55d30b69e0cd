#include "main/core/einstellungen.h"
#include "main/settings/Konfiguration.h"
#include "main/shell/programm_einrichten.h"
#include "main/shell/scanner_seriell.h"
#include "platform/serial/mscomm.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/platform/serial/ptypaar.h"
#include "tests/support/testenv.h"

#include <QScopeGuard>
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

    // The till in front, a code scanned on the device: it reaches the till.
    void scan_kommt_an(Start_Form *f)
    {
        ASSERT_TRUE(f->MSComm_SCANNER);
        EXPECT_TRUE(f->MSComm_SCANNER->offen());
        forms::instance<shelltest::Kasse>()->Show();
        geraet->senden("4006381333931\r");
        EXPECT_TRUE(QTest::qWaitFor([] { return !shelltest::empfangen().isEmpty(); }, wartezeitMs));
        EXPECT_EQ(shelltest::empfangen(), QStringList({QStringLiteral("Kasse:4006381333931")}));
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
    const std::pair<const char *, const char *> faelle[] = {{"COM3", "/nonexistent/scanner-tty"},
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

// A port set in the settings window works from the save on; a device that cannot be opened is
// named with its port in a message.
TEST_F(SeriellerScannerTest, GespeicherterPortGiltOhneNeustart)
{
    const konfiguration::Umgebung vorher = konfiguration::umgebung();
    const auto zurueck = qScopeGuard([&] { konfiguration::umgebung() = vorher; });
    shell::konfiguration_einrichten();
    schreiben("Kasse", "txt_ScannerCOMport", QString());
    schreiben("Schnittstellen", "COM7", QStringLiteral("/nonexistent/scanner-tty"));
    Start_Form *f = starten();
    EXPECT_EQ(f->MSComm_SCANNER, nullptr);

    Konfiguration *k = forms::instance<Konfiguration>();
    k->Show();
    k->text(QStringLiteral("txt_ScannerCOMport"))->setText(QStringLiteral("3"));
    k->cmd_SPEICHERN->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    scan_kommt_an(f);
    EXPECT_TRUE(dialoge.shown().empty());

    // Scanner and receipt printer moved to a port without a device: each is named, the settings
    // are stored all the same, and the scanner's old port is closed.
    k = forms::instance<Konfiguration>();
    k->Show();
    k->text(QStringLiteral("txt_ScannerCOMport"))->setText(QStringLiteral("7"));
    k->text(QStringLiteral("txt_directPrinterCOMport"))->setText(QStringLiteral("7"));
    k->text(QStringLiteral("txt_directPrinterSETTINGS"))->setText(QStringLiteral("9600,n,8,1"));
    for (const char *leitung : {"Combo_directPrinter_DTR", "Combo_directPrinter_RTS"})
        k->combo(QLatin1String(leitung))->setEditText(QStringLiteral("True"));
    const QString ende =
        QStringLiteral("\r\rBitte prüfen Sie den Anschluss und die Einstellungen des Geräts. Die "
                       "Einstellungen wurden gespeichert.");
    const QString grund =
        QStringLiteral("Anschluss COM7 ist nicht vorhanden (/nonexistent/scanner-tty).");
    dialoge.expectMessage(QStringLiteral("Der Kassendrucker an COM7 kann nicht geöffnet werden:\r")
                              + grund + ende,
                          forms::vbOK, QStringLiteral("Konfiguration"));
    dialoge.expectMessage(QStringLiteral("Der Scanner an COM7 kann nicht geöffnet werden:\r")
                              + grund + ende,
                          forms::vbOK, QStringLiteral("Konfiguration"));
    k->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(f->MSComm_SCANNER, nullptr);
    EXPECT_EQ(
        Public::config_ini_lesen(QStringLiteral("Kasse"), QStringLiteral("txt_ScannerCOMport")),
        QStringLiteral("7"));
}

// Line settings typed by hand leave DTR and RTS empty: the port opens with the devices' default
// (both on) instead of refusing an empty value.
TEST_F(SeriellerScannerTest, LeereDtrUndRtsNehmenDenStandard)
{
    const konfiguration::Umgebung vorher = konfiguration::umgebung();
    const auto zurueck = qScopeGuard([&] { konfiguration::umgebung() = vorher; });
    shell::konfiguration_einrichten();
    schreiben("Kasse", "txt_ScannerCOMport", QString());
    Start_Form *f = starten();
    EXPECT_EQ(f->MSComm_SCANNER, nullptr);

    Konfiguration *k = forms::instance<Konfiguration>();
    k->Show();
    k->text(QStringLiteral("txt_ScannerCOMport"))->setText(QStringLiteral("3"));
    k->text(QStringLiteral("txt_ScannerSETTINGS"))->setText(QStringLiteral("9600,n,8,1"));
    for (const char *leitung : {"Combo_Scanner_DTR", "Combo_Scanner_RTS"})
        k->combo(QLatin1String(leitung))->setEditText(QString());
    k->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.shown().empty());
    scan_kommt_an(f);
}

// A scanner whose port cannot be opened at the start is named with its port and the reason.
TEST_F(SeriellerScannerTest, NichtZuOeffnenderScannerBeimStart)
{
    schreiben("Schnittstellen", "COM3", QStringLiteral("/nonexistent/scanner-tty"));
    dialoge.expectMessage(
        QStringLiteral("Der Scanner an COM3 kann nicht geöffnet werden:\rAnschluss "
                       "COM3 ist nicht vorhanden (/nonexistent/scanner-tty).\r\rBitte "
                       "prüfen Sie den Anschluss und die Einstellungen des "
                       "Geräts."));
    Start_Form *f = starten();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(f->MSComm_SCANNER, nullptr);
}

} // namespace
