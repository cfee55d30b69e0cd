#pragma once

// Stored Z reports shown again, of the current company in the Z-report folder: the .bon files
// unscrambled ("BON Format"), or the A4 pages the Z closing keeps beside them ("A4 Format").

#include "platform/forms/forms.h"
#include "platform/forms/webbrowsercontrol.h"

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
    static inline const QString a4_format = QStringLiteral("A4 Format");

    forms::ComboBox *Combo_Bon_ansicht;
    QListWidget *Listbox_externe_texte;
    QPushButton *cmd_OK;
    QPushButton *cmd_drucken;
    QPlainTextEdit *RichTextBox1;
    forms::WebBrowserControl *WebBrowser; // the A4 page; shares RichTextBox1's place

    // Fills the list with the current company's reports of the chosen view and hides both
    // viewers; a view text that is neither keeps the list's pattern.
    void zbon_liste_laden();
    void cmd_ok_Click();
    // Prints the shown report: a receipt through the closing window's print step, an A4 page on
    // the printer the user chooses.
    void cmd_drucken_Click();

protected:
    void Form_Load() override;

private:
    QString geladen_; // the shown report as stored, CR and LF as written
    QStringList muster_; // the file patterns of the listed view
};
