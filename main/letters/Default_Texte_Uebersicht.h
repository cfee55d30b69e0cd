#pragma once

// The covering-mail templates of one customer or supplier, or the general ones, listed from
// Default_texte; new and changed templates are written in the letter editor.

#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace forms {
class DataGrid;
class RecordsetSource;
} // namespace forms

class Default_Texte_Uebersicht : public forms::Form, public kundensuche::Vorlagenempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Default_Texte_Uebersicht");

    Default_Texte_Uebersicht();

    // Shows the templates of the person (0: the general ones) of the recipient kind ("Kunde" or
    // "Lieferant").
    void Fenster_Uebergabe(qint64 id_nr, const QString &Empfaenger_Art);
    // The customer or supplier search's choice; read at the next refresh.
    void ID_Nummer(qint64 id) override { id_nummer = id; }

    void Option_Zielgruppe_Click(int index);
    void cmd_Textvorlagen_anzeigen_Click();
    void cmd_neue_Textvorlage_erstellen_Click();
    void cmd_textvorlage_editieren_Click();
    void cmd_loesche_DS_Click();

    // Shows the supplier search registered for this window (the program sets it).
    static inline std::function<void()> lieferantensuche_zeigen;

    qint64 id_nummer = 0;
    qint64 gespeicherte_ID_Nummer = 0;
    QString aktuelle_Empfaenger_Art;

    QPushButton *cmd_neue_Textvorlage_erstellen = nullptr;
    QPushButton *cmd_textvorlage_editieren = nullptr;
    QPushButton *cmd_loesche_DS = nullptr;
    QPushButton *cmd_Textvorlagen_anzeigen = nullptr;
    QRadioButton *Option_Zielgruppe[2] = {};
    QComboBox *Combo_Textvorlage_Verwendung_Art = nullptr;
    forms::DataGrid *DataGrid_Textvorlagen = nullptr;
    QLabel *lbl_akt_Textvorlage = nullptr;
    QLabel *lbl_Vorlage_ID = nullptr;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void zeile_gewaehlt();
    void spalten_setzen();
    void textvorlage_im_editor_oeffnen(const QString &verwendung, qint64 vorlage_id,
                                       const QString &name);
    qint64 vorlage_id() const;

    QWidget *Menu_oben = nullptr;
    forms::RecordsetSource *liste_ = nullptr;
};
