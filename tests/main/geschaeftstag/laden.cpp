/*
 * Builds the start state of the shop: tables, customers, a supplier, articles with their store
 * rows, serial numbers and order lines, and the open cash books. The range lives in sortiment() as
 * text; laden_anlegen turns it into rows, and artikel_id later finds a row again by its article's
 * name. The order of the steps counts: tables come before rows, an article before the rows that
 * hold its ID, and the whole range before the bundle's links. Nothing is cleared beforehand, so
 * laden_anlegen is meant to run once, on a database without this data. A failed table check or
 * cash book ends it with an exception.
 */
#include "tests/main/geschaeftstag/laden.h"

#include "main/closing/kassenbuch.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/text/currency.h"

#include <stdexcept>

namespace geschaeftstag {

namespace {

void ausfuehren(ado::Connection &v, const QString &sql, const QVariantList &werte = {})
{
    v.Execute(sql, werte);
}

// Takes the highest ID as that of the row just inserted. This holds only while nobody else inserts
// into the table, so call it directly after the insert and before any workstation runs.
qint64 letzte_id(ado::Connection &v, const char *tabelle)
{
    return v.Execute(QStringLiteral("SELECT MAX(ID) FROM ") + QLatin1String(tabelle))
        .Fields(0)
        .Value()
        .toLongLong();
}

// Amounts are plain ASCII with a decimal point ("0.25"), so Latin-1 is enough here; article names
// hold umlauts and go through fromUtf8 instead.
QVariant geld(const char *text)
{
    return text::Currency::fromText(QString::fromLatin1(text)).value().toVariant();
}

} // namespace

// Built at the first call and shared by reference afterwards. A position here is also the
// article's index for artikel_id, for its EAN and for finding the bundle's parts, so moving an
// entry changes all three. Names must be unique, because both lookups go by name.
const QVector<Artikelvorlage> &sortiment()
{
    static const QVector<Artikelvorlage> s = {
        {.name = "Cola 0,33", .brutto = "7.99", .satz = "19", .bestand = "900", .pfand = "0.25"},
        {.name = "Brot", .brutto = "2.49", .satz = "7", .bestand = "600"},
        {.name = "Käse", .brutto = "18.90", .satz = "7", .bestand = "300", .gewogen = true},
        {.name = "Kabel", .brutto = "0.99", .satz = "19", .bestand = "5000"},
        {.name = "Buch", .brutto = "12.00", .satz = "7", .bestand = "400"},
        {.name = "Wasser",
         .brutto = "0.59",
         .satz = "19",
         .bestand = "3000",
         .vpe = "6",
         .vpe_brutto = "3.29"},
        {.name = "Set", .brutto = "4.99", .satz = "19", .bestand = "300", .bundle_aus = "Kabel"},
        {.name = "Stecker", .brutto = "1.49", .satz = "19", .bestand = "3000"},
        {.name = "Handy",
         .brutto = "199.00",
         .satz = "19",
         .bestand = "400",
         .seriennummern = true},
        {.name = "Äpfel",
         .brutto = "2.99",
         .satz = "7",
         .bestand = "500",
         .gewogen = true,
         .lager2_bestand = "250"},
        {.name = "Gutschein", .brutto = "10.00", .satz = "0", .bestand = "0", .ohne_bestand = true},
        {.name = "Zeitung", .brutto = "3.20", .satz = "7", .bestand = "800"},
        // 15 % of it is 0,525: a percent discount rounded in doubles gives 0,52.
        {.name = "Tee", .brutto = "3.50", .satz = "7", .bestand = "800"},
    };
    return s;
}

int sortimentsplatz(const char *name)
{
    // Both sides are read as Latin-1, so a name with an umlaut is compared byte by byte and still
    // matches if both literals have the same encoding.
    for (int i = 0; i < sortiment().size(); ++i)
        if (QLatin1String(sortiment().at(i).name) == QLatin1String(name))
            return i;
    return -1;
}

// The number is padded to 11 digits after "49": workstation 1 gets 4900000000001. The range's EANs
// begin with "40", so the two groups cannot meet.
Lagerware lagerware(int arbeitsplatz)
{
    return {QStringLiteral("Lagerware %1").arg(arbeitsplatz),
            QStringLiteral("49%1").arg(arbeitsplatz, 11, 10, QChar('0'))};
}

// Finds the row by name, so it works in a workstation's process as well as in the one that created
// the data, without passing IDs around. The name must be decoded as UTF-8, just as laden_anlegen
// stored it, or "Käse" would not be found.
qint32 artikel_id(int index)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel WHERE "
                                                    "Artikel_Bezeichnung = ?"),
                                     {QString::fromUtf8(sortiment().at(index).name)})
        .toInt();
}

void laden_anlegen()
{
    QVector<schema::Tabelle> tabellen;
    // Pointers to the modules' lists, so that the initializer list does not copy each of them.
    for (const auto *modul :
         {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
          &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
          &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
          &pruef_DB_angebote_auftraege::tabellen()})
        tabellen << *modul;
    // Closings and cash books have tables per company, so they are added once for each company
    // number from 1 to mandanten.
    for (int m = 1; m <= mandanten; ++m)
        tabellen << pruef_DB_Abschluss::tabellen(m) << pruef_DB_Kassenbuch::tabelle(m);
    // Stops here, since every insert below needs these tables.
    if (!schema::tabellen_pruefen(tabellen))
        throw std::runtime_error("Tabellen nicht angelegt");
    // As the program's start-up check: number ranges and the booking keys' table included.
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    pruef_DB_Bestellung::bestellung_tabellen_pruefen();
    pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
    pruef_DB_Inventur::inventur_tabellen_pruefen();

    // artikel_id, used for the bundle below, reads through Datenbank_Abfrage and not through v. A
    // transaction around the inserts on v could therefore hide the new articles from it.
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (const auto &[nr, name] :
         {std::pair {1000, "Schnellkunde"}, std::pair {1001, "Meier"}, std::pair {1002, "Kunz"}})
        ausfuehren(v,
                   QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Preisgruppe) VALUES (?, ?, 1)"),
                   {nr, QString::fromLatin1(name)});
    ausfuehren(v, QStringLiteral("INSERT INTO Lieferanten (Name) VALUES ('Großhandel')"));
    // Kept for the order lines, which carry the supplier's ID beside its name.
    const qint64 lieferant = letzte_id(v, "Lieferanten");

    for (int index = 0; index < sortiment().size(); ++index) {
        const Artikelvorlage &a = sortiment().at(index);
        const text::Currency brutto =
            text::Currency::fromText(QString::fromLatin1(a.brutto)).value();
        const text::Currency satz = text::Currency::fromText(QString::fromLatin1(a.satz)).value();
        // Divisor from gross to net: 19 % gives 1.19, so 7.99 gross is stored as 6.71 net. A rate
        // of 0 gives 1, and net equals gross.
        const double faktor = 1 + satz.toDouble() / 100;
        // The article's total must equal the sum of its store rows inserted below: Äpfel have 500
        // in the first store and 250 in the second, so 750 here.
        text::Currency gesamt = text::Currency::fromText(QString::fromLatin1(a.bestand)).value();
        if (a.lager2_bestand)
            gesamt += text::Currency::fromText(QString::fromLatin1(a.lager2_bestand)).value();
        // The values follow the column list by position, except Mindest_Bestand, which is the
        // literal 0 in the eighth place. Without a deposit or a packaging unit the columns for it
        // get a null QVariant, not 0. The EAN is "40" and the index plus 10, padded to 11 digits:
        // the first article has 4000000000010.
        ausfuehren(v,
                   QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Artikel_Nr, EAN, VK, "
                                  "VK_brutto, MwST_Satz, Bestand, Mindest_Bestand, Hauptlager, "
                                  "POS, Einheit, Pfand_Bezeichnung, Pfand_brutto, "
                                  "Pfand_MwST_Satz, VPE1, VPE1_Menge, VPE1_VK, VPE1_VK_brutto) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(a.name),
                    QString(QStringLiteral("A-") + QString::fromUtf8(a.name)),
                    QStringLiteral("40%1").arg(index + 10, 11, 10, QChar('0')),
                    brutto.dividedBy(faktor, 2).toVariant(), brutto.toVariant(), satz.toVariant(),
                    gesamt.toVariant(), lager1,
                    a.ohne_bestand ? QStringLiteral("nein") : QStringLiteral("ja"),
                    a.gewogen ? QStringLiteral("kg") : QStringLiteral("Stück"),
                    a.pfand ? QVariant(QStringLiteral("Pfand")) : QVariant(),
                    a.pfand ? geld(a.pfand) : QVariant(), a.pfand ? geld("19") : QVariant(),
                    a.vpe ? QVariant(QStringLiteral("Kiste")) : QVariant(),
                    a.vpe ? QVariant(QString::fromLatin1(a.vpe).toInt()) : QVariant(),
                    a.vpe ? text::Currency::fromText(QString::fromLatin1(a.vpe_brutto))
                                .value()
                                .dividedBy(faktor, 2)
                                .toVariant()
                          : QVariant(),
                    a.vpe ? geld(a.vpe_brutto) : QVariant()});
        const qint64 id = letzte_id(v, "Artikel");
        // An article kept without stock gets no store row and, as the loop goes on at once, no
        // order lines either, so the start data offers no goods receipt for it.
        if (a.ohne_bestand)
            continue;
        // The first store's own share, not the total in gesamt.
        ausfuehren(v,
                   QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                  "Mindest_Bestand_Lager) VALUES (?, ?, ?, 0)"),
                   {lager1, id, geld(a.bestand)});
        if (a.lager2_bestand)
            ausfuehren(v,
                       QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                      "Bestand_Lager, Mindest_Bestand_Lager) VALUES (?, ?, ?, 0)"),
                       {lager2, id, geld(a.lager2_bestand)});
        // The member a.seriennummern is a flag; the bare name is the constant 400 from laden.h. It
        // equals the stock of "Handy", one number per piece, SN-0001 to SN-0400, so the two must
        // be changed together.
        if (a.seriennummern)
            for (int i = 1; i <= seriennummern; ++i)
                ausfuehren(v,
                           QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                          "(?, ?)"),
                           {id, QStringLiteral("SN-%1").arg(i, 4, 10, QChar('0'))});
        // Three open order lines per article for the goods receipts.
        for (int i = 0; i < 3; ++i)
            ausfuehren(v,
                       QStringLiteral("INSERT INTO Bestellung (Lieferant_ID, Artikel_ID, "
                                      "Artikel_Bezeichnung, Menge, STATUS, Bestellung_Nr, "
                                      "Lieferant, Mandant_ID) VALUES (?, ?, ?, 40, 'GESENDET', ?, "
                                      "'Großhandel', 1)"),
                       {lieferant, id, QString::fromUtf8(a.name), 100 + i});
    }
    // These articles are not in sortiment() and get no order lines, so neither a goods receipt
    // from the start data nor a stock count, which draws from the range, touches them.
    for (int p = 1; p <= lagerware_plaetze; ++p) {
        const Lagerware w = lagerware(p);
        ausfuehren(
            v,
            QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Artikel_Nr, EAN, VK, "
                           "VK_brutto, MwST_Satz, Bestand, Mindest_Bestand, Hauptlager, "
                           "POS, Einheit) VALUES (?, ?, ?, 8.4, 10, 19, ?, 0, ?, 'ja', "
                           "'Stück')"),
            {w.name, QString(QStringLiteral("A-") + w.name), w.ean, lagerware_bestand, lager1});
        // letzte_id is evaluated before this insert runs and so returns the article inserted just
        // above. The store row holds the same 100 as the article's total.
        ausfuehren(v,
                   QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                  "Mindest_Bestand_Lager) VALUES (?, ?, ?, 0)"),
                   {lager1, letzte_id(v, "Artikel"), lagerware_bestand});
    }
    // A second pass, because a bundle's second part stands behind it in the range and has no ID
    // until the first loop is done.
    for (int i = 0; i < sortiment().size(); ++i) {
        const Artikelvorlage &a = sortiment().at(i);
        if (!a.bundle_aus)
            continue;
        // The parts are found by position; bundle_aus only marks the entry as a bundle. "Set"
        // stands at 6, so its parts are 3 ("Kabel", two of them) and 7 ("Stecker", one). An entry
        // put in between would silently change the bundle.
        const qint32 teil1 = artikel_id(i - 3), teil2 = artikel_id(i + 1);
        for (const auto &[teil, menge] : {std::pair {teil1, 2}, std::pair {teil2, 1}})
            ausfuehren(v,
                       QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                      "ZUSATZ_ARTIKEL, Menge) VALUES (?, ?, ?)"),
                       {artikel_id(i), teil, menge});
    }
    v.Close();

    // The cash books are open in the month the day begins and in the next, into which the day
    // runs (the shop would close the first month's book after midnight; the day does not).
    const QDate tag = uhr::heute();
    // Only month and year of this date are used, so it does not matter that addMonths shortens 31
    // January to the last day of February. A day in December gives January of the next year.
    const QDate folgemonat = tag.addMonths(1);
    for (int m = 1; m <= mandanten; ++m) {
        // Opens the first month with 100.00 in cash (1000000 ten-thousandths) for each company.
        if (!kassenbuch::anfangsbestand_eintragen(m, tag.month(), tag.year(),
                                                  text::Currency::fromTenThousandths(1000000))
                 .ok)
            throw std::runtime_error("Kassenbuch nicht eröffnet");
        // The following month opens with a carry-over of 0, dated its first day at midnight. The
        // table name is put in with arg, since a name cannot be bound as a value. The month is
        // stored by its name and the year as text, the same forms the month's closing passes for
        // its own month.
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO %1 (Buchungstag, Beleg_Nr, Geschäftsvorfall, Beleg_Art, "
                           "Einnahme_in_Kasse, Ausgabe_durch_Kasse, MwST_Satz, Umsatzsteuer, "
                           "STATUS, Monat, Jahr) VALUES (?, '', 'Kassenübertrag aus Vormonat', "
                           "'Anfangsbestand', 0, 0, 0, 0, 'OFFEN', ?, ?)")
                .arg(kassenbuch::tabelle(m)),
            {QDateTime(QDate(folgemonat.year(), folgemonat.month(), 1), QTime(0, 0)),
             Public::monat_name(folgemonat.month()), QString::number(folgemonat.year())});
        // An empty text means the write succeeded.
        if (!fehler.isEmpty())
            throw std::runtime_error("Kassenbuch des Folgemonats nicht eröffnet");
    }
}

} // namespace geschaeftstag
