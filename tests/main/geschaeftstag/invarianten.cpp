/*
 * Compares the database a simulated shop day leaves behind with the day's protocol and the stock
 * it started from, and turns contradictions into findings. Constructing a Tagespruefung reads once
 * where the tagged lines stand (Bild); pruefen then hands that picture, the protocol and the
 * opening stock to the function behind one Regel, through a Kontext of references. A tag, a text
 * starting with T, ties a plan in the protocol to its rows. Lines, heads, sums and stock are
 * queried again while a rule runs, so no booking may happen between construction and the last
 * pruefen. The opening stock has to be read with bestaende_lesen before the day begins.
 */
#include "tests/main/geschaeftstag/invarianten.h"

#include "main/closing/abschluss_berechnung.h"
#include "main/core/buchungslauf.h"
#include "main/core/uhr.h"
#include "platform/text/currency.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"
#include "tests/main/geschaeftstag/eigene_rechnung.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/support/lagersummen.h"

#include <QSet>
#include <set>

namespace geschaeftstag {

// Where a sale's lines stand: its company, invoice (0: none yet) and delivery note, or for a
// quote or order its number.
struct Ort
{
    int mandant = 0;
    qint64 rechnung = 0;
    qint64 lieferschein = 0;
    bool operator==(const Ort &) const = default;
};

namespace {

using buecher::geldtext;
using text::Currency;
using Beleg = std::pair<int, qint64>; // company and invoice

using buecher::zt;

// For queries that yield one number. An empty result counts as 0, because value(0) gives an empty
// row and then an invalid QVariant, which converts to 0.
qint64 anzahl(const QString &sql, const QVariantList &werte)
{
    return zeilen(sql, werte).value(0).value(0).toLongLong();
}

// For messages only. {2, 0, 15} reads "Mandant 2 Lieferschein 15". The place of a quote or order
// keeps its number in `rechnung`, so it would be printed as an invoice.
QString orttext(const Ort &o)
{
    return o.rechnung > 0
        ? QStringLiteral("Mandant %1 Rechnung %2").arg(o.mandant).arg(o.rechnung)
        : QStringLiteral("Mandant %1 Lieferschein %2").arg(o.mandant).arg(o.lieferschein);
}

// A sale's lines are counted and summed where they stand: at the invoice, or at the delivery
// note while it has none.
QString ort_bedingung(const Ort &o)
{
    // The numbers are written into the text, so callers bind no values for this part. {1, 0, 7}
    // selects company 1, note 7 and rows whose invoice is NULL or 0; without that last test, lines
    // of the note that already moved into an invoice would be counted at the note as well. The
    // columns are unqualified, so the text suits queries on a single table.
    return o.rechnung > 0
        ? QStringLiteral("Mandant_ID = %1 AND Rechnung_Nr = %2").arg(o.mandant).arg(o.rechnung)
        : QStringLiteral("Mandant_ID = %1 AND Lieferschein_Nr = %2 AND "
                         "(Rechnung_Nr IS NULL OR Rechnung_Nr = 0)")
              .arg(o.mandant)
              .arg(o.lieferschein);
}

// Expects the columns in the order tag, company, invoice, delivery note. A NULL number becomes 0,
// which Ort reads as none. The queries passed in use DISTINCT, so a tag with more than one entry
// has lines in several places, not merely several lines.
QMap<QString, QVector<Ort>> orte_lesen(const QString &sql)
{
    QMap<QString, QVector<Ort>> f;
    for (const QVariantList &z : zeilen(sql))
        f[z.at(0).toString()] << Ort {z.at(1).toInt(), z.at(2).toLongLong(), z.at(3).toLongLong()};
    return f;
}

// Quantities by article and store, the store being 2 for the name lager2 and 1 for every other
// name. Several rows of one article and store are added up rather than overwriting each other.
Bestandsplan lager_lesen()
{
    Bestandsplan b;
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT Artikel_ID, Lager, Bestand_Lager FROM Artikel_Lager")))
        b[{z.at(0).toInt(), z.at(1).toString() == lager2 ? 2 : 1}] += zt(z.at(2));
    return b;
}

// The total kept at the article itself, read independently of the store rows in Artikel_Lager, so
// that the two can be checked against their own expectations.
QMap<qint32, qint64> artikelbestaende()
{
    QMap<qint32, qint64> m;
    for (const QVariantList &z : zeilen(QStringLiteral("SELECT ID, Bestand FROM Artikel")))
        m[z.at(0).toInt()] = zt(z.at(1));
    return m;
}

// For messages; empty when the article has no row.
QString artikelname(qint32 id)
{
    return spalte(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = ?"), {id})
        .value(0);
}

// The article's stock log summed by its reason without the document number ("Kasse_Verkauf",
// "Kasse_Verkauf_Bundle", ...), for finding which kind of booking went wrong.
QString protokollgruende(qint32 artikel, const QString &lager = QString())
{
    // With `lager` empty the log of all stores is summed. The extra condition and the extra bound
    // value depend on the same test, so placeholders and values stay equal in number.
    QMap<QString, qint64> je_grund;
    for (const QVariantList &z : zeilen(
             QStringLiteral("SELECT geaendert_durch, Best_Buchung_Menge FROM Bestandsaenderungen "
                            "WHERE Art_ID = ?")
                 + (lager.isEmpty() ? QString() : QStringLiteral(" AND Ziellager = ?")),
             lager.isEmpty() ? QVariantList {artikel} : QVariantList {artikel, lager}))
        je_grund[z.at(0).toString().section(QLatin1Char(' '), 0, 0)] += zt(z.at(1));
    // QMap iterates in key order, so the reasons come out in the same order on every run and
    // messages can be compared.
    QStringList t;
    for (auto it = je_grund.begin(); it != je_grund.end(); ++it)
        t << QStringLiteral("%1 %2").arg(it.key(), geldtext(it.value()));
    return t.join(QStringLiteral(", "));
}

// The keys under which a closing's figures are compared. They have to match the keys used in
// Abschlussmeldung::werte and in the result of buecher::summen: a key missing from this list is
// not compared by abweichungen. Built once, on the first call.
const QStringList &alle_werte()
{
    static const QStringList w = QStringList {QStringLiteral("gesamt"),   QStringLiteral("mwst"),
                                              QStringLiteral("brutto19"), QStringLiteral("mwst19"),
                                              QStringLiteral("brutto7"),  QStringLiteral("mwst7"),
                                              QStringLiteral("brutto0"),  QStringLiteral("bruttoX")}
        + zahlungsbloecke();
    return w;
}

// The figures that differ, "BAR 12,00 statt 14,00".
QStringList abweichungen(const QMap<QString, qint64> &ist, const QMap<QString, qint64> &soll)
{
    // A key absent from a map counts as 0, so a payment kind that one side leaves out and the
    // other lists with 0 is no difference. An empty result means that the figures agree; callers
    // rely on that.
    QStringList a;
    for (const QString &k : alle_werte())
        if (ist.value(k) != soll.value(k))
            a << QStringLiteral("%1 %2 statt %3")
                     .arg(k, geldtext(ist.value(k)), geldtext(soll.value(k)));
    return a;
}

} // namespace

// Evaluates a condition written as text, a kind followed by its arguments, separated by colons.
// "zeile_weg:812" holds once the Verkauf row 812 is gone; "bezahlt:1:5003:BAR" holds when invoice
// 5003 of company 1 is no longer open and its confirmed payment kind is BAR. Missing arguments
// read as 0 or empty text.
bool bedingung_gilt(const QString &bedingung)
{
    const QStringList t = bedingung.split(QLatin1Char(':'));
    const QString &art = t.at(0);
    // Fetches columns of the invoice named by the second and third part of the condition. Without
    // such an invoice the row is empty, and its values read as empty text.
    const auto rechnung = [&](const QString &spalten) {
        return zeilen(QStringLiteral("SELECT %1 FROM Rechnung WHERE Mandant_ID = ? AND Rechnung_Nr "
                                     "= ?")
                          .arg(spalten),
                      {t.value(1).toInt(), t.value(2).toLongLong()})
            .value(0);
    };
    // 11 is the length of "schluessel:". The rest is taken whole instead of from the split parts,
    // so a key that contains colons itself arrives complete.
    if (art == QLatin1String("schluessel"))
        return Public::buchung_suchen(bedingung.mid(11)).has_value();
    // Trimmed, because padding blanks in the column would make the comparison fail.
    if (art == QLatin1String("storniert"))
        return rechnung(QStringLiteral("Zahlung_Status")).value(0).toString().trimmed()
            == QLatin1String("STORNIERT");
    // A missing invoice has an empty status, which also differs from OFFEN; the comparison with
    // the named payment kind is what keeps such a condition from holding.
    if (art == QLatin1String("bezahlt")) {
        const QVariantList r = rechnung(QStringLiteral("Zahlung_Status, Zahlung_Art_bestaetigt"));
        return r.value(0).toString().trimmed() != QLatin1String("OFFEN")
            && r.value(1).toString() == t.value(3);
    }
    // Tests for absence only: an ID that never existed fulfils it just as a deleted row does.
    if (art == QLatin1String("zeile_weg"))
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE ID = ?"),
                      {t.value(1).toLongLong()})
            == 0;
    if (art == QLatin1String("auftragszeile_weg"))
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM Auftraege WHERE ID = ?"),
                      {t.value(1).toLongLong()})
            == 0;
    // The wanted quantity is compared with the integer that zt returns and has to be written in
    // that unit. A text with a decimal point would be read as 0.
    if (art == QLatin1String("menge"))
        return zt(zeilen(QStringLiteral("SELECT Menge FROM Verkauf WHERE ID = ?"),
                         {t.value(1).toLongLong()})
                      .value(0)
                      .value(0))
            == t.value(2).toLongLong();
    // Here the second part is the name of the number column and the company comes third:
    // "fertig:Auftrag_Nr:1:77" asks whether order 77 of company 1 is finished. The column goes
    // into the SQL text because a name cannot be bound as a value.
    if (art == QLatin1String("fertig"))
        return spalte(QStringLiteral("SELECT Status FROM angebote_auftraege WHERE Mandant_ID = ? "
                                     "AND %1 = ?")
                          .arg(t.value(1)),
                      {t.value(2).toInt(), t.value(3).toLongLong()})
                   .value(0)
                   .trimmed()
            == QLatin1String("FERTIG");
    if (art == QLatin1String("gemeinsam_bezahlt"))
        return gemeinsam_bezahlt(t.value(1).toInt(), t.value(2).toLongLong(),
                                 t.value(3).toLongLong());
    // A note without an invoice, whether NULL or 0, fails the comparison with 0 and is not
    // counted.
    if (art == QLatin1String("berechnet"))
        return anzahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE Mandant_ID = ? AND "
                                     "Lieferschein_Nr = ? AND Rechnung_Nr > 0"),
                      {t.value(1).toInt(), t.value(2).toLongLong()})
            > 0;
    // A kind not listed above counts as a condition that does not hold.
    return false;
}

// The article totals come first, the store quantities second. They are separate queries, so a
// booking between them would leave the two halves of the opening stock at different moments.
Bestaende bestaende_lesen()
{
    return {artikelbestaende(), lager_lesen()};
}

// --- The picture of the database after the day ---------------------------------------------------

struct Tagespruefung::Bild
{
    // Tag -> where its lines stand: sale lines by their tag, converted quote and order lines by
    // the tag in the seller's article number, quote and order lines by their number.
    QMap<QString, QVector<Ort>> verkauf, umgewandelt, angebote;
    // The invoice each reversing invoice reverses.
    QMap<Beleg, qint64> storno_von;

    // Runs its queries once and keeps the result for all rules. Rows written afterwards do not
    // appear in these maps, although the rules' own queries would see them.
    Bild()
    {
        // Lines without a tag, such as discount lines, are not found this way. Rules that count or
        // sum lines therefore take the place from here and then query everything that stands at
        // that place.
        verkauf = orte_lesen(QStringLiteral(
            "SELECT DISTINCT Artikel_Hinweis2, Mandant_ID, Rechnung_Nr, Lieferschein_Nr FROM "
            "Verkauf WHERE Artikel_Hinweis2 LIKE 'T%'"));
        umgewandelt = orte_lesen(QStringLiteral(
            "SELECT DISTINCT VerkArtikel_Nr, Mandant_ID, Rechnung_Nr, Lieferschein_Nr FROM Verkauf "
            "WHERE VerkArtikel_Nr LIKE 'T%'"));
        // Quotes and orders share one map. A tag found in both tables gets two places and is
        // reported as booked several times.
        for (const char *t : {"Angebote", "Auftraege"}) {
            const QString nr = QLatin1String(t) == QLatin1String("Angebote")
                ? QStringLiteral("Angebot_Nr")
                : QStringLiteral("Auftrag_Nr");
            // The quote or order number is stored in Ort::rechnung. Code that takes a place from
            // `angebote` must not treat that number as an invoice number.
            for (const QVariantList &z :
                 zeilen(QStringLiteral("SELECT DISTINCT Artikel_Hinweis2, Mandant_ID, %1 FROM %2 "
                                       "WHERE Artikel_Hinweis2 LIKE 'T%'")
                            .arg(nr, QLatin1String(t))))
                angebote[z.at(0).toString()] << Ort {z.at(1).toInt(), z.at(2).toLongLong(), 0};
        }
        // The reversed invoice is known only from the last word of the line's description: "STORNO
        // Rechnung 5003" on invoice 5010 of company 1 gives {1, 5010} -> 5003. Both invoices are
        // taken to belong to the same company.
        for (const QVariantList &z : zeilen(QStringLiteral(
                 "SELECT DISTINCT Mandant_ID, Rechnung_Nr, Artikel_Bezeichnung FROM Verkauf "
                 "WHERE Verkauf_Art = 'Storno' AND Artikel_Bezeichnung LIKE 'STORNO Rechnung%'")))
            storno_von[{z.at(0).toInt(), z.at(1).toLongLong()}] =
                z.at(2).toString().section(QLatin1Char(' '), -1).toLongLong();
    }

    // Where the sale of `tag` stands in the database: as a sale, or (a quote or order) as the
    // invoice it became.
    QVector<Ort> verkauft(const QString &tag, const Plan &plan) const
    {
        // Empty while a quote or order has not become an invoice; its own place is then found in
        // `angebote`.
        if (plan.beleg == QLatin1String("Angebot") || plan.beleg == QLatin1String("Auftrag"))
            return umgewandelt.value(tag);
        return verkauf.value(tag);
    }

    // The tags whose lines stand at the place: the invoice (whatever delivery notes its lines
    // came with), or the delivery note while it has none.
    QStringList tags_am(const Ort &o) const
    {
        // Searches the sale lines and the converted lines, but not `angebote`, since a quote
        // number equal to an invoice number would match wrongly. For an invoice the delivery note
        // in `o` is ignored, so callers pass {company, invoice, 0}.
        QStringList t;
        for (const auto *m : {&verkauf, &umgewandelt})
            for (auto it = m->begin(); it != m->end(); ++it)
                for (const Ort &x : it.value())
                    if (x.mandant == o.mandant && x.rechnung == o.rechnung
                        && (o.rechnung > 0 || x.lieferschein == o.lieferschein)) {
                        // One match is enough. Without the break, a tag whose lines came to the
                        // invoice with two delivery notes would be listed twice, and its planned
                        // lines and amounts would be counted twice.
                        t << it.key();
                        break;
                    }
        return t;
    }
};

// Has to run after the day's last booking, because the picture of the database is read here.
// `start` is the stock from before the day; `ausgenommen` is the number of a workstation whose
// failures and messages are not held against the day.
Tagespruefung::Tagespruefung(const Tagesprotokoll &protokoll, const Bestaende &start,
                             int ausgenommen)
    : p_(protokoll)
    , start_(start)
    , ausgenommen_(ausgenommen)
    , bild_(std::make_unique<Bild>())
{ }

// Defined here, where Bild is a complete type, as deleting it through a unique_ptr requires.
Tagespruefung::~Tagespruefung() = default;

namespace {

// --- Sales -------------------------------------------------------------------------------------

struct Kontext
{
    // References into the Tagespruefung that builds the Kontext, so it must not outlive that
    // object. pruefen makes a new one for each call.
    const Tagesprotokoll &p;
    const Bestaende &start;
    // The workstation that ohne_fehlschlag passes over.
    int ausgenommen;
    const Tagespruefung::Bild &bild;
};

// Works from the sale to the place. First it looks for tags in several places, then compares every
// plan with the one place its lines stand at, then counts lines and heads per place with all the
// sales found there, and finally looks for lines whose invoice has no head.
QVector<Befund> ganze_verkaeufe(const Kontext &k)
{
    QVector<Befund> b;
    const auto &bild = k.bild;
    // Tags whose TOTAL was pressed a second time are passed over, because doppeltes_total covers
    // their repeated bookings under a rule of its own.
    const auto mehrfach = [&](const QMap<QString, QVector<Ort>> &orte, const QString &was) {
        for (auto it = orte.begin(); it != orte.end(); ++it)
            if (it.value().size() > 1 && !k.p.nochmal.contains(it.key())) {
                QStringList wo;
                for (const Ort &o : it.value())
                    wo << orttext(o);
                b << Befund {{},
                             QStringLiteral("Verkauf %1 mehrfach %2: %3")
                                 .arg(it.key(), was, wo.join(QStringLiteral(", "))),
                             {it.key()}};
            }
    };
    mehrfach(bild.verkauf, QStringLiteral("gebucht"));
    mehrfach(bild.umgewandelt, QStringLiteral("umgewandelt"));
    mehrfach(bild.angebote, QStringLiteral("als Angebot oder Auftrag gebucht"));

    // Lines and heads where each sale stands, the sales of one invoice together.
    QMap<std::tuple<int, qint64, qint64>, QVector<Ort>> je_ort;
    // Delivery notes drop out of the key once there is an invoice: {1, 5003, 7} and {1, 5003, 8}
    // both become (1, 5003, 0). The invoice's lines are thus counted once, while the map's value
    // keeps both places for the check of the delivery note heads.
    const auto stelle = [](const Ort &o) {
        return std::tuple<int, qint64, qint64> {o.mandant, o.rechnung,
                                                o.rechnung > 0 ? 0 : o.lieferschein};
    };
    for (const QString &tag : k.p.plaene.keys()) {
        const Plan plan = k.p.plan(tag);
        const bool angebot =
            plan.beleg == QLatin1String("Angebot") || plan.beleg == QLatin1String("Auftrag");
        // For a quote or order this is its place in its own table; the invoice it may have become
        // is dealt with further down.
        const QVector<Ort> da = angebot ? bild.angebote.value(tag) : bild.verkauf.value(tag);
        // A sale whose every line was deleted afterwards is gone as it must be. One whose lines
        // with its tag were all deleted (two workstations at once each left the other one)
        // keeps only its discount lines, which carry no tag, at the invoice it was booked as.
        const auto nur_rabatte = [&] {
            // Compares the untagged lines left at the reported invoice with the lines the plan
            // still expects. If plan.zeilen is 1 and one untagged line stands there, the sale is
            // complete although its tag is found nowhere.
            return k.p.korrekturen.value(tag).zeilen < 0 && !angebot
                && anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Mandant_ID = ? AND "
                                         "Rechnung_Nr = ? AND (Artikel_Hinweis2 IS NULL OR "
                                         "Artikel_Hinweis2 NOT LIKE 'T%')"),
                          {plan.mandant, k.p.gebucht.value(tag)})
                == plan.zeilen;
        };
        // A plan that expects no lines is allowed to be absent. nur_rabatte comes last in the
        // condition, so its query runs only for sales that otherwise look lost.
        if (k.p.gebucht.contains(tag) && da.isEmpty() && plan.zeilen > 0 && !nur_rabatte())
            b << Befund {{},
                         QStringLiteral("Verkauf %1 als gebucht gemeldet (Nummer %2), fehlt")
                             .arg(tag)
                             .arg(k.p.gebucht.value(tag)),
                         {tag}};
        // With no place there is nothing to compare, and with several there is no single right
        // one; the checks below need exactly one.
        if (da.size() != 1)
            continue;
        const Ort o = da.first();
        if (o.mandant != plan.mandant)
            b << Befund {{},
                         QStringLiteral("Verkauf %1 für Mandant %2 steht unter %3")
                             .arg(tag)
                             .arg(plan.mandant)
                             .arg(orttext(o)),
                         {tag}};
        // Only for plain sales, whose reported number is an invoice number. The numbers reported
        // for other kinds are not compared with the invoice here.
        if (plan.beleg == QLatin1String("Verkauf") && k.p.gebucht.contains(tag)
            && k.p.gebucht.value(tag) != o.rechnung)
            b << Befund {{},
                         QStringLiteral("Verkauf %1 als Rechnung %2 gemeldet, steht unter %3")
                             .arg(tag)
                             .arg(k.p.gebucht.value(tag))
                             .arg(orttext(o)),
                         {tag}};
        // Quotes and orders have their heads together in angebote_auftraege and their lines in
        // separate tables. Exactly one head and as many lines as planned are expected; o.rechnung
        // is the quote or order number here.
        if (angebot) {
            const QString nr = plan.beleg == QLatin1String("Angebot")
                ? QStringLiteral("Angebot_Nr")
                : QStringLiteral("Auftrag_Nr");
            const QString tabelle = plan.beleg == QLatin1String("Angebot")
                ? QStringLiteral("Angebote")
                : QStringLiteral("Auftraege");
            const qint64 koepfe = anzahl(QStringLiteral("SELECT COUNT(*) FROM angebote_auftraege "
                                                        "WHERE Mandant_ID = ? AND %1 = ?")
                                             .arg(nr),
                                         {o.mandant, o.rechnung});
            const qint64 n =
                anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant_ID = ? AND %2 = ?")
                           .arg(tabelle, nr),
                       {o.mandant, o.rechnung});
            if (koepfe != 1 || n != plan.zeilen)
                b << Befund {{},
                             QStringLiteral("%1 %2 (Mandant %3, Nr. %4): %5 Köpfe, %6 von %7 "
                                            "Zeilen")
                                 .arg(plan.beleg, tag)
                                 .arg(o.mandant)
                                 .arg(o.rechnung)
                                 .arg(koepfe)
                                 .arg(n)
                                 .arg(plan.zeilen),
                             {tag}};
            // After a conversion the invoice is checked like that of a sale, in addition to the
            // quote or order itself. No entry simply means that it has not been converted.
            const QVector<Ort> rechnung = bild.umgewandelt.value(tag);
            if (rechnung.size() == 1)
                je_ort[stelle(rechnung.first())] << rechnung.first();
            continue;
        }
        je_ort[stelle(o)] << o;
    }
    // The expected count is the sum over all tags at the place: sales of 3 and 2 lines joined in
    // one invoice give 5, and 4 stored lines are reported as "4 von 5". The stored count goes by
    // place, not by tag, so untagged discount lines are included.
    for (auto it = je_ort.begin(); it != je_ort.end(); ++it) {
        const Ort o = it.value().first();
        const QStringList tags = bild.tags_am(o);
        int soll = 0;
        for (const QString &tag : tags)
            soll += k.p.plan(tag).zeilen;
        const qint64 n =
            anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE ") + ort_bedingung(o), {});
        if (n != soll)
            b << Befund {{},
                         QStringLiteral("%1 (%2): %3 von %4 Zeilen gespeichert")
                             .arg(orttext(o), tags.join(QLatin1Char(' ')))
                             .arg(n)
                             .arg(soll),
                         tags};
        // Each head once: the invoice, and the delivery note of every sale in it.
        QVector<std::pair<QString, qint64>> koepfe;
        // A place without an invoice has only its delivery note's head to show, and an invoice
        // made directly at the sale has no note.
        if (o.rechnung > 0)
            koepfe.append({QStringLiteral("Rechnung"), o.rechnung});
        for (const Ort &x : it.value())
            if (x.lieferschein > 0)
                koepfe.append({QStringLiteral("Lieferschein"), x.lieferschein});
        // Table and number column share a name, so both uses of %1 are filled by one argument:
        // "Lieferschein" gives the table Lieferschein and the column Lieferschein_Nr. No head is
        // reported as well as a duplicate one.
        for (const auto &[kopf, nr] : koepfe) {
            const qint64 h = anzahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant_ID = ? "
                                                   "AND %1_Nr = ?")
                                        .arg(kopf),
                                    {o.mandant, nr});
            if (h != 1)
                b << Befund {{},
                             QStringLiteral("%1 (%2): %3 Köpfe in %4 %5")
                                 .arg(orttext(o), tags.join(QLatin1Char(' ')))
                                 .arg(h)
                                 .arg(kopf)
                                 .arg(nr),
                             tags};
        }
    }
    // Lines without their invoice.
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT DISTINCT v.Mandant_ID, v.Rechnung_Nr FROM Verkauf v WHERE "
                               "v.Rechnung_Nr > 0 AND NOT EXISTS (SELECT 1 FROM Rechnung r WHERE "
                               "r.Mandant_ID = v.Mandant_ID AND r.Rechnung_Nr = v.Rechnung_Nr)")))
        b << Befund {{},
                     QStringLiteral("Zeilen ohne Rechnungskopf: Mandant %1 Rechnung %2")
                         .arg(z.at(0).toInt())
                         .arg(z.at(1).toLongLong()),
                     {}};
    return b;
}

// A TOTAL pressed again after the sale was booked books nothing.
QVector<Befund> doppeltes_total(const Kontext &k)
{
    // Sale places and quote or order places are added together, so a second booking of either kind
    // shows. One place is the right outcome; a sale with none is not reported by this rule.
    QVector<Befund> b;
    for (const QString &tag : k.p.nochmal) {
        const QVector<Ort> da = k.bild.verkauf.value(tag) + k.bild.angebote.value(tag);
        if (da.size() > 1) {
            QStringList wo;
            for (const Ort &o : da)
                wo << orttext(o);
            b << Befund {{},
                         QStringLiteral("Verkauf %1 beim zweiten TOTAL noch einmal gebucht: %2")
                             .arg(tag, wo.join(QStringLiteral(", "))),
                         {tag}};
        }
    }
    return b;
}

// Looks for sales that the workstation was told had failed but whose lines are in the database. A
// tag that is also among the booked ones is passed over: a later attempt succeeded, so its lines
// belong there.
QVector<Befund> meldung_stimmt(const Kontext &k)
{
    QVector<Befund> b;
    for (auto it = k.p.nicht_gebucht.begin(); it != k.p.nicht_gebucht.end(); ++it) {
        const QVector<Ort> da = k.bild.verkauf.value(it.key()) + k.bild.angebote.value(it.key());
        if (!k.p.gebucht.contains(it.key()) && !da.isEmpty())
            b << Befund {
                {},
                QStringLiteral("Verkauf %1 als nicht gebucht gemeldet („%2“), steht aber unter %3")
                    .arg(it.key(), it.value(), orttext(da.first())),
                {it.key()}};
    }
    return b;
}

// The bookings that run in the booking run (Public::buchung_ausfuehren), which runs a deadlock
// victim again: sales and goods receipts. `im_lauf` false: the failures of the others.
QVector<Befund> ohne_fehlschlag(const Kontext &k, bool im_lauf)
{
    // The kind of booking is recognised by how its failure text begins, so rewording these texts
    // moves failures from one rule to the other. The blank after "Verkauf" keeps longer words with
    // the same beginning from matching.
    const auto gelaufen = [](const QString &f) {
        return f.startsWith(QLatin1String("Verkauf "))
            || f.startsWith(QLatin1String("Wareneingang"))
            || f.startsWith(QLatin1String("Inventur")) || f.startsWith(QLatin1String("Zählzeile"))
            || f.startsWith(QLatin1String("Korrektur"));
    };
    QVector<Befund> b;
    // Entries of `meldungen` belong to the booking run whatever their text, those of
    // `fehlschlaege` according to gelaufen. Comparing the result with `im_lauf` splits the entries
    // between the two rules: each one is reported by exactly one of them.
    for (const auto *liste : {&k.p.fehlschlaege, &k.p.meldungen})
        for (auto it = liste->begin(); it != liste->end(); ++it)
            if (it.key() != k.ausgenommen)
                for (const QString &f : it.value())
                    if ((liste == &k.p.meldungen || gelaufen(f)) == im_lauf)
                        b << Befund {
                            {}, QStringLiteral("Arbeitsplatz %1: %2").arg(it.key()).arg(f), {}};
    return b;
}

// The contradictions were already put into words during the day; this only passes them on and does
// not look at the database.
QVector<Befund> ausgang_stimmt(const Kontext &k)
{
    QVector<Befund> b;
    for (const QString &t : k.p.trotzdem_gebucht)
        b << Befund {{}, t, {}};
    return b;
}

// The expected total of the lines at a place: the sum of their totals as the shop set the prices
// (with the lines deleted and changed since); a till sale the day could not price line by line
// by its receipt's total.
// Whether lines of the sale at the place changed after its booking: deleted or changed in the
// journal or the invoice window, more lines added from the journal, or several delivery notes
// joined in one invoice (or the invoice it reverses did).
bool geaendert(const Kontext &k, const Ort &o)
{
    // A reversing invoice mirrors the one it reverses.
    const auto storno = k.bild.storno_von.find({o.mandant, o.rechnung});
    // Answers for the reversed invoice instead: if 5010 reverses 5003, then 5010 counts as changed
    // exactly when 5003 does. Its own lines carry no record of the corrections made to the other.
    if (storno != k.bild.storno_von.end())
        return geaendert(k, {o.mandant, storno.value(), 0});
    // More than one tag at a place means that several notes were joined or lines were added, which
    // already counts as a change.
    const QStringList tags = k.bild.tags_am(o);
    if (tags.size() > 1)
        return true;
    // The test for "Nachtrag" matters when the added lines are the only tagged ones left, as two
    // tags have already been answered above.
    for (const QString &tag : tags)
        if (k.p.korrekturen.contains(tag)
            || k.p.plaene.value(tag).beleg == QLatin1String("Nachtrag"))
            return true;
    return false;
}

// The amounts in `primaer` are first merged by key over all sales and only then given to
// belegbrutto: {100: 2} and {100: 3} become {100: 5}. Sales joined in one invoice are thus worked
// out as one receipt, and not as several whose results are added. Plans without `primaer`
// contribute their finished total.
qint64 sollsumme(const Kontext &k, const QStringList &tags)
{
    qint64 summe = 0;
    QMap<qint64, qint64> primaer;
    for (const QString &tag : tags) {
        const Plan plan = k.p.plan(tag);
        if (plan.primaer.isEmpty())
            summe += plan.summe;
        for (auto it = plan.primaer.begin(); it != plan.primaer.end(); ++it)
            primaer[it.key()] += it.value();
    }
    return summe + belegbrutto(primaer);
}

// Goes from the plans to their places and compares the stored line totals there with sollsumme.
// `geaenderte` chooses between places with later changes and those without, so two rules share the
// work and an error in a correction is told apart from one in the booking.
QVector<Befund> belegsumme(const Kontext &k, bool geaenderte)
{
    QVector<Befund> b;
    // Several sales can stand at one place. Remembering the places keeps a joined invoice from
    // being summed and reported once for each of its sales.
    std::set<std::tuple<int, qint64, qint64>> gesehen;
    for (const QString &tag : k.p.plaene.keys()) {
        const QVector<Ort> da = k.bild.verkauft(tag, k.p.plaene.value(tag));
        if (da.size() != 1)
            continue;
        const Ort o = da.first();
        const std::tuple<int, qint64, qint64> stelle {o.mandant, o.rechnung,
                                                      o.rechnung > 0 ? 0 : o.lieferschein};
        if (gesehen.contains(stelle))
            continue;
        gesehen.insert(stelle);
        if (geaendert(k, o) != geaenderte)
            continue;
        const QStringList tags = k.bild.tags_am(o);
        // If one tag at the place is unknown to the protocol, the expected sum would lack its
        // amount, so the place is left out.
        bool geplant = true;
        for (const QString &t : tags)
            geplant = geplant && k.p.plaene.contains(t);
        if (!geplant)
            continue;
        const qint64 soll = sollsumme(k, tags);
        // Summed by place, so discount lines without a tag are included. Summing by tag would miss
        // them and give too high a total.
        const qint64 ist = zt(
            zeilen(QStringLiteral("SELECT SUM(VK_GESAMT) FROM Verkauf WHERE ") + ort_bedingung(o))
                .value(0)
                .value(0));
        if (ist != soll)
            b << Befund {
                {},
                QStringLiteral("%1 (%2): Zeilen ergeben %3, der Verkauf %4")
                    .arg(orttext(o), tags.join(QLatin1Char(' ')), geldtext(ist), geldtext(soll)),
                tags};
    }
    return b;
}

// Lines carry the moment of their sale (a converted quote's: of its conversion); the head of an
// invoice made at the sale too, unless the open invoice was printed later: then the moment of
// its print.
QVector<Befund> datum_der_uhr(const Kontext &k)
{
    // Checks the lines of each sale first and collects on the way the date that each invoice head
    // should have; the heads follow at the end, when all the sales of an invoice have been seen.
    QVector<Befund> b;
    QMap<Beleg, QDate> kopfdatum; // the earliest sale at an invoice made by a sale
    // `spalte` is the column that holds the tag. The parameter hides the function of the same
    // name, which is why the call below names its namespace.
    const auto pruefen = [&](const QString &tag, const QString &spalte, const QDate &soll) {
        QStringList falsch;
        // The column arrives as text. It is accepted when either the parsed moment or the first
        // ten characters, read as yyyy-MM-dd, give the expected day, so a time part in an
        // unexpected form is not reported as a wrong date.
        for (const QString &d : spalte.isEmpty()
                 ? QStringList()
                 : geschaeftstag::spalte(QStringLiteral("SELECT DISTINCT Verkauf_Datum FROM "
                                                        "Verkauf WHERE %1 = ?")
                                             .arg(spalte),
                                         {tag}))
            if (QDateTime::fromString(d, Qt::ISODate).date() != soll
                && QDate::fromString(d.left(10), Qt::ISODate) != soll)
                falsch << d.left(10);
        if (!falsch.isEmpty())
            b << Befund {
                {},
                QStringLiteral("Verkauf %1 am %2 gebucht, Zeilen vom %3")
                    .arg(tag, soll.toString(Qt::ISODate), falsch.join(QStringLiteral(", "))),
                {tag}};
    };
    for (auto it = k.p.plaene.begin(); it != k.p.plaene.end(); ++it) {
        const Plan &plan = it.value();
        // A plan without a date gives nothing to compare with.
        if (!plan.datum.isValid())
            continue;
        if (plan.beleg == QLatin1String("Angebot") || plan.beleg == QLatin1String("Auftrag")) {
            // The protocol's `umgewandelt` gives the moment of the conversion, the picture's map
            // of the same name the place of the resulting lines. Both are needed; a quote or order
            // that has not been converted is not checked.
            const auto u = k.p.umgewandelt.find(it.key());
            if (u != k.p.umgewandelt.end() && k.bild.umgewandelt.value(it.key()).size() == 1) {
                pruefen(it.key(), QStringLiteral("VerkArtikel_Nr"), u->datum);
                const Ort o = k.bild.umgewandelt.value(it.key()).first();
                kopfdatum[{o.mandant, o.rechnung}] = u->datum;
            }
            continue;
        }
        if (k.bild.verkauf.value(it.key()).size() != 1)
            continue;
        pruefen(it.key(), QStringLiteral("Artikel_Hinweis2"), plan.datum);
        const Ort o = k.bild.verkauf.value(it.key()).first();
        // Delivery notes and added lines do not fix the date of the head, because their invoice
        // came about at another moment than they did.
        if (plan.beleg == QLatin1String("Verkauf") && o.rechnung > 0) {
            // A new key starts with an invalid date, which the first sale replaces; after that
            // only an earlier one does. The result does not depend on the order of the tags.
            QDate &d = kopfdatum[{o.mandant, o.rechnung}];
            if (!d.isValid() || plan.datum < d)
                d = plan.datum;
        }
    }
    for (auto it = kopfdatum.begin(); it != kopfdatum.end(); ++it) {
        // The print date, where there is one, takes the place of the date from the sales.
        const QDate soll = k.p.gedruckt.value(it.key(), it.value());
        // A missing head gives an invalid date, which differs from the expected one and is
        // reported as well.
        const QVariant kopf = zeilen(QStringLiteral("SELECT Rechnung_Datum FROM Rechnung WHERE "
                                                    "Mandant_ID = ? AND Rechnung_Nr = ?"),
                                     {it.key().first, it.key().second})
                                  .value(0)
                                  .value(0);
        if (kopf.toDate() != soll)
            b << Befund {{},
                         QStringLiteral("Mandant %1 Rechnung %2 vom %3, soll vom %4")
                             .arg(it.key().first)
                             .arg(it.key().second)
                             .arg(kopf.toDate().toString(Qt::ISODate), soll.toString(Qt::ISODate)),
                         k.bild.tags_am({it.key().first, it.key().second, 0})};
    }
    return b;
}

// Lines of single pieces of an article sold at its list price (the day gives no other price).
QVector<Befund> preis_wie_gesetzt()
{
    // Reads the article's price as it is now, so the comparison holds only while list prices stay
    // the same from the sale to the check. The condition on VPE leaves out lines sold in other
    // units, whose price is not that of a piece. Lines without a matching article drop out of the
    // join.
    QVector<Befund> b;
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT v.Mandant_ID, v.Rechnung_Nr, a.Artikel_Bezeichnung, v.Menge, "
             "v.VK_brutto, a.VK_brutto, v.Artikel_Hinweis2 FROM Verkauf v, Artikel a "
             "WHERE v.Art_ID = a.ID AND v.VPE = 'Stück' ORDER BY v.ID")))
        if (zt(z.at(4)) != zt(z.at(5)))
            b << Befund {
                {},
                QStringLiteral("Mandant %1 Rechnung %2 „%3“ × %4: Stückpreis %5, gesetzt %6")
                    .arg(z.at(0).toInt())
                    .arg(z.at(1).toLongLong())
                    .arg(z.at(2).toString())
                    .arg(z.at(3).toDouble())
                    .arg(geldtext(zt(z.at(4))), geldtext(zt(z.at(5)))),
                {z.at(6).toString()}};
    return b;
}

// What a number the program reported (an invoice, a Z closing) belongs to: one booking.
QVector<Befund> gemeldete_nummern(const Kontext &k)
{
    // Collects under kind, company and number who reported it. The kind is part of the key because
    // quote 12 and invoice 12 of one company are different documents and may both exist.
    QVector<Befund> b;
    QMap<std::tuple<QString, int, qint64>, QStringList> wer;
    for (auto it = k.p.gebucht.begin(); it != k.p.gebucht.end(); ++it)
        // More lines for an open invoice report the invoice they went into.
        if (it.value() > 0 && k.p.plaene.value(it.key()).beleg != QLatin1String("Nachtrag"))
            wer[{k.p.plaene.value(it.key()).beleg, k.p.plaene.value(it.key()).mandant, it.value()}]
                << it.key();
    // Only Z closings take part. Their date stands where a sale has its tag, so the message shows
    // which closings share a number.
    for (const Abschlussmeldung &a : k.p.abschluesse)
        if (a.art == QLatin1String("Z"))
            wer[{QStringLiteral("Z-Abschluss"), a.mandant, a.nr}]
                << a.datum.toString(QStringLiteral("dd.MM.yyyy"));
    // Two entries under one key mean that a number was given out twice, even if the database kept
    // only one of the bookings.
    for (auto it = wer.begin(); it != wer.end(); ++it)
        if (it.value().size() > 1)
            b << Befund {{},
                         QStringLiteral("%1 %2 von Mandant %3 %4-mal gemeldet: %5")
                             .arg(std::get<0>(it.key()))
                             .arg(std::get<2>(it.key()))
                             .arg(std::get<1>(it.key()))
                             .arg(it.value().size())
                             .arg(it.value().join(QStringLiteral(", "))),
                         it.value()};
    return b;
}

QVector<Befund> keine_verkaufstabellen()
{
    QVector<Befund> b;
    // Reads the table names from the schema on a connection of its own. A table with this prefix
    // that still exists after the day was not cleared away; the comparison ignores case, so the
    // spelling the server returns does not matter.
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (ado::Recordset rs = v.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        if (name.startsWith(QLatin1String("verkauf_tmp_"), Qt::CaseInsensitive))
            b << Befund {{}, QStringLiteral("Verkaufstabelle %1 ist geblieben").arg(name), {}};
    }
    return b;
}

// --- Stock -------------------------------------------------------------------------------------

// The invoices cancelled, as the reports and the rows agree.
QMap<Beleg, Storno> stornos(const Kontext &k)
{
    // Keyed by company and invoice so that a place can be looked up directly. If an invoice is
    // reported more than once, the last entry is kept.
    QMap<Beleg, Storno> s;
    for (const Storno &x : k.p.stornos)
        s.insert({x.mandant, x.rechnung}, x);
    return s;
}

// The stock every store should hold, and which sales moved it. Lines added from the journal to
// an invoice that was cancelled with its stock back come back with it only when they were there
// before the cancellation; when the stock shows they were not, they were added to a cancelled
// invoice (a rule of its own).
struct Sollbestand
{
    // The opening stock with all planned movements applied.
    Bestandsplan lager;
    // Subtracting this from `lager` gives the stock as it would be if the added lines had not come
    // back.
    Bestandsplan nachtrag_zurueck; // included in lager
    // Tags by article, for the messages only; a sale can be listed repeatedly.
    QMap<qint32, QStringList> beteiligt;
    // The added sales behind nachtrag_zurueck. An article that is not in here cannot be explained
    // by lines added after a cancellation.
    QMap<qint32, QStringList> nachtraege;
};

// Starts from the opening stock and applies the signed changes in plan.bestand. With 10 in stock
// and a change of -2, a sale leaves 8; a cancellation with stock back applies the change with
// factor -1 and returns to 10.
Sollbestand sollbestand(const Kontext &k)
{
    Sollbestand s;
    s.lager = k.start.lager;
    const QMap<Beleg, Storno> storniert = stornos(k);
    for (auto it = k.p.plaene.begin(); it != k.p.plaene.end(); ++it) {
        const Plan plan = k.p.plan(it.key());
        // An order takes its goods when it is booked, a quote when it becomes an invoice, a sale
        // at once; a sale booked twice took them twice (that is a rule of its own).
        QVector<Ort> bewegt = plan.beleg == QLatin1String("Auftrag")
            ? k.bild.angebote.value(it.key())
            : k.bild.verkauft(it.key(), plan);
        // One pass for each place the sale stands at; the place itself is not used. A change of -2
        // booked in two places takes 4, so the double booking is not reported a second time as a
        // stock error.
        for (qsizetype i = 0; i < bewegt.size(); ++i) {
            dazu(s.lager, plan.bestand);
            for (auto d = plan.bestand.begin(); d != plan.bestand.end(); ++d)
                s.beteiligt[d.key().artikel] << it.key();
        }
        // A cancellation with stock back returns what its invoice's lines took.
        const QVector<Ort> rechnung = k.bild.verkauft(it.key(), plan);
        // Asks for the invoice again, because for an order `bewegt` held the place of the order,
        // and only invoices are cancelled.
        for (const Ort &o : rechnung) {
            const auto st = storniert.find({o.mandant, o.rechnung});
            // Without the test for an invoice number, a delivery note not yet invoiced would be
            // looked up under number 0. `zurueck` tells whether the goods went back into stock;
            // otherwise the quantity stays taken.
            if (o.rechnung > 0 && st != storniert.end() && st->zurueck) {
                dazu(s.lager, plan.bestand, -1);
                if (plan.beleg == QLatin1String("Nachtrag")) {
                    dazu(s.nachtrag_zurueck, plan.bestand, -1);
                    for (auto d = plan.bestand.begin(); d != plan.bestand.end(); ++d)
                        s.nachtraege[d.key().artikel] << it.key();
                }
            }
        }
    }
    // Goods receipts, counts and transfers belong to no sale. They are applied once and do not
    // appear in `beteiligt`.
    for (const auto *aenderungen : {&k.p.eingaenge, &k.p.zaehlungen, &k.p.umgebucht})
        dazu(s.lager, *aenderungen);
    return s;
}

// The stock of each store (`je_lager`) or article. `nachtrag`: instead, the articles whose stock
// shows lines added to an invoice after its cancellation.
QVector<Befund> bestand(const Kontext &k, bool je_lager, bool nachtrag = false)
{
    // Compares expected and stored quantities per store, or per article when `je_lager` is false.
    // An example for the added lines: start 10, sale -2, added line -1, then a cancellation with
    // stock back gives 10 expected and 9 without the added line's return. A stored 9 is then a
    // matter for the `nachtrag` call, and any other deviation for the ordinary one.
    const Sollbestand soll = sollbestand(k);
    QMap<Lagerstelle, qint64> erwartet = soll.lager, ohne_rueckgabe;
    for (auto it = soll.lager.begin(); it != soll.lager.end(); ++it)
        ohne_rueckgabe[it.key()] = it.value() - soll.nachtrag_zurueck.value(it.key());
    QMap<Lagerstelle, qint64> ist = lager_lesen();
    if (!je_lager) {
        // The article's total as a store of its own (lager 0).
        const auto gesamt = [&](const QMap<Lagerstelle, qint64> &je) {
            // Takes the opening total and adds only what changed in the stores since the start.
            // With a total of 10 and stores of 4 and 5 that should now hold 3 and 5, the result is
            // 9. The opening total thus need not equal the sum of the stores, and a difference
            // that existed before the day is not charged to it.
            QMap<Lagerstelle, qint64> g;
            for (auto it = k.start.gesamt.begin(); it != k.start.gesamt.end(); ++it)
                g[{it.key(), 0}] = it.value();
            for (auto it = je.begin(); it != je.end(); ++it)
                g[{it.key().artikel, 0}] += it.value() - k.start.lager.value(it.key());
            return g;
        };
        erwartet = gesamt(erwartet);
        ohne_rueckgabe = gesamt(ohne_rueckgabe);
        // The store rows are replaced by the total kept at the article, since that is the figure
        // under test in this mode.
        ist.clear();
        const QMap<qint32, qint64> bestaende = artikelbestaende();
        for (auto it = bestaende.begin(); it != bestaende.end(); ++it)
            ist[{it.key(), 0}] = it.value();
    }
    // A store row the program made where none was expected.
    for (auto it = ist.begin(); it != ist.end(); ++it)
        if (!erwartet.contains(it.key())) {
            // Expecting 0 makes the row take part in the loop below: a quantity in it is reported,
            // while an empty row passes.
            erwartet[it.key()] = 0;
            ohne_rueckgabe[it.key()] = 0;
        }
    QVector<Befund> b;
    for (auto it = erwartet.begin(); it != erwartet.end(); ++it) {
        // A row that is expected but missing counts as 0.
        const qint64 wert = ist.value(it.key());
        const qint32 artikel = it.key().artikel;
        // True only if the quantity is wrong, the article had added lines on a cancelled invoice,
        // and leaving out their return explains the quantity exactly.
        const bool nachgetragen = wert != it.value() && soll.nachtraege.contains(artikel)
            && wert == ohne_rueckgabe.value(it.key());
        if (nachtrag && nachgetragen)
            b << Befund {{},
                         QStringLiteral("Artikel %1 (%2): Zeilen aus dem Journal einer Rechnung "
                                        "nach ihrem Storno hinzugefügt (%3 nicht zurückgebucht)")
                             .arg(artikelname(artikel))
                             .arg(artikel)
                             .arg(geldtext(it.value() - wert)),
                         soll.nachtraege.value(artikel)};
        // In the ordinary mode the explained deviations are skipped here, because the `nachtrag`
        // call reports them; in that mode nothing else is reported.
        if (nachtrag || nachgetragen || wert == it.value())
            continue;
        // In the mode by article the store is 0, and the message does not use this name.
        const QString lager = it.key().lager == 2 ? lager2 : lager1;
        b << Befund {
            {},
            je_lager ? QStringLiteral("Artikel %1 (%2) in %3: %4, soll %5; das Protokoll "
                                      "bucht dort %6")
                           .arg(artikelname(artikel))
                           .arg(artikel)
                           .arg(lager, geldtext(wert), geldtext(it.value()),
                                protokollgruende(artikel, lager))
                     : QStringLiteral("Artikel %1 (%2): Bestand %3, nach Start, Verkäufen, "
                                      "Stornos, Eingängen und Zählungen soll %4; das "
                                      "Protokoll bucht %5")
                           .arg(artikelname(artikel))
                           .arg(artikel)
                           .arg(geldtext(wert), geldtext(it.value()), protokollgruende(artikel)),
            soll.beteiligt.value(artikel)};
    }
    return b;
}

// Passes on the contradictions found by the shared test helper; the check itself is done there.
QVector<Befund> lagerzeilen()
{
    QVector<Befund> b;
    for (const QString &abweichung : testhilfe::lagersummen_abweichungen())
        b << Befund {{}, abweichung, {}};
    return b;
}

QVector<Befund> bestandsprotokoll(const Kontext &k)
{
    // The whole log is summed, without a limit in time. The result can equal the day's change only
    // if the log had nothing to add up when the opening stock was read.
    QMap<qint32, qint64> log;
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT Art_ID, SUM(Best_Buchung_Menge) FROM "
                               "Bestandsaenderungen GROUP BY Art_ID")))
        log[z.at(0).toInt()] = zt(z.at(1));
    QVector<Befund> b;
    const QMap<qint32, qint64> ist = artikelbestaende();
    // The change since the start has to equal the logged sum: from 10 to 7 needs -3 in the log.
    // Articles that did not exist at the start are not looked at.
    for (auto it = k.start.gesamt.begin(); it != k.start.gesamt.end(); ++it)
        if (ist.value(it.key()) - it.value() != log.value(it.key()))
            b << Befund {
                {},
                QStringLiteral("Artikel %1 (%2): Bestand von %3 auf %4, das Protokoll bucht %5")
                    .arg(artikelname(it.key()))
                    .arg(it.key())
                    .arg(geldtext(it.value()), geldtext(ist.value(it.key())),
                         geldtext(log.value(it.key()))),
                {}};
    return b;
}

// Every serial number the shop had: in stock unless a committed sale that was neither cancelled
// nor had the line deleted holds it, or a cancellation kept its goods out of stock; sold once at
// most.
QVector<Befund> serien(const Kontext &k)
{
    QVector<Befund> b;
    const QMap<Beleg, Storno> storniert = stornos(k);
    // Who holds each serial number, and below it the numbers whose sale was cancelled without the
    // goods coming back. A number in neither map should be in stock.
    QMap<QString, QStringList> verkauft;
    QMap<QString, QStringList> ohne_rueckgabe;
    // An order holds its serial numbers from its booking until it becomes an invoice.
    const auto orte = [&k](const QString &tag, const Plan &plan) {
        // Only an order falls back to its own place. A quote that has not been converted returns
        // no place and so holds no serial numbers.
        const QVector<Ort> o = k.bild.verkauft(tag, plan);
        return o.isEmpty() && plan.beleg == QLatin1String("Auftrag") ? k.bild.angebote.value(tag)
                                                                     : o;
    };
    for (auto it = k.p.plaene.begin(); it != k.p.plaene.end(); ++it) {
        // An order's place carries its order number, which no invoice cancellation reverses.
        const bool auftrag = k.bild.verkauft(it.key(), it.value()).isEmpty()
            && it.value().beleg == QLatin1String("Auftrag");
        // Runs once per place, so a sale booked twice enters its tag twice and is reported as
        // having sold the number twice.
        for (const Ort &o : orte(it.key(), it.value())) {
            // The test for an order comes first, because its order number could equal the number
            // of a cancelled invoice.
            const bool storno =
                !auftrag && o.rechnung > 0 && storniert.contains({o.mandant, o.rechnung});
            for (const QString &sn : k.p.plan(it.key()).seriennummern) {
                if (!storno)
                    verkauft[sn] << it.key();
                else if (!storniert.value({o.mandant, o.rechnung}).zurueck)
                    ohne_rueckgabe[sn] << it.key();
            }
        }
    }
    // Read once into a set, because it is asked for every serial number below.
    const QStringList lager = spalte(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN"));
    const QSet<QString> im_lager(lager.begin(), lager.end());
    // The numbers run from 1 to the constant and are padded to four digits: 7 gives "SN-0007". The
    // shop's stock must have been created with the same pattern.
    for (int i = 1; i <= seriennummern; ++i) {
        const QString sn = QStringLiteral("SN-%1").arg(i, 4, 10, QChar('0'));
        const QStringList wo = verkauft.value(sn);
        if (wo.size() > 1)
            b << Befund {
                {}, QStringLiteral("Seriennummer %1 %2-mal verkauft").arg(sn).arg(wo.size()), wo};
        if (!wo.isEmpty() && im_lager.contains(sn))
            b << Befund {
                {}, QStringLiteral("Seriennummer %1 verkauft und noch im Bestand").arg(sn), wo};
        // The sales planned with this number that still have a place, whatever became of the line.
        // Used only in the message about a number that is neither sold nor in stock.
        QStringList zurueck;
        for (auto it = k.p.plaene.begin(); it != k.p.plaene.end(); ++it)
            if (it.value().seriennummern.contains(sn) && !orte(it.key(), it.value()).isEmpty())
                zurueck << it.key();
        // Goods kept out of stock by their cancellation must not be there. Skipping the rest is
        // needed, as the last check would otherwise report exactly this right state as a lost
        // number.
        if (wo.isEmpty() && ohne_rueckgabe.contains(sn)) {
            if (im_lager.contains(sn))
                b << Befund {{},
                             QStringLiteral("Seriennummer %1 ohne Rückbuchung storniert und doch "
                                            "im Bestand")
                                 .arg(sn),
                             ohne_rueckgabe.value(sn)};
            continue;
        }
        if (wo.isEmpty() && !im_lager.contains(sn))
            b << Befund {{},
                         QStringLiteral("Seriennummer %1 nicht verkauft (storniert oder Zeile "
                                        "gelöscht: %2) und nicht im Bestand")
                             .arg(sn, zurueck.join(QLatin1Char(' '))),
                         zurueck};
    }
    return b;
}

// --- Closings ----------------------------------------------------------------------------------

QVector<Befund> storniert_offen(const Kontext &k)
{
    // An invoice cancelled while still open has to carry the cancelled state in both columns and
    // must not have a reversing invoice, since no payment is to be reversed. An invoice that is
    // not found has empty states and is reported too.
    QVector<Befund> b;
    for (const Storno &s : k.p.stornos) {
        if (!s.offen)
            continue;
        const QVariantList r = zeilen(QStringLiteral("SELECT Status, Zahlung_Status FROM Rechnung "
                                                     "WHERE Mandant_ID = ? AND Rechnung_Nr = ?"),
                                      {s.mandant, s.rechnung})
                                   .value(0);
        // storno_von is keyed by the reversing invoice, so the reversed one has to be searched
        // among the values, within the same company.
        bool gegenbuchung = false;
        for (auto g = k.bild.storno_von.begin(); g != k.bild.storno_von.end(); ++g)
            gegenbuchung = gegenbuchung || (g.key().first == s.mandant && g.value() == s.rechnung);
        if (r.value(0).toString().trimmed() != QLatin1String("STORNIERT")
            || r.value(1).toString().trimmed() != QLatin1String("STORNIERT") || gegenbuchung)
            b << Befund {{},
                         QStringLiteral("Mandant %1 Rechnung %2 offen storniert, steht als %3/%4%5")
                             .arg(s.mandant)
                             .arg(s.rechnung)
                             .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                                  gegenbuchung ? QStringLiteral(" mit Gegenbuchung") : QString()),
                         k.bild.tags_am({s.mandant, s.rechnung, 0})};
    }
    return b;
}

// Companies are numbered from 1 to `mandanten`; the findings of each are appended to one list.
QVector<Befund> z_genau_einmal()
{
    QVector<Befund> b;
    for (int m = 1; m <= mandanten; ++m)
        b << buecher::z_markierung(m);
    return b;
}

// Compares both ways: a closing number that was reported has to be stored, and a stored one has to
// have been reported, apart from attempts that never got an answer.
QVector<Befund> z_gemeldet(const Kontext &k)
{
    QVector<Befund> b;
    for (int m = 1; m <= mandanten; ++m) {
        // A set, so a number reported twice counts once here; the repetition itself is a matter
        // for gemeldete_nummern.
        QSet<qint64> gemeldet;
        for (const Abschlussmeldung &a : k.p.abschluesse)
            if (a.art == QLatin1String("Z") && a.mandant == m)
                gemeldet.insert(a.nr);
        const QVector<qint64> gespeichert = buecher::z_nummern(m);
        for (const qint64 nr : gemeldet)
            if (!gespeichert.contains(nr))
                b << Befund {
                    {},
                    QStringLiteral("Mandant %1: Z-Abschluss %2 gemeldet, nicht gespeichert")
                        .arg(m)
                        .arg(nr),
                    {}};
        QStringList ungemeldet;
        for (const qint64 nr : gespeichert)
            if (!gemeldet.contains(nr))
                ungemeldet << QString::number(nr);
        // The killed workstation's Z closing without an answer may have been stored; one
        // reported as failed must not.
        const int ohne_antwort = k.p.z_versuche.value(m) - int(gemeldet.size())
            - k.p.z_fehlgeschlagen.value(m) - k.p.z_leer.value(m);
        // With 5 attempts, 3 reported numbers, 1 failure and no empty closing, one attempt stayed
        // without an answer, so one unreported number is accepted and a second is not. The limit
        // is held at 0 or above, because a negative one would report a company that has no
        // unreported number.
        if (ungemeldet.size() > std::max(0, ohne_antwort))
            b << Befund {{},
                         QStringLiteral("Mandant %1: Z-Abschluss %2 gespeichert, aber nicht "
                                        "gemeldet (%3 als fehlgeschlagen gemeldet)")
                             .arg(m)
                             .arg(ungemeldet.join(QStringLiteral(", ")))
                             .arg(k.p.z_fehlgeschlagen.value(m)),
                         {}};
    }
    return b;
}

// A Z closing's figures against the invoices it marked. `nachtrag`: instead, the closings whose
// figures lack exactly the lines added from the journal to their invoices, so added after the
// closing counted them.
QVector<Befund> z_wie_gemeldet(const Kontext &k, bool nachtrag = false)
{
    // Adds up the invoices that carry the closing's number and compares the result with the
    // figures reported at the time. If they differ, it tries whether leaving out lines added later
    // explains the difference completely.
    QVector<Befund> b;
    for (const Abschlussmeldung &a : k.p.abschluesse) {
        if (a.art != QLatin1String("Z"))
            continue;
        const QStringList d = abweichungen(
            a.werte, buecher::summen(a.mandant, QStringLiteral("r.ZBON_Nr = ?"), {a.nr}));
        if (d.isEmpty())
            continue;
        // The lines added from the journal to the invoices this closing marked: when leaving out
        // some of them gives what it reported, they came after it.
        QStringList nachtraege;
        // Finds the added lines through the protocol: the rows give the tags, and the plan tells
        // whether a tag is a "Nachtrag".
        for (const QVariantList &z :
             zeilen(QStringLiteral("SELECT DISTINCT v.Artikel_Hinweis2 FROM Verkauf v, Rechnung r "
                                   "WHERE r.Mandant_ID = ? AND r.ZBON_Nr = ? AND v.Mandant_ID = "
                                   "r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr"),
                    {a.mandant, a.nr}))
            if (k.p.plaene.value(z.at(0).toString()).beleg == QLatin1String("Nachtrag"))
                nachtraege << z.at(0).toString();
        // Bounds the search: 8 tags give at most 255 selections, each with a summing query of its
        // own. Tags beyond the eighth are not left out in any selection.
        const int n = int(std::min<qsizetype>(nachtraege.size(), 8));
        bool nachgetragen = false;
        // Each bit of `auswahl` stands for one added sale. With three of them, 5 (binary 101)
        // leaves out the first and the third. It starts at 1 because leaving out none was already
        // compared above, and ends with the first selection that fits.
        for (int auswahl = 1; auswahl < (1 << n) && !nachgetragen; ++auswahl) {
            QVariantList werte {a.nr};
            QStringList marken;
            for (int i = 0; i < n; ++i)
                if (auswahl & (1 << i)) {
                    // The value and its placeholder are added together, so the order and number of
                    // the bound values match the NOT IN list, after the closing number that comes
                    // first.
                    werte << nachtraege.at(i);
                    marken << QStringLiteral("?");
                }
            // The IS NULL part is needed because NULL NOT IN (...) is not true in SQL; without it,
            // lines that carry no tag would drop out of the sums and no selection would fit.
            nachgetragen =
                abweichungen(a.werte,
                             buecher::summen(a.mandant,
                                             QStringLiteral("r.ZBON_Nr = ? AND "
                                                            "(v.Artikel_Hinweis2 IS NULL OR "
                                                            "v.Artikel_Hinweis2 NOT IN (%1))")
                                                 .arg(marken.join(QStringLiteral(", "))),
                                             werte))
                    .isEmpty();
        }
        // Divides the deviations between two rules: the ordinary call reports those that remain
        // unexplained, the `nachtrag` call those explained by added lines.
        if (nachgetragen == nachtrag)
            b << Befund {{},
                         QStringLiteral("Mandant %1 Z-Abschluss %2: gemeldet %3%4")
                             .arg(a.mandant)
                             .arg(a.nr)
                             .arg(d.join(QStringLiteral(", ")),
                                  nachgetragen ? QStringLiteral("; es fehlen genau Zeilen aus "
                                                                "dem Journal, nach dem Abschluss "
                                                                "hinzugefügt")
                                               : QString()),
                         nachtraege};
    }
    return b;
}

// The program's month closings of the months the company's created invoices fall in.
QVector<Abschlussmeldung> monatsabschluesse()
{
    // Calculates the month closings with the program's own code. The result has the form of the
    // closings in the protocol, with number 0 and the first of the month as its date, so the same
    // checks can go over both.
    QVector<Abschlussmeldung> monate;
    for (int m = 1; m <= mandanten; ++m) {
        const QVariantList r = zeilen(QStringLiteral("SELECT MIN(Rechnung_Datum), "
                                                     "MAX(Rechnung_Datum) FROM Rechnung WHERE "
                                                     "Mandant_ID = ? AND Status = 'ERSTELLT'"),
                                      {m})
                                   .value(0);
        // MIN over no rows is NULL: a company without created invoices has no months.
        if (r.value(0).isNull())
            continue;
        const QDate bis = r.at(1).toDateTime().date();
        // Setting the day to the first matters for the next step. From the 20th of one month to
        // the 5th of the next, adding a month to the 20th would pass the end and lose the second
        // month; from the first it does not.
        for (QDate d = r.at(0).toDateTime().date(); d <= bis; d = d.addMonths(1)) {
            d = QDate(d.year(), d.month(), 1);
            const abschluss::Ergebnis e = abschluss::berechnen(
                abschluss::Art::Monat, m, abschluss::monatszeitraum(d.year(), d.month()), {},
                uhr::jetzt());
            monate << Abschlussmeldung {QStringLiteral("Monat"), m, 0, abschlusswerte(e), d};
        }
    }
    return monate;
}

QVector<Befund> monat()
{
    // Sets the program's month figures against sums taken directly from the invoices. The period
    // includes its start and excludes the first of the next month, so an invoice late on the last
    // day still counts, whatever its time.
    QVector<Befund> b;
    for (const Abschlussmeldung &a : monatsabschluesse()) {
        const QDate von = a.datum;
        const QStringList d = abweichungen(
            a.werte,
            buecher::summen(
                a.mandant, QStringLiteral("r.Rechnung_Datum >= ? AND r.Rechnung_Datum < ?"),
                {QDateTime(von, QTime(0, 0)), QDateTime(von.addMonths(1), QTime(0, 0))}));
        if (!d.isEmpty())
            b << Befund {
                {},
                QStringLiteral("Mandant %1 Monat %2: zeigt %3")
                    .arg(a.mandant)
                    .arg(von.toString(QStringLiteral("MM.yyyy")), d.join(QStringLiteral(", "))),
                {}};
    }
    return b;
}

QVector<Befund> zahlungsbloecke_pruefen(const Kontext &k)
{
    // The amounts per payment kind have to add up to the closing's total. Applied to every closing
    // in the protocol, whatever its kind, and to the calculated months; a payment kind without an
    // entry counts as 0.
    QVector<Befund> b;
    for (const Abschlussmeldung &a : k.p.abschluesse + monatsabschluesse()) {
        qint64 bloecke = 0;
        for (const QString &s : zahlungsbloecke())
            bloecke += a.werte.value(s);
        if (bloecke != a.werte.value(QStringLiteral("gesamt")))
            b << Befund {
                {},
                QStringLiteral(
                    "%1-Abschluss %2 von Mandant %3: Zahlungsarten zusammen %4, gesamt %5")
                    .arg(a.art)
                    .arg(a.art == QLatin1String("Monat")
                             ? a.datum.toString(QStringLiteral("MM.yyyy"))
                             : QString::number(a.nr))
                    .arg(a.mandant)
                    .arg(geldtext(bloecke), geldtext(a.werte.value(QStringLiteral("gesamt")))),
                {}};
    }
    return b;
}

// --- Cash --------------------------------------------------------------------------------------

// The sales booked into the invoice: those whose lines stand in it, and those whose lines were
// all deleted since. A sale's cash stays with its invoice when its lines go (the correction paid
// back what they held), so the lines added later are paid in cash too.
QStringList verkaeufe_der_rechnung(const Kontext &k, int m, qint64 nr)
{
    // Starts with the tags at the invoice and adds booked sales that were reported with this
    // number and have no tagged line left anywhere. A sale whose lines stand elsewhere is not
    // added.
    QStringList tags = k.bild.tags_am({m, nr, 0});
    for (auto it = k.p.gebucht.begin(); it != k.p.gebucht.end(); ++it)
        if (it.value() == nr && k.p.plaene.value(it.key()).mandant == m
            && k.bild.verkauf.value(it.key()).isEmpty() && !tags.contains(it.key()))
            tags << it.key();
    return tags;
}

// The cash each invoice of the company brought, by the operations and the rows: paid in cash at
// the sale (at the till what it took, also the part given for a credit; at the counter the
// invoice's total as its lines stand after every correction, since a paid invoice's correction
// takes or gives back the difference; a cancellation at the counter pays its total back),
// credits paid off at the till, a later payment whose kind actually used was cash (then the
// whole total came in cash, less what the sales of its delivery notes paid in any kind); nothing
// once cancelled (what came was paid back). A return into the open invoice from its journal pays
// back as its page chose, whatever the invoice was paid with: its lines as they stand are cash
// when that was cash, and never part of the invoice's own cash otherwise. The cash of delivery
// notes is apart (lieferscheine_bar).
QMap<qint64, qint64> bar_soll(const Kontext &k, int m)
{
    // Invoices for which no cash is expected are absent from the result, so callers must read it
    // with value(), which gives 0 for them.
    QMap<qint64, qint64> soll;
    for (const QVariantList &r :
         zeilen(QStringLiteral("SELECT r.Rechnung_Nr, r.Zahlung_Status, r.Zahlung_Art_bestaetigt, "
                               "(SELECT SUM(v.VK_GESAMT) FROM Verkauf v WHERE v.Mandant_ID = "
                               "r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr) FROM Rechnung r "
                               "WHERE r.Mandant_ID = ?"),
                {m})) {
        const qint64 nr = r.at(0).toLongLong();
        const QStringList tags = verkaeufe_der_rechnung(k, m, nr);
        // Set when a cancellation made at the counter stands at the invoice as a plan of its own.
        // Such an invoice is still worked out although it is marked as cancelled.
        bool theke_storno = false;
        for (const QString &tag : tags)
            theke_storno = theke_storno || k.p.plaene.value(tag).beleg == QLatin1String("Storno");
        if (k.bild.storno_von.contains({m, nr})
            || (r.at(1).toString().trimmed() == QLatin1String("STORNIERT") && !theke_storno))
            continue;
        // Instalments paid off at the till come in addition to what the sale itself brought.
        qint64 bar = k.p.abgezahlt.value({m, nr});
        // Marks an invoice whose total was paid in cash at the counter. Only a flag, so that
        // several such sales at one invoice count its total once and not once each.
        bool ganz = false;
        // What the sales of its delivery notes paid, in whatever kind: a later payment does not
        // take it again.
        qint64 bei_verkauf = 0;
        // The returns paid back in cash, and those paid back otherwise: their lines as they stand.
        qint64 zurueck_bar = 0, zurueck_anders = 0;
        for (const QString &tag : tags) {
            const Plan &plan = k.p.plaene.value(tag);
            if (plan.beleg == QLatin1String("Lieferschein")) {
                // The sale's payment kind is "-" when the note was not paid at the sale. Its cash
                // is not added to `bar` here, because lieferscheine_bar accounts for it.
                if (plan.zahlung_art != QLatin1String("-"))
                    bei_verkauf += sollsumme(k, {tag});
                continue;
            }
            // An added sale with a payment kind of its own. It is summed from its stored lines and
            // kept apart, because its way of payment need not be that of the invoice.
            if (plan.beleg == QLatin1String("Nachtrag") && !plan.zahlung_art.isEmpty()) {
                (plan.bar != 0 ? zurueck_bar : zurueck_anders) +=
                    zt(zeilen(QStringLiteral("SELECT SUM(VK_GESAMT) FROM Verkauf WHERE "
                                             "Mandant_ID = ? AND Rechnung_Nr = ? AND "
                                             "Artikel_Hinweis2 = ?"),
                              {m, nr, tag})
                           .value(0)
                           .value(0));
                continue;
            }
            // At the counter the invoice's final total decides, elsewhere the amount taken at the
            // sale.
            if (plan.theke && plan.bar != 0)
                ganz = true;
            else
                bar += plan.bar;
        }
        // sollsumme already contains the returns, so both kinds are taken out again. Example: 100
        // paid in cash, then 20 returned, leaves lines of 80. Taking out the -20 gives 100; a
        // return paid otherwise leaves it at that, and one paid in cash is added by the next
        // statement and gives 80.
        if (ganz)
            bar += sollsumme(k, tags) - zurueck_anders - zurueck_bar;
        bar += zurueck_bar;
        // Replaces what was worked out so far instead of adding to it. With a total of 100 of
        // which a delivery note's sale had paid 30, the later payment brought 70. Both the
        // protocol and the confirmed kind in the row have to say BAR, so a payment that was
        // finally made in another way does not count.
        if (k.p.bezahlt.value({m, nr}).contains(QStringLiteral("BAR"))
            && r.at(2).toString() == QLatin1String("BAR"))
            bar = zt(r.at(3)) - bei_verkauf;
        if (bar != 0)
            soll[nr] = bar;
    }
    return soll;
}

// The cash taken with the company's delivery notes paid in cash, and the invoices they went
// into (where a mending may keep it, or with no invoice at all).
struct Lieferscheinbar
{
    // What the sales of these notes took in cash, as planned.
    qint64 summe = 0;
    // The invoices whose cash cannot be checked one by one, because part of it may be entered at
    // the note's sale.
    QSet<qint64> rechnungen;
};
Lieferscheinbar lieferscheine_bar(const Kontext &k, int m)
{
    // Notes without exactly one place are left out, since it would be unclear which invoice their
    // cash belongs to. A note not yet invoiced adds to the sum but names no invoice.
    Lieferscheinbar l;
    for (auto it = k.p.plaene.begin(); it != k.p.plaene.end(); ++it) {
        const Plan &plan = it.value();
        const QVector<Ort> da = k.bild.verkauf.value(it.key());
        if (plan.mandant != m || plan.beleg != QLatin1String("Lieferschein") || plan.bar == 0
            || da.size() != 1)
            continue;
        l.summe += plan.bar;
        if (da.first().rechnung > 0)
            l.rechnungen.insert(da.first().rechnung);
    }
    return l;
}

QVector<Befund> bareingang(const Kontext &k)
{
    // Compares cash received with cash expected invoice by invoice. Where delivery notes were paid
    // in cash, only the sum over all the invoices concerned is compared.
    QVector<Befund> b;
    for (int m = 1; m <= mandanten; ++m) {
        const QMap<qint64, qint64> soll = bar_soll(k, m);
        const Lieferscheinbar lieferscheine = lieferscheine_bar(k, m);
        QMap<qint64, qint64> ist;
        // What a reversal paid back belongs to the invoice it reverses.
        const QMap<qint64, qint64> eingaenge = buecher::bareingaenge(m);
        // The second argument of value() is the invoice itself, for receipts that are no reversal.
        // If 5003 took in 50 and its reversal 5010 paid 50 back, both land at 5003 and give 0.
        for (auto it = eingaenge.begin(); it != eingaenge.end(); ++it)
            ist[k.bild.storno_von.value({m, it.key()}, it.key())] += it.value();
        // Both sides are united, so expected cash that never came is found as well as cash that
        // nobody expected.
        QSet<qint64> alle(soll.keyBegin(), soll.keyEnd());
        for (auto it = ist.begin(); it != ist.end(); ++it)
            alle.insert(it.key());
        // QSet has no fixed order; sorting keeps the findings in the order of the invoice numbers.
        QList<qint64> sortiert(alle.begin(), alle.end());
        std::sort(sortiert.begin(), sortiert.end());
        // The invoices of notes paid in cash, and receipts of no invoice, together.
        qint64 lieferschein_ist = 0, lieferschein_soll = lieferscheine.summe;
        QStringList lieferschein_tags;
        for (const qint64 nr : sortiert) {
            // Receipts without an invoice number join the notes' pool, because a note can be paid
            // before it is invoiced. The expected cash of these invoices goes into the pool as
            // well, so that both sides cover the same invoices.
            if (nr <= 0 || lieferscheine.rechnungen.contains(nr)) {
                lieferschein_ist += ist.value(nr);
                lieferschein_soll += soll.value(nr);
                lieferschein_tags << k.bild.tags_am({m, nr, 0});
            } else if (ist.value(nr) != soll.value(nr)) {
                b << Befund {{},
                             QStringLiteral("Mandant %1 Rechnung %2: bar eingegangen %3, soll %4")
                                 .arg(m)
                                 .arg(nr)
                                 .arg(geldtext(ist.value(nr)), geldtext(soll.value(nr))),
                             verkaeufe_der_rechnung(k, m, nr)};
            }
        }
        if (lieferschein_ist != lieferschein_soll)
            b << Befund {{},
                         QStringLiteral("Mandant %1: für bar bezahlte Lieferscheine bar "
                                        "eingegangen %2, soll %3")
                             .arg(m)
                             .arg(geldtext(lieferschein_ist), geldtext(lieferschein_soll)),
                         lieferschein_tags};
    }
    return b;
}

// Compares only one sum per company. Cash booked to the wrong invoice cancels out here and shows
// in bareingang, which works from the same expectations.
QVector<Befund> kassenbuch(const Kontext &k)
{
    QVector<Befund> b;
    for (int m = 1; m <= mandanten; ++m) {
        qint64 soll = lieferscheine_bar(k, m).summe;
        for (const qint64 bar : bar_soll(k, m))
            soll += bar;
        const qint64 ist = buecher::kassenbuch_einnahmen(m);
        if (ist != soll)
            b << Befund {{},
                         QStringLiteral("Mandant %1: Kassenbuch nimmt %2 ein, bar eingegangen %3")
                             .arg(m)
                             .arg(geldtext(ist), geldtext(soll)),
                         {}};
    }
    return b;
}

} // namespace

// The name under which pruefen files its findings. The switch has no default, so a compiler that
// warns about unhandled enumerators points out a new Regel.
QString regelname(Regel r)
{
    switch (r) {
    case Regel::ganze_verkaeufe:
        return QStringLiteral("ganze Verkäufe");
    case Regel::doppeltes_total:
        return QStringLiteral("doppeltes TOTAL");
    case Regel::meldung_stimmt:
        return QStringLiteral("Meldung stimmt");
    case Regel::ausgang_stimmt:
        return QStringLiteral("Ausgang stimmt");
    case Regel::ohne_fehlschlag:
        return QStringLiteral("ohne Fehlschlag");
    case Regel::fehlschlag_ohne_lauf:
        return QStringLiteral("ohne Fehlschlag außerhalb des Buchungslaufs");
    case Regel::belegsumme:
        return QStringLiteral("Belegsumme");
    case Regel::preis_wie_gesetzt:
        return QStringLiteral("Preis wie gesetzt");
    case Regel::datum_der_uhr:
        return QStringLiteral("Datum der Uhr");
    case Regel::zeilenregel:
        return QStringLiteral("Zeilenregel");
    case Regel::mwst_je_satz:
        return QStringLiteral("MwSt je Satz");
    case Regel::geaenderte_belege:
        return QStringLiteral("geänderte Belege");
    case Regel::zahlungsart:
        return QStringLiteral("Zahlungsart");
    case Regel::keine_verkaufstabellen:
        return QStringLiteral("keine Verkaufstabellen");
    case Regel::nummern:
        return QStringLiteral("Nummern");
    case Regel::gemeldete_nummern:
        return QStringLiteral("gemeldete Nummern");
    case Regel::bestand:
        return QStringLiteral("Bestand");
    case Regel::lagerbestand:
        return QStringLiteral("Lagerbestand");
    case Regel::lagerzeilen:
        return QStringLiteral("Lagerzeilen");
    case Regel::bestandsprotokoll:
        return QStringLiteral("Bestandsprotokoll");
    case Regel::seriennummern:
        return QStringLiteral("Seriennummern");
    case Regel::storniert_offen:
        return QStringLiteral("offen storniert");
    case Regel::z_genau_einmal:
        return QStringLiteral("Z genau einmal");
    case Regel::z_gemeldet:
        return QStringLiteral("Z gemeldet");
    case Regel::z_wie_gemeldet:
        return QStringLiteral("Z wie gemeldet");
    case Regel::nachtrag_offen:
        return QStringLiteral("Nachtrag nur offen");
    case Regel::monat:
        return QStringLiteral("Monat");
    case Regel::zahlungsbloecke:
        return QStringLiteral("Zahlungsblöcke");
    case Regel::bareingang:
        return QStringLiteral("Bareingang");
    case Regel::kassenbuch:
        return QStringLiteral("Kassenbuch");
    }
    return {};
}

// The rules to go through when a whole day is checked. A new Regel has to be entered here as well
// as in regelname and in the switch of pruefen.
const QVector<Regel> &alle_regeln()
{
    static const QVector<Regel> r = {Regel::ganze_verkaeufe,
                                     Regel::doppeltes_total,
                                     Regel::meldung_stimmt,
                                     Regel::ausgang_stimmt,
                                     Regel::ohne_fehlschlag,
                                     Regel::fehlschlag_ohne_lauf,
                                     Regel::belegsumme,
                                     Regel::datum_der_uhr,
                                     Regel::preis_wie_gesetzt,
                                     Regel::zeilenregel,
                                     Regel::mwst_je_satz,
                                     Regel::geaenderte_belege,
                                     Regel::zahlungsart,
                                     Regel::nummern,
                                     Regel::gemeldete_nummern,
                                     Regel::keine_verkaufstabellen,
                                     Regel::bestand,
                                     Regel::lagerbestand,
                                     Regel::lagerzeilen,
                                     Regel::bestandsprotokoll,
                                     Regel::seriennummern,
                                     Regel::storniert_offen,
                                     Regel::z_genau_einmal,
                                     Regel::z_gemeldet,
                                     Regel::z_wie_gemeldet,
                                     Regel::nachtrag_offen,
                                     Regel::monat,
                                     Regel::zahlungsbloecke,
                                     Regel::bareingang,
                                     Regel::kassenbuch};
    return r;
}

// Checks a single rule; an empty result means that no contradiction was found. Apart from the
// picture taken at construction, the rules query the database on each call, and one rule does not
// depend on another having run before.
QVector<Befund> Tagespruefung::pruefen(Regel regel) const
{
    const Kontext k {p_, start_, ausgenommen_, *bild_};
    // buecher::zeilenregel asks per company; the day has one setting for all, so the argument is
    // ignored.
    const auto gesamtpreis = [&](int) {
        return p_.mwst_auf_gesamtpreis;
    };
    QVector<Befund> b;
    switch (regel) {
    case Regel::ganze_verkaeufe:
        b = ganze_verkaeufe(k);
        break;
    case Regel::doppeltes_total:
        b = doppeltes_total(k);
        break;
    case Regel::meldung_stimmt:
        b = meldung_stimmt(k);
        break;
    case Regel::ausgang_stimmt:
        b = ausgang_stimmt(k);
        break;
    case Regel::ohne_fehlschlag:
        b = ohne_fehlschlag(k, true);
        break;
    case Regel::fehlschlag_ohne_lauf:
        b = ohne_fehlschlag(k, false);
        break;
    case Regel::belegsumme:
        b = belegsumme(k, false);
        break;
    case Regel::geaenderte_belege:
        // Covers the places that geaendert marks, with totals and VAT together. The rules
        // belegsumme and mwst_je_satz use the opposite choice, so a place falls either under them
        // or under this one.
        b = belegsumme(k, true) + buecher::mwst_je_satz([&](int m, qint64 r, qint64 l) {
                return geaendert(k, {m, r, l});
            });
        break;
    case Regel::preis_wie_gesetzt:
        b = preis_wie_gesetzt();
        break;
    case Regel::datum_der_uhr:
        b = datum_der_uhr(k);
        break;
    case Regel::zeilenregel:
        b = buecher::zeilenregel(gesamtpreis);
        break;
    case Regel::mwst_je_satz:
        b = buecher::mwst_je_satz([&](int m, qint64 r, qint64 l) {
            return !geaendert(k, {m, r, l});
        });
        break;
    case Regel::zahlungsart:
        b = buecher::zahlungsarten();
        break;
    case Regel::keine_verkaufstabellen:
        b = keine_verkaufstabellen();
        break;
    case Regel::nummern:
        b = buecher::nummern();
        break;
    case Regel::gemeldete_nummern:
        b = gemeldete_nummern(k);
        break;
    case Regel::bestand:
        // By article; the next case compares the same expectations store by store.
        b = bestand(k, false);
        break;
    case Regel::lagerbestand:
        b = bestand(k, true);
        break;
    case Regel::lagerzeilen:
        b = lagerzeilen();
        break;
    case Regel::bestandsprotokoll:
        b = bestandsprotokoll(k);
        break;
    case Regel::seriennummern:
        b = serien(k);
        break;
    case Regel::storniert_offen:
        b = storniert_offen(k);
        break;
    case Regel::z_genau_einmal:
        b = z_genau_einmal();
        break;
    case Regel::z_gemeldet:
        b = z_gemeldet(k);
        break;
    case Regel::z_wie_gemeldet:
        b = z_wie_gemeldet(k);
        break;
    case Regel::nachtrag_offen:
        // Collects the deviations that bestand and z_wie_gemeldet leave out of their ordinary
        // rules because added lines explain them. Calling either without its `nachtrag` flag here
        // would report other errors under this rule.
        b = bestand(k, false, true) + z_wie_gemeldet(k, true);
        break;
    case Regel::monat:
        b = monat();
        break;
    case Regel::zahlungsbloecke:
        b = zahlungsbloecke_pruefen(k);
        break;
    case Regel::bareingang:
        b = bareingang(k);
        break;
    case Regel::kassenbuch:
        b = kassenbuch(k);
        break;
    }
    // The checks leave the rule's name empty, and it is set here for all findings, including those
    // that come from the shared bookkeeping checks.
    for (Befund &x : b)
        x.regel = regelname(regel);
    return b;
}

} // namespace geschaeftstag
