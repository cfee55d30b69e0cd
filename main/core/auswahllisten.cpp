/*
 * Fills combo boxes and list widgets from database queries and adds missing storage locations and
 * categories. Most fillers clear the list and leave the rest to zeilen_einfuellen, which runs the
 * query and appends the non-empty values. The rows come through the shared
 * Multi_Abfrage_Recordset, which is closed again after each filling, while the column list and the
 * store names use a connection of their own. A database error ends a filling early but does not
 * reach the caller, and the entries added until then stay.
 */
#include "main/core/auswahllisten.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <utility>

namespace Public {

namespace auswahllisten_intern {

void ergebnis_schliessen()
{
    try {
        // Closing a recordset that is not open is itself an error in ADO, as after a query that
        // failed.
        if (Multi_Abfrage_Recordset.State() == ado::adStateOpen)
            Multi_Abfrage_Recordset.Close();
    } catch (const ado::Error &) {
        // a failed close changes nothing for the list
    }
}

// Steps 3 to 7 of every row filler: the empty entry, the query, the non-empty first fields.
void zeilen_einfuellen(const Auswahlliste &liste, bool leerer_eintrag, const QString &abfrage,
                       const QVariantList &werte = {})
{
    if (leerer_eintrag)
        liste.AddItem(QString());
    StilleFehler still;
    try {
        QString sql = abfrage;
        Datenbank_Multi_Abfrage(sql, werte);
        // This is a reference to the shared recordset, not a copy: nothing called inside the loop
        // may run another query through it.
        ado::Recordset &rs = Multi_Abfrage_Recordset;
        if (rs.State() == ado::adStateOpen) {
            while (!rs.Eof()) {
                const QString eintrag = forms::RecordSource::displayText(rs.Fields(0).Value());
                if (!eintrag.isEmpty())
                    liste.AddItem(eintrag);
                rs.MoveNext();
            }
        }
    } catch (const ado::Error &) {
        // the entries added so far stay
    }
    // Runs after a caught error too, so the shared recordset is not left open for the next query.
    ergebnis_schliessen();
}

} // namespace auswahllisten_intern

using namespace auswahllisten_intern;

// The two functions hold a reference to the control, so the control must outlive this object and
// its copies.
Auswahlliste::Auswahlliste(QComboBox &combo)
    : leeren_([&combo] { combo.clear(); })
    , hinzufuegen_([&combo](const QString &eintrag) { combo.addItem(eintrag); })
{ }

Auswahlliste::Auswahlliste(QListWidget &liste)
    : leeren_([&liste] { liste.clear(); })
    , hinzufuegen_([&liste](const QString &eintrag) { liste.addItem(eintrag); })
{ }

Auswahlliste::Auswahlliste(std::function<void()> leeren,
                           std::function<void(const QString &)> hinzufuegen)
    : leeren_(std::move(leeren))
    , hinzufuegen_(std::move(hinzufuegen))
{ }

void spalten_liste_laden(const Auswahlliste &liste, const QString &tabelle)
{
    ado::Connection verbindung;
    try {
        verbindung_oeffnen(verbindung, !ist_mysql());
    } catch (const ado::Error &) {
        // Without a connection the list is emptied as well, so the columns of a table chosen
        // before do not remain.
        liste.Clear();
        return;
    }
    liste.Clear();
    try {
        // The restrictions are catalog, schema and table name in this order; the two empty ones do
        // not narrow the search.
        ado::Recordset spalten =
            verbindung.OpenSchema(ado::adSchemaColumns, {QVariant(), QVariant(), tabelle});
        while (!spalten.Eof()) {
            liste.AddItem(spalten.Fields(QStringLiteral("COLUMN_NAME")).Value().toString());
            spalten.MoveNext();
        }
        spalten.Close();
    } catch (const ado::Error &) {
        // a missing table or a failed listing leaves the list as far as it got
    }
    try {
        verbindung.Close();
    } catch (const ado::Error &) { }
}

void ansprechpartner_liste_laden(const Auswahlliste &liste, const QString &kunden_id)
{
    const double kunde = text::Val(komma_zu_punkt(kunden_id));
    liste.Clear();
    // The list is already cleared here, so the contacts of the customer shown before disappear
    // even when no query follows.
    if (kunde == 0)
        return;
    zeilen_einfuellen(liste, false,
                      QStringLiteral("Select Name from Kunden_Ansprechpartner where KU_ID = ?"),
                      {kunde});
}

void einheiten_liste_laden(const Auswahlliste &liste)
{
    liste.Clear();
    zeilen_einfuellen(
        liste, true,
        QStringLiteral("Select Bezeichnung from Spalten_biblio where Art like 'Einheiten'"));
}

void lagerorte_liste_laden(const Auswahlliste &liste, const QString &hauptlager)
{
    liste.Clear();
    // With no store given the condition is left out altogether, which lists the locations of all
    // stores.
    if (hauptlager.isEmpty())
        zeilen_einfuellen(liste, true, QStringLiteral("select Lagerort from Lagerorte"));
    else
        zeilen_einfuellen(liste, true,
                          QStringLiteral("select Lagerort from Lagerorte where Hauptlager like ?"),
                          {hauptlager});
}

QStringList lager_namen()
{
    QStringList namen;
    ado::Connection v;
    try {
        verbindung_oeffnen(v, true);
    } catch (const ado::Error &f) {
        fehler_protokollieren(f.number, f.description, QStringLiteral("Public.lager_namen"));
        return {standardlager_name};
    }
    const auto aufnehmen = [&namen](const QVariant &wert) {
        const QString name = wert.toString().trimmed();
        // The first spelling met wins: after "Lager 1", a later "LAGER 1 " is trimmed, found in
        // the list and dropped.
        if (!name.isEmpty() && !namen.contains(name, Qt::CaseInsensitive))
            namen << name;
    };
    // The two large tables have an index on the store: one seek from each store to the next
    // instead of visiting every row. Not DISTINCT: MariaDB reads that by a loose scan of the
    // index only while the open table's index statistics say the stores are few, and an open
    // table keeps those of when it was opened (before an import, say): then it reads every row.
    // Nor one recursive statement of these seeks: MariaDB reads the whole index at each step.
    // Each table on its own: a database without one of them still lists the others.
    const std::pair<const char *, const char *> grosse_tabellen[] = {{"Lager", "Artikel_Lager"},
                                                                     {"Hauptlager", "Artikel"}};
    for (const auto &[spalte, tabelle] : grosse_tabellen) {
        const QString erstes = QStringLiteral("SELECT MIN(%1) FROM %2")
                                   .arg(QLatin1String(spalte), QLatin1String(tabelle));
        const QString naechstes =
            erstes + QStringLiteral(" WHERE %1 > ?").arg(QLatin1String(spalte));
        try {
            // MIN skips Null and gives Null when no row is left, which ends the loop. With stores
            // A and B the statements return A, B and Null, so n stores cost n + 1 statements. The
            // value goes back untrimmed, because the next seek must start from exactly what the
            // column holds.
            for (QVariant lager = v.Execute(erstes).Fields(0).Value(); !lager.isNull();
                 lager = v.Execute(naechstes, {lager}).Fields(0).Value())
                aufnehmen(lager);
        } catch (const ado::Error &f) {
            // Only this table is given up; names already collected from it stay and the next
            // source is still read.
            fehler_protokollieren(f.number, f.description, QStringLiteral("Public.lager_namen"));
        }
    }
    try {
        for (ado::Recordset rs =
                 v.Execute(QStringLiteral("SELECT DISTINCT Hauptlager FROM Lagerorte"));
             !rs.Eof(); rs.MoveNext())
            aufnehmen(rs.Fields(0).Value());
    } catch (const ado::Error &f) {
        fehler_protokollieren(f.number, f.description, QStringLiteral("Public.lager_namen"));
    }
    // The sources were read one after the other, so their names are merged into one order here,
    // regardless of case.
    std::sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Also covers the case that every query failed, so callers can rely on at least one entry.
    if (namen.isEmpty())
        namen << standardlager_name;
    return namen;
}

void lager_liste_laden(const Auswahlliste &liste, bool leerer_eintrag)
{
    lager_liste_laden(liste, lager_namen(), leerer_eintrag);
}

void lager_liste_laden(const Auswahlliste &liste, const QStringList &lager, bool leerer_eintrag)
{
    liste.Clear();
    if (leerer_eintrag)
        liste.AddItem(QString());
    for (const QString &name : lager)
        liste.AddItem(name);
}

QString lagerbestand_titel(const QString &lager)
{
    const QString name = lager.trimmed();
    return name.isEmpty() ? QStringLiteral("Bestand im Lager") : QStringLiteral("Bestand ") + name;
}

void lager_waehlen(QComboBox &combo, const QString &lager)
{
    const QString name = lager.trimmed();
    // MatchFixedString compares the whole text without regard to case, so "lager 2" finds "Lager
    // 2" but not "Lager 20".
    int i = name.isEmpty() ? 0 : combo.findText(name, Qt::MatchFixedString);
    if (i < 0) {
        combo.addItem(name);
        i = combo.count() - 1;
    }
    // An empty name asks for index 0, which does not exist in an empty combo; -1 then selects
    // nothing.
    combo.setCurrentIndex(i < combo.count() ? i : -1);
}

void kategorien_liste_laden(const Auswahlliste &liste, const QString &ebene)
{
    // Must come before Clear, since an empty level name has to leave the entries untouched.
    if (ebene.isEmpty())
        return;
    int nr = 0;
    // The comparison is exact, including case: "Kategorie2" gives 2, while "kategorie2" stays at 0
    // and gets only the empty entry.
    if (ebene == QLatin1String("Kategorie1"))
        nr = 1;
    else if (ebene == QLatin1String("Kategorie2"))
        nr = 2;
    else if (ebene == QLatin1String("Kategorie3"))
        nr = 3;
    liste.Clear();
    if (nr == 0) {
        // no such level: only the empty entry
        liste.AddItem(QString());
        return;
    }
    zeilen_einfuellen(liste, true,
                      QStringLiteral("select Kategorie  from Artikel_Kategorie WHERE Nr = ")
                          + QString::number(nr));
}

void kategorien_listen_laden(const Auswahlliste &kategorie1, const Auswahlliste &kategorie2,
                             const Auswahlliste &kategorie3)
{
    // The position is the level minus 1, so a row with Nr 3 goes to listen[2]. The order of this
    // array must follow the levels.
    const Auswahlliste *listen[] = {&kategorie1, &kategorie2, &kategorie3};
    for (const Auswahlliste *liste : listen) {
        // All three lists are prepared before the query, so each has its empty entry even if the
        // query fails.
        liste->Clear();
        liste->AddItem(QString());
    }
    StilleFehler still;
    try {
        // In the order of the rows, as each level's own statement reads them.
        QString sql = QStringLiteral(
            "select Nr, Kategorie from Artikel_Kategorie WHERE Nr IN (1, 2, 3) ORDER BY ID");
        Datenbank_Multi_Abfrage(sql);
        ado::Recordset &rs = Multi_Abfrage_Recordset;
        if (rs.State() == ado::adStateOpen) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const int nr = rs.Fields(0).Value().toInt();
                const QString eintrag = forms::RecordSource::displayText(rs.Fields(1).Value());
                if (nr >= 1 && nr <= 3 && !eintrag.isEmpty())
                    listen[nr - 1]->AddItem(eintrag);
            }
        }
    } catch (const ado::Error &) {
        // the entries added so far stay
    }
    ergebnis_schliessen();
}

void mitarbeiter_liste_laden(const Auswahlliste &liste)
{
    // There is no Clear here, unlike in the other fillers: calling this twice on the same list
    // shows each employee twice.
    zeilen_einfuellen(liste, true, QStringLiteral("select Name   from Mitarbeiter"));
}

void lagerort_anlegen(const QString &lagerort, const QString &hauptlager)
{
    if (lagerort.isEmpty())
        return;
    // Without a store the search covers all of them: a location "Regal 1" that exists under "Lager
    // 2" already prevents a new one without a store. With a store only that store's locations
    // count.
    if (hauptlager.isEmpty())
        Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Lagerorte WHERE Lagerort LIKE ?"),
                          {lagerort});
    else
        Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Lagerorte WHERE Lagerort LIKE ? AND Hauptlager LIKE ?"),
            {lagerort, hauptlager});
    // The query leaves its result in the shared Abfrage_Ergebnis, so it must be read before any
    // other query runs. A number other than 0 is the ID of an existing location, and nothing is
    // inserted.
    if (text::Val(komma_zu_punkt(Abfrage_Ergebnis)) != 0)
        return;
    Datenbank_schreiben(
        QStringLiteral("INSERT INTO Lagerorte (Lagerort, Hauptlager) VALUES (?, ?)"),
        {lagerort, hauptlager});
}

void kategorie_anlegen(const QString &kategorie, qint16 ebene)
{
    // Level 0 stands for no level. Other numbers are not checked here, so the caller must keep to
    // 1 to 3; the list fillers read no others.
    if (kategorie.isEmpty() || ebene == 0)
        return;
    // The level is part of the search, so the same name may exist once on each level.
    Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Artikel_Kategorie WHERE Kategorie LIKE ? AND Nr = ?"),
        {kategorie, ebene});
    if (text::Val(komma_zu_punkt(Abfrage_Ergebnis)) != 0)
        return;
    Datenbank_schreiben(
        QStringLiteral("INSERT INTO Artikel_Kategorie (Kategorie, Nr) VALUES (?, ?)"),
        {kategorie, ebene});
}

} // namespace Public
