// The drawing stages of a business document: page head, article table, totals and footer. All
// positions in points from the top-left corner; the writer adds its left margin of 1 to texts.

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/documents/beleg_pdf.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <stdexcept>

namespace public_pdf_tools {

namespace {

// One line step: PDF_FontSize + 2.
void zeile(double n = 1)
{
    // The step follows the font size held in PDF_Stand, so that value must be set before stepping:
    // size 10 gives 12 points, size 8 gives 10, and zeile(2) at size 10 gives 24.
    PDF_Stand.PDF_CurrentY += n * (PDF_Stand.PDF_FontSize + 2);
}

// A text at a fixed point (a copy, so the writer moves nothing of the caller's).
void text_an(pdf::qelPDF &pdf, const QString &t, double x, double y)
{
    pdf.PDFTextOut(t, x, y);
}

// A text at the running y, which a page break inside the writer moves.
void text_laufend(pdf::qelPDF &pdf, const QString &t, double x)
{
    pdf.PDFTextOut(t, x, PDF_Stand.PDF_CurrentY);
}

// Shared left edge of the address, title, head texts and footer. The article table has its own
// edge, 60 plus offset_links, so the two shift independently.
double x_empfaenger(const Belegdaten &d)
{
    return 40 + d.offset_empfaenger;
}

QString waehrung()
{
    return Public::Waehrung_Kurzname;
}

// A value of the article table as text: currency columns (but the quantity) with two decimals.
QString zellentext(const ado::Field &f, const QVariant &v)
{
    // Menge is kept out of the amount format here and falls through to the plain number conversion
    // below, which does not go through betrag_text.
    if (f.Type() == ado::DataType::Currency && f.Name() != QLatin1String("Menge"))
        return betrag_text(v);
    if (v.typeId() == QMetaType::QDateTime)
        return text::dateTimeText(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    // Text is excluded from the number conversion and returned unchanged, so a text value such as
    // "007" keeps its zeros.
    if (auto c = text::Currency::fromVariant(v); c && v.typeId() != QMetaType::QString)
        return text::CStr(c->toDouble());
    return v.toString();
}

} // namespace

// Has to run before the other two stages: it sets up the page, begins the document and leaves
// PDF_CurrentY where the table headings start. Address, date and title stand at fixed heights;
// only the sender block and the head texts use the running y.
void seitenkopf_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const QString &abschnitt)
{
    Q_UNUSED(abschnitt);
    const double xe = x_empfaenger(d);
    // Every height in the page head is counted from here, so offset_oben moves the logo, address,
    // title and the start of the table together.
    const double y_oben = 5 + d.offset_oben;
    PDF_Stand.PDF_FontSize = 10;

    pdf.PDFSetLayoutMode(3);
    pdf.PDFFormatPage(0);
    pdf.PDFOrientation(1);
    pdf.PDFSetUnit(0);
    pdf.PDFUseOutlines(true);
    pdf.PDFBeginDoc();
    pdf.PDFSetFont(0, 8, 0);
    const double pw = pdf.PDFGetPageWidth();

    // Logo, its size in twips.
    const QString pa = QStringLiteral("Programmeinstellungen");
    // Twenty twips make one point: a stored width of 2400 becomes 120.
    const double w = text::Val(Public::config_ini_lesen(pa, QStringLiteral("Bild1_weite"))) / 20;
    const double h = text::Val(Public::config_ini_lesen(pa, QStringLiteral("Bild1_hoehe"))) / 20;
    const QString ausrichtung =
        Public::config_ini_lesen(pa, QStringLiteral("Combo_Firmenlogo_Ausrichtung"));
    double x = 0;
    if (w > 0 && h > 0) {
        // Right is the default when nothing is configured. The gap on the right is twice xe: with
        // a page 595 wide, a logo 120 wide and xe 40, x is 595 - 120 - 80 = 395. Any other unknown
        // word leaves x at 0.
        if (ausrichtung.isEmpty() || ausrichtung == QLatin1String("rechts"))
            x = pw - w - 2 * xe;
        else if (ausrichtung == QLatin1String("zentriert"))
            x = pw / 2 - w / 2;
        else if (ausrichtung == QLatin1String("links"))
            x = xe;
    }
    if (!d.logo_datei.isEmpty())
        pdf.PDFImage(d.logo_datei, x, y_oben + 15, w, h);
    pdf.PDFSetTextColor(0);

    if (d.absender_anzeigen) {
        pdf.PDFSetFont(0, 8, 3);
        text_an(pdf, d.absender_zeile, xe, y_oben + 137);
    }
    pdf.PDFSetFont(0, 8, 0);

    // Each address line owns a fixed slot 15 points high (155, 170, 185, 200, 215 below y_oben),
    // so an empty entry leaves a gap and the lines after it do not move up.
    for (int i = 0; i < 5; ++i) {
        pdf.PDFSetFont(0, 12, 0);
        if (i < d.adresszeilen.size() && !d.adresszeilen[i].isEmpty())
            text_an(pdf, d.adresszeilen[i], xe, y_oben + 155 + 15 * i);
    }
    pdf.PDFSetFont(0, 12, 0);

    // The start moves 2 points to the left for each character of the town, which roughly makes
    // room for longer names: four characters give pw - 188.
    text_an(pdf, Public::Mandant_Ort + QStringLiteral(", d. ") + d.belegdatum_text,
            pw - 180 - 2 * Public::Mandant_Ort.size(), y_oben + 260);

    const double x_rechts = pw / 2 + 50;
    if (d.absender_anzeigen) {
        // Level with the small sender line above the address. The running y is only borrowed for
        // this block; it is set afresh before the head texts, so the block's height does not
        // affect them.
        PDF_Stand.PDF_CurrentY = y_oben + 137;
        text_laufend(pdf, Public::Mandant_Name, x_rechts);
        zeile();
        text_laufend(pdf, Public::Mandant_Strasse, x_rechts);
        zeile();
        text_laufend(pdf, Public::Mandant_PLZ + QStringLiteral(" ") + Public::Mandant_Ort,
                     x_rechts);
        zeile();
        if (!Public::Mandant_E_Mail.isEmpty())
            text_laufend(pdf, Public::Mandant_E_Mail, x_rechts);
        zeile();
    }

    // The sender block's four lines start at 137, 149, 161 and 173, so the customer number at 200
    // stays below them.
    if (!d.kundennummer_text.isEmpty()) {
        pdf.PDFSetFont(0, 14, 2);
        text_an(pdf, d.kundennummer_text, x_rechts, y_oben + 200);
    }

    pdf.PDFSetFont(0, 14, 2);
    text_an(pdf, d.titel_text, xe, y_oben + 280);
    pdf.PDFSetFont(0, PDF_Stand.PDF_FontSize, 0);

    // Unlike the address, empty head texts are skipped without a gap, so the table moves up. With
    // three texts the y runs from 300 to 336, then 12 and 17 points follow, and the table headings
    // start at y_oben + 365.
    PDF_Stand.PDF_CurrentY = y_oben + 300;
    for (const QString &t : d.kopf_texte) {
        if (t.isEmpty())
            continue;
        text_laufend(pdf, t, xe);
        zeile();
    }
    zeile();
    PDF_Stand.PDF_CurrentY += PDF_Stand.PDF_FontSize + 2 + 5;
}

// Draws the headings at the running y, then one block per row, and leaves the y below the last row
// for the totals. A column name that spalten_lesen rejected ends the drawing with an exception
// before any query runs.
void artikeltabelle_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const Belegart &art,
                             double zahl, const QString &abschnitt)
{
    const Spaltenaufbau s = spalten_lesen(abschnitt, art.art, d.netto_einzelpreis_anzeigen,
                                          d.mwst_ausblenden, d.preise_ausblenden);
    const double x_tabelle = 60 + d.offset_links;
    // Column 0 always stands at the table edge. Others use their configured twips, or stand 50
    // points right of the previous column when none is set. With offset_links 0, links 3000 gives
    // 60 + 150 = 210, and a following column without a place gets 260. Headings and cells both use
    // this, which keeps them aligned.
    const auto spalten_x = [&](int j, double vorher) {
        if (j == 0)
            return x_tabelle;
        return s.spalten[j].links > 0 ? x_tabelle + s.spalten[j].links / 20 : vorher + 50;
    };

    double x = x_tabelle;
    for (int j = 0; j <= s.letzte; ++j) {
        x = spalten_x(j, x);
        PDF_Stand.PDF_FontSize = 8;
        pdf.PDFSetFont(0, 8, 2);
        if (j == 0)
            text_laufend(pdf, QStringLiteral("Pos."), x - 20);
        if (!s.spalten[j].ueberschrift.isEmpty())
            text_laufend(pdf, s.spalten[j].ueberschrift, x);
    }
    PDF_Stand.PDF_CurrentY += PDF_Stand.PDF_FontSize + 2 + 5;

    // A document without its lines would be booked with its total and nothing to show for it.
    if (!s.fehler.isEmpty())
        throw std::runtime_error(QString(QStringLiteral("Spalte des Druckformulars [") + abschnitt
                                         + QStringLiteral("] ist keine Spalte der Belegzeilen: ")
                                         + s.fehler)
                                     .toStdString());

    const QString nummer = text::numberText(zahl);
    // Cells are read by index further down, so the select list must keep the order of s.spalten.
    // The ORDER BY decides the printed order and with it the position numbers.
    QString sql = art.art == QLatin1String("Bestellung")
        ? QString(QStringLiteral("Select ") + s.auswahlliste
                  + QStringLiteral("    from Artikel,Bestellung  WHERE   Artikel.ID = "
                                   "Bestellung.Artikel_ID AND Bestellung.Bestellung_Nr   = ")
                  + nummer + QStringLiteral(" ORDER BY Bestellung.ID"))
        : QStringLiteral("Select ") + s.auswahlliste + QStringLiteral(" From  ")
            + art.positions_tabelle + QStringLiteral("  Where  ") + art.nummern_spalte
            + QStringLiteral("   = ") + nummer + QStringLiteral(" AND  Mandant_ID = ")
            + QString::number(Hauptfenster::AKT_MANDANT_ID) + QStringLiteral(" ORDER BY ID");
    Public::Datenbank_Multi_Abfrage(sql);
    // This refers to the shared result of the query, not a copy, so nothing called inside the row
    // loop may run another query through the same function.
    ado::Recordset &rs = Public::Multi_Abfrage_Recordset;
    if (rs.State() == 0)
        return;
    const qint64 zeilen = rs.RecordCount();
    for (qint64 r = 0; r < zeilen && !rs.Eof(); ++r) {
        x = x_tabelle;
        for (int j = 0; j <= s.letzte; ++j) {
            x = spalten_x(j, x);
            // The x has already advanced, so a skipped cell still counts as the previous column
            // for the next one.
            if (j >= rs.FieldCount())
                continue;
            const ado::Field f = rs.Fields(j);
            const QVariant v = f.Value();
            // Columns 10 and 11 hold text that gets its own line below the row, starting under the
            // position number. Empty ones take no line. With both filled, a row takes three steps
            // of 10 points, 30 in all.
            if ((j == 10 || j == 11) && !v.isNull() && !v.toString().isEmpty()) {
                zeile();
                x = x_tabelle - 20;
            }
            PDF_Stand.PDF_FontSize = 8;
            pdf.PDFSetFont(0, 8, 0);
            // Upper case makes the comparisons below independent of how the database spells the
            // column names.
            const QString name = f.Name().toUpper();
            const bool netto =
                name == QLatin1String("VK_GESAMT_NETTO") || name == QLatin1String("VK");
            const bool satz = name == QLatin1String("MWST_SATZ");
            const bool brutto =
                name == QLatin1String("VK_GESAMT") || name == QLatin1String("VK_BRUTTO");
            // The three settings hide in widening steps: the first only net prices, the second net
            // prices and the VAT rate while gross prices stay, the third all of them.
            if ((netto && d.netto_einzelpreis_anzeigen == 0)
                || ((netto || satz) && d.mwst_ausblenden == 1)
                || ((netto || satz || brutto) && d.preise_ausblenden == 1))
                continue;
            // The number counts printed rows from 1 and is not a stored value. It comes before the
            // check for empty values, so a row whose first column is empty is still numbered.
            if (j == 0)
                text_laufend(pdf, QString::number(r + 1), x - 20);
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                continue;
            text_laufend(pdf, s.spalten[j].betrag ? betrag_text(v) : zellentext(f, v), x);
        }
        zeile();
        rs.MoveNext();
    }
}

// Continues at the y the table left. preise_ausblenden drops the whole block of sums; payment
// details and footer texts are still drawn.
void summen_und_fuss_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const Belegart &art)
{
    const double xe = x_empfaenger(d);
    PDF_Stand.PDF_FontSize = 10;
    zeile();
    pdf.PDFSetFont(0, 10, 0);
    const QString w = QStringLiteral(" ") + waehrung();

    if (d.preise_ausblenden == 0) {
        // The VAT groups are drawn at fixed heights and do not move the running y, so the sums at
        // x 400 begin on the same line, to the right of them.
        const double y = PDF_Stand.PDF_CurrentY;
        const double y2 = y + PDF_Stand.PDF_FontSize + 2;
        struct Gruppe
        {
            // Position in mwst_betrag and mwst_netto, where the zero rate comes last; it is drawn
            // first, hence index 2 in the first group.
            int index;
            QString satz;
            double x_label, x_betrag;
        };
        const Gruppe gruppen[] = {{2, QStringLiteral("0"), 50, 90},
                                  {0, Public::MwSt_Satz_1, 150, 202},
                                  {1, Public::MwSt_Satz_2, 270, 322}};
        for (const Gruppe &g : gruppen) {
            // A missing entry counts as empty and skips the group. The net text is then read by
            // direct index, so mwst_netto must be at least as long as mwst_betrag.
            if (d.mwst_ausblenden != 0 || d.mwst_betrag.value(g.index).isEmpty())
                continue;
            const bool null = g.index == 2;
            text_an(pdf,
                    null ? QStringLiteral("MwSt 0:")
                         : QStringLiteral("MwSt ") + g.satz + QStringLiteral("%:"),
                    g.x_label, y);
            text_an(pdf, d.mwst_betrag[g.index] + w, g.x_betrag, y);
            text_an(pdf,
                    null ? QStringLiteral("netto  0: ")
                         : QStringLiteral("netto  ") + g.satz + QStringLiteral("%:"),
                    g.x_label, y2);
            text_an(pdf, d.mwst_netto[g.index] + w, g.x_betrag, y2);
        }

        const bool bestellung = art.art == QLatin1String("Bestellung");
        // Right alignment estimated from character counts, not measured. With "119,00" and "EUR",
        // r is 9 * 5 + 500 = 545; at size 10 each character counts 5.5 points, so "119,00" starts
        // at 512 and "19,00" at 517.5. The currency is appended to every amount and needs no
        // correction.
        const double r = (d.gesamtbetrag.size() + waehrung().size()) * 5 + 500;
        const auto rechts = [&](const QString &betrag) {
            return r - betrag.size() * 0.55 * PDF_Stand.PDF_FontSize;
        };
        const auto summenzeile = [&](const QString &label, const QString &betrag) {
            text_laufend(pdf, label, 400);
            text_laufend(pdf, betrag + w, rechts(betrag));
            zeile();
        };
        if (d.mwst_ausblenden == 0) {
            summenzeile(bestellung ? QStringLiteral("Summe netto EK:")
                                   : QStringLiteral("Summe netto:"),
                        d.summe_netto);
            summenzeile(QStringLiteral("MwSt. Summe:"), d.summe_mwst);
            summenzeile(bestellung ? QStringLiteral("Summe brutto EK:")
                                   : QStringLiteral("Summe brutto:"),
                        d.summe_brutto);
        }
        // Shipping costs arrive as formatted text, so zero is recognised by its spelling, not by
        // value.
        if (d.versandkosten_text != QLatin1String("") && d.versandkosten_text != QLatin1String("0")
            && d.versandkosten_text != QLatin1String("0,00"))
            summenzeile(QStringLiteral("Versandkosten:"), d.versandkosten_text);
        pdf.PDFSetFont(0, 10, 2);
        summenzeile(QStringLiteral("Gesamtbetrag:"), d.gesamtbetrag);
    }
    zeile();

    pdf.PDFSetFont(0, 10, 2);
    const auto wertzeile = [&](const QString &label, const QString &wert) {
        text_laufend(pdf, label, xe);
        text_laufend(pdf, wert, xe + 90);
        zeile();
    };
    if (!d.verkaufsart_text.isEmpty())
        wertzeile(QStringLiteral("Verkaufsart:"), d.verkaufsart_text);
    if (!d.zahlungsart_text.isEmpty()) {
        pdf.PDFSetFont(0, 10, 2);
        wertzeile(QStringLiteral("Zahlungsart:"), d.zahlungsart_text);
    }
    if (!d.zahlungsziel_text.isEmpty()) {
        pdf.PDFSetFont(0, 10, 2);
        wertzeile(QStringLiteral("Zahlung Ziel:"), d.zahlungsziel_text);
    }
    if (!d.zahlungsziel_hinweis.isEmpty()) {
        pdf.PDFSetFont(0, 10, 0);
        zeile();
        text_laufend(pdf, d.zahlungsziel_hinweis, xe);
        zeile();
    }
    zeile();
    pdf.PDFSetFont(0, 10, 0);

    // The footer texts are not printed in index order: 0 to 3 here, then 6, then the seller's
    // details, and 4 and 5 at the foot of the page.
    for (int i = 0; i < 4; ++i) {
        if (d.fuss_texte.value(i).isEmpty())
            continue;
        zeile();
        text_laufend(pdf, d.fuss_texte[i], xe);
    }
    zeile();
    PDF_Stand.PDF_CurrentY += 2;
    if (!d.fuss_texte.value(6).isEmpty()) {
        zeile();
        text_laufend(pdf, d.fuss_texte[6], xe);
    }
    zeile(2);
    text_laufend(pdf, Public::Mandant_Name, xe);
    for (const QString &angabe : d.firmenangaben) {
        zeile();
        text_laufend(pdf, angabe, xe);
    }
    zeile(2);
    // Pushes the last two texts down on a short page; a y already below 760 is kept. As the step
    // comes before the text, they then stand at 772 and 784, or the second at 772 if the first is
    // empty.
    if (PDF_Stand.PDF_CurrentY < 760)
        PDF_Stand.PDF_CurrentY = 760;
    for (int i = 4; i < 6; ++i) {
        if (d.fuss_texte.value(i).isEmpty())
            continue;
        zeile();
        text_laufend(pdf, d.fuss_texte[i], xe);
    }
}

} // namespace public_pdf_tools
