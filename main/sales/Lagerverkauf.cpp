/*
 * Runs the sales window from the empty mask to the booked sale. verkaufstabelle_anlegen creates a
 * temporary table, cmd_naechster_Artikel_Click writes the entered line into it, and
 * cmd_SPEICHERN_Click hands table, customer and payment settings to the booking.
 * VERKAUF_TMP_TABELLE holds the table's name and is empty while no sale is open; line entry and
 * booking do nothing then. Leaving a box recalculates the line in txtFields_LostFocus, where
 * EINGABE_GEAENDERT decides whether prices change or only totals. The article and customer
 * searches write their choice back through Empfaenger.
 */
#include "main/sales/Lagerverkauf.h"

#include "main/articles/Artikelsuche.h"
#include "main/articles/artikelsuche_uebernahme.h"
#include "main/articles/seriennummern.h"
#include "main/core/auswahllisten.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "main/customers/schnellkunde.h"
#include "main/documents/rechnung_daten.h"
#include "main/exchange/Datenexport_work.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/sales/lagerverkauf_direktsuche.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/ado/connection.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/keys.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>
#include <QtGlobal>

using namespace lagerverkauf;

namespace lagerverkauf {

// The take-over receivers of the article and the customer search for the window.
class Empfaenger : public artikelsuche::Lagerverkaufempfaenger,
                   public kundensuche::Lagerverkaufempfaenger
{
public:
    // Holds the window by reference. The window owns this object through empfaenger_, so the
    // reference does not outlive its target.
    explicit Empfaenger(::Lagerverkauf &f)
        : fenster(f)
    { }

    QString Menge() const override { return fenster.txtFields(f_Menge)->text(); }
    QString VK_brutto() const override { return fenster.txtFields(f_VK_brutto)->text(); }

    // Fills the line from the article chosen in the search. Amounts pass through feld_setzen,
    // which gives them the display form; other texts go straight into their boxes. Text set by
    // program does not raise textEdited, so getippt_ does not take these values for typed ones.
    void artikel_uebernehmen(const artikelsuche::Verkaufsartikel &a) override
    {
        auto &t = fenster.txtFields;
        const auto geld = [this](int feld, const QString &text) {
            fenster.feld_setzen(feld, text);
        };
        t(f_EAN)->setText(a.EAN);
        t(f_Artikel_Nr)->setText(a.Artikel_Nr);
        t(f_Bezeichnung)->setText(a.Artikel_Bezeichnung);
        geld(f_VK, a.netto);
        // An article without a gross price leaves the gross box as it is. Further down
        // bruttoGrundpreis becomes "0" for it, which makes Combo_VPE_Click fall back to the net
        // base price.
        if (!a.brutto.isEmpty())
            geld(f_VK_brutto, a.brutto);
        t(f_Einheit)->setText(a.Einheit);
        t(f_MwSt)->setText(a.MwST_Satz);
        geld(f_EK, a.EK);
        t(f_Bild)->setText(a.Bild1);
        t(f_Hinweis1)->setText(a.Artikel_Hinweis1);
        t(f_Hinweis2)->setText(a.Artikel_Hinweis2);
        geld(f_Angebotsgebuehr, a.Angebotsgebuehr);
        geld(f_Verkaufsprovision, a.Verkaufsprovision);
        geld(f_Versandkosten, a.Versandkosten);
        geld(f_Beschaffungskosten, a.Beschaffungskosten);
        geld(f_Gesamt_netto, a.VK_GESAMT_netto);
        geld(f_Gesamt, a.VK_GESAMT);
        // An article that names no main warehouse leaves the present choice alone.
        if (!a.Hauptlager.trimmed().isEmpty())
            Public::lager_waehlen(*fenster.Combo_HauptLager_Auswahl, a.Hauptlager);
        // The ID and both base prices have to be set before Combo_VPE_Click runs below, since it
        // works out the unit's price from them.
        fenster.ARTIKEL_ID = QString::number(a.ID);
        fenster.nettoGrundpreis = a.netto;
        fenster.bruttoGrundpreis = a.brutto.isEmpty() ? QStringLiteral("0") : a.brutto;

        fenster.Combo_Preisgruppe_Wahl->Clear();
        for (const QString &preis : a.preisgruppenpreise)
            fenster.Combo_Preisgruppe_Wahl->AddItem(eingabe::geld_zeigen(preis));
        fenster.Combo_Preisgruppe_Wahl->setVisible(!a.preisgruppenpreise.isEmpty());
        if (!a.einheiten.isEmpty()) {
            fenster.Combo_VPE->Clear();
            for (const QString &einheit : a.einheiten)
                fenster.Combo_VPE->AddItem(einheit);
            fenster.Combo_VPE->show();
            fenster.Label_VPE->show();
            fenster.Combo_VPE->setListIndex(fenster.Combo_VPE->findText(QStringLiteral("Stück")));
            // Called directly so that price, VPE_MENGE and totals fit the selected unit. With
            // "Stück" the base price is written back and VPE_MENGE becomes 1.
            fenster.Combo_VPE_Click();
        } else {
            fenster.Combo_VPE->hide();
            fenster.Label_VPE->hide();
        }
    }

    void txtFields(int index, const QString &text) override
    {
        // A number without a box is passed over, so the search may offer more fields than the
        // window has.
        if (fenster.txtFields.find(index))
            fenster.feld_setzen(index, text);
    }
    void KUNDEN_ID(const QVariant &id) override { fenster.KUNDEN_ID = id.toString(); }
    void Combo_Verkauf_Rechnung_ZAHLUNG_Ziel(const kundensuche::Zahlungsziel &ziel) override
    {
        forms::ComboBox *c = fenster.Combo_Verkauf_Rechnung_ZAHLUNG_Ziel;
        // White stands for no highlighting: the style sheet is emptied and the box returns to its
        // normal look.
        c->setStyleSheet(ziel.hintergrund == QColor(Qt::white)
                             ? QString()
                             : QStringLiteral("QComboBox { background-color: %1; }")
                                   .arg(ziel.hintergrund.name()));
        c->setToolTip(ziel.tooltip);
        c->setEditText(ziel.text);
    }
    void kunde_uebernommen() override
    {
        // The flag tells cmd_suche_Kunde_Click that a customer was chosen; without it that handler
        // puts the former customer back. The snapshot is taken here as well, so that a customer
        // who arrives by another way than that handler has one too.
        fenster.kunde_uebernommen_ = true;
        fenster.kundenstand_merken();
    }

    ::Lagerverkauf &fenster;
};

// Registers two lookups instead of the window itself. Each call asks anew whether a sales window
// is loaded and yields nullptr if not, so the searches find a window opened later and keep no
// pointer to a closed one.
void einrichten()
{
    artikelsuche::umgebung().lagerverkauf = []() -> artikelsuche::Lagerverkaufempfaenger * {
        return forms::isInstanceLoaded<::Lagerverkauf>()
            ? forms::instance<::Lagerverkauf>()->empfaenger()
            : nullptr;
    };
    kundensuche::umgebung().lagerverkauf = []() -> kundensuche::Lagerverkaufempfaenger * {
        return forms::isInstanceLoaded<::Lagerverkauf>()
            ? forms::instance<::Lagerverkauf>()->empfaenger()
            : nullptr;
    };
}

} // namespace lagerverkauf

namespace {

const QString titel_frage = QStringLiteral("Frage");
const QString abbruch_frage = QStringLiteral("Soll der Verkaufsvorgang abgeborochen werden?");
const QString weiterhin_offen =
    QStringLiteral("Eventuell noch geöffneter Verkaufsvorgang steht weiterhin zur Verfügung.");

void lv_waehlen(forms::ComboBox *liste, const QString &text)
{
    // A text the list does not hold gives -1 from findText and so clears the selection.
    // start_voreinstellungen tests for the empty text to apply its defaults.
    liste->setListIndex(liste->findText(text, Qt::MatchExactly));
}

QString lv_ini(const char *sektion, const char *schluessel)
{
    return Public::config_ini_lesen(QString::fromLatin1(sektion), QString::fromUtf8(schluessel));
}

void lv_ini_schreiben(const char *schluessel, const QString &wert)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"), QString::fromUtf8(schluessel),
                                 wert);
}

// A picture file into an image; an empty name or a file that is no picture clears it.
void lv_bild(QLabel *bild, const QString &pfad)
{
    QPixmap p;
    if (!pfad.isEmpty())
        p.load(pfad);
    bild->setPixmap(p);
}

} // namespace

Lagerverkauf::Lagerverkauf()
    : Option_Kundenbezug_einbeziehen(this, QStringLiteral("Option_Kundenbezug_einbeziehen"))
    , txtFields(this, QStringLiteral("txtFields"))
    , Option_Rabatt_Auswahl(this, QStringLiteral("Option_Rabatt_Auswahl"))
    , Option_Rabatt_Art(this, QStringLiteral("Option_Rabatt_Art"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
    , empfaenger_(std::make_unique<lagerverkauf::Empfaenger>(*this))
{
    // verdrahten reaches for the controls by pointer and by index, so it can only follow the
    // building of the controls.
    aufbauen();
    verdrahten();
    // The scanner types into the article box; the boxes of the line being entered keep it.
    scaneingabe_ = new Public::Scaneingabe(
        *this, [this] { return txtFields(f_Bezeichnung); },
        [this](const QWidget *feld) {
            for (int i : {f_EAN, f_Artikel_Nr, f_VerkArtikel_Nr, f_Bezeichnung, f_Menge, f_VK,
                          f_VK_brutto, f_MwSt})
                if (feld == txtFields(i))
                    return true;
            return false;
        });
}

Lagerverkauf::~Lagerverkauf() = default;

void Lagerverkauf::verdrahten()
{
    // The text boxes send their events through eventFilter, which recognises a box by its number
    // and calls the handlers for key and focus.
    for (int i : feldindizes()) {
        txtFields(i)->installEventFilter(this);
        if (zahlenfeld(i))
            Check_Textformat::zahlenfilter_setzen(txtFields(i), true, QStringLiteral(",."));
        // textEdited comes from the user's typing and not from setText, so getippt_ learns exactly
        // the texts that were typed. The cost price box is named separately so that it is recorded
        // in any case.
        if (zahlenfeld(i) || i == f_EK)
            connect(txtFields(i), &QLineEdit::textEdited, this,
                    [this, i](const QString &text) { getippt_.eintippen(i, text); });
    }
    // The discount box is not one of txtFields; it is recorded under a number of its own.
    connect(txt_Rabatt, &QLineEdit::textEdited, this,
            [this](const QString &text) { getippt_.eintippen(verkauf::rabatt_feld, text); });
    Check_Textformat::zahlenfilter_setzen(txtFields(f_Ku_Nr), true, QString());
    txt_einzelne_SN_Liste_hinzufuegen->installEventFilter(this);
    Bild1_Artikel->installEventFilter(this);
    Bild1_Kunde->installEventFilter(this);
    for (forms::ComboBox *liste :
         {Combo_MwST_Satz, Combo_bar_Code_auswahl, Combo_HauptLager_Auswahl, Combo_Anrede,
          Combo_Anrede_Liefer_Adr, Combo_Land, Combo_Land_Liefer_Adr})
        liste->installEventFilter(this);
    // textChanged, unlike textEdited above, also comes when a program sets the text. Pictures and
    // the VAT list therefore follow a search result as well as typing.
    txtFields.on(&QLineEdit::textChanged, this, [this](int i) { txtFields_Change(i); });

    forms::onClick(SSTab_Verkauf_Ansicht, this, [this] { SSTab_Verkauf_Ansicht_Click(); });
    forms::onClick(cmd_verkaufmaske_aktivieren, this,
                   [this] { cmd_verkaufmaske_aktivieren_Click(); });
    forms::onClick(cmd_verkauf_direkt_starten, this,
                   [this] { cmd_verkauf_direkt_starten_Click(); });
    forms::onClick(cmd_neu_info_zeigen, this, [this] { cmd_neu_info_zeigen_Click(); });
    forms::onClick(cmd_abbruch_Verkaufvorgang, this,
                   [this] { cmd_abbruch_Verkaufvorgang_Click(); });
    forms::onClick(cmd_neu, this, [this] { cmd_neu_Click(); });
    forms::onClick(cmd_naechster_Artikel, this, [this] { cmd_naechster_Artikel_Click(); });
    forms::onClick(cmd_speichern, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(Combo_MwST_Satz, this, [this] { Combo_MwST_Satz_Click(); });
    forms::onClick(cmd_suche_Artikel, this, [this] { cmd_suche_Artikel_Click(); });
    forms::onClick(cmd_aktiviere_Pfandrueckgabe, this,
                   [this] { cmd_aktiviere_Pfandrueckgabe_Click(); });
    forms::onClick(Combo_VPE, this, [this] { Combo_VPE_Click(); });
    forms::onClick(Preisgruppe, this, [this] { Preisgruppe_Click(); });
    forms::onClick(Combo_Preisgruppe_Wahl, this, [this] { Combo_Preisgruppe_Wahl_Click(); });
    // A change raises toggled twice, once for the button going off and once for the one going on;
    // only the second is a choice. While ladevorgang_ is set nothing happens, because the handler
    // empties address boxes and writes a setting.
    Option_Kundenbezug_einbeziehen.on(&QRadioButton::toggled, this, [this](int i, bool an) {
        if (an && !ladevorgang_)
            Option_Kundenbezug_einbeziehen_Click(i);
    });
    forms::onClick(cmd_suche_Kunde, this, [this] { cmd_suche_Kunde_Click(); });
    forms::onClick(cmd_Kundenverwaltung, this, [this] { cmd_Kundenverwaltung_Click(); });
    forms::onClick(cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr, this,
                   [this] { felder_paarweise_kopieren(); });
    forms::onClick(Combo_Anrede, this,
                   [this] { txtFields(106)->setText(Combo_Anrede->currentText()); });
    forms::onClick(Combo_Anrede_Liefer_Adr, this,
                   [this] { txtFields(115)->setText(Combo_Anrede_Liefer_Adr->currentText()); });
    forms::onClick(Combo_Land, this, [this] {
        txtFields(f_Land)->setText(Combo_Land->currentText());
        lv_ini_schreiben("Land_zuletzt_verwendet", Combo_Land->currentText());
    });
    forms::onClick(Combo_Land_Liefer_Adr, this, [this] {
        txtFields(f_Land_Liefer)->setText(Combo_Land_Liefer_Adr->currentText());
    });
    // Both tabs show the same rows of the sale. Only the column widths change, and a width of 0
    // hides a column.
    forms::on(SSTab_TEMP_ARTIKEL_LISTE_LADEN, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab == 1)
            temp_artikelliste_details_spalten_setzen();
        else
            temp_artikelliste_spalten_setzen();
    });
    forms::onClick(cmd_loesche_Artikel_temp_art_liste, this,
                   [this] { cmd_loesche_Artikel_temp_art_liste_Click(); });

    forms::onClick(Combo_Verkauf_Art, this, [this] { Combo_Verkauf_Art_Click(); });
    forms::onClick(Combo_Verkauf_Rechnung_STATUS, this,
                   [this] { Combo_Verkauf_Rechnung_STATUS_Click(); });
    forms::onClick(Combo_Verkauf_Lieferschein_STATUS, this,
                   [this] { Combo_Verkauf_Lieferschein_STATUS_Click(); });
    forms::onClick(Combo_Verkauf_Rechnung_ZAHLUNG_STATUS, this,
                   [this] { Combo_Verkauf_Rechnung_ZAHLUNG_STATUS_Click(); });
    forms::onClick(Check_Verkauf_Rechnung_erstellen, this,
                   [this] { Check_Verkauf_Rechnung_erstellen_Click(); });
    forms::onChange(Combo_Verkauf_Rechnung_ZAHLUNG_Ziel, this,
                    [this] { zahlungsziel_regel(true); });
    forms::onClick(Combo_Verkauf_Rechnung_ZAHLUNG_Ziel, this,
                   [this] { zahlungsziel_regel(false); });
    forms::on(txt_DATUM_Zahlungsziel, &forms::DatePicker::Change, this, [this] {
        lbl_Zahlung_Ziel_info->setText(zahlungsziel_info(
            txt_DATUM_Zahlungsziel->date(), Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText()));
    });
    forms::onClick(Command1, this, [this] { Command1_Click(); });
    Option_Rabatt_Auswahl.on(&QRadioButton::toggled, this, [this](int i, bool an) {
        if (an)
            Option_Rabatt_Auswahl_Click(i);
    });
    Option_Rabatt_Art.on(&QRadioButton::toggled, this, [this](int i, bool an) {
        if (an)
            Option_Rabatt_Art_Click(i);
    });
    forms::onClick(Command_RabattEinstellungen_save, this,
                   [this] { Command_RabattEinstellungen_save_Click(); });

    forms::onClick(Combo_Import_Filter_Wahl, this, [this] { Combo_Import_Filter_Wahl_Click(); });
    forms::onClick(Import_Filter, this, [this] { Import_Filter_Click(); });
    // The hook is optional; without one the button does nothing.
    forms::onClick(Import_Filter_Benutzerdefiniert_Einstellungen, this, [] {
        if (const auto &festlegen = fensteranbindung().importfilter_festlegen)
            festlegen();
    });
    forms::onClick(cmd_versandprovision, this, [this] { cmd_versandprovision_Click(); });
    forms::onClick(cmd_angebotsgebuehr, this, [this] { cmd_angebotsgebuehr_Click(); });
    forms::onClick(cmd__Online_tools, this, [this] { cmd__Online_tools_Click(); });
    const std::pair<QPushButton *, const char *> seiten[] = {
        {cmd_web_user_bewertungen, "bewertungen"},
        {cmd_web_user_bisherige_mitgliedsnamen, "historie"},
        {cmd_web_user_mich_seite, "mich"},
        {cmd_web_user_angebote, "angebote"},
        {cmd_web_user_bewertung_abgeben, "bewertung_abgeben"}};
    // The page name is copied into each handler, because the array and the loop variables are gone
    // by the time a button is clicked.
    for (const auto &[knopf, seite] : seiten)
        forms::onClick(knopf, this,
                       [this, seite = QString::fromLatin1(seite)] { kaeuferseite_oeffnen(seite); });

    // The searches by workstation and by employee apply to the first view only. Every change of
    // view loads the list again.
    forms::on(SSTab_Journal_Ansicht, &QTabBar::currentChanged, this, [this](int ansicht) {
        txt_Suchstring_Arbeitsplatz->setEnabled(ansicht == 0);
        txt_Suchstring_Mitarbeiter->setEnabled(ansicht == 0);
        journal_laden();
    });
    forms::onClick(Combo_Journal_Rechnung_STATUS, this, [this] {
        const QString s = Combo_Journal_Rechnung_STATUS->currentText();
        // OFFEN allows changes to the journal entry and ERSTELLT forbids them. Any other status
        // leaves the buttons as they were and only reloads the list.
        if (s == QLatin1String("OFFEN") || s == QLatin1String("ERSTELLT")) {
            const bool an = s == QLatin1String("OFFEN");
            Picture_Journal_bearbeiten->setEnabled(an);
            cmd_Journal_loeschen->setEnabled(an);
            cmd_Journal_hinzufuegen->setEnabled(an);
        }
        journal_laden();
    });
    forms::onClick(cmd_Journal_suchen, this, [this] { journal_laden(); });
    forms::onChange(txt_Suchstring_Arbeitsplatz, this, [this] { journal_laden(); });
    forms::onChange(txt_Suchstring_Mitarbeiter, this, [this] { journal_laden(); });
    forms::on(grdDataGrid_Journal, &forms::DataGrid::RowColChange, this,
              [this] { journal_zeile_gewechselt(); });
    forms::onClick(cmd_Journal_bearbeiten, this, [this] { cmd_Journal_bearbeiten_Click(); });
    forms::onClick(cmd_Journal_hinzufuegen, this, [this] { cmd_Journal_hinzufuegen_Click(); });
    forms::onClick(cmd_Journal_loeschen, this, [this] { cmd_Journal_loeschen_Click(); });

    forms::onClick(cmd_Rechnung_Vorschau, this, [this] { cmd_Rechnung_Vorschau_Click(); });
    forms::onClick(cmd_Lieferschein_Vorschau, this, [this] { cmd_Lieferschein_Vorschau_Click(); });
    forms::onClick(cmd_Angebot_auftrag_drucken, this,
                   [this] { cmd_Angebot_auftrag_drucken_Click(); });
    forms::onClick(cmd_Rechnung_anzeigen, this, [this] { cmd_Rechnung_anzeigen_Click(); });
    forms::onClick(cmd_Lieferschein_anzeigen, this, [this] { cmd_Lieferschein_anzeigen_Click(); });
    forms::onClick(cmd_Versandaufkleber, this, [this] { cmd_Versandaufkleber_Click(); });
    forms::onClick(cmd_EAN_Code_erstellen, this, [this] { cmd_EAN_Code_erstellen_Click(); });
    forms::onClick(cmd_Texteditor_oeffnen, this, [this] { cmd_Texteditor_oeffnen_Click(); });
    forms::onClick(cmd_zahlungseingang, this, [this] { cmd_zahlungseingang_Click(); });
    forms::onClick(cmd_Aktion_Status, this, [this] { cmd_Aktion_Status_Click(); });
    for (int i : {f_Bezeichnung, f_Menge})
        txtFields(i)->setFocusPolicy(Qt::StrongFocus);
}

// --- Start-up and closing ------------------------------------------------------------------

void Lagerverkauf::Form_Load()
{
    // Up while lists are filled and values preset, so that handlers which test it do not take
    // these changes for the user's.
    ladevorgang_ = true;
    const auto &u = kunden::kundenverwaltung_umgebung();
    if (u.taskmanager)
        u.taskmanager(fenstername);
    // An error here is logged and the start goes on; the window opens even when its position or
    // the text templates cannot be read.
    try {
        Public::fenster_position_laden(*this);
        textvorlagen_liste_laden();
    } catch (const std::exception &fehler) {
        qWarning() << "Lagerverkauf: Start" << fehler.what();
    }
    SSTab_TEMP_ARTIKEL_LISTE_LADEN->setCurrentIndex(0);
    SSTab_Verkauf_Ansicht->setCurrentIndex(0);
    SSTab_Kunde_Info->setCurrentIndex(0);
    verkauf_ansicht_vorher_ = 0;
    Combo_MwST_Satz->Clear();
    // TOTAL stays disabled while a booking runs.
    verkauf::buchung_laeuft_beobachten([this](bool laeuft) { cmd_speichern->setEnabled(!laeuft); });
    start_voreinstellungen();
    ladevorgang_ = false;
}

// Brings the window to its stored settings and uses a fixed default where a setting is missing or
// no longer in its list. Order matters here: lists are filled before a value is chosen in them,
// and the discount's amount follows its kind. The customer option waits until ladevorgang_ is
// down.
void Lagerverkauf::start_voreinstellungen()
{
    Picture_Tools_Wahl->hide();
    Picture_Neu_Verkauf_info->show();
    Combo_Online_tools->Clear();
    for (const QString &eintrag : online_tools())
        Combo_Online_tools->AddItem(eintrag);
    Combo_Online_tools->setListIndex(0);

    const bool ebay = zahl(lv_ini("Programmeinstellungen", "Check_Zeige_Ebay_tools")) != 0;
    Frame_Ebay_Tools1->setVisible(ebay);
    cmd_angebotsgebuehr->setVisible(ebay);
    cmd_versandprovision->setVisible(ebay);
    check_Lieferschein_direktdruck->setChecked(
        zahl(lv_ini("Lagerverkauf", "check_Lieferschein_direktdruck")) == 1);
    check_rechnung_direktdruck->setChecked(
        zahl(lv_ini("Lagerverkauf", "check_Rechnung_direktdruck")) == 1);

    // VAT rates of the preset.
    const QStringList saetze = Public::mwst_saetze(Public::mwst_einstellung_lesen());
    for (const QString &s : saetze)
        Combo_MwST_Satz->AddItem(s);
    if (!saetze.isEmpty()) {
        // Choosing the first rate must not reach the body of Combo_MwST_Satz_Click, which would
        // write the rate into the line and recalculate it. The flag stays up until the customer
        // option is set below.
        ladevorgang_ = true;
        Combo_MwST_Satz->setListIndex(0);
    }

    const QString waehrung =
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname;
    for (int i = 0; i < 4; ++i)
        Waehrung_Kurzname(i)->setText(waehrung);
    // Goods go to the shop's own country unless the sale says otherwise.
    Combo_Land_Liefer_Adr->setEditText(Public::firmenland(Public::landeinstellung_lesen()));

    txt_DATUM_Zahlungsziel->setValue(uhr::heute());
    lbl_Zahlung_Ziel_info->setText(zahlungsziel_info(
        txt_DATUM_Zahlungsziel->date(), Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText()));
    VERSANDKOSTEN_AUTO =
        zahl(lv_ini("Lagerverkauf", "Versandkosten_auto_uebernahme_Lagerverkauf")) == 1;
    Public::lager_liste_laden(*Combo_HauptLager_Auswahl);
    Public::lager_waehlen(*Combo_HauptLager_Auswahl, {});

    Check_Verkauf_Rechnung_erstellen->setChecked(
        static_cast<int>(zahl(lv_ini("Lagerverkauf", "Check_Verkauf_Rechnung_erstellen"))) == 1);
    const auto voreinstellen = [](forms::ComboBox *liste, const char *schluessel,
                                  const QString &vorgabe) {
        // Stored text first, then the default. A stored status that the list does not hold leaves
        // the selection empty, and the test that follows replaces it with the default, for example
        // OFFEN.
        lv_waehlen(liste, lv_ini("Lagerverkauf", schluessel));
        if (liste->currentText().isEmpty())
            lv_waehlen(liste, vorgabe);
    };
    voreinstellen(Combo_Verkauf_Rechnung_STATUS, "Combo_Verkauf_Rechnung_STATUS",
                  QStringLiteral("OFFEN"));
    voreinstellen(Combo_Verkauf_Lieferschein_STATUS, "Combo_Verkauf_Lieferschein_STATUS",
                  QStringLiteral("OFFEN"));
    // Without an invoice to create, a stored invoice status has no effect. This has to follow the
    // preset above, which would otherwise choose the stored status again.
    if (!Check_Verkauf_Rechnung_erstellen->isChecked())
        lv_waehlen(Combo_Verkauf_Rechnung_STATUS, QStringLiteral("OFFEN"));
    voreinstellen(Combo_Verkauf_Rechnung_ZAHLUNG_STATUS, "Combo_Verkauf_Rechnung_ZAHLUNG_STATUS",
                  QStringLiteral("GEBUCHT"));
    txt_DATUM_Zahlungsziel->setEnabled(Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText()
                                       != QLatin1String("GEBUCHT"));
    const QString art = lv_ini("Lagerverkauf", "lbl_Zahlung_art");
    lbl_Zahlung_art->setEditText(art.isEmpty() ? QStringLiteral("Überweisung") : art);
    zahlungsziel_voreinstellung();
    voreinstellen(Combo_Import_Filter_Wahl, "Combo_Import_Filter_Wahl",
                  QStringLiteral("Benutzerdefiniert"));

    const bool bonus = zahl(lv_ini("Programmeinstellungen", "_Bonuspunkt_pro_Umsatz")) == 1;
    txt_bonuspunkte->setVisible(bonus);
    label_Bonuspunkte_Ueberschrift->setVisible(bonus);

    const int rabatt = static_cast<int>(zahl(lv_ini("Lagerverkauf", "Option_Rabatt_Auswahl")));
    if (rabatt == 0 || rabatt == 1) {
        Option_Rabatt_Auswahl(rabatt)->setChecked(true);
        if (rabatt == 1) {
            for (int i = 0; i < 2; ++i) {
                // A button in an auto-exclusive group cannot be unchecked while it is the checked
                // one. Exclusiveness is lifted for the moment of clearing and then restored.
                Option_Rabatt_Art(i)->setAutoExclusive(false);
                Option_Rabatt_Art(i)->setChecked(false);
                Option_Rabatt_Art(i)->setAutoExclusive(true);
            }
            txt_Rabatt->clear();
        } else {
            const int art_index =
                static_cast<int>(zahl(lv_ini("Lagerverkauf", "Option_Rabatt_Art")));
            if (art_index == 0 || art_index == 1)
                Option_Rabatt_Art(art_index)->setChecked(true);
            // The amount comes after the choice and the kind, because Option_Rabatt_Auswahl_Click
            // empties this box. A stored discount without an amount is switched back to no
            // discount by the test below.
            txt_Rabatt->setText(lv_ini("Lagerverkauf", "txt_Rabatt"));
            if (txt_Rabatt->text().isEmpty())
                Option_Rabatt_Auswahl(1)->setChecked(true);
        }
    }
    cmd_aktiviere_Pfandrueckgabe->setVisible(
        zahl(lv_ini("Lagerverkauf", "Check_Pfand_Beruecksichtigen_Lagerverkauf")) == 1);
    versandarten_laden();
    // The window starts locked. The boxes open when verkaufstabelle_anlegen begins a sale.
    schaltflaechen_sperre_setzen();
    textfelder_sperre_setzen();
    txtFields(f_Menge)->setText(QStringLiteral("1"));

    // Lowered before the option is set, so that a change reaches
    // Option_Kundenbezug_einbeziehen_Click and KUNDEN_ID gets the value that belongs to it. With
    // the flag still up the change would be ignored.
    ladevorgang_ = false;
    Option_Kundenbezug_einbeziehen(
        zahl(lv_ini("Lagerverkauf", "Option_Kundenbezug_einbeziehen")) == 0 ? 0 : 1)
        ->setChecked(true);
    for (const QString &a :
         {QStringLiteral("Lagerverkauf"), QStringLiteral("Auktion"), QStringLiteral("Angebot"),
          QStringLiteral("Auftrag"), QStringLiteral("Storno")})
        Combo_Verkauf_Art->AddItem(a);
    // The list is sorted.
    QStringList arten;
    for (int i = 0; i < Combo_Verkauf_Art->ListCount(); ++i)
        arten << Combo_Verkauf_Art->List(i);
    arten.sort();
    Combo_Verkauf_Art->Clear();
    for (const QString &a : arten)
        Combo_Verkauf_Art->AddItem(a);
    // Combo_Verkauf_Art_Click stores each type but Storno, so a cancellation is not carried over
    // to the next start by way of that handler.
    lv_waehlen(Combo_Verkauf_Art, lv_ini("Lagerverkauf", "Combo_Verkauf_Art"));
    if (Combo_Verkauf_Art->ListIndex() < 0)
        lv_waehlen(Combo_Verkauf_Art, QStringLiteral("Lagerverkauf"));
    lbl_Auftragbez->setText(Combo_Verkauf_Art->currentText() == QLatin1String("Auktion")
                                ? QStringLiteral("EBAY Art.Nr.")
                                : QStringLiteral("Auftrag Nr."));
    cmd_verkaufmaske_aktivieren->setFocus();
}

void Lagerverkauf::versandarten_laden()
{
    Combo_Versandart->Clear();
    Combo_Versandart->AddItem(QStringLiteral("Standard"));
    // "Standard" is in the list before the query runs. If the database fails, the window still has
    // a shipping type to offer, plus the entries read up to then.
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Bezeichnung FROM Spalten_biblio WHERE Art LIKE ?"),
                verbindung, QVariantList {QStringLiteral("Versandarten")});
        while (!rs.Eof()) {
            Combo_Versandart->AddItem(rs.Fields(0).Value().toString());
            rs.MoveNext();
        }
    } catch (const ado::Error &fehler) {
        qWarning() << "Lagerverkauf: Versandarten" << fehler.description;
    }
    Combo_Versandart->setEditText(QStringLiteral("Standard"));
}

void Lagerverkauf::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    if (VERKAUF_TMP_TABELLE.isEmpty())
        return;
    // An open sale is not dropped behind the user's back: No (the default) keeps the window.
    if (forms::MsgBox(QStringLiteral("Der aktuelle Verkaufsvorgang ist noch nicht abgeschlossen. "
                                     "Soll er verworfen und das Fenster geschlossen werden?"),
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                      QStringLiteral("Lagerverkauf schließen"))
        != forms::vbYes)
        cancel = true;
}

void Lagerverkauf::Form_Unload(bool &)
{
    // Takes away the observer set in Form_Load. It captured this window, and a later booking would
    // otherwise call into a window that is gone.
    verkauf::buchung_laeuft_beobachten({});
    // Dropping the table and saving the position each have their own try, so an error in one does
    // not keep the settings in between or the other step from being done.
    try {
        verkaufstabelle_loeschen();
        // The emptied table the window's sales kept goes with the window.
        verkauf::tmp_vorrat_verwerfen();
    } catch (...) { }
    lv_ini_schreiben("check_Lieferschein_direktdruck",
                     check_Lieferschein_direktdruck->isChecked() ? QStringLiteral("1")
                                                                 : QStringLiteral("0"));
    lv_ini_schreiben("check_Rechnung_direktdruck",
                     check_rechnung_direktdruck->isChecked() ? QStringLiteral("1")
                                                             : QStringLiteral("0"));
    try {
        Public::fenster_position_speichern(*this);
    } catch (...) { }
    const auto &u = kunden::kundenverwaltung_umgebung();
    if (u.task_kill)
        u.task_kill(fenstername);
}

// --- Locks ----------------------------------------------------------------------------------

void Lagerverkauf::textfelder_sperre_setzen()
{
    // Read-only and not disabled: the boxes still take focus and keys, which txtFields_KeyPress
    // needs to begin a sale when someone simply starts typing.
    for (int i : feldindizes())
        txtFields(i)->setReadOnly(true);
    txt_einzelne_SN_Liste_hinzufuegen->setReadOnly(true);
    for (QPushButton *k : {cmd_versandprovision, cmd_angebotsgebuehr, cmd_abbruch_Verkaufvorgang,
                           cmd_loesche_Artikel_temp_art_liste, cmd_naechster_Artikel})
        k->setEnabled(false);
}

void Lagerverkauf::textfelder_sperre_aufheben()
{
    // cmd_naechster_Artikel is missing from the buttons released here. verkaufstabelle_anlegen
    // enables it only after the temporary table exists.
    for (int i : feldindizes())
        txtFields(i)->setReadOnly(false);
    txt_einzelne_SN_Liste_hinzufuegen->setReadOnly(false);
    for (QPushButton *k : {cmd_versandprovision, cmd_angebotsgebuehr, cmd_abbruch_Verkaufvorgang,
                           cmd_loesche_Artikel_temp_art_liste})
        k->setEnabled(true);
}

void Lagerverkauf::schaltflaechen_sperre_setzen()
{
    // Without an open sale there is no line and no address to fill, so searches and address lists
    // are off.
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmd_suche_Artikel, cmd_suche_Kunde, cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr,
             Combo_Anrede_Liefer_Adr, Combo_Anrede, Combo_Land, Combo_Land_Liefer_Adr})
        w->setEnabled(false);
    // The journal works the other way round from the searches: usable between sales and locked
    // during one.
    Picture_Journal->setEnabled(true);
    Check_Verkauf_Rechnung_erstellen->setEnabled(true);
}

void Lagerverkauf::schaltflaechen_sperre_aufheben()
{
    Picture_Journal->setEnabled(false);
    // Combo_Verkauf_Art is released here but not locked by the counterpart, so the type can be
    // chosen between sales. The first written line locks it in cmd_naechster_Artikel_Click.
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmd_suche_Artikel, cmd_suche_Kunde, cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr,
             Combo_Verkauf_Art, Combo_Anrede_Liefer_Adr, Combo_Anrede, Combo_Land,
             Combo_Land_Liefer_Adr})
        w->setEnabled(true);
}

// --- Lifecycle ------------------------------------------------------------------------------

void Lagerverkauf::felder_leeren()
{
    for (int i : feldindizes())
        txtFields(i)->clear();
}

void Lagerverkauf::verkaufstabelle_anlegen()
{
    // Both locks are lifted before the question, so an open sale that the user decides to keep can
    // be edited as well.
    schaltflaechen_sperre_aufheben();
    textfelder_sperre_aufheben();
    const bool ersetzen = !VERKAUF_TMP_TABELLE.isEmpty();
    if (ersetzen
        && forms::MsgBox(QStringLiteral("Sollen eventuell noch offene Verkaufsvorgänge "
                                        "abgeborochen werden?"),
                         forms::vbYesNo, QStringLiteral("Neuer Verkaufsvorgang"))
            != forms::vbYes) {
        forms::MsgBox(weiterhin_offen);
        SSTab_Verkauf_Ansicht->setCurrentIndex(1);
        return;
    }
    // Beginning a sale is one step, also when it replaces the open one: the old table's drop,
    // the new one's creation and its list of lines wait no longer than a booking together.
    std::optional<ado::WaitBound> frist(std::in_place, Public::buchung_wartegrenze);
    if (ersetzen) {
        verkaufstabelle_loeschen();
        txt_bonuspunkte->clear();
        txt_Summe->setText(summe_deutsch(text::Currency()));
    }
    // The former sale's state is emptied before the new table is made. If that fails,
    // VERKAUF_TMP_TABELLE is still empty, and line entry and booking do nothing.
    KUNDEN_ID.clear();
    ARTIKEL_ID.clear();
    LS_NR = QStringLiteral("0");
    RECHNUNG_NR.clear();
    GEWICHT_GESAMT = 0;
    felder_leeren();
    txt_einzelne_SN_Liste_hinzufuegen->clear();
    txtFields(f_Menge)->setText(QStringLiteral("1"));
    txtFields(f_MwSt)->setText(standard_mwst_satz());
    txt_Summe->setText(summe_deutsch(text::Currency()));
    Combo_VPE->setEditText(QStringLiteral("Stück"));
    lv_waehlen(Preisgruppe, QStringLiteral("AUTO"));
    VPE_MENGE = 1;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    const std::optional<QString> name = verkauf::tmp_tabelle_anlegen(&ursache);
    if (!name) {
        // Ends the wait limit before the message opens, so that the time the user takes to answer
        // does not run under it.
        frist.reset();
        forms::MsgBox(Public::meldung_mit_ursache(verkauf::tmp_nicht_angelegt, ursache),
                      forms::vbExclamation, verkauf::tmp_nicht_angelegt_titel);
        return;
    }
    VERKAUF_TMP_TABELLE = *name;
    // The key belongs to this one sale and goes along with each attempt to book it. The two values
    // that one attempt hands to the next start empty with it, and gebucht_ is lowered so that the
    // new sale can be booked.
    verkaufsschluessel_ = Public::buchungsschluessel_neu();
    stand_unbekannt_.clear();
    aufgegeben_.clear();
    gebucht_ = false;
    cmd_speichern->setEnabled(true);
    cmd_naechster_Artikel->setEnabled(true);
    temp_artikelliste_laden();
}

void Lagerverkauf::verkaufstabelle_loeschen()
{
    // The grid gives up the source before it is deleted. deleteLater waits until control is back
    // in the event loop, so a signal still being handled does not meet a dead object.
    if (zeilen_quelle_) {
        grdDataGrid_Temp_Artikel_Liste->setRecordSource(nullptr);
        zeilen_quelle_->deleteLater();
    }
    // The result set is let go before the table it was read from is dropped.
    zeilen_ = ado::Recordset();
    // A table that cannot be dropped now is dropped once the database answers again; the sale
    // is closed either way.
    if (!VERKAUF_TMP_TABELLE.isEmpty())
        verkauf::tmp_tabelle_loeschen(VERKAUF_TMP_TABELLE);
    VERKAUF_TMP_TABELLE.clear();
    VERKAUF_BEGONNEN = false;
}

void Lagerverkauf::laender_vorbelegen()
{
    // The country last picked for the invoice address, as stored by the Combo_Land handler. This
    // has to run after the boxes are emptied, which would wipe it again.
    const QString land = lv_ini("Lagerverkauf", "Land_zuletzt_verwendet");
    txtFields(f_Land)->setText(land);
    txtFields(f_Land_Liefer)->setText(land);
}

void Lagerverkauf::cmd_neu_Click()
{
    // The focus leaves the line before the line is emptied: the leave handler of a line's box
    // writes the line's figures, and written after the emptying they stood in the new sale.
    txtFields(f_Ku_Nr)->setFocus();
    verkaufstabelle_anlegen();
    laender_vorbelegen();
    txtFields(f_Ku_Nr)->setFocus();
    // Raised at the end, because verkaufstabelle_anlegen goes through verkaufstabelle_loeschen
    // when it replaces a sale, and that lowers the flag.
    VERKAUF_BEGONNEN = true;
}

void Lagerverkauf::cmd_verkaufmaske_aktivieren_Click()
{
    Picture_Neu_Verkauf_info->hide();
    forms::DoEvents();
    SSTab_Verkauf_Ansicht->setCurrentIndex(1);
    // Lets the change of tab take effect before cmd_neu_Click puts the focus into a box on that
    // tab.
    forms::DoEvents();
    cmd_neu_Click();
    forms::DoEvents();
}

void Lagerverkauf::cmd_verkauf_direkt_starten_Click()
{
    cmd_verkaufmaske_aktivieren_Click();
}

void Lagerverkauf::cmd_neu_info_zeigen_Click()
{
    Picture_Neu_Verkauf_info->show();
    Picture_Tools_Wahl->hide();
    forms::DoEvents();
}

void Lagerverkauf::cmd_abbruch_Verkaufvorgang_Click()
{
    if (VERKAUF_TMP_TABELLE.isEmpty())
        return;
    if (forms::MsgBox(abbruch_frage, forms::vbYesNo, titel_frage) != forms::vbYes) {
        forms::MsgBox(weiterhin_offen, forms::vbInformation);
        return;
    }
    ARTIKEL_ID.clear();
    // The same ID that Option_Kundenbezug_einbeziehen_Click sets for its second choice, the sale
    // without a customer.
    KUNDEN_ID = QString::number(public_Kunden::schnellkunde_id());
    felder_leeren();
    txtFields(f_Menge)->setText(QStringLiteral("1"));
    verkaufstabelle_loeschen();
    schaltflaechen_sperre_setzen();
    textfelder_sperre_setzen();
    // The first line had locked the type; with the sale gone it may be chosen again.
    Combo_Verkauf_Art->setEnabled(true);
    zahlungsziel_voreinstellung();
    forms::DoEvents();
    SSTab_Verkauf_Ansicht->setCurrentIndex(0);
}

void Lagerverkauf::cmd_naechster_Artikel_Click()
{
    if (VERKAUF_TMP_TABELLE.isEmpty())
        return;
    // Forces a recalculation even if no key was pressed since the last one. The first call derives
    // the net price from the gross one and lowers the flag, so the second call only renews the
    // totals. A line with a net price alone keeps it.
    EINGABE_GEAENDERT = true;
    txtFields_LostFocus(f_VK_brutto);
    txtFields_LostFocus(f_Gesamt);
    // Normalising follows the recalculation, so the texts collected below have one written form. A
    // typed text that cannot be read is left untouched, and the line is judged with it.
    for (int i : {0, 4, 5, 11, 50, 51, 52, 53, 54})
        Textfelder_Intigritaet_pruefen(i);
    auto &t = txtFields;
    verkauf::Zeileneingabe e;
    e.menge = t(f_Menge)->text();
    e.ean = t(f_EAN)->text();
    e.artikel_nr = t(f_Artikel_Nr)->text();
    e.bezeichnung = t(f_Bezeichnung)->text();
    e.vk = t(f_VK)->text();
    e.mwst_satz = t(f_MwSt)->text();
    e.verkartikel_nr = t(f_VerkArtikel_Nr)->text();
    e.einheit = t(f_Einheit)->text();
    e.vk_brutto = t(f_VK_brutto)->text();
    e.vk_gesamt_netto = t(f_Gesamt_netto)->text();
    e.hinweis1 = t(f_Hinweis1)->text();
    e.ek = t(f_EK)->text();
    e.vk_gesamt = t(f_Gesamt)->text();
    e.hinweis2 = t(f_Hinweis2)->text();
    e.angebotsgebuehr = t(f_Angebotsgebuehr)->text();
    e.verkaufsprovision = t(f_Verkaufsprovision)->text();
    e.versandkosten = t(f_Versandkosten)->text();
    e.beschaffungskosten = t(f_Beschaffungskosten)->text();
    e.startpreis = t(f_Startpreis)->text();
    e.einzelne_sn = txt_einzelne_SN_Liste_hinzufuegen->text();
    e.lagerort = Combo_HauptLager_Auswahl->currentText();
    e.vpe = Combo_VPE->currentText();
    e.vpe_menge = text::numberText(VPE_MENGE);
    // A line typed without choosing an article keeps the initial value of artikel_id and can be
    // told from one that refers to a stored article.
    if (zahl(ARTIKEL_ID) > 0)
        e.artikel_id = static_cast<qint32>(zahl(ARTIKEL_ID));
    e.rabatt_je_artikel = Option_Rabatt_Auswahl(0)->isChecked();
    e.rabatt_prozent = Option_Rabatt_Art(0)->isChecked();
    e.rabatt_festbetrag = Option_Rabatt_Art(1)->isChecked();
    e.rabatt = txt_Rabatt->text();
    e.rabatt_zeichen = lbl_Rabatt_Art_Anzeige->text();
    e.rabatt_mwst_satz = Combo_MwST_Satz->currentText();
    // Sent along so that typed numbers can be told from those the window itself put into the
    // boxes.
    e.getippt = getippt_;

    // Goes in with the sale's present total, bonus points, weight and shipping setting, and is
    // read back after the call. The window takes the new values only for a written line, so a
    // refused line leaves the totals as they were.
    verkauf::Verkaufsstand stand;
    stand.summe = txt_Summe->text();
    stand.bonuspunkte = txt_bonuspunkte->text();
    stand.gesamtgewicht = GEWICHT_GESAMT;
    stand.versandkosten_auto_uebernahme = VERSANDKOSTEN_AUTO;
    const verkauf::Zeilenergebnis ergebnis = verkauf::zeile_erfassen(
        VERKAUF_TMP_TABELLE, e, stand, [this] { temp_artikelliste_laden(); });
    using Ausgang = verkauf::Zeilenergebnis::Ausgang;
    // The line needs an article first. The text goes into the description box and LETZTES_FELD is
    // pointed at it, because cmd_suche_Artikel_Click takes its search text from the box left last.
    // The line is not written yet and has to be confirmed again.
    if (ergebnis.ausgang == Ausgang::artikelsuche) {
        txtFields(f_Bezeichnung)->setText(ergebnis.suchtext);
        LETZTES_FELD = f_Bezeichnung;
        cmd_suche_Artikel_Click();
        return;
    }
    // Any other outcome leaves the boxes filled, so the entry can be corrected and taken again.
    if (ergebnis.ausgang != Ausgang::geschrieben)
        return;
    // From the first written line on the type of sale is fixed. Cancelling or booking the sale
    // releases the list again.
    Combo_Verkauf_Art->setEnabled(false);
    txt_Summe->setText(
        summe_deutsch(verkauf::feldzahl(stand.summe).value_or(posten::Dezimal()).als_currency()));
    txt_bonuspunkte->setText(stand.bonuspunkte);
    GEWICHT_GESAMT = stand.gesamtgewicht;
    artikelfelder_leeren();
    fokus(txtFields(f_Bezeichnung));
}

void Lagerverkauf::artikelfelder_leeren()
{
    // Clears the line but not the customer, so the next article goes into the same sale. ID and
    // base prices go too, because Combo_VPE_Click and the leave handler of the quantity compute
    // prices from them.
    ARTIKEL_ID.clear();
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 50, 51, 52, 53, 54})
        txtFields(i)->clear();
    txtFields(f_Menge)->setText(QStringLiteral("1"));
    // Kept equal to the preset quantity, so a refused negative entry on the new line falls back to
    // 1 and not to the former line's quantity.
    menge_vorher_ = QStringLiteral("1");
    txtFields(f_MwSt)->setText(standard_mwst_satz());
    txt_einzelne_SN_Liste_hinzufuegen->clear();
    Combo_VPE->Clear();
    Combo_VPE->AddItem(QStringLiteral("Stück"));
    Combo_VPE->setEditText(QStringLiteral("Stück"));
    Combo_VPE->hide();
    Label_VPE->hide();
    VPE_MENGE = 1;
    nettoGrundpreis.clear();
    bruttoGrundpreis.clear();
}

void Lagerverkauf::cmd_SPEICHERN_Click()
{
    // One booking at a time: a second click while it runs would book the sale twice.
    // A booked sale is never booked again, also when its table could not be dropped.
    if (bucht_ || gebucht_ || verkauf::buchung_laeuft() || VERKAUF_TMP_TABELLE.isEmpty())
        return;
    bucht_ = true;
    cmd_speichern->setEnabled(false);
    // Runs on every way out of this method, exceptions included, so a failed attempt gives the
    // button back. After a successful booking gebucht_ keeps it disabled until
    // verkaufstabelle_anlegen begins the next sale.
    const auto wieder_frei = qScopeGuard([this] {
        bucht_ = false;
        cmd_speichern->setEnabled(!gebucht_);
    });

    verkauf::Verkaufsabschluss a = verkauf::verkauf_abschluss_vorbereiten();
    // The sale's data is copied out of the window into one value before the booking starts. The
    // boxes are written only after the result is known.
    a.tmp_tabelle = VERKAUF_TMP_TABELLE;
    a.schluessel = verkaufsschluessel_;
    // Both values come from the previous attempt at this sale. After the call the result's values
    // replace them whatever the outcome was, so a further attempt goes on from the latest state.
    a.stand_unbekannt = stand_unbekannt_;
    a.aufgegeben = aufgegeben_;
    a.verkauf_art = Combo_Verkauf_Art->currentText();
    a.kundenbezug = Option_Kundenbezug_einbeziehen(0)->isChecked() ? verkauf::Kundenbezug::mit
        : Option_Kundenbezug_einbeziehen(1)->isChecked()           ? verkauf::Kundenbezug::ohne
                                                                   : verkauf::Kundenbezug::keiner;
    a.kunden_id = static_cast<qint64>(zahl(KUNDEN_ID));
    // The present boxes travel together with the snapshot from kundenstand_merken. Comparing the
    // two shows which customer fields were changed in this window.
    for (int i = 101; i <= 125; ++i) {
        verkauf::kundenfeld(a.kundenfelder, i) = txtFields(i)->text();
        verkauf::kundenfeld(a.kundenfelder_stand, i) = KUNDENFELDER_ALT[std::size_t(i)];
    }
    a.kunde_geladen = kunde_geladen_;
    a.rechnung_nr = static_cast<qint64>(zahl(RECHNUNG_NR));
    a.lieferschein_nr = static_cast<qint64>(zahl(LS_NR));
    a.rechnung_erstellen = Check_Verkauf_Rechnung_erstellen->isChecked();
    a.rechnung_status = Combo_Verkauf_Rechnung_STATUS->currentText();
    a.lieferschein_status = Combo_Verkauf_Lieferschein_STATUS->currentText();
    a.zahlung_status = Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText();
    a.zahlung_status_aktiv = Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->isEnabled();
    a.zahlung_art = lagerverkauf::zahlung_art(a.verkauf_art, lbl_Zahlung_art->currentText(),
                                              Combo_Rueckzahlung_art->currentText());
    a.zahlungsziel = txt_DATUM_Zahlungsziel->date();
    a.bonuspunkte = txt_bonuspunkte->text();
    a.preisgruppe = Preisgruppe->currentText().trimmed();
    a.gesamtgewicht = GEWICHT_GESAMT;
    a.versandkosten_auto_uebernahme = VERSANDKOSTEN_AUTO;

    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    // An empty key in the result means that the sale keeps the one it has.
    if (!e.schluessel.isEmpty())
        verkaufsschluessel_ = e.schluessel;
    stand_unbekannt_ = e.stand_unbekannt;
    aufgegeben_ = e.aufgegeben;
    using Ausgang = verkauf::Abschlussergebnis::Ausgang;
    // Only gebucht gets past this switch. The other outcomes return with the table's name and its
    // lines still in place, so the user can correct something and press the button again.
    switch (e.ausgang) {
    case Ausgang::fehlgeschlagen:
        forms::MsgBox(e.meldung, forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    case Ausgang::kunde_geaendert:
        if (e.kunde_neu_geladen) {
            for (int i = 101; i <= 125; ++i)
                txtFields(i)->setText(verkauf::kundenfeld(e.kundenfelder, i));
            // The snapshot is read back from the filled boxes and not taken from the result. It
            // holds exactly what the boxes show, so the next comparison finds no change the user
            // did not make.
            for (int i = 101; i <= 125; ++i)
                KUNDENFELDER_ALT[std::size_t(i)] = txtFields(i)->text();
            kunde_geladen_ = e.kunde_geladen;
        }
        return;
    case Ausgang::kundensuche:
        for (int i = 101; i <= 125; ++i)
            txtFields(i)->setText(verkauf::kundenfeld(e.kundenfelder, i));
        // Opens the customer search with the name from the result. The sale stays open, and
        // booking needs another click once a customer is chosen.
        kundensuche::kundensuche_fuer_aufrufer(
            fenstername, [&e](::KundenSuche &s) { s.txt_Suchstring->setText(e.suchname); });
        return;
    case Ausgang::gebucht:
        // Raised before the message and the clean-up below. Whatever goes wrong from here on, the
        // guard leaves the button disabled and this sale is not booked a second time.
        gebucht_ = true;
        if (!e.meldung.isEmpty())
            forms::MsgBox(e.meldung, forms::vbExclamation, verkauf::frueher_gespeichert_titel);
        break;
    default:
        return;
    }
    for (int i = 101; i <= 125; ++i)
        txtFields(i)->setText(verkauf::kundenfeld(e.kundenfelder, i));
    // An ID of 0 stands for no customer and becomes an empty text, not "0".
    KUNDEN_ID = e.kunden_id > 0 ? QString::number(e.kunden_id) : QString();
    RECHNUNG_NR = QString::number(e.rechnung_nr);
    LS_NR = QString::number(e.lieferschein_nr);
    ANGEBOT_NR = double(e.angebot_nr);
    AUFTRAG_NR = double(e.auftrag_nr);
    lbl_Rechnungsnummer->setText(e.rechnung_nr > 0 ? RECHNUNG_NR : QString());
    lbl_Lieferscheinnummer->setText(e.lieferschein_nr > 0 ? LS_NR : QString());
    lbl_Verkaufsdatum->setText(text::dateText(e.zeitpunkt.date()));
    lbl_Uhrzeit->setText(text::timeText(e.zeitpunkt.time()));
    zahlungsziel_voreinstellung();
    rueckzahlung_voreinstellung();
    const QString art = Combo_Verkauf_Art->currentText();
    const bool angebot = art == QLatin1String("Angebot") || art == QLatin1String("Auftrag");
    // Has to run before felder_leeren below, since the summary takes the customer's name from its
    // box. The last argument is the number of the quote or the order, and 0 for other types.
    Label_Info_Nach_Verkauf->setText(verkauf::zusammenfassung_text(
        e.rechnung_nr, e.lieferschein_nr, txtFields(f_Name)->text(), e.kunden_id, art,
        art == QLatin1String("Angebot") ? e.angebot_nr
                                        : (art == QLatin1String("Auftrag") ? e.auftrag_nr : 0)));
    // An open list of quotes and orders shows the new one at once.
    if (angebot && forms::isInstanceLoaded<angebotauftraege>())
        forms::instance<angebotauftraege>()->angebote_auftraege_liste_laden();
    // Invoice and delivery note controls give way to the print button for quotes and orders, and
    // come back after any other type.
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmd_Rechnung_Vorschau, cmd_Lieferschein_Vorschau, lbl_Rechnung_Vorschau,
             lbl_Lieferschein_Vorschau, check_rechnung_direktdruck, check_Lieferschein_direktdruck})
        w->setVisible(!angebot);
    cmd_Angebot_auftrag_drucken->setVisible(angebot);
    lbl_Angebot_auftrag_drucken->setVisible(angebot);
    Picture_Tools_Wahl->show();
    Picture_Neu_Verkauf_info->hide();
    SSTab_Verkauf_Ansicht->setCurrentIndex(0);
    // A quote or an order has no invoice number: nothing is exported then.
    Datenexport_work::rechnung_csv_export(e.rechnung_nr, e.rechnung_nr);
    schaltflaechen_sperre_setzen();
    textfelder_sperre_setzen();
    // The booking has closed the table already (kept for the next sale): the window lets go of
    // its name and closes nothing a second time.
    VERKAUF_TMP_TABELLE.clear();
    // With the name already empty this only detaches the grid, releases the result set and lowers
    // VERKAUF_BEGONNEN.
    verkaufstabelle_loeschen();
    txt_bonuspunkte->clear();
    txt_Summe->setText(summe_deutsch(text::Currency()));
    Combo_Verkauf_Art->setEnabled(true);
    // Empties the boxes only. RECHNUNG_NR and LS_NR keep the booked numbers until
    // verkaufstabelle_anlegen resets them for the next sale.
    felder_leeren();
    // The booked sale's article goes with its boxes: its ID, base prices and packaging units
    // would give a handler that runs before the next sale (the quantity's, the units') the
    // article's prices again.
    artikelfelder_leeren();
    laender_vorbelegen();
}

// --- Entry fields ---------------------------------------------------------------------------

void Lagerverkauf::fokus(QWidget *ziel)
{
    // A target that is disabled or hidden is passed over, and the focus stays where it is.
    if (ziel && ziel->isEnabled() && ziel->isVisibleTo(this))
        ziel->setFocus();
}

void Lagerverkauf::tab_weiter(QWidget *von)
{
    // The Tab that follows Return runs after the handler, as a queued keystroke does.
    QTimer::singleShot(0, this, [this, von = QPointer<QWidget>(von)] {
        // By now the handler may have moved the focus or the box may be gone. In both cases the
        // extra Tab is dropped, otherwise it would skip a box.
        if (von && von->hasFocus())
            focusNextChild();
    });
}

// Receives the events of the watched controls and sorts them by kind: pictures, lists, the serial
// number box and then the numbered text boxes. True means the event is used up and the control
// does not see it.
bool Lagerverkauf::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if ((objekt == Bild1_Artikel || objekt == Bild1_Kunde)
        && ereignis->type() == QEvent::MouseButtonRelease) {
        forms::guarded(fenstername, [this, objekt] {
            if (objekt == Bild1_Artikel)
                Bild1_Artikel_Click();
            else
                Bild1_Kunde_Click();
        });
        return true;
    }
    if (auto *liste = qobject_cast<QComboBox *>(objekt)) {
        // Return in a list of the line or the address moves on like Tab.
        if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                tab_weiter(liste);
                return true;
            }
        }
        return false;
    }
    auto *feld = qobject_cast<QLineEdit *>(objekt);
    if (!feld)
        return forms::Form::eventFilter(objekt, ereignis);
    // This box is not one of txtFields and has to be handled before the number is read below. A
    // missing Index property reads as 0, and the box would pass for number 0.
    if (feld == txt_einzelne_SN_Liste_hinzufuegen) {
        if (ereignis->type() == QEvent::KeyPress) {
            const auto *taste = static_cast<QKeyEvent *>(ereignis);
            if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
                forms::guarded(fenstername, [this] { sn_suchen(); });
                return true;
            }
        }
        return false;
    }
    const int index = feld->property("Index").toInt();
    switch (ereignis->type()) {
    case QEvent::FocusIn:
        // Remembers the quantity at entry, so txtFields_LostFocus can put it back when a negative
        // one is typed.
        if (index == f_Menge)
            menge_vorher_ = feld->text();
        // Deferred until the current event is done, because the mouse click that brought the focus
        // places the cursor afterwards and would undo the selection. With feld as the context the
        // call is dropped if the box is deleted first.
        QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        return false;
    case QEvent::FocusOut: {
        // Another window coming to the front is no leaving of the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        // The same goes for a popup such as the box's context menu: the entry is not finished, so
        // nothing is recalculated.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            forms::guarded(fenstername, [this, index] { txtFields_LostFocus(index); });
        return false;
    }
    case QEvent::KeyPress: {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        int shift = 0;
        if (taste->modifiers() & Qt::ShiftModifier)
            shift |= forms::vbShiftMask;
        if (taste->modifiers() & Qt::ControlModifier)
            shift |= forms::vbCtrlMask;
        if (taste->modifiers() & Qt::AltModifier)
            shift |= forms::vbAltMask;
        // Ctrl+A in a number box with text selects it, as in every box; in the other boxes it
        // opens the article search.
        if (shift == forms::vbCtrlMask && taste->key() == Qt::Key_A && zahlenfeld(index)
            && !feld->text().isEmpty())
            return false; // the box selects its text itself
        bool geschluckt = false;
        forms::guarded(fenstername, [&] {
            txtFields_KeyDown(index, taste->key(), shift);
            if (shift == forms::vbCtrlMask
                && (taste->key() == Qt::Key_A || taste->key() == Qt::Key_K))
                geschluckt = true;
        });
        // Ctrl+A or Ctrl+K has already opened a search. Swallowing the key keeps the box from
        // acting on it as well, for example by selecting its text.
        if (geschluckt)
            return true;
        const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
        // Return and the keypad's Enter both count as 13. Keys without a character, such as the
        // arrows, and combinations with Ctrl leave below and reach the box unchanged.
        int zeichen = enter ? 13 : forms::vbKeyAscii(*taste);
        if (zeichen == 0 || (shift & forms::vbCtrlMask))
            return false;
        forms::guarded(fenstername, [&] { txtFields_KeyPress(index, zeichen); });
        // txtFields_KeyPress gets the character by reference and sets it to 0 when it has dealt
        // with it. Only a character left standing goes on into the box.
        return zeichen == 0;
    }
    default:
        return false;
    }
}

void Lagerverkauf::txtFields_KeyDown(int, int KeyCode, int Shift)
{
    // Set for any key, even one that changes no text, so the next leaving of a box works the
    // prices out again.
    EINGABE_GEAENDERT = true;
    if (Shift != forms::vbCtrlMask)
        return;
    if (KeyCode == Qt::Key_A)
        cmd_suche_Artikel_Click();
    else if (KeyCode == Qt::Key_K)
        cmd_suche_Kunde_Click();
}

void Lagerverkauf::txtFields_KeyPress(int index, int &KeyAscii)
{
    // Typing into the mask without an open sale begins one, and the key then goes on into its box.
    // If no sale has begun afterwards, the key is dropped.
    if (!VERKAUF_BEGONNEN && cmd_neu->isEnabled()) {
        cmd_neu_Click();
        if (!VERKAUF_BEGONNEN) {
            KeyAscii = 0;
            return;
        }
        // The new sale preset the box ("1" piece): the key typed replaces that, as it replaces
        // a box's text the user entered.
        txtFields(index)->selectAll();
    }
    if (KeyAscii != 13)
        return; // the number filter of the box has already judged the character
    KeyAscii = 0;
    QLineEdit *feld = txtFields(index);
    // Either the number of the box to go to or a negative mark for an action. A value that is
    // neither falls through to the last branch, which moves on like Tab.
    const int ziel = return_ziel(index);
    if (ziel >= 0) {
        fokus(txtFields(ziel));
    } else if (ziel == kNaechsterArtikel) {
        fokus(cmd_naechster_Artikel);
    } else if (ziel == kKundensuche) {
        kunde_per_nummer_suchen();
    } else if (ziel == kArtikelsuche) {
        // False means the database failed. The method has then shown its message and put the focus
        // back into the box, and a Tab would take it away again.
        if (artikel_direkt_suchen())
            tab_weiter(feld);
    } else {
        tab_weiter(feld);
    }
}

void Lagerverkauf::txtFields_Change(int index)
{
    if (index == f_Bild)
        lv_bild(Bild1_Artikel, txtFields(f_Bild)->text());
    else if (index == f_Kunde_Bild)
        lv_bild(Bild1_Kunde, txtFields(f_Kunde_Bild)->text());
    else if (index == f_Name) {
        // The buttons for showing invoices and delivery notes need a customer name and follow the
        // box while it is being typed.
        const bool name = !txtFields(f_Name)->text().isEmpty();
        cmd_Rechnung_anzeigen->setEnabled(name);
        cmd_Lieferschein_anzeigen->setEnabled(name);
    } else if (index == f_MwSt)
        mwst_liste_folgen();
}

QString Lagerverkauf::summe_deutsch(text::Currency summe)
{
    return summe.rounded(2).toGermanText(2, true);
}

void Lagerverkauf::mwst_liste_folgen()
{
    // The box is the line's rate; the list beside it shows the same one, or none when the list
    // holds no such rate.
    QStringList eintraege;
    for (int i = 0; i < Combo_MwST_Satz->ListCount(); ++i)
        eintraege << Combo_MwST_Satz->List(i);
    const int eintrag = Public::mwst_eintrag(eintraege, txtFields(f_MwSt)->text());
    if (Combo_MwST_Satz->currentIndex() == eintrag)
        return;
    // Marks the selection as the program's own. Without it Combo_MwST_Satz_Click would write the
    // list's text back into the box and recalculate the prices while the rate is still being
    // typed.
    mwst_folgt_ = true;
    Combo_MwST_Satz->setListIndex(eintrag);
    mwst_folgt_ = false;
}

QString Lagerverkauf::standard_mwst_satz() const
{
    // The first rate of the preset is the standard rate; 19 is used only while the list is empty.
    return Combo_MwST_Satz->ListCount() > 0 ? Combo_MwST_Satz->List(0).trimmed()
                                            : QStringLiteral("19");
}

// Recalculates the line after box i was left. Other handlers call it with the number of the price
// that is to lead: for the quantity and the gross box the net price is worked out, for the net and
// the VAT box the gross price. Prices change only while EINGABE_GEAENDERT is set, but the two
// totals are renewed at each call that gets past the check for unreadable numbers.
void Lagerverkauf::txtFields_LostFocus(int i)
{
    auto &t = txtFields;
    // Recorded before any early return, because the article and customer searches take their
    // search text from the box left last.
    LETZTES_FELD = i;
    if (t(f_Menge)->text().isEmpty())
        t(f_Menge)->setText(QStringLiteral("1"));
    if (i == f_E_Mail)
        t(f_E_Mail)->setText(email_bereinigen(t(f_E_Mail)->text()));
    // A typed number the rule refuses stays as typed until the line is taken, which names it;
    // no price or total is computed from a guess at it.
    if (preis_getippt_unlesbar())
        return;
    // A typed quantity in the window's own form ("1.234,5" as "1234,5") before the price
    // finding reads it.
    if (i == f_Menge && getippt_.getippt(i, t(i)->text()))
        Textfelder_Intigritaet_pruefen(i);
    if (EINGABE_GEAENDERT) {
        QString brutto = t(f_VK_brutto)->text(), netto = t(f_VK)->text(), mwst = t(f_MwSt)->text(),
                menge;
        qint16 stellen = 0;
        // A line priced by its net price alone (no gross price) keeps it when the quantity or
        // the empty gross box is left: a net price worked out of no gross one would be 0.
        const bool nur_netto = (i == f_Menge || i == f_VK_brutto)
            && box_zahl(f_VK_brutto) == text::Currency() && box_zahl(f_VK) != text::Currency();
        if ((i == f_Menge || i == f_VK_brutto) && !nur_netto) {
            QString leer;
            feld_setzen(f_VK,
                        Public::netto_brutto_rechnen(QStringLiteral("suche_netto"), brutto, leer,
                                                     mwst, menge, stellen));
        } else if (i == f_VK || i == f_MwSt) {
            QString leer;
            feld_setzen(f_VK_brutto,
                        Public::netto_brutto_rechnen(QStringLiteral("suche_brutto"), leer, netto,
                                                     mwst, menge, stellen));
        }
        if (i == f_Menge) {
            // The sign is checked before the price finding below, which reads the box again and so
            // works with the restored quantity.
            if (t(f_Menge)->text().contains(QLatin1Char('-'))) {
                forms::MsgBox(QStringLiteral("Es sind keine negativen Mengenangaben zulässig! Um "
                                             "Artikel zu stornieren nutzen Sie bitte die Storno "
                                             "Funktion im Modul Lagerverkauf."),
                              forms::vbInformation, QString());
                // The refused entry leaves the quantity as it stood before it.
                t(f_Menge)->setText(menge_zurueck(menge_vorher_));
            }
            if (zahl(ARTIKEL_ID) > 0) {
                // The boxes as the one reader takes them, in the stored form: "1.234,50" is
                // 1234.50, never 1.234.
                Public::artikel_preise_ermitteln(
                    box_zahl(f_Menge).toText(), Combo_VPE->currentText(), box_zahl(f_VK).toText(),
                    box_zahl(f_VK_brutto).toText(), QString(), text::numberText(zahl(KUNDEN_ID)),
                    text::numberText(zahl(ARTIKEL_ID)));
                // The price finding leaves its result in shared variables of Public. They are read
                // right after the call, before another one can overwrite them, and replace the
                // prices worked out above.
                feld_setzen(f_VK, Public::Preis_Auswahl_netto);
                feld_setzen(f_VK_brutto, Public::Preis_Auswahl_brutto);
                const QString vpe = Public::Preis_Auswahl_VPE;
                if (!vpe.isEmpty() && vpe != Combo_VPE->currentText()) {
                    // Showing the unit that the price finding settled on is no choice by the user.
                    // Unblocked, Combo_VPE_Click could run and replace the price just found with
                    // the unit's own.
                    const QSignalBlocker still(Combo_VPE);
                    Combo_VPE->setEditText(vpe);
                }
            }
        }
        // Lowered once the prices are settled, so that tabbing through further boxes does not
        // price the line again.
        EINGABE_GEAENDERT = false;
    }
    const artikelsuche::Zeilensummen summen = artikelsuche::verkaufssummen(
        t(f_Menge)->text(), t(f_VK)->text(), t(f_VK_brutto)->text(), t(f_MwSt)->text(),
        zahl(lv_ini("Programmeinstellungen",
                    "Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf"))
            != 0);
    feld_setzen(f_Gesamt_netto, summen.netto);
    feld_setzen(f_Gesamt, summen.brutto);
    // Moves on only with a quantity that was accepted, so the fallback value is never a negative
    // one.
    if (!t(f_Menge)->text().contains(QLatin1Char('-')))
        menge_vorher_ = t(f_Menge)->text();
}

void Lagerverkauf::feld_setzen(int index, const QString &text)
{
    txtFields(index)->setText(feld_zeigen(index, text));
}

text::Currency Lagerverkauf::box_zahl(int index) const
{
    const QString text = txtFields(index)->text();
    // The recorded typing decides how the text is read. An empty or unreadable text counts as zero
    // here, so a caller that has to tell the two apart asks getippt_unlesbar first.
    return getippt_.lesen(index, text).value_or(text::Currency());
}

bool Lagerverkauf::getippt_unlesbar(int index)
{
    // Three things must come together: the text was typed, it is not blank, and it cannot be read
    // as a number. A text set by the program is not reported.
    const QString text = txtFields(index)->text();
    return getippt_.getippt(index, text) && !text.trimmed().isEmpty()
        && !getippt_.lesen(index, text);
}

bool Lagerverkauf::preis_getippt_unlesbar()
{
    for (int i : {f_Menge, f_VK, f_MwSt, f_VK_brutto})
        if (getippt_unlesbar(i))
            return true;
    return false;
}

void Lagerverkauf::Textfelder_Intigritaet_pruefen(int feld_nr)
{
    // A typed text the rule refuses stays as typed, for the line to name it.
    if (QLineEdit *e = txtFields.find(feld_nr); e && !getippt_unlesbar(feld_nr))
        e->setText(feld_normalisieren(feld_nr, e->text()));
}

void Lagerverkauf::Combo_MwST_Satz_Click()
{
    // ladevorgang_ holds back the preset at start, mwst_folgt_ the selection that
    // mwst_liste_folgen makes. Only a choice by the user goes on.
    if (ladevorgang_ || mwst_folgt_)
        return;
    txtFields(f_MwSt)->setText(Combo_MwST_Satz->currentText());
    EINGABE_GEAENDERT = true;
    // Called as though the net box had been left: the net price stays and the gross price follows
    // the new rate.
    txtFields_LostFocus(f_VK);
}

// --- Article lookup -------------------------------------------------------------------------

void Lagerverkauf::serielle_scanner_daten_uebergabe(QString &code)
{
    // An empty scan is ignored, so it neither clears the description nor starts a search.
    if (code.isEmpty())
        return;
    QLineEdit *e = txtFields(f_Bezeichnung);
    e->setText(code);
    e->selectAll();
    e->setFocus();
    forms::DoEvents();
    // The scan ends with its terminator: the code is confirmed as by Return.
    int taste = 13;
    txtFields_KeyPress(f_Bezeichnung, taste);
}

void Lagerverkauf::preisgruppe_an_artikelsuche_uebergeben()
{
    const QString gruppe = Preisgruppe->currentText();
    // "AUTO" is handed to the search as 0, a chosen group as its number. It has to be set before
    // each search, because the search forms are given PREISGRUPPE_WAHL and not the list's text.
    PREISGRUPPE_WAHL = gruppe == QLatin1String("AUTO") ? 0 : static_cast<int>(zahl(gruppe));
}

// Takes an article by its code without the user having to choose. direkt_finden names the matching
// column, then a search is loaded, filled and confirmed by program, so the article can arrive in
// the boxes as a manual choice does. Without a match the text stays as a free description and the
// result is still true; only a database error gives false.
bool Lagerverkauf::artikel_direkt_suchen()
{
    preisgruppe_an_artikelsuche_uebergeben();
    const QString text = txtFields(f_Bezeichnung)->text();
    Direkttreffer treffer = Direkttreffer::keiner;
    try {
        treffer = direkt_finden(text);
    } catch (const ado::Error &fehler) {
        // Without the database the code is unknown, not missing: it never stays as a name.
        Public::fehler_protokollieren(
            fehler.number,
            QStringLiteral("Artikel %1 nicht gesucht: %2").arg(text, fehler.description),
            QStringLiteral("Lagerverkauf.artikel_direkt_suchen"));
        txtFields(f_Bezeichnung)->clear();
        forms::MsgBox(Public::scan_suche_fehlgeschlagen_text(Public::fehlerursache(fehler)),
                      forms::vbExclamation, fenstername);
        fokus(txtFields(f_Bezeichnung));
        return false;
    }
    const auto uebernehmen = [this, &text](const QString &spalte) {
        const QVariant kunde = zahl(KUNDEN_ID) > 0 ? QVariant(KUNDEN_ID) : QVariant(QString());
        ::Artikelsuche *suche = artikel::artikelsuche_laden(fenstername, [&](::Artikelsuche &s) {
            s.kundeid = kunde;
            s.temp_Preisgruppe = PREISGRUPPE_WAHL;
            s.angeforderte_Menge_aus_verkauf = txtFields(f_Menge)->text();
        });
        if (!suche)
            return;
        suche->Combo_suche_in_Spalte->setListIndex(
            suche->Combo_suche_in_Spalte->findText(spalte, Qt::MatchExactly));
        suche->txt_Suchstring->setText(text);
        suche->cmd_uebernehmen_Click();
        // Confirming may already have closed the search. It is asked for again here and unloaded
        // only if it is still there.
        if (forms::isInstanceLoaded<::Artikelsuche>())
            forms::instance<::Artikelsuche>()->Unload();
    };
    switch (treffer) {
    case Direkttreffer::artikel_nr:
        uebernehmen(QStringLiteral("Artikel_Nr"));
        break;
    case Direkttreffer::ean:
        uebernehmen(QStringLiteral("EAN"));
        break;
    // Several articles match, so the visible search opens and the user decides.
    case Direkttreffer::mehrere:
        cmd_suche_Artikel_Click();
        break;
    case Direkttreffer::keiner:
        break;
    }
    const QString vpe = Public::Preis_Auswahl_VPE;
    if (!vpe.isEmpty() && vpe != Combo_VPE->currentText()) {
        const QSignalBlocker still(Combo_VPE);
        Combo_VPE->setEditText(vpe);
    }
    return true;
}

void Lagerverkauf::cmd_suche_Artikel_Click()
{
    try {
        // A text in the serial number box goes before the ordinary search, whatever box was left
        // last.
        if (!txt_einzelne_SN_Liste_hinzufuegen->text().isEmpty()) {
            sn_suchen();
            return;
        }
        QString spalte, suchtext;
        // The test keeps the index into spalten within its three entries. The numbers from f_EAN
        // to f_Bezeichnung must follow one another in the order of these column names, otherwise
        // the search would run in the wrong column.
        if (LETZTES_FELD >= f_EAN && LETZTES_FELD <= f_Bezeichnung
            && !txtFields(LETZTES_FELD)->text().trimmed().isEmpty()) {
            static const char *spalten[] = {"EAN", "Artikel_Nr", "Artikel_Bezeichnung"};
            spalte = QString::fromLatin1(spalten[LETZTES_FELD - f_EAN]);
            suchtext = txtFields(LETZTES_FELD)->text();
        }
        preisgruppe_an_artikelsuche_uebergeben();
        const QVariant kunde = zahl(KUNDEN_ID) > 0 ? QVariant(KUNDEN_ID) : QVariant(QString());
        const double menge = box_zahl(f_Menge).toDouble();
        artikel::artikelsuche_fuer_aufrufer(
            fenstername,
            [&](::Artikelsuche &s) {
                s.kundeid = kunde;
                s.temp_Preisgruppe = PREISGRUPPE_WAHL;
                s.angeforderte_Menge_aus_verkauf = menge;
            },
            [&](::Artikelsuche &s) {
                if (spalte.isEmpty())
                    return;
                s.Combo_suche_in_Spalte->setListIndex(
                    s.Combo_suche_in_Spalte->findText(spalte, Qt::MatchExactly));
                s.txt_Suchstring->setText(suchtext);
            });
        // Brings the totals in line with the article just taken. The gross price is derived from
        // the net price only if EINGABE_GEAENDERT is still set.
        txtFields_LostFocus(f_VK);
        const QString vpe = Public::Preis_Auswahl_VPE;
        if (!vpe.isEmpty() && vpe != Combo_VPE->currentText()) {
            const QSignalBlocker still(Combo_VPE);
            Combo_VPE->setEditText(vpe);
        }
        fokus(txtFields(f_Menge));
    } catch (const std::exception &fehler) {
        qWarning() << "Lagerverkauf: Artikelsuche" << fehler.what();
    }
}

void Lagerverkauf::sn_suchen()
{
    const QString sn = txt_einzelne_SN_Liste_hinzufuegen->text();
    if (!artikel::sn_eingegeben(sn))
        return;
    const int artikel_id = static_cast<int>(zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Artikel_ID FROM Artikel_EINZELNE_SN WHERE SN = ?"), {sn})));
    // Without a positive article ID the number is treated as unknown and no search opens.
    if (artikel_id <= 0)
        return;
    preisgruppe_an_artikelsuche_uebergeben();
    const QVariant kunde = zahl(KUNDEN_ID) > 0 ? QVariant(KUNDEN_ID) : QVariant(QString());
    const double menge = box_zahl(f_Menge).toDouble();
    artikel::artikelsuche_fuer_aufrufer(
        fenstername,
        [&](::Artikelsuche &s) {
            s.kundeid = kunde;
            s.temp_Preisgruppe = PREISGRUPPE_WAHL;
            s.angeforderte_Menge_aus_verkauf = menge;
            s.EINZELNE_SN_ARTIKEL_ID = artikel_id;
        },
        [&](::Artikelsuche &s) {
            // The box is looked up by its object name when the search is there; if none has that
            // name, the step is passed over and the article ID alone leads the search.
            if (auto *feld =
                    s.findChild<QLineEdit *>(QStringLiteral("txt_einzelne_SN_Liste_hinzufügen")))
                feld->setText(sn);
            s.txt_Suchstring->clear();
            s.suche_start();
        });
}

void Lagerverkauf::cmd_EAN_Code_erstellen_Click()
{
    // The label gets the text of the chosen kind as it stands in the box. Any other choice in the
    // list hands over an empty code.
    const QString art = Combo_bar_Code_auswahl->currentText();
    QString code;
    if (art == QLatin1String("EAN"))
        code = txtFields(f_EAN)->text();
    else if (art == QLatin1String("Artikel Nr."))
        code = txtFields(f_Artikel_Nr)->text();
    else if (art == QLatin1String("einzel SN"))
        code = txt_einzelne_SN_Liste_hinzufuegen->text();
    const auto &anbindung = lagerverkauf::fensteranbindung();
    if (anbindung.etikett_zeigen)
        anbindung.etikett_zeigen(code);
}

// The picture viewer with a picture file; a file that cannot be read shows no viewer, an empty
// path shows it without a picture when leer_zeigen.
static void lv_bild_betrachten(const QString &pfad, bool leer_zeigen)
{
    // Has to be asked before the viewer is fetched below, after which it counts as loaded. If the
    // picture fails, a viewer brought up by this call alone is closed again, while one the user
    // already had open stays, emptied.
    const bool war_offen = forms::isInstanceLoaded<bildbetrachter>();
    auto *betrachter = forms::instance<bildbetrachter>();
    if (pfad.isEmpty() && leer_zeigen) {
        betrachter->bild1->clear();
        betrachter->bild1->setToolTip(QString());
    } else if (Public::bild_einpassen(betrachter->bild1, pfad, true)) {
        betrachter->bild1->setToolTip(pfad);
    } else {
        betrachter->bild1->clear();
        betrachter->bild1->setToolTip(QString());
        if (!war_offen)
            betrachter->Unload();
        return;
    }
    betrachter->Show();
}

void Lagerverkauf::Bild1_Artikel_Click()
{
    lv_bild_betrachten(txtFields(f_Bild)->text(), true);
}

void Lagerverkauf::Bild1_Kunde_Click()
{
    lv_bild_betrachten(txtFields(102)->text(), false);
}

void Lagerverkauf::cmd_aktiviere_Pfandrueckgabe_Click()
{
    forms::MsgBox(QStringLiteral("Funktion wird derzeit im Lagerverkauf Modul noch nicht "
                                 "unterstützt"),
                  forms::vbInformation, QString());
    Pfandrueckgabe = !Pfandrueckgabe;
    cmd_aktiviere_Pfandrueckgabe->setToolTip(
        Pfandrueckgabe
            ? QStringLiteral("Pfand Rückgabe Funktion ausschalten")
            : QStringLiteral("Pfand Rückgabe Funktion für nächsten Artikel einschalten"));
    cmd_aktiviere_Pfandrueckgabe->setText(Pfandrueckgabe ? QStringLiteral("deaktivieren")
                                                         : QStringLiteral("aktivieren"));
    fokus(txtFields(f_Bezeichnung));
}

// --- Units and price groups -----------------------------------------------------------------

void Lagerverkauf::Combo_VPE_Click()
{
    // Prices the line for the chosen unit. schreiben fills one price box and then runs its leave
    // handler, which derives the other price and the totals. The flag has to be up for that; with
    // it down the handler would renew the totals only.
    EINGABE_GEAENDERT = true;
    const QString wahl = Combo_VPE->currentText();
    const double brutto_grund = zahl(bruttoGrundpreis), netto_grund = zahl(nettoGrundpreis);
    const auto schreiben = [this](int feld, double wert) {
        feld_setzen(feld, text::numberText(wert));
        txtFields_LostFocus(feld);
    };
    if (wahl == QStringLiteral("Stück")) {
        Combo_VPE->setToolTip(QString());
        VPE_MENGE = 1;
        // One price leads and the other follows from it. The gross base price comes first, the net
        // one serves an article without a gross price.
        if (brutto_grund > 0)
            schreiben(f_VK_brutto, brutto_grund);
        else
            schreiben(f_VK, netto_grund);
        return;
    }
    double netto = 0, brutto = 0, mehrpreis = 0;
    const qint64 artikel = static_cast<qint64>(zahl(ARTIKEL_ID));
    // Reads one column of one of the article's three units: wert(2, "_Menge") asks for VPE2_Menge.
    // Number and suffix come from the calls below, and the article's ID is bound as a value.
    const auto wert = [artikel](int n, const char *spalte) {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT VPE%1%2 FROM Artikel WHERE ID = ?")
                                             .arg(n)
                                             .arg(QString::fromLatin1(spalte)),
                                         {artikel});
    };
    // The unit of that name, as the price finding and the cancellation find it.
    if (const int n =
            Public::vpe_einheit(wahl, {wert(1, ""), wert(2, ""), wert(3, "")},
                                {wert(1, "_Menge"), wert(2, "_Menge"), wert(3, "_Menge")})) {
        VPE_MENGE = zahl(wert(n, "_Menge"));
        netto = artikelsuche::runden2(zahl(wert(n, "_VK")));
        brutto = artikelsuche::runden2(zahl(wert(n, "_VK_brutto")));
        mehrpreis = artikelsuche::runden2(zahl(wert(n, "_VK_Mehrpreis")));
    }
    // With 0 pieces each price below would come out as 0 or as the surcharge alone. The boxes keep
    // the prices they have.
    if (VPE_MENGE == 0) {
        forms::MsgBox(QStringLiteral("Die beim Artikel hinterlegte Menge der Verpackungseinheit "
                                     "ist 0. Bitte korrigieren Sie diese Angabe in der "
                                     "Artikelverwaltung bei diesem Artikel bevor Sie diese VPE "
                                     "verwenden."),
                      forms::vbExclamation, QString());
        return;
    }
    // The unit's own gross price goes before its net price, and both go before the article's base
    // prices. Six pieces at 2.50 gross with a surcharge of 1.00 give 16.00. The surcharge is added
    // only to the unit's own prices, never to a base price.
    if (brutto > 0)
        schreiben(f_VK_brutto, artikelsuche::runden2(VPE_MENGE * brutto) + mehrpreis);
    else if (netto > 0)
        schreiben(f_VK, artikelsuche::runden2(VPE_MENGE * netto) + mehrpreis);
    else if (brutto_grund > 0)
        schreiben(f_VK_brutto, VPE_MENGE * brutto_grund);
    else
        schreiben(f_VK, VPE_MENGE * netto_grund);
    QString hinweis;
    if (brutto > 0)
        hinweis = QStringLiteral("Hinterlegter Grundpreis (Brutto) pro Stück für diese "
                                 "Verpackungseinheit: ")
            + text::CStr(brutto);
    else if (netto > 0)
        hinweis = QStringLiteral("Hinterlegter Grundpreis pro Stück für diese Verpackungseinheit: ")
            + text::CStr(netto);
    if (!hinweis.isEmpty() && mehrpreis > 0)
        hinweis += QStringLiteral("(zuzügl. Mehrpreis:") + text::CStr(mehrpreis) + QLatin1Char(')');
    Combo_VPE->setToolTip(QStringLiteral("1 ") + wahl + QLatin1Char('=') + text::CStr(VPE_MENGE)
                          + QStringLiteral(" Stück. ") + hinweis);
}

void Lagerverkauf::Preisgruppe_Click()
{
    if (zahl(ARTIKEL_ID) <= 0)
        return;
    const QString eintrag = Preisgruppe->currentText();
    int gruppe = 0;
    // AUTO takes the group from the customer's record. Without a customer the group stays 0, which
    // leads to the standard price.
    if (eintrag == QLatin1String("AUTO")) {
        if (zahl(KUNDEN_ID) != 0)
            gruppe = static_cast<int>(zahl(Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"),
                {static_cast<qint64>(zahl(KUNDEN_ID))})));
    } else {
        gruppe = static_cast<int>(zahl(eintrag));
    }
    // Group 3 reads column VK3; 0, 1 and any number above 5 read VK. The column name is formed
    // from the checked number and not from the list's text, because a column cannot be bound as a
    // value.
    const QString spalte =
        gruppe >= 2 && gruppe <= 5 ? QStringLiteral("VK%1").arg(gruppe) : QStringLiteral("VK");
    const QString wert =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(spalte),
                                  {static_cast<qint64>(zahl(ARTIKEL_ID))});
    // Only a positive stored price replaces the one in the box. Otherwise the line keeps its
    // price, and the message below tells the user so when there is a price to keep.
    if (zahl(wert) > 0) {
        feld_setzen(f_VK, wert);
        EINGABE_GEAENDERT = true;
        txtFields_LostFocus(f_VK);
        return;
    }
    if (box_zahl(f_VK) > text::Currency())
        forms::MsgBox(QStringLiteral("Für die Preisgruppe ") + eintrag
                          + QStringLiteral(" bei diesem Artikel wurde in der Artikelverwaltung "
                                           "kein Preis hinterlegt. Der aktuelle Preis von ")
                          + txtFields(f_VK)->text()
                          + QStringLiteral(" wird beibehalten. Bitte verwenden Sie eine "
                                           "Preisgruppe wo auch ein Preis vergeben wurde oder "
                                           "ändern Sie den netto Preis nach Wunsch manuell!"),
                      forms::vbInformation, QString());
}

void Lagerverkauf::Combo_Preisgruppe_Wahl_Click()
{
    // Takes the picked price as the net price and marks the line as changed, so that the gross
    // price and the totals follow it.
    feld_setzen(f_VK, Combo_Preisgruppe_Wahl->currentText());
    EINGABE_GEAENDERT = true;
    txtFields_LostFocus(f_VK);
}

void Lagerverkauf::kunden_preisgruppe_abgleichen()
{
    // Compares the customer's fixed price group with the one used last and asks only when both are
    // set and differ. With 2 fixed and 4 used last, Yes selects 4 and No selects 2. A group chosen
    // by hand for this sale is left alone.
    if (Preisgruppe->currentText() != QLatin1String("AUTO") || zahl(KUNDEN_ID) == 0)
        return;
    const qint64 id = static_cast<qint64>(zahl(KUNDEN_ID));
    const int fest = static_cast<int>(zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {id})));
    if (fest <= 0)
        return;
    const int zuletzt = static_cast<int>(zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe_zuletzt_verwendet FROM Kunden WHERE ID = ?"), {id})));
    if (zuletzt <= 0 || zuletzt == fest)
        return;
    const int antwort = forms::MsgBox(
        QStringLiteral("Dem Kunde ") + txtFields(f_Name)->text()
            + QStringLiteral(" wurde die Preisgruppe ") + QString::number(fest)
            + QStringLiteral(" in der Kundenverwaltung fest zugewiesen. Der letzte Verkauf wurde "
                             "jedoch mit der Preisgruppe ")
            + QString::number(zuletzt)
            + QStringLiteral(" durchgeführt indem sie manuell geändert wurde.\r\rSoll für diesen "
                             "Verkauf ebenfalls die zuletzt verwendete Preisgruppe verwendet "
                             "werden?"),
        forms::vbYesNo, QStringLiteral("Preisgruppe der Artikel für diesen Kunden auswählen"));
    // The numbers stand in the list with a leading blank and the match is exact, so the blank
    // belongs to the search text.
    lv_waehlen(Preisgruppe,
               QLatin1Char(' ') + QString::number(antwort == forms::vbYes ? zuletzt : fest));
}

// --- Customer -------------------------------------------------------------------------------

void Lagerverkauf::Option_Kundenbezug_einbeziehen_Click(int index)
{
    txtFields(f_Kunde_Bild)->clear();
    for (int i = 106; i <= 125; ++i)
        txtFields(i)->clear();
    lv_ini_schreiben("Option_Kundenbezug_einbeziehen", QString::number(index));
    // With a customer the ID stays empty until one is chosen. Without one the sale runs on the ID
    // of the quick customer.
    KUNDEN_ID = index == 0 ? QString() : QString::number(public_Kunden::schnellkunde_id());
}

void Lagerverkauf::cmd_suche_Kunde_Click()
{
    // A search closed without a choice leaves the customer as it was: its fields, its ID and the
    // snapshot the booking compares with.
    QStringList vorher;
    const QString id_vorher = KUNDEN_ID;
    kunde_uebernommen_ = false;
    try {
        QString suchtext;
        if (LETZTES_FELD == f_Ku_Nr || LETZTES_FELD == f_Name || LETZTES_FELD == f_Name2)
            suchtext = txtFields(LETZTES_FELD)->text();
        // Copied before the boxes are cleared and the search opens, because a box left in the
        // meantime would change LETZTES_FELD while the search still needs the old value.
        const int feld = LETZTES_FELD;
        for (int i = 101; i <= 125; ++i) {
            vorher.append(txtFields(i)->text());
            txtFields(i)->clear();
        }
        kundensuche::kundensuche_fuer_aufrufer(fenstername, [&](::KundenSuche &s) {
            if (suchtext.trimmed().isEmpty())
                return;
            const QString spalte = feld == f_Ku_Nr ? QStringLiteral("Ku_Nr")
                : feld == f_Name                   ? QStringLiteral("Name")
                                                   : QStringLiteral("Name2");
            int index = -1;
            for (int i = 0; i < s.Combo_suche_in_Spalte->ListCount(); ++i)
                if (s.Combo_suche_in_Spalte->List(i).compare(spalte, Qt::CaseInsensitive) == 0)
                    index = i;
            s.Combo_suche_in_Spalte->setListIndex(index);
            s.txt_Suchstring->setText(suchtext);
        });
        // Only a newly chosen customer is checked; after a search closed without a choice the
        // price group stays as it is.
        if (kunde_uebernommen_)
            kunden_preisgruppe_abgleichen();
    } catch (const std::exception &fehler) {
        qWarning() << "Lagerverkauf: Kundensuche" << fehler.what();
    }
    // Taken once more after the search has closed, so the snapshot includes what was written into
    // the boxes after the receiver's own call.
    if (kunde_uebernommen_) {
        kundenstand_merken();
    } else {
        // Counts what was really saved and not a fixed 25: an error in the loop above can end it
        // early, and boxes not yet saved have not been cleared either.
        for (int i = 101; i < 101 + vorher.size(); ++i)
            txtFields(i)->setText(vorher.at(i - 101));
        KUNDEN_ID = id_vorher;
    }
    const bool kunde = zahl(KUNDEN_ID) > 0;
    cmd_Kundenverwaltung->setEnabled(kunde);
    cmd_zahlungseingang->setEnabled(kunde);
    cmd_Aktion_Status->setEnabled(kunde);
    scaneingabe_->bereit_machen();
}

void Lagerverkauf::kundenstand_merken()
{
    // The box number itself is the index, so KUNDENFELDER_ALT has to reach up to 125.
    for (int i = 101; i <= 125; ++i)
        KUNDENFELDER_ALT[static_cast<std::size_t>(i)] = txtFields(i)->text();
    // Emptied before the read, so that a database error does not leave the former customer's state
    // standing for the new one.
    kunde_geladen_.clear();
    try {
        kunde_geladen_ = verkauf::kunde_geladen_lesen(static_cast<qint64>(zahl(KUNDEN_ID)));
    } catch (const ado::Error &fehler) {
        qWarning() << "Lagerverkauf: Kunde" << fehler.description;
    }
}

void Lagerverkauf::kunde_per_nummer_suchen()
{
    const QString nummer = txtFields(f_Ku_Nr)->text().trimmed();
    if (nummer.isEmpty())
        return;
    const int n = static_cast<int>(zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT COUNT(ID) FROM Kunden WHERE Ku_Nr = ?"), {zahl(nummer)})));
    // Only a single match is taken over directly. With several customers under one number the
    // method ends below and leaves the box as typed.
    if (n == 1) {
        // The customer is taken: the next scan is the sale's next article.
        if (kundensuche::kunde_direkt_uebernehmen(fenstername, QStringLiteral("Ku_Nr"), nummer))
            scaneingabe_->bereit_machen();
        return;
    }
    if (n > 1 || !artikel_code(nummer))
        return;
    // No customer's number but an article's code, scanned with the cursor still here: the
    // box keeps the customer's number, the code is the sale's next article.
    txtFields(f_Ku_Nr)->setText(KUNDENFELDER_ALT[std::size_t(f_Ku_Nr)]);
    // The receiver takes the code by reference and may change it, so it gets a copy of its own.
    QString code = nummer;
    serielle_scanner_daten_uebergabe(code);
}

bool Lagerverkauf::artikel_code(const QString &code)
{
    return zahl(Public::Datenbank_Abfrage(
               QStringLiteral("SELECT COUNT(ID) FROM Artikel WHERE EAN = ? OR Artikel_Nr = ?"),
               {code, code}))
        > 0;
}

void Lagerverkauf::cmd_Kundenverwaltung_Click()
{
    const qint64 id = static_cast<qint64>(zahl(KUNDEN_ID));
    if (id == 0)
        return;
    const auto &u = kunden::kundenverwaltung_umgebung();
    // The check is optional: without one the customer window opens, and with one a refusal ends
    // here without opening it.
    if (u.recht_pruefen && !u.recht_pruefen(QStringLiteral("PW_Kundenverwaltung")))
        return;
    if (Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen())
        k->erweiterte_suche({id});
}

void Lagerverkauf::felder_paarweise_kopieren()
{
    // Each pair is target and source: 115 gets the text of 106, the salutation of the invoice
    // address. Empty sources are copied too and empty their targets.
    static const int paare[][2] = {{115, 106}, {116, 107}, {117, 108}, {125, 124}, {118, 109},
                                   {119, 110}, {120, 111}, {121, 112}, {122, 113}, {123, 114}};
    for (const auto &paar : paare)
        txtFields(paar[0])->setText(txtFields(paar[1])->text());
}

// --- Line list ------------------------------------------------------------------------------

void Lagerverkauf::temp_artikelliste_laden()
{
    if (VERKAUF_TMP_TABELLE.isEmpty())
        return;
    // Within the bound of the step that changed the lines; a list that cannot be read stays as
    // it was.
    try {
        // Replaced only by a complete new result; an error leaves both the old result set and the
        // grid's source in use.
        zeilen_ = verkauf::zeilenliste_lesen(VERKAUF_TMP_TABELLE);
    } catch (const ado::Error &fehler) {
        qWarning() << "Lagerverkauf: Zeilenliste" << fehler.description;
        return;
    }
    // The grid changes over to the new source before the old one is deleted, so it does not point
    // at a dead object in between.
    auto *alt = zeilen_quelle_.data();
    zeilen_quelle_ = new forms::RecordsetSource(zeilen_, this);
    grdDataGrid_Temp_Artikel_Liste->setRecordSource(zeilen_quelle_);
    if (alt)
        alt->deleteLater();
    temp_artikelliste_spalten_setzen();
}

void Lagerverkauf::temp_artikelliste_spalten_setzen()
{
    // The first column is the line's ID (hidden); -1 keeps the width. Each caption fits whole,
    // also in bold, as a highlighted column paints it.
    grdDataGrid_Temp_Artikel_Liste->setColWidths(
        {0, 700, 920, 920, 1800, 600, 950, 1050, 1500, 1050, 700, 0, 0, 0, 0, -1, -1});
    temp_artikelliste_geldspalten();
}

void Lagerverkauf::temp_artikelliste_details_spalten_setzen()
{
    // The same columns in the same order as in the other view, with 0 for those to hide here. Both
    // lists have to keep one entry for each column.
    grdDataGrid_Temp_Artikel_Liste->setColWidths(
        {0, 700, 0, 0, 2800, 0, 0, 0, 0, 0, 0, 1500, 1600, 1350, 1800, 1150, 1150});
    temp_artikelliste_geldspalten();
}

void Lagerverkauf::temp_artikelliste_geldspalten()
{
    // VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwSt and the auction costs.
    if (!zeilen_quelle_ || zeilen_quelle_->fieldCount() < 15)
        return;
    // The highest column formatted here is 14, which is why the test above asks for at least 15
    // fields.
    for (int spalte : {5, 6, 7, 8, 10, 11, 12, 13, 14})
        grdDataGrid_Temp_Artikel_Liste->Columns(spalte).setNumberFormat(
            QStringLiteral("#,##0.00##"));
}

void Lagerverkauf::cmd_loesche_Artikel_temp_art_liste_Click()
{
    if (!zeilen_quelle_ || zeilen_quelle_->rowCount() == 0 || VERKAUF_TMP_TABELLE.isEmpty())
        return;
    int zeile = zeilen_quelle_->position();
    // A position outside the rows means that no line is marked, and then there is nothing to ask
    // about.
    if (zeile < 0 || zeile >= zeilen_quelle_->rowCount())
        return;
    if (forms::MsgBox(QStringLiteral("Möchten Sie die markierte Position wirklich löschen?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // Column 0 holds the line's ID; it is hidden in the grid by its width of 0 but present in the
    // source.
    const qint64 id = zeilen_quelle_->value(zeile, 0).toLongLong();
    {
        // The delete and the list read again wait no longer than a booking together.
        std::optional<ado::WaitBound> frist(std::in_place, Public::buchung_wartegrenze);
        // One line by its ID: two lines with the same description stay two lines.
        bool geloescht = false;
        try {
            geloescht = verkauf::zeile_loeschen(VERKAUF_TMP_TABELLE, id);
        } catch (const ado::Error &f) {
            frist.reset();
            qWarning() << "Lagerverkauf: Zeile löschen" << f.description;
            forms::MsgBox(verkauf::zeile_loeschen_meldung(f), forms::vbExclamation,
                          QStringLiteral("Löschen"));
            return;
        }
        // The subtotal less the line's total, in money arithmetic, once the line is gone.
        if (geloescht) {
            // The total is read from the old source, which still holds the deleted row. The reload
            // below replaces that source, so the subtraction has to come first. A subtotal of
            // 59.85 less a line of 19.95 leaves 39.90.
            const text::Currency gesamt =
                text::Currency::fromVariant(zeilen_quelle_->value(zeile, 7))
                    .value_or(text::Currency());
            const text::Currency bisher =
                verkauf::feldzahl(txt_Summe->text()).value_or(posten::Dezimal()).als_currency();
            txt_Summe->setText(summe_deutsch(bisher - gesamt));
        }
        // Runs also when no row was deleted, so the grid shows what the table really holds.
        temp_artikelliste_laden();
    }
    if (zahl(lv_ini("Programmeinstellungen", "Versandkosten_vorschlagen_nach_Gewicht")) == 1)
        forms::MsgBox(QStringLiteral("Beim löschen eines Artikel aus der Verkaufsliste kann zur "
                                     "Zeit das Programm noch nicht das Gesamtgewicht zur "
                                     "automatischen Versandkostenberechnung korrigieren. Bitte "
                                     "prüfen Sie vor Abschluss des Verkauf die "
                                     "Versandkostenpauschale manuell."),
                      forms::vbInformation, QString());
}

// --- Sales type, statuses, terms, discount ---------------------------------------------------

void Lagerverkauf::Combo_Verkauf_Art_Click()
{
    const QString art = Combo_Verkauf_Art->currentText();
    lbl_Zahlung_Ziel_info->hide();
    // Storno is not stored as a preset. Its mode flag is set further down from the rule for the
    // chosen type.
    if (art != QLatin1String("Storno")) {
        lv_ini_schreiben("Combo_Verkauf_Art", art);
        STORNO_MODUS = false;
    }
    lbl_Auftragbez->setText(art == QLatin1String("Auktion") ? QStringLiteral("EBAY Art.Nr.")
                                                            : QStringLiteral("Auftrag Nr."));
    // Caption, colour, info text and the frames to show all come from this one rule, so the window
    // does not test the type for each of them.
    const Verkaufsart regel = verkaufsart(art);
    cmd_neu->setText(regel.cmd_neu);
    cmd_neu->setStyleSheet(
        regel.farbe.isValid()
            ? QStringLiteral("QPushButton { background-color: %1; }").arg(regel.farbe.name())
            : QString());
    lbl_Verkaufsart_info->setText(regel.info);
    Frame_Rechnungslegung->setVisible(regel.rechnungslegung);
    lbl_Zahlung_Ziel_info->setVisible(regel.rechnungslegung);
    Frame_Rueckzahlung->setVisible(regel.storno);
    if (regel.storno)
        rueckzahlung_voreinstellung();
    STORNO_MODUS = regel.storno;
    setWindowTitle(fenstertitel(art));
    // A cancellation shows quantity, prices and totals in red. For other types the empty style
    // sheet takes the red away again.
    const QString farbe =
        regel.storno ? QStringLiteral("QLineEdit { color: rgb(255, 0, 0); }") : QString();
    for (int i : {f_Menge, f_VK, f_VK_brutto, f_Gesamt_netto, f_Gesamt})
        txtFields(i)->setStyleSheet(farbe);
}

void Lagerverkauf::Combo_Verkauf_Rechnung_STATUS_Click()
{
    // A created invoice brings its delivery note and the check box along. Going back to another
    // status does not undo either of them.
    if (Combo_Verkauf_Rechnung_STATUS->currentText() == QLatin1String("ERSTELLT")) {
        lv_waehlen(Combo_Verkauf_Lieferschein_STATUS, QStringLiteral("ERSTELLT"));
        Check_Verkauf_Rechnung_erstellen->setChecked(true);
    }
}

void Lagerverkauf::Combo_Verkauf_Lieferschein_STATUS_Click()
{
    // An open delivery note does not go with a created invoice, so the check box is cleared. A
    // created delivery note sets it.
    const QString ls = Combo_Verkauf_Lieferschein_STATUS->currentText();
    if (ls == QLatin1String("OFFEN")
        && Combo_Verkauf_Rechnung_STATUS->currentText() == QLatin1String("ERSTELLT"))
        Check_Verkauf_Rechnung_erstellen->setChecked(false);
    else if (ls == QLatin1String("ERSTELLT"))
        Check_Verkauf_Rechnung_erstellen->setChecked(true);
}

void Lagerverkauf::Check_Verkauf_Rechnung_erstellen_Click()
{
    // Only clearing the box has consequences: each of the two statuses goes back from ERSTELLT to
    // OFFEN, and any other status stays.
    if (Check_Verkauf_Rechnung_erstellen->isChecked())
        return;
    if (Combo_Verkauf_Rechnung_STATUS->currentText() == QLatin1String("ERSTELLT"))
        lv_waehlen(Combo_Verkauf_Rechnung_STATUS, QStringLiteral("OFFEN"));
    if (Combo_Verkauf_Lieferschein_STATUS->currentText() == QLatin1String("ERSTELLT"))
        lv_waehlen(Combo_Verkauf_Lieferschein_STATUS, QStringLiteral("OFFEN"));
}

void Lagerverkauf::Combo_Verkauf_Rechnung_ZAHLUNG_STATUS_Click()
{
    // A payment already booked needs a created invoice and has no due date any more, so the status
    // is raised and both boxes for the term are locked.
    const bool gebucht =
        Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText() == QLatin1String("GEBUCHT");
    if (gebucht)
        lv_waehlen(Combo_Verkauf_Rechnung_STATUS, QStringLiteral("ERSTELLT"));
    txt_DATUM_Zahlungsziel->setEnabled(!gebucht);
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEnabled(!gebucht);
}

void Lagerverkauf::zahlungsziel_regel(bool label_zeigen)
{
    // Works out the due date from today and the days in the box. label_zeigen is true when the
    // text was changed and false for a pick from the list, which leaves the label's visibility
    // alone.
    const QString tage = Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText();
    txt_DATUM_Zahlungsziel->setValue(belege::zahlungsziel(uhr::heute(), tage));
    lbl_Zahlung_Ziel_info->setText(zahlungsziel_info(txt_DATUM_Zahlungsziel->date(), tage));
    if (label_zeigen)
        lbl_Zahlung_Ziel_info->show();
}

void Lagerverkauf::zahlungsziel_voreinstellung()
{
    const QString tage = lv_ini("Lagerverkauf", "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel");
    // Takes away the colour and tooltip that the receiver set for the last customer's own term,
    // then puts the stored preset back, or "07" when there is none.
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setStyleSheet(QString());
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setToolTip(QString());
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEditText(tage.isEmpty() ? QStringLiteral("07") : tage);
}

void Lagerverkauf::rueckzahlung_voreinstellung()
{
    Combo_Rueckzahlung_art->setEditText(
        rueckzahlung_vorgabe(lv_ini("Lagerverkauf", "lbl_Zahlung_art")));
}

void Lagerverkauf::Command1_Click()
{
    // The settings that a cancellation uses are refused here, so they do not become the presets
    // for ordinary sales.
    if (Combo_Verkauf_Art->currentText() == QLatin1String("Storno")) {
        forms::MsgBox(QStringLiteral("Voreinstellungen für STORNO Vorgänge können nicht "
                                     "verändert werden"),
                      forms::vbInformation, QString());
        return;
    }
    lv_ini_schreiben("Check_Verkauf_Rechnung_erstellen",
                     Check_Verkauf_Rechnung_erstellen->isChecked() ? QStringLiteral("1")
                                                                   : QStringLiteral("0"));
    lv_ini_schreiben("Combo_Verkauf_Rechnung_STATUS", Combo_Verkauf_Rechnung_STATUS->currentText());
    lv_ini_schreiben("Combo_Verkauf_Lieferschein_STATUS",
                     Combo_Verkauf_Lieferschein_STATUS->currentText());
    lv_ini_schreiben("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS",
                     Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText());
    lv_ini_schreiben("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel",
                     Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText());
    lv_ini_schreiben("lbl_Zahlung_art", lbl_Zahlung_art->currentText());
}

void Lagerverkauf::Option_Rabatt_Auswahl_Click(int index)
{
    // Either choice empties the amount, so a value entered earlier has to be typed again. The kind
    // can be chosen only with a discount per article.
    txt_Rabatt->clear();
    for (int i = 0; i < 2; ++i)
        Option_Rabatt_Art(i)->setEnabled(index == 0);
    // A discount always needs a kind, so percent is taken when neither button is checked.
    if (index == 0 && !Option_Rabatt_Art(0)->isChecked() && !Option_Rabatt_Art(1)->isChecked())
        Option_Rabatt_Art(0)->setChecked(true);
}

void Lagerverkauf::Option_Rabatt_Art_Click(int index)
{
    const QString waehrung =
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname;
    lbl_Rabatt_Art_Anzeige->setText(index == 0 ? QStringLiteral("%") : waehrung);
    // setChecked raises toggled only when the state really changes. If the call came from
    // Option_Rabatt_Auswahl_Click the button is already checked, so the two handlers do not keep
    // calling each other.
    Option_Rabatt_Auswahl(0)->setChecked(true);
    // During the start the focus is left alone; only a choice by the user moves it to the amount.
    if (!ladevorgang_)
        fokus(txt_Rabatt);
}

void Lagerverkauf::Command_RabattEinstellungen_save_Click()
{
    // Choice and kind are stored as the button's index, the form in which start_voreinstellungen
    // reads them. The kind is ignored there when the stored choice is 1.
    lv_ini_schreiben("Option_Rabatt_Auswahl",
                     Option_Rabatt_Auswahl(0)->isChecked() ? QStringLiteral("0")
                                                           : QStringLiteral("1"));
    lv_ini_schreiben("Option_Rabatt_Art",
                     Option_Rabatt_Art(0)->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    lv_ini_schreiben("txt_Rabatt", txt_Rabatt->text());
}
