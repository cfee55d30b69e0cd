#pragma once

// The header of a JPEG file, as far as the PDF writer needs it: the picture is not decoded but
// copied whole into the PDF file, so only its pixel size and colour model are read.

#include <QByteArray>
#include <QString>

namespace pdf {

struct JpegKopf
{
    enum class Befund {
        Ok,
        Unbrauchbar, // too short, no start or end marker, no usable frame header, cut off
        Aufloesung, // JFIF density unit other than 0, 1, 2 (in `dichte_einheit`)
    };

    Befund befund = Befund::Unbrauchbar;
    int dichte_einheit = 0; // the unit byte of the JFIF header
    int breite = 0; // pixels
    int hoehe = 0;
    int komponenten = 0;
    QString farbraum; // "DeviceGray", "DeviceRGB", "DeviceCMYK"
    int bits_pro_komponente = 8;
    QString aufloesung; // "Dots", "Dots/inch (DPI)", "Dots/cm"; empty without JFIF header
    bool adobe = false; // an Adobe header (APP14) is there

    bool ok() const { return befund == Befund::Ok; }
    // CMYK as Adobe's programs write it, every value stored inverted (0 is full ink). A PDF
    // reader takes DCT data as it stands, so the image needs the inverting decode array.
    bool cmyk_invertiert() const { return adobe && komponenten == 4; }
};

// Reads the header of the whole file's bytes. Usable: at least 250 bytes, starting with FF D8,
// ending with FF D9, and a frame header (baseline, extended, progressive or lossless) that lies
// inside the data before the start of scan, with a width and height above 0 and 1, 3 or 4
// components. A picture of any other component count gives no colour space a PDF reader could
// use, so it is refused too.
JpegKopf jpeg_kopf_lesen(const QByteArray &daten);

} // namespace pdf
