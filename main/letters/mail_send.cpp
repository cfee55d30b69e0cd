/*
 * Builds the window for writing and sending one mail, with a second view listing the stored outbox
 * mails of the current company. The chosen account's settings are loaded into read-only and partly
 * hidden boxes; cmdSend_Click reads them back from there and sends either the composer's mail or
 * the outbox, depending on which view is showing. Other code hands a finished mail to
 * uebergabe_zeigen, which loads the account, fills the composer and learns from versendet whether
 * that mail went out. Senden_aktiv marks a running send and doubles as its cancel signal. File
 * dialogs return their paths through callbacks registered in Form_Load and removed in Form_Unload.
 */
#include "main/letters/mail_send.h"

#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/letters/mail_Kontoverwaltung.h"
#include "main/letters/mail_send_Adressauswahl.h"
#include "main/letters/mailkonten.h"
#include "main/letters/mailversand.h"
#include "platform/ado/connection.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/webbrowsercontrol.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>

namespace {

// The hooks live in a function-local static, so they exist from the first call on, whatever the
// order in which other statics are initialised. Each hook may be empty and is tested before it is
// called.
mail_send::Umgebung &umgebung()
{
    static mail_send::Umgebung u;
    return u;
}

// Section in the ini file for the three check boxes. The keys are the boxes' object names, so
// renaming a box loses its saved state.
const QString ini_abschnitt = QStringLiteral("mail_send");

QLabel *beschriftung(QWidget *eltern, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    return l;
}

} // namespace

// Replaces the whole set of hooks at once; a hook left empty in u is empty afterwards, even if it
// was set before.
void mail_send::umgebung_setzen(Umgebung u)
{
    umgebung() = std::move(u);
}

// Creates the widgets at start positions given in twips (1440 to the inch); Form_Resize later
// recomputes most of the layout. The signals are connected last, so no handler can run while one
// of the widget pointers is still unset.
mail_send::mail_send()
{
    using forms::twipsRect;
    setWindowTitle(QStringLiteral("E-Mail senden"));
    // The window is still hidden here, so Qt holds the resize event back until it is shown. That
    // matters because Form_Resize uses widgets that are created only further down.
    resize(forms::twips(15000), forms::twips(10500));

    Frame_Send_Daten =
        Public::platziert(new QWidget(this), "Frame_Send_Daten", twipsRect(120, 60, 14700, 900));
    Label_Mail_konto_edit =
        Public::platziert(new QLabel(QStringLiteral("E-Mail Konto:"), Frame_Send_Daten),
                          "Label_Mail_konto_edit", twipsRect(60, 60, 1300, 255));
    Label_Mail_konto_edit->setToolTip(QStringLiteral("Doppelklick: E-Mail Konten bearbeiten"));
    MAIL_KONTO = Public::platziert(new QComboBox(Frame_Send_Daten), "MAIL_KONTO",
                                   twipsRect(1400, 30, 3000, 315));
    // Must be editable: mailkonto_einstellungen_laden writes the account text with setEditText,
    // which has no effect on a combo box that is not editable.
    MAIL_KONTO->setEditable(true);
    Check_lesebestaetigung =
        Public::platziert(new QCheckBox(QStringLiteral("Lesebestätigung "
                                                       "anfordern"),
                                        Frame_Send_Daten),
                          "Check_lesebestaetigung", twipsRect(4600, 30, 2800, 255));
    Check_uebermittlungsbestaetigung = Public::platziert(
        new QCheckBox(QStringLiteral("Übermittlungsbestätigung"), Frame_Send_Daten),
        "Check_uebermittlungsbestaetigung", twipsRect(4600, 330, 2800, 255));
    beschriftung(Frame_Send_Daten, QStringLiteral("sichere Verbindung (SSL):"),
                 twipsRect(7600, 60, 2800, 255));
    // What the account says; a send without it goes unencrypted.
    txtSSL = Public::platziert(new QLineEdit(QStringLiteral("0"), Frame_Send_Daten), "txtSSL",
                               twipsRect(10400, 30, 500, 285));
    txtSSL->setReadOnly(true);
    cmdSend = Public::platziert(new QPushButton(QStringLiteral("senden"), Frame_Send_Daten),
                                "cmdSend", twipsRect(13200, 60, 1400, 600));
    cmdSend->setToolTip(QStringLiteral("E-Mail sofort senden"));
    cmd_ABBRUCH = Public::platziert(new QPushButton(QStringLiteral("Abbruch"), Frame_Send_Daten),
                                    "cmd_ABBRUCH", twipsRect(11700, 60, 1400, 600));

    Picture1 =
        Public::platziert(new QWidget(Frame_Send_Daten), "Picture1", twipsRect(60, 390, 4400, 480));
    // These read-only boxes are more than display: cmdSend_Click takes server, user, sender,
    // password, auth and port from them, including the ones hidden below. What they hold at the
    // moment of the click is what the send uses.
    const auto kontofeld = [this](const char *name, int links, int breite) {
        auto *f = Public::platziert(new QLineEdit(QStringLiteral("-"), Picture1), name,
                                    forms::twipsRect(links, 120, breite, 285));
        f->setReadOnly(true);
        return f;
    };
    txtServer = kontofeld("txtServer", 0, 1500);
    txtUsername = kontofeld("txtUsername", 1560, 1400);
    txtMailFrom = kontofeld("txtMailFrom", 3000, 1400);
    txtpassword = kontofeld("txtpassword", 0, 100);
    txtpassword->setEchoMode(QLineEdit::Password);
    txtpassword->hide();
    txtAuth = kontofeld("txtAuth", 0, 100);
    txtAuth->setText(QString());
    txtAuth->hide();
    txtPort = kontofeld("txtPort", 0, 100);
    txtPort->setText(QString());
    txtPort->hide();
    for (QLineEdit *f : {txtServer, txtUsername, txtpassword})
        f->setToolTip(QStringLiteral("Kann in den Einstellungen geändert werden..."));

    Picture_UEBERSICHT = Public::platziert(new QWidget(this), "Picture_UEBERSICHT",
                                           twipsRect(120, 1080, 1440, 2000));
    Neue_E_Mail =
        Public::platziert(new QPushButton(QStringLiteral("Neue E Mail"), Picture_UEBERSICHT),
                          "Neue_E_Mail", twipsRect(0, 0, 1440, 600));
    cmd_Postausgang =
        Public::platziert(new QPushButton(QStringLiteral("Postausgang"), Picture_UEBERSICHT),
                          "cmd_Postausgang", twipsRect(0, 700, 1440, 600));

    Picture_Neue_E_Mail = Public::platziert(new QWidget(this), "Picture_Neue_E_Mail",
                                            twipsRect(1680, 960, 13020, 7600));
    QWidget *p = Picture_Neue_E_Mail;
    auto *lblAn = beschriftung(p, QStringLiteral("Empfänger"), twipsRect(0, 0, 1200, 255));
    lblAn->setToolTip(QStringLiteral("mehrere Empfänger getrennt durch ein Komma (\",\") "
                                     "angeben."));
    txtSendTo = Public::platziert(new QLineEdit(p), "txtSendTo", twipsRect(1300, 0, 6500, 285));
    cmd_E_Mail_Adresse_auswaehlen =
        Public::platziert(new QPushButton(QStringLiteral("..."), p),
                          "cmd_E_Mail_Adresse_auswaehlen", twipsRect(7860, 0, 360, 285));
    cmd_E_Mail_Adresse_auswaehlen->setToolTip(
        QStringLiteral("bereits existierenden Kunden suchen..."));
    beschriftung(p, QStringLiteral("Kopie (CC)"), twipsRect(0, 360, 1200, 255));
    txtCC = Public::platziert(new QLineEdit(p), "txtCC", twipsRect(1300, 360, 6900, 285));
    beschriftung(p, QStringLiteral("Kopie  (BCC)"), twipsRect(0, 720, 1200, 255));
    txtBCC = Public::platziert(new QLineEdit(p), "txtBCC", twipsRect(1300, 720, 6900, 285));
    Check_Kopie_an_eigene_Adresse =
        Public::platziert(new QCheckBox(QStringLiteral("Kopie an eigene E-Mail Adresse"), p),
                          "Check_Kopie_an_eigene_Adresse", twipsRect(1300, 1050, 3600, 255));
    beschriftung(p, QStringLiteral("Betreff:"), twipsRect(0, 1350, 1200, 255));
    txtMessageSubject =
        Public::platziert(new QLineEdit(p), "txtMessageSubject", twipsRect(1300, 1350, 6900, 285));
    Dateianhang =
        Public::platziert(new forms::ListView(p), "Dateianhang", twipsRect(8300, 0, 4600, 1300));
    // The file name is the item's own text and the full path is SubItems(1); anhaenge() and
    // Dateianhang_DblClick depend on this order.
    Dateianhang->ColumnHeaders.Add(QStringLiteral("Datei"), 1800);
    Dateianhang->ColumnHeaders.Add(QStringLiteral("Datei Anhang"), 2700);
    cmd_datei_hinzufuegen =
        Public::platziert(new QPushButton(QStringLiteral("+"), p), "cmd_datei_hinzufuegen",
                          twipsRect(8300, 1320, 400, 300));
    cmd_datei_hinzufuegen->setToolTip(QStringLiteral("Datei zur E-Mail hinzufügen"));
    Cmd_anhang_loeschen = Public::platziert(new QPushButton(QStringLiteral("X"), p),
                                            "Cmd_anhang_loeschen", twipsRect(8720, 1320, 400, 300));
    cmd_Mail_in_postausgang_verschieben =
        Public::platziert(new QPushButton(QStringLiteral("Postausgang"), p),
                          "cmd_Mail_in_postausgang_verschieben", twipsRect(9300, 1320, 1400, 300));
    cmd_Mail_in_postausgang_verschieben->setToolTip(QStringLiteral("E-Mail in Postausgang "
                                                                   "ablegen"));
    cmd_text_oeffnen = Public::platziert(new QPushButton(QStringLiteral("Öffnen"), p),
                                         "cmd_text_oeffnen", twipsRect(6200, 1700, 900, 300));
    cmd_text_oeffnen->setToolTip(QStringLiteral("Vorlage öffnen"));
    cmd_text_speichern = Public::platziert(new QPushButton(QStringLiteral("Sichern"), p),
                                           "cmd_text_speichern", twipsRect(7160, 1700, 900, 300));
    cmd_text_speichern->setToolTip(QStringLiteral("Vorlage speichern"));
    cmd_drucken = Public::platziert(new QPushButton(QStringLiteral("Druck"), p), "cmd_drucken",
                                    twipsRect(8120, 1700, 900, 300));
    cmd_drucken->setToolTip(QStringLiteral("Drucken"));
    SSTab_Ansicht =
        Public::platziert(new QTabBar(p), "SSTab_Ansicht", twipsRect(0, 1680, 6000, 375));
    SSTab_Ansicht->addTab(QStringLiteral("Text"));
    SSTab_Ansicht->addTab(QStringLiteral("HTML"));
    SSTab_Ansicht->addTab(QStringLiteral("HTML-Vorschau"));
    // The three bodies lie on the same rectangle; SSTab_Ansicht_Click makes exactly one of them
    // visible.
    const QRect koerper = twipsRect(0, 2100, 13000, 5400);
    txtMessageText = Public::platziert(new QPlainTextEdit(p), "txtMessageText", koerper);
    txtMessageHTML = Public::platziert(new QPlainTextEdit(p), "txtMessageHTML", koerper);
    WebBrowser = Public::platziert(new forms::WebBrowserControl(p), "WebBrowser", koerper);

    // Occupies the same place as the composer panel. Whether this list is hidden is also the state
    // that decides what "senden" sends, see outbox_sichtbar().
    Tabelle_Postausgang = Public::platziert(new forms::ListView(this), "Tabelle_Postausgang",
                                            twipsRect(1680, 960, 13020, 7600));
    // The first column is the item's text, the others are SubItems 1 to 8 in this order. The ID
    // therefore sits in SubItems(8), where deleting reads it, so a new column in between shifts
    // the indexes used in postausgang_fuellen and Tabelle_Postausgang_KeyPress.
    for (const char *k :
         {"Name", "E-Mail", "CC", "BCC", "Betreff", "Text", "Html", "Dateianhang", "ID"})
        Tabelle_Postausgang->ColumnHeaders.Add(QString::fromUtf8(k), 1400);
    Tabelle_Postausgang->setToolTip(QStringLiteral("d Tastendruck= markierten Eintrag löschen, "
                                                   "SHIFT + D = Alle löschen"));
    Tabelle_Postausgang->hide();

    lblStatus =
        Public::platziert(new QPlainTextEdit(this), "lblStatus", twipsRect(0, 8700, 14875, 1300));
    lblStatus->setReadOnly(true);

    forms::onClick(cmdSend, this, [this] { cmdSend_Click(); });
    forms::onClick(cmd_ABBRUCH, this, [this] { cmd_ABBRUCH_Click(); });
    forms::onClick(cmd_Postausgang, this, [this] { cmd_Postausgang_Click(); });
    forms::onClick(Neue_E_Mail, this, [this] { Neue_E_Mail_Click(); });
    forms::onClick(cmd_Mail_in_postausgang_verschieben, this,
                   [this] { cmd_Mail_in_postausgang_verschieben_Click(); });
    forms::on(Tabelle_Postausgang, &forms::ListView::KeyPress, this,
              [this](int &k) { Tabelle_Postausgang_KeyPress(k); });
    forms::onClick(cmd_E_Mail_Adresse_auswaehlen, this,
                   [this] { cmd_E_Mail_Adresse_auswaehlen_Click(); });
    forms::onClick(cmd_datei_hinzufuegen, this, [this] { cmd_datei_hinzufuegen_Click(); });
    forms::onClick(Cmd_anhang_loeschen, this, [this] { Cmd_anhang_loeschen_Click(); });
    forms::onClick(Check_Kopie_an_eigene_Adresse, this,
                   [this] { Check_Kopie_an_eigene_Adresse_Click(); });
    forms::onClick(cmd_text_oeffnen, this, [this] { cmd_text_oeffnen_Click(); });
    forms::onClick(cmd_text_speichern, this, [this] { cmd_text_speichern_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::on(Dateianhang, &forms::ListView::DblClick, this, [this] { Dateianhang_DblClick(); });
    // currentChanged also fires when code changes the tab, but not when the index stays the same.
    // That is why Form_Load and cmd_text_oeffnen_Click call SSTab_Ansicht_Click themselves.
    forms::on(SSTab_Ansicht, &QTabBar::currentChanged, this, [this] { SSTab_Ansicht_Click(); });
    // activated fires only when the user picks an entry, so filling the list in
    // mailkonten_liste_laden does not trigger a reload of the account.
    forms::on(MAIL_KONTO, &QComboBox::activated, this, [this] { MAIL_KONTO_Click(); });
    // A QLabel has no double-click signal; eventFilter catches the event instead.
    Label_Mail_konto_edit->installEventFilter(this);
}

mail_send::~mail_send() = default;

// Restores the saved state and loads the account. The check boxes come first, because
// mailkonto_einstellungen_laden puts the own address into BCC when the copy box is ticked. The
// account list comes before the settings, because clearing the combo box would wipe the account
// text they set.
void mail_send::Form_Load()
{
    if (umgebung().taskmanager)
        umgebung().taskmanager(fenstername);
    AUTOMATISCH_SCHLIESSEN = false;
    cmd_ABBRUCH->hide();
    // A stored "1" ticks the box; a missing or non-numeric entry gives 0 through Val and leaves it
    // unticked.
    const auto haken = [](QCheckBox *box) {
        box->setChecked(text::Val(Public::config_ini_lesen(ini_abschnitt, box->objectName())) != 0);
    };
    haken(Check_Kopie_an_eigene_Adresse);
    haken(Check_uebermittlungsbestaetigung);
    haken(Check_lesebestaetigung);
    // The dialog delivers the chosen path through the first callback; the second one tells it the
    // current tab. Both capture this, so each target registered here needs its counterpart in
    // Form_Unload.
    Public::dateiziel_registrieren(Public::Dateidialog::Oeffnen, fenstername,
                                   {[this](const QString &p) { DATEI_OEFFNEN = p; },
                                    [this] {
                                        return SSTab_Ansicht->currentIndex();
                                    }});
    Public::dateiziel_registrieren(Public::Dateidialog::Speichern, fenstername,
                                   {[this](const QString &p) { DATEI_SPEICHERN = p; },
                                    [this] {
                                        return SSTab_Ansicht->currentIndex();
                                    }});
    // Attachments have a target of their own, so that a file picked for the mail goes straight to
    // anhang_hinzufuegen and leaves DATEI_OEFFNEN, which belongs to the templates, untouched.
    Public::dateiziel_registrieren(Public::Dateidialog::Oeffnen,
                                   QStringLiteral("mail_send_Datei_hinzufuegen"),
                                   {[this](const QString &p) { anhang_hinzufuegen(p); }, {}});
    mailkonten_liste_laden();
    mailkonto_einstellungen_laden();
    // Sets the visibility of the three bodies for the first time; the tabs were added before the
    // signal was connected.
    SSTab_Ansicht_Click();
}

// Returning true consumes the double click on the account label; everything else goes on to the
// base class.
bool mail_send::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Label_Mail_konto_edit && ereignis->type() == QEvent::MouseButtonDblClick) {
        Label_Mail_konto_edit_DblClick();
        return true;
    }
    return forms::Form::eventFilter(objekt, ereignis);
}

void mail_send::neue_mail_beginnen()
{
    // Nothing of an earlier mail stays: a mass mail's BCC or an attachment would go along unseen.
    Neue_E_Mail_Click();
    for (QLineEdit *f : {txtSendTo, txtCC, txtMessageSubject})
        f->clear();
    // BCC is not simply cleared like the others: with the copy box ticked, a new mail starts with
    // the own address of the account loaded last.
    txtBCC->setText(Check_Kopie_an_eigene_Adresse->isChecked() ? eigene_Mail_Adresse : QString());
    txtMessageText->clear();
    txtMessageHTML->clear();
    Dateianhang->ListItems.Clear();
    SSTab_Ansicht->setCurrentIndex(0);
}

// Fills the composer from a handed-over mail, after emptying it so that no field of the previous
// one survives. An empty bericht_datei leaves the text tab in front, and an empty anhang_pfad adds
// no attachment.
void mail_send::uebernehmen(const QString &an, const QString &betreff, const QString &text,
                            const QString &html, const QString &bericht_datei,
                            const QString &anhang_pfad)
{
    neue_mail_beginnen();
    txtSendTo->setText(an);
    txtMessageSubject->setText(betreff);
    txtMessageText->setPlainText(text);
    txtMessageHTML->setPlainText(html);
    if (!bericht_datei.isEmpty()) {
        // The tab has to change before Navigate: the change runs SSTab_Ansicht_Click, which loads
        // the HTML body into the browser. In the reverse order that preview would replace the
        // report.
        SSTab_Ansicht->setCurrentIndex(2);
        WebBrowser->Navigate(bericht_datei);
    }
    if (!anhang_pfad.isEmpty())
        anhang_hinzufuegen(anhang_pfad);
}

// Shows a handed-over mail and returns whether that very mail was sent. Without sofort_senden the
// call blocks until the modal window closes; with it the mail is sent at once, and the window
// closes itself only on success. After a failure it stays open and the result is false.
bool mail_send::uebergabe_zeigen(const public2::MailFensterUebergabe &u)
{
    VERWENDUNG_ART_UEBERGABE = u.verwendungArt;
    // An empty KUNDE_ID means no customer; cmd_datei_hinzufuegen_Click then leaves the start
    // folder alone.
    KUNDE_ID = u.kunde_id > 0 ? QString::number(u.kunde_id) : QString();
    // Has to come before uebernehmen, which takes the own address for BCC from the account loaded
    // here.
    mailkonto_einstellungen_laden();
    uebernehmen(u.empfaenger, u.betreff, u.text, u.html, u.berichtDatei, u.anhangPfad);
    versendet = false;
    AUTOMATISCH_SCHLIESSEN = false;
    if (!u.sofort_senden) {
        Show(forms::vbModal);
        return versendet;
    }
    Show();
    // Set after Show(), because Form_Load resets the flag to false.
    AUTOMATISCH_SCHLIESSEN = true;
    // uebernehmen has already hidden the outbox list, so this sends the composer's mail and not
    // the stored ones.
    cmdSend_Click();
    return versendet;
}

// Saves the three check boxes and removes the dialog targets. Their callbacks point at this window
// and must not be called once it is gone.
void mail_send::Form_Unload(bool &)
{
    for (QCheckBox *box :
         {Check_Kopie_an_eigene_Adresse, Check_uebermittlungsbestaetigung, Check_lesebestaetigung})
        Public::config_ini_schreiben(ini_abschnitt, box->objectName(),
                                     box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen, fenstername);
    Public::dateiziel_entfernen(Public::Dateidialog::Speichern, fenstername);
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                QStringLiteral("mail_send_Datei_hinzufuegen"));
    if (umgebung().task_kill)
        umgebung().task_kill(fenstername);
}

bool mail_send::outbox_sichtbar() const
{
    // isHidden() reports only whether the list itself was hidden. isVisible() would also be false
    // while the window as a whole is not on screen, and would then give the wrong view.
    return !Tabelle_Postausgang->isHidden();
}

// The fields are filled by position. The first six are all strings, so a swapped pair would still
// compile and send, for example, the BCC addresses as CC.
mailversand::Entwurf mail_send::entwurf() const
{
    return {txtSendTo->text(),
            txtCC->text(),
            txtBCC->text(),
            txtMessageSubject->text(),
            txtMessageText->toPlainText(),
            txtMessageHTML->toPlainText(),
            anhaenge()};
}

QStringList mail_send::anhaenge() const
{
    QStringList pfade;
    // ListItems counts from 1, not from 0.
    for (int i = 1; i <= Dateianhang->ListItems.Count(); ++i)
        pfade << Dateianhang->ListItems(i)->SubItems(1);
    return pfade;
}

// Adds a file with its name for display and its path for sending. A path that is missing or is a
// folder is dropped without a message; the same file added twice is listed twice.
void mail_send::anhang_hinzufuegen(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return;
    forms::ListItem *item = Dateianhang->ListItems.Add(QFileInfo(pfad).fileName());
    item->setSubItems(1, pfad);
}

void mail_send::protokoll(const QString &eintrag)
{
    // In the order things happen, the newest line last and in sight.
    lblStatus->appendPlainText(eintrag);
}

// Puts back the three things cmdSend_Click changes at its start: the button, the flag and the
// cancel button. Each way out after that point has to pass through here, otherwise the next click
// would be refused as a running send.
void mail_send::idle()
{
    cmdSend->setEnabled(true);
    Senden_aktiv = false;
    cmd_ABBRUCH->hide();
}

// Sends what is in view and counts failures. A failure of any kind ends with the log in a message
// and the window left open; only a sent composer mail sets versendet and may close the window.
void mail_send::cmdSend_Click()
{
    // Needed although the button is disabled: uebergabe_zeigen calls this method directly, and the
    // outbox run handles user input through DoEvents while it is sending.
    if (Senden_aktiv)
        return; // a send is running
    // Read once, because the user can switch views during an outbox run; the run must not change
    // its kind halfway.
    const bool outbox = outbox_sichtbar();
    // One address in any of the three fields is enough, so a mail with only BCC recipients passes.
    // The outbox needs no check here, since its mails carry their own recipients.
    if (!outbox && txtSendTo->text().isEmpty() && txtCC->text().isEmpty()
        && txtBCC->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte mindestens einen Empfänger angeben!"),
                      forms::vbExclamation, QStringLiteral("Keine E-Mail Adresse eingegeben"));
        return;
    }
    cmd_ABBRUCH->show();
    cmdSend->setEnabled(false);
    Senden_aktiv = true;
    // Starts the log afresh, so that the failure message at the end quotes only the lines of this
    // run.
    lblStatus->clear();

    // A copy of the settings for the whole run; picking another account while the outbox is being
    // sent does not affect the mails still to come.
    mailversand::Sendeeinstellungen s;
    s.server = txtServer->text();
    s.port = txtPort->text();
    s.auth = txtAuth->text();
    s.benutzer = txtUsername->text();
    s.passwort = txtpassword->text();
    s.absender = txtMailFrom->text();
    s.ssl = txtSSL->text();
    s.lesebestaetigung = Check_lesebestaetigung->isChecked();
    s.zustellbericht = Check_uebermittlungsbestaetigung->isChecked();

    int fehler = 0;
    bool einzelmail_versendet = false;
    // A database or standard exception becomes one log line and one failure. Control then still
    // reaches idle() below instead of leaving the window in its sending state.
    try {
        if (outbox) {
            fehler = postausgang_senden(s);
        } else {
            const mailversand::Entwurf e = entwurf();
            // A rejected draft is not a failed send: the window goes back to idle without the
            // failure message, and versendet stays as it was.
            if (!mailversand::einzelmail_pruefen(e, s)) {
                idle();
                return;
            }
            protokoll(QStringLiteral("Verbindung wird aufgebaut ..."));
            QString hinweis;
            const QString ergebnis = mailversand::senden(e, s, &hinweis);
            protokoll(ergebnis);
            if (!hinweis.isEmpty())
                protokoll(hinweis);
            // senden returns a text, not a flag; the text goes to the log as it is, and
            // erfolgreich decides what it means.
            einzelmail_versendet = mailversand::erfolgreich(ergebnis);
            if (!einzelmail_versendet)
                ++fehler;
        }
    } catch (const ado::Error &f) {
        protokoll(f.description);
        ++fehler;
    } catch (const std::exception &f) {
        protokoll(QString::fromStdString(f.what()));
        ++fehler;
    }
    // Judged by the sender's results: after any failure the window stays open with the mail.
    if (fehler > 0) {
        idle();
        mailversand::fehler_melden(lblStatus->toPlainText());
        return;
    }
    // Only the mail in the composer counts as sent: an outbox run, also an empty one, is not
    // the handed-over mail.
    if (einzelmail_versendet)
        versendet = true;
    idle();
    // Both conditions are needed: a window the user opened stays open after a send, and an
    // automatic one stays open if its mail did not go out.
    if (AUTOMATISCH_SCHLIESSEN && einzelmail_versendet)
        Unload();
}

// Sends the stored mails of the current company and returns the number of failures. An empty
// outbox or a "no" to the question returns 0, which the caller treats as a run without failure.
int mail_send::postausgang_senden(const mailversand::Sendeeinstellungen &s)
{
    // Refreshes the list first, so that the number in the question is the current one and not that
    // of an older display.
    postausgang_fuellen();
    const int n = Tabelle_Postausgang->ListItems.Count();
    if (n == 0
        || forms::MsgBox(QStringLiteral("Es befinden sich %1 E-Mails im Postausgang. Sollen "
                                        "diese nun  gesendet werden?")
                             .arg(n),
                         forms::vbYesNo, QStringLiteral(" "))
            != forms::vbYes)
        return 0;
    // The mails are read again from the database rather than from the table, whose cells are only
    // text for display. If reading fails, that counts as one failure and the run goes on with an
    // empty list.
    std::vector<mailversand::Postausgangszeile> zeilen;
    int fehler = 0;
    try {
        zeilen = mailversand::liste(Hauptfenster::AKT_MANDANT_ID);
    } catch (const ado::Error &f) {
        protokoll(f.description);
        ++fehler;
    }
    bool abgebrochen = false;
    // The first callback writes progress to the log, the second decides whether to go on. DoEvents
    // lets a click on "Abbruch" through; cmd_ABBRUCH_Click then clears Senden_aktiv, and the
    // callback returns false.
    fehler += mailversand::postausgang_senden(
        zeilen, s, [this](const QString &z) { protokoll(z); },
        [this, &abgebrochen] {
            forms::DoEvents();
            abgebrochen = !Senden_aktiv;
            return !abgebrochen;
        });
    if (!abgebrochen)
        postausgang_fuellen();
    return fehler;
}

// Does not stop anything itself: it clears Senden_aktiv, and the outbox run notices that at its
// next check. The buttons are set as in idle(), so the window looks ready at once.
void mail_send::cmd_ABBRUCH_Click()
{
    if (!Senden_aktiv)
        return;
    if (forms::MsgBox(QStringLiteral("Senden abbrechen?"), forms::vbYesNo, QStringLiteral("Frage"))
        == forms::vbYes) {
        cmd_ABBRUCH->hide();
        Senden_aktiv = false;
        cmdSend->setEnabled(true);
    }
}

// Switches only the view; the text of the composer is kept. neue_mail_beginnen is the one that
// empties it.
void mail_send::Neue_E_Mail_Click()
{
    Picture_Neue_E_Mail->show();
    Tabelle_Postausgang->hide();
}

void mail_send::cmd_Postausgang_Click()
{
    Picture_Neue_E_Mail->hide();
    Tabelle_Postausgang->show();
    postausgang_fuellen();
}

// Rebuilds the table from the database. The rows are cleared before reading, so a failed read
// shows an empty list and not outdated entries.
void mail_send::postausgang_fuellen()
{
    Tabelle_Postausgang->ListItems.Clear();
    std::vector<mailversand::Postausgangszeile> zeilen;
    try {
        zeilen = mailversand::liste(Hauptfenster::AKT_MANDANT_ID);
    } catch (const ado::Error &) {
        return; // a missing table lists nothing
    }
    for (const auto &z : zeilen) {
        forms::ListItem *item = Tabelle_Postausgang->ListItems.Add(z.name);
        item->setSubItems(1, z.mail.an);
        item->setSubItems(2, z.mail.kopie);
        item->setSubItems(3, z.mail.blindkopie);
        item->setSubItems(4, z.mail.betreff);
        item->setSubItems(5, z.mail.text);
        item->setSubItems(6, z.mail.html);
        QString anhaenge;
        // For display only, with a semicolon after each path: a.pdf and b.pdf become
        // "a.pdf;b.pdf;".
        for (const QString &a : z.mail.anhaenge)
            anhaenge += a + QLatin1Char(';');
        item->setSubItems(7, anhaenge);
        // The key for deleting: an id of 42 is kept as the text "42" and turned back into a number
        // in Tabelle_Postausgang_KeyPress.
        item->setSubItems(8, QString::number(z.id));
    }
}

// Stores the composer's mail in the outbox and empties the composer only when that has worked.
// After an error everything stays in the fields, so the mail is not lost.
void mail_send::cmd_Mail_in_postausgang_verschieben_Click()
{
    const mailversand::Entwurf e = entwurf();
    if (!mailversand::ablage_pruefen(e, txtMailFrom->text()))
        return;
    QString fehler;
    // Both kinds of error end in one message text; an empty text afterwards means the mail was
    // stored.
    try {
        mailversand::ablegen(Hauptfenster::AKT_MANDANT_ID, e);
    } catch (const ado::Error &f) {
        fehler = f.description;
    } catch (const mailversand::Ablagefehler &f) {
        fehler = f.meldung;
    }
    if (!fehler.isEmpty()) {
        forms::MsgBox(QStringLiteral("Die E-Mail konnte nicht in den Postausgang gelegt werden: ")
                          + fehler,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    forms::MsgBox(QStringLiteral("E-Mail wurde in den Postausgang verschoben."),
                  forms::vbInformation, QStringLiteral(" "));
    for (QLineEdit *f : {txtSendTo, txtCC, txtBCC, txtMessageSubject})
        f->clear();
    txtMessageText->clear();
    txtMessageHTML->clear();
    Dateianhang->ListItems.Clear();
    if (outbox_sichtbar())
        postausgang_fuellen();
}

// The case of the letter matters: "D" deletes all entries of the company after a question, "d"
// deletes the selected one without asking. In both cases the database comes first, so if it
// throws, the rows stay in the table and still match what is stored.
void mail_send::Tabelle_Postausgang_KeyPress(int &KeyAscii)
{
    if (Tabelle_Postausgang->ListItems.Count() == 0)
        return;
    try {
        if (KeyAscii == 'D') {
            if (forms::MsgBox(QStringLiteral("Wollen Sie wirklich ALLE Einträge löschen?"),
                              forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
                == forms::vbYes) {
                mailversand::alle_loeschen(Hauptfenster::AKT_MANDANT_ID);
                Tabelle_Postausgang->ListItems.Clear();
            }
        } else if (KeyAscii == 'd') {
            forms::ListItem *item = Tabelle_Postausgang->SelectedItem();
            if (!item)
                return;
            // Val gives 0 for text that is not a number, so a row without a usable id is refused
            // here instead of being passed on to loeschen.
            const qint64 id = qint64(text::Val(item->SubItems(8)));
            if (id == 0) {
                forms::MsgBox(QStringLiteral("Bitte erst einen gültigen Datensatz markieren"),
                              forms::vbExclamation, QStringLiteral("Löschen"));
                return;
            }
            mailversand::loeschen(id);
            Tabelle_Postausgang->ListItems.Remove(item->Index());
        }
    } catch (const ado::Error &f) {
        forms::MsgBox(f.description, forms::vbExclamation, QStringLiteral("Fehler"));
    }
}

void mail_send::cmd_E_Mail_Adresse_auswaehlen_Click()
{
    forms::instance<mail_send_Adressauswahl>()->Show(forms::vbModal);
}

void mail_send::cmd_datei_hinzufuegen_Click()
{
    // With KUNDE_ID "17" the dialog starts in .../Dokumentablage/17 below the working folder. The
    // chosen file arrives through the attachment target registered in Form_Load.
    if (!KUNDE_ID.isEmpty())
        Public::Dialog_Startordner = Hauptfenster::Global_Arbeitspfad
            + QStringLiteral("/data/kunden/Dokumentablage/") + KUNDE_ID;
    Public::datei_oeffnen_dialog(QStringLiteral("mail_send_Datei_hinzufuegen"));
}

void mail_send::Cmd_anhang_loeschen_Click()
{
    // Removes only the entry from the list; the file on disk stays.
    if (forms::ListItem *item = Dateianhang->SelectedItem())
        Dateianhang->ListItems.Remove(item->Index());
}

// Ticking replaces the BCC field with the own address. Unticking empties it only if it holds
// exactly that address, so a field the user has extended with another recipient stays as it is.
void mail_send::Check_Kopie_an_eigene_Adresse_Click()
{
    if (Check_Kopie_an_eigene_Adresse->isChecked())
        txtBCC->setText(eigene_Mail_Adresse);
    else if (txtBCC->text() == eigene_Mail_Adresse)
        txtBCC->clear();
}

void mail_send::SSTab_Ansicht_Click()
{
    const int tab = SSTab_Ansicht->currentIndex();
    txtMessageText->setVisible(tab == 0);
    txtMessageHTML->setVisible(tab == 1);
    WebBrowser->setVisible(tab == 2);
    // Written anew on each change to the preview tab, so that it shows the HTML as last edited.
    if (tab == 2)
        vorschau_schreiben();
}

// Writes the HTML body as UTF-8 to a temporary file and loads that into the browser. The file name
// is fixed, so each preview overwrites the previous one. Returns false after a message if writing
// fails, which keeps cmd_drucken_Click from printing an old page.
bool mail_send::vorschau_schreiben()
{
    const QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp");
    QDir().mkpath(ordner);
    QFile datei(ordner + QStringLiteral("/mail_temp.htm"));
    // write returns -1 on an error and 0 for an empty body; comparing with < 0 lets an empty mail
    // show an empty preview.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || datei.write(txtMessageHTML->toPlainText().toUtf8()) < 0) {
        forms::MsgBox(QStringLiteral("Die Vorschau kann nicht angezeigt werden: %1 ist nicht "
                                     "beschreibbar.")
                          .arg(datei.fileName()),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return false;
    }
    // Closing flushes the buffer; before that the browser could read an incomplete file.
    datei.close();
    WebBrowser->Navigate(datei.fileName());
    return true;
}

// On the text tab prints the plain text; on the other two it prints the HTML body through the
// browser, so the HTML tab gives the rendered page and not its source.
void mail_send::cmd_drucken_Click()
{
    const QString drucker = forms::dialogs().printer(QString());
    if (drucker.isEmpty())
        return; // cancelled
    try {
        if (SSTab_Ansicht->currentIndex() == 0) {
            printing::Printer p(drucker);
            p.Print(txtMessageText->toPlainText());
            p.EndDoc();
            return;
        }
        // The HTML body as the preview shows it.
        if (!vorschau_schreiben())
            return;
        QPrinter p(QPrinter::HighResolution);
        // Setting up the printer and printing the page report failure by their return value;
        // turning that into a PrintError lets one handler show the message for both ways of
        // printing.
        if (!printing::setUpPrinter(p, drucker) || !WebBrowser->print(p))
            throw printing::PrintError(
                QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(drucker));
    } catch (const printing::PrintError &f) {
        forms::MsgBox(f.description, forms::vbExclamation, QStringLiteral("Fehler"));
    }
}

void mail_send::Dateianhang_DblClick()
{
    const forms::ListItem *item = Dateianhang->SelectedItem();
    if (!item)
        return;
    const QString pfad = item->SubItems(1);
    // Checked again although anhang_hinzufuegen did so: the file may have been moved or deleted
    // since it was attached.
    if (!QFileInfo(pfad).isFile()) {
        forms::MsgBox(QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden.").arg(pfad),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    // Without a pdf_zeigen hook, PDF files open in the default program like other files. The
    // comparison is case-sensitive, so "A.PDF" takes that way too.
    if (pfad.endsWith(QLatin1String(".pdf")) && umgebung().pdf_zeigen)
        umgebung().pdf_zeigen(pfad);
    else
        Public::datei_mit_standardprogramm_oeffnen(pfad);
}

void mail_send::resizeEvent(QResizeEvent *ereignis)
{
    forms::Form::resizeEvent(ereignis);
    Form_Resize();
}

// The steps build on each other, so their order counts: the frame gives w, the log's position
// gives the panel height, and both give the rest. The std::max floors keep sizes from becoming
// tiny or negative in a small window; parts of the layout then run past its edge.
void mail_send::Form_Resize()
{
    // In pixels; the composer, the outbox list and the bodies grow with the window, the log
    // stays at its foot.
    const auto t = [](int twips) {
        return forms::twips(twips);
    };
    const int breite = width();
    const int hoehe = height();
    Frame_Send_Daten->resize(std::max(t(9000), breite - 2 * Frame_Send_Daten->x()),
                             Frame_Send_Daten->height());
    // Example in twips for a window 15000 wide: the frame becomes 14760, w 14610 and panel_b
    // 12930. The input fields get v = 9810, the attachment list starts at 11170 and is 1700 wide.
    const int w = Frame_Send_Daten->width() - t(150);
    cmdSend->move(w - cmdSend->width() - t(50), cmdSend->y());
    cmd_ABBRUCH->move(cmdSend->x() - t(80) - cmd_ABBRUCH->width(), cmd_ABBRUCH->y());
    lblStatus->setGeometry(0, std::max(t(6000), hoehe - lblStatus->height() - t(440)),
                           std::max(t(3000), breite - t(125)), lblStatus->height());
    // Uses the log's new position, so it must follow setGeometry above. At a height of 10500 twips
    // the log starts at 8760 and the panel gets 8760 - 960 - 60 = 7740.
    const int panel_h = std::max(t(3500), lblStatus->y() - Picture_Neue_E_Mail->y() - t(60));
    const int panel_b = std::max(t(7000), w - t(1680));
    Picture_Neue_E_Mail->resize(panel_b, panel_h);
    Tabelle_Postausgang->resize(panel_b, panel_h);
    Picture_UEBERSICHT->resize(Picture_UEBERSICHT->width(), std::max(t(1400), panel_h - t(260)));
    const int v = std::max(t(3000), w - txtSendTo->x() - t(3500));
    for (QLineEdit *f : {txtCC, txtBCC, txtMessageSubject})
        f->resize(v, f->height());
    // Narrower than the fields below by the width of the "..." button, which is placed directly
    // after it, so the right edges line up.
    txtSendTo->resize(v - t(360), txtSendTo->height());
    cmd_E_Mail_Adresse_auswaehlen->move(txtSendTo->x() + txtSendTo->width(), txtSendTo->y());
    const int anhang_links = txtSendTo->x() + v + t(60);
    Dateianhang->setGeometry(anhang_links, txtSendTo->y(),
                             std::max(t(1500), panel_b - anhang_links - t(60)),
                             Dateianhang->height());
    const int knopf_oben = Dateianhang->y() + Dateianhang->height() + t(20);
    cmd_datei_hinzufuegen->move(anhang_links, knopf_oben);
    Cmd_anhang_loeschen->move(anhang_links + cmd_datei_hinzufuegen->width() + t(20), knopf_oben);
    cmd_Mail_in_postausgang_verschieben->move(anhang_links,
                                              knopf_oben + cmd_datei_hinzufuegen->height() + t(20));
    const int koerper_oben = SSTab_Ansicht->y() + SSTab_Ansicht->height() + t(50);
    for (QWidget *k : std::initializer_list<QWidget *> {txtMessageText, txtMessageHTML, WebBrowser})
        k->setGeometry(0, koerper_oben, panel_b, std::max(t(1000), panel_h - koerper_oben));
}

// Loads a template into the body of the current tab; the HTML and preview tabs both load into the
// HTML body. The other body is emptied, so the mail does not carry text left over from a different
// template.
void mail_send::cmd_text_oeffnen_Click()
{
    const QString vorher = DATEI_OEFFNEN;
    // The dialog reports only through the callback that sets DATEI_OEFFNEN. Emptying it first
    // makes a cancel recognisable; the previous path is then put back.
    DATEI_OEFFNEN.clear();
    Public::datei_oeffnen_dialog(fenstername);
    if (DATEI_OEFFNEN.isEmpty()) {
        DATEI_OEFFNEN = vorher;
        return;
    }
    QFile datei(DATEI_OEFFNEN);
    if (!datei.open(QIODevice::ReadOnly)) {
        forms::MsgBox(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(DATEI_OEFFNEN),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    const QString inhalt = QString::fromUtf8(datei.readAll());
    if (SSTab_Ansicht->currentIndex() == 0) {
        txtMessageText->setPlainText(inhalt);
        txtMessageHTML->clear();
    } else {
        txtMessageHTML->setPlainText(inhalt);
        txtMessageText->clear();
        // The tab does not change here, so no signal comes and the preview has to be refreshed by
        // hand.
        if (SSTab_Ansicht->currentIndex() == 2)
            SSTab_Ansicht_Click();
    }
}

// Writes the body of the current tab as UTF-8; the preview tab saves the HTML source. A cancel is
// recognised as in cmd_text_oeffnen_Click, by a path that is still empty.
void mail_send::cmd_text_speichern_Click()
{
    const QString vorher = DATEI_SPEICHERN;
    DATEI_SPEICHERN.clear();
    Public::datei_speichern_dialog(fenstername);
    if (DATEI_SPEICHERN.isEmpty()) {
        DATEI_SPEICHERN = vorher;
        return;
    }
    // Saving changes nothing in the composer; the extension only when it is missing.
    const bool text = SSTab_Ansicht->currentIndex() == 0;
    // On the text tab "brief" becomes "brief.txt" and "brief.TXT" stays; on the HTML tab
    // "brief.txt" becomes "brief.txt.htm", because only the tab's own extension counts.
    const QString endung = text ? QStringLiteral(".txt") : QStringLiteral(".htm");
    if (!DATEI_SPEICHERN.endsWith(endung, Qt::CaseInsensitive))
        DATEI_SPEICHERN += endung;
    QFile datei(DATEI_SPEICHERN);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || datei.write((text ? txtMessageText : txtMessageHTML)->toPlainText().toUtf8()) < 0) {
        forms::MsgBox(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(DATEI_SPEICHERN),
            forms::vbExclamation, QStringLiteral("Fehler"));
    }
}

// Only the names go into the list, not the ids; MAIL_KONTO_Click looks the id up again by name. A
// database error leaves the list empty and shows no message.
void mail_send::mailkonten_liste_laden()
{
    MAIL_KONTO->clear();
    try {
        for (const auto &[id, name] : mailkonten::konten_liste(Hauptfenster::AKT_MANDANT_ID))
            MAIL_KONTO->addItem(name);
    } catch (const ado::Error &) {
        MAIL_KONTO->clear();
    }
}

// Chooses the account from the company, the id picked by the user and the intended use, then
// copies its data into the boxes that cmdSend_Click reads. After a database error it returns
// before anything is changed.
void mail_send::mailkonto_einstellungen_laden()
{
    mailkonten::Wahl w;
    try {
        w = mailkonten::konto_waehlen(Hauptfenster::AKT_MANDANT_ID, Mail_KONTO_ID,
                                      VERWENDUNG_ART_UEBERGABE);
    } catch (const ado::Error &) {
        return;
    }
    // The picked id counts for one load only; the next one chooses without it unless
    // MAIL_KONTO_Click sets it again.
    Mail_KONTO_ID = 0;
    if (!w.combo_text.isEmpty())
        MAIL_KONTO->setEditText(w.combo_text);
    if (!w.konto.gefunden)
        return;
    const mailkonten::Sendekonto &k = w.konto;
    // The company's older settings have neither: they send on port 25 without SSL, and the
    // boxes never keep what an account shown before said.
    txtPort->setText(k.port.isEmpty() ? QStringLiteral("25") : k.port);
    txtSSL->setText(k.ssl.isEmpty() ? QStringLiteral("0") : k.ssl);
    txtServer->setText(k.server);
    txtUsername->setText(k.benutzer);
    QString passwort = k.passwort;
    if (!k.passwort_meldung.isEmpty()) {
        // This workstation cannot read the stored password: it says so and asks for it, once.
        const QString konto =
            k.name + QLatin1Char('\n') + k.server + QLatin1Char('\n') + k.benutzer;
        const auto gefragt = gefragte_passwoerter_.constFind(konto);
        if (gefragt != gefragte_passwoerter_.cend()) {
            passwort = *gefragt;
        } else {
            passwort = forms::PasswordBox(
                k.passwort_meldung
                    + QStringLiteral("\r\nBitte geben Sie das Kennwort des E-Mail Kontos für "
                                     "diesen Versand ein."),
                QStringLiteral("E-Mail Konto"));
            // Whatever was entered is kept, an empty answer too, so reloading the same account
            // does not ask again. The map is a member and lasts as long as the window object;
            // nothing is written back to the account here.
            gefragte_passwoerter_.insert(konto, passwort);
        }
    }
    txtpassword->setText(passwort);
    txtMailFrom->setText(k.absender);
    txtAuth->setText(k.auth);
    // Must be set before the check box is evaluated below, otherwise BCC would get the address of
    // the account shown before.
    eigene_Mail_Adresse = k.eigene_adresse;
    if (Check_Kopie_an_eigene_Adresse->isChecked())
        txtBCC->setText(eigene_Mail_Adresse);
    if (txtSSL->text().isEmpty())
        txtSSL->setText(QStringLiteral("0"));
    if (txtPort->text().isEmpty())
        txtPort->setText(QStringLiteral("25"));
    MAIL_KONTO->setToolTip(txtServer->text() + QStringLiteral(" SSL=") + txtSSL->text()
                           + QStringLiteral(" [") + txtMailFrom->text() + QLatin1Char(']'));
}

// Turns the chosen name into an id and reloads the settings with it. If the lookup fails the id is
// 0, the same value that loading leaves behind when no account has been picked.
void mail_send::MAIL_KONTO_Click()
{
    const QString name = MAIL_KONTO->currentText();
    if (name.isEmpty())
        return;
    try {
        Mail_KONTO_ID = mailkonten::konto_id_fuer_name(Hauptfenster::AKT_MANDANT_ID, name);
    } catch (const ado::Error &) {
        Mail_KONTO_ID = 0;
    }
    mailkonto_einstellungen_laden();
}

void mail_send::Label_Mail_konto_edit_DblClick()
{
    // The account window is opened modally, so the reload below runs after it has closed and sees
    // what was saved there. For company 0 the call returns false and there is nothing to reload.
    if (mail_Kontoverwaltung::fuer_mandant_zeigen(Hauptfenster::AKT_MANDANT_ID, true))
        MAIL_KONTO_Click();
}
