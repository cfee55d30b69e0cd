// The column chooser of the print-form layout: the offered data fields, the permission of a
// column, the width and fit rules, and what goes into the settings window's boxes when.

#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"

#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

using spaltenwahl::Kasten;

// The settings window's boxes as plain values: headings 0 to 9, data fields 0 to 11.
class Editor : public spaltenwahl::Layouteditor
{
public:
    struct Box
    {
        QString text;
        int left = 0;
        int breite = 0;
    };
    // This form name selects the document list of data fields; a test changes it before opening to
    // get another list.
    QString formular = QStringLiteral("Rechnung_001");
    // There are ten headings but twelve data fields. Columns 10 and 11 have a data field only.
    std::array<Box, 10> titel;
    std::array<Box, 12> feld;
    // Keeps the columns that were brought to the front, in call order, so a test can check calls
    // that leave no trace in the boxes.
    QList<int> vorne;

    Editor()
    {
        // Each box starts 900 after the one before and is 870 wide. That leaves a gap of 30, the
        // same gap the automatic fit keeps.
        for (int i = 0; i < 10; ++i) {
            titel[std::size_t(i)] = {QStringLiteral("Titel %1").arg(i), i * 900, 870};
            feld[std::size_t(i)] = {QStringLiteral("Feld%1").arg(i), i * 900, 870};
        }
        // The last two fields start at 0 and span the whole line. Field 11 is empty, so an unused
        // column is present too.
        feld[10] = {QStringLiteral("Artikel_Hinweis_1"), 0, 8550};
        feld[11] = {QString(), 0, 8550};
    }

    // at() throws for an index outside the array, so a window that asks for heading 10 without
    // checking vorhanden first fails the test instead of reading foreign memory.
    Box &box(Kasten k, int i) { return k == Kasten::Titel ? titel.at(i) : feld.at(i); }
    const Box &box(Kasten k, int i) const { return k == Kasten::Titel ? titel.at(i) : feld.at(i); }

    QString druckformular() const override { return formular; }
    // Index 10 exists as a data field and not as a heading. Negative indexes are refused as well,
    // which covers a look to the left of column 0.
    bool vorhanden(Kasten k, int i) const override
    {
        return i >= 0 && i < (k == Kasten::Titel ? 10 : 12);
    }
    QString text(Kasten k, int i) const override { return box(k, i).text; }
    void text_setzen(Kasten k, int i, const QString &t) override { box(k, i).text = t; }
    int left(Kasten k, int i) const override { return box(k, i).left; }
    int breite(Kasten k, int i) const override { return box(k, i).breite; }
    void left_setzen(Kasten k, int i, int l) override { box(k, i).left = l; }
    void breite_setzen(Kasten k, int i, int b) override { box(k, i).breite = b; }
    void nach_vorne(int i) override { vorne << i; }
};

// The order is part of the expectation: the lists are compared entry by entry, and the tests pick
// entries by their position in this one.
const QStringList belegliste = {"VPE",
                                "Einheit",
                                "EAN",
                                "Artikel_Nr",
                                "Artikel_Bezeichnung",
                                "VerkArtikel_Nr",
                                "Artikel_Hinweis_1",
                                "Artikel_Hinweis_2",
                                "vk",
                                "VK_gesamt_netto",
                                "MwSt_Satz",
                                "vk_brutto",
                                "VK_gesamt"};

class Spaltenwahl : public ::testing::Test
{
protected:
    // The window is one shared instance that writes into this fixture's editor, so it has to go
    // before the editor is destroyed. The check comes first because instance() would otherwise
    // create a window just to unload it.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>())
            forms::instance<Druckformulare_DatenFeld_Auswahl>()->Unload();
        // Events still waiting are handled while the editor exists.
        QCoreApplication::processEvents();
    }

    // Repeated calls re-target the window that is already open. The editor is passed as the object
    // to write into, and einstellungen as the owner the window belongs to.
    Druckformulare_DatenFeld_Auswahl *oeffnen(int spalte)
    {
        auto *w = forms::instance<Druckformulare_DatenFeld_Auswahl>();
        w->oeffnen(editor, &einstellungen, spalte);
        return w;
    }

    static QStringList liste(const Druckformulare_DatenFeld_Auswahl *w)
    {
        QStringList namen;
        for (int i = 0; i < w->Artikel_KZ->count(); ++i)
            namen << w->Artikel_KZ->itemText(i);
        return namen;
    }

    // Changes made in the window arrive here directly; the tests read this object to see what was
    // transferred.
    Editor editor;
    QWidget einstellungen;
};

TEST(Spaltenbezeichnungen, JeDruckformularSeineListe)
{
    const QStringList bestellung = {"EK",
                                    "MwSt_Satz",
                                    "Artikel_Nr",
                                    "EAN",
                                    "SN",
                                    "Einheit",
                                    "Kategorie1",
                                    "Artikel_Bezeichnung",
                                    "vk",
                                    "VK2",
                                    "VK3",
                                    "VK4",
                                    "VK5",
                                    "vk_brutto",
                                    "Artikel_Hinweis_1",
                                    "Artikel_Hinweis_2"};
    // Form names are matched exactly. "rechnung_001" in small letters, a receipt, a statistic and
    // the empty name all give an empty list, not a default one.
    const struct
    {
        const char *formular;
        QStringList namen;
    } faelle[] = {
        {"Bestellung_001", bestellung}, {"Rechnung_001", belegliste},
        {"Rechnung_002", belegliste},   {"Angebot_001", belegliste},
        {"Angebot_002", belegliste},    {"Lieferschein_001", belegliste},
        {"Mahnung_001", belegliste},    {"Mahnung_002", belegliste},
        {"rechnung_001", {}},           {"Kassenbon_0001", {}},
        {"Artikel_Statistik_001", {}},  {"", {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(spaltenwahl::spaltenbezeichnungen(QString::fromLatin1(f.formular)), f.namen)
            << f.formular;
    // Only the purchase order offers the purchase price and the serial number; no list offers a
    // quantity.
    EXPECT_FALSE(belegliste.contains("EK"));
    EXPECT_FALSE(belegliste.contains("SN"));
    // The search ignores case and compares whole entries, so a longer name that merely has "Menge"
    // in it would not be found.
    for (const QStringList &l : {bestellung, belegliste})
        EXPECT_FALSE(l.contains("Menge", Qt::CaseInsensitive));
}

TEST_F(Spaltenwahl, OeffnenZeigtSpalteUndListe)
{
    // Heading and field get different widths, 1800 and 1200, so that the alignment on opening
    // becomes visible.
    editor.titel[3] = {QStringLiteral("Bezeichnung"), 2700, 1800};
    editor.feld[3] = {QStringLiteral("Artikel_Bezeichnung"), 2700, 1200};
    auto *w = oeffnen(3);
    EXPECT_EQ(w->feld_Nr, 3);
    EXPECT_EQ(editor.vorne, QList<int> {3});
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->lbl_Hinweis->text(), "Spaltenbezeichnungen definieren");
    EXPECT_TRUE(w->Picture_Spalten_Edit->isEnabled());
    EXPECT_EQ(liste(w), belegliste);
    EXPECT_EQ(w->Label_Artikel_KZ->text(), "Bezeichnung");
    EXPECT_EQ(w->Artikel_KZ->currentText(), "Artikel_Bezeichnung");
    // The heading's width is applied at once: the data-field box follows it.
    EXPECT_EQ(w->txt_breite->text(), "1800");
    EXPECT_EQ(editor.feld[3].breite, 1800);
    EXPECT_EQ(editor.titel[3].text, "Bezeichnung");

    // Another column re-targets the same window; a form outside both lists offers nothing.
    editor.formular = QStringLiteral("Kassenbon_0001");
    // The window is compared by address: opening column 5 must not create a second one.
    EXPECT_EQ(oeffnen(5), w);
    EXPECT_EQ(w->feld_Nr, 5);
    EXPECT_EQ(w->Label_Artikel_KZ->text(), "Titel 5");
    // The box keeps the column's own text although the list has no entry for it, so a field
    // outside the list is not lost by opening the window.
    EXPECT_EQ(w->Artikel_KZ->currentText(), "Feld5");
    EXPECT_EQ(w->Artikel_KZ->count(), 0);
    EXPECT_EQ(editor.vorne, (QList<int> {3, 5}));
}

TEST_F(Spaltenwahl, OhneVorherigesDatenfeldGesperrtBreiteBleibtBedienbar)
{
    // An empty data field in column 2 is what locks the choice in column 3. The other two lines
    // prepare the width and fit checks.
    editor.feld[2].text.clear();
    editor.titel[2].left = 1000;
    editor.titel[3].breite = 1000;
    auto *w = oeffnen(3);
    EXPECT_EQ(w->lbl_Hinweis->text(),
              "Es kann im aktuellen Feld nur ein Datenfeld eingetragen werden, wenn im "
              "vorherigen Datenfeld bereits auch etwas ausgewählt wurde!");
    EXPECT_FALSE(w->Picture_Spalten_Edit->isEnabled());
    EXPECT_EQ(w->Label_Artikel_KZ->text(), "Titel 3");
    EXPECT_EQ(w->Artikel_KZ->currentText(), "Feld3");
    EXPECT_TRUE(w->cmd_kleiner->isEnabled() && w->cmd_groesser->isEnabled()
                && w->cmd_auto_breite->isEnabled() && w->cmd_SPEICHERN_exit->isEnabled());
    // One click adds 200, 1000 to 1200, and the next takes it away again. The width stays
    // adjustable while the text part is locked.
    w->cmd_groesser_Click();
    EXPECT_EQ(editor.titel[3].breite, 1200);
    w->cmd_kleiner_Click();
    EXPECT_EQ(editor.feld[3].breite, 1000);
    w->cmd_auto_breite_Click();
    // The left neighbour's left edge, its width and the gap of 30 give 1900.
    EXPECT_EQ(editor.titel[3].left, 1000 + 870 + 30);
    // Saving writes the column's own texts back unchanged.
    w->cmd_SPEICHERN_exit_Click();
    EXPECT_EQ(editor.titel[3].text, "Titel 3");
    EXPECT_EQ(editor.feld[3].text, "Feld3");

    // The first column is always open, whatever the others hold.
    for (auto &f : editor.feld)
        f.text.clear();
    // Saving has closed the window, so the old pointer must not be used any more; w is taken
    // afresh from oeffnen.
    w = oeffnen(0);
    EXPECT_EQ(w->lbl_Hinweis->text(), "Spaltenbezeichnungen definieren");
    EXPECT_TRUE(w->Picture_Spalten_Edit->isEnabled());
}

TEST_F(Spaltenwahl, BreiteNieUnter50)
{
    auto *w = oeffnen(4);
    const struct
    {
        const char *start;
        // The button to press after the width was typed. A null pointer means that typing alone
        // has to apply the value.
        void (Druckformulare_DatenFeld_Auswahl::*knopf)();
        int breite;
    } faelle[] = {
        {"150", &Druckformulare_DatenFeld_Auswahl::cmd_kleiner_Click, 50},
        {"250", &Druckformulare_DatenFeld_Auswahl::cmd_kleiner_Click, 50},
        {"251", &Druckformulare_DatenFeld_Auswahl::cmd_kleiner_Click, 51},
        {"1500", &Druckformulare_DatenFeld_Auswahl::cmd_groesser_Click, 1700},
        {"20", nullptr, 50},
        {"", nullptr, 50},
        {"2400", nullptr, 2400},
    };
    // Each click changes the width by 200 with 50 as the lower limit: 150 would give -50 and
    // becomes 50, 250 reaches 50 exactly, 251 gives 51. An empty box counts as too small and is
    // set to 50 too. The limited value must also appear in the width box, not just in heading and
    // field.
    for (const auto &f : faelle) {
        w->txt_breite->setText(QString::fromLatin1(f.start));
        if (f.knopf)
            (w->*f.knopf)();
        EXPECT_EQ(w->txt_breite->text(), QString::number(f.breite)) << f.start;
        EXPECT_EQ(editor.titel[4].breite, f.breite) << f.start;
        EXPECT_EQ(editor.feld[4].breite, f.breite) << f.start;
    }
    // Letters are not taken into the width box.
    w->txt_breite->setText(QStringLiteral("900"));
    w->txt_breite->setFocus();
    // The cursor goes to the end without a selection; with selected text the keys could replace
    // the 900.
    w->txt_breite->end(false);
    QTest::keyClicks(w->txt_breite, QStringLiteral("x-"));
    EXPECT_EQ(w->txt_breite->text(), "900");
    EXPECT_EQ(editor.titel[4].breite, 900);
}

TEST_F(Spaltenwahl, AutomatischAnpassen)
{
    // New left edge = left neighbour's edge + its width + 30; new width = right neighbour's edge -
    // new left edge - 30. The first case gives 3000 + 1000 + 30 = 4030 and 6000 - 4030 - 30 =
    // 1940. In the fourth the gap is 560 - 530 - 30 = 0, hence the minimum of 50.
    const struct
    {
        int spalte;
        int links_left, links_breite, rechts_left; // columns n-1 and n+1
        int left, breite; // column n afterwards
    } faelle[] = {
        {4, 3000, 1000, 6000, 4030, 1940},
        {9, 7000, 500, 0, 7530, 870}, // the last heading keeps its width
        {1, 0, 500, 2000, 530, 1440},
        {1, 0, 500, 560, 530, 50}, // the gap is too small: at least 50
        {1, 0, 2500, 1800, 2530, 870}, // the next column lies left of it: width stays
    };
    for (const auto &f : faelle) {
        // Assigning resets the boxes but keeps the same object, so a window that is still open
        // goes on writing to the right place.
        editor = Editor();
        const auto n = std::size_t(f.spalte);
        editor.titel[n - 1].left = f.links_left;
        editor.titel[n - 1].breite = f.links_breite;
        // Heading 9 is the last one; there is no right neighbour to place.
        if (n < 9)
            editor.titel[n + 1].left = f.rechts_left;
        auto *w = oeffnen(f.spalte);
        w->cmd_auto_breite_Click();
        SCOPED_TRACE(f.spalte);
        // Heading and data field have to stay on top of each other, so both get the same edge and
        // width.
        EXPECT_EQ(editor.titel[n].left, f.left);
        EXPECT_EQ(editor.feld[n].left, f.left);
        EXPECT_EQ(editor.titel[n].breite, f.breite);
        EXPECT_EQ(editor.feld[n].breite, f.breite);
    }
    // The first column keeps its place.
    editor = Editor();
    // Column 0 has no left neighbour, so its edge stays at 120; only the width is fitted, to 900 -
    // 120 - 30 = 750.
    editor.titel[0].left = 120;
    oeffnen(0)->cmd_auto_breite_Click();
    EXPECT_EQ(editor.titel[0].left, 120);
    EXPECT_EQ(editor.titel[0].breite, 900 - 120 - 30);
}

TEST_F(Spaltenwahl, AuswahlGehtSofortInDieEinstellungen)
{
    editor.titel[2].breite = 1300;
    auto *w = oeffnen(2);
    // The field is narrowed behind the window's back. Choosing an entry must carry the width
    // along, which shows when the field returns to 1300.
    editor.feld[2].breite = 700;
    w->Label_Artikel_KZ->setText(QStringLiteral("Code"));
    // Picking a list entry is the moment of transfer: it writes the data field, the heading typed
    // just before and the width together.
    w->Artikel_KZ->setListIndex(belegliste.indexOf("EAN"));
    EXPECT_EQ(editor.feld[2].text, "EAN");
    EXPECT_EQ(editor.titel[2].text, "Code");
    EXPECT_EQ(editor.feld[2].breite, 1300);
    EXPECT_TRUE(w->Visible());

    // Typing alone transfers nothing; a click into the heading takes it over.
    w->Label_Artikel_KZ->setText(QStringLiteral("Barcode"));
    // The field name is typed and not in the list; such a name is accepted once the click
    // transfers it.
    w->Artikel_KZ->setEditText(QStringLiteral("EigenesFeld"));
    EXPECT_EQ(editor.titel[2].text, "Code");
    EXPECT_EQ(editor.feld[2].text, "EAN");
    QTest::mouseClick(w->Label_Artikel_KZ, Qt::LeftButton);
    EXPECT_EQ(editor.titel[2].text, "Barcode");
    EXPECT_EQ(editor.feld[2].text, "EigenesFeld");

    // Saving takes the column over and closes the window.
    w->Label_Artikel_KZ->setText(QStringLiteral("Artikelcode"));
    w->cmd_SPEICHERN_exit_Click();
    EXPECT_EQ(editor.titel[2].text, "Artikelcode");
    // From here on w points to a closed window and may not be used.
    EXPECT_FALSE(forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>());
}

TEST_F(Spaltenwahl, VolleZeileOhneUeberschrift)
{
    // An ordinary column is opened first, so the window holds a heading text and a width from it.
    // The full-line columns must not take these over or write back to column 3.
    editor.titel[3] = {QStringLiteral("Vorher"), 2700, 1500};
    oeffnen(3);
    // A copy, not a reference, so the comparison at the end shows whether heading 9 was touched.
    const Editor::Box titel9 = editor.titel[9];
    for (int spalte : {10, 11}) {
        SCOPED_TRACE(spalte);
        auto *w = oeffnen(spalte);
        const auto n = std::size_t(spalte);
        // With no heading to measure, the width comes from the data field.
        EXPECT_EQ(w->txt_breite->text(), "8550");
        EXPECT_EQ(w->Label_Artikel_KZ->text(), "");
        // The buttons work on the field alone, 8550 - 200 = 8350. The automatic fit then changes
        // nothing, as a full line has no neighbours to fit between.
        w->cmd_kleiner_Click();
        EXPECT_EQ(editor.feld[n].breite, 8350);
        w->cmd_auto_breite_Click();
        EXPECT_EQ(editor.feld[n].left, 0);
        EXPECT_EQ(editor.feld[n].breite, 8350);
        w->Artikel_KZ->setListIndex(belegliste.indexOf("Artikel_Hinweis_2"));
        EXPECT_EQ(editor.feld[n].text, "Artikel_Hinweis_2");
    }
    EXPECT_EQ(editor.titel[3].text, "Vorher");
    EXPECT_EQ(editor.titel[3].breite, 1500);
    EXPECT_EQ(editor.titel[9].text, titel9.text);
    EXPECT_EQ(editor.titel[9].breite, titel9.breite);
}

TEST_F(Spaltenwahl, GehtMitDemEinstellungsfenster)
{
    // The owner is created on the heap so that it can be destroyed in the middle of the test,
    // while the editor lives on.
    auto besitzer = std::make_unique<QWidget>();
    forms::instance<Druckformulare_DatenFeld_Auswahl>()->oeffnen(editor, besitzer.get(), 1);
    besitzer.reset();
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions outside a running event loop, so they
    // are delivered explicitly before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>());
}

} // namespace
