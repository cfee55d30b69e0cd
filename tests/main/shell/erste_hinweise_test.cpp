/*
 * Drives the first-steps dialog through its pages for company, owner and VAT settings against a
 * test database. A test queues the expected message boxes and password prompts in ScriptedDialogs,
 * fills the boxes, clicks a save button and then compares the tables, config.ini and the program's
 * global values. Expectations have to be queued before the click, because the prompts are answered
 * while the click is still running. The current company ID, the memory of a newly made company and
 * the single dialog instance outlive a test body, so the fixture resets them. The tests at the end
 * run the same dialog inside a started main window, and one test checks the restart sequence with
 * no database at all.
 */
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/kennwoerter.h"
#include "main/people/kennwort_hash.h"
#include "main/people/pws_pruefen.h"
#include "main/schema/pruef_module.h"
#include "main/shell/erste_hinweise.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// The note after the VAT page is saved: the rates stay closed until their password is set.
const QString mwst_gespeichert = QStringLiteral(
    "Die MwSt. Einstellungen wurden gespeichert. In der Konfiguration lassen sie sich ändern, "
    "sobald der Inhaber in der Mitarbeiterverwaltung ein Passwort für \"Konfiguration, Update\" "
    "festgelegt hat.");

// Fixture for the dialog without a main window. It adds the tables, a clean global state and
// helpers that read back what was stored or queue the owner's password prompts.
class ErsteHinweise : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A fatal assertion or a skip in gtest leaves only the function it occurs in, so this
        // SetUp still gets control after the base stopped early and has to leave by itself before
        // it touches the database.
        if (testenv::basis_abgebrochen())
            return;
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
        // The tests insert into, count and drop tables such as Mandanten, Mitarbeiter and configs
        // right away, so the schema checks have to run before any test body.
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
        pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
        // Both are process-wide and would carry over from the test before. A remembered new
        // company would let the VAT page save without a logged-on employee, and an old ID would
        // point to a company this database does not have.
        Hauptfenster::AKT_MANDANT_ID = 0;
        erste_schritte::neue_firma_vergessen();
    }
    void TearDown() override
    {
        // Tests may end with the dialog still loaded, including its typed text and current page.
        // The check comes first because instance() makes the dialog on demand, so asking for it
        // blindly would load one just to unload it. It goes before the base class takes the
        // database down.
        if (forms::isInstanceLoaded<erste_hinweise>())
            forms::instance<erste_hinweise>()->Unload();
        JetTestdatenbank::TearDown();
    }

    // Returns the first column of the first row, read over a connection of its own, so it sees
    // what the dialog has really stored. Without a row the result is an invalid QVariant, which
    // turns into 0 or an empty text; a test that needs the row must therefore compare with
    // something else, as EXPECT_GT(id, 1) does.
    static QVariant wert(const QString &sql)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        ado::Recordset rs = c.Execute(sql);
        if (rs.RecordCount() <= 0)
            return {};
        rs.MoveFirst();
        return rs.Fields(0).Value();
    }
    static QString ini(const QString &schluessel)
    {
        return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"), schluessel);
    }
    // The VAT rates are the company's: config.ini holds none of them.
    static void keine_mwst_in_der_config_ini()
    {
        // Looks for the key names, not their values, so a key written with an empty value fails
        // too. The section name and the key are tried for each of the three names, and upper or
        // lower case makes no difference.
        for (const char *k : {"Option_MwSt_Satz_Vorgabe", "MwSt_Satz_1", "MwSt_Satz_2"})
            EXPECT_FALSE(ini::keys(ini::configPath(), QStringLiteral("Programmeinstellungen"))
                             .contains(QString::fromLatin1(k), Qt::CaseInsensitive))
                << k;
    }
    // The company as the first steps make it.
    static void firma_anlegen()
    {
        int id = 0;
        QString fehler;
        // ASSERT_EQ leaves only this helper when it fails; the calling test goes on with the
        // company ID unchanged.
        ASSERT_EQ(erste_schritte::firma_anlegen(
                      {QStringLiteral("Laden"), {}, QStringLiteral("1"), QStringLiteral("Ort1")},
                      id, fehler),
                  erste_schritte::Ergebnis::angelegt)
            << fehler.toStdString();
        // The function hands the ID back through its parameter, and the helper makes it the
        // current company, as the company page does after its save. The company also counts as new
        // in this run, which lets the VAT page save with nobody logged on until
        // neue_firma_vergessen() is called.
        Hauptfenster::AKT_MANDANT_ID = id;
    }

    // The first steps make the owner only with her log-on password, typed twice.
    static QString kennwortfrage(const QString &name)
    {
        return name
            + QStringLiteral(" wird der Inhaber dieser Datenbank. Bitte legen Sie jetzt das "
                             "Anmeldekennwort von ")
            + name + QStringLiteral(" fest; damit meldet sich ") + name
            + QStringLiteral(" an seinem Reiter an.");
    }
    static void kennwort_festlegen(forms::ScriptedDialogs &dialoge, const QString &name)
    {
        // Queues two equal answers, which is what the owner page needs to accept the password in
        // one pass. Call it after the expectations of earlier clicks and before the click on
        // cmd_save_mitarbeiter, since the prompts are matched in the order they were queued.
        const QString titel = QStringLiteral("Anmeldekennwort des Inhabers");
        dialoge.expectPassword(QStringLiteral("geheim1"), kennwortfrage(name), titel);
        dialoge.expectPassword(QStringLiteral("geheim1"),
                               QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung "
                                              "wiederholen."),
                               titel);
    }

    // Runs both pages of a fresh dialog with valid entries.
    static erste_hinweise *durchlaufen(forms::ScriptedDialogs &dialoge, bool schon_da)
    {
        // Leaves the dialog loaded on the configuration page and returns it. A caller that wants a
        // second run has to unload it first, otherwise it gets this instance back instead of one
        // that starts on the company page.
        auto *d = forms::instance<erste_hinweise>();
        // The apostrophe would end an SQL text literal early if the name were put into the
        // statement unquoted, and the leading zero of the postcode would be lost if it were
        // handled as a number.
        d->txt_Firmen_name->setText(QStringLiteral("Blumen O'Hara"));
        d->txt_Firmen_plz->setText(QStringLiteral("01067"));
        d->txt_Firmen_ort->setText(QStringLiteral("Dresden"));
        if (schon_da) {
            // On a repeated run each page reports that its record exists and writes nothing, but
            // still moves on to the next page. No password prompt is queued here, so one that
            // appeared would not match the script.
            dialoge.expectMessage(QStringLiteral("Es wurde schon eine Firma angelegt. Speichern "
                                                 "wird übersprungen..."));
            dialoge.expectMessage(QStringLiteral("Es wurde schon ein Mitarbeiter angelegt. "
                                                 "Speichern wird übersprungen..."));
        } else {
            // This name is typed nowhere in the helper: it is what the employee box holds in a
            // fresh dialog, and it ends up in the Mitarbeiter row.
            kennwort_festlegen(dialoge, QStringLiteral("Mitarbeiter1"));
        }
        d->cmd_save_mandant->click();
        // isHidden() tells whether the page itself was hidden. isVisible() would be false for both
        // pages here, because the dialog around them is never shown.
        EXPECT_FALSE(d->Picture_Mitarbeiter_create->isHidden());
        d->cmd_save_mitarbeiter->click();
        EXPECT_FALSE(d->Picture_konfiguration_zeigen->isHidden());
        return d;
    }
};

TEST_F(ErsteHinweise, StoresTheCompanyAsTypedTakesItsRealIdAndASecondRunChangesNothing)
{
    // An earlier row without a company number: the new company does not get ID 1.
    ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (0, 'alt')"));
    forms::ScriptedDialogs dialoge;
    durchlaufen(dialoge, false);

    // The company is found by its number, 1, because the earlier row has number 0. If no such row
    // existed, wert() would give 0 and the next check would fail.
    const int id = wert(QStringLiteral("SELECT ID FROM Mandanten WHERE Mandant_NR = 1")).toInt();
    EXPECT_GT(id, 1);
    // The dialog has to take over the ID the database gave the row. Assuming 1 would make the old
    // row the current company.
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, id);
    EXPECT_EQ(wert(QStringLiteral("SELECT PLZ FROM Mandanten WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("01067"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mandanten WHERE ID = %1").arg(id)).toString(),
              QStringLiteral("Blumen O'Hara"));
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mitarbeiter WHERE Mitarbeiter_NR = 1")),
              QStringLiteral("Mitarbeiter1"));
    // Makes the second run start with a fresh dialog on the company page, as it would after the
    // program was opened again.
    forms::instance<erste_hinweise>()->Unload();

    durchlaufen(dialoge, true);
    // Two rows are the one inserted by hand plus the one from the first run; a second save would
    // make it three.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 1);
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(ErsteHinweise, IncompleteCompanyDataAreRefusedWithoutARow)
{
    struct Fall
    {
        QString name, plz, ort;
    };
    // "Ihre Firma" as name and "Ort" as town are refused just like empty boxes, although both are
    // texts. Each case has exactly one bad entry, so a check that is dropped shows up in its own
    // round.
    for (const Fall &f : {Fall {"Ihre Firma", "01067", "Dresden"}, Fall {"", "01067", "Dresden"},
                          Fall {"Laden", "", "Dresden"}, Fall {"Laden", "01067", "Ort"},
                          Fall {"Laden", "01067", ""}}) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte geben Sie die Firmenbezeichnung und Adresse "
                                             "korrekt ein! Diese Daten werden im Programm z.B. "
                                             "für den Rechnungsdruck benötigt."),
                              forms::vbOK, QStringLiteral("Firmenstamm Daten eingeben."));
        // A refused save leaves the dialog on the company page, so the rounds can share one
        // instance; the three texts are simply overwritten.
        auto *d = forms::instance<erste_hinweise>();
        d->txt_Firmen_name->setText(f.name);
        d->txt_Firmen_plz->setText(f.plz);
        d->txt_Firmen_ort->setText(f.ort);
        d->cmd_save_mandant->click();
        EXPECT_FALSE(d->Picture_Mandant_create->isHidden());
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mandanten")).toInt(), 0);
}

TEST_F(ErsteHinweise, AFailedWriteIsReportedAndThePageStays)
{
    // Without its table the INSERT fails in the database itself, after the entries have passed the
    // dialog's own check.
    ausfuehren(QStringLiteral("DROP TABLE Mandanten"));
    // Gets the database's own error for a matching INSERT, so the expected message follows the
    // driver's wording instead of repeating it here.
    const ado::Error fehler = meldungstexte::fehler_von(
        QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, Ort, Tel1) VALUES "
                       "(1, 'Laden', '', '8001', 'Zürich', '')"));
    // If the statement did not fail, the expected text would lack its second part and the rest of
    // the test would prove nothing.
    ASSERT_NE(fehler.number, 0);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Firma konnte nicht gespeichert werden.\n")
                              + fehler.description,
                          forms::vbOK, QStringLiteral("Firmenstamm Daten eingeben."));
    auto *d = forms::instance<erste_hinweise>();
    d->txt_Firmen_name->setText(QStringLiteral("Laden"));
    d->txt_Firmen_plz->setText(QStringLiteral("8001"));
    d->txt_Firmen_ort->setText(QStringLiteral("Zürich"));
    d->cmd_save_mandant->click();
    EXPECT_FALSE(d->Picture_Mandant_create->isHidden());
    // A failed save must not leave a company ID behind, because the later pages would then work
    // with a company that is not stored.
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, 0);
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(ErsteHinweise, CountryPresetsAreStoredPerCountry)
{
    struct Fall
    {
        QString land;
        // Holds the choice of rates and the two rates as text. Choice 3 means the rates in the two
        // boxes, which is why the page with these boxes is open for it and hidden otherwise.
        Public::MwStEinstellung mwst;
        QString waehrung, kurz, programm_satz_1;
    };
    // The order matters for the last case: it follows Austria, so the stored 20 and 10 must be
    // replaced by choice 0 with empty rates, and the rate the program uses must go from "20" back
    // to its default "19".
    const std::vector<Fall> faelle = {
        {"Deutschland", {3, "19", "7"}, "Euro", "€", "19"},
        {"Schweiz", {3, "8", "2.5"}, "CHF", "Fr", "8"},
        {"Österreich", {3, "20", "10"}, "Euro", "€", "20"},
        {"anderes", {0, "", ""}, "Euro", "€", "19"}, // nothing changed: the defaults, no rates
    };
    // One company serves the four rounds, so each save also has to overwrite what the previous
    // country left.
    firma_anlegen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.land.toStdString());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(mwst_gespeichert, forms::vbOK, QStringLiteral(" "));
        auto *d = forms::instance<erste_hinweise>();
        if (f.land != QLatin1String("anderes")) {
            d->Combo_Land->setListIndex(1); // a real change even for the first entry
            d->Combo_Land->setListIndex(d->Combo_Land->findText(f.land));
        } else {
            d->Combo_Land->setListIndex(3);
        }
        EXPECT_EQ(d->Picture_mwst_satz_benutzerdef->isHidden(), f.mwst.vorgabe != 3);
        d->cmd_save_MWSt->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(Public::mwst_einstellung_lesen(), f.mwst);
        // The stored setting and the rate in use are separate values. With "anderes" the first is
        // empty while the second is still "19", so both are checked.
        EXPECT_EQ(Public::MwSt_Satz_1, f.programm_satz_1);
        keine_mwst_in_der_config_ini();
        // Country and currency are the company's, for every workstation.
        EXPECT_EQ(Public::landeinstellung_lesen(),
                  (Public::Landeinstellung {f.land, f.waehrung, f.kurz}));
        EXPECT_EQ(Public::Programm_Land, f.land);
        EXPECT_EQ(Public::Waehrung_Name, f.waehrung);
        // The names contain an umlaut, so they are read as UTF-8. Read as Latin-1, its two bytes
        // would become two characters, the key would never be found and the check would pass even
        // if the key were there.
        for (const char *k : {"Combo_Land", "txt_währung_name", "txt_währung_Kurzname"})
            EXPECT_FALSE(ini::keys(ini::configPath(), QStringLiteral("Programmeinstellungen"))
                             .contains(QString::fromUtf8(k), Qt::CaseInsensitive))
                << k;
        // Unlike rates, country and currency, this setting does belong in config.ini, and the save
        // writes it there even when the box is left off.
        EXPECT_EQ(ini(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")),
                  QStringLiteral("0"));
        // The next country starts with a newly made dialog, so no selection or rate from this
        // round can stand in for its own preset.
        d->Unload();
    }
}

// A new shop is asked whether its sales keep the stock (both preset on): saved with the VAT
// page into this workstation's settings, which the till and the counter sale read.
TEST_F(ErsteHinweise, BestandspflegeWirdMitDerMwStGespeichert)
{
    firma_anlegen();
    // Takes the section as a parameter because the two switches live in different ones, not in the
    // section used by ini().
    const auto schalter = [](const char *sektion, const char *schluessel) {
        return Public::config_ini_lesen(QLatin1String(sektion), QLatin1String(schluessel));
    };
    // The two switches get opposite values, and the second round swaps them. Mixing up the keys,
    // or writing one value to both, therefore fails in either round.
    for (const bool kasse : {false, true}) {
        SCOPED_TRACE(kasse);
        auto *d = forms::instance<erste_hinweise>();
        // This holds in the second round as well, although the first one saved "0" for the till: a
        // new dialog shows its presets and does not read the saved switches back.
        EXPECT_TRUE(d->Bestandspflege_Kasse->isChecked());
        EXPECT_TRUE(d->Bestandspflege_Lagerverkauf->isChecked());
        d->Bestandspflege_Kasse->setChecked(kasse);
        d->Bestandspflege_Lagerverkauf->setChecked(!kasse);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(mwst_gespeichert, forms::vbOK, QStringLiteral(" "));
        d->cmd_save_MWSt->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(schalter("Kasse", "Bestandspflege_Kasse"),
                  kasse ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(schalter("Lagerverkauf", "Bestandspflege_Lagerverkauf"),
                  kasse ? QStringLiteral("0") : QStringLiteral("1"));
        d->Unload();
    }
}

// Rates the database refuses (no company yet, or its table missing): the user is told, nothing
// is written, the page keeps what was typed.
TEST_F(ErsteHinweise, MwStSaetzeDieDieDatenbankAbweistSchreibenNichts)
{
    const QString meldung =
        QStringLiteral("Die MwSt.-Sätze konnten nicht in der Datenbank gespeichert werden. Es "
                       "wurde nichts gespeichert; die genaue Ursache steht im Fehlerprotokoll.");
    // The first round has no current company, so the rates belong to nobody. The second has one,
    // but its settings table is gone, so the write itself fails.
    for (const bool mit_firma : {false, true}) {
        SCOPED_TRACE(mit_firma);
        if (mit_firma) {
            firma_anlegen();
            ausfuehren(QStringLiteral("DROP TABLE configs"));
        }
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Erste Schritte"));
        auto *d = forms::instance<erste_hinweise>();
        d->Option_MwSt_Satz_Vorgabe(3)->setChecked(true);
        d->MwSt_Satz_1->setText(QStringLiteral("20"));
        d->MwSt_Satz_2->setText(QStringLiteral("10"));
        // A changed currency name shows whether the save stops as a whole: if the rates are
        // refused, nothing else typed on the page may be stored either.
        d->txt_waehrung_name->setText(QStringLiteral("Schilling"));
        d->cmd_save_MWSt->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(d->MwSt_Satz_1->text(), QStringLiteral("20"));
        // The file need not exist when nothing was saved, so its keys are read only if it does.
        EXPECT_FALSE(QFile::exists(ini::configPath())
                     && ini::keys(ini::configPath(), QStringLiteral("Programmeinstellungen"))
                            .contains(QStringLiteral("txt_währung_name")));
        d->Unload();
    }
}

// A company created before, with the dialog shown again (no company chosen): its rates are what
// every workstation uses, so they need the settings right like in the settings window.
TEST_F(ErsteHinweise, MwStSaetzeEinerSchonAngelegtenFirmaBrauchenDasEinstellungsrecht)
{
    firma_anlegen();
    erste_schritte::neue_firma_vergessen(); // made by an earlier run
    // Keeps the ID for the comparison below, then clears it to get the state of a program in which
    // no company has been chosen.
    const int firma = Hauptfenster::AKT_MANDANT_ID;
    Hauptfenster::AKT_MANDANT_ID = 0;
    forms::ScriptedDialogs dialoge;
    // The first message belongs to the click on the company page, the second to the click on the
    // VAT page. Nobody is logged on, so the check of the settings right ends there without a
    // password prompt.
    dialoge.expectMessage(QStringLiteral("Es wurde schon eine Firma angelegt. Speichern wird "
                                         "übersprungen..."));
    dialoge.expectMessage(QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie "
                                         "sich zuerst über Ihren Mitarbeiter-Reiter an."),
                          forms::vbOK, QStringLiteral("Keine Berechtigung"));
    auto *d = forms::instance<erste_hinweise>();
    d->cmd_save_mandant->click();
    // The skipped save still selects the company that exists. Without that the VAT page would fail
    // for want of a company, and the missing right would not be what is tested.
    EXPECT_EQ(Hauptfenster::AKT_MANDANT_ID, firma);
    d->Option_MwSt_Satz_Vorgabe(1)->setChecked(true);
    d->cmd_save_MWSt->click();
    EXPECT_TRUE(dialoge.verify());
    // A refusal leaves no trace: neither a rate nor an audit line about a change that did not
    // happen.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM configs")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Eingriffsprotokoll")).toInt(), 0);
    keine_mwst_in_der_config_ini();
}

// The first employee is the owner: the first steps make her only with her log-on password, typed
// twice, stored in her database row with an audit line, all in one step. Leaving it empty makes
// nothing and the page stays.
TEST_F(ErsteHinweise, DerInhaberEntstehtNurMitAnmeldekennwort)
{
    const QString titel = QStringLiteral("Anmeldekennwort des Inhabers");
    const QString wiederholen =
        QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung wiederholen.");
    forms::ScriptedDialogs dialoge;
    // The workstation name becomes part of the audit line compared further down, so it has to be
    // set before the owner is saved.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
    auto *d = forms::instance<erste_hinweise>();
    d->txt_Firmen_name->setText(QStringLiteral("Laden"));
    d->txt_Firmen_plz->setText(QStringLiteral("8001"));
    d->txt_Firmen_ort->setText(QStringLiteral("Zürich"));
    d->cmd_save_mandant->click();
    d->txt_mitarbeiter_name->setText(QStringLiteral("Anna"));

    // Cancelled at the first or at the second entry: no owner, the page stays open.
    const QString ohne =
        QStringLiteral("Ohne Anmeldekennwort wird der Inhaber nicht angelegt. Anna ist der "
                       "Inhaber dieser Datenbank und meldet sich mit dem Anmeldekennwort an "
                       "seinem Reiter an; bitte legen Sie es fest.");
    // An empty answer stands for a cancelled prompt. The page then shows the note and ends the
    // click, without asking for the repetition.
    dialoge.expectPassword(QString(), kennwortfrage(QStringLiteral("Anna")), titel);
    dialoge.expectMessage(ohne, forms::vbOK, titel);
    d->cmd_save_mitarbeiter->click();
    // Here the first entry is valid and only the repetition is cancelled; a password typed once
    // must not count.
    dialoge.expectPassword(QStringLiteral("geheim1"), kennwortfrage(QStringLiteral("Anna")), titel);
    dialoge.expectPassword(QString(), wiederholen, titel);
    dialoge.expectMessage(ohne, forms::vbOK, titel);
    d->cmd_save_mitarbeiter->click();
    // Closes the cancelled attempts before new expectations are queued on the same object, so a
    // prompt left over from them is not mistaken for a fault in the next part.
    ASSERT_TRUE(dialoge.verify());
    EXPECT_FALSE(d->Picture_Mitarbeiter_create->isHidden());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM PWs")).toInt(), 0);

    // One click covers all of this: after two different entries the page reports it and starts
    // again with the first prompt, not with the repetition, until both entries match.
    dialoge.expectPassword(QStringLiteral("geheim1"), kennwortfrage(QStringLiteral("Anna")), titel);
    dialoge.expectPassword(QStringLiteral("geheim2"), wiederholen, titel);
    dialoge.expectMessage(QStringLiteral("Die beiden Eingaben stimmen nicht überein. Bitte das "
                                         "Anmeldekennwort noch einmal eingeben."),
                          forms::vbOK, titel);
    dialoge.expectPassword(QStringLiteral("geheim1"), kennwortfrage(QStringLiteral("Anna")), titel);
    dialoge.expectPassword(QStringLiteral("geheim1"), wiederholen, titel);
    d->cmd_save_mitarbeiter->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(d->Picture_konfiguration_zeigen->isHidden());

    const int anna = wert(QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Inhaber = 1")).toInt();
    ASSERT_GT(anna, 0);
    // The stored value is checked with kennwort_pruefen() instead of being compared as text, so
    // the test does not depend on the stored form. The row carries PW_Mandant_ID 0, not the ID of
    // the company made above.
    EXPECT_TRUE(people::kennwort_pruefen(
        QStringLiteral("geheim1"),
        wert(QStringLiteral("SELECT PW_Mitarbeiter_login FROM PWs WHERE PW_Mandant_ID = 0"))
            .toString()));
    EXPECT_EQ(pws_pruefen::inhaber_gesichert(), true);
    EXPECT_EQ(wert(QStringLiteral("SELECT Eingriff FROM Eingriffsprotokoll")).toString(),
              QStringLiteral("Inhaber der Datenbank in den ersten Schritten angelegt: Mitarbeiter "
                             "Anna (ID %1), Anmeldekennwort am Arbeitsplatz KASSE-1 festgelegt")
                  .arg(anna));
    // Without a password the function itself makes nothing either.
    QString fehler;
    {
        // With both tables empty the next employee would again be the first one and so the owner,
        // which is the case that needs a password. The block closes this connection before the
        // function is called.
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("DELETE FROM PWs"));
        c.Execute(QStringLiteral("DELETE FROM Mitarbeiter"));
    }
    EXPECT_EQ(erste_schritte::mitarbeiter_anlegen(QStringLiteral("Bea"), QString(), fehler),
              erste_schritte::Ergebnis::fehler);
    EXPECT_EQ(fehler, QStringLiteral("Der Inhaber braucht ein Anmeldekennwort."));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 0);
}

TEST(ErsteSchritte, RestartReleasesThePortsBeforeTheNewInstanceStarts)
{
    // Takes the request to end the program during the test, so that it can be asked for
    // afterwards; it has to exist before neu_starten() runs.
    testenv::ErwartetesProgrammende ende;
    QStringList ablauf;
    erste_schritte::Neustart n;
    // The three steps are replaced by functions that only note their turn, so no port is released
    // and no second program is started.
    n.schnittstellen_freigeben = [&] {
        ablauf << "freigeben";
    };
    n.starten = [&](const QString &programm, const QStringList &argumente) {
        EXPECT_FALSE(programm.isEmpty());
        EXPECT_TRUE(argumente.isEmpty());
        ablauf << "starten";
        // Reports a successful start, after which the windows are unloaded and the program ends.
        return true;
    };
    n.fenster_entladen = [&](const QString &ausser) {
        EXPECT_EQ(ausser, QStringLiteral("erste_hinweise"));
        // The end may be requested only after the windows had their turn to unload. The exception
        // thrown below must neither leave neu_starten() nor keep that request from coming.
        EXPECT_FALSE(ende.angefordert());
        ablauf << "entladen";
        throw std::runtime_error("egal"); // the end comes anyway
    };
    erste_schritte::neu_starten(n, QStringLiteral("erste_hinweise"));
    EXPECT_EQ(ablauf, (QStringList {"freigeben", "starten", "entladen"}));
    EXPECT_TRUE(ende.angefordert());
}

TEST_F(ErsteHinweise, EinMitarbeiterOhneNamenWirdNichtAngelegt)
{
    forms::ScriptedDialogs dialoge;
    auto *d = forms::instance<erste_hinweise>();
    // Each box takes as many characters as its column holds.
    const std::pair<QLineEdit *, int> laengen[] = {
        {d->txt_Firmen_name, 99}, {d->txt_Firmen_strasse, 40}, {d->txt_Firmen_plz, 15},
        {d->txt_Firmen_ort, 30},  {d->txt_Firmen_tel1, 30},    {d->txt_mitarbeiter_name, 30}};
    // The limits have to agree with the column widths: a longer text would be typed and shown, but
    // could not be stored as it stands.
    for (const auto &[box, laenge] : laengen)
        EXPECT_EQ(box->maxLength(), laenge) << box->objectName().toStdString();

    d->txt_Firmen_name->setText(QStringLiteral("Laden"));
    d->txt_Firmen_plz->setText(QStringLiteral("8001"));
    d->txt_Firmen_ort->setText(QStringLiteral("Zürich"));
    d->cmd_save_mandant->click();
    ASSERT_FALSE(d->Picture_Mitarbeiter_create->isHidden());
    // The employee page tells the owner how the database tools open.
    const auto *werkzeuge =
        d->Picture_Mitarbeiter_create->findChild<QLabel *>(QStringLiteral("Label_Werkzeugrecht"));
    // The label is found by its object name, so renaming it in the dialog gives a null pointer
    // here; the test stops before using it.
    ASSERT_NE(werkzeuge, nullptr);
    EXPECT_EQ(werkzeuge->text(),
              QStringLiteral("Die Datenbank-Werkzeuge (Bereinigung, freie SQL-Befehle, Änderungen "
                             "im Datenbank-Explorer, Übernahme nach MariaDB, Datenimport, Löschen "
                             "des Bestandsprotokolls, Einstellungen der "
                             "Datensicherung) bleiben gesperrt, bis "
                             "der Inhaber in der Mitarbeiterverwaltung ein Passwort für "
                             "\"Datenbank Administration\" festgelegt hat."));

    // Blank: the tab would have no caption.
    d->txt_mitarbeiter_name->setText(QStringLiteral("  "));
    dialoge.expectMessage(QStringLiteral("Es muss ein Name angegeben werden!"), forms::vbOK,
                          QStringLiteral("Erste Schritte"));
    d->cmd_save_mitarbeiter->click();
    EXPECT_FALSE(d->Picture_Mitarbeiter_create->isHidden());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")).toInt(), 0);

    // A long name is cut while typing and stored as shown.
    d->txt_mitarbeiter_name->setText(QString(256, QLatin1Char('M')));
    // QLineEdit cuts a text set by code to its maximum length as well: of the 256 letters 30
    // remain, and the prompt must already show the shortened name.
    kennwort_festlegen(dialoge, QString(30, QLatin1Char('M')));
    d->cmd_save_mitarbeiter->click();
    EXPECT_FALSE(d->Picture_konfiguration_zeigen->isHidden());
    EXPECT_EQ(wert(QStringLiteral("SELECT Name FROM Mitarbeiter")).toString(),
              QString(30, QLatin1Char('M')));
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(ErsteHinweise, EigeneMwStSaetzeMuessenZahlenSein)
{
    struct Fall
    {
        QString satz1, satz2;
        QString meldung; // "" when saved
        QString satz2_gespeichert; // the stored form, "." as decimal point
    };
    // Decimal comma and point are both accepted: "2,5" and "2.5" are stored as "2.5". "1.000" may
    // mean 1000 or 1,000, so the user is asked to rewrite it. "1.000,0" can only be 1000, which is
    // a clear number but above 100 and gets the range message.
    const QList<Fall> faelle = {
        {QStringLiteral("zwanzig"), QStringLiteral("7"),
         QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"zwanzig\". Bitte geben Sie dort eine "
                        "Zahl von 0 bis 100 ein.")},
        {QStringLiteral("19"), QString(),
         QStringLiteral("Das Feld \"MwSt. Satz 2\" ist leer. Bitte geben Sie dort eine Zahl von "
                        "0 bis 100 ein.")},
        {QStringLiteral("19 %"), QStringLiteral("7"),
         QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"19 %\". Bitte geben Sie dort eine Zahl "
                        "von 0 bis 100 ein.")},
        {QStringLiteral("150"), QStringLiteral("7"),
         QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"150\". Bitte geben Sie dort eine Zahl "
                        "von 0 bis 100 ein.")},
        {QStringLiteral("8"), QStringLiteral("2.5"), QString(), QStringLiteral("2.5")},
        {QStringLiteral("8"), QStringLiteral("2,5"), QString(), QStringLiteral("2.5")},
        {QStringLiteral("8"), QStringLiteral("1.000"),
         QStringLiteral("Im Feld \"MwSt. Satz 2\" steht \"1.000\". Das ist nicht eindeutig: "
                        "gemeint sein kann 1000 oder 1,000. Bitte schreiben Sie die Zahl ohne "
                        "Punkt (1000) oder mit Komma (1,000).")},
        {QStringLiteral("8"), QStringLiteral("1.000,0"),
         QStringLiteral("Im Feld \"MwSt. Satz 2\" steht \"1.000,0\". Bitte geben Sie dort eine "
                        "Zahl von 0 bis 100 ein.")},
        {QStringLiteral("19"), QStringLiteral("7,5"), QString(), QStringLiteral("7.5")},
        {QStringLiteral("20"), QStringLiteral("10"), QString(), QStringLiteral("10")},
    };
    firma_anlegen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.satz1.toStdString() + " / " + f.satz2.toStdString());
        // Empties the settings left by the round before, so that the count of 0 after a refusal
        // shows that this round wrote nothing.
        ausfuehren(QStringLiteral("DELETE FROM configs"));
        forms::ScriptedDialogs dialoge;
        if (f.meldung.isEmpty())
            dialoge.expectMessage(mwst_gespeichert);
        else
            dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("Erste Schritte"));
        auto *d = forms::instance<erste_hinweise>();
        // The typed rates count only with this choice; with another one the boxes would not be
        // used and no entry would be refused.
        d->Option_MwSt_Satz_Vorgabe(3)->setChecked(true);
        d->MwSt_Satz_1->setText(f.satz1);
        d->MwSt_Satz_2->setText(f.satz2);
        d->cmd_save_MWSt->click();
        EXPECT_TRUE(dialoge.verify());
        // Exactly one message, either the refusal or the note about the save. The test stops
        // otherwise, because front() below needs an entry.
        ASSERT_EQ(dialoge.shown().size(), 1u);
        if (f.meldung.isEmpty()) {
            // The first rate is compared as typed, since in the saved cases it is a whole number
            // that reads the same when stored. Only the second one changes its form, such as "7,5"
            // to "7.5".
            EXPECT_EQ(Public::mwst_einstellung_lesen(),
                      (Public::MwStEinstellung {3, f.satz1, f.satz2_gespeichert}));
        } else {
            EXPECT_EQ(dialoge.shown().front().text, f.meldung);
            // Nothing written, the typed rates stay.
            EXPECT_TRUE(
                text::Val(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM configs")))
                == 0);
            EXPECT_EQ(d->MwSt_Satz_1->text(), f.satz1);
        }
        keine_mwst_in_der_config_ini();
        d->Unload();
    }
}

// The first-steps dialog in a running main window of a new installation.
class ErsteHinweiseImHauptfenster : public HauptfensterTest
{
protected:
    // The same wording as kennwortfrage() in the other fixture, which is protected there and not
    // reachable from this class. A change to the prompt has to be made in both.
    static QString ErsteHinweise_kennwortfrage(const QString &name)
    {
        return name
            + QStringLiteral(" wird der Inhaber dieser Datenbank. Bitte legen Sie jetzt das "
                             "Anmeldekennwort von ")
            + name + QStringLiteral(" fest; damit meldet sich ") + name
            + QStringLiteral(" an seinem Reiter an.");
    }
};

TEST_F(ErsteHinweiseImHauptfenster, DerNeueMitarbeiterKannSichOhneNeustartAnmelden)
{
    // Cleared before the window starts, so that it comes up as in a new installation, with one tab
    // for making an employee besides the first.
    Hauptfenster::AKT_MANDANT_ID = 0;
    Start_Form *f = starten();
    ASSERT_EQ(f->Tab_Mitarbeiter->count(), 2);
    EXPECT_EQ(f->Tab_Mitarbeiter->tabText(1), QStringLiteral("neuen Mitarbeiter anlegen."));

    auto *d = forms::instance<::erste_hinweise>();
    d->txt_Firmen_name->setText(QStringLiteral("Laden"));
    d->txt_Firmen_plz->setText(QStringLiteral("8001"));
    d->txt_Firmen_ort->setText(QStringLiteral("Zürich"));
    d->cmd_save_mandant->click();
    d->txt_mitarbeiter_name->setText(QStringLiteral("Lea"));
    // She sets her log-on password: the owner is made with it.
    dialoge.expectPassword(QStringLiteral("lea1"),
                           ErsteHinweise_kennwortfrage(QStringLiteral("Lea")),
                           QStringLiteral("Anmeldekennwort des Inhabers"));
    dialoge.expectPassword(QStringLiteral("lea1"),
                           QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung wiederholen."),
                           QStringLiteral("Anmeldekennwort des Inhabers"));
    d->cmd_save_mitarbeiter->click();

    const int lea =
        wert(QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Name = ?"), {QStringLiteral("Lea")})
            .toInt();
    ASSERT_GT(lea, 0);
    // Her tab is there at once, nobody is logged on yet.
    const int tab = reiter_von(f, lea);
    // Her tab takes the place of the one for making an employee, so the index is 1 and the number
    // of tabs stays at 2.
    ASSERT_EQ(tab, 1);
    EXPECT_EQ(f->Tab_Mitarbeiter->count(), 2);
    EXPECT_EQ(f->Tab_Mitarbeiter->tabText(tab), QStringLiteral("Lea"));
    // The first tab stays selected: making the owner does not log her on, although she has just
    // typed her password.
    EXPECT_EQ(f->Tab_Mitarbeiter->currentIndex(), 0);
    EXPECT_EQ(Mitarbeiter::Anzahl_Mitarbeiter, 1);

    // A click on it logs her on with her password, and the "Intern" windows let her in.
    kennwoerter.push_back(QStringLiteral("lea1"));
    // The click asks for the password and gets the answer queued just before it, so the two lines
    // must stay in this order.
    klicken(f, tab);
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), lea);
    EXPECT_EQ(f->lbl_Mitarbeiter_Name->text(), QStringLiteral("Lea"));
    EXPECT_EQ(f->lbl_Mitarbeiter_ID->text(), QString::number(lea));
    // No further password is queued for these two calls: being logged on as the owner has to be
    // enough.
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Mitarbeiterverwaltung")));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Mandantenverwaltung")));
    EXPECT_TRUE(dialoge.verify());
}

// Showing the dialog takes no mouse, and dragging on the header strip moves the dialog, never
// the strip inside it.
TEST_F(ErsteHinweiseImHauptfenster, KopfleisteZiehtDenDialogNichtDieLeiste)
{
    Hauptfenster::AKT_MANDANT_ID = 0;
    starten();
    auto *d = forms::instance<::erste_hinweise>();
    d->Show();
    ASSERT_TRUE(d->isVisible());
    // If a widget held the mouse after Show(), clicks meant for other windows of the program would
    // go to it.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // pos() is relative to the parent, so it stays the same when the whole dialog moves and
    // changes only if the strip is shifted inside it.
    const QPoint leiste = d->Picture7->pos();
    auto maus = [&](QEvent::Type art, QPoint global, Qt::MouseButtons knoepfe) {
        // Worked out anew for each event, because the dialog may have moved since the last one and
        // the same screen point then lies elsewhere on the strip.
        const QPoint lokal = d->Picture7->mapFromGlobal(global);
        QMouseEvent e(art, lokal, lokal, global, Qt::LeftButton, knoepfe, Qt::NoModifier);
        QCoreApplication::sendEvent(d->Picture7, &e);
    };
    const QPoint griff = d->Picture7->mapToGlobal(QPoint(20, 10));
    // Puts the real pointer on the grip too, so that code asking QCursor for the position agrees
    // with the events sent.
    QCursor::setPos(griff);
    maus(QEvent::MouseMove, griff, Qt::LeftButton);
    // Moves 7 to the left and 30 down, two different distances with different signs, so a shift of
    // the strip along either axis would show in its position.
    maus(QEvent::MouseMove, griff + QPoint(-7, 30), Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, griff + QPoint(-7, 30), Qt::NoButton);
    EXPECT_EQ(d->Picture7->pos(), leiste);
}
