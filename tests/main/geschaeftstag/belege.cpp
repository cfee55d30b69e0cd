// The documents of the random day: printing open invoices, deleting and changing lines of open
// invoices, payments, cancellations, invoices from delivery notes and the conversion of quotes
// and orders, each through the function its window calls.

#include "main/core/programmwerte.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/rechnung_posten.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "main/sales/angebot_daten.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/main/geschaeftstag/buecher.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

namespace {

using buecher::zt;

QString primaertext(qint64 satz, qint64 betrag)
{
    return QStringLiteral("%1:%2").arg(satz).arg(betrag);
}

// The corrections of an open invoice's lines, each in one place: a mending that books the cash
// difference of a paid invoice may change what they take.
belege::Postenergebnis menge_setzen(qint64 rechnung, int mandant, qint64 zeile, qint64 menge)
{
    // As typed into the cell: German.
    return belege::posten_aendern(belege::rechnungen(), rechnung, mandant, zeile,
                                  QStringLiteral("Menge"),
                                  QString::number(menge / Currency::Scale));
}

belege::Postenergebnis zeile_weg(qint64 rechnung, int mandant, qint64 zeile)
{
    return belege::verkaufszeile_loeschen(belege::rechnungen(), rechnung, mandant, zeile);
}

// The open invoices paid in cash at their sale.
const QString bar_bezahlt =
    QStringLiteral(" AND r.Zahlung_Status = 'GEBUCHT' AND r.Zahlung_Art = 'BAR'");

} // namespace

void Arbeitsplatz::drucken(int mandant)
{
    const qint64 nr = rechnung_waehlen(mandant, QStringLiteral("Status = 'OFFEN'"));
    if (nr != 0)
        drucken(mandant, nr);
}

// As the invoice list showed it: open.
void Arbeitsplatz::drucken(int mandant, qint64 nr)
{
    beginnen(QStringLiteral("drucken m%1 R%2").arg(mandant).arg(nr));
    belege::Ausgabeauftrag a;
    a.nummer = nr;
    a.status = QStringLiteral("OFFEN");
    a.formular = QStringLiteral("Standard");
    a.aktion = QStringLiteral("Drucken");
    if (belege::beleg_ausgeben_buchen(belege::rechnungen(), a, mandant).gebucht)
        helfer_ausgeben(QStringLiteral("gedruckt %1 %2 %3")
                            .arg(mandant)
                            .arg(nr)
                            .arg(uhr_.date().toString(Qt::ISODate)));
}

namespace {

// A line of an open invoice of the day, with what the day needs to know of it.
struct OffeneZeile
{
    qint64 id = 0, rechnung = 0;
    QString tag;
    qint32 artikel = 0;
    qint64 menge = 0, brutto = 0, satz = 0;
    int lager = 1;
    QString sn;
};

// The lines of the company's open invoices of the day whose sale keeps another line (so it stays
// findable by its tag; a discount line carries none); `bedingung` narrows them (on v or r).
QVector<OffeneZeile> offene_zeilen(int mandant, const QString &bedingung)
{
    QVector<OffeneZeile> z;
    for (const QVariantList &r : zeilen(
             QStringLiteral("SELECT v.ID, v.Rechnung_Nr, v.Artikel_Hinweis2, v.ART_ID, v.Menge, "
                            "v.VK_brutto, v.MwST_Satz, v.Lagerort, v.EINZELNE_SN FROM Verkauf v, "
                            "Rechnung r WHERE r.Mandant_ID = v.Mandant_ID AND r.Rechnung_Nr = "
                            "v.Rechnung_Nr AND r.Status = 'OFFEN' AND v.Mandant_ID = ? AND "
                            "v.Artikel_Hinweis2 LIKE 'T%' AND (SELECT COUNT(*) FROM Verkauf w "
                            "WHERE w.Mandant_ID = v.Mandant_ID AND w.Rechnung_Nr = "
                            "v.Rechnung_Nr AND w.Artikel_Hinweis2 = v.Artikel_Hinweis2) > 1")
                 + bedingung + QStringLiteral(" ORDER BY v.ID"),
             {mandant}))
        z.append({r.at(0).toLongLong(), r.at(1).toLongLong(), r.at(2).toString(), r.at(3).toInt(),
                  zt(r.at(4)), zt(r.at(5)), zt(r.at(6)), r.at(7).toString() == lager2 ? 2 : 1,
                  r.at(8).toString()});
    return z;
}

} // namespace

// A line deleted in the counter sale's journal.
void Arbeitsplatz::journal_loeschen(int mandant, const QString &rechnungen)
{
    const QVector<OffeneZeile> kandidaten = offene_zeilen(mandant, rechnungen);
    if (kandidaten.isEmpty())
        return;
    const OffeneZeile &k = kandidaten.at(wuerfel(int(kandidaten.size())));
    beginnen(QStringLiteral("journal m%1 R%2 Zeile %3").arg(mandant).arg(k.rechnung).arg(k.id));
    // Its goods go back: the plan of the line with the opposite sign.
    Bestandsplan zurueck;
    const int i = int(ids_.indexOf(k.artikel));
    if (i >= 0)
        bestand_planen(zurueck, i, -Currency::fromTenThousandths(k.menge), k.lager);
    // The discount lines the day's sales write right after their article (no tag, no article)
    // go with it, and so does what they took off.
    QStringList weg {QString::number(k.id)};
    QMap<qint64, qint64> primaer;
    primaer[k.satz] -= zeile_brutto(k.menge, k.brutto, k.satz);
    for (const QVariantList &r :
         zeilen(QStringLiteral("SELECT ID, ART_ID, Artikel_Bezeichnung, Artikel_Hinweis2, Menge, "
                               "VK_brutto, MwST_Satz FROM Verkauf WHERE Mandant_ID = ? AND "
                               "Rechnung_Nr = ? AND ID > ? ORDER BY ID"),
                {mandant, k.rechnung, k.id})) {
        if (r.at(1).toLongLong() > 0 || !r.at(2).toString().startsWith(QLatin1String("Rabatt "))
            || r.at(3).toString().startsWith(QLatin1Char('T')))
            break;
        weg << r.at(0).toString();
        primaer[zt(r.at(6))] -= zeile_brutto(zt(r.at(4)), zt(r.at(5)), zt(r.at(6)));
    }
    QStringList primaertexte;
    for (auto it = primaer.begin(); it != primaer.end(); ++it)
        primaertexte << primaertext(it.key(), it.value());
    vorhaben(QStringLiteral("zeile_weg:%1").arg(k.id),
             QStringLiteral("geloescht %1 %2 %3 %4 %5")
                 .arg(k.tag, weg.join(QLatin1Char('+')), primaertexte.join(QLatin1Char(',')),
                      bestand_text(zurueck), k.sn.isEmpty() ? QStringLiteral("-") : k.sn));
    const belege::Postenergebnis e = zeile_weg(k.rechnung, mandant, k.id);
    if (e.art == belege::Postenergebnis::Art::fehlgeschlagen) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Journal R%1").arg(k.rechnung));
        return;
    }
    // Not ok: printed or deleted meanwhile.
    ausgang(e.ok() ? Ausgang::gebucht : Ausgang::nichts);
}

// The quantity of a line of an open invoice changed in the invoice window.
void Arbeitsplatz::posten_aendern(int mandant, const QString &rechnungen)
{
    // Whole pieces of plain articles: a bundle, a serial number or a weight keeps its quantity.
    const QVector<OffeneZeile> kandidaten = offene_zeilen(
        mandant,
        QStringLiteral(" AND v.VPE = 'Stück' AND (v.EINZELNE_SN IS NULL OR "
                       "v.EINZELNE_SN = '') AND v.ART_ID NOT IN (SELECT ARTIKEL_ID FROM "
                       "Artikel_Bundle_ZUORDNUNGEN) AND v.Einheit = 'Stück'")
            + rechnungen);
    if (kandidaten.isEmpty())
        return;
    const OffeneZeile &k = kandidaten.at(wuerfel(int(kandidaten.size())));
    const qint64 neu = qint64(1 + wuerfel(5)) * Currency::Scale;
    if (neu == k.menge)
        return;
    beginnen(QStringLiteral("position m%1 R%2 Zeile %3 Menge %4")
                 .arg(mandant)
                 .arg(k.rechnung)
                 .arg(k.id)
                 .arg(Currency::fromTenThousandths(neu).toText()));
    Bestandsplan aenderung;
    const int i = int(ids_.indexOf(k.artikel));
    if (i >= 0)
        bestand_planen(aenderung, i, Currency::fromTenThousandths(neu - k.menge), k.lager);
    vorhaben(QStringLiteral("menge:%1:%2").arg(k.id).arg(neu),
             QStringLiteral("geaendert %1 %2 %3 %4")
                 .arg(k.tag)
                 .arg(k.id)
                 .arg(primaertext(k.satz,
                                  zeile_brutto(neu, k.brutto, k.satz)
                                      - zeile_brutto(k.menge, k.brutto, k.satz)),
                      bestand_text(aenderung)));
    const belege::Postenergebnis e = menge_setzen(k.rechnung, mandant, k.id, neu);
    if (e.art == belege::Postenergebnis::Art::fehlgeschlagen) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Position R%1").arg(k.rechnung));
        return;
    }
    ausgang(e.ok() ? Ausgang::gebucht : Ausgang::nichts);
}

void Arbeitsplatz::bezahlte_korrigieren(int mandant)
{
    switch (wuerfel(3)) {
    case 0:
        posten_aendern(mandant, bar_bezahlt);
        break;
    case 1:
        journal_loeschen(mandant, bar_bezahlt);
        break;
    default:
        journal_dazu(mandant, bar_bezahlt);
    }
}

void Arbeitsplatz::zahlen(int mandant)
{
    const qint64 nr = rechnung_waehlen(mandant, QStringLiteral("Zahlung_Status = 'OFFEN'"));
    if (nr == 0)
        return;
    static const char *arten[] = {"BAR", "BAR", "Überweisung", "EC", "Paypal"};
    const QString art = QString::fromUtf8(arten[wuerfel(5)]);
    beginnen(QStringLiteral("zahlung m%1 R%2 %3").arg(mandant).arg(nr).arg(art));
    belege::Zahlungsbuchung b;
    b.nummer = nr;
    b.zahlung_art = art;
    b.zahlung_art_bestaetigt = art;
    b.versandart = QStringLiteral("Standard");
    for (int versuch = 0;; ++versuch) {
        vorhaben(QStringLiteral("bezahlt:%1:%2:%3").arg(mandant).arg(nr).arg(art),
                 QStringLiteral("bezahlt %1 %2 %3").arg(mandant).arg(nr).arg(art));
        belege::Buchungsausgang e = belege::zahlung_buchen(b, mandant);
        if (e == belege::Buchungsausgang::zahlungsart_abgerechnet) {
            // As the cashier is told: booked again under the kind the Z closing counted; the
            // kind actually used stays.
            b.zahlung_art = belege::zahlungsvorlage_lesen(nr, mandant).zahlung_art;
            e = belege::zahlung_buchen(b, mandant);
        }
        if (e == belege::Buchungsausgang::gebucht) {
            ausgang(Ausgang::gebucht);
            return;
        }
        if (e != belege::Buchungsausgang::fehlgeschlagen) {
            ausgang(Ausgang::nichts);
            return;
        }
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Zahlung R%1").arg(nr));
        // The cashier tries again once when the connection dropped.
        if (!a_.nach_verlust_wiederholen || versuch >= 1)
            return;
    }
}

void Arbeitsplatz::stornieren(int mandant)
{
    const qint64 nr = rechnung_waehlen(mandant,
                                       QStringLiteral("Zahlung_Status <> 'STORNIERT' AND "
                                                      "Rechnung_Nr IN (SELECT Rechnung_Nr FROM "
                                                      "Verkauf WHERE Verkauf.Mandant_ID = "
                                                      "Rechnung.Mandant_ID AND Art_ID > 0) AND "
                                                      "Rechnung_Nr NOT IN (SELECT Rechnung_Nr "
                                                      "FROM Verkauf WHERE Verkauf.Mandant_ID = "
                                                      "Rechnung.Mandant_ID AND "
                                                      "Artikel_Hinweis1 = 'bar bezahlt')"));
    if (nr == 0)
        return;
    const bool zurueck = wuerfel(3) != 0;
    const bool offen = spalte(QStringLiteral("SELECT Status FROM Rechnung WHERE Mandant_ID = ? "
                                             "AND Rechnung_Nr = ?"),
                              {mandant, nr})
                           .value(0)
                           .trimmed()
        == QLatin1String("OFFEN");
    beginnen(QStringLiteral("storno m%1 R%2 %3").arg(mandant).arg(nr).arg(zurueck));
    belege::Stornoauftrag s;
    s.nummer = nr;
    s.mandant = mandant;
    s.bestand_zurueck = zurueck;
    s.mitarbeiter_id = 1;
    for (int versuch = 0;; ++versuch) {
        vorhaben(QStringLiteral("storniert:%1:%2").arg(mandant).arg(nr),
                 QStringLiteral("storniert %1 %2 %3 %4")
                     .arg(mandant)
                     .arg(nr)
                     .arg(int(zurueck))
                     .arg(int(offen)));
        const belege::Stornoergebnis e = belege::rechnung_stornieren(s);
        if (e.art == belege::Stornoergebnis::Art::storniert
            || e.art == belege::Stornoergebnis::Art::war_offen) {
            // What the program found counts, not what the list showed.
            ausgang(Ausgang::nichts);
            const bool war_offen = e.art == belege::Stornoergebnis::Art::war_offen;
            helfer_ausgeben(QStringLiteral("storniert %1 %2 %3 %4")
                                .arg(mandant)
                                .arg(nr)
                                .arg(int(zurueck))
                                .arg(int(war_offen)));
            // The invoice list still shows it open: now and then it is printed afterwards.
            if (war_offen && wuerfel(2))
                drucken(mandant, nr);
            return;
        }
        if (e.art != belege::Stornoergebnis::Art::fehlgeschlagen) {
            ausgang(Ausgang::nichts);
            return;
        }
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Storno R%1").arg(nr));
        if (!a_.nach_verlust_wiederholen || versuch >= 1)
            return;
    }
}

// An invoice from a delivery note alone, or from it and the customer's other open ones.
void Arbeitsplatz::lieferschein_berechnen(int mandant)
{
    const QVector<QVariantList> offene =
        zeilen(QStringLiteral("SELECT Lieferschein_Nr, Ku_ID FROM Lieferschein WHERE Mandant_ID = "
                              "? AND (Rechnung_Nr IS NULL OR Rechnung_Nr = 0) ORDER BY "
                              "Lieferschein_Nr"),
               {mandant});
    if (offene.isEmpty())
        return;
    const QVariantList &l = offene.at(wuerfel(int(offene.size())));
    // A note paid in cash is invoiced alone, created and paid: nothing changes its total after
    // the cash came, and no other note's goods join what was paid.
    const auto bar_bezahlt = [mandant](qint64 lieferschein) {
        return !spalte(QStringLiteral("SELECT ID FROM Verkauf WHERE Mandant_ID = ? AND "
                                      "Lieferschein_Nr = ? AND Artikel_Hinweis1 = ?"),
                       {mandant, lieferschein, lieferschein_bar_bezahlt})
                    .isEmpty();
    };
    belege::Rechnungsauftrag a;
    a.lieferschein = l.at(0).toLongLong();
    a.kunde = l.at(1).toLongLong();
    a.mandant = mandant;
    const bool bezahlt = bar_bezahlt(a.lieferschein);
    a.status = bezahlt || wuerfel(2) ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
    a.zahlung_status = bezahlt ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
    // Asked when its notes were paid differently: by transfer, paid later.
    a.zahlung_art = QStringLiteral("Überweisung");
    a.zahlung_ziel = uhr_.date().addDays(14);
    if (!bezahlt && wuerfel(2))
        for (const belege::OffenerLieferschein &o : belege::offene_lieferscheine(a.kunde, mandant))
            if (o.nummer != a.lieferschein && !bar_bezahlt(o.nummer))
                a.weitere << o.nummer;
    beginnen(QStringLiteral("berechnen m%1 L%2 %3 %4")
                 .arg(mandant)
                 .arg(a.lieferschein)
                 .arg(a.status)
                 .arg(a.weitere.size()));
    vorhaben(QStringLiteral("berechnet:%1:%2").arg(mandant).arg(a.lieferschein),
             QStringLiteral("berechnet %1 %2 0").arg(mandant).arg(a.lieferschein));
    const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(a);
    if (e.ok()) {
        ausgang(Ausgang::nichts);
        for (const qint64 ls : QList<qint64> {a.lieferschein} + a.weitere)
            helfer_ausgeben(
                QStringLiteral("berechnet %1 %2 %3").arg(mandant).arg(ls).arg(e.rechnung_nr));
    } else if (e.meldung == belege::rechnung_nicht_erstellt_text) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Rechnung aus Lieferschein %1").arg(a.lieferschein));
    } else {
        ausgang(Ausgang::nichts); // invoiced meanwhile
    }
}

// A quote or an order becomes an invoice (the button of the quotes window).
void Arbeitsplatz::umwandeln(int mandant)
{
    const bool auftrag = wuerfel(2);
    const angebote::Ansicht ansicht =
        *angebote::ansicht_aus(auftrag ? QStringLiteral("Auftraege") : QStringLiteral("Angebote"));
    const QVector<QVariantList> offen =
        zeilen(QStringLiteral("SELECT h.%1, h.Ku_ID, MAX(p.Artikel_Hinweis2) FROM "
                              "angebote_auftraege h, %2 p WHERE h.Mandant_ID = ? AND h.Status = "
                              "'ERSTELLT' AND p.Mandant_ID = h.Mandant_ID AND p.%1 = h.%1 AND "
                              "p.Artikel_Hinweis2 LIKE 'T%' GROUP BY h.%1, h.Ku_ID ORDER BY h.%1")
                   .arg(ansicht.nummernspalte, ansicht.tabelle),
               {mandant});
    if (offen.isEmpty())
        return;
    const QVariantList &k = offen.at(wuerfel(int(offen.size())));
    angebote::Umwandlung u;
    u.ansicht = ansicht;
    u.nummer = k.at(0).toLongLong();
    u.mandant = mandant;
    u.kunde = k.at(1).toLongLong();
    u.mitarbeiter = 1;
    u.arbeitsplatz = Hauptfenster::lbl_computer_name;
    u.bonuspunkte = QStringLiteral("0");
    // As the window asks: a kind from its list, the payment booked later.
    const QStringList &arten = belege::zahlungsarten();
    u.zahlung_art = arten.at(int(u.nummer % arten.size()));
    const QString tag = k.at(2).toString();
    const QString datum = uhr_.date().toString(Qt::ISODate);
    beginnen(QStringLiteral("umwandeln %1 m%2 %3 %4")
                 .arg(tag)
                 .arg(mandant)
                 .arg(ansicht.belegart)
                 .arg(u.nummer));
    vorhaben(
        QStringLiteral("fertig:%1:%2:%3").arg(ansicht.nummernspalte).arg(mandant).arg(u.nummer),
        QStringLiteral("umgewandelt %1 %2 0 %3").arg(tag).arg(mandant).arg(datum));
    const angebote::Umwandlungsergebnis e = angebote::umwandeln(u);
    if (e.ok) {
        ausgang(Ausgang::nichts);
        helfer_ausgeben(QStringLiteral("umgewandelt %1 %2 %3 %4")
                            .arg(tag)
                            .arg(mandant)
                            .arg(e.rechnung_nr)
                            .arg(datum));
    } else if (e.meldung == angebote::umwandlungsfehler_text) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Umwandlung %1 %2").arg(ansicht.belegart).arg(u.nummer));
    } else {
        ausgang(Ausgang::nichts); // converted meanwhile
    }
}

} // namespace geschaeftstag
