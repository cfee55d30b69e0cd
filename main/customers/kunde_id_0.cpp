/*
 * Finds sales records whose customer ID is 0 and, once the user agrees, moves them to the walk-in
 * customer. The list `ziele` drives both the counts and the updates, so both go through the same
 * tables and columns. The interactive function gets the target ID first, then counts, asks,
 * changes and reports. Counting and changing each open their own connection, and only the change
 * runs in a transaction.
 */
#include "main/customers/kunde_id_0.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

namespace public_Kunden {

namespace {

// Both names are pasted into the SQL text by arg(), because a table or column can't be bound as a
// parameter. Only fixed names belong here, and QLatin1String needs them in Latin-1.
struct Ziel
{
    const char *tabelle;
    const char *spalte;
};
// In the order the counts and the changes run.
constexpr Ziel ziele[] = {{"Verkauf", "Kunde_ID"},
                          {"Angebote", "Kunde_ID"},
                          {"Auftraege", "Kunde_ID"},
                          {"Rechnung", "Ku_ID"},
                          {"Lieferschein", "Ku_ID"}};

} // namespace

KundeId0Zaehlung kunde_id_0_zaehlen()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // One slot per entry of `ziele`. The size, the loop bound and the return below must change
    // together with that list.
    qint64 n[5] = {};
    for (int i = 0; i < 5; ++i) {
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 0")
                          .arg(QLatin1String(ziele[i].tabelle), QLatin1String(ziele[i].spalte)));
        n[i] = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    }
    // Filled by position: n[3] comes from Rechnung and lands in `rechnung`. Reordering `ziele` or
    // the struct's fields alone would put counts under the wrong table.
    return {n[0], n[1], n[2], n[3], n[4]};
}

QString kunde_id_0_frage(const KundeId0Zaehlung &z, qint64 schnellkunde)
{
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Bei der Überprüfung der Daten wurden folgende Datenbankeinträge in "
                          "Verkaufstabellen mit der Kunde Datensatz ID 0 gefunden: ")
        + cr + cr + QStringLiteral("Verkaufstabelle: ") + QString::number(z.verkauf) + cr
        + QStringLiteral(" Angebote / Aufträge Tabellen: ") + QString::number(z.angebote)
        + QStringLiteral(" / ") + QString::number(z.auftraege) + cr
        + QStringLiteral("Rechnung Tabelle: ") + QString::number(z.rechnung) + cr
        + QStringLiteral("Lieferschein Tabelle: ") + QString::number(z.lieferschein) + cr + cr
        + QStringLiteral("Bei Verkäufen ohne Kundenbezug sollte für den verwendeten [Schnellkunde] "
                         "aber DS ID ")
        + QString::number(schnellkunde)
        + QStringLiteral(" hinterlegt werden. Sollen die Datenbanken jetzt aktualisert werden (Die "
                         "Überprüfung kann jederzeit erneut über das Menü Datenbank "
                         "Administration durchgeführt werden)?");
}

void kunde_id_0_umstellen(qint64 schnellkunde)
{
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // arg() replaces both places of %2, so the fourth entry gives "UPDATE Rechnung SET Ku_ID = ?
    // WHERE Ku_ID = 0". The new ID is bound.
    for (const Ziel &z : ziele)
        v.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = 0")
                      .arg(QLatin1String(z.tabelle), QLatin1String(z.spalte)),
                  {schnellkunde});
    v.Close();
    transaktion->Commit();
}

void kunde_id_0_bereinigen(const std::function<qint64()> &schnellkunde_id)
{
    // The ID is fetched first because the question shows it. This call stands before the try, so
    // an exception from it goes on to the caller.
    const qint64 id = schnellkunde_id ? schnellkunde_id() : 0;
    // Covers an empty function as well as a missing customer. Writing 0 would leave the rows just
    // as they were found.
    if (id <= 0)
        return;
    try {
        const KundeId0Zaehlung z = kunde_id_0_zaehlen();
        // Three invoices alone end here without a question. One sale line plus three invoices
        // leads to the question, and a yes then changes all four rows.
        if (!z.fragen())
            return;
        if (forms::MsgBox(kunde_id_0_frage(z, id), forms::vbYesNo, kunde_id_0_titel)
            != forms::vbYes)
            return;
        kunde_id_0_umstellen(id);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("kunde_id_0_bereinigen"));
        forms::MsgBox(QStringLiteral("Die Belege ohne Kunden konnten nicht dem Schnellkunden "
                                     "zugeordnet werden. Es wurde nichts geändert.\r\rFehler: ")
                          + e.description,
                      forms::vbExclamation, kunde_id_0_titel);
        return;
    }
    forms::MsgBox(kunde_id_0_fertig, forms::vbInformation, QString());
}

void kunde_id_0_bereinigen()
{
    kunde_id_0_bereinigen([] { return schnellkunde_id(); });
}

} // namespace public_Kunden
