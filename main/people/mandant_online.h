#pragma once

// The company's online data: the test of its online-server connection (a probe that changes
// nothing on the server) and the opening of its web, FTP and telnet addresses.

#include "platform/ado/odbc/connect_params.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace people {

struct Verbindungstest
{
    bool verbunden = false;
    QString fehler; // the server's answer when the connection or a count failed
    // Rows of the server tables; nothing where the table does not exist (yet).
    std::optional<qint64> sync_config;
    std::optional<qint64> artikel;
};

// Connects and counts the rows of SYNC_config and Artikel where they exist. Creates nothing.
// Failures are logged (without the password) and returned.
Verbindungstest online_server_pruefen(const ado::odbc::ConnectParams &zugang);

// The company's addresses and the schemes they may open with.
enum class Adressart { Internet, FTP, Telnet };

// The address the button opens: the field with "http://", "ftp://" or "telnet://" in front when
// it names no scheme. Nothing when the result is not a valid address of one of the button's own
// schemes (http/https, ftp, telnet).
std::optional<QUrl> adresse_url(Adressart art, const QString &feld);

// Hands an address to the desktop (QDesktopServices::openUrl unless replaced); returns the
// opener set before. Tests replace it.
using Adressoeffner = std::function<bool(const QUrl &)>;
Adressoeffner adressoeffner_setzen(Adressoeffner oeffner);

// Opens the field's address; false when it was refused or the desktop could not open it.
bool adresse_oeffnen(Adressart art, const QString &feld);

} // namespace people
