/*
 * Keeps settings of the current company as rows of table configs, one per property, under a fixed
 * category and workstation. Reading opens its own connection and takes no lock. Both writing
 * functions go the same way: begin the transaction, take the company's lock, open a connection,
 * change rows, commit last. They differ in what happens to a row already there: one replaces it,
 * the other leaves it.
 */
#include "main/core/firmenwerte.h"

#include "main/core/datenbank.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

namespace Public {

namespace {

const QString firmen_kategorie = QStringLiteral("Programmeinstellungen");
const QString firmen_arbeitsplatz = QStringLiteral("*");

// Inside a transaction: the lock every write of the company's values holds until it ends.
void sperren()
{
    // Company 3 gives the lock name "configs.Firmenwerte.3", so writes for different companies ask
    // for different locks.
    sperre_halten(QStringLiteral("configs.Firmenwerte.")
                  + QString::number(Hauptfenster::AKT_MANDANT_ID));
}

QMap<QString, QString> lesen(ado::Connection &v, const QString &objekt)
{
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT Objekt_Eigenschaft, Wert FROM configs WHERE Kategorie = "
                                 "? AND Objekt = ? AND Arbeitsplatz = ? AND Mandant_ID = ?"),
                  {firmen_kategorie, objekt, firmen_arbeitsplatz, Hauptfenster::AKT_MANDANT_ID});
    QMap<QString, QString> werte;
    // Should a property have two rows, the one read later wins, since insert() overwrites an equal
    // key.
    for (; !rs.Eof(); rs.MoveNext())
        werte.insert(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString());
    return werte;
}

void einfuegen(ado::Connection &v, const QString &objekt, const QString &name, const QString &wert)
{
    v.Execute(
        QStringLiteral("INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, "
                       "Arbeitsplatz, Mandant_ID) VALUES (?, ?, ?, ?, ?, ?)"),
        {firmen_kategorie, objekt, name, wert, firmen_arbeitsplatz, Hauptfenster::AKT_MANDANT_ID});
}

} // namespace

QMap<QString, QString> firmenwerte_lesen(const QString &objekt)
{
    ado::Connection v;
    verbindung_oeffnen(v);
    return lesen(v, objekt);
}

void firmenwerte_schreiben(const QString &objekt, const QVector<std::pair<QString, QString>> &werte)
{
    const auto transaktion = transaktion_beginnen();
    sperren();
    ado::Connection v;
    verbindung_oeffnen(v);
    for (const auto &[name, wert] : werte) {
        // Delete and insert work alike whether the property had no row, one or several. A name
        // listed twice ends with its last value.
        v.Execute(
            QStringLiteral("DELETE FROM configs WHERE Kategorie = ? AND Objekt = ? AND "
                           "Objekt_Eigenschaft = ? AND Arbeitsplatz = ? AND Mandant_ID = ?"),
            {firmen_kategorie, objekt, name, firmen_arbeitsplatz, Hauptfenster::AKT_MANDANT_ID});
        einfuegen(v, objekt, name, wert);
    }
    transaktion->Commit();
}

QMap<QString, QString> firmenwerte_uebernehmen(const QString &objekt,
                                               const QVector<std::pair<QString, QString>> &werte)
{
    const auto transaktion = transaktion_beginnen();
    sperren();
    ado::Connection v;
    verbindung_oeffnen(v);
    // Read under the lock: what another workstation handed over or saved before stays.
    QMap<QString, QString> gespeichert = lesen(v, objekt);
    for (const auto &[name, wert] : werte) {
        if (gespeichert.contains(name))
            continue;
        einfuegen(v, objekt, name, wert);
        // Noted at once, so a name listed twice keeps its first value and the returned map matches
        // the table.
        gespeichert.insert(name, wert);
    }
    transaktion->Commit();
    return gespeichert;
}

} // namespace Public
