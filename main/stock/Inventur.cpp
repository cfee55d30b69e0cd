/*
 * Leads a stocktake through three tabs: choosing the stock, counting it in lists, and correcting
 * the differences before closing. The number in txt_Inventur_Nr is the shared key: inventur_nr()
 * reads it for nearly every query, so it must be set before the lists or results are reloaded. A
 * stocktake is started, its count lists are filled, closed and processed together, then
 * differences are booked and the stocktake is closed; the buttons are enabled along that order.
 * The selection made on the first tab is kept in filter and used again for comparison, processing
 * and closing. bericht_suffix selects which of the two result tables inventur_ergebnis_anzeigen()
 * loads.
 */
#include "main/stock/Inventur.h"

#include "main/articles/fensterbau.h"
#include "main/core/auswahllisten.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/schema/pruef_module_2.h"
#include "main/stock/Inventur_Lagerliste.h"
#include "main/stock/Inventur_Liste_bearbeiten.h"
#include "main/stock/inventur_berichte.h"
#include "main/stock/inventur_umgebung.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QSignalBlocker>
#include <algorithm>

namespace inventurfenster_intern {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

const QString cr = QStringLiteral("\r");

// Creates a named button at a position given in twips. The Qt parent owns it, so nobody has to
// delete it; the same goes for the three helpers that follow.
QPushButton *knopf(QWidget *eltern, const QString &text, const char *name, int links, int oben,
                   int breite, int hoehe = 375)
{
    auto *k = benannt(new QPushButton(text, eltern), name);
    k->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return k;
}

// Entries passed here are added while the constructor is still building the form, before a click
// handler is connected, so filling the box starts no refresh.
forms::ComboBox *auswahl(QWidget *eltern, const char *name, int links, int oben, int breite,
                         const QStringList &eintraege = {})
{
    auto *c = benannt(new forms::ComboBox(eltern), name);
    c->setGeometry(forms::twipsRect(links, oben, breite, 315));
    for (const QString &e : eintraege)
        c->AddItem(e);
    return c;
}

forms::DataGrid *raster(QWidget *eltern, const char *name, int links, int oben, int breite,
                        int hoehe)
{
    auto *g = benannt(new forms::DataGrid(eltern), name);
    g->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return g;
}

QLabel *wert(QWidget *eltern, const char *name, const QString &text, int links, int oben,
             int breite)
{
    auto *l = benannt(new QLabel(text, eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

// The entry that stands for no particular store. lager_von() turns it into an empty string, so a
// store with exactly this name could not be selected.
const QString alle_lager = QStringLiteral("--------");

// The correction box shows what is booked onto the stock: the negated difference (fewer counted
// than booked lowers it), so the sign the user reads is the one booked.
QString buchung_text(const QVariant &differenz)
{
    // A difference of 2 becomes the text for -2, and -3 becomes the text for 3. If no amount can
    // be read from the value the text is empty, not zero.
    const std::optional<text::Currency> d = text::Currency::fromVariant(differenz);
    return d ? posten::Dezimal::aus_currency(-*d).deutsch() : QString();
}

const QStringList ja_nein = {QStringLiteral("ja"), QStringLiteral("nein")};

// Shows the entry without the combo's Click: the text set from code chooses, it does not refresh.
void setzen(forms::ComboBox *c, const QString &text)
{
    // Signals are blocked until the function returns. A text that is not in the list leaves a
    // fixed list unchanged, but an editable box shows it as typed, so an employee's name stays
    // visible on a count list even when the box does not offer it.
    const QSignalBlocker still(c);
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (c->isEditable())
        c->setEditText(text);
}

// Store names read from a combo box should pass through here before they reach a query or a new
// count list; otherwise the placeholder entry would be taken for a real store.
QString lager_von(const forms::ComboBox *c)
{
    return c->currentText() == alle_lager ? QString() : c->currentText();
}

} // namespace inventurfenster_intern

namespace ifi = inventurfenster_intern;

// Only builds and connects the widgets; the data comes in Form_Load(). The tabs are added before
// currentChanged is connected, since adding the first page already changes the current index and
// would run the handler on a half-built form.
Inventur::Inventur()
    : SSTab_Inventur(ifi::benannt(new QTabWidget(this), "SSTab_Inventur"))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Inventur"));
    setFixedSize(forms::twips(15000), forms::twips(9200));
    SSTab_Inventur->setGeometry(forms::twipsRect(60, 60, 14880, 9080));
    // Created without a parent because addTab() hands each page to the tab widget. The order of
    // the three calls fixes the indexes 0, 1 and 2 that the rest of the code uses as plain
    // numbers.
    auto *t0 = new QWidget;
    auto *t1 = new QWidget;
    auto *t2 = new QWidget;
    SSTab_Inventur->addTab(t0, QStringLiteral("Inventur Vorbereitung"));
    SSTab_Inventur->addTab(t1, QStringLiteral("Inventur durchführen"));
    SSTab_Inventur->addTab(t2, QStringLiteral("Inventur Ergebnis"));

    // --- Tab 0 ---
    ifi::beschriftung(t0, QStringLiteral("Kategorie 1"), 120, 120, 2000);
    Combo_Kategorie = ifi::auswahl(t0, "Combo_Kategorie", 120, 380, 2600);
    ifi::beschriftung(t0, QStringLiteral("Kategorie 2"), 2880, 120, 2000);
    Combo_KategorieB = ifi::auswahl(t0, "Combo_KategorieB", 2880, 380, 2600);
    ifi::beschriftung(t0, QStringLiteral("Kategorie 3"), 5640, 120, 2000);
    Combo_KategorieC = ifi::auswahl(t0, "Combo_KategorieC", 5640, 380, 2600);
    auto *lagerfrage = ifi::beschriftung(
        t0, QStringLiteral("davon nur Artikel zeigen, welche in folgendem  Lager vorhanden sind:"),
        120, 800, 7000, 480);
    lagerfrage->setWordWrap(true);
    Combo_Lager_Auswahl = ifi::auswahl(t0, "Combo_Lager_Auswahl", 7200, 800, 1800);
    auto *lagerartikel = ifi::beschriftung(
        t0,
        QStringLiteral("nur Lagerartikel anzeigen. (Das Kennzeichen kann vorab ebenfalls in der "
                       "massendatenverarbeitung gesetzt werden)"),
        120, 1340, 7000, 480);
    lagerartikel->setWordWrap(true);
    Combo_Lagerartikel_Frage =
        ifi::auswahl(t0, "Combo_Lagerartikel_Frage", 7200, 1340, 1000, ifi::ja_nein);
    ifi::beschriftung(t0, QStringLiteral("auch Artikel mit POS \"nein\" aufnehmen?"), 120, 1900,
                      5400);
    Combo_POS = ifi::auswahl(t0, "Combo_POS", 7200, 1880, 1000, ifi::ja_nein);
    cmd_layout_neu_laden = ifi::knopf(t0, QStringLiteral("Ansicht aktualisieren"),
                                      "cmd_layout_neu_laden", 8400, 1840, 2400);
    cmd_layout_neu_laden->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    auto *hinweis0 = ifi::beschriftung(
        t0,
        QStringLiteral("Es werden nur Artikel mit Bestand <> 0 angezeigt.") + QLatin1Char(' ')
            + QStringLiteral("Die Auswahl darf nach Beginn einer Inventur nicht mehr geändert "
                             "werden!"),
        9900, 4400, 4700, 1200);
    hinweis0->setWordWrap(true);
    cmd_export_grid_to_Drucker =
        ifi::knopf(t0, QStringLiteral("Export"), "cmd_export_grid_to_Drucker", 9900, 6000, 1600);
    grdDataGrid = ifi::raster(t0, "grdDataGrid", 120, 2400, 9600, 6100);
    int oben = 2400;
    // Adds a caption with its value and moves oben down by 360, so the order of the calls is the
    // order on screen: 2400, 2760, 3120, 3480 and 3840. A sixth row would start at 4200 and run
    // into the hint placed at 4400.
    const auto summe = [&](const char *name, const QString &text, const QString &anfang) {
        ifi::beschriftung(t0, text, 9900, oben, 2800);
        QLabel *l = ifi::wert(t0, name, anfang, 12720, oben, 1900);
        oben += 360;
        return l;
    };
    const QString geld = QStringLiteral("0,00"), zahl = QStringLiteral("0");
    lbl_Lager_EK = summe("lbl_Lager_EK", QStringLiteral("Einkaufswert(netto):"), geld);
    lbl_Lager_vk_brutto =
        summe("lbl_Lager_vk_brutto", QStringLiteral("Verkaufswert(brutto):"), geld);
    lbl_Lager_vk_netto = summe("lbl_Lager_vk_netto", QStringLiteral("Verkaufswert (netto):"), geld);
    lbl_Lager_anzahl_artikel =
        summe("lbl_Lager_anzahl_artikel", QStringLiteral("Anzahl verschiedene Artikel:"), zahl);
    lbl_Lager_gesamtmenge =
        summe("lbl_Lager_gesamtmenge", QStringLiteral("Gesamt Bestand aller Artikel:"), zahl);

    // --- Tab 1 ---
    ifi::beschriftung(t1, QStringLiteral("Inventur Nr.:"), 120, 160, 1240);
    txt_Inventur_Nr = ifi::benannt(new QLineEdit(t1), "txt_Inventur_Nr");
    txt_Inventur_Nr->setGeometry(forms::twipsRect(1380, 120, 900, 315));
    Combo_Inventur_Nr = ifi::auswahl(t1, "Combo_Inventur_Nr", 2340, 120, 1000);
    cmd_alte_inventur_Laden =
        ifi::knopf(t1, QStringLiteral("laden"), "cmd_alte_inventur_Laden", 3420, 100, 900);
    cmd_alte_inventur_Laden->setToolTip(
        QStringLiteral("Bereits abgeschlossene Inventur im Lese Modus anzeigen"));
    cmd_alte_inventur_Loeschen =
        ifi::knopf(t1, QStringLiteral("löschen"), "cmd_alte_inventur_Loeschen", 4380, 100, 900);
    cmd_alte_inventur_Loeschen->setToolTip(
        QStringLiteral("Bereits abgeschlossene Inventur im Lese Modus löschen"));
    ifi::beschriftung(t1, QStringLiteral("Jahr:"), 5460, 160, 600);
    txt_JAHR = ifi::benannt(new QLineEdit(t1), "txt_JAHR");
    txt_JAHR->setGeometry(forms::twipsRect(6060, 120, 900, 315));
    lbl_Inventur_laeuft_gerade_Hinweis =
        ifi::wert(t1, "lbl_Inventur_läuft_gerade_Hinweis", QStringLiteral("-"), 7100, 160, 7600);
    cmd_neue_inventur_start = ifi::knopf(t1, QStringLiteral("neue Inventur beginnen"),
                                         "cmd_neue_inventur_start", 120, 600, 2780);
    ifi::beschriftung(t1, QStringLiteral("Für welches Lager?"), 120, 1100, 2000);
    Combo_lager_zum_zaehlen = ifi::auswahl(t1, "Combo_lager_zum_zaehlen", 120, 1360, 2780);
    ifi::beschriftung(t1, QStringLiteral("Mitarbeiter 1:"), 120, 1780, 2000);
    Combo_Mitarbeiter = ifi::auswahl(t1, "Combo_Mitarbeiter", 120, 2040, 2780);
    Combo_Mitarbeiter->setToolTip(QStringLiteral("Mitarbeiter"));
    // Editable so that a name outside the list can be entered; listenangaben() trims what was
    // typed.
    Combo_Mitarbeiter->setEditable(true);
    ifi::beschriftung(t1, QStringLiteral("Mitarbeiter 2:"), 120, 2460, 2000);
    Combo_Mitarbeiter2 = ifi::auswahl(t1, "Combo_Mitarbeiter2", 120, 2720, 2780);
    Combo_Mitarbeiter2->setToolTip(QStringLiteral("Mitarbeiter"));
    Combo_Mitarbeiter2->setEditable(true);
    cmd_zaehlliste_erstellen = ifi::knopf(t1, QStringLiteral("neue Zählliste erstellen"),
                                          "cmd_zaehlliste_erstellen", 120, 3200, 2780);
    cmd_zaehlliste_oeffnen = ifi::knopf(t1, QStringLiteral("zählliste öffnen und zählen..."),
                                        "cmd_zaehlliste_oeffnen", 120, 3700, 2780);
    cmd_zaehlliste_abschliessen = ifi::knopf(t1, QStringLiteral("Zählliste abschließen"),
                                             "cmd_zaehlliste_abschließen", 120, 4200, 2780);
    cmd_artikel_loeschen = ifi::knopf(t1, QStringLiteral("Zählliste löschen"),
                                      "cmd_artikel_loeschen", 120, 4700, 2780);
    cmd_artikel_loeschen->setToolTip(QStringLiteral("Aktuelle markierte Position löschen"));
    cmd_fehlbestanede_uebernehmen = ifi::knopf(t1, QStringLiteral("Zähllisten verarbeiten"),
                                               "cmd_fehlbestanede_uebernehmen", 120, 5400, 2780);
    DataGrid_zaehlliste = ifi::raster(t1, "DataGrid_zaehlliste", 3000, 600, 4080, 7900);
    ifi::beschriftung(t1, QStringLiteral("Nicht oder zu wenig gezählte Artikel:"), 7200, 600, 4000);
    cmd_vergleich =
        ifi::knopf(t1, QStringLiteral("aktualisieren"), "cmd_vergleich", 12900, 560, 1600);
    cmd_vergleich->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    lbl_Lager_anzahl_verschiedene_Artikel = ifi::wert(t1, "lbl_Lager_anzahl_verschiedene_Artikel",
                                                      QStringLiteral("0"), 11300, 600, 1500);
    DataGrid_zaehlliste_Vergleich =
        ifi::raster(t1, "DataGrid_zaehlliste_Vergleich", 7200, 960, 7400, 4400);
    ifi::beschriftung(t1, QStringLiteral("gezählte Artikel, jedoch nicht im Lager vorhanden:"),
                      7200, 5500, 7000);
    DataGrid_zaehlliste_Vergleich_zuviel_gezaehlt =
        ifi::raster(t1, "DataGrid_zaehlliste_Vergleich_zuviel_gezaehlt", 7200, 5860, 7400, 2640);

    // --- Tab 2 ---
    DataGrid_zaehlliste_Ergebnis =
        ifi::raster(t2, "DataGrid_zaehlliste_Ergebnis", 120, 120, 9000, 3900);
    ifi::beschriftung(t2,
                      QStringLiteral("gezählte Artikel, die jedoch nicht im Lager vorhanden sind:"),
                      120, 4080, 7000);
    DataGrid_zaehlliste_Ergebnis_zuviel_gezaehlt =
        ifi::raster(t2, "DataGrid_zaehlliste_Ergebnis_zuviel_gezaehlt", 120, 4360, 9000, 1500);
    Picture_Inventur_drucken = ifi::benannt(new QFrame(t2), "Picture_Inventur_drucken");
    Picture_Inventur_drucken->setGeometry(forms::twipsRect(120, 5960, 9000, 2100));
    QFrame *d = Picture_Inventur_drucken;
    auto *drucktitel =
        ifi::beschriftung(d, QStringLiteral("Differnezen Drucken/exportieren"), 0, 0, 6000);
    QFont dfett = drucktitel->font();
    dfett.setBold(true);
    drucktitel->setFont(dfett);
    ifi::beschriftung(d, QStringLiteral("Nicht oder zu wenig gezählte Artikel:"), 0, 280, 9000);
    cmd_Inventur_Prot_Drucken = ifi::knopf(d, QStringLiteral("Inventur Differenz Liste drucken"),
                                           "cmd_Inventur_Prot_Drucken", 0, 540, 3400);
    export_zaehlliste_Ergebnis_csv =
        ifi::knopf(d, QStringLiteral("csv Export Inventur Ergebnis nicht gezählte Artikel"),
                   "export_zaehlliste_Ergebnis_csv", 3460, 540, 5500);
    ifi::beschriftung(d,
                      QStringLiteral("gezählte Artikel, die jedoch nicht im Lager vorhanden sind:"),
                      0, 1000, 9000);
    cmd_Inventur_zuviel_gezaehlt_Prot_Drucken =
        ifi::knopf(d, QStringLiteral("Inventur Differenz Liste drucken"),
                   "cmd_Inventur_zuviel_gezählt_Prot_Drucken", 0, 1260, 3400);
    export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv = ifi::knopf(
        d,
        QStringLiteral("csv Export Inventur Ergebnis gezählte Artikel, welche nicht im Lager "
                       "vorhanden"),
        "export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv", 0, 1680, 8960);
    cmd_Inventur_Lagerliste_Drucken =
        ifi::knopf(t2, QStringLiteral("Lagerliste nach Inventurabschluß "),
                   "cmd_Inventur_Lagerliste_Drucken", 9300, 7600, 5300);
    cmd_neue_inventur_abschliessen = ifi::knopf(t2, QStringLiteral("Inventur abschließen"),
                                                "cmd_neue_inventur_abschliessen", 9300, 8060, 5300);

    Picture_Artikel_Korrektur = ifi::benannt(new QFrame(t2), "Picture_Artikel_Korrektur");
    Picture_Artikel_Korrektur->setFrameShape(QFrame::StyledPanel);
    Picture_Artikel_Korrektur->setGeometry(forms::twipsRect(9300, 120, 5300, 7400));
    QFrame *p = Picture_Artikel_Korrektur;
    auto *kopf = ifi::beschriftung(p, QStringLiteral("Fehlbestände bearbeiten"), 120, 100, 4800);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    int zeile = 480;
    // Works like summe above but in steps of 340. The four calls use 480 to 1500 and leave zeile
    // at 1840, from where the rest of the panel is placed, so another field here moves everything
    // below it down.
    const auto feld = [&](const char *name, const QString &text) {
        ifi::beschriftung(p, text, 120, zeile, 2500);
        QLabel *l = ifi::wert(p, name, {}, 2640, zeile, 2500);
        zeile += 340;
        return l;
    };
    EAN_ZU_Korrektur = feld("EAN_ZU_Korrektur", QStringLiteral("EAN"));
    Art_Bez_zu_Korrektur = feld("Art_Bez_zu_Korrektur", QStringLiteral("Artikel:"));
    Bestand_ZU_Korrektur = feld("Bestand_ZU_Korrektur", QStringLiteral("Bestand im Lager:"));
    gezahelt_mg_ZU_Korrektur = feld("gezahelt_mg_ZU_Korrektur", QStringLiteral("gezählte Menge: "));
    ifi::beschriftung(p, QStringLiteral("bisheriger Grund für Differenz:"), 120, zeile, 5000);
    zeile += 280;
    bish_Grund_zu_Korrektur = ifi::wert(p, "bish_Grund_zu_Korrektur", {}, 120, zeile, 5000);
    zeile += 380;
    ifi::beschriftung(p, QStringLiteral("neuer Grund für Differenz:"), 120, zeile, 2500);
    txt_Grund_Differenz =
        ifi::benannt(new QLineEdit(inventur::grund_fehlbestand, p), "txt_Grund_Differenz");
    // The limit applies to text set from code as well: QLineEdit cuts a longer reason to 25
    // characters.
    txt_Grund_Differenz->setMaxLength(25);
    txt_Grund_Differenz->setGeometry(forms::twipsRect(2640, zeile - 40, 2500, 315));
    zeile += 400;
    Check_bestand_korrigieren = ifi::benannt(
        new QCheckBox(QStringLiteral("Bestand korrigieren:"), p), "Check_bestand_korrigieren");
    Check_bestand_korrigieren->setGeometry(forms::twipsRect(120, zeile, 2500, 255));
    Check_bestand_korrigieren->setChecked(true);
    Check_bestand_korrigieren->setToolTip(
        QStringLiteral("Die Differenz wird im Lager als Hauptbestand und per default im Lager1 "
                       "korrigiert+Protokoll Bestandsveränderungen geschrieben(sofern aktiviert "
                       "in Konfiguration) "));
    Differenz_ZU_Korrektur =
        ifi::benannt(new QLineEdit(QStringLiteral("0"), p), "Differenz_ZU_Korrektur");
    Differenz_ZU_Korrektur->setGeometry(forms::twipsRect(2640, zeile - 40, 1200, 315));
    zeile += 480;
    cmd_save_Fehlbestand = ifi::knopf(p, QStringLiteral("speichern für aktuellen Artikel"),
                                      "cmd_save_Fehlbestand", 120, zeile, 5000);
    zeile += 460;
    cmd_save_Fehlbestand_alle_automatisch =
        ifi::knopf(p, QStringLiteral("alle Differenzen automatisch korrigieren"),
                   "cmd_save_Fehlbestand_alle_automatisch", 120, zeile, 4300);
    cmd_save_Fehlbestand_alle_automatisch_ABBRUCH = ifi::knopf(
        p, QStringLiteral("X"), "cmd_save_Fehlbestand_alle_automatisch_ABBRUCH", 4500, zeile, 620);
    cmd_save_Fehlbestand_alle_automatisch_ABBRUCH->setToolTip(
        QStringLiteral("Automatisches korrigieren jetzt anhalten"));
    // Shown only while the automatic correction runs;
    // cmd_save_Fehlbestand_alle_automatisch_Click() switches it on and off.
    cmd_save_Fehlbestand_alle_automatisch_ABBRUCH->setVisible(false);
    zeile += 520;
    info2 = ifi::wert(p, "info2", QStringLiteral("Statusinformation:"), 120, zeile, 5000);
    info2->setWordWrap(true);
    info2->setFixedHeight(forms::twips(900));
    zeile += 960;
    info = ifi::wert(p, "info", QStringLiteral("-"), 120, zeile, 5000);
    info->setWordWrap(true);
    info->setFixedHeight(forms::twips(900));

    // One source per grid, owned by the window. They cannot be shared: the position and rows of
    // quelle_listen_ and quelle_ergebnis_ are read later to find the chosen list and the article
    // to correct.
    quelle_auswahl_ = new forms::RecordsetSource({}, this);
    quelle_listen_ = new forms::RecordsetSource({}, this);
    quelle_vergleich_ = new forms::RecordsetSource({}, this);
    quelle_vergleich_zuviel_ = new forms::RecordsetSource({}, this);
    quelle_ergebnis_ = new forms::RecordsetSource({}, this);
    quelle_ergebnis_zuviel_ = new forms::RecordsetSource({}, this);

    // These steps stay locked until the state of the stocktake is known. Form_Load() and the
    // handlers unlock them one by one.
    for (QPushButton *b : {cmd_neue_inventur_start, cmd_neue_inventur_abschliessen,
                           cmd_fehlbestanede_uebernehmen, cmd_zaehlliste_abschliessen})
        b->setEnabled(false);

    forms::onClick(cmd_layout_neu_laden, this, [this] { cmd_layout_neu_laden_Click(); });
    // Each choice in one of these boxes runs the whole refresh: five totals and the article list.
    // Code that sets the boxes without wanting this has to go through ifi::setzen() or block the
    // signals.
    for (forms::ComboBox *c : {Combo_Kategorie, Combo_KategorieB, Combo_KategorieC,
                               Combo_Lager_Auswahl, Combo_Lagerartikel_Frage, Combo_POS})
        forms::onClick(c, this, [this] { cmd_layout_neu_laden_Click(); });
    forms::onClick(cmd_neue_inventur_start, this, [this] { cmd_neue_inventur_start_Click(); });
    forms::onClick(cmd_zaehlliste_erstellen, this, [this] { cmd_zaehlliste_erstellen_Click(); });
    forms::onClick(cmd_zaehlliste_oeffnen, this, [this] { cmd_zaehlliste_oeffnen_Click(); });
    forms::onClick(cmd_zaehlliste_abschliessen, this,
                   [this] { cmd_zaehlliste_abschliessen_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    forms::onClick(cmd_fehlbestanede_uebernehmen, this,
                   [this] { cmd_fehlbestanede_uebernehmen_Click(); });
    forms::onClick(cmd_vergleich, this, [this] { cmd_vergleich_Click(); });
    forms::onClick(cmd_save_Fehlbestand, this, [this] { cmd_save_Fehlbestand_Click(); });
    // Only raises a flag. The running correction looks at it between two portions, so the stop
    // takes effect after the portion in progress.
    forms::onClick(cmd_save_Fehlbestand_alle_automatisch_ABBRUCH, this,
                   [this] { korrektur_abbrechen = true; });
    forms::onClick(cmd_save_Fehlbestand_alle_automatisch, this,
                   [this] { cmd_save_Fehlbestand_alle_automatisch_Click(); });
    forms::onClick(cmd_neue_inventur_abschliessen, this,
                   [this] { cmd_neue_inventur_abschliessen_Click(); });
    forms::onClick(cmd_alte_inventur_Laden, this, [this] { cmd_alte_inventur_Laden_Click(); });
    forms::onClick(cmd_alte_inventur_Loeschen, this,
                   [this] { cmd_alte_inventur_Loeschen_Click(); });
    // The number has to be in the text box first, because the load handler reads it from there
    // through inventur_nr().
    forms::onClick(Combo_Inventur_Nr, this, [this] {
        txt_Inventur_Nr->setText(Combo_Inventur_Nr->currentText());
        cmd_alte_inventur_Laden_Click();
    });
    forms::onClick(export_zaehlliste_Ergebnis_csv, this, [this] { export_csv(false); });
    // Printing is a side effect of loading the result: the flag makes inventur_ergebnis_anzeigen()
    // open the report for the rows it has just bound. It is taken back at once, or every later
    // refresh of this grid would open the report again.
    forms::onClick(cmd_Inventur_Prot_Drucken, this, [this] {
        drucken_aktiv = true;
        bericht_suffix.clear();
        inventur_ergebnis_anzeigen();
        drucken_aktiv = false;
    });
    // The same path for the second result table. The suffix stays at "_2" afterwards, which is why
    // every caller of inventur_ergebnis_anzeigen() sets it just before the call.
    forms::onClick(cmd_Inventur_zuviel_gezaehlt_Prot_Drucken, this, [this] {
        drucken_zuviel_aktiv = true;
        bericht_suffix = QStringLiteral("_2");
        inventur_ergebnis_anzeigen();
        drucken_zuviel_aktiv = false;
    });
    // Passes on the statement, values and store kept by the last refresh of the first tab, so the
    // export covers what was last selected there. Before a first refresh there is no statement and
    // the click does nothing.
    forms::onClick(cmd_export_grid_to_Drucker, this, [this] {
        if (lagerliste_sql.isEmpty())
            return;
        auto *liste = forms::instance<Inventur_Lagerliste>();
        liste->SQL_befehl = lagerliste_sql;
        liste->SQL_werte = lagerliste_werte;
        liste->lager = lagerliste_lager;
        liste->Show();
    });
    // Shows the archived stock list of the stocktake whose number is in the text box. This
    // statement has no placeholders, so the list of values must be empty.
    forms::onClick(cmd_Inventur_Lagerliste_Drucken, this, [this] {
        auto *liste = forms::instance<Inventur_Lagerliste>();
        liste->SQL_befehl =
            QStringLiteral("select * from ") + inventur::lagerliste_archiv(inventur_nr());
        liste->SQL_werte.clear();
        liste->lager.clear(); // the archive keeps no store name
        liste->Show();
    });
    forms::onClick(export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv, this,
                   [this] { export_csv(true); });
    forms::on(DataGrid_zaehlliste, &forms::DataGrid::RowColChange, this,
              [this](int, int) { zaehlliste_waehlen(); });
    forms::on(DataGrid_zaehlliste, &forms::DataGrid::DblClick, this,
              [this] { cmd_zaehlliste_oeffnen_Click(); });
    forms::on(DataGrid_zaehlliste_Ergebnis, &forms::DataGrid::RowColChange, this,
              [this](int, int) { ergebniszeile_waehlen(); });
    // Stores the new index before the handler runs and passes the earlier one on, because Qt's
    // signal reports only the new index.
    forms::on(SSTab_Inventur, &QTabWidget::currentChanged, this, [this](int) {
        const int vorher = letzter_reiter_;
        letzter_reiter_ = SSTab_Inventur->currentIndex();
        SSTab_Inventur_Click(vorher);
    });
}

// Read from the text box at each call and not cached, so a number typed by the user counts from
// the next query on, even before the load button is pressed.
qint64 Inventur::inventur_nr() const
{
    return static_cast<qint64>(inventur::zahl(txt_Inventur_Nr->text()));
}

bool Inventur::recht(const QString &spalte)
{
    return inventur::recht(spalte);
}

// Runs a statement on a fresh connection and shows its rows in a grid. An error is written to the
// log but neither shown nor reported back, so callers carry on with whatever the source holds. The
// values must match the placeholders in the statement in number and order.
void Inventur::binden(forms::DataGrid *grid, forms::RecordsetSource *quelle, const QString &sql,
                      const QVector<int> &breiten, const QVariantList &werte)
{
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        quelle->setRecordset(c.Execute(sql, werte));
        grid->setRecordSource(quelle);
        // More widths than columns are allowed: the list on the first tab passes six, but its
        // query has five columns when no store is chosen, and the sixth width is then ignored.
        for (int i = 0; i < breiten.size() && i < quelle->fieldCount(); ++i)
            grid->setColWidth(i, breiten[i]);
        // EK is a value here (purchase price times quantity): money.
        artikel::fensterbau::geldspalten(grid, {QStringLiteral("EK")});
        // The designed widths cut captions such as "Liste_STATUS": widen what is shown.
        artikel::fensterbau::spalten_einpassen(grid, 0);
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      fenstername + QStringLiteral(".grid"));
    }
}

// --- Load and unload -------------------------------------------------------------------------

void Inventur::Form_Load()
{
    // The window may run without a container, so the pointer is tested first.
    if (QWidget *rahmen = container())
        rahmen->move(0, 0);
    inventur::umgebung_taskmanager(fenstername);
    txt_JAHR->setText(QString::number(QDate::currentDate().year()));
    // Comes before the first query on the stocktake tables further down.
    pruef_DB_Inventur::inventur_tabellen_pruefen();
    ifi::setzen(Combo_POS, QStringLiteral("nein"));
    ifi::setzen(Combo_Lagerartikel_Frage, QStringLiteral("ja"));
    // Both lists show the same stores: read them once.
    const QStringList lagernamen = Public::lager_namen();
    // Both boxes are refilled with their signals blocked; otherwise filling Combo_Lager_Auswahl
    // could start the refresh that is connected to its click. The placeholder entry goes first and
    // is selected.
    for (forms::ComboBox *c : {Combo_Lager_Auswahl, Combo_lager_zum_zaehlen}) {
        const QSignalBlocker still(c);
        c->clear();
        c->AddItem(ifi::alle_lager);
        for (const QString &lager : lagernamen)
            c->AddItem(lager);
        ifi::setzen(c, ifi::alle_lager);
    }
    Public::mitarbeiter_liste_laden(*Combo_Mitarbeiter);
    Public::mitarbeiter_liste_laden(*Combo_Mitarbeiter2);
    Public::kategorien_liste_laden(*Combo_Kategorie, QStringLiteral("Kategorie1"));
    Public::kategorien_liste_laden(*Combo_KategorieB, QStringLiteral("Kategorie2"));
    Public::kategorien_liste_laden(*Combo_KategorieC, QStringLiteral("Kategorie3"));
    // Finds the stocktake to show. With number 8 open the box gets 8 and a new start is locked.
    // With nothing open and 7 as the highest number, the box gets 7 and a start is possible. With
    // none at all it stays 0 and closing is locked. If the first query fails, the start button
    // keeps the locked state from the constructor.
    try {
        const qint64 offen = inventur::offene_inventur();
        if (offen != 0) {
            txt_Inventur_Nr->setText(QString::number(offen));
            // The state of this button also serves as a flag: other handlers read an enabled start
            // button as "no stocktake is open". Enabling or disabling it for another reason would
            // change what they allow.
            cmd_neue_inventur_start->setEnabled(false);
        } else {
            txt_Inventur_Nr->setText(QStringLiteral("0"));
            cmd_neue_inventur_start->setEnabled(true);
            const qint64 letzte = inventur::hoechste_inventur();
            if (letzte > 0)
                txt_Inventur_Nr->setText(QString::number(letzte));
            else
                cmd_neue_inventur_abschliessen->setEnabled(false);
        }
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      fenstername + QStringLiteral(".Form_Load"));
    }
    SSTab_Inventur->setCurrentIndex(0);
    // Needs both the number and the start button's state from above, so it cannot move further up.
    zaehllisten_laden();
    inventur_nummern_laden();
}

void Inventur::Form_Unload(bool &cancel)
{
    // The automatic correction lets events through between its portions, so a request to close can
    // arrive in the middle of it. It is refused because the run still uses this window's members
    // and widgets.
    if (korrektur_laeuft_) {
        forms::MsgBox(QStringLiteral("Während des Korrekturvorgang der Fehlbestände darf das Modul "
                                     "nicht beendet werden"),
                      forms::vbExclamation);
        cancel = true;
        return;
    }
    inventur::umgebung_task_kill(fenstername);
}

void Inventur::SSTab_Inventur_Click(int)
{
    // Setting the tab from code raises currentChanged again, which leads back into this method.
    // The flag ends that inner call.
    if (tab_wechsel_)
        return;
    // While the automatic correction runs the user is sent back to the result tab. letzter_reiter_
    // is set by hand so that it agrees with the tab shown.
    if (korrektur_laeuft_) {
        tab_wechsel_ = true;
        SSTab_Inventur->setCurrentIndex(2);
        letzter_reiter_ = 2;
        tab_wechsel_ = false;
        return;
    }
    // Data is loaded when its tab is opened: the comparison for tab 1, both result tables for tab
    // 2. Tab 0 keeps what its last refresh showed.
    if (SSTab_Inventur->currentIndex() == 1) {
        cmd_vergleich_Click();
    } else if (SSTab_Inventur->currentIndex() == 2) {
        bericht_suffix.clear();
        inventur_ergebnis_anzeigen();
        bericht_suffix = QStringLiteral("_2");
        inventur_ergebnis_anzeigen();
    }
}

// --- Stock selection ---------------------------------------------------------------------------

void Inventur::cmd_layout_neu_laden_Click()
{
    // The two questions are read differently on purpose of their defaults: stock articles only
    // needs exactly "ja", whereas articles with POS "nein" are included for anything other than
    // "nein".
    inventur::Auswahl a;
    a.nur_lagerartikel = Combo_Lagerartikel_Frage->currentText() == QLatin1String("ja");
    a.pos_nein_auch = Combo_POS->currentText() != QLatin1String("nein");
    a.kategorie1 = Combo_Kategorie->currentText();
    a.kategorie2 = Combo_KategorieB->currentText();
    a.kategorie3 = Combo_KategorieC->currentText();
    // Kept as a member because comparison, processing, the opening of a count list and closing use
    // it later. A changed choice therefore alters which articles those steps deal with, and the
    // hint on the form forbids changing it once a stocktake has begun.
    filter = inventur::filter_bilden(a);
    // The fragments are appended to statements that already contain a WHERE clause.
    // filter.kategorien holds the values for this condition, so the category fragments must stay
    // in the order of those values.
    const QString bedingung = filter.lagerartikel + filter.kategorie1 + filter.kategorie2
        + filter.kategorie3 + filter.pos + QStringLiteral(" AND Artikel.Bestand <> 0 ");
    // A count, and a quantity as a user reads it (German decimals, no trailing zeros).
    const auto summe = [&](QLabel *l, const QString &kopf) {
        // Stays empty when no amount can be read, for instance because SQL returns NULL for a sum
        // over no rows. The label then shows 0, while the money totals below are left blank.
        std::optional<posten::Dezimal> wert;
        Public::Datenbank_Abfrage_Zeilen(
            kopf + bedingung, filter.kategorien, [&wert](ado::Recordset &r) {
                if (const auto v = text::Currency::fromVariant(r.Fields(0).Value()))
                    wert = posten::Dezimal::aus_currency(*v);
            });
        l->setText(wert ? wert->deutsch() : QStringLiteral("0"));
    };
    // A sum of money as a user reads it: two decimals, German form; empty without a sum.
    const auto betrag = [&](QLabel *l, const QString &kopf) {
        std::optional<text::Currency> summe;
        Public::Datenbank_Abfrage_Zeilen(
            kopf + bedingung, filter.kategorien, [&summe](ado::Recordset &r) {
                summe = text::Currency::fromVariant(r.Fields(0).Value());
            });
        l->setText(summe ? summe->toGermanText(2) : QString());
    };
    // The heads differ only in what they add up; the condition and its values are the same for all
    // five totals. An article bought at 2.50 with a stock of 4 adds 10.00 to the first one.
    betrag(lbl_Lager_EK, QStringLiteral("select sum(EK*Bestand) from Artikel where id >0 "));
    betrag(lbl_Lager_vk_brutto,
           QStringLiteral("select sum(VK_brutto* Bestand) from Artikel where id >0  "));
    betrag(lbl_Lager_vk_netto, QStringLiteral("select sum(VK*Bestand) from Artikel where id >0  "));
    summe(lbl_Lager_anzahl_artikel, QStringLiteral("select count(ID) from Artikel  where id >0 "));
    summe(lbl_Lager_gesamtmenge, QStringLiteral("select sum(Bestand) from Artikel where id >0  "));
    const QString lager = ifi::lager_von(Combo_Lager_Auswahl);
    QString sql;
    QVariantList werte;
    // The condition on Artikel_Lager.Lager also removes the rows for which the LEFT JOIN found no
    // partner, so only articles with an entry for this store are listed. The store's name is bound
    // as a value, not written into the statement.
    if (!lager.isEmpty()) {
        werte << lager;
        sql = QStringLiteral("SELECT Artikel.EAN, Artikel.Artikel_Nr, Artikel.Artikel_bezeichnung, "
                             "Artikel.Bestand, Artikel.EK*Artikel.Bestand as EK, "
                             "Artikel_Lager.Bestand_Lager as Bestand_Lager_1 FROM Artikel LEFT "
                             "JOIN Artikel_Lager ON Artikel.id = Artikel_Lager.ARTIKEL_ID WHERE "
                             "Artikel_Lager.Lager = ? ")
            + bedingung;
    } else {
        sql = QStringLiteral("select Artikel.EAN, Artikel.Artikel_Nr, Artikel.Artikel_bezeichnung, "
                             "Artikel.Bestand , Artikel.EK*Artikel.Bestand as EK from Artikel "
                             "where id > 0 ")
            + bedingung;
    }
    // Appended after the store, because the store's placeholder comes first in the statement. With
    // a store and one category the list is store, category; without a store it holds the category
    // alone.
    werte << filter.kategorien;
    // These three members describe one query and must be changed together; the export button hands
    // them on as a set.
    lagerliste_sql = sql;
    lagerliste_werte = werte;
    lagerliste_lager = lager;
    grdDataGrid->setHeadings(lagerliste_titel(lager));
    binden(grdDataGrid, quelle_auswahl_, sql, {1300, 1300, 2000, 1000, 1000, 1200}, werte);
}

// --- Inventories and count lists ---------------------------------------------------------------

void Inventur::inventur_nummern_laden()
{
    // The box is emptied before the query, so after a database error it offers no numbers at all
    // instead of outdated ones.
    Combo_Inventur_Nr->Clear();
    try {
        for (qint64 n : inventur::inventurnummern())
            Combo_Inventur_Nr->AddItem(QString::number(n));
    } catch (const ado::Error &) { }
}

// Lists the count lists of the current stocktake. zaehlliste_waehlen() reads these columns by
// position, so a new column belongs at the end. The two employee columns get the width 0 but are
// still read from the source.
void Inventur::zaehllisten_laden()
{
    binden(DataGrid_zaehlliste, quelle_listen_,
           QStringLiteral("SELECT Liste_Nr, Lagerort, Liste_STATUS, Mitarbeiter1, Mitarbeiter2, "
                          "timestamp1 AS Erstellung_Datum FROM Inventur_Liste WHERE Inventur_Nr = ")
               + QString::number(inventur_nr()) + QStringLiteral(" ORDER BY Liste_Nr"),
           {600, 1000, 700, 0, 0, 1700});
    try {
        // Only locks the button and never unlocks it; unlocking is done when a stocktake starts.
        // No new list may be added when none is running or when one of its lists has already been
        // processed. The first test spares the database query.
        if (cmd_neue_inventur_start->isEnabled()
            || inventur::liste_im_status(inventur_nr(), inventur::liste_verarbeitet))
            cmd_zaehlliste_erstellen->setEnabled(false);
    } catch (const ado::Error &) { }
}

// Processing is offered only when all lists of the stocktake are finished. If that cannot be found
// out, the button is locked.
void Inventur::verarbeitung_freigabe_pruefen()
{
    try {
        cmd_fehlbestanede_uebernehmen->setEnabled(
            inventur::alle_listen_im_status(inventur_nr(), inventur::liste_fertig));
    } catch (const ado::Error &) {
        cmd_fehlbestanede_uebernehmen->setEnabled(false);
    }
}

// Copies the grid's current row into the members that the open, close and delete handlers work
// with, so those handlers do not look at the grid themselves. Without a valid row the previous
// choice stays.
void Inventur::zaehlliste_waehlen()
{
    const int zeile = quelle_listen_->position();
    if (zeile < 0 || zeile >= quelle_listen_->rowCount())
        return;
    const auto zelle = [&](int spalte) {
        return quelle_listen_->value(zeile, spalte).toString();
    };
    liste_nr_gewaehlt = zelle(0).toLongLong();
    liste_lager_gewaehlt = zelle(1);
    liste_status_gewaehlt = zelle(2);
    // Set without a click signal. ma1_inventur and ma2_inventur keep the names as stored,
    // independent of what is typed into the boxes later.
    ifi::setzen(Combo_Mitarbeiter, zelle(3));
    ma1_inventur = zelle(3);
    ifi::setzen(Combo_Mitarbeiter2, zelle(4));
    ma2_inventur = zelle(4);
    if (liste_status_gewaehlt == inventur::liste_offen) {
        cmd_zaehlliste_abschliessen->setEnabled(true);
        cmd_fehlbestanede_uebernehmen->setEnabled(false);
    } else {
        cmd_zaehlliste_abschliessen->setEnabled(false);
    }
    // Has the last word on the processing button: it sets it either way and so overrides the value
    // from the branch above.
    verarbeitung_freigabe_pruefen();
}

// Starts a stocktake after checking the right, looking for an open one and asking the user. The
// search at the top gives an early message; the result of inventur_beginnen() is what decides.
void Inventur::cmd_neue_inventur_start_Click()
{
    if (!recht(QStringLiteral("PW_Inventur_verarbeiten")))
        return;
    // A failed query counts as "none open" here. That is acceptable because inventur_beginnen()
    // can still answer that one exists or that it failed, and both answers are handled below.
    const qint64 offen = [] {
        try {
            return inventur::offene_inventur();
        } catch (const ado::Error &) {
            return qint64 {0};
        }
    }();
    // Used for both places where an open stocktake can turn up. It also puts that number into the
    // text box, so the window then works on the open one.
    const auto offen_melden = [this](qint64 n) {
        txt_Inventur_Nr->setText(QString::number(n));
        forms::MsgBox(QStringLiteral("Die Inventur Nr. ") + QString::number(n)
                          + QStringLiteral(" wurde noch nicht abgeschlossen!. Eine neue Inventur "
                                           "kann nur begonnen werden, wenn keine offenen "
                                           "Inventuren existieren!"),
                      forms::vbInformation);
    };
    if (offen > 0) {
        offen_melden(offen);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Möchten Sie jetzt eine neue Inventur beginnen?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    const inventur::Schritt s = inventur::inventur_beginnen(listenangaben());
    // A stocktake can be opened elsewhere while the question is on screen. The result then carries
    // its number, which may differ from anything seen above.
    if (s.art == inventur::Schritt::Art::offen_vorhanden) {
        offen_melden(s.inventur);
        return;
    }
    if (!s.ok()) {
        forms::MsgBox(QStringLiteral("Die Inventur konnte nicht begonnen werden: ") + s.meldung,
                      forms::vbExclamation);
        return;
    }
    // Number and button states come before the reload at the end: zaehllisten_laden() reads both,
    // and with the start button still enabled it would lock the button for new count lists again.
    txt_Inventur_Nr->setText(QString::number(s.inventur));
    cmd_neue_inventur_start->setEnabled(false);
    cmd_neue_inventur_abschliessen->setEnabled(true);
    // Reports and exports of the result are locked while the stocktake is open; closing it unlocks
    // them.
    for (QPushButton *b :
         {cmd_Inventur_Prot_Drucken, cmd_Inventur_zuviel_gezaehlt_Prot_Drucken,
          export_zaehlliste_Ergebnis_csv, export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv})
        b->setEnabled(false);
    Picture_Artikel_Korrektur->setVisible(false);
    cmd_zaehlliste_erstellen->setEnabled(true);
    forms::MsgBox(QStringLiteral("Eine neue Inventur wurde nun begonnen. Inventur Nr.: ")
                      + QString::number(s.inventur) + ifi::cr + ifi::cr
                      + QStringLiteral("Es wird nun automatisch eine erste Zählliste erstellt. Es "
                                       "können beliebig viele weitere Zähllisten angelegt, "
                                       "anschließend geöffnet und darin Artikel eingegeben "
                                       "werden. Nach Abschluss des Zählvorgang werden die Artikel "
                                       "aller Zähllisten mit dem Artikellager verglichen und es "
                                       "besteht Möglichkleit ggf. Artikel nach zu zählen oder ggf. "
                                       "Fehlbestände zu übernehmen."),
                  forms::vbInformation);
    zaehllisten_laden();
    inventur_nummern_laden();
}

// Adds a count list to the running stocktake. The refusal can come from the button state here or
// from the result of the call, for example when the state has changed since the window loaded, and
// both show the same text.
void Inventur::cmd_zaehlliste_erstellen_Click()
{
    const QString abgelehnt =
        QStringLiteral("Eine neue Zählliste kann nur während einer noch nicht "
                       "abgeschlossenen Inventur erstellt werden!");
    if (cmd_neue_inventur_start->isEnabled()) {
        forms::MsgBox(abgelehnt);
        return;
    }
    const inventur::Schritt s = inventur::zaehlliste_erstellen(inventur_nr(), listenangaben());
    if (s.art == inventur::Schritt::Art::fehler)
        forms::MsgBox(QStringLiteral("Die Zählliste konnte nicht erstellt werden: ") + s.meldung,
                      forms::vbExclamation);
    else if (!s.ok())
        forms::MsgBox(abgelehnt);
    zaehllisten_laden();
}

// Collects store and counters for a new list, both for the first list of a stocktake and for later
// ones. Names are trimmed, so a box with only spaces counts as empty. If just the second name is
// given, the first stays empty and the operator is not filled in.
inventur::Listenangaben Inventur::listenangaben() const
{
    inventur::Listenangaben l;
    l.lagerort = ifi::lager_von(Combo_lager_zum_zaehlen);
    l.mitarbeiter1 = Combo_Mitarbeiter->currentText().trimmed();
    l.mitarbeiter2 = Combo_Mitarbeiter2->currentText().trimmed();
    // A list nobody may count is of no use: without a choice it is the creator's.
    if (l.mitarbeiter1.isEmpty() && l.mitarbeiter2.isEmpty())
        l.mitarbeiter1 = inventur::bediener();
    return l;
}

void Inventur::cmd_zaehlliste_oeffnen_Click()
{
    if (liste_nr_gewaehlt == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst eine Zählliste marklieren."));
        return;
    }
    // The starting value is read-only when no stocktake is open. A known list status then
    // overrides it: an open list can be edited, while a finished, processed or closed one can only
    // be read. An unknown status keeps the starting value.
    bool nur_lesen = cmd_neue_inventur_start->isEnabled();
    if (liste_status_gewaehlt == inventur::liste_offen)
        nur_lesen = false;
    else if (liste_status_gewaehlt == inventur::liste_fertig
             || liste_status_gewaehlt == inventur::liste_verarbeitet
             || liste_status_gewaehlt == inventur::liste_abgeschlossen)
        nur_lesen = true;
    auto *e = forms::instance<Inventur_Liste_bearbeiten>();
    // The values are handed over before Show(), so the editor has its list, store and mode when it
    // appears.
    e->NUR_LESEN = nur_lesen;
    e->liste_NR_AKTUELL = liste_nr_gewaehlt;
    e->Zaehl_Lager = liste_lager_gewaehlt;
    e->LagerKennzeichen = filter.lager_pos();
    e->Show();
}

void Inventur::cmd_zaehlliste_abschliessen_Click()
{
    if (forms::MsgBox(QStringLiteral("Wenn Sie fortfahren. können keine weiteren Artikel in die "
                                     "Zählliste ")
                          + QString::number(liste_nr_gewaehlt)
                          + QStringLiteral(" aufgenommen werden!") + ifi::cr
                          + QStringLiteral("Nach Fertigstellung  ALLER Zähllisten können dann die "
                                           "ggf. abweichenden Bestände nach drücken der "
                                           "Schaltfläche [Zähllisten verarbeiten] kommentiert, die "
                                           "Lagerbestände auf Wunsch korrigiert und abschließend "
                                           "ein Protokoll erstellen.")
                          + ifi::cr
                          + QStringLiteral("Soll die Zählliste nun abgeschlossen werden?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    inventur::zaehlliste_abschliessen(liste_nr_gewaehlt);
    // Clears the choice so that the closed list is not used again by accident: a number of 0 makes
    // the open handler ask for a list first, and an empty status makes the delete handler return.
    liste_nr_gewaehlt = 0;
    liste_lager_gewaehlt.clear();
    liste_status_gewaehlt.clear();
    zaehllisten_laden();
}

void Inventur::cmd_artikel_loeschen_Click()
{
    // Only an open list of a running stocktake can be deleted; otherwise the click has no effect
    // and no message.
    if (cmd_neue_inventur_start->isEnabled() || liste_status_gewaehlt != inventur::liste_offen)
        return;
    // MAX(ID) serves as a test for existing rows. It gives one result even when nothing matches,
    // and that empty result is taken as 0, so any other number means that articles have been
    // entered.
    const QString zeilen = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT MAX(ID) FROM Inventur WHERE Liste_Nr = ?"), {liste_nr_gewaehlt});
    if (inventur::zahl(zeilen) != 0) {
        forms::MsgBox(QStringLiteral("Die Zählliste enthält bereits Artikel! Bitte zuerst die "
                                     "Zählliste löschen und die Artikel darin löschen."),
                      forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Wollen Sie die aktuelle Zählliste wirklich löschen?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    const inventur::Schritt s = inventur::zaehlliste_loeschen(liste_nr_gewaehlt);
    // The deletion can refuse as well, for example if an article was entered while the question
    // was on screen, so the same message is needed a second time.
    if (s.art == inventur::Schritt::Art::nicht_erlaubt)
        forms::MsgBox(QStringLiteral("Die Zählliste enthält bereits Artikel! Bitte zuerst die "
                                     "Zählliste löschen und die Artikel darin löschen."),
                      forms::vbInformation);
    zaehllisten_laden();
}

// --- Comparison and processing -----------------------------------------------------------------

void Inventur::cmd_vergleich_Click()
{
    const qint64 n = inventur_nr();
    // Finds out whether this stocktake counts store by store, since the comparison statement
    // depends on it. If the query fails the comparison is built with false.
    const bool lagerweise = [n] {
        try {
            return inventur::lagerzaehlung(n);
        } catch (const ado::Error &) {
            return false;
        }
    }();
    binden(DataGrid_zaehlliste_Vergleich, quelle_vergleich_,
           inventur::vergleich_sql(filter, n, lagerweise), {800, 700, 1700, 800, 800, 800, 900},
           filter.kategorien);
    // Takes the number of rows just bound, so it always agrees with the grid below it. After a
    // failed query it reflects whatever the source still holds.
    lbl_Lager_anzahl_verschiedene_Artikel->setText(QString::number(quelle_vergleich_->rowCount()));
    binden(DataGrid_zaehlliste_Vergleich_zuviel_gezaehlt, quelle_vergleich_zuviel_,
           inventur::vergleich_zuviel_sql(filter, n), {800, 800, 800});
    cmd_fehlbestanede_uebernehmen->setEnabled(true);
    verarbeitung_freigabe_pruefen();
}

// Turns the finished count lists into result tables. All checks on the lists' state are left to
// zaehllisten_verarbeiten(); this handler translates its answer into a message and goes on only
// for A::verarbeitet.
void Inventur::cmd_fehlbestanede_uebernehmen_Click()
{
    if (!recht(QStringLiteral("PW_Inventur_verarbeiten")))
        return;
    // Used only in the messages; the processing itself gets the number through inventur_nr().
    const QString nr = txt_Inventur_Nr->text();
    const inventur::Verarbeitung v = inventur::zaehllisten_verarbeiten(inventur_nr(), filter);
    using A = inventur::Verarbeitung::Art;
    switch (v.art) {
    case A::schon_verarbeitet:
        forms::MsgBox(QStringLiteral("Die Zähllisten der aktuellen Inventur Nr. ") + nr
                          + QStringLiteral(" wurden bereits verarbeitet."),
                      forms::vbInformation);
        return;
    case A::schon_abgeschlossen:
        forms::MsgBox(QStringLiteral("Die Inventur mit der Nr. ") + nr
                          + QStringLiteral(" wurde bereits abgeschlossen. Das Verarbeiten der "
                                           "Zähllisten wurde somit bereits durchgeführt!"),
                      forms::vbInformation);
        return;
    case A::nicht_fertig:
        forms::MsgBox(QStringLiteral("Es müssen zuerst alle angelegten Zähllisten der aktuellen "
                                     "Inventur Nr. ")
                          + nr
                          + QStringLiteral(" nach deren Fertigstellung abgeschlossen werden um die "
                                           "Zähllisten verarbeiten zu können!"),
                      forms::vbInformation);
        return;
    case A::fehler:
        forms::MsgBox(QStringLiteral("Die Zähllisten konnten nicht verarbeitet werden; es wurde "
                                     "nichts geändert.")
                          + ifi::cr + v.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    case A::verarbeitet:
        break;
    }
    // An additional notice when a result was already there; it does not replace the success
    // message that follows.
    if (v.ergebnis_vorhanden || v.ergebnis_2_vorhanden)
        forms::MsgBox(QStringLiteral("Die Zähllisten wurden bereits verarbeitet! Diese Ergebnisse "
                                     "können bearbeitet und anschließend ein Protokoll gedruckt "
                                     "werden."),
                      forms::vbInformation);
    // The processing changes the status of the lists, and the reload shows it and locks the button
    // for new lists.
    zaehllisten_laden();
    forms::MsgBox(QStringLiteral("Die abgeschlossenen Zähllisten wurden verarbeitet. Im nächsten "
                                 "Schritt können eventuell angezeigte Fehlbestände angezeigt und "
                                 "bearbeitet werden und im Anschluß daran die Inventur "
                                 "abgeschlossen und die Ergebnisse gedruckt werden."),
                  forms::vbInformation, QStringLiteral("Zähllisten erfolgreich verarbeitet"));
    // The button sits on tab 1, so this really changes the tab, and the currentChanged handler
    // then loads both result tables.
    SSTab_Inventur->setCurrentIndex(2);
}

// --- Result --------------------------------------------------------------------------------------

void Inventur::inventur_ergebnis_anzeigen()
{
    // Loads one of the two result tables, opens its report if printing was asked for, and then
    // sets the correction panel and the closing button by the state of the lists. A caller that
    // needs both tables has to call it twice with a different suffix.
    const qint64 n = inventur_nr();
    const bool zweite = bericht_suffix == QLatin1String("_2");
    if (zweite)
        binden(DataGrid_zaehlliste_Ergebnis_zuviel_gezaehlt, quelle_ergebnis_zuviel_,
               QStringLiteral("SELECT Art_Id, ean, artikel_Nr, menge, KorrekturGrund, timestamp1 "
                              "FROM ")
                   + inventur::ergebnistabelle_2(n) + QStringLiteral(" ORDER BY ID"),
               {0, 900, 900, 800, 1500, 0});
    else
        binden(DataGrid_zaehlliste_Ergebnis, quelle_ergebnis_, inventur::ergebnis_sql(n),
               {0, 900, 900, 1700, 700, 700, 0, 700, 1200, 700, 900, 0, 900});
    // Each print flag counts only together with its own table, so loading the other one in between
    // opens no report. The cast gives both branches of the conditional a common pointer type.
    if ((zweite && drucken_zuviel_aktiv) || (!zweite && drucken_aktiv)) {
        Inventurbericht *bericht = zweite
            ? static_cast<Inventurbericht *>(
                forms::instance<datareport_Inventur_Ergebni_zuviel_gezaehlt_001>())
            : forms::instance<datareport_Inventur_Ergebnis_001>();
        bericht->kopf_fuellen(txt_Inventur_Nr->text(), n);
        // The report gets the recordset that was just bound to the grid, so no second query is run
        // for it.
        bericht->setDataSource((zweite ? quelle_ergebnis_zuviel_ : quelle_ergebnis_)->recordset());
        bericht->Show();
    }
    try {
        // Corrections are possible once the lists are processed: one test looks for a processed
        // list, the other for all of them, and the second is skipped if the first fails. Closing
        // also requires that the stocktake itself is still open. After an error the widgets keep
        // their state.
        const bool verarbeitet = inventur::liste_im_status(n, inventur::liste_verarbeitet)
            && inventur::alle_listen_im_status(n, inventur::liste_verarbeitet);
        cmd_neue_inventur_abschliessen->setEnabled(
            verarbeitet && inventur::inventur_status(n) == inventur::status_offen);
        Picture_Artikel_Korrektur->setVisible(verarbeitet);
    } catch (const ado::Error &) { }
}

// Fills the correction panel from the current result row. The columns are read by position, so the
// order in ergebnis_sql() matters: 0 is the article id, 1 the EAN, 3 the name, 4 the stock, 5 the
// counted quantity, 7 the difference, 8 the stored reason and 12 the store.
void Inventur::ergebniszeile_waehlen()
{
    const int zeile = quelle_ergebnis_->position();
    if (zeile < 0 || zeile >= quelle_ergebnis_->rowCount())
        return;
    const auto zelle = [&](int spalte) {
        return quelle_ergebnis_->value(zeile, spalte).toString();
    };
    EAN_ZU_Korrektur->setText(zelle(1));
    Art_Bez_zu_Korrektur->setText(zelle(3));
    Bestand_ZU_Korrektur->setText(zelle(4));
    gezahelt_mg_ZU_Korrektur->setText(zelle(5));
    // The box is typed into: it shows the booking as the user writes numbers, and a reason the
    // program proposed follows the row's sign (one the user typed stays).
    const QVariant differenz = quelle_ergebnis_->value(zeile, 7);
    // With 10 in stock and 8 counted the difference is 2 and the box shows -2, the amount by which
    // the stock will change.
    Differenz_ZU_Korrektur->setText(ifi::buchung_text(differenz));
    // Gets the amount with the same sign as the box above. A difference without a readable amount
    // counts as 0.
    txt_Grund_Differenz->setText(inventur::korrekturgrund(
        txt_Grund_Differenz->text(),
        -posten::Dezimal::aus_currency(
            text::Currency::fromVariant(differenz).value_or(text::Currency()))));
    bish_Grund_zu_Korrektur->setText(zelle(8));
    // Article and store are remembered here for the save; the labels are for display only. The
    // next save books onto these two values, so they must belong to the row whose difference is in
    // the box.
    korrektur_artikel_id = zelle(0).toLongLong();
    korrektur_lager = zelle(12);
    korrektur_schluessel.clear(); // another correction
}

// Empties only what is displayed. korrektur_artikel_id and korrektur_lager keep the values of the
// last row until ergebniszeile_waehlen() sets them anew.
void Inventur::panel_leeren()
{
    for (QLabel *l : {EAN_ZU_Korrektur, Art_Bez_zu_Korrektur, bish_Grund_zu_Korrektur,
                      Bestand_ZU_Korrektur, gezahelt_mg_ZU_Korrektur})
        l->clear();
    Differenz_ZU_Korrektur->setText(QStringLiteral("0"));
}

void Inventur::cmd_save_Fehlbestand_Click()
{
    if (korrektur_artikel_id == 0) {
        forms::MsgBox(QStringLiteral("Es muss ein gültiger Artikel ausgewählt werden um dessen "
                                     "Fehlbestand korrigieren zu können!"),
                      forms::vbInformation);
        return;
    }
    // Reads what the user typed, which may differ from the proposed amount. Without a valid number
    // the save ends and the panel stays as it is.
    const auto buchung = eingabe::zahl_oder_meldung(Differenz_ZU_Korrektur,
                                                    QStringLiteral("Differenz"), fenstername);
    if (!buchung)
        return;
    // The first correction ends the counting phase, so the user has to agree once. Further down
    // the button for new lists is locked, and later corrections in this session skip the question
    // as long as it stays so.
    if (cmd_zaehlliste_erstellen->isEnabled()
        && forms::MsgBox(QStringLiteral("Achtung. Wenn Sie fortfahren und einen Fehlbestand "
                                        "korrigieren, dann können in dieser aktuellen Inventur "
                                        "keine weiteren neuen Zähllisten angelegt werden! Die "
                                        "Bearbeitung der Fehlbestände darf erst nach Abschluss "
                                        "des Zählvorgang vorgenommen werden. Fortfahren?"),
                         forms::vbYesNo)
            != forms::vbYes)
        return;
    // A key that is still present belongs to a save of this same row whose outcome was unknown.
    // Using it again lets the booking be recognised as already made; a new key would make it a
    // second booking.
    if (korrektur_schluessel.isEmpty())
        korrektur_schluessel = Public::buchungsschluessel_neu();
    // The sign is turned back here: -2 in the box is passed as 2, the form in which the result
    // table holds the difference. The chosen store goes along, so the booking reaches the store of
    // that row.
    const inventur::Korrektur k = inventur::korrigieren(
        inventur_nr(), korrektur_artikel_id, posten::Dezimal::aus_currency(-*buchung),
        txt_Grund_Differenz->text(), Check_bestand_korrigieren->isChecked(), korrektur_schluessel,
        korrektur_lager);
    using A = inventur::Korrektur::Art;
    if (k.art == A::unbekannt) {
        // The panel stays as it is: saved again under the same key, it is booked once.
        forms::MsgBox(inventur::korrektur_unbekannt_text, forms::vbExclamation,
                      QStringLiteral("Fehler"));
        return;
    }
    // From here on the outcome is known, so the key is used up and the next save gets a new one,
    // even for the same article.
    korrektur_schluessel.clear();
    // Only nicht_verarbeitet returns and leaves the panel untouched. All other cases, errors
    // included, go on to the refresh below, which shows what is really stored. unbekannt has
    // already returned above and appears here only to complete the list of values.
    switch (k.art) {
    case A::nicht_verarbeitet:
        forms::MsgBox(QStringLiteral("Nach Fertigstellung der angelegten Zähllisten muss auf "
                                     "[Fehlbestände verarbeiten] geklickt werden um hier "
                                     "eventuelle Fehlbestände im Lager zu korrigieren und ein "
                                     "Protokoll erstellen zu können!"),
                      forms::vbInformation);
        return;
    case A::schon_korrigiert:
        info2->setText(
            QStringLiteral("Der Bestand dieses Artikels wurde in dieser Inventur bereits "
                           "korrigiert; es wurde nur der Grund gespeichert."));
        info->clear();
        break;
    case A::schon_gebucht:
        info2->setText(QStringLiteral("Diese Korrektur war bereits gebucht; sie wurde nicht noch "
                                      "einmal gebucht."));
        info->clear();
        break;
    case A::artikel_fehlt:
        forms::MsgBox(QStringLiteral("Artikel ID wurde nicht in der Artikeldatenbank gefunden. "
                                     "Deshalb kann der Bestand nicht aktualisiert werden"));
        break;
    case A::fehler:
    case A::unbekannt:
        forms::MsgBox(QStringLiteral("Die Korrektur konnte nicht gespeichert werden; es wurde "
                                     "nichts geändert.")
                          + ifi::cr + k.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        break;
    case A::nur_grund:
        break;
    case A::gebucht:
        // menge has the sign of the difference, so it is negated once more for the text: 2 is
        // reported as a correction by -2, matching what the user saw in the box.
        info2->setText(QStringLiteral("Im Lager \"%1\" wurde der Bestand um %2 korrigiert.")
                           .arg(k.lager, (-k.menge).deutsch()));
        info->setText(
            QStringLiteral("EAN %1: Bestand um %2 korrigiert, neuer Gesamtbestand %3")
                .arg(EAN_ZU_Korrektur->text(), (-k.menge).deutsch(), k.bestand_neu.deutsch()));
        break;
    }
    // Read before the refresh, because rebinding the grid replaces the rows and can move the
    // position.
    const int gespeichert = quelle_ergebnis_->position();
    panel_leeren();
    // Once differences are being worked on, no further count lists may be added to this stocktake.
    cmd_zaehlliste_erstellen->setEnabled(false);
    bericht_suffix.clear();
    inventur_ergebnis_anzeigen();
    bericht_suffix = QStringLiteral("_2");
    inventur_ergebnis_anzeigen();
    // On with the next row (the saved one when it was the last; the same after a failure), its
    // choices as for a row not yet worked on, so a second click never books with the last ones.
    const bool weiter = k.art == A::gebucht || k.art == A::nur_grund;
    // The row count is taken after the refresh, as the table may have changed. With no rows left
    // the panel stays empty.
    const int zeilen = quelle_ergebnis_->rowCount();
    // Has to come before ergebniszeile_waehlen(): that method takes the text in the box as its
    // starting point and adapts a proposed reason to the sign of the new row.
    txt_Grund_Differenz->setText(inventur::grund_fehlbestand);
    Check_bestand_korrigieren->setChecked(true);
    if (gespeichert >= 0 && zeilen > 0) {
        // Examples with 10 rows: after saving row 4 the next is row 5, after row 9 it stays at 9
        // because that is the last, and after a failure on row 4 it stays at 4.
        const int zeile = std::min(gespeichert + (weiter ? 1 : 0), zeilen - 1);
        // Column 1 is chosen because column 0, the article id, is bound with the width 0.
        DataGrid_zaehlliste_Ergebnis->setCurrentIndex(
            DataGrid_zaehlliste_Ergebnis->model()->index(zeile, 1));
        // Called directly so that the panel is filled even if the grid was already on this row and
        // has no move to report.
        ergebniszeile_waehlen();
    }
}

void Inventur::cmd_save_Fehlbestand_alle_automatisch_Click()
{
    // The running flag is tested before the question, so a second click that arrives during the
    // run does not even open the dialog.
    if (korrektur_laeuft_
        || forms::MsgBox(
               QStringLiteral(
                   "Wollen Sie nun alle Artikel mit abweichenden Mengen (Artikellager <> "
                   "gezählte Menge bei Inventur) automatisch um die ermittelte Differenz "
                   "und mit dem Grund [ ")
                   + txt_Grund_Differenz->text()
                   + QStringLiteral("] für den Fehlbestand im Lager korrigieren? Es wird hierbei "
                                    "der Hauptbestand der Artikel korrigiert, der Bestand im "
                                    "verwendeten Hauptlager jeweils angepasst (sofern "
                                    "Artikelbestand im Unterlager 1 bis 4 genutzt wird) und "
                                    "abschließend im Bestandsprotokoll ein Eintrag über die "
                                    "Änderung hinzugefügt (sofern in Konfiguration aktiviert)"),
               forms::vbYesNo)
            != forms::vbYes)
        return;
    // Set before the run starts, because its callback lets clicks through. Form_Unload() and the
    // tab handler rely on this flag to keep the window open and on the result tab.
    korrektur_laeuft_ = true;
    // Clears a stop left from before; otherwise the new run would end after its first portion.
    korrektur_abbrechen = false;
    cmd_save_Fehlbestand->setEnabled(false);
    cmd_save_Fehlbestand_alle_automatisch->setEnabled(false);
    cmd_save_Fehlbestand_alle_automatisch_ABBRUCH->setVisible(true);
    // Between two portions, outside their transactions: the stop button is reached here.
    const inventur::Korrekturlauf l = inventur::alle_korrigieren(
        inventur_nr(), txt_Grund_Differenz->text(), Check_bestand_korrigieren->isChecked(),
        [this](const inventur::Korrekturlauf &bisher) {
            // Shows the progress, lets waiting clicks in and answers whether to go on. After a
            // click on the stop button it returns false, and what earlier portions have booked
            // stays booked.
            info->setText(QStringLiteral("%1 Artikel korrigiert ...").arg(bisher.gebucht));
            forms::DoEvents();
            return !korrektur_abbrechen;
        });
    // The controls and flags are restored before a message appears, so the window can be used and
    // closed normally whatever the outcome was.
    cmd_save_Fehlbestand_alle_automatisch_ABBRUCH->setVisible(false);
    cmd_save_Fehlbestand->setEnabled(true);
    cmd_save_Fehlbestand_alle_automatisch->setEnabled(true);
    korrektur_abbrechen = false;
    korrektur_laeuft_ = false;
    // Serves both the error message and the status line. With 12 booked and 3 skipped it starts
    // with "12 Artikel korrigiert, 3 nicht".
    const QString gezaehlt = QStringLiteral("%1 Artikel korrigiert, %2 nicht (bereits korrigiert "
                                            "oder nicht mehr vorhanden)")
                                 .arg(l.gebucht)
                                 .arg(l.uebersprungen);
    // The unknown outcome is tested first, since neither of the other two texts would be true for
    // it. For a plain failure the count decides the wording: above 0 some articles have been
    // corrected and only the rest is unchanged, at 0 nothing has been changed.
    if (l.unbekannt)
        forms::MsgBox(inventur::korrekturlauf_unbekannt_text + ifi::cr + gezaehlt,
                      forms::vbExclamation, QStringLiteral("Fehler"));
    else if (!l.ok)
        forms::MsgBox((l.gebucht > 0 ? QStringLiteral("Die Differenzen konnten nicht alle "
                                                      "korrigiert werden; die übrigen Artikel "
                                                      "blieben unverändert.")
                                     : QStringLiteral("Die Differenzen konnten nicht korrigiert "
                                                      "werden; es wurde nichts geändert."))
                          + ifi::cr + l.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
    // A run stopped by the user is not an error: it gets no message box, only the addition in the
    // status line.
    info->setText(l.abgebrochen ? gezaehlt + QStringLiteral(" (angehalten)") : gezaehlt);
    panel_leeren();
    cmd_zaehlliste_erstellen->setEnabled(false);
    // The suffix may still be "_2" from an earlier load, so it is cleared to reload the table with
    // the differences.
    bericht_suffix.clear();
    inventur_ergebnis_anzeigen();
}

// The rows are fetched anew by number and table, not taken from the grid, so the export does not
// depend on what is displayed. The number is copied into the function, and each table gets a file
// name of its own.
void Inventur::export_csv(bool zweite)
{
    const qint64 n = inventur_nr();
    Public::csv_zeilen_exportieren([n, zweite] { return inventur::ergebnis_csv_zeilen(n, zweite); },
                                   QStringLiteral("Inventur"),
                                   zweite ? QStringLiteral("Inventur_Ergebnis_zuviel")
                                          : QStringLiteral("Inventur_Ergebnis"),
                                   false);
}

// --- Closing and older inventories -------------------------------------------------------------

void Inventur::cmd_neue_inventur_abschliessen_Click()
{
    // Mind the reversed question: it asks whether to cancel, so "Ja" leaves the stocktake open and
    // only "Nein" goes on.
    if (forms::MsgBox(QStringLiteral("Die Inventur darf erst abgeschlossen werden, wenn:") + ifi::cr
                          + ifi::cr + QStringLiteral("- alle Zähllisten verarbeitet wurden")
                          + ifi::cr
                          + QStringLiteral("- alle ermittelten Differenzen kommentiert und im "
                                           "Lager korrigiert wurden")
                          + ifi::cr + ifi::cr
                          + QStringLiteral("Gegenfrage: Wollen Sie das beenden der Inventur jetzt "
                                           "nochmal abbrechen?"),
                      forms::vbYesNo)
        == forms::vbYes)
        return;
    if (!recht(QStringLiteral("PW_Inventur_verarbeiten")))
        return;
    qint64 n = 0;
    try {
        // Closing refers to the highest number, not to the one in the text box, where an older
        // stocktake may have been loaded. The box is set to it so that the reloads further down
        // show the stocktake being closed.
        n = inventur::hoechste_inventur();
        txt_Inventur_Nr->setText(QString::number(n));
        if (inventur::inventur_status(n) != inventur::status_offen) {
            forms::MsgBox(QStringLiteral("Die Inventur Nr. ") + QString::number(n)
                              + QStringLiteral(" wurde bereits abgeschlossen!"),
                          forms::vbInformation);
            return;
        }
    } catch (const ado::Error &) {
        return;
    }
    // Differences that are still open do not prevent closing, but they bring a second question. It
    // is reversed like the first one: "Ja" cancels.
    if (inventur::offene_differenzen(n)
        && forms::MsgBox(QStringLiteral("Sind noch Artikel mit Fehlbeständevorhanden, welche im "
                                        "Artikel Lager noch nicht korrigiert wurden!!! ")
                             + ifi::cr
                             + QStringLiteral("Die Inventur sollte erst nach Korrektur der "
                                              "Fehlbestände im Lager abgeschlossen werden! Wollen "
                                              "Sie das beenden der Inventur nochmal abbrechen?"),
                         forms::vbYesNo)
            == forms::vbYes)
        return;
    // Locked for the duration of the closing so that it cannot be started twice. Only a failure
    // unlocks it again.
    cmd_neue_inventur_abschliessen->setEnabled(false);
    const inventur::Schritt s = inventur::inventur_abschliessen(filter);
    if (s.art == inventur::Schritt::Art::fehler) {
        forms::MsgBox(QStringLiteral("Die Inventur konnte nicht abgeschlossen werden; es wurde "
                                     "nichts geändert.")
                          + ifi::cr + s.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        cmd_neue_inventur_abschliessen->setEnabled(true);
        return;
    }
    // Any other refusal is reported as already closed, which can happen when it was closed
    // elsewhere after the check above. The button then stays locked, since there is nothing left
    // to close.
    if (!s.ok()) {
        forms::MsgBox(QStringLiteral("Die Inventur Nr. ") + QString::number(n)
                          + QStringLiteral(" wurde bereits abgeschlossen!"),
                      forms::vbInformation);
        return;
    }
    zaehllisten_laden();
    // Besides allowing a new start, this tells the other handlers that no stocktake is open, so
    // they refuse new lists and the deletion of a list.
    cmd_neue_inventur_start->setEnabled(true);
    Picture_Artikel_Korrektur->setVisible(false);
    cmd_fehlbestanede_uebernehmen->setEnabled(false);
    // The reverse of what the start does: with the stocktake closed, the result can be printed and
    // exported.
    for (QPushButton *b :
         {cmd_Inventur_Prot_Drucken, cmd_Inventur_zuviel_gezaehlt_Prot_Drucken,
          export_zaehlliste_Ergebnis_csv, export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv})
        b->setEnabled(true);
    inventur_nummern_laden();
    forms::MsgBox(
        QStringLiteral("Die Inventur Nr. ") + QString::number(n)
            + QStringLiteral(" wurde nun abgeschlossen. Es können die Inventur Listen nun "
                             "gedruckt werden."),
        forms::vbInformation);
}

// Shows the stocktake whose number is in the text box. Only its count lists are loaded here;
// comparison and results follow when their tab is opened.
void Inventur::cmd_alte_inventur_Laden_Click()
{
    qint64 offen = 0;
    try {
        offen = inventur::offene_inventur();
    } catch (const ado::Error &) { }
    const qint64 n = inventur_nr();
    // The open stocktake loads without a question. With 8 open, loading 7 asks first. If the open
    // number could not be read, offen is 0 and the question appears for any other number.
    if (n != offen
        && forms::MsgBox(QStringLiteral("Wollen Sie die Inventur Nr.") + QString::number(n)
                             + QStringLiteral(" laden? Änderungen können nur bei einer aktuell "
                                              "begonnenen Inventur vorgenommen werden. "
                                              "Abgeschlossene Inventuren können lediglich "
                                              "eingesehen werden."),
                         forms::vbYesNo)
            != forms::vbYes)
        return;
    zaehllisten_laden();
    // Reminds the user of an open stocktake while an older one is displayed, and is emptied when
    // none is open.
    lbl_Inventur_laeuft_gerade_Hinweis->setText(
        offen > 0 ? QStringLiteral("Es ist eine offene Inventur vorhanden! Inventur Nr.: ")
                + QString::number(offen)
                  : QString());
}

void Inventur::cmd_alte_inventur_Loeschen_Click()
{
    qint64 offen = 0;
    try {
        offen = inventur::offene_inventur();
    } catch (const ado::Error &) {
        // Unlike loading, deleting stops when the open stocktake cannot be determined, because the
        // running one could then not be told apart from a closed one.
        return;
    }
    const qint64 n = inventur_nr();
    // Protects the running stocktake. With none open offen is 0, so a number of 0 in the box also
    // ends here and no deletion is tried.
    if (n == offen) {
        forms::MsgBox(QStringLiteral("Inventur ist noch im Gange. Es können nur bereits "
                                     "abgeschlossene Inventuren gelöscht werden"),
                      forms::vbInformation);
        return;
    }
    // Dropping an inventory's tables destroys its record: the same right as closing it.
    if (!recht(QStringLiteral("PW_Inventur_verarbeiten")))
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie die Inventur Nr.") + QString::number(n)
                          + QStringLiteral(" wirklich löschen? "),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    const inventur::Schritt s = inventur::inventur_loeschen(n);
    if (s.art == inventur::Schritt::Art::fehler)
        forms::MsgBox(QStringLiteral("Die Inventur konnte nicht vollständig gelöscht werden.")
                          + ifi::cr + s.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
    // Done after a failure too, because the deletion may have been carried out in part and the
    // grid should show what is left.
    zaehllisten_laden();
}
