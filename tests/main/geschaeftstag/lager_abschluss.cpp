// Goods receipts, stock counts and the closings of the random day.

#include "main/closing/abschluss_berechnung.h"
#include "main/closing/kassenbuch.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/purchasing/bestellung_daten.h"
#include "main/stock/inventur_daten.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/support/helferprozess.h"

namespace geschaeftstag {

using helferprozess::helfer_ausgeben;
using text::Currency;

// Books a receipt of a few pieces on a randomly drawn order line. The intent is reported before
// the booking and the outcome after it, so a workstation killed in between still leaves enough to
// decide whether the stock must have grown.
void Arbeitsplatz::wareneingang()
{
    const QStringList zeilen = spalte(QStringLiteral("SELECT ID FROM Bestellung WHERE STATUS = "
                                                     "'GESENDET' ORDER BY ID"));
    // With no order line open it returns before beginnen, so no operation is reported.
    if (zeilen.isEmpty())
        return;
    // wuerfel(n) serves as an index here, so it yields 0 to n - 1. Other workstations may draw the
    // same line at the same time.
    const qint64 zeile = zeilen.at(wuerfel(int(zeilen.size()))).toLongLong();
    const qint32 artikel =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_ID FROM Bestellung WHERE ID = ?"),
                                  {zeile})
            .toInt();
    // 1 to 15 pieces, always fewer than the 40 of a line from the start data.
    const int menge = 1 + wuerfel(15);
    beginnen(QStringLiteral("eingang Z%1 A%2 %3").arg(zeile).arg(artikel).arg(menge));
    bestellung::Eingangsbuchung b;
    b.zeilen_id = zeile;
    b.menge = posten::Dezimal::ganz(menge);
    b.ek = geld(QStringLiteral("1.5"));
    b.lager = lager1;
    b.schluessel = Public::buchungsschluessel_neu();
    // Must stay before the booking and name the very key the booking carries: by that key the test
    // decides a booking whose answer was lost. The quantity is reported in ten-thousandths, so 3
    // pieces appear as 30000.
    vorhaben(QStringLiteral("schluessel:") + b.schluessel,
             QStringLiteral("eingang %1 %2").arg(artikel).arg(qint64(menge) * Currency::Scale));
    const bestellung::Eingangsergebnis e = bestellung::wareneingang_buchen(b);
    // Each way out reports exactly one outcome. A failure also gets a message naming the order
    // line; a receipt that neither booked nor failed counts as nothing done and expects no change
    // of stock.
    if (e.art == bestellung::Eingangsergebnis::Art::gebucht) {
        ausgang(Ausgang::gebucht);
    } else if (e.art == bestellung::Eingangsergebnis::Art::fehlgeschlagen) {
        ausgang(Ausgang::fehlgeschlagen);
        fehlgeschlagen(QStringLiteral("Wareneingang Z%1").arg(zeile));
    } else {
        ausgang(Ausgang::nichts);
    }
}

// A whole stock count of one or two articles (one inventory open at a time, so one workstation
// only): counted a few pieces off, processed, corrected, closed. A correction books the
// difference onto the stock as it is then, whatever the tills sold meanwhile; the booked change
// is reported.
void Arbeitsplatz::zaehlen()
{
    if (inventur::offene_inventur() != 0)
        return;
    beginnen(QStringLiteral("inventur"));
    inventur::Listenangaben l;
    l.mitarbeiter1 = QStringLiteral("Anna");
    const inventur::Schritt s = inventur::inventur_beginnen(l);
    if (!s.ok()) {
        fehlgeschlagen(QStringLiteral("Inventur beginnen: ") + s.meldung);
        return;
    }
    // gezaehlt holds article IDs for the corrections further down, mit_bestand positions in the
    // range.
    QVector<qint64> gezaehlt;
    QVector<int> mit_bestand;
    for (int i = 0; i < sortiment().size(); ++i)
        if (!sortiment().at(i).ohne_bestand)
            mit_bestand << i;
    // Two or three articles, as n is 2 + wuerfel(2). takeAt removes the drawn position, so no
    // article is counted twice; twelve entries of the range keep stock, so the draw cannot run
    // dry.
    for (int k = 0, n = 2 + wuerfel(2); k < n; ++k) {
        const int i = mit_bestand.takeAt(wuerfel(int(mit_bestand.size())));
        const QVariantList a = zeilen(QStringLiteral("SELECT Bestand, EAN, Artikel_Nr FROM "
                                                     "Artikel WHERE ID = ?"),
                                      {ids_.at(i)})
                                   .value(0);
        // From -3 to -1 or from 1 to 3, never 0, so every count differs from the stock just read.
        // With 300 in stock the count lies between 297 and 303.
        const int abweichung = wuerfel(2) ? -1 - wuerfel(3) : 1 + wuerfel(3);
        inventur::Zaehlzeile z;
        z.liste_nr = s.liste;
        z.artikel_id = ids_.at(i);
        z.ean = a.value(1).toString();
        z.artikel_nr = a.value(2).toString();
        // The deviation is scaled to ten-thousandths before it is added: -2 pieces become -20000.
        // A missing or unreadable stock counts as 0.
        z.menge = posten::Dezimal::aus_currency(
            Currency::fromVariant(a.value(0)).value_or(Currency())
            + Currency::fromTenThousandths(qint64(abweichung) * Currency::Scale));
        if (!inventur::zaehlzeile_schreiben(z).ok()) {
            fehlgeschlagen(QStringLiteral("Zählzeile %1").arg(ids_.at(i)));
            return;
        }
        gezaehlt << ids_.at(i);
    }
    inventur::Auswahl auswahl;
    auswahl.nur_lagerartikel = false;
    const inventur::Filter filter = inventur::filter_bilden(auswahl);
    // The list has to be closed before it is processed; the || keeps the processing from running
    // when closing failed.
    if (!inventur::zaehlliste_abschliessen(s.liste).ok()
        || inventur::zaehllisten_verarbeiten(s.inventur, filter).art
            != inventur::Verarbeitung::Art::verarbeitet) {
        fehlgeschlagen(QStringLiteral("Inventur %1 verarbeiten").arg(s.inventur));
        return;
    }
    for (const qint64 id : gezaehlt) {
        // The difference comes from the result table that the processing filled for this
        // inventory, not from the deviation drawn above, because the tills may have sold between
        // the reading and the processing.
        const posten::Dezimal differenz = posten::Dezimal::aus_currency(
            Currency::fromVariant(zeilen(QStringLiteral("SELECT Differenz FROM ")
                                             + inventur::ergebnistabelle(s.inventur)
                                             + QStringLiteral(" WHERE Art_Id = ?"),
                                         {id})
                                      .value(0)
                                      .value(0))
                .value_or(Currency()));
        const inventur::Korrektur k =
            inventur::korrigieren(s.inventur, id, differenz, QStringLiteral("Zählung"), true,
                                  Public::buchungsschluessel_neu());
        // Reports new stock minus old as the correction returned them: from 295 to 293 gives
        // -20000. The store is given as 2 for "Lager 2" and as 1 otherwise. A failed correction is
        // reported and the loop goes on to the next article.
        if (k.art == inventur::Korrektur::Art::gebucht)
            helfer_ausgeben(QStringLiteral("gezaehlt %1 %2 %3")
                                .arg(id)
                                .arg(k.lager == lager2 ? 2 : 1)
                                .arg((k.bestand_neu.als_currency() - k.bestand_alt.als_currency())
                                         .tenThousandths()));
        else
            fehlgeschlagen(QStringLiteral("Korrektur Artikel %1: %2").arg(id).arg(k.meldung));
    }
    // Takes the same filter as the processing and runs even if a correction failed.
    if (!inventur::inventur_abschliessen(filter).ok())
        fehlgeschlagen(QStringLiteral("Inventur %1 abschließen").arg(s.inventur));
}

// Writes a closing as one line: kind, company, number, the workstation's date, then name=value
// pairs sorted by name, since they come from a QMap.
void Arbeitsplatz::melden(const QString &art, int mandant, qint64 nr, const abschluss::Ergebnis &e)
{
    QStringList w;
    const QMap<QString, qint64> werte = abschlusswerte(e);
    for (auto it = werte.begin(); it != werte.end(); ++it)
        w << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    // The last arg takes both texts at once and fills %4 and %5 in one pass, so a % sequence in
    // the date or figures would not be replaced again.
    helfer_ausgeben(QStringLiteral("abschluss %1 %2 %3 %4 %5")
                        .arg(art)
                        .arg(mandant)
                        .arg(nr)
                        .arg(uhr_.date().toString(Qt::ISODate), w.join(QLatin1Char(' '))));
}

// Reports number 0, where a Z closing reports its own. A database error is reported as a failure
// and the workstation carries on; other exceptions pass through.
void Arbeitsplatz::x_abschluss(int mandant)
{
    beginnen(QStringLiteral("X m%1").arg(mandant));
    try {
        melden(QStringLiteral("X"), mandant, 0, abschluss::x_abschluss(mandant, {}));
    } catch (const ado::Error &e) {
        fehlgeschlagen(QStringLiteral("X-Abschluss: ") + e.description);
    }
}

void Arbeitsplatz::z_abschluss(int mandant)
{
    beginnen(QStringLiteral("Z m%1").arg(mandant));
    // The Z closing has no key of its own: a stored one is found by its row afterwards.
    helfer_ausgeben(QStringLiteral("zversuch %1").arg(mandant));
    abschluss::ZAuftrag a;
    a.mandant = mandant;
    a.kassenbuch = true;
    // In parts from two invoices on: the day's closings beside the other workstations' bookings
    // take the way of a year's closing on MariaDB.
    a.rechnungen_je_teil = 1;
    a.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
    const abschluss::ZErgebnis e = abschluss::z_abschluss(a);
    // Each outcome answers the zversuch line above: the figures when stored, zfehlgeschlagen, or
    // zleer when there was neither a stored closing nor a failure. A zversuch without any of them
    // leaves the outcome open.
    if (e.stand == abschluss::ZErgebnis::gespeichert) {
        melden(QStringLiteral("Z"), mandant, e.ergebnis.zbon_nr, e.ergebnis);
    } else if (e.stand == abschluss::ZErgebnis::fehlgeschlagen) {
        helfer_ausgeben(QStringLiteral("zfehlgeschlagen %1").arg(mandant));
        fehlgeschlagen(QStringLiteral("Z-Abschluss: ") + e.meldung);
    } else {
        helfer_ausgeben(QStringLiteral("zleer %1").arg(mandant));
    }
}

// Closes the cash books of the month the day began in, at most once per workstation and only after
// its clock has left the first date. Dates are compared, not months, so this relies on the day
// beginning on the last day of a month: from 31 January to 1 February it closes January.
void Arbeitsplatz::kassenbuch_monat_abschliessen()
{
    if (monat_abgeschlossen_ || uhr_.date() == a_.uhr_beginn.date())
        return;
    // Set before the work, so a failed closing is not tried again by this workstation.
    monat_abgeschlossen_ = true;
    const QDate vormonat = a_.uhr_beginn.date();
    beginnen(QStringLiteral("kassenbuch %1").arg(vormonat.toString(QStringLiteral("MM.yyyy"))));
    for (int m = 1; m <= mandanten; ++m) {
        const kassenbuch::Ergebnis e = kassenbuch::monat_abschliessen(
            m, Public::monat_name(vormonat.month()), QString::number(vormonat.year()));
        // A month that is no longer open is no failure: the flag above is this workstation's own,
        // so another may have closed the month first. A failure for one company does not keep the
        // next from being closed.
        if (!e.ok && e.meldung != kassenbuch::monat_nicht_offen)
            fehlgeschlagen(QStringLiteral("Kassenbuch Mandant %1: %2").arg(m).arg(e.meldung));
    }
}

} // namespace geschaeftstag
