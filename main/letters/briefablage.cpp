#include "main/letters/briefablage.h"

#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "platform/text/vb.h"

#include <QUrl>

namespace briefablage {

QString betreff_pfad(const QString &pfad)
{
    return pfad.left(std::max<qsizetype>(pfad.size() - 3, 0)) + QStringLiteral("btf");
}

QString speichern_unter_pfad(const QString &gewaehlt)
{
    const QString p = gewaehlt.trimmed();
    return speicherbar(p) ? p : p + QStringLiteral(".doc");
}

bool speicherbar(const QString &geoeffnet)
{
    return geoeffnet.trimmed().endsWith(QLatin1String(".doc"), Qt::CaseInsensitive);
}

QString zeitname(const QDateTime &zeit)
{
    return zeit.toString(QStringLiteral("dd_MM_yyyyhh_mm_ss"));
}

QString kundentext_ordner()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/kunden/texte/");
}

bool einfacher_dateiname(const QString &name)
{
    const std::optional<QString> sicher = Public::sicherer_dateiname(name);
    return sicher && *sicher == name && !name.contains(QLatin1String(".."));
}

std::optional<QString> kundentext_pfad(qint64 kunde, const QString &name)
{
    const QString n = name.trimmed();
    if (!einfacher_dateiname(n))
        return std::nullopt;
    return kundentext_ordner() + QString::number(kunde) + QLatin1Char('_') + n
        + QStringLiteral(".doc");
}

Ablage ablage_einstellung(const QString &schluessel0, const QString &schluessel1)
{
    const double a = text::Val(schluessel0);
    if (a == 1)
        return Ablage::ohne_frage;
    if (a == 0 && text::Val(schluessel1) == 0)
        return Ablage::nach_frage;
    return Ablage::keine;
}

QString mailto_text(const QString &adresse, const QString &betreff, const QString &text)
{
    const QString an = adresse.trimmed().isEmpty() ? mailto_platzhalter : adresse.trimmed();
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(an, "@+"))
        + QStringLiteral("?Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(betreff))
        + QStringLiteral("&Body=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace briefablage
