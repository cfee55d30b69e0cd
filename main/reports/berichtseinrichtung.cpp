/*
 * Provides the steps from which document reports build their set-up: placing the window, filling
 * and collapsing free texts, placing the logo, and arranging columns and bar codes. Most steps
 * read text from config.ini, turn it into a number with zahlwert where needed, and write it to a
 * control found by section and name. Steps that take an Ablauf wrap their statements in it, so the
 * caller decides whether a report::Error ends the set-up or is passed over. Free texts must be set
 * before they are collapsed, and collapsed before the footer is moved up, since each step reads
 * what the one before left in the controls. The environment is one shared object that lasts for
 * the whole program.
 */
#include "main/reports/berichtseinrichtung.h"

#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace berichte {

namespace {

// Until the shell says otherwise: the tallest main window on screen, no bar-code font.
double hauptfenster_hoehe_suchen()
{
    double hoehe = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Matches by class name, so no window header is needed here. Pixels become twips at 15
        // each (1440 per inch at 96 dpi): a 1000 pixel window counts as 15000. Without such a
        // window the result is 0.
        if (w->inherits("forms::MdiHost"))
            hoehe = std::max(hoehe, double(w->frameGeometry().height()) * 15);
    }
    return hoehe;
}

Umgebung &aktuelle_umgebung()
{
    // Built on the first call, so it is ready whenever it is asked for. barcode_praefix and
    // kasse_artikeleingabe start as empty functions; calling an empty std::function throws, so
    // test them first.
    static Umgebung u {
        hauptfenster_hoehe_suchen, [] { return QString(); }, [] { return QString(); }, {}};
    return u;
}

// Whether the number the text begins with lies beyond the double range (Val reads it as 0).
bool zahl_ueberlaeuft(const QString &text)
{
    // Drops the same characters that zahlwert ignores, so both judge the same number: "1 E400" is
    // checked as "1E400".
    QString ohne;
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            ohne += c;
    }
    static const QRegularExpression zahl(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([EeDd][+-]?\\d+)?"));
    const QRegularExpressionMatch m = zahl.match(ohne);
    if (!m.hasMatch())
        return false;
    // Only the leading number is tested, so text behind it does not matter. strtod knows no D
    // exponent, hence the change to E: "1D400" becomes "1E400", which gives infinity and therefore
    // true.
    QByteArray teil = m.captured(0).toLatin1();
    teil.replace('D', 'E').replace('d', 'e');
    return std::isinf(std::strtod(teil.constData(), nullptr));
}

// The font size VB takes from a text: German number, else "type mismatch".
double schriftgroesse(const QString &text)
{
    // Both failures are thrown as report::Error, the one type Ablauf catches, so a bad size can be
    // passed over like any other failing statement.
    const std::optional<double> groesse = text::CDbl(text);
    if (!groesse)
        throw report::Error(errTypenUnvertraeglich,
                            QStringLiteral("Typen unverträglich: Schriftgröße \"") + text
                                + QStringLiteral("\""));
    if (*groesse <= 0)
        throw report::Error(report::errInvalidPropertyValue,
                            QStringLiteral("Ungültige Schriftgröße ") + text);
    return *groesse;
}

// Builds the two-digit name that serves as config key and control name alike: ("Kopf_Freitext", 3)
// gives "Kopf_Freitext03".
QString freitext(const char *praefix, int n)
{
    return QLatin1String(praefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Umgebung &umgebung()
{
    return aktuelle_umgebung();
}

// Replaces the content of the shared object, not the object itself, so references obtained earlier
// from umgebung() stay valid and see the new functions.
Umgebung umgebung_setzen(Umgebung neu)
{
    return std::exchange(aktuelle_umgebung(), std::move(neu));
}

double zahlwert(const QString &text)
{
    const double wert = text::Val(text);
    // A result of 0 is ambiguous: it can mean a real zero, no number at all or an overflow. Only
    // then is the text examined again; "0" and "" stay 0, while "1E400" raises the error.
    if (wert == 0 && zahl_ueberlaeuft(text))
        throw report::Error(errUeberlauf, QStringLiteral("Überlauf: ") + text);
    return wert;
}

QString einstellung(const QString &abschnitt, const QString &schluessel)
{
    return Public::config_ini_lesen(abschnitt, schluessel);
}

QString programmeinstellung(const QString &schluessel)
{
    return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"), schluessel);
}

QString waehrung_kurzname()
{
    return Public::landeinstellung_lesen().waehrung_kurzname;
}

report::ReportControl &steuerelement(report::DataReport &bericht, const QString &bereich,
                                     const QString &name)
{
    return bericht.Sections(bereich).Controls(name);
}

// Each property is a statement of its own, so with skipping on, one that fails does not keep the
// others from being set.
void fenster_platzieren(report::DataReport &bericht, const Ablauf &ablauf, bool mit_breite)
{
    ablauf([&] { bericht.setLeft(0); });
    ablauf([&] { bericht.setTop(0); });
    ablauf([&] {
        const Umgebung &u = umgebung();
        const float hoehe = u.hauptfenster_hoehe ? float(u.hauptfenster_hoehe()) : 0.0F;
        // Calculated in single precision. A main window of 15000 twips gives 13100; a height of 0,
        // when none is found, gives -1900.
        bericht.setHeight(double(hoehe - 1900.0F));
    });
    if (mit_breite)
        ablauf([&] { bericht.setWidth(12915); });
}

// Takes no Ablauf, so a missing control ends the set-up with its error. fusstexte must therefore
// not exceed the number of Fuss_Freitext labels in the layout.
void freitexte_setzen(report::DataReport &bericht, const QString &abschnitt, int fusstexte)
{
    for (int n = 1; n <= 4; ++n) {
        const QString name = freitext("Kopf_Freitext", n);
        const QString text = einstellung(abschnitt, name);
        steuerelement(bericht, QStringLiteral("Kopfteil"), name).setCaption(text);
    }
    for (int n = 1; n <= fusstexte; ++n) {
        const QString name = freitext("Fuss_Freitext", n);
        const QString text = einstellung(abschnitt, name);
        steuerelement(bericht, QStringLiteral("Fuss"), name).setCaption(text);
    }
}

void freitexte_einklappen(report::DataReport &bericht)
{
    struct Zeile
    {
        const char *bereich;
        int nummer;
        const char *praefix;
    };
    // The order is part of the result, because the section height is rounded to a whole number
    // after each row. All seven footer labels must exist, since each is looked up.
    static const Zeile zeilen[] = {
        {"Kopfteil", 4, "Kopf_Freitext"}, {"Kopfteil", 3, "Kopf_Freitext"},
        {"Kopfteil", 2, "Kopf_Freitext"}, {"Kopfteil", 1, "Kopf_Freitext"},
        {"Fuss", 6, "Fuss_Freitext"},     {"Fuss", 5, "Fuss_Freitext"},
        {"Fuss", 7, "Fuss_Freitext"},     {"Fuss", 4, "Fuss_Freitext"},
        {"Fuss", 3, "Fuss_Freitext"},     {"Fuss", 2, "Fuss_Freitext"},
        {"Fuss", 1, "Fuss_Freitext"},
    };
    for (const Zeile &z : zeilen) {
        const QString bereich = QLatin1String(z.bereich);
        report::ReportControl &label =
            steuerelement(bericht, bereich, freitext(z.praefix, z.nummer));
        // An empty caption and a null QString compare equal, so both collapse the line; a caption
        // of a single blank keeps it.
        if (label.Caption() != QString())
            continue;
        label.setTop(0);
        label.setVisible(false);
        report::Section &section = bericht.Sections(bereich);
        // The third header line gives back a fixed 100 twips, whatever its height.
        const bool kopf3 = z.nummer == 3 && bereich == QLatin1String("Kopfteil");
        const double weniger = kopf3 ? 100.0 : label.Height();
        // Subtracts from the height left by the rows before: a footer of 1665 with two empty lines
        // of 285 goes to 1380, then 1095. Exact halves go to the even number in the default
        // rounding mode.
        section.setHeight(int(std::nearbyint(section.Height() - weniger)));
    }
}

// Relies on the Visible flags that freitexte_einklappen leaves. The moves are relative to the
// current Top, so a second call would shift the controls again.
void fuss_aufruecken(report::DataReport &bericht, bool nur_mitarbeiter)
{
    const QString fuss = QStringLiteral("Fuss");
    for (int n = 4; n >= 1; --n) {
        const report::ReportControl &verborgen =
            steuerelement(bericht, fuss, freitext("Fuss_Freitext", n));
        // Only an unbroken run of hidden lines from 04 upwards counts. With 04 and 03 hidden at
        // 285 each and 02 shown, Mitarbeiter rises by 570, even if 01 is hidden too.
        if (verborgen.Visible())
            return;
        const double h = verborgen.Height();
        if (!nur_mitarbeiter) {
            for (const int unten : {5, 6}) {
                report::ReportControl &zeile =
                    steuerelement(bericht, fuss, freitext("Fuss_Freitext", unten));
                if (zeile.Visible())
                    zeile.setTop(zeile.Top() - h);
            }
        }
        report::ReportControl &mitarbeiter =
            steuerelement(bericht, fuss, QStringLiteral("Mitarbeiter"));
        mitarbeiter.setTop(mitarbeiter.Top() - h);
    }
}

// Leaves the logo as the layout has it unless width and height are above 0 and the window has more
// than 1600 twips to spare beside it. A setting whose read is passed over stays 0 and so ends here
// too.
void firmenlogo_platzieren(report::DataReport &bericht, const Ablauf &ablauf)
{
    double w = 0;
    double h = 0;
    QString a;
    double fenster = 0;
    ablauf([&] { w = zahlwert(programmeinstellung(QStringLiteral("Bild1_weite"))); });
    ablauf([&] { h = zahlwert(programmeinstellung(QStringLiteral("Bild1_hoehe"))); });
    ablauf([&] { a = programmeinstellung(QStringLiteral("Combo_Firmenlogo_Ausrichtung")); });
    ablauf([&] { fenster = bericht.Width(); });
    if (!ablauf.wenn([&] { return w > 0 && h > 0 && (fenster - w) - 1600 > 0; }))
        return;
    if (a.isEmpty())
        a = QStringLiteral("rechts");
    const auto logo = [&]() -> report::ReportControl & {
        return steuerelement(bericht, QStringLiteral("Kopfteil"), QStringLiteral("Firmenlogo"));
    };
    // With a window of 12915 and a logo of 2154, centred gives 6457.5 - 1077 - 900 = 4480.5, left
    // gives 250 and right gives 9161. An unknown alignment keeps the layout's Left, but the size
    // is still set.
    if (a == QLatin1String("zentriert"))
        ablauf([&] { logo().setLeft(double(float(bericht.Width()) / 2) - w / 2 - 900); });
    if (a == QLatin1String("links"))
        ablauf([&] { logo().setLeft(250); });
    if (a == QLatin1String("rechts"))
        ablauf([&] { logo().setLeft((bericht.Width() - w) - 1600); });
    ablauf([&] { logo().setWidth(w); });
    ablauf([&] { logo().setHeight(h); });
}

const Spaltenvorgaben &artikelspalten()
{
    static const Spaltenvorgaben vorgaben {{
        {QStringLiteral("VPE"), QStringLiteral("VPE")},
        {QStringLiteral("Einheit"), QStringLiteral("Einheit")},
        {QStringLiteral("Artikel Nr"), QStringLiteral("Artikel_Nr")},
        {QStringLiteral("Artikel Bezeichnung"), QStringLiteral("Artikel_Bezeichnung")},
    }};
    return vorgaben;
}

void spalten_beschriften(report::DataReport &bericht, const QString &abschnitt,
                         const Spaltenvorgaben &vorgaben)
{
    // Index 0 stays unused so that n matches the number in the key; the defaults count from 0,
    // hence n - 1. All settings are read before the first control is changed.
    std::array<QString, 5> ueberschrift;
    std::array<QString, 5> feld;
    for (int n = 1; n <= 4; ++n) {
        ueberschrift[n] = einstellung(abschnitt, QStringLiteral("Label_Artikel_KZ%1").arg(n));
        feld[n] = einstellung(abschnitt, QStringLiteral("Artikel_KZ%1").arg(n));
        if (ueberschrift[n].isEmpty())
            ueberschrift[n] = vorgaben[n - 1].ueberschrift;
        if (feld[n].isEmpty())
            feld[n] = vorgaben[n - 1].feld;
    }
    for (int n = 1; n <= 4; ++n) {
        steuerelement(bericht, QStringLiteral("Bereich1"), QStringLiteral("Artikel_KZ%1").arg(n))
            .setDataField(feld[n]);
        steuerelement(bericht, QStringLiteral("Tabelle_Kopf"),
                      QStringLiteral("Label_Artikel_KZ%1").arg(n))
            .setCaption(ueberschrift[n]);
    }
}

// Takes the Ablauf by non-const reference: skipping stays on after the return and covers the
// caller's later statements too.
void spalten_platzieren(report::DataReport &bericht, const QString &abschnitt, Ablauf &ablauf)
{
    ablauf.fehler_ueberspringen();
    for (int n = 0; n <= 4; ++n) {
        // Reset for each column, so a failed read leaves 0 and the layout's value stands instead
        // of the previous column's.
        double breite = 0;
        double links = 0;
        ablauf([&] {
            breite = zahlwert(einstellung(abschnitt, QStringLiteral("Artikel_KZ_width%1").arg(n)));
        });
        ablauf([&] {
            links = zahlwert(einstellung(abschnitt, QStringLiteral("Artikel_KZ_left%1").arg(n)));
        });
        const QString feld = QStringLiteral("Artikel_KZ%1").arg(n);
        const QString kopf = QStringLiteral("Label_Artikel_KZ%1").arg(n);
        // Text box and heading get the same width and left edge, which keeps them aligned.
        const std::pair<QString, QString> spalte[] = {{QStringLiteral("Bereich1"), feld},
                                                      {QStringLiteral("Tabelle_Kopf"), kopf}};
        for (const auto &ziel : spalte) {
            if (breite > 0)
                ablauf([&] { steuerelement(bericht, ziel.first, ziel.second).setWidth(breite); });
            if (links > 0)
                ablauf([&] { steuerelement(bericht, ziel.first, ziel.second).setLeft(links); });
        }
    }
}

void absender_ausblenden(report::DataReport &bericht, const QString &abschnitt,
                         const QStringList &steuerelemente, const Ablauf &ablauf)
{
    // Under skipping, a test that fails counts as met, so an overflowing value hides the sender
    // controls.
    const bool ausblenden = ablauf.wenn([&] {
        return zahlwert(
                   einstellung(abschnitt, QStringLiteral("Check_Keine_Absender_adresse_anzeigen")))
            == 1;
    });
    if (!ausblenden)
        return;
    for (const QString &name : steuerelemente)
        ablauf([&] { steuerelement(bericht, QStringLiteral("Kopfteil"), name).setVisible(false); });
}

void barcodes_einrichten(report::DataReport &bericht, const QString &abschnitt,
                         const Ablauf &ablauf)
{
    const Umgebung &u = umgebung();
    const QString font = u.barcode_font ? u.barcode_font() : QString();
    const QString kopf = QStringLiteral("Kopfteil");
    // Without a font neither switch is read; both bar codes are hidden at once.
    if (font.isEmpty()) {
        for (const char *name : {"BarCode_Rechnungnummer", "BarCode_KU_NR"})
            ablauf([&] { steuerelement(bericht, kopf, QLatin1String(name)).setVisible(false); });
        return;
    }
    const QString groesse = u.barcode_font_size ? u.barcode_font_size() : QString();
    const std::pair<const char *, const char *> barcodes[] = {
        {"Check_Rechnung_Nr_BarCode", "BarCode_Rechnungnummer"},
        {"Check_Kundennummer_Barcode", "BarCode_KU_NR"}};
    for (const auto &barcode : barcodes) {
        const QString schalter = QLatin1String(barcode.first);
        const QString steuer = QLatin1String(barcode.second);
        // An empty switch reads as 0 and hides the bar code, as does a failing test under
        // skipping. Any other number shows it.
        if (ablauf.wenn([&] { return zahlwert(einstellung(abschnitt, schalter)) == 0; })) {
            ablauf([&] { steuerelement(bericht, kopf, steuer).setVisible(false); });
        } else {
            // Size and name are separate statements: under skipping, an unusable size still lets
            // the font name be set; otherwise its error ends the set-up before the name.
            ablauf([&] {
                steuerelement(bericht, kopf, steuer).Font().Size = schriftgroesse(groesse);
            });
            ablauf([&] { steuerelement(bericht, kopf, steuer).Font().Name = font; });
        }
    }
}

void ausblenden(report::DataReport &bericht, const QString &bereich,
                std::initializer_list<const char *> namen, const Ablauf &ablauf)
{
    for (const char *name : namen)
        ablauf([&] { steuerelement(bericht, bereich, QLatin1String(name)).setVisible(false); });
}

void beschriften(report::DataReport &bericht, const QString &bereich, const QString &name,
                 const QString &text, const Ablauf &ablauf)
{
    ablauf([&] { steuerelement(bericht, bereich, name).setCaption(text); });
}

QString satz_a()
{
    return Public::MwSt_Satz_1.trimmed();
}

QString satz_b()
{
    return Public::MwSt_Satz_2.trimmed();
}

// A comma ends the number, so "1,5" counts as 1 and gives true, while "1.5" gives false. An
// overflow raises its error here, as no Ablauf is involved.
bool mwst_ausblenden_gewaehlt()
{
    return zahlwert(
               programmeinstellung(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")))
        == 1;
}

// Reacts to the exact values 30, 45 and 60 only. For others, and when the user chooses to retry,
// Cancel keeps the value the caller passed in.
void verarbeitungszeit_pruefen(int Seconds, bool &Cancel)
{
    if (Seconds == 30 || Seconds == 45) {
        const QString frage = QStringLiteral("This has taken ") + QString::number(Seconds)
            + QStringLiteral("seconds. Cancel?");
        if (forms::MsgBox(frage, forms::vbRetryCancel) == forms::vbCancel)
            Cancel = true;
    } else if (Seconds == 60) {
        Cancel = true;
    }
}

} // namespace berichte
