#pragma once

// The layout editor of the graphical customer display: changes colours, fonts, the operator
// caption and the two pictures of the open display object by object, and stores the look of
// every editable object as layout records of this workstation and company.

#include "platform/forms/forms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class Kundendisplay_grafisch;

class Kundendisplay_grafisch_editor : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString speichern_frage = QStringLiteral(
        "Sollen alle Veränderungen der Anzeige auf dem grafischen Kundendisplay jetzt gespeichert "
        "werden?");

    Kundendisplay_grafisch_editor();

    QLabel *Label_Objekte;
    QListWidget *Listbox_aktuelles_objekt;
    QLabel *Label_Eigenschaften;
    QLabel *Label_Hinweis;
    QWidget *Picture_textfarbe;
    QPushButton *textfarbe_waehlen;
    QWidget *Picture_Hintergrundfarbe;
    QPushButton *hintergrund_waehlen;
    QWidget *Picture_Bezeichnung;
    QLineEdit *Text_bez;
    QWidget *Picture_Schriftart;
    QComboBox *CmbFontName;
    QComboBox *CmbFontSize;
    QWidget *Picture_Bild;
    QLineEdit *txt_firmenlogo;
    QPushButton *cmd_suche_Bild;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;

    QString aktuelle_eigenschaft;
    QString aktueller_wert;

    // The display window it works on (the loaded default instance).
    Kundendisplay_grafisch *anzeige = nullptr;

    void Listbox_aktuelles_objekt_Click();
    void eigenschaft_uebernehmen();
    void textfarbe_waehlen_Click();
    void hintergrund_waehlen_Click();
    void cmd_suche_Bild_Click();
    void cmd_SPEICHERN_Click();

protected:
    void Form_Load() override;

private:
    QString objekt() const;
    void farbe_waehlen(const QString &eigenschaft);
    void uebernehmen(const QString &eigenschaft, const QString &wert);
};
