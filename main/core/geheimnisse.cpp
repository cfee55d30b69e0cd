/*
 * Turns passwords into a stored text form and back, using one secret key held in a key file. The
 * path for writing is check, key, record, encrypt: a store built with a workstation name compares
 * its key file with the fingerprint row in Geheimschluessel before it encrypts, while a store
 * built without one works from the key file alone. Reading never consults the database; it sorts
 * the value into a state, and the message functions turn the unreadable states into German text.
 * The key is not cached: each operation reads the file again, so a key file copied into place
 * takes effect on the next call. The later functions apply the same store to table columns and to
 * the database password in config.ini.
 */
#include "main/core/geheimnisse.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/recordset.h"
#include "platform/ado/session.h"
#include "platform/ini/ini.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QVector>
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
    // sodium_init returns 0 the first time and 1 when the library is already initialised, so
    // repeated calls are fine and only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium konnte nicht gestartet werden.");
}

// The destructor wipes the key on every way out of a scope, exceptions included. The bytes are
// uninitialised until schluessel_lesen returns true or random bytes are written, so nothing may
// use them before that.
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
    // Asks for one byte more than a key has, so that a longer file is noticed without reading all
    // of it: with a 32-byte key, a file of 32 bytes gives 32 and passes, while one of 500 bytes
    // gives 33 and is refused.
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
    // The reason comes from errno at the moment this runs, so a caller must not let another system
    // call overwrite errno between the failure and this call.
    return std::runtime_error(
        QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter konnte nicht %2 "
                       "werden (%3).")
            .arg(datei, QString::fromUtf8(was), QString::fromLocal8Bit(std::strerror(errno)))
            .toStdString());
}

// Makes the key file with a new random key: written to a private temporary file, then linked
// to its name, so two workstations starting at once never see half a key and the first one wins.
// True when this call made the file (false: another one was quicker).
bool schluessel_anlegen(const QString &datei)
{
    const QByteArray ziel = QFile::encodeName(datei);
    // The temporary file sits in the same directory as the target because a hard link cannot cross
    // file systems. mkstemp replaces the X characters in place, so afterwards vorlage holds the
    // real name that link and unlink need.
    QByteArray vorlage = ziel + ".XXXXXX";
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0)
        throw schluesselfehler(datei, "angelegt");
    Schluessel s;
    randombytes_buf(s.bytes, sizeof s.bytes);
    // The chain stops at the first failure. Mode, full length and fsync all come before the link,
    // so the final name is only given to a file whose whole key has been flushed to disk.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0
        && ::write(fd, s.bytes, sizeof s.bytes) == static_cast<ssize_t>(sizeof s.bytes)
        && ::fsync(fd) == 0;
    // close stands on the left of the && so that the descriptor is closed even when an earlier
    // step has failed.
    ok = (::close(fd) == 0) && ok;
    bool gelinkt = false;
    if (ok) {
        // link refuses an existing name with EEXIST, whereas rename would replace the file and
        // lose the key under which others may already have encrypted. EEXIST therefore counts as
        // success here, but gelinkt stays false and the caller has to read the key that is already
        // there.
        gelinkt = ::link(vorlage.constData(), ziel.constData()) == 0;
        ok = gelinkt || errno == EEXIST;
    }
    // unlink may change errno, so the value is kept across it for the error text built by
    // schluesselfehler.
    const int fehler = errno;
    ::unlink(vorlage.constData());
    errno = fehler;
    if (!ok)
        throw schluesselfehler(datei, "angelegt");
    if (gelinkt)
        qCInfo(lc_geheim) << "Schlüsseldatei angelegt:" << datei;
    return gelinkt;
}

// The 16 hash bytes become 32 hex characters. The fixed text is hashed without its terminating
// zero; changing the text or the hash length would make every fingerprint already recorded in a
// database stop matching its key file.
QString fingerabdruck(const Schluessel &s)
{
    // A keyed hash of a fixed text: equal for equal keys, and no way back to the key.
    static const unsigned char text[] = "vexa-schluessel-fingerabdruck";
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, text, sizeof text - 1, s.bytes, sizeof s.bytes);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(hash), sizeof hash).toHex());
}

// The database's record of the key: one row, number 1, so a second one can never be added.
struct Schluesseleintrag
{
    QString fingerabdruck;
    QString arbeitsplatz;
};

std::optional<Schluesseleintrag> eintrag_lesen(ado::Connection &v)
{
    ado::Recordset rs = v.Execute(QStringLiteral(
        "SELECT Fingerabdruck, Arbeitsplatz FROM Geheimschluessel WHERE Nummer = 1"));
    if (rs.Eof())
        return std::nullopt;
    // Both columns are trimmed because the fingerprint is later compared for exact equality, where
    // padding spaces would make the right key look foreign.
    return Schluesseleintrag {rs.Fields(0).Value().toString().trimmed(),
                              rs.Fields(1).Value().toString().trimmed()};
}

// Opens a connection of its own for each call, so the answer reflects what the database holds now.
// Errors pass through as ado::Error, and the callers decide whether to log, translate or forward
// them.
std::optional<Schluesseleintrag> eintrag_lesen()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return eintrag_lesen(v);
}

// The copy hint's source: 'vom Arbeitsplatz "kasse1"'.
QString vom_arbeitsplatz(const QString &arbeitsplatz)
{
    return QStringLiteral("vom Arbeitsplatz \"%1\"").arg(arbeitsplatz);
}

// False when another workstation recorded its key first.
bool eintragen(const Schluesseleintrag &e)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    try {
        v.Execute(QStringLiteral("INSERT INTO Geheimschluessel (Nummer, Fingerabdruck, "
                                 "Arbeitsplatz) VALUES (1, ?, ?)"),
                  {e.fingerabdruck, e.arbeitsplatz.left(50)});
    } catch (const ado::Error &) {
        // A failed insert has two meanings, and reading the row tells them apart: if row 1 exists,
        // someone else was first and the result is false; if there is still no row, the insert
        // failed for another reason and the original error goes on.
        if (eintrag_lesen())
            return false;
        throw;
    }
    qCInfo(lc_geheim) << "Fingerabdruck der Schlüsseldatei eingetragen von" << e.arbeitsplatz;
    return true;
}

// fehlt selects between the wording for a missing file and that for a file with another key. An
// empty workstation name in the entry is replaced by a general description, so the hint still
// reads as a sentence.
QString fremder_schluessel_meldung(const QString &datei, const Schluesseleintrag &e, bool fehlt)
{
    const QString von = e.arbeitsplatz.isEmpty()
        ? QStringLiteral("dem Arbeitsplatz, an dem sie angelegt wurde")
        : QStringLiteral("dem Arbeitsplatz \"%1\"").arg(e.arbeitsplatz);
    return (fehlt ? QStringLiteral("An diesem Arbeitsplatz fehlt die Schlüsseldatei %1 für "
                                   "gespeicherte Kennwörter.")
                  : QStringLiteral("Die Schlüsseldatei %1 dieses Arbeitsplatzes gehört nicht zu "
                                   "den gespeicherten Kennwörtern."))
               .arg(datei)
        + QStringLiteral(" Bitte kopieren Sie die Schlüsseldatei von %1. Bis dahin kann an "
                         "diesem Arbeitsplatz kein Kennwort gespeichert werden.")
              .arg(von);
}

// Gives callers of verschluesseln a std::runtime_error with a German text in place of the database
// error. The error number does not survive the conversion, so it is logged first.
std::runtime_error abgleichfehler(const ado::Error &f)
{
    Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Geheimnisspeicher"));
    return std::runtime_error(
        QStringLiteral("Die Schlüsseldatei für gespeicherte Kennwörter konnte nicht mit der "
                       "Datenbank abgeglichen werden: %1")
            .arg(f.description)
            .toStdString());
}

} // namespace

Geheimnisspeicher::Geheimnisspeicher(QString schluesseldatei)
    : datei_(std::move(schluesseldatei))
{ }

Geheimnisspeicher::Geheimnisspeicher(QString schluesseldatei, QString arbeitsplatz)
    : datei_(std::move(schluesseldatei))
    , arbeitsplatz_(std::move(arbeitsplatz))
{
    // An empty arbeitsplatz_ means "no check against the database", so an unknown name must not
    // stay empty here. With "?" the store still compares fingerprints, and "?" is what it records
    // as the key's origin.
    if (arbeitsplatz_.isEmpty())
        arbeitsplatz_ = QStringLiteral("?");
}

Geheimnisspeicher Geheimnisspeicher::programm()
{
    // The name shown in the main window is preferred; the computer name is determined only when
    // that label is blank after trimming.
    const QString name = Hauptfenster::lbl_computer_name.trimmed();
    return Geheimnisspeicher(geheimschluessel_pfad(),
                             name.isEmpty() ? rechnername_ermitteln() : name);
}

QString Geheimnisspeicher::schluessel_meldung() const
{
    if (arbeitsplatz_.isEmpty())
        return QString();
    const std::optional<Schluesseleintrag> e = eintrag_lesen();
    if (!e)
        return QString();
    // A missing or wrongly sized key file yields an empty fingerprint, which differs from a
    // recorded hash and so leads to the message. With no entry at all the method has already
    // returned "", which lets the first workstation make the key.
    const QString fp = schluessel_fingerabdruck(datei_);
    if (fp == e->fingerabdruck)
        return QString();
    return fremder_schluessel_meldung(datei_, *e, !schluessel_vorhanden());
}

QString schluessel_fingerabdruck(const QString &schluesseldatei)
{
    if (sodium_init() < 0)
        return QString();
    Schluessel s;
    return schluessel_lesen(schluesseldatei, s) ? fingerabdruck(s) : QString();
}

bool Geheimnisspeicher::schluessel_vorhanden() const
{
    // Tests only that the file exists, not that it holds a usable key; a file of the wrong length
    // counts as present and shows up as Unlesbar in lesen.
    return QFileInfo::exists(datei_);
}

QString Geheimnisspeicher::verschluesseln(const QString &klartext) const
{
    if (klartext.isEmpty())
        return QString();
    geheim_sodium_bereit();
    // A key the database does not know would make a secret no other workstation can read.
    const bool pruefen = !arbeitsplatz_.isEmpty();
    std::optional<Schluesseleintrag> eintrag;
    if (pruefen) {
        try {
            // The check comes before the key file is touched: a missing file whose key the
            // database already knows ends here and does not lead to a new key. The
            // std::runtime_error thrown inside this try is not meant for the handler below, which
            // only translates database errors.
            if (const QString m = schluessel_meldung(); !m.isEmpty())
                throw std::runtime_error(m.toStdString());
            eintrag = eintrag_lesen();
        } catch (const ado::Error &f) {
            throw abgleichfehler(f);
        }
    }
    Schluessel s;
    bool angelegt = false;
    if (!schluessel_lesen(datei_, s)) {
        // A file that exists but does not yield a key is reported and left in place, because
        // stored secrets may depend on whatever can be recovered from it.
        if (QFileInfo::exists(datei_))
            throw std::runtime_error(
                QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter ist beschädigt.")
                    .arg(datei_)
                    .toStdString());
        angelegt = schluessel_anlegen(datei_);
        // The key is read back from the file even after schluessel_anlegen, since another process
        // may have linked its own key first. What counts is the key under the final name, not the
        // one generated here.
        if (!schluessel_lesen(datei_, s))
            throw schluesselfehler(datei_, "gelesen");
    }
    // The fingerprint is recorded before anything is encrypted, so a refused key never produces a
    // stored value.
    if (pruefen && !eintrag) {
        const QString fp = fingerabdruck(s);
        try {
            if (!eintragen({fp, arbeitsplatz_})) {
                // Another workstation recorded its key a moment earlier: this one must take it.
                const std::optional<Schluesseleintrag> anderer = eintrag_lesen();
                // An equal fingerprint means the other workstation recorded the very same key, and
                // encryption goes on. Otherwise only a key file made by this call is removed; one
                // that was there before stays, as older secrets may need it. After the removal the
                // file really is missing, which is why angelegt serves as fehlt in the message.
                if (anderer && anderer->fingerabdruck != fp) {
                    if (angelegt)
                        QFile::remove(datei_); // nothing was encrypted with it
                    throw std::runtime_error(
                        fremder_schluessel_meldung(datei_, *anderer, angelegt).toStdString());
                }
            }
        } catch (const ado::Error &f) {
            throw abgleichfehler(f);
        }
    }
    QByteArray klar = klartext.toUtf8();
    // Layout: 24 bytes nonce, 16 bytes authentication tag, then as many bytes of ciphertext as the
    // text has in UTF-8. For geheimnis_hoechstlaenge, 46 characters of 3 bytes give 138 + 40 = 178
    // bytes, 240 characters of Base64 and, with the 14 of the marker, 254, just within 255. With
    // 47 characters it would be 258.
    QByteArray daten(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size(),
                     Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(daten.data());
    // A nonce must not be used twice with the same key, so each call draws a new one. The same
    // password therefore gives a different stored value every time, and two stored values cannot
    // be compared to see whether the password changed.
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
        // Separates the two cases that need different advice: no file means the key has to be
        // copied here, while a file that exists but holds no valid key is reported as Unlesbar.
        g.zustand = QFileInfo::exists(datei_) ? Geheimnis::Zustand::Unlesbar
                                              : Geheimnis::Zustand::KeinSchluessel;
        return g;
    }
    const auto b64 = QByteArray::fromBase64Encoding(gespeichert.mid(geheim_marke.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // Nonce and tag together are 40 bytes. Anything shorter is rejected before the subtraction
    // below, which would otherwise give a negative size; exactly 40 bytes would be an encrypted
    // empty text.
    const qsizetype kopf = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!b64 || b64.decoded.size() < kopf) {
        g.zustand = Geheimnis::Zustand::Unlesbar;
        return g;
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(b64.decoded.constData());
    QByteArray klar(b64.decoded.size() - kopf, Qt::Uninitialized);
    // Decryption verifies the tag first, so a wrong key and altered data both fail here and cannot
    // be told apart. The length passed includes the tag but not the nonce: for 43 decoded bytes it
    // is 19, and 3 bytes of text come out.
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
    // Stops before verschluesseln could make a new key beside a value encrypted with the old one.
    // New records are exempt, as they have no stored value to protect.
    if (!eingabe.isEmpty() && !neu && ist_verschluesselt(gespeichert) && !schluessel_vorhanden()) {
        QString meldung;
        try {
            meldung = schluessel_meldung();
        } catch (const ado::Error &f) {
            throw abgleichfehler(f);
        }
        // schluessel_meldung is empty for a store without a database check and for a database that
        // knows no key. The text then comes from the state of the stored value itself.
        if (meldung.isEmpty())
            meldung = geheimnis_meldung(lesen(gespeichert), *this);
        throw std::runtime_error(meldung.toStdString());
    }
    if (box == Box::gezeigt && !neu) {
        const Geheimnis alt = lesen(gespeichert);
        // Compares the decrypted text, not the stored form. Stored encrypted "abc" with "abc" in
        // the box returns no value, while stored clear "abc" counts as changed and is encrypted.
        // For an unreadable value the box was shown empty, so empty means untouched and typed text
        // replaces it.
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
    // Reached with an empty box on an existing record that was never loaded into the window. Only
    // an old clear value is left to act on; it is encrypted without the user having typed
    // anything.
    if (gespeichert.isEmpty() || ist_verschluesselt(gespeichert))
        return std::nullopt;
    return verschluesseln(gespeichert);
}

bool ist_verschluesselt(const QString &gespeichert)
{
    // Looks at the marker alone, so a damaged value still counts as encrypted and is never taken
    // for a clear password.
    return gespeichert.startsWith(geheim_marke);
}

QString Geheimnisspeicher::schluessel_arbeitsplatz() const
{
    if (arbeitsplatz_.isEmpty())
        return QString();
    // Database errors end here as an empty name, because geheimnis_meldung calls this while
    // already reporting a problem and can do without the name.
    try {
        const std::optional<Schluesseleintrag> e = eintrag_lesen();
        return e ? e->arbeitsplatz : QString();
    } catch (const ado::Error &f) {
        qCWarning(lc_geheim) << "Arbeitsplatz des Schlüssels nicht gelesen:" << f.description;
        return QString();
    }
}

void Geheimnisspeicher::schluessel_vermerken() const
{
    // An existing entry is never replaced, even if it differs from this key file. The result of
    // eintragen is ignored, since false only means that another workstation has recorded its key
    // in the meantime.
    if (arbeitsplatz_.isEmpty() || eintrag_lesen())
        return;
    const QString fp = schluessel_fingerabdruck(datei_);
    if (!fp.isEmpty())
        eintragen({fp, arbeitsplatz_});
}

std::optional<Schluesselvermerk> schluesselvermerk_lesen(ado::Connection &verbindung)
{
    try {
        const std::optional<Schluesseleintrag> e = eintrag_lesen(verbindung);
        if (!e)
            return std::nullopt;
        return Schluesselvermerk {e->fingerabdruck, e->arbeitsplatz};
    } catch (const ado::Error &f) {
        // A database without the table knows no key yet.
        qCInfo(lc_geheim) << "Schlüssel der Datenbank nicht gelesen:" << f.description;
        return std::nullopt;
    }
}

QString schluessel_arbeitsplatz_lesen(ado::Connection &verbindung)
{
    try {
        const std::optional<Schluesseleintrag> e = eintrag_lesen(verbindung);
        return e ? e->arbeitsplatz : QString();
    } catch (const ado::Error &f) {
        // A database without the table knows no key yet.
        qCInfo(lc_geheim) << "Arbeitsplatz des Schlüssels nicht gelesen:" << f.description;
        return QString();
    }
}

QString geheimnis_meldung(const Geheimnis &g, const Geheimnisspeicher &speicher)
{
    switch (g.zustand) {
    case Geheimnis::Zustand::KeinSchluessel: {
        const QString arbeitsplatz = speicher.schluessel_arbeitsplatz();
        return QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                              "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                              "sie %2.")
            .arg(speicher.schluesseldatei(),
                 arbeitsplatz.isEmpty()
                     ? QStringLiteral("von dem Arbeitsplatz, an dem das Kennwort gespeichert "
                                      "wurde")
                     : vom_arbeitsplatz(arbeitsplatz));
    }
    case Geheimnis::Zustand::Unlesbar: {
        const QString text =
            QStringLiteral("Das gespeicherte Kennwort kann mit der Schlüsseldatei %1 nicht "
                           "gelesen werden: es wurde mit einem anderen Schlüssel gespeichert "
                           "oder ist beschädigt.")
                .arg(speicher.schluesseldatei());
        // Another key than the database's: the right one is on the workstation that made it.
        const QString arbeitsplatz = speicher.schluessel_arbeitsplatz();
        QString meldung;
        try {
            // The copy hint is added only if the key file really differs from the recorded one.
            // When the fingerprints match, copying the file again would not help, so the text
            // stays at "other key or damaged". A database error here merely drops the hint.
            meldung = arbeitsplatz.isEmpty() ? QString() : speicher.schluessel_meldung();
        } catch (const ado::Error &) { }
        if (meldung.isEmpty())
            return text;
        return text
            + QStringLiteral(" Bitte kopieren Sie die Schlüsseldatei %1.")
                  .arg(vom_arbeitsplatz(arbeitsplatz));
    }
    case Geheimnis::Zustand::Leer:
    case Geheimnis::Zustand::Klar:
    case Geheimnis::Zustand::Entschluesselt:
        break;
    }
    return QString();
}

int klare_geheimnisse_verschluesseln(const Geheimnisspeicher &speicher)
{
    struct Spalte
    {
        const char *tabelle;
        const char *name;
    };
    static constexpr Spalte spalten[] = {
        {"Mandanten", "E_Mail_MAIL_PASSWORT"},
        {"Mandanten", "SYNC_passwort"},
        {"Mandanten_Mail_ACCOUNTS", "PASSWORT"},
        {"Lieferanten", "SYNC_passwort"},
        {"Kunden", "Login_PW"},
    };
    // Checked once in advance so that a workstation with a missing or foreign key skips the whole
    // run with a warning, where verschluesseln would throw at the first value.
    if (const QString meldung = speicher.schluessel_meldung(); !meldung.isEmpty()) {
        qCWarning(lc_geheim) << "Klar gespeicherte Kennwörter bleiben unverschlüsselt:" << meldung;
        return 0;
    }
    struct Aenderung
    {
        QString sql;
        QVariantList werte;
    };
    // All values are read and encrypted before the transaction begins. If verschluesseln throws
    // halfway through, no UPDATE has run yet.
    QVector<Aenderung> aenderungen;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (const Spalte &s : spalten) {
        const QString tabelle = QString::fromLatin1(s.tabelle);
        const QString spalte = QString::fromLatin1(s.name);
        ado::Recordset rs;
        try {
            // Table and column names cannot be bound as parameters, so they are inserted into the
            // text; they come only from the constant list above. A failing query skips that one
            // column and the loop goes on.
            rs = v.Execute(
                QStringLiteral("SELECT ID, %1 FROM %2 WHERE %1 <> ''").arg(spalte, tabelle));
        } catch (const ado::Error &f) {
            qCInfo(lc_geheim) << "Übergangen:" << tabelle << spalte << f.description;
            continue;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString wert = rs.Fields(1).Value().toString();
            // Values with the marker are left alone, which makes a repeated run harmless. Values
            // with the Argon2id prefix are password hashes; encrypting them would break the log-in
            // check that expects the hash.
            if (wert.isEmpty() || ist_verschluesselt(wert)
                || wert.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)))
                continue;
            // Only where the value is still the one read: a save in between wins.
            aenderungen.append({QStringLiteral("UPDATE %2 SET %1 = ? WHERE ID = ? AND %1 = ?")
                                    .arg(spalte, tabelle),
                                {speicher.verschluesseln(wert), rs.Fields(0).Value(), wert}});
        }
    }
    if (aenderungen.isEmpty())
        return 0;
    const auto t = Public::transaktion_beginnen();
    ado::Connection w;
    Public::verbindung_oeffnen(w);
    // An error in any UPDATE leaves the function before Commit is reached.
    for (const Aenderung &a : aenderungen)
        w.Execute(a.sql, a.werte);
    t->Commit();
    qCInfo(lc_geheim) << aenderungen.size() << "klar gespeicherte Kennwörter verschlüsselt";
    return static_cast<int>(aenderungen.size());
}

Kennwortlesung kennwort_lesen(const Geheimnisspeicher &speicher, const QString &gespeichert)
{
    const Geheimnis g = speicher.lesen(gespeichert);
    if (g.lesbar())
        return {true, g.text, {}};
    return {false, {}, geheimnis_meldung(g, speicher)};
}

Mailpasswort mailpasswort_lesen(const QString &gespeichert)
{
    return kennwort_lesen(Geheimnisspeicher::programm(), gespeichert);
}

QString geheimschluessel_pfad()
{
    return QFileInfo(ini::configPath()).absolutePath() + QLatin1Char('/')
        + geheimschluessel_dateiname;
}

Geheimnisspeicher datenbankpasswort_speicher()
{
    // Uses the constructor without a workstation name, so no method of this store asks the
    // database. The password is needed to open the connection, and a check through that connection
    // could never succeed first.
    return Geheimnisspeicher(geheimschluessel_pfad());
}

std::optional<QString> datenbankpasswort_speicherform(const QString &eingabe,
                                                      const QString &gespeichert)
{
    const Geheimnisspeicher speicher = datenbankpasswort_speicher();
    // An unreadable value is passed on as neu, which bypasses both the missing-key guard and the
    // comparison in speicherform. Example: the stored value is encrypted, the key file is gone and
    // "abc" is typed; neu is true, and verschluesseln makes a new key file and encrypts "abc".
    const bool lesbar = speicher.lesen(gespeichert).lesbar();
    if (!lesbar && eingabe.isEmpty())
        return std::nullopt;
    // An unreadable value counts as none: nobody else reads this workstation's config.ini.
    return speicher.speicherform(eingabe, !lesbar, gespeichert, Geheimnisspeicher::Box::gezeigt);
}

Kennwortlesung datenbankpasswort_lesen(const QString &gespeichert)
{
    const Geheimnisspeicher speicher = datenbankpasswort_speicher();
    const Geheimnis g = speicher.lesen(gespeichert);
    if (g.lesbar())
        return {true, g.text, {}};
    // The advice differs from geheimnis_meldung: this password can simply be typed again, so the
    // text asks for that and not for a copy of the key file.
    const QString warum = g.zustand == Geheimnis::Zustand::KeinSchluessel
        ? QStringLiteral("die Schlüsseldatei %1 fehlt").arg(speicher.schluesseldatei())
        : QStringLiteral("es wurde mit einer anderen Schlüsseldatei als %1 verschlüsselt (etwa "
                         "bevor die Schlüsseldatei eines anderen Arbeitsplatzes hierher kopiert "
                         "wurde) oder ist beschädigt")
              .arg(speicher.schluesseldatei());
    return {false,
            {},
            QStringLiteral("Das gespeicherte Kennwort für den Datenbankserver kann an diesem "
                           "Arbeitsplatz nicht gelesen werden: %1. Bitte geben Sie das Kennwort "
                           "des Datenbankbenutzers im Datenquellen-Assistenten neu ein und "
                           "speichern Sie.")
                .arg(warum)};
}

QString datenbankpasswort_schluesselhindernis(const std::optional<Schluesselvermerk> &vermerk)
{
    if (!vermerk || vermerk->fingerabdruck.isEmpty())
        return {};
    const QString datei = geheimschluessel_pfad();
    // Empty for a missing or damaged file, so both count as a mismatch with the recorded
    // fingerprint; whether the file exists only selects the wording below.
    const QString hier = schluessel_fingerabdruck(datei);
    if (hier == vermerk->fingerabdruck)
        return {};
    const QString von = vermerk->arbeitsplatz.isEmpty()
        ? QStringLiteral("von dem Arbeitsplatz, an dem sie angelegt wurde,")
        : vom_arbeitsplatz(vermerk->arbeitsplatz);
    return (QFileInfo::exists(datei)
                ? QStringLiteral("Diese Datenbank wird schon verwendet, und die Schlüsseldatei "
                                 "%1 dieses Arbeitsplatzes gehört nicht zu ihr.")
                      .arg(datei)
                : QStringLiteral("Diese Datenbank wird schon verwendet, und an diesem Arbeitsplatz "
                                 "fehlt ihre Schlüsseldatei %1.")
                      .arg(datei))
        + QStringLiteral(" Bitte kopieren Sie zuerst %1 die Schlüsseldatei %2 nach %3 und "
                         "speichern Sie dann noch einmal: das Datenbankkennwort wird mit ihr "
                         "verschlüsselt gespeichert. Es wurde nichts gespeichert.")
              .arg(von, geheimschluessel_dateiname, datei);
}

void datenbankpasswort_schluessel_vermerken(const Geheimnisspeicher &speicher)
{
    const QString gespeichert = ini::readString(ini::configPath(), QStringLiteral("Einstellungen"),
                                                datenbankpasswort_schluessel);
    // Only a value that was actually decrypted proves that this key file is the one in use. A
    // clear, empty or unreadable value proves nothing, and its key must not be recorded for all
    // workstations.
    if (speicher.lesen(gespeichert).zustand != Geheimnis::Zustand::Entschluesselt)
        return;
    try {
        speicher.schluessel_vermerken();
    } catch (const ado::Error &f) {
        fehler_protokollieren(
            f.number, QStringLiteral("Schlüssel nicht in der Datenbank vermerkt: ") + f.description,
            QStringLiteral("Datenbankverbindung"));
    }
}

bool datenbankpasswort_versiegeln(const Geheimnisspeicher &speicher, QString *grund)
{
    const QString sektion = QStringLiteral("Einstellungen");
    const QString gespeichert =
        ini::readString(ini::configPath(), sektion, datenbankpasswort_schluessel);
    const Geheimnis::Zustand zustand = speicher.lesen(gespeichert).zustand;
    // Every state but Klar returns true, including Unlesbar and Leer, because the question is only
    // whether a clear password remains in the file.
    if (zustand != Geheimnis::Zustand::Klar)
        return true;
    QString warum;
    try {
        warum = speicher.schluessel_meldung();
        // The && keeps verschluesseln from running when the check has already given a reason. If
        // encryption throws, writeString is not called and the clear password stays usable in
        // config.ini.
        if (warum.isEmpty()
            && !ini::writeString(ini::configPath(), sektion, datenbankpasswort_schluessel,
                                 speicher.verschluesseln(gespeichert)))
            warum = QStringLiteral("%1 kann nicht geschrieben werden.").arg(ini::configPath());
    } catch (const ado::Error &f) {
        warum = f.description;
    } catch (const std::runtime_error &f) {
        warum = QString::fromUtf8(f.what());
    }
    if (warum.isEmpty()) {
        qCInfo(lc_geheim) << "Datenbankkennwort in config.ini verschlüsselt";
        return true;
    }
    fehler_protokollieren(0,
                          QStringLiteral("Das Datenbankkennwort in config.ini bleibt "
                                         "unverschlüsselt: ")
                              + warum,
                          QStringLiteral("Datenbankverbindung"));
    // grund is optional and is set only on failure; after success it keeps whatever the caller had
    // in it.
    if (grund)
        *grund = warum;
    return false;
}

} // namespace Public
