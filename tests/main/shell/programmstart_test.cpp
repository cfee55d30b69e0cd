#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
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
#include "tests/main/core/temp_programmordner.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The program's first start in an empty program folder: config.ini names daten001.mdb in the
// folder, an empty database. Everything the start wires is undone afterwards, so the other tests
// of this executable see the shell as before.
class Programmstart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        people::kennwort_hash_schnell(true);
        Public::DB_Anbindung = QStringLiteral("MDB");
        Hauptfenster::AKT_MANDANT_ID = 0;
        Hauptfenster::lbl_Mandant.clear();
        ini(QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
        // Inside the folder, not below the user's home.
        ini(QStringLiteral("Arbeitspfad"), ordner_.datei(QStringLiteral("arbeit")));
        ado::jet::createDatabase(ordner_.datei(QStringLiteral("daten001.mdb")), QString());

        dienste_ = shell::hauptfensterdienste();
        shell::hauptfensterdienste().programm_beenden = [] {
        };
        shell::hauptfensterdienste().update_pruefen = {};
        // The restart starts no process: the test plays the new instance itself.
        erste_hinweise::neustart = erste_schritte::standard_neustart();
        erste_hinweise::neustart.starten = [this](const QString &, const QStringList &) {
            ++neustarts_;
            return true;
        };
        erste_hinweise::neustart.beenden = [] {
            for (forms::Form *f : forms::loadedForms())
                f->Unload();
        };

        shell::programm_einrichten();
    }

    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *fenster : {"MitarbeiterVerwaltung", "Mandatenverwaltung", "Taschenrechner",
                                    "Hauptmenu", "erste_hinweise", "fehlerprot", "language_set"})
            shell::modulfenster_entfernen(QString::fromLatin1(fenster));
        Hauptmenu::programmende = {};
        erste_hinweise::anbindung = {};
        erste_hinweise::neustart = {};
        people::mitarbeiterverwaltung_umgebung_setzen({});
        Mandatenverwaltung::umgebung_setzen({});
        Public::schemapruefung_registrieren({});
        Public::preisauswahl_registrieren({});
        shell::hauptfensterdienste() = dienste_;
        people::kennwort_hash_schnell(false);
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Hauptfenster::AKT_MANDANT_ID = mandant_;
        Hauptfenster::lbl_Mandant = mandant_name_;
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        forms::setApplicationTitle(titel_);
    }

    static void ini(const QString &schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"), schluessel, wert);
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

    static QStringList geladene_fenster()
    {
        QStringList namen;
        for (forms::Form *f : forms::loadedForms())
            namen << f->formName();
        return namen;
    }

    TempProgrammordner ordner_;
    int neustarts_ = 0;

private:
    shell::Hauptfensterdienste dienste_;
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
    QString mandant_name_ = Hauptfenster::lbl_Mandant;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
    QString titel_ = forms::applicationTitle();
};

// First start: the log-in finds no company and logs in with none, the main window opens the
// first-steps dialog and the full table run gives the database revision 1. The user enters the
// company and the first employee and restarts; the second start logs into that company and
// brings the database to the current revision.
TEST_F(Programmstart, ErsterStartBisZurAnmeldungDerNeuenFirma)
{
    const QString schrift = QStringLiteral("Die Standard Barcode Schrift Art ist im System nicht");
    QStringList modal;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        modal << f.formName();
        f.Hide();
    });

    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(schrift, forms::vbOK, QStringLiteral("Schriftart Installation"));
        anmeldung_oeffnen();
        EXPECT_TRUE(dialoge.verify());

        ASSERT_TRUE(forms::isInstanceLoaded<Start_Form>());
        EXPECT_TRUE(forms::instance<Start_Form>()->isVisible());
        EXPECT_FALSE(forms::isInstanceLoaded<frmLogin_Mandant>());
        EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 0);
        EXPECT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
        ASSERT_TRUE(forms::isInstanceLoaded<erste_hinweise>())
            << geladene_fenster().join(u',').toStdString();
        EXPECT_EQ(abfrage("Select DB_Version from Datenbank_Version"), QStringLiteral("1"));

        auto *erste = forms::instance<erste_hinweise>();
        EXPECT_TRUE(erste->isVisible());
        erste->txt_Firmen_name->setText(QStringLiteral("Papeterie Huber"));
        erste->txt_Firmen_strasse->setText(QStringLiteral("Hauptstraße 1"));
        erste->txt_Firmen_plz->setText(QStringLiteral("01067"));
        erste->txt_Firmen_ort->setText(QStringLiteral("Dresden"));
        erste->cmd_save_mandant->click();
        erste->txt_mitarbeiter_name->setText(QStringLiteral("Anna Huber"));
        erste->cmd_save_mitarbeiter->click();
        erste->cmd_reboot->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(neustarts_, 1);
    EXPECT_TRUE(forms::loadedForms().isEmpty()) << geladene_fenster().join(u',').toStdString();

    // The new instance.
    Hauptfenster::AKT_MANDANT_ID = 0;
    Hauptfenster::lbl_Mandant.clear();
    {
        forms::ScriptedDialogs dialoge;
        dialoge
            .expectMessage(QStringLiteral("Die Datenbank wird jetzt von Revision 1 auf 14 "
                                          "aktualisert."),
                           forms::vbOK, QStringLiteral("Datenbank Update"))
            .expectMessage(QStringLiteral("Datenbank wurde von Revision 1 auf 14 aktualisert."),
                           forms::vbOK, QStringLiteral("VexaKontor"));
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
    EXPECT_EQ(abfrage("select min(DB_Version) from Datenbank_Version"), QStringLiteral("14"));
    EXPECT_EQ(abfrage("select max(DB_Version) from Datenbank_Version"), QStringLiteral("14"));
    EXPECT_EQ(abfrage("select count(*) from Mitarbeiter"), QStringLiteral("1"));

    for (const auto *beschreibungen :
         {&pruef_DB_Mandanten::tabellen(), &pruef_DB_Mitarbeiter::tabellen(),
          &pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Kunden::tabellen(),
          &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &DB_pruef_ueberweisungen::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen()})
        EXPECT_EQ(fehlende_tabellen(*beschreibungen), QStringList());
    EXPECT_TRUE(modal.isEmpty()) << modal.join(u',').toStdString();
}

} // namespace
