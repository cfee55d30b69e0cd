// A return at the counter as the counter-sale window makes it: sales type "Storno", the refund's
// kind as its page presets it from the shop's payment kind (now and then changed by the cashier),
// and the invoicing box it hides left as the window last held it. The day judges the cash by its
// own reading of the cashier's choice: out of the drawer when the kind chosen is cash.

#include "main/core/buchungslauf.h"
#include "main/core/programmwerte.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

void Arbeitsplatz::thekenrueckgabe(int mandant)
{
    const QString tag = neues_tag();
    const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
    if (!tabelle) {
        fehler(QStringLiteral("keine Verkaufstabelle"));
        return;
    }
    // A return gives back no serial number of its own.
    Thekenzeilen z;
    if (!thekenzeilen_erfassen(*tabelle, tag, Zeilenwahl(), z))
        return;
    for (qint64 &p : z.primaer)
        p = -p;
    for (qint64 &b : z.bestand)
        b = -b;

    const QStringList arten = lagerverkauf::zahlungsarten();
    // The shop's stored payment kind ("" none stored), and the hidden invoicing box as the last
    // sale left it.
    const QString voreinstellung =
        wuerfel(4) == 0 ? QString() : arten.at(wuerfel(int(arten.size())));
    const QString box_status = wuerfel(2) ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
    const QString box_art = arten.at(wuerfel(int(arten.size())));
    QString rueckzahlung = lagerverkauf::rueckzahlung_vorgabe(voreinstellung);
    if (wuerfel(3) == 0)
        rueckzahlung = arten.at(wuerfel(int(arten.size())));

    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.kunden_id = kunde_waehlen();
    a.mandant = mandant;
    a.mitarbeiter = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.schluessel = Public::buchungsschluessel_neu();
    a.verkauf_art = QStringLiteral("Storno");
    a.zahlung_status = box_status;
    a.zahlung_art = lagerverkauf::zahlung_art(a.verkauf_art, box_art, rueckzahlung);

    const bool bar = rueckzahlung == QLatin1String("BAR");
    const Currency summe = Currency::fromTenThousandths(belegbrutto(z.primaer));
    beginnen(QStringLiteral("rueckgabe %1 m%2 zurueck %3 (Box %4 %5) %6")
                 .arg(tag)
                 .arg(mandant)
                 .arg(rueckzahlung, box_status, box_art, z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    helfer_ausgeben(QStringLiteral("beleg %1 Storno").arg(tag));
    helfer_ausgeben(QStringLiteral("kassiert %1 %2 %3 0")
                        .arg(tag, rueckzahlung)
                        .arg(bar ? summe.tenThousandths() : 0));
    theke_buchen(tag, a, z.serien);
}

} // namespace geschaeftstag
