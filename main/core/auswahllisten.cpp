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

namespace Public {

namespace auswahllisten_intern {

void ergebnis_schliessen()
{
    try {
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
    ergebnis_schliessen();
}

} // namespace auswahllisten_intern

using namespace auswahllisten_intern;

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
        liste.Clear();
        return;
    }
    liste.Clear();
    try {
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
    // One query per table: a database without one of them still lists the others. The two large
    // tables have an index on the store: MariaDB reads the distinct values by a loose scan of
    // it; SQLite has none, so it seeks from one store to the next on the index instead of
    // visiting every row.
    const bool mysql = v.engine().kind() == ado::EngineKind::Odbc;
    const auto je_lager = [mysql](const char *spalte, const char *tabelle) {
        const QString sql = mysql
            ? QStringLiteral("SELECT DISTINCT %1 FROM %2")
            : QStringLiteral("WITH RECURSIVE l(x) AS (SELECT MIN(%1) FROM %2 UNION ALL "
                             "SELECT (SELECT MIN(%1) FROM %2 WHERE %1 > l.x) FROM l "
                             "WHERE l.x IS NOT NULL) SELECT x FROM l WHERE x IS NOT NULL");
        return sql.arg(QLatin1String(spalte), QLatin1String(tabelle));
    };
    for (const QString &sql :
         {je_lager("Lager", "Artikel_Lager"), je_lager("Hauptlager", "Artikel"),
          QStringLiteral("SELECT DISTINCT Hauptlager FROM Lagerorte")}) {
        try {
            for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext()) {
                const QString name = rs.Fields(0).Value().toString().trimmed();
                if (!name.isEmpty() && !namen.contains(name, Qt::CaseInsensitive))
                    namen << name;
            }
        } catch (const ado::Error &f) {
            fehler_protokollieren(f.number, f.description, QStringLiteral("Public.lager_namen"));
        }
    }
    std::sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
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

void lager_waehlen(QComboBox &combo, const QString &lager)
{
    const QString name = lager.trimmed();
    int i = name.isEmpty() ? 0 : combo.findText(name, Qt::MatchFixedString);
    if (i < 0) {
        combo.addItem(name);
        i = combo.count() - 1;
    }
    combo.setCurrentIndex(i < combo.count() ? i : -1);
}

void kategorien_liste_laden(const Auswahlliste &liste, const QString &ebene)
{
    if (ebene.isEmpty())
        return;
    int nr = 0;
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

void mitarbeiter_liste_laden(const Auswahlliste &liste)
{
    zeilen_einfuellen(liste, true, QStringLiteral("select Name   from Mitarbeiter"));
}

void lagerort_anlegen(const QString &lagerort, const QString &hauptlager)
{
    if (lagerort.isEmpty())
        return;
    if (hauptlager.isEmpty())
        Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Lagerorte WHERE Lagerort LIKE ?"),
                          {lagerort});
    else
        Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Lagerorte WHERE Lagerort LIKE ? AND Hauptlager LIKE ?"),
            {lagerort, hauptlager});
    if (text::Val(komma_zu_punkt(Abfrage_Ergebnis)) != 0)
        return;
    Datenbank_schreiben(
        QStringLiteral("INSERT INTO Lagerorte (Lagerort, Hauptlager) VALUES (?, ?)"),
        {lagerort, hauptlager});
}

void kategorie_anlegen(const QString &kategorie, qint16 ebene)
{
    if (kategorie.isEmpty() || ebene == 0)
        return;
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
