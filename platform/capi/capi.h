#pragma once

// CAPI 2.0, the ISDN card's programming interface: register an application, put and get
// messages, release. The program reaches it through Schnittstelle, so that a test can stand in
// for the card; libcapi20_oeffnen() gives the system's libcapi20 when it is installed.

#include <QByteArray>
#include <memory>
#include <optional>

namespace capi {

class Schnittstelle
{
public:
    virtual ~Schnittstelle() = default;
    // The application id; nullopt when the interface refused (no controller, no driver).
    virtual std::optional<quint32> registrieren(quint32 max_verbindungen, quint32 max_b3_bloecke,
                                                quint32 max_b3_laenge) = 0;
    // True when the message was taken.
    virtual bool senden(quint32 anwendung, const QByteArray &nachricht) = 0;
    // The next message; nullopt when the queue is empty or on an error.
    virtual std::optional<QByteArray> holen(quint32 anwendung) = 0;
    virtual void freigeben(quint32 anwendung) = 0;
};

// libcapi20 (Debian package libcapi20-3), opened at run time; nullptr when it is not installed.
std::unique_ptr<Schnittstelle> libcapi20_oeffnen();

} // namespace capi
