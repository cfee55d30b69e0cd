#pragma once

// The appointment book "Terminbuch": the appointments of a period as a coloured calendar grid
// and a list, one appointment in the record boxes with the edit cycle, its customer on the tab
// "Kunde", and the CSV export of the period's list.

#include "main/contacts/terminbuch_daten.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace forms {
class DataGrid;
class DatePicker;
class FlexGrid;
class RecordsetSource;
} // namespace forms

class Terminbuch : public forms::Form, public kundensuche::Terminbuchempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Terminbuch");
    enum class Zustand { RUHE, NEU, BEARBEITEN };

    Terminbuch();

    // The customer search's and the customer window's hand-over.
    void txtFields(int index, const QString &text) override;
    void KUNDEN_ID(const QVariant &id) override;
    QString feld(int index) const;
    qint64 kunden_id() const { return kunden_id_; }
    Zustand zustand() const { return zustand_; }
    const terminbuch::Raster &raster() const { return raster_; }

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_loesche_DS_Click();
    void cmd_suche_Kunde_Click();
    void cmd_Kunde_bearbeiten_Click();
    void cmd_heute_Click();
    void cmd_woche_Click();
    void cmd_monat_Click();
    void cmd_jahr_Click();
    void cmbYear_Click();
    void cmbMonat_Click();
    // Shows the view the period buttons remembered; false when none is remembered.
    bool gemerkte_ansicht_zeigen();
    void cmd_export_grid_to_csv_Click();
    // Press and release in the calendar grid on a cell.
    void flgTermin_MouseDown(int zeile, int spalte);
    void flgTermin_MouseUp(Qt::MouseButton taste, int zeile, int spalte);
    void txt_Zeit_LostFocus(QLineEdit *const (&paar)[2]);

    QPushButton *cmd_neu_DS = nullptr, *cmd_bearbeite_DS = nullptr, *cmd_SPEICHERN = nullptr,
                *cmd_bearbeiten_ABBRUCH = nullptr, *cmd_loesche_DS = nullptr,
                *cmd_export_grid_to_csv = nullptr, *cmd_suche_Kunde = nullptr,
                *cmd_Kunde_bearbeiten = nullptr;
    QPushButton *cmd_heute = nullptr, *cmd_woche = nullptr, *cmd_monat = nullptr,
                *cmd_jahr = nullptr;
    QComboBox *cmbYear = nullptr, *cmbMonat = nullptr;
    QWidget *Picture_TerminEingabe = nullptr;
    forms::DatePicker *txt_DATUM_von = nullptr, *txt_DATUM_bis = nullptr;
    QLineEdit *txt_Zeit_von[2] = {}, *txt_Zeit_bis[2] = {};
    QLabel *ID_Nummer = nullptr, *Bild1_Kunde = nullptr;
    QTabWidget *SSTab1 = nullptr;
    forms::FlexGrid *flgTermin = nullptr;
    forms::DataGrid *grdDataGrid_Termin_Liste = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *beobachtet, QEvent *ereignis) override;

private:
    void zustand_setzen(Zustand z);
    void neu_laden();
    void zeitraum_zeigen(terminbuch::Ansicht ansicht, int jahr, int monat,
                         const terminbuch::Zeitraum &z);
    void raster_malen();
    void zeile_zeigen();
    void kunde_reiter_zeigen();
    void ansicht_merken(const QString &wort);
    terminbuch::Eingabe eingabe() const;
    qint64 gezeigte_id() const;

    QMap<int, QWidget *> felder_;
    forms::RecordsetSource *liste_ = nullptr;
    terminbuch::Raster raster_;
    terminbuch::Zeitraum zeitraum_;
    Zustand zustand_ = Zustand::RUHE;
    qint64 kunden_id_ = 0;
    int anzeige_jahr_ = 0, anzeige_monat_ = 1;
    bool laedt_ = false;
};
