#pragma once

// "Artikelwahl": 24 categories of 120 quick article keys. Opened by the till to sell (a press
// puts the key's article on the sale) and by the settings to bind articles to keys.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/till/schnellartikel.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

class Kasse;

class Kasse_schnell_artikel_uebersicht : public forms::Form,
                                         public artikelsuche::Schnellwahlempfaenger
{
    Q_OBJECT

public:
    Kasse_schnell_artikel_uebersicht();

    static inline const QString fenstername = QStringLiteral("Kasse_schnell_artikel_uebersicht");
    static inline const QString suchaufrufer = QStringLiteral("Konfiguration_Kasse_QUICK_ARTIKEL");
    static inline const QString belegen_titel = QStringLiteral("Schnellwahl Taste belegen");
    static inline const QString belegen_frage = QStringLiteral(
        "Diese Taste kann mit einem beliebigen Artikel belegt werden um diesen durch drücken der "
        "Schaltfläche schneller auswählen zu können.\r\rHier ist die Belegung z.B. von sehr "
        "häufig verwendeten Artikeln sehr praktisch.\r\rWollen Sie diese Schnellwahl Taste nun "
        "mit einem Artikel verknüpfen?");
    static inline const QString name_titel =
        QStringLiteral("Schnellwahl Taste Bezeichnung festlegen");
    static inline const QString name_frage =
        QStringLiteral("Wie soll die Schaltflächenbezeichnung lauten? Ein Name bzw. Nummer von "
                       "max. 5 Zeichen wird zur optimalen Ansicht empfohlen. ");
    static inline const QString nicht_veraendert =
        QStringLiteral("Belegung der Taste wurde nicht verändert.");
    static inline const QString zurueckgesetzt =
        QStringLiteral("Schnellwahl Taste wurde zurück gesetzt");
    static QString verknuepft(const QString &name);

    // True (-1): keys are bound; False (0): a press sells. Set before the window is shown.
    qint16 EDIT = 0;
    // What the article search hands back for the key being bound.
    QString QUICK_ARTIKEL_belegen_akt_ID;
    QString QUICK_ARTIKEL_belegen_akt_name;

    forms::ControlArray<QPushButton> cmd_schnellwahltaste;
    forms::ControlArray<QPushButton> cmd_schnellwahltaste_Kategorie;
    QCheckBox *Check_Art_Schnellwahl_fenster_offen_lassen;
    QLabel *lbl_offen_lassen;
    QPushButton *cmd_aktiviere_Pfandrueckgabe;
    QPushButton *cmd_ende;
    QFrame *Picture_edit;
    QLabel *lbl_akt_schnellwahltaste;
    QPushButton *schnellwahltaste_aendern;
    QPushButton *cmd_artikel_loeschen;
    QLabel *lbl_akt_kategorie;
    QLineEdit *txt_Kategorie_name;
    QPushButton *kategorie_aendern;

    void cmd_schnellwahltaste_Click(int taste);
    void cmd_schnellwahltaste_Kategorie_Click(int kategorie);
    void schnellwahltaste_aendern_Click();
    void cmd_artikel_loeschen_Click();
    void kategorie_aendern_Click();
    void cmd_aktiviere_Pfandrueckgabe_Click();
    void kategorie_tasten_laden();

    // The article search's take-over.
    void artikel_uebernehmen(const QString &bezeichnung, const QString &id) override;

    // Shows the window with that mode (-1 binds, 0 sells). An open window keeps its panel as
    // it was loaded; the mode governs the next press.
    static Kasse_schnell_artikel_uebersicht *zeigen(qint16 edit);
    // The till's button: opened to sell, laid over the till's working area.
    static void fuer_kasse_zeigen(Kasse &kasse);

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int kategorie() const;
    std::optional<int> taste() const;
    void taste_zeigen(int taste, const kasse::Schnellwahl &belegung);

    // The article each key sells, kept apart from its label: a label holding "[" must not
    // change which article a press sells.
    std::array<QString, 120> artikel_id_;
    // The mode a window being loaded starts in (its load step reads it).
    static inline qint16 edit_beim_laden_ = 0;
};
