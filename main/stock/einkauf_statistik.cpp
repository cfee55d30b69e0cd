/*
 * Reads an article's net purchase prices for one year and shows them as table rows and a line
 * chart. einkauf_statistik_lesen does the database work and returns a plain structure;
 * einkauf_statistik_zeigen draws from that structure without a query. A failed read travels in the
 * field fehler, which the drawing side checks before it touches any figures.
 */
#include "main/stock/einkauf_statistik.h"

#include "main/articles/artikelstatistik.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/stock/wareneingaenge_liste.h"
#include "platform/ado/connection.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/listview.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <optional>

namespace artikel_einkauf {

namespace einkauf_intern {

// Twelve labels separated by "*", the same separator as in the chart data, so that label and value
// pair up by position.
const QString monatsnamen =
    QStringLiteral("Jan* Feb* Mär* Apr* Mai* Jun* Jul* Aug* Sep* Okt* Nov* Dez");

} // namespace einkauf_intern

namespace ei = einkauf_intern;

QString einkauf_statistik_fehlt_text(const QString &monat)
{
    return QStringLiteral("Die Einkaufsstatistik konnte nicht gelesen werden: Der Monat ") + monat
        + QStringLiteral(" ließ sich nicht lesen. Es wird keine Statistik angezeigt; die genaue "
                         "Ursache steht im Fehlerprotokoll.");
}

// Runs one query per month over a single connection and stops at the first failure.
Einkaufsstatistik einkauf_statistik_lesen(qint64 art_id, int jahr)
{
    Einkaufsstatistik s;
    s.jahr = jahr;
    // Logs the cause with article and month, then builds a new result holding just the year and
    // the message. Months already read are dropped with s, so no partial year is returned.
    const auto fehlgeschlagen = [art_id, jahr](const ado::Error &e, const QString &monat) {
        Public::fehler_protokollieren(
            e.number,
            QStringLiteral("Einkaufsstatistik des Artikels %1, Monat %2: %3")
                .arg(art_id)
                .arg(monat, e.description),
            QStringLiteral("artikel_einkauf_statistik"));
        Einkaufsstatistik leer;
        leer.jahr = jahr;
        leer.fehler = einkauf_statistik_fehlt_text(monat);
        return leer;
    };
    ado::Connection c;
    try {
        Public::verbindung_oeffnen(c, true);
    } catch (const ado::Error &e) {
        // Without a connection no month was read, so the message names January, for example
        // "1.2024".
        return fehlgeschlagen(e, QStringLiteral("1.%1").arg(jahr));
    }
    for (int m = 1; m <= 12; ++m) {
        // The last day is found by going one month on and one day back: 1.2.2024 becomes 1.3.2024
        // and then 29.2.2024, which covers leap years and December.
        const QDate erster(jahr, m, 1);
        const QString zeitraum = QStringLiteral("%1.%2").arg(m).arg(jahr);
        std::optional<double> mittel, summe;
        try {
            // The mean is taken here: each receipt counts once, whatever its quantity, and
            // whole-number prices must not divide as integers.
            ado::Recordset r = c.Execute(
                QStringLiteral("SELECT SUM(EK_netto), COUNT(EK_netto) FROM Wareneingaenge WHERE "
                               "Art_ID = ? AND timestamp1 BETWEEN ? AND ?"),
                {art_id, QDateTime(erster, QTime(0, 0)),
                 QDateTime(erster.addMonths(1).addDays(-1), QTime(23, 59, 59))});
            // COUNT(EK_netto) leaves out receipts without a price, so a month that has just those
            // counts 0 and is not divided. Prices of 2 and 3 give a sum of 5, a count of 2 and a
            // mean of 2.5.
            if (!r.Eof() && r.Fields(1).Value().toLongLong() > 0) {
                summe = wareneingaenge::zahlwert(r.Fields(0).Value());
                if (summe)
                    mittel = *summe / r.Fields(1).Value().toDouble();
            }
        } catch (const ado::Error &e) {
            return fehlgeschlagen(e, zeitraum);
        }
        Monat z;
        z.Zeitraum = zeitraum;
        z.durchschnitt =
            artikel::werttext(mittel ? text::numberText(*mittel) : QStringLiteral("0"));
        z.summe = artikel::werttext(summe ? text::numberText(*summe) : QStringLiteral("0"));
        s.monate << z;
        // An empty month still adds a "0"; leaving it out would shift the later values to the
        // wrong month names.
        s.daten += (mittel ? text::numberText(*mittel) : QStringLiteral("0")) + QLatin1Char('*');
        // Starting from 0, achse ends as the largest average and becomes the upper end of the
        // chart's value axis.
        if (mittel && *mittel > s.achse)
            s.achse = *mittel;
    }
    // Removes the separator after the twelfth value.
    s.daten.chop(1);
    return s;
}

void einkauf_statistik_zeigen(const Einkaufsstatistik &s, forms::ListView &tabelle,
                              chart::RMChart &chart)
{
    // Clearing comes before the error check, so that figures of an earlier article do not stay
    // beside the message.
    tabelle.ListItems.Clear();
    if (!s.fehler.isEmpty()) {
        chart.Reset();
        forms::MsgBox(s.fehler, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Einkaufsstatistik"));
        return;
    }
    for (const Monat &m : s.monate) {
        forms::ListItem *z = tabelle.ListItems.Add(QString());
        const QStringList zellen = {m.Zeitraum, m.durchschnitt, m.summe};
        // Cells start at sub-item 1 because the first column stays empty. With four headers the
        // three values fill sub-items 1 to 3; with fewer headers the surplus values are skipped.
        for (int i = 0; i < zellen.size() && i + 1 < tabelle.ColumnHeaders.Count(); ++i)
            z->setSubItems(i + 1, zellen.at(i));
    }
    chart.show();
    chart.Reset();
    chart.SetProperties({.width = 420,
                         .height = 200,
                         .backColor = 0xFFF0F8FF,
                         .picture = {},
                         .font = QStringLiteral("Tahoma")});
    chart::Region &r = chart.AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    r.AddCaption({.text = QStringLiteral("Einkaufspreise Durchschnitt pro Monat aktuelles Jahr (")
                      + QString::number(s.jahr) + QLatin1Char(')'),
                  .backColor = 0xFF669933,
                  .textColor = 0xFF000000,
                  .fontSize = 10,
                  .bold = true});
    r.AddGrid({.backColor = 0xFFCCFFCC, .gradient = true});
    r.AddDataAxis({.minimum = 0,
                   .maximum = s.achse,
                   .tickCount = 11,
                   .fontSize = 8,
                   .textColor = 0xFF000000,
                   .lineColor = 0xFF000000});
    r.AddLabelAxis({.fontSize = 8,
                    .textColor = 0xFF000000,
                    .lineColor = 0xFF000000,
                    .labels = ei::monatsnamen});
    // The values go in as the joined text; the third one belongs to the label "Mär".
    r.AddLineSeries({.color = 0xFF0000FF, .symbols = true, .data = s.daten});
    chart.Draw();
}

} // namespace artikel_einkauf
