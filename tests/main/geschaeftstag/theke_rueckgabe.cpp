// A return at the counter as the counter-sale window makes it: sales type "Storno", the refund's
// kind as its page presets it from the shop's payment kind (now and then changed by the cashier),
// and the invoicing box it hides left as the window last held it. From the journal the return
// goes into an open invoice ("Hinzufügen" on one of its lines), paid back in a kind other than
// the invoice's. The day judges the cash by its own reading of the cashier's choice: out of the
// drawer when the kind chosen is cash.

#include "main/core/buchungslauf.h"
#include "main/core/programmwerte.h"
#include "main/documents/belegzustand.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

void Arbeitsplatz::thekenrueckgabe(int mandant, bool journal)
{
    // From the journal: an open invoice of the day, its numbers and its payment as stored, and
    // the delivery note of one of its lines as the journal row holds it.
    QVariantList rechnung;
    if (journal) {
        const QVector<QVariantList> offene = zeilen(
            QStringLiteral("SELECT r.Rechnung_Nr, MAX(v.Lieferschein_Nr), r.Ku_ID, "
                           "r.Zahlung_Status, r.Zahlung_Art FROM Rechnung r, Verkauf v WHERE "
                           "r.Mandant_ID = ? AND r.Status = 'OFFEN' AND v.Mandant_ID = "
                           "r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr AND "
                           "v.Artikel_Hinweis2 LIKE 'T%' GROUP BY r.Rechnung_Nr, r.Ku_ID, "
                           "r.Zahlung_Status, r.Zahlung_Art ORDER BY r.Rechnung_Nr"),
            {mandant});
        if (offene.isEmpty())
            return;
        rechnung = offene.at(wuerfel(int(offene.size())));
    }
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
    QString zahlung; // of the invoice: "GEBUCHT BAR", "OFFEN Überweisung", ...
    if (journal) {
        const QString art = rechnung.at(4).toString().trimmed();
        QStringList andere;
        for (const QString &a : arten)
            if (a.compare(art, Qt::CaseInsensitive) != 0)
                andere << a;
        rueckzahlung = andere.at(wuerfel(int(andere.size())));
        zahlung = rechnung.at(3).toString().trimmed() + QLatin1Char(' ') + art;
    }

    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.kunden_id = journal ? rechnung.at(2).toLongLong() : kunde_waehlen();
    a.mandant = mandant;
    a.mitarbeiter = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.schluessel = Public::buchungsschluessel_neu();
    a.verkauf_art = QStringLiteral("Storno");
    a.zahlung_status = box_status;
    a.zahlung_art = lagerverkauf::zahlung_art(a.verkauf_art, box_art, rueckzahlung);
    QStringList belege;
    if (journal) {
        a.rechnung_nr = rechnung.at(0).toLongLong();
        a.lieferschein_nr = rechnung.at(1).toLongLong();
        // Printed, cancelled or counted meanwhile: refused, as it must be.
        belege << belegzustand::bezeichnung(belegzustand::Art::rechnung, a.rechnung_nr);
    }

    const bool bar = rueckzahlung == QLatin1String("BAR");
    const Currency summe = Currency::fromTenThousandths(belegbrutto(z.primaer));
    beginnen(
        QStringLiteral("rueckgabe %1 m%2 %3zurueck %4 (Box %5 %6) %7")
            .arg(tag)
            .arg(mandant)
            .arg(journal ? QStringLiteral("R%1 (%2) ").arg(a.rechnung_nr).arg(zahlung) : QString(),
                 rueckzahlung, box_status, box_art, z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    // More lines for the open invoice, with a refund of their own.
    helfer_ausgeben(QStringLiteral("beleg %1 %2")
                        .arg(tag, journal ? QStringLiteral("Nachtrag") : QStringLiteral("Storno")));
    helfer_ausgeben(QStringLiteral("kassiert %1 %2 %3 0")
                        .arg(tag, rueckzahlung)
                        .arg(bar ? summe.tenThousandths() : 0));
    theke_buchen(tag, a, z.serien, belege);
}

} // namespace geschaeftstag
