// The update manifest on any text. An accepted manifest lists only names that stay directly in
// the staging folder, each once, with 32-byte hashes and sizes of none or at least 0, and reads
// the same when written out again in sha256sum's form with its size lines. The signature check
// takes the input's first bytes as signature and key: it may refuse, never crash or accept a wrong
// one.

#include "launcher/manifest.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QSet>
#include <sodium.h>

namespace {

using namespace neulader;

void checkEntries(const QList<ManifestEintrag> &entries, const QByteArray &text)
{
    QSet<QString> names;
    QByteArray written;
    for (const ManifestEintrag &e : entries) {
        fuzz::check(e.sha256.size() == 32, "Prüfsumme nicht 32 Bytes", text);
        fuzz::check(sichererDateiname(e.name), "unsicherer Name angenommen", e.name);
        const QString joined = QDir::cleanPath(QStringLiteral("/upd/") + e.name);
        fuzz::check(joined.startsWith(QStringLiteral("/upd/")) && joined.count(u'/') == 2,
                    "Name verlässt den Ordner", e.name);
        fuzz::check(!names.contains(e.name), "Name doppelt angenommen", e.name);
        names.insert(e.name);
        fuzz::check(!e.groesse || *e.groesse >= 0, "negative Größe angenommen", e.name);
        written += e.sha256.toHex() + "  " + e.name.toUtf8() + "\n";
        if (e.groesse)
            written += groessenZeile(e.name, *e.groesse);
    }
    QString fehler;
    const auto again = manifestLesen(written, &fehler);
    fuzz::check(again.has_value(), "geschriebenes Manifest abgewiesen", fehler);
    fuzz::check(again->size() == entries.size(), "geschriebenes Manifest anders", written);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        fuzz::check((*again)[i].name == entries[i].name && (*again)[i].sha256 == entries[i].sha256
                        && (*again)[i].groesse == entries[i].groesse,
                    "geschriebenes Manifest anders", written);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = fuzz::bytes(data, size);
    QString fehler;
    const auto entries = manifestLesen(text, &fehler);
    if (entries)
        checkEntries(*entries, text);
    else
        fuzz::check(fehler.startsWith(QStringLiteral("Zeile ")), "Fehler ohne Zeile", fehler);

    fuzz::check(sha256(text).size() == 32, "sha256 nicht 32 Bytes");
    const auto key = schluesselAusHex(QString::fromUtf8(text.left(64)));
    fuzz::check(!key || key->size() == 32, "Schlüssel nicht 32 Bytes");
    const QByteArray signature = text.left(crypto_sign_BYTES);
    const QByteArray rawKey = text.mid(crypto_sign_BYTES, crypto_sign_PUBLICKEYBYTES);
    const QByteArray signedText = text.mid(crypto_sign_BYTES + crypto_sign_PUBLICKEYBYTES);
    // Accepting would mean the fuzzer forged an Ed25519 signature.
    fuzz::check(!signaturGueltig(signedText, signature, rawKey), "Signatur angenommen", text);
    return 0;
}
