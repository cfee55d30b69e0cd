#pragma once

// The letter editor: subject and body as rich text, the text variables filled from the letter's
// customer, invoice and delivery note, letter documents saved and opened, stored with the
// customer, printed, copied or handed to the mail composer or the desktop's mail program.

#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

#include <QVariant>
#include <functional>

class QAction;
class QComboBox;
class QPushButton;
class QRadioButton;
class QToolBar;
class QMenuBar;

namespace richtext {
class RichTextBox;
}

class TextEditor : public forms::Form, public kundensuche::Texteditorempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("TextEditor");

    TextEditor();

    // Members the openers write (0: none).
    QVariant KUNDE_ID = 0;
    QVariant RECHNUNG_NR = 0;
    QVariant LS_NR = 0;
    QString DATEI_OEFFNEN, DATEI_OEFFNEN_BETREFF, DATEI_SPEICHERN, DATEI_SPEICHERN_BETREFF;
    kundensuche::Briefempfaenger kunde; // the values the customer search handed over

    // Every opener names the letter's customer and documents, 0 for none, so nothing of an
    // earlier opener is left.
    void fuer(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr);

    // The customer search's take-over.
    void kunde_uebernehmen(const kundensuche::Briefempfaenger &k) override;

    // The steps, public for the callers and their tests.
    void variablen_ausfuellen();
    void text_dem_kunden_zuordnen();
    void an_email_uebergeben(bool sofort_senden);
    void mailto_aufrufen();
    void in_zwischenablage();
    void dokument_oeffnen();
    void dokument_speichern();
    void dokument_speichern_unter();
    void drucken();
    void kunden_auswaehlen();
    void Command2_Click();

    // The desktop's opener of mailto texts; tests record it.
    std::function<void(const QString &)> mailto_oeffnen;

    richtext::RichTextBox *txt_mail_betreff = nullptr;
    richtext::RichTextBox *txt_mail_textfeld = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QComboBox *CmbFontName = nullptr;
    QComboBox *CmbFontSize = nullptr;
    QRadioButton *Option_Variable_einfuegen[2] = {}; // "Betreffzeile", "Haupttext"
    QPushButton *Command2 = nullptr;
    QPushButton *cmd_variablen_ausfuellen = nullptr;
    QPushButton *cmd_Uebergabe_an_E_Mail = nullptr;
    QPushButton *cmd_Uebergabe_an_E_Mail_sofort_send = nullptr;
    QPushButton *cmd_drucken = nullptr;
    QPushButton *cmd_Versandaufkleber = nullptr;
    QMenuBar *menu = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 kunde_id() const;
    qint64 rechnung_nr() const;
    void protokollieren(const QString &status);
    bool speichern_nach(const QString &pfad);
    void speichern_gemeldet(const QString &pfad, const QString &meldung);
};

// Opens the letter editor (loaded when needed) for a customer and its documents, 0 for none.
TextEditor *texteditor_oeffnen(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr);
