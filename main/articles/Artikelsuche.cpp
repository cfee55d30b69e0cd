#include "main/articles/Artikelsuche.h"

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelsuche_uebernahme.h"
#include "main/articles/fensterbau.h"
#include "main/articles/listenrest.h"
#include "main/articles/seriennummern.h"
#include "main/core/auswahllisten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/hintergrundabfrage.h"
#include "main/core/programmwerte.h"
#include "main/core/unterklassen.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <utility>

namespace {

const QString sektion = QStringLiteral("Artikelsuche");
const QString mehr = QStringLiteral("mehr Suchkriterien anzeigen...");
const QString weniger = QStringLiteral("weniger Suchkriterien anzeigen...");

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::benannt;
using artikel::fensterbau::ladeschritt;
using artikel::fensterbau::waehlen;
using artikel::fensterbau::zeilenbeschriftung;
} // namespace

Artikelsuche::Artikelsuche()
    : txtFields(this, QStringLiteral("txtFields"))
{
    setWindowTitle(QStringLiteral("Artikelsuche"));
    aufbauen();
    verdrahten();
    if (vor_dem_laden)
        vor_dem_laden(*this);
}

Artikelsuche::~Artikelsuche() = default;

void Artikelsuche::aufbauen()
{
    resize(forms::twips(breite), forms::twips(hoehe_kurz));

    txt_Suchstring = benannt(new QLineEdit(this), "txt_Suchstring");
    txt_Suchstring->setGeometry(forms::twipsRect(120, 120, 3600, 375));
    txt_Suchstring->setToolTip(QStringLiteral(
        "Hier Suchbegriff eingeben und anschließend rechts die Spalte auswählen in der gesucht "
        "werden soll..."));
    Combo_suche_in_Spalte = auswahlliste(this, "Combo_suche_in_Spalte", 3840, 150, 2100);
    Combo_suche_in_Spalte->setToolTip(QStringLiteral(
        "Feld in Artikel Datenbank welches mit dem Suchbegriff durchsucht werden soll..."));
    Bild1_Artikel = benannt(new QLabel(this), "Bild1_Artikel");
    Bild1_Artikel->setGeometry(forms::twipsRect(6060, 60, 1000, 900));
    Bild1_Artikel->setScaledContents(true);
    cmd_uebernehmen =
        benannt(new QPushButton(QStringLiteral("Auswahl übernehmen"), this), "cmd_uebernehmen");
    cmd_uebernehmen->setGeometry(forms::twipsRect(7200, 120, 1750, 495));
    cmd_bearbeiten_ABBRUCH =
        benannt(new QPushButton(QStringLiteral("Abbruch"), this), "cmd_bearbeiten_ABBRUCH");
    cmd_bearbeiten_ABBRUCH->setGeometry(forms::twipsRect(9060, 120, 1150, 495));

    Label_Kategorie =
        zeilenbeschriftung(this, "Label_Kategorie", QStringLiteral("Kategorie"), 120, 660, 800);
    Combo_Kategorie = auswahlliste(this, "Combo_Kategorie", 960, 630, 2200);
    Combo_Kategorie->setToolTip(QStringLiteral("Artikel Kategorie"));
    Label_Kategorie23 = zeilenbeschriftung(this, "Label_Kategorie23",
                                           QStringLiteral("Kategorie 2/3"), 3300, 660, 1100);
    Combo_KategorieB = auswahlliste(this, "Combo_KategorieB", 4440, 630, 1500);
    Combo_KategorieC = auswahlliste(this, "Combo_KategorieC", 6060, 1020, 1500);
    Combo_KategorieC->move(forms::twips(6060), forms::twips(630));
    Combo_KategorieC->resize(forms::twips(1500), forms::twips(315));

    SSTab1_Ansicht = benannt(new QTabBar(this), "SSTab1_Ansicht");
    for (const char *t : {"Preise", "Infos", "Daten", "Lager"})
        SSTab1_Ansicht->addTab(QString::fromUtf8(t));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 1080, 4800, 360));
    SSTab1_Ansicht->setExpanding(false);
    grdDataGrid = benannt(new forms::DataGrid(this), "grdDataGrid");
    grdDataGrid->setGeometry(forms::twipsRect(120, 1440, 9840, 4200));
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    VScroll_grid = benannt(new QScrollBar(Qt::Vertical, this), "VScroll_grid");
    VScroll_grid->setGeometry(forms::twipsRect(9960, 1440, 255, 4200));
    VScroll_grid->setSingleStep(1);
    VScroll_grid->setPageStep(1);

    Label_angezeigt = zeilenbeschriftung(this, "Label_angezeigt",
                                         QStringLiteral("angezeigte Artikel:"), 120, 5730, 1500);
    // Room for "mindestens 100" while a long result's IDs are read, and for a million.
    lbl_Anzahl_DS =
        zeilenbeschriftung(this, "lbl_Anzahl_DS", QStringLiteral("0"), 1650, 5730, 1500);
    lbl_letzter_VK_kunde =
        zeilenbeschriftung(this, "lbl_letzter_VK_kunde", QString(), 3240, 5730, 3400);
    lbl_letzter_VK_kunde->hide();
    cmd_zeige_mehr_suchkriterien =
        benannt(new QPushButton(mehr, this), "cmd_zeige_mehr_suchkriterien");
    cmd_zeige_mehr_suchkriterien->setGeometry(forms::twipsRect(7200, 5700, 3000, 375));

    Check_Lagerartikel = benannt(new QCheckBox(QStringLiteral("nur Lagerartikel anzeigen"), this),
                                 "Check_Lagerartikel");
    Check_Lagerartikel->setGeometry(forms::twipsRect(120, 6180, 2700, 315));
    Check_POS = benannt(
        new QCheckBox(QStringLiteral("nur Bestandsgepflegte Artikel anzeigen"), this), "Check_POS");
    Check_POS->setGeometry(forms::twipsRect(2940, 6180, 3900, 315));
    Check_POS->setToolTip(QStringLiteral(
        "Keine Artikel anzeigen die mit POS Kennzeichen [nein] gekennzeichnet sind"));
    Check_BestandgroesserNull =
        benannt(new QCheckBox(QStringLiteral("nur Artikel mit Bestand > 0"), this),
                "Check_BestandgroesserNull");
    Check_BestandgroesserNull->setGeometry(forms::twipsRect(6960, 6180, 3000, 315));

    Label_Datum = zeilenbeschriftung(this, "Label_Datum", QStringLiteral("Datum eingrenzen"), 120,
                                     6960, 2000);
    Combo_suche_nach_Datum = auswahlliste(this, "Combo_suche_nach_Datum", 2760, 6930, 2100);
    txt_DATUM_von = benannt(new forms::DatePicker(this), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(forms::twipsRect(4980, 6930, 1500, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(this), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(forms::twipsRect(6600, 6930, 1500, 315));
    Label_Lieferant =
        zeilenbeschriftung(this, "Label_Lieferant",
                           QStringLiteral("Lieferant der Artikel liefern kann"), 120, 7380, 2600);
    Combo_Lieferant = auswahlliste(this, "Combo_Lieferant", 2760, 7350, 1500);
    Combo_Lieferant->setEditable(true);
    for (const char *l : {"Lieferant1", "Lieferant2", "Lieferant3"})
        Combo_Lieferant->AddItem(QString::fromLatin1(l));
    Combo_Lieferant->setListIndex(0);
    Lieferant = benannt(new QLineEdit(this), "Lieferant");
    Lieferant->setGeometry(forms::twipsRect(4380, 7350, 3720, 315));
    Lieferant->setToolTip(QStringLiteral("Lieferant"));
    Label_SN =
        zeilenbeschriftung(this, "Label_SN", QStringLiteral("einzelne SN "), 120, 7800, 2000);
    txt_einzelne_SN_Liste_hinzufuegen =
        benannt(new QLineEdit(this), "txt_einzelne_SN_Liste_hinzufügen");
    txt_einzelne_SN_Liste_hinzufuegen->setGeometry(forms::twipsRect(2760, 7770, 3000, 315));
    txt_einzelne_SN_Liste_hinzufuegen->setToolTip(QStringLiteral(
        "Suche: Einzelne SN eingeben + [RETURN]  (in der Artikelverwaltung können jedem Artikel "
        "mehere einzelne Seriennummern zugeordnet werden. Hier kann nach solch einer SN der "
        "Artikel wieder gefunden werden)"));
    Label_Hauptlager = zeilenbeschriftung(this, "Label_Hauptlager", QStringLiteral("Hauptlagerort"),
                                          120, 8220, 2000);
    Combo_HauptLager_Auswahl2 = auswahlliste(this, "Combo_HauptLager_Auswahl2", 2760, 8190, 1500);
    Label_Lagerort =
        zeilenbeschriftung(this, "Label_Lagerort", QStringLiteral("Regal/Fach"), 4380, 8220, 1100);
    Combo_LAGERORT_im_Lagerl_Auswahl2 =
        auswahlliste(this, "Combo_LAGERORT_im_Lagerl_Auswahl2", 5520, 8190, 2580);
    Combo_LAGERORT_im_Lagerl_Auswahl2->setToolTip(QStringLiteral(
        "Artikel anzeigen, welche in folgendem Lagerort (z.B. Regal A) im aktuellen Lager "
        "liegen..."));

    for (int i : {0, 1}) {
        QLineEdit *f = txtFields.Load(i);
        f->hide();
        f->setReadOnly(true);
    }

    for (QWidget *w : weitere_kriterien())
        w->hide();

    Menu_Suche = benannt(new QMenu(QStringLiteral("Suche"), this), "Menu_Suche");
    Menu_suchen = benannt(Menu_Suche->addAction(QStringLiteral("suchen")), "Menu_suchen");
    Menu_schliessen =
        benannt(Menu_Suche->addAction(QStringLiteral("Fenster schließen")), "Menu_schließen");
}

void Artikelsuche::verdrahten()
{
    quelle_ = new forms::RecordsetSource({}, this);
    rest_ = new Public::Hintergrundabfrage(this);
    grdDataGrid->setRecordSource(quelle_);
    grdDataGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    forms::onClick(cmd_uebernehmen, this, [this] { cmd_uebernehmen_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { Unload(); });
    forms::onClick(cmd_zeige_mehr_suchkriterien, this,
                   [this] { zeige_mehr_suchkriterien_Click(); });
    forms::on(Menu_suchen, &QAction::triggered, this, [this] { suche_start(); });
    forms::on(Menu_schliessen, &QAction::triggered, this, [this] { Unload(); });

    forms::onChange(txt_Suchstring, this, [this] {
        txt_einzelne_SN_Liste_hinzufuegen->clear();
        if (sucht_beim_tippen())
            suche_start();
    });
    txt_Suchstring->installEventFilter(this);
    txt_einzelne_SN_Liste_hinzufuegen->installEventFilter(this);

    for (QCheckBox *c : {Check_Lagerartikel, Check_POS, Check_BestandgroesserNull})
        forms::onClick(c, this, [this] { suche_start(); });
    for (forms::ComboBox *c :
         {Combo_Kategorie, Combo_KategorieB, Combo_KategorieC, Combo_HauptLager_Auswahl2,
          Combo_LAGERORT_im_Lagerl_Auswahl2, Combo_Lieferant})
        forms::onClick(c, this, [this] { suche_start(); });
    forms::onChange(Lieferant, this, [this] { suche_start(); });
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        forms::on(d, &forms::DatePicker::CloseUp, this, [this] { suche_start(); });
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this, [this] { suche_start(); });
    forms::onClick(Combo_suche_nach_Datum, this, [this] {
        suche_start();
        Einstellungen_geaendert = true;
    });
    forms::onClick(Combo_suche_in_Spalte, this, [this] {
        if (txt_Suchstring->text().isEmpty())
            return;
        if (SSTab1_Ansicht->currentIndex() != 0)
            SSTab1_Ansicht->setCurrentIndex(0); // its change runs the search
        else
            suche_start();
        Einstellungen_geaendert = true;
    });

    forms::on(grdDataGrid, &forms::DataGrid::Click, this, [this] { grdDataGrid_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { cmd_uebernehmen_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::HeadClick, this, [this](int spalte) {
        artikel::sortierung_umschalten(steuerung_, grdDataGrid->Columns(spalte).DataField());
        suche_start();
    });
    forms::on(grdDataGrid, &forms::DataGrid::KeyDown, this, [this](int &taste, int) {
        if (taste == forms::vbKeyEscape) {
            taste = 0;
            Unload();
        } else if (taste == forms::vbKeyReturn) {
            taste = 0;
            cmd_uebernehmen_Click();
        }
    });
    grdDataGrid->viewport()->installEventFilter(this);
    forms::on(VScroll_grid, &QScrollBar::valueChanged, this, [this] { VScroll_grid_Change(); });
    txtFields.on(&QLineEdit::textChanged, this, [this](int index) { bild_zeigen(index); });
}

bool Artikelsuche::sucht_beim_tippen() const
{
    const auto &u = artikel::artikelverwaltung_umgebung();
    return !u.suche_nach_return || u.suche_nach_return() == 0;
}

// --- Load and unload -------------------------------------------------------------------------

void Artikelsuche::Form_Load()
{
    Ladevorgang = true;
    ladeschritt("Artikelsuche", "Höhe", [this] { resize(width(), forms::twips(hoehe_kurz)); });
    ladeschritt("Artikelsuche", "Ecken", [this] { Public::runde_ecken(txt_Suchstring, 10); });
    Msg = std::make_unique<MsgHook>();
    Msg->Hook(this);
    Msg->Before = [this](MsgHook::Nachricht &n) {
        for (QWidget *w = n.empfaenger; w; w = w->parentWidget())
            if (w == grdDataGrid || w == VScroll_grid) {
                n.uMsg = 0; // the grid moves through VScroll_grid only
                break;
            }
        if (Mausrad_Ziel == QLatin1String("grid"))
            Msg_Before(n.delta);
    };
    {
        const QSignalBlocker sperre(VScroll_grid);
        VScroll_grid->setRange(1, 200);
    }
    const QDate heute = QDate::currentDate();
    txt_DATUM_von->setValue(heute);
    txt_DATUM_bis->setValue(heute.addDays(1));
    for (const QString &s : artikel::suchspalten_artikelsuche())
        Combo_suche_in_Spalte->AddItem(s);

    // The caller has registered by now (artikelsuche_fuer_aufrufer); the menu has none.
    ladeschritt("Artikelsuche", "Suchspalte", [this] {
        QString spalte;
        if (Aufrufer_Fenster_.isEmpty())
            spalte = Public::config_ini_lesen(sektion, QStringLiteral("Combo_suche_in_Spalte"));
        if (spalte.isEmpty())
            spalte = QStringLiteral("ALLE");
        waehlen(Combo_suche_in_Spalte, spalte);
    });
    for (const QString &s : artikel::datumsspalten_artikelsuche())
        Combo_suche_nach_Datum->AddItem(s);
    Combo_suche_nach_Datum->setListIndex(0);
    ladeschritt("Artikelsuche", "Kategorien", [this] {
        Public::kategorien_liste_laden(*Combo_Kategorie, QStringLiteral("Kategorie1"));
        Public::kategorien_liste_laden(*Combo_KategorieB, QStringLiteral("Kategorie2"));
        Public::kategorien_liste_laden(*Combo_KategorieC, QStringLiteral("Kategorie3"));
    });
    ladeschritt("Artikelsuche", "Lager",
                [this] { Public::lager_liste_laden(*Combo_HauptLager_Auswahl2, true); });
    ladeschritt("Artikelsuche", "Lagerorte", [this] {
        Public::lagerorte_liste_laden(*Combo_LAGERORT_im_Lagerl_Auswahl2,
                                      Combo_HauptLager_Auswahl2->currentText());
    });
    if (!suchspalte_wert.isEmpty())
        waehlen(Combo_suche_in_Spalte, suchspalte_wert);
    if (!suchstringwert.isEmpty())
        txt_Suchstring->setText(suchstringwert);
    ladeschritt("Artikelsuche", "Suchkriterien", [this] {
        if (Public::config_ini_lesen(sektion, QStringLiteral("cmd_zeige_mehr_suchkriterien"))
                .contains(weniger)) {
            cmd_zeige_mehr_suchkriterien->setText(mehr);
            zeige_mehr_suchkriterien_Click();
            const auto haken = [](QCheckBox *c, const char *schluessel) {
                c->setChecked(
                    text::Val(Public::config_ini_lesen(sektion, QString::fromLatin1(schluessel)))
                    == 1);
            };
            haken(Check_Lagerartikel, "Check_Lagerartikel");
            haken(Check_POS, "Check_POS");
            haken(Check_BestandgroesserNull, "Check_BestandgroesserNull");
        }
    });
    if (Aufrufer_Fenster_.isEmpty())
        waehlen(Combo_Kategorie,
                Public::config_ini_lesen(sektion, QStringLiteral("Combo_Kategorie")));
    forms::DoEvents();
    Ladevorgang = false;

    suche_start();
    forms::DoEvents();
    txt_Suchstring->setCursorPosition(txt_Suchstring->text().size());
    txt_Suchstring->setFocus();
    if (Aufrufer_Fenster_.isEmpty())
        txt_Suchstring->setText(
            Public::config_ini_lesen(sektion, QStringLiteral("txt_Suchstring")));
}

void Artikelsuche::Form_Unload(bool &)
{
    rest_->verwerfen();
    if (Einstellungen_geaendert) {
        const auto schreiben = [](const char *schluessel, const QString &wert) {
            Public::config_ini_schreiben(sektion, QString::fromLatin1(schluessel), wert);
        };
        const auto haken = [](const QCheckBox *c) {
            return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        };
        schreiben("Combo_suche_in_Spalte", Combo_suche_in_Spalte->currentText());
        schreiben("Combo_Kategorie", Combo_Kategorie->currentText());
        schreiben("txt_Suchstring", txt_Suchstring->text());
        schreiben("Check_Lagerartikel", haken(Check_Lagerartikel));
        schreiben("Check_POS", haken(Check_POS));
        schreiben("Check_BestandgroesserNull", haken(Check_BestandgroesserNull));
        schreiben("cmd_zeige_mehr_suchkriterien", cmd_zeige_mehr_suchkriterien->text());
    }
    Aufrufer_Fenster_.clear();
}

void Artikelsuche::UEBERGABE_VON_Fenster(const QString &name)
{
    Aufrufer_Fenster_ = name;
    kundeid = QVariant();
    temp_Preisgruppe = 0;
    angeforderte_Menge_aus_verkauf = QVariant();
}

QList<QWidget *> Artikelsuche::weitere_kriterien() const
{
    return {Label_Datum,
            Combo_suche_nach_Datum,
            txt_DATUM_von,
            txt_DATUM_bis,
            Label_Lieferant,
            Combo_Lieferant,
            Lieferant,
            Label_SN,
            txt_einzelne_SN_Liste_hinzufuegen,
            Label_Hauptlager,
            Combo_HauptLager_Auswahl2,
            Label_Lagerort,
            Combo_LAGERORT_im_Lagerl_Auswahl2};
}

void Artikelsuche::zeige_mehr_suchkriterien_Click()
{
    const bool lang = cmd_zeige_mehr_suchkriterien->text() == mehr;
    const int vorher = height();
    resize(width(), forms::twips(lang ? hoehe_lang : hoehe_kurz));
    // The frame around the window grows and shrinks with it.
    if (QWidget *rahmen = container(); rahmen && rahmen != this)
        rahmen->resize(rahmen->width(), rahmen->height() + height() - vorher);
    cmd_zeige_mehr_suchkriterien->setText(lang ? weniger : mehr);
    // Hidden while the window is short, so no half of them shows at its lower edge.
    for (QWidget *w : weitere_kriterien())
        w->setVisible(lang);
}

// --- The search ------------------------------------------------------------------------------

artikel::Suchsteuerung Artikelsuche::steuerung_lesen() const
{
    artikel::Suchsteuerung s = steuerung_;
    s.txt_Suchstring = txt_Suchstring->text();
    s.Combo_suche_in_Spalte = Combo_suche_in_Spalte->currentText();
    s.txt_einzelne_SN_Liste_hinzufuegen = txt_einzelne_SN_Liste_hinzufuegen->text();
    s.EINZELNE_SN_ARTIKEL_ID = EINZELNE_SN_ARTIKEL_ID;
    s.suchspalte_wert = suchspalte_wert;
    s.suchstringwert = suchstringwert;
    s.Combo_suche_nach_Datum = Combo_suche_nach_Datum->currentText();
    s.txt_DATUM_von = txt_DATUM_von->Value().date();
    s.txt_DATUM_bis = txt_DATUM_bis->Value().date();
    s.Combo_Kategorie = Combo_Kategorie->currentText();
    s.Combo_KategorieB = Combo_KategorieB->currentText();
    s.Combo_KategorieC = Combo_KategorieC->currentText();
    s.Combo_HauptLager_Auswahl2 = Combo_HauptLager_Auswahl2->currentText();
    s.Combo_LAGERORT_im_Lagerl_Auswahl2 = Combo_LAGERORT_im_Lagerl_Auswahl2->currentText();
    s.Check_Lagerartikel = Check_Lagerartikel->isChecked();
    s.Check_POS = Check_POS->isChecked();
    s.Check_BestandgroesserNull = Check_BestandgroesserNull->isChecked();
    s.Combo_Lieferant = Combo_Lieferant->currentText();
    s.Lieferant = Lieferant->text();
    s.ansicht = SSTab1_Ansicht->currentIndex();
    const auto &u = artikel::artikelverwaltung_umgebung();
    s.zeilenlimit = u.zeilenlimit && u.zeilenlimit() ? 100 : 0;
    return s;
}

void Artikelsuche::suche_start()
{
    if (Ladevorgang)
        return;
    forms::DoEvents();
    if (Combo_suche_in_Spalte->currentText().isEmpty())
        waehlen(Combo_suche_in_Spalte, QStringLiteral("ALLE"));
    const artikel::Suchsteuerung s = steuerung_lesen();
    const artikel::Suchabfrage abfrage =
        artikel::artikelsuche_abfrage(s, artikel::aktuelle_datenbankart());
    if (abfrage.uebergabe_verbraucht) {
        suchspalte_wert.clear();
        suchstringwert.clear();
    }
    ado::Recordset zeilen;
    bool rest_folgt = false;
    try {
        zeilen = abfrage.seite_oeffnen(rest_folgt);
    } catch (const ado::Error &e) {
        // Grid and count keep what the search before left.
        artikel::fensterbau::suche_fehlgeschlagen(QStringLiteral("Artikelsuche"), e);
        return;
    }
    rest_->verwerfen();
    steuerung_ = s;
    abfrage_ = abfrage;
    // A result longer than its page is kept as its IDs; every view's first column is the ID.
    ergebnis_ = rest_folgt && abfrage.ids
        ? artikel::seitenweise_nachladen(*rest_, zeilen, 0, artikel::seitenweise(abfrage), *quelle_,
                                         [this](bool) { anzahl_zeigen(); })
        : zeilen;
    // The rows known so far: the count of a long result would read all its IDs here.
    if (ergebnis_.State() == ado::adStateOpen && ergebnis_.fetchedCount() > 0)
        ergebnis_.MoveFirst();
    quelle_->setRecordset(ergebnis_);
    forms::bindField(txtFields(0), *quelle_, QStringLiteral("ID"));
    forms::bindField(txtFields(1), *quelle_, QStringLiteral("Bild1"));
    anzahl_zeigen();

    const artikel::Suchansicht &ansicht = artikel::suchansicht(s.ansicht);
    // The view's widths, widened where a column's title or what its first rows hold (an EAN's
    // thirteen digits) would not fit, up to a sensible width.
    QHeaderView *kopf = grdDataGrid->horizontalHeader();
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 4;
    for (int i = 0; i < ansicht.breiten.size() && i < quelle_->fieldCount(); ++i) {
        int breite = ansicht.breiten.at(i);
        if (breite > 0) {
            const int noetig =
                std::max(kopf->fontMetrics().horizontalAdvance(quelle_->fieldName(i)) + rand,
                         artikel::fensterbau::inhaltsbreite(grdDataGrid, i, 220));
            breite = std::max(breite, forms::toTwips(noetig));
        }
        grdDataGrid->setColWidth(i, breite);
    }
    for (int i : ansicht.waehrungsspalten)
        if (i < quelle_->fieldCount())
            grdDataGrid->Columns(i).setNumberFormat(QStringLiteral("Currency"));
}

void Artikelsuche::anzahl_zeigen()
{
    VScroll_grid->setMaximum(std::max(1, quelle_->rowCount()));
    lbl_Anzahl_DS->setText(artikel::anzahl_text(ergebnis_));
}

void Artikelsuche::bild_zeigen(int index)
{
    Bild1_Artikel->clear();
    const QString pfad = txtFields(1)->text();
    if (index == 1 && !pfad.isEmpty()) {
        const QPixmap bild(pfad);
        if (!bild.isNull())
            Bild1_Artikel->setPixmap(bild);
    }
}

// --- The grid --------------------------------------------------------------------------------

void Artikelsuche::grdDataGrid_Click()
{
    if (quelle_->bof() || quelle_->eof())
        return;
    grdDataGrid->selectionModel()->select(grdDataGrid->model()->index(quelle_->position(), 0),
                                          QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
    ARTIKEL_ID = forms::RecordSource::displayText(quelle_->value(quelle_->position(), 0));
    lbl_letzter_VK_kunde->hide();
    const int kunde = static_cast<int>(text::Val(kundeid.toString()));
    const int artikel = static_cast<int>(text::Val(ARTIKEL_ID));
    if (text::Val(Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE) != 1 || kunde <= 0 || artikel <= 0)
        return;
    const QString preis = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT VK_zuletzt_verwendet FROM Artikel_Kundenpreise WHERE Art_ID = ? "
                       "AND KU_ID = ?"),
        {artikel, kunde});
    if (preis.isEmpty())
        return;
    lbl_letzter_VK_kunde->setText(QStringLiteral("Letzter VK: ") + preis + QLatin1Char(' ')
                                  + Public::Waehrung_Kurzname);
    lbl_letzter_VK_kunde->setToolTip(QStringLiteral("Letzter VK netto Preis an diesen Kunden: ")
                                     + preis + QLatin1Char(' ') + Public::Waehrung_Kurzname);
    lbl_letzter_VK_kunde->show();
}

void Artikelsuche::cmd_uebernehmen_Click()
{
    if (!quelle_->bof() && !quelle_->eof()) {
        grdDataGrid->selectionModel()->select(grdDataGrid->model()->index(quelle_->position(), 0),
                                              QItemSelectionModel::ClearAndSelect
                                                  | QItemSelectionModel::Rows);
        ARTIKEL_ID = forms::RecordSource::displayText(quelle_->value(quelle_->position(), 0));
    } else {
        ARTIKEL_ID.clear();
    }
    artikelsuche::Auswahl auswahl;
    auswahl.Aufrufer_Fenster = Aufrufer_Fenster_;
    auswahl.ARTIKEL_ID = ARTIKEL_ID;
    auswahl.kundeid = kundeid;
    auswahl.temp_Preisgruppe = temp_Preisgruppe;
    auswahl.angeforderte_Menge_aus_verkauf = angeforderte_Menge_aus_verkauf;
    auswahl.einzelne_SN = txt_einzelne_SN_Liste_hinzufuegen->text();
    if (artikelsuche::uebernehmen(auswahl) == artikelsuche::Ergebnis::uebergeben) {
        Aufrufer_Fenster_.clear();
        Unload();
    }
}

bool Artikelsuche::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (watched == grdDataGrid->viewport() && art == QEvent::MouseButtonPress) {
        if (!quelle_->bof() && !quelle_->eof())
            Mausrad_Ziel = QStringLiteral("grid");
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            Menu_Suche->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    } else if (watched == txt_Suchstring && art == QEvent::MouseButtonPress) {
        Einstellungen_geaendert = true;
    } else if (watched == txt_Suchstring && art == QEvent::KeyPress) {
        if (artikel::fensterbau::suchfeld_taste(
                *this, static_cast<QKeyEvent *>(event)->key(),
                [this] { return sucht_beim_tippen(); }, [this] { suche_start(); }, grdDataGrid))
            return true;
    } else if (watched == txt_einzelne_SN_Liste_hinzufuegen && art == QEvent::KeyPress) {
        bool verbraucht = true;
        forms::guarded(forms::moduleOf(this), [&] {
            auto *k = static_cast<QKeyEvent *>(event);
            sn_taste(k);
            // Every key reaches the box (a serial number is kept as typed), Return starts the
            // search.
            verbraucht = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        });
        if (verbraucht)
            return true;
    }
    return forms::Form::eventFilter(watched, event);
}

void Artikelsuche::sn_taste(QKeyEvent *k)
{
    const bool eingabe = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString t = k->text();
    const bool erlaubt =
        eingabe || k->key() == Qt::Key_Backspace || (t.size() == 1 && t.at(0).isPrint());
    if (!erlaubt)
        return;
    {
        // Emptying the search field here must not empty the serial number being typed.
        const QSignalBlocker sperre(txt_Suchstring);
        txt_Suchstring->clear();
    }
    if (!eingabe) {
        suche_start();
        return;
    }
    const QString sn = txt_einzelne_SN_Liste_hinzufuegen->text();
    if (!artikel::sn_eingegeben(sn))
        return;
    EINZELNE_SN_ARTIKEL_ID = artikel::artikel_zur_seriennummer(sn);
    if (EINZELNE_SN_ARTIKEL_ID > 0)
        cmd_uebernehmen->setFocus();
    else
        txt_einzelne_SN_Liste_hinzufuegen->clear();
    suche_start();
}

void Artikelsuche::serielle_scanner_daten_uebergabe(const QString &code)
{
    if (code.isEmpty())
        return;
    steuerung_.gescannter_code = code;
    txt_Suchstring->setText(code);
    forms::DoEvents();
    suche_start();
}

void Artikelsuche::Msg_Before(int delta)
{
    Mausrad_Richtung = delta;
    artikel::fensterbau::rollbalken_schritt(VScroll_grid, delta, 1);
    forms::DoEvents();
}

void Artikelsuche::VScroll_grid_Change()
{
    const int wert = VScroll_grid->value();
    artikel::fensterbau::raster_nachfuehren(grdDataGrid->verticalScrollBar(), wert, VScroll_vorher);
    forms::DoEvents();
    VScroll_vorher = wert;
}

namespace artikel {

::Artikelsuche *artikelsuche_oeffnen()
{
    auto *fenster = forms::instance<::Artikelsuche>();
    fenster->Show();
    return fenster;
}

::Artikelsuche *artikelsuche_laden(const QString &aufrufer,
                                   const std::function<void(::Artikelsuche &)> &mitglieder)
{
    if (forms::isInstanceLoaded<::Artikelsuche>())
        forms::instance<::Artikelsuche>()->Unload();
    ::Artikelsuche::vor_dem_laden = [&](::Artikelsuche &suche) {
        suche.UEBERGABE_VON_Fenster(aufrufer);
        if (mitglieder)
            mitglieder(suche);
    };
    ::Artikelsuche *suche = forms::instance<::Artikelsuche>();
    ::Artikelsuche::vor_dem_laden = {};
    return suche;
}

void artikelsuche_fuer_aufrufer(const QString &aufrufer,
                                const std::function<void(::Artikelsuche &)> &mitglieder,
                                const std::function<void(::Artikelsuche &)> &steuerelemente)
{
    ::Artikelsuche *suche = artikelsuche_laden(aufrufer, mitglieder);
    if (steuerelemente)
        steuerelemente(*suche);
    suche->Show(forms::vbModal);
}

void artikelsuche_einrichten()
{
    artikelsuche_registrieren([](const QString &aufrufer) -> std::optional<Artikelwahl> {
        artikelsuche::gewaehlt().reset();
        artikelsuche_fuer_aufrufer(aufrufer);
        return std::exchange(artikelsuche::gewaehlt(), std::nullopt);
    });
}

} // namespace artikel
