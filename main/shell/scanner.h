#pragma once

// The bar-code scanner on its serial port: the bytes it sends are collected into whole codes
// (up to a line end, or up to a quiet gap for scanners that send none), cleaned and handed once
// to the active module window when that window takes scanner codes.

#include "main/core/scanner_empfang.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

namespace forms {
class Form;
}

namespace shell {

using Public::ScannerEmpfaenger;

// The open scanner port: reports every chunk of received bytes.
class ScannerQuelle : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void schliessen() = 0;
    virtual bool offen() const = 0;

Q_SIGNALS:
    void empfangen(const QByteArray &daten);
};

// Port settings as config.ini section Kasse holds them.
struct ScannerEinstellungen
{
    int port = 0; // COM number
    QString settings; // txt_ScannerSETTINGS, e.g. "9600,n,8,1"
    QString dtr; // Combo_Scanner_DTR
    QString rts; // Combo_Scanner_RTS
    QString *fehler = nullptr; // when set, the reason the port could not be opened goes here
};

// Opens a port; registered by the device code (tests register fakes). Nothing when it fails.
using ScannerFabrik = std::function<std::unique_ptr<ScannerQuelle>(const ScannerEinstellungen &)>;
void scanner_fabrik_registrieren(ScannerFabrik fabrik);

// Reads the settings of config.ini section Kasse for port `port` and opens it; nothing when the
// port number is 0 or less, when no device code is registered or when it cannot be opened (then
// the reason goes to `fehler` when given).
std::unique_ptr<ScannerQuelle> scanner_port_oeffnen(int port, QString *fehler = nullptr);

// The code as it is handed over: every CR, LF and tab removed, blanks at both ends removed.
QString scanner_code_bereinigen(const QString &roh);

// Collects received bytes into codes. A code ends at CR or LF, or when no byte arrived for the
// quiet gap; each complete, non-empty code is reported once.
class Scannerleser : public QObject
{
    Q_OBJECT

public:
    static constexpr int standard_ruhezeit_ms = 400;

    explicit Scannerleser(QObject *parent = nullptr, int ruhezeit_ms = standard_ruhezeit_ms);

    void daten(const QByteArray &bytes);
    // The quiet gap has passed: whatever was collected is a code.
    void abschliessen();

Q_SIGNALS:
    void code(const QString &code);

private:
    void melden(const QByteArray &roh);

    QByteArray puffer_;
    QTimer ruhe_;
};

// The module window that has the focus in the main window; nullptr when none.
forms::Form *aktives_modulfenster();

} // namespace shell
