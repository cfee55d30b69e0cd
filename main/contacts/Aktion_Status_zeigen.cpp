/*
 * Shows the action log of one customer, or of all for ID 0, in a bound grid and lets the user
 * print or delete what is listed. The buttons and fuer_kunde_zeigen set Ku_ID and then call
 * aktion_status_liste_laden, which builds the query, keeps it in abfrage_ and hands the result to
 * quelle_. The grid, gezeigte_ids and the column widths read from quelle_, and the report reuses
 * abfrage_, so deletion and printing follow the list on screen. A change of Ku_ID has no effect on
 * the list until it is loaded again.
 */
#include "main/contacts/Aktion_Status_zeigen.h"

#include "main/contacts/aktion_status.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/reports/DataReport_Aktion_Status_001.h"
#include "platform/text/vb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Names the widget and hands it back with its own type, so the constructor's initializer list can
// create, name and store it in one expression.
template<class W> W *benannt(W *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, int links, int oben,
                     int breite)
{
    auto *l = benannt(new QLabel(text, eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

// The list shows the time stamp under a heading the user reads, not under its column name.
class Aktionsquelle : public forms::RecordsetSource
{
public:
    using forms::RecordsetSource::RecordsetSource;
    // Field 1 is the time stamp; the other fields keep the name the recordset gives them.
    QString fieldName(int field) const override
    {
        return field == 1 ? QStringLiteral("Datum") : forms::RecordsetSource::fieldName(field);
    }
};

} // namespace

// Builds and wires the window without touching the database. The widgets are children of the
// window and are deleted with it; quelle_ starts with an empty recordset until Form_Load fills it.
Aktion_Status_zeigen::Aktion_Status_zeigen()
    : Menu_oben(benannt(new QLabel(this), "Menu_oben"))
    , Label0(beschriftung(this, "Label(0)", QStringLiteral("Re. Nr."), 120, 240, 600))
    , Label1(beschriftung(this, "Label(1)", QStringLiteral("Ku ID"), 120, 480, 600))
    , txt_Suchstring_Re_Nr(
          beschriftung(this, "txt_Suchstring_Re_Nr", QStringLiteral("-"), 720, 240, 1000))
    , txt_Suchstring_KU_ID(
          beschriftung(this, "txt_Suchstring_KU_ID", QStringLiteral("0"), 720, 480, 1000))
    , Command1(benannt(new QPushButton(QStringLiteral("alle anzeigen"), this), "Command1"))
    , cmd_aktuellen_Kunde_Rechnung_anzeigen(
          benannt(new QPushButton(QStringLiteral("akt. Ku ID / Re.Nr. zeigen"), this),
                  "cmd_aktuellen_Kunde_Rechnung_anzeigen"))
    , cmd_druck_report(benannt(new QPushButton(this), "cmd_druck_report"))
    , cmd_loesche_DS(benannt(new QPushButton(this), "cmd_loesche_DS"))
    , lbl_Aktion_Status_Protokoll(beschriftung(
          this, "lbl_Aktion_Status_Protokoll",
          QStringLiteral("Protokollierung derzeit nicht in den Programmeinstellungen aktiviert"),
          7080, 240, 3060))
    , grdDataGrid(benannt(new forms::DataGrid(this), "grdDataGrid"))
    , quelle_(new Aktionsquelle({}, this))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Aktion Status"));
    resize(forms::twips(10380), forms::twips(6000));
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 10380, 180));
    Command1->setGeometry(forms::twipsRect(1800, 240, 1455, 375));
    cmd_aktuellen_Kunde_Rechnung_anzeigen->setGeometry(forms::twipsRect(3360, 240, 2055, 375));
    cmd_druck_report->setGeometry(forms::twipsRect(5520, 240, 495, 495));
    cmd_druck_report->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_druck_report->setToolTip(QStringLiteral("Bericht Drucken"));
    cmd_loesche_DS->setGeometry(forms::twipsRect(6120, 240, 495, 495));
    cmd_loesche_DS->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    cmd_loesche_DS->setToolTip(QStringLiteral("löschen"));
    lbl_Aktion_Status_Protokoll->setWordWrap(true);
    lbl_Aktion_Status_Protokoll->setGeometry(forms::twipsRect(7080, 240, 3060, 1200));
    QPalette rot = lbl_Aktion_Status_Protokoll->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    lbl_Aktion_Status_Protokoll->setPalette(rot);
    grdDataGrid->setGeometry(forms::twipsRect(120, 1680, 10140, 4220));

    forms::onClick(Command1, this, [this] { Command1_Click(); });
    forms::onClick(cmd_aktuellen_Kunde_Rechnung_anzeigen, this,
                   [this] { cmd_aktuellen_Kunde_Rechnung_anzeigen_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_druck_report, this, [this] { cmd_druck_report_Click(); });
}

Aktion_Status_zeigen *Aktion_Status_zeigen::fuer_kunde_zeigen(qint64 ku_id)
{
    // Must be asked before forms::instance, which loads the window when there is none; afterwards
    // the answer would be true in both cases.
    const bool offen = forms::isInstanceLoaded<Aktion_Status_zeigen>();
    // The first touch loads the window, which lists the customer it is opened for.
    erster_kunde_ = ku_id;
    auto *f = forms::instance<Aktion_Status_zeigen>();
    f->Ku_ID = ku_id;
    // Form_Load does not run again for a window that is already open, so its label and list are
    // brought up to date here. A new window has done both while loading, from erster_kunde_.
    if (offen) {
        f->txt_Suchstring_KU_ID->setText(QString::number(ku_id));
        f->aktion_status_liste_laden();
    }
    f->Show();
    f->container()->raise();
    f->activateWindow();
    return f;
}

// Takes the customer from the static erster_kunde_, because the window is created without
// arguments. The labels are filled before the list is loaded, and they are what
// cmd_aktuellen_Kunde_Rechnung_anzeigen_Click reads later.
void Aktion_Status_zeigen::Form_Load()
{
    if (kontakte::umgebung().skin)
        Public::bild_einpassen(
            Menu_oben, kontakte::umgebung().skin() + QStringLiteral("vexa_background_menu.jpg"),
            true);
    Ku_ID = erster_kunde_;
    // The red notice shows just while logging is switched off, to explain why no new lines appear.
    lbl_Aktion_Status_Protokoll->setVisible(!Modul_Aktion_Status::protokoll_eingeschaltet());
    txt_Suchstring_KU_ID->setText(QString::number(Ku_ID));
    txt_Suchstring_Re_Nr->setText(QString::number(re_nr_));
    aktion_status_liste_laden();
}

// Loads the list for Ku_ID and keeps the query as a member, since the report is filled from it
// later. On a database error the message is logged and shown, the statement replaces the
// clipboard's content and the column widths are left alone.
void Aktion_Status_zeigen::aktion_status_liste_laden()
{
    abfrage_ = aktion_status_liste::liste(Ku_ID);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        quelle_->setRecordset(v.Execute(abfrage_.sql, abfrage_.werte));
        grdDataGrid->setRecordSource(quelle_);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".aktion_status_liste_laden"));
        QGuiApplication::clipboard()->setText(abfrage_.sql);
        forms::MsgBox(e.description, forms::vbOKOnly);
        return;
    }
    groessen_anpassen();
}

// Reads the IDs from column 0 of the loaded rows, not from a new query. An action logged after the
// list was loaded is therefore not among them.
QVector<qint64> Aktion_Status_zeigen::gezeigte_ids() const
{
    QVector<qint64> ids;
    for (int z = 0; z < quelle_->rowCount(); ++z)
        ids << quelle_->value(z, 0).toLongLong();
    return ids;
}

void Aktion_Status_zeigen::groessen_anpassen()
{
    Menu_oben->setGeometry(0, 0, width(), Menu_oben->height());
    // The grid reaches from its top edge to 100 twips above the lower border. A window too low for
    // that leaves its size unchanged instead of giving it a negative height.
    const int hoehe = height() - grdDataGrid->y() - forms::twips(100);
    if (hoehe > 0)
        grdDataGrid->setGeometry(grdDataGrid->x(), grdDataGrid->y(), width() - grdDataGrid->x(),
                                 hoehe);
    // Width 0 hides the ID column, which must stay in the query because gezeigte_ids reads it. The
    // second bound of the loop covers a source that has no fields yet.
    const int breiten[] = {0, 2000, 3000, 5000};
    for (int i = 0; i < 4 && i < quelle_->fieldCount(); ++i)
        grdDataGrid->setColWidth(i, breiten[i]);
}

void Aktion_Status_zeigen::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    groessen_anpassen();
}

// Lists all customers. The labels keep the customer they showed, so the neighbouring button can go
// back to that customer.
void Aktion_Status_zeigen::Command1_Click()
{
    Ku_ID = 0;
    re_nr_ = 0;
    aktion_status_liste_laden();
}

// Returns from the full list to the customer still named in the label; the label text is the
// source here, because Ku_ID may be 0 by now.
void Aktion_Status_zeigen::cmd_aktuellen_Kunde_Rechnung_anzeigen_Click()
{
    Ku_ID = static_cast<qint64>(text::Val(txt_Suchstring_KU_ID->text()));
    re_nr_ = static_cast<qint16>(text::Val(txt_Suchstring_Re_Nr->text()));
    aktion_status_liste_laden();
}

void Aktion_Status_zeigen::cmd_loesche_DS_Click()
{
    if (forms::MsgBox(QStringLiteral("Sollen alle sichtbaren Datensätze wirklich unwiederruflich "
                                     "gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // Exactly the listed lines: never those of other customers or ones the list does not show.
    const QString fehler = aktion_status_liste::zeilen_loeschen(gezeigte_ids());
    if (!fehler.isEmpty())
        forms::MsgBox(QStringLiteral("Die angezeigten Aktionen konnten nicht gelöscht werden. Es "
                                     "wurde nichts gelöscht.\r\r")
                          + fehler,
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Löschen"));
    // Pending events are handled before the reload. The list is loaded again after a failed
    // deletion too, so it shows what is really stored.
    forms::DoEvents();
    aktion_status_liste_laden();
}

// Fills the report with the customer and the query of the last load. It is shown, without blocking
// this window, if bericht_fuellen reports success.
void Aktion_Status_zeigen::cmd_druck_report_Click()
{
    auto *bericht = forms::instance<DataReport_Aktion_Status_001>();
    if (aktion_status_liste::bericht_fuellen(*bericht, Ku_ID, Hauptfenster::AKT_MANDANT_ID,
                                             abfrage_, uhr::heute()))
        bericht->Show(forms::vbModeless);
}
