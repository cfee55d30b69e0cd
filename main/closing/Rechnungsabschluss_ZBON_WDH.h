#pragma once

// Stored Z reports shown again: the .bon files of the current company in the Z-report folder,
// unscrambled.

#include "platform/forms/forms.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

class Rechnungsabschluss_ZBON_WDH : public forms::Form
{
    Q_OBJECT

public:
    Rechnungsabschluss_ZBON_WDH();

    static inline const QString bon_format = QStringLiteral("BON Format");

    forms::ComboBox *Combo_Bon_ansicht;
    QListWidget *Listbox_externe_texte;
    QPushButton *cmd_OK;
    QPushButton *cmd_drucken;
    QPlainTextEdit *RichTextBox1;

    // Fills the list with the current company's reports.
    void zbon_liste_laden();
    void cmd_ok_Click();
    // Prints the shown report through the closing window's print step.
    void cmd_drucken_Click();

protected:
    void Form_Load() override;

private:
    QString geladen_; // the shown report as stored, CR and LF as written
};
