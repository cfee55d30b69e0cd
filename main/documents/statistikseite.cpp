/*
 * Shows one year of documents as a table and a bar chart, and prints or copies that chart. The
 * constructor builds the widgets and connects them; choosing a year or, for invoices, a unit leads
 * to statistik_zeigen, which empties both views and fills them again from a fresh query. Nothing
 * is kept between two choices except the kind of document, so the texts in the two combo boxes are
 * the whole input. Printing and copying take the chart as it was last drawn.
 */
#include "main/documents/statistikseite.h"

#include "main/articles/artikeldruck.h"
#include "main/articles/artikelstatistik.h"
#include "main/articles/fensterbau.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/reports/fensterdruck.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/listview.h"
#include "platform/printing/printer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace belege {

using artikel::fensterbau::benannt;

// The page loads no figures while it is built; table and chart stay empty until a year is chosen.
// Picture_Statistik is the page itself, not a child widget.
Statistikseite::Statistikseite(QWidget *eltern, monatsstatistik::Belegart art)
    : QWidget(eltern)
    , Picture_Statistik(this)
    , Label_Zeitraum(benannt(new QLabel(QStringLiteral("Zeitraum:")), "Label_Zeitraum"))
    , Combo_Statistik_Auswahl(benannt(new forms::ComboBox, "Combo_Statistik_Auswahl"))
    , Combo_Statistik_Auswahl_Einheit(
          benannt(new forms::ComboBox, "Combo_Statistik_Auswahl_Einheit"))
    , Tabelle_Statistik(benannt(new forms::ListView, "Tabelle_Statistik"))
    , RMChartX1(benannt(new chart::RMChart, "RMChartX1"))
    , cmd_drucken(benannt(new QPushButton(QStringLiteral("Drucken")), "cmd_drucken"))
    , cmd_mail3_zwischenablage(
          benannt(new QPushButton(QStringLiteral("Diagramm kopieren")), "cmd_mail3_zwischenablage"))
    , art_(art)
{
    setObjectName(QStringLiteral("Picture_Statistik"));
    Combo_Statistik_Auswahl->setEditable(true);
    Combo_Statistik_Auswahl_Einheit->setEditable(true);
    for (const QString &j : monatsstatistik::jahreseintraege(art_, uhr::heute()))
        Combo_Statistik_Auswahl->AddItem(j);
    for (const char *e : {"brutto", "netto", "MwSt.", "Anzahl"})
        Combo_Statistik_Auswahl_Einheit->AddItem(QString::fromUtf8(e));
    {
        // Preselects the first year without a click signal, so the preselection alone starts no
        // query.
        const QSignalBlocker b(Combo_Statistik_Auswahl);
        Combo_Statistik_Auswahl->setListIndex(0);
    }
    // The first column has no title and width 0; the two visible ones take 1100 + 1300 = 2400 of
    // the table's 2700 twips.
    Tabelle_Statistik->ColumnHeaders.Add(QString(), 0);
    Tabelle_Statistik->ColumnHeaders.Add(QStringLiteral("Zeitraum"), 1100);
    Tabelle_Statistik->ColumnHeaders.Add(QStringLiteral("Euro"), 1300);
    cmd_drucken->setToolTip(QStringLiteral("Das Diagramm drucken"));
    cmd_mail3_zwischenablage->setToolTip(QStringLiteral("in Zwischenablage kopieren"));

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(Label_Zeitraum);
    kopf->addWidget(Combo_Statistik_Auswahl, 3);
    kopf->addWidget(Combo_Statistik_Auswahl_Einheit, 1);
    kopf->addStretch();
    kopf->addWidget(cmd_drucken);
    kopf->addWidget(cmd_mail3_zwischenablage);
    auto *inhalt = new QHBoxLayout;
    Tabelle_Statistik->setFixedWidth(forms::twips(2700));
    inhalt->addWidget(Tabelle_Statistik);
    inhalt->addWidget(RMChartX1, 1);
    // The widgets were created without a parent. Adding the rows to the layout installed on the
    // page makes the page their parent, so they are deleted with it.
    auto *seite = new QVBoxLayout(this);
    seite->addLayout(kopf);
    seite->addLayout(inhalt, 1);

    forms::onClick(Combo_Statistik_Auswahl, this, [this] { Combo_Statistik_Auswahl_Click(); });
    if (art_ == monatsstatistik::Belegart::Rechnung)
        forms::onClick(Combo_Statistik_Auswahl_Einheit, this,
                       [this] { Combo_Statistik_Auswahl_Einheit_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_mail3_zwischenablage, this,
                   [this] { artikel::grafik_in_zwischenablage(*RMChartX1); });
}

void Statistikseite::Combo_Statistik_Auswahl_Click()
{
    if (Combo_Statistik_Auswahl_Einheit->currentText().isEmpty()) {
        // Without the blocker, setting the unit could trigger its own click handler and query the
        // same year twice for an invoice page.
        const QSignalBlocker b(Combo_Statistik_Auswahl_Einheit);
        Combo_Statistik_Auswahl_Einheit->setListIndex(0);
    }
    statistik_zeigen();
}

void Statistikseite::Combo_Statistik_Auswahl_Einheit_Click()
{
    statistik_zeigen();
}

void Statistikseite::statistik_zeigen()
{
    // Both views are emptied before anything can fail, so no early return leaves the figures of
    // the previous year beside the new selection.
    Tabelle_Statistik->ListItems.Clear();
    RMChartX1->Reset();
    // The box is editable, so its text need not be one of the listed entries. It is turned back
    // into a year with the same kind and clock that made the entries; text that gives no year ends
    // with an empty chart and no message.
    const std::optional<int> jahr = monatsstatistik::jahr_des_eintrags(
        art_, Combo_Statistik_Auswahl->currentText(), uhr::heute());
    if (!jahr) {
        RMChartX1->Draw();
        return;
    }
    const monatsstatistik::Belegstatistik s = monatsstatistik::belegstatistik(
        art_, *jahr, Combo_Statistik_Auswahl_Einheit->currentText(), Hauptfenster::AKT_MANDANT_ID);
    if (!s.fehler.isEmpty()) {
        // Drawn before the message, so the page already shows the emptied chart while the user
        // reads it.
        RMChartX1->Draw();
        forms::MsgBox(artikel::statistik_fehler_text(s.fehler), forms::vbExclamation,
                      QStringLiteral("Statistik"));
        return;
    }
    monatsstatistik::belegstatistik_zeigen(art_, s, *Tabelle_Statistik, *RMChartX1);
}

void Statistikseite::cmd_drucken_Click()
{
    // An empty name means that no printer was chosen; the method then ends without a message.
    const QString drucker = forms::dialogs().printer(printing::defaultPrinterName());
    if (drucker.isEmpty())
        return;
    try {
        berichte::grafik_drucken(*RMChartX1, drucker);
    } catch (const printing::PrintError &e) {
        forms::MsgBox(QStringLiteral("Das Diagramm konnte nicht gedruckt werden.\r\r")
                          + e.description,
                      forms::vbExclamation, QStringLiteral("Drucken"));
    }
}

} // namespace belege
