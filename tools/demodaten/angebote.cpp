/*
 * Turns a fixed table of quotes and orders into database rows, then carries one quote on to a paid
 * invoice. Company, customers and articles must exist beforehand, because customers and articles
 * are looked up by ID here and not created. For each table entry a number is drawn, the head row
 * written and the lines added; conversion and payment follow once the whole table is stored. A
 * failed check throws Demofehler, so the summary line is added only after a complete run.
 */
#include "main/core/nummernvergabe.h"
#include "main/documents/zahlung_buchung.h"
#include "main/sales/angebot_daten.h"
#include "tools/demodaten/demodaten.h"

#include <QDateTime>

namespace demodaten {

// Open quotes and orders of the first shop for regular customers, one quote already converted
// into a sale and paid, written through the quote and payment functions the windows use.
void angebote_anlegen(Kontext &kontext)
{
    if (kontext.firmen.isEmpty())
        throw Demofehler(QStringLiteral("Angebote: keine Firma angelegt"));
    const int mandant = kontext.firmen.first().id;
    // The four lowest customer IDs above 1, found by asking for the next ID after the last one
    // taken, so gaps in the IDs do no harm.
    QVector<qint64> kunden;
    for (int i = 0; i < 4; ++i) {
        const QString id = abfrage(QStringLiteral("SELECT MIN(ID) FROM Kunden WHERE ID > ?"),
                                   {kunden.isEmpty() ? 1 : kunden.last()});
        // MIN over no rows yields NULL, read here as empty text: with fewer than four customers
        // the list just stays shorter.
        if (id.isEmpty())
            break;
        kunden << id.toLongLong();
    }
    // Also keeps the modulo operations on kunden.size() below from dividing by zero.
    if (kunden.isEmpty())
        throw Demofehler(QStringLiteral("Angebote: keine Stammkunden angelegt"));

    struct Beleg
    {
        const char *ansicht;
        int nummer;
        // Index into kunden, not an ID; it wraps around when fewer customers were found, so with
        // two customers index 3 becomes 1.
        int kunde;
        QVector<std::pair<int, double>> zeilen; // article offset, quantity
    };
    // Quotes and orders draw from separate number ranges, so each kind counts from 1 and its
    // entries must stand in ascending order without gaps.
    const Beleg belege[] = {
        {"Angebote", 1, 0, {{0, 2}, {3, 1}, {7, 5}}},
        {"Angebote", 2, 1, {{12, 1}, {15, 2}}},
        {"Angebote", 3, 2, {{20, 10}, {21, 4}, {22, 1}, {25, 3}}},
        {"Auftraege", 1, 3 % static_cast<int>(kunden.size()), {{5, 1}, {9, 2}}},
        {"Auftraege", 2, 0, {{30, 6}}},
    };
    int zeilen = 0;
    for (const Beleg &b : belege) {
        const angebote::Ansicht a = *angebote::ansicht_aus(QString::fromUtf8(b.ansicht));
        const qint64 kunde = kunden[b.kunde % kunden.size()];
        // Numbered as the counter sale numbers them; the demo's numbers are 1, 2, 3.
        const Public::Nummer nr = Public::nummer_vergeben(
            a.auftrag() ? Public::auftragsnummern(mandant) : Public::angebotsnummern(mandant));
        // The conversion below refers to quote 2 by its fixed number, so a range that has already
        // handed out numbers ends the run here.
        if (nr.wert != b.nummer)
            throw Demofehler(QStringLiteral("Angebote: Nummer %1 statt %2: %3")
                                 .arg(nr.wert)
                                 .arg(b.nummer)
                                 .arg(nr.meldung));
        // The number's column depends on the view, and a column name cannot be a bound parameter,
        // hence the concatenation.
        schreiben(QStringLiteral("INSERT INTO angebote_auftraege (") + a.nummernspalte
                      + QStringLiteral(", Ku_ID, Status, Mandant_ID) VALUES (?, ?, ?, ?)"),
                  {b.nummer, kunde, angebote::status_erstellt, mandant});
        for (const auto &[versatz, menge] : b.zeilen) {
            // An offset picks the first article with a higher ID: 12 gives article 13, or the next
            // existing one. Beyond the last article the line is left out and not counted.
            const QString id =
                abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel WHERE ID > ?"), {versatz});
            if (id.isEmpty())
                continue;
            const auto artikel = artikelsuche::artikel_lesen(id.toInt());
            if (!artikel)
                throw Demofehler(QStringLiteral("Angebote: Artikel %1 nicht lesbar").arg(id));
            artikelsuche::Angebotszeile z;
            z.zeile.artikel_id = artikel->ID;
            z.zeile.basis = posten::Basis::netto;
            z.zeile.preis = text::Currency::fromDouble(artikel->VK).value_or(text::Currency());
            z.zeile.satz = posten::Dezimal::lesen(artikel->MwST_Satz).value_or(posten::Dezimal());
            z.zeile.menge = posten::Dezimal::aus_double(menge).value_or(posten::Dezimal::ganz(1));
            z.zeile.lager = artikel->Hauptlager;
            z.EAN = artikel->EAN;
            z.Artikel_Nr = artikel->Artikel_Nr;
            z.Artikel_Bezeichnung = artikel->Artikel_Bezeichnung;
            z.EK = text::Currency::fromText(artikel->EK).value_or(text::Currency());
            z.Einheit = artikel->Einheit;
            // Dated back by the document number: the lines of number 3 are three days old at the
            // time of the run.
            z.zeitpunkt = QDateTime::currentDateTime().addDays(-b.nummer);
            z.Mandant_ID = mandant;
            z.Arbeitsplatz = QStringLiteral("KASSE_1");
            angebote::NeueZeile n;
            n.ansicht = a;
            n.nummer = b.nummer;
            n.mandant = mandant;
            n.kunde = kunde;
            n.zeile = z;
            const angebote::Ergebnis e = angebote::zeile_einfuegen(n);
            if (!e.ok)
                throw Demofehler(QStringLiteral("Angebote: ") + e.meldung);
            ++zeilen;
        }
    }
    angebote::Umwandlung u;
    u.ansicht = *angebote::ansicht_aus(QStringLiteral("Angebote"));
    // Number and customer index repeat the table's second entry; change them together.
    u.nummer = 2;
    u.mandant = mandant;
    u.kunde = kunden[1 % kunden.size()];
    u.arbeitsplatz = QStringLiteral("KASSE_1");
    u.bonuspunkte = QStringLiteral("0");
    u.zahlung_art = QStringLiteral("Überweisung");
    const angebote::Umwandlungsergebnis e = angebote::umwandeln(u);
    if (!e.ok)
        throw Demofehler(QStringLiteral("Angebote: ") + e.meldung);
    // Every sale names how it was paid: the customer paid this one by transfer, booked as the
    // payments window books it (unless the conversion named a kind itself).
    if (abfrage(QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Mandant_ID = ? AND "
                               "Rechnung_Nr = ?"),
                {mandant, e.rechnung_nr})
            .isEmpty()) {
        belege::Zahlungsbuchung zahlung;
        zahlung.nummer = e.rechnung_nr;
        zahlung.zahlung_art = QStringLiteral("Überweisung");
        zahlung.zahlung_art_bestaetigt = zahlung.zahlung_art;
        zahlung.versandart = QStringLiteral("Standard");
        if (belege::zahlung_buchen(zahlung, mandant) != belege::Buchungsausgang::gebucht)
            throw Demofehler(QStringLiteral("Angebote: Zahlung der Rechnung %1 nicht gebucht")
                                 .arg(e.rechnung_nr));
    }
    // The counts of quotes and orders are fixed text and must follow the table; the positions are
    // counted, 12 when every offset finds an article (3 + 2 + 4 + 2 + 1).
    kontext.zusammenfassung << QStringLiteral(
                                   "Angebote und Aufträge: 3 Angebote (Nr. 2 in die Rechnung %1 "
                                   "umgewandelt), 2 offene Aufträge, %2 Positionen, erste Firma")
                                   .arg(e.rechnung_nr)
                                   .arg(zeilen);
}

} // namespace demodaten
