#include "main/documents/Zahlungseingaenge.h"

#include "main/articles/fensterbau.h"
#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/Zahlungseingang_buchen.h"
#include "main/documents/belegfenster_bau.h"
#include "main/documents/mahnung.h"
#include "main/documents/rechnung_fenster.h"
#include "main/documents/rechnung_posten.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "main/documents/zahlung_daten.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listenbreite.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <utility>

namespace belege {

namespace {

Zahlungsumgebung &zahlungsumgebung_ref()
{
    static Zahlungsumgebung u;
    return u;
}

} // namespace

void zahlungsumgebung_setzen(Zahlungsumgebung umgebung)
{
    zahlungsumgebung_ref() = std::move(umgebung);
}

const Zahlungsumgebung &zahlungsumgebung()
{
    return zahlungsumgebung_ref();
}

} // namespace belege

namespace {

using artikel::fensterbau::benannt;
using artikel::fensterbau::knopf;
using forms::twips;
using forms::twipsRect;

// Wide enough for their headings.
const QList<int> zahlungslistenbreiten = {0, 0, 0, 700, 800, 2200, 1600, 900, 1300, 1200, 1500};
const QList<int> zahlungspostenbreiten = {0,   600, 500, 1200, 1200, 2000, 600, 600,
                                          800, 800, 700, 700,  700,  700,  700, 1500};
const QString zahlung_auswahl_fehlt = QStringLiteral("Bitte erst eine gültige Rechnug auswählen.");

void zahlung_protokoll(const QString &text)
{
    Public::fehler_protokollieren(0, text, Zahlungseingaenge::fenstername, QStringLiteral("nein"));
}

QFont zahlung_fett(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

Zahlungseingaenge::Zahlungseingaenge()
    : txt_suchfeld(this, QStringLiteral("txt_suchfeld"))
    , txt_POSTEN_suchfeld(this, QStringLiteral("txt_POSTEN_suchfeld"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
{
    setObjectName(fenstername);
    setWindowTitle(fenstername);
    aufbauen();
    aufbauen_rechts();
    verdrahten();
    // The resize rule keeps the controls' places: the window is never narrower than its
    // rightmost control nor lower than the lowest beside the tabs; a smaller main window
    // scrolls it.
    int rechts = 0;
    int unten = 0;
    for (const QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w == Menu_oben || w->isWindow())
            continue;
        rechts = std::max(rechts, w->geometry().right() + 1);
        if (w != SSTab1)
            unten = std::max(unten, w->geometry().bottom() + 1);
    }
    setMinimumSize(rechts + twips(60), unten + twips(60));
}

Zahlungseingaenge::~Zahlungseingaenge() = default;

void Zahlungseingaenge::aufbauen()
{
    resize(twips(Public::Standard_Fenster_Breite), twips(Public::Standard_Fenster_Hoehe));
    Menu_oben = benannt(new QLabel(this), "Menu_oben");
    Menu_oben->setGeometry(twipsRect(0, 0, 14820, 450));
    Menu_oben->setScaledContents(true);

    SSTab1 = benannt(new QTabWidget(this), "SSTab1");
    SSTab1->setGeometry(twipsRect(100, 500, 8700, 8300));
    QWidget *seite =
        artikel::fensterbau::reiterseite(SSTab1, 0, QStringLiteral("Zahlungseingänge"));

    Picture_Hauptliste = belege::bau::tafel(seite, "Picture_Hauptliste", 60, 60, 8480, 3300);
    SSTab_LS_Status_Auswahl = benannt(new QTabBar(Picture_Hauptliste), "SSTab_LS_Status_Auswahl");
    for (const QString &t : belege::zahlungsstatus_tabs())
        SSTab_LS_Status_Auswahl->addTab(t);
    SSTab_LS_Status_Auswahl->setGeometry(twipsRect(60, 40, 6600, 345));
    Command_zurueck =
        knopf(Picture_Hauptliste, "Command_zurueck", QStringLiteral("<"), 7400, 40, 450, 345);
    Command_zurueck->setToolTip(QStringLiteral("vorherigen Artikel anzeigen..."));
    Command_weiter =
        knopf(Picture_Hauptliste, "Command_weiter", QStringLiteral(">"), 7900, 40, 450, 345);
    Command_weiter->setToolTip(QStringLiteral("nächsten Artikel anzeigen..."));
    belege::bau::suchfeldvorlage(Picture_Hauptliste, txt_suchfeld, 420);
    grdDataGrid = benannt(new forms::DataGrid(Picture_Hauptliste), "grdDataGrid");
    grdDataGrid->setGeometry(twipsRect(60, 720, 8360, 2520));
    liste_ = new forms::RecordsetSource({}, this);

    Picture_DataGrid_Posten_Aktionen =
        belege::bau::tafel(seite, "Picture_DataGrid_Posten_Aktionen", 60, 3410, 8480, 460);
    Combo_Report_Aktion = artikel::fensterbau::auswahlliste(Picture_DataGrid_Posten_Aktionen,
                                                            "Combo_Report_Aktion", 60, 70, 1900);
    forms::ganze_eintraege_zeigen(Combo_Report_Aktion);
    for (const char *aktion : {"anzeigen", "Direktdruck", "per E-Mail senden", "speichern unter...",
                               "in Dokument Ablage speichern"})
        Combo_Report_Aktion->AddItem(QString::fromUtf8(aktion));
    cmd_Zahlung_Status_gebucht =
        knopf(Picture_DataGrid_Posten_Aktionen, "cmd_Zahlung_Status_gebucht",
              QStringLiteral("Zahlung erhalten"), 2020, 40, 1700);
    cmd_Zahlung_Status_mahnung_1 =
        knopf(Picture_DataGrid_Posten_Aktionen, "cmd_Zahlung_Status_mahnung_1",
              QStringLiteral("1. Mahnung "), 3780, 40, 1250);
    cmd_Zahlung_Status_mahnung_2 =
        knopf(Picture_DataGrid_Posten_Aktionen, "cmd_Zahlung_Status_mahnung_2",
              QStringLiteral("2. Mahnung"), 5090, 40, 1250);
    cmd_Zahlung_Status_stornieren =
        knopf(Picture_DataGrid_Posten_Aktionen, "cmd_Zahlung_Status_stornieren",
              QStringLiteral("Zahlung stornieren"), 6400, 40, 2000);
    cmd_Zahlung_Status_stornieren->setToolTip(
        QStringLiteral("Nach erstellter Mahnung kann die Rechnung nach ausbleibender Zahlung oder "
                       "Retoure ggf. storniert werden."));
    for (QPushButton *b : {cmd_Zahlung_Status_gebucht, cmd_Zahlung_Status_mahnung_1,
                           cmd_Zahlung_Status_mahnung_2, cmd_Zahlung_Status_stornieren})
        b->setEnabled(false);

    Picture_Temp_Artikel_Liste =
        belege::bau::tafel(seite, "Picture_Temp_Artikel_Liste", 60, 3920, 8480, 3500);
    belege::bau::suchfeldvorlage(Picture_Temp_Artikel_Liste, txt_POSTEN_suchfeld, 60);
    DataGrid_Posten = benannt(new forms::DataGrid(Picture_Temp_Artikel_Liste), "DataGrid_Posten");
    DataGrid_Posten->setGeometry(twipsRect(60, 380, 8360, 3050));
    posten_ = new forms::RecordsetSource({}, this);

    cmd_aktuellen_Artikel_oeffnen = knopf(seite, "cmd_aktuellen_Artikel_oeffnen",
                                          QStringLiteral("Artikelverwaltung"), 60, 7470, 2000);
    cmd_aktuellen_Artikel_oeffnen->setToolTip(QStringLiteral(
        "weitere Info's der aktuellen Artikelposition in der Artikelverwaltung öffnen"));
    cmd_aktuellen_Artikel_oeffnen->setEnabled(false);
    belege::bau::bezeichnung(seite, "Label(7)", QStringLiteral("nicht bezahlte Rechnungen:"), 4300,
                             7530, 2600);
    lbl_Anzahl_nicht_bezahlte_Rechnungen = belege::bau::bezeichnung(
        seite, "lbl_Anzahl_nicht_bezahlte_Rechnungen", QStringLiteral("0"), 6950, 7530, 1400);
    lbl_Anzahl_nicht_bezahlte_Rechnungen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Zahlungseingaenge::aufbauen_rechts()
{
    // The search panel.
    Picture_Suche = belege::bau::tafel(this, "Picture(0)", 8900, 500, 5800, 2000);
    belege::bau::bezeichnung(Picture_Suche, "Label(9)", QStringLiteral("Kunde"), 120, 100, 2700);
    Combo_suche_in_Spalte =
        artikel::fensterbau::auswahlliste(Picture_Suche, "Combo_suche_in_Spalte", 120, 380, 2800);
    txt_Suchstring = benannt(new QLineEdit(Picture_Suche), "txt_Suchstring");
    txt_Suchstring->setGeometry(twipsRect(3000, 380, 2700, 315));
    Combo_suche_in_Spalte_Artikel_Rechnung = artikel::fensterbau::auswahlliste(
        Picture_Suche, "Combo_suche_in_Spalte_Artikel_Rechnung", 120, 780, 2800);
    txt_Suchstring_Artikel_Rechnung =
        benannt(new QLineEdit(Picture_Suche), "txt_Suchstring_Artikel_Rechnung");
    txt_Suchstring_Artikel_Rechnung->setGeometry(twipsRect(3000, 780, 2700, 315));
    Check_Verkauf_Datum = benannt(new QCheckBox(QStringLiteral("Zahlungsziel"), Picture_Suche),
                                  "Check_Verkauf_Datum");
    Check_Verkauf_Datum->setGeometry(twipsRect(120, 1200, 1500, 315));
    Combo_Zahlungsziel =
        artikel::fensterbau::auswahlliste(Picture_Suche, "Combo_Zahlungsziel", 1680, 1200, 4020);
    for (const QString &v : belege::zahlungsziel_vorgaben())
        Combo_Zahlungsziel->AddItem(v);
    Combo_Zahlungsziel->setListIndex(-1);
    Combo_Zahlungsziel->setEnabled(false);
    txt_DATUM_von = benannt(new forms::DatePicker(Picture_Suche), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(twipsRect(1680, 1580, 1960, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(Picture_Suche), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(twipsRect(3740, 1580, 1960, 315));

    // Sums and payment details of the current invoice.
    belege::bau::bezeichnung(this, "Label(3)", QStringLiteral("aktuelle Rechnung"), 8900, 2620,
                             5800)
        ->setFont(zahlung_fett(font()));
    const QStringList titel = {
        QStringLiteral("Anzahl Posten:"), QStringLiteral("Summe Netto:"),
        QStringLiteral("Summe Brutto:"),  QStringLiteral("Summe MwSt.:"),
        QStringLiteral("gegeben:"),       QStringLiteral("Wechselgeld:"),
        QStringLiteral("Zahlungsart:"),   QStringLiteral("offene Kreditsumme:"),
    };
    const char *namen[] = {"lbl_Posten_Anzahl",
                           "lbl_Posten_Summe_netto",
                           "lbl_Posten_Summe_brutto",
                           "lbl_Posten_Summe_mwst",
                           "lbl_gegeben",
                           "lbl_wechselgeld",
                           "lbl_zahlungsart",
                           "lbl_kredit"};
    QLabel *werte[8];
    int waehrung = 0;
    for (int i = 0; i < 8; ++i) {
        const int oben = 2920 + i * 285;
        QLabel *t = belege::bau::bezeichnung(this, "Label(4)", titel[i], 8900, oben, 2500);
        werte[i] = belege::bau::bezeichnung(
            this, namen[i], i == 0 ? QStringLiteral("0") : QString(), 11450, oben, 2200);
        werte[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 7)
            t->setToolTip(QStringLiteral("eventuell noch zu zahlender Restbetrag dieser Rechnung"));
        // The sums, the change and the credit carry the currency.
        if (i == 1 || i == 2 || i == 3 || i == 5 || i == 7) {
            auto *w = new QLabel(QStringLiteral("€"), this);
            w->setGeometry(twipsRect(13720, oben, 600, 255));
            Waehrung_Kurzname.add(waehrung++, w);
        }
    }
    lbl_Posten_Anzahl = werte[0];
    lbl_Posten_Summe_netto = werte[1];
    lbl_Posten_Summe_brutto = werte[2];
    lbl_Posten_Summe_mwst = werte[3];
    lbl_gegeben = werte[4];
    lbl_wechselgeld = werte[5];
    lbl_zahlungsart = werte[6];
    lbl_kredit = werte[7];
    for (QLabel *l : {lbl_Posten_Summe_netto, lbl_Posten_Summe_brutto, lbl_Posten_Summe_mwst})
        l->setText(QStringLiteral("0,00"));
    lbl_zahlungsart->setText(QStringLiteral("-"));
    lbl_kredit->setToolTip(QStringLiteral(
        "Kreditsumme. Dieser Betrag wurde vom Kunden bei dieser Rechnung noch nicht bezahlt! Mit "
        "Maus Doppelklick kann dieser Wert hier geändert werden."));

    belege::bau::bezeichnung(this, "Label(5)", QStringLiteral("Übersicht"), 8900, 5330, 5800)
        ->setFont(zahlung_fett(font()));
    belege::bau::bezeichnung(this, "Label(6)", QStringLiteral("offene Mahnungen Stufe 1"), 8900,
                             5630, 2500);
    lbl_Rechnungen_Mahnungen_1 = belege::bau::bezeichnung(this, "lbl_Rechnungen_Mahnungen_1",
                                                          QStringLiteral("0"), 11450, 5630, 2200);
    belege::bau::bezeichnung(this, "Label(8)", QStringLiteral("offene Mahnungen Stufe 2"), 8900,
                             5915, 2500);
    lbl_Rechnungen_Mahnungen_2 = belege::bau::bezeichnung(this, "lbl_Rechnungen_Mahnungen_2",
                                                          QStringLiteral("0"), 11450, 5915, 2200);
    for (QLabel *l : {lbl_Rechnungen_Mahnungen_1, lbl_Rechnungen_Mahnungen_2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The side tools: the customer's action log and customer window on the banner, and the
    // customer's other documents.
    seitenknoepfe_ = belege::seitenknoepfe_anlegen(this, false);
    belege::bau::bezeichnung(this, "Label(10)", QStringLiteral("diverses"), 8900, 6400, 5800)
        ->setFont(zahlung_fett(font()));
    cmd_Lieferschein_anzeigen = knopf(this, "cmd_Lieferschein_anzeigen",
                                      QStringLiteral("vorhandene Lieferscheine"), 8900, 6700, 2850);
    cmd_Lieferschein_anzeigen->setToolTip(
        QStringLiteral("vorhandene Lieferscheine des aktuellen Kunden anzeigen"));
    cmd_Rechnung_anzeigen = knopf(this, "cmd_Rechnung_anzeigen",
                                  QStringLiteral("vorhandene Rechnungen"), 11850, 6700, 2850);
    cmd_Rechnung_anzeigen->setToolTip(QStringLiteral("vorhandene Rechnung des Kunden anzeigen"));
}

void Zahlungseingaenge::verdrahten()
{
    forms::onClick(SSTab_LS_Status_Auswahl, this, [this] { status_tab_Click(); });
    forms::onClick(Check_Verkauf_Datum, this, [this] {
        Combo_Zahlungsziel->setEnabled(Check_Verkauf_Datum->isChecked());
        zahlungsliste_laden();
    });
    forms::onClick(Combo_Zahlungsziel, this, [this] { zahlungsziel_gewaehlt(); });
    forms::on(txt_DATUM_von, &forms::DatePicker::Change, this, [this] { zahlungsliste_laden(); });
    forms::on(txt_DATUM_bis, &forms::DatePicker::Change, this, [this] { txt_DATUM_bis_Change(); });
    forms::onChange(txt_Suchstring, this, [this] { zahlungsliste_laden(); });
    forms::onChange(txt_Suchstring_Artikel_Rechnung, this, [this] { zahlungsliste_laden(); });
    forms::onClick(Combo_suche_in_Spalte, this, [this] { zahlungsliste_laden(); });
    forms::onClick(Combo_suche_in_Spalte_Artikel_Rechnung, this, [this] { zahlungsliste_laden(); });
    txt_suchfeld.on(&QLineEdit::returnPressed, this, [this](int) { zahlungsliste_laden(); });
    txt_POSTEN_suchfeld.on(&QLineEdit::returnPressed, this,
                           [this](int) { zahlungsposten_laden(); });
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this] {
        if (!laedt_)
            zahlungsposten_laden();
    });
    forms::on(grdDataGrid, &forms::DataGrid::ColResize, this, [this] { suchfelder_ausrichten(); });
    forms::on(grdDataGrid, &forms::DataGrid::Scroll, this, [this] { suchfelder_ausrichten(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::RowColChange, this,
              [this] { posten_zeile_gewechselt(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::ColResize, this,
              [this] { postenfelder_ausrichten(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::Scroll, this,
              [this] { postenfelder_ausrichten(); });
    lbl_kredit->installEventFilter(this);
    forms::onClick(cmd_Zahlung_Status_gebucht, this,
                   [this] { cmd_Zahlung_Status_gebucht_Click(); });
    forms::onClick(cmd_Zahlung_Status_mahnung_1, this,
                   [this] { cmd_Zahlung_Status_mahnung_1_Click(); });
    forms::onClick(cmd_Zahlung_Status_mahnung_2, this,
                   [this] { cmd_Zahlung_Status_mahnung_2_Click(); });
    forms::onClick(cmd_Zahlung_Status_stornieren, this,
                   [this] { cmd_Zahlung_Status_stornieren_Click(); });
    forms::onClick(seitenknoepfe_.cmd_Aktion_Status, this,
                   [this] { belege::aktion_status_oeffnen(akt_ku_id_); });
    forms::onClick(seitenknoepfe_.cmd_Kundenverwaltung, this,
                   [this] { belege::kunde_oeffnen(akt_ku_id_); });
    forms::onClick(seitenknoepfe_.cmd_texteditor, this, [this] {
        if (belege::werkzeugumgebung().texteditor_zeigen)
            belege::werkzeugumgebung().texteditor_zeigen(akt_ku_id_, akt_rechnung_nr_, 0);
    });
    forms::onClick(cmd_aktuellen_Artikel_oeffnen, this, [this] {
        const int zeile = posten_->position();
        belege::artikel_oeffnen(DataGrid_Posten->recordSource() && zeile >= 0
                                        && zeile < posten_->rowCount()
                                    ? posten_->value(zeile, 3).toString()
                                    : QString());
    });
    forms::onClick(cmd_Lieferschein_anzeigen, this,
                   [this] { belege::lieferscheine_des_kunden(akt_Name()); });
    forms::onClick(cmd_Rechnung_anzeigen, this,
                   [this] { belege::rechnungen_des_kunden(akt_Name()); });
}

QString Zahlungseingaenge::akt_Name() const
{
    // The list's columns: ID, Ku_ID, status, number, Ku_Nr, Name, ...
    const int zeile = liste_->position();
    if (!grdDataGrid->recordSource() || zeile < 0 || zeile >= liste_->rowCount()
        || liste_->fieldCount() <= 5)
        return {};
    return liste_->value(zeile, 5).toString();
}

void Zahlungseingaenge::Form_Load()
{
    if (container())
        container()->raise();
    if (belege::fensterumgebung().taskmanager)
        belege::fensterumgebung().taskmanager(fenstername);
    artikel::fensterbau::fensterschritt("Zahlungseingänge", "Platz", [this] {
        Public::fenster_position_laden(*this);
        artikel::fensterbau::rahmen_einpassen(container(), this);
    });
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
    artikel::fensterbau::fensterschritt("Zahlungseingänge", "Bilder", [this] {
        if (belege::fensterumgebung().skin)
            Public::bild_einpassen(Menu_oben,
                                   belege::fensterumgebung().skin()
                                       + QStringLiteral("vexa_background_menu.jpg"),
                                   true);
    });
    const QString waehrung =
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname;
    for (int i : {0, 1, 2})
        Waehrung_Kurzname(i)->setText(waehrung);

    const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(Combo_suche_in_Spalte),
        b4(Combo_suche_in_Spalte_Artikel_Rechnung), b5(SSTab_LS_Status_Auswahl),
        b6(Check_Verkauf_Datum), b7(Combo_Report_Aktion);
    laedt_ = true;
    const QDate heute = uhr::heute();
    txt_DATUM_von->setValue(heute);
    txt_DATUM_bis->setValue(heute.addDays(1));
    const auto lesen = [](const char *schluessel) {
        return Public::config_ini_lesen(fenstername, QString::fromLatin1(schluessel));
    };
    const auto vorgabe = [](forms::ComboBox *c, const QString &gespeichert, const QString &sonst) {
        artikel::fensterbau::waehlen(c, gespeichert);
        if (c->ListIndex() < 0)
            artikel::fensterbau::waehlen(c, sonst);
    };
    for (const QString &s : belege::kunden_suchspalten())
        Combo_suche_in_Spalte->AddItem(s);
    vorgabe(Combo_suche_in_Spalte, lesen("Combo_suche_in_Spalte"), QStringLiteral("Name"));
    for (const char *s : {"Rechnung Nr.", "Auftrag Nr.", "Artikel Bez."})
        Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QString::fromLatin1(s));
    vorgabe(Combo_suche_in_Spalte_Artikel_Rechnung, lesen("Combo_suche_in_Spalte_Artikel_Rechnung"),
            QStringLiteral("Rechnung Nr."));
    vorgabe(Combo_Report_Aktion, lesen("Combo_Report_Aktion"), QStringLiteral("anzeigen"));
    SSTab1->setCurrentIndex(0);
    bool zahl = false;
    const int tab = lesen("SSTab_LS_Status_Auswahl").trimmed().toInt(&zahl);
    if (zahl && tab >= 0 && tab < SSTab_LS_Status_Auswahl->count())
        SSTab_LS_Status_Auswahl->setCurrentIndex(tab);
    laedt_ = false;
    zahlungsliste_laden();
}

void Zahlungseingaenge::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    const auto schreiben = [](const char *schluessel, const QString &wert) {
        Public::config_ini_schreiben(fenstername, QString::fromLatin1(schluessel), wert);
    };
    schreiben("Combo_suche_in_Spalte", Combo_suche_in_Spalte->currentText());
    schreiben("Combo_suche_in_Spalte_Artikel_Rechnung",
              Combo_suche_in_Spalte_Artikel_Rechnung->currentText());
    schreiben("SSTab_LS_Status_Auswahl", QString::number(SSTab_LS_Status_Auswahl->currentIndex()));
    schreiben("Combo_Report_Aktion", Combo_Report_Aktion->currentText());
    artikel::fensterbau::fensterschritt("Zahlungseingänge", "Platz",
                                        [this] { Public::fenster_position_speichern(*this); });
    if (belege::fensterumgebung().task_kill)
        belege::fensterumgebung().task_kill(fenstername);
}

void Zahlungseingaenge::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // A window too small for the lists keeps their sizes.
    const int hoehe = height() - SSTab1->y() - twips(100);
    if (hoehe < twips(4000))
        return;
    Menu_oben->resize(width(), Menu_oben->height());
    SSTab1->resize(SSTab1->width(), hoehe);
    const int seite = hoehe - SSTab1->tabBar()->height() - twips(60);
    const int liste = seite * 39 / 100;
    Picture_Hauptliste->resize(Picture_Hauptliste->width(), liste);
    grdDataGrid->resize(grdDataGrid->width(), liste - grdDataGrid->y() - twips(60));
    Picture_DataGrid_Posten_Aktionen->move(Picture_DataGrid_Posten_Aktionen->x(),
                                           Picture_Hauptliste->geometry().bottom() + twips(50));
    const int oben = Picture_DataGrid_Posten_Aktionen->geometry().bottom() + twips(50);
    const int unten = seite - twips(600);
    Picture_Temp_Artikel_Liste->setGeometry(Picture_Temp_Artikel_Liste->x(), oben,
                                            Picture_Temp_Artikel_Liste->width(), unten - oben);
    DataGrid_Posten->resize(DataGrid_Posten->width(),
                            Picture_Temp_Artikel_Liste->height() - DataGrid_Posten->y()
                                - twips(60));
    const int zeile = unten + twips(60);
    cmd_aktuellen_Artikel_oeffnen->move(cmd_aktuellen_Artikel_oeffnen->x(), zeile);
    for (QWidget *w : cmd_aktuellen_Artikel_oeffnen->parentWidget()->findChildren<QLabel *>(
             QString(), Qt::FindDirectChildrenOnly))
        w->move(w->x(), zeile + twips(60));
}

bool Zahlungseingaenge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbl_kredit && event->type() == QEvent::MouseButtonDblClick)
        forms::guarded(forms::moduleOf(watched), [this] { lbl_kredit_DblClick(); });
    return forms::Form::eventFilter(watched, event);
}

void Zahlungseingaenge::suchfelder_ausrichten()
{
    if (grdDataGrid->model() && grdDataGrid->model()->columnCount() > 0)
        public3::suchfelder_an_spalten_ausrichten(7, txt_suchfeld, grdDataGrid);
}

void Zahlungseingaenge::postenfelder_ausrichten()
{
    if (DataGrid_Posten->model() && DataGrid_Posten->model()->columnCount() > 0)
        public3::suchfelder_an_spalten_ausrichten(15, txt_POSTEN_suchfeld, DataGrid_Posten);
}

void Zahlungseingaenge::status_tab_Click()
{
    akt_ku_id_ = 0;
    akt_rechnung_nr_ = 0;
    zahlungsliste_laden();
}

void Zahlungseingaenge::zahlungsziel_gewaehlt()
{
    const auto neu = belege::zahlungsziel_spanne(Combo_Zahlungsziel->currentText(), uhr::heute());
    if (neu) {
        const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis);
        txt_DATUM_von->setValue(neu->von);
        txt_DATUM_bis->setValue(neu->bis);
    }
    zahlungsliste_laden();
}

void Zahlungseingaenge::zahlungsliste_laden()
{
    if (laedt_)
        return;
    laedt_ = true;
    grdDataGrid->setRecordSource(nullptr);
    belege::Zahlungsfilter f;
    f.status_tab = SSTab_LS_Status_Auswahl->currentIndex();
    f.kunden_spalte = Combo_suche_in_Spalte->currentText();
    f.kunden_text = txt_Suchstring->text();
    f.beleg_spalte = Combo_suche_in_Spalte_Artikel_Rechnung->currentText();
    f.beleg_text = txt_Suchstring_Artikel_Rechnung->text();
    f.zahlungsziel = Check_Verkauf_Datum->isChecked();
    f.von = txt_DATUM_von->Value().date();
    f.bis = txt_DATUM_bis->Value().date();
    f.suchfelder = belege::bau::feldtexte(txt_suchfeld, 7);
    const int mandant = Hauptfenster::AKT_MANDANT_ID;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        const std::pair<const char *, QLabel *> zaehler[] = {
            {"OFFEN", lbl_Anzahl_nicht_bezahlte_Rechnungen},
            {"MAHNUNG_1", lbl_Rechnungen_Mahnungen_1},
            {"MAHNUNG_2", lbl_Rechnungen_Mahnungen_2}};
        for (const auto &[status, label] : zaehler) {
            const belege::Abfrage a =
                belege::zahlungsstatus_anzahl(QString::fromLatin1(status), mandant);
            ado::Recordset rs = v.Execute(a.sql, a.werte);
            label->setText(rs.Eof() || rs.Fields(0).Value().isNull()
                               ? QStringLiteral("0")
                               : QString::number(rs.Fields(0).Value().toLongLong()));
        }
        const belege::Abfrage a = belege::zahlungsliste_abfrage(f, mandant);
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        liste_->setRecordset(rs);
        grdDataGrid->setRecordSource(liste_);
        for (int i = 0; i < zahlungslistenbreiten.size(); ++i)
            grdDataGrid->setColWidth(i, zahlungslistenbreiten[i]);
    } catch (const ado::Error &e) {
        zahlung_protokoll(QStringLiteral("Liste nicht geladen: ") + e.description);
        liste_->setRecordset({});
    }
    laedt_ = false;
    suchfelder_ausrichten();
    zahlungsposten_laden();
}

void Zahlungseingaenge::zahlungsposten_laden()
{
    DataGrid_Posten->setRecordSource(nullptr);
    akt_rechnung_nr_ = 0;
    akt_zahlung_status_.clear();
    akt_ku_id_ = 0;
    const int zeile = liste_->position();
    if (grdDataGrid->recordSource() && zeile >= 0 && zeile < liste_->rowCount()
        && liste_->fieldCount() > 10) {
        akt_rechnung_nr_ = belege::nummer_von(liste_->value(zeile, 3).toString());
        akt_zahlung_status_ = liste_->value(zeile, 10).toString();
        akt_ku_id_ = belege::nummer_von(liste_->value(zeile, 1).toString());
    }
    if (akt_zahlung_status_.isEmpty())
        akt_zahlung_status_ =
            belege::zahlungsstatus_von_tab(SSTab_LS_Status_Auswahl->currentIndex());
    if (const auto knoepfe = belege::zahlungsknoepfe(akt_rechnung_nr_, akt_zahlung_status_)) {
        cmd_Zahlung_Status_gebucht->setEnabled((*knoepfe)[0]);
        cmd_Zahlung_Status_mahnung_1->setEnabled((*knoepfe)[1]);
        cmd_Zahlung_Status_mahnung_2->setEnabled((*knoepfe)[2]);
        cmd_Zahlung_Status_stornieren->setEnabled((*knoepfe)[3]);
    }
    const int mandant = Hauptfenster::AKT_MANDANT_ID;
    try {
        const belege::Summen s =
            belege::summen_lesen(belege::rechnungen(), akt_rechnung_nr_, mandant);
        lbl_Posten_Summe_brutto->setText(s.brutto);
        lbl_Posten_Summe_netto->setText(s.netto);
        lbl_Posten_Summe_mwst->setText(s.mwst);
        lbl_Posten_Anzahl->setText(s.anzahl);
    } catch (const ado::Error &e) {
        zahlung_protokoll(QStringLiteral("Summen nicht gelesen: ") + e.description);
        lbl_Posten_Anzahl->setText(QStringLiteral("0"));
    }
    belege::Zahlungsdetails d;
    try {
        d = belege::zahlungsdetails_lesen(akt_rechnung_nr_, mandant);
    } catch (const ado::Error &e) {
        zahlung_protokoll(QStringLiteral("Zahlungsangaben nicht gelesen: ") + e.description);
    }
    lbl_zahlungsart->setText(d.zahlungsart);
    lbl_gegeben->setText(d.gegeben);
    lbl_kredit->setText(d.kredit);
    lbl_wechselgeld->setText(d.wechselgeld);
    if (akt_rechnung_nr_ <= 0) {
        posten_zeile_gewechselt();
        return;
    }
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        const belege::Abfrage a = belege::zahlungsposten_abfrage(
            akt_rechnung_nr_, mandant, belege::bau::feldtexte(txt_POSTEN_suchfeld, 15));
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        posten_->setRecordset(rs);
        DataGrid_Posten->setRecordSource(posten_);
        for (int i = 0; i < zahlungspostenbreiten.size(); ++i)
            DataGrid_Posten->setColWidth(i, zahlungspostenbreiten[i]);
    } catch (const ado::Error &e) {
        zahlung_protokoll(QStringLiteral("Positionen nicht geladen: ") + e.description);
    }
    postenfelder_ausrichten();
    posten_zeile_gewechselt();
}

void Zahlungseingaenge::posten_zeile_gewechselt()
{
    const int zeile = posten_->position();
    if (!DataGrid_Posten->recordSource() || zeile < 0 || zeile >= posten_->rowCount()
        || posten_->fieldCount() < 6) {
        cmd_aktuellen_Artikel_oeffnen->setEnabled(false);
        return;
    }
    akt_VerkArtikel_Nr = posten_->value(zeile, 4).toString();
    akt_Artikel_Bezeichnung = posten_->value(zeile, 5).toString();
    cmd_aktuellen_Artikel_oeffnen->setEnabled(!posten_->value(zeile, 3).toString().isEmpty());
}

void Zahlungseingaenge::Re_Nr_Uebergabe(const QString &Re_Nr)
{
    akt_rechnung_nr_ = belege::nummer_von(Re_Nr);
    {
        // The hand-over shows the number given; the tab's own reload must not undo it.
        const QSignalBlocker b(SSTab_LS_Status_Auswahl);
        SSTab_LS_Status_Auswahl->setCurrentIndex(0);
    }
    laedt_ = true;
    grdDataGrid->setRecordSource(nullptr);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Rechnung.ID, Rechnung.Ku_ID, Rechnung.Status AS Re_STATUS, "
                               "Rechnung.Rechnung_Nr AS Re_Nr, Kunden.Ku_Nr, Kunden.Name, "
                               "Rechnung.timestamp1 AS Datum FROM Rechnung INNER JOIN Kunden ON "
                               "Kunden.ID = Rechnung.Ku_ID WHERE Rechnung.Rechnung_Nr = ? AND "
                               "Rechnung.Mandant_ID = ?"),
                v, {akt_rechnung_nr_, Hauptfenster::AKT_MANDANT_ID});
        liste_->setRecordset(rs);
        grdDataGrid->setRecordSource(liste_);
        const QList<int> breiten = {0, 0, 0, 1200, 1200, 3250, 3200};
        for (int i = 0; i < breiten.size(); ++i)
            grdDataGrid->setColWidth(i, breiten[i]);
    } catch (const ado::Error &e) {
        zahlung_protokoll(QStringLiteral("Rechnung nicht geladen: ") + e.description);
        liste_->setRecordset({});
    }
    laedt_ = false;
}

bool Zahlungseingaenge::auswahl_pruefen()
{
    if (akt_rechnung_nr_ != 0)
        return true;
    forms::MsgBox(zahlung_auswahl_fehlt, forms::vbExclamation);
    return false;
}

void Zahlungseingaenge::cmd_Zahlung_Status_gebucht_Click()
{
    if (!auswahl_pruefen())
        return;
    if (belege::kredit_offen(lbl_kredit->text())) {
        forms::MsgBox(QStringLiteral("Achtung: Es existiert noch eine offene Kreditsumme bei "
                                     "dieser Rechnung.\rKlicken Sie mit einem Doppelklick auf die "
                                     "angezeigte Restsumme um den Betrag vor Buchen der Zahlung "
                                     "auf 0 zu setzen."),
                      forms::vbInformation, QStringLiteral("Zahlungseingang buchen"));
        return;
    }
    const qint64 nummer = akt_rechnung_nr_;
    const qint64 kunde = akt_ku_id_;
    bool gebucht = false;
    QDate am;
    auto *dialog = new Zahlungseingang_buchen;
    dialog->rechnungnummer = nummer;
    dialog->gebucht = [&gebucht, &am, dialog] {
        gebucht = true;
        am = dialog->zahlung_datum;
    };
    dialog->Show(forms::vbModal);
    // Only a saved booking is logged and confirmed; a closed dialog changed nothing.
    if (!gebucht)
        return;
    const auto &protokollieren = public2::fensteranbindung().aktion_status_protokollieren;
    if (protokollieren)
        protokollieren(static_cast<qint32>(nummer), static_cast<qint32>(kunde),
                       QStringLiteral("Zahlung gebucht"));
    forms::MsgBox(QStringLiteral("Die Zahlung wurde am ") + text::dateText(am)
                      + QStringLiteral(" für die Rechnungsnummer ") + QString::number(nummer)
                      + QStringLiteral(" verbucht."),
                  forms::vbInformation, QStringLiteral("Zahlungseingang"));
    zahlungsliste_laden();
}

void Zahlungseingaenge::mahnen(int stufe)
{
    if (!auswahl_pruefen())
        return;
    neuer_Zahlung_Status = belege::mahnstatus(stufe);
    belege::mahnung_erstellen(akt_rechnung_nr_, akt_ku_id_, stufe,
                              Combo_Report_Aktion->currentText(), Hauptfenster::AKT_MANDANT_ID);
    zahlungsliste_laden();
}

void Zahlungseingaenge::cmd_Zahlung_Status_stornieren_Click()
{
    // A second click while a cancellation runs starts nothing.
    if (storniert_gerade_)
        return;
    if (!auswahl_pruefen())
        return;
    storniert_gerade_ = true;
    const QString nummer = QString::number(akt_rechnung_nr_);
    const bool pflege = belege::bestandspflege();
    if (forms::MsgBox(belege::storno_frage_text(nummer, pflege, akt_zahlung_status_),
                      forms::vbYesNo, belege::storno_titel)
        != forms::vbYes) {
        storniert_gerade_ = false;
        return;
    }
    belege::Stornoauftrag a;
    a.nummer = akt_rechnung_nr_;
    a.mandant = Hauptfenster::AKT_MANDANT_ID;
    a.bestand_zurueck = pflege
        && forms::MsgBox(belege::storno_bestand_frage, forms::vbYesNo, belege::storno_bestand_titel)
            == forms::vbYes;
    if (belege::zahlungsumgebung().mitarbeiter_id)
        a.mitarbeiter_id = belege::zahlungsumgebung().mitarbeiter_id();
    a.schluessel = Public::buchungsschluessel_neu();
    const belege::Stornosummen summen {
        lbl_Posten_Anzahl->text(), lbl_Posten_Summe_netto->text(), lbl_Posten_Summe_brutto->text(),
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname};
    const belege::Stornoergebnis e = belege::rechnung_stornieren(a);
    for (const belege::Stornohinweis &h : e.hinweise)
        forms::MsgBox(h.text, h.stil, h.titel);
    switch (e.art) {
    case belege::Stornoergebnis::Art::storniert:
    case belege::Stornoergebnis::Art::war_offen:
        forms::MsgBox(belege::storno_meldung_text(nummer, summen,
                                                  e.art == belege::Stornoergebnis::Art::war_offen),
                      forms::vbInformation | forms::vbOKOnly, belege::storno_titel);
        break;
    case belege::Stornoergebnis::Art::bereits_storniert:
        forms::MsgBox(belege::storno_bereits_text, forms::vbExclamation, belege::storno_titel);
        break;
    case belege::Stornoergebnis::Art::nicht_gefunden:
        forms::MsgBox(belege::storno_nicht_gefunden_text, forms::vbExclamation,
                      belege::storno_titel);
        break;
    case belege::Stornoergebnis::Art::fehlgeschlagen:
        forms::MsgBox(Public::meldung_mit_ursache(belege::storno_fehlgeschlagen_text, e.ursache),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        break;
    case belege::Stornoergebnis::Art::unbekannt:
        forms::MsgBox(belege::storno_unbekannt_text, forms::vbExclamation,
                      QStringLiteral("Fehler"));
        break;
    }
    storniert_gerade_ = false;
    zahlungsliste_laden();
}

void Zahlungseingaenge::lbl_kredit_DblClick()
{
    if (belege::zahlungsumgebung().kredit_bearbeiten)
        belege::zahlungsumgebung().kredit_bearbeiten(QString::number(akt_rechnung_nr_));
    zahlungsliste_laden();
}
