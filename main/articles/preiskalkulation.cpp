#include "main/articles/preiskalkulation.h"

#include "main/articles/artikelzeile.h"
#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <algorithm>
#include <cmath>

namespace artikel {

Nettokalkulation nettopreis_kalkulieren(const QString &ek, const QString &antwort, int stellen)
{
    // Cancel (or nothing typed) changes no price.
    if (antwort.trimmed().isEmpty())
        return {};
    const std::optional<text::Currency> aufschlag = text::Currency::fromGermanInput(antwort);
    if (!aufschlag)
        return {std::nullopt, eingabe::zahlenfeld_meldung(QStringLiteral("Aufschlag"), antwort)};
    const std::optional<double> einkauf = zahl_lesen(ek);
    if (!einkauf)
        return {std::nullopt, eingabe::zahlenfeld_meldung(QStringLiteral("EK"), ek)};
    const double netto = *einkauf * (aufschlag->toDouble() / 100 + 1);
    const double gerundet = text::roundCommercial(netto, std::clamp(stellen, 0, 15));
    if (!std::isfinite(netto) || !std::isfinite(gerundet) || !text::Currency::fromDouble(gerundet))
        return {std::nullopt,
                QStringLiteral("Der berechnete Preis ist zu groß. Bitte prüfen Sie "
                               "EK und Aufschlag.")};
    return {Public::betrag_formatieren(gerundet), {}};
}

std::optional<QString> ek_uebernahme_text(const QString &neuer_ek)
{
    const std::optional<double> wert = zahl_lesen(neuer_ek);
    if (!wert || !std::isfinite(*wert))
        return std::nullopt;
    return text::CStr(*wert);
}

} // namespace artikel
