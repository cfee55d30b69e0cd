/*
 * Derives the input limit of an entry field from the column's description in the schema, so that
 * form and table agree. A declared text width comes first, then the type name decides.
 */
#include "main/schema/feldlaengen.h"

#include <QDebug>
#include <QLineEdit>
#include <QRegularExpression>

namespace schema {

std::optional<int> eingabelaenge(const Spalte &spalte)
{
    if (const int breite = textbreite(spalte.access); breite > 0)
        return breite;
    static const QRegularExpression wort(QStringLiteral("^\\s*(\\w+)"));
    const QString typ = wort.match(spalte.access).captured(1).toUpper();
    // Nine digits always fit a 32-bit integer, whose largest value, 2147483647, has ten.
    if (typ == QLatin1String("INTEGER") || typ == QLatin1String("INT"))
        return 9;
    if (typ == QLatin1String("DATE"))
        return 10;
    return std::nullopt;
}

const Spalte *spalte_finden(const QVector<Tabelle> &tabellen, const QString &tabelle,
                            const QString &spalte)
{
    for (const Tabelle &t : tabellen) {
        if (t.name.compare(tabelle, Qt::CaseInsensitive) != 0)
            continue;
        for (const Spalte &s : t.spalten)
            if (s.name.compare(spalte, Qt::CaseInsensitive) == 0)
                return &s;
    }
    return nullptr;
}

bool feld_begrenzen(QLineEdit *feld, const QVector<Tabelle> &tabellen, const QString &tabelle,
                    const QString &spalte)
{
    const Spalte *s = spalte_finden(tabellen, tabelle, spalte);
    if (!s) {
        qWarning().noquote() << "feld_begrenzen: Spalte" << tabelle + QLatin1Char('.') + spalte
                             << "ist nicht beschrieben";
        return false;
    }
    // A type without a known limit, such as DECIMAL, leaves the field's own maximum untouched and
    // still counts as success; false means only that the column was not found.
    if (const auto laenge = eingabelaenge(*s))
        feld->setMaxLength(*laenge);
    return true;
}

} // namespace schema
