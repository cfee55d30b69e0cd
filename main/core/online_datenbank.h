#pragma once

// The runners for online-server databases: a supplier's or the company's own MariaDB server, or
// the maker's hosted one. The connection data live in the SYNC_ columns of Lieferanten and
// Mandanten; each runner resolves them, then connects with separate values (never a joined
// connection text), always by TLS with the server's certificate checked (against
// DB_Online_TLS_CA when set, else the system's authorities).

#include "platform/ado/odbc/connect_params.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace Public {

// Emptied by online_Datenbank_Abfrage; "1" after the box about a missing online database.
inline QString SYNC_Meldung;

// Where an online runner connects, resolved from a supplier's or company's row.
struct OnlineZugang
{
    QString methode; // the resolved SYNC_Methode
    QString zugangId; // SYNC_ZugangID, already appended to the database name
    ado::odbc::ConnectParams params;
};

// The database an online runner opens: the typed "Datenbank ID" with the access ID appended
// (a company's "_<customer number>_<company ID>").
QString online_datenbankname(const QString &datenbank_id, const QString &zugang_id);

// Resolves the connection data of the supplier (id > 0) or company (id > 0; wins where both are
// given) and sets SYNC_Methode. The server may name its port ("host:port"). Nothing when server
// or database name is missing, or when the method is neither "SQL" nor "netvoro-Korvalis" (no
// statement meant for an online server may reach the program's own database).
std::optional<OnlineZugang> online_zugang_ermitteln(long lieferant_id, long mandant_id);

// The runners: resolve, then run on the online server. Results as the runners of datenbank.h;
// online_Datenbank_Multi_Abfrage gives "Wahr"/"Falsch" (slot 1 open or not), "" when the
// connection data are incomplete. An empty answer of online_Datenbank_Abfrage may also mean a
// failure: `verbunden`, when given, tells whether the online server was reached at all.
// `werte` are bound to the statement's "?" marks and arrive as they are: the rewrite of "#",
// "[" and "]" for MariaDB touches only the statement's own text.
QString online_Datenbank_Abfrage(const QString &sql, const QVariantList &werte, long lieferant_id,
                                 long mandant_id, bool *verbunden = nullptr);
QString online_Datenbank_Multi_Abfrage(QString &sql, const QVariantList &werte, long lieferant_id,
                                       long mandant_id);
QString online_Datenbank_schreiben(QString &sql, const QVariantList &werte, long lieferant_id,
                                   long mandant_id);
inline QString online_Datenbank_Abfrage(const QString &sql, long lieferant_id, long mandant_id,
                                        bool *verbunden = nullptr)
{
    return online_Datenbank_Abfrage(sql, {}, lieferant_id, mandant_id, verbunden);
}
inline QString online_Datenbank_Multi_Abfrage(QString &sql, long lieferant_id, long mandant_id)
{
    return online_Datenbank_Multi_Abfrage(sql, {}, lieferant_id, mandant_id);
}
inline QString online_Datenbank_schreiben(QString &sql, long lieferant_id, long mandant_id)
{
    return online_Datenbank_schreiben(sql, {}, lieferant_id, mandant_id);
}

// Their second halves, on resolved data.
QString online_abfrage_ausfuehren(const QString &sql, const OnlineZugang &zugang, long lieferant_id,
                                  long mandant_id, bool *verbunden = nullptr,
                                  const QVariantList &werte = {});
QString online_multi_abfrage_ausfuehren(QString &sql, const OnlineZugang &zugang,
                                        const QVariantList &werte = {});
QString online_schreiben_ausfuehren(QString &sql, const OnlineZugang &zugang,
                                    const QVariantList &werte = {});

} // namespace Public
