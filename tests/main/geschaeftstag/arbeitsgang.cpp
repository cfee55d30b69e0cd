/*
 * Plays one workstation's business day: a row of randomly drawn bookings made through the
 * program's own functions, each reported as text lines on the helper process's output. laufen sets
 * the program's clock for each booking, vorgang draws a kind by weight and ausfuehren calls the
 * method for it. A booking method first prints what it intends, then books, then prints the
 * outcome, so the output can be held against the database even when a booking ends without a clear
 * answer. uhr_ and vorgang_ describe the current booking and go into its reports and tag; ok_
 * turns false at the first recorded error and ends the day.
 */
#include "tests/main/geschaeftstag/arbeitsgang.h"

#include "main/articles/seriennummern.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/till/kasse_bedienung.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_kredit.h"
#include "main/till/kasse_verkauf.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

// The start value joins seed and workstation number: seed 7 at workstation 2 gives 7000021 + 2 =
// 7000023. Workstations sharing a seed thus start from different values, and the same pair starts
// from the same value again.
Arbeitsplatz::Arbeitsplatz(const Arbeitsplatzauftrag &a)
    : a_(a)
    , z_(a.seed * 1000003ULL + std::uint64_t(a.nummer))
{
    // ids_ runs parallel to sortiment(): position i in one is the same article in the other. The
    // sale and the stock plan both rely on it.
    for (int i = 0; i < sortiment().size(); ++i)
        ids_ << artikel_id(i);
}

// Returns false once fehler was called. The loop tests ok_ before each booking, so the one that
// failed is the last.
bool Arbeitsplatz::laufen()
{
    belege::ausgabe_setzen([](const belege::Belegsorte &, const belege::Ausgabeauftrag &) {
        return true; // the document counts as printed
    });
    for (int i = 0; i < a_.vorgaenge && ok_; ++i) {
        // Time is reckoned from the start and the index, not added up: with 90 seconds per
        // booking, booking 10 stands 15 minutes after the beginning, however long the work really
        // took.
        uhr_ = a_.uhr_beginn.addSecs(qint64(i) * a_.sekunden_je_vorgang);
        const QDateTime fest = uhr_;
        // The clock stands still during a booking, so the date the program reads is the one
        // reported from uhr_. The lambda holds its own copy and does not depend on this object.
        uhr::setzen([fest] { return fest; });
        // Must be set before the booking starts, since neues_tag and beginnen read it.
        vorgang_ = i;
        const int mandant = wuerfel(mandanten) + 1;
        try {
            // The first workstation counts stock once at midday, at random moments besides.
            if (a_.nummer == 1 && i == a_.vorgaenge / 2)
                zaehlen();
            if (a_.nummer == 1)
                kassenbuch_monat_abschliessen();
            vorgang(mandant);
        } catch (const ado::Error &e) {
            // A database error that gets this far is not a refused booking but a broken day:
            // fehler clears ok_ and the loop ends.
            fehler(QStringLiteral("Datenbankfehler: ") + e.description);
        }
    }
    return ok_;
}

// The weights are shares, not percentages. Together they make 146; a workstation allowed only the
// kinds marked alle draws from 134, so its plain till sale comes up 26 times in 134. Adding or
// removing a line shifts the odds of all others and with them the course of a given seed.
const QVector<Arbeitsplatz::Vorgangsart> &Arbeitsplatz::vorgangsarten()
{
    // Every kind of booking on every workstation unless said otherwise: the one killed and the
    // one that loses commit answers too, and Z closings among them all. A kind whose rules wait
    // for a mending is held back by taking its line out.
    static const QVector<Vorgangsart> arten = {
        {Art::kasse, 26, Plaetze::alle},
        {Art::kasse_prozent, 4, Plaetze::alle}, // a percent discount rounded as a price
        {Art::theke_rechnung, 8, Plaetze::alle},
        {Art::theke_prozent, 3, Plaetze::alle}, // the same at the counter
        {Art::theke_offen_bar, 3, Plaetze::alle}, // paid in cash, then corrected
        {Art::theke_storno, 3, Plaetze::alle}, // money paid back in cash, unit prices as set
        {Art::theke_rueckgabe, 3, Plaetze::alle}, // the refund's kind as the Storno page sets it
        {Art::journal_rueckgabe, 3, Plaetze::alle}, // the same into an invoice paid otherwise
        {Art::theke_lieferschein, 3, Plaetze::alle},
        {Art::lieferschein_bar, 3, Plaetze::alle}, // cash in the cash book without an invoice
        {Art::theke_angebot, 3, Plaetze::alle},
        {Art::theke_auftrag, 2, Plaetze::alle},
        {Art::auftrag_serie, 2, Plaetze::alle}, // its line's serial number back
        {Art::journal_dazu, 3, Plaetze::alle},
        {Art::zaehlen, 2, Plaetze::erster},
        {Art::drucken, 5, Plaetze::alle},
        {Art::journal_loeschen, 3, Plaetze::alle},
        {Art::posten_aendern, 3, Plaetze::alle},
        {Art::bezahlte_korrigieren, 4, Plaetze::alle},
        {Art::auftragszeile_loeschen, 2, Plaetze::alle},
        {Art::zahlen, 6, Plaetze::alle},
        {Art::kredit_abzahlen, 4, Plaetze::alle},
        {Art::stornieren, 5, Plaetze::alle},
        {Art::umwandeln, 3, Plaetze::alle},
        {Art::lieferschein_berechnen, 3, Plaetze::alle},
        {Art::lieferscheine_gemischt, 3, Plaetze::alle}, // a cash note and another, one invoice
        {Art::wareneingang, 5, Plaetze::alle},
        {Art::bestand_ohne_bestellung, 2,
         Plaetze::von_hand}, // store row and stock log with every change
        {Art::csv_setzen, 2, Plaetze::von_hand}, // the same
        {Art::csv_addieren, 2, Plaetze::von_hand}, // the same
        {Art::artikelfenster, 2, Plaetze::von_hand}, // the same
        {Art::lagerfenster, 2, Plaetze::von_hand}, // the same, a thousand typed with its point
        {Art::journal_rabatt, 3, Plaetze::alle}, // the discount goes with its article
        {Art::x_abschluss, 7, Plaetze::alle},
        {Art::z_abschluss, 9, Plaetze::alle},
    };
    return arten;
}

// Several kinds share one method and differ only in an argument. Stock counts, goods receipts, CSV
// imports and the article and store windows take no mandant, so m is dropped there. There is no
// default: a new kind without its case would compile and silently do nothing, though compilers can
// warn of it.
void Arbeitsplatz::ausfuehren(Art art, int m)
{
    switch (art) {
    case Art::kasse:
        kassenverkauf(m);
        break;
    case Art::kasse_prozent:
        kassenverkauf(m, true);
        break;
    case Art::theke_rechnung:
        thekenverkauf(m, Theke::rechnung);
        break;
    case Art::theke_prozent:
        thekenverkauf(m, Theke::rechnung_prozent);
        break;
    case Art::theke_offen_bar:
        thekenverkauf(m, Theke::offen_bar);
        break;
    case Art::theke_storno:
        thekenverkauf(m, Theke::storno);
        break;
    case Art::theke_rueckgabe:
        thekenrueckgabe(m);
        break;
    case Art::journal_rueckgabe:
        thekenrueckgabe(m, true);
        break;
    case Art::theke_lieferschein:
        thekenverkauf(m, Theke::lieferschein);
        break;
    case Art::lieferschein_bar:
        thekenverkauf(m, Theke::lieferschein_bar);
        break;
    case Art::theke_angebot:
        thekenverkauf(m, Theke::angebot);
        break;
    case Art::theke_auftrag:
        thekenverkauf(m, Theke::auftrag);
        break;
    case Art::auftrag_serie:
        thekenverkauf(m, Theke::auftrag_serie);
        break;
    case Art::journal_dazu:
        journal_dazu(m);
        break;
    case Art::zaehlen:
        zaehlen();
        break;
    case Art::drucken:
        drucken(m);
        break;
    case Art::journal_loeschen:
        journal_loeschen(m);
        break;
    case Art::posten_aendern:
        posten_aendern(m);
        break;
    case Art::bezahlte_korrigieren:
        bezahlte_korrigieren(m);
        break;
    case Art::auftragszeile_loeschen:
        auftragszeile_loeschen(m);
        break;
    case Art::zahlen:
        zahlen(m);
        break;
    case Art::kredit_abzahlen:
        kredit_abzahlen(m);
        break;
    case Art::stornieren:
        stornieren(m);
        break;
    case Art::umwandeln:
        umwandeln(m);
        break;
    case Art::lieferschein_berechnen:
        lieferschein_berechnen(m);
        break;
    case Art::lieferscheine_gemischt:
        lieferscheine_gemischt(m);
        break;
    case Art::wareneingang:
        wareneingang();
        break;
    case Art::bestand_ohne_bestellung:
        bestand_ohne_bestellung();
        break;
    case Art::csv_setzen:
        csv_import(false);
        break;
    case Art::csv_addieren:
        csv_import(true);
        break;
    case Art::artikelfenster:
        artikelfenster();
        break;
    case Art::lagerfenster:
        lagerfenster();
        break;
    case Art::journal_rabatt:
        journal_rabatt(m);
        break;
    case Art::x_abschluss:
        x_abschluss(m);
        break;
    case Art::z_abschluss:
        z_abschluss(m);
        break;
    }
}

void Arbeitsplatz::vorgang(int mandant)
{
    // Decides by workstation number: erster admits number 1 only, von_hand the numbers up to
    // lagerware_plaetze.
    const auto darf = [this](Plaetze p) {
        return p == Plaetze::alle || (p == Plaetze::erster && a_.nummer == 1)
            || (p == Plaetze::von_hand && a_.nummer <= lagerware_plaetze);
    };
    // Only permitted kinds count towards the sum. The loop below must skip exactly the same ones,
    // or the draw could run past the end and no booking would be made.
    int summe = 0;
    for (const Vorgangsart &v : vorgangsarten())
        summe += darf(v.plaetze) ? v.gewicht : 0;
    int w = wuerfel(summe);
    for (const Vorgangsart &v : vorgangsarten()) {
        if (!darf(v.plaetze))
            continue;
        // w walks down the table: a draw of 27 is not below 26, becomes 1 after the first line,
        // and 1 is below 4, so it picks kasse_prozent.
        if (w < v.gewicht) {
            ausfuehren(v.art, mandant);
            return;
        }
        w -= v.gewicht;
    }
}

// --- Reports -----------------------------------------------------------------------------------

void Arbeitsplatz::beginnen(const QString &beschreibung)
{
    // Time and description go in through one arg call, which replaces both in a single pass; a
    // percent sign with a digit in the description is therefore not taken for a placeholder.
    helfer_ausgeben(QStringLiteral("vorgang %1 %2 %3 %4")
                        .arg(a_.nummer)
                        .arg(vorgang_)
                        .arg(uhr_.toString(Qt::ISODate), beschreibung));
}

void Arbeitsplatz::fehlgeschlagen(const QString &was)
{
    // Unlike fehler, this leaves ok_ alone: a booking that failed is reported and the day goes on.
    helfer_ausgeben(QStringLiteral("fehlgeschlagen ") + was);
}

void Arbeitsplatz::fehler(const QString &text)
{
    helfer_ausgeben(QStringLiteral("fehler ") + text);
    ok_ = false;
}

void Arbeitsplatz::vorhaben(const QString &bedingung, const QString &zeile)
{
    // Printed before the attempt: the condition by which to tell whether the booking was stored,
    // and the line that holds if it was. ausgang gives the answer afterwards.
    helfer_ausgeben(QStringLiteral("vorhaben %1 %2").arg(bedingung, zeile));
}

void Arbeitsplatz::ausgang(Ausgang a)
{
    // The last branch catches whatever is not named before it, so a new Ausgang value would be
    // reported as fehlgeschlagen until it gets a branch.
    helfer_ausgeben(QStringLiteral("ausgang ")
                    + (a == Ausgang::gebucht         ? QStringLiteral("gebucht")
                           : a == Ausgang::nichts    ? QStringLiteral("nichts")
                           : a == Ausgang::unbekannt ? QStringLiteral("unbekannt")
                                                     : QStringLiteral("fehlgeschlagen")));
}

QString Arbeitsplatz::neues_tag()
{
    // Seed, workstation and booking index make the tag unique within a run, such as T7-2-15. A
    // second call within the same booking gives the same tag, so it can mark one document only.
    return QStringLiteral("T%1-%2-%3").arg(a_.seed).arg(a_.nummer).arg(vorgang_);
}

void Arbeitsplatz::ausgang_melden(const QString &tag, bool unbekannt, const QString &meldung)
{
    // The message stands last because it may contain blanks; what comes before it can still be
    // split at them.
    helfer_ausgeben(
        QStringLiteral("%1 %2 %3")
            .arg(unbekannt ? QStringLiteral("unbekannt") : QStringLiteral("nicht_gebucht"), tag,
                 meldung));
}

void Arbeitsplatz::plan_ausgeben(const QString &tag, int mandant, int zeilen, Currency summe,
                                 const Bestandsplan &bestand)
{
    // The sum is printed as a whole number of ten-thousandths, 15.00 as 150000, so no rounding or
    // decimal sign can creep in on the way.
    helfer_ausgeben(QStringLiteral("plan %1 %2 %3 %4 %5")
                        .arg(tag)
                        .arg(mandant)
                        .arg(zeilen)
                        .arg(summe.tenThousandths())
                        .arg(bestand_text(bestand)));
    helfer_ausgeben(QStringLiteral("datum %1 %2").arg(tag, uhr_.date().toString(Qt::ISODate)));
}

// Gives the quantity as text with a decimal point, as the till's field receives it: one of five
// weights for weighed goods, otherwise 1 to 4 pieces. A return only gets a minus sign in front.
QString Arbeitsplatz::menge_fuer(const Artikelvorlage &art, bool rueckgabe)
{
    static const char *gewichte[] = {"0.375", "1.25", "0.5", "2.125", "0.062"};
    QString m =
        art.gewogen ? QString::fromLatin1(gewichte[wuerfel(5)]) : QString::number(wuerfel(4) + 1);
    if (rueckgabe)
        m.prepend(QLatin1Char('-'));
    return m;
}

// Enters the change in stock, not the stock: a sale lowers the entry, a return with its negative
// quantity raises it, and several lines of one article add up.
void Arbeitsplatz::bestand_planen(Bestandsplan &plan, int i, Currency stueck, int lager)
{
    const Artikelvorlage &art = sortiment().at(i);
    if (art.ohne_bestand)
        return;
    plan[{ids_.at(i), lager}] -= stueck.tenThousandths();
    // A bundle's parts are found by position in the assortment: two of the article three places
    // before it and one of the article after it, from store 1 whichever store the bundle came
    // from. Selling 2 bundles takes 4 and 2 pieces. Reordering sortiment() would break this.
    if (art.bundle_aus) {
        plan[{ids_.at(i - 3), 1}] -= (stueck * 2).tenThousandths();
        plan[{ids_.at(i + 1), 1}] -= stueck.tenThousandths();
    }
}

int Arbeitsplatz::lager_waehlen(const Artikelvorlage &art)
{
    // The second draw happens only for articles stocked in store 2; the others always come from
    // store 1 and use up no random number.
    return art.lager2_bestand && wuerfel(2) ? 2 : 1;
}

QString Arbeitsplatz::serie_ziehen(qint32 artikel)
{
    // Picks among the first 20 numbers at most and gives an empty text when there are none.
    // Reading reserves nothing, so another workstation may sell the same number before this one
    // books; kassenverkauf reports that as a refusal.
    const QStringList frei = spalte(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN WHERE "
                                                   "ARTIKEL_ID = ? ORDER BY SN"),
                                    {artikel});
    return frei.isEmpty() ? QString() : frei.at(wuerfel(int(std::min<qsizetype>(frei.size(), 20))));
}

qint64 Arbeitsplatz::kunde_waehlen()
{
    // The ids are looked up once per process and kept, in the order of the numbers listed.
    static QVector<qint64> ids;
    if (ids.isEmpty())
        for (const char *nr : {"1000", "1001", "1002"})
            ids << Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ")
                                             + QLatin1String(nr))
                       .toLongLong();
    // Ten equal chances: 0 to 5 give customer 1000, 6 and 7 give 1001, 8 and 9 give 1002.
    const int w = wuerfel(10);
    return ids.at(w < 6 ? 0 : (w < 8 ? 1 : 2));
}

// Returns 0 when no invoice fits, which callers must test for. bedingung becomes part of the SQL
// behind an AND, so an OR in it needs its own brackets or it would reach other mandants' invoices.
// The fixed order makes the same draw hit the same invoice when the data are the same.
qint64 Arbeitsplatz::rechnung_waehlen(int mandant, const QString &bedingung)
{
    const QStringList nr = spalte(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung WHERE "
                                                 "Mandant_ID = ? AND ")
                                      + bedingung + QStringLiteral(" ORDER BY Rechnung_Nr"),
                                  {mandant});
    return nr.isEmpty() ? 0 : nr.at(wuerfel(int(nr.size()))).toLongLong();
}

// --- The till ----------------------------------------------------------------------------------

namespace {

// The price finding of a line whose quantity changed, as the till window does it.
kasse::Zellpreise zellpreise()
{
    kasse::Zellpreise p;
    p.preis_finden = [](const kasse::Zeile &z,
                        const QString &menge) -> std::optional<kasse::Preisfund> {
        // A line without an article, such as a repair typed in freely, has no prices to look up;
        // nullopt says so.
        if (kasse::zahl(z[kasse::sp_Artikel_ID]) <= 0)
            return std::nullopt;
        // The price finding hands its results back through these three global texts. Clearing them
        // first keeps the prices of an earlier article from being taken for this one's.
        Public::Preis_Auswahl_netto.clear();
        Public::Preis_Auswahl_brutto.clear();
        Public::Preis_Auswahl_VPE.clear();
        Public::artikel_preise_ermitteln(menge, z[kasse::sp_VPE], z[kasse::sp_netto],
                                         z[kasse::sp_brutto], QString(), QStringLiteral("0"),
                                         z[kasse::sp_Artikel_ID]);
        return kasse::Preisfund {Public::Preis_Auswahl_netto, Public::Preis_Auswahl_brutto,
                                 Public::Preis_Auswahl_VPE};
    };
    return p;
}

} // namespace

// Builds a sale of one to five lines in the till's own model while keeping its own account beside
// it of prices and stock changes. That account is printed before booking, so it does not depend on
// what the booking stores. With prozent, an article line in first place is one piece of Tee at 15
// percent off.
void Arbeitsplatz::kassenverkauf(int mandant, bool prozent)
{
    const QString tag = neues_tag();
    // What the lines cost as the shop set the prices, while the day can tell (a deposit, or a
    // discount on more than one piece, it leaves to the till).
    QMap<qint64, qint64> preise;
    // Holds for the whole sale: one line the day cannot price suppresses the price report for all
    // of them.
    bool bepreist = true;
    kasse::Verkauf v;
    v.neu();
    v.einstellungen.pfand_beruecksichtigen = true;
    v.einstellungen.mwst_auf_gesamtpreis = a_.mwst_auf_gesamtpreis;
    Bestandsplan bestand;
    QStringList beschreibung, serien;
    const int n = 1 + wuerfel(5);
    for (int k = 0; k < n; ++k) {
        const bool frei = wuerfel(12) == 0;
        if (frei) {
            // The cashier clears a discount the article before kept in the box.
            v.rabatt = kasse::Rabatt();
            v.feld[kasse::f_Menge] = QStringLiteral("1");
            v.feld[kasse::f_Bezeichnung] = QStringLiteral("Reparatur");
            v.feld[kasse::f_VK_brutto] = QStringLiteral("15.00");
            v.feld[kasse::f_MwSt] = QStringLiteral("19");
            v.feld[kasse::f_Hinweis2] = tag;
            v.felder_berechnen(kasse::f_VK_brutto);
            v.uebernehmen();
            // The key is the tax rate in ten-thousandths, 19 percent being 190000, the same scale
            // as satz below, so free lines and articles of one rate land in one sum.
            // Currency::Scale stands for a quantity of one.
            preise[190000] +=
                zeile_brutto(Currency::Scale, geld(QStringLiteral("15")).tenThousandths(), 190000);
            beschreibung << QStringLiteral("frei");
            continue;
        }
        const bool tee = prozent && k == 0;
        const int i = tee ? sortimentsplatz("Tee") : wuerfel(int(sortiment().size()));
        const Artikelvorlage &art = sortiment().at(i);
        // Articles with serial numbers are never returned here, and neither is the forced Tee
        // line.
        const bool rueckgabe = !tee && wuerfel(10) == 0 && !art.seriennummern;
        QString menge = art.seriennummern || tee ? QStringLiteral("1") : menge_fuer(art, rueckgabe);
        const int lager = lager_waehlen(art);
        v.feld[kasse::f_Menge] = menge;
        v.feld[kasse::f_Bezeichnung] = QString::fromUtf8(art.name);
        v.feld[kasse::f_VK_brutto] = QString::fromLatin1(art.brutto);
        v.feld[kasse::f_MwSt] = QString::fromLatin1(art.satz);
        v.feld[kasse::f_Hinweis2] = tag;
        v.ARTIKEL_ID = QString::number(ids_.at(i));
        v.bruttoGrundpreis = QString::fromLatin1(art.brutto);
        v.Lager = lager == 2 ? lager2 : lager1;
        if (art.seriennummern) {
            const QString sn = serie_ziehen(ids_.at(i));
            // With no serial number left the line is dropped before it is taken over. A sale that
            // loses all its lines this way ends at the empty check below, without any report.
            if (sn.isEmpty())
                continue;
            v.feld[kasse::f_SN] = sn;
            serien << sn;
        }
        // As the till's article lookup: every article sets its deposit, none for most.
        v.Pfand_Bezeichnung = art.pfand ? QStringLiteral("Pfand") : QString();
        v.Pfand_brutto = art.pfand ? QString::fromLatin1(art.pfand) : QStringLiteral("0");
        v.Pfand_MwST_Satz = art.pfand ? QStringLiteral("19") : QStringLiteral("0");
        v.Pfandrueckgabe = art.pfand && rueckgabe;
        v.felder_berechnen(kasse::f_VK_brutto);
        // Two counts are kept apart: stueck is what leaves the stock, einheiten what the price is
        // multiplied by. Two crates of 12 make stueck 24 and einheiten 2, with einheit_brutto the
        // price of a whole crate.
        Currency stueck = geld(menge);
        Currency einheit_brutto = geld(QString::fromLatin1(art.brutto));
        Currency einheiten = stueck;
        if (art.vpe && wuerfel(2)) {
            const Currency vb = geld(QString::fromLatin1(art.vpe_brutto));
            // Turns the gross price into the net one the unit also needs: at 19 percent the
            // divisor is 1.19.
            const double faktor = 1 + kasse::zahl(QString::fromLatin1(art.satz)) / 100;
            v.einheit_waehlen(
                QStringLiteral("Kiste"),
                {kasse::Einheit {QStringLiteral("Kiste"),
                                 posten::Dezimal::ganz(QString::fromLatin1(art.vpe).toInt()),
                                 vb.dividedBy(faktor, 2), vb, Currency()}});
            stueck = stueck * qint64(QString::fromLatin1(art.vpe).toInt());
            // The unit's price is per piece in it.
            einheit_brutto = vb * qint64(QString::fromLatin1(art.vpe).toInt());
            // The suffix is for the report, but it also keeps crate sales out of the later
            // quantity change, which asks for a menge of exactly 1.
            menge += QStringLiteral("xKiste");
        }
        const bool rabatt = tee || (!rueckgabe && wuerfel(6) == 0);
        v.rabatt = kasse::Rabatt();
        if (rabatt) {
            v.rabatt.pro_artikel = true;
            v.rabatt.prozent = tee || wuerfel(2);
            v.rabatt.wert = tee    ? QStringLiteral("15")
                : v.rabatt.prozent ? QStringLiteral("10")
                                   : QStringLiteral("0.50");
            v.rabatt.einheit = v.rabatt.prozent ? QStringLiteral("%") : QStringLiteral("€");
        }
        // Read before the line is taken over, because a deposit may add a line of its own behind
        // the article's.
        const int zeile = int(v.zeilen().size()) + 1; // the article's line, 1-based
        if (v.uebernehmen() != kasse::Uebernahme::uebernommen) {
            fehler(QStringLiteral("Zeile nicht übernommen: ") + QString::fromUtf8(art.name));
            return;
        }
        // Now and then the cashier changes the quantity in the grid afterwards.
        if (!rabatt && !rueckgabe && !art.pfand && !art.seriennummern && !art.gewogen
            && menge == QLatin1String("1") && wuerfel(4) == 0) {
            // Draws 2 to 4, never the 1 already there, so the check below can tell a change that
            // was ignored.
            menge = QString::number(2 + wuerfel(3));
            kasse::zeile_bearbeiten(v, zeile, kasse::sp_Menge, menge, zellpreise());
            if (v.werte().at(zeile - 1).menge != kasse::eingabe_lesen(menge)) {
                fehler(QStringLiteral("Menge nicht geändert: ") + QString::fromUtf8(art.name));
                return;
            }
            stueck = geld(menge);
            einheiten = stueck;
            menge += QStringLiteral("(geändert)");
        }
        const qint64 satz = geld(QString::fromLatin1(art.satz)).tenThousandths();
        // Sums are kept per tax rate and from the quantity after any change in the grid; before
        // that point it would price the old quantity.
        preise[satz] +=
            zeile_brutto(einheiten.tenThousandths(), einheit_brutto.tenThousandths(), satz);
        // The till takes a discount per article once from the line, whatever its quantity: the
        // day prices it for one piece (or one unit) only.
        if (rabatt && einheiten == geld(QStringLiteral("1")))
            preise[satz] -= v.rabatt.prozent
                ? rabatt_je_stueck(einheit_brutto.tenThousandths(),
                                   geld(v.rabatt.wert).tenThousandths())
                : geld(v.rabatt.wert).tenThousandths();
        // Once false it stays false. A deposit or a discount on more than one unit is enough.
        bepreist = bepreist && !art.pfand && (!rabatt || einheiten == geld(QStringLiteral("1")));
        // Uses pieces, not units, since stock is kept in pieces even when a crate was sold.
        bestand_planen(bestand, i, stueck, lager);
        beschreibung << QStringLiteral("%1x%2%3").arg(
            menge, QString::fromUtf8(art.name), rabatt ? QStringLiteral("-Rabatt") : QString());
    }
    if (v.zeilen().isEmpty())
        return;

    kasse::Buchung b;
    b.zeilen = v.zeilen();
    b.werte = v.werte();
    b.mwst_auf_gesamtpreis = v.einstellungen.mwst_auf_gesamtpreis;
    b.mandant = mandant;
    b.kunde = kunde_waehlen();
    b.mitarbeiter = 1;
    b.arbeitsplatz = Hauptfenster::lbl_computer_name;
    b.datum = uhr_.date();
    b.zeit = uhr_.time();
    b.preise_merken = true;
    b.bestandspflege = true;
    b.zahlung.summe = v.summe();
    static const char *arten[] = {"BAR", "BAR", "BAR", "EC", "Kreditkarte", "Kredit"};
    b.zahlung.art = QString::fromLatin1(arten[wuerfel(6)]);
    b.zahlung.gegeben = b.zahlung.summe;
    Currency bar;
    if (b.zahlung.art == QLatin1String("BAR")) {
        // The cash that stays in the till is the sum, not the note handed over: the change goes
        // back.
        bar = b.zahlung.summe;
        // Adding 4.99 and rounding to whole euros keeps the amount given at or above the sum: for
        // 12.30 it is 17.29, rounded to 17.00, with 4.70 in change. Refunds keep given equal to
        // the sum and so have no change.
        if (b.zahlung.summe > Currency())
            b.zahlung.gegeben = (b.zahlung.summe + geld(QStringLiteral("4.99"))).rounded(0);
    }
    if (b.zahlung.art == QLatin1String("Kredit")) {
        // Nothing, or a part in cash at the till; the rest stays open as a credit.
        b.zahlung.gegeben = b.zahlung.summe > Currency() && wuerfel(2)
            ? b.zahlung.summe.dividedBy(2, 0)
            : Currency();
        bar = b.zahlung.gegeben;
        // Negative while money is owed: of 20.00 with 10.00 paid, the credit is -10.00.
        // kredit_abzahlen looks for such invoices by Kreditsumme below zero.
        b.zahlung.kreditsumme = b.zahlung.gegeben - b.zahlung.summe;
    }
    b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
    // Drawn once, outside the loop below, so that a repeated attempt and a doubled TOTAL carry the
    // same key as the first booking.
    b.schluessel = Public::buchungsschluessel_neu();
    beginnen(QStringLiteral("kasse %1 m%2 %3 %4")
                 .arg(tag)
                 .arg(mandant)
                 .arg(b.zahlung.art, beschreibung.join(QLatin1Char(','))));
    // Must come before verkauf_buchen: if the process ends or the answer is lost during the
    // booking, the plan is already out.
    plan_ausgeben(tag, mandant, int(b.zeilen.size()), b.zahlung.summe, bestand);
    if (bepreist)
        primaer_ausgeben(tag, preise);
    helfer_ausgeben(QStringLiteral("kassiert %1 %2 %3 %4")
                        .arg(tag, b.zahlung.art)
                        .arg(bar.tenThousandths())
                        .arg(b.zahlung.kreditsumme.tenThousandths()));
    for (const QString &sn : serien)
        helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
    // Runs at most twice. Success and refusal return at once; any other failure is tried again
    // only if the order asks for repeats.
    for (int versuch = 0;; ++versuch) {
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        if (e.gebucht) {
            helfer_ausgeben(
                QStringLiteral("gebucht %1 %2 %3").arg(tag).arg(mandant).arg(e.rechnung_nr));
            // Now and then TOTAL comes twice (a double click, a key held down).
            if (wuerfel(10) == 0) {
                // The announcement comes first, then the same Buchung goes in unchanged. If the
                // second call reports a booking too, its invoice number is printed under the same
                // tag.
                helfer_ausgeben(QStringLiteral("nochmal ") + tag);
                const kasse::Buchungsergebnis n = kasse::verkauf_buchen(b);
                if (n.gebucht)
                    helfer_ausgeben(QStringLiteral("gebucht %1 %2 %3")
                                        .arg(tag)
                                        .arg(mandant)
                                        .arg(n.rechnung_nr));
            }
            return;
        }
        // Another till sold one of its serial numbers first: the program refuses the sale, as
        // it must.
        for (const QString &sn : serien)
            if (e.meldung == artikel::sn_nicht_im_bestand_text(sn)) {
                // Recognised by the exact message text, built by the same function the program
                // uses. A refusal is an answer of its own and is not tried again.
                helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                return;
            }
        // Printed for each failed attempt, so one tag can show unbekannt first and gebucht after
        // the repeat.
        ausgang_melden(tag, e.ausgang_unbekannt, e.meldung);
        if (!a_.nach_verlust_wiederholen || versuch >= 1)
            return;
    }
}

// A till credit paid off at the till (the credit search): a part of what is open, or all of it.
void Arbeitsplatz::kredit_abzahlen(int mandant)
{
    const qint64 nr = rechnung_waehlen(mandant,
                                       QStringLiteral("Kreditsumme < 0 AND Kreditnummer IS NOT "
                                                      "NULL AND Zahlung_Status <> 'STORNIERT'"));
    if (nr == 0)
        return;
    const QString text = QString::number(nr);
    // Read again through the till's own search, since the credit may have changed after the
    // invoice was picked.
    const std::optional<kasse::Kredit> k =
        kasse::kredit_suchen(QStringLiteral("Rechnung_Nr"), text, mandant);
    if (!k || !k->kreditsumme)
        return;
    const Currency offen = *k->kreditsumme;
    // Open credit is negative: with -20.00 open, the new state is 0 or -10.00, and the payment,
    // new minus old, is 20.00 or 10.00.
    const Currency neu = wuerfel(2) ? Currency() : offen.dividedBy(2, 2);
    const Currency betrag = neu - offen;
    beginnen(QStringLiteral("abzahlen m%1 R%2 %3 von %4")
                 .arg(mandant)
                 .arg(nr)
                 .arg(betrag.toText(), offen.toText()));
    // Its own key tells whether it was stored: the sum it leaves is no sign, a later payment at
    // another till may leave the same.
    const QString schluessel = Public::buchungsschluessel_neu();
    vorhaben(
        QStringLiteral("schluessel:") + schluessel,
        QStringLiteral("abgezahlt %1 %2 %3").arg(mandant).arg(nr).arg(betrag.tenThousandths()));
    for (int versuch = 0;; ++versuch) {
        // The payment as typed into the credit window: German, with a decimal comma; saved
        // again under the window's key.
        const kasse::Kreditspeicherung s =
            kasse::kredit_bezahlen(QStringLiteral("Rechnung_Nr"), text, mandant,
                                   betrag.toText().replace(QLatin1Char('.'), QLatin1Char(',')),
                                   offen, kasse::Kreditgeld::an_der_kasse, schluessel);
        if (s == kasse::Kreditspeicherung::gespeichert) {
            ausgang(Ausgang::gebucht);
        } else if (s == kasse::Kreditspeicherung::unbekannt) {
            // Only an unknown outcome is repeated, once and under the same schluessel. Just the
            // final outcome is printed, so a repeat does not show in the report.
            if (a_.nach_verlust_wiederholen && versuch < 1)
                continue;
            ausgang(Ausgang::unbekannt);
        } else if (s == kasse::Kreditspeicherung::fehler) {
            ausgang(Ausgang::fehlgeschlagen);
            fehlgeschlagen(QStringLiteral("Kredit R%1").arg(nr));
        } else {
            ausgang(Ausgang::nichts); // paid meanwhile at another till
        }
        return;
    }
}

// Runs one whole day with a fresh Arbeitsplatz and passes on whether it ended without a recorded
// error. Database errors during bookings are turned into that result; other exceptions reach the
// caller.
bool arbeitsplatz_laufen_lassen(const Arbeitsplatzauftrag &auftrag)
{
    Arbeitsplatz a(auftrag);
    return a.laufen();
}

} // namespace geschaeftstag
