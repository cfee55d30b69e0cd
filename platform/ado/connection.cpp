#include "platform/ado/connection.h"

#include "platform/ado/jet/jet_engine.h"

namespace ado {

namespace {

Error closedConnectionError()
{
    return Error(hr::ObjectClosed,
                 QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
                 QStringLiteral("ADODB.Connection"));
}

Error openConnectionError()
{
    return Error(hr::ObjectOpen,
                 QStringLiteral("Der Vorgang ist für ein geöffnetes Objekt nicht zulässig."),
                 QStringLiteral("ADODB.Connection"));
}

QString restriction(const QVariantList &r, int index)
{
    return r.value(index).toString();
}

bool matches(const QString &value, const QString &restriction)
{
    return restriction.isEmpty() || value.compare(restriction, Qt::CaseInsensitive) == 0;
}

ColumnInfo textColumn(const char *name)
{
    return ColumnInfo {QString::fromLatin1(name), DataType::VarWChar, 255, true};
}

ColumnInfo column(const char *name, DataType type)
{
    return ColumnInfo {QString::fromLatin1(name), type, 0, true};
}

int schemaTypeCode(DataType type)
{
    return type == DataType::VarWChar || type == DataType::LongVarWChar ? adWChar : int(type);
}

} // namespace

Connection::~Connection()
{
    reset();
}

Connection::Connection(Connection &&other) noexcept
{
    *this = std::move(other);
}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        reset();
        Provider = std::move(other.Provider);
        Mode = other.Mode;
        CursorLocation = other.CursorLocation;
        ConnectionString = std::move(other.ConnectionString);
        properties = std::move(other.properties);
        session = std::move(other.session);
        lockToken = std::move(other.lockToken);
        ownTransaction = std::exchange(other.ownTransaction, false);
    }
    return *this;
}

Property &Connection::Properties(const QString &name)
{
    return properties[name];
}

void Connection::Open(const QString &connectionString, const QString &, const QString &, long)
{
    if (session)
        throw openConnectionError();
    if (!connectionString.isEmpty())
        ConnectionString = connectionString;
    const auto found = properties.find(QStringLiteral("Jet OLEDB:Database Password"));
    const QString password = found == properties.end() ? QString() : found->second.Value.toString();
    const SessionTarget &target = sessionTarget(Provider, ConnectionString, password);
    // The guard first: a compaction holding it alone ends before the file is opened.
    std::shared_ptr<void> token;
    if (target.kind == EngineKind::Jet)
        token = jet::holdLockFileAt(target.lockFile);
    session = acquireSession(target);
    lockToken = std::move(token);
}

void Connection::Open(const odbc::ConnectParams &params)
{
    if (session)
        throw openConnectionError();
    session = acquireSession(sessionTarget(params));
}

void Connection::reset() noexcept
{
    if (ownTransaction && session) {
        try {
            session->rollback();
        } catch (const Error &) {
            // the pool resets or discards the session
        }
    }
    ownTransaction = false;
    session.reset();
    lockToken.reset();
}

std::shared_ptr<void> Connection::releaseKeepingLockFile() noexcept
{
    std::shared_ptr<void> hold = std::move(lockToken);
    reset();
    return hold;
}

void Connection::Close()
{
    if (!session)
        throw closedConnectionError();
    reset();
}

int Connection::State() const
{
    return session ? adStateOpen : adStateClosed;
}

bool Connection::inTransaktion() const
{
    return session && isTransaktionSession(session.get());
}

Engine &Connection::engine()
{
    if (!session)
        throw closedConnectionError();
    return *session;
}

namespace {
std::function<void(const QString &)> &executeProbe()
{
    static std::function<void(const QString &)> probe;
    return probe;
}
} // namespace

void setExecuteProbe(std::function<void(const QString &sql)> probe)
{
    executeProbe() = std::move(probe);
}

void Connection::probe(const QString &sql)
{
    if (executeProbe())
        executeProbe()(sql);
}

Recordset Connection::Execute(const QString &sql, const QVariantList &params,
                              qint64 *recordsAffected)
{
    probe(sql);
    ResultTable table;
    const qint64 affected = engine().execute(sql, boundValues(params), &table);
    if (recordsAffected)
        *recordsAffected = affected;
    if (table.columns.isEmpty())
        return Recordset();
    return Recordset::fromResult(std::move(table));
}

Recordset Connection::OpenSchema(SchemaEnum schema, const QVariantList &r)
{
    Engine &e = engine();
    ResultTable out;
    const QString catalog, schemaName;
    switch (schema) {
    case adSchemaTables: {
        out.columns = {textColumn("TABLE_CATALOG"), textColumn("TABLE_SCHEMA"),
                       textColumn("TABLE_NAME"), textColumn("TABLE_TYPE")};
        const QString type = restriction(r, 3);
        for (const QString &t : e.tables()) {
            if (!matches(t, restriction(r, 2)) || !matches(QStringLiteral("TABLE"), type))
                continue;
            out.rows.append({QVariant(), QVariant(), t, QStringLiteral("TABLE")});
        }
        break;
    }
    case adSchemaColumns: {
        out.columns = {textColumn("TABLE_CATALOG"),
                       textColumn("TABLE_SCHEMA"),
                       textColumn("TABLE_NAME"),
                       textColumn("COLUMN_NAME"),
                       column("ORDINAL_POSITION", DataType::Integer),
                       column("IS_NULLABLE", DataType::Boolean),
                       column("DATA_TYPE", DataType::Integer),
                       column("CHARACTER_MAXIMUM_LENGTH", DataType::Integer)};
        for (const QString &t : e.tables()) {
            if (!matches(t, restriction(r, 2)))
                continue;
            qint64 ordinal = 0;
            for (const ColumnInfo &c : e.columns(t)) {
                ++ordinal;
                if (!matches(c.name, restriction(r, 3)))
                    continue;
                out.rows.append({QVariant(), QVariant(), t, c.name, ordinal, c.nullable,
                                 qint64(schemaTypeCode(c.type)),
                                 c.definedSize > 0 ? QVariant(qint64(c.definedSize)) : QVariant()});
            }
        }
        break;
    }
    case adSchemaIndexes: {
        out.columns = {textColumn("TABLE_CATALOG"),
                       textColumn("TABLE_SCHEMA"),
                       textColumn("TABLE_NAME"),
                       textColumn("INDEX_NAME"),
                       column("PRIMARY_KEY", DataType::Boolean),
                       column("UNIQUE", DataType::Boolean),
                       column("ORDINAL_POSITION", DataType::Integer),
                       textColumn("COLUMN_NAME")};
        for (const QString &t : e.tables()) {
            if (!matches(t, restriction(r, 4)))
                continue;
            for (const IndexInfo &index : e.indexes(t)) {
                if (!matches(index.name, restriction(r, 2)))
                    continue;
                qint64 ordinal = 0;
                for (const QString &c : index.columns)
                    out.rows.append({QVariant(), QVariant(), t, index.name, index.primary,
                                     index.unique, ++ordinal, c});
            }
        }
        break;
    }
    default:
        throw Error(hr::Fail, QStringLiteral("Diese Schemaabfrage wird nicht unterstützt."),
                    QStringLiteral("ADODB.Connection"));
    }
    return Recordset::fromResult(std::move(out));
}

void Connection::BeginTrans()
{
    Engine &e = engine();
    if (ownTransaction)
        throw Error(hr::Fail,
                    QStringLiteral("Verschachtelte Transaktionen werden nicht unterstützt."),
                    QStringLiteral("ADODB.Connection"));
    e.beginTransaction();
    ownTransaction = true;
}

void Connection::CommitTrans()
{
    Engine &e = engine();
    if (!ownTransaction)
        throw Error(hr::Fail, QStringLiteral("Keine Transaktion aktiv."),
                    QStringLiteral("ADODB.Connection"));
    ownTransaction = false;
    e.commit();
}

void Connection::RollbackTrans()
{
    Engine &e = engine();
    if (!ownTransaction)
        throw Error(hr::Fail, QStringLiteral("Keine Transaktion aktiv."),
                    QStringLiteral("ADODB.Connection"));
    ownTransaction = false;
    e.rollback();
}

QString sql_text(const QString &value)
{
    QString escaped = value;
    escaped.remove(QChar(0));
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QVariantList boundValues(const QVariantList &params)
{
    QVariantList values = params;
    for (QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            v = v.toString().remove(QChar(0));
    }
    return values;
}

} // namespace ado
