#pragma once

// The main window over a fresh Access-kind database with the company and employee tables, a
// program folder of its own, scripted dialogs and stand-in module windows that register in the
// task bar and record the scanner codes they receive.

#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_tabelle.h"
#include "main/schema/pruef_module.h"
#include "main/shell/hauptfenster_oeffnen.h"
#include "main/shell/modulfenster.h"
#include "main/shell/scanner.h"
#include "main/shell/start_form.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <deque>

namespace shelltest {

// What the stand-in windows received, as "window:code".
inline QStringList &empfangen()
{
    static QStringList codes;
    return codes;
}

class Testmodul : public forms::Form
{
public:
    bool schliessen_verweigern = false;

protected:
    void Form_Load() override
    {
        if (forms::isInstanceLoaded<Start_Form>())
            forms::instance<Start_Form>()->taskmanager(formName());
    }
    void Form_Unload(bool &cancel) override
    {
        cancel = schliessen_verweigern;
        if (!cancel && forms::isInstanceLoaded<Start_Form>())
            forms::instance<Start_Form>()->task_kill(formName());
    }
};

class Empfaenger : public Testmodul, public shell::ScannerEmpfaenger
{
public:
    // Run when a code arrives (e.g. a receiver that activates another window).
    std::function<void()> bei_empfang;

    void serielle_scanner_daten_uebergabe(QString &code) override
    {
        empfangen() << formName() + QStringLiteral(":") + code;
        if (bei_empfang)
            bei_empfang();
    }
};

class Kasse : public Empfaenger
{
    Q_OBJECT
};
class KundenVerwaltung : public Empfaenger
{
    Q_OBJECT
};
class Artikelsuche : public Empfaenger
{
    Q_OBJECT
};
class Artikelverwaltung : public Testmodul
{
    Q_OBJECT
};
class Rechnungsverwaltung : public Testmodul
{
    Q_OBJECT
};
class MitarbeiterVerwaltung : public Testmodul
{
    Q_OBJECT
};
class Mandatenverwaltung : public Testmodul
{
    Q_OBJECT
};
class Ticketverwaltung : public Testmodul
{
    Q_OBJECT
};
class Konfiguration : public Testmodul
{
    Q_OBJECT
};
class Journal : public Testmodul
{
    Q_OBJECT
};
class erste_hinweise : public Testmodul
{
    Q_OBJECT
};

// The scanner port: the test sends bytes through it.
class FakeScanner : public shell::ScannerQuelle
{
    Q_OBJECT

public:
    bool ist_offen = true;
    void schliessen() override { ist_offen = false; }
    bool offen() const override { return ist_offen; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }
};

} // namespace shelltest

class HauptfensterTest : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        schreiben("Programmeinstellungen", "DB_PFAD_APP", "1");
        schreiben("Programmeinstellungen", "Arbeitspfad", Hauptfenster::Global_Arbeitspfad);
        schreiben("Hauptmenu", "Hauptmenu_Start", "1");
        schreiben("Datensicherung", "Option_dasi_zeit", "3");
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
        ASSERT_TRUE(people::kennwort_tabellen_pruefen());
        people::kennwort_hash_schnell(true);
        Mitarbeiter::Anzahl_Mitarbeiter = 0;
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        Mitarbeiter::MA_log_ID = 0;
        shelltest::empfangen().clear();

        dienste_ = shell::hauptfensterdienste();
        shell::hauptfensterdienste().auto_datensicherung = [this] {
            ++datensicherungen;
        };
        shell::hauptfensterdienste().update_pruefen = {};
        shell::hauptfensterdienste().kundendisplay_init = {};
        shell::hauptfensterdienste().kundendisplay_ausgabe = {};

        registrieren<shelltest::Kasse>("Kasse");
        registrieren<shelltest::KundenVerwaltung>("KundenVerwaltung");
        registrieren<shelltest::Artikelsuche>("Artikelsuche");
        registrieren<shelltest::Artikelverwaltung>("Artikelverwaltung");
        registrieren<shelltest::Rechnungsverwaltung>("Rechnungsverwaltung");
        registrieren<shelltest::MitarbeiterVerwaltung>("MitarbeiterVerwaltung");
        registrieren<shelltest::Mandatenverwaltung>("Mandatenverwaltung");
        registrieren<shelltest::Ticketverwaltung>("Ticketverwaltung");
        registrieren<shelltest::Konfiguration>("Konfiguration");
        registrieren<shelltest::erste_hinweise>("erste_hinweise");
    }

    void TearDown() override
    {
        {
            // Closing the main window ends the program.
            testenv::ErwartetesProgrammende ende;
            for (forms::Form *f : forms::loadedForms())
                f->Unload();
        }
        for (const QString &name : registriert_)
            shell::modulfenster_entfernen(name);
        shell::scanner_fabrik_registrieren({});
        shell::hauptfensterdienste() = dienste_;
        people::bedienerumgebung_setzen({});
        people::kennwort_hash_schnell(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        JetTestdatenbank::TearDown();
    }

    template<class T> void registrieren(const char *name)
    {
        shell::modulfenster_registrieren(QString::fromLatin1(name),
                                         [](const QString &) { return forms::instance<T>(); });
        registriert_ << QString::fromLatin1(name);
    }

    static void schreiben(const char *sektion, const char *schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QString::fromLatin1(sektion), QString::fromLatin1(schluessel),
                                     wert);
    }
    static QString lesen(const char *sektion, const char *schluessel)
    {
        return Public::config_ini_lesen(QString::fromLatin1(sektion),
                                        QString::fromLatin1(schluessel));
    }

    // Opens the main window as the company log-in does. Password prompts after the start take
    // their answers from `kennwoerter`; without one, a log-on is answered with the owner's
    // log-on password, as she types it at her tab.
    Start_Form *starten()
    {
        hauptfenster_oeffnen();
        people::Bedienerumgebung u = people::bedienerumgebung();
        u.passwort = [this](const QString &meldung) -> std::optional<QString> {
            if (kennwoerter.empty()
                && meldung.endsWith(QLatin1String(" Passwort eingeben um "
                                                  "sich anzumelden!")))
                return inhaberkennwort();
            if (kennwoerter.empty()) {
                ADD_FAILURE() << "unerwartete Passwortabfrage: " << meldung.toStdString();
                return std::nullopt;
            }
            const QString antwort = kennwoerter.front();
            kennwoerter.pop_front();
            return antwort;
        };
        people::bedienerumgebung_setzen(u);
        return forms::instance<Start_Form>();
    }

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

    // As in the program, the first employee is the owner, with her log-on password.
    static int mitarbeiter_anlegen(const QString &name)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        ado::Recordset alle = c.Execute(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter"));
        const bool erster = alle.Fields(0).Value().toLongLong() == 0;
        c.Execute(QStringLiteral("INSERT INTO Mitarbeiter (Name, Inhaber) VALUES (?, ?)"),
                  {name, erster ? QVariant(1) : QVariant()});
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        const int id = rs.Fields(0).Value().toInt();
        if (erster)
            c.Execute(QStringLiteral("INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME, "
                                     "PW_Mandant_ID, PW_Mitarbeiter_login) VALUES (?, ?, 0, ?)"),
                      {id, name, people::kennwort_hash(inhaberkennwort())});
        return id;
    }
    static QString inhaberkennwort() { return QStringLiteral("inhaber1"); }

    // The tab of an employee; -1 when there is none.
    static int reiter_von(Start_Form *f, int id)
    {
        for (int i = 0; i < f->Tab_Mitarbeiter->count(); ++i) {
            if (f->Tab_Mitarbeiter->tabData(i).toInt() == id)
                return i;
        }
        return -1;
    }

    // The user clicks the tab.
    static void klicken(Start_Form *f, int tab)
    {
        f->Tab_Mitarbeiter_MouseDown();
        f->Tab_Mitarbeiter->setCurrentIndex(tab);
    }

    forms::ScriptedDialogs dialoge;
    std::deque<QString> kennwoerter; // answers to the log-on prompts after starten()
    int datensicherungen = 0;

private:
    shell::Hauptfensterdienste dienste_;
    QStringList registriert_;
};
