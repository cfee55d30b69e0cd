/*
 * Runs the 25 table modules one after another from inside a window's load step, then lets a timer
 * unload the window 1.2 seconds later. zeigen() leads to Form_Load, which makes the window visible
 * and calls Update_Datenbank; that walks the list of steps, and a module that throws is logged and
 * passed over. Two flags guard the run, because pending events are let through while it works:
 * laeuft_ is shared by all instances and refuses a second run, laufend_ belongs to one window and
 * keeps it open. einrichten hands the window and the revision run to the database layer as
 * callbacks.
 */
#include "main/schema/pruef_db_alle.h"

#include "controls/progressbar/QXprogressBar.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "platform/forms/forms.h"

#include <QMainWindow>
#include <QMdiArea>

namespace {

// Window size in twips (1440 to the inch): at 96 dpi a pixel is 15 twips, so this is 315 by 85
// pixels.
constexpr int breite = 4725;
constexpr int hoehe = 1275;

// One step of a run. The module is a plain function without arguments or result, so the loop
// learns of a failure only when it throws.
struct Modulschritt
{
    QString text; // shown while the module works; empty: the label stays as it is
    void (*modul)();
    bool warten_lassen; // let pending window events run after setting the text
};

// The length of this list and Anzahl_Module must change together: the loop follows the list, but
// the percentage is worked out from the constant. A 26th entry alone would set the bar to 26 * 100
// / 25 = 104.
const QVector<Modulschritt> &modulschritte()
{
    // The last two steps have no text, so the label still names pruef_DB_Datenexport while they
    // work.
    static const QVector<Modulschritt> schritte = {
        {"DB_pruef_ueberweisungen", DB_pruef_ueberweisungen::ueberweisungen_tabelle_pruefen, false},
        {"pruef_DB_Artikelverwaltung", pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen, true},
        {"pruef_DB_Bestellung", pruef_DB_Bestellung::bestellung_tabellen_pruefen, true},
        {"pruef_DB_Datenbank_Einstellungen",
         pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen, true},
        {"pruef_DB_Kunden", pruef_DB_Kunden::kunden_tabellen_pruefen, true},
        {"pruef_DB_Lieferanten", pruef_DB_Lieferanten::lieferanten_tabelle_pruefen, true},
        {"pruef_DB_Lieferschein", pruef_DB_Lieferschein::lieferschein_tabelle_pruefen, true},
        {"pruef_DB_Mandanten", pruef_DB_Mandanten::mandanten_tabellen_pruefen, true},
        {"pruef_DB_Mitarbeiter", pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen, true},
        {"pruef_DB_Rechnung", pruef_DB_Rechnung::rechnung_tabelle_pruefen, true},
        {"pruef_DB_Verkauf", pruef_DB_Verkauf::verkauf_tabellen_pruefen, true},
        {"pruef_DB_Abschluss", pruef_DB_Abschluss::abschluss_tabellen_pruefen, false},
        {"DB_pruef_Abfragen", DB_pruef_Abfragen::tabelle_abfragen_pruefen, false},
        {"pruef_DB_Druckausgabe", pruef_DB_Druckausgabe::tabelle_druckausgabe_pruefen, false},
        {"pruef_DB_E_MAIL_Postausgang",
         pruef_DB_E_MAIL_Postausgang::tabelle_e_mail_postausgang_pruefen, false},
        {"pruef_DB_Aktion_Status", pruef_DB_Aktion_Status::aktion_status_tabelle_pruefen, false},
        {"pruef_DB_Artikel_Lager", pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen, false},
        {"pruef_DB_Terminkalender", pruef_DB_Terminkalender::terminkalender_tabelle_pruefen, false},
        {"pruef_DB_Kassenbuch", pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen, false},
        {"pruef_DB_Bonuspraemie", pruef_DB_Bonuspraemie::bonus_tabelle_pruefen, false},
        {"pruef_DB_angebote_auftraege",
         pruef_DB_angebote_auftraege::tabelle_angebote_auftraege_pruefen, false},
        {"pruef_DB_Inventur", pruef_DB_Inventur::inventur_tabellen_pruefen, false},
        {"pruef_DB_Datenexport", pruef_DB_Datenexport::datenexport_tabellen_pruefen, false},
        {{}, pruef_DB_language::language_tabellen_pruefen, false},
        {{}, pruef_DB_tickets::ticket_tabellen_pruefen, false},
    };
    return schritte;
}

// One observer for all instances, empty until setBeobachter puts one in. The reference lets the
// setter exchange it in place.
PRUEF_DB_ALLE_DATENBANKEN::Beobachter &beobachter()
{
    static PRUEF_DB_ALLE_DATENBANKEN::Beobachter b;
    return b;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, QRect ort)
{
    // The parent widget owns the label and deletes it with itself.
    auto *label = new QLabel(text, eltern);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ort);
    return label;
}

} // namespace

bool PRUEF_DB_ALLE_DATENBANKEN::laeuft_ = false;

// Builds the controls but starts nothing: the size, the position and the run follow in Form_Load,
// and the timer stays idle until Update_Datenbank starts it.
PRUEF_DB_ALLE_DATENBANKEN::PRUEF_DB_ALLE_DATENBANKEN()
    : Menu_rechts(nullptr)
{
    setWindowTitle(QStringLiteral("Einstellungen prüfen"));
    Menu_rechts = beschriftung(this, "Menu_rechts", {}, forms::twipsRect(0, 0, 360, hoehe));
    Label1 = beschriftung(this, "Label1", QStringLiteral("Prüfe:"),
                          forms::twipsRect(480, 120, 600, 255));
    Label_PruefText = beschriftung(this, "Label_PruefText", QStringLiteral("Daten"),
                                   forms::twipsRect(1140, 120, 2400, 255));
    Label2 = beschriftung(this, "Label2", QStringLiteral("Datenbank prüfen..."),
                          forms::twipsRect(480, 420, 1700, 255));
    Lbl_Detail = beschriftung(this, "Lbl_Detail", QStringLiteral("-"),
                              forms::twipsRect(2220, 420, 2400, 255));
    Picture_exit = beschriftung(this, "Picture_exit", {}, forms::twipsRect(4320, 60, 300, 300));
    QXprogressBar1 = new QXprogressBar(this);
    QXprogressBar1->setObjectName(QStringLiteral("QXprogressBar1"));
    QXprogressBar1->ReadProperties({});
    QXprogressBar1->setMAX(100);
    QXprogressBar1->setPercentage(true);
    QXprogressBar1->setGeometry(forms::twipsRect(480, 780, 4080, 315));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1200);
    forms::on(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void PRUEF_DB_ALLE_DATENBANKEN::zeigen()
{
    forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Show();
}

// Returns the observer that was set before, so a caller can put it back when it is done. An empty
// function switches watching off.
PRUEF_DB_ALLE_DATENBANKEN::Beobachter PRUEF_DB_ALLE_DATENBANKEN::setBeobachter(Beobachter b)
{
    std::swap(beobachter(), b);
    return b;
}

void PRUEF_DB_ALLE_DATENBANKEN::Form_Load()
{
    setFixedSize(forms::twips(breite), forms::twips(hoehe));
    // The run happens inside this load step, so the window has to be shown here; otherwise it
    // would become visible only after the work is over.
    Show();
    if (forms::MdiHost *host = forms::mdiHost()) {
        // Centres the window in the MDI area: with 1000 pixels inside and a window of 315, its
        // left edge lands at (1000 - 315) / 2 = 342. Without an MDI host, position and icon stay
        // as they are.
        const QSize innen = host->mdiArea()->viewport()->size();
        container()->move((innen.width() - forms::twips(breite)) / 2,
                          (innen.height() - forms::twips(hoehe)) / 2);
        setWindowIcon(host->mainWindow()->windowIcon());
    }
    forms::DoEvents();
    Update_Datenbank();
}

// A run must not lose its window halfway; afterwards the timer closes it.
void PRUEF_DB_ALLE_DATENBANKEN::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    // Asks for this window's own run, not for laeuft_: a second window that was refused a run must
    // be able to close while the first one still works.
    cancel = laufend_;
}

void PRUEF_DB_ALLE_DATENBANKEN::Update_Datenbank()
{
    // Has to come before the first DoEvents below, since an event handled there can load another
    // window that arrives here too.
    forms::ReentryGuard guard(laeuft_);
    if (!guard) {
        // Another window runs: this one only closes again.
        Timer1->start();
        return;
    }
    // Taken only after the check above, so that a refused window never blocks its own closing.
    forms::ReentryGuard eigener(laufend_);
    Label_PruefText->setText(QStringLiteral("Datenbanken"));
    Lbl_Detail->clear();
    forms::DoEvents();
    const QVector<Modulschritt> &schritte = modulschritte();
    for (int k = 1; k <= schritte.size(); ++k) {
        const Modulschritt &schritt = schritte[k - 1];
        if (!schritt.text.isEmpty())
            Lbl_Detail->setText(schritt.text);
        // setText merely schedules a repaint, and a module that blocks the event loop would hold
        // it back. Letting events run shows the name first.
        if (schritt.warten_lassen)
            forms::DoEvents();
        // Each module shows its own failures; nothing it throws ends the run.
        try {
            schritt.modul();
        } catch (const std::exception &fehler) {
            Public::fehler_protokollieren(0, QString::fromUtf8(fehler.what()),
                                          QStringLiteral("PRUEF_DB_ALLE_DATENBANKEN"));
        }
        // Multiplied before dividing, as integer division of k by 25 would give 0 until the last
        // step. Step 1 gives 4, step 13 gives 52, step 25 gives 100; a failed module counts as
        // done too.
        QXprogressBar1->setValue(k * 100 / Anzahl_Module);
        // Works on a copy, so an observer may replace itself through setBeobachter during its own
        // call.
        if (const Beobachter b = beobachter())
            b(*this, k);
    }
    Timer1->start();
}

void PRUEF_DB_ALLE_DATENBANKEN::Timer1_Timer()
{
    // The timer repeats by default, so it is stopped before the window goes.
    Timer1->stop();
    Unload();
}

namespace schema {

void einrichten()
{
    // Two separate callbacks: zeigen() comes back once the modules have run, so a caller that uses
    // them in this order starts the revisions on checked tables.
    Public::schemapruefung_registrieren({[] { PRUEF_DB_ALLE_DATENBANKEN::zeigen(); },
                                         [] {
                                             Datenbank_Update::datenbank_aktualisieren();
                                         }});
}

} // namespace schema
