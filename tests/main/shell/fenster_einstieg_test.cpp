#include "main/admin/datenbank_explorer.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/shell/language.h"
#include "main/shell/taskleiste.h"
#include "platform/forms/boundgrid.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Registered windows the program opens other than through a menu entry or tile of the window
// table, and how. A new window of that kind joins with one line here; one with a menu entry needs
// none.
struct AndererEinstieg
{
    const char *fenster;
    const char *aktion; // objectName of the main window's menu action; nullptr: see below
    bool beim_start; // the start opens it (the tile menu); else the program loads it by name
};

const AndererEinstieg andere_einstiege[] = {
    {"Hauptmenu", nullptr, true},
    {"language_set", "mnu_sprache_definieren", false},
    // The company check loads it by name when no company is chosen.
    {"erste_hinweise", nullptr, false},
    // Loaded by name; the main window has no menu entry for it.
    {"fehlerprot", nullptr, false},
    // Opened by the article window's button "Angebotspreise planen".
    {"Angebotspreise_uebersicht", nullptr, false},
    // The article tools, opened by the article window's buttons.
    {"Artikelverwaltung_Bestaende_buchen", nullptr, false},
    {"Artikel_Massendaten", nullptr, false},
    {"eigene_Ansicht_Editor", nullptr, false},
    // Shown by the output of a business document and for a mail attachment.
    {"PDF_VIEWER", nullptr, false},
    // The receipt journal, opened by the till's button "BON".
    {"Journal", nullptr, false},
    // The receipt template editor, shown by the payment window when a template part is missing.
    {"Kassenbon", nullptr, false},
    // The quick article keys, opened by the till's button "Artikelwahl".
    {"Kasse_schnell_artikel_uebersicht", nullptr, false},
    // The cash receipt form, opened by the payment window for the document kind "Quittung".
    {"Quittung", nullptr, false},
    // The monitor choice of the graphical customer display, opened by the settings window's
    // button "Monitor auswählen...".
    {"Kundendisplay_grafisch_Auswahl_Einstellungen", nullptr, false},
    // The goods receipts, opened by the article window's button "Wareneingänge dieses Artikel
    // zeigen"; the stock-change log, opened by the goods receipts' button.
    {"Wareneingaenge", nullptr, false},
    {"Bestand_protokoll", nullptr, false},
    // The column chooser, opened by the settings window's print-form columns.
    {"Druckformulare_DatenFeld_Auswahl", nullptr, false},
    // The text-variable picker, opened by the letter editor and the settings window's preview.
    {"Textvariablen_Auswahl", nullptr, false},
    // The mail accounts, opened by the company window's button and the composer's account label.
    {"mail_Kontoverwaltung", nullptr, false},
    // The mass-mail picker, opened by the composer's address button and the customer list.
    {"mail_send_Adressauswahl", nullptr, false},
    // The covering-mail templates, opened by the template buttons of the settings, customer,
    // supplier and mail-account windows.
    {"Default_Texte_Uebersicht", nullptr, false},
    // The fee rules, opened by the fee calculators' and the settings window's button
    // "Berechnung Grundlagen".
    {"Einstellungen_Verk_PROV_Einstell_GEB", nullptr, false},
    // The marker editor of the mail import, opened by the counter sale's button "Filter
    // definieren..." and the settings window's "Datenimport Filter bearbeiten".
    {"Datenimport_Lagerverkauf_Filter_Festlegen", nullptr, false},
    // The action log, opened by the status buttons of the customer, document, payment,
    // counter-sale and quote windows.
    {"Aktion_Status_zeigen", nullptr, false},
    // The update window: its menu entry checks the right, the connection and a proxy first; the
    // check at start and the first-steps label open it too.
    {"Programm_Update", "update", false},
    // Publishing to the online server, opened by the company window's button.
    {"Online_Server_synchronisieren", nullptr, false},
    // Its participants, opened by its button "Zugriff Berechtigungen festlegen...".
    {"Online_Server_Teilnehmer", nullptr, false},
    // The online query, opened by the connection tests of the company and supplier windows and
    // by the reorder dialog's "Online Anfrage".
    {"Online_Abfrage", nullptr, false},
    // The export designer, opened modally by the settings window's default-query label and the
    // automatic invoice export.
    {"Datenexport", nullptr, false},
    // The clean-up wizard, opened by the database tools window's button "Daten Bereinigung".
    {"Datenbereinigung", nullptr, false},
    // The copy into MySQL, opened by the database tools window's button "Übertragen".
    {"Datenbank_convert_mdb_to_SQL", nullptr, false},
};

// Windows of their own by design, not MDI children.
const QStringList eigene_fenster = {QStringLiteral("Taschenrechner"),
                                    QStringLiteral("frmLogin_Mandant"),
                                    QStringLiteral("Quittung"),
                                    QStringLiteral("Druckformulare_DatenFeld_Auswahl"),
                                    QStringLiteral("Textvariablen_Auswahl"),
                                    QStringLiteral("Capi_Anruferkennung"),
                                    QStringLiteral("Datenexport")};

const AndererEinstieg *anderer_einstieg(const QString &fenster)
{
    for (const AndererEinstieg &e : andere_einstiege) {
        if (fenster == QLatin1String(e.fenster))
            return &e;
    }
    return nullptr;
}

// Records every window (top level) that is shown while it lives.
class GezeigteFenster : public QObject
{
public:
    GezeigteFenster() { qApp->installEventFilter(this); }
    ~GezeigteFenster() override { qApp->removeEventFilter(this); }

    QStringList namen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow())
            namen << QString::fromLatin1(w->metaObject()->className());
        return false;
    }
};

// A window of its own opens on the screen: whole where it fits, else with its top-left corner
// (where a window manager puts the title bar) on it.
void pruefe_im_bildschirm(const QWidget *fenster)
{
    const QRect frei = fenster->screen()->availableGeometry();
    const QRect platz = fenster->frameGeometry();
    EXPECT_TRUE(frei.contains(platz.topLeft()))
        << "oben links bei " << platz.x() << "," << platz.y();
    if (platz.width() <= frei.width() && platz.height() <= frei.height()) {
        EXPECT_TRUE(frei.contains(platz))
            << platz.x() << "," << platz.y() << " " << platz.width() << "x" << platz.height();
    }
}

// A text built like a name of the code: one word joined by "_" ("VK_GESAMT_netto") or with a
// capital inside ("KundenSuche"). German abbreviations with an inner capital are no such names.
bool wie_ein_bezeichner(const QString &text)
{
    static const QRegularExpression unterstrich(
        QStringLiteral("^[A-Za-zÄÖÜäöüß0-9]+(_[A-Za-zÄÖÜäöüß0-9]+)+$"));
    static const QRegularExpression binnen(
        QStringLiteral("^[A-ZÄÖÜ][a-zäöüß]{2,}[A-ZÄÖÜ][a-zäöüß]+$"));
    // Names of programs, spelt as their makers spell them.
    static const QStringList eigennamen = {QStringLiteral("VexaKontor"), QStringLiteral("WinRar")};
    const QString t = text.trimmed();
    return !eigennamen.contains(t)
        && (unterstrich.match(t).hasMatch() || binnen.match(t).hasMatch());
}

// Names of the program's inside that must never stand in a caption, heading or tab.
void pruefe_keine_internen_namen(const forms::Form *f)
{
    static const QStringList intern = {QStringLiteral("XXX"), QStringLiteral("timestamp1"),
                                       QStringLiteral("Tab 0"), QStringLiteral("angebotauftraege"),
                                       QStringLiteral("DataReport_Kassenbon_0001")};
    QStringList texte;
    // What the window hides for good (a button of its own use) is read by nobody.
    for (const QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (!b->isHidden())
            texte << b->text();
    for (const QLabel *l : f->findChildren<QLabel *>())
        if (!l->isHidden())
            texte << l->text();
    for (const QTabBar *t : f->findChildren<QTabBar *>())
        for (int i = 0; i < t->count(); ++i)
            texte << t->tabText(i);
    // The title and the headings the data grids take from the database's columns are German
    // words; the captions the windows set themselves are checked against the names above.
    QStringList woerter = {f->windowTitle()};
    // The table explorer shows the database's own column names by design.
    const bool rohe_tabellen = QLatin1String(f->metaObject()->className()) == "datenbank_explorer";
    for (const QAbstractItemView *v : f->findChildren<QAbstractItemView *>()) {
        if (rohe_tabellen)
            break;
        const QAbstractItemModel *m = v->model();
        for (int i = 0; m && i < m->columnCount(); ++i)
            (qobject_cast<const forms::DataGrid *>(v) ? woerter : texte)
                << m->headerData(i, Qt::Horizontal).toString();
    }
    for (const QString &t : std::as_const(texte))
        EXPECT_FALSE(intern.contains(t.trimmed())) << "interner Name sichtbar: " << t.toStdString();
    for (const QString &t : std::as_const(woerter))
        EXPECT_FALSE(intern.contains(t.trimmed()) || wie_ein_bezeichner(t))
            << "interner Name sichtbar: " << t.toStdString();
}

class FensterEinstieg : public ProgrammFenster
{
protected:
    // The window is loaded and in sight: an MDI child of the main window, a window of its own
    // where it is one by design, or shown modally where its entry says so.
    void pruefe_offen(Start_Form *haupt, const QString &fenster, const QString &weg,
                      bool modal_erwartet)
    {
        SCOPED_TRACE(QString(fenster + QStringLiteral(" über ") + weg).toStdString());
        if (modal_erwartet) {
            EXPECT_TRUE(modal_gezeigt_.contains(fenster))
                << modal_gezeigt_.join(u',').toStdString();
            return;
        }
        EXPECT_FALSE(modal_gezeigt_.contains(fenster)) << "unerwartet modal";
        forms::Form *f = shell::geladenes_fenster(fenster);
        ASSERT_NE(f, nullptr) << "nicht geladen; geladen: "
                              << geladene_fenster().join(u',').toStdString();
        EXPECT_TRUE(f->Visible()) << "geladen, aber nicht sichtbar";
        pruefe_keine_internen_namen(f);
        for (const QString &knopf : haupt->taskleiste->beschriftungen())
            EXPECT_FALSE(wie_ein_bezeichner(knopf))
                << "interner Name in der Taskleiste: " << knopf.toStdString();
        if (eigene_fenster.contains(fenster)) {
            EXPECT_TRUE(f->isWindow());
            pruefe_im_bildschirm(f);
            return;
        }
        auto *unterfenster = qobject_cast<QMdiSubWindow *>(f->container());
        ASSERT_NE(unterfenster, nullptr) << "kein MDI-Fenster";
        EXPECT_EQ(unterfenster->mdiArea(), haupt->mdiArea());
        EXPECT_TRUE(unterfenster->isVisible());
        // Its title bar lies inside the main window's area.
        const QPoint oben_links = unterfenster->pos();
        EXPECT_TRUE(haupt->mdiArea()->viewport()->rect().contains(oben_links))
            << "MDI-Fenster oben links bei " << oben_links.x() << "," << oben_links.y();
    }

    QStringList modal_gezeigt_;
};

// Every registered window opens from each of its menu entries and tiles in the running main
// window (or the way the program opens it), as an MDI child unless it is modal or a window of its
// own by design.
TEST_F(FensterEinstieg, JedesRegistrierteFensterOeffnetUeberSeinenEinstieg)
{
    forms::ModalHookGuard hook([this](forms::Form &f) {
        modal_gezeigt_ << f.formName();
        SCOPED_TRACE(f.formName().toStdString());
        pruefe_im_bildschirm(&f);
        f.Hide();
    });
    Start_Form *haupt = starten();
    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    Hauptmenu *kacheln = forms::instance<Hauptmenu>();
    ASSERT_TRUE(dialoge.verify());

    const QStringList registriert = shell::registrierte_modulfenster();
    ASSERT_FALSE(registriert.isEmpty());
    for (const QString &fenster : registriert) {
        vorbereiten(fenster);
        bool einstieg = false;
        for (const shell::Menueintrag &e : shell::menueintraege()) {
            if (e.fenster != fenster)
                continue;
            einstieg = true;
            QAction *aktion = haupt->menu(e.menu);
            ASSERT_NE(aktion, nullptr) << e.menu.toStdString();
            EXPECT_TRUE(aktion->isEnabled()) << e.menu.toStdString();
            modal_gezeigt_.clear();
            aktion->trigger();
            pruefe_offen(haupt, fenster, e.menu, e.oeffnung & shell::oeffne_modal);
            module_schliessen();

            for (const Hauptmenu::KachelEintrag &k : Hauptmenu::kacheln()) {
                if (k.menue != e.menu)
                    continue;
                Kachel *kachel = kacheln->kachel(k.steuerelement);
                ASSERT_NE(kachel, nullptr) << k.steuerelement.toStdString();
                EXPECT_TRUE(kachel->isEnabled()) << k.steuerelement.toStdString();
                modal_gezeigt_.clear();
                QTest::mouseClick(kachel, Qt::LeftButton);
                pruefe_offen(haupt, fenster, k.steuerelement, e.oeffnung & shell::oeffne_modal);
                module_schliessen();
            }
        }
        if (const AndererEinstieg *anders = anderer_einstieg(fenster)) {
            einstieg = true;
            modal_gezeigt_.clear();
            QString weg = QStringLiteral("Programmstart");
            if (anders->aktion) {
                weg = QString::fromLatin1(anders->aktion);
                QAction *aktion = haupt->findChild<QAction *>(weg);
                ASSERT_NE(aktion, nullptr) << anders->aktion;
                EXPECT_TRUE(aktion->isEnabled()) << anders->aktion;
                aktion->trigger();
            } else if (!anders->beim_start) {
                weg = QStringLiteral("Aufruf");
                forms::Form *f = shell::modulfenster_laden(fenster);
                ASSERT_NE(f, nullptr);
                f->Show();
            }
            pruefe_offen(haupt, fenster, weg, false);
            if (!anders->beim_start)
                module_schliessen();
        }
        EXPECT_TRUE(einstieg) << fenster.toStdString()
                              << ": registriert, aber ohne Menüeintrag, Kachel oder Zeile in "
                                 "andere_einstiege";
    }
    EXPECT_TRUE(dialoge.verify());
}

// An entry or tile whose window is not built yet is disabled; one whose window is, is enabled.
TEST_F(FensterEinstieg, EintraegeUndKachelnOhneGebautesFensterSindGesperrt)
{
    Start_Form *haupt = starten();
    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    Hauptmenu *kacheln = forms::instance<Hauptmenu>();
    for (const shell::Menueintrag &e : shell::menueintraege()) {
        QAction *aktion = haupt->menu(e.menu);
        ASSERT_NE(aktion, nullptr) << e.menu.toStdString();
        EXPECT_EQ(aktion->isEnabled(), shell::modulfenster_registriert(e.fenster))
            << e.menu.toStdString() << " -> " << e.fenster.toStdString();
    }
    for (const Hauptmenu::KachelEintrag &k : Hauptmenu::kacheln()) {
        // The quote and order tiles open the counter sale.
        const shell::Menueintrag *e = shell::menueintrag(k.menue);
        const QString fenster =
            k.menue.isEmpty() ? QStringLiteral("Lagerverkauf") : (e ? e->fenster : QString());
        Kachel *kachel = kacheln->kachel(k.steuerelement);
        ASSERT_NE(kachel, nullptr) << k.steuerelement.toStdString();
        EXPECT_EQ(kachel->isEnabled(), shell::modulfenster_registriert(fenster))
            << k.steuerelement.toStdString() << " -> " << fenster.toStdString();
    }
}

// The start shows the main window and the tile menu inside it; no window flashes on its own.
TEST_F(FensterEinstieg, DerStartZeigtNurDasHauptfenster)
{
    GezeigteFenster gezeigt;
    Start_Form *haupt = starten();
    EXPECT_EQ(gezeigt.namen.join(u',').toStdString(), "Start_Form");
    ASSERT_TRUE(forms::isInstanceLoaded<Hauptmenu>());
    auto *kacheln = qobject_cast<QMdiSubWindow *>(forms::instance<Hauptmenu>()->container());
    ASSERT_NE(kacheln, nullptr);
    EXPECT_EQ(kacheln->mdiArea(), haupt->mdiArea());
    EXPECT_TRUE(kacheln->isVisible());
}

// Windows that centre themselves in their Form_Load stand in the middle of the main window.
TEST_F(FensterEinstieg, SelbstZentrierendeFensterStehenMittigImHauptfenster)
{
    Start_Form *haupt = starten();
    for (const char *name : {"erste_hinweise", "fehlerprot"}) {
        SCOPED_TRACE(name);
        GezeigteFenster gezeigt;
        forms::Form *f = shell::modulfenster_laden(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr);
        f->Show();
        EXPECT_TRUE(gezeigt.namen.isEmpty()) << gezeigt.namen.join(u',').toStdString();
        auto *fenster = qobject_cast<QMdiSubWindow *>(f->container());
        ASSERT_NE(fenster, nullptr);
        const QRect flaeche = haupt->mdiArea()->viewport()->rect();
        const QPoint abstand = fenster->geometry().center() - flaeche.center();
        // erste_hinweise centres by its inner size: off by half the frame at most.
        EXPECT_LE(std::abs(abstand.x()), fenster->contentsMargins().left());
        EXPECT_LE(std::abs(abstand.y()), fenster->contentsMargins().top());
        module_schliessen();
    }
}

} // namespace

namespace {

// Buttons of built windows that lead to other built windows are wired when the program starts:
// the article window's "Kunde anzeigen" and stock log, the counter sale's "Zahlungseingang".
TEST_F(FensterEinstieg, KnoepfeFuehrenZuGebautenFenstern)
{
    Start_Form *haupt = starten();
    QAction *artikel = haupt->menu(QStringLiteral("Menu_Artikelverwaltung"));
    ASSERT_NE(artikel, nullptr);
    artikel->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<Artikelverwaltung>());
    Artikelverwaltung *a = forms::instance<Artikelverwaltung>();
    EXPECT_TRUE(a->cmd_Kundenverwaltung->isEnabled());
    EXPECT_TRUE(a->cmd_bestandsprotokoll->isEnabled());
    a->cmd_bestandsprotokoll->click();
    pruefe_offen(haupt, QStringLiteral("Bestand_protokoll"), QStringLiteral("Bestandsprotokoll"),
                 false);
    module_schliessen();

    const auto &zahlungen = lagerverkauf::fensteranbindung().zahlungen_zeigen;
    ASSERT_TRUE(static_cast<bool>(zahlungen));
    zahlungen(QStringLiteral("Meier"));
    pruefe_offen(haupt, QStringLiteral("Zahlungseingänge"), QStringLiteral("Zahlungseingang"),
                 false);
    module_schliessen();
    EXPECT_TRUE(dialoge.verify());
}

// The buttons that maintain one table open the table explorer on it, beside their window: the
// article window's categories and store locations, the translation window's names.
TEST_F(FensterEinstieg, VerwaltenKnoepfeOeffnenDenExplorerAufIhrerTabelle)
{
    Start_Form *haupt = starten();
    const auto artikelknopf = [haupt](QPushButton *Artikelverwaltung::*knopf) {
        return [haupt, knopf]() -> QPushButton * {
            haupt->menu(QStringLiteral("Menu_Artikelverwaltung"))->trigger();
            return forms::instance<Artikelverwaltung>()->*knopf;
        };
    };
    const struct
    {
        const char *tabelle;
        const char *fenster;
        std::function<QPushButton *()> knopf;
    } faelle[] = {
        {"Artikel_Kategorie", "Artikelverwaltung",
         artikelknopf(&Artikelverwaltung::cmd_Kategrorie_verwalten)},
        {"Lagerorte", "Artikelverwaltung", artikelknopf(&Artikelverwaltung::Lagerorte_verwalten)},
        {"language_global", "language_set",
         [haupt] {
             haupt->findChild<QAction *>(QStringLiteral("mnu_sprache_definieren"))->trigger();
             return forms::instance<language_set>()->vorhandene_Sprachen_verwalten;
         }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        modal_gezeigt_.clear();
        QPushButton *knopf = fall.knopf();
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isEnabled());
        knopf->click();
        pruefe_offen(haupt, datenbank_explorer::fenstername, knopf->objectName(), false);
        ASSERT_TRUE(forms::isInstanceLoaded<datenbank_explorer>());
        datenbank_explorer *e = forms::instance<datenbank_explorer>();
        EXPECT_EQ(e->Combo_Tabelle->currentText(), QString::fromLatin1(fall.tabelle));
        EXPECT_FALSE(e->Combo_Tabelle->isEnabled());
        // Not modal: the window that opened it stays open beside it.
        forms::Form *oeffner = shell::geladenes_fenster(QString::fromLatin1(fall.fenster));
        ASSERT_NE(oeffner, nullptr);
        EXPECT_TRUE(oeffner->Visible());
        module_schliessen();
    }
    EXPECT_TRUE(dialoge.verify());
}

} // namespace

namespace {

// Every window of the task bar's list has its button while it is open, captioned with its German
// title, and loses it when it closes.
TEST_F(FensterEinstieg, FensterDerTaskleisteHabenIhrenKnopf)
{
    forms::ModalHookGuard hook([](forms::Form &f) { f.Hide(); });
    Start_Form *haupt = starten();
    // The backup window adds no button itself; the bar only brings it back when it has one.
    const QStringList ohne_knopf = {QStringLiteral("Datensicherung")};
    for (const QString &fenster : shell::Taskleiste::vorholbare_fenster()) {
        if (!shell::modulfenster_registriert(fenster) || ohne_knopf.contains(fenster))
            continue;
        SCOPED_TRACE(fenster.toStdString());
        vorbereiten(fenster);
        forms::Form *f = shell::modulfenster_laden(fenster);
        ASSERT_NE(f, nullptr);
        f->Show();
        EXPECT_TRUE(haupt->taskleiste->fensternamen().contains(fenster))
            << haupt->taskleiste->fensternamen().join(u',').toStdString();
        const int i = haupt->taskleiste->fensternamen().indexOf(fenster);
        // The button keeps the title the window had when it opened; a title may grow since
        // ("Kunden Verwaltung [Meier]").
        if (i >= 0) {
            const QString knopf = haupt->taskleiste->beschriftungen().value(i);
            EXPECT_FALSE(knopf.isEmpty() || wie_ein_bezeichner(knopf)) << knopf.toStdString();
            EXPECT_TRUE(f->windowTitle().startsWith(knopf))
                << knopf.toStdString() << " / " << f->windowTitle().toStdString();
        }
        module_schliessen();
        EXPECT_FALSE(haupt->taskleiste->fensternamen().contains(fenster));
    }
    EXPECT_TRUE(dialoge.verify());
}

// Captions a user reads name the window in German, never its internal name.
TEST_F(FensterEinstieg, FenstertitelAufDeutsch)
{
    starten();
    const std::pair<const char *, const char *> faelle[] = {
        {"angebotauftraege", "Angebote und Aufträge"},
        {"KundenSuche", "Kundensuche"},
        {"Einstellungen_Verk_PROV_Einstell_GEB", "Verkaufsprovision und Einstellgebühren"},
    };
    for (const auto &[name, titel] : faelle) {
        forms::Form *f = shell::modulfenster_laden(QString::fromUtf8(name));
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titel));
        module_schliessen();
    }
    forms::Form *z = shell::modulfenster_laden(QStringLiteral("Zahlungseingänge"));
    ASSERT_NE(z, nullptr);
    auto *reiter = z->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_NE(reiter, nullptr);
    EXPECT_EQ(reiter->tabText(0), QStringLiteral("Zahlungseingänge"));
    module_schliessen();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
