#pragma once

// The notice window: one message, on request a masked password box or a progress bar. Callers
// use it as a blocking notice, a blocking password prompt and a non-blocking progress display.

#include "platform/forms/form.h"

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class Hinweis_fenster : public forms::Form
{
    Q_OBJECT

public:
    Hinweis_fenster();

    // Read when the window is shown (callers set them after the touch that loads it).
    QString Meldung;
    qint16 passwortfenster = 0; // -1 (True) shows the password box; any other value hides it
    // What was typed and confirmed with Enter or OK; "" after Escape or closing otherwise.
    QString passworteingabe;

    QLabel *INFO1;
    QLineEdit *pword;
    QPushButton *cmd_ok;
    QPushButton *Picture_exit;
    QProgressBar *ProgressBar1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmd_ok_Click();
    void abbrechen();

    bool angezeigt_ = false;
    bool bestaetigt_ = false;
};

// A blocking notice.
void hinweis_zeigen(const QString &meldung);

// The blocking password prompt: what was typed when confirmed, "" when cancelled; nullopt when
// the prompt could not be shown. Fits people::PasswortAbfrage, which the main window registers.
std::optional<QString> hinweis_passwort_abfragen(const QString &meldung);
