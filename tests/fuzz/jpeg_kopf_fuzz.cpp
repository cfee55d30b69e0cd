// The JPEG header scan of the PDF writer on any bytes: besides crashes and reads past the data, a
// picture taken as usable must have a size and one of the three colour models.

#include "main/documents/pdf/jpeg_kopf.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw = fuzz::bytes(data, size);
    const pdf::JpegKopf k = pdf::jpeg_kopf_lesen(raw);
    if (k.ok()) {
        fuzz::check(k.breite > 0 && k.hoehe > 0, "jpeg_kopf_lesen: Bild ohne Größe", raw);
        fuzz::check(k.farbraum == QLatin1String("DeviceGray")
                        || k.farbraum == QLatin1String("DeviceRGB")
                        || k.farbraum == QLatin1String("DeviceCMYK"),
                    "jpeg_kopf_lesen: Bild ohne Farbraum", raw);
    }
    return 0;
}
