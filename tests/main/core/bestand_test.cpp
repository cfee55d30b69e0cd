/*
 * Checks the log of stock changes and the dialog that sets the next invoice and delivery note
 * numbers, on each database kind. The stock tests call the functions directly and read the log
 * table back. The number tests queue the expected questions, answers and messages in a
 * ScriptedDialogs object, run nummernkreis_festlegen() and then look at the rows, the audit lines
 * and the numbers handed out next. Much of the state is global (settings, the audit writer, the
 * recordset of the last query), so the fixtures put back what they change, and a script has to be
 * complete before the call it serves.
 */
#include "main/core/bestand.h"
#include "main/core/eingriffsschreiber.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/preis_tabellen.h"

#include <QFile>

using namespace Public;

namespace {

// Fixture for the stock log. It switches logging on and sets an employee name for the test, and
// keeps the former values of both globals in its members.
template<typename Art> class Bestand : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The article rows below need a table that this method does not create itself, so this
        // call stays ahead of them.
        preis_tabellen_anlegen();
        this->anlegen(QStringLiteral(
            "CREATE TABLE Bestandsaenderungen (ID AUTOINCREMENT, Art_ID Integer, Bestand_alt "
            "DECIMAL(12,4), Best_Buchung_Menge DECIMAL(12,4), Bestand_neu DECIMAL(12,4), "
            "Ziellager Text(30), Bestand_alt_Ziellager DECIMAL(12,4), Bestand_neu_Ziellager "
            "DECIMAL(12,4), Mitarbeiter Text(30), geaendert_durch Text(45), Bemerkung Text(40))"));
        // This row becomes article 1 with a stock of 12.5; the next becomes article 2, whose stock
        // stays Null.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Bestand) VALUES (12.5)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Bezeichnung) VALUES ('ohne')"));
        // 0 means that stock changes are logged, 1 that logging is off.
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        // The apostrophe makes the log row depend on correct handling of quotes in the employee's
        // name.
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("O'Neill");
    }
    void TearDown() override
    {
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = aus_;
        Hauptfenster::lbl_Mitarbeiter_Name = mitarbeiter_;
        ArtTestdatenbank<Art>::TearDown();
    }

    static QString zeilen()
    {
        return Datenbank_Abfrage(QStringLiteral("SELECT Count(*) FROM Bestandsaenderungen"));
    }

private:
    // Initialised when the fixture is constructed, which GoogleTest does before any set-up, so
    // these hold the values from before daten_anlegen() changed them.
    int aus_ = Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren;
    QString mitarbeiter_ = Hauptfenster::lbl_Mitarbeiter_Name;
};

TYPED_TEST_SUITE(Bestand, Datenbankarten, Artname);

TYPED_TEST(Bestand, LiestDenBestandMitPunkt)
{
    // The result is text with a decimal point, whatever the language of the program.
    EXPECT_EQ(artikel_bestand_lesen(QStringLiteral("1")), QStringLiteral("12.5"));
    EXPECT_EQ(artikel_bestand_lesen(QStringLiteral("2")), QStringLiteral("0")); // Null
    // A missing article, an empty ID and a Null stock all read as "0"; a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(artikel_bestand_lesen(QStringLiteral("99")), QStringLiteral("0"));
    EXPECT_EQ(artikel_bestand_lesen(QString()), QStringLiteral("0"));
}

TYPED_TEST(Bestand, AbgeschaltetLiestUndSchreibtNichts)
{
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 1;
    // With logging off the result is an empty text, not "0", even though article 1 has stock.
    EXPECT_EQ(artikel_bestand_lesen(QStringLiteral("1")), QString());
    // A change from 10 to 7 would be worth a row, so only the switch can be what keeps the table
    // empty.
    bestandsaenderung_protokollieren(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("7"),
                                     QString(), QString(), QString(),
                                     QStringLiteral("Kasse_Verkauf "), QString());
    EXPECT_EQ(this->zeilen(), QStringLiteral("0"));
}

TYPED_TEST(Bestand, SchreibtNurEchteAenderungen)
{
    // Equal values write nothing, and neither does 0 to 0.00004, which disappears in the four
    // decimals of the columns. The third case is a real change and has its new value written with
    // a decimal comma.
    struct
    {
        const char *alt, *neu;
        bool zeile;
    } const faelle[] = {{"10.5", "10.5", false}, {"0", "0.00004", false}, {"10", "7,25", true}};
    for (const auto &f : faelle)
        bestandsaenderung_protokollieren(QStringLiteral("1"), QString::fromUtf8(f.alt),
                                         QString::fromUtf8(f.neu), QStringLiteral("Haupt'lager"),
                                         QStringLiteral("3"), QStringLiteral("0.25"),
                                         QString(60, QLatin1Char('x')), QStringLiteral("Bem"));
    // One row for three calls, so it is the third case's. The test stops here otherwise, because
    // the reads below need a current row.
    ASSERT_EQ(this->zeilen(), QStringLiteral("1"));
    QString sql = QStringLiteral(
        "SELECT Art_ID, Bestand_alt, Best_Buchung_Menge, Bestand_neu, Ziellager, "
        "Bestand_alt_Ziellager, Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch, Bemerkung "
        "FROM Bestandsaenderungen");
    Datenbank_Multi_Abfrage(sql);
    // This refers to the global recordset and is no copy: another query through
    // Datenbank_Multi_Abfrage before the last check would change what is read here.
    const ado::Recordset &rs = Multi_Abfrage_Recordset;
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 1);
    EXPECT_DOUBLE_EQ(rs.Fields(1).Value().toDouble(), 10);
    // The booked quantity is new minus old: 7.25 - 10 = -2.75, negative for goods going out.
    EXPECT_DOUBLE_EQ(rs.Fields(2).Value().toDouble(), -2.75);
    EXPECT_DOUBLE_EQ(rs.Fields(3).Value().toDouble(), 7.25);
    EXPECT_EQ(rs.Fields(4).Value().toString(), QStringLiteral("Haupt'lager"));
    EXPECT_DOUBLE_EQ(rs.Fields(5).Value().toDouble(), 3);
    EXPECT_DOUBLE_EQ(rs.Fields(6).Value().toDouble(), 0.25);
    EXPECT_EQ(rs.Fields(7).Value().toString(), QStringLiteral("O'Neill"));
    // The 60 characters passed in are cut to the 45 that the column geaendert_durch holds, instead
    // of making the insert fail.
    EXPECT_EQ(rs.Fields(8).Value().toString(), QString(45, QLatin1Char('x')));
    EXPECT_EQ(rs.Fields(9).Value().toString(), QStringLiteral("Bem"));
}

// Fixture for the number ranges: the three tables that take placeholder rows, plus a table Spur
// that stands in for the operators' audit log. Its audit writer is global and has to be removed
// again after each test.
template<typename Art> class Nummernkreis : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT, Rechnung_Nr Integer, "
                                     "Lieferschein_Nr Integer, Mandant_ID Integer)"));
        this->anlegen(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT, Rechnung_Nr "
                                     "Integer, Mandant_ID Integer)"));
        this->anlegen(QStringLiteral("CREATE TABLE Lieferschein (ID AUTOINCREMENT, Rechnung_Nr "
                                     "Integer, Lieferschein_Nr Integer, Mandant_ID Integer)"));
        // The audit lines, as the operators' writer gets them: on the move's own connection.
        this->anlegen(
            QStringLiteral("CREATE TABLE Spur (ID AUTOINCREMENT, Was Text(200), Zeilen Integer)"));
        // The writer uses the connection it is handed. A connection of its own would put the audit
        // line outside the move's transaction, and the line would survive a rollback.
        eingriffsschreiber() = [](ado::Connection &v, const QString &was, qint64 zeilen) {
            v.Execute(QStringLiteral("INSERT INTO Spur (Was, Zeilen) VALUES (?, ?)"),
                      {was, zeilen});
        };
    }
    void TearDown() override
    {
        eingriffsschreiber() = {};
        ArtTestdatenbank<Art>::TearDown();
    }

    // The placeholder rows: "Rechnung_Nr/Lieferschein_Nr/Mandant_ID" per table.
    static QString zeile(const QString &tabelle, const QString &spalten)
    {
        QString werte;
        // The newest row comes first, so rows a test inserted earlier do not get in the way of the
        // placeholder.
        QString sql = QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM ") + tabelle
            + QStringLiteral(" ORDER BY ID DESC");
        Datenbank_Multi_Abfrage(sql);
        const ado::Recordset &rs = Multi_Abfrage_Recordset;
        // An empty table gives an empty text, so a comparison with an expected row fails without
        // reading a field.
        if (rs.Eof())
            return {};
        for (int i = 0; i < rs.FieldCount(); ++i)
            werte += (i ? QStringLiteral("/") : QString()) + rs.Fields(i).Value().toString();
        return werte;
    }
    static QString anzahl(const QString &tabelle)
    {
        return Datenbank_Abfrage(QStringLiteral("SELECT Count(*) FROM ") + tabelle);
    }
};

TYPED_TEST_SUITE(Nummernkreis, Datenbankarten, Artname);

// The questions and messages of nummernkreis_festlegen.
const QString rechnung_frage = QStringLiteral(
    "Mit welcher Rechnungsnummer soll der nächste Verkauf fortgeführt werden? Diese Option dient "
    "dazu, dass beim Beginn der Nutzung dieser Software die Rechnungen nicht ab Rechnung Nr. 1 "
    "sondern ab einer beliebigen Nummer begonnen werden");
const QString lieferschein_frage =
    QStringLiteral("Welche Lieferscheinnummer soll als nächste verwendet werden?");
const QString rechnung_titel = QStringLiteral("Rechnungsnummer Kreis festlegen");
const QString lieferschein_titel = QStringLiteral("Lieferschein Nummmer Kreis festlegen");

// The closing message of a successful move. It names the numbers the user chose, which are one
// higher than those stored in the placeholder rows.
QString festgelegt(int rechnung, int lieferschein)
{
    return QStringLiteral("Neuer Rechnung und Lieferschein Nummern Kreise wurden festgelegt.\n\n"
                          "Beginn nächste Rechnung Nr. : %1\nBeginn nächste Lieferschein Nr.: %2")
        .arg(rechnung)
        .arg(lieferschein);
}

TYPED_TEST(Nummernkreis, LeereDatenbankSchreibtPlatzhalterDerFirma)
{
    Hauptfenster::AKT_MANDANT_ID = 0; // no company chosen: not written for company 1
    forms::ScriptedDialogs dialoge;
    // The script follows the order of the dialog: invoice number, delivery note number, closing
    // message. No "fortfahren?" question is expected while there are no sales.
    dialoge.expectInput(QStringLiteral("1000"), rechnung_frage, rechnung_titel)
        .expectInput(QStringLiteral("1"), lieferschein_frage, lieferschein_titel)
        .expectMessage(festgelegt(1000, 1));
    nummernkreis_festlegen();
    // With nothing stored, both proposals are 1.
    EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("1"));
    EXPECT_EQ(dialoge.shown().at(1).defaultText, QStringLiteral("1"));
    // The placeholder holds the number before the chosen one: 1000 is stored as 999, and the
    // delivery note start 1 as 0. The highest stored number plus one is then the number the user
    // asked for.
    EXPECT_EQ(this->zeile(QStringLiteral("Rechnung"), QStringLiteral("Rechnung_Nr, Mandant_ID")),
              QStringLiteral("999/0"));
    EXPECT_EQ(this->zeile(QStringLiteral("Lieferschein"),
                          QStringLiteral("Rechnung_Nr, Lieferschein_Nr, Mandant_ID")),
              QStringLiteral("999/0/0"));
    EXPECT_EQ(this->zeile(QStringLiteral("Verkauf"),
                          QStringLiteral("Rechnung_Nr, Lieferschein_Nr, Mandant_ID")),
              QStringLiteral("999/0/0"));
}

TYPED_TEST(Nummernkreis, GrosseNummernBleibenGanz)
{
    Hauptfenster::AKT_MANDANT_ID = 7;
    forms::ScriptedDialogs dialoge;
    // 900000001 is the largest start accepted here, as the next test sees 900000002 refused. 40000
    // lies above 32767, so a 16-bit value on the way would spoil it.
    dialoge.expectInput(QStringLiteral("900000001"), rechnung_frage, rechnung_titel)
        .expectInput(QStringLiteral("40000"), lieferschein_frage, lieferschein_titel)
        .expectMessage(festgelegt(900000001, 40000));
    nummernkreis_festlegen();
    EXPECT_EQ(this->zeile(QStringLiteral("Verkauf"),
                          QStringLiteral("Rechnung_Nr, Lieferschein_Nr, Mandant_ID")),
              QStringLiteral("900000000/39999/7"));
}

TYPED_TEST(Nummernkreis, WeistUngueltigeUndBelegteNummernAb)
{
    const char *const ungueltig = "Bitte eine gültige Nummer angeben!";
    const char *const rechnungen_belegt =
        "Sie können keinen Nummernkreis für zukünftige Rechnungen in einem Bereich vergeben wo "
        "bereits erstellte Rechnungen vorhanden sind!";
    const char *const lieferscheine_belegt =
        "Sie können keinen Nummernkreis für zukünftige Lieferscheine in einem Bereich vergeben wo "
        "bereits erstellte Lieferscheine vorhanden sind!";
    // Two companies with different highest numbers. The proposal of 251 checked below follows from
    // 250, so the 400 of company 2 does not count.
    this->ausfuehren(
        QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, Mandant_ID) "
                       "VALUES (250, 40, 1), (400, 90, 2)"));
    // Each case stops the dialog one step later or for another reason. 200 is a valid number but
    // lies below the proposal; "nein" ends the dialog without any message; and 40 is refused
    // because that delivery note already exists.
    struct
    {
        const char *rechnung;
        const char *frage; // answer to "fortfahren?", "" when not asked
        const char *lieferschein; // nullptr when not asked
        // nullptr when the dialog ends silently.
        const char *meldung;
    } const faelle[] = {
        {"", "", nullptr, ungueltig}, // cancel
        {"1", "", nullptr, ungueltig},
        {"900000002", "", nullptr, ungueltig},
        {"200", "", nullptr, rechnungen_belegt},
        {"251", "nein", nullptr, nullptr},
        {"251", "ja", "", lieferscheine_belegt}, // cancel: -1
        {"251", "ja", "40", lieferscheine_belegt},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.rechnung);
        // A new script for each case, so that shown().at(0) is this case's first question and no
        // answers are left over from the last one.
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QString::fromUtf8(f.rechnung), rechnung_frage, rechnung_titel);
        // Tests the first character, so "" means that the question is not expected; 'j' then
        // answers yes and anything else no.
        if (*f.frage)
            dialoge.expectMessage(QStringLiteral("Achtung! Es existieren bereits Verkäufe! Das "
                                                 "Ändern der nächsten Rechnungsnummer sollte sehr "
                                                 "gut überlegt sein! Wollen Sie wirklich "
                                                 "fortfahren?"),
                                  *f.frage == 'j' ? forms::vbYes : forms::vbNo);
        if (f.lieferschein)
            dialoge.expectInput(QString::fromUtf8(f.lieferschein), lieferschein_frage,
                                lieferschein_titel);
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung));
        nummernkreis_festlegen();
        EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("251"));
        EXPECT_TRUE(dialoge.verify());
        // Every case ends early, so no placeholder may have been written.
        EXPECT_EQ(this->anzahl(QStringLiteral("Rechnung")), QStringLiteral("0"));
    }
}

// A failure inside the transaction writes nothing and shows one message, the caller's. With
// messages on, as the user works, neither the write runner's box nor its offer to repair the
// schema and retry comes up; the failure is logged either way.
TYPED_TEST(Nummernkreis, FehlschlagSchreibtNichtsUndMeldetKeinenErfolg)
{
    // The delivery-note head without its invoice column: its numbers read, its row fails.
    this->ausfuehren(QStringLiteral("DROP TABLE Lieferschein"));
    this->anlegen(QStringLiteral("CREATE TABLE Lieferschein (ID AUTOINCREMENT, Lieferschein_Nr "
                                 "Integer, Mandant_ID Integer)"));
    bool geprueft = false;
    // The callback only notes that a schema check was started, which is how a repair attempt by
    // the write runner would show up.
    schemapruefung_registrieren({[&] { geprueft = true; }, {}});
    // The registered callback refers to the local geprueft, so it must be gone before that
    // variable is. The destructor sees to it even when an ASSERT below leaves the test early;
    // declared after geprueft, this object is destroyed first.
    struct Zuruecksetzen
    {
        ~Zuruecksetzen() { schemapruefung_registrieren({}); }
    } zuruecksetzen;
    // With messages off a box from the write runner could not appear anyway, so the pass with
    // messages on is the one that tests for it.
    for (const bool meldungen_aus : {true, false}) {
        SCOPED_TRACE(meldungen_aus ? "Meldungen aus" : "Meldungen an");
        Fehlermeldung_aus = meldungen_aus; // the fixture puts it back
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QStringLiteral("10"), rechnung_frage, rechnung_titel)
            .expectInput(QStringLiteral("5"), lieferschein_frage, lieferschein_titel)
            .expectMessage(QStringLiteral("Die Nummernkreise konnten nicht gespeichert werden. Es "
                                          "wurde nichts geändert."));
        nummernkreis_festlegen();
        EXPECT_TRUE(dialoge.verify());
        // Two questions and one message; a box of the write runner or an offer to retry would be a
        // fourth.
        EXPECT_EQ(dialoge.shown().size(), 3u);
        EXPECT_FALSE(geprueft);
        EXPECT_EQ(this->anzahl(QStringLiteral("Rechnung")), QStringLiteral("0"));
        EXPECT_EQ(this->anzahl(QStringLiteral("Verkauf")), QStringLiteral("0"));
        // The audit line is written before the rows, so its absence shows that the rollback took
        // back work already done, not merely that nothing was begun.
        EXPECT_EQ(this->anzahl(QStringLiteral("Spur")), QStringLiteral("0"));
    }
    QFile protokoll(fehlerprotokoll_pfad());
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly));
    // One log entry for each of the two passes, so switching messages off does not silence the
    // log.
    EXPECT_EQ(protokoll.readAll().count("[Datenbank_schreiben]"), 2);
}

// Numbers handed out but not stored yet (a sale being booked on another workstation) count as
// used: the proposal follows them and a start below them is refused. A start that is taken moves
// the number allocation on to it.
TYPED_TEST(Nummernkreis, VergebeneNummernZaehlenAlsBelegt)
{
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, Mandant_ID) VALUES (250, 40, 1)"));
    // Starting behind the stored 250, this hands out 251 to 260 without storing any sale.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(nummer_vergeben(rechnungsnummern(1)).ok());
    const QString fortfahren =
        QStringLiteral("Achtung! Es existieren bereits Verkäufe! Das Ändern der nächsten "
                       "Rechnungsnummer sollte sehr gut überlegt sein! Wollen Sie wirklich "
                       "fortfahren?");
    {
        forms::ScriptedDialogs dialoge;
        // 256 is above every stored number but among those handed out, so it is refused, and that
        // happens before the "fortfahren?" question.
        dialoge.expectInput(QStringLiteral("256"), rechnung_frage, rechnung_titel)
            .expectMessage(QStringLiteral("Sie können keinen Nummernkreis für zukünftige "
                                          "Rechnungen in einem Bereich vergeben wo bereits "
                                          "erstellte Rechnungen vorhanden sind!"));
        nummernkreis_festlegen();
        // 260 was the last number handed out, so 261 is proposed, not the 251 that the table alone
        // would give.
        EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("261"));
    }
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QStringLiteral("1000"), rechnung_frage, rechnung_titel)
            .expectMessage(fortfahren, forms::vbYes)
            .expectInput(QStringLiteral("41"), lieferschein_frage, lieferschein_titel)
            .expectMessage(festgelegt(1000, 41));
        nummernkreis_festlegen();
    }
    // Without the move, the allocation would go on with 261. The next number handed out is the
    // chosen start itself, not the one after it.
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, 1000);
    EXPECT_EQ(nummer_vergeben(lieferscheinnummern(1)).wert, 41);
}

// The move writes its audit line in its own transaction, before the rows: without a writer, or
// when the line cannot be written, nothing moves.
TYPED_TEST(Nummernkreis, VerschiebungSchreibtIhreProtokollzeile)
{
    Hauptfenster::AKT_MANDANT_ID = 3;
    // Runs one complete dialog with a script of its own. Only the last message differs between
    // success and failure, as both questions are answered before anything is written.
    const auto festlegen = [](const char *rechnung, const char *lieferschein,
                              const QString &meldung) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QString::fromLatin1(rechnung), rechnung_frage, rechnung_titel)
            .expectInput(QString::fromLatin1(lieferschein), lieferschein_frage, lieferschein_titel)
            .expectMessage(meldung);
        nummernkreis_festlegen();
        EXPECT_TRUE(dialoge.verify());
    };
    const QString nichts = QStringLiteral("Die Nummernkreise konnten nicht gespeichert werden. Es "
                                          "wurde nichts geändert.");
    // A copy of the fixture's writer, taken before the next line empties the global one, so that
    // the last part of the test can put it back.
    const Eingriffsschreiber schreiber = eingriffsschreiber();
    eingriffsschreiber() = {};
    festlegen("500", "20", nichts);
    // The writer's exception must not leave nummernkreis_festlegen(); the user gets the same
    // message as with no writer at all.
    eingriffsschreiber() = [](ado::Connection &, const QString &, qint64) {
        throw ado::Error(ado::hr::Fail, QStringLiteral("Protokoll voll"));
    };
    festlegen("500", "20", nichts);
    EXPECT_EQ(this->anzahl(QStringLiteral("Rechnung")), QStringLiteral("0"));
    EXPECT_EQ(this->anzahl(QStringLiteral("Verkauf")), QStringLiteral("0"));

    eingriffsschreiber() = schreiber;
    // The same numbers are still accepted, with no extra question, after two failed attempts.
    festlegen("500", "20", festgelegt(500, 20));
    // The 3 after the slash is the row count handed to the writer, one placeholder for each of the
    // three tables. It only happens to equal the company number 3 in the text.
    EXPECT_EQ(this->zeile(QStringLiteral("Spur"), QStringLiteral("Was, Zeilen")),
              QStringLiteral("Nummernkreise der Firma 3 festgelegt: nächste Rechnung Nr. 500, "
                             "nächster Lieferschein Nr. 20/3"));
    // Just the successful run left an audit line.
    EXPECT_EQ(this->anzahl(QStringLiteral("Spur")), QStringLiteral("1"));
}

// Highest numbers that cannot be read propose nothing (not 1) and end the dialog with a message.
TYPED_TEST(Nummernkreis, UnlesbareNummernSchlagenNichtsVor)
{
    this->ausfuehren(QStringLiteral("DROP TABLE Verkauf"));
    forms::ScriptedDialogs dialoge;
    // The message is the only dialog in the script: when the highest numbers cannot be read, the
    // function stops before its first question, so no made-up proposal is ever offered.
    dialoge.expectMessage(QStringLiteral("Die bisher vergebenen Rechnungs- und Lieferscheinnummern "
                                         "konnten nicht gelesen werden. Es wurde nichts geändert; "
                                         "bitte versuchen Sie es noch einmal."));
    nummernkreis_festlegen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->anzahl(QStringLiteral("Rechnung")), QStringLiteral("0"));
}

} // namespace
