/*
 * Lists the logged stock changes in a grid and draws the stock history of the article in the
 * current row. The list, the CSV export and the clean-up all take their conditions from filter(),
 * so they act on the same selection. Two article ids are kept apart: ARTIKEL_ID_Nr narrows the
 * list, while ARTIKEL_ID_markiert remembers the row the user moved to and is what the clean-up
 * prefers. Each reload rebinds quelle_ to the grid with laedt_ set, so that the rebinding itself
 * marks no article.
 */
#include "main/stock/Bestand_protokoll.h"

#include "main/articles/artikelstatistik.h"
#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/stock/fensterhintergrund.h"
#include "main/stock/inventur_umgebung.h"

namespace protokollfenster_intern {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

} // namespace protokollfenster_intern

namespace pfi = protokollfenster_intern;

// Members are initialised in the order of their declaration in the class, so
// Picture_erweiterte_suche has to stay declared before the three text boxes that take it as
// parent. The handlers are connected in the body, when all the widgets they use exist.
Bestand_protokoll::Bestand_protokoll()
    : grdDataGrid(pfi::benannt(new forms::DataGrid(this), "grdDataGrid"))
    , Picture_erweiterte_suche(pfi::benannt(new QFrame(this), "Picture_erweiterte_suche"))
    , txt_Mitarbeiter(pfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Mitarbeiter"))
    , txt_Artikel_Bez(pfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Artikel_Bez"))
    , txt_Artikel(pfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Artikel"))
    , cmd_alle_artikel_anzeigen(pfi::benannt(
          new QPushButton(QStringLiteral("Alle Artikel Bestandsänderungen anzeigen"), this),
          "cmd_alle_artikel_anzeigen"))
    , cmd_suche_akt(
          pfi::benannt(new QPushButton(QStringLiteral("aktualisieren"), this), "cmd_suche_akt"))
    , cmd_csv_export(
          pfi::benannt(new QPushButton(QStringLiteral("CSV Export"), this), "cmd_csv_export"))
    , cmd_leschen_aktuell_angezeigte_Bestandaenderungen(
          pfi::benannt(new QPushButton(QStringLiteral("löschen"), this),
                       "cmd_leschen_aktuell_angezeigte_Bestandaenderungen"))
    , RMChart_Bestand_Verlauf(pfi::benannt(new chart::RMChart(this), "RMChart_Bestand_Verlauf"))
    , Label_Best_Verlauf(
          pfi::benannt(new QLabel(QStringLiteral("Übersicht"), this), "Label_Best_Verlauf"))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Bestand Änderung Übersicht"));
    setFixedSize(forms::twips(14175), forms::twips(9600));

    auto *kopf =
        pfi::beschriftung(this, QStringLiteral("Bestand Änderung Übersicht"), 120, 120, 6000, 360);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPixelSize(16);
    kopf->setFont(f);

    Picture_erweiterte_suche->setGeometry(forms::twipsRect(120, 540, 9000, 660));
    pfi::beschriftung(Picture_erweiterte_suche, QStringLiteral("Mitarbeiter"), 0, 0, 2800);
    txt_Mitarbeiter->setGeometry(forms::twipsRect(0, 280, 2800, 315));
    pfi::beschriftung(Picture_erweiterte_suche, QStringLiteral("Artikel Bezeichnung"), 2940, 0,
                      3600);
    txt_Artikel_Bez->setGeometry(forms::twipsRect(2940, 280, 3600, 315));
    pfi::beschriftung(Picture_erweiterte_suche, QStringLiteral("Artikel ID"), 6680, 0, 1800);
    txt_Artikel->setGeometry(forms::twipsRect(6680, 280, 1800, 315));

    const char *optionen[3] = {
        "Zeige nur Datensätze mit Differenzen zw. ALT und NEU Bestand",
        "Zeige nur Datensätze mit Differenzen zw. ALT und NEU Bestand im Ziellager",
        "Keine Filterung nach Differenzen vornehmen"};
    // Maps an option's index to its row on the form: option 2 sits at 1260, option 0 at 1540 and
    // option 1 at 1820. The index itself goes into the filter as differenz, so move an option by
    // changing this table and not by renumbering the options.
    const int zeile_von[3] = {1, 2, 0}; // shown in the order (2), (0), (1)
    for (int i = 0; i < 3; ++i) {
        Option_zeige_nur_fehler[i] = new QRadioButton(QString::fromUtf8(optionen[i]), this);
        Option_zeige_nur_fehler[i]->setObjectName(
            QStringLiteral("Option_zeige_nur_fehler(%1)").arg(i));
        Option_zeige_nur_fehler[i]->setGeometry(
            forms::twipsRect(120, 1260 + zeile_von[i] * 280, 8000, 255));
        forms::onClick(Option_zeige_nur_fehler[i], this, [this] { protokoll_liste_laden(); });
    }
    // One option has to be checked before the first load, because filter() sets differenz only
    // from a checked button.
    Option_zeige_nur_fehler[2]->setChecked(true);
    cmd_alle_artikel_anzeigen->setGeometry(forms::twipsRect(9300, 540, 4700, 375));
    cmd_suche_akt->setGeometry(forms::twipsRect(9300, 1000, 1500, 375));
    cmd_csv_export->setGeometry(forms::twipsRect(10900, 1000, 1500, 375));
    cmd_leschen_aktuell_angezeigte_Bestandaenderungen->setGeometry(
        forms::twipsRect(12500, 1000, 1500, 375));
    cmd_leschen_aktuell_angezeigte_Bestandaenderungen->setToolTip(
        QStringLiteral("ALLE ANGEZEIGTEN Datensätze löschen (ausser manuell geänderte Bestände in "
                       "Artikelverwaltung und durch Inventur)"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 2160, 13900, 4500));
    Label_Best_Verlauf->setGeometry(forms::twipsRect(120, 6740, 13000, 255));
    RMChart_Bestand_Verlauf->setGeometry(forms::twipsRect(120, 7000, 5400, 2175));

    for (QLineEdit *box : {txt_Mitarbeiter, txt_Artikel_Bez, txt_Artikel})
        forms::onChange(box, this, [this] { protokoll_filter_setzen(); });
    forms::onClick(cmd_alle_artikel_anzeigen, this, [this] { cmd_alle_artikel_anzeigen_Click(); });
    forms::onClick(cmd_suche_akt, this, [this] { protokoll_liste_laden(); });
    forms::onClick(cmd_csv_export, this, [this] { cmd_csv_export_Click(); });
    forms::onClick(cmd_leschen_aktuell_angezeigte_Bestandaenderungen, this,
                   [this] { cmd_leschen_Click(); });
    // Column 1 of the log query holds the article id. While laedt_ is set the marked article stays
    // as it was, but the chart is still redrawn for whatever row the grid is on.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this](int, int) {
        const int z = quelle_->position();
        if (!laedt_ && z >= 0 && z < quelle_->rowCount())
            ARTIKEL_ID_markiert = quelle_->value(z, 1).toLongLong();
        verlauf_markierter_artikel_zeigen();
    });
}

void Bestand_protokoll::Form_Load()
{
    // No row counts as marked until the user moves in the grid; until then the clean-up falls back
    // to ARTIKEL_ID_Nr.
    ARTIKEL_ID_markiert = 0;
    inventur::umgebung_taskmanager(fenstername);
}

void Bestand_protokoll::paintEvent(QPaintEvent *)
{
    lagerfenster::grauverlauf_malen(this);
}

void Bestand_protokoll::beim_ersten_zeigen()
{
    // Decided here and not in the constructor, because the opener sets ARTIKEL_ID_Nr on the
    // finished object. With an id of 57 the text filters are hidden and only that article is
    // listed; with 0 they are shown.
    Picture_erweiterte_suche->setVisible(ARTIKEL_ID_Nr <= 0);
    cmd_alle_artikel_anzeigen->setVisible(true);
    protokoll_liste_laden();
}

void Bestand_protokoll::Form_Unload(bool &)
{
    inventur::umgebung_task_kill(fenstername);
}

// Reads the widgets afresh at each call, so a change in the form takes effect at the next list,
// export or clean-up without any further step.
bestandsprotokoll::Filter Bestand_protokoll::filter() const
{
    bestandsprotokoll::Filter f;
    f.artikel_id = ARTIKEL_ID_Nr;
    f.mitarbeiter = txt_Mitarbeiter->text();
    f.artikel_bezeichnung = txt_Artikel_Bez->text();
    f.artikel = txt_Artikel->text();
    for (int i = 0; i < 3; ++i)
        if (Option_zeige_nur_fehler[i]->isChecked())
            f.differenz = i;
    return f;
}

void Bestand_protokoll::protokoll_filter_setzen()
{
    // Typing in a text box leaves the single-article view. The id has to be cleared before the
    // reload, since filter() copies it into the query.
    ARTIKEL_ID_Nr = 0;
    protokoll_liste_laden();
}

// Runs the query on its own connection and binds the result. After an error the user gets a
// message and the method returns before the widths and the chart are touched.
void Bestand_protokoll::protokoll_liste_laden()
{
    const bestandsprotokoll::Abfrage a = bestandsprotokoll::liste(filter());
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        laedt_ = true;
        quelle_->setRecordset(c.Execute(a.sql, a.werte));
        grdDataGrid->setRecordSource(quelle_);
        laedt_ = false;
    } catch (const ado::Error &e) {
        // Has to be reset on the error path too; if it stayed set, later row changes would no
        // longer mark an article.
        laedt_ = false;
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".protokoll_liste_laden"));
        forms::MsgBox(QStringLiteral("Die Liste konnte nicht korrekt geladen werden aufgrund "
                                     "folgenden Fehler: ")
                      + e.description);
        return;
    }
    // One width per column, multiplied by 15 for the grid, so 30 becomes 450. The 11 in the loop
    // must match the length of this table; the test on fieldCount() covers a query with fewer
    // columns.
    const int breiten[] = {0, 30, 120, 70, 60, 60, 60, 60, 70, 100, 160};
    for (int i = 0; i < 11 && i < quelle_->fieldCount(); ++i)
        grdDataGrid->setColWidth(i, breiten[i] * 15);
    artikel::fensterbau::spalten_einpassen(grdDataGrid, 0);
    verlauf_markierter_artikel_zeigen();
}

// Goes by the position of quelle_, not by ARTIKEL_ID_markiert, so the chart also follows the row
// that a reload lands on. Without a valid row it asks for article 0 and the caption ends without a
// name.
void Bestand_protokoll::verlauf_markierter_artikel_zeigen()
{
    const int z = quelle_->position();
    const bool zeile = z >= 0 && z < quelle_->rowCount();
    const qint64 artikel = zeile ? quelle_->value(z, 1).toLongLong() : 0;
    artikel::Bestandsverlauf v;
    try {
        v = artikel::bestandsverlauf_lesen(artikel, std::nullopt);
    } catch (const ado::Error &) {
        // Leaves before Reset(), so after a database error the previous chart and its caption stay
        // on screen.
        return;
    }
    chart::RMChart &c = *RMChart_Bestand_Verlauf;
    // Each call adds a region, axes and a series anew, so what the last call built is cleared
    // first.
    c.Reset();
    c.SetProperties({360, 145, 0, {}, QStringLiteral("Tahoma")});
    chart::Region &r = c.AddRegion({5, 5, -5, -5, {}});
    r.AddGrid({0, true});
    chart::DataAxisSettings achse;
    achse.maximum = v.achse;
    achse.textColor = 0xFF000000;
    achse.lineColor = 0xFF000000;
    r.AddDataAxis(achse);
    chart::LabelAxisSettings beschriftung;
    beschriftung.textColor = 0xFF000000;
    beschriftung.lineColor = 0xFF000000;
    r.AddLabelAxis(beschriftung);
    chart::SeriesSettings reihe;
    reihe.data = v.daten;
    r.AddLineSeries(reihe);
    c.Draw();
    Label_Best_Verlauf->setText(QStringLiteral("Bestandverlauf für akt. Artikel ")
                                + (zeile ? quelle_->value(z, 2).toString() : QString()));
}

void Bestand_protokoll::cmd_alle_artikel_anzeigen_Click()
{
    // Both ids are cleared: the first opens the list to all articles, the second keeps a later
    // clean-up from aiming at the row marked in the previous view.
    ARTIKEL_ID_Nr = 0;
    ARTIKEL_ID_markiert = 0;
    Picture_erweiterte_suche->setVisible(true);
    cmd_alle_artikel_anzeigen->setVisible(false);
    protokoll_liste_laden();
}

void Bestand_protokoll::cmd_csv_export_Click()
{
    // The query is fixed at the moment of the click and copied into the function below, which
    // opens its own connection when the export calls it.
    const bestandsprotokoll::Abfrage a = bestandsprotokoll::liste(filter());
    Public::csv_exportieren(
        [a] {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            return c.Execute(a.sql, a.werte);
        },
        fenstername, QStringLiteral("Bestandsprotokoll"));
}

void Bestand_protokoll::cmd_leschen_Click()
{
    // Deleting log rows loses the record of stock changes: only with the right for the
    // database's upkeep.
    if (!inventur::recht(QStringLiteral("PW_DB_Tools")))
        return;
    if (forms::MsgBox(QStringLiteral("Wirklich fortfahren (Manuelle Bestandsveränderungen in "
                                     "Artikelverwaltung und durch Inventur Korrekturen werden "
                                     "nicht bereinigt)???"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    // The marked row wins over the opener's article: marked 12 with opener 57 gives 12, marked 0
    // with opener 57 gives 57. If both are 0 the clean-up covers all listed articles, which is why
    // a second question follows.
    const qint64 artikel = ARTIKEL_ID_markiert > 0 ? ARTIKEL_ID_markiert : ARTIKEL_ID_Nr;
    if (artikel <= 0
        && forms::MsgBox(QStringLiteral("Es wurde kein einzelner Artikel gewählt. Es werden alle "
                                        "Bestandsprotokollierungen von ALLEN angezeigten Artikeln "
                                        "gelöscht. Wirklich fortfahren???  (Manuelle "
                                        "Bestandsveränderungen in Artikelverwaltung und durch "
                                        "Inventur Korrekturen werden nicht bereinigt)"),
                         forms::vbYesNo)
            != forms::vbYes)
        return;
    try {
        bestandsprotokoll::bereinigen(filter(), artikel);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".cmd_leschen"));
        forms::MsgBox(QStringLiteral("Das Bestandsprotokoll konnte nicht bereinigt werden: ")
                          + e.description,
                      forms::vbExclamation);
    }
    // Cleared after a failure as well. The reload below does not mark a row, because laedt_ is set
    // while it binds, so the next clean-up needs a new choice of row or goes by ARTIKEL_ID_Nr.
    ARTIKEL_ID_markiert = 0;
    protokoll_liste_laden();
}
