/*
 * Turns passwords into libsodium Argon2id texts and checks entries against them. Hashing and
 * checking each call sodium_bereit first. The cost switch schnell_ is atomic, shared by the whole
 * process and read only when hashing, as verification takes its limits from the stored text.
 */
#include "main/people/kennwort_hash.h"

#include <atomic>
#include <sodium.h>
#include <stdexcept>

namespace people {

namespace {

std::atomic<bool> schnell_ {false};

void sodium_bereit()
{
    // sodium_init gives 1 when already initialised, so repeated calls pass and only a negative
    // result fails.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium konnte nicht initialisiert werden");
}

} // namespace

QString kennwort_hash(const QString &kennwort)
{
    if (kennwort.isEmpty())
        return {};
    sodium_bereit();
    const QByteArray klar = kennwort.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const bool schnell = schnell_.load();
    const unsigned long long ops =
        schnell ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = schnell ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, klar.constData(), static_cast<unsigned long long>(klar.size()), ops,
                          mem)
        != 0)
        throw std::runtime_error("Kennwort-Hash: nicht genug Speicher");
    return QString::fromLatin1(hash);
}

bool kennwort_pruefen(const QString &eingabe, const QString &gespeichert)
{
    if (!ist_kennwort_hash(gespeichert))
        return false;
    sodium_bereit();
    const QByteArray hash = gespeichert.toLatin1();
    const QByteArray klar = eingabe.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), klar.constData(),
                                    static_cast<unsigned long long>(klar.size()))
        == 0;
}

bool ist_kennwort_hash(const QString &gespeichert)
{
    // A full-length text is refused too: crypto_pwhash_STRBYTES includes the terminating zero.
    return gespeichert.startsWith(QLatin1String("$argon2"))
        && gespeichert.size() < crypto_pwhash_STRBYTES;
}

void kennwort_hash_schnell(bool schnell)
{
    schnell_.store(schnell);
}

} // namespace people
