/*
 * Decides which stored password of an employee counts, where PWs can hold a row per company and
 * one for the whole database. zeilen_lesen collects the values by column and company, and
 * was_zaehlt picks one of them. datenbankweite_kennwoerter_zusammenfuehren moves database-wide
 * values out of the company rows in one transaction and leaves a notice in configs about each
 * employee who lost rights. inhaber_hinweis_zeigen shows these notices to the owner at a later
 * log-on and then deletes them.
 */
#include "main/people/kennwort_ablage.h"

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/inhaber.h"
#include "main/people/personen_db.h"
#include "main/people/pws_tabelle.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace people {

namespace {

// The columns that hold for the database as a whole. The merge follows this order, and so does its
// audit text. The names go into SQL text unchanged, so each must be a column of PWs.
const char *const datenbankweite_spalten[] = {
    "PW_Mitarbeiter_login",     "PW_DB_Tools",
    "PW_Mitarbeiterverwaltung", "PW_Mitarbeiterverwaltung_PWs",
    "PW_Mandantenverwaltung",   "PW_Konfiguration",
};

QStringList spaltennamen()
{
    QStringList namen;
    for (const Kennwortspalte &k : kennwortspalten())
        namen << QLatin1String(k.spalte);
    return namen;
}

// Per company ID, the last non-Null value of a column (rows in ID order).
using JeFirma = std::map<int, GespeichertesKennwort>;

// Picks the one value that counts. With company 3 open, a company column gives what company 3
// holds or an empty result; other companies are not looked at.
GespeichertesKennwort was_zaehlt(const QString &spalte, const JeFirma &je_firma)
{
    if (!ist_datenbankweit(spalte)) {
        const auto it = je_firma.find(Hauptfenster::AKT_MANDANT_ID);
        return it == je_firma.end() ? GespeichertesKennwort {} : it->second;
    }
    const auto datenbank = je_firma.find(datenbank_mandant);
    // For a right the database row decides alone, even when it is empty: a password left in
    // company 2 must not grant the right everywhere. A log-on password gets past this point only
    // when the database row has none.
    if (kennwort_gewaehrt(spalte)
        || (datenbank != je_firma.end() && !datenbank->second.wert.isEmpty()))
        return datenbank == je_firma.end() ? GespeichertesKennwort {} : datenbank->second;
    // The map runs by rising company ID, so the lowest company with a log-on password wins: with 1
    // empty and 2 and 3 filled, it is the one of company 2.
    for (const auto &[mandant, g] : je_firma)
        if (mandant > datenbank_mandant && !g.wert.isEmpty())
            return g;
    // No company has one either. The text is empty then, but the result still carries the row ID
    // of the database row if there is one.
    return datenbank == je_firma.end() ? GespeichertesKennwort {} : datenbank->second;
}

// Column (lower case) -> company ID -> value, from the employee's rows.
QHash<QString, JeFirma> zeilen_lesen(ado::Connection &verbindung, int mitarbeiter_id,
                                     const QStringList &namen)
{
    // The order matters: later rows overwrite earlier ones below, so of duplicate rows the one
    // with the highest ID wins.
    ado::Recordset rs = verbindung.Execute(
        QStringLiteral("SELECT ID, PW_Mandant_ID, ") + namen.join(QLatin1Char(','))
            + QStringLiteral(" FROM PWs WHERE PW_Mitarbeiter_ID = ? ORDER BY ID"),
        {mitarbeiter_id});
    QHash<QString, JeFirma> werte;
    if (rs.RecordCount() <= 0)
        return werte;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant mandant = rs.Fields(1).Value();
        if (mandant.isNull())
            continue; // belongs to no company and so counts nowhere
        // Fields 0 and 1 are the row ID and the company ID, so name i stands in field 2 + i. The
        // SELECT is built from the same list and must keep this order.
        for (int i = 0; i < namen.size(); ++i) {
            const QVariant v = rs.Fields(2 + i).Value();
            // Null leaves an earlier value standing, while an empty text replaces it. If company 1
            // has a password in row 5 and Null in row 9, the password of row 5 counts; with an
            // empty text in row 9 it is gone.
            if (v.isNull())
                continue;
            // The inner map is made on first use, so a column without any value has no entry.
            // Callers read with value(), which gives an empty map for it.
            werte[namen.at(i).toLower()][mandant.toInt()] = {v.toString(), rs.Fields(0).Value(),
                                                             mandant.toInt()};
        }
    }
    return werte;
}

// The companies of the database, lowest ID first.
std::vector<int> firmen_lesen(ado::Connection &verbindung)
{
    // zusammenfuehren relies on the sorting: it takes a right's password from the first company of
    // this list.
    std::vector<int> firmen;
    ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT ID FROM Mandanten ORDER BY ID"));
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            firmen.push_back(rs.Fields(0).Value().toInt());
    return firmen;
}

QString firmenliste(const std::vector<int> &firmen)
{
    QStringList nummern;
    for (int f : firmen)
        nummern << QString::number(f);
    return nummern.join(QStringLiteral(", "));
}

// A column that is not in the table is shown by its own name.
QString beschriftung(const QString &spalte)
{
    for (const Kennwortspalte &k : kennwortspalten())
        if (spalte.compare(QLatin1String(k.spalte), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(k.beschriftung);
    return spalte;
}

// What one employee's database row takes from his rows, and what the audit line and the notice
// say of it.
struct Zusammenfuehrung
{
    QHash<QString, QString> werte; // database-wide column (lower case) -> value
    QStringList uebernommen; // "PW_DB_Tools aus Firma 1 ..."
    QStringList entfernt; // "PW_DB_Tools nur in Firma 2"
    QStringList entfernte_rechte; // the dropped rights by their labels, quoted
};

// Works out what one employee's database row shall hold, without writing anything. Each
// database-wide column gets an entry in werte, empty when nothing is taken over; the lists record
// what was taken and what was dropped.
Zusammenfuehrung zusammenfuehren(const QHash<QString, JeFirma> &werte,
                                 const std::vector<int> &firmen)
{
    Zusammenfuehrung z;
    for (const char *name : datenbankweite_spalten) {
        const QString spalte = QLatin1String(name);
        const JeFirma je_firma = werte.value(spalte.toLower());
        const auto datenbank = je_firma.find(datenbank_mandant);
        // A reference into the hash, so the assignments below write straight to z.werte. It stays
        // valid because nothing else is inserted during the pass.
        QString &wert = z.werte[spalte.toLower()];
        if (datenbank != je_firma.end())
            wert = datenbank->second.wert;
        if (!wert.isEmpty())
            continue; // the database row's own value stays
        std::vector<int> mit_kennwort;
        // Rows in PWs can name a company that Mandanten does not list, so this list may hold IDs
        // that firmen lacks.
        for (const auto &[mandant, g] : je_firma)
            if (mandant > datenbank_mandant && !g.wert.isEmpty())
                mit_kennwort.push_back(mandant);
        if (mit_kennwort.empty())
            continue;
        if (!kennwort_gewaehrt(spalte)) {
            // A log-on password protects: one from any company wins over none.
            wert = je_firma.at(mit_kennwort.front()).wert;
            // With log-on passwords in companies 2 and 5 the one of 2 is taken. The one of 5 ends
            // when the caller empties the company rows.
            z.uebernommen << spalte + QStringLiteral(" aus Firma ")
                    + QString::number(mit_kennwort.front());
            continue;
        }
        // A password here is a grant: it holds in every company only where every company gave it.
        const bool ueberall =
            !firmen.empty() && std::all_of(firmen.begin(), firmen.end(), [&](int f) {
                // With companies 1, 2 and 3 and a password in 1 and 2 only, the search fails at 3
                // and the right is dropped. all_of is true for an empty list, hence the separate
                // test that there are companies.
                const auto it = je_firma.find(f);
                return it != je_firma.end() && !it->second.wert.isEmpty();
            });
        if (!ueberall) {
            // In that example the entry ends with "nur in Firma 1, 2". wert stays empty, so the
            // database row does not hold the right.
            z.entfernt << spalte + QStringLiteral(" nur in Firma ") + firmenliste(mit_kennwort);
            z.entfernte_rechte << QLatin1Char('"') + beschriftung(spalte) + QLatin1Char('"');
            continue;
        }
        // ueberall has shown that each listed company has a value, so the list is not empty and
        // at() finds its entry.
        const int von = firmen.front();
        wert = je_firma.at(von).wert;
        std::vector<int> andere;
        // Collects the companies whose password is lost. With 1, 2 and 3 filled, the one of 1
        // stays and the text names 2, 3 in the plural form; with a single company nothing is added
        // in brackets.
        for (int f : mit_kennwort)
            if (f != von)
                andere.push_back(f);
        QString text = spalte + QStringLiteral(" aus Firma ") + QString::number(von);
        if (andere.size() == 1)
            text += QStringLiteral(" (in allen Firmen vergeben; das Passwort aus Firma ")
                + firmenliste(andere) + QStringLiteral(" entfällt)");
        else if (andere.size() > 1)
            text += QStringLiteral(" (in allen Firmen vergeben; die Passwörter aus Firma ")
                + firmenliste(andere) + QStringLiteral(" entfallen)");
        z.uebernommen << text;
    }
    return z;
}

// The rows of table configs that hold the owner's notice: for the workstation "*", which no
// computer name holds (as the company's own values, main/core/firmenwerte.h), and the company ID
// of the database row, which no company has.
const QString hinweis_bedingung = QStringLiteral(
    " FROM configs WHERE Kategorie = ? AND Objekt = ? AND Objekt_Eigenschaft = ? AND "
    "Arbeitsplatz = ? AND Mandant_ID = ?");

// The order matches the question marks of hinweis_bedingung and the columns after Wert in the
// INSERT INTO configs, so these three must change together.
QVariantList hinweis_schluessel()
{
    return {QStringLiteral("Hinweise"), QStringLiteral("Inhaber"),
            QStringLiteral("Rechte entfernt"), QStringLiteral("*"), datenbank_mandant};
}

} // namespace

// Case does not matter, so lower-case hash keys work as well as the names in the table.
bool ist_datenbankweit(const QString &spalte)
{
    for (const char *s : datenbankweite_spalten)
        if (spalte.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// False has two meanings: the log-on password, or a column that belongs to a company. Callers that
// need to tell them apart must ask ist_datenbankweit first.
bool kennwort_gewaehrt(const QString &spalte)
{
    return ist_datenbankweit(spalte)
        && spalte.compare(QLatin1String("PW_Mitarbeiter_login"), Qt::CaseInsensitive) != 0;
}

// With company 4 open, PW_Konfiguration belongs to datenbank_mandant and a column outside the list
// to 4.
int kennwort_mandant(const QString &spalte)
{
    return ist_datenbankweit(spalte) ? datenbank_mandant : Hauptfenster::AKT_MANDANT_ID;
}

// The name becomes part of the SELECT, where a parameter cannot stand for a column, so it must be
// a column of PWs.
GespeichertesKennwort gespeichertes_kennwort(ado::Connection &verbindung, int mitarbeiter_id,
                                             const QString &spalte)
{
    const QHash<QString, JeFirma> werte = zeilen_lesen(verbindung, mitarbeiter_id, {spalte});
    return was_zaehlt(spalte, werte.value(spalte.toLower()));
}

// One SELECT reads the columns together and the choice is made per column afterwards. Each
// password column is in the result, with an empty text when nothing counts.
QHash<QString, GespeichertesKennwort> gespeicherte_kennwoerter(ado::Connection &verbindung,
                                                               int mitarbeiter_id)
{
    const QStringList namen = spaltennamen();
    const QHash<QString, JeFirma> werte = zeilen_lesen(verbindung, mitarbeiter_id, namen);
    QHash<QString, GespeichertesKennwort> ergebnis;
    for (const QString &spalte : namen)
        ergebnis.insert(spalte.toLower(), was_zaehlt(spalte, werte.value(spalte.toLower())));
    return ergebnis;
}

// Finds the employees concerned, works out their new rows, writes the audit line and then changes
// the rows. After a successful run the company rows hold no such value, so the next run returns
// before it opens a transaction.
void datenbankweite_kennwoerter_zusammenfuehren(ado::Connection &verbindung)
{
    QStringList leeren;
    QStringList bedingung;
    for (const char *s : datenbankweite_spalten) {
        leeren << QLatin1String(s) + QStringLiteral(" = ''");
        // A Null column does not meet this condition in SQL, which fits, as it holds nothing to
        // merge.
        bedingung << QLatin1String(s) + QStringLiteral(" <> ''");
    }
    // Employees with such a password in a company's row.
    ado::Recordset rs = verbindung.Execute(
        QStringLiteral("SELECT DISTINCT PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME FROM PWs WHERE "
                       "PW_Mitarbeiter_ID IS NOT NULL AND PW_Mandant_ID <> ? AND (")
            + bedingung.join(QStringLiteral(" OR "))
            + QStringLiteral(") ORDER BY PW_Mitarbeiter_ID"),
        {datenbank_mandant});
    struct Wer
    {
        int id;
        QString name;
    };
    std::vector<Wer> betroffen;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int id = rs.Fields(0).Value().toInt();
            // DISTINCT covers ID and name together, so an employee stored under two names comes
            // twice. The rows are sorted by ID, so a look at the last entry is enough, and the
            // first name is kept.
            if (betroffen.empty() || betroffen.back().id != id)
                betroffen.push_back({id, rs.Fields(1).Value().toString()});
        }
    if (betroffen.empty())
        return;

    const std::vector<int> firmen = firmen_lesen(verbindung);
    const QStringList namen = spaltennamen();
    verbindung.BeginTrans();
    try {
        QStringList uebernommen;
        QStringList entfernt;
        QStringList hinweise;
        qint64 anzahl = 0;
        // Runs parallel to betroffen: the write loop pairs the two by index, so each employee must
        // add exactly one entry.
        std::vector<Zusammenfuehrung> neu;
        for (const Wer &w : betroffen) {
            // All employees are worked out before the first change, because the audit line is
            // written ahead of the changes and names them all.
            neu.push_back(zusammenfuehren(zeilen_lesen(verbindung, w.id, namen), firmen));
            const Zusammenfuehrung &z = neu.back();
            const QString wer =
                w.name + QStringLiteral(" (ID ") + QString::number(w.id) + QStringLiteral("): ");
            if (!z.uebernommen.isEmpty())
                uebernommen << wer + z.uebernommen.join(QStringLiteral(", "));
            if (!z.entfernt.isEmpty()) {
                entfernt << wer + z.entfernt.join(QStringLiteral(", "));
                // The notice carries the labels of the rights, while the audit text has column
                // names and company numbers.
                hinweise << w.name + QStringLiteral(": ")
                        + z.entfernte_rechte.join(QStringLiteral(", "));
            }
            // Counts columns, not employees: two taken over and one dropped make 3.
            anzahl += z.uebernommen.size() + z.entfernt.size();
        }
        QString was = QStringLiteral("Anmeldekennwörter und Rechte für die ganze Datenbank gelten "
                                     "nun in allen Firmen; übernommen: ")
            + (uebernommen.isEmpty() ? QStringLiteral("nichts")
                                     : uebernommen.join(QStringLiteral("; ")));
        if (!entfernt.isEmpty())
            was += QStringLiteral("; entfernt, da nicht in jeder Firma vergeben: ")
                + entfernt.join(QStringLiteral("; "));
        eingriff::protokollieren(verbindung, was, anzahl);
        for (size_t i = 0; i < betroffen.size(); ++i) {
            const Wer &w = betroffen[i];
            // The old database row can go, as neu already holds its database-wide values. Deleting
            // and inserting also serves an employee who had no such row.
            verbindung.Execute(
                QStringLiteral("DELETE FROM PWs WHERE PW_Mandant_ID = ? AND PW_Mitarbeiter_ID = ?"),
                {datenbank_mandant, w.id});
            QVariantList werte;
            QStringList marken;
            for (const QString &s : namen) {
                // Company columns are written empty here; their values remain in the rows of the
                // companies.
                werte << (ist_datenbankweit(s) ? neu[i].werte.value(s.toLower()) : QString());
                marken << QStringLiteral("?");
            }
            werte << w.name << datenbank_mandant << w.id;
            verbindung.Execute(QStringLiteral("INSERT INTO PWs (") + namen.join(QLatin1Char(','))
                                   + QStringLiteral(",PW_Mitarbeiter_NAME,PW_Mandant_ID,"
                                                    "PW_Mitarbeiter_ID) VALUES (")
                                   + marken.join(QLatin1Char(',')) + QStringLiteral(",?,?,?)"),
                               werte);
            // Must follow the reading above, which took its values from these rows. Only the
            // database-wide columns are emptied, so the companies' own rights stay.
            verbindung.Execute(QStringLiteral("UPDATE PWs SET ") + leeren.join(QLatin1Char(','))
                                   + QStringLiteral(" WHERE PW_Mitarbeiter_ID = ? AND "
                                                    "PW_Mandant_ID <> ?"),
                               {w.id, datenbank_mandant});
        }
        // One row per employee, so that each fits the column.
        for (const QString &h : std::as_const(hinweise)) {
            const QVariantList schluessel = hinweis_schluessel();
            // The notice is cut to 200 characters; the full account is in the audit text. Wert
            // comes first, followed by the five values of hinweis_schluessel.
            verbindung.Execute(QStringLiteral("INSERT INTO configs (Wert, Kategorie, Objekt, "
                                              "Objekt_Eigenschaft, Arbeitsplatz, Mandant_ID) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               QVariantList {h.left(200)} + schluessel);
        }
        // Rows, audit line and notices take effect together, so no right disappears without the
        // owner being told.
        verbindung.CommitTrans();
    } catch (const ado::Error &) {
        verbindung.RollbackTrans();
        throw;
    }
}

namespace {

// Each entry already reads as name, colon and labels, and gets a line of its own.
QString inhaber_hinweis_text(const QStringList &zeilen)
{
    return QStringLiteral(
               "Die Passwörter für die Datenbank-Werkzeuge, die Verwaltung der Mitarbeiter, "
               "ihrer Rechte und Kennwörter, die Mandantenverwaltung und die Konfiguration "
               "gelten jetzt in allen Firmen. Ältere Versionen hielten sie je Firma. Wer ein "
               "solches Recht nicht in jeder Firma hatte, hat es nicht mehr:\r\r")
        + zeilen.join(QStringLiteral("\r"))
        + QStringLiteral("\r\rIn der Mitarbeiterverwaltung können Sie diese Rechte neu "
                         "vergeben (Registerkarte \"Rechte/Kennwörter\").");
}

} // namespace

// Looks for notices first and asks for the owner only when there are some. For another employee
// nothing is shown or deleted, and the notices wait for the owner.
void inhaber_hinweis_zeigen(int mitarbeiter_id)
{
    if (mitarbeiter_id <= 0)
        return;
    const QString aufgabe = QStringLiteral("inhaber_hinweis_zeigen");
    // Reading and deleting share hinweis_bedingung, so both meet the same rows.
    const QString lesen =
        QStringLiteral("SELECT ID, Wert") + hinweis_bedingung + QStringLiteral(" ORDER BY ID");
    QStringList zeilen;
    QVariant letzte;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        // A database whose settings table is not made yet holds no notice either.
        if (verbindung
                .OpenSchema(ado::adSchemaTables,
                            {QVariant(), QVariant(), QStringLiteral("configs")})
                .Eof())
            return;
        ado::Recordset rs = verbindung.Execute(lesen, hinweis_schluessel());
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                // The rows come by rising ID, so after the loop this is the highest ID shown and
                // serves as the limit of the DELETE.
                letzte = rs.Fields(0).Value();
                zeilen << rs.Fields(1).Value().toString();
            }
    } catch (const ado::Error &e) {
        db_fehler_melden(aufgabe, e, lesen);
        return;
    }
    if (zeilen.isEmpty())
        return;
    // The local variable hides the function of the same name from its own initialiser on, so the
    // call needs the namespace.
    const std::optional<int> inhaber = people::inhaber();
    if (!inhaber || *inhaber != mitarbeiter_id)
        return;
    // Shown before the deletion: if the program ends in between or the DELETE fails, the notice
    // comes again instead of being lost.
    forms::MsgBox(inhaber_hinweis_text(zeilen), forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Rechte entfernt"));
    // Only the rows shown: one written meanwhile waits for the next log-on.
    db_schreiben(aufgabe,
                 QStringLiteral("DELETE") + hinweis_bedingung + QStringLiteral(" AND ID <= ?"),
                 hinweis_schluessel() << letzte);
}

} // namespace people
