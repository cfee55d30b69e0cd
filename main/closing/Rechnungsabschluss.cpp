/*
 * Computes the X, Z, month, year and free-period closings of the current company and shows,
 * prints, exports and charts them. Each run sets BON_Art, loads the company into mandant_ and
 * gathers the window's choices in einstellungen(); the functions in namespace abschluss then do
 * the calculating and, for a Z closing, the booking. ergebnis_zeigen spreads the result over the
 * sum labels, the chart, the text box and the list of sale lines. It has to run before
 * abschlussbericht_zeigen, because the A4 report takes its figures from the label texts and its
 * lines from the recordset kept there. The text and SQL of the last closing stay in members, and
 * the print and CSV buttons work from these without calculating again.
 */
#include "main/closing/Rechnungsabschluss.h"

#include "main/closing/Kassenbuch.h"
#include "main/closing/Rechnungsabschluss_ZBON_WDH.h"
#include "main/closing/Rechnungsabschluss_datum.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/exchange/Datenexport.h"
#include "main/reports/DataReport_Rechnungabschluss_002.h"
#include "main/reports/fensterdruck.h"
#include "main/till/geraete_seriell.h"
#include "platform/ado/connection.h"
#include "platform/printing/printer.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>

namespace abschluss {

// Hands out one shared object, created on the first call and alive until the program ends, so a
// hook set through this reference is seen by every later caller. The hooks may be empty: Form_Load
// and Form_Unload test taskmanager and task_kill before calling them.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

} // namespace abschluss

namespace {

using abschluss::Abschnitt;

// Settings section for the choices of this window. The keys are mostly the control names, so
// renaming a key or this section makes stored choices read as missing and fall back to their
// defaults.
const QString sektion = QStringLiteral("Rechnungsabschluss");

// Ties one section of a closing result to the panel that shows it. The constructor builds the
// panels from these rows, and ergebnis_zeigen walks the same rows to fill them.
struct Zahlartfeld
{
    Abschnitt abschnitt;
    // Appended to the base label names: "lbl_brutto" with "_EC" gives "lbl_brutto_EC", the name
    // under which the label is registered and looked up again.
    const char *endung;
    // Object name of the panel. ergebnis_zeigen finds the frame by this text through findChild, so
    // it must stay equal to the name set in the constructor.
    const char *panel;
    // Caption, read as UTF-8 because it can hold umlauts; the suffix and panel name are read as
    // Latin-1 and have to stay plain ASCII.
    const char *titel;
};

// The order counts: the constructor pairs row i with entry i of its own list of panel members. A
// new row also needs an entry in that list and a higher loop limit there, otherwise its panel is
// not built and its sums have no label to go to.
const Zahlartfeld zahlartfelder[] = {
    {Abschnitt::Bar, "_BAR", "Picture_BAR", "BAR Zahlungen"},
    {Abschnitt::EC, "_EC", "Picture_EC", "EC Zahlungen"},
    {Abschnitt::Paypal, "_PAYPAL", "Picture_PAYPAL", "PayPal Zahlungen"},
    {Abschnitt::Kreditkarte, "_KREDITKARTE", "Picture_KREDITKARTE", "Kreditkarte Zahlungen"},
    {Abschnitt::Ueberweisung, "_Ueberweisung", "Picture_UEBERWEISUNGEN", "Überweisung Zahlungen"},
    {Abschnitt::Kredit, "_KREDIT", "Picture_KREDIT", "offene Kredite"},
    {Abschnitt::Rest, "_REST", "Picture_REST", "alle anderen Zahlungsarten"},
};

// The parent owns the label, so callers may drop the returned pointer. Position and width are in
// twips, with a fixed height of 240; summenfeld steps its rows by at least that much so that they
// do not overlap.
QLabel *beschriftung_setzen(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 240));
    return l;
}

// Reads a stored setting as a whole number. A missing or unreadable text converts to 0, so a check
// box without a stored value starts unticked; "1" gives 1.
int zahl(const QString &text)
{
    return static_cast<int>(std::lround(Public::config_ini_lesen(sektion, text).toDouble()));
}

// A check box's value as the settings keep it: 0 off, 1 ticked, 2 greyed.
int kaestchen_wert(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

// A date of the period picker: day.month.year, leading zeros optional.
QDateTime zeitpunkt(const QString &datum, const QString &zeit)
{
    // Both texts must split into exactly three parts, otherwise the result is an invalid
    // QDateTime. Since QDate checks the calendar, "1.3.2024" is accepted but "31.2.2024" is not.
    // zeitraum_abschluss relies on isValid() to turn bad input into a message instead of a query.
    const QStringList d = datum.trimmed().split(QLatin1Char('.'));
    const QStringList z = zeit.trimmed().split(QLatin1Char(':'));
    if (d.size() != 3 || z.size() != 3)
        return {};
    const QDate tag(d[2].toInt(), d[1].toInt(), d[0].toInt());
    const QTime uhr(z[0].toInt(), z[1].toInt(), z[2].toInt());
    return tag.isValid() && uhr.isValid() ? QDateTime(tag, uhr) : QDateTime();
}

} // namespace

QString Rechnungsabschluss::z_frage()
{
    return QStringLiteral("Soll wirklich der Z-BON durchgeführt werden? \r\rDer ZBON "
                          "(Tagesabschluss) kann NUR EINMALIG durchgeführt werden! Anschließend "
                          "werden die Umsätze wieder zurück auf 0 gesetzt. Um lediglich eine "
                          "Übersicht zwischendurch zu erhalten, nutzen Sie den XBON (Zwischensumme "
                          "seit letzem Z-BON ermitteln)");
}

QString Rechnungsabschluss::z_erstellt(qint64 nr)
{
    return QStringLiteral("Der Z-BON wurde erstellt. Z-BON Nummer: ") + QString::number(nr);
}

QString Rechnungsabschluss::ungueltiger_zeitraum(const QString &von, const QString &bis)
{
    return QStringLiteral("Der Zeitraum vom ") + von + QStringLiteral(" bis ") + bis
        + QStringLiteral(" ist kein gültiger Zeitraum. Bitte wählen Sie den Zeitraum erneut.");
}

// Builds the controls first and connects them at the end, so nothing set up on the way triggers a
// handler. Stored choices are not read here but in Form_Load, which therefore runs with the
// handlers already connected.
Rechnungsabschluss::Rechnungsabschluss()
    : Option_Druckansicht(this, QStringLiteral("Option_Druckansicht"))
    , Option_Druckansicht_Detail(this, QStringLiteral("Option_Druckansicht_Detail"))
    , CSV_Export_Neu(this, QStringLiteral("CSV_Export_Neu"))
    , positionen_(new forms::MemoryRecordSource(this))
{
    setWindowTitle(fenstername);
    resize(forms::twips(15000), forms::twips(8805));

    const auto benennen = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    SSTab1 = new QTabWidget(this);
    benennen(SSTab1, "SSTab1");
    SSTab1->setGeometry(forms::twipsRect(60, 60, 7500, 8100));
    auto *seite = new QWidget;
    SSTab1->addTab(seite, QStringLiteral("ZBON / XBON"));

    Picture_Mandant_Info = new QFrame(seite);
    benennen(Picture_Mandant_Info, "Picture_Mandant_Info");
    Picture_Mandant_Info->setFrameShape(QFrame::StyledPanel);
    Picture_Mandant_Info->setGeometry(forms::twipsRect(60, 60, 7260, 420));
    beschriftung_setzen(Picture_Mandant_Info, QStringLiteral("Mandant:"), 120, 90, 900);
    lbl_Mandant_Name =
        beschriftung_setzen(Picture_Mandant_Info, QStringLiteral("Mandant"), 1080, 90, 3300);
    lbl_Mandant_Name->setObjectName(QStringLiteral("lbl_Mandant_Name"));
    beschriftung_setzen(Picture_Mandant_Info, QStringLiteral("Letzte Z-BON Nr.:"), 4500, 90, 1500);
    lbl_ZBON = beschriftung_setzen(Picture_Mandant_Info, QStringLiteral("0"), 6060, 90, 1000);
    lbl_ZBON->setObjectName(QStringLiteral("lbl_ZBON"));

    Picture_menu = new QFrame(seite);
    benennen(Picture_menu, "Picture_menu");
    Picture_menu->setFrameShape(QFrame::StyledPanel);
    Picture_menu->setGeometry(forms::twipsRect(60, 540, 7260, 2100));
    Check_Verkaufsarten_show = new QCheckBox(
        QStringLiteral("Verschiedene Verkaufsarten anzeigen (z.Zt.nur BON Ansicht)"), Picture_menu);
    benennen(Check_Verkaufsarten_show, "Check_Verkaufsarten_show");
    Check_Verkaufsarten_show->setGeometry(forms::twipsRect(120, 90, 3500, 480));
    Check_Verkaufsarten_show->setToolTip(
        QStringLiteral("Neben der Gesamtumsatzliste auch die darin enthaltenen Barverkäufe, "
                       "Lagerverkäufe, Auktionen gesondert ausweisen."));
    Check_Zahlungsmethode_show =
        new QCheckBox(QStringLiteral("Verschiedene Zahlungsmethoden anzeigen"), Picture_menu);
    benennen(Check_Zahlungsmethode_show, "Check_Zahlungsmethode_show");
    Check_Zahlungsmethode_show->setGeometry(forms::twipsRect(120, 600, 3500, 480));
    Check_Zahlungsmethode_show->setToolTip(
        QStringLiteral("Neben der Gesamtumsatzliste auch die davon getätigten Verkäufe ausweisen "
                       "die jeweils mit BAR,EC-Karte,Kreditkarte oder PayPal bezahlt wurden"));
    Check_Kassenbuch_eintragen =
        new QCheckBox(QStringLiteral("ZBON Summe auch in Kassenbuch eintragen"), Picture_menu);
    benennen(Check_Kassenbuch_eintragen, "Check_Kassenbuch_eintragen");
    Check_Kassenbuch_eintragen->setGeometry(forms::twipsRect(120, 1110, 3500, 480));
    Check_Kassenbuch_eintragen->setToolTip(
        QStringLiteral("Wenn diese Option aktiv ist und ein ZBON (Tagesabschluss) erstellt wird, "
                       "dann die Gesamtsumme der Einnahmen ebenfalls ins Kassenbuch übertragen "
                       "(empfohlen sofern genutzt)"));

    auto *druck = new QFrame(Picture_menu);
    druck->setGeometry(forms::twipsRect(3720, 60, 3480, 1980));
    beschriftung_setzen(druck, QStringLiteral(" Druckausgabe"), 0, 30, 1500);
    const auto option = [](forms::ControlArray<QRadioButton> &feld, int i, const QString &text,
                           QWidget *eltern, int links, int oben, int breite) {
        // setParent hides a widget, hence the closing show(). The parent also decides the
        // grouping: radio buttons exclude each other among siblings, so the format pair and the
        // detail pair each get a frame of their own. In one common frame, choosing "ja" would
        // switch "A4 Format" off.
        QRadioButton *o = feld.Load(i);
        o->setParent(eltern);
        o->setText(text);
        o->setGeometry(forms::twipsRect(links, oben, breite, 270));
        o->show();
    };
    auto *gruppe1 = new QFrame(druck);
    gruppe1->setGeometry(forms::twipsRect(0, 270, 3480, 300));
    option(Option_Druckansicht, 0, QStringLiteral("Bon Format"), gruppe1, 0, 0, 1500);
    option(Option_Druckansicht, 1, QStringLiteral("A4 Format"), gruppe1, 1600, 0, 1500);
    auto *detail_titel =
        new QLabel(QStringLiteral("alle Verkaufspositionen auflisten (A4 Ansicht):"), druck);
    detail_titel->setGeometry(forms::twipsRect(0, 630, 3480, 240));
    auto *gruppe2 = new QFrame(druck);
    gruppe2->setGeometry(forms::twipsRect(0, 900, 3480, 300));
    option(Option_Druckansicht_Detail, 0, QStringLiteral("ja"), gruppe2, 0, 0, 1000);
    option(Option_Druckansicht_Detail, 1, QStringLiteral("nein"), gruppe2, 1100, 0, 1000);
    Option_Druckansicht_Detail(0)->setToolTip(
        QStringLiteral("bei Ausgabe auf A4 Format wird nach der Anzeige der Gesamtumsätze "
                       "zusätzlich noch das Verkausjournal mit allen verkauften Artikelpositionen "
                       "angezeigt"));
    beschriftung_setzen(druck, QStringLiteral(" Sortierung:"), 0, 1320, 1200);
    Combo_sortierung = new forms::ComboBox(druck);
    benennen(Combo_sortierung, "Combo_sortierung");
    Combo_sortierung->AddItem(QStringLiteral("aufsteigend"));
    Combo_sortierung->AddItem(QStringLiteral("absteigend"));
    Combo_sortierung->setGeometry(forms::twipsRect(1260, 1290, 1800, 315));
    Combo_sortierung->setToolTip(
        QStringLiteral("Sortierung der Liste nach Rechnungsnummer aufsteigend oder absteigend"));

    Picture_BON_Menu = new QFrame(seite);
    benennen(Picture_BON_Menu, "Picture_BON_Menu");
    Picture_BON_Menu->setFrameShape(QFrame::StyledPanel);
    Picture_BON_Menu->setGeometry(forms::twipsRect(60, 2700, 7260, 600));
    const auto knopf = [this](const char *name, const QString &text, const QString &tipp,
                              int links) {
        auto *k = new QPushButton(text, Picture_BON_Menu);
        k->setObjectName(QString::fromLatin1(name));
        k->setGeometry(forms::twipsRect(links, 90, 1335, 420));
        k->setToolTip(tipp);
        return k;
    };
    cmd_X_BON = knopf("cmd_X_BON", QStringLiteral("X-BON"),
                      QStringLiteral("Zwischensumme seit letzten ZBON anzeigen"), 90);
    cmd_Z_BON = knopf("cmd_Z_BON", QStringLiteral("Z-BON"),
                      QStringLiteral("nächsten ZBON Abschluss erstellen"), 1520);
    cmd_M_BON =
        knopf("cmd_M_BON", QStringLiteral("Monat"), QStringLiteral("Monatsabschluss"), 2950);
    cmd_J_BON = knopf("cmd_J_BON", QStringLiteral("Jahr"), QStringLiteral("Jahresabschluss"), 4380);
    cmd_Individuell_BON = knopf("cmd_Individuell_BON", QStringLiteral("Zeitraum"),
                                QStringLiteral("Abschluss eines freien Zeitraums"), 5810);

    cmd_zbon_wiederholung = new QPushButton(QStringLiteral("Z-BON Wdh."), Picture_menu);
    benennen(cmd_zbon_wiederholung, "cmd_zbon_wiederholung");
    cmd_zbon_wiederholung->setGeometry(forms::twipsRect(120, 1620, 1200, 390));
    cmd_zbon_wiederholung->setToolTip(QStringLiteral("Z-BON Wiederholung"));
    auto *wiederholung = new QLabel(
        QStringLiteral("bereits gespeicherte Z-BON's öffnen und nachdrucken"), Picture_menu);
    wiederholung->setWordWrap(true);
    wiederholung->setGeometry(forms::twipsRect(1380, 1590, 2280, 480));

    grdDataGrid = new forms::DataGrid(seite);
    benennen(grdDataGrid, "grdDataGrid");
    grdDataGrid->setGeometry(forms::twipsRect(60, 4260, 7260, 3300));
    grdDataGrid->setRecordSource(positionen_);
    // The tab widget lays out its page on its own, possibly after this window's resizeEvent has
    // run. Watching the page lets eventFilter fit the list again once the page has its new height.
    seite->installEventFilter(this);

    const auto ausgabeknopf = [&](const char *name, const QString &text, int links, int oben,
                                  int breite) {
        auto *k = new QPushButton(text, seite);
        benennen(k, name);
        k->setGeometry(forms::twipsRect(links, oben, breite, 390));
        return k;
    };
    Combo_Drucker_Auswahl = new forms::ComboBox(seite);
    benennen(Combo_Drucker_Auswahl, "Combo_Drucker_Auswahl");
    // Editable, so that Form_Load can show a stored printer name that is not in the list on this
    // computer, and so that the text "BON-direct-print" can stand here, which cmd_drucken_Click
    // treats specially.
    Combo_Drucker_Auswahl->setEditable(true);
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(60, 3390, 2400, 315));
    cmd_drucken = ausgabeknopf("cmd_drucken", QStringLiteral("Drucken"), 2520, 3360, 1140);
    cmd_drucken->setToolTip(QStringLiteral("Bon Drucken"));
    BON_auf_seriellen_drucker_drucken = ausgabeknopf(
        "BON_auf_seriellen_drucker_drucken", QStringLiteral("BON Drucker"), 3720, 3360, 1500);
    cmd_Rechnung_anzeigen = ausgabeknopf("cmd_Rechnung_anzeigen",
                                         QStringLiteral("Rechnung anzeigen"), 5280, 3360, 2040);
    cmd_Rechnung_anzeigen->setToolTip(QStringLiteral("vorhandene Rechnung des Kunden anzeigen"));
    cmd_csv_export = ausgabeknopf("cmd_csv_export",
                                  QStringLiteral("Liste in csv Datei exportieren"), 60, 3810, 3600);
    CSV_Export_Neu.add(0,
                       ausgabeknopf("CSV_Export_Neu",
                                    QStringLiteral("individuellen CSV Export erstellen"), 3720,
                                    3810, 3600));
    drucker = new geraete::Bondrucker(this);

    Picture_VERKAUFSSUMMEN = new QFrame(this);
    benennen(Picture_VERKAUFSSUMMEN, "Picture_VERKAUFSSUMMEN");
    Picture_VERKAUFSSUMMEN->setFrameShape(QFrame::StyledPanel);
    // The frame is later widened over its neighbours. Without a filled background of its own, the
    // tab and the text box beneath would show through it.
    Picture_VERKAUFSSUMMEN->setAutoFillBackground(true);
    Picture_VERKAUFSSUMMEN->setGeometry(forms::twipsRect(7620, 60, 3495, 8100));
    summenfeld(Picture_VERKAUFSSUMMEN, QString(), QStringLiteral("Verkäufe Gesamt"), 0, 0, true);
    Picture_maximieren = new QPushButton(QStringLiteral(">>"), Picture_VERKAUFSSUMMEN);
    benennen(Picture_maximieren, "Picture_maximieren");
    Picture_maximieren->setGeometry(forms::twipsRect(2880, 7560, 480, 360));
    Picture_maximieren->setToolTip(
        QStringLiteral("Aktiv wenn [Verschiedene Zahlungsmethoden anzeigen] aktiviert wurde. Dann "
                       "können hier diese Info's angezeigt werden"));
    RMChart_Verkauf_7_16_Relation = new chart::RMChart(Picture_VERKAUFSSUMMEN);
    benennen(RMChart_Verkauf_7_16_Relation, "RMChart_Verkauf_7_16_Relation");
    RMChart_Verkauf_7_16_Relation->setGeometry(forms::twipsRect(60, 4080, 3150, 2250));
    const auto grafikknopf = [&](const char *name, const QString &text, int links) {
        auto *k = new QPushButton(text, Picture_VERKAUFSSUMMEN);
        benennen(k, name);
        k->setGeometry(forms::twipsRect(links, 6420, 1620, 390));
        return k;
    };
    cmd_DRUCK_RMChart_Verkauf_7_16_Relation = grafikknopf("cmd_DRUCK_RMChart_Verkauf_7_16_Relation",
                                                          QStringLiteral("Grafik &drucken"), 60);
    cmd_DRUCK_RMChart_Verkauf_7_16_Relation->setToolTip(
        QStringLiteral("Druckausgabe auf Standarddrucker"));
    cmd_SAVE_RMChart_Verkauf_7_16_Relation = grafikknopf("cmd_SAVE_RMChart_Verkauf_7_16_Relation",
                                                         QStringLiteral("Grafik &Speichern"), 1740);
    Picture_minimieren = new QPushButton(QStringLiteral("<<"), Picture_VERKAUFSSUMMEN);
    benennen(Picture_minimieren, "Picture_minimieren");
    Picture_minimieren->setGeometry(forms::twipsRect(2340, 7560, 480, 360));

    // Addresses of the panel members in the same order as zahlartfelder, so that one loop can
    // build the panels and still store each in its named member.
    QFrame **panels[] = {&Picture_BAR,
                         &Picture_EC,
                         &Picture_PAYPAL,
                         &Picture_KREDITKARTE,
                         &Picture_UEBERWEISUNGEN,
                         &Picture_KREDIT,
                         &Picture_REST};
    // Four panels to a row. For i = 5 the column is 5 % 4 = 1 and the row 5 / 4 = 1, which gives x
    // = 3495 + 3450 = 6945 and y = 3900. The first column starts at 3495, exactly the normal width
    // of the surrounding frame, so these panels stay clipped until Picture_maximieren widens it.
    for (int i = 0; i < 7; ++i) {
        const Zahlartfeld &f = zahlartfelder[i];
        *panels[i] =
            summenfeld(Picture_VERKAUFSSUMMEN, QString::fromLatin1(f.endung),
                       QString::fromUtf8(f.titel), 3495 + (i % 4) * 3450, (i / 4) * 3900, false);
        (*panels[i])->setObjectName(QString::fromLatin1(f.panel));
    }

    RichTextBox1 = new QPlainTextEdit(this);
    benennen(RichTextBox1, "RichTextBox1");
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setGeometry(forms::twipsRect(11220, 60, 3660, 8100));
    RichTextBox1->setTabStopDistance(forms::twips(480));
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text box was created later and would lie above the sums frame; raising the frame puts it
    // back on top.
    Picture_VERKAUFSSUMMEN->raise();

    forms::onClick(cmd_X_BON, this, [this] { cmd_X_BON_Click(); });
    forms::onClick(cmd_Z_BON, this, [this] { cmd_Z_BON_Click(); });
    forms::onClick(cmd_M_BON, this, [this] { cmd_M_BON_Click(); });
    forms::onClick(cmd_J_BON, this, [this] { cmd_J_BON_Click(); });
    forms::onClick(cmd_Individuell_BON, this, [this] { cmd_Individuell_BON_Click(); });
    forms::onClick(cmd_zbon_wiederholung, this, [this] { cmd_zbon_wiederholung_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_DRUCK_RMChart_Verkauf_7_16_Relation, this,
                   [this] { cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click(); });
    forms::onClick(cmd_SAVE_RMChart_Verkauf_7_16_Relation, this,
                   [this] { cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click(); });
    forms::onClick(BON_auf_seriellen_drucker_drucken, this,
                   [this] { BON_auf_seriellen_drucker_drucken_Click(); });
    forms::onClick(cmd_csv_export, this, [this] { cmd_csv_export_Click(); });
    // wire hands over the control's index, which the inner lambda keeps by value, so the handler
    // still knows its button after wire has returned.
    CSV_Export_Neu.wire([this](int n, QPushButton *b) {
        forms::onClick(b, this, [this, n] { CSV_Export_Neu_Click(n); });
    });
    forms::onClick(cmd_Rechnung_anzeigen, this, [this] { cmd_Rechnung_anzeigen_Click(); });
    forms::onClick(Check_Verkaufsarten_show, this, [this] {
        Public::config_ini_schreiben(sektion, QStringLiteral("Check_Verkaufsarten_show"),
                                     QString::number(kaestchen_wert(Check_Verkaufsarten_show)));
    });
    forms::onClick(Check_Zahlungsmethode_show, this, [this] {
        Public::config_ini_schreiben(sektion, QStringLiteral("Check_Zahlungsmethode_show"),
                                     QString::number(kaestchen_wert(Check_Zahlungsmethode_show)));
    });
    // A change of choice fires toggled twice, once for the button going off and once for the one
    // going on. Without the test for the second, the index of the button just left could be stored
    // last.
    Option_Druckansicht.on(&QRadioButton::toggled, this, [](int index, bool an) {
        if (an)
            Public::config_ini_schreiben(sektion, QStringLiteral("Option_Druckansicht"),
                                         QString::number(index));
    });
    // The invoice of a line can be shown only from the list with every sale line ("ja").
    Option_Druckansicht_Detail.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (!an)
            return;
        Public::config_ini_schreiben(sektion, QStringLiteral("Option_Druckansicht_Detail"),
                                     QString::number(index));
        // Only the list made with "ja" has the invoice number column that
        // cmd_Rechnung_anzeigen_Click reads, so the button follows the choice at once, even though
        // the list changes only with the next closing.
        cmd_Rechnung_anzeigen->setVisible(index == 0);
    });
    forms::onClick(Picture_maximieren, this, [this] {
        // A greyed box counts as off here, just as in einstellungen() and ergebnis_zeigen, so the
        // frame does not widen for payment panels that are hidden.
        if (Check_Zahlungsmethode_show->checkState() != Qt::Checked)
            return;
        Picture_VERKAUFSSUMMEN->setGeometry(forms::twipsRect(0, 60, 15000, 8100));
        Picture_VERKAUFSSUMMEN->raise();
    });
    forms::onClick(Picture_minimieren, this, [this] {
        // Must repeat the geometry from the constructor, since the earlier one is not remembered
        // anywhere.
        Picture_VERKAUFSSUMMEN->setGeometry(forms::twipsRect(7620, 60, 3495, 8100));
    });
}

// Builds one block of sums from top to bottom, with y as the running position. With alle set it is
// the total block with rate pickers and cancellations, otherwise a payment block headed "davon:".
// Each value label is entered in summenlabels_ under its full name; the results, the chart and the
// report reach the labels through that map, so a name changed here must change there too.
QFrame *Rechnungsabschluss::summenfeld(QWidget *eltern, const QString &endung, const QString &titel,
                                       int links, int oben, bool alle)
{
    auto *feld = new QFrame(eltern);
    feld->setGeometry(forms::twipsRect(links, oben, 3450, alle ? 7500 : 3870));
    int y = 60;
    if (!alle) {
        beschriftung_setzen(feld, QStringLiteral("davon:"), 60, y, 3300);
        y += 240;
    }
    beschriftung_setzen(feld, titel, 60, y, 3300)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    y += 270;
    beschriftung_setzen(feld, QStringLiteral("Brutto"), 60, y, 1080);
    beschriftung_setzen(feld, QStringLiteral("Netto"), 1170, y, 1080);
    beschriftung_setzen(feld, QStringLiteral("MwSt."), 2280, y, 1080);
    y += 270;
    // One caption and up to three values, taking 240 + 300 = 540 twips of height. The position in
    // the list fixes the column: an empty name is skipped but keeps its place, so the sales
    // without VAT, with only the middle name, land at 60 + 1110 = 1170, under "Netto".
    const auto zeile = [&](const QString &rahmen, const QStringList &namen) {
        beschriftung_setzen(feld, rahmen, 60, y, 3300);
        y += 240;
        for (int i = 0; i < namen.size(); ++i) {
            if (namen[i].isEmpty())
                continue;
            QLabel *l = beschriftung_setzen(feld, QStringLiteral("0,00"), 60 + i * 1110, y, 1080);
            const QString name = namen[i];
            l->setObjectName(name);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            summenlabels_.insert(name, l);
        }
        y += 300;
    };
    const auto namen = [&](const char *b, const char *n, const char *m) {
        const auto name = [&](const char *s) {
            // A null pointer becomes an empty name, which zeile takes as "no label in this
            // column". Testing it before the suffix is added matters, as otherwise the name would
            // be "_EC" and a stray label would appear.
            return s ? QString::fromLatin1(s) + endung : QString();
        };
        return QStringList {name(b), name(n), name(m)};
    };
    zeile(QStringLiteral("Verkäufe Gesamt"), namen("lbl_brutto", "lbl_netto", "lbl_MwSt_Summe"));
    if (alle) {
        QFrame *satz1 = nullptr;
        beschriftung_setzen(feld, QStringLiteral("Verkäufe             MwSt. Satz:"), 60, y, 2300);
        // The rate shown here is what einstellungen() passes to the calculation. The endings _16
        // and _7 in the label names merely mark the first and second rate; the labels show the
        // sums of whatever rates the two pickers hold.
        Combo_MwST_Satz_1 = new forms::ComboBox(feld);
        Combo_MwST_Satz_1->setObjectName(QStringLiteral("Combo_MwST_Satz_1"));
        Combo_MwST_Satz_1->setGeometry(forms::twipsRect(2400, y - 30, 900, 285));
        Q_UNUSED(satz1);
        zeile(QString(), namen("lbl_brutto_16", "lbl_netto_16", "lbl_MwSt_16"));
        beschriftung_setzen(feld, QStringLiteral("Verkäufe             MwSt. Satz:"), 60, y, 2300);
        Combo_MwST_Satz_2 = new forms::ComboBox(feld);
        Combo_MwST_Satz_2->setObjectName(QStringLiteral("Combo_MwST_Satz_2"));
        Combo_MwST_Satz_2->setGeometry(forms::twipsRect(2400, y - 30, 900, 285));
        zeile(QString(), namen("lbl_brutto_7", "lbl_netto_7", "lbl_MwSt_7"));
        zeile(QStringLiteral("Verkäufe ohne MwSt."), namen(nullptr, "lbl_netto_0", nullptr));
        zeile(QStringLiteral("Verkäufe mit anderen % Sätzen"),
              namen("lbl_brutto_andere", "lbl_netto_andere", "lbl_MwSt_andere"));
        zeile(
            QStringLiteral("darin enthaltene Stornierungen"),
            namen("lbl_brutto_Stornierungen", "lbl_netto_Stornierungen", "lbl_MwSt_Stornierungen"));
    } else {
        QStringList satz1 = namen("lbl_brutto_16", "lbl_netto_16", "lbl_MwSt_16");
        // The rest panel's rate-1 VAT label has kept its designer name.
        if (endung == QLatin1String("_REST"))
            satz1[2] = QStringLiteral("Label2");
        zeile(QStringLiteral("Verkäufe  (MwSt. Satz 1)"), satz1);
        zeile(QStringLiteral("Verkäufe  (MwSt. Satz 2)"),
              namen("lbl_brutto_7", "lbl_netto_7", "lbl_MwSt_7"));
        zeile(QStringLiteral("Verkäufe ohne MwSt."), namen(nullptr, "lbl_netto_0", nullptr));
        zeile(QStringLiteral("Verkäufe andere % Sätze"),
              namen("lbl_brutto_andere", "lbl_netto_andere", "lbl_MwSt_andere"));
    }
    return feld;
}

// Gives a null pointer for a name no panel has registered; callers test for it and skip the value
// or report it as absent.
QLabel *Rechnungsabschluss::summenlabel(const QString &name) const
{
    return summenlabels_.value(name);
}

// Prepares the receipt printer, then fills the controls from the database and the settings. It
// leaves no closing behind: Positionen_SQL and the texts get their content with the first closing,
// and until then the export buttons do nothing.
void Rechnungsabschluss::Form_Load()
{
    drucker->vorbereiten();
    if (abschluss::umgebung().taskmanager)
        abschluss::umgebung().taskmanager(fenstername);
    lbl_Mandant_Name->setText(Hauptfenster::lbl_Mandant);
    // The last Z number is known before any closing runs; "0" only when there is none.
    try {
        // A database error here is logged and the window opens all the same, so stored closings
        // can still be reached and a new one tried.
        const std::optional<abschluss::LetzterZ> z =
            abschluss::letzter_zbon(Hauptfenster::AKT_MANDANT_ID);
        lbl_ZBON->setText(QString::number(z ? z->nr : 0));
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
    Public::druckerliste_laden(Combo_Drucker_Auswahl);
    // The choice is kept per computer, because workstations sharing the settings can have
    // different printers. The common key is the fallback until this computer has stored its own in
    // Form_Unload; if both are empty the list stays as loaded.
    QString druckerwahl = Public::config_ini_lesen(sektion, drucker_schluessel());
    if (druckerwahl.isEmpty())
        druckerwahl = Public::config_ini_lesen(sektion, QStringLiteral("Combo_Drucker_Auswahl"));
    if (!druckerwahl.isEmpty())
        Combo_Drucker_Auswahl->setEditText(druckerwahl);
    // Every opening starts with the newest invoices first; the sort order is not stored.
    // positionen_laden compares with "aufsteigend", so any other text sorts descending.
    Combo_sortierung->setCurrentText(QStringLiteral("absteigend"));
    // Only a value equal to 1 hides the VAT. An empty or unreadable setting converts to 0 and
    // leaves it shown.
    MwSt_ausblenden = Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                               QStringLiteral("Check_MwSt_ausblenden_"
                                                              "inFormularen_Drucken"))
                          .trimmed()
                          .toDouble()
        == 1;

    Combo_MwST_Satz_1->clear();
    Combo_MwST_Satz_2->clear();
    // The company's rates, the same at every workstation.
    const QStringList saetze = Public::mwst_saetze(Public::mwst_einstellung_lesen());
    // value() gives an empty text beyond the end of the list, so a company with fewer than two
    // rates causes no bad access. Without a first rate both pickers stay empty, and
    // einstellungen() passes two empty rates on.
    const QString s1 = saetze.value(0), s2 = saetze.value(1);
    if (!s1.isEmpty()) {
        Combo_MwST_Satz_1->AddItem(s1);
        Combo_MwST_Satz_1->setCurrentIndex(0);
        Combo_MwST_Satz_2->AddItem(s2);
        Combo_MwST_Satz_2->setCurrentIndex(0);
    }

    // Anything but a stored "0", a missing entry included, selects index 1, the A4 format. As the
    // toggled handler is already connected, a button switched on here also writes its index back,
    // so the default gets stored.
    Option_Druckansicht(Public::config_ini_lesen(sektion, QStringLiteral("Option_Druckansicht"))
                                == QLatin1String("0")
                            ? 0
                            : 1)
        ->setChecked(true);
    Option_Druckansicht_Detail(
        Public::config_ini_lesen(sektion, QStringLiteral("Option_Druckansicht_Detail"))
                == QLatin1String("0")
            ? 0
            : 1)
        ->setChecked(true);
    // toggled fires only on a change; if the button was already on, the handler did not run, so
    // the visibility is set here explicitly.
    cmd_Rechnung_anzeigen->setVisible(Option_Druckansicht_Detail(0)->isChecked());
    // A stored 2 (greyed) is not "ticked": only 1 lists the sections.
    const auto haken = [](QCheckBox *box, int wert) {
        box->setCheckState(wert == 1 ? Qt::Checked : Qt::Unchecked);
    };
    haken(Check_Verkaufsarten_show, zahl(QStringLiteral("Check_Verkaufsarten_show")));
    haken(Check_Zahlungsmethode_show, zahl(QStringLiteral("Check_Zahlungsmethode_show")));
    // Unlike the two boxes above, this one is not stored on each click but in Form_Unload.
    haken(Check_Kassenbuch_eintragen, zahl(QStringLiteral("Check_Kassenbuch_eintragen")));
}

// Stores the choices that have no click handler of their own: the printer, under this computer's
// key, and the cash-book box. cancel is left untouched, so the window does not hold up its own
// closing.
void Rechnungsabschluss::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::config_ini_schreiben(sektion, drucker_schluessel(),
                                 Combo_Drucker_Auswahl->currentText());
    Public::config_ini_schreiben(sektion, QStringLiteral("Check_Kassenbuch_eintragen"),
                                 Check_Kassenbuch_eintragen->isChecked() ? QStringLiteral("1")
                                                                         : QStringLiteral("0"));
    if (abschluss::umgebung().task_kill)
        abschluss::umgebung().task_kill(fenstername);
}

// Takes a snapshot of the controls for one calculation. Call it after mandant_laden, because the
// company block is made from mandant_; earlier, the slip would carry the data of the previous run
// or none.
abschluss::Einstellungen Rechnungsabschluss::einstellungen() const
{
    abschluss::Einstellungen e;
    e.verkaufsarten = Check_Verkaufsarten_show->checkState() == Qt::Checked;
    e.zahlungsarten = Check_Zahlungsmethode_show->checkState() == Qt::Checked;
    e.mwst_ausblenden = MwSt_ausblenden;
    e.saetze.satz1 = Combo_MwST_Satz_1->currentText();
    e.saetze.satz2 = Combo_MwST_Satz_2->currentText();
    e.mandantenblock = abschluss::mandantenblock(mandant_);
    return e;
}

// Clears first and reads then, so a failed read leaves no company at all rather than the one of an
// earlier run. The error is logged and not passed on, so the closing itself still takes place.
void Rechnungsabschluss::mandant_laden()
{
    mandant_.reset();
    try {
        mandant_ = abschluss::mandant_lesen(Hauptfenster::AKT_MANDANT_ID);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
}

// Shows the A4 report and, for a Z closing, writes the HTML copy if the settings ask for it. False
// means that a wanted copy could not be written; true also covers the cases where none was due,
// such as the receipt format, which ends here before any report is made. The caller must have run
// ergebnis_zeigen for the same result.
bool Rechnungsabschluss::abschlussbericht_zeigen(const abschluss::Ergebnis &r, qint64 nummer)
{
    if (!Option_Druckansicht(1)->isChecked())
        return true;
    // Every closing starts from the design, so nothing of an earlier one stays on the page.
    if (forms::isInstanceLoaded<DataReport_Rechnungabschluss_002>())
        forms::instance<DataReport_Rechnungabschluss_002>()->Unload();
    auto *bericht = forms::instance<DataReport_Rechnungabschluss_002>();
    abschluss::Berichtsinhalt d;
    d.art = BON_Art;
    d.nummer = nummer;
    d.zeitraum_von = r.zeitraum.von_text;
    d.zeitraum_bis = r.zeitraum.bis_text;
    d.jetzt = uhr::jetzt();
    d.mandant = mandant_;
    // The report asks for its figures by label name, so it prints what the window shows,
    // formatting included. nullopt lets it tell an unknown name from a label with an empty text.
    d.label = [this](const QString &name) -> std::optional<QString> {
        if (const QLabel *l = summenlabel(name))
            return l->text();
        return std::nullopt;
    };
    d.zahlungsarten = kaestchen_wert(Check_Zahlungsmethode_show);
    // The recordset comes from positionen_laden, which ran inside ergebnis_zeigen. With "nein" the
    // field stays unset, so the report gets no sale lines even though the window lists them.
    if (Option_Druckansicht_Detail(0)->isChecked())
        d.positionen = positionen_rs_;
    abschluss::bericht_fuellen(*bericht, d);
    // A report that cannot be shown is logged and does not end the method, so the HTML copy of a Z
    // closing is still attempted.
    try {
        bericht->Show();
    } catch (const report::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
    if (BON_Art != QLatin1String("ZBON") || !abschluss::html_kopie_gewuenscht())
        return true;
    return abschluss::html_kopie_schreiben(
        *bericht,
        abschluss::html_dateiname(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad),
                                  Hauptfenster::AKT_MANDANT_ID, uhr::heute(), nummer));
}

// Spreads one result over the window. The order matters: the chart reads the labels of the total
// block, so that block is filled first, and the sale lines use the period of the same result.
// letzte_zbon_nr is the number to display: the last stored one for X and period closings, the new
// one after a Z closing.
void Rechnungsabschluss::ergebnis_zeigen(const abschluss::Ergebnis &r, qint64 letzte_zbon_nr)
{
    lbl_ZBON->setText(QString::number(letzte_zbon_nr));
    const auto gruppe = [this](const QString &endung, const abschluss::Abschnittssummen &s,
                               bool alle) {
        // A label that does not exist is passed over, so the same code serves blocks with
        // different rows. vorhanden travels with the amount, so that beschriftung can tell a
        // missing sum from a sum of zero.
        const auto setzen = [&](const QString &name, text::Currency wert, bool vorhanden) {
            if (QLabel *l = summenlabel(name))
                l->setText(abschluss::beschriftung(wert, vorhanden));
        };
        // Gross and net names get the suffix here, but the VAT name comes in complete, because one
        // of them, "Label2" in the rest block, does not follow the pattern.
        const auto drei = [&](const QString &b, const QString &n, const QString &m,
                              const abschluss::Summe &summe) {
            setzen(b + endung, summe.brutto, summe.vorhanden);
            setzen(n + endung, summe.netto, summe.vorhanden);
            setzen(m, summe.mwst, summe.vorhanden);
        };
        drei(QStringLiteral("lbl_brutto"), QStringLiteral("lbl_netto"),
             QStringLiteral("lbl_MwSt_Summe") + endung, s.gesamt);
        // This exception must match the one in summenfeld. If the two differed, the lookup would
        // find no label and the rest block would keep showing its old first-rate VAT.
        drei(QStringLiteral("lbl_brutto_16"), QStringLiteral("lbl_netto_16"),
             endung == QLatin1String("_REST") ? QStringLiteral("Label2")
                                              : QStringLiteral("lbl_MwSt_16") + endung,
             s.satz1);
        drei(QStringLiteral("lbl_brutto_7"), QStringLiteral("lbl_netto_7"),
             QStringLiteral("lbl_MwSt_7") + endung, s.satz2);
        setzen(QStringLiteral("lbl_netto_0") + endung, s.satz0.netto, s.satz0.vorhanden);
        drei(QStringLiteral("lbl_brutto_andere"), QStringLiteral("lbl_netto_andere"),
             QStringLiteral("lbl_MwSt_andere") + endung, s.andere);
        if (alle)
            drei(QStringLiteral("lbl_brutto_Stornierungen"),
                 QStringLiteral("lbl_netto_Stornierungen"),
                 QStringLiteral("lbl_MwSt_Stornierungen"), s.storno);
    };
    gruppe(QString(), r[Abschnitt::Gesamt], true);
    abschluss_grafik_zeichnen();
    const bool zahlarten = Check_Zahlungsmethode_show->checkState() == Qt::Checked;
    // The payment blocks are filled even when hidden, as the report can ask for any label by name.
    // Skipping them would leave amounts of an earlier closing there.
    for (const Zahlartfeld &f : zahlartfelder) {
        gruppe(QString::fromLatin1(f.endung), r[f.abschnitt], false);
        if (QWidget *p = findChild<QWidget *>(QString::fromLatin1(f.panel)))
            p->setVisible(zahlarten);
    }
    // The text is kept with its carriage returns for the receipt printer, while the text box gets
    // a copy with line feeds: "A\rB" is displayed as two lines, and abschlusstext_ still holds
    // "A\rB".
    abschlusstext_ = r.text;
    QString anzeige = r.text;
    anzeige.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    RichTextBox1->setPlainText(anzeige);
    verkaeufe_gefunden = verkaeufe_gefunden || r.verkaeufe_gefunden;
    positionen_laden(r.zeitraum);
}

// Builds the query for the sale lines of the period and loads it into the list. The statement and
// its condition stay in Positionen_SQL and Positionen_Bedingung, so both exports later use the
// period and sort order of the closing shown, even if the controls have been changed since.
void Rechnungsabschluss::positionen_laden(const abschluss::Zeitraum &zeitraum)
{
    const bool detail = Option_Druckansicht_Detail(0)->isChecked();
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    // Numbers and dates of the closing only: nothing typed reaches this text.
    Positionen_Bedingung = QStringLiteral("Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr ")
        + abschluss::zeitraum_bedingung(mandant, zeitraum)
        + QStringLiteral(" order by verkauf.RECHNUNG_NR  ")
        + (Combo_sortierung->currentText() == QLatin1String("aufsteigend") ? QStringLiteral("ASC")
                                                                           : QStringLiteral("DESC"))
        // An invoice's lines in the order they were written, whatever index the engine takes.
        + QStringLiteral(", Verkauf.ID");
    // The column order is relied on elsewhere. The first three columns are money in both forms,
    // and in the detailed form the invoice number has index 7, where cmd_Rechnung_anzeigen_Click
    // reads it. The short form has five columns, which is how that method recognises it.
    Positionen_SQL =
        (detail ? QStringLiteral("select  (Verkauf.VK_Gesamt),  (Verkauf.VK_Gesamt_netto),"
                                 "(Verkauf.MwSt),MwSt_Satz,(Verkauf.Artikel_Bezeichnung),"
                                 "(Verkauf.Verkauf_Datum), (Verkauf.Verkauf_Zeit),"
                                 "(Rechnung.Rechnung_Nr) , (Verkauf.Artikel_Nr), (Verkauf.Menge) "
                                 "from Verkauf,Rechnung  WHERE   ")
                : QStringLiteral("select  (Verkauf.VK_Gesamt),  (Verkauf.VK_Gesamt_netto),"
                                 "(Verkauf.MwSt),MwSt_Satz, (Verkauf.Artikel_Nr)  from "
                                 "Verkauf,Rechnung        WHERE   "))
        + Positionen_Bedingung;
    QStringList felder;
    QList<QVariantList> zeilen;
    // Dropped before the query, so that after a failure the report cannot pick up the sale lines
    // of an earlier closing.
    positionen_rs_.reset();
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QString sql = Positionen_SQL;
        // The rewriting works on a local copy. Positionen_SQL keeps the original form, because the
        // CSV export converts the statement itself and would otherwise get it already converted.
        if (Public::DB_Anbindung == QLatin1String("SQL"))
            sql = Public::mysql_umschreiben(sql, false);
        ado::Recordset rs = v.Execute(sql);
        positionen_rs_ = rs;
        const int n = rs.FieldCount();
        for (int i = 0; i < n; ++i)
            felder << rs.Fields(i).Name();
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList zeile;
            for (int i = 0; i < n; ++i)
                zeile << rs.Fields(i).Value();
            zeilen << zeile;
        }
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
    }
    // Runs after an error too, with whatever was read until then, so the list does not go on
    // showing the rows of the previous closing beside new sums.
    positionen_->setRows(felder, zeilen);
    // Wide enough for each caption, also in bold, as a highlighted column paints it.
    const int breiten[] = {1150, 1650, 950, 1050, 1700, 1350, 1150, 1200, 900, 750};
    // Both limits are needed: the short form has five columns and uses the first five widths, and
    // the second test keeps the index inside the table of ten.
    for (int i = 0; i < felder.size() && i < 10; ++i)
        grdDataGrid->setColWidth(i, breiten[i]);
    // Gross, net and VAT as money: two decimals at least, the stored ones kept.
    for (int i = 0; i < felder.size() && i < 3; ++i)
        grdDataGrid->Columns(i).setNumberFormat(QStringLiteral("0.00##"));
}

// An interim closing: it calculates and displays but hands over no booking order and no booking
// key, so it can be repeated. It shares the display path with the other closings and differs in
// where its result comes from.
void Rechnungsabschluss::cmd_X_BON_Click()
{
    if (forms::MsgBox(QStringLiteral("Soll wirklich der X-BON durchgeführt werden?"),
                      forms::vbYesNo, QStringLiteral("X-BON - durchführen"))
        != forms::vbYes)
        return;
    BON_Art = QStringLiteral("XBON");
    mandant_laden();
    try {
        const abschluss::Ergebnis r =
            abschluss::x_abschluss(Hauptfenster::AKT_MANDANT_ID, einstellungen());
        // Must come before the question below, since it takes over whether sales were found. The
        // label shows the last Z number, while the report gets the next one: after Z number 41 the
        // window shows 41 and the X report carries 42.
        ergebnis_zeigen(r, r.letzte_zbon_nr);
        keine_verkaeufe_fragen();
        if (verkaeufe_gefunden)
            abschlussbericht_zeigen(r, r.letzte_zbon_nr + 1);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
        forms::MsgBox(QStringLiteral("Es ist ein Fehler bei der Erstellung des X-BON aufgetreten"),
                      forms::vbExclamation, fehlertitel);
    }
}

// Books the daily closing. Errors arrive as a state in ZErgebnis, not as an exception here, and
// each state other than gespeichert leaves before the report is made. After a successful booking,
// a failing receipt file or HTML copy only adds a sentence to the final message, because the
// closing is already stored.
void Rechnungsabschluss::cmd_Z_BON_Click()
{
    verkaeufe_gefunden = false;
    if (forms::MsgBox(z_frage(), forms::vbYesNo, QStringLiteral("Z-BON - durchführen"))
        != forms::vbYes)
        return;
    BON_Art = QStringLiteral("ZBON");
    mandant_laden();
    abschluss::ZAuftrag auftrag;
    auftrag.mandant = Hauptfenster::AKT_MANDANT_ID;
    auftrag.einstellungen = einstellungen();
    auftrag.kassenbuch = Check_Kassenbuch_eintragen->isChecked();
    // Before the booking, so that the opening-balance dialog comes first.
    if (auftrag.kassenbuch)
        kassenbuch::anfangsbestand_vor_z_abschluss();
    auftrag.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
    // Kept until the outcome is known: a second try after a lost answer finds the stored one.
    if (zbon_schluessel_.isEmpty())
        zbon_schluessel_ = Public::buchungsschluessel_neu();
    auftrag.schluessel = zbon_schluessel_;
    // The first attempt goes without permission for an empty closing. With no sales it comes back
    // as keine_verkaeufe, so the user can be asked before an empty Z number is used up.
    abschluss::ZErgebnis z = abschluss::z_abschluss(auftrag);
    if (z.stand == abschluss::ZErgebnis::keine_verkaeufe) {
        ergebnis_zeigen(z.ergebnis, z.ergebnis.letzte_zbon_nr);
        if (forms::MsgBox(keine_verkaeufe_frage, forms::vbYesNo,
                          QStringLiteral("ZBON Tagesabschluss erstellen"))
            != forms::vbYes) {
            // The user declined, so this attempt is over; dropping the key makes the next click
            // start a new closing.
            zbon_schluessel_.clear();
            forms::MsgBox(kein_abschluss);
            return;
        }
        // The same order goes in again with just this flag changed. The booking key stays the
        // same, so both calls count as one attempt.
        auftrag.ohne_verkaeufe = true;
        z = abschluss::z_abschluss(auftrag);
    }
    // With the state unbekannt the booking may or may not have reached the database, so the key
    // survives for the next click. For every other state the outcome is settled, and keeping the
    // key would tie the next closing to this one.
    if (z.stand != abschluss::ZErgebnis::unbekannt)
        zbon_schluessel_.clear();
    if (z.stand == abschluss::ZErgebnis::abgelehnt) {
        forms::MsgBox(z.meldung, forms::vbExclamation,
                      QStringLiteral("ZBON Tagesabschluss erstellen"));
        return;
    }
    // Takes all remaining failures, the unknown outcome included. The labels are not refreshed and
    // no report appears, because there is no confirmed Z number to show.
    if (z.stand != abschluss::ZErgebnis::gespeichert) {
        forms::MsgBox(z.meldung, forms::vbExclamation,
                      QStringLiteral("Fehler - Z-BON Marke  (Rechnungsabschluss)"));
        return;
    }
    verkaeufe_gefunden = true;
    ergebnis_zeigen(z.ergebnis, z.ergebnis.zbon_nr);
    const bool html_kopie = abschlussbericht_zeigen(z.ergebnis, z.ergebnis.zbon_nr);
    QString meldung = z_erstellt(z.ergebnis.zbon_nr);
    // An empty file name marks a receipt file that was not written. The number is still announced
    // first, as the booking stands regardless.
    if (z.bon_datei.isEmpty())
        meldung += QStringLiteral("\r\rDie Z-BON Datei konnte nicht geschrieben werden; der Z-BON "
                                  "ist in der Datenbank gespeichert. Die genaue Ursache steht im "
                                  "Fehlerprotokoll.");
    if (!html_kopie)
        meldung += html_kopie_fehlt;
    forms::MsgBox(meldung);
}

// Asks only when no sales were found. "Yes" sets the flag, and the caller then produces the report
// with empty sums; "no" leaves the result in the window without a report.
void Rechnungsabschluss::keine_verkaeufe_fragen()
{
    if (!verkaeufe_gefunden
        && forms::MsgBox(keine_verkaeufe_frage, forms::vbYesNo,
                         QStringLiteral("ZBON Tagesabschluss erstellen"))
            == forms::vbYes)
        verkaeufe_gefunden = true;
}

// Common path of the month, year and free-period closings: ask for the period, turn it into two
// points in time, check them, calculate, display. Nothing is booked. The kind decides how the
// period is put together, and fehlermeldung is the text shown if the database fails.
void Rechnungsabschluss::zeitraum_abschluss(abschluss::Art art, const QString &fehlermeldung)
{
    BON_Art = abschluss::art_text(art);
    // Set before the dialog opens, so the dialog knows the kind of period while it is on screen.
    // Show is modal, so the code after it runs once the dialog has closed.
    Rechnungsabschluss_datum::ABSCHLUSSART = BON_Art;
    forms::instance<Rechnungsabschluss_datum>()->Show(forms::vbModal);
    if (!Rechnungsabschluss_datum::Data_changed)
        return;
    QString von_text, bis_text;
    if (art == abschluss::Art::Monat) {
        // With MONAT "02", JAHR "2024" and TAG_BIS "29" the period runs from 01.02.2024 00:00:00
        // to 29.02.2024 23:59:59. The last day comes from TAG_BIS and is not worked out here; one
        // that does not exist in the month fails the check below.
        von_text = QStringLiteral("01.") + MONAT + QStringLiteral(".") + JAHR;
        bis_text = TAG_BIS + QStringLiteral(".") + MONAT_BIS + QStringLiteral(".") + JAHR_BIS;
        UHRZEIT_VON = QStringLiteral("00:00:00");
        UHRZEIT_BIS = QStringLiteral("23:59:59");
    } else if (art == abschluss::Art::Jahr) {
        // From the first of January to TAG_BIS in December, so "2024" with "31" covers 01.01.2024
        // to 31.12.2024. JAHR_BIS is used for the end and may differ from JAHR.
        von_text = QStringLiteral("01.01.") + JAHR;
        bis_text = TAG_BIS + QStringLiteral(".12.") + JAHR_BIS;
        UHRZEIT_VON = QStringLiteral("00:00:00");
        UHRZEIT_BIS = QStringLiteral("23:59:59");
    } else {
        // Given times are kept and only empty ones are filled, so a free period without times
        // covers both of its days completely.
        if (UHRZEIT_VON.isEmpty())
            UHRZEIT_VON = QStringLiteral("00:00:00");
        if (UHRZEIT_BIS.isEmpty())
            UHRZEIT_BIS = QStringLiteral("23:59:59");
        von_text = INDIVIDUELL_DATUM;
        bis_text = INDIVIDUELL_DATUM_ENDE;
    }
    von_text += QStringLiteral(" ") + UHRZEIT_VON;
    bis_text += QStringLiteral(" ") + UHRZEIT_BIS;
    const QDateTime von = zeitpunkt(von_text.section(QLatin1Char(' '), 0, 0), UHRZEIT_VON);
    const QDateTime bis = zeitpunkt(bis_text.section(QLatin1Char(' '), 0, 0), UHRZEIT_BIS);
    // Equal points in time pass; an end before the start does not, such as 01.03.2024 to
    // 28.02.2024. Leaving here keeps the previous closing on screen, since nothing has been
    // calculated or replaced yet.
    if (!von.isValid() || !bis.isValid() || bis < von) {
        forms::MsgBox(ungueltiger_zeitraum(von_text, bis_text), forms::vbExclamation, fehlertitel);
        return;
    }
    abschluss::Zeitraum zeitraum = abschluss::individueller_zeitraum(von, bis);
    // Replaces the texts of the period with the ones built above, so the report names the period
    // as it was chosen.
    zeitraum.von_text = von_text;
    zeitraum.bis_text = bis_text;
    mandant_laden();
    try {
        const QDateTime jetzt = uhr::jetzt();
        const abschluss::Ergebnis r = abschluss::berechnen(art, Hauptfenster::AKT_MANDANT_ID,
                                                           zeitraum, einstellungen(), jetzt);
        // Read separately to fill the label and the report number. Without any Z closing the label
        // shows 0 and the report gets 0 + 1 = 1.
        const std::optional<abschluss::LetzterZ> z =
            abschluss::letzter_zbon(Hauptfenster::AKT_MANDANT_ID);
        ergebnis_zeigen(r, z ? z->nr : 0);
        keine_verkaeufe_fragen();
        if (verkaeufe_gefunden)
            abschlussbericht_zeigen(r, (z ? z->nr : 0) + 1);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, fenstername);
        forms::MsgBox(fehlermeldung, forms::vbExclamation, fehlertitel);
    }
}

void Rechnungsabschluss::cmd_M_BON_Click()
{
    zeitraum_abschluss(
        abschluss::Art::Monat,
        QStringLiteral("Es ist ein Fehler bei der Erstellung des M-BON aufgetreten"));
}

void Rechnungsabschluss::cmd_J_BON_Click()
{
    zeitraum_abschluss(
        abschluss::Art::Jahr,
        QStringLiteral("Es ist ein Fehler bei der Erstellung des J-BON aufgetreten"));
}

void Rechnungsabschluss::cmd_Individuell_BON_Click()
{
    zeitraum_abschluss(abschluss::Art::Individuell,
                       QStringLiteral("Es ist ein Fehler bei der Erstellung des Individuellen "
                                      "Abschluss BON aufgetreten"));
}

void Rechnungsabschluss::cmd_zbon_wiederholung_Click()
{
    forms::instance<Rechnungsabschluss_ZBON_WDH>()->Show(forms::vbModal);
}

// Key for this computer's printer, for example "KASSE1_Combo_Drucker_Auswahl" on a computer named
// KASSE1. Form_Load and Form_Unload both build it here, so they cannot drift apart.
QString Rechnungsabschluss::drucker_schluessel()
{
    return Hauptfenster::lbl_computer_name + QStringLiteral("_Combo_Drucker_Auswahl");
}

// Replaces the current closing text in both places at once: unchanged in abschlusstext_ for the
// receipt printer, and with line feeds in the text box, which cmd_drucken_Click prints from.
void Rechnungsabschluss::abschlusstext_zeigen(const QString &text)
{
    abschlusstext_ = text;
    QString anzeige = text;
    anzeige.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    RichTextBox1->setPlainText(anzeige);
}

void Rechnungsabschluss::cmd_drucken_Click()
{
    const QString wahl = Combo_Drucker_Auswahl->currentText();
    // This entry is no installed printer but a switch to the receipt printer, so it has to be
    // caught before the name is passed to drucker_setzen.
    if (wahl == QLatin1String("BON-direct-print")) {
        BON_auf_seriellen_drucker_drucken_Click();
        return;
    }
    const QString bisher = Public::aktueller_drucker();
    // If the chosen name is refused, the previous printer is set again, so the print still has a
    // target. A name that is accepted stays the program's current printer after this print.
    if (!Public::drucker_setzen(wahl))
        Public::drucker_setzen(bisher);
    QPrinter p;
    Public::drucker_anwenden(p);
    QTextDocument dokument;
    dokument.setPlainText(RichTextBox1->toPlainText() + QLatin1Char('\n'));
    printing::printText(dokument, p);
}

void Rechnungsabschluss::BON_auf_seriellen_drucker_drucken_Click()
{
    QString text = abschlusstext_;
    // The version with replaced umlauts also becomes the stored and displayed text, so the screen
    // matches the slip. The print below must come after this line, as it reads abschlusstext_.
    abschlusstext_zeigen(Public::umlaute_ersetzen(text));
    drucker->bon_seriell_ausgeben_abschluss(abschlusstext_);
}

void Rechnungsabschluss::cmd_csv_export_Click()
{
    // Empty until a closing has been calculated in this window; until then there is no list to
    // export.
    if (Positionen_SQL.isEmpty())
        return;
    // The runner turns the date literals for MySQL.
    Public::sql_als_csv_exportieren(Positionen_SQL, fenstername,
                                    QStringLiteral("Rechnungsabschluss_Mandant_")
                                        + QString::number(Hauptfenster::AKT_MANDANT_ID) + u'_'
                                        + Public::nur_buchstaben_und_ziffern(
                                            uhr::heute().toString(QStringLiteral("dd.MM.yyyy"))));
}

void Rechnungsabschluss::CSV_Export_Neu_Click(int)
{
    if (Positionen_Bedingung.isEmpty())
        return;
    // Positionen_Bedingung holds the join, the period and the sort order but no WHERE, so the word
    // is added here. The tables named must be the two used in Positionen_SQL, as the condition
    // refers to both.
    datenexport_oeffnen({fenstername,
                         QStringLiteral("Verkauf, Rechnung"),
                         false,
                         QStringLiteral(" WHERE ") + Positionen_Bedingung,
                         {},
                         fenstername});
}

void Rechnungsabschluss::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    if (!SSTab1 || !grdDataGrid || !RichTextBox1)
        return; // still being built
    // Heights only; a window too small for a control leaves it as it is. The grid's top counts
    // from the tab strip's top, as the tab's controls stand on it.
    const auto hoehe = [](QWidget *w, int h) {
        if (h > 0)
            w->resize(w->width(), h);
    };
    // Leaves 600 twips free at the bottom: with a window height of 8805 and a top of 60 the tab
    // gets 8145 twips. This has to come before the list is fitted, because listenhoehe_setzen
    // measures from the tab's height.
    hoehe(SSTab1, height() - SSTab1->y() - forms::twips(600));
    listenhoehe_setzen();
    hoehe(RichTextBox1, height() - RichTextBox1->y() - forms::twips(600));
}

// Called from resizeEvent and again from eventFilter, as the tab and its page can change size at
// different moments. It depends on nothing but the current sizes, so calling it twice does no
// harm.
void Rechnungsabschluss::listenhoehe_setzen()
{
    // 50 twips above the tab's bottom, and never beyond the page the list lies on.
    QWidget *seite = grdDataGrid->parentWidget();
    // mapTo turns the list's top into the tab widget's coordinates, so the height of the tab strip
    // is counted. The second limit uses the page's own coordinates instead; the smaller of the two
    // wins, and a result of zero or less leaves the list as it is.
    const int grid_oben = grdDataGrid->mapTo(SSTab1, QPoint(0, 0)).y();
    const int h = std::min(SSTab1->height() - grid_oben - forms::twips(50),
                           seite->height() - grdDataGrid->y());
    if (h > 0)
        grdDataGrid->resize(grdDataGrid->width(), h);
}

// Only looks on: the event is passed to the base class and its answer returned, so the page still
// handles its own resize.
bool Rechnungsabschluss::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && grdDataGrid && watched == grdDataGrid->parentWidget())
        listenhoehe_setzen();
    return forms::Form::eventFilter(watched, event);
}

void Rechnungsabschluss::cmd_Rechnung_anzeigen_Click()
{
    // False when the list is empty or no row is current. The number then stays empty, and the
    // later test asks for a line to be chosen.
    const bool zeile = !positionen_->bof() && !positionen_->eof();
    // A list made with "nein" has no invoice numbers: its lines cannot name their invoice.
    if (zeile && positionen_->fieldCount() < 8) {
        forms::MsgBox(QStringLiteral("Die Liste zeigt keine Rechnungsnummern. Bitte erstellen Sie "
                                     "den Abschluss mit \"alle Verkaufspositionen auflisten\" "
                                     "auf \"ja\" erneut."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    const auto nummer = [this, zeile] {
        return !zeile || positionen_->fieldCount() < 8
            ? QString()
            : forms::RecordSource::displayText(positionen_->value(positionen_->position(), 7));
    };
    if (forms::MsgBox(QStringLiteral("Soll die Rechnung Nr. ") + nummer()
                          + QStringLiteral(" jetzt angezeigt werden?"),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    const QString nr = nummer();
    if (nr.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst eine Artikelposition."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    // The invoice manager opens only with its own right, as from its menu entry.
    if (!belege::menueintrag_erlaubt(belege::menue_rechnungen))
        return;
    auto *r = forms::instance<Rechnungsverwaltung>();
    // Tab, search column and number are put in place before txt_DATUM_bis_Change and Show are
    // called, so both already meet the wanted search.
    r->SSTab_LS_Status_Auswahl->setCurrentIndex(0);
    r->Combo_suche_in_Spalte_Artikel_Rechnung->setCurrentText(QStringLiteral("Rechnung Nr."));
    r->txt_Suchstring_Artikel_Rechnung->setText(nr);
    r->txt_DATUM_bis_Change();
    r->Show();
}

// Draws the pie from the label texts of the total block, not from the result itself, so
// ergebnis_zeigen has to fill that block first. Reset comes first so that repeated closings do not
// pile up regions in the same chart.
void Rechnungsabschluss::abschluss_grafik_zeichnen()
{
    chart::RMChart &c = *RMChart_Verkauf_7_16_Relation;
    c.Reset();
    c.SetProperties(
        {.width = 210, .height = 150, .backColor = 0xFFF0F8FF, .font = QStringLiteral("Tahoma")});
    chart::Region &bereich = c.AddRegion({.left = 5, .top = -5, .width = -5, .height = -5});
    bereich.AddCaption({.text = QStringLiteral(" Relation ") + Combo_MwST_Satz_2->currentText()
                            + QStringLiteral("% (blau) zu ") + Combo_MwST_Satz_1->currentText()
                            + QStringLiteral("% (rot) MwSt. Verkäufe")});
    const auto wert = [this](const char *name) {
        const QLabel *l = summenlabel(QString::fromLatin1(name));
        // The labels use a decimal comma and the chart data a point: "12,50" becomes "12.50". A
        // missing label gives an empty value but keeps its place between the separators.
        return l ? QString(l->text()).replace(QLatin1Char(','), QLatin1Char('.')) : QString();
    };
    // Values and colours pair up by position: red for the first rate, blue for the second, green
    // for sales without VAT. Net amounts of 12,50, 3,00 and 0,00 give "12.50*3.00*0.00". Changing
    // the order means changing the colours and the caption as well.
    bereich.AddPieSeries(
        {.valueColors = {0xFFB22222, 0xFFB0C4DE, 0xFF006400},
         .data = wert("lbl_netto_16") + u'*' + wert("lbl_netto_7") + u'*' + wert("lbl_netto_0")});
    c.Draw();
}

void Rechnungsabschluss::cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click()
{
    QPrinter p;
    Public::drucker_anwenden(p);
    QPainter maler;
    // begin fails when the printer cannot be opened; painting then would have no target, so the
    // click ends without output.
    if (!maler.begin(&p))
        return;
    // The page area is asked for in pixels at the printer's own resolution, so the chart fills the
    // printable area instead of coming out at screen size.
    RMChart_Verkauf_7_16_Relation->render(maler, p.pageLayout().paintRectPixels(p.resolution()));
    maler.end();
}

// Writes to one fixed file name below the working folder, whichever closing or company the chart
// belongs to.
void Rechnungsabschluss::cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click()
{
    berichte::grafik_speichern(
        *RMChart_Verkauf_7_16_Relation,
        Hauptfenster::Global_Arbeitspfad
            + QStringLiteral("/data/Abschlüsse/export/Rechnungsabschluss.png"),
        true);
}
