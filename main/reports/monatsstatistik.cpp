/*
 * Turns one calendar year of created invoices or delivery notes into twelve month figures and
 * shows them as table rows and bars. belegstatistik runs the year query, monate_lesen files its
 * rows into a prepared list of empty months, and belegstatistik_zeigen passes the result to the
 * list view and the chart. A unit number selects the figure throughout, so table, bars and value
 * axis agree. A database error comes back as text in the result.
 */
#include "main/reports/monatsstatistik.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <algorithm>

namespace monatsstatistik {

namespace {

QString jahrespraefix(Belegart art)
{
    return art == Belegart::Rechnung ? QStringLiteral("erstellte Rechnungen Jahr: ")
                                     : QStringLiteral("erstellte Lieferscheine Jahr: ");
}

// A figure with "." as the decimal point, as the chart data takes it; a missing one as 0.
QString datenwert(const std::optional<text::Currency> &wert)
{
    return wert ? wert->rounded(2).toText() : QStringLiteral("0");
}

std::optional<text::Currency> betrag_oder_nichts(const QVariant &v)
{
    return text::Currency::fromVariant(v);
}

text::Currency betrag(const QVariant &v)
{
    return betrag_oder_nichts(v).value_or(text::Currency());
}

} // namespace

const QStringList &einheiten()
{
    // The position in this list is the unit number that figur and wert work with. Reordering the
    // texts would exchange the figures without any error.
    static const QStringList e {QStringLiteral("brutto"), QStringLiteral("netto"),
                                QStringLiteral("MwSt."), QStringLiteral("Anzahl")};
    return e;
}

int einheit_spalte(const QString &einheit)
{
    // indexOf gives -1 for an unknown text, which max lifts to 0.
    return std::max(0, static_cast<int>(einheiten().indexOf(einheit)));
}

QString betragstext(text::Currency betrag)
{
    return betrag.toGermanText(2, true);
}

Figur figur(int einheit)
{
    switch (einheit) {
    case 1:
        return [](const Monat &m) {
            return std::optional(m.netto);
        };
    case 2:
        return [](const Monat &m) {
            return std::optional(m.mwst);
        };
    case 3:
        return [](const Monat &m) {
            // The amount is built from ten-thousandths, so 12 lines are passed as 120000. The LL
            // factor makes the product 64 bits wide.
            return std::optional(text::Currency::fromTenThousandths(m.anzahl * 10000LL));
        };
    default:
        return [](const Monat &m) {
            return std::optional(m.brutto);
        };
    }
}

QString wert(const Monat &monat, int einheit)
{
    if (einheit == 3)
        return QString::number(monat.anzahl);
    // The result can be dereferenced untested because the figures chosen by a unit number wrap
    // plain amounts. A figure over ek or gewinn may be empty and must not come this way.
    return betragstext(*figur(einheit)(monat));
}

const QString &monatsnamen()
{
    // Three letters each: twelve bars beside the month list leave about 20 pixels a name.
    static const QString namen =
        QStringLiteral("Jan* Feb* Mär* Apr* Mai* Jun* Jul* Aug* Sep* Okt* Nov* Dez");
    return namen;
}

QVector<Monat> leeres_jahr(int jahr)
{
    QVector<Monat> monate;
    for (int m = 1; m <= 12; ++m)
        monate.append({QStringLiteral("%1.%2").arg(m).arg(jahr), {}, {}, {}, 0});
    return monate;
}

QDateTime neujahr(int jahr)
{
    return QDateTime(QDate(jahr, 1, 1), QTime(0, 0));
}

QVector<Monat> monate_lesen(ado::Recordset &zeilen, int jahr)
{
    QVector<Monat> monate = leeres_jahr(jahr);
    // More than six fields means that cost (5) and profit (6) are both there. The five fields of
    // jahresabfrage leave ek and gewinn as nothing.
    const bool mit_ek = zeilen.FieldCount() > 6;
    for (; !zeilen.Eof(); zeilen.MoveNext()) {
        const int m = zeilen.Fields(0).Value().toInt();
        // Keeps the index m - 1 inside the twelve entries; a month that does not read as a number
        // gives 0 and is dropped too.
        if (m < 1 || m > 12)
            continue;
        // The amounts are assigned, not added, so a second row for the same month would replace
        // the first. The query must group by month.
        Monat &monat = monate[m - 1];
        monat.brutto = betrag(zeilen.Fields(1).Value());
        monat.netto = betrag(zeilen.Fields(2).Value());
        monat.mwst = betrag(zeilen.Fields(3).Value());
        monat.anzahl = zeilen.Fields(4).Value().toInt();
        if (mit_ek) {
            monat.ek = betrag_oder_nichts(zeilen.Fields(5).Value());
            monat.gewinn = betrag_oder_nichts(zeilen.Fields(6).Value());
        }
    }
    return monate;
}

QString daten(const QVector<Monat> &monate, const Figur &figur)
{
    QStringList d;
    for (const Monat &m : monate)
        d << datenwert(figur(m));
    return d.join(QLatin1Char('*'));
}

QString daten(const QVector<Monat> &monate, int einheit)
{
    return daten(monate, figur(einheit));
}

double achse(const QVector<Monat> &monate, const Figur &figur)
{
    double oben = 0;
    // Reads the same rounded texts that the bars get, so the highest bar ends exactly at the top
    // of the axis.
    for (const Monat &m : monate)
        oben = std::max(oben, text::Val(datenwert(figur(m))));
    return oben;
}

double achse(const QVector<Monat> &monate, int einheit)
{
    return achse(monate, figur(einheit));
}

void grafik_zeichnen(chart::RMChart &grafik, const QVector<Monat> &monate, int einheit,
                     const chart::Frame &rahmen)
{
    // Region, axes and series are added below, not replaced, so the chart has to start empty on
    // each redraw.
    grafik.Reset();
    grafik.SetProperties(rahmen);
    chart::Region &r = grafik.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    r.AddGrid({});
    r.AddDataAxis({.minimum = 0,
                   .maximum = achse(monate, einheit),
                   .tickCount = 11,
                   .textColor = -16777216,
                   .decimals = einheit == 3 ? 0 : 2});
    r.AddLabelAxis({.textColor = -16777216, .labels = monatsnamen()});
    r.AddBarSeries({.translucent = true, .data = daten(monate, einheit)});
    grafik.Draw();
}

QString rechnungszeilen_tabellen()
{
    return QStringLiteral(
        "Verkauf INNER JOIN Rechnung ON Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr AND "
        "Verkauf.Mandant_ID = Rechnung.Mandant_ID LEFT JOIN Kunden ON Verkauf.Kunde_ID = "
        "Kunden.ID");
}

QString rechnungszeilen_bedingung()
{
    return QStringLiteral("Rechnung.Status = 'ERSTELLT' AND Verkauf.Mandant_ID = ? AND "
                          "Rechnung.Rechnung_Datum >= ? AND Rechnung.Rechnung_Datum < ?");
}

QStringList jahreseintraege(Belegart art, const QDate &heute)
{
    QStringList e;
    const int anzahl = art == Belegart::Rechnung ? 5 : 3;
    // In 2024 invoices get the entries 2024 down to 2020, delivery notes 2024 down to 2022.
    for (int k = 0; k < anzahl; ++k)
        e << jahrespraefix(art) + QString::number(heute.year() - k);
    return e;
}

std::optional<int> jahr_des_eintrags(Belegart art, const QString &eintrag, const QDate &heute)
{
    // Each possible entry is built again and compared as a whole, so an entry matches only for its
    // own kind of document and no year is parsed out of a text.
    for (int k = 0; k < 5; ++k) {
        const int jahr = heute.year() - k;
        if (eintrag == jahrespraefix(art) + QString::number(jahr))
            return jahr;
    }
    return std::nullopt;
}

QString jahresabfrage(Belegart art)
{
    // The kind only chooses between two fixed table names; company and dates stay placeholders.
    // For an invoice %1 becomes Rechnung and %2 becomes Rechnung.Rechnung_Datum.
    const bool rechnung = art == Belegart::Rechnung;
    const QString kopf = rechnung ? QStringLiteral("Rechnung") : QStringLiteral("Lieferschein");
    // arg(), not operator+: g++ -O2 warns falsely (array-bounds) on the builder here.
    const QString datum = QStringLiteral("%1.%1_Datum").arg(kopf);
    // A document belongs to the line by number and company: numbers repeat across companies.
    // One walk over the year's lines, summed by the month of the document's date.
    return QStringLiteral("SELECT MONTH(%2), SUM(Verkauf.VK_Gesamt), SUM(Verkauf.VK_Gesamt_netto), "
                          "SUM(Verkauf.MwSt), COUNT(Verkauf.VK_Gesamt_netto) FROM (Verkauf INNER "
                          "JOIN %1 ON Verkauf.%1_Nr = %1.%1_Nr AND Verkauf.Mandant_ID = "
                          "%1.Mandant_ID) WHERE %1.Status = 'ERSTELLT' AND %1.Mandant_ID = ? "
                          "AND %2 >= ? AND %2 < ? GROUP BY MONTH(%2)")
        .arg(kopf, datum);
}

Belegstatistik belegstatistik(Belegart art, int jahr, const QString &einheit, int mandant)
{
    Belegstatistik s;
    // Set ahead of the query, so the unit is valid in a failed result too.
    s.einheit = einheit_spalte(einheit);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // Half-open, so that no second of the year's last minute is lost.
        ado::Recordset r =
            verbindung.Execute(jahresabfrage(art), {mandant, neujahr(jahr), neujahr(jahr + 1)});
        // The rows are read inside the try, and monate is assigned only after the last one. An
        // error half way leaves the list empty instead of partly filled.
        s.monate = monate_lesen(r, jahr);
    } catch (const ado::Error &e) {
        qWarning("belegstatistik: %s", qPrintable(e.description));
        s.fehler = e.description;
        return s;
    }
    return s;
}

void belegstatistik_zeigen(Belegart art, const Belegstatistik &s, forms::ListView &tabelle,
                           chart::RMChart &grafik)
{
    for (const Monat &m : s.monate) {
        forms::ListItem *z = tabelle.ListItems.Add(QString());
        // Period and figure need the columns 1 and 2; a table with fewer than three headers gets
        // bare rows.
        if (tabelle.ColumnHeaders.Count() > 2) {
            z->setSubItems(1, m.Zeitraum);
            z->setSubItems(2, wert(m, s.einheit));
        }
    }
    // After a failed query there are no months: the table gets no rows and the chart is drawn with
    // an empty data text and an axis ending at 0.
    grafik_zeichnen(
        grafik, s.monate, s.einheit,
        {.picture = art == Belegart::Rechnung ? QString() : QStringLiteral("seasky.jpg"),
         .font = QStringLiteral("Tahoma")});
}

} // namespace monatsstatistik
