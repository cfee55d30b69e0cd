/*
 * Compares the running program's version with the one stored for this workstation and brings the
 * database structure up to date when the program is newer. After the settings tables are checked,
 * the stored numbers are read and one of three paths follows: an older program shows a message and
 * stops there, a newer one runs the schema check and then stores its numbers, an equal one does
 * nothing more. A workstation without a row gets one first and then counts as newer.
 */
#include "main/schema/programmversion.h"

#include "main/core/datenbank.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <cmath>

namespace Datenbank_Update {

namespace {

// The workstation's rows are those with exactly its name: a name with "_" or "%" must not
// take the rows of other workstations.
int gespeichert(const QString &spalte, const QString &arbeitsplatz)
{
    // A column name cannot be a bound parameter, so it is put into the text; both calls pass a
    // literal.
    const QString wert = Public::Datenbank_Abfrage(
        QStringLiteral("Select %1 from Datenbank_Version where Arbeitsplatz = ?").arg(spalte),
        {arbeitsplatz});
    return int(std::round(text::Val(wert)));
}

} // namespace

void programmversion_pruefen()
{
    programmversion_pruefen(Public::Versionsnummer, Public::Unterversion,
                            [] { PRUEF_DB_ALLE_DATENBANKEN::zeigen(); });
}

void programmversion_pruefen(int version, int unterversion, const std::function<void()> &schemalauf)
{
    // Cut once here, so that the insert, the reads and the updates all use the same key.
    const QString arbeitsplatz = Hauptfenster::lbl_computer_name.left(35);
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();

    const int m = gespeichert(QStringLiteral("PROGRAMM_Version"), arbeitsplatz);
    // m keeps the 0 from before the insert, so a new workstation also runs the schema check: with
    // program 5.3 the row holds 5 and 3 and s becomes 3, but 5 > 0 leads to the newer branch.
    if (m == 0)
        Public::Datenbank_schreiben(
            QStringLiteral("Insert into Datenbank_Version (PROGRAMM_Version, "
                           "PROGRAMM_SUB_Version, Arbeitsplatz) Values (?, ?, ?)"),
            {version, unterversion, arbeitsplatz});
    const int s = gespeichert(QStringLiteral("PROGRAMM_SUB_Version"), arbeitsplatz);

    // The sub-version counts only within the same version: running 5.0 against stored 4.9 is
    // newer, running 5.2 against stored 5.3 is older.
    if (version < m || (version == m && unterversion < s)) {
        QString sql =
            QStringLiteral("Select Arbeitsplatz from Datenbank_Version where PROGRAMM_Version = ")
            + QString::number(m);
        if (version == m)
            sql += QStringLiteral(" AND PROGRAMM_SUB_Version = ") + QString::number(s);
        const QString anderer = Public::Datenbank_Abfrage(sql);
        const QString ort = anderer.isEmpty()
            ? QString()
            : QStringLiteral("u.a. am Arbeitsplatz ") + anderer + QLatin1Char(' ');
        const QString cr = QStringLiteral("\r");
        forms::MsgBox(
            QStringLiteral("ACHTUNG! Die verwendete Datenbank wurde bereits ") + ort
                + QStringLiteral("mit einer neueren Programm Version 1.") + QString::number(m)
                + QLatin1Char('.') + QString::number(s) + QStringLiteral(" genutzt!") + cr
                + QStringLiteral("An diesem Arbeitsplatz wird derzeit jedoch die Version 1.")
                + QString::number(version) + QLatin1Char('.') + QString::number(unterversion)
                + QStringLiteral(" verwendet.") + cr + cr
                + QStringLiteral("Es wird empfohlen an diesem Arbeitsplatz die Version zu "
                                 "aktualiseren, da bei neueren Programm Versionen u.U. ebenfalls "
                                 "Änderungen an der Datenbankstruktur vorgenommen werden. Bitte "
                                 "nutzen Sie hierzu die Programm Update Funktion oder laden Sie "
                                 "die aktuelle Programmdatei von der Internetseite ")
                + Hersteller_URL,
            forms::vbInformation, QStringLiteral("Programm Version nicht aktuell"));
        // The row keeps the newer numbers, so the message returns at the next start of the older
        // program.
        return;
    }
    if (version > m || (version == m && unterversion > s)) {
        if (schemalauf)
            schemalauf();
        // Stored only after the schema run has returned; if that run throws, the old numbers stay
        // and the next start tries again.
        Public::Datenbank_schreiben(
            QStringLiteral("Update Datenbank_Version set PROGRAMM_Version = ? where "
                           "Arbeitsplatz = ?"),
            {version, arbeitsplatz});
        Public::Datenbank_schreiben(
            QStringLiteral("Update Datenbank_Version set PROGRAMM_SUB_Version = ? where "
                           "Arbeitsplatz = ?"),
            {unterversion, arbeitsplatz});
    }
}

} // namespace Datenbank_Update
