/*
 * Recomputes what the closings report and compares it with the stored invoices, receipts and
 * cash-book rows, giving one text line for each difference. The turnover checks fold the groups
 * from gruppen_lesen into a map keyed by payment-kind section and rate, then compare two such maps
 * key by key. The checks of marks and voucher numbers let the SQL select the offending rows, so a
 * row returned is already a fault. The two sides of a comparison are read one after the other, so
 * a booking made in between can show up as a difference.
 */
#include "main/closing/abschluss_pruefung.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

#include <map>

namespace abschluss::pruefung {

namespace {

// Compared member by member: two entries are equal only if gross, net and VAT all agree. The
// default value stands for "no turnover" wherever a key is missing.
struct Betraege
{
    text::Currency brutto, netto, mwst;
    bool operator==(const Betraege &) const = default;
};

// Sums by payment-kind section and VAT rate.
using Aufteilung = std::map<std::pair<int, std::optional<text::Currency>>, Betraege>;

// Folds the groups by section and rate. The sales type is not part of the key, so groups of
// different sales types with one payment kind and rate end in one entry and a shift between sales
// types is not compared.
Aufteilung aufteilen(const QVector<Gruppe> &gruppen)
{
    Aufteilung a;
    for (const Gruppe &g : gruppen) {
        // The first access creates an entry of zeros. A Null rate is a key of its own, so lines
        // without a rate never mix with those at 0 %.
        Betraege &b = a[{static_cast<int>(zahlungsabschnitt(g.zahlung_art)), g.satz}];
        b.brutto += g.brutto;
        b.netto += g.netto;
        b.mwst += g.mwst;
    }
    // A kind and rate whose lines add up to nothing is no difference.
    std::erase_if(a, [](const auto &e) { return e.second == Betraege {}; });
    return a;
}

QString text_von(const Betraege &b)
{
    return QStringLiteral("%1/%2/%3").arg(b.brutto.toText(), b.netto.toText(), b.mwst.toText());
}

// Walks the union of both key sets, so an entry found on only one side is compared with zeros
// instead of being passed over. The message gives the section as its enum number, for instance 4
// for Bar and 10 for Rest, and names the amounts found (`ist`) before the expected ones (`soll`).
QStringList vergleichen(const Aufteilung &soll, const Aufteilung &ist, const QString &was)
{
    QStringList fehler;
    std::map<std::pair<int, std::optional<text::Currency>>, int> schluessel;
    for (const auto &e : soll)
        schluessel[e.first] = 0;
    for (const auto &e : ist)
        schluessel[e.first] = 0;
    for (const auto &[k, _] : schluessel) {
        const auto s = soll.find(k), i = ist.find(k);
        const Betraege sb = s == soll.end() ? Betraege {} : s->second;
        const Betraege ib = i == ist.end() ? Betraege {} : i->second;
        if (sb != ib)
            fehler << QStringLiteral("%1: Zahlungsabschnitt %2, Satz %3: %4 statt %5")
                          .arg(was)
                          .arg(k.first)
                          .arg(k.second ? k.second->toText() : QStringLiteral("ohne"))
                          .arg(text_von(ib), text_von(sb));
    }
    return fehler;
}

// Compares the amounts only, not `vorhanden`: a section without lines equals one whose lines
// cancel out.
void summe_pruefen(QStringList &fehler, const Summe &soll, const Summe &ist, const QString &was)
{
    if (soll.brutto != ist.brutto || soll.netto != ist.netto || soll.mwst != ist.mwst)
        fehler << QStringLiteral("%1: %2/%3/%4 statt %5/%6/%7")
                      .arg(was, ist.brutto.toText(), ist.netto.toText(), ist.mwst.toText(),
                           soll.brutto.toText(), soll.netto.toText(), soll.mwst.toText());
}

// Leaves `vorhanden` of the target as it is, which does no harm here because summe_pruefen does
// not look at it.
void dazu(Summe &s, const Summe &t)
{
    s.brutto += t.brutto;
    s.netto += t.netto;
    s.mwst += t.mwst;
}

} // namespace

QStringList jede_rechnung_in_einem_z(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList fehler;
    // The first column of the query must be the invoice number. The company number replaces every
    // %1 in the text, also the one that is part of the table name ZBON%1, where a bound parameter
    // could not stand.
    const auto rechnungen = [&](const QString &sql, const QString &was) {
        for (ado::Recordset rs = v.Execute(sql.arg(mandant)); !rs.Eof(); rs.MoveNext())
            fehler << QStringLiteral("Rechnung %1: %2")
                          .arg(rs.Fields(0).Value().toLongLong())
                          .arg(was);
    };
    // The join yields a row for each sale line, so DISTINCT keeps an invoice with three lines from
    // being reported three times. It also leaves out invoices without sale lines.
    rechnungen(QStringLiteral("SELECT DISTINCT Rechnung.Rechnung_Nr FROM Rechnung, Verkauf WHERE "
                              "Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr AND Verkauf.Mandant_ID "
                              "= %1 AND Rechnung.Mandant_ID = %1 AND Rechnung.Status = "
                              "'ERSTELLT' AND Rechnung.ZBON_Nr IS NULL"),
               QStringLiteral("in keinem Z-BON"));
    // The Null test is needed because in SQL a comparison of Null with 'ERSTELLT' is not true, and
    // such an invoice would slip through.
    rechnungen(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung WHERE Mandant_ID = %1 AND "
                              "ZBON_Nr IS NOT NULL AND (Status IS NULL OR Status <> 'ERSTELLT')"),
               QStringLiteral("gezählt, aber nicht erstellt"));
    rechnungen(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung WHERE Mandant_ID = %1 AND "
                              "ZBON_Nr IS NOT NULL AND ZBON_Nr NOT IN (SELECT ID FROM ZBON%1 "
                              "WHERE Markiert = 1)"),
               QStringLiteral("trägt die Nummer keines gespeicherten Z-BON"));
    return fehler;
}

// The period has no date bounds, so the mark alone selects the invoices. `z` must be a Z closing
// that still holds the groups its sums were made of.
QStringList z_wie_berichtet(qint64 mandant, const Ergebnis &z)
{
    Zeitraum gezaehlt;
    gezaehlt.zaehlung = Zeitraum::Zaehlung::von_zbon;
    gezaehlt.zbon_nr = z.zbon_nr;
    return vergleichen(aufteilen(z.gruppen), aufteilen(gruppen_lesen(mandant, gezaehlt)),
                       QStringLiteral("Z-BON %1").arg(z.zbon_nr));
}

// Works on the computed result alone, without the database. The sales-type sections are left out
// of the addition, since they divide the same turnover a second time: a total of 100,00 may be
// 60,00 Bar and 40,00 EC.
QStringList abschnitte_ergeben_summe(const Ergebnis &e)
{
    QStringList fehler;
    static const Abschnitt zahlarten[] = {
        Abschnitt::Bar,          Abschnitt::EC,     Abschnitt::Kreditkarte, Abschnitt::Paypal,
        Abschnitt::Ueberweisung, Abschnitt::Kredit, Abschnitt::Rest};
    Summe bloecke;
    for (Abschnitt a : zahlarten)
        dazu(bloecke, e[a].gesamt);
    summe_pruefen(fehler, e[Abschnitt::Gesamt].gesamt, bloecke,
                  QStringLiteral("Zahlungsabschnitte"));
    for (int i = 0; i < abschnittszahl; ++i) {
        const Abschnittssummen &s = e.abschnitte[i];
        Summe saetze;
        // `storno` is not one of the VAT sections that satzteil assigns, so it must not be added
        // here.
        for (const Summe *t : {&s.satz1, &s.satz2, &s.satz0, &s.andere})
            dazu(saetze, *t);
        summe_pruefen(fehler, s.gesamt, saetze,
                      QStringLiteral("MwSt-Sätze in Abschnitt %1").arg(i));
    }
    return fehler;
}

// Both readings use the same date bounds and differ only in the mark, so a difference comes from
// created invoices of the month that are not counted yet. A Z closing that spans the end of a
// month contributes only its invoices dated in this month.
QStringList z_ergeben_monat(qint64 mandant, int jahr, int monat)
{
    const Zeitraum monatlich = monatszeitraum(jahr, monat);
    Zeitraum gezaehlt = monatlich;
    gezaehlt.zaehlung = Zeitraum::Zaehlung::gezaehlt;
    return vergleichen(aufteilen(gruppen_lesen(mandant, monatlich)),
                       aufteilen(gruppen_lesen(mandant, gezaehlt)),
                       QStringLiteral("Z-BONs des Monats %1/%2").arg(monat).arg(jahr));
}

// With an empty `gebucht` nothing is expected, and takings found in the cash book are then
// reported.
QStringList kassenbuch_ist_bareingang(qint64 mandant, const QList<qint64> &gebucht)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    using Saetze = std::map<std::optional<text::Currency>, text::Currency>;
    const auto satz = [](const QVariant &wert) -> std::optional<text::Currency> {
        if (wert.isNull())
            return std::nullopt;
        return text::Currency::fromVariant(wert);
    };
    const auto geld = [](const QVariant &wert) {
        return text::Currency::fromVariant(wert).value_or(text::Currency());
    };
    Saetze soll, ist;
    // Rounds per closing and rate before adding, because each closing is booked to the cent. Two
    // closings with 10,004 at one rate give 10,00 + 10,00 = 20,00, while rounding their total of
    // 20,008 would give 20,01.
    for (ado::Recordset rs =
             v.Execute(QStringLiteral("SELECT ZBON_Nr, MwST_Satz, SUM(Betrag) FROM Bareingang "
                                      "WHERE Mandant_ID = ? AND ZBON_Nr IS NOT NULL GROUP BY "
                                      "ZBON_Nr, MwST_Satz"),
                       {mandant});
         !rs.Eof(); rs.MoveNext())
        if (gebucht.contains(rs.Fields(0).Value().toLongLong()))
            soll[satz(rs.Fields(1).Value())] += geld(rs.Fields(2).Value()).rounded(2);
    // Takes the rows of this kind whichever closing wrote them, so a booking by a closing that is
    // not in `gebucht` appears as a surplus.
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT MwST_Satz, SUM(Einnahme_in_Kasse) FROM Kassenbuch%1 WHERE "
                            "Geschäftsvorfall = 'Verkauf Einnahme' GROUP BY MwST_Satz")
                 .arg(mandant));
         !rs.Eof(); rs.MoveNext())
        ist[satz(rs.Fields(0).Value())] += geld(rs.Fields(1).Value());
    for (Saetze *s : {&soll, &ist})
        std::erase_if(*s, [](const auto &e) { return e.second == text::Currency(); });
    QStringList fehler;
    std::map<std::optional<text::Currency>, int> saetze;
    for (const Saetze *s : {&soll, &ist})
        for (const auto &e : *s)
            saetze[e.first] = 0;
    for (const auto &[k, _] : saetze) {
        const text::Currency s = soll.contains(k) ? soll.at(k) : text::Currency();
        const text::Currency i = ist.contains(k) ? ist.at(k) : text::Currency();
        if (s != i)
            fehler << QStringLiteral("Kassenbuch, Satz %1: Einnahmen aus Z-BONs %2 statt "
                                     "bar erhalten %3")
                          .arg(k ? k->toText() : QStringLiteral("ohne"), i.toText(), s.toText());
    }
    return fehler;
}

// Null needs its own condition because NOT IN is not true for it; the second column then decides
// which of the two messages is given. Receipts taken since the last Z closing are reported too.
QStringList jeder_bareingang_in_einem_z(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList fehler;
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT Rechnung_Nr, ZBON_Nr FROM Bareingang WHERE Mandant_ID = %1 AND "
                            "(ZBON_Nr IS NULL OR ZBON_Nr NOT IN (SELECT ID FROM ZBON%1))")
                 .arg(mandant));
         !rs.Eof(); rs.MoveNext())
        fehler << QStringLiteral("Bareingang der Rechnung %1: %2")
                      .arg(rs.Fields(0).Value().toLongLong())
                      .arg(rs.Fields(1).Value().isNull()
                               ? QStringLiteral("in keinem Z-BON")
                               : QStringLiteral("trägt die Nummer keines gespeicherten Z-BON"));
    return fehler;
}

// A number found on three rows gives one line ending in "3-mal". Rows whose Beleg_Nr is Null drop
// out, as the comparison is not true for them.
QStringList belegnummern_einmal(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList fehler;
    for (ado::Recordset rs =
             v.Execute(QStringLiteral("SELECT Beleg_Nr, COUNT(*) FROM Kassenbuch%1 WHERE Beleg_Nr "
                                      "<> '' GROUP BY Beleg_Nr HAVING COUNT(*) > 1")
                           .arg(mandant));
         !rs.Eof(); rs.MoveNext())
        fehler << QStringLiteral("Belegnummer %1 %2-mal")
                      .arg(rs.Fields(0).Value().toString())
                      .arg(rs.Fields(1).Value().toLongLong());
    return fehler;
}

} // namespace abschluss::pruefung
