#include "main/customers/kundendruck.h"

#include "main/articles/artikeldruck.h"
#include "main/core/arbeitsplatz.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"
#include "main/reports/listenbericht.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsource.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <exception>
#include <functional>

namespace kunden {

namespace {

using namespace report;

using berichte::gestaltung::arial;
using berichte::gestaltung::schrift;

// Where the chart may stand; the picture keeps its proportions inside, centred.
const Box grafikrahmen {227, 5839, 9980, 4366};

std::optional<QString> text_oder_null(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return forms::RecordSource::displayText(v);
}

template<class F> bool schritt(const char *name, F &&f)
{
    try {
        f();
        return true;
    } catch (const ado::Error &e) {
        qWarning("Kundenstatistik drucken, %s: %s", name, qPrintable(e.description));
    } catch (const std::exception &e) {
        qWarning("Kundenstatistik drucken, %s: %s", name, e.what());
    }
    return false;
}

} // namespace

DataReport_Kunden_Statistik_001::DataReport_Kunden_Statistik_001()
    : DataReport(layout())
{ }

Layout DataReport_Kunden_Statistik_001::layout()
{
    Layout l(QStringLiteral("DataReport_Kunden_Statistik_001"));
    l.caption = QStringLiteral("Kundenstatistik");
    l.reportWidth = 10665;
    l.window = {0, 0, 11520, 9000};

    const Look text = schrift(9.75);
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 10350);
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse2"), {170, 2663, 4815, 210}, QString());
    kopf.label(QStringLiteral("Absender_Adresse"), {7654, 2664, 2790, 900}, QString(),
               schrift(9.75, false, rptJustifyRight));
    kopf.line(QStringLiteral("Line4"), {170, 2890, 4815, 0});
    kopf.label(QStringLiteral("Anrede"), {170, 3059, 780, 240}, QString(), text);
    kopf.label(QStringLiteral("Empfaenger_Name"), {170, 3345, 2325, 285}, QString(), text);
    kopf.label(QStringLiteral("Empfaenger_Strasse"), {170, 3626, 2325, 285}, QString(), text);
    kopf.label(QStringLiteral("Empfaenger_Ort"), {170, 3909, 3570, 285}, QString(),
               schrift(9.75, true));
    kopf.label(QStringLiteral("ueberschrift"), {170, 4875, 2265, 390}, QStringLiteral("Einkäufe"),
               schrift(18, true));
    kopf.label(QStringLiteral("Absender_Ort"), {5783, 5046, 4545, 300}, QString(),
               schrift(9.75, false, rptJustifyRight));
    kopf.label(QStringLiteral("Label9"), {171, 5328, 1470, 225}, QStringLiteral("Ku. Nr.:"),
               schrift(8.25, true));
    kopf.label(QStringLiteral("Kundennummer"), {1645, 5327, 1695, 240}, QString(), text);
    kopf.line(QStringLiteral("Line1"), {170, 5612, 2550, 0});
    kopf.image(QStringLiteral("Image1"), grafikrahmen);

    const Look rechts {.align = rptJustifyRight};
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 340);
    tabelle.label(QStringLiteral("Label1"), {168, 57, 1245, 225}, QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Label2"), {1869, 57, 2040, 225}, QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label3"), {4195, 57, 615, 225}, QStringLiteral("Menge"));
    tabelle.label(QStringLiteral("Label4"), {4755, 57, 1077, 225}, QStringLiteral("Einzelpreis"),
                  rechts);
    tabelle.label(QStringLiteral("Bezeichnung3"), {6005, 57, 628, 225}, QStringLiteral("MwSt%"),
                  rechts);
    tabelle.label(QStringLiteral("Bezeichnung4"), {6860, 57, 510, 225}, QStringLiteral("MwSt"),
                  rechts);
    tabelle.label(QStringLiteral("Bezeichnung1"), {7485, 57, 1134, 225}, QStringLiteral("Summe"),
                  rechts);
    tabelle.label(QStringLiteral("Bezeichnung2"), {8788, 57, 1359, 225},
                  QStringLiteral("Kaufdatum"));

    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 303);
    zeile.textBox(QStringLiteral("Text3"), {168, 0, 1470, 240}, QStringLiteral("Artikel_Nr"));
    zeile.textBox(QStringLiteral("Text10"), {1869, 0, 2265, 240},
                  QStringLiteral("Artikel_Bezeichnung"));
    zeile.textBox(QStringLiteral("Text5"), {4193, 0, 569, 240}, QStringLiteral("Menge"));
    zeile.textBox(QStringLiteral("Text1"), {4869, 0, 970, 240}, QStringLiteral("VK_brutto"),
                  rechts);
    zeile.textBox(QStringLiteral("Text6"), {6005, 0, 628, 240}, QStringLiteral("MwSt_satz"),
                  rechts);
    zeile.textBox(QStringLiteral("Text7"), {6744, 0, 628, 240}, QStringLiteral("MwSt"), rechts);
    zeile.textBox(QStringLiteral("Text2"), {7485, 0, 1140, 240}, QStringLiteral("VK_GESAMT"),
                  rechts);
    zeile.textBox(QStringLiteral("Text4"), {8788, 0, 1415, 240}, QStringLiteral("Verkauf_Datum"));
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    const Look summe {
        .font = arial(8.25, true), .align = rptJustifyRight, .format = QStringLiteral("0,00")};
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 1140);
    fuss.line(QStringLiteral("Line3"), {57, 55, 10365, 0});
    fuss.label(QStringLiteral("Waehrung"), {113, 113, 1755, 225}, QStringLiteral("Summe (EUR)"),
               schrift(8.25, true));
    fuss.function(QStringLiteral("Function1"), {4979, 114, 825, 225}, QStringLiteral("VK_brutto"),
                  summe);
    fuss.function(QStringLiteral("Function2"), {7653, 114, 960, 225}, QStringLiteral("VK_GESAMT"),
                  summe);
    fuss.label(QStringLiteral("Label8"), {56, 397, 1875, 225},
               QStringLiteral("Mit freundlichen Grüßen"));
    fuss.label(QStringLiteral("Mitarbeiter"), {56, 681, 2100, 405}, QString(), text);
    return l;
}

void DataReport_Kunden_Statistik_001::DataReport_Initialize()
{
    berichte::listenbericht_einrichten(
        *this,
        {.freitexte = false,
         .waehrung = {{QStringLiteral("Fuss"), QStringLiteral("Waehrung")}},
         .waehrung_vorsatz = QStringLiteral("Summe ")});
}

void DataReport_Kunden_Statistik_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int,
                                                                   long)
{
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

Kundenkopf kundenkopf_lesen(qint64 kunde_id)
{
    artikel::Abfrage a;
    a.art = artikel::aktuelle_datenbankart();
    a.sql =
        QStringLiteral("SELECT Anrede, Strasse, PLZ, Ort, Name, KU_Nr FROM Kunden WHERE ID = ?");
    a.werte = {kunde_id};
    ado::Recordset r = a.oeffnen();
    Kundenkopf k;
    if (r.RecordCount() == 0)
        return k;
    r.MoveFirst();
    k.Anrede = text_oder_null(r.Fields(0).Value());
    k.Strasse = text_oder_null(r.Fields(1).Value());
    k.PLZ = text_oder_null(r.Fields(2).Value());
    k.Ort = text_oder_null(r.Fields(3).Value());
    k.Name = text_oder_null(r.Fields(4).Value());
    k.KU_Nr = text_oder_null(r.Fields(5).Value());
    return k;
}

artikel::Abfrage einkaeufe_abfrage(qint64 kunde_id, int mandant)
{
    artikel::Abfrage a;
    a.art = artikel::aktuelle_datenbankart();
    a.sql = QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, Menge, VK_brutto, VK_GESAMT, "
                           "Verkauf_Datum, MwSt_Satz, MwSt FROM Verkauf WHERE Kunde_ID = ? AND "
                           "Mandant_ID = ? ORDER BY Verkauf_Datum, Verkauf_Zeit, ID");
    a.werte = {kunde_id, mandant};
    return a;
}

void kopf_fuellen(DataReport &bericht, const Kundenkopf &kunde, const QString &grafikdatei)
{
    const QString kopfteil = QStringLiteral("Kopfteil");
    const auto text = [&](const QString &abschnitt, const QString &name, const QString &wert) {
        artikel::steuerelement_setzen(bericht, abschnitt, name,
                                      [&wert](ReportControl &c) { c.setCaption(wert); });
    };
    const auto wenn_da = [&](const QString &name, const std::optional<QString> &wert) {
        if (wert)
            text(kopfteil, name, *wert);
    };
    wenn_da(QStringLiteral("Anrede"), kunde.Anrede);
    wenn_da(QStringLiteral("Empfaenger_Strasse"), kunde.Strasse);
    if (kunde.PLZ && kunde.Ort)
        text(kopfteil, QStringLiteral("Empfaenger_Ort"),
             *kunde.PLZ + QLatin1Char(' ') + *kunde.Ort);
    wenn_da(QStringLiteral("Empfaenger_Name"), kunde.Name);
    wenn_da(QStringLiteral("Kundennummer"), kunde.KU_Nr);

    const QString &n = Public::Mandant_Name;
    const QString &s = Public::Mandant_Strasse;
    const QString ort = Public::Mandant_PLZ + QLatin1Char(' ') + Public::Mandant_Ort;
    text(kopfteil, QStringLiteral("Absender_Adresse"),
         n + QLatin1Char('\r') + s + QLatin1Char('\r') + ort);
    text(kopfteil, QStringLiteral("Absender_Adresse2"),
         n + QStringLiteral(" - ") + s + QStringLiteral(" - ") + ort);
    text(kopfteil, QStringLiteral("Absender_Ort"),
         Public::Mandant_Ort + QStringLiteral(", ")
             + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    text(QStringLiteral("Fuss"), QStringLiteral("Mitarbeiter"), n);

    const auto picture = [&](const QString &name, const QString &pfad) {
        artikel::steuerelement_setzen(bericht, kopfteil, name, [&pfad](ReportControl &c) {
            c.setPicture(artikel::berichtsbild(pfad));
        });
    };
    picture(QStringLiteral("Firmenlogo"), Public::Mandant_Bild1);
    artikel::steuerelement_setzen(bericht, kopfteil, QStringLiteral("Image1"),
                                  [&grafikdatei](ReportControl &c) {
                                      const QImage b = artikel::berichtsbild(grafikdatei);
                                      c.setPicture(b);
                                      if (b.isNull())
                                          return;
                                      // The chart is drawn at the window's size; stretched into the
                                      // frame its texts would be squeezed.
                                      double w = grafikrahmen.Width;
                                      double h = w * b.height() / b.width();
                                      if (h > grafikrahmen.Height) {
                                          h = grafikrahmen.Height;
                                          w = h * b.width() / b.height();
                                      }
                                      c.setLeft(grafikrahmen.Left + (grafikrahmen.Width - w) / 2);
                                      c.setWidth(w);
                                      c.setHeight(h);
                                  });
}

void einkaeufe_drucken(chart::RMChart &grafik, qint64 kunde_id)
{
    const QString grafikdatei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg");
    // A chart that could not be written is left out rather than an older one shown.
    const bool grafik_da = grafik.SaveToFile(grafikdatei);
    if (!grafik_da)
        qWarning("Kundenstatistik drucken: %s nicht geschrieben", qPrintable(grafikdatei));
    // A report still open from an earlier print would keep that customer's texts where this
    // one has none: every print starts from the design.
    if (forms::isInstanceLoaded<DataReport_Kunden_Statistik_001>())
        forms::instance<DataReport_Kunden_Statistik_001>()->Unload();
    auto *bericht = forms::instance<DataReport_Kunden_Statistik_001>();
    bool daten = false;
    schritt("Einkäufe", [&] {
        bericht->setDataSource(einkaeufe_abfrage(kunde_id, Hauptfenster::AKT_MANDANT_ID).oeffnen());
        daten = true;
    });
    if (!daten)
        artikel::ohne_daten(*bericht);
    Kundenkopf kunde;
    schritt("Kunde", [&] { kunde = kundenkopf_lesen(kunde_id); });
    schritt("Firmendaten", [] { Public::mandant_daten_laden(); });
    kopf_fuellen(*bericht, kunde, grafik_da ? grafikdatei : QString());
    forms::DoEvents();
    bericht->Show();
}

} // namespace kunden
