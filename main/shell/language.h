#pragma once

// Translation of window texts: the captions and tool tips of a window's controls are replaced by
// those of table language_global in the current language (Programm_Bezeichnungen::Sprachcode),
// or, in export mode, written into the table under that language for translators.

#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPushButton;

namespace sprache {

// The languages the table has columns for: "de", "pl", "en", "fr".
const QStringList &sprachen();
// Only these codes may name a column.
bool sprachcode_gueltig(const QString &code);

// "Sprachcode" of the program when valid, else "" (nothing is read or written then).
QString aktueller_sprachcode();

} // namespace sprache

// Records the controls of one window and translates or exports them. One instance serves the
// whole program (language::instanz()), so the mode and the last recorded window are shared.
class language
{
public:
    static language &instanz();

    // True: export mode; false: translate mode.
    bool werte_exportieren = false;

    // Records the window's controls; in export mode writes their texts into the table.
    void setForm(QWidget *fenster);
    QWidget *Form() const { return fenster_; }
    // Translate mode: sets captions and tool tips from the table. Export mode: nothing.
    void setzen();

    struct Eintrag
    {
        QPointer<QWidget> steuerelement;
        QString beschriftung;
        QString name;
        QString tooltip;
        int index = 9999; // index in its control array; 9999 outside one
    };
    // The recorded controls (without VB's empty first entry).
    const std::vector<Eintrag> &eintraege() const { return eintraege_; }
    const QString &fenstername() const { return fenstername_; }

private:
    void steuerelemente_erfassen();
    void steuerelement_aufnehmen(QWidget *steuerelement);
    void exportieren(const Eintrag &eintrag, const QString &code);

    QPointer<QWidget> fenster_;
    QString fenstername_;
    std::vector<Eintrag> eintraege_;
};

// The caption a control shows (labels, buttons, frames); false for controls without one.
bool steuerelement_beschriftung(const QWidget *steuerelement, QString &beschriftung);

// Applies the current language (or, in export mode, the export) to every loaded window; in
// export mode tells how many windows were exported.
void sprache_auf_fenster_anwenden();

// The window "Sprachen definieren".
class language_set : public forms::Form
{
    Q_OBJECT

public:
    language_set();

    forms::ComboBox *sprache;
    QPushButton *Command_set;
    QPushButton *Command2_read;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *vorhandene_Sprachen_verwalten;

    // Opens the table explorer on a table without waiting; set by the main window.
    static inline std::function<void(const QString &tabelle)> tabelle_bearbeiten;

private:
    // Takes the typed language when it is one of the four; else tells the user.
    bool sprache_uebernehmen();
};
