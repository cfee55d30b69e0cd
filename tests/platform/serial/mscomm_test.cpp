/*
 * Drives serial::MSComm through a pseudo-terminal pair instead of real hardware: what Output
 * writes is read at the device end, and what the device end sends comes back through Input or
 * raises OnComm. A PortPaths table maps the COM number to the terminal's path and is handed over
 * before the port is opened. Errors arrive as serial::CommError, and the helpers compare both
 * number and full message. The tests at the end need no pair: they open paths that are no serial
 * port, or only look at properties. Arrival is asynchronous, so reading is mostly done in a loop
 * with a time limit.
 */
#include "platform/serial/mscomm.h"
#include "tests/platform/serial/ptypaar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The error a step throws (number and whole description), or a failure when it throws none.
struct Gemeldet
{
    // Stays 0 when nothing was thrown.
    int nummer = 0;
    QString text;
};

// Only CommError is caught; an exception of another type passes through and fails the test itself.
// When nothing is thrown the failure is recorded and the test goes on, so erwarteFehler then
// reports the mismatches with 0 and the empty text too.
Gemeldet fehlerVon(const std::function<void()> &schritt)
{
    try {
        schritt();
    } catch (const serial::CommError &e) {
        return {e.number(), e.description()};
    }
    ADD_FAILURE() << "kein Fehler gemeldet";
    return {};
}

void erwarteFehler(const std::function<void()> &schritt, int nummer, const QString &text)
{
    const Gemeldet f = fehlerVon(schritt);
    EXPECT_EQ(f.nummer, nummer);
    EXPECT_EQ(f.text, text);
}

// The control under test on COM3, which the port table puts on end a of a socat pair; the
// device is end b.
class MSCommAmPty : public ::testing::Test
{
protected:
    // The order matters: the paths of both ends are known only once the pair is up. A fatal
    // failure here keeps the test body from running, so the tests may use geraet without checking
    // it.
    void SetUp() override
    {
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        pfade.setDevicePath(3, paar.a());
        comm.setPortPaths(pfade);
        comm.setCommPort(3);
        geraet = std::make_unique<Gegenstelle>(paar.b());
        ASSERT_TRUE(geraet->offen()) << geraet->fehler().toStdString();
    }

    // Collects Input until `erwartet` has come, letting events run in between.
    QByteArray lesenBis(serial::MSComm &port, const QByteArray &erwartet)
    {
        // Input hands over what has arrived and removes it, so the pieces are joined here. Waiting
        // stops by size, not by content: surplus or wrong bytes are returned for the caller to
        // compare, and after the time limit whatever came so far.
        QByteArray gelesen;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // In text mode Input gives a string, which toByteArray turns into UTF-8. The
                // helper therefore suits ASCII in that mode; other characters would change their
                // length.
                gelesen += port.Input().toByteArray();
                return gelesen.size() >= erwartet.size();
            },
            wartezeitMs));
        return gelesen;
    }

    // Members are destroyed in reverse order, so the device end and the control go before the pair
    // they are connected to.
    PtyPaar paar;
    serial::PortPaths pfade;
    serial::MSComm comm;
    // Created in SetUp, because its path comes from the running pair.
    std::unique_ptr<Gegenstelle> geraet;
};

// The five writes are compared as one stream, which checks the order between texts and raw bytes
// as well. In texts € becomes 0x80 and the arrow, which the code page lacks, a question mark; a
// NUL in the middle must not cut the text short.
TEST_F(MSCommAmPty, SchreibtTexteAlsCp1252UndBytesUnveraendertInIhrerReihenfolge)
{
    comm.setSettings(QStringLiteral("9600,N,8,1"));
    comm.setPortOpen(true);
    ASSERT_TRUE(comm.PortOpen());

    comm.Output(QStringLiteral("Größe Ä Ü ß 1,99 €\r\n"));
    comm.Output(QByteArray("\x1b\x64\x03", 3)); // raw bytes
    comm.Output(QStringLiteral("\x1bp") + QChar(0) + QStringLiteral("<x")); // NUL in a text
    comm.Output(QStringLiteral("Pfeil →")); // not in the code page
    comm.Output(QByteArray("\x1d\x56\x42\x00", 4));

    // Explicit lengths are needed wherever a NUL occurs, since the constructor would otherwise
    // stop there. The e of the first word is written \x65 because a plain e after \xdf would be
    // read as a further hex digit.
    const QByteArray erwartet = QByteArray("Gr\xf6\xdf\x65 \xc4 \xdc \xdf 1,99 \x80\r\n")
        + QByteArray("\x1b\x64\x03", 3) + QByteArray("\x1bp\x00<x", 5) + QByteArray("Pfeil ?")
        + QByteArray("\x1d\x56\x42\x00", 4);
    EXPECT_EQ(geraet->empfangen(erwartet.size()), erwartet);
}

TEST_F(MSCommAmPty, OutputHatGesendetWennDerPortGleichDanachSchliesst)
{
    // The drawer: write the command, close at once.
    comm.setPortOpen(true);
    const QByteArray viel(8000, 'x'); // more than the terminal takes in one write
    comm.Output(viel);
    comm.Output(QByteArray("\x1b\x34", 2));
    // The device end starts reading only after this, so bytes still queued in the control at
    // closing would be missing below.
    comm.setPortOpen(false);
    EXPECT_EQ(geraet->empfangen(viel.size() + 2), viel + QByteArray("\x1b\x34", 2));
}

// The 13 digits and the line end make 15 characters. They may arrive in any number of pieces, so
// the handler appends to code and the test does not count the events.
TEST_F(MSCommAmPty, MitRThresholdMeldetOnCommDenEmpfangUndDerHandlerLiestDenCode)
{
    comm.setRThreshold(1);
    comm.setPortOpen(true);
    QString code;
    QList<int> ereignisse;
    QObject::connect(&comm, &serial::MSComm::OnComm, [&] {
        ereignisse << comm.CommEvent();
        code += comm.Input().toString();
    });
    QSignalSpy onComm(&comm, &serial::MSComm::OnComm);

    geraet->senden("40063813");
    geraet->senden("33931\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return code.size() >= 15; }, wartezeitMs));
    EXPECT_EQ(code, QStringLiteral("4006381333931\r\n"));
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(ereignisse.isEmpty());
    for (int ereignis : ereignisse)
        EXPECT_EQ(ereignis, serial::comEvReceive);
}

TEST_F(MSCommAmPty, OhneRThresholdKommtKeinOnComm)
{
    comm.setPortOpen(true);
    QSignalSpy onComm(&comm, &serial::MSComm::OnComm);
    geraet->senden("abc");
    EXPECT_EQ(lesenBis(comm, "abc"), QByteArray("abc"));
    // Gives a signal that is still pending the chance to come before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(onComm.count(), 0);
    EXPECT_EQ(comm.CommEvent(), 0);

    // From now on bytes raise it.
    comm.setRThreshold(1);
    // The same open port is used, so the new threshold has to take effect without reopening.
    geraet->senden("d");
    ASSERT_TRUE(onComm.wait(wartezeitMs));
    EXPECT_EQ(comm.CommEvent(), serial::comEvReceive);
    EXPECT_EQ(lesenBis(comm, "d"), QByteArray("d"));
}

// The type of the returned variant follows InputMode, even when nothing has arrived. Callers
// depend on it, so it is checked on each read and not just at the end.
TEST_F(MSCommAmPty, InputLiefertImTextmodusCp1252TextUndImBinaermodusDieBytes)
{
    comm.setPortOpen(true);
    EXPECT_EQ(comm.Input().typeId(), QMetaType::QString); // nothing yet: an empty text
    EXPECT_EQ(comm.Input().toString(), QString());

    // Six bytes that decode to six characters: €, a space, ä, ö, ü and ß.
    geraet->senden("\x80 \xe4\xf6\xfc\xdf");
    QString text;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QVariant gelesen = comm.Input();
            EXPECT_EQ(gelesen.typeId(), QMetaType::QString);
            text += gelesen.toString();
            return text.size() >= 6;
        },
        wartezeitMs));
    EXPECT_EQ(text, QStringLiteral("€ äöüß"));

    // The drawer's reply, read as raw bytes.
    comm.setInputMode(serial::comInputModeBinary);
    // Has a NUL and a byte above 0x7F, which must both come through unconverted; the length is
    // given because of the NUL.
    geraet->senden(QByteArray("\x1b\x34\x42\x00\x80", 5));
    QByteArray bytes;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QVariant gelesen = comm.Input();
            EXPECT_EQ(gelesen.typeId(), QMetaType::QByteArray);
            bytes += gelesen.toByteArray();
            return bytes.size() >= 5;
        },
        wartezeitMs));
    EXPECT_EQ(bytes, QByteArray("\x1b\x34\x42\x00\x80", 5));
}

// Input has to fetch waiting bytes from the device itself. If it only returned what the event loop
// had delivered, this loop would run until the time limit and end with nothing.
TEST_F(MSCommAmPty, InputSiehtAuchBytesDieOhneEreignisschleifeKamen)
{
    // The scanner and the drawer wait without letting events run, then read everything.
    comm.setInputMode(serial::comInputModeBinary);
    comm.setPortOpen(true);
    geraet->senden("ohne Ereignisse");
    QByteArray gelesen;
    // Ends the busy loop when fewer than the 15 expected bytes come.
    const QDeadlineTimer frist(wartezeitMs);
    while (gelesen.size() < 15 && !frist.hasExpired())
        gelesen += comm.Input().toByteArray(); // no processEvents in this loop
    EXPECT_EQ(gelesen, QByteArray("ohne Ereignisse"));
}

TEST_F(MSCommAmPty, SchliessenUndWiederOeffnen)
{
    comm.setRThreshold(1);
    comm.setPortOpen(true);
    comm.Output(QByteArray("eins"));

    // Received but not read before closing: gone after reopening.
    QSignalSpy onComm(&comm, &serial::MSComm::OnComm);
    geraet->senden("alt");
    // The signal shows that the bytes have reached the control; closing sooner would not test that
    // received data is dropped.
    ASSERT_TRUE(onComm.wait(wartezeitMs));
    comm.setPortOpen(false);
    EXPECT_FALSE(comm.PortOpen());
    comm.setPortOpen(false); // closing a closed port does nothing

    // Both overloads of Output must fail alike, and the message names the member that was called.
    erwarteFehler([&] { comm.Output(QByteArray("x")); }, serial::comPortNotOpen,
                  QStringLiteral("Anschluss COM3 ist nicht geöffnet (Output)."));
    erwarteFehler([&] { comm.Output(QStringLiteral("x")); }, serial::comPortNotOpen,
                  QStringLiteral("Anschluss COM3 ist nicht geöffnet (Output)."));
    erwarteFehler([&] { comm.Input(); }, serial::comPortNotOpen,
                  QStringLiteral("Anschluss COM3 ist nicht geöffnet (Input)."));

    comm.setPortOpen(true);
    EXPECT_TRUE(comm.PortOpen());
    EXPECT_EQ(comm.Input().toString(), QString());
    comm.Output(QByteArray("zwei"));
    // The device end has read nothing until now, so the four bytes from before closing and the
    // four from after it arrive together.
    EXPECT_EQ(geraet->empfangen(8), QByteArray("einszwei"));
    geraet->senden("neu");
    EXPECT_EQ(lesenBis(comm, "neu"), QByteArray("neu"));
}

TEST_F(MSCommAmPty, OeffnenVerwirftWasBeiGeschlossenemPortKam)
{
    // Reopening the scanner port loses what it sent before; a pseudo-terminal keeps bytes that
    // come while nobody has it open, as some adapters do.
    comm.setPortOpen(true);
    comm.setPortOpen(false);
    geraet->senden("zu");
    {
        // A second handle on the control's end, used only to ask how many bytes wait there.
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        const int fd = ::open(QFile::encodeName(paar.a()).constData(), O_RDONLY | O_NOCTTY);
        ASSERT_GE(fd, 0);
        int wartend = 0;
        // FIONREAD counts the bytes without taking them. Opening before both have arrived would
        // prove nothing, since they could then come in afterwards as new data.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ::ioctl(fd, FIONREAD, &wartend) == 0 && wartend >= 2; }, wartezeitMs));
        ::close(fd);
    }
    comm.setPortOpen(true);
    geraet->senden("neu");
    // Leftover bytes would come first, giving "zuneu" instead of "neu".
    EXPECT_EQ(lesenBis(comm, "neu"), QByteArray("neu"));
}

// Two cases share one error number and differ in the message: opening the same control twice, and
// opening a port that another control holds. Only the second names the device path.
TEST_F(MSCommAmPty, EinGeoeffneterPortIstFuerAndereBelegt)
{
    comm.setPortOpen(true);
    erwarteFehler([&] { comm.setPortOpen(true); }, serial::comPortAlreadyOpen,
                  QStringLiteral("Anschluss COM3 ist bereits geöffnet."));

    serial::MSComm zweiter;
    zweiter.setPortPaths(pfade);
    zweiter.setCommPort(3);
    erwarteFehler([&] { zweiter.setPortOpen(true); }, serial::comPortAlreadyOpen,
                  QStringLiteral("Anschluss COM3 (%1) wird von einem anderen Programm benutzt "
                                 "oder ist für diesen Benutzer gesperrt.")
                      .arg(paar.a()));
    // A failed open must leave the control closed, so that it can be tried again.
    EXPECT_FALSE(zweiter.PortOpen());

    // The first one goes on working.
    comm.Output(QByteArray("noch da"));
    EXPECT_EQ(geraet->empfangen(7), QByteArray("noch da"));
}

// The inner control is never closed explicitly. Its destructor has to release the port, or the
// open below would fail as already in use.
TEST_F(MSCommAmPty, DerPortIstNachDemZerstoerenDesSteuerelementsFrei)
{
    {
        serial::MSComm frueher;
        frueher.setPortPaths(pfade);
        frueher.setCommPort(3);
        frueher.setPortOpen(true);
    }
    comm.setPortOpen(true);
    EXPECT_TRUE(comm.PortOpen());
}

TEST_F(MSCommAmPty, DtrUndRtsLassenSichVorUndNachDemOeffnenSetzen)
{
    // A pseudo-terminal has no modem lines: the values are kept and the port works.
    EXPECT_TRUE(comm.DTREnable());
    EXPECT_FALSE(comm.RTSEnable());
    // Set against the defaults before opening, then reversed on the open port, so each property is
    // seen to take both values in both states.
    comm.setDTREnable(false);
    comm.setRTSEnable(true);
    comm.setPortOpen(true);
    EXPECT_FALSE(comm.DTREnable());
    EXPECT_TRUE(comm.RTSEnable());
    comm.setDTREnable(true);
    comm.setRTSEnable(false);
    EXPECT_TRUE(comm.DTREnable());
    EXPECT_FALSE(comm.RTSEnable());
    comm.Output(QByteArray("ok"));
    EXPECT_EQ(geraet->empfangen(2), QByteArray("ok"));
}

// A refused change must leave Settings at the last accepted value and the port open. The string is
// kept as given: the small n comes back small.
TEST_F(MSCommAmPty, EinstellungenAmOffenenPort)
{
    comm.setPortOpen(true);
    comm.setSettings(QStringLiteral("19200,n,8,2"));
    EXPECT_EQ(comm.Settings(), QStringLiteral("19200,n,8,2"));

    // X is no parity letter, so this is refused as an invalid value, with a different number from
    // settings that are well formed but that the device does not take.
    erwarteFehler([&] { comm.setSettings(QStringLiteral("9600,X,8,1")); },
                  serial::comInvalidPropertyValue,
                  QStringLiteral("Ungültige Schnittstellen-Einstellungen \"9600,X,8,1\"."));
    EXPECT_EQ(comm.Settings(), QStringLiteral("19200,n,8,2"));

    // Pseudo-terminals of recent kernels refuse some line settings (7 data bits, even parity);
    // a refusal must keep the old settings and the port usable.
    try {
        // Either outcome is accepted, but each is checked in full: the new string is in force, or
        // the error has its number and text and the old string remains.
        comm.setSettings(QStringLiteral("2400,E,7,1"));
        EXPECT_EQ(comm.Settings(), QStringLiteral("2400,E,7,1"));
    } catch (const serial::CommError &e) {
        EXPECT_EQ(e.number(), serial::comSetCommStateFailed);
        EXPECT_EQ(
            e.description(),
            QStringLiteral("Anschluss COM3 nimmt die Einstellungen \"2400,E,7,1\" nicht an."));
        EXPECT_EQ(comm.Settings(), QStringLiteral("19200,n,8,2"));
    }
    EXPECT_TRUE(comm.PortOpen());
    comm.Output(QByteArray("weiter"));
    EXPECT_EQ(geraet->empfangen(6), QByteArray("weiter"));

    // The number is fixed while the port is open; the message names the port that is open, not the
    // one asked for.
    erwarteFehler([&] { comm.setCommPort(4); }, serial::comPortOpen,
                  QStringLiteral("Anschluss COM3 ist geöffnet, die Anschlussnummer kann nicht "
                                 "geändert werden."));
    EXPECT_EQ(comm.CommPort(), 3);
}

// Opening a device that is not there or is no serial port.
struct OeffnenFall
{
    // Only shown as the parameter's value; this table passes no name generator, so the tests
    // themselves are numbered.
    const char *name;
    // A function rather than a path, because the folder exists only while the test runs.
    std::function<QString(const QTemporaryDir &)> pfad; // made in the folder
    QString text; // %1: the path
};

// GoogleTest finds this through the type's namespace and uses it to print the parameter; without
// it the object would be shown as raw bytes.
void PrintTo(const OeffnenFall &f, std::ostream *os)
{
    *os << f.name;
}

class OeffnenOhneGeraet : public ::testing::TestWithParam<OeffnenFall>
{
};

TEST_P(OeffnenOhneGeraet, MeldetComPortInvalidUndBleibtGeschlossen)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = GetParam().pfad(ordner);
    serial::PortPaths pfade;
    pfade.setDevicePath(7, pfad);
    serial::MSComm comm;
    comm.setPortPaths(pfade);
    comm.setCommPort(7);
    // The path comes from the table even though nothing exists there or it is no device; only
    // opening looks at it.
    EXPECT_EQ(comm.devicePath(), pfad);
    erwarteFehler([&] { comm.setPortOpen(true); }, serial::comPortInvalid,
                  GetParam().text.arg(pfad));
    EXPECT_FALSE(comm.PortOpen());
}

// All three give comPortInvalid, but the text tells a missing path from one that exists and is no
// serial port, here a regular file and a folder.
INSTANTIATE_TEST_SUITE_P(
    Faelle, OeffnenOhneGeraet,
    ::testing::Values(
        OeffnenFall {"fehlt",
                     [](const QTemporaryDir &d) { return d.filePath(QStringLiteral("ttyUSB9")); },
                     QStringLiteral("Anschluss COM7 ist nicht vorhanden (%1).")},
        OeffnenFall {"Datei",
                     [](const QTemporaryDir &d) {
                         // Opening for writing creates the empty file; it is closed when the
                         // lambda returns and stays in the folder.
                         QFile datei(d.filePath(QStringLiteral("datei")));
                         EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
                         return datei.fileName();
                     },
                     QStringLiteral("Anschluss COM7 (%1) kann nicht als serielle Schnittstelle "
                                    "geöffnet werden.")},
        OeffnenFall {"Ordner", [](const QTemporaryDir &d) { return d.path(); },
                     QStringLiteral("Anschluss COM7 (%1) kann nicht als serielle Schnittstelle "
                                    "geöffnet werden.")}));

// A lock file named like the missing device (another test's, a stale one) must not make the
// device "used by another program".
TEST(MSComm, FehlendesGeraetMitGleichnamigerSperrdateiHeisstFehlend)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The process number keeps test runs at the same time from using the same lock file.
    const QString name = QStringLiteral("ttyVexaFehlt%1").arg(QCoreApplication::applicationPid());
    // Where the serial port takes its lock: the first of these it may write in.
    QString sperrordner;
    // The order counts: the lock must lie in the folder the serial port would choose, or the test
    // would pass without having met it.
    for (const QString &d : {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                             QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                             QDir::tempPath()}) {
        const QFileInfo info(d);
        if (info.isDir() && info.isReadable() && info.isWritable()) {
            sperrordner = d;
            break;
        }
    }
    ASSERT_FALSE(sperrordner.isEmpty());
    // Named after the whole path with its slashes as underscores, for a device outside /dev.
    const QString pfad = ordner.filePath(name);
    // For example /tmp/x/ttyVexaFehlt42 gives LCK.._tmp_x_ttyVexaFehlt42. The path is copied first
    // because replace changes the string in place.
    QLockFile sperre(sperrordner + QStringLiteral("/LCK..") + QString(pfad).replace(u'/', u'_'));
    // Does not wait. The lock is held by this running process until the end of the test, so it
    // does not count as stale while the port is being opened.
    ASSERT_TRUE(sperre.tryLock(0));

    serial::PortPaths pfade;
    pfade.setDevicePath(7, pfad);
    serial::MSComm comm;
    comm.setPortPaths(pfade);
    comm.setCommPort(7);
    // The missing device must win over the lock: comPortInvalid, not comPortAlreadyOpen.
    erwarteFehler([&] { comm.setPortOpen(true); }, serial::comPortInvalid,
                  QStringLiteral("Anschluss COM7 ist nicht vorhanden (%1).").arg(pfad));
    EXPECT_FALSE(comm.PortOpen());
}

TEST(MSComm, VoreinstellungenUndUngueltigeWerte)
{
    serial::MSComm comm;
    EXPECT_EQ(comm.CommPort(), 1);
    // COM numbers start at 1 and ttyS devices at 0, so COM1 is ttyS0 when no table is set.
    EXPECT_EQ(comm.devicePath(), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(comm.Settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.RThreshold(), 0);
    EXPECT_EQ(comm.InputMode(), serial::comInputModeText);

    // Both refusals leave the number at 1, as checked after them.
    erwarteFehler([&] { comm.setCommPort(0); }, serial::comPortInvalid,
                  QStringLiteral("Ungültige Anschlussnummer 0."));
    erwarteFehler([&] { comm.setCommPort(256); }, serial::comPortInvalid,
                  QStringLiteral("Ungültige Anschlussnummer 256."));
    EXPECT_EQ(comm.CommPort(), 1);
    // An empty string is refused and does not mean a return to the defaults.
    erwarteFehler([&] { comm.setSettings(QString()); }, serial::comInvalidPropertyValue,
                  QStringLiteral("Ungültige Schnittstellen-Einstellungen \"\"."));
    EXPECT_EQ(comm.Settings(), QStringLiteral("9600,N,8,1"));
    erwarteFehler([&] { comm.setRThreshold(-1); }, serial::comInvalidPropertyValue,
                  QStringLiteral("Ungültiger Wert -1 für RThreshold."));
    erwarteFehler([&] { comm.setSThreshold(-1); }, serial::comInvalidPropertyValue,
                  QStringLiteral("Ungültiger Wert -1 für SThreshold."));
    // Refused, and the mode stays at text, so Input goes on returning strings.
    erwarteFehler([&] { comm.setInputMode(2); }, serial::comInvalidPropertyValue,
                  QStringLiteral("Ungültiger Wert 2 für InputMode."));
    EXPECT_EQ(comm.InputMode(), serial::comInputModeText);
}

} // namespace
