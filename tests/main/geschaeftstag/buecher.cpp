/*
 * Reads rows of the shop's database and judges them with integer arithmetic, either returning a
 * Befund for each breach or returning figures for a caller to compare. Amounts, quantities and VAT
 * rates pass through zt into ten-thousandths, so sums and comparisons are exact and a cent is 100.
 * The expected line totals and VAT come from eigene_rechnung.h. The functions share no state and
 * need no order of calls: each runs its own query, and an empty result from a check means that no
 * row broke its rule. Befund.regel stays empty in every finding made here.
 */
#include "tests/main/geschaeftstag/buecher.h"

#include "platform/text/currency.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/eigene_rechnung.h"

#include <QSet>

namespace geschaeftstag::buecher {

namespace {

using text::Currency;

// The rate is scaled like money, so 190000 is shown as "19".
QString satztext(qint64 satz)
{
    return Currency::fromTenThousandths(satz).toText();
}

qint64 betrag(qint64 a)
{
    return a < 0 ? -a : a;
}

// The gross total of a line as the shop set its price: gross or net unit price.
QVector<qint64> brutto_moeglich(qint64 menge, qint64 brutto, qint64 netto_einzel, qint64 satz,
                                bool gesamtpreis)
{
    // Both results are accepted because the row does not tell which unit price was the one set.
    // Two pieces at 0.86 net and 19 % give 2.0468, so 2.05 from the net price, while the rounded
    // gross price of 1.02 gives 2.04.
    return {zeilen_primaer(menge, brutto, satz, gesamtpreis),
            zeilen_aus_netto(menge, netto_einzel, satz)};
}

// Where a sale's lines belong: its invoice, or its delivery note while it has none.
QString belegtext(int mandant, qint64 rechnung, qint64 lieferschein)
{
    // A NULL invoice number arrives here as 0 through toLongLong, so it too leads to the delivery
    // note.
    return rechnung > 0
        ? QStringLiteral("Mandant %1 Rechnung %2").arg(mandant).arg(rechnung)
        : QStringLiteral("Mandant %1 Lieferschein %2").arg(mandant).arg(lieferschein);
}

} // namespace

// After this call NULL and a stored zero look the same, so a caller that must tell them apart has
// to test isNull first, as summen does for the rate. A value that does not convert falls back to a
// default Currency.
qint64 zt(const QVariant &v)
{
    return v.isNull() ? 0 : Currency::fromVariant(v).value_or(Currency()).tenThousandths();
}

// Trailing zeros are not padded: 100000 becomes "10" and 84000 becomes "8.4". The expected texts
// in the tests depend on this.
QString geldtext(qint64 zehntausendstel)
{
    return Currency::fromTenThousandths(zehntausendstel).toText();
}

QVector<Befund> zeilenregel(const Gesamtpreis &gesamtpreis)
{
    QVector<Befund> b;
    // The z.at() indexes below follow the order of this column list, so a column added in the
    // middle shifts them all.
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT Mandant_ID, Rechnung_Nr, Lieferschein_Nr, Artikel_Bezeichnung, Menge, "
             "VK_brutto, VK, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, Artikel_Hinweis2, "
             "Verkauf_Art FROM Verkauf ORDER BY ID"))) {
        const int mandant = z.at(0).toInt();
        // Called for every line without a check, so the function passed in must not be empty; an
        // empty std::function throws when called.
        const bool n = gesamtpreis(mandant);
        const qint64 menge = zt(z.at(4)), brutto = zt(z.at(5)), vk = zt(z.at(6));
        const qint64 gesamt = zt(z.at(7)), gesamt_netto = zt(z.at(8)), satz = zt(z.at(9));
        const qint64 mwst = zt(z.at(10));
        QStringList falsch;
        if (gesamt - gesamt_netto != mwst)
            falsch << QStringLiteral("brutto %1 − netto %2 ≠ MwSt %3")
                          .arg(geldtext(gesamt), geldtext(gesamt_netto), geldtext(mwst));
        // The sum rule above holds for reversing lines as well; only the price and VAT share rules
        // are skipped for them.
        if (z.at(12).toString() != QLatin1String("Storno")) {
            if (!brutto_moeglich(menge, brutto, vk, satz, n).contains(gesamt))
                falsch << QStringLiteral("brutto %1 × %2 ≠ %3")
                              .arg(Currency::fromTenThousandths(menge).toText(), geldtext(brutto),
                                   geldtext(gesamt));
            // Its share of the rate's VAT: within a cent of the line's own.
            if (betrag(mwst - satz_mwst(gesamt, satz)) > 100)
                falsch << QStringLiteral("MwSt %1 bei %2 %, allein %3")
                              .arg(geldtext(mwst), satztext(satz),
                                   geldtext(satz_mwst(gesamt, satz)));
        }
        // A line that breaks several rules gives one finding with the reasons joined. The texts go
        // into one arg() call, which replaces in a single pass, so a "%1" inside an article name
        // is left alone.
        if (!falsch.isEmpty())
            b << Befund {{},
                         QStringLiteral("%1 „%2“: %3")
                             .arg(belegtext(mandant, z.at(1).toLongLong(), z.at(2).toLongLong()),
                                  z.at(3).toString(), falsch.join(QStringLiteral(", "))),
                         {z.at(11).toString()}};
    }
    return b;
}

QVector<Befund> mwst_je_satz(const Belegwahl &pruefen)
{
    QVector<Befund> b;
    // The CASE sets the delivery note to 0 once there is an invoice, so lines from several notes
    // on one invoice fall into one group per rate. Without it each note's share would be rounded
    // separately. It also means that `pruefen` gets 0 as the delivery note of an invoiced sale.
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT Mandant_ID, Rechnung_Nr, CASE WHEN Rechnung_Nr > 0 THEN 0 ELSE "
             "Lieferschein_Nr END, MwST_Satz, SUM(VK_GESAMT), SUM(VK_GESAMT_netto), SUM(MwSt), "
             "MAX(Artikel_Hinweis2) FROM Verkauf GROUP BY Mandant_ID, Rechnung_Nr, CASE WHEN "
             "Rechnung_Nr > 0 THEN 0 ELSE Lieferschein_Nr END, MwST_Satz"))) {
        const int mandant = z.at(0).toInt();
        if (pruefen && !pruefen(mandant, z.at(1).toLongLong(), z.at(2).toLongLong()))
            continue;
        const qint64 satz = zt(z.at(3)), gesamt = zt(z.at(4)), gesamt_netto = zt(z.at(5));
        const qint64 mwst = zt(z.at(6));
        // Rounded once, on the sum: lines of 0.09 and 0.09 at 19 % give 0.18 and so 0.03, which
        // exposes stored shares of 0.01 each.
        const qint64 soll = satz_mwst(gesamt, satz);
        // The second condition catches a wrong net sum even where the VAT is right. A group
        // failing both still gives one finding.
        if (mwst != soll || gesamt != gesamt_netto + mwst)
            b << Befund {{},
                         QStringLiteral("%1, %2 %: brutto %3, netto %4, Zeilen-MwSt %5, aus der "
                                        "Summe soll %6")
                             .arg(belegtext(mandant, z.at(1).toLongLong(), z.at(2).toLongLong()),
                                  satztext(satz), geldtext(gesamt), geldtext(gesamt_netto),
                                  geldtext(mwst), geldtext(soll)),
                         {z.at(7).toString()}};
    }
    return b;
}

QVector<Befund> zahlungsarten()
{
    QVector<Befund> b;
    // The join leaves out invoices without lines, and the grouping gives one row per invoice
    // however many lines it has. MAX merely picks one line's value for the tag and the sale kind.
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT r.Mandant_ID, r.Rechnung_Nr, MAX(v.Artikel_Hinweis2), MAX(v.Verkauf_Art) "
             "FROM Rechnung r, Verkauf v WHERE r.Status = 'ERSTELLT' AND (r.Zahlung_Art IS NULL "
             "OR r.Zahlung_Art = '') AND v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = "
             "r.Rechnung_Nr GROUP BY r.Mandant_ID, r.Rechnung_Nr ORDER BY r.Mandant_ID, "
             "r.Rechnung_Nr")))
        b << Befund {{},
                     QStringLiteral("Mandant %1 Rechnung %2 (%3) ohne Zahlungsart")
                         .arg(z.at(0).toInt())
                         .arg(z.at(1).toLongLong())
                         .arg(z.at(3).toString()),
                     {z.at(2).toString()}};
    return b;
}

QVector<qint64> z_nummern(int mandant)
{
    QVector<qint64> n;
    // The company number is part of the table name (ZBON1 for company 1), and a name cannot be
    // bound as a parameter, so it is put into the text.
    for (const QString &nr :
         spalte(QStringLiteral("SELECT ID FROM ZBON%1 ORDER BY ID").arg(mandant)))
        n << nr.toLongLong();
    return n;
}

// Two independent checks: first each invoice with lines against the stored closings from
// z_nummern, then repeated voucher numbers in the company's cash book.
QVector<Befund> z_markierung(int mandant)
{
    QVector<Befund> b;
    const QVector<qint64> z = z_nummern(mandant);
    const QSet<qint64> gespeichert(z.begin(), z.end());
    for (const QVariantList &r :
         zeilen(QStringLiteral("SELECT r.Rechnung_Nr, r.Status, r.ZBON_Nr, MAX(v.Artikel_Hinweis2) "
                               "FROM Rechnung r, Verkauf v WHERE r.Mandant_ID = ? AND v.Mandant_ID "
                               "= r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr GROUP BY "
                               "r.Rechnung_Nr, r.Status, r.ZBON_Nr ORDER BY r.Rechnung_Nr"),
                {mandant})) {
        const bool erstellt = r.at(1).toString().trimmed() == QLatin1String("ERSTELLT");
        const QString wo = QStringLiteral("Mandant %1 Rechnung %2 (%3)")
                               .arg(mandant)
                               .arg(r.at(0).toLongLong())
                               .arg(r.at(1).toString().trimmed());
        // The branches exclude each other, so an invoice gives at most one finding. The NULL test
        // has to come first, as a missing mark would otherwise be read as number 0 and reported as
        // an unknown closing. With only closing 1 stored, a created invoice marked 7 reaches the
        // second branch, and a cancelled one marked 1 the third.
        if (erstellt && r.at(2).isNull())
            b << Befund {{}, wo + QStringLiteral(" in keinem Z-Abschluss"), {r.at(3).toString()}};
        else if (erstellt && !gespeichert.contains(r.at(2).toLongLong()))
            b << Befund {{},
                         wo
                             + QStringLiteral(" trägt Z-Abschluss %1, den es nicht gibt")
                                   .arg(r.at(2).toLongLong()),
                         {r.at(3).toString()}};
        else if (!erstellt && !r.at(2).isNull())
            b << Befund {
                {},
                wo + QStringLiteral(" im Z-Abschluss %1 gezählt").arg(r.at(2).toLongLong()),
                {r.at(3).toString()}};
    }
    // Rows without a voucher number are not duplicates of each other: the condition drops empty
    // texts, and NULL as well. These findings carry no tags, since they concern no single sale.
    for (const QVariantList &r : zeilen(QStringLiteral("SELECT Beleg_Nr, COUNT(*) FROM "
                                                       "Kassenbuch%1 WHERE Beleg_Nr <> '' GROUP "
                                                       "BY Beleg_Nr HAVING COUNT(*) > 1")
                                            .arg(mandant)))
        b << Befund {{},
                     QStringLiteral("Mandant %1: Kassenbuch-Beleg %2 %3-mal")
                         .arg(mandant)
                         .arg(r.at(0).toString())
                         .arg(r.at(1).toLongLong()),
                     {}};
    return b;
}

// `bedingung` is appended to the query after an AND, so it must not be empty, and one containing
// OR needs its own parentheses. `werte` fills its placeholders in order, after the company number
// bound first.
QMap<QString, qint64> summen(int mandant, const QString &bedingung, const QVariantList &werte)
{
    QMap<QString, qint64> s;
    // Every key is set to 0 beforehand, so the map has the same keys even if no invoice matches
    // and can be compared as a whole.
    for (const char *k :
         {"gesamt", "mwst", "brutto19", "mwst19", "brutto7", "mwst7", "brutto0", "bruttoX", "BAR",
          "EC", "Kreditkarte", "Paypal", "Ueberweisung", "Kredit", "Rest"})
        s[QLatin1String(k)] = 0;
    // Maps the stored kind to its key; they differ only for "Überweisung", whose key is written
    // without the umlaut.
    const QMap<QString, QString> bloecke = {
        {QStringLiteral("BAR"), QStringLiteral("BAR")},
        {QStringLiteral("EC"), QStringLiteral("EC")},
        {QStringLiteral("Kreditkarte"), QStringLiteral("Kreditkarte")},
        {QStringLiteral("Paypal"), QStringLiteral("Paypal")},
        {QStringLiteral("Überweisung"), QStringLiteral("Ueberweisung")},
        {QStringLiteral("Kredit"), QStringLiteral("Kredit")}};
    // A line of a delivery note whose sale was paid keeps that note's kind.
    for (const QVariantList &z : zeilen(
             QStringLiteral("SELECT r.Zahlung_Art, v.MwST_Satz, SUM(v.VK_GESAMT), SUM(v.MwSt), "
                            "l.ID, l.Zahlung_Art FROM Rechnung r, Verkauf v LEFT JOIN "
                            "Lieferschein l ON l.Mandant_ID = v.Mandant_ID AND l.Lieferschein_Nr "
                            "= v.Lieferschein_Nr AND l.Zahlung_Status = 'GEBUCHT' WHERE "
                            "r.Mandant_ID = ? AND r.Status = 'ERSTELLT' AND v.Mandant_ID = "
                            "r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr AND ")
                 + bedingung
                 + QStringLiteral(" GROUP BY r.Zahlung_Art, v.MwST_Satz, l.ID, l.Zahlung_Art"),
             QVariantList {mandant} + werte)) {
        const qint64 brutto = zt(z.at(2)), mwst = zt(z.at(3));
        // l.ID shows whether a paid delivery note was joined; its own kind may be empty and still
        // counts, then in the rest. In an invoice headed "EC", a line of 22.49 from a note booked
        // as "BAR" goes to BAR, while 2.38 from an open note stays with EC.
        const QString art = z.at(4).isNull() ? z.at(0).toString() : z.at(5).toString();
        // Each row is added once to the total, once to a rate and once to a kind, so the four rate
        // sums and the seven kind sums each add up to "gesamt".
        s[QStringLiteral("gesamt")] += brutto;
        s[QStringLiteral("mwst")] += mwst;
        // A missing rate becomes -1, because zt would turn it into 0 and count the line as sold at
        // 0 %. It ends up in bruttoX instead.
        const qint64 satz = z.at(1).isNull() ? -1 : zt(z.at(1));
        if (satz == 190000) {
            s[QStringLiteral("brutto19")] += brutto;
            s[QStringLiteral("mwst19")] += mwst;
        } else if (satz == 70000) {
            s[QStringLiteral("brutto7")] += brutto;
            s[QStringLiteral("mwst7")] += mwst;
        } else if (satz == 0) {
            // For 0 % and for other rates only the gross is kept apart; any VAT of theirs shows in
            // "mwst" alone.
            s[QStringLiteral("brutto0")] += brutto;
        } else {
            s[QStringLiteral("bruttoX")] += brutto;
        }
        // Any other kind, and none, in the rest (that a sale names its kind is a rule of its own).
        s[bloecke.value(art, QStringLiteral("Rest"))] += brutto;
    }
    return s;
}

qint64 kassenbuch_einnahmen(int mandant)
{
    // SUM over no rows yields NULL, which zt turns into 0, so an empty cash book has takings of 0.
    return zt(zeilen(QStringLiteral("SELECT SUM(Einnahme_in_Kasse) - SUM(Ausgabe_durch_Kasse) "
                                    "FROM Kassenbuch%1 WHERE Beleg_Art <> 'Anfangsbestand'")
                         .arg(mandant))
                  .value(0)
                  .value(0));
}

QMap<qint64, qint64> bareingaenge(int mandant)
{
    QMap<qint64, qint64> b;
    // Invoices without a receipt have no entry, so a caller has to treat a missing key as nothing
    // received.
    for (const QVariantList &z : zeilen(QStringLiteral("SELECT Rechnung_Nr, SUM(Betrag) FROM "
                                                       "Bareingang WHERE Mandant_ID = ? GROUP BY "
                                                       "Rechnung_Nr"),
                                        {mandant}))
        b[z.at(0).toLongLong()] = zt(z.at(1));
    return b;
}

QVector<Befund> nummern()
{
    QVector<Befund> b;
    // Rechnung is listed twice because its credit numbers must be unique in their own right, apart
    // from the invoice numbers.
    const std::pair<const char *, const char *> arten[] = {{"Rechnung", "Rechnung_Nr"},
                                                           {"Lieferschein", "Lieferschein_Nr"},
                                                           {"Rechnung", "Kreditnummer"}};
    // Inside this loop `spalte` is the column name and hides the function of that name. Rows with
    // NULL are left out by the query, so invoices lacking a credit number do not count as
    // duplicates.
    for (const auto &[tabelle, spalte] : arten)
        for (const QVariantList &z :
             zeilen(QStringLiteral("SELECT Mandant_ID, %2, COUNT(*) FROM %1 WHERE %2 IS NOT NULL "
                                   "GROUP BY Mandant_ID, %2 HAVING COUNT(*) > 1")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte))))
            b << Befund {{},
                         QStringLiteral("%1 %2 bei Mandant %3 %4-mal vergeben")
                             .arg(QLatin1String(spalte), z.at(1).toString())
                             .arg(z.at(0).toInt())
                             .arg(z.at(2).toLongLong()),
                         {}};
    return b;
}

} // namespace geschaeftstag::buecher
