#pragma once

// The window over the till while the cash drawer stands open: it asks the drawer every second,
// shows the open or the closed drawer and closes itself two seconds after the drawer was shut.

#include "platform/forms/forms.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

class Kassenlade_status : public forms::Form
{
    Q_OBJECT

public:
    Kassenlade_status();

    static inline const QString deaktivieren_frage = QStringLiteral(
        "Schließen Sie bitte die Geldschublade um weiter zu arbeiten.\r\rIst dies nicht möglich, "
        "wird die Kassenlade wird bis zum Neustart deaktiviert. KAssenlade jetzt deaktivieren und "
        "zurück zum Kassebild?");

    int punkte_zaehler = 0;
    QLabel *Picture_KL_offen;
    QLabel *Label1;
    QLabel *Label_points;
    QLabel *Picture_KL_geschlossen;
    QPushButton *exit1;
    QTimer *Timer_KL_Status;
    QTimer *Timer_exit;

    void Timer_KL_Status_Timer();

    // The till's drawer check: shows the window (modally) over the till while the drawer is
    // reported open, and closes it when not.
    static void nach_status(const QString &ergebnis, QWidget *kasse);

protected:
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
