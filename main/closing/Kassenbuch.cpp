/*
 * Keeps a company's cash book month by month: entries are listed, added, deleted, exported,
 * printed and charted, and a month is closed. MONAT_Auswahl and JAHR_Auswahl name the period;
 * kassenbuch_liste_filtern reads it, fills the grid and the sums and decides which buttons are
 * allowed. A new entry is a draft between cmd_neu_DS_Click and saving or cancelling, marked by
 * Datensatz_Status "NEU" and holding a drawn voucher number. The booking itself lies in the
 * functions of the namespace kassenbuch, whose results carry the message to show. An empty cash
 * book first needs an opening balance from the modal dialog, which answers through static members.
 */
#include "main/closing/Kassenbuch.h"

#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/kassenbuch.h"
#include "main/closing/kassenbuch_bericht.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/mwst_saetze.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/exchange/Datenexport_work.h"
#include "main/reports/fensterdruck.h"
#include "platform/ado/connection.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QKeyEvent>

namespace {

// Section of the settings file in which Form_Unload leaves the chosen month and year for the next
// Form_Load.
const QString kb_sektion = QStringLiteral("Kassenbuch");

// Fields of the entry row: index, column, left edge and width in twips.
struct Feld
{
    // The index in the control array txtFields, not the position in the table below. The numbers
    // have gaps and are used directly throughout the code, such as 4 for income, 5 for expense and
    // 7 for the tax.
    int index;
    const char *spalte;
    int links, breite;
};
// The table drives the creation, locking and clearing of the boxes and names them in messages.
// Each left edge is the previous one plus its width plus 60 twips, for example 120 + 1800 + 60 =
// 1980, so a changed width shifts the boxes to its right.
const Feld felder[] = {
    {0, "Buchungstag", 120, 1800}, {1, "Beleg_Nr", 1980, 900},  {2, "Geschäftsvorfall", 2940, 2700},
    {9, "Beleg_Art", 5700, 2100},  {4, "Einnahme", 7860, 1200}, {5, "Ausgabe", 9120, 1200},
    {6, "MwSt. %", 10380, 900},    {7, "USt.", 11340, 1200},
};

// The quiet reader for text that may be half typed: "12,50" becomes "12.50", and unreadable or
// empty text counts as 0 without a message. Saving uses kb_betrag_lesen instead, which refuses bad
// input.
text::Currency kb_betrag(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return text::Currency::fromText(t).value_or(text::Currency());
}

// An amount box of the entry row or of the opening balance: empty is 0; the user types German
// ("1.234,50"), and the boxes also show amounts as stored ("12.50"). Anything else is refused
// with a message naming the box.
std::optional<text::Currency> kb_betrag_lesen(QLineEdit *feld, const QString &bezeichnung,
                                              const QString &titel)
{
    if (feld->text().trimmed().isEmpty())
        return text::Currency();
    if (const auto wert = eingabe::zahl_lesen(feld->text()))
        return wert;
    // An empty result tells the caller that the user has to correct the box, so both callers stop
    // there without storing anything.
    return eingabe::zahl_oder_meldung(feld, bezeichnung, titel);
}

// Amount with two decimals and a decimal comma, as the grid and the sum labels show it.
QString kb_text(text::Currency wert)
{
    return wert.toGermanText(2, false);
}

// Reads a typed booking day with or without a time. The forms are tried in turn, and each has to
// match the whole text. When none fits the result is invalid, which cmd_SPEICHERN_Click tests.
QDateTime kb_datum(const QString &text)
{
    for (const char *form : {"d.M.yyyy h:mm:ss", "d.M.yyyy h:mm", "d.M.yyyy", "d.M.yy"}) {
        QDateTime d = QDateTime::fromString(text.trimmed(), QString::fromLatin1(form));
        if (d.isValid()) {
            // Qt places a two-digit year in the 1900s. "5.3.24" is read as 1924 and moved to 2024,
            // while "5.3.99" stays 1999. Years before 1950 typed in full are moved as well.
            if (d.date().year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

QString Kassenbuch::abschluss_frage(const QString &monat, const QString &jahr)
{
    return QStringLiteral("Sind für den aktuellen Monat ") + monat + QStringLiteral(" im Jahr ")
        + jahr
        + QStringLiteral(" sämtliche Einträge in das Kassenbuch eingetragen wurden? \r\rBestätigen "
                         "Sie mit JA um den Monatabschluss zu erstellen.");
}

QString Kassenbuch::falscher_monat(const QString &monat)
{
    return QStringLiteral("Achtung: Der Buchungstag muss innerhalb des aktuell gewählten Monat ")
        + monat
        + QStringLiteral(" liegen!\r\rBitte Geben Sie den Buchungstag in folgendem Format ein: "
                         "TT.MM.JJJJ");
}

// Builds the window and connects its handlers. The grid shows eintraege_, a record source in
// memory that kassenbuch_liste_filtern fills with copied rows, so it needs no open connection
// while the user scrolls.
Kassenbuch::Kassenbuch()
    : txtFields(this, QStringLiteral("txtFields"))
    , eintraege_(new forms::MemoryRecordSource(this))
{
    setWindowTitle(fenstername);
    resize(forms::twips(14505), forms::twips(9200));
    const auto label = [](QWidget *eltern, const QString &text, int links, int oben, int breite) {
        auto *l = new QLabel(text, eltern);
        l->setGeometry(forms::twipsRect(links, oben, breite, 240));
        return l;
    };
    const auto knopf = [this](const char *name, const QString &text, const QString &tipp,
                              int links) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(tipp);
        k->setGeometry(forms::twipsRect(links, 120, 1260, 420));
        return k;
    };
    cmd_neu_DS = knopf("cmd_neu_DS", QStringLiteral("Neu"),
                       QStringLiteral("Neuen Eintrag im angezeigten Monat hinzufügen..."), 120);
    cmd_SPEICHERN =
        knopf("cmd_SPEICHERN", QStringLiteral("Speichern"), QStringLiteral("Speichern"), 1440);
    cmd_bearbeiten_ABBRUCH =
        knopf("cmd_bearbeiten_ABBRUCH", QStringLiteral("Abbruch"), QStringLiteral("Abbruch"), 2760);
    cmd_loesche_DS =
        knopf("cmd_loesche_DS", QStringLiteral("Löschen"), QStringLiteral("löschen"), 4080);

    label(this, QStringLiteral("Monat:"), 6000, 210, 700);
    Combo_MONAT_Auswahl = new forms::ComboBox(this);
    Combo_MONAT_Auswahl->setObjectName(QStringLiteral("Combo_MONAT_Auswahl"));
    Combo_MONAT_Auswahl->setGeometry(forms::twipsRect(6720, 180, 1500, 315));
    // The empty entry means all months: the list then drops the month condition, and new entries
    // and closing are disabled because they need one definite month.
    Combo_MONAT_Auswahl->AddItem(QString());
    for (int i = 1; i <= 12; ++i)
        Combo_MONAT_Auswahl->AddItem(Public::monat_name(i));
    label(this, QStringLiteral("Jahr:"), 8400, 210, 600);
    Combo_JAHR_Auswahl = new forms::ComboBox(this);
    Combo_JAHR_Auswahl->setObjectName(QStringLiteral("Combo_JAHR_Auswahl"));
    Combo_JAHR_Auswahl->setGeometry(forms::twipsRect(9000, 180, 1200, 315));
    label(this, QStringLiteral("ID:"), 10500, 210, 400);
    ID_Nummer = label(this, QStringLiteral("0"), 10920, 210, 1000);
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));
    label(this, QStringLiteral("Belegart:"), 12000, 210, 720);
    Combo_Kategorie_Suche = new forms::ComboBox(this);
    Combo_Kategorie_Suche->setObjectName(QStringLiteral("Combo_Kategorie_Suche"));
    Combo_Kategorie_Suche->setGeometry(forms::twipsRect(12720, 180, 1680, 315));

    // The boxes start read-only; bearbeiten(true) unlocks them for a new entry. The column names
    // contain umlauts, hence fromUtf8.
    for (const Feld &f : felder) {
        label(this, QString::fromUtf8(f.spalte), f.links, 720, f.breite);
        QLineEdit *e = txtFields.Load(f.index);
        e->setParent(this);
        e->setGeometry(forms::twipsRect(f.links, 960, f.breite - 60, 315));
        e->setReadOnly(true);
        e->show();
    }
    // As long as the columns of the cash book.
    txtFields(1)->setMaxLength(kassenbuch::beleg_nr_laenge);
    txtFields(2)->setMaxLength(kassenbuch::text_laenge);
    txtFields(9)->setMaxLength(kassenbuch::text_laenge);
    Combo_MwST_Satz = new forms::ComboBox(this);
    Combo_MwST_Satz->setObjectName(QStringLiteral("Combo_MwST_Satz"));
    Combo_MwST_Satz->setGeometry(forms::twipsRect(12600, 960, 900, 315));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 1440, 14160, 6300));
    // Created without a parent; addTab makes the tab widget its owner.
    grdDataGrid = new forms::DataGrid;
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setRecordSource(eintraege_);
    SSTab1->addTab(grdDataGrid, QStringLiteral("Gesamtliste"));
    auto *details = new QLabel(
        QStringLiteral("Das Kassenbuch dient der Gegenüberstellung von Einnahmen und Ausgaben "
                       "Monat für Monat. Nach Eingabe sämtlicher Daten des aktuellen Monats kann "
                       "dieser abgeschlossen werden. Dies ist Vorraussetzung um Eingaben im "
                       "folgenden Monat eingeben zu können. Kassenabschlüsse (ZBON's) werden hier "
                       "während der Erstellung auf Anfrage automatisch mit übernommen."));
    details->setWordWrap(true);
    details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SSTab1->addTab(details, QStringLiteral("Details"));

    auto *auswertung = new QWidget;
    auto *Picture2 = new QFrame(auswertung);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(forms::twipsRect(60, 60, 13900, 420));
    label(Picture2, QStringLiteral("Zeitraum:"), 0, 60, 900);
    Combo_Statistik_Auswahl = new forms::ComboBox(Picture2);
    Combo_Statistik_Auswahl->setObjectName(QStringLiteral("Combo_Statistik_Auswahl"));
    Combo_Statistik_Auswahl->setGeometry(forms::twipsRect(960, 30, 1500, 315));
    label(Picture2, QStringLiteral("Art:"), 2640, 60, 500);
    Combo_Statistik_Auswahl_Einheit = new forms::ComboBox(Picture2);
    Combo_Statistik_Auswahl_Einheit->setObjectName(
        QStringLiteral("Combo_Statistik_Auswahl_Einheit"));
    Combo_Statistik_Auswahl_Einheit->setEditable(true);
    Combo_Statistik_Auswahl_Einheit->setGeometry(forms::twipsRect(3180, 30, 2400, 315));
    for (const QString &k : kassenbuch::kennzahlen())
        Combo_Statistik_Auswahl_Einheit->AddItem(k);
    Check_Statistik_Status_Auswahl =
        new QCheckBox(QStringLiteral("Nur abgeschlossene Monate zeigen"), Picture2);
    Check_Statistik_Status_Auswahl->setObjectName(QStringLiteral("Check_Statistik_Status_Auswahl"));
    Check_Statistik_Status_Auswahl->setGeometry(forms::twipsRect(5760, 30, 3600, 315));
    cmd_drucken = new QPushButton(QStringLiteral("Drucken"), Picture2);
    cmd_drucken->setObjectName(QStringLiteral("cmd_drucken"));
    cmd_drucken->setGeometry(forms::twipsRect(9480, 0, 1500, 390));
    cmd_drucken->setToolTip(
        QStringLiteral("Kassebuch Bericht mit Einträgen des aktuellen Monat drucken."));
    Tabelle_Statistik = new forms::ListView(auswertung);
    Tabelle_Statistik->setObjectName(QStringLiteral("Tabelle_Statistik"));
    Tabelle_Statistik->setGeometry(forms::twipsRect(60, 600, 3700, 5160));
    // The first column has width 0. kassenbuch_statistik_zeichnen fills sub-items 1 and 2, which
    // are the two visible columns.
    Tabelle_Statistik->ColumnHeaders.Add(QString(), 0);
    Tabelle_Statistik->ColumnHeaders.Add(QStringLiteral("Zeitraum"), 1764);
    Tabelle_Statistik->ColumnHeaders.Add(QStringLiteral("Euro"), 1764);
    RMChartX1 = new chart::RMChart(auswertung);
    RMChartX1->setObjectName(QStringLiteral("RMChartX1"));
    RMChartX1->setGeometry(forms::twipsRect(3900, 600, 10000, 4500));
    cmd_SAVE_RMChart_Verkauf_7_16_Relation =
        new QPushButton(QStringLiteral("Grafik &Speichern"), auswertung);
    cmd_SAVE_RMChart_Verkauf_7_16_Relation->setObjectName(
        QStringLiteral("cmd_SAVE_RMChart_Verkauf_7_16_Relation"));
    cmd_SAVE_RMChart_Verkauf_7_16_Relation->setGeometry(forms::twipsRect(3900, 5220, 1800, 420));
    SSTab1->addTab(auswertung, QStringLiteral("Auswertung"));
    forms::onClick(Combo_Statistik_Auswahl, this, [this] { Combo_Statistik_Auswahl_Click(); });
    forms::onClick(Combo_Statistik_Auswahl_Einheit, this,
                   [this] { Combo_Statistik_Auswahl_Click(); });
    forms::onClick(Check_Statistik_Status_Auswahl, this,
                   [this] { Combo_Statistik_Auswahl_Click(); });
    forms::onClick(cmd_SAVE_RMChart_Verkauf_7_16_Relation, this,
                   [this] { cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    // The evaluation is computed only when its tab, index 2, is opened, and the year list is built
    // anew each time, which sets the choice back to the current year and to "Einnahmen".
    forms::onClick(SSTab1, this, [this](int) {
        if (SSTab1->currentIndex() != 2)
            return;
        // Five years back from this one; the first is shown.
        const int jahr = uhr::heute().year();
        {
            // Without the blockers clearing and refilling the boxes would start an evaluation for
            // intermediate states; one call follows after the block.
            const QSignalBlocker b1(Combo_Statistik_Auswahl), b2(Combo_Statistik_Auswahl_Einheit);
            Combo_Statistik_Auswahl->clear();
            // In 2025 this gives "Jahr: 2025" down to "Jahr: 2021". kassenbuch_statistik_zeichnen
            // takes the year back out of this text, so prefix and parsing have to stay alike.
            for (int j = jahr; j > jahr - 5; --j)
                Combo_Statistik_Auswahl->AddItem(QStringLiteral("Jahr: %1").arg(j));
            Combo_Statistik_Auswahl->setCurrentIndex(0);
            Combo_Statistik_Auswahl_Einheit->setCurrentText(QStringLiteral("Einnahmen"));
        }
        Combo_Statistik_Auswahl_Click();
    });

    const int unten = 7860;
    label(this, QStringLiteral("Summe:"), 6600, unten, 900);
    const auto summe = [&](const char *name, int links) {
        QLabel *l = label(this, QStringLiteral("0,00"), links, unten, 1200);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lbl_summe_einnahme = summe("lbl_summe_einnahme", 7860);
    lbl_summe_ausgaben = summe("lbl_summe_ausgaben", 9120);
    lbl_summe_ust = summe("lbl_summe_ust", 11340);
    label(this, QStringLiteral("Kassenbestand"), 120, unten + 360, 1500);
    lbl_summeKassenbestand_akt_Monat = summe("lbl_summeKassenbestand_akt_Monat", 1680);
    label(this, QStringLiteral("Anzahl Einträge:"), 3120, unten + 360, 1500);
    lbl_summe_DS = label(this, QStringLiteral("0"), 4680, unten + 360, 900);
    lbl_summe_DS->setObjectName(QStringLiteral("lbl_summe_DS"));
    cmd_export_grid_to_csv =
        new QPushButton(QStringLiteral("alle angezeigten Einträge als CSV exportieren"), this);
    cmd_export_grid_to_csv->setObjectName(QStringLiteral("cmd_export_grid_to_csv"));
    cmd_export_grid_to_csv->setGeometry(forms::twipsRect(5700, unten + 300, 4800, 390));
    // The frame is what gets enabled and disabled; Qt disables the button inside along with it.
    Picture_Monat_abschliessen = new QFrame(this);
    Picture_Monat_abschliessen->setObjectName(QStringLiteral("Picture_Monat_abschliessen"));
    Picture_Monat_abschliessen->setGeometry(forms::twipsRect(11340, unten + 300, 2940, 480));
    cmd_Monat_abschliessen =
        new QPushButton(QStringLiteral("Monat abschließen"), Picture_Monat_abschliessen);
    cmd_Monat_abschliessen->setObjectName(QStringLiteral("cmd_Monat_abschliessen"));
    cmd_Monat_abschliessen->setGeometry(forms::twipsRect(0, 0, 2880, 420));

    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_Monat_abschliessen, this, [this] { cmd_Monat_abschliessen_Click(); });
    // The handlers copy the choice into MONAT_Auswahl or JAHR_Auswahl, and the rest of the class
    // reads those strings. Code that sets the boxes under a signal blocker must therefore set the
    // strings itself.
    forms::onClick(Combo_MONAT_Auswahl, this, [this] {
        MONAT_Auswahl = Combo_MONAT_Auswahl->currentText();
        kassenbuch_liste_filtern();
    });
    forms::onClick(Combo_Kategorie_Suche, this, [this] { kassenbuch_liste_filtern(); });
    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    forms::onClick(Combo_JAHR_Auswahl, this, [this] {
        JAHR_Auswahl = Combo_JAHR_Auswahl->currentText();
        kassenbuch_liste_filtern();
    });
    // A chosen rate goes into the rate box only during a new entry, so that looking through the
    // list does not alter a displayed row. Setting the text in turn recalculates the tax.
    forms::onClick(Combo_MwST_Satz, this, [this] {
        if (Datensatz_Status == QLatin1String("NEU"))
            txtFields(6)->setText(Combo_MwST_Satz->currentText().trimmed());
    });
    // Income, expense and rate recalculate the tax. The tax box itself is not watched, so a tax
    // typed by hand stands until one of the three changes.
    for (int i : {4, 5, 6})
        forms::onChange(txtFields(i), this, [this, i] { steuer_berechnen(i); });
    connect(eintraege_, &forms::RecordSource::currentRecordChanged, this,
            [this] { aktuellen_eintrag_zeigen(); });
}

// Fills the choice lists, restores the period of the last session and loads the list. The voucher
// kinds have to be loaded before the first filtering, which reads their box.
void Kassenbuch::Form_Load()
{
    if (abschluss::umgebung().taskmanager)
        abschluss::umgebung().taskmanager(fenstername);
    const int jahr = uhr::heute().year();
    Combo_JAHR_Auswahl->clear();
    Combo_JAHR_Auswahl->AddItem(QString());
    // From two years back to three ahead: in 2025 the list runs from 2023 to 2028. Closing a month
    // can add a later year.
    for (int j = jahr - 2; j <= jahr + 3; ++j)
        Combo_JAHR_Auswahl->AddItem(QString::number(j));
    Combo_MwST_Satz->clear();
    // The company's rates, as every window lists them; an unknown preset lists the first one's.
    QStringList saetze = Public::mwst_saetze(Public::mwst_einstellung_lesen());
    if (saetze.isEmpty())
        saetze = Public::mwst_saetze({});
    for (const QString &satz : saetze)
        Combo_MwST_Satz->AddItem(satz);
    // The first rate is the preset that cmd_neu_DS_Click copies into a new entry.
    Combo_MwST_Satz->setCurrentIndex(0);
    QString monat = Public::config_ini_lesen(kb_sektion, QStringLiteral("Combo_MONAT_Auswahl"));
    QString jahrtext = Public::config_ini_lesen(kb_sektion, QStringLiteral("Combo_JAHR_Auswahl"));
    // A stored value counts only if the box still offers it. An empty one is replaced too, so a
    // window closed on "all months" opens on the current month.
    if (monat.isEmpty() || Combo_MONAT_Auswahl->findText(monat) < 0)
        monat = Public::monat_name(uhr::heute().month());
    if (jahrtext.isEmpty() || Combo_JAHR_Auswahl->findText(jahrtext) < 0)
        jahrtext = QString::number(jahr);
    MONAT_Auswahl = monat;
    JAHR_Auswahl = jahrtext;
    {
        // Blocked because the strings are already set and the list is loaded once further down,
        // not once for each box.
        const QSignalBlocker b1(Combo_MONAT_Auswahl), b2(Combo_JAHR_Auswahl);
        Combo_MONAT_Auswahl->setCurrentText(monat);
        Combo_JAHR_Auswahl->setCurrentText(jahrtext);
    }
    // Must come before the filtering: this call only locks the entry row, while the filtering
    // decides whether the month allows new entries, deletion and closing.
    bearbeiten(false);
    liste_laden();
    kassenbuch_liste_filtern();
    SSTab1->setCurrentIndex(0);
}

// Stores the period from the strings, not from the boxes, and leaves cancel untouched, so the
// window does not object to being closed.
void Kassenbuch::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::config_ini_schreiben(kb_sektion, QStringLiteral("Combo_MONAT_Auswahl"), MONAT_Auswahl);
    Public::config_ini_schreiben(kb_sektion, QStringLiteral("Combo_JAHR_Auswahl"), JAHR_Auswahl);
    if (abschluss::umgebung().task_kill)
        abschluss::umgebung().task_kill(fenstername);
}

// Rebuilds list, sums and button states from the database for the current period and voucher kind.
// It is called after each change that may affect them and also restores what bearbeiten(true)
// disabled.
void Kassenbuch::kassenbuch_liste_filtern()
{
    const QString tabelle = kassenbuch::tabelle(Hauptfenster::AKT_MANDANT_ID);
    // The condition on ID gives the optional parts a WHERE to follow, so each can simply be
    // appended with AND. Values are bound through ?, and werte has to grow in the same order as
    // the placeholders.
    QString bedingung = QStringLiteral(" WHERE ID <> 0 ");
    QVariantList werte;
    if (!JAHR_Auswahl.isEmpty()) {
        bedingung += QStringLiteral(" AND Jahr = ? ");
        werte << JAHR_Auswahl;
    }
    if (!MONAT_Auswahl.isEmpty()) {
        bedingung += QStringLiteral(" AND Monat = ? ");
        werte << MONAT_Auswahl;
    }
    // The column order is a contract with the code below and with aktuellen_eintrag_zeigen: 1 is
    // the status, 2 to 5 day, number, text and kind, 6 and 7 income and expense, 8 the rate and 9
    // the tax.
    const QString zeitraum_sql =
        QStringLiteral("select ID,STATUS,Buchungstag,Beleg_NR,Geschäftsvorfall,Beleg_Art, "
                       "Einnahme_in_Kasse, Ausgabe_durch_Kasse,MwST_Satz,Umsatzsteuer,"
                       "Monat,Jahr from ")
        + tabelle + bedingung;
    // Copied before the voucher kind is added, because this query has one placeholder fewer than
    // the list then has.
    const QVariantList zeitraum_werte = werte;
    // The voucher-kind filter narrows the list; sums and balance stay those of the period.
    const QString kategorie = Combo_Kategorie_Suche->currentText();
    if (!kategorie.isEmpty()) {
        // With % on both sides the kind may occur anywhere in the column: "Bar" also finds
        // "Barverkauf".
        bedingung += QStringLiteral(" AND Beleg_Art LIKE ? ");
        werte << QString(u'%' + kategorie + u'%');
    }
    // Query and values are kept as members for the CSV export and the report, which thus cover the
    // same rows as the list. They belong together and may only be changed as a pair. The sorting
    // is added just for reading.
    Listen_SQL = QStringLiteral("select ID,STATUS,Buchungstag,Beleg_NR,Geschäftsvorfall,Beleg_Art, "
                                "Einnahme_in_Kasse, Ausgabe_durch_Kasse,MwST_Satz,Umsatzsteuer,"
                                "Monat,Jahr from ")
        + tabelle + bedingung;
    listen_werte_ = werte;
    QStringList namen;
    QList<QVariantList> zeilen;
    text::Currency ein, aus, ust;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(zeitraum_sql + QStringLiteral(" ORDER BY ID"), zeitraum_werte);
        for (int i = 0; i < rs.FieldCount(); ++i)
            namen << rs.Fields(i).Name();
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList zeile;
            for (int i = 0; i < rs.FieldCount(); ++i)
                zeile << rs.Fields(i).Value();
            // An empty or unreadable amount counts as 0. The sums are taken from the raw database
            // values, before the cells are turned into display text.
            ein += text::Currency::fromVariant(zeile[6]).value_or(text::Currency());
            aus += text::Currency::fromVariant(zeile[7]).value_or(text::Currency());
            ust += text::Currency::fromVariant(zeile[9]).value_or(text::Currency());
            zeilen << zeile;
        }
        // Only with a voucher kind chosen is a second query needed. It replaces the rows but not
        // the sums, and the column names of the first query still fit because both select the same
        // columns.
        if (!kategorie.isEmpty()) {
            zeilen.clear();
            for (rs = v.Execute(Listen_SQL + QStringLiteral(" ORDER BY ID"), werte); !rs.Eof();
                 rs.MoveNext()) {
                QVariantList zeile;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    zeile << rs.Fields(i).Value();
                zeilen << zeile;
            }
        }
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
    // Money as money ("59,70", not "59,7"); an empty cell stays empty.
    for (QVariantList &zeile : zeilen)
        for (int spalte : {6, 7, 9})
            if (spalte < zeile.size())
                if (const auto betrag = text::Currency::fromVariant(zeile[spalte]))
                    zeile[spalte] = kb_text(*betrag);
    eintraege_->setRows(namen, zeilen);
    // The amount columns are as wide as their titles.
    const int breiten[] = {0, 0, 1500, 1000, 3000, 2400, 1650, 1830, 950, 1140, 0, 0};
    // The second limit protects the array of 12 widths; the first leaves the grid alone when a
    // failed query delivered no columns.
    for (int i = 0; i < namen.size() && i < 12; ++i)
        grdDataGrid->setColWidth(i, breiten[i]);
    // The number of rows shown. cmd_neu_DS_Click and cmd_Monat_abschliessen_Click ask for the
    // opening balance when it is 0.
    Anzahl_Eintraege = static_cast<int>(zeilen.size());
    lbl_summe_einnahme->setText(kb_text(ein));
    lbl_summe_ausgaben->setText(kb_text(aus));
    lbl_summe_ust->setText(kb_text(ust));
    // Income minus expense of the period, regardless of the voucher kind: 500,00 and 120,50 give
    // 379,50.
    lbl_summeKassenbestand_akt_Monat->setText(kb_text(ein - aus));
    lbl_summe_DS->setText(QString::number(Anzahl_Eintraege));
    // The status of the shown month is that of its entries; a closed month takes nothing new.
    const bool offen = zeilen.isEmpty()
        || zeilen.first()[1].toString().compare(kassenbuch::offen, Qt::CaseInsensitive) == 0;
    // An entry is booked into exactly one month, and exactly one month is closed, so both need
    // month and year. Deleting works on a single row and only needs an open status and rows to
    // choose from.
    const bool ein_monat = !MONAT_Auswahl.isEmpty() && !JAHR_Auswahl.isEmpty();
    cmd_neu_DS->setEnabled(offen && ein_monat);
    cmd_loesche_DS->setEnabled(offen && !zeilen.isEmpty());
    Picture_Monat_abschliessen->setEnabled(offen && ein_monat);
    // Called directly so that the entry row and the ID also match when the new list has no current
    // row.
    aktuellen_eintrag_zeigen();
}

// Copies the current row into the entry boxes. Without a row the boxes are emptied and the ID
// becomes 0.
void Kassenbuch::aktuellen_eintrag_zeigen()
{
    // During a new entry the boxes hold the user's draft, which a changing list must not
    // overwrite.
    if (Datensatz_Status == QLatin1String("NEU"))
        return;
    const int zeile = eintraege_->position();
    const bool da = zeile >= 0 && zeile < eintraege_->rowCount();
    const auto wert = [&](int spalte) {
        return da ? forms::RecordSource::displayText(eintraege_->value(zeile, spalte)) : QString();
    };
    const QSignalBlocker sperre(this);
    // Writing boxes 4, 5 and 6 triggers their change handlers. The flag keeps these from replacing
    // a stored tax with a computed one; the blocker above covers only signals of the window
    // itself.
    rechnet_ = true;
    // cmd_loesche_DS_Click reads the row to delete from this label, so it has to follow the
    // current row.
    ID_Nummer->setText(da ? wert(0) : QStringLiteral("0"));
    txtFields(0)->setText(wert(2));
    txtFields(1)->setText(wert(3));
    txtFields(2)->setText(wert(4));
    txtFields(9)->setText(wert(5));
    txtFields(4)->setText(wert(6));
    txtFields(5)->setText(wert(7));
    txtFields(6)->setText(wert(8));
    txtFields(7)->setText(wert(9));
    rechnet_ = false;
}

// Switches between a new entry ("NEU") and looking through the list ("RUHE"). The status is more
// than display: it releases the tax calculation and protects the boxes from being refilled.
void Kassenbuch::bearbeiten(bool neu)
{
    Datensatz_Status = neu ? QStringLiteral("NEU") : QStringLiteral("RUHE");
    for (const Feld &f : felder)
        txtFields(f.index)->setReadOnly(!neu);
    cmd_SPEICHERN->setEnabled(neu);
    cmd_bearbeiten_ABBRUCH->setEnabled(neu);
    // Grid, month and year are locked during an entry: the draft is saved under MONAT_Auswahl and
    // JAHR_Auswahl, which must not change underneath it.
    grdDataGrid->setEnabled(!neu);
    Combo_MONAT_Auswahl->setEnabled(!neu);
    Combo_JAHR_Auswahl->setEnabled(!neu);
    // These controls are only switched off here. Whether they may come back depends on the month's
    // status, so bearbeiten(false) has to be followed by kassenbuch_liste_filtern.
    if (neu) {
        cmd_neu_DS->setEnabled(false);
        cmd_loesche_DS->setEnabled(false);
        Picture_Monat_abschliessen->setEnabled(false);
    }
}

// Computes the tax contained in the gross amount of a new entry; feld is the index of the box that
// changed and decides which amount gives way.
void Kassenbuch::steuer_berechnen(int feld)
{
    // The function changes boxes itself, which calls it again. The flag ends that recursion and
    // also lets other methods fill the boxes without a calculation.
    if (rechnet_ || Datensatz_Status != QLatin1String("NEU"))
        return;
    rechnet_ = true;
    QLineEdit *einnahme = txtFields(4), *ausgabe = txtFields(5);
    // A zero in the other box does not count as an amount and is left standing.
    const auto leer = [](const QString &t) {
        return t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0.00")
            || t == QLatin1String("0,00");
    };
    // An entry holds income or expense, never both.
    if (feld == 4 && !einnahme->text().isEmpty() && !leer(ausgabe->text()))
        ausgabe->clear();
    if (feld == 5 && !ausgabe->text().isEmpty() && !leer(einnahme->text()))
        einnahme->clear();
    const bool ist_ausgabe = einnahme->text().isEmpty() && !ausgabe->text().isEmpty();
    const QString betrag = ist_ausgabe ? ausgabe->text() : einnahme->text();
    // With both amounts empty there is nothing to compute, and the tax box keeps its text.
    if (!betrag.isEmpty()) {
        const text::Currency brutto = kb_betrag(betrag);
        const text::Currency satz = kb_betrag(txtFields(6)->text());
        // The amount is gross, so the net is found by division: 119,00 at 19 percent is 119 / 1.19
        // = 100,00, leaving 19,00 tax.
        const text::Currency netto = brutto.dividedBy(satz.toDouble() / 100 + 1, 2);
        // For an expense the sign is reversed: the same 119,00 gives -19,00. The tax total of the
        // list thus sets the tax on expenses off against that on income.
        const text::Currency steuer = ist_ausgabe ? netto - brutto : brutto - netto;
        // The box gets the tax with a decimal point and two places: "19" becomes "19.00" and
        // "15.9" becomes "15.90". kb_betrag_lesen accepts this form when the entry is saved.
        txtFields(7)->setText(steuer.toText().contains(QLatin1Char('.'))
                                  ? steuer.rounded(2).toGermanText(2, false).replace(
                                      QLatin1Char(','), QLatin1Char('.'))
                                  : steuer.toText() + QStringLiteral(".00"));
    }
    rechnet_ = false;
}

// Offers the opening balance dialog only when the company's cash book is still empty. The test is
// made here first because anfangsbestand_pruefen reports a filled cash book with a message box,
// which would disturb the ordinary case.
void kassenbuch::anfangsbestand_vor_z_abschluss()
{
    try {
        if (!kassenbuch::leer(Hauptfenster::AKT_MANDANT_ID))
            return;
    } catch (const ado::Error &fehler) {
        // The closing reads the cash book again and refuses when it finds no open month.
        Public::fehler_protokollieren(fehler.number, fehler.description, Kassenbuch::fenstername);
        return;
    }
    // The result is not used: after a cancel or a refusal control returns to the caller just as
    // after success.
    anfangsbestand_pruefen();
}

// Asks for the opening balance and books it. It returns true only if the balance was booked; a
// cash book with entries, a database error, a cancel and a refused booking all give false, each
// except the cancel with a message.
bool kassenbuch::anfangsbestand_pruefen()
{
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    try {
        if (!kassenbuch::leer(mandant)) {
            forms::MsgBox(kassenbuch::nur_aktueller_zeitraum(), forms::vbExclamation,
                          QStringLiteral("Kassenbuch Eintrag hinzufügen"));
            return false;
        }
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, Kassenbuch::fenstername);
        forms::MsgBox(nicht_gespeichert, forms::vbExclamation, Kassenbuch::fenstername);
        return false;
    }
    // Set before the dialog opens, since only its OK button clears the flag. Closing the window by
    // its frame then counts as a cancel, and an answer from an earlier call cannot be taken for a
    // new one.
    Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Abbruch = true;
    // Modal, so the lines below run after the dialog has closed. Its answers are read from static
    // members and do not depend on the dialog still existing.
    forms::instance<Kassenbuch_Erstbestand_eintragen>()->Show(forms::vbModal);
    if (Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Abbruch)
        return false;
    const kassenbuch::Ergebnis e = kassenbuch::anfangsbestand_eintragen(
        mandant, Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Monat,
        Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Jahr,
        kb_betrag(Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Betrag));
    if (!e.ok) {
        forms::MsgBox(e.meldung, forms::vbExclamation,
                      QStringLiteral("Kassenbuch Eintrag hinzufügen"));
        return false;
    }
    forms::MsgBox(kassenbuch::anfangsbestand_gesetzt, forms::vbInformation,
                  QStringLiteral("Anfangsbestand setzen"));
    return true;
}

// Obtains the opening balance and moves the window to the month it was booked in, which may differ
// from the one shown before. It returns true only if that month now lists entries, so the caller
// can go on working with it.
bool Kassenbuch::anfangsbestand_anfordern()
{
    if (!kassenbuch::anfangsbestand_pruefen())
        return false;
    MONAT_Auswahl = Public::monat_name(Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Monat);
    JAHR_Auswahl = QString::number(Kassenbuch_Erstbestand_eintragen::Anfangsbestand_Jahr);
    {
        // The strings are already set; with the signals blocked the list is read once below and
        // not in between for a new month with the old year.
        const QSignalBlocker b1(Combo_MONAT_Auswahl), b2(Combo_JAHR_Auswahl);
        Combo_MONAT_Auswahl->setCurrentText(MONAT_Auswahl);
        Combo_JAHR_Auswahl->setCurrentText(JAHR_Auswahl);
    }
    kassenbuch_liste_filtern();
    return Anzahl_Eintraege > 0;
}

// Starts a draft: makes sure there is an opening balance, unlocks the row, presets rate and time
// and draws a voucher number. The draft ends in cmd_SPEICHERN_Click or
// cmd_bearbeiten_ABBRUCH_Click.
void Kassenbuch::cmd_neu_DS_Click()
{
    // If no balance was entered, the cancel path brings the window back to a consistent resting
    // state.
    if (Anzahl_Eintraege == 0 && !anfangsbestand_anfordern()) {
        cmd_bearbeiten_ABBRUCH_Click();
        return;
    }
    bearbeiten(true);
    ID_Nummer->setText(QStringLiteral("0"));
    // Set while the boxes are cleared and preset, so that no tax is calculated from a half-filled
    // row.
    rechnet_ = true;
    for (const Feld &f : felder)
        txtFields(f.index)->clear();
    txtFields(6)->setText(Combo_MwST_Satz->currentText().trimmed());
    // Written in a form that kb_datum reads back. If the chosen month is not the current one, the
    // user has to change the day before saving.
    txtFields(0)->setText(uhr::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // Drawn, not read: another workstation entering at the same time gets the next one.
    const Public::Nummer beleg =
        Public::nummer_vergeben(Public::kassenbuchbelegnummern(Hauptfenster::AKT_MANDANT_ID));
    // Remembered so that cancelling can hand the number back; the text in the box may have been
    // changed by then.
    beleg_vorschlag_ = beleg.wert;
    eintrag_schluessel_.clear();
    if (!beleg.ok())
        forms::MsgBox(beleg.meldung, forms::vbExclamation, QStringLiteral("Fehler"));
    // Without a number the draft still opens with an empty box, and the user can type one.
    txtFields(1)->setText(beleg.ok() ? QString::number(beleg.wert) : QString());
    rechnet_ = false;
    SSTab1->setCurrentIndex(0);
    txtFields(1)->setFocus();
}

// Checks the draft, converts it into a kassenbuch::Eintrag and has it stored. After a refusal the
// row stays open with its contents, so the user can correct it and try again.
void Kassenbuch::cmd_SPEICHERN_Click()
{
    // Keeps a call that does not come from the button from saving while no entry is open.
    if (!cmd_SPEICHERN->isEnabled())
        return;
    const QDateTime tag = kb_datum(txtFields(0)->text());
    // Turns the month name back into its number. It stays 0 when no name matches, and as no date
    // has month 0, the entry is then refused below.
    int monat = 0;
    for (int i = 1; i <= 12; ++i)
        if (Public::monat_name(i) == MONAT_Auswahl)
            monat = i;
    if (!tag.isValid() || tag.date().month() != monat) {
        forms::MsgBox(falscher_monat(MONAT_Auswahl));
        return;
    }
    kassenbuch::Eintrag e;
    e.buchungstag = tag;
    e.beleg_nr = txtFields(1)->text();
    e.geschaeftsvorfall = txtFields(2)->text();
    e.beleg_art = txtFields(9)->text();
    const QString titel = QStringLiteral("Kassenbuch Eintrag hinzufügen");
    // Pairs each amount box with its target in the entry. The search below finds each of the four
    // indexes in the table felder, so its result can be used without a test; a new pair needs a
    // row there.
    const std::pair<int, text::Currency *> betraege[] = {
        {4, &e.einnahme}, {5, &e.ausgabe}, {6, &e.mwst_satz}, {7, &e.umsatzsteuer}};
    // The first box that cannot be read ends the saving. Only the local entry has been filled up
    // to then, so nothing is left half stored.
    for (const auto &[feld, ziel] : betraege) {
        const Feld *f = std::find_if(std::begin(felder), std::end(felder),
                                     [feld](const Feld &x) { return x.index == feld; });
        const auto wert = kb_betrag_lesen(txtFields(feld), QString::fromUtf8(f->spalte), titel);
        if (!wert)
            return;
        *ziel = *wert;
    }
    // One key per entry, kept over every try until it is stored.
    if (eintrag_schluessel_.isEmpty())
        eintrag_schluessel_ = Public::buchungsschluessel_neu();
    e.schluessel = eintrag_schluessel_;
    const kassenbuch::Ergebnis r =
        kassenbuch::eintrag_speichern(Hauptfenster::AKT_MANDANT_ID, MONAT_Auswahl, JAHR_Auswahl, e);
    // The key and the voucher number are kept on this path, so a second try is recognisably the
    // same entry.
    if (!r.ok) {
        forms::MsgBox(r.meldung, forms::vbExclamation,
                      QStringLiteral("Kassenbuch Eintrag hinzufügen"));
        return;
    }
    // A message can also accompany success; it is then shown as information and the entry counts
    // as stored.
    if (!r.meldung.isEmpty())
        forms::MsgBox(r.meldung, forms::vbInformation, titel);
    // The number now belongs to a stored entry. If it stayed here, a later call of the cancel path
    // would give it back and it could be issued twice.
    beleg_vorschlag_ = 0;
    eintrag_schluessel_.clear();
    bearbeiten(false);
    kassenbuch_liste_filtern();
    SSTab1->setCurrentIndex(0);
}

// Discards the draft. It also serves as the way back when an opening balance was refused; then no
// number is held and only the display is restored.
void Kassenbuch::cmd_bearbeiten_ABBRUCH_Click()
{
    // Hands the drawn number back, not the text of the box. 0 means that none is held, which is
    // also the state after saving.
    if (beleg_vorschlag_ > 0)
        Public::nummer_zurueckgeben(Public::kassenbuchbelegnummern(Hauptfenster::AKT_MANDANT_ID),
                                    beleg_vorschlag_);
    beleg_vorschlag_ = 0;
    eintrag_schluessel_.clear();
    bearbeiten(false);
    kassenbuch_liste_filtern();
}

// Deletes the row shown in the entry boxes after a check and a confirmation. A row that may not be
// deleted can lead to a correcting entry instead.
void Kassenbuch::cmd_loesche_DS_Click()
{
    // The ID comes from the label that aktuellen_eintrag_zeigen maintains; it is 0 when no row is
    // current.
    const qint64 id = ID_Nummer->text().toLongLong();
    // A row that may not go is refused (or corrected) before the deletion is asked for.
    kassenbuch::Ergebnis r = kassenbuch::eintrag_loeschen_pruefen(Hauptfenster::AKT_MANDANT_ID, id);
    if (r.ok) {
        if (forms::MsgBox(
                QStringLiteral(
                    "Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?"),
                forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
            != forms::vbYes)
            return;
        // The result replaces that of the check, so the code below handles a refusal or a
        // correction in the same way, whichever of the two steps reported it.
        r = kassenbuch::eintrag_loeschen(Hauptfenster::AKT_MANDANT_ID, id);
    }
    SSTab1->setCurrentIndex(0);
    if (r.gegenbuchung) {
        // A row of a Z closing: corrected by a new entry the other way round, checked by the
        // user and saved like any other.
        if (forms::MsgBox(r.meldung, forms::vbYesNo | forms::vbQuestion,
                          QStringLiteral("Löschen bestätigen"))
            == forms::vbYes)
            gegenbuchung_vorbereiten(*r.gegenbuchung);
        else
            kassenbuch_liste_filtern();
        // Returns without the filtering below: after a yes a draft is open, and filtering would
        // enable the controls that the draft has locked.
        return;
    }
    if (!r.ok)
        forms::MsgBox(r.meldung, forms::vbExclamation, QStringLiteral("Löschen bestätigen"));
    kassenbuch_liste_filtern();
}

// Opens an ordinary new entry, with its own voucher number and the current time, and fills it with
// the reversed values. Nothing is stored until the user saves it.
void Kassenbuch::gegenbuchung_vorbereiten(const kassenbuch::Eintrag &g)
{
    cmd_neu_DS_Click();
    // The new entry may not have come about, for instance when an opening balance was missing and
    // not given. Without this test the values would be written into a locked row.
    if (Datensatz_Status != QLatin1String("NEU"))
        return;
    // An amount of 0 becomes an empty box, because steuer_berechnen tells income from expense by
    // which box is empty.
    const auto betrag = [](text::Currency c) {
        return c == text::Currency() ? QString() : c.toGermanText(2, false);
    };
    txtFields(2)->setText(g.geschaeftsvorfall);
    txtFields(9)->setText(g.beleg_art);
    // The rate and the two amounts each start the tax calculation, so they are written first and
    // the tax last; in any other order the booked tax would be overwritten.
    txtFields(6)->setText(g.mwst_satz.toGermanText(2, false));
    txtFields(4)->setText(betrag(g.einnahme));
    txtFields(5)->setText(betrag(g.ausgabe));
    // The tax the Z closing booked, not one computed again from the amount.
    rechnet_ = true;
    txtFields(7)->setText(g.umsatzsteuer.toGermanText(2, false));
    rechnet_ = false;
}

// Closes the chosen month after a confirmation and moves the window on to the next one. Like a new
// entry it needs an opening balance first when nothing is listed.
void Kassenbuch::cmd_Monat_abschliessen_Click()
{
    if (Anzahl_Eintraege == 0 && !anfangsbestand_anfordern()) {
        cmd_bearbeiten_ABBRUCH_Click();
        return;
    }
    if (forms::MsgBox(abschluss_frage(MONAT_Auswahl, JAHR_Auswahl), forms::vbYesNo,
                      QStringLiteral("Kassenbuch für aktuellen Monat abschließen"))
        == forms::vbYes) {
        const kassenbuch::Ergebnis r = kassenbuch::monat_abschliessen(Hauptfenster::AKT_MANDANT_ID,
                                                                      MONAT_Auswahl, JAHR_Auswahl);
        if (!r.ok) {
            forms::MsgBox(r.meldung, forms::vbExclamation,
                          QStringLiteral("Kassenbuch für aktuellen Monat abschließen"));
        } else {
            int nummer = 1;
            for (int i = 1; i <= 12; ++i)
                if (Public::monat_name(i) == MONAT_Auswahl)
                    nummer = i;
            // Calculated as a date so that the year changes too: December 2025 leads to 1 January
            // 2026. Starting from the first of the month, addMonths never has to shorten the day.
            const QDate folgend = QDate(JAHR_Auswahl.toInt(), nummer, 1).addMonths(1);
            MONAT_Auswahl = Public::monat_name(folgend.month());
            JAHR_Auswahl = QString::number(folgend.year());
            const QSignalBlocker b1(Combo_MONAT_Auswahl), b2(Combo_JAHR_Auswahl);
            Combo_MONAT_Auswahl->setCurrentText(MONAT_Auswahl);
            // The list ends three years ahead. A year beyond it has to be added first, as the box
            // can only select what it contains.
            if (Combo_JAHR_Auswahl->findText(JAHR_Auswahl) < 0)
                Combo_JAHR_Auswahl->AddItem(JAHR_Auswahl);
            Combo_JAHR_Auswahl->setCurrentText(JAHR_Auswahl);
        }
    }
    // Runs after success, refusal and a no alike, so the list and the buttons match the state in
    // the database in each case.
    bearbeiten(false);
    kassenbuch_liste_filtern();
}

// The modal dialog for the opening balance. It books nothing itself: OK leaves month, year and
// amount in static members, which kassenbuch::anfangsbestand_pruefen reads after the dialog has
// closed.
Kassenbuch_Erstbestand_eintragen::Kassenbuch_Erstbestand_eintragen()
    : Label_hinweis(new QLabel(this))
    , Combo_MONAT_Auswahl(new forms::ComboBox(this))
    , Combo_JAHR_Auswahl(new forms::ComboBox(this))
    , txt_Anfangsbestand(new QLineEdit(QStringLiteral("0,00"), this))
    , cmd_ok(new QPushButton(QStringLiteral("OK"), this))
    , cmd_Abbruch(new QPushButton(QStringLiteral("Abbruch"), this))
{
    setWindowTitle(QStringLiteral("Kassenbestand eintragen"));
    setMdiChild(false);
    setFixedSize(forms::twips(6000), forms::twips(3300));
    auto *titel = new QLabel(QStringLiteral("Erstbestand eingeben"), this);
    titel->setObjectName(QStringLiteral("Label1"));
    titel->setGeometry(forms::twipsRect(120, 120, 3000, 240));
    Label_hinweis->setObjectName(QStringLiteral("Label_hinweis"));
    Label_hinweis->setWordWrap(true);
    Label_hinweis->setGeometry(forms::twipsRect(120, 420, 5760, 1200));
    Combo_MONAT_Auswahl->setObjectName(QStringLiteral("Combo_MONAT_Auswahl"));
    Combo_MONAT_Auswahl->setGeometry(forms::twipsRect(120, 1740, 1800, 315));
    // Unlike the main window this list has no empty entry, so the month is the list index plus 1.
    // An added blank line would shift each month by one.
    for (int i = 1; i <= 12; ++i)
        Combo_MONAT_Auswahl->AddItem(Public::monat_name(i));
    Combo_JAHR_Auswahl->setObjectName(QStringLiteral("Combo_JAHR_Auswahl"));
    Combo_JAHR_Auswahl->setGeometry(forms::twipsRect(2040, 1740, 1200, 315));
    txt_Anfangsbestand->setObjectName(QStringLiteral("txt_Anfangsbestand"));
    txt_Anfangsbestand->setGeometry(forms::twipsRect(3360, 1740, 1500, 315));
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(forms::twipsRect(1800, 2460, 1800, 420));
    cmd_Abbruch->setObjectName(QStringLiteral("cmd_Abbruch"));
    cmd_Abbruch->setGeometry(forms::twipsRect(3720, 2460, 1800, 420));
    forms::onClick(cmd_ok, this, [this] {
        const auto betrag =
            kb_betrag_lesen(txt_Anfangsbestand, QStringLiteral("Anfangsbestand"), windowTitle());
        // An amount that cannot be read leaves the dialog open with the typed text; neither the
        // flag nor the other answers are touched.
        if (!betrag)
            return;
        // Handed over as text, which anfangsbestand_pruefen converts back with kb_betrag.
        Anfangsbestand_Betrag = betrag->toText();
        Anfangsbestand_Monat = Combo_MONAT_Auswahl->currentIndex() + 1;
        Anfangsbestand_Jahr = Combo_JAHR_Auswahl->currentText().toInt();
        Anfangsbestand_Abbruch = false;
        Unload();
    });
    forms::onClick(cmd_Abbruch, this, [this] {
        Anfangsbestand_Abbruch = true;
        Unload();
    });
    // The filter has to be installed on each box separately, because key events go to the box that
    // has the focus.
    for (QWidget *w :
         {static_cast<QWidget *>(Combo_MONAT_Auswahl), static_cast<QWidget *>(Combo_JAHR_Auswahl),
          static_cast<QWidget *>(txt_Anfangsbestand)})
        w->installEventFilter(this);
}

// Lets Return or Enter lead through the dialog: from the month to the year, on to the amount with
// its text selected, and then to OK. Events handled here are reported as consumed; the rest goes
// to the base class.
bool Kassenbuch_Erstbestand_eintragen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        // A held key repeats its release: it must not run through to OK.
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter)
            && !taste->isAutoRepeat()) {
            if (watched == Combo_MONAT_Auswahl) {
                Combo_JAHR_Auswahl->setFocus();
                return true;
            }
            if (watched == Combo_JAHR_Auswahl) {
                txt_Anfangsbestand->setFocus();
                txt_Anfangsbestand->selectAll();
                return true;
            }
            if (watched == txt_Anfangsbestand) {
                // Goes through the button, so the keyboard uses the same check and hand-over as
                // the mouse.
                cmd_ok->click();
                return true;
            }
        }
    }
    return forms::Form::eventFilter(watched, event);
}

// Offers the previous and the current year and preselects today's month and year. Index 1 is the
// current year because it is added second; month 3 has index 2.
void Kassenbuch_Erstbestand_eintragen::Form_Load()
{
    const QDate heute = uhr::heute();
    Combo_JAHR_Auswahl->clear();
    Combo_JAHR_Auswahl->AddItem(QString::number(heute.year() - 1));
    Combo_JAHR_Auswahl->AddItem(QString::number(heute.year()));
    Combo_JAHR_Auswahl->setCurrentIndex(1);
    Combo_MONAT_Auswahl->setCurrentIndex(heute.month() - 1);
    Label_hinweis->setText(
        QStringLiteral("Es existiert noch kein automatisch erzeugter Anfangsbestand aus dem "
                       "Kassenbuch Abschluß des Vormonat. \n\nBitte geben Sie zum Fortsetzen "
                       "vorab den Anfangskassenbestand für diesen Monat (")
        + Public::monat_name(heute.month()) + QStringLiteral("/") + QString::number(heute.year())
        + QStringLiteral(") ein."));
}

// Runs when the year, the figure or the check box changes. The table is emptied first, so it stays
// empty if the drawing returns early because no valid year is chosen.
void Kassenbuch::Combo_Statistik_Auswahl_Click()
{
    if (Combo_Statistik_Auswahl_Einheit->currentText().isEmpty())
        Combo_Statistik_Auswahl_Einheit->setEditText(QStringLiteral("Einnahmen"));
    Tabelle_Statistik->ListItems.Clear();
    kassenbuch_statistik_zeichnen();
}

// Fills the table and the chart from one call of kassenbuch::auswerten, so that both show the same
// figures.
void Kassenbuch::kassenbuch_statistik_zeichnen()
{
    const QString wahl = Combo_Statistik_Auswahl->currentText();
    if (!wahl.startsWith(QLatin1String("Jahr: ")))
        return;
    bool ok = false;
    // Takes the year out of the text after its six leading characters: "Jahr: 2024" gives 2024.
    // Text that is not a number, or a year before 1900, ends the method without a message.
    const int jahr = wahl.mid(6).trimmed().toInt(&ok);
    if (!ok || jahr < 1900)
        return;
    const kassenbuch::Auswertung a = kassenbuch::auswerten(
        Hauptfenster::AKT_MANDANT_ID, jahr, Combo_Statistik_Auswahl_Einheit->currentText(),
        Check_Statistik_Status_Auswahl->isChecked());
    // On an error the table and chart are emptied, so that the figures of the previous choice are
    // not taken for the result.
    if (!a.fehler.isEmpty()) {
        Tabelle_Statistik->ListItems.Clear();
        RMChartX1->Reset();
        forms::MsgBox(a.fehler, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Auswertung"));
        return;
    }
    // Item text 0 belongs to the column of width 0 and stays empty; period and value go into the
    // two visible columns.
    for (const auto &[zeitraum, wert] : a.zeilen) {
        forms::ListItem *z = Tabelle_Statistik->ListItems.Add();
        z->setSubItems(1, zeitraum);
        z->setSubItems(2, wert);
    }
    // More than 12 rows exceed one value for each month; the amount axis then gets 22 ticks
    // instead of 11.
    const bool beide = a.zeilen.size() > 12;
    // The same chart object is used for each evaluation, so its old contents go before the new
    // region is built.
    RMChartX1->Reset();
    RMChartX1->SetProperties({.width = 720,
                              .height = 300,
                              .picture = QStringLiteral("seasky.jpg"),
                              .font = QStringLiteral("Tahoma")});
    chart::Region &bereich = RMChartX1->AddRegion({.left = 5, .top = 5, .width = -5, .height = -5});
    bereich.AddDataAxis({.maximum = a.maximum,
                         .tickCount = beide ? 22 : 11,
                         .fontSize = 8,
                         .textColor = 0xFF000000,
                         .decimals = 2});
    bereich.AddLabelAxis({.fontSize = 8, .textColor = 0xFF000000, .labels = a.beschriftungen});
    bereich.AddBarSeries({.data = a.daten});
    RMChartX1->Draw();
}

void Kassenbuch::cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click()
{
    berichte::grafik_speichern(
        *RMChartX1,
        Hauptfenster::Global_Arbeitspfad
            + QStringLiteral("/data/Kassenbuch/export/Kassenbuch_Statistik.png"),
        true);
}

// Fills the filter with the voucher kinds that occur in the company's cash book. It runs when the
// window loads; saving an entry does not refill it, so a newly typed kind is offered after the
// next load.
void Kassenbuch::liste_laden()
{
    // Without the blocker filling the box could start a filtering of the list for each change of
    // its selection.
    const QSignalBlocker b(Combo_Kategorie_Suche);
    Combo_Kategorie_Suche->clear();
    // The empty first entry stands for no narrowing. It is added before the database is read, so
    // it is there even if reading fails.
    Combo_Kategorie_Suche->AddItem(QString());
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("select DISTINCT Beleg_Art from ")
                                           + kassenbuch::tabelle(Hauptfenster::AKT_MANDANT_ID));
             !rs.Eof(); rs.MoveNext())
            if (!rs.Fields(0).Value().isNull())
                Combo_Kategorie_Suche->AddItem(rs.Fields(0).Value().toString());
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
}

// Exports by handing over the query of the current list and its values, not the cells of the grid.
// The file therefore follows the period and the voucher kind last listed.
void Kassenbuch::cmd_export_grid_to_csv_Click()
{
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/kassenbuch/export");
    // Creates missing folders along the path; an existing one is no problem for mkpath.
    QDir().mkpath(ordner);
    // Company, month and year are part of the name, as in "Kassenbuch_Mandant_1_Mai_2025.csv", so
    // the periods do not share a file. With all months chosen the month's place in the name is
    // empty.
    const QString pfad = ordner + QStringLiteral("/Kassenbuch_Mandant_")
        + QString::number(Hauptfenster::AKT_MANDANT_ID) + u'_' + MONAT_Auswahl + u'_' + JAHR_Auswahl
        + QStringLiteral(".csv");
    Datenexport_work::csv_export_schreiben(QString(), QString(), QString(), pfad, QString(), 0, 0,
                                           0, 1, Listen_SQL, listen_werte_);
}

// The report gets the query of the list together with the chart and the check box of the
// evaluation tab, so what was last chosen there also affects the printout.
void Kassenbuch::cmd_drucken_Click()
{
    kassenbuch::bericht_zeigen(Listen_SQL, listen_werte_,
                               Check_Statistik_Status_Auswahl->isChecked(), *RMChartX1,
                               MONAT_Auswahl, JAHR_Auswahl);
}
