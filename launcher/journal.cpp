/*
 * Keeps an append-only text record of one install, so that a later start can tell how far it got.
 * anlegen writes the whole plan in one go; gesichert, neuBeginnt and fertig then add a line each
 * through zeileAnfuegen, which flushes to disk before the state in memory changes. lesen rebuilds
 * the same state from the file by way of einlesen and leaves the descriptor at the end for further
 * lines. The object owns that descriptor, and entfernen ends the record by closing and deleting
 * it.
 */
#include "launcher/journal.h"

#include "launcher/dateien.h"
#include "launcher/manifest.h"

#include <QFile>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace neulader {

namespace {

Q_LOGGING_CATEGORY(logJournal, "vexa.neulader.journal")

const QByteArray kopfzeile = "vexa-neulader-journal 1";
// 1048576 bytes. A plan line takes 72 bytes plus the name, so with names of 28 bytes about 10000
// files fit.
constexpr qint64 hoechstLaenge = 1 << 20; // a plan of some thousand files is far below

// "<sha256 hex> <name>" after the line's keyword.
bool hashUndName(const QByteArray &rest, QByteArray *hash, QString *name)
{
    // Only the first space separates, so a name may contain spaces itself; with the space at index
    // 64 the name starts at 65.
    const qsizetype leer = rest.indexOf(' ');
    if (leer != 64)
        return false;
    const QByteArray hex = rest.left(64);
    *hash = QByteArray::fromHex(hex);
    *name = QString::fromUtf8(rest.mid(65));
    // fromHex skips characters that are not hex digits: with one such character 63 digits remain,
    // which still give 32 bytes. Only the comparison with toHex catches that.
    return hash->size() == 32 && hash->toHex() == hex.toLower() && sichererDateiname(*name);
}

} // namespace

Journal::Journal(QString updateordner)
    : m_updateordner(std::move(updateordner))
{ }

// Takes the descriptor over and leaves -1 behind; otherwise the destructor of the moved-from
// object, such as the local one in anlegen, would close the file under the new owner.
Journal::Journal(Journal &&anderes) noexcept
    : m_updateordner(std::move(anderes.m_updateordner))
    , m_fd(std::exchange(anderes.m_fd, -1))
    , m_stand(anderes.m_stand)
    , m_release(anderes.m_release)
    , m_dateien(std::move(anderes.m_dateien))
    , m_gueltigeLaenge(anderes.m_gueltigeLaenge)
{ }

Journal::~Journal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString Journal::pfad(const QString &updateordner)
{
    return updateordner + QStringLiteral("/.neulader-journal");
}

std::optional<Journal> Journal::anlegen(const QString &updateordner, qint64 release,
                                        const QList<Datei> &plan, QString *grund)
{
    Journal journal(updateordner);
    journal.m_fd = neuAnlegen(pfad(updateordner), grund);
    if (journal.m_fd < 0)
        return std::nullopt;
    // "beginn" comes last in a single append, so a write cut off anywhere leaves no complete
    // "beginn" line and is read back as Unvollstaendig. Flushing the file alone does not secure
    // its folder entry, hence ordnerSichern afterwards.
    QByteArray text = kopfzeile + "\nrelease " + QByteArray::number(release) + '\n';
    for (const Datei &datei : plan)
        text += "datei " + datei.neu.toHex() + ' ' + datei.name.toUtf8() + '\n';
    if (!journal.zeileAnfuegen(text + "beginn", grund) || !ordnerSichern(updateordner)) {
        // Relies on *grund being empty on entry: it is then still empty only if the append worked
        // and the folder step failed.
        if (grund->isEmpty())
            *grund = QStringLiteral("Ordner %1 nicht gesichert").arg(updateordner);
        journal.entfernen();
        return std::nullopt;
    }
    journal.m_stand = Stand::Offen;
    journal.m_release = release;
    journal.m_dateien = plan;
    return journal;
}

Journal Journal::lesen(const QString &updateordner)
{
    Journal journal(updateordner);
    // A link in the journal's place is not followed; the next install removes it.
    const int fd =
        ::open(QFile::encodeName(pfad(updateordner)).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // The state stays Keins whatever the reason for the failure; a missing file is the normal case
    // and is not logged.
    if (fd < 0) {
        if (errno != ENOENT)
            qCWarning(logJournal) << "Journal nicht lesbar:" << pfad(updateordner)
                                  << std::strerror(errno);
        return journal;
    }
    journal.m_fd = fd;
    struct stat info
    {
    };
    // The type and size are checked before the buffer is allocated from st_size.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > hoechstLaenge) {
        qCWarning(logJournal) << "Kein Journal:" << pfad(updateordner);
        ::close(std::exchange(journal.m_fd, -1));
        return journal;
    }
    QByteArray text(qsizetype(info.st_size), '\0');
    // pread does not move the file offset, which is still 0 here. The lseek further down is
    // therefore needed, or the next line would overwrite the head of the journal.
    if (::pread(fd, text.data(), size_t(text.size()), 0) != ssize_t(text.size())
        || !journal.einlesen(text)) {
        qCWarning(logJournal) << "Journal unvollständig oder fehlerhaft:" << pfad(updateordner);
        journal.m_stand = Stand::Unvollstaendig;
        return journal;
    }
    // Whatever was cut off is dropped, so the next line starts clean.
    if (::ftruncate(fd, journal.m_gueltigeLaenge) != 0
        || ::lseek(fd, 0, SEEK_END) != journal.m_gueltigeLaenge)
        qCWarning(logJournal) << "Journal nicht gekürzt:" << std::strerror(errno);
    return journal;
}

bool Journal::einlesen(const QByteArray &text)
{
    // Counts up to and including the last line end: "ab\ncd" gives 3, and a text without any line
    // end gives 0, which leaves nothing to parse and fails at the heading.
    m_gueltigeLaenge = text.lastIndexOf('\n') + 1;
    const QList<QByteArray> zeilen = text.left(m_gueltigeLaenge).split('\n');
    if (zeilen.value(0) != kopfzeile)
        return false;
    bool begonnen = false;
    // split leaves an empty piece after the final line end, which the bound skips: a heading and
    // one "release" line give three pieces, and only index 1 is visited.
    for (qsizetype nr = 1; nr + 1 < zeilen.size(); ++nr) {
        const QByteArray &zeile = zeilen[nr];
        const qsizetype leer = zeile.indexOf(' ');
        const QByteArray wort = leer < 0 ? zeile : zeile.left(leer);
        const QByteArray rest = leer < 0 ? QByteArray() : zeile.mid(leer + 1);
        QByteArray hash;
        QString name;
        if (!begonnen && wort == "release") {
            bool ok = false;
            m_release = rest.toLongLong(&ok);
            if (!ok || m_release <= 0)
                return false;
        } else if (!begonnen && wort == "datei" && hashUndName(rest, &hash, &name)) {
            // finden returns the first match, so a second entry of the same name could never be
            // updated.
            if (finden(name))
                return false;
            m_dateien.append({name, hash, std::nullopt, false});
        } else if (!begonnen && zeile == "beginn" && m_release > 0) {
            // Without a valid release line before it, "beginn" falls through to the last branch
            // and refuses the text. Since false is returned only ahead of this point, it means
            // that no file had been touched.
            begonnen = true;
            m_stand = Stand::Offen;
        } else if (begonnen && wort == "gesichert" && hashUndName(rest, &hash, &name)
                   && finden(name)) {
            finden(name)->sicherung = hash;
        } else if (begonnen && wort == "neu" && finden(QString::fromUtf8(rest))) {
            finden(QString::fromUtf8(rest))->neuBegonnen = true;
        } else if (begonnen && zeile == "fertig") {
            m_stand = Stand::Fertig;
        } else if (begonnen) {
            // Not a line this program writes: what it recorded before still counts.
            qCWarning(logJournal) << "Unbekannte Zeile im Journal:" << zeile.left(80);
            break;
        } else {
            return false;
        }
    }
    if (!begonnen)
        m_stand = Stand::Unvollstaendig;
    return true;
}

// The pointer leads into m_dateien and holds only until that list is changed.
Journal::Datei *Journal::finden(const QString &name)
{
    for (Datei &datei : m_dateien) {
        if (datei.name == name)
            return &datei;
    }
    return nullptr;
}

bool Journal::zeileAnfuegen(const QByteArray &zeile, QString *grund)
{
    const QByteArray text = zeile + '\n';
    qsizetype geschrieben = 0;
    // write may take only part of the text or be interrupted by a signal, so it is repeated until
    // all bytes are out.
    while (geschrieben < text.size()) {
        const ssize_t n =
            ::write(m_fd, text.constData() + geschrieben, size_t(text.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        geschrieben += n;
    }
    if (geschrieben != text.size() || ::fdatasync(m_fd) != 0) {
        *grund = QStringLiteral("Journal %1 nicht geschrieben: %2")
                     .arg(pfad(m_updateordner), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Reached only after the flush, so a failed line is never counted.
    m_gueltigeLaenge += text.size();
    return true;
}

bool Journal::gesichert(const QString &name, const QByteArray &sha256, QString *grund)
{
    if (!zeileAnfuegen("gesichert " + sha256.toHex() + ' ' + name.toUtf8(), grund))
        return false;
    // The name must come from the plan, as the result of finden is used directly. The same holds
    // in neuBeginnt.
    finden(name)->sicherung = sha256;
    return true;
}

bool Journal::neuBeginnt(const QString &name, QString *grund)
{
    if (!zeileAnfuegen("neu " + name.toUtf8(), grund))
        return false;
    finden(name)->neuBegonnen = true;
    return true;
}

bool Journal::fertig(QString *grund)
{
    if (!zeileAnfuegen("fertig", grund))
        return false;
    m_stand = Stand::Fertig;
    return true;
}

bool Journal::entfernen()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    m_stand = Stand::Keins;
    // A journal that is already gone counts as removed. The result is settled before ordnerSichern
    // runs, which could change errno.
    const bool ok =
        ::unlink(QFile::encodeName(pfad(m_updateordner)).constData()) == 0 || errno == ENOENT;
    ordnerSichern(m_updateordner);
    return ok;
}

} // namespace neulader
