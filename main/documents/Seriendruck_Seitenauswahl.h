#pragma once

// The page choice of the serial invoice print: the first and last list row to print, handed back
// to the window named in Zielfenster; closed any other way it hands back nothing.

#include "platform/forms/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Seriendruck_Seitenauswahl : public forms::Form
{
    Q_OBJECT

public:
    Seriendruck_Seitenauswahl();

    static inline const QString fenstername = QStringLiteral("Seriendruck_Seitenauswahl");

    QLabel *Label1;
    QLineEdit *txt_von;
    QLabel *Label2;
    QLineEdit *txt_bis;
    QPushButton *cmd_ok;
    QPushButton *cmd_abbruch;

    // The window that receives the range; only "Rechnungsverwaltung" is served.
    QString Zielfenster;

    void cmd_ok_Click();
    void cmd_Abbruch_Click();

protected:
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
};
