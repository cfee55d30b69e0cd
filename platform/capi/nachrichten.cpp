/*
 * Builds outgoing CAPI messages byte by byte and takes incoming ones apart. Each builder starts
 * with kopf and then appends its parameters in wire order. Incoming bytes go through lesen first;
 * its nach_plci is what anruf_lesen and grund_lesen expect, so those two never see the header or
 * the PLCI. The functions keep no state, and short input gives nullopt or empty values.
 */
#include "platform/capi/nachrichten.h"

#include <QtEndian>

namespace capi {

namespace {

// Low byte first, whatever the machine's byte order: 0x3490 is appended as 90 34.
void wort(QByteArray &b, quint16 w)
{
    b.append(char(w & 0xFF)).append(char(w >> 8));
}

void doppelwort(QByteArray &b, quint32 d)
{
    wort(b, quint16(d & 0xFFFF));
    wort(b, quint16(d >> 16));
}

// `laenge` is the whole message, header included, and is not checked against what the caller
// appends: a builder that gains or loses a parameter must change its number too.
QByteArray kopf(quint16 laenge, quint16 anwendung, quint8 befehl, quint8 unterbefehl,
                quint16 nummer)
{
    QByteArray b;
    wort(b, laenge);
    wort(b, anwendung);
    b.append(char(befehl)).append(char(unterbefehl));
    wort(b, nummer);
    return b;
}

// The CONNECT_IND record keeps 100 bytes after the CIP value.
constexpr int record_bytes = 100;

// Byte n (counted from 1) of the record; 0 beyond what the message held.
quint8 byte_an(const QByteArray &r, int n)
{
    return n >= 1 && n <= r.size() ? quint8(r[n - 1]) : 0;
}

// Characters from byte `ab` on, as far as the record holds them.
QString zeichen(const QByteArray &r, int ab, int anzahl)
{
    // mid() cuts `anzahl` at the record's end, so a length byte that promises too much gives a
    // shorter text.
    if (anzahl <= 0 || ab < 1 || ab > r.size())
        return {};
    return QString::fromLatin1(r.mid(ab - 1, anzahl));
}

} // namespace

// Length 26: 8 bytes of header, four double words (16) and two empty structures of one 0 byte
// each.
QByteArray listen_req(quint16 anwendung)
{
    QByteArray b = kopf(26, anwendung, LISTEN, REQ, 1);
    doppelwort(b, 1); // controller 1
    doppelwort(b, 0); // info mask
    doppelwort(b, 1); // every incoming call, whatever its service
    doppelwort(b, 0);
    b.append(char(0)).append(char(0));
    return b;
}

QByteArray alert_req(quint16 anwendung, quint32 plci)
{
    QByteArray b = kopf(17, anwendung, ALERT, REQ, 0);
    doppelwort(b, plci);
    // Five empty structures, one length byte of 0 each: 8 + 4 + 5 = 17.
    b.append(5, char(0));
    return b;
}

QByteArray connect_resp(quint16 anwendung, quint16 nummer, quint32 plci)
{
    QByteArray b = kopf(27, anwendung, CONNECT, RESP, nummer);
    doppelwort(b, plci);
    // The reject value; the 13 zero bytes after it make up the 27 of the header.
    wort(b, 1);
    b.append(13, char(0));
    return b;
}

QByteArray kurze_antwort(quint16 anwendung, quint8 befehl, quint16 nummer, quint32 plci)
{
    QByteArray b = kopf(12, anwendung, befehl, RESP, nummer);
    doppelwort(b, plci);
    return b;
}

std::optional<Nachricht> lesen(const QByteArray &bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const int laenge = qFromLittleEndian<quint16>(p);
    // Bytes beyond the stated length are tolerated and left out; a length beyond the bytes is
    // refused.
    if (laenge < 8 || laenge > bytes.size())
        return std::nullopt;
    Nachricht n;
    n.befehl = p[4];
    n.unterbefehl = p[5];
    n.nummer = qFromLittleEndian<quint16>(p + 6);
    // A shorter message is still valid, but its plci stays empty, so callers must test it.
    if (laenge >= 12) {
        n.plci = qFromLittleEndian<quint32>(p + 8);
        n.nach_plci = bytes.mid(12, laenge - 12);
    }
    return n;
}

Anruf anruf_lesen(const QByteArray &nach_plci)
{
    // Skips the 2-byte CIP value; positions below count from 1 in what follows.
    const QByteArray r = nach_plci.mid(2, record_bytes);
    Anruf a;
    // Byte 1 is the length of the called number's structure, byte 2 its type and from byte 3 on
    // come l1 - 1 digits. With l1 = 4 the digits are bytes 3 to 5 and the caller's structure
    // starts at byte 6, which is l1 + 2.
    const int l1 = byte_an(r, 1);
    if (l1 >= 1)
        a.msn = zeichen(r, 3, l1 - 1);
    const int l2 = byte_an(r, l1 + 2);
    // Also the case when the record ends before this structure, as byte_an then gives 0.
    if (l2 == 0) {
        a.anrufer = QStringLiteral("Error");
    } else if (l2 >= 3) {
        // Two bytes, type and presentation, come before the digits and count in l2.
        a.anrufer = zeichen(r, l1 + 5, l2 - 2);
    } else {
        const quint8 typ = byte_an(r, l1 + 3), darstellung = byte_an(r, l1 + 4);
        // Without this bit pattern the caller text stays empty. With it, typ 0x21 gives "ISDN
        // Hidden" (low four bits are 1) and typ 0x10 gives "HideCode  16".
        if ((darstellung & 0x20) && !(darstellung & 0x40)) {
            if ((typ & 0x0F) == 0x01)
                a.anrufer = QStringLiteral("ISDN Hidden");
            else if (typ != 0)
                a.anrufer = QStringLiteral("HideCode  ") + QString::number(typ);
            else
                a.anrufer = QStringLiteral("Unbekannt");
        }
    }
    // A number that lost its leading 0 gets it back.
    if (!a.anrufer.isEmpty() && a.anrufer[0] >= QLatin1Char('1')
        && a.anrufer[0] <= QLatin1Char('9'))
        a.anrufer.prepend(QLatin1Char('0'));
    return a;
}

std::optional<quint16> grund_lesen(const QByteArray &nach_plci)
{
    if (nach_plci.size() < 2)
        return std::nullopt;
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(nach_plci.constData()));
}

QString grund_text(quint16 grund)
{
    switch (grund) {
    case 0x3304:
        return QStringLiteral("Angenommen am Computer");
    case 0x3490:
        return QStringLiteral("Anrufer hat aufgelegt");
    case 0x349A:
        return QStringLiteral("Angenommen am S0-Bus");
    case 0x349F:
        return QStringLiteral("Anruf umgeleitet");
    case 0x34E6:
        return QStringLiteral("Abbruch durch VSt");
    default:
        // Other reasons show as a decimal number: 0x3400 becomes "13312".
        return QString::number(grund);
    }
}

} // namespace capi
