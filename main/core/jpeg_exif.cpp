#include "main/core/jpeg_exif.h"

#include <array>

namespace bilddateien {

namespace {

// --- Exif orientation of a JPEG ----------------------------------------------------------------

constexpr quint16 tag_orientierung = 0x0112;

// The orientation after one more quarter turn clockwise, for each of the eight Exif values.
int orientierung_gedreht(int o)
{
    static constexpr std::array<int, 9> nach = {6, 6, 7, 8, 5, 2, 3, 4, 1};
    return o >= 1 && o <= 8 ? nach[std::size_t(o)] : 6;
}

class Tiff
{
public:
    Tiff(QByteArray &daten, int anfang)
        : d_(daten)
        , a_(anfang)
        , intel_(daten.mid(anfang, 2) == "II")
    { }
    bool gueltig() const
    {
        return d_.size() >= a_ + 8 && (intel_ || d_.mid(a_, 2) == "MM") && u16(2) == 42;
    }
    int laenge() const { return int(d_.size()) - a_; }
    quint16 u16(int o) const
    {
        const auto b = [&](int i) {
            return quint16(quint8(d_.at(a_ + o + i)));
        };
        return intel_ ? quint16(b(0) | b(1) << 8) : quint16(b(0) << 8 | b(1));
    }
    quint32 u32(int o) const
    {
        return intel_ ? quint32(u16(o)) | quint32(u16(o + 2)) << 16
                      : quint32(u16(o)) << 16 | quint32(u16(o + 2));
    }
    void set16(int o, quint16 v)
    {
        d_[a_ + o + (intel_ ? 0 : 1)] = char(v & 0xff);
        d_[a_ + o + (intel_ ? 1 : 0)] = char(v >> 8);
    }
    void set32(int o, quint32 v)
    {
        set16(o + (intel_ ? 0 : 2), quint16(v & 0xffff));
        set16(o + (intel_ ? 2 : 0), quint16(v >> 16));
    }

private:
    QByteArray &d_;
    int a_;
    bool intel_;
};

// Turns the orientation in the Exif block of the APP1 segment (its bytes after the length).
// An IFD0 without the mark is copied, with it, to the end of the block. False when the block
// is damaged.
bool exif_drehen(QByteArray &app1)
{
    constexpr int kopf = 6; // "Exif\0\0"
    Tiff tiff(app1, kopf);
    if (!tiff.gueltig())
        return false;
    const quint32 ifd = tiff.u32(4);
    if (ifd < 8 || qint64(ifd) + 2 > tiff.laenge())
        return false;
    const int anzahl = tiff.u16(int(ifd));
    if (qint64(ifd) + 2 + qint64(anzahl) * 12 + 4 > tiff.laenge())
        return false;
    for (int i = 0; i < anzahl; ++i) {
        const int eintrag = int(ifd) + 2 + i * 12;
        if (tiff.u16(eintrag) == tag_orientierung) {
            if (tiff.u16(eintrag + 2) != 3 || tiff.u32(eintrag + 4) != 1)
                return false;
            tiff.set16(eintrag + 8, quint16(orientierung_gedreht(tiff.u16(eintrag + 8))));
            return true;
        }
    }
    // New IFD0 at the end: the old entries in tag order with the mark among them. The other
    // entries' offsets stay valid, as nothing before the end moves.
    QByteArray eintraege = app1.mid(kopf + int(ifd) + 2, anzahl * 12);
    const QByteArray weiter = app1.mid(kopf + int(ifd) + 2 + anzahl * 12, 4);
    const int alt = tiff.laenge();
    const int neu = alt + (alt % 2); // IFDs start on a word boundary
    app1.resize(kopf + neu + 2 + (anzahl + 1) * 12 + 4);
    if (neu > alt)
        app1[kopf + alt] = 0;
    Tiff t(app1, kopf);
    t.set16(neu, quint16(anzahl + 1));
    int ziel = neu + 2;
    bool gesetzt = false;
    for (int i = 0; i <= anzahl; ++i) {
        const quint16 tag = i < anzahl ? t.u16(int(ifd) + 2 + i * 12) : 0xffff;
        if (!gesetzt && tag > tag_orientierung) {
            t.set16(ziel, tag_orientierung);
            t.set16(ziel + 2, 3);
            t.set32(ziel + 4, 1);
            t.set32(ziel + 8, 0);
            t.set16(ziel + 8, 6);
            ziel += 12;
            gesetzt = true;
        }
        if (i < anzahl) {
            app1.replace(kopf + ziel, 12, eintraege.mid(i * 12, 12));
            ziel += 12;
        }
    }
    app1.replace(kopf + ziel, 4, weiter);
    t.set32(4, quint32(neu));
    return app1.size() + 2 <= 0xffff;
}

} // namespace

std::optional<QByteArray> jpeg_drehen(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || quint8(jpeg[0]) != 0xff || quint8(jpeg[1]) != 0xd8)
        return std::nullopt;
    int pos = 2;
    int einfuegen = 2; // where a new Exif segment goes: after SOI, or after a JFIF APP0
    bool sos = false;
    while (pos + 4 <= jpeg.size()) {
        if (quint8(jpeg[pos]) != 0xff)
            return std::nullopt;
        const quint8 marke = quint8(jpeg[pos + 1]);
        if (marke == 0xff) { // fill byte
            ++pos;
            continue;
        }
        if (marke == 0xda) { // picture data: no Exif segment before it
            sos = true;
            break;
        }
        if (marke == 0xd9)
            return std::nullopt;
        const int laenge = quint8(jpeg[pos + 2]) << 8 | quint8(jpeg[pos + 3]);
        if (laenge < 2 || pos + 2 + laenge > jpeg.size())
            return std::nullopt;
        const QByteArray inhalt = jpeg.mid(pos + 4, laenge - 2);
        if (marke == 0xe0 && pos == 2)
            einfuegen = pos + 2 + laenge;
        if (marke == 0xe1 && inhalt.startsWith(QByteArray("Exif\0\0", 6))) {
            QByteArray neu = inhalt;
            if (!exif_drehen(neu))
                return std::nullopt;
            const int l = int(neu.size()) + 2;
            QByteArray ergebnis = jpeg.left(pos + 2);
            ergebnis.append(char(l >> 8)).append(char(l & 0xff)).append(neu);
            ergebnis.append(jpeg.mid(pos + 2 + laenge));
            return ergebnis;
        }
        pos += 2 + laenge;
    }
    if (!sos) // cut off before the picture data
        return std::nullopt;
    static const QByteArray exif(
        "Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
        "\0\0\0\0",
        32);
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(0)).append(char(exif.size() + 2)).append(exif);
    QByteArray ergebnis = jpeg;
    ergebnis.insert(einfuegen, segment);
    return ergebnis;
}

} // namespace bilddateien
