/*
 * Pins down the bytes sent to the customer display, cash drawer and receipt printer over serial
 * ports. The first tests compare what the command functions return with hex tables and need no
 * port. The tests on GeraeteAmPty then run SerielleGeraete and Bondrucker against one end of a
 * pseudo-terminal pair and read or answer on the other end, so opening, closing, waiting and error
 * reports are covered too. Settings reach the devices through config.ini or straight through
 * werte(), and must be in place before the call that uses them. The global working path is swapped
 * for a temporary folder during each of those tests.
 */
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/till/geraete_befehle.h"
#include "main/till/geraete_seriell.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/serial/ptypaar.h"

#include <QFile>
#include <QTimer>
#include <memory>

namespace {

// Blanks are only for reading the tables: "1B 52 02" becomes three bytes. An empty text gives an
// empty array, which the drawer cases use for a missing reply.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Joins the writes with a bar, so the split into writes is compared as well as the bytes: {1B 64
// 03}, {1B 69} gives "1B 64 03 | 1B 69", while the same five bytes in one write give a text
// without the bar.
QString hexText(const QList<QByteArray> &schreibvorgaenge)
{
    QStringList teile;
    for (const QByteArray &b : schreibvorgaenge)
        teile << QString::fromLatin1(b.toHex(' ').toUpper());
    return teile.join(QStringLiteral(" | "));
}

// --- Customer display ---------------------------------------------------------------------------

struct DisplayFall
{
    const char *name;
    const char *modell;
    const char *zeile1;
    const char *zeile2;
    // Characters per display line. Both lines go out in one write, so the expected line write is
    // twice this long: 40 characters for a width of 20.
    int breite;
    // Each write as hex, writes separated by "|"; the line write as text after "T:".
    QStringList erwartet;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// output instead of a dump of the struct's bytes.
void PrintTo(const DisplayFall &f, std::ostream *os)
{
    *os << f.name;
}

class Displaybefehle : public ::testing::TestWithParam<DisplayFall>
{
};

TEST_P(Displaybefehle, SchreibtBefehleUndZeilenByteGenau)
{
    const DisplayFall &f = GetParam();
    QList<QByteArray> erwartet;
    // Blanks after "T:" belong to the expected padding and must stay in the tables. Expected
    // umlauts are given as hex, because their byte depends on the model.
    for (const QString &teil : f.erwartet)
        erwartet << (teil.startsWith(QLatin1String("T:")) ? teil.mid(2).toLatin1()
                                                          : hex(teil.toLatin1().constData()));
    const auto geschrieben = geraete::kundendisplay_schreibvorgaenge(
        QString::fromUtf8(f.modell), QString::fromUtf8(f.zeile1), QString::fromUtf8(f.zeile2),
        f.breite);
    EXPECT_EQ(hexText(geschrieben), hexText(erwartet));
}

// An Epson model, or an empty model name, gets three set-up writes before the text, and 0C 12 in
// addition when both lines are empty. The other models here get the text alone. Umlauts differ in
// the same way: for Epson "ö" leaves as 7C and "ß" as 7E, for the others as their CP1252 bytes F6
// and DF. Short lines are padded to the width and long ones cut, so "1234567890" at width 4 leaves
// as "1234".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Displaybefehle,
    ::testing::Values(
        DisplayFall {"EpsonKurzeZeilen",
                     "EPSON DM-110 oder kompatibel",
                     "Preis: 1,99",
                     "Gesamt: 12,50",
                     20,
                     {"1B 52 02", "1F 43 00", "0B", "T:Preis: 1,99         Gesamt: 12,50       "}},
        DisplayFall {
            "OhneModellWieEpson", "", "A", "B", 4, {"1B 52 02", "1F 43 00", "0B", "T:A   B   "}},
        DisplayFall {"EpsonBeideLeerLoescht",
                     "EPSON DM-110 oder kompatibel",
                     "",
                     "",
                     3,
                     {"1B 52 02", "1F 43 00", "0B", "0C 12", "T:      "}},
        DisplayFall {"BlankerTextBeideLeer",
                     "anderes ein/mehrzeiliges Kundendisplay",
                     "",
                     "",
                     3,
                     {"T:      "}},
        DisplayFall {"EpsonUmlaute",
                     "EPSON DM-110 oder kompatibel",
                     "Größe",
                     "ÄÖÜäöüß",
                     7,
                     {"1B 52 02", "1F 43 00", "0B", "47 72 7C 7E 65 20 20 5B 5C 5D 7B 7C 7D 7E"}},
        DisplayFall {"BlankerTextUmlauteAlsCp1252",
                     "deaktiviert",
                     "Größe",
                     "",
                     5,
                     {"47 72 F6 DF 65 20 20 20 20 20"}},
        DisplayFall {
            "LangeZeileWirdGekuerzt", "---", "1234567890", "abcdefgh", 4, {"T:1234abcd"}}));

TEST(Lauftext, IntervallNachGeschwindigkeit)
{
    // 6 and 1500 pass through as the interval itself, -1 selects 2500, and the remaining values
    // here (5, 0, -2) fall back to 500.
    const std::pair<int, int> faelle[] = {{6, 6},   {1500, 1500}, {5, 500},
                                          {0, 500}, {-1, 2500},   {-2, 500}};
    for (const auto &[geschwindigkeit, intervall] : faelle)
        EXPECT_EQ(geraete::lauftext_intervall(geschwindigkeit), intervall) << geschwindigkeit;
    // The idle line is padded but not cut: "Willkommen" keeps its ten characters at width 4,
    // unlike a line sent through kundendisplay_schreibvorgaenge.
    EXPECT_EQ(geraete::leerlaufzeile(QStringLiteral("Willkommen"), 4),
              QStringLiteral("Willkommen"));
    EXPECT_EQ(geraete::leerlaufzeile(QStringLiteral("Hi"), 4), QStringLiteral("Hi  "));
}

// --- Cash drawer
// ----------------------------------------------------------------------------------

TEST(Kassenladebefehle, OeffnenUndAbfrageJeAnschluss)
{
    struct Fall
    {
        int anschluss;
        const char *oeffnen;
        const char *abfrage;
        // Whether the till may expect a reply to the query. It is false for connection 4, whose
        // query is the same two bytes as its open command.
        bool antwort;
    };
    // Connection 3 has its own five-byte open command but shares the query 1B 3A with connection
    // 1, so the query bytes alone do not tell the two apart.
    const Fall faelle[] = {
        {1, "1B 34", "1B 3A", true},
        {2, "1B 35", "1B 3B", true},
        {3, "1B 70 00 3C 78", "1B 3A", true},
        {4, "1B 00", "1B 00", false},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(geraete::kassenlade_oeffnen_befehl(f.anschluss), hex(f.oeffnen)) << f.anschluss;
        EXPECT_EQ(geraete::kassenlade_abfrage_befehl(f.anschluss), hex(f.abfrage)) << f.anschluss;
        EXPECT_EQ(geraete::kassenlade_abfrage_mit_antwort(f.anschluss), f.antwort) << f.anschluss;
    }
}

TEST(Kassenladeantwort, StatusAusDerAntwort)
{
    struct Fall
    {
        const char *antwort;
        // nullopt and an empty string are different results. An empty string is a status that
        // replaces the stored one; nullopt means the reply was not recognised, and the stored
        // status then stays, as the device test below shows.
        std::optional<QString> status;
    };
    // The third byte decides: 42 is open, 41 closed, another value gives the empty status, and a
    // fourth byte changes nothing. A wrong first byte (00) or second byte (36) gives nullopt. A
    // reply of fewer than three bytes, even none, counts as closed.
    const Fall faelle[] = {
        {"1B 34 42", geraete::status_offen},
        {"1B 35 41", geraete::status_geschlossen},
        {"1B 34 43", QString()},
        {"1B 35 42 41", geraete::status_offen},
        {"00 34 42", std::nullopt},
        {"1B 36 42", std::nullopt},
        {"1B 34", geraete::status_geschlossen},
        {"", geraete::status_geschlossen},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(geraete::kassenlade_antwort_auswerten(hex(f.antwort)), f.status) << f.antwort;
}

// --- Receipt printer ----------------------------------------------------------------------------

TEST(Bonbefehle, StartUndEndeJeModell)
{
    struct Fall
    {
        const char *modell;
        const char *vorher;
        const char *nachher;
    };
    // The model is found as a part of the name and with exact case: "Epson TMT 88 II" is treated
    // as TMT 88, while "tmt 88" falls to the default. A name holding both TMT 88 and TMU 950 gets
    // the TMU 950 sequence. Unknown and empty names get both cut commands, one after the other.
    const Fall faelle[] = {
        {"TMU 950", "1B 74 00 | 1B 52 00 | 1B 7A 31",
         "1B 64 03 | 1B 64 03 | 1B 64 03 | 1B 64 03 | 1B 69"},
        {"TMJ 7500", "", "1D 56 42 00"},
        {"TMT 80", "", "1B 64 03 | 1B 69"},
        {"TMT 88", "", "1B 64 03 | 1B 69"},
        {"Epson TMT 88 II", "", "1B 64 03 | 1B 69"},
        {"TMT 88 oder TMU 950", "1B 74 00 | 1B 52 00 | 1B 7A 31",
         "1B 64 03 | 1B 64 03 | 1B 64 03 | 1B 64 03 | 1B 69"},
        {"anderer Drucker", "", "1B 69 | 1D 56 42 00"},
        {"", "", "1B 69 | 1D 56 42 00"},
        {"tmt 88", "", "1B 69 | 1D 56 42 00"},
    };
    const QString text = QStringLiteral("Summe 12,50 Euro\r\nGroesse\r");
    // The function adds CR LF behind the text and leaves the text's own final CR alone, so the
    // write ends in 0D 0D 0A.
    const QString textHex =
        QString::fromLatin1(text::toCp1252(text + QStringLiteral("\r\n")).toHex(' ').toUpper());
    for (const Fall &f : faelle) {
        QString erwartet = QString::fromLatin1(f.vorher);
        // The bar goes in only when there are set-up writes; a model without them starts directly
        // with the text.
        erwartet += (erwartet.isEmpty() ? QString() : QStringLiteral(" | ")) + textHex
            + QStringLiteral(" | ") + QString::fromLatin1(f.nachher);
        EXPECT_EQ(hexText(geraete::bon_schreibvorgaenge(QString::fromLatin1(f.modell), text)),
                  erwartet)
            << f.modell;
    }
}

// --- The devices on pseudo-terminals ------------------------------------------------------------

// config.ini in a fresh program folder, the log in it, COM3 on end a of a socat pair; the test
// plays the device on end b.
class GeraeteAmPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        // The former path is kept for TearDown. From here on config.ini and the error log are read
        // and written in this test's own folder.
        arbeitspfad_ = std::exchange(Hauptfenster::Global_Arbeitspfad, ordner.pfad());
        geraet = std::make_unique<Gegenstelle>(paar.b());
        ASSERT_TRUE(geraet->offen()) << geraet->fehler().toStdString();
        // Port 3 alone leads to a device. Every other number gets a path that cannot be opened,
        // which is how the tests stage a missing device.
        g.pfad = [this](int port) {
            return port == 3 ? paar.a() : QStringLiteral("/nonexistent/geraete-tty");
        };
        // Records the requested pauses instead of sleeping, so the tests run fast and can check
        // how often and how long the till would have waited.
        g.warten = [this](int ms) {
            wartezeiten << ms;
        };
    }
    void TearDown() override
    {
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        EXPECT_TRUE(dialoge.verify());
    }

    // Writes one key of the [Kasse] section. It has to run before kundendisplay_init() or
    // vorbereiten(), which take their settings from there.
    static void kasse(const char *schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Kasse"), QString::fromLatin1(schluessel),
                                     wert);
    }

    // Gives an empty text when the log cannot be opened, so a test that expects an entry then
    // fails on its own contains or count check.
    QString protokoll() const
    {
        QFile f(Public::fehlerprotokoll_pfad());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Sets the drawer's values directly, without config.ini. Tests call it again before each case
    // to switch port or connection on the same object.
    void drawer(int port, int anschluss)
    {
        geraete::Werte &w = g.werte();
        w.Kassenlade_Port = port;
        w.KassenladeAnschluss = anschluss;
        w.KL_Settings = QStringLiteral("9600,n,8,1");
        w.KL_DTR = QStringLiteral("True");
        w.KL_RTS = QStringLiteral("False");
    }

    // Members are destroyed in reverse order, so g goes before the counterpart and the
    // pseudo-terminal pair its port is attached to. Keep the pair declared ahead of g.
    TempProgrammordner ordner;
    PtyPaar paar;
    std::unique_ptr<Gegenstelle> geraet;
    forms::ScriptedDialogs dialoge;
    geraete::SerielleGeraete g;
    QList<int> wartezeiten;

private:
    QString arbeitspfad_;
};

TEST_F(GeraeteAmPty, DisplayZeigtZweiZeilenUndSchaltetAus)
{
    kasse("Combo_Kundendisplay_Modell", geraete::modell_epson);
    kasse("txt_KundendisplayCOMport", QStringLiteral("3"));
    kasse("txt_Kundendisplay_Zeichen_nebeneinander", QStringLiteral("0"));
    kasse("txt_Kundendisplay_Zeile1", QStringLiteral("Willkommen"));
    kasse("txt_Kundendisplay_Lauftext", QStringLiteral("Heute Angebote"));
    // -1 is the special speed that becomes the 2500 ms checked after the initialisation.
    kasse("txt_Kundendisplay_lauftext_geschwindigkeit", QStringLiteral("-1"));
    kasse("txt_KundendisplaySETTINGS", QStringLiteral("9600,n,8,1"));
    kasse("Combo_Kundendisplay_DTR", QStringLiteral("True"));
    kasse("Combo_Kundendisplay_RTS", QStringLiteral("False"));
    QList<bool> lauftext;
    g.lauftext = [&](bool an) {
        lauftext << an;
    };

    g.kundendisplay_init();
    EXPECT_TRUE(g.MSComm_KD->PortOpen());
    EXPECT_TRUE(g.kundendisplay_aktiv());
    EXPECT_EQ(g.werte().lauftext_intervall_ms, 2500);
    EXPECT_EQ(g.werte().Kundendisplay_Zeile1, QStringLiteral("Willkommen"));

    // Width 0 becomes 20 at the first output.
    kasse::Anzeige a;
    a.zeile1 = QStringLiteral("Preis: 2,00");
    a.zeile2 = QStringLiteral("Gesamt: 4,50 Größe");
    g.kundendisplay_ausgabe(a);
    EXPECT_EQ(g.werte().txt_Kundendisplay_Zeichen_nebeneinander, 20);
    // "Preis: 2,00" has 11 characters and gets 9 blanks; "Gesamt: 4,50 Größe" has 18 and gets 2.
    // In the Epson character set "ö" appears as "|" and "ß" as "~".
    const QByteArray zeilen = QByteArray("Preis: 2,00         Gesamt: 4,50 Gr|~e  ");
    EXPECT_EQ(geraet->empfangen(6 + 40), hex("1B 52 02 1F 43 00 0B") + zeilen);

    // Switching off sends two empty lines: the set-up, the clear command 0C 12, then 40 blanks for
    // two lines of 20. Only after that is the port found closed.
    g.kundendisplay_aus();
    EXPECT_EQ(geraet->empfangen(8 + 40), hex("1B 52 02 1F 43 00 0B 0C 12") + QByteArray(40, ' '));
    EXPECT_FALSE(g.MSComm_KD->PortOpen());
    // The ticker is signalled once on and then twice off over initialisation, output and switching
    // off; a repeated off is part of the expected behaviour.
    EXPECT_EQ(lauftext, QList<bool>({true, false, false}));
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(GeraeteAmPty, FehlendesDisplayWirdEinmalGemeldetUndAbgeschaltet)
{
    g.werte().Kundendisplay_Modell = QStringLiteral("anderes ein/mehrzeiliges Kundendisplay");
    g.werte().KundenDisplayPort = 4; // /nonexistent/geraete-tty
    dialoge.expectMessage(QStringLiteral("Kundendisplay an 4 kann nicht angesprochen werden. Wird "
                                         "nun bis zum Programmende deaktiviert."));
    kasse::Anzeige a;
    a.zeile1 = QStringLiteral("Preis: 1,00");
    g.kundendisplay_ausgabe(a);
    // The failure is remembered in the values themselves: port 0 and the model modell_ausgefallen.
    // That is what makes kundendisplay_aktiv() false and keeps later output silent.
    EXPECT_EQ(g.werte().KundenDisplayPort, 0);
    EXPECT_EQ(g.werte().Kundendisplay_Modell, geraete::modell_ausgefallen);
    EXPECT_FALSE(g.kundendisplay_aktiv());
    EXPECT_TRUE(
        protokoll().contains(QStringLiteral("Kundendisplay an COM4 (/nonexistent/geraete-tty)")))
        << protokoll().toStdString();
    // Off now: the till skips it, and a stray call writes nothing and says nothing.
    g.zeilen_ausgeben(QStringLiteral("x"), QStringLiteral("y"));
    // Still the one message from the first failure, so the call just before added none.
    EXPECT_EQ(dialoge.shown().size(), 1u);
}

TEST_F(GeraeteAmPty, KassenladeOeffnetJeAnschlussUndSchliesstDenPort)
{
    const std::pair<int, const char *> faelle[] = {
        {1, "1B 34"}, {2, "1B 35"}, {3, "1B 70 00 3C 78"}, {4, "1B 00"}};
    for (const auto &[anschluss, bytes] : faelle) {
        drawer(3, anschluss);
        EXPECT_TRUE(g.kassenlade_vorhanden());
        g.kassenlade_oeffnen();
        EXPECT_EQ(geraet->empfangen(hex(bytes).size()), hex(bytes)) << anschluss;
        EXPECT_FALSE(g.MSComm_Kassenlade->PortOpen());
    }
    // One pause of 1000 ms for each of the four openings, connection 4 included.
    EXPECT_EQ(wartezeiten, QList<int>({1000, 1000, 1000, 1000}));

    // A port but no connection: no command, the port closed.
    drawer(3, 0);
    EXPECT_FALSE(g.kassenlade_vorhanden());
    g.kassenlade_oeffnen();
    EXPECT_FALSE(g.MSComm_Kassenlade->PortOpen());
    EXPECT_TRUE(dialoge.shown().empty());
}

TEST_F(GeraeteAmPty, KassenladeStatusAusDerAntwortDesGeraets)
{
    struct Fall
    {
        int anschluss;
        const char *abfrage;
        const char *antwort;
        // The status stored before the query. It differs from the expected one where a reply must
        // replace it, and equals it in the last case, where an unrecognised reply must leave it
        // alone.
        QString vorher;
        QString status;
    };
    const Fall faelle[] = {
        {1, "1B 3A", "1B 34 42", QString(), geraete::status_offen},
        {2, "1B 3B", "1B 35 41", geraete::status_offen, geraete::status_geschlossen},
        {3, "1B 3A", "1B 34 43", geraete::status_offen, QString()},
        {1, "1B 3A", "00 34 42", geraete::status_offen, geraete::status_offen},
    };
    QByteArray antwort;
    QObject kontext;
    for (const Fall &f : faelle) {
        drawer(3, f.anschluss);
        g.werte().Kassenlade_statusErgebnis = f.vorher;
        g.abfrage_wartezeit_ms = wartezeitMs;
        antwort = hex(f.antwort);
        // Declared before the timer, whose handler holds a reference to it, so the timer is
        // destroyed first at the end of each pass.
        QByteArray abfrage;
        // Reply while the till waits: the wait lets events run, the device answers from a timer.
        QTimer antworter;
        antworter.setInterval(5);
        QObject::connect(&antworter, &QTimer::timeout, &kontext, [&] {
            // The query may arrive in pieces, so bytes are gathered over several ticks until both
            // are there. Once two are held this condition is false, and the reply therefore goes
            // out only once.
            if (abfrage.size() < 2) {
                abfrage += geraet->empfangen(0);
                if (abfrage.size() >= 2)
                    geraet->senden(antwort);
            }
        });
        // The timer has to run before the query starts, because the next call returns only after
        // the reply or the time-out.
        antworter.start();
        EXPECT_EQ(g.kassenlade_status_abfragen(), f.status) << f.antwort;
        EXPECT_EQ(abfrage, hex(f.abfrage)) << f.antwort;
        EXPECT_FALSE(g.MSComm_Kassenlade->PortOpen());
    }
    // No reply (whenever a short one would come, it counts as closed as well).
    drawer(3, 1);
    // Stored as open on purpose: the result below can then only come from the missing reply, not
    // from the old value.
    g.werte().Kassenlade_statusErgebnis = geraete::status_offen;
    g.abfrage_wartezeit_ms = 200;
    EXPECT_EQ(g.kassenlade_status_abfragen(), geraete::status_geschlossen);
    // Connection 4: the bare query, nothing stored.
    drawer(3, 4);
    g.werte().Kassenlade_statusErgebnis = geraete::status_offen;
    // Connection 4 expects no reply, so the stored status comes back unchanged, open in this case.
    EXPECT_EQ(g.kassenlade_status_abfragen(), geraete::status_offen);
    // The device still holds the query of the unanswered case before it.
    EXPECT_EQ(geraet->empfangen(4), hex("1B 3A 1B 00"));
    // Waiting for a reply is governed by abfrage_wartezeit_ms and does not go through g.warten, so
    // no pause is recorded for any of the queries.
    EXPECT_TRUE(wartezeiten.isEmpty());
}

TEST_F(GeraeteAmPty, FehlendeKassenladeHaeltDenVerkaufNichtAuf)
{
    drawer(4, 1); // /nonexistent/geraete-tty
    g.werte().Kassenlade_statusErgebnis = geraete::status_offen;
    g.kassenlade_oeffnen();
    // A wait for the reply would hold the test far beyond its time-out.
    g.abfrage_wartezeit_ms = 24 * 3600 * 1000;
    // A port that cannot be opened counts as closed, and the open status stored before does not
    // survive.
    EXPECT_EQ(g.kassenlade_status_abfragen(), geraete::status_geschlossen);
    // No wait for a pulse that never went out nor for a reply, no message, one log entry.
    EXPECT_TRUE(wartezeiten.isEmpty());
    EXPECT_TRUE(dialoge.shown().empty());
    // Opening and querying both failed on the same port, yet the log holds a single entry.
    EXPECT_EQ(protokoll().count(QStringLiteral("Kassenlade an COM4")), 1)
        << protokoll().toStdString();
}

TEST_F(GeraeteAmPty, BondruckerSchreibtTextUndSchnittFehlerEinmalGemeldet)
{
    kasse("txt_directPrinterCOMport", QStringLiteral("3"));
    kasse("Combo_directPrinter_Drucker_Modell", QStringLiteral("TMT 88"));
    kasse("txt_directPrinterSETTINGS", QStringLiteral("19200,N,8,1"));
    kasse("Combo_directPrinter_DTR", QStringLiteral("True"));
    kasse("Combo_directPrinter_RTS", QStringLiteral("True"));
    geraete::Bondrucker drucker;
    // Bondrucker has its own path function, separate from the one in g. This one ignores the port
    // number and leads to end a of the pair.
    drucker.pfad = [this](int) {
        return paar.a();
    };
    drucker.vorbereiten();
    // The port is held only while a text is written: a second window (the closing after a
    // sale, the till after a Z print) prints on the same printer.
    EXPECT_FALSE(drucker.MSComm_direct_print->PortOpen());
    geraete::Bondrucker abschluss;
    abschluss.pfad = drucker.pfad;
    abschluss.vorbereiten();
    drucker.bon_seriell_ausgeben_kasse(QStringLiteral("Summe 1,00\r"));
    // The till's receipt keeps its lone CR and gets CR LF added, hence CR CR LF, followed by the
    // feed and cut of the TMT 88.
    const QByteArray erwartet = QByteArray("Summe 1,00\r\r\n") + hex("1B 64 03 1B 69");
    EXPECT_EQ(geraet->empfangen(erwartet.size()), erwartet);
    EXPECT_FALSE(drucker.MSComm_direct_print->PortOpen());
    // The closing text's lone CRs and LFs (Z number, company block) leave as CR LF, as the
    // sale receipt's do; a CR LF stays one.
    abschluss.bon_seriell_ausgeben_abschluss(
        QStringLiteral("ZBON\n\rZ-BON Nr.:  1\r___\r\r\nName:  Laden\rHauptstr. 1\r"));
    drucker.bon_seriell_ausgeben_kasse(QStringLiteral("Summe 2,00\r"));
    // Worked through: LF CR after "ZBON" counts as two line ends, and so does CR CR LF after
    // "___". The final CR becomes CR LF, and the CR LF added to every text follows it. The till
    // receipt printed next still keeps its CR unchanged, so only the closing text is converted.
    const QByteArray danach =
        QByteArray("ZBON\r\n\r\nZ-BON Nr.:  1\r\n___\r\n\r\nName:  Laden\r\nHauptstr. 1\r\n\r\n")
        + hex("1B 64 03 1B 69") + QByteArray("Summe 2,00\r\r\n") + hex("1B 64 03 1B 69");
    EXPECT_EQ(geraet->empfangen(danach.size()), danach);
    EXPECT_FALSE(abschluss.MSComm_direct_print->PortOpen());
    EXPECT_TRUE(dialoge.shown().empty());

    // Port 0: nothing.
    drucker.directPrinter_Port = 0;
    drucker.bon_seriell_ausgeben_kasse(QStringLiteral("x"));
    EXPECT_EQ(geraet->empfangen(0), QByteArray());

    // Printer gone: the till's receipt reports once, the closing report every time.
    drucker.directPrinter_Port = 5;
    // The component holds its own port number and path table besides directPrinter_Port, so all of
    // them are moved to port 5 for the failure case.
    drucker.MSComm_direct_print->setPortOpen(false);
    drucker.MSComm_direct_print->setCommPort(5);
    serial::PortPaths weg;
    weg.setDevicePath(5, QStringLiteral("/nonexistent/geraete-tty5"));
    drucker.MSComm_direct_print->setPortPaths(weg);
    const QString meldung =
        QStringLiteral("Anschluss COM5 ist nicht vorhanden (/nonexistent/geraete-tty5). "
                       "Drucker an 5 kann nicht angesprochen werden.");
    // Two messages for three failing calls: one for the till's receipt, none for the journal after
    // it, and one for the closing report. The log count at the end is 3, as each failure is logged
    // whether or not it is shown.
    dialoge.expectMessage(meldung).expectMessage(meldung);
    drucker.bon_seriell_ausgeben_kasse(QStringLiteral("a"));
    drucker.bon_seriell_ausgeben_journal(QStringLiteral("b"));
    drucker.bon_seriell_ausgeben_abschluss(QStringLiteral("c"));
    EXPECT_EQ(protokoll().count(QStringLiteral("Bondrucker an COM5")), 3);
}

} // namespace
