#pragma once

#include "launcher/aktualisierung.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace neulader {

// The launcher's only window: counts ten seconds down, then runs the update.
class AutoUpdate : public QWidget, private Anzeige
{
    Q_OBJECT

public:
    AutoUpdate(const Umgebung &umgebung, Meldungen &meldungen, Prozesse &prozesse,
               QWidget *eltern = nullptr);

    // False when the launcher is to end at once (the user chose the restart at load).
    bool Form_Load();
    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();

    int countdown() const { return m_countdown; }

    QTimer *Timer1;
    QWidget *Picture1;
    QWidget *Picture3;
    QLabel *Label2;
    QLabel *Picture4;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *Label1;
    QLabel *Label_status;
    QWidget *Picture2;
    QLabel *Label_fuss;

Q_SIGNALS:
    // The launcher ends: after a run, by Programmende or by the close picture.
    void beendet();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void statusSetzen(const QString &text) override;
    void hinweisSetzen(const QString &text) override;
    void schaltflaecheSetzen(const QString &text) override;

    Aktualisierung m_aktualisierung;
    int m_countdown = 10;
    bool m_laeuft = false;
};

} // namespace neulader
