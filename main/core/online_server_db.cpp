#include "main/core/online_server_db.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/online_datenbank.h"
#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QStringList>

namespace pruef_DB_Sync_Online_Server_DBs {

namespace {

// The numbers under which an existing table, column or index comes back, and under which the
// server's refusals (a lost or never opened connection, an index it cannot build) arrive.
bool uebergehen(long nummer)
{
    constexpr long typfehler = -2147217897; // 0x80040E17
    return nummer == ado::hr::ErrorsInCommand || nummer == typfehler
        || nummer == ado::hr::MultipleStep || nummer == ado::hr::Fail;
}

const QString zeitstempel = QStringLiteral("timestamp1 TIMESTAMP DEFAULT CURRENT_TIMESTAMP");

QString anlegen(const QString &tabelle)
{
    return QStringLiteral("CREATE TABLE ") + tabelle
        + QStringLiteral("  (ID int(11) NOT NULL AUTO_INCREMENT, PRIMARY KEY (id))");
}

// "name type" as sent, blanks included.
QStringList spalten_anfuegen(const QString &tabelle, const QStringList &spalten)
{
    QStringList befehle;
    for (const QString &spalte : spalten)
        befehle << QStringLiteral("ALTER  table ") + tabelle + QStringLiteral("  ADD COLUMN ")
                + spalte;
    return befehle;
}

// A table's columns after ID, "name type" as sent, blanks included.
QStringList spalten_mit_typ(const QString &tabelle)
{
    if (tabelle == QLatin1String("SYNC_clients"))
        return {QStringLiteral("KU_NR Text(50)"), QStringLiteral("Name Text(50)"),
                QStringLiteral("Erlaubnis Text(10)"), zeitstempel};
    if (tabelle == QLatin1String("SYNC_config"))
        return {QStringLiteral("Eigenschaft Text(50)"), QStringLiteral("Wert Text(50)"),
                zeitstempel};
    QStringList spalten = {
        QStringLiteral("Artikel_Nr Text(50)"), QStringLiteral("EAN Text(40)"),
        QStringLiteral("SN Text(50)"),         QStringLiteral("Artikel_Bezeichnung Text(100)"),
        QStringLiteral("lieferbar Text(50)"),  QStringLiteral("Bestand DECIMAL(12,4) ")};
    for (int i = 1; i <= 4; ++i)
        spalten << QStringLiteral("Artikel_Info%1 longtext").arg(i);
    for (const char *preis :
         {"VK", "VK2", "VK3", "VK4", "VK5", "VK_brutto", "MwST_Satz", "Beschaffungskosten"})
        spalten << QLatin1String(preis) + QStringLiteral(" DECIMAL (8,2)");
    spalten << QStringLiteral("Herstellungs_Datum Date")
            << QStringLiteral("Herstellungs_Ort Text(20)") << QStringLiteral("Hauptlager  Text(20)")
            << QStringLiteral("Lagerort  Text(20)") << QStringLiteral("Einheit Text(30)")
            << QStringLiteral("Lagerartikel Text(6)") << zeitstempel;
    return spalten;
}

// The statements in the order they run. Every table is created with its key alone and then
// extended column by column, so a run also completes an older table.
QStringList befehle(const QString &tabelle)
{
    QStringList b;
    for (const QString &t : {QStringLiteral("SYNC_clients"), QStringLiteral("SYNC_config")})
        b << anlegen(t) << spalten_anfuegen(t, spalten_mit_typ(t));
    if (tabelle != QLatin1String("Artikel"))
        return b;

    const QString artikel = QStringLiteral("Artikel");
    const QStringList spalten = spalten_mit_typ(artikel);
    constexpr int vor_indexen = 5; // up to lieferbar
    b << anlegen(artikel) << spalten_anfuegen(artikel, spalten.mid(0, vor_indexen));
    // MySQL refuses these (text columns without a key length); the table works without them.
    b << QStringLiteral("CREATE INDEX IDX_Artikel_Bez ON Artikel  (Artikel_Bezeichnung)")
      << QStringLiteral("CREATE INDEX IDX_Artikel_Art_Nr ON Artikel  (Artikel_Nr)")
      << QStringLiteral("CREATE INDEX IDX_Artikel_ean ON Artikel  (EAN)")
      << QStringLiteral("CREATE INDEX IDX_Artikel_sn ON Artikel  (SN)");
    b << spalten_anfuegen(artikel, spalten.mid(vor_indexen));
    return b;
}

void melden(const ado::Error &e, const QString &sql)
{
    Public::fehler_protokollieren(e.number,
                                  Public::geheimnisse_maskieren(e.description)
                                      + QStringLiteral("SQL Befehl:\r") + sql,
                                  QStringLiteral("online_server_db_oeffnen"));
    forms::MsgBox(e.description, forms::vbOKOnly, QString());
}

} // namespace

QStringList server_tabellen()
{
    return {QStringLiteral("SYNC_clients"), QStringLiteral("SYNC_config"),
            QStringLiteral("Artikel")};
}

QStringList server_spalten(const QString &tabelle)
{
    QStringList namen = {QStringLiteral("ID")};
    for (const QString &spalte : spalten_mit_typ(tabelle))
        namen << spalte.section(QLatin1Char(' '), 0, 0);
    return namen;
}

void online_server_db_oeffnen(long mandant_id, const QString &tabelle)
{
    if (mandant_id <= 0)
        return;
    // The runners' last method stays as it was: this is no runner.
    const QString methode = Public::SYNC_Methode;
    const auto zugang = Public::online_zugang_ermitteln(0, mandant_id);
    Public::SYNC_Methode = methode;
    if (!zugang)
        return;

    ado::Connection verbindung;
    try {
        verbindung.Open(zugang->params);
    } catch (const ado::Error &e) {
        // An unreachable server or a missing database is logged here; the caller's next
        // statement on the server tells the user, once (statements on the closed connection
        // would only add "closed object" boxes).
        if (!uebergehen(e.number)) {
            melden(e, QString());
            return;
        }
        Public::fehler_protokollieren(e.number, Public::geheimnisse_maskieren(e.description),
                                      QStringLiteral("online_server_db_oeffnen"));
        return;
    }
    for (const QString &sql : befehle(tabelle)) {
        try {
            verbindung.Execute(sql);
        } catch (const ado::Error &e) {
            if (uebergehen(e.number))
                continue;
            melden(e, sql);
            return;
        }
    }
}

} // namespace pruef_DB_Sync_Online_Server_DBs
