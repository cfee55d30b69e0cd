/*
 * Adds up one customer's invoiced sales lines per month of a year and puts the result into two
 * lists and a chart. A single pass over the query fills both the twelve monthly sums and the list
 * of single purchases, so the two agree. The chart series and axis are derived only after the
 * pass, from the finished sums. Loading and showing are separate steps joined by the
 * Kundenstatistik value, which also carries a database error as text.
 */
#include "main/customers/kundenstatistik.h"

#include "main/articles/artikelliste.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <algorithm>

namespace kunden {

namespace {

// A value that does not convert to an amount becomes a default Currency instead of stopping the
// run.
text::Currency betragswert(const QVariant &v)
{
    return text::Currency::fromVariant(v).value_or(text::Currency());
}

} // namespace

// No result means the year is unusable; a failed query instead returns a result with fehler set,
// so the caller can tell the two apart.
std::optional<Kundenstatistik> kunden_statistik(const QString &jahr, const QString &einheit,
                                                qint64 kunde_id, int mandant)
{
    const int j = static_cast<int>(text::Val(jahr));
    const QDate neujahr(j, 1, 1);
    if (jahr.trimmed().isEmpty() || j < 1 || !neujahr.isValid())
        return std::nullopt;
    Kundenstatistik s;
    s.einheit = monatsstatistik::einheit_spalte(einheit);
    s.monate = monatsstatistik::leeres_jahr(j);

    // Invoice numbers count per company: the invoice of a line is the one of the line's own
    // company with that number.
    artikel::Abfrage a;
    a.art = artikel::aktuelle_datenbankart();
    a.sql = QStringLiteral(
        "SELECT Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, Verkauf.MwSt, Verkauf.Verkauf_Datum, "
        "Verkauf.Verkauf_Zeit, Verkauf.Artikel_Bezeichnung, Rechnung.Rechnung_Datum FROM Verkauf "
        "INNER JOIN Rechnung ON (Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr AND "
        "Verkauf.Mandant_ID = Rechnung.Mandant_ID) WHERE Verkauf.Kunde_ID = ? AND "
        "Verkauf.Mandant_ID = ? AND Rechnung.Status = 'ERSTELLT' AND Rechnung.Rechnung_Datum "
        "BETWEEN ? AND ? ORDER BY Rechnung.Rechnung_Datum, Verkauf.Verkauf_Datum, "
        "Verkauf.Verkauf_Zeit, Verkauf.ID");
    // In the order of the four question marks. BETWEEN includes both ends, so the upper bound runs
    // to 23:59:59 to keep invoices that carry a time on December 31.
    a.werte = {kunde_id, mandant, QDateTime(neujahr, QTime(0, 0)),
               QDateTime(QDate(j, 12, 31), QTime(23, 59, 59))};
    try {
        ado::Recordset r = a.oeffnen();
        // MoveFirst needs a row to go to; a customer without sales skips it and keeps the empty
        // year.
        if (r.RecordCount() > 0)
            r.MoveFirst();
        while (!r.Eof()) {
            // Fields are read by their position in the SELECT, so a change to the column list must
            // change these numbers too. Column 6 is the invoice date, which decides the month, not
            // the date of sale.
            const QVariant datum = r.Fields(6).Value();
            const int m = datum.toDate().month();
            // A missing date has month 0 and is left out of both the sums and the purchases.
            // March, month 3, goes to index 2.
            if (m >= 1 && m <= 12) {
                Statistikmonat &monat = s.monate[m - 1];
                const text::Currency brutto = betragswert(r.Fields(0).Value());
                const text::Currency netto = betragswert(r.Fields(1).Value());
                const text::Currency mwst = betragswert(r.Fields(2).Value());
                monat.brutto += brutto;
                monat.netto += netto;
                monat.mwst += mwst;
                // Counts sales lines, not invoices: one invoice with three lines adds 3.
                ++monat.anzahl;
                s.einkaeufe.append({monatsstatistik::betragstext(brutto),
                                    monatsstatistik::betragstext(netto),
                                    monatsstatistik::betragstext(mwst),
                                    forms::RecordSource::displayText(r.Fields(3).Value()),
                                    forms::RecordSource::displayText(r.Fields(4).Value()),
                                    forms::RecordSource::displayText(r.Fields(5).Value())});
            }
            // Outside the month test, since a skipped row must still advance or the loop would not
            // end.
            r.MoveNext();
        }
    } catch (const ado::Error &e) {
        qWarning("kunden_statistik: %s", qPrintable(e.description));
        // A fresh value, so that sums from rows read before the error do not pass for a full year.
        Kundenstatistik fehlgeschlagen;
        fehlgeschlagen.einheit = s.einheit;
        fehlgeschlagen.fehler = e.description;
        return fehlgeschlagen;
    }

    s.daten = monatsstatistik::daten(s.monate, s.einheit);
    s.achse = monatsstatistik::achse(s.monate, s.einheit);
    return s;
}

// Rows are appended to whatever the two lists already hold.
void kunden_statistik_zeigen(const Kundenstatistik &s, forms::ListView &tabelle,
                             forms::ListView &einzel, chart::RMChart &grafik)
{
    const auto zeile = [](forms::ListView &liste, const QStringList &zellen) {
        forms::ListItem *z = liste.ListItems.Add(QString());
        const int spalten = liste.ColumnHeaders.Count();
        // Column 0 stays blank and cells start at column 1. Cells beyond the last column are
        // dropped: with 4 columns only the first 3 are shown.
        for (int i = 0; i < zellen.size() && i + 1 < spalten; ++i)
            z->setSubItems(i + 1, zellen.at(i));
    };
    for (const Statistikmonat &m : s.monate)
        zeile(tabelle, {m.Zeitraum, monatsstatistik::wert(m, s.einheit)});
    for (const QStringList &e : s.einkaeufe)
        zeile(einzel, e);

    monatsstatistik::grafik_zeichnen(
        grafik, s.monate, s.einheit,
        {.picture = QStringLiteral("seasky.jpg"), .font = QStringLiteral("Tahoma")});
}

} // namespace kunden
