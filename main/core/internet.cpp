/*
 * Answers from the operating system's own network state whether the internet may be reachable and
 * whether a proxy is in use, without sending a request. A preset answer comes before the system's,
 * and whatever cannot be determined counts as connected.
 */
#include "main/core/internet.h"

#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QUrl>

namespace Public {

namespace {
// Empty means that the system is asked.
std::optional<bool> vorgegebeneVerbindung;
} // namespace

void internet_verbunden_vorgeben(std::optional<bool> antwort)
{
    vorgegebeneVerbindung = antwort;
}

bool internet_verbunden()
{
    if (vorgegebeneVerbindung)
        return *vorgegebeneVerbindung;
    // The backend is loaded on the first call only; later calls find the instance.
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    // Local means a network without a way out, so it counts as offline like Disconnected. Unknown
    // and Site get the benefit of the doubt.
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return false;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    return true;
}

bool internet_ueber_proxy()
{
    // The address only selects the matching proxy rule.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("http://www.example.com/"))));
    for (const QNetworkProxy &proxy : proxies) {
        if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy)
            return true;
    }
    return false;
}

} // namespace Public
