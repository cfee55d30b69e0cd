#pragma once

// The CAPI 2.0 messages of the caller identification: the requests and responses it sends and
// what it reads of the indications it gets. Little-endian, 8-byte header (length, application
// id, command, subcommand, message number).

#include <QByteArray>
#include <QString>
#include <optional>

namespace capi {

constexpr quint8 LISTEN = 0x05, ALERT = 0x01, CONNECT = 0x02, DISCONNECT = 0x04, INFO = 0x08;
constexpr quint8 REQ = 0x80, CONF = 0x81, IND = 0x82, RESP = 0x83;

QByteArray listen_req(quint16 anwendung);
QByteArray alert_req(quint16 anwendung, quint32 plci);
// Reject 1: the call is ignored here and goes on ringing at the other telephones.
QByteArray connect_resp(quint16 anwendung, quint16 nummer, quint32 plci);
// DISCONNECT_RESP or INFO_RESP.
QByteArray kurze_antwort(quint16 anwendung, quint8 befehl, quint16 nummer, quint32 plci);

// A message read: header and, when it is long enough, the PLCI; nullopt when shorter than a
// header or its length field is out of range.
struct Nachricht
{
    quint8 befehl = 0;
    quint8 unterbefehl = 0;
    quint16 nummer = 0;
    std::optional<quint32> plci;
    QByteArray nach_plci; // the parameters after the PLCI, as far as the message holds them
};
std::optional<Nachricht> lesen(const QByteArray &bytes);

// What a CONNECT_IND tells of the call: the called number (MSN) and the caller text ("Error",
// "ISDN Hidden", "HideCode  16", "Unbekannt", "" or the number with its leading 0 restored).
struct Anruf
{
    QString anrufer;
    QString msn;
};
// From the parameters after the PLCI (CIP value, then the number structures); structures that
// run past the message count only as far as it holds.
Anruf anruf_lesen(const QByteArray &nach_plci);

// The DISCONNECT_IND's reason (the 16 bits after the PLCI); nullopt when the message is short.
std::optional<quint16> grund_lesen(const QByteArray &nach_plci);
// The text of an end reason for the call list and the log.
QString grund_text(quint16 grund);

} // namespace capi
