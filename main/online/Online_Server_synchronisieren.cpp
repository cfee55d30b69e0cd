/*
 * Maps article columns to the fields of an online server, previews the chosen articles and
 * publishes them. artikelauswahl_laden() turns the inputs into abfrage_ and shows its rows;
 * cmd_start_Abgleich_Click() runs that same stored query again and passes the rows to
 * publizieren(). The caption of the start button is also the running state: laeuft() compares it
 * with os_abbruch, and reloading and closing are held back by it. During a run status() processes
 * pending events, so a click on the button or an attempt to close can set stop_, which the
 * progress callback reports to publizieren().
 */
#include "main/online/Online_Server_synchronisieren.h"

#include "controls/progressbar/QXprogressBar.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/online_server_db.h"
#include "main/core/programmwerte.h"
#include "main/online/online_fensterbau.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"

#include <QApplication>
#include <cmath>

namespace {

// Form_Load() and Form_Unload() use this key to read and write the settings, so a change here
// would lose sight of the values stored so far. It also names the source in the error log.
const QString os_kategorie = QStringLiteral("Online_Server_synchronisieren");
const QString os_start = QStringLiteral("Synchronisierung jetzt starten");
// More than a label: laeuft() recognises a run by this text. The captions for the idle state may
// be worded freely as long as they differ from it.
const QString os_abbruch = QStringLiteral("Abbruch");

} // namespace

// Builds the window, fills in default column names and connects the signals at the end.
// Picture_Status has to exist before the progress bar and lbl_STATUS, as both take it as their
// parent and are placed relative to it. The preview is loaded by Form_Load() and not here.
Online_Server_synchronisieren::Online_Server_synchronisieren()
    : Combo_Feld(this, QStringLiteral("Combo_Feld"))
    , txt_lieferbar_ab_lagerMenge(online::benannt(new QLineEdit(QStringLiteral("0"), this),
                                                  QStringLiteral("txt_lieferbar_ab_lagerMenge"),
                                                  forms::twipsRect(10600, 1430, 900, 315)))
    , Check_POS(
          online::benannt(new QCheckBox(QStringLiteral("nur Artikel mit Kennzeichen POS"), this),
                          QStringLiteral("Check_POS"), forms::twipsRect(7800, 2000, 4000, 255)))
    , Check_Lagerartikel(online::benannt(new QCheckBox(QStringLiteral("nur Lagerartikel"), this),
                                         QStringLiteral("Check_Lagerartikel"),
                                         forms::twipsRect(7800, 2300, 4000, 255)))
    , Combo_Suchspalte(online::benannt(new QComboBox(this), QStringLiteral("Combo_Suchspalte"),
                                       forms::twipsRect(1500, 3080, 2400, 315)))
    , Suchwort(online::benannt(new QLineEdit(this), QStringLiteral("Suchwort"),
                               forms::twipsRect(4000, 3080, 3000, 315)))
    , grdDataGrid(online::benannt(new forms::DataGrid(this), QStringLiteral("grdDataGrid"),
                                  forms::twipsRect(120, 3500, 11760, 3540)))
    , cmd_ansicht_refresh(online::benannt(
          new QPushButton(QStringLiteral("Ansicht aktualisieren"), this),
          QStringLiteral("cmd_ansicht_refresh"), forms::twipsRect(7100, 3080, 2200, 315)))
    , cmd_start_Abgleich(online::benannt(
          new QPushButton(QStringLiteral("&Synchronisierung starten"), this),
          QStringLiteral("cmd_start_Abgleich"), forms::twipsRect(120, 7160, 3600, 435)))
    , cmd_teilnehmer_edit(online::benannt(
          new QPushButton(QStringLiteral("&Zugriff Berechtigungen festlegen..."), this),
          QStringLiteral("cmd_teilnehmer_edit"), forms::twipsRect(7800, 7160, 4080, 435)))
    , Picture_Status(online::benannt(new QWidget(this), QStringLiteral("Picture_Status"),
                                     forms::twipsRect(120, 7700, 11760, 600)))
    , QXprogressBar1(online::benannt(new QXprogressBar(Picture_Status),
                                     QStringLiteral("QXprogressBar1"),
                                     forms::twipsRect(0, 0, 11760, 255)))
    , lbl_STATUS(online::benannt(new QLabel(QStringLiteral("Status:"), Picture_Status),
                                 QStringLiteral("lbl_STATUS"),
                                 forms::twipsRect(0, 300, 11760, 255)))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setWindowTitle(QStringLiteral("Online Server synchronisieren"));
    resize(forms::twips(12120), forms::twips(8500));
    online::beschriftung(
        this,
        QStringLiteral("Um Kunden eine Anfrage auf die Lieferfähigkeit Ihrer Artikel zu "
                       "ermöglichen, müssen mindestens die ersten 4 Pflichtfelder im Export "
                       "bereit gestellt werden. Als eindeutige Zuordnung eines Artikel wählen "
                       "Sie zwischen Artikelnummer ODER EAN Code."),
        forms::twipsRect(120, 120, 11760, 500));
    online::beschriftung(
        this,
        QStringLiteral("Anhand dieser Zuordnung wird der Kunde diesen Artikel in seinen "
                       "Artikelanfragen eindeutig identifizieren. Die Auswahl sollte deshalb "
                       "eindeutige Einträge in der Datenbank haben!"),
        forms::twipsRect(3960, 740, 7920, 500));
    // Suggestions for the four extra fields. The boxes are editable, so another column name can be
    // typed in.
    const QStringList optionen = {QStringLiteral("VK"),
                                  QStringLiteral("VK_brutto"),
                                  QStringLiteral("MwST_Satz"),
                                  QStringLiteral("VK2"),
                                  QStringLiteral("VK3"),
                                  QStringLiteral("VK4"),
                                  QStringLiteral("VK5"),
                                  QStringLiteral("Herstellungs_Datum"),
                                  QStringLiteral("Herstellungs_Ort"),
                                  QStringLiteral("Hauptlager"),
                                  QStringLiteral("Artikel_Info1"),
                                  QStringLiteral("Artikel_Info2"),
                                  QStringLiteral("Artikel_Info3"),
                                  QStringLiteral("Artikel_Info4"),
                                  QStringLiteral("SN")};
    const QStringList beschriftung = {
        QStringLiteral("1. Zuordnung:"), QStringLiteral("2. Bezeichnung:"),
        QStringLiteral("3. Bestand:"),   QStringLiteral("4. lieferbar:"),
        QStringLiteral("Zusatzfeld 1:"), QStringLiteral("Zusatzfeld 2:"),
        QStringLiteral("Zusatzfeld 3:"), QStringLiteral("Zusatzfeld 4:")};
    // Fields 0 to 3 form the left column and 4 to 7 the right one, 400 twips apart. Field 2 lands
    // at 120/1600 and field 5 at 3960/1800, each box 1500 twips to the right of its label.
    for (int i = 0; i <= 7; ++i) {
        const int links = i < 4 ? 120 : 3960;
        const int oben = i < 4 ? 800 + i * 400 : 1400 + (i - 4) * 400;
        online::beschriftung(this, beschriftung.at(i),
                             forms::twipsRect(links, oben + 30, 1400, 255));
        auto *combo = new QComboBox(this);
        combo->setEditable(true);
        combo->setGeometry(forms::twipsRect(links + 1500, oben, 2200, 315));
        // The key has to stay equal to i: the settings are stored by this number, and
        // artikelauswahl_laden() takes 0 as the key column, 1 as the name, 2 as the stock and 4 to
        // 7 as extras.
        Combo_Feld.add(i, combo);
        if (i >= 4)
            combo->addItems(optionen);
    }
    Combo_Feld(0)->addItems(
        {QStringLiteral("Artikel_Nr"), QStringLiteral("EAN"), QStringLiteral("SN")});
    // Set after addItems(), which puts the first entry into the text of an empty combo box. These
    // defaults hold until Form_Load() finds a stored value.
    Combo_Feld(0)->setEditText(QStringLiteral("Artikel_Nr"));
    Combo_Feld(1)->setEditText(QStringLiteral("Artikel_Bezeichnung"));
    Combo_Feld(2)->setEditText(QStringLiteral("Bestand"));
    Combo_Feld(3)->setEditText(QStringLiteral("Lieferfähigkeit"));
    Combo_Feld(3)->setEnabled(false); // the computed availability
    // addItems() left "VK" in each of the extra fields. Clearing the text makes them start out
    // empty.
    for (int i = 4; i <= 7; ++i)
        Combo_Feld(i)->setEditText(QString());
    online::beschriftung(
        this, QStringLiteral("lieferbar (\"ja\"), wenn der Lagerbestand größer ist als:"),
        forms::twipsRect(7800, 1400, 2700, 500));
    online::beschriftung(this, QStringLiteral("Ansicht:"), forms::twipsRect(120, 3110, 1300, 255));
    Combo_Suchspalte->setEditable(true);
    Combo_Suchspalte->addItems({QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Artikel_Nr"),
                                QStringLiteral("EAN")});
    Suchwort->setToolTip(QStringLiteral("Bitte Suchbegriff eingeben..."));
    grdDataGrid->setRecordSource(quelle_);
    // Hiding the container hides the progress bar and the status label with it. A run shows it
    // again.
    Picture_Status->hide();

    // activated comes from the user's choice and not from setEditText(), so Form_Load() can fill
    // the boxes without starting a query for each of them.
    Combo_Feld.wire([this](int, QComboBox *combo) {
        forms::on(combo, &QComboBox::activated, this, [this] { artikelauswahl_laden(); });
    });
    forms::on(Combo_Suchspalte, &QComboBox::activated, this, [this] { artikelauswahl_laden(); });
    forms::on(Suchwort, &QLineEdit::returnPressed, this, [this] { artikelauswahl_laden(); });
    // Enter and leaving the box both end the editing.
    forms::on(txt_lieferbar_ab_lagerMenge, &QLineEdit::editingFinished, this,
              [this] { artikelauswahl_laden(); });
    forms::onClick(cmd_ansicht_refresh, this, [this] { artikelauswahl_laden(); });
    forms::onClick(cmd_start_Abgleich, this, [this] { cmd_start_Abgleich_Click(); });
    forms::onClick(cmd_teilnehmer_edit, this, [this] { cmd_teilnehmer_edit_Click(); });
}

// Restores the last inputs and then loads the preview once, when the boxes have their final text.
void Online_Server_synchronisieren::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    QXprogressBar1->setValue(0);
    // 0 stands for no company chosen. A number set before loading is kept, otherwise the main
    // window's current company is used.
    if (Mandant_NR == 0)
        Mandant_NR = Hauptfenster::AKT_MANDANT_ID;
    const QString text = QStringLiteral("Text");
    for (int i = 0; i <= 7; ++i) {
        const QString wert = Public::config_db_lesen(
            os_kategorie, QStringLiteral("Combo_Feld_") + QString::number(i), text);
        // An empty setting keeps the constructor's default, so a first start still has column
        // names in the required fields.
        if (!wert.isEmpty())
            Combo_Feld(i)->setEditText(wert);
    }
    // The search inputs have no default to protect, so an empty stored value is taken over as it
    // is.
    Combo_Suchspalte->setEditText(
        Public::config_db_lesen(os_kategorie, QStringLiteral("Combo_Suchspalte"), text));
    Suchwort->setText(Public::config_db_lesen(os_kategorie, QStringLiteral("Suchwort"), text));
    artikelauswahl_laden();
}

// Saves the inputs under the keys that Form_Load() reads. While a run is going on, cancel keeps
// the window open and nothing is saved; the user closes again once the run has ended.
void Online_Server_synchronisieren::Form_Unload(bool &cancel)
{
    if (laeuft()) {
        // The run walks this window's rows; it ends at its next portion, then closing is free.
        stop_ = true;
        cancel = true;
        return;
    }
    const QString text = QStringLiteral("Text");
    for (int i = 0; i <= 7; ++i)
        Public::config_db_speichern(os_kategorie,
                                    QStringLiteral("Combo_Feld_") + QString::number(i), text,
                                    Combo_Feld(i)->currentText());
    Public::config_db_speichern(os_kategorie, QStringLiteral("Combo_Suchspalte"), text,
                                Combo_Suchspalte->currentText());
    Public::config_db_speichern(os_kategorie, QStringLiteral("Suchwort"), text, Suchwort->text());
}

// There is no separate flag for the state, so code that changes the caption of cmd_start_Abgleich
// also changes the answer given here.
bool Online_Server_synchronisieren::laeuft() const
{
    return cmd_start_Abgleich->text() == os_abbruch;
}

// DoEvents() lets the label repaint and lets clicks come through while a run blocks the event
// loop. A caller must therefore expect other handlers of this form to run before status() returns.
void Online_Server_synchronisieren::status(const QString &text)
{
    lbl_STATUS->setText(text);
    forms::DoEvents();
}

// Collects the inputs, builds the query and shows its rows. It does nothing during a run, because
// events handled by status() could otherwise replace abfrage_ and the listed rows while
// publizieren() is working with them.
void Online_Server_synchronisieren::artikelauswahl_laden()
{
    if (laeuft())
        return;
    online::Artikelauswahl a;
    a.schluessel = Combo_Feld(0)->currentText();
    a.name = Combo_Feld(1)->currentText();
    a.bestand = Combo_Feld(2)->currentText();
    // Field 3 is skipped: the availability is computed from the stock and the threshold, so its
    // text is no column to read.
    for (int i = 4; i <= 7; ++i)
        a.optionale << Combo_Feld(i)->currentText();
    // The threshold is handed over as typed, without a check at this point.
    a.schwelle = txt_lieferbar_ab_lagerMenge->text();
    a.nur_pos = Check_POS->isChecked();
    a.nur_lagerartikel = Check_Lagerartikel->isChecked();
    a.suchspalte = Combo_Suchspalte->currentText();
    a.suchwort = Suchwort->text();
    online::Auswahl auswahl;
    try {
        // If the columns cannot be read, the error is logged and the method returns before
        // abfrage_ is assigned, so the former selection and its rows stay in place.
        auswahl = online::auswahl_bauen(a, online::artikelspalten_lesen());
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, os_kategorie);
        return;
    }
    // Assigned before the test on purpose: a selection that cannot be built empties abfrage_, so a
    // later start cannot publish the previous selection while the inputs show another one.
    abfrage_ = auswahl.abfrage;
    if (!abfrage_) {
        forms::MsgBox(auswahl.meldung, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Online Server synchronisieren"));
        return;
    }
    QString sql = abfrage_->sql;
    // The rows come back through the shared Multi_Abfrage_Recordset and are taken from there at
    // once, before another query can replace them.
    Public::Datenbank_Multi_Abfrage(sql, abfrage_->werte);
    quelle_->setRecordset(Public::Multi_Abfrage_Recordset);
    grdDataGrid->resizeColumnsToContents();
}

// Serves as start and as cancel, depending on laeuft(). A start reads the rows afresh, asks the
// user, looks up the access data, publishes and reports. The checks come before the caption
// changes, so their early returns have nothing to reset.
void Online_Server_synchronisieren::cmd_start_Abgleich_Click()
{
    // This branch runs inside the event processing of the run still in progress. It records the
    // wish to stop and resets the display; the run itself ends when its callback next returns
    // false.
    if (laeuft()) {
        stop_ = true;
        cmd_start_Abgleich->setText(os_start);
        QXprogressBar1->setValue(0);
        Picture_Status->hide();
        return;
    }
    const QString nicht_gesendet = QStringLiteral(" Es wurden keine Daten an den Online Server "
                                                  "gesendet.");
    // Without a selection zeilen stays as constructed, so a missing query and a failed one end in
    // the same check of the state below.
    ado::Recordset zeilen;
    if (abfrage_) {
        QString sql = abfrage_->sql;
        // The query runs again instead of reusing the preview, so articles changed since then are
        // sent with their present values.
        Public::Datenbank_Multi_Abfrage(sql, abfrage_->werte);
        zeilen = Public::Multi_Abfrage_Recordset;
    }
    if (zeilen.State() != ado::adStateOpen) {
        forms::MsgBox(QStringLiteral("Die Artikelauswahl konnte nicht gelesen werden.")
                          + nicht_gesendet,
                      forms::vbOKOnly | forms::vbExclamation, QString());
        return;
    }
    // Puts the rows to be sent into the grid before the question, so the number in the message and
    // the list agree.
    quelle_->setRecordset(zeilen);
    const qint64 n = zeilen.RecordCount();
    // Up to this answer nothing has been sent to the online server, so a No has no effect there.
    if (forms::MsgBox(QStringLiteral("Sollen die ") + QString::number(n)
                          + QStringLiteral(" Datensätze auf den Online Server publiziert werden? "
                                           "Alle bereits vorhandenen Daten werden hierbei vorab "
                                           "vom Online Server gelöscht!"),
                      forms::vbYesNo, QStringLiteral("Datenabgleich starten"))
        != forms::vbYes)
        return;
    // SYNC_Methode is shared by the program. It is saved and put back around the lookup, so the
    // lookup leaves no change in it for other code.
    const QString methode = Public::SYNC_Methode;
    const auto zugang = Public::online_zugang_ermitteln(0, Mandant_NR);
    Public::SYNC_Methode = methode;
    if (!zugang) {
        forms::MsgBox(
            QStringLiteral("Für diesen Mandanten ist kein Online Server mit vollständigen "
                           "Zugangsdaten eingerichtet.")
                + nicht_gesendet,
            forms::vbOKOnly | forms::vbExclamation, QString());
        return;
    }

    // A cancelled run leaves stop_ set. Without this line the next run would be stopped at its
    // first progress report.
    stop_ = false;
    // Has to come before the first status() call, whose event processing could otherwise let a
    // second start or a reload through.
    cmd_start_Abgleich->setText(os_abbruch);
    Picture_Status->show();
    status(QStringLiteral("Prüfe Datenstruktur Tabelle Artikel auf Online Server. Bitte "
                          "warten..."));
    // Runs ahead of publizieren(), with the company and the table name from Tabelle, "Artikel"
    // unless it was set differently.
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(Mandant_NR, Tabelle);
    const online::Publikation p =
        online::publizieren(*zugang, *abfrage_, zeilen, [this](qint64 i, qint64 gesamt) {
            // Skips the division when the total is 0. 50 of 200 gives 25, and halves go to the
            // even number in the default rounding mode: 1 of 8 is 12.5 and shows as 12.
            if (gesamt > 0)
                QXprogressBar1->setValue(int(std::nearbyint(double(i) * 100.0 / double(gesamt))));
            status(QString::number(i) + QLatin1Char('/') + QString::number(gesamt)
                   + QStringLiteral(" Datensätze synchronisiert. Bitte warten..."));
            // Read after status(), so a cancel click handled in that very call takes effect with
            // this portion.
            return !stop_;
        });
    // Both conditions are needed: rows may have been published and an error text still be present.
    // The message then gets the warning icon although the status line speaks of a completed run.
    const bool fertig = p.getauscht && p.fehler.isEmpty();
    lbl_STATUS->setText(QString::number(p.bearbeitet) + QLatin1Char('/') + QString::number(p.zeilen)
                        + (p.getauscht ? QStringLiteral(" Datensätze synchronisiert. "
                                                        "Synchronisation abgeschlossen.")
                                       : QStringLiteral(" Datensätze bearbeitet, nichts "
                                                        "veröffentlicht.")));
    forms::MsgBox(online::publikation_meldung(p),
                  forms::vbOKOnly | (fertig ? forms::vbInformation : forms::vbExclamation),
                  QString());
    // Reset after the message box is closed, so the final counts can still be read behind it. With
    // the caption back to os_start, reloading and closing work again.
    Picture_Status->hide();
    QXprogressBar1->setValue(0);
    cmd_start_Abgleich->setText(os_start);
}

void Online_Server_synchronisieren::cmd_teilnehmer_edit_Click()
{
    // The test is needed because calling an empty std::function throws. The company of this form
    // is passed on, so both windows work on the same one.
    if (teilnehmer_zeigen)
        teilnehmer_zeigen(Mandant_NR);
}
