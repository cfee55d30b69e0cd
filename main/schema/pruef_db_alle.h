#pragma once

// The schema-check window: runs every table module once, in a fixed order, while it shows which
// module works and how far the run has come; then it closes itself. Loading the window performs
// the whole run, so the request that shows it returns only after every module has run.

#include "platform/forms/form.h"

#include <QLabel>
#include <QTimer>
#include <functional>

class QXprogressBar;

class PRUEF_DB_ALLE_DATENBANKEN : public forms::Form
{
    Q_OBJECT

public:
    PRUEF_DB_ALLE_DATENBANKEN();

    // The number of table modules of a run.
    static constexpr int Anzahl_Module = 25;

    // Shows the window (modeless). A window that is loaded already, running or waiting for its
    // timer, is only shown: no second run, and the call returns at once.
    static void zeigen();

    // Runs all table modules; the window's load step calls it. While a run is in progress (also
    // one of another instance, reached through pending window events) it does nothing.
    void Update_Datenbank();

    // Called after each step k (1..25) has set the progress bar; for watching a run.
    using Beobachter = std::function<void(PRUEF_DB_ALLE_DATENBANKEN &, int k)>;
    static Beobachter setBeobachter(Beobachter beobachter);

    QLabel *Label1;
    QLabel *Label_PruefText;
    QLabel *Label2;
    QLabel *Lbl_Detail;
    QXprogressBar *QXprogressBar1;
    QTimer *Timer1;
    QLabel *Picture_exit;
    QLabel *Menu_rechts;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode unloadMode) override;

private:
    void Timer1_Timer();

    static bool laeuft_; // a run of any instance
    bool laufend_ = false; // this window's run
};

namespace schema {

// Registers the schema check that the database write routine offers after a failed statement
// (this window, then the revisions). The program calls it once at start-up.
void einrichten();

} // namespace schema
