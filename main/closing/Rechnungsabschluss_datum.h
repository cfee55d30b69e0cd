#pragma once

// The period picker of the closing window: a month, a year, or a free period with times. On
// taking over it writes the period as texts into the closing window's public members.

#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class Rechnungsabschluss_datum : public forms::Form
{
    Q_OBJECT

public:
    Rechnungsabschluss_datum();

    // Kept after the window has closed.
    static inline QString ABSCHLUSSART;
    static inline bool Data_changed = false;

    QLineEdit *TAG1, *MONAT, *JAHR;
    QLineEdit *TAG1_BIS, *MONAT_BIS, *JAHR_BIS;
    forms::ControlArray<QLineEdit> txt_Zeit_von;
    forms::ControlArray<QLineEdit> txt_Zeit_bis;
    QFrame *Picture_Datum_BIS;
    QFrame *Picture_Uhrzeit_von;
    QFrame *Picture_Uhrzeit_Bis;
    QFrame *Picture_Datum_Vorauswahl;
    QLabel *Label_Uhrzeit;
    forms::ControlArray<QRadioButton> Option_Datum_Vorauswahl;
    QPushButton *cmd_uebernehmen;
    QPushButton *cmd_ABBRUCH;

    void cmd_uebernehmen_Click();
    void cmd_Abbruch_Click();
    void Option_Datum_Vorauswahl_Click(int index);

    // Days of the month in the year (0: the current year).
    static int monatstage(int monat, int jahr);

protected:
    void Form_Load() override;
};
