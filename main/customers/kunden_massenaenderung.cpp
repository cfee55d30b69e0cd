/*
 * Writes one value into one column of many customer rows, in a single transaction. A change passes
 * the column list, then the operator's right, then the fitting of the value to the column, and
 * only then reaches the database. The walk-in customer is kept out twice: ohne_schnellkunde()
 * filters an ID list for the caller, and the UPDATE excludes the name again. The class itself
 * doesn't filter the IDs it is given.
 */
#include "main/customers/kunden_massenaenderung.h"

#include "main/articles/artikelliste.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <algorithm>

namespace kunden {

namespace {

// Fits the value to the column before it is bound. For Preisgruppe "03" becomes the number 3;
// other values become text, cut on the right to the width the schema gives.
QVariant spaltenwert(const QString &spalte, const QVariant &wert)
{
    if (spalte == QLatin1String("Preisgruppe"))
        return static_cast<int>(text::Val(wert.toString()));
    const schema::Spalte *s =
        schema::spalte_finden(pruef_DB_Kunden::tabellen(), QStringLiteral("Kunden"), spalte);
    // 0 stands for no known width, as when the column isn't found; the text then stays uncut.
    const int breite = s ? schema::textbreite(s->access) : 0;
    const QString text = wert.toString();
    return breite > 0 ? text.left(breite) : text;
}

} // namespace

const QStringList &massen_feldliste()
{
    static const QStringList l = {
        QStringLiteral("Anrede"),  QStringLiteral("Name"),
        QStringLiteral("Name2"),   QStringLiteral("Name_Spez_Name"),
        QStringLiteral("Strasse"), QStringLiteral("PLZ"),
        QStringLiteral("Ort"),     QStringLiteral("Bundesland"),
        QStringLiteral("Land"),    QStringLiteral("z1"),
        QStringLiteral("z2"),      QStringLiteral("z3"),
        QStringLiteral("z4"),      QStringLiteral("z5"),
        QStringLiteral("z6"),
    };
    return l;
}

const QStringList &massen_spalten()
{
    // Built on the field list, so a field added there may be written at once. The four further
    // columns are not among the fields offered in Combo1.
    static const QStringList l = massen_feldliste()
        + QStringList {QStringLiteral("KU_STATUS"), QStringLiteral("Preisgruppe"),
                       QStringLiteral("individuell_preis_Teilnahme"),
                       QStringLiteral("Kundenberater")};
    return l;
}

QVector<qint64> ohne_schnellkunde(const QVector<qint64> &ids)
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    ado::Recordset zeilen = verbindung.Execute(
        QStringLiteral("SELECT ID FROM Kunden WHERE Name = ?"), {public_Kunden::schnellkunde_name});
    // The name may stand in several rows, so all their IDs are collected. With {5, 2, 9} listed
    // and 2 found, {5, 9} remains, in the old order.
    QVector<qint64> schnellkunden;
    for (qint64 r = 0; r < zeilen.RecordCount(); ++r)
        schnellkunden << zeilen.value(r, 0).toLongLong();
    QVector<qint64> rest;
    rest.reserve(ids.size());
    for (qint64 id : ids)
        if (!schnellkunden.contains(id))
            rest << id;
    return rest;
}

Kundenmassenaenderung::Kundenmassenaenderung(QVector<qint64> ids)
    : ids_(std::move(ids))
{ }

Massenergebnis Kundenmassenaenderung::feld_setzen(const QString &spalte, const QVariant &wert)
{
    // The column name becomes part of the SQL text, so only names from the fixed list get past
    // this point.
    if (!massen_spalten().contains(spalte)) {
        qWarning().noquote() << "Kunden_Massendaten: die Spalte" << spalte
                             << "wird nicht per Massendatenverarbeitung geändert";
        return Massenergebnis::abgelehnt;
    }
    if (recht && !recht())
        return Massenergebnis::verweigert;
    const QVariant neu = spaltenwert(spalte, wert);
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            // The block closes the connection's scope before the commit.
            ado::Connection verbindung;
            Public::verbindung_oeffnen(verbindung);
            const schema::Datenbankart art = schema::art_von(verbindung);
            // The walk-in customer keeps its row as it is, also when it was listed.
            const QString sql = QStringLiteral("UPDATE Kunden SET ")
                + artikel::bezeichner(spalte, art)
                + QStringLiteral(" = ? WHERE (Name IS NULL OR Name <> ?) AND ID");
            Public::in_teilen_ausfuehren(verbindung, sql, {neu, public_Kunden::schnellkunde_name},
                                         ids_);
        }
        // One commit for all parts of the ID list. An ado::Error in a later part skips it, so
        // earlier parts don't stay on their own.
        transaktion->Commit();
        return Massenergebnis::ausgefuehrt;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Massendatenverarbeitung der Kunden (")
                                          + spalte + QStringLiteral("): ") + e.description,
                                      massen_fenster);
    }
    return Massenergebnis::fehlgeschlagen;
}

} // namespace kunden
