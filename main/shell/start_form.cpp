/*
 * Runs the main window from its start to its shutdown: menus, operator tabs, task bar, settings
 * and timers. Form_Load installs the hooks and works through ladeschritte, whose order counts
 * because later steps read what earlier ones set. A menu click goes through menueintrag_Click to a
 * registered module window; a click on an operator tab first passes the event filter, then
 * Tab_Mitarbeiter_Click closes windows and changes the operator. Tab changes made by the code set
 * tabwechsel_vom_programm_ and so skip that handler. Form_Unload and the registered end-of-program
 * hook both lead to herunterfahren, which does its work once.
 */
#include "main/shell/start_form.h"

#include "main/admin/sicherungslauf.h"
#include "main/core/arbeitsplatz.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/hinweis_fenster.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/documents/pdf_ziel.h"
#include "main/documents/schriften.h"
#include "main/people/inhaber_abfrage.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_tabelle.h"
#include "main/sales/verkauf_tmp.h"
#include "main/schema/pruef_module.h"
#include "main/shell/anrufer.h"
#include "main/shell/hauptfenster_oeffnen.h"
#include "main/shell/language.h"
#include "main/shell/programm_bezeichnungen.h"
#include "main/shell/taschenrechner_fenster.h"
#include "main/till/geraete_seriell.h"
#include "platform/forms/forms.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

namespace shell {

// One shared set of optional hooks. The code below tests each hook before calling it, so one that
// is not set just leaves its job out.
Hauptfensterdienste &hauptfensterdienste()
{
    static Hauptfensterdienste dienste;
    return dienste;
}

// Compares two neighbouring ticks with the target time. With 02:30 set, ticks at 02:29:59 and
// 02:30:00 give true; the next pair, 02:30:00 and 02:30:01, gives false because the last tick is
// no longer before the target.
bool datensicherung_faellig(const QTime &letzter_tick, const QTime &jetzt, const QString &stunde,
                            int minute)
{
    const QString h = stunde.trimmed();
    bool ok = false;
    const int hh = h.toInt(&ok);
    // An empty hour means no backup time is set. An invalid last tick means there is nothing to
    // compare with yet.
    if (!ok || h.isEmpty() || h.size() > 2 || !letzter_tick.isValid() || !jetzt.isValid())
        return false;
    const QTime ziel(hh, minute, 0);
    // QTime rejects values out of range, so an hour of 24 or a minute of 60 is never due.
    if (!ziel.isValid())
        return false;
    // Due once: the clock passed hh:mm:00 since the last tick, and it is still that minute.
    const bool ueberschritten = letzter_tick <= jetzt ? (letzter_tick < ziel && ziel <= jetzt)
                                                      : (ziel > letzter_tick || ziel <= jetzt);
    // The 60 seconds keep a late tick from starting a backup: ticks at 02:00 and 05:00, as after
    // standby, pass 02:30 but lie 9000 seconds behind it. Around midnight, 23:59:59 followed by
    // 00:00:00 takes the second branch above, and a target of 00:00 is due.
    return ueberschritten && ziel.secsTo(jetzt) >= 0 && ziel.secsTo(jetzt) < 60;
}

// Moves the text on by one character in a ring: "ABC" becomes "BCA". False means nothing was
// moved, for an empty text or a speed of -1, and tells the caller to stop its timer.
bool lauftext_schritt(QString &zeile2, int geschwindigkeit)
{
    if (zeile2.isEmpty() || geschwindigkeit == -1)
        return false;
    zeile2 = zeile2.mid(1) + zeile2.left(1);
    return true;
}

} // namespace shell

namespace {

const QString programmeinstellungen = QStringLiteral("Programmeinstellungen");

QString einstellung(const QString &sektion, const QString &schluessel)
{
    return Public::config_ini_lesen(sektion, schluessel);
}

// A setting that is missing or holds no number reads as 0, so in the tests below 0 also stands for
// "not set".
double zahl(const QString &sektion, const QString &schluessel)
{
    return text::Val(einstellung(sektion, schluessel));
}

// A value that CInt cannot convert becomes 0 instead of an error.
qint16 zahl16(const QString &sektion, const QString &schluessel)
{
    return static_cast<qint16>(text::CInt(zahl(sektion, schluessel)).value_or(0));
}

// A load step stands alone: its failure is logged and the next step runs.
template<class F> void schritt(const char *name, F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start_Form: Ladeschritt" << name << "fehlgeschlagen:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Start_Form: Ladeschritt" << name << "fehlgeschlagen";
    }
}

// Rethrows the stored exception to get at its type; only a std::exception has a text to show.
QString fehlertext(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

// Brings paths to one form, so that "/fonts" and the like can be appended: "D:\Daten\" becomes
// "D:/Daten". A lone "/" is kept, as the root would otherwise become an empty path.
QString ohne_schraegstrich_am_ende(QString pfad)
{
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    return pfad;
}

// The frame around the main window's inner area at the last end, twips, beside its placement.
const QString platz_rahmen_breite = QStringLiteral("Rahmen_Breite");
const QString platz_rahmen_hoehe = QStringLiteral("Rahmen_Hoehe");

// The windows a menu entry opens without any other members set, as far as they exist already.
void vorhandene_fenster_registrieren()
{
    // A factory registered earlier stays in place.
    if (!shell::modulfenster_registriert(QStringLiteral("Taschenrechner")))
        shell::modulfenster_registrieren(QStringLiteral("Taschenrechner"), [](const QString &) {
            return forms::instance<Taschenrechner>();
        });
}

} // namespace

// The operator tab strip as the employee code sees it.
class Start_Form::Reiter : public people::TabLeiste
{
public:
    explicit Reiter(Start_Form &form)
        : form_(form)
    { }

    void leeren() override
    {
        // removeTab makes the bar signal a new current tab; with the flag set the handler leaves
        // the operator alone. The old value is put back instead of false, so that a call from
        // within another guarded change does not lift that guard.
        const bool vorher = std::exchange(form_.tabwechsel_vom_programm_, true);
        while (form_.Tab_Mitarbeiter->count() > 0)
            form_.Tab_Mitarbeiter->removeTab(0);
        form_.tabwechsel_vom_programm_ = vorher;
        // Taken from the bar itself, which has no current tab (-1) once it is empty.
        form_.vorheriger_tab_ = form_.Tab_Mitarbeiter->currentIndex();
    }
    void hinzufuegen(const QString &beschriftung, int schluessel) override
    {
        // The first tab added to an empty bar becomes the current one and signals that too, hence
        // the same guard as in leeren.
        const bool vorher = std::exchange(form_.tabwechsel_vom_programm_, true);
        const int i = form_.Tab_Mitarbeiter->addTab(beschriftung);
        // The key travels with the tab as its data; Tab_Mitarbeiter_Click compares it with the
        // operator's ID.
        form_.Tab_Mitarbeiter->setTabData(i, schluessel);
        form_.tabwechsel_vom_programm_ = vorher;
        form_.vorheriger_tab_ = form_.Tab_Mitarbeiter->currentIndex();
    }
    int anzahl() const override { return form_.Tab_Mitarbeiter->count(); }
    int ausgewaehlt() const override { return form_.Tab_Mitarbeiter->currentIndex(); }
    // Goes through the guarded change, so a selection made by the employee code does not count as
    // a click.
    void auswaehlen(int index) override { form_.tab_waehlen(index); }
    QString beschriftung(int index) const override { return form_.Tab_Mitarbeiter->tabText(index); }
    int schluessel(int index) const override
    {
        return form_.Tab_Mitarbeiter->tabData(index).toInt();
    }

private:
    Start_Form &form_;
};

// The operator's name, ID, colour and picture on the main window.
class Start_Form::Anzeige : public people::Bedieneranzeige
{
public:
    explicit Anzeige(Start_Form &form)
        : form_(form)
    { }

    void zuruecksetzen(bool) override
    {
        form_.lbl_Mitarbeiter_Name->clear();
        form_.lbl_Mitarbeiter_ID->clear();
        form_.Picture_Mitarbeiter->clear();
        // The name is held twice, on the label and in Hauptfenster; both are changed together here
        // and in bediener_zeigen.
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        // An empty palette lets the areas take their inherited colours again.
        for (QWidget *w : farbflaechen())
            w->setPalette(QPalette());
    }
    void bediener_zeigen(const QString &name, int id) override
    {
        form_.lbl_Mitarbeiter_Name->setText(name);
        form_.lbl_Mitarbeiter_ID->setText(QString::number(id));
        Hauptfenster::lbl_Mitarbeiter_Name = name;
    }
    void farbe_setzen(int farbe) override
    {
        // The number holds red in the lowest byte, then green, then blue: 255 is pure red, 65280
        // pure green.
        const QColor c(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
        for (QWidget *w : farbflaechen()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, c);
            p.setColor(QPalette::Button, c);
            // Without it a plain QWidget would not paint the palette's window colour.
            w->setAutoFillBackground(true);
            w->setPalette(p);
        }
    }
    void bild_zeigen(const QString &pfad) override
    {
        const QPixmap bild(pfad);
        // A missing or unreadable picture clears the field, so the previous operator's picture
        // does not stay beside the new name.
        if (bild.isNull())
            form_.Picture_Mitarbeiter->clear();
        else
            form_.Picture_Mitarbeiter->setPixmap(
                bild.scaled(form_.Picture_Mitarbeiter->size(), Qt::KeepAspectRatio));
    }

private:
    // Collected afresh at each call, since the task buttons come and go with the open windows.
    QList<QWidget *> farbflaechen() const
    {
        QList<QWidget *> flaechen = {form_.Picture_Mitarbeiter_BG, form_.Tab_Mitarbeiter,
                                     form_.Picture_task};
        for (int i = 1; i <= form_.taskleiste->Task_Anzahl; ++i) {
            // A number without a button is skipped.
            if (QPushButton *b = form_.taskleiste->task.find(i))
                flaechen << b;
        }
        return flaechen;
    }

    Start_Form &form_;
};

// Builds the whole window without reading a setting; that is left to Form_Load. The members
// initialise in the order the class declares them, so Picture_Mitarbeiter_BG and Picture_task must
// be declared before the widgets that take them as parent. Reiter and Anzeige only keep a
// reference to the form here.
Start_Form::Start_Form()
    : Menu_oben(new QLabel)
    , Picture_Mitarbeiter_BG(new QWidget)
    , Tab_Mitarbeiter(new QTabBar(Picture_Mitarbeiter_BG))
    , Picture_Mitarbeiter(new QLabel(Picture_Mitarbeiter_BG))
    , Picture_task(new QWidget)
    , task0(new QPushButton(Picture_task))
    , lbl_Mandant(new QLabel)
    , lbl_AP(new QLabel(QStringLiteral("Arbeitsplatz:")))
    , lbl_computer_name(new QLabel)
    , lbl_Mitarbeiter_ID(new QLabel)
    , lbl_Mitarbeiter_Name(new QLabel)
    , lbl_letze_Anruf_Name(new QLabel(anrufer::kein_anruf))
    , STATUSMELDUNG(new QLabel)
    , temp_load(new QLineEdit)
    , Mnu_Ebay_Tools(nullptr)
    , mnu_sprache(nullptr)
    , mnu_sprache_german(nullptr)
    , mnu_sprache_polski(nullptr)
    , mnu_sprache_english(nullptr)
    , mnu_sprache_francais(nullptr)
    , mnu_sprache_definieren(nullptr)
    , update(nullptr)
    , Main_Timer(new QTimer(this))
    , Timer_Kundendisplay_Lauftext(new QTimer(this))
    , taskleiste(new shell::Taskleiste(Picture_task, task0))
    , pruefumgebung(shell::standard_pruefumgebung())
    , scannerleser(new shell::Scannerleser(this))
    , reiter_(std::make_unique<Reiter>(*this))
    , anzeige_(std::make_unique<Anzeige>(*this))
{
    setWindowTitle(QStringLiteral("Korvalis Vexa Kontor"));
    resize(forms::twips(Public::Standard_Fenster_Breite),
           forms::twips(Public::Standard_Fenster_Hoehe));

    // The top bar above the MDI area: labels, operator tabs, task bar.
    auto *kopf = new QWidget;
    kopf->setObjectName(QStringLiteral("Kopfleiste"));
    kopf->setFixedHeight(forms::twips(1420));
    // Gives the loose widgets their parent, and with it their owner. The tab bar, the picture and
    // the task button follow with the areas they already belong to.
    for (QWidget *w : std::initializer_list<QWidget *> {
             Menu_oben, lbl_Mandant, lbl_AP, lbl_computer_name, lbl_Mitarbeiter_ID,
             lbl_Mitarbeiter_Name, lbl_letze_Anruf_Name, STATUSMELDUNG, temp_load,
             Picture_Mitarbeiter_BG, Picture_task})
        w->setParent(kopf);
    const auto benennen = [](QObject *o, const char *name) {
        o->setObjectName(QString::fromLatin1(name));
    };
    benennen(Menu_oben, "Menu_oben");
    benennen(Picture_Mitarbeiter_BG, "Picture_Mitarbeiter_BG");
    benennen(Tab_Mitarbeiter, "Tab_Mitarbeiter");
    benennen(Picture_Mitarbeiter, "Picture_Mitarbeiter");
    benennen(Picture_task, "Picture_task");
    benennen(lbl_Mandant, "lbl_Mandant");
    benennen(lbl_AP, "lbl_AP");
    benennen(lbl_computer_name, "lbl_computer_name");
    benennen(lbl_Mitarbeiter_ID, "lbl_Mitarbeiter_ID");
    benennen(lbl_Mitarbeiter_Name, "lbl_Mitarbeiter_Name");
    benennen(lbl_letze_Anruf_Name, "lbl_letze_Anruf_Name");
    benennen(STATUSMELDUNG, "STATUSMELDUNG");
    benennen(temp_load, "temp_load");
    benennen(Main_Timer, "Main_Timer");
    benennen(Timer_Kundendisplay_Lauftext, "Timer_Kundendisplay_Lauftext");

    // Positions are twips for a window 15000 wide; resizeEvent moves and widens them for other
    // widths.
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 15000, 1420));
    Menu_oben->setScaledContents(true);
    lbl_Mandant->setGeometry(forms::twipsRect(120, 60, 5000, 285));
    lbl_Mitarbeiter_Name->setGeometry(forms::twipsRect(5300, 60, 3000, 285));
    lbl_Mitarbeiter_ID->setGeometry(forms::twipsRect(8400, 60, 900, 285));
    lbl_AP->setGeometry(forms::twipsRect(11000, 60, 1000, 285));
    lbl_computer_name->setGeometry(forms::twipsRect(12000, 60, 2900, 285));
    STATUSMELDUNG->setGeometry(forms::twipsRect(120, 360, 8000, 285));
    lbl_letze_Anruf_Name->setGeometry(forms::twipsRect(10000, 360, 4800, 285));
    lbl_letze_Anruf_Name->setVisible(false);
    temp_load->setVisible(false);
    Picture_Mitarbeiter_BG->setGeometry(forms::twipsRect(0, 660, 15000, 380));
    Picture_Mitarbeiter->setGeometry(forms::twipsRect(0, 0, 560, 380));
    Tab_Mitarbeiter->setGeometry(forms::twipsRect(600, 0, 14400, 380));
    Tab_Mitarbeiter->setExpanding(false);
    // The filter sees the mouse press before the tab bar does, which is how a click is told from
    // other tab changes.
    Tab_Mitarbeiter->installEventFilter(this);
    lbl_letze_Anruf_Name->installEventFilter(this);
    Picture_task->setGeometry(forms::twipsRect(0, 1040, 15000, 380));
    task0->setGeometry(forms::twipsRect(0, 20, 1000, 340));
    task0->setVisible(false);

    auto *mitte = new QWidget;
    auto *layout = new QVBoxLayout(mitte);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Takes the MDI area out without deleting it; it then returns below the head bar inside the
    // new central widget.
    QWidget *mdi = mainWindow()->takeCentralWidget();
    layout->addWidget(kopf);
    layout->addWidget(mdi);
    mainWindow()->setCentralWidget(mitte);

    // The menu members are nullptr until this call, and menue_aktualisieren uses some of them
    // without a test.
    menues_anlegen();

    // One tick a second. The timers are only set up here; Form_Load starts this one after it has
    // set the first comparison time.
    Main_Timer->setInterval(1000);
    Timer_Kundendisplay_Lauftext->setInterval(1500);
    forms::on(Main_Timer, &QTimer::timeout, this, [this] { Main_Timer_Timer(); });
    forms::on(Timer_Kundendisplay_Lauftext, &QTimer::timeout, this,
              [this] { Timer_Kundendisplay_Lauftext_Timer(); });
    connect(Tab_Mitarbeiter, &QTabBar::currentChanged, this, [this](int index) {
        // Noted before the guard is tested, so that vorheriger_tab_ also follows the changes made
        // by the code and a later click gets the right previous tab.
        const int vorher = std::exchange(vorheriger_tab_, index);
        if (tabwechsel_vom_programm_)
            return;
        forms::guarded(formName(), [&] { Tab_Mitarbeiter_Click(vorher); });
    });
    connect(scannerleser, &shell::Scannerleser::code, this,
            [this](const QString &code) { scanner_code_empfangen(code); });
}

// The operator environment holds bare pointers to reiter_ and anzeige_, which die with this
// window. It is emptied only while it still points here, so that one set by another window stays.
Start_Form::~Start_Form()
{
    const people::Bedienerumgebung &u = people::bedienerumgebung();
    if (u.tabs == reiter_.get())
        people::bedienerumgebung_setzen({});
}

// Builds the menus from names. For most entries the caption and the window come from the table
// behind shell::menueintrag; entries with a course of their own get a handler directly.
void Start_Form::menues_anlegen()
{
    QMenuBar *leiste = mainWindow()->menuBar();
    const auto hauptmenu = [&](const char *name, const QString &beschriftung) {
        QMenu *m = leiste->addMenu(beschriftung);
        m->setObjectName(QString::fromLatin1(name));
        // The enabled state is worked out each time a menu opens, so a window registered later is
        // reachable without rebuilding the menu.
        connect(m, &QMenu::aboutToShow, this, [this] { menue_aktualisieren(); });
        return m;
    };
    const auto untermenu = [this](QMenu *oben, const char *name, const QString &beschriftung) {
        QMenu *m = oben->addMenu(beschriftung);
        m->setObjectName(QString::fromUtf8(name));
        connect(m, &QMenu::aboutToShow, this, [this] { menue_aktualisieren(); });
        return m;
    };
    const auto aktion = [this](QMenu *m, const QString &name, const QString &beschriftung,
                               std::function<void()> handler) {
        QAction *a = m->addAction(beschriftung);
        a->setObjectName(name);
        // An entry may come without a handler: the language entries connect theirs afterwards,
        // because it needs the finished action.
        if (handler)
            forms::on(a, &QAction::triggered, this, std::move(handler));
        // The object name is also the key under which menu() finds the action, so a name used
        // twice would hide the first entry.
        menues_.insert(name, a);
        return a;
    };
    const auto eintraege = [&](QMenu *m, std::initializer_list<const char *> namen) {
        for (const char *n : namen) {
            const QString name = QString::fromUtf8(n);
            const shell::Menueintrag *e = shell::menueintrag(name);
            // An entry the table does not know shows its bare name. Its click then ends in
            // menueintrag_Click, which finds nothing and returns false.
            aktion(m, name, e ? e->beschriftung : name, [this, name] { menueintrag_Click(name); });
        }
    };

    eintraege(hauptmenu("Mnu_Verkauf", QStringLiteral("Verkauf")),
              {"Menu_Lagerverkauf", "Menu_Kasse"});
    eintraege(hauptmenu("Mnu_Suche", QStringLiteral("Suche")),
              {"Menu_ArtikelSuche", "Menu_KundenSuche", "Menu_Lieferantensuche"});
    eintraege(hauptmenu("mnu_Lager", QStringLiteral("Lager")),
              {"Menu_Artikelverwaltung", "Menu_Bestellung", "Mnu_Inventur"});
    eintraege(hauptmenu("mnu_kunden", QStringLiteral("Kunden")),
              {"Menu_KundenVerwaltung", "Mnu_Kunden_Suche2", "Mnu_terminbuch", "Mnu_Tickets"});
    eintraege(hauptmenu("Mnu_Fakturierung", QStringLiteral("Fakturierung")),
              {"mnu_angebotauftraege", "Menu_Rechnungssuche", "mnu_Lieferscheinsuche",
               "Menu_Zahlungseingänge", "Menu_ueberweisung"});
    eintraege(hauptmenu("Mnu_Intern", QStringLiteral("Intern")),
              {"Menu_LieferantenPflege", "Menu_Mandatenverwaltung", "Menu_MitarbeiterVerwaltung",
               "Mnu_Rechnungsabschluss", "Mnu_Kassenbuch", "Menu_Auswertungen"});
    QMenu *tools = hauptmenu("mnu_tools", QStringLiteral("Tools"));
    eintraege(tools,
              {"Mnu_Anruferkennung", "Mnu_Taschenrechner", "Mnu_E_Mail_Versand", "Mnu_TextEditor",
               "Mnu_Versandaufkleber", "Menu_barcode"});
    Mnu_Ebay_Tools = untermenu(tools, "Mnu_Ebay_Tools", QStringLiteral("Ebay Tools"));
    eintraege(Mnu_Ebay_Tools, {"Mnu_Angebotsgebuehr_Rechner", "Mnu_Verkaufsprovision_Rechner"});
    aktion(Mnu_Ebay_Tools, QStringLiteral("Mnu_UnstimmigkeitenwegennichtbezahltenArtikelsmelden"),
           QStringLiteral("Unstimmigkeiten wegen nicht bezahlten Artikels melden"), [] {
               Public::datei_mit_standardprogramm_oeffnen(
                   QStringLiteral("https://offer.ebay.de/ws/"
                                  "eBayISAPI.dll?CreateDispute&hc=1&hm=2345345345"));
           });

    QMenu *verwaltung = hauptmenu("Menu_Verwaltung", QStringLiteral("Verwaltung"));
    update = aktion(verwaltung, QStringLiteral("update"), QStringLiteral("Programm Update"),
                    [this] { update_Click(); });
    eintraege(verwaltung, {"Mnu_Konfiguration"});
    mnu_sprache = untermenu(verwaltung, "mnu_sprache", QStringLiteral("Sprache"));
    const auto sprache = [&](const char *name, const QString &beschriftung, const char *code) {
        QAction *a = aktion(mnu_sprache, QString::fromLatin1(name), beschriftung, {});
        a->setCheckable(true);
        const QString sprachcode = QString::fromLatin1(code);
        // Kept on the action so that hauptfenster_oeffnen can find the entry that belongs to the
        // current language.
        a->setProperty("sprachcode", sprachcode);
        forms::on(a, &QAction::triggered, this,
                  [this, a, sprachcode] { sprache_Click(a, sprachcode); });
        return a;
    };
    mnu_sprache_german = sprache("mnu_sprache_german", QStringLiteral("Deutsch"), "de");
    mnu_sprache_polski = sprache("mnu_sprache_polski", QStringLiteral("Polnisch"), "pl");
    mnu_sprache_english = sprache("mnu_sprache_english", QStringLiteral("English"), "en");
    mnu_sprache_francais = sprache("mnu_sprache_francais", QStringLiteral("Französisch"), "fr");
    mnu_sprache_german->setChecked(true);
    mnu_sprache_definieren =
        aktion(mnu_sprache, QStringLiteral("mnu_sprache_definieren"),
               QStringLiteral("Sprache definieren..."), [] {
                   if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("language_set")))
                       f->Show();
               });
    eintraege(verwaltung,
              {"Mnu_Datenimport", "Menu_Mandant_Wechsel", "Menu_Dasi", "mnu_Datenbank_admin"});
    eintraege(untermenu(verwaltung, "mnu_Bibliotheken_Verwalten",
                        QStringLiteral("Bibliotheken verwalten...")),
              {"mnu_Lagerorte_edit", "mnu_artikel_kategorien_edit", "mnu_Spalten_biblio_edit"});

    QMenu *hilfe = hauptmenu("Menu_Hilfe", QStringLiteral("?"));
    aktion(hilfe, QStringLiteral("mnu_hilfe_lokal"), QStringLiteral("Lokale Programm Hilfe (PDF)"),
           [] { anrufer::hilfe_lokal_zeigen(); });
    aktion(hilfe, QStringLiteral("hilfe_online"), QStringLiteral("Hilfe Online  (PDF)"), [] {
        anrufer::hilfe_online_zeigen(Programm_Bezeichnungen::Hersteller_URL,
                                     Programm_Bezeichnungen::Branchen_Skin);
    });
    aktion(hilfe, QStringLiteral("mnu_online_support"), QStringLiteral("Online Support Anfrage"),
           [] { anrufer::online_support_zeigen(Programm_Bezeichnungen::Hersteller_URL); });

    // Shown only as the task bar's context menu.
    taskleiste->mnu_aktuelles_fenster->setParent(this, Qt::Popup);
}

// nullptr for an unknown name; callers have to test it.
QAction *Start_Form::menu(const QString &name) const
{
    return menues_.value(name, nullptr);
}

// Greys out the entries whose window has no registered factory. An entry of the table that has no
// action in this menu is passed over.
void Start_Form::menue_aktualisieren()
{
    for (const shell::Menueintrag &e : shell::menueintraege()) {
        if (QAction *a = menu(e.menu))
            a->setEnabled(shell::modulfenster_registriert(e.fenster));
    }
    // These two open windows outside the table, so the loop does not reach them.
    update->setEnabled(shell::modulfenster_registriert(QStringLiteral("Programm_Update")));
    mnu_sprache_definieren->setEnabled(
        shell::modulfenster_registriert(QStringLiteral("language_set")));
}

// The four entries are not in an exclusive action group; the code itself keeps it to one check
// mark by clearing all before it sets one.
void Start_Form::sprachmenue_zuruecksetzen()
{
    for (QAction *a :
         {mnu_sprache_german, mnu_sprache_polski, mnu_sprache_english, mnu_sprache_francais})
        a->setChecked(false);
}

void Start_Form::sprache_Click(QAction *eintrag, const QString &sprachcode)
{
    sprachmenue_zuruecksetzen();
    // Set before the windows are translated, so that the call below works with the new language.
    Programm_Bezeichnungen::Sprachcode = sprachcode;
    sprache_auf_fenster_anwenden();
    // Set at the end because Qt has already toggled the clicked entry: choosing the current
    // language again would otherwise leave it without its mark.
    eintrag->setChecked(true);
}

// Looks up letze_Anruf_Nr, which must hold the new number before the call.
void Start_Form::letze_Anruf_Nr_aktualisieren()
{
    // Caption and ID are reset first. If the lookup throws, the label shows an unknown caller, and
    // a click cannot open the customer of the call before.
    lbl_letze_Anruf_Name->setText(anrufer::unbekannt);
    letze_Anruf_Name_ID.clear();
    const anrufer::Anruf anruf = anrufer::anruf_nachschlagen(letze_Anruf_Nr);
    lbl_letze_Anruf_Name->setText(anruf.beschriftung);
    letze_Anruf_Name_ID = anruf.name_id;
}

// Passes on the ID from the last lookup, which is empty while the caller is unknown; the second
// argument is what shows the customer.
void Start_Form::lbl_letze_Anruf_Name_Click()
{
    anrufer::anrufer_kunde_oeffnen(letze_Anruf_Name_ID, [](const QString &id) {
        anrufer::kunde_in_kundenverwaltung_zeigen(id);
    });
}

void Start_Form::taskmanager(const QString &name)
{
    taskleiste->taskmanager(name);
}

void Start_Form::task_kill(const QString &name)
{
    taskleiste->task_kill(name);
}

// The common way of the table's menu entries. False comes back for an unknown name, otherwise the
// result of modul_oeffnen, which gets the form's own pruefumgebung for its checks.
bool Start_Form::menueintrag_Click(const QString &name)
{
    const shell::Menueintrag *e = shell::menueintrag(name);
    if (!e)
        return false;
    return shell::modul_oeffnen(*e, pruefumgebung, windowIcon());
}

// The handlers from here on let other code open a module as its menu entry would, with the same
// checks. The text must match the key in the menu table exactly.
void Start_Form::Menu_ArtikelSuche_Click()
{
    menueintrag_Click(QStringLiteral("Menu_ArtikelSuche"));
}
void Start_Form::Menu_Artikelverwaltung_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Artikelverwaltung"));
}
void Start_Form::Menu_Auswertungen_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Auswertungen"));
}
void Start_Form::Menu_barcode_Click()
{
    menueintrag_Click(QStringLiteral("Menu_barcode"));
}
void Start_Form::Menu_Bestellung_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Bestellung"));
}
void Start_Form::Menu_Dasi_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Dasi"));
}
void Start_Form::Menu_Kasse_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Kasse"));
}
void Start_Form::Menu_KundenSuche_Click()
{
    menueintrag_Click(QStringLiteral("Menu_KundenSuche"));
}
void Start_Form::Menu_KundenVerwaltung_Click()
{
    menueintrag_Click(QStringLiteral("Menu_KundenVerwaltung"));
}
void Start_Form::Menu_Lagerverkauf_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Lagerverkauf"));
}
void Start_Form::Menu_Rechnungssuche_Click()
{
    menueintrag_Click(QStringLiteral("Menu_Rechnungssuche"));
}
void Start_Form::Menu_ueberweisung_Click()
{
    menueintrag_Click(QStringLiteral("Menu_ueberweisung"));
}
void Start_Form::Menu_Zahlungseingaenge_Click()
{
    // The key is written with the umlaut, unlike the method's name; "ae" here would find no entry.
    menueintrag_Click(QStringLiteral("Menu_Zahlungseingänge"));
}
void Start_Form::mnu_angebotauftraege_Click()
{
    menueintrag_Click(QStringLiteral("mnu_angebotauftraege"));
}
void Start_Form::Mnu_E_Mail_Versand_Click()
{
    menueintrag_Click(QStringLiteral("Mnu_E_Mail_Versand"));
}
void Start_Form::Mnu_Kunden_Suche2_Click()
{
    menueintrag_Click(QStringLiteral("Mnu_Kunden_Suche2"));
}
void Start_Form::mnu_Lieferscheinsuche_Click()
{
    menueintrag_Click(QStringLiteral("mnu_Lieferscheinsuche"));
}
void Start_Form::Mnu_TextEditor_Click()
{
    menueintrag_Click(QStringLiteral("Mnu_TextEditor"));
}
void Start_Form::Mnu_Versandaufkleber_Click()
{
    menueintrag_Click(QStringLiteral("Mnu_Versandaufkleber"));
}

// Works through its hurdles in order: the right, a connection, then the kind of connection. Only a
// direct connection reaches the update window.
void Start_Form::update_Click()
{
    // Ends without a message of its own when the right is refused.
    if (!pruefumgebung.recht(QStringLiteral("PW_Konfiguration")))
        return;
    const QString titel = QStringLiteral("Online Verbindung");
    if (!Public::internet_verbunden()) {
        forms::MsgBox(QStringLiteral("Bitte eine Internetverbindung herstellen!"),
                      forms::vbExclamation, titel);
        return;
    }
    if (Public::internet_ueber_proxy()) {
        forms::MsgBox(
            QStringLiteral("Automatische Programmaktualisierung ist nur über eine direkte "
                           "Internetverbindung (also keine PROXY Verbindung) möglich!")
                + QStringLiteral("\r\r")
                + QStringLiteral("Es wird nun die neuere Programmdatei über den Internet "
                                 "Explorer (Proxy muss dort eingetragen sein) geladen. Speichern "
                                 "Sie diese Datei nach den Download im manuell im "
                                 "Progammverzeichnis: ")
                + QStringLiteral("\r\r") + Hauptfenster::Global_Arbeitspfad,
            forms::vbExclamation, titel);
        // Behind a proxy the update window is not opened; the user gets the download page instead
        // and the handler ends.
        Public::datei_mit_standardprogramm_oeffnen(
            Programm_Bezeichnungen::Hersteller_URL
            + QStringLiteral("/software/produkte/VexaKontor/updates.html"));
        return;
    }
    if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("Programm_Update")))
        f->Show();
}

QString Start_Form::mandant_pruefen()
{
    return shell::mandant_pruefen(pruefumgebung);
}

// Selects a tab without running the operator change. The bar ignores an index it does not have, so
// vorheriger_tab_ is read back from it and not taken from `index`.
void Start_Form::tab_waehlen(int index)
{
    const bool vorher = std::exchange(tabwechsel_vom_programm_, true);
    Tab_Mitarbeiter->setCurrentIndex(index);
    tabwechsel_vom_programm_ = vorher;
    vorheriger_tab_ = Tab_Mitarbeiter->currentIndex();
}

void Start_Form::Tab_Mitarbeiter_MouseDown()
{
    // Tab_Mitarbeiter_Click logs an operator on only when this is set.
    Tab_Mausklick = true;
}

// Closes the loaded windows except this one and "Hauptmenu". After a refusal it still goes on to
// the others and then returns false, so some windows can be gone although the change is called
// off.
bool Start_Form::alle_fenster_schliessen()
{
    // A copy of the list, because each Unload changes the list of loaded forms.
    const QList<forms::Form *> geladen = forms::loadedForms();
    bool alle = true;
    for (forms::Form *f : geladen) {
        if (f == this || f->formName() == QLatin1String("Hauptmenu") || !f->isLoaded())
            continue;
        f->Unload(forms::vbFormCode);
        // Asks a fresh list and compares just the pointer: after the Unload the form may no longer
        // exist and must not be touched.
        alle = alle && !forms::loadedForms().contains(f);
    }
    return alle;
}

// Returns true when the way is free for another operator. In both refusals the tab bar is set back
// to PreviousTab, or it would name an operator who is not logged on.
bool Start_Form::fenster_beim_wechsel_schliessen(int PreviousTab)
{
    // Asks only if the task bar lists a window. With none listed the windows are still closed
    // below, just without the question.
    if (taskleiste->Task_Anzahl > 0
        && forms::MsgBox(QStringLiteral("Beim Bedienerwechsel werden alle geöffneten "
                                        "Fenster geschlossen. Fortfahren?"),
                         forms::vbYesNo, QStringLiteral("Bediener Wechsel"))
            == forms::vbNo) {
        tab_waehlen(PreviousTab);
        return false;
    }
    // A window that refuses to close (an open sale) keeps the previous operator.
    if (!alle_fenster_schliessen()) {
        tab_waehlen(PreviousTab);
        return false;
    }
    return true;
}

// Changes the operator after the bar has already moved to the new tab. Example: operator 3 is
// logged on and the tab with key 5 is clicked. The windows close first, then 3 is logged off if
// the settings ask for it, then the log-on for the new tab runs. If a window stays open, the old
// tab is selected again and 3 remains.
void Start_Form::Tab_Mitarbeiter_Click(int PreviousTab)
{
    // The operator who may be logged off below; the selected tab names the new one already.
    const int bisheriger_bediener = Mitarbeiter::MA_angemeldet ? Mitarbeiter::Bediener_ID : 0;
    const int T = Tab_Mitarbeiter->currentIndex();
    // This tab stands for no operator: it opens the employee window and leaves the present log-on
    // as it is.
    if (T >= 0 && reiter_->schluessel(T) == people::tab_neuer_mitarbeiter) {
        if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("MitarbeiterVerwaltung")))
            f->Show();
        return;
    }
    // Tab 0 is the one without an operator. With nobody logged on there is nothing to end, so the
    // handler stops before it closes windows or clears the display.
    if (T == 0) {
        if (mandant_pruefen() == QLatin1String("Falsch"))
            return;
        if (shell::mitarbeiter_zaehlen() == 0)
            return;
        if (bisheriger_bediener <= 0)
            return;
        if (!fenster_beim_wechsel_schliessen(PreviousTab))
            return;
        lbl_Mitarbeiter_Name->clear();
        lbl_Mitarbeiter_ID->clear();
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
    } else if (T > 0 && bisheriger_bediener > 0 && reiter_->schluessel(T) != bisheriger_bediener
               && !fenster_beim_wechsel_schliessen(PreviousTab)) {
        // The windows were opened under the previous operator's rights: they close first.
        return;
    }
    // Without a mouse press on the bar before it, a tab change does not touch the log-on.
    if (!Tab_Mausklick)
        return;
    const auto schalter = [](const char *schluessel) {
        return text::Val(einstellung(programmeinstellungen, QString::fromLatin1(schluessel))) == 1;
    };
    // Check_MA_Log turns the automatic log-off on; Check_MA_Log_selbst_abmelden limits it to tab
    // 0. With both set, going from tab 2 to tab 3 writes no log-off, while going from tab 2 to tab
    // 0 does. Without a valid log-on time there is nothing to close.
    if (PreviousTab > 0 && Mitarbeiter::MA_angemeldet && Mitarbeiter::MA_Anmelde_Zeitpunkt.isValid()
        && Mitarbeiter::MA_Anmelde_Datum.isValid() && schalter("Check_MA_Log")
        && !(schalter("Check_MA_Log_selbst_abmelden") && T > 0))
        Mitarbeiter::mitarbeiter_abmelden(jetzt());
    // Comes after the log-off, whose conditions read the previous operator's log-on values.
    Mitarbeiter::mitarbeiter_anmelden();
    Tab_Mausklick = false;
}

void Start_Form::scanner_code_empfangen(const QString &code)
{
    // The target is looked up for every code, so a scan after a change of window goes to the new
    // one. It may be nullptr when no module window is active.
    Public::scanner_code_zustellen(code, shell::aktives_modulfenster());
}

// Checks once a second whether the backup time was passed. Start_zeit_dasi_HH is filled only for
// the fixed-time option; while it is empty the check gives false.
void Start_Form::Main_Timer_Timer()
{
    const QTime jetzt_zeit = jetzt().time();
    if (shell::datensicherung_faellig(letzter_tick_, jetzt_zeit, Start_zeit_dasi_HH,
                                      Start_zeit_dasi_MM)) {
        if (const auto &dasi = shell::hauptfensterdienste().auto_datensicherung)
            dasi();
    }
    // Stores the time read at the top and not the present one, so the time a backup took is not
    // left out of the next comparison.
    letzter_tick_ = jetzt_zeit;
}

// Moves the second display line on by one character per tick and sends both lines out.
void Start_Form::Timer_Kundendisplay_Lauftext_Timer()
{
    // The graphic display runs as a screen and needs no port; other models need a port number
    // above 0.
    if (Kundendisplay_Modell != QLatin1String("grafisches Display als PC Monitor")
        && KundenDisplayPort <= 0)
        return;
    const auto &ausgabe = shell::hauptfensterdienste().kundendisplay_ausgabe;
    if (Kundendisplay_Zeile2.isEmpty()) {
        Timer_Kundendisplay_Lauftext->stop();
        // Twenty blanks overwrite what is left of the old text on line two.
        if (ausgabe)
            ausgabe(Kundendisplay_Zeile1, QString(20, QLatin1Char(' ')));
        return;
    }
    // The line is not empty here, so false means a speed of -1: the timer stops, and the text is
    // still sent once below and stays put.
    if (!shell::lauftext_schritt(Kundendisplay_Zeile2, txt_Kundendisplay_lauftext_geschwindigkeit))
        Timer_Kundendisplay_Lauftext->stop();
    KDausgabe = Kundendisplay_Zeile2;
    if (ausgabe)
        ausgabe(Kundendisplay_Zeile1, Kundendisplay_Zeile2);
}

// Installs windows and hooks before the load steps, because these already open windows by name,
// fill the operator tabs and may end the program.
void Start_Form::Form_Load()
{
    vorhandene_fenster_registrieren();
    // Hands the employee code this window's tabs, display and password question. bediener_laden
    // depends on it.
    people::bedienerumgebung_setzen({reiter_.get(), anzeige_.get(), [](const QString &meldung) {
                                         return hinweis_passwort_abfragen(meldung);
                                     }});
    Hauptfenster::mnu_hilfe_lokal_Click = [] {
        anrufer::hilfe_lokal_zeigen();
    };
    // Every end of the program, also the one offered after a database failure, runs the
    // shutdown.
    QPointer<Start_Form> self(this);
    // The hook can outlive the window, hence the guarded pointer. When a window refuses to close,
    // Programmende returns false and the shutdown steps run all the same; false also means the
    // form still exists, so the second use of `self` holds.
    Public::programmende_registrieren([self] {
        if (self && !self->Programmende())
            self->herunterfahren();
    });
    lbl_Mandant->setText(Hauptfenster::lbl_Mandant);
    ladeschritte();
    menue_aktualisieren();
    // Set right before the timer starts. The load steps can take minutes over questions, and the
    // first tick should compare with the time after them.
    letzter_tick_ = jetzt().time();
    Main_Timer->start();
}

// Leaves Global_Arbeitspfad without a slash at its end; the fonts, skins and temporary folders are
// built on it. It must therefore run before the steps that create them.
void Start_Form::arbeitspfad_setzen()
{
    QString pfad = ohne_schraegstrich_am_ende(
        einstellung(programmeinstellungen, QStringLiteral("Arbeitspfad")));
    if (!pfad.isEmpty())
        Public::verzeichnis_anlegen(pfad);
    // Taken when nothing is configured, and also when the folder could not be created, as with a
    // drive that is not connected.
    if (pfad.isEmpty() || !Public::ordner_existiert(pfad)) {
        pfad = ohne_schraegstrich_am_ende(Public::programm_datenpfad(QString()));
        // Already set before the message box, which waits for the user.
        Hauptfenster::Global_Arbeitspfad = pfad;
        forms::MsgBox(
            QStringLiteral("Das globale Arbeitsverzeichnis wird auf folgenden Ordner gesetzt:")
            + QStringLiteral("\r\r") + pfad + QStringLiteral("\r\r")
            + QStringLiteral("Der Arbeitspfad kann in der Konfiguration bei Bedarf geändert "
                             "werden. Der globale Arbeitspfad wird als Zielordner für alle "
                             "Zusatzdokumente wie Bilder, Texte, Auswertungen,usw. verwendet."));
        // Written back, so the next start finds the path and does not ask again.
        Public::config_ini_schreiben(programmeinstellungen, QStringLiteral("Arbeitspfad"), pfad);
    }
    Hauptfenster::Global_Arbeitspfad = pfad;
}

// Moves the font metrics from the program folder to the working folder.
void Start_Form::schriften_bereitstellen()
{
    const QString fonts = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts");
    const QStringList muster = {QStringLiteral("*.afm")};
    Public::verzeichnis_anlegen(fonts);
    const QString programm = ini::programFolder();
    // The originals are deleted only if the copy reported success and the target really holds
    // metric files; otherwise they stay for the next start.
    if (!QDir(programm).entryList(muster, QDir::Files).isEmpty()
        && Public::dateien_kopieren(QStringLiteral("*.afm"), programm, fonts)
        && !QDir(fonts).entryList(muster, QDir::Files).isEmpty()) {
        for (const QString &datei : QDir(programm).entryList(muster, QDir::Files))
            QFile::remove(programm + QLatin1Char('/') + datei);
    }
    // The standard fonts' metrics come with the installation (fonts-urw-base35), never from the
    // net.
    documents::schriften_einrichten(fonts);
}

// Fills the tabs, selects the one stored for this company and logs its operator on. An exception
// is left to the caller, which shows it.
void Start_Form::bediener_laden()
{
    Mitarbeiter::mitarbeiter_tabs_laden();
    // One key per company: company 3 uses KundenberaterTAB_3. herunterfahren writes the same key.
    const int tab = static_cast<int>(text::Val(einstellung(
        programmeinstellungen,
        QStringLiteral("KundenberaterTAB_") + QString::number(Hauptfenster::AKT_MANDANT_ID))));
    // The stored index may come from a time with more employees: 5 with four tabs left falls back
    // to 0. tab_waehlen does not run the click handler, so the log-on follows as a call of its
    // own.
    tab_waehlen(tab >= 0 && tab < Tab_Mitarbeiter->count() ? tab : 0);
    Mitarbeiter::mitarbeiter_anmelden();
}

// Returns false when the question about the owner stays open; the caller then ends the program.
bool Start_Form::inhaber_sichern()
{
    // The question reads the passwords: their table first, as the log-on does.
    people::kennwort_tabellen_pruefen();
    for (int runde = 1;; ++runde) {
        people::Inhaberabfrage ergebnis = people::Inhaberabfrage::offen;
        try {
            ergebnis = people::inhaber_erfragen();
        } catch (...) {
            // The result is still `offen` after an exception, so a failure uses up a round like an
            // unanswered question.
            forms::MsgBox(fehlertext(std::current_exception()));
        }
        if (ergebnis != people::Inhaberabfrage::offen)
            return true;
        // A few rounds: whoever cannot name the owner by then ends here.
        if (runde >= 5
            || forms::MsgBox(people::inhaberabfrage_offen_text(),
                             forms::vbRetryCancel | forms::vbExclamation,
                             QStringLiteral("Inhaber festlegen"))
                != forms::vbRetry)
            return false;
    }
}

// Loads the program in a fixed order: folder before fonts, device settings before scanner and
// display, placement before the child windows, log-on before the till. Most parts run inside
// schritt, so one failure does not stop the start; the owner question and the log-on stand outside
// it.
void Start_Form::ladeschritte()
{
    const QString kasse = QStringLiteral("Kasse");
    schritt("Beschriftung", [&] {
        const QString rechner = Public::rechnername_ermitteln();
        setWindowTitle(QStringLiteral("Korvalis Vexa Kontor ") + QStringLiteral(" V.1.")
                       + QStringLiteral(" ") + QString::number(Public::Versionsnummer)
                       + QStringLiteral(".") + QString::number(Public::Unterversion)
                       + QStringLiteral("  -  ") + rechner);
        lbl_computer_name->setText(rechner);
        Hauptfenster::lbl_computer_name = rechner;
        STATUSMELDUNG->clear();
    });
    schritt("Arbeitspfad", [&] { arbeitspfad_setzen(); });
    schritt("Ordner", [&] {
        Public::verzeichnis_anlegen(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp"));
    });
    schritt("Schriften", [&] { schriften_bereitstellen(); });
    // The update launcher ships with the program: nothing is fetched here.
    schritt("Skins", [&] {
        Public::verzeichnis_anlegen(Hauptfenster::Global_Arbeitspfad
                                    + QStringLiteral("/skins/standard"));
    });
    schritt("Suche", [&] {
        SUCHE_NACH_RETURN_STARTEN =
            zahl(programmeinstellungen, QStringLiteral("Check_Suche_Nach_Return_starten"));
    });
    schritt("Datensatzlimit", [&] {
        // TOP belongs behind SELECT and LIMIT at the end of a statement, so there are two texts,
        // and at most one of them is filled. Both are cleared first, which leaves queries
        // unlimited when the option is off.
        DATENSATZ_LIMIT_BEGRENZUNG.clear();
        DATENSATZ_LIMIT_BEGRENZUNG_SQL.clear();
        if (zahl(programmeinstellungen, QStringLiteral("Check_DATENSATZ_ABFRAGE_LIMIT")) == 1) {
            if (Public::DB_Anbindung == QLatin1String("SQL"))
                DATENSATZ_LIMIT_BEGRENZUNG_SQL = QStringLiteral(" LIMIT 100 ");
            else
                DATENSATZ_LIMIT_BEGRENZUNG = QStringLiteral(" TOP 100 ");
        }
    });
    schritt("Aussehen", [&] {
        const bool limora = Programm_Bezeichnungen::Branchen_Skin == QLatin1String("limora.skin");
        if (limora)
            skin = ini::programFolder() + QStringLiteral("/skins/limora/");
        // `skin` must end with a slash, as the file name is simply appended. If the picture is
        // missing the label keeps what it has.
        const QPixmap hintergrund(skin + QStringLiteral("vexa_background_menu.jpg"));
        if (!hintergrund.isNull())
            Menu_oben->setPixmap(hintergrund);
        if (limora) {
            QPalette p = palette();
            p.setColor(QPalette::Window, QColor(253, 223, 251));
            setPalette(p);
            setWindowTitle(QStringLiteral("Limora"));
        }
    });
    schritt("Einstellungstabellen",
            [] { pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen(); });
    // Open counter sales of this workstation that a crash left behind.
    schritt("Verkaufstabellen", [] { verkauf::tmp_tabellen_aufraeumen(); });
    // Document files of runs a crash or a viewer left behind.
    schritt("Belegordner",
            [] { public_pdf_tools::alte_laufordner_entfernen(QDateTime::currentDateTime()); });
    schritt("Update", [] {
        if (const auto &pruefen = shell::hauptfensterdienste().update_pruefen)
            pruefen();
    });
    schritt("Anruferkennung", [&] {
        // The caller label was hidden by the constructor and appears only with this option.
        if (zahl(programmeinstellungen, QStringLiteral("Check_Anruferkennung_aktiv")) == 1) {
            lbl_letze_Anruf_Name->setVisible(true);
            if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("Capi_Anruferkennung")))
                f->Show();
        }
    });
    schritt("Bestandsprotokoll", [&] {
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren =
            zahl16(programmeinstellungen, QStringLiteral("Check_Bestandsprotokoll"));
    });
    // Only reads values. A port that is not set becomes 0, which the later steps treat as no
    // device. The scanner step below needs SCANNER_Port from here.
    schritt("Geraete", [&] {
        KundenDisplayPort = zahl(kasse, QStringLiteral("txt_KundendisplayCOMport"));
        SCANNER_Port = zahl(kasse, QStringLiteral("txt_ScannerCOMport"));
        Kassenlade_Port = zahl(kasse, QStringLiteral("txt_KassenladeCOMport"));
        KassenladeAnschluss = zahl(kasse, QStringLiteral("txt_KassenladeAnschluss"));
        KL_Settings = einstellung(kasse, QStringLiteral("txt_KassenladeSETTINGS"));
        KL_DTR = einstellung(kasse, QStringLiteral("Combo_Kassenlade_DTR"));
        KL_RTS = einstellung(kasse, QStringLiteral("Combo_Kassenlade_RTS"));
        directPrinter_Port = zahl16(kasse, QStringLiteral("txt_directPrinterCOMport"));
        directPrinter_Modell =
            einstellung(kasse, QStringLiteral("Combo_directPrinter_Drucker_Modell"));
    });
    schritt("Scanner", [&] {
        // Nothing else tells of a scanner that stays silent: the user learns it at the start.
        const QString fehler = scanner_oeffnen();
        // The text stays empty on success and also for port 0, so a workstation without a scanner
        // sees no message.
        if (!fehler.isEmpty())
            forms::MsgBox(geraete::nicht_geoeffnet_text(QStringLiteral("Der Scanner"),
                                                        int(SCANNER_Port), fehler),
                          forms::vbExclamation, QString());
    });
    schritt("Kundendisplay", [] {
        if (const auto &init = shell::hauptfensterdienste().kundendisplay_init)
            init();
    });
    schritt("Kundenpreise", [&] {
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = QString::number(
            zahl(programmeinstellungen, QStringLiteral("Check_Save_artikelpreis_pro_kunde")));
        VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch =
            zahl(programmeinstellungen,
                 QStringLiteral("Check_verwende_artikelpreis_pro_kunde_automatisch"));
    });
    // The child windows below open in the main window: it is placed and shown first, so that
    // they size and centre themselves in its real area.
    schritt("Platzierung", [&] {
        // The placement is read before Show, so the window does not appear at one place and then
        // jump.
        platzierung_laden();
        Show();
    });
    // A database whose owner has no log-on password names her now, before anybody logs on or
    // any window opens: whoever clicked her tab would otherwise act as the owner.
    if (!inhaber_sichern()) {
        // The return leaves out everything from the main menu to the log-on and the backup.
        forms::endProgram();
        return;
    }
    schritt("Hauptmenu", [] {
        // 0 means show, so the menu also appears when the setting was never written.
        if (zahl(QStringLiteral("Hauptmenu"), QStringLiteral("Hauptmenu_Start")) == 0) {
            if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("Hauptmenu"))) {
                f->Show();
                // Like a desktop, behind every module window.
                f->container()->lower();
            }
        }
    });
    schritt("Erste Hinweise", [&] {
        // Shown when no company is chosen and no operator ID is on display; an empty label reads
        // as 0.
        if (Hauptfenster::AKT_MANDANT_ID == 0 && text::Val(lbl_Mitarbeiter_ID->text()) == 0) {
            if (forms::Form *f = shell::modulfenster_laden(QStringLiteral("erste_hinweise"))) {
                f->Show();
                shell::fenster_nach_vorne(f);
            }
        }
    });
    // Not a schritt: a failed log-on is shown to the user, whereas a schritt would only write it
    // to the log.
    try {
        bediener_laden();
    } catch (...) {
        forms::MsgBox(fehlertext(std::current_exception()));
    }
    schritt("Kasse", [&] {
        // Takes the way of the menu entry with its checks, so it has to follow the log-on.
        if (zahl(kasse, QStringLiteral("Autostart_Kasse")) == 1)
            Menu_Kasse_Click();
    });
    const QString dasi = QStringLiteral("Datensicherung");
    // Chooses when the backup runs: 0 at this start, 1 in herunterfahren, 2 at a fixed time
    // through Main_Timer. A missing setting reads as 0.
    const double dasi_zeit = zahl(dasi, QStringLiteral("Option_dasi_zeit"));
    schritt("Datensicherungszeit", [&] {
        if (dasi_zeit == 2) {
            Start_zeit_dasi_HH = einstellung(dasi, QStringLiteral("txt_Zeit_von_HH"));
            Start_zeit_dasi_MM = zahl16(dasi, QStringLiteral("txt_Zeit_von_MM"));
        }
    });
    schritt("Datensicherung beim Start", [&] {
        // Read before a backup may run below, so that afterwards an old failure can be told from a
        // new one. If the text is unchanged it is the old one and is shown; after a success or a
        // different failure it is not.
        const QString fehlschlag = sicherung::gemerkter_fehlschlag();
        if (dasi_zeit == 0) {
            if (const auto &sichern = shell::hauptfensterdienste().auto_datensicherung)
                sichern();
        }
        // An earlier failure is shown at every start until a backup succeeds; a run just now
        // has spoken for itself.
        if (!fehlschlag.isEmpty() && sicherung::gemerkter_fehlschlag() == fehlschlag)
            sicherung::fehlschlag_zeigen();
    });
    schritt("Ebay", [&] {
        // Only the menu entry is hidden; the actions inside still exist and menu() finds them.
        if (zahl(programmeinstellungen, QStringLiteral("Check_Zeige_Ebay_tools")) == 0)
            Mnu_Ebay_Tools->menuAction()->setVisible(false);
        temp_load->clear();
        temp_load->setText(
            einstellung(programmeinstellungen, QStringLiteral("nummernkreis_Datum_Trennzeichen")));
        Trennzeichen_Re_Form_Datum = temp_load->text();
    });
}

// Sets the default geometry first and then replaces it if a stored one can be used, so each early
// return leaves a valid window.
void Start_Form::platzierung_laden()
{
    // Without a usable stored placement: the default size in the middle of the screen.
    QRect standard(QPoint(0, 0),
                   QSize(forms::twips(Public::Standard_Fenster_Breite),
                         forms::twips(Public::Standard_Fenster_Hoehe)));
    if (const QScreen *bildschirm = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // On a screen smaller than the default size the top left corner stays in sight.
        const QRect frei = bildschirm->availableGeometry();
        standard.moveCenter(frei.center());
        // A 1000 x 800 window centred on a free area of 800 x 600 would start at -100, -100; the
        // larger value puts it at 0, 0 and the title bar can be reached.
        standard.moveTopLeft(
            QPoint(std::max(standard.left(), frei.left()), std::max(standard.top(), frei.top())));
    }
    setGeometry(standard);

    const QString name = formName();
    const auto lesen = [&name](const QString &eigenschaft) {
        return Public::config_db_lesen(name, name, eigenschaft);
    };
    const Public::FensterPlatzierung platz = Public::fenster_platzierung_bestimmen(lesen);
    switch (platz.art) {
    case Public::FensterPlatzierung::Art::Maximiert:
        // The default geometry set above remains as the size to return to from the maximised
        // state.
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    case Public::FensterPlatzierung::Art::Normal:
        return;
    case Public::FensterPlatzierung::Art::Geometrie:
        break;
    }
    // A stored corner at or beyond the screen's left or top edge is not used, and the default
    // stays.
    if (platz.left <= 0 || platz.top <= 0)
        return;
    // The stored size is the outer one; the frame is known only once the window is shown, so
    // its size of the last run is stored beside it.
    const auto twips = [](double wert) {
        return forms::twips(static_cast<int>(std::lround(wert)));
    };
    // Without stored frame values both are 0 and the window opens larger by its frame.
    const QSize rand(twips(text::Val(lesen(platz_rahmen_breite))),
                     twips(text::Val(lesen(platz_rahmen_hoehe))));
    // move counts the frame in, resize does not, so only the size is reduced. Stored 12000 twips
    // wide with a frame of 240, at 15 twips a pixel, gives 800 - 16 = 784 pixels.
    move(twips(platz.left), twips(platz.top));
    resize(twips(platz.width) - rand.width(), twips(platz.height) - rand.height());
}

// Writes to the database, so it has to run while that is open and the window still has its frame.
void Start_Form::platzierung_speichern()
{
    Public::fenster_position_speichern(*this);
    const QString name = formName();
    // Outer minus inner size; platzierung_laden subtracts the same amount when it restores the
    // window.
    const QSize rand = frameGeometry().size() - geometry().size();
    Public::config_db_speichern(name, name, platz_rahmen_breite,
                                QString::number(forms::toTwips(rand.width())));
    Public::config_db_speichern(name, name, platz_rahmen_hoehe,
                                QString::number(forms::toTwips(rand.height())));
}

// Closes the window by its normal unload and tells whether it is gone. The form may be deleted on
// the way, so afterwards only the local pointer is asked, not a member.
bool Start_Form::Programmende()
{
    QPointer<Start_Form> self(this);
    const bool geschlossen = Unload(forms::vbFormCode);
    return geschlossen || !self;
}

// Writes the log-off time of the operator still logged on. On tab 0, or without a valid log-on
// time, there is no open entry and it returns quietly.
void Start_Form::abmeldezeile_schreiben()
{
    const int tab = Tab_Mitarbeiter->currentIndex();
    if (tab < 1 || !Mitarbeiter::MA_angemeldet || !Mitarbeiter::MA_Anmelde_Zeitpunkt.isValid()
        || !Mitarbeiter::MA_Anmelde_Datum.isValid())
        return;
    // The ID on display must be above 0. If it is not, no time is written, and the user and the
    // log are told.
    if (text::Val(lbl_Mitarbeiter_ID->text()) > 0) {
        Mitarbeiter::mitarbeiter_abmelden(jetzt());
        return;
    }
    forms::MsgBox(QStringLiteral("Mitarbeiter Abmelde Zeit konnte nicht geschreiben werden weil "
                                 "lbl_Mitarbeiter_ID =0 ."),
                  forms::vbExclamation);
    Public::fehler_protokollieren(0,
                                  QStringLiteral("Mitarbeiter abmelden bei Programm Ende: "
                                                 "lbl_Mitarbeiter_ID =0"),
                                  QStringLiteral("Start_Form"), QStringLiteral("nein"));
}

// Opens the scanner port, or opens it again after changed settings, and returns the reason for a
// failure. An empty text means success or no port set.
QString Start_Form::scanner_oeffnen()
{
    if (MSComm_SCANNER) {
        // The old port is closed before the new one opens, because a serial port can usually be
        // held only once. Deleting the old object also ends its connection to the collector.
        MSComm_SCANNER->schliessen();
        MSComm_SCANNER.reset();
    }
    QString fehler;
    // The collector outlives the port objects; each new one is connected to it again.
    MSComm_SCANNER = shell::scanner_port_oeffnen(static_cast<int>(SCANNER_Port), &fehler);
    if (MSComm_SCANNER)
        connect(MSComm_SCANNER.get(), &shell::ScannerQuelle::empfangen, scannerleser,
                &shell::Scannerleser::daten);
    return fehler;
}

// The shutdown steps, in an order that matters: what writes to the database comes before its
// closing, and the backup comes after it, when those entries are made. Each step stands alone, so
// a failed one does not hold up the rest.
void Start_Form::herunterfahren()
{
    // Form_Unload and the end-of-program hook can both arrive here in one shutdown; the second
    // call returns at once, or the operator would be logged off and the backup made twice.
    if (std::exchange(heruntergefahren_, true))
        return;
    // Stopped first, so that no tick starts a backup or writes to the display during the steps
    // below.
    Main_Timer->stop();
    Timer_Kundendisplay_Lauftext->stop();
    schritt("Scanner schliessen", [&] {
        if (MSComm_SCANNER) {
            MSComm_SCANNER->schliessen();
            MSComm_SCANNER.reset();
        }
    });
    schritt("Reiter merken", [&] {
        Public::config_ini_schreiben(programmeinstellungen,
                                     QStringLiteral("KundenberaterTAB_")
                                         + QString::number(Hauptfenster::AKT_MANDANT_ID),
                                     QString::number(std::max(Tab_Mitarbeiter->currentIndex(), 0)));
    });
    schritt("Abmelden", [&] { abmeldezeile_schreiben(); });
    schritt("Platzierung merken", [&] { platzierung_speichern(); });
    schritt("Verkaufstabelle", [] { verkauf::tmp_vorrat_verwerfen(); });
    schritt("Datenbank", [] { Public::datenbank_slots_schliessen(); });
    schritt("Datensicherung beim Ende", [] {
        if (zahl(QStringLiteral("Datensicherung"), QStringLiteral("Option_dasi_zeit")) == 1) {
            if (const auto &sichern = shell::hauptfensterdienste().auto_datensicherung)
                sichern();
        }
    });
    forms::DoEvents();
    // The hooks given out in Form_Load are taken back, the environment only if it is still this
    // window's own.
    if (people::bedienerumgebung().tabs == reiter_.get())
        people::bedienerumgebung_setzen({});
    Hauptfenster::mnu_hilfe_lokal_Click = {};
    Public::programmende_registrieren({});
}

// Does not refuse: `cancel` stays as it came. The shutdown steps run before the other windows are
// unloaded.
void Start_Form::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    herunterfahren();
    // No process is ended by name: the remaining windows close through their own unload
    // handling when the settings ask for it, then the event loop ends.
    if (zahl(QStringLiteral("Einstellungen"), QStringLiteral("Check_taskkill")) != 0) {
        // A copy again, since each Unload changes the list.
        const QList<forms::Form *> geladen = forms::loadedForms();
        for (forms::Form *f : geladen) {
            if (f != this && f->isLoaded())
                f->Unload(forms::vbAppWindows);
        }
    }
    forms::endProgram();
}

// Fits the head bar to the new width. The distances repeat the constructor's layout: at 15000
// twips the caller label lands at 15000 - 4800 - 200 = 10000 and the computer name at 12000.
void Start_Form::resizeEvent(QResizeEvent *event)
{
    forms::MdiHost::resizeEvent(event);
    const int w = forms::toTwips(width());
    // Both values are twips, and a negative one leaves that side alone. A window narrower than
    // 4000 twips thus leaves lbl_AP where it was.
    const auto setzen = [](QWidget *widget, int links, int breite) {
        QRect r = widget->geometry();
        if (links >= 0)
            r.moveLeft(forms::twips(links));
        if (breite >= 0)
            r.setWidth(forms::twips(breite));
        widget->setGeometry(r);
    };
    setzen(Menu_oben, 0, w);
    setzen(lbl_letze_Anruf_Name, w - forms::toTwips(lbl_letze_Anruf_Name->width()) - 200, -1);
    setzen(Picture_Mitarbeiter_BG, -1, w);
    // Ends at the right edge of the window and is held at 0 when its left edge already lies beyond
    // it.
    setzen(Tab_Mitarbeiter, -1, std::max(w - forms::toTwips(Tab_Mitarbeiter->x()), 0));
    setzen(Picture_task, -1, w);
    setzen(lbl_computer_name, w - 3000, -1);
    setzen(lbl_AP, w - 4000, -1);
}

bool Start_Form::eventFilter(QObject *watched, QEvent *event)
{
    // Only notes the press. The event still goes on to the tab bar, which then changes the tab and
    // finds the note set.
    if (watched == Tab_Mitarbeiter && event->type() == QEvent::MouseButtonPress)
        Tab_Mitarbeiter_MouseDown();
    // A QLabel has no click signal, so the release of the left button stands for it.
    if (watched == lbl_letze_Anruf_Name && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        forms::guarded(formName(), [this] { lbl_letze_Anruf_Name_Click(); });
    return forms::MdiHost::eventFilter(watched, event);
}

// Shows the main window after a log-in or a company switch. The company label is set here as well
// as in Form_Load, so it is right even if the window was already loaded.
void hauptfenster_oeffnen()
{
    auto *hauptfenster = forms::instance<Start_Form>();
    hauptfenster->lbl_Mandant->setText(Hauptfenster::lbl_Mandant);
    // A company switch sets the language back to German: the check mark follows.
    hauptfenster->sprachmenue_zuruecksetzen();
    for (QAction *eintrag :
         {hauptfenster->mnu_sprache_german, hauptfenster->mnu_sprache_polski,
          hauptfenster->mnu_sprache_english, hauptfenster->mnu_sprache_francais}) {
        // If no entry has the current language code, all four stay without a mark.
        if (eintrag->property("sprachcode").toString() == Programm_Bezeichnungen::Sprachcode)
            eintrag->setChecked(true);
    }
    hauptfenster->Show();
}
