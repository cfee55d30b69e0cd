/*
 * Builds, shows, deletes and mails error reports. One window lists the log files found in the work
 * folder, reads the chosen one into a text box and can remove it or send it as an attachment. The
 * file choice is worked out from the list selection anew for each action, so reading, deleting and
 * sending share no stored path. For a comment, the sending step opens a second, modal dialog,
 * which writes its result into the first window's Userhinweis before it unloads. The functions in
 * fehlerbericht turn that comment and the values of the main window into subject and body.
 */
#include "main/shell/fehlerprot.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "platform/forms/forms.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fehlerbericht {

namespace {

// Today's local date with day and month padded to two digits, so the first of March begins
// "01.03.". Subject and body both take it from here and thus share one format.
QString heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Composes the mail body with a bare CR as line end. An empty `userhinweis` still leaves its
// heading and a blank line, so the layout stays the same with or without a comment.
QString bericht_text(const QString &userhinweis)
{
    const QChar cr = QLatin1Char('\r');
    // completeBaseName() cuts off only the last suffix: "kasse.neu.exe" would be reported as
    // "kasse.neu".
    return QStringLiteral("Fehlerbericht vom ") + heute() + cr + cr
        + QStringLiteral("Mitteilung : ") + cr + userhinweis + cr + QStringLiteral("APL  : ")
        + Hauptfenster::lbl_computer_name + cr + QStringLiteral("MA   : ")
        + Hauptfenster::lbl_Mitarbeiter_Name + cr + QStringLiteral("PR_V : ")
        + QString::number(Public::Versionsnummer) + cr + QStringLiteral("PR_N : ")
        + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + cr + cr
        + QStringLiteral("DB_P : ") + Public::DB_Pfad + cr + cr + QStringLiteral("Data : ")
        + Hauptfenster::Global_Arbeitspfad + cr;
}

QString betreff()
{
    return QStringLiteral("Fehlerbericht vom ") + heute() + QStringLiteral("(Kunde: ")
        + Hauptfenster::lbl_Mandant + QLatin1Char(')');
}

// Joins the operator's words, the module and the company data with CR LF. Text "Druckt nicht" and
// module "Kasse" give "Druckt nicht", then "Modul: Kasse", then the data, each on its own line.
// Without text the result is empty: module and company data are then dropped too.
QString kommentar(const QString &text, const QString &modul, const QString &mandant_daten)
{
    if (text.isEmpty())
        return {};
    const QString crlf = QStringLiteral("\r\n");
    return text + crlf + QStringLiteral("Modul: ") + modul + crlf + mandant_daten;
}

QString mandant_daten_text()
{
    // Must come first: the Public::Mandant_ values read below are expected to be filled by this
    // call. Nothing is caught here, so an exception reaches the caller, and the checkbox handler
    // of the comment dialog deals with it.
    Public::mandant_daten_laden();
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Name: ") + Public::Mandant_Name + cr + Public::Mandant_Name2
        + QStringLiteral("Tel.: ") + Public::Mandant_Tel1 + QStringLiteral("Ort: ")
        + Public::Mandant_PLZ + QLatin1Char(' ') + Public::Mandant_Ort + cr
        + QStringLiteral("E-Mail: ") + Public::Mandant_E_Mail;
}

} // namespace fehlerbericht

// Creates the controls as children of the window, so Qt deletes them along with it. Positions are
// given in twips, 1440 to the inch, and pass through the forms helpers before Qt gets them.
fehlerprot::fehlerprot()
    : Listbox_externe_texte(new QListWidget(this))
    , Text_protokoll(new QPlainTextEdit(this))
    , cmd_fehlerprotokoll_loeschen(new QPushButton(QStringLiteral("Fehlerprotokoll löschen"), this))
    , cmd_senden(new QPushButton(QStringLiteral("Fehlerbericht senden"), this))
    , cmd_einlesen(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Fehlerprotokoll"));
    resize(forms::twips(11415), forms::twips(7500));
    const auto label = [this](const QString &name, const QString &text, const QRect &ort) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setGeometry(ort);
    };
    label(QStringLiteral("Label1"), QStringLiteral("Fehlerprotokoll auswählen"),
          forms::twipsRect(120, 120, 3000, 255));
    label(QStringLiteral("Label2"), QStringLiteral("protokollierte Fehlermeldungen"),
          forms::twipsRect(3360, 120, 4000, 255));
    label(QStringLiteral("Label3"),
          QStringLiteral("Bei Programmfehlern werden diverse Hinweise in einem Fehlerprotokoll "
                         "gesammelt. Helfen Sie die Software weiter zu verbessern, indem Sie "
                         "protokollierte Fehlermeldungen an den Hersteller senden..."),
          forms::twipsRect(120, 5400, 3000, 1500));
    Listbox_externe_texte->setObjectName(QStringLiteral("Listbox_externe_texte"));
    Listbox_externe_texte->setGeometry(forms::twipsRect(120, 420, 3000, 4800));
    Text_protokoll->setObjectName(QStringLiteral("Text_protokoll"));
    Text_protokoll->setGeometry(forms::twipsRect(3360, 420, 7800, 6000));
    cmd_fehlerprotokoll_loeschen->setObjectName(QStringLiteral("cmd_fehlerprotokoll_loeschen"));
    cmd_fehlerprotokoll_loeschen->setGeometry(forms::twipsRect(3360, 6600, 2400, 495));
    cmd_senden->setObjectName(QStringLiteral("cmd_senden"));
    cmd_senden->setGeometry(forms::twipsRect(8760, 6600, 2400, 495));
    cmd_einlesen->setObjectName(QStringLiteral("cmd_einlesen"));
    // Never visible to the operator; its click handler is the same reading step that a click in
    // the list and Form_Load use.
    cmd_einlesen->hide();

    forms::onClick(cmd_einlesen, this, [this] { cmd_einlesen_Click(); });
    forms::on(Listbox_externe_texte, &QListWidget::itemClicked, this,
              [this] { cmd_einlesen_Click(); });
    forms::onClick(cmd_fehlerprotokoll_loeschen, this,
                   [this] { cmd_fehlerprotokoll_loeschen_Click(); });
    forms::onClick(cmd_senden, this, [this] { cmd_senden_Click(); });
}

void fehlerprot::Form_Load()
{
    // Centres the container in its parent: a parent 1200 wide and a container 800 wide give x =
    // 200. Without a parent the position is left alone.
    if (QWidget *eltern = container()->parentWidget())
        container()->move((eltern->width() - container()->width()) / 2,
                          (eltern->height() - container()->height()) / 2);
    dateiliste_laden();
    cmd_einlesen_Click();
}

// Rebuilds the list from the work folder, sorted by name. The trailing * in the pattern also
// admits names with something after ".txt", such as "fehlerprotokoll.txt.1". The entries are bare
// file names, which gewaehlte_datei() relies on when it puts the folder in front.
void fehlerprot::dateiliste_laden()
{
    Listbox_externe_texte->clear();
    const QString ordner = Hauptfenster::Global_Arbeitspfad;
    // An empty path would make QDir look in the current directory and list files from there.
    if (ordner.isEmpty())
        return;
    Listbox_externe_texte->addItems(
        QDir(ordner).entryList({QStringLiteral("fehlerprotokoll.txt*")}, QDir::Files, QDir::Name));
}

// Full path of the selected log, or an empty string when nothing is selected; callers treat empty
// as nothing to do.
QString fehlerprot::gewaehlte_datei() const
{
    const QListWidgetItem *eintrag = Listbox_externe_texte->currentItem();
    // Current and selected are separate states in Qt: an item can become current, for example
    // through keyboard focus, without being selected. Both are required, so such an item is not
    // taken for a choice.
    if (!eintrag || !eintrag->isSelected())
        return {};
    return Hauptfenster::Global_Arbeitspfad + QLatin1Char('/') + eintrag->text();
}

// Shows the selected log. With no selection, or when the file cannot be opened, the text box keeps
// what it showed before; the list is enabled again in either case.
void fehlerprot::cmd_einlesen_Click()
{
    Listbox_externe_texte->setToolTip(QStringLiteral("Bericht wird geladen. Bitte warten..."));
    Listbox_externe_texte->setEnabled(false);
    const QString pfad = gewaehlte_datei();
    QFile datei(pfad);
    if (!pfad.isEmpty() && datei.open(QIODevice::ReadOnly)) {
        // The log is written in the Windows code page with CR LF.
        const QString inhalt = text::fromCp1252(datei.readAll());
        // Each piece of the split gets a CR LF, including the last, so the text ends with one more
        // line break than the file: "A", CR LF, "B" gains one after "B".
        QString text;
        for (const QString &zeile : inhalt.split(QStringLiteral("\r\n"))) {
            text += zeile + QStringLiteral("\r\n");
        }
        Text_protokoll->setPlainText(text);
    }
    Listbox_externe_texte->setToolTip(QString());
    Listbox_externe_texte->setEnabled(true);
}

// Deletes the selected file from disk and reports success or the system's error text. The list is
// not rebuilt here, so the entry remains, and the existence check turns a second click on it into
// a no-op.
void fehlerprot::cmd_fehlerprotokoll_loeschen_Click()
{
    const QString pfad = gewaehlte_datei();
    if (pfad.isEmpty() || !QFileInfo::exists(pfad))
        return;
    QFile datei(pfad);
    if (datei.remove())
        forms::MsgBox(QStringLiteral("Fehler Protokoll wurde gelöscht"),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral(" "));
    else
        forms::MsgBox(datei.errorString(), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Fehler"));
}

// Sends the selected log by mail. The connection and the file are checked before the question
// about a comment, so the operator does not type one when there is nothing to send or no way to
// send it.
void fehlerprot::cmd_senden_Click()
{
    if (!Public::internet_verbunden()) {
        forms::MsgBox(QStringLiteral("Es konnte keine Internetverbindung hergestellt werden. Wenn "
                                     "Sie sich an den Support wenden, kopieren Sie bitte das "
                                     "Fehlerprotokoll (")
                          + Hauptfenster::Global_Arbeitspfad
                          + QStringLiteral("/fehlerprotokoll.txt) manuell."),
                      forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Keine Online Verbindung"));
        return;
    }
    const QString pfad = gewaehlte_datei();
    if (pfad.isEmpty() || !QFileInfo::exists(pfad))
        return;
    // The member outlives a single send. Clearing it keeps an earlier comment out of this report
    // when the operator answers No or closes the dialog without OK.
    Userhinweis.clear();
    if (forms::MsgBox(QStringLiteral("Möchten Sie zu dem Fehlerprotokoll noch einen Kommentar für "
                                     "den Support hinzufügen?"),
                      forms::vbYesNo, QStringLiteral("Fehlerbericht senden"))
        == forms::vbYes) {
        // Has to be modal: Userhinweis is read further down, after the dialog's OK handler has
        // filled it.
        forms::instance<Support_nachricht_hinweis>()->Show(forms::vbModal);
        cmd_senden->setEnabled(false);
    }
    public2::Email email;
    email.versandart = 2;
    email.server = Public::Support_Mail_Server;
    email.port = 25;
    email.authentifizierung = 1;
    email.benutzer = Public::Support_Mail_User;
    email.passwort = Public::Support_Mail_Passwort;
    email.ssl = 1;
    email.zeitlimit = 15;
    email.absender = Public::Support_Mail_Absender;
    // Turns a list separated by semicolons into one separated by commas: "A;B " becomes "A,B". The
    // replacement works on a copy, because replace() changes its string and the shared setting
    // must stay as it is.
    email.empfaenger = QString(Public::Support_Mail_Empfaenger)
                           .replace(QLatin1Char(';'), QLatin1Char(','))
                           .trimmed();
    email.betreff = fehlerbericht::betreff();
    email.text = fehlerbericht::bericht_text(Userhinweis);
    // The attachment is the file on disk, not the contents of Text_protokoll.
    email.anhaenge = {pfad};
    // The returned text is shown as it is, whatever the outcome; this function does not tell
    // success from failure.
    const QString antwort = public2::email_senden(email);
    forms::MsgBox(antwort, forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Rückmeldung senden"));
    cmd_senden->setEnabled(true);
}

// Asks for a comment, the module concerned and, by choice, the company data. The result goes to
// the loaded fehlerprot window, not to a return value, and only through the OK button.
Support_nachricht_hinweis::Support_nachricht_hinweis()
    : Combo_Modul(new forms::ComboBox(this))
    , Text1(new QPlainTextEdit(this))
    , Check_mandant_variablen(new QCheckBox(
          QStringLiteral("Angaben zu Ihrer Person mit einfügen. (Aktivieren Sie diese Option nuw, "
                         "wenn Sie mit der Übermittlung Ihrer Daten einverstanden sind!)"),
          this))
    , Label_Mandant_Daten(new QLabel(QStringLiteral("Info zur Person"), this))
    , cmd_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setWindowTitle(QStringLiteral("Nachricht"));
    setMdiChild(false);
    setFixedSize(forms::twips(7200), forms::twips(6000));
    auto *frage =
        new QLabel(QStringLiteral("In welchem Programm Modul sind Probleme aufgetreten?"), this);
    frage->setObjectName(QStringLiteral("Label1"));
    frage->setGeometry(forms::twipsRect(120, 120, 6900, 255));
    auto *hinweis = new QLabel(
        QStringLiteral("Wenn Angaben zur eigenen Person mit übermittelt werden können Sie eine "
                       "Rückmeldung und  Lösungsvorschläge zu Ihrem gemeldeten Problem erhalten."),
        this);
    hinweis->setObjectName(QStringLiteral("Label2"));
    hinweis->setWordWrap(true);
    hinweis->setGeometry(forms::twipsRect(120, 4800, 5400, 600));
    Combo_Modul->setObjectName(QStringLiteral("Combo_Modul"));
    Combo_Modul->setGeometry(forms::twipsRect(120, 420, 3600, 315));
    // The captions contain umlauts, hence the conversion with fromUtf8 below. The chosen caption
    // goes into the report word for word, so renaming an entry also changes what the reports say.
    for (const char *modul : {"Allgemein",
                              "Kasse",
                              "Lagerverkauf",
                              "Angebote und Aufträge",
                              "Artikelverwaltung",
                              "Kundenverwaltung",
                              "Artikelsuche",
                              "Kundensuche",
                              "Bestellung",
                              "Kassenbuch",
                              "Texteditor",
                              "E-mail Versand",
                              "Termine",
                              "Konfiguration",
                              "Datenexport",
                              "Datenimport",
                              "Rechnungsabschluss",
                              "Lieferanten",
                              "Versandscheine drucken",
                              "Bar Code Etiketten Druck",
                              "ISDN Anruferkennung",
                              "Mitarbeiterverwaltung",
                              "Rechnungsverwaltung",
                              "Lieferscheinverwaltung",
                              "Zahlungseingänge"})
        Combo_Modul->AddItem(QString::fromUtf8(modul));
    // Preselects "Allgemein", so a report has a module even if the operator picks none.
    Combo_Modul->setListIndex(0);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(forms::twipsRect(120, 840, 6900, 1800));
    Check_mandant_variablen->setObjectName(QStringLiteral("Check_mandant_variablen"));
    Check_mandant_variablen->setGeometry(forms::twipsRect(120, 2760, 6900, 500));
    Label_Mandant_Daten->setObjectName(QStringLiteral("Label_Mandant_Daten"));
    Label_Mandant_Daten->setGeometry(forms::twipsRect(120, 3360, 6900, 1300));
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(forms::twipsRect(5760, 4920, 1215, 495));

    // The label is display and store in one: OK sends exactly what it shows. Ticking loads the
    // company data into it, and unticking empties it, which withdraws them from the report.
    forms::onClick(Check_mandant_variablen, this, [this] {
        try {
            Label_Mandant_Daten->setText(Check_mandant_variablen->isChecked()
                                             ? fehlerbericht::mandant_daten_text()
                                             : QString());
        } catch (...) {
            // The company data are optional in the report.
        }
    });
    // Hands the comment over before unloading, while the controls can still be read. If fehlerprot
    // is not loaded, the text is discarded and the dialog just closes.
    forms::onClick(cmd_ok, this, [this] {
        if (forms::isInstanceLoaded<fehlerprot>())
            forms::instance<fehlerprot>()->Userhinweis = fehlerbericht::kommentar(
                Text1->toPlainText(), Combo_Modul->currentText(), Label_Mandant_Daten->text());
        Unload();
    });
}

void Support_nachricht_hinweis::Form_Load()
{
    // Removes the caption set in the constructor. OK passes on whatever the label holds, so "Info
    // zur Person" would otherwise end up in the report as company data.
    Label_Mandant_Daten->clear();
}
