// The account window on both database kinds.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/letters/mail_Kontoverwaltung.h"
#include "main/letters/mailkonten.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture that runs each test once per database kind. Company 1 has mail settings in the older
// columns of Mandanten, company 2 has none, and no row is written to the accounts table here, so
// each "Default Konto" the tests see was built by the code under test.
template<typename Art> class Kontofenster : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD"), Public::DB_Pfad);
        // Has to come before the inserts, which need Mandanten with its E_Mail columns.
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        // The doubled quote is SQL for one quote, so the stored password is alt'pw. A load or save
        // that put it into SQL unescaped would break on it.
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Mandanten (ID, Name, E_Mail_MAIL_SERVER, E_Mail_MAIL_BENUTZERNAME, "
            "E_Mail_MAIL_PASSWORT, E_Mail_MAIL_SERVER_AUTH, E_Mail_MAIL_ABS_MAIL_ADR) VALUES "
            "(1, 'Laden A', 'smtp.a.de', 'a', 'alt''pw', 'LOGIN', 'a@a.de')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Name) VALUES (2, 'Laden B')"));
    }
    // The window is a single shared instance. Left loaded, it would carry its fields and the edit
    // state into the next test, so it is unloaded while the database still exists, before the base
    // class tears down.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<mail_Kontoverwaltung>())
            forms::instance<mail_Kontoverwaltung>()->Unload();
        ArtTestdatenbank<Art>::TearDown();
    }
    // Setting the company id makes the window load that company. A second call with another id
    // switches the same instance, so a pointer from an earlier call still shows the current
    // window.
    static mail_Kontoverwaltung *fenster(int mandant)
    {
        auto *f = forms::instance<mail_Kontoverwaltung>();
        f->setMANDANT_ID_BEARBEITEN(mandant);
        return f;
    }
};
TYPED_TEST_SUITE(Kontofenster, Datenbankarten, Artname);

// The notes beside the fields tell the user what each one is for, the rule of the uses too.
TYPED_TEST(Kontofenster, HinweiseNebenDenFeldern)
{
    mail_Kontoverwaltung *f = this->fenster(1);
    QStringList texte;
    // Collects the texts of nested labels too, since findChildren searches recursively. The
    // comparison below is against whole texts, so one changed character in a label fails the test.
    for (const QLabel *l : f->findChildren<QLabel *>())
        texte << l->text();
    for (const char *hinweis :
         {"Interne Bezeichnung des E-Konto um es leichter unterscheiden zu können",
          "Port ist standardmäßig 25. Bei SSL Verbindungen oft 465",
          "1 für SSL nutzen, 0 für kein SSL nutzen", "Grundeinstellungen des Provider laden",
          "Beim Versand von Rechnungen, Lieferscheinen, Mahnungen, Bestellungen können "
          "vorgefertigte Textvorlagen als Anschreiben erstellt werden...",
          "Ein Konto muss die Verwendung [DEFAULT] haben. Dieses Konto wird standardmäßig zum "
          "Versand der E-Mails verwendet. Wenn weitere Konten mit Verwendung [Verkäufe], "
          "[Werbung], [Mitarbeiter], [Bestellung] angelegt, dann werden bei entsprechenden "
          "Schriftverkehr diese Sende Einstellungen bevorzugt verwendet. So Kann verschiedener "
          "Schriftverkehr mit unterschiedlichen E-Mail Konten gesdendet werden."})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(hinweis))) << hinweis;
}

// Walks one account through its life: built from the older columns, a second one added, that one
// edited, both deleted, the default built again. List rows and sub items count from 1; the row's
// text is the account id and sub item 1 its name.
TYPED_TEST(Kontofenster, DefaultKontoAusDenAltenSpaltenUndNeuDannAendern)
{
    auto *f = this->fenster(1);
    EXPECT_EQ(f->lbl_Mandant_Name->text(), QStringLiteral("Laden A"));
    ASSERT_EQ(f->Konto->ListItems.Count(), 1);
    EXPECT_EQ(f->Konto->ListItems(1)->SubItems(1), QStringLiteral("Default Konto"));
    const qint64 erstes = f->Konto->ListItems(1)->Text().toLongLong();
    const auto d = mailkonten::konto_lesen(1, erstes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->konto.verwendung, QStringLiteral("Default"));
    EXPECT_EQ(d->konto.server, QStringLiteral("smtp.a.de"));
    EXPECT_EQ(d->konto.passwort, QStringLiteral("alt'pw"));
    EXPECT_EQ(d->konto.absender, QStringLiteral("a@a.de"));
    // The inserted company names neither port nor SSL, so 25 and 0 are defaults filled in along
    // the way.
    EXPECT_EQ(d->konto.port, QStringLiteral("25"));
    EXPECT_EQ(d->konto.ssl, QStringLiteral("0"));

    // New, save, then edit and save: the same account changes, no third one appears.
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    // The selection is made in code, so the click handler is called by hand to load the row into
    // the fields.
    f->Konto_Click();
    f->cmd_neu_DS_Click();
    // The fields are addressed by number: 0 SSL, 1 port, 2 name, 3 use, 49 server, 51 password.
    f->txtFields(2)->setText(QStringLiteral("Werbung"));
    f->txtFields(3)->setText(QStringLiteral("Werbung"));
    f->cmd_SPEICHERN_Click();
    // After saving, the new account is the current one. The edit below depends on that: it must
    // hit this id and not the first account.
    ASSERT_GT(f->aktuelles_konto(), erstes);
    // A successful save ends editing, so the edit button has to be pressed again before the next
    // change.
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    f->cmd_bearbeite_DS_Click();
    f->txtFields(49)->setText(QStringLiteral("smtp.werbung.de"));
    f->cmd_SPEICHERN_Click();
    const auto liste = mailkonten::konten_liste(1);
    // Still two: the second save updated the row that the first one had inserted.
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(mailkonten::konto_lesen(1, f->aktuelles_konto())->konto.server,
              QStringLiteral("smtp.werbung.de"));

    // Deleting both rebuilds the default account.
    for (const auto &[id, name] : liste) {
        Q_UNUSED(name);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Soll das aktuelle Konto wirklich gelöscht werden?"),
                              forms::vbYes);
        // The list shrinks with each deletion, so row 1 is a different account on each pass. The
        // loop uses the earlier list just for the number of passes; after the second one no
        // account is left and the default is created anew.
        f->Konto->setSelectedItem(f->Konto->ListItems(1));
        f->Konto_Click();
        f->cmd_loesche_DS_Click();
        EXPECT_TRUE(dialoge.verify());
    }
    ASSERT_EQ(f->Konto->ListItems.Count(), 1);
    EXPECT_EQ(f->Konto->ListItems(1)->SubItems(1), QStringLiteral("Default Konto"));
}

// An account another workstation deleted meanwhile is not stored anew: the window says so and
// keeps the input for another try.
TYPED_TEST(Kontofenster, GeloeschtesKontoWirdGemeldetUndEingabeBleibt)
{
    auto *f = this->fenster(1);
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    const qint64 id = f->aktuelles_konto();
    f->cmd_bearbeite_DS_Click();
    f->txtFields(49)->setText(QStringLiteral("smtp.neu.de"));
    // Removes the row behind the window's back, between the start of the edit and the save.
    this->ausfuehren(QStringLiteral("DELETE FROM Mandanten_Mail_ACCOUNTS"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Das E-Mail Konto wurde nicht gespeichert: Es wurde "
                                         "inzwischen gelöscht, vermutlich an einem anderen "
                                         "Arbeitsplatz. Ihre Eingaben bleiben erhalten."),
                          forms::vbOK, QStringLiteral("Fehler"));
    f->cmd_SPEICHERN_Click();
    EXPECT_TRUE(dialoge.verify());
    // A failed save must leave the edit open: button enabled, input and account id unchanged, so
    // that the user can press save again.
    EXPECT_TRUE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_EQ(f->txtFields(49)->text(), QStringLiteral("smtp.neu.de"));
    EXPECT_EQ(f->aktuelles_konto(), id);
    // konten_liste does not create a default account by itself, so an empty list proves that the
    // save inserted nothing.
    EXPECT_TRUE(mailkonten::konten_liste(1).empty());
}

// Changing the company during an open edit drops that edit. If the old id or the typed fields
// survived the switch, a later save could write company 1's data under company 2.
TYPED_TEST(Kontofenster, AndereFirmaLaedtNeuUndSpeichertNieUnterDerFalschen)
{
    auto *f = this->fenster(1);
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    f->cmd_bearbeite_DS_Click();
    f->txtFields(2)->setText(QStringLiteral("ungespeichert"));

    this->fenster(2); // the company window shows another company
    EXPECT_EQ(f->lbl_Mandant_Name->text(), QStringLiteral("Laden B"));
    // Id 0 stands for no account selected.
    EXPECT_EQ(f->aktuelles_konto(), 0);
    EXPECT_EQ(f->txtFields(2)->text(), QString());
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    ASSERT_EQ(f->Konto->ListItems.Count(), 1); // B's own default account
    // Company 1 still has its account under the old name, so the unsaved text was not written on
    // the switch either.
    for (const auto &[id, name] : mailkonten::konten_liste(1))
        EXPECT_EQ(name, QStringLiteral("Default Konto")) << id;

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte einen Namen für dieses Konto angeben. Dieser "
                                         "Name kann frei ausgedacht werden und soll der besseren "
                                         "Übersicht im Programm dienen."));
    f->cmd_neu_DS_Click();
    // A new account starts with a placeholder name, which must be cleared to reach the check for a
    // missing name.
    f->txtFields(2)->clear();
    f->cmd_SPEICHERN_Click();
    EXPECT_TRUE(dialoge.verify());
    // The refused save puts a substitute name into the field and stays in edit mode.
    EXPECT_EQ(f->txtFields(2)->text(), QStringLiteral("Konto Name"));
    EXPECT_TRUE(f->cmd_SPEICHERN->isEnabled());
}

// "neu" after an account was shown: empty fields but the defaults, the other account's
// password neither shown nor stored with the new one.
TYPED_TEST(Kontofenster, NeuBeginntLeerOhneDasKennwortDesGezeigtenKontos)
{
    auto *f = this->fenster(1);
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    // Precondition of the test: if the other account's password were not in the field now, finding
    // it empty after "neu" would prove nothing.
    ASSERT_EQ(f->txtFields(51)->text(), QStringLiteral("alt'pw"));
    f->cmd_neu_DS_Click();
    // Pairs of field number and expected text. Just the name, the port and the SSL switch start
    // with a value.
    const std::pair<int, const char *> erwartet[] = {
        {2, "[NEUES E-MAIL KONTO]"},
        {3, ""},
        {49, ""},
        {50, ""},
        {51, ""},
        {55, ""},
        {56, ""},
        {1, "25"},
        {0, "0"},
    };
    for (const auto &[feld, text] : erwartet)
        EXPECT_EQ(f->txtFields(feld)->text(), QString::fromUtf8(text)) << feld;
    f->txtFields(2)->setText(QStringLiteral("Laden"));
    f->txtFields(49)->setText(QStringLiteral("smtp.laden.de"));
    f->txtFields(51)->setText(QStringLiteral("neu"));
    f->cmd_SPEICHERN_Click();
    const auto neu = mailkonten::konto_lesen(1, f->aktuelles_konto());
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->konto.passwort, QStringLiteral("neu"));
    EXPECT_EQ(neu->konto.benutzer, QString());
    EXPECT_EQ(neu->konto.absender, QString());
    EXPECT_EQ(neu->konto.port, QStringLiteral("25"));
}

// A long password stored earlier (or typed now) is loaded whole, so a later save of another
// field keeps it.
TYPED_TEST(Kontofenster, EinLangesKennwortUeberstehtDasSpeichern)
{
    const QString lang = QStringLiteral("Anwendungs-Kennwort-mit-40-Zeichen-12345");
    // Guards the literal itself: a QLineEdit whose maxLength is below 40 would cut the text, and a
    // shortened literal could slip under such a limit unnoticed.
    ASSERT_EQ(lang.size(), 40);
    auto *f = this->fenster(1);
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    const qint64 id = f->aktuelles_konto();
    f->cmd_bearbeite_DS_Click();
    f->txtFields(51)->setText(lang);
    f->cmd_SPEICHERN_Click();
    EXPECT_EQ(mailkonten::konto_lesen(1, id)->konto.passwort, lang);

    // Selecting the row again fills the fields from the database. Without this step the field
    // would still hold what the test typed, and the check would miss a password cut on loading.
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    EXPECT_EQ(f->txtFields(51)->text(), lang);
    f->cmd_bearbeite_DS_Click();
    f->txtFields(49)->setText(QStringLiteral("smtp.neu.de"));
    f->cmd_SPEICHERN_Click();
    const auto k = mailkonten::konto_lesen(1, id);
    ASSERT_TRUE(k);
    // This save changed the server alone, yet it starts from the loaded fields, so a password cut
    // on loading would have replaced the stored one.
    EXPECT_EQ(k->konto.server, QStringLiteral("smtp.neu.de"));
    EXPECT_EQ(k->konto.passwort, lang);
}

// The lists beside the fields hold their own entries and show the field's stored value as one
// of them, whatever put it there: an account shown, the new account's presets, a provider, the
// list itself. The field keeps the stored form ("1", "Default").
TYPED_TEST(Kontofenster, ListenZeigenDenGespeichertenWert)
{
    auto *f = this->fenster(1);
    const auto eintraege = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(eintraege(f->Combo1),
              QStringList({"Default", "Verkäufe", "Werbung", "Mitarbeiter", "Bestellung"}));
    // The list shows "01" and "00" while the field and the database hold "1" and "0", so the
    // window has to translate both ways.
    EXPECT_EQ(eintraege(f->Combo_SSL), QStringList({"01", "00"}));
    EXPECT_EQ(eintraege(f->Combo_mail_auth_Auswahl),
              QStringList({"NONE", "POP", "PLAIN", "LOGIN"}));
    // Compares the three lists in the order use, authentication, SSL; an empty text means that no
    // entry is chosen.
    const auto zeigt = [f](const char *verwendung, const char *auth, const char *ssl) {
        EXPECT_EQ(f->Combo1->currentText(), QString::fromUtf8(verwendung));
        EXPECT_EQ(f->Combo_mail_auth_Auswahl->currentText(), QString::fromUtf8(auth));
        EXPECT_EQ(f->Combo_SSL->currentText(), QString::fromUtf8(ssl));
    };
    f->Konto->setSelectedItem(f->Konto->ListItems(1));
    f->Konto_Click();
    ASSERT_EQ(f->txtFields(0)->text(), QStringLiteral("0"));
    zeigt("Default", "LOGIN", "00");

    // A new account takes the use: the old one keeps none, its list shows none.
    f->cmd_neu_DS_Click();
    // The new account has neither use nor authentication yet; its SSL preset "0" already shows as
    // "00".
    zeigt("", "", "00");
    f->txtFields(2)->setText(QStringLiteral("Google"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // test therefore emits it, here and for the other lists.
    f->Combo_mail_Provider_Liste->setCurrentIndex(f->Combo_mail_Provider_Liste->findText("Google"));
    Q_EMIT f->Combo_mail_Provider_Liste->activated(f->Combo_mail_Provider_Liste->currentIndex());
    // The provider's presets switch SSL on and set LOGIN but leave the use alone.
    EXPECT_EQ(f->txtFields(0)->text(), QStringLiteral("1"));
    zeigt("", "LOGIN", "01");
    f->Combo1->setCurrentIndex(0);
    Q_EMIT f->Combo1->activated(0);
    EXPECT_EQ(f->txtFields(3)->text(), QStringLiteral("Default"));
    f->cmd_SPEICHERN_Click();
    const qint64 google = f->aktuelles_konto();
    EXPECT_EQ(mailkonten::konto_lesen(1, google)->konto.ssl, QStringLiteral("1"));

    for (int i = 1; i <= f->Konto->ListItems.Count(); ++i) {
        f->Konto->setSelectedItem(f->Konto->ListItems(i));
        f->Konto_Click();
        // Accounts are told apart by id, so the check does not depend on the order of the rows.
        // Saving the second account as "Default" has taken that use from the first.
        if (f->aktuelles_konto() == google)
            zeigt("Default", "LOGIN", "01");
        else
            zeigt("", "LOGIN", "00");
    }

    // Chosen from its list, the SSL switch is stored as its number.
    f->cmd_bearbeite_DS_Click();
    // Entry 0 is "01", which must reach the field as "1".
    f->Combo_SSL->setCurrentIndex(0);
    Q_EMIT f->Combo_SSL->activated(0);
    EXPECT_EQ(f->txtFields(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Combo_SSL->currentText(), QStringLiteral("01"));
    // Upper and lower case do not matter when the list looks for the field's text. A use that is
    // not in the list, as below, leaves the list without a choice while the field keeps it.
    f->txtFields(3)->setText(QStringLiteral("DEFAULT"));
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("Default"));
    f->txtFields(3)->setText(QStringLiteral("Newsletter"));
    EXPECT_EQ(f->Combo1->currentText(), QString());
}

} // namespace
