#pragma once

// The receipt template editor: lists the templates of the work folder, loads one into three
// rich-text boxes (HEADER, MAIN, FOOTER), inserts variables by category, saves the three parts
// and fills them with the built-in default of the configured receipt printer. Shown modally by
// the settings and by the payment window when a template part is missing.

#include "main/till/kassenbon_vorlage.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"
#include "platform/forms/listbox.h"

#include <QLabel>
#include <QPushButton>

class QMenu;
class QAction;

namespace richtext {
class RichTextBox;
}

class Kassenbon : public forms::Form
{
    Q_OBJECT

public:
    Kassenbon();

    static inline const QString fenstername = QStringLiteral("Kassenbon");
    static inline const QString kein_modell_meldung = QStringLiteral(
        "Bitte in der Konfiguration zuerst ein Druckermodell wählen damit eine Druckvorlage "
        "passend zum Druckermodell geladen werden kann.");
    static QString standard_geladen_meldung(const QString &modell);

    forms::ControlArray<QLabel> Label1;
    forms::ComboBox *Druckformular;
    QPushButton *load_vorlage, *save_vorlage, *Default_Kassenbon_laden, *cmd_bearbeiten_ABBRUCH;
    richtext::RichTextBox *ser_Druckausgabe1, *ser_Druckausgabe2, *ser_Druckausgabe3;
    forms::ListBox *List_VAR_Kategorie, *List_Variablen;
    QPushButton *cmd_feld_erzeugen;
    QMenu *mnu_bearbeiten, *mnu_insert_new;
    QAction *mnu_kunde_insert, *mnu_absender_insert, *mnu_Rechnungsdaten_insert,
        *mnu_Rechnungsdaten_Teil2;

    // The box last pressed ("ser_Druckausgabe1" ...), "" until then; the context menu's category.
    QString aktiver_teil;
    QString menue_kategorie;

    void load_vorlage_Click();
    void save_vorlage_Click();
    void Default_Kassenbon_laden_Click();
    // A mouse button pressed in a part's box.
    void teil_MouseDown(richtext::RichTextBox *box, bool rechts);
    void List_VAR_Kategorie_Click();
    void List_Variablen_Click();
    void cmd_feld_erzeugen_Click();
    // The context menu's entries: "kunde", "absender", "rechnungsdaten", "teil2".
    void menue_kategorie_waehlen(const QString &kategorie);
    // Pops the menu up over the form.
    static void OpenContextMenu(QWidget *form, QMenu *menu);

protected:
    void Form_Load() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // Fills the template list; the name box then shows `gezeigt`.
    void kassenbon_formulare_laden(const QString &gezeigt);
    void kategorien_liste_fuellen();
    richtext::RichTextBox *box(bonvorlage::Teil teil) const;
    std::optional<bonvorlage::Teil> teil_von(const QString &name) const;

    bool fuellt_liste_ = false;
};
