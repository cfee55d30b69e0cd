#pragma once

#include <QString>

namespace testzertifikate {

// Makes with openssl, in `ordner`, a test certificate authority ca.pem and a server certificate
// server.pem / server.key for 127.0.0.1 signed by it. "" on success, else what went wrong.
QString machen(const QString &ordner);

} // namespace testzertifikate
