/*
 * Checks the picker for text variables in two layers: first the catalogue functions, which turn a
 * field name into a mode, a mode into categories and a category into names, then the form built on
 * them. In the form tests init_form takes a field name, a target widget and a place; choosing a
 * category fills the second list, and a double-click writes the chosen name as <$name$> into the
 * current target. The form is a shared instance reached through forms::instance, so place, mode,
 * category and target carry over from one init_form call to the next until Unload.
 */
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/letters/textvariablen_katalog.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listbox.h"
#include "platform/richtext/richtextbox.h"
#include "tests/platform/ado/qt_print.h"

#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>

namespace {

namespace kat = textvariablen_katalog;

TEST(TextvariablenKatalog, ModusNachFeldname)
{
    // The marks are found inside the name, so trailing digits don't matter. With both marks
    // present, as in "Kunde_Adresskopf txt_mail_", the mail mark wins and gives ALL. Matching is
    // case-sensitive: "kunde_adresskopf" gives an empty mode.
    const struct
    {
        const char *feld, *modus;
    } faelle[] = {
        {"Fuss_Freitext0", "ALL"},
        {"Kopf_Freitext03", "ALL"},
        {"Kunde_Adresskopf", "KUNDE"},
        {"Kunde_Adresskopf2", "KUNDE"},
        {"txt_mail_betreff", "ALL"},
        {"txt_mail_textfeld", "ALL"},
        {"Kunde_Adresskopf txt_mail_", "ALL"},
        {"kunde_adresskopf", ""},
        {"Text1", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(kat::kategorie_modus(QString::fromLatin1(f.feld)), QString::fromLatin1(f.modus))
            << f.feld;
    EXPECT_EQ(kat::kategorien(QStringLiteral("KUNDE")),
              QStringList({"Kategorie", "Angaben zum Kunden"}));
    // An empty mode still yields the heading entry, so the category list is not left blank.
    EXPECT_EQ(kat::kategorien(QString()), QStringList({"Kategorie"}));
}

TEST(TextvariablenKatalog, BietetDenKatalogOhneTel2UndName2Lieferadresse)
{
    // A set, because a name offered under several categories must count once; the empty separator
    // entries are skipped.
    QSet<QString> alle;
    for (const QString &k : kat::kategorien(QStringLiteral("ALL")))
        for (const QString &n : kat::namen(k))
            if (!n.isEmpty())
                alle.insert(n);
    EXPECT_EQ(alle.size(), 101);
    EXPECT_FALSE(alle.contains(QStringLiteral("Mandant_Tel2")));
    EXPECT_FALSE(alle.contains(QStringLiteral("Name2_Liefer_Adr")));
    EXPECT_EQ(kat::namen(QStringLiteral("Allgemeine Angaben")),
              QStringList({"DATUM", "UHRZEIT", "WAEHRUNG"}));
    EXPECT_TRUE(kat::namen(QStringLiteral("Kategorie")).isEmpty());
}

class Auswahl : public ::testing::Test
{
protected:
    // Asks isInstanceLoaded first, so that a test which left no form loaded has nothing to unload.
    // Without the Unload the next test would inherit the old window position.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Textvariablen_Auswahl>())
            forms::instance<Textvariablen_Auswahl>()->Unload();
    }

    // Keeps the order of the list, so an index in the result is also a row of the list;
    // doppelklick depends on that.
    static QStringList eintraege(forms::ListBox *l)
    {
        QStringList e;
        for (int i = 0; i < l->ListCount(); ++i)
            e << l->List(i);
        return e;
    }
    // Chooses the entry with that text and double-clicks it.
    static void doppelklick(forms::ListBox *l, const QString &text)
    {
        l->setListIndex(eintraege(l).indexOf(text));
        // The handler gets no list passed and works on the form's own selection, so l has to be
        // the form's List_mail_variablen.
        forms::instance<Textvariablen_Auswahl>()->List_mail_variablen_DblClick();
    }
};

TEST_F(Auswahl, PlatzUndKategorienJeAufruf)
{
    QLineEdit fuss, kopf;
    auto *a = forms::instance<Textvariablen_Auswahl>();
    a->init_form(QStringLiteral("Fuss_Freitext0"), &fuss, 1500, 3000, 6000);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(a->pos(), QPoint(forms::twips(1500), forms::twips(3000)));
    EXPECT_EQ(a->height(), forms::twips(6000));
    EXPECT_EQ(eintraege(a->List_mail_variablen_kategorie),
              QStringList({"Kategorie", "Angaben zum Verkauf", "Angaben zum Kunden",
                           "Angaben zur eigenen Person", "Allgemeine Angaben"}));
    EXPECT_EQ(a->List_mail_variablen->ListCount(), 0);

    // A customer address head: other categories, the same place.
    a->move(10, 20);
    // The place arguments 0, 0 have no effect here because the form is still loaded; the position
    // set by move stays.
    a->init_form(QStringLiteral("Kunde_Adresskopf"), &kopf, 0, 0, 3000);
    EXPECT_EQ(a->pos(), QPoint(10, 20));
    EXPECT_EQ(eintraege(a->List_mail_variablen_kategorie),
              QStringList({"Kategorie", "Angaben zum Kunden"}));
    EXPECT_EQ(a->Uebergabe_objekt(), &kopf);

    // Closed and opened again: placed anew.
    a->Unload();
    a = forms::instance<Textvariablen_Auswahl>();
    a->init_form(QStringLiteral("Kopf_Freitext0"), &kopf, 300, 600, 4000);
    EXPECT_EQ(a->pos(), QPoint(forms::twips(300), forms::twips(600)));
    EXPECT_EQ(a->Kategorie_Modus(), QStringLiteral("ALL"));
}

TEST_F(Auswahl, DoppelklickFuegtAmCursorDesZielsEin)
{
    richtext::RichTextBox betreff, text;
    betreff.setText(QStringLiteral("Ihre Rechnung"));
    text.setText(QStringLiteral("Hallo ,"));
    auto *a = forms::instance<Textvariablen_Auswahl>();
    a->init_form(QStringLiteral("txt_mail_betreff"), &betreff, 0, 0, 4000);
    a->List_mail_variablen_kategorie->setListIndex(2); // "Angaben zum Kunden"
    // "Ihre Rechnung" has 13 characters, so this puts the cursor at the end.
    betreff.setSelStart(13);
    doppelklick(a->List_mail_variablen, QStringLiteral("Sehr geehrte/r"));
    EXPECT_EQ(betreff.Text(), QStringLiteral("Ihre Rechnung<$Sehr geehrte/r$>"));

    // The body: same mode, the chosen category stays, only the target changes.
    a->init_form(QStringLiteral("txt_mail_textfeld"), &text, 0, 0, 4000);
    EXPECT_EQ(a->List_mail_variablen_kategorie->ListIndex(), 2);
    // Position 6 lies between the space and the comma of "Hallo ,".
    text.setSelStart(6);
    doppelklick(a->List_mail_variablen, QStringLiteral("Name1"));
    EXPECT_EQ(text.Text(), QStringLiteral("Hallo <$Name1$>,"));

    // A selection is replaced; a separator line inserts nothing.
    a->List_mail_variablen_kategorie->setListIndex(1);
    text.setSelStart(6);
    // Nine characters are exactly <$Name1$>: two for the opening mark, five for the name, two for
    // the closing one.
    text.setSelLength(9);
    doppelklick(a->List_mail_variablen, QStringLiteral("RE_Summe_Brutto+Nebenkosten"));
    EXPECT_EQ(text.Text(), QStringLiteral("Hallo <$RE_Summe_Brutto+Nebenkosten$>,"));
    // Row 2 of this category is a separator, picked by its row rather than through doppelklick,
    // which searches by text.
    a->List_mail_variablen->setListIndex(2);
    a->List_mail_variablen_DblClick();
    EXPECT_EQ(text.Text(), QStringLiteral("Hallo <$RE_Summe_Brutto+Nebenkosten$>,"));

    // A line edit of the settings window takes it the same way.
    QLineEdit kopf(QStringLiteral("Kunde: "));
    a->init_form(QStringLiteral("Kunde_Adresskopf"), &kopf, 0, 0, 4000);
    // With the shorter KUNDE list, "Angaben zum Kunden" is row 1; under ALL it was row 2.
    a->List_mail_variablen_kategorie->setListIndex(1);
    // No cursor is set before this: a QLineEdit built with a text has its cursor at the end, so
    // the variable lands after "Kunde: ".
    doppelklick(a->List_mail_variablen, QStringLiteral("Ort"));
    EXPECT_EQ(kopf.text(), QStringLiteral("Kunde: <$Ort$>"));

    // A field name with no mark: only "Kategorie" is left.
    a->init_form(QStringLiteral("Text1"), &kopf, 0, 0, 4000);
    EXPECT_EQ(eintraege(a->List_mail_variablen_kategorie), QStringList({"Kategorie"}));
    EXPECT_EQ(a->List_mail_variablen->ListCount(), 0);
}

} // namespace
