#include "main/customers/kundenstatistik.h"

#include "main/articles/artikelliste.h"
#include "main/articles/artikelstatistik.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace kunden {

namespace {

text::Currency betragswert(const QVariant &v)
{
    return text::Currency::fromVariant(v).value_or(text::Currency());
}

// An amount as the statistics lists show it: a decimal point and two decimals.
QString betragstext(text::Currency c)
{
    return artikel::werttext(c.rounded(2).toText());
}

QString monatsnamen()
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QStringList namen;
    for (int m = 1; m <= 12; ++m)
        namen << deutsch.monthName(m, QLocale::ShortFormat);
    return namen.join(QLatin1Char('*'));
}

} // namespace

QString monatswert(const Statistikmonat &monat, int einheit)
{
    switch (einheit) {
    case 1:
        return betragstext(monat.netto);
    case 2:
        return betragstext(monat.mwst);
    case 3:
        return QString::number(monat.anzahl);
    default:
        return betragstext(monat.brutto);
    }
}

std::optional<Kundenstatistik> kunden_statistik(const QString &jahr, const QString &einheit,
                                                qint64 kunde_id, int mandant)
{
    const int j = static_cast<int>(text::Val(jahr));
    const QDate neujahr(j, 1, 1);
    if (jahr.trimmed().isEmpty() || j < 1 || !neujahr.isValid())
        return std::nullopt;
    Kundenstatistik s;
    s.einheit = artikel::einheit_spalte(einheit);
    for (int m = 1; m <= 12; ++m)
        s.monate.append({QStringLiteral("%1.%2").arg(m).arg(j), {}, {}, {}, 0});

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
    a.werte = {kunde_id, mandant, QDateTime(neujahr, QTime(0, 0)),
               QDateTime(QDate(j, 12, 31), QTime(23, 59, 59))};
    try {
        ado::Recordset r = a.oeffnen();
        if (r.RecordCount() > 0)
            r.MoveFirst();
        while (!r.Eof()) {
            const QVariant datum = r.Fields(6).Value();
            const int m = datum.toDate().month();
            if (m >= 1 && m <= 12) {
                Statistikmonat &monat = s.monate[m - 1];
                const text::Currency brutto = betragswert(r.Fields(0).Value());
                const text::Currency netto = betragswert(r.Fields(1).Value());
                const text::Currency mwst = betragswert(r.Fields(2).Value());
                monat.brutto += brutto;
                monat.netto += netto;
                monat.mwst += mwst;
                ++monat.anzahl;
                s.einkaeufe.append({betragstext(brutto), betragstext(netto), betragstext(mwst),
                                    forms::RecordSource::displayText(r.Fields(3).Value()),
                                    forms::RecordSource::displayText(r.Fields(4).Value()),
                                    forms::RecordSource::displayText(r.Fields(5).Value())});
            }
            r.MoveNext();
        }
    } catch (const ado::Error &e) {
        qWarning("kunden_statistik: %s", qPrintable(e.description));
        Kundenstatistik fehlgeschlagen;
        fehlgeschlagen.einheit = s.einheit;
        fehlgeschlagen.fehler = e.description;
        return fehlgeschlagen;
    }

    QStringList daten;
    for (const Statistikmonat &monat : std::as_const(s.monate)) {
        const text::Currency summen[] = {monat.brutto, monat.netto, monat.mwst};
        const QString wert =
            s.einheit == 3 ? QString::number(monat.anzahl) : summen[s.einheit].rounded(2).toText();
        daten << wert;
        s.achse = std::max(s.achse, text::Val(wert));
    }
    s.daten = daten.join(QLatin1Char('*'));
    return s;
}

void kunden_statistik_zeigen(const Kundenstatistik &s, forms::ListView &tabelle,
                             forms::ListView &einzel, chart::RMChart &grafik)
{
    const auto zeile = [](forms::ListView &liste, const QStringList &zellen) {
        forms::ListItem *z = liste.ListItems.Add(QString());
        const int spalten = liste.ColumnHeaders.Count();
        for (int i = 0; i < zellen.size() && i + 1 < spalten; ++i)
            z->setSubItems(i + 1, zellen.at(i));
    };
    for (const Statistikmonat &m : s.monate)
        zeile(tabelle, {m.Zeitraum, monatswert(m, s.einheit)});
    for (const QStringList &e : s.einkaeufe)
        zeile(einzel, e);

    grafik.Reset();
    grafik.SetProperties({.font = QStringLiteral("Tahoma")});
    chart::Region &r = grafik.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    r.AddGrid({});
    r.AddDataAxis({.minimum = 0,
                   .maximum = s.achse,
                   .tickCount = 11,
                   .textColor = -16777216,
                   .decimals = s.einheit == 3 ? 0 : 2});
    r.AddLabelAxis({.textColor = -16777216, .labels = monatsnamen()});
    r.AddBarSeries({.translucent = true, .data = s.daten});
    grafik.Draw();
}

} // namespace kunden
