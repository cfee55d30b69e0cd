#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/Seriendruck_Seitenauswahl.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/documents/serienrechnung.h"
#include "main/exchange/Datenexport_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {

// Lets window events run for a while, so that a cancel click between two invoices is seen.
void ereignisse_abwarten(int ms)
{
    const QDeadlineTimer ende(ms);
    do {
        forms::DoEvents();
        if (!ende.hasExpired())
            QThread::msleep(10);
    } while (!ende.hasExpired());
}

} // namespace

void Rechnungsverwaltung::seriendruck_anlegen()
{
    using artikel::fensterbau::knopf;
    cmd_serien_rechnung_druck = knopf(this, "cmd_serien_rechnung_druck",
                                      QStringLiteral("Seriendruck"), 8900, 7550, 2850, 450);
    cmd_serien_rechnung_druck->setToolTip(
        QStringLiteral("Die Rechnung für ALLE angezeigten Datensätze erstellen (falls noch nicht "
                       "erstellt) und drucken"));
    cmd_seriendruck_abbrechen = knopf(this, "cmd_seriendruck_abbrechen",
                                      QStringLiteral("Abbrechen"), 8900, 7550, 2850, 450);
    cmd_seriendruck_abbrechen->setToolTip(QStringLiteral("Seriendruck abbrechen..."));
    cmd_seriendruck_abbrechen->hide();
    cmd_aktuellen_Artikel_oeffnen =
        knopf(this, "cmd_aktuellen_Artikel_oeffnen", QStringLiteral("Artikelverwaltung"), 11850,
              7550, 2850, 450);
    cmd_aktuellen_Artikel_oeffnen->setToolTip(QStringLiteral(
        "weitere Info's der aktuellen Artikelposition in der Artikelverwaltung öffnen"));
    cmd_aktuellen_Artikel_oeffnen->setEnabled(false);
    cd_export = knopf(Picture_DataGrid_Posten_Aktionen, "cd_export", QStringLiteral("Export"), 5280,
                      40, 1200, 375);
    cd_export->setToolTip(QStringLiteral("Die Positionen eines Rechnungsbereichs als CSV-Datei "
                                         "exportieren"));
    forms::onClick(cd_export, this,
                   [this] { Datenexport_work::rechnungsbereich_exportieren(akt_Rechnung_Nr()); });

    forms::onClick(cmd_serien_rechnung_druck, this, [this] { cmd_serien_rechnung_druck_Click(); });
    forms::onClick(cmd_seriendruck_abbrechen, this, [this] { cmd_seriendruck_abbrechen_Click(); });
    forms::onClick(cmd_aktuellen_Artikel_oeffnen, this,
                   [this] { cmd_aktuellen_Artikel_oeffnen_Click(); });
    // The button follows the article number of the current position.
    forms::on(DataGrid_Posten, &forms::DataGrid::RowColChange, this, [this] {
        const QModelIndex zelle = DataGrid_Posten->currentIndex();
        cmd_aktuellen_Artikel_oeffnen->setEnabled(
            DataGrid_Posten->model() && zelle.isValid()
            && !DataGrid_Posten->model()->index(zelle.row(), 2).data().toString().isEmpty());
    });
}

void Rechnungsverwaltung::cmd_aktuellen_Artikel_oeffnen_Click()
{
    QString artikel_nr;
    const QModelIndex zelle = DataGrid_Posten->currentIndex();
    if (DataGrid_Posten->recordSource() && DataGrid_Posten->model() && zelle.isValid())
        artikel_nr = DataGrid_Posten->model()->index(zelle.row(), 2).data().toString();
    belege::artikel_oeffnen(artikel_nr);
}

belege::Ausgabeergebnis Rechnungsverwaltung::rechnung_drucken_buchen()
{
    belege::Ausgabeauftrag a;
    a.nummer = akt_nr_;
    a.status = akt_status_;
    a.kunde = akt_ku_id_;
    a.formular = Formular->currentText();
    a.aktion = Combo_Report_Aktion->currentText();
    if (a.aktion == QLatin1String("Seriendruck") && !seriendruck_ordner.isEmpty()
        && !seriendruck_position.isEmpty()) {
        a.ordner = seriendruck_ordner;
        a.datei = seriendruck_position + QStringLiteral(".pdf");
    }
    const belege::Ausgabeergebnis e =
        belege::beleg_ausgeben_buchen(sorte_, a, Hauptfenster::AKT_MANDANT_ID);
    if (e.ausgegeben)
        Datenexport_work::rechnung_csv_export(a.nummer, a.nummer);
    return e;
}

void Rechnungsverwaltung::cmd_seriendruck_abbrechen_Click()
{
    cmd_seriendruck_abbrechen->hide();
}

void Rechnungsverwaltung::cmd_serien_rechnung_druck_Click()
{
    const int gedruckt = seriendruck_lauf();
    if (gedruckt > 0)
        forms::MsgBox(belege::seriendruck_meldung(gedruckt), forms::vbInformation);
}

int Rechnungsverwaltung::seriendruck_lauf()
{
    // Every way out puts the action, the buttons and the printer back.
    struct Laufende
    {
        Rechnungsverwaltung *w;
        QString aktion;
        QString drucker;
        bool umgeschaltet = false;
        ~Laufende()
        {
            artikel::fensterbau::waehlen(w->Combo_Report_Aktion, aktion);
            w->cmd_seriendruck_abbrechen->hide();
            w->cmd_serien_rechnung_druck->show();
            w->seriendruck_ordner.clear();
            w->seriendruck_position.clear();
            if (umgeschaltet)
                public_drucker_tools::drucker_zuruecksetzen(drucker);
        }
    } ende {this, Combo_Report_Aktion->currentText(), {}};
    artikel::fensterbau::waehlen(Combo_Report_Aktion, QStringLiteral("Seriendruck"));

    const int zeilen = liste()->rowCount();
    if (zeilen < 1)
        return 0;
    if (SSTab_LS_Status_Auswahl->currentIndex() == tab_offen
        && forms::MsgBox(QStringLiteral("Wollen Sie fortfahren mit dem Druck der offenen "
                                        "Rechnungen?\r\rDer Status bei offenen Rechnungen wird "
                                        "beim Druck automatisch auf erstellt gesetzt und dann der "
                                        "Umsatz gebucht!"),
                         forms::vbYesNo, QStringLiteral("Rechnungsdruck starten"))
            != forms::vbYes)
        return 0;
    cmd_seriendruck_abbrechen->move(cmd_serien_rechnung_druck->x(), cmd_seriendruck_abbrechen->y());
    cmd_seriendruck_abbrechen->show();
    cmd_serien_rechnung_druck->hide();

    seriendruck_von_seite = 0;
    seriendruck_bis_seite = 0;
    auto *seiten = forms::instance<Seriendruck_Seitenauswahl>();
    seiten->Zielfenster = fenstername;
    seiten->txt_von->setText(QStringLiteral("1"));
    seiten->txt_bis->setText(QString::number(zeilen));
    seiten->Show(forms::vbModal);
    if (forms::isInstanceLoaded<Seriendruck_Seitenauswahl>())
        forms::instance<Seriendruck_Seitenauswahl>()->Unload();
    if (!belege::seriendruck_bereich_gueltig(seriendruck_von_seite, seriendruck_bis_seite, zeilen))
        return 0;

    liste()->setPosition(0);
    seriendruck_ordner = belege::seriendruck_ordner(Hauptfenster::Global_Arbeitspfad,
                                                    Hauptfenster::lbl_computer_name, uhr::jetzt());
    Public::verzeichnis_anlegen(seriendruck_ordner);
    QDir().mkpath(seriendruck_ordner);

    const QString abschnitt = QStringLiteral("DataReport_") + Formular->currentText();
    ende.drucker = Public::standarddrucker_lesen(abschnitt);
    ende.umgeschaltet = true;
    if (!public_drucker_tools::drucker_umschalten(ende.drucker, abschnitt))
        return 0;

    belege::Serienschritte schritte;
    schritte.abgebrochen = [this] {
        forms::DoEvents();
        return cmd_seriendruck_abbrechen->isHidden();
    };
    schritte.zeile_waehlen = [this](int zeile) {
        liste()->setPosition(zeile - 1);
        seriendruck_position = QString::number(zeile);
        return akt_nr_;
    };
    schritte.drucken = [this](int) {
        const bool gedruckt = rechnung_drucken_buchen().ausgegeben;
        ereignisse_abwarten(200);
        return gedruckt;
    };
    const belege::Serienergebnis e =
        belege::serie_drucken(seriendruck_von_seite, seriendruck_bis_seite, schritte);
    if (!e.abgebrochen) {
        QDir ordner(seriendruck_ordner);
        for (const QString &pdf : ordner.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            ordner.remove(pdf);
        QDir().rmdir(seriendruck_ordner);
    }
    return e.gedruckt;
}
