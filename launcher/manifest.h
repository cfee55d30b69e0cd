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
    // Its length in bytes, from the file's size line; none in a manifest of the older form.
    std::optional<qint64> groesse = std::nullopt;
};

inline const QString manifestDatei = QStringLiteral("manifest.txt");
inline const QString signaturDatei = QStringLiteral("manifest.sig");

// The manifest's release: a line in the form of a file line, so that readers which know only
// file lines still take the manifest, whose "checksum" is the release number in 64 decimal
// digits with leading zeros and whose name is this (a hidden name no staged file has).
inline const QString releaseName = QStringLiteral(".release");

// A file's size: a line in the form of a file line as well, the size in 64 decimal digits with
// leading zeros, then two spaces and this followed by the file's name. Optional per file, at most
// once, only for a listed file; being in the manifest, it is covered by the signature.
inline const QString groessenPraefix = QStringLiteral(".groesse:");

// A name that stays inside the folder it is joined to: no separators, no "." or "..", no control
// characters. Staged files live directly in the staging folder, so sub-folders are refused too.
bool sichererDateiname(const QString &name);

// Lines "<sha256 hex>  <name>" (sha256sum's form, " *" accepted as well); empty lines are skipped.
// Any malformed line, unsafe name or repeated name refuses the whole manifest. The release line
// is not among the entries; its number goes to *release (0 when the manifest has none). A size
// line gives its file's entry the size; one for a file not listed, or twice, refuses it too.
std::optional<QList<ManifestEintrag>> manifestLesen(const QByteArray &text, QString *fehler,
                                                    qint64 *release = nullptr);

// The release line for a manifest of this release.
QByteArray releaseZeile(qint64 release);
// The size line of file `name`.
QByteArray groessenZeile(const QString &name, qint64 groesse);

// 32-byte Ed25519 public key from 64 hex digits; nothing for anything else.
std::optional<QByteArray> schluesselAusHex(const QString &hex);

// Detached Ed25519 signature (crypto_sign, 64 raw bytes) over the manifest's bytes.
bool signaturGueltig(const QByteArray &manifest, const QByteArray &signatur,
                     const QByteArray &schluessel);

QByteArray sha256(const QByteArray &daten);

// libsodium set up, once for the process; every use of it asks first.
bool sodiumBereit();

// Outcome of checking the staging folder's manifest against the configured key.
struct ManifestPruefung
{
    enum class Stand {
        Gueltig,
        NichtSigniert,
        KeinSchluessel,
        SignaturFalsch,
        Fehlerhaft,
        Veraltet // signed, but without a release or below `mindestRelease`
    };
    Stand stand = Stand::NichtSigniert;
    QString fehler; // detail for Fehlerhaft
    qint64 release = 0; // the signed release, once the signature verified
    QList<ManifestEintrag> eintraege;
};

// An older signed manifest stays valid for ever: only one of release `mindestRelease` or newer
// counts, so an old release cannot be put back in place by replaying its manifest.
ManifestPruefung manifestPruefen(const QString &updateordner, const QString &schluesselHex,
                                 qint64 mindestRelease);

// German text for a manifest refused as Veraltet.
QString veraltetText(const ManifestPruefung &pruefung, qint64 mindestRelease);

} // namespace neulader
