/*
 * Builds the page of a closing report and adapts its texts when the report starts. The static
 * layout() draws every control once at fixed millimetre places, with neutral or default captions.
 * DataReport_Initialize then finds controls again by section and name, to hide the VAT parts or to
 * write the rate captions and the currency. The names are therefore the contract between both
 * steps, and a control renamed in one must be renamed in the other. The table zahlungsbloecke
 * feeds the drawing loop as well as zahlungsarten(), so both steps use the same payment-kind
 * endings.
 */
#include "main/reports/DataReport_Rechnungabschluss_002.h"

#include "main/core/mwst_saetze.h"
#include "main/reports/abschluss_layout.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

#include <cmath>

using namespace report;
using namespace berichte::gestaltung;

namespace {

// The layout is drawn in millimetres.
double a4mm(double mm)
{
    // A twip is 1/1440 inch and an inch is 25.4 mm, so 4.5 mm becomes 255.1 and is rounded to 255.
    // Places and sizes are thus whole twips.
    return std::round(mm * 1440.0 / 25.4);
}

Box a4box(double left, double top, double width, double height)
{
    // Each of the four values is rounded by itself, so a right edge can lie one twip beside the
    // converted sum of left and width.
    return {a4mm(left), a4mm(top), a4mm(width), a4mm(height)};
}

// One payment-kind block: a title bar, a coloured box below it and two amount rows inside the box.
// The strings are literals and live as long as the program.
struct Zahlungsblock
{
    // Appended with an underscore to the control names of the block's rows, so "BAR" leads to
    // names such as lbl_brutto_7_BAR.
    const char *endung;
    const char *titelname;
    const char *titel;
    // Both heights are millimetres from the top of the section Kopfteil, not from the block above.
    double titel_oben;
    const char *figur;
    double figur_oben;
    QColor farbe;
};

// The order is the one zahlungsarten() returns. A box is 12.0 mm high, so the next title has to
// start below figur_oben + 12.0: the first box ends at 98.1 and the second title starts at 101.3.
// The last box ends at 210.2, just inside the 212.0 mm of the section; another block would need a
// higher section and a higher white cover.
const Zahlungsblock zahlungsbloecke[] = {
    {"BAR", "Bezeichnung15", "Bargeld Umsatz:", 82.2, "Figur2", 86.1, QColor(255, 224, 192)},
    {"EC", "Bezeichnung22", "EC Karte Umsatz:", 101.3, "Figur3", 105.0, QColor(187, 198, 230)},
    {"PAYPAL", "Bezeichnung38", "PayPal Umsatz:", 120.4, "Figur4", 123.9, QColor(226, 227, 241)},
    {"KREDITKARTE", "Bezeichnung49", "Kreditkarte Umsatz:", 138.5, "Figur5", 141.9,
     QColor(192, 255, 192)},
    {"UEBERWEISUNG", "Bezeichnung13", "Überweisungen Umsatz:", 156.6, "Figur6", 160.0,
     QColor(233, 137, 114)},
    {"KREDIT", "Bezeichnung14", "Umsatz nocht nicht od. teilweise bezahlte Verkäufe (Kredite):",
     175.7, "Figur7", 179.1, QColor(255, 0, 0)},
    {"REST", "Bezeichnung16", "Alle anderen Zahlungsmethoden Umsatz:", 194.8, "Figur8", 198.2,
     QColor(232, 217, 221)},
};

// The gross, net and VAT columns of the totals and of the payment-kind blocks (left, width).
constexpr double summenspalten[3][2] = {{75.1, 26.0}, {104.1, 26.0}, {131.1, 25.0}};
// One millimetre to the right of the totals columns. Both tables keep the order gross, net, VAT,
// because betragszeile pairs them with its names by index.
constexpr double blockspalten[3][2] = {{76.1, 26.0}, {105.1, 26.0}, {132.1, 25.0}};

// A row of three amounts: lbl_brutto, lbl_netto, lbl_MwSt plus the ending; none for an empty name.
void betragszeile(Section &s, const QString &ende, const char *mwst, double oben,
                  const double (&spalten)[3][2], const Look &look, bool nur_netto = false)
{
    // The stem of the VAT name is a parameter because the totals row calls it lbl_MwSt_Summe while
    // the other rows use lbl_MwSt. With the ending "_7_BAR" the names are lbl_brutto_7_BAR,
    // lbl_netto_7_BAR and lbl_MwSt_7_BAR.
    const QString namen[3] = {QStringLiteral("lbl_brutto") + ende,
                              QStringLiteral("lbl_netto") + ende, QLatin1String(mwst) + ende};
    // Index 1 is the net column. With nur_netto only that label is created, so a row without VAT
    // has no gross or VAT control that other code could address.
    for (int i = 0; i < 3; ++i)
        if (!nur_netto || i == 1)
            s.label(namen[i], a4box(spalten[i][0], oben, spalten[i][1], 4.5), {}, look);
}

} // namespace

// layout() runs before the base class is constructed. That works because it is static; it must not
// come to depend on members of the object.
DataReport_Rechnungabschluss_002::DataReport_Rechnungabschluss_002()
    : DataReport(layout())
{ }

// Takes the endings from the table that also draws the blocks, so a kind added there appears here
// without a second list.
const QStringList &DataReport_Rechnungabschluss_002::zahlungsarten()
{
    // Filled on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QStringList endungen = [] {
        QStringList e;
        for (const Zahlungsblock &b : zahlungsbloecke)
            e << QLatin1String(b.endung);
        return e;
    }();
    return endungen;
}

const QStringList &DataReport_Rechnungabschluss_002::positionsfelder()
{
    // Kept by hand beside the column table in layout(): a field bound to a detail text box there
    // has to stand here too. The order differs between the two and is not used to pair them.
    static const QStringList felder = {
        QStringLiteral("VK_gesamt"),           QStringLiteral("VK_gesamt_netto"),
        QStringLiteral("MwSt_Satz"),           QStringLiteral("MwSt"),
        QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Verkauf_Datum"),
        QStringLiteral("Verkauf_Zeit"),        QStringLiteral("rechnung_nr"),
        QStringLiteral("Artikel_Nr"),          QStringLiteral("Menge")};
    return felder;
}

// Controls are added from back to front: a coloured box comes before the labels that stand on it,
// and the white covers come last in their sections.
Layout DataReport_Rechnungabschluss_002::layout()
{
    Layout l(QStringLiteral("DataReport_Rechnungabschluss_002"));
    l.caption = QStringLiteral("Rechnungsabschluss");
    l.reportWidth = a4mm(176.7);

    const Look wert = schrift(9.75, false, rptJustifyRight);
    const Look fett = schrift(8.25, true);
    const Look kursiv9 {.font = arial(9, false, false, true)};
    // A copy of the right-aligned bold look with only the text colour changed, used for the totals
    // row alone.
    Look rot_fett = schrift(9.75, true, rptJustifyRight);
    rot_fett.fore = Qt::red;
    Look spaltenkopf {.font = arial(8.25, true, true), .align = rptJustifyRight};
    // The look of the two white covers, which are created hidden. Once visible, they blank out the
    // area beneath without touching the controls there.
    Look weiss = verborgen(flaeche(255, 255, 255));

    Section &kopf =
        l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), int(a4mm(212.0)));
    kopf.image(QStringLiteral("Firmenlogo"), a4box(105.9, 3.0, 17.1, 16.0));
    kopf.label(QStringLiteral("Absender_Adresse"), a4box(125.0, 3.0, 49.2, 15.9), {},
               schrift(9.75));
    kopf.label(QStringLiteral("ueberschrift"), a4box(5.0, 4.0, 90.0, 7.0),
               QStringLiteral("Rechnungabschluss"), schrift(18, true));
    kopf.label(QStringLiteral("Label9"), a4box(5.0, 12.0, 9.0, 4.0), QStringLiteral("Nr.:"), fett);
    kopf.label(QStringLiteral("Rechnungnummer"), a4box(15.0, 12.0, 40.0, 4.5), {}, schrift(9.75));
    kopf.label(QStringLiteral("Abschluss"), a4box(5.0, 17.0, 92.0, 4.5), {}, schrift(9.75));
    kopf.label(QStringLiteral("Zeitraum"), a4box(5.0, 22.0, 92.0, 4.5), {}, schrift(9.75, true));
    kopf.line(QStringLiteral("Line1"), a4box(1.0, 27.0, 175.0, 0));
    // Paired by index with summenspalten, so every heading stands exactly over its amounts.
    const char *koepfe[3][2] = {
        {"Label_brutto", "brutto"}, {"Label_netto", "netto"}, {"Label_mwst", "MwSt."}};
    for (int i = 0; i < 3; ++i)
        kopf.label(QLatin1String(koepfe[i][0]),
                   a4box(summenspalten[i][0], 29.0, summenspalten[i][1], 4.0),
                   QLatin1String(koepfe[i][1]), spaltenkopf);
    kopf.label(QStringLiteral("lblPro7_19_1"), a4box(25.1, 34.0, 49.0, 4.0),
               QStringLiteral("Verkäufe gesamt:"), fett);
    kopf.label(QStringLiteral("Waehrung"), a4box(55.1, 34.0, 15.0, 4.0), QStringLiteral("(EUR)"));
    // The ending is empty here, so the row consists of lbl_brutto, lbl_netto and lbl_MwSt_Summe.
    betragszeile(kopf, {}, "lbl_MwSt_Summe", 34.0, summenspalten, rot_fett);

    kopf.shape(QStringLiteral("Figur1"), a4box(23.1, 40.0, 135.0, 21.0), flaeche(255, 255, 192));
    kopf.label(QStringLiteral("Label_davon"), a4box(25.1, 41.0, 15.0, 4.0),
               QStringLiteral("davon:"), kursiv9);
    kopf.label(QStringLiteral("lblPro7_19_2"), a4box(38.1, 44.0, 36.0, 4.0),
               QStringLiteral("Verkäufe "), fett);
    // The endings _7 and _16 are fixed names for the rows of the second and the first rate, not
    // the rates themselves. Under preset 0 the row _16 carries the caption for 19%.
    betragszeile(kopf, QStringLiteral("_7"), "lbl_MwSt", 44.0, summenspalten, wert);
    kopf.label(QStringLiteral("lblPro7_19_3"), a4box(38.1, 49.0, 36.0, 4.0),
               QStringLiteral("Verkäufe"), fett);
    betragszeile(kopf, QStringLiteral("_16"), "lbl_MwSt", 49.0, summenspalten, wert);
    kopf.label(QStringLiteral("Label22"), a4box(38.1, 55.0, 36.0, 4.0),
               QStringLiteral("Verkäufe 0%:"), fett);
    // Sales at 0% have no VAT and equal gross and net, so this row shows the net column only.
    betragszeile(kopf, QStringLiteral("_0"), "lbl_MwSt", 55.0, summenspalten, wert, true);

    kopf.shape(QStringLiteral("Figur9"), a4box(23.1, 64.1, 135.0, 6.9), flaeche(255, 128, 128));
    kopf.label(QStringLiteral("Bezeichnung7"), a4box(25.0, 65.3, 48.0, 4.5),
               QStringLiteral("enthaltene Stornierungen:"), kursiv9);
    betragszeile(kopf, QStringLiteral("_Stornierungen"), "lbl_MwSt", 65.3, summenspalten, wert);
    kopf.line(QStringLiteral("Linie2"), a4box(1.0, 72.2, 175.0, 0));
    kopf.line(QStringLiteral("Linie1"), a4box(1.0, 73.3, 175.0, 0));

    Look balken = kursiv9;
    balken.fill = QColor(255, 192, 192);
    kopf.label(QStringLiteral("zahlungsmethoden"), a4box(21.1, 75.0, 138.9, 5.0),
               QStringLiteral("Auflistung des Gesamtumsatz anteilig nach verschiedenen "
                              "Zahlungsmethoden"),
               balken);
    Look titelbalken = kursiv9;
    titelbalken.fill = QColor(224, 224, 224);
    for (const Zahlungsblock &b : zahlungsbloecke) {
        // Goes behind the rate ending: "_7" and "_BAR" make "_7_BAR". DataReport_Initialize builds
        // the caption names the same way.
        const QString ende = u'_' + QLatin1String(b.endung);
        // The titles contain umlauts, as in "Überweisungen", and need fromUtf8. The control names
        // are plain ASCII and can be read as Latin-1.
        kopf.label(QLatin1String(b.titelname), a4box(23.1, b.titel_oben, 135.0, 3.8),
                   QString::fromUtf8(b.titel), titelbalken);
        kopf.shape(QLatin1String(b.figur), a4box(23.1, b.figur_oben, 135.0, 12.0),
                   {.fill = b.farbe});
        kopf.label(QStringLiteral("lblPro7_19_2") + ende,
                   a4box(39.1, b.figur_oben + 1.0, 36.0, 4.0), QStringLiteral("Verkäufe "), fett);
        // The rows start 1 mm and 6 mm below the top of the box and are 4.5 mm high, so the second
        // ends at 10.5 of 12 mm. For BAR they stand at 87.1 and 92.1.
        betragszeile(kopf, QStringLiteral("_7") + ende, "lbl_MwSt", b.figur_oben + 1.0,
                     blockspalten, wert);
        kopf.label(QStringLiteral("lblPro7_19_3") + ende,
                   a4box(39.1, b.figur_oben + 6.0, 36.0, 4.0), QStringLiteral("Verkäufe"), fett);
        betragszeile(kopf, QStringLiteral("_16") + ende, "lbl_MwSt", b.figur_oben + 6.0,
                     blockspalten, wert);
    }
    kopf.line(QStringLiteral("Linie3"), a4box(1.0, 193.0, 175.0, 0));
    // Last, so that it lies over the whole payment-kind area when shown.
    kopf.shape(QStringLiteral("zahlungsmethoden_white"), a4box(1.0, 74.0, 175.7, 138.0), weiss);

    Section &tabelle =
        l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), int(a4mm(15.9)));
    // Created before the columns are drawn because the loop below fills both sections; the
    // reference tabelle has to remain valid after this section is added.
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), int(a4mm(4.2)));
    tabelle.label(QStringLiteral("Bezeichnung_EInzelliste"), a4box(3.0, 0.8, 90.0, 4.0),
                  QStringLiteral("Einzel Ansicht verkaufte Artikel:"), fett);
    // Describes one column of the article list. The heading, its optional second line and the
    // bound text box share links and breite, so changing one row of the table moves all three
    // together.
    struct Spalte
    {
        double links;
        const char *kopfname, *kopftext, *zweitname, *zweittext;
        const char *feldname;
        double breite;
        const char *feld, *format;
        bool rechts;
    };
    // A null zweitname marks a heading of one line. The money and rate columns are right-aligned
    // in the heading and in the cells.
    static const Spalte spalten[] = {
        {4.0, "Bezeichnung4", "Re.Nr", nullptr, nullptr, "Text8", 15.8, "rechnung_nr", "0", false},
        {20.0, "Bezeichnung5", "Artikel Nr.", nullptr, nullptr, "Text1", 18.0, "Artikel_Nr", "",
         false},
        {37.0, "Label_netto_liste", "E. netto", "Waehrung2", "(EUR)", "db_netto", 14.8,
         "VK_gesamt_netto", "0,00", true},
        {52.0, "Label_brutto_Liste", "E. brutto", "Waehrung3", "(EUR)", "Text5", 12.9, "VK_gesamt",
         "0,00", true},
        {65.0, "Label_mwst_liste", "MwSt.", "Waehrung4", "(EUR)", "db_mwst", 11.9, "MwSt", "0,00",
         true},
        {76.0, "Label_mwstsatz_liste", "MwSt. Satz", "Label_mwstsatz_liste2", "(%)", "db_mwst_satz",
         11.9, "MwSt_Satz", "0,00", true},
        {89.1, "Bezeichnung6", "Menge", nullptr, nullptr, "Text2", 7.9, "Menge", "0,00", false},
        {97.0, "Bezeichnung1", "Artikel", nullptr, nullptr, "Text4", 46.0, "Artikel_Bezeichnung",
         "", false},
        {143.1, "Bezeichnung2", "Datum", nullptr, nullptr, "Text6", 17.2, "Verkauf_Datum",
         "dd.MM.yyyy", false},
        {158.0, "Bezeichnung3", "Uhrzeit", nullptr, nullptr, "Text7", 17.2, "Verkauf_Zeit",
         "HH:mm:ss", false},
    };
    for (const Spalte &s : spalten) {
        const Alignment a = s.rechts ? rptJustifyRight : rptJustifyLeft;
        tabelle.label(QLatin1String(s.kopfname), a4box(s.links, 5.0, s.breite, 4.0),
                      QLatin1String(s.kopftext), {.align = a});
        // The second line starts at 9.0 and ends at 13.0 mm, above the rule at 14.0.
        if (s.zweitname)
            tabelle.label(QLatin1String(s.zweitname), a4box(s.links, 9.0, s.breite, 4.0),
                          QLatin1String(s.zweittext), {.align = a});
        // The text box is bound by field name; a record source without that field cannot fill the
        // column.
        detail.textBox(QLatin1String(s.feldname), a4box(s.links, 0, s.breite, 4.0),
                       QLatin1String(s.feld), {.align = a, .format = QLatin1String(s.format)});
    }
    tabelle.line(QStringLiteral("Line2"), a4box(0, 14.0, 176.7, 0));
    // Added last and as high as the section, 15.9 mm, so that it covers the headings and the rule
    // when shown.
    tabelle.shape(QStringLiteral("Tabellenkopf_white"), a4box(0, 0, 176.7, 15.9), weiss);

    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), int(a4mm(3.9)));
    l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"), 0);
    return l;
}

// Adapts the drawn page to the settings. Either the VAT parts disappear and only gross amounts
// stay, or the row captions get the rates of the VAT preset. The currency and the width of the
// covers are set in both cases.
void DataReport_Rechnungabschluss_002::DataReport_Initialize()
{
    using namespace berichte;
    Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    const QString kopf = QStringLiteral("Kopfteil");
    const QString tabelle = QStringLiteral("Tabelle_Kopf");
    fenster_platzieren(*this, ablauf, false);
    // Declared outside the step because later steps use it; it stays empty if the step does not
    // assign it.
    QString c;
    ablauf([&] { c = waehrung_kurzname(); });

    if (ablauf.wenn([] { return mwst_ausblenden_gewaehlt(); })) {
        // With net and VAT gone, the gross column is the only one left and is renamed to the plain
        // total.
        beschriften(*this, kopf, QStringLiteral("Label_brutto"), QStringLiteral("Gesamtsumme"),
                    ablauf);
        ausblenden(*this, kopf,
                   {"Label_netto", "Label_mwst", "Label_davon", "lblPro7_19_2", "lblPro7_19_3",
                    "Label22", "lbl_brutto_7", "lbl_brutto_16", "lbl_netto_7", "lbl_netto_16",
                    "lbl_netto_0", "lbl_MwSt_7", "lbl_MwSt_16", "lbl_netto", "lbl_MwSt_Summe"},
                   ablauf);
        // Waehrung3 is absent from this list because it belongs to the gross column, which stays
        // and becomes the unit price column.
        ausblenden(*this, tabelle,
                   {"Label_netto_liste", "Waehrung2", "Label_mwst_liste", "Waehrung4",
                    "Label_mwstsatz_liste", "Label_mwstsatz_liste2"},
                   ablauf);
        beschriften(*this, tabelle, QStringLiteral("Label_brutto_Liste"),
                    QStringLiteral("Einzelpreis"), ablauf);
        // These are the cells below the headings just hidden; both lists have to name the same
        // columns.
        ausblenden(*this, QStringLiteral("Bereich1"), {"db_netto", "db_mwst", "db_mwst_satz"},
                   ablauf);
    } else {
        // The row captions of the VAT preset: total, second rate, first rate.
        const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
        // The values 0 to 3 are handled. With another value gesamt stays empty, and the block
        // below leaves the drawn captions as they are.
        const int vorgabe = mwst.vorgabe;
        QString gesamt, zweiter, erster;
        // The texts end with an open bracket that schluss closes: with the currency EUR the result
        // is "Verkäufe 7%  (EUR):".
        if (vorgabe == 0) {
            gesamt = QStringLiteral("Verkäufe gesamt (");
            zweiter = QStringLiteral("Verkäufe 7%  (");
            erster = QStringLiteral("Verkäufe 19%  (");
        } else if (vorgabe == 1) {
            gesamt = QStringLiteral("Verkäufe gesamt  (");
            zweiter = QStringLiteral("Verkäufe 10%   (");
            erster = QStringLiteral("Verkäufe 20%  (");
        } else if (vorgabe == 2) {
            gesamt = QStringLiteral("Verkäufe gesamt  (");
            zweiter = QStringLiteral("Verkäufe 7%   (");
            erster = QStringLiteral("Verkäufe 16%  (");
        } else if (vorgabe == 3) {
            gesamt = QStringLiteral("Verkäufe gesamt  (");
            // The company's own rates. A stored "7,5" is shown as "7.5", giving "Verkäufe 7.5%
            // (EUR):". The two texts are built in separate steps, and one left empty is passed
            // over below.
            ablauf([&] {
                zweiter = QStringLiteral("Verkäufe ") + satz_beschriftung(mwst.satz_2)
                    + QStringLiteral("%   (");
            });
            ablauf([&] {
                erster = QStringLiteral("Verkäufe ") + satz_beschriftung(mwst.satz_1)
                    + QStringLiteral("%  (");
            });
        }
        if (!gesamt.isEmpty()) {
            const QString schluss = c + QStringLiteral("):");
            beschriften(*this, kopf, QStringLiteral("lblPro7_19_1"), gesamt + schluss, ablauf);
            // The empty ending stands for the rows under the totals. With the seven payment kinds
            // this makes eight rounds of two captions each.
            QStringList enden {QString()};
            for (const QString &e : zahlungsarten())
                enden << u'_' + e;
            for (const QString &ende : enden) {
                if (!zweiter.isEmpty())
                    beschriften(*this, kopf, QStringLiteral("lblPro7_19_2") + ende,
                                zweiter + schluss, ablauf);
                if (!erster.isEmpty())
                    beschriften(*this, kopf, QStringLiteral("lblPro7_19_3") + ende,
                                erster + schluss, ablauf);
            }
        }
    }

    // Runs after both branches because the currency is shown with and without VAT.
    beschriften(*this, kopf, QStringLiteral("Waehrung"), c, ablauf);
    for (const char *name : {"Waehrung2", "Waehrung3", "Waehrung4"})
        beschriften(*this, tabelle, QLatin1String(name), c, ablauf);
    // The covers are drawn with fixed widths and stretched here to the report's actual width. Only
    // the size changes, not the visibility.
    ablauf([&] {
        steuerelement(*this, kopf, QStringLiteral("zahlungsmethoden_white")).setWidth(Width());
    });
    ablauf([&] {
        steuerelement(*this, tabelle, QStringLiteral("Tabellenkopf_white")).setWidth(Width());
    });
}

void DataReport_Rechnungabschluss_002::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                    int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
