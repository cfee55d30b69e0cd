/*
 * Reads the text lines that each workstation process printed into maps of plans, corrections,
 * invoices, stock movements and failures. lesen splits one workstation's output into words and
 * hands each finished report to zeile_lesen, which files it by its first word. A booking that was
 * announced but whose outcome stayed open is set aside, and ungewisses_klaeren settles it once the
 * outputs of all workstations have been read. After that, plan gives a sale with its later
 * corrections applied. Amounts and quantities are whole ten-thousandths throughout, so sums stay
 * exact.
 */
#include "tests/main/geschaeftstag/protokoll.h"

namespace geschaeftstag {

using abschluss::Abschnitt;

// Flattens a closing into named values: the overall figures split by tax rate, then one gross
// figure per payment kind. The zero rate and the other rates have a gross entry only.
QMap<QString, qint64> abschlusswerte(const abschluss::Ergebnis &e)
{
    const abschluss::Abschnittssummen &g = e[Abschnitt::Gesamt];
    QMap<QString, qint64> w;
    w[QStringLiteral("gesamt")] = g.gesamt.brutto.tenThousandths();
    w[QStringLiteral("mwst")] = g.gesamt.mwst.tenThousandths();
    w[QStringLiteral("brutto19")] = g.satz1.brutto.tenThousandths();
    w[QStringLiteral("mwst19")] = g.satz1.mwst.tenThousandths();
    w[QStringLiteral("brutto7")] = g.satz2.brutto.tenThousandths();
    w[QStringLiteral("mwst7")] = g.satz2.mwst.tenThousandths();
    w[QStringLiteral("brutto0")] = g.satz0.brutto.tenThousandths();
    w[QStringLiteral("bruttoX")] = g.andere.brutto.tenThousandths();
    const std::pair<const char *, Abschnitt> bloecke[] = {{"BAR", Abschnitt::Bar},
                                                          {"EC", Abschnitt::EC},
                                                          {"Kreditkarte", Abschnitt::Kreditkarte},
                                                          {"Paypal", Abschnitt::Paypal},
                                                          {"Ueberweisung", Abschnitt::Ueberweisung},
                                                          {"Kredit", Abschnitt::Kredit},
                                                          {"Rest", Abschnitt::Rest}};
    for (const auto &[name, a] : bloecke)
        w[QLatin1String(name)] = e[a].gesamt.brutto.tenThousandths();
    return w;
}

// The same names, in the same order, as the payment keys written by abschlusswerte; a kind added
// there has to be added here too. "Ueberweisung" is spelled without the umlaut that the payment
// kind of a sale carries.
const QStringList &zahlungsbloecke()
{
    static const QStringList b = {QStringLiteral("BAR"),          QStringLiteral("EC"),
                                  QStringLiteral("Kreditkarte"),  QStringLiteral("Paypal"),
                                  QStringLiteral("Ueberweisung"), QStringLiteral("Kredit"),
                                  QStringLiteral("Rest")};
    return b;
}

// Writes "article/store:quantity" pairs joined by commas. The text must stay free of spaces,
// because lesen splits a report into words at spaces. An empty plan gives an empty text.
QString bestand_text(const Bestandsplan &plan)
{
    QStringList b;
    for (auto it = plan.begin(); it != plan.end(); ++it)
        b << QStringLiteral("%1/%2:%3").arg(it.key().artikel).arg(it.key().lager).arg(it.value());
    return b.join(QLatin1Char(','));
}

// The reverse of bestand_text. A place named twice is summed: "12/1:-30000,12/1:10000" gives
// -20000 for article 12 in store 1. A pair without exactly one colon and one slash is skipped, and
// an empty text gives an empty plan.
Bestandsplan bestand_lesen(const QString &text)
{
    Bestandsplan plan;
    for (const QString &paar : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList t = paar.split(QLatin1Char(':'));
        const QStringList stelle = t.value(0).split(QLatin1Char('/'));
        if (t.size() == 2 && stelle.size() == 2)
            plan[{stelle.at(0).toInt(), stelle.at(1).toInt()}] += t.at(1).toLongLong();
    }
    return plan;
}

// Adds a change to the plan in place, multiplied by the factor, so -1 takes it off again. A place
// missing from the plan starts at 0, and one that comes back to 0 keeps its entry.
void dazu(Bestandsplan &plan, const Bestandsplan &aenderung, qint64 faktor)
{
    for (auto it = aenderung.begin(); it != aenderung.end(); ++it)
        plan[it.key()] += it.value() * faktor;
}

// Works on a copy, so the plan as reported stays untouched and the call can be repeated.
// Corrections are stored with their sign (a deleted line counts as -1), hence everything is added.
// The field summe keeps the amount first planned. An unknown tag gives an empty plan.
Plan Tagesprotokoll::plan(const QString &tag) const
{
    Plan p = plaene.value(tag);
    const Plan k = korrekturen.value(tag);
    p.zeilen += k.zeilen;
    for (auto it = k.primaer.begin(); it != k.primaer.end(); ++it)
        p.primaer[it.key()] += it.value();
    dazu(p.bestand, k.bestand);
    for (const QString &sn : zurueck_serien.value(tag))
        p.seriennummern.removeAll(sn);
    return p;
}

// Lines count in the order printed, since a report belongs to the last "vorgang" before it. Call
// it once per output: most reports add up, so reading the same text twice would count them twice.
void Tagesprotokoll::lesen(int arbeitsplatz, const QByteArray &ausgabe)
{
    QString letzter_vorgang;
    std::optional<Ungewiss> offen; // a booking announced and not yet answered
    for (const QByteArray &roh : ausgabe.split('\n')) {
        const QString zeile = QString::fromUtf8(roh).trimmed();
        const QStringList w = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const QString &art = w.at(0);
        if (art == QLatin1String("vorgang")) {
            letzter_vorgang = zeile.mid(8);
            vorgaenge << letzter_vorgang;
        } else if (art == QLatin1String("vorhaben") && w.size() >= 3) {
            // Word 1 is the condition to look up later, such as "auftragszeile_weg:17", and must
            // therefore contain no space; the rest is the report to file if the booking took
            // place. Only one announcement is held at a time, so its "ausgang" has to come before
            // the next "vorhaben".
            offen = Ungewiss {arbeitsplatz, w.at(1), w.mid(2), letzter_vorgang, false};
        } else if (art == QLatin1String("ausgang") && w.size() >= 2 && offen) {
            // "gebucht" files the announced report as if it had just been printed, and "nichts"
            // drops it. Any other answer leaves the outcome open.
            if (w.at(1) == QLatin1String("gebucht"))
                zeile_lesen(arbeitsplatz, offen->zeile, offen->zeile.join(QLatin1Char(' ')),
                            offen->vorgang);
            else if (w.at(1) != QLatin1String("nichts")) {
                offen->als_fehlgeschlagen = w.at(1) == QLatin1String("fehlgeschlagen");
                ungewisse_.append(*offen);
            }
            offen.reset();
        } else {
            zeile_lesen(arbeitsplatz, w, zeile, letzter_vorgang);
        }
    }
    // Cut off by the kill before the answer.
    if (offen)
        ungewisse_.append(*offen);
}

void Tagesprotokoll::ungewisses_klaeren(const std::function<bool(const QString &)> &bedingung_gilt)
{
    // After every reported booking, so that one reported by another workstation is not taken for
    // this one.
    for (const Ungewiss &u : std::as_const(ungewisse_)) {
        if (!bedingung_gilt(u.bedingung))
            continue;
        const QString zeile = u.zeile.join(QLatin1Char(' '));
        // zeile_lesen has to stand first in the condition: it files the booking even when no
        // failure was reported. The message is added only if the booking was new and had been
        // reported as failed.
        if (zeile_lesen(u.arbeitsplatz, u.zeile, zeile, u.vorgang) && u.als_fehlgeschlagen)
            trotzdem_gebucht << QStringLiteral("Arbeitsplatz %1: „%2“ als fehlgeschlagen "
                                               "gemeldet, aber gebucht (%3)")
                                    .arg(u.arbeitsplatz)
                                    .arg(zeile, u.bedingung);
    }
    // Emptied so that a second call does not file the same bookings again.
    ungewisse_.clear();
}

// Returns false only for a repeat of something that happens once: a deletion, cancellation,
// conversion or print. Such a repeat changes nothing. w must not be empty, and each branch checks
// the word count before it reaches for a word.
bool Tagesprotokoll::zeile_lesen(int arbeitsplatz, const QStringList &w, const QString &zeile,
                                 const QString &letzter_vorgang)
{
    const QString &art = w.at(0);
    // Key of client and document number, taken from words i and i + 1.
    const auto rechnung = [&](int i) {
        return std::pair {w.at(i).toInt(), w.at(i + 1).toLongLong()};
    };
    if (art == QLatin1String("plan") && w.size() >= 5) {
        Plan p;
        p.tag = w.at(1);
        p.mandant = w.at(2).toInt();
        p.zeilen = w.at(3).toInt();
        p.summe = w.at(4).toLongLong();
        p.bestand = bestand_lesen(w.value(5));
        p.arbeitsplatz = arbeitsplatz;
        p.vorgang = letzter_vorgang;
        // Replaces whatever the tag held so far, so "plan" has to be printed before "primaer",
        // "beleg", "kassiert" and the other lines that fill in the same entry.
        plaene.insert(p.tag, p);
    } else if (art == QLatin1String("primaer") && w.size() >= 3) {
        // Pairs of tax rate and gross amount, summed per rate: "190000:500000,190000:690000" gives
        // 1190000, that is 119.00 at 19 percent.
        for (const QString &paar : w.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            plaene[w.at(1)].primaer[paar.section(QLatin1Char(':'), 0, 0).toLongLong()] +=
                paar.section(QLatin1Char(':'), 1, 1).toLongLong();
    } else if (art == QLatin1String("beleg") && w.size() >= 3) {
        plaene[w.at(1)].beleg = w.at(2);
        plaene[w.at(1)].theke = true;
    } else if (art == QLatin1String("kassiert") && w.size() >= 5) {
        // The last report wins. A delivery note first reported as unpaid becomes a cash one when
        // the joint invoice is paid in cash later.
        Plan &p = plaene[w.at(1)];
        p.zahlung_art = w.at(2);
        p.bar = w.at(3).toLongLong();
        p.kredit = w.at(4).toLongLong();
    } else if (art == QLatin1String("datum") && w.size() >= 3) {
        plaene[w.at(1)].datum = QDate::fromString(w.at(2), Qt::ISODate);
    } else if (art == QLatin1String("serie") && w.size() >= 3) {
        plaene[w.at(1)].seriennummern << w.at(2);
    } else if (art == QLatin1String("gebucht") && w.size() >= 4) {
        // The first booking's number counts (a second TOTAL may report one of its own).
        if (!gebucht.contains(w.at(1)))
            gebucht.insert(w.at(1), w.at(3).toLongLong());
    } else if (art == QLatin1String("nochmal") && w.size() >= 2) {
        nochmal.insert(w.at(1));
    } else if (art == QLatin1String("nicht_gebucht") && w.size() >= 2) {
        nicht_gebucht.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
        fehlschlaege[arbeitsplatz] << QStringLiteral("Verkauf ") + w.at(1);
    } else if (art == QLatin1String("abgelehnt") && w.size() >= 2) {
        // A refusal is kept with the sales not booked, but does not count among the workstation's
        // failures.
        nicht_gebucht.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
    } else if (art == QLatin1String("unbekannt") && w.size() >= 2) {
        unbekannt.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
        fehlschlaege[arbeitsplatz] << QStringLiteral("Verkauf %1, Ausgang unbekannt").arg(w.at(1));
    } else if ((art == QLatin1String("geloescht") || art == QLatin1String("geaendert"))
               && w.size() >= 4) {
        const bool loeschen = art == QLatin1String("geloescht");
        // The line and the discount lines that went with it ("12+13").
        const QStringList weg = w.at(2).split(QLatin1Char('+'));
        // A line is deleted once, however many workstations tried.
        if (loeschen && geloeschte_zeilen_.contains(weg.first().toLongLong()))
            return false;
        Plan &k = korrekturen[w.at(1)];
        if (loeschen) {
            for (const QString &id : weg)
                geloeschte_zeilen_.insert(id.toLongLong());
            // "12+13" takes two lines off the plan. A change ("geaendert") leaves the number of
            // lines alone and corrects only amounts and stock.
            k.zeilen -= int(weg.size());
            if (w.value(5, QStringLiteral("-")) != QLatin1String("-"))
                zurueck_serien[w.at(1)] << w.at(5);
        }
        for (const QString &paar : w.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
            k.primaer[paar.section(QLatin1Char(':'), 0, 0).toLongLong()] +=
                paar.section(QLatin1Char(':'), 1, 1).toLongLong();
        dazu(k.bestand, bestand_lesen(w.value(4)));
    } else if (art == QLatin1String("storniert") && w.size() >= 4) {
        const auto r = rechnung(1);
        // An invoice is cancelled once; a second report of it (a lost answer) is the same one.
        for (const Storno &s : std::as_const(stornos))
            if (s.mandant == r.first && s.rechnung == r.second)
                return false;
        stornos.append(
            {r.first, r.second, w.at(3) == QLatin1String("1"), w.value(4) == QLatin1String("1")});
    } else if (art == QLatin1String("umgewandelt") && w.size() >= 5) {
        if (umgewandelt.contains(w.at(1)))
            return false;
        umgewandelt.insert(
            w.at(1),
            {w.at(2).toInt(), w.at(3).toLongLong(), QDate::fromString(w.at(4), Qt::ISODate)});
    } else if (art == QLatin1String("berechnet") && w.size() >= 4) {
        // Here the key is the delivery note, not an invoice; the value is the number of the
        // invoice that took it in.
        berechnet.insert(rechnung(1), w.at(3).toLongLong());
    } else if (art == QLatin1String("bezahlt") && w.size() >= 4) {
        bezahlt[rechnung(1)] << w.at(3);
    } else if (art == QLatin1String("abgezahlt") && w.size() >= 4) {
        abgezahlt[rechnung(1)] += w.at(3).toLongLong();
    } else if (art == QLatin1String("gedruckt") && w.size() >= 4) {
        if (gedruckt.contains(rechnung(1)))
            return false;
        gedruckt.insert(rechnung(1), QDate::fromString(w.at(3), Qt::ISODate));
    } else if (art == QLatin1String("gezaehlt") && w.size() >= 4) {
        zaehlungen[{w.at(1).toInt(), w.at(2).toInt()}] += w.at(3).toLongLong();
    } else if (art == QLatin1String("eingang") && w.size() >= 3) {
        // The report names no store, so goods in count for store 1.
        eingaenge[{w.at(1).toInt(), 1}] += w.at(2).toLongLong();
    } else if (art == QLatin1String("umgebucht") && w.size() >= 4) {
        umgebucht[{w.at(1).toInt(), w.at(2).toInt()}] += w.at(3).toLongLong();
    } else if (art == QLatin1String("zversuch") && w.size() >= 2) {
        z_versuche[w.at(1).toInt()] += 1;
    } else if (art == QLatin1String("zfehlgeschlagen") && w.size() >= 2) {
        z_fehlgeschlagen[w.at(1).toInt()] += 1;
    } else if (art == QLatin1String("zleer") && w.size() >= 2) {
        z_leer[w.at(1).toInt()] += 1;
    } else if (art == QLatin1String("abschluss") && w.size() >= 5) {
        Abschlussmeldung a;
        a.art = w.at(1);
        a.mandant = w.at(2).toInt();
        a.nr = w.at(3).toLongLong();
        a.datum = QDate::fromString(w.value(4), Qt::ISODate);
        for (const QString &paar : w.mid(5)) {
            const qsizetype gleich = paar.indexOf(QLatin1Char('='));
            // Words without a name before the equals sign are skipped; "BAR=1190000" is stored as
            // 1190000 under BAR.
            if (gleich > 0)
                a.werte[paar.left(gleich)] = paar.mid(gleich + 1).toLongLong();
        }
        abschluesse << a;
    } else if (art == QLatin1String("fehlgeschlagen")) {
        // Cut from the whole line rather than joined from the words, so the spacing within the
        // message survives; 15 is the length of the keyword and its space.
        fehlschlaege[arbeitsplatz] << zeile.mid(15);
    } else if (art == QLatin1String("meldung")) {
        meldungen[arbeitsplatz] << zeile.mid(8);
    } else if (art == QLatin1String("fehler")) {
        fehler << QStringLiteral("Arbeitsplatz %1: %2").arg(arbeitsplatz).arg(zeile.mid(7));
    }
    // An unknown or too short report also ends here without effect, so a new kind of report needs
    // its own branch above.
    return true;
}

} // namespace geschaeftstag
