#include "main/core/rabattzeile.h"

#include "main/core/betraege.h"

namespace posten {

namespace {

const QString anfang = QStringLiteral("Rabatt ");

// The discount of a "Rabatt <value> %" line for one piece at `artikel`'s unit price as it stands,
// by the rule its line was made with; none for a fixed amount.
std::optional<text::Currency> prozentrabatt(const QString &name, Basis basis, const Zeile &artikel)
{
    const QString ende = QStringLiteral(" %");
    if (!name.endsWith(ende))
        return std::nullopt;
    const QString wert = name.mid(anfang.size(), name.size() - anfang.size() - ende.size());
    const bool brutto = basis == Basis::brutto;
    QString b = brutto ? artikel.einzel_brutto(2).toText() : QStringLiteral("0");
    QString n = brutto ? QStringLiteral("0") : artikel.einzel_netto(2).toText();
    return text::Currency::fromText(
        Public::rabatt_betrag_berechnen(brutto ? QStringLiteral("BRUTTO") : QStringLiteral("NETTO"),
                                        QStringLiteral("PROZENT"), wert, b, n));
}

} // namespace

bool ist_rabattzeile(const QString &name, qint64 artikel_id)
{
    return artikel_id <= 0 && name.startsWith(anfang);
}

std::optional<Zeile> rabatt_folgt(const QString &name, const Zeile &rabatt, const Zeile &vorher,
                                  const Zeile &nachher)
{
    if (!ist_rabattzeile(name, rabatt.artikel_id))
        return std::nullopt;
    Zeile r = rabatt;
    // Its VAT is the goods' VAT, whatever its pieces.
    r.satz = nachher.satz;
    if (rabatt.menge == vorher.menge) {
        r.menge = nachher.menge;
        if (const std::optional<text::Currency> d = prozentrabatt(name, r.basis, nachher))
            r.preis = -*d;
    }
    return r;
}

} // namespace posten
