#pragma once

// The running program for the tests over every window: the program's own wiring (its registered
// windows and their real factories), a fresh Access-kind database with every table, one company
// and one employee logged on as the operator, and module checks that let every entry through.
// Everything the wiring sets is undone afterwards.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/people/Mandatenverwaltung.h"
#include "main/people/MitarbeiterVerwaltung.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/schema/pruef_db_alle.h"
#include "main/shell/erste_hinweise.h"
#include "main/shell/hauptfenster_oeffnen.h"
#include "main/shell/hauptmenu.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_einrichten.h"
#include "main/shell/start_form.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>

class ProgrammFenster : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        people::kennwort_hash_schnell(true);
        // The database as an installation names it (the log-in reads it again).
        ini("Programmeinstellungen", "DB_PFAD_APP", QStringLiteral("1"));
        ini("Programmeinstellungen", "DB_PFAD", Public::DB_Pfad);
        ini("Einstellungen", "Option_Anbindung", QStringLiteral("MDB"));
        ini("Programmeinstellungen", "Arbeitspfad", Hauptfenster::Global_Arbeitspfad);
        ini("Hauptmenu", "Hauptmenu_Start", QStringLiteral("0")); // the tile menu opens
        ini("Datensicherung", "Option_dasi_zeit", QStringLiteral("3")); // no backup
        // A barcode font is chosen: no notice that the standard one is missing.
        ini("Programmeinstellungen", "BARCODE_FONT", forms::standardFontFamily);
        Mitarbeiter::Anzahl_Mitarbeiter = 0;
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        Mitarbeiter::MA_log_ID = 0;

        vorher_registriert_ = shell::registrierte_modulfenster();
        dienste_ = shell::hauptfensterdienste();
        shell::hauptfensterdienste().auto_datensicherung = {};
        shell::hauptfensterdienste().update_pruefen = {};
        shell::hauptfensterdienste().kundendisplay_init = {};
        shell::hauptfensterdienste().kundendisplay_ausgabe = {};
        shell::programm_einrichten();

        // Every table, as the log-in's schema check builds them, so each window works on the
        // database of the program.
        forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Unload();
        QString fehler;
        int firma = 0;
        ASSERT_EQ(erste_schritte::firma_anlegen({QStringLiteral("Papeterie Huber"),
                                                 QStringLiteral("Hauptstraße 1"),
                                                 QStringLiteral("01067"),
                                                 QStringLiteral("Dresden"),
                                                 {}},
                                                firma, fehler),
                  erste_schritte::Ergebnis::angelegt)
            << fehler.toStdString();
        ASSERT_EQ(erste_schritte::mitarbeiter_anlegen(QStringLiteral("Anna Huber"),
                                                      QStringLiteral("anna1"), fehler),
                  erste_schritte::Ergebnis::angelegt)
            << fehler.toStdString();
        Hauptfenster::AKT_MANDANT_ID = firma;
        Hauptfenster::lbl_Mandant = QStringLiteral("Papeterie Huber");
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
        for (const QString &name : shell::registrierte_modulfenster()) {
            if (!vorher_registriert_.contains(name))
                shell::modulfenster_entfernen(name);
        }
        Hauptmenu::programmende = {};
        erste_hinweise::anbindung = {};
        people::mitarbeiterverwaltung_umgebung_setzen({});
        people::bedienerumgebung_setzen({});
        Mandatenverwaltung::umgebung_setzen({});
        Public::schemapruefung_registrieren({});
        Public::preisauswahl_registrieren({});
        shell::hauptfensterdienste() = dienste_;
        people::kennwort_hash_schnell(false);
        Hauptfenster::lbl_Mandant = mandant_name_;
        forms::setApplicationTitle(titel_);
        JetTestdatenbank::TearDown();
    }

    static void ini(const char *sektion, const char *schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QString::fromLatin1(sektion), QString::fromLatin1(schluessel),
                                     wert);
    }

    // The checks of the menu entries and tiles answer yes: right granted, company chosen, an
    // employee exists and is the operator.
    static shell::Pruefumgebung alles_erlaubt()
    {
        shell::Pruefumgebung u = shell::standard_pruefumgebung();
        u.recht = [](const QString &) {
            return true;
        };
        u.mandant = [] {
            return Hauptfenster::AKT_MANDANT_ID;
        };
        u.mitarbeiter_anzahl = [] {
            return 1;
        };
        u.bediener = [] {
            return Mitarbeiter::Bediener_ID > 0 ? Mitarbeiter::Bediener_ID : 1;
        };
        return u;
    }

    // Opens the main window as the log-in does and logs the employee on as the operator.
    Start_Form *starten()
    {
        // The start logs on nobody (an earlier end stored the owner's tab); she logs on below.
        Public::config_ini_schreiben(
            QStringLiteral("Programmeinstellungen"),
            QStringLiteral("KundenberaterTAB_%1").arg(Hauptfenster::AKT_MANDANT_ID),
            QStringLiteral("0"));
        hauptfenster_oeffnen();
        Start_Form *f = forms::instance<Start_Form>();
        // The owner logs on with her log-on password.
        const people::Bedienerumgebung programm = people::bedienerumgebung();
        people::Bedienerumgebung mit_kennwort = programm;
        mit_kennwort.passwort = [](const QString &) -> std::optional<QString> {
            return QStringLiteral("anna1");
        };
        people::bedienerumgebung_setzen(mit_kennwort);
        for (int i = 0; i < f->Tab_Mitarbeiter->count(); ++i) {
            if (f->Tab_Mitarbeiter->tabData(i).toInt() > 0) {
                f->tab_waehlen(i);
                Mitarbeiter::mitarbeiter_anmelden();
                break;
            }
        }
        people::bedienerumgebung_setzen(programm);
        f->pruefumgebung = alles_erlaubt();
        if (forms::isInstanceLoaded<Hauptmenu>())
            forms::instance<Hauptmenu>()->umgebung = alles_erlaubt();
        return f;
    }

    // Unloads every window but the main window and the tile menu.
    static void module_schliessen()
    {
        for (forms::Form *f : forms::loadedForms()) {
            if (f->formName() != QLatin1String("Start_Form")
                && f->formName() != QLatin1String("Hauptmenu"))
                f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a window needs before it opens and stays open, beyond the running program. A window
    // that needs more joins here with one line.
    static void vorbereiten(const QString &fenster)
    {
        // The receipt template editor asks for a printer model unless its template exists.
        if (fenster == QLatin1String("Kassenbon")) {
            const QString formulare = Hauptfenster::Global_Arbeitspfad
                + QStringLiteral("/data/Druckformulare/kassenbon_Formular_kassenbon001_");
            QDir().mkpath(Hauptfenster::Global_Arbeitspfad
                          + QStringLiteral("/data/Druckformulare"));
            for (const char *teil : {"HEADER", "MAIN", "FOOTER"}) {
                QFile f(formulare + QString::fromLatin1(teil) + QStringLiteral(".rtf"));
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("{\\rtf1 Kassenbon}");
            }
        }
        // The label window installs the bar-code font at its first start unless a font is chosen.
        if (fenster == QLatin1String("barcode"))
            ini("Barcode", "CmbFontName", QStringLiteral("DejaVu Sans"));
        // With one company the log-in logs on at once and closes; with two it waits.
        if (fenster == QLatin1String("frmLogin_Mandant")
            && Public::Datenbank_Abfrage(QStringLiteral("select count(*) from Mandanten"))
                == QLatin1String("1")) {
            EXPECT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                          "INSERT INTO Mandanten (Mandant_NR, Name) VALUES (2, 'Zweite Firma')")),
                      QString());
        }
    }

    static QStringList geladene_fenster()
    {
        QStringList namen;
        for (forms::Form *f : forms::loadedForms())
            namen << f->formName();
        return namen;
    }

    forms::ScriptedDialogs dialoge;

private:
    QStringList vorher_registriert_;
    shell::Hauptfensterdienste dienste_;
    QString mandant_name_ = Hauptfenster::lbl_Mandant;
    QString titel_ = forms::applicationTitle();
};
