#include "launcher/dateien.h"

#include "launcher/manifest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace neulader {

namespace {

constexpr qint64 blockgroesse = 256 * 1024;

QString systemfehler()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

class Sha256
{
public:
    Sha256()
    {
        sodiumBereit();
        crypto_hash_sha256_init(&m_zustand);
    }
    void dazu(const char *daten, qint64 laenge)
    {
        crypto_hash_sha256_update(&m_zustand, reinterpret_cast<const unsigned char *>(daten),
                                  static_cast<unsigned long long>(laenge));
    }
    QByteArray ergebnis()
    {
        QByteArray hash(crypto_hash_sha256_BYTES, '\0');
        crypto_hash_sha256_final(&m_zustand, reinterpret_cast<unsigned char *>(hash.data()));
        return hash;
    }

private:
    crypto_hash_sha256_state m_zustand;
};

bool quelleOeffnen(QFile &datei, QString *grund)
{
    if (!QFileInfo(datei.fileName()).isFile() || !datei.open(QIODevice::ReadOnly)) {
        *grund = QStringLiteral("%1 nicht lesbar: %2").arg(datei.fileName(), datei.errorString());
        return false;
    }
    return true;
}

// Reads the open file block by block; `block` gets each one and may stop the read.
bool bloeckeLesen(QFile &datei, const std::function<bool(const QByteArray &)> &block,
                  QString *grund)
{
    for (;;) {
        const QByteArray daten = datei.read(blockgroesse);
        if (daten.isEmpty()) {
            if (datei.error() == QFileDevice::NoError)
                return true;
            *grund =
                QStringLiteral("%1 nicht lesbar: %2").arg(datei.fileName(), datei.errorString());
            return false;
        }
        if (!block(daten))
            return false;
    }
}

// Writes a temporary file beside the target and renames it over the target, so the target is
// either the old or the complete new file, never a half-written one.
bool ersetzen(const QString &ziel, QFileDevice::Permissions rechte,
              const std::function<bool(QFileDevice &, QString *)> &schreiben, QString *grund)
{
    const QString ordner = QFileInfo(ziel).absolutePath();
    QTemporaryFile temp(ordner + QStringLiteral("/.neulader-XXXXXX"));
    if (!temp.open()) {
        *grund = QStringLiteral("Temporäre Datei für %1: %2").arg(ziel, temp.errorString());
        return false;
    }
    if (!schreiben(temp, grund))
        return false;
    if (!temp.flush() || ::fsync(temp.handle()) != 0) {
        *grund = QStringLiteral("Schreiben für %1: %2").arg(ziel, temp.errorString());
        return false;
    }
    temp.setPermissions(rechte);
    if (::rename(QFile::encodeName(temp.fileName()).constData(),
                 QFile::encodeName(ziel).constData())
        != 0) {
        *grund = QStringLiteral("Umbenennen nach %1: %2").arg(ziel, systemfehler());
        return false;
    }
    temp.setAutoRemove(false);
    if (!ordnerSichern(ordner)) {
        *grund = QStringLiteral("Ordner %1 nicht gesichert: %2").arg(ordner, systemfehler());
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> dateiPruefsumme(const QString &pfad, QString *grund)
{
    QFile datei(pfad);
    Sha256 hash;
    if (!quelleOeffnen(datei, grund)
        || !bloeckeLesen(
            datei,
            [&](const QByteArray &block) {
                hash.dazu(block.constData(), block.size());
                return true;
            },
            grund))
        return std::nullopt;
    return hash.ergebnis();
}

bool kopieren(const QString &quelle, const QString &ziel, QFileDevice::Permissions rechte,
              const std::optional<QByteArray> &soll, QString *grund, QByteArray *pruefsumme)
{
    QFile ein(quelle);
    if (!quelleOeffnen(ein, grund))
        return false;
    return ersetzen(
        ziel, rechte,
        [&](QFileDevice &aus, QString *fehler) {
            Sha256 hash;
            const bool gelesen = bloeckeLesen(
                ein,
                [&](const QByteArray &block) {
                    hash.dazu(block.constData(), block.size());
                    if (aus.write(block) == block.size())
                        return true;
                    *fehler = QStringLiteral("Schreiben für %1: %2").arg(ziel, aus.errorString());
                    return false;
                },
                fehler);
            if (!gelesen)
                return false;
            const QByteArray ergebnis = hash.ergebnis();
            if (soll && ergebnis != *soll) {
                *fehler = QStringLiteral("%1 hat sich seit der Prüfung verändert").arg(quelle);
                return false;
            }
            if (pruefsumme)
                *pruefsumme = ergebnis;
            return true;
        },
        grund);
}

bool inhaltSchreiben(const QString &ziel, const QByteArray &inhalt, QFileDevice::Permissions rechte,
                     QString *grund)
{
    return ersetzen(
        ziel, rechte,
        [&](QFileDevice &aus, QString *fehler) {
            if (aus.write(inhalt) == inhalt.size())
                return true;
            *fehler = QStringLiteral("Schreiben für %1: %2").arg(ziel, aus.errorString());
            return false;
        },
        grund);
}

int neuAnlegen(const QString &pfad, QString *grund)
{
    const QByteArray name = QFile::encodeName(pfad);
    // unlink() removes a link itself, not what it points to.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        *grund = QStringLiteral("%1 nicht entfernt: %2").arg(pfad, systemfehler());
        return -1;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (fd < 0)
        *grund = QStringLiteral("%1 nicht angelegt: %2").arg(pfad, systemfehler());
    return fd;
}

bool ordnerSichern(const QString &ordner)
{
    const int fd =
        ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace neulader
