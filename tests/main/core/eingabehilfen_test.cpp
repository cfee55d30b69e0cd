/*
 * Checks how typed text becomes dates and numbers, and how the user is told when it does not. Most
 * tests run a table of cases through one function and compare the value read, the message shown
 * and the text left in the field. Numbers are compared as whole ten-thousandths, so no
 * floating-point rounding enters. ScriptedDialogs replaces the message boxes and gets its expected
 * message before the call under test. The later tests cover the question asked on closing with
 * unsaved changes and the counter that sits in front of the dialogs.
 */
#include "main/core/eingabehilfen.h"
#include "platform/forms/scripteddialogs.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(Eingabe, DatumWieGetipptOderKeins)
{
    struct Fall
    {
        const char *text;
        QDate datum; // invalid: no date
    };
    // Surrounding blanks are ignored and a two-digit year 03 is read as 2003. 29 February is
    // accepted for 2024, a leap year, and refused for 2023; a day the month lacks is not carried
    // over into the next month. A date without a year is refused as well.
    const Fall faelle[] = {
        {"24.12.1970", QDate(1970, 12, 24)},
        {" 1.2.03 ", QDate(2003, 2, 1)},
        {"1970-12-24", QDate(1970, 12, 24)},
        {"29.02.2024", QDate(2024, 2, 29)},
        {"31.02.1990", {}},
        {"29.02.2023", {}},
        {"12:30", {}}, // a time is no birth date
        {"24.12.1970 10:00", {}},
        {"zwanzig", {}},
        {"24.12.", {}},
        {"", {}},
    };
    for (const Fall &f : faelle) {
        const auto datum = eingabe::datum_lesen(QString::fromUtf8(f.text));
        // A refused text gives no value, which value_or turns into an invalid QDate. That equals
        // the {} in the table, so one comparison covers both outcomes.
        EXPECT_EQ(datum.value_or(QDate()), f.datum) << f.text;
        // This check is wider than datum_lesen: blank text passes although it yields no date, so
        // an optional field may stay empty. "24.12." fails both.
        EXPECT_EQ(eingabe::datum_oder_leer(QString::fromUtf8(f.text)),
                  f.datum.isValid() || QString::fromUtf8(f.text).trimmed().isEmpty())
            << f.text;
    }
    EXPECT_TRUE(eingabe::datum_oder_leer(QStringLiteral("   ")));
}

// The one reading of a typed number, in every box, cell and file. Where a text has two
// readings ("1.234": a thousand and more, or a little more than one) it is refused, and the
// message names the field and both ways to write it.
TEST(Eingabe, EineRegelFuerGetippteZahlen)
{
    struct Fall
    {
        const char *text;
        // The value times 10000, so 7,5 is 75000. Without a value the text must be refused.
        std::optional<qint64> zehntausendstel;
        bool mehrdeutig = false;
    };
    // The comma is the decimal sign and points group thousands in threes. "1234.567" has four
    // digits before its point and "0.125" a leading zero, so neither can be grouping and the point
    // counts as decimal. "1.234.567" has two points and can only be grouped. A sign that ends the
    // text, as in "5,", is refused, as is a group of the wrong length, as in "1.2345,5".
    const Fall faelle[] = {
        // German, with or without grouping
        {"19", 190000},
        {"7,5", 75000},
        {" -3 ", -30000},
        {",5", 5000},
        {"1.234,5", 12345000},
        {"1.234,50", 12345000},
        {"1.234.567", 12345670000},
        {"-1.234.567,25", -12345672500},
        // a single point that cannot group thousands is a decimal point
        {"2.5", 25000},
        {"7.5", 75000},
        {" 12.50 ", 125000},
        {"0.125", 1250},
        {"0.375", 3750},
        {"1234.567", 12345670},
        {"-0.5", -5000},
        // a point before exactly three digits: two readings, refused
        {"1.234", {}, true},
        {"1.000", {}, true},
        {"10.084", {}, true},
        {"-12.500", {}, true},
        {"+999.999", {}, true},
        // no number
        {"zwanzig", {}},
        {"", {}},
        {"19%", {}},
        {"1,5,0", {}},
        {"12,5,3", {}},
        {"-", {}},
        {"5,", {}},
        {"5.", {}},
        {"1e3", {}},
        {"25abc", {}},
        {"abc", {}},
        {"7.5.1", {}},
        {"1.234.5", {}},
        {"1,234.5", {}},
        {"1.2345,5", {}},
        {"1 000", {}},
    };
    for (const Fall &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        const auto wert = eingabe::zahl_lesen(text);
        // Presence is compared before the value is used: once both sides agree, the dereference of
        // the expected value below cannot hit an empty optional. A mismatch ends the whole test,
        // not just this case.
        ASSERT_EQ(wert.has_value(), f.zehntausendstel.has_value()) << f.text;
        if (wert) {
            EXPECT_EQ(wert->tenThousandths(), *f.zehntausendstel) << f.text;
        }
        // Ambiguity is asked separately from reading, because "zwanzig" and "1.234" both give no
        // number but only the second has two possible meanings.
        EXPECT_EQ(eingabe::zahl_mehrdeutig(text), f.mehrdeutig) << f.text;
        if (f.mehrdeutig) {
            // Both readings, each built from the text itself.
            const QString t = text.trimmed();
            // remove and replace change the string they are called on, so each works on a copy of
            // t. For "10.084" this gives 10084 and 10,084.
            const QString ohne_punkt = QString(t).remove(QLatin1Char('.'));
            const QString mit_komma = QString(t).replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(eingabe::zahlenfeld_meldung(QStringLiteral("Menge"), text),
                      QStringLiteral("Im Feld \"Menge\" steht \"") + t
                          + QStringLiteral("\". Das ist nicht eindeutig: gemeint sein kann ")
                          + ohne_punkt + QStringLiteral(" oder ") + mit_komma
                          + QStringLiteral(". Bitte schreiben Sie die Zahl ohne Punkt (")
                          + ohne_punkt + QStringLiteral(") oder mit Komma (") + mit_komma
                          + QStringLiteral(")."))
                << f.text;
            // Written either way, it is read.
            EXPECT_TRUE(eingabe::zahl_lesen(ohne_punkt)) << f.text;
            // Both spellings the message suggests have to be accepted; otherwise a user who
            // follows the advice would be refused again.
            EXPECT_TRUE(eingabe::zahl_lesen(mit_komma)) << f.text;
        }
        // What a box shows of the number, it reads back as the same number.
        if (wert) {
            // This works only if numbers are shown with a decimal comma: 12340 ten-thousandths
            // written as "1.234" would be refused on reading, while "1,234" comes back unchanged.
            // Comparing the optionals also catches a shown text that cannot be read.
            EXPECT_EQ(eingabe::zahl_lesen(eingabe::zahl_zeigen(*wert)), wert) << f.text;
        }
    }
    EXPECT_EQ(eingabe::zahl_zeigen(text::Currency::fromTenThousandths(12340)),
              QStringLiteral("1,234"));
}

// What the program itself put into a box reads in its stored form first, with either decimal
// sign, and German grouping only where the stored form cannot be meant.
TEST(Eingabe, GezeigteZahl)
{
    struct Fall
    {
        const char *text;
        std::optional<qint64> zehntausendstel;
    };
    // The same text can end differently here than when typed: "10.084" is 10.084 and not
    // ambiguous, and "5." is read as 5 although a typed "5." is refused. "1.234.567" and
    // "1.234,50" do not fit the stored form and fall back to grouping. "1,234.5" fits neither.
    const Fall faelle[] = {
        {"10.084", 100840},
        {"0.375", 3750},
        {"12,5", 125000},
        {" 7.5 ", 75000},
        {"1.234,50", 12345000},
        {"1.234.567", 12345670000},
        {"-3", -30000},
        {"1,234.5", {}},
        {"zehn", {}},
        {"", {}},
        {"5,", {}},
        {"5.", 50000},
        {"1 000", {}},
    };
    for (const Fall &f : faelle) {
        const auto wert = eingabe::gezeigte_zahl_lesen(QString::fromUtf8(f.text));
        ASSERT_EQ(wert.has_value(), f.zehntausendstel.has_value()) << f.text;
        if (wert) {
            EXPECT_EQ(wert->tenThousandths(), *f.zehntausendstel) << f.text;
        }
    }
}

// A number box with a word: one box naming the field and the text, nothing read, the text kept
// and selected to be typed over.
TEST(Eingabe, ZahlOderMeldungNenntFeldUndBehaeltEingabe)
{
    struct Fall
    {
        const char *getippt;
        std::optional<qint64> zehntausendstel;
        const char *meldung; // nullptr: no box
    };
    // There are three different wordings: for text that is no number, for an empty field and for
    // an ambiguous number. The message quotes the text without its outer blanks, as " 12,5,3 "
    // shows, while the field keeps them.
    const Fall faelle[] = {
        {"1.234,50", 12345000, nullptr},
        {"-3", -30000, nullptr},
        {"zehn", std::nullopt,
         "Im Feld \"Rabatt\" steht \"zehn\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl "
         "wie 12,5 oder 1.234,50 ein."},
        {" 12,5,3 ", std::nullopt,
         "Im Feld \"Rabatt\" steht \"12,5,3\". Das ist keine Zahl. Bitte geben Sie dort eine "
         "Zahl wie 12,5 oder 1.234,50 ein."},
        {"", std::nullopt,
         "Das Feld \"Rabatt\" ist leer. Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 "
         "ein."},
        {"1.500", std::nullopt,
         "Im Feld \"Rabatt\" steht \"1.500\". Das ist nicht eindeutig: gemeint sein kann 1500 "
         "oder 1,500. Bitte schreiben Sie die Zahl ohne Punkt (1500) oder mit Komma (1,500)."},
        {"12.5", 125000, nullptr},
    };
    for (const Fall &f : faelle) {
        QLineEdit feld;
        feld.setText(QString::fromUtf8(f.getippt));
        forms::ScriptedDialogs dialoge;
        // For readable input nothing is scripted, and the check on the number of boxes shown below
        // demands zero.
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK,
                                  QStringLiteral("Kasse"));
        const auto wert =
            eingabe::zahl_oder_meldung(&feld, QStringLiteral("Rabatt"), QStringLiteral("Kasse"));
        EXPECT_TRUE(dialoge.verify()) << f.getippt;
        // This has to be an ASSERT, because front() on an empty list of boxes would be undefined.
        ASSERT_EQ(dialoge.shown().size(), f.meldung ? 1u : 0u) << f.getippt;
        if (f.meldung) {
            EXPECT_EQ(dialoge.shown().front().text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(dialoge.shown().front().icon(), forms::vbExclamation);
            // setText leaves nothing selected, so the selection must come from the call. It covers
            // the full text including outer blanks, so the next key typed replaces everything.
            EXPECT_EQ(feld.selectedText(), QString::fromUtf8(f.getippt));
        }
        ASSERT_EQ(wert.has_value(), f.zehntausendstel.has_value()) << f.getippt;
        if (wert) {
            EXPECT_EQ(wert->tenThousandths(), *f.zehntausendstel) << f.getippt;
        }
        EXPECT_EQ(feld.text(), QString::fromUtf8(f.getippt));
    }
}

TEST(Eingabe, PruefungZeigtNurDenErstenFehlerMitGanzerMeldung)
{
    QLineEdit name, datum, satz;
    struct Fall
    {
        QString name, datum, satz;
        QString meldung; // "" when every check passes
    };
    // The first case has a fault in each of the three fields but expects only the message for the
    // name; the later cases mend one field after another. An empty date passes while an empty rate
    // does not, and "100,5" is a proper number that fails only because of the upper limit of 100.
    const Fall faelle[] = {
        {QStringLiteral("  "), QStringLiteral("31.02.1990"), QStringLiteral("zwanzig"),
         QStringLiteral("Bitte füllen Sie das Feld \"Name\" aus. Es darf nicht leer sein.")},
        {QStringLiteral("Anna"), QStringLiteral(" 31.02.1990"), QStringLiteral("zwanzig"),
         QStringLiteral("Im Feld \"Geburtsdatum\" steht \"31.02.1990\". Das ist kein gültiges "
                        "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                        "Feld leer.")},
        {QStringLiteral("Anna"), QString(), QStringLiteral("zwanzig"),
         QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"zwanzig\". Bitte geben Sie dort eine "
                        "Zahl von 0 bis 100 ein.")},
        {QStringLiteral("Anna"), QString(), QStringLiteral("100,5"),
         QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"100,5\". Bitte geben Sie dort eine "
                        "Zahl von 0 bis 100 ein.")},
        {QStringLiteral("Anna"), QString(), QString(),
         QStringLiteral("Das Feld \"MwSt. Satz 1\" ist leer. Bitte geben Sie dort eine Zahl von "
                        "0 bis 100 ein.")},
        {QStringLiteral("Anna"), QStringLiteral("24.12.1970"), QStringLiteral("7,5"), QString()},
    };
    for (const Fall &f : faelle) {
        name.setText(f.name);
        datum.setText(f.datum);
        satz.setText(f.satz);
        forms::ScriptedDialogs dialoge;
        if (!f.meldung.isEmpty())
            dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("speichern"));
        eingabe::Eingabepruefung pruefung(QStringLiteral("speichern"));
        // The order of the chained calls decides which fault is reported, as only the first one
        // gets a message. The calls after it must stay silent even if their fields are wrong too.
        pruefung.pflichtfeld(&name, QStringLiteral("Name"))
            .datumsfeld(&datum, QStringLiteral("Geburtsdatum"))
            .zahlenfeld(&satz, QStringLiteral("MwSt. Satz 1"), 0, 100);
        EXPECT_EQ(pruefung.ok(), f.meldung.isEmpty());
        EXPECT_TRUE(dialoge.verify());
        ASSERT_EQ(dialoge.shown().size(), f.meldung.isEmpty() ? 0u : 1u);
        if (!f.meldung.isEmpty()) {
            EXPECT_EQ(dialoge.shown().front().text, f.meldung);
            EXPECT_EQ(dialoge.shown().front().icon(), forms::vbExclamation);
        }
        // The typed texts stay.
        EXPECT_EQ(datum.text(), f.datum);
        EXPECT_EQ(satz.text(), f.satz);
    }

    // A window's own wording replaces the standard one.
    forms::ScriptedDialogs dialoge;
    // The own wording is given as a third argument to pflichtfeld and is shown word for word,
    // without the standard sentence around it.
    dialoge.expectMessage(QStringLiteral("Es muss ein Name angegeben werden!"));
    name.clear();
    EXPECT_FALSE(eingabe::Eingabepruefung(QStringLiteral("speichern"))
                     .pflichtfeld(&name, QStringLiteral("Name"),
                                  QStringLiteral("Es muss ein Name angegeben werden!"))
                     .ok());
    EXPECT_EQ(dialoge.shown().front().text, QStringLiteral("Es muss ein Name angegeben werden!"));
}

TEST(Eingabe, SchliessenFragtNurNachAenderungen)
{
    QLineEdit feld;
    // The function passed in returns the field's current content whenever it is asked. It refers
    // to feld, which therefore has to outlive stand.
    eingabe::Bearbeitungsstand stand([&] { return QStringList {feld.text()}; });
    int gespeichert = 0;
    bool speichern_gelingt = true;
    // Counts the attempts to save and returns the result that each case sets, so a failing save
    // can be played through without a database.
    const auto speichern = [&] {
        ++gespeichert;
        return speichern_gelingt;
    };

    // No edit running, or an edit without a change: nothing to ask.
    feld.setText(QStringLiteral("a"));
    EXPECT_TRUE(eingabe::schliessen_erlaubt(stand, speichern));
    // This records the content "a" as the starting point. A change is judged by comparing contents
    // and not by edit events, so going to "b" and back to "a" counts as unchanged.
    stand.beginnen();
    EXPECT_TRUE(eingabe::schliessen_erlaubt(stand, speichern));
    feld.setText(QStringLiteral("b"));
    feld.setText(QStringLiteral("a")); // changed back
    EXPECT_TRUE(eingabe::schliessen_erlaubt(stand, speichern));
    EXPECT_EQ(gespeichert, 0);

    struct Fall
    {
        int antwort;
        bool gelingt;
        bool schliessen;
        int speicherungen;
    };
    // Only Yes runs the save, and its result then decides whether the window may close. No closes
    // without saving, and Cancel keeps the window open without saving.
    const Fall faelle[] = {
        {forms::vbYes, true, true, 1},
        {forms::vbYes, false, false, 1}, // the save failed: the window stays with the input
        {forms::vbNo, true, true, 0},
        {forms::vbCancel, true, false, 0},
    };
    // The field stays at "b" against the recorded "a" through all four cases. The question comes
    // again even after the successful save in the first one, so schliessen_erlaubt does not itself
    // end or reset the edit.
    feld.setText(QStringLiteral("b"));
    for (const Fall &f : faelle) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(eingabe::ungespeichert_meldung, f.antwort,
                              eingabe::ungespeichert_titel);
        gespeichert = 0;
        speichern_gelingt = f.gelingt;
        EXPECT_EQ(eingabe::schliessen_erlaubt(stand, speichern), f.schliessen) << f.antwort;
        EXPECT_EQ(gespeichert, f.speicherungen) << f.antwort;
        ASSERT_EQ(dialoge.shown().size(), 1u);
        // The expectation above uses the program's own constant; spelling the text out here also
        // fixes its wording.
        EXPECT_EQ(dialoge.shown().front().text,
                  QStringLiteral("Die Änderungen am Datensatz sind noch nicht gespeichert. Sollen "
                                 "sie gespeichert werden?"));
        EXPECT_EQ(dialoge.shown().front().buttonSet(), forms::vbYesNoCancel);
    }
    // The field still holds "b", yet once the edit has ended nothing counts as changed and closing
    // is allowed without a question.
    stand.beenden();
    EXPECT_FALSE(stand.geaendert());
    EXPECT_TRUE(eingabe::schliessen_erlaubt(stand, speichern));
}

TEST(Eingabe, MeldungszaehlerZaehltUndGibtWeiter)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("eins"), forms::vbNo);
    {
        // While it lives, the counter stands in front of the scripted dialogs: it counts each box
        // and passes it on, so the scripted answer vbNo still reaches the caller. The inner block
        // ends its life before the check that the script is back in place.
        const eingabe::Meldungszaehler zaehler;
        EXPECT_EQ(zaehler.anzahl(), 0);
        EXPECT_EQ(forms::MsgBox(QStringLiteral("eins"), forms::vbYesNo), forms::vbNo);
        EXPECT_EQ(zaehler.anzahl(), 1);
    }
    // Gone: the script answers directly again.
    EXPECT_EQ(&forms::dialogs(), &dialoge);
    dialoge.expectMessage(QStringLiteral("zwei"));
    forms::MsgBox(QStringLiteral("zwei"));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
