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

bool Arbeitsplatz::thekenzeilen_erfassen(const QString &tabelle, const QString &tag, bool serien,
                                         bool tag_als_artikelnummer, Thekenzeilen &z)
{
    verkauf::Verkaufsstand stand;
    const int n = 1 + wuerfel(4);
    for (int k = 0; k < n; ++k) {
        const int i = wuerfel(int(sortiment().size()));
        const Artikelvorlage &art = sortiment().at(i);
        QString sn;
        if (art.seriennummern) {
            sn = serien ? serie_ziehen(ids_.at(i)) : QString();
            if (sn.isEmpty())
                continue;
        }
        const QString menge = art.seriennummern ? QStringLiteral("1") : menge_fuer(art, false);
        const Currency brutto = geld(QString::fromLatin1(art.brutto));
        const Currency satz = geld(QString::fromLatin1(art.satz));
        // What the window shows before TOTAL; the booking computes the sale's figures itself.
        const Currency gesamt = (brutto * geld(menge).toDouble()).rounded(2);
        const double faktor = 1 + satz.toDouble() / 100;
        verkauf::Zeileneingabe e;
        e.menge = menge;
        e.bezeichnung = QString::fromUtf8(art.name);
        e.artikel_nr = QStringLiteral("A-") + e.bezeichnung;
        e.vk_brutto = brutto.toText();
        e.vk = brutto.dividedBy(faktor, 2).toText();
        e.mwst_satz = satz.toText();
        e.vk_gesamt = gesamt.toText();
        e.vk_gesamt_netto = gesamt.dividedBy(faktor, 2).toText();
        e.hinweis2 = tag;
        if (tag_als_artikelnummer)
            e.verkartikel_nr = tag;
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
        const qint64 s = satz.tenThousandths();
        z.primaer[s] += zeilen_primaer(geld(menge).tenThousandths(), brutto.tenThousandths(), s,
                                       a_.mwst_auf_gesamtpreis);
        bestand_planen(z.bestand, i, geld(menge), lager);
        if (!sn.isEmpty())
            z.serien << sn;
        z.beschreibung << menge + QLatin1Char('x') + e.bezeichnung;
    }
    if (z.zeilen == 0) {
        verkauf::tmp_tabelle_loeschen(tabelle);
        return false;
    }
    return true;
}

void Arbeitsplatz::primaer_ausgeben(const QString &tag, const QMap<qint64, qint64> &primaer)
{
    QStringList t;
    for (auto it = primaer.begin(); it != primaer.end(); ++it)
        t << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    helfer_ausgeben(QStringLiteral("primaer %1 %2").arg(tag, t.join(QLatin1Char(','))));
}

void Arbeitsplatz::theke_buchen(const QString &tag, const verkauf::Verkaufsabschluss &a,
                                const QStringList &serien, const QStringList &belege)
{
    for (int versuch = 0;; ++versuch) {
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        if (e.ausgang == verkauf::Abschlussergebnis::Ausgang::gebucht) {
            helfer_ausgeben(
                QStringLiteral("gebucht %1 %2 %3").arg(tag).arg(a.mandant).arg(e.rechnung_nr));
            if (wuerfel(8) == 0) {
                helfer_ausgeben(QStringLiteral("nochmal ") + tag);
                verkauf::verkauf_abschliessen(a);
            }
            return;
        }
        // Another workstation sold one of its serial numbers first: refused, as it must be.
        for (const QString &sn : serien)
            if (e.meldung == artikel::sn_nicht_im_bestand_text(sn)) {
                helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
                return;
            }
        // A held invoice or delivery note printed, cancelled or counted meanwhile: refused, as
        // it must be.
        for (const QString &beleg : belege)
            if (e.meldung.startsWith(beleg + QLatin1Char(' '))) {
                helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
                return;
            }
        ausgang_melden(tag, e.meldung == Public::buchung_ausgang_unbekannt_text, e.meldung);
        if (!a_.nach_verlust_wiederholen || versuch >= 1)
            break;
    }
    verkauf::tmp_tabelle_loeschen(a.tmp_tabelle);
}

void Arbeitsplatz::thekenverkauf(int mandant, Theke art)
{
    const QString tag = neues_tag();
    const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
    if (!tabelle) {
        fehler(QStringLiteral("keine Verkaufstabelle"));
        return;
    }
    const bool angebot = art == Theke::angebot || art == Theke::auftrag;
    Thekenzeilen z;
    if (!thekenzeilen_erfassen(*tabelle, tag, !angebot, angebot, z))
        return;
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
    } else if (art == Theke::auftrag) {
        a.verkauf_art = QStringLiteral("Auftrag");
        beleg = QStringLiteral("Auftrag");
    } else if (art == Theke::lieferschein) {
        a.rechnung_erstellen = false;
        a.lieferschein_status = wuerfel(2) ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
        beleg = QStringLiteral("Lieferschein");
    } else {
        const bool erstellt = wuerfel(2);
        a.rechnung_status = erstellt ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
        a.lieferschein_status = a.rechnung_status;
        a.zahlung_status =
            erstellt && wuerfel(2) ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
        static const char *arten[] = {"Überweisung", "BAR", "EC"};
        a.zahlung_art = QString::fromUtf8(arten[wuerfel(3)]);
        a.zahlungsziel = uhr_.date().addDays(14);
    }
    const Currency summe =
        Currency::fromTenThousandths(belegbrutto(z.primaer, a_.mwst_auf_gesamtpreis));
    beginnen(
        QStringLiteral("theke %1 m%2 %3 %4 %5 %6")
            .arg(tag)
            .arg(mandant)
            .arg(beleg, a.rechnung_status, a.zahlung_art, z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    helfer_ausgeben(QStringLiteral("beleg %1 %2").arg(tag, beleg));
    // Paid at once: the money came with the sale.
    const bool bezahlt =
        beleg == QLatin1String("Verkauf") && a.zahlung_status == QLatin1String("GEBUCHT");
    helfer_ausgeben(
        QStringLiteral("kassiert %1 %2 %3 0")
            .arg(tag, bezahlt ? a.zahlung_art : QStringLiteral("-"))
            .arg(bezahlt && a.zahlung_art == QLatin1String("BAR") ? summe.tenThousandths() : 0));
    for (const QString &sn : z.serien)
        helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
    theke_buchen(tag, a, z.serien);
}

// The journal of the counter sale continues an open invoice: one or more lines more, booked
// into the invoice and its delivery note.
void Arbeitsplatz::journal_dazu(int mandant)
{
    const QVector<QVariantList> offene =
        zeilen(QStringLiteral("SELECT r.Rechnung_Nr, MAX(v.Lieferschein_Nr), r.Ku_ID FROM "
                              "Rechnung r, Verkauf v WHERE r.Mandant_ID = ? AND r.Status = "
                              "'OFFEN' AND v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = "
                              "r.Rechnung_Nr AND v.Artikel_Hinweis2 LIKE 'T%' GROUP BY "
                              "r.Rechnung_Nr, r.Ku_ID ORDER BY r.Rechnung_Nr"),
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
    if (!thekenzeilen_erfassen(*tabelle, tag, true, false, z))
        return;
    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.kunden_id = r.at(2).toLongLong();
    a.mandant = mandant;
    a.mitarbeiter = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.schluessel = Public::buchungsschluessel_neu();
    a.rechnung_nr = r.at(0).toLongLong();
    a.lieferschein_nr = r.at(1).toLongLong();
    const Currency summe =
        Currency::fromTenThousandths(belegbrutto(z.primaer, a_.mwst_auf_gesamtpreis));
    beginnen(QStringLiteral("dazu %1 m%2 R%3 %4")
                 .arg(tag)
                 .arg(mandant)
                 .arg(a.rechnung_nr)
                 .arg(z.beschreibung.join(QLatin1Char(','))));
    plan_ausgeben(tag, mandant, z.zeilen, summe, z.bestand);
    primaer_ausgeben(tag, z.primaer);
    helfer_ausgeben(QStringLiteral("beleg %1 Nachtrag").arg(tag));
    for (const QString &sn : z.serien)
        helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
    theke_buchen(tag, a, z.serien,
                 {belegzustand::bezeichnung(belegzustand::Art::rechnung, a.rechnung_nr),
                  belegzustand::bezeichnung(belegzustand::Art::lieferschein, a.lieferschein_nr)});
}

} // namespace geschaeftstag
