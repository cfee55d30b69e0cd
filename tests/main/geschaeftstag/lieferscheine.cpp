// Delivery notes paid differently joined into one invoice, as the delivery-note window makes it
// with its preset "GEBUCHT": for one customer a note paid in cash and one paid by card or not at
// all, each sold at the counter, then the invoice of both with the payment question answered.

#include "main/core/buchungslauf.h"
#include "main/core/programmwerte.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

namespace {

// What a sold note needs later: its tag, its number and its total.
struct Verkaufte
{
    QString tag;
    qint64 nummer = 0;
    qint64 summe = 0;
};

} // namespace

bool gemeinsam_bezahlt(int mandant, qint64 erster, qint64 zweiter)
{
    const QStringList r = spalte(
        QStringLiteral("SELECT r.Zahlung_Status FROM Lieferschein a, Lieferschein b, Rechnung r "
                       "WHERE a.Mandant_ID = ? AND a.Lieferschein_Nr = ? AND b.Mandant_ID = "
                       "a.Mandant_ID AND b.Lieferschein_Nr = ? AND a.Rechnung_Nr > 0 AND "
                       "b.Rechnung_Nr = a.Rechnung_Nr AND r.Mandant_ID = a.Mandant_ID AND "
                       "r.Rechnung_Nr = a.Rechnung_Nr"),
        {mandant, erster, zweiter});
    return !r.isEmpty() && r.first().trimmed() == QLatin1String("GEBUCHT");
}

void Arbeitsplatz::lieferscheine_gemischt(int mandant)
{
    const qint64 kunde = kunde_waehlen();
    const bool karte = wuerfel(2);
    QVector<Verkaufte> notizen;
    for (const bool bar : {true, false}) {
        // Two sales in one operation: the second tag apart from the first.
        const QString tag = neues_tag() + (bar ? QString() : QStringLiteral("b"));
        const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
        if (!tabelle) {
            fehler(QStringLiteral("keine Verkaufstabelle"));
            return;
        }
        Zeilenwahl wahl;
        wahl.serien = true;
        // The cash note is marked as such, so no other invoice joins it with other notes.
        if (bar)
            wahl.hinweis1 = lieferschein_bar_bezahlt;
        Thekenzeilen z;
        if (!thekenzeilen_erfassen(*tabelle, tag, wahl, z))
            return;
        verkauf::Verkaufsabschluss a;
        a.tmp_tabelle = *tabelle;
        a.kunden_id = kunde;
        a.mandant = mandant;
        a.mitarbeiter = 1;
        a.arbeitsplatz = Hauptfenster::lbl_computer_name;
        a.bestandspflege = true;
        a.schluessel = Public::buchungsschluessel_neu();
        a.rechnung_erstellen = false;
        a.lieferschein_status = QStringLiteral("OFFEN");
        const bool bezahlt = bar || karte;
        a.zahlung_status = bezahlt ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
        a.zahlung_art = bar ? QStringLiteral("BAR")
                            : (karte ? QStringLiteral("EC") : QStringLiteral("Überweisung"));
        const Currency summe = Currency::fromTenThousandths(belegbrutto(z.primaer));
        beginnen(QStringLiteral("gemischt %1 m%2 Lieferschein %3 %4 %5")
                     .arg(tag)
                     .arg(mandant)
                     .arg(a.zahlung_status, a.zahlung_art, z.beschreibung.join(QLatin1Char(','))));
        plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
        primaer_ausgeben(tag, z.primaer);
        helfer_ausgeben(QStringLiteral("beleg %1 Lieferschein").arg(tag));
        helfer_ausgeben(QStringLiteral("kassiert %1 %2 %3 0")
                            .arg(tag, bezahlt ? a.zahlung_art : QStringLiteral("-"))
                            .arg(bar ? summe.tenThousandths() : 0));
        for (const QString &sn : z.serien)
            helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
        theke_buchen(tag, a, z.serien);
        // The note's number as the delivery-note window lists it.
        const QString nummer =
            spalte(QStringLiteral("SELECT MAX(Lieferschein_Nr) FROM Verkauf WHERE Mandant_ID = ? "
                                  "AND Artikel_Hinweis2 = ? AND COALESCE(Rechnung_Nr, 0) = 0"),
                   {mandant, tag})
                .value(0);
        if (nummer.toLongLong() <= 0)
            return; // not booked, or invoiced meanwhile
        notizen.append({tag, nummer.toLongLong(), summe.tenThousandths()});
    }

    // The window joins both; the notes were paid differently, so it asks. Paid by card: the
    // invoice is kept under the card. Unpaid: the rest is paid now in cash or by card, or later.
    belege::Rechnungsauftrag r;
    r.lieferschein = notizen.at(0).nummer;
    r.weitere = {notizen.at(1).nummer};
    r.kunde = kunde;
    r.mandant = mandant;
    r.status = QStringLiteral("ERSTELLT");
    r.zahlung_status = QStringLiteral("GEBUCHT");
    r.zahlung_ziel = uhr_.date().addDays(14);
    const int antwort = karte ? 1 : wuerfel(3);
    static const char *arten[] = {"BAR", "EC", "Überweisung"};
    r.zahlung_art = QString::fromUtf8(arten[antwort]);
    if (antwort == 2)
        r.zahlung_status = QStringLiteral("OFFEN");
    beginnen(QStringLiteral("gemischt berechnen m%1 L%2 L%3 %4 %5")
                 .arg(mandant)
                 .arg(r.lieferschein)
                 .arg(r.weitere.first())
                 .arg(r.zahlung_art, r.zahlung_status));
    // Paid now in cash, the unpaid note's money comes with the invoice of both, as if its sale
    // had taken it.
    const bool bar_jetzt = !karte && antwort == 0;
    if (bar_jetzt)
        vorhaben(
            QStringLiteral("gemeinsam_bezahlt:%1:%2:%3")
                .arg(mandant)
                .arg(r.lieferschein)
                .arg(r.weitere.first()),
            QStringLiteral("kassiert %1 BAR %2 0").arg(notizen.at(1).tag).arg(notizen.at(1).summe));
    const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(r);
    const bool gescheitert = !e.ok() && e.meldung == belege::rechnung_nicht_erstellt_text;
    if (bar_jetzt) {
        // What the list shows afterwards tells whether both went into one paid invoice (another
        // workstation may have invoiced the second note first; an unknown outcome is looked up).
        if (gescheitert)
            ausgang(Ausgang::fehlgeschlagen);
        else
            ausgang(gemeinsam_bezahlt(mandant, r.lieferschein, r.weitere.first())
                        ? Ausgang::gebucht
                        : Ausgang::nichts);
    }
    if (e.ok())
        for (const qint64 ls : QList<qint64> {r.lieferschein} + r.weitere)
            helfer_ausgeben(
                QStringLiteral("berechnet %1 %2 %3").arg(mandant).arg(ls).arg(e.rechnung_nr));
    else if (gescheitert)
        fehlgeschlagen(QStringLiteral("Rechnung aus Lieferscheinen %1").arg(r.lieferschein));
}

} // namespace geschaeftstag
