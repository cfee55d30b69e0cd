/*
 * Keeps the reorder queue in the database: rows are written, counted and deleted, and the SELECT
 * for the view is built from filters. The functions share no state but the table; those that touch
 * it open their own connection. Writing and deleting catch a database error, log it and return its
 * text, while lieferant_id and warteschlange_zaehlen let it reach their caller.
 * warteschlange_abfrage runs nothing itself: the caller has to execute its text with exactly the
 * values it filled.
 */
#include "main/purchasing/warteschlange.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

namespace bestellung {

namespace {

QString ws_text(const ado::Recordset &rs, const QString &feld)
{
    // An article ID without a row yields an empty text for each column asked for, so the queue row
    // is still written, just without code and number.
    if (rs.Eof())
        return {};
    const QVariant w = rs.Fields(feld).Value();
    return w.isNull() ? QString() : w.toString();
}

} // namespace

qint64 lieferant_id(const QString &name)
{
    if (name.isEmpty())
        return 0;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT MIN(ID) FROM Lieferanten WHERE Name = ?"), {name});
    // MIN returns one row even without a match, holding NULL; the null test is therefore what
    // turns an unknown name into 0.
    return rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toLongLong();
}

QString warteschlange_eintragen(const Warteschlangeneintrag &e)
{
    // The negated comparison refuses exactly 0 along with negative amounts, before a connection is
    // opened.
    if (!(e.menge > posten::Dezimal()))
        return menge_ungueltig;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset a = v.Execute(QStringLiteral("SELECT EAN, Artikel_Nr, Artikel_Bezeichnung "
                                                    "FROM Artikel WHERE ID = ?"),
                                     {e.artikel_id});
        // The lookup opens a second connection; if it throws, the catch below reports it and no
        // row is inserted.
        const qint64 lid = lieferant_id(e.lieferant);
        v.Execute(QStringLiteral("INSERT INTO Bestellung_Warteschlange (Artikel_ID, EAN, "
                                 "Artikel_Nr, Artikel_Bezeichnung, Lieferant, Lieferant_ID, "
                                 "Mitarbeiter, Menge) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {e.artikel_id, ws_text(a, QStringLiteral("EAN")),
                   ws_text(a, QStringLiteral("Artikel_Nr")),
                   QString(QStringLiteral(" ") + ws_text(a, QStringLiteral("Artikel_Bezeichnung"))),
                   e.lieferant, lid, e.mitarbeiter, e.menge.als_currency().toVariant()});
        return {};
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("warteschlange_eintragen"));
        return f.description;
    }
}

Warteschlangenzahl warteschlange_zaehlen(const QString &lieferant, qint64 artikel_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    Warteschlangenzahl z;
    z.gesamt = v.Execute(QStringLiteral("SELECT COUNT(ID) FROM Bestellung_Warteschlange "
                                        "WHERE Lieferant = ?"),
                         {lieferant})
                   .Fields(0)
                   .Value()
                   .toLongLong();
    // The article's rows are a part of the supplier's, so with none there the second query is
    // spared and artikel stays 0.
    if (z.gesamt > 0)
        z.artikel = v.Execute(QStringLiteral("SELECT COUNT(ID) FROM Bestellung_Warteschlange "
                                             "WHERE Lieferant = ? AND Artikel_ID = ?"),
                              {lieferant, artikel_id})
                        .Fields(0)
                        .Value()
                        .toLongLong();
    return z;
}

QString warteschlange_loeschen(const QVector<qint64> &ids)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const qint64 id : ids)
            v.Execute(QStringLiteral("DELETE FROM Bestellung_Warteschlange WHERE ID = ?"), {id});
        // Reached only when each delete ran: an error in the loop jumps to the catch without
        // committing. An empty list deletes nothing and counts as success.
        transaktion->Commit();
        return {};
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("warteschlange_loeschen"));
        return f.description;
    }
}

QString warteschlange_leeren()
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("DELETE FROM Bestellung_Warteschlange"));
        return {};
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("warteschlange_leeren"));
        return f.description;
    }
}

const QStringList &warteschlange_suchspalten()
{
    static const QStringList s = {QStringLiteral("EAN"), QStringLiteral("Artikel_Bezeichnung"),
                                  QStringLiteral("Artikel_Nr")};
    return s;
}

const QStringList &warteschlange_lieferantenspalten()
{
    static const QStringList s = {QStringLiteral("Lieferant1"), QStringLiteral("Lieferant2"),
                                  QStringLiteral("Lieferant3")};
    return s;
}

QString warteschlange_abfrage(const Warteschlangenfilter &f, QVariantList &werte)
{
    // The caller's list may hold values of an earlier call, which would shift the placeholders.
    werte.clear();
    // The join leaves out queue rows whose article is not in Artikel.
    QString sql = QStringLiteral(
        "SELECT Bestellung_Warteschlange.ID, Bestellung_Warteschlange.Artikel_ID, "
        "Bestellung_Warteschlange.Menge, Bestellung_Warteschlange.EAN, "
        "Bestellung_Warteschlange.Artikel_Nr, Bestellung_Warteschlange.Artikel_Bezeichnung, "
        "Bestellung_Warteschlange.timestamp1 AS angefordert_am, "
        "Bestellung_Warteschlange.Mitarbeiter, Artikel.Lieferant1, Artikel.Lieferant2, "
        "Artikel.Lieferant3 FROM Bestellung_Warteschlange, Artikel WHERE "
        "Bestellung_Warteschlange.Artikel_ID = Artikel.ID");
    // Text and value are added together, so the placeholders and the values stay in the same
    // order: column EAN with the word 40 adds a LIKE ? on EAN and the value %40%.
    const auto enthaelt = [&sql, &werte](const QString &spalte, const QString &wort) {
        sql += QStringLiteral(" AND %1 LIKE ?").arg(spalte);
        werte << QString(QStringLiteral("%") + wort + QStringLiteral("%"));
    };
    if (!f.suchwort.isEmpty()) {
        // A column name cannot be bound as a value, so it is checked against the list before it
        // enters the text; without a search word the column is not looked at.
        if (!warteschlange_suchspalten().contains(f.suchspalte))
            return {};
        enthaelt(QStringLiteral("Bestellung_Warteschlange.") + f.suchspalte, f.suchwort);
    }
    if (!f.lieferant.isEmpty()) {
        if (!warteschlange_lieferantenspalten().contains(f.lieferantenspalte))
            return {};
        enthaelt(QStringLiteral("Artikel.") + f.lieferantenspalte, f.lieferant);
    }
    if (f.nach_mitarbeiter && !f.mitarbeiter.isEmpty())
        enthaelt(QStringLiteral("Bestellung_Warteschlange.Mitarbeiter"), f.mitarbeiter);
    if (!f.wunsch_lieferant.isEmpty())
        enthaelt(QStringLiteral("Bestellung_Warteschlange.Lieferant"), f.wunsch_lieferant);
    // The queue in the order it was requested.
    return sql + QStringLiteral(" ORDER BY Bestellung_Warteschlange.ID");
}

} // namespace bestellung
