#pragma once

// Stored passwords (module passwords in PWs, the company password Progr_PW) are salted Argon2id
// hashes made by libsodium; nothing can show them in clear again.

#include <QString>

namespace people {

// The hash text to store (ASCII, under 128 characters). An empty password gives "" (no password).
// Throws std::runtime_error when libsodium cannot work (out of memory).
QString kennwort_hash(const QString &kennwort);

// True when `eingabe` is the password `gespeichert` was made from. Exact: case and blanks count.
// A stored text that is no hash never matches.
bool kennwort_pruefen(const QString &eingabe, const QString &gespeichert);

// True when the stored text is a hash of kennwort_hash (not a scrambled or plain legacy value).
bool ist_kennwort_hash(const QString &gespeichert);

// Tests only: the cheapest hash limits, so hashing takes microseconds instead of ~50 ms. Stored
// hashes carry their own limits, so checking works either way.
void kennwort_hash_schnell(bool schnell);

} // namespace people
