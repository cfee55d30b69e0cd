#pragma once

// The tables of a company's own online-server database (SYNC_clients, SYNC_config, Artikel): the
// interface between the installation that publishes its articles there and the installations of
// its customers that read them.

#include <QString>
#include <QStringList>

namespace pruef_DB_Sync_Online_Server_DBs {

// Connects to the company's online server as the online runners do and creates what is missing
// of SYNC_clients and SYNC_config, and of Artikel when `tabelle` is "Artikel". Existing tables,
// columns and rows stay untouched, so any number of runs is harmless. Nothing happens for a
// company without complete "SQL" or "netvoro-Korvalis" connection data. Refusals for what
// exists already (and the server's other refusals) are passed over; any other failure is shown
// with its description and ends the run.
void online_server_db_oeffnen(long mandant_id, const QString &tabelle);

// The tables of an online server database, and the columns of each (SYNC_clients,
// SYNC_config, or else Artikel) as created.
QStringList server_tabellen();
QStringList server_spalten(const QString &tabelle);

} // namespace pruef_DB_Sync_Online_Server_DBs
