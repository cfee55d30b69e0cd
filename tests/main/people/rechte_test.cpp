#include "main/people/inhaber.h"
#include "main/people/pws_pruefen.h"
#include "main/people/verschluesselung.h"
#include "tests/main/people/personal_test.h"

namespace {

const QString nicht_angemeldet =
    QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie "
                   "sich zuerst über Ihren Mitarbeiter-Reiter an.");

} // namespace

enum class Gespeichert { KeineZeile, Leer, Null, Hash, AltVerschluesselt };

struct RechteFall
{
    const char *was;
    Gespeichert art;
    const char *kennwort;
    std::optional<QString> eingabe; // nothing: no prompt expected
    bool erwartet;
};

// Names the case in the test's output.
inline void PrintTo(const RechteFall &f, std::ostream *os)
{
    *os << f.was;
}

// The check of a module password, one case of the table per test, on either kind of database.
template<typename Art>
class Rechte : public PersonalTestBasis<Art>, public ::testing::WithParamInterface<RechteFall>
{
protected:
    void modulpruefung()
    {
        const RechteFall &f = this->GetParam();
        const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
        this->anmelden(anna);
        const QString kennwort = QString::fromUtf8(f.kennwort);
        const QString spalte = QStringLiteral("PW_Kasse");
        switch (f.art) {
        case Gespeichert::KeineZeile:
            break;
        case Gespeichert::Leer:
            this->pws_zeile(anna, spalte, QString());
            break;
        case Gespeichert::Null:
            this->pws_zeile(anna, spalte, QVariant());
            break;
        case Gespeichert::Hash:
            this->pws_zeile(anna, spalte, people::kennwort_hash(kennwort));
            break;
        case Gespeichert::AltVerschluesselt:
            this->pws_zeile(anna, spalte,
                            Verschluesselung::text_verschluesseln(
                                kennwort, Verschluesselung::schluessel_kennwoerter()));
            break;
        }
        if (f.eingabe)
            this->antworten.push_back(*f.eingabe);
        if (!f.erwartet)
            this->dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));

        EXPECT_EQ(pws_pruefen::modul_pw_pruefen(spalte), f.erwartet);
        if (f.eingabe) {
            EXPECT_TRUE(this->meldungen.value(0).startsWith(QStringLiteral(
                "Sie müssen Ihr Passwort eingeben um dieses Modul zu nutzen!\r\r(")));
        }
    }
};

using RechteJet = Rechte<JetArt>;
using RechteMariaDb = Rechte<MariaDbArt>;

TEST_P(RechteJet, Modulpruefung)
{
    modulpruefung();
}

TEST_P(RechteMariaDb, Modulpruefung)
{
    modulpruefung();
}

const RechteFall rechtefaelle[] = {
    RechteFall {"keine Zeile", Gespeichert::KeineZeile, "", std::nullopt, true},
    RechteFall {"leere Spalte", Gespeichert::Leer, "", std::nullopt, true},
    RechteFall {"Null", Gespeichert::Null, "", std::nullopt, true},
    RechteFall {"richtig", Gespeichert::Hash, "Geheim1", QStringLiteral("Geheim1"), true},
    RechteFall {"falsch", Gespeichert::Hash, "Geheim1", QStringLiteral("Geheim2"), false},
    RechteFall {"Gross/klein", Gespeichert::Hash, "Geheim1", QStringLiteral("geheim1"), false},
    RechteFall {"Leerzeichen am Ende", Gespeichert::Hash, "Geheim1", QStringLiteral("Geheim1 "),
                false},
    RechteFall {"ohne Eingabe geschlossen", Gespeichert::Hash, "Geheim1", QString(), false},
    RechteFall {"alte verschlüsselte Zeile", Gespeichert::AltVerschluesselt, "alt#'[]",
                QStringLiteral("alt#'[]"), true},
    RechteFall {"alte Zeile, falsch", Gespeichert::AltVerschluesselt, "alt#'[]",
                QStringLiteral("alt"), false}};

INSTANTIATE_TEST_SUITE_P(Faelle, RechteJet, ::testing::ValuesIn(rechtefaelle));
INSTANTIATE_TEST_SUITE_P(Faelle, RechteMariaDb, ::testing::ValuesIn(rechtefaelle));

TEST_F(PersonalTest, UnlesbareKennwoerterSperren)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    anmelden(anna);
    sql(QStringLiteral("DROP TABLE PWs"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(PersonalTest, OhneAngemeldetenMitarbeiterIstAllesGesperrt)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    Mitarbeiter::mitarbeiter_tabs_laden();

    // "abmelden" selected, Anna has no passwords at all: still refused.
    tabs.auswaehlen(0);
    Mitarbeiter::mitarbeiter_anmelden();
    dialoge.expectMessage(nicht_angemeldet, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Mitarbeiterverwaltung")));

    // Selecting her tab from code logs nobody on.
    tabs.waehle_mitarbeiter(anna);
    dialoge.expectMessage(nicht_angemeldet, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));
}

TEST_F(PersonalTest, FalscheAnmeldungSperrtAlles)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    kennwort(anna, QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("anna"));
    Mitarbeiter::mitarbeiter_tabs_laden();
    tabs.waehle_mitarbeiter(anna);
    antworten.push_back(QStringLiteral("falsch"));
    dialoge.expectMessage(falsch, forms::vbOK, QStringLiteral("Falsches Passwort"));
    Mitarbeiter::mitarbeiter_anmelden();
    EXPECT_FALSE(Mitarbeiter::MA_angemeldet);
    EXPECT_EQ(tabs.ausgewaehlt(), 0);

    tabs.waehle_mitarbeiter(anna); // back on her tab without logging on
    dialoge.expectMessage(nicht_angemeldet, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));
}

// Without any employee (a new shop, a new empty server) the company, the employees and the
// settings (with the data source, the way back to the file) stay open; once one exists, they too
// need him logged on.
TEST_F(PersonalTest, ErsterStartOhneMitarbeiterErlaubtNurFirmaMitarbeiterUndEinstellungen)
{
    Mitarbeiter::mitarbeiter_tabs_laden();
    tabs.auswaehlen(1); // "neuen Mitarbeiter anlegen."
    for (const char *offen :
         {"PW_Mitarbeiterverwaltung", "PW_Mandantenverwaltung", "PW_Konfiguration"})
        EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QString::fromLatin1(offen))) << offen;
    dialoge.expectMessage(nicht_angemeldet, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));
    ASSERT_TRUE(dialoge.verify());

    mitarbeiter_anlegen(QStringLiteral("Anna"));
    dialoge.expectMessage(nicht_angemeldet, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Konfiguration")));
}

TEST_F(PersonalTest, KennwortGiltJeFirmaUndJeMitarbeiterID)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("O'Neil_A"));
    const int zweite = mitarbeiter_anlegen(QStringLiteral("O'Neil_A")); // same name
    const int dritte = mitarbeiter_anlegen(QStringLiteral("O'NeilXA")); // "_" is no wildcard
    kennwort(anna, QStringLiteral("PW_Kasse"), QStringLiteral("andere Firma"), 2);
    kennwort(anna, QStringLiteral("PW_Kasse"), QStringLiteral("alt"));
    kennwort(anna, QStringLiteral("PW_Kasse"), QStringLiteral("neu")); // the later row counts

    // Renaming keeps her passwords.
    sql(QStringLiteral("UPDATE Mitarbeiter SET Name = ? WHERE ID = ?"),
        {QStringLiteral("Anna B"), anna});
    anmelden(anna);
    antworten.push_back(QStringLiteral("neu"));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));

    for (int andere : {zweite, dritte}) {
        anmelden(andere);
        EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kasse")));
    }
    EXPECT_EQ(meldungen.size(), 1);
}

TEST_F(PersonalTest, UnbekannteSpalteWirdAbgelehnt)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    anmelden(anna);
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("ID from PWs; --")));
}

// With no password stored anywhere, the tool rights are closed with a message that names the way
// to open them; every other right stays open as before. A password set opens the tool right.
template<typename Art> class RechteOhneKennwort : public PersonalTestBasis<Art>
{
};
TYPED_TEST_SUITE(RechteOhneKennwort, Datenbankarten);

TYPED_TEST(RechteOhneKennwort, WerkzeugeGesperrtAllesAndereOffen)
{
    const QString werkzeuge =
        QStringLiteral("Die Datenbank-Werkzeuge (Bereinigung, freie SQL-Befehle, Änderungen im "
                       "Datenbank-Explorer, Übernahme nach MariaDB, Datenimport, Löschen des "
                       "Bestandsprotokolls, Einstellungen der Datensicherung) bleiben gesperrt, ");
    // Said to an employee: the owner must set it for him (a password she set for herself opens
    // nothing for him).
    const QString gesperrt = werkzeuge
        + QStringLiteral("bis der Inhaber in der Mitarbeiterverwaltung für Sie ein Passwort für "
                         "\"Datenbank Administration\" festgelegt hat.");
    const QString verwaltung_gesperrt = QStringLiteral(
        "Die Verwaltung der Mitarbeiter, ihrer Rechte und Kennwörter bleibt gesperrt, bis der "
        "Inhaber in der Mitarbeiterverwaltung für Sie ein Passwort dafür festgelegt hat. Ihr "
        "eigenes Anmeldekennwort können Sie in der Mitarbeiterverwaltung ändern.");
    const QString firmen_gesperrt = QStringLiteral(
        "Die Verwaltung der Firmen (Mandanten) wirkt auf die ganze Datenbank. Sie bleibt "
        "gesperrt, bis der Inhaber in der Mitarbeiterverwaltung für Sie ein Passwort für "
        "\"Mandantenverwaltung\" festgelegt hat.");
    const int inhaber = this->mitarbeiter_anlegen(QStringLiteral("Inhaber"));
    ASSERT_EQ(people::inhaber(), inhaber);
    this->kennwort(inhaber, QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("chefin1"));
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    this->anmelden(anna);
    for (const people::Kennwortspalte &k : people::kennwortspalten()) {
        const QString spalte = QString::fromUtf8(k.spalte);
        const bool werkzeug = spalte == QLatin1String("PW_DB_Tools");
        // The employee window itself opens, limited to her own record.
        const bool pws = spalte == QLatin1String("PW_Mitarbeiterverwaltung_PWs");
        // Managing the companies changes every company: the owner's until she grants it.
        const bool firmen = spalte == QLatin1String("PW_Mandantenverwaltung");
        if (firmen)
            this->dialoge.expectMessage(firmen_gesperrt, forms::vbOK,
                                        QStringLiteral("Keine Berechtigung"));
        if (werkzeug)
            this->dialoge.expectMessage(gesperrt, forms::vbOK,
                                        QStringLiteral("Keine Berechtigung"));
        if (pws)
            this->dialoge.expectMessage(verwaltung_gesperrt, forms::vbOK,
                                        QStringLiteral("Keine Berechtigung"));
        EXPECT_EQ(pws_pruefen::modul_pw_pruefen(spalte), !werkzeug && !pws && !firmen) << k.spalte;
        EXPECT_EQ(pws_pruefen::recht_lesen(anna, spalte),
                  werkzeug || pws || firmen || spalte == QLatin1String("PW_Mitarbeiterverwaltung")
                      ? pws_pruefen::Recht::Gesperrt
                      : pws_pruefen::Recht::Offen)
            << k.spalte;
    }
    // The owner holds the managing rights without a password, not the tool right.
    for (const char *spalte :
         {"PW_Mitarbeiterverwaltung", "PW_Mitarbeiterverwaltung_PWs", "PW_Mandantenverwaltung"})
        EXPECT_EQ(pws_pruefen::recht_lesen(inhaber, QLatin1String(spalte)),
                  pws_pruefen::Recht::Offen);
    EXPECT_EQ(pws_pruefen::recht_lesen(inhaber, QStringLiteral("PW_DB_Tools")),
              pws_pruefen::Recht::Gesperrt);
    EXPECT_TRUE(this->meldungen.isEmpty());

    // The owner herself is told that she sets it; once she has, for herself only, the employee
    // is still told that it must be set for him.
    this->antworten.push_back(QStringLiteral("chefin1"));
    this->anmelden(inhaber);
    this->dialoge.expectMessage(werkzeuge
                                    + QStringLiteral("bis Sie in der Mitarbeiterverwaltung für "
                                                     "sich ein Passwort für \"Datenbank "
                                                     "Administration\" festgelegt haben."),
                                forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")));
    this->kennwort(inhaber, QStringLiteral("PW_DB_Tools"), QStringLiteral("werkzeug1"));
    this->anmelden(anna);
    this->dialoge.expectMessage(gesperrt, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")));
    EXPECT_TRUE(this->dialoge.verify());

    this->kennwort(anna, QStringLiteral("PW_DB_Tools"), QStringLiteral("Inhaber1"));
    this->antworten.push_back(QStringLiteral("Inhaber1"));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")));
}

// While the owner has no log-on password, whoever clicks her tab would be the owner: the rights
// only she holds stay closed for everyone, even for one given their password, and for her too,
// until she sets hers. Her own log-on password stays hers to set.
TYPED_TEST(RechteOhneKennwort, InhaberOhneAnmeldekennwortSperrtIhreRechteFuerAlle)
{
    const QString gesperrt = QStringLiteral(
        "Die Datenbank-Werkzeuge, die Verwaltung der Mitarbeiter, ihrer Rechte und Kennwörter und "
        "die Einstellungen für alle Arbeitsplätze (MwSt.-Sätze, Land, Währung) bleiben für alle "
        "gesperrt, solange der Inhaber der Datenbank kein Anmeldekennwort hat. Der Inhaber "
        "meldet sich an seinem Reiter an und legt es in der Mitarbeiterverwaltung fest "
        "(Registerkarte \"Rechte/Kennwörter\", \"Mitarbeiter Login Passwort\"). Ist noch kein "
        "Inhaber festgelegt, fragt das Programm beim Start danach.");
    const QString login = QStringLiteral("PW_Mitarbeiter_login");
    const QStringList ihre = {QStringLiteral("PW_DB_Tools"),
                              QStringLiteral("PW_Mitarbeiterverwaltung_PWs")};
    const int inhaber = this->mitarbeiter_anlegen(QStringLiteral("Inhaber"));
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    for (const QString &spalte : ihre)
        this->kennwort(anna, spalte, QStringLiteral("anna"));

    for (const int wer : {anna, inhaber}) {
        this->anmelden(wer);
        for (const QString &spalte : ihre) {
            this->dialoge.expectMessage(gesperrt, forms::vbOK,
                                        QStringLiteral("Keine Berechtigung"));
            EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(spalte)) << spalte.toStdString();
        }
        EXPECT_EQ(pws_pruefen::recht_lesen(wer, QStringLiteral("PW_Mitarbeiterverwaltung")),
                  pws_pruefen::Recht::Gesperrt);
        EXPECT_EQ(pws_pruefen::einstellungsrecht_lesen(wer), pws_pruefen::Recht::Gesperrt);
        // The employee window opens, limited to the own record and log-on password.
        EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Mitarbeiterverwaltung")));
        EXPECT_EQ(pws_pruefen::recht_lesen(wer, QStringLiteral("PW_Kasse")),
                  pws_pruefen::Recht::Offen);
    }
    EXPECT_EQ(pws_pruefen::inhaber_gesichert(), false);
    ASSERT_TRUE(this->dialoge.verify());

    // Once she has one, she holds them and Anna her own.
    this->kennwort(inhaber, login, QStringLiteral("chefin1"));
    EXPECT_EQ(pws_pruefen::inhaber_gesichert(), true);
    EXPECT_EQ(pws_pruefen::recht_lesen(inhaber, QStringLiteral("PW_Mitarbeiterverwaltung")),
              pws_pruefen::Recht::Offen);
    this->anmelden(anna);
    this->antworten.push_back(QStringLiteral("anna"));
    EXPECT_TRUE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")));

    // A database without any owner is the same.
    this->sql(QStringLiteral("UPDATE Mitarbeiter SET Inhaber = NULL"));
    this->dialoge.expectMessage(gesperrt, forms::vbOK, QStringLiteral("Keine Berechtigung"));
    EXPECT_FALSE(pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")));
}
