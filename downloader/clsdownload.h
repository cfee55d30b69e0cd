#pragma once

#include "downloader/http.h"

#include <QAbstractSocket>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace dateiholer {

// Downloads one file over plain HTTP on a socket of its own and reports through signals. Needs a
// running event loop. Every download that DoDownload started ends with exactly one Finished,
// unless AbortDownload ends it first; a failed one raises Failed just before Finished.
class clsDownload : public QObject
{
    Q_OBJECT

public:
    using Fehlerausgabe = std::function<void(const QString &text)>;

    explicit clsDownload(QObject *eltern = nullptr);
    ~clsDownload() override;

    // Starts the download and returns at once; false after an error message.
    bool DoDownload(const QString &strURL, const QString &strLocalFile);
    // Drops the connection without an event; the part of the file written so far stays.
    void AbortDownload();

    // How long the server may stay silent (connecting or sending) before the download fails.
    void setTimeout(int millisekunden);
    // Where the start-up error message goes; a critical message box unless set.
    void setFehlerausgabe(Fehlerausgabe ausgabe);

    bool Succeeded() const { return mErfolg; }
    QString ErrorText() const { return mFehlertext; }
    int StatusCode() const { return mStatus; }

Q_SIGNALS:
    void Start();
    void Progress(qint32 BytesLoaded, qint32 FileSize);
    void Finished();
    void Failed(const QString &Fehler);

private:
    void verbunden();
    void datenDa();
    void geschlossen();
    void socketFehler(QAbstractSocket::SocketError fehler);
    bool kopfVerarbeiten();
    bool schreiben(const QByteArray &daten);
    void fehlschlagen(const QString &grund);
    void abschliessen();
    void startfehler(int nummer, const QString &beschreibung);

    QTcpSocket *mSockCtrl = nullptr;
    QString mHost;
    QString mPfad;
    QString mLokaleDatei;
    bool mFertig = true;
    bool mKopf = false;
    qint64 mGeladen = 0;
    qint64 mGroesse = 0;

    Adresse mAdresse;
    QFile mDatei;
    QByteArray mKopfpuffer;
    Antwortkopf mAntwort;
    ChunkDecoder mChunks;
    QTimer mUhr;
    bool mErfolg = false;
    QString mFehlertext;
    int mStatus = 0;
    Fehlerausgabe mFehlerausgabe;
};

} // namespace dateiholer
