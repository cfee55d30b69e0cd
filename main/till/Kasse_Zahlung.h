#pragma once

// The payment window of the till: payment kind, amount given, change, the document to produce,
// and print (book and finish) or cancel. The till shows it modally from TOTAL
// (kasse::zahlung_zeigen); it books through the till and closes.

#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Kasse;
class QPainter;

class Kasse_Zahlung : public forms::Form
{
    Q_OBJECT

public:
    Kasse_Zahlung();

    static inline const QString titel = QStringLiteral("Kasse - Zahlung");
    static inline const QString status_text =
        QStringLiteral("Verkauf wird gebucht. Bitte warten...");
    static inline const QString abbruch_frage =
        QStringLiteral("Soll die Bezahlung abgebrochen werden?");
    static inline const QString abbruch_titel = QStringLiteral("Abbruch");
    static inline const QString verkauf_frage_titel =
        QStringLiteral("Verkauf weiter bearbeiten oder komplett abbrechen");
    static inline const QString verkauf_frage =
        QStringLiteral("Auswahlmöglichkeit Schaltfläche\r\r\r\rgesamten Verkauf abbrechen:[JA]?"
                       "\r\rVerkaufsvorgang zum weiteren bearbeiten wieder öffnen: [Nein]");
    static inline const QString kredit_titel = QStringLiteral("Kredit anlegen");
    static inline const QString fehlbetrag_hinweis =
        QStringLiteral("Der gegebene Betrag ist kleiner als die Summe. Bitte geben Sie den vollen "
                       "Betrag ein oder wählen Sie die Zahlungsart \"Kredit\", um den Fehlbetrag "
                       "als Kredit des Kunden anzulegen.");
    static QString keine_zahl_hinweis(const QString &text);
    static QString kredit_frage(const QString &fehlbetrag);

    QLabel *lbl_Zahlung_art;
    QPushButton *Bar, *EC, *Kreditkarte, *Kreditverkauf, *Paypal, *Ueberweisung;
    QLabel *txt_Summe_Gesamt;
    QLineEdit *txt_gegeben;
    QLabel *txt_Wechselgeld;
    forms::ControlArray<QPushButton> tast;
    // "+" or "-" for the clicks on coins and notes; the yellow one is the mode.
    QPushButton *cmd_money_plus, *cmd_money_minus;
    // The money panel on the right: coin and note buttons, their index is the value in cents.
    QWidget *Picture5;
    forms::ControlArray<QPushButton> Image_money_coin;
    forms::ControlArray<QPushButton> Image_money_paper;
    forms::ComboBox *Combo_Kasse_Zahlung_Druck_art;
    forms::ComboBox *Rechnungsverwaltung_Formular;
    forms::ComboBox *Druckformular;
    QPushButton *cmd_drucken;
    QPushButton *cmd_abbruch;
    QLabel *Label_Status;

    bool buchung_gestartet = false;
    bool verkauf_gebucht = false;
    bool verkauf_abbrechen = false;
    bool bildschirmtastatur_benutzt = false;
    bool schonfragekreditVerneint = false;
    bool erster_betrag_gewaehlt = false;
    int naechste_muenze_oben = 0; // pixels in the money panel
    int naechster_schein_oben = 0;
    // Width in twips worked out when the window opens over the till.
    int fenster_breite = 0;

    // The till this payment belongs to; set before the window is shown.
    Kasse *kasse = nullptr;

    void cmd_drucken_Click();
    // The receipt report of the booked sale (document kind "BON").
    void cmd_Druck_Kassenbon_Click();
    // The cash receipt form filled from the booked sale, left open on its own (kind "Quittung").
    void cmd_Druck_Quittung_Click();
    // The sale's invoice as a PDF, shown modally (document kind "Rechnung").
    void cmd_Rechnung_Vorschau_Click();
    void cmd_abbruch_Click();
    void bildschirmtastatur_taste(const QString &taste);
    // A click on a coin or note worth `cent`: the first replaces the amount the till filled in,
    // later ones add or (in "-" mode) subtract.
    void betrag_hinzufuegen(int cent);
    bool minus_modus() const;
    // Places the window over the till: right of its left edge and below its head.
    void ueber_kasse_platzieren(const QWidget &kasse);
    // The change from the amount given and the total ("7,50", "-2,50").
    void wechselgeld_berechnen();
    // The amounts' boxes show their whole figures: a long one in a smaller font.
    void betraege_einpassen();
    static constexpr int betrag_schrift_px = 20;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Combo_Kasse_Zahlung_Druck_art_Click();
    // The receipt templates of the work folder, "kassenbon001" last and chosen.
    void kassenbon_formulare_laden();
    void geldschein_muenze_zeigen(int cent, bool muenze);
    void geld_modus_setzen(bool minus);
    // The payment handed to the till, with the credit question for a shortfall. False: the
    // payment cannot be completed as it stands (the cashier was told why).
    bool zahlung_uebergeben();
    // Captions on the dark upper part of the background are drawn light, the others dark.
    void schriftfarben_setzen();

    bool violetter_hintergrund_ = false; // the skin "limora.skin" is in use
};

namespace kasse {

// The payment window's background: 256 horizontal bands over the whole area, band i in grey i
// (black at the top to white at the bottom), or in violet (i, 0, i).
void zahlungshintergrund_zeichnen(QPainter &maler, const QSize &groesse, bool violett);
// The background's colour at height y of a window of that height.
QColor zahlungshintergrund_farbe(int y, int hoehe, bool violett);

// TOTAL: opens the drawer, shows the amount on the customer display and the payment window
// modally over the till.
void zahlung_zeigen(Kasse &kasse);

} // namespace kasse
