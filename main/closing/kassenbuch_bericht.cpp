/*
 * Prints the cash-book list that the window is showing, together with its chart. The chart is
 * saved as a picture first, then the entries are read, and only when that works is the report form
 * created afresh, bound to the entries, labelled and shown. Company data comes from the shared
 * Public::Mandant_ values, which are loaded before the labels are built.
 */
#include "main/closing/kassenbuch_bericht.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/datareport_kassenbuch_statistik_001.h"
#include "platform/ado/connection.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QImage>

namespace kassenbuch {

namespace {

const QString kb_bericht_modul = QStringLiteral("Kassenbuch");

} // namespace

void bericht_zeigen(const QString &listen_sql, const QVariantList &werte, bool nur_abgeschlossen,
                    chart::RMChart &grafik, const QString &monat, const QString &jahr)
{
    // Without a list query there is nothing to print, and no chart file is written either.
    if (listen_sql.isEmpty())
        return;
    const QString grafikdatei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg");
    // A chart that could not be written is left out rather than an older one printed.
    const bool grafik_da = grafik.SaveToFile(grafikdatei);
    // Declared outside the try because the report is bound to it after the connection has gone out
    // of scope.
    ado::Recordset eintraege;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // The conditions are appended as text, so listen_sql must already contain a WHERE clause
        // and must not end in an ORDER BY of its own. `werte` fills its placeholders in order; the
        // added status needs none.
        eintraege = v.Execute(
            listen_sql
                + (nur_abgeschlossen ? QStringLiteral(" AND Status = 'ABGESCHLOSSEN'") : QString())
                + QStringLiteral(" ORDER BY ID"),
            werte);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, kb_bericht_modul);
        forms::MsgBox(bericht_ohne_eintraege, forms::vbExclamation, kb_bericht_modul);
        return;
    }
    // Every print starts from the design.
    if (forms::isInstanceLoaded<datareport_kassenbuch_statistik_001>())
        forms::instance<datareport_kassenbuch_statistik_001>()->Unload();
    auto *bericht = forms::instance<datareport_kassenbuch_statistik_001>();
    bericht->setDataSource(eintraege);
    // Must come before the lines below, which read the Mandant_ values for the address, the place
    // and the logo.
    Public::mandant_daten_laden();

    // One Ablauf runs through all the labelling steps, so its error mode is set before the first
    // of them.
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    const QString kopf = QStringLiteral("Kopfteil");
    const QString &name = Public::Mandant_Name;
    const QString &strasse = Public::Mandant_Strasse;
    const QString ort_zeile = Public::Mandant_PLZ + u' ' + Public::Mandant_Ort;
    berichte::beschriften(*bericht, kopf, QStringLiteral("Absender_Adresse"),
                          name + u'\r' + strasse + u'\r' + ort_zeile, ablauf);
    berichte::beschriften(
        *bericht, kopf, QStringLiteral("Absender_Adresse2"),
        name + QStringLiteral(" - ") + strasse + QStringLiteral(" - ") + ort_zeile, ablauf);
    berichte::beschriften(*bericht, kopf, QStringLiteral("Absender_Ort"),
                          Public::Mandant_Ort + QStringLiteral(", ") + text::dateText(uhr::heute()),
                          ablauf);
    berichte::beschriften(*bericht, QStringLiteral("Fuss"), QStringLiteral("Mitarbeiter"), name,
                          ablauf);
    // An empty path or a file that cannot be read gives a null image; the control is then left as
    // the design has it. Finding the control also happens inside `ablauf`, so a missing one is
    // handled like any other failed step.
    const auto bild = [&](const char *element, const QString &datei) {
        const QImage b = datei.isEmpty() ? QImage() : QImage(datei);
        if (!b.isNull())
            ablauf([&] {
                berichte::steuerelement(*bericht, kopf, QLatin1String(element)).setPicture(b);
            });
    };
    bild("Firmenlogo", Public::Mandant_Bild1);
    // The file name is the same for every print, so a picture from an earlier run may still lie
    // there; the flag keeps it out of this report.
    if (grafik_da)
        bild("Image1", grafikdatei);
    berichte::beschriften(*bericht, kopf, QStringLiteral("Monat"), monat, ablauf);
    berichte::beschriften(*bericht, kopf, QStringLiteral("Jahr"), jahr, ablauf);
    // Showing the report runs outside `ablauf` and needs its own catch: a report error is logged
    // and the function ends without a message box.
    try {
        bericht->Show();
    } catch (const report::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, kb_bericht_modul);
    }
}

} // namespace kassenbuch
