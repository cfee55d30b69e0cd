/*
 * Checks the customer's contacts, appointments, bonus points, notes and free fields in three
 * layers: pure functions first, then the stored data on each kind of database, then the areas of
 * the window driven by clicks. The database fixtures create the tables they need and insert rows
 * directly, so a test can also set up other customers and companies whose rows must stay
 * untouched. The areas get the customer through the kunden_id_text hook, and their questions are
 * answered by scripted dialogs in the order in which they are queued. After a click, tests look at
 * the stored rows as well as at the widgets, since an area must reload after a change.
 */
#include "main/core/einstellungen.h"
#include "main/customers/bonuspunkte.h"
#include "main/customers/kontaktbereiche.h"
#include "main/customers/kontakte.h"
#include "main/customers/notizen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/people/personal_test.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace kunden;

namespace {

// Keeps the order of the list, so comparing the result also checks the sorting.
QStringList kontaktnamen(const QVector<Ansprechpartner> &liste)
{
    QStringList n;
    for (const Ansprechpartner &a : liste)
        n << a.name;
    return n;
}

} // namespace

// --- Redemption as typed -----------------------------------------------------------------------

TEST(Einloesung, PrueftPunkteGegenStandUndWeistNegativeAb)
{
    // A row is either allowed, with erwartet, or refused, with meldung. An empty meldung means
    // allowed.
    struct Fall
    {
        const char *punkte;
        const char *stand;
        qint64 erwartet; // when allowed
        QString meldung; // when refused
    };
    const QString negativ = QStringLiteral("Es können keine negativen Punkte eingelöst werden. "
                                           "Bitte geben Sie die Anzahl der einzulösenden Punkte "
                                           "ein.");
    const QString ganz =
        QStringLiteral("Bitte geben Sie die einzulösenden Punkte als ganze Zahl ein.");
    const QString mehrdeutig =
        QStringLiteral("Im Feld \"Punkte\" steht \"1.000\". Das ist nicht eindeutig: gemeint sein "
                       "kann 1000 oder 1,000. Bitte schreiben Sie die Zahl ohne Punkt (1000) oder "
                       "mit Komma (1,000).");
    // The order of the checks shows in the rows. "-1" against "-5" gets the message for negative
    // points, although it is also more than the balance. 3000000000 gets the one for whole
    // numbers, although the balance would cover it: the value does not fit 32 bits. A balance that
    // cannot be read covers nothing, so 10 against "abc" is too many.
    const Fall faelle[] = {
        {"50", "50", 50, {}}, // exactly the balance
        {"51", "50", 0, zu_viele_punkte_text},
        {"1.000,0", "1000", 1000, {}}, // "." groups thousands
        {"1.001,0", "1000", 0, zu_viele_punkte_text},
        {"1.000", "1000", 0, mehrdeutig}, // 1000 or 1,000: refused
        {" 7 ", "10", 7, {}},
        {"0", "0", 0, {}},
        {"-20", "50", 0, negativ}, // stored as +20, it would add points
        {"-1", "-5", 0, negativ},
        {"10", "abc", 0, zu_viele_punkte_text},
        // Never read as 0 or as their first digits:
        {"12abc", "50", 0, ganz},
        {"12,5", "50", 0, ganz},
        {"2.5", "50", 0, ganz},
        {"", "10", 0, ganz},
        {"3000000000", "4000000000", 0, ganz},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.punkte);
        // The prize text is short and valid, so that only the points decide.
        const Einloesung e = einloesung_pruefen(
            QString::fromUtf8(f.punkte), QString::fromUtf8(f.stand), QStringLiteral("Tasse"));
        EXPECT_EQ(e.meldung, f.meldung);
        // The points count only when there is no message, so they are not compared for a refused
        // row.
        if (e.ok()) {
            EXPECT_EQ(e.punkte, f.erwartet);
        }
    }
    // One point of five is fine here, which leaves the prize text of 51 characters as the only
    // reason to refuse.
    EXPECT_EQ(
        einloesung_pruefen(QStringLiteral("1"), QStringLiteral("5"), QString(51, u'x')).meldung,
        QStringLiteral("Die Prämie Bezeichnung darf höchstens 50 Zeichen lang sein."));
}

// The numbers of the fields do not run along with the numbers they map to: 1 gives 54, but 6 gives
// 63 and 10 gives 59. An offset cannot replace the mapping. Outside 1 to 28 the answer is -1.
TEST(Notizfelder, InfoBeschriftungUndFeldzuordnung)
{
    EXPECT_EQ(info_beschriftung(0), QStringLiteral("Info:  0"));
    EXPECT_EQ(info_beschriftung(7), QStringLiteral("Info:  7"));
    EXPECT_EQ(info_beschriftung(23), QStringLiteral("Info:  23"));
    EXPECT_EQ(behandlungsfeld(1), 54);
    EXPECT_EQ(behandlungsfeld(6), 63);
    EXPECT_EQ(behandlungsfeld(10), 59);
    EXPECT_EQ(behandlungsfeld(19), 76);
    EXPECT_EQ(behandlungsfeld(28), 81);
    EXPECT_EQ(behandlungsfeld(0), -1);
    EXPECT_EQ(behandlungsfeld(29), -1);
}

TEST(Behandlungsseite, JedesFreieFeldHatEinenEigenenPlatz)
{
    QVector<QRect> plaetze;
    for (int n = 1; n <= 28; ++n) {
        const QRect p = Behandlungsbereich::feldplatz(n);
        // Has to come first: a null rectangle intersects nothing, so a field without a place would
        // pass the comparison below.
        ASSERT_FALSE(p.isNull()) << n;
        // Compares with the places found so far, which covers each pair once: 28 × 27 / 2 = 378
        // comparisons.
        for (const QRect &anderer : plaetze)
            EXPECT_FALSE(p.intersects(anderer)) << n;
        plaetze << p;
    }
}

// --- On the database ---------------------------------------------------------------------------

template<typename Art> class KontakteDb : public ArtTestdatenbank<Art>
{
protected:
    // Joins the table lists of the modules used here and has them set up in one go. A test that
    // touches a further table needs its list added. ASSERT_TRUE only leaves this function, as it
    // does in any helper.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Kunden::tabellen();
        t += pruef_DB_Terminkalender::tabellen();
        t += pruef_DB_Bonuspraemie::tabellen();
        t += pruef_DB_Rechnung::tabellen();
        t += pruef_DB_Datenbank_Einstellungen::tabellen();
        ASSERT_TRUE(schema::tabellen_pruefen(t));
    }

    // Values go in as parameters for the "?" marks, which spares the tests the quoting.
    static QString wert(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte);
    }

    // The values are put into the SQL text itself, so the text must not hold an apostrophe. The
    // date stands between "#" marks and is given as year-month-day.
    void termin(qint64 kunde, int mandant, int mitarbeiter, const QString &datum,
                const QString &text)
    {
        // The base class depends on Art, so its members are found only through this->. Date and
        // text are filled in by one arg call, so a "%1" inside the date would not be replaced by
        // the text.
        this->ausfuehren(QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Mandant_ID, "
                                        "Mitarbeiter_ID, Datum, Termintext) VALUES (%1, %2, %3, "
                                        "#%4#, '%5')")
                             .arg(kunde)
                             .arg(mandant)
                             .arg(mitarbeiter)
                             .arg(datum, text));
    }

    // Draws a new invoice number per call, so a test can add several invoices without choosing
    // numbers.
    void rechnung(qint64 kunde, int mandant, int punkte)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Rechnung_Nr, "
                                        "Bonuspunkte) VALUES (%1, %2, %3, %4)")
                             .arg(kunde)
                             .arg(mandant)
                             .arg(++rechnungsnummer_)
                             .arg(punkte));
    }

    // Moves through a copy, because the parameter is const and MoveNext changes the position.
    // Reading begins at the current row, so pass a recordset just opened.
    static QStringList termintexte(const ado::Recordset &r)
    {
        QStringList t;
        ado::Recordset zeilen = r;
        while (!zeilen.Eof()) {
            t << zeilen.Fields(QStringLiteral("Termintext")).Value().toString();
            zeilen.MoveNext();
        }
        return t;
    }

private:
    // Starts at 0 in each test, since GoogleTest builds a new fixture object for each one.
    int rechnungsnummer_ = 0;
};
// Has to stand before the first TYPED_TEST. Each of those tests then runs once for each type in
// Datenbankarten.
TYPED_TEST_SUITE(KontakteDb, Datenbankarten, Artname);

TYPED_TEST(KontakteDb, GleicherNameErsetztNurDiesenAnsprechpartner)
{
    ansprechpartner_hinzufuegen(7, QStringLiteral("Frau Müller"));
    ansprechpartner_hinzufuegen(7, QStringLiteral("Herr Maier"));
    ansprechpartner_hinzufuegen(8, QStringLiteral("Frau Müller"));
    // A name typed with LIKE's wildcards is a name, not a pattern: nobody else goes.
    ansprechpartner_hinzufuegen(7, QStringLiteral("%"));
    // Read as a pattern this would match "Herr Maier", and the "%" above would match everyone. All
    // of them must survive.
    ansprechpartner_hinzufuegen(7, QStringLiteral("Herr M_ier"));
    // The name exists already for customer 7: the old row goes and the new one comes last in the
    // list, with the id returned here. Customer 8 has the same name and keeps it.
    const qint64 neu = ansprechpartner_hinzufuegen(7, QStringLiteral("Frau Müller"));

    const QVector<Ansprechpartner> liste = ansprechpartner_lesen(7);
    EXPECT_EQ(kontaktnamen(liste),
              (QStringList {QStringLiteral("Herr Maier"), QStringLiteral("%"),
                            QStringLiteral("Herr M_ier"), QStringLiteral("Frau Müller")}));
    EXPECT_EQ(liste.last().id, neu);
    EXPECT_EQ(kontaktnamen(ansprechpartner_lesen(8)), QStringList {QStringLiteral("Frau Müller")});
    EXPECT_TRUE(ansprechpartner_lesen(0).isEmpty());
    // Customer 0 stands for no customer. The result is 0, and the count below shows that no row
    // was left behind.
    EXPECT_EQ(ansprechpartner_hinzufuegen(0, QStringLiteral("Niemand")), 0);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT count(*) FROM Kunden_Ansprechpartner WHERE Ku_ID "
                                        "= 0")),
              QStringLiteral("0"));
}

TYPED_TEST(KontakteDb, LoeschtAnsprechpartnerNurNachIdUndKunde)
{
    ansprechpartner_hinzufuegen(7, QStringLiteral("Anna"));
    const qint64 bert = ansprechpartner_hinzufuegen(7, QStringLiteral("Bert"));
    // The same name under another customer, so a deletion by name alone would be noticed.
    const qint64 fremd = ansprechpartner_hinzufuegen(8, QStringLiteral("Bert"));

    EXPECT_FALSE(ansprechpartner_loeschen(7, fremd)); // another customer's row stays
    EXPECT_TRUE(ansprechpartner_loeschen(7, bert));
    // The row is already gone, and deleting it again reports false.
    EXPECT_FALSE(ansprechpartner_loeschen(7, bert));
    EXPECT_EQ(kontaktnamen(ansprechpartner_lesen(7)), QStringList {QStringLiteral("Anna")});
    EXPECT_EQ(kontaktnamen(ansprechpartner_lesen(8)), QStringList {QStringLiteral("Bert")});
}

TYPED_TEST(KontakteDb, ZuLangerNameWirdAbgewiesen)
{
    // The check returns a message or nothing, so false means that the name is accepted. Characters
    // count, not bytes: 30 "ä" take 60 bytes in UTF-8 and still pass.
    EXPECT_FALSE(ansprechpartner_pruefen(QString(30, u'ä')));
    EXPECT_EQ(ansprechpartner_pruefen(QString(31, u'a')).value_or(QString()),
              QStringLiteral("Der Name des Ansprechpartners darf höchstens 30 Zeichen lang sein. "
                             "Bitte kürzen Sie ihn."));
    // Storing applies the limit by itself, so a caller that skipped the check still cannot store a
    // name that is too long.
    EXPECT_EQ(ansprechpartner_hinzufuegen(7, QString(31, u'a')), 0);
    EXPECT_TRUE(ansprechpartner_lesen(7).isEmpty());
}

TYPED_TEST(KontakteDb, TerminlisteNurDerFirmaUndAufWunschDesMitarbeiters)
{
    this->termin(7, 1, 3, QStringLiteral("2024-05-02"), QStringLiteral("Beratung"));
    this->termin(7, 2, 3, QStringLiteral("2024-05-01"), QStringLiteral("andere Firma"));
    this->termin(7, 1, 4, QStringLiteral("2024-04-30"), QStringLiteral("Anprobe"));
    this->termin(8, 1, 3, QStringLiteral("2024-05-01"), QStringLiteral("anderer Kunde"));

    // Sorted by date and not by insertion: "Anprobe" of 30 April was added last and comes first.
    // The rows of company 2 and of customer 8 are left out.
    EXPECT_EQ(this->termintexte(termine_lesen(termine_abfrage(7, 1))),
              (QStringList {QStringLiteral("Anprobe"), QStringLiteral("Beratung")}));
    // The optional third argument narrows the list to one employee. Without it both employees'
    // appointments appear.
    EXPECT_EQ(this->termintexte(termine_lesen(termine_abfrage(7, 1, 3))),
              QStringList {QStringLiteral("Beratung")});
    EXPECT_EQ(this->termintexte(termine_lesen(termine_abfrage(7, 2))),
              QStringList {QStringLiteral("andere Firma")});
    const ado::Recordset r = termine_lesen(termine_abfrage(9, 1));
    EXPECT_EQ(r.RecordCount(), 0);
    // ASSERT, because the column names below are read by index.
    ASSERT_EQ(r.FieldCount(), 8); // an empty list keeps its column heads
    EXPECT_EQ(r.Fields(3).Name(), QStringLiteral("Beginn"));
    EXPECT_EQ(r.Fields(4).Name(), QStringLiteral("Ende"));
}

TYPED_TEST(KontakteDb, TerminLoeschenNurBeimKundenDerFirma)
{
    this->termin(7, 1, 3, QStringLiteral("2024-05-02"), QStringLiteral("Beratung"));
    this->termin(8, 1, 3, QStringLiteral("2024-05-02"), QStringLiteral("fremd"));
    this->termin(7, 2, 3, QStringLiteral("2024-05-02"), QStringLiteral("andere Firma"));
    // Finds an appointment by its text, so each text may occur only once in this test.
    const auto id = [](const char *text) {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT ID FROM Terminkalender WHERE Termintext = ?"),
                   {QString::fromUtf8(text)})
            .toLongLong();
    };
    // Customer and company must both fit: this row has the right company but customer 8, the next
    // one has customer 7 but company 2.
    EXPECT_FALSE(termin_loeschen(id("fremd"), 7, 1));
    EXPECT_FALSE(termin_loeschen(id("andere Firma"), 7, 1));
    EXPECT_FALSE(termin_loeschen(0, 7, 1));
    EXPECT_TRUE(termin_loeschen(id("Beratung"), 7, 1));
    // Of the three rows only "Beratung" is gone.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT count(*) FROM Terminkalender")),
              QStringLiteral("2"));
}

TYPED_TEST(KontakteDb, BonusstandAusRechnungenAbzueglichPraemien)
{
    this->rechnung(7, 1, 100);
    this->rechnung(7, 2, 20); // points count in every company
    this->rechnung(7, 1, 0);
    this->rechnung(8, 1, 500);
    // Needs the invoices above, as redeeming checks the stored balance: 100 + 20 + 0 = 120 covers
    // 50.
    EXPECT_TRUE(bonus_einloesen(7, 50, QStringLiteral("Kaffeetasse")));

    const Bonusstand s = bonusstand_lesen(7);
    EXPECT_EQ(s.gesammelt, 120);
    // Redeemed points are stored as a negative number, so the balance is a plain sum: 120 + (-50)
    // = 70.
    EXPECT_EQ(s.eingeloest, -50);
    EXPECT_EQ(s.stand(), 70);
    EXPECT_EQ(bonusstand_lesen(9).stand(), 0);
    // The list has two rows for three invoices: the one with 0 points is left out.
    EXPECT_EQ(bonus_lesen(bonusrechnungen_abfrage(7)).RecordCount(), 2);
    ado::Recordset p = bonus_lesen(praemien_abfrage(7));
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Fields(QStringLiteral("Praemie")).Value().toString(),
              QStringLiteral("Kaffeetasse"));
    EXPECT_EQ(p.Fields(QStringLiteral("EingelösteBonusPkt")).Value().toInt(), -50);
}

TYPED_TEST(KontakteDb, EinloesungPrueftDenGespeichertenStand)
{
    this->rechnung(7, 1, 50);
    EXPECT_TRUE(bonus_einloesen(7, 30, QStringLiteral("Schirm")));
    // The window still shows 50: the stored balance of 20 refuses 30 more.
    EXPECT_FALSE(bonus_einloesen(7, 30, QStringLiteral("Schirm")));
    // The remaining 20 can be used up exactly. The apostrophe must arrive in the table unchanged.
    EXPECT_TRUE(bonus_einloesen(7, 20, QStringLiteral("O'Brien's Tasche")));
    // 0 points would fit a balance of 0, so only the customer number 0 can be the reason for the
    // refusal.
    EXPECT_FALSE(bonus_einloesen(0, 0, QStringLiteral("niemand")));
    EXPECT_EQ(bonusstand_lesen(7).stand(), 0);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Praemie FROM bonus WHERE Bonuspunkte = -20")),
              QStringLiteral("O'Brien's Tasche"));
}

TYPED_TEST(KontakteDb, NotizreiterBeschriftungGespeichertUndGeladen)
{
    // Captions in config.ini serve as a fallback: they hold until the company has stored one of
    // its own.
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"),
                                 QStringLiteral("SSTab_Notizen(2)"), QStringLiteral("Allergien"));
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"),
                                 QStringLiteral("SSTab_Notizen(1)"), QStringLiteral("Vorlieben"));
    // Stored for the current company only. The entry in config.ini stays "Allergien", which the
    // check with company 2 below relies on.
    notizreiter_beschriftung_speichern(2, QStringLiteral("Unverträglichkeiten"));
    EXPECT_EQ(notizreiter_beschriftung(2), QStringLiteral("Unverträglichkeiten"));
    EXPECT_EQ(notizreiter_beschriftung(1), QStringLiteral("Vorlieben"));
    EXPECT_EQ(notizreiter_beschriftung(0), QString());

    // Another company keeps its own captions.
    Hauptfenster::AKT_MANDANT_ID = 2;
    EXPECT_EQ(notizreiter_beschriftung(2), QStringLiteral("Allergien"));
    // The company number is a static member shared by the whole program, so it is set back before
    // the test goes on with the first company's captions.
    Hauptfenster::AKT_MANDANT_ID = 1;

    QTabWidget reiter;
    // The tabs start with their preset captions, and the tab widget takes ownership of the pages.
    for (int i = 0; i < notizreiter_anzahl; ++i)
        reiter.addTab(new QWidget, notizreiter_vorgabe(i));
    // Tab 0 has no caption stored anywhere and keeps its preset, tab 1 takes the one from
    // config.ini, tab 2 the company's own.
    notizreiter_beschriftungen_laden(reiter);
    EXPECT_EQ(reiter.tabText(0), QStringLiteral("Info 1"));
    EXPECT_EQ(reiter.tabText(1), QStringLiteral("Vorlieben"));
    EXPECT_EQ(reiter.tabText(2), QStringLiteral("Unverträglichkeiten"));

    // Renaming by double click: Cancel changes nothing, an answer is stored.
    reiter.setCurrentIndex(5);
    const QString frage =
        QStringLiteral("Bitte geben Sie eine neue Bezeichnung für diese Registrierkarte an...\r\r");
    forms::ScriptedDialogs dialoge;
    // An empty answer is how the script plays Cancel. The answers are used up in this order, one
    // per call of notizreiter_umbenennen.
    dialoge.expectInput(QString(), frage, QStringLiteral("Feldbezeichnung ändern"));
    dialoge.expectInput(QStringLiteral("Besuche"), frage, QStringLiteral("Feldbezeichnung ändern"));
    notizreiter_umbenennen(reiter);
    EXPECT_EQ(reiter.tabText(5), QStringLiteral("Termine"));
    // After Cancel the preset shown on the tab has not been stored either.
    EXPECT_EQ(notizreiter_beschriftung(5), QString());
    notizreiter_umbenennen(reiter);
    EXPECT_EQ(reiter.tabText(5), QStringLiteral("Besuche"));
    EXPECT_EQ(notizreiter_beschriftung(5), QStringLiteral("Besuche"));
    // The question offers the caption shown at the time as its default.
    EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("Termine"));
}

// --- The areas, driven like the window (one kind is enough: the logic runs on both above) ------

class KontaktbereicheTest : public ArtTestdatenbank<JetArt>
{
protected:
    // The areas need more tables than the tests above, as deleting an appointment also looks at
    // employees and passwords.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Kunden::tabellen();
        t += pruef_DB_Terminkalender::tabellen();
        t += pruef_DB_Bonuspraemie::tabellen();
        t += pruef_DB_Rechnung::tabellen();
        t += pruef_DB_Mitarbeiter::tabellen();
        t += pruef_DB_Mandanten::tabellen(); // PWs
        ASSERT_TRUE(schema::tabellen_pruefen(t));
    }
    // The hooks read this member at each call, so a test changes the shown customer by assigning
    // to it. "0000" stands for no customer.
    QString id_text = QStringLiteral("7");
};

TEST_F(KontaktbereicheTest, BonuspunkteEinloesenMeldetUndLaedtNeu)
{
    ausfuehren(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Rechnung_Nr, Bonuspunkte) VALUES (7, "
                              "1, 1120)"));
    Bonusbereich b;
    // Set before loading, since the area learns only through this hook whose points to read.
    b.kunden_id_text = [this] {
        return id_text;
    };
    b.bonuspunkte_laden();
    EXPECT_EQ(b.txt_bonuspunkte->text(), QStringLiteral("1120"));
    // The field for redeeming is filled in with the whole balance.
    EXPECT_EQ(b.txt_bonuspunkte_einloesen->text(), QStringLiteral("1120"));
    EXPECT_TRUE(b.txt_bonuspunkte->isReadOnly());

    // Four clicks give four messages in this order: negative, too many, not a whole number, done.
    // The last one groups the thousands: "1.050".
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Es können keine negativen Punkte eingelöst werden. Bitte "
                                         "geben Sie die Anzahl der einzulösenden Punkte ein."),
                          forms::vbOK, QString());
    dialoge.expectMessage(zu_viele_punkte_text, forms::vbOK, QString());
    dialoge.expectMessage(
        QStringLiteral("Bitte geben Sie die einzulösenden Punkte als ganze Zahl ein."), forms::vbOK,
        QString());
    dialoge.expectMessage(QStringLiteral("1.050 Punkte wurden eingelöst."), forms::vbOK, QString());
    b.txt_bonuspunkte_einloesen->setText(QStringLiteral("-20"));
    b.cmd_praemie_einloesen->click();
    b.txt_bonuspunkte_einloesen->setText(QStringLiteral("1121"));
    b.cmd_praemie_einloesen->click();
    b.txt_bonuspunkte_einloesen->setText(QStringLiteral("50abc"));
    b.txt_bonuspunkte_praemie->setText(QStringLiteral("Schirm"));
    b.cmd_praemie_einloesen->click();
    // With the decimal comma the point can only group thousands, so this is 1050, and 1120 - 1050
    // leaves 70.
    b.txt_bonuspunkte_einloesen->setText(QStringLiteral("1.050,0"));
    b.cmd_praemie_einloesen->click();

    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    EXPECT_EQ(dialoge.shown().at(3).icon(), forms::vbInformation);
    EXPECT_EQ(b.txt_bonuspunkte->text(), QStringLiteral("70"));
    // The refused clicks stored nothing; the one row belongs to the last click.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT count(*) FROM bonus")),
              QStringLiteral("1"));
    EXPECT_EQ(b.DataGrid_Bonuspunkte_praemie->model()->rowCount(), 1);
}

TEST_F(KontaktbereicheTest, AnsprechpartnerHinzufuegenUndMarkiertenLoeschen)
{
    const QString frage =
        QStringLiteral("Bitte den Namen eines Ansprechpartner beim Kunden eingeben\r\r.");
    Ansprechpartnerbereich a;
    a.kunden_id_text = [this] {
        return id_text;
    };
    forms::ScriptedDialogs dialoge;
    // The queue follows the clicks below: three names with the last one cancelled, the hint that
    // nothing is marked, then the same question answered with No and with Yes.
    dialoge.expectInput(QStringLiteral("Anna"), frage, QStringLiteral("Ansprechpartner"));
    dialoge.expectInput(QStringLiteral("Bert"), frage, QStringLiteral("Ansprechpartner"));
    dialoge.expectInput(QString(), frage, QStringLiteral("Ansprechpartner"));
    dialoge.expectMessage(QStringLiteral("Bitte zuerst einen Ansprechpartner in der Liste "
                                         "markieren."),
                          forms::vbOK, QStringLiteral("Ansprechpartner"));
    dialoge.expectMessage(QStringLiteral("Soll der Ansprechpartner \"Anna\" wirklich gelöscht "
                                         "werden?"),
                          forms::vbNo, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(QStringLiteral("Soll der Ansprechpartner \"Anna\" wirklich gelöscht "
                                         "werden?"),
                          forms::vbYes, QStringLiteral("Löschen bestätigen"));
    a.cmd_save_ansprechpartner->click();
    a.cmd_save_ansprechpartner->click();
    a.cmd_save_ansprechpartner->click(); // Cancel
    EXPECT_EQ(a.Combo_Ansprechpartner->ListCount(), 2);
    a.cmd_loesche_ansprechpartner->click(); // nothing chosen
    a.Combo_Ansprechpartner->setListIndex(0);
    a.cmd_loesche_ansprechpartner->click(); // No
    // Marked again, so the second attempt does not depend on the choice surviving the first.
    a.Combo_Ansprechpartner->setListIndex(0);
    a.cmd_loesche_ansprechpartner->click(); // Yes
    ASSERT_EQ(a.Combo_Ansprechpartner->ListCount(), 1);
    EXPECT_EQ(a.Combo_Ansprechpartner->List(0), QStringLiteral("Bert"));

    // No customer shown: the name is asked, nothing is stored, nothing shown.
    id_text = QStringLiteral("0000");
    dialoge.expectInput(QStringLiteral("Carla"), frage, QStringLiteral("Ansprechpartner"));
    a.cmd_save_ansprechpartner->click();
    // Still the one row, "Bert": Carla's name was taken from the dialog but not stored.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT count(*) FROM "
                                                       "Kunden_Ansprechpartner")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialoge.verify());
}

// "Ansprechpartner ändern/löschen" hands the explorer the shown customer, never the whole table;
// with no customer shown it says so and opens nothing.
TEST_F(KontaktbereicheTest, AnsprechpartnerBearbeitenNurFuerDenGezeigtenKunden)
{
    QList<qint64> geoeffnet;
    // The hooks are shared by all areas, so the present set is kept and put back at the end. The
    // copy changes only one of them.
    Kontaktverweise vorher = kontaktverweise();
    Kontaktverweise v = vorher;
    v.ansprechpartner_bearbeiten = [&](qint64 kunde) {
        geoeffnet << kunde;
    };
    // Installed before the area is built, which then shows its edit button enabled.
    kontaktverweise_setzen(v);
    {
        // The block ends the area before the former hooks return.
        Ansprechpartnerbereich a;
        a.kunden_id_text = [this] {
            return id_text;
        };
        EXPECT_TRUE(a.cmd_edit_ansprechpartner->isEnabled());
        a.cmd_edit_ansprechpartner->click();
        id_text = QStringLiteral("0000");
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte zuerst einen Kunden anzeigen, dessen "
                                             "Ansprechpartner bearbeitet werden sollen."),
                              forms::vbOK, QStringLiteral("Ansprechpartner"));
        a.cmd_edit_ansprechpartner->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // The lambda refers to the local list, so it must not stay installed. The checks above are
    // EXPECTs, which do not leave the function, so this line is reached even after a failure.
    kontaktverweise_setzen(vorher);
    // One entry for two clicks: the second, without a customer, handed nothing over.
    EXPECT_EQ(geoeffnet, QList<qint64> {7});
}

TEST_F(KontaktbereicheTest, TerminLoeschenFragtUndLaedtDieListeNeu)
{
    Hauptfenster::AKT_MANDANT_ID = 1;
    ausfuehren(QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Mandant_ID, Termintext) VALUES "
                              "(7, 1, 'Beratung')"));
    ausfuehren(QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Mandant_ID, Termintext) VALUES "
                              "(7, 2, 'andere Firma')"));
    Terminbereich t;
    t.kunden_id_text = [this] {
        return id_text;
    };
    t.kundenname = [] {
        return QStringLiteral("Müller");
    };
    t.termine_des_kunden_laden();
    // The list holds the current company's appointment only; the customer's other one belongs to
    // company 2.
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->model()->rowCount(), 1);
    EXPECT_EQ(t.lbl_Kunde_Termin->text(), QStringLiteral("Müller"));
    // Column 0 is part of the list but hidden by its width of 0.
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->ColWidth(0), 0);
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->ColWidth(5), 3300);

    // Deleting needs the appointment right: its password first, a wrong one deletes nothing.
    Testbediener anna(QStringLiteral("Anna"));
    anna.kennwort(QStringLiteral("PW_Terminbuch"), QStringLiteral("termin"));
    // One password per click on delete: wrong first, then right three times.
    anna.antworten << QStringLiteral("falsch") << QStringLiteral("termin")
                   << QStringLiteral("termin") << QStringLiteral("termin");
    const QString frage = QStringLiteral("Soll der aktuelle Termin wirklich gelöscht werden?");
    forms::ScriptedDialogs dialoge;
    // The wrong password ends the attempt before the question about deleting, so only this message
    // is scripted for the first click.
    dialoge.expectMessage(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."), forms::vbOK,
                          QStringLiteral("Falsches Passwort"));
    t.cmd_loesche_akt_termin->click();
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->model()->rowCount(), 1);
    // For the three clicks with the right password: No keeps the row, Yes deletes it, and the last
    // Yes meets an empty list.
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    t.cmd_loesche_akt_termin->click();
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->model()->rowCount(), 1);
    t.cmd_loesche_akt_termin->click();
    EXPECT_EQ(t.grdDataGrid_Termin_Liste->model()->rowCount(), 0);
    t.cmd_loesche_akt_termin->click(); // nothing listed: nothing deleted
    // A query for a single value is enough here, as only the other company's appointment may be
    // left.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Termintext FROM Terminkalender")),
              QStringLiteral("andere Firma"));
    EXPECT_FALSE(t.cmd_neu_termin->isEnabled()); // without the appointment book's hook
}

TEST_F(KontaktbereicheTest, FreifeldBeschriftungenMitUndOhneBranchenSkin)
{
    const QString sektion = QStringLiteral("Kundenverwaltung");
    Behandlungsbereich b;
    b.einrichten(false);
    EXPECT_EQ(b.Behandlung(7)->text(), QStringLiteral("Info:  7"));
    // The caption "Info:  7" is only shown, not stored. If it were stored, the field would no
    // longer count as empty when the skin fills in its presets.
    EXPECT_EQ(Public::config_ini_lesen(sektion, QStringLiteral("Behandlung(7)")), QString());

    forms::ScriptedDialogs dialoge;
    const QString frage = QStringLiteral("Bitte geben Sie eine neue Feldbezeichnung an...\r\r");
    dialoge.expectInput(QString(), frage, QStringLiteral("Feldbezeichnung ändern"));
    dialoge.expectInput(QStringLiteral("Nagelform"), frage,
                        QStringLiteral("Feldbezeichnung ändern"));
    // Cancel leaves the caption alone. The second double click on the same field takes the next
    // scripted answer and stores it.
    b.Behandlung_DblClick(5); // Cancel
    EXPECT_EQ(b.Behandlung(5)->text(), QStringLiteral("Info:  5"));
    b.Behandlung_DblClick(5);
    EXPECT_EQ(Public::config_ini_lesen(sektion, QStringLiteral("Behandlung(5)")),
              QStringLiteral("Nagelform"));

    // With the other product's skin the empty captions get their presets, stored once.
    b.einrichten(true);
    EXPECT_EQ(b.Behandlung(5)->text(), QStringLiteral("Nagelform"));
    EXPECT_EQ(b.Behandlung(17)->text(), QStringLiteral("ölig"));
    EXPECT_EQ(Public::config_ini_lesen(sektion, QStringLiteral("Behandlung(17)")),
              QStringLiteral("ölig"));
    // Set up again without the skin, the presets remain, because they are now read from the
    // settings like captions of the user's own.
    b.einrichten(false);
    EXPECT_EQ(b.Behandlung(0)->text(), QStringLiteral("Naildesign"));
    EXPECT_EQ(b.Behandlung(5)->text(), QStringLiteral("Nagelform"));
}
