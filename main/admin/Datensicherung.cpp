/*
 * Runs the backup window: it builds the controls in code, fills them from the stored backup
 * settings, writes them back on save and starts a backup by hand or automatically. The fields are
 * the working copy; aus_feldern() turns them into a settings value that saving, the due check and
 * the backup run share. einstellungen_laden() must come before an automatic start, because it also
 * sets the snapshot geladen_ and the flag heute_ist_dasi_auto_tag. A run works synchronously on
 * the calling thread and pumps events with each status line, so laeuft_ guards against a second
 * start and against closing the window meanwhile. Rights check, clock setting and status display
 * are reached through the hooks in umgebung().
 */
#include "main/admin/Datensicherung.h"

#include "main/admin/sicherungslauf.h"
#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ini/ini.h"

#include <QDebug>
#include <QFileInfo>
#include <QStyle>

namespace {

// Returns the same pointer with its own type, so a control can be created, named, placed and
// stored in one expression. Members of control arrays pass an empty name here.
template<class T> T *an(T *w, const QString &name, const QRect &ort)
{
    w->setObjectName(name);
    w->setGeometry(ort);
    return w;
}

// The parent owns the label, which is why callers may drop the returned pointer.
QLabel *beschriftung(QWidget *eltern, const QString &text, const QRect &ort, bool umbrechen = false)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    l->setWordWrap(umbrechen);
    return l;
}

// These frames do more than lay out: Qt makes radio buttons with the same parent exclude one
// another, so each option group needs a parent of its own. Moving two groups into one frame would
// let a choice in one clear the other.
QWidget *flaeche(QWidget *eltern, const char *name, const QRect &ort)
{
    auto *w = new QWidget(eltern);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(ort);
    return w;
}

QPushButton *bildknopf(QWidget *eltern, const char *name, QStyle::StandardPixmap bild,
                       const QString &tipp, const QRect &ort)
{
    auto *k = an(new QPushButton(eltern), QString::fromLatin1(name), ort);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    return k;
}

// Gives the index of the first checked control in the order of indices(), or -1 when none is
// checked. A caller that uses the result as an index or enum value has to deal with -1 first.
template<class T> int gewaehlt(const forms::ControlArray<T> &feld)
{
    for (int i : feld.indices())
        if (feld(i)->isChecked())
            return i;
    return -1;
}

const QString tag_tipp =
    QStringLiteral("Zierverzeichnis wohin die Sicherungsdatei [Datensicherung.rar] gesichert wird. "
                   "(ohne \\ am Ende)");

} // namespace

// The function-local static is built on the first call, so hooks can be set before any window
// exists, and every window sees the same ones. Hooks may be empty and are tested before use:
// without recht_pruefen the action is refused, while the others are just skipped.
Datensicherung::Umgebung &Datensicherung::umgebung()
{
    static Umgebung u;
    return u;
}

// Builds the controls first and connects the signals last, so the defaults set in between trigger
// no handler. Stored values do not appear here; they arrive with einstellungen_laden().
Datensicherung::Datensicherung()
    : Option_Sicherungsinhalt(this, QStringLiteral("Option_Sicherungsinhalt"))
    , Check_Dasi_methode(this, QStringLiteral("Check_Dasi_methode"))
    , Check_Sicherungs_Verz_Wahl(this, QStringLiteral("Check_Sicherungs_Verz_Wahl"))
    , txt_zielpfad_Tag(this, QStringLiteral("txt_zielpfad_Tag"))
    , Option_dasi_zeit(this, QStringLiteral("Option_dasi_zeit"))
    , txt_Zeit_von(this, QStringLiteral("txt_Zeit_von"))
    , Option_dasi_abstand(this, QStringLiteral("Option_dasi_abstand"))
{
    setWindowTitle(QStringLiteral("Datensicherung"));
    setFixedSize(forms::twips(9720), forms::twips(7800));

    QWidget *inhalt = flaeche(this, "Frame_Inhalt", forms::twipsRect(120, 120, 4560, 1000));
    beschriftung(inhalt, QStringLiteral("Welche Daten sollen gesichert werden?"),
                 forms::twipsRect(0, 0, 4560, 255));
    const char *inhalte[] = {"Komplettsicherung (Daten und Programm)", "nur Datenbank sichern"};
    for (int i = 0; i < 2; ++i)
        Option_Sicherungsinhalt.add(i,
                                    an(new QRadioButton(QString::fromUtf8(inhalte[i]), inhalt), {},
                                       forms::twipsRect(120, 300 + 300 * i, 4400, 300)));

    QWidget *werkzeug = flaeche(this, "Frame_Werkzeug", forms::twipsRect(4800, 120, 4800, 1000));
    beschriftung(werkzeug,
                 QStringLiteral("Welches Archivierungstool soll zur Sicherung verwendet werden?"),
                 forms::twipsRect(0, 0, 4800, 510), true);
    // The position in this list is the number cast to and from sicherung::Werkzeug, so 0 is
    // WinRar, 1 xcopy and 2 7zip. Reordering the texts alone would select a different tool.
    const char *werkzeuge[] = {"WinRar", "xcopy Windows", "7zip"};
    const int links[] = {120, 1500, 3300};
    const int breiten[] = {1300, 1700, 1300};
    for (int i = 0; i < 3; ++i)
        Check_Dasi_methode.add(i,
                               an(new QRadioButton(QString::fromUtf8(werkzeuge[i]), werkzeug), {},
                                  forms::twipsRect(links[i], 600, breiten[i], 300)));

    QWidget *verzeichnis =
        flaeche(this, "Frame_Verzeichnis", forms::twipsRect(120, 1200, 9480, 2460));
    beschriftung(verzeichnis, QStringLiteral(" Sicherungsverzeichnis:"),
                 forms::twipsRect(0, 0, 2300, 300));
    Check_Sicherungs_Verz_Wahl.add(
        0,
        an(new QRadioButton(QStringLiteral("Ein Sicherungsverzeichnis"), verzeichnis), {},
           forms::twipsRect(2400, 0, 2900, 300)));
    Check_Sicherungs_Verz_Wahl.add(
        1,
        an(new QRadioButton(QStringLiteral("individuelle Sicherungsverzeichnisse"), verzeichnis),
           {}, forms::twipsRect(5400, 0, 4000, 300)));

    // Occupies the same rectangle as Picture_individuell; ordnermodus_zeigen() keeps exactly one
    // of the two visible.
    Picture_normal = flaeche(verzeichnis, "Picture_normal", forms::twipsRect(0, 360, 9480, 2100));
    beschriftung(Picture_normal, QStringLiteral("Wo soll die Datensicherung abgelegt werden?"),
                 forms::twipsRect(0, 0, 6000, 255));
    txt_zielpfad = an(new QLineEdit(Picture_normal), QStringLiteral("txt_zielpfad"),
                      forms::twipsRect(0, 300, 9360, 315));
    txt_zielpfad->setToolTip(tag_tipp);
    cmd_explorer_oeffnen_3 =
        an(new QPushButton(QStringLiteral("Sicherungsverzeichnis im Explorer öffnen..."),
                           Picture_normal),
           QStringLiteral("cmd_explorer_oeffnen_3"), forms::twipsRect(0, 720, 4500, 375));

    Picture_individuell =
        flaeche(verzeichnis, "Picture_individuell", forms::twipsRect(0, 360, 9480, 2100));
    // Index 0 is Sunday here and in the tage array of the settings. The number shown in
    // WochentagNr comes from QDate::dayOfWeek() instead, where Monday is 1 and Sunday 7, so the
    // two must not be mixed.
    const char *tage[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                          "Donnerstag", "Freitag", "Samstag"};
    for (int i = 0; i < 7; ++i) {
        // Sunday to Wednesday fill the left column, the other three days the right one. For
        // Friday, i = 5 gives spalte 4800 and zeile (5 - 4) * 360 = 360, the second row. The right
        // column ends at 720 + 315 = 1035, just above the weekday labels at 1110.
        const int spalte = i < 4 ? 0 : 4800;
        const int zeile = (i < 4 ? i : i - 4) * 360;
        beschriftung(Picture_individuell, QString::fromUtf8(tage[i]),
                     forms::twipsRect(spalte, zeile + 30, 1200, 255));
        auto *box = txt_zielpfad_Tag.add(i, new QLineEdit(Picture_individuell));
        box->setGeometry(forms::twipsRect(spalte + 1260, zeile, 3360, 315));
        box->setToolTip(tag_tipp);
    }
    beschriftung(Picture_individuell, QStringLiteral("Heute ist Wochentag Nr.:"),
                 forms::twipsRect(4800, 1110, 2300, 255));
    WochentagNr = an(new QLabel(QStringLiteral("-"), Picture_individuell),
                     QStringLiteral("WochentagNr"), forms::twipsRect(7140, 1110, 300, 255));
    WochenTag = an(new QLabel(Picture_individuell), QStringLiteral("WochenTag"),
                   forms::twipsRect(7500, 1110, 1900, 255));
    create_default_dir =
        an(new QPushButton(QStringLiteral("Default Werte laden"), Picture_individuell),
           QStringLiteral("create_default_dir"), forms::twipsRect(0, 1500, 2600, 375));

    QWidget *automatik = flaeche(this, "Frame_Automatik", forms::twipsRect(120, 3720, 9480, 1860));
    Check_autodasi =
        an(new QCheckBox(QStringLiteral("Datensicherung automatisch durchführen"), automatik),
           QStringLiteral("Check_autodasi"), forms::twipsRect(0, 0, 4800, 300));
    Picture_auto_dasi_einstellungen =
        flaeche(automatik, "Picture_auto_dasi_einstellungen", forms::twipsRect(0, 330, 9480, 1500));
    QWidget *zeiten =
        flaeche(Picture_auto_dasi_einstellungen, "Frame_Zeit", forms::twipsRect(0, 0, 9480, 330));
    const char *zeitpunkte[] = {"bei Programm Start", "bei Programm Ende", "Uhrzeit:"};
    const int zeit_links[] = {0, 2400, 4800};
    const int zeit_breiten[] = {2300, 2300, 1200};
    for (int i = 0; i < 3; ++i)
        Option_dasi_zeit.add(i,
                             an(new QRadioButton(QString::fromUtf8(zeitpunkte[i]), zeiten), {},
                                forms::twipsRect(zeit_links[i], 0, zeit_breiten[i], 300)));
    txt_Zeit_von.add(0, an(new QLineEdit(zeiten), {}, forms::twipsRect(6060, 0, 450, 300)));
    beschriftung(zeiten, QStringLiteral(":"), forms::twipsRect(6540, 0, 120, 300));
    txt_Zeit_von.add(1, an(new QLineEdit(zeiten), {}, forms::twipsRect(6690, 0, 450, 300)));
    beschriftung(zeiten, QStringLiteral("Uhr"), forms::twipsRect(7200, 0, 600, 300));
    // Index 0 means daily, and 1 to 7 are Monday to Sunday, a different numbering from the folder
    // boxes above. The same index is used for tagwahl in the settings.
    const char *abstaende[] = {"täglich", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const char *tagnamen[] = {"täglich",    "Montag",  "Dienstag", "Mittwoch",
                              "Donnerstag", "Freitag", "Samstag",  "Sonntag"};
    for (int i = 0; i < 8; ++i) {
        // The daily box stands alone at the left; the weekdays follow in steps of 720, so Sunday
        // with i = 7 starts at 1260 + 720 * 6 = 5580.
        auto *box = Option_dasi_abstand.add(
            i,
            an(new QCheckBox(QString::fromUtf8(abstaende[i]), Picture_auto_dasi_einstellungen), {},
               i == 0 ? forms::twipsRect(0, 390, 1200, 300)
                      : forms::twipsRect(1260 + 720 * (i - 1), 390, 660, 300)));
        box->setToolTip(QString::fromUtf8(tagnamen[i]));
    }
    Check_Auto_dasi_PC =
        an(new QCheckBox(
               QStringLiteral("Automatische Sicherung nur auf folgenden Arbeitsplatz durchführen:"),
               Picture_auto_dasi_einstellungen),
           QStringLiteral("Check_Auto_dasi_PC"), forms::twipsRect(0, 780, 7200, 300));
    Check_Auto_dasi_PC->setToolTip(QStringLiteral(
        "Damit kann verhindert werden, dass beim Start der Software von mehreren Arbeitsplätzen "
        "über eine Verknüpfung der Progammdatei die automatische Sicherung mehrfach gestartet "
        "wird."));
    txt_Suchstring_Arbeitsplatz =
        an(new forms::ComboBox(Picture_auto_dasi_einstellungen),
           QStringLiteral("txt_Suchstring_Arbeitsplatz"), forms::twipsRect(0, 1140, 4800, 315));
    // Editable so that a workstation missing from the list can still be typed in; aus_feldern()
    // therefore reads the current text and not a list index.
    txt_Suchstring_Arbeitsplatz->setEditable(true);
    txt_Suchstring_Arbeitsplatz->hide();
    auto_dasi_start =
        an(new QPushButton(QStringLiteral("auto_dasi"), this), QStringLiteral("auto_dasi_start"),
           forms::twipsRect(8400, 3720, 1200, 300));
    auto_dasi_start->hide();

    beschriftung(this, QStringLiteral(" weitere Aufgaben und Funktionen:"),
                 forms::twipsRect(120, 5700, 4800, 255));
    cmd_explorer_oeffnen_2 =
        an(new QPushButton(QStringLiteral("Datenbank Pfad im Explorer öffnen..."), this),
           QStringLiteral("cmd_explorer_oeffnen_2"), forms::twipsRect(120, 6000, 4000, 375));
    cmd_explorer_oeffnen =
        an(new QPushButton(QStringLiteral("Arbeitspfad im Explorer öffnen..."), this),
           QStringLiteral("cmd_explorer_oeffnen"), forms::twipsRect(4200, 6000, 3800, 375));
    cmd_start_dasi = an(new QPushButton(QStringLiteral("Sicherung jetzt starten"), this),
                        QStringLiteral("cmd_start_dasi"), forms::twipsRect(120, 6840, 3200, 600));
    cmd_SPEICHERN = bildknopf(
        this, "cmd_SPEICHERN", QStyle::SP_DialogSaveButton,
        QStringLiteral("Fenster schließen und eventuelle Veränderungen der Einstellungen ebenfalls "
                       "speichern"),
        forms::twipsRect(8160, 6840, 600, 600));
    // Starts hidden and is shown by geaendert().
    cmd_SPEICHERN->hide();
    cmd_bearbeiten_ABBRUCH =
        bildknopf(this, "cmd_bearbeiten_ABBRUCH", QStyle::SP_DialogCloseButton,
                  QStringLiteral("Fenster schließen"), forms::twipsRect(8880, 6840, 600, 600));
    lbl_schluesselhinweis =
        an(new QLabel(schluesselhinweis, this), QStringLiteral("lbl_schluesselhinweis"),
           forms::twipsRect(3420, 6780, 4680, 990));
    lbl_schluesselhinweis->setWordWrap(true);
    // Gets an empty rectangle because status_box_platzieren() computes the real one from the
    // finished window and button positions.
    Status_Lang = an(new QPlainTextEdit(this), QStringLiteral("Status_Lang"), QRect());
    Status_Lang->setReadOnly(true);
    Status_Lang->hide();

    // Set before the toggled handlers are connected, so this default does not count as a change.
    Option_Sicherungsinhalt(0)->setChecked(true);

    forms::onClick(Check_autodasi, this, [this] {
        Picture_auto_dasi_einstellungen->setVisible(Check_autodasi->isChecked());
        geaendert();
    });
    forms::onClick(Check_Auto_dasi_PC, this, [this] {
        if (Check_Auto_dasi_PC->isChecked())
            arbeitsplaetze_laden();
        txt_Suchstring_Arbeitsplatz->setVisible(Check_Auto_dasi_PC->isChecked());
        geaendert();
    });
    // A switch between two radio buttons emits toggled twice, once for the button going off and
    // once for the one going on; the test handles the pair once. The signal also fires for
    // setChecked() in code, so loading the settings brings up the matching folder panel.
    Check_Sicherungs_Verz_Wahl.on(&QRadioButton::toggled, this, [this](int, bool an) {
        if (an) {
            ordnermodus_zeigen();
            geaendert();
        }
    });
    for (auto *feld : {&Option_dasi_zeit, &Option_Sicherungsinhalt})
        feld->on(&QRadioButton::toggled, this, [this](int, bool an) {
            if (an)
                geaendert();
        });
    Option_dasi_abstand.on(&QCheckBox::stateChanged, this, [this](int) { geaendert(); });
    forms::onClick(txt_Suchstring_Arbeitsplatz, this, [this] { geaendert(); });
    forms::onClick(auto_dasi_start, this, [this] { auto_dasi_start_click(); });
    forms::onClick(cmd_start_dasi, this, [this] { cmd_start_dasi_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { Unload(); });
    forms::onClick(create_default_dir, this, [this] { create_default_dir_Click(); });
    // The paths are read at the moment of the click, not captured here, so a later change of work
    // folder or database takes effect without rebuilding the window.
    forms::onClick(cmd_explorer_oeffnen, this, [] {
        Public::datei_mit_standardprogramm_oeffnen(Hauptfenster::Global_Arbeitspfad);
    });
    forms::onClick(cmd_explorer_oeffnen_2, this, [] {
        Public::datei_mit_standardprogramm_oeffnen(Public::ordner_von_datei(Public::DB_Pfad));
    });
    forms::onClick(cmd_explorer_oeffnen_3, this,
                   [this] { Public::datei_mit_standardprogramm_oeffnen(txt_zielpfad->text()); });
}

// With no folder mode checked yet, ordnermodus_zeigen() falls back to the single-folder panel. The
// settings come last, so their signals act on an already arranged window.
void Datensicherung::Form_Load()
{
    status_box_platzieren();
    ordnermodus_zeigen();
    Picture_auto_dasi_einstellungen->setVisible(false);
    einstellungen_laden();
}

// A close request can arrive in the middle of a run because status_schreiben() processes events
// while cmd_start_dasi_Click() is still on the call stack.
void Datensicherung::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    if (!laeuft_)
        return;
    // The packer still writes the archive: the window (and the program) waits for it.
    forms::MsgBox(QStringLiteral("Die Datensicherung läuft noch. Bitte warten Sie, bis sie "
                                 "beendet ist."),
                  forms::vbInformation, {});
    cancel = true;
}

void Datensicherung::geaendert()
{
    cmd_SPEICHERN->show();
}

void Datensicherung::ordnermodus_zeigen()
{
    const bool je_tag = Check_Sicherungs_Verz_Wahl(1)->isChecked();
    Picture_individuell->setVisible(je_tag);
    Picture_normal->setVisible(!je_tag);
}

void Datensicherung::status_box_platzieren()
{
    // The box ends above the buttons: a failed run keeps its lines in sight, and the next run
    // must stay reachable.
    const int oben = height() * 190 / 512;
    const int unten = std::min(cmd_start_dasi->y(), cmd_bearbeiten_ABBRUCH->y()) - forms::twips(60);
    Status_Lang->setGeometry(0, oben, width(), unten - oben);
}

// Copies the stored settings into the fields and derives today's values from them. Calling it
// again discards edits that were not saved.
void Datensicherung::einstellungen_laden()
{
    // Stays empty when DB_Pfad names no existing file; cmd_start_dasi_Click() then leaves the
    // database path out of its job.
    DB_Dateiname =
        QFileInfo(Public::DB_Pfad).isFile() ? QFileInfo(Public::DB_Pfad).fileName() : QString();
    const sicherung::Einstellungen e = sicherung::einstellungen_lesen();
    txt_zielpfad->setText(e.zielpfad.isEmpty()
                              ? Hauptfenster::Global_Arbeitspfad + QStringLiteral("/Datensicherung")
                              : e.zielpfad);
    for (int i = 0; i < 7; ++i)
        txt_zielpfad_Tag(i)->setText(e.tage[size_t(i)]);
    Check_Sicherungs_Verz_Wahl(e.je_wochentag ? 1 : 0)->setChecked(true);
    Check_Dasi_methode(int(e.werkzeug))->setChecked(true);
    Check_autodasi->setChecked(e.automatisch);
    for (int i = 0; i < 8; ++i)
        Option_dasi_abstand(i)->setChecked(e.tagwahl[size_t(i)]);
    // The date is taken once, so the backup-day flag and the two weekday labels agree even if
    // midnight passes in between.
    const QDate heute = uhr::heute();
    // Judged by the stored day selection. Ticking other days in the window does not change this
    // flag until the settings are loaded again.
    heute_ist_dasi_auto_tag = sicherung::sicherungstag(e, heute);
    // The value must be 0, 1 or 2, the indices added in the constructor: program start, program
    // end or clock time.
    Option_dasi_zeit(e.zeitpunkt)->setChecked(true);
    txt_Zeit_von(0)->setText(e.stunde);
    txt_Zeit_von(1)->setText(e.minute);
    Check_Auto_dasi_PC->setChecked(e.nur_arbeitsplatz);
    txt_Suchstring_Arbeitsplatz->setEditText(e.arbeitsplatz);
    WochentagNr->setText(QString::number(heute.dayOfWeek()));
    WochenTag->setText(QLatin1Char('(') + sicherung::wochentagname(heute.dayOfWeek())
                       + QLatin1Char(')'));
    // The snapshot is read back from the fields instead of copied from e, because loading may fill
    // in defaults. With an empty stored target, the field shows the work folder plus
    // "/Datensicherung"; compared with e, that would look like an edit by the user.
    geladen_ = aus_feldern();
}

// Reads the fields as they stand, with no validation and no side effects. Hour and minute stay
// text. The content choice, full or database only, is not part of the settings and is read
// separately when a run starts.
sicherung::Einstellungen Datensicherung::aus_feldern() const
{
    sicherung::Einstellungen e;
    e.zielpfad = txt_zielpfad->text();
    for (int i = 0; i < 7; ++i)
        e.tage[size_t(i)] = txt_zielpfad_Tag(i)->text();
    e.je_wochentag = Check_Sicherungs_Verz_Wahl(1)->isChecked();
    // No checked button gives -1, which max() turns into 0, the first tool. The same rule makes
    // program start the fallback for the time choice below.
    e.werkzeug = sicherung::Werkzeug(std::max(0, gewaehlt(Check_Dasi_methode)));
    e.automatisch = Check_autodasi->isChecked();
    for (int i = 0; i < 8; ++i)
        e.tagwahl[size_t(i)] = Option_dasi_abstand(i)->isChecked();
    e.zeitpunkt = std::max(0, gewaehlt(Option_dasi_zeit));
    e.stunde = txt_Zeit_von(0)->text();
    e.minute = txt_Zeit_von(1)->text();
    e.nur_arbeitsplatz = Check_Auto_dasi_PC->isChecked();
    e.arbeitsplatz = txt_Suchstring_Arbeitsplatz->currentText();
    return e;
}

// Without the right nothing is written and the window stays open with the edits in place.
void Datensicherung::cmd_SPEICHERN_Click()
{
    const auto &recht = umgebung().recht_pruefen;
    if (!recht || !recht(einstellungsrecht))
        return;
    sicherung::Einstellungen e = aus_feldern();
    // Covers the single target and the seven day folders whichever mode is selected. Blank entries
    // are skipped and existing folders left alone.
    for (const QString &ordner :
         QStringList {e.zielpfad} + QStringList(e.tage.begin(), e.tage.end()))
        if (!ordner.trimmed().isEmpty() && !Public::ordner_existiert(ordner))
            Public::verzeichnis_anlegen(ordner);
    sicherung::einstellungen_schreiben(e);
    // Read from e after the write, so the daily box ends on the value e holds at that point.
    Option_dasi_abstand(0)->setChecked(e.tagwahl[0]);
    if (umgebung().zeit_setzen) {
        bool zahl = false;
        const int minute = e.minute.trimmed().toInt(&zahl);
        // The range test keeps the cast to qint16 from changing the number. "30" is passed as 30,
        // while an empty text, "abc" or "40000" is passed as nullopt. The hour goes on as typed.
        umgebung().zeit_setzen(e.stunde,
                               zahl && minute >= -32768 && minute <= 32767
                                   ? std::optional<qint16>(qint16(minute))
                                   : std::nullopt);
    }
    Unload();
}

// Puts this computer first and then adds the distinct workstation names found in the sales table.
// If the database fails, the error is logged and the list keeps what it has so far, at least this
// computer.
void Datensicherung::arbeitsplaetze_laden()
{
    const QString rechner = Hauptfenster::lbl_computer_name;
    txt_Suchstring_Arbeitsplatz->Clear();
    txt_Suchstring_Arbeitsplatz->AddItem(rechner);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("select DISTINCT Arbeitsplatz   from Verkauf "));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant name = rs.Fields(0).Value();
            // Skips NULL names and this computer, which is already in the list. The comparison is
            // case-sensitive, so a different spelling appears as a second entry.
            if (!name.isNull() && name.toString() != rechner)
                txt_Suchstring_Arbeitsplatz->AddItem(name.toString());
        }
    } catch (const ado::Error &fehler) {
        qInfo().noquote() << "Arbeitsplätze der Datensicherung:" << fehler.description;
    }
}

void Datensicherung::create_default_dir_Click()
{
    if (forms::MsgBox(QStringLiteral("Wollen Sie die Standard Verzeichnisse für die individuelle "
                                     "Sicherung jetzt verwenden?"),
                      forms::vbYesNo, {})
        != forms::vbYes)
        return;
    QString ordner = forms::InputBox(
        QStringLiteral("Es wird nun für jeden Tag im vorgegebenen Datensicherungshauptordner ein "
                       "Unterverzeichnis Montag,Dienstag,Mittwoch,usw. erstellt. Wie soll der "
                       "Hauptordner lauten?"),
        {}, Hauptfenster::Global_Arbeitspfad + QStringLiteral("/Dasi/"));
    // An empty answer ends the method with the day fields untouched.
    if (ordner.isEmpty())
        return;
    // Without the separator the day name would run into the folder name: "Dasi" would give
    // "DasiMontag" instead of "Dasi/Montag/".
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    const char *tage[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                          "Donnerstag", "Freitag", "Samstag"};
    // The folders come with the save, which needs the tools right: a refused save leaves none.
    for (int i = 0; i < 7; ++i)
        txt_zielpfad_Tag(i)->setText(ordner + QString::fromUtf8(tage[i]) + QLatin1Char('/'));
}

// Returns true when a backup was due and handed to cmd_start_dasi_Click(). This says nothing about
// success, because that method can still return early or record a failure.
bool Datensicherung::auto_dasi_start_click()
{
    if (!heute_ist_dasi_auto_tag
        || !sicherung::automatisch_faellig(aus_feldern(), true, Hauptfenster::lbl_computer_name))
        return false;
    cmd_start_dasi_Click();
    return true;
}

void Datensicherung::status_schreiben(const QString &zeile)
{
    // Keeps the latest line beyond the text box; after a failed run it is stored as the reason.
    Status_Meldung = zeile;
    Status_Lang->appendPlainText(zeile);
    if (STATUS_ANUEIGEN_START_FORM && umgebung().statusmeldung)
        umgebung().statusmeldung(Status_Meldung);
    // Lets the new line be painted during the run, but also delivers clicks. The laeuft_ tests for
    // starting and closing exist for this reason.
    forms::DoEvents();
}

// Works with the values in the fields, saved or not. The target and the rights are settled before
// the status box appears; from then on the outcome is recorded as a success or a failure.
void Datensicherung::cmd_start_dasi_Click()
{
    if (laeuft_) {
        qInfo() << "Datensicherung: zweiter Start während eines Laufs abgelehnt";
        return;
    }
    // Filled in before aus_feldern(), so a cleared field that had held this default equals
    // geladen_ again and needs no rights check.
    if (txt_zielpfad->text().trimmed().isEmpty())
        txt_zielpfad->setText(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/Datensicherung"));
    const sicherung::Einstellungen e = aus_feldern();
    // Running the loaded settings needs no special right, but running edited ones does, since the
    // run would use them without a save. Switching between full and database-only backup does not
    // count as an edit.
    if (!(e == geladen_)) {
        const auto &recht = umgebung().recht_pruefen;
        if (!recht || !recht(einstellungsrecht))
            return;
    }
    bool zahl = false;
    // The label holds "-" until the settings are loaded; toInt() then fails and the clock supplies
    // the weekday. Otherwise the run uses the day the window shows.
    int wochentag = WochentagNr->text().toInt(&zahl);
    if (!zahl)
        wochentag = uhr::heute().dayOfWeek();
    const QString ziel = sicherung::zielordner(e, wochentag, Hauptfenster::Global_Arbeitspfad);
    if (ziel.isEmpty()) {
        // The box may still be open with the lines of an earlier failed run.
        Status_Lang->hide();
        forms::MsgBox(QStringLiteral("Bitte erst bei der individuellen Sicherung für diesen "
                                     "Wochentag ein Zielverzeichnis festlegen"),
                      forms::vbInformation, {});
        return;
    }
    // From here to the end of the method laeuft_ is set, and the guard releases it on leaving,
    // whichever way that happens.
    forms::ReentryGuard guard(laeuft_);
    cmd_start_dasi->setEnabled(false);
    status_box_platzieren();
    Status_Lang->setPlainText(QStringLiteral("Status der Datensicherung"));
    Status_Lang->show();
    Status_Lang->raise();
    // Paints the box before the backup takes over this thread.
    forms::DoEvents();

    sicherung::Auftrag a;
    a.ziel = ziel;
    a.werkzeug = e.werkzeug;
    a.komplett = Option_Sicherungsinhalt(0)->isChecked();
    a.arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    a.programmordner = ini::programFolder();
    sicherung::datenbank_der_einstellungen(a);
    // Has to follow datenbank_der_einstellungen(), so that clearing the path has the last word
    // when no database file was found on loading.
    if (DB_Dateiname.isEmpty())
        a.db_pfad.clear();
    const bool erfolgreich =
        sicherung::sichern(a, [this](const QString &zeile) { status_schreiben(zeile); });
    // Success removes a remembered failure; otherwise today's date is stored with the last status
    // line, which fehlschlag_zeigen() relies on after an unattended run.
    if (erfolgreich)
        sicherung::fehlschlag_loeschen();
    else
        sicherung::fehlschlag_merken(uhr::heute(), Status_Meldung);
    cmd_start_dasi->setEnabled(true);
    // A failed run keeps its lines in sight.
    if (erfolgreich)
        Status_Lang->hide();
}

// Runs the due backup through the form without showing it first. Loading the settings right before
// the start makes the fields equal geladen_, so the rights check for edited settings does not come
// up with nobody at the window.
void Datensicherung::automatisch_sichern()
{
    auto *fenster = forms::instance<Datensicherung>();
    fenster->einstellungen_laden();
    // Set before the start so that the first status line already reaches the statusmeldung hook.
    STATUS_ANUEIGEN_START_FORM = true;
    const bool lief = fenster->auto_dasi_start_click();
    fenster->Hide();
    // Nobody watches the hidden window: a failure must not stay in its status box only.
    if (lief)
        sicherung::fehlschlag_zeigen();
}
