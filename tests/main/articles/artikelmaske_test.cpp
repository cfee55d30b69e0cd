/*
 * Checks the rules of an article editing mask without a window or a database: buttons and locks
 * per state, restoring on cancel, net and gross price pairs, hints, picture choice and scanner
 * targets. Most tests build a mask, drive it through commands or text writes, then compare its
 * boxes and flags. Command tests wrap the mask in an Artikelbefehle object, which changes the mask
 * it was given, so results are read from the mask. Lookups in the database are replaced by
 * lambdas, which also record what was asked. Many cases are table rows, and their messages name
 * the row that failed.
 */
#include "main/articles/artikelbefehle.h"
#include "main/articles/artikelmaske.h"
#include "platform/forms/scripteddialogs.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace artikel;

namespace {

// The enabled or locked value of one control in a table.
bool steuerwert_von(const Steuerzustand &z, const QString &name, int index = -1)
{
    // Name and index must both match, because the txtFields boxes share one name and differ only
    // by index. Controls looked up without an index are expected to be listed with -1.
    for (const Steuerwert &s : z)
        if (s.name == name && s.index == index)
            return s.wert;
    // The false returned below could equal the value a caller expects, so a missing control is
    // recorded as a failure here instead of passing unnoticed.
    ADD_FAILURE() << "kein Steuerelement " << name.toStdString() << "(" << index << ")";
    return false;
}

// A mask with VAT 19 that asks no database.
Artikelmaske maske_19()
{
    // The VAT rate is written straight into the field array and not through setzen, so no price
    // rule runs while the mask is being set up.
    Artikelmaske m;
    m.txtFields.at(feld::MwSt_Satz) = QStringLiteral("19");
    // Answering false means no other article has the same number or EAN, so tests that don't care
    // about duplicates get no hint.
    m.weiterer_artikel = [](Kennung, const QString &, qint32) {
        return false;
    };
    return m;
}

// --- Buttons and locks per state and command -------------------------------------------------

enum class Befehl { neu, bearbeiten, bearbeiten_ohne_id, abbrechen, speichern, speichern_exit };

// One row: the state forced on the mask, the command run in it, and what must hold afterwards. For
// example RUHE with neu must end in NEU, with "000111" leaving only cancel and the two save
// buttons enabled.
struct Befehlsfall
{
    Status start;
    Befehl befehl;
    Status danach;
    // cmd_neu_DS, cmd_bearbeite_DS, cmd_loesche_DS, cmd_bearbeiten_ABBRUCH, cmd_SPEICHERN,
    // cmd_SPEICHERN_exit: "1" enabled.
    const char *knoepfe;
    // One flag covers two groups that move in opposite directions: true means the editing controls
    // are enabled while the list and the navigation are disabled.
    bool bearbeitungssatz; // the editing set open, list and navigation closed
    bool schliessen = false;
};

// Runs each row on a fresh mask and takes the expected controls from the state reached. Rows whose
// command is not allowed in their state must come out with state and buttons unchanged, so the
// commands have to check the state themselves and can't rely on the button being disabled.
TEST(ArtikelBefehle, ZustandMalBefehlGibtKnoepfeUndSperren)
{
    const Befehlsfall faelle[] = {
        {Status::RUHE, Befehl::neu, Status::NEU, "000111", true},
        {Status::RUHE, Befehl::bearbeiten, Status::BEARBEITEN, "000111", true},
        {Status::RUHE, Befehl::bearbeiten_ohne_id, Status::RUHE, "111000", false},
        {Status::NEU, Befehl::abbrechen, Status::RUHE, "111000", false},
        {Status::BEARBEITEN, Befehl::abbrechen, Status::RUHE, "111000", false},
        // Buttons that are disabled in the state do nothing when run anyway.
        {Status::NEU, Befehl::neu, Status::NEU, "000111", true},
        {Status::BEARBEITEN, Befehl::neu, Status::BEARBEITEN, "000111", true},
        {Status::NEU, Befehl::bearbeiten, Status::NEU, "000111", true},
        {Status::RUHE, Befehl::abbrechen, Status::RUHE, "111000", false},
        {Status::RUHE, Befehl::speichern, Status::RUHE, "111000", false},
        // Save and close at rest has nothing to save and closes.
        {Status::RUHE, Befehl::speichern_exit, Status::RUHE, "111000", false, true},
    };
    // The order must stay that of the digits in knoepfe, since position k of the string is
    // compared with name k.
    const char *knopfnamen[] = {"cmd_neu_DS",     "cmd_bearbeite_DS",
                                "cmd_loesche_DS", "cmd_bearbeiten_ABBRUCH",
                                "cmd_SPEICHERN",  "cmd_SPEICHERN_exit"};
    for (const Befehlsfall &f : faelle) {
        forms::ScriptedDialogs dialoge;
        Artikelmaske m = maske_19();
        m.DATENSATZ_STATUS = f.start;
        // Only the row without an ID gets an empty text, which is how the mask says that no
        // article is marked.
        m.ID_Nummer = f.befehl == Befehl::bearbeiten_ohne_id ? QString() : QStringLiteral("5");
        Artikelbefehle b(m);
        // The loader returns a filled optional holding empty fields, so the article counts as
        // found and the edit command can go on.
        const auto laden = [](qint32) {
            return std::optional<Artikelfelder>(Artikelfelder {});
        };
        Folge folge;
        switch (f.befehl) {
        case Befehl::neu:
            folge = b.cmd_neu_DS_Click(QStringLiteral("19"), QStringLiteral("Hauptlager"));
            break;
        case Befehl::bearbeiten:
            folge = b.cmd_bearbeite_DS_Click(laden);
            break;
        case Befehl::bearbeiten_ohne_id:
            // The message has to be announced before the command runs, because the command shows
            // it during the click.
            dialoge.expectMessage(nicht_markiert_text, forms::vbOK, nicht_markiert_titel);
            folge = b.cmd_bearbeite_DS_Click(laden);
            break;
        case Befehl::abbrechen:
            folge = b.cmd_bearbeiten_ABBRUCH_Click();
            break;
        case Befehl::speichern:
            folge = b.cmd_SPEICHERN_Click();
            break;
        case Befehl::speichern_exit:
            folge = b.cmd_SPEICHERN_exit_Click();
            break;
        }
        // The command appears as its enum number, so "/ 2" in a failure message is
        // bearbeiten_ohne_id.
        const std::string fall =
            status_text(f.start).toStdString() + " / " + std::to_string(static_cast<int>(f.befehl));
        EXPECT_EQ(m.DATENSATZ_STATUS, f.danach) << fall;
        EXPECT_EQ(folge.schliessen, f.schliessen) << fall;
        // The controls are derived from the state the mask really reached, not from the expected
        // one, so a wrong state also shows up in the button checks.
        const Steuerzustand z = steuerzustand(m.DATENSATZ_STATUS);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(steuerwert_von(z, QString::fromLatin1(knopfnamen[k])), f.knoepfe[k] == '1')
                << fall << " " << knopfnamen[k];
        const bool b_an = f.bearbeitungssatz;
        for (const char *liste :
             {"Command_weiter", "Command_zurueck", "grdDataGrid", "Frame_Liste"})
            EXPECT_EQ(steuerwert_von(z, QString::fromLatin1(liste)), !b_an) << fall << " " << liste;
        // Controls that exist several times are sampled by one index, here 3, and 1 for the option
        // below.
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("cmd_suche_lieferant"), 3), b_an) << fall;
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("Option_BEstandspflege_art"), 1), b_an) << fall;
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("cmd_einzelne_SN_Liste_hinzufügen")), b_an)
            << fall;
        // Locked: the two store boxes and the article boxes, but Hauptlager stays locked.
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("txt_Bestand_Lager")), !b_an) << fall;
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("txtFields"), feld::Artikel_Bezeichnung), !b_an)
            << fall;
        EXPECT_EQ(steuerwert_von(z, QStringLiteral("txtFields"), 62), !b_an) << fall;
        EXPECT_TRUE(steuerwert_von(z, QStringLiteral("txtFields"), feld::Hauptlager)) << fall;
        EXPECT_TRUE(dialoge.verify()) << fall;
    }
}

// States that rest and editing are exact opposites: each control enabled or locked in one is the
// reverse in the other. The list entries are compared by position, so the order of controls must
// be the same for both states.
TEST(ArtikelBefehle, RuheUndBearbeitungSindGenauUmgekehrt)
{
    const Steuerzustand ruhe = schaltflaechen_sperre(Status::RUHE);
    const Steuerzustand neu = schaltflaechen_sperre(Status::NEU);
    // The fixed count makes a control added to or dropped from the list fail here, so that its
    // behaviour in both states is considered along with the number.
    ASSERT_EQ(ruhe.size(), 33);
    // With NEU and BEARBEITEN proved equal, the loop needs to compare rest with only one of them.
    ASSERT_EQ(neu, schaltflaechen_sperre(Status::BEARBEITEN));
    for (qsizetype i = 0; i < ruhe.size(); ++i) {
        EXPECT_EQ(ruhe[i].name, neu[i].name);
        EXPECT_EQ(ruhe[i].wert, !neu[i].wert) << ruhe[i].name.toStdString();
        // Only the two store boxes are locked instead of disabled.
        EXPECT_EQ(ruhe[i].eigenschaft == Eigenschaft::Locked,
                  ruhe[i].name.startsWith(QLatin1String("txt_"))
                      && ruhe[i].name.endsWith(QLatin1String("Bestand_Lager")));
    }
}

// Follows one article through New and Cancel: New must save the shown texts before overwriting
// them with defaults, since Cancel can only bring back what was saved then.
TEST(ArtikelBefehle, NeuFuelltVorgabenUndAbbruchBringtDenVorherigenArtikel)
{
    forms::ScriptedDialogs dialoge;
    Artikelmaske m = maske_19();
    Artikelfelder vorher;
    vorher.at(feld::Artikel_Nr) = QStringLiteral("A-1");
    vorher.at(feld::Artikel_Bezeichnung) = QStringLiteral("Tee");
    vorher.at(feld::VK) = QStringLiteral("10");
    vorher.at(feld::MwSt_Satz) = QStringLiteral("19");
    vorher.at(feld::VK_brutto) = QStringLiteral("11.9");
    vorher.at(feld::Hauptlager) = QStringLiteral("Keller");
    // Assigned as a whole, so no rule runs and the texts keep their point form, "10" and "11.9".
    // That makes the German form after Cancel visible as a change.
    m.txtFields = vorher;
    m.ID_Nummer = QStringLiteral("7");
    m.ARTIKEL_ID = 7;
    Artikelbefehle b(m);
    // A leftover stock value is planted so that the check below proves New clears it; otherwise
    // the new article could be saved against the old stock.
    b.speicherung.ALTER_HAUPT_BESTAND = QStringLiteral("3");

    // The rate passed is 7 while the mask holds 19, so the 7 expected below can come only from
    // this argument.
    const Folge f = b.cmd_neu_DS_Click(QStringLiteral("7"), QStringLiteral("Hauptlager"));
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::NEU);
    EXPECT_EQ(m.ID_Nummer, QString());
    EXPECT_EQ(m.ARTIKEL_ID, 0);
    EXPECT_EQ(b.speicherung.ALTER_HAUPT_BESTAND, QString());
    // Starts empty and is compared as a whole set, so any field not named here must have been
    // cleared, including the old article number and name.
    Artikelfelder erwartet;
    erwartet.at(feld::Hauptlager) = QStringLiteral("Hauptlager");
    erwartet.at(feld::MwSt_Satz) = QStringLiteral("7");
    erwartet.at(feld::VK_brutto) = QStringLiteral("0,00"); // the VAT rule on an empty price
    erwartet.at(feld::Bestand) = QStringLiteral("0");
    erwartet.at(feld::Mindest_Bestand) = QStringLiteral("0");
    erwartet.at(feld::Lagerartikel) = QStringLiteral("ja");
    erwartet.at(feld::POS) = QStringLiteral("ja");
    EXPECT_EQ(m.txtFields, erwartet);
    EXPECT_EQ(m.caption, QStringLiteral("Artikelverwaltung []"));
    EXPECT_EQ(f.tab, tab_artikeluebersicht);
    EXPECT_EQ(f.fokus, QStringLiteral("txtFields(1)"));
    EXPECT_TRUE(f.unterlisten_leeren);
    EXPECT_EQ(f.nebenfelder.first(),
              qMakePair(QStringLiteral("txt_Lager"), QStringLiteral("Hauptlager")));

    // Cancel: the texts of the article shown before, each running its rules in index order, the
    // amounts as the window shows them: VK 10 writes the gross price it had, which then leaves
    // VK as it was.
    b.cmd_bearbeiten_ABBRUCH_Click();
    Artikelfelder zurueck = vorher;
    zurueck.at(feld::VK) = QStringLiteral("10,00");
    zurueck.at(feld::VK_brutto) = QStringLiteral("11,90");
    EXPECT_EQ(m.txtFields, zurueck);
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::RUHE);
    EXPECT_EQ(m.ID_Nummer, QString()); // not among the saved texts
    // Both switches must be off after the restore, or the next price change by the user would be
    // skipped without computing its partner.
    EXPECT_FALSE(m.netto_aenderung_ignorieren());
    EXPECT_FALSE(m.brutto_aenderung_ignorieren());

    // A second restore without a new save empties every box.
    b.Textfelder_wiederherstelen();
    EXPECT_EQ(m.txtFields, Artikelfelder {});
    EXPECT_TRUE(dialoge.verify());
}

// Loading must switch the price rules off, or stored prices would be replaced by computed ones.
// Cancel has to respect the same stored values after the user has typed.
TEST(ArtikelBefehle, BearbeitenLaedtOhnePreisregelnUndMerktDenBestand)
{
    forms::ScriptedDialogs dialoge;
    Artikelmaske m = maske_19();
    m.ID_Nummer = QStringLiteral("12");
    Artikelbefehle b(m);
    // Stored prices that the rules would not give: they must come as stored.
    Artikelfelder gespeichert;
    gespeichert.at(feld::Artikel_Bezeichnung) = QStringLiteral("Kaffee");
    gespeichert.at(feld::Bestand) = QStringLiteral("8");
    // A net price the rules would not give: 12 gross at 19 percent is 10.084 net, shown with three
    // decimals, while 10.08 is stored. Any recomputation from the gross price would therefore be
    // seen.
    gespeichert.at(feld::VK) = QStringLiteral("10.08");
    gespeichert.at(feld::MwSt_Satz) = QStringLiteral("19");
    gespeichert.at(feld::VK_brutto) = QStringLiteral("12");
    // Starts at 0 so that a loader never called differs from one called with ID 12.
    qint32 gelesen = 0;
    const Folge f = b.cmd_bearbeite_DS_Click([&](qint32 id) {
        gelesen = id;
        return std::optional<Artikelfelder>(gespeichert);
    });
    // The ID is kept as text in the mask and must reach the loader as a number.
    EXPECT_EQ(gelesen, 12);
    // As stored, the amounts in the German form.
    Artikelfelder gezeigt = gespeichert;
    gezeigt.at(feld::VK) = QStringLiteral("10,08");
    gezeigt.at(feld::VK_brutto) = QStringLiteral("12,00");
    EXPECT_EQ(m.txtFields, gezeigt);
    EXPECT_EQ(m.caption, QStringLiteral("Artikelverwaltung [Kaffee]"));
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::BEARBEITEN);
    EXPECT_EQ(m.ARTIKEL_ID, 12);
    // The stock at load time is remembered apart from the box, so the old amount is still known
    // once the user changes it.
    EXPECT_EQ(b.speicherung.ALTER_HAUPT_BESTAND, QStringLiteral("8"));
    EXPECT_TRUE(f.lageroption_waehlen);

    // Typing afterwards runs the rules again; Cancel brings the loaded prices back, the net one
    // as stored too (not computed again from the gross one).
    m.eintippen(feld::VK, QStringLiteral("20"));
    // 20 × 1.19 = 23.80, which shows that the rules suspended during loading are active again.
    EXPECT_EQ(m.txtFields.at(feld::VK_brutto), QStringLiteral("23,80"));
    b.cmd_bearbeiten_ABBRUCH_Click();
    EXPECT_EQ(m.txtFields.at(feld::VK_brutto), QStringLiteral("12,00"));
    EXPECT_EQ(m.txtFields.at(feld::VK), QStringLiteral("10,08"));
    EXPECT_TRUE(dialoge.verify());
}

// --- Price pairs ------------------------------------------------------------------------------

struct Eingabe
{
    // The index into txtFields, so one table can address both boxes of a pair.
    int feld;
    const char *text;
};
struct Preisfall
{
    const char *name;
    QVector<Eingabe> eingaben; // typed one after the other
    // Only the boxes named here are checked; others may hold anything.
    QVector<Eingabe> erwartet; // box texts afterwards
};

// Typing in one box of a pair writes the other, and that write must not come back and alter the
// typed text. Pairs are 9 with 19, and 49, 50, 51 with 52, 53, 54.
TEST(ArtikelPreise, NettoBruttoPaareOhneEcho)
{
    // Net from gross is rounded to three decimals but shows at least two: 12 / 1.19 gives 10,084
    // and 11.90 / 1.19 gives 10,00. Gross from net has two: 8.40 × 1.19 = 9.996 becomes 10,00, and
    // 1234.5 × 1.19 = 1469.055 becomes 1.469,06. Point and comma are both read as decimal sign,
    // while the typed box keeps its own spelling.
    const Preisfall faelle[] = {
        {"netto getippt", {{9, "1"}, {9, "10"}}, {{9, "10"}, {19, "11,90"}}},
        {"brutto drei Stellen", {{19, "12"}}, {{19, "12"}, {9, "10,084"}}},
        {"brutto glatt", {{19, "12"}, {19, "11.90"}}, {{19, "11.90"}, {9, "10,00"}}},
        {"deutsch getippt", {{9, "8,40"}}, {{9, "8,40"}, {19, "10,00"}}},
        {"Tausender", {{9, "1.234,5"}}, {{19, "1.469,06"}}},
        {"geleert", {{9, "10"}, {9, ""}}, {{9, ""}, {19, ""}}},
        {"nur Minus", {{9, "10"}, {9, "-"}}, {{9, "-"}, {19, ""}}},
        {"negativ", {{9, "-10"}}, {{19, "-11,90"}}},
        // What is no number computes nothing: the partner keeps its price, never one from 0.
        {"keine Zahl", {{9, "10"}, {9, "10 €"}}, {{9, "10 €"}, {19, "11,90"}}},
        {"VPE2 netto", {{50, "5"}}, {{50, "5"}, {53, "5,95"}, {19, ""}, {9, ""}}},
        {"VPE3 brutto", {{54, "11.90"}}, {{54, "11.90"}, {51, "10,00"}}},
        {"VPE1 beide Richtungen", {{49, "2"}, {52, "3"}}, {{52, "3"}, {49, "2,521"}}},
        {"ohne Partner", {{31, "5"}, {55, "1"}, {38, "2"}}, {{31, "5"}, {19, ""}, {9, ""}}},
        // 19 -> 7 with VK 10.00: the gross price as an amount, VK written again (as typed).
        {"MwSt geaendert", {{9, "10.00"}, {10, "7"}}, {{19, "10,70"}, {9, "10.00"}}},
        {"MwSt mit Komma", {{9, "10"}, {10, "7,5"}}, {{19, "10,75"}, {9, "10,00"}}},
        // Exact beyond what a double holds: 12.345.678.901.234,56 × 1,07 to three places.
        {"MwSt grosser Preis",
         {{9, "12345678901234,56"}, {10, "7"}},
         {{19, "13.209.876.424.320,979"}, {9, "12.345.678.901.234,56"}}},
        // A write that gives the partner's present text leaves no switch set: the next change
        // of the gross price is computed.
        {"gleicher Partnertext", {{9, "10"}, {9, "10.0"}, {19, "12"}}, {{19, "12"}, {9, "10,084"}}},
    };
    for (const Preisfall &f : faelle) {
        Artikelmaske m = maske_19();
        // Texts are entered in sequence on the same mask, so later entries meet the partner price
        // left by earlier ones, as when a user types digit by digit.
        for (const Eingabe &e : f.eingaben)
            m.eintippen(e.feld, QString::fromUtf8(e.text));
        for (const Eingabe &e : f.erwartet)
            EXPECT_EQ(m.txtFields.at(e.feld), QString::fromUtf8(e.text))
                << f.name << ": Feld " << e.feld;
        // A switch left on would swallow the next real change, an error that the box texts alone
        // would not show.
        EXPECT_FALSE(m.netto_aenderung_ignorieren()) << f.name;
        EXPECT_FALSE(m.brutto_aenderung_ignorieren()) << f.name;
    }
}

// Rundung_Stellen limits the net price computed from gross: 12 / 1.19 = 10.08403 gives 10,08 with
// two places, and 13 / 1.19 = 10.92437 gives 10,9244 with four.
TEST(ArtikelPreise, RundungStellenGiltFuerDenNettopreis)
{
    Artikelmaske m = maske_19();
    m.Rundung_Stellen = 2;
    m.setzen(feld::VK_brutto, QStringLiteral("12"));
    EXPECT_EQ(m.txtFields.at(feld::VK), QStringLiteral("10,08"));
    m.Rundung_Stellen = 4;
    m.setzen(feld::VK_brutto, QStringLiteral("13"));
    EXPECT_EQ(m.txtFields.at(feld::VK), QStringLiteral("10,9244"));
    // The gross price always has two decimals; the window's own net price keeps its four.
    m.setzen(feld::VK, QStringLiteral("1.2345"));
    EXPECT_EQ(m.txtFields.at(feld::VK), QStringLiteral("1,2345"));
    EXPECT_EQ(m.txtFields.at(feld::VK_brutto), QStringLiteral("1,47"));
}

// The offer price pair drops trailing zeros, unlike the main pair: 10 gives 11,9 and not 11,90. It
// rounds to two places in both directions, so 12 gross gives 10,08 and 2,5 net gives 2.975, thus
// 2,98. Zero is a valid price and gives 0, while text that is no number must leave no price in the
// partner.
TEST(ArtikelPreise, AngebotspreisPaar)
{
    struct Fall
    {
        bool brutto; // typed into vkBrutto1
        const char *getippt;
        const char *partner;
    };
    const Fall faelle[] = {
        {false, "10", "11,9"},  {true, "11,9", "10"}, {false, "0", "0"},  {true, "12", "10,08"},
        {false, "2,5", "2,98"}, {true, "0", "0"},     {false, "abc", ""}, {true, "1,2,3", ""},
    };
    for (const Fall &f : faelle) {
        Artikelmaske m = maske_19();
        const QString getippt = QString::fromUtf8(f.getippt);
        if (f.brutto)
            m.vkBrutto1_setzen(getippt);
        else
            m.vkNetto1_setzen(getippt);
        // The flag selects the partner here and the typed box in the next check, which must still
        // hold exactly what was entered.
        EXPECT_EQ(f.brutto ? m.vkNetto1 : m.vkBrutto1, QString::fromUtf8(f.partner)) << f.getippt;
        EXPECT_EQ(f.brutto ? m.vkBrutto1 : m.vkNetto1, getippt) << "kein Echo: " << f.getippt;
        EXPECT_FALSE(m.netto_aenderung_ignorieren()) << f.getippt;
        EXPECT_FALSE(m.brutto_aenderung_ignorieren()) << f.getippt;
    }
}

// While a save or a load is running, writes to the boxes must neither compute prices nor ask about
// duplicates; only the caption follows the article name. Both flags are tried one at a time, so
// each must be enough on its own.
TEST(ArtikelPreise, BeimSpeichernUndLadenNurDieUeberschrift)
{
    for (const bool speichern : {true, false}) {
        Artikelmaske m = maske_19();
        int abfragen = 0;
        // Answers true, so a query made by mistake would raise the hint as well as the count.
        m.weiterer_artikel = [&abfragen](Kennung, const QString &, qint32) {
            ++abfragen;
            return true;
        };
        (speichern ? m.speichern_aktiv : m.datensatz_laden_aktiv) = true;
        m.setzen(feld::VK, QStringLiteral("10"));
        m.setzen(feld::MwSt_Satz, QStringLiteral("7"));
        m.setzen(feld::EAN, QStringLiteral("400"));
        m.setzen(feld::Artikel_Bezeichnung, QStringLiteral("Tee"));
        // With VK 10 and a rate present, the rule would have filled this box, so an empty text
        // proves it did not run.
        EXPECT_EQ(m.txtFields.at(feld::VK_brutto), QString());
        EXPECT_EQ(abfragen, 0);
        EXPECT_FALSE(m.lbl_EAN_Hinweis);
        EXPECT_EQ(m.caption, QStringLiteral("Artikelverwaltung [Tee]"));
    }
}

// --- Hints and picture --------------------------------------------------------------------------

TEST(ArtikelHinweise, DoppelteKennungFragtMitEigenerId)
{
    Artikelmaske m;
    m.ID_Nummer = QStringLiteral("4");
    // Keeps each question in order, so the test can check kind, value and ID together and also
    // that none was asked in excess.
    QStringList gefragt;
    m.weiterer_artikel = [&gefragt](Kennung k, const QString &wert, qint32 id) {
        gefragt
            << QStringLiteral("%1 %2 %3").arg(k == Kennung::EAN ? "EAN" : "Nr").arg(wert).arg(id);
        return wert == QLatin1String("doppelt");
    };
    // The mask's own ID goes along with the question so that the lookup can leave out the article
    // being edited; otherwise an article could be reported as its own duplicate.
    m.setzen(feld::EAN, QStringLiteral("doppelt"));
    EXPECT_TRUE(m.lbl_EAN_Hinweis);
    // An empty box leaves the hint as it was.
    m.setzen(feld::EAN, QString());
    EXPECT_TRUE(m.lbl_EAN_Hinweis);
    m.setzen(feld::EAN, QStringLiteral("einmal"));
    EXPECT_FALSE(m.lbl_EAN_Hinweis);
    m.setzen(feld::Artikel_Nr, QStringLiteral("doppelt"));
    // Each field has its own hint: a duplicate number must not switch the EAN hint back on.
    EXPECT_TRUE(m.lbl_Art_Nr_Hinweis);
    EXPECT_FALSE(m.lbl_EAN_Hinweis);
    // Three entries for four writes: emptying the EAN box asked nothing.
    EXPECT_EQ(gefragt,
              QStringList({QStringLiteral("EAN doppelt 4"), QStringLiteral("EAN einmal 4"),
                           QStringLiteral("Nr doppelt 4")}));
}

// The picture shown depends on the chosen slot, not on the box written last. A write to any of the
// tested picture boxes evaluates the chosen slot again, so path and warning have to match that
// slot.
TEST(ArtikelHinweise, BildregelZeigtDasGewaehlteFeld)
{
    QTemporaryDir ordner;
    // Stops here if the folder could not be created, since the file checks below would then fail
    // for the wrong reason.
    ASSERT_TRUE(ordner.isValid());
    const QString bild = ordner.filePath(QStringLiteral("1.png"));
    QImage(4, 4, QImage::Format_RGB32).save(bild);
    const QString kein_bild = ordner.filePath(QStringLiteral("2.jpg"));
    QFile datei(kein_bild);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // The file exists and has an image ending, but its content can't be read as a picture. This
    // separates an unreadable file from a missing one, which is tried further down.
    datei.write("kein Bild");
    datei.close();

    Artikelmaske m;
    m.setzen(feld::Bild1, bild);
    EXPECT_EQ(m.Bildnummer, feld::Bild1);
    EXPECT_EQ(m.bild_pfad, bild);
    // Bild2 changed: Bild1 still shows the slot chosen, field 45.
    m.setzen(feld::Bild2, kein_bild);
    EXPECT_EQ(m.bild_pfad, bild);
    EXPECT_FALSE(m.Image_Bild_nicht_gefunden_warnung);
    // Choosing the slot by number comes first; the write to Bild3 then makes the mask evaluate
    // Bild2. The text "x" must not appear as the path, because Bild3 is not the chosen slot.
    m.Bildnummer = feld::Bild2;
    m.setzen(feld::Bild3, QStringLiteral("x"));
    EXPECT_EQ(m.bild_pfad, QString());
    EXPECT_TRUE(m.Image_Bild_nicht_gefunden_warnung);
    m.setzen(feld::Bild2, ordner.filePath(QStringLiteral("fehlt.jpg")));
    EXPECT_TRUE(m.Image_Bild_nicht_gefunden_warnung);
    // An empty slot means that the article has no picture, which is no error, so the warning goes
    // off.
    m.setzen(feld::Bild2, QString());
    EXPECT_EQ(m.bild_pfad, QString());
    EXPECT_FALSE(m.Image_Bild_nicht_gefunden_warnung);
}

// --- Keys, normalisation, scanner ---------------------------------------------------------------

TEST(ArtikelTasten, FilterReturnUndBestandshinweis)
{
    // Goes through all field indices, so a field wrongly added to a group is found as well as one
    // left out.
    for (int f = 0; f < anzahl_felder; ++f) {
        const bool zahl = f == 8 || f == 9 || f == 10 || f == 19 || (f >= 24 && f <= 28);
        EXPECT_EQ(zahlenfeld(f), zahl) << f;
        EXPECT_EQ(return_neue_zeile(f), f >= 4 && f <= 6) << f;
        // The hint needs both one of these two fields and the flag; with the flag false no field
        // shows it.
        EXPECT_EQ(bestandshinweis_zeigen(f, true), f == 2 || f == 3) << f;
        EXPECT_FALSE(bestandshinweis_zeigen(f, false)) << f;
    }
    // Suppliers 1 to 3 lie next to each other from field 14, and number 4 is outside and gives 0
    // instead of 17.
    EXPECT_EQ(lieferantenfeld(1), 14);
    EXPECT_EQ(lieferantenfeld(3), 16);
    EXPECT_EQ(lieferantenfeld(4), 0);
}

// Brings amounts into the form with a decimal point, the reverse of the German form shown on
// screen. Fields 8 and 9 are padded but never cut: "5" becomes 5.00 and "5.123" stays, while "5."
// gains a single zero. The rate in field 10 gets only its comma replaced and an empty text becomes
// 0. Text fields such as 1 keep even their comma.
TEST(ArtikelTasten, IntegritaetDerBetragsfelder)
{
    struct Fall
    {
        int feld;
        const char *vorher;
        const char *nachher;
    };
    const Fall faelle[] = {
        {8, "5", "5.00"},
        {8, "5.5", "5.50"},
        {8, "5.", "5.0"},
        {8, "0", "0.00"},
        {8, "", "0.00"},
        {9, "5.123", "5.123"},
        {9, "5,5", "5.50"},
        {10, "7,5", "7.5"},
        {10, "", "0"},
        {10, "19", "19"},
        {1, "5,5", "5,5"},
        {31, "5", "5"},
        // No number stays as typed, for the save to refuse with the box's name.
        {8, "abc", "abc"},
        {9, "5,5,5", "5,5,5"},
        {10, "x", "x"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Textfelder_Intigritaet_pruefen(f.feld, QString::fromUtf8(f.vorher)),
                  QString::fromUtf8(f.nachher))
            << f.feld << " " << f.vorher;
}

// The rows set conditions against each other to fix their order. In BEARBEITEN on tab 1 the code
// goes to the EAN box although field 5 was used last; at rest on the same tab it goes to field 5.
// An empty code has no target, whatever else holds.
TEST(ArtikelScanner, ErsteRegelGewinnt)
{
    struct Fall
    {
        const char *code;
        Status status;
        int tab;
        int letztes_feld;
        // An empty pair of braces stands for no target. The second member is the box index, and -1
        // where the target is not a box.
        Scannerentscheidung ziel;
    };
    const Fall faelle[] = {
        {"", Status::RUHE, 0, 5, {}},
        {"400", Status::RUHE, 0, 5, {Scannerziel::suche, -1}},
        {"400", Status::NEU, 0, 5, {Scannerziel::feld, 5}},
        {"400", Status::BEARBEITEN, 1, 5, {Scannerziel::ean, feld::EAN}},
        {"400", Status::RUHE, 1, 5, {Scannerziel::feld, 5}},
        {"400", Status::NEU, 3, 0, {Scannerziel::seriennummer, -1}},
        {"400", Status::RUHE, 3, 0, {}},
        {"400", Status::BEARBEITEN, 2, 0, {}}, // Artikel_Nr never gets a code this way
        {"400", Status::BEARBEITEN, 2, 62, {Scannerziel::feld, 62}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(scanner_ziel(QString::fromUtf8(f.code), f.status, f.tab, f.letztes_feld), f.ziel)
            << f.code << " " << status_text(f.status).toStdString() << " " << f.tab;
}

// The lock is an optional text: empty means that the search may proceed, otherwise it holds the
// message to show. Each editing state has its own wording.
TEST(ArtikelBefehle, ErweiterteSucheWirdBeimBearbeitenAbgewiesen)
{
    EXPECT_EQ(erweiterte_suche_sperre(Status::RUHE), std::nullopt);
    // An empty optional never equals a text, so this also fails if no lock is returned at all.
    EXPECT_EQ(erweiterte_suche_sperre(Status::NEU),
              QStringLiteral("Es wird gerade ein neuer Artikel angelegt. Deshalb ist jetzt kein "
                             "Wechsel zum gewünschten Artikel möglich.\r\nBeenden Sie bitte "
                             "zuerst die aktuelle Eingabe."));
    EXPECT_EQ(erweiterte_suche_sperre(Status::BEARBEITEN),
              QStringLiteral("Es wird gerade ein Artikel bearbeitet. Deshalb ist jetzt kein "
                             "Wechsel zum gewünschten Artikel möglich.\r\nBeenden Sie bitte "
                             "zuerst die aktuelle Eingabe."));
}

} // namespace
