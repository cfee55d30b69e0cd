#include "main/core/einstellungen.h"

#include "main/core/bestand.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "platform/text/vb.h"
#include "tools/demodaten/demodaten.h"

namespace demodaten {

namespace {

const QString ini_programm = QStringLiteral("Programmeinstellungen");

void config_ini_setzen(const QString &schluessel, const QString &wert,
                       const QString &sektion = ini_programm)
{
    Public::config_ini_schreiben(sektion, schluessel, wert);
    if (Public::config_ini_lesen(sektion, schluessel) != wert)
        throw Demofehler(QStringLiteral("config.ini: ") + schluessel
                         + QStringLiteral(" nicht geschrieben"));
}

struct Nummernkreis
{
    int rechnung; // the next invoice number
    int lieferschein; // the next delivery-note number
};

// Per company, in the order of the companies: a shop that began counting before this program.
const QVector<Nummernkreis> nummernkreise = {{10001, 5001}, {2001, 2001}};

// VAT, country and currency for the country of the first company, stored as the settings do;
// they are each company's own, so every company gets them. (The first steps and the settings
// window ask for the settings right here; the demo sets the shop up before anybody logs on.)
QString mwst_einstellen(const QVector<Firma> &firmen)
{
    const QString land = QStringLiteral("Deutschland");
    for (const Public::Landvorgabe &l : Public::landvorgaben()) {
        if (l.land != land)
            continue;
        const Public::MwStEinstellung mwst {3, l.satz_1, l.satz_2};
        const Public::Landeinstellung einstellung {land, l.waehrung_name, l.waehrung_kurzname};
        for (const Firma &firma : firmen) {
            Hauptfenster::AKT_MANDANT_ID = firma.id;
            const bool gespeichert = Public::mwst_einstellung_speichern(mwst)
                && Public::landeinstellung_speichern(einstellung);
            const bool gelesen = Public::landeinstellung_lesen() == einstellung
                && Public::mwst_einstellung_lesen() == mwst;
            Hauptfenster::AKT_MANDANT_ID = 0;
            if (!gespeichert || !gelesen)
                throw Demofehler(QStringLiteral("MwSt-Sätze, Land und Währung von ") + firma.name
                                 + QStringLiteral(" nicht gespeichert"));
        }
        return QStringLiteral("MwSt: %1 (%2 %, %3 %), Währung %4 (%5)")
            .arg(land, l.satz_1, l.satz_2, l.waehrung_name, l.waehrung_kurzname);
    }
    throw Demofehler(QStringLiteral("kein Land ") + land + QStringLiteral(" in den Vorgaben"));
}

// The number ranges through the program's own dialog, answered as a user would.
void nummernkreis_festlegen(const Firma &firma, const Nummernkreis &n)
{
    Hauptfenster::AKT_MANDANT_ID = firma.id;
    dialoge_beantworten({QString::number(n.rechnung), QString::number(n.lieferschein)});
    Public::nummernkreis_festlegen();
    const QStringList meldungen = dialoge_abschliessen();
    Hauptfenster::AKT_MANDANT_ID = 0;
    const auto hoechste = [&firma](const char *spalte) {
        return int(text::Val(abfrage(QStringLiteral("select max(%1) from Verkauf where "
                                                    "Mandant_ID = ?")
                                         .arg(QLatin1String(spalte)),
                                     {firma.id})));
    };
    if (hoechste("Rechnung_Nr") != n.rechnung - 1
        || hoechste("Lieferschein_Nr") != n.lieferschein - 1)
        throw Demofehler(QStringLiteral("Nummernkreis von ") + firma.name
                         + QStringLiteral(" nicht gesetzt: ") + meldungen.join(u' '));
}

} // namespace

void einstellungen_anlegen(Kontext &kontext)
{
    const QString mwst = mwst_einstellen(kontext.firmen);
    // Every log-on and log-off of the demo goes into the working-time list of the employee window.
    config_ini_setzen(QStringLiteral("Check_MA_Log"), QStringLiteral("1"));
    // Sales at the till and the counter book their stock, store by store.
    for (const QString &sektion : {QStringLiteral("Kasse"), QStringLiteral("Lagerverkauf")})
        config_ini_setzen(QStringLiteral("Bestandspflege_") + sektion, QStringLiteral("1"),
                          sektion);
    kontext.zusammenfassung << QStringLiteral("Bestandsbuchung an Kasse und Lagerverkauf: an");
    if (nummernkreise.size() < kontext.firmen.size())
        throw Demofehler(QStringLiteral("Nummernkreise fehlen für %1 Firmen")
                             .arg(kontext.firmen.size() - nummernkreise.size()));

    // The main window logs on the employee of the tab stored per company: tab 0 is "abmelden",
    // the employees follow in the order of their IDs. Each shop starts with its owner.
    const QStringList inhaber = {QStringLiteral("Matthias Kühn"), QStringLiteral("Andrea Berger")};
    kontext.zusammenfassung << QStringLiteral("Nummernkreise und angemeldeter Mitarbeiter:");
    for (int i = 0; i < kontext.firmen.size(); ++i) {
        const Firma &firma = kontext.firmen[i];
        nummernkreis_festlegen(firma, nummernkreise[i]);
        int reiter = 0;
        QString bediener;
        for (int m = 0; m < kontext.mitarbeiter.size(); ++m)
            if (i < inhaber.size() && kontext.mitarbeiter[m].name == inhaber[i]) {
                reiter = m + 1;
                bediener = kontext.mitarbeiter[m].name;
            }
        config_ini_setzen(QStringLiteral("KundenberaterTAB_") + QString::number(firma.id),
                          QString::number(reiter));
        kontext.zusammenfassung << QStringLiteral("  %1: nächste Rechnung %2, nächster "
                                                  "Lieferschein %3, angemeldet: %4")
                                       .arg(firma.name)
                                       .arg(nummernkreise[i].rechnung)
                                       .arg(nummernkreise[i].lieferschein)
                                       .arg(bediener.isEmpty() ? QStringLiteral("niemand")
                                                               : bediener);
    }
    kontext.zusammenfassung << mwst;
}

} // namespace demodaten
