/*
 * Fills the closing report and writes its HTML copy. The company row read here supplies both the
 * block that ends the closing text and the sender address and logo of the report. Amounts are not
 * computed: they are taken as finished texts from the labels of the closing window. The export
 * writes the report in the state it is handed over, so it has to be filled first. Filling runs
 * with errors skipped, while a failed export is logged and reported as false.
 */
#include "main/closing/abschlussbericht.h"

#include "main/closing/abschluss_berechnung.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "main/reports/berichtseinrichtung.h"
#include "platform/ado/connection.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace abschluss {

namespace {

const QString kopfteil = QStringLiteral("Kopfteil");
const QChar cr = u'\r';

// Turns Null into an empty text, so the address lines can be joined without further tests.
QString als_text(const QVariant &wert)
{
    return wert.isNull() ? QString() : wert.toString();
}

void berichtsfehler_protokollieren(const QString &text)
{
    Public::fehler_protokollieren(0, text, QStringLiteral("Rechnungsabschluss"));
}

} // namespace

std::optional<Mandantenzeile> mandant_lesen(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("select Name,strasse, PLZ,Ort,Bild1  from Mandanten WHERE ID = ?"),
                  {mandant});
    if (rs.Eof())
        return std::nullopt;
    // The values go into the members by position, so the column order of the query and the member
    // order of Mandantenzeile must be changed together.
    return Mandantenzeile {als_text(rs.Fields(0).Value()), als_text(rs.Fields(1).Value()),
                           als_text(rs.Fields(2).Value()), als_text(rs.Fields(3).Value()),
                           als_text(rs.Fields(4).Value())};
}

// Ends without a CR after the last rule. Without a company row only the two rules remain, so the
// closing text keeps its shape.
QString mandantenblock(const std::optional<Mandantenzeile> &m)
{
    const QString linie(35, u'_');
    QString t = cr + linie + cr + cr;
    if (m) {
        // Seven blanks, the length of "Name:  ", put street and town under the name when printed
        // in a fixed-width font.
        const QString einzug(7, u' ');
        t += QStringLiteral("Name:  ") + m->name + cr;
        t += einzug + m->strasse + cr;
        t += einzug + m->plz + u' ' + m->ort + cr;
    }
    return t + linie;
}

// Only the value 1 fills the blocks; any other value, also 2, makes the white control visible and
// leaves the captions alone.
void zahlungsarten_bloecke_fuellen(report::DataReport &bericht, int check_wert,
                                   const Fensterlabel &label)
{
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    if (check_wert != 1) {
        ablauf([&] {
            berichte::steuerelement(bericht, kopfteil, QStringLiteral("zahlungsmethoden_white"))
                .setVisible(true);
        });
        return;
    }
    for (const QString &art : DataReport_Rechnungabschluss_002::zahlungsarten()) {
        // The window spells the transfers' ending in its own way.
        const QString fensterart =
            art == QLatin1String("UEBERWEISUNG") ? QStringLiteral("Ueberweisung") : art;
        // "16" and "7" are parts of the control names, not the rates in force: the rates come from
        // the settings, where rate 1 starts as 19.
        for (const char *satz : {"16", "7"}) {
            for (const char *mass : {"lbl_brutto_", "lbl_netto_", "lbl_MwSt_"}) {
                // The shared middle of both names. For the gross at rate 1 it is "lbl_brutto_16_",
                // which gives "lbl_brutto_16_Ueberweisung" in the window and
                // "lbl_brutto_16_UEBERWEISUNG" in the report.
                const QString mitte = QLatin1String(mass) + QLatin1String(satz) + u'_';
                QString fenstername = mitte + fensterart;
                // The rest panel's rate-1 VAT label kept its designer name in the window.
                if (fenstername == QLatin1String("lbl_MwSt_16_REST"))
                    fenstername = QStringLiteral("Label2");
                // A label the window does not have leaves the report's caption as it was.
                const std::optional<QString> text = label(fenstername);
                if (!text)
                    continue;
                // Each caption is a step of its own, so with errors skipped a control missing in
                // the report costs only that one caption.
                ablauf([&] {
                    berichte::steuerelement(bericht, kopfteil, mitte + art).setCaption(*text);
                });
            }
        }
    }
}

// Changes the report it is given, and sets the line source last.
void bericht_fuellen(report::DataReport &bericht, const Berichtsinhalt &d)
{
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    const auto setzen = [&](const QString &name, const QString &text) {
        berichte::beschriften(bericht, kopfteil, name, text, ablauf);
    };
    setzen(QStringLiteral("Rechnungnummer"), u' ' + QString::number(d.nummer));
    setzen(QStringLiteral("Abschluss"),
           d.art + QStringLiteral("  vom ") + text::dateText(d.jetzt.date()) + u' '
               + text::timeText(d.jetzt.time()));
    setzen(QStringLiteral("Zeitraum"),
           QStringLiteral("Zeitraum: ") + d.zeitraum_von + QStringLiteral(" bis ")
               + d.zeitraum_bis);
    // These names are the same in window and report, so one list serves for reading and setting.
    // At 0 % the net amount is enough, since the gross equals it and there is no VAT.
    for (const char *name :
         {"lbl_brutto", "lbl_netto", "lbl_MwSt_Summe", "lbl_brutto_16", "lbl_netto_16",
          "lbl_MwSt_16", "lbl_brutto_7", "lbl_netto_7", "lbl_MwSt_7", "lbl_netto_0",
          "lbl_brutto_Stornierungen", "lbl_netto_Stornierungen", "lbl_MwSt_Stornierungen"}) {
        if (const std::optional<QString> text = d.label(QLatin1String(name)))
            setzen(QLatin1String(name), *text);
    }
    if (d.mandant) {
        const Mandantenzeile &m = *d.mandant;
        setzen(QStringLiteral("Absender_Adresse"),
               m.name + cr + m.strasse + cr + m.plz + u' ' + m.ort);
        // An empty path clears the logo; a file that is no readable picture leaves it.
        const QImage logo = m.bild1.isEmpty() ? QImage() : QImage(m.bild1);
        if (m.bild1.isEmpty() || !logo.isNull())
            ablauf([&] {
                berichte::steuerelement(bericht, kopfteil, QStringLiteral("Firmenlogo"))
                    .setPicture(logo);
            });
    }
    zahlungsarten_bloecke_fuellen(bericht, d.zahlungsarten, d.label);
    // With a line list the work ends here. A step needed in both cases has to go above this point,
    // because what follows runs only for a report without lines.
    if (d.positionen) {
        ablauf([&] { bericht.setDataSource(*d.positionen); });
        return;
    }
    ablauf([&] {
        berichte::steuerelement(bericht, QStringLiteral("Tabelle_Kopf"),
                                QStringLiteral("Tabellenkopf_white"))
            .setVisible(true);
    });
    // The fields of the line list without a row, so the detail prints nothing.
    ado::ResultTable leer;
    for (const QString &feld : DataReport_Rechnungabschluss_002::positionsfelder())
        leer.columns.push_back({feld});
    ablauf([&] { bericht.setDataSource(ado::Recordset::fromResult(leer)); });
}

// The copy is wanted for the value 1, and also when evaluating the setting raises a report::Error.
// Other kinds of error pass to the caller.
bool html_kopie_gewuenscht()
{
    try {
        return berichte::zahlwert(Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                                           QStringLiteral("ZBON_LOKAL_SPEICHERN")))
            == 1;
    } catch (const report::Error &) {
        return true; // as a test that cannot be evaluated counts as met in the closing run
    }
}

// Takes the name of the .bon file, so both files of a closing differ only in their ending:
// "Mandant_1_zbon_15-12-2024_Nr17.bon" becomes "Mandant_1_zbon_15-12-2024_Nr17.html". The last
// four characters are cut unseen, so bon_dateiname must keep ending in ".bon".
QString html_dateiname(const QString &ordner, qint64 mandant, const QDate &datum, qint64 nr)
{
    QString name = bon_dateiname(ordner, mandant, datum, nr);
    name.chop(int(QStringLiteral(".bon").size()));
    return name + QStringLiteral(".html");
}

// True only when the export ran to its end. An aborted export, a print error and a report error
// are each logged here, so the caller need not log them again.
bool html_kopie_schreiben(report::DataReport &bericht, const QString &datei)
{
    const QString ordner = QFileInfo(datei).absolutePath();
    try {
        // mkpath also succeeds when the folder exists. A failure is thrown to the handler below,
        // so that it is logged and answered like a failed export.
        if (!QDir().mkpath(ordner))
            throw printing::PrintError(QStringLiteral("Der Ordner ") + ordner
                                       + QStringLiteral(" konnte nicht angelegt werden."));
        if (bericht.ExportReportHTML(datei))
            return true;
        berichtsfehler_protokollieren(QStringLiteral("HTML-Kopie abgebrochen: ") + datei);
    } catch (const printing::PrintError &fehler) {
        berichtsfehler_protokollieren(QStringLiteral("HTML-Kopie nicht geschrieben: ")
                                      + fehler.description);
    } catch (const report::Error &fehler) {
        berichtsfehler_protokollieren(QStringLiteral("HTML-Kopie nicht geschrieben: ") + datei
                                      + QStringLiteral(": ") + fehler.description);
    }
    return false;
}

} // namespace abschluss
