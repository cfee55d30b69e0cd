/*
 * Shows the result of a search in one table of an online database. oeffnen keeps the inputs, fills
 * the boxes, lets the server's own search column override them and starts the first search; the
 * button and the Enter key repeat it. suche_starten takes table, column and word from the boxes as
 * they stand, but supplier and company from eingaben, so oeffnen must have run for the intended
 * server to be asked. The rows arrive in the shared Public::Multi_Abfrage_Recordset and are handed
 * on to quelle_, which feeds the grid.
 */
#include "main/online/Online_Abfrage.h"

#include "main/core/bezeichner.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/online_datenbank.h"
#include "main/core/programmwerte.h"
#include "main/online/online_fensterbau.h"
#include "main/online/online_suche.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QApplication>

// The widgets have this window as parent, so Qt deletes them with it. Members are initialised in
// the order the header declares them, which this list follows.
Online_Abfrage::Online_Abfrage()
    : Text_tabelle(online::benannt(new QLineEdit(QStringLiteral("Artikel"), this),
                                   QStringLiteral("Text_tabelle"),
                                   forms::twipsRect(1800, 120, 2400, 315)))
    , Combo_Suchspalte(online::benannt(new QComboBox(this), QStringLiteral("Combo_Suchspalte"),
                                       forms::twipsRect(1800, 540, 2400, 315)))
    , Suchwort(online::benannt(new QLineEdit(this), QStringLiteral("Suchwort"),
                               forms::twipsRect(4320, 540, 3000, 315)))
    , cmd_ansicht_refresh(online::benannt(
          new QPushButton(QStringLiteral("Ansicht aktualisieren"), this),
          QStringLiteral("cmd_ansicht_refresh"), forms::twipsRect(7440, 540, 2200, 315)))
    , grdDataGrid(online::benannt(new forms::DataGrid(this), QStringLiteral("grdDataGrid"),
                                  forms::twipsRect(120, 1020, 11760, 5400)))
    , lbl_lieferant_name(online::benannt(new QLabel(QStringLiteral("-"), this),
                                         QStringLiteral("lbl_lieferant_name"),
                                         forms::twipsRect(5700, 120, 3000, 255)))
    , lbl_SUCHSPALTE_AUF_SERVER(online::benannt(new QLabel(QStringLiteral("?"), this),
                                                QStringLiteral("lbl_SUCHSPALTE_AUF_SERVER"),
                                                forms::twipsRect(10500, 120, 1500, 255)))
    , lbl_Anzahl_DS(online::benannt(new QLabel(QStringLiteral("0000"), this),
                                    QStringLiteral("lbl_Anzahl_DS"),
                                    forms::twipsRect(10500, 600, 1200, 255)))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setWindowTitle(QStringLiteral("Online Abfrage"));
    resize(forms::twips(12120), forms::twips(7140));
    online::beschriftung(this, QStringLiteral("Datenbank Tabelle:"),
                         forms::twipsRect(120, 150, 1600, 255));
    online::beschriftung(this, QStringLiteral("Suche:"), forms::twipsRect(120, 570, 1600, 255));
    online::beschriftung(this, QStringLiteral("Lieferant:"),
                         forms::twipsRect(4320, 150, 1300, 255));
    online::beschriftung(this, QStringLiteral("Suchindex auf Server:"),
                         forms::twipsRect(8760, 150, 1700, 255));
    online::beschriftung(this, QStringLiteral("Anzahl Datensätze:"),
                         forms::twipsRect(8760, 600, 1700, 255));
    Text_tabelle->setToolTip(
        QStringLiteral("Datenbanktabelle in der die Abfrage gestartet wird..."));
    // Must be editable: setEditText has no effect otherwise, and the server may name a column that
    // is not in the list.
    Combo_Suchspalte->setEditable(true);
    Combo_Suchspalte->addItems({QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Artikel_Nr"),
                                QStringLiteral("EAN")});
    Combo_Suchspalte->setEditText(QStringLiteral("Artikel_Bezeichnung"));
    Suchwort->setToolTip(QStringLiteral("Bitte Suchbegriff eingeben..."));
    cmd_ansicht_refresh->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    lbl_SUCHSPALTE_AUF_SERVER->setToolTip(
        QStringLiteral("Anhand dieser Suchspalte identifiziert der Lieferant seine Artikel "
                       "eindeutig in seiner Artikel Datenbank..."));
    // Grid and source are joined once; a later search just exchanges the recordset inside the
    // source.
    grdDataGrid->setRecordSource(quelle_);

    forms::onClick(cmd_ansicht_refresh, this, [this] { suche_starten(); });
    forms::on(Suchwort, &QLineEdit::returnPressed, this, [this] { suche_starten(); });
    forms::on(Text_tabelle, &QLineEdit::returnPressed, this, [this] { suche_starten(); });
}

void Online_Abfrage::Form_Load()
{
    Public::fenster_position_laden(*this);
    setWindowIcon(QApplication::windowIcon());
}

// Saves the placement that Form_Load restores. The cancel flag is left untouched, so this window
// does not stop its own closing.
void Online_Abfrage::Form_Unload(bool &)
{
    Public::fenster_position_speichern(*this);
}

void Online_Abfrage::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The left margin is repeated on the right: with the grid at x 8, a window 808 wide gives 792.
    // Below the grid 700 twips stay free.
    const int breite = width() - 2 * grdDataGrid->x();
    const int hoehe = height() - grdDataGrid->y() - forms::twips(700);
    // In a window too small for the margins the grid keeps its last size instead of getting a zero
    // or negative one.
    if (breite > 0 && hoehe > 0)
        grdDataGrid->resize(breite, hoehe);
}

// The order of steps matters, as later ones overwrite earlier ones: first the presets, then the
// server's column, then the local article's value, and last the search that reads the boxes.
void Online_Abfrage::oeffnen(const Eingaben &e)
{
    // Kept because later searches from the button or Enter need the supplier and company again.
    eingaben = e;
    Text_tabelle->setText(e.Abfrage_Tabelle);
    Suchwort->setText(e.Suchbegriff);
    Combo_Suchspalte->setEditText(e.Suchfeld.isEmpty() ? QStringLiteral("Artikel_Bezeichnung")
                                                       : e.Suchfeld);
    const long lieferant = long(e.ID_Nummer);
    // An ID of 0 or less means no supplier; the label then shows the company's name.
    if (e.ID_Nummer > 0)
        lbl_lieferant_name->setText(Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Name FROM Lieferanten WHERE ID = ?"), {e.ID_Nummer}));
    else
        lbl_lieferant_name->setText(Hauptfenster::lbl_Mandant);
    const QString suchspalte = Public::online_Datenbank_Abfrage(
        QStringLiteral("SELECT Wert FROM SYNC_config WHERE Eigenschaft = 'SUCHSPALTE'"), lieferant,
        e.Mandant_NR);
    lbl_SUCHSPALTE_AUF_SERVER->setText(suchspalte);
    // An empty text or "?" counts as no answer, and the preset column and search word stay in
    // place.
    if (!suchspalte.isEmpty() && suchspalte != QLatin1String("?")) {
        Combo_Suchspalte->setEditText(suchspalte);
        if (e.LOKALE_ARTIKEL_ID > 0) {
            // The server names the column; only a column of the shop's articles is read.
            try {
                // Read inside the try block, so a database error here ends in the same catch as
                // one from the query below.
                const Public::Spaltenverzeichnis lokal =
                    Public::Spaltenverzeichnis::lesen({QStringLiteral("Artikel")});
                // A column name cannot be bound as a parameter and has to be joined into the SQL
                // text. So the name is looked up among the columns of Artikel, and the query uses
                // the entry found, not the server's text. A name with a point, such as
                // "Artikel.EAN", is not looked up and counts as unknown.
                const auto spalte =
                    suchspalte.contains(QLatin1Char('.')) ? std::nullopt : lokal.spalte(suchspalte);
                // An unknown column empties the search word; the preset word would otherwise be
                // searched in a column it was not given for.
                Suchwort->setText(spalte ? Public::Datenbank_Abfrage(
                                      QStringLiteral("SELECT ") + *spalte
                                          + QStringLiteral(" FROM Artikel WHERE ID = ?"),
                                      {e.LOKALE_ARTIKEL_ID})
                                         : QString());
            } catch (const ado::Error &) {
                // A failed lookup is treated like an unknown column, and the opening goes on.
                Suchwort->clear();
            }
        }
    }
    // Runs in every case, even with an emptied search word; serversuche_bauen decides whether that
    // makes a search.
    suche_starten();
}

void Online_Abfrage::suche_starten()
{
    const online::Serversuchergebnis e = online::serversuche_bauen(
        Text_tabelle->text(), Combo_Suchspalte->currentText(), Suchwort->text());
    // Without a search the result carries a message for the user. The grid and the count still
    // show the previous result.
    if (!e.suche) {
        forms::MsgBox(e.meldung, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Online Abfrage"));
        return;
    }
    QString sql = e.suche->sql;
    // Success comes back as text and is compared with boolText(true). Any other answer ends here,
    // before the old rows and count are touched.
    if (Public::online_Datenbank_Multi_Abfrage(sql, e.suche->werte, long(eingaben.ID_Nummer),
                                               eingaben.Mandant_NR)
        != text::boolText(true))
        return;
    quelle_->setRecordset(Public::Multi_Abfrage_Recordset);
    // Cleared after the hand-over, so the shared variable does not keep this result for the next
    // user. Done before it, the grid would get an empty recordset.
    Public::Multi_Abfrage_Recordset = ado::Recordset();
    // The count and the column widths depend on the new rows, so both follow setRecordset.
    lbl_Anzahl_DS->setText(QString::number(quelle_->rowCount()));
    grdDataGrid->resizeColumnsToContents();
}
