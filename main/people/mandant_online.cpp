/*
 * Turns what a company record holds as an address into a URL and passes it to one replaceable
 * opener shared by the whole process. adresse_oeffnen opens only what adresse_url let through, so
 * a foreign scheme never reaches the desktop from here.
 */
#include "main/people/mandant_online.h"

#include <QDesktopServices>

namespace people {

namespace {

// Returned by reference so that adressoeffner_setzen can exchange the stored opener in place.
Adressoeffner &adressoeffner_speicher()
{
    static Adressoeffner o = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return o;
}

} // namespace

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
    // An empty opener counts as a failure; calling it would throw.
    return url && adressoeffner_speicher() && adressoeffner_speicher()(*url);
}

} // namespace people
