// The supplier records, the supplier window and the supplier picker.

#include "main/core/datenbank.h"
#include "main/core/geheimnisse.h"
#include "main/purchasing/Lieferanten.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/purchasing/lieferanten_daten.h"
#include "platform/forms/keys.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/purchasing/einkaufsdaten.h"

#include <QKeyEvent>
#include <QTest>

namespace lieferanten_test {

template<typename Art> class Lieferantendaten : public Einkaufsdaten<Art>
{
};
// Each test below runs once for every type in Datenbankarten, with the expected rows and messages
// the same for all of them.
TYPED_TEST_SUITE(Lieferantendaten, Datenbankarten, Artname);

// The supplier number and the post code are kept as typed; the minimum order value goes through
// the strict reader and is stored only when its whole-number column holds it: a value with
// cents, an ambiguous one or one beyond the column is refused with a message that names the
// field, and nothing is written. An empty minimum order value stores none.
TYPED_TEST(Lieferantendaten, SpeichertWieGetipptOderLehntAb)
{
    // The column order is that of the expected rows below: number, name, post code, minimum order
    // value. There is no WHERE because the test keeps at most one supplier.
    const QString abfrage = QStringLiteral("SELECT Lieferant_Nr, Name, PLZ, Mindest_Bestell_Wert "
                                           "FROM Lieferanten");
    // For input that reads clearly as a number but has cents: both "12,50" and "12.50" end here.
    const QString ganz = QStringLiteral("Im Feld \"Mindest Bestellwert\" steht \"%1\". Dort "
                                        "werden nur ganze Beträge ohne Nachkommastellen "
                                        "gespeichert. Bitte geben Sie einen ganzen Betrag ein.");
    // For input that is no number at all or lies outside the column: "abc", "-5" and 2147483648,
    // which is one more than the largest signed 32-bit number.
    const QString bereich = QStringLiteral("Im Feld \"Mindest Bestellwert\" steht \"%1\". Bitte "
                                           "geben Sie dort eine Zahl von 0 bis 2147483647 ein.");
    const struct
    {
        const char *nummer, *mindest;
        QString meldung; // "" when saved
        // nullptr marks a refused case; the loop branches on this and not on meldung.
        const char *gespeichert; // the row afterwards
    } faelle[] = {
        {"L-100", "12,50", ganz.arg(QStringLiteral("12,50")), nullptr},
        {"L-100", "12.50", ganz.arg(QStringLiteral("12.50")), nullptr},
        {"L-100", "2147483648", bereich.arg(QStringLiteral("2147483648")), nullptr},
        {"L-100", "-5", bereich.arg(QStringLiteral("-5")), nullptr},
        {"L-100", "abc", bereich.arg(QStringLiteral("abc")), nullptr},
        {"L-100", "1.000",
         QStringLiteral("Im Feld \"Mindest Bestellwert\" steht \"1.000\". Das ist nicht "
                        "eindeutig: gemeint sein kann 1000 oder 1,000. Bitte schreiben Sie die "
                        "Zahl ohne Punkt (1000) oder mit Komma (1,000)."),
         nullptr},
        {"L-100", "1.000,00", {}, "L-100|O'Neill|01067|1000"},
        {" A7 ", "12", {}, "A7|O'Neill|01067|12"},
        {"A7", "", {}, "A7|O'Neill|01067|"},
        {"1234567890123456789012345678901", "12",
         QStringLiteral(
             "Im Feld \"Lieferant Nummer\" "
             "stehen 31 Zeichen. Gespeichert werden können dort höchstens 30 Zeichen. Bitte "
             "kürzen Sie den Text."),
         nullptr},
    };
    // The cases build on each other. The first six are refused while the table is empty,
    // "1.000,00" creates the supplier with ID 0, and the later ones change that same row because
    // id is then set. The last case is refused with a row present, which shows that a refusal
    // leaves existing data alone.
    qint64 id = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + " / " + f.mindest);
        QMap<int, QString> felder;
        felder[lieferanten::feld_nummer] = QString::fromUtf8(f.nummer);
        felder[lieferanten::feld_name] = QStringLiteral("O'Neill");
        felder[lieferanten::feld_plz] = QStringLiteral("01067");
        felder[lieferanten::feld_mindest_bestellwert] = QString::fromUtf8(f.mindest);
        // Read before the save, so a refusal is compared with the actual state: no row for the
        // first six cases, "A7|O'Neill|01067|" for the last.
        const QStringList vorher = this->zeilen(abfrage);
        const QString antwort = lieferanten::speichern(felder, id);
        if (!f.gespeichert) {
            EXPECT_EQ(antwort, f.meldung);
            // eingabe_abgelehnt gives the same text as the save. For good input the two differ in
            // form: it returns nullopt, while speichern returns an empty string.
            EXPECT_EQ(lieferanten::eingabe_abgelehnt(felder), antwort);
            EXPECT_EQ(this->zeilen(abfrage), vorher);
            continue;
        }
        ASSERT_EQ(antwort, QString());
        EXPECT_EQ(lieferanten::eingabe_abgelehnt(felder), std::nullopt);
        // The row shows several rules at once: " A7 " loses its outer blanks, "01067" keeps its
        // leading zero, the apostrophe in O'Neill survives, and an emptied minimum order value
        // replaces the earlier 12 with nothing.
        EXPECT_EQ(this->zeilen(abfrage), QStringList {QString::fromUtf8(f.gespeichert)});
        id = this->zeilen(QStringLiteral("SELECT ID FROM Lieferanten")).value(0).toLongLong();
    }
    // With one supplier of ID 1, for example, the suggested number is 2.
    EXPECT_EQ(lieferanten::nummer_vorschlagen(), id + 1);
}

// Through the window: a refused value is told and nothing is written; the input and the edit
// stay, so the user corrects it and saves.
TYPED_TEST(Lieferantendaten, FensterLehntAbUndBehaeltDieEingabe)
{
    auto *f = forms::instance<Lieferanten>();
    // Opens the edit for a new record before the fields are filled; the save button belongs to
    // that edit and is disabled again once the save succeeds.
    f->cmd_neu_DS_Click();
    f->txtFields(lieferanten::feld_nummer)->setText(QStringLiteral("L-100"));
    f->txtFields(lieferanten::feld_name)->setText(QStringLiteral("Holz Bau"));
    f->txtFields(lieferanten::feld_mindest_bestellwert)->setText(QStringLiteral("12,50"));
    {
        // The block ends this script of expected messages before the second save gets its own.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Im Feld \"Mindest Bestellwert\" steht \"12,50\". "
                                             "Dort werden nur ganze Beträge ohne "
                                             "Nachkommastellen gespeichert. Bitte geben Sie "
                                             "einen ganzen Betrag ein."),
                              forms::vbOK, QStringLiteral("Lieferant speichern"));
        // Goes through the button and not the handler: Qt ignores click() on a disabled button, so
        // this also depends on the edit being open.
        f->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(this->anzahl(QStringLiteral("Lieferanten")), 0);
    EXPECT_TRUE(f->cmd_SPEICHERN->isEnabled());
    EXPECT_EQ(f->txtFields(lieferanten::feld_mindest_bestellwert)->text(), QStringLiteral("12,50"));

    f->txtFields(lieferanten::feld_mindest_bestellwert)->setText(QStringLiteral("13"));
    // Nothing is scripted, as a whole amount is to be saved without any message.
    forms::ScriptedDialogs dialoge;
    f->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Lieferant_Nr, Mindest_Bestell_Wert FROM "
                                          "Lieferanten")),
              QStringList {QStringLiteral("L-100|13")});
    EXPECT_FALSE(f->cmd_SPEICHERN->isEnabled());
    f->Unload();
}

// The stored server password as the secret store reads it back.
QString gespeichertes_passwort()
{
    // Reads the raw column without a WHERE, so the tests that call this keep exactly one supplier.
    const QString wert =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT SYNC_passwort FROM Lieferanten"));
    // The prefix keeps a clear value from passing as a decrypted one: a stored clear "geheim"
    // comes back as "nicht verschlüsselt: geheim" and fails the comparison.
    if (!Public::ist_verschluesselt(wert))
        return QStringLiteral("nicht verschlüsselt: ") + wert;
    return Public::Geheimnisspeicher::programm().lesen(wert).text;
}

TYPED_TEST(Lieferantendaten,
           DasServerPasswortStehtVerschluesseltUndEinAltesKlaresWirdBeimSpeichernVerschluesselt)
{
    QMap<int, QString> felder;
    felder[lieferanten::feld_name] = QStringLiteral("Holz Bau");
    felder[lieferanten::feld_passwort] = QStringLiteral("geheim");
    // ID 0 creates the supplier; the saves further down pass the ID read back here and so change
    // this one row.
    ASSERT_EQ(lieferanten::speichern(felder, 0), QString());
    EXPECT_EQ(gespeichertes_passwort(), QStringLiteral("geheim"));
    const qint64 id =
        this->zeilen(QStringLiteral("SELECT ID FROM Lieferanten")).value(0).toLongLong();

    // A clear value of an older version: kept as it reads, encrypted by the next save.
    this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET SYNC_passwort = 'alt''klar'"));
    // clear() leaves the entry in the map with an empty text, so the save sees a field left empty
    // and not a missing one.
    felder[lieferanten::feld_passwort].clear();
    ASSERT_EQ(lieferanten::speichern(felder, id), QString());
    // This covers both halves: the text is unchanged, and it is encrypted now, since a clear value
    // would carry the prefix. The doubled quote in the SQL above stands for a single one.
    EXPECT_EQ(gespeichertes_passwort(), QStringLiteral("alt'klar"));

    // A new password replaces it; an empty field keeps it.
    felder[lieferanten::feld_passwort] = QStringLiteral("neu");
    ASSERT_EQ(lieferanten::speichern(felder, id), QString());
    // The second save has an empty field again, so "neu" must survive a save that came after it
    // was set.
    felder[lieferanten::feld_passwort].clear();
    ASSERT_EQ(lieferanten::speichern(felder, id), QString());
    EXPECT_EQ(gespeichertes_passwort(), QStringLiteral("neu"));
}

TYPED_TEST(Lieferantendaten, SuchtNurInErlaubtenSpaltenUndMitDemWortAlsWert)
{
    const qint64 oneill = this->lieferant(QStringLiteral("O'Neill"));
    this->lieferant(QStringLiteral("Meier"));
    const QStringList spalten = {QStringLiteral("ID"), QStringLiteral("Name")};
    // Returns the rows found, or the single entry "abgelehnt" when no statement is built, so a
    // refusal can't be mistaken for a search without hits, which gives an empty list.
    const auto liste = [&](const QString &spalte, const QString &wort) -> QStringList {
        lieferanten::Listenabfrage a;
        a.spalten = spalten;
        a.suchspalte = spalte;
        a.suchwort = wort;
        const auto anweisung = lieferanten::listenabfrage(a, lieferanten::suchspalten_suche());
        if (!anweisung)
            return {QStringLiteral("abgelehnt")};
        return this->zeilen(anweisung->sql, anweisung->werte);
    };
    // The word is trimmed, matched inside the name and without regard to case: " 'neil " finds
    // O'Neill. Its apostrophe is part of the value and does not end a text in the SQL.
    EXPECT_EQ(liste(QStringLiteral("Name"), QStringLiteral(" 'neil ")),
              QStringList {QStringLiteral("%1|O'Neill").arg(oneill)});
    // A word of blanks only is no filter, so both suppliers are listed.
    EXPECT_EQ(liste(QStringLiteral("Name"), QStringLiteral("   ")).size(), 2);
    // A column name can't be bound as a value and has to become part of the SQL text, so only
    // names from the allowed list pass; an expression is refused.
    EXPECT_EQ(liste(QStringLiteral("Name) OR (1=1"), QStringLiteral("x")),
              QStringList {QStringLiteral("abgelehnt")});
    // This column exists but is not among the search columns. Otherwise a search could test the
    // password piece by piece.
    EXPECT_EQ(liste(QStringLiteral("SYNC_passwort"), QStringLiteral("x")),
              QStringList {QStringLiteral("abgelehnt")});
    // The columns to be shown are checked as well: the password column is refused as output even
    // though no search word is set.
    lieferanten::Listenabfrage spalte_fremd;
    spalte_fremd.spalten = {QStringLiteral("SYNC_passwort")};
    EXPECT_FALSE(lieferanten::listenabfrage(spalte_fremd, lieferanten::suchspalten_suche()));
}

TYPED_TEST(Lieferantendaten, AuswahlGibtIdUndNameAnDenAufruferZurueck)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                          forms::vbOK, QStringLiteral("Abbruch"));
    qint64 erhalten_id = 0;
    QString erhalten_name;
    // Receivers are registered under a window name, and the picker calls the one whose name it was
    // opened with. The lambda writes to locals of this test, so the entry must be gone before the
    // test ends.
    Lieferantensuche::empfaenger()[QStringLiteral("Testfenster")] = [&](qint64 id,
                                                                        const QString &name) {
        erhalten_id = id;
        erhalten_name = name;
    };
    // Names the caller; the receiver registered above under the same name gets the choice.
    Lieferantensuche::UEBERGABE_VON_Fenster(QStringLiteral("Testfenster"));
    auto *suche = forms::instance<Lieferantensuche>();
    suche->cmd_uebernehmen_Click(); // empty list: the warning, the picker stays
    EXPECT_TRUE(forms::isInstanceLoaded<Lieferantensuche>());

    const qint64 id = this->lieferant(QStringLiteral("Holz Bau"));
    // The supplier was inserted behind the picker's back, so the list has to be read again before
    // a row can be taken.
    suche->lieferantensuche_starten();
    suche->cmd_uebernehmen_Click();
    EXPECT_EQ(erhalten_id, id);
    EXPECT_EQ(erhalten_name, QStringLiteral("Holz Bau"));
    // A successful choice forgets the caller and closes the picker, unlike the attempt on the
    // empty list.
    EXPECT_TRUE(Lieferantensuche::aufrufer().isEmpty());
    EXPECT_FALSE(forms::isInstanceLoaded<Lieferantensuche>());
    // The map of receivers outlives the test, while the variables captured by the lambda do not.
    Lieferantensuche::empfaenger().remove(QStringLiteral("Testfenster"));
}

TYPED_TEST(Lieferantendaten, FensterLoeschtMitDNurMitRechtUndRueckfrageUndZeigtKeinPasswort)
{
    QMap<int, QString> felder;
    felder[lieferanten::feld_name] = QStringLiteral("Holz Bau");
    felder[lieferanten::feld_passwort] = QStringLiteral("geheim");
    ASSERT_EQ(lieferanten::speichern(felder, 0), QString());
    bool recht = false;
    QStringList gepruefte_rechte;
    // Stands in for the program's rights check and records which right is asked for. recht is
    // captured by reference, so setting it to true later changes the answer without a new hook.
    einkauf::umgebung().recht_pruefen = [&](const QString &spalte) {
        gepruefte_rechte << spalte;
        return recht;
    };
    auto *f = forms::instance<Lieferanten>();
    EXPECT_EQ(f->txtFields(lieferanten::feld_passwort)->echoMode(), QLineEdit::Password);
    // The window selects the existing supplier when it opens. The rest of the test edits and
    // deletes the selected row, so it stops here if there is none.
    ASSERT_NE(f->aktuelle_id(), 0);

    // The stored password is never put into the window; saving with the field left empty keeps
    // it.
    f->lieferant_laden();
    EXPECT_EQ(f->txtFields(lieferanten::feld_name)->text(), QStringLiteral("Holz Bau"));
    EXPECT_EQ(f->txtFields(lieferanten::feld_passwort)->text(), QString());
    // The edit must be open before the name is changed; the password field is left empty on
    // purpose.
    f->cmd_bearbeite_DS_Click();
    f->txtFields(lieferanten::feld_name)->setText(QStringLiteral("Holz Bau GmbH"));
    f->cmd_SPEICHERN_Click();
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Name FROM Lieferanten")),
              QStringList {QStringLiteral("Holz Bau GmbH")});
    EXPECT_EQ(gespeichertes_passwort(), QStringLiteral("geheim"));

    forms::ScriptedDialogs dialoge;
    // Qt Test sends the same key code for both letters here and only the text differs, so the
    // window has to go by the character.
    QTest::keyClick(f->grdDataGrid, 'D'); // upper-case: nothing
    QTest::keyClick(f->grdDataGrid, 'd'); // without the right: no question, no delete
    // One entry after two key presses: 'd' asked for the right, while 'D' did not even get that
    // far.
    EXPECT_EQ(gepruefte_rechte, QStringList {QStringLiteral("PW_Lieferantenverwaltung")});
    EXPECT_EQ(this->anzahl(QStringLiteral("Lieferanten")), 1);
    recht = true;
    // Two questions for the two key presses below: the first is answered No and the row stays, the
    // second Yes and it goes.
    dialoge
        .expectMessage(QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                                      "gelöscht werden?"),
                       forms::vbNo, QStringLiteral("Löschen bestätigen"))
        .expectMessage(QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                                      "gelöscht werden?"),
                       forms::vbYes, QStringLiteral("Löschen bestätigen"));
    QTest::keyClick(f->grdDataGrid, 'd');
    EXPECT_EQ(this->anzahl(QStringLiteral("Lieferanten")), 1);
    QTest::keyClick(f->grdDataGrid, 'd');
    EXPECT_EQ(this->anzahl(QStringLiteral("Lieferanten")), 0);
    // With the last supplier deleted, no row is selected and the ID falls back to 0.
    EXPECT_EQ(f->aktuelle_id(), 0);
    EXPECT_TRUE(dialoge.verify());
    // The hook is shared by the whole program and refers to locals of this test, so it must not
    // stay set.
    einkauf::umgebung().recht_pruefen = nullptr;
    f->Unload();
}

// The connection test refuses what it cannot test, each with its own message, and reports an
// online server without articles (here: one switched off) without marking the supplier.
TYPED_TEST(Lieferantendaten, VerbindungstestMeldetJedenAbbruch)
{
    // The last two cases have the same method and no server and differ only in whether the
    // supplier is stored: an unsaved one is told to save first, a stored one gets as far as
    // looking for articles.
    const struct
    {
        const char *methode, *server;
        bool gespeichert;
        const char *text, *titel;
    } faelle[] = {
        {"AccessDB", "", true, "Dieses Verfahren wird noch nicht unterstützt", ""},
        {"", "", true, "Bitte gültige Zugangsdaten von einem Online Server eingeben.",
         "Keine Serveradresse angegeben"},
        {"deaktiviert", "", false,
         "Bitte speichern Sie zuerst den neu angelegten Lieferanten und ändern Sie anschließend "
         "die Zugangsdaten, indem Sie den gespeicherten Datensatz über die Schaltfläche "
         "[Bearbeiten] wieder editieren.",
         ""},
        {"deaktiviert", "", true,
         "Keine Artikeldatensätze auf dem Online Server vorhanden. Bitte prüfen Sie die "
         "Verbindungseinstellungen und kontaktieren Sie ggf. Ihren Lieferanten.",
         "Online Server Verbindungstest"},
    };
    // The text of the notice that comes up before each test of a connection; it is supplied here
    // so that the script below can expect it word for word.
    einkauf::umgebung().online_hinweis = [] {
        return QStringLiteral("Nutzung auf eigene Verantwortung.");
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        // Each case starts from an empty table, so the check at the end sees this case's supplier
        // or none.
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Lieferanten"));
        if (f.gespeichert) {
            QMap<int, QString> felder;
            felder[lieferanten::feld_name] = QStringLiteral("Holz Bau");
            felder[lieferanten::feld_methode] = QString::fromUtf8(f.methode);
            felder[17] = QString::fromUtf8(f.server);
            ASSERT_EQ(lieferanten::speichern(felder, 0), QString());
        }
        auto *w = forms::instance<Lieferanten>();
        // A stored supplier is loaded into the window; for the unsaved case the method is only
        // typed in, and the table stays empty.
        if (f.gespeichert)
            w->lieferant_laden();
        else
            w->txtFields(lieferanten::feld_methode)->setText(QString::fromUtf8(f.methode));
        forms::ScriptedDialogs dialoge;
        // The order matters: the notice comes first and must be answered with Yes for the test to
        // go on to the case's own message.
        dialoge
            .expectMessage(QStringLiteral("Nutzung auf eigene Verantwortung."), forms::vbYes,
                           QStringLiteral("Hinweis"))
            .expectMessage(QString::fromUtf8(f.text), forms::vbOK, QString::fromUtf8(f.titel));
        w->cmd_SYNC_test_Click();
        EXPECT_TRUE(dialoge.verify());
        // A stored supplier keeps Null in this column, which reads as one row with an empty text.
        // Without a supplier there is no row at all, so the two expected lists differ.
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT SYNC_Abfrage_AKTIV FROM Lieferanten")),
                  f.gespeichert ? QStringList {QString()} : QStringList {});
        // Closes the window so that the next case opens one on its own table contents.
        w->Unload();
    }
    // Resets the shared hook, so that later tests do not get this notice.
    einkauf::umgebung().online_hinweis = nullptr;
}

} // namespace lieferanten_test
