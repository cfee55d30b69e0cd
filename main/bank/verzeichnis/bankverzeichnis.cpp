#include "main/bank/verzeichnis/bankverzeichnis.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <ktoblzcheck.h>
#include <memory>

namespace bankverzeichnis {

namespace {

struct Bank
{
    QString blz, name;
};

// The rows of the Access file, or nothing when it is missing or cannot be read.
std::optional<QVector<Bank>> access_lesen(const QString &sql, const QVariantList &werte)
{
    if (!QFileInfo(pfad()).isFile())
        return std::nullopt;
    try {
        ado::Connection v;
        Public::access_verbindung_oeffnen(v, pfad());
        ado::Recordset rs = v.Execute(sql, werte);
        QVector<Bank> banken;
        while (!rs.Eof()) {
            // a Null value stays a null QString, so the caller can tell it from ""
            const auto wert = [&rs](const char *spalte) {
                const QVariant w = rs.Fields(QLatin1String(spalte)).Value();
                return w.isNull() ? QString() : w.toString();
            };
            banken << Bank {wert("BLZ"), wert("Name")};
            rs.MoveNext();
        }
        return banken;
    } catch (const ado::Error &e) {
        Public::debug_protokoll_schreiben(QStringLiteral("bankverzeichnis"), e.description, pfad());
        return std::nullopt;
    }
}

// The system's list, read once: bank code, check method, name and place, tab-separated, in
// ISO-8859-15 (its letters of German names are those of Latin-1).
const QVector<Bank> &systemliste()
{
    static const QVector<Bank> liste = [] {
        QVector<Bank> banken;
        QFile datei(systemliste_pfad());
        if (datei.fileName().isEmpty() || !datei.open(QIODevice::ReadOnly))
            return banken;
        while (!datei.atEnd()) {
            const QList<QByteArray> teile = datei.readLine().split('\t');
            if (teile.size() < 3 || teile.at(0).size() != 8)
                continue;
            banken << Bank {QString::fromLatin1(teile.at(0)),
                            QString::fromLatin1(teile.at(2)).trimmed()};
        }
        return banken;
    }();
    return liste;
}

std::optional<QString> erster(const QVector<Bank> &banken, QString Bank::*feld)
{
    if (banken.isEmpty() || (banken.first().*feld).isNull())
        return std::nullopt;
    return banken.first().*feld;
}

// The first non-Null value of `feld` of the rows where `schluessel` equals `wert`.
std::optional<QString> erster_wert(QString Bank::*feld, const char *schluessel,
                                   QString Bank::*schluessel_feld, const QString &wert)
{
    if (const auto zeilen = access_lesen(QStringLiteral("SELECT BLZ, Name FROM banken WHERE %1 = ?")
                                             .arg(QLatin1String(schluessel)),
                                         {wert}))
        return erster(*zeilen, feld);
    QVector<Bank> treffer;
    for (const Bank &b : systemliste())
        if (b.*schluessel_feld == wert) {
            treffer << b;
            break;
        }
    return erster(treffer, feld);
}

} // namespace

QString pfad()
{
    return ini::programFolder() + QStringLiteral("/Programm_DB.mdb");
}

QString systemliste_pfad()
{
    const QDir ordner(QString::fromStdString(AccountNumberCheck::bankdata_dir()));
    const QStringList dateien = ordner.entryList({QStringLiteral("bankdata_*.txt")}, QDir::Files,
                                                 QDir::Name | QDir::Reversed);
    return dateien.isEmpty() ? QString() : ordner.filePath(dateien.first());
}

bool vorhanden()
{
    return QFileInfo(pfad()).isFile() || !systemliste().isEmpty();
}

std::optional<QString> bankname(const QString &blz)
{
    return erster_wert(&Bank::name, "BLZ", &Bank::blz, blz);
}

std::optional<QString> blz(const QString &name)
{
    return erster_wert(&Bank::blz, "Name", &Bank::name, name);
}

QStringList banknamen()
{
    const std::optional<QVector<Bank>> access =
        access_lesen(QStringLiteral("SELECT BLZ, Name FROM banken"), {});
    QStringList namen;
    QSet<QString> gesehen;
    for (const Bank &b : access ? *access : systemliste())
        if (!b.name.isNull() && !gesehen.contains(b.name)) {
            gesehen.insert(b.name);
            namen << b.name;
        }
    return namen;
}

Konto konto_pruefen(const QString &blz, const QString &kto)
{
    // The library reads its list once; checks only read it.
    const auto ziffern = [](const QString &t) {
        return !t.isEmpty()
            && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    };
    if (blz.size() != 8 || !ziffern(blz) || kto.size() > 10 || !ziffern(kto))
        return Konto::ungeprueft;
    static const std::unique_ptr<const AccountNumberCheck> pruefer =
        std::make_unique<const AccountNumberCheck>();
    switch (pruefer->check(blz.toStdString(), kto.toStdString())) {
    case AccountNumberCheck::OK:
        return Konto::passt;
    case AccountNumberCheck::ERROR:
        return Konto::falsch;
    default:
        return Konto::ungeprueft;
    }
}

} // namespace bankverzeichnis
