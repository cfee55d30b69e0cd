#include "main/admin/Datenquellen_Wahl.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/geheimnisse.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/people/Mandatenverwaltung.h"
#include "main/people/MitarbeiterVerwaltung.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/pruef_module.h"
#include "main/shell/erste_hinweise.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/hauptmenu.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_einrichten.h"
#include "main/shell/start_form.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/admin/servereintrag.h"
#include "tests/main/admin/temp_benutzerordner.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/temp_programmordner.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The program's first start in an empty program folder, with a home folder of its own. Everything
// the start wires is undone afterwards, so the other tests of this executable see the shell as
// before.
class Programmstart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        people::kennwort_hash_schnell(true);
        neuer_prozess();
        Hauptfenster::AKT_MANDANT_ID = 0;
        Hauptfenster::lbl_Mandant.clear();

        dienste_ = shell::hauptfensterdienste();
        shell::hauptfensterdienste().update_pruefen = {};
        // The restart starts no process: the test plays the new instance itself.
        erste_hinweise::neustart = erste_schritte::standard_neustart();
        erste_hinweise::neustart.starten = [this](const QString &, const QStringList &) {
            ++neustarts_;
            return true;
        };

        vorher_ = shell::registrierte_modulfenster();
        shell::programm_einrichten();
    }

    void TearDown() override
    {
        {
            // Closing the main window ends the program.
            testenv::ErwartetesProgrammende ende;
            for (forms::Form *f : forms::loadedForms())
                f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *fenster : {"MitarbeiterVerwaltung", "Mandatenverwaltung", "Taschenrechner",
                                    "Hauptmenu", "erste_hinweise", "fehlerprot", "language_set"})
            shell::modulfenster_entfernen(QString::fromLatin1(fenster));
        // Every window the wiring registered goes too: a later test would find it registered.
        for (const QString &fenster : shell::registrierte_modulfenster())
            if (!vorher_.contains(fenster))
                shell::modulfenster_entfernen(fenster);
        Hauptmenu::programmende = {};
        erste_hinweise::anbindung = {};
        erste_hinweise::neustart = {};
        people::mitarbeiterverwaltung_umgebung_setzen({});
        Mandatenverwaltung::umgebung_setzen({});
        Public::schemapruefung_registrieren({});
        Public::preisauswahl_registrieren({});
        shell::hauptfensterdienste() = dienste_;
        people::kennwort_hash_schnell(false);
        Public::DB_Socket = socket_;
        Hauptfenster::AKT_MANDANT_ID = mandant_;
        Hauptfenster::lbl_Mandant = mandant_name_;
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        forms::setApplicationTitle(titel_);
    }

    static void ini(const QString &schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"), schluessel, wert);
    }

    // The database values as a new process has them, before the log-in reads config.ini.
    static void neuer_prozess()
    {
        Public::DB_Anbindung.clear();
        Public::DB_Pfad.clear();
        Public::DB_Server.clear();
        Public::DB_Port = 0;
        Public::DB_Socket.clear();
        Public::DB_User.clear();
        Public::DB_Passwort.clear();
        Public::DB_Name.clear();
    }

    // What main() does once the event loop runs.
    static void anmeldung_oeffnen()
    {
        auto *anmeldung = forms::instance<frmLogin_Mandant>();
        if (anmeldung->isLoaded())
            anmeldung->Show();
    }

    static QString abfrage(const char *sql)
    {
        return Public::Datenbank_Abfrage(QString::fromLatin1(sql));
    }

    // Every table named by the module's descriptions that the database file lacks.
    QStringList fehlende_tabellen(const QVector<schema::Tabelle> &beschreibungen) const
    {
        QStringList fehlend;
        sqlite3 *db = nullptr;
        const QByteArray datei = ordner_.datei(QStringLiteral("daten001.mdb")).toUtf8();
        if (sqlite3_open_v2(datei.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {QStringLiteral("(Datei nicht lesbar)")};
        }
        for (const schema::Tabelle &t : beschreibungen) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db,
                               "select 1 from sqlite_master where type = 'table' and name = ? "
                               "collate nocase",
                               -1, &st, nullptr);
            const QByteArray name = t.name.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_ROW)
                fehlend << t.name;
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return fehlend;
    }

    // The first steps as a user fills them in: company, first employee with her log-on
    // password, restart.
    static void erste_schritte_ausfuellen(forms::ScriptedDialogs &dialoge)
    {
        const QString titel = QStringLiteral("Anmeldekennwort des Inhabers");
        dialoge.expectPassword(QStringLiteral("anna1"),
                               QStringLiteral("Anna Huber wird der Inhaber dieser Datenbank. "
                                              "Bitte legen Sie jetzt das Anmeldekennwort von "
                                              "Anna Huber fest; damit meldet sich Anna Huber an "
                                              "seinem Reiter an."),
                               titel);
        dialoge.expectPassword(QStringLiteral("anna1"),
                               QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung "
                                              "wiederholen."),
                               titel);
        auto *erste = forms::instance<erste_hinweise>();
        EXPECT_TRUE(erste->isVisible());
        erste->txt_Firmen_name->setText(QStringLiteral("Papeterie Huber"));
        erste->txt_Firmen_strasse->setText(QStringLiteral("Hauptstraße 1"));
        erste->txt_Firmen_plz->setText(QStringLiteral("01067"));
        erste->txt_Firmen_ort->setText(QStringLiteral("Dresden"));
        erste->cmd_save_mandant->click();
        erste->txt_mitarbeiter_name->setText(QStringLiteral("Anna Huber"));
        erste->cmd_save_mitarbeiter->click();
        testenv::ErwartetesProgrammende ende;
        erste->cmd_reboot->click();
        EXPECT_TRUE(ende.angefordert());
        // The process ends here, and its windows with it.
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
    }

    // The bar-code font is not installed on a fresh machine.
    static void schrifthinweis_erwarten(forms::ScriptedDialogs &dialoge)
    {
        dialoge.expectMessage(
            QStringLiteral("Die Standard Barcode Schrift Art ist im System nicht installiert. In "
                           "der Konfiguration kann diese installeirt werden oder auch eine "
                           "andere Standard Schriftart für den Bar Code Druck ausgewählt werden. "
                           "Eine Bar Code Schriftart muss installiert sein, wenn der "
                           "Etikettendruck genutzt werden soll oder Bar Codes auf "
                           "Rechnungen/Lieferscheinen, usw. gedruckt werden sollen."),
            forms::vbOK, QStringLiteral("Schriftart Installation"));
    }

    // The first start creates the database at the current revision and says so; no notes for
    // older versions, and the next start asks nothing.
    static void neue_datenbank_erwarten(forms::ScriptedDialogs &dialoge)
    {
        dialoge.expectMessage(QStringLiteral("Die Datenbank wurde neu angelegt."), forms::vbOK,
                              QStringLiteral("Datenbank anlegen"));
    }

    static QStringList geladene_fenster()
    {
        QStringList namen;
        for (forms::Form *f : forms::loadedForms())
            namen << f->formName();
        return namen;
    }

    void start_mit_kennwortfehler(const ado::odbc::ConnectParams &server,
                                  const ado::odbc::ConnectParams &eingetragen,
                                  const std::function<void()> &verderben, const QString &meldung,
                                  const QString &gezeigt);

    TempBenutzerordner benutzer_;
    TempProgrammordner ordner_;
    int neustarts_ = 0;
    // Dropped after the connections to it are let go (werte_ goes first).
    std::optional<testenv::MariaDbScratchDatabase> scratch_;

private:
    Datenbankwerte werte_;
    shell::Hauptfensterdienste dienste_;
    QString socket_ = Public::DB_Socket;
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
    QString mandant_name_ = Hauptfenster::lbl_Mandant;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
    QString titel_ = forms::applicationTitle();
    QStringList vorher_; // windows registered before the wiring
};

// First start: the log-in finds no company and logs in with none, the main window opens the
// first-steps dialog and the full table run gives the database revision 1. The user enters the
// company and the first employee and restarts; the second start logs into that company and
// brings the database to the current revision.
TEST_F(Programmstart, ErsterStartBisZurAnmeldungDerNeuenFirma)
{
    ini(QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
    // Inside the folder, not below the user's home.
    ini(QStringLiteral("Arbeitspfad"), ordner_.datei(QStringLiteral("arbeit")));
    ado::jet::createDatabase(ordner_.datei(QStringLiteral("daten001.mdb")), QString());
    QStringList modal;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        modal << f.formName();
        f.Hide();
    });

    {
        forms::ScriptedDialogs dialoge;
        schrifthinweis_erwarten(dialoge);
        neue_datenbank_erwarten(dialoge);
        anmeldung_oeffnen();
        EXPECT_TRUE(dialoge.verify());

        ASSERT_TRUE(forms::isInstanceLoaded<Start_Form>());
        EXPECT_TRUE(forms::instance<Start_Form>()->isVisible());
        EXPECT_FALSE(forms::isInstanceLoaded<frmLogin_Mandant>());
        EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 0);
        EXPECT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
        ASSERT_TRUE(forms::isInstanceLoaded<erste_hinweise>())
            << geladene_fenster().join(u',').toStdString();
        EXPECT_EQ(abfrage("Select DB_Version from Datenbank_Version"), QStringLiteral("16"));

        erste_schritte_ausfuellen(dialoge);
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(neustarts_, 1);
    EXPECT_TRUE(forms::loadedForms().isEmpty()) << geladene_fenster().join(u',').toStdString();

    // The new instance.
    neuer_prozess();
    Hauptfenster::AKT_MANDANT_ID = 0;
    Hauptfenster::lbl_Mandant.clear();
    {
        forms::ScriptedDialogs dialoge;
        anmeldung_oeffnen();
        EXPECT_TRUE(dialoge.verify());
    }
    ASSERT_TRUE(forms::isInstanceLoaded<Start_Form>());
    auto *haupt = forms::instance<Start_Form>();
    EXPECT_TRUE(haupt->isVisible());
    EXPECT_EQ(haupt->lbl_Mandant->text(), QStringLiteral("Papeterie Huber"));
    EXPECT_EQ(QString::number(Hauptfenster::AKT_MANDANT_ID),
              abfrage("select ID from Mandanten where Mandant_NR = 1"));
    EXPECT_FALSE(forms::isInstanceLoaded<erste_hinweise>());
    // Every row, the workstation's too, carries the revision.
    EXPECT_EQ(abfrage("select min(DB_Version) from Datenbank_Version"), QStringLiteral("16"));
    EXPECT_EQ(abfrage("select max(DB_Version) from Datenbank_Version"), QStringLiteral("16"));
    EXPECT_EQ(abfrage("select count(*) from Mitarbeiter"), QStringLiteral("1"));

    for (const auto *beschreibungen :
         {&pruef_DB_Mandanten::tabellen(), &pruef_DB_Mitarbeiter::tabellen(),
          &pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Kunden::tabellen(),
          &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &DB_pruef_ueberweisungen::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen()})
        EXPECT_EQ(fehlende_tabellen(*beschreibungen), QStringList());
    EXPECT_TRUE(modal.isEmpty()) << modal.join(u',').toStdString();
}

// A shop's first start on the shared MariaDB server: the choice made in the data-source wizard
// holds for this very start, so the company and the employee typed in the first steps are on the
// server, the next start finds them there, and no file of the embedded kind is made anywhere.
TEST_F(Programmstart, ErsterStartMitMariaDbServerSchreibtAufDenServer)
{
    VEXA_REQUIRE_MARIADB();
    scratch_.emplace();
    const ado::odbc::ConnectParams server = scratch_->params();
    ASSERT_TRUE(server.socket.isEmpty());
    // "localhost" with a port: only TCP reaches the test server, the default socket would not.
    const QString serverfeld = QStringLiteral("localhost:") + QString::number(server.port);
    QStringList modal;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        modal << f.formName();
        auto *wahl = qobject_cast<Datenquellen_Wahl *>(&f);
        if (!wahl) {
            f.Hide();
            return;
        }
        wahl->Option_Anbindung(1)->setChecked(true);
        wahl->txt_server->setText(serverfeld);
        wahl->txt_user->setText(server.user);
        wahl->txt_passwort->setText(server.password);
        wahl->txt_tabelle->setText(server.database);
        wahl->cmd_SPEICHERN->click();
    });
    const auto auf_dem_server = [&](const char *sql) {
        ado::ResultTable t;
        ado::odbc::open(server)->execute(QString::fromLatin1(sql), {}, &t);
        return t.rows.isEmpty() ? QString() : t.rows.at(0).at(0).toString();
    };

    {
        forms::ScriptedDialogs dialoge;
        schrifthinweis_erwarten(dialoge);
        // The server's database exists already (empty) and knows no key: the password is
        // sealed with a new key file, which the other workstations need before they join.
        dialoge.expectMessage(
            QStringLiteral("Das Datenbankkennwort wurde mit der neuen Schlüsseldatei %1 "
                           "verschlüsselt gespeichert. Jeder weitere Arbeitsplatz dieser "
                           "Datenbank braucht eine Kopie dieser Datei, bevor dort der "
                           "Datenquellen-Assistent gespeichert wird.")
                .arg(Public::Geheimnisspeicher::programm().schluesseldatei()),
            forms::vbOK, QStringLiteral("Datenbankverbindung"));
        neue_datenbank_erwarten(dialoge);
        anmeldung_oeffnen();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(modal, QStringList {QStringLiteral("Datenquellen_Wahl")});
        EXPECT_EQ(Public::DB_Anbindung, QStringLiteral("SQL"));

        ASSERT_TRUE(forms::isInstanceLoaded<Start_Form>());
        ASSERT_TRUE(forms::isInstanceLoaded<erste_hinweise>())
            << geladene_fenster().join(u',').toStdString();
        EXPECT_EQ(auf_dem_server("Select DB_Version from Datenbank_Version"), QStringLiteral("16"));
        // The database knows the key now: a joining workstation is told to copy this one.
        EXPECT_EQ(auf_dem_server("select Fingerabdruck from Geheimschluessel where Nummer = 1"),
                  Public::schluessel_fingerabdruck(Public::geheimschluessel_pfad()));
        erste_schritte_ausfuellen(dialoge);
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(neustarts_, 1);
    const QString EI = QStringLiteral("Einstellungen");
    EXPECT_EQ(ini::readString(ini::configPath(), EI, QStringLiteral("Option_Anbindung")),
              QStringLiteral("SQL"));
    EXPECT_EQ(ini::readString(ini::configPath(), EI, QStringLiteral("txt_server")),
              QStringLiteral("localhost"));
    EXPECT_EQ(ini::readString(ini::configPath(), EI, QStringLiteral("txt_port")),
              QString::number(server.port));

    // The new instance reads the server from config.ini and asks nothing.
    neuer_prozess();
    Hauptfenster::AKT_MANDANT_ID = 0;
    Hauptfenster::lbl_Mandant.clear();
    {
        forms::ScriptedDialogs dialoge;
        anmeldung_oeffnen();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(modal, QStringList {QStringLiteral("Datenquellen_Wahl")});
    ASSERT_TRUE(forms::isInstanceLoaded<Start_Form>());
    EXPECT_EQ(forms::instance<Start_Form>()->lbl_Mandant->text(),
              QStringLiteral("Papeterie Huber"));
    EXPECT_EQ(auf_dem_server("select Name from Mandanten"), QStringLiteral("Papeterie Huber"));
    EXPECT_EQ(QString::number(Hauptfenster::AKT_MANDANT_ID),
              auf_dem_server("select ID from Mandanten where Mandant_NR = 1"));
    EXPECT_EQ(auf_dem_server("select Name from Mitarbeiter"), QStringLiteral("Anna Huber"));
    EXPECT_EQ(auf_dem_server("select min(DB_Version) from Datenbank_Version"),
              QStringLiteral("16"));
    EXPECT_EQ(TempBenutzerordner::mdb_dateien(benutzer_.pfad()), QStringList());
    EXPECT_EQ(TempBenutzerordner::mdb_dateien(ordner_.pfad()), QStringList());
}

// A start on a new MariaDB database with `eingetragen` stored as its connection (then
// `verderben` run) whose password does not work: the first box must be `meldung`; the
// data-source window opens showing `gezeigt` as the password and takes the right one, with which
// this very start goes on to the first steps.
void Programmstart::start_mit_kennwortfehler(const ado::odbc::ConnectParams &server,
                                             const ado::odbc::ConnectParams &eingetragen,
                                             const std::function<void()> &verderben,
                                             const QString &meldung, const QString &gezeigt)
{
    ini(QStringLiteral("Arbeitspfad"), ordner_.datei(QStringLiteral("arbeit")));
    ini(QStringLiteral("DB_PFAD"), ordner_.datei(QStringLiteral("daten001.mdb")));
    server_eintragen(eingetragen);
    Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                 QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
    verderben();

    QStringList modal;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        modal << f.formName();
        auto *wahl = qobject_cast<Datenquellen_Wahl *>(&f);
        if (!wahl) {
            f.Hide();
            return;
        }
        EXPECT_TRUE(wahl->Option_Anbindung(1)->isChecked());
        EXPECT_EQ(wahl->txt_passwort->text(), gezeigt);
        wahl->txt_passwort->setText(server.password);
        wahl->cmd_SPEICHERN->click();
    });
    forms::ScriptedDialogs dialoge;
    schrifthinweis_erwarten(dialoge);
    dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Datenbankverbindung"));
    neue_datenbank_erwarten(dialoge);
    anmeldung_oeffnen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(modal, QStringList {QStringLiteral("Datenquellen_Wahl")});
    EXPECT_EQ(Public::DB_Passwort, server.password);
    ASSERT_TRUE(forms::isInstanceLoaded<erste_hinweise>())
        << geladene_fenster().join(u',').toStdString();
}

// The password this workstation cannot read (another workstation's key file was copied over the
// one it was sealed with): said before any check meets the server's refusal; the database then
// learns the key it is sealed with.
TEST_F(Programmstart, UnlesbaresDatenbankkennwortOeffnetZuerstDenDatenquellenAssistenten)
{
    VEXA_REQUIRE_MARIADB();
    scratch_.emplace();
    const ado::odbc::ConnectParams server = scratch_->params();
    ASSERT_TRUE(server.socket.isEmpty());
    const QString schluessel = Public::geheimschluessel_pfad();
    start_mit_kennwortfehler(
        server, server,
        [&] {
            // Another key file over the one the password was sealed with.
            ASSERT_TRUE(QFile::remove(schluessel));
            ASSERT_FALSE(Public::Geheimnisspeicher(schluessel)
                             .verschluesseln(QStringLiteral("x"))
                             .isEmpty());
        },
        QStringLiteral("Das gespeicherte Kennwort für den Datenbankserver kann an diesem "
                       "Arbeitsplatz nicht gelesen werden: es wurde mit einer anderen "
                       "Schlüsseldatei als %1 verschlüsselt (etwa bevor die Schlüsseldatei "
                       "eines anderen Arbeitsplatzes hierher kopiert wurde) oder ist beschädigt. "
                       "Bitte geben Sie das Kennwort des Datenbankbenutzers im "
                       "Datenquellen-Assistenten neu ein und speichern Sie.")
            .arg(schluessel),
        QString());
    ado::ResultTable t;
    ado::odbc::open(server)->execute(
        QStringLiteral("select Fingerabdruck from Geheimschluessel where Nummer = 1"), {}, &t);
    ASSERT_EQ(t.rows.size(), 1);
    EXPECT_EQ(t.rows.at(0).at(0).toString(), Public::schluessel_fingerabdruck(schluessel));
}

// A password the server refuses (readable, but wrong): said in German, naming server, user and
// database, never in the server's words.
TEST_F(Programmstart, AbgelehntesDatenbankkennwortOeffnetZuerstDenDatenquellenAssistenten)
{
    VEXA_REQUIRE_MARIADB();
    scratch_.emplace();
    const ado::odbc::ConnectParams server = scratch_->params();
    ASSERT_TRUE(server.socket.isEmpty());
    ado::odbc::ConnectParams falsch = server;
    falsch.password = server.password + QStringLiteral("x");
    start_mit_kennwortfehler(
        server, falsch, [] {},
        QStringLiteral("Der Datenbankserver %1 hat die Anmeldung des Benutzers „%2“ an der "
                       "Datenbank „%3“ abgelehnt: Das gespeicherte Kennwort oder der "
                       "Benutzername stimmt nicht, oder der Benutzer hat keine Rechte an dieser "
                       "Datenbank. Bitte geben Sie Benutzer und Kennwort des Datenbankbenutzers "
                       "im Datenquellen-Assistenten neu ein und speichern Sie.")
            .arg(server.server, server.user, server.database),
        falsch.password);
}

} // namespace
