/*
 * Runs a Python HTTPS server as a child process for the life of one object and steers it through
 * files in a temporary folder. The constructor makes the certificates, starts the script, reads
 * the port from its output and only then changes the trusted authority; the destructor undoes that
 * and ends the process. Served files, answer rules and the request log share one subfolder, so
 * tests set answers and read requests without talking to the process.
 */
#include "tests/support/httpsserver.h"

#include "platform/inet/abruf.h"
#include "tests/support/testzertifikate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace httpsserver {

Server::Server(bool vertrauen)
    : vertrauen_(vertrauen)
{
    const QString dir = ordner_.path();
    dateien_ = dir + QStringLiteral("/dateien");
    QDir().mkpath(dateien_);
    fehler_ = testzertifikate::machen(dir);
    if (!fehler_.isEmpty())
        return;
    prozess_ = std::make_unique<QProcess>();
    prozess_->setProcessChannelMode(QProcess::SeparateChannels);
    prozess_->start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(VEXA_HTTPS_TESTSERVER), QStringLiteral("--dir"), dateien_,
                     QStringLiteral("--cert"), dir + QStringLiteral("/server.pem"),
                     QStringLiteral("--key"), dir + QStringLiteral("/server.key")});
    if (!prozess_->waitForStarted(10000)) {
        fehler_ = QStringLiteral("python3 startet nicht: ") + prozess_->errorString();
        return;
    }
    QByteArray zeile;
    // The line may arrive in pieces, so reading goes on to the newline; it also stops when the
    // process ends or 15 s pass without output. "PORT 40123\n" later yields 40123.
    while (!zeile.endsWith('\n') && prozess_->waitForReadyRead(15000))
        zeile += prozess_->readAllStandardOutput();
    if (!zeile.startsWith("PORT ")) {
        prozess_->waitForFinished(2000);
        fehler_ = QStringLiteral("HTTPS-Testserver startet nicht: ")
            + QString::fromLocal8Bit(prozess_->readAllStandardError());
        return;
    }
    port_ = static_cast<quint16>(zeile.mid(5).trimmed().toUInt());
    vorherigeCa_ = inet::vertrauteZertifikate();
    if (vertrauen_)
        inet::vertrauteZertifikateSetzen(caDatei());
}

Server::~Server()
{
    // vorherigeCa_ is filled only after a port was read; restoring it after a failed start would
    // set an empty path.
    if (port_ != 0)
        inet::vertrauteZertifikateSetzen(vorherigeCa_);
    if (prozess_ && prozess_->state() != QProcess::NotRunning) {
        prozess_->closeWriteChannel();
        if (!prozess_->waitForFinished(5000)) {
            prozess_->kill();
            prozess_->waitForFinished(2000);
        }
    }
}

QString Server::adresse(const QString &pfad) const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(port_) + pfad;
}

QString Server::caDatei() const
{
    return ordner_.path() + QStringLiteral("/ca.pem");
}

void Server::dateiAblegen(const QString &name, const QByteArray &inhalt)
{
    QFile f(dateien_ + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

void Server::regelSetzen(const QString &pfad, const QByteArray &regel)
{
    const QString datei = dateien_ + QStringLiteral("/_regeln.json");
    QJsonObject regeln;
    QFile alt(datei);
    if (alt.open(QIODevice::ReadOnly))
        regeln = QJsonDocument::fromJson(alt.readAll()).object();
    alt.close();
    // Replaces the whole rule of that path and keeps those of others: statusVorgeben("a.txt",
    // 404), then ohneLaenge("a.txt"), leaves {"/a.txt": {"ohne_laenge": true}}. pfad comes without
    // a leading slash.
    regeln.insert(QLatin1Char('/') + pfad, QJsonDocument::fromJson(regel).object());
    QFile neu(datei);
    if (neu.open(QIODevice::WriteOnly))
        neu.write(QJsonDocument(regeln).toJson());
}

void Server::statusVorgeben(const QString &pfad, int status)
{
    regelSetzen(pfad, QByteArray("{\"status\": ") + QByteArray::number(status) + '}');
}

void Server::abschneiden(const QString &pfad, int bytes)
{
    regelSetzen(pfad, QByteArray("{\"abschneiden\": ") + QByteArray::number(bytes) + '}');
}

void Server::ohneLaenge(const QString &pfad)
{
    regelSetzen(pfad, QByteArray("{\"ohne_laenge\": true}"));
}

QStringList Server::anfragen() const
{
    QFile f(dateien_ + QStringLiteral("/_anfragen.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace httpsserver
