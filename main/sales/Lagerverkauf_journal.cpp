// The counter-sale window's tabs and journal, the clipboard import and marketplace pages, and
// the tasks after a sale.

#include "main/core/auktion_seiten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/rechnung_posten.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/lagerverkauf_zwischenablage.h"
#include "main/sales/mail_filter.h"
#include "platform/ado/connection.h"
#include "platform/forms/recordsetsource.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace lagerverkauf;

namespace {

// The edit, add and delete actions show this for any status that is neither OFFEN nor ERSTELLT.
// ERSTELLT is tested first in each and has its own text.
const QString lvj_filter_meldung =
    QStringLiteral("Bitte setzen Sie zuerst den Filter für Rechnungsstatus auf Status OFFEN");
const QString lvj_nicht_geloescht =
    QStringLiteral("Die Position wurde nicht gelöscht. Die genaue Ursache steht im "
                   "Fehlerprotokoll.");
// Adding and deleting share this refusal. The deletion also falls back to it when the invoice code
// answers nicht_offen without a text of its own.
const QString lvj_erstellt_positionen = QStringLiteral(
    "Es können keine neuen Positionen zur aktuellen Rechnungsnummer hinzugefügt werden da die "
    "Rechnung für diesen Vorgang bereits erstellt wurde.");

// Asks the check function kept in the customer manager's environment; where none is set, the
// answer is true. The callers simply stop on false and show no message themselves.
bool lvj_recht(const QString &recht)
{
    const auto &u = kunden::kundenverwaltung_umgebung();
    return !u.recht_pruefen || u.recht_pruefen(recht);
}

} // namespace

namespace lagerverkauf {

// Built at the first call and kept for the rest of the program. It is handed out by reference, so
// a function set here is the one the window's actions find later. Each action tests its function
// before the call, as it may be empty: some then open the manager themselves, others do nothing.
Fensteranbindung &fensteranbindung()
{
    static Fensteranbindung anbindung;
    return anbindung;
}

} // namespace lagerverkauf

// --- Main tabs ------------------------------------------------------------------------------

void Lagerverkauf::SSTab_Verkauf_Ansicht_Click()
{
    // Index 0 is the overview, 1 the sale, and whatever remains is handled as the journal. The
    // first two return early, so only the journal part reads the database.
    const int tab = SSTab_Verkauf_Ansicht->currentIndex();
    verkauf_ansicht_vorher_ = tab;
    if (tab == 0) {
        // The set-up and after-sale panels take turns on the overview. isHidden() tells whether
        // the panel itself was hidden, whereas isVisible() would also be false while its tab is in
        // the background.
        if (Picture_Tools_Wahl->isHidden())
            Picture_Neu_Verkauf_info->show();
        return;
    }
    if (tab == 1) {
        // Both panels are hidden here, so a later return to the overview finds the after-sale
        // panel hidden and shows the set-up panel again.
        Picture_Tools_Wahl->hide();
        Picture_Neu_Verkauf_info->hide();
        forms::DoEvents();
        return;
    }
    // A table name stands for an open sale. The question has to come before the journal is loaded,
    // because journal_zeile_gewechselt writes rows into the same boxes and into KUNDEN_ID and
    // would mix them with the sale.
    if (!VERKAUF_TMP_TABELLE.isEmpty()) {
        if (forms::MsgBox(QStringLiteral("Soll der Verkaufsvorgang abgeborochen werden?"),
                          forms::vbYesNo, QStringLiteral("Frage"))
            == forms::vbYes) {
            // Given up: article, all boxes and the table go, the quantity returns to its start
            // value 1, and buttons and fields are locked until a sale or an edit unlocks them.
            ARTIKEL_ID.clear();
            for (int i : feldindizes())
                txtFields(i)->clear();
            txtFields(f_Menge)->setText(QStringLiteral("1"));
            verkaufstabelle_loeschen();
            schaltflaechen_sperre_setzen();
            textfelder_sperre_setzen();
        } else {
            // Kept: the window goes back to the sale tab and returns before anything of the
            // journal is touched.
            forms::DoEvents();
            SSTab_Verkauf_Ansicht->setCurrentIndex(1);
            return;
        }
    }
    // The journal opens on the invoice view with status OFFEN, the one status in which its rows
    // can be edited, added to or deleted. Both are set before journal_laden reads them.
    SSTab_Journal_Ansicht->setCurrentIndex(1);
    forms::DoEvents();
    Combo_Journal_Rechnung_STATUS->setListIndex(
        Combo_Journal_Rechnung_STATUS->findText(QStringLiteral("OFFEN")));
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset rs = verbindung.Execute(QStringLiteral(
            "SELECT DISTINCT Arbeitsplatz FROM Verkauf WHERE Arbeitsplatz IS NOT NULL"));
        // The box is a filter of the journal and is rebuilt here, so its signals stay blocked
        // until the end of the block; otherwise Clear and each AddItem could report a change. The
        // text in it is saved first and put back last, since Clear would lose the user's filter.
        const QSignalBlocker still(txt_Suchstring_Arbeitsplatz);
        const QString text = txt_Suchstring_Arbeitsplatz->currentText();
        txt_Suchstring_Arbeitsplatz->Clear();
        while (!rs.Eof()) {
            txt_Suchstring_Arbeitsplatz->AddItem(rs.Fields(0).Value().toString());
            rs.MoveNext();
        }
        txt_Suchstring_Arbeitsplatz->setEditText(text);
    } catch (const ado::Error &fehler) {
        // Only the pick list suffers from a failure here; the journal below is loaded all the
        // same.
        qWarning() << "Lagerverkauf: Arbeitsplätze" << fehler.description;
    }
    journal_laden();
}

// --- Journal --------------------------------------------------------------------------------

int Lagerverkauf::journal_ansicht() const
{
    // Anything but index 0 counts as the invoice view, also -1 when no tab is current. The view
    // decides what a column means: column 2 is read as the delivery note number only in view 0.
    return SSTab_Journal_Ansicht->currentIndex() == 0 ? 0 : 1;
}

// Reads one column of the current journal row as text. Without a source, without a current row or
// past the last column the result is empty, which the callers' conversions turn into 0 and so into
// "nothing chosen".
QString Lagerverkauf::journal_wert(int position) const
{
    if (!journal_quelle_ || journal_quelle_->bof() || journal_quelle_->eof()
        || position >= journal_quelle_->fieldCount())
        return {};
    return forms::RecordSource::displayText(
        journal_quelle_->value(journal_quelle_->position(), position));
}

void Lagerverkauf::journal_laden()
{
    // While the flag is set, changes to the filter boxes do not each start a query; whoever sets
    // it has to call this method afterwards.
    if (ladevorgang_)
        return;
    const QString status = Combo_Journal_Rechnung_STATUS->currentText();
    // The filters and the client go in together and come back as an SQL text plus its values. The
    // values are bound by Open and not pasted into the text.
    const Abfrage a = journal_abfrage(
        journal_ansicht() == 0 ? Journalansicht::verkaeufe : Journalansicht::rechnungen, status,
        txt_Suchstring_Arbeitsplatz->currentText(), txt_Suchstring_Mitarbeiter->text(),
        Hauptfenster::AKT_MANDANT_ID);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        // Opened in a local first and taken over only on success. After an error journal_ is
        // replaced by an empty recordset, so rows of the previous filter are not left standing
        // under the new one.
        ado::Recordset rs;
        rs.Open(a.sql, verbindung, a.werte);
        journal_ = rs;
    } catch (const ado::Error &fehler) {
        // The journal stays empty; the reason goes to the log.
        qWarning() << "Lagerverkauf: Journal" << fehler.description;
        journal_ = ado::Recordset();
    }
    // The grid gets its new source before the old one is given up; the other way round it would
    // hold a pointer to a dying object. deleteLater waits for the event loop, so a call still
    // running inside the old source can finish.
    auto *alt = journal_quelle_.data();
    journal_quelle_ = new forms::RecordsetSource(journal_, this);
    grdDataGrid_Journal->setRecordSource(journal_quelle_);
    if (alt)
        alt->deleteLater();
    const bool leer = journal_quelle_->rowCount() == 0;
    // Three rows under OFFEN switch the buttons on; three under ERSTELLT, or no rows under any
    // status, switch them off. With rows under another status the buttons stay as they were, which
    // is why each action tests the status again.
    if (leer || status == QLatin1String("OFFEN") || status == QLatin1String("ERSTELLT")) {
        const bool an = !leer && status == QLatin1String("OFFEN");
        Picture_Journal_bearbeiten->setEnabled(an);
        cmd_Journal_loeschen->setEnabled(an);
        cmd_Journal_hinzufuegen->setEnabled(an);
    }
    const int spalten = journal_quelle_->fieldCount();
    // Columns of width 0 hold keys the user need not see, such as the line ID in column 0 and the
    // customer ID in column 3. journal_wert reads them by position, so a changed column order in
    // the query must be followed here and in every journal_wert call.
    grdDataGrid_Journal->setColWidths(
        journal_ansicht() == 0 ? QList<int> {0, 0, 0, 0, 2400, 600, 2300, 1000, 1600, 700}
                               : QList<int> {0, 1300, 0, 0, 5500, 1800});
    // After a failed query the source may have no columns, so column 7 is touched only when it
    // exists. The invoice view has no such amount column.
    if (journal_ansicht() == 0 && spalten > 7) {
        grdDataGrid_Journal->Columns(7).setNumberFormat(QStringLiteral("###,##0.00 €"));
        grdDataGrid_Journal->Columns(7).setAlignment(forms::dbgRight);
    }
}

// Shows the current journal row in the entry boxes of the sale tab. Without a current row it
// returns at once, and boxes and numbers keep what they had.
void Lagerverkauf::journal_zeile_gewechselt()
{
    if (!journal_quelle_ || journal_quelle_->bof() || journal_quelle_->eof())
        return;
    // From here on the follow-up actions, such as preview, label, letter and payments, work for
    // the customer and invoice of this row and not for the last sale.
    KUNDEN_ID = journal_wert(3);
    RECHNUNG_NR = journal_wert(1);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // Fills the boxes whose index lies in the given range from the column datenfeld names for
        // each. A query without a row changes nothing, and f_Startpreis is left out on purpose.
        const auto zeigen = [this](ado::Recordset &rs, int von, int bis) {
            if (rs.Eof())
                return;
            for (int i : feldindizes()) {
                if (i < von || i > bis || i == f_Startpreis)
                    continue;
                // The inner try belongs to one box: an error in one column must not keep the
                // remaining boxes from being filled.
                try {
                    // feld_setzen and not setText, so that a stored amount such as 24.92 appears
                    // as "24,92".
                    feld_setzen(i,
                                forms::RecordSource::displayText(rs.Fields(datenfeld(i)).Value()));
                } catch (const ado::Error &) {
                    // A column the row does not have leaves its field as it was.
                }
            }
        };
        // Column 0 is a sale line's ID only in the sales view. In the invoice view the article
        // boxes are not refilled and just the customer below is shown.
        if (journal_ansicht() == 0) {
            ado::Recordset zeile =
                verbindung.Execute(QStringLiteral("SELECT * FROM Verkauf WHERE ID = ?"),
                                   {journal_wert(0).toLongLong()});
            zeigen(zeile, 0, 54);
        }
        // Column 3 is the customer ID in both views. An empty value becomes 0, and if no row has
        // that ID the customer boxes stay as they were.
        ado::Recordset kunde = verbindung.Execute(
            QStringLiteral("SELECT * FROM Kunden WHERE ID = ?"), {KUNDEN_ID.toLongLong()});
        zeigen(kunde, 101, 125);
    } catch (const ado::Error &fehler) {
        qWarning() << "Lagerverkauf: Journalzeile" << fehler.description;
    }
}

// Unlocks the chosen row for editing. Unlike adding, it creates no temporary table; it works on
// the boxes journal_zeile_gewechselt has filled.
void Lagerverkauf::cmd_Journal_bearbeiten_Click()
{
    const QString status = Combo_Journal_Rechnung_STATUS->currentText();
    if (status == QLatin1String("ERSTELLT")) {
        forms::MsgBox(QStringLiteral("Es können keine Änderungen mehr vorgenommen werden da die "
                                     "Rechnung für diesen Vorgang wurde bereits erstellt wurde."),
                      forms::vbExclamation, QString());
        return;
    }
    if (status != QLatin1String("OFFEN")) {
        forms::MsgBox(lvj_filter_meldung, forms::vbExclamation, QString());
        return;
    }
    Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    RECHNUNG_NR = journal_wert(1);
    // The invoice view has no delivery note in column 2, so the number is emptied there; otherwise
    // one from an earlier row would stay attached to this invoice.
    LS_NR = journal_ansicht() == 0 ? journal_wert(2) : QString();
    schaltflaechen_sperre_aufheben();
    textfelder_sperre_aufheben();
}

// Starts a new sale whose lines go onto the invoice of the chosen row, with that row's customer
// already entered.
void Lagerverkauf::cmd_Journal_hinzufuegen_Click()
{
    const QString status = Combo_Journal_Rechnung_STATUS->currentText();
    if (status == QLatin1String("ERSTELLT")) {
        forms::MsgBox(lvj_erstellt_positionen, forms::vbExclamation, QString());
        return;
    }
    if (status != QLatin1String("OFFEN")) {
        forms::MsgBox(lvj_filter_meldung, forms::vbExclamation, QString());
        return;
    }
    // Read into locals before the question and before the new sale is set up, because both can
    // move the current row or reset the members these values end in.
    const QString rechnung = journal_wert(1);
    const QString ls = journal_ansicht() == 0 ? journal_wert(2) : QString();
    const QString name = journal_wert(4);
    if (forms::MsgBox(QStringLiteral("Dem aktuellen Artikel ist die Rechnungsnummer ") + rechnung
                          + QStringLiteral(" zugeordnet. Möchten Sie dieser offenen Rechnung nun "
                                           "einen weiteren Artikel hinzufügen?"),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    // The table comes first and the numbers after it, so that nothing done for a fresh sale can
    // overwrite the invoice it is meant to extend.
    verkaufstabelle_anlegen();
    RECHNUNG_NR = rechnung;
    LS_NR = ls;
    Option_Kundenbezug_einbeziehen(0)->setChecked(true);
    try {
        // The customer is looked up by the name in column 4. A failure is only logged: the sale
        // stays open and the customer can still be chosen by hand.
        kundensuche::kunde_direkt_uebernehmen(fenstername, QStringLiteral("Name"), name);
    } catch (const std::exception &fehler) {
        qWarning() << "Lagerverkauf: Kunde des Journals" << fehler.what();
    }
    // Has to follow the take-over: the loaded customer then counts as unchanged. Called earlier,
    // TOTAL would find the fields different and ask to store the customer.
    kundenstand_merken();
    // The lines belong to an existing invoice, so invoicing is switched on and the user cannot
    // switch it off.
    Check_Verkauf_Rechnung_erstellen->setChecked(true);
    Check_Verkauf_Rechnung_erstellen->setEnabled(false);
    SSTab_Verkauf_Ansicht->setCurrentIndex(0);
}

// Deletes one sale line of an open document. The order matters: status, number, view and right are
// tested from the window alone, then the document code is asked, then the user, and only then is
// anything deleted.
void Lagerverkauf::cmd_Journal_loeschen_Click()
{
    const QString status = Combo_Journal_Rechnung_STATUS->currentText();
    if (status == QLatin1String("ERSTELLT")) {
        forms::MsgBox(lvj_erstellt_positionen, forms::vbExclamation, QString());
        return;
    }
    if (status != QLatin1String("OFFEN")) {
        forms::MsgBox(lvj_filter_meldung, forms::vbExclamation, QString());
        return;
    }
    // Stops on 0, which is also what an empty journal or no current row gives. A negative number
    // passes and is sorted out below.
    if (lagerverkauf::zahl(journal_wert(1)) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen gültigen Einrtag aus."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    // The invoice view lists invoices: its first column is no sale line's ID.
    if (journal_ansicht() != 0) {
        forms::MsgBox(QStringLiteral("Einzelne Positionen können nur in der Ansicht „Verkäufe“ "
                                     "gelöscht werden."),
                      forms::vbExclamation, QString());
        return;
    }
    // Removing a line changes an invoice: the invoice manager's right decides.
    if (!lvj_recht(QStringLiteral("PW_Rechnungsverwaltung")))
        return;
    // The rule of the invoice manager: only a line of an open document, its stock booked back,
    // its discount lines with it.
    const auto rechnung = static_cast<qint64>(lagerverkauf::zahl(journal_wert(1)));
    // The sign of column 1 chooses the kind of document. With "1042" the line belongs to invoice
    // 1042; with "-1" there and "57" in column 2 it belongs to delivery note 57.
    const belege::Belegsorte &sorte = rechnung > 0 ? belege::rechnungen() : belege::lieferscheine();
    const qint64 nummer =
        rechnung > 0 ? rechnung : static_cast<qint64>(lagerverkauf::zahl(journal_wert(2)));
    const qint64 zeile = journal_wert(0).toLongLong();
    // The correction's own refusal (the lifecycle's, a created document's, an unknown outcome)
    // where it gives one; true when one was told.
    const auto abgelehnt = [&sorte](const belege::Postenergebnis &e) {
        // The most exact reason wins: another document already created, then the text the result
        // brings, then the general text for a document no longer open, and last the pointer to the
        // log. Used for the check and for the deletion itself, so both refuse in the same words.
        if (e.art == belege::Postenergebnis::Art::andere_erstellt)
            forms::MsgBox(belege::andere_erstellt_text(sorte, e.andere_nummer),
                          forms::vbExclamation, QString());
        else if (!e.ok() && !e.meldung.isEmpty())
            forms::MsgBox(e.meldung, forms::vbExclamation, QString());
        else if (e.art == belege::Postenergebnis::Art::nicht_offen)
            forms::MsgBox(lvj_erstellt_positionen, forms::vbExclamation, QString());
        else if (!e.ok())
            forms::MsgBox(lvj_nicht_geloescht, forms::vbExclamation, QString());
        else
            return false;
        return true;
    };
    // Refused before the question: nothing is asked that will not be done.
    if (abgelehnt(belege::verkaufszeile_loeschen_pruefen(sorte, nummer,
                                                         Hauptfenster::AKT_MANDANT_ID, zeile))) {
        // A refusal can mean that the row on screen is out of date, so the list is read again.
        journal_laden();
        return;
    }
    QString rabatte;
    try {
        // Names the discount lines that will go with this one, so the user agrees to the whole
        // deletion. If reading them fails the text stays empty and the question is asked without
        // it.
        rabatte = belege::rabattzeilen_hinweis(
            belege::rabattzeilen(sorte, nummer, Hauptfenster::AKT_MANDANT_ID, zeile));
    } catch (const ado::Error &fehler) {
        // The deletion finds them itself; the question only names them.
        qWarning() << "Lagerverkauf: Rabattzeilen des Journals" << fehler.description;
    }
    if (forms::MsgBox(QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                                     "gelöscht werden?")
                          + rabatte,
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // The outcome is examined again although the check has passed: another workstation may have
    // changed the document while the question stood open.
    const belege::Postenergebnis e =
        belege::verkaufszeile_loeschen(sorte, nummer, Hauptfenster::AKT_MANDANT_ID, zeile);
    // abgelehnt stands first because it shows its message as a side effect. The note on the
    // cancelled document follows only after a deletion that went through and left it empty.
    if (!abgelehnt(e) && e.storniert > 0)
        forms::MsgBox(belege::leer_storniert_text(e.storniert), forms::vbInformation, QString());
    // Read again after success and refusal alike, so the list shows what is now stored.
    journal_laden();
}

// --- Clipboard import and marketplace pages -------------------------------------------------

void Lagerverkauf::Combo_Import_Filter_Wahl_Click()
{
    // Only the user's own format has markers to set up, so its settings button follows the choice.
    // The choice is written at once and not at closing.
    const QString filter = Combo_Import_Filter_Wahl->currentText();
    Import_Filter_Benutzerdefiniert_Einstellungen->setEnabled(
        filter == QLatin1String("Benutzerdefiniert"));
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Combo_Import_Filter_Wahl"), filter);
}

void Lagerverkauf::Import_Filter_Click()
{
    // The enabled cancel button serves as the sign of an open sale, here as in gebuehr_uebernahme.
    // Without one the imported values would land in locked boxes that belong to no sale.
    if (!cmd_abbruch_Verkaufvorgang->isEnabled()) {
        forms::MsgBox(QStringLiteral("Bitte starten Sie zuerst einen neuen Verkaufsvorgang."),
                      forms::vbExclamation,
                      QStringLiteral("Import in einen geöffneten Verkaufsvorgang"));
        return;
    }
    const QString filter = Combo_Import_Filter_Wahl->currentText();
    // The markers' line ends are CR LF; a mail copied here may end its lines with LF only.
    const QString mail = Mail_Filter::mit_crlf(QGuiApplication::clipboard()->text());
    // No text on the clipboard: nothing to import, and nothing of the sale is emptied.
    if (mail.isEmpty())
        return;
    // Runs over all boxes once the values are in, since a text cut out of a mail can carry line
    // ends into a one-line box. Boxes without any are not written.
    const auto ohne_umbrueche = [this] {
        for (int i : feldindizes()) {
            const QString t = txtFields(i)->text();
            if (t.contains(QStringLiteral("\r\n")))
                txtFields(i)->setText(ohne_zeilenumbrueche(t));
        }
    };
    if (filter == QLatin1String("Benutzerdefiniert")) {
        const auto markierung = [](const QString &schluessel) {
            return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"), schluessel);
        };
        // The map starts with the present texts of all boxes, so a box for which the mail yields
        // nothing gets its own text back and keeps it.
        QMap<int, QString> felder;
        for (int i : feldindizes())
            felder.insert(i, txtFields(i)->text());
        const QString abgelehnt = benutzerdefiniert_auswerten(mail, markierung, felder);
        // Only boxes whose text really differs are written; rewriting the others would reset their
        // cursor and undo history for nothing.
        for (auto it = felder.cbegin(); it != felder.cend(); ++it)
            if (txtFields(it.key())->text() != it.value())
                txtFields(it.key())->setText(it.value());
        ohne_umbrueche();
        if (!abgelehnt.isEmpty())
            forms::MsgBox(abgelehnt, forms::vbExclamation,
                          QStringLiteral("Import aus der Zwischenablage"));
        fokus(txtFields(f_VK_brutto));
        // The price was set by code and not typed, so the change flag and the leave handler of the
        // gross price are triggered by hand, as if the user had just entered it.
        EINGABE_GEAENDERT = true;
        txtFields_LostFocus(f_VK_brutto);
        return;
    }
    // Any other entry of the list imports nothing and leaves the sale as it is.
    if (filter != QLatin1String("EBAY - EOA Mail"))
        return;
    const Auktionsdaten d = auktionsmail_auswerten(mail);
    // Each box keeps what its column holds, as with the own format.
    const auto uebernehmen = [this](int feld, const QString &wert) {
        txtFields(feld)->setText(auf_feldlaenge(feld, wert));
    };
    uebernehmen(f_Bezeichnung, d.Artikelbeschreibung);
    uebernehmen(f_VerkArtikel_Nr, d.Artikelnummer);
    uebernehmen(124, d.ebay_name);
    uebernehmen(f_E_Mail, d.E_Mail);
    uebernehmen(f_Name, d.kaufer_name);
    uebernehmen(109, d.Strasse);
    uebernehmen(110, d.PLZ);
    uebernehmen(111, d.Ort);
    uebernehmen(f_VK_brutto, d.Artikel_Preis);
    uebernehmen(f_Menge, d.Artikel_Menge);
    uebernehmen(f_Versandkosten, d.Porto);
    ohne_umbrueche();
    // Asked only when the type is not "Auktion" yet; the && keeps the question from appearing
    // otherwise.
    if (Combo_Verkauf_Art->currentText() != QLatin1String("Auktion")
        && forms::MsgBox(QStringLiteral("Soll die Verkaufsart nun ebenfalls auf Auktion gesetzt "
                                        "werden?"),
                         forms::vbYesNo)
            == forms::vbYes)
        Combo_Verkauf_Art->setListIndex(Combo_Verkauf_Art->findText(QStringLiteral("Auktion")));
    EINGABE_GEAENDERT = true;
    txtFields_LostFocus(f_VK_brutto);
    fokus(txtFields(f_Bezeichnung));
}

// Builds the function a fee calculator calls with its result. It remembers the window weakly and
// the booking key by value. An empty return means the fee was taken over, a text is the reason why
// not. Example: opened in sale A, used after A has ended and sale B has begun: the cancel button
// is enabled again, but the keys differ, so B gets nothing.
std::function<QString(const QString &)> Lagerverkauf::gebuehr_uebernahme(int feld)
{
    const QPointer<Lagerverkauf> fenster(this);
    const QString verkauf = verkaufsschluessel_;
    return [fenster, verkauf, feld](const QString &gebuehr) -> QString {
        // The window test has to stay first: the QPointer is null once the window is destroyed,
        // and the other two conditions read from it.
        if (!fenster || !fenster->cmd_abbruch_Verkaufvorgang->isEnabled()
            || fenster->verkaufsschluessel_ != verkauf)
            return QStringLiteral("Der Verkaufsvorgang, aus dem der Rechner geöffnet wurde, ist "
                                  "nicht mehr geöffnet. Es wurde nichts übernommen.");
        fenster->feld_setzen(feld, gebuehr);
        return {};
    };
}

void Lagerverkauf::cmd_versandprovision_Click()
{
    // Hands over the text of the total as shown, together with the take-over for the commission
    // box. Without a calculator set, the button does nothing.
    if (const auto &rechner = fensteranbindung().verkaufsprovision_rechner)
        rechner(txtFields(f_Gesamt)->text(), gebuehr_uebernahme(f_Verkaufsprovision));
}

void Lagerverkauf::cmd_angebotsgebuehr_Click()
{
    if (const auto &rechner = fensteranbindung().angebotsgebuehr_rechner)
        rechner(gebuehr_uebernahme(f_Angebotsgebuehr));
}

void Lagerverkauf::cmd__Online_tools_Click()
{
    const QString eintrag = Combo_Online_tools->currentText();
    if (eintrag == QStringLiteral("Bitte wählen")) {
        forms::MsgBox(QStringLiteral("Bitte zuerst eine Abfrage wählen"), forms::vbExclamation,
                      QStringLiteral("Hinweis - Drucken"));
        return;
    }
    // The wording of the entry decides which box supplies the search term: the member name in 124,
    // the description, or by default the article number. Renaming an entry therefore changes what
    // is looked up.
    int feld = f_VerkArtikel_Nr;
    if (eintrag.contains(QLatin1String("Name_Spezial")))
        feld = 124;
    else if (eintrag.contains(QLatin1String("Froogle")))
        feld = f_Bezeichnung;
    const QUrl adresse = online_adresse(eintrag, txtFields(feld)->text());
    if (!adresse.isValid() || adresse.isEmpty())
        return;
    auto &anbindung = fensteranbindung();
    // A function set in the connection takes precedence over the browser, so the address can be
    // received without a browser being started.
    if (anbindung.adresse_oeffnen)
        anbindung.adresse_oeffnen(adresse);
    else
        auktion::im_browser_oeffnen(adresse);
}

// The word chooses the page and must match exactly; an unknown one does nothing. Only leaving a
// rating needs the article number as well.
void Lagerverkauf::kaeuferseite_oeffnen(const QString &seite)
{
    const QString name = txtFields(124)->text();
    if (seite == QLatin1String("bewertungen"))
        auktion::auktion_bewertungen_zeigen(name);
    else if (seite == QLatin1String("historie"))
        auktion::auktion_nutzer_historie_zeigen(name);
    else if (seite == QLatin1String("mich"))
        auktion::auktion_mich_seite_zeigen(name);
    else if (seite == QLatin1String("angebote"))
        auktion::auktion_andere_artikel_zeigen(name);
    else if (seite == QLatin1String("bewertung_abgeben"))
        auktion::auktion_bewertung_abgeben(name, txtFields(f_VerkArtikel_Nr)->text());
}

// --- Tasks after a sale ---------------------------------------------------------------------

namespace {

// An empty ID counts as 0, so a sale without a stored customer ends here with the hint. The two
// previews and the shipping label ask this first, as they work by customer ID and not by name.
bool lvj_kunde_gespeichert(const QString &kunden_id)
{
    if (lagerverkauf::zahl(kunden_id) != 0)
        return true;
    forms::MsgBox(QStringLiteral("Versandscheine können nur für gespeicherte Kunden erstellt "
                                 "werden. Ändern Sie die Option beim Verkauf auf [mit "
                                 "Kundenbezug] um diese Funktion zu nutzen."),
                  forms::vbInformation, QString());
    return false;
}

} // namespace

namespace {

// Chooses the entry of a list, adding it first when the list lacks it.
void lvj_eintrag(forms::ComboBox *liste, const QString &eintrag)
{
    int i = liste->findText(eintrag, Qt::MatchExactly);
    if (i < 0) {
        liste->AddItem(eintrag);
        // Looked up again after adding and not assumed to be last, so it also holds for a list
        // that orders its entries itself.
        i = liste->findText(eintrag, Qt::MatchExactly);
    }
    liste->setListIndex(i);
}

// A manager's list for the sale: its customer (by ID or name) and its document number. The
// sale's list has no date filter, so the sale just booked is listed whatever the user set.
void lvj_belege_suchen(belege::Belegverwaltung &v, const Belegsuche &suche,
                       const QString &nummernspalte)
{
    // An empty name means a search by customer ID, as after a sale; a name comes from the buttons
    // of the customer panel. Only the ID search switches the date filter off.
    if (suche.name.isEmpty()) {
        lvj_eintrag(v.Combo_suche_in_Spalte, QStringLiteral("ID"));
        v.SSTab_LS_Status_Auswahl->setCurrentIndex(0);
        v.Check_Verkauf_Datum->setChecked(false);
        v.txt_Suchstring->setText(suche.kunden_id);
    } else {
        lvj_eintrag(v.Combo_suche_in_Spalte, QStringLiteral("Name"));
        v.SSTab_LS_Status_Auswahl->setCurrentIndex(0);
        v.txt_Suchstring->setText(suche.name);
    }
    // Called by hand after column, tab and search text are set, so that it works with the finished
    // criteria and not with half of them.
    v.txt_DATUM_bis_Change();
    // A search by name carries no document number, so the number box is left alone.
    if (!suche.name.isEmpty())
        return;
    lvj_eintrag(v.Combo_suche_in_Spalte_Artikel_Rechnung, nummernspalte);
    // A sale without a number of this kind lists the customer's documents, never one an earlier
    // hand-over left in the box.
    if (lagerverkauf::zahl(suche.nummer) > 0)
        v.txt_Suchstring_Artikel_Rechnung->setText(suche.nummer);
    else
        v.txt_Suchstring_Artikel_Rechnung->clear();
}

// Prints the sale's own document directly, then puts the report action back; nothing (and the
// user is told) when the sale has none or the manager does not list it.
template<class Fenster>
void lvj_direktdruck(Fenster &v, const char *sektion, void (Fenster::*drucken)(),
                     const Belegsuche &suche, const QString &nummernspalte, const QString &keiner)
{
    // The manager prints its current document, so that one must be the sale's own. With 1042
    // wanted and 1040 current nothing is printed; without this test the customer would get a
    // different document.
    const qint64 nummer = static_cast<qint64>(lagerverkauf::zahl(suche.nummer));
    if (nummer <= 0 || v.akt_Nr() != nummer) {
        forms::MsgBox(nummer <= 0 ? keiner
                                  : nummernspalte + QLatin1Char(' ') + QString::number(nummer)
                              + QStringLiteral(" ist in der Liste nicht zu finden. Es wurde "
                                               "nichts gedruckt."),
                      forms::vbExclamation, QStringLiteral("Direktdruck"));
        return;
    }
    // The action is switched for this one call only. Afterwards it is set from the stored setting,
    // "anzeigen" if there is none, and not from what the box showed before.
    lvj_eintrag(v.Combo_Report_Aktion, QStringLiteral("Direktdruck"));
    (v.*drucken)();
    QString vorgabe = Public::config_ini_lesen(QString::fromLatin1(sektion),
                                               QStringLiteral("Combo_Report_Aktion"));
    if (vorgabe.isEmpty())
        vorgabe = QStringLiteral("anzeigen");
    v.Combo_Report_Aktion->setListIndex(v.Combo_Report_Aktion->findText(vorgabe, Qt::MatchExactly));
}

void lvj_rechnungen(const Belegsuche &suche)
{
    auto &anbindung = fensteranbindung();
    // A function set in the connection replaces the manager window completely, direct printing
    // included.
    if (anbindung.rechnungen_zeigen) {
        anbindung.rechnungen_zeigen(suche);
        return;
    }
    auto *r = forms::instance<Rechnungsverwaltung>();
    const QString spalte = QStringLiteral("Rechnung Nr.");
    lvj_belege_suchen(*r, suche, spalte);
    // The search must already have run, since the print compares the manager's current number. The
    // invoice manager is not brought up for a direct print, while the delivery note manager is
    // shown in either case.
    if (suche.direktdruck) {
        lvj_direktdruck(*r, "Rechnungsverwaltung",
                        &Rechnungsverwaltung::cmd_Rechnung_Vorschau_Click, suche, spalte,
                        QStringLiteral("Dieser Verkauf hat keine Rechnung. Es wurde nichts "
                                       "gedruckt."));
        return;
    }
    r->Show();
    r->raise();
}

void lvj_lieferscheine(const Belegsuche &suche)
{
    auto &anbindung = fensteranbindung();
    if (anbindung.lieferscheine_zeigen) {
        anbindung.lieferscheine_zeigen(suche);
        return;
    }
    auto *l = forms::instance<Lieferscheinverwaltung>();
    const QString spalte = QStringLiteral("Lieferschein Nr.");
    lvj_belege_suchen(*l, suche, spalte);
    l->Show();
    l->raise();
    // Set again after Show, so that the first status tab is in front whatever showing the window
    // did to it, before a direct print relies on the list.
    l->SSTab_LS_Status_Auswahl->setCurrentIndex(0);
    if (suche.direktdruck)
        lvj_direktdruck(*l, "Lieferscheinverwaltung",
                        &Lieferscheinverwaltung::cmd_Lieferschein_Vorschau_Click, suche, spalte,
                        QStringLiteral("Dieser Verkauf hat keinen Lieferschein. Es wurde nichts "
                                       "gedruckt."));
}

} // namespace

void Lagerverkauf::cmd_Rechnung_Vorschau_Click()
{
    if (!lvj_kunde_gespeichert(KUNDEN_ID))
        return;
    // The invoice manager opens only with its own right, as from its menu entry.
    if (!lvj_recht(QStringLiteral("PW_Rechnungsverwaltung")))
        return;
    // The empty third value is the name; leaving it empty selects the search by customer ID and
    // passes the invoice number on.
    lvj_rechnungen({KUNDEN_ID, RECHNUNG_NR, {}, check_rechnung_direktdruck->isChecked()});
}

void Lagerverkauf::cmd_Lieferschein_Vorschau_Click()
{
    if (!lvj_kunde_gespeichert(KUNDEN_ID))
        return;
    if (!lvj_recht(QStringLiteral("PW_Lieferscheinverwaltung")))
        return;
    lvj_lieferscheine({KUNDEN_ID, LS_NR, {}, check_Lieferschein_direktdruck->isChecked()});
}

void Lagerverkauf::cmd_Angebot_auftrag_drucken_Click()
{
    if (!lvj_recht(QStringLiteral("PW_Angebote_Auftraege")))
        return;
    // Only "Auftrag" opens the orders; every other sales type, "Auktion" included, leads to the
    // offers.
    const QString art = Combo_Verkauf_Art->currentText() == QLatin1String("Auftrag")
        ? QStringLiteral("Auftraege")
        : QStringLiteral("Angebote");
    auto &anbindung = fensteranbindung();
    if (anbindung.angebote_zeigen) {
        anbindung.angebote_zeigen(art);
        return;
    }
    auto *a = forms::instance<angebotauftraege>();
    a->setWindowIcon(windowIcon());
    a->Combo_Art->setListIndex(a->Combo_Art->findText(art, Qt::MatchExactly));
    a->Show();
    a->raise();
}

void Lagerverkauf::cmd_Rechnung_anzeigen_Click()
{
    // Works from the name in the box, so unlike the preview it needs no stored customer. ID and
    // number stay empty and nothing is printed directly.
    const QString name = txtFields(f_Name)->text();
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Namen an."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    if (!lvj_recht(QStringLiteral("PW_Rechnungsverwaltung")))
        return;
    lvj_rechnungen({{}, {}, name, false});
}

void Lagerverkauf::cmd_Lieferschein_anzeigen_Click()
{
    const QString name = txtFields(f_Name)->text();
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Namen an."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    if (!lvj_recht(QStringLiteral("PW_Lieferscheinverwaltung")))
        return;
    lvj_lieferscheine({{}, {}, name, false});
}

void Lagerverkauf::cmd_Versandaufkleber_Click()
{
    if (!lvj_kunde_gespeichert(KUNDEN_ID))
        return;
    // The label takes the full numbers; they are not squeezed into 16 bits.
    auto &anbindung = fensteranbindung();
    if (anbindung.versandaufkleber)
        anbindung.versandaufkleber(static_cast<qint64>(lagerverkauf::zahl(KUNDEN_ID)),
                                   static_cast<qint64>(lagerverkauf::zahl(RECHNUNG_NR)));
}

void Lagerverkauf::cmd_Texteditor_oeffnen_Click()
{
    const QString vorlage = Mail_Combo_Vorlage->currentText();
    // Stored even if no editor opens afterwards; textvorlagen_liste_laden selects this entry the
    // next time.
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Mail_Combo_Vorlage"), vorlage);
    // Turns the text numbers into what the letter carries: "57" gives 57, while an empty text, 0
    // and a negative number all give 0, so the letter has no document of that kind.
    const auto nummer = [](const QString &wert) {
        const double n = lagerverkauf::zahl(wert);
        return n > 0 ? static_cast<qint64>(n) : qint64 {0};
    };
    Brief brief;
    brief.kunden_id = nummer(KUNDEN_ID);
    brief.rechnung_nr = nummer(RECHNUNG_NR);
    brief.ls_nr = nummer(LS_NR);
    brief.vorlage_name = vorlage;
    const QString pfad =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Vorlagen/") + vorlage;
    // "[KEINE]" or a template deleted since the list was filled: the editor opens empty.
    if (!vorlage.isEmpty() && QFileInfo(pfad).isFile())
        brief.vorlage_pfad = pfad;
    auto &anbindung = fensteranbindung();
    if (anbindung.texteditor_oeffnen)
        anbindung.texteditor_oeffnen(brief);
}

void Lagerverkauf::cmd_zahlungseingang_Click()
{
    // Without a customer the button does nothing and says nothing; a missing name is reported,
    // because the payments are opened by name and not by ID.
    if (lagerverkauf::zahl(KUNDEN_ID) == 0)
        return;
    if (!lvj_recht(QStringLiteral("PW_Zahlungseingaenge")))
        return;
    const QString name = txtFields(f_Name)->text();
    if (name.isEmpty()) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Name ausgewählt."),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return;
    }
    auto &anbindung = fensteranbindung();
    if (anbindung.zahlungen_zeigen)
        anbindung.zahlungen_zeigen(name);
}

void Lagerverkauf::cmd_Aktion_Status_Click()
{
    const double kunde = lagerverkauf::zahl(KUNDEN_ID);
    if (kunde == 0)
        return;
    auto &anbindung = fensteranbindung();
    if (anbindung.aktionen_zeigen)
        anbindung.aktionen_zeigen(static_cast<qint64>(kunde));
}

// Rebuilds the template list: "[KEINE]" first, the .vor entries by name, then Briefvorlage1.vor at
// the end, and restores the last choice.
void Lagerverkauf::textvorlagen_liste_laden()
{
    Mail_Combo_Vorlage->Clear();
    Mail_Combo_Vorlage->AddItem(QStringLiteral("[KEINE]"));
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Vorlagen");
    // Creates the folder with its parents where it does not exist yet, so that templates have a
    // place to go; an existing folder is left as it is.
    QDir().mkpath(ordner);
    const QStringList namen =
        QDir(ordner).entryList({QStringLiteral("*.vor")}, QDir::Files | QDir::Dirs, QDir::Name);
    // Briefvorlage1.vor is skipped here because it is added after the loop in any case, on disk or
    // not; otherwise it would appear twice.
    for (const QString &name : namen)
        if (name != QLatin1String("Briefvorlage1.vor"))
            Mail_Combo_Vorlage->AddItem(name);
    Mail_Combo_Vorlage->AddItem(QStringLiteral("Briefvorlage1.vor"));
    // The default is set first and replaced only if the stored name is still listed. With
    // "[KEINE]", "Mahnung.vor", "Briefvorlage1.vor" and "Mahnung.vor" stored, index 1 is chosen;
    // once that template is deleted, findText gives -1 and "[KEINE]" stays.
    Mail_Combo_Vorlage->setListIndex(0);
    const int gespeichert =
        Mail_Combo_Vorlage->findText(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                                              QStringLiteral("Mail_Combo_Vorlage")),
                                     Qt::MatchExactly);
    if (gespeichert >= 0)
        Mail_Combo_Vorlage->setListIndex(gespeichert);
}
