/*
 * Fetches a file over HTTPS with libcurl, either into memory (lesen) or into a file
 * (inDateiLaden). Both fill an Empfang with a write function, a size limit and the progress
 * callback and pass it to abrufen(), which blocks until the transfer ends. Meanwhile curl calls
 * kopfEmpfangen() for header lines and blockEmpfangen() for data; these count, check and note in
 * Empfang why they stopped, and abrufen() turns that into the Ergebnis. The certificate file is
 * shared by the whole process and read at the start of each fetch, so it has to be set before.
 */
#include "platform/inet/abruf.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <curl/curl.h>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(logInet, "vexa.inet")

namespace inet {

namespace {

QString &caDatei()
{
    static QString datei;
    return datei;
}

// Global setup must happen once before the first handle; call_once also makes a second thread wait
// until it is done.
void curlEinmalVorbereiten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one fetch, shared by the two curl callbacks. gesamt is -1 while the size is unknown.
// The three flags are needed because curl reports each stop by a callback with the same error
// code.
struct Empfang
{
    std::function<bool(const char *, size_t)> schreiben;
    const Fortschritt *fortschritt = nullptr;
    qint64 empfangen = 0;
    qint64 gesamt = -1;
    qint64 hoechstens = kleineDateiGrenze;
    bool abgebrochen = false;
    bool schreibfehler = false;
    bool zuGross = false;
};

// Returning a count other than n makes curl end the transfer. The limit is tested before writing:
// with 1000 bytes allowed and 900 received, a block of 100 is taken, one of 101 is refused whole.
size_t blockEmpfangen(char *daten, size_t groesse, size_t anzahl, void *ziel)
{
    auto *e = static_cast<Empfang *>(ziel);
    const size_t n = groesse * anzahl;
    if (e->empfangen + qint64(n) > e->hoechstens) {
        e->zuGross = true;
        return 0;
    }
    if (!e->schreiben(daten, n)) {
        e->schreibfehler = true;
        return 0;
    }
    e->empfangen += qint64(n);
    if (e->fortschritt && *e->fortschritt && !(*e->fortschritt)(e->empfangen, e->gesamt)) {
        e->abgebrochen = true;
        return 0;
    }
    return n;
}

// Called once per header line, line end included, hence trimmed(). Without the reset to -1, a
// redirect announcing 162 bytes followed by an answer without a length would fail the size
// comparison in abrufen().
size_t kopfEmpfangen(char *daten, size_t groesse, size_t anzahl, void *ziel)
{
    auto *e = static_cast<Empfang *>(ziel);
    const QByteArray zeile = QByteArray(daten, qsizetype(groesse * anzahl)).trimmed();
    // A new status line (after a redirect) starts a new answer.
    if (zeile.startsWith("HTTP/"))
        e->gesamt = -1;
    else if (zeile.toLower().startsWith("content-length:")) {
        bool ok = false;
        // 15 is the length of "content-length:" with its colon, so "Content-Length: 2048" gives
        // 2048. A value that is no number leaves gesamt as it was.
        const qint64 laenge = zeile.mid(15).trimmed().toLongLong(&ok);
        if (ok)
            e->gesamt = laenge;
        // Announced too long: not one byte of it is taken.
        if (ok && laenge > e->hoechstens) {
            e->zuGross = true;
            return 0;
        }
    }
    return groesse * anzahl;
}

// CURLE_OK here stands for an answer that was not accepted, the one text that uses status;
// abrufen() passes it for CURLE_HTTP_RETURNED_ERROR too.
QString beschreiben(CURLcode code, long status, const QString &adresse)
{
    switch (code) {
    case CURLE_OK:
        return QStringLiteral("Der Server hat die Datei %1 nicht geliefert (HTTP-Status %2).")
            .arg(adresse)
            .arg(status);
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("Die Adresse %1 ist keine HTTPS-Adresse.").arg(adresse);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der Server der Adresse %1 wurde nicht gefunden.").arg(adresse);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Keine Verbindung zum Server der Adresse %1 möglich.").arg(adresse);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der Server der Adresse %1 antwortet nicht (Zeitüberschreitung).")
            .arg(adresse);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Das Zertifikat des Servers der Adresse %1 ist ungültig.")
            .arg(adresse);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Die verschlüsselte Verbindung zur Adresse %1 ist fehlgeschlagen.")
            .arg(adresse);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        return QStringLiteral("Die Datei %1 kam nicht vollständig an.").arg(adresse);
    default:
        return QStringLiteral("Die Datei %1 konnte nicht geladen werden.").arg(adresse);
    }
}

Ergebnis abrufen(const QString &adresse, Empfang &empfang)
{
    curlEinmalVorbereiten();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {false, 0, QStringLiteral("Die Datei %1 konnte nicht geladen werden.").arg(adresse)};
    CURL *h = curl.get();
    const QByteArray url = adresse.toUtf8();
    const QByteArray ca = caDatei().toLocal8Bit();
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Restricts the first address and, with the next line, the redirects to HTTPS; a redirect to
    // plain http ends with CURLE_UNSUPPORTED_PROTOCOL.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_PROXY, ""); // direct, also with a proxy in the environment
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
    // A server that stops sending for 30 s ends the fetch.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "vexa-update");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &blockEmpfangen);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &empfang);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &kopfEmpfangen);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &empfang);
    // Anything but 200 is no file: stop before its body is taken as one.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // The flags come before curl's code: a stop by a callback would otherwise read as the general
    // load error.
    if (empfang.abgebrochen)
        return {false, status, QStringLiteral("Das Laden von %1 wurde abgebrochen.").arg(adresse)};
    if (empfang.zuGross) {
        qCWarning(logInet).noquote() << adresse << "größer als" << empfang.hoechstens << "Bytes";
        return {false, status,
                QStringLiteral("Die Datei %1 ist größer als erlaubt (höchstens %2 Bytes) und wird "
                               "nicht verwendet.")
                    .arg(adresse)
                    .arg(empfang.hoechstens)};
    }
    if (empfang.schreibfehler)
        return {false, status,
                QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.").arg(adresse)};
    // FAILONERROR catches 400 and above; a 204 arrives as CURLE_OK and fails on the status here.
    // An unknown size (-1) is accepted, an announced one must match the count exactly.
    if (code == CURLE_OK && status == 200
        && (empfang.gesamt < 0 || empfang.gesamt == empfang.empfangen))
        return {true, status, {}};
    const QString text = (code == CURLE_HTTP_RETURNED_ERROR)
        ? beschreiben(CURLE_OK, status, adresse)
        : beschreiben(code, status, adresse);
    qCWarning(logInet).noquote() << adresse << "status" << status << curl_easy_strerror(code)
                                 << detail;
    return {false, status, text};
}

} // namespace

void vertrauteZertifikateSetzen(const QString &pemDatei)
{
    caDatei() = pemDatei;
}

QString vertrauteZertifikate()
{
    return caDatei();
}

Ergebnis lesen(const QString &adresse, QByteArray *koerper, const Fortschritt &fortschritt,
               qint64 hoechstens)
{
    QByteArray daten;
    Empfang empfang;
    empfang.hoechstens = hoechstens;
    empfang.fortschritt = &fortschritt;
    empfang.schreiben = [&daten](const char *d, size_t n) {
        daten.append(d, qsizetype(n));
        return true;
    };
    Ergebnis e = abrufen(adresse, empfang);
    // koerper may be null. A failed fetch empties it, so no partial body gets out.
    if (koerper)
        *koerper = e.ok ? daten : QByteArray();
    return e;
}

bool verknuepfungEntfernen(const QString &ziel, QString *grund)
{
    // isSymLink() is also true for a link whose target is gone, and remove() deletes the link, not
    // its target. QSaveFile would follow the link and write to its target instead.
    if (!QFileInfo(ziel).isSymLink() || QFile::remove(ziel))
        return true;
    *grund = QStringLiteral("Die Verknüpfung %1 kann nicht entfernt werden.").arg(ziel);
    return false;
}

Ergebnis inDateiLaden(const QString &adresse, const QString &ziel, const Fortschritt &fortschritt,
                      qint64 hoechstens)
{
    QString grund;
    if (!verknuepfungEntfernen(ziel, &grund))
        return {false, 0, grund};
    // Data goes to a temporary file first; only commit() puts it in place of ziel, so an existing
    // file stays until the fetch is complete.
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly))
        return {false, 0,
                QStringLiteral("Die Datei %1 kann nicht geschrieben werden (%2).")
                    .arg(ziel, datei.errorString())};
    Empfang empfang;
    empfang.hoechstens = hoechstens;
    empfang.fortschritt = &fortschritt;
    empfang.schreiben = [&datei](const char *d, size_t n) {
        return datei.write(d, qint64(n)) == qint64(n);
    };
    Ergebnis e = abrufen(adresse, empfang);
    if (!e.ok) {
        datei.cancelWriting();
        return e;
    }
    if (!datei.commit())
        return {false, e.status,
                QStringLiteral("Die Datei %1 kann nicht geschrieben werden (%2).")
                    .arg(ziel, datei.errorString())};
    return e;
}

} // namespace inet
