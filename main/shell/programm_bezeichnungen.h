#pragma once

// The program-wide values that the company log-in sets each time it loads, before anything opens
// the database. The connection values live in Public (main/core/programmwerte.h), where the core
// reads them; the values below are read by the windows.
//
// Secrets of the installation (the Access database password, the support mail account, the
// hosted online-server account, the hash of the support word) are not built into the program and
// not kept in config.ini, which the settings window shows and users copy around: they live in
// installation.ini in the program folder, section [Installation], written by the installer
// (readable by the program's users only).

#include <QString>

namespace Programm_Bezeichnungen {

// The support word set at installation, as a password hash (people::kennwort_hash); "" when none
// was set. Never a clear text: check a typed word with support_passwort_pruefen.
inline QString Support_Passwort;
inline QString Sprachcode = QStringLiteral("de");
inline QString Info_Zeile;
// The maker's web address without closing "/": a setting of the installation (Hersteller_URL
// in installation.ini), "" when none is set; Update_URL is then "" too.
inline QString Hersteller_URL;
inline QString Hersteller_URL_www;
// "limora.skin" when that marker file lies in the program folder, else "".
inline QString Branchen_Skin;
inline QString Barcode_Font;
inline QString Barcode_Font_Size;
inline QString BarCode_Praefix;
inline QString Online_Server_Hinweis;
inline int Rundung_Stellen = 3;

inline const QString standard_ODBC_Treiber = QStringLiteral("MySQL ODBC 5.1 Driver");
inline const QString standard_Barcode_Font = QStringLiteral("Free 3 of 9 Extended");

// Sets every value above and the connection values of Public from config.ini and
// installation.ini, creates the update folder and loads the currency and VAT settings. Each step
// stands alone. The only message: the bar-code font hint when the font key was empty and the
// font is missing.
void programm_bezeichnungen_setzen();

// The database values of Public from config.ini: DB_Pfad, the kind (DB_Anbindung keeps its
// value when Option_Anbindung names neither kind) and the MySQL values of section
// Einstellungen: txt_server, txt_port, txt_socket, txt_user, txt_passwort, txt_tabelle,
// txt_DBSQL_Driver, and for TLS txt_tls_pruefen ("1": required and verified), txt_tls_ca (PEM
// file of authorities, implies verifying) and txt_online_tls_ca (the same for online servers). Part
// of programm_bezeichnungen_setzen; the log-in runs it again after the data-source wizard, so a
// first start goes on with the data source just chosen.
void datenbankwerte_setzen();

// The database kind for a value of Einstellungen/Option_Anbindung: "SQL" when it contains "SQL",
// then "MDB" when it contains "MDB" (case-sensitive, the later test wins), else `bisher`.
QString datenbankart(const QString &option_anbindung, const QString &bisher);

// True exactly when the number at the start of the text is 1 ("1", "1.0"; not "2", "-1", "ja").
bool debug_schalter(const QString &wert);

// "1.148.5"
QString programmversion_text();

// installation.ini in the program folder.
QString installationsdatei();
// A value of section [Installation] of installation.ini; "" when missing.
QString installationswert(const QString &schluessel);

// True when a support word is set and `eingabe` is that word.
bool support_passwort_pruefen(const QString &eingabe);

} // namespace Programm_Bezeichnungen
