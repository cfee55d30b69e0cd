/*
 * Turns the texts typed for an employee into a row of Mitarbeiter and builds the queries that list
 * such rows. One field table drives the record: datensatz_vorbereiten walks it to normalise the
 * texts, mitarbeiter_speichern to build the column values, and mitarbeiter_geladen to fetch the
 * values a later save compares against. A save therefore expects a prepared record and, for a
 * stored row, what was loaded from it. The birth date, name and owner checks run before the
 * transaction opens. Between calls only the last number handed out is remembered, so that it can
 * be given back.
 */
#include "main/people/mitarbeiter_datensatz.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/people/inhaber.h"
#include "main/people/kennwoerter.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QStringList>
#include <cmath>
#include <utility>

namespace people {

namespace {

// A whole number from the number a text starts with; out-of-range values become 0.
qint32 ma_zahl_am_anfang(const QString &text)
{
    // Truncation goes toward zero, so 38.9 gives 38 and -2.7 gives -2. It comes before the range
    // test, which lets 2147483647.5 still pass as 2147483647.
    const double wert = std::trunc(text::Val(text));
    // Must stand before the cast: converting a double that does not fit into qint32 is undefined
    // behaviour in C++.
    if (!std::isfinite(wert) || wert > 2147483647.0 || wert < -2147483648.0)
        return 0;
    return static_cast<qint32>(wert);
}

bool ma_ist_zahlenfeld(int index)
{
    // These two columns are bound as integers. Preparation and save both ask here, so the text
    // shown afterwards and the stored number agree.
    return index == ma_feld::Mitarbeiter_NR || index == ma_feld::Woche_Arbeitszeit;
}

// The canonical spelling of `name` in `liste`, compared without regard to case; "" when absent.
QString ma_aus_liste(const QStringList &liste, const QString &name)
{
    // Returns the entry of the list, never the caller's text, because the query joins the result
    // into its SQL as a column name. " ort " gives "Ort".
    for (const QString &eintrag : liste)
        if (eintrag.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return eintrag;
    return {};
}

void ma_speicherfehler_protokollieren(const ado::Error &e, const QString &sql)
{
    qWarning().noquote() << "Mitarbeiter speichern fehlgeschlagen, Fehler" << e.number
                         << Public::geheimnisse_maskieren(e.description + QStringLiteral("\rSQL: ")
                                                          + sql);
    Public::fehler_protokollieren(e.number, e.description + QStringLiteral("\r") + sql,
                                  QStringLiteral("MitarbeiterVerwaltung - Datensatz_speichern"));
}

} // namespace

const QVector<Mitarbeiterfeld> &mitarbeiterfelder()
{
    // The index is the key of a field, not its position: index 10 stands after 42. An entry added
    // here is prepared, saved and loaded without further code, but a number column must also be
    // named in ma_ist_zahlenfeld or it is bound as text.
    static const QVector<Mitarbeiterfeld> felder = {
        {0, "Mitarbeiter_NR", 1},
        {1, "Anrede", 1},
        {2, "Name", 1},
        {3, "Strasse", 1},
        {4, "Ort", 1},
        {5, "Tel1", 1},
        {6, "Tel2", 1},
        {7, "mobil", 1},
        {8, "Fax", 1},
        {9, "E_Mail", 1},
        {11, "MASTERUSER", 5},
        {13, "Geburtsdatum", 1},
        {27, "IP", 2},
        {28, "Rechner_Name", 2},
        {29, "Login_Name", 2},
        {30, "Login_PW", 2},
        {31, "STATUS", 2},
        {37, "Bankname", 3},
        {38, "KTO", 3},
        {39, "BLZ", 3},
        {40, "Kto_Inhaber", 3},
        {41, "Bundesland", 1},
        {42, "Land", 1},
        {10, "Woche_Arbeitszeit", 4},
        {47, "Kurzname", 1},
        {46, "Bed_Farbe", 1},
        {45, "Bild1", 1},
    };
    return felder;
}

Mitarbeiterdatensatz datensatz_vorbereiten(const Feldtexte &eingabe)
{
    Mitarbeiterdatensatz d;
    for (const Mitarbeiterfeld &f : mitarbeiterfelder()) {
        // A field missing from the input reads as an empty text, so the prepared record has an
        // entry for every index of the table.
        QString t = eingabe.value(f.index);
        if (ma_ist_zahlenfeld(f.index))
            t = QString::number(ma_zahl_am_anfang(t));
        d.texte.insert(f.index, t);
    }
    // Three outcomes: a readable date is rewritten in the one display form, a blank text is
    // cleared, and anything else stays as typed so that the save can quote it in its refusal.
    const QString datum = d.texte.value(ma_feld::Geburtsdatum);
    d.geburtsdatum = eingabe::datum_lesen(datum);
    if (d.geburtsdatum)
        d.texte.insert(ma_feld::Geburtsdatum, text::dateText(*d.geburtsdatum));
    else if (datum.trimmed().isEmpty())
        d.texte.insert(ma_feld::Geburtsdatum, QString());
    // No choice gives no right; the save makes the only employee a master user (see there).
    if (d.texte.value(ma_feld::MASTERUSER).isEmpty()) {
        // The text alone could not be told from a "nein" the user chose, hence the flag beside it.
        // The save decides by the flag.
        d.texte.insert(ma_feld::MASTERUSER, QStringLiteral("nein"));
        d.masteruser_vorgabe = true;
    }
    return d;
}

// The result starts as Art::Fehler with ID 0, so a return that sets nothing reports a failure.
// Only the end of the function, after the commit, sets Gespeichert.
Mitarbeiterspeicherung mitarbeiter_speichern(int id, const Mitarbeiterdatensatz &datensatz,
                                             const Public::Spaltenwerte &geladen)
{
    Mitarbeiterspeicherung ergebnis;
    // No date together with a non-blank text means unreadable input. A blank text passes and is
    // stored as Null further down.
    if (!datensatz.geburtsdatum
        && !datensatz.texte.value(ma_feld::Geburtsdatum).trimmed().isEmpty()) {
        ergebnis.fehler = eingabe::datumsfeld_meldung(QStringLiteral("Geburtsdatum"),
                                                      datensatz.texte.value(ma_feld::Geburtsdatum));
        return ergebnis;
    }
    Public::Spaltenwerte werte;
    for (const Mitarbeiterfeld &f : mitarbeiterfelder()) {
        const QString spalte = QLatin1String(f.spalte);
        const QString t = datensatz.texte.value(f.index);
        // The type of the value follows the column: an integer for the number fields, midnight of
        // the day or Null for the birth date, and the text as typed for the rest.
        if (ma_ist_zahlenfeld(f.index))
            werte.insert(spalte, ma_zahl_am_anfang(t));
        else if (f.index == ma_feld::Geburtsdatum)
            werte.insert(spalte,
                         datensatz.geburtsdatum
                             ? QVariant(QDateTime(*datensatz.geburtsdatum, QTime(0, 0)))
                             : QVariant());
        else
            werte.insert(spalte, t);
    }

    // The answer has three states: no value when the check could not read, true when the name is
    // taken, false when it is free. A failed read must not pass for a free name.
    const std::optional<bool> vergeben =
        mitarbeitername_vergeben(datensatz.texte.value(ma_feld::Name), id);
    if (!vergeben) {
        ergebnis.art = Mitarbeiterspeicherung::Art::Fehler; // reported by the check
        return ergebnis;
    }
    if (*vergeben) {
        ergebnis.art = Mitarbeiterspeicherung::Art::NameVergeben;
        return ergebnis;
    }

    // The owner's rights are hers: nobody else changes her right to manage the others.
    if (id > 0 && geladen.contains(QStringLiteral("MASTERUSER"))
        && werte.value(QStringLiteral("MASTERUSER"))
                .toString()
                .trimmed()
                .compare(geladen.value(QStringLiteral("MASTERUSER")).toString().trimmed(),
                         Qt::CaseInsensitive)
            != 0
        && !datensatz.masteruser_vorgabe) {
        // Reached only when a chosen right differs from the loaded one, ignoring case and outer
        // spaces: "Ja " against "ja" does not lead here. Without a loaded MASTERUSER value this
        // check is skipped.
        const std::optional<int> eigentuemer = inhaber();
        if (!eigentuemer)
            return ergebnis; // reported by the read
        // With owner 3, operator 5 is refused on row 3, while operator 3 on row 3 and operator 5
        // on row 7 go on to the write.
        if (*eigentuemer == id && pws_pruefen::aktueller_bediener() != id) {
            ergebnis.fehler = inhaberkennwoerter_text();
            return ergebnis;
        }
    }

    // Names the step in progress. It lives outside the try block so that the outer handler can log
    // which statement failed.
    QString sql;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // The counts and the write that depends on them share one transaction, and each way out
        // from here on has to end it by a commit or a rollback.
        verbindung.BeginTrans();
        try {
            if (datensatz.masteruser_vorgabe && id > 0) {
                // No choice on a stored row: its right stays as it is, neither given nor taken.
                werte.remove(QStringLiteral("MASTERUSER"));
            } else if (datensatz.masteruser_vorgabe) {
                // Without a choice only the first employee may manage the others: someone
                // must, and nobody else gets the right by default.
                sql = QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter");
                ado::Recordset alle = verbindung.Execute(sql);
                // On an empty table the new employee gets "ja"; otherwise the "nein" from the
                // preparation stays in the values.
                if (!alle.Eof() && alle.Fields(0).Value().toLongLong() == 0)
                    werte.insert(QStringLiteral("MASTERUSER"), QStringLiteral("ja"));
            }
            if (id <= 0) {
                // The first employee of the database is its owner.
                sql = QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter");
                ado::Recordset alle = verbindung.Execute(sql);
                // Counted separately from the check above, because that one is skipped when a
                // right was chosen: a first employee entered with "nein" keeps it and still
                // becomes the owner. Inhaber is not in the field table, so the update branch never
                // writes it.
                if (!alle.Eof() && alle.Fields(0).Value().toLongLong() == 0)
                    werte.insert(QStringLiteral("Inhaber"), 1);
                sql = QStringLiteral("INSERT INTO Mitarbeiter");
                ergebnis.id = int(
                    Public::datensatz_einfuegen(verbindung, QStringLiteral("Mitarbeiter"), werte));
            } else {
                sql = QStringLiteral("UPDATE Mitarbeiter");
                // Receives the loaded values beside the new ones, so a row changed since loading
                // is detected instead of overwritten. Any result but Gespeichert leaves the row
                // unwritten.
                const Public::Datensatzaenderung aenderung = Public::datensatz_aendern(
                    verbindung, QStringLiteral("Mitarbeiter"), id, geladen, werte);
                if (aenderung.art != Public::Datensatzaenderung::Art::Gespeichert) {
                    // This return bypasses both the commit and the handler below, so the
                    // transaction is ended here.
                    verbindung.RollbackTrans();
                    if (aenderung.art == Public::Datensatzaenderung::Art::Geaendert) {
                        ergebnis.art = Mitarbeiterspeicherung::Art::Geaendert;
                    } else {
                        ergebnis.art = Mitarbeiterspeicherung::Art::Fehler;
                        ergebnis.fehler = QStringLiteral(
                            "Der Mitarbeiter wurde inzwischen an einem anderen Arbeitsplatz "
                            "gelöscht.");
                    }
                    return ergebnis;
                }
                ergebnis.id = id;
            }
            verbindung.CommitTrans();
        } catch (const ado::Error &) {
            // Rolls back while the connection still exists, then passes the error on; logging and
            // the result are left to the outer handler, which also receives a failed opening of
            // the connection.
            verbindung.RollbackTrans();
            throw;
        }
    } catch (const ado::Error &e) {
        ma_speicherfehler_protokollieren(e, sql);
        ergebnis.art = Mitarbeiterspeicherung::Art::Fehler;
        ergebnis.fehler = e.description;
        // The insert may already have set the ID when the commit fails; a caller must not take it
        // for a stored row.
        ergebnis.id = 0;
        return ergebnis;
    }
    ergebnis.art = Mitarbeiterspeicherung::Art::Gespeichert;
    return ergebnis;
}

// Uses the same field table as the save, so the comparison finds a loaded value for each column
// the form writes.
Public::Spaltenwerte mitarbeiter_geladen(ado::Recordset &rs)
{
    QStringList spalten;
    for (const Mitarbeiterfeld &f : mitarbeiterfelder())
        spalten << QLatin1String(f.spalte);
    return Public::spaltenwerte_aus(rs, spalten);
}

namespace {
qint64 ma_vorgeschlagene_nr = 0; // handed out by the last "neu", until given back
} // namespace

Public::Nummer naechste_mitarbeiter_nr()
{
    const Public::Nummer nummer = Public::nummer_vergeben(Public::mitarbeiternummern());
    // Only the latest number is kept. A second call replaces the first number, which can then no
    // longer be given back.
    ma_vorgeschlagene_nr = nummer.wert;
    return nummer;
}

void mitarbeiter_nr_zurueckgeben()
{
    // The exchange reads and clears in one step, so a second call in a row passes 0 rather than
    // returning the same number twice.
    Public::nummer_zurueckgeben(Public::mitarbeiternummern(),
                                std::exchange(ma_vorgeschlagene_nr, 0));
}

// A row whose MASTERUSER is Null gives "" just like a missing row, since letzter_wert skips Nulls.
// Callers must test for nothing first, as that means the value is unknown.
std::optional<QString> masteruser_lesen(int bediener_id)
{
    auto rs =
        db_lesen(QStringLiteral("masteruser_pruefen"),
                 QStringLiteral("Select MASTERUSER from Mitarbeiter where ID = ?"), {bediener_id});
    if (!rs)
        return std::nullopt;
    return letzter_wert(*rs);
}

// These names are joined into the SQL of the list query, so each must be a real column of
// Mitarbeiter. The first entry is also the fallback for an unknown search column, so its place
// matters.
const QStringList &mitarbeiter_suchspalten()
{
    static const QStringList spalten = {QStringLiteral("Mitarbeiter_NR"), QStringLiteral("Name"),
                                        QStringLiteral("E_Mail"),         QStringLiteral("Ort"),
                                        QStringLiteral("Bundesland"),     QStringLiteral("Land"),
                                        QStringLiteral("Status")};
    return spalten;
}

const QStringList &mitarbeiter_datumspalten()
{
    static const QStringList spalten = {QStringLiteral("Geburtsdatum"),
                                        QStringLiteral("Eintrittsdatum"),
                                        QStringLiteral("timestamp1")};
    return spalten;
}

// ID comes first in each group and is grid column 0, for which mitarbeiter_ansicht_breiten has no
// entry. Group 1 selects six columns and has five widths. Change both functions together.
QString mitarbeiter_ansicht_spalten(int ansicht)
{
    switch (ansicht) {
    case 1:
        return QStringLiteral("ID, Tel1, Tel2, mobil, Fax, E_Mail");
    case 2:
        return QStringLiteral("ID ,Eintrittsdatum,Geburtsdatum,Woche_Arbeitszeit");
    case 3:
        return QStringLiteral("ID,IP,Rechner_Name,STATUS ");
    case 4:
        return QStringLiteral("ID,Bankname,KTO,BLZ,Kto_Inhaber");
    default:
        // Serves group 0 and also any number outside 1 to 4.
        return QStringLiteral(
            "ID, Mitarbeiter_NR,Anrede,Name,Tel1, Strasse, PLZ,Ort,Bundesland,Land");
    }
}

QVector<int> mitarbeiter_ansicht_breiten(int ansicht)
{
    switch (ansicht) {
    case 1:
        return {1600, 1600, 1600, 1600, 3000};
    case 2:
        return {1300, 2700, 2700};
    case 3:
        return {1200, 1200, 1200};
    case 4:
        return {1200, 1200, 1200, 1200};
    default: // Mitarbeiter_NR with its whole title
        return {1200, 600, 1300, 1300, 1000, 800, 1300, 1000, 1000};
    }
}

// Placeholders are bound by position, so each condition and its values are appended in the same
// step. A search for " Ber " in Ort gives "ID <> 0 AND Ort LIKE ? ORDER BY Name" with the value
// "%Ber%".
Mitarbeiterabfrage mitarbeiterliste_abfrage(const Mitarbeitersuche &suche)
{
    Mitarbeiterabfrage a;
    a.sql = QStringLiteral("select ") + mitarbeiter_ansicht_spalten(suche.ansicht)
        + QStringLiteral(" from Mitarbeiter  WHERE  ");
    if (suche.nur_bediener) {
        a.sql += QStringLiteral("ID = ? ");
        a.werte << suche.bediener_id;
    } else {
        // Gives the WHERE a first condition, so the optional parts below can all begin with AND.
        a.sql += QStringLiteral("ID <> 0 ");
    }
    if (!suche.suchwort.isEmpty()) {
        QString spalte = ma_aus_liste(mitarbeiter_suchspalten(), suche.spalte);
        // An unknown or empty column does not drop the search; it then runs on Mitarbeiter_NR.
        if (spalte.isEmpty())
            spalte = mitarbeiter_suchspalten().first();
        a.sql += QStringLiteral("AND ") + spalte + QStringLiteral(" LIKE ? ");
        a.werte << QString(QStringLiteral("%") + suche.suchwort.trimmed() + QStringLiteral("%"));
    }
    const QString datum = ma_aus_liste(mitarbeiter_datumspalten(), suche.datumspalte);
    // The period counts only with a known date column and two valid ends. If one of them is
    // missing, the list comes without a date condition instead of failing.
    if (!datum.isEmpty() && suche.von && suche.bis && suche.von->isValid()
        && suche.bis->isValid()) {
        a.sql += QStringLiteral("AND ") + datum + QStringLiteral(" BETWEEN ? AND ? ");
        a.werte << QDateTime(*suche.von, QTime(0, 0)) << QDateTime(*suche.bis, QTime(0, 0));
    }
    a.sql += QStringLiteral("ORDER BY Name");
    return a;
}

} // namespace people
