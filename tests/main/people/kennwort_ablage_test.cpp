// Database-wide passwords that older versions kept per company, brought into the database rows:
// a right a password grants holds only where every company of the database gave it, a log-on
// password (a protection) wherever one was set. The dropped grants wait as a notice for the
// owner.

#include "main/people/kennwort_ablage.h"
#include "main/people/pws_pruefen.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/people/personal_test.h"

// Named, as the tests of this folder are compiled together.
namespace kennwort_ablage_test {

const QString login = QStringLiteral("PW_Mitarbeiter_login");
const QString tools = QStringLiteral("PW_DB_Tools");
const QString verwaltung = QStringLiteral("PW_Mitarbeiterverwaltung");
const QString verwaltung_pws = QStringLiteral("PW_Mitarbeiterverwaltung_PWs");
const QString firmenrecht = QStringLiteral("PW_Mandantenverwaltung");
const QString einstellungen = QStringLiteral("PW_Konfiguration");

// PW_Mandant_ID of a company that was deleted: no row of Mandanten has it.
constexpr int geloescht = 99;

// Three companies (IDs 1, 2, 3), the owner Chefin, the settings table that holds the notice.
template<typename Art> class Zusammenfuehren : public PersonalTestBasis<Art>
{
protected:
    void SetUp() override
    {
        PersonalTestBasis<Art>::SetUp();
        if (!this->bereit())
            return;
        for (int nr : {1, 2, 3})
            this->sql(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name) VALUES (?, ?)"),
                      {nr, QStringLiteral("Firma %1").arg(nr)});
        QList<int> firmen;
        ado::Recordset rs = this->sql(QStringLiteral("SELECT ID FROM Mandanten ORDER BY ID"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            firmen << rs.Fields(0).Value().toInt();
        ASSERT_EQ(firmen, (QList<int> {1, 2, 3}));
        chefin = this->mitarbeiter_anlegen(QStringLiteral("Chefin"));
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
        Hauptfenster::AKT_MANDANT_ID = 1;
    }
    void TearDown() override
    {
        Hauptfenster::AKT_MANDANT_ID = 1;
        PersonalTestBasis<Art>::TearDown();
    }

    // A row as an older version kept it: one password of the employee in one company ("" for
    // an empty value).
    void alte_zeile(int wer, const QString &name, int mandant, const QString &spalte,
                    const QString &klartext)
    {
        this->pws_zeile(wer, spalte,
                        klartext.isEmpty() ? QString() : people::kennwort_hash(klartext), mandant,
                        name);
    }
    QString in_zeile(int wer, int mandant, const QString &spalte)
    {
        return this
            ->wert(QStringLiteral("SELECT MAX(") + spalte
                       + QStringLiteral(") FROM PWs WHERE PW_Mitarbeiter_ID = ? AND "
                                        "PW_Mandant_ID = ?"),
                   {wer, mandant})
            .toString();
    }
    // The audit lines without their time.
    static QStringList protokoll() { return eingriffe_test::zeilen_ohne_zeit(); }
    static QString zeile_anfang()
    {
        return QStringLiteral("0||KASSE-1|Anmeldekennwörter und Rechte für die ganze Datenbank "
                              "gelten nun in allen Firmen; übernommen: ");
    }

    int chefin = 0;
};
TYPED_TEST_SUITE(Zusammenfuehren, Datenbankarten, Artname);

struct AlteZeile
{
    int mandant; // 0: the database row
    const char *spalte;
    const char *klartext; // "": an empty value
};

// One employee per case, all merged in one run.
struct Fall
{
    const char *name;
    std::vector<AlteZeile> zeilen;
    const char *spalte; // the column the case is about
    const char *danach; // the password of the database row afterwards; "" for none
    const char *uebernommen; // what the audit line names as taken over; "" for nothing
    const char *entfernt; // what it names as dropped; "" for nothing
};

const std::vector<Fall> faelle = {
    {"Werkzeuge nur in einer Firma",
     {{2, "PW_DB_Tools", "werkzeug2"}, {2, "PW_Kasse", "kasse2"}},
     "PW_DB_Tools",
     "",
     "",
     "PW_DB_Tools nur in Firma 2"},
    {"Werkzeuge in jeder Firma, verschieden, dazu eine gelöschte",
     {{1, "PW_DB_Tools", "w1"},
      {2, "PW_DB_Tools", "w2"},
      {3, "PW_DB_Tools", "w3"},
      {geloescht, "PW_DB_Tools", "w99"}},
     "PW_DB_Tools",
     "w1",
     "PW_DB_Tools aus Firma 1 (in allen Firmen vergeben; die Passwörter aus Firma 2, 3, 99 "
     "entfallen)",
     ""},
    {"Anmeldekennwort nur in einer Firma",
     {{2, "PW_Mitarbeiter_login", "anmelden2"}},
     "PW_Mitarbeiter_login",
     "anmelden2",
     "PW_Mitarbeiter_login aus Firma 2",
     ""},
    {"ohne Zeilen in einer Firma",
     {{1, "PW_Mitarbeiterverwaltung_PWs", "pws1"}, {2, "PW_Mitarbeiterverwaltung_PWs", "pws2"}},
     "PW_Mitarbeiterverwaltung_PWs",
     "",
     "",
     "PW_Mitarbeiterverwaltung_PWs nur in Firma 1, 2"},
    {"leerer Wert in einer Firma",
     {{1, "PW_Konfiguration", "k1"}, {2, "PW_Konfiguration", ""}, {3, "PW_Konfiguration", "k3"}},
     "PW_Konfiguration",
     "",
     "",
     "PW_Konfiguration nur in Firma 1, 3"},
    {"Recht in jeder Firma, gleich",
     {{1, "PW_Mandantenverwaltung", "firmen"},
      {2, "PW_Mandantenverwaltung", "firmen"},
      {3, "PW_Mandantenverwaltung", "firmen"}},
     "PW_Mandantenverwaltung",
     "firmen",
     "PW_Mandantenverwaltung aus Firma 1 (in allen Firmen vergeben; die Passwörter aus Firma 2, "
     "3 entfallen)",
     ""},
    {"die Datenbankzeile hat schon eines",
     {{0, "PW_Mandantenverwaltung", "neu"}, {2, "PW_Mandantenverwaltung", "alt"}},
     "PW_Mandantenverwaltung",
     "neu",
     "",
     ""},
};

TYPED_TEST(Zusammenfuehren, GewaehrtBleibtNurWasJedeFirmaGab)
{
    if (!this->bereit())
        return;
    std::vector<int> ids;
    QStringList uebernommen;
    QStringList entfernt;
    int genannt = 0;
    for (const Fall &f : faelle) {
        const QString name = QString::fromUtf8(f.name);
        const int id = this->mitarbeiter_anlegen(name.left(30));
        ids.push_back(id);
        for (const AlteZeile &z : f.zeilen)
            this->alte_zeile(id, name.left(30), z.mandant, QString::fromUtf8(z.spalte),
                             QString::fromUtf8(z.klartext));
        const QString wer = name.left(30) + QStringLiteral(" (ID %1): ").arg(id);
        if (*f.uebernommen) {
            uebernommen << wer + QString::fromUtf8(f.uebernommen);
            ++genannt;
        }
        if (*f.entfernt) {
            entfernt << wer + QString::fromUtf8(f.entfernt);
            ++genannt;
        }
    }

    ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    ASSERT_TRUE(people::kennwort_tabellen_pruefen()); // nothing left to move

    EXPECT_EQ(this->protokoll(),
              QStringList {this->zeile_anfang() + uebernommen.join(QStringLiteral("; "))
                           + QStringLiteral("; entfernt, da nicht in jeder Firma vergeben: ")
                           + entfernt.join(QStringLiteral("; ")) + QStringLiteral("|")
                           + QString::number(genannt)});
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Fall &f = faelle[i];
        SCOPED_TRACE(f.name);
        const QString spalte = QString::fromUtf8(f.spalte);
        const QString danach = this->in_zeile(ids[i], 0, spalte);
        if (*f.danach)
            EXPECT_TRUE(people::kennwort_pruefen(QString::fromUtf8(f.danach), danach));
        else
            EXPECT_EQ(danach, QString());
        for (int mandant : {1, 2, 3, geloescht})
            EXPECT_EQ(this->in_zeile(ids[i], mandant, spalte), QString()) << mandant;
    }
    // A company's own right stays where it was.
    EXPECT_TRUE(
        people::kennwort_pruefen(QStringLiteral("kasse2"), this->in_zeile(ids[0], 2, kasse)));

    // What the checks read now: a dropped tools grant is closed in every company, a kept one
    // asks for the password that was kept.
    this->kennwort(this->chefin, login, QStringLiteral("chefin1"));
    for (int mandant : {1, 2, 3}) {
        Hauptfenster::AKT_MANDANT_ID = mandant;
        EXPECT_EQ(pws_pruefen::recht_lesen(ids[0], tools), pws_pruefen::Recht::Gesperrt) << mandant;
        EXPECT_EQ(pws_pruefen::recht_lesen(ids[1], tools), pws_pruefen::Recht::Kennwort) << mandant;
        EXPECT_EQ(pws_pruefen::recht_lesen(ids[3], verwaltung_pws), pws_pruefen::Recht::Gesperrt)
            << mandant;
        EXPECT_EQ(pws_pruefen::einstellungsrecht_lesen(ids[4]), pws_pruefen::Recht::Gesperrt)
            << mandant;
    }
}

// The whole line for one employee with a password of each kind.
TYPED_TEST(Zusammenfuehren, DieProtokollzeileNenntUebernommenesUndEntferntes)
{
    if (!this->bereit())
        return;
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const QString name = QStringLiteral("Anna");
    this->alte_zeile(anna, name, 2, login, QStringLiteral("anna2"));
    this->alte_zeile(anna, name, 1, tools, QStringLiteral("werkzeug1"));
    this->alte_zeile(anna, name, 1, verwaltung, QStringLiteral("verwalten1"));
    this->alte_zeile(anna, name, 2, verwaltung, QStringLiteral("verwalten2"));
    this->alte_zeile(anna, name, 3, verwaltung, QStringLiteral("verwalten3"));

    ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    EXPECT_EQ(this->protokoll(),
              QStringList {
                  QStringLiteral("0||KASSE-1|Anmeldekennwörter und Rechte für die ganze Datenbank "
                                 "gelten nun in allen Firmen; übernommen: Anna (ID %1): "
                                 "PW_Mitarbeiter_login aus Firma 2, PW_Mitarbeiterverwaltung aus "
                                 "Firma 1 (in allen Firmen vergeben; die Passwörter aus Firma 2, 3 "
                                 "entfallen); entfernt, da nicht in jeder Firma vergeben: Anna (ID "
                                 "%1): PW_DB_Tools nur in Firma 1|3")
                      .arg(anna)});
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("verwalten1"),
                                         this->in_zeile(anna, 0, verwaltung)));
}

// What an older version may still write into a company's row after the merge: a grant there
// counts nowhere, a log-on password there still protects.
TYPED_TEST(Zusammenfuehren, EinGewaehrtesRechtZaehltNurAusDerDatenbankzeile)
{
    if (!this->bereit())
        return;
    this->kennwort(this->chefin, login, QStringLiteral("chefin1"));
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    this->alte_zeile(anna, QStringLiteral("Anna"), 1, tools, QStringLiteral("werkzeug1"));
    this->alte_zeile(anna, QStringLiteral("Anna"), 1, einstellungen, QStringLiteral("k1"));
    this->alte_zeile(anna, QStringLiteral("Anna"), 2, login, QStringLiteral("anna2"));

    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    EXPECT_EQ(people::gespeichertes_kennwort(verbindung, anna, tools).wert, QString());
    const people::GespeichertesKennwort anmeldung =
        people::gespeichertes_kennwort(verbindung, anna, login);
    EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("anna2"), anmeldung.wert));
    EXPECT_EQ(anmeldung.mandant, 2);
    const auto alle = people::gespeicherte_kennwoerter(verbindung, anna);
    EXPECT_EQ(alle.value(tools.toLower()).wert, QString());
    EXPECT_EQ(alle.value(einstellungen.toLower()).wert, QString());
    EXPECT_EQ(alle.value(login.toLower()).wert, anmeldung.wert);

    EXPECT_EQ(pws_pruefen::recht_lesen(anna, tools), pws_pruefen::Recht::Gesperrt);
    EXPECT_EQ(pws_pruefen::einstellungsrecht_lesen(anna), pws_pruefen::Recht::Gesperrt);
    EXPECT_EQ(pws_pruefen::recht_lesen(anna, login), pws_pruefen::Recht::Kennwort);
}

// The dropped grants are told to the owner at her next log-on, once; another employee's log-on
// leaves the notice waiting.
TYPED_TEST(Zusammenfuehren, DieInhaberinErfaehrtEinmalWasEntferntWurde)
{
    if (!this->bereit())
        return;
    this->kennwort(this->chefin, login, QStringLiteral("chefin1"));
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    const int bernd = this->mitarbeiter_anlegen(QStringLiteral("Bernd"));
    this->alte_zeile(anna, QStringLiteral("Anna"), 1, verwaltung_pws, QStringLiteral("p1"));
    this->alte_zeile(bernd, QStringLiteral("Bernd"), 2, tools, QStringLiteral("w2"));
    this->alte_zeile(bernd, QStringLiteral("Bernd"), 3, einstellungen, QStringLiteral("k3"));
    this->alte_zeile(bernd, QStringLiteral("Bernd"), 2, firmenrecht, QStringLiteral("f2"));
    // A log-on password is kept and no matter for the notice.
    this->alte_zeile(bernd, QStringLiteral("Bernd"), 2, login, QStringLiteral("bernd2"));

    this->anmelden(anna); // the tabs' table check merges first
    this->antworten.push_back(QStringLiteral("bernd2"));
    this->anmelden(bernd);

    this->dialoge.expectMessage(
        QStringLiteral(
            "Die Passwörter für die Datenbank-Werkzeuge, die Verwaltung der Mitarbeiter, ihrer "
            "Rechte und Kennwörter, die Mandantenverwaltung und die Konfiguration gelten jetzt "
            "in allen Firmen. Ältere Versionen hielten sie je Firma. Wer ein solches Recht nicht "
            "in jeder Firma hatte, hat es nicht mehr:\n\nAnna: \"Passwörter verwalten\"\nBernd: "
            "\"Datenbank Administration\", \"Mandantenverwaltung\", \"Konfiguration, "
            "Update\"\n\nIn der Mitarbeiterverwaltung können Sie diese Rechte neu vergeben "
            "(Registerkarte \"Rechte/Kennwörter\")."),
        forms::vbOK, QStringLiteral("Rechte entfernt"));
    // At whichever workstation and company she logs on first.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-2");
    Hauptfenster::AKT_MANDANT_ID = 2;
    this->antworten.push_back(QStringLiteral("chefin1"));
    this->anmelden(this->chefin);
    EXPECT_TRUE(this->dialoge.verify());

    // Told once: neither her next log-on nor one at the first workstation shows it again.
    this->antworten.push_back(QStringLiteral("chefin1"));
    this->anmelden(this->chefin);
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
    Hauptfenster::AKT_MANDANT_ID = 1;
    this->antworten.push_back(QStringLiteral("chefin1"));
    this->anmelden(this->chefin);
    EXPECT_EQ(this->dialoge.shown().size(), 1u);
}

// A merge with nothing to drop leaves no notice.
TYPED_TEST(Zusammenfuehren, OhneEntferntesKeinHinweis)
{
    if (!this->bereit())
        return;
    const int anna = this->mitarbeiter_anlegen(QStringLiteral("Anna"));
    for (int mandant : {1, 2, 3})
        this->alte_zeile(anna, QStringLiteral("Anna"), mandant, tools, QStringLiteral("w"));
    this->alte_zeile(anna, QStringLiteral("Anna"), 3, login, QStringLiteral("anna3"));
    ASSERT_TRUE(people::kennwort_tabellen_pruefen());
    this->anmelden(this->chefin);
    EXPECT_TRUE(this->dialoge.shown().empty());
}

} // namespace kennwort_ablage_test
