#include "downloader/clsdownload.h"

#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using dateiholer::clsDownload;

namespace {

// Answers every request on 127.0.0.1 with the given blocks, a few milliseconds apart, and then
// closes the connection unless told to keep it open.
class Testserver : public QObject
{
public:
    QList<QByteArray> stuecke;
    bool schliessen = true;
    int abstandMs = 5;
    QByteArray anfrage;

    Testserver()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = m_server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                anfrage += s->readAll();
                if (!m_beantwortet && anfrage.contains("\r\n\r\n")) {
                    m_beantwortet = true;
                    senden(s, 0);
                }
            });
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/upd/datei.bin").arg(m_server.serverPort());
    }
    QByteArray erwarteteAnfrage() const
    {
        return "GET /upd/datei.bin HTTP/1.1\r\nHost: 127.0.0.1:"
            + QByteArray::number(m_server.serverPort())
            + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    }

private:
    void senden(QTcpSocket *s, int i)
    {
        if (i < stuecke.size()) {
            s->write(stuecke[i]);
            s->flush();
            QTimer::singleShot(abstandMs, this, [this, s, i] { senden(s, i + 1); });
        } else if (schliessen) {
            s->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    bool m_beantwortet = false;
};

struct Download : ::testing::Test
{
    QTemporaryDir tmp;
    QString datei = tmp.filePath(QStringLiteral("ziel.bin"));
    Testserver server;
    clsDownload download;
    QSignalSpy start {&download, &clsDownload::Start};
    QSignalSpy progress {&download, &clsDownload::Progress};
    QSignalSpy finished {&download, &clsDownload::Finished};
    QSignalSpy failed {&download, &clsDownload::Failed};
    QStringList fehlermeldungen;

    void SetUp() override
    {
        download.setFehlerausgabe([this](const QString &text) { fehlermeldungen.append(text); });
        download.setTimeout(5000);
        // An old file of that name must never mix with the new body.
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("ALTER INHALT");
    }
    // Waits for Finished, then a little more so that a second one would show.
    void warten()
    {
        if (finished.isEmpty())
            finished.wait(5000);
        QTest::qWait(30);
    }
    std::optional<QByteArray> inhalt() const
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }
    std::pair<int, int> letzterFortschritt() const
    {
        if (progress.isEmpty())
            return {-1, -1};
        return {progress.last().at(0).toInt(), progress.last().at(1).toInt()};
    }
};

struct Antwort
{
    const char *fall;
    QList<QByteArray> stuecke;
    bool erfolg;
    std::optional<QByteArray> datei; // nothing: no file is left
    std::pair<int, int> fortschritt; // last Progress for a success
};

class Antworten : public Download, public ::testing::WithParamInterface<Antwort>
{
};

TEST_P(Antworten, EndenMitGenauEinemFinished)
{
    const Antwort &a = GetParam();
    server.stuecke = a.stuecke;

    ASSERT_TRUE(download.DoDownload(server.url(), datei));
    warten();

    EXPECT_EQ(server.anfrage, server.erwarteteAnfrage());
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(failed.count(), a.erfolg ? 0 : 1);
    EXPECT_EQ(download.Succeeded(), a.erfolg) << download.ErrorText().toStdString();
    EXPECT_EQ(inhalt(), a.datei);
    if (a.erfolg) {
        EXPECT_EQ(letzterFortschritt(), a.fortschritt);
    }
    EXPECT_TRUE(fehlermeldungen.isEmpty());
}

const QByteArray gross = QByteArray(20000, 'x') + "ENDE";

INSTANTIATE_TEST_SUITE_P(
    Server, Antworten,
    ::testing::Values(
        Antwort {"MitLaenge",
                 {"HTTP/1.1 200 OK\r\nContent-Length: 20004\r\n\r\n" + gross.left(7000),
                  gross.mid(7000, 7000), gross.mid(14000)},
                 true,
                 gross,
                 {20004, 20004}},
        Antwort {
            "OhneLaengeBisZumSchliessen",
            {"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nerster ", "zweiter ", "dritter"},
            true,
            QByteArray("erster zweiter dritter"),
            {22, 0}},
        Antwort {"Chunked",
                 {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nHallo \r\n0",
                  "B\r\nWelt und Co\r\n0\r\n\r\n"},
                 true,
                 QByteArray("Hallo Welt und Co"),
                 {17, 0}},
        Antwort {"KopfInZweiStuecken",
                 {"HTTP/1.1 200 OK\r\nCont", "ent-Length: 3\r\n\r\nabc"},
                 true,
                 QByteArray("abc"),
                 {3, 3}},
        Antwort {"NachZwischenantwort",
                 {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
                 true,
                 QByteArray("ok"),
                 {2, 2}},
        Antwort {"MehrAlsAngekuendigt",
                 {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef"},
                 true,
                 QByteArray("abc"),
                 {3, 3}},
        Antwort {"LeererInhalt", {"HTTP/1.1 204 No Content\r\n\r\n"}, true, QByteArray(), {0, 0}},
        Antwort {"NichtGefunden",
                 {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"},
                 false,
                 std::nullopt,
                 {}},
        Antwort {"Umleitung",
                 {"HTTP/1.1 302 Found\r\nLocation: /anders\r\nContent-Length: 0\r\n\r\n"},
                 false,
                 std::nullopt,
                 {}},
        Antwort {"Abgeschnitten",
                 {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnur zehn.."},
                 false,
                 std::nullopt,
                 {}},
        Antwort {"ChunkedAbgeschnitten",
                 {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nHallo\r\n"},
                 false,
                 std::nullopt,
                 {}},
        Antwort {"ChunkedKaputt",
                 {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"},
                 false,
                 std::nullopt,
                 {}},
        Antwort {"KeinHttp", {"<html>Hallo</html>"}, false, std::nullopt, {}},
        Antwort {"OhneAntwortGeschlossen", {}, false, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<Antwort> &info) { return std::string(info.param.fall); });

TEST_F(Download, MeldetFortschrittJeStueck)
{
    server.abstandMs = 40;
    server.stuecke = {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", "def", "ghi"};

    ASSERT_TRUE(download.DoDownload(server.url(), datei));
    warten();

    ASSERT_GE(progress.count(), 2);
    int vorher = -1;
    for (const QList<QVariant> &p : std::as_const(progress)) {
        EXPECT_GT(p.at(0).toInt(), vorher);
        EXPECT_EQ(p.at(1).toInt(), 9);
        vorher = p.at(0).toInt();
    }
    EXPECT_EQ(vorher, 9);
    EXPECT_TRUE(download.Succeeded());
}

TEST_F(Download, AbgewieseneVerbindungEndetMitFehler)
{
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
    const quint16 port = frei.serverPort();
    frei.close();

    ASSERT_TRUE(download.DoDownload(QStringLiteral("http://127.0.0.1:%1/x").arg(port), datei));
    warten();

    EXPECT_EQ(start.count(), 0);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(download.Succeeded());
    EXPECT_FALSE(inhalt());
}

TEST_F(Download, SchweigenderServerLaeuftInDieZeitueberschreitung)
{
    server.schliessen = false;
    download.setTimeout(200);

    ASSERT_TRUE(download.DoDownload(server.url(), datei));
    warten();

    EXPECT_EQ(start.count(), 1);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.first().at(0).toString().startsWith(QStringLiteral("Zeitüberschreitung")));
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(Download, AbbruchMeldetNichtsUndLaesstDenTeilStehen)
{
    server.schliessen = false;
    server.stuecke = {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(100, 'a')};

    ASSERT_TRUE(download.DoDownload(server.url(), datei));
    ASSERT_TRUE(progress.wait(5000));
    download.AbortDownload();
    QTest::qWait(100);

    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(inhalt(), QByteArray(100, 'a'));
}

TEST_F(Download, ZweiterDownloadBeginntMitLeeremZustand)
{
    server.stuecke = {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"};
    ASSERT_TRUE(download.DoDownload(server.url(), datei));
    warten();
    ASSERT_TRUE(download.Succeeded());

    Testserver zweiter;
    zweiter.stuecke = {"HTTP/1.1 200 OK\r\n\r\nxy"};
    ASSERT_TRUE(download.DoDownload(zweiter.url(), datei));
    finished.clear();
    progress.clear();
    warten();

    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(letzterFortschritt(), std::make_pair(2, 0));
    EXPECT_EQ(inhalt(), QByteArray("xy"));
}

TEST_F(Download, StartfehlerZeigenDieMeldungUndLiefernFalsch)
{
    EXPECT_FALSE(download.DoDownload(QStringLiteral("https://example.org/x"), datei));
    ASSERT_EQ(fehlermeldungen.size(), 1);
    EXPECT_TRUE(fehlermeldungen[0].startsWith(QStringLiteral("Fehler!\r\nError: 5\r\n")));

    EXPECT_FALSE(download.DoDownload(server.url(), tmp.filePath(QStringLiteral("fehlt/ziel.bin"))));
    ASSERT_EQ(fehlermeldungen.size(), 2);
    EXPECT_TRUE(fehlermeldungen[1].startsWith(QStringLiteral("Fehler!\r\nError: 75\r\n")));

    QTest::qWait(50);
    EXPECT_EQ(start.count() + progress.count() + finished.count(), 0);
}

} // namespace
