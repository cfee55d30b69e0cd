/*
 * Keeps saved export queries in the table Datenexport_Einstellungen and decides which database
 * columns an export may offer. Rows are grouped by the Tabelle value, which callers pass as
 * uebergabe and which every statement on that table filters by. The reading functions build their
 * SQL around one shared column list and go through one reader that turns rows into Abfrage values,
 * while writes go through Public::Datenbank_schreiben with bound values. No state is kept between
 * calls, so each function works on what is stored at that moment.
 */
#include "main/exchange/exportabfragen.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

namespace exportabfragen {

namespace {

// Order matters: lesen picks the columns by position, 0 for ID up to 7 for EXPORT_ABFRAGE_STRING.
// The text already ends with the FROM clause, so callers put SELECT before it and WHERE after it.
const QString spalten = QStringLiteral(
    "ID, Abfrage_Bezeichnung, Felder, EXPORTCSVPFAD, Default_abfrage, EXPORT_DATEI_ERWEITERN, "
    "EXPORT_SPALTENBEZEICHNUNG, EXPORT_ABFRAGE_STRING FROM Datenexport_Einstellungen");

QString text_von(const ado::Recordset &rs, int i)
{
    return rs.Fields(i).Value().toString();
}

// Opens its own connection for each call. An ado::Error is logged and not passed on, so the caller
// gets the rows gathered up to then, and an empty result can mean either no match or a failed
// read.
QVector<Abfrage> lesen(const QString &sql, const QVariantList &werte)
{
    QVector<Abfrage> ergebnis;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // The braces fill Abfrage in the order of its members, so a change to that struct or to
        // the column list must be matched here.
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext())
            ergebnis.append({rs.Fields(0).Value().toLongLong(), text_von(rs, 1), text_von(rs, 2),
                             text_von(rs, 3), text_von(rs, 4).trimmed() == u'1',
                             flagge(text_von(rs, 5)), flagge(text_von(rs, 6)),
                             flagge(text_von(rs, 7))});
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Datenexport"));
    }
    return ergebnis;
}

// Writes the form that flagge reads back as true or false; the query in standard also compares
// Default_abfrage with exactly this '1'.
QString wert(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// Goes by the numeric value of the text: "1" gives true, while "0" and an empty text give false.
bool flagge(const QString &text)
{
    return text::Val(text) == 1;
}

// Newest timestamp1 first; rows with the same timestamp are ordered by the higher ID.
QVector<Abfrage> liste(const QString &uebergabe)
{
    return lesen(QStringLiteral("SELECT ") + spalten
                     + QStringLiteral(" WHERE Tabelle = ? ORDER BY timestamp1 DESC, ID DESC"),
                 {uebergabe});
}

// Both the ID and the group must match, so an ID that belongs to another uebergabe gives nothing.
std::optional<Abfrage> laden(qint64 id, const QString &uebergabe)
{
    const QVector<Abfrage> a =
        lesen(QStringLiteral("SELECT ") + spalten + QStringLiteral(" WHERE ID = ? AND Tabelle = ?"),
              {id, uebergabe});
    return a.isEmpty() ? std::nullopt : std::optional(a.first());
}

std::optional<Abfrage> standard(const QString &uebergabe)
{
    const QVector<Abfrage> a =
        lesen(QStringLiteral("SELECT ") + spalten
                  + QStringLiteral(" WHERE Tabelle = ? AND Default_abfrage = '1' ORDER BY ID"),
              {uebergabe});
    // With several rows marked as default, the ascending order makes the last one, with the
    // highest ID, win.
    return a.isEmpty() ? std::nullopt : std::optional(a.last());
}

// Returns false when the group already holds a query with the same field list, or when the insert
// reports a non-empty result.
bool neu_speichern(const QString &uebergabe, const Abfrage &a)
{
    // Checked before anything is written, so a refused duplicate leaves the group's present
    // default as it is.
    if (!Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Datenexport_Einstellungen "
                                                  "WHERE Tabelle = ? AND Felder = ?"),
                                   {uebergabe, a.felder})
             .isEmpty())
        return false;
    // Clears the old default ahead of the insert; run afterwards, it would also reset the new row.
    if (a.standard)
        Public::Datenbank_schreiben(QStringLiteral("UPDATE Datenexport_Einstellungen SET "
                                                   "Default_abfrage = '0' WHERE Tabelle = ?"),
                                    {uebergabe});
    return Public::Datenbank_schreiben(
               QStringLiteral("INSERT INTO Datenexport_Einstellungen (Tabelle, Felder, "
                              "Abfrage_Bezeichnung, EXPORTCSVPFAD, Default_abfrage, "
                              "EXPORT_DATEI_ERWEITERN, EXPORT_SPALTENBEZEICHNUNG, "
                              "EXPORT_ABFRAGE_STRING) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {uebergabe, a.felder, a.titel, a.pfad, wert(a.standard), wert(a.anhaengen),
                wert(a.spaltenbezeichnung), wert(a.abfragestring)})
        .isEmpty();
}

void aendern(const QString &uebergabe, const Abfrage &a)
{
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Datenexport_Einstellungen SET EXPORT_SPALTENBEZEICHNUNG = ?, "
                       "EXPORT_ABFRAGE_STRING = ?, EXPORT_DATEI_ERWEITERN = ?, EXPORTCSVPFAD = ?, "
                       "Abfrage_Bezeichnung = ? WHERE ID = ? AND Tabelle = ?"),
        {wert(a.spaltenbezeichnung), wert(a.abfragestring), wert(a.anhaengen), a.pfad, a.titel,
         a.id, uebergabe});
    // Resets the whole group, this row included, so it has to run before the next statement, which
    // stores the row's own default value.
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Datenexport_Einstellungen SET "
                                               "Default_abfrage = '0' WHERE Tabelle = ?"),
                                {uebergabe});
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Datenexport_Einstellungen SET "
                                               "Default_abfrage = ?, Felder = ? WHERE ID = ? AND "
                                               "Tabelle = ?"),
                                {wert(a.standard), a.felder, a.id, uebergabe});
}

void loeschen(qint64 id, const QString &uebergabe)
{
    Public::Datenbank_schreiben(
        QStringLiteral("DELETE FROM Datenexport_Einstellungen WHERE ID = ? AND Tabelle = ?"),
        {id, uebergabe});
}

// Finds the row by group and field list instead of by ID, the same pair neu_speichern tests for
// duplicates. An empty field list writes nothing.
void pfad_setzen(const QString &uebergabe, const QString &felder, const QString &pfad)
{
    if (felder.isEmpty())
        return;
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Datenexport_Einstellungen SET "
                       "EXPORTCSVPFAD = ? WHERE Tabelle = ? AND Felder = ?"),
        {pfad, uebergabe, felder});
}

// True for a column that must not be offered for export. Names are compared trimmed and without
// regard to case.
bool geheime_spalte(const QString &tabelle, const QString &spalte)
{
    static const QStringList ueberall = {QStringLiteral("Login_PW"),
                                         QStringLiteral("Progr_PW"),
                                         QStringLiteral("Kreditkarte_Nr"),
                                         QStringLiteral("PASSWORT"),
                                         QStringLiteral("E_Mail_MAIL_PASSWORT"),
                                         QStringLiteral("SYNC_passwort")};
    // These names are withheld whatever the table is.
    if (ueberall.contains(spalte.trimmed(), Qt::CaseInsensitive))
        return true;
    // The passwords of the rights (table PWs); the employee and company they belong to are none.
    static const QStringList keine = {QStringLiteral("PW_Mitarbeiter_NAME"),
                                      QStringLiteral("PW_Mitarbeiter_ID"),
                                      QStringLiteral("PW_Mandant_ID")};
    const QString t = tabelle.trimmed();
    // In PWs and Mandanten the prefix PW_ is enough, apart from the three exceptions:
    // PW_Mandant_ID in PWs gives false, another PW_ column there gives true, and the same name in
    // a different table is not caught by this rule.
    return (t.compare(QLatin1String("PWs"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("Mandanten"), Qt::CaseInsensitive) == 0)
        && spalte.trimmed().startsWith(QLatin1String("PW_"), Qt::CaseInsensitive)
        && !keine.contains(spalte.trimmed(), Qt::CaseInsensitive);
}

// Takes table names separated by commas and returns entries such as "Artikel.Bestand", table by
// table, without the secret columns. An empty input returns before a connection is opened.
QStringList verfuegbare_felder(const QString &tabellen)
{
    QStringList felder;
    if (tabellen.isEmpty())
        return felder;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const QString &stueck : tabellen.split(u',')) {
            // The inner try keeps a failure to one piece, so the tables after it are still read;
            // the outer one handles a connection that cannot be opened.
            try {
                // The restrictions are catalog, schema and table name; the two empty values leave
                // the first two open.
                for (ado::Recordset rs =
                         v.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), stueck});
                     !rs.Eof(); rs.MoveNext()) {
                    const QString spalte =
                        rs.Fields(QStringLiteral("COLUMN_NAME")).Value().toString();
                    if (!geheime_spalte(stueck, spalte))
                        felder << stueck + u'.' + spalte;
                }
            } catch (const ado::Error &) {
                // a piece that names no table adds nothing
            }
        }
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Datenexport"));
    }
    return felder;
}

QString csv_dateiname(const QString &gewaehlt)
{
    if (gewaehlt.isEmpty())
        return gewaehlt;
    // Removing the ending first keeps it from being doubled: "liste" and "liste.csv" both become
    // "liste.csv".
    return QString(gewaehlt).remove(QStringLiteral(".csv")) + QStringLiteral(".csv");
}

} // namespace exportabfragen
