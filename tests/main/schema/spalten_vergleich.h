#pragma once

// Compares the live columns of a table with an expected list in a short notation:
// "Name:T30" text of 30 characters (on MySQL a VARCHAR at least that wide), "M" long text,
// "B" long binary, "I" integer, "G" money with four decimals, "N" decimal, "D" date or time; "a/b"
// is a on Access and b on MySQL.

#include "platform/ado/engine.h"

#include <QString>
#include <QStringList>

namespace spaltenvergleich {

inline QString grob(const ado::ColumnInfo &c)
{
    switch (c.type) {
    case ado::DataType::VarWChar:
        return QStringLiteral("T%1").arg(c.definedSize);
    case ado::DataType::LongVarWChar:
        return QStringLiteral("M");
    case ado::DataType::LongVarBinary:
        return QStringLiteral("B");
    case ado::DataType::Integer:
        return QStringLiteral("I");
    case ado::DataType::Currency:
        return QStringLiteral("G");
    case ado::DataType::Numeric:
    case ado::DataType::Decimal:
        return QStringLiteral("N");
    case ado::DataType::Date:
    case ado::DataType::DBDate:
    case ado::DataType::DBTime:
    case ado::DataType::DBTimeStamp:
        return QStringLiteral("D");
    default:
        return QStringLiteral("?%1").arg(int(c.type));
    }
}

inline bool passt(const QString &erwartet, const QString &ist, bool mysql)
{
    if (mysql && erwartet.startsWith(QLatin1Char('T')) && ist.startsWith(QLatin1Char('T')))
        return ist.mid(1).toInt() >= erwartet.mid(1).toInt();
    return erwartet == ist;
}

// "Name:T30 ..." -> "id:I", "name:T30", ... for the kind.
inline QStringList erwartete_spalten(const QString &liste, bool mysql)
{
    QStringList out {QStringLiteral("id:I")};
    for (const QString &eintrag : liste.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = eintrag.section(QLatin1Char(':'), 0, 0);
        QString typ = eintrag.section(QLatin1Char(':'), 1);
        if (typ.contains(QLatin1Char('/')))
            typ = typ.section(QLatin1Char('/'), mysql ? 1 : 0, mysql ? 1 : 0);
        out << name.toLower() + QLatin1Char(':') + typ;
    }
    return out;
}

} // namespace spaltenvergleich
