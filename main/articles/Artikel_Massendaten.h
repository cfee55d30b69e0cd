#pragma once

// The bulk change of the articles the article window lists: delete them, set a flag or one
// field, or compute one sale price from another. The caller hands over its list's selection;
// the articles are fixed when the window opens (artikel::Massenaenderung does the work).

#include "main/articles/artikelliste.h"
#include "main/articles/massenaenderung.h"
#include "main/core/eingabehilfen.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>

class Artikel_Massendaten : public forms::Form
{
    Q_OBJECT

public:
    Artikel_Massendaten();
    ~Artikel_Massendaten() override;

    // The article list's selection, set by the caller before the window loads. Without one the
    // window says so and closes.
    std::optional<artikel::Artikelauswahl> SQL_masse;

    QLabel *Label_Bed_info;
    QPushButton *cmd_alle_loeschen;
    forms::ComboBox *Combo_Lagerartikel_Frage;
    QPushButton *cmd_Artikel_Lagerartikel_setzen;
    forms::ComboBox *Combo_POS;
    QPushButton *cmd_POS_Kennzeichen_setzen;
    forms::ComboBox *Combo_Kategorie;
    forms::ComboBox *combo_wert_Vorschlag;
    QLineEdit *txt_Kategorie;
    QPushButton *cmd_kategorie_setzen;
    forms::ComboBox *Combo_VK_Preis_Feld_Grundlage;
    forms::ControlArray<QRadioButton> Option_Neuberechnung_art;
    QFrame *Picture_Berechnung_prozent;
    QLineEdit *txt_Prozentsatz_Preisberechnung;
    QFrame *Picture_Berechnung_festbetrag;
    QLineEdit *txt_Festbetrag_Preisberechnung;
    forms::ComboBox *Combo_VK_Preis_Feld_Ziel;
    QPushButton *cmd_Preisanpassung_vornehmen;

    void cmd_alle_loeschen_Click();
    void cmd_Artikel_Lagerartikel_setzen_Click();
    void cmd_POS_Kennzeichen_setzen_Click();
    void cmd_kategorie_setzen_Click();
    void Combo_Kategorie_Click();
    void combo_wert_Vorschlag_Click();
    void Option_Neuberechnung_art_Click(int index);
    void cmd_Preisanpassung_vornehmen_Click();

    // The number of articles the window changes.
    qsizetype anzahl() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Asks the confirmation with the common ending; true when the user goes on.
    bool bestaetigt(const QString &text) const;
    // Runs one change and tells the outcome; true when it was carried out.
    bool ausfuehren(const std::function<artikel::Massenergebnis(artikel::Massenaenderung &)> &was);
    void flag_setzen(const QString &spalte, const QString &wert);

    std::unique_ptr<artikel::Massenaenderung> aenderung_;
    bool zentriert_ = false;
    // What was typed into the percentage (0) and the amount box (1).
    eingabe::Getippte_zahlen getippt_;
};

namespace artikel {

// Shows the bulk change for these listed articles modally.
void massendaten_bearbeiten(const Artikelauswahl &auswahl);

// A loaded bulk-change window (not shown) for the article window's present list, or, while that
// window is closed, for the list it opens with; nullptr when it could not load.
Artikel_Massendaten *massendaten_fenster_laden();

} // namespace artikel
