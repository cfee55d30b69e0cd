/*
 * Handles incoming calls between the CAPI interface and the call list. starten() loads the old
 * log, registers and asks for indications; after that nachricht_holen() has to be called
 * repeatedly, as each call takes one message at most. A CONNECT puts a new entry at the front of
 * anrufe_, and the DISCONNECT with the same PLCI completes it and appends it to the log file.
 * anwendung_ holds the registration, and messages may be sent only while it is set.
 */
#include "main/contacts/anrufbehandlung.h"

#include "platform/capi/nachrichten.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <exception>

namespace anruferkennung {

Anrufbehandlung::Anrufbehandlung(capi::Schnittstelle *schnittstelle, QString protokolldatei,
                                 Rueckrufe r)
    : schnittstelle_(schnittstelle)
    , protokolldatei_(std::move(protokolldatei))
    , r_(std::move(r))
{ }

Anrufbehandlung::~Anrufbehandlung()
{
    beenden();
}

// The file is written oldest first, so prepending turns the order round: lines A, B, C become C,
// B, A. Empty lines, such as the one after the last line break, are skipped.
QVector<Anruf> protokoll_lesen(const QByteArray &inhalt)
{
    QVector<Anruf> anrufe;
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        // A line is read up to its first comma.
        const qsizetype komma = zeile.indexOf(',');
        if (komma >= 0)
            zeile.truncate(komma);
        Anruf a;
        a.felder = text::fromCp1252(zeile).split(QLatin1Char('\t'));
        // Rows have at least five fields, so a line holding only caller and MSN gets three empty
        // ones.
        while (a.felder.size() < 5)
            a.felder << QString();
        anrufe.prepend(a);
    }
    return anrufe;
}

// The log is read before the interface is checked, so old calls are listed even without CAPI.
// Reading replaces the whole list and therefore has to happen before new calls are added.
void Anrufbehandlung::starten()
{
    QFile log(protokolldatei_);
    if (log.open(QIODevice::ReadOnly))
        anrufe_ = protokoll_lesen(log.readAll());
    if (!schnittstelle_)
        return;
    anwendung_ = schnittstelle_->registrieren(2, 7, 2048);
    if (!anwendung_) {
        qWarning("Anruferkennung: CAPI-Anmeldung abgelehnt");
        return;
    }
    senden(capi::listen_req(quint16(*anwendung_)));
}

// Clearing anwendung_ makes a second call harmless, which matters because the destructor calls
// this again after an explicit beenden().
void Anrufbehandlung::beenden()
{
    if (schnittstelle_ && anwendung_)
        schnittstelle_->freigeben(*anwendung_);
    anwendung_.reset();
}

// Requires a non-null interface and a set anwendung_; the callers check both. Byte 4 of a CAPI
// message is its command, so the message needs at least five bytes.
void Anrufbehandlung::senden(const QByteArray &nachricht)
{
    if (!schnittstelle_->senden(*anwendung_, nachricht))
        qWarning("Anruferkennung: CAPI-Nachricht 0x%02x nicht angenommen", quint8(nachricht[4]));
}

void Anrufbehandlung::nachricht_holen()
{
    if (!schnittstelle_ || !anwendung_)
        return;
    const std::optional<QByteArray> bytes = schnittstelle_->holen(*anwendung_);
    if (!bytes)
        return;
    const std::optional<capi::Nachricht> n = capi::lesen(*bytes);
    // Confirmations of our own requests end here, as do indications without a PLCI, since the
    // branches below dereference it.
    if (!n || n->unterbefehl != capi::IND || !n->plci)
        return;
    switch (n->befehl) {
    case capi::CONNECT:
        verbindung_angezeigt(n->nummer, *n->plci, n->nach_plci);
        break;
    case capi::INFO:
        senden(capi::kurze_antwort(quint16(*anwendung_), capi::INFO, n->nummer, *n->plci));
        break;
    case capi::DISCONNECT:
        verbindung_beendet(n->nummer, *n->plci, n->nach_plci);
        break;
    default:
        break;
    }
}

// The entry joins the list before the callbacks run, so a window opened by neuer_anruf already
// finds it in anrufe(). Unset callbacks for date and time leave their fields empty.
void Anrufbehandlung::verbindung_angezeigt(quint16 nummer, quint32 plci,
                                           const QByteArray &nach_plci)
{
    const capi::Anruf gelesen = capi::anruf_lesen(nach_plci);
    Anruf a;
    a.felder = {gelesen.anrufer, gelesen.msn, r_.datum ? r_.datum() : QString(),
                r_.zeit ? r_.zeit() : QString(), QString()};
    a.plci = plci;
    anrufe_.prepend(a);
    // The look-up and the window must never keep the call from being answered.
    try {
        if (r_.anrufer_melden)
            r_.anrufer_melden(gelesen.anrufer);
    } catch (const std::exception &e) {
        qWarning("Anruferkennung: Kunde zu %s nicht gesucht: %s", qUtf8Printable(gelesen.anrufer),
                 e.what());
    }
    try {
        if (r_.neuer_anruf)
            r_.neuer_anruf(a.zeile());
    } catch (const std::exception &e) {
        qWarning("Anruferkennung: Anruf nicht angezeigt: %s", e.what());
    }
    const quint16 id = quint16(*anwendung_);
    senden(capi::alert_req(id, plci));
    senden(capi::connect_resp(id, nummer, plci));
}

void Anrufbehandlung::verbindung_beendet(quint16 nummer, quint32 plci, const QByteArray &nach_plci)
{
    const std::optional<quint16> grund = capi::grund_lesen(nach_plci);
    const QString text = grund ? capi::grund_text(*grund) : QString();
    for (Anruf &a : anrufe_) {
        if (a.plci == plci) {
            a.felder[4] = text;
            // Once a call has ended its PLCI may be given to a new one, so the finished row must
            // no longer match.
            a.plci.reset();
            protokollieren(a);
            break;
        }
    }
    // The response is sent even when no row matched or the log could not be written.
    senden(capi::kurze_antwort(quint16(*anwendung_), capi::DISCONNECT, nummer, plci));
}

// Writes the format protokoll_lesen() expects: tab-separated fields in Windows-1252, one call per
// line. Append mode creates the file if it does not exist.
void Anrufbehandlung::protokollieren(const Anruf &anruf)
{
    QFile log(protokolldatei_);
    if (!log.open(QIODevice::Append)
        || log.write(text::toCp1252(anruf.felder.join(QLatin1Char('\t')) + QStringLiteral("\r\n")))
            < 0)
        qWarning("Anruferkennung: %s nicht geschrieben: %s", qUtf8Printable(protokolldatei_),
                 qUtf8Printable(log.errorString()));
}

} // namespace anruferkennung
