#include "main/sales/verkauf_sperre.h"

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/recordset.h"
#include "platform/ado/session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// A statement on the lock's session, seen by the tests as every statement is.
void auf_sitzung(ado::Engine &sitzung, const QString &sql, const QVariantList &werte,
                 ado::ResultTable *ergebnis)
{
    ado::Connection::probe(sql);
    sitzung.execute(sql, werte, ergebnis);
}

} // namespace

void Verkaufssperre::server_sperre_nehmen()
{
    // An open sale may wait for hours between two lines: the server must not end the session
    // (and free the lock) as idle. A session opened anew has the server's default again.
    auf_sitzung(*sitzung_, QStringLiteral("SET SESSION wait_timeout = 31536000"), {}, nullptr);
    ado::ResultTable t;
    // The session that holds it already gets it again at once.
    auf_sitzung(*sitzung_, QStringLiteral("SELECT GET_LOCK(?, 0)"), {name_}, &t);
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
    // A holder that dropped its table removes the file while it still locks it: a file opened
    // before that and locked after is nobody's lock, so it is opened anew.
    for (int versuch = 0;; ++versuch) {
        if (s->datei_ >= 0)
            ::close(s->datei_);
        s->datei_ =
            ::open(QFile::encodeName(s->pfad_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (s->datei_ < 0)
            throw ado::Error(ado::hr::Fail,
                             QStringLiteral("Sperrdatei nicht geöffnet: ") + s->pfad_
                                 + QStringLiteral(": ")
                                 + QString::fromLocal8Bit(std::strerror(errno)),
                             sperrmodul);
        if (::flock(s->datei_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return nullptr;
            throw ado::Error(ado::hr::Fail,
                             QStringLiteral("Sperrdatei nicht gesperrt: ") + s->pfad_
                                 + QStringLiteral(": ")
                                 + QString::fromLocal8Bit(std::strerror(errno)),
                             sperrmodul);
        }
        if (s->datei_gilt())
            return s;
        if (versuch == 3)
            return nullptr;
    }
}

Verkaufssperre::~Verkaufssperre()
{
    // Closing the session or the file frees the lock.
    if (datei_ >= 0)
        ::close(datei_);
}

bool Verkaufssperre::datei_gilt() const
{
    struct stat gesperrt = {};
    struct stat pfad = {};
    return ::fstat(datei_, &gesperrt) == 0
        && ::stat(QFile::encodeName(pfad_).constData(), &pfad) == 0
        && gesperrt.st_dev == pfad.st_dev && gesperrt.st_ino == pfad.st_ino;
}

bool Verkaufssperre::halten()
{
    // The file's lock lasts as long as this program.
    if (!sitzung_)
        return true;
    server_sperre_nehmen();
    return gehalten_;
}

bool Verkaufssperre::tabelle_verwerfen(const QString &tabelle)
{
    static const QRegularExpression einfacher_name(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!einfacher_name.match(tabelle).hasMatch())
        throw ado::Error(ado::hr::Fail, QStringLiteral("Kein einfacher Tabellenname: ") + tabelle,
                         sperrmodul);
    if (sitzung_) {
        // Taking the lock and the drop in one statement on the lock's session: nothing can come
        // between them, and a session the server lost is never the one that still holds it.
        // The drop waits for the table's metadata lock while another session still reads
        // it; within a bound (a sale given up), the server refuses it before the bound ends, as
        // a lock wait that ran out (the engine's bounded lock wait), and the session and its
        // lock stay.
        const QString sql = QStringLiteral("BEGIN NOT ATOMIC SET @vexa_verworfen = 0; IF "
                                           "GET_LOCK(?, 0) = 1 THEN DROP TABLE IF EXISTS ")
            + tabelle + QStringLiteral("; SET @vexa_verworfen = 1; END IF; END");
        auf_sitzung(*sitzung_, sql, {name_}, nullptr);
        ado::ResultTable t;
        auf_sitzung(*sitzung_, QStringLiteral("SELECT @vexa_verworfen"), {}, &t);
        gehalten_ = !t.rows.isEmpty() && !t.rows.front().isEmpty()
            && t.rows.front().front().toLongLong() == 1;
        return gehalten_;
    }
    if (!datei_gilt())
        return false; // the file was removed, and a new one may be another program's lock
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.OpenSchema(ado::adSchemaTables, {QVariant(), QVariant(), tabelle});
    if (!rs.Eof())
        v.Execute(QStringLiteral("DROP TABLE ") + tabelle);
    // Removed while still locked: whoever opens the name afterwards makes a new file.
    QFile::remove(pfad_);
    return true;
}

} // namespace verkauf
