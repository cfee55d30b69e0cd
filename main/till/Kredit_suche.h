#pragma once

// The credit search: finds the open credit sum of a till sale by credit number or invoice
// number, shows it and stores a changed sum once the customer paid (kasse_kredit.h): at the
// till as cash received there, from the payments window as the sum only, whose payment booking
// then takes the money.

#include "main/core/buchungslauf.h"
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
    // The title of the window's messages.
    static inline const QString meldungstitel = QStringLiteral("Kredit bezahlen");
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
        QStringLiteral("Der bezahlte Betrag ist höher als die offene Kreditsumme. Bitte geben Sie "
                       "höchstens die offene Kreditsumme ein. Die Kreditsumme wurde nicht "
                       "gespeichert.");
    static inline const QString erhoeht =
        QStringLiteral("Bitte geben Sie den Betrag ein, den der Kunde jetzt bezahlt (mehr als 0, "
                       "höchstens die offene Kreditsumme). Die Kreditsumme wurde nicht "
                       "gespeichert.");
    static inline const QString unbekannt =
        QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die "
                       "Kreditsumme gespeichert wurde, ließ sich nicht feststellen. Bitte "
                       "speichern Sie erneut: eine bereits gespeicherte Kreditsumme wird dabei "
                       "nicht noch einmal gebucht.");
    static inline const QString nicht_gespeichert =
        QStringLiteral("Die Kreditsumme konnte nicht gespeichert werden. Die genaue Ursache steht "
                       "im Fehlerprotokoll.");
    static inline const QString server_weg =
        QStringLiteral("Die Kreditsumme konnte nicht gespeichert werden, weil der "
                       "Datenbankserver nicht erreichbar ist oder nicht antwortet. Es wurde nichts "
                       "gespeichert. Bitte prüfen Sie die Netzwerkverbindung zum Server und "
                       "speichern Sie dann erneut.");
    static inline const QString gesperrt =
        QStringLiteral("Die Kreditsumme konnte nicht gespeichert werden, weil ein anderer "
                       "Arbeitsplatz die benötigten Daten zu lange gesperrt hält. Es wurde nichts "
                       "gespeichert. Bitte warten Sie einen Moment und speichern Sie dann erneut.");
    static QString keine_zahl(const QString &text);

    // Whether the operator may change credit sums; the program asks the employee rights for the
    // payments module (PW_Zahlungseingaenge). Tests replace it.
    static inline std::function<bool()> recht_pruefen;

    forms::ControlArray<QLabel> Label1;
    QLineEdit *Suchfeld;
    forms::ComboBox *combo_Suche;
    QPushButton *cmd_E_Mail_Adresse_auswaehlen;
    QFrame *Picture3;
    QLineEdit *Restkreditsumme; // what the customer still owes, as found
    QLineEdit *txt_bezahlt; // what the customer pays now; the whole open sum is offered
    QPushButton *cmd_SPEICHERN;
    // Set by the way in (kasse::kredit_suche_zeigen, kasse::kredit_aus_zahlung_zeigen).
    kasse::Kreditgeld geld = kasse::Kreditgeld::an_der_kasse;

    void suche_start();
    void cmd_SPEICHERN_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // Shows the open sum of a credit found (none: nothing found) and offers it as paid.
    void zeigen(std::optional<text::Currency> kreditsumme);
    // What the window says when the save did not go through.
    QString meldung(kasse::Kreditspeicherung ausgang) const;

    std::optional<text::Currency> gezeigt_; // the sum the last search showed
    // The save's key, kept while the same payment is saved again (a lost answer): another
    // credit, shown sum or amount is another payment with a key of its own.
    Public::Schluesselhalter schluessel_;
};

namespace kasse {

// The till's way in: loads the window, searches `text` as a credit number when it is not empty,
// and shows it without waiting; a lower sum is cash paid at the till.
void kredit_suche_zeigen(const QString &text);

// The payments window's way in: searches the invoice number and shows the window modally; a
// lower sum is paid with the payment booked afterwards.
void kredit_aus_zahlung_zeigen(const QString &rechnung_nr);

} // namespace kasse
