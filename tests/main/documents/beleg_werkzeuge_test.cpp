/*
 * Checks the tools that lead from a document to other windows and to auction web pages. Nothing
 * external is started: window calls, menu checks and URLs go through replaceable hooks, and the
 * tests put recorders there that fill string lists for comparison. The hooks are global state, so
 * whoever replaces one keeps the previous value and puts it back before its recorder goes away.
 * Message boxes are scripted ahead of the call that raises them and settled with verify(). The
 * fixture tests click real buttons on manager windows filled from a small database and run once
 * per database kind.
 */
#include "main/core/auktion_seiten.h"
#include "main/core/dateien.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/Zahlungseingaenge.h"
#include "main/documents/beleg_werkzeuge.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace rechnungtest {

// The tools' reach into other windows, recorded; the menu checks answer as the test says.
struct Werkzeugattrappe
{
    // Read at the moment of each check, not at construction, so a test can still change the answer
    // after creating the object.
    bool erlaubt = true;
    // Keeps call order and repeats. The tests compare the whole list, so a check made twice or in
    // the wrong order fails as well as a missing one.
    QStringList geprueft;
    QStringList gezeigt;
    // Must be taken before the constructor body installs the recorder; the member initializer
    // guarantees that, since it runs first.
    belege::Werkzeugumgebung vorher = belege::werkzeugumgebung();
    Werkzeugattrappe()
    {
        belege::Werkzeugumgebung u;
        // The hooks capture this, so the recorder must stay at its address for as long as it is
        // installed. That is why copying is deleted below.
        u.menueintrag_pruefen = [this](const QString &menu) {
            geprueft << menu;
            return erlaubt;
        };
        u.kunde_zeigen = [this](qint64 kunde) {
            gezeigt << QStringLiteral("Kunde %1").arg(kunde);
        };
        u.artikel_zeigen = [this](const QString &nr) {
            gezeigt << QStringLiteral("Artikel ") + nr;
        };
        u.zahlungen_zeigen = [this](const QString &name) {
            gezeigt << QStringLiteral("Zahlungen ") + name;
        };
        u.aktion_status_zeigen = [this](qint64 kunde) {
            gezeigt << QStringLiteral("Status %1").arg(kunde);
        };
        // The three numbers are joined by slashes, customer first. The letter for invoice 9
        // without a delivery note is recorded as "Brief <customer>/9/0".
        u.texteditor_zeigen = [this](qint64 kunde, qint64 rechnung, qint64 lieferschein) {
            gezeigt << QStringLiteral("Brief %1/%2/%3").arg(kunde).arg(rechnung).arg(lieferschein);
        };
        belege::werkzeugumgebung_setzen(u);
    }
    // Restores instead of clearing, so recorders can be nested or follow one another, as in the
    // table test, where one is created per row.
    ~Werkzeugattrappe() { belege::werkzeugumgebung_setzen(vorher); }
    Werkzeugattrappe(const Werkzeugattrappe &) = delete;
    Werkzeugattrappe &operator=(const Werkzeugattrappe &) = delete;
};

// Each tool that opens a module window makes that window's menu checks first and opens nothing
// when they refuse; the checks come after the tool's own tests of its input, the action log has
// none.
TEST(Belegwerkzeuge, FensterNurNachDenPruefungenIhresMenueeintrags)
{
    const struct
    {
        const char *name;
        // Stored as a callable because the tool may run only after the row's recorder and message
        // script are in place.
        std::function<void()> werkzeug;
        bool erlaubt;
        QStringList geprueft;
        QStringList gezeigt;
        const char *meldung; // "" for none
        const char *titel;
    } faelle[] = {
        {"Kunde",
         [] { belege::kunde_oeffnen(7); },
         true,
         {belege::menue_kunden},
         {QStringLiteral("Kunde 7")},
         "",
         ""},
        {"Kunde verweigert",
         [] { belege::kunde_oeffnen(7); },
         false,
         {belege::menue_kunden},
         {},
         "",
         ""},
        {"ohne Kunde", [] { belege::kunde_oeffnen(0); }, true, {}, {}, "", ""},
        {"Artikel",
         [] { belege::artikel_oeffnen(QStringLiteral("A-1")); },
         true,
         {belege::menue_artikel},
         {QStringLiteral("Artikel A-1")},
         "",
         ""},
        {"Artikel verweigert",
         [] { belege::artikel_oeffnen(QStringLiteral("A-1")); },
         false,
         {belege::menue_artikel},
         {},
         "",
         ""},
        {"ohne Artikel",
         [] { belege::artikel_oeffnen(QString()); },
         true,
         {},
         {},
         "Wählen Sie zuerst einen Artikel, indem Sie in eine Position in der Artikelliste der "
         "aktuellen Rechnung anklicken!",
         ""},
        {"Zahlungen",
         [] { belege::zahlungen_des_kunden(7, QStringLiteral("Meier")); },
         true,
         {belege::menue_zahlungen},
         {QStringLiteral("Zahlungen Meier")},
         "",
         ""},
        {"Zahlungen verweigert",
         [] { belege::zahlungen_des_kunden(7, QStringLiteral("Meier")); },
         false,
         {belege::menue_zahlungen},
         {},
         "",
         ""},
        {"Zahlungen ohne Name",
         [] { belege::zahlungen_des_kunden(7, QString()); },
         true,
         {belege::menue_zahlungen},
         {},
         "Es wurde kein gültiger Name ausgewählt.",
         "Abbruch"},
        {"Zahlungen ohne Kunde",
         [] { belege::zahlungen_des_kunden(0, QStringLiteral("Meier")); },
         true,
         {},
         {},
         "",
         ""},
        {"Lieferscheine verweigert",
         [] { belege::lieferscheine_des_kunden(QStringLiteral("M")); },
         false,
         {belege::menue_lieferscheine},
         {},
         "",
         ""},
        {"Rechnungen verweigert",
         [] { belege::rechnungen_des_kunden(QStringLiteral("M")); },
         false,
         {belege::menue_rechnungen},
         {},
         "",
         ""},
        {"Rechnungen ohne Name",
         [] { belege::rechnungen_des_kunden(QString()); },
         true,
         {},
         {},
         "Bitte wählen Sie zuerst einen Namen an.",
         "Fehler"},
        {"Aktionsprotokoll",
         [] { belege::aktion_status_oeffnen(0); },
         false,
         {},
         {QStringLiteral("Status 0")},
         "",
         ""},
    };
    // The rows also fix the order inside a tool. The payments tool tests the customer id before
    // the menu check (id 0 records no check) but the name after it (an empty name records the
    // check and then gives the message). The invoice tool tests the name first, so its empty name
    // records nothing.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new recorder for each row starts with empty lists and is removed at the end of the
        // pass, so no row sees the calls of the one before.
        Werkzeugattrappe w;
        w.erlaubt = f.erlaubt;
        forms::ScriptedDialogs dialoge;
        // The title counts only together with a text. A row with an empty text scripts no message
        // at all.
        if (*f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK,
                                  QString::fromUtf8(f.titel));
        f.werkzeug();
        EXPECT_EQ(w.geprueft, f.geprueft);
        EXPECT_EQ(w.gezeigt, f.gezeigt);
        EXPECT_TRUE(dialoge.verify());
        // The two managers are opened directly and not through a hook, so the recorder cannot see
        // them. Asking isInstanceLoaded is the way to tell, because forms::instance would itself
        // create the window.
        EXPECT_FALSE(forms::isInstanceLoaded<Rechnungsverwaltung>());
        EXPECT_FALSE(forms::isInstanceLoaded<Lieferscheinverwaltung>());
    }
    // Without the main window's checks nothing opens.
    belege::Werkzeugumgebung leer;
    // Only kunde_zeigen is set and menueintrag_pruefen stays empty. Customer 7 is the id that
    // opens a window in the first row, so the absent check is the only reason for nothing to open.
    bool gezeigt = false;
    leer.kunde_zeigen = [&](qint64) {
        gezeigt = true;
    };
    // No recorder object is alive here, so saving and restoring is done by hand. The hook refers
    // to a local variable and must not remain installed after the test.
    const belege::Werkzeugumgebung vorher = belege::werkzeugumgebung();
    belege::werkzeugumgebung_setzen(leer);
    belege::kunde_oeffnen(7);
    belege::werkzeugumgebung_setzen(vorher);
    EXPECT_FALSE(gezeigt);
}

// The marketplace pages open with the value percent-encoded.
TEST(Belegwerkzeuge, AuktionsseitenMitKodiertemWert)
{
    QStringList geoeffnet;
    // Returning true reports the page as opened. The setter hands back the previous opener, which
    // is kept for the restore below.
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &url) {
        // FullyEncoded keeps the percent sequences in the text. Qt's default form would show %20
        // as a blank again and hide whether the value had been encoded.
        geoeffnet << url.toString(QUrl::FullyEncoded);
        return true;
    });
    forms::ScriptedDialogs dialoge;
    // Each special character matters: ä becomes its two UTF-8 bytes %C3%A4, the blank %20, &
    // becomes %26 and = becomes %3D. Left as it is, the & would end the user id and start a
    // parameter x.
    auktion::auktion_bewertungen_zeigen(QStringLiteral("käu fer&x=1"));
    // An empty item number is allowed for a rating: the page opens with "item=" at the end and no
    // warning comes.
    auktion::auktion_bewertung_abgeben(QStringLiteral("kaeufer"), QString());
    auktion::auktion_suche_starten(QStringLiteral("rote Schraube"));
    // The message has to be scripted before the call that raises it. The two calls with an empty
    // value open no page, so three URLs remain for five calls.
    dialoge.expectMessage(auktion::artikel_nr_fehlt_text);
    auktion::auktion_artikel_zeigen(QString());
    dialoge.expectMessage(auktion::mitglied_fehlt_text);
    auktion::auktion_mich_seite_zeigen(QString());
    // The opener writes to a local list by reference, so it is taken out before the list goes out
    // of scope.
    Public::dateioeffner_setzen(vorher);
    EXPECT_EQ(geoeffnet,
              (QStringList {QStringLiteral("https://feedback.ebay.de/aw-cgi/eBayISAPI.dll?"
                                           "ViewFeedback&userid=k%C3%A4u%20fer%26x%3D1"),
                            QStringLiteral("https://feedback.ebay.de/ws/eBayISAPI.dll?"
                                           "LeaveFeedbackShow&useridto=kaeufer&item="),
                            QStringLiteral("https://shop.ebay.de/rote%20Schraube")}));
    EXPECT_TRUE(dialoge.verify());
}

// Invoice 8 of Meier (member name "meier_de", one line with item number 4711) and his delivery
// note 3; invoice 9 of the second customer ("O'Brien"), whose member name is empty.
template<typename Art> class Belegwerkzeugfenster : public Belegdatenbank<Art>
{
protected:
    // The base class runs first because the rows below need the customer ids meier and schulze.
    // Inherited names are written with this-> since the base depends on the template parameter.
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        const belege::Belegsorte &r = belege::rechnungen();
        // Invoice 8 has the later date. The tests rely on it being current after loading and on
        // invoice 9 being one step further.
        this->kopf(r, 8, 1, QStringLiteral("OFFEN"), this->meier,
                   QStringLiteral("2026-12-05 09:00:00"));
        this->kopf(r, 9, 1, QStringLiteral("OFFEN"), this->schulze,
                   QStringLiteral("2026-12-01 09:00:00"));
        this->kopf(belege::lieferscheine(), 3, 1, QStringLiteral("OFFEN"), this->meier);
        this->ausfuehren(QStringLiteral("UPDATE Kunden SET Name_spez_Name = 'meier_de' WHERE "
                                        "ID = %1")
                             .arg(this->meier));
        // An empty name on an existing customer is a different case from having no document: the
        // first makes the buttons warn, the second leaves them silent.
        this->ausfuehren(QStringLiteral("UPDATE Kunden SET Name_spez_Name = '' WHERE ID = %1")
                             .arg(this->schulze));
        // Only the invoice and the item number are set. The article A-1 and the description
        // Schraube that the tests expect come from what the base fixture supplies for a line.
        typename Belegdatenbank<Art>::Zeile z;
        z.rechnung = 8;
        z.verkartikel = QStringLiteral("4711");
        this->zeile(z);
        vorher_ = Public::dateioeffner_setzen([this](const QUrl &url) {
            geoeffnet << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    // Also covers tests that leave windows open or stop at a failed ASSERT. The managers are
    // unloaded before the base fixture is torn down, so none carries over into the next test. The
    // cast yields null for other forms, which are left alone.
    void TearDown() override
    {
        Public::dateioeffner_setzen(vorher_);
        for (forms::Form *f : forms::loadedForms())
            if (qobject_cast<belege::Belegverwaltung *>(f))
                f->Unload();
        Belegdatenbank<Art>::TearDown();
    }

    QStringList geoeffnet;

private:
    // Set in daten_anlegen and used in TearDown; the opener in between captures this and must not
    // outlive the fixture.
    Public::Oeffner vorher_;
};

// Every TYPED_TEST below runs once for each type in Datenbankarten; Artname supplies the names of
// the variants.
TYPED_TEST_SUITE(Belegwerkzeugfenster, Datenbankarten, Artname);

// The buyer's pages read the member name at the click: a name opens the page, an empty one
// warns, none (no document) does nothing; the item buttons warn until a line was current. The
// frame shows only with the setting.
TYPED_TEST(Belegwerkzeugfenster, Auktionsleiste)
{
    forms::ScriptedDialogs dialoge;
    for (const auto &[wert, sichtbar] :
         {std::pair {"", false}, std::pair {"0", false}, std::pair {"1", true}}) {
        // The setting is written before the window is created, and the window is unloaded at the
        // end of each pass, so the next value meets a newly loaded one. Empty and "0" both hide
        // the frame.
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Check_Zeige_Ebay_tools"),
                                     QString::fromLatin1(wert));
        auto *w = forms::instance<Rechnungsverwaltung>();
        // isHidden tells the frame's own state. isVisible would also be false whenever the window
        // around it is not shown.
        EXPECT_EQ(!w->auktionsleiste.Frame_Ebay_Tools1->isHidden(), sichtbar) << wert;
        w->Unload();
    }
    auto *w = forms::instance<Rechnungsverwaltung>();
    const belege::Auktionsleiste &l = w->auktionsleiste;
    ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
    // The first line is current after the load.
    EXPECT_EQ(w->akt_VerkArtikel_Nr, QStringLiteral("4711"));
    l.cmd_web_artikel->click();
    l.cmd_web_artikel_suche->click();
    l.cmd_web_user_mich_seite->click();
    l.cmd_web_user_bewertung_abgeben->click();
    // Joining with a blank is unambiguous because an encoded URL contains none. The search uses
    // the line's description, while the rating carries both the member name and item number 4711.
    EXPECT_EQ(this->geoeffnet.join(u' ').toStdString(),
              "https://cgi.ebay.de/ws/eBayISAPI.dll?ViewItem&category=26844&item=4711 "
              "https://shop.ebay.de/Schraube https://members.ebay.de/aboutme/meier_de "
              "https://feedback.ebay.de/ws/eBayISAPI.dll?LeaveFeedbackShow&useridto=meier_de&"
              "item=4711");
    // No line current: the item buttons warn.
    w->akt_VerkArtikel_Nr.clear();
    // Both fields are emptied by hand to stand for no current line. The buttons read them at the
    // click, so the window need not be reloaded.
    w->akt_Artikel_Bezeichnung.clear();
    dialoge.expectMessage(auktion::artikel_nr_fehlt_text);
    l.cmd_web_artikel->click();
    dialoge.expectMessage(auktion::bezeichnung_fehlt_text);
    l.cmd_web_artikel_suche->click();
    // Unlike the two item buttons, the rating does not warn without an item number; it opens with
    // an empty item and adds the fifth URL.
    l.cmd_web_user_bewertung_abgeben->click();
    EXPECT_EQ(this->geoeffnet.last(),
              QStringLiteral("https://feedback.ebay.de/ws/"
                             "eBayISAPI.dll?LeaveFeedbackShow&useridto="
                             "meier_de&item="));

    // Schulze's empty member name warns; no document at all does nothing.
    w->Command_weiter_Click();
    ASSERT_EQ(w->akt_Ku_ID(), this->schulze);
    dialoge.expectMessage(auktion::mitglied_fehlt_text);
    l.cmd_web_user_bewertungen->click();
    // A search text that matches nobody leaves the manager without a current document, which shows
    // as customer id 0.
    w->txt_Suchstring->setText(QStringLiteral("niemand"));
    ASSERT_EQ(w->akt_Ku_ID(), 0);
    for (QPushButton *b :
         {l.cmd_web_user_bisherige_mitgliedsnamen, l.cmd_web_user_bewertungen,
          l.cmd_web_user_angebote, l.cmd_web_user_mich_seite, l.cmd_web_user_bewertung_abgeben})
        b->click();
    // Four pages from the first round plus the rating without item. Neither Schulze's empty name
    // nor the five clicks without a document added one.
    EXPECT_EQ(this->geoeffnet.size(), 5);
    EXPECT_TRUE(dialoge.verify());
}

// The side buttons hand the current document's customer, its list name and the position's
// article on; the payments button the name of the list row, not the customer's id. The
// payments window's cross-links filter the two managers by the name.
TYPED_TEST(Belegwerkzeugfenster, SeitenknoepfeReichenDenAktuellenBelegWeiter)
{
    forms::ScriptedDialogs dialoge;
    Werkzeugattrappe attrappe;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // Asserted before the click because click() on a disabled button does nothing, and the list
    // below would then merely lack an entry.
    EXPECT_TRUE(w->seitenknoepfe.Command1->isEnabled());
    w->seitenknoepfe.cmd_Kundenverwaltung->click();
    w->seitenknoepfe.Command1->click();
    w->seitenknoepfe.cmd_Aktion_Status->click();
    EXPECT_TRUE(w->cmd_aktuellen_Artikel_oeffnen->isEnabled());
    w->cmd_aktuellen_Artikel_oeffnen->click();
    EXPECT_EQ(attrappe.gezeigt,
              (QStringList {
                  QStringLiteral("Kunde %1").arg(this->meier), QStringLiteral("Zahlungen Meier"),
                  QStringLiteral("Status %1").arg(this->meier), QStringLiteral("Artikel A-1")}));
    // Four windows but three checks: the action log opens without one.
    EXPECT_EQ(attrappe.geprueft,
              (QStringList {belege::menue_kunden, belege::menue_zahlungen, belege::menue_artikel}));

    // The second customer's invoice has no positions: the article tool warns.
    w->Command_weiter_Click();
    ASSERT_EQ(w->akt_Rechnung_Nr(), 9);
    dialoge.expectMessage(belege::artikel_fehlt_text);
    // The handler is called directly, so the warning is tested whether or not the button is
    // enabled; a click on a disabled one would not reach it.
    w->cmd_aktuellen_Artikel_oeffnen_Click();
    // Still the four entries from before, so the warning opened no article window.
    EXPECT_EQ(attrappe.gezeigt.size(), 4);

    // The letter: the invoice's customer and number; a delivery note adds its own number.
    w->seitenknoepfe.cmd_texteditor->click();
    EXPECT_EQ(attrappe.gezeigt.last(), QStringLiteral("Brief %1/9/0").arg(w->akt_Ku_ID()));
    auto *ls = forms::instance<Lieferscheinverwaltung>();
    EXPECT_EQ(ls->akt_Name(), QStringLiteral("Meier"));
    ls->seitenknoepfe.cmd_texteditor->click();
    EXPECT_EQ(attrappe.gezeigt.last(),
              QStringLiteral("Brief %1/%2/%3")
                  .arg(this->meier)
                  .arg(ls->akt_LS_Rechnung_Nr())
                  .arg(ls->akt_Lieferschein_Nr()));
    // Both managers are closed so that the cross-links below have to open them themselves.
    w->Unload();
    ls->Unload();

    // The apostrophe is the point of this name: put unescaped into an SQL text it would end the
    // literal early. Exactly one row, invoice 9, must be found.
    belege::rechnungen_des_kunden(QStringLiteral("O'Brien"));
    ASSERT_TRUE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    w = forms::instance<Rechnungsverwaltung>();
    EXPECT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 9);
    EXPECT_EQ(w->Combo_suche_in_Spalte->currentText(), QStringLiteral("Name"));
    belege::lieferscheine_des_kunden(QStringLiteral("Meier"));
    ls = forms::instance<Lieferscheinverwaltung>();
    EXPECT_EQ(ls->akt_Lieferschein_Nr(), 3);
    // The tab for all states is selected, so a delivery note is found by name whatever its status.
    EXPECT_EQ(ls->SSTab_LS_Status_Auswahl->currentIndex(), Lieferscheinverwaltung::tab_alle);
    EXPECT_TRUE(dialoge.verify());
}

// After a quote became an invoice, the invoice manager shows that invoice, whatever customer,
// date and status filters it still had.
TYPED_TEST(Belegwerkzeugfenster, NeueRechnungTrotzAltemFilterGezeigt)
{
    forms::ScriptedDialogs dialoge;
    Werkzeugattrappe attrappe;
    // Invoice 10 misses each filter set below: it belongs to Meier and not O'Brien, and its date
    // in December 2026 lies outside 1 to 2 January 2020. It also has the status ERSTELLT, unlike
    // the OPEN ones of the fixture.
    this->kopf(belege::rechnungen(), 10, 1, QStringLiteral("ERSTELLT"), this->meier,
               QStringLiteral("2026-12-06 10:00:00"));
    belege::rechnungen_des_kunden(QStringLiteral("O'Brien"));
    auto *w = forms::instance<Rechnungsverwaltung>();
    w->txt_DATUM_von->setValue(QDate(2020, 1, 1));
    w->txt_DATUM_bis->setValue(QDate(2020, 1, 2));
    w->Check_Verkauf_Datum->setChecked(true);
    // Proves the starting point: the date range excludes even O'Brien's own invoice 9, so whatever
    // appears afterwards comes from rechnung_zeigen.
    ASSERT_EQ(w->liste()->rowCount(), 0);

    // Works on the window that is already open. The old filters give way to the invoice number in
    // the search field, and the tab follows the invoice's status, which leaves one row.
    belege::rechnung_zeigen(10);
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 10);
    EXPECT_EQ(w->SSTab_LS_Status_Auswahl->currentIndex(), Rechnungsverwaltung::tab_erstellt);
    EXPECT_EQ(w->txt_Suchstring_Artikel_Rechnung->text(), QStringLiteral("10"));
    EXPECT_TRUE(dialoge.verify());
}

// The payments window's tools: the banner buttons and the article of the position hand on the
// current invoice's customer and article; its cross-links open the managers on the row's name.
TYPED_TEST(Belegwerkzeugfenster, ZahlungsfensterReichtDenAktuellenBelegWeiter)
{
    forms::ScriptedDialogs dialoge;
    Werkzeugattrappe attrappe;
    auto *z = forms::instance<Zahlungseingaenge>();
    ASSERT_EQ(z->akt_Name(), QStringLiteral("Meier"));
    z->seitenknoepfe().cmd_Kundenverwaltung->click();
    z->seitenknoepfe().cmd_Aktion_Status->click();
    z->cmd_aktuellen_Artikel_oeffnen->click();
    z->seitenknoepfe().cmd_texteditor->click();
    // The letter gets invoice 8 and 0 for the delivery note, as from the invoice manager, although
    // Meier also has delivery note 3.
    EXPECT_EQ(
        attrappe.gezeigt,
        (QStringList {QStringLiteral("Kunde %1").arg(this->meier),
                      QStringLiteral("Status %1").arg(this->meier), QStringLiteral("Artikel A-1"),
                      QStringLiteral("Brief %1/8/0").arg(this->meier)}));
    // No manager has been opened in this test so far, so finding one loaded shows that the click
    // created it.
    z->cmd_Rechnung_anzeigen->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    EXPECT_EQ(forms::instance<Rechnungsverwaltung>()->akt_Rechnung_Nr(), 8);
    z->cmd_Lieferschein_anzeigen->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Lieferscheinverwaltung>());
    EXPECT_EQ(forms::instance<Lieferscheinverwaltung>()->akt_Lieferschein_Nr(), 3);
    // Four checks for six clicks, in click order: neither the action log nor the letter asks for
    // one.
    EXPECT_EQ(attrappe.geprueft,
              (QStringList {belege::menue_kunden, belege::menue_artikel, belege::menue_rechnungen,
                            belege::menue_lieferscheine}));
    // The payments window is closed here; the two managers it opened are left to TearDown.
    z->Unload();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace rechnungtest
