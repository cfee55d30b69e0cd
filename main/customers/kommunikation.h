#pragma once

// From the shown customer to the world outside: phone, e-mail, map, web address, the configured
// outside program with its address file adresse.tmp, and the remote-control viewers.
//
// Everything goes through two seams that tests replace: addresses through
// Public::datei_mit_standardprogramm_oeffnen (the desktop), programs through
// Public::programm_starten (a program and its argument list, no shell). Of the customer's
// fields only http, https, mailto and tel addresses are opened; field texts never become a
// command line, and a remote host must look like a host name or an IP address.

#include <QByteArray>
#include <QString>
#include <functional>

namespace kommunikation {

// The customer's fields as the window's boxes hold them (unsaved edits included).
struct Kundenfelder
{
    QString Name, Name2, Strasse, PLZ, Ort, Ku_Nr;
    QString Tel1, Tel2, mobil, E_Mail;
    QString Strasse_Liefer_Adr, PLZ_Liefer_Adr, Ort_Liefer_Adr;
    QString IP, FTP, Internet, TELNET;
};
// Reads them by column name of Kunden (the window maps a column to its box).
Kundenfelder kundenfelder_lesen(const std::function<QString(const QString &spalte)> &feld);

// --- adresse.tmp -------------------------------------------------------------------------------

// The file's bytes (Windows-1252): "Name1: ", "Name2: ", "Strasse: ", "Ort: " PLZ " " Ort lines,
// each with CR LF and only when its field (PLZ for the town line) is not empty, then
// "Ku.Nr.: " and the number without a line end, then one CR LF.
QByteArray adresse_tmp_inhalt(const Kundenfelder &k);
// program folder/data/tmp/adresse.tmp
QString adresse_tmp_pfad();
// Writes the file anew (the folder created when missing). False when it could not be written.
bool adresse_tmp_schreiben(const Kundenfelder &k);

// "externe Anwendung": writes adresse.tmp, then starts the program of config.ini
// [Kundenverwaltung] txt_cmd_call_externe_Anwendung1 with its own arguments and the shown
// folder as the last one. "explorer.exe" (the proposed value) opens the folder on the desktop;
// an empty setting starts nothing.
void externe_anwendung_starten(const Kundenfelder &k, const QString &ordner);

// --- Addresses ---------------------------------------------------------------------------------

// Opens the text only when it is an http, https, mailto or tel address; false (and a log line)
// otherwise.
bool adresse_oeffnen(const QString &adresse);

// Phone button 1, 2 or 3: Tel1, Tel2 or mobil, through the dialler when one is set, else as a
// tel: address.
void anrufen(const Kundenfelder &k, int index);
// The number as a tel: address: digits, a leading "+" and nothing else; "" for no digits.
QString tel_adresse(const QString &nummer);

// The web field: a text without a scheme ("www.beispiel.de", "shop.de:8080") is taken as http.
QString internet_adresse(const QString &feld);

// The map: setting config.ini [Kundenverwaltung] Kartendienst (http or https, default
// https://www.google.de) + "/maps?f=q&hl=de&geocode=&q=" + the address text URL-encoded:
// index 0 billing address, 1 delivery address ("Strasse, PLZ Ort").
QString kartenadresse(const Kundenfelder &k, int index);
inline const QString kartendienst_vorgabe = QStringLiteral("https://www.google.de");

// FTP, web and telnet buttons; only what passes adresse_oeffnen is opened, else the user is told.
void ftp_oeffnen(const Kundenfelder &k);
void internet_oeffnen(const Kundenfelder &k);
void telnet_oeffnen(const Kundenfelder &k);

// --- E-mail --------------------------------------------------------------------------------------

// The mail window of a later area, when set: recipient, subject, text.
struct Anbindung
{
    std::function<void(const QString &an, const QString &betreff, const QString &text)> mail_send;
    std::function<void(const QString &nummer, const QString &name, const QString &kommentar)>
        telefonnummer_waehlen;
    // The letter editor for the customer (0: none), or on a text of the customer's folder.
    std::function<void(qint64 kunden_id)> texteditor;
    std::function<void(const QString &pfad)> texteditor_datei;
    // The covering-mail templates of the customer (0: the general ones).
    std::function<void(qint64 kunden_id)> textvorlagen;
};
Anbindung &anbindung();
void anbindung_setzen(Anbindung anbindung);

// Starts an e-mail to the customer (mail window, else a mailto: address) and records it in the
// action log of the contacts area (invoice number 0) when that is switched on.
void e_mail_schreiben(const Kundenfelder &k, qint32 kunden_id);

// --- Remote control ------------------------------------------------------------------------------

inline const QString fernwartung_rdp = QStringLiteral("Windows Remote Desktop Verbindung");
inline const QString fernwartung_vnc = QStringLiteral("VNC");
inline const QString fernwartung_explorer = QStringLiteral("Windows Explorer");

// True for a host name, an IPv4 address or a bracketed IPv6 address, each with an optional
// ":port"; never a text that a program would read as an option.
bool host_gueltig(const QString &host);
// The choice of Combo_IP_Adresse_externe_Anwendung: RDP (xfreerdp /v:<IP>) or VNC
// (vncviewer <IP>); "Windows Explorer" starts nothing. A field that is no host starts nothing.
void fernwartung_starten(const QString &eintrag, const Kundenfelder &k);

// --- Texts ---------------------------------------------------------------------------------------

inline const QString adresse_titel = QStringLiteral("Adresse öffnen");
// "Die Adresse " address " wird nicht geöffnet. ..."
QString adresse_verweigert_text(const QString &adresse);
inline const QString fernwartung_titel = QStringLiteral("Fernwartung");
QString host_ungueltig_text(const QString &host);

} // namespace kommunikation
