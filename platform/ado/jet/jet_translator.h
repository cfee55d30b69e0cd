#pragma once

// Turns one statement of Jet SQL into SQLite, without touching a database. Statements whose
// SQLite form needs the live schema (a column retype, an index drop, SELECT ... INTO) come back
// as a kind with their parts, for the engine to finish.

#include "platform/ado/jet/jet_types.h"

namespace ado::jet {

struct Statement
{
    enum class Kind {
        Plain, // sql is the whole SQLite statement
        AddColumn, // sql adds `column` to `table`; a rebuild adds it where SQLite refuses
        AlterColumn, // give `column` of `table` the new definition (table rebuild)
        DropIndex, // drop the Jet index `name` of `table`
        SelectInto, // create `table` from the SELECT in sql
    };
    Kind kind = Kind::Plain;
    QString sql;
    QString table; // for a Plain INSERT or UPDATE: the table it writes (money is rounded there)
    QString name;
    ColumnSpec column;
    QStringList assigned; // for an UPDATE: the columns its SET assigns
};

class Translator
{
public:
    // Throws ado::Error(hr::ErrorsInCommand) for what Jet would call a syntax error.
    static Statement translate(const QString &jetSql);

    // Jet index names belong to their table; SQLite's are global. The SQLite name carries the
    // table, the Jet name and whether the index is the table's primary index.
    static QString sqliteIndexName(const QString &table, const QString &name, bool primary);
    static bool parseIndexName(const QString &sqliteName, QString *table, QString *name,
                               bool *primary);
};

} // namespace ado::jet
