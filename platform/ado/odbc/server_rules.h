#pragma once

#include <QString>

namespace ado::odbc {

// The ado::hr number callers test for a server or client error code (mysqld_error.h, errmsg.h).
long hrForServerError(unsigned int code);

// True for the client errors that mean the session is gone and must be opened again.
bool isConnectionLost(unsigned int code);

// True for the errors that mean the server cannot be reached or stopped answering: no connection
// to be made, or one lost on the way (isConnectionLost).
bool isServerUnreachable(unsigned int code);

// Empty when the server's lower_case_table_names value (as the server reports it) is the one the
// program needs (1, because statements mix "artikel" and "Artikel"); otherwise the German text
// that refuses the server.
QString lowerCaseTableNamesRefusal(const QString &value);

} // namespace ado::odbc
