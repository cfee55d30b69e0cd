/*
 * Reads and writes support tickets and their numbered remarks. liste only builds a statement and
 * its values for the caller to run. Work without a transaction goes through ausfuehren, which
 * opens a connection, hands it to a lambda and turns an ado::Error into a log entry and false;
 * readers therefore fill a local that keeps its empty default on failure. speichern and loeschen
 * instead hold a transaction around their connection and commit after closing it. STATUS ties the
 * functions together: 1 is open, 3 on follow-up, 4 closed.
 */
#include "main/contacts/ticket_daten.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

namespace tickets {

namespace {

const QString fenster = QStringLiteral("Ticketverwaltung");

void protokollieren(const ado::Error &e, const char *wo)
{
    Public::fehler_protokollieren(e.number, e.description,
                                  fenster + QStringLiteral(".") + QString::fromUtf8(wo));
}

// The list's sortable columns by the names the grid's headings show.
const struct
{
    // `name` is compared with the filter, `spalte` goes into the SQL text. A column name cannot be
    // bound as a value, so this table is what limits the sort to known text.
    const char *name, *spalte;
} sortierbar[] = {{"id", "tickets.id"},
                  {"name", "Kunden.name"},
                  {"Tel1", "Kunden.Tel1"},
                  {"plz", "Kunden.plz"},
                  {"Ort", "Kunden.Ort"},
                  {"Betreff", "tickets.Betreff"},
                  {"Priorität", "tickets.Priorität"},
                  {"Ansprechpartner", "tickets.Ansprechpartner"},
                  {"E_Mail", "Kunden.E_Mail"},
                  {"timestamp1", "tickets.timestamp1"}};

QString muster(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// Runs `arbeit` on one connection; false (logged) when it throws.
template<class F> bool ausfuehren(const char *wo, F &&arbeit)
{
    // A return inside `arbeit` leaves just the lambda, so the connection is still closed and the
    // result is true: finding no row counts as success. Exceptions other than ado::Error pass
    // through to the caller.
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        arbeit(v);
        v.Close();
        return true;
    } catch (const ado::Error &e) {
        protokollieren(e, wo);
        return false;
    }
}

qint64 zahl(const QVariant &w)
{
    return w.isNull() ? 0 : w.toLongLong();
}

} // namespace

Abfrage liste(const Filter &f)
{
    // A condition with a ? appends its text and its value together, because the marks are filled
    // by position. Searching "mei" in Ort for customer 12 gives the values "%mei%" and 12, in that
    // order.
    Abfrage a;
    a.sql = QStringLiteral("SELECT tickets.id, Kunden.ID, Kunden.name, Kunden.Tel1, Kunden.plz, "
                           "Kunden.Ort, tickets.Betreff, tickets.Priorität, "
                           "tickets.Ansprechpartner, Kunden.E_Mail FROM tickets, Kunden WHERE "
                           "tickets.Kunde_ID = Kunden.ID");
    // The column from the filter goes into the SQL only after it equals one of these fixed names,
    // case included; any other name, or an empty search text, adds no condition.
    for (const char *s : {"Name", "Tel1", "PLZ", "Ort"})
        if (!f.suche.isEmpty() && f.spalte == QLatin1String(s)) {
            a.sql += QStringLiteral(" AND Kunden.") + f.spalte + QStringLiteral(" LIKE ?");
            a.werte << muster(f.suche);
        }
    for (const char *s : {"Ansprechpartner", "Priorität"})
        if (!f.suche2.isEmpty() && f.spalte2 == QString::fromUtf8(s)) {
            a.sql += QStringLiteral(" AND tickets.") + f.spalte2 + QStringLiteral(" LIKE ?");
            a.werte << muster(f.suche2);
        }
    const QString status = f.status.isEmpty() ? statusfilter.at(0) : f.status;
    // Runs parallel to statusfilter, so both must keep the same order. "Ersteller des Ticket" has
    // index 4 and picks the ersteller condition; from index 3 on the condition has a ? and needs
    // the operator's ID.
    const char *bedingungen[] = {"STATUS = 1",
                                 "STATUS = 3",
                                 "STATUS = 4",
                                 "Mitarbeiter_ID = ?",
                                 "ersteller_Mitarbeiter_ID = ?",
                                 "beobachter_Mitarbeiter_ID = ?"};
    // indexOf gives -1 for a text that is not in statusfilter; the list is then not limited by
    // status.
    const int i = static_cast<int>(statusfilter.indexOf(status));
    if (i >= 0) {
        a.sql += QStringLiteral(" AND tickets.") + QLatin1String(bedingungen[i]);
        if (i >= 3)
            a.werte << f.bediener;
    }
    if (f.kunde_id > 0) {
        a.sql += QStringLiteral(" AND tickets.Kunde_ID = ?");
        a.werte << f.kunde_id;
    } else if (!f.kundenname.isEmpty()) {
        a.sql += QStringLiteral(" AND Kunden.Name LIKE ?");
        a.werte << muster(f.kundenname);
    }
    QString spalte = QStringLiteral("tickets.timestamp1");
    for (const auto &s : sortierbar)
        if (f.sortier_spalte.compare(QString::fromUtf8(s.name), Qt::CaseInsensitive) == 0)
            spalte = QString::fromUtf8(s.spalte);
    // Anything but exactly "ASC" sorts descending, so these two keywords are the only direction
    // text that can reach the SQL.
    const QString richtung =
        f.sortier_richtung == QLatin1String("ASC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // The ID orders tickets of the same moment.
    a.sql += QStringLiteral(" ORDER BY ") + spalte + QLatin1Char(' ') + richtung
        + QStringLiteral(", tickets.id ") + richtung;
    return a;
}

void sortierung_umschalten(Filter &f, const QString &spalte)
{
    // The direction turns on a new column too: after name ascending, a click on plz sorts plz
    // descending. An empty direction counts as DESC, matching liste, so the first click gives ASC.
    f.sortier_spalte = spalte;
    f.sortier_richtung = f.sortier_richtung == QLatin1String("DESC") || f.sortier_richtung.isEmpty()
        ? QStringLiteral("ASC")
        : QStringLiteral("DESC");
}

bool faellige_wiedervorlagen_oeffnen(QDate heute)
{
    // Dates already past are caught too, so a day without a call loses nothing; closed tickets (4)
    // stay closed.
    return ausfuehren("faellige_wiedervorlagen_oeffnen", [&](ado::Connection &v) {
        v.Execute(QStringLiteral("UPDATE tickets SET STATUS = 1 WHERE STATUS = 3 AND "
                                 "Wiedervorlage_Datum <= ?"),
                  {heute});
    });
}

std::optional<Kopf> kopf_lesen(qint64 ticket)
{
    std::optional<Kopf> k;
    ausfuehren("kopf_lesen", [&](ado::Connection &v) {
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Betreff, Ansprechpartner, Priorität, Kunde_ID, "
                                     "beobachter_Mitarbeiter_ID FROM tickets WHERE ID = ?"),
                      {ticket});
        if (rs.Eof())
            return;
        k = Kopf {rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                  static_cast<int>(zahl(rs.Fields(2).Value())), zahl(rs.Fields(3).Value()),
                  zahl(rs.Fields(4).Value())};
    });
    return k;
}

std::optional<qint64> anlegen(qint64 kunde, int mandant, qint64 bediener)
{
    std::optional<qint64> id;
    ausfuehren("anlegen", [&](ado::Connection &v) {
        v.Execute(QStringLiteral("INSERT INTO tickets (Kunde_ID, Mandant_ID, Mitarbeiter_ID, "
                                 "ersteller_Mitarbeiter_ID, Priorität, Ansprechpartner, Betreff, "
                                 "STATUS, beobachter_Mitarbeiter_ID) VALUES (?, ?, ?, ?, 1, '', "
                                 "'', 1, 0)"),
                  {kunde, mandant, bediener, bediener});
        // The row this connection inserted, not the highest ID another workstation may own.
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT @@IDENTITY"));
        if (!rs.Eof())
            id = zahl(rs.Fields(0).Value());
    });
    // zahl turns a Null identity into 0; that and a failed run both end as nothing, so a caller
    // never gets an ID of 0.
    return id && *id > 0 ? id : std::nullopt;
}

QString bemerkung_lesen(qint64 ticket, int nummer)
{
    QString text;
    ausfuehren("bemerkung_laden", [&](ado::Connection &v) {
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Ticket_Text FROM ticket_Bemerkungen "
                                                     "WHERE Ticket_ID = ? AND Ticket_Text_Nummer "
                                                     "= ? ORDER BY ID"),
                                      {ticket, nummer});
        if (!rs.Eof())
            text = rs.Fields(0).Value().toString();
    });
    return text;
}

namespace {

// Takes the caller's connection so that speichern counts on the one it writes with. MAX over no
// rows still yields one row, holding Null, which zahl makes 0: the first remark gets number 1.
int hoechste(ado::Connection &v, qint64 ticket)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT MAX(Ticket_Text_Nummer) FROM "
                                                 "ticket_Bemerkungen WHERE Ticket_ID = ?"),
                                  {ticket});
    return rs.Eof() ? 0 : static_cast<int>(zahl(rs.Fields(0).Value()));
}

} // namespace

int hoechste_bemerkung(qint64 ticket)
{
    int n = 0;
    ausfuehren("bemerkungen_zaehlen", [&](ado::Connection &v) { n = hoechste(v, ticket); });
    return n;
}

std::optional<int> speichern(const Speichern &s)
{
    try {
        // Begun before the connection opens and committed after it closes; the returns for a
        // missing ticket and for an error leave without a Commit.
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // The head first: its row stays locked, so two saves number their remarks one after
        // the other.
        qint64 zeilen = 0;
        v.Execute(QStringLiteral("UPDATE tickets SET Priorität = ?, Ansprechpartner = ?, "
                                 "Mitarbeiter_ID = ?, Betreff = ? WHERE ID = ?"),
                  {s.kopf.prioritaet, s.kopf.ansprechpartner, s.bediener, s.kopf.betreff, s.ticket},
                  &zeilen);
        // A count of 0 alone does not end the save; the head is read again, and only when that
        // finds nothing either is the ticket taken as gone.
        if (zeilen == 0 && !kopf_lesen(s.ticket))
            return std::nullopt;
        int nummer = s.nummer;
        bool neu = s.neue_bemerkung;
        if (!neu) {
            qint64 geaendert = 0;
            v.Execute(QStringLiteral("UPDATE ticket_Bemerkungen SET Ticket_Text = ? WHERE "
                                     "Ticket_ID = ? AND Ticket_Text_Nummer = ?"),
                      {s.text, s.ticket, nummer}, &geaendert);
            // A remark that does not exist keeps the typed text as a new one.
            neu = geaendert == 0;
        }
        if (neu) {
            // With remarks 1 to 3 stored the new one becomes 4. `nummer` is overwritten because
            // the caller gets back the number really used, which can differ from s.nummer when a
            // missing remark is saved as new.
            nummer = hoechste(v, s.ticket) + 1;
            v.Execute(QStringLiteral("INSERT INTO ticket_Bemerkungen (Ticket_ID, "
                                     "Ticket_Text_Nummer, Ticket_Text) VALUES (?, ?, ?)"),
                      {s.ticket, nummer, s.text});
        }
        v.Close();
        transaktion->Commit();
        return nummer;
    } catch (const ado::Error &e) {
        protokollieren(e, "cmd_SPEICHERN_Click");
        return std::nullopt;
    }
}

namespace {

bool aendern(const char *wo, const QString &sql, const QVariantList &werte)
{
    return ausfuehren(wo, [&](ado::Connection &v) { v.Execute(sql, werte); });
}

} // namespace

bool wiedervorlage_setzen(qint64 ticket, QDate datum)
{
    return aendern("Cmd_wiedervorlage_OK_Click",
                   QStringLiteral("UPDATE tickets SET STATUS = 3, Wiedervorlage_Datum = ? WHERE "
                                  "ID = ?"),
                   {datum, ticket});
}

bool abschliessen(qint64 ticket)
{
    return aendern("cmd_Ticket_abschliessen_Click",
                   QStringLiteral("UPDATE tickets SET STATUS = 4 WHERE ID = ?"), {ticket});
}

bool beobachter_setzen(qint64 ticket, qint64 mitarbeiter)
{
    return aendern("cmd_ticket_beobachten_Click",
                   QStringLiteral("UPDATE tickets SET beobachter_Mitarbeiter_ID = ? WHERE ID = ?"),
                   {mitarbeiter, ticket});
}

Loeschen loeschen(qint64 ticket)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Empty remarks do not block the deletion, and neither do Null texts, since Null <> '' is
        // not true in SQL. The check returns before anything is deleted.
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT COUNT(*) FROM ticket_Bemerkungen "
                                                     "WHERE Ticket_ID = ? AND Ticket_Text <> ''"),
                                      {ticket});
        if (!rs.Eof() && zahl(rs.Fields(0).Value()) > 0)
            return Loeschen::hat_text;
        // Remarks go before their ticket, so none is left pointing to a deleted one. A ticket that
        // is gone already also ends as geloescht.
        v.Execute(QStringLiteral("DELETE FROM ticket_Bemerkungen WHERE Ticket_ID = ?"), {ticket});
        v.Execute(QStringLiteral("DELETE FROM tickets WHERE ID = ?"), {ticket});
        v.Close();
        transaktion->Commit();
        return Loeschen::geloescht;
    } catch (const ado::Error &e) {
        protokollieren(e, "cmd_ticket_loesch_Click");
        return Loeschen::fehler;
    }
}

bool ansprechpartner_bekannt(qint64 kunde, const QString &name)
{
    bool bekannt = false;
    ausfuehren("ansprechpartner_vorschlagen", [&](ado::Connection &v) {
        // Without % around it the pattern must fit the whole name: "Mei" does not find "Meier". A
        // failed read answers false, like an unknown name.
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Name FROM Kunden_Ansprechpartner "
                                                     "WHERE Name LIKE ? AND Ku_ID = ?"),
                                      {name, kunde});
        bekannt = !rs.Eof();
    });
    return bekannt;
}

bool ansprechpartner_speichern(qint64 kunde, const QString &name)
{
    return ausfuehren("ansprechpartner_vorschlagen", [&](ado::Connection &v) {
        v.Execute(QStringLiteral("INSERT INTO Kunden_Ansprechpartner (Name, Ku_ID) VALUES (?, ?)"),
                  {name, kunde});
    });
}

QString mitarbeitername(qint64 id)
{
    QString name;
    ausfuehren("cmd_ticket_beobachten_Click", [&](ado::Connection &v) {
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Name FROM Mitarbeiter WHERE ID = ?"), {id});
        if (!rs.Eof())
            name = rs.Fields(0).Value().toString();
    });
    return name;
}

} // namespace tickets
