#pragma once

// The period picker of the closing window: a month, a year, or a free period with times. On
// taking over it writes the period as texts into the closing window's public members.
//
// Each row (start, end) keeps its day within the length of its month while the user types or
// picks: a month above 12 becomes 12, a day above its month's length becomes that length (31.04.
// becomes 30.04.). Nothing is raised and nothing is asked; a period the closing cannot read is
// refused there.

#include "platform/forms/controlarray.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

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
    // The pick lists beside the month and year fields: choosing an entry writes it into the field.
    forms::ComboBox *ComboMonat, *ComboJAHR;
    forms::ComboBox *ComboMonat_BIS, *ComboJAHR_BIS;
    forms::ControlArray<QLineEdit> txt_Zeit_von;
    forms::ControlArray<QLineEdit> txt_Zeit_bis;
    QLabel *Label_Tag, *Label_Monat, *Label2;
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

    // Days of the month in the year (0: the current year); 0 for a month outside 1 to 12.
    static int monatstage(int monat, int jahr);
    // The first and the last year the year lists offer.
    static constexpr int erstes_jahr = 2007;
    static int letztes_jahr();

protected:
    void Form_Load() override;

private:
    struct Zeile
    {
        QLineEdit *tag, *monat, *jahr;
        forms::ComboBox *monatsliste, *jahresliste;
    };
    Zeile beginn() const { return {TAG1, MONAT, JAHR, ComboMonat, ComboJAHR}; }
    Zeile ende() const { return {TAG1_BIS, MONAT_BIS, JAHR_BIS, ComboMonat_BIS, ComboJAHR_BIS}; }

    // The month lengths of the year the rules last looked at; a year that is no whole number
    // keeps the table as it was.
    void monatstage_berechnen(const QString &jahr);
    int laenge(int monat) const { return monat >= 1 && monat <= 12 ? monatstage_[monat - 1] : 0; }
    // A month above 12 becomes 12; then the day rule.
    void monatsregel(const Zeile &z);
    // A day above the length of its month (in the row's year) becomes that length.
    void tagesregel(const Zeile &z);
    void jahresregel(const Zeile &z);
    // Chooses the entry in the list and writes it into the field; an entry the list lacks is
    // skipped.
    static void waehlen(forms::ComboBox *liste, QLineEdit *feld, const QString &eintrag);
    static QString uhrzeit(QLineEdit *stunden, QLineEdit *minuten, const char *sekunden);

    std::array<int, 12> monatstage_ {};
};
