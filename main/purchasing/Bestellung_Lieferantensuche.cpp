/*
 * Lists the suppliers in a grid and copies the one double-clicked into the purchase-order window.
 * The record source's position drives two hidden text fields, and the double click reads those
 * fields, not the grid, so they have to follow each change of row.
 */
#include "main/purchasing/Bestellung_Lieferantensuche.h"

#include "main/purchasing/Bestellung.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/purchasing/lieferantenliste.h"
#include "main/schema/pruef_module.h"

Bestellung_Lieferantensuche::Bestellung_Lieferantensuche()
    : grdDataGrid(new forms::DataGrid(this))
    , txtFields(this, QStringLiteral("txtFields"))
{
    setWindowTitle(QStringLiteral("Bestellung - Lieferantensuche"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(0, 0, 7200, 4800));
    resize(grdDataGrid->width(), grdDataGrid->height() + forms::twips(30));
    quelle_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(quelle_);
    // The bound fields: hidden, they follow the grid's current row.
    for (int i = 0; i < 2; ++i) {
        auto *feld = new QLineEdit(this);
        feld->hide();
        txtFields.add(i, feld);
    }
    // Connected before Form_Load fills the source, so row changes caused by loading arrive too.
    forms::on(quelle_.data(), &forms::RecordSource::positionChanged, this,
              [this] { zeile_zeigen(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { grdDataGrid_DblClick(); });
}

void Bestellung_Lieferantensuche::Form_Load()
{
    pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
    // The server password is never among the columns of a supplier list.
    lieferanten::Listenabfrage abfrage;
    // The order matters: zeile_zeigen reads column 0 as the ID and column 1 as the name, and the
    // widths below pair up with these columns.
    abfrage.spalten = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Ort"),
                       QStringLiteral("Tel1"), QStringLiteral("E_Mail")};
    // Width 0 keeps the ID out of sight while its value stays readable in the source.
    if (lieferanten::liste_fuellen(*quelle_, *grdDataGrid, abfrage, {},
                                   {0, 2400, 1800, 1500, 1500}))
        grdDataGrid->setToolTip(QString::number(quelle_->rowCount())
                                + QStringLiteral(" Datensätze vorhanden"));
    zeile_zeigen();
}

void Bestellung_Lieferantensuche::zeile_zeigen()
{
    // Without a current row both fields are emptied, so an earlier supplier cannot be taken over
    // by mistake.
    const bool zeile = quelle_ && quelle_->rowCount() > 0 && quelle_->position() >= 0;
    txtFields(0)->setText(zeile ? quelle_->value(quelle_->position(), 0).toString() : QString());
    txtFields(1)->setText(zeile ? quelle_->value(quelle_->position(), 1).toString() : QString());
}

void Bestellung_Lieferantensuche::grdDataGrid_DblClick()
{
    // An empty ID field reads as 0, which covers a double click in an empty list.
    if (Bestellung_Tools::zahl(txtFields(0)->text()) == 0) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return;
    }
    auto *bestellung = forms::instance<Bestellung>();
    bestellung->lbl_Bestellung_Lieferant_ID->setText(txtFields(0)->text());
    bestellung->lbl_Bestellung_Lieferant->setText(txtFields(1)->text());
    // Closes only after both labels are written, since the values come from this form's own
    // fields.
    Unload();
}
