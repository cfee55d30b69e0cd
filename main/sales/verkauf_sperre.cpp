#include "main/sales/verkauf_sperre.h"

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verkauf {

namespace {

const QString sperrmodul = QStringLiteral("Lagerverkauf.Verkaufssperre");

// Server lock names are global to the server and at most 64 characters: the database and the
// table, hashed.
QString sperrname(const QString &tabelle)
{
    const QByteArray h =
        QCryptographicHash::hash((Public::DB_Name + QLatin1Char('/') + tabelle.toLower()).toUtf8(),
                                 QCryptographicHash::Sha1);
    return QStringLiteral("vexa_verkauf_") + QString::fromLatin1(h.toHex());
}

QString sperrdatei(const QString &tabelle)
{
    const QFileInfo db(Public::DB_Pfad);
    return db.absolutePath() + QLatin1Char('/') + db.fileName() + QLatin1Char('.')
        + tabelle.toLower() + QStringLiteral(".sperre");
}

} // namespace

void Verkaufssperre::server_sperre_nehmen()
{
    // An open sale may wait for hours between two lines: the server must not end the session
    // (and free the lock) as idle. A session opened anew has the server's default again.
    sitzung_->execute(QStringLiteral("SET SESSION wait_timeout = 31536000"), {}, nullptr);
    ado::ResultTable t;
    // The session that holds it already gets it again at once.
    sitzung_->execute(QStringLiteral("SELECT GET_LOCK(?, 0)"), {name_}, &t);
    if (t.rows.isEmpty() || t.rows.front().isEmpty() || t.rows.front().front().isNull())
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Sperre der Verkaufstabelle nicht erhalten: ") + name_,
                         sperrmodul);
    gehalten_ = t.rows.front().front().toLongLong() == 1;
}

std::unique_ptr<Verkaufssperre> Verkaufssperre::nehmen(const QString &tabelle)
{
    std::unique_ptr<Verkaufssperre> s(new Verkaufssperre);
    if (Public::ist_mysql()) {
        s->sitzung_ =
            ado::odbc::open(ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc);
        s->name_ = sperrname(tabelle);
        s->server_sperre_nehmen();
        if (!s->gehalten_)
            return nullptr;
        return s;
    }
    s->pfad_ = sperrdatei(tabelle);
    s->datei_ = ::open(QFile::encodeName(s->pfad_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (s->datei_ < 0)
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Sperrdatei nicht geöffnet: ") + s->pfad_
                             + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)),
                         sperrmodul);
    if (::flock(s->datei_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return nullptr;
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Sperrdatei nicht gesperrt: ") + s->pfad_
                             + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)),
                         sperrmodul);
    }
    return s;
}

Verkaufssperre::~Verkaufssperre()
{
    // Closing the session or the file frees the lock.
    if (datei_ >= 0)
        ::close(datei_);
}

bool Verkaufssperre::halten()
{
    // The file's lock lasts as long as this program.
    if (!sitzung_)
        return true;
    server_sperre_nehmen();
    return gehalten_;
}

void Verkaufssperre::verwerfen(std::unique_ptr<Verkaufssperre> sperre)
{
    // Removed while still locked: whoever opens the name afterwards makes a new file.
    if (sperre && sperre->datei_ >= 0)
        QFile::remove(sperre->pfad_);
}

} // namespace verkauf
