/*
 * Determines the ID of the walk-in customer that sales without a chosen customer use, and creates
 * the row when there is none. schnellkunde_id wraps schnellkunde_ermitteln and turns a database
 * error into a log entry, a warning and 0. The ID is remembered in configs and checked against
 * Kunden before use. When that check fails, the work is repeated under a lock inside a
 * transaction, so two workstations don't both create the row.
 */
#include "main/customers/schnellkunde.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/forms.h"

namespace public_Kunden {

// The quoted name must agree with schnellkunde_name, because the queries look for the row by that
// name.
const QString schnellkunde_warnung = QStringLiteral(
    "ID von Schnellkunde konnte nicht korrekt ermittelt werden. Dieser Schnellkunde wird vom "
    "Programm im Normalfall angelegt und für Verkäufe ohne direkten Kundenbezug verwendet. Bitte "
    "legen Sie in der Kundenverwaltung einen Kunden mit dem genauen Namen 'Schnellkunde' an und "
    "starten Sie anschließend das Kassenmodul neu. Wenn ein Verkauf ohne Auswahl eines Kunden "
    "durchgeführt wird, muss im System ein solcher Pseudo Kunde mit exakt diesem Namen vorhanden "
    "sein.");

namespace {

// The settings row: one for all workstations (Arbeitsplatz "") and companies (Mandant_ID 0).
const QString kategorie = QStringLiteral("Kunden");
const QString eigenschaft = QStringLiteral("ID");

// Serialises the creation: the range's counter row is the lock; its stored numbers are the
// walk-in rows' IDs.
Public::Nummernkreis sperrkreis()
{
    // schnellkunde_zeilen reuses the table, condition, value and name given here, so a change
    // affects both the lock and that list.
    return {QStringLiteral("Kunden.Schnellkunde"),
            QStringLiteral("Schnellkunde-ID"),
            QStringLiteral("Kunden"),
            QStringLiteral("ID"),
            QStringLiteral("Name = ?"),
            {schnellkunde_name}};
}

// Folds no row, Null, text that is no number and values below 1 into 0, which the callers read as
// "none". MIN(ID) without a match returns one row holding Null, so the row count alone would not
// be enough.
qint64 zahl(ado::Recordset zeilen)
{
    if (zeilen.RecordCount() == 0)
        return 0;
    const QVariant wert = zeilen.value(0, 0);
    bool ok = false;
    const qint64 id = wert.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Takes category, object and property in this order. The INSERT in schnellkunde_ermitteln writes
// workstation '' and company 0 itself and must agree with this text, or the stored ID would not be
// found again.
const QString einstellung_bedingung =
    QStringLiteral("Kategorie = ? AND Objekt = ? AND Objekt_Eigenschaft = ? AND Arbeitsplatz = '' "
                   "AND Mandant_ID = 0");

qint64 gespeicherte_id(ado::Connection &verbindung)
{
    return zahl(verbindung.Execute(QStringLiteral("SELECT Value_Wert FROM configs WHERE ")
                                       + einstellung_bedingung,
                                   {kategorie, schnellkunde_name, eigenschaft}));
}

// The stored ID while its row is still the walk-in customer; else 0.
qint64 gueltige_gespeicherte_id(ado::Connection &verbindung)
{
    const qint64 id = gespeicherte_id(verbindung);
    if (id <= 0)
        return 0;
    // Asks for ID and name together, so a deleted or renamed customer makes the remembered ID
    // count as missing.
    return zahl(
        verbindung.Execute(QStringLiteral("SELECT ID FROM Kunden WHERE ID = ? AND Name = ?"),
                           {id, schnellkunde_name}));
}

} // namespace

qint64 schnellkunde_ermitteln()
{
    {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // The usual case ends here, without a transaction or the lock.
        if (const qint64 id = gueltige_gespeicherte_id(verbindung))
            return id;
    }
    const auto transaktion = Public::transaktion_beginnen();
    qint64 id = 0;
    {
        // Everything below is read after the lock: what another workstation created meanwhile
        // is committed and seen.
        Public::nummernkreis_sperren(sperrkreis());
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // Repeats the check, since another workstation may have stored an ID between the first
        // look and the lock.
        id = gueltige_gespeicherte_id(verbindung);
        if (id == 0) {
            // Takes the lowest ID when several customers have the name: with 12 and 40 the result
            // is 12, whichever workstation asks.
            const auto aelteste = [&] {
                return zahl(
                    verbindung.Execute(QStringLiteral("SELECT MIN(ID) FROM Kunden WHERE Name = ?"),
                                       {schnellkunde_name}));
            };
            id = aelteste();
            if (id == 0) {
                verbindung.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES (?)"),
                                   {schnellkunde_name});
                id = aelteste();
            }
            if (id == 0)
                throw ado::Error(ado::hr::Fail,
                                 QStringLiteral("Der Schnellkunde wurde angelegt, aber nicht "
                                                "wiedergefunden."),
                                 QStringLiteral("schnellkunde_id"));
            const QVariantList schluessel = {kategorie, schnellkunde_name, eigenschaft};
            // Deleting first replaces an outdated setting and does no harm when none exists, so
            // one row remains for this key.
            verbindung.Execute(QStringLiteral("DELETE FROM configs WHERE ") + einstellung_bedingung,
                               schluessel);
            // Writes the ID as text to Wert and as a number to Value_Wert; gespeicherte_id reads
            // the number.
            verbindung.Execute(
                QStringLiteral("INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, "
                               "Value_Wert, Arbeitsplatz, Mandant_ID) VALUES (?, ?, ?, ?, ?, '', "
                               "0)"),
                schluessel + QVariantList {QString::number(id), id});
        }
    }
    // Reached only when nothing above has thrown, so new customer and setting are committed
    // together.
    transaktion->Commit();
    return id;
}

// The first entry covers all customers with the walk-in name, not just the one whose ID is stored.
QVector<Eigene_zeilen> schnellkunde_zeilen()
{
    const Public::Nummernkreis kreis = sperrkreis();
    return {{kreis.tabelle, kreis.bedingung, kreis.werte},
            {QStringLiteral("configs"),
             einstellung_bedingung,
             {kategorie, schnellkunde_name, eigenschaft}},
            {QStringLiteral("Nummernvergabe"), QStringLiteral("Kreis = ?"), {kreis.name}}};
}

qint64 schnellkunde_id()
{
    try {
        return schnellkunde_ermitteln();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Schnellkunde nicht ermittelt: ") + e.description,
            QStringLiteral("schnellkunde_id"));
    }
    // Shown after the handler, when the locals of schnellkunde_ermitteln, its transaction object
    // among them, are already gone; the box therefore doesn't keep them alive while it waits for
    // the user.
    forms::MsgBox(schnellkunde_warnung, forms::vbExclamation, QString());
    return 0;
}

} // namespace public_Kunden
