#pragma once

// The scanner's serial port (MSComm_SCANNER): opened with the settings of config.ini section
// Kasse, every received chunk reported to the main window's code collector.

#include "main/shell/scanner.h"

#include <functional>

namespace serial {
class MSComm;
}

namespace shell {

class SeriellerScanner : public ScannerQuelle
{
    Q_OBJECT

public:
    explicit SeriellerScanner(QObject *parent = nullptr);
    void schliessen() override;
    bool offen() const override;

    serial::MSComm *MSComm_SCANNER;

private:
    void OnComm();
};

// Opens the port as scanner_port_oeffnen asks (COM n through `pfad`); nothing when it fails,
// which is logged. The scanner then stays silent until the port is opened again.
std::unique_ptr<ScannerQuelle> seriellen_scanner_oeffnen(const ScannerEinstellungen &e,
                                                         const std::function<QString(int)> &pfad);
// Registers the serial scanner as the program's scanner port.
void seriellen_scanner_registrieren();

} // namespace shell
