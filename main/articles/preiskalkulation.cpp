/*
 * Computes a net sales price from the purchase price and a typed mark-up, and turns a chosen
 * purchase price into text for its box. Both functions work on texts and keep no state: bad input
 * and overflow come back as a warning or an empty optional, so the caller decides what to show and
 * store.
 */
#include "main/articles/preiskalkulation.h"

#include "main/articles/artikelzeile.h"
#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verkaufszeile.h"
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
    const std::optional<text::Currency> aufschlag = eingabe::zahl_lesen(antwort);
    if (!aufschlag)
        return {std::nullopt, eingabe::zahlenfeld_meldung(QStringLiteral("Aufschlag"), antwort)};
    const std::optional<text::Currency> einkaufspreis = feldzahl_lesen(ek);
    if (!einkaufspreis)
        return {std::nullopt, eingabe::zahlenfeld_meldung(QStringLiteral("EK"), ek)};
    const QString zu_gross = QStringLiteral("Der berechnete Preis ist zu groß. Bitte prüfen Sie "
                                            "EK und Aufschlag.");
    // EK x (100 % + mark-up), exact in ten-thousandths of a percent, rounded once.
    constexpr qint64 hundert_prozent = 100 * text::Currency::Scale;
    try {
        // An EK of 10 and an answer of "12,5" give 10 × (1000000 + 125000) / 1000000 = 11.25. The
        // decimals are clamped to 0 to 4 because a Currency holds no more than four.
        const text::Currency netto =
            (*einkaufspreis * (hundert_prozent + aufschlag->tenThousandths()))
                .dividedBy(double(hundert_prozent), std::clamp(stellen, 0, 4));
        return {Public::betrag_formatieren(netto.toDouble()), {}};
    } catch (const text::CurrencyOverflow &) {
        return {std::nullopt, zu_gross};
    }
}

std::optional<QString> ek_uebernahme_text(const QString &neuer_ek)
{
    const std::optional<text::Currency> wert = feldzahl_lesen(neuer_ek);
    if (!wert)
        return std::nullopt;
    return posten::Dezimal::aus_currency(*wert).deutsch();
}

} // namespace artikel
