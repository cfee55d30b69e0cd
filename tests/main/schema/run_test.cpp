// The schema-check window: a run creates the tables of all 25 modules while it shows each
// module's name and the progress, a second run changes nothing, a failing module does not stop
// the run, a second request during a run starts nothing, and the window closes itself.

#include "controls/progressbar/QXprogressBar.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/schema/lauf_fixture.h"
#include "tests/main/schema/revisionsmeldungen.h"

namespace lauf_test {

// Holds copies of the texts and the value, because the window overwrites them with the next step.
struct Schrittbild
{
    QString pruefText;
    QString detail;
    int wert;
};

// Records what the window shows after each step.
struct Aufzeichnung
{
    std::vector<Schrittbild> schritte;
    Aufzeichnung()
    {
        // The observer is set on the window class, not on one window, and keeps the address of
        // this object. An Aufzeichnung must therefore not be copied or moved, and should exist
        // before the run starts.
        PRUEF_DB_ALLE_DATENBANKEN::setBeobachter([this](PRUEF_DB_ALLE_DATENBANKEN &f, int k) {
            // Steps count from 1 and arrive without gaps or repeats: the first call finds an empty
            // list and must bring k = 1.
            EXPECT_EQ(k, int(schritte.size()) + 1);
            schritte.push_back(
                {f.Label_PruefText->text(), f.Lbl_Detail->text(), f.QXprogressBar1->Value()});
        });
    }
    // Takes the observer out before the list it writes to is gone.
    ~Aufzeichnung() { PRUEF_DB_ALLE_DATENBANKEN::setBeobachter({}); }
};

// In the order of the run; step k shows entry k - 1. The last three steps show the same name, so
// the position counts here and the entries are not unique.
const QStringList modulnamen = {
    "DB_pruef_ueberweisungen",
    "pruef_DB_Artikelverwaltung",
    "pruef_DB_Bestellung",
    "pruef_DB_Datenbank_Einstellungen",
    "pruef_DB_Kunden",
    "pruef_DB_Lieferanten",
    "pruef_DB_Lieferschein",
    "pruef_DB_Mandanten",
    "pruef_DB_Mitarbeiter",
    "pruef_DB_Rechnung",
    "pruef_DB_Verkauf",
    "pruef_DB_Abschluss",
    "DB_pruef_Abfragen",
    "pruef_DB_Druckausgabe",
    "pruef_DB_E_MAIL_Postausgang",
    "pruef_DB_Aktion_Status",
    "pruef_DB_Artikel_Lager",
    "pruef_DB_Terminkalender",
    "pruef_DB_Kassenbuch",
    "pruef_DB_Bonuspraemie",
    "pruef_DB_angebote_auftraege",
    "pruef_DB_Inventur",
    "pruef_DB_Datenexport",
    "pruef_DB_Datenexport",
    "pruef_DB_Datenexport",
};

// Every table of every module, for company 1.
QVector<schema::Tabelle> alle_tabellen()
{
    // The order of the modules does not matter to the caller, which sorts the table names before
    // comparing them.
    QVector<schema::Tabelle> t;
    t += DB_pruef_ueberweisungen::tabellen();
    t += pruef_DB_Artikelverwaltung::tabellen();
    t += pruef_DB_Bestellung::tabellen();
    t += pruef_DB_Datenbank_Einstellungen::tabellen();
    t += pruef_DB_Kunden::tabellen();
    t += pruef_DB_Lieferanten::tabellen();
    t += pruef_DB_Lieferschein::tabellen();
    t += pruef_DB_Mandanten::tabellen();
    t += pruef_DB_Mitarbeiter::tabellen();
    t += pruef_DB_Rechnung::tabellen();
    t += pruef_DB_Verkauf::tabellen();
    // The tables of the closings, like the cash book below, are defined per company and need its
    // number.
    t += pruef_DB_Abschluss::tabellen(1);
    t += DB_pruef_Abfragen::tabellen();
    t += pruef_DB_Druckausgabe::tabellen();
    t += pruef_DB_E_MAIL_Postausgang::tabellen();
    t += pruef_DB_Aktion_Status::tabellen();
    t += pruef_DB_Artikel_Lager::tabellen();
    t += pruef_DB_Terminkalender::tabellen();
    t += pruef_DB_Kassenbuch::tabelle(1);
    t += pruef_DB_Bonuspraemie::tabellen();
    t += pruef_DB_angebote_auftraege::tabellen();
    t += pruef_DB_Inventur::tabellen();
    t += pruef_DB_Datenexport::tabellen();
    t += pruef_DB_language::tabellen();
    t += pruef_DB_tickets::tabellen();
    return t;
}

} // namespace lauf_test

using namespace lauf_test;

TYPED_TEST_SUITE(LaufTest, Arten);

TYPED_TEST(LaufTest, LaufLegtAlleTabellenAnUndZeigtModulUndFortschritt)
{
    Aufzeichnung aufzeichnung;
    {
        forms::ScriptedDialogs keine_meldung;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    }

    // Has to be an ASSERT, since the loop reads all 25 entries by index.
    ASSERT_EQ(aufzeichnung.schritte.size(), 25u);
    for (int k = 1; k <= 25; ++k) {
        const Schrittbild &bild = aufzeichnung.schritte[k - 1];
        EXPECT_EQ(bild.pruefText, QStringLiteral("Datenbanken"));
        EXPECT_EQ(bild.detail, modulnamen[k - 1]) << "Schritt " << k;
        // 25 steps of 4 each: step 3 shows 12, step 25 shows 100.
        EXPECT_EQ(bild.wert, 4 * k);
    }

    const auto k = this->katalog();
    QStringList erwartet;
    for (const schema::Tabelle &t : alle_tabellen()) {
        erwartet << t.name.toLower();
        QStringList soll, ist;
        for (const schema::Spalte &s : t.spalten)
            soll << s.name.toLower();
        // The catalogue also reports the ID column, which the definitions do not list, so it is
        // left out. The lists are compared unsorted, so the order of the columns counts as well.
        for (const ado::ColumnInfo &c : k.spalten.value(t.name.toLower()))
            if (c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                ist << c.name.toLower();
        EXPECT_EQ(ist, soll) << qPrintable(t.name);
    }
    // The core's number counters and booking keys come with the settings tables (their
    // columns: test_core).
    erwartet << QStringLiteral("nummernvergabe") << QStringLiteral("buchungsschluessel");
    erwartet.sort();
    // Compares the whole list, so a table too many fails the test just like a missing one.
    EXPECT_EQ(k.tabellen, erwartet);

    // Still on screen; its timer closes it.
    ASSERT_TRUE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
    auto *fenster = forms::instance<PRUEF_DB_ALLE_DATENBANKEN>();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Einstellungen prüfen"));
    EXPECT_TRUE(fenster->Timer1->isActive());
    // In milliseconds; FensterSchliesstSichNachDemLauf chooses its waiting times to suit this
    // value.
    EXPECT_EQ(fenster->Timer1->interval(), 1200);
    EXPECT_EQ(fenster->QXprogressBar1->MAX(), 100);
}

TYPED_TEST(LaufTest, ZweiterLaufAendertNichtsUndZeigtNichts)
{
    // The schema is complete before the snapshot, so every difference found afterwards comes from
    // the run through the window.
    this->schema_aufbauen();
    const auto vorher = this->katalog();
    Aufzeichnung aufzeichnung;
    {
        forms::ScriptedDialogs keine_meldung;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    }
    EXPECT_EQ(aufzeichnung.schritte.size(), 25u);
    const auto nachher = this->katalog();
    EXPECT_EQ(nachher.tabellen, vorher.tabellen);
    EXPECT_EQ(nachher.indexe, vorher.indexe);
    for (const QString &t : vorher.tabellen) {
        // Name and short type form are joined into one text per column, so a renamed, retyped,
        // moved, added or dropped column shows up in the same comparison.
        QStringList a, b;
        for (const ado::ColumnInfo &c : vorher.spalten.value(t))
            a << c.name + spaltenvergleich::grob(c);
        for (const ado::ColumnInfo &c : nachher.spalten.value(t))
            b << c.name + spaltenvergleich::grob(c);
        EXPECT_EQ(b, a) << qPrintable(t);
    }
}

// A module that fails shows its one box; the run goes on with the next module.
TYPED_TEST(LaufTest, FehlerEinesModulsHaeltDenLaufNichtAuf)
{
    // Makes the module for Lieferanten, the sixth of the run, fail with the one box expected
    // below.
    this->art.sicht_anlegen(QStringLiteral("Lieferanten"));
    Aufzeichnung aufzeichnung;
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(this->sicht_fehlerkasten(pruef_DB_Lieferanten::tabellen(),
                                                       QStringLiteral("Lieferanten")),
                              forms::vbOK, QStringLiteral("Fehler"));
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    }
    // The failed module counts as a step too, so the progress still reaches 100.
    ASSERT_EQ(aufzeichnung.schritte.size(), 25u);
    EXPECT_EQ(aufzeichnung.schritte.back().wert, 100);
    const auto k = this->katalog();
    // A sample of the tables created after the failure; lieferschein belongs to the seventh step,
    // directly behind the failing one.
    for (const char *t : {"lieferschein", "tickets", "ticket_bemerkungen", "kassenbuch1", "xbon1"})
        EXPECT_TRUE(k.tabellen.contains(QString::fromLatin1(t))) << t;
}

// Requests that arrive through pending events while a run is in progress start nothing: showing
// the window again, calling the run again, a second window, closing the window.
TYPED_TEST(LaufTest, ZweiterLaufWaehrendEinesLaufsStartetNicht)
{
    int schritte = 0;
    bool einmal = false;
    // The observer is called in the middle of the run, which makes it the place to issue the
    // further requests. If one of them did start a run, its steps would be counted here too and
    // the total would exceed 25.
    PRUEF_DB_ALLE_DATENBANKEN::setBeobachter([&](PRUEF_DB_ALLE_DATENBANKEN &f, int k) {
        ++schritte;
        if (k != 3 || einmal)
            return;
        // Set before the requests, so that a nested run reaching step 3 could not issue them again
        // without end.
        einmal = true;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        f.Update_Datenbank();
        auto *zweites = new PRUEF_DB_ALLE_DATENBANKEN;
        zweites->Load();
        // The second window did not start a run and can be closed, while the running one refuses
        // to close.
        EXPECT_TRUE(zweites->Unload());
        EXPECT_FALSE(f.Unload(forms::vbFormControlMenu));
        // Still the value of step 3 (3 times 4), so none of the requests moved or reset the
        // progress.
        EXPECT_EQ(f.QXprogressBar1->Value(), 12);
    });
    {
        forms::ScriptedDialogs keine_meldung;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    }
    EXPECT_TRUE(einmal);
    EXPECT_EQ(schritte, 25);
    // Shown again while it waits for its timer: no second run.
    PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    EXPECT_EQ(schritte, 25);
}

TYPED_TEST(LaufTest, FensterSchliesstSichNachDemLauf)
{
    this->schema_aufbauen();
    {
        forms::ScriptedDialogs keine_meldung;
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        // Shorter than the timer's 1.2 seconds, so the window must still be there.
        Public::warten(0.8f);
        EXPECT_TRUE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
        // Waits in steps of 0.1 seconds, at most 5 seconds in all, and stops as soon as the window
        // is gone. A slow machine gets more time without slowing down the normal case.
        for (int i = 0; i < 50 && forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>(); ++i)
            Public::warten(0.1f);
    }
    EXPECT_FALSE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
}

// A statement that fails on an empty database, answered Yes: the window builds the schema, the
// revisions raise it from 0 to 14, and the statement runs at the second attempt.
TYPED_TEST(LaufTest, FehlgeschlagenerBefehlPrueftUndAktualisiertDieDatenbank)
{
    schema::einrichten();
    // The table does not exist yet, so the first attempt has to fail.
    const QString befehl = QStringLiteral("insert into Lieferanten (Lieferant_Nr) values ('L1')");
    const ado::Error fehler = meldungstexte::fehler_von(befehl);
    ASSERT_NE(fehler.number, 0);
    QString ergebnis;
    {
        forms::ScriptedDialogs dialoge;
        // Yes is the answer that leads to the schema check and the second attempt; the two
        // messages of the revision run follow from it.
        dialoge.expectMessage(meldungstexte::eingabe_nicht_gespeichert(befehl, fehler.description),
                              forms::vbYes, QStringLiteral("Fehler"));
        // The new database starts at revision 0, below every revision with a hint, so the closing
        // message contains all of them and has no title of its own.
        dialoge.expectMessage(revisionsmeldungen::ankuendigung(0), forms::vbOK,
                              QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(revisionsmeldungen::schlussmeldung(0), forms::vbOK,
                              revisionsmeldungen::schlusstitel(0));
        ergebnis = Public::Datenbank_schreiben(befehl);
    }
    // Takes the schema check out again, so that a failing statement in a later test does not
    // trigger it.
    Public::schemapruefung_registrieren({});
    EXPECT_EQ(ergebnis, QString());
    // Exactly one row: the failed attempt left nothing behind and the statement was not carried
    // out twice.
    EXPECT_EQ(this->abfragen(QStringLiteral("select Lieferant_Nr from Lieferanten")).size(), 1);
    // Only one row here, since no workstation has been entered as in revision_speichern().
    EXPECT_EQ(this->abfragen(QStringLiteral("select DB_Version from Datenbank_Version")),
              (QVector<QVariantList> {{qint64(16)}}));
}
