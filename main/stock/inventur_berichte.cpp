/*
 * Describes three stock-count reports as layouts and fills their common header with company and
 * count data. Each concrete report passes its layout() to the base class Inventurbericht;
 * grundlayout supplies the header, spalten the table and summen the totals. Section and control
 * names tie the two halves together, because kopf_fuellen finds the controls by the names given in
 * grundlayout.
 */
#include "main/stock/inventur_berichte.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/datenbank.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

#include <QImage>

using namespace report;
using namespace berichte::gestaltung;

namespace inventurbericht_intern {

// The header shared by the three reports, with the caption "Inventur".
Layout grundlayout(const QString &name)
{
    // The names of the section Kopfteil and of the controls Firmenlogo, Absender_Adresse2,
    // inventur_Nr and inventur_status are used again in kopf_fuellen; a renaming has to be made in
    // both places.
    Layout l(name);
    l.caption = QStringLiteral("Inventur");
    l.reportWidth = 10800;
    Section &kopf = l.section(SectionKind::ReportHeader, QStringLiteral("Kopfteil"), 1800);
    // The logo is flush with the right edge: 8640 + 2160 gives the report width of 10800.
    kopf.image(QStringLiteral("Firmenlogo"), {8640, 0, 2160, 1590});
    kopf.label(QStringLiteral("Absender_Adresse2"), {0, 0, 8400, 255}, {}, schrift(8));
    kopf.label(QStringLiteral("Bezeichnung_Inventur_Nr"), {0, 600, 1800, 300},
               QStringLiteral("Inventur Nr.: "), schrift(10, true));
    // This text repeats the title beside it and stands until kopf_fuellen sets the number.
    kopf.label(QStringLiteral("inventur_Nr"), {1800, 600, 2400, 300},
               QStringLiteral("Inventur Nr.: "), schrift(10, true));
    kopf.label(QStringLiteral("Bezeichnung_Inventur_Status"), {0, 960, 1800, 300},
               QStringLiteral("Inventur Status.: "), schrift(10, true));
    kopf.label(QStringLiteral("inventur_status"), {1800, 960, 2400, 300},
               QStringLiteral("Inventur Status.: "), schrift(10, true));
    return l;
}

// Page header titles and detail fields at the same places, from the left.
struct Spalte
{
    // Titles and field names are UTF-8, as in "gezählt_menge", and are converted with fromUtf8
    // where they are used.
    const char *titel;
    const char *feld;
    double breite;
    // Also decides the alignment: an empty format marks a text column, set to the left; any other
    // marks a number, set to the right together with its title. It must be "" and not null, since
    // its first character is read.
    const char *format;
};

// Places title and field of a column at the same left edge, with a gap of 60 between columns:
// after a first column 1000 wide the second starts at 1060. Nothing here checks the sum against
// the report width, so the caller has to keep within it.
void spalten(Layout &l, std::initializer_list<Spalte> spalten)
{
    Section &kopf = l.section(SectionKind::PageHeader, QStringLiteral("Tabelle_Kopf"), 300);
    Section &detail = l.section(SectionKind::Detail, QStringLiteral("Bereich1"), 255);
    double links = 0;
    int i = 1;
    for (const Spalte &s : spalten) {
        const bool zahl = s.format[0] != '\0';
        kopf.label(QStringLiteral("Titel%1").arg(i), {links, 0, s.breite, 255},
                   QString::fromUtf8(s.titel),
                   schrift(8, true, zahl ? rptJustifyRight : rptJustifyLeft));
        detail.textBox(QString::fromUtf8(s.feld), {links, 0, s.breite, 255},
                       QString::fromUtf8(s.feld),
                       {.align = zahl ? rptJustifyRight : rptJustifyLeft,
                        .format = QString::fromUtf8(s.format)});
        links += s.breite + 60;
        ++i;
    }
    l.section(SectionKind::PageFooter, QStringLiteral("Bereich3"), 0);
}

struct Summe
{
    // An empty title leaves out the label, while the total itself is still printed.
    const char *titel;
    const char *feld;
    const char *format;
};

void summen(Layout &l, std::initializer_list<Summe> summen)
{
    // The height grows with the number of totals: three need 3 * 300 + 120 = 1020. Their lines
    // start at 120, 420 and 720, and the last ends at 975.
    Section &fuss = l.section(SectionKind::ReportFooter, QStringLiteral("Fuss"),
                              static_cast<int>(summen.size()) * 300 + 120);
    double oben = 120;
    int i = 1;
    for (const Summe &s : summen) {
        if (s.titel[0] != '\0')
            fuss.label(QStringLiteral("Summe_Titel%1").arg(i), {0, oben, 4200, 255},
                       QString::fromUtf8(s.titel), schrift(8, true));
        // The totals start at 4260, which is 60 to the right of the titles' width of 4200.
        fuss.function(QStringLiteral("Summe%1").arg(i), {4260, oben, 1800, 255},
                      QString::fromUtf8(s.feld),
                      {.font = arial(8.25, true),
                       .align = rptJustifyRight,
                       .format = QString::fromUtf8(s.format)});
        oben += 300;
        ++i;
    }
}

} // namespace inventurbericht_intern

namespace ibi = inventurbericht_intern;

Inventurbericht::Inventurbericht(const Layout &layout)
    : DataReport(layout)
{ }

// inventur_nr_text is just printed, while inventur is the key for the status query; the caller
// must pass both for the same count. Each control is set in a step of its own.
void Inventurbericht::kopf_fuellen(const QString &inventur_nr_text, qint64 inventur)
{
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    ablauf([&] {
        berichte::steuerelement(*this, QStringLiteral("Kopfteil"), QStringLiteral("Firmenlogo"))
            .setPicture(QImage(Public::Mandant_Bild1));
    });
    ablauf([&] {
        berichte::steuerelement(*this, QStringLiteral("Kopfteil"),
                                QStringLiteral("Absender_Adresse2"))
            .setCaption(Public::Mandant_Name + QStringLiteral(" - ") + Public::Mandant_Strasse
                        + QStringLiteral(" - ") + Public::Mandant_PLZ + QLatin1Char(' ')
                        + Public::Mandant_Ort);
    });
    ablauf([&] {
        berichte::steuerelement(*this, QStringLiteral("Kopfteil"), QStringLiteral("inventur_Nr"))
            .setCaption(inventur_nr_text);
    });
    // A count can have several lists, and MAX reduces their statuses to the single highest one. If
    // the count has no list, MAX gives NULL.
    const QString status = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT MAX(STATUS) FROM Inventur_Liste WHERE Inventur_Nr = ?"), {inventur});
    ablauf([&] {
        berichte::steuerelement(*this, QStringLiteral("Kopfteil"),
                                QStringLiteral("inventur_status"))
            .setCaption(status);
    });
}

// The decision to cancel lies in the check shared with other reports, which gets the elapsed
// seconds and the Cancel flag by way of this handler.
void Inventurbericht::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                   long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}

// Puts the window back to the top left corner and to its fixed width on each call, so a position
// chosen by the user does not last.
void Inventurbericht::Form_Activate()
{
    berichte::Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    ablauf([&] {
        setLeft(0);
        setTop(0);
        setWidth(12825);
        // The height comes from a callback that may be unset; it is tested before the call, and
        // without it the height stays as it is. A main window height of 10000 gives 8100.
        const auto &hoehe = berichte::umgebung().hauptfenster_hoehe;
        if (hoehe)
            setHeight(hoehe() - 1900);
    });
    berichte::firmenlogo_platzieren(*this, ablauf);
}

// layout() runs before the base class is constructed, so it must not use anything of the report
// object. The same holds for the two reports below.
datareport_Inventur_Ergebnis_001::datareport_Inventur_Ergebnis_001()
    : Inventurbericht(layout())
{ }

Layout datareport_Inventur_Ergebnis_001::layout()
{
    Layout l = ibi::grundlayout(QStringLiteral("datareport_Inventur_Ergebnis_001"));
    // The eight widths add up to 10300 and the seven gaps to 420, so the table takes 10720 of
    // 10800. A further or wider column needs space taken from another one.
    ibi::spalten(l,
                 {{"Art.Nr.", "Artikel_Nr", 1000, ""},
                  {"EAN", "EAN", 1300, ""},
                  {"Artikel Bezeichnung", "Artikel_Bezeichnung", 2400, ""},
                  {"Soll_Menge", "Soll_Menge", 1000, "0,0000"},
                  {"gezählt_menge", "gezählt_menge", 1100, "0,0000"},
                  {"KorrekturGrund", "KorrekturGrund", 1400, ""},
                  {"Differenz", "Differenz", 900, "0,0000"},
                  {"davon korrigiert", "davon_korrigiert", 1200, "0,0000"}});
    // EK has a total but no column in this table, so the report's data must supply the field
    // although no line shows it.
    ibi::summen(l,
                {{"Summe Soll Menge:", "Soll_Menge", "0,00"},
                 {"Summe gezählt Menge:", "gezählt_menge", "0,00"},
                 {"EK Gesamtwert:", "EK", "0,00"}});
    return l;
}

datareport_Inventur_Ergebni_zuviel_gezaehlt_001::datareport_Inventur_Ergebni_zuviel_gezaehlt_001()
    : Inventurbericht(layout())
{ }

Layout datareport_Inventur_Ergebni_zuviel_gezaehlt_001::layout()
{
    // The layout's name is written with "ä", unlike the class name with "ae".
    Layout l = ibi::grundlayout(QStringLiteral("datareport_Inventur_Ergebni_zuviel_gezählt_001"));
    ibi::spalten(l,
                 {{"Art.Nr.", "Artikel_Nr", 1500, ""},
                  {"EAN", "EAN", 1800, ""},
                  {"Menge", "menge", 1200, "0,00"},
                  {"KorrekturGrund", "KorrekturGrund", 2400, ""}});
    // A single total without a title; the footer is 420 high.
    ibi::summen(l, {{"", "menge", "0,00"}});
    return l;
}

datareport_Inventur_Lagerliste_001::datareport_Inventur_Lagerliste_001()
    : Inventurbericht(layout())
{ }

Layout datareport_Inventur_Lagerliste_001::layout()
{
    Layout l = ibi::grundlayout(QStringLiteral("datareport_Inventur_Lagerliste_001"));
    // The column titled "EK*Menge" prints the field EK as delivered; nothing is multiplied here,
    // so the data must already hold the value of the line.
    ibi::spalten(l,
                 {{"Art.Nr.", "Artikel_Nr", 1300, ""},
                  {"EAN", "EAN", 1500, ""},
                  {"Artikel Bezeichnung", "Artikel_Bezeichnung", 3400, ""},
                  {"Bestand", "Bestand", 1200, "0,0000"},
                  {"EK*Menge", "EK", 1400, "0,00"}}); // money: two decimals
    // Bestand is printed with four decimals in the lines and with two in the total.
    ibi::summen(l,
                {{"EK Gesamtwert:", "EK", "0,00"},
                 {"Gesamtanzahl Artikel (Artikel*Bestand):", "Bestand", "0,00"}});
    return l;
}
