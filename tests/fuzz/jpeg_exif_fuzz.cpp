// The Exif quarter turn of a JPEG on any bytes: besides crashes, a turned file turns on in
// place, so four more turns give the same bytes back.

#include "main/core/jpeg_exif.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const std::optional<QByteArray> einmal = bilddateien::jpeg_drehen(raw);
    if (!einmal)
        return 0;
    fuzz::check(einmal->startsWith(QByteArray("\xff\xd8", 2)), "jpeg_drehen: kein JPEG mehr", raw);
    QByteArray weiter = *einmal;
    for (int i = 0; i < 4; ++i) {
        const std::optional<QByteArray> naechste = bilddateien::jpeg_drehen(weiter);
        fuzz::check(naechste.has_value(), "jpeg_drehen: gedrehte Datei nicht weiter drehbar", raw);
        fuzz::check(naechste->size() == weiter.size(), "jpeg_drehen: Groesse geaendert", raw);
        weiter = *naechste;
    }
    fuzz::check(weiter == *einmal, "jpeg_drehen: vier Drehungen nicht zurueck", raw);
    return 0;
}
