#pragma once

// The window "Artikel in Zählliste scannen": enters counted articles into one count list, by
// scanner, keyboard or the article search, and lists and deletes the list's lines. Only the
// list's two employees may enter; an entry that matches several articles is refused, so that no
// count is booked to an article picked at random.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/scanner_empfang.h"
#include "main/stock/oeffnerfenster.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Inventur_Liste_bearbeiten : public Oeffnerfenster,
                                  public Public::ScannerEmpfaenger,
                                  public artikelsuche::Inventurempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Inventur_Liste_bearbeiten");

    Inventur_Liste_bearbeiten();

    QLabel *lbl_liste_Nr;
    QLabel *lbl_lager;
    forms::ComboBox *Combo_Suchspalte;
    QLineEdit *MENGE;
    QLineEdit *EINGABE;
    QCheckBox *Check_keine_Fehler_anzeigen;
    QPushButton *cmd_suche_Artikel;
    QPushButton *cmd_artikel_loeschen;
    QPushButton *cmd_layout_neu_laden;
    forms::DataGrid *grdDataGrid;
    QLabel *DS_GSAMT;

    bool NUR_LESEN = false;
    qint64 liste_NR_AKTUELL = 0;
    QString Zaehl_Lager;
    QString LagerKennzeichen;
    qint64 ID_AUS_ARTIKEL_SUCHE = 0;

    void serielle_scanner_daten_uebergabe(QString &code) override;
    void artikel_uebernehmen(int id) override;
    void eingabe_buchen(); // Enter in EINGABE
    void cmd_suche_Artikel_Click();
    void cmd_artikel_loeschen_Click();
    void zaehlpositionen_laden();

protected:
    void Form_Load() override;
    void beim_ersten_zeigen() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool darf_bearbeiten();
    forms::RecordsetSource *quelle_;
    QString markierte_Position_ID;
};
