// A CAPI message as the ISDN card delivers it. Whatever the bytes, reading must not crash or
// read past them; an indication's caller and MSN stay within the 100 bytes the record keeps.

#include "platform/capi/nachrichten.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (fuzz::quietQt(), true);
    (void)quiet;
    const QByteArray bytes = fuzz::bytes(data, size);
    const std::optional<capi::Nachricht> n = capi::lesen(bytes);
    if (!n)
        return 0;
    fuzz::check(n->nach_plci.size() <= bytes.size(), "parameters longer than the message", bytes);
    const capi::Anruf a = capi::anruf_lesen(n->nach_plci);
    fuzz::check(a.msn.size() <= 100 && a.anrufer.size() <= 101, "caller or MSN beyond the record",
                bytes);
    if (const auto grund = capi::grund_lesen(n->nach_plci))
        fuzz::check(!capi::grund_text(*grund).isEmpty(), "end reason without text", bytes);
    return 0;
}
