#pragma once

// The letter editor: subject and body as rich text, the text variables filled from the letter's
// customer, invoice and delivery note, letter documents saved and opened, stored with the
// customer, printed, copied or handed to the mail composer or the desktop's mail program.

#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;
class QMenu;
class QMenuBar;

namespace richtext {
class RichTextBox;
}

class TextEditor : public forms::Form, public kundensuche::Texteditorempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("TextEditor");
    // The main window's task bar (set by the program).
    static inline std::function<void(const QString &)> taskmanager;
    static inline std::function<void(const QString &)> task_kill;

    TextEditor();

    // Members the openers write (0: none).
    QVariant KUNDE_ID = 0;
    // The supplier whose own templates are listed and saved (template list only); never the
    // letter's addressee.
    qint64 LIEFERANT_ID = 0;
    QVariant RECHNUNG_NR = 0;
    QVariant LS_NR = 0;
    QString DATEI_OEFFNEN, DATEI_OEFFNEN_BETREFF, DATEI_SPEICHERN, DATEI_SPEICHERN_BETREFF;
    kundensuche::Briefempfaenger kunde; // the values the customer search handed over

    // Templates: the source ("Datei" or "Datenbank"), and for database templates the use and
    // recipient kind of new ones.
    QString Vorlage_Quelle, Vorlage_Verwendungsart, Vorlage_Empfaenger_Typ;
    // Shows the source in the menu and the strip and refills the template list.
    void Editor_Vorlagen_ansicht_setzen();
    // Loads the template named by the combo's text from the current source.
    void Mail_Combo_Vorlage_Click();
    void vorlagenliste_fuellen();
    void vorlage_speichern();
    void vorlage_speichern_unter();
    void vorlage_loeschen();
    void externe_vorlage_oeffnen();
    // Chooses a file template of the template folder and loads it; false (nothing loaded) when
    // there is no such file.
    bool dateivorlage_laden(const QString &name);

    // Every opener names the letter's customer and documents, 0 for none, so nothing of an
    // earlier opener is left.
    void fuer(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr);

    // The customer search's take-over.
    void kunde_uebernehmen(const kundensuche::Briefempfaenger &k) override;

    // The letter customer's windows the button row opens. They are built on this area, so the
    // program sets them at its start; unset, the button does nothing.
    struct Kundenfenster
    {
        std::function<void(qint64 kunde)> verwaltung, aktionen;
        std::function<void(qint64 kunde, const QString &name1)> zahlungen;
    };
    static Kundenfenster &kundenfenster();
    // The buttons' steps: nothing without a customer, except the action log (all customers).
    void kundenverwaltung_zeigen();
    void aktionen_zeigen();
    void zahlungen_zeigen();

    // The steps, public for the callers and their tests.
    // False when a value could not be read: the user is told, the texts stay as they were.
    bool variablen_ausfuellen();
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

    // The desktop's opener of mailto texts and web pages; tests record it.
    std::function<void(const QString &)> desktop_oeffnen;

    richtext::RichTextBox *txt_mail_betreff = nullptr;
    richtext::RichTextBox *txt_mail_textfeld = nullptr;
    QToolBar *Toolbar2 = nullptr;
    QComboBox *CmbFontName = nullptr;
    QComboBox *CmbFontSize = nullptr;
    QWidget *Menu_oben = nullptr;
    QWidget *Picture_UEBERSICHT = nullptr;
    QRadioButton *Option_Variable_einfuegen[2] = {}; // "Betreffzeile", "Haupttext"
    QPushButton *Command2 = nullptr;
    QPushButton *cmd_variablen_ausfuellen = nullptr;
    QPushButton *cmd_Uebergabe_an_E_Mail = nullptr;
    QPushButton *cmd_Uebergabe_an_E_Mail_sofort_send = nullptr;
    QPushButton *cmd_drucken = nullptr;
    QPushButton *cmd_Versandaufkleber = nullptr;
    QPushButton *cmd_Kundenverwaltung = nullptr;
    QPushButton *cmd_Aktion_Status = nullptr;
    QPushButton *Command1 = nullptr;
    QMenuBar *menu = nullptr;
    QWidget *Picture_Vorlage_Auswahl = nullptr;
    QComboBox *Mail_Combo_Vorlage = nullptr;
    QPushButton *Text_Vorlagen_Liste = nullptr;
    QPushButton *cmd_vorlage_laden = nullptr;
    QPushButton *vorl_oeffnen = nullptr;
    QPushButton *cmd_SPEICHERN = nullptr;
    QListWidget *List_textvorlage = nullptr;
    QAction *mnu_vorlageQuelle_Datei = nullptr;
    QAction *mnu_VorlageQuelle_Datenbank = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int panel_breite = 4400; // twips
    // Places the rows for the window's width: the variable panel, the template strip and the
    // body move down where the width does not hold them side by side.
    void anordnen();
    void vorlagen_einbauen(QMenu *menue);
    QString quelle(); // the source, "" turned into "Datei"
    void boxen_laden(const QString &text_pfad, const QString &betreff_pfad);
    // The body file of a template entry, its folder made; nothing for a name that is no file.
    std::optional<QString> vorlage_datei(const QString &eintrag);
    void vorlage_schreiben(const QString &pfad); // both boxes, as the entry's files
    void vorlage_tippen(const QString &text);
    qint64 kunde_id() const;
    // The person the database templates belong to: the supplier for "Lieferant", else the
    // customer.
    qint64 vorlagen_person_id() const;
    // The mail address of the letter's customer; "" without one.
    QString empfaenger_adresse() const;
    qint64 rechnung_nr() const;
    void protokollieren(const QString &status);
    // Both boxes to the file and its subject file; false (logged) when one could not be written.
    bool boxen_speichern(const QString &pfad);
    bool speichern_nach(const QString &pfad);
    void speichern_gemeldet(const QString &pfad, const QString &meldung);
};

// Opens the letter editor (loaded when needed, file templates offered) for a customer and its
// documents, 0 for none.
TextEditor *texteditor_oeffnen(qint64 kunde_id, qint64 rechnung_nr, qint64 ls_nr);
// The same without customer, with the body loaded from a stored letter.
TextEditor *texteditor_datei_oeffnen(const QString &pfad);
