#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace neulader {

// One line of manifest.txt: a file directly in the staging folder and the SHA-256 of its bytes.
struct ManifestEintrag
{
    QString name;
    QByteArray sha256; // 32 raw bytes
};

inline const QString manifestDatei = QStringLiteral("manifest.txt");
inline const QString signaturDatei = QStringLiteral("manifest.sig");

// A name that stays inside the folder it is joined to: no separators, no "." or "..", no control
// characters. Staged files live directly in the staging folder, so sub-folders are refused too.
bool sichererDateiname(const QString &name);

// Lines "<sha256 hex>  <name>" (sha256sum's form, " *" accepted as well); empty lines are skipped.
// Any malformed line, unsafe name or repeated name refuses the whole manifest.
std::optional<QList<ManifestEintrag>> manifestLesen(const QByteArray &text, QString *fehler);

// 32-byte Ed25519 public key from 64 hex digits; nothing for anything else.
std::optional<QByteArray> schluesselAusHex(const QString &hex);

// Detached Ed25519 signature (crypto_sign, 64 raw bytes) over the manifest's bytes.
bool signaturGueltig(const QByteArray &manifest, const QByteArray &signatur,
                     const QByteArray &schluessel);

QByteArray sha256(const QByteArray &daten);

// Outcome of checking the staging folder's manifest against the configured key.
struct ManifestPruefung
{
    enum class Stand { Gueltig, NichtSigniert, KeinSchluessel, SignaturFalsch, Fehlerhaft };
    Stand stand = Stand::NichtSigniert;
    QString fehler; // detail for Fehlerhaft
    QList<ManifestEintrag> eintraege;
};

ManifestPruefung manifestPruefen(const QString &updateordner, const QString &schluesselHex);

} // namespace neulader
