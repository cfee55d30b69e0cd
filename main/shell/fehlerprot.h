#pragma once

// The error-log viewer: lists the log files of the work folder, shows, deletes and sends one to
// the support with a short report; and the comment window for that report.

#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace fehlerbericht {

// The report text; every line ends in a single CR.
QString bericht_text(const QString &userhinweis);
// The subject: "Fehlerbericht vom <date>(Kunde: <company>)".
QString betreff();
// The comment: text, CR LF, "Modul: " + module, CR LF, company data; "" without a text.
QString kommentar(const QString &text, const QString &modul, const QString &mandant_daten);
// The current company's contact data as the comment shows them.
QString mandant_daten_text();

} // namespace fehlerbericht

class fehlerprot : public forms::Form
{
    Q_OBJECT

public:
    fehlerprot();

    QListWidget *Listbox_externe_texte;
    QPlainTextEdit *Text_protokoll;
    QPushButton *cmd_fehlerprotokoll_loeschen;
    QPushButton *cmd_senden;
    QPushButton *cmd_einlesen;
    QString Userhinweis;

    // The chosen file's path; "" when none is chosen.
    QString gewaehlte_datei() const;
    void dateiliste_laden();

    void cmd_einlesen_Click();
    void cmd_fehlerprotokoll_loeschen_Click();
    void cmd_senden_Click();

protected:
    void Form_Load() override;
};

class Support_nachricht_hinweis : public forms::Form
{
    Q_OBJECT

public:
    Support_nachricht_hinweis();

    forms::ComboBox *Combo_Modul;
    QPlainTextEdit *Text1;
    QCheckBox *Check_mandant_variablen;
    QLabel *Label_Mandant_Daten;
    QPushButton *cmd_ok;

protected:
    void Form_Load() override;
};
