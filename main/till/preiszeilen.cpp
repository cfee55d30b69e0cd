/*
 * Turns the price variables in Public into the finished text rows of the price window. Prices are
 * read as numbers to decide whether a row appears, then rounded and formatted by preis_anzeigen.
 * Nothing in Public is changed, so the caller must have set the prices first.
 */
#include "main/till/preiszeilen.h"

#include "main/core/betraege.h"
#include "main/core/preisfindung.h"
#include "platform/text/vb.h"

namespace till {

namespace {

double preiszahl(const QString &text)
{
    // Val stops at a comma, so "12,50" would count as 12 without the conversion. Empty text gives
    // 0, which hides the row.
    return text::Val(Public::komma_zu_punkt(text));
}

} // namespace

QString preis_anzeigen(const QString &betrag)
{
    return Public::betrag_formatieren(text::roundCommercial(preiszahl(betrag), 2));
}

QVector<Preiszeile> preiszeilen(const QString &einheit)
{
    using namespace Public;
    QVector<Preiszeile> zeilen;
    const auto zeile = [&](const QString &name, const QString &info, const QString &netto,
                           const QString &brutto) {
        zeilen << Preiszeile {name, info, preis_anzeigen(netto), preis_anzeigen(brutto)};
    };
    // For a packaging unit the other prices do not apply: the result is its single row, or empty
    // if its gross price is not above 0.
    if (einheit != VPE_Stueck) {
        if (preiszahl(Preis_VPE_brutto) > 0)
            zeile(Preis_VPE_Bezeichnung,
                  QStringLiteral("Verpackungseinheit: ") + Preis_VPE_Bezeichnung
                      + QStringLiteral(" (inkl. ggf. Mehrpreis)"),
                  Preis_VPE_netto, Preis_VPE_brutto);
        return zeilen;
    }
    // From here the net price decides, and the order of the tests is the order on screen. With
    // only a standard and an offer price set, they become rows 1 and 2.
    if (preiszahl(Preis_VK_netto) > 0)
        zeile(QStringLiteral("Standard VK:"), QString(), Preis_VK_netto, Preis_VK_brutto);
    if (preiszahl(Preis_Kundenpreis_netto) > 0)
        zeile(QStringLiteral("letzter VK/Kunde:"),
              QStringLiteral("zuletzt verwendeter VK bei aktuellen Kunden"),
              Preis_Kundenpreis_netto, Preis_Kundenpreis_brutto);
    if (preiszahl(Preis_Preisgruppe_netto) > 0)
        zeile(QStringLiteral("VK ") + Preis_Preisgruppe,
              QStringLiteral("VK Preisgruppe ") + Preis_Preisgruppe
                  + QStringLiteral(" (im aktuellen Verkaufsvorgang ausgewählt)"),
              Preis_Preisgruppe_netto, Preis_Preisgruppe_brutto);
    if (preiszahl(Preis_Angebot_netto) > 0)
        zeile(QStringLiteral("Angebotspreis"),
              QStringLiteral("akt. Angebospreis des aktuellen Artikel"), Preis_Angebot_netto,
              Preis_Angebot_brutto);
    if (preiszahl(Preis_Mengenpreis_netto) > 0)
        zeile(QStringLiteral("Mengenrabatt"),
              QStringLiteral("VPE Preis bei Verkaufsmenge ") + Preis_Menge
                  + QStringLiteral(" (ohne Mehrpreis)"),
              Preis_Mengenpreis_netto, Preis_Mengenpreis_brutto);
    return zeilen;
}

} // namespace till
