#pragma once

// The column chooser of the settings window's print-form layout: one column at a time, its data
// field from the form's list (or typed), its heading, its width in steps or fitted to the gap up
// to the next column. Every change goes straight into the settings window's boxes; the chooser
// stores nothing itself.

#include "main/reports/spaltenwahl.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace forms {
class ComboBox;
}

class Druckformulare_DatenFeld_Auswahl : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Druckformulare_DatenFeld_Auswahl");
    static inline const QString hinweis_erlaubt = QStringLiteral("Spaltenbezeichnungen definieren");
    static inline const QString hinweis_gesperrt = QStringLiteral(
        "Es kann im aktuellen Feld nur ein Datenfeld eingetragen werden, wenn im vorherigen "
        "Datenfeld bereits auch etwas ausgewählt wurde!");

    Druckformulare_DatenFeld_Auswahl();
    ~Druckformulare_DatenFeld_Auswahl() override;

    // The settings window's one call when the user clicks heading box n or releases the mouse
    // on (or double-clicks) data-field box n. The editor must live while this window is open;
    // the window unloads itself when besitzer (the settings window) is destroyed and places
    // itself against it when first opened.
    void oeffnen(spaltenwahl::Layouteditor &editor, QWidget *besitzer, int spalte);

    int feld_Nr = 0;

    QWidget *Picture_Spalten_Edit;
    QLabel *Label_Auswahl;
    forms::ComboBox *Artikel_KZ;
    QLabel *Label_Ueberschrift;
    QLineEdit *Label_Artikel_KZ;
    QLabel *Label_Breite;
    QLineEdit *txt_breite;
    QLabel *lbl_Hinweis;
    QPushButton *cmd_kleiner;
    QPushButton *cmd_groesser;
    QPushButton *cmd_auto_breite;
    QPushButton *cmd_SPEICHERN_exit;

    void spaltenbezeichnungen_laden(const QString &druckformular);
    void check_eingabe_erlaubnis();

    void cmd_kleiner_Click();
    void cmd_groesser_Click();
    void cmd_auto_breite_Click();
    void cmd_SPEICHERN_exit_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void spalte_uebernehmen();
    void txt_breite_Change();
    void platzieren(const QWidget &besitzer);

    spaltenwahl::Layouteditor *editor_ = nullptr;
    QPointer<QWidget> besitzer_;
    QMetaObject::Connection besitzer_weg_;
    bool platziert_ = false;
};
