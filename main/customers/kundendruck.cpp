#include "main/customers/kundendruck.h"

#include "main/articles/artikeldruck.h"
#include "main/core/arbeitsplatz.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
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

constexpr double breite = 9600;
const Font fett {QStringLiteral("Arial"), 8.25, true};
const Font klein {QStringLiteral("Arial"), 6.75, false};
const QString betrag = QStringLiteral("#.##0,00");
// Where the chart may stand; the picture keeps its proportions inside, centred.
const Box grafikrahmen {0, 2750, breite, 3600};

// One column: its head in the table head, its field in the line.
void spalte(Section &kopf, Section &zeile, const QString &name, const QString &feld, double links,
            double w, const QString &ueberschrift, const QString &format = {})
{
    const Alignment a =
        format.isEmpty() && feld != QLatin1String("Menge") && feld != QLatin1String("MwSt_Satz")
        ? rptJustifyLeft
        : rptJustifyRight;
    kopf.label(QStringLiteral("lbl_") + name, {links, 0, w, 240}, ueberschrift,
               {.font = fett, .align = a});
    zeile.textBox(name, {links, 0, w, 240}, feld, {.align = a, .format = format});
}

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
    l.caption = QStringLiteral("Einkäufe Druckansicht");
    l.reportWidth = breite;
    l.leftMargin = 1100;
    l.rightMargin = 1100;
    l.topMargin = 900;
    l.bottomMargin = 900;

    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 7000);
    kopf.image(QStringLiteral("Firmenlogo"), {0, 0, 2700, 1100});
    kopf.label(QStringLiteral("Absender_Adresse"), {5400, 0, 4200, 760}, QString(),
               {.align = rptJustifyRight});
    kopf.label(QStringLiteral("Absender_Adresse2"), {0, 1300, 5000, 200}, QString(),
               {.font = klein});
    kopf.line(QStringLiteral("Linie_Absender"), {0, 1500, 5000, 0});
    double oben = 1600;
    for (const char *name : {"Anrede", "Empfaenger_Name", "Empfaenger_Strasse", "Empfaenger_Ort"}) {
        kopf.label(QString::fromLatin1(name), {0, oben, 5000, 240}, QString());
        oben += 250;
    }
    kopf.label(QStringLiteral("Absender_Ort"), {5400, 1600, 4200, 240}, QString(),
               {.align = rptJustifyRight});
    kopf.label(QStringLiteral("lbl_Kundennummer"), {5400, 1850, 2700, 240},
               QStringLiteral("Ku. Nr.:"), {.align = rptJustifyRight});
    kopf.label(QStringLiteral("Kundennummer"), {8200, 1850, 1400, 240}, QString(),
               {.align = rptJustifyRight});
    kopf.image(QStringLiteral("Image1"), grafikrahmen);
    kopf.label(QStringLiteral("Titel"), {0, 6500, breite, 420}, QStringLiteral("Einkäufe"),
               {.font = Font {QStringLiteral("Arial"), 14, true}});

    Section &tabellenkopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 360);
    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 255);
    spalte(tabellenkopf, zeile, QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Nr"), 0, 1150,
           QStringLiteral("Artikel Nr."));
    spalte(tabellenkopf, zeile, QStringLiteral("Artikel_Bezeichnung"),
           QStringLiteral("Artikel_Bezeichnung"), 1200, 2900, QStringLiteral("Artikel"));
    spalte(tabellenkopf, zeile, QStringLiteral("Menge"), QStringLiteral("Menge"), 4150, 700,
           QStringLiteral("Menge"));
    spalte(tabellenkopf, zeile, QStringLiteral("VK_brutto"), QStringLiteral("VK_brutto"), 4900,
           1000, QStringLiteral("Einzelpreis"), betrag);
    spalte(tabellenkopf, zeile, QStringLiteral("VK_GESAMT"), QStringLiteral("VK_GESAMT"), 5950,
           1000, QStringLiteral("Summe"), betrag);
    spalte(tabellenkopf, zeile, QStringLiteral("Verkauf_Datum"), QStringLiteral("Verkauf_Datum"),
           7050, 1000, QStringLiteral("Kaufdatum"));
    spalte(tabellenkopf, zeile, QStringLiteral("MwSt_Satz"), QStringLiteral("MwSt_Satz"), 8100, 650,
           QStringLiteral("MwSt%"));
    spalte(tabellenkopf, zeile, QStringLiteral("MwSt"), QStringLiteral("MwSt"), 8800, 800,
           QStringLiteral("MwSt"), betrag);
    tabellenkopf.line(QStringLiteral("Linie_Tabelle"), {0, 290, breite, 0});

    // The sums of what was paid and of its VAT (a sum of unit prices would say nothing).
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 1500);
    fuss.line(QStringLiteral("Linie_Summe"), {0, 40, breite, 0});
    fuss.label(QStringLiteral("Waehrung"), {2500, 120, 3300, 240}, QStringLiteral("Summe"),
               {.font = fett, .align = rptJustifyRight});
    fuss.function(QStringLiteral("Summe_VK_GESAMT"), {5950, 120, 1000, 240},
                  QStringLiteral("VK_GESAMT"),
                  {.font = fett, .align = rptJustifyRight, .format = betrag});
    fuss.function(QStringLiteral("Summe_MwSt"), {8800, 120, 800, 240}, QStringLiteral("MwSt"),
                  {.font = fett, .align = rptJustifyRight, .format = betrag});
    fuss.label(QStringLiteral("Gruss"), {0, 700, 5000, 240},
               QStringLiteral("Mit freundlichen Grüßen"));
    fuss.label(QStringLiteral("Mitarbeiter"), {0, 1000, 5000, 240}, QString());
    return l;
}

void DataReport_Kunden_Statistik_001::DataReport_Initialize()
{
    Sections(QStringLiteral("Fuss"))
        .Controls(QStringLiteral("Waehrung"))
        .setCaption(QStringLiteral("Summe ")
                    + Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                               QStringLiteral("txt_währung_Kurzname")));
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
