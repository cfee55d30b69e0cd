/*
 * Builds and runs a window that edits sender and recipient addresses, keeps a queue of label
 * orders in the database and prints the typed address, the selected order or the whole list. The
 * address fields are the meeting point: a queue row or a customer is loaded into them, and
 * printing reads them back. Druckart_Kennung stands for the chosen form, DS_Druckart for the form
 * of the selected row. Vorlage_Text keeps the raw layout, from which the label is filled anew for
 * each address. While laedt_ is set, the handlers of list, tab and fonts hold still.
 */
#include "main/labels/Versandaufkleber.h"

#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/labels/barcode_einstellungen.h"
#include "main/labels/etiketten_umgebung.h"
#include "main/labels/etikettendruck.h"
#include "platform/forms/reentryguard.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPixmap>

namespace versandfenster_intern {

// Form_Load and Form_Unload use the same section and keys, so changing this text would lose the
// stored window settings.
const QString sektion = QStringLiteral("Versandaufkleber");
// This entry is shown in the form list, compared with its current text and stored as the last
// choice. It stands for no form: the list is then unfiltered, and printing or saving a new order
// is refused.
const QString alle = QStringLiteral("Alle");

// Returns the widget it was given, with its own type, so a control can be created and named in one
// expression, even in the constructor's initializer list.
template<class T> T *benannt(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

using artikel::fensterbau::beschriftung;
using artikel::fensterbau::knopf;

// The index becomes part of the object name: "Option_Status" with 1 gives "Option_Status(1)".
// Positions and width are in twips, the height is fixed at 255.
QRadioButton *option(QWidget *eltern, const char *name, int index, const QString &text, int links,
                     int oben, int breite)
{
    auto *o = benannt(new QRadioButton(text, eltern),
                      QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index));
    o->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return o;
}

// The current printer for the run, the previous one put back on every path out of it.
class Druckerwechsel
{
public:
    // The old printer is read in the initializer list, before the switch; read later, it would
    // already be the new one. An empty name leaves the current printer in place.
    explicit Druckerwechsel(const QString &name)
        : vorher_(Public::aktueller_drucker())
    {
        if (!name.isEmpty())
            Public::drucker_setzen(name);
    }
    ~Druckerwechsel() { Public::drucker_setzen(vorher_); }
    // A copy would put the old printer back when it dies, possibly while the original still
    // prints.
    Druckerwechsel(const Druckerwechsel &) = delete;
    Druckerwechsel &operator=(const Druckerwechsel &) = delete;

private:
    QString vorher_;
};

} // namespace versandfenster_intern

namespace vfi = versandfenster_intern;

// The controls set to nullptr here sit in frames that the body creates first, so they get their
// widgets there. The last step, neu_modus(false), puts the buttons into their resting state.
Versandaufkleber::Versandaufkleber()
    : Combo_Druckart(vfi::benannt(new QComboBox(this), QStringLiteral("Combo_Druckart")))
    , Combo_Drucker_Auswahl(
          vfi::benannt(new QComboBox(this), QStringLiteral("Combo_Drucker_Auswahl")))
    , txt_xpos(nullptr)
    , txt_ypos(nullptr)
    , Druck_Formular_post_versandaufkleber_Abstand(nullptr)
    , lbl_formularart(nullptr)
    , Picture_Formular_klein_gross(
          vfi::benannt(new QFrame(this), QStringLiteral("Picture_Formular_klein_gross")))
    , Option_druck_aufkleber_klein(nullptr)
    , Option_druck_aufkleber_gross(nullptr)
    , cmd_drucken(vfi::knopf(this, "cmd_drucken", QStringLiteral("Drucken"), 9960, 120, 1500))
    , cmd_uebernehmen(vfi::knopf(this, "cmd_uebernehmen", QStringLiteral("Command1"), 0, 0, 1500))
    , SSTab_Druck_uebersicht(
          vfi::benannt(new QTabWidget(this), QStringLiteral("SSTab_Druck_uebersicht")))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Versandaufkleber"));
    setFixedSize(forms::twips(14565), forms::twips(9200));
    // Never shown, yet its click is connected below and reloads the list.
    cmd_uebernehmen->setVisible(false);

    // Top panel: label type, offsets, form size, printer.
    vfi::beschriftung(this, QStringLiteral("Druckformular:"), 120, 150, 1400);
    Combo_Druckart->setGeometry(forms::twipsRect(1560, 120, 3600, 315));
    auto *einzug = vfi::benannt(new QFrame(this), QStringLiteral("Frame_Einzug"));
    einzug->setGeometry(forms::twipsRect(5280, 0, 3000, 900));
    vfi::beschriftung(einzug, QStringLiteral("Einzug in mm"), 0, 0, 1400);
    vfi::beschriftung(einzug, QStringLiteral("links"), 0, 280, 800);
    vfi::beschriftung(einzug, QStringLiteral("oben"), 900, 280, 800);
    auto *zwischen = vfi::beschriftung(einzug, QStringLiteral("zwischen"), 1800, 280, 1000);
    zwischen->setToolTip(QStringLiteral(
        "Abstand zwischen den Etiketten (Nur bei Etiketten Sammelstelle von Bedeutung!)"));
    txt_xpos = vfi::benannt(new QLineEdit(einzug), QStringLiteral("txt_xpos"));
    txt_ypos = vfi::benannt(new QLineEdit(einzug), QStringLiteral("txt_ypos"));
    Druck_Formular_post_versandaufkleber_Abstand =
        vfi::benannt(new QLineEdit(QStringLiteral("0"), einzug),
                     QStringLiteral("Druck_Formular_post_versandaufkleber_Abstand"));
    txt_xpos->setGeometry(forms::twipsRect(0, 540, 800, 315));
    txt_ypos->setGeometry(forms::twipsRect(900, 540, 800, 315));
    Druck_Formular_post_versandaufkleber_Abstand->setGeometry(
        forms::twipsRect(1800, 540, 800, 315));
    lbl_formularart = vfi::beschriftung(einzug, QStringLiteral("Formular"), 1500, 0, 1400);
    lbl_formularart->setObjectName(QStringLiteral("lbl_formularart"));
    // Qt radio buttons with the same parent exclude one another, so the two form sizes get a frame
    // of their own. The frame also lets druckart_gewaehlt hide both at once.
    Picture_Formular_klein_gross->setGeometry(forms::twipsRect(120, 540, 5000, 300));
    Option_druck_aufkleber_klein = vfi::benannt(
        new QRadioButton(QStringLiteral("Formular klein"), Picture_Formular_klein_gross),
        QStringLiteral("Option_druck_aufkleber_klein"));
    Option_druck_aufkleber_klein->setGeometry(forms::twipsRect(0, 0, 2200, 255));
    Option_druck_aufkleber_klein->setToolTip(
        QStringLiteral("Bei Post Paket, Hermes Paketscheinen. Diese Formulare gibt es als groß "
                       "und kleines Formular..."));
    Option_druck_aufkleber_gross = vfi::benannt(
        new QRadioButton(QStringLiteral("Formular groß"), Picture_Formular_klein_gross),
        QStringLiteral("Option_druck_aufkleber_gross"));
    Option_druck_aufkleber_gross->setGeometry(forms::twipsRect(2400, 0, 2200, 255));
    Option_druck_aufkleber_klein->setChecked(true);
    Combo_Drucker_Auswahl->setEditable(true);
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(9960, 540, 4400, 315));
    vfi::beschriftung(this, QStringLiteral("Drucker:"), 8800, 570, 1100);
    // Holds the ID of the loaded queue order, not an address part. druckauftrag_laden fills it,
    // and nach_druck_bereinigen reads it to know which order was printed.
    txtFields[5] = vfi::benannt(new QLineEdit(this), QStringLiteral("txtFields(5)"));
    txtFields[5]->setVisible(false);

    // Tab 0: sender and recipient; tab 1: the queue.
    SSTab_Druck_uebersicht->setGeometry(forms::twipsRect(120, 1020, 14300, 4300));
    // Both pages are created without a parent; addTab makes the tab widget their owner.
    auto *adressen = new QWidget;
    auto *auftraege = new QWidget;
    SSTab_Druck_uebersicht->addTab(adressen, QStringLiteral("Adressauswahl"));
    SSTab_Druck_uebersicht->addTab(auftraege, QStringLiteral("Druckaufträge"));

    vfi::beschriftung(adressen, QStringLiteral("Absender"), 120, 60, 3000);
    // The index is the array slot and the number in the object name, while the table order gives
    // the row on the page. PLZ has slot 53 but stands in row 2, at 330 + 2 * 400 = 1130 twips.
    // absender_laden and absender() rely on the same slots.
    const struct
    {
        int index;
        const char *titel;
    } absenderfelder[] = {{0, "Name"}, {1, "Strasse"}, {53, "PLZ"},
                          {2, "Ort"},  {3, "Land"},    {4, "Tel"}};
    int zeile = 0;
    for (const auto &f : absenderfelder) {
        vfi::beschriftung(adressen, QString::fromUtf8(f.titel), 120, 360 + zeile * 400, 900);
        Absender[f.index] =
            vfi::benannt(new QLineEdit(adressen), QStringLiteral("Absender(%1)").arg(f.index));
        Absender[f.index]->setGeometry(forms::twipsRect(1080, 330 + zeile * 400, 3600, 315));
        forms::on(Absender[f.index], &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        ++zeile;
    }
    vfi::beschriftung(adressen, QStringLiteral("Empfänger"), 5000, 60, 3000);
    // Slot 6, the second name line, stands in row 1 of the page. Slot 5 is absent because the
    // hidden order ID occupies it.
    const struct
    {
        int index;
        const char *titel;
    } empfaengerfelder[] = {{0, "Name"}, {6, "Name 2"}, {1, "Strasse"},
                            {2, "Ort"},  {3, "Land"},   {4, "Tel"}};
    zeile = 0;
    for (const auto &f : empfaengerfelder) {
        vfi::beschriftung(adressen, QString::fromUtf8(f.titel), 5000, 360 + zeile * 400, 900);
        txtFields[f.index] =
            vfi::benannt(new QLineEdit(adressen), QStringLiteral("txtFields(%1)").arg(f.index));
        txtFields[f.index]->setGeometry(forms::twipsRect(5960, 330 + zeile * 400, 3600, 315));
        // textEdited fires for typing only, not for setText. Loading an address therefore does not
        // refill the label once per field; the code that loads it asks for one refill at the end.
        forms::on(txtFields[f.index], &QLineEdit::textEdited, this,
                  [this] { benutzerdefiniert_aufkleber_laden(); });
        forms::on(txtFields[f.index], &QLineEdit::returnPressed, this,
                  [this] { focusNextChild(); });
        ++zeile;
    }
    auto *hinweis = vfi::beschriftung(
        adressen, QStringLiteral("Adresse über Kundensuche auswählen und ggf. manuell ergänzen:"),
        9800, 2000, 4300);
    hinweis->setWordWrap(true);
    hinweis->resize(hinweis->width(), forms::twips(510));
    cmd_neu_erstellen =
        vfi::knopf(adressen, "cmd_neu_erstellen", QStringLiteral("neu"), 9800, 360, 1300);
    cmd_neu_erstellen->setToolTip(QStringLiteral("neuen Druck Auftrag vorbereiten..."));
    cmd_neu_erstellen_speichern = vfi::knopf(adressen, "cmd_neu_erstellen_speichern",
                                             QStringLiteral("speichern"), 11200, 360, 1300);
    cmd_neu_erstellen_abbruch = vfi::knopf(adressen, "cmd_neu_erstellen_abbruch",
                                           QStringLiteral("Abbruch"), 12600, 360, 1300);
    cmd_suche_Kunde =
        vfi::knopf(adressen, "cmd_suche_Kunde", QStringLiteral("Kundensuche"), 9800, 840, 2000);
    cmd_suche_Kunde->setToolTip(QStringLiteral("bereits existierenden Kunden suchen..."));
    Option_Adresse_art[0] = vfi::option(adressen, "Option_Adresse_art", 0,
                                        QStringLiteral("Rechnungsadresse"), 9800, 1320, 2200);
    Option_Adresse_art[0]->setToolTip(
        QStringLiteral("Rechnungsadresse aus Kundensuche übernehmen..."));
    Option_Adresse_art[1] = vfi::option(adressen, "Option_Adresse_art", 1,
                                        QStringLiteral("Lieferadresse"), 9800, 1620, 2200);
    Option_Adresse_art[0]->setChecked(true);
    // Another button that stays hidden; its handler is the one the two address options also run.
    kundendaten_ermitteln =
        vfi::knopf(adressen, "kundendaten_ermitteln", QStringLiteral("Command2"), 0, 0, 1500);
    kundendaten_ermitteln->setVisible(false);

    grdDataGrid = vfi::benannt(new forms::DataGrid(auftraege), QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 480, 10000, 3300));
    vfi::beschriftung(auftraege, QStringLiteral("Ansicht:"), 120, 120, 900);
    Option_Status[0] = vfi::option(auftraege, "Option_Status", 0,
                                   QStringLiteral("vorbereitete Versandscheine"), 1080, 120, 3000);
    Option_Status[1] =
        vfi::option(auftraege, "Option_Status", 1,
                    QStringLiteral("bereits gedruckte Versandscheine"), 4200, 120, 3400);
    Option_Status[0]->setChecked(true);
    vfi::beschriftung(auftraege, QStringLiteral("Namen selektieren:"), 7700, 120, 1800);
    EMPFAENGER_NAME_1 = vfi::benannt(new QLineEdit(auftraege), QStringLiteral("EMPFAENGER_NAME_1"));
    EMPFAENGER_NAME_1->setGeometry(forms::twipsRect(9540, 90, 2400, 315));
    cmd_loesche_DS =
        vfi::knopf(auftraege, "cmd_loesche_DS", QStringLiteral("löschen"), 10300, 480, 1800);
    cmd_loesche_DS->setToolTip(QStringLiteral("aktuellen Eintrag löschen"));
    cmd_loesche_ALLE_DS = vfi::knopf(auftraege, "cmd_loesche_ALLE_DS",
                                     QStringLiteral("alle löschen"), 12200, 480, 1800);
    cmd_loesche_ALLE_DS->setToolTip(QStringLiteral("alle zum Druck vorgemerkte Einträge löschen"));
    vfi::beschriftung(auftraege, QStringLiteral("Welche Datensätze sollen gedruckt werden?"), 10300,
                      1000, 3900);
    Option_Drucken[0] =
        vfi::option(auftraege, "Option_Drucken", 0, QStringLiteral("alle "), 10300, 1300, 1500);
    Option_Drucken[1] = vfi::option(auftraege, "Option_Drucken", 1, QStringLiteral("nur markierte"),
                                    11900, 1300, 2000);
    Option_Drucken[0]->setChecked(true);
    Picture_nach_Druck_aktion =
        vfi::benannt(new QFrame(auftraege), QStringLiteral("Picture_nach_Druck_aktion"));
    Picture_nach_Druck_aktion->setGeometry(forms::twipsRect(10300, 1700, 3900, 900));
    vfi::beschriftung(Picture_nach_Druck_aktion,
                      QStringLiteral("Datensatz nach Druck aus Liste entfernen?"), 0, 0, 3900);
    // The position is the stored value and the meaning: 0 asks, 1 leaves the order, 2 marks it
    // without asking. nach_druck_bereinigen tests these indexes, so another order here would
    // change what saved settings do.
    const char *nachdruck[3] = {"fragen", "nein", "ja"};
    for (int i = 0; i < 3; ++i)
        Option_NACH_DRUCK_bereinigen[i] =
            vfi::option(Picture_nach_Druck_aktion, "Option_NACH_DRUCK_bereinigen", i,
                        QString::fromUtf8(nachdruck[i]), i * 1300, 300, 1200);
    Option_NACH_DRUCK_bereinigen[0]->setChecked(true);

    // Lower panel: the form picture or the layout editor.
    Picture_box_formular = vfi::benannt(new QLabel(this), QStringLiteral("Picture_box_formular"));
    Picture_box_formular->setGeometry(forms::twipsRect(120, 5400, 14300, 3600));
    Picture_box_formular->setScaledContents(true);
    Picture_Benutzerdefiniert =
        vfi::benannt(new QFrame(this), QStringLiteral("Picture_Benutzerdefiniert"));
    // The same rectangle as Picture_box_formular: the two lie on top of each other, and
    // benutzerdefiniert_aufkleber_laden shows one of them at a time.
    Picture_Benutzerdefiniert->setGeometry(forms::twipsRect(120, 5400, 14300, 3600));
    txt_textfeld = vfi::benannt(new richtext::RichTextBox(Picture_Benutzerdefiniert),
                                QStringLiteral("txt_textfeld"));
    txt_textfeld->setGeometry(forms::twipsRect(0, 420, 9000, 3100));
    txt_textfeld->setToolTip(QStringLiteral(
        "Zum editieren markieren Sie den Text in die Zwischenablage und fügen Ihn dann in Windows "
        "Wordpad ein. Nach Bearbeiten den Text über die Zwischenablage wieder hier einfügen..."));
    cmd_edit_layout = vfi::knopf(Picture_Benutzerdefiniert, "cmd_edit_layout",
                                 QStringLiteral("bearbeiten"), 0, 0, 1500);
    cmd_edit_layout->setToolTip(QStringLiteral("Druckvorlage editieren..."));
    cmd_text_zwischenablage = vfi::knopf(Picture_Benutzerdefiniert, "cmd_text_zwischenablage",
                                         QStringLiteral("kopieren"), 1600, 0, 1500);
    cmd_text_zwischenablage->setToolTip(QStringLiteral("in Zwischenablage kopieren"));
    // The callback reads Toolbar3 through this when a button is pressed, by which time the
    // assignment is done.
    Toolbar3 = public2::formatierleiste(
        Picture_Benutzerdefiniert, QStringLiteral("Toolbar3"),
        [this](int knopf) { public2::richtext_formatieren(txt_textfeld, Toolbar3, knopf); });
    Toolbar3->setGeometry(forms::twipsRect(3200, 0, 5800, 420));
    CmbFontName = vfi::benannt(new QComboBox, QStringLiteral("CmbFontName"));
    CmbFontName->setMinimumWidth(forms::twips(2300));
    CmbFontSize = vfi::benannt(new QComboBox, QStringLiteral("CmbFontSize"));
    CmbFontSize->setEditable(true);
    CmbFontSize->setMinimumWidth(forms::twips(700));
    Toolbar3->addWidget(CmbFontName);
    Toolbar3->addWidget(CmbFontSize);
    Picture_Druckvorlage_editieren = vfi::benannt(new QFrame(Picture_Benutzerdefiniert),
                                                  QStringLiteral("Picture_Druckvorlage_editieren"));
    Picture_Druckvorlage_editieren->setGeometry(forms::twipsRect(9200, 420, 5000, 2400));
    vfi::beschriftung(Picture_Druckvorlage_editieren, QStringLiteral("Vorlage:"), 0, 30, 900);
    Text_Dateiname = vfi::benannt(new QLineEdit(Picture_Druckvorlage_editieren),
                                  QStringLiteral("Text_Dateiname"));
    Text_Dateiname->setGeometry(forms::twipsRect(960, 0, 3900, 315));
    cmd_save_layout = vfi::knopf(Picture_Druckvorlage_editieren, "cmd_save_layout",
                                 QStringLiteral("speichern"), 0, 420, 1500);
    cmd_save_layout->setToolTip(QStringLiteral("Druckvorlage speichern"));
    cmd_vorlage_loeschen = vfi::knopf(Picture_Druckvorlage_editieren, "cmd_vorlage_loeschen",
                                      QStringLiteral("löschen"), 1600, 420, 1500);
    cmd_vorlage_loeschen->setToolTip(QStringLiteral("Vorlage löschen"));
    Command1 = vfi::knopf(Picture_Druckvorlage_editieren, "Command1",
                          QStringLiteral("Standard Adressvariablen einfügen..."), 0, 900, 4800);

    // The main connections come after the initial values, so the setChecked calls and the "0"
    // above cannot start these handlers on a half-built window.
    forms::onClick(Combo_Druckart, this, [this] { druckart_gewaehlt(); });
    // The offset is written at each change, not at closing, because druckart_gewaehlt reads it
    // back from the settings whenever a form is chosen.
    forms::onChange(txt_xpos, this, [this] {
        Public::config_ini_schreiben(vfi::sektion, QStringLiteral("Druck_Formular_post_X"),
                                     txt_xpos->text());
        lbl_formularart->setText(QStringLiteral("Paketschein"));
    });
    forms::onChange(txt_ypos, this, [this] {
        Public::config_ini_schreiben(vfi::sektion, QStringLiteral("Druck_Formular_post_Y"),
                                     txt_ypos->text());
        lbl_formularart->setText(QStringLiteral("Paketschein"));
    });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_uebernehmen, this, [this] { suche_start(); });
    forms::onClick(cmd_neu_erstellen, this, [this] { cmd_neu_erstellen_Click(); });
    forms::onClick(cmd_neu_erstellen_speichern, this,
                   [this] { cmd_neu_erstellen_speichern_Click(); });
    forms::onClick(cmd_neu_erstellen_abbruch, this, [this] { cmd_neu_erstellen_abbruch_Click(); });
    forms::onClick(kundendaten_ermitteln, this, [this] { kundendaten_ermitteln_Click(); });
    // All fields are emptied first, the hidden order ID included, so the found customer does not
    // mix with an earlier order. With kunden_id_ at 0 the address options load nothing. The name
    // passed to the search tells it which kind of address is wanted.
    forms::onClick(cmd_suche_Kunde, this, [this] {
        for (QLineEdit *f : txtFields)
            f->clear();
        kunden_id_ = 0;
        if (const auto &suche = etiketten::umgebung().kundensuche)
            suche(Option_Adresse_art[0]->isChecked() ? QStringLiteral("Versandaufkleber")
                                                     : QStringLiteral("Versandaufkleber_Liefer"));
    });
    // Switching between invoice and delivery address reads the address of the same customer again.
    for (QRadioButton *o : Option_Adresse_art)
        forms::onClick(o, this, [this] { kundendaten_ermitteln_Click(); });
    for (QRadioButton *o : Option_Status)
        forms::onClick(o, this, [this] { suche_start(); });
    forms::onChange(EMPFAENGER_NAME_1, this, [this] { suche_start(); });
    // The list is read on entering the queue page; during loading Form_Load does this itself,
    // once, at the end.
    forms::on(SSTab_Druck_uebersicht, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1 && !laedt_)
            suche_start();
    });
    // Giving the grid a new record source can move its current row. suche_start sets laedt_ for
    // that time, so only a real change of row loads an order into the fields.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this](int, int) {
        if (!laedt_)
            zeile_gewaehlt();
    });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_loesche_ALLE_DS, this, [this] { cmd_loesche_ALLE_DS_Click(); });
    forms::onClick(cmd_save_layout, this, [this] { cmd_save_layout_Click(); });
    forms::onClick(cmd_vorlage_loeschen, this, [this] { cmd_vorlage_loeschen_Click(); });
    forms::onClick(Command1, this, [this] { txt_textfeld->setText(etiketten::standardvorlage()); });
    forms::onClick(cmd_text_zwischenablage, this,
                   [this] { QApplication::clipboard()->setText(txt_textfeld->Text()); });
    // Filling the lists at load formats nothing.
    forms::onClick(CmbFontName, this, [this] {
        if (!laedt_)
            txt_textfeld->setSelFontName(CmbFontName->currentText());
    });
    // Serves both a pick from the list and typed text; a text that yields no positive number
    // leaves the font size as it is.
    const auto groesse = [this] {
        const double g = text::Val(CmbFontSize->currentText());
        if (!laedt_ && g > 0)
            txt_textfeld->setSelFontSize(g);
    };
    forms::onClick(CmbFontSize, this, groesse);
    forms::onChange(CmbFontSize, this, groesse);
    forms::onClick(cmd_edit_layout, this, [this] {
        // One button opens and closes the editor. While it is open the tabs are locked, so no
        // other row or address can be chosen that would need a filled label.
        const bool zeigen = !Picture_Druckvorlage_editieren->isVisible();
        Picture_Druckvorlage_editieren->setVisible(zeigen);
        SSTab_Druck_uebersicht->setEnabled(!zeigen);
        if (zeigen) {
            // The file is loaded again because the text box holds the label with the address
            // already filled in; editing that would lose the placeholders. If reading fails, the
            // editor stays empty.
            txt_textfeld->setText({});
            try {
                if (!Vorlage_Pfad.isEmpty())
                    txt_textfeld->LoadFile(Vorlage_Pfad);
            } catch (const richtext::FileError &) { }
        } else {
            // The raw layout gives way to the filled one again.
            benutzerdefiniert_aufkleber_laden();
        }
    });
    neu_modus(false);
}

// --- Loading and closing -----------------------------------------------------------------------

void Versandaufkleber::Form_Load()
{
    // Set until the window is filled. Without it, restoring the form would already query the
    // queue, with options not yet restored, and filling the font lists would format text.
    laedt_ = true;
    if (const auto &t = etiketten::umgebung().taskmanager)
        t(fenstername);
    Public::schriftarten_auflisten(txt_textfeld, CmbFontName, CmbFontSize);
    SSTab_Druck_uebersicht->setCurrentIndex(0);
    druckarten_liste_fuellen();
    // The list must be filled before this search. A stored layout whose file has gone is not
    // found, and the first entry, "Alle", stays selected.
    const int gespeichert = Combo_Druckart->findText(
        Public::config_ini_lesen(vfi::sektion, QStringLiteral("Combo_Druckart")));
    if (gespeichert >= 0) {
        // Here, as wherever the index is set in code, the consequences of the choice are applied
        // by an explicit call.
        Combo_Druckart->setCurrentIndex(gespeichert);
        druckart_gewaehlt();
    }
    const int drucken = static_cast<int>(
        text::Val(Public::config_ini_lesen(vfi::sektion, QStringLiteral("Option_Drucken"))));
    Option_Drucken[drucken == 1 ? 1 : 0]->setChecked(true);
    const int nach = static_cast<int>(text::Val(
        Public::config_ini_lesen(vfi::sektion, QStringLiteral("Option_NACH_DRUCK_bereinigen"))));
    // The stored number is used as an array index, so it is checked first: 2 selects the third
    // option, while 5 or -1 falls back to 0.
    Option_NACH_DRUCK_bereinigen[nach >= 0 && nach <= 2 ? nach : 0]->setChecked(true);
    etiketten::druckerliste_laden(Combo_Drucker_Auswahl);
    // Set after the list is loaded. The box is editable, so a stored printer that the list does
    // not contain still appears as text.
    Combo_Drucker_Auswahl->setCurrentText(etiketten::gespeicherter_drucker(vfi::sektion));
    laedt_ = false;
    // The single query of the loading phase, made once form and options are in place. The sender
    // follows, since its failure opens a message box.
    suche_start();
    absender_laden();
    Public::runde_ecken(txt_textfeld, 25);
}

// Saves form, print range, printer and the choice for printed orders. The offsets are absent
// because their own handlers have already written them.
void Versandaufkleber::Form_Unload(bool &)
{
    Public::config_ini_schreiben(vfi::sektion, QStringLiteral("Combo_Druckart"),
                                 Combo_Druckart->currentText());
    Public::config_ini_schreiben(vfi::sektion, QStringLiteral("Option_Drucken"),
                                 Option_Drucken[1]->isChecked() ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
    Public::config_ini_schreiben(vfi::sektion, etiketten::drucker_schluessel(),
                                 Combo_Drucker_Auswahl->currentText());
    int nach = 0;
    for (int i = 0; i < 3; ++i)
        if (Option_NACH_DRUCK_bereinigen[i]->isChecked())
            nach = i;
    Public::config_ini_schreiben(vfi::sektion, QStringLiteral("Option_NACH_DRUCK_bereinigen"),
                                 QString::number(nach));
    if (const auto &t = etiketten::umgebung().task_kill)
        t(fenstername);
}

// Rebuilds the list from the layout folder, so saving and deleting a layout both end here. It
// closes the layout editor, selects "Alle" and applies that choice; a caller that wants another
// entry must select it afterwards.
void Versandaufkleber::druckarten_liste_fuellen()
{
    Picture_Druckvorlage_editieren->setVisible(false);
    QStringList eintraege {vfi::alle};
    // A file Paket.vor appears as "Benutzerdefiniert Paket.vor". The prefix with its blank is 18
    // characters long, and vorlage_laden and zeile_gewaehlt cut exactly that many to get the file
    // name back.
    for (const QString &datei :
         QDir(etiketten::vorlagenordner()).entryList({QStringLiteral("*.vor")}, QDir::Files))
        eintraege << QStringLiteral("Benutzerdefiniert ") + datei;
    eintraege << etiketten::feste_druckarten();
    Combo_Druckart->clear();
    Combo_Druckart->addItems(eintraege);
    Combo_Druckart->setCurrentIndex(0);
    druckart_gewaehlt();
}

// Applies the form in the combo box: identifier, layout, picture, offsets and list, in this order.
// The fields must know the new layout before the label is filled, and the list filter needs the
// new identifier.
void Versandaufkleber::druckart_gewaehlt()
{
    Text_Dateiname->clear();
    // Cleared first because vorlage_laden prefers the form of the selected row to the one in the
    // combo box, and that row belongs to the old list.
    DS_Druckart.clear();
    const QString caption = Combo_Druckart->currentText();
    Picture_Formular_klein_gross->setVisible(!etiketten::benutzerdefiniert(caption));
    Druckart_Kennung = etiketten::druckart_kennung(caption, Druckart_Kennung);
    vorlage_laden();
    benutzerdefiniert_aufkleber_laden();
    if (!Druckart_Kennung.isEmpty()) {
        // The identifier serves as the name of a picture file in the working folder, so it goes
        // through the file name check; without a valid name no picture is loaded.
        const std::optional<QString> bild = Public::sicherer_dateiname(Druckart_Kennung);
        QPixmap p;
        if (bild
            && p.load(Hauptfenster::Global_Arbeitspfad + QLatin1Char('/') + *bild
                      + QStringLiteral(".jpg")))
            Picture_box_formular->setPixmap(p);
    }
    // The old state is kept instead of setting false afterwards, because Form_Load calls this
    // method with laedt_ already true and must find it so.
    const bool vorher = laedt_;
    laedt_ = true;
    txt_xpos->setText(
        Public::config_ini_lesen(vfi::sektion, QStringLiteral("Druck_Formular_post_X")));
    txt_ypos->setText(
        Public::config_ini_lesen(vfi::sektion, QStringLiteral("Druck_Formular_post_Y")));
    laedt_ = vorher;
    if (!laedt_)
        suche_start();
}

// A database error is logged, shown and also kept in absender_fehler_. fkt_wahl_drucken uses that
// text to refuse labels as long as the sender's name is empty.
void Versandaufkleber::absender_laden()
{
    absender_fehler_.clear();
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        ado::Recordset r = c.Execute(QStringLiteral("SELECT Name, Strasse, PLZ, Ort, Land, Tel1 "
                                                    "FROM Mandanten WHERE ID = ?"),
                                     {Hauptfenster::AKT_MANDANT_ID});
        if (r.Eof())
            return;
        // The slots follow the column order of the SELECT: column 2, PLZ, goes to slot 53, and
        // column 5, Tel1, to slot 4. Both orders must change together.
        const int felder[6] = {0, 1, 53, 2, 3, 4};
        // A database NULL becomes an empty field.
        for (int i = 0; i < 6; ++i)
            Absender[felder[i]]->setText(r.Fields(i).IsNull() ? QString()
                                                              : r.Fields(i).Value().toString());
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".absender_laden"));
        absender_fehler_ = e.description;
        forms::MsgBox(QStringLiteral("Der Absender (die Adresse der Firma) konnte nicht aus der "
                                     "Datenbank gelesen werden. Bitte den Absender eintragen, "
                                     "bevor Sie drucken.\r\rFehler: ")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Versandaufkleber"));
    }
}

// --- Layouts -----------------------------------------------------------------------------------

void Versandaufkleber::vorlage_laden()
{
    // Emptied before the checks, so the text box does not go on showing the previous layout for a
    // form that has none.
    txt_textfeld->setText({});
    const QString caption = Combo_Druckart->currentText();
    if (!etiketten::benutzerdefiniert(caption) && !etiketten::benutzerdefiniert(DS_Druckart))
        return;
    // The row's form wins over the combo box, which matters in the view "Alle", where each row may
    // bring its own layout. "Benutzerdefiniert Paket.vor" gives Paket.vor.
    const QString name = (DS_Druckart.isEmpty() ? caption : DS_Druckart).mid(18);
    if (name.isEmpty())
        return;
    const std::optional<QString> pfad = etiketten::vorlagenpfad(name);
    if (!pfad) {
        qWarning("Versandaufkleber: Vorlagenname abgelehnt: %s", qPrintable(name));
        return;
    }
    if (!QFile::exists(*pfad))
        return;
    try {
        // The order matters: the raw text is taken right after loading, with the placeholders
        // still in it. A read error skips the lines that follow and is only logged.
        txt_textfeld->LoadFile(*pfad);
        Vorlage_Pfad = *pfad;
        // Shown without the extension, since vorlagendatei appends ".vor" again for saving and
        // deleting.
        Text_Dateiname->setText(QString(name).remove(QStringLiteral(".vor")));
        Vorlage_Text = txt_textfeld->TextRTF();
    } catch (const richtext::FileError &e) {
        qWarning("Versandaufkleber: Vorlage nicht geladen: %s", qPrintable(e.description()));
    }
}

// Decides between form picture and label text, then fills the text with the addresses now in the
// fields. Anything that changes an address or the layout has to call it afterwards, otherwise the
// text box shows and prints the old label.
void Versandaufkleber::benutzerdefiniert_aufkleber_laden()
{
    const QString caption = Combo_Druckart->currentText();
    const bool eigen =
        etiketten::benutzerdefiniert(caption) || etiketten::benutzerdefiniert(DS_Druckart);
    Picture_Benutzerdefiniert->setVisible(eigen);
    Picture_box_formular->setVisible(!eigen);
    // Without a selected row the form of the combo box takes the place of the row's form.
    if (etiketten::benutzerdefiniert(caption) && DS_Druckart.isEmpty())
        DS_Druckart = caption;
    // A fixed form in the combo box shows the picture, whatever DS_Druckart says; only "Alle" lets
    // the row decide.
    if (!etiketten::benutzerdefiniert(caption) && caption != vfi::alle) {
        Picture_Benutzerdefiniert->setVisible(false);
        Picture_box_formular->setVisible(true);
        return;
    }
    // While the editor is open the text box holds the raw layout, and filling it would overwrite
    // what the user is typing.
    if (Vorlage_Text.isEmpty() || Picture_Druckvorlage_editieren->isVisible())
        return;
    // Each filling starts from the raw layout, because the previous one has replaced the
    // placeholders and a second address would find none.
    txt_textfeld->setTextRTF(Vorlage_Text);
    etiketten::variablen_einsetzen(*txt_textfeld, absender(), empfaenger());
}

// Turns the typed name into a path, "Paket" into that of Paket.vor. Both reasons for having no
// path are reported here, so the callers simply return.
std::optional<QString> Versandaufkleber::vorlagendatei(const QString &titel)
{
    const QString name = Text_Dateiname->text();
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte erst einen Dateinamen angeben."), forms::vbExclamation,
                      titel);
        return std::nullopt;
    }
    const std::optional<QString> pfad = etiketten::vorlagenpfad(name + QStringLiteral(".vor"));
    if (!pfad)
        forms::MsgBox(QStringLiteral("Der Name \"%1\" ist als Dateiname nicht möglich. Bitte "
                                     "einen Namen ohne Ordnerangaben und Sonderzeichen angeben.")
                          .arg(name),
                      forms::vbExclamation, titel);
    return pfad;
}

void Versandaufkleber::cmd_save_layout_Click()
{
    // Remembered now because rebuilding the list clears the name field through druckart_gewaehlt;
    // the name is needed after that to find the new entry and to refill the field.
    const QString name = Text_Dateiname->text();
    const std::optional<QString> pfad = vorlagendatei(QStringLiteral("Vorlage speichern"));
    if (!pfad)
        return;
    const QString text = txt_textfeld->Text();
    // The question comes only when neither an opening "<$" nor a closing "$>" occurs; a layout
    // without placeholders would print the same text for every address.
    if (!text.contains(QLatin1String("<$")) && !text.contains(QLatin1String("$>"))
        && forms::MsgBox(QStringLiteral("Text enthält keine Textvariablen mit Adresse "
                                        "Platzhaltern. Trotzdem als Textvorlage speichern?"),
                         forms::vbYesNo, QString())
            == forms::vbNo)
        return;
    try {
        // A failed save returns before the list is rebuilt, so the editor stays open with the text
        // for another attempt.
        txt_textfeld->SaveFile(*pfad);
    } catch (const richtext::FileError &e) {
        qWarning("Vorlage %s nicht gespeichert: %s", qPrintable(*pfad),
                 qPrintable(e.description()));
        forms::MsgBox(e.description(), forms::vbExclamation, QStringLiteral("Vorlage speichern"));
        return;
    }
    DS_Druckart.clear();
    druckarten_liste_fuellen();
    const int eintrag = Combo_Druckart->findText(QStringLiteral("Benutzerdefiniert ") + name
                                                 + QStringLiteral(".vor"));
    if (eintrag >= 0) {
        Combo_Druckart->setCurrentIndex(eintrag);
        druckart_gewaehlt();
    }
    Text_Dateiname->setText(name);
    benutzerdefiniert_aufkleber_laden();
    // Rebuilding the list closed the editor without its button, so the tabs that button had locked
    // are released here.
    SSTab_Druck_uebersicht->setEnabled(true);
}

void Versandaufkleber::cmd_vorlage_loeschen_Click()
{
    const QString name = Text_Dateiname->text();
    const std::optional<QString> pfad = vorlagendatei(QStringLiteral("Vorlage löschen"));
    if (!pfad)
        return;
    if (forms::MsgBox(QStringLiteral("Vorlage wirklich löschen?"), forms::vbYesNo, QString())
        == forms::vbNo)
        return;
    // The list is read from the folder again, so a file that could not be removed simply remains
    // in it.
    QFile::remove(*pfad);
    druckarten_liste_fuellen();
    SSTab_Druck_uebersicht->setEnabled(true);
}

// --- The queue list ----------------------------------------------------------------------------

bool Versandaufkleber::suche_start()
{
    // Reads the queue for the chosen form, name and print state into the grid. It returns false
    // after a database error, with the list emptied, so that cmd_drucken can stop instead of
    // printing old rows.
    etiketten::Listenfilter f;
    // For "Alle" the form filter stays unset, and orders of all forms are asked for.
    if (Combo_Druckart->currentText() != vfi::alle)
        f.druckart = Druckart_Kennung;
    f.name = EMPFAENGER_NAME_1->text();
    f.gedruckt = Option_Status[1]->isChecked();
    // Orders already printed need no choice about what happens to them after printing.
    Picture_nach_Druck_aktion->setVisible(!f.gedruckt);
    const etiketten::Abfrage a = etiketten::liste(f);
    const bool vorher = laedt_;
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        // Set around the change of records only, so that the grid's move to a row is not taken for
        // the user's selection; the former state returns on both paths.
        laedt_ = true;
        quelle_->setRecordset(c.Execute(a.sql, a.werte));
        grdDataGrid->setRecordSource(quelle_);
        laedt_ = vorher;
    } catch (const ado::Error &e) {
        // No earlier list stays behind to be printed as if it were current.
        laedt_ = true;
        // An empty recordset replaces the old one here as well under laedt_, and the selection is
        // dropped with it.
        quelle_->setRecordset(ado::Recordset());
        grdDataGrid->setRecordSource(quelle_);
        laedt_ = vorher;
        aktuelle_DS_ID = 0;
        DS_Druckart.clear();
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".suche_start"));
        forms::MsgBox(QStringLiteral("Die Liste der Druckaufträge konnte nicht aus der Datenbank "
                                     "gelesen werden.\r\rFehler: ")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Versandaufkleber"));
        return false;
    }
    const int breiten[] = {0, 1600, 1800, 1800, 1800, 1800, 1800};
    // Width 0 hides the ID in column 0, which zeile_gewaehlt and liste_drucken still read. The
    // second test guards against a result with fewer columns.
    for (int i = 0; i < 7 && i < quelle_->fieldCount(); ++i)
        grdDataGrid->setColWidth(i, breiten[i]);
    // The old selection may no longer be in the new list, so a row must be chosen again before it
    // can be deleted.
    aktuelle_DS_ID = 0;
    DS_Druckart.clear();
    return true;
}

// Makes the grid's current row the selected order: ID and form first, then layout, recipient and
// the filled label.
void Versandaufkleber::zeile_gewaehlt()
{
    // Reset before the range check, so an empty list or a position outside it leaves nothing
    // selected.
    DS_Druckart.clear();
    aktuelle_DS_ID = 0;
    const int z = quelle_->position();
    if (z < 0 || z >= quelle_->rowCount())
        return;
    aktuelle_DS_ID = quelle_->value(z, 0).toLongLong();
    DS_Druckart = quelle_->value(z, 1).toString();
    if (aktuelle_DS_ID == 0)
        return;
    // With a particular form chosen, its layout is already loaded. In the view "Alle" the row's
    // own layout has to be loaded before the label can be filled.
    if (Combo_Druckart->currentText() == vfi::alle) {
        Text_Dateiname->setText(DS_Druckart.mid(18).remove(QStringLiteral(".vor")));
        vorlage_laden();
    }
    // A failed read is reported, while an order that has vanished merely leaves the fields empty.
    if (druckauftrag_laden() == Auftrag::fehler)
        etiketten::lesefehler_melden(QStringLiteral("Der Druckauftrag"), lesefehler_);
    benutzerdefiniert_aufkleber_laden();
    setWindowTitle(QStringLiteral("Versandaufkleber : ") + txtFields[0]->text());
}

// Loads the order aktuelle_DS_ID into the recipient fields and tells four cases apart: none
// selected, read error, order gone, order read. It shows no message itself; the reason of an error
// waits in lesefehler_ for the caller.
Versandaufkleber::Auftrag Versandaufkleber::druckauftrag_laden()
{
    if (aktuelle_DS_ID == 0)
        return Auftrag::keiner;
    etiketten::Empfaenger e;
    QString art;
    const etiketten::Lesung gelesen = etiketten::auftrag_lesen(aktuelle_DS_ID, e, art);
    // Emptied whether or not the read succeeded. Otherwise the recipient of the previous order
    // would stay and could be printed on this label.
    for (QLineEdit *f : txtFields)
        f->clear();
    // The recipient now comes from the queue, so a click on an address option must not replace it
    // with that of an earlier customer.
    kunden_id_ = 0;
    if (!gelesen.fehler.isEmpty()) {
        lesefehler_ = gelesen.fehler;
        return Auftrag::fehler;
    }
    if (!gelesen.gefunden)
        return Auftrag::fehlt;
    // Set only for an order that was really read, so after printing exactly this one can be
    // marked.
    txtFields[5]->setText(QString::number(aktuelle_DS_ID));
    empfaenger_setzen(e);
    return Auftrag::gelesen;
}

void Versandaufkleber::cmd_loesche_DS_Click()
{
    if (aktuelle_DS_ID == 0) {
        forms::MsgBox(QStringLiteral("Keine gültigen Daten zum löschen vorhanden!"),
                      forms::vbExclamation, QStringLiteral("Druckauftrag löschen"));
        return;
    }
    // The reload afterwards also clears aktuelle_DS_ID, so a second click cannot address the
    // deleted order.
    etiketten::auftrag_loeschen(aktuelle_DS_ID);
    suche_start();
}

void Versandaufkleber::cmd_loesche_ALLE_DS_Click()
{
    // The ID only shows that the user has clicked a row; the deletion below covers the view by
    // form and print state, not just this row.
    if (aktuelle_DS_ID == 0) {
        forms::MsgBox(QStringLiteral("Keine gültigen Daten zum löschen vorhanden! Falls in der "
                                     "Liste Einträge vorhanden sind, bitte eine Zeile davon vor "
                                     "dem Löschen einmal anklicken."),
                      forms::vbExclamation, QStringLiteral("Druckauftrag löschen"));
        return;
    }
    const bool alle = Combo_Druckart->currentText() == vfi::alle;
    const bool gedruckt = Option_Status[1]->isChecked();
    QString frage;
    // The question names the scope: the form's identifier when one is chosen, "WIRKLICH" when
    // orders of all forms are meant.
    if (!gedruckt)
        frage = alle ? QStringLiteral("Sollen WIRKLICH ALLE Druckaufträge gelöscht werden?")
                     : QStringLiteral("Sollen ALLE vorbereiteten ") + Druckart_Kennung
                + QStringLiteral("  Druckaufträge gelöscht werden?");
    else
        frage = QStringLiteral("Soll  ") + (alle ? QStringLiteral("WIRKLICH ") : QString())
            + QStringLiteral("die Liste aller bereits gedruckten ")
            + (alle ? QString() : Druckart_Kennung)
            + QStringLiteral("  Druckaufträge gelöscht werden?");
    // An empty identifier stands for all forms here. The print state goes along, so prepared and
    // printed orders are deleted separately.
    if (forms::MsgBox(frage, forms::vbYesNo, QStringLiteral("Löschen")) == forms::vbYes)
        etiketten::ansicht_loeschen(alle ? QString() : Druckart_Kennung, gedruckt);
    aktuelle_DS_ID = 0;
    suche_start();
}

// --- New entries and customers -----------------------------------------------------------------

etiketten::Empfaenger Versandaufkleber::empfaenger() const
{
    // Filled by position in the order name, second name, street, postcode with town, country,
    // phone, hence slots 0, 6, 1, 2, 3, 4. All are strings, so the compiler would not notice a
    // swap.
    return {txtFields[0]->text(), txtFields[6]->text(), txtFields[1]->text(),
            txtFields[2]->text(), txtFields[3]->text(), txtFields[4]->text()};
}

etiketten::Absender Versandaufkleber::absender() const
{
    // Here too the position decides: postcode slot 53 stands between street and town.
    return {Absender[0]->text(), Absender[1]->text(), Absender[53]->text(),
            Absender[2]->text(), Absender[3]->text(), Absender[4]->text()};
}

// The counterpart of empfaenger(), with the same slots. It leaves slot 5 alone, so the order ID
// has to be set or cleared by the caller.
void Versandaufkleber::empfaenger_setzen(const etiketten::Empfaenger &e)
{
    txtFields[0]->setText(e.name1);
    txtFields[6]->setText(e.name2);
    txtFields[1]->setText(e.strasse);
    txtFields[2]->setText(e.plz_ort);
    txtFields[3]->setText(e.land);
    txtFields[4]->setText(e.tel);
}

// Switches between working with the queue and entering a new address. In new mode list, name
// filter and deletion are locked, so no row can overwrite the typed address, while save, cancel
// and customer search become available.
void Versandaufkleber::neu_modus(bool an)
{
    for (QWidget *w :
         {static_cast<QWidget *>(grdDataGrid), static_cast<QWidget *>(EMPFAENGER_NAME_1),
          static_cast<QWidget *>(cmd_uebernehmen), static_cast<QWidget *>(cmd_loesche_DS),
          static_cast<QWidget *>(cmd_loesche_ALLE_DS), static_cast<QWidget *>(cmd_neu_erstellen)})
        w->setEnabled(!an);
    // The form choice is not locked in new mode, because saving needs a particular form.
    if (!an)
        Combo_Druckart->setEnabled(true);
    for (QPushButton *k : {cmd_neu_erstellen_abbruch, cmd_neu_erstellen_speichern, cmd_suche_Kunde})
        k->setEnabled(an);
}

void Versandaufkleber::cmd_neu_erstellen_Click()
{
    // Slot 5 is emptied as well, so the new address is not taken for the queue order loaded
    // before.
    for (QLineEdit *f : txtFields) {
        f->setReadOnly(false);
        f->clear();
    }
    kunden_id_ = 0;
    neu_modus(true);
}

void Versandaufkleber::cmd_neu_erstellen_abbruch_Click()
{
    // Only the buttons change back; the typed address stays in the fields.
    neu_modus(false);
}

void Versandaufkleber::cmd_neu_erstellen_speichern_Click()
{
    // A queue order is stored under a form identifier, and "Alle" offers none.
    if (Combo_Druckart->currentText() == vfi::alle) {
        forms::MsgBox(QStringLiteral("Bitte zuerst ein Druckformular auswählen!"),
                      forms::vbExclamation, QStringLiteral("Hinweis"));
        Combo_Druckart->setFocus();
        return;
    }
    const QString fehler = etiketten::auftrag_anlegen(Druckart_Kennung, empfaenger());
    if (!fehler.isEmpty())
        return; // reported by the database runner; the typed address stays for another try
    neu_modus(false);
}

// Shows a customer handed in from elsewhere as a new entry. The list follows the slot numbers:
// position 6 is the second name line, and position 5 is skipped because that slot belongs to the
// order ID. A shorter list leaves the remaining fields empty.
void Versandaufkleber::kunde_zeigen(const QStringList &felder, qint64 kunden_id)
{
    cmd_neu_erstellen_Click();
    for (int i = 0; i < 7 && i < felder.size(); ++i)
        if (i != 5)
            txtFields[i]->setText(felder[i]);
    // Must come after cmd_neu_erstellen_Click, which resets the number to 0. From now on the
    // address options can read this customer's other address.
    kunden_id_ = kunden_id;
    benutzerdefiniert_aufkleber_laden();
}

// Replaces the recipient with the invoice or delivery address of the known customer. If no address
// is found, the fields keep what they show.
void Versandaufkleber::kundendaten_ermitteln_Click()
{
    if (kunden_id_ == 0)
        return;
    etiketten::Empfaenger e;
    const etiketten::Lesung l =
        etiketten::kundenadresse(kunden_id_, Option_Adresse_art[1]->isChecked(), e);
    if (!l.fehler.isEmpty())
        etiketten::lesefehler_melden(QStringLiteral("Die Adresse des Kunden"), l.fehler);
    else if (l.gefunden)
        empfaenger_setzen(e);
}

// Queues labels for a whole set of customers under the chosen form, then shows the prepared orders
// and reports the count. A negative count means failure, which has its own message.
void Versandaufkleber::kunden_uebernehmen(const QVector<qint64> &ids)
{
    // A list that selects no customer queues nothing and says so with its count, 0.
    if (Combo_Druckart->currentText() == vfi::alle) {
        forms::MsgBox(QStringLiteral("Bitte zuerst ein Druckformular auswählen, dann Fenster "
                                     "Versandscheine schließen und anschließend die Adressen "
                                     "erneut an das Modul Versandscheine übertragen."),
                      forms::vbExclamation, QStringLiteral("Hinweis"));
        return;
    }
    const int anzahl =
        etiketten::kunden_einreihen(ids, Option_Adresse_art[1]->isChecked(), Druckart_Kennung);
    // Clearing the name filter would start a reload through its change handler. With the signals
    // blocked there is just one, after the view has been switched as well.
    EMPFAENGER_NAME_1->blockSignals(true);
    EMPFAENGER_NAME_1->clear();
    EMPFAENGER_NAME_1->blockSignals(false);
    Option_Status[0]->setChecked(true);
    suche_start();
    if (anzahl < 0) {
        forms::MsgBox(QStringLiteral("Die Adressen konnten nicht zum Drucken vorbereitet werden. "
                                     "Es wurde keine Adresse übernommen."),
                      forms::vbExclamation, QString());
        return;
    }
    forms::MsgBox(QString::number(anzahl)
                      + QStringLiteral(" Adressen wurden zum Drucken "
                                       "vorbereitet."),
                  forms::vbInformation, QString());
}

// --- Printing ----------------------------------------------------------------------------------

bool Versandaufkleber::fkt_wahl_drucken()
{
    // Prints one label from what the fields hold and returns true only when it went to the printer
    // without an error. The callers depend on that: after false no order may be marked as printed.
    const QString caption = Combo_Druckart->currentText();
    const QString art = etiketten::druckart_kennung(caption, QString());
    // An open editor holds the raw layout, so printing now would put placeholders on paper.
    if (art.isEmpty() || Picture_Druckvorlage_editieren->isVisible())
        return false;
    // Once per print run, with the database's reason.
    if (!absender_fehler_.isEmpty() && Absender[0]->text().trimmed().isEmpty()
        && art != QLatin1String("ENDLOS_ADRESS_ETIKETT")) {
        // In a list of 50 labels the same missing sender would be reported 50 times; the flag
        // keeps it to one message, and cmd_drucken resets it for the next run.
        if (!fehler_gemeldet_) {
            fehler_gemeldet_ = true;
            etiketten::lesefehler_melden(QStringLiteral("Der Absender"), absender_fehler_);
        }
        return false;
    }
    // An empty offset counts as 0. Setting the text also stores the 0 through the change handler.
    for (QLineEdit *t : {txt_xpos, txt_ypos})
        if (t->text().isEmpty())
            t->setText(QStringLiteral("0"));
    // Asked for here, not taken from the combo box, since cmd_drucken has already made the chosen
    // printer the current one.
    const QString drucker = Public::aktueller_drucker();
    try {
        if (drucker.isEmpty())
            throw printing::PrintError(QStringLiteral("Es ist kein Drucker eingerichtet."));
        if (etiketten::benutzerdefiniert(caption)) {
            // A layout without text is no error and prints nothing; false keeps its order in the
            // list.
            if (txt_textfeld->Text().isEmpty())
                return false;
            etiketten::text_drucken(drucker, *txt_textfeld->document(),
                                    text::Val(txt_xpos->text()));
            return true;
        }
        // An offset that is not a number yields no value. It is raised as a PrintError, so it
        // takes the same reporting path as a printer fault.
        const std::optional<double> x = etiketten::versatz_mm(txt_xpos->text());
        const std::optional<double> y = etiketten::versatz_mm(txt_ypos->text());
        if (!x || !y)
            throw printing::PrintError(QStringLiteral("Einzug ist keine Zahl: ") + txt_xpos->text()
                                       + QStringLiteral(" / ") + txt_ypos->text());
        etiketten::fest_drucken(drucker,
                                etiketten::feste_zeilen(art,
                                                        Option_druck_aufkleber_gross->isChecked(),
                                                        absender(), empfaenger(), *x, *y));
        return true;
    } catch (const printing::PrintError &e) {
        // The flag goes along so that this message, too, can be limited to one per run.
        etiketten::druckfehler_melden(e.description, fehler_gemeldet_);
        return false;
    }
}

// Deals with the order just printed, as the option says, and returns false only when the user
// cancels the question, which liste_drucken takes as the end of the run.
bool Versandaufkleber::nach_druck_bereinigen()
{
    // On the address page the label does not come from the list, so there is nothing to mark.
    if (SSTab_Druck_uebersicht->currentIndex() != 1)
        return true;
    // Only "ja" starts as true; "fragen" lets the answer decide, and "nein" leaves the order as it
    // is.
    bool markieren = Option_NACH_DRUCK_bereinigen[2]->isChecked();
    if (Option_NACH_DRUCK_bereinigen[0]->isChecked()) {
        const int antwort = forms::MsgBox(
            QStringLiteral("Möchten Sie den aktuell gedruckten Eintrag aus der Liste löschen?"),
            forms::vbYesNoCancel, QStringLiteral("Drucken"));
        if (antwort == forms::vbCancel)
            return false;
        markieren = antwort == forms::vbYes;
    }
    if (markieren)
        etiketten::als_gedruckt_markieren(Druckart_Kennung,
                                          static_cast<qint64>(text::Val(txtFields[5]->text())));
    return true;
}

// Called before a run starts, so an open editor gives one explanation instead of a silent refusal
// at each label.
bool Versandaufkleber::vorlage_geschlossen()
{
    if (!Picture_Druckvorlage_editieren->isVisible())
        return true;
    forms::MsgBox(QStringLiteral("Die Druckvorlage wird gerade bearbeitet. Bitte die Vorlage "
                                 "speichern oder die Bearbeitung mit \"bearbeiten\" beenden; "
                                 "gedruckt wird dann die Vorlage mit der Adresse."),
                  forms::vbExclamation, QStringLiteral("Drucken"));
    return false;
}

void Versandaufkleber::liste_drucken()
{
    // The IDs are copied first, because the loop processes window events and the grid's records
    // could change meanwhile.
    QVector<qint64> ids;
    for (int z = 0; z < quelle_->rowCount(); ++z)
        ids << quelle_->value(z, 0).toLongLong();
    int nicht_gelesen = 0;
    bool fehler_gezeigt = false;
    for (qint64 id : ids) {
        // druckauftrag_laden reads the order named by this member, so the loop moves the selection
        // along with it.
        aktuelle_DS_ID = id;
        const Auftrag gelesen = druckauftrag_laden();
        if (gelesen != Auftrag::gelesen) {
            // Deleted at another workstation, or unreadable: such a label would carry the
            // sender and no recipient.
            ++nicht_gelesen;
            // Only the first read error is shown with its reason. The others are just counted and
            // appear in the summary at the end.
            if (gelesen == Auftrag::fehler && !fehler_gezeigt) {
                fehler_gezeigt = true;
                etiketten::lesefehler_melden(QStringLiteral("Der Druckauftrag"), lesefehler_);
            }
            continue;
        }
        // The text layout prints from the text box, so it must be filled with this recipient
        // before fkt_wahl_drucken runs.
        benutzerdefiniert_aufkleber_laden();
        forms::DoEvents();
        // Only a label that reached the printer may leave the list.
        if (!fkt_wahl_drucken())
            continue;
        // Cancelling ends the loop, but the current label is already printed and earlier ones keep
        // their mark.
        if (!nach_druck_bereinigen()) {
            forms::MsgBox(QStringLiteral("Der Druckvorgang wurde vom Benutzer abgebrochen."),
                          forms::vbInformation, QStringLiteral("Drucken"));
            break;
        }
    }
    if (nicht_gelesen > 0)
        forms::MsgBox(
            (nicht_gelesen == 1
                 ? QStringLiteral("Ein Druckauftrag der Liste konnte nicht gelesen werden und "
                                  "wurde nicht gedruckt")
                 : QStringLiteral("%1 Druckaufträge der Liste konnten nicht gelesen werden und "
                                  "wurden nicht gedruckt")
                       .arg(nicht_gelesen))
                + QStringLiteral(" (inzwischen an einem anderen Arbeitsplatz gelöscht?)."),
            forms::vbInformation, QStringLiteral("Drucken"));
}

// Runs one print job: check form and editor, refresh what is to be printed, switch the printer,
// print, then reload. On the queue page it prints all rows or the selected one, on the address
// page the typed address.
void Versandaufkleber::cmd_drucken_Click()
{
    // Printing processes window events, so a second click could arrive in the middle of a run; the
    // guard turns it away.
    forms::ReentryGuard lauf(druckt_);
    if (!lauf)
        return;
    if (Combo_Druckart->currentText() == vfi::alle) {
        forms::MsgBox(QStringLiteral("Bitte zuerst ein Druckformular auswählen!"),
                      forms::vbExclamation, QStringLiteral("Hinweis"));
        return;
    }
    if (!vorlage_geschlossen())
        return;
    // Reset once per run, so each run can report its first error again.
    fehler_gemeldet_ = false;
    const bool liste = SSTab_Druck_uebersicht->currentIndex() == 1;
    const bool alle_zeilen = liste && Option_Drucken[0]->isChecked();
    if (alle_zeilen) {
        if (!suche_start())
            return; // never the list of an earlier reload
    } else if (liste) {
        // The selected order is read anew, since another workstation may have changed or deleted
        // it after the click.
        const Auftrag gewaehlt = druckauftrag_laden();
        if (gewaehlt == Auftrag::fehler) {
            etiketten::lesefehler_melden(QStringLiteral("Der Druckauftrag"), lesefehler_);
            return;
        }
        if (gewaehlt == Auftrag::fehlt) {
            forms::MsgBox(QStringLiteral("Der gewählte Druckauftrag ist nicht mehr vorhanden "
                                         "(inzwischen an einem anderen Arbeitsplatz gelöscht?) "
                                         "und wird nicht gedruckt."),
                          forms::vbInformation, QStringLiteral("Drucken"));
            suche_start();
            return;
        }
    }
    {
        // The surrounding block limits the life of this object: the previous printer is back
        // before the rest of the method runs.
        const vfi::Druckerwechsel drucker(Combo_Drucker_Auswahl->currentText());
        if (alle_zeilen) {
            liste_drucken();
        } else {
            const bool gedruckt = fkt_wahl_drucken();
            // A number above 0 in slot 5 means that a queue order was loaded. Only then can there
            // be something to mark and a list to refresh.
            if (liste && text::Val(txtFields[5]->text()) > 0) {
                if (gedruckt && Option_Status[0]->isChecked())
                    nach_druck_bereinigen();
                suche_start();
            }
        }
    }
    // The button for a new entry is disabled only in new mode, so this ends that mode once the
    // typed address has been sent to print.
    if (!cmd_neu_erstellen->isEnabled())
        cmd_neu_erstellen_abbruch_Click();
}
