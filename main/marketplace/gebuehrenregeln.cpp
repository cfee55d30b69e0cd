/*
 * Builds the table of fee rules once and moves their values between config.ini and a key-to-text
 * map. regeln() is the shared base: reading, defaults, the default test and the save walk it in
 * the same order, so a rule added there takes part in each of them. speichern checks the complete
 * map before it opens a batch and stores the normalised texts. regeln_pruefen stands apart: it
 * works on the texts of one band table, and speichern does not call it, so a caller who wants both
 * must call both.
 */
#include "main/marketplace/gebuehrenregeln.h"

#include "main/marketplace/gebuehrenrechnung.h"
#include "platform/ini/ini.h"
#include "platform/text/currency.h"

namespace gebuehren {

namespace {

const char *const spaltenname_provision[] = {"Preis von", "Preis bis", "Provision %",
                                             "pauschale Gebühr"};
const char *const spaltenname_einstellung[] = {"Preis von", "Preis bis", "Gebühr"};

// One row per band, columns a to d; values use the decimal point, the stored form. Each flat
// amount equals what the lower bands add up to at their rates: 5 % of 50 is 2.5, plus 4 % of 450
// gives 20.50, plus 2 % of 1500 gives 50.50. A changed bound or rate therefore also moves the flat
// amounts of the rows below it.
const char *const standard_provision[4][4] = {{"1", "50", "5", "0"},
                                              {"50.01", "500", "4", "2.5"},
                                              {"500.01", "2000", "2", "20.50"},
                                              {"2000.01", "1000000", "0", "50.50"}};
// Row 0 belongs to key number 10, row 6 to number 16. The last row is blank by default but still
// has its three keys, which are read and saved like the others.
const char *const standard_einstellung[7][3] = {{"1", "1.99", "0.25"},
                                                {"2", "9.99", "0.45"},
                                                {"10", "24.99", "0.8"},
                                                {"25", "99.99", "1.60"},
                                                {"100", "249.99", "3.20"},
                                                {"250", "100000", "4.8"},
                                                {"", "", ""}};

// A rule with its texts spelled out, because key and box name cannot be derived from each other:
// ebay_geb_geb_fettdruck belongs to txt_geb_fettdruck. The texts are UTF-8 and may hold umlauts,
// even in keys, so they are converted with fromUtf8.
struct Weitere
{
    const char *schluessel;
    const char *feld;
    const char *standard;
    const char *name;
};
// The keys must stay spelled exactly as here: a renamed key no longer finds the value a user has
// stored. The order of the rows is also their order in the save.
const Weitere weitere[] = {
    {"ebay_geb_sofort_kauf", "txt_geb_sofort_kauf", "0.10", "Sofort Kaufen"},
    {"ebay_geb_untertitel", "txt_geb_untertitel", "0.50", "Untertitel"},
    {"ebay_geb_geb_fettdruck", "txt_geb_fettdruck", "0.85", "Fettschrift"},
    {"ebay_geb_top_angebot", "txt_geb_top_angebot", "12.95", "Kategorie TOP-Angebote"},
    {"ebay_geb_highlight", "txt_geb_highlight", "1.50", "Highlight"},
    {"ebay_geb_galerie", "txt_geb_galerie", "0.75", "Galerie"},
    {"ebay_geb_top_galerie", "txt_geb_top_galerie", "12.95", "TOP Galerie"},
    {"ebay_geb_startzeitplan", "txt_geb_startzeitplan", "0.10", "Startzeitplanung"},
    {"ebay_geb_angebotsvorlagen", "txt_geb_angebotsvorlagen", "0.10", "Angebotsvorlagen"},
    {"ebay_geb_geb_in_2_kategorie", "txt_geb_in_2_kategorie", "2", "In zwei Kategorien einstellen"},
    {"ebay_geb_auktion_autos", "txt_geb_autos", "10.00", "Autos, Boote,Flugzeuge"},
    {"ebay_geb_auktion_motorräder", "txt_geb_motorräder", "10.00", "Motorräder"},
    {"ebay_geb_bildpreis", "txt_geb_bildpreis", "0.15", "Preis ab dem 2. Bild"},
    {"ebay_geb_dia_show", "txt_geb_dia_show", "0.25", "Bilder Schau"},
    {"ebay_geb_xxl_foto", "txt_geb_xxl_foto", "0.75", "XXL Foto"},
    {"ebay_geb_bilder_paket", "txt_geb_bilder_paket", "1.50", "Bilderpaket"},
    {"txt_geb_verk_prov_autos_bis_10000", "txt_geb_verk_prov_autos_bis_10000", "40.00",
     "Autos, Boote,Flugzeuge bis 9999,99 €"},
    {"txt_geb_verk_prov_autos_bis_10000_prozent", "txt_geb_verk_prov_autos_bis_10000_prozent",
     "0.0", "zuzüglich weiterer Zuschlag von"},
    {"txt_geb_verk_prov_autos_ab_10000", "txt_geb_verk_prov_autos_ab_10000", "40.00",
     "Autos, Boote,Flugzeuge ab 10000,00 €"},
    {"txt_geb_verk_prov_motorräder", "txt_geb_verk_prov_motorräder", "20.00",
     "Motorräder (Verkaufsprovision)"},
};

// Column and row number form both names: 'b' and 2 give ebay_geb_b2 and txt_geb_b2. Column d, the
// flat amount, is the one band column that does not count in standard_noetig.
Regel bandregel(char spalte, int zeile, const char *standard, const QString &name)
{
    const QString stelle = QLatin1Char(spalte) + QString::number(zeile);
    return {QStringLiteral("ebay_geb_") + stelle, QStringLiteral("txt_geb_") + stelle,
            QString::fromUtf8(standard), name, spalte != 'd'};
}

std::vector<Regel> alle_regeln()
{
    std::vector<Regel> r;
    const char spalten[] = {'a', 'b', 'c', 'd'};
    // The outer loop runs over the columns, so the order is a1 to a4, then b1 to b4; the default
    // tables are indexed the other way round, row first.
    for (int s = 0; s < 4; ++s)
        for (int zeile = 1; zeile <= 4; ++zeile)
            r.push_back(bandregel(spalten[s], zeile, standard_provision[zeile - 1][s],
                                  QStringLiteral("Verkaufsprovision, Regel %1: %2")
                                      .arg(zeile)
                                      .arg(QString::fromUtf8(spaltenname_provision[s]))));
    // Key numbers start at 10 to stay apart from the rows 1 to 4 above, while messages count from
    // 1. Key a12 reads default row 2, "10", and is named "Einstellgebühren, Regel 3: Preis von".
    for (int s = 0; s < 3; ++s)
        for (int zeile = 10; zeile <= 16; ++zeile)
            r.push_back(bandregel(spalten[s], zeile, standard_einstellung[zeile - 10][s],
                                  QStringLiteral("Einstellgebühren, Regel %1: %2")
                                      .arg(zeile - 9)
                                      .arg(QString::fromUtf8(spaltenname_einstellung[s]))));
    for (const Weitere &w : weitere)
        r.push_back({QString::fromUtf8(w.schluessel), QString::fromUtf8(w.feld),
                     QString::fromUtf8(w.standard), QString::fromUtf8(w.name), false});
    return r;
}

// A stored value is empty or a plain non-negative number with "." as decimal point.
bool gueltig(const QString &normal)
{
    // A blank box is a valid value, so a rule can be cleared and saved.
    if (normal.isEmpty())
        return true;
    const auto zahl = text::Currency::fromText(normal);
    // The optional is tested before it is read, so text that is no number is refused here too. A
    // leading plus has its own test and is refused even before a valid amount.
    return zahl && *zahl >= text::Currency() && !normal.startsWith(QLatin1Char('+'));
}

const QString cr = QStringLiteral("\r");

} // namespace

// Built at the first call and unchanged afterwards, so references and the pointers from regel()
// stay valid while the program runs.
const std::vector<Regel> &regeln()
{
    static const std::vector<Regel> alle = alle_regeln();
    return alle;
}

// Searches the table from the front and compares keys exactly, including case. An unknown key
// gives nullptr, which the caller must test for.
const Regel *regel(const QString &schluessel)
{
    for (const Regel &r : regeln()) {
        if (r.schluessel == schluessel)
            return &r;
    }
    return nullptr;
}

// One snapshot serves the whole loop instead of opening the file per key. The values are passed on
// without normalising or checking.
Regelwerte regeln_lesen()
{
    const ini::Snapshot datei(ini::configPath());
    Regelwerte werte;
    for (const Regel &r : regeln())
        werte.insert(r.schluessel, datei.value(sektion, r.schluessel));
    return werte;
}

// Has the same keys as regeln_lesen(), so either map can fill the boxes or go to speichern.
Regelwerte standardwerte()
{
    Regelwerte werte;
    for (const Regel &r : regeln())
        werte.insert(r.schluessel, r.standard);
    return werte;
}

// One filled bound or rate is enough for false, and "0" counts as filled. A map with nothing but a
// flat amount in d2 still gives true.
bool standard_noetig(const Regelwerte &werte)
{
    for (const Regel &r : regeln()) {
        if (r.band_oder_satz && !werte.value(r.schluessel).trimmed().isEmpty())
            return false;
    }
    return true;
}

// " 0,25 " becomes "0.25". Points already there are kept, so "1.234,50" becomes "1.234.50".
QString normalisiert(const QString &wert)
{
    return QString(wert).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
}

// A key absent from the map is set to empty text, so callers must pass the complete map, not just
// the changed values.
QString speichern(const Regelwerte &werte)
{
    // A full pass before the batch exists: a bad value in the last rule must not leave earlier
    // ones written. It stops at the first bad value and quotes it as typed, not as normalised.
    for (const Regel &r : regeln()) {
        const QString wert = werte.value(r.schluessel);
        if (!gueltig(normalisiert(wert)))
            return QStringLiteral("Im Feld \"") + r.name + QStringLiteral("\" steht \"") + wert
                + QStringLiteral("\". Das ist kein gültiger Betrag (zum Beispiel 0,25 oder 12).")
                + cr + QStringLiteral("Es wurde nichts gespeichert.");
    }
    ini::Batch batch(ini::configPath());
    for (const Regel &r : regeln())
        batch.set(sektion, r.schluessel, normalisiert(werte.value(r.schluessel)));
    if (!batch.commit())
        return QStringLiteral("Die Berechnung Grundlagen konnten nicht gespeichert werden.") + cr
            + batch.error();
    return {};
}

// Four passes, so the report is grouped by kind of finding and one band can appear several times.
// The bands must come in table order, since the second pass compares neighbours.
QString regeln_pruefen(const std::vector<std::pair<QString, QString>> &baender)
{
    // Tests the text and not the amount: "0" is filled, blanks alone are not.
    const auto gefuellt = [](const QString &t) {
        return !t.trimmed().isEmpty();
    };
    QString bericht;
    for (const auto &[von, bis] : baender) {
        // Both bounds go through punktwert, so comma and point compare alike: VON "50,01" with BIS
        // "50" is reported.
        if (gefuellt(von) && gefuellt(bis) && punktwert(bis) < punktwert(von))
            bericht += QStringLiteral("Der Preis VON: ") + von
                + QStringLiteral(" ist größer als der Preis BIS :") + bis + QStringLiteral("!") + cr
                + QStringLiteral("Um Fehler bei der späteren Berechnung zu vermeiden, muss der "
                                 "Preis BIS mindestens 0.01 größer als der Preis VON sein.")
                + cr + cr;
    }
    // Starts at 1 because the first band has no predecessor; an empty or one-row table skips the
    // loop. BIS 500 followed by VON 400 is reported.
    for (std::size_t i = 1; i < baender.size(); ++i) {
        const QString &von = baender[i].first;
        const QString &bis_davor = baender[i - 1].second;
        if (gefuellt(von) && gefuellt(bis_davor) && punktwert(bis_davor) > punktwert(von))
            bericht += QStringLiteral("Der Preis VON: ") + von
                + QStringLiteral(" ist kleiner als der Preis BIS :") + bis_davor
                + QStringLiteral(" der vorherigen Regel!") + cr
                + QStringLiteral("Um Fehler bei der späteren Berechnung zu vermeiden, muss der "
                                 "Preis VON größer als der Preis BIS der vorherigen Regel sein.")
                + cr + cr;
    }
    // This pass and the next find half-filled bands. A wholly blank band passes both, as the last
    // default listing row does.
    for (const auto &[von, bis] : baender) {
        if (!gefuellt(von) && gefuellt(bis))
            bericht += QStringLiteral("Der Preis BIS: ") + bis
                + QStringLiteral(" ist angegeben, aber der Preis VON fehlt.") + cr
                + QStringLiteral("Um Fehler bei der späteren Berechnung zu vermeiden, muss zu "
                                 "jedem Preis BIS auch ein Preis VON angegeben sein.")
                + cr + cr;
    }
    for (const auto &[von, bis] : baender) {
        if (gefuellt(von) && !gefuellt(bis))
            bericht += QStringLiteral("Der Preis VON: ") + von
                + QStringLiteral(" ist größer 0. Dann muss der Preis BIS größer ") + von
                + QStringLiteral(" sein.") + cr + cr;
    }
    return bericht.isEmpty() ? QStringLiteral("Keine Fehler gefunden.") : bericht;
}

} // namespace gebuehren
