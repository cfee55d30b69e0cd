#pragma once

// The document viewer "Belegdruck": shows one PDF file and offers, for a business document,
// printing on a chosen printer, the three exports (save under, document archive, e-mail) and
// opening the file or its folder with the desktop's programs. One window; another file replaces
// the one shown.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

class PDF_VIEWER : public forms::Form
{
    Q_OBJECT

public:
    PDF_VIEWER();

    // Shows the file. abschnitt: the print form's section ("DataReport_" + form) or "".
    void Datei_laden(const QString &pdf_pfad, const QString &druckformular_abschnitt,
                     bool modal_oeffnen, const QString &belegart, const QString &belegnummer,
                     const QString &empfaenger_id);
    // The same on the one window, loading it when needed.
    static void Datei_laden_zeigen(const QString &pdf_pfad, const QString &druckformular_abschnitt,
                                   bool modal_oeffnen, const QString &belegart,
                                   const QString &belegnummer, const QString &empfaenger_id);

    QFrame *Picture_export;
    QPushButton *cmd_SPEICHERN_unter;
    QPushButton *cmd_Kundenverwaltung;
    QPushButton *cmd_Uebergabe_an_E_Mail;
    QComboBox *Combo_weitere_Aktionen;
    QPushButton *cmd_weitere_tools;
    QComboBox *Combo_Drucker_Auswahl;
    QPushButton *cmd_drucken;
    QPushButton *cmd_aktualisieren;
    QPdfView *WebBrowser;
    forms::ControlArray<QLabel> Label;
    forms::ControlArray<QLabel> Label1;
    QLabel *lbl_pdf_file;
    QLabel *Image_Menu_BG;

    QPdfDocument *dokument() const { return dokument_; }

    void cmd_aktualisieren_Click();
    void cmd_drucken_Click();
    void cmd_SPEICHERN_unter_Click();
    void cmd_Kundenverwaltung_Click();
    void cmd_Uebergabe_an_E_Mail_Click();
    void cmd_weitere_tools_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void export_ausfuehren();
    void druckerliste_fuellen();
    // True when the document could be read.
    bool anzeigen();

    QPdfDocument *dokument_;
    QString druckformular_abschnitt_;
    QString belegart_;
    QString belegnummer_;
    QString empfaenger_id_;
    QString export_aktion_;
};
