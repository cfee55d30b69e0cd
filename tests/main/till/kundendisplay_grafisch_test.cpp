// The graphical customer display: what it shows for the till's outputs, its monitor choice, the
// layout records it applies, and its place on the chosen monitor.

#include "main/core/einstellungen.h"
#include "main/till/Kundendisplay_grafisch.h"
#include "main/till/Kundendisplay_grafisch_Auswahl_Einstellungen.h"
#include "main/till/Kundendisplay_grafisch_editor.h"
#include "main/till/geraete_befehle.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kasse_umgebung.h"
#include "main/till/kundendisplay_grafisch_logik.h"
#include "platform/forms/events.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/jet_testdatenbank.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Stored as the display model, this text sends the till's outputs to the graphical window. When
// the output is switched off, "deaktiviert" takes its place.
const QString grafisch = QStringLiteral("grafisches Display als PC Monitor");

// Builds monitors in a row from left to right, numbered from 1: the second starts at x = 1920. The
// second rectangle of each is 40 pixels lower than the first, so a calculation using the wrong one
// gives a different result.
QList<clsMonitor> monitore_fuer(int anzahl)
{
    QList<clsMonitor> liste;
    for (int i = 0; i < anzahl; ++i)
        liste << monitore::monitor_satz(i + 1, QRect(i * 1920, 0, 1920, 1080),
                                        QRect(i * 1920, 0, 1920, 1040));
    return liste;
}

// The display's monitors, the till's devices and a database with table configs.
class GrafischesDisplay : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A return inside the base SetUp leaves only that function, so an aborted base has to be
        // noticed here before the database is used.
        if (testenv::basis_abgebrochen())
            return;
        // A fatal failure inside the helper would end only the helper; the macro ends this SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(
            ausfuehren(QStringLiteral("CREATE TABLE configs (ID AUTOINCREMENT, "
                                      "Kategorie String(100), Objekt String(100), "
                                      "Objekt_Eigenschaft String(100), Wert String(200), "
                                      "Value_Wert Integer, Arbeitsplatz String(50), "
                                      "Mandant_ID Integer, timestamp1 TIMESTAMP DEFAULT NOW)")));
        monitore_setzen(2);
        // Devices, operator and company are global, so their old values are kept for TearDown. The
        // fixed names set below are the ones the expected texts rely on.
        geraete_vorher_ = kasse::umgebung().geraete;
        kasse::umgebung().geraete = geraete;
        geraete->werte().Kundendisplay_Modell = grafisch;
        bediener_ = Hauptfenster::lbl_Mitarbeiter_Name;
        mandant_ = Hauptfenster::lbl_Mandant;
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna Berger");
        Hauptfenster::lbl_Mandant = QStringLiteral("Laden am Markt");
    }

    void TearDown() override
    {
        // Windows are unloaded first, while the devices, the monitor source and the database of
        // this test are still in place.
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        kasse::umgebung().geraete = geraete_vorher_;
        kd_grafisch::umgebung().monitore = nullptr;
        Hauptfenster::lbl_Mitarbeiter_Name = bediener_;
        Hauptfenster::lbl_Mandant = mandant_;
        EXPECT_TRUE(dialoge.verify());
        JetTestdatenbank::TearDown();
    }

    // Installs a function instead of a fixed list, so a test can change the number of monitors
    // midway and the next call sees the new one. The overall rectangle grows along: two monitors
    // give a width of 3840.
    static void monitore_setzen(int anzahl)
    {
        kd_grafisch::umgebung().monitore = [anzahl] {
            return std::make_unique<clsMonitors>(monitore_fuer(anzahl),
                                                 QRect(0, 0, 1920 * anzahl, 1080), 1);
        };
    }

    static QStringList texte(const Kundendisplay_grafisch &d)
    {
        return {d.Label_Bediener_Data->text(), d.Label_Welcome_Msg_Data->text(),
                d.Label_Zeile1_Data->text(),   d.Label_Zeile1_Data2->text(),
                d.Label_Zeile2_Data->text(),   d.Label_Zeile2_Data2->text()};
    }

    // The real device class is used here, so outputs and settings pass through its own choice of
    // display.
    std::shared_ptr<geraete::SerielleGeraete> geraete =
        std::make_shared<geraete::SerielleGeraete>();
    forms::ScriptedDialogs dialoge;

private:
    std::shared_ptr<kasse::Geraete> geraete_vorher_;
    QString bediener_, mandant_;
};

// One output and the four label texts expected from it.
struct Ausgabefall
{
    const char *name;
    // Holds six texts: two whole lines, then the left and right parts of each line. The graphical
    // display shows only the last four, as the payment case proves with both whole lines empty.
    kasse::Anzeige anzeige;
    QStringList zeilen; // line 1 left, right, line 2 left, right
};

TEST_F(GrafischesDisplay, ZeigtDieVierTeileJederAusgabeUnveraendert)
{
    const Ausgabefall faelle[] = {
        {"Artikel",
         {QStringLiteral("Brot 1,50"), QStringLiteral("Gesamt: 3,00"), QStringLiteral("Brot"),
          QStringLiteral("1,50"), QStringLiteral("Gesamt:"), QStringLiteral("3,00")},
         {"Brot", "1,50", "Gesamt:", "3,00"}},
        {"TOTAL",
         {QStringLiteral("zu zahlen:"), QString(), QStringLiteral("zu zahlen:"),
          QStringLiteral("12,50 €"), QString(), QString()},
         {"zu zahlen:", "12,50 €", "", ""}},
        {"Zahlung mit Umlauten, länger als die Zeilenbreite",
         {QString(), QString(), QStringLiteral("Gegeben:"), QStringLiteral("20,00"),
          QStringLiteral("Zurück an Größe und Maß vorbei:"), QStringLiteral("7,50")},
         {"Gegeben:", "20,00", "Zurück an Größe und Maß vorbei:", "7,50"}},
        {"alles leer", {}, {"", "", "", ""}},
    };
    // All cases run against the same window without unloading it, so the last, empty case also
    // proves that old texts are overwritten. The trace names the case that failed.
    for (const Ausgabefall &f : faelle) {
        SCOPED_TRACE(f.name);
        geraete->kundendisplay_ausgabe(f.anzeige);
        ASSERT_TRUE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
        auto *d = forms::instance<Kundendisplay_grafisch>();
        EXPECT_TRUE(d->Visible());
        EXPECT_EQ(texte(*d),
                  QStringList({"Anna Berger", "Willkommen bei Laden am Markt"}) + f.zeilen);
    }
    // The running text: both lines as left parts, no right parts.
    geraete->zeilen_ausgeben(QStringLiteral("Willkommen   "), QStringLiteral("Angebot der Woche"));
    // The trailing spaces of the first line have to survive; the text is neither trimmed nor cut.
    EXPECT_EQ(texte(*forms::instance<Kundendisplay_grafisch>()),
              QStringList({"Anna Berger", "Willkommen bei Laden am Markt", "Willkommen   ", "",
                           "Angebot der Woche", ""}));
    // Operator and company are read at every output.
    Hauptfenster::lbl_Mandant.clear();
    geraete->kundendisplay_ausgabe({});
    // With an empty company the greeting keeps its fixed part, including the space at the end.
    EXPECT_EQ(forms::instance<Kundendisplay_grafisch>()->Label_Welcome_Msg_Data->text(),
              "Willkommen bei ");
    EXPECT_EQ(geraete->werte().Kundendisplay_Modell, grafisch);
}

TEST_F(GrafischesDisplay, AusschaltenUndSchliessknopf)
{
    geraete->kundendisplay_ausgabe({});
    ASSERT_TRUE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
    // Switching off closes the window but leaves the display active, so the next output opens it
    // again.
    geraete->kundendisplay_aus();
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
    EXPECT_TRUE(geraete->kundendisplay_aktiv());

    // The window's own close button switches the output off until the settings are read again.
    geraete->kundendisplay_ausgabe({});
    forms::instance<Kundendisplay_grafisch>()->cmd_exit->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
    EXPECT_EQ(geraete->werte().Kundendisplay_Modell, "deaktiviert");
    EXPECT_FALSE(geraete->kundendisplay_aktiv());
}

TEST_F(GrafischesDisplay, NurEinBildschirmSchaltetDasGrafischeDisplayAb)
{
    // einstellungen_laden takes the model from the ini file, so the value the fixture set in
    // memory is not enough here.
    Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                 QStringLiteral("Combo_Kundendisplay_Modell"), grafisch);
    monitore_setzen(2);
    geraete->einstellungen_laden();
    EXPECT_EQ(geraete->werte().Kundendisplay_Modell, grafisch);

    monitore_setzen(1);
    dialoge.expectMessage(
        QStringLiteral("Es wurde nur ein Bildschirm im System gefunden. Dieser wird schon für das "
                       "Programm selbst verwendet. Ein grafisches Display per USB muss im System "
                       "als zweiter Bildschirm in Windows erkannt werden um die Kundendisplay "
                       "Ausgaben darauf darstellen zu können. Die Ausgabe wird vorerst "
                       "deaktiviert."),
        forms::vbOK, QStringLiteral("grafisches Kundendisplay kann nicht angesprochen werden"));
    // With a single monitor, loading shows the message and replaces the model in memory, although
    // the ini file still names the graphical display.
    geraete->einstellungen_laden();
    EXPECT_EQ(geraete->werte().Kundendisplay_Modell, "deaktiviert");
    EXPECT_FALSE(geraete->kundendisplay_aktiv());
}

TEST_F(GrafischesDisplay, GespeicherterMonitorBeimLaden)
{
    struct Fall
    {
        const char *gespeichert;
        const char *warnung; // "" when none
    };
    // Two monitors exist. Empty, 0 and text that is no number count as no choice and stay silent;
    // 2 is found; 3 is a proper number without a monitor and is the one case that warns.
    const Fall faelle[] = {
        {"", ""},
        {"0", ""},
        {"x", ""},
        {"2", ""},
        {"3",
         "Das grafische Kundendisplay konnte nicht auf dem Bildschirm Nr. 3 angesprochen "
         "werden."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        Public::config_ini_schreiben(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel,
                                     QLatin1String(f.gespeichert));
        if (*f.warnung)
            dialoge.expectMessage(QString::fromUtf8(f.warnung), forms::vbOK, QString());
        // The first access loads the window, and loading reads the stored number. The ini value
        // and the expected message therefore have to be set before this line.
        auto *d = forms::instance<Kundendisplay_grafisch>();
        // The box shows the stored text as it is, even when it names no usable monitor, such as
        // "x" or "3".
        EXPECT_EQ(d->Combo_Monitor_auswahl->currentText(), f.gespeichert);
        // A plain load keeps the control panel hidden; steuerung_zeigen brings it up.
        EXPECT_FALSE(d->Picture_Control->isVisibleTo(d));
        // Without unloading, the next round would get the same window back and never read its own
        // ini value.
        d->Unload();
        // Checked in each round as well as in TearDown, so a missing warning is reported with the
        // case it belongs to.
        EXPECT_TRUE(dialoge.verify());
    }
}

TEST_F(GrafischesDisplay, PanelknopfVerschiebtAufDenMonitorDerBox)
{
    auto *d = forms::instance<Kundendisplay_grafisch>();
    d->steuerung_zeigen();
    EXPECT_TRUE(d->Picture_Control->isVisibleTo(d));
    // Sets the text as if typed, so the number does not have to be an entry of the list; the 7
    // below relies on that.
    d->Combo_Monitor_auswahl->setEditText(QStringLiteral("2"));
    d->cmd_load_display_form_to_window->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);

    // The button gives the same warning as loading with a stored number that has no monitor.
    dialoge.expectMessage(QStringLiteral("Das grafische Kundendisplay konnte nicht auf dem "
                                         "Bildschirm Nr. 7 angesprochen werden."),
                          forms::vbOK, QString());
    d->Combo_Monitor_auswahl->setEditText(QStringLiteral("7"));
    d->cmd_load_display_form_to_window->click();
}

TEST(GrafischesDisplayRechnen, PositionMittigAufDemMonitor)
{
    const QList<clsMonitor> zwei = monitore_fuer(2);
    // Centred on the full monitor rectangle with halves cut off: (1920 - 459) / 2 gives 730 and
    // (1080 - 314) / 2 gives 383. The second monitor adds its left edge, 1920 + 730 = 2650.
    EXPECT_EQ(kd_grafisch::position_auf_monitor(zwei, 1, QSize(459, 314)), QPoint(730, 383));
    EXPECT_EQ(kd_grafisch::position_auf_monitor(zwei, 2, QSize(459, 314)), QPoint(2650, 383));
    // Monitor numbers start at 1, so with two monitors both 3 and 0 yield no position.
    EXPECT_EQ(kd_grafisch::position_auf_monitor(zwei, 3, QSize(459, 314)), std::nullopt);
    EXPECT_EQ(kd_grafisch::position_auf_monitor(zwei, 0, QSize(459, 314)), std::nullopt);

    struct Fall
    {
        const char *text;
        std::optional<int> nummer;
    };
    // Spaces around the number are ignored and 0 counts as no choice. A negative number still
    // comes back as a number, so a result here does not mean that such a monitor exists.
    const Fall faelle[] = {{"", {}}, {"0", {}}, {"abc", {}}, {"2", 2}, {" 1 ", 1}, {"-1", -1}};
    for (const Fall &f : faelle)
        EXPECT_EQ(kd_grafisch::monitor_nummer(QLatin1String(f.text)), f.nummer) << f.text;

    EXPECT_EQ(kd_grafisch::zeilen_schriftgroesse(100), 50.0); // 1500 twips high
    // The size grows with the ratio of the current height to the design height: 628 / 314 is 2, so
    // 14.25 becomes 28.5. At equal heights it stays as it is.
    EXPECT_EQ(kd_grafisch::willkommen_schriftgroesse(14.25, 314, 314), 14.25);
    EXPECT_EQ(kd_grafisch::willkommen_schriftgroesse(14.25, 628, 314), 28.5);
    EXPECT_EQ(kd_grafisch::uhrzeit_text(QDateTime(QDate(2025, 12, 15), QTime(14, 3, 7))),
              "15.12.2025 14:03:07");
}

TEST(GrafischesDisplayRechnen, LayoutwerteJeObjektUndEigenschaft)
{
    // Counts the allowed pairs over every combination of object and property. The editor writes
    // one record per allowed pair, so its test expects the same 30.
    int paare = 0;
    for (const QString &o : kd_grafisch::objekte())
        for (const QString &e : kd_grafisch::eigenschaften())
            paare += kd_grafisch::eigenschaft_erlaubt(o, e) ? 1 : 0;
    EXPECT_EQ(paare, 30);
    EXPECT_TRUE(kd_grafisch::eigenschaft_erlaubt("Label_Bediener_Caption", "Bezeichnung"));
    // The text of this label comes from the till's outputs, so the layout may not set it; a
    // caption label such as the one above may be renamed.
    EXPECT_FALSE(kd_grafisch::eigenschaft_erlaubt("Label_Zeile1_Data", "Bezeichnung"));
    EXPECT_TRUE(kd_grafisch::eigenschaft_erlaubt("Kundendisplay_grafisch", "backcolor"));
    EXPECT_FALSE(kd_grafisch::eigenschaft_erlaubt("Kundendisplay_grafisch", "forecolor"));
    EXPECT_TRUE(kd_grafisch::eigenschaft_erlaubt("Picture_Firmenlogo", "Bild"));
    // The control panel is no part of the layout, so none of its colours can be stored.
    EXPECT_FALSE(kd_grafisch::eigenschaft_erlaubt("Picture_Control", "backcolor"));

    // Red sits in the lowest byte and blue in the highest: 255 + 128 * 256 + 128 * 65536 =
    // 8421631.
    EXPECT_EQ(kd_grafisch::farbe_aus_wert("8421631"), QColor(255, 128, 128));
    EXPECT_EQ(kd_grafisch::farbe_aus_wert("0"), QColor(0, 0, 0));
    EXPECT_EQ(kd_grafisch::farbe_aus_wert("-2147483643"), std::nullopt); // a system colour
    // Text that is no number gives no colour instead of black, which keeps it apart from a valid
    // "0".
    EXPECT_EQ(kd_grafisch::farbe_aus_wert("rot"), std::nullopt);
    // The way back uses the same byte order: 255 + 255 * 256 + 128 * 65536 = 8454143.
    EXPECT_EQ(kd_grafisch::farbe_als_wert(QColor(255, 255, 128)), "8454143");
    // Sizes are stored with a decimal comma, which has to be read as 14.25.
    EXPECT_EQ(kd_grafisch::schriftgroesse("14,25"), 14.25);
    EXPECT_EQ(kd_grafisch::schriftgroesse("groß"), std::nullopt);
}

TEST_F(GrafischesDisplay, LayoutsaetzeDesArbeitsplatzesBeimLaden)
{
    // Saves one layout record under the display's category. The record belongs to the workstation
    // named in lbl_computer_name at the time of the call.
    const auto speichern = [](const char *objekt, const char *eigenschaft, const QString &wert) {
        Public::config_db_speichern(kd_grafisch::kategorie, QString::fromUtf8(objekt),
                                    QString::fromUtf8(eigenschaft), wert);
    };
    speichern("Label_Zeile1_Data", "forecolor", QStringLiteral("255")); // red
    speichern("Label_Zeile1_Data", "Schriftgröße", QStringLiteral("30"));
    speichern("Label_Bediener_Caption", "Bezeichnung", QStringLiteral("Es bedient Sie:"));
    speichern("Picture_Menu_oben", "backcolor", QStringLiteral("16711680")); // blue
    speichern("Label_Zeile2_Data", "forecolor", QStringLiteral("grün")); // unusable: skipped
    // The value itself would be usable, but this pair is not allowed, so the label has to stay
    // empty.
    speichern("Label_Zeile1_Data2", "Bezeichnung", QStringLiteral("nicht erlaubt"));
    // A picture path that leads nowhere is passed over without a message; the empty tooltip
    // further down shows that no picture was taken.
    speichern("Picture_Firmenlogo", "Bild", QStringLiteral("/gibt/es/nicht.jpg"));
    // Another workstation's layout does not count here.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    speichern("Label_Zeile2_Data2", "forecolor", QStringLiteral("65280"));
    // Has to be set back before the display loads, or it would read the layout of the other
    // workstation.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");

    // Layout records are applied while loading, so all of them have to be stored before this first
    // access.
    auto *d = forms::instance<Kundendisplay_grafisch>();
    EXPECT_EQ(d->Label_Zeile1_Data->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(d->Label_Bediener_Caption->text(), "Es bedient Sie:");
    EXPECT_EQ(d->Picture_Menu_oben->palette().color(QPalette::Window), QColor(0, 0, 255));
    // A fresh label supplies the default colour for comparison, so the check does not depend on
    // the palette of the machine.
    EXPECT_EQ(d->Label_Zeile2_Data->palette().color(QPalette::WindowText),
              QLabel().palette().color(QPalette::WindowText));
    EXPECT_EQ(d->Label_Zeile1_Data2->text(), "");
    EXPECT_TRUE(d->Picture_Firmenlogo->toolTip().isEmpty());
    // 65280 is 255 * 256, pure green; it would show here if the record of KASSE_2 had been
    // applied.
    EXPECT_NE(d->Label_Zeile2_Data2->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

TEST_F(GrafischesDisplay, MonitorauswahlZaehltUndSpeichert)
{
    Public::config_ini_schreiben(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel,
                                 QStringLiteral("2"));
    // Loading counts the monitors and puts the stored number into the box; two monitors are enough
    // to keep the warning hidden.
    auto *w = forms::instance<Kundendisplay_grafisch_Auswahl_Einstellungen>();
    EXPECT_EQ(w->Label_anzahl_monitore_info->text(), "Es wurden 2 Monitore im System gefunden.");
    EXPECT_FALSE(w->Label_Warnung->isVisibleTo(w));
    EXPECT_EQ(w->Combo_Monitor_auswahl->currentText(), "2");

    monitore_setzen(1);
    // The button counts again. The list shrinks to one entry, and the earlier choice of 2 gives
    // way to 1 because that monitor is gone.
    w->Command1->click();
    EXPECT_EQ(w->Label_anzahl_monitore_info->text(), "Es wurden 1 Monitor im System gefunden.");
    EXPECT_TRUE(w->Label_Warnung->isVisibleTo(w));
    EXPECT_EQ(w->Combo_Monitor_auswahl->count(), 1);
    EXPECT_EQ(w->Combo_Monitor_auswahl->currentText(), "1");

    // The test opens the display with its panel; a box of 0 does nothing.
    w->Combo_Monitor_auswahl->setEditText(QStringLiteral("0"));
    w->cmd_load_display_form_to_window->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
    // Needed before the display is opened, since the count was lowered to one above.
    monitore_setzen(2);
    w->Combo_Monitor_auswahl->setEditText(QStringLiteral("1"));
    w->cmd_load_display_form_to_window->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Kundendisplay_grafisch>());
    auto *d = forms::instance<Kundendisplay_grafisch>();
    EXPECT_TRUE(d->Visible());
    // Opened from here, the display comes up with its control panel, unlike a plain load.
    EXPECT_TRUE(d->Picture_Control->isVisibleTo(d));

    // 0 cannot be tested but can be saved: it is stored as typed, and loading later treats it as
    // no choice.
    w->Combo_Monitor_auswahl->setEditText(QStringLiteral("0"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel),
              "0");
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch_Auswahl_Einstellungen>());
}

} // namespace

// The layout editor over an open display, on both kinds of database.
template<typename Art> class LayoutEditor : public ArtTestdatenbank<Art>
{
protected:
    // Creates the one table the editor and the display need. The base class depends on the
    // template parameter, so its members are found only through this->.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Value_Wert Integer, "
            "Arbeitsplatz Text(50), Mandant_ID Integer)"));
        kd_grafisch::umgebung().monitore = [] {
            return std::make_unique<clsMonitors>(monitore_fuer(2), QRect(0, 0, 3840, 1080), 1);
        };
    }

    void TearDown() override
    {
        // The windows go before the base TearDown takes the database down.
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        kd_grafisch::umgebung().monitore = nullptr;
        EXPECT_TRUE(dialoge.verify());
        ArtTestdatenbank<Art>::TearDown();
    }

    // Counts the layout records of one workstation straight from the table, independent of which
    // workstation is currently set.
    static int saetze(const QString &arbeitsplatz)
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT COUNT(*) FROM configs WHERE Kategorie = "
                                  "'Kundendisplay_grafisch' AND Arbeitsplatz = '")
                   + arbeitsplatz + QStringLiteral("'"))
            .toInt();
    }

    Kundendisplay_grafisch_editor *oeffnen()
    {
        // The display is opened first, so that the editor has a window on which its changes show.
        // The pointer is kept for the tests to look at.
        anzeige = forms::instance<Kundendisplay_grafisch>();
        return forms::instance<Kundendisplay_grafisch_editor>();
    }

    static void waehlen(Kundendisplay_grafisch_editor &e, const QString &objekt)
    {
        // Selects by row number, which works only while the list box keeps the order of objekte().
        // A name not in that list gives -1 and clears the selection.
        e.Listbox_aktuelles_objekt->setCurrentRow(kd_grafisch::objekte().indexOf(objekt));
    }

    Kundendisplay_grafisch *anzeige = nullptr;
    forms::ScriptedDialogs dialoge;
};
// Runs every test below once for each type in Datenbankarten; Artname supplies the names shown for
// them.
TYPED_TEST_SUITE(LayoutEditor, Datenbankarten, Artname);

TYPED_TEST(LayoutEditor, SpeichernSchreibtAlleDreissigSaetzeJeArbeitsplatz)
{
    auto *e = this->oeffnen();
    this->waehlen(*e, QStringLiteral("Label_Zeile1_Data"));
    // The answer has to be queued before the click, because the colour dialog is opened and
    // answered during the click.
    this->dialoge.expectColor(QColor(0, 0, 255));
    e->textfarbe_waehlen->click();
    // The display takes the new colour at once, before anything is saved.
    EXPECT_EQ(this->anzeige->Label_Zeile1_Data->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));

    // No keeps the editor open and stores nothing.
    this->dialoge.expectMessage(Kundendisplay_grafisch_editor::speichern_frage, forms::vbNo,
                                QString());
    e->cmd_SPEICHERN->click();
    EXPECT_TRUE(forms::isInstanceLoaded<Kundendisplay_grafisch_editor>());
    EXPECT_EQ(this->saetze(QStringLiteral("KASSE_1")), 0);

    this->dialoge.expectMessage(Kundendisplay_grafisch_editor::speichern_frage, forms::vbYes,
                                QString());
    e->cmd_SPEICHERN->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch_editor>());
    // Saving writes every allowed pair, not just the colour that was changed, hence 30 records.
    EXPECT_EQ(this->saetze(QStringLiteral("KASSE_1")), 30);
    // Blue lies in the highest byte: 255 * 65536 = 16711680.
    EXPECT_EQ(Public::config_db_lesen(kd_grafisch::kategorie, QStringLiteral("Label_Zeile1_Data"),
                                      QStringLiteral("forecolor")),
              "16711680");
    EXPECT_EQ(Public::config_db_lesen(kd_grafisch::kategorie, QStringLiteral("Picture_Menu_oben"),
                                      QStringLiteral("backcolor")),
              "8421631"); // the design colour, stored untouched
    EXPECT_EQ(Public::config_db_lesen(kd_grafisch::kategorie,
                                      QStringLiteral("Label_Bediener_Caption"),
                                      QStringLiteral("Bezeichnung")),
              "Bediener:");

    // Another workstation keeps its own layout: its display shows the design look.
    this->anzeige->Unload();
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    EXPECT_EQ(this->saetze(QStringLiteral("KASSE_2")), 0);
    auto *andere = forms::instance<Kundendisplay_grafisch>();
    EXPECT_EQ(andere->Label_Zeile1_Data->palette().color(QPalette::WindowText),
              QLabel().palette().color(QPalette::WindowText));
    andere->Unload();
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
    // Back on the first workstation, a newly loaded display finds the saved blue, which proves
    // that the record is read and not merely left over from the preview.
    EXPECT_EQ(forms::instance<Kundendisplay_grafisch>()->Label_Zeile1_Data->palette().color(
                  QPalette::WindowText),
              QColor(0, 0, 255));
}

TYPED_TEST(LayoutEditor, PanelsFarbenBezeichnungUndBild)
{
    using P = kd_grafisch::Panel;
    // The order of the panels matters as well as their names: the first gets 720 and each further
    // one 425 more, 1145 and then 1570. An object with a single panel starts at 720 too.
    EXPECT_EQ(kd_grafisch::panels_fuer(QStringLiteral("Label_Bediener_Caption")),
              QList<P>({{"Picture_textfarbe", 720},
                        {"Picture_Bezeichnung", 1145},
                        {"Picture_Schriftart", 1570}}));
    EXPECT_EQ(kd_grafisch::panels_fuer(QStringLiteral("Picture_Menu_unten")),
              QList<P>({{"Picture_Hintergrundfarbe", 720}}));
    EXPECT_EQ(kd_grafisch::panels_fuer(QStringLiteral("Picture_Firmenlogo")),
              QList<P>({{"Picture_Bild", 720}}));

    auto *e = this->oeffnen();
    this->waehlen(*e, QStringLiteral("Picture_Menu_oben"));
    EXPECT_TRUE(e->Picture_Hintergrundfarbe->isVisibleTo(e));
    EXPECT_FALSE(e->Picture_textfarbe->isVisibleTo(e));
    // Pure black and Cancel change nothing.
    this->dialoge.expectColor(QColor(0, 0, 0)).expectColor(QColor());
    e->hintergrund_waehlen->click();
    e->hintergrund_waehlen->click();
    // An invalid QColor is how the dialog reports Cancel. After both clicks the design colour is
    // still there, the same one that is stored as 8421631.
    EXPECT_EQ(this->anzeige->Picture_Menu_oben->palette().color(QPalette::Window),
              QColor(255, 128, 128));

    // A stored caption goes into the box and on to the display at once.
    Public::config_db_speichern(kd_grafisch::kategorie, QStringLiteral("Label_Bediener_Caption"),
                                QStringLiteral("Bezeichnung"), QStringLiteral("Kassierer:"));
    // The record was written while the editor was already open, so it is the selection that reads
    // it.
    this->waehlen(*e, QStringLiteral("Label_Bediener_Caption"));
    EXPECT_EQ(e->Text_bez->text(), "Kassierer:");
    EXPECT_EQ(this->anzeige->Label_Bediener_Caption->text(), "Kassierer:");
    // Changing the box is enough to update the display; no button is pressed.
    e->Text_bez->setText(QStringLiteral("Es bedient:"));
    EXPECT_EQ(this->anzeige->Label_Bediener_Caption->text(), "Es bedient:");

    // A GIF becomes Picture_Firmenlogo.jpg in the picture folder and shows on the display.
    // Qt writes no GIF: a 1 x 1 picture by hand.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                              "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01"
                              "\x00\x00\x02\x02"
                              "D\x01\x00;";
    const QString quelle = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/logo.gif");
    QFile datei(quelle);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // The data contains zero bytes, so the length comes from the array, less the terminating zero
    // the compiler appends. A string length function would stop at the first zero byte.
    datei.write(gif, sizeof gif - 1);
    datei.close();
    // Makes sure Qt can read the handmade file, so a failure further down points to the editor and
    // not to the input.
    ASSERT_FALSE(QImage(quelle).isNull());
    this->waehlen(*e, QStringLiteral("Picture_Firmenlogo"));
    this->dialoge.expectOpenFile(quelle);
    e->cmd_suche_Bild->click();
    const QString kopie = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/KD_grafisch/pics/Picture_Firmenlogo.jpg");
    EXPECT_TRUE(QFile::exists(kopie));
    // The box names the chosen source file, while the display works with the copy and carries its
    // path in the tooltip.
    EXPECT_EQ(e->txt_firmenlogo->text(), quelle);
    EXPECT_EQ(this->anzeige->Picture_Firmenlogo->toolTip(), kopie);
    EXPECT_FALSE(this->anzeige->Picture_Firmenlogo->pixmap().isNull());
    // Cancel closes the editor directly; no question is scripted for it.
    e->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Kundendisplay_grafisch_editor>());
}
