#pragma once

// The mail composer "E-Mail senden": one mail to write and send at once over the company's mail
// account, or to put into the company's outbox; the outbox view sends all of its mails in one run.

#include "main/core/email.h"
#include "main/letters/mailversand.h"
#include "platform/forms/form.h"

#include <QHash>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace forms {
class ListView;
class WebBrowserControl;
} // namespace forms

class mail_send : public forms::Form
{
    Q_OBJECT

public:
    mail_send();
    ~mail_send() override;

    static inline const QString fenstername = QStringLiteral("mail_send");

    // The main window's task bar and the PDF viewer; unset ones do nothing.
    struct Umgebung
    {
        std::function<void(const QString &)> taskmanager;
        std::function<void(const QString &)> task_kill;
        // The PDF viewer, not modal, for a PDF attachment.
        std::function<void(const QString &pfad)> pdf_zeigen;
    };
    static void umgebung_setzen(Umgebung u);

    QString DATEI_OEFFNEN;
    QString DATEI_SPEICHERN;
    bool AUTOMATISCH_SCHLIESSEN = false;
    QString KUNDE_ID;
    QString VERWENDUNG_ART_UEBERGABE;
    qint64 Mail_KONTO_ID = 0;
    // True once the mail of the composer (a hand-over's) was accepted by the server; an outbox
    // run never sets it.
    bool versendet = false;

    QWidget *Picture_UEBERSICHT;
    QPushButton *Neue_E_Mail;
    QPushButton *cmd_Postausgang;
    QWidget *Picture_Neue_E_Mail;
    QLineEdit *txtSendTo;
    QPushButton *cmd_E_Mail_Adresse_auswaehlen;
    QLineEdit *txtCC;
    QLineEdit *txtBCC;
    QCheckBox *Check_Kopie_an_eigene_Adresse;
    QLineEdit *txtMessageSubject;
    forms::ListView *Dateianhang;
    QPushButton *cmd_datei_hinzufuegen;
    QPushButton *Cmd_anhang_loeschen;
    QTabBar *SSTab_Ansicht;
    QPlainTextEdit *txtMessageText;
    QPlainTextEdit *txtMessageHTML;
    forms::WebBrowserControl *WebBrowser;
    QPushButton *cmd_Mail_in_postausgang_verschieben;
    QPushButton *cmd_text_oeffnen;
    QPushButton *cmd_text_speichern;
    QPushButton *cmd_drucken;
    forms::ListView *Tabelle_Postausgang;
    QWidget *Frame_Send_Daten;
    QComboBox *MAIL_KONTO;
    QLabel *Label_Mail_konto_edit;
    QCheckBox *Check_lesebestaetigung;
    QCheckBox *Check_uebermittlungsbestaetigung;
    QLineEdit *txtSSL;
    QWidget *Picture1;
    QLineEdit *txtServer;
    QLineEdit *txtUsername;
    QLineEdit *txtMailFrom;
    QLineEdit *txtpassword;
    QLineEdit *txtAuth;
    QLineEdit *txtPort;
    QPushButton *cmdSend;
    QPushButton *cmd_ABBRUCH;
    QPlainTextEdit *lblStatus;

    void cmdSend_Click();
    void cmd_ABBRUCH_Click();
    void cmd_Postausgang_Click();
    void Neue_E_Mail_Click();
    void cmd_Mail_in_postausgang_verschieben_Click();
    void Tabelle_Postausgang_KeyPress(int &KeyAscii);
    void cmd_E_Mail_Adresse_auswaehlen_Click();
    void cmd_datei_hinzufuegen_Click();
    void Cmd_anhang_loeschen_Click();
    void Check_Kopie_an_eigene_Adresse_Click();
    void cmd_text_oeffnen_Click();
    void cmd_text_speichern_Click();
    void cmd_drucken_Click();
    void Dateianhang_DblClick();
    void Form_Resize();
    void SSTab_Ansicht_Click();
    void Label_Mail_konto_edit_DblClick();
    void MAIL_KONTO_Click();

    // Account choice: the list of the company's accounts, then the chosen account's settings.
    void mailkonten_liste_laden();
    void mailkonto_einstellungen_laden();

    // Fills the window from a hand-over of another window (bericht_per_email): a fresh mail in
    // the composer view, nothing of an earlier one kept.
    void uebernehmen(const QString &an, const QString &betreff, const QString &text,
                     const QString &html, const QString &bericht_datei, const QString &anhang_pfad);

    // A hand-over of another window: the fields, the customer and the account's use. Shown
    // modally; with `sofort_senden` shown, sent at once and closed after a send without failure
    // (a failure leaves it open with the mail). True when the mail left without failure.
    bool uebergabe_zeigen(const public2::MailFensterUebergabe &u);

    // The mail as the fields hold it.
    mailversand::Entwurf entwurf() const;

    // Appends an attachment (file name, full path).
    void anhang_hinzufuegen(const QString &pfad);
    bool outbox_sichtbar() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void postausgang_fuellen();
    // Empties the composer (the own address stays in BCC when its box is ticked) and shows it.
    void neue_mail_beginnen();
    // The outbox run after the question; the number of failures.
    int postausgang_senden(const mailversand::Sendeeinstellungen &s);
    // Writes the HTML body to data/tmp/mail_temp.htm and shows it; false (after a message)
    // when the file cannot be written.
    bool vorschau_schreiben();
    void idle();
    void protokoll(const QString &eintrag);
    QStringList anhaenge() const;

    bool Senden_aktiv = false;
    QString eigene_Mail_Adresse;
    QString passwort_; // the loaded account's password, never shown
    // Passwords typed for accounts this workstation cannot read, by account: asked once per
    // window, not again when a hand-over loads the account a second time.
    QHash<QString, QString> gefragte_passwoerter_;
};
