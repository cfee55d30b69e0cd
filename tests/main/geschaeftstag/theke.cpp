// The counter sale of the random day: its lines through the window's entry, TOTAL as an invoice,
// a delivery note alone, a quote or an order, and more lines for an open invoice from its
// journal.

#include "main/articles/seriennummern.h"
#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verkaufszeile.h"
#include "main/documents/belegzustand.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

// Draws the articles, writes them through zeile_erfassen into the temporary table and tallies in z
// what the booking should give: line count, totals by rate, stock change, serial numbers and
// description. False means that nothing is left to book and the table is already deleted, so
// callers just return. After true the table still exists and theke_buchen takes it over.
bool Arbeitsplatz::thekenzeilen_erfassen(const QString &tabelle, const QString &tag,
                                         const Zeilenwahl &wahl, Thekenzeilen &z)
{
    // One state for the whole sale, handed to each zeile_erfassen call in turn; it must not be
    // renewed per line.
    verkauf::Verkaufsstand stand;
    // With a fixed first article there are two to four draws, so at least one random article is
    // tried beside it; otherwise one to four.
    const int n = wahl.erste >= 0 ? 2 + wuerfel(3) : 1 + wuerfel(4);
    for (int k = 0; k < n; ++k) {
        const bool erste = k == 0 && wahl.erste >= 0;
        // The index i serves both sortiment() and ids_, so the two lists must keep the same order.
        const int i = erste ? wahl.erste : wuerfel(int(sortiment().size()));
        const Artikelvorlage &art = sortiment().at(i);
        QString sn;
        if (art.seriennummern) {
            // Without a serial number the article is skipped, both when none can be drawn and when
            // the sale may not take any. The sale can therefore end up with fewer lines than n, or
            // with none.
            sn = wahl.serien ? serie_ziehen(ids_.at(i)) : QString();
            if (sn.isEmpty())
                continue;
        }
        const QString menge =
            art.seriennummern || erste ? QStringLiteral("1") : menge_fuer(art, false);
        const Currency brutto = geld(QString::fromLatin1(art.brutto));
        const Currency satz = geld(QString::fromLatin1(art.satz));
        // What the window shows before TOTAL; the booking computes the sale's figures itself.
        const Currency gesamt = (brutto * geld(menge).toDouble()).rounded(2);
        // The rate is a percentage contained in the gross price: at 19 the factor is 1.19, and a
        // gross price of 11.90 gives 10.00 net.
        const double faktor = 1 + satz.toDouble() / 100;
        verkauf::Zeileneingabe e;
        e.menge = menge;
        e.bezeichnung = QString::fromUtf8(art.name);
        e.artikel_nr = QStringLiteral("A-") + e.bezeichnung;
        e.vk_brutto = brutto.toText();
        e.vk = brutto.dividedBy(faktor, 2).toText();
        e.mwst_satz = satz.toText();
        e.vk_gesamt = gesamt.toText();
        // Taken from the gross total and not from the quantity times e.vk, so that the rounding of
        // the unit's net price is not multiplied by the quantity.
        e.vk_gesamt_netto = gesamt.dividedBy(faktor, 2).toText();
        e.hinweis1 = wahl.hinweis1;
        // The tag ties the stored lines to this sale; journal_dazu and thekenrueckgabe select the
        // day's invoices by Artikel_Hinweis2 beginning with T.
        e.hinweis2 = tag;
        if (wahl.tag_als_artikelnummer)
            e.verkartikel_nr = tag;
        // The discount on the first line always, on the others now and then.
        const bool rabatt = !wahl.rabatt_prozent.isEmpty() && (k == 0 || wuerfel(2));
        if (rabatt) {
            e.rabatt_je_artikel = true;
            e.rabatt_prozent = true;
            e.rabatt = wahl.rabatt_prozent;
            // The discount carries the article's own rate, which is why both amounts may go into
            // the same entry of z.primaer below.
            e.rabatt_mwst_satz = e.mwst_satz;
        }
        // The same store goes into the entered line and into bestand_planen further down; drawing
        // it twice would make plan and booking disagree.
        const int lager = lager_waehlen(art);
        e.lagerort = lager == 2 ? lager2 : lager1;
        e.artikel_id = ids_.at(i);
        e.einzelne_sn = sn;
        const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(tabelle, e, stand);
        if (r.ausgang != verkauf::Zeilenergebnis::Ausgang::geschrieben) {
            // The program has told the cashier (a "meldung" line); the sale is given up.
            verkauf::tmp_tabelle_loeschen(tabelle);
            return false;
        }
        ++z.zeilen;
        // The key is the rate in ten-thousandths, so 19 % is 190000; lines of equal rate add up in
        // one entry.
        const qint64 s = satz.tenThousandths();
        z.primaer[s] += zeile_brutto(geld(menge).tenThousandths(), brutto.tenThousandths(), s);
        // The discount line: the quantity at minus the discount per piece.
        if (rabatt) {
            // A discounted article counts as two lines. Two pieces at 4.00 with 15 % off give
            // 80000 and -12000, together 68000, in ten-thousandths.
            ++z.zeilen;
            z.primaer[s] +=
                zeile_brutto(geld(menge).tenThousandths(),
                             -rabatt_je_stueck(brutto.tenThousandths(),
                                               geld(wahl.rabatt_prozent).tenThousandths()),
                             s);
        }
        // Planned once per article, outside the discount branch: the discount line moves no stock.
        bestand_planen(z.bestand, i, geld(menge), lager);
        if (!sn.isEmpty())
            z.serien << sn;
        z.beschreibung << menge + QLatin1Char('x') + e.bezeichnung
                + (rabatt ? QStringLiteral("-") + wahl.rabatt_prozent + QLatin1Char('%')
                          : QString());
    }
    // Reached with no lines when each article drawn needed a serial number and got none. That is
    // no error, so nothing is reported.
    if (z.zeilen == 0) {
        verkauf::tmp_tabelle_loeschen(tabelle);
        return false;
    }
    return true;
}

// The map is sorted by rate, so the pairs come out in ascending order, for example
// "70000:21400,190000:68000".
void Arbeitsplatz::primaer_ausgeben(const QString &tag, const QMap<qint64, qint64> &primaer)
{
    QStringList t;
    for (auto it = primaer.begin(); it != primaer.end(); ++it)
        t << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    helfer_ausgeben(QStringLiteral("primaer %1 %2").arg(tag, t.join(QLatin1Char(','))));
}

// Books the entered sale and reports how it ended: booked, refused as expected, or failed. Only a
// failure can lead to a second attempt. The attempts share a, and with it the key and the
// temporary table, so they stand for one sale; the table must therefore survive until the sale is
// refused or given up.
void Arbeitsplatz::theke_buchen(const QString &tag, const verkauf::Verkaufsabschluss &a,
                                const QStringList &serien, const QStringList &belege)
{
    for (int versuch = 0;; ++versuch) {
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        if (e.ausgang == verkauf::Abschlussergebnis::Ausgang::gebucht) {
            helfer_ausgeben(
                QStringLiteral("gebucht %1 %2 %3").arg(tag).arg(a.mandant).arg(e.rechnung_nr));
            if (wuerfel(8) == 0) {
                // Printed before the second call, so that the log shows the repeat even if the
                // workstation is killed during it. The result of that call is not used.
                helfer_ausgeben(QStringLiteral("nochmal ") + tag);
                verkauf::verkauf_abschliessen(a);
            }
            return;
        }
        // Another workstation sold one of its serial numbers first: refused, as it must be.
        for (const QString &sn : serien)
            if (e.meldung == artikel::sn_nicht_im_bestand_text(sn)) {
                // Reported apart from failures and never retried. The table is deleted here
                // because the return skips the deletion at the end.
                helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
                return;
            }
        // A held invoice or delivery note printed, cancelled or counted meanwhile: refused, as
        // it must be.
        for (const QString &beleg : belege)
            if (e.meldung.startsWith(beleg + QLatin1Char(' '))) {
                // The blank in the comparison ends the document's name, so a name ending in 12
                // does not match a message about 123.
                helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
                return;
            }
        // Each failed attempt is reported, so one tag can have a failure line followed by
        // "gebucht" from the second attempt.
        ausgang_melden(tag, e.meldung == Public::buchung_ausgang_unbekannt_text, e.meldung);
        if (!a_.nach_verlust_wiederholen || versuch >= 1)
            break;
    }
    verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
}

// Makes one counter sale of the kind asked for: enters the lines, fills the closing data, logs
// what is expected and only then books. A workstation killed during the booking has thus already
// left its plan in the log.
void Arbeitsplatz::thekenverkauf(int mandant, Theke art)
{
    const QString tag = neues_tag();
    const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
    if (!tabelle) {
        fehler(QStringLiteral("keine Verkaufstabelle"));
        return;
    }
    const bool auftrag = art == Theke::auftrag || art == Theke::auftrag_serie;
    // True for orders too; code that means a quote alone has to compare art itself.
    const bool angebot = art == Theke::angebot || auftrag;
    Zeilenwahl wahl;
    // A quote keeps its serial numbers free, an order sells them; a cancellation at the counter
    // gives back no serial number of its own.
    wahl.serien = art == Theke::auftrag_serie || (!angebot && art != Theke::storno);
    wahl.tag_als_artikelnummer = angebot;
    if (art == Theke::auftrag_serie)
        wahl.erste = sortimentsplatz("Handy");
    if (art == Theke::rechnung_prozent || art == Theke::offen_bar_rabatt) {
        wahl.erste = sortimentsplatz("Tee");
        wahl.rabatt_prozent = QStringLiteral("15");
    }
    // Marks the lines of a note paid in cash, so that the one invoicing it later knows.
    if (art == Theke::lieferschein_bar)
        wahl.hinweis1 = lieferschein_bar_bezahlt;
    Thekenzeilen z;
    if (!thekenzeilen_erfassen(*tabelle, tag, wahl, z))
        return;
    // A cancellation gives the goods and the money back.
    if (art == Theke::storno) {
        // Only the expected figures change sign. The lines in the table keep their positive
        // quantities, and the sales type "Storno" set below marks them as a return.
        for (qint64 &p : z.primaer)
            p = -p;
        for (qint64 &b : z.bestand)
            b = -b;
    }
    // The branches below set only what differs from this structure's defaults; a.zahlung_status,
    // for one, keeps its default except in the last branch.
    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.kunden_id = kunde_waehlen();
    a.mandant = mandant;
    a.mitarbeiter = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.schluessel = Public::buchungsschluessel_neu();
    QString beleg = QStringLiteral("Verkauf");
    if (art == Theke::angebot) {
        a.verkauf_art = QStringLiteral("Angebot");
        beleg = QStringLiteral("Angebot");
    } else if (auftrag) {
        a.verkauf_art = QStringLiteral("Auftrag");
        beleg = QStringLiteral("Auftrag");
    } else if (art == Theke::lieferschein || art == Theke::lieferschein_bar) {
        a.rechnung_erstellen = false;
        a.lieferschein_status = wuerfel(2) ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
        if (art == Theke::lieferschein_bar)
            a.zahlung_art = QStringLiteral("BAR");
        beleg = QStringLiteral("Lieferschein");
    } else if (art == Theke::storno) {
        a.verkauf_art = QStringLiteral("Storno");
        a.zahlung_art = QStringLiteral("BAR");
        beleg = QStringLiteral("Storno");
    } else if (art == Theke::offen_bar || art == Theke::offen_bar_rabatt) {
        // The window's defaults: invoice and note open, paid, in cash.
        a.zahlung_art = QStringLiteral("BAR");
    } else {
        const bool erstellt = wuerfel(2);
        a.rechnung_status = erstellt ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
        a.lieferschein_status = a.rechnung_status;
        // Only a created invoice can be paid already, so about one in four of these sales is.
        a.zahlung_status =
            erstellt && wuerfel(2) ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
        static const char *arten[] = {"Überweisung", "BAR", "EC"};
        a.zahlung_art = QString::fromUtf8(arten[wuerfel(3)]);
        a.zahlungsziel = uhr_.date().addDays(14);
    }
    // Built from the totals by rate, not from the amounts shown in the window; negative for a
    // cancellation.
    const Currency summe = Currency::fromTenThousandths(belegbrutto(z.primaer));
    beginnen(
        QStringLiteral("theke %1 m%2 %3 %4 %5 %6")
            .arg(tag)
            .arg(mandant)
            .arg(beleg, a.rechnung_status, a.zahlung_art, z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    helfer_ausgeben(QStringLiteral("beleg %1 %2").arg(tag, beleg));
    // Paid at once: the money came with the sale (a cancellation paid it back).
    const bool bezahlt = beleg != QLatin1String("Angebot") && beleg != QLatin1String("Auftrag")
        && a.zahlung_status == QLatin1String("GEBUCHT");
    // An unpaid sale reports "-" and 0. A paid one names its kind, but an amount only for cash:
    // 11.90 gives "BAR 119000 0", by card "EC 0 0".
    helfer_ausgeben(
        QStringLiteral("kassiert %1 %2 %3 0")
            .arg(tag, bezahlt ? a.zahlung_art : QStringLiteral("-"))
            .arg(bezahlt && a.zahlung_art == QLatin1String("BAR") ? summe.tenThousandths() : 0));
    for (const QString &sn : z.serien)
        helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
    // No document names are passed, so only a serial number sold elsewhere counts as an expected
    // refusal.
    theke_buchen(tag, a, z.serien);
}

// The journal of the counter sale continues an open invoice: one or more lines more, booked
// into the invoice and its delivery note.
void Arbeitsplatz::journal_dazu(int mandant, const QString &rechnungen)
{
    // The text in rechnungen is appended to the WHERE clause as it stands, so it must be empty or
    // begin with AND. The fixed order makes the same draw pick the same invoice from the same
    // data.
    const QVector<QVariantList> offene =
        zeilen(QStringLiteral("SELECT r.Rechnung_Nr, MAX(v.Lieferschein_Nr), r.Ku_ID FROM "
                              "Rechnung r, Verkauf v WHERE r.Mandant_ID = ? AND r.Status = "
                              "'OFFEN' AND v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = "
                              "r.Rechnung_Nr AND v.Artikel_Hinweis2 LIKE 'T%'")
                   + rechnungen
                   + QStringLiteral(" GROUP BY r.Rechnung_Nr, r.Ku_ID ORDER BY r.Rechnung_Nr"),
               {mandant});
    if (offene.isEmpty())
        return;
    const QVariantList &r = offene.at(wuerfel(int(offene.size())));
    const QString tag = neues_tag();
    const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
    if (!tabelle) {
        fehler(QStringLiteral("keine Verkaufstabelle"));
        return;
    }
    Thekenzeilen z;
    Zeilenwahl wahl;
    wahl.serien = true;
    if (!thekenzeilen_erfassen(*tabelle, tag, wahl, z))
        return;
    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.kunden_id = r.at(2).toLongLong();
    a.mandant = mandant;
    a.mitarbeiter = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.schluessel = Public::buchungsschluessel_neu();
    // These two numbers direct the booking into the existing documents; thekenverkauf leaves them
    // unset. The customer likewise comes from the invoice and is not drawn.
    a.rechnung_nr = r.at(0).toLongLong();
    a.lieferschein_nr = r.at(1).toLongLong();
    const Currency summe = Currency::fromTenThousandths(belegbrutto(z.primaer));
    beginnen(QStringLiteral("dazu %1 m%2 R%3 %4")
                 .arg(tag)
                 .arg(mandant)
                 .arg(a.rechnung_nr)
                 .arg(z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    // No "kassiert" line follows: for a Nachtrag that line marks a return, as thekenrueckgabe
    // reports it.
    helfer_ausgeben(QStringLiteral("beleg %1 Nachtrag").arg(tag));
    for (const QString &sn : z.serien)
        helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
    // The invoice was chosen before the lines were entered, so another workstation may have
    // changed it since; naming both documents lets that refusal count as expected.
    theke_buchen(tag, a, z.serien,
                 {belegzustand::bezeichnung(belegzustand::Art::rechnung, a.rechnung_nr),
                  belegzustand::bezeichnung(belegzustand::Art::lieferschein, a.lieferschein_nr)});
}

} // namespace geschaeftstag
