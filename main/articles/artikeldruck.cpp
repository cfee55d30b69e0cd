/*
 * Lays out the three article reports and supplies what they print: header texts and pictures, the
 * queries behind the rows, and an empty record set for a report without rows. Each report hands
 * its layout to the DataReport base, and the header is filled afterwards by control name through
 * steuerelement_setzen. Control names in the layouts and in kopfteil_fuellen must therefore agree,
 * as must the text boxes' field names and the columns of statistik_verkaeufe and katalog_artikel.
 * The remaining functions use an article selection for barcode labels and the CSV export, or copy
 * a chart to the clipboard.
 */
#include "main/articles/artikeldruck.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/dateien.h"
#include "main/exchange/Datenexport.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"
#include "main/reports/listenbericht.h"
#include "main/reports/monatsstatistik.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <functional>

namespace artikel {

namespace {

using namespace report;
using berichte::gestaltung::arial;
using berichte::gestaltung::schrift;

const Look zentriert = schrift(9.75, false, rptJustifyCenter);
const Look rechts {.align = rptJustifyRight};
const Look betrag {.align = rptJustifyRight, .format = QStringLiteral("0,00")};

// fenster is the width of the preview window and breite that of the printed page area. The
// statistic, for example, uses 11490 and 10655; the window height is 9000 for all three reports.
Layout rahmen(const QString &name, const QString &titel, double fenster, double breite)
{
    Layout l(name);
    l.caption = titel;
    l.reportWidth = breite;
    l.window = {0, 0, fenster, 9000};
    return l;
}

// Logo, sender block and the four head free texts of the catalogue list and the statistic.
Section &listenkopf(Layout &l, int hoehe)
{
    // hoehe has to leave room below the last free text at 2835: the catalogue list takes 3210,
    // while the statistic takes 6575 because the article block follows in the same section. The
    // section is returned so that the caller can add to it.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), hoehe);
    kopf.image(QStringLiteral("Firmenlogo"), {8220, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse"), {3798, 113, 2790, 900}, QString(), zentriert);
    berichte::freitextzeilen(kopf, QStringLiteral("Kopf_Freitext"), 170, {1814, 2155, 2495, 2835});
    return kopf;
}

// Picture, number, designation and the info text of the shown article.
void artikelkopf(Section &kopf, double bild_links, double oben, const Box &info_beschriftung)
{
    // oben moves the picture, number and designation together. With oben 3402 the designation
    // starts at 3402 + 624 = 4026 and ends at 4536, just above the statistic's price line at 4592;
    // a larger oben needs the price line moved too.
    const Look mittel = schrift(14.25);
    kopf.image(QStringLiteral("Bild1"), {bild_links, oben, 3390, 2610});
    kopf.label(QStringLiteral("Bezeichnung3"), {3912, oben, 1125, 285},
               QStringLiteral("Artikel Nr.:"), schrift(9.75));
    kopf.label(QStringLiteral("ArtNr"), {5329, oben, 3960, 285}, QString(), schrift(9.75));
    kopf.label(QStringLiteral("Bezeichnung4"), {3912, oben + 624, 1350, 510},
               QStringLiteral("Artikel:"), mittel);
    kopf.label(QStringLiteral("ArtBezeichnung"), {5329, oben + 624, 4770, 510}, QString(), mittel);
    // The info line has its own position because the price lines, one or two of them, stand
    // between it and the designation. Only the Top of its caption is reused; the text keeps the
    // left edge 5329 of the lines above.
    kopf.label(QStringLiteral("Bezeichnung8"), info_beschriftung, QStringLiteral("Info1:"), mittel);
    kopf.label(QStringLiteral("Artikel_Info1"), {5329, info_beschriftung.Top, 4770, 900}, QString(),
               mittel);
}

// The data of one price line, which becomes three labels. name, preis and waehrung are control
// names, by which the amount and the currency sign are reached later; only beschriftung is printed
// text.
struct Preiszeile
{
    QString name, beschriftung;
    Box box;
    double punkte;
    QString preis;
    Box preisbox;
    QString waehrung;
    Box waehrungsbox;
};

// A price: its caption, the amount and the currency label beside it.
void preiszeile(Section &kopf, const Preiszeile &p)
{
    kopf.label(p.name, p.box, p.beschriftung, schrift(p.punkte, true));
    // The amount starts empty and is set by kopfteil_fuellen; the caption's size comes from
    // punkte, while amount and currency stay at 18 points.
    kopf.label(p.preis, p.preisbox, QString(), schrift(18, true, rptJustifyRight));
    kopf.label(p.waehrung, p.waehrungsbox, QStringLiteral("€"), schrift(18, true));
}

} // namespace

void steuerelement_setzen(DataReport &bericht, const QString &abschnitt, const QString &name,
                          const std::function<void(ReportControl &)> &f)
{
    // Both the lookup and the change run inside the try, so a control that a report lacks costs
    // one log line and the remaining controls are still filled. Exceptions of other types pass
    // through to the caller.
    try {
        f(bericht.Sections(abschnitt).Controls(name));
    } catch (const report::Error &e) {
        qWarning("%s %s: %s", qPrintable(bericht.Name()), qPrintable(name),
                 qPrintable(e.description));
    }
}

QImage berichtsbild(const QString &pfad)
{
    // isFile also turns away a folder. The result is a null image here, and likewise when QImage
    // cannot read the file, so callers need to handle just one kind of failure.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return {};
    return QImage(pfad);
}

// layout() is called while the base is still being constructed, so it must not use anything of the
// report object.
Datareport_Artikel_Statistik_001::Datareport_Artikel_Statistik_001()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Statistik_001::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Statistik_001"),
                      QStringLiteral("Artikelstatistik"), 11490, 10655);
    // 6575 leaves room for the rule at 6520, the lowest element that this report puts into its
    // header.
    Section &kopf = listenkopf(l, 6575);
    artikelkopf(kopf, 170, 3402, {3912, 5499, 1350, 510});
    preiszeile(kopf,
               {QStringLiteral("Bezeichnung1"),
                QStringLiteral("Preis:"),
                {3968, 4592, 1245, 795},
                18,
                QStringLiteral("vk_Preis"),
                {5329, 4592, 3000, 795},
                QStringLiteral("Waehrung"),
                {8447, 4592, 1304, 795}});
    kopf.label(QStringLiteral("Label6"), {113, 6236, 3390, 225},
               QStringLiteral("Vorhandene Verkäufe dieses Artikel"), schrift(8.25, true));
    kopf.line(QStringLiteral("Linie1"), {113, 6520, 10365, 0});

    // The column captions stand in the page header, so they are repeated on each page, while the
    // article block above is printed once.
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 339);
    tabelle.label(QStringLiteral("Label1"), {171, 1, 1245, 225}, QStringLiteral("VK brutto"),
                  rechts);
    tabelle.label(QStringLiteral("Label2"), {1814, 57, 1474, 225}, QStringLiteral("VK netto"),
                  rechts);
    tabelle.label(QStringLiteral("Label4"), {3685, 57, 853, 225}, QStringLiteral("MwSt."), rechts);
    tabelle.label(QStringLiteral("Bezeichnung5"), {4990, 58, 1125, 225},
                  QStringLiteral("Verkaufdatum"), rechts);
    tabelle.label(QStringLiteral("Bezeichnung6"), {6463, 57, 1245, 225}, QStringLiteral("Uhrzeit"));

    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 354);
    // The third text of each box is a column name of statistik_verkaeufe; renaming a column there
    // means renaming it here and in the totals below.
    zeile.textBox(QStringLiteral("Text6"), {113, 57, 1305, 240}, QStringLiteral("VK_Gesamt"),
                  rechts);
    zeile.textBox(QStringLiteral("Text3"), {1814, 57, 1485, 240}, QStringLiteral("VK_Gesamt_netto"),
                  rechts);
    zeile.textBox(QStringLiteral("Text5"), {3742, 57, 793, 240}, QStringLiteral("MwSt"), betrag);
    zeile.textBox(QStringLiteral("Text4"), {4989, 57, 1140, 240}, QStringLiteral("Verkauf_Datum"));
    zeile.textBox(QStringLiteral("Text1"), {6406, 57, 1140, 240}, QStringLiteral("Verkauf_Zeit"));
    // A page footer of height 0 takes no space on the page.
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 2655);
    const Look summe {
        .font = arial(8.25, true), .align = rptJustifyRight, .format = QStringLiteral("0,00")};
    fuss.line(QStringLiteral("Line3"), {170, 57, 10365, 0});
    // The totals end under their columns: 114 + 1303 = 1417 here, against 113 + 1305 = 1418 for
    // the amounts above. Moving a column means moving its total.
    fuss.function(QStringLiteral("Function1"), {114, 114, 1303, 225}, QStringLiteral("VK_Gesamt"),
                  summe);
    fuss.function(QStringLiteral("Function2"), {2324, 113, 960, 225},
                  QStringLiteral("VK_Gesamt_netto"), summe);
    fuss.function(QStringLiteral("Funktion1"), {3572, 113, 960, 225}, QStringLiteral("MwSt"),
                  summe);
    berichte::freitextzeilen(fuss, QStringLiteral("Fuss_Freitext"), 57,
                             {454, 850, 1191, 1531, 1871});
    // The sixth free text has a call of its own because its offset is 56 instead of 57. The
    // closing 6 continues the numbering after the five lines above, so that no control name occurs
    // twice.
    berichte::freitextzeilen(fuss, QStringLiteral("Fuss_Freitext"), 56, {2211}, 6);
    return l;
}

void Datareport_Artikel_Statistik_001::DataReport_Initialize()
{
    // The currency label is passed as section and control name; both must match the names used in
    // layout().
    berichte::listenbericht_einrichten(
        *this, {.waehrung = {{QStringLiteral("Kopfteil"), QStringLiteral("Waehrung")}}});
}

void Datareport_Artikel_Statistik_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int,
                                                                    long)
{
    // Cancel is passed on by reference, so the shared check decides whether a long run is stopped.
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

Datareport_Artikel_Katalog_001::Datareport_Artikel_Katalog_001()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Katalog_001::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Katalog_001"), QStringLiteral("Katalog"),
                      11490, 10430);
    // The height 8595 covers the info text, which starts at 7660 and is 900 high, so it ends at
    // 8560.
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 8595);
    kopf.image(QStringLiteral("Firmenlogo"), {8163, 57, 2154, 1587});
    kopf.label(QStringLiteral("Absender_Adresse"), {57, 2613, 10148, 900}, QString(), zentriert);
    berichte::freitextzeilen(kopf, QStringLiteral("Kopf_Freitext"), 0, {3804, 4088, 4371, 4654});
    artikelkopf(kopf, 114, 5162, {3968, 7660, 1350, 510});
    preiszeile(kopf,
               {QStringLiteral("Bezeichnung1"),
                QStringLiteral("Einzelpreis (brutto):"),
                {3969, 6350, 1417, 623},
                12,
                QStringLiteral("vk_Preis"),
                {5329, 6353, 3000, 570},
                QStringLiteral("Waehrung"),
                {8447, 6353, 1365, 630}});
    // The net line sits right under the gross line, which ends at 6350 + 623 = 6973. Its controls
    // need names of their own, vk_Preis_netto and Waehrung1, since controls are looked up by name
    // within the section.
    preiszeile(kopf,
               {QStringLiteral("Bezeichnung5"),
                QStringLiteral("Einzelpreis (netto):"),
                {3969, 6977, 1417, 623},
                12,
                QStringLiteral("vk_Preis_netto"),
                {5329, 6980, 3000, 570},
                QStringLiteral("Waehrung1"),
                {8447, 6980, 1365, 630}});
    // One empty band per row of the list: the page shows the one article of its header.
    l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 135);
    l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 45);
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 2655);
    berichte::freitextzeilen(fuss, QStringLiteral("Fuss_Freitext"), 56,
                             {227, 568, 908, 1248, 1870, 2211});
    return l;
}

void Datareport_Artikel_Katalog_001::DataReport_Initialize()
{
    // This report has two price lines, so both currency labels are listed; one left out would not
    // be passed to the shared setup.
    berichte::listenbericht_einrichten(
        *this,
        {.breit = true,
         .waehrung = {{QStringLiteral("Kopfteil"), QStringLiteral("Waehrung")},
                      {QStringLiteral("Kopfteil"), QStringLiteral("Waehrung1")}}});
}

void Datareport_Artikel_Katalog_001::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int,
                                                                  long)
{
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

Datareport_Artikel_Katalog_002::Datareport_Artikel_Katalog_002()
    : DataReport(layout())
{ }

Layout Datareport_Artikel_Katalog_002::layout()
{
    Layout l = rahmen(QStringLiteral("Datareport_Artikel_Katalog_002"), QStringLiteral("Katalog"),
                      11520, 10485);
    // The returned section is not needed: the list shows its articles as rows and has no article
    // block in the header.
    listenkopf(l, 3210);
    Section &tabelle = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 315);
    tabelle.label(QStringLiteral("Label16"), {113, 0, 1860, 225}, QStringLiteral("Artikel Nr."));
    tabelle.label(QStringLiteral("Bezeichnung2"), {2154, 0, 729, 225}, QStringLiteral("EAN"));
    tabelle.label(QStringLiteral("Einheit"), {3294, 0, 729, 225}, QStringLiteral("Einheit"));
    tabelle.label(QStringLiteral("Label3"), {4263, 0, 2040, 225}, QStringLiteral("Artikel"));
    tabelle.label(QStringLiteral("Label5"), {8119, 0, 1140, 225}, QStringLiteral("brutto Preis"),
                  rechts);
    tabelle.label(QStringLiteral("Bezeichnung1"), {9259, 0, 1140, 225},
                  QStringLiteral("netto Preis"), rechts);
    tabelle.line(QStringLiteral("Line2"), {57, 283, 10425, 0});

    Section &zeile = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 297);
    // The fields are columns of katalog_artikel. That query also reads ID, which has no box here.
    zeile.textBox(QStringLiteral("Text6"), {113, 0, 1920, 240}, QStringLiteral("Artikel_Nr"));
    zeile.textBox(QStringLiteral("Text4"), {2154, 0, 1064, 240}, QStringLiteral("EAN"));
    zeile.textBox(QStringLiteral("Text2"), {3294, 0, 950, 240}, QStringLiteral("Einheit"));
    zeile.textBox(QStringLiteral("Text3"), {4263, 0, 3572, 240},
                  QStringLiteral("Artikel_Bezeichnung"));
    zeile.textBox(QStringLiteral("Text5"), {8231, 0, 1016, 240}, QStringLiteral("VK_brutto"),
                  betrag);
    zeile.textBox(QStringLiteral("Text1"), {9366, 0, 1021, 240}, QStringLiteral("VK"), betrag);
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);

    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 2655);
    fuss.line(QStringLiteral("Line3"), {57, 57, 10368, 0});
    berichte::freitextzeilen(fuss, QStringLiteral("Fuss_Freitext"), 56,
                             {227, 568, 908, 1248, 1870, 2211});
    return l;
}

void Datareport_Artikel_Katalog_002::DataReport_Initialize()
{
    // The logo is left out of the shared setup; kopfteil_fuellen sets Firmenlogo for the list as
    // well.
    berichte::listenbericht_einrichten(*this, {.logo = false});
}

void Datareport_Artikel_Katalog_002::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int,
                                                                  long)
{
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

// Gives the report a record set without rows but with the columns its controls are bound to, so
// that the bindings find their fields although there is nothing to print.
void ohne_daten(DataReport &bericht)
{
    ado::ResultTable leer;
    QStringList felder;
    // Walks through all sections because totals in the footer are bound to columns too. A column
    // used twice is added once, ignoring case: VK_Gesamt serves Text6 and Function1 in the
    // statistic, whose record set thus gets five columns. The single-article catalogue has no
    // bound controls and gets none.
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
    // Only the second line differs: the street for the single article, the telephone number for
    // the other reports.
    const QString zweite =
        art == Artikelbericht::Einzelartikel ? Public::Mandant_Strasse : Public::Mandant_Tel1;
    return Public::Mandant_Name + QLatin1Char('\r') + zweite + QLatin1Char('\r')
        + Public::Mandant_PLZ + QLatin1Char(' ') + Public::Mandant_Ort;
}

// Fills the header in two steps: sender and logo for each kind of report, then the article's own
// values. It works by control name, so the report passed in must be the one that belongs to art; a
// mismatch shows up as log lines and empty labels.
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
    // The list's header has no article controls, so going on would only log a warning for each of
    // them, and artikel is not read for a list.
    if (art == Artikelbericht::Artikelliste)
        return;
    text(QStringLiteral("ArtNr"), artikel.Artikel_Nr);
    text(QStringLiteral("ArtBezeichnung"), artikel.Artikel_Bezeichnung);
    text(QStringLiteral("Artikel_Info1"), artikel.Artikel_Info1);
    text(QStringLiteral("vk_Preis"), artikel.VK_brutto);
    // Only the layout of the single-article catalogue has a net price label; the statistic shows
    // one price.
    if (art == Artikelbericht::Einzelartikel)
        text(QStringLiteral("vk_Preis_netto"), artikel.VK);
    picture(QStringLiteral("Bild1"), artikel.Bild1);
}

Abfrage statistik_verkaeufe(const QString &name, int mandant)
{
    Abfrage a;
    a.art = aktuelle_datenbankart();
    // Sales are found by the article's designation, not by its ID. Date, time and finally ID fix
    // the order, so that sales of the same moment print in the same sequence each time.
    a.sql = QStringLiteral("SELECT Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, Verkauf.MwSt, "
                           "Verkauf.Verkauf_Datum, Verkauf.Verkauf_Zeit, Kunden.Name FROM ")
        + monatsstatistik::rechnungszeilen_tabellen() + QStringLiteral(" WHERE ")
        + monatsstatistik::rechnungszeilen_bedingung()
        + QStringLiteral(" AND Verkauf.Artikel_Bezeichnung = ? ORDER BY Verkauf.Verkauf_Datum, "
                         "Verkauf.Verkauf_Zeit, Verkauf.ID");
    // Every year: the print names no year, and its sums are read as the article's whole sales.
    a.werte = {mandant, QDateTime(QDate(2008, 2, 1), QTime(0, 0)),
               QDateTime(QDate(2998, 3, 1), QTime(0, 0)), name};
    return a;
}

Abfrage katalog_artikel(const Artikelauswahl &auswahl)
{
    // The names must stay those of the catalogue list's text boxes, which find their values by
    // column name.
    return auswahl.auswahl({QStringLiteral("ID"), QStringLiteral("Artikel_Nr"),
                            QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("EAN"),
                            QStringLiteral("Einheit"), QStringLiteral("VK_brutto"),
                            QStringLiteral("VK")});
}

const QStringList &barcode_spalten()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList s {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr"),
                                QStringLiteral("SN")};
    return s;
}

// Reads one label per article of the selection, with the text of codespalte as code. codespalte is
// used as a column name, not as a bound value, so it has to name a real column such as those of
// barcode_spalten.
QVector<Etikett> etiketten_lesen(const Artikelauswahl &auswahl, const QString &codespalte)
{
    QVector<Etikett> etiketten;
    // A selection without an order yields no labels, and the database is not asked.
    if (auswahl.ordnung.isEmpty())
        return etiketten;
    // The caller's selection is constant, so the order is dropped on a copy. The labels then come
    // in the sequence the database delivers, which need not be that of the list on screen.
    Artikelauswahl ohne_ordnung = auswahl;
    ohne_ordnung.ordnung.clear();
    ado::Recordset r = ohne_ordnung.auswahl({QStringLiteral("ID"), codespalte}).oeffnen();
    // Tested before MoveFirst, because moving in an empty ADO record set is an error.
    if (r.RecordCount() == 0)
        return etiketten;
    r.MoveFirst();
    while (!r.Eof()) {
        const QVariant id = r.Fields(0).Value();
        const QString code = forms::RecordSource::displayText(r.Fields(1).Value());
        // A row without an ID or with an empty code gets no label. Equal codes are kept: two
        // articles sharing one EAN give two labels, told apart by their IDs.
        if (!id.isNull() && !code.isEmpty())
            etiketten.append({code, forms::RecordSource::displayText(id)});
        r.MoveNext();
    }
    return etiketten;
}

QString etiketten_anhaengen(forms::ListView &warteschlange, const QVector<Etikett> &etiketten)
{
    // New labels go behind those already waiting, with the code as the entry's text and the ID in
    // the first sub-item. The returned count is that of the whole queue: two labels added to three
    // waiting ones give "Anzahl: 5".
    for (const Etikett &e : etiketten)
        warteschlange.ListItems.Add(e.code)->setSubItems(1, e.id);
    return QStringLiteral("Anzahl: ") + QString::number(warteschlange.ListItems.Count());
}

void artikelliste_csv_exportieren(const Artikelauswahl &auswahl)
{
    const QString name = QStringLiteral("Artikelverwaltung");
    // Text and values come from the same selection and must stay together, since the values belong
    // to that text. Unlike for the labels, the selection is used with its order.
    datenexport_oeffnen(
        {name, QStringLiteral("Artikel"), true, auswahl.text(), auswahl.werte, name});
}

void grafik_in_zwischenablage(chart::RMChart &grafik)
{
    grafik.CopyToClipboard();
    forms::MsgBox(QStringLiteral("Die Grafik wurde in die Zwischenablage kopiert und kann von "
                                 "Ihnen in anderen Anwendungen wieder eingefügt werden."),
                  forms::vbInformation, QStringLiteral("Grafik in Zwischenablage übergeben"));
}

} // namespace artikel
