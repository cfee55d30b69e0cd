/*
 * Walks the segments of a JPEG from marker to marker up to the start of scan and notes density
 * unit, Adobe mark and frame size. The result starts as Unbrauchbar and turns Ok on the last step,
 * so an early return is a refusal.
 */
#include "main/documents/pdf/jpeg_kopf.h"

namespace pdf {

namespace {

int byte_an(const QByteArray &d, qsizetype i)
{
    return static_cast<unsigned char>(d[i]);
}

// JPEG stores words with the high byte first: 01 2C is 300. The caller makes sure that both bytes
// exist.
int wort_an(const QByteArray &d, qsizetype i)
{
    return byte_an(d, i) << 8 | byte_an(d, i + 1);
}

} // namespace

JpegKopf jpeg_kopf_lesen(const QByteArray &daten)
{
    JpegKopf k;
    const qsizetype n = daten.size();
    if (n < 250 || byte_an(daten, 0) != 0xFF || byte_an(daten, 1) != 0xD8
        || byte_an(daten, n - 2) != 0xFF || byte_an(daten, n - 1) != 0xD9)
        return k;
    bool rahmen = false;
    qsizetype m = 2;
    while (m + 4 <= n) {
        if (byte_an(daten, m) != 0xFF)
            return k; // not a marker: the segment lengths lead astray
        // Fill bytes before a marker.
        while (m + 1 < n && byte_an(daten, m + 1) == 0xFF)
            ++m;
        // Skipping fill bytes moved `m`, so the two marker bytes and the two length bytes must be
        // checked for again before they are read.
        if (m + 4 > n)
            break;
        const int code = byte_an(daten, m + 1);
        const int laenge = wort_an(daten, m + 2);
        if (code == 0xDA)
            break;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by the next marker at 20. Less than 2 is therefore impossible.
        if (laenge < 2 || m + 2 + laenge > n)
            return k; // a segment running past the end: the file is cut off
        if (code == 0xE0 && laenge >= 10 && daten.mid(m + 4, 5) == QByteArray("JFIF\0", 5)) {
            k.dichte_einheit = byte_an(daten, m + 11);
            switch (k.dichte_einheit) {
            case 0:
                k.aufloesung = QStringLiteral("Dots");
                break;
            case 1:
                k.aufloesung = QStringLiteral("Dots/inch (DPI)");
                break;
            case 2:
                k.aufloesung = QStringLiteral("Dots/cm");
                break;
            default:
                k.befund = JpegKopf::Befund::Aufloesung;
                return k;
            }
        } else if (code == 0xEE && laenge >= 7 && daten.mid(m + 4, 5) == QByteArray("Adobe")) {
            // Matters together with four components, see cmyk_invertiert().
            k.adobe = true;
        } else if ((code >= 0xC0 && code <= 0xC3) || (code >= 0xC5 && code <= 0xC7)) {
            // Length 8 reaches just to the component count at m + 9. Code C4 is left out of the
            // range above because it defines Huffman tables and holds no frame size.
            if (laenge < 8)
                return k;
            k.hoehe = wort_an(daten, m + 5);
            k.breite = wort_an(daten, m + 7);
            k.komponenten = byte_an(daten, m + 9);
            rahmen = true;
        }
        m += 2 + laenge;
    }
    if (!rahmen || k.breite <= 0 || k.hoehe <= 0)
        return k;
    switch (k.komponenten) {
    case 1:
        k.farbraum = QStringLiteral("DeviceGray");
        break;
    case 3:
        k.farbraum = QStringLiteral("DeviceRGB");
        break;
    case 4:
        k.farbraum = QStringLiteral("DeviceCMYK");
        break;
    default:
        return k;
    }
    k.befund = JpegKopf::Befund::Ok;
    return k;
}

} // namespace pdf
