#pragma once

// The program-wide values: set once when the company log-in loads (and by the settings window),
// read everywhere. They live here, below every window, so the core needs no window to reach them;
// the main window shows and changes them through these same objects.

#include <QString>
#include <functional>

namespace Public {

// Database kind: "SQL" selects MariaDB (exact, case-sensitive); anything else the Access-kind file.
inline QString DB_Anbindung;
inline QString DB_ODBC_Treiber = QStringLiteral("MySQL ODBC 5.1 Driver");
inline QString DB_Server;
// TCP port of the MySQL server; 0 for the standard port (no "port=" in the connection form).
inline unsigned DB_Port = 0;
// Unix socket of a MySQL server on this machine; "" for none (no "socket=").
inline QString DB_Socket;
// The shop's own MySQL server: TLS required and its certificate checked (sslverify=1), against
// the PEM file DB_TLS_CA when one is named (sslca=), else the system's authorities.
inline bool DB_TLS_Pruefen = false;
inline QString DB_TLS_CA;
// The PEM file of authorities for the online servers, which are always reached by verified TLS;
// "" for the system's authorities.
inline QString DB_Online_TLS_CA;
inline QString DB_User;
inline QString DB_Passwort;
inline QString DB_Name;
inline QString DB_Pfad;
inline QString DB_Passwort_MDB;
inline bool DEBUG_Modus = false;

inline constexpr int Versionsnummer = 148;
inline constexpr int Unterversion = 5;

// Support mail account and online server: settings of the installation, no built-in values.
inline QString Support_Mail_Server;
inline QString Support_Mail_User;
inline QString Support_Mail_Passwort;
inline QString Support_Mail_Absender;
inline QString Support_Mail_Empfaenger;
inline QString Online_Server_Host;
inline QString Online_Server_User;
inline QString Online_Server_Passwort;
inline QString Online_Server_DB;
inline QString SYNC_Methode;
inline QString Update_URL;
inline QString Update_Liste_Datei;
inline QString Update_Historie_Datei;
// Program folder + "/data/Update/": where downloaded update files wait for the launcher.
inline QString Update_Verzeichnis;

// Default window size in twips, used when no stored placement fits.
inline constexpr int Standard_Fenster_Breite = 14820;
inline constexpr int Standard_Fenster_Hoehe = 9200;

} // namespace Public

// What the core reads of the main window. The main window writes these when it sets its labels
// and the current company; until it exists they hold their start values.
namespace Hauptfenster {

inline int AKT_MANDANT_ID = 0; // ID of the current company in Mandanten; 0 before log-in
inline QString Global_Arbeitspfad; // work folder, without trailing "/"
inline QString lbl_Mandant; // caption: current company's name
inline QString lbl_computer_name; // caption: workstation name
inline QString lbl_Mitarbeiter_Name; // caption: logged-on employee, "" after log-off
inline QString SAVE_ARTIKELPREIS_PRO_KUNDE;
inline int Bestandsprotokoll_Pflege_Deaktivieren = 0;
// The menu handler "Lokale Programm Hilfe (PDF)": shows hilfe.pdf of the work folder. The main
// window sets it when it loads; empty until then.
inline std::function<void()> mnu_hilfe_lokal_Click;

} // namespace Hauptfenster
