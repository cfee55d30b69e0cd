#pragma once

// The bulk change of the customers the customer window lists (Kunden_Massendaten): set one
// field, the status, the price group, the individual-price flag or the adviser of all of them.
// The caller hands over the listed IDs; kunden::Kundenmassenaenderung does the work.

#include "main/customers/kunden_massenaenderung.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

class Kunden_Massendaten : public forms::Form
{
    Q_OBJECT

public:
    Kunden_Massendaten();
    ~Kunden_Massendaten() override;

    // What the customer window lists, set by the caller before the window loads: the IDs and
    // the list's condition as text (shown only). Without it the window says so and closes.
    struct Auswahl
    {
        QVector<qint64> ids;
        QString bedingung;
    };
    std::optional<Auswahl> SQL_masse;

    QLabel *Label_Ueberschrift;
    QLabel *Label_Warnung;
    QLabel *Label_Feld;
    forms::ComboBox *Combo1;
    QLabel *Label_Wert;
    QLineEdit *txt_Kategorie;
    QPushButton *cmd_kategorie_setzen;
    QLabel *Label_Kennzeichen;
    QLabel *Label_Status;
    forms::ComboBox *Combo_Ku_Status_suche;
    QPushButton *cmd_Kunde_status_setzen;
    QLabel *Label_Preisgruppe;
    forms::ComboBox *Combo_Artikel_Preisgruppe;
    QPushButton *cmd_kunden_Artikel_preisgruppe;
    QLabel *Label_Preisgruppe_Info;
    QLabel *Label_Preisteilnahme;
    forms::ComboBox *Combo_kunden_individuelle_preisteilnahme_pro_Kunde;
    QPushButton *cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen;
    QLabel *Label_Preisteilnahme_Hinweis;
    QLabel *Label_Kundenberater;
    forms::ComboBox *Combo_Mitarbeiter;
    QPushButton *cmd_Kundenberater_Setzen;
    QLabel *Label_Achtung;
    QLabel *Label_Bed_info;

    void cmd_kategorie_setzen_Click();
    void cmd_Kunde_status_setzen_Click();
    void cmd_kunden_Artikel_preisgruppe_Click();
    void cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen_Click();
    void cmd_Kundenberater_Setzen_Click();

    // The customers the window changes (the walk-in customer left out).
    qsizetype anzahl() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Asks "Jetzt abbrechen?"; true when the user goes on.
    bool bestaetigt(const QString &text) const;
    void setzen(const QString &frage, const QString &spalte, const QVariant &wert);

    std::unique_ptr<kunden::Kundenmassenaenderung> aenderung_;
    bool zentriert_ = false;
};

namespace kunden {

// Shows the bulk change for these listed customers modally; `bedingung` describes the list.
void massendaten_bearbeiten(const QVector<qint64> &ids, const QString &bedingung);

} // namespace kunden
