#pragma once

// The company's web, FTP and telnet addresses and how they are opened.

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace people {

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
