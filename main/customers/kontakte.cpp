/*
 * Reads and changes a customer's contact and appointment rows through connections opened per call,
 * so the only state kept between calls is the cached name length. The length check feeds the
 * insert, which refuses whatever the check refuses. Appointments are read in two steps: one
 * function builds the SQL with its values, another runs it. Both deletes match the customer as
 * well as the row ID and report success from the number of rows removed.
 */
#include "main/customers/kontakte.h"

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"

namespace kunden {

namespace {

int ansprechpartner_namenslaenge()
{
    // Looked up once, on the first call, and kept for the rest of the run. 30 applies both when
    // the column is not found and when it yields no input length.
    static const int laenge = [] {
        const schema::Spalte *s =
            schema::spalte_finden(pruef_DB_Kunden::tabellen(),
                                  QStringLiteral("Kunden_Ansprechpartner"), QStringLiteral("Name"));
        return s ? schema::eingabelaenge(*s).value_or(30) : 30;
    }();
    return laenge;
}

} // namespace

QVector<Ansprechpartner> ansprechpartner_lesen(qint64 ku_id)
{
    QVector<Ansprechpartner> liste;
    if (ku_id == 0)
        return liste;
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset r;
    r.Open(QStringLiteral("SELECT ID, Name FROM Kunden_Ansprechpartner WHERE Ku_ID = ? ORDER BY "
                          "ID"),
           v, QVariantList {ku_id});
    while (!r.Eof()) {
        const QString name = r.Fields(QStringLiteral("Name")).Value().toString();
        // A NULL name also becomes an empty string here, so such rows are left out of the list.
        if (!name.isEmpty())
            liste.append({r.Fields(QStringLiteral("ID")).Value().toLongLong(), name});
        r.MoveNext();
    }
    return liste;
}

std::optional<QString> ansprechpartner_pruefen(const QString &name)
{
    // An empty name passes this check; ansprechpartner_hinzufuegen turns it away itself. With a
    // limit of 30, 30 characters pass and 31 are refused.
    if (name.size() > ansprechpartner_namenslaenge())
        return QStringLiteral("Der Name des Ansprechpartners darf höchstens %1 Zeichen lang sein. "
                              "Bitte kürzen Sie ihn.")
            .arg(ansprechpartner_namenslaenge());
    return std::nullopt;
}

qint64 ansprechpartner_hinzufuegen(qint64 ku_id, const QString &name)
{
    if (ku_id == 0 || name.isEmpty() || ansprechpartner_pruefen(name))
        return 0;
    // The replacement and the new row stand or fall together.
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    // The name is compared, never used as a pattern: "%" or "_" in a typed name must not reach
    // other contacts of the customer.
    ado::Recordset gleich;
    gleich.Open(QStringLiteral("SELECT ID FROM Kunden_Ansprechpartner WHERE Ku_ID = ? AND Name = "
                               "?"),
                v, QVariantList {ku_id, name});
    // The IDs are collected first, so no row is deleted while the recordset is still being walked.
    // Several rows of the same name all go.
    QVector<qint64> alte;
    while (!gleich.Eof()) {
        alte.append(gleich.Fields(0).Value().toLongLong());
        gleich.MoveNext();
    }
    for (const qint64 id : alte)
        v.Execute(QStringLiteral("DELETE FROM Kunden_Ansprechpartner WHERE ID = ?"), {id});
    v.Execute(QStringLiteral("INSERT INTO Kunden_Ansprechpartner (Ku_ID, Name) VALUES (?, ?)"),
              {ku_id, name});
    // Must be read on the connection that did the insert, before it is closed.
    const qint64 neu = v.engine().lastInsertId();
    v.Close();
    transaktion->Commit();
    return neu;
}

bool ansprechpartner_loeschen(qint64 ku_id, qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 zeilen = 0;
    v.Execute(QStringLiteral("DELETE FROM Kunden_Ansprechpartner WHERE ID = ? AND Ku_ID = ?"),
              {id, ku_id}, &zeilen);
    v.Close();
    return zeilen > 0;
}

Terminabfrage termine_abfrage(qint64 ku_id, int mandant, std::optional<qint64> mitarbeiter)
{
    Terminabfrage a;
    a.sql = QStringLiteral("SELECT ID, Datum, Datum_Ende, Zeit AS Beginn, Zeit_Ende AS Ende, "
                           "Termintext, Notiz, Mitarbeiter_ID FROM Terminkalender WHERE Ku_ID = ? "
                           "AND Mandant_ID = ?");
    a.werte = {ku_id, mandant};
    // Only an absent value drops the filter; 0 still filters on Mitarbeiter_ID = 0. Values follow
    // the order of the placeholders: customer 7, company 2, employee 5 gives {7, 2, 5}.
    if (mitarbeiter) {
        a.sql += QStringLiteral(" AND Mitarbeiter_ID = ?");
        a.werte.append(*mitarbeiter);
    }
    // Appended last because the optional condition must precede it. ID keeps appointments with
    // equal date and time in a fixed order.
    a.sql += QStringLiteral(" ORDER BY Datum, Zeit, ID");
    return a;
}

ado::Recordset termine_lesen(const Terminabfrage &abfrage)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset r;
    r.Open(abfrage.sql, v, abfrage.werte);
    return r;
}

bool termin_loeschen(qint64 id, qint64 ku_id, int mandant)
{
    // ID 0 ends here without opening a connection.
    if (id == 0)
        return false;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 zeilen = 0;
    v.Execute(QStringLiteral("DELETE FROM Terminkalender WHERE ID = ? AND Ku_ID = ? AND "
                             "Mandant_ID = ?"),
              {id, ku_id, mandant}, &zeilen);
    v.Close();
    return zeilen > 0;
}

} // namespace kunden
