#pragma once

// Sending one e-mail over SMTP, and the hand-overs to the mail window and the shipping-label
// window. The windows belong to later areas; they register themselves in Fensteranbindung.

#include <QString>
#include <QStringList>
#include <functional>

namespace public2 {

inline const QString email_erfolgstext = QStringLiteral("E-Mail wurde erfolgreich versendet.");
// After a send that asked for a delivery confirmation from a server that offers none.
inline const QString zustellbericht_nicht_angeboten =
    QStringLiteral("Der SMTP-Server bietet keine Übermittlungsbestätigung an, daher wurde keine "
                   "angefordert.");

// One mail with its account values; the caller supplies all of them.
struct Email
{
    qint16 lesebestaetigung = 0; // 1: Disposition-Notification-To and Return-Receipt-To
    // 1 asks for delivery-status notifications of success and failure, where the server offers
    // them.
    qint16 zustellbericht = 0;
    qint16 versandart = 2; // 2 over the network; the pick-up folder (1) does not exist here
    QString server;
    int port = 25; // 0 means 25 (wider than the 16 bits of old, so every port fits)
    qint16 authentifizierung = 0; // 0 none, 1 basic, 2 NTLM
    QString benutzer;
    QString passwort;
    qint16 ssl = 0; // 1: implicit TLS on port 465, STARTTLS required on any other port
    qint16 zeitlimit = 0; // seconds
    QString absender;
    QString empfaenger; // separated by "," or ";"
    QString kopie;
    QString blindkopie;
    QString betreff;
    QString text;
    QString html;
    QStringList anhaenge; // file paths
    // Set by the send: a note for the user beside its result (zustellbericht_nicht_angeboten),
    // "" when there is none.
    QString hinweis;
};

// Sends the mail; always tries, also when the workstation seems offline (a local SMTP server
// needs no internet). Returns email_erfolgstext, or the reason it failed in German; a failure is
// also appended to the error log under "MAIL_CDO_SEND", without the password. A port of 0 is set
// to 25 in `email`. A line break in a recipient, the subject or another header value refuses the
// mail, as does a missing attachment file.
QString email_senden(Email &email);

// The same with the program's 18 arguments; the attachment list is "path;path;" (see
// anhangliste_zerlegen). A port of 0 is set to 25 in the caller's variable.
QString email_cdo_senden(qint16 lesebestaetigung, qint16 zustellbericht, qint16 versandart,
                         const QString &server, int &port, qint16 authentifizierung,
                         const QString &benutzer, const QString &passwort, qint16 ssl,
                         qint16 zeitlimit, const QString &absender, const QString &empfaenger,
                         const QString &kopie, const QString &blindkopie, const QString &betreff,
                         const QString &text, const QString &html, const QString &anhangliste);

// Each item runs up to the next ";"; the list ends at the first empty item or where no ";"
// follows (text after the last ";" is no item).
QStringList anhangliste_zerlegen(const QString &anhangliste);

// What bericht_per_email hands to the mail window mail_send.
struct MailFensterUebergabe
{
    QString verwendungArt; // VERWENDUNG_ART_UEBERGABE: "Bestellung" for purchase orders, else
                           // "Verkäufe"
    QString empfaenger; // txtSendTo
    QString betreff; // txtMessageSubject
    QString text; // txtMessageText
    QString html; // txtMessageHTML: the report's text, "" without a report
    QString berichtDatei; // the WebBrowser shows it and SSTab_Ansicht goes to tab 2; "" leaves both
    QString anhangName; // Dateianhang entry: file name, full path as first sub-item; "" for none
    QString anhangPfad;
    qint64 kunde_id = 0; // mail_send.KUNDE_ID; 0 for none
    bool sofort_senden = false; // send at once and close after sending (letter editor)
};

// The windows of later areas that the procedures here hand over to. Each is optional: a missing
// one is skipped like any failing step.
struct Fensteranbindung
{
    // Fills mail_send from the hand-over and shows it modally; true only when the handed-over
    // mail itself was accepted by the server.
    std::function<bool(const MailFensterUebergabe &)> mail_send_zeigen;
    // Shows Versandaufkleber, calls cmd_neu_erstellen_Click, writes txtFields(0..6) (index i of
    // the list is txtFields(i); 5, the queue row, stays empty), keeps the customer's ID as the
    // shown customer and calls benutzerdefiniert_aufkleber_laden.
    std::function<void(const QStringList &txtFields, qint64 kunden_id)> versandaufkleber_zeigen;
    // aktion_status_protokollieren(beleg_nr, kunden_id, status) of the contacts area.
    std::function<void(qint32, qint32, const QString &)> aktion_status_protokollieren;
};
void fensteranbindung_setzen(Fensteranbindung anbindung);
const Fensteranbindung &fensteranbindung();

// True when the mail window is there (mail_send_zeigen is set).
bool mail_fenster_vorhanden();

// Hands a stored report file and an attachment to the mail window, with the recipient's address
// from the table (empty: "Kunden"), and shows it modally. A "Bestellung" goes over the account
// for orders, every other kind over the one for sales. True only when the handed-over mail was
// accepted by the server (an outbox run or a mail put into the outbox is not).
bool bericht_per_email(const QString &tabelle, qint64 datensatz_id, const QString &betreff,
                       const QString &bericht_datei, const QString &anhang_datei,
                       const QString &nachricht, const QString &beleg_art);

// Opens the shipping-label window with the customer's address in new-entry mode and records
// "Versandaufkleber erstellt" in the customer action log. A customer id of 0 does nothing.
void versandaufkleber_fuer_kunde(qint32 kunden_id, qint32 beleg_nr);

} // namespace public2
