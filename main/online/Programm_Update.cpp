/*
 * Downloads a program update, checks it and hands it to a separate launcher. Command1_Click() is
 * the main path: it empties the staging folder, loads the list, manifest and signature, asks
 * through Program_Update_Msg1, downloads into a temporary folder, checks the files there and then
 * moves them into staging. uebergeben() starts the launcher and ends this program so that its
 * files can be replaced. vergleichsversion_ links the steps: it goes into the list, sets the
 * lowest release accepted and is passed to the launcher. laeuft_ and the disabled buttons keep a
 * second run from starting meanwhile.
 */
#include "main/online/Programm_Update.h"

#include "launcher/aktualisierung.h"
#include "launcher/manifest.h"
#include "main/core/aussenprogramme.h"
#include "main/core/dateien.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/online/internet_datei.h"
#include "main/online/update.h"
#include "main/online/updatelauf.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/programmende.h"
#include "platform/inet/abruf.h"
#include "platform/ini/ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

namespace {

const QString pu_verbindung_titel = QStringLiteral("Online Verbindung");

QString pu_programmordner()
{
    return ini::programFolder();
}

// Files of the staging folder that the launcher would apply (the list, history and manifest are
// the run's own).
QStringList pu_bereitgestellte_dateien()
{
    // QDir::Files leaves out subfolders, so a download folder inside staging is not taken for a
    // file ready to apply.
    QStringList dateien = QDir(Public::Update_Verzeichnis).entryList(QDir::Files, QDir::Name);
    for (const QString &eigen : {Public::Update_Liste_Datei, Public::Update_Historie_Datei,
                                 neulader::manifestDatei, neulader::signaturDatei})
        dateien.removeAll(eigen);
    return dateien;
}

} // namespace

// Creates the widgets, names them, places them in twips and connects the buttons. Picture1 is the
// parent of txtFile, txtMain, cmdGetFile and Label2, so it is created before them, and their
// positions count from its corner. Values that depend on the installation follow in Form_Load().
Programm_Update::Programm_Update()
    : Command1(new QPushButton(QStringLiteral("auf neue Version prüfen und aktualisieren."), this))
    , cmd_force_update(new QPushButton(QStringLiteral("Erzwinge Update"), this))
    , cmd_start_neulader(new QPushButton(
          QStringLiteral("bereits heruntergeladene neue Dateien erneut entpacken"), this))
    , Infotext(new QTextEdit(this))
    , lbl_update_info(new QLabel(this))
    , txtStatus(new QLineEdit(QStringLiteral("Idle"), this))
    , progBar(new QProgressBar(this))
    , Tabelle_dateien(new forms::ListView(this))
    , Picture1(new QWidget(this))
    , txtFile(new QLineEdit(Picture1))
    , txtMain(new QTextEdit(Picture1))
    , cmdGetFile(new QPushButton(QStringLiteral("&Get File"), Picture1))
    , Label2(new QLabel(QStringLiteral("weitere Download Informationen:"), Picture1))
    , lbl_Anwendung_Verz_Info(new QLabel(QStringLiteral("Anwendung Verzeichnis:"), this))
    , Label4(new QLabel(this))
    , lbl_vexa_manuell_download(new QLabel(QStringLiteral("hier"), this))
    , lblURL(new QLabel(this))
    , lblTitle(new QLabel(QStringLiteral("VexaKontor"), this))
    , Label3(new QLabel(QStringLiteral("Update"), this))
{
    setWindowTitle(QStringLiteral("Update"));
    // The object names equal the member names, so a widget can be found under its name with
    // findChild(). A new widget needs an entry here as well.
    const QList<std::pair<QWidget *, QString>> namen = {
        {Command1, QStringLiteral("Command1")},
        {cmd_force_update, QStringLiteral("cmd_force_update")},
        {cmd_start_neulader, QStringLiteral("cmd_start_neulader")},
        {Infotext, QStringLiteral("Infotext")},
        {lbl_update_info, QStringLiteral("lbl_update_info")},
        {txtStatus, QStringLiteral("txtStatus")},
        {progBar, QStringLiteral("progBar")},
        {Tabelle_dateien, QStringLiteral("Tabelle_dateien")},
        {Picture1, QStringLiteral("Picture1")},
        {txtFile, QStringLiteral("txtFile")},
        {txtMain, QStringLiteral("txtMain")},
        {cmdGetFile, QStringLiteral("cmdGetFile")},
        {Label2, QStringLiteral("Label2")},
        {lbl_Anwendung_Verz_Info, QStringLiteral("lbl_Anwendung_Verz_Info")},
        {Label4, QStringLiteral("Label4")},
        {lbl_vexa_manuell_download, QStringLiteral("lbl_vexa_manuell_download")},
        {lblURL, QStringLiteral("lblURL")},
        {lblTitle, QStringLiteral("lblTitle")},
        {Label3, QStringLiteral("Label3")},
    };
    for (const auto &[w, name] : namen)
        w->setObjectName(name);

    QFont titel = lblTitle->font();
    titel.setPointSize(16);
    titel.setBold(true);
    lblTitle->setFont(titel);
    Label3->setFont(titel);
    // White, because paintEvent() fills the background with a gradient that starts at black.
    for (QLabel *l : {lblTitle, Label2, Label3, lbl_update_info, lblURL, lbl_vexa_manuell_download,
                      lbl_Anwendung_Verz_Info, Label4})
        l->setStyleSheet(QStringLiteral("color: white"));
    lblTitle->setGeometry(forms::twipsRect(240, 120, 3000, 420));
    Label3->setGeometry(forms::twipsRect(3300, 120, 1500, 420));
    lblURL->setGeometry(forms::twipsRect(240, 560, 6500, 255));
    lbl_Anwendung_Verz_Info->setGeometry(forms::twipsRect(240, 840, 6500, 255));
    Command1->setGeometry(forms::twipsRect(240, 1200, 4200, 375));
    cmd_force_update->setGeometry(forms::twipsRect(4560, 1200, 2300, 375));
    cmd_force_update->setToolTip(QStringLiteral(
        "Läd unabhängig von der installierten Version  die aktuelle Programmdatei herunter."));
    cmd_start_neulader->setGeometry(forms::twipsRect(240, 1620, 6620, 375));
    // Form_Load() shows this button if an earlier download is waiting.
    cmd_start_neulader->hide();
    Infotext->setReadOnly(true);
    Infotext->setGeometry(forms::twipsRect(240, 2040, 4200, 1800));
    Tabelle_dateien->setGeometry(forms::twipsRect(4560, 2040, 2300, 1800));
    Tabelle_dateien->ColumnHeaders.Add(QStringLiteral("Datei"), 2200);
    txtStatus->setReadOnly(true);
    txtStatus->setGeometry(forms::twipsRect(240, 3900, 4200, 315));
    // The range is in percent; herunterladen() converts its byte counts to match.
    progBar->setRange(0, 100);
    progBar->setValue(0);
    progBar->setGeometry(forms::twipsRect(4560, 3900, 2300, 315));
    Picture1->setGeometry(forms::twipsRect(240, 4260, 6620, 1200));
    Label2->setGeometry(forms::twipsRect(0, 0, 3600, 255));
    txtFile->setGeometry(forms::twipsRect(0, 270, 5200, 315));
    cmdGetFile->setGeometry(forms::twipsRect(5300, 270, 1300, 315));
    txtMain->setGeometry(forms::twipsRect(0, 620, 6620, 560));
    txtMain->setReadOnly(true);
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    txtFile->setFont(fest);
    txtMain->setFont(fest);
    Label4->setText(QStringLiteral(
        "Bei Verbindungsproblemen kann die neuste Version der Haupt Anwendung           manuell "
        "heruntergeladen werden. Diese muss anschließend durch den Anwender in das "
        "Programmverzeichnis kopiert werden und damit die alte Programmdatei ersetzen..."));
    Label4->setWordWrap(true);
    Label4->setGeometry(forms::twipsRect(240, 5520, 6000, 840));
    lbl_vexa_manuell_download->setGeometry(forms::twipsRect(6300, 5520, 560, 255));
    lbl_update_info->setGeometry(forms::twipsRect(240, 6420, 6620, 255));
    // QLabel has no signal for a plain click, so the mouse events of these three labels are caught
    // in eventFilter().
    for (QLabel *l : {lbl_Anwendung_Verz_Info, lbl_vexa_manuell_download, lblURL}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    connect(Command1, &QPushButton::clicked, this, &Programm_Update::Command1_Click);
    connect(cmd_force_update, &QPushButton::clicked, this,
            &Programm_Update::cmd_force_update_Click);
    connect(cmd_start_neulader, &QPushButton::clicked, this,
            &Programm_Update::cmd_start_neulader_Click);
    connect(cmdGetFile, &QPushButton::clicked, this, &Programm_Update::cmdGetFile_Click);
}

QString Programm_Update::programmname()
{
    return online::updateumgebung().programmname;
}

// Fills in what depends on the installation: folder, vendor address, version and whether files are
// waiting in staging. vergleichsversion_ is set here, so the form has to be loaded before a run is
// started.
void Programm_Update::Form_Load()
{
    resize(forms::twips(7185), forms::twips(7050));
    const QString ordner = pu_programmordner();
    const QString hersteller = online::updateumgebung().hersteller_url;
    const QString name = programmname();
    // neulader_starten() passes the name hauptprogramm and not the name of the running file, so a
    // program running under another name gets this hint. An empty name means it is unknown and
    // gives no hint.
    if (!name.isEmpty() && name != neulader::Aktualisierung::hauptprogramm)
        forms::MsgBox(QStringLiteral("Hinweis: Ab Version 84 wurde der Name der Haupt "
                                     "Programmdatei in vexa_start geändert.\rUm die zukünftige "
                                     "Aktualiserung Ihrer Programmversion fehlerfrei "
                                     "gewährleisten zu können muss entweder die Anwendung durch "
                                     "eine aktuelle Komplettversion (Download unter ")
                          + hersteller
                          + QStringLiteral(") neu installiert bzw. die aktuelle Programmdatei [")
                          + ordner + QLatin1Char('/') + name + QStringLiteral("] in ") + ordner
                          + QStringLiteral("/vexa_start umbenannt werden."),
                      forms::vbInformation, QStringLiteral("Hinweis Programmname"));
    setWindowIcon(QApplication::windowIcon());
    // Centres the content in its parent: with a parent 1000 wide and a content of 480 it moves to
    // x = 260. Without a parent it stays where it is.
    if (QWidget *bereich = container()->parentWidget())
        container()->move((bereich->width() - container()->width()) / 2,
                          (bereich->height() - container()->height()) / 2);
    lbl_Anwendung_Verz_Info->setText(QStringLiteral("Anwendung Verz.: ") + ordner);
    lbl_Anwendung_Verz_Info->setToolTip(lbl_Anwendung_Verz_Info->text()
                                        + QStringLiteral(" Doppelklick zum öffnen im Windows "
                                                         "Explorer..."));
    lblURL->setText(hersteller);
    Infotext->clear();
    lbl_update_info->clear();
    // The normal check looks for something newer than the installed version.
    // cmd_force_update_Click() lowers this value.
    vergleichsversion_ = Public::Versionsnummer;
    // Unpacking again is offered only if the main program's file is still in the staging folder.
    cmd_start_neulader->setVisible(
        QFile::exists(Public::Update_Verzeichnis + neulader::Aktualisierung::hauptprogramm));
    // Called for its message alone. The form opens without a connection too, since files already
    // downloaded can be applied offline.
    verbunden();
}

// Draws 256 horizontal bands from black at the top to full blue, or to magenta if limora is set,
// at the bottom. The base class paints first, so the gradient lies over its background.
void Programm_Update::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    QPainter p(this);
    const bool limora = online::updateumgebung().limora;
    // A fraction, not whole pixels: a height of 470 gives bands of about 1.84. Each band is drawn
    // one pixel taller so that no gap shows between them; the next band covers the excess.
    const double band = height() / 256.0;
    for (int i = 0; i < 256; ++i)
        p.fillRect(QRectF(0, i * band, width(), band + 1), QColor(limora ? i : 0, 0, i));
}

// Turns mouse events on the three labels into actions. Returning true ends the handling of an
// event; the rest goes to the base class.
bool Programm_Update::eventFilter(QObject *watched, QEvent *event)
{
    const QString hersteller = online::updateumgebung().hersteller_url;
    if (watched == lbl_Anwendung_Verz_Info && event->type() == QEvent::MouseButtonDblClick) {
        Public::datei_mit_standardprogramm_oeffnen(pu_programmordner());
        return true;
    }
    // Without a vendor address there is nothing to open, so both link labels then do nothing.
    if (event->type() == QEvent::MouseButtonRelease && !hersteller.isEmpty()) {
        if (watched == lbl_vexa_manuell_download) {
            Public::datei_mit_standardprogramm_oeffnen(
                hersteller + QStringLiteral("/software/download/vexa/update/")
                + neulader::Aktualisierung::hauptprogramm);
            return true;
        }
        if (watched == lblURL) {
            Public::datei_mit_standardprogramm_oeffnen(hersteller);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Shows the message itself, so a caller just returns on false.
bool Programm_Update::verbunden()
{
    if (Public::internet_verbunden())
        return true;
    forms::MsgBox(QStringLiteral("Bitte eine Internetverbindung herstellen!"), forms::vbExclamation,
                  pu_verbindung_titel);
    return false;
}

// Switches the two buttons that start a run. Command1_Click() turns them off, and its later exits
// have to turn them on again, directly or through fehler_beim_aktualisieren() or uebergeben(); the
// exit for a program that is ending is the exception.
void Programm_Update::knoepfe(bool an)
{
    Command1->setEnabled(an);
    cmd_force_update->setEnabled(an);
}

void Programm_Update::LogMsg(const QString &text)
{
    txtStatus->setText(text);
}

// Makes the installed release count as a newer one. With version 90 installed the comparison value
// is 89, so the lowest release accepted becomes 89 + 1 = 90 and the same version can be loaded
// again.
void Programm_Update::cmd_force_update_Click()
{
    vergleichsversion_ = Public::Versionsnummer - 1;
    Command1_Click();
}

// Runs the whole update from the check to the handover. It handles events while files arrive, so
// other handlers can run in the middle of it. Files reach the staging folder for the launcher at
// the very end, after the check.
void Programm_Update::Command1_Click()
{
    // The run empties the staging folder: a second one must not start while files arrive.
    if (laeuft_ || !verbunden())
        return;
    laeuft_ = true;
    // Clears the flag on whichever return is taken. A run has many exits, and one that forgot it
    // would block further runs until the form is created anew.
    const auto ende = qScopeGuard([this] { laeuft_ = false; });
    // Leftovers of an earlier download must not mix with this one, because the launcher works on
    // what lies in this folder.
    QDir staging(Public::Update_Verzeichnis);
    for (const QString &datei : staging.entryList(QDir::Files))
        staging.remove(datei);
    lbl_update_info->setText(QStringLiteral(" "));
    knoepfe(false);
    Infotext->clear();
    Tabelle_dateien->ListItems.Clear();

    // The list goes straight into the staging folder, and dateiliste_aufbauen() is given just a
    // version and no path. The load therefore has to come first.
    const bool liste_geladen =
        online::internet_datei_laden(Public::Update_URL + Public::Update_Liste_Datei,
                                     Public::Update_Verzeichnis + Public::Update_Liste_Datei);
    // Without the list nothing is known about the server's version: saying the installed one
    // is the newest would be a guess.
    if (!liste_geladen) {
        lbl_update_info->setText(liste_fehlt_text);
        knoepfe(true);
        return;
    }
    // Everything of this run arrives in a fresh folder inside the staging folder and only the
    // checked files are moved out of it.
    QTemporaryDir laden(Public::Update_Verzeichnis + QStringLiteral("laden-XXXXXX"));
    // QTemporaryDir deletes its folder when it goes out of scope, so each return below also
    // discards what was loaded so far. It is invalid if the folder could not be created, for
    // instance without write permission.
    if (!laden.isValid()) {
        fehler_beim_aktualisieren(QStringLiteral("Der Ordner für die Update Dateien in %1 kann "
                                                 "nicht angelegt werden.")
                                      .arg(Public::Update_Verzeichnis));
        return;
    }
    // The results are not looked at here. zu_ladende_dateien() works on the same folder later, and
    // an empty answer from it ends the run with a reason.
    for (const QString &name : {neulader::manifestDatei, neulader::signaturDatei})
        online::internet_datei_laden(Public::Update_URL + name, laden.filePath(name));
    const online::Dateiliste liste = online::dateiliste_aufbauen(vergleichsversion_);
    // Once the program is ending, neither messages nor changes to the widgets make sense any more.
    if (forms::programEnding())
        return;
    if (!liste.fehler.isEmpty()) {
        lbl_update_info->setText(liste.fehler);
        fehler_beim_aktualisieren(liste.fehler);
        return;
    }
    if (!liste.versionszeile.isEmpty())
        Infotext->setPlainText(liste.versionszeile + QLatin1Char('\n') + Infotext->toPlainText());
    if (!liste.info.isEmpty())
        lbl_update_info->setText(liste.info);
    for (const QString &datei : liste.dateien)
        Tabelle_dateien->ListItems.Add(datei);

    QString historie;
    const QString historienkopie = Public::Update_Verzeichnis + Public::Update_Historie_Datei;
    // The history is optional: if it cannot be loaded, the dialog shows its heading alone.
    // readLine() drops the line ending, so a uniform one is added back.
    if (online::internet_datei_laden(Public::Update_URL + Public::Update_Historie_Datei,
                                     historienkopie)) {
        QFile f(historienkopie);
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream zeilen(&f);
            while (!zeilen.atEnd())
                historie += zeilen.readLine() + QStringLiteral("\r\n");
        }
    }

    // A step of 0 or 1 means there is nothing newer. The question to the user comes from step 2
    // on.
    if (liste.schritt <= 1) {
        lbl_update_info->setText(QStringLiteral(" Sie haben bereits die aktuellste Version."));
        knoepfe(true);
        return;
    }

    // Cleared before the dialog opens, so closing it by its title bar counts as a refusal.
    updatestart = false;
    {
        auto *dialog = new Program_Update_Msg1(*this);
        dialog->lbl_info1->setText(
            QStringLiteral("Es ist eine neue Programmversion verfügbar.\r\rverfügbare "
                           "Programmversion: ")
            + liste.server_version + QStringLiteral("   (installierte Programmversion: ")
            + QString::number(Public::Versionsnummer)
            + QStringLiteral(")\r\rVerfügbare Dateien zum aktualisieren: ")
            + QString::number(liste.dateien.size()) + QStringLiteral("\r\r\r"));
        dialog->info_history->setPlainText(
            QStringLiteral("Versionsänderungen:\n-------------------\n\n") + historie);
        // Modal: the call returns once the dialog is gone, and updatestart then holds the user's
        // answer.
        dialog->Show(forms::vbModal);
    }
    if (!updatestart) {
        knoepfe(true);
        return;
    }
    show();
    // A newer version without files gives nothing to download, so this is reported as an error and
    // not as success.
    if (liste.dateien.isEmpty()) {
        fehler_beim_aktualisieren(
            QStringLiteral("Die Update Liste nennt keine Dateien für diese Version."));
        return;
    }
    // The signed release must be newer than the installed one (the forced run takes the
    // installed one again).
    const qint64 mindest_release = qint64(vergleichsversion_) + 1;
    QString fehler;
    // Matches the names from the list with the manifest in the temporary folder. An empty result
    // means nothing may be loaded, and fehler then holds the reason for the message.
    const QList<neulader::ManifestEintrag> eintraege =
        online::zu_ladende_dateien(laden.path(), liste.dateien, mindest_release, &fehler);
    if (eintraege.isEmpty()) {
        fehler_beim_aktualisieren(fehler);
        return;
    }
    // Taken from the manifest entries and not from the list, so the check and the move below cover
    // exactly the files that were downloaded.
    QStringList namen;
    for (const neulader::ManifestEintrag &e : eintraege)
        namen << e.name;
    // herunterladen() has already put the reason into lbl_update_info, so no message box follows.
    if (!herunterladen(laden.path(), eintraege)) {
        knoepfe(true);
        return;
    }
    Infotext->setPlainText(QString::number(liste.dateien.size())
                           + QStringLiteral(" Datei Download beendet. \n\n")
                           + Infotext->toPlainText());
    // The check runs before the move, so a file that fails it does not get into the folder the
    // launcher takes its files from.
    const QString pruefung = online::update_dateien_pruefen(laden.path(), namen, mindest_release);
    if (!pruefung.isEmpty()) {
        fehler_beim_aktualisieren(pruefung);
        return;
    }
    if (!online::in_staging_uebernehmen(laden.path(), namen)) {
        fehler_beim_aktualisieren(QStringLiteral("Die geladenen Dateien konnten nicht in den "
                                                 "Update Ordner %1 verschoben werden.")
                                      .arg(Public::Update_Verzeichnis));
        return;
    }
    uebergeben();
}

// Loads the files one after another into ordner and stops at the first failure, with the reason in
// lbl_update_info. Files loaded before that remain in ordner; the caller's temporary folder
// removes them.
bool Programm_Update::herunterladen(const QString &ordner,
                                    const QList<neulader::ManifestEintrag> &dateien)
{
    const int anzahl = int(dateien.size());
    // nr starts at 1 because it is shown to the user as "1 von 3"; the list is therefore read at
    // nr - 1.
    for (int nr = 1; nr <= anzahl; ++nr) {
        const QString &name = dateien[nr - 1].name;
        Infotext->setPlainText(QStringLiteral("Download Datei: ") + name + QStringLiteral(" ( ")
                               + QString::number(nr) + QStringLiteral(" von ")
                               + QString::number(anzahl) + QStringLiteral(") Bitte warten..."));
        txtFile->setText(Public::Update_URL + name);
        progBar->setValue(0);
        LogMsg(QStringLiteral("Requesting file"));
        forms::DoEvents();
        // The callback runs for each portion received. It handles events so that the window stays
        // responsive, and returns false to break off the transfer when the program is ending.
        const inet::Ergebnis e = inet::inDateiLaden(
            txtFile->text(), QDir(ordner).filePath(name),
            [this](qint64 empfangen, qint64 gesamt) {
                LogMsg(QStringLiteral("Grabbing another chunk, length so far: ")
                       + QString::number(empfangen));
                // The server may not give a total; the bar then stays put. 300 of 1200 bytes show
                // as 25.
                if (gesamt > 0)
                    progBar->setValue(int(qRound64(double(empfangen) * 100 / double(gesamt))));
                forms::DoEvents();
                return !forms::programEnding();
            },
            // No more than the signed manifest gives: a longer answer is cut off and dropped.
            online::ladegrenze(dateien[nr - 1]));
        txtMain->setPlainText(QStringLiteral("Header: \r\nHTTP-Status ")
                              + QString::number(e.status));
        if (!e.ok) {
            LogMsg(QStringLiteral("Error"));
            lbl_update_info->setText(e.fehler);
            return false;
        }
        LogMsg(QStringLiteral("File is available"));
    }
    // Without a known total the bar has not moved, so it is set to full once the last file has
    // arrived.
    progBar->setValue(100);
    return true;
}

// Hands the checked files over to the launcher. A newly downloaded launcher is put in place first,
// so that the new one and not the old one is started.
void Programm_Update::uebergeben()
{
    // The copy is tried only if the download contained a launcher, and the message appears only if
    // the copy succeeded.
    if (QFile::exists(Public::Update_Verzeichnis + online::neulader_datei)
        && online::neulader_aus_update_uebernehmen())
        forms::MsgBox(QStringLiteral("Eine neue Version des Programm Updater wurde ebenfalls "
                                     "herunter geladen und nun vorm Aufruf kopiert. Bitte mit OK "
                                     "bestätigen um die Aktualiserung der Hauptanwendung nun zu "
                                     "starten..."),
                      forms::vbInformation);
    // Before the question, because the form stays in use after a No.
    knoepfe(true);
    // Comes before neulader_starten(), which refuses a launcher that is not executable.
    online::neulader_bereitstellen();
    const int antwort = forms::MsgBox(
        QStringLiteral("Der Download der Update Dateien wurde beendet. Das Programm muss nun erst "
                       "beendet werden die Aktualisierung durchzuführen. Fortfahren?"),
        forms::vbYesNo, QStringLiteral("Update ") + programmname());
    if (antwort == forms::vbYes) {
        if (!neulader_starten())
            neulader_fehlt();
        return;
    }
    // After a No the files stay in staging. The next time the form is loaded, the button for
    // unpacking them again appears; a new update run would delete them first.
    progBar->setValue(0);
    LogMsg(QStringLiteral("Download complete"));
}

// Starts the launcher with the main program's name and the comparison version, "90" after a normal
// run on version 90 or "89" after a forced one. This program ends only after the launcher has
// started, so on false it keeps running and the caller can tell the user.
bool Programm_Update::neulader_starten()
{
    const QString neulader = pu_programmordner() + QLatin1Char('/') + online::neulader_datei;
    // isExecutable() is also false for a missing file, so both cases lead to the same message in
    // neulader_fehlt().
    if (!QFileInfo(neulader).isExecutable()
        || !Public::programm_starten(
            neulader,
            {neulader::Aktualisierung::hauptprogramm, QString::number(vergleichsversion_)}))
        return false;
    forms::endProgram(0);
    return true;
}

// The files are still in staging, so the user is told to copy them by hand. The status reads as
// complete because the download itself succeeded.
void Programm_Update::neulader_fehlt()
{
    forms::MsgBox(QStringLiteral("Neulader zum aktualisieren der neuen Dateien nicht in ")
                      + pu_programmordner()
                      + QStringLiteral(" gefunden. Wechseln Sie bitte manuell in den Unterordner "
                                       "data/Update und kopieren die neuen Dateien von dort "
                                       "manuell."),
                  forms::vbInformation);
    progBar->setValue(0);
    LogMsg(QStringLiteral("Download complete"));
}

// Common exit for failures of a run: shows the reason with advice and then enables the buttons,
// which stay off while the box is open. It does not end the run, so the caller has to return right
// after it.
void Programm_Update::fehler_beim_aktualisieren(const QString &beschreibung)
{
    forms::MsgBox(
        QStringLiteral("Es ist eine Fehler beim Download aufgetreten. Bitte versuchen "
                       "Sie es später noch einmal.\rSollten hier immer wieder Fehler "
                       "auftreten, laden Sie bitte eine aktuelle Komplett Installation "
                       "von ")
            + online::updateumgebung().hersteller_url
            + QStringLiteral(" herunter und installieren Sie diese nach einer "
                             "vorherigen Datensicherung über das bestehende "
                             "Programmverzeichnis (")
            + pu_programmordner() + QStringLiteral(").\r\rFehler Beschreibung:") + beschreibung,
        forms::vbInformation, QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
    knoepfe(true);
}

// Applies files from an earlier download without loading anything. They are checked again before
// the launcher is started, because time may have passed since they were put there.
void Programm_Update::cmd_start_neulader_Click()
{
    // Off while the question is open; a No turns it on again.
    cmd_start_neulader->setEnabled(false);
    online::neulader_bereitstellen();
    const int antwort = forms::MsgBox(
        QStringLiteral("Die Hauptanwendung wird nun beendet und der Programm updater gestartet. "
                       "Stellen Sie sicher, dass die Hauptanwendung an keinen anderen PC noch "
                       "geöffnet ist. Bei Meldungen, dass die Hauptanwendung nicht aktualisert "
                       "werden kann, starten Sie ggf. den Rechner neu und wiederholen den "
                       "Vorgang\r\rJetzt fortfahren?"),
        forms::vbYesNo, QStringLiteral("Neue Dateien entpacken"));
    if (antwort != forms::vbYes) {
        cmd_start_neulader->setEnabled(true);
        return;
    }
    // A forced run may have lowered the value. Here the waiting files have to be newer than the
    // installed version: with 90 installed, release 91 or later.
    vergleichsversion_ = Public::Versionsnummer;
    // The list, history, manifest and signature are left out of the names, as they describe the
    // update and are not files to apply.
    const QString pruefung = online::update_dateien_pruefen(
        Public::Update_Verzeichnis, pu_bereitgestellte_dateien(), qint64(vergleichsversion_) + 1);
    if (!pruefung.isEmpty()) {
        forms::MsgBox(pruefung, forms::vbExclamation);
        return;
    }
    if (!neulader_starten())
        neulader_fehlt();
}

// Loads a single file from the address in txtFile into the staging folder, apart from the update
// run. The request has no progress callback, so the status changes when it is over.
void Programm_Update::cmdGetFile_Click()
{
    const QString name = QUrl(txtFile->text()).fileName();
    // The last part of the path becomes the file name. An address ending in a slash has none: no
    // request is sent, and a ready-made failure with status 0 takes the same error path as a
    // failed download.
    const inet::Ergebnis e = name.isEmpty()
        ? inet::Ergebnis {false, 0, QStringLiteral("Die Adresse nennt keine Datei.")}
        : inet::inDateiLaden(txtFile->text(), Public::Update_Verzeichnis + name);
    txtMain->setPlainText(QStringLiteral("Header: \r\nHTTP-Status ") + QString::number(e.status));
    if (!e.ok) {
        LogMsg(QStringLiteral("Error"));
        forms::MsgBox(e.fehler);
        return;
    }
    LogMsg(QStringLiteral("Download complete"));
}

// Asks whether the update should go ahead and stores the answer in the update form. It keeps a
// reference to that form, which therefore has to outlive the dialog.
Program_Update_Msg1::Program_Update_Msg1(Programm_Update &update)
    : lbl_info1(new QLabel(this))
    , info_history(new QTextEdit(this))
    , Picture2(new QWidget(this))
    , Label1(new QLabel(QStringLiteral("Fortfahren mit der Aktualisierung?"), Picture2))
    , cmd_ok(new QPushButton(QStringLiteral("OK"), Picture2))
    , cmd_Abbruch(new QPushButton(QStringLiteral("Abbrechen"), Picture2))
    , update_(update)
{
    setWindowTitle(QStringLiteral("Update"));
    // A window of its own and not a child of the main window's area, which is why Form_Load()
    // places it in screen coordinates.
    setMdiChild(false);
    lbl_info1->setObjectName(QStringLiteral("lbl_info1"));
    info_history->setObjectName(QStringLiteral("info_history"));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_Abbruch->setObjectName(QStringLiteral("cmd_Abbruch"));
    lbl_info1->setWordWrap(true);
    info_history->setReadOnly(true);
    connect(cmd_ok, &QPushButton::clicked, this, &Program_Update_Msg1::cmd_ok_Click);
    connect(cmd_Abbruch, &QPushButton::clicked, this, &Program_Update_Msg1::cmd_Abbruch_Click);
}

// Takes the size of the update form and arranges the parts from it. The history starts at 1800
// twips and is 3000 shorter than the window, so it ends 1200 above the bottom and leaves 200 free
// above the button strip.
void Program_Update_Msg1::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    resize(update_.size());
    const int w = width(), h = height();
    lbl_info1->setGeometry(forms::twips(240), forms::twips(240), w - forms::twips(480),
                           forms::twips(1500));
    info_history->setGeometry(forms::twips(240), forms::twips(1800), w - forms::twips(480),
                              h - forms::twips(3000));
    Picture2->setGeometry(0, h - forms::twips(1000), w, forms::twips(1000));
    Label1->setGeometry(forms::twipsRect(240, 300, 3500, 255));
    cmd_ok->setGeometry(w - forms::twips(3000), forms::twips(240), forms::twips(1300),
                        forms::twips(450));
    cmd_Abbruch->setGeometry(w - forms::twips(1600), forms::twips(240), forms::twips(1300),
                             forms::twips(450));
    // Centres the dialog over the area that holds the update form: an area 1200 wide and a dialog
    // of 480 give x = 360, which mapToGlobal() converts to the screen.
    if (QWidget *haupt = update_.container()->parentWidget())
        move(haupt->mapToGlobal(QPoint((haupt->width() - w) / 2, (haupt->height() - h) / 2)));
}

// The answer is stored before Unload(), because closing lets Command1_Click() go on and read
// updatestart.
void Program_Update_Msg1::cmd_ok_Click()
{
    update_.updatestart = true;
    Unload();
}

// Writes the refusal explicitly, with the same result as closing the window without an answer.
void Program_Update_Msg1::cmd_Abbruch_Click()
{
    update_.updatestart = false;
    Unload();
}
