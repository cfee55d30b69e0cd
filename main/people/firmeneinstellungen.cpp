/*
 * Compares old and new settings and turns the differences into text parts. The audit sentence and
 * the count both come from the same list, so they can't disagree about what changed.
 */
#include "main/people/firmeneinstellungen.h"

#include <QStringList>

namespace people {

namespace {

// Appends the percent sign to each rate: "19" and "7" become "19 % / 7 %". No rates give "keine".
QString saetze(const Public::MwStEinstellung &e)
{
    QStringList s = Public::mwst_saetze(e);
    if (s.isEmpty())
        return QStringLiteral("keine");
    for (QString &satz : s)
        satz = satz.trimmed() + QStringLiteral(" %");
    return s.join(QStringLiteral(" / "));
}

QStringList aenderungen(const Public::MwStEinstellung &mwst_alt,
                        const Public::MwStEinstellung &mwst_neu,
                        const Public::Landeinstellung &land_alt,
                        const Public::Landeinstellung &land_neu)
{
    QStringList teile;
    // Adds a part only for differing values and shows an empty side as "(leer)", for instance
    // "Land: (leer) → Österreich".
    const auto teil = [&teile](const QString &was, const QString &alt, const QString &neu) {
        if (alt != neu)
            teile << was + QStringLiteral(": ") + (alt.isEmpty() ? QStringLiteral("(leer)") : alt)
                    + QStringLiteral(" → ") + (neu.isEmpty() ? QStringLiteral("(leer)") : neu);
    };
    // The VAT settings are compared as a whole and make one part, however many rates differ.
    if (mwst_alt != mwst_neu) {
        const QString alt = saetze(mwst_alt);
        const QString neu = saetze(mwst_neu);
        teile << QStringLiteral("MwSt.: ") + alt + QStringLiteral(" → ") + neu;
    }
    teil(QStringLiteral("Land"), land_alt.land, land_neu.land);
    teil(QStringLiteral("Währung"), land_alt.waehrung_name, land_neu.waehrung_name);
    teil(QStringLiteral("Währung Kurzname"), land_alt.waehrung_kurzname,
         land_neu.waehrung_kurzname);
    return teile;
}

} // namespace

QString einstellungsaenderung(const Public::MwStEinstellung &mwst_alt,
                              const Public::MwStEinstellung &mwst_neu,
                              const Public::Landeinstellung &land_alt,
                              const Public::Landeinstellung &land_neu)
{
    // No parts give an empty string without the introductory words, so a caller can test for
    // "nothing changed".
    const QStringList teile = aenderungen(mwst_alt, mwst_neu, land_alt, land_neu);
    if (teile.isEmpty())
        return {};
    return QStringLiteral("Einstellungen für alle Arbeitsplätze geändert: ")
        + teile.join(QStringLiteral("; "));
}

int einstellungsaenderungen(const Public::MwStEinstellung &mwst_alt,
                            const Public::MwStEinstellung &mwst_neu,
                            const Public::Landeinstellung &land_alt,
                            const Public::Landeinstellung &land_neu)
{
    // A change of two VAT rates plus the currency's short name counts 2: one part for VAT, one for
    // the name.
    return int(aenderungen(mwst_alt, mwst_neu, land_alt, land_neu).size());
}

} // namespace people
