#include "downloader/http.h"

#include <QList>
#include <QRegularExpression>

namespace dateiholer {

namespace {

constexpr qsizetype maxZeile = 8192;

bool steuerzeichenFrei(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

std::optional<Adresse> ablehnen(QString *fehler, const QString &grund)
{
    if (fehler)
        *fehler = grund;
    return std::nullopt;
}

} // namespace

std::optional<Adresse> adresseZerlegen(const QString &url, QString *fehler)
{
    QString rest = url;
    if (rest.left(7).toLower() == u"http://")
        rest.remove(0, 7);
    static const QRegularExpression andereArt(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (andereArt.match(rest).hasMatch())
        return ablehnen(fehler,
                        QStringLiteral("Nur http-Adressen werden unterstützt: %1").arg(url));
    if (!rest.contains(u'/'))
        rest.append(u'/');
    const qsizetype schraeg = rest.indexOf(u'/');
    Adresse adresse;
    adresse.hostKopf = rest.left(schraeg);
    if (adresse.hostKopf.isEmpty() || !steuerzeichenFrei(adresse.hostKopf))
        return ablehnen(fehler,
                        QStringLiteral("Ungültiger Rechnername in der Adresse: %1").arg(url));

    QString host = adresse.hostKopf;
    QString port;
    if (host.startsWith(u'[')) {
        const qsizetype zu = host.indexOf(u']');
        if (zu < 0 || (zu + 1 < host.size() && host[zu + 1] != u':'))
            return ablehnen(fehler,
                            QStringLiteral("Ungültiger Rechnername in der Adresse: %1").arg(url));
        port = host.mid(zu + 2);
        host = host.mid(1, zu - 1);
    } else if (const qsizetype doppel = host.lastIndexOf(u':'); doppel >= 0) {
        port = host.mid(doppel + 1);
        host = host.left(doppel);
    }
    if (host.isEmpty())
        return ablehnen(fehler,
                        QStringLiteral("Ungültiger Rechnername in der Adresse: %1").arg(url));
    if (!port.isEmpty() || adresse.hostKopf.endsWith(u':')) {
        bool zahl = false;
        const uint nummer = port.toUInt(&zahl);
        if (!zahl || nummer == 0 || nummer > 65535 || port.startsWith(u'+'))
            return ablehnen(fehler, QStringLiteral("Ungültiger Port in der Adresse: %1").arg(url));
        adresse.port = static_cast<quint16>(nummer);
    }
    adresse.host = host;

    // Bytes that would break the request line are escaped; everything else goes as written.
    const QByteArray roh = rest.mid(schraeg).toUtf8();
    for (char c : roh) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7f)
            adresse.pfad += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            adresse.pfad += c;
    }
    return adresse;
}

QByteArray anfrage(const Adresse &adresse)
{
    return "GET " + adresse.pfad + " HTTP/1.1\r\nHost: " + adresse.hostKopf.toUtf8()
        + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

qsizetype kopfEnde(const QByteArray &daten)
{
    const qsizetype crlf = daten.indexOf("\r\n\r\n");
    const qsizetype lf = daten.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf))
        return crlf + 4;
    return lf >= 0 ? lf + 2 : -1;
}

bool Antwortkopf::hatKeinenInhalt() const
{
    return status == 204 || status == 304 || (status >= 100 && status < 200);
}

std::optional<Antwortkopf> kopfLesen(const QByteArray &kopf, QString *fehler)
{
    const auto falsch = [&](const QString &grund) -> std::optional<Antwortkopf> {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    };
    QList<QByteArray> zeilen = kopf.split('\n');
    for (QByteArray &zeile : zeilen) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
    }
    Antwortkopf antwort;
    antwort.statuszeile = zeilen.value(0);
    static const QRegularExpression statusform(QStringLiteral("^HTTP/1\\.\\d (\\d{3})(?: |$)"));
    const auto treffer = statusform.match(QString::fromLatin1(antwort.statuszeile));
    if (!treffer.hasMatch())
        return falsch(QStringLiteral("Keine gültige HTTP-Antwort: \"%1\"")
                          .arg(QString::fromLatin1(antwort.statuszeile.left(80))));
    antwort.status = treffer.captured(1).toInt();

    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray &zeile = zeilen[i];
        const qsizetype doppel = zeile.indexOf(':');
        if (doppel <= 0)
            continue;
        const QByteArray name = zeile.left(doppel).trimmed().toLower();
        const QByteArray wert = zeile.mid(doppel + 1).trimmed();
        if (name == "content-length") {
            bool zahl = false;
            const qint64 laenge = wert.toLongLong(&zahl);
            if (!zahl || laenge < 0 || wert.startsWith('+'))
                return falsch(QStringLiteral("Ungültige Content-Length: \"%1\"")
                                  .arg(QString::fromLatin1(wert)));
            if (antwort.laenge && *antwort.laenge != laenge)
                return falsch(QStringLiteral("Widersprüchliche Content-Length-Angaben"));
            antwort.laenge = laenge;
        } else if (name == "transfer-encoding") {
            const QList<QByteArray> kodierungen = wert.split(',');
            antwort.chunked = kodierungen.last().trimmed().toLower() == "chunked";
        }
    }
    // With chunked coding the length line does not count.
    if (antwort.chunked)
        antwort.laenge.reset();
    return antwort;
}

bool ChunkDecoder::scheitern(const QString &grund)
{
    m_zustand = Zustand::Fehler;
    m_fehler = grund;
    return false;
}

bool ChunkDecoder::zeileLesen(const QByteArray &daten, qsizetype &pos, QByteArray &zeile)
{
    const qsizetype ende = daten.indexOf('\n', pos);
    if (ende < 0) {
        m_zeile += daten.mid(pos);
        pos = daten.size();
        return false;
    }
    zeile = m_zeile + daten.mid(pos, ende - pos);
    m_zeile.clear();
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    pos = ende + 1;
    return true;
}

bool ChunkDecoder::einspeisen(const QByteArray &daten, QByteArray &ausgabe)
{
    qsizetype pos = 0;
    while (pos < daten.size() || m_zustand == Zustand::Fehler) {
        switch (m_zustand) {
        case Zustand::Fehler:
            return false;
        case Zustand::Fertig:
            return true; // whatever follows the last chunk is not part of the body
        case Zustand::Daten: {
            const qint64 stueck = std::min<qint64>(m_rest, daten.size() - pos);
            ausgabe += daten.mid(pos, stueck);
            pos += stueck;
            m_rest -= stueck;
            if (m_rest == 0)
                m_zustand = Zustand::DatenEnde;
            break;
        }
        case Zustand::Groesse:
        case Zustand::DatenEnde:
        case Zustand::Trailer: {
            QByteArray zeile;
            if (!zeileLesen(daten, pos, zeile)) {
                if (m_zeile.size() > maxZeile)
                    return scheitern(QStringLiteral("Chunk-Zeile zu lang"));
                break;
            }
            if (m_zustand == Zustand::DatenEnde) {
                if (!zeile.isEmpty())
                    return scheitern(QStringLiteral("Chunk endet nicht mit einem Zeilenende"));
                m_zustand = Zustand::Groesse;
            } else if (m_zustand == Zustand::Trailer) {
                if (zeile.isEmpty())
                    m_zustand = Zustand::Fertig;
            } else {
                const qsizetype erweiterung = zeile.indexOf(';');
                const QByteArray hex =
                    (erweiterung < 0 ? zeile : zeile.left(erweiterung)).trimmed();
                bool zahl = false;
                const qint64 groesse = hex.toLongLong(&zahl, 16);
                if (!zahl || hex.isEmpty() || hex.size() > 12 || groesse < 0 || hex.startsWith('+')
                    || hex.startsWith('-'))
                    return scheitern(QStringLiteral("Ungültige Chunk-Größe: \"%1\"")
                                         .arg(QString::fromLatin1(hex.left(40))));
                m_rest = groesse;
                m_zustand = groesse == 0 ? Zustand::Trailer : Zustand::Daten;
            }
            break;
        }
        }
    }
    return m_zustand != Zustand::Fehler;
}

} // namespace dateiholer
