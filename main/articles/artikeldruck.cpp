#include "main/articles/artikeldruck.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/dateien.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"

#include <QFileInfo>
#include <QImage>
#include <functional>
#include <tuple>

namespace artikel {

namespace {

using namespace report;

constexpr double breite = 9600;
const Font fett {QStringLiteral("Arial"), 8.25, true};
const Font titel {QStringLiteral("Arial"), 14, true};
const QString betrag = QStringLiteral("#.##0,00");

// The report's frame: margins, width, and the header with the company's logo and address and a
// title; the page footer with the date.
Layout rahmen(const QString &name, const QString &fenstertitel, const QString &ueberschrift,
              int kopfhoehe)
{
    Layout l(name);
    l.caption = fenstertitel;
    l.reportWidth = breite;
    l.leftMargin = 1100;
    l.rightMargin = 1100;
    l.topMargin = 900;
    l.bottomMargin = 900;
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), kopfhoehe);
    kopf.image(QStringLiteral("Firmenlogo"), {0, 0, 2700, 1100});
    kopf.label(QStringLiteral("Absender_Adresse"), {5400, 0, 4200, 760}, QString(),
               {.align = rptJustifyRight});
    kopf.label(QStringLiteral("Titel"), {0, 1250, breite, 420}, ueberschrift, {.font = titel});
    kopf.line(QStringLiteral("Linie_Kopf"), {0, 1700, breite, 0});
    Section &fuss = l.section(SectionKind::PageFooter, QStringLiteral("Seitenfuss"), 300);
    fuss.label(QStringLiteral("Stand"), {0, 40, breite, 240}, QStringLiteral("Stand: %d"),
               {.align = rptJustifyRight});
    return l;
}

// A caption and its value in the header, one line.
void kopfzeile(Section &kopf, double oben, const QString &beschriftung, const QString &name,
               double wertbreite = 4800, const Look &look = {})
{
    kopf.label(QStringLiteral("lbl_") + name, {0, oben, 1700, 240}, beschriftung, {.font = fett});
    kopf.label(name, {1800, oben, wertbreite, 240}, QString(), look);
}

void spalte(Section &tabellenkopf, Section &zeile, const QString &name, const QString &feld,
            const Box &box, const QString &ueberschrift, bool zahl)
{
    const Alignment a = zahl ? rptJustifyRight : rptJustifyLeft;
    tabellenkopf.label(QStringLiteral("lbl_") + name, {box.Left, 0, box.Width, 240}, ueberschrift,
                       {.font = fett, .align = a});
    zeile.textBox(name, box, feld, {.align = a, .format = zahl ? betrag : QString()});
}

} // namespace

void steuerelement_setzen(DataReport &bericht, const QString &abschnitt, const QString &name,
                          const std::function<void(ReportControl &)> &f)
{
    try {
        f(bericht.Sections(abschnitt).Controls(name));
    } catch (const report::Error &e) {
        qWarning("%s %s: %s", qPrintable(bericht.Name()), qPrintable(name),
                 qPrintable(e.description));
    }
}

QImage berichtsbild(const QString &pfad)
{
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return {};
    return QImage(pfad);
}

Datareport_Artikel_Statistik_001::Datareport_Artikel_Statistik_001()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Statistik_001::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Statistik_001"),
                      QStringLiteral("Artikelstatistik Druckansicht"),
                      QStringLiteral("Artikelstatistik - Verkäufe"), 3300);
    Section &kopf = l.Sections(QStringLiteral("Kopfteil"));
    kopfzeile(kopf, 1850, QStringLiteral("Artikel-Nr.:"), QStringLiteral("ArtNr"));
    kopfzeile(kopf, 2130, QStringLiteral("Bezeichnung:"), QStringLiteral("ArtBezeichnung"), 4800,
              {.font = fett});
    kopfzeile(kopf, 2410, QStringLiteral("Info:"), QStringLiteral("Artikel_Info1"));
    kopfzeile(kopf, 2690, QStringLiteral("VK brutto:"), QStringLiteral("vk_Preis"));
    kopf.image(QStringLiteral("Bild1"), {7400, 1850, 2200, 1300});

    Section &tabellenkopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabellenkopf"), 360);
    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Verkaeufe"), 255);
    spalte(tabellenkopf, zeile, QStringLiteral("Datum"), QStringLiteral("Verkauf_Datum"),
           {0, 0, 1150, 240}, QStringLiteral("Datum"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("Zeit"), QStringLiteral("Verkauf_Zeit"),
           {1200, 0, 900, 240}, QStringLiteral("Zeit"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("Kunde"), QStringLiteral("Name"),
           {2200, 0, 3300, 240}, QStringLiteral("Kunde"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("Brutto"), QStringLiteral("VK_Gesamt"),
           {5600, 0, 1300, 240}, QStringLiteral("Brutto"), true);
    spalte(tabellenkopf, zeile, QStringLiteral("Netto"), QStringLiteral("VK_Gesamt_netto"),
           {7000, 0, 1300, 240}, QStringLiteral("Netto"), true);
    spalte(tabellenkopf, zeile, QStringLiteral("MwSt"), QStringLiteral("MwSt"),
           {8400, 0, 1200, 240}, QStringLiteral("MwSt."), true);
    tabellenkopf.line(QStringLiteral("Linie_Tabelle"), {0, 290, breite, 0});

    Section &summe = l.section(SectionKind::ReportFooter, QStringLiteral("Summen"), 500);
    summe.line(QStringLiteral("Linie_Summe"), {0, 40, breite, 0});
    summe.label(QStringLiteral("lbl_Summe"), {2200, 120, 3300, 240}, QStringLiteral("Summe"),
                {.font = fett});
    const std::tuple<const char *, double, double> summen[] = {
        {"VK_Gesamt", 5600, 1300}, {"VK_Gesamt_netto", 7000, 1300}, {"MwSt", 8400, 1200}};
    for (const auto &[feld, links, w] : summen)
        summe.function(QStringLiteral("Summe_") + QString::fromLatin1(feld), {links, 120, w, 240},
                       QString::fromLatin1(feld),
                       {.font = fett, .align = rptJustifyRight, .format = betrag});
    return l;
}

Datareport_Artikel_Katalog_001::Datareport_Artikel_Katalog_001()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Katalog_001::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Katalog_001"),
                      QStringLiteral("Artikel Druckansicht"), QStringLiteral("Artikel"), 6200);
    Section &kopf = l.Sections(QStringLiteral("Kopfteil"));
    kopf.image(QStringLiteral("Bild1"), {0, 1900, 4200, 3600});
    const double x = 4500;
    const double w = breite - x;
    kopf.label(QStringLiteral("ArtBezeichnung"), {x, 1900, w, 700}, QString(),
               {.font = Font {QStringLiteral("Arial"), 12, true}});
    kopf.label(QStringLiteral("lbl_ArtNr"), {x, 2700, 1500, 240}, QStringLiteral("Artikel-Nr.:"),
               {.font = fett});
    kopf.label(QStringLiteral("ArtNr"), {x + 1600, 2700, w - 1600, 240}, QString());
    kopf.label(QStringLiteral("Artikel_Info1"), {x, 3050, w, 1300}, QString());
    kopf.label(QStringLiteral("lbl_vk_Preis_netto"), {x, 4500, 1500, 240},
               QStringLiteral("Preis netto:"), {.font = fett});
    kopf.label(QStringLiteral("vk_Preis_netto"), {x + 1600, 4500, 1500, 240}, QString(),
               {.align = rptJustifyRight});
    kopf.label(QStringLiteral("lbl_vk_Preis"), {x, 4800, 1500, 240},
               QStringLiteral("Preis brutto:"), {.font = fett});
    kopf.label(QStringLiteral("vk_Preis"), {x + 1600, 4800, 1500, 240}, QString(),
               {.font = fett, .align = rptJustifyRight});
    // One article per page: the list's rows carry no lines of their own.
    l.section(SectionKind::Detail, QStringLiteral("Artikel"), 0);
    return l;
}

Datareport_Artikel_Katalog_002::Datareport_Artikel_Katalog_002()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Katalog_002::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Katalog_002"),
                      QStringLiteral("Artikelkatalog Druckansicht"),
                      QStringLiteral("Artikelkatalog"), 1850);
    Section &tabellenkopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabellenkopf"), 360);
    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Artikel"), 255);
    spalte(tabellenkopf, zeile, QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Nr"),
           {0, 0, 1500, 240}, QStringLiteral("Art.-Nr."), false);
    spalte(tabellenkopf, zeile, QStringLiteral("Bezeichnung"),
           QStringLiteral("Artikel_Bezeichnung"), {1600, 0, 4200, 240},
           QStringLiteral("Bezeichnung"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("EAN"), QStringLiteral("EAN"), {5900, 0, 1700, 240},
           QStringLiteral("EAN"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("Einheit"), QStringLiteral("Einheit"),
           {7700, 0, 700, 240}, QStringLiteral("Einheit"), false);
    spalte(tabellenkopf, zeile, QStringLiteral("VK_brutto"), QStringLiteral("VK_brutto"),
           {8400, 0, 1200, 240}, QStringLiteral("VK brutto"), true);
    tabellenkopf.line(QStringLiteral("Linie_Tabelle"), {0, 290, breite, 0});
    return l;
}

void ohne_daten(DataReport &bericht)
{
    ado::ResultTable leer;
    QStringList felder;
    for (const auto &abschnitt : bericht.reportLayout().sections())
        for (const auto &c : abschnitt->controls())
            if ((c->Kind() == ControlKind::TextBox || c->Kind() == ControlKind::Function)
                && !felder.contains(c->DataField(), Qt::CaseInsensitive))
                felder << c->DataField();
    for (const QString &f : felder)
        leer.columns.append({f});
    bericht.setDataSource(ado::Recordset::fromResult(leer));
}

QString absender_adresse(Artikelbericht art)
{
    const QString zweite =
        art == Artikelbericht::Einzelartikel ? Public::Mandant_Strasse : Public::Mandant_Tel1;
    return Public::Mandant_Name + QLatin1Char('\r') + zweite + QLatin1Char('\r')
        + Public::Mandant_PLZ + QLatin1Char(' ') + Public::Mandant_Ort;
}

void kopfteil_fuellen(DataReport &bericht, Artikelbericht art, const Kopfartikel &artikel)
{
    const auto text = [&bericht](const QString &name, const QString &wert) {
        steuerelement_setzen(bericht, QStringLiteral("Kopfteil"), name,
                             [&wert](ReportControl &c) { c.setCaption(wert); });
    };
    const auto picture = [&bericht](const QString &name, const QString &pfad) {
        steuerelement_setzen(bericht, QStringLiteral("Kopfteil"), name,
                             [&pfad](ReportControl &c) { c.setPicture(berichtsbild(pfad)); });
    };
    text(QStringLiteral("Absender_Adresse"), absender_adresse(art));
    picture(QStringLiteral("Firmenlogo"), Public::Mandant_Bild1);
    if (art == Artikelbericht::Artikelliste)
        return;
    text(QStringLiteral("ArtNr"), artikel.Artikel_Nr);
    text(QStringLiteral("ArtBezeichnung"), artikel.Artikel_Bezeichnung);
    text(QStringLiteral("Artikel_Info1"), artikel.Artikel_Info1);
    text(QStringLiteral("vk_Preis"), artikel.VK_brutto);
    if (art == Artikelbericht::Einzelartikel)
        text(QStringLiteral("vk_Preis_netto"), artikel.VK);
    picture(QStringLiteral("Bild1"), artikel.Bild1);
}

Abfrage statistik_verkaeufe(const QString &name, int mandant)
{
    Abfrage a;
    a.art = aktuelle_datenbankart();
    a.sql = QStringLiteral(
        "SELECT Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, Verkauf.MwSt, Verkauf.Verkauf_Datum, "
        "Verkauf.Verkauf_Zeit, Kunden.Name FROM (Verkauf INNER JOIN Rechnung ON "
        "Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr AND Verkauf.Mandant_ID = Rechnung.Mandant_ID) "
        "INNER JOIN Kunden ON Verkauf.Kunde_ID = "
        "Kunden.ID WHERE Rechnung.Status = 'ERSTELLT' AND Rechnung.Mandant_ID = ? AND "
        "Rechnung.Rechnung_Datum BETWEEN ? AND ? AND Verkauf.Artikel_Bezeichnung = ?");
    a.werte = {mandant, QDate(2008, 2, 1), QDate(2998, 2, 28), name};
    return a;
}

Abfrage katalog_artikel(const Artikelauswahl &auswahl)
{
    return auswahl.auswahl({QStringLiteral("ID"), QStringLiteral("Artikel_Nr"),
                            QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("EAN"),
                            QStringLiteral("Einheit"), QStringLiteral("VK_brutto")});
}

const QStringList &barcode_spalten()
{
    static const QStringList s {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr"),
                                QStringLiteral("SN")};
    return s;
}

QVector<Etikett> etiketten_lesen(const Artikelauswahl &auswahl, const QString &codespalte)
{
    QVector<Etikett> etiketten;
    if (auswahl.ordnung.isEmpty())
        return etiketten;
    Artikelauswahl ohne_ordnung = auswahl;
    ohne_ordnung.ordnung.clear();
    ado::Recordset r = ohne_ordnung.auswahl({QStringLiteral("ID"), codespalte}).oeffnen();
    if (r.RecordCount() == 0)
        return etiketten;
    r.MoveFirst();
    while (!r.Eof()) {
        const QVariant id = r.Fields(0).Value();
        const QString code = forms::RecordSource::displayText(r.Fields(1).Value());
        if (!id.isNull() && !code.isEmpty())
            etiketten.append({code, forms::RecordSource::displayText(id)});
        r.MoveNext();
    }
    return etiketten;
}

QString etiketten_anhaengen(forms::ListView &warteschlange, const QVector<Etikett> &etiketten)
{
    for (const Etikett &e : etiketten)
        warteschlange.ListItems.Add(e.code)->setSubItems(1, e.id);
    return QStringLiteral("Anzahl: ") + QString::number(warteschlange.ListItems.Count());
}

void artikelliste_csv_exportieren(const Artikelauswahl &auswahl)
{
    Public::csv_exportieren([&auswahl] { return auswahl.auswahl().oeffnen(); },
                            QStringLiteral("Artikelverwaltung"), QStringLiteral("Artikelliste"));
}

void grafik_in_zwischenablage(chart::RMChart &grafik)
{
    grafik.CopyToClipboard();
    forms::MsgBox(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert und kann von "
                                 "Ihnen in anderen Anwendungen wieder eingefügt werden."),
                  forms::vbInformation, QStringLiteral("Grafik in Zwischenablage übergeben"));
}

} // namespace artikel
