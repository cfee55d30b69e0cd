#include "main/till/quittung_daten.h"

#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QPainter>
#include <cmath>

namespace quittung {

namespace {

const QString quittung_left = QStringLiteral("Left");
const QString quittung_top = QStringLiteral("Top");
const QString quittung_text_eigenschaft = QStringLiteral("Text");

QString quittung_wert_lesen(const QString &objekt, const QString &eigenschaft)
{
    return Public::config_db_lesen(kategorie, objekt, eigenschaft);
}

std::optional<int> quittung_platz_lesen(const QString &objekt, const QString &eigenschaft)
{
    const double wert = text::Val(quittung_wert_lesen(objekt, eigenschaft));
    if (!(wert > 0))
        return std::nullopt;
    return int(std::lround(wert));
}

} // namespace

int feld_index(const QString &name)
{
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (name == QLatin1String(felder[i].name))
            return int(i);
    }
    return -1;
}

Schriftgroesse schriftgroesse(const QString &text)
{
    const double wert = text::Val(text);
    if (text.trimmed().isEmpty() || !(wert >= 6))
        return {QStringLiteral("10"), 10};
    return {text, int(wert)};
}

Layout layout_lesen()
{
    Layout l;
    l.logo = quittung_wert_lesen(QStringLiteral("txt_logo"), quittung_text_eigenschaft);
    l.schriftgroesse =
        quittung_wert_lesen(QStringLiteral("CmbFontSize"), quittung_text_eigenschaft);
    for (int i = 0; i < anzahl_layoutfelder; ++i) {
        const QString objekt = QLatin1String(felder[i].name);
        l.plaetze[i].left = quittung_platz_lesen(objekt, quittung_left);
        l.plaetze[i].top = quittung_platz_lesen(objekt, quittung_top);
    }
    l.hintergrund_nicht_drucken =
        text::Val(quittung_wert_lesen(hintergrund_objekt, QStringLiteral("Visible"))) != 0;
    return l;
}

void layout_speichern(const QString &logo, const QString &schriftgroesse,
                      const std::array<std::pair<int, int>, anzahl_layoutfelder> &plaetze)
{
    Public::config_db_speichern(kategorie, QStringLiteral("txt_logo"), quittung_text_eigenschaft,
                                logo);
    Public::config_db_speichern(kategorie, QStringLiteral("CmbFontSize"), quittung_text_eigenschaft,
                                schriftgroesse);
    for (int i = 0; i < anzahl_layoutfelder; ++i) {
        const QString objekt = QLatin1String(felder[i].name);
        Public::config_db_speichern(kategorie, objekt, quittung_left,
                                    QString::number(plaetze[i].first));
        Public::config_db_speichern(kategorie, objekt, quittung_top,
                                    QString::number(plaetze[i].second));
    }
}

void hintergrund_schalter_speichern(bool nicht_drucken)
{
    Public::config_db_speichern(kategorie, hintergrund_objekt, QStringLiteral("Visible"),
                                nicht_drucken ? QStringLiteral("1") : QStringLiteral("0"));
}

QImage standardbild()
{
    QImage bild(bild_breite_px, bild_hoehe_px, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor farbe(40, 70, 140);
    p.setPen(QPen(farbe, 1));
    p.drawRect(QRect(1, 1, bild_breite_px - 3, bild_hoehe_px - 3));

    QFont titel;
    titel.setPixelSize(24);
    titel.setBold(true);
    QFont klein;
    klein.setPixelSize(9);
    QFont mittel;
    mittel.setPixelSize(11);
    const auto linie = [&p](int x1, int x2, int y) {
        p.drawLine(x1, y, x2, y);
    };
    const auto text = [&p](const QFont &f, int x, int y, const QString &t) {
        p.setFont(f);
        p.drawText(x, y, t);
    };

    text(titel, 8, 30, QStringLiteral("Quittung"));
    text(klein, 8, 46, QStringLiteral("Nr."));
    linie(8, 130, 67); // the number line under Rechnungsnummer

    // The amount lines: net, VAT percentage, total, each followed by Euro.
    text(mittel, 250, 33, QStringLiteral("Netto"));
    linie(300, 406, 36);
    text(mittel, 411, 33, QStringLiteral("Euro"));
    text(mittel, 180, 56, QStringLiteral("+ MwSt."));
    linie(224, 273, 59);
    text(mittel, 276, 56, QStringLiteral("%"));
    linie(300, 406, 59);
    text(mittel, 411, 56, QStringLiteral("Euro"));
    text(mittel, 250, 81, QStringLiteral("Gesamt"));
    linie(300, 406, 84);
    linie(300, 406, 86);
    text(mittel, 411, 81, QStringLiteral("Euro"));

    // The full-width lines, each named below it.
    linie(8, 457, 112);
    text(klein, 8, 122, QStringLiteral("Gesamtbetrag in Worten"));
    linie(8, 457, 151);
    text(klein, 8, 161, QStringLiteral("von"));
    linie(8, 457, 191);
    text(klein, 8, 201, QStringLiteral("für"));
    linie(8, 457, 228);
    text(klein, 8, 238, QStringLiteral("dankend erhalten"));
    text(klein, 120, 238, QStringLiteral("Ort"));
    text(klein, 352, 238, QStringLiteral("Datum"));

    // Booking notes and the recipient's stamp and signature.
    p.drawRect(QRect(8, 250, 200, 62));
    text(klein, 12, 262, QStringLiteral("Buchungsvermerke"));
    linie(240, 457, 300);
    text(klein, 240, 311, QStringLiteral("Stempel / Unterschrift des Empfängers"));
    return bild;
}

QString logo_kopie_pfad(const QString &programmordner, int mandant_id)
{
    return programmordner + QStringLiteral("/data/Druckformulare/pics/Quittung_Logo_")
        + QString::number(mandant_id) + QStringLiteral(".jpg");
}

QString zieldrucker(const QString &gewaehlt)
{
    if (!gewaehlt.isEmpty() && Public::installierte_drucker().contains(gewaehlt))
        return gewaehlt;
    return Public::aktueller_drucker();
}

bool beleg_drucken(const QImage &beleg, const QString &gewaehlter_drucker)
{
    const QString ziel = zieldrucker(gewaehlter_drucker);
    try {
        printing::Printer drucker(ziel);
        drucker.PaintPicture(beleg, 0, 0);
        drucker.EndDoc();
        return true;
    } catch (const printing::PrintError &fehler) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Quittung auf Drucker \"") + ziel
                                          + QStringLiteral("\" nicht gedruckt: ")
                                          + fehler.description,
                                      QStringLiteral("Quittung"));
        return false;
    }
}

QString mwst_saetze(qint64 rechnung_nr, qint64 mandant)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT DISTINCT MwST_Satz FROM Verkauf WHERE "
                                                     "Rechnung_Nr = ? AND Mandant_ID = ? ORDER "
                                                     "BY MwST_Satz DESC"),
                                      {rechnung_nr, mandant});
        QStringList saetze;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant satz = rs.Fields(0).Value();
            if (!satz.isNull())
                saetze << text::numberText(satz.toDouble())
                              .replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return saetze.join(QStringLiteral(" / "));
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Quittung"));
    }
    return {};
}

} // namespace quittung
