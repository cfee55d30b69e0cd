#pragma once

// A fresh database of either kind with the employee and company tables, a fake operator tab
// strip, a fake operator display and a scripted password prompt.

#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_tabelle.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <deque>
#include <vector>

// Rights columns and the password prompt's refusal, shared by the rights and password tests.
inline const QString kasse = QStringLiteral("PW_Kasse");
inline const QString lager = QStringLiteral("PW_Lagerverkauf");
inline const QString falsch = QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch.");

class FakeTabs : public people::TabLeiste
{
public:
    struct Tab
    {
        QString beschriftung;
        int schluessel;
    };
    std::vector<Tab> tabs;
    int index = -1;

    void leeren() override
    {
        tabs.clear();
        index = -1;
    }
    void hinzufuegen(const QString &b, int s) override { tabs.push_back({b, s}); }
    int anzahl() const override { return int(tabs.size()); }
    int ausgewaehlt() const override { return index; }
    void auswaehlen(int i) override { index = i; }
    QString beschriftung(int i) const override { return tabs.at(size_t(i)).beschriftung; }
    int schluessel(int i) const override { return tabs.at(size_t(i)).schluessel; }

    QStringList beschriftungen() const
    {
        QStringList l;
        for (const Tab &t : tabs)
            l << t.beschriftung;
        return l;
    }
    // Selects the tab of the employee; fails the test when there is none.
    void waehle_mitarbeiter(int id)
    {
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].schluessel == id) {
                index = int(i);
                return;
            }
        ADD_FAILURE() << "kein Reiter für Mitarbeiter " << id;
    }
};

class FakeAnzeige : public people::Bedieneranzeige
{
public:
    QString name;
    int id = 0;
    std::optional<int> farbe;
    QString bild;
    int zurueckgesetzt = 0;

    void zuruecksetzen(bool) override
    {
        name.clear();
        id = 0;
        farbe.reset();
        bild.clear();
        ++zurueckgesetzt;
    }
    void bediener_zeigen(const QString &n, int i) override
    {
        name = n;
        id = i;
    }
    void farbe_setzen(int f) override { farbe = f; }
    void bild_zeigen(const QString &p) override { bild = p; }
};

// An employee, the owner with a log-on password, logged on as operator without the log-on steps,
// with a scripted password prompt answering from `antworten`; for tests of other areas whose
// windows check a right. The tables Mitarbeiter and PWs must exist.
class Testbediener
{
public:
    explicit Testbediener(const QString &name)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("INSERT INTO Mitarbeiter (Name, Inhaber) VALUES (?, 1)"), {name});
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        id = rs.Fields(0).Value().toInt();
        tabs.hinzufuegen(name, id);
        tabs.auswaehlen(0);
        Mitarbeiter::MA_angemeldet = true;
        Mitarbeiter::Bediener_ID = id;
        people::kennwort_hash_schnell(true);
        // The owner with a log-on password: without one her rights stay closed for everyone.
        kennwort(QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("anmelden"));
        people::bedienerumgebung_setzen(
            {&tabs, nullptr, [this](const QString &meldung) -> std::optional<QString> {
                 meldungen << meldung;
                 if (antworten.isEmpty()) {
                     ADD_FAILURE() << "unerwartete Passwortabfrage: " << meldung.toStdString();
                     return std::nullopt;
                 }
                 return antworten.takeFirst();
             }});
    }
    ~Testbediener()
    {
        EXPECT_TRUE(antworten.isEmpty()) << "nicht gestellte Passwortabfragen";
        people::bedienerumgebung_setzen({});
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        people::kennwort_hash_schnell(false);
    }
    Testbediener(const Testbediener &) = delete;
    Testbediener &operator=(const Testbediener &) = delete;

    // Stores a password for one right, where the program keeps it for the current company.
    void kennwort(const QString &spalte, const QString &klartext) const
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME, "
                                 "PW_Mandant_ID, ")
                      + spalte + QStringLiteral(") VALUES (?, ?, ?, ?)"),
                  {id, tabs.beschriftung(0), people::kennwort_mandant(spalte),
                   people::kennwort_hash(klartext)});
    }

    int id = 0;
    FakeTabs tabs;
    QStringList antworten;
    QStringList meldungen;
};

// The employee and company tables on a fresh database of the kind. Without a MariaDB server the
// base skips or fails the test, so fixtures that add rows in their SetUp check bereit() first.
template<typename Art> class PersonalTestBasis : public ArtTestdatenbank<Art>
{
protected:
    void SetUp() override
    {
        people::kennwort_hash_schnell(true);
        Mitarbeiter::Anzahl_Mitarbeiter = 0;
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        Mitarbeiter::MA_log_ID = 0;
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        people::bedienerumgebung_setzen(
            {&tabs, &anzeige, [this](const QString &meldung) -> std::optional<QString> {
                 meldungen << meldung;
                 if (antworten.empty()) {
                     ADD_FAILURE() << "unerwartete Passwortabfrage: " << meldung.toStdString();
                     return std::nullopt;
                 }
                 auto a = antworten.front();
                 antworten.pop_front();
                 return a;
             }});
        ArtTestdatenbank<Art>::SetUp();
    }

    // The tables as the program builds them: on Access the schema modules open the file
    // config.ini names (the program folder's daten001.mdb), on MySQL the server of Public.
    void daten_anlegen() override
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
        // The settings table an older database has: the merge of old passwords leaves the
        // owner's notice there.
        QVector<schema::Tabelle> configs;
        for (const schema::Tabelle &t : pruef_DB_Datenbank_Einstellungen::tabellen())
            if (t.name == QLatin1String("configs"))
                configs << t;
        ASSERT_EQ(configs.size(), 1);
        ASSERT_TRUE(schema::tabellen_pruefen(configs));
        ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    }

    static bool bereit() { return !::testing::Test::IsSkipped() && !::testing::Test::HasFailure(); }

    void TearDown() override
    {
        EXPECT_TRUE(antworten.empty()) << "nicht gestellte Passwortabfragen";
        people::bedienerumgebung_setzen({});
        people::kennwort_hash_schnell(false);
        ArtTestdatenbank<Art>::TearDown();
    }

    // Runs a statement with bound values; returns the rows of a query.
    static ado::Recordset sql(const QString &text, const QVariantList &werte = {})
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        return c.Execute(text, werte);
    }
    static QVariant wert(const QString &text, const QVariantList &werte = {})
    {
        ado::Recordset rs = sql(text, werte);
        if (rs.RecordCount() <= 0)
            return {};
        rs.MoveFirst();
        return rs.Fields(0).Value();
    }

    static int mitarbeiter_anlegen(const QString &name, const QString &farbe = {})
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        // As in the program, the first employee is the owner.
        ado::Recordset alle = c.Execute(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter"));
        const bool erster = alle.Fields(0).Value().toLongLong() == 0;
        c.Execute(QStringLiteral("INSERT INTO Mitarbeiter (Name, Bed_Farbe, Bild1, Inhaber) "
                                 "VALUES (?, ?, ?, ?)"),
                  {name, farbe, QString(), erster ? QVariant(1) : QVariant()});
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        return rs.Fields(0).Value().toInt();
    }

    // Stores a row of PWs with one column set to `gespeichert` (as stored: a hash or other text).
    static void pws_zeile(int mitarbeiter, const QString &spalte, const QVariant &gespeichert,
                          int mandant = 1, const QString &name = QStringLiteral("x"))
    {
        sql(QStringLiteral("INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME, "
                           "PW_Mandant_ID, ")
                + spalte + QStringLiteral(") VALUES (?, ?, ?, ?)"),
            {mitarbeiter, name, mandant, gespeichert});
    }
    // `mandant` -1: where the program keeps the column (the database row 0 for a database-wide
    // one, company 1 for the others).
    static void kennwort(int mitarbeiter, const QString &spalte, const QString &klartext,
                         int mandant = -1)
    {
        if (mandant < 0)
            mandant = people::ist_datenbankweit(spalte) ? 0 : 1;
        pws_zeile(mitarbeiter, spalte, people::kennwort_hash(klartext), mandant);
    }

    // Builds the tabs and logs the employee on (no log-on password set).
    void anmelden(int id)
    {
        Mitarbeiter::mitarbeiter_tabs_laden();
        tabs.waehle_mitarbeiter(id);
        Mitarbeiter::mitarbeiter_anmelden();
        ASSERT_EQ(Mitarbeiter::Bediener_ID, id);
    }

    // Gives the employee a log-on password and logs him on with it.
    void mit_kennwort_anmelden(int id, const QString &anmeldekennwort)
    {
        kennwort(id, QStringLiteral("PW_Mitarbeiter_login"), anmeldekennwort);
        antworten.push_back(anmeldekennwort);
        anmelden(id);
    }

    FakeTabs tabs;
    FakeAnzeige anzeige;
    std::deque<std::optional<QString>> antworten;
    QStringList meldungen;
    forms::ScriptedDialogs dialoge;
};

// The tests that need the Access kind only.
using PersonalTest = PersonalTestBasis<JetArt>;
