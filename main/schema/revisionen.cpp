/*
 * Raises an existing database step by step to the revision this program needs.
 * datenbank_aktualisieren reads the stored revision, walks the ordered list from revisionen() and,
 * for each newer entry, sends its column retypes, runs its extra step and records its number
 * before it goes on. The first revision that fails ends the walk unrecorded, so the next run
 * starts with it again; that is why the steps must bear repetition. Revisions 11 and 15 call
 * functions that other parts register beforehand. A failed statement can start a nested run of the
 * same update, so nothing here may rely on shared query state across a write.
 */
#include "main/schema/revisionen.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QStringList>
#include <QVector>

namespace Datenbank_Update {

namespace {

const QString CR = QStringLiteral("\r");

// One column that a revision retypes. The type is in Access words; MySQL gets the same type
// through the framework's rule, so a retyped column is what a new database gets.
struct Umtypung
{
    QString tabelle;
    QString spalte;
    QString typ;
    QString mysql = {}; // where MySQL gets another type ("longtext" for a picture path)
    // Waited before this column's statement is sent; 0 sends it at once.
    float pause_davor = 0; // seconds
};

// One numbered change of the database. The retypes come first, then the optional step; the number
// is stored only when both succeeded.
struct Revision
{
    int nummer;
    QVector<Umtypung> umtypungen;
    // Steps after the retypes; false when one of them did not run.
    std::function<bool()> weiter;
    // Texts for the user, one line each. They are collected once the revision is recorded, and not
    // for a newly created database.
    QStringList hinweise;
};

// Holder of the registered clean-up for revision 11, empty until registration. As a static inside
// the function it exists from its first use, whichever source file asks for it first.
std::function<void()> &kunde_id_0_bereinigen()
{
    static std::function<void()> bereinigen;
    return bereinigen;
}

std::function<bool()> &zbon_altbestand()
{
    static std::function<bool()> uebernehmen;
    return uebernehmen;
}

// With nothing registered this counts as success: revision 15 is then recorded and its step does
// not run again on this database. The registration therefore has to come before the first update.
bool zbons_uebernehmen()
{
    const auto uebernehmen = zbon_altbestand();
    return !uebernehmen || uebernehmen();
}

// The write routine answers with a text, and an empty one is taken as success. Values are passed
// apart from the statement, so quotes in a category name do no harm.
bool schreiben(const QString &sql, const QVariantList &werte = {})
{
    return Public::Datenbank_schreiben(sql, werte).isEmpty();
}

// Table and column names cannot be bound as parameters, so they go into the text; they come from
// the fixed list below. For Artikel.Bestand the second form gives "ALTER TABLE Artikel ALTER
// COLUMN Bestand DECIMAL(12,4)".
QString umtypen_befehl(const Umtypung &u, bool mysql)
{
    // CHANGE COLUMN expects the old and the new name; giving the same one twice keeps the name and
    // changes the type alone.
    if (mysql)
        return QStringLiteral("ALTER TABLE %1 CHANGE COLUMN %2 %2 %3")
            .arg(u.tabelle, u.spalte, schema::mysql_typ(u.mysql.isEmpty() ? u.typ : u.mysql));
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3").arg(u.tabelle, u.spalte, u.typ);
}

// Only the values that are still empty: a second run changes nothing.
bool pos_und_lagerartikel_setzen()
{
    // Both statements run before the results are joined, so a failure of the first does not keep
    // the second from being sent.
    const bool pos = schreiben(QStringLiteral("update Artikel set POS = 'ja' where POS is null"));
    const bool lager = schreiben(
        QStringLiteral("update Artikel set Lagerartikel = 'ja' where Lagerartikel is null"));
    return pos && lager;
}

// The categories of the articles into their own table. A category that the table holds already
// for the same level is not inserted again (a repeated run would double the pick lists).
bool kategorien_kopieren()
{
    bool alles = true;
    for (int stufe = 1; stufe <= 3; ++stufe) {
        QString sql = QStringLiteral("select DISTINCT Kategorie%1 from Artikel").arg(stufe);
        Public::Datenbank_Multi_Abfrage(sql);
        // Read everything first: an insert that fails may lead to a nested run that uses the
        // shared slot itself.
        QStringList werte;
        ado::Recordset &rs = Public::Multi_Abfrage_Recordset;
        // A recordset that is not open means there is nothing to read from: the level counts as
        // failed and the next one is tried.
        if (rs.State() != ado::adStateOpen) {
            alles = false;
            continue;
        }
        try {
            for (; !rs.Eof(); rs.MoveNext()) {
                const QVariant wert = rs.Fields(0).Value();
                // Articles without a category hold Null or an empty text here; neither becomes a
                // category.
                if (!wert.isNull() && !wert.toString().isEmpty())
                    werte << wert.toString();
            }
            rs.Close();
        } catch (const ado::Error &) {
            // Values read before the error are still inserted below. The false result leaves
            // revision 10 unrecorded, so the rest gets another try.
            alles = false;
        }
        for (const QString &wert : std::as_const(werte)) {
            // Compared with the level as well: a name stored for level 1 is still inserted for
            // level 2.
            const QString vorhanden = Public::Datenbank_Abfrage(
                QStringLiteral("select count(*) from Artikel_Kategorie where Kategorie = ? and "
                               "Nr = ?"),
                {wert, stufe});
            if (text::Val(vorhanden) > 0)
                continue;
            // The insert stands to the left of &&, so it is carried out even after an earlier one
            // has failed.
            alles = schreiben(QStringLiteral("Insert into Artikel_Kategorie (Kategorie, Nr) "
                                             "Values (?, ?)"),
                              {wert, stufe})
                && alles;
        }
    }
    return alles;
}

// Returns true also when no clean-up is registered or it fails with a database error, so revision
// 11 is not repeated because of it.
bool kunden_bereinigen()
{
    if (const auto bereinigen = kunde_id_0_bereinigen()) {
        try {
            bereinigen();
        } catch (const ado::Error &) {
            // It reports its own failures; the revision is recorded whatever the answer.
        }
    }
    return true;
}

// Delivery notes keep the payment of their sale from now on: their columns come before any booking
// writes them, also where no version change runs the schema check.
bool lieferscheinzahlung_anlegen()
{
    // The result decides whether revision 16 is recorded; if the check fails, it is made again at
    // the next run.
    return schema::tabellen_pruefen(pruef_DB_Lieferschein::tabellen());
}

// Gives several columns of one table the same type. The pause stays 0; an entry that needs one is
// written out, as in revision 3.
QVector<Umtypung> spalten(const QString &tabelle, const QStringList &namen, const QString &typ,
                          const QString &mysql = {})
{
    QVector<Umtypung> liste;
    for (const QString &name : namen)
        liste.append({tabelle, name, typ, mysql});
    return liste;
}

// The numbers must rise from entry to entry, because the walk stops at the first failure and takes
// everything below the stored number as done. A new change goes to the end with the next number,
// and aktuelle_Revision has to match it, since a database that has reached that value returns
// before the list is read. Editing an old entry does not reach databases that have already
// recorded it.
const QVector<Revision> &revisionen()
{
    static const QVector<Revision> liste = [] {
        // Twelve digits in all, four of them after the point: the largest quantity is
        // 99999999.9999.
        const QString dec4 = QStringLiteral("DECIMAL(12,4)");
        QVector<Revision> r;
        r.append({2,
                  spalten("Wareneingaenge",
                          {"WE_Menge", "Bestand_alt", "Best_Buchung_Menge", "Bestand_neu"}, dec4)
                      + spalten("Artikel_Bundle_ZUORDNUNGEN", {"Menge"}, dec4)
                      + spalten("Artikel", {"Bestand", "Mindest_Bestand"}, dec4)
                      + spalten("Artikel_Lager", {"Bestand_Lager", "Mindest_Bestand_Lager"}, dec4),
                  {},
                  {}});
        // Bestellung.Menge is sent twice, the second time half a second later. Each of the three
        // results counts towards the revision.
        r.append({3,
                  {{"Bestellung", "Menge", dec4},
                   {"Bestellung", "Menge", dec4, {}, 0.5f},
                   {"Bestellung_Warteschlange", "Menge", dec4}},
                  {},
                  {}});
        r.append({4, spalten("Artikel", {"VPE1", "VPE2", "VPE3"}, "Text(20)"), {}, {}});
        // Picture paths: 200 characters on Access, longtext on MySQL.
        r.append({5,
                  spalten("Artikel", {"Bild1", "Bild2", "Bild3"}, "String(200)", "longtext")
                      + spalten("Kunden", {"Bild1"}, "String(200)", "longtext"),
                  {},
                  {}});
        r.append({6, spalten("Bestellung_Warteschlange", {"Mitarbeiter"}, "Text(30)"), {}, {}});
        // The same column in six tables; they change in one revision, so an article name fits
        // wherever it is copied.
        QVector<Umtypung> bezeichnung;
        for (const char *t : {"Artikel", "Verkauf", "Auftraege", "Angebote", "Bestellung",
                              "Bestellung_Warteschlange"})
            bezeichnung += spalten(QString::fromLatin1(t), {"Artikel_Bezeichnung"}, "Text(101)");
        r.append(
            {7,
             bezeichnung,
             pos_und_lagerartikel_setzen,
             {QStringLiteral(
                  "-Artikel welche in der Artikelverwaltung -> Registrierkarte [BESTAND] als "
                  "POS=nein gekennzeichnet sind, werden nun auch (trotz global aktivierter "
                  "Bestandspflege für Kasse/Lagerverkauf) NICHT mehr beim Abverkauf gebucht und "
                  "ebenfalls bei Mindest Bestand Unterschreitung nicht mehr zu einer Bestellung "
                  "vorgeschlagen werden! Das Kennzeichen kann ggf. per Massendatenverarbeitung "
                  "von Ihnen manuell für mehrere Artikel neu gesetzt werden. Alle Felder, welche "
                  "KEINEN Wert enthielten, wurden auf POS=ja gesetzt."),
              QStringLiteral("-Die Artikel Bezeichnung eines Artikel kann nun 100 (bisher 50) "
                             "Zeichen haben. ")}});
        r.append({8,
                  spalten("Kunden", {"plz", "PLZ_Liefer_Adr"}, "Text(15)")
                      + spalten("Mandanten", {"plz", "PLZ_Liefer_Adr"}, "Text(15)")
                      + spalten("Mitarbeiter", {"plz"}, "Text(15)"),
                  {},
                  {QStringLiteral("-Postleitzahlen bei Kunden, Mandant, Mitarbeiter werden nun "
                                  "statt Ganzahlen als String gespeichert (Führende 0 oder "
                                  "Sonderzeichen sind damit möglich). ")}});
        r.append({9,
                  spalten("Artikel", {"EAN"}, "Text(40)"),
                  {},
                  {QStringLiteral("-EAN Codes können jetzt eine Länge von 40 Zeichen haben ")}});
        r.append({10,
                  {},
                  kategorien_kopieren,
                  {QStringLiteral("-Artikel Kategorien wurden in eine eigene Datenbank Tabelle "
                                  "Artikel_Kategorie kopiert. ")}});
        r.append(
            {11,
             {},
             kunden_bereinigen,
             {QStringLiteral("-Belege im A4 Format (z.B. Rechnungen werden mit Version 1.144 auf "
                             "PDF umgestellt. Ggf. muss in der Mandantenverwaltung das "
                             "Firmenlogo neu ausgewählt werden, falls keine Logos mehr auf den "
                             "Ausdrucken sichtbar sind.")}});
        r.append({12, spalten("configs", {"Wert"}, "Text(200)"), {}, {}});
        // Prices get three decimals and so keep nine digits before the point, one more than the
        // quantities of revision 2.
        r.append({13,
                  spalten("Artikel",
                          {"VK", "VK2", "VK3", "VK4", "VK5", "VK_brutto", "VPE1_VK", "VPE2_VK",
                           "VPE3_VK", "VPE1_VK_brutto", "VPE2_VK_brutto", "VPE3_VK_brutto"},
                          "DECIMAL(12,3)"),
                  {},
                  {}});
        r.append({14, spalten("Mandanten", {"IBAN"}, "Text(40)"), {}, {}});
        r.append({15, {}, zbons_uebernehmen, {}});
        r.append({16, {}, lieferscheinzahlung_anlegen, {}});
        return r;
    }();
    return liste;
}

// Every statement is sent, each whatever became of the one before; true when all of them ran.
bool ausfuehren(const Revision &revision, bool mysql)
{
    bool alles = true;
    for (const Umtypung &u : revision.umtypungen) {
        if (u.pause_davor > 0)
            Public::warten(u.pause_davor);
        // The call stands first, because "alles && schreiben(...)" would skip every statement
        // after the first failure.
        alles = schreiben(umtypen_befehl(u, mysql)) && alles;
    }
    // Runs even if a retype failed; the revision still counts as failed then. Revisions without a
    // step, such as 2, have an empty function here.
    if (revision.weiter)
        alles = revision.weiter() && alles;
    return alles;
}

// Every row, the workstation rows too, carries the revision. A nested run (started by a failed
// statement) may have recorded a higher one already: the stored revision never goes down.
bool aufzeichnen(int nummer)
{
    // A comparison with Null is never true in SQL, so rows without a revision are named
    // separately. Recording 11 over rows with Null, 9 and 12 leaves 11, 11 and 12. The one
    // argument fills both places of %1.
    return schreiben(QStringLiteral("Update Datenbank_Version SET DB_Version = %1 where "
                                    "DB_Version is null or DB_Version < %1")
                         .arg(nummer));
}

void melden(const QString &text, int stil, const QString &titel = {})
{
    forms::MsgBox(text, stil, titel);
}

} // namespace

// Replaces whatever was registered before. It has to happen before datenbank_aktualisieren, or
// revision 11 is recorded without the clean-up.
void kunde_id_0_bereinigen_registrieren(std::function<void()> bereinigen)
{
    kunde_id_0_bereinigen() = std::move(bereinigen);
}

void zbon_altbestand_registrieren(std::function<bool()> uebernehmen)
{
    zbon_altbestand() = std::move(uebernehmen);
}

// Returns false when a revision failed, and true when the database was already recent enough or
// every pending revision went through. With a stored 9, revisions 10 and up are run; if 12 fails,
// 11 stays recorded and the next run begins with 12.
bool datenbank_aktualisieren(Lauf lauf)
{
    const bool neu = lauf != Lauf::Aktualisierung;
    const int r = int(text::Val(
        Public::Datenbank_Abfrage(QStringLiteral("Select DB_Version from Datenbank_Version "))));
    // The revision as found, before anything below raises it.
    DB_Version = r;
    // aufzeichnen only updates rows, so an empty table needs one first. r stays 0 for this run,
    // which selects the same revisions as 1 would, as the list begins with 2.
    if (r == 0)
        schreiben(QStringLiteral("Insert into Datenbank_Version (DB_Version) Values ( 1 ) "));
    // A database raised by a newer program keeps its revision.
    if (r >= aktuelle_Revision)
        return true;

    const QString von = QString::number(r), auf = QString::number(aktuelle_Revision);
    // Shown before the first statement. It only informs: the answer is not read, and the run
    // follows in any case.
    if (!neu)
        melden(
            QStringLiteral("Die Datenbank wird jetzt von Revision ") + von + QStringLiteral(" auf ")
                + auf + QStringLiteral(" aktualisert.") + CR + CR
                + QStringLiteral("Dieser Vorgang darf NICHT abgebrochen werden!") + CR
                + QStringLiteral("Wenn mit mehreren Arbeitsplätzen gleichzeitig auf die Datenbank "
                                 "zugegriffen wird, sollte das Programm vorab an den Plätzen "
                                 "beendet werden."),
            forms::vbInformation, QStringLiteral("Datenbank Update"));

    const bool mysql = Public::ist_mysql();
    QString hinweise;
    int erreicht = r;
    int fehlgeschlagen = 0;
    for (const Revision &revision : revisionen()) {
        // Compares with the revision read at the start, so a step that a nested run has finished
        // meanwhile is carried out once more.
        if (r >= revision.nummer)
            continue;
        // Recording comes after the work and is skipped if the work failed. Going on after a
        // failure would store a higher number and hide the failed revision from the next run.
        if (!ausfuehren(revision, mysql) || !aufzeichnen(revision.nummer)) {
            fehlgeschlagen = revision.nummer;
            break;
        }
        erreicht = revision.nummer;
        if (neu)
            continue;
        for (const QString &hinweis : revision.hinweise)
            hinweise += hinweis + CR;
    }

    const QString kopf = QString(45, QLatin1Char('-')) + CR + CR
        + QStringLiteral("Bitte beachten Sie folgende Hinweise:") + CR;
    // 0 means that no revision failed; it cannot be mistaken for a number from the list.
    if (fehlgeschlagen) {
        QString text;
        // If the very first pending revision failed, nothing was raised and this sentence is left
        // out.
        if (erreicht > r)
            text = QStringLiteral("Datenbank wurde von Revision ") + von + QStringLiteral(" auf ")
                + QString::number(erreicht) + QStringLiteral(" aktualisert.") + CR;
        text += QStringLiteral("Revision ") + QString::number(fehlgeschlagen)
            + QStringLiteral(" konnte nicht vollständig ausgeführt werden und wird beim nächsten "
                             "Programmstart erneut versucht.")
            + CR;
        // The hints of the completed revisions must appear now: these are recorded and will not
        // run again, so a later run would not show them.
        if (!hinweise.isEmpty())
            text += kopf + hinweise;
        melden(text, forms::vbExclamation, QStringLiteral("Datenbank Update"));
        return false;
    }
    // Placed after the failure branch: table creation stays silent on success, while a failure is
    // still told.
    if (lauf == Lauf::Tabellenerstellung)
        return true;
    if (neu) {
        melden(QStringLiteral("Die Datenbank wurde neu angelegt."), forms::vbInformation,
               QStringLiteral("Datenbank anlegen"));
        return true;
    }
    // Reached only if no revision failed, so the target can be named as the revision now in force.
    const QString zusammenfassung = QStringLiteral("Datenbank wurde von Revision ") + von
        + QStringLiteral(" auf ") + auf + QStringLiteral(" aktualisert.") + CR;
    if (!hinweise.isEmpty())
        melden(zusammenfassung + kopf + hinweise, forms::vbOKOnly);
    else
        melden(zusammenfassung, forms::vbInformation, QStringLiteral("Datenbank Aktualiserung"));
    return true;
}

} // namespace Datenbank_Update
