#pragma once

#include "main/core/einstellungen.h"
#include "main/core/geheimnisse.h"
#include "platform/ado/odbc/connect_params.h"

// The server values as the data-source window saves them in config.ini.
inline void server_eintragen(const ado::odbc::ConnectParams &p)
{
    const QString e = QStringLiteral("Einstellungen");
    Public::config_ini_schreiben(e, QStringLiteral("txt_server"), p.server);
    Public::config_ini_schreiben(e, QStringLiteral("txt_port"), QString::number(p.port));
    Public::config_ini_schreiben(e, QStringLiteral("txt_user"), p.user);
    // Sealed with the key file beside config.ini, as the window stores it.
    Public::config_ini_schreiben(
        e, Public::datenbankpasswort_schluessel,
        Public::datenbankpasswort_speicherform(p.password, {}).value_or(QString()));
    Public::config_ini_schreiben(e, QStringLiteral("txt_tabelle"), p.database);
}
