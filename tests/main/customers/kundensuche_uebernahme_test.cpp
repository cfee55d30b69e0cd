/*
 * Checks that taking over a customer from the search writes exactly the expected values to the
 * window that asked for it, and that the search window itself searches, hands over, closes and
 * stores its settings. Fake receivers stand in for the calling windows and append to one shared
 * log of text lines, so a test can compare a whole sequence of writes. The fixture adds to the
 * stored customers, registers the fakes as the surroundings that the hand-over looks up, and
 * removes them again in TearDown. The first tests call uebernehmen directly with a caller's name
 * and an ID; the later ones drive the real window by text, keys, clicks and menu.
 */
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/suchfehler.h"
#include "tests/main/customers/kundensuche_daten.h"

#include <QTest>

using namespace kundensuche;

namespace {

// Every receiver records what it got, one line per write, in order.
struct Protokoll
{
    QStringList zeilen;
    void operator()(const QString &z) { zeilen << z; }
};

// Keeps a NULL column apart from an empty text in the log, as toString gives an empty string for
// both. A customer without a second name thus shows up as "O'Brien|NULL".
QString variant_text(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// The receiver interface is a template parameter because the transfer form and the shipping label
// share the same txtFields call. The index goes into the line, so a right value in the wrong box
// still fails the comparison.
template<typename Basis> struct Felderprotokoll : Basis
{
    Protokoll &p;
    explicit Felderprotokoll(Protokoll &protokoll)
        : p(protokoll)
    { }
    void txtFields(int index, const QString &text) override
    {
        // The text is filled in last, so a percent sign in a customer's data is not taken for a
        // placeholder.
        p(QStringLiteral("%1=%2").arg(index).arg(text));
    }
};
using FakeFelder = Felderprotokoll<Feldempfaenger>;

// Inherits the constructor and with it the shared log. The ID comes as a plain number here, so
// there is no NULL to tell apart, unlike in the receivers that get a QVariant.
struct FakeVersand : Felderprotokoll<Versandaufkleberempfaenger>
{
    using Felderprotokoll::Felderprotokoll;
    void KUNDEN_ID(qint64 id) override { p(QStringLiteral("KUNDEN_ID=%1").arg(id)); }
};

// The ID arrives as a QVariant and goes through variant_text: a null ID would be logged as
// "KUNDEN_ID=NULL" and not as a line that ends after the equals sign.
struct FakeTerminbuch : Terminbuchempfaenger
{
    Protokoll &p;
    explicit FakeTerminbuch(Protokoll &protokoll)
        : p(protokoll)
    { }
    void txtFields(int index, const QString &text) override
    {
        p(QStringLiteral("%1=%2").arg(index).arg(text));
    }
    void KUNDEN_ID(const QVariant &id) override
    {
        p(QStringLiteral("KUNDEN_ID=") + variant_text(id));
    }
};

struct FakeLagerverkauf : Lagerverkaufempfaenger
{
    Protokoll &p;
    explicit FakeLagerverkauf(Protokoll &protokoll)
        : p(protokoll)
    { }
    void txtFields(int index, const QString &text) override
    {
        p(QStringLiteral("%1=%2").arg(index).arg(text));
    }
    void KUNDEN_ID(const QVariant &id) override
    {
        p(QStringLiteral("KUNDEN_ID=") + variant_text(id));
    }
    void Combo_Verkauf_Rechnung_ZAHLUNG_Ziel(const Zahlungsziel &z) override
    {
        // The three values are filled in by one call, so a percent sign in the text does not
        // disturb the tooltip. QColor::name gives the form #rrggbb in lower case, and the expected
        // colours must be written the same way.
        p(QStringLiteral("Ziel=%1|%2|%3").arg(z.text, z.hintergrund.name(), z.tooltip));
    }
    // Logged as a line of its own, so that the expected list can demand this call after the last
    // value.
    void kunde_uebernommen() override { p(QStringLiteral("uebernommen")); }
};

// The till gets the customer in one call. Empty parts stay in the joined line, so the position of
// a value can be checked: Schulz without picture and second name gives three bars in a row before
// the street.
struct FakeKasse : Kassenempfaenger
{
    Protokoll &p;
    explicit FakeKasse(Protokoll &protokoll)
        : p(protokoll)
    { }
    void kunde_uebernehmen(const Kassenkunde &k) override
    {
        p(QStringList {k.Kunde, k.Kunde_ID, k.Bild1, k.lbl_name2, k.lbl_Strasse, k.lbl_Ort}.join(
            u'|'));
    }
};

struct FakeTicket : Ticketempfaenger
{
    Protokoll &p;
    explicit FakeTicket(Protokoll &protokoll)
        : p(protokoll)
    { }
    void kunde_uebernehmen(const Ticketkunde &k) override
    {
        // The name and the picture path are plain strings, so a missing picture is logged as
        // nothing after the last bar; just the ID can appear as NULL.
        p(k.Kunde_Suche + u'|' + variant_text(k.KUNDE_ID) + u'|' + k.Kunde_Bild_Pfad);
    }
};

struct FakeSchnellwahl : Schnellwahlempfaenger
{
    Protokoll &p;
    explicit FakeSchnellwahl(Protokoll &protokoll)
        : p(protokoll)
    { }
    void kunde_uebernehmen(const QString &name, const QString &id) override { p(name + u'|' + id); }
};

struct FakeTexteditor : Texteditorempfaenger
{
    Protokoll &p;
    // Keeps the whole recipient of the last hand-over, as the log line holds just the two names.
    // It is empty until a hand-over has taken place, so a test must check it before reading from
    // it.
    std::optional<Briefempfaenger> brief;
    explicit FakeTexteditor(Protokoll &protokoll)
        : p(protokoll)
    { }
    void kunde_uebernehmen(const Briefempfaenger &b) override
    {
        brief = b;
        p(variant_text(b.Name1) + u'|' + variant_text(b.Name2));
    }
};

struct FakeVorlagen : Vorlagenempfaenger
{
    Protokoll &p;
    explicit FakeVorlagen(Protokoll &protokoll)
        : p(protokoll)
    { }
    void ID_Nummer(qint64 id) override { p(QString::number(id)); }
};

struct FakeKundenfenster : Kundenfensterempfaenger
{
    Protokoll &p;
    explicit FakeKundenfenster(Protokoll &protokoll)
        : p(protokoll)
    { }
    void kunde_zeigen(qint64 id) override { p(QString::number(id)); }
};

template<typename Art> class Uebergabetest : public kundensuchetest::Kundendaten<Art>
{
protected:
    // The rows of the base class must exist first, because the updates below address them by
    // customer number. Customer 1005 is not touched and keeps its NULL columns, which the cases
    // with few writes rely on.
    void daten_anlegen() override
    {
        kundensuchetest::Kundendaten<Art>::daten_anlegen();
        // Meier: delivery address, bank, picture, payment term; Schulz: term 0.
        ASSERT_TRUE(
            Public::Datenbank_schreiben(
                QStringLiteral("UPDATE Kunden SET Name2 = 'GmbH', Land = 'DE', Tel1 = '030 1', "
                               "E_Mail = 'm@x.de', Bild1 = '/b/m.png', Name_Liefer_Adr = 'Lager', "
                               "Name2_Liefer_Adr = 'Tor 2', PLZ_Liefer_Adr = '12345', "
                               "Ort_Liefer_Adr = 'Potsdam', Land_Liefer_Adr = 'DE', Kto_Inhaber = "
                               "'M. Meier', KTO = '123', BLZ = '10010010', Bankname = '', "
                               "Kunde_Info1 = 'Stammkunde', Kunde_Zahlung_ZIEL = 14, "
                               "Kunde_Zahlung_ZIEL_Hinweis = 'netto' WHERE Ku_NR = 1001"))
                .isEmpty());
        // Zero and the empty text are stored values here, not NULL. The cases for 1002 depend on
        // that: a term of 0 arrives in the sales window as the default 07 on white, without a
        // tooltip.
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("UPDATE Kunden SET Kunde_Zahlung_ZIEL = 0, Kto_Inhaber = "
                                       "'' WHERE Ku_NR = 1002"))
                        .isEmpty());
        // The functions capture the fixture and return pointers to its members, so this set of
        // surroundings is valid just as long as the fixture lives.
        Umgebung u;
        u.terminbuch = [this] {
            return &terminbuch;
        };
        u.konfiguration_schnellwahl = [this] {
            return &schnellwahl;
        };
        u.kasse = [this] {
            return &kasse;
        };
        u.ticketverwaltung = [this] {
            return &ticket;
        };
        u.lagerverkauf = [this] {
            return &lagerverkauf;
        };
        u.versandaufkleber = [this] {
            return &versand;
        };
        u.texteditor = [this] {
            return &texteditor;
        };
        u.ueberweisung = [this] {
            return &ueberweisung;
        };
        u.default_texte = [this] {
            return &vorlagen;
        };
        u.kundenverwaltung = [this] {
            return &kundenfenster;
        };
        umgebung_setzen(u);
        kunden::KundenverwaltungUmgebung k;
        // The question about the right goes into the same log as the writes, so a test sees that
        // it comes before the customer window is called. The answer is read at the moment of the
        // question, so a test can still change recht_erteilt after the setup.
        k.recht_pruefen = [this](const QString &recht) {
            p(QStringLiteral("Recht ") + recht);
            return recht_erteilt;
        };
        kunden::kundenverwaltung_umgebung_setzen(k);
    }

    void TearDown() override
    {
        // Must happen before the fixture is destroyed, as the functions set in daten_anlegen point
        // into it and a later hand-over would call fakes that no longer exist.
        umgebung_setzen({});
        kunden::kundenverwaltung_umgebung_setzen({});
        // The letter values are global. Left as they are, they would show the next test a customer
        // it never took over.
        textvariablen() = {};
        kundensuchetest::Kundendaten<Art>::TearDown();
    }

    // Declared before the fakes that hold a reference to it, so it is built before them and
    // destroyed after them.
    Protokoll p;
    FakeTerminbuch terminbuch {p};
    FakeSchnellwahl schnellwahl {p};
    FakeKasse kasse {p};
    FakeTicket ticket {p};
    FakeLagerverkauf lagerverkauf {p};
    FakeVersand versand {p};
    FakeTexteditor texteditor {p};
    FakeFelder ueberweisung {p};
    FakeVorlagen vorlagen {p};
    FakeKundenfenster kundenfenster {p};
    bool recht_erteilt = true;
};

// The tests of this suite run once for each type in Datenbankarten. The fixture is then a
// dependent base class, so its members must be reached through this->.
TYPED_TEST_SUITE(Uebergabetest, Datenbankarten, Artname);

struct Uebergabefall
{
    const char *aufrufer;
    // The readable number of the test row. The hand-over itself takes the ID, which the test looks
    // up with id_von.
    int ku_nr;
    Ergebnis ergebnis;
    // True when the caller's name stays registered, so that the next search writes to the same
    // window. An unknown caller keeps its registration too.
    bool registrierung_bleibt;
    // Order matters where one box is written twice: in the transfer case box 2 first gets "Meier"
    // and then the account holder "M. Meier", and the later write is the one that stays.
    QStringList geschrieben; // %ID stands for the customer's ID
};

// Each caller kind gets exactly its writes, in order; NULL columns are not written to controls.
TYPED_TEST(Uebergabetest, JederAufruferBekommtSeineWerteInDerReihenfolge)
{
    const QString gelb = QStringLiteral("#ffff00"), weiss = QStringLiteral("#ffffff");
    // Box 102 is first emptied and then gets the picture's path if there is one. For 1005 just the
    // emptying remains, so the picture of a customer shown before cannot stay. Indexes missing
    // from a list are columns that are NULL, such as box 1 of the delivery label, as no delivery
    // street is stored. Postcode and place are joined by one space for the till but by two for the
    // labels; with both missing, the till gets a single space.
    const QVector<Uebergabefall> faelle = {
        {"Terminbuch",
         1001,
         Ergebnis::uebergeben,
         false,
         {"106=Herr", "107=Meier", "108=GmbH", "KUNDEN_ID=%ID", "102=", "102=/b/m.png",
          "109=Hauptstr. 1", "110=10115", "111=Berlin", "112=DE", "113=m@x.de", "114=030 1"}},
        {"Terminbuch",
         1005,
         Ergebnis::uebergeben,
         false,
         {"107=O'Brien", "KUNDEN_ID=%ID", "102=", "110=50667", "111=Köln"}},
        {"Konfiguration_Kasse_SCHNELLWAHL", 1001, Ergebnis::uebergeben, true, {"Meier|%ID"}},
        {"Kasse",
         1001,
         Ergebnis::uebergeben,
         false,
         {"Meier|%ID|/b/m.png|GmbH|Hauptstr. 1|10115 Berlin"}},
        {"Kasse", 1002, Ergebnis::uebergeben, false, {"Schulz|%ID|||Meisenweg 5| "}},
        {"Ticketverwaltung", 1002, Ergebnis::uebergeben, false, {"Schulz|%ID|"}},
        {"Lagerverkauf",
         1001,
         Ergebnis::uebergeben,
         false,
         {"106=Herr",
          "107=Meier",
          "108=GmbH",
          "KUNDEN_ID=%ID",
          "102=",
          "102=/b/m.png",
          "109=Hauptstr. 1",
          "110=10115",
          "111=Berlin",
          "112=DE",
          "113=m@x.de",
          "114=030 1",
          "116=Lager",
          "117=Tor 2",
          "119=12345",
          "120=Potsdam",
          "121=DE",
          "103=Stammkunde",
          "Ziel=14|" + gelb
              + "|Kunde hat individuelle Zahlungsfrist in seinen Finanzen EInstellungen "
                "hinterlegt...",
          "uebernommen"}},
        {"Lagerverkauf",
         1002,
         Ergebnis::uebergeben,
         false,
         {"107=Schulz", "KUNDEN_ID=%ID", "102=", "109=Meisenweg 5", "Ziel=07|" + weiss + "|",
          "uebernommen"}},
        {"Versandaufkleber",
         1001,
         Ergebnis::uebergeben,
         false,
         {"0=Meier", "6=GmbH", "1=Hauptstr. 1", "2=10115  Berlin", "3=DE", "4=030 1",
          "KUNDEN_ID=%ID"}},
        {"Versandaufkleber_Liefer",
         1001,
         Ergebnis::uebergeben,
         false,
         {"0=Lager", "6=Tor 2", "2=12345  Potsdam", "3=DE", "KUNDEN_ID=%ID"}},
        {"Texteditor", 1005, Ergebnis::uebergeben, false, {"O'Brien|NULL"}},
        // The bank name goes in after the bank code, the stored empty one included.
        {"Ueberweisung",
         1001,
         Ergebnis::uebergeben,
         false,
         {"1=Meier", "2=Meier", "10=%ID", "0=1001", "2=M. Meier", "3=123", "4=10010010", "5="}},
        // an empty account holder leaves the customer's name as the payee
        {"Ueberweisung",
         1002,
         Ergebnis::uebergeben,
         false,
         {"1=Schulz", "2=Schulz", "10=%ID", "0=1002"}},
        {"Default_Texte_Uebersicht", 1002, Ergebnis::uebergeben, true, {"%ID"}},
        {"", 1002, Ergebnis::im_kundenfenster, true, {"Recht PW_Kundenverwaltung", "%ID"}},
        // Names are compared exactly.
        {"kasse", 1001, Ergebnis::unbekannter_aufrufer, true, {}},
    };
    for (const Uebergabefall &f : faelle) {
        // All cases run in one test, so a failure must name the caller and the customer it belongs
        // to.
        SCOPED_TRACE(QStringLiteral("%1 / %2")
                         .arg(QString::fromLatin1(f.aufrufer))
                         .arg(f.ku_nr)
                         .toStdString());
        // The log and the letter values outlive a case. Without the reset a case would see the
        // lines of the one before, and the check of TV_Name1 at the end could pass on an old name.
        this->p.zeilen.clear();
        textvariablen() = {};
        const qint64 id = this->id_von(f.ku_nr);
        const Ergebnis e = uebernehmen(QString::fromLatin1(f.aufrufer), id);
        EXPECT_EQ(e, f.ergebnis);
        // The answer depends on caller and result together, so the result just returned is passed
        // on: "Kasse" with uebergeben gives false, "kasse" with unbekannter_aufrufer gives true.
        EXPECT_EQ(registrierung_bleibt(QString::fromLatin1(f.aufrufer), e), f.registrierung_bleibt);
        QStringList erwartet = f.geschrieben;
        // The database assigns the IDs, so the placeholder can be filled in just now. It is done
        // on a copy because replaceInStrings changes the list in place.
        erwartet.replaceInStrings(QStringLiteral("%ID"), QString::number(id));
        // Compared as one text, so a missing, extra or swapped line fails and the message shows
        // both sequences in full.
        EXPECT_EQ(this->p.zeilen.join(u'\n'), erwartet.join(u'\n'));
        // Every take-over sets the shared letter values, whichever caller.
        EXPECT_EQ(textvariablen().TV_Name1.toString(),
                  Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden "
                                                           "WHERE ID = ?"),
                                            {id}));
    }
}

// Takes over Meier for the text editor and follows the values to both places they reach: the
// global letter values and the recipient handed to the editor. Columns without a value must arrive
// there as null.
TYPED_TEST(Uebergabetest, TextvariablenUndBriefwerteBehaltenNull)
{
    ASSERT_EQ(uebernehmen(QStringLiteral("Texteditor"), this->id_von(1001)), Ergebnis::uebergeben);
    const Textvariablen &t = textvariablen();
    EXPECT_EQ(t.TV_Uebergabe.toString(), QStringLiteral("/b/m.png"));
    EXPECT_EQ(t.TV_Kunde_Spalte22.toString(), QStringLiteral("Lager"));
    EXPECT_EQ(t.TV_Kunde_Wert_53.toString(), QStringLiteral("12345"));
    EXPECT_EQ(t.TV_Kunde_Wert_56.toString(), QStringLiteral("Potsdam"));
    EXPECT_EQ(t.TV_Kunde_Wert_54.toString(), QStringLiteral("DE"));
    EXPECT_EQ(t.TV_Kunde_Wert_61.toString(), QStringLiteral("Anna"));
    EXPECT_EQ(t.TV_Kunde_Wert_62.toInt(), 14);
    EXPECT_EQ(t.TV_Kunde_Wert_63.toString(), QStringLiteral("netto"));
    // isNull is asked and not the text, as toString would give an empty string for NULL and for an
    // empty column alike.
    EXPECT_TRUE(t.TV_Kunde_Spalte24.isNull()); // Anrede_Liefer_Adr
    // Must stop the test when no recipient has arrived, because the lines below read from the
    // optional.
    ASSERT_TRUE(this->texteditor.brief);
    EXPECT_EQ(this->texteditor.brief->KUNDE_ID.toLongLong(), this->id_von(1001));
    EXPECT_EQ(this->texteditor.brief->Kundenberater.toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(this->texteditor.brief->Tel2.isNull());
}

// Goes through three take-overs that end without a hand-over: no record chosen, a record that has
// vanished, and a right that is refused. They share one log, which is checked at the end.
TYPED_TEST(Uebergabetest, KeinDatensatzGeloeschterKundeUndVerweigertesRecht)
{
    // Each expected message has to be queued before the call that raises it.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                          forms::vbOK, QStringLiteral("Abbruch"));
    EXPECT_EQ(uebernehmen(QStringLiteral("Kasse"), 0), Ergebnis::kein_datensatz);

    // Deleted at another workstation after the search: nothing is written anywhere.
    const qint64 weg = this->id_von(1005);
    // The ID has to be fetched before this, as the row can no longer be looked up by its number
    // afterwards.
    ASSERT_TRUE(
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Kunden WHERE ID = ?"), {weg})
            .isEmpty());
    dialoge.expectMessage(QStringLiteral("Der gewählte Kunde ist nicht mehr vorhanden. Bitte "
                                         "suchen Sie erneut."),
                          forms::vbOK, QStringLiteral("Abbruch"));
    EXPECT_EQ(uebernehmen(QStringLiteral("Kasse"), weg), Ergebnis::nicht_gefunden);
    // Covers the attempt with ID 0 above as well: neither of the two has touched the letter
    // values.
    EXPECT_TRUE(textvariablen().TV_Name1.isNull());

    // No caller and the right refused: the customer window is not asked.
    this->recht_erteilt = false;
    // A null string counts as no caller, just as the empty string does in the table of cases.
    EXPECT_EQ(uebernehmen(QString(), this->id_von(1001)), Ergebnis::verweigert);
    // The log was not cleared since the start, so this single line also proves that the two failed
    // attempts wrote nothing to the till.
    EXPECT_EQ(this->p.zeilen, (QStringList {"Recht PW_Kundenverwaltung"}));
    EXPECT_TRUE(dialoge.verify());
}

// 40000 does not fit into a signed 16-bit number, whose largest value is 32767. A step that
// narrowed the ID would turn it into -25536 or fail.
TYPED_TEST(Uebergabetest, IdUeber32767ErreichtDieTextvorlagen)
{
    ASSERT_TRUE(Public::Datenbank_schreiben(
                    QStringLiteral("INSERT INTO Kunden (ID, Name) VALUES (40000, 'Groß')"))
                    .isEmpty());
    EXPECT_EQ(uebernehmen(QStringLiteral("Default_Texte_Uebersicht"), 40000), Ergebnis::uebergeben);
    EXPECT_EQ(this->p.zeilen, QStringList {QStringLiteral("40000")});
    EXPECT_EQ(textvariablen().TV_Name1.toString(), QStringLiteral("Groß"));
}

// Needs no database, because the list of columns is static. What is not in that list does not get
// into the data handed over.
TEST(KundendatenOhneDatenbank, LoginPwWirdNieGelesen)
{
    // Case is ignored because another spelling of the name would still select the same column.
    EXPECT_FALSE(Kundendaten::spalten().contains(QStringLiteral("Login_PW"), Qt::CaseInsensitive));
    EXPECT_EQ(Kundendaten::spalten().first(), QStringLiteral("ID"));
}

// --- The window -------------------------------------------------------------------------------

TYPED_TEST(Uebergabetest, FensterUebergibtUndLoeschtDieRegistrierung)
{
    // The registration is static: it is made before the window exists and can still be read after
    // the window has closed.
    KundenSuche::UEBERGABE_VON_Fenster(QStringLiteral("Kasse"));
    KundenSuche *suche = forms::instance<KundenSuche>();
    suche->txt_Suchstring->setText(QStringLiteral("schulz"));
    // Setting the text is enough to run the search; box 0 then holds the ID of the current row.
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von(1002)));
    suche->grdDataGrid->setFocus();
    // Return in the grid takes over the current row, like the button used further down.
    QTest::keyClick(suche->grdDataGrid, Qt::Key_Return);
    // value(0) gives an empty string when nothing was logged, so a missing hand-over fails here
    // without reading past the end of the list. The section cuts out the name before the first
    // bar.
    EXPECT_EQ(this->p.zeilen.value(0).section(u'|', 0, 0), QStringLiteral("Schulz"));
    EXPECT_EQ(KundenSuche::Aufrufer_Fenster(), QString());
    // Lets the pending events run, so that closing is complete before the next check. The pointer
    // must not be used after this and is fetched anew below.
    QTest::qWait(0);
    EXPECT_FALSE(forms::isInstanceLoaded<KundenSuche>());

    // The settings window keeps its registration: a search opened later writes there again.
    KundenSuche::UEBERGABE_VON_Fenster(QStringLiteral("Konfiguration_Kasse_SCHNELLWAHL"));
    // Searches the given column for the value and hands the customer over without a user picking a
    // row.
    EXPECT_TRUE(kunde_direkt_uebernehmen(QStringLiteral("Konfiguration_Kasse_SCHNELLWAHL"),
                                         QStringLiteral("Name"), QStringLiteral("Meier")));
    QTest::qWait(0);
    EXPECT_EQ(this->p.zeilen.last(), QStringLiteral("Meier|%1").arg(this->id_von(1001)));
    EXPECT_EQ(KundenSuche::Aufrufer_Fenster(), QStringLiteral("Konfiguration_Kasse_SCHNELLWAHL"));
    suche = forms::instance<KundenSuche>();
    suche->txt_Suchstring->setText(QStringLiteral("O'Brien"));
    suche->cmd_uebernehmen->click();
    // The log keeps growing in this test, so the newest line is the one to look at.
    EXPECT_EQ(this->p.zeilen.last(), QStringLiteral("O'Brien|%1").arg(this->id_von(1005)));
    QTest::qWait(0);

    // The menu entry of the window clears it; the customer window shows the current customer.
    suche = forms::instance<KundenSuche>();
    suche->txt_Suchstring->setText(QStringLiteral("Meier"));
    suche->Mnu_Kundenverwaltung_oeffnen->trigger();
    // Just the ID, written by the customer window. Had the registration still been in force, the
    // line would be the settings window's "Meier|" and the ID.
    EXPECT_EQ(this->p.zeilen.last(), QString::number(this->id_von(1001)));
    EXPECT_EQ(KundenSuche::Aufrufer_Fenster(), QString());
    // Unlike a take-over, this menu entry leaves the search open, so the test has to close it
    // itself.
    EXPECT_TRUE(suche->isLoaded());
    suche->Unload();
    QTest::qWait(0);
}

// A search the database refuses keeps the list of the search before and says so; the log gets
// the engine's words.
TYPED_TEST(Uebergabetest, FehlgeschlageneSucheBehaeltDieListeUndSagtEs)
{
    KundenSuche *suche = forms::instance<KundenSuche>();
    // A search that works comes first, so that there is a list with one row that the refused
    // search could lose.
    suche->txt_Suchstring->setText(QStringLiteral("schulz"));
    ASSERT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von(1002)));
    ASSERT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("angezeigte Kunden: 1"));
    // The function sums up what the window shows as one text, the count and the ID of the current
    // row, so that a change in either can be noticed.
    suchfehlertest::abgelehnte_suche_pruefen(
        suche->txt_Suchstring, QStringLiteral("meier"), QStringLiteral("Kunden"),
        QStringLiteral("KundenSuche"), [suche]() -> QString {
            return suche->lbl_Anzahl_DS->text() + u'|' + suche->txtFields(0)->text();
        });
    suche->Unload();
    QTest::qWait(0);
}

TYPED_TEST(Uebergabetest, FensterLaedtUndSpeichertSeineEinstellungenNurWennGewollt)
{
    const QString s = kundensuche::sektion;
    // The settings must be in place before the window is created, as it reads them while loading.
    // The empty column name makes it fall back to ALLE.
    Public::config_ini_schreiben(s, QStringLiteral("Combo_suche_in_Spalte"), QString());
    Public::config_ini_schreiben(s, QStringLiteral("Check_kundenberater"), QStringLiteral("10"));
    Public::config_ini_schreiben(s, QStringLiteral("Combo_Ku_Status_suche"),
                                 QStringLiteral("inaktiv"));
    Public::config_ini_schreiben(s, QStringLiteral("txt_Suchstring"), QString());
    // Replaces the surroundings set by the fixture. The operator is Bert here, and the ticked
    // adviser filter limits the search to his customers.
    kunden::KundenverwaltungUmgebung k;
    k.bediener_name = [] {
        return QStringLiteral("Bert");
    };
    kunden::kundenverwaltung_umgebung_setzen(k);

    KundenSuche *suche = forms::instance<KundenSuche>();
    EXPECT_EQ(suche->Combo_suche_in_Spalte->currentText(), QStringLiteral("ALLE"));
    EXPECT_TRUE(suche->Check_kundenberater->isChecked());
    EXPECT_EQ(suche->Combo_Ku_Status_suche->currentText(), QStringLiteral("inaktiv"));
    // Loading the stored status selects it without narrowing the list: VIP can still be chosen.
    EXPECT_GE(suche->Combo_Ku_Status_suche->findText(QStringLiteral("VIP")), 0);
    // The first search used the stored status and the operator: Schulz only.
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von(1002)));
    // The status is bound as a value, as the last one, and not written into the statement.
    EXPECT_EQ(suche->letzte_abfrage().werte.last(), QVariant(QStringLiteral("inaktiv")));

    // Header clicks on two columns: the second sorts descending.
    Q_EMIT suche->grdDataGrid->HeadClick(3);
    Q_EMIT suche->grdDataGrid->HeadClick(8);
    EXPECT_EQ(suche->steuerung().sortier_spalte, QStringLiteral("Ort"));
    EXPECT_EQ(suche->steuerung().sortier_richtung, QStringLiteral("rückwärts"));

    // Typing and changing the filters without a click into the search box stores nothing.
    suche->txt_Suchstring->setText(QStringLiteral("neu"));
    suche->Check_kundenberater->click();
    suche->Unload();
    QTest::qWait(0);
    // Still the old values, although the box was unticked and "neu" was typed before closing.
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("Check_kundenberater")),
              QStringLiteral("10"));
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("txt_Suchstring")), QString());

    // A column picked: everything is stored on closing.
    suche = forms::instance<KundenSuche>();
    suche->Combo_suche_in_Spalte->setListIndex(
        suche->Combo_suche_in_Spalte->findText(QStringLiteral("Ort")));
    suche->txt_Suchstring->setText(QStringLiteral("Köln"));
    // The window has loaded the stored 10 and is ticked again, so this click unticks it, and
    // closing writes 0.
    suche->Check_kundenberater->click();
    suche->Combo_Ku_Status_suche->setEditText(QString());
    // With the loaded filters just Schulz was found. The text was set before the filters were
    // changed, so this hit also shows that a changed filter runs the search again.
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von(1005)));
    suche->Unload();
    QTest::qWait(0);
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("Combo_suche_in_Spalte")),
              QStringLiteral("Ort"));
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("txt_Suchstring")),
              QStringLiteral("Köln"));
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("Check_kundenberater")),
              QStringLiteral("0"));
    EXPECT_EQ(Public::config_ini_lesen(s, QStringLiteral("Combo_Ku_Status_suche")), QString());
}

} // namespace
