/*
 * Shows the rows of SYNC_clients from a company's online server in a grid, and writes their
 * Erlaubnis value or deletes them. zeigen() has to be called first, because it stores Mandant_NR,
 * which goes along with the online queries made here, and then fills the list and the two status
 * labels. liste_aktualisieren() swaps the recordset behind quelle_, and betroffene_ids() reads the
 * IDs from that same source, so the write and delete buttons act on the rows as listed. Both
 * buttons load the list again at the end instead of editing the grid.
 */
#include "main/online/Online_Server_Teilnehmer.h"

#include "main/core/datenbank.h"
#include "main/core/online_datenbank.h"
#include "main/online/online_fensterbau.h"
#include "main/online/online_suche.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QGroupBox>

// Builds the window at fixed positions in twips and connects the signals last. No query runs here,
// so the grid stays empty until zeigen() is called. The widgets and quelle_ are created with this
// form as parent, so Qt deletes them together with it.
Online_Server_Teilnehmer::Online_Server_Teilnehmer()
    : Combo_Suchspalte(online::benannt(new QComboBox(this), QStringLiteral("Combo_Suchspalte"),
                                       forms::twipsRect(240, 1500, 2000, 315)))
    , Suchwort(online::benannt(new QLineEdit(this), QStringLiteral("Suchwort"),
                               forms::twipsRect(2340, 1500, 3000, 315)))
    , cmd_ansicht_refresh(online::benannt(
          new QPushButton(QStringLiteral("Ansicht aktualisieren"), this),
          QStringLiteral("cmd_ansicht_refresh"), forms::twipsRect(5460, 1500, 2200, 315)))
    , grdDataGrid(online::benannt(new forms::DataGrid(this), QStringLiteral("grdDataGrid"),
                                  forms::twipsRect(120, 1980, 7560, 4200)))
    , ID_Nummer(online::benannt(new QLabel(QStringLiteral("0000"), this),
                                QStringLiteral("ID_Nummer"),
                                forms::twipsRect(8400, 1980, 1200, 255)))
    , Combo_Erlaubnis(online::benannt(new QComboBox(this), QStringLiteral("Combo_Erlaubnis"),
                                      forms::twipsRect(7920, 2880, 1500, 315)))
    , KundenSelektion(this, QStringLiteral("KundenSelektion"))
    , cmd_schreiben(online::benannt(new QPushButton(QStringLiteral("&speichern"), this),
                                    QStringLiteral("cmd_schreiben"),
                                    forms::twipsRect(9540, 2880, 1500, 315)))
    , cmd_loeschen(online::benannt(new QPushButton(QStringLiteral("&löschen"), this),
                                   QStringLiteral("cmd_loeschen"),
                                   forms::twipsRect(9540, 4680, 1500, 315)))
    , lbl_Anzahl_User(online::benannt(new QLabel(QStringLiteral("0"), this),
                                      QStringLiteral("lbl_Anzahl_User"),
                                      forms::twipsRect(5400, 6600, 1200, 255)))
    , lbl_Zugangskennung(online::benannt(new QLabel(QStringLiteral("-"), this),
                                         QStringLiteral("lbl_Zugangskennung"),
                                         forms::twipsRect(7920, 6960, 3120, 255)))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setWindowTitle(QStringLiteral("Teilnehmer"));
    resize(forms::twips(11280), forms::twips(8300));
    online::beschriftung(
        this,
        QStringLiteral("In der Teilnehmerliste werden alle Anwender aufgelistet, welche Ihre auf "
                       "dem Online Server bereit gestellten Daten bereits aktiv genutzt haben. "
                       "Hier können Sie einzelnen oder mehreren Kunden die Erlaubnis zur "
                       "Nutzung der Online Server Daten entziehen oder wieder erlauben."),
        forms::twipsRect(120, 120, 11040, 700));
    auto *suche =
        online::benannt(new QGroupBox(QStringLiteral("Teilnehmer Suche"), this),
                        QStringLiteral("Frame_Suche"), forms::twipsRect(120, 1140, 7560, 780));
    // The frame is a sibling of the search widgets and was created after them, so it would lie on
    // top and take their clicks. lower() puts it behind them.
    suche->lower();
    online::beschriftung(this, QStringLiteral("ID"), forms::twipsRect(7920, 1980, 400, 255));
    online::beschriftung(
        this,
        QStringLiteral("Soll der registrierte Teilnehmer Zugriff auf den Online Server haben?"),
        forms::twipsRect(7920, 2340, 3240, 500));
    online::beschriftung(this, QStringLiteral("Welche Datensätze sollen verändert werden?"),
                         forms::twipsRect(7920, 3360, 3240, 500));
    // The keys 0 and 1 carry meaning: betroffene_ids() asks for button 1 to decide between the
    // whole list and the current row. Both buttons are created with the form as parent, which
    // makes Qt treat them as exclusive.
    KundenSelektion.add(
        0,
        online::benannt(new QRadioButton(QStringLiteral("nur den markierten Kunden"), this),
                        QString(), forms::twipsRect(7920, 3840, 3240, 255)));
    KundenSelektion.add(
        1,
        online::benannt(new QRadioButton(QStringLiteral("alle angezeigten Kunden"), this),
                        QString(), forms::twipsRect(7920, 4140, 3240, 255)));
    // Starting with the single row keeps a click on "speichern" right after opening from changing
    // the whole list.
    KundenSelektion(0)->setChecked(true);
    online::beschriftung(this, QStringLiteral("Teilnehmer löschen:"),
                         forms::twipsRect(7920, 4710, 1560, 255));
    auto *status =
        online::benannt(new QGroupBox(QStringLiteral("Statusinformationen"), this),
                        QStringLiteral("Frame_Status"), forms::twipsRect(120, 6300, 11040, 1800));
    // Behind the labels for the same reason as the search frame.
    status->lower();
    online::beschriftung(this,
                         QStringLiteral("Anzahl registrierte Benutzer auf dem Online Server:"),
                         forms::twipsRect(240, 6600, 5100, 255));
    online::beschriftung(
        this,
        QStringLiteral("Bitte teilen Sie neuen Kunden, die Zugriff auf Ihre bereitgestellten "
                       "Daten haben sollen, folgende Zugangskennung mit:"),
        forms::twipsRect(240, 6960, 7560, 480));
    online::beschriftung(
        this,
        QStringLiteral("Ohne diese Zugangskennung kann niemand auf Ihre Online bereit "
                       "gestellten Daten zugreifen!"),
        forms::twipsRect(240, 7500, 7560, 480));
    lbl_Zugangskennung->setToolTip(
        QStringLiteral("Die angezeigte Zugangskennung muss der Kunde, der bei Ihnen bestellen "
                       "möchte in seiner Software bei Lieferantenpflege [Online Daten] bei den "
                       "Einstellungen für den Datenaustausch eintragen..."));
    Combo_Suchspalte->addItems(
        {QStringLiteral("Ku_Nr"), QStringLiteral("Name"), QStringLiteral("Erlaubnis")});
    // addItems() selects the first entry of an empty combo box. Setting -1 undoes that, so
    // currentText() is empty and the first load passes no search column.
    Combo_Suchspalte->setCurrentIndex(-1);
    Suchwort->setToolTip(QStringLiteral("Bitte Suchbegriff eingeben..."));
    cmd_ansicht_refresh->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    // The chosen text is written to the Erlaubnis column as it stands, and zeigen() counts with a
    // comparison to 'nein'. A new wording here has to be matched in that query.
    Combo_Erlaubnis->addItems({QStringLiteral("ja"), QStringLiteral("nein")});
    grdDataGrid->setRecordSource(quelle_);

    // activated fires for a choice made by the user and not for an index set by code.
    forms::on(Combo_Suchspalte, &QComboBox::activated, this, [this] { liste_aktualisieren(); });
    forms::on(Suchwort, &QLineEdit::returnPressed, this, [this] { liste_aktualisieren(); });
    forms::onClick(cmd_ansicht_refresh, this, [this] { liste_aktualisieren(); });
    forms::onClick(cmd_schreiben, this, [this] { cmd_schreiben_Click(); });
    forms::onClick(cmd_loeschen, this, [this] { cmd_loeschen_Click(); });
}

void Online_Server_Teilnehmer::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
}

// Loads everything for one company. Mandant_NR is set before the first query because
// liste_aktualisieren() takes it from the member and not as an argument.
void Online_Server_Teilnehmer::zeigen(long mandant_id)
{
    Mandant_NR = mandant_id;
    liste_aktualisieren();
    // Counts the rows whose Erlaubnis is anything but 'nein'. A NULL makes the SQL comparison
    // unknown, so a row without a value is not counted.
    const QString anzahl = Public::online_Datenbank_Abfrage(
        QStringLiteral("SELECT COUNT(*) FROM SYNC_clients WHERE Erlaubnis <> 'nein'"), 0,
        Mandant_NR);
    // The count arrives as text and is turned into a whole number before it is shown.
    lbl_Anzahl_User->setText(QString::number(qint64(text::Val(anzahl))));
    // This value comes from the Mandanten table through Datenbank_Abfrage and not from the online
    // server, with the company bound as a parameter.
    lbl_Zugangskennung->setText(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT SYNC_ZugangID FROM Mandanten WHERE ID = ?"), {qint64 {Mandant_NR}}));
}

// Replaces the list in a fixed order: detach the label, empty the source, build the search, run
// it, take over the rows, attach the label again. As the source is emptied first, both early
// returns leave an empty list, and the write and delete buttons then find no IDs to work on.
void Online_Server_Teilnehmer::liste_aktualisieren()
{
    // ID_Nummer is bound to a field of the rows about to be dropped, so it is released before the
    // source changes and bound again to the new rows below.
    forms::unbindField(ID_Nummer);
    quelle_->setRecordset({});
    const online::Serversuchergebnis e = online::serversuche_bauen(
        QStringLiteral("SYNC_clients"), Combo_Suchspalte->currentText(), Suchwort->text());
    // Without a usable search e.meldung holds the reason, which is shown instead of running a
    // query.
    if (!e.suche) {
        forms::MsgBox(e.meldung, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Teilnehmer"));
        return;
    }
    QString sql = e.suche->sql;
    // Success is reported as text, hence the comparison with the text form of true. On failure the
    // list stays empty.
    if (Public::online_Datenbank_Multi_Abfrage(sql, e.suche->werte, 0, Mandant_NR)
        != text::boolText(true))
        return;
    // The list keeps its rows of its own; the shared slot may be replaced meanwhile.
    quelle_->setRecordset(Public::Multi_Abfrage_Recordset);
    // The rows now belong to quelle_. Clearing the slot keeps later code from finding this form's
    // result in it.
    Public::Multi_Abfrage_Recordset = ado::Recordset();
    try {
        forms::bindField(ID_Nummer, *quelle_, QStringLiteral("ID"));
    } catch (const std::exception &) {
        // a server table without ID shows no number
    }
    grdDataGrid->resizeColumnsToContents();
}

// Reads the IDs from the recordset behind the grid, so the result follows the last search. With
// five rows and position 2, the single choice gives von = 2 and bis = 3, hence one ID; the choice
// of the whole list gives 0 to 5, hence five.
QList<qint64> Online_Server_Teilnehmer::betroffene_ids() const
{
    QList<qint64> ids;
    const int zeilen = quelle_->rowCount();
    const int aktuell = quelle_->position();
    const bool alle = KundenSelektion(1)->isChecked();
    // The position matters for the single row alone: with the whole list chosen, a missing current
    // row is no obstacle.
    if (zeilen == 0 || (!alle && (aktuell < 0 || aktuell >= zeilen)))
        return ids;
    // The column is looked up by name because its place depends on the server's table. If no
    // column is called ID, in whatever case, the result is empty and nothing can be written or
    // deleted.
    int feld = -1;
    for (int i = 0; i < quelle_->fieldCount(); ++i)
        if (quelle_->fieldName(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            feld = i;
    if (feld < 0)
        return ids;
    const int von = alle ? 0 : aktuell;
    const int bis = alle ? zeilen : aktuell + 1;
    for (int z = von; z < bis; ++z)
        ids << quelle_->value(z, feld).toLongLong();
    return ids;
}

// Sends one UPDATE per ID. The loop evaluates betroffene_ids() once, so the set of rows is fixed
// before the first write. The reload afterwards shows what the server now holds, and a row may
// drop out of the list if the search was for its old Erlaubnis.
void Online_Server_Teilnehmer::cmd_schreiben_Click()
{
    for (const qint64 id : betroffene_ids()) {
        QString sql = QStringLiteral("UPDATE SYNC_clients SET Erlaubnis = ? WHERE ID = ?");
        Public::online_Datenbank_schreiben(sql, {Combo_Erlaubnis->currentText(), id}, 0,
                                           Mandant_NR);
    }
    liste_aktualisieren();
}

// The IDs are read after the answer, so anything but Yes leaves both the server and the list as
// they were.
void Online_Server_Teilnehmer::cmd_loeschen_Click()
{
    if (forms::MsgBox(QStringLiteral("Soll der aktuelle Teilnehmer aus der Benutzerliste wirklich "
                                     "entfernt werden?"),
                      forms::vbYesNo, QStringLiteral("Datensatz löschen"))
        != forms::vbYes)
        return;
    for (const qint64 id : betroffene_ids()) {
        QString sql = QStringLiteral("DELETE FROM SYNC_clients WHERE ID = ?");
        Public::online_Datenbank_schreiben(sql, {id}, 0, Mandant_NR);
    }
    liste_aktualisieren();
}
