/*
 * Decides whether the staged update may be installed, and builds and reads the text format this
 * rests on. manifestPruefen runs the stages in a fixed order: read both files, decode the key,
 * verify the signature over the raw bytes, parse, compare the release. It stops at the first stage
 * that fails. releaseZeile and groessenZeile produce the special lines that manifestLesen takes
 * apart again. The only shared state is the result of setting up libsodium.
 */
#include "launcher/manifest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <sodium.h>

namespace neulader {

namespace {

bool istHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::optional<QByteArray> ausHex(const QString &text, int bytes)
{
    if (text.size() != bytes * 2)
        return std::nullopt;
    // fromHex would silently skip foreign characters, so each one is checked first.
    for (QChar c : text) {
        if (!istHex(c))
            return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

// A number written as 64 decimal digits (the release and size lines); none for anything else.
std::optional<qint64> zahlAus64Ziffern(const QString &text)
{
    // The digit test also keeps out signs and surrounding blanks, which toLongLong would accept.
    if (text.size() != 64
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    // Leading zeros do no harm: 62 zeros and "42" give 42. A value beyond 64 bits, such as 64
    // nines, clears ok and gives none.
    const qint64 zahl = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(zahl) : std::nullopt;
}

QByteArray zeileMit64Ziffern(qint64 zahl, const QString &name)
{
    // The number must not be negative: the padding would put zeros before the minus sign, and
    // zahlAus64Ziffern would refuse the line.
    return QByteArray::number(zahl).rightJustified(64, '0') + "  " + name.toUtf8() + '\n';
}

std::optional<QByteArray> dateiLesen(const QString &pfad)
{
    QFile datei(pfad);
    // Only a file that cannot be opened gives none. An empty signature file gives an empty array,
    // which later fails the length check in signaturGueltig.
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return datei.readAll();
}

} // namespace

bool sodiumBereit()
{
    // sodium_init returns 0 the first time, 1 if it was already done and -1 on failure. The static
    // keeps the first outcome, so a failure lasts for the whole process.
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// The ban on control characters also keeps a name on one line, which the line formats of the
// manifest and the journal depend on.
bool sichererDateiname(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

std::optional<QList<ManifestEintrag>> manifestLesen(const QByteArray &text, QString *fehler,
                                                    qint64 *release)
{
    // Set to 0 first and filled as soon as the release line is read. It can be non-zero although a
    // later line makes the result none, so use it only together with a result.
    if (release)
        *release = 0;
    QList<ManifestEintrag> eintraege;
    QSet<QString> namen;
    QHash<QString, std::pair<qint64, qsizetype>> groessen; // name: size, line number
    // nr counts from 0, the message from 1.
    const auto fehlerZeile = [&](qsizetype nr, const QString &grund) {
        if (fehler)
            *fehler = QStringLiteral("Zeile %1: %2").arg(nr + 1).arg(grund);
        return std::nullopt;
    };
    const QList<QByteArray> zeilen = text.split('\n');
    for (qsizetype nr = 0; nr < zeilen.size(); ++nr) {
        QByteArray zeile = zeilen[nr];
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        const QString ganz = QString::fromUtf8(zeile);
        // 64 digits, two separator characters and at least one character of name make 67; the name
        // starts at index 66.
        if (ganz.size() < 67 || ganz[64] != u' ' || (ganz[65] != u' ' && ganz[65] != u'*'))
            return fehlerZeile(nr, QStringLiteral("erwartet \"<SHA-256>  <Dateiname>\""));
        const QString name = ganz.mid(66);
        // Must come before the checksum is decoded: 64 decimal digits are valid hex as well, and
        // the line would pass as a file entry. The same goes for the size lines below.
        if (name == releaseName) {
            const std::optional<qint64> nummer = zahlAus64Ziffern(ganz.left(64));
            if (!nummer || *nummer <= 0 || namen.contains(name))
                return fehlerZeile(nr, QStringLiteral("ungültige Releasenummer"));
            namen.insert(name);
            if (release)
                *release = *nummer;
            continue;
        }
        if (name.startsWith(groessenPraefix)) {
            const QString datei = name.mid(groessenPraefix.size());
            const std::optional<qint64> groesse = zahlAus64Ziffern(ganz.left(64));
            if (!groesse || !sichererDateiname(datei) || groessen.contains(datei))
                return fehlerZeile(nr, QStringLiteral("ungültige Größenangabe"));
            // A size line may stand before or after its file's line, so sizes are collected here
            // and matched once all lines are read.
            groessen.insert(datei, {*groesse, nr});
            continue;
        }
        const auto hash = ausHex(ganz.left(64), 32);
        if (!hash)
            return fehlerZeile(nr, QStringLiteral("ungültige Prüfsumme"));
        if (!sichererDateiname(name))
            return fehlerZeile(nr, QStringLiteral("unzulässiger Dateiname \"%1\"").arg(name));
        if (namen.contains(name))
            return fehlerZeile(nr, QStringLiteral("Datei \"%1\" doppelt aufgeführt").arg(name));
        namen.insert(name);
        eintraege.append({name, *hash, std::nullopt});
    }
    for (ManifestEintrag &e : eintraege) {
        if (const auto g = groessen.constFind(e.name); g != groessen.cend())
            e.groesse = g->first;
        // Each matched size is taken out, so what remains belongs to files that are not listed.
        groessen.remove(e.name);
    }
    // Reported at the first such line, whatever order the hash gives.
    qsizetype ohneDatei = -1;
    QString name;
    // Leftovers at indices 7 and 3 end with ohneDatei 3, reported as "Zeile 4"; -1 means there
    // were none.
    for (auto g = groessen.cbegin(); g != groessen.cend(); ++g) {
        if (ohneDatei < 0 || g->second < ohneDatei) {
            ohneDatei = g->second;
            name = g.key();
        }
    }
    if (ohneDatei >= 0)
        return fehlerZeile(
            ohneDatei, QStringLiteral("Größe für die nicht aufgeführte Datei \"%1\"").arg(name));
    return eintraege;
}

QByteArray releaseZeile(qint64 release)
{
    return zeileMit64Ziffern(release, releaseName);
}

QByteArray groessenZeile(const QString &name, qint64 groesse)
{
    return zeileMit64Ziffern(groesse, groessenPraefix + name);
}

std::optional<QByteArray> schluesselAusHex(const QString &hex)
{
    // Blanks around the digits are tolerated, blanks between them are not.
    return ausHex(hex.trimmed(), crypto_sign_PUBLICKEYBYTES);
}

bool signaturGueltig(const QByteArray &manifest, const QByteArray &signatur,
                     const QByteArray &schluessel)
{
    // libsodium gets bare pointers and reads fixed lengths, 64 bytes of signature and 32 of key,
    // so shorter arrays must be turned away first.
    if (!sodiumBereit() || signatur.size() != crypto_sign_BYTES
        || schluessel.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(signatur.constData()),
               reinterpret_cast<const unsigned char *>(manifest.constData()),
               static_cast<unsigned long long>(manifest.size()),
               reinterpret_cast<const unsigned char *>(schluessel.constData()))
        == 0;
}

QByteArray sha256(const QByteArray &daten)
{
    QByteArray hash(crypto_hash_sha256_BYTES, '\0');
    sodiumBereit();
    crypto_hash_sha256(reinterpret_cast<unsigned char *>(hash.data()),
                       reinterpret_cast<const unsigned char *>(daten.constData()),
                       static_cast<unsigned long long>(daten.size()));
    return hash;
}

ManifestPruefung manifestPruefen(const QString &updateordner, const QString &schluesselHex,
                                 qint64 mindestRelease)
{
    using Stand = ManifestPruefung::Stand;
    ManifestPruefung pruefung;
    const QDir ordner(updateordner);
    const auto manifest = dateiLesen(ordner.filePath(manifestDatei));
    const auto signatur = dateiLesen(ordner.filePath(signaturDatei));
    if (!manifest || !signatur) {
        pruefung.stand = Stand::NichtSigniert;
        return pruefung;
    }
    const auto schluessel = schluesselAusHex(schluesselHex);
    if (!schluessel) {
        pruefung.stand = Stand::KeinSchluessel;
        return pruefung;
    }
    // Checked before parsing, so manifestLesen sees only bytes the key holder signed.
    if (!signaturGueltig(*manifest, *signatur, *schluessel)) {
        pruefung.stand = Stand::SignaturFalsch;
        return pruefung;
    }
    const auto eintraege = manifestLesen(*manifest, &pruefung.fehler, &pruefung.release);
    if (!eintraege) {
        pruefung.stand = Stand::Fehlerhaft;
        return pruefung;
    }
    // With mindestRelease 12, release 12 is Gueltig and 11 is Veraltet. The first condition
    // refuses a manifest without a release line even if mindestRelease is 0.
    pruefung.stand = pruefung.release > 0 && pruefung.release >= mindestRelease ? Stand::Gueltig
                                                                                : Stand::Veraltet;
    // The entries are filled in for Veraltet too, so callers must go by stand and not by whether
    // the list is empty.
    pruefung.eintraege = *eintraege;
    return pruefung;
}

QString veraltetText(const ManifestPruefung &pruefung, qint64 mindestRelease)
{
    if (pruefung.release <= 0)
        return QStringLiteral("Das Verzeichnis der Update-Dateien (%1) nennt keine Releasenummer.")
            .arg(manifestDatei);
    return QStringLiteral("Das Update ist Release %1, erwartet wird mindestens Release %2: ein "
                          "älteres Release wird nicht installiert.")
        .arg(pruefung.release)
        .arg(mindestRelease);
}

} // namespace neulader
