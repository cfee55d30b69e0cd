/*
 * Saves one row against a snapshot: the caller keeps a map from spaltenwerte_aus and hands it with
 * the new values to datensatz_aendern, which reads the stored row again and updates what differs.
 * gleicher_wert decides both whether the row has changed since loading and which columns to write.
 * The functions keep no state and open no transaction; the row lock lasts as long as the caller's
 * transaction.
 */
#include "main/core/datensatz_speichern.h"

#include "platform/ado/engine.h"
#include "platform/forms/dialogs.h"

#include <QDateTime>

namespace Public {

namespace {

bool ist_zahl(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool ist_datum(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

ado::Error fehler(const QString &text)
{
    return ado::Error(ado::hr::Fail, text);
}

} // namespace

// Keys take the spelling in spalten, not the record set's: a field NAME asked for as Name is
// stored under Name. QMap keys are case-sensitive, so loaded and new values must spell a column
// alike to be matched.
Spaltenwerte spaltenwerte_aus(ado::Recordset &rs, const QStringList &spalten)
{
    Spaltenwerte werte;
    if (rs.State() != ado::adStateOpen || rs.Bof() || rs.Eof())
        return werte;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const ado::Field f = rs.Fields(i);
        for (const QString &s : spalten)
            if (s.compare(f.Name(), Qt::CaseInsensitive) == 0)
                werte.insert(s, f.Value());
    }
    return werte;
}

bool gleicher_wert(const QVariant &a, const QVariant &b)
{
    // Empty text against Null counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (ist_zahl(a) && ist_zahl(b)) {
        // With a floating type on either side both are compared as double, so 3 equals 3.0.
        if (a.metaType().id() == QMetaType::Double || a.metaType().id() == QMetaType::Float
            || b.metaType().id() == QMetaType::Double || b.metaType().id() == QMetaType::Float)
            return a.toDouble() == b.toDouble();
        return a.toLongLong() == b.toLongLong() && a.toULongLong() == b.toULongLong();
    }
    if (ist_datum(a) && ist_datum(b))
        return a.toDateTime() == b.toDateTime();
    // From here the types must agree too: the text 5 and the number 5 differ, so passing text for
    // a loaded number gets that column written.
    if (a.metaType() == b.metaType() && a == b)
        return true;
    return a.toString() == b.toString() && a.metaType() == b.metaType();
}

Datensatzaenderung datensatz_aendern(ado::Connection &verbindung, const QString &tabelle, qint64 id,
                                     const Spaltenwerte &geladen, const Spaltenwerte &neu)
{
    Datensatzaenderung ergebnis;
    const QStringList pruefspalten = geladen.keys();
    QString sql = QStringLiteral("SELECT ID");
    for (const QString &s : pruefspalten)
        sql += QStringLiteral(", ") + s;
    sql += QStringLiteral(" FROM ") + tabelle + QStringLiteral(" WHERE ID = ?");
    // The Access kind holds the file's write lock since the transaction began.
    if (verbindung.engine().kind() == ado::EngineKind::Odbc)
        sql += QStringLiteral(" FOR UPDATE");
    ado::Recordset rs = verbindung.Execute(sql, {id});
    if (rs.Eof()) {
        ergebnis.art = Datensatzaenderung::Art::Geloescht;
        return ergebnis;
    }
    // Field 0 is the ID, so checked column i sits at i + 1; for loaded A and B the statement
    // selects ID, A, B.
    for (int i = 0; i < pruefspalten.size(); ++i)
        if (!gleicher_wert(rs.Fields(i + 1).Value(), geladen.value(pruefspalten.at(i)))) {
            ergebnis.art = Datensatzaenderung::Art::Geaendert;
            return ergebnis;
        }

    QStringList setzen;
    QVariantList werte;
    for (auto it = neu.begin(); it != neu.end(); ++it) {
        // With Name Alt and Ort Ulm loaded, and Name Neu and Ort Ulm passed in, only Name = ? is
        // built, with Neu bound.
        if (geladen.contains(it.key()) && gleicher_wert(geladen.value(it.key()), it.value()))
            continue;
        setzen << it.key() + QStringLiteral(" = ?");
        werte << it.value();
        ergebnis.geschrieben << it.key();
    }
    // An empty SET list would make the statement invalid; art stays Gespeichert.
    if (setzen.isEmpty())
        return ergebnis;
    // The ID's mark stands behind those of the SET list, so its value is appended last.
    werte << id;
    verbindung.Execute(QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ")
                           + setzen.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?"),
                       werte);
    return ergebnis;
}

qint64 datensatz_einfuegen(ado::Connection &verbindung, const QString &tabelle,
                           const Spaltenwerte &werte)
{
    QStringList marken;
    for (qsizetype i = 0; i < werte.size(); ++i)
        marken << QStringLiteral("?");
    // keys() and values() both follow the map's key order, which keeps columns and values paired:
    // B = 2 and A = 1 give (A,B) with 1, 2 bound.
    verbindung.Execute(QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (")
                           + werte.keys().join(u',') + QStringLiteral(") VALUES (")
                           + marken.join(u',') + QLatin1Char(')'),
                       werte.values());
    const qint64 id = verbindung.engine().lastInsertId();
    // The insert has already run at this point; the caller's rollback is what takes the row away.
    if (id <= 0)
        throw fehler(QStringLiteral("Die ID der neuen Zeile in %1 fehlt.").arg(tabelle));
    return id;
}

QString datensatz_geaendert_meldung()
{
    return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz "
                          "geändert. Ihre Änderungen wurden nicht gespeichert.\r\rSoll er neu "
                          "geladen werden? Ihre Eingaben gehen dabei verloren.");
}

bool datensatz_geaendert_fragen()
{
    return forms::MsgBox(datensatz_geaendert_meldung(), forms::vbYesNo | forms::vbExclamation,
                         QStringLiteral("Datensatz geändert"))
        == forms::vbYes;
}

} // namespace Public
