/*
 * Translates a database column name into a German grid heading in two stages. The whole name is
 * looked up in a table of fixed headings first; on a miss, a name with underscores is split and
 * its parts are looked up one by one in a second table of short words. What neither table knows
 * keeps its spelling, so a new column still gets a usable heading. Both tables are constant, are
 * built on first use and expect lower-case keys, because the lookups lower the name before they
 * search.
 */
#include "main/core/spaltentitel.h"

#include <QHash>
#include <QStringList>

namespace Public {

namespace {

// Keys in lower case: the databases compare column names without regard to case.
const QHash<QString, QString> &ganze_namen()
{
    // An entry here wins over the word-by-word way: "Ku_Nr" becomes "Kd.-Nr.", where the word
    // table would give "Kunde Nr.". A name without an underscore can be translated in this table
    // alone, which is why "kto" stands here as well as among the words. A key with a capital
    // letter would never be found.
    static const QHash<QString, QString> namen = {
        {QStringLiteral("timestamp1"), QStringLiteral("Zeitstempel")},
        {QStringLiteral("position1"), QStringLiteral("Position")},
        {QStringLiteral("art_id"), QStringLiteral("Artikel-ID")},
        {QStringLiteral("artikel_id"), QStringLiteral("Artikel-ID")},
        {QStringLiteral("ku_id"), QStringLiteral("Kunden-ID")},
        {QStringLiteral("kunde_id"), QStringLiteral("Kunden-ID")},
        {QStringLiteral("kunden_id"), QStringLiteral("Kunden-ID")},
        {QStringLiteral("mandant_id"), QStringLiteral("Mandanten-ID")},
        {QStringLiteral("mitarbeiter_id"), QStringLiteral("Mitarbeiter-ID")},
        {QStringLiteral("lieferant_id"), QStringLiteral("Lieferanten-ID")},
        {QStringLiteral("ku_nr"), QStringLiteral("Kd.-Nr.")},
        {QStringLiteral("artikel_nr"), QStringLiteral("Art.-Nr.")},
        {QStringLiteral("verkartikel_nr"), QStringLiteral("Art.-Nr. Verkauf")},
        {QStringLiteral("artnr"), QStringLiteral("Art.-Nr.")},
        {QStringLiteral("artikel_bezeichnung"), QStringLiteral("Artikelbezeichnung")},
        {QStringLiteral("re_nr"), QStringLiteral("Re.-Nr.")},
        {QStringLiteral("rechnung_nr"), QStringLiteral("Re.-Nr.")},
        {QStringLiteral("re_status"), QStringLiteral("Rechnungsstatus")},
        {QStringLiteral("ls_nr"), QStringLiteral("LS-Nr.")},
        {QStringLiteral("lieferschein_nr"), QStringLiteral("LS-Nr.")},
        {QStringLiteral("ls_status"), QStringLiteral("Lieferscheinstatus")},
        {QStringLiteral("angebot_nr"), QStringLiteral("Angebots-Nr.")},
        {QStringLiteral("bestellung_nummer"), QStringLiteral("Bestellnummer")},
        {QStringLiteral("bestellungnr"), QStringLiteral("Bestell-Nr.")},
        {QStringLiteral("lierantid"), QStringLiteral("Lieferanten-ID")},
        {QStringLiteral("lieferant1"), QStringLiteral("Lieferant 1")},
        {QStringLiteral("lieferant2"), QStringLiteral("Lieferant 2")},
        {QStringLiteral("lieferant3"), QStringLiteral("Lieferant 3")},
        {QStringLiteral("beleg_nr"), QStringLiteral("Beleg-Nr.")},
        {QStringLiteral("beleg_art"), QStringLiteral("Belegart")},
        {QStringLiteral("liste_nr"), QStringLiteral("Listen-Nr.")},
        {QStringLiteral("liste_status"), QStringLiteral("Listenstatus")},
        {QStringLiteral("mitarbeiter_nr"), QStringLiteral("Mitarbeiter-Nr.")},
        {QStringLiteral("mandant_nr"), QStringLiteral("Mandanten-Nr.")},
        {QStringLiteral("lieferant_nr"), QStringLiteral("Lief.-Nr.")},
        {QStringLiteral("name_spez_name"), QStringLiteral("Namenszusatz")},
        {QStringLiteral("zahlung_ziel"), QStringLiteral("Zahlungsziel")},
        {QStringLiteral("zahlung_status"), QStringLiteral("Zahlungsstatus")},
        {QStringLiteral("zahlung_datum"), QStringLiteral("Zahlungsdatum")},
        {QStringLiteral("verkauf_datum"), QStringLiteral("Verkaufsdatum")},
        {QStringLiteral("verkauf_zeit"), QStringLiteral("Verkaufszeit")},
        {QStringLiteral("verkauf_art"), QStringLiteral("Verkaufsart")},
        {QStringLiteral("erstellung_datum"), QStringLiteral("Erstellungsdatum")},
        {QStringLiteral("ku_status"), QStringLiteral("Kundenstatus")},
        {QStringLiteral("kto_inhaber"), QStringLiteral("Kontoinhaber")},
        {QStringLiteral("kto"), QStringLiteral("Konto")},
        {QStringLiteral("mwst"), QStringLiteral("MwSt.")},
        {QStringLiteral("angebotsgebuehr"), QStringLiteral("Angebotsgebühr")},
        {QStringLiteral("status"), QStringLiteral("Status")},
        {QStringLiteral("vzweck1"), QStringLiteral("Zweck 1")},
        {QStringLiteral("vzweck2"), QStringLiteral("Zweck 2")},
        {QStringLiteral("mwst_satz"), QStringLiteral("MwSt.-Satz")},
        {QStringLiteral("e_mail"), QStringLiteral("E-Mail")},
        {QStringLiteral("barcode"), QStringLiteral("Barcode")},
        {QStringLiteral("einzelne_sn"), QStringLiteral("Einzel-SN")},
        {QStringLiteral("id_nummertermin"), QStringLiteral("Termin-ID")},
        {QStringLiteral("we_menge"), QStringLiteral("Menge Wareneingang")},
        {QStringLiteral("best_buchung_menge"), QStringLiteral("gebuchte Menge")},
        {QStringLiteral("soll_menge"), QStringLiteral("Buchbestand")},
        {QStringLiteral("gezählt_menge"), QStringLiteral("gezählte Menge")},
        {QStringLiteral("korrekturgrund"), QStringLiteral("Korrekturgrund")},
        {QStringLiteral("korrigiertbestimlager"), QStringLiteral("korrigiert im Lager")},
        {QStringLiteral("ean"), QStringLiteral("EAN")},
        {QStringLiteral("menge"), QStringLiteral("Menge")},
        {QStringLiteral("empfaenger_plz_ort"), QStringLiteral("Empfänger PLZ/Ort")},
    };
    // Handed out by reference on purpose: spaltentitel compares an iterator from one call with the
    // end from another, which is valid only while both calls reach the same hash.
    return namen;
}

// Short or spelt-out words of column names, in lower case.
const QHash<QString, QString> &woerter()
{
    // These entries serve parts of a name with underscores, never a whole name. Some change just
    // the case, so that headings look alike: "VK_Netto" and "vk_NETTO" both become "VK netto". A
    // word added here changes the heading of each column that contains it as a part and has no
    // entry in ganze_namen.
    static const QHash<QString, QString> w = {
        {QStringLiteral("nr"), QStringLiteral("Nr.")},
        {QStringLiteral("id"), QStringLiteral("ID")},
        {QStringLiteral("status"), QStringLiteral("Status")},
        {QStringLiteral("ku"), QStringLiteral("Kunde")},
        {QStringLiteral("re"), QStringLiteral("Rechnung")},
        {QStringLiteral("ls"), QStringLiteral("Lieferschein")},
        {QStringLiteral("vk"), QStringLiteral("VK")},
        {QStringLiteral("ek"), QStringLiteral("EK")},
        {QStringLiteral("mwst"), QStringLiteral("MwSt.")},
        {QStringLiteral("gesamt"), QStringLiteral("gesamt")},
        {QStringLiteral("netto"), QStringLiteral("netto")},
        {QStringLiteral("brutto"), QStringLiteral("brutto")},
        {QStringLiteral("empfaenger"), QStringLiteral("Empfänger")},
        {QStringLiteral("geaendert"), QStringLiteral("geändert")},
        {QStringLiteral("gueltig"), QStringLiteral("gültig")},
        {QStringLiteral("kto"), QStringLiteral("Konto")},
        {QStringLiteral("mwst"), QStringLiteral("MwSt.")},
        {QStringLiteral("angebotsgebuehr"), QStringLiteral("Angebotsgebühr")},
        {QStringLiteral("sn"), QStringLiteral("Seriennummer")},
    };
    return w;
}

} // namespace

// The way back does not exist: "art_id" and "artikel_id" both give "Artikel-ID", so a heading
// cannot identify its column. An empty name comes back empty.
QString spaltentitel(const QString &feld)
{
    // Lowering covers umlauts too, so "GEZÄHLT_MENGE" finds the key "gezählt_menge".
    const auto ganz = ganze_namen().constFind(feld.toLower());
    if (ganz != ganze_namen().constEnd())
        return *ganz;
    // A single unknown word leaves here untouched. Without this exit it would run through the word
    // table as its own only part, and a column "Netto" would turn into "netto", "Ku" into "Kunde".
    if (!feld.contains(QLatin1Char('_')))
        return feld;
    // Skipping empty parts keeps leading, trailing and doubled underscores from leaving stray
    // blanks: "_VK__Netto" gives "VK" and "Netto". A name made of underscores alone leaves no
    // parts and ends as an empty heading.
    QStringList teile = feld.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // The loop variable is a reference, so a hit replaces the part inside the list that is joined
    // below.
    for (QString &t : teile) {
        // Just the search key is lowered; a part without a hit keeps its own capitals: "Lager_NR"
        // becomes "Lager Nr.".
        const auto wort = woerter().constFind(t.toLower());
        if (wort != woerter().constEnd())
            t = *wort;
    }
    return teile.join(QLatin1Char(' '));
}

} // namespace Public
