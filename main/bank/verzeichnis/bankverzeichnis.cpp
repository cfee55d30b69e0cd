#include "main/bank/verzeichnis/bankverzeichnis.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ini/ini.h"

#include <QFileInfo>
#include <QSet>

namespace bankverzeichnis {

namespace {

// The first non-Null value of `spalte` of the rows where `schluessel` equals `wert`.
std::optional<QString> erster_wert(const QString &spalte, const QString &schluessel,
                                   const QString &wert)
{
    if (!vorhanden())
        return std::nullopt;
    try {
        ado::Connection v;
        Public::access_verbindung_oeffnen(v, pfad());
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT BLZ, Name FROM banken WHERE %1 = ?").arg(schluessel), {wert});
        if (rs.Eof() || rs.Fields(spalte).IsNull())
            return std::nullopt;
        return rs.Fields(spalte).Value().toString();
    } catch (const ado::Error &e) {
        Public::debug_protokoll_schreiben(QStringLiteral("bankverzeichnis"), e.description, pfad());
        return std::nullopt;
    }
}

} // namespace

QString pfad()
{
    return ini::programFolder() + QStringLiteral("/Programm_DB.mdb");
}

bool vorhanden()
{
    return QFileInfo(pfad()).isFile();
}

std::optional<QString> bankname(const QString &blz)
{
    return erster_wert(QStringLiteral("Name"), QStringLiteral("BLZ"), blz);
}

std::optional<QString> blz(const QString &name)
{
    return erster_wert(QStringLiteral("BLZ"), QStringLiteral("Name"), name);
}

QStringList banknamen()
{
    QStringList namen;
    QSet<QString> gesehen;
    if (!vorhanden())
        return namen;
    try {
        ado::Connection v;
        Public::access_verbindung_oeffnen(v, pfad());
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Name FROM banken"));
        while (!rs.Eof()) {
            const QVariant n = rs.Fields(0).Value();
            if (!n.isNull() && !gesehen.contains(n.toString())) {
                gesehen.insert(n.toString());
                namen << n.toString();
            }
            rs.MoveNext();
        }
    } catch (const ado::Error &e) {
        Public::debug_protokoll_schreiben(QStringLiteral("bankverzeichnis"), e.description, pfad());
    }
    return namen;
}

} // namespace bankverzeichnis
