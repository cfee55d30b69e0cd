#pragma once

// The stock-value overview of the article window: the sums over every article as the query
// gives them, and the texts its labels show, money in the German form with two decimals.

#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace artikel {

// No value where no article adds to a sum (the query's Null).
struct Lagerwertsummen
{
    std::optional<text::Currency> ek, vk_netto, vk_brutto, beschaffungskosten;
    std::optional<text::Currency> ek_je_satz[2]; // purchase value (net) of the two rates
    std::optional<qint64> anzahl;
    std::optional<posten::Dezimal> menge;
};

// The fields in the overview query's order: sum(EK*Bestand), sum(VK*Bestand),
// sum(VK_brutto*Bestand), count(ID), sum(Bestand), sum(Beschaffungskosten), then the two rates'
// sum(EK*Bestand).
Lagerwertsummen lagerwertsummen_lesen(const std::function<QVariant(int feld)> &feld);

// An empty text leaves its label as it shows.
struct Lagerwerttexte
{
    QString ek, vk_netto, vk_brutto, mwst, beschaffungskosten, anzahl, menge;
    QString ek_je_satz[2]; // gross purchase value of each rate
    QString ek_brutto; // the two gross values together
};

// `saetze`: the two VAT rates in percent.
Lagerwerttexte lagerwerttexte(const Lagerwertsummen &summen, const posten::Dezimal (&saetze)[2]);

} // namespace artikel
