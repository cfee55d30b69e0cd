/*
 * Decides which log rows an age clean-up may remove. gezaehlt_bis finds the latest closing, and
 * loeschbar turns that time and today's date into a condition for the caller's DELETE.
 */
#include "main/core/aufbewahrung.h"

#include "platform/ado/engine.h"

#include <QRegularExpression>

namespace aufbewahrung {

QDateTime gezaehlt_bis(ado::Connection &verbindung)
{
    static const QRegularExpression zbon(QStringLiteral("^ZBON\\d+$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QDateTime spaetester;
    for (const QString &tabelle : verbindung.engine().tables()) {
        // A listed name of this form is a plain table name.
        if (!zbon.match(tabelle).hasMatch())
            continue;
        ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT MAX(ZBON) FROM ") + tabelle);
        // MAX over an empty table still returns one row, holding Null.
        if (rs.Eof() || rs.Fields(0).Value().isNull())
            continue;
        const QDateTime zeit = rs.Fields(0).Value().toDateTime();
        if (zeit.isValid() && (!spaetester.isValid() || zeit > spaetester))
            spaetester = zeit;
    }
    return spaetester;
}

QDate frei_vor(const QDate &heute)
{
    // Any day in 2025 gives 1 January 2015, so rows dated up to the end of 2014 are free.
    return QDate(heute.year() - 10, 1, 1);
}

Bedingung loeschbar(const QString &spalte, const QDateTime &gezaehlt, const QDate &heute)
{
    if (!gezaehlt.isValid())
        return {};
    // The values stand in the order of the two question marks.
    return {QStringLiteral(" AND (") + spalte + QStringLiteral(" > ? OR ") + spalte
                + QStringLiteral(" < ?)"),
            {gezaehlt, QDateTime(frei_vor(heute), QTime(0, 0))}};
}

} // namespace aufbewahrung
