#include "downloader/clsdownload.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTcpSocket>
#include <limits>

namespace dateiholer {

namespace {

Q_LOGGING_CATEGORY(logDownload, "vexa.dateiholer")

constexpr qsizetype maxKopf = 64 * 1024;

qint32 alsInt32(qint64 wert)
{
    return static_cast<qint32>(std::min<qint64>(wert, std::numeric_limits<qint32>::max()));
}

} // namespace

clsDownload::clsDownload(QObject *eltern)
    : QObject(eltern)
{
    mUhr.setSingleShot(true);
    mUhr.setInterval(30000);
    connect(&mUhr, &QTimer::timeout, this, [this] {
        fehlschlagen(QStringLiteral("Zeitüberschreitung: %1 antwortet seit %2 s nicht")
                         .arg(mHost)
                         .arg(mUhr.interval() / 1000.0));
    });
}

clsDownload::~clsDownload()
{
    AbortDownload();
}

void clsDownload::setTimeout(int millisekunden)
{
    mUhr.setInterval(millisekunden);
}

void clsDownload::setFehlerausgabe(Fehlerausgabe ausgabe)
{
    mFehlerausgabe = std::move(ausgabe);
}

void clsDownload::startfehler(int nummer, const QString &beschreibung)
{
    const QString text = QStringLiteral("Fehler!\r\nError: ") + QString::number(nummer)
        + QStringLiteral("\r\n") + beschreibung;
    qCWarning(logDownload) << "Download nicht gestartet:" << beschreibung;
    if (mFehlerausgabe)
        mFehlerausgabe(text);
    else
        QMessageBox::critical(nullptr, QString(), text);
}

bool clsDownload::DoDownload(const QString &strURL, const QString &strLocalFile)
{
    // A download still running on this object is dropped without an event.
    mFertig = true;
    mUhr.stop();
    if (mSockCtrl)
        mSockCtrl->abort();
    mDatei.close();

    QString fehler;
    const auto adresse = adresseZerlegen(strURL, &fehler);
    if (!adresse) {
        startfehler(5, fehler);
        return false;
    }
    mAdresse = *adresse;
    mHost = adresse->hostKopf;
    mPfad = QString::fromUtf8(adresse->pfad);
    mLokaleDatei = strLocalFile;

    if (QFileInfo::exists(mLokaleDatei) && !QFile::remove(mLokaleDatei)) {
        startfehler(75,
                    QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(mLokaleDatei));
        return false;
    }
    mDatei.setFileName(mLokaleDatei);
    if (!mDatei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        startfehler(75,
                    QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2")
                        .arg(mLokaleDatei, mDatei.errorString()));
        return false;
    }

    if (!mSockCtrl) {
        mSockCtrl = new QTcpSocket(this);
        connect(mSockCtrl, &QTcpSocket::connected, this, &clsDownload::verbunden);
        connect(mSockCtrl, &QTcpSocket::readyRead, this, &clsDownload::datenDa);
        connect(mSockCtrl, &QTcpSocket::disconnected, this, &clsDownload::geschlossen);
        connect(mSockCtrl, &QTcpSocket::errorOccurred, this, &clsDownload::socketFehler);
    }
    mFertig = false;
    mKopf = false;
    mGeladen = 0;
    mGroesse = 0;
    mKopfpuffer.clear();
    mAntwort = {};
    mChunks = {};
    mErfolg = false;
    mFehlertext.clear();
    mStatus = 0;
    mSockCtrl->connectToHost(mAdresse.host, mAdresse.port);
    mUhr.start();
    return true;
}

void clsDownload::AbortDownload()
{
    mUhr.stop();
    mFertig = true;
    if (mSockCtrl) {
        mSockCtrl->disconnect(this);
        mSockCtrl->abort();
        mSockCtrl->deleteLater();
        mSockCtrl = nullptr;
    }
    mDatei.close();
}

void clsDownload::verbunden()
{
    if (mFertig)
        return;
    mSockCtrl->write(anfrage(mAdresse));
    mUhr.start();
    Q_EMIT Start();
}

bool clsDownload::schreiben(const QByteArray &daten)
{
    if (daten.isEmpty())
        return true;
    if (mDatei.write(daten) != daten.size()) {
        fehlschlagen(
            QStringLiteral("Schreibfehler in %1: %2").arg(mLokaleDatei, mDatei.errorString()));
        return false;
    }
    mGeladen += daten.size();
    return true;
}

bool clsDownload::kopfVerarbeiten()
{
    // Interim answers (100 Continue and the like) come before the real header.
    for (;;) {
        const qsizetype ende = kopfEnde(mKopfpuffer);
        if (ende < 0) {
            if (mKopfpuffer.size() > maxKopf) {
                fehlschlagen(QStringLiteral("Antwortkopf von %1 ist zu lang").arg(mHost));
                return false;
            }
            return true;
        }
        QString fehler;
        const auto kopf = kopfLesen(mKopfpuffer.left(ende), &fehler);
        if (!kopf) {
            fehlschlagen(fehler);
            return false;
        }
        mKopfpuffer.remove(0, ende);
        if (kopf->status >= 100 && kopf->status < 200)
            continue;
        mAntwort = *kopf;
        mStatus = kopf->status;
        if (kopf->status < 200 || kopf->status > 299) {
            fehlschlagen(QStringLiteral("Der Server %1 antwortet auf %2 mit \"%3\"")
                             .arg(mHost, mPfad, QString::fromLatin1(kopf->statuszeile)));
            return false;
        }
        mKopf = true;
        mGroesse = kopf->laenge.value_or(0);
        return true;
    }
}

void clsDownload::datenDa()
{
    if (mFertig || !mSockCtrl)
        return;
    mUhr.start();
    QByteArray daten = mSockCtrl->readAll();
    if (!mKopf) {
        mKopfpuffer += daten;
        if (!kopfVerarbeiten() || !mKopf)
            return;
        daten = std::exchange(mKopfpuffer, {});
    }

    bool komplett = false;
    if (mAntwort.hatKeinenInhalt()) {
        komplett = true;
    } else if (mAntwort.chunked) {
        QByteArray inhalt;
        const bool ok = mChunks.einspeisen(daten, inhalt);
        if (!schreiben(inhalt))
            return;
        if (!ok) {
            fehlschlagen(mChunks.fehler());
            return;
        }
        komplett = mChunks.fertig();
    } else if (mAntwort.laenge) {
        // Bytes past the announced length are not part of the file.
        if (!schreiben(daten.left(*mAntwort.laenge - mGeladen)))
            return;
        komplett = mGeladen >= *mAntwort.laenge;
    } else if (!schreiben(daten)) {
        return;
    }
    Q_EMIT Progress(alsInt32(mGeladen), alsInt32(mGroesse));
    if (komplett)
        abschliessen();
}

void clsDownload::geschlossen()
{
    if (mFertig)
        return;
    if (mSockCtrl && mSockCtrl->bytesAvailable() > 0)
        datenDa();
    if (mFertig)
        return;
    if (!mKopf)
        fehlschlagen(QStringLiteral("%1 hat die Verbindung ohne vollständige Antwort geschlossen")
                         .arg(mHost));
    else if (mAntwort.chunked)
        fehlschlagen(
            QStringLiteral("%1 hat die Verbindung vor dem Ende der Daten geschlossen").arg(mHost));
    else if (mAntwort.laenge && mGeladen < *mAntwort.laenge)
        fehlschlagen(QStringLiteral("%1 hat die Verbindung nach %2 von %3 Bytes geschlossen")
                         .arg(mHost)
                         .arg(mGeladen)
                         .arg(*mAntwort.laenge));
    else
        abschliessen(); // without a length the body ends with the connection
}

void clsDownload::socketFehler(QAbstractSocket::SocketError fehler)
{
    // The server closing the connection is the normal end; geschlossen() judges it.
    if (mFertig || fehler == QAbstractSocket::RemoteHostClosedError)
        return;
    fehlschlagen(QStringLiteral("Verbindung zu %1: %2").arg(mHost, mSockCtrl->errorString()));
}

void clsDownload::fehlschlagen(const QString &grund)
{
    if (mFertig)
        return;
    mFertig = true;
    mUhr.stop();
    mErfolg = false;
    mFehlertext = grund;
    qCWarning(logDownload) << "Download fehlgeschlagen:" << mHost << mPfad << grund;
    // No half or error-page file is left behind to be taken for the download.
    mDatei.close();
    mDatei.remove();
    if (mSockCtrl)
        mSockCtrl->abort();
    Q_EMIT Failed(grund);
    Q_EMIT Finished();
}

void clsDownload::abschliessen()
{
    if (mFertig)
        return;
    if (!mDatei.flush()) {
        fehlschlagen(
            QStringLiteral("Schreibfehler in %1: %2").arg(mLokaleDatei, mDatei.errorString()));
        return;
    }
    mFertig = true;
    mUhr.stop();
    mDatei.close();
    mErfolg = true;
    if (mSockCtrl)
        mSockCtrl->abort();
    Q_EMIT Finished();
}

} // namespace dateiholer
