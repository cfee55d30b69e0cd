#include "main/people/mandant_online.h"

#include "main/core/fehlerprotokoll.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"
#include "platform/ado/recordset.h"

#include <QDesktopServices>

namespace people {

namespace {

std::optional<qint64> online_zeilen_zaehlen(ado::Connection &verbindung,
                                            const QStringList &tabellen, const QString &tabelle)
{
    for (const QString &t : tabellen) {
        if (t.compare(tabelle, Qt::CaseInsensitive) != 0)
            continue;
        ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    }
    return std::nullopt;
}

Adressoeffner &adressoeffner_speicher()
{
    static Adressoeffner o = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return o;
}

} // namespace

Verbindungstest online_server_pruefen(const ado::odbc::ConnectParams &zugang)
{
    Verbindungstest test;
    try {
        ado::Connection verbindung;
        verbindung.Open(zugang);
        test.verbunden = true;
        const QStringList tabellen = verbindung.engine().tables();
        test.sync_config =
            online_zeilen_zaehlen(verbindung, tabellen, QStringLiteral("SYNC_config"));
        test.artikel = online_zeilen_zaehlen(verbindung, tabellen, QStringLiteral("Artikel"));
    } catch (const ado::Error &e) {
        test.fehler =
            e.description.isEmpty() ? QStringLiteral("Unbekannter Fehler") : e.description;
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Online Server Verbindungstest (Server ")
                                          + zugang.server + QStringLiteral(", Datenbank ")
                                          + zugang.database + QStringLiteral("): ")
                                          + Public::geheimnisse_maskieren(e.description),
                                      QStringLiteral("Mandatenverwaltung"));
    }
    return test;
}

std::optional<QUrl> adresse_url(Adressart art, const QString &feld)
{
    const QString text = feld.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList schemata;
    switch (art) {
    case Adressart::Internet:
        schemata = {QStringLiteral("http"), QStringLiteral("https")};
        break;
    case Adressart::FTP:
        schemata = {QStringLiteral("ftp")};
        break;
    case Adressart::Telnet:
        schemata = {QStringLiteral("telnet")};
        break;
    }
    // A field that names a scheme keeps it (and must name one of the button's); else the
    // button's own is put in front.
    const QString adresse = text.contains(QLatin1String("://"))
        ? text
        : schemata.first() + QStringLiteral("://") + text;
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || !schemata.contains(url.scheme(), Qt::CaseInsensitive))
        return std::nullopt;
    return url;
}

Adressoeffner adressoeffner_setzen(Adressoeffner neu)
{
    Adressoeffner vorher = adressoeffner_speicher();
    adressoeffner_speicher() = std::move(neu);
    return vorher;
}

bool adresse_oeffnen(Adressart art, const QString &feld)
{
    const auto url = adresse_url(art, feld);
    return url && adressoeffner_speicher() && adressoeffner_speicher()(*url);
}

} // namespace people
