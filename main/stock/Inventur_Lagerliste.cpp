/*
 * Runs a query handed over by the opener and shows its rows in a grid, from where they can be
 * reread, printed or exported. SQL_befehl, SQL_werte and lager must be set before the first show,
 * because neu_laden runs at that moment. Refreshing and printing share neu_laden, and
 * drucken_aktiv decides whether the report opens after the read. The CSV export bypasses the grid
 * and runs the same query again on its own connection.
 */
#include "main/stock/Inventur_Lagerliste.h"

#include "main/articles/fensterbau.h"
#include "main/core/auswahllisten.h"
#include "main/core/dateien.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/spaltentitel.h"
#include "main/core/verbindung.h"
#include "main/stock/Inventur.h"
#include "main/stock/inventur_berichte.h"

#include <QResizeEvent>

// The store is captured by value because the returned function outlives this call. The comparison
// ignores case, so bestand_lager_1 gets the store's heading too.
std::function<QString(const QString &feld)> lagerliste_titel(const QString &lager)
{
    return [lager](const QString &feld) {
        return feld.compare(QLatin1String("Bestand_Lager_1"), Qt::CaseInsensitive) == 0
            ? Public::lagerbestand_titel(lager)
            : Public::spaltentitel(feld);
    };
}

Inventur_Lagerliste::Inventur_Lagerliste()
    : grdDataGrid(artikel::fensterbau::benannt(new forms::DataGrid(this), "grdDataGrid"))
    , cmd_layout_neu_laden(artikel::fensterbau::benannt(
          new QPushButton(QStringLiteral("aktualisieren"), this), "cmd_layout_neu_laden"))
    , cmd_export_grid_to_csv(artikel::fensterbau::benannt(
          new QPushButton(QStringLiteral("csv Export"), this), "cmd_export_grid_to_csv"))
    , cmd_Inventur_Lagerliste_Drucken(artikel::fensterbau::benannt(
          new QPushButton(QStringLiteral("Inventur Lager Liste drucken"), this),
          "cmd_Inventur_Lagerliste_Drucken"))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setObjectName(QStringLiteral("Inventur_Lagerliste"));
    setWindowTitle(QStringLiteral("Lagerliste"));
    resize(forms::twips(8370), forms::twips(7000));
    // Minimum and maximum width are both 8370 twips, so the window changes only in height, which
    // resizeEvent passes on to the grid.
    setMinimumSize(forms::twips(8370), forms::twips(3000));
    setMaximumWidth(forms::twips(8370));
    cmd_layout_neu_laden->setGeometry(forms::twipsRect(120, 120, 1600, 375));
    cmd_layout_neu_laden->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    cmd_export_grid_to_csv->setGeometry(forms::twipsRect(1840, 120, 1600, 375));
    cmd_Inventur_Lagerliste_Drucken->setGeometry(forms::twipsRect(3560, 120, 3000, 375));
    grdDataGrid->setGeometry(forms::twipsRect(0, 600, 8370, 6400));
    forms::onClick(cmd_layout_neu_laden, this, [this] { neu_laden(); });
    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    forms::onClick(cmd_Inventur_Lagerliste_Drucken, this,
                   [this] { cmd_Inventur_Lagerliste_Drucken_Click(); });
}

void Inventur_Lagerliste::beim_ersten_zeigen()
{
    neu_laden();
}

void Inventur_Lagerliste::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The grid takes what is left below its top edge: a window 500 pixels high with the grid at 40
    // gives 460. A result of zero or less is skipped and the old height stays.
    const int hoehe = height() - grdDataGrid->y();
    if (hoehe > 0)
        grdDataGrid->setFixedHeight(hoehe);
}

void Inventur_Lagerliste::neu_laden()
{
    // A list that cannot be read (an archive not made yet) leaves the grid as it was.
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        quelle_->setRecordset(c.Execute(SQL_befehl, SQL_werte));
        grdDataGrid->setHeadings(lagerliste_titel(lager));
        grdDataGrid->setRecordSource(quelle_);
        artikel::fensterbau::geldspalten(grdDataGrid, {QStringLiteral("EK")}); // EK * Bestand
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("Inventur_Lagerliste.neu_laden"));
        // Leaving here also keeps a print request from opening the report on the rows of an
        // earlier read.
        return;
    }
    if (drucken_aktiv) {
        auto *bericht = forms::instance<datareport_Inventur_Lagerliste_001>();
        // The number and status of the inventory the stock-count window shows, while it is open.
        if (forms::isInstanceLoaded<Inventur>()) {
            const Inventur *inv = forms::instance<Inventur>();
            bericht->kopf_fuellen(inv->txt_Inventur_Nr->text(), inv->inventur_nr());
        }
        // The report gets the recordset just read for the grid, so both show the same rows.
        bericht->setDataSource(quelle_->recordset());
        bericht->Show();
    }
}

void Inventur_Lagerliste::cmd_Inventur_Lagerliste_Drucken_Click()
{
    // The flag is up only for this one call: printing rereads the rows first, and a later refresh
    // does not open the report again.
    drucken_aktiv = true;
    neu_laden();
    drucken_aktiv = false;
}

void Inventur_Lagerliste::cmd_export_grid_to_csv_Click()
{
    // Copies for the lambda, which then works without the window's members.
    const QString sql = SQL_befehl;
    const QVariantList werte = SQL_werte;
    Public::csv_zeilen_exportieren(
        [sql, werte]() -> std::optional<QStringList> {
            try {
                ado::Connection c;
                Public::verbindung_oeffnen(c, true);
                ado::Recordset r = c.Execute(sql, werte);
                QStringList zeilen;
                for (; !r.Eof(); r.MoveNext()) {
                    QStringList felder;
                    for (int i = 0; i < r.FieldCount(); ++i)
                        felder << Public::csv_feld(r.Fields(i).Value());
                    zeilen << felder.join(QLatin1Char(';'));
                }
                return zeilen;
            } catch (const ado::Error &f) {
                Public::fehler_protokollieren(f.number, f.description,
                                              QStringLiteral("Inventur_Lagerliste.csv"));
                // No value means that the read failed, whereas an empty list means a query without
                // rows.
                return std::nullopt;
            }
        },
        QStringLiteral("Inventur"), QStringLiteral("InventurErgebnis_Lager_Liste"), false);
}
