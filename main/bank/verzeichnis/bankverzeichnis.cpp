#include "main/bank/verzeichnis/bankverzeichnis.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <functional>
#include <ktoblzcheck.h>
#include <memory>

namespace bankverzeichnis {

namespace {

struct Bank
{
    QString blz, name;
    QString kurzname; // "" when the list has none
};

// The name as a field of `breite` characters takes it; a Null name stays Null.
QString passend(const Bank &b, int breite)
{
    if (b.name.isNull() || b.name.size() <= breite)
        return b.name;
    if (!b.kurzname.isEmpty() && b.kurzname.size() <= breite)
        return b.kurzname;
    return b.name.left(breite).trimmed();
}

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

// The short names of the Bundesbank's full file by bank code, of the bank itself (mark 1), not
// of its branches: fixed columns, the short name at 108..134, in ISO-8859-1.
QHash<QString, QString> kurznamen()
{
    QHash<QString, QString> namen;
    QFile datei(kurznamen_pfad());
    if (datei.fileName().isEmpty() || !datei.open(QIODevice::ReadOnly))
        return namen;
    while (!datei.atEnd()) {
        const QByteArray zeile = datei.readLine();
        if (zeile.size() < 134 || zeile.at(8) != '1')
            continue;
        namen.insert(QString::fromLatin1(zeile.left(8)),
                     QString::fromLatin1(zeile.mid(107, 27)).trimmed());
    }
    return namen;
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
        const QHash<QString, QString> kurz = kurznamen();
        while (!datei.atEnd()) {
            const QList<QByteArray> teile = datei.readLine().split('\t');
            if (teile.size() < 3 || teile.at(0).size() != 8)
                continue;
            const QString blz = QString::fromLatin1(teile.at(0));
            banken << Bank {blz, QString::fromLatin1(teile.at(2)).trimmed(), kurz.value(blz)};
        }
        return banken;
    }();
    return liste;
}

// The rows of the Access file for the condition, else those of the system's list that pass.
QVector<Bank> banken(const QString &bedingung, const QVariantList &werte,
                     const std::function<bool(const Bank &)> &passt)
{
    if (auto zeilen =
            access_lesen(QStringLiteral("SELECT BLZ, Name FROM banken") + bedingung, werte)) {
        zeilen->removeIf([&](const Bank &b) { return !passt(b); });
        return *zeilen;
    }
    QVector<Bank> treffer;
    for (const Bank &b : systemliste())
        if (passt(b))
            treffer << b;
    return treffer;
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

QString kurznamen_pfad()
{
    const QFileInfo liste(systemliste_pfad());
    if (!liste.fileName().startsWith(QLatin1String("bankdata_")))
        return {};
    const QString pfad =
        liste.dir().filePath(liste.fileName().replace(QLatin1String("bankdata_"), "blz_"));
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

std::optional<QString> bankname(const QString &blz, int breite)
{
    const QVector<Bank> treffer = banken(QStringLiteral(" WHERE BLZ = ?"), {blz},
                                         [&](const Bank &b) { return b.blz == blz; });
    if (treffer.isEmpty() || treffer.first().name.isNull())
        return std::nullopt;
    return passend(treffer.first(), breite);
}

std::optional<QString> blz(const QString &name, int breite)
{
    // The fitted name is compared, so the whole list is read: the directory holds the full one.
    const QVector<Bank> treffer = banken(
        {}, {}, [&](const Bank &b) { return !b.name.isNull() && passend(b, breite) == name; });
    if (treffer.isEmpty() || treffer.first().blz.isNull())
        return std::nullopt;
    return treffer.first().blz;
}

QStringList banknamen(int breite)
{
    QStringList namen;
    QSet<QString> gesehen;
    for (const Bank &b : banken({}, {}, [](const Bank &b) { return !b.name.isNull(); })) {
        const QString name = passend(b, breite);
        if (!gesehen.contains(name)) {
            gesehen.insert(name);
            namen << name;
        }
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
