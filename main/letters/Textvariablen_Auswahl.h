#pragma once

// The text-variable picker: lists the variable names by category and puts "<$name$>" into the
// field it was opened for at a double-click, staying above the other windows while the user
// writes on. Callers open it with init_form; the field may be a rich-text box, any other text
// edit or a line edit.

#include "platform/forms/form.h"

#include <QPointer>

namespace forms {
class ListBox;
}

class Textvariablen_Auswahl : public forms::Form
{
    Q_OBJECT

public:
    Textvariablen_Auswahl();

    // objName names the target field and chooses the categories ("Kopf_Freitext0",
    // "Fuss_Freitext0", "txt_mail_..." all four, "Kunde_Adresskopf" customer data only).
    // The window is placed (twips) only at the first call after it was loaded; later calls
    // leave it where the user moved it and only change the target.
    void init_form(const QString &objName, QWidget *ziel, int Pos_left, int Pos_top, int Height);

    QWidget *Uebergabe_objekt() const { return ziel_; }

    // Called by a window that closes: the picker closes when it writes into one of its fields,
    // so a double-click never goes into a closed window's box.
    static void schliessen_fuer(const QWidget *fenster);
    QString Kategorie_Modus() const { return modus_; }

    // The handlers, public so the callers' tests can drive the lists.
    void List_mail_variablen_kategorie_Click();
    void List_mail_variablen_DblClick();

    forms::ListBox *List_mail_variablen_kategorie = nullptr;
    forms::ListBox *List_mail_variablen = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> ziel_;
    QString modus_;
};
