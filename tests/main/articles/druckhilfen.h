#pragma once

// Readable values in failed expectations of the article tests.

#include "tests/platform/ado/qt_print.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <ostream>
#include <string>

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (v.isNull()) {
        *os << "Null";
        return;
    }
    *os << v.typeName() << '(';
    if (v.typeId() == QMetaType::QDate)
        *os << v.toDate().toString(Qt::ISODate).toStdString();
    else
        *os << v.toString().toStdString();
    *os << ')';
}

// Texts and lists compared as std::string: the printers of QString and QStringList may come
// from another test file's instantiation, which shows them as raw bytes.
inline std::string lesbar(const QString &text)
{
    return text.toStdString();
}
inline std::string lesbar(const QStringList &liste)
{
    std::string s = "{";
    for (qsizetype i = 0; i < liste.size(); ++i)
        s += (i ? ", \"" : "\"") + liste.at(i).toStdString() + '"';
    return s + '}';
}
