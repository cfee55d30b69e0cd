/*
 * Counts the articles whose number matches the text and, only when there are none, those whose EAN
 * does, and turns the count into a Direkttreffer.
 */
#include "main/sales/lagerverkauf_direktsuche.h"

#include "main/core/buchungslauf.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/wait_bound.h"

namespace lagerverkauf {

Direkttreffer direkt_finden(const QString &text)
{
    // A locked table or a server that stops answering holds the scan no longer than a booking.
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    // The column name is put into the SQL text itself, so only fixed names may be passed; the
    // searched text is bound as a value.
    const auto zaehlen = [&](const char *spalte) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(ID) FROM Artikel WHERE %1 LIKE ?")
                    .arg(QString::fromLatin1(spalte)),
                v, QVariantList {text});
        return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    };
    qint64 n = zaehlen("Artikel_Nr");
    if (n == 1)
        return Direkttreffer::artikel_nr;
    // Two articles sharing the number give mehrere without a look at the EAN.
    if (n == 0) {
        n = zaehlen("EAN");
        if (n == 1)
            return Direkttreffer::ean;
    }
    return n >= 2 ? Direkttreffer::mehrere : Direkttreffer::keiner;
}

} // namespace lagerverkauf
