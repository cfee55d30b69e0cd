#include "main/core/geheimnisse.h"

#include "platform/ini/ini.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Public {

namespace {

Q_LOGGING_CATEGORY(lc_geheim, "vexa.geheimnisse")

const QString geheim_marke = QStringLiteral("vexa-geheim:1:");

void geheim_sodium_bereit()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium konnte nicht gestartet werden.");
}

struct Schluessel
{
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Schluessel() { sodium_memzero(bytes, sizeof bytes); }
};

// Reads the key file; false when it is missing or has not exactly the key's size.
bool schluessel_lesen(const QString &datei, Schluessel &s)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray inhalt = f.read(crypto_secretbox_KEYBYTES + 1);
    const bool ok = inhalt.size() == crypto_secretbox_KEYBYTES;
    if (ok)
        std::memcpy(s.bytes, inhalt.constData(), crypto_secretbox_KEYBYTES);
    else
        qCWarning(lc_geheim) << "Schlüsseldatei" << datei << "hat" << inhalt.size() << "Bytes statt"
                             << crypto_secretbox_KEYBYTES;
    sodium_memzero(inhalt.data(), static_cast<size_t>(inhalt.size()));
    return ok;
}

std::runtime_error schluesselfehler(const QString &datei, const char *was)
{
    return std::runtime_error(
        QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter konnte nicht %2 "
                       "werden (%3).")
            .arg(datei, QString::fromUtf8(was), QString::fromLocal8Bit(std::strerror(errno)))
            .toStdString());
}

// Makes the key file with a new random key: written to a private temporary file, then linked
// to its name, so two workstations starting at once never see half a key and the first one wins.
void schluessel_anlegen(const QString &datei)
{
    const QByteArray ziel = QFile::encodeName(datei);
    QByteArray vorlage = ziel + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0)
        throw schluesselfehler(datei, "angelegt");
    Schluessel s;
    randombytes_buf(s.bytes, sizeof s.bytes);
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0
        && ::write(fd, s.bytes, sizeof s.bytes) == static_cast<ssize_t>(sizeof s.bytes)
        && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::link(vorlage.constData(), ziel.constData()) != 0 && errno != EEXIST)
        ok = false;
    const int fehler = errno;
    ::unlink(vorlage.constData());
    errno = fehler;
    if (!ok)
        throw schluesselfehler(datei, "angelegt");
    qCInfo(lc_geheim) << "Schlüsseldatei angelegt:" << datei;
}

} // namespace

Geheimnisspeicher::Geheimnisspeicher(QString schluesseldatei)
    : datei_(std::move(schluesseldatei))
{ }

Geheimnisspeicher Geheimnisspeicher::programm()
{
    return Geheimnisspeicher(QFileInfo(ini::configPath()).absolutePath() + QLatin1Char('/')
                             + geheimschluessel_dateiname);
}

bool Geheimnisspeicher::schluessel_vorhanden() const
{
    return QFileInfo::exists(datei_);
}

QString Geheimnisspeicher::verschluesseln(const QString &klartext) const
{
    if (klartext.isEmpty())
        return QString();
    geheim_sodium_bereit();
    Schluessel s;
    if (!schluessel_lesen(datei_, s)) {
        if (QFileInfo::exists(datei_))
            throw std::runtime_error(
                QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter ist beschädigt.")
                    .arg(datei_)
                    .toStdString());
        schluessel_anlegen(datei_);
        if (!schluessel_lesen(datei_, s))
            throw schluesselfehler(datei_, "gelesen");
    }
    QByteArray klar = klartext.toUtf8();
    QByteArray daten(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size(),
                     Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(daten.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(klar.constData()),
                          static_cast<unsigned long long>(klar.size()), nonce, s.bytes);
    sodium_memzero(klar.data(), static_cast<size_t>(klar.size()));
    return geheim_marke + QString::fromLatin1(daten.toBase64());
}

Geheimnis Geheimnisspeicher::lesen(const QString &gespeichert) const
{
    Geheimnis g;
    if (gespeichert.isEmpty())
        return g;
    if (!ist_verschluesselt(gespeichert)) {
        g.zustand = Geheimnis::Zustand::Klar;
        g.text = gespeichert;
        return g;
    }
    if (sodium_init() < 0) {
        g.zustand = Geheimnis::Zustand::Unlesbar;
        return g;
    }
    Schluessel s;
    if (!schluessel_lesen(datei_, s)) {
        g.zustand = QFileInfo::exists(datei_) ? Geheimnis::Zustand::Unlesbar
                                              : Geheimnis::Zustand::KeinSchluessel;
        return g;
    }
    const auto b64 = QByteArray::fromBase64Encoding(gespeichert.mid(geheim_marke.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype kopf = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!b64 || b64.decoded.size() < kopf) {
        g.zustand = Geheimnis::Zustand::Unlesbar;
        return g;
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(b64.decoded.constData());
    QByteArray klar(b64.decoded.size() - kopf, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(klar.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(b64.decoded.size() - crypto_secretbox_NONCEBYTES),
            nonce, s.bytes)
        != 0) {
        g.zustand = Geheimnis::Zustand::Unlesbar;
        return g;
    }
    g.zustand = Geheimnis::Zustand::Entschluesselt;
    g.text = QString::fromUtf8(klar);
    sodium_memzero(klar.data(), static_cast<size_t>(klar.size()));
    return g;
}

std::optional<QString> Geheimnisspeicher::speicherform(const QString &eingabe, bool neu,
                                                       const QString &gespeichert, Box box) const
{
    if (!eingabe.isEmpty() && !neu && ist_verschluesselt(gespeichert) && !schluessel_vorhanden())
        throw std::runtime_error(geheimnis_meldung(lesen(gespeichert), *this).toStdString());
    if (box == Box::gezeigt && !neu) {
        const Geheimnis alt = lesen(gespeichert);
        const bool unveraendert = alt.lesbar()
            ? alt.text == eingabe && alt.zustand != Geheimnis::Zustand::Klar
            : eingabe.isEmpty();
        if (unveraendert)
            return std::nullopt;
        return eingabe.isEmpty() ? QString() : verschluesseln(eingabe);
    }
    if (!eingabe.isEmpty())
        return verschluesseln(eingabe);
    if (neu)
        return QString();
    if (gespeichert.isEmpty() || ist_verschluesselt(gespeichert))
        return std::nullopt;
    return verschluesseln(gespeichert);
}

bool ist_verschluesselt(const QString &gespeichert)
{
    return gespeichert.startsWith(geheim_marke);
}

QString geheimnis_meldung(const Geheimnis &g, const Geheimnisspeicher &speicher)
{
    switch (g.zustand) {
    case Geheimnis::Zustand::KeinSchluessel:
        return QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                              "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                              "sie von dem Arbeitsplatz, an dem das Kennwort gespeichert wurde.")
            .arg(speicher.schluesseldatei());
    case Geheimnis::Zustand::Unlesbar:
        return QStringLiteral("Das gespeicherte Kennwort kann mit der Schlüsseldatei %1 nicht "
                              "gelesen werden: es wurde mit einem anderen Schlüssel gespeichert "
                              "oder ist beschädigt.")
            .arg(speicher.schluesseldatei());
    case Geheimnis::Zustand::Leer:
    case Geheimnis::Zustand::Klar:
    case Geheimnis::Zustand::Entschluesselt:
        break;
    }
    return QString();
}

Mailpasswort mailpasswort_lesen(const QString &gespeichert)
{
    const Geheimnisspeicher speicher = Geheimnisspeicher::programm();
    const Geheimnis g = speicher.lesen(gespeichert);
    if (g.lesbar())
        return {true, g.text, {}};
    return {false, {}, geheimnis_meldung(g, speicher)};
}

} // namespace Public
