/*
 * Turns a connection string into ConnectParams in two steps. splitAttributes cuts the text into
 * keys and values and resolves the braces; parseConnectionString then picks the keys it knows and
 * settles the port once all of them are read. splitHostPort separates a port from the server text.
 * Unusable input raises no error: a port that cannot be read counts as 0, which stands for "none
 * given" throughout.
 */
#include "platform/ado/odbc/connect_params.h"

#include <QSet>

namespace ado::odbc {

namespace {

// One key with its value, braces already removed. Repeated keys are kept in order here and sorted
// out by the caller.
struct Attribute
{
    QString key; // lower case
    QString value;
};

// Splits "k=v;k={v;v};..." into attributes. A missing "=" makes the key's value empty.
QVector<Attribute> splitAttributes(const QString &text)
{
    QVector<Attribute> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        // Without this test the "=" of a later attribute would be taken, and "abc;uid=me" would
        // give the key "abc;uid".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A piece without "=": nothing to read, skip it.
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        Attribute a;
        a.key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        qsizetype brace = i;
        // Looks past blanks for an opening brace only. i itself stays put, so a value without
        // braces keeps its leading blanks.
        while (brace < n && text.at(brace) == QLatin1Char(' '))
            ++brace;
        if (brace < n && text.at(brace) == QLatin1Char('{')) {
            i = brace + 1;
            // Reads up to a single "}": {a;b}}c} gives a;b}c. If the closing brace is missing, the
            // rest of the string belongs to the value.
            while (i < n) {
                if (text.at(i) == QLatin1Char('}')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                        a.value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                a.value += text.at(i++);
            }
            // Anything between the closing brace and the next ";" is ignored.
            const qsizetype next = text.indexOf(QLatin1Char(';'), i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), i);
            a.value = text.mid(i, (next < 0 ? n : next) - i);
            i = next < 0 ? n : next + 1;
        }
        out.append(a);
    }
    return out;
}

// A TCP port number, 0 when the text is none.
unsigned portNumber(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    // "0", "65536" and "abc" all give 0, so callers need no separate error flag.
    return ok && port > 0 && port < 65536 ? port : 0;
}

} // namespace

HostPort splitHostPort(const QString &server)
{
    const QString text = server.trimmed();
    // The answer for whatever cannot be split: the trimmed text as host, without a port.
    HostPort whole {text, 0};
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return whole;
        const QString rest = text.mid(close + 1);
        if (rest.isEmpty())
            return {text.mid(1, close - 1), 0};
        // Only ":port" may follow the bracket. "[::1]:3307" gives ::1 and 3307, while "[::1]x"
        // stays whole with its brackets.
        if (!rest.startsWith(QLatin1Char(':')) || portNumber(rest.mid(1)) == 0)
            return whole;
        return {text.mid(1, close - 1), portNumber(rest.mid(1))};
    }
    // Two or more colons without brackets: an IPv6 address without port.
    if (text.count(QLatin1Char(':')) != 1)
        return whole;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const unsigned port = portNumber(text.mid(colon + 1));
    // "db:3307" is split, but "db:", "db:abc" and ":3307" stay whole.
    if (port == 0 || colon == 0)
        return whole;
    return {text.left(colon), port};
}

ConnectParams parseConnectionString(const QString &connectionString)
{
    ConnectParams p;
    QSet<QString> seen;
    unsigned serverPort = 0;
    unsigned ownPort = 0;
    for (const Attribute &a : splitAttributes(connectionString)) {
        if (seen.contains(a.key))
            continue;
        // A key counts as seen even if its value is empty or unusable, so a later repeat cannot
        // fill it in.
        seen.insert(a.key);
        if (a.key == QLatin1String("server")) {
            const HostPort hp = splitHostPort(a.value);
            p.server = hp.host;
            serverPort = hp.port;
        } else if (a.key == QLatin1String("port")) {
            ownPort = portNumber(a.value);
        } else if (a.key == QLatin1String("socket")) {
            p.socket = a.value.trimmed();
        } else if (a.key == QLatin1String("uid")) {
            p.user = a.value;
        } else if (a.key == QLatin1String("pwd")) {
            p.password = a.value; // blanks may belong to a password
        } else if (a.key == QLatin1String("database")) {
            p.database = a.value.trimmed();
        } else if (a.key == QLatin1String("sslverify")) {
            // Only "1" turns this on. A CA file does not set the flag, so users of the result must
            // look at both fields.
            p.tlsVerify = a.value.trimmed() == QLatin1String("1");
        } else if (a.key == QLatin1String("sslca")) {
            p.tlsCaFile = a.value.trimmed();
        }
    }
    // Decided after the loop so that the order of server= and port= does not matter. With
    // "server=db:3307;port=abc" the own port is 0 and 3307 is used.
    const unsigned port = ownPort > 0 ? ownPort : serverPort;
    if (port > 0)
        p.port = port;
    // Tests the port that was given, not p.port, which holds its default even when the string
    // names none.
    p.tcp = port > 0 && p.socket.isEmpty();
    return p;
}

} // namespace ado::odbc
