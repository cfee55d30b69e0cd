/*
 * Lays out one customer's purchase statistics and refills them when the year or the unit changes.
 * Both combo handlers and anzeigen() end in statistik_zeigen(), which empties the two lists, reads
 * the figures with kunden_statistik() and hands them on to be shown. The customer is asked for
 * through the callbacks of Kunde at each run, so no ID is kept here that could go stale. An event
 * filter on the page calls einpassen() to keep the size in step.
 */
#include "main/customers/kundenstatistik_bereich.h"

#include "main/articles/artikeldruck.h"
#include "main/articles/artikelstatistik.h"
#include "main/articles/fensterbau.h"
#include "main/core/programmwerte.h"
#include "main/customers/kundendruck.h"
#include "main/customers/kundenexport.h"
#include "main/customers/kundenstatistik.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/listview.h"

#include <QEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace kunden {

namespace {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

// Left edge and width, in twips, are matched by hand: 2000 + 1000 ends at 3000 and the next button
// starts at 3060.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, int links, int breite)
{
    auto *b = benannt(new QPushButton(text, eltern), name);
    b->setGeometry(forms::twipsRect(links, 45, breite, 345));
    return b;
}

// The list is made without a parent; addTab() in the constructor hands it to the tab widget, which
// then owns it.
forms::ListView *liste(const char *name, const std::vector<std::pair<QString, int>> &spalten)
{
    auto *l = benannt(new forms::ListView, name);
    for (const auto &[titel, breite] : spalten)
        l->ColumnHeaders.Add(titel, breite);
    return l;
}

} // namespace

Statistikbereich::Statistikbereich(QWidget *eltern, forms::ComboBox *jahr, Kunde kunde)
    : QWidget(eltern)
    , Combo_Statistik_Auswahl(jahr)
    , Combo_Statistik_Auswahl_Einheit(
          benannt(new forms::ComboBox(this), "Combo_Statistik_Auswahl_Einheit"))
    , SSTab_Statistik_Ansicht(benannt(new QTabWidget(this), "SSTab_Statistik_Ansicht"))
    , RMChartX1(benannt(new chart::RMChart, "RMChartX1"))
    , Tabelle_Statistik(liste(
          "Tabelle_Statistik",
          {{QString(), 0}, {QStringLiteral("Zeitraum"), 1200}, {QStringLiteral("Summe"), 1600}}))
    , ListView_Statistik_Detail(liste("ListView_Statistik_Detail",
                                      {{QString(), 0},
                                       {QStringLiteral("Brutto"), 1100},
                                       {QStringLiteral("Netto"), 1100},
                                       {QStringLiteral("MwSt."), 1000},
                                       {QStringLiteral("Datum"), 1200},
                                       {QStringLiteral("Zeit"), 1000},
                                       {QStringLiteral("Artikel"), 4000}}))
    , cmd_drucken(knopf(this, "cmd_drucken", QStringLiteral("Drucken"), 2000, 1000))
    , cmd_export_KundenVerk_to_csv(
          knopf(this, "cmd_export_KundenVerk_to_csv", QStringLiteral("csv Export"), 3060, 1100))
    , cmd_mail3_zwischenablage(
          knopf(this, "cmd_mail3_zwischenablage", QStringLiteral("Diagramm kopieren"), 4220, 1700))
    , seite_(eltern->parentWidget() ? eltern->parentWidget() : eltern)
    , kunde_(std::move(kunde))
{
    setObjectName(QStringLiteral("Statistikbereich"));
    setGeometry(forms::twipsRect(3300, 0, 10700, 7250));
    beschriftung(this, QStringLiteral("Einheit"), 0, 90, 600);
    Combo_Statistik_Auswahl_Einheit->setGeometry(forms::twipsRect(650, 60, 1200, 315));
    for (const QString &e : monatsstatistik::einheiten())
        Combo_Statistik_Auswahl_Einheit->AddItem(e);
    cmd_drucken->setToolTip(QStringLiteral("Die Einkäufe des Kunden drucken"));
    cmd_export_KundenVerk_to_csv->setToolTip(
        QStringLiteral("Die Einkäufe des Jahres als CSV-Datei speichern"));
    cmd_mail3_zwischenablage->setToolTip(QStringLiteral("in Zwischenablage kopieren"));

    SSTab_Statistik_Ansicht->setGeometry(forms::twipsRect(0, 480, 10700, 6770));
    SSTab_Statistik_Ansicht->addTab(RMChartX1, QStringLiteral("Einkäufe Monat (Diagramm)"));
    SSTab_Statistik_Ansicht->addTab(Tabelle_Statistik, QStringLiteral("Einkäufe Monat (Liste)"));
    SSTab_Statistik_Ansicht->addTab(ListView_Statistik_Detail,
                                    QStringLiteral("Einzelliste - Einkäufe"));

    // Installed once the tab widget exists, because einpassen() resizes it. The direct call fits
    // the area to the size the page already has, for which no event need come.
    seite_->installEventFilter(this);
    einpassen();

    // Connected after the units were added, so filling the combo box cannot start a query.
    forms::onClick(Combo_Statistik_Auswahl, this, [this] { Combo_Statistik_Auswahl_Click(); });
    forms::onClick(Combo_Statistik_Auswahl_Einheit, this,
                   [this] { Combo_Statistik_Auswahl_Einheit_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_export_KundenVerk_to_csv, this,
                   [this] { cmd_export_KundenVerk_to_csv_Click(); });
    forms::onClick(cmd_mail3_zwischenablage, this,
                   [this] { artikel::grafik_in_zwischenablage(*RMChartX1); });
}

bool Statistikbereich::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on in either case, so the page still handles its own resize.
    if (watched == seite_ && event->type() == QEvent::Resize)
        einpassen();
    return QWidget::eventFilter(watched, event);
}

void Statistikbereich::einpassen()
{
    // What the page shows of the panel the area stands on, right of the year and the name.
    const QWidget *panel = parentWidget();
    // The smaller of page and panel counts, less the 3300 twips left of the area and a margin of
    // 60: 15000 gives 11640. Below 7360 the width stays at 4000 and the area is cut off instead of
    // shrinking further.
    const int breite =
        std::max(forms::toTwips(std::min(seite_->width(), panel->width())) - 3300 - 60, 4000);
    const int hoehe =
        std::max(forms::toTwips(std::min(seite_->height(), panel->height())) - 60, 2000);
    resize(forms::twips(breite), forms::twips(hoehe));
    // 480 is the top of the tab widget set in the constructor; the two have to change together.
    SSTab_Statistik_Ansicht->resize(forms::twips(breite), forms::twips(hoehe - 480));
}

void Statistikbereich::anzeigen()
{
    Combo_Statistik_Auswahl_Click();
    SSTab_Statistik_Ansicht->setCurrentIndex(0);
}

void Statistikbereich::Combo_Statistik_Auswahl_Click()
{
    if (Combo_Statistik_Auswahl_Einheit->currentText().isEmpty()) {
        // Holds back the combo box's signals while entry 0 is set, so this choice starts no second
        // run besides the one below.
        const QSignalBlocker b(Combo_Statistik_Auswahl_Einheit);
        Combo_Statistik_Auswahl_Einheit->setListIndex(0);
    }
    statistik_zeigen();
}

void Statistikbereich::Combo_Statistik_Auswahl_Einheit_Click()
{
    statistik_zeigen();
}

void Statistikbereich::statistik_zeigen()
{
    // Emptied before any early return: kunden_statistik_zeigen() appends, and without a customer
    // no old rows may remain.
    Tabelle_Statistik->ListItems.Clear();
    ListView_Statistik_Detail->ListItems.Clear();
    const QString einheit = Combo_Statistik_Auswahl_Einheit->currentText();
    // Columns count from 1 here, so 3 is the one created as "Summe".
    Tabelle_Statistik->ColumnHeaders.setText(3,
                                             einheit.isEmpty() ? QStringLiteral("Summe") : einheit);
    // Without a shown customer (the window loading, an empty list) there is nothing to read.
    const qint64 id = kunde_.id ? kunde_.id() : 0;
    // 0 also stands for a missing callback, which is tested first because calling an empty
    // std::function throws.
    if (id <= 0) {
        RMChartX1->Reset();
        RMChartX1->Draw();
        return;
    }
    const std::optional<Kundenstatistik> s = kunden_statistik(
        Combo_Statistik_Auswahl->currentText(), einheit, id, Hauptfenster::AKT_MANDANT_ID);
    // A failed query arrives inside the run and is reported; a year text that names no year
    // arrives as nullopt and just leaves the lists empty.
    if (s && !s->fehler.isEmpty()) {
        forms::MsgBox(artikel::statistik_fehler_text(s->fehler), forms::vbExclamation,
                      QStringLiteral("Kundenstatistik"));
        return;
    }
    if (s)
        kunden_statistik_zeigen(*s, *Tabelle_Statistik, *ListView_Statistik_Detail, *RMChartX1);
}

void Statistikbereich::cmd_drucken_Click()
{
    einkaeufe_drucken(*RMChartX1, kunde_.id ? kunde_.id() : 0);
}

void Statistikbereich::cmd_export_KundenVerk_to_csv_Click()
{
    // Takes the rows standing in the list, without a new query.
    einkaeufe_csv_exportieren(*ListView_Statistik_Detail, kunde_.name ? kunde_.name() : QString());
}

} // namespace kunden
