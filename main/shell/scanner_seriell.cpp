/*
 * Connects an MSComm control to the scanner interface. Registration puts an opener into the
 * factory that scanner_port_oeffnen calls; it sets up the control, opens it last and hands over
 * the finished object. From then on OnComm passes each received chunk on as empfangen.
 */
#include "main/shell/scanner_seriell.h"

#include "main/core/fehlerprotokoll.h"
#include "main/till/geraete_seriell.h"
#include "platform/serial/mscomm.h"

namespace shell {

SeriellerScanner::SeriellerScanner(QObject *parent)
    : ScannerQuelle(parent)
    , MSComm_SCANNER(new serial::MSComm(this))
{
    MSComm_SCANNER->setObjectName(QStringLiteral("MSComm_SCANNER"));
    connect(MSComm_SCANNER, &serial::MSComm::OnComm, this, &SeriellerScanner::OnComm);
}

void SeriellerScanner::schliessen()
{
    MSComm_SCANNER->setPortOpen(false);
}

bool SeriellerScanner::offen() const
{
    return MSComm_SCANNER->PortOpen();
}

void SeriellerScanner::OnComm()
{
    // Other events, and a receive event that comes after the port was closed, carry nothing to
    // read.
    if (MSComm_SCANNER->CommEvent() != serial::comEvReceive || !MSComm_SCANNER->PortOpen())
        return;
    try {
        const QByteArray bytes = MSComm_SCANNER->Input().toByteArray();
        if (!bytes.isEmpty())
            Q_EMIT empfangen(bytes);
    } catch (const serial::CommError &e) {
        // A read error is logged and ends here; the port object stays as it is for the next event.
        Public::fehler_protokollieren(e.number(), QStringLiteral("Scanner: ") + e.description(),
                                      QStringLiteral("Scanner"));
    }
}

std::unique_ptr<ScannerQuelle> seriellen_scanner_oeffnen(const ScannerEinstellungen &e,
                                                         const std::function<QString(int)> &pfad)
{
    // Owned from the start: on failure the return destroys the object, and the control goes with
    // it as its child.
    auto scanner = std::make_unique<SeriellerScanner>();
    serial::MSComm &port = *scanner->MSComm_SCANNER;
    try {
        serial::PortPaths pfade;
        pfade.setDevicePath(e.port, pfad ? pfad(e.port) : QString());
        port.setPortPaths(pfade);
        geraete::port_einrichten(port, e.port, e.settings, e.dtr, e.rts);
        // Every byte raises the receive event; the collector finds the code's end.
        port.setRThreshold(1);
        // Zero means no event for sent data.
        port.setSThreshold(0);
        port.setInputMode(serial::comInputModeBinary);
        // Opened last, when path, line settings and thresholds are in place.
        port.setPortOpen(true);
    } catch (const serial::CommError &fehler) {
        // Logged before the return, while `port` still refers to a living control.
        Public::fehler_protokollieren(fehler.number(),
                                      QStringLiteral("Scanner an COM%1 (%2): %3")
                                          .arg(e.port)
                                          .arg(port.devicePath(), fehler.description()),
                                      QStringLiteral("Scanner"));
        if (e.fehler)
            *e.fehler = fehler.description();
        return nullptr;
    }
    return scanner;
}

void seriellen_scanner_registrieren()
{
    scanner_fabrik_registrieren([](const ScannerEinstellungen &e) {
        return seriellen_scanner_oeffnen(e, geraete::schnittstelle_pfad);
    });
}

} // namespace shell
