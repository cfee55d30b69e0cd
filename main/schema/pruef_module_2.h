#pragma once

// The further table modules of the shared database: purchasing, stock, stock counts, the
// per-company closing and cash-book tables, the smaller tables of quotes, bonus, queries and
// exports, the action log, the appointment book, the print queue, the mail outbox, the window
// texts and the tickets. Each check routine opens a connection of its own, brings its tables up
// to their descriptions and shows the "Fehler" box for a failure; callers call them as
// statements and go on whatever happened.

#include "main/schema/pruef_module.h"

namespace pruef_DB_Bestellung {
const QVector<schema::Tabelle> &tabellen();
void bestellung_tabellen_pruefen();
} // namespace pruef_DB_Bestellung

namespace pruef_DB_Artikel_Lager {
// Artikel_Lager, Artikel_Bundle_ZUORDNUNGEN, Wareneingaenge, Bestandsaenderungen,
// Artikel_Angebotpreise.
const QVector<schema::Tabelle> &tabellen();
void artikel_lager_tabellen_pruefen();
} // namespace pruef_DB_Artikel_Lager

namespace pruef_DB_Inventur {
const QVector<schema::Tabelle> &tabellen();
void inventur_tabellen_pruefen();
} // namespace pruef_DB_Inventur

// The tables that exist once per company carry the company's ID in their names; the routines
// take it from Hauptfenster::AKT_MANDANT_ID when they run.
namespace pruef_DB_Abschluss {
// XBON<n> (with its one column XBON<n>) and ZBON<n> (its time ZBON, the end of its period and
// the highest invoice number it covers).
QVector<schema::Tabelle> tabellen(int mandant);
void abschluss_tabellen_pruefen();
} // namespace pruef_DB_Abschluss

namespace pruef_DB_Kassenbuch {
// Kassenbuch<n>.
schema::Tabelle tabelle(int mandant);
void kassenbuch_tabelle_pruefen();
} // namespace pruef_DB_Kassenbuch

namespace DB_pruef_Abfragen {
const QVector<schema::Tabelle> &tabellen();
void tabelle_abfragen_pruefen();
} // namespace DB_pruef_Abfragen

namespace pruef_DB_Bonuspraemie {
const QVector<schema::Tabelle> &tabellen();
void bonus_tabelle_pruefen();
} // namespace pruef_DB_Bonuspraemie

namespace pruef_DB_Datenexport {
const QVector<schema::Tabelle> &tabellen();
void datenexport_tabellen_pruefen();
} // namespace pruef_DB_Datenexport

namespace pruef_DB_Aktion_Status {
const QVector<schema::Tabelle> &tabellen();
void aktion_status_tabelle_pruefen();
} // namespace pruef_DB_Aktion_Status

// On Access this module opens the file that config.ini names (schema::access_pfad_aus_config).
namespace pruef_DB_Terminkalender {
const QVector<schema::Tabelle> &tabellen();
void terminkalender_tabelle_pruefen();
} // namespace pruef_DB_Terminkalender

namespace pruef_DB_Druckausgabe {
const QVector<schema::Tabelle> &tabellen();
void tabelle_druckausgabe_pruefen();
} // namespace pruef_DB_Druckausgabe

namespace pruef_DB_E_MAIL_Postausgang {
const QVector<schema::Tabelle> &tabellen();
void tabelle_e_mail_postausgang_pruefen();
} // namespace pruef_DB_E_MAIL_Postausgang

namespace pruef_DB_language {
const QVector<schema::Tabelle> &tabellen();
void language_tabellen_pruefen();
} // namespace pruef_DB_language

namespace pruef_DB_tickets {
const QVector<schema::Tabelle> &tabellen();
void ticket_tabellen_pruefen();
} // namespace pruef_DB_tickets
