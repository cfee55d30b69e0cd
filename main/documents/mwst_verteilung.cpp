#include "main/documents/mwst_verteilung.h"

#include "main/core/einstellungen.h"

#include <algorithm>
#include <map>

namespace belege {

namespace {

using text::Currency;

const Currency ein_cent = Currency::fromTenThousandths(100);

// The VAT of a line stays on the side of its total and within it.
bool moeglich(const posten::Summen &s)
{
    if (s.brutto >= Currency())
        return s.mwst >= Currency() && s.mwst <= s.brutto;
    return s.mwst <= Currency() && s.mwst >= s.brutto;
}

Currency betrag(Currency c)
{
    return c < Currency() ? -c : c;
}

} // namespace

QVector<posten::Summen> mwst_verteilen(const QVector<Steuerzeile> &zeilen,
                                       bool mwst_auf_gesamtpreis)
{
    QVector<posten::Zeile> werte;
    werte.reserve(zeilen.size());
    for (const Steuerzeile &z : zeilen)
        werte << z.zeile;
    const posten::Belegsummen b = posten::beleg_rechnen(werte, mwst_auf_gesamtpreis);
    QVector<posten::Summen> s = b.zeilen;

    // Per rate: what the fixed lines hold less than the rule gives them.
    std::map<posten::Dezimal, Currency> offen;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!zeilen.at(i).fest)
            continue;
        offen[zeilen.at(i).zeile.satz] += b.zeilen.at(i).mwst - zeilen.at(i).fest->mwst;
        s[i] = *zeilen.at(i).fest;
    }

    for (auto [satz, rest] : offen) {
        if (rest == Currency() || satz == posten::Dezimal())
            continue;
        QVector<int> nehmer;
        for (int i = 0; i < zeilen.size(); ++i)
            if (!zeilen.at(i).fest && zeilen.at(i).zeile.satz == satz)
                nehmer << i;
        std::stable_sort(nehmer.begin(), nehmer.end(), [&](int a, int c) {
            return betrag(s.at(a).brutto) > betrag(s.at(c).brutto);
        });
        // One cent each at most: no line moves further than that from its share by the rule.
        for (int i : nehmer) {
            if (rest == Currency())
                break;
            const Currency schritt =
                rest > Currency() ? std::min(rest, ein_cent) : std::max(rest, -ein_cent);
            posten::Summen n = s.at(i);
            n.mwst += schritt;
            // The gross total stays; the net side follows the share.
            n.netto -= schritt;
            if (!moeglich(n))
                continue;
            s[i] = n;
            rest -= schritt;
        }
    }
    return s;
}

bool mwst_auf_gesamtpreis()
{
    return Public::MwSt_Summe_Gesamtpreis_Lagerverkauf != 0;
}

posten::Zeile summenzeile(const posten::Summen &gespeichert, posten::Dezimal satz)
{
    posten::Zeile z;
    // One piece at its gross total: the line rule gives that total back under either setting.
    z.preis = gespeichert.brutto;
    z.satz = satz;
    return z;
}

void summen_schreiben(ado::Connection &v, qint64 mandant, qint64 id, const posten::Summen &s)
{
    v.Execute(QStringLiteral("UPDATE Verkauf SET VK_GESAMT = ?, VK_GESAMT_netto = ?, MwSt = ? "
                             "WHERE ID = ? AND Mandant_ID = ?"),
              {s.brutto.toVariant(), s.netto.toVariant(), s.mwst.toVariant(), id, mandant});
}

} // namespace belege
