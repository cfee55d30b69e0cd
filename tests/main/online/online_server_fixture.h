#pragma once

// A company's online server for the tests: a second database on the MariaDB test server with the
// three online tables, and a participant account that may only read them and register itself,
// as the README asks of a participant account.

#include "main/core/datenbank.h"
#include "main/core/online_server_db.h"
#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace online_testserver {

// Columns of the shop's Mandanten and Lieferanten rows that name an online server.
inline const QString sync_spalten =
    QStringLiteral("SYNC_Methode Text(20), SYNC_server Text(100), SYNC_user Text(100), "
                   "SYNC_passwort Text(255), SYNC_DB Text(100), SYNC_ZugangID Text(50)");

class OnlineServer
{
public:
    // The online runners verify the server's certificate: against the test server's authority
    // while this server lives.
    OnlineServer()
        : teilnehmer_(QStringLiteral("tn_") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
        Public::DB_Online_TLS_CA = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
    }
    ~OnlineServer()
    {
        Public::DB_Online_TLS_CA.clear();
        for (const char *host : {"127.0.0.1", "localhost"})
            try {
                ausfuehren(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'")
                               .arg(teilnehmer_, QLatin1String(host)));
            } catch (const ado::Error &) { }
    }

    ado::odbc::ConnectParams params() const { return db_.params(); }
    // The database name as the shop stores it: name and access code, joined by the runners.
    QString db() const { return db_.name().left(20); }
    QString zugang() const { return db_.name().mid(20); }
    QString server() const
    {
        return params().server + QLatin1Char(':') + QString::number(params().port);
    }
    QString teilnehmer() const { return teilnehmer_; }
    static QString teilnehmer_passwort() { return QStringLiteral("tn-pw"); }

    ado::Recordset abfrage(const QString &sql, const QVariantList &werte = {})
    {
        ado::Connection c;
        c.Open(params());
        return c.Execute(sql, werte);
    }
    void ausfuehren(const QString &sql, const QVariantList &werte = {}) { abfrage(sql, werte); }

    // The participant account: SELECT on the three tables (which must exist), INSERT on
    // SYNC_clients, nothing else.
    void teilnehmer_anlegen()
    {
        for (const char *host : {"127.0.0.1", "localhost"}) {
            const QString wer = QStringLiteral("'%1'@'%2'").arg(teilnehmer_, QLatin1String(host));
            ausfuehren(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'")
                           .arg(wer, teilnehmer_passwort()));
            for (const char *tabelle : {"SYNC_clients", "SYNC_config", "Artikel"})
                ausfuehren(QStringLiteral("GRANT SELECT ON `%1`.%2 TO %3")
                               .arg(db_.name(), QLatin1String(tabelle), wer));
            ausfuehren(
                QStringLiteral("GRANT INSERT ON `%1`.SYNC_clients TO %2").arg(db_.name(), wer));
        }
    }

    // A row of the shop's Mandanten or Lieferanten naming this server; with `als_teilnehmer`
    // through the participant account.
    void zeile_einfuegen(const QString &tabelle, const QString &methode, bool als_teilnehmer)
    {
        const ado::odbc::ConnectParams p = params();
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO %1 (SYNC_Methode, SYNC_server, SYNC_user, SYNC_passwort, "
                           "SYNC_DB, SYNC_ZugangID) VALUES (?, ?, ?, ?, ?, ?)")
                .arg(tabelle),
            {methode, server(), als_teilnehmer ? teilnehmer_ : p.user,
             als_teilnehmer ? teilnehmer_passwort() : p.password, db(), zugang()});
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }

private:
    testenv::MariaDbScratchDatabase db_;
    QString teilnehmer_;
};

} // namespace online_testserver
