#pragma once

// The cash receipt form: a receipt-pad picture with the sale's fields laid over it, printed as
// it stands. The payment window fills it from a booked sale and shows it as a window of its own;
// the settings window shows it empty and modally so that the layout can be arranged.

#include "main/till/quittung_daten.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Quittung : public forms::Form
{
    Q_OBJECT

public:
    Quittung();

    static inline const QString fenstername = QStringLiteral("Quittung");
    static inline const QString titel = QStringLiteral("Quittung");
    static inline const QString nicht_gedruckt =
        QStringLiteral("Die Quittung konnte nicht gedruckt werden. Die genaue Ursache steht im "
                       "Fehlerprotokoll.");
    static inline const QString kopier_frage = QStringLiteral(
        "Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert werden [JA] "
        "oder soll die Datenbank lediglich auf den ausgewählten Pfad verweisen [Nein] ?");
    static inline const QString standard_frage =
        QStringLiteral("Soll wieder das Standard Bild für den Quittungsblock angezeigt werden?");
    static inline const QString standard_titel = QStringLiteral("Bild Auswahl");

    QWidget *Menu_oben;
    forms::ComboBox *Combo_Drucker_Auswahl;
    QPushButton *cmd_drucken;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_loesche_DS;
    QWidget *Picture_edit;
    QCheckBox *Check_disable_print_Background_picture;
    QPushButton *cmd_suche_Bild;
    forms::ComboBox *CmbFontSize;
    QLineEdit *txt_logo;
    QWidget *picSource; // the receipt area
    QLabel *Image1; // its background picture
    QLineEdit *VK_GESAMT_netto, *VK_GESAMT, *Absender_Ort, *Datum, *MwSt_Satz, *Absender_Name,
        *Empfaenger_Name, *Rechnungsnummer;
    QLabel *Picture_zum_drucken; // holds the last capture, never shown
    QLabel *Image_default_BG; // the built-in picture, outside the visible window

    // "Kasse" when the till filled the receipt, "" when the settings window opened it.
    QString Uebergabe_fenster;

    // A field by its place in quittung::felder.
    QLineEdit *feld(int index) const { return felder_[index]; }
    bool bearbeitung() const { return bearbeitung_; }

    // The till's values, dated today (the program clock).
    void beleg_fuellen(const quittung::Belegwerte &werte);

    void cmd_drucken_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_SPEICHERN_Click();
    void cmd_loesche_DS_Click();
    void cmd_suche_Bild_Click();
    void standardlayout_setzen();
    void schriftgroesse_setzen();
    void musterwerte_setzen();
    void felder_leeren();
    void logo_laden();
    // The receipt area with its fields as it would be printed.
    QImage beleg_aufnehmen();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bearbeitung_anzeigen(bool an);
    void fenster_anpassen();
    void bereich_anpassen(int breite, int hoehe);
    bool bild_in_image1_laden(const QString &pfad);

    std::array<QLineEdit *, quittung::felder.size()> felder_ {};
    bool bearbeitung_ = false;
    QLineEdit *gezogen_ = nullptr;
    QPoint zieh_versatz_;
};

namespace kasse {

// The settings window's way in: the form shown modally and empty, for arranging its layout.
void quittung_layout_bearbeiten();

} // namespace kasse
