/*
 * Builds the test certificates by running openssl three times: a self-signed authority, then a key
 * and signing request for the server, then the server certificate signed by that authority. The
 * steps share nothing but files in the target folder, so each depends on what the one before it
 * wrote. The first error text stops the chain and becomes the result.
 */
#include "tests/support/testzertifikate.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace testzertifikate {

namespace {

// Runs openssl in `ordner`; "" on success, else what went wrong.
QString openssl(const QString &ordner, const QStringList &argumente)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(QStringLiteral("openssl"), argumente);
    // A missing openssl program ends here too: the process never starts, so waitForFinished
    // returns false.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl %1: %2")
            .arg(argumente.join(QLatin1Char(' ')),
                 QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

} // namespace

QString machen(const QString &ordner)
{
    QFile erweiterung(ordner + QStringLiteral("/server.ext"));
    if (!erweiterung.open(QIODevice::WriteOnly))
        return QStringLiteral("server.ext nicht schreibbar");
    erweiterung.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    // Closing flushes the buffered text to disk; the third openssl run reads this file by name.
    erweiterung.close();
    // Both keys are made the same way. With -nodes they are written without a passphrase, so
    // openssl does not stop to ask for one.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                            QStringLiteral("-nodes")};
    QString f =
        openssl(ordner,
                QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ec
                    + QStringList {QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                   QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                   QStringLiteral("-days"), QStringLiteral("2"),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=vexa Test-CA")});
    if (f.isEmpty())
        f = openssl(ordner,
                    QStringList {QStringLiteral("req")} + ec
                        + QStringList {QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                       QStringLiteral("-out"), QStringLiteral("server.csr"),
                                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    // Signing needs ca.pem and ca.key from the first run and server.csr from the second.
    if (f.isEmpty())
        f = openssl(ordner,
                    {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                     QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                     QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                     QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                     QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                     QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    return f;
}

} // namespace testzertifikate
