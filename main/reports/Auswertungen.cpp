/*
 * Runs the sales evaluation window: the input on the first tab becomes a statement with bound
 * values, whose rows go to a grid and whose totals go to labels and a chart. Up to two queries
 * stand side by side; slot 0 or 1 picks the matching entry in the control arrays and in gebaut_,
 * einzelliste_ and listen_. Abfrage_Nr says which slot the next start with typed fields fills. The
 * constructor creates the pages and connects them, Form_Load then fills lists and defaults, and a
 * finished evaluation stays locked until cmd_Eingabe_Auswertung_1_NEU_Click resets it.
 */
#include "main/reports/Auswertungen.h"

#include "main/core/auswahllisten.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/exchange/Datenexport.h"
#include "main/reports/fensterdruck.h"
#include "platform/ado/connection.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/recordsetsource.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QStyle>

namespace auswertung {

// Hands out one object created at the first call, so hooks set from outside are seen by the
// window. A hook may be left unset: the window tests each one before calling it.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

} // namespace auswertung

namespace {

// The entry of the saved-query list that stands for the typed fields. Starting, deleting and
// showing the field panel compare the box's text with it, so the list entry and the comparisons
// have to use this same constant.
const QString benutzerdefiniert = QStringLiteral("Benutzerdefiniert");
const QString einzelliste = QStringLiteral("Einzelliste");
const QString summenergebnis = QStringLiteral("Summenergebnis");
// The configuration section in which the chosen printer is written on unload and looked up on
// load.
const QString sektion = QStringLiteral("Auswertungen");

// These texts are not mere captions: filter() passes the chosen one on as the operator, so a
// changed wording changes what the query builder receives.
const QStringList operatoren = {QStringLiteral("enthält"), QStringLiteral("enthält nicht"),
                                QStringLiteral("lautet genau"), QStringLiteral("lautet nicht")};

} // namespace

// Places controls in twips on a parent.
class Auswertungen::Bau
{
public:
    // The target becomes the parent of the widgets made here, and positions count from its upper
    // left corner. A nested frame therefore needs a Bau of its own.
    Bau(Auswertungen &f, QWidget *ziel)
        : form(f)
        , eltern(ziel)
    { }

    QLabel *text(const QString &t, int x, int y, int w, int h = 255)
    {
        auto *l = new QLabel(t, eltern);
        l->setGeometry(forms::twipsRect(x, y, w, h));
        // A label higher than 300 twips may wrap: the 480 high headings do, the default height of
        // 255 stays on one line.
        if (h > 300)
            l->setWordWrap(true);
        return l;
    }
    // Sets name and place but no parent, so the widget must already have been constructed with
    // one. It returns the type it was given, which lets a call stand inside an assignment or an
    // add to a control array; members of such arrays pass an empty name.
    template<class T> T *setzen(T *w, const char *name, int x, int y, int wd, int h = 315)
    {
        w->setObjectName(QString::fromUtf8(name));
        w->setGeometry(forms::twipsRect(x, y, wd, h));
        return w;
    }
    forms::ComboBox *combo(const char *name, int x, int y, int w, const QStringList &eintraege = {})
    {
        auto *c = setzen(new forms::ComboBox(eltern), name, x, y, w);
        // Editable, because the window sets its defaults with setEditText, which needs an edit
        // field and takes a text whether or not it is an entry. NoInsert keeps the Enter key from
        // adding typed text to the list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const QString &e : eintraege)
            c->AddItem(e);
        return c;
    }
    QLineEdit *feld(const char *name, int x, int y, int w)
    {
        return setzen(new QLineEdit(eltern), name, x, y, w);
    }
    forms::DatePicker *datum(const char *name, int x, int y)
    {
        return setzen(new forms::DatePicker(eltern), name, x, y, 1400);
    }
    // Takes at most two characters and hands them on as typed. In each time array index 0 is read
    // as the hour and index 1 as the minute, so both have to be added under these numbers.
    QLineEdit *uhr(forms::ControlArray<QLineEdit> &feld, int index, const char *vorgabe, int x,
                   int y)
    {
        auto *e = new QLineEdit(QString::fromLatin1(vorgabe), eltern);
        e->setGeometry(forms::twipsRect(x, y, 375, 315));
        e->setMaxLength(2);
        return feld.add(index, e);
    }
    // Beginn/Ende with day, hour and minute.
    void zeitraum(const char *name_von, forms::DatePicker *&von, forms::ControlArray<QLineEdit> &zv,
                  const char *name_bis, forms::DatePicker *&bis, forms::ControlArray<QLineEdit> &zb,
                  int x, int y)
    {
        // Both rows are placed relative to x and y: with 60 and 60, as in the frame of the
        // standard evaluations, the start date lies at 780, 60 and the end date at 780, 450.
        text(QStringLiteral("Beginn:"), x, y + 30, 700);
        von = datum(name_von, x + 720, y);
        uhr(zv, 0, "00", x + 2200, y);
        text(QStringLiteral(":"), x + 2600, y + 30, 90);
        uhr(zv, 1, "00", x + 2700, y);
        text(QStringLiteral("Uhr"), x + 3120, y + 30, 400);
        text(QStringLiteral("Ende:"), x, y + 420, 700);
        bis = datum(name_bis, x + 720, y + 390);
        // Together with 00:00 for the start, 23:59 makes the range take in its last day up to the
        // final minute instead of ending as that day begins.
        uhr(zb, 0, "23", x + 2200, y + 390);
        text(QStringLiteral(":"), x + 2600, y + 420, 90);
        uhr(zb, 1, "59", x + 2700, y + 390);
        text(QStringLiteral("Uhr"), x + 3120, y + 420, 400);
    }

    Auswertungen &form;
    QWidget *eltern;
};

// The control arrays start out with the window and their name and hold no controls yet; the seite_
// methods add these under their index. Access by index, as in Form_Load or summen_leeren, is
// possible only after that.
Auswertungen::Auswertungen()
    : SSTab1(new QTabWidget(this))
    , Option_Abfrage_Art(this, QStringLiteral("Option_Abfrage_Art"))
    , txt_Zeit_vordef_von(this, QStringLiteral("txt_Zeit_vordef_von"))
    , txt_Zeit_vordef_bis(this, QStringLiteral("txt_Zeit_vordef_bis"))
    , txt_Zeit_von(this, QStringLiteral("txt_Zeit_von"))
    , txt_Zeit_bis(this, QStringLiteral("txt_Zeit_bis"))
    , Option_sortierung_richtung(this, QStringLiteral("Option_sortierung_richtung"))
    , lbl_Mitarbeiter(this, QStringLiteral("lbl_Mitarbeiter"))
    , lbl_brutto(this, QStringLiteral("lbl_brutto"))
    , lbl_netto(this, QStringLiteral("lbl_netto"))
    , lbl_MwSt_Summe(this, QStringLiteral("lbl_MwSt_Summe"))
    , lbl_brutto_16(this, QStringLiteral("lbl_brutto_16"))
    , lbl_netto_16(this, QStringLiteral("lbl_netto_16"))
    , lbl_MwSt_16(this, QStringLiteral("lbl_MwSt_16"))
    , lbl_brutto_7(this, QStringLiteral("lbl_brutto_7"))
    , lbl_netto_7(this, QStringLiteral("lbl_netto_7"))
    , lbl_MwSt_7(this, QStringLiteral("lbl_MwSt_7"))
    , lbl_netto_0(this, QStringLiteral("lbl_netto_0"))
    , lbl_angebotsgebuehr(this, QStringLiteral("lbl_angebotsgebuehr"))
    , lbl_verkaufsprovision(this, QStringLiteral("lbl_verkaufsprovision"))
    , lbl_summe_gebuehren(this, QStringLiteral("lbl_summe_gebuehren"))
    , lbl_Posten_Summe_porto(this, QStringLiteral("lbl_Posten_Summe_porto"))
    , lbl_EK(this, QStringLiteral("lbl_EK"))
    , lbl_MwSt_Summe_EK(this, QStringLiteral("lbl_MwSt_Summe_EK"))
    , lbl_Gewinn(this, QStringLiteral("lbl_Gewinn"))
    , Frame_MwST_Satz_1(this, QStringLiteral("Frame_MwST_Satz_1"))
    , Frame_MwST_Satz_2(this, QStringLiteral("Frame_MwST_Satz_2"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
    , RMChart_Verkauf_7_16_Relation(this, QStringLiteral("RMChart_Verkauf_7_16_Relation"))
    , cmd_DRUCK_RMChart_Verkauf_7_16_Relation(
          this, QStringLiteral("cmd_DRUCK_RMChart_Verkauf_7_16_Relation"))
    , cmd_SAVE_RMChart_Verkauf_7_16_Relation(
          this, QStringLiteral("cmd_SAVE_RMChart_Verkauf_7_16_Relation"))
    , lbl_Mitarbeiter2(this, QStringLiteral("lbl_Mitarbeiter2"))
    , grdDataGrid(this, QStringLiteral("grdDataGrid"))
    , cmd_export_grid_to_csv(this, QStringLiteral("cmd_export_grid_to_csv"))
    , CSV_Export_Neu(this, QStringLiteral("CSV_Export_Neu"))
{
    setWindowTitle(QStringLiteral("Auswertungen"));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(0, 0, 14610, 8880));
    seite_abfrage();
    seite_summen();
    seite_liste();
    resize(forms::twipsRect(0, 0, 14610, 8880).size());
    // Has to come after the three pages: it passes the widget pointers on to be connected, and
    // these are set while the pages are built.
    verbinden();
}

Auswertungen::~Auswertungen() = default;

// Builds the input tab. The frames for standard evaluations and for own queries occupy the same
// rectangle, and Option_Abfrage_Art_Click shows one of the two. Inside the second frame the filter
// fields sit on a panel of their own, so they can disappear while the row with the query's name
// stays.
void Auswertungen::seite_abfrage()
{
    auto *seite = new QWidget;
    SSTab1->addTab(seite, QStringLiteral("Abfrage erstellen"));
    Bau b(*this, seite);
    b.text(QStringLiteral("Verkaufsdatei Statistik:"), 120, 120, 2400);
    b.text(QStringLiteral("Mandant:"), 2640, 120, 900);
    lbl_Mandant_Name =
        b.setzen(new QLabel(QStringLiteral("-"), seite), "lbl_Mandant_Name", 3600, 120, 6000, 255);
    // Qt makes radio buttons exclusive among those with the same parent. This pair sits on the
    // page and the pair for the sort direction on the field panel, so choosing in one does not
    // clear the other.
    Option_Abfrage_Art.add(
        0,
        b.setzen(new QRadioButton(
                     QStringLiteral("eine der verfügbaren Standard Auswertungen auswählen"), seite),
                 "", 120, 480, 9000, 300));
    Option_Abfrage_Art.add(
        1,
        b.setzen(new QRadioButton(QStringLiteral("eine eigene Abfrage erstellen bzw. eine "
                                                 "bereits gespeicherte Abfrage wieder "
                                                 "verwenden:"),
                                  seite),
                 "", 120, 800, 9000, 300));

    // Standard evaluations.
    Frame_Auswertung_1_standard_auswertungen = b.setzen(
        new QGroupBox(seite), "Frame_Auswertung_1_standard_auswertungen", 120, 1200, 14280, 6600);
    {
        Bau s(*this, Frame_Auswertung_1_standard_auswertungen);
        Combo_vordefinierte_abfrage = s.combo("Combo_vordefinierte_abfrage", 240, 360, 13800);
        s.text(QStringLiteral("Bitte wählen Sie eine der verfügbaren Standard Auswertungen und "
                              "klicken Sie anschließend auf [weiter]"),
               240, 840, 13800);
        // No member points to this widget: Form_Load finds it by its object name to round the
        // corners, so the name must be the same in both places.
        auto *periode = s.setzen(new QWidget(Frame_Auswertung_1_standard_auswertungen),
                                 "Picture_datum_wahl_vordef_auswertungen", 240, 1320, 3800, 900);
        Bau p(*this, periode);
        p.zeitraum("txt_DATUM_vordef_von", txt_DATUM_vordef_von, txt_Zeit_vordef_von,
                   "txt_DATUM_vordef_bis", txt_DATUM_vordef_bis, txt_Zeit_vordef_bis, 60, 60);
    }

    // Own query.
    Frame_Auswertung_1_Benutzerdefinierte_Eingabe =
        b.setzen(new QGroupBox(seite), "Frame_Auswertung_1_Benutzerdefinierte_Eingabe", 120, 1200,
                 14280, 6600);
    Bau e(*this, Frame_Auswertung_1_Benutzerdefinierte_Eingabe);
    e.text(QStringLiteral("Abfrage:"), 240, 270, 900);
    Combo_Abfrage_Name = e.combo("Combo_Abfrage_Name", 1200, 240, 4200);
    cmd_gespeicherte_Abfrage_laden =
        e.setzen(new QPushButton(Frame_Auswertung_1_Benutzerdefinierte_Eingabe),
                 "cmd_gespeicherte_Abfrage_laden", 5460, 225, 375, 345);
    cmd_gespeicherte_Abfrage_laden->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmd_gespeicherte_Abfrage_laden->setToolTip(
        QStringLiteral("Liste der gespeicherten Auswertungen neu laden"));
    cmd_gespeicherte_Abfrage_loeschen =
        e.setzen(new QPushButton(Frame_Auswertung_1_Benutzerdefinierte_Eingabe),
                 "cmd_gespeicherte_Abfrage_loeschen", 5880, 225, 375, 345);
    cmd_gespeicherte_Abfrage_loeschen->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmd_gespeicherte_Abfrage_loeschen->setToolTip(
        QStringLiteral("Auswertung gespeicherte Abfrage löschen"));
    e.text(QStringLiteral("Abfragetyp:"), 6600, 270, 1200);
    // The text shown here goes into the record when a query is saved, and a finished run sets it
    // to the totals view.
    Combo_Auswertung_1_Ansicht =
        e.combo("Combo_Auswertung_1_Ansicht", 7860, 240, 2400, {einzelliste, summenergebnis});

    // Hidden when a saved query is picked, since such a query brings its own filter and the fields
    // would have no effect on it.
    Picture_benutzerdefinierte_auswertung =
        e.setzen(new QWidget(Frame_Auswertung_1_Benutzerdefinierte_Eingabe),
                 "Picture_benutzerdefinierte_auswertung", 120, 720, 14040, 5760);
    Bau p(*this, Picture_benutzerdefinierte_auswertung);
    // Invoice data.
    p.text(QStringLiteral("Verkäufe nach Rechnungsstatus und Verkaufsdatum eingrenzen:"), 0, 0,
           4500, 480);
    // Columns of the left block in twips: captions at lx, boxes at cx with the width cw. The
    // customer block counts from kx and the article block from ax and af in the same way.
    const int lx = 0, cx = 1500, cw = 2900;
    p.text(QStringLiteral("Rechnung Status:"), lx, 570, 1450);
    Combo_Rechnung_Status = p.combo("Combo_Rechnung_Status", cx, 540, cw);
    p.text(QStringLiteral("Zahlung Status:"), lx, 930, 1450);
    Combo_Zahlung_Status = p.combo("Combo_Zahlung_Status", cx, 900, cw);
    p.text(QStringLiteral("Verkaufsart:"), lx, 1290, 1450);
    Combo_Verkaufsart = p.combo("Combo_Verkaufsart", cx, 1260, cw);
    p.text(QStringLiteral("Datum:"), lx, 1650, 1450);
    Combo_suche_nach_Datum = p.combo("Combo_suche_nach_Datum", cx, 1620, cw);
    Picture_Datum_Wahl = p.setzen(new QWidget(Picture_benutzerdefinierte_auswertung),
                                  "Picture_Datum_Wahl", 0, 2010, 4400, 840);
    {
        Bau d(*this, Picture_Datum_Wahl);
        d.zeitraum("txt_DATUM_von", txt_DATUM_von, txt_Zeit_von, "txt_DATUM_bis", txt_DATUM_bis,
                   txt_Zeit_bis, 0, 30);
    }
    // Customer data.
    const int kx = 4700;
    p.text(QStringLiteral("Nur Verkäufe von bestimmten Käufern berücksichtigen:"), kx, 0, 4500,
           480);
    p.text(QStringLiteral("Kunde:"), kx, 570, 1000);
    Combo_Name = p.combo("Combo_Name", kx + 1000, 540, 1000);
    Combo_Name_EXAKTE_SUCHE = p.combo("Combo_Name_EXAKTE_SUCHE", kx + 2040, 540, 1300, operatoren);
    txt_Name = p.feld("txt_Name", kx + 3380, 540, 1200);
    p.text(QStringLiteral("Kontkakt:"), kx, 930, 1000);
    Combo_Tel_Mail_Fax = p.combo("Combo_Tel_Mail_Fax", kx + 960, 900, 1070);
    Combo_Tel_Mail_Fax_EXAKTE_SUCHE =
        p.combo("Combo_Tel_Mail_Fax_EXAKTE_SUCHE", kx + 2040, 900, 1300, operatoren);
    txt_Tel_Mail_Fax = p.feld("txt_Tel_Mail_Fax", kx + 3380, 900, 1200);
    // Builds one customer row and stores the new widgets through the reference parameters, that
    // is, in the members. With kx at 4700 the operator lies at 6740 and the text at 8080, in line
    // with the two rows above; the caption is set 30 twips lower to meet the text's height.
    const auto zeile = [&](const char *titel, const char *op, const char *wert, int y,
                           forms::ComboBox *&combo, QLineEdit *&feld, QStringList eintraege) {
        p.text(QString::fromUtf8(titel), kx, y + 30, 1000);
        combo = p.combo(op, kx + 2040, y, 1300, eintraege);
        feld = p.feld(wert, kx + 3380, y, 1200);
    };
    // Postcode and town offer a match on the beginning as their first entry, ahead of the four
    // general operators; district and country have just those four.
    zeile("PLZ, Ort:", "Combo_PLZ_EXAKTE_SUCHE", "txt_PLZ", 1260, Combo_PLZ_EXAKTE_SUCHE, txt_PLZ,
          QStringList {QStringLiteral("beginnt mit")} + operatoren);
    zeile("Ort:", "Combo_ORT_EXAKTE_SUCHE", "txt_Ort", 1620, Combo_ORT_EXAKTE_SUCHE, txt_Ort,
          QStringList {QStringLiteral("beginnt mit")} + operatoren);
    zeile("Stadtteil:", "Combo_Stadtteil_EXAKTE_SUCHE", "txt_Stadtteil", 1980,
          Combo_Stadtteil_EXAKTE_SUCHE, txt_Stadtteil, operatoren);
    zeile("Land:", "Combo_Land_EXAKTE_SUCHE", "txt_land", 2340, Combo_Land_EXAKTE_SUCHE, txt_land,
          operatoren);
    // Staff.
    p.text(QStringLiteral("Verkäufer:"), kx, 2910, 1000);
    Combo_Mitarbeiter = p.combo("Combo_Mitarbeiter", kx + 1000, 2880, 2340);
    lbl_Mitarbeiter_ID = p.setzen(new QLabel(Picture_benutzerdefinierte_auswertung),
                                  "lbl_Mitarbeiter_ID", kx + 3380, 2910, 1200, 255);
    p.text(QStringLiteral("Arbeitsplatz:"), kx, 3270, 1000);
    txt_Arbeitsplatz = p.feld("txt_Arbeitsplatz", kx + 1000, 3240, 2340);
    // Articles.
    const int ax = 9500, af = 11100, aw = 2900;
    p.text(QStringLiteral("Verkäufe nur von bestimmten Artikeln oder Preisen der Verkaufstabelle "
                          "filtern:"),
           ax, 0, 4500, 480);
    // The caption may be 1560 twips wide because the field begins 1600 to the right of it, at
    // 11100 against 9500.
    const auto artikelzeile = [&](const char *titel, const char *name, int y) {
        p.text(QString::fromUtf8(titel), ax, y + 30, 1560);
        return p.feld(name, af, y, aw);
    };
    txt_artikelbezeichnung = artikelzeile("Artikelbezeichnung:", "txt_artikelbezeichnung", 540);
    txt_Artikel_vk_brutto = artikelzeile("VK Brutto:", "txt_Artikel_vk_brutto", 900);
    txt_EAN = artikelzeile("EAN:", "txt_EAN", 1260);
    txt_ArtikelNR = artikelzeile("Artikel Nr.:", "txt_ArtikelNR", 1620);
    txt_Lagerort = artikelzeile("Lagerort", "txt_Lagerort", 1980);
    p.text(QStringLiteral("Verkäufe nach weiteren Kriterien der Artikeldatenbank filtern:"), ax,
           2400, 4500, 480);
    p.text(QStringLiteral("Kategorie"), ax, 2940, 900);
    Kategorie_Nr = p.combo("Kategorie_Nr", ax + 900, 2910, 660,
                           {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    Combo_Kategorie = p.combo("Combo_Kategorie", af, 2910, aw);
    Combo_Kategorie->setToolTip(QStringLiteral("Artikel Kategorie"));
    p.text(QStringLiteral("Achtung: Es werden dann auch nur noch Verkäufe mit Artikeln angezeigt, "
                          "welche tatsächlich in der Artikeldatenbank existieren."),
           ax, 3270, 4500, 600);
    // Rates, sort order, save.
    p.text(QStringLiteral("MwSt. 1 "), 0, 3690, 900);
    // The two rates have two uses: anzeigen reads them to split the totals, and
    // satzrahmen_beschriften writes them into the frame titles of the totals tab.
    Combo_MwST_Satz_1 = p.combo("Combo_MwST_Satz_1", 900, 3660, 900);
    p.text(QStringLiteral("MwSt. 2"), 2000, 3690, 900);
    Combo_MwST_Satz_2 = p.combo("Combo_MwST_Satz_2", 2900, 3660, 900);
    for (forms::ComboBox *c : {Combo_MwST_Satz_1, Combo_MwST_Satz_2})
        c->setToolTip(QStringLiteral("MwSt. in %"));
    p.text(QStringLiteral("Sortierung:"), kx, 3690, 1000);
    Combo_sortierung_nach_spalte = p.combo("Combo_sortierung_nach_spalte", kx + 1000, 3660, 3580,
                                           auswertung::sortierspalten());
    // Index 0 is descending and index 1 ascending; filter() derives the direction from index 1, so
    // the two numbers must not be swapped.
    Option_sortierung_richtung.add(0,
                                   p.setzen(new QRadioButton(QStringLiteral("absteigend"),
                                                             Picture_benutzerdefinierte_auswertung),
                                            "", kx + 1000, 4020, 1500, 300));
    Option_sortierung_richtung.add(1,
                                   p.setzen(new QRadioButton(QStringLiteral("aufsteigend"),
                                                             Picture_benutzerdefinierte_auswertung),
                                            "", kx + 2600, 4020, 1500, 300));
    Option_sortierung_richtung(0)->setChecked(true);
    cmd_Eingabe_Auswertung_1_Speichern =
        p.setzen(new QPushButton(QStringLiteral("&Abfrage speichern"),
                                 Picture_benutzerdefinierte_auswertung),
                 "cmd_Eingabe_Auswertung_1_Speichern", ax, 4020, 2400, 420);
    // Stays off until a run with typed fields has finished, because saving takes the filters kept
    // by that run and not the current content of the fields.
    cmd_Eingabe_Auswertung_1_Speichern->setEnabled(false);

    cmd_Eingabe_Auswertung_1_NEU =
        b.setzen(new QPushButton(QStringLiteral("Ausgabe zurücksetzen"), seite),
                 "cmd_Eingabe_Auswertung_1_NEU", 9600, 7920, 2400, 420);
    cmd_Eingabe_Auswertung_1_Start =
        b.setzen(new QPushButton(QStringLiteral("&weiter"), seite),
                 "cmd_Eingabe_Auswertung_1_Start", 12120, 7920, 2280, 420);
}

// Builds the totals tab with one panel per query. Both come from the same loop, so index n means
// the same query in each array of figures, frames, charts and buttons.
void Auswertungen::seite_summen()
{
    auto *seite = new QWidget;
    SSTab1->addTab(seite, QStringLiteral("Summen Ergebnis"));
    Bau b(*this, seite);
    auto *rahmen = b.setzen(new QGroupBox(QStringLiteral("Summenergebnis"), seite),
                            "Frame_Summenergebnis", 120, 60, 14280, 7500);
    int waehrung = 0;
    for (int n = 0; n < 2; ++n) {
        auto *panel = b.setzen(new QWidget(rahmen), n == 0 ? "Picture4" : "Picture3",
                               120 + n * 7080, 240, 6960, 7140);
        Bau p(*this, panel);
        p.text(n == 0 ? QStringLiteral("Abfrage 1:") : QStringLiteral("Abfrage 2:"), 0, 0, 1500);
        lbl_Mitarbeiter.add(
            n, p.setzen(new QLabel(QStringLiteral("Mitarbeiter:"), panel), "", 1560, 0, 5300, 255));
        // Shown by abfrage_erstellen when the query is limited to an employee.
        lbl_Mitarbeiter(n)->hide();
        // A frame of figure rows: caption, amount, currency.
        const auto gruppe = [&](QGroupBox *box, int x, int y, int zeilen) {
            // The height follows from the rows: three rows give 300 + 3 * 300 = 1200 twips. A
            // frame at 330 thus ends at 1530 and the next one at 1620 leaves a gap of 90, so a
            // further row means moving the frames below it.
            box->setParent(panel);
            box->setGeometry(forms::twipsRect(x, y, 3400, 300 + zeilen * 300));
            return box;
        };
        const auto zahlzeile = [&](QGroupBox *box, int i, const QString &titel,
                                   forms::ControlArray<QLabel> &feld) {
            // The box is the parent and owns the labels. The caption label is returned so that the
            // caller can still give it a tooltip, as the profit row does.
            auto *t = new QLabel(titel, box);
            t->setGeometry(forms::twipsRect(90, 270 + i * 300, 1800, 255));
            auto *w = new QLabel(QStringLiteral("0,00"), box);
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w->setGeometry(forms::twipsRect(1900, 270 + i * 300, 1000, 255));
            feld.add(n, w);
            auto *k = new QLabel(QStringLiteral("€"), box);
            k->setGeometry(forms::twipsRect(2940, 270 + i * 300, 400, 255));
            // The currency labels are numbered through both panels instead of by query. One panel
            // has 3 + 3 + 3 + 1 + 4 + 3 = 17 rows, so the first takes 0 to 16 and the second 17 to
            // 33.
            Waehrung_Kurzname.add(waehrung++, k);
            return t;
        };
        auto *gesamt = gruppe(new QGroupBox(QStringLiteral("Verkäufe Gesamt")), 0, 330, 3);
        zahlzeile(gesamt, 0, QStringLiteral("Brutto Gesamt:"), lbl_brutto);
        zahlzeile(gesamt, 1, QStringLiteral("Netto Gesamt:"), lbl_netto);
        zahlzeile(gesamt, 2, QStringLiteral("Summe MwSt.:"), lbl_MwSt_Summe);
        // The percentages in these titles and in the label names are starting values:
        // satzrahmen_beschriften replaces the titles, and the labels ending in 16 and 7 receive
        // the first and the second chosen rate, whatever it is.
        auto *satz1 = Frame_MwST_Satz_1.add(
            n, gruppe(new QGroupBox(QStringLiteral("Verkäufe mit 16% MwSt.")), 0, 1620, 3));
        zahlzeile(satz1, 0, QStringLiteral("Brutto:"), lbl_brutto_16);
        zahlzeile(satz1, 1, QStringLiteral("Netto:"), lbl_netto_16);
        zahlzeile(satz1, 2, QStringLiteral("MwSt. :"), lbl_MwSt_16);
        auto *satz2 = Frame_MwST_Satz_2.add(
            n, gruppe(new QGroupBox(QStringLiteral("Verkäufe mit 7% MwSt.")), 0, 2910, 3));
        zahlzeile(satz2, 0, QStringLiteral("Brutto:"), lbl_brutto_7);
        zahlzeile(satz2, 1, QStringLiteral("Netto:"), lbl_netto_7);
        zahlzeile(satz2, 2, QStringLiteral("MwSt. :"), lbl_MwSt_7);
        auto *ohne = gruppe(new QGroupBox(QStringLiteral("Verkäufe ohne MwSt.")), 0, 4200, 1);
        zahlzeile(ohne, 0, QStringLiteral("Netto:"), lbl_netto_0);
        auto *gebuehren = gruppe(new QGroupBox(n == 0 ? QStringLiteral("Gebühren")
                                                      : QStringLiteral("Gebühren / Unkosten")),
                                 3520, 330, 4);
        zahlzeile(gebuehren, 0, QStringLiteral("Angebotsgebühr:"), lbl_angebotsgebuehr);
        zahlzeile(gebuehren, 1, QStringLiteral("Verkaufsprovision:"), lbl_verkaufsprovision);
        zahlzeile(gebuehren, 2, QStringLiteral("Summe:"), lbl_summe_gebuehren);
        zahlzeile(gebuehren, 3, QStringLiteral("Versandkosten:"), lbl_Posten_Summe_porto);
        auto *gewinn =
            gruppe(new QGroupBox(QStringLiteral("Gewinn auf Einkaufspreis")), 3520, 1920, 3);
        zahlzeile(gewinn, 0, QStringLiteral("EK Gesamt"), lbl_EK);
        zahlzeile(gewinn, 1, QStringLiteral("Summe MwSt. auf EK"), lbl_MwSt_Summe_EK);
        zahlzeile(gewinn, 2, QStringLiteral("Gewinn/Verlust:"), lbl_Gewinn)
            ->setToolTip(QStringLiteral("Gewinn berechnet aus Verkaufspreis  Gesamt (Netto) - "
                                        "Einkaufspreis Gesamt (Netto)"));
        auto *grafik = p.setzen(new QGroupBox(panel), "", 3520, 3240, 3400, 2940);
        Bau g(*this, grafik);
        RMChart_Verkauf_7_16_Relation.add(
            n, g.setzen(new chart::RMChart(grafik), "", 100, 150, 3150, 2250));
        // No figures exist yet; summen_leeren returns the chart to this hidden state.
        RMChart_Verkauf_7_16_Relation(n)->hide();
        cmd_DRUCK_RMChart_Verkauf_7_16_Relation.add(
            n,
            g.setzen(new QPushButton(QStringLiteral("&Druck"), grafik), "", 100, 2460, 1500, 375));
        cmd_SAVE_RMChart_Verkauf_7_16_Relation.add(
            n,
            g.setzen(new QPushButton(QStringLiteral("&Speichern"), grafik), "", 1700, 2460, 1500,
                     375));
    }
    // Printer choice and button share one frame so that cmd_drucken_Click can take both out of the
    // printed picture with a single hide.
    Frame_Print = b.setzen(new QGroupBox(QStringLiteral("Drucken"), seite), "Frame_Print", 120,
                           7620, 5400, 720);
    Bau d(*this, Frame_Print);
    Combo_Drucker_Auswahl = d.combo("Combo_Drucker_Auswahl", 120, 270, 4500);
    cmd_drucken = d.setzen(new QPushButton(Frame_Print), "cmd_drucken", 4740, 240, 480, 375);
    cmd_drucken->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_drucken->setToolTip(QStringLiteral("Drucken"));
    for (int i = waehrung; i < 34; ++i) {
        auto *k = new QLabel(QStringLiteral("€"), seite);
        k->hide();
        Waehrung_Kurzname.add(i, k);
    }
}

// Builds the list tab with one grid per query and, above each grid, the two export buttons that
// belong to it.
void Auswertungen::seite_liste()
{
    auto *seite = new QWidget;
    SSTab1->addTab(seite, QStringLiteral("Einzel Liste Ergebnis"));
    Bau b(*this, seite);
    auto *rahmen = b.setzen(new QGroupBox(QStringLiteral("Einzel Liste"), seite),
                            "Frame_einzelliste", 120, 60, 14280, 8200);
    Bau r(*this, rahmen);
    for (int n = 0; n < 2; ++n) {
        // The second half lies 3960 twips lower: the first grid ends at 300 + 300 + 3480 = 4080,
        // and the second pair of buttons starts at 4260 - 60 = 4200, so the halves do not overlap.
        const int y = 300 + n * 3960;
        r.text(n == 0 ? QStringLiteral("Abfrage 1:") : QStringLiteral("Abfrage 2:"), 120, y, 1500);
        lbl_Mitarbeiter2.add(
            n,
            r.setzen(new QLabel(QStringLiteral("Mitarbeiter:"), rahmen), "", 1680, y, 6000, 255));
        lbl_Mitarbeiter2(n)->hide();
        grdDataGrid.add(n, r.setzen(new forms::DataGrid(rahmen), "", 120, y + 300, 14040, 3480));
        cmd_export_grid_to_csv.add(
            n,
            r.setzen(new QPushButton(QStringLiteral("Liste als csv exportieren"), rahmen), "",
                     10920, y - 60, 3240, 345));
        CSV_Export_Neu.add(
            n,
            r.setzen(new QPushButton(QStringLiteral("individuellen CSV Export erstellen"), rahmen),
                     "", 7740, y - 60, 3120, 345));
        CSV_Export_Neu(n)->setToolTip(
            QStringLiteral("Die Auswertung in eine CSV Datei exportieren. Weitere Ausgabefelder "
                           "können  gg. konfiguriert werden..."));
        // One source per slot, owned by the window and kept for its lifetime. anzeigen puts a new
        // recordset into it, and a reset merely detaches it from the grid.
        listen_[std::size_t(n)] = new forms::RecordsetSource({}, this);
    }
}

// Connects the controls to their handlers. For control arrays, wire hands over index and control,
// and the inner lambda copies the index: it runs long after the outer call has ended, when a
// reference to it would be dangling.
void Auswertungen::verbinden()
{
    Option_Abfrage_Art.wire([this](int index, QRadioButton *option) {
        forms::onClick(option, this, [this, index] { Option_Abfrage_Art_Click(index); });
    });
    forms::onClick(cmd_Eingabe_Auswertung_1_Start, this,
                   [this] { cmd_Eingabe_Auswertung_1_Start_Click(); });
    forms::onClick(cmd_Eingabe_Auswertung_1_NEU, this,
                   [this] { cmd_Eingabe_Auswertung_1_NEU_Click(); });
    // Picking a saved name hides the filter fields and picking the entry for own queries brings
    // them back.
    forms::onClick(Combo_Abfrage_Name, this, [this] {
        Picture_benutzerdefinierte_auswertung->setVisible(Combo_Abfrage_Name->currentText()
                                                          == benutzerdefiniert);
    });
    // filter() takes the invoice status from this member and not from the box, so a selection has
    // to be copied here to have an effect.
    forms::onClick(Combo_Rechnung_Status, this,
                   [this] { Rechnung_Status_Wahl = Combo_Rechnung_Status->currentText(); });
    // The date and time fields matter for this one choice, so they are hidden for the others.
    forms::onClick(Combo_suche_nach_Datum, this, [this] {
        Picture_Datum_Wahl->setVisible(Combo_suche_nach_Datum->currentText()
                                       == QLatin1String("von Datum bis Datum"));
    });
    // For a search by ID the operator is taken out of sight; filter() still passes on the text the
    // hidden box holds.
    forms::onClick(Combo_Name, this, [this] {
        Combo_Name_EXAKTE_SUCHE->setVisible(Combo_Name->currentText() != QLatin1String("ID"));
    });
    forms::onClick(Combo_MwST_Satz_1, this, [this] { satzrahmen_beschriften(); });
    forms::onClick(Combo_MwST_Satz_2, this, [this] { satzrahmen_beschriften(); });
    // Val reads the number without its leading zero, so the entry 02 loads the list named
    // Kategorie2. filter() converts the box in the same way.
    forms::onClick(Kategorie_Nr, this, [this] {
        Public::kategorien_liste_laden(
            *Combo_Kategorie,
            QStringLiteral("Kategorie")
                + QString::number(int(text::Val(Kategorie_Nr->currentText()))));
    });
    forms::onClick(Combo_Mitarbeiter, this, [this] { mitarbeiter_suchen(); });
    forms::onClick(cmd_gespeicherte_Abfrage_laden, this, [this] { abfragen_laden(); });
    forms::onClick(cmd_gespeicherte_Abfrage_loeschen, this, [this] { abfrage_loeschen(); });
    forms::onClick(cmd_Eingabe_Auswertung_1_Speichern, this, [this] { abfrage_speichern(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    cmd_DRUCK_RMChart_Verkauf_7_16_Relation.wire([this](int n, QPushButton *b) {
        forms::onClick(b, this, [this, n] { cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click(n); });
    });
    cmd_SAVE_RMChart_Verkauf_7_16_Relation.wire([this](int n, QPushButton *b) {
        forms::onClick(b, this, [this, n] { cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click(n); });
    });
    CSV_Export_Neu.wire([this](int n, QPushButton *b) {
        forms::onClick(b, this, [this, n] { CSV_Export_Neu_Click(n); });
    });
    cmd_export_grid_to_csv.wire([this](int n, QPushButton *b) {
        forms::onClick(b, this, [this, n] { cmd_export_grid_to_csv_Click(n); });
    });
}

// Fills lists and defaults once the controls exist. The boxes get their entries first and their
// text afterwards, because a Qt combo box makes the first entry added to an empty list the current
// one, which would replace a text set before.
void Auswertungen::Form_Load()
{
    if (auswertung::umgebung().taskmanager)
        auswertung::umgebung().taskmanager(fenstername);
    move(0, 0);
    Public::runde_ecken(
        findChild<QWidget *>(QStringLiteral("Picture_datum_wahl_vordef_auswertungen")), 20);
    SSTab1->setCurrentIndex(0);
    // Runs over the currency labels of both panels; without a configured currency the euro sign
    // stays.
    for (int i = 0; i < Waehrung_Kurzname.Count(); ++i)
        Waehrung_Kurzname(i)->setText(
            Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname);
    Combo_Abfrage_Name->setEditText(benutzerdefiniert);
    Combo_Auswertung_1_Ansicht->setEditText(einzelliste);
    for (const char *e : {"ALLE", "ERSTELLT", "OFFEN"})
        Combo_Rechnung_Status->AddItem(QString::fromLatin1(e));
    Combo_Rechnung_Status->setEditText(QStringLiteral("ALLE"));
    for (const char *e : {"alle", "GEBUCHT", "MAHNUNG_1", "MAHNUNG_2", "OFFEN", "STORNIERT"})
        Combo_Zahlung_Status->AddItem(QString::fromLatin1(e));
    Combo_Zahlung_Status->setEditText(QStringLiteral("GEBUCHT"));
    for (const char *e : {"ALLE", "Auktion", "Barverkauf", "Lagerverkauf"})
        Combo_Verkaufsart->AddItem(QString::fromLatin1(e));
    Combo_Verkaufsart->setEditText(QStringLiteral("ALLE"));
    // Works on a copy, sorted without regard to case; the text set below the loop decides what is
    // preselected, not the first entry.
    QStringList vorgaben = auswertung::datumsvorgaben();
    std::sort(vorgaben.begin(), vorgaben.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &e : vorgaben)
        Combo_suche_nach_Datum->AddItem(e);
    Combo_suche_nach_Datum->setEditText(QStringLiteral("ALLE"));
    Picture_Datum_Wahl->hide();
    for (const char *e : {"ID", "Name", "Name2"})
        Combo_Name->AddItem(QString::fromLatin1(e));
    Combo_Name->setEditText(QStringLiteral("Name"));
    for (const char *e : {"E-Mail", "Fax", "Mobil", "Telefon", "Telefon2"})
        Combo_Tel_Mail_Fax->AddItem(QString::fromLatin1(e));
    Combo_Tel_Mail_Fax->setEditText(QStringLiteral("E-Mail"));
    for (forms::ComboBox *c :
         {Combo_Name_EXAKTE_SUCHE, Combo_Tel_Mail_Fax_EXAKTE_SUCHE, Combo_ORT_EXAKTE_SUCHE,
          Combo_PLZ_EXAKTE_SUCHE, Combo_Stadtteil_EXAKTE_SUCHE, Combo_Land_EXAKTE_SUCHE})
        c->setEditText(QStringLiteral("lautet genau"));
    // The first sort column is the default, so the list of columns must not be empty.
    Combo_sortierung_nach_spalte->setEditText(auswertung::sortierspalten().front());
    saetze_vorbelegen();
    // The list loaded here belongs to the number 01 set in the next line. The category's text is
    // emptied afterwards, so the window opens without a category as filter.
    Public::kategorien_liste_laden(*Combo_Kategorie, QStringLiteral("Kategorie1"));
    Kategorie_Nr->setEditText(QStringLiteral("01"));
    Combo_Kategorie->setEditText(QString());
    for (const QString &s : auswertung::standardauswertungen())
        Combo_vordefinierte_abfrage->AddItem(s);
    // With the preset times the range runs from today 00:00 to tomorrow 23:59, the same for own
    // queries and for standard evaluations.
    const QDate heute = uhr::heute();
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_vordef_von})
        d->setValue(heute);
    for (forms::DatePicker *d : {txt_DATUM_bis, txt_DATUM_vordef_bis})
        d->setValue(heute.addDays(1));
    // An empty label counts as employee 0 in filter() until a name has been looked up.
    lbl_Mitarbeiter_ID->clear();
    Public::mitarbeiter_liste_laden(*Combo_Mitarbeiter);
    // Added by hand, as an entry for no restriction next to the loaded names.
    Combo_Mitarbeiter->AddItem(QStringLiteral("ALLE"));
    Combo_Mitarbeiter->setEditText(QStringLiteral("ALLE"));
    Abfrage_Nr = 0;
    lbl_Mandant_Name->setText(Hauptfenster::lbl_Mandant);
    for (int n = 0; n < 2; ++n)
        summen_leeren(n);
    Public::druckerliste_laden(Combo_Drucker_Auswahl);
    Combo_Drucker_Auswahl->setEditText(
        Public::config_ini_lesen(sektion, QStringLiteral("Combo_Drucker_Auswahl")));
    // Also sets the name box to the entry for own queries and shows the field panel, which the
    // option chosen next needs as its starting state.
    abfragen_laden();
    Option_Abfrage_Art(1)->setChecked(true);
    // Qt sends no clicked signal when a button is checked by code, so the handler that shows the
    // right frame is called directly.
    Option_Abfrage_Art_Click(1);
}

// Stores the printer for the next load and signs the window off. The parameter is left untouched,
// so closing is not refused here.
void Auswertungen::Form_Unload(bool &)
{
    Public::config_ini_schreiben(sektion, QStringLiteral("Combo_Drucker_Auswahl"),
                                 Combo_Drucker_Auswahl->currentText());
    if (auswertung::umgebung().task_kill)
        auswertung::umgebung().task_kill(fenstername);
}

// Offers the configured rates as preselection. They are used when there are exactly two; with
// another number both boxes stay cleared and the user types the rates. The titles are renewed in
// either case.
void Auswertungen::saetze_vorbelegen()
{
    Combo_MwST_Satz_1->Clear();
    Combo_MwST_Satz_2->Clear();
    const QStringList saetze = Public::mwst_saetze(Public::mwst_einstellung_lesen());
    if (saetze.size() == 2) {
        Combo_MwST_Satz_1->AddItem(saetze[0]);
        Combo_MwST_Satz_1->setEditText(saetze[0]);
        Combo_MwST_Satz_2->AddItem(saetze[1]);
        Combo_MwST_Satz_2->setEditText(saetze[1]);
    }
    satzrahmen_beschriften();
}

// Both queries share the two rate boxes, so both panels get the same titles: 19 in the first box
// gives "Verkäufe mit 19 % MwSt." twice.
void Auswertungen::satzrahmen_beschriften()
{
    for (int n = 0; n < 2; ++n) {
        Frame_MwST_Satz_1(n)->setTitle(QStringLiteral("Verkäufe mit ")
                                       + Combo_MwST_Satz_1->currentText()
                                       + QStringLiteral(" % MwSt."));
        Frame_MwST_Satz_2(n)->setTitle(QStringLiteral("Verkäufe mit ")
                                       + Combo_MwST_Satz_2->currentText()
                                       + QStringLiteral(" % MwSt."));
    }
}

// The employee's ID from the configured database; nothing found leaves the label.
void Auswertungen::mitarbeiter_suchen()
{
    // The name is bound as a value, so an apostrophe in it does no harm to the statement. With
    // several employees of one name, the order puts the lowest ID first.
    const QString id = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Name = ? ORDER BY ID"),
        {Combo_Mitarbeiter->currentText()});
    if (!id.isEmpty())
        lbl_Mitarbeiter_ID->setText(id);
}

// Index 0 stands for the standard evaluations and 1 for own queries. It goes by the index it is
// given and not by the buttons, so callers in code have to check the matching button as well.
void Auswertungen::Option_Abfrage_Art_Click(int index)
{
    Frame_Auswertung_1_standard_auswertungen->setVisible(index == 0);
    Frame_Auswertung_1_Benutzerdefinierte_Eingabe->setVisible(index == 1);
}

// Takes a snapshot of the fields and judges nothing: texts go in as typed, and abfrage_bauen
// answers with a message when it cannot use them. Since the result is a copy, later typing does
// not alter a query that has been run and is waiting to be saved.
auswertung::Filter Auswertungen::filter() const
{
    auswertung::Filter f;
    f.zahlung_status = Combo_Zahlung_Status->currentText();
    f.rechnung_status = Rechnung_Status_Wahl;
    f.verkaufsart = Combo_Verkaufsart->currentText();
    f.datum = Combo_suche_nach_Datum->currentText();
    f.von_tag = txt_DATUM_von->date();
    f.bis_tag = txt_DATUM_bis->date();
    f.von_stunde = txt_Zeit_von(0)->text();
    f.von_minute = txt_Zeit_von(1)->text();
    f.bis_stunde = txt_Zeit_bis(0)->text();
    f.bis_minute = txt_Zeit_bis(1)->text();
    f.kunde_spalte = Combo_Name->currentText();
    f.kunde_operator = Combo_Name_EXAKTE_SUCHE->currentText();
    f.kunde_text = txt_Name->text();
    f.kontakt_spalte = Combo_Tel_Mail_Fax->currentText();
    f.kontakt_operator = Combo_Tel_Mail_Fax_EXAKTE_SUCHE->currentText();
    f.kontakt_text = txt_Tel_Mail_Fax->text();
    f.stadtteil_operator = Combo_Stadtteil_EXAKTE_SUCHE->currentText();
    f.stadtteil_text = txt_Stadtteil->text();
    f.land_operator = Combo_Land_EXAKTE_SUCHE->currentText();
    f.land_text = txt_land->text();
    f.plz_operator = Combo_PLZ_EXAKTE_SUCHE->currentText();
    f.plz_text = txt_PLZ->text();
    f.ort_operator = Combo_ORT_EXAKTE_SUCHE->currentText();
    f.ort_text = txt_Ort->text();
    f.mitarbeiter = Combo_Mitarbeiter->currentText();
    // toLongLong gives 0 for an empty label, which is the value for no employee looked up.
    f.mitarbeiter_id = lbl_Mitarbeiter_ID->text().toLongLong();
    f.arbeitsplatz = txt_Arbeitsplatz->text();
    f.artikelbezeichnung = txt_artikelbezeichnung->text();
    f.ean = txt_EAN->text();
    f.artikel_nr = txt_ArtikelNR->text();
    f.lagerort = txt_Lagerort->text();
    f.vk_brutto = txt_Artikel_vk_brutto->text();
    f.kategorie = Combo_Kategorie->currentText();
    f.kategorie_nr = int(text::Val(Kategorie_Nr->currentText()));
    f.sortierung = Combo_sortierung_nach_spalte->currentText();
    // Asked of the ascending button, so the order is descending even if neither button were
    // checked.
    f.absteigend = !Option_sortierung_richtung(1)->isChecked();
    return f;
}

void Auswertungen::meldung(const auswertung::Meldung &m)
{
    forms::MsgBox(m.text, forms::vbExclamation, m.titel);
}

// Takes one of three ways: a standard evaluation, a saved query or the typed fields. The typed
// fields go in two rounds: the first start fills slot 0 and asks for a comparison; after a yes,
// Abfrage_Nr is 1 and the next start fills slot 1 without asking again. A no, or the end of the
// second round, locks the input and opens the totals tab.
void Auswertungen::cmd_Eingabe_Auswertung_1_Start_Click()
{
    // A second click while a run is on starts nothing.
    if (laeuft_)
        return;
    laeuft_ = true;
    // The work sits in a lambda so that its early returns leave just the lambda and laeuft_ is
    // still reset below; a plain return in its place would block further starts.
    forms::guarded(fenstername, [this] {
        if (Option_Abfrage_Art(0)->isChecked()) {
            // The kind of evaluation is fixed from here on, even if the run stops with a message.
            // The reset releases both buttons.
            Option_Abfrage_Art(0)->setEnabled(false);
            Option_Abfrage_Art(1)->setEnabled(false);
            standardauswertung_ausfuehren();
            Combo_vordefinierte_abfrage->setEnabled(false);
            return;
        }
        Option_Abfrage_Art(0)->setEnabled(false);
        Option_Abfrage_Art(1)->setEnabled(false);
        // A name other than the entry for own queries is taken as that of a saved query, and the
        // typed fields are then not read.
        if (Combo_Abfrage_Name->currentText() != benutzerdefiniert) {
            gespeicherte_abfrage_starten();
            return;
        }
        cmd_Eingabe_Auswertung_1_Start->setText(QStringLiteral("Start"));
        // After a message or a database error Abfrage_Nr is unchanged, so the next start tries the
        // same slot again with the corrected fields.
        if (!abfrage_erstellen(Abfrage_Nr, filter()))
            return;
        if (Abfrage_Nr == 0
            && forms::MsgBox(
                   QStringLiteral("Wollen Sie eine zweite Abfrage zum Vergleich hinzufügen?"),
                   forms::vbYesNo | forms::vbQuestion,
                   QStringLiteral("Auswertung - Abfrage erstellen"))
                == forms::vbYes) {
            // The fields keep their content, so the second query can be made by changing just what
            // should differ. Nothing is locked yet and saving remains off until this round is
            // finished.
            Abfrage_Nr = 1;
            return;
        }
        cmd_Eingabe_Auswertung_1_Start->setEnabled(false);
        // Both slots are settled now, so the pair can be saved. Start stays off until the reset,
        // which prevents a third run from overwriting slot 1.
        cmd_Eingabe_Auswertung_1_Speichern->setEnabled(true);
        Combo_Abfrage_Name->setEnabled(false);
        Combo_Auswertung_1_Ansicht->setEnabled(false);
        // Set for the save that may follow: abfrage_speichern stores this text with the query.
        Combo_Auswertung_1_Ansicht->setEditText(summenergebnis);
        SSTab1->setCurrentIndex(1);
    });
    laeuft_ = false;
}

// Runs the chosen standard evaluation in slot 0 with the period from its own date fields; the
// filter fields of the own query play no part.
void Auswertungen::standardauswertung_ausfuehren()
{
    cmd_Eingabe_Auswertung_1_Start->setText(QStringLiteral("Start"));
    Frame_Auswertung_1_Benutzerdefinierte_Eingabe->hide();
    // The position in the list is the evaluation's number: the third entry has index 2 and number
    // 3. A text that is not an entry gives -1 + 1 = 0 and ends the run below, so reordering the
    // list would renumber the evaluations.
    const int nr =
        int(auswertung::standardauswertungen().indexOf(Combo_vordefinierte_abfrage->currentText()))
        + 1;
    if (nr < 1)
        return;
    const auto z =
        auswertung::zeitraum_lesen(txt_DATUM_vordef_von->date(), txt_Zeit_vordef_von(0)->text(),
                                   txt_Zeit_vordef_von(1)->text(), txt_DATUM_vordef_bis->date(),
                                   txt_Zeit_vordef_bis(0)->text(), txt_Zeit_vordef_bis(1)->text());
    // The result holds either a message or the period. The message has to be ruled out first,
    // since std::get on the wrong alternative throws.
    if (const auto *m = std::get_if<auswertung::Meldung>(&z)) {
        meldung(*m);
        return;
    }
    // Without the hook the operator counts as 0.
    const qint64 bediener =
        auswertung::umgebung().bediener_id ? auswertung::umgebung().bediener_id() : 0;
    // Totals are worked out for number 1 alone; the others fill the grid. The returned value is
    // not needed, because anzeigen reports its failures itself.
    anzeigen(0,
             auswertung::standardauswertung(nr, std::get<auswertung::Zeitraum>(z),
                                            Hauptfenster::AKT_MANDANT_ID, bediener),
             nr == 1);
}

// Turns a filter into a statement and shows it in slot n. The filter comes as a parameter and not
// from the fields, so typed and saved queries share this way. False means the user has already
// been told why.
bool Auswertungen::abfrage_erstellen(int n, const auswertung::Filter &f)
{
    lbl_Mandant_Name->setText(Hauptfenster::lbl_Mandant);
    // The clock is read once, so the time the query was built with and the time kept for saving
    // are the same.
    const QDateTime jetzt = uhr::jetzt();
    const auto a = auswertung::abfrage_bauen(f, Hauptfenster::AKT_MANDANT_ID, jetzt);
    if (const auto *m = std::get_if<auswertung::Meldung>(&a)) {
        meldung(*m);
        return false;
    }
    // Kept only after the filter was accepted; this is what a save writes later. The time is held
    // once for both slots, so after two queries it is that of the second.
    gebaut_[std::size_t(n)] = f;
    gebaut_um_ = jetzt;
    const auswertung::Abfrage &abfrage = std::get<auswertung::Abfrage>(a);
    // The employee's name appears above the totals and above the list; without one in the query
    // both labels are hidden.
    for (auto *l : {lbl_Mitarbeiter(n), lbl_Mitarbeiter2(n)}) {
        l->setVisible(!abfrage.mitarbeiter.isEmpty());
        l->setText(QStringLiteral("Mitarbeiter: ") + abfrage.mitarbeiter);
    }
    return anzeigen(n, abfrage, true);
}

// Runs the statement, fills the grid of slot n and, if asked, works out the totals. The rates are
// read before the connection is opened, so an unusable rate ends in a message and leaves the
// previous display as it was.
bool Auswertungen::anzeigen(int n, const auswertung::Abfrage &abfrage, bool mit_summen)
{
    std::optional<text::Currency> saetze[2];
    int i = 0;
    for (forms::ComboBox *c : {Combo_MwST_Satz_1, Combo_MwST_Satz_2}) {
        const auto s = auswertung::satz_lesen(c->currentText());
        if (const auto *m = std::get_if<auswertung::Meldung>(&s)) {
            meldung(*m);
            return false;
        }
        // The optional may be empty, and that is handed on to the totals as it is; a rate that
        // cannot be read arrives as a message instead and has already left the method.
        saetze[i++] = std::get<std::optional<text::Currency>>(s);
    }
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        // A year's lines: the grid shows the first ones while the rest are read.
        ado::Recordset zeilen;
        zeilen.Open(abfrage.liste(), verbindung, abfrage.werte, ado::adAsyncFetch);
        forms::RecordsetSource *quelle = listen_[std::size_t(n)];
        quelle->setRecordset(zeilen);
        grdDataGrid(n)->setRecordSource(quelle);
        // Kept for the export buttons, which pass on the statement and its values instead of
        // reading the grid. It is set after the query has opened, so a failed one does not replace
        // the last good list.
        einzelliste_[std::size_t(n)] = abfrage;
        // Amounts with two decimals, as the figures show them.
        static const QStringList betraege = {QStringLiteral("VK_Gesamt"),
                                             QStringLiteral("VK_Gesamt_netto"),
                                             QStringLiteral("MwSt"),
                                             QStringLiteral("Angebotsgebuehr"),
                                             QStringLiteral("Verkaufsprovision"),
                                             QStringLiteral("Versandkosten"),
                                             QStringLiteral("EK_Gesamt"),
                                             QStringLiteral("Gewinn"),
                                             QStringLiteral("Netto_Gesamtumsatz"),
                                             QStringLiteral("Brutto_Gesamtumsatz"),
                                             QStringLiteral("MwSt_Gesamt")};
        // Runs after the recordset is in the source, since the number and names of the columns are
        // taken from there.
        for (int i = 0; i < quelle->fieldCount(); ++i) {
            if (betraege.contains(quelle->fieldName(i), Qt::CaseInsensitive))
                grdDataGrid(n)->Columns(i).setNumberFormat(QStringLiteral("#,##0.00"));
        }
        // The totals come from a query of their own and not from the grid's rows, which may still
        // be loading at this point. If it throws an ado::Error, the result is false although the
        // list is already visible.
        if (mit_summen) {
            summen_zeigen(n, auswertung::summen_lesen(abfrage, saetze[0], saetze[1]));
            summen_protokollieren(n, abfrage);
        }
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenstername);
        forms::MsgBox(QStringLiteral("Ein Fehler ist bei der Abfrage aufgetreten.\r\r")
                          + e.description,
                      forms::vbOKOnly, fenstername);
        return false;
    }
    return true;
}

// Writes the figures of one query into the labels of slot n; the previous figures are overwritten,
// so no clearing is needed before.
void Auswertungen::summen_zeigen(int n, const auswertung::Summen &s)
{
    const auto setzen = [n](forms::ControlArray<QLabel> &feld, text::Currency wert) {
        feld(n)->setText(auswertung::betrag(wert));
    };
    setzen(lbl_brutto, s.gesamt.brutto);
    setzen(lbl_netto, s.gesamt.netto);
    setzen(lbl_MwSt_Summe, s.gesamt.mwst);
    // The first rate goes to the labels ending in 16 and the second to those ending in 7, also
    // when other rates were chosen; sales outside both rates end up in lbl_netto_0.
    setzen(lbl_brutto_16, s.satz1.brutto);
    setzen(lbl_netto_16, s.satz1.netto);
    setzen(lbl_MwSt_16, s.satz1.mwst);
    setzen(lbl_brutto_7, s.satz2.brutto);
    setzen(lbl_netto_7, s.satz2.netto);
    setzen(lbl_MwSt_7, s.satz2.mwst);
    setzen(lbl_netto_0, s.netto_andere);
    setzen(lbl_angebotsgebuehr, s.angebotsgebuehr);
    setzen(lbl_verkaufsprovision, s.verkaufsprovision);
    // Sum of fees and, further down, profit are results of calls on the totals, not stored fields.
    setzen(lbl_summe_gebuehren, s.gebuehren());
    setzen(lbl_Posten_Summe_porto, s.versandkosten);
    setzen(lbl_EK, s.ek);
    setzen(lbl_Gewinn, s.gewinn());
    // Formatted with zahl and not with betrag, so this one cannot go through the lambda above.
    lbl_MwSt_Summe_EK(n)->setText(auswertung::zahl(s.ek_mit_mwst));
    // The chart gets the rates as typed along with the amounts, so both have to come from the same
    // run.
    auswertung::netzanteile_zeichnen(*RMChart_Verkauf_7_16_Relation(n),
                                     Combo_MwST_Satz_1->currentText(),
                                     Combo_MwST_Satz_2->currentText(), s);
}

// Records query and results in debug mode. It has to follow summen_zeigen, because the amounts are
// read back from the labels; called earlier, it would log the figures of the run before.
void Auswertungen::summen_protokollieren(int n, const auswertung::Abfrage &abfrage)
{
    if (!Public::DEBUG_Modus)
        return;
    // The statement holds placeholders only, so the bound values are listed after it in their
    // order: values 3 and OFFEN end the entry with "Werte: 3, OFFEN".
    QStringList werte;
    for (const QVariant &w : abfrage.werte)
        werte << w.toString();
    Public::debug_protokoll_schreiben(fenstername, QStringLiteral("Gesamt Umsatz SQL_Abfrage"),
                                      auswertung::summenabfrage(abfrage)
                                          + QStringLiteral("\r\nWerte: ")
                                          + werte.join(QStringLiteral(", ")));
    Public::debug_protokoll_schreiben(fenstername, QStringLiteral("Brutto Umsatz Gesamt"),
                                      lbl_brutto(n)->text());
    Public::debug_protokoll_schreiben(fenstername, QStringLiteral("Netto Umsatz Gesamt"),
                                      lbl_netto(n)->text());
    Public::debug_protokoll_schreiben(fenstername, QStringLiteral("MwSt. Summe Gesamt"),
                                      lbl_MwSt_Summe(n)->text());
}

void Auswertungen::summen_leeren(int n)
{
    // The list holds addresses, so the window's own arrays are changed. A new figure on the totals
    // tab has to be added here too, or it keeps its old amount after a reset.
    for (auto *feld : {&lbl_brutto, &lbl_netto, &lbl_MwSt_Summe, &lbl_brutto_16, &lbl_netto_16,
                       &lbl_MwSt_16, &lbl_brutto_7, &lbl_netto_7, &lbl_MwSt_7, &lbl_netto_0,
                       &lbl_angebotsgebuehr, &lbl_verkaufsprovision, &lbl_summe_gebuehren,
                       &lbl_Posten_Summe_porto, &lbl_EK, &lbl_MwSt_Summe_EK, &lbl_Gewinn})
        (*feld)(n)->setText(QStringLiteral("0,00"));
    RMChart_Verkauf_7_16_Relation(n)->hide();
}

// Takes back what a run has locked and drops its results; saving a query ends here as well. The
// filter fields are left as they are, so the last query can be altered and started again.
void Auswertungen::cmd_Eingabe_Auswertung_1_NEU_Click()
{
    Abfrage_Nr = 0;
    // Without these entries saving and both exports return at once, so an emptied window cannot
    // hand out the previous query.
    gebaut_ = {};
    einzelliste_ = {};
    cmd_Eingabe_Auswertung_1_Start->setEnabled(true);
    cmd_Eingabe_Auswertung_1_Speichern->setEnabled(false);
    Combo_Abfrage_Name->setEditText(benutzerdefiniert);
    for (QWidget *w : {static_cast<QWidget *>(Combo_Abfrage_Name),
                       static_cast<QWidget *>(Combo_Auswertung_1_Ansicht),
                       static_cast<QWidget *>(Combo_vordefinierte_abfrage)})
        w->setEnabled(true);
    for (int n = 0; n < 2; ++n) {
        // Detaches the grid from its source; the source object itself lives on and is used by the
        // next run.
        grdDataGrid(n)->setRecordSource(nullptr);
        summen_leeren(n);
    }
    cmd_Eingabe_Auswertung_1_Start->setText(QStringLiteral("weiter"));
    Option_Abfrage_Art(1)->setChecked(true);
    // Called by hand for the same reason as in Form_Load; the buttons are released after it
    // because a run has disabled them.
    Option_Abfrage_Art_Click(1);
    Option_Abfrage_Art(0)->setEnabled(true);
    Option_Abfrage_Art(1)->setEnabled(true);
}

// Rebuilds the list of names after loading, saving or deleting. If the names cannot be read, the
// error is logged without a message and the window still works with own queries, as their entry is
// put in first.
void Auswertungen::abfragen_laden()
{
    Combo_Abfrage_Name->Clear();
    QStringList namen {benutzerdefiniert};
    try {
        namen << auswertung::gespeichert::namen();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenstername);
    }
    // Sorts without regard to case, the entry for own queries included: "abo" and "Zubehör" end up
    // before and after it. Names that differ in case alone keep the order they were read in.
    std::stable_sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &n : namen)
        Combo_Abfrage_Name->AddItem(n);
    Combo_Abfrage_Name->setEditText(benutzerdefiniert);
    // A saved name may have hidden the panel before; since the box is back on own queries, the
    // fields have to be visible again.
    Picture_benutzerdefinierte_auswertung->show();
}

// Saves the filters of the last run under a name the user enters. What was run is stored, not what
// the fields show by now.
void Auswertungen::abfrage_speichern()
{
    // Slot 0 is filled first in each run, so without it there is nothing to save; slot 1 on its
    // own does not occur.
    if (!gebaut_[0])
        return;
    const QString name = forms::InputBox(
        QStringLiteral("Bitte geben Sie einen Namen zum speichern der aktuellen Abfrage ein.\r\r"),
        QStringLiteral("Abfrage - speichern"), QStringLiteral("Neue_Abfrage1"));
    if (name.isEmpty())
        return;
    // A refused name ends the attempt with its message, before the database is touched; the query
    // stays ready for another try.
    if (const auto m = auswertung::gespeichert::name_pruefen(name)) {
        meldung(*m);
        return;
    }
    try {
        // The filters are stored as texts, together with the time they were built at. Without a
        // second query its text is empty.
        auswertung::gespeichert::speichern(
            name, Combo_Auswertung_1_Ansicht->currentText(),
            auswertung::gespeichert::text(*gebaut_[0], gebaut_um_),
            gebaut_[1] ? auswertung::gespeichert::text(*gebaut_[1], gebaut_um_) : QString());
    } catch (const ado::Error &e) {
        // The pair stays in the window: the user may try again.
        Public::fehler_protokollieren(e.number, e.description, fenstername);
        forms::MsgBox(QStringLiteral("Die Abfrage konnte nicht gespeichert werden.\r\r")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Abfrage - speichern"));
        return;
    }
    // Comes last and on success alone, because the reset throws away the filters just saved. The
    // list is read again after it so that the new name appears.
    cmd_Eingabe_Auswertung_1_NEU_Click();
    abfragen_laden();
}

// Loads one or two saved filters and runs them through abfrage_erstellen, as if they had been
// typed; the fields on the tab do not change.
void Auswertungen::gespeicherte_abfrage_starten()
{
    const QString name = Combo_Abfrage_Name->currentText();
    // Declared outside the try block so that it outlives it; until the load assigns a result it
    // holds an empty pair.
    std::variant<std::pair<auswertung::Filter, std::optional<auswertung::Filter>>,
                 auswertung::Meldung>
        gelesen;
    try {
        gelesen = auswertung::gespeichert::laden(name);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenstername);
        forms::MsgBox(QStringLiteral("Ein Fehler ist bei der Abfrage aufgetreten.\r\r")
                          + e.description,
                      forms::vbOKOnly, fenstername);
        return;
    }
    if (const auto *m = std::get_if<auswertung::Meldung>(&gelesen)) {
        meldung(*m);
        return;
    }
    // The two names refer into gelesen and do not copy, which is fine here because it lives until
    // the method ends.
    const auto &[erste, zweite] =
        std::get<std::pair<auswertung::Filter, std::optional<auswertung::Filter>>>(gelesen);
    // Locked only after the query was read, so a failed load leaves the user free to pick another
    // name.
    Combo_Abfrage_Name->setEnabled(false);
    Combo_Auswertung_1_Ansicht->setEnabled(false);
    // Built anew under the current company.
    if (!abfrage_erstellen(0, erste))
        return;
    // The second filter is optional. If it fails, the first result stays in its panel, but the tab
    // does not change.
    if (zweite && !abfrage_erstellen(1, *zweite))
        return;
    Combo_Auswertung_1_Ansicht->setEditText(summenergebnis);
    SSTab1->setCurrentIndex(1);
}

void Auswertungen::abfrage_loeschen()
{
    const QString name = Combo_Abfrage_Name->currentText();
    // The entry for own queries is no stored record, so there is nothing to delete.
    if (name == benutzerdefiniert)
        return;
    if (forms::MsgBox(QStringLiteral("Soll die gespeicherte Abfrage: ") + name
                          + QStringLiteral(" wirklich gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen - Abfrage"))
        != forms::vbYes)
        return;
    try {
        auswertung::gespeichert::loeschen(name);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenstername);
        forms::MsgBox(QStringLiteral("Die Abfrage konnte nicht gelöscht werden.\r\r")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Löschen - Abfrage"));
        return;
    }
    // Reading the list again removes the deleted name and returns the box to own queries; after a
    // failed delete the selection is kept.
    abfragen_laden();
}

// Prints a picture of the window with the tab now in front.
void Auswertungen::cmd_drucken_Click()
{
    // The print frame is not part of the picture.
    Frame_Print->hide();
    // Lets the hiding take effect on the screen first; otherwise the frame could still be in the
    // picture.
    forms::DoEvents();
    // The chosen printer becomes the program's current one, and that is the one passed to the
    // print call.
    Public::drucker_setzen(Combo_Drucker_Auswahl->currentText());
    try {
        berichte::fenster_drucken(*this, Public::aktueller_drucker());
    } catch (const printing::PrintError &e) {
        // The error is caught here so that the lines below still run and the hidden print frame
        // comes back after a failed print.
        forms::MsgBox(QStringLiteral("Die Auswertung konnte nicht gedruckt werden.\r\r")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Drucken"));
    }
    forms::DoEvents();
    Frame_Print->show();
}

// Prints the chart of slot n alone, on whichever printer is current; the choice in the printer box
// is not applied first.
void Auswertungen::cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click(int n)
{
    try {
        berichte::grafik_drucken(*RMChart_Verkauf_7_16_Relation(n), Public::aktueller_drucker());
    } catch (const printing::PrintError &e) {
        forms::MsgBox(QStringLiteral("Das Diagramm konnte nicht gedruckt werden.\r\r")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Drucken"));
    }
}

void Auswertungen::cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click(int n)
{
    // Both charts go to one file; only a failure is worth a word.
    const QString datei =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/Verkauf_7_16_Relation.png");
    berichte::grafik_speichern(*RMChart_Verkauf_7_16_Relation(n), datei, false);
}

void Auswertungen::cmd_export_grid_to_csv_Click(int n)
{
    // Empty before the first successful query and after a reset; the button then does nothing.
    const std::optional<auswertung::Abfrage> &liste = einzelliste_[std::size_t(n)];
    if (!liste)
        return;
    // Runs the list's statement again with its values. The name counts from 1 to match the
    // captions on the tab: slot 0 becomes verkauf1 and slot 1 verkauf2.
    Public::sql_als_csv_exportieren(liste->liste(), liste->werte, fenstername,
                                    QStringLiteral("verkauf") + QString::number(n + 1));
}

// Opens the configurable export with the tables, condition and values of the list in slot n, so
// that other output fields can be chosen for the same sales.
void Auswertungen::CSV_Export_Neu_Click(int n)
{
    const std::optional<auswertung::Abfrage> &liste = einzelliste_[std::size_t(n)];
    // The condition is needed because the text below starts with WHERE; without one the clause
    // would be incomplete.
    if (!liste || liste->bedingung.isEmpty())
        return;
    // Condition, grouping and order are joined without blanks, so the latter two must bring their
    // own. The values have to be those of this same query, as they fill the placeholders in its
    // condition.
    datenexport_oeffnen(
        {fenstername, liste->tabellenliste, false,
         QStringLiteral(" WHERE ") + liste->bedingung + liste->gruppierung + liste->reihenfolge,
         liste->werte, fenstername, liste->tabellen});
}
