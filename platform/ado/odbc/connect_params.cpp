#include "platform/ado/odbc/connect_params.h"

#include <QSet>

namespace ado::odbc {

namespace {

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
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A piece without "=": nothing to read, skip it.
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        Attribute a;
        a.key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        qsizetype brace = i;
        while (brace < n && text.at(brace) == QLatin1Char(' '))
            ++brace;
        if (brace < n && text.at(brace) == QLatin1Char('{')) {
            i = brace + 1;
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

} // namespace

ConnectParams parseConnectionString(const QString &connectionString)
{
    ConnectParams p;
    QSet<QString> seen;
    for (const Attribute &a : splitAttributes(connectionString)) {
        if (seen.contains(a.key))
            continue;
        seen.insert(a.key);
        if (a.key == QLatin1String("server")) {
            p.server = a.value.trimmed();
        } else if (a.key == QLatin1String("port")) {
            bool ok = false;
            const uint port = a.value.trimmed().toUInt(&ok);
            if (ok && port > 0 && port < 65536)
                p.port = port;
        } else if (a.key == QLatin1String("socket")) {
            p.socket = a.value.trimmed();
        } else if (a.key == QLatin1String("uid")) {
            p.user = a.value;
        } else if (a.key == QLatin1String("pwd")) {
            p.password = a.value; // blanks may belong to a password
        } else if (a.key == QLatin1String("database")) {
            p.database = a.value.trimmed();
        }
    }
    return p;
}

} // namespace ado::odbc
