/*
 * Runs single statements for the employee and rights code and turns a database error into a result
 * the caller can test. Reading and writing both report through db_fehler_melden, so a caller that
 * gets nothing or false only has to stop. The remaining helpers turn stored values into the texts
 * shown in fields.
 */
#include "main/people/personen_db.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QDebug>

namespace people {

void db_fehler_melden(const QString &aufgabe, const ado::Error &fehler, const QString &sql)
{
    qWarning().noquote() << "Mitarbeiter/Rechte:" << aufgabe << "fehlgeschlagen, Fehler"
                         << fehler.number
                         << Public::geheimnisse_maskieren(fehler.description
                                                          + QStringLiteral("\rSQL: ") + sql);
    Public::fehler_protokollieren(fehler.number, fehler.description + QStringLiteral("\r") + sql,
                                  aufgabe);
    // Stands after the logging, so a suppressed message box still leaves its log entry.
    if (Public::meldung_aus())
        return;
    forms::MsgBox(
        Public::geheimnisse_maskieren(
            QStringLiteral("Fehler bei Ausführung der Funktion ") + aufgabe
            + QStringLiteral(". Die Datenbank Abfrage lieferte kein Ergebnis.\r\rFehler: ")
            + fehler.description + QStringLiteral("\rSQL Befehl: ") + sql),
        forms::vbCritical, QStringLiteral("Fehler"));
}

std::optional<ado::Recordset> db_lesen(const QString &aufgabe, const QString &sql,
                                       const QVariantList &werte)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        // The connection is local and ends with this call, while callers walk the returned rows
        // afterwards.
        return verbindung.Execute(sql, werte);
    } catch (const ado::Error &e) {
        db_fehler_melden(aufgabe, e, sql);
        return std::nullopt;
    }
}

bool db_schreiben(const QString &aufgabe, const QString &sql, const QVariantList &werte)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(sql, werte);
        return true;
    } catch (const ado::Error &e) {
        db_fehler_melden(aufgabe, e, sql);
        return false;
    }
}

QString letzter_wert(ado::Recordset &rs, int spalte)
{
    QString wert;
    // MoveFirst on an empty ADO recordset raises an error, so a closed or empty one returns here.
    if (rs.State() != ado::adStateOpen || rs.RecordCount() <= 0)
        return wert;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(spalte).Value();
        // A later value replaces an earlier one, a Null does not: "ja", "nein", Null gives "nein".
        if (!v.isNull())
            wert = v.toString();
    }
    return wert;
}

QString datum_anzeigen(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    // A value that converts to no date ends up invalid and is shown as an empty field.
    const QDate datum =
        wert.typeId() == QMetaType::QDateTime ? wert.toDateTime().date() : wert.toDate();
    if (!datum.isValid() || datum == QDate(1000, 1, 1))
        return {};
    return text::dateText(datum);
}

} // namespace people
