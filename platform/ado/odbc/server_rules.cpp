#include "platform/ado/odbc/server_rules.h"

#include "platform/ado/engine.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace ado::odbc {

long hrForServerError(unsigned int code)
{
    switch (code) {
    case ER_PARSE_ERROR: // 1064
    case ER_EMPTY_QUERY: // 1065
    case ER_SYNTAX_ERROR: // 1149
    case ER_TABLE_EXISTS_ERROR: // 1050
    case ER_DUP_FIELDNAME: // 1060
    case ER_DUP_KEYNAME: // 1061
    case ER_BAD_FIELD_ERROR: // 1054: a misspelt or not yet added column
    case ER_BLOB_KEY_WITHOUT_LENGTH: // 1170: index on a text column without a key length
    case ER_UNKNOWN_DATA_TYPE: // 4161: a type word such as String(30); older servers: 1064
        return hr::ErrorsInCommand;
    case ER_NO_SUCH_TABLE: // 1146
    case ER_BAD_TABLE_ERROR: // 1051: DROP TABLE of a missing table
        return hr::NoSuchObject;
    case ER_DUP_ENTRY: // 1062
    case ER_BAD_NULL_ERROR: // 1048: Null in a column that needs a value, as the Jet engine says
        return hr::IntegrityViolation;
    case ER_DATA_TOO_LONG: // 1406
    case ER_WARN_DATA_OUT_OF_RANGE: // 1264
        return hr::MultipleStep;
    case ER_QUERY_INTERRUPTED: // 1317: KILL QUERY; the connection stays
        return hr::OperationCancelled;
    case ER_ACCESS_DENIED_ERROR: // 1045
    case ER_DBACCESS_DENIED_ERROR: // 1044
        return hr::WrongPassword;
    default:
        return hr::Fail; // lost connection, server gone and everything else
    }
}

bool isConnectionLost(unsigned int code)
{
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == ER_CONNECTION_KILLED;
}

bool isServerUnreachable(unsigned int code)
{
    return isConnectionLost(code) || code == CR_CONNECTION_ERROR || code == CR_CONN_HOST_ERROR
        || code == CR_SERVER_LOST_EXTENDED;
}

QString lowerCaseTableNamesRefusal(const QString &value)
{
    if (value.trimmed() == QLatin1String("1"))
        return {};
    return QStringLiteral(
               "Der MySQL-Server unterscheidet Groß- und Kleinschreibung in Tabellennamen "
               "(lower_case_table_names = %1). Das Programm braucht einen Server mit der "
               "Einstellung lower_case_table_names=1; bitte lassen Sie den Server so "
               "einrichten.")
        .arg(value.isEmpty() ? QStringLiteral("unbekannt") : value);
}

} // namespace ado::odbc
