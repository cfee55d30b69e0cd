#pragma once

// "E-Mail Konto Verwaltung": the outgoing-mail accounts of one company, with their uses,
// provider presets and the company's default account.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class ListView;
}

class mail_Kontoverwaltung : public forms::Form
{
    Q_OBJECT

public:
    mail_Kontoverwaltung();

    static inline const QString fenstername = QStringLiteral("mail_Kontoverwaltung");

    // The accounts of the company, shown modally or not; for company 0 only the warning that a
    // company must be made first. False then.
    static bool fuer_mandant_zeigen(int mandant_id, bool modal);

    // The company whose accounts are shown. Setting another one while the window is open
    // reloads it at once, so nothing is ever saved under the other company.
    int MANDANT_ID_BEARBEITEN() const { return mandant_; }
    void setMANDANT_ID_BEARBEITEN(int mandant_id);

    forms::ListView *Konto;
    forms::ControlArray<QLineEdit> txtFields {this, QStringLiteral("txtFields")};
    QComboBox *Combo1;
    QComboBox *Combo_mail_auth_Auswahl;
    QComboBox *Combo_SSL;
    QComboBox *Combo_mail_Provider_Liste;
    QLabel *lbl_Mandant_Name;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_Default_Textvorlagen;

    qint64 aktuelles_konto() const { return konto_id_; }

    void mailkonten_anzeigen();
    void Konto_Click();
    void cmd_SPEICHERN_Click();
    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_loesche_DS_Click();
    void Combo_mail_Provider_Liste_Click();

protected:
    void Form_Load() override;

private:
    void ansichtsmodus_setzen();
    void bearbeitungsmodus_setzen();
    void laden();

    int mandant_ = 0;
    qint64 konto_id_ = 0;
};
