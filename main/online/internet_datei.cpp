#include "main/online/internet_datei.h"

#include "main/core/internet.h"
#include "platform/forms/dialogs.h"
#include "platform/inet/abruf.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(logInternetDatei, "vexa.online")

namespace online {

QByteArray url_inhalt_lesen(const QString &adresse, int /*zugriffsart*/, bool *ok,
                            qint64 hoechstens)
{
    QByteArray koerper;
    const inet::Ergebnis e = inet::lesen(
        adresse, &koerper,
        [](qint64, qint64) {
            forms::DoEvents();
            return true;
        },
        hoechstens < 0 ? inet::kleineDateiGrenze : hoechstens);
    if (!e.ok)
        qCWarning(logInternetDatei).noquote() << e.fehler;
    if (ok)
        *ok = e.ok;
    return koerper;
}

bool text_in_datei_schreiben(const QString &pfad, const QByteArray &text)
{
    QString grund;
    if (!inet::verknuepfungEntfernen(pfad, &grund)) {
        qCWarning(logInternetDatei).noquote() << "Datei nicht geschrieben:" << grund;
        return false;
    }
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(text) != text.size() || !datei.commit()) {
        qCWarning(logInternetDatei).noquote()
            << "Datei nicht geschrieben:" << pfad << datei.errorString();
        return false;
    }
    return true;
}

bool internet_datei_laden(const QString &adresse, const QString &pfad, qint64 hoechstens)
{
    if (!Public::internet_verbunden())
        return false;
    bool ok = false;
    const QByteArray inhalt = url_inhalt_lesen(adresse, 1, &ok, hoechstens);
    return ok && text_in_datei_schreiben(pfad, inhalt);
}

} // namespace online
