/*
 * Turns the ticked groups into DELETE statements and runs them behind a fixed chain of guards. A
 * constant list says which tables belong to a group and what happens to each when one company is
 * cleared; befehle makes a plan from it, and the question, the row count and the run all work on
 * such a plan. durchfuehren takes a whole run through its steps: look for records that must be
 * kept, build the plan, back up, write the audit line, delete. A step that fails before the
 * deletes ends the run. Nothing is remembered between calls, so the checks ask the database
 * afresh.
 */
#include "main/admin/datenbereinigung_lauf.h"

#include "main/admin/eingriffsprotokoll.h"
#include "main/admin/sicherungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFileInfo>

namespace bereinigung {

namespace {

// What "leeren" deletes: the company's rows, the company's own record, or nothing (a table all
// companies share, or one without a company column).
enum class Zeilen { Alle, Firma, Datensatz, Behalten };

// What kept documents name stays: the rows of a table that a document head's column (`verweis`)
// names by ID; once booked records are kept, the goods receipts (`belegt`) that moved stock too.
struct Tabelle
{
    // Goes unquoted into the SQL, and tabelle_von reads it back as one word, so a name must not
    // hold a space.
    const char *name;
    // Read only for "leeren"; "löschen" looks just at the two fields below.
    Zeilen firmenweise;
    // Null adds no condition. A column named here has to exist in each table of belegkoepfe,
    // because benannte_behalten selects it from them.
    const char *verweis = nullptr;
    bool belegt = false;
};

struct Gruppentabellen
{
    Gruppe gruppe;
    std::vector<Tabelle> tabellen;
};

const std::vector<Gruppentabellen> &gruppentabellen()
{
    // befehle walks this list, so its order is the run order. Firma stands behind Verkaeufe and
    // Angebote because under "leeren" the record in Mandanten can go only once the company's
    // document heads have gone.
    static const std::vector<Gruppentabellen> t = {
        {Artikel,
         {{"Artikel", Zeilen::Alle},
          {"Artikel_Angebotpreise", Zeilen::Alle},
          {"Artikel_Bundle_ZUORDNUNGEN", Zeilen::Alle},
          {"Artikel_EINZELNE_SN", Zeilen::Alle},
          {"Artikel_Kategorie", Zeilen::Alle},
          {"Artikel_Kundenpreise", Zeilen::Alle},
          {"Artikel_Lager", Zeilen::Alle},
          {"Bestandsaenderungen", Zeilen::Alle},
          {"Lagerorte", Zeilen::Alle}}},
        {Kunden,
         {{"Kunden", Zeilen::Alle, "Ku_ID"},
          {"Terminkalender", Zeilen::Firma},
          {"bonus", Zeilen::Alle},
          {"Aktion_Status", Zeilen::Firma}}},
        {Verkaeufe,
         {{"Verkauf", Zeilen::Firma},
          {"Rechnung", Zeilen::Firma},
          {"Lieferschein", Zeilen::Firma}}},
        {Angebote,
         {{"Angebote", Zeilen::Firma},
          {"angebote_auftraege", Zeilen::Firma},
          {"Auftraege", Zeilen::Firma}}},
        {Lieferanten, {{"Lieferanten", Zeilen::Alle}}},
        {Bestellungen,
         {{"Bestellung", Zeilen::Firma},
          {"Bestellung_Warteschlange", Zeilen::Firma},
          // No company column: a goods receipt cannot be told to belong to one company.
          {"Wareneingaenge", Zeilen::Behalten, nullptr, true}}},
        {Tickets, {{"tickets", Zeilen::Firma}, {"ticket_Bemerkungen", Zeilen::Alle}}},
        // PWs stays: emptied, every right would open.
        {Mitarbeiter, {{"Mitarbeiter", Zeilen::Alle}, {"MA_log", Zeilen::Alle}}},
        {Firma,
         {{"Mandanten", Zeilen::Datensatz, "Mandant_ID"},
          {"Mandanten_Mail_ACCOUNTS", Zeilen::Firma}}},
    };
    return t;
}

// The document heads that name customers and companies by ID, and the group that removes each.
struct Belegkopf
{
    const char *tabelle;
    Gruppe gruppe;
};
// Each entry adds one condition in benannte_behalten. A new kind of document head needs an entry
// here, or the customers and companies it names are not held back.
constexpr Belegkopf belegkoepfe[] = {
    {"Rechnung", Verkaeufe}, {"Lieferschein", Verkaeufe}, {"angebote_auftraege", Angebote}};

// The condition that keeps the rows the kept documents name in column `verweis`; "" when no
// document stays. "löschen" deletes every head of its groups in the same transaction, so those
// are left out; "leeren" has deleted the company's heads by the time a later group looks, and
// the other companies' stay.
QString benannte_behalten(const char *verweis, const std::vector<Gruppe> &gruppen, Methode methode)
{
    // "löschen" with Kunden and Verkaeufe ticked leaves one condition, the one on
    // angebote_auftraege; with Angebote ticked as well the list stays empty and join gives "".
    QStringList bedingungen;
    const QString spalte = QString::fromLatin1(verweis);
    for (const Belegkopf &k : belegkoepfe) {
        if (methode == Methode::Loeschen
            && std::find(gruppen.begin(), gruppen.end(), k.gruppe) != gruppen.end())
            continue;
        // IS NOT NULL is needed: in SQL, NOT IN over a list that holds a NULL is never true, so a
        // single document without a customer would keep every customer.
        bedingungen << QStringLiteral("ID NOT IN (SELECT ") + spalte + QStringLiteral(" FROM ")
                + QString::fromLatin1(k.tabelle) + QStringLiteral(" WHERE ") + spalte
                + QStringLiteral(" IS NOT NULL)");
    }
    return bedingungen.join(QStringLiteral(" AND "));
}

// The names hold umlauts, so callers convert them with fromUtf8. Gruppenzahl shares the text of
// Firma, so no enumerator yields a null pointer.
const char *gruppenname(Gruppe g)
{
    switch (g) {
    case Artikel:
        return "Artikel";
    case Kunden:
        return "Kunden";
    case Verkaeufe:
        return "Verkäufe";
    case Angebote:
        return "Angebote und Aufträge";
    case Lieferanten:
        return "Lieferanten";
    case Bestellungen:
        return "Bestellungen";
    case Tickets:
        return "Tickets";
    case Mitarbeiter:
        return "Mitarbeiter";
    case Firma:
    case Gruppenzahl:
        break;
    }
    return "Firmenidentität";
}

// The table the statement names: the word after "DELETE FROM ".
QString tabelle_von(const QString &sql)
{
    // "DELETE FROM Kunden WHERE ..." splits into DELETE, FROM, Kunden and so on, which puts the
    // table at index 2.
    const QStringList woerter = sql.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return woerter.size() > 2 ? woerter.at(2) : QString();
}

// The companies the check for booked records has to cover. The result holds at least `mandant`, so
// the IN list built from it is not empty. Reading the companies can throw ado::Error, which
// belege_vorhanden catches.
QVector<int> firmen(Methode methode, int mandant)
{
    if (methode == Methode::Leeren)
        return {mandant};
    QVector<int> ids;
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung);
    for (ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT ID FROM Mandanten"));
         !rs.Eof(); rs.MoveNext())
        ids << rs.Fields(0).Value().toInt();
    // The current company counts even when Mandanten has no record of it.
    if (!ids.contains(mandant))
        ids << mandant;
    return ids;
}

// Is there a Z closing or a booked sale in one of the companies: an invoice with its number
// drawn (whatever its print state), created or counted, a delivery note whose lines moved stock
// (invoiced or not), or a cash receipt? A failure to look counts as yes: the records stay.
bool abschluss_oder_beleg_vorhanden(const QVector<int> &ids)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // Each table is looked up here before it is queried, because a query on a missing table
        // would throw and turn the whole answer into yes.
        const QStringList tabellen = verbindung.engine().tables();
        const auto da = [&](const QString &name) {
            return std::any_of(tabellen.begin(), tabellen.end(), [&](const QString &t) {
                return t.compare(name, Qt::CaseInsensitive) == 0;
            });
        };
        const auto zeilen = [&](const QString &sql, const QVariantList &werte) {
            ado::Recordset rs = verbindung.Execute(sql, werte);
            return !rs.Eof() && rs.Fields(0).Value().toLongLong() > 0;
        };
        for (int id : ids) {
            // Every company has its own table of Z closings, ZBON3 for company 3. A table name
            // cannot be a bound value, so the integer ID is joined into the text.
            const QString zbon = QStringLiteral("ZBON") + QString::number(id);
            if (da(zbon) && zeilen(QStringLiteral("SELECT COUNT(*) FROM ") + zbon, {}))
                return true;
        }
        // Three companies give " Mandant_ID IN (?, ?, ?)" and three values in the same order. The
        // leading space separates it from the WHERE or AND it is appended to.
        QString firmen = QStringLiteral(" Mandant_ID IN (");
        QVariantList werte;
        for (int i = 0; i < ids.size(); ++i) {
            firmen += i ? QStringLiteral(", ?") : QStringLiteral("?");
            werte << ids.at(i);
        }
        firmen += QLatin1Char(')');
        if (da(QStringLiteral("Bareingang"))
            && zeilen(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE") + firmen, werte))
            return true;
        // Both tables must exist, since the subquery reads Verkauf. A line with a negative
        // quantity counts as moved stock too; a note whose lines are all 0 does not count.
        if (da(QStringLiteral("Lieferschein")) && da(QStringLiteral("Verkauf"))
            && zeilen(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE") + firmen
                          + QStringLiteral(" AND EXISTS (SELECT 1 FROM Verkauf WHERE "
                                           "Verkauf.Mandant_ID = Lieferschein.Mandant_ID AND "
                                           "Verkauf.Lieferschein_Nr = Lieferschein.Lieferschein_Nr "
                                           "AND Verkauf.Menge <> 0)"),
                      werte))
            return true;
        // AND binds tighter than OR, so without the parentheses a numbered invoice of any company
        // would count. "ERSTELLT" leads the values because its placeholder stands before those of
        // the IN list.
        return da(QStringLiteral("Rechnung"))
            && zeilen(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE (Status = ? OR "
                                     "ZBON_Nr IS NOT NULL OR Rechnung_Nr IS NOT NULL) AND")
                          + firmen,
                      QVariantList {QStringLiteral("ERSTELLT")} + werte);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Abschlüsse und Rechnungen nicht geprüft: ") + e.description,
            QStringLiteral("Datenbereinigung"));
        return true;
    }
}

} // namespace

// verweigerung uses the answer to refuse protected groups, durchfuehren hands it to befehle to
// hold back the goods receipts.
bool belege_vorhanden(Methode methode, int mandant)
{
    QVector<int> ids;
    try {
        ids = firmen(methode, mandant);
    } catch (const ado::Error &) {
        ids = {mandant};
    }
    return abschluss_oder_beleg_vorhanden(ids);
}

bool aufbewahrungspflichtig(Gruppe gruppe)
{
    // Artikel is included because its tables contain the stock log, Bestandsaenderungen.
    return gruppe == Verkaeufe || gruppe == Artikel;
}

QString verweigerung(const std::vector<Gruppe> &gruppen, Methode methode, int mandant)
{
    // With Artikel and Kunden ticked the text names only Artikel, yet durchfuehren takes any text
    // as a refusal of the whole run, so Kunden stays untouched too.
    QStringList geschuetzt;
    for (Gruppe g : gruppen)
        if (aufbewahrungspflichtig(g))
            geschuetzt << QString::fromUtf8(gruppenname(g));
    // Without a protected group the database is not asked at all.
    if (geschuetzt.isEmpty())
        return {};
    if (!belege_vorhanden(methode, mandant))
        return {};
    return QStringLiteral("Die Bereiche ") + geschuetzt.join(QStringLiteral(", "))
        + QStringLiteral(
               " werden nicht bereinigt: Es gibt bereits einen Tagesabschluss (Z-Bon), eine "
               "gebuchte Rechnung, einen gebuchten Lieferschein oder eine Barzahlung. Verkäufe, "
               "Rechnungen, Lieferscheine und "
               "das "
               "Bestandsprotokoll müssen zehn Jahre aufbewahrt werden und lassen sich nur durch "
               "Stornierung korrigieren.");
}

qint64 zeilen_zaehlen(const std::vector<Gruppenlauf> &laeufe)
{
    qint64 summe = 0;
    ado::Connection verbindung;
    try {
        Public::verbindung_oeffnen(verbindung);
    } catch (const ado::Error &) {
        // 0 can therefore also mean that nothing could be counted.
        return 0;
    }
    for (const Gruppenlauf &lauf : laeufe)
        for (const Befehl &b : lauf.befehle) {
            // "DELETE FROM Verkauf WHERE Mandant_ID=?" becomes "SELECT COUNT(*) FROM Verkauf WHERE
            // Mandant_ID=?" with the same value. A statement that opened differently would be
            // executed here instead of counted, so befehle must keep exactly this beginning.
            QString sql = b.sql;
            sql.replace(QStringLiteral("DELETE FROM "), QStringLiteral("SELECT COUNT(*) FROM "));
            try {
                ado::Recordset rs = verbindung.Execute(sql, b.werte);
                if (!rs.Eof())
                    summe += rs.Fields(0).Value().toLongLong();
            } catch (const ado::Error &) {
                // a missing table removes nothing
            }
        }
    return summe;
}

QString frage(const std::vector<Gruppenlauf> &laeufe, Methode methode, int mandant)
{
    QStringList gruppen;
    // Holds only tables with a statement. Artikel alone under "leeren" has none, so the text says
    // "keine" and 0 rows.
    QStringList tabellen;
    for (const Gruppenlauf &lauf : laeufe) {
        gruppen << QString::fromUtf8(gruppenname(lauf.gruppe));
        for (const Befehl &b : lauf.befehle)
            tabellen << tabelle_von(b.sql);
    }
    const QString firma = methode == Methode::Leeren
        ? QStringLiteral("nur die aktuelle Firma (Nr. ") + QString::number(mandant)
            + QLatin1Char(')')
        : QStringLiteral("ALLE Firmen");
    return QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher?\r\r")
        + QStringLiteral("Bereiche: ") + gruppen.join(QStringLiteral(", "))
        + QStringLiteral("\rFirmen: ") + firma + QStringLiteral("\rTabellen: ")
        + (tabellen.isEmpty() ? QStringLiteral("keine") : tabellen.join(QStringLiteral(", ")))
        + QStringLiteral("\rEs werden ") + QString::number(zeilen_zaehlen(laeufe))
        + QStringLiteral(" Zeilen gelöscht.");
}

std::optional<QString> sicherung_anlegen()
{
    sicherung::Auftrag a;
    // The time down to the second keeps this backup apart from earlier ones, whose files could
    // otherwise satisfy the check below.
    a.ziel = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Sicherung_vor_Bereinigung/")
        + uhr::jetzt().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    a.werkzeug = sicherung::Werkzeug::Kopie;
    a.komplett = false;
    a.arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    a.programmordner = ini::programFolder();
    sicherung::datenbank_der_einstellungen(a);
    if (!sicherung::sichern(a, [](const QString &) {}))
        return std::nullopt;
    // Success reported by sichern is not enough: at least one file directly in the folder must be
    // larger than 0 bytes. Subfolders are not searched, and a folder that does not exist lists no
    // files and so fails.
    const QFileInfoList dateien = QDir(a.ziel).entryInfoList(QDir::Files);
    const bool geprueft = std::any_of(dateien.begin(), dateien.end(),
                                      [](const QFileInfo &f) { return f.size() > 0; });
    if (!geprueft) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Sicherung vor der Bereinigung in ") + a.ziel
                                          + QStringLiteral(" ist leer."),
                                      QStringLiteral("Datenbereinigung"));
        return std::nullopt;
    }
    return a.ziel;
}

Ergebnis durchfuehren(const std::vector<Gruppe> &gruppen, Methode methode, int mandant)
{
    // Returned by the three early exits. ausfuehren builds its own result, in which the flag stays
    // false.
    Ergebnis abgelehnt;
    abgelehnt.abgelehnt = true;
    const QString nein = verweigerung(gruppen, methode, mandant);
    if (!nein.isEmpty()) {
        abgelehnt.fehler << nein;
        return abgelehnt;
    }
    // The audit line and the run share this one plan, so the recorded groups and row count belong
    // to the statements that are executed.
    const auto laeufe = befehle(gruppen, methode, mandant, belege_vorhanden(methode, mandant));
    const auto ordner = sicherung_anlegen();
    if (!ordner) {
        abgelehnt.fehler << QStringLiteral(
            "Die Datensicherung vor der Bereinigung ist fehlgeschlagen (Details im "
            "Fehlerprotokoll). Es wurde nichts gelöscht.");
        return abgelehnt;
    }
    QStringList gruppennamen;
    for (const Gruppenlauf &lauf : laeufe)
        gruppennamen << QString::fromUtf8(gruppenname(lauf.gruppe));
    const QString was = QStringLiteral("Datenbereinigung ")
        + (methode == Methode::Loeschen
               ? QStringLiteral("löschen (alle Firmen)")
               : QStringLiteral("leeren (Firma ") + QString::number(mandant) + QLatin1Char(')'))
        + QStringLiteral(": ") + gruppennamen.join(QStringLiteral(", "))
        + QStringLiteral("; Sicherung: ") + *ordner;
    // The rows must be counted now, while they still exist. The entry is written before ausfuehren
    // opens its transaction.
    if (!eingriff::protokollieren(was, zeilen_zaehlen(laeufe))) {
        abgelehnt.fehler << QStringLiteral(
            "Der Eingriff konnte nicht protokolliert werden (Details im Fehlerprotokoll). Es "
            "wurde nichts gelöscht.");
        return abgelehnt;
    }
    return ausfuehren(laeufe);
}

std::vector<Gruppenlauf> befehle(const std::vector<Gruppe> &gruppen, Methode methode, int mandant,
                                 bool belege)
{
    // Order and duplicates in `gruppen` do not matter: each group of the list is looked up in it
    // once, and a value without tables, such as Gruppenzahl, is ignored.
    std::vector<Gruppenlauf> laeufe;
    for (const Gruppentabellen &g : gruppentabellen()) {
        if (std::find(gruppen.begin(), gruppen.end(), g.gruppe) == gruppen.end())
            continue;
        Gruppenlauf lauf {g.gruppe, {}, {}};
        for (const Tabelle &t : g.tabellen) {
            const QString name = QString::fromLatin1(t.name);
            // Such a table drops out of the plan entirely: no statement, and no entry among the
            // kept tables either.
            if (eingriff::ist_protokolltabelle(name))
                continue;
            // This makes a difference for "löschen" only; "leeren" keeps Wareneingaenge in any
            // case.
            if (belege && t.belegt) {
                lauf.behalten << name;
                continue;
            }
            const QString behalten =
                t.verweis ? benannte_behalten(t.verweis, gruppen, methode) : QString();
            if (methode == Methode::Loeschen && !behalten.isEmpty()) {
                lauf.befehle.push_back(
                    {QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ") + behalten,
                     {}});
                continue;
            }
            // Rows only, never DROP: on MariaDB DDL commits at once, and the run must stay one
            // transaction.
            if (methode == Methode::Loeschen) {
                lauf.befehle.push_back({QStringLiteral("DELETE FROM ") + name, {}});
                continue;
            }
            // Only "leeren" gets this far.
            switch (t.firmenweise) {
            case Zeilen::Firma:
                lauf.befehle.push_back(
                    {QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE Mandant_ID=?"),
                     {mandant}});
                break;
            case Zeilen::Datensatz:
                // The record of company 2 stays as long as an invoice, a delivery note or an entry
                // in angebote_auftraege still has Mandant_ID 2.
                lauf.befehle.push_back(
                    {QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ID=?")
                         + (behalten.isEmpty() ? QString() : QStringLiteral(" AND ") + behalten),
                     {mandant}});
                break;
            case Zeilen::Alle:
            case Zeilen::Behalten:
                lauf.behalten << name;
                break;
            }
        }
        // A group without statements is added too, so that its name reaches the question and its
        // kept tables the closing message.
        laeufe.push_back(std::move(lauf));
    }
    return laeufe;
}

Ergebnis ausfuehren(const std::vector<Gruppenlauf> &laeufe)
{
    Ergebnis ergebnis;
    for (const Gruppenlauf &lauf : laeufe)
        ergebnis.behalten << lauf.behalten;
    // One transaction over every group: a document never outlives the customer or company it
    // names because a later group failed.
    QString fehler;
    try {
        // Lives inside the try block, so leaving it by an error or an exception ends the
        // transaction without Commit, and the deletes are undone.
        const std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
        for (const Gruppenlauf &lauf : laeufe) {
            for (const Befehl &b : lauf.befehle) {
                // Reports failure as a text, "" meaning written; the catch below is for errors
                // that are thrown, such as from starting or committing the transaction.
                fehler = Public::Datenbank_schreiben(b.sql, b.werte);
                if (!fehler.isEmpty()) {
                    fehler = b.sql + QStringLiteral(": ") + fehler;
                    break;
                }
            }
            // The break above leaves only the statements of one group; this one ends the groups as
            // well.
            if (!fehler.isEmpty())
                break;
        }
        if (fehler.isEmpty())
            t->Commit();
    } catch (const ado::Error &e) {
        fehler = e.description;
    }
    if (!fehler.isEmpty()) {
        Public::fehler_protokollieren(0, fehler, QStringLiteral("Datenbereinigung"));
        ergebnis.fehler << fehler;
    }
    return ergebnis;
}

QString abschlussmeldung(const Ergebnis &e)
{
    // Has to come first: a refusal also fills `fehler`, but nothing had run that could be taken
    // back.
    if (e.abgelehnt)
        return e.fehler.join(QLatin1Char('\r'));
    if (!e.fehler.isEmpty())
        return QStringLiteral("Die Datenbereinigung ist fehlgeschlagen und wurde ganz "
                              "zurückgenommen, es wurde nichts gelöscht (Details im "
                              "Fehlerprotokoll):\r")
            + e.fehler.join(QLatin1Char('\r'));
    QString text = QStringLiteral("Datenbereinigung wurde abgeschlossen");
    if (!e.behalten.isEmpty())
        text += QStringLiteral("\r\rDiese Tabellen nutzen alle Firmen gemeinsam, sie wurden nicht "
                               "geleert: ")
            + e.behalten.join(QStringLiteral(", "));
    return text;
}

} // namespace bereinigung
