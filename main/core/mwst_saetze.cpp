/*
 * Turns a stored preset number and two own rates into the pair of VAT rates the program works
 * with, and writes such a setting back. Both sources, config.ini and the company values in the
 * database, pass through the same parsing, so a value means the same wherever it was kept. Reading
 * prefers the database and uses config.ini as the fallback or as the first value to hand over. The
 * loader then copies the resulting pair into the global rates, while the entry lookup works on
 * lists alone.
 */
#include "main/core/mwst_saetze.h"

#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/firmenwerte.h"
#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <cmath>

namespace Public {

namespace {

const QString sektion = QStringLiteral("Programmeinstellungen");
const QString objekt = QStringLiteral("MwSt");
const QString schluessel_vorgabe = QStringLiteral("Option_MwSt_Satz_Vorgabe");
const QString schluessel_satz_1 = QStringLiteral("MwSt_Satz_1");
const QString schluessel_satz_2 = QStringLiteral("MwSt_Satz_2");

// A rate as stored: "." as decimal point ("7,5" and "7.5" are 7.5).
QString satz_text(const QString &wert)
{
    return text::numberText(text::Val(komma_zu_punkt(wert)));
}

// Own rates are filled in for preset 3 only. With presets 0 to 2 they stay empty, so leftover
// rates in the source cannot make two equal presets compare as different.
MwStEinstellung einstellung_aus(const QString &vorgabe, const QString &satz_1,
                                const QString &satz_2)
{
    MwStEinstellung e;
    // "1.5" or "4" is no preset.
    const double zahl = text::Val(vorgabe);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. The -1 makes mwst_saetze return an empty list.
    e.vorgabe = zahl == std::floor(zahl) && zahl >= 0 && zahl <= 3 ? static_cast<int>(zahl) : -1;
    if (e.vorgabe == 3) {
        e.satz_1 = satz_text(satz_1);
        e.satz_2 = satz_text(satz_2);
    }
    return e;
}

void protokollieren(const ado::Error &fehler)
{
    fehler_protokollieren(fehler.number, fehler.description,
                          QStringLiteral("MwSt-Sätze der Datenbank"));
}

// The setting of stored values; nothing when none is stored.
std::optional<MwStEinstellung> gespeicherte_einstellung(const QMap<QString, QString> &werte)
{
    // The preset key alone decides whether a setting exists; a missing rate is read as an empty
    // text.
    if (!werte.contains(schluessel_vorgabe))
        return std::nullopt;
    return einstellung_aus(werte.value(schluessel_vorgabe), werte.value(schluessel_satz_1),
                           werte.value(schluessel_satz_2));
}

QVector<std::pair<QString, QString>> zeilen(const MwStEinstellung &einstellung)
{
    return {{schluessel_vorgabe, QString::number(einstellung.vorgabe)},
            {schluessel_satz_1, einstellung.satz_1},
            {schluessel_satz_2, einstellung.satz_2}};
}

} // namespace

namespace {

// A rate as a box or a list entry shows it: the stored or the German form, one trailing "%"
// allowed ("7 %").
std::optional<text::Currency> satz_lesen(const QString &text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return eingabe::gezeigte_zahl_lesen(t);
}

} // namespace

int mwst_eintrag(const QStringList &eintraege, const QString &satz)
{
    // Rates are compared as numbers, so "7 %" finds " 7". Leaving early on unreadable text
    // matters: two empty optionals compare equal and would match an unreadable entry.
    const std::optional<text::Currency> gesucht = satz_lesen(satz);
    if (!gesucht)
        return -1;
    for (int i = 0; i < eintraege.size(); ++i)
        if (satz_lesen(eintraege.at(i)) == gesucht)
            return i;
    return -1;
}

QStringList mwst_saetze(const MwStEinstellung &einstellung)
{
    switch (einstellung.vorgabe) {
    case 0:
        return {QStringLiteral("19"), QStringLiteral(" 7")};
    case 1:
        return {QStringLiteral("20"), QStringLiteral("10")};
    case 2:
        return {QStringLiteral("16"), QStringLiteral(" 7")};
    case 3:
        return {einstellung.satz_1, einstellung.satz_2};
    default:
        return {};
    }
}

std::optional<MwStEinstellung> mwst_einstellung_aus_config_ini()
{
    const QString vorgabe = config_ini_lesen(sektion, schluessel_vorgabe);
    // A blank preset has to count as absent here, otherwise it would be parsed as a number and
    // could pass for a real choice.
    if (vorgabe.trimmed().isEmpty())
        return std::nullopt;
    return einstellung_aus(vorgabe, config_ini_lesen(sektion, schluessel_satz_1),
                           config_ini_lesen(sektion, schluessel_satz_2));
}

MwStEinstellung mwst_einstellung_lesen()
{
    // Read before the try block so that the catch branch can still return it when the database
    // fails, even during the hand-over.
    const std::optional<MwStEinstellung> ini = mwst_einstellung_aus_config_ini();
    if (Hauptfenster::AKT_MANDANT_ID <= 0)
        return ini.value_or(MwStEinstellung {});
    try {
        if (const auto gespeichert = gespeicherte_einstellung(firmenwerte_lesen(objekt)))
            return *gespeichert;
        if (!ini)
            return {};
        // Another workstation may hand its own over at the same moment: what is stored first
        // counts for both.
        return gespeicherte_einstellung(firmenwerte_uebernehmen(objekt, zeilen(*ini)))
            .value_or(*ini);
    } catch (const ado::Error &fehler) {
        protokollieren(fehler);
        return ini.value_or(MwStEinstellung {});
    }
}

void mwst_saetze_laden()
{
    const QStringList saetze = mwst_saetze(mwst_einstellung_lesen());
    // An unknown preset yields no pair, and the global rates then keep their previous values.
    if (saetze.size() != 2)
        return;
    MwSt_Satz_1 = saetze[0];
    MwSt_Satz_2 = saetze[1];
}

bool mwst_einstellung_speichern(const MwStEinstellung &einstellung)
{
    if (Hauptfenster::AKT_MANDANT_ID <= 0)
        return false;
    try {
        // The rates are written as given, without satz_text, so the caller supplies them in the
        // stored form.
        firmenwerte_schreiben(objekt, zeilen(einstellung));
        return true;
    } catch (const ado::Error &fehler) {
        protokollieren(fehler);
        return false;
    }
}

} // namespace Public
