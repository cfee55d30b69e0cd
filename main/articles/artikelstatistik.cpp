#include "main/articles/artikelstatistik.h"

#include "main/articles/artikelliste.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

namespace artikel {

namespace {

const QString monatsnamen = QStringLiteral("Januar* Februar* März* April* Mai* Juni* Juli* "
                                           "August* September* Oktober* November* Dezember");

// A number as the statistics read it; nullopt for Null.
std::optional<double> zahl(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return v.value<text::Currency>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return text::Val(t);
    }
    return v.toDouble();
}

// A value's text with "." as the decimal point; "0" for Null, as the chart data takes it.
QString punkttext(const std::optional<double> &v)
{
    return v ? text::numberText(*v) : QStringLiteral("0");
}

QString zelle(const QVariant &v)
{
    const std::optional<double> z = zahl(v);
    return z ? werttext(text::numberText(*z)) : QStringLiteral("0.00");
}

// Runs one query of a run; false after a failure (logged, the reason in `fehler`), so that a
// month that could not be read never shows as a month without sales.
bool lesen(const Abfrage &a, const char *was, const std::function<void(ado::Recordset &)> &zeile,
           QString &fehler)
{
    try {
        ado::Recordset r = a.oeffnen();
        if (r.RecordCount() == 0)
            return true;
        r.MoveFirst();
        while (!r.Eof()) {
            zeile(r);
            r.MoveNext();
        }
        return true;
    } catch (const ado::Error &e) {
        qWarning("artikel_statistik %s: %s", was, qPrintable(e.description));
        fehler = e.description;
        return false;
    }
}

Artikelstatistik fehlgeschlagen(const QString &grund)
{
    Artikelstatistik s;
    s.fehler = grund;
    return s;
}

QString ohne_letzten_stern(QString t)
{
    if (t.endsWith(QLatin1Char('*')))
        t.chop(1);
    return t;
}

} // namespace

const QStringList &statistik_einheiten()
{
    static const QStringList e {QStringLiteral("brutto"), QStringLiteral("netto"),
                                QStringLiteral("MwSt."), QStringLiteral("Anzahl")};
    return e;
}

int einheit_spalte(const QString &einheit)
{
    const int i = static_cast<int>(statistik_einheiten().indexOf(einheit));
    return i < 0 ? 0 : i;
}

QString werttext(const QString &wert)
{
    if (text::Val(wert) == 0)
        return QStringLiteral("0.00");
    QString t = wert;
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    if (punkt >= 0 && t.size() - punkt < 3)
        t += QLatin1Char('0');
    if (!t.contains(QLatin1Char('.')))
        t += QStringLiteral(".00");
    return t;
}

QString statistik_fehler_text(const QString &grund)
{
    return QStringLiteral("Die Verkaufsstatistik konnte nicht gelesen werden, es werden keine "
                          "Zahlen angezeigt.\r\r")
        + grund;
}

std::optional<Artikelstatistik> artikel_statistik(const QString &jahr, const QString &einheit,
                                                  const QString &name, int mandant)
{
    if (jahr.isEmpty())
        return std::nullopt;
    Artikelstatistik s;
    if (name.trimmed().isEmpty()) {
        s.ohne_artikel = true;
        return s;
    }
    const int j = static_cast<int>(text::Val(jahr));
    const int u = einheit_spalte(einheit);
    // The month is that of the invoice; only created invoices of this company count (numbers
    // repeat across companies), and a line belongs to the article by the name stored in it.
    const QString von = QStringLiteral(
        " from Verkauf, Rechnung, Kunden WHERE Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr AND "
        "Verkauf.Mandant_ID = Rechnung.Mandant_ID AND Verkauf.Kunde_ID = Kunden.ID AND "
        "Rechnung.Status = 'ERSTELLT' AND Verkauf.Mandant_ID = "
        "? AND Rechnung.Rechnung_Datum BETWEEN ? AND ? AND Verkauf.Artikel_Bezeichnung = ?");
    Abfrage summen;
    summen.art = aktuelle_datenbankart();
    summen.sql = QStringLiteral("select sum(Verkauf.VK_Gesamt), sum(Verkauf.VK_Gesamt_netto), "
                                "sum(Verkauf.MwSt), count(Verkauf.VK_Gesamt_netto), "
                                "sum(Verkauf.EK*Verkauf.Menge), "
                                "sum(Verkauf.VK_Gesamt_netto-(Verkauf.EK*Verkauf.Menge))")
        + von;
    Abfrage einzeln = summen;
    einzeln.sql = QStringLiteral("select Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, "
                                 "Verkauf.MwSt, Verkauf.Verkauf_Datum, Verkauf.Verkauf_Zeit, "
                                 "Kunden.Name, Verkauf.EK*Verkauf.Menge, Verkauf.Rechnung_Nr")
        + von;

    for (int m = 1; m <= 12; ++m) {
        const QDate erster(j, m, 1);
        const QVariantList werte {mandant, QDateTime(erster, QTime(0, 0)),
                                  QDateTime(erster.addMonths(1).addDays(-1), QTime(23, 59, 59)),
                                  name};
        std::optional<double> spalte[6];
        summen.werte = werte;
        const bool gelesen = lesen(
            summen, "Monat",
            [&](ado::Recordset &r) {
                for (int i = 0; i < 6; ++i)
                    spalte[i] = zahl(r.Fields(i).Value());
            },
            s.fehler);
        if (!gelesen)
            return fehlgeschlagen(s.fehler);
        Monatszeile zeile;
        zeile.Zeitraum = QStringLiteral("%1.%2").arg(m).arg(jahr);
        for (const std::optional<double> &w : spalte)
            zeile.werte << (w ? werttext(text::numberText(*w)) : QStringLiteral("0.00"));
        s.monate << zeile;

        s.einheit_daten += punkttext(spalte[u]) + QLatin1Char('*');
        if (spalte[u])
            s.einheit_achse = std::max(s.einheit_achse, text::Val(text::numberText(*spalte[u])));
        const std::optional<double> gewinn =
            spalte[1] && spalte[4] ? std::optional<double>(*spalte[1] - *spalte[4]) : std::nullopt;
        s.netto_daten += punkttext(spalte[1]) + QLatin1Char('*');
        s.gewinn_daten += punkttext(gewinn) + QLatin1Char('*');
        s.ek_daten += punkttext(spalte[4]) + QLatin1Char('*');
        for (const std::optional<double> &w : {spalte[1], gewinn, spalte[4]})
            if (w)
                s.gewinn_achse = std::max(s.gewinn_achse, *w);

        einzeln.werte = werte;
        const bool einzeln_gelesen = lesen(
            einzeln, "Einzelverkäufe",
            [&](ado::Recordset &r) {
                QStringList z;
                for (int i = 0; i < 3; ++i)
                    z << zelle(r.Fields(i).Value());
                for (int i = 3; i < 6; ++i)
                    z << forms::RecordSource::displayText(r.Fields(i).Value());
                z << zelle(r.Fields(6).Value());
                // The profit of the line from the two cells as shown, rounded to cents.
                const double ergebnis = text::Val(z.at(1)) - text::Val(z.at(6));
                z << text::formatNumber(ergebnis, 2, false);
                z << forms::RecordSource::displayText(r.Fields(7).Value());
                s.verkaeufe << z;
            },
            s.fehler);
        if (!einzeln_gelesen)
            return fehlgeschlagen(s.fehler);
    }
    s.einheit_daten = ohne_letzten_stern(s.einheit_daten);
    s.netto_daten = ohne_letzten_stern(s.netto_daten);
    s.gewinn_daten = ohne_letzten_stern(s.gewinn_daten);
    s.ek_daten = ohne_letzten_stern(s.ek_daten);
    return s;
}

void artikel_statistik_zeigen(const Artikelstatistik &s, forms::ListView &tabelle,
                              forms::ListView &einzel, chart::RMChart &einheit,
                              chart::RMChart &gewinn)
{
    if (s.ohne_artikel) {
        einheit.hide();
        return;
    }
    einheit.show();
    const auto zeile = [](forms::ListView &liste, const QStringList &zellen) {
        forms::ListItem *z = liste.ListItems.Add(QString());
        const int spalten = liste.ColumnHeaders.Count();
        for (int i = 0; i < zellen.size() && i + 1 < spalten; ++i)
            z->setSubItems(i + 1, zellen.at(i));
    };
    for (const Monatszeile &m : s.monate)
        zeile(tabelle, QStringList {m.Zeitraum} + m.werte);
    for (const QStringList &v : s.verkaeufe)
        zeile(einzel, v);

    einheit.Reset();
    einheit.SetProperties(
        {.picture = QStringLiteral("seasky.jpg"), .font = QStringLiteral("Tahoma")});
    chart::Region &r = einheit.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    r.AddGrid({});
    r.AddDataAxis(
        {.minimum = 0, .maximum = s.einheit_achse, .tickCount = 11, .textColor = -16777216});
    r.AddLabelAxis({.textColor = -16777216, .labels = monatsnamen});
    r.AddBarSeries({.translucent = true, .data = s.einheit_daten});
    einheit.Draw();

    gewinn.Reset();
    gewinn.SetProperties({.backColor = 0, .font = QStringLiteral("Tahoma")});
    chart::Region &g = gewinn.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    g.AddCaption(
        {.text = QStringLiteral(" Monatssummen [Gewinn bzw. Verlust / Einkauf / VK Netto]"),
         .backColor = -5247250,
         .textColor = 0,
         .fontSize = 11,
         .bold = true});
    g.AddGrid({.backColor = 0});
    g.AddDataAxis({.minimum = 0, .maximum = s.gewinn_achse, .tickCount = 11});
    g.AddLabelAxis({.lineColor = -5192482, .labels = monatsnamen});
    g.AddLegend(QStringLiteral("Gewinn/Verlust*Verkauf(netto)*Einkauf"));
    g.AddLineSeries({.color = -13312, .symbols = true, .data = s.gewinn_daten});
    g.AddLineSeries({.color = -40121, .data = s.netto_daten});
    g.AddLineSeries({.color = -13395610, .symbols = true, .data = s.ek_daten});
    gewinn.Draw();
}

Bestandsverlauf bestandsverlauf_lesen(qint64 art_id,
                                      const std::optional<std::pair<QDate, QDate>> &zeitraum)
{
    Abfrage a;
    a.art = aktuelle_datenbankart();
    a.sql = QStringLiteral("Select Bestandsaenderungen.bestand_neu, Bestandsaenderungen.timestamp1 "
                           "from Bestandsaenderungen where Bestandsaenderungen.ART_ID = ?");
    a.werte = {art_id};
    if (zeitraum) {
        a.sql += QStringLiteral(" and Bestandsaenderungen.timestamp1 between ? and ?");
        a.werte << QDateTime(zeitraum->first, QTime(0, 0))
                << QDateTime(zeitraum->second, QTime(23, 59, 59));
    }
    a.sql += QStringLiteral(" order by Bestandsaenderungen.id asc");
    ado::Recordset r = a.oeffnen();
    Bestandsverlauf v;
    if (r.RecordCount() == 0)
        return v;
    v.anzahl = static_cast<int>(r.RecordCount());
    QStringList daten;
    QStringList zeiten;
    r.MoveFirst();
    while (!r.Eof()) {
        const double bestand = zahl(r.Fields(0).Value()).value_or(0);
        daten << text::numberText(bestand);
        v.achse = std::max(v.achse, bestand);
        zeiten << forms::RecordSource::displayText(r.Fields(1).Value());
        r.MoveNext();
    }
    v.daten = daten.join(QLatin1Char('*'));
    v.beschriftungen = zeiten.join(QLatin1Char('*'));
    v.erste_zeit = zeiten.first();
    v.letzte_zeit = zeiten.last();
    return v;
}

void bestandsverlauf_zeichnen(const Bestandsverlauf &v, chart::RMChart &chart)
{
    chart.show();
    chart.Reset();
    chart.SetProperties({.backColor = 0, .font = QStringLiteral("Tahoma")});
    chart::Region &r = chart.AddRegion({.left = 5, .top = 5, .width = -5, .height = -1});
    r.AddCaption({.text = QStringLiteral("Bestandsverlauf ") + v.erste_zeit + QStringLiteral(" - ")
                      + v.letzte_zeit,
                  .backColor = 0xFF669933,
                  .textColor = 0xFF000000,
                  .fontSize = 10,
                  .bold = true});
    r.AddGrid({.backColor = 0, .gradient = true});
    r.AddDataAxis({.minimum = 0,
                   .maximum = v.achse,
                   .tickCount = 11,
                   .textColor = 0xFF000000,
                   .lineColor = 0xFF000000});
    r.AddLabelAxis({.fontSize = 7,
                    .textColor = 0xFF000000,
                    .lineColor = 0xFFB0C4DE,
                    .labels = v.beschriftungen});
    r.AddLineSeries({.color = 0xFF0000FF, .symbols = true, .data = v.daten});
    chart.Draw();
}

} // namespace artikel
