#pragma once

// The credit search: finds the open credit sum of a till sale by credit number or invoice
// number, shows it and stores a changed sum once the customer paid (kasse_kredit.h).

#include "main/till/kasse_kredit.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class Kredit_suche : public forms::Form
{
    Q_OBJECT

public:
    Kredit_suche();

    static inline const QString titel = QStringLiteral("Kredit_suche");
    static inline const QString kein_recht =
        QStringLiteral("Die Kreditsumme wurde nicht gespeichert: Kreditsummen darf nur ändern, "
                       "wer die Zahlungseingänge bearbeiten darf.");
    static inline const QString kein_kredit =
        QStringLiteral("Zu dieser Eingabe wurde kein Verkauf mit offenem Kredit gefunden. Die "
                       "Kreditsumme wurde nicht gespeichert.");
    static inline const QString geaendert =
        QStringLiteral("Die Kreditsumme wurde inzwischen an einem anderen Arbeitsplatz geändert "
                       "und deshalb nicht gespeichert. Bitte suchen Sie den Kredit erneut.");
    static inline const QString positiv =
        QStringLiteral("Die offene Kreditsumme ist der Betrag, den der Kunde noch schuldet: Bitte "
                       "geben Sie ihn negativ ein (z.B. -12,50) oder 0, wenn er bezahlt ist. Die "
                       "Kreditsumme wurde nicht gespeichert.");
    static inline const QString nicht_gespeichert =
        QStringLiteral("Die Kreditsumme konnte nicht gespeichert werden. Die genaue Ursache steht "
                       "im Fehlerprotokoll.");
    static QString keine_zahl(const QString &text);

    // Whether the operator may change credit sums; the program asks the employee rights for the
    // payments module (PW_Zahlungseingaenge). Tests replace it.
    static inline std::function<bool()> recht_pruefen;

    forms::ControlArray<QLabel> Label1;
    QLineEdit *Suchfeld;
    forms::ComboBox *combo_Suche;
    QPushButton *cmd_E_Mail_Adresse_auswaehlen;
    QFrame *Picture3;
    QLineEdit *Restkreditsumme;
    QPushButton *cmd_SPEICHERN;

    void suche_start();
    void cmd_SPEICHERN_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    std::optional<text::Currency> gezeigt_; // the sum the last search showed
};

namespace kasse {

// The till's way in: loads the window, searches `text` as a credit number when it is not empty,
// and shows it without waiting.
void kredit_suche_zeigen(const QString &text);

} // namespace kasse
