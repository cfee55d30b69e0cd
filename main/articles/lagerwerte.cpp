#include "main/articles/lagerwerte.h"

namespace artikel {

namespace {

// A sum of products of decimal columns: exact on the server kind, a double on the embedded
// one, taken to four places.
std::optional<text::Currency> betrag(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return text::Currency::fromVariant(v);
}

QString geld(const std::optional<text::Currency> &b)
{
    return b ? b->toGermanText(2) : QString();
}

} // namespace

Lagerwertsummen lagerwertsummen_lesen(const std::function<QVariant(int feld)> &feld)
{
    Lagerwertsummen s;
    s.ek = betrag(feld(0));
    s.vk_netto = betrag(feld(1));
    s.vk_brutto = betrag(feld(2));
    if (const QVariant n = feld(3); !n.isNull())
        s.anzahl = n.toLongLong();
    if (const auto menge = betrag(feld(4)))
        s.menge = posten::Dezimal::aus_currency(*menge);
    s.beschaffungskosten = betrag(feld(5));
    s.ek_je_satz[0] = betrag(feld(6));
    s.ek_je_satz[1] = betrag(feld(7));
    return s;
}

Lagerwerttexte lagerwerttexte(const Lagerwertsummen &s, const posten::Dezimal (&saetze)[2])
{
    Lagerwerttexte t;
    t.ek = geld(s.ek);
    t.vk_netto = geld(s.vk_netto);
    t.vk_brutto = geld(s.vk_brutto);
    if (s.vk_netto && s.vk_brutto)
        t.mwst = geld(s.vk_brutto->rounded(2) - s.vk_netto->rounded(2));
    t.beschaffungskosten = geld(s.beschaffungskosten);
    if (s.anzahl)
        t.anzahl = QString::number(*s.anzahl);
    if (s.menge)
        t.menge = s.menge->deutsch();
    // The total adds the two gross values as they are shown, in cents.
    text::Currency brutto;
    for (int i = 0; i < 2; ++i) {
        if (!s.ek_je_satz[i])
            continue;
        const text::Currency wert =
            (*s.ek_je_satz[i] * (1.0 + saetze[i].toDouble() / 100.0)).rounded(2);
        t.ek_je_satz[i] = geld(wert);
        brutto += wert;
    }
    t.ek_brutto = geld(brutto);
    return t;
}

} // namespace artikel
