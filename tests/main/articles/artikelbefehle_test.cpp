/*
 * Tests the article window's commands against real databases: duplicating, deleting one or many,
 * saving with close, browsing, the duplicate EAN hint and the search text after a save. A test
 * sets up an Artikelmaske, hands it to Artikelbefehle, queues the expected dialogs and calls the
 * command. The returned Folge tells the window what to do next, and direct queries show what the
 * database holds afterwards. Refused or failed commands must leave the article's rows as they
 * were, which zeilen_von() checks in one line.
 */
#include "main/articles/artikelbefehle.h"
#include "main/articles/massenaenderung.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"

using namespace artikel;

namespace {

// Fixture run per database kind; it provides sample articles, their dependent rows and short
// queries for counting and reading them.
template<typename Art> class ArtikelBefehleDb : public ArtTestdatenbank<Art>
{
protected:
    // Deleting looks for the article in sales, orders and inventories as well, so their tables
    // have to exist even in tests that never fill them.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> t = pruef_DB_Artikelverwaltung::tabellen();
        t += pruef_DB_Artikel_Lager::tabellen();
        t += pruef_DB_Verkauf::tabellen();
        t += pruef_DB_Bestellung::tabellen();
        t += pruef_DB_Inventur::tabellen();
        // An open counter sale of another workstation.
        t += pruef_DB_Verkauf::verkauf_tmp_tabelle(
            QStringLiteral("verkauf_tmp_kasse2_01022026_101010_17"));
        // On failure this leaves the function before the global employee name is changed.
        ASSERT_TRUE(schema::tabellen_pruefen(t));
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna Kassiererin");
    }
    // The employee name is a global that later tests in the process would see, so it goes back to
    // the value taken at construction.
    void TearDown() override
    {
        Hauptfenster::lbl_Mitarbeiter_Name = mitarbeiter_;
        ArtTestdatenbank<Art>::TearDown();
    }

    // An article with stock 5 and every column a copy takes; its ID.
    qint32 artikel(const QString &name, const QString &ean = QStringLiteral("4001"))
    {
        // The name is set into SQL text literals, so it must contain no apostrophe. It also forms
        // the number and serial number: "Tee" gives A-Tee and SN-Tee. The arg() with two values
        // replaces both in one pass, so a percent sign in a name cannot swallow the second.
        this->ausfuehren(
            QStringLiteral(
                "INSERT INTO Artikel (Artikel_Nr, EAN, SN, Artikel_Bezeichnung, Bestand, "
                "Mindest_Bestand, Hauptlager, EK, VK, MwSt_Satz, VK_brutto, VK2, Kategorie1, "
                "Lieferant1, Bild1, Bild2, POS, Lagerartikel, Artikel_Verfall, Einheit) VALUES "
                "('A-%1', '%2', 'SN-%1', '%1', 5, 2, 'Keller', 4.5, 10, 19, 11.9, 9.5, 'Tee', "
                "'Teehaus', 'bild.jpg', 'bild2.jpg', 'ja', 'nein', #2030-01-31#, 'kg')")
                .arg(name, ean));
        // The newest row has the highest ID, as this helper lets the database assign it.
        return zahl(QStringLiteral("SELECT Max(ID) FROM Artikel"));
    }

    // The article's own rows in every table that holds them, and one stock-log row.
    void eigene_zeilen(qint32 id)
    {
        // Exactly one row per table, so a full set reads "1 1 1 1 1 1 1" in zeilen_von(). The
        // bundle row makes the article a bundle with part 999, not a part of another one, and so
        // does not stand in the way of deleting it.
        const QString i = QString::number(id);
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager) VALUES ('Lager 1', %1, 5)")
                             .arg(i));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (%1, '77')")
                .arg(i));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, "
                                        "ZUSATZ_ARTIKEL, Menge) VALUES (%1, 999, 1)")
                             .arg(i));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, vkNetto1, "
                                        "vkBrutto1) VALUES (%1, 8, 9.52)")
                             .arg(i));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Kundenpreise (ART_ID, Ku_ID, "
                                        "VK_zuletzt_verwendet) VALUES (%1, 3, 9)")
                             .arg(i));
        this->ausfuehren(QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                                        "Best_Buchung_Menge, Bestand_neu) VALUES (%1, 0, 5, 5)")
                             .arg(i));
    }

    // How many rows of each own table and of the stock log the article has.
    QString zeilen_von(qint32 id)
    {
        // The figures come in a fixed order: the article, stores, serial numbers, bundle parts,
        // offer prices, customer prices, stock log. "0 0 0 0 0 0 1" thus means that just the log
        // row is left.
        const QString i = QString::number(id);
        QStringList n;
        n << QString::number(zahl("SELECT Count(*) FROM Artikel WHERE ID = " + i));
        // Each entry holds the table together with its own ID column, since that column is not
        // named alike everywhere; the query adds the comparison.
        for (const char *t :
             {"Artikel_Lager WHERE Artikel_ID", "Artikel_EINZELNE_SN WHERE Artikel_ID",
              "Artikel_Bundle_ZUORDNUNGEN WHERE Artikel_ID", "Artikel_Angebotpreise WHERE Art_ID",
              "Artikel_Kundenpreise WHERE ART_ID", "Bestandsaenderungen WHERE Art_ID"})
            n << QString::number(
                zahl(QStringLiteral("SELECT Count(*) FROM %1 = %2").arg(QLatin1String(t), i)));
        return n.join(QLatin1Char(' '));
    }

    static qint32 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toInt(); }

    // Hands the value back unconverted, so a caller can tell Null from 0 or an empty text. A
    // missing row gives an invalid QVariant, which counts as Null too.
    static QVariant wert(qint32 id, const char *spalte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(QLatin1String(spalte)), {id});
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    // A mask at rest showing article `id`.
    static Artikelmaske zeigt(qint32 id)
    {
        // The mask keeps the ID twice, as text and as number, and both have to agree. The status
        // is left at its default, which tests of a running edit then overwrite.
        Artikelmaske m;
        m.ID_Nummer = QString::number(id);
        m.ARTIKEL_ID = id;
        return m;
    }

private:
    QString mitarbeiter_ = Hauptfenster::lbl_Mitarbeiter_Name;
};

// Has to stand before the first TYPED_TEST, which is then run for each type in the list.
TYPED_TEST_SUITE(ArtikelBefehleDb, Datenbankarten, Artname);

// --- Duplicate --------------------------------------------------------------------------------

TYPED_TEST(ArtikelBefehleDb, DuplikatOhneKennungenUndBestand)
{
    const qint32 id = this->artikel(QStringLiteral("Tee"));
    this->eigene_zeilen(id);
    Artikelmaske m = this->zeigt(id);
    // The command must work during an edit and leave this status alone, unlike deleting, which is
    // refused in it.
    m.DATENSATZ_STATUS = Status::BEARBEITEN;
    Artikelbefehle b(m);
    forms::ScriptedDialogs dialoge;
    // Dialogs are answered in the order they are queued: first the count, then the closing
    // message.
    dialoge.expectInput(QStringLiteral("3"), anzahl_frage, duplizieren_titel);
    dialoge.expectMessage(
        QStringLiteral("Die Kopie des aktuellen Datensatzes wurde 3 Mal erstellt."));
    QStringList fortschritt;
    // The command reports its progress through these callbacks; the test collects the calls in one
    // list to check their order as well.
    Kopieranzeige anzeige;
    anzeige.anfang = [&fortschritt](int gesamt) {
        fortschritt << QStringLiteral("anfang %1").arg(gesamt);
    };
    anzeige.schritt = [&fortschritt](int fertig, int gesamt) {
        fortschritt << QStringLiteral("%1/%2").arg(fertig).arg(gesamt);
    };
    // At this point the input box alone has been shown, so the count of 1 proves that the display
    // closes before the closing message appears.
    anzeige.ende = [&fortschritt, &dialoge] {
        // Before the closing message.
        fortschritt << QStringLiteral("ende nach %1 Fenstern").arg(dialoge.shown().size());
    };
    const Folge f = b.cmd_Kopie_DS_Click(anzeige);
    EXPECT_TRUE(f.liste_suchen);
    EXPECT_EQ(fortschritt, QStringList({"anfang 3", "1/3", "2/3", "3/3", "ende nach 1 Fenstern"}));
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbInformation);
    // A copy made while the article is edited does not end the edit.
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::BEARBEITEN);

    // The source and its three copies.
    ASSERT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel")), 4);
    // The highest ID is the last copy made; it stands for all three in the column checks.
    const qint32 kopie = this->zahl(QStringLiteral("SELECT Max(ID) FROM Artikel"));
    struct Spalte
    {
        const char *name;
        QVariant wert; // QString, double or QDate; invalid: no value (Null)
    };
    // Three groups: identifiers and stock that a copy must not share, columns taken over, and
    // columns left without a value. QString() is a valid, empty text, while QVariant() is invalid
    // and demands Null.
    const Spalte spalten[] = {
        {"Artikel_Nr", QString()},
        {"EAN", QString()},
        {"SN", QString()},
        {"Bestand", 0.0},
        {"Artikel_Bezeichnung", QStringLiteral("Tee")},
        {"Mindest_Bestand", 2.0},
        {"Hauptlager", QStringLiteral("Keller")},
        {"EK", 4.5},
        {"VK", 10.0},
        {"MwSt_Satz", 19.0},
        {"VK_brutto", 11.9},
        {"Kategorie1", QStringLiteral("Tee")},
        {"Lieferant1", QStringLiteral("Teehaus")},
        {"Bild1", QStringLiteral("bild.jpg")},
        {"Artikel_Verfall", QDate(2030, 1, 31)},
        // Not taken by a copy.
        {"VK2", QVariant()},
        {"Bild2", QVariant()},
        {"POS", QVariant()},
        {"Lagerartikel", QVariant()},
        {"Einheit", QVariant()},
    };
    for (const Spalte &s : spalten) {
        const QVariant ist = this->wert(kopie, s.name);
        // Tested first, because an invalid value has no type to compare by and would fall through
        // to the text comparison, where Null and an empty text look alike.
        if (!s.wert.isValid())
            EXPECT_TRUE(ist.isNull()) << s.name << " " << ist.toString().toStdString();
        else if (s.wert.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(ist.toDouble(), s.wert.toDouble()) << s.name;
        else if (s.wert.typeId() == QMetaType::QDate)
            EXPECT_EQ(ist.toDate(), s.wert.toDate()) << s.name;
        else
            EXPECT_EQ(ist.toString(), s.wert.toString()) << s.name;
    }
    // The source is untouched; the copies have no sub-records and no stock log.
    EXPECT_EQ(this->wert(id, "EAN").toString(), QStringLiteral("4001"));
    // The source keeps its full set, and the copies bring neither store rows nor prices, which
    // fits their stock of 0.
    EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1"));
    EXPECT_EQ(this->zeilen_von(kopie), QStringLiteral("1 0 0 0 0 0 0"));
    // The one row belongs to the source; a copy starting at 0 is no stock change.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Bestandsaenderungen")), 1);
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelBefehleDb, DuplikatAnzahlUndRueckfragen)
{
    const qint32 id = this->artikel(QStringLiteral("Tee"));
    Artikelmaske m = this->zeigt(id);
    Artikelbefehle b(m);
    forms::ScriptedDialogs dialoge;
    // Counts afresh on each call, since the runs below add up.
    const auto artikelzahl = [this] {
        return this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel"));
    };

    // Cancel in the input box: nothing, no message.
    dialoge.expectInput(QString(), anzahl_frage, duplizieren_titel);
    // Cancel reaches the command as an empty text. It has to be told apart from a wrong number,
    // which gets a message.
    EXPECT_FALSE(b.cmd_Kopie_DS_Click().liste_suchen);
    // "0,9" is a number but is cut to 0 and so refused, by the same rule that turns "2,7" into 2
    // further down.
    for (const char *falsch : {"0", "-2", "abc", "0,9"}) {
        dialoge.expectInput(QString::fromLatin1(falsch), anzahl_frage, duplizieren_titel);
        dialoge.expectMessage(anzahl_ungueltig_text, forms::vbOK, duplizieren_titel);
        b.cmd_Kopie_DS_Click();
    }
    // 52 copies are asked for once; No makes none.
    dialoge.expectInput(QStringLiteral("52"), anzahl_frage, duplizieren_titel);
    // The limit lies between 51 and 52, and the test checks both sides of it.
    dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich 52 Mal dupliziert werden?"),
        forms::vbNo, duplizieren_titel);
    b.cmd_Kopie_DS_Click();
    EXPECT_EQ(artikelzahl(), 1);
    // 51 copies are made without asking; "2,7" makes 2.
    dialoge.expectInput(QStringLiteral("51"), anzahl_frage, duplizieren_titel);
    dialoge.expectMessage(
        QStringLiteral("Die Kopie des aktuellen Datensatzes wurde 51 Mal erstellt."));
    b.cmd_Kopie_DS_Click();
    // 1 + 51 = 52, and the two copies from "2,7" then make 54.
    EXPECT_EQ(artikelzahl(), 52);
    dialoge.expectInput(QStringLiteral("2,7"), anzahl_frage, duplizieren_titel);
    dialoge.expectMessage(
        QStringLiteral("Die Kopie des aktuellen Datensatzes wurde 2 Mal erstellt."));
    b.cmd_Kopie_DS_Click();
    EXPECT_EQ(artikelzahl(), 54);

    // No article shown: the message, no count asked.
    for (const char *id_nummer : {"", "0", "4294967297"}) {
        // The ID comes from the mask's text here. 4294967297 is 2^32 + 1 and must not be cut down
        // to article 1.
        Artikelmaske leer;
        leer.ID_Nummer = QString::fromLatin1(id_nummer);
        Artikelbefehle ohne(leer);
        dialoge.expectMessage(kein_artikel_text);
        ohne.cmd_Kopie_DS_Click();
    }
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelBefehleDb, DuplikatFehlerSpeichertKeineKopie)
{
    // The third copy would need an ID beyond 32 bits.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (ID, Artikel_Bezeichnung, EAN) VALUES "
                                    "(2147483645, 'letzter', '4001')"));
    // The first two copies get 2147483646 and 2147483647, the last signed 32-bit value; the third
    // has no ID left.
    Artikelmaske m = this->zeigt(2147483645);
    Artikelbefehle b(m);
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("3"), anzahl_frage, duplizieren_titel);
    // Queued as a partial match, because the error text of the database follows the fixed part.
    dialoge.expectMessageContaining(kopie_fehler_text(QString()));
    int gemacht = 0;
    bool beendet = false;
    Kopieranzeige anzeige;
    anzeige.schritt = [&gemacht](int fertig, int) {
        gemacht = fertig;
    };
    // A failed run closes its display before the error message too.
    anzeige.ende = [&beendet, &dialoge] {
        // Size 1 means the input box and nothing more, so the display is already closed when the
        // error message opens.
        beendet = dialoge.shown().size() == 1;
    };
    const Folge f = b.cmd_Kopie_DS_Click(anzeige);
    EXPECT_FALSE(f.liste_suchen);
    // Two copies had been reported as done, yet the table still has one row below: all copies of a
    // run share one transaction.
    EXPECT_EQ(gemacht, 2);
    EXPECT_TRUE(beendet);
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbCritical);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel")), 1);
    EXPECT_TRUE(dialoge.verify());

    // A source deleted meanwhile makes no empty copies.
    EXPECT_THROW(artikel_duplizieren(12345, 1), ado::Error);
    // The throw comes before anything is stored, so the count has not moved.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel")), 1);
}

// --- Delete -----------------------------------------------------------------------------------

TYPED_TEST(ArtikelBefehleDb, LoeschenEntferntEigeneZeilenUndBehaeltDasProtokoll)
{
    const qint32 id = this->artikel(QStringLiteral("Tee"));
    // A second article with the same kinds of rows shows that the delete is limited to the ID it
    // was given.
    const qint32 andere = this->artikel(QStringLiteral("Kaffee"));
    this->eigene_zeilen(id);
    this->eigene_zeilen(andere);
    Artikelmaske m = this->zeigt(id);
    Artikelbefehle b(m);
    forms::ScriptedDialogs dialoge;

    dialoge.expectMessage(loeschen_frage, forms::vbNo, loeschen_titel);
    // After a No the Folge equals a default one, so the window neither changes its tab nor
    // searches again.
    EXPECT_EQ(b.cmd_loesche_DS_Click(), Folge {});
    EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1"));

    dialoge.expectMessage(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    // Takes the window back to the list with the focus in the search box and a new search, as the
    // article shown no longer exists.
    const Folge f = b.cmd_loesche_DS_Click();
    EXPECT_EQ(f.tab, tab_liste);
    EXPECT_EQ(f.fokus, QStringLiteral("txt_Suchstring"));
    EXPECT_TRUE(f.liste_suchen);
    // Everything of the article is gone but its stock log; the other article keeps all.
    EXPECT_EQ(this->zeilen_von(id), QStringLiteral("0 0 0 0 0 0 1"));
    EXPECT_EQ(this->zeilen_von(andere), QStringLiteral("1 1 1 1 1 1 1"));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelBefehleDb, LoeschenVerweigertWennVerwendet)
{
    // Start and end of the refusal are the same in each case; just the lines between them change
    // with the kind and number of uses.
    const QString ende = QStringLiteral(
        "\r\rArtikel aus Verkäufen, Belegen und Bestellungen bleiben gespeichert, damit diese "
        "vollständig bleiben. Aus einem Bundle entfernen Sie den Artikel beim Bundle-Artikel.");
    const QString anfang =
        QStringLiteral("Der Artikel kann nicht gelöscht werden, weil er noch verwendet wird:\r");
    struct Fall
    {
        QStringList zeilen; // statements with %1 for the article's ID
        const char *meldung;
    };
    // Pairs of inserted uses and expected lines. Counts of 1 and 2 check singular and plural, as
    // in "1 Position" and "2 Positionen", and the bundle line changes its verb as well. The last
    // case mixes three kinds and fixes their order.
    const QVector<Fall> faelle = {
        {{"INSERT INTO Verkauf (ART_ID, Menge) VALUES (%1, 1)"},
         "- 1 Position in Verkäufen, Rechnungen oder Lieferscheinen"},
        {{"INSERT INTO Wareneingaenge (Art_ID, WE_Menge) VALUES (%1, 3)"}, "- 1 Wareneingang"},
        {{"INSERT INTO Inventur (Art_ID) VALUES (%1)", "INSERT INTO Inventur (Art_ID) VALUES (%1)"},
         "- 2 Inventurpositionen"},
        {{"INSERT INTO Bestellung_Warteschlange (Artikel_ID) VALUES (%1)"},
         "- 1 Eintrag in der Bestellvorschlagsliste"},
        {{"INSERT INTO verkauf_tmp_kasse2_01022026_101010_17 (ART_ID, Menge) VALUES (%1, 1)"},
         "- 1 Position in einem noch nicht abgeschlossenen Verkauf"},
        {{"INSERT INTO Verkauf (ART_ID, Rechnung_Nr) VALUES (%1, 4)",
          "INSERT INTO Verkauf (ART_ID, Lieferschein_Nr) VALUES (%1, 5)"},
         "- 2 Positionen in Verkäufen, Rechnungen oder Lieferscheinen"},
        {{"INSERT INTO Auftraege (ART_ID, Auftrag_Nr) VALUES (%1, 1)"}, "- 1 Auftragsposition"},
        {{"INSERT INTO Angebote (ART_ID, Angebot_Nr) VALUES (%1, 1)"}, "- 1 Angebotsposition"},
        {{"INSERT INTO Bestellung (Artikel_ID, Bestellung_Nr) VALUES (%1, 1)",
          "INSERT INTO Bestellung (Artikel_ID, Bestellung_Nr) VALUES (%1, 2)"},
         "- 2 Bestellpositionen"},
        {{"INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, ZUSATZ_ARTIKEL) VALUES (1, %1)"},
         "- 1 Bundle-Artikel, der ihn als Bestandteil enthält"},
        {{"INSERT INTO Verkauf (ART_ID) VALUES (%1)", "INSERT INTO Angebote (ART_ID) VALUES (%1)",
          "INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, ZUSATZ_ARTIKEL) VALUES (1, %1)",
          "INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, ZUSATZ_ARTIKEL) VALUES (2, %1)"},
         "- 1 Position in Verkäufen, Rechnungen oder Lieferscheinen\r- 1 Angebotsposition\r"
         "- 2 Bundle-Artikel, die ihn als Bestandteil enthalten"},
    };
    // Each case gets a new article, because the refused ones stay in the table.
    for (const Fall &fall : faelle) {
        const qint32 id = this->artikel(QStringLiteral("Tee"));
        // These dependent rows must not appear in the message: an article's own stores, prices and
        // bundle parts are no reason to keep it.
        this->eigene_zeilen(id);
        for (const QString &sql : fall.zeilen)
            this->ausfuehren(sql.arg(id));
        Artikelmaske m = this->zeigt(id);
        Artikelbefehle b(m);
        forms::ScriptedDialogs dialoge;
        // Refused before the question, with the whole message.
        dialoge.expectMessage(anfang + QString::fromUtf8(fall.meldung) + ende, forms::vbOK,
                              artikel_loeschen_titel);
        // No question is queued, so the refusal has to come without asking whether to delete.
        EXPECT_EQ(b.cmd_loesche_DS_Click(), Folge {}) << fall.meldung;
        EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1")) << fall.meldung;
        EXPECT_TRUE(dialoge.verify()) << fall.meldung;
        // The check inside the delete refuses on its own as well.
        const auto w = artikel_loeschen(id);
        // A returned value lists the uses and means nothing was deleted; nullopt means the article
        // is gone.
        ASSERT_TRUE(w.has_value()) << fall.meldung;
        EXPECT_EQ(loeschen_verweise_text(*w), anfang + QString::fromUtf8(fall.meldung) + ende);
        EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1")) << fall.meldung;
        // The bulk delete keeps it by the same rule and says so.
        Massenaenderung masse({id, 999999}, aktuelle_datenbankart());
        // The second ID, 999999, belongs to no article. It is counted neither as used nor as an
        // error.
        const Loeschbericht bericht = masse.loeschen();
        EXPECT_EQ(bericht.verwendet, 1) << fall.meldung;
        EXPECT_EQ(bericht.fehler, 0) << fall.meldung;
        EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1")) << fall.meldung;
        // Empties the tables so that one case does not carry over into the next. It also removes
        // the bundle row each eigene_zeilen() call added, which the count of 0 after the loop
        // needs.
        for (const char *t : {"Verkauf", "Auftraege", "Angebote", "Bestellung",
                              "Artikel_Bundle_ZUORDNUNGEN", "Wareneingaenge", "Inventur",
                              "Bestellung_Warteschlange", "verkauf_tmp_kasse2_01022026_101010_17"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // Its own bundle's parts and a bundle of itself do not count.
    const qint32 id = this->artikel(QStringLiteral("Set"));
    // The article is bundle and part in one row. Counting that as a use would make it impossible
    // to delete, since the row goes only with the article.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, "
                                    "ZUSATZ_ARTIKEL) VALUES (%1, %1)")
                         .arg(id));
    EXPECT_EQ(artikel_loeschen(id), std::nullopt);
    // Counts the whole table, which the loop above left empty, so the bundle's own row must be
    // gone.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel_Bundle_ZUORDNUNGEN")), 0);

    // The bulk delete of an unused and a used article: the unused one goes with its own rows,
    // the used one stays, and the message says so.
    const qint32 frei = this->artikel(QStringLiteral("Frei"));
    // Has the same own rows as the first one and differs only by the sale inserted below.
    const qint32 benutzt = this->artikel(QStringLiteral("Benutzt"));
    this->eigene_zeilen(frei);
    this->eigene_zeilen(benutzt);
    this->ausfuehren(QStringLiteral("INSERT INTO Verkauf (ART_ID) VALUES (%1)").arg(benutzt));
    Massenaenderung masse({frei, benutzt}, aktuelle_datenbankart());
    // One run over both: a refused article must not stop the others from being deleted.
    const Loeschbericht bericht = masse.loeschen();
    EXPECT_EQ(this->zeilen_von(frei), QStringLiteral("0 0 0 0 0 0 1"));
    EXPECT_EQ(this->zeilen_von(benutzt), QStringLiteral("1 1 1 1 1 1 1"));
    // The wording stays in the plural for a count of 1 too, and the second paragraph names the
    // possible uses without saying which one applied.
    EXPECT_EQ(loeschbericht_text(bericht),
              QStringLiteral("1 Artikel wurden gelöscht.\r\r1 Artikel wurden nicht gelöscht, "
                             "weil sie noch verwendet werden (in Verkäufen, Belegen, "
                             "Bestellungen, Wareneingängen, Inventuren, der "
                             "Bestellvorschlagsliste, noch nicht abgeschlossenen Verkäufen oder "
                             "als Teil eines Bundles)."));
}

TYPED_TEST(ArtikelBefehleDb, LoeschenNichtBeimBearbeitenUndNichtHalb)
{
    const qint32 id = this->artikel(QStringLiteral("Tee"));
    this->eigene_zeilen(id);
    forms::ScriptedDialogs dialoge;
    // Both input states block the delete. Nothing but the refusal is queued, so the question must
    // not appear before it.
    for (const Status s : {Status::NEU, Status::BEARBEITEN}) {
        Artikelmaske m = this->zeigt(id);
        m.DATENSATZ_STATUS = s;
        Artikelbefehle b(m);
        dialoge.expectMessage(QStringLiteral("Während ein Artikel angelegt oder bearbeitet wird, "
                                             "kann kein Artikel gelöscht werden.\r\nBeenden Sie "
                                             "bitte zuerst die aktuelle Eingabe."),
                              forms::vbOK, artikel_loeschen_titel);
        EXPECT_EQ(b.cmd_loesche_DS_Click(), Folge {});
    }
    // A mask without an ID gets the same short message as duplicating does.
    Artikelmaske leer;
    Artikelbefehle ohne(leer);
    dialoge.expectMessage(kein_artikel_text);
    ohne.cmd_loesche_DS_Click();
    EXPECT_EQ(this->zeilen_von(id), QStringLiteral("1 1 1 1 1 1 1"));

    // The last of its tables fails: everything deleted before it comes back.
    this->ausfuehren(QStringLiteral("DROP TABLE Artikel_Kundenpreise"));
    // The drop happens before the command, so the check for uses passes and the failure comes in
    // the middle of the delete.
    Artikelmaske m = this->zeigt(id);
    Artikelbefehle b(m);
    dialoge.expectMessage(loeschen_frage, forms::vbYes, loeschen_titel);
    dialoge.expectMessageContaining(loeschen_fehler_text(QString()), forms::vbOK,
                                    artikel_loeschen_titel);
    // The list is searched again even after an error, so that it shows what is really stored.
    EXPECT_TRUE(b.cmd_loesche_DS_Click().liste_suchen);
    // One article exists here, so plain counts do. Each of these rows may already have been
    // deleted when the error came and must be back after the rollback.
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel_Lager")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel_EINZELNE_SN")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel_Bundle_ZUORDNUNGEN")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel")), 1);
    EXPECT_TRUE(dialoge.verify());
}

// --- Save, browse, hints ------------------------------------------------------------------------

TYPED_TEST(ArtikelBefehleDb, SpeichernUndSchliessenNurNachErfolg)
{
    Artikelmaske m;
    // Replaces the search for other articles with the same number or EAN, which this test has no
    // need of.
    m.weiterer_artikel = [](Kennung, const QString &, qint32) {
        return false;
    };
    Artikelbefehle b(m);
    forms::ScriptedDialogs dialoge;
    // Starts a new article with a tax rate of 19, from which the gross price below follows.
    b.cmd_neu_DS_Click(QStringLiteral("19"), QStringLiteral("Hauptlager"));
    m.setzen(feld::Artikel_Bezeichnung, QStringLiteral("Tee 'grün'"));
    // Setting the net price through the mask runs its price rule: 10 * 1.19 gives "11,90" in the
    // gross box.
    m.setzen(feld::VK, QStringLiteral("10"));
    m.setzen(feld::EK, QStringLiteral("1.2.3"));

    // A box that cannot be stored: the message, the window stays open with the input.
    dialoge.expectMessage(QStringLiteral("Im Feld \"EK\" steht \"1.2.3\". Bitte geben Sie dort "
                                         "eine Zahl von -999999,99 bis 999999,99 ein."),
                          forms::vbOK, speichern_titel);
    // Save and close must not close after a refused save, or the input would be lost.
    const Folge offen = b.cmd_SPEICHERN_exit_Click();
    EXPECT_FALSE(offen.schliessen);
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::NEU);
    EXPECT_EQ(m.txtFields.at(feld::EK), QStringLiteral("1.2.3"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Count(*) FROM Artikel")), 0);

    // Correcting the one box is enough; the rest of the input is still in the mask, and the same
    // click now goes through.
    m.setzen(feld::EK, QStringLiteral("4,5"));
    const Folge zu = b.cmd_SPEICHERN_exit_Click();
    EXPECT_TRUE(zu.schliessen);
    EXPECT_TRUE(zu.liste_suchen);
    EXPECT_EQ(zu.tab, tab_liste);
    EXPECT_EQ(m.DATENSATZ_STATUS, Status::RUHE);
    // The mask takes over the new ID as number and as text, so a later command on it finds the
    // stored article.
    ASSERT_GT(m.ARTIKEL_ID, 0);
    EXPECT_EQ(m.ID_Nummer, QString::number(m.ARTIKEL_ID));
    // The boxes show the prepared texts; the save's rewriting ran no price rule.
    EXPECT_EQ(m.txtFields.at(feld::Artikel_Bezeichnung), QStringLiteral("Tee ´grün´"));
    // The caption is made from the stored name with the acute accents, not from the typed one.
    EXPECT_EQ(m.caption, QStringLiteral("Artikelverwaltung [Tee ´grün´]"));
    EXPECT_DOUBLE_EQ(this->wert(m.ARTIKEL_ID, "EK").toDouble(), 4.5);
    // Still the text from the price rule, with comma and two places. Another run started by the
    // rewritten boxes could have changed it.
    EXPECT_EQ(m.txtFields.at(feld::VK_brutto), QStringLiteral("11,90"));
    EXPECT_DOUBLE_EQ(this->wert(m.ARTIKEL_ID, "VK_brutto").toDouble(), 11.9);
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelBefehleDb, BlaetternNurInRuhe)
{
    this->artikel(QStringLiteral("A"));
    this->artikel(QStringLiteral("B"));
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset liste = v.Execute(QStringLiteral("SELECT ID FROM Artikel ORDER BY ID"));
    // While an edit is running the list must not move, since the boxes belong to the article being
    // edited.
    EXPECT_FALSE(Command_weiter_Click(liste, Status::BEARBEITEN));
    EXPECT_EQ(liste.AbsolutePosition(), 1);
    // Moves from the first to the second of the two rows.
    EXPECT_TRUE(Command_weiter_Click(liste, Status::RUHE));
    EXPECT_TRUE(Command_weiter_Click(liste, Status::RUHE)); // past the end
    EXPECT_TRUE(liste.Eof());
    // Already past the end, so there is nothing to move to and the call reports false instead of
    // failing.
    EXPECT_FALSE(Command_weiter_Click(liste, Status::RUHE));
    // From past the end, one step back lands on the last row, position 2, and does not skip it.
    EXPECT_TRUE(Command_zurueck_Click(liste, Status::RUHE));
    EXPECT_EQ(liste.AbsolutePosition(), 2);
    EXPECT_TRUE(Command_zurueck_Click(liste, Status::RUHE));
    EXPECT_TRUE(Command_zurueck_Click(liste, Status::RUHE)); // before the start
    // The same stop as at the end: one step before the start is allowed, the next one is not.
    EXPECT_FALSE(Command_zurueck_Click(liste, Status::RUHE));
    // A recordset that was never opened, as before the first search, is turned down in the same
    // way.
    ado::Recordset zu;
    EXPECT_FALSE(Command_weiter_Click(zu, Status::RUHE));
}

TYPED_TEST(ArtikelBefehleDb, DoppelteEanZeigtAufJedemArtikel)
{
    // A and B share an EAN and C has its own, so the hint must appear on both of the first two and
    // not on the newer one alone.
    const qint32 a = this->artikel(QStringLiteral("A"), QStringLiteral("4001"));
    const qint32 b = this->artikel(QStringLiteral("B"), QStringLiteral("4001"));
    const qint32 c = this->artikel(QStringLiteral("C"), QStringLiteral("4002"));
    for (const qint32 id : {a, b})
        EXPECT_TRUE(weiterer_artikel_mit(Kennung::EAN, QStringLiteral("4001"), id)) << id;
    // The third argument is the article to leave out. C finds no other with its EAN, while 0
    // leaves out none, as for an article not yet stored, and so finds C.
    EXPECT_FALSE(weiterer_artikel_mit(Kennung::EAN, QStringLiteral("4002"), c));
    EXPECT_TRUE(weiterer_artikel_mit(Kennung::EAN, QStringLiteral("4002"), 0));
    EXPECT_TRUE(weiterer_artikel_mit(Kennung::Artikel_Nr, QStringLiteral("A-A"), 0));
    // The helper built the number A-A from the name A, so the article itself is the one match and
    // is left out.
    EXPECT_FALSE(weiterer_artikel_mit(Kennung::Artikel_Nr, QStringLiteral("A-A"), a));

    // Through the mask, as typing into EAN does.
    Artikelmaske m = this->zeigt(b);
    m.setzen(feld::EAN, QStringLiteral("4001"));
    EXPECT_TRUE(m.lbl_EAN_Hinweis);
    // No article has 4003. The hint has to go out again and must not stay on from the entry
    // before.
    m.setzen(feld::EAN, QStringLiteral("4003"));
    EXPECT_FALSE(m.lbl_EAN_Hinweis);
}

} // namespace

namespace {

// The search box after a save, by what it held and the search column.
TEST(ArtikelBefehle, SuchtextNachDemSpeichern)
{
    // SN is left empty on purpose, for the case of a search column whose box holds nothing.
    Artikelfelder a;
    a.at(feld::Artikel_Nr) = QStringLiteral("A-1");
    a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Apfelsaft");
    a.at(feld::EAN) = QStringLiteral("4001234");
    struct Fall
    {
        // Search box content, chosen column and the text expected afterwards.
        const char *suchtext, *spalte, *erwartet;
    };
    // An empty search box takes the saved article's value of the search column, so the new search
    // finds it. ID yields an empty text, and whatever the user typed stays, even a single space.
    const Fall faelle[] = {
        {"", "Artikel_Bezeichnung", "Apfelsaft"},
        {"", "Artikel_Nr", "A-1"},
        {"", "EAN", "4001234"},
        {"", "SN", ""},
        {"", "ID", ""},
        {"Birne", "EAN", "Birne"},
        {" ", "Artikel_Nr", " "},
    };
    // The failure message names both inputs, since the rows of the table share one assertion.
    for (const Fall &f : faelle)
        EXPECT_EQ(
            suchtext_nach_speichern(QString::fromUtf8(f.suchtext), QString::fromUtf8(f.spalte), a),
            QString::fromUtf8(f.erwartet))
            << f.suchtext << " / " << f.spalte;
}

} // namespace
