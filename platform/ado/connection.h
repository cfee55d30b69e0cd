#pragma once

// ADO's Connection as the program uses it. Two forms open it:
//   Access: Provider = "Microsoft.Jet.OLEDB.4.0", Properties("Jet OLEDB:Database Password"),
//           Open(path to the database file);
//   MySQL:  Open("PROVIDER=MSDASQL;driver={...};server=...;uid=...;pwd=...;database=...;").
// The native session comes from the thread's pool (or the active Transaktion), see session.h.

#include "platform/ado/recordset.h"
#include "platform/ado/session.h"

#include <functional>
#include <map>

namespace ado {

enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum SchemaEnum { adSchemaColumns = 4, adSchemaIndexes = 12, adSchemaTables = 20 };
enum ConnectModeEnum { adModeUnknown = 0 };

// OLE DB type code of text columns in the column schema listing (Jet reports text and memo so).
constexpr int adWChar = 130;

struct Property
{
    QVariant Value;
};

class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString Provider;
    int Mode = adModeUnknown;
    int CursorLocation = adUseServer;
    QString ConnectionString;

    // Provider properties by name (case ignored), created on first use as ADO accepts them.
    Property &Properties(const QString &name);

    // The user id and password are those of a Jet workgroup and stay unused.
    void Open(const QString &connectionString = {}, const QString &userId = {},
              const QString &password = {}, long options = -1);
    // Opens a MariaDB session from separate values, so no password is ever joined into a text.
    void Open(const odbc::ConnectParams &params);
    void Close();
    // Gives the session back to the pool, like the destructor, but hands over the hold on the
    // Access lock file: a connection opened next on the same file then takes this very session,
    // and the lock file is not removed and made anew in between. Null when none was held.
    std::shared_ptr<void> releaseKeepingLockFile() noexcept;
    int State() const;
    // True while the connection runs on the session of an active Transaktion: its work then
    // stands or falls with that transaction.
    bool inTransaktion() const;

    // Runs a statement; a query comes back as an open Recordset, an action statement as a
    // closed one with the affected rows in `recordsAffected`.
    Recordset Execute(const QString &sql, const QVariantList &params = {},
                      qint64 *recordsAffected = nullptr);

    // Schema listings with ADO's column names. Restrictions by position:
    //   adSchemaTables  {catalog, schema, table, type}: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME,
    //                   TABLE_TYPE ("TABLE"/"VIEW")
    //   adSchemaColumns {catalog, schema, table, column}: ... TABLE_NAME, COLUMN_NAME,
    //                   ORDINAL_POSITION, IS_NULLABLE, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH
    //   adSchemaIndexes {catalog, schema, index, type, table}: ... TABLE_NAME, INDEX_NAME,
    //                   PRIMARY_KEY, UNIQUE, ORDINAL_POSITION, COLUMN_NAME
    // A table name restriction ignores case; a missing table lists nothing.
    Recordset OpenSchema(SchemaEnum schema, const QVariantList &restrictions = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // The engine of the open session; 3704 when closed.
    Engine &engine();

    // Hands `sql` to the tests' probe (setExecuteProbe), if one is set; also for a statement run
    // on an engine session of its own.
    static void probe(const QString &sql);

private:
    friend class Recordset;
    void reset() noexcept;

    // Compared without case instead of lowered: a Connection is opened per call, and lowering
    // each name cost more than the statement's own work on a short lookup.
    struct NameLess
    {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, Property, NameLess> properties;
    SessionPtr session;
    std::shared_ptr<void> lockToken;
    bool ownTransaction = false;
};

// The one quoting helper: `value` as an SQL text literal, quotes doubled. Both engines take
// doubled quotes as the whole escape (MariaDB runs with NO_BACKSLASH_ESCAPES). A NUL character
// is dropped: SQLite ends a statement's text there, MariaDB would store it, and no text of the
// program means anything by it.
QString sql_text(const QString &value);

// The bound values as the engines get them: texts without NUL, as sql_text quotes them (binary
// values keep theirs).
QVariantList boundValues(const QVariantList &params);

// Tests only: called with every statement before Connection::Execute sends it (and before one
// sent through Connection::probe on a session of its own); it may throw
// ado::Error to make that statement fail as the engine would. Empty (the default): nothing.
// Set and cleared by the thread that runs the statements.
void setExecuteProbe(std::function<void(const QString &sql)> probe);

} // namespace ado
