/*
 * Builds a list of the tables and columns the database really has, and answers from it whether a
 * typed name exists and how it is spelled. A lookup trims the text, compares without regard to
 * letter case and hands back the listed spelling, never the typed one. Column name and type
 * lookups share one search, so they agree on which column is meant. The free functions apply this
 * to a comma-separated list, escape LIKE text and word the refusal.
 */
#include "main/core/bezeichner.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

namespace Public {

Spaltenverzeichnis Spaltenverzeichnis::lesen(const QStringList &tabellen)
{
    Spaltenverzeichnis verzeichnis;
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    for (const QString &tabelle : tabellen) {
        QString gelistet;
        QStringList spalten;
        QVector<int> typen;
        // The two empty restrictions leave catalog and schema open; only the table name narrows
        // the listing.
        ado::Recordset rs =
            verbindung.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), tabelle});
        for (; !rs.Eof(); rs.MoveNext()) {
            gelistet = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
            spalten << rs.Fields(QStringLiteral("COLUMN_NAME")).Value().toString();
            typen << rs.Fields(QStringLiteral("DATA_TYPE")).Value().toInt();
        }
        // A table without listed columns is not entered, so leer() stays true when none of the
        // names is known.
        if (!spalten.isEmpty())
            verzeichnis.hinzufuegen(gelistet, spalten, typen);
    }
    verbindung.Close();
    return verzeichnis;
}

void Spaltenverzeichnis::hinzufuegen(const QString &tabelle, const QStringList &spalten,
                                     const QVector<int> &typen)
{
    tabellen_.append({tabelle, spalten, typen});
}

std::optional<QString> Spaltenverzeichnis::tabelle(const QString &name) const
{
    const QString gesucht = name.trimmed();
    for (const Tabelle &t : tabellen_)
        if (t.name.compare(gesucht, Qt::CaseInsensitive) == 0)
            return t.name;
    return std::nullopt;
}

// Splits at the first dot: "Kunden.Ort" searches only Kunden for Ort. Without a dot the tables are
// searched in the order they were added, and the first one with such a column wins.
std::optional<std::pair<qsizetype, qsizetype>> Spaltenverzeichnis::finden(const QString &feld) const
{
    const QString f = feld.trimmed();
    const qsizetype punkt = f.indexOf(u'.');
    const QString tabellenteil = punkt < 0 ? QString() : f.left(punkt);
    const QString spaltenteil = punkt < 0 ? f : f.mid(punkt + 1);
    for (qsizetype ti = 0; ti < tabellen_.size(); ++ti) {
        const Tabelle &t = tabellen_.at(ti);
        if (punkt >= 0 && t.name.compare(tabellenteil, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype si = 0; si < t.spalten.size(); ++si)
            if (t.spalten.at(si).compare(spaltenteil, Qt::CaseInsensitive) == 0)
                return std::pair {ti, si};
    }
    return std::nullopt;
}

std::optional<QString> Spaltenverzeichnis::spalte(const QString &feld) const
{
    const auto ort = finden(feld);
    if (!ort)
        return std::nullopt;
    const Tabelle &t = tabellen_.at(ort->first);
    const QString &s = t.spalten.at(ort->second);
    // The table name is put in front only when the caller wrote one.
    return feld.contains(u'.') ? t.name + u'.' + s : s;
}

std::optional<int> Spaltenverzeichnis::spaltentyp(const QString &feld) const
{
    const auto ort = finden(feld);
    // The types may be missing or shorter than the columns, so the index is checked before it is
    // used.
    if (!ort || ort->second >= tabellen_.at(ort->first).typen.size())
        return std::nullopt;
    return tabellen_.at(ort->first).typen.at(ort->second);
}

QStringList Spaltenverzeichnis::tabellen() const
{
    QStringList namen;
    for (const Tabelle &t : tabellen_)
        namen << t.name;
    return namen;
}

Feldliste felder_pruefen(const Spaltenverzeichnis &verzeichnis, const QString &liste)
{
    Feldliste ergebnis;
    // Empty entries are kept by the split: "Name,,Ort" is looked up with an empty name in the
    // middle. A refused entry can therefore be an empty text; test whether abgelehnt is set, not
    // whether it has text.
    for (const QString &eintrag : liste.split(u',')) {
        const std::optional<QString> feld = verzeichnis.spalte(eintrag);
        if (!feld) {
            ergebnis.felder.clear();
            ergebnis.abgelehnt = eintrag.trimmed();
            return ergebnis;
        }
        ergebnis.felder << *feld;
    }
    return ergebnis;
}

QString like_genau(const QString &text)
{
    QString s = text;
    // The escape sign must be doubled first: "5%" becomes "5!%", while doubling last would make it
    // "5!!%", an escaped "!" followed by a live wildcard.
    s.replace(QLatin1Char('!'), QLatin1String("!!"));
    s.replace(QLatin1Char('%'), QLatin1String("!%"));
    s.replace(QLatin1Char('_'), QLatin1String("!_"));
    return s;
}

QString unbekanntes_feld_meldung(const QString &feld, const QStringList &tabellen)
{
    return QStringLiteral("Das Feld [") + feld + QStringLiteral("] gibt es in der Tabelle ")
        + tabellen.join(QStringLiteral(", "))
        + QStringLiteral(" nicht. Bitte wählen Sie ein Feld aus der Liste.");
}

} // namespace Public
