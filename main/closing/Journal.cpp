/*
 * Lists a company's past sales or invoices and previews, reprints or opens the one on the current
 * row. The filter controls lead to journal_liste_laden, which runs a new query and hands the
 * result to the grid. A row change leads to kassenbon_laden, which takes the invoice number and
 * customer id from the row and formats the receipt into bon_. Reprinting and opening the invoice
 * use these remembered values, not the grid, so a row has to be loaded first. The flag laedt_
 * mutes the handlers while the window itself changes controls or the grid. Database errors are
 * caught and logged here.
 */
#include "main/closing/Journal.h"

#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/kassenbon_nachdruck.h"
#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kassenbon_seriell.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QFont>

// Builds the controls and connects them; the database is first read in Form_Load. The widgets are
// children of the window, so Qt deletes them with it.
Journal::Journal()
    : drucker(new geraete::Bondrucker(this))
{
    setWindowTitle(fenstername);
    resize(forms::twips(11000), forms::twips(7425));
    const auto label = [this](const QString &text, int links, int oben, int breite) {
        auto *l = new QLabel(text, this);
        l->setGeometry(forms::twipsRect(links, oben, breite, 240));
        return l;
    };
    label(QStringLiteral("Suche"), 120, 60, 1200);
    label(QStringLiteral("Arbeitsplatz"), 120, 360, 1200);
    txt_Suchstring_Arbeitsplatz = new forms::ComboBox(this);
    txt_Suchstring_Arbeitsplatz->setObjectName(QStringLiteral("txt_Suchstring_Arbeitsplatz"));
    txt_Suchstring_Arbeitsplatz->setEditable(true);
    txt_Suchstring_Arbeitsplatz->setGeometry(forms::twipsRect(120, 600, 1800, 315));
    label(QStringLiteral("Mitarbeiter"), 2040, 360, 1200);
    txt_Suchstring_Mitarbeiter = new QLineEdit(this);
    txt_Suchstring_Mitarbeiter->setObjectName(QStringLiteral("txt_Suchstring_Mitarbeiter"));
    txt_Suchstring_Mitarbeiter->setGeometry(forms::twipsRect(2040, 600, 1800, 315));
    label(QStringLiteral("Rechnung Status"), 3960, 360, 1500);
    Combo_Journal_Rechnung_STATUS = new forms::ComboBox(this);
    Combo_Journal_Rechnung_STATUS->setObjectName(QStringLiteral("Combo_Journal_Rechnung_STATUS"));
    Combo_Journal_Rechnung_STATUS->setGeometry(forms::twipsRect(3960, 600, 1500, 315));
    // The chosen text goes unchanged into lagerverkauf::journal_abfrage as the status filter, so a
    // renamed entry needs the matching change there. Form_Load preselects ERSTELLT.
    for (const char *s : {"ALLE", "ERSTELLT", "OFFEN"})
        Combo_Journal_Rechnung_STATUS->AddItem(QString::fromLatin1(s));
    cmd_suchen = new QPushButton(QStringLiteral("Suchen"), this);
    cmd_suchen->setObjectName(QStringLiteral("cmd_suchen"));
    cmd_suchen->setGeometry(forms::twipsRect(5580, 540, 1200, 420));
    cmd_drucken = new QPushButton(QStringLiteral("Drucken"), this);
    cmd_drucken->setObjectName(QStringLiteral("cmd_drucken"));
    cmd_drucken->setToolTip(QStringLiteral("Kassenbon drucken [STRG+P]"));
    cmd_drucken->setGeometry(forms::twipsRect(6900, 540, 1200, 420));
    cmd_Rechnung_anzeigen = new QPushButton(QStringLiteral("vorhandene Rechnung anzeigen"), this);
    cmd_Rechnung_anzeigen->setObjectName(QStringLiteral("cmd_Rechnung_anzeigen"));
    cmd_Rechnung_anzeigen->setGeometry(forms::twipsRect(120, 6840, 3300, 420));

    SSTab_Journal_Ansicht = new QTabBar(this);
    SSTab_Journal_Ansicht->setObjectName(QStringLiteral("SSTab_Journal_Ansicht"));
    SSTab_Journal_Ansicht->addTab(QStringLiteral("Verkäufe"));
    SSTab_Journal_Ansicht->addTab(QStringLiteral("Rechnungen"));
    SSTab_Journal_Ansicht->setGeometry(forms::twipsRect(120, 1080, 4680, 360));
    grdDataGrid_Journal = new forms::DataGrid(this);
    grdDataGrid_Journal->setObjectName(QStringLiteral("grdDataGrid_Journal"));
    grdDataGrid_Journal->setGeometry(forms::twipsRect(120, 1440, 5040, 5280));

    Label1 = label(QStringLiteral("Bitte einen Kassenbon auswählen"), 5280, 1140, 4200);
    Label1->setObjectName(QStringLiteral("Label1"));
    Druckausgabe = new QPlainTextEdit(this);
    Druckausgabe->setObjectName(QStringLiteral("Druckausgabe"));
    Druckausgabe->setReadOnly(true);
    Druckausgabe->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    Druckausgabe->setFont(courier);
    Druckausgabe->setGeometry(forms::twipsRect(5280, 1440, 5520, 5820));
    // Stays hidden until kassenbon_laden knows whether there is a receipt printer and an invoice
    // number.
    Druckausgabe->hide();

    // Connected only after the status list is filled, so its AddItem calls cannot start a load.
    forms::onClick(cmd_suchen, this, [this] { journal_liste_laden(); });
    forms::onClick(cmd_drucken, this, [this] { kassenbon_nachdrucken(); });
    forms::onClick(cmd_Rechnung_anzeigen, this, [this] { cmd_Rechnung_anzeigen_Click(); });
    forms::onClick(Combo_Journal_Rechnung_STATUS, this, [this] { journal_liste_laden(); });
    forms::onClick(txt_Suchstring_Arbeitsplatz, this, [this] { journal_liste_laden(); });
    forms::onChange(txt_Suchstring_Arbeitsplatz, this, [this] { journal_liste_laden(); });
    forms::onChange(txt_Suchstring_Mitarbeiter, this, [this] { journal_liste_laden(); });
    forms::onClick(SSTab_Journal_Ansicht, this, [this](int) { journal_liste_laden(); });
    // Giving the grid a new source can move its current row. While laedt_ is set such a move is
    // ignored, otherwise a receipt would be read for a list that is still being exchanged.
    connect(grdDataGrid_Journal, &forms::DataGrid::RowColChange, this, [this] {
        if (laedt_)
            return;
        kassenbon_laden();
    });
    // Key 80 with shift value 2 is the Ctrl+P that the tooltip of cmd_drucken announces.
    connect(grdDataGrid_Journal, &forms::DataGrid::KeyDown, this, [this](int &taste, int shift) {
        if (taste == 80 && shift == 2)
            kassenbon_nachdrucken();
    });
}

// Presets the filters, fills the workstation list and then loads list and receipt once each, in
// that order, because the receipt is taken from the grid's current row.
void Journal::Form_Load()
{
    // The hook is optional and therefore tested before the call; Form_Unload does the same with
    // its counterpart.
    if (abschluss::umgebung().taskmanager)
        abschluss::umgebung().taskmanager(fenstername);
    // Clearing the box, choosing the status and switching the tab would each call
    // journal_liste_laden through the handlers. With the flag set they return at once, and a
    // single load follows below.
    laedt_ = true;
    txt_Suchstring_Arbeitsplatz->clear();
    txt_Suchstring_Arbeitsplatz->setEditText(QString());
    Combo_Journal_Rechnung_STATUS->setCurrentText(QStringLiteral("ERSTELLT"));
    SSTab_Journal_Ansicht->setCurrentIndex(1);
    // A failure here costs only the suggestions: the box is editable, so a workstation can still
    // be typed, and the journal is loaded all the same.
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT DISTINCT Arbeitsplatz FROM "
                                                          "Verkauf WHERE Mandant_ID = ?"),
                                           {Hauptfenster::AKT_MANDANT_ID});
             !rs.Eof(); rs.MoveNext())
            if (!rs.Fields(0).Value().isNull())
                txt_Suchstring_Arbeitsplatz->AddItem(rs.Fields(0).Value().toString());
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
    laedt_ = false;
    journal_liste_laden();
    grdDataGrid_Journal->setFocus();
    kassenbon_laden();
    grdDataGrid_Journal->setFocus();
}

void Journal::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (abschluss::umgebung().task_kill)
        abschluss::umgebung().task_kill(fenstername);
}

// Runs the query for the current tab and filters and swaps the grid's source. It sets laedt_
// itself, so it must be called with the flag cleared; otherwise it returns without doing anything.
void Journal::journal_liste_laden()
{
    if (laedt_)
        return;
    laedt_ = true;
    const bool verkaeufe = SSTab_Journal_Ansicht->currentIndex() == 0;
    // The configured database: on a shared MySQL database the journal shows its sales.
    const lagerverkauf::Abfrage a = lagerverkauf::journal_abfrage(
        verkaeufe ? lagerverkauf::Journalansicht::verkaeufe
                  : lagerverkauf::Journalansicht::rechnungen,
        Combo_Journal_Rechnung_STATUS->currentText(), txt_Suchstring_Arbeitsplatz->currentText(),
        txt_Suchstring_Mitarbeiter->text(), Hauptfenster::AKT_MANDANT_ID);
    // Declared outside the try block because the grid source is built from it afterwards, also
    // when the query failed.
    ado::Recordset rs;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        rs.Open(a.sql, v, a.werte);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
        // An empty recordset replaces a failed one, so the grid does not go on showing rows of the
        // previous filter.
        rs = ado::Recordset();
    }
    // The old source is remembered until the grid has the new one and is deleted later from the
    // event loop, so the grid never points to a destroyed source. The QPointer turns null if the
    // object is already gone.
    QPointer<forms::RecordsetSource> alt = quelle_;
    quelle_ = new forms::RecordsetSource(rs, this);
    grdDataGrid_Journal->setRecordSource(quelle_);
    if (alt)
        alt->deleteLater();
    // Width 0 takes a column out of sight, but its values stay readable: kassenbon_laden reads
    // columns 1 and 3 in both views. Both queries therefore have to deliver the invoice number as
    // column 1 and the customer id as column 3.
    grdDataGrid_Journal->setColWidths(
        verkaeufe ? QList<int> {0, 0, 0, 0, 2200, 600, 1000, 1000, 1600, 700}
                  : QList<int> {0, 2200, 0, 0, 3200, 1800});
    // The field count is tested because the empty recordset of a failed query need not have a
    // column 7.
    if (verkaeufe && quelle_->fieldCount() > 7) {
        grdDataGrid_Journal->Columns(7).setNumberFormat(QStringLiteral("###,##0.00 €"));
        grdDataGrid_Journal->Columns(7).setAlignment(forms::dbgRight);
    }
    laedt_ = false;
}

// Gives the text of a column in the current row as the grid displays it, or an empty string
// without a source, without a current row or when the column lies beyond the last one.
QString Journal::zelle(int spalte) const
{
    if (!quelle_ || quelle_->bof() || quelle_->eof() || spalte >= quelle_->fieldCount())
        return QString();
    return forms::RecordSource::displayText(quelle_->value(quelle_->position(), spalte));
}

void Journal::kassenbon_laden()
{
    // A grid without rows leaves the values as they were.
    if (quelle_ && !quelle_->bof() && !quelle_->eof()) {
        aktuelle_Kunde_ID = zelle(3);
        aktuelle_Rechnung_Nr = zelle(1);
    }
    // The printer object is prepared before its port is read, since the port decides about preview
    // and layout. A port of 0 means no preview.
    drucker->vorbereiten();
    const bool vorschau = drucker->directPrinter_Port > 0;
    // With a printer but no invoice number yet, only the prompt above the preview is shown.
    Druckausgabe->setVisible(vorschau && !aktuelle_Rechnung_Nr.isEmpty());
    Label1->setVisible(vorschau);
    if (!vorschau) {
        // No receipt printer, no preview: the window keeps the list and its whole search row.
        resize(cmd_drucken->geometry().right() + 1 + forms::twips(120), height());
        return;
    }
    // The till's choice of template, its built-in default included.
    const std::optional<bonvorlage::Vorlage> vorlage = kassenbon_seriell::vorlage_waehlen(
        *drucker, Hauptfenster::Global_Arbeitspfad,
        Public::config_ini_lesen(QStringLiteral("Kasse"),
                                 QStringLiteral("Standard_Kassenbon_Druckformular")));
    if (!vorlage) {
        // The print forms are set in the settings window; the preview keeps its text.
        if (forms::MsgBox(kassenbon_seriell::formular_fehlt, forms::vbYesNo,
                          kassenbon_seriell::formular_fehlt_titel)
                == forms::vbYes
            && kassenbon_seriell::umgebung().formular_einstellen)
            kassenbon_seriell::umgebung().formular_einstellen();
        return;
    }
    // If reading fails, bon_ and the preview keep the receipt loaded before. The text is kept in
    // bon_ as well because the edit control normalises line ends and could not give back the
    // original CR and LF for printing.
    try {
        const bonvorlage::Bonwerte bon =
            nachdruck::lesen(Hauptfenster::AKT_MANDANT_ID, aktuelle_Rechnung_Nr, aktuelle_Kunde_ID,
                             Public::Waehrung_Name);
        bon_ = nachdruck::bon_text(bon, *vorlage);
        Druckausgabe->setPlainText(bon_);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
}

// Prints the receipt last loaded into bon_. The leading CR is added for the printer only and does
// not become part of bon_, so repeated printing does not pile them up.
void Journal::kassenbon_nachdrucken()
{
    // The printer has no umlauts; the preview shows what it prints from now on.
    Public::umlaute_ersetzen(bon_);
    Druckausgabe->setPlainText(bon_);
    drucker->bon_seriell_ausgeben_journal(u'\r' + bon_);
}

void Journal::cmd_Rechnung_anzeigen_Click()
{
    // Without an invoice number Val yields 0, and the user is not asked about an invoice that does
    // not exist.
    if (text::Val(aktuelle_Rechnung_Nr) == 0)
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie die Rechnung ") + aktuelle_Rechnung_Nr
                          + QStringLiteral(" anzeigen?"),
                      forms::vbYesNo, QStringLiteral("Rechnung öffnen"))
        != forms::vbYes)
        return;
    // The invoice manager opens only with its own right, as from its menu entry.
    if (!belege::menueintrag_erlaubt(belege::menue_rechnungen))
        return;
    // The invoice window is set to its first status tab and gets the number as search text before
    // its change handler is called and it is shown.
    auto *r = forms::instance<Rechnungsverwaltung>();
    r->SSTab_LS_Status_Auswahl->setCurrentIndex(0);
    r->txt_Suchstring_Artikel_Rechnung->setText(aktuelle_Rechnung_Nr);
    r->txt_DATUM_bis_Change();
    r->Show();
}
