#pragma once

// The set-up that the document reports (invoice, delivery note, dunning letters, purchase order,
// quote) run in DataReport_Initialize, as building blocks: each designer calls them in its own
// order with its own section of config.ini ("DataReport_" + print form, the report's Name).
// Also what the reports read of the main program and hand back to it, and the answer to a long
// report job that every designer shares.

#include "platform/report/datareport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>

namespace berichte {

// What the reports need of the main program, set by the shell at start (the reports area builds
// on no window).
struct Umgebung
{
    // Height of the main window in twips (the report window is 1900 twips lower).
    std::function<double()> hauptfenster_hoehe;
    // The bar-code font and its size in points, as the log-in set them ("" before the log-in).
    std::function<QString()> barcode_font;
    std::function<QString()> barcode_font_size;
    // Start and stop character of bar-code texts ("*").
    std::function<QString()> barcode_praefix;
    // Puts the till back on the entry of its current article line; called when an invoice
    // report opened by the till closes. Empty: nothing to hand back.
    std::function<void()> kasse_artikeleingabe;
};
Umgebung &umgebung();
// Sets the environment; returns the one set before (tests put it back).
Umgebung umgebung_setzen(Umgebung neu);

// VB's run-time errors that the set-up can raise itself.
constexpr long errUeberlauf = 6;
constexpr long errTypenUnvertraeglich = 13;

// The numeric value of a setting: blanks, tabs and line feeds dropped, then the number the text
// begins with ("." as decimal point, "," ends it); 0 when it begins with none. A number beyond
// the double range is error 6 (report::Error), as VB's overflow was.
double zahlwert(const QString &text);

// config.ini through Public::config_ini_lesen: the report's own section and Programmeinstellungen.
QString einstellung(const QString &abschnitt, const QString &schluessel);
QString programmeinstellung(const QString &schluessel);
// The company's currency short name as stored ("" when none), read anew for each report.
QString waehrung_kurzname();

// The control of that name in that section (report::Error 9 when there is none).
report::ReportControl &steuerelement(report::DataReport &bericht, const QString &bereich,
                                     const QString &name);

// The error rule of a set-up: until skipping is switched on, a failing statement ends
// DataReport_Initialize with its error (what was set stays set); from then on a failing statement
// is passed over and the next one runs, and a test that fails counts as met.
class Ablauf
{
public:
    void fehler_ueberspringen() { ueberspringen_ = true; }
    bool ueberspringt() const { return ueberspringen_; }

    template<class Anweisung> void operator()(Anweisung &&anweisung) const
    {
        if (!ueberspringen_) {
            anweisung();
            return;
        }
        try {
            anweisung();
        } catch (const report::Error &) { }
    }

    template<class Test> bool wenn(Test &&test) const
    {
        if (!ueberspringen_)
            return test();
        try {
            return test();
        } catch (const report::Error &) {
            return true;
        }
    }

private:
    bool ueberspringen_ = false;
};

// Report window at 0, 0, as high as the main window less 1900 twips (no lower bound), and
// 12915 twips wide unless mit_breite is false (the stored width stays then).
void fenster_platzieren(report::DataReport &bericht, const Ablauf &ablauf = {},
                        bool mit_breite = true);

// Kopf_Freitext01..04 (Kopfteil) and Fuss_Freitext01..07 (Fuss, or as many as the layout has)
// from the keys of the same name.
void freitexte_setzen(report::DataReport &bericht, const QString &abschnitt, int fusstexte = 7);

// Every free text whose caption is exactly "" is put at Top 0 and hidden, and its section loses
// its height at the lower edge (100 twips for Kopf_Freitext03); header 04..01, then footer 06,
// 05, 07, 04, 03, 02, 01. No other control moves.
void freitexte_einklappen(report::DataReport &bericht);

// Moves Mitarbeiter (and Fuss_Freitext05/06 where shown, unless nur_mitarbeiter) up by the
// heights of the hidden footer texts counted from Fuss_Freitext04 upwards up to the first one
// shown.
void fuss_aufruecken(report::DataReport &bericht, bool nur_mitarbeiter = false);

// Firmenlogo from Bild1_weite, Bild1_hoehe and Combo_Firmenlogo_Ausrichtung of
// Programmeinstellungen, against the report window's width.
void firmenlogo_platzieren(report::DataReport &bericht, const Ablauf &ablauf = {});

// Caption and record field of item columns 1 to 4 when their keys are empty.
struct Spaltenvorgabe
{
    QString ueberschrift;
    QString feld;
};
using Spaltenvorgaben = std::array<Spaltenvorgabe, 4>;
// VPE, Einheit, Artikel Nr, Artikel Bezeichnung: the documents' sale-line columns.
const Spaltenvorgaben &artikelspalten();

// Label_Artikel_KZ1..4 and Artikel_KZ1..4 from the section, else the defaults.
void spalten_beschriften(report::DataReport &bericht, const QString &abschnitt,
                         const Spaltenvorgaben &vorgaben);
// Artikel_KZ_width0..4 / Artikel_KZ_left0..4 to text box and heading when above 0. Switches
// error skipping on at its first statement.
void spalten_platzieren(report::DataReport &bericht, const QString &abschnitt, Ablauf &ablauf);

// Hides the controls of Kopfteil when Check_Keine_Absender_adresse_anzeigen is exactly 1.
void absender_ausblenden(report::DataReport &bericht, const QString &abschnitt,
                         const QStringList &steuerelemente, const Ablauf &ablauf);

// BarCode_Rechnungnummer and BarCode_KU_NR: hidden without a bar-code font or when their switch
// is 0, else in the bar-code font (size first, then name).
void barcodes_einrichten(report::DataReport &bericht, const QString &abschnitt,
                         const Ablauf &ablauf);

// Sets Visible False on each control of the section, in order.
void ausblenden(report::DataReport &bericht, const QString &bereich,
                std::initializer_list<const char *> namen, const Ablauf &ablauf = {});
void beschriften(report::DataReport &bericht, const QString &bereich, const QString &name,
                 const QString &text, const Ablauf &ablauf = {});

// MwSt_Satz_1 / MwSt_Satz_2 without blanks at either end, after mwst_saetze_laden.
QString satz_a();
QString satz_b();

// True when Check_MwSt_ausblenden_inFormularen_Drucken reads as exactly 1.
bool mwst_ausblenden_gewaehlt();

// The answer of every designer to a long report job: asks at 30 and 45 seconds whether to
// cancel, cancels at 60.
void verarbeitungszeit_pruefen(int Seconds, bool &Cancel);

} // namespace berichte
