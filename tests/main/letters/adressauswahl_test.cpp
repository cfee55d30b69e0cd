// The mass-mail picker: its search conditions, the moves between its lists, the hand-over into
// the composer and the run that puts one mail per address into the outbox, on both kinds.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/letters/adressauswahl.h"
#include "main/letters/mail_send.h"
#include "main/letters/mail_send_Adressauswahl.h"
#include "main/letters/mailversand.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/suchfehler.h"
#include "tests/main/core/datenbank_arten.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QStringList namen(const std::vector<adressauswahl::Adresse> &l)
{
    QStringList n;
    for (const auto &a : l)
        n << a.name;
    return n;
}

template<typename Art> class Adressauswahl : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t;
        for (const schema::Tabelle &k : pruef_DB_Kunden::tabellen())
            if (k.name == QLatin1String("Kunden"))
                t << k;
        ASSERT_TRUE(schema::tabellen_pruefen(t));
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("DB_PFAD"), Public::DB_Pfad);
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_E_MAIL_Postausgang::tabelle_e_mail_postausgang_pruefen();
        // ID, Ku_NR, Name, E_Mail, Ort, status, adviser, birth date, written
        const QVariantList zeilen[] = {
            {1, 1001, "O'Brien", "ob@example.de", "Köln", "aktiv", "Anna", QDate(1980, 5, 1),
             QDateTime(QDate(2024, 3, 10), QTime(0, 0))},
            {2, 1002, "Bauer", "", "Bonn 100%", "inaktiv", "Bernd", QDate(1980, 5, 2),
             QDateTime(QDate(2024, 3, 11), QTime(9, 0))},
            {3, 1003, "Adler", "adler@example.de", QVariant(), "aktiv", "Anna", QDate(1981, 5, 1),
             QDateTime(QDate(2024, 3, 11), QTime(0, 0))},
        };
        for (const QVariantList &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (ID, Ku_NR, Name, E_Mail, Ort, KU_STATUS, "
                               "Kundenberater, Geburtsdatum, timestamp1) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
        mail_send_Adressauswahl::Umgebung u;
        u.composer = [] {
            return forms::instance<mail_send>();
        };
        u.bediener = [] {
            return QStringLiteral("Anna");
        };
        mail_send_Adressauswahl::umgebung_setzen(std::move(u));
    }
    void TearDown() override
    {
        if (forms::isInstanceLoaded<mail_send_Adressauswahl>())
            forms::instance<mail_send_Adressauswahl>()->Unload();
        if (forms::isInstanceLoaded<mail_send>())
            forms::instance<mail_send>()->Unload();
        mail_send_Adressauswahl::umgebung_setzen({});
        ArtTestdatenbank<Art>::TearDown();
    }

    static QStringList liste(const forms::ListView *l, int spalte = 0)
    {
        QStringList werte;
        for (int i = 1; i <= l->ListItems.Count(); ++i)
            werte << (spalte == 0 ? l->ListItems(i)->text(0) : l->ListItems(i)->SubItems(spalte));
        return werte;
    }
};
TYPED_TEST_SUITE(Adressauswahl, Datenbankarten, Artname);

TYPED_TEST(Adressauswahl, SuchbedingungenGebundenUndNachName)
{
    struct Fall
    {
        const char *name;
        QString spalte; // "" is the window's start column, Ku_Nr
        QString wort;
        QString status;
        bool berater = false;
        QString datum;
        QDate von, bis;
        std::optional<QStringList> erwartet;
    } faelle[] = {
        {"alles", {}, {}, {}, false, {}, {}, {}, QStringList {"Adler", "Bauer", "O'Brien"}},
        {"Apostroph", "Name", "'", {}, false, {}, {}, {}, QStringList {"O'Brien"}},
        {"Prozent bleibt Platzhalter, Null passt nicht",
         "Ort",
         "%",
         {},
         false,
         {},
         {},
         {},
         QStringList {"Bauer", "O'Brien"}},
        {"nur Leerzeichen", "Ort", "   ", {}, false, {}, {}, {}, QStringList {"Bauer", "O'Brien"}},
        {"Teil der Nummer", "Ku_Nr", "003", {}, false, {}, {}, {}, QStringList {"Adler"}},
        {"Status", {}, {}, "aktiv", false, {}, {}, {}, QStringList {"Adler", "O'Brien"}},
        {"Berater", {}, {}, {}, true, {}, {}, {}, QStringList {"Adler", "O'Brien"}},
        {"geschrieben: bis Mitternacht des letzten Tages",
         {},
         {},
         {},
         false,
         "timestamp1",
         QDate(2024, 3, 10),
         QDate(2024, 3, 11),
         QStringList {"Adler", "O'Brien"}},
        {"Geburtsdatum mit Jahr",
         {},
         {},
         {},
         false,
         "Geburtsdatum",
         QDate(1980, 1, 1),
         QDate(1980, 12, 31),
         QStringList {"Bauer", "O'Brien"}},
        {"nichts gefunden", "Name", "Zander", {}, false, {}, {}, {}, QStringList {}},
        {"Spalte außerhalb der Liste", "Login_PW", "x", {}, false, {}, {}, {}, std::nullopt},
        {"Datumsspalte außerhalb der Liste",
         {},
         {},
         {},
         false,
         "Letzter_Kauf",
         QDate(2024, 1, 1),
         QDate(2024, 1, 2),
         std::nullopt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        kundensuche::Suchsteuerung s;
        s.Combo_suche_in_Spalte = f.spalte.isEmpty() ? QStringLiteral("Ku_Nr") : f.spalte;
        s.txt_Suchstring = f.wort;
        s.Combo_Ku_Status_suche = f.status;
        s.Check_kundenberater = f.berater;
        s.bediener = QStringLiteral("Anna");
        s.Combo_suche_nach_Datum = f.datum;
        s.txt_DATUM_von = f.von;
        s.txt_DATUM_bis = f.bis;
        const auto gefunden = adressauswahl::suchen(s);
        ASSERT_EQ(gefunden.has_value(), f.erwartet.has_value());
        if (gefunden) {
            EXPECT_EQ(namen(*gefunden), *f.erwartet);
        }
    }
    // The customer window's selection keeps its own order.
    EXPECT_EQ(namen(adressauswahl::kunden_adressen({3, 2, 1})),
              (QStringList {"Adler", "Bauer", "O'Brien"}));
    EXPECT_EQ(namen(adressauswahl::kunden_adressen({1, 3})), (QStringList {"O'Brien", "Adler"}));
}

// The customer window's selection replaces what the opening search found: each customer once.
TYPED_TEST(Adressauswahl, AuswahlDerKundenlisteErsetztDieGefundenen)
{
    auto *f = forms::instance<mail_send_Adressauswahl>();
    ASSERT_NE(f->lbl_gefundene_Adressen->text(), QStringLiteral("0")); // the opening search's
    f->ergebnis_setzen(adressauswahl::kunden_adressen({1, 3}));
    EXPECT_EQ(this->liste(f->Tabelle_Ergebnis), (QStringList {"O'Brien", "Adler"}));
    EXPECT_EQ(f->lbl_gefundene_Adressen->text(), QStringLiteral("2"));
    f->cmd_uebernehme_alle_Adr_Click();
    EXPECT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("2"));
}

TYPED_TEST(Adressauswahl, VerschiebenUndInDieEmpfaengerzeile)
{
    Public::config_ini_schreiben(QStringLiteral("KundenSuche"),
                                 QStringLiteral("Combo_Ku_Status_suche"), QStringLiteral("aktiv"));
    mail_send *m = forms::instance<mail_send>();
    m->txtSendTo->setText(QStringLiteral("alt@example.de"));
    auto *f = forms::instance<mail_send_Adressauswahl>();
    EXPECT_EQ(f->Combo_Ku_Status_suche->currentText(), QStringLiteral("aktiv"));
    EXPECT_EQ(this->liste(f->Tabelle_Ergebnis), (QStringList {"Adler", "O'Brien"}));
    EXPECT_EQ(f->lbl_gefundene_Adressen->text(), QStringLiteral("2"));

    // A customer without address is listed and never taken.
    f->Combo_Ku_Status_suche->setEditText(QString());
    f->Check_kundenberater->click(); // the next search runs with the empty status
    f->Check_kundenberater->click();
    ASSERT_EQ(this->liste(f->Tabelle_Ergebnis), (QStringList {"Adler", "Bauer", "O'Brien"}));
    f->Tabelle_Ergebnis->setSelectedItem(f->Tabelle_Ergebnis->ListItems(2));
    f->cmd_uebernehme_selektierte_Adr_Click();
    EXPECT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("0"));
    f->cmd_uebernehme_alle_Adr_Click();
    f->cmd_uebernehme_alle_Adr_Click();
    f->Tabelle_Ergebnis->setSelectedItem(f->Tabelle_Ergebnis->ListItems(3));
    f->cmd_uebernehme_selektierte_Adr_Click();
    EXPECT_EQ(this->liste(f->List_uebernommene_E_Mail_Adressen, 1),
              (QStringList {"adler@example.de", "ob@example.de", "adler@example.de",
                            "ob@example.de", "ob@example.de"}));
    EXPECT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("5"));
    f->List_uebernommene_E_Mail_Adressen->setSelectedItem(
        f->List_uebernommene_E_Mail_Adressen->ListItems(2));
    f->cmd_entferne_selektierte_Adr_Click();
    EXPECT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("4"));

    // A new search replaces the found list, the chosen one stays.
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Name"));
    f->txt_Suchstring->setText(QStringLiteral("Zander"));
    EXPECT_EQ(f->lbl_gefundene_Adressen->text(), QStringLiteral("0"));
    f->Combo_Ku_Status_suche->setEditText(QStringLiteral("inaktiv"));

    f->cmd_uebernehmen_Click();
    EXPECT_FALSE(forms::isInstanceLoaded<mail_send_Adressauswahl>());
    EXPECT_EQ(m->txtSendTo->text(),
              QStringLiteral("adler@example.de,adler@example.de,ob@example.de,ob@example.de"));
    EXPECT_EQ(m->txtBCC->text(), QString());
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("KundenSuche"),
                                       QStringLiteral("Combo_Ku_Status_suche")),
              QStringLiteral("inaktiv"));

    // An empty chosen list leaves the BCC line as it was and still closes.
    m->txtBCC->setText(QStringLiteral("bleibt@example.de"));
    f = forms::instance<mail_send_Adressauswahl>();
    EXPECT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("0"));
    f->cmd_uebernehmenBCC_Click();
    EXPECT_FALSE(forms::isInstanceLoaded<mail_send_Adressauswahl>());
    EXPECT_EQ(m->txtBCC->text(), QStringLiteral("bleibt@example.de"));
}

TYPED_TEST(Adressauswahl, FehlgeschlageneSucheBehaeltDieListeUndSagtEs)
{
    auto *f = forms::instance<mail_send_Adressauswahl>();
    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Name"));
    f->txt_Suchstring->setText(QStringLiteral("o'b"));
    ASSERT_EQ(this->liste(f->Tabelle_Ergebnis), (QStringList {"O'Brien"}));
    suchfehlertest::abgelehnte_suche_pruefen(
        f->txt_Suchstring, QStringLiteral("adler"), QStringLiteral("Kunden"),
        QStringLiteral("E-Mail Adressauswahl"), [this, f]() -> QString {
            return this->liste(f->Tabelle_Ergebnis).join(u'|') + u'|'
                + f->lbl_gefundene_Adressen->text();
        });
}

TYPED_TEST(Adressauswahl, EinzelmailsInDenPostausgangUndAbbruch)
{
    mail_send *m = forms::instance<mail_send>();
    m->txtCC->setText(QStringLiteral("chef@example.de"));
    m->txtMessageSubject->setText(QStringLiteral("Angebot für O'Brien"));
    m->txtMessageText->setPlainText(QStringLiteral("Text"));
    m->txtMessageHTML->setPlainText(QStringLiteral("<p>Html</p>"));
    auto *f = forms::instance<mail_send_Adressauswahl>();

    // An empty chosen list: nothing happens, the window stays.
    f->cmd_uebernehmen_einzel_Mail_Click();
    EXPECT_TRUE(forms::isInstanceLoaded<mail_send_Adressauswahl>());

    f->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Name"));
    f->txt_Suchstring->setText(QStringLiteral("r")); // Adler, Bauer, O'Brien
    f->cmd_uebernehme_alle_Adr_Click();
    f->cmd_uebernehme_alle_Adr_Click();
    ASSERT_EQ(f->lbl_uebernommene_Adressen->text(), QStringLiteral("4"));
    f->List_uebernommene_E_Mail_Adressen->setSelectedItem(
        f->List_uebernommene_E_Mail_Adressen->ListItems(4));
    f->cmd_entferne_selektierte_Adr_Click();

    // A key during the second address's pass asks; Yes stops after two rows.
    QTimer taste;
    taste.setInterval(0);
    QObject::connect(&taste, &QTimer::timeout, f, [f, &taste] {
        if (f->cmd_uebernehmen_einzel_Mail->text().startsWith(QStringLiteral(" 2/ 3 "))) {
            taste.stop();
            QTest::keyClick(f->cmd_uebernehmen_einzel_Mail, Qt::Key_Escape);
        }
    });
    taste.start();
    {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Abbrechen?"), forms::vbYes, QString());
        d.expectMessage(QStringLiteral(" 2 E-Mails wurden in den Postausgang abgelegt."),
                        forms::vbOK, QStringLiteral("Adressauswahl"));
        f->cmd_uebernehmen_einzel_Mail_Click();
        EXPECT_TRUE(d.verify());
    }
    EXPECT_FALSE(forms::isInstanceLoaded<mail_send_Adressauswahl>());
    const auto zeilen = mailversand::liste(1);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].mail.an, QStringLiteral("adler@example.de"));
    EXPECT_EQ(zeilen[1].mail.an, QStringLiteral("ob@example.de"));
    for (const auto &z : zeilen) {
        EXPECT_EQ(z.name, QStringLiteral("-"));
        EXPECT_EQ(z.mail.kopie, QStringLiteral("chef@example.de"));
        EXPECT_EQ(z.mail.betreff, QStringLiteral("Angebot für O'Brien"));
        EXPECT_EQ(z.mail.html, QStringLiteral("<p>Html</p>"));
        EXPECT_TRUE(z.mail.anhaenge.isEmpty());
    }
    EXPECT_TRUE(mailversand::liste(2).empty()); // written for the current company
    EXPECT_EQ(m->txtMessageSubject->text(), QStringLiteral("Angebot für O'Brien"));

    // Three addresses without a cancel: three rows.
    f = forms::instance<mail_send_Adressauswahl>();
    f->cmd_uebernehme_alle_Adr_Click();
    f->cmd_uebernehme_alle_Adr_Click(); // Adler, O'Brien (Ku_Nr search, no word) twice
    f->List_uebernommene_E_Mail_Adressen->setSelectedItem(
        f->List_uebernommene_E_Mail_Adressen->ListItems(4));
    f->cmd_entferne_selektierte_Adr_Click();
    {
        forms::ScriptedDialogs d;
        d.expectMessage(QStringLiteral(" 3 E-Mails wurden in den Postausgang abgelegt."),
                        forms::vbOK, QStringLiteral("Adressauswahl"));
        f->cmd_uebernehmen_einzel_Mail_Click();
        EXPECT_TRUE(d.verify());
    }
    EXPECT_EQ(mailversand::liste(1).size(), 5u);
}

// Each address's mail is its own write: no transaction is open while the window's events run
// (a till sale booked meanwhile would join it and die with it), and a failed write stops the run
// with the rows before it kept.
TYPED_TEST(Adressauswahl, EinzelmailsOhneOffeneTransaktionUndFehlerBehaeltDieVorigen)
{
    const std::vector<adressauswahl::Adresse> adressen = {
        {"A", "a@example.de"}, {"B", "ohne-at"}, {"C", "c@example.de"}, {"D", "d@example.de"}};
    mailversand::Entwurf e;
    e.betreff = QStringLiteral("B");
    std::vector<bool> in_transaktion;
    std::vector<mailversand::Postausgangszeile> vorher;
    const adressauswahl::Ablagelauf lauf =
        adressauswahl::einzelmails_ablegen(1, adressen, e, [&](int n, int) {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            in_transaktion.push_back(v.inTransaktion());
            if (n == 4) {
                vorher = mailversand::liste(1);
                this->ausfuehren(QStringLiteral("DROP TABLE E_MAIL_Postausgang"));
            }
            return true;
        });
    EXPECT_EQ(in_transaktion, (std::vector<bool> {false, false, false, false}));
    EXPECT_EQ(lauf.geschrieben, 2);
    EXPECT_FALSE(lauf.fehler.isEmpty());
    ASSERT_EQ(vorher.size(), 2u);
    EXPECT_EQ(vorher[0].mail.an, QStringLiteral("a@example.de"));
    EXPECT_EQ(vorher[1].mail.an, QStringLiteral("c@example.de"));
}

} // namespace
