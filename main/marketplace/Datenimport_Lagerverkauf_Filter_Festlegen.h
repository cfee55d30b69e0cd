#pragma once

// The marker editor: the user marks text in a sample mail and stores it as the start or end
// marker of a variable of the own mail format; every store is written to config.ini at once.

#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class QGroupBox;

namespace richtext {
class RichTextBox;
}

class Datenimport_Lagerverkauf_Filter_Festlegen : public forms::Form
{
    Q_OBJECT

public:
    Datenimport_Lagerverkauf_Filter_Festlegen();

    static inline const QString fenstername =
        QStringLiteral("Datenimport_Lagerverkauf_Filter_Festlegen");

    richtext::RichTextBox *txt_mail_Import_textfeld;
    QLabel *Label_mail_Import;
    QPushButton *Cmd_mail_import_html_container_insert_daten;
    QGroupBox *frm_mail_Import1[2];
    QRadioButton *Option_mail_Import;
    QGroupBox *frm_mail_Import_Auswahl;
    QPushButton *Command_beispiel;
    forms::ComboBox *Combo_mail_import_Verkaufsart, *Combo_mail_import_Auktionsart,
        *Combo_mail_import_textvariable;
    QLineEdit *txt_mail_Import_textfeld_vor_var, *txt_mail_Import_textfeld_nach_var;
    QPushButton *Cmd_mail_import_vor_var, *Cmd_mail_import_nach_var;

    void Cmd_mail_import_html_container_insert_daten_Click();
    void Command_beispiel_Click();
    void Combo_mail_import_textvariable_Click();
    // Stores the marked sample text as start (vor) or end marker of the chosen variable.
    void marker_uebernehmen(bool vor);

protected:
    void Form_Load() override;
};

namespace marktplatz {

// The counter sale's button: the editor, not modal. The settings window's button: modal.
void importfilter_festlegen(bool modal);

} // namespace marktplatz
