/*
 * Lets the operator pick the monitor for the customer display and try it out. Form_Load reads the
 * monitor list, centres the window with it, runs the same refresh as Command1 and then puts the
 * stored number into the combo box. The text of that box is the pending choice: the refresh and
 * the monitor dialog both write it, and it reaches the configuration only through
 * cmd_SPEICHERN_Click. The test button checks the box for a monitor number and then opens the
 * display window.
 */
#include "main/till/Kundendisplay_grafisch_Auswahl_Einstellungen.h"

#include "main/core/einstellungen.h"
#include "main/till/Kundendisplay_grafisch.h"
#include "main/till/kundendisplay_grafisch_logik.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"

#include <QStyle>

Kundendisplay_grafisch_Auswahl_Einstellungen::Kundendisplay_grafisch_Auswahl_Einstellungen()
    : Command1(new QPushButton(QStringLiteral("verfügbare Monitore erneut ermitteln"), this))
    , Command3(new QPushButton(QStringLiteral("Monitor auswählen..."), this))
    , cmd_load_display_form_to_window(new QPushButton(
          QStringLiteral("Kunden Display auf Monitor jetzt testen/Layout editieren"), this))
    , Label_Ausgabe(new QLabel(QStringLiteral("Ausgabe des Kundendisplay auf Monitor:"), this))
    , Combo_Monitor_auswahl(new forms::ComboBox(this))
    , Label_anzahl_monitore_info(new QLabel(QStringLiteral("0 Monitore gefunden"), this))
    , Label_Hilfe(new QLabel(hilfe_text, this))
    , Label_Warnung(new QLabel(warnung_text, this))
    , cmd_SPEICHERN(new QPushButton(this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Monitorauswahl Kundendisplay"));
    const std::initializer_list<std::pair<QWidget *, const char *>> namen = {
        {Command1, "Command1"},
        {Command3, "Command3"},
        {cmd_load_display_form_to_window, "cmd_load_display_form_to_window"},
        {Label_Ausgabe, "Label_Ausgabe"},
        {Combo_Monitor_auswahl, "Combo_Monitor_auswahl"},
        {Label_anzahl_monitore_info, "Label_anzahl_monitore_info"},
        {Label_Hilfe, "Label_Hilfe"},
        {Label_Warnung, "Label_Warnung"},
        {cmd_SPEICHERN, "cmd_SPEICHERN"},
        {cmd_bearbeiten_ABBRUCH, "cmd_bearbeiten_ABBRUCH"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QLatin1String(name));

    Label_Hilfe->setWordWrap(true);
    Label_Hilfe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Hilfe->setGeometry(forms::twipsRect(120, 120, 6600, 1200));
    Command1->setGeometry(forms::twipsRect(120, 1440, 3240, 375));
    Command3->setGeometry(forms::twipsRect(3480, 1440, 3240, 375));
    Label_anzahl_monitore_info->setGeometry(forms::twipsRect(120, 1920, 6600, 285));
    Label_Ausgabe->setGeometry(forms::twipsRect(120, 2340, 3600, 285));
    // The box has to be editable, because setEditText has no effect on a read-only combo box and
    // the code puts numbers there that may have no list entry, such as 0 or a stored monitor that
    // is not connected now.
    Combo_Monitor_auswahl->setEditable(true);
    Combo_Monitor_auswahl->setGeometry(forms::twipsRect(3840, 2295, 975, 315));
    cmd_load_display_form_to_window->setGeometry(forms::twipsRect(120, 2760, 6600, 375));
    Label_Warnung->setWordWrap(true);
    Label_Warnung->setAlignment(Qt::AlignCenter);
    Label_Warnung->setAutoFillBackground(true);
    QPalette rot = Label_Warnung->palette();
    rot.setColor(QPalette::Window, QColor(255, 0, 0));
    rot.setColor(QPalette::WindowText, QColor(255, 255, 0));
    Label_Warnung->setPalette(rot);
    Label_Warnung->setGeometry(forms::twipsRect(120, 3240, 6600, 600));
    Label_Warnung->hide();
    cmd_SPEICHERN->setToolTip(QStringLiteral("Speichern und Fenster schließen"));
    cmd_SPEICHERN->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmd_SPEICHERN->setGeometry(forms::twipsRect(5280, 3960, 675, 495));
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));
    cmd_bearbeiten_ABBRUCH->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmd_bearbeiten_ABBRUCH->setGeometry(forms::twipsRect(6045, 3960, 675, 495));
    // The size is set first and then frozen: setFixedSize takes the value size() returns after the
    // resize.
    resize(forms::twipsRect(0, 0, 6840, 4575).size());
    setFixedSize(size());

    forms::onClick(Command1, this, [this] { Command1_Click(); });
    forms::onClick(Command3, this, [this] { Command3_Click(); });
    forms::onClick(cmd_load_display_form_to_window, this,
                   [this] { cmd_load_display_form_to_window_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
}

Kundendisplay_grafisch_Auswahl_Einstellungen::~Kundendisplay_grafisch_Auswahl_Einstellungen() =
    default;

// The refresh has to come before the stored number is written, since Command1_Click clears the box
// and would wipe it.
void Kundendisplay_grafisch_Auswahl_Einstellungen::Form_Load()
{
    monitore_ = kd_grafisch::monitore_lesen();
    // Centring needs a monitor list, so one is read here, although the refresh that follows
    // replaces it with a new one.
    monitore_->CenterFormOnMonitor(*this);
    Command1_Click();
    // The stored number, even an empty one, replaces the count the refresh left in the box.
    Combo_Monitor_auswahl->setEditText(
        Public::config_ini_lesen(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel));
}

// Rereads the monitors and rebuilds everything that depends on their number: entries,
// preselection, warning and count label. It also discards a number typed into the box before.
void Kundendisplay_grafisch_Auswahl_Einstellungen::Command1_Click()
{
    // Emptied first, otherwise a second refresh would append the numbers again.
    Combo_Monitor_auswahl->clear();
    monitore_ = kd_grafisch::monitore_lesen();
    const int n = int(monitore_->Monitors.size());
    for (int i = 1; i <= n; ++i)
        Combo_Monitor_auswahl->addItem(QString::number(i));
    // Preselects the highest number: with two monitors the list holds 1 and 2 and the text becomes
    // 2. With none the list is empty and the text is 0.
    Combo_Monitor_auswahl->setEditText(QString::number(n));
    // With one monitor or none the display could only share the screen of the main application,
    // which is what the warning is about.
    Label_Warnung->setVisible(n <= 1);
    Label_anzahl_monitore_info->setText(kd_grafisch::anzahl_monitore_text(n));
}

void Kundendisplay_grafisch_Auswahl_Einstellungen::Command3_Click()
{
    // The chosen number comes back in the shared Monitor_Auswahl instead of a return value, so it
    // is read after the call. It only fills the box; nothing is stored yet.
    monitor_multi::monitor_auswahl_dialog(*this);
    Combo_Monitor_auswahl->setEditText(QString::number(monitor_multi::Monitor_Auswahl));
}

void Kundendisplay_grafisch_Auswahl_Einstellungen::cmd_load_display_form_to_window_Click()
{
    // Text that yields no monitor number ends the test without a message.
    if (!kd_grafisch::monitor_nummer(Combo_Monitor_auswahl->currentText()))
        return;
    // A display that is already visible is unloaded before the test shows one; a loaded but hidden
    // one is left as it is.
    if (forms::isInstanceLoaded<Kundendisplay_grafisch>()) {
        Kundendisplay_grafisch *alt = forms::instance<Kundendisplay_grafisch>();
        if (alt->Visible())
            alt->Unload();
    }
    // Takes its monitor from the stored setting, not from this box.
    Kundendisplay_grafisch *anzeige = forms::instance<Kundendisplay_grafisch>();
    anzeige->steuerung_zeigen();
    anzeige->Show();
}

void Kundendisplay_grafisch_Auswahl_Einstellungen::cmd_SPEICHERN_Click()
{
    // Uses the same section and key that Form_Load reads, so the text comes back at the next
    // opening.
    Public::config_ini_schreiben(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel,
                                 Combo_Monitor_auswahl->currentText());
    Unload();
}

void Kundendisplay_grafisch_Auswahl_Einstellungen::cmd_bearbeiten_ABBRUCH_Click()
{
    // Nothing has to be undone, because the choice has existed only in the combo box so far.
    Unload();
}
