/*
 * Shows bank transfers in a window where they can be entered, changed, deleted, printed and
 * exported. Three grids share the one record source liste_, and every load goes through
 * erweiterte_suche, which remembers its query so that the list can be read again after a change. A
 * change of position leads to zeile_zeigen, which fills the text boxes held in felder_ by index.
 * zustand_ decides what is allowed: while a transfer is entered or edited, loading a list and
 * showing a row are both refused, so code that reloads must set RUHE first.
 */
#include "main/bank/Ueberweisung.h"

#include "main/bank/dta_datei.h"
#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/aussenprogramme.h"
#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

namespace {

// The settings section that Form_Load reads and Form_Unload writes. The path of the bank program
// lies in another section, see cmd_dta_datei_erstellen_Click.
const QString einstellungen = QStringLiteral("Überweisungen");
const QString noch_nicht = QStringLiteral("(noch nicht festgelegt)");

// Positions and sizes in this window are given in twips and converted here. The parent widget owns
// the label.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 285));
    return l;
}

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, int links, int oben,
                   int breite)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setGeometry(forms::twipsRect(links, oben, breite, 375));
    return k;
}

// Rows are selected whole and one at a time, so the current position always stands for a single
// transfer.
forms::DataGrid *gitter(QWidget *eltern, const char *name, int oben, int hoehe)
{
    auto *g = new forms::DataGrid(eltern);
    g->setObjectName(QLatin1String(name));
    g->setGeometry(forms::twipsRect(120, oben, 10900, hoehe));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

} // namespace

// Builds all controls, then the shared list, and connects the signals last, so nothing set up here
// triggers a handler. Data comes in only with Form_Load.
Ueberweisung::Ueberweisung()
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Überweisung"));
    resize(forms::twips(11490), forms::twips(9100));

    Menu_oben = new QLabel(this);
    Menu_oben->setObjectName(QStringLiteral("Menu_oben"));
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 11490, 615));
    QWidget *menu = Menu_oben;
    const struct
    {
        // A reference to the member pointer: the loop below creates each button and stores it in
        // its member in one go.
        QPushButton *&k;
        const char *name, *text;
    } knoepfe[] = {{cmd_neu_DS, "cmd_neu_DS", "neu"},
                   {cmd_bearbeiten_ABBRUCH, "cmd_bearbeiten_ABBRUCH", "Abbruch"},
                   {cmd_bearbeite_DS, "cmd_bearbeite_DS", "ändern"},
                   {cmd_loesche_DS, "cmd_loesche_DS", "löschen"},
                   {cmd_SPEICHERN, "cmd_SPEICHERN", "Speichern"}};
    int links = 120;
    for (const auto &k : knoepfe) {
        k.k = knopf(menu, k.name, QString::fromUtf8(k.text), links, 120, 1100);
        k.k->setToolTip(QString::fromUtf8(k.text));
        // Buttons are 1100 wide at steps of 1200, so they start at 120, 1320, 2520 and so on with
        // a gap of 100.
        links += 1200;
    }

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setGeometry(forms::twipsRect(60, 700, 11300, 7800));
    QWidget *konto = new QWidget, *allgemein = new QWidget, *alle = new QWidget,
            *offen = new QWidget;
    // The pages are made without a parent; addTab hands them to the tab widget. Their order fixes
    // the tab numbers that tab_gewechselt and cmd_offene_ueberweisung_anzeigen_Click use.
    TabStrip1->addTab(konto, QStringLiteral("Überweisung"));
    TabStrip1->addTab(allgemein, QStringLiteral("Allgemein"));
    TabStrip1->addTab(alle, QStringLiteral("Alle Überweisungen"));
    TabStrip1->addTab(offen, QStringLiteral("Offene Überweisungen"));

    // Makes a label with its text box and enters the box in felder_ under its index. The index is
    // the key for everything later: reading, showing and saving go by it, so it must agree with
    // the column order in zeile_zeigen.
    const auto feld = [this](QWidget *seite, int index, const QString &titel, int x, int y,
                             int breite) {
        beschriftung(seite, titel, x, y, 1750);
        auto *e = new QLineEdit(seite);
        e->setObjectName(QStringLiteral("txtFields_%1").arg(index));
        e->setGeometry(forms::twipsRect(x + 1800, y, breite, 315));
        // Customer number, amount and customer ID take 9 characters, the others 30. The limit of
        // box 5 is also the length handed to the bank directory.
        e->setMaxLength(index == 0 || index == 6 || index == 10 ? 9 : 30);
        felder_.insert(index, e);
    };
    feld(konto, 2, QStringLiteral("Kontoinhaber"), 120, 120, 3000);
    feld(konto, 3, QStringLiteral("Kontonummer"), 120, 480, 3000);
    feld(konto, 4, QStringLiteral("BLZ"), 120, 840, 1500);
    cmd_suche_Bank = knopf(konto, "cmd_suche_Bank", QStringLiteral("Bank suchen"), 3500, 810, 1400);
    feld(konto, 5, QStringLiteral("Bankname"), 120, 1200, 3000);
    Combo_Bankname = new QComboBox(konto);
    Combo_Bankname->setObjectName(QStringLiteral("Combo_Bankname"));
    Combo_Bankname->setGeometry(forms::twipsRect(5000, 1200, 2500, 315));
    feld(konto, 6, QStringLiteral("Betrag"), 120, 1560, 1500);
    feld(konto, 7, QStringLiteral("Verwendungszweck 1"), 120, 1920, 3000);
    feld(konto, 8, QStringLiteral("Verwendungszweck 2"), 120, 2280, 3000);
    cmd_suche_Kunde1 =
        knopf(konto, "cmd_suche_Kunde1", QStringLiteral("Kunde..."), 5000, 120, 1400);
    cmd_suche_Kunde1->setToolTip(QStringLiteral("bereits existierenden Kunden suchen..."));
    beschriftung(konto, QStringLiteral("Konto Mandant:"), 120, 2700, 1500);
    Label_Auftraggeber_KTO = beschriftung(konto, QString(), 1680, 2700, 4000);
    Label_Auftraggeber_KTO->setObjectName(QStringLiteral("Label_Auftraggeber_KTO"));
    Label_Auftraggeber_Name = beschriftung(konto, QString(), 5800, 2700, 4000);
    Label_Auftraggeber_Name->setObjectName(QStringLiteral("Label_Auftraggeber_Name"));

    auto *druck = new QGroupBox(QStringLiteral("Formular Druck"), konto);
    druck->setGeometry(forms::twipsRect(7600, 120, 3400, 1800));
    Combo_Drucker_Auswahl = new QComboBox(druck);
    Combo_Drucker_Auswahl->setObjectName(QStringLiteral("Combo_Drucker_Auswahl"));
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(120, 300, 3100, 315));
    beschriftung(druck, QStringLiteral("Einzug in mm"), 120, 700, 1500);
    beschriftung(druck, QStringLiteral("links"), 120, 1050, 500);
    txt_xpos = new QLineEdit(druck);
    txt_xpos->setObjectName(QStringLiteral("txt_xpos"));
    txt_xpos->setGeometry(forms::twipsRect(650, 1050, 600, 315));
    beschriftung(druck, QStringLiteral("oben"), 1350, 1050, 500);
    txt_ypos = new QLineEdit(druck);
    txt_ypos->setObjectName(QStringLiteral("txt_ypos"));
    txt_ypos->setGeometry(forms::twipsRect(1900, 1050, 600, 315));
    cmd_drucken = knopf(druck, "cmd_drucken", QStringLiteral("Drucken"), 120, 1400, 1500);
    cmd_drucken->setToolTip(QStringLiteral("Drucken"));

    auto *export_rahmen = new QGroupBox(QStringLiteral("Export"), konto);
    export_rahmen->setGeometry(forms::twipsRect(7600, 2000, 3400, 1000));
    // Index 0 stands for all transfers, index 1 for the open ones; the CSV export asks for index
    // 1. The shared group box makes the two exclude each other.
    Option_csv_export_Auswahl[0] = new QRadioButton(QStringLiteral("alle"), export_rahmen);
    Option_csv_export_Auswahl[1] = new QRadioButton(QStringLiteral("offen"), export_rahmen);
    for (int i = 0; i < 2; ++i) {
        Option_csv_export_Auswahl[i]->setObjectName(
            QStringLiteral("Option_csv_export_Auswahl_%1").arg(i));
        Option_csv_export_Auswahl[i]->setGeometry(forms::twipsRect(120 + i * 1000, 300, 900, 285));
    }
    Option_csv_export_Auswahl[0]->setChecked(true);
    cmd_export_grid_to_csv = knopf(export_rahmen, "cmd_export_grid_to_csv",
                                   QStringLiteral("csv Export"), 2100, 260, 1200);

    grdDataGrid = gitter(konto, "grdDataGrid", 3100, 4200);

    beschriftung(allgemein, QStringLiteral("Informationen zur Überweisung"), 120, 120, 4000);
    feld(allgemein, 10, QStringLiteral("Kunde ID"), 120, 600, 1500);
    feld(allgemein, 0, QStringLiteral("Kunden Nummer"), 120, 960, 1500);
    feld(allgemein, 1, QStringLiteral("Empfänger"), 120, 1320, 3000);
    feld(allgemein, 13, QStringLiteral("Termin"), 120, 1680, 1500);
    feld(allgemein, 9, QStringLiteral("Status"), 120, 2040, 1500);
    cmd_suche_Kunde =
        knopf(allgemein, "cmd_suche_Kunde", QStringLiteral("Kunde..."), 5000, 1320, 1400);
    cmd_suche_Kunde->setToolTip(QStringLiteral("bereits existierenden Kunden suchen..."));

    MSHFlexGrid_alle_ueberweisungen = gitter(alle, "MSHFlexGrid_alle_ueberweisungen", 120, 7000);
    MSHFlexGrid_offene_ueberweisungen =
        gitter(offen, "MSHFlexGrid_offene_ueberweisungen", 120, 6400);
    cmd_dta_datei_erstellen = knopf(offen, "cmd_dta_datei_erstellen",
                                    QStringLiteral("DTA Datei erstellen"), 120, 6650, 2400);
    cmd_offene_ueberweisung_anzeigen = knopf(offen, "cmd_offene_ueberweisung_anzeigen",
                                             QStringLiteral("&Anzeigen"), 2700, 6650, 1400);

    beschriftung(this, QStringLiteral("ID:"), 120, 8600, 400);
    ID_Nummer = beschriftung(this, QString(), 560, 8600, 1500);
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));

    // One source for all three grids: they show the same rows and the same position, and a query
    // for one tab changes the content of the others too.
    liste_ = new forms::RecordsetSource({}, this);
    for (forms::DataGrid *g :
         {grdDataGrid, MSHFlexGrid_alle_ueberweisungen, MSHFlexGrid_offene_ueberweisungen})
        g->setRecordSource(liste_);
    // Runs on each move to another row; zeile_zeigen itself decides whether the boxes may be
    // overwritten.
    connect(liste_, &forms::RecordSource::positionChanged, this, [this] { zeile_zeigen(); });

    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_suche_Bank, this, [this] { cmd_suche_Bank_Click(); });
    // Qt sends activated only for a choice by the user, so filling the box in Form_Load does not
    // set off the handler.
    connect(Combo_Bankname, &QComboBox::activated, this, [this] { Combo_Bankname_Click(); });
    forms::onClick(cmd_offene_ueberweisung_anzeigen, this,
                   [this] { cmd_offene_ueberweisung_anzeigen_Click(); });
    forms::onClick(cmd_dta_datei_erstellen, this, [this] { cmd_dta_datei_erstellen_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    for (QPushButton *k : {cmd_suche_Kunde, cmd_suche_Kunde1})
        forms::onClick(k, this, [] {
            // The customer search is a hook that may be unset; the buttons then do nothing.
            if (kundensuche_zeigen)
                kundensuche_zeigen();
        });
    // A changed bank code looks its bank up; outside editing nothing is written.
    connect(felder_.value(4), &QLineEdit::textChanged, this, [this] {
        // felder_schreiben blocks this signal. It comes from typing, from txtFields and from
        // Combo_Bankname_Click.
        if (zustand_ != Zustand::RUHE)
            cmd_suche_Bank_Click();
    });
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this](int t) { tab_gewechselt(t); });
}

// Brings in what needs settings or the database. The transfer table is checked before
// Datenbanken_laden reads from it.
void Ueberweisung::Form_Load()
{
    if (taskmanager)
        taskmanager(taskname);
    if (container())
        container()->move(0, 0);
    // The skin's menu-bar background; without it the bar stays plain.
    if (skin)
        Public::bild_einpassen(Menu_oben, skin() + QStringLiteral("vexa_background_menu.jpg"),
                               true);
    Combo_Bankname->addItems(bankverzeichnis::banknamen(felder_.value(5)->maxLength()));
    // Qt selects the first entry when an empty box is filled; this takes the choice back so that
    // no bank seems to be chosen.
    Combo_Bankname->setCurrentIndex(-1);
    Public::druckerliste_laden(Combo_Drucker_Auswahl);
    Combo_Drucker_Auswahl->setCurrentText(
        Public::config_ini_lesen(einstellungen, QStringLiteral("Combo_Drucker_Auswahl")));
    txt_xpos->setText(Public::config_ini_lesen(einstellungen, QStringLiteral("txt_xpos")));
    txt_ypos->setText(Public::config_ini_lesen(einstellungen, QStringLiteral("txt_ypos")));
    DB_pruef_ueberweisungen::ueberweisungen_tabelle_pruefen();
    Datenbanken_laden();
    auftraggeber_zeigen();
}

// Only the menu bar follows the window's width; its height stays.
void Ueberweisung::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Menu_oben->resize(width(), Menu_oben->height());
}

// The cancel flag is not used, so closing always goes on, and an entry in progress is dropped
// without a question. The printer and the margins are kept for the next time.
void Ueberweisung::Form_Unload(bool &)
{
    zustand_ = Zustand::RUHE;
    Public::config_ini_schreiben(einstellungen, QStringLiteral("Combo_Drucker_Auswahl"),
                                 Combo_Drucker_Auswahl->currentText());
    Public::config_ini_schreiben(einstellungen, QStringLiteral("txt_xpos"), txt_xpos->text());
    Public::config_ini_schreiben(einstellungen, QStringLiteral("txt_ypos"), txt_ypos->text());
    if (task_kill)
        task_kill(taskname);
}

// The labels start with the text for "not set", and each is replaced only by data that is there.
// KTO 123 with BLZ 456 shows as "123 (BLZ:456)"; without an account holder the name label keeps
// its text.
void Ueberweisung::auftraggeber_zeigen()
{
    Label_Auftraggeber_KTO->setText(noch_nicht);
    Label_Auftraggeber_Name->setText(noch_nicht);
    try {
        const ueberweisung_DTA_erstellen::Auftraggeber a =
            ueberweisung_DTA_erstellen::auftraggeber_lesen();
        // Only when all three are empty does the account count as not set; one of them is enough
        // to show the account line.
        if (a.KTO.isEmpty() && a.BLZ.isEmpty() && a.Kto_Inhaber.isEmpty())
            return;
        Label_Auftraggeber_KTO->setText(a.KTO + QStringLiteral(" (BLZ:") + a.BLZ
                                        + QStringLiteral(")"));
        if (!a.Kto_Inhaber.isEmpty())
            Label_Auftraggeber_Name->setText(a.Kto_Inhaber);
    } catch (const ado::Error &) {
        // the labels keep saying that nothing is set
    }
}

// Ends an entry in progress first, since erweiterte_suche would otherwise refuse to load.
void Ueberweisung::Datenbanken_laden()
{
    zustand_setzen(Zustand::RUHE);
    erweiterte_suche(ueberweisung::alle());
}

void Ueberweisung::kunde_zeigen(qint64 ku_id)
{
    erweiterte_suche(ueberweisung::des_kunden(ku_id));
}

// The one way to a new list, for the tabs, a customer, a single transfer and the reload after a
// change. It reads the rows, hands them to the shared source and shows the first one. While a
// transfer is entered or edited it only gives a message and leaves list and boxes alone.
void Ueberweisung::erweiterte_suche(const ueberweisung::Abfrage &abfrage)
{
    if (zustand_ != Zustand::RUHE) {
        forms::MsgBox(
            (zustand_ == Zustand::NEU
                 ? QStringLiteral("Es wird gerade eine neue Überweisung angelegt. Deshalb ist "
                                  "jetzt kein Wechsel zum gewünschten Kunden möglich.")
                 : QStringLiteral("Es wird gerade eine Überweisung bearbeitet. Deshalb ist jetzt "
                                  "kein Wechsel zum gewünschten Kunden möglich."))
                + QStringLiteral("\r\nBeenden Sie bitte zuerst die aktuelle Eingabe."),
            forms::vbInformation);
        return;
    }
    try {
        ado::Recordset rs = ueberweisung::liste_lesen(abfrage);
        // Remembered only once the read has succeeded: after a failed read the old list and its
        // query still belong together.
        liste_abfrage_ = abfrage;
        // Handing over the rows can move the position; until laedt_ is false again, zeile_zeigen
        // ignores that and does not show a row halfway through the change.
        laedt_ = true;
        liste_->setRecordset(rs);
        laedt_ = false;
        // The number of rows in the list just loaded, whichever query it came from.
        Anzahl_offene_ueberweisungen = liste_->rowCount();
        ID_Nummer->setToolTip(QString::number(liste_->rowCount())
                              + QStringLiteral(" Datensätze vorhanden"));
        if (liste_->rowCount() > 0)
            liste_->setPosition(0);
        spaltenbreiten_setzen();
        // Called directly as well, because setPosition need not report a change, and an empty list
        // must clear the boxes and the ID.
        zeile_zeigen();
    } catch (const ado::Error &e) {
        // Reset here too: if it stayed true, zeile_zeigen would not show a row until another load
        // had succeeded.
        laedt_ = false;
        Public::fehler_protokollieren(e.number, e.description, fenstername);
    }
}

void Ueberweisung::spaltenbreiten_setzen()
{
    // The bank name's heading needs more than the designed 550 twips.
    const int breiten[] = {0, 0, 0, 800, 1150, 1150, 1100, 1100, 900, 1100, 850, 850, 750};
    // Amounts as money with two decimals, as the amount box shows them ("48,90", not "48,9").
    const int betrag = liste_->fieldIndex(QStringLiteral("Betrag"));
    // Found by name and not by number; -1 means that the query has no such column, and its special
    // treatment is then left out.
    const int termin = liste_->fieldIndex(QStringLiteral("Termin"));
    for (forms::DataGrid *g :
         {grdDataGrid, MSHFlexGrid_alle_ueberweisungen, MSHFlexGrid_offene_ueberweisungen}) {
        // Stops at the shorter of the two: columns beyond the widths listed here keep their width,
        // and a query with fewer columns is fine.
        for (int i = 0; i < liste_->fieldCount() && i < int(std::size(breiten)); ++i)
            g->setColWidth(i, breiten[i]);
        // The designed width cuts a date: the widest one fits between the cell's margins (one
        // pixel more against the rounding to twips).
        if (termin >= 0 && termin < int(std::size(breiten))) {
            // The cell margin on both sides, each one pixel wider than the style's focus margin,
            // plus one pixel: a focus margin of 2 gives 2 * 3 + 1 = 7.
            const int rand =
                2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
            const int datum =
                g->fontMetrics().horizontalAdvance(QStringLiteral("31.12.2026")) + rand;
            // The designed width stays the minimum; only a font that needs more makes the column
            // wider.
            g->setColWidth(termin, std::max(breiten[termin], forms::toTwips(datum) + 15));
        }
        if (betrag >= 0)
            g->Columns(betrag).setNumberFormat(QStringLiteral("###,##0.00"));
    }
}

// Reads the ID back from the label that zeile_zeigen fills. An empty label, a text that is no
// number and an ID of 0 or less all give no value, so callers need a single check.
std::optional<qint64> Ueberweisung::gezeigte_id() const
{
    bool ok = false;
    const qint64 id = ID_Nummer->text().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

void Ueberweisung::zeile_zeigen()
{
    // While a transfer is entered or edited the boxes belong to the user, and a change of position
    // must not overwrite them.
    if (zustand_ != Zustand::RUHE || laedt_)
        return;
    const int zeile = liste_->position();
    const bool da = zeile >= 0 && zeile < liste_->rowCount();
    const auto wert = [&](const char *spalte) -> QVariant {
        const int f = liste_->fieldIndex(QLatin1String(spalte));
        // Without a row, or without such a column, the value is empty. An empty list thus clears
        // all boxes by the same path.
        return da && f >= 0 ? liste_->value(zeile, f) : QVariant();
    };
    // The place in this list is the index of the text box: Betrag stands at 6 and so goes to box
    // 6. Termin has box 13 and is handled on its own below.
    const char *spalten[] = {"Ku_NR",  "Name",    "Kto_Inhaber", "KTO",    "BLZ",  "Bankname",
                             "Betrag", "VZweck1", "VZweck2",     "STATUS", "Ku_ID"};
    ueberweisung::Felder f;
    for (int i = 0; i <= 10; ++i) {
        const QVariant w = wert(spalten[i]);
        // The amount goes through Currency to get its two decimals, 48.9 becoming "48,90"; a value
        // that yields no amount leaves the box empty.
        if (i == 6) {
            const auto b = text::Currency::fromVariant(w);
            f[i] = b ? b->toGermanText(2, false) : QString();
        } else
            f[i] = w.toString();
    }
    const QVariant termin = wert("Termin");
    f[13] = termin.isNull() ? QString() : text::dateText(termin.toDate());
    felder_schreiben(f);
    ID_Nummer->setText(da ? wert("ID").toString() : QString());
}

// The texts as they stand in the boxes, unchecked, by the same indexes. Saving, printing and the
// copy kept for a cancel all start from this.
ueberweisung::Felder Ueberweisung::felder_lesen() const
{
    ueberweisung::Felder f;
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        f[it.key()] = it.value()->text();
    return f;
}

// Writes every box; an index that is missing in f empties its box. That is how cmd_neu_DS_Click
// clears the form with little more than a status.
void Ueberweisung::felder_schreiben(const ueberweisung::Felder &f)
{
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it) {
        // Without the block, writing box 4 during an entry would start the bank lookup and could
        // replace the bank name.
        const QSignalBlocker sperre(it.value());
        it.value()->setText(f.value(it.key()));
    }
}

// Sets a box from outside, for example from a customer search. Signals stay on, unlike in
// felder_schreiben: a bank code set while editing looks up its bank. An unknown index is ignored.
void Ueberweisung::txtFields(int index, const QString &text)
{
    if (QLineEdit *e = felder_.value(index))
        e->setText(text);
}

// The only place that sets the controls for a state. RUHE allows new, change and delete and makes
// the boxes read-only; NEU and BEARBEITEN allow save, cancel and the searches.
void Ueberweisung::zustand_setzen(Zustand z)
{
    zustand_ = z;
    const bool ruhe = z == Zustand::RUHE;
    cmd_neu_DS->setEnabled(ruhe);
    cmd_bearbeite_DS->setEnabled(ruhe);
    cmd_loesche_DS->setEnabled(ruhe);
    cmd_SPEICHERN->setEnabled(!ruhe);
    cmd_bearbeiten_ABBRUCH->setEnabled(!ruhe);
    for (QPushButton *k : {cmd_suche_Kunde, cmd_suche_Kunde1, cmd_suche_Bank})
        k->setEnabled(!ruhe);
    for (QLineEdit *e : std::as_const(felder_))
        e->setReadOnly(ruhe);
    Combo_Bankname->setEnabled(!ruhe);
    // Locked while editing, so that the grids cannot move to another row and the ID shown stays
    // that of the transfer being edited.
    for (forms::DataGrid *g :
         {grdDataGrid, MSHFlexGrid_alle_ueberweisungen, MSHFlexGrid_offene_ueberweisungen})
        g->setEnabled(ruhe);
}

void Ueberweisung::cmd_neu_DS_Click()
{
    // Copied before the boxes are emptied, for cmd_bearbeiten_ABBRUCH_Click. The ID label is not
    // cleared and still names the row shown before.
    gesichert_ = felder_lesen();
    zustand_setzen(Zustand::NEU);
    ueberweisung::Felder leer;
    leer[9] = ueberweisung::status_offen;
    felder_schreiben(leer);
}

// Shows the given message and returns true when the status in box 9 forbids a change. Editing and
// deleting both ask here first, each with its own text.
bool Ueberweisung::gesperrt_gemeldet(const QString &meldung) const
{
    if (!ueberweisung::gesperrt(felder_.value(9)->text()))
        return false;
    forms::MsgBox(meldung, forms::vbInformation, ueberweisung::gesperrt_titel);
    return true;
}

void Ueberweisung::cmd_bearbeite_DS_Click()
{
    // The status comes first, so a locked transfer gives its message; without a valid ID nothing
    // happens.
    if (gesperrt_gemeldet(ueberweisung::gesperrt_aendern_text) || !gezeigte_id())
        return;
    gesichert_ = felder_lesen();
    zustand_setzen(Zustand::BEARBEITEN);
}

void Ueberweisung::cmd_bearbeiten_ABBRUCH_Click()
{
    felder_schreiben(gesichert_);
    gesichert_.clear();
    // Has to come before zeile_zeigen, which does nothing outside RUHE. The current row is then
    // shown from the list, with its ID.
    zustand_setzen(Zustand::RUHE);
    zeile_zeigen();
}

void Ueberweisung::cmd_SPEICHERN_Click()
{
    // Stays empty for a new transfer and so tells speichern to add one. The label must not be used
    // in that case, as it still shows the ID of the row from before.
    std::optional<qint64> id;
    if (zustand_ == Zustand::BEARBEITEN) {
        id = gezeigte_id();
        if (!id) {
            forms::MsgBox(ueberweisung::kein_datensatz_text, forms::vbCritical,
                          QStringLiteral("Fehler beim speichern"));
            return;
        }
    }
    const ueberweisung::Speichern s = ueberweisung::speichern(felder_lesen(), id);
    // A message means that nothing is finished: the state stays as it is, and the user can correct
    // the input and save again.
    if (!s.meldung.isEmpty()) {
        forms::MsgBox(s.meldung, forms::vbExclamation, s.titel);
        return;
    }
    // RUHE before the reload, because erweiterte_suche refuses while editing. The list comes back
    // with the same query and stands on its first row.
    zustand_setzen(Zustand::RUHE);
    gesichert_.clear();
    erweiterte_suche(liste_abfrage_);
}

void Ueberweisung::cmd_loesche_DS_Click()
{
    if (gesperrt_gemeldet(ueberweisung::gesperrt_loeschen_text))
        return;
    const std::optional<qint64> id = gezeigte_id();
    if (!id)
        return;
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Überweisung wirklich gelöscht werden?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // Returns the reason when the deletion is refused and an empty text when it went through. The
    // list is read again in both cases, so it shows what the database holds now.
    const QString verweigert = ueberweisung::loeschen(*id);
    if (!verweigert.isEmpty())
        forms::MsgBox(verweigert, forms::vbInformation,
                      verweigert == ueberweisung::gesperrt_loeschen_text
                          ? ueberweisung::gesperrt_titel
                          : QStringLiteral("Löschen"));
    erweiterte_suche(liste_abfrage_);
}

// Fills in the bank name for the code in box 4. A code that the directory does not know leaves the
// name as it is, so a name typed by hand survives.
void Ueberweisung::cmd_suche_Bank_Click()
{
    if (zustand_ == Zustand::RUHE)
        return;
    if (const auto name =
            bankverzeichnis::bankname(felder_.value(4)->text(), felder_.value(5)->maxLength()))
        felder_.value(5)->setText(*name);
}

void Ueberweisung::Combo_Bankname_Click()
{
    if (zustand_ == Zustand::RUHE)
        return;
    // Name first, then code: when the new code changes box 4, its signal runs
    // cmd_suche_Bank_Click, and the name found for that code has the last word.
    felder_.value(5)->setText(Combo_Bankname->currentText());
    // The same length as for banknamen in Form_Load, since the text looked up is one of the
    // entries made with it.
    if (const auto blz =
            bankverzeichnis::blz(Combo_Bankname->currentText(), felder_.value(5)->maxLength()))
        felder_.value(4)->setText(*blz);
}

// Tabs 0 and 1 show details of the current row and keep the list; 2 loads all transfers, 3 the
// open ones. During an entry the tab changes, but the list does not.
void Ueberweisung::tab_gewechselt(int tab)
{
    if (tab == 2)
        erweiterte_suche(ueberweisung::alle());
    else if (tab == 3)
        erweiterte_suche(ueberweisung::offene());
}

// 0 stands for "nothing chosen": no current row, no ID column or a value that is no number all end
// in the same message.
void Ueberweisung::cmd_offene_ueberweisung_anzeigen_Click()
{
    const int zeile = liste_->position();
    const int f = liste_->fieldIndex(QStringLiteral("ID"));
    const qint64 id = zeile >= 0 && zeile < liste_->rowCount() && f >= 0
        ? liste_->value(zeile, f).toLongLong()
        : 0;
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Kein gültiger Eintrag gewählt!"), forms::vbExclamation,
                      QStringLiteral("Fehler"));
        return;
    }
    erweiterte_suche(ueberweisung::einzeln(id));
    // The first tab loads nothing by itself, so the list keeps the single transfer that was just
    // read.
    TabStrip1->setCurrentIndex(0);
}

void Ueberweisung::cmd_dta_datei_erstellen_Click()
{
    using namespace ueberweisung_DTA_erstellen;
    // Transfers from before they carried their company: the user decides whose they are,
    // before anything is written.
    try {
        const QVector<Zahlung> ohne_firma = ohne_firma_lesen();
        // Without such transfers no question is asked. "No" assigns nothing and goes on to the
        // export; "yes" goes on only when the assignment worked.
        if (!ohne_firma.isEmpty()
            && forms::MsgBox(ohne_firma_frage(ohne_firma, Label_Auftraggeber_Name->text()),
                             forms::vbYesNo | forms::vbQuestion, QStringLiteral("DTA Export"))
                == forms::vbYes
            && !firma_zuordnen(ohne_firma)) {
            forms::MsgBox(QStringLiteral("Die Überweisungen konnten der Firma nicht zugeordnet "
                                         "werden. Es wurde keine DTA Datei erstellt."),
                          forms::vbExclamation, export_fehler_titel);
            return;
        }
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenstername);
        forms::MsgBox(lesefehler_text, forms::vbExclamation, export_fehler_titel);
        return;
    }
    const Ergebnis e = dta_datei_erstellen(QDate::currentDate());
    // Nothing was written, so the list needs no reload. The message is shown with the information
    // icon only when the result brings no title of its own.
    if (!e.geschrieben) {
        forms::MsgBox(e.meldung, e.titel.isEmpty() ? forms::vbInformation : forms::vbOKOnly,
                      e.titel);
        return;
    }
    // The list as it was asked for, read anew: the exported transfers leave the open list.
    zustand_setzen(Zustand::RUHE);
    erweiterte_suche(liste_abfrage_);
    const QString programm = Public::config_ini_lesen(
        QStringLiteral("Ueberweisung"), QStringLiteral("txt_Bankprogramm_Programmpfad"));
    const QString frage = programm.isEmpty()
        ? QStringLiteral("Ein Bankprogramm zum öffnen nach dem Export wurde nicht angegeben. "
                         "Möchten Sie die exportierte Datei alternativ mit dem Notepad Editor zur "
                         "Kontrolle öffnen?")
        : QStringLiteral("Möchten Sie jetzt Ihr externes Bankprogramm starten?");
    if (forms::MsgBox(QStringLiteral("Die Daten wurden erfolgreich nach: ") + e.pfad
                          + QStringLiteral(" exportiert.\r\r") + frage
                          + QStringLiteral("\r\r(Der Bankprogrammname kann in der Konfiguration "
                                           "festgelegt werden.)")
                          + (e.hinweis.isEmpty() ? QString() : QStringLiteral("\r\r") + e.hinweis),
                      forms::vbYesNo, QStringLiteral("DTA Export erfolgreich"))
        != forms::vbYes)
        return;
    bool gestartet = false;
    if (programm.isEmpty()) {
        // Without a bank program the file itself is opened; 0 means that this worked.
        gestartet = Public::datei_mit_standardprogramm_oeffnen(e.pfad) == 0;
    } else {
        // The configured command line as program and arguments, never through a shell.
        QStringList teile = QProcess::splitCommand(programm);
        // A setting of blanks only gives no parts; takeFirst must not run on an empty list, and
        // the failure message below appears.
        if (!teile.isEmpty()) {
            const QString p = teile.takeFirst();
            gestartet = Public::programm_starten(p, teile);
        }
    }
    if (!gestartet)
        forms::MsgBox(QStringLiteral(" Das externe Bankprogramm konnte nicht gestartet werden."),
                      forms::vbCritical);
}

void Ueberweisung::cmd_drucken_Click()
{
    // An empty margin counts as 0 and is shown as such, so the user sees what is printed with.
    for (QLineEdit *e : {txt_xpos, txt_ypos})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    const std::optional<double> rechts = ueberweisung::einzug_lesen(txt_xpos->text());
    const std::optional<double> unten = ueberweisung::einzug_lesen(txt_ypos->text());
    // Both margins are checked before the printer is opened, so a mistyped number starts no print
    // job.
    if (!rechts || !unten) {
        forms::MsgBox(QStringLiteral("Der Einzug muss eine Zahl in mm sein (zum Beispiel 2,5). "
                                     "Es wurde nichts gedruckt."),
                      forms::vbExclamation, QStringLiteral("Formular Druck"));
        return;
    }
    const QString name = Combo_Drucker_Auswahl->currentText();
    try {
        // A printer name that is not installed, for example one kept in the settings, is replaced
        // by an empty name.
        printing::Printer drucker(printing::isInstalled(name) ? name : QString());
        // Prints what the boxes show now, including input that has not been saved.
        ueberweisung::formular_drucken(drucker, felder_lesen(), *rechts, *unten);
    } catch (const printing::PrintError &e) {
        Public::fehler_protokollieren(0, QString::fromUtf8(e.what()), fenstername);
        forms::MsgBox(QStringLiteral("Die Überweisung konnte nicht gedruckt werden: ")
                          + QString::fromUtf8(e.what()),
                      forms::vbExclamation, QStringLiteral("Formular Druck"));
    }
}

void Ueberweisung::cmd_export_grid_to_csv_Click()
{
    const bool nur_offene = Option_csv_export_Auswahl[1]->isChecked();
    // The choice is read at the click and copied into the function, which therefore does not
    // depend on the radio buttons later. The rows come from csv_zeilen, not from the grid, so the
    // list on screen does not matter.
    Public::csv_zeilen_exportieren([nur_offene] { return ueberweisung::csv_zeilen(nur_offene); },
                                   QStringLiteral("überweisungen"), QStringLiteral("Überweisungen"),
                                   false, ueberweisung::export_arbeitsordner());
}
