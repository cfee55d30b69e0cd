/*
 * Runs the button handlers of the customer window without the window: a Kundenbefehle object works
 * on a Kundenmaske, and the tests look at the mask, the returned Folge and the stored rows. The
 * Folge tells the window what to do next, such as which tab to show or whether to search the list
 * again or close. Several pairs of mask and commands on one database play several workstations.
 * Dialog answers are scripted, so an expected message has to be registered before the click that
 * raises it. The first two tests cover states and helper functions and need no database.
 */
#include "main/core/datensatz_speichern.h"
#include "main/core/nummernvergabe.h"
#include "main/customers/kundenbefehle.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundentest.h"

using namespace kunden;

namespace {

// --- States and locks, without a database -----------------------------------------------------

TEST(Kundenmaske, SteuerzustandJeStatus)
{
    // Enabled (or, for the boxes, Locked) per state: RUHE, NEU, BEARBEITEN.
    struct Zeile
    {
        const char *name;
        bool ruhe, neu, bearbeiten;
    };
    // The order of the rows is part of the check. The loop compares row i with entry i of
    // steuerzustand, so a control added there needs its row at the same place here.
    const Zeile tabelle[] = {
        {"cmd_neu_DS", true, false, false},
        {"cmd_bearbeite_DS", true, false, false},
        {"cmd_loesche_DS", true, false, false},
        {"cmd_bearbeiten_ABBRUCH", false, true, true},
        {"cmd_SPEICHERN", false, true, true},
        {"cmd_SPEICHERN_exit", false, true, true},
        {"Command_weiter", true, false, false},
        {"Command_zurueck", true, false, false},
        {"cmd_suche_Bild", false, true, true},
        {"bild_scannen_2", false, true, true},
        {"grdDataGrid", true, false, false},
        {"Frame_Liste", true, false, false},
        {"cmd_alle_loesch", true, false, false},
        {"Combo_Mitarbeiter", false, true, true},
        {"Combo_Anrede", false, true, true},
        {"Combo_Anrede_Liefer_Adr", false, true, true},
        {"Combo_Bundesland", false, true, true},
        {"Combo_Bundesland_Liefer_Adr", false, true, true},
        {"Combo_Land", false, true, true},
        {"Combo_Land_Liefer_Adr", false, true, true},
        {"Combo_Bankname", false, true, true},
        {"Combo_Ku_Status", false, true, true},
        {"DTPicker_Geburtsdatum", false, true, true},
        {"cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr", false, true, true},
        {"cmd_suche_Bank", false, true, true},
        {"Combo_individuell_preis_Kunde_auswahl", false, true, true},
    };
    for (Status status : {Status::RUHE, Status::NEU, Status::BEARBEITEN}) {
        SCOPED_TRACE(status_text(status).toStdString());
        const Steuerzustand z = steuerzustand(status);
        // The named controls come first, then one entry per text box. The size is asserted because
        // the loops below index z up to exactly this length.
        ASSERT_EQ(z.size(), static_cast<qsizetype>(std::size(tabelle)) + anzahl_felder);
        for (std::size_t i = 0; i < std::size(tabelle); ++i) {
            const Zeile &t = tabelle[i];
            const bool soll = status == Status::RUHE ? t.ruhe
                : status == Status::NEU              ? t.neu
                                                     : t.bearbeiten;
            // Index -1 marks a control that is addressed by its name alone; the text boxes below
            // carry their box number instead.
            EXPECT_EQ(z.at(qsizetype(i)),
                      (Steuerwert {QString::fromLatin1(t.name), -1, Eigenschaft::Enabled, soll}));
        }
        // Boxes are described by Locked, which runs opposite to Enabled: true in RUHE, where
        // nothing may be typed, and false in NEU and BEARBEITEN.
        for (int f = 0; f < anzahl_felder; ++f)
            EXPECT_EQ(z.at(qsizetype(std::size(tabelle)) + f),
                      (Steuerwert {QStringLiteral("txtFields"), f, Eigenschaft::Locked,
                                   status == Status::RUHE}));
    }
}

TEST(Kundenmaske, SicherungUndKundenberater)
{
    Textfeldsicherung s;
    EXPECT_FALSE(s.wiederherstellen()) << "nothing before the first snapshot";
    Kundenfelder a;
    a.at(99) = QStringLiteral("BIC");
    s.sichern(a);
    EXPECT_EQ(s.wiederherstellen(), a);
    // The second restore still returns a value, with all boxes empty, and not the missing value
    // seen before the first snapshot. Restoring twice from one snapshot would therefore blank the
    // boxes.
    EXPECT_EQ(s.wiederherstellen(), Kundenfelder {}) << "a restore empties the slots";

    // The operator's name ends up in the box in all three cases. The warning appears when the box
    // held another, non-empty name, and it quotes that old name, which therefore has to be read
    // before the box is overwritten.
    struct
    {
        const char *vorher;
        const char *berater;
        const char *warnung;
    } const faelle[] = {
        {"", "Anna", ""},
        {"Anna", "Anna", ""},
        {"Bert", "Anna",
         "Achtung. Der Datensatz wurde zuletzt von einem anderen Mitarbeiter (Bert) geändert!"},
    };
    for (const auto &f : faelle) {
        // A fresh mask for each case, so a warning from one can't carry over to the next.
        Kundenmaske m;
        m.txtFields.at(feld::Kundenberater) = QString::fromUtf8(f.vorher);
        m.kundenberater_stempeln(QStringLiteral("Anna"));
        EXPECT_EQ(m.txtFields.at(feld::Kundenberater), QString::fromUtf8(f.berater));
        EXPECT_EQ(m.lbl_Kundenberater, QString::fromUtf8(f.warnung));
    }

    // The title is copied along with the address and the district is left out. Afterwards the
    // copied values make lieferadresse_leer return false.
    Kundenfelder adr;
    adr.at(feld::Name) = QStringLiteral("X");
    adr.at(feld::Stadtteil) = QStringLiteral("Mitte");
    adr.at(feld::Titel) = QStringLiteral("Dr.");
    EXPECT_TRUE(lieferadresse_leer(adr));
    rechnungsadresse_uebernehmen(adr);
    EXPECT_EQ(adr.at(feld::Name_Liefer_Adr), QStringLiteral("X"));
    EXPECT_EQ(adr.at(feld::Titel_Liefer_Adr), QStringLiteral("Dr."));
    EXPECT_EQ(adr.at(feld::Stadtteil_Liefer_Adr), QString());
    EXPECT_FALSE(lieferadresse_leer(adr));

    // The comparison is case-sensitive. SchnellkundeGeschuetzt builds on that when it deletes a
    // customer whose name is written in small letters.
    EXPECT_TRUE(ist_schnellkunde(QStringLiteral("Schnellkunde")));
    EXPECT_FALSE(ist_schnellkunde(QStringLiteral("schnellkunde")));
    // No value means that the switch to another customer is allowed; a text is both the block and
    // the message that explains it.
    EXPECT_EQ(erweiterte_suche_sperre(Status::RUHE), std::nullopt);
    EXPECT_EQ(erweiterte_suche_sperre(Status::NEU),
              QStringLiteral("Es wird gerade ein neuer Kunde angelegt. Deshalb ist jetzt kein "
                             "Wechsel zum gewünschten Kunden möglich.\r\nBeenden Sie bitte "
                             "zuerst die aktuelle Eingabe."));
}

// --- Commands on a database -------------------------------------------------------------------

template<typename Art> class KundenBefehle : public kundentest::Kundendatenbank<Art>
{
protected:
    // Lets the base class set up its data first, then sets the source of the operator's name.
    // cmd_neu_DS_Click puts this name into Kundenberater, where the tests look for it.
    void daten_anlegen() override
    {
        kundentest::Kundendatenbank<Art>::daten_anlegen();
        befehle.bediener = [] {
            return QStringLiteral("Anna");
        };
    }

    // Static, so that &TestFixture::lesen can be handed to cmd_bearbeite_DS_Click as the loader. A
    // call through that pointer has to pass both arguments; the default for geladen serves direct
    // calls such as the one in zeigen. Each call opens its own connection and returns what is
    // stored at that moment.
    static std::optional<Kundenfelder> lesen(qint64 id, Public::Spaltenwerte *geladen = nullptr)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return kunde_lesen(v, id, geladen);
    }

    // Puts a stored customer and its ID into the mask, the state from which the edit and delete
    // commands start. For an ID without a row the boxes become empty, but ID_Nummer is set all the
    // same.
    void zeigen(qint64 id)
    {
        maske.alle_setzen(lesen(id).value_or(Kundenfelder {}));
        maske.ID_Nummer = QString::number(id);
    }

    // Has to stay declared before befehle, which is constructed with it: members are built in the
    // order of their declaration and destroyed in reverse.
    Kundenmaske maske;
    Kundenbefehle befehle {maske};
};

TYPED_TEST_SUITE(KundenBefehle, Datenbankarten, Artname);

// New, cancel, new, save: the proposal follows the highest number, a cancelled proposal is
// offered again, the adviser is the operator, and the save returns to rest.
TYPED_TEST(KundenBefehle, NeuAbbrechenSpeichern)
{
    forms::ScriptedDialogs dialoge;
    const qint64 alt = this->kunde(QStringLiteral("Alt"), 1041);
    this->zeigen(alt);
    // The highest stored number is 1041, so the proposal is 1042. The empty name shows that the
    // customer on display isn't carried over into the new one.
    Folge f = this->befehle.cmd_neu_DS_Click();
    EXPECT_EQ(f.tab, 1);
    EXPECT_EQ(f.fokus, QStringLiteral("txtFields(0)"));
    EXPECT_EQ(this->maske.DATENSATZ_STATUS, Status::NEU);
    EXPECT_EQ(this->maske.txtFields.at(feld::Ku_Nr), QStringLiteral("1042"));
    EXPECT_EQ(this->maske.txtFields.at(feld::Kundenberater), QStringLiteral("Anna"));
    EXPECT_EQ(this->maske.txtFields.at(feld::Name), QString());

    // Cancelling brings back the customer that was shown before cmd_neu_DS_Click emptied the
    // boxes.
    this->befehle.cmd_bearbeiten_ABBRUCH_Click();
    EXPECT_EQ(this->maske.DATENSATZ_STATUS, Status::RUHE);
    EXPECT_EQ(this->maske.txtFields.at(feld::Name), QStringLiteral("Alt"));

    // Had the cancelled proposal been used up, this click would give 1043 and leave a gap in the
    // numbers.
    this->befehle.cmd_neu_DS_Click();
    EXPECT_EQ(this->maske.txtFields.at(feld::Ku_Nr), QStringLiteral("1042"))
        << "the cancelled proposal is offered again";
    this->maske.setzen(feld::Name, QStringLiteral("Neu"));
    // Names the column for the list search that follows the save, so suchtext becomes the content
    // of the Name box. It has to be chosen before the click.
    this->befehle.Combo_suche_in_Spalte = QStringLiteral("Name");
    f = this->befehle.cmd_SPEICHERN_Click();
    EXPECT_EQ(this->maske.DATENSATZ_STATUS, Status::RUHE);
    EXPECT_TRUE(f.liste_suchen);
    EXPECT_EQ(f.suchtext, QStringLiteral("Neu"));
    EXPECT_EQ(f.tab, 0);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Ku_NR = 1042 AND "
                                          "Name = 'Neu' AND Kundenberater = 'Anna'")),
              1);
}

// Two windows (or workstations) start a new customer at the same time, and a writer stores a
// number meanwhile: every proposal is new, none repeats a stored number.
TYPED_TEST(KundenBefehle, NaechsteNummerUnterKonkurrenz)
{
    forms::ScriptedDialogs dialoge;
    this->kunde(QStringLiteral("Alt"), 10);
    // A second mask with its own commands on the same database. Neither proposal has been saved
    // when the other is made, so getting 12 and not a second 11 shows that a number is taken as
    // soon as it is proposed.
    Kundenmaske zweite;
    Kundenbefehle andere {zweite};
    this->befehle.cmd_neu_DS_Click();
    andere.cmd_neu_DS_Click();
    EXPECT_EQ(this->maske.txtFields.at(feld::Ku_Nr), QStringLiteral("11"));
    EXPECT_EQ(zweite.txtFields.at(feld::Ku_Nr), QStringLiteral("12"));
    // Another workstation stores number 13 on its own.
    this->kunde(QStringLiteral("Fremd"), 13);
    Kundenmaske dritte;
    Kundenbefehle noch_eine {dritte};
    // The last proposal was 12 and the highest stored number is now 13. The next one has to lie
    // above both, hence 14; counting on from 12 would repeat the 13.
    noch_eine.cmd_neu_DS_Click();
    EXPECT_EQ(dritte.txtFields.at(feld::Ku_Nr), QStringLiteral("14"));
    // A save with an empty name is refused, so each mask gets one first.
    for (Kundenmaske *m : {&this->maske, &zweite, &dritte})
        m->setzen(feld::Name, QStringLiteral("K"));
    this->befehle.cmd_SPEICHERN_Click();
    andere.cmd_SPEICHERN_Click();
    noch_eine.cmd_SPEICHERN_Click();
    // Numbers 10 and 13 were stored directly, and 11, 12 and 14 come from the three saves, which
    // makes five. A repeated number would lower the DISTINCT count.
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(DISTINCT Ku_NR) FROM Kunden")), 5);
}

// Two workstations edit one customer: the one that loaded earlier cannot overwrite the other's
// change; it is told, keeps its input, and may load the stored customer again.
TYPED_TEST(KundenBefehle, GleichzeitigesBearbeitenUeberschreibtNichts)
{
    forms::ScriptedDialogs dialoge;
    const qint64 id = this->kunde(QStringLiteral("Alt"), 7);
    Kundenmaske maske_b;
    Kundenbefehle b {maske_b};
    // Both masks start from the same stored state. value() throws if the row is missing, so the
    // test can't go on with empty boxes.
    for (Kundenmaske *m : {&this->maske, &maske_b}) {
        m->alle_setzen(TestFixture::lesen(id).value());
        m->ID_Nummer = QString::number(id);
    }
    // Both edits begin before A saves. This order creates the conflict: when B saves, the state it
    // loaded is older than the row.
    this->befehle.cmd_bearbeite_DS_Click(&TestFixture::lesen);
    b.cmd_bearbeite_DS_Click(&TestFixture::lesen);
    this->maske.setzen(feld::Name, QStringLiteral("Neu von A"));
    // In this test liste_suchen is the sign that a save went through; a refused one leaves it
    // false.
    ASSERT_EQ(this->befehle.cmd_SPEICHERN_Click().liste_suchen, true);

    // B changes a different column from A and is still refused, so the conflict isn't limited to
    // edits of the same box. Answering No leaves B in BEARBEITEN with its info text, and its Name
    // box still shows the old name: nothing has been reloaded or merged.
    maske_b.setzen(feld::Kunde_Info1, QStringLiteral("Info von B"));
    dialoge.expectMessage(Public::datensatz_geaendert_meldung(), forms::vbNo,
                          QStringLiteral("Datensatz geändert"));
    EXPECT_FALSE(b.cmd_SPEICHERN_Click().liste_suchen);
    EXPECT_EQ(maske_b.DATENSATZ_STATUS, Status::BEARBEITEN);
    EXPECT_EQ(maske_b.txtFields.at(feld::Kunde_Info1), QStringLiteral("Info von B"));
    EXPECT_EQ(maske_b.txtFields.at(feld::Name), QStringLiteral("Alt"));
    EXPECT_EQ(this->wert(id, QStringLiteral("Name")).toString(), QStringLiteral("Neu von A"));
    EXPECT_EQ(this->wert(id, QStringLiteral("Kunde_Info1")).toString(), QString());

    // Loaded again: B sees A's change and saves its own on top of it.
    dialoge.expectMessage(Public::datensatz_geaendert_meldung(), forms::vbYes,
                          QStringLiteral("Datensatz geändert"));
    // Answering Yes doesn't save either. It loads the stored row into B's boxes and leaves B in
    // BEARBEITEN, now starting from A's state.
    b.cmd_SPEICHERN_Click();
    EXPECT_EQ(maske_b.DATENSATZ_STATUS, Status::BEARBEITEN);
    EXPECT_EQ(maske_b.txtFields.at(feld::Name), QStringLiteral("Neu von A"));
    // The info is entered again on top of the reloaded boxes. This save meets no conflict, and the
    // row ends up with both changes.
    maske_b.setzen(feld::Kunde_Info1, QStringLiteral("Info von B"));
    EXPECT_TRUE(b.cmd_SPEICHERN_Click().liste_suchen);
    EXPECT_EQ(this->wert(id, QStringLiteral("Name")).toString(), QStringLiteral("Neu von A"));
    EXPECT_EQ(this->wert(id, QStringLiteral("Kunde_Info1")).toString(),
              QStringLiteral("Info von B"));

    // A's next edit starts from what it saved: a second save of A goes through.
    this->befehle.cmd_bearbeite_DS_Click(&TestFixture::lesen);
    // The loader handed to cmd_bearbeite_DS_Click has fetched the row with B's info. Starting from
    // A's earlier boxes, this save would either be refused or wipe out B's text.
    this->maske.setzen(feld::Ort, QStringLiteral("Köln"));
    EXPECT_TRUE(this->befehle.cmd_SPEICHERN_Click().liste_suchen);
    EXPECT_EQ(this->wert(id, QStringLiteral("Kunde_Info1")).toString(),
              QStringLiteral("Info von B"));
    EXPECT_TRUE(dialoge.verify());
}

// A refused save keeps the entry; save-and-close closes only after a save that went through;
// closing with unsaved changes asks, and No keeps the window.
TYPED_TEST(KundenBefehle, FehlgeschlagenesSpeichernBleibtInBearbeitung)
{
    const qint64 id = this->kunde(QStringLiteral("Alt"), 1);
    this->zeigen(id);
    forms::ScriptedDialogs dialoge;
    this->befehle.cmd_bearbeite_DS_Click(&TestFixture::lesen);
    ASSERT_EQ(this->maske.DATENSATZ_STATUS, Status::BEARBEITEN);
    // Being in BEARBEITEN isn't enough to count as unsaved; a box has to differ first, as it does
    // after the birthday is changed below.
    EXPECT_FALSE(this->befehle.ungespeichert());
    EXPECT_TRUE(this->befehle.schliessen_erlaubt()) << "nothing changed: no question";
    this->maske.setzen(feld::Geburtsdatum, QStringLiteral("32.13.1990"));
    dialoge.expectMessage(
        QStringLiteral("\"32.13.1990\" ist kein gültiges Geburtsdatum. Bitte das Datum als "
                       "TT.MM.JJJJ eingeben (z.B. 17.05.1980) oder das Feld leer lassen."),
        forms::vbOK, speichern_titel);
    // The refused save has to leave schliessen false even though the button asks for both steps,
    // because closing now would lose the input.
    const Folge f = this->befehle.cmd_SPEICHERN_exit_Click();
    EXPECT_FALSE(f.schliessen);
    EXPECT_FALSE(f.liste_suchen);
    EXPECT_EQ(this->maske.DATENSATZ_STATUS, Status::BEARBEITEN);
    EXPECT_EQ(this->maske.txtFields.at(feld::Geburtsdatum), QStringLiteral("32.13.1990"));
    EXPECT_TRUE(this->befehle.ungespeichert());

    // The same question answered both ways. Yes permits the close but doesn't end the edit, so the
    // corrected birthday below can still be saved from the same entry.
    dialoge.expectMessage(schliessen_frage, forms::vbNo, schliessen_titel);
    EXPECT_FALSE(this->befehle.schliessen_erlaubt());
    dialoge.expectMessage(schliessen_frage, forms::vbYes, schliessen_titel);
    EXPECT_TRUE(this->befehle.schliessen_erlaubt());

    this->maske.setzen(feld::Geburtsdatum, QStringLiteral("1.1.1990"));
    EXPECT_TRUE(this->befehle.cmd_SPEICHERN_exit_Click().schliessen);
    EXPECT_EQ(this->wert(id, QStringLiteral("Geburtsdatum")).toDate(), QDate(1990, 1, 1));
}

// The walk-in customer is neither edited nor deleted, singly or with the list; "schnellkunde"
// in other letters is an ordinary customer.
TYPED_TEST(KundenBefehle, SchnellkundeGeschuetzt)
{
    const qint64 schnell = this->kunde(QStringLiteral("Schnellkunde"));
    const qint64 klein = this->kunde(QStringLiteral("schnellkunde"));
    const qint64 normal = this->kunde(QStringLiteral("Normal"));
    this->zeigen(schnell);
    {
        forms::ScriptedDialogs dialoge;
        // Registered twice, once for the edit and once for the delete. Both are refused with this
        // message, and the delete doesn't get as far as its usual question.
        dialoge.expectMessage(schnellkunde_text, forms::vbOK, schnellkunde_titel);
        dialoge.expectMessage(schnellkunde_text, forms::vbOK, schnellkunde_titel);
        this->befehle.cmd_bearbeite_DS_Click(&TestFixture::lesen);
        EXPECT_EQ(this->maske.DATENSATZ_STATUS, Status::RUHE);
        this->befehle.cmd_loesche_DS_Click();
    }
    // kunde_loeschen refuses on its own as well, so the rule also holds for a caller that doesn't
    // go through the button handlers.
    EXPECT_FALSE(kunde_loeschen(schnell));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(alle_loeschen_frage, forms::vbYes, loeschen_titel);
        // Of the four IDs, klein and normal are deleted. The walk-in customer and 9999, which has
        // no row, count as not deleted, which gives 2 and 2. The refused ID stands first, so a
        // refusal must not end the run through the list.
        const Folge f = this->befehle.cmd_alle_loesch_Click({schnell, klein, normal, 9999});
        EXPECT_EQ(f.meldung,
                  QStringLiteral("2 Datensätze wurden gelöscht.\r\rNicht gelöscht: 2 (der "
                                 "Schnellkunde oder ein Fehler, siehe Fehlerprotokoll)."));
        EXPECT_TRUE(f.liste_suchen);
    }
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), 1);
    EXPECT_EQ(this->wert(schnell, QStringLiteral("Name")).toString(),
              QStringLiteral("Schnellkunde"));

    // Guarded by its ID too, whatever it is called now.
    schnellkunde_id_quelle_setzen([schnell] { return schnell; });
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Kunden SET Name = 'Laufkundschaft'"));
    EXPECT_FALSE(kunde_loeschen(schnell));
    // The source is set through a free function and isn't held by the fixture. Left in place, it
    // would still apply in later tests, where the same ID may belong to another customer.
    schnellkunde_id_quelle_setzen({});
}

// Deleting a customer deletes its own rows with it, in one transaction; sales documents keep
// their customer ID; No deletes nothing.
TYPED_TEST(KundenBefehle, LoeschenMitEigenenZeilen)
{
    const qint64 id = this->kunde(QStringLiteral("Weg"));
    const qint64 bleibt = this->kunde(QStringLiteral("Bleibt"));
    // Both customers get one row in each of five tables, so the rows of bleibt can show that a
    // delete is limited to one customer ID.
    for (qint64 k : {id, bleibt}) {
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden_Ansprechpartner (Ku_ID, Name) VALUES "
                                        "(%1, 'Frau A')")
                             .arg(k));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Termintext) VALUES (%1, 'T')")
                .arg(k));
        this->ausfuehren(
            QStringLiteral("INSERT INTO bonus (Ku_ID, Bonuspunkte) VALUES (%1, -10)").arg(k));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel_Kundenpreise (Ku_ID, Art_ID) VALUES (%1, 1)")
                .arg(k));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Default_texte (Ku_ID, Betreff) VALUES (%1, 'B')").arg(k));
    }
    // Sums a customer's rows over the five tables: 5 before the delete, 0 after it. The query
    // needs all five tables, so this helper can't be used once Default_texte has been dropped.
    const auto zeilen = [this](qint64 k) {
        qint64 n = 0;
        for (const char *t : {"Kunden_Ansprechpartner", "Terminkalender", "bonus",
                              "Artikel_Kundenpreise", "Default_texte"})
            n += this->anzahl(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Ku_ID = ?").arg(QLatin1String(t)),
                {k});
        return n;
    };
    this->zeigen(id);
    {
        // Each click gets its own block and its own script, so the dialogs with the answer No are
        // gone before the ones with Yes are set up.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(loeschen_frage, forms::vbNo, loeschen_titel);
        // No returns a default Folge, which leaves the window nothing to do: no search and no
        // change of tab.
        EXPECT_EQ(this->befehle.cmd_loesche_DS_Click(), Folge {});
    }
    EXPECT_EQ(zeilen(id), 5);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(loeschen_frage, forms::vbYes, loeschen_titel);
        const Folge f = this->befehle.cmd_loesche_DS_Click();
        EXPECT_TRUE(f.liste_suchen);
        EXPECT_EQ(f.tab, 0);
    }
    EXPECT_EQ(zeilen(id), 0);
    EXPECT_EQ(zeilen(bleibt), 5);
    EXPECT_TRUE(this->wert(id, QStringLiteral("Name")).isNull());

    // A failure on the way deletes nothing at all.
    this->ausfuehren(QStringLiteral("DROP TABLE Default_texte"));
    // The missing table makes one of the deletes fail, and the error reaches the caller as
    // ado::Error. The contact and the customer checked below must still be there, whether or not
    // their own deletes had already run inside the transaction.
    EXPECT_THROW(kunde_loeschen(bleibt), ado::Error);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Kunden_Ansprechpartner WHERE "
                                          "Ku_ID = ?"),
                           {bleibt}),
              1);
    EXPECT_EQ(this->wert(bleibt, QStringLiteral("Name")).toString(), QStringLiteral("Bleibt"));
}

} // namespace
