/*
 * Reads and stores a company's country and currency, with the shared database as the main source
 * and config.ini as the fallback. One table, landwerte, ties each key to its field, so reading,
 * handing over and saving all loop over the same three entries. Reading also writes: values found
 * only in config.ini are passed to the database on the way.
 */
#include "main/core/landeinstellung.h"

#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/firmenwerte.h"
#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"

#include <QVector>

namespace Public {

namespace {

const QString land_sektion = QStringLiteral("Programmeinstellungen");
const QString land_objekt = QStringLiteral("Land");
const QString schluessel_land = QStringLiteral("Combo_Land");
const QString schluessel_name = QStringLiteral("txt_währung_name");
const QString schluessel_kurz = QStringLiteral("txt_währung_Kurzname");

void land_protokollieren(const ado::Error &fehler)
{
    fehler_protokollieren(fehler.number, fehler.description,
                          QStringLiteral("Land und Währung der Datenbank"));
}

// The key is held by reference, so the constants above must be defined before the table that
// refers to them.
struct Landwert
{
    const QString &schluessel;
    QString Landeinstellung::*feld;
};
const Landwert landwerte[] = {{schluessel_land, &Landeinstellung::land},
                              {schluessel_name, &Landeinstellung::waehrung_name},
                              {schluessel_kurz, &Landeinstellung::waehrung_kurzname}};

} // namespace

Landeinstellung landeinstellung_aus_config_ini()
{
    Landeinstellung e;
    for (const Landwert &w : landwerte)
        e.*w.feld = config_ini_lesen(land_sektion, w.schluessel);
    return e;
}

Landeinstellung landeinstellung_lesen()
{
    const Landeinstellung ini = landeinstellung_aus_config_ini();
    // Without a company there is no place to look in the database, and nothing is handed over.
    if (Hauptfenster::AKT_MANDANT_ID <= 0)
        return ini;
    try {
        QMap<QString, QString> gespeichert = firmenwerte_lesen(land_objekt);
        QVector<std::pair<QString, QString>> uebernehmen;
        // A key stored with an empty value counts as present, so a country deliberately left empty
        // is not refilled from config.ini.
        for (const Landwert &w : landwerte)
            if (!gespeichert.contains(w.schluessel) && !(ini.*w.feld).isEmpty())
                uebernehmen.append({w.schluessel, ini.*w.feld});
        // Another workstation may hand its own over at the same moment: what is stored first
        // counts for both.
        if (!uebernehmen.isEmpty())
            gespeichert = firmenwerte_uebernehmen(land_objekt, uebernehmen);
        // Built from the database's values alone: after a handover these are the ones it returned,
        // which may differ from this workstation's.
        Landeinstellung e;
        for (const Landwert &w : landwerte)
            e.*w.feld = gespeichert.value(w.schluessel);
        return e;
    } catch (const ado::Error &fehler) {
        // A failure while reading or handing over yields config.ini's values as a whole, never a
        // mixture of both sources.
        land_protokollieren(fehler);
        return ini;
    }
}

QString firmenland(const Landeinstellung &einstellung)
{
    return einstellung.land.isEmpty() ? QStringLiteral("Deutschland") : einstellung.land;
}

bool landeinstellung_speichern(const Landeinstellung &einstellung)
{
    if (Hauptfenster::AKT_MANDANT_ID <= 0)
        return false;
    QVector<std::pair<QString, QString>> zeilen;
    // Empty fields are written too, and from then on they count as stored for
    // landeinstellung_lesen.
    for (const Landwert &w : landwerte)
        zeilen.append({w.schluessel, einstellung.*w.feld});
    try {
        firmenwerte_schreiben(land_objekt, zeilen);
        return true;
    } catch (const ado::Error &fehler) {
        land_protokollieren(fehler);
        return false;
    }
}

const QVector<Landvorgabe> &landvorgaben()
{
    // Built on the first call and kept, so the returned reference stays valid. The rates are text
    // with a decimal point, such as "2.5".
    static const QVector<Landvorgabe> liste = {
        {QStringLiteral("Deutschland"), QStringLiteral("Euro"), QStringLiteral("€"),
         QStringLiteral("19"), QStringLiteral("7")},
        {QStringLiteral("Schweiz"), QStringLiteral("CHF"), QStringLiteral("Fr"),
         QStringLiteral("8"), QStringLiteral("2.5")},
        {QStringLiteral("Österreich"), QStringLiteral("Euro"), QStringLiteral("€"),
         QStringLiteral("20"), QStringLiteral("10")},
    };
    return liste;
}

QStringList laenderliste()
{
    QStringList l;
    for (const Landvorgabe &v : landvorgaben())
        l << v.land;
    // This last entry has no Landvorgabe: its index 3 lies past the end of landvorgaben().
    return l << QStringLiteral("anderes");
}

} // namespace Public
