#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The HTTP side of the download class, kept free of sockets so it can be tested alone.
namespace dateiholer {

struct Adresse
{
    QString host; // for the connection, without brackets or port
    quint16 port = 80;
    QString hostKopf; // as written in the address, for the Host line
    QByteArray pfad; // begins with "/", sent as it stands
};

// "http://" (any case) is optional; the host ends at the first "/"; a ":port" after the host is
// used, 80 otherwise. Other schemes and unusable hosts or ports are refused.
std::optional<Adresse> adresseZerlegen(const QString &url, QString *fehler);

QByteArray anfrage(const Adresse &adresse);

// Offset just past the empty line that ends the header, or -1 while it has not arrived.
qsizetype kopfEnde(const QByteArray &daten);

struct Antwortkopf
{
    int status = 0;
    QByteArray statuszeile;
    std::optional<qint64> laenge; // Content-Length
    bool chunked = false;
    bool hatKeinenInhalt() const;
};

std::optional<Antwortkopf> kopfLesen(const QByteArray &kopf, QString *fehler);

// Decodes a chunked body however the received blocks are cut.
class ChunkDecoder
{
public:
    // Appends the decoded bytes to ausgabe; false once the coding is broken.
    bool einspeisen(const QByteArray &daten, QByteArray &ausgabe);
    bool fertig() const { return m_zustand == Zustand::Fertig; }
    QString fehler() const { return m_fehler; }

private:
    enum class Zustand { Groesse, Daten, DatenEnde, Trailer, Fertig, Fehler };
    bool zeileLesen(const QByteArray &daten, qsizetype &pos, QByteArray &zeile);
    bool scheitern(const QString &grund);

    Zustand m_zustand = Zustand::Groesse;
    QByteArray m_zeile;
    qint64 m_rest = 0;
    QString m_fehler;
};

} // namespace dateiholer
