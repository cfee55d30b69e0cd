#include "main/admin/datenbank_explorer.h"

#include "main/admin/fensterbau.h"
#include "main/core/auswahllisten.h"
#include "main/core/dateien.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QLocale>
#include <QResizeEvent>

namespace {

// Loads caused by the window's own changes of its controls wait until it is done.
class ExplorerStill
{
public:
    explicit ExplorerStill(int &zaehler)
        : zaehler_(zaehler)
    {
        ++zaehler_;
    }
    ~ExplorerStill() { --zaehler_; }
    ExplorerStill(const ExplorerStill &) = delete;
    ExplorerStill &operator=(const ExplorerStill &) = delete;

private:
    int &zaehler_;
};

} // namespace

datenbank_explorer *datenbank_explorer::laden(const QString &tabelle,
                                              const tabellen_explorer::Zeilenfilter &filter)
{
    if (forms::isInstanceLoaded<datenbank_explorer>()) {
        auto *offen = forms::instance<datenbank_explorer>();
        if (!tabelle.isEmpty() && offen->explorer().uebergabe() == tabelle
            && offen->explorer().filter() == filter)
            return offen;
        offen->Unload();
    }
    spezial_Tabelle_Uebergabe = tabelle;
    spezial_Zeilenfilter = filter;
    return forms::instance<datenbank_explorer>();
}

datenbank_explorer *datenbank_explorer::oeffnen(const QString &tabelle,
                                                const tabellen_explorer::Zeilenfilter &filter)
{
    datenbank_explorer *f = laden(tabelle, filter);
    f->Show();
    return f;
}

datenbank_explorer::datenbank_explorer()
    : Option_sortierung_richtung(this, QStringLiteral("Option_sortierung_richtung"))
    , explorer_(std::make_unique<tabellen_explorer::Explorer>())
{
    setWindowTitle(QStringLiteral("Datenbank Explorer"));
    resize(forms::twips(15690), forms::twips(9600));
    bggrau = Public::platziert(new QLabel(this), "bggrau", forms::twipsRect(0, 0, 15690, 2460));
    bggrau->setAutoFillBackground(true);
    bggrau->setStyleSheet(QStringLiteral("background-color: #d8d8d8;"));

    admin::beschriftung(this, QStringLiteral("Tabelle anzeigen:"),
                        forms::twipsRect(120, 150, 1500, 255));
    Combo_Tabelle = Public::platziert(new forms::ComboBox(this), "Combo_Tabelle",
                                      forms::twipsRect(1680, 90, 3300, 315));
    Combo_Tabelle->setEditable(true);
    admin::beschriftung(this, QStringLiteral("Sortierung nach Spalte:"),
                        forms::twipsRect(5160, 150, 1900, 255));
    txt_sortierung_nach_spalte =
        Public::platziert(new QLineEdit(QStringLiteral("timestamp1"), this),
                          "txt_sortierung_nach_spalte", forms::twipsRect(7080, 90, 2000, 315));
    Option_sortierung_richtung.add(
        0,
        Public::platziert(new QRadioButton(QStringLiteral("absteigend"), this), "",
                          forms::twipsRect(9240, 90, 1400, 315)));
    Option_sortierung_richtung.add(
        1,
        Public::platziert(new QRadioButton(QStringLiteral("aufsteigend"), this), "",
                          forms::twipsRect(10680, 90, 1500, 315)));
    Option_sortierung_richtung(0)->setChecked(true);
    cmd_aktualiseren =
        Public::platziert(new QPushButton(QStringLiteral("aktualisieren"), this),
                          "cmd_aktualiseren", forms::twipsRect(12360, 60, 1700, 375));

    admin::beschriftung(this, QStringLiteral("Suchbegriff:"),
                        forms::twipsRect(120, 570, 1500, 255));
    txt_suche =
        Public::platziert(new QLineEdit(this), "txt_suche", forms::twipsRect(1680, 510, 2400, 315));
    admin::beschriftung(this, QStringLiteral("in Spalte:"), forms::twipsRect(4200, 570, 900, 255));
    Combo_spalte = Public::platziert(new forms::ComboBox(this), "Combo_spalte",
                                     forms::twipsRect(5160, 510, 2200, 315));
    Combo_spalte->setEditable(true);
    admin::beschriftung(this, QStringLiteral("weiterer Suchbegriff:"),
                        forms::twipsRect(7560, 570, 1900, 255));
    txt_suche2 = Public::platziert(new QLineEdit(this), "txt_suche2",
                                   forms::twipsRect(9480, 510, 2300, 315));
    admin::beschriftung(this, QStringLiteral("in Spalte:"), forms::twipsRect(11880, 570, 900, 255));
    Combo_spalte2 = Public::platziert(new forms::ComboBox(this), "Combo_spalte2",
                                      forms::twipsRect(12840, 510, 2200, 315));
    Combo_spalte2->setEditable(true);

    lbl_Anzahl_DS = Public::platziert(new QLabel(QStringLiteral("Datensätze gesamt:"), this),
                                      "lbl_Anzahl_DS", forms::twipsRect(120, 990, 1700, 255));
    DS_GSAMT = Public::platziert(new QLabel(QStringLiteral("0"), this), "DS_GSAMT",
                                 forms::twipsRect(1860, 990, 1000, 255));
    Label3 = Public::platziert(new QLabel(QStringLiteral("Dateigröße (MB):"), this), "Label3",
                               forms::twipsRect(3000, 990, 1500, 255));
    lbl_db_dateigroesse =
        Public::platziert(new QLabel(QStringLiteral("0"), this), "lbl_db_dateigroesse",
                          forms::twipsRect(4560, 990, 1000, 255));
    cmd_support_active =
        Public::platziert(new QPushButton(QStringLiteral("Support PW Eingabe"), this),
                          "cmd_support_active", forms::twipsRect(5760, 930, 2200, 375));
    Cmd_Datenexport = Public::platziert(new QPushButton(QStringLiteral("Datenexport"), this),
                                        "Cmd_Datenexport", forms::twipsRect(8100, 930, 1600, 375));
    cmd_explorer_oeffnen_2 = Public::platziert(
        new QPushButton(QStringLiteral("Datenbank Pfad im Explorer öffnen..."), this),
        "cmd_explorer_oeffnen_2", forms::twipsRect(9840, 930, 4200, 375));

    Picture_DO_SQL = Public::platziert(new QWidget(this), "Picture_DO_SQL",
                                       forms::twipsRect(120, 1380, 15300, 615));
    Picture_DO_SQL->setAutoFillBackground(true);
    admin::beschriftung(Picture_DO_SQL, QStringLiteral("SQL Befehl:"),
                        forms::twipsRect(120, 180, 1100, 255));
    txt_SQL_DO = Public::platziert(new QLineEdit(Picture_DO_SQL), "txt_SQL_DO",
                                   forms::twipsRect(1260, 135, 12100, 315));
    cmd_SQL_DO = Public::platziert(new QPushButton(QStringLiteral("ausführen"), Picture_DO_SQL),
                                   "cmd_SQL_DO", forms::twipsRect(13500, 105, 1560, 375));

    DS_loeschen = Public::platziert(new QPushButton(QStringLiteral("Datensatz löschen"), this),
                                    "DS_loeschen", forms::twipsRect(120, 2040, 1900, 375));
    DS_loeschen->setToolTip(QStringLiteral("aktuellen Datensatz löschen"));
    tab_NEU_DS = Public::platziert(new QPushButton(QStringLiteral("Neu"), this), "tab_NEU_DS",
                                   forms::twipsRect(2100, 2040, 900, 375));
    tab_NEU_DS->setToolTip(
        QStringLiteral("Neuen Datensatz in aktuelle Tabelel einfügen (Vorlage)"));
    tab_leeren = Public::platziert(new QPushButton(QStringLiteral("leeren"), this), "tab_leeren",
                                   forms::twipsRect(3060, 2040, 1100, 375));
    tab_loeschen = Public::platziert(new QPushButton(QStringLiteral("Tabelle löschen"), this),
                                     "tab_löschen", forms::twipsRect(4260, 2040, 1800, 375));
    tab_loeschen->setToolTip(QStringLiteral("gesamte Tabelle löschen !!!"));
    speichern = Public::platziert(new QPushButton(QStringLiteral("speichern"), this), "speichern",
                                  forms::twipsRect(6120, 2040, 1100, 375));
    lbl_STATUS = Public::platziert(new QLabel(QStringLiteral("- - - "), this), "lbl_STATUS",
                                   forms::twipsRect(6240, 2070, 9200, 300));
    for (QWidget *w : {static_cast<QWidget *>(DS_loeschen), static_cast<QWidget *>(tab_NEU_DS),
                       static_cast<QWidget *>(tab_leeren), static_cast<QWidget *>(tab_loeschen),
                       static_cast<QWidget *>(speichern)})
        w->hide();

    grdDataGrid = Public::platziert(new forms::DataGrid(this), "grdDataGrid",
                                    forms::twipsRect(120, 2520, 15470, 6500));
    // The explorer shows the tables as they are: its headings are the column names.
    grdDataGrid->setHeadings(nullptr);

    const auto neu_laden = [this] {
        if (still_ == 0)
            tabelle_anzeigen();
    };
    forms::onClick(Combo_Tabelle, this, [this] {
        if (still_ != 0)
            return;
        tabelle_anzeigen();
        spaltenlisten_laden();
    });
    forms::onChange(txt_suche, this, neu_laden);
    forms::onChange(txt_suche2, this, neu_laden);
    forms::onChange(txt_sortierung_nach_spalte, this, neu_laden);
    Option_sortierung_richtung.on(&QRadioButton::toggled, this, [neu_laden](int, bool an) {
        if (an)
            neu_laden();
    });
    forms::onClick(cmd_aktualiseren, this, [this] { tabelle_anzeigen(); });
    forms::onClick(cmd_SQL_DO, this, [this] { cmd_SQL_DO_Click(); });
    forms::on(txt_SQL_DO, &QLineEdit::returnPressed, this, [this] { cmd_SQL_DO_Click(); });
    forms::onClick(cmd_support_active, this, [this] { cmd_support_active_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::HeadClick, this,
              [this](int spalte) { grdDataGrid_HeadClick(spalte); });
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this,
              [this](int, int) { bearbeitung_fuer_spalte(); });
    connect(grdDataGrid, &forms::DataGrid::BeforeColUpdate, this,
            [this](int zeile, int spalte, const QString &text, bool &abbrechen) {
                abbrechen =
                    !explorer_->zelle_speichern(zeilen_id(zeile), spaltenname(spalte), text);
            });
    forms::onClick(speichern, this, [this] { speichern_Click(); });
    forms::onClick(DS_loeschen, this, [this] { DS_loeschen_Click(); });
    forms::onClick(tab_NEU_DS, this, [this] { tab_NEU_DS_Click(); });
    forms::onClick(tab_leeren, this, [this] { tab_leeren_Click(); });
    forms::onClick(tab_loeschen, this, [this] { tab_loeschen_Click(); });
    forms::onClick(Cmd_Datenexport, this, [this] { Cmd_Datenexport_Click(); });
    forms::onClick(cmd_explorer_oeffnen_2, this, [] {
        Public::datei_mit_standardprogramm_oeffnen(Public::ordner_von_datei(Public::DB_Pfad));
    });
}

datenbank_explorer::~datenbank_explorer() = default;

void datenbank_explorer::Form_Load()
{
    explorer_ = std::make_unique<tabellen_explorer::Explorer>(spezial_Tabelle_Uebergabe,
                                                              spezial_Zeilenfilter);
    explorer_->setSupport(support_admin);
    Public::runde_ecken(Picture_DO_SQL, 20);
    Picture_DO_SQL->setVisible(explorer_->sql_box());
    tabellen_liste_laden();
    tabelle_anzeigen();
    const double mb = Public::dateigroesse_ermitteln(Public::DB_Pfad, QStringLiteral("MB"));
    lbl_db_dateigroesse->setText(QLocale(QLocale::German).toString(mb));
    lbl_db_dateigroesse->setToolTip(QStringLiteral("Datenbankdatei: ") + Public::DB_Pfad);
}

void datenbank_explorer::resizeEvent(QResizeEvent *ereignis)
{
    forms::Form::resizeEvent(ereignis);
    const int breite = width();
    const int oben = grdDataGrid->y();
    grdDataGrid->resize(std::max(0, breite - forms::twips(220)),
                        std::max(0, height() - oben - forms::twips(500)));
    bggrau->resize(breite, bggrau->height());
}

void datenbank_explorer::tabellen_liste_laden()
{
    ExplorerStill still(still_);
    Combo_Tabelle->Clear();
    if (!explorer_->uebergabe().isEmpty()) {
        Combo_Tabelle->AddItem(explorer_->uebergabe());
        Combo_Tabelle->setCurrentText(explorer_->uebergabe());
        Combo_Tabelle->setEnabled(false);
        knoepfe_zeigen();
        cmd_support_active->hide();
        return;
    }
    Combo_Tabelle->setEnabled(true);
    try {
        for (const QString &name : tabellen_explorer::tabellen_auflisten())
            Combo_Tabelle->AddItem(name);
    } catch (const ado::Error &e) {
        lbl_STATUS->setText(tabellen_explorer::abfrage_fehler_meldung);
        qWarning().noquote() << "datenbank_explorer: Tabellenliste:" << e.description;
    }
    knoepfe_zeigen();
}

void datenbank_explorer::spaltenlisten_laden()
{
    ExplorerStill still(still_);
    for (forms::ComboBox *liste : {Combo_spalte, Combo_spalte2})
        Public::spalten_liste_laden(*liste, Combo_Tabelle->currentText());
}

tabellen_explorer::Ansicht datenbank_explorer::ansicht() const
{
    tabellen_explorer::Ansicht a;
    a.tabelle = Combo_Tabelle->currentText();
    a.sortierung = txt_sortierung_nach_spalte->text();
    a.absteigend = Option_sortierung_richtung(0)->isChecked();
    a.suche = txt_suche->text();
    a.spalte = Combo_spalte->currentText();
    a.suche2 = txt_suche2->text();
    a.spalte2 = Combo_spalte2->currentText();
    return a;
}

void datenbank_explorer::tabelle_anzeigen()
{
    grdDataGrid->setRecordSource(nullptr);
    DS_GSAMT->setText(QStringLiteral("0"));
    if (txt_sortierung_nach_spalte->text().isEmpty()) {
        ExplorerStill still(still_);
        txt_sortierung_nach_spalte->setText(QStringLiteral("timestamp1"));
    }
    const bool geladen = explorer_->laden(ansicht());
    lbl_STATUS->setText(geladen ? QStringLiteral("- - - ") : explorer_->meldung());
    if (!geladen || explorer_->zeilen().State() != ado::adStateOpen)
        return;
    DS_GSAMT->setText(QString::number(explorer_->zeilen().RecordCount()));
    if (!quelle_)
        quelle_ = new forms::RecordsetSource({}, this);
    quelle_->setRecordset(explorer_->zeilen());
    grdDataGrid->setRecordSource(quelle_);
    bearbeitung_fuer_spalte();
}

QString datenbank_explorer::spaltenname(int spalte) const
{
    return grdDataGrid->model()->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant datenbank_explorer::zeilen_id(int zeile) const
{
    return quelle_ && grdDataGrid->recordSource() ? quelle_->value(zeile, 0) : QVariant();
}

void datenbank_explorer::bearbeitung_fuer_spalte()
{
    const QModelIndex aktuell = grdDataGrid->currentIndex();
    const QString spalte = aktuell.isValid() ? spaltenname(aktuell.column()) : QString();
    if (explorer_->nur_lesen()) {
        lbl_STATUS->setText(tabellen_explorer::nur_lesen_status);
        grdDataGrid->setAllowUpdate(false);
        return;
    }
    if (spalte.isEmpty())
        return;
    lbl_STATUS->setText(explorer_->status(spalte));
    grdDataGrid->setAllowUpdate(explorer_->spalte_bearbeitbar(spalte));
}

void datenbank_explorer::knoepfe_zeigen()
{
    const bool aendern = explorer_->aendern_erlaubt();
    DS_loeschen->setVisible(aendern);
    // A handed-over table is never emptied or dropped here.
    tab_leeren->setVisible(explorer_->tabelle_aendern_erlaubt());
    tab_loeschen->setVisible(explorer_->tabelle_aendern_erlaubt());
    // Its template goes into the SQL box; handed-over rows get a new one directly.
    tab_NEU_DS->setVisible(aendern && (explorer_->sql_box() || explorer_->neu_erlaubt()));
    cmd_support_active->setStyleSheet(support_admin ? QStringLiteral("background-color: red;")
                                                    : QString());
    bearbeitung_fuer_spalte();
}

void datenbank_explorer::cmd_SQL_DO_Click()
{
    switch (explorer_->sql_ausfuehren(txt_SQL_DO->text())) {
    case tabellen_explorer::Explorer::Sql::laden:
    case tabellen_explorer::Explorer::Sql::ausgefuehrt:
        tabelle_anzeigen();
        break;
    default:
        break;
    }
}

void datenbank_explorer::cmd_support_active_Click()
{
    if (explorer_->uebergabe().isEmpty()) {
        const QString eingabe = forms::InputBox(
            QStringLiteral("Direkte SQL Eingaben sind nur vom Support/Entwickler zugelassen! "
                           "Sollten Sie ein Kennwort erhalten haben, dann bitte nun eingeben!"),
            QStringLiteral("Kennwort eingeben"), {});
        const auto &pruefen = tabellen_explorer::umgebung().support_pruefen;
        support_admin = pruefen && pruefen(eingabe);
    }
    explorer_->setSupport(support_admin);
    knoepfe_zeigen();
}

void datenbank_explorer::grdDataGrid_HeadClick(int spalte)
{
    {
        ExplorerStill still(still_);
        txt_sortierung_nach_spalte->setText(spaltenname(spalte));
        if (Option_sortierung_richtung(0)->isChecked())
            Option_sortierung_richtung(1)->setChecked(true);
        else
            Option_sortierung_richtung(0)->setChecked(true);
    }
    tabelle_anzeigen();
}

void datenbank_explorer::speichern_Click()
{
    const QModelIndex aktuell = grdDataGrid->currentIndex();
    if (!aktuell.isValid())
        return;
    explorer_->zelle_speichern(zeilen_id(aktuell.row()), spaltenname(aktuell.column()),
                               aktuell.data(Qt::EditRole).toString());
}

void datenbank_explorer::DS_loeschen_Click()
{
    const QModelIndex aktuell = grdDataGrid->currentIndex();
    if (!aktuell.isValid())
        return;
    if (explorer_->zeile_loeschen(zeilen_id(aktuell.row())))
        tabelle_anzeigen();
}

void datenbank_explorer::tab_NEU_DS_Click()
{
    if (explorer_->neu_erlaubt()) {
        if (explorer_->zeile_anlegen())
            tabelle_anzeigen();
        return;
    }
    const QString tabelle = Combo_Tabelle->currentText();
    if (tabelle.isEmpty() || !explorer_->sql_box())
        return;
    const bool kategorie = tabelle == QLatin1String("Artikel_Kategorie");
    txt_SQL_DO->setText(QStringLiteral("insert into ") + tabelle + QStringLiteral(" ( ")
                        + (kategorie ? QStringLiteral("Kategorie, Nr") : QString())
                        + QStringLiteral(" ) VALUES  ( ")
                        + (kategorie ? QStringLiteral("'WERT' , 1") : QString())
                        + QStringLiteral(" )"));
}

void datenbank_explorer::tab_leeren_Click()
{
    if (explorer_->leeren())
        tabelle_anzeigen();
}

void datenbank_explorer::tab_loeschen_Click()
{
    explorer_->tabelle_loeschen();
}

void datenbank_explorer::Cmd_Datenexport_Click()
{
    if (Combo_Tabelle->currentText().isEmpty())
        return;
    if (txt_sortierung_nach_spalte->text().isEmpty()) {
        ExplorerStill still(still_);
        txt_sortierung_nach_spalte->setText(QStringLiteral("timestamp1"));
    }
    if (const auto aufruf = explorer_->exportaufruf(ansicht()))
        datenexport_oeffnen(*aufruf);
    else
        lbl_STATUS->setText(explorer_->meldung());
}
