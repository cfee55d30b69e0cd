#include "main/articles/preiskalkulation.h"

#include "main/core/betraege.h"
#include "platform/text/vb.h"

#include <algorithm>
#include <cmath>

namespace artikel {

namespace {

double punktzahl(const QString &text)
{
    QString t = text;
    return text::Val(t.replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

} // namespace

double aufschlag_lesen(const QString &antwort)
{
    return text::Val(antwort.trimmed());
}

std::optional<QString> nettopreis_kalkulieren(const QString &ek, const QString &antwort,
                                              int stellen)
{
    // Cancel (or nothing typed) changes no price.
    if (antwort.trimmed().isEmpty())
        return std::nullopt;
    const double netto = punktzahl(ek) * (aufschlag_lesen(antwort) / 100 + 1);
    if (!std::isfinite(netto))
        return std::nullopt;
    const double gerundet = text::roundCommercial(netto, std::clamp(stellen, 0, 15));
    if (!std::isfinite(gerundet))
        return std::nullopt;
    return Public::betrag_formatieren(gerundet);
}

QString ek_uebernahme_text(const QString &neuer_ek)
{
    const double wert = punktzahl(neuer_ek);
    return text::CStr(std::isfinite(wert) ? wert : 0);
}

} // namespace artikel
