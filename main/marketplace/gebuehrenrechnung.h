#pragma once

// The computations of the final-value fee and the listing fee from the fee rules, and the
// readings and writings of amounts both calculators use. Amounts are exact (text::Currency);
// a price or rule value is read to four decimals.

#include "platform/text/currency.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace gebuehren {

// The stored text of a rule key.
using Regelleser = std::function<QString(const QString &schluessel)>;
// Reads config.ini afresh at every call; while no bound or rate is stored, the built-in defaults
// (what the rules window shows).
Regelleser regeln_aus_config();

// The stored rule values are read as the rules window writes them. Point reading: "," becomes
// ".", then the number the text begins with (VB's Val); 0 when it begins with none or lies beyond
// the amount range. "12,50" is 12,5.
text::Currency punktwert(const QString &text);
// Plain reading: the same without turning "," into ".", so "0,25" is 0.
text::Currency klarwert(const QString &text);

// Fee text: decimal comma, no grouping, no trailing zeros ("2,5", "40", "0,05").
QString gebuehrentext(text::Currency betrag);
// Two-decimal completion: "2,5" -> "2,50", "40" -> "40,00"; "0,05", "4,4996", "" unchanged.
QString zwei_stellen(const QString &text);

enum class Auktionsart { normal, autos, motorraeder };

struct Provision
{
    enum class Art {
        berechnet, // text holds the fee, completed to two decimals
        ohne_preis, // normal auction with an empty price: the fee field keeps its content
        kein_band, // no band matches the price: no fee
        preis_ungueltig, // the price is no number (eingabe::zahl_lesen)
    };
    Art art = Art::ohne_preis;
    QString text;
};

// The final-value fee of a sale price as typed ("1.234,50", "1234.50"), rounded to cents half
// to even.
Provision verkaufsprovision(Auktionsart art, const QString &preis, const Regelleser &regeln);

// The ticked listing options and picture services, by the name of their check box without
// "Check_txt_geb_" ("sofort_kauf", "untertitel", ..., "in_2_kategorie", "dia_show", "xxl_foto",
// "bilder_paket").
struct Angebot
{
    Auktionsart art = Auktionsart::normal;
    QString startpreis;
    QString menge = QStringLiteral("1");
    QString bilder; // number of pictures
    QSet<QString> optionen;
};

// The listing fee as the window shows it: fee text completed to two decimals; empty while the
// start price, quantity or number of pictures holds no number (an empty box counts 0).
QString angebotsgebuehr(const Angebot &angebot, const Regelleser &regeln);

// The price boxes of the listing-fee window and the keys they show, in the order they are
// refilled.
struct Preisfeld
{
    const char *feld;
    const char *schluessel;
};
const std::vector<Preisfeld> &angebot_preisfelder();

} // namespace gebuehren
