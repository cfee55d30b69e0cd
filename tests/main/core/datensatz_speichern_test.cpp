/*
 * Plays two workstations on one table and checks that a save is refused when the row has changed
 * since it was loaded. Each workstation holds its own connection and the values it loaded; saving
 * hands the old and the new values to datensatz_aendern inside a transaction, which is committed
 * or rolled back by the outcome. After a save the workstation must load again before its next one,
 * because the old values are not refreshed. Further cases cover inserting, comparing two values
 * and the question shown to the user.
 */
#include "main/core/datensatz_speichern.h"
#include "main/core/verbindung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDateTime>

using namespace Public;

namespace {

template<typename Art> class DatensatzSpeichern : public ArtTestdatenbank<Art>
{
protected:
    // Leaves exactly one row in the table; the tests rely on that when they update without a WHERE
    // or count all rows.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Satz (ID AUTOINCREMENT, Nr Integer, "
                                     "Strasse Text(30), Tel Text(30), Tag Date)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Satz (Nr, Strasse, Tel, Tag) VALUES (4, "
                                        "'Alter Weg 1', '111', #2020-05-01#)"));
        // With one row in the table the highest ID is that row's key.
        id = Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Satz")).toLongLong();
    }

    // The columns a window loads and saves. ID is left out since it selects the row and is not
    // edited.
    static const QStringList &spalten()
    {
        static const QStringList s = {QStringLiteral("Nr"), QStringLiteral("Strasse"),
                                      QStringLiteral("Tel"), QStringLiteral("Tag")};
        return s;
    }

    // One workstation: its own connection, and the row as its window loaded it.
    struct Arbeitsplatz
    {
        // A separate connection for each object, so two of them meet only through the database, as
        // two programs would.
        ado::Connection verbindung;
        Spaltenwerte geladen;

        explicit Arbeitsplatz(qint64 id)
        {
            // The connection has to be open before laden, which runs its query on it.
            verbindung_oeffnen(verbindung);
            laden(id);
        }
        void laden(qint64 id)
        {
            ado::Recordset rs =
                verbindung.Execute(QStringLiteral("SELECT * FROM Satz WHERE ID = ?"), {id});
            // These values are the reference for the next save: the row counts as changed
            // elsewhere when it no longer matches them.
            geladen = spaltenwerte_aus(rs, spalten());
        }
        // The window's save: every field as it shows it, in one transaction.
        Datensatzaenderung speichern(qint64 id, const Spaltenwerte &aenderungen)
        {
            // Starts from all loaded values and lays the edits over them, so neu contains the
            // untouched columns too. datensatz_aendern has to find out by itself which of them
            // differ.
            Spaltenwerte neu = geladen;
            for (auto it = aenderungen.begin(); it != aenderungen.end(); ++it)
                neu.insert(it.key(), it.value());
            // Comparing and writing happen in one transaction, opened before the row is checked.
            verbindung.BeginTrans();
            const Datensatzaenderung a =
                datensatz_aendern(verbindung, QStringLiteral("Satz"), id, geladen, neu);
            // Any outcome except Gespeichert is rolled back, so the transaction is closed on both
            // paths. The loaded values stay as they were, also after a successful save.
            if (a.art == Datensatzaenderung::Art::Gespeichert)
                verbindung.CommitTrans();
            else
                verbindung.RollbackTrans();
            return a;
        }
    };

    // Reads through the runner and not through a workstation's connection, so it shows what was
    // committed.
    static QString gespeichert(qint64 id, const QString &spalte)
    {
        return Datenbank_Abfrage(
            QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM Satz WHERE ID = ?"), {id});
    }

    qint64 id = 0;
};

TYPED_TEST_SUITE(DatensatzSpeichern, Datenbankarten, Artname);

// A and B load the same row; A saves a new street and phone, B then only a phone: B's save
// writes nothing and A's street stays. After loading again, B's save writes its phone alone.
TYPED_TEST(DatensatzSpeichern, ZweiterArbeitsplatzUeberschreibtNichts)
{
    using Arbeitsplatz = typename TestFixture::Arbeitsplatz;
    const qint64 id = this->id;
    // Both load before either saves, so both hold "Alter Weg 1" and "111" as their old values.
    Arbeitsplatz a(id);
    Arbeitsplatz b(id);

    const Datensatzaenderung von_a =
        a.speichern(id,
                    {{QStringLiteral("Strasse"), QStringLiteral("Neuer Weg 2")},
                     {QStringLiteral("Tel"), QStringLiteral("222")}});
    EXPECT_EQ(von_a.art, Datensatzaenderung::Art::Gespeichert);
    // Four columns were handed over and two differ from the loaded row, so just these two are
    // reported as written.
    EXPECT_EQ(von_a.geschrieben, QStringList({QStringLiteral("Strasse"), QStringLiteral("Tel")}));

    const Datensatzaenderung von_b =
        b.speichern(id, {{QStringLiteral("Tel"), QStringLiteral("333")}});
    // B's old values no longer match the row, so the save is refused as a whole, even though B
    // never edited the street.
    EXPECT_EQ(von_b.art, Datensatzaenderung::Art::Geaendert);
    EXPECT_TRUE(von_b.geschrieben.isEmpty());
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Strasse")), QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Tel")), QStringLiteral("222"));

    // Loading again takes A's values as the new reference, and the same edit of the phone then
    // goes through.
    b.laden(id);
    const Datensatzaenderung erneut =
        b.speichern(id, {{QStringLiteral("Tel"), QStringLiteral("333")}});
    EXPECT_EQ(erneut.art, Datensatzaenderung::Art::Gespeichert);
    // The street equals the freshly loaded one and is not written, which is why A's value survives
    // B's save.
    EXPECT_EQ(erneut.geschrieben, QStringList({QStringLiteral("Tel")}));
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Strasse")), QStringLiteral("Neuer Weg 2"));
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Tel")), QStringLiteral("333"));
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Nr")), QStringLiteral("4"));
}

// Changes the text compare of either kind would miss (letter case, a trailing blank, "" for
// Null) still count as changes of the row; a deleted row is reported as such.
TYPED_TEST(DatensatzSpeichern, JedeAenderungAnAnderemArbeitsplatzZaehlt)
{
    using Arbeitsplatz = typename TestFixture::Arbeitsplatz;
    const qint64 id = this->id;
    // Each statement changes a single column, and together they touch all four columns of the row.
    const QStringList fremd = {
        QStringLiteral("UPDATE Satz SET Strasse = 'alter weg 1' WHERE ID = ?"),
        QStringLiteral("UPDATE Satz SET Strasse = 'Alter Weg 1 ' WHERE ID = ?"),
        QStringLiteral("UPDATE Satz SET Tel = NULL WHERE ID = ?"),
        QStringLiteral("UPDATE Satz SET Tag = #2020-05-02# WHERE ID = ?"),
        QStringLiteral("UPDATE Satz SET Nr = 5 WHERE ID = ?"),
    };
    for (const QString &sql : fremd) {
        SCOPED_TRACE(sql.toStdString());
        // Puts the row back to its starting values, since each case leaves its own change behind.
        this->ausfuehren(QStringLiteral("UPDATE Satz SET Nr = 4, Strasse = 'Alter Weg 1', Tel = "
                                        "'111', Tag = #2020-05-01#"));
        // Loaded before the foreign update runs; the other way round there would be no difference
        // to detect.
        Arbeitsplatz b(id);
        ASSERT_TRUE(Datenbank_schreiben(sql, {id}).isEmpty());
        // B edits the phone while most of the foreign changes are in other columns: a change
        // anywhere among the loaded columns blocks the save.
        EXPECT_EQ(b.speichern(id, {{QStringLiteral("Tel"), QStringLiteral("999")}}).art,
                  Datensatzaenderung::Art::Geaendert);
        EXPECT_NE(this->gespeichert(id, QStringLiteral("Tel")), QStringLiteral("999"));
    }

    // Loads the row as the last case left it; the deletion that follows is the only change B can
    // run into.
    Arbeitsplatz b(id);
    ASSERT_TRUE(
        Datenbank_schreiben(QStringLiteral("DELETE FROM Satz WHERE ID = ?"), {id}).isEmpty());
    // No row is left to compare with, and this is reported separately from a changed row. The
    // count below shows that the save did not create the row anew.
    EXPECT_EQ(b.speichern(id, {{QStringLiteral("Tel"), QStringLiteral("999")}}).art,
              Datensatzaenderung::Art::Geloescht);
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Satz")), QStringLiteral("0"));
}

// Without a change elsewhere the save works as before: the typed values are stored, the values
// the window shows in another form (a date, a number as text's number) are not rewritten, and a
// save without changes writes nothing.
TYPED_TEST(DatensatzSpeichern, OhneFremdeAenderungWieBisher)
{
    using Arbeitsplatz = typename TestFixture::Arbeitsplatz;
    const qint64 id = this->id;
    Arbeitsplatz a(id);
    // The edits repeat the stored values in other types, a 64-bit 4 and the date as midnight of
    // that day. They count as equal, so the save succeeds with an empty list of written columns.
    const Datensatzaenderung unveraendert =
        a.speichern(id,
                    {{QStringLiteral("Nr"), qint64(4)},
                     {QStringLiteral("Tag"), QDateTime(QDate(2020, 5, 1), QTime(0, 0))}});
    EXPECT_EQ(unveraendert.art, Datensatzaenderung::Art::Gespeichert);
    EXPECT_TRUE(unveraendert.geschrieben.isEmpty());

    a.laden(id);
    // The street holds an apostrophe, "#" and brackets, which would do harm in statement text, and
    // must arrive unchanged. The null value for Tag clears the date.
    const Datensatzaenderung geaendert =
        a.speichern(id,
                    {{QStringLiteral("Strasse"), QStringLiteral("O'Brien-Str. #3 [b]")},
                     {QStringLiteral("Tag"), QVariant()}});
    EXPECT_EQ(geaendert.art, Datensatzaenderung::Art::Gespeichert);
    EXPECT_EQ(geaendert.geschrieben,
              QStringList({QStringLiteral("Strasse"), QStringLiteral("Tag")}));
    EXPECT_EQ(this->gespeichert(id, QStringLiteral("Strasse")),
              QStringLiteral("O'Brien-Str. #3 [b]"));
    // Asks for NULL in SQL, because a value read through the runner is an empty string both for
    // NULL and for empty text.
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Satz WHERE Tag IS NULL")),
              QStringLiteral("1"));
}

// A new row is found back by the key its insert gave, also beside a row with the same number.
TYPED_TEST(DatensatzSpeichern, NeueZeileUeberIhrenSchluessel)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    // Nr 4 is already taken by the first row, so looking the new row up by number would be
    // ambiguous. The returned key tells the two apart.
    const qint64 neu = datensatz_einfuegen(
        verbindung, QStringLiteral("Satz"),
        {{QStringLiteral("Nr"), 4}, {QStringLiteral("Strasse"), QStringLiteral("Zweiter")}});
    EXPECT_GT(neu, this->id);
    EXPECT_EQ(this->gespeichert(neu, QStringLiteral("Strasse")), QStringLiteral("Zweiter"));
    EXPECT_EQ(this->gespeichert(this->id, QStringLiteral("Strasse")),
              QStringLiteral("Alter Weg 1"));
}

TEST(DatensatzSpeichernWerte, GleicherWert)
{
    struct Fall
    {
        QVariant a, b;
        bool gleich;
    };
    // Null differs from an empty string, but a null QString equals an empty one. Numbers compare
    // by value across types, so int 5 equals 5.0, while the text "4" is not the number 4. A date
    // equals midnight of its day and no longer matches one second later. Text compares exactly,
    // including case and trailing blanks.
    const Fall faelle[] = {
        {QVariant(), QVariant(), true},
        {QVariant(), QString(), false},
        {QString(), QString(""), true},
        {int(5), qint64(5), true},
        {int(5), 5.0, true},
        {qint64(5), qint64(6), false},
        {QDate(2020, 5, 1), QDateTime(QDate(2020, 5, 1), QTime(0, 0)), true},
        {QDate(2020, 5, 1), QDateTime(QDate(2020, 5, 1), QTime(0, 0, 1)), false},
        {QStringLiteral("Müller"), QStringLiteral("müller"), false},
        {QStringLiteral("a"), QStringLiteral("a "), false},
        {QStringLiteral("4"), int(4), false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(gleicher_wert(f.a, f.b), f.gleich)
            << f.a.toString().toStdString() << " / " << f.b.toString().toStdString();
        // Repeated with the arguments swapped, because the result must not depend on which side
        // was loaded and which was typed.
        EXPECT_EQ(gleicher_wert(f.b, f.a), f.gleich);
    }
}

TEST(DatensatzSpeichernWerte, MeldungBietetNeuLadenAn)
{
    const QString meldung = QStringLiteral(
        "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Ihre Änderungen "
        "wurden nicht gespeichert.\n\nSoll er neu geladen werden? Ihre Eingaben gehen dabei "
        "verloren.");
    forms::ScriptedDialogs dialoge;
    // Yes returns true, which asks the caller to load the row again; No returns false. Each answer
    // is queued just before the call that uses it.
    dialoge.expectMessage(meldung, forms::vbYes, QStringLiteral("Datensatz geändert"));
    EXPECT_TRUE(datensatz_geaendert_fragen());
    dialoge.expectMessage(meldung, forms::vbNo, QStringLiteral("Datensatz geändert"));
    EXPECT_FALSE(datensatz_geaendert_fragen());
}

} // namespace
