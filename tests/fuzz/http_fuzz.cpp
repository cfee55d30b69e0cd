// The HTTP side of the download class on any address and any server answer. Input
// (FuzzedDataProvider): the address, ended by a lone backslash, then the answer; the last bytes
// say where the answer is cut into reads. The answer is taken as clsDownload takes it from its
// socket (interim answers, header, then length, chunks or connection end), once in one read and
// once cut: the outcome must not depend on the cuts. The request for an accepted address must
// have exactly its four header lines, whatever the address holds.

#include "downloader/http.h"
#include "tests/fuzz/fuzz_support.h"

#include <QList>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace dateiholer;

void checkRequest(const QString &url)
{
    QString fehler;
    const auto adresse = adresseZerlegen(url, &fehler);
    if (!adresse) {
        fuzz::check(!fehler.isEmpty(), "abgewiesen ohne Grund", url);
        return;
    }
    fuzz::check(!adresse->host.isEmpty() && adresse->port != 0, "Rechner oder Port leer", url);
    const QByteArray request = anfrage(*adresse);
    const QList<QByteArray> lines = request.split('\n');
    fuzz::check(lines.size() == 6 && lines[4] == "\r" && lines[5].isEmpty(),
                "Anfrage hat nicht genau vier Kopfzeilen", request);
    for (qsizetype i = 0; i < 4; ++i) {
        fuzz::check(lines[i].endsWith('\r') && lines[i].count('\r') == 1, "CR in einer Zeile",
                    request);
    }
    const QList<QByteArray> first = lines[0].chopped(1).split(' ');
    fuzz::check(first.size() == 3 && first[0] == "GET" && first[1].startsWith('/')
                    && first[2] == "HTTP/1.1",
                "Anfragezeile zerbrochen", lines[0]);
    fuzz::check(lines[1].startsWith("Host: ") && !lines[1].mid(6).chopped(1).contains(' ')
                    && !lines[1].contains('\0'),
                "Host-Zeile zerbrochen", lines[1]);
}

struct Outcome
{
    bool failed = false;
    int status = 0;
    QByteArray body;
    bool operator==(const Outcome &) const = default;
};

// What clsDownload makes of the reads: its datenDa() for each, then geschlossen().
Outcome receive(const QList<QByteArray> &reads)
{
    Outcome out;
    QByteArray headerBuffer;
    std::optional<Antwortkopf> header;
    ChunkDecoder chunks;
    const auto fail = [&] {
        out.failed = true;
        return out;
    };
    for (QByteArray read : reads) {
        if (!header) {
            headerBuffer += read;
            for (;;) {
                const qsizetype end = kopfEnde(headerBuffer);
                if (end < 0)
                    break;
                fuzz::check(end <= headerBuffer.size(), "kopfEnde hinter den Daten");
                QString fehler;
                const auto kopf = kopfLesen(headerBuffer.left(end), &fehler);
                if (!kopf) {
                    fuzz::check(!fehler.isEmpty(), "Kopf abgewiesen ohne Grund");
                    return fail();
                }
                headerBuffer.remove(0, end);
                if (kopf->status >= 100 && kopf->status < 200)
                    continue;
                out.status = kopf->status;
                if (kopf->status < 200 || kopf->status > 299)
                    return fail();
                header = kopf;
                break;
            }
            if (!header)
                continue;
            read = std::exchange(headerBuffer, {});
        }
        if (header->hatKeinenInhalt())
            return out;
        if (header->chunked) {
            QByteArray decoded;
            const bool ok = chunks.einspeisen(read, decoded);
            out.body += decoded;
            if (!ok) {
                fuzz::check(!chunks.fehler().isEmpty(), "Chunk-Fehler ohne Grund");
                return fail();
            }
            if (chunks.fertig())
                return out;
        } else if (header->laenge) {
            out.body += read.left(*header->laenge - out.body.size());
            if (out.body.size() >= *header->laenge)
                return out;
        } else {
            out.body += read;
        }
    }
    if (!header || header->chunked || (header->laenge && out.body.size() < *header->laenge))
        return fail();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    checkRequest(QString::fromStdString(input.ConsumeRandomLengthString(300)));

    // Up to eight cut lengths from the end of the input, then the answer.
    QList<qsizetype> cuts;
    const int cutCount = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < cutCount; ++i)
        cuts.append(input.ConsumeIntegralInRange<qsizetype>(0, 300));
    const std::vector<char> rest = input.ConsumeRemainingBytes<char>();
    const QByteArray answer(rest.data(), qsizetype(rest.size()));

    QList<QByteArray> reads;
    qsizetype at = 0;
    for (qsizetype cut : cuts) {
        reads.append(answer.mid(at, cut));
        at = std::min(answer.size(), at + cut);
    }
    reads.append(answer.mid(at));

    const Outcome whole = receive({answer});
    const Outcome cut = receive(reads);
    fuzz::check(whole == cut, "Ergebnis hängt davon ab, wie die Antwort ankommt", answer);
    return 0;
}
