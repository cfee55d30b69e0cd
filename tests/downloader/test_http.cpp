/*
 * Checks the HTTP helpers of the downloader on fixed texts, with no socket involved. An address is
 * split by adresseZerlegen, and its parts feed anfrage, which builds the request. For the answer,
 * kopfEnde finds where the header stops, kopfLesen reads status and body framing from it, and
 * ChunkDecoder unpacks a chunked body. Refusals must come with a reason in the error text.
 */
#include "downloader/http.h"

#include <gtest/gtest.h>

using namespace dateiholer;

namespace {

TEST(Adresse, ZerlegtHostPortUndPfad)
{
    struct Fall
    {
        const char *url;
        const char *host;
        quint16 port;
        // Text for the Host header: it keeps the IPv6 brackets and a port such as 8080, while host
        // holds the bare name.
        const char *hostKopf;
        const char *pfad;
    };
    // The scheme is optional and its case ignored, the port defaults to 80 and an empty path
    // becomes "/". Blanks, CR, LF and non-ASCII bytes in the path are percent-encoded, so the
    // request line cannot be split.
    const Fall faelle[] = {
        {"http://example.org/a/b?x=1&y", "example.org", 80, "example.org", "/a/b?x=1&y"},
        {"HTTP://Example.org", "Example.org", 80, "Example.org", "/"},
        {"hTtP://host/", "host", 80, "host", "/"},
        {"host", "host", 80, "host", "/"},
        {"127.0.0.1:8080/datei.zip", "127.0.0.1", 8080, "127.0.0.1:8080", "/datei.zip"},
        {"http://[::1]:81/x", "::1", 81, "[::1]:81", "/x"},
        {"http://[::1]/x", "::1", 80, "[::1]", "/x"},
        {"host/a b", "host", 80, "host", "/a%20b"},
        {"host/\xc3\xa4", "host", 80, "host", "/%C3%A4"},
        {"host/a\r\nX-Evil: 1", "host", 80, "host", "/a%0D%0AX-Evil:%201"},
    };
    for (const Fall &fall : faelle) {
        QString fehler;
        const auto a = adresseZerlegen(QString::fromUtf8(fall.url), &fehler);
        // ASSERT ends the test here, because the lines below dereference the result.
        ASSERT_TRUE(a) << fall.url << ": " << fehler.toStdString();
        EXPECT_EQ(a->host, QString::fromUtf8(fall.host)) << fall.url;
        EXPECT_EQ(a->port, fall.port) << fall.url;
        EXPECT_EQ(a->hostKopf, QString::fromUtf8(fall.hostKopf)) << fall.url;
        EXPECT_EQ(a->pfad, QByteArray(fall.pfad)) << fall.url;
    }
}

TEST(Adresse, WeistAndereArtenUndUnbrauchbareAngabenAb)
{
    // Ports must be numbers that fit quint16 without being 0, so 70000 (above 65535) fails, as
    // does an empty one after the colon.
    const char *faelle[] = {
        "https://example.org/x", "ftp://host/x", "/pfad", "http:///pfad", "host:abc/x", "host:0/",
        "host:70000/",           "host:/x",      ":80/x", "ho st/x",      "[::1/x",     "[::1]x/"};
    for (const char *url : faelle) {
        QString fehler;
        EXPECT_FALSE(adresseZerlegen(QString::fromUtf8(url), &fehler)) << url;
        EXPECT_FALSE(fehler.isEmpty()) << url;
    }
}

TEST(Anfrage, HatGenauDieVierKopfzeilen)
{
    const auto a = adresseZerlegen(QStringLiteral("http://127.0.0.1:8080/upd/a.zip?v=2"), nullptr);
    ASSERT_TRUE(a);
    EXPECT_EQ(anfrage(*a),
              QByteArray("GET /upd/a.zip?v=2 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"
                         "Accept: */*\r\nConnection: close\r\n\r\n"));
}

TEST(Antwortkopf, FindetDasEndeDesKopfes)
{
    // 15 characters of status line, 4 of "A: b" and three CR LF pairs make 25; with bare LF it is
    // 22. The blank line counts as header.
    EXPECT_EQ(kopfEnde("HTTP/1.1 200 OK\r\nA: b\r\n\r\nrest"), 25);
    EXPECT_EQ(kopfEnde("HTTP/1.1 200 OK\nA: b\n\nrest"), 22);
    EXPECT_EQ(kopfEnde("HTTP/1.1 200 OK\r\nA: b\r\n"), -1);
}

TEST(Antwortkopf, LiestStatusLaengeUndKodierung)
{
    QString fehler;
    auto k = kopfLesen("HTTP/1.1 200 OK\r\ncontent-LENGTH:  42 \r\n\r\n", &fehler);
    ASSERT_TRUE(k) << fehler.toStdString();
    EXPECT_EQ(k->status, 200);
    EXPECT_EQ(k->laenge, 42);
    EXPECT_FALSE(k->chunked);

    k = kopfLesen("HTTP/1.0 404 Not Found\r\n\r\n", &fehler);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->status, 404);
    EXPECT_EQ(k->statuszeile, "HTTP/1.0 404 Not Found");
    // No length given is an empty optional, distinct from a length of 0.
    EXPECT_FALSE(k->laenge);

    k = kopfLesen(
        "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n",
        &fehler);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->chunked);
    // Chunked coding overrides Content-Length, so the 10 is dropped.
    EXPECT_FALSE(k->laenge);

    EXPECT_TRUE(kopfLesen("HTTP/1.1 204\r\n\r\n", &fehler)->hatKeinenInhalt());
}

TEST(Antwortkopf, WeistUngueltigeKoepfeAb)
{
    const char *faelle[] = {
        "<html>kein Kopf</html>\r\n\r\n",
        "HTTP/2 200 OK\r\n\r\n",
        "HTTP/1.1 20 OK\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
    };
    for (const char *kopf : faelle) {
        QString fehler;
        EXPECT_FALSE(kopfLesen(kopf, &fehler)) << kopf;
        EXPECT_FALSE(fehler.isEmpty());
    }
}

TEST(ChunkDecoder, DekodiertGleichGleichWieDieStueckeGeschnittenSind)
{
    // Sizes are hexadecimal: 1A is 26 letters. The extension after ";", the trailer and whatever
    // follows the end stay out of the output.
    const QByteArray roh = "5;name=wert\r\nHallo\r\n1A\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n"
                           "Trailer: x\r\n\r\nNACHSPANN";
    QByteArray ganz;
    ChunkDecoder eins;
    EXPECT_TRUE(eins.einspeisen(roh, ganz));
    EXPECT_TRUE(eins.fertig());
    EXPECT_EQ(ganz, "Halloabcdefghijklmnopqrstuvwxyz");

    QByteArray einzeln;
    ChunkDecoder bytes;
    // Single bytes put a cut at every position, even between CR and LF, so the decoder must carry
    // its state across calls.
    for (char c : roh)
        EXPECT_TRUE(bytes.einspeisen(QByteArray(1, c), einzeln));
    EXPECT_TRUE(bytes.fertig());
    EXPECT_EQ(einzeln, ganz);
}

TEST(ChunkDecoder, ErkenntKaputteKodierung)
{
    const char *faelle[] = {"xyz\r\nabc\r\n", "5\r\nHalloX\r\n", "-5\r\nHallo\r\n",
                            "1000000000000\r\n"};
    for (const char *roh : faelle) {
        ChunkDecoder decoder;
        QByteArray aus;
        EXPECT_FALSE(decoder.einspeisen(roh, aus)) << roh;
        EXPECT_FALSE(decoder.fertig());
        EXPECT_FALSE(decoder.fehler().isEmpty());
    }
    // Missing data is no error: einspeisen succeeds, and only fertig() tells that the body is
    // incomplete.
    ChunkDecoder unfertig;
    QByteArray aus;
    EXPECT_TRUE(unfertig.einspeisen("5\r\nHal", aus));
    EXPECT_FALSE(unfertig.fertig());
}

} // namespace
