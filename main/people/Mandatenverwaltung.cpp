/*
 * Shows, edits and deletes the companies in table Mandanten. The chosen grid row puts its ID into
 * ID_Nummer and, while Datensatz_Status is RUHE, its stored values into txtFields. Starting an
 * edit sets NEU or BEARBEITEN first, then unlocks the inputs and keeps a copy of the texts, which
 * a cancel puts back. A save checks and prepares the texts, hands them to
 * people::mandant_speichern with the state loaded earlier, and returns to RUHE before the list is
 * read again. Other windows are reached through the callbacks given to umgebung_setzen.
 */
#include "main/people/Mandatenverwaltung.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/online_datenbank.h"
#include "main/core/online_server_db.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/mandant_datensatz.h"
#include "main/people/mandant_online.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QMouseEvent>
#include <QThread>

using people::feld_bild;
using people::feld_geburtsdatum;
using people::feld_kennwort;
using people::feld_name;
using people::feld_sync_methode;

namespace {

// The three values of Datensatz_Status. In RUHE a row change may refill the fields; in the other
// two it must not, or typed text would be lost. NEU also means that a company number was taken and
// has to be given back when the entry is dropped.
const QString RUHE = QStringLiteral("RUHE");
const QString NEU = QStringLiteral("NEU");
const QString BEARBEITEN = QStringLiteral("BEARBEITEN");
// This text is the list entry, the content of the method field and the value
// sync_zugangsdaten_anzeigen compares with, so all three must stay the same string.
const QString hosting = QStringLiteral("netvoro-Korvalis");

// The order must match the titles in the constructor: the values index both the pages built there
// and the tabs of SSTab1.
enum Reiter { tab_liste, tab_adresse, tab_online, tab_konto, tab_notiz };

// One set of callbacks shared by all windows of this class, created on first use. A callback may
// be unset, so each use tests it before calling.
Mandatenverwaltung::Umgebung &mandanten_umgebung()
{
    static Mandatenverwaltung::Umgebung u;
    return u;
}

// Column lists of the five list views, with the visible columns' widths (twips).
struct Listenansicht
{
    // Goes into the select statement as it stands. ID comes first in each view because
    // mandantenliste_laden hides column 0.
    QString spalten;
    QList<int> breiten; // after the hidden ID
};

// The order must match the tabs of SSTab1_Ansicht, whose index picks the entry: tab 1, Kontakt,
// reads Tel1 to E_Mail. Each entry needs one width per column after ID, so the delivery address
// with its 12 columns has 12 widths.
const QList<Listenansicht> &listenansichten()
{
    static const QList<Listenansicht> a = {
        {QStringLiteral("ID, Mandant_NR,Anrede,Name,Tel1, Strasse, PLZ,Ort,Bundesland,Land"),
         {1200, 600, 1300, 1300, 1000, 800, 1300, 1000, 1000}}, // Mandant_NR: its whole title
        {QStringLiteral("ID, Tel1, Tel2, mobil, Fax, E_Mail"), {1600, 1600, 1600, 1600, 3000}},
        {QStringLiteral("ID ,Geburtsdatum,Mandant_Info1,Mandant_Info2,Mandant_Info3"),
         {1300, 2700, 2700, 2700}},
        {QStringLiteral("ID,Name_Liefer_Adr,Anrede_Liefer_Adr,Strasse_Liefer_Adr,PLZ_Liefer_Adr,"
                        "Ort_Liefer_Adr,Tel1_Liefer_Adr,Tel2_Liefer_Adr,mobil_Liefer_Adr,"
                        "Fax_Liefer_Adr,E_Mail_Liefer_Adr,Bundesland_Liefer_Adr,Land_Liefer_Adr "),
         QList<int>(12, 1200)},
        {QStringLiteral("ID,Kreditkarte_Nr,Kreditkarte_Institut,Kreditkarte_gueltig_bis,"
                        "Kreditkarte_Limit,Kreditkarte_Inhaber,Bankname,KTO,BLZ,Kto_Inhaber"),
         QList<int>(9, 1200)},
    };
    return a;
}

const QString online_hinweis = QStringLiteral(
    "Haftungsausschluss:\rMit Nutzung der Online Server Funktion können KEINE Ansprüche auf die "
    "technische Verfügbarkeit an den Software Hersteller geltend gemacht werden.  Bei "
    "Bereitstellung der Daten mittels netvoro wird vom Hersteller jeder Versuch unternommen die "
    "Daten zu jederzeit erreichbar und sicher zu vor zu halten. Das Auftreten von technischen "
    "Fehlern, Irrtümern, usw. kann jedoch nicht ausgeschlossen werden. Mit Nutzung dieser Methode "
    "erklären Sie sich einverstanden, dass KEINE Ansprüche an den Hersteller gestellt werden "
    "können.");

// The parent widget owns the button, so nobody deletes it by hand. The same holds for the three
// helpers that follow.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, QRect ort)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(ort);
    return b;
}

// The entries are added before verbinden has connected anything, so filling a list here starts no
// handler.
forms::ComboBox *auswahl(QWidget *eltern, const char *name, const QStringList &eintraege,
                         bool editierbar, QRect ort)
{
    auto *c = new forms::ComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editierbar);
    for (const QString &e : eintraege)
        c->AddItem(e);
    c->setGeometry(ort);
    return c;
}

QLabel *beschriftung(QWidget *eltern, const QString &text, QRect ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    return l;
}

QGroupBox *gruppe(QWidget *eltern, const QString &titel, QRect ort)
{
    auto *g = new QGroupBox(titel, eltern);
    g->setGeometry(ort);
    return g;
}

} // namespace

// Replaces the whole set at once. Windows read the set at the moment of use, so a change also
// reaches one that is already open.
void Mandatenverwaltung::umgebung_setzen(Umgebung umgebung)
{
    mandanten_umgebung() = std::move(umgebung);
}

// The order matters: the aufbauen methods create the fields, the limits are then set on them, and
// verbinden comes last so that nothing set during the build starts a handler. The list is not read
// here but in Form_Load.
Mandatenverwaltung::Mandatenverwaltung()
    : cmd_neu_DS(
        knopf(this, "cmd_neu_DS", QStringLiteral("Neu"), forms::twipsRect(120, 240, 1200, 600)))
    , cmd_bearbeite_DS(knopf(this, "cmd_bearbeite_DS", QStringLiteral("Bearbeiten"),
                             forms::twipsRect(1380, 240, 1200, 600)))
    , cmd_bearbeiten_ABBRUCH(knopf(this, "cmd_bearbeiten_ABBRUCH", QStringLiteral("Abbruch"),
                                   forms::twipsRect(2640, 240, 1200, 600)))
    , cmd_loesche_DS(knopf(this, "cmd_loesche_DS", QStringLiteral("Löschen"),
                           forms::twipsRect(3900, 240, 1200, 600)))
    , cmd_SPEICHERN(knopf(this, "cmd_SPEICHERN", QStringLiteral("Speichern"),
                          forms::twipsRect(5160, 240, 1200, 600)))
    , ID_Nummer(new QLabel(QStringLiteral("0000"), this))
    , SSTab1(new QTabWidget(this))
    , Option_Firma_Auswahl(this, QStringLiteral("Option_Firma_Auswahl"))
    , txtFields(this, QStringLiteral("txtFields"))
    , cmd_anrufen(this, QStringLiteral("cmd_anrufen"))
{
    setObjectName(QStringLiteral("Mandatenverwaltung"));
    setWindowTitle(QStringLiteral(
        "Mandanten (Benutzer) Verwaltung - Verwalten Sie hier Ihre Firmenstammdaten"));
    resize(forms::twips(12240), forms::twips(9200));

    beschriftung(this, QStringLiteral("ID"), forms::twipsRect(6720, 360, 300, 300));
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));
    ID_Nummer->setGeometry(forms::twipsRect(7080, 360, 1200, 300));

    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 960, 12000, 7800));
    const QStringList reiter = {QStringLiteral("Liste"), QStringLiteral("Adresse"),
                                QStringLiteral("Online Daten"), QStringLiteral("Kontodaten"),
                                QStringLiteral("Notiz")};
    QList<QWidget *> seiten;
    // The pages are collected in title order, so seiten[tab_konto] is the page titled Kontodaten.
    for (const QString &r : reiter) {
        auto *s = new QWidget;
        SSTab1->addTab(s, r);
        seiten << s;
    }
    aufbauen_liste(seiten[tab_liste]);
    aufbauen_adresse(seiten[tab_adresse]);
    aufbauen_online(seiten[tab_online]);
    aufbauen_konto(seiten[tab_konto]);
    aufbauen_notiz(seiten[tab_notiz]);

    // Needs each field of mandant_felder to exist, hence after the pages are built. The fixed
    // lengths for 10, 11, 12 and the server password follow it on purpose: set earlier, they could
    // be replaced by the column lengths.
    for (const people::MandantFeld &f : people::mandant_felder())
        schema::feld_begrenzen(txtFields(f.index), pruef_DB_Mandanten::tabellen(),
                               QStringLiteral("Mandanten"), f.spalte);
    // The three notes are long texts; their boxes keep them short.
    for (int i : {10, 11, 12})
        txtFields(i)->setMaxLength(30);
    // Besides the company's own password these are the login password (30), the mail password (51)
    // and the password for the online server (61).
    for (int i : {feld_kennwort, 30, 51, 61})
        txtFields(i)->setEchoMode(QLineEdit::Password);
    // The online server's password is stored encrypted and never shown; as long as before.
    txtFields(people::feld_sync_passwort)->setMaxLength(25);
    txtFields(people::feld_sync_passwort)
        ->setToolTip(QStringLiteral("Leer lassen, um das gespeicherte Passwort zu behalten."));

    // An enabled save button is the mark of a running edit for SSTab1_Click and
    // cmd_SYNC_test_Click, so it has to start disabled.
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    verbinden();
}

Mandatenverwaltung::~Mandatenverwaltung() = default;

// Adds a box under its index, which is the key for loading, saving and all handlers. The box
// starts where the label ends: for PLZ with links 120 and a label width of 1100 it starts at 1220
// and, 700 wide, ends at 1920, just before the Ort box at 1980. An empty text makes no label, and
// then the label width is given as 0.
QLineEdit *Mandatenverwaltung::feld(QWidget *eltern, int index, const QString &text, int links,
                                    int oben, int breite, int beschriftungsbreite)
{
    if (!text.isEmpty())
        beschriftung(eltern, text, forms::twipsRect(links, oben, beschriftungsbreite, 300));
    auto *box = new QLineEdit(eltern);
    box->setGeometry(forms::twipsRect(links + beschriftungsbreite, oben, breite, 300));
    txtFields.add(index, box);
    return box;
}

void Mandatenverwaltung::aufbauen_liste(QWidget *seite)
{
    beschriftung(seite, QStringLiteral("Firma Auswahl"), forms::twipsRect(120, 120, 3000, 300));
    Option_Firma_Auswahl.add(
        0,
        new QRadioButton(
            QStringLiteral("nur die Firmenstammdaten der aktuell angemeldeten Firma anzeigen"),
            seite));
    Option_Firma_Auswahl(0)->setGeometry(forms::twipsRect(120, 420, 6000, 300));
    Option_Firma_Auswahl.add(
        1, new QRadioButton(QStringLiteral("alle angelegten Firmen im Programm anzeigen"), seite));
    Option_Firma_Auswahl(1)->setGeometry(forms::twipsRect(120, 720, 6000, 300));

    Picture_Firma_Suche = new QWidget(seite);
    Picture_Firma_Suche->setObjectName(QStringLiteral("Picture_Firma_Suche"));
    Picture_Firma_Suche->setGeometry(forms::twipsRect(120, 1080, 11600, 700));
    beschriftung(Picture_Firma_Suche, QStringLiteral("Feld"), forms::twipsRect(0, 0, 1500, 300));
    // Stays empty here; Form_Load adds the column names that may be searched.
    Combo_suche_in_Spalte = auswahl(Picture_Firma_Suche, "Combo_suche_in_Spalte", {}, false,
                                    forms::twipsRect(0, 300, 1500, 315));
    beschriftung(Picture_Firma_Suche, QStringLiteral("Suchwort"),
                 forms::twipsRect(1620, 0, 2500, 300));
    txt_Suchstring = new QLineEdit(Picture_Firma_Suche);
    txt_Suchstring->setObjectName(QStringLiteral("txt_Suchstring"));
    txt_Suchstring->setGeometry(forms::twipsRect(1620, 300, 2500, 315));
    beschriftung(Picture_Firma_Suche, QStringLiteral("Datum eingrenzen"),
                 forms::twipsRect(4240, 0, 3000, 300));
    txt_DATUM_von = new QDateEdit(Picture_Firma_Suche);
    txt_DATUM_von->setObjectName(QStringLiteral("txt_DATUM_von"));
    txt_DATUM_von->setGeometry(forms::twipsRect(4240, 300, 1400, 315));
    txt_DATUM_bis = new QDateEdit(Picture_Firma_Suche);
    txt_DATUM_bis->setObjectName(QStringLiteral("txt_DATUM_bis"));
    txt_DATUM_bis->setGeometry(forms::twipsRect(5760, 300, 1400, 315));
    Combo_suche_nach_Datum = auswahl(Picture_Firma_Suche, "Combo_suche_nach_Datum", {}, false,
                                     forms::twipsRect(7280, 300, 1800, 315));

    grdDataGrid = new forms::DataGrid(seite);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 1920, 11600, 4900));
    // A bare tab bar without pages: a change of tab only makes mandantenliste_laden read other
    // columns into the same grid.
    SSTab1_Ansicht = new QTabBar(seite);
    SSTab1_Ansicht->setObjectName(QStringLiteral("SSTab1_Ansicht"));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 6900, 11600, 400));
    // Adding the first tab makes it current and emits currentChanged. That starts no query, since
    // the signal is not connected yet.
    for (const char *a : {"Allgemein", "Kontakt", "Info", "Lieferanschrift", "Bankdaten"})
        SSTab1_Ansicht->addTab(QString::fromUtf8(a));
}

void Mandatenverwaltung::aufbauen_adresse(QWidget *seite)
{
    auto *benutzer =
        gruppe(seite, QStringLiteral("Benutzerdaten"), forms::twipsRect(120, 120, 11600, 1100));
    feld(benutzer, 0, QStringLiteral("Mandant Nummer"), 120, 300, 1200);
    feld(benutzer, feld_kennwort, QStringLiteral("Programm Passwort"), 3000, 300, 1800);
    // Tells whether a password is stored, which the password field itself does not have to reveal.
    // felder_fuellen sets the text.
    lbl_Kennwort_Status = beschriftung(benutzer, QString(), forms::twipsRect(6420, 300, 2000, 300));
    lbl_Kennwort_Status->setObjectName(QStringLiteral("lbl_Kennwort_Status"));
    chk_Kennwort_entfernen = new QCheckBox(QStringLiteral("Kennwort entfernen"), benutzer);
    chk_Kennwort_entfernen->setObjectName(QStringLiteral("chk_Kennwort_entfernen"));
    chk_Kennwort_entfernen->setGeometry(forms::twipsRect(8500, 300, 2500, 300));
    beschriftung(benutzer,
                 QStringLiteral("Bei Verwendung eines Kennwortes ist das Anmelden mit diesem "
                                "Benutzer nur noch mit diesem Kennwort möglich!"),
                 forms::twipsRect(120, 700, 11000, 300));

    const QStringList anreden = {QStringLiteral("Herr"), QStringLiteral("Frau"),
                                 QStringLiteral("Firma"), QStringLiteral("Fa."),
                                 QStringLiteral("Familie")};
    auto *rechnung = gruppe(seite, QStringLiteral("Rechnungsanschrift"),
                            forms::twipsRect(120, 1300, 5000, 4700));
    auto *liefer =
        gruppe(seite, QStringLiteral("Lieferanschrift"), forms::twipsRect(5220, 1300, 4200, 4700));
    // The pickers start empty; the salutation shows in its field beside them.
    Combo_Anrede =
        auswahl(rechnung, "Combo_Anrede", anreden, true, forms::twipsRect(2900, 240, 1300, 315));
    Combo_Anrede_Liefer_Adr = auswahl(liefer, "Combo_Anrede_Liefer_Adr", anreden, true,
                                      forms::twipsRect(2700, 240, 1300, 315));

    // One line of the form: the same kind of value in the billing address and in the delivery
    // address, each by its field index. The label is drawn once, in the billing frame.
    struct Zeile
    {
        QString text;
        int rechnung;
        int liefer;
    };
    const QList<Zeile> zeilen = {
        {QStringLiteral("Anrede"), 1, 14},    {QStringLiteral("Name"), 2, 15},
        {QStringLiteral("Name2"), 57, 58},    {QStringLiteral("Strasse"), 3, 16},
        {QStringLiteral("Telefon 1"), 5, 18}, {QStringLiteral("Telefon 2"), 6, 19},
        {QStringLiteral("mobil"), 7, 20},     {QStringLiteral("Fax"), 8, 21},
        {QStringLiteral("E-Mail"), 9, 22},    {QStringLiteral("Bundesland"), 41, 43},
        {QStringLiteral("Land"), 42, 44},
    };
    // Each row is 330 twips below the last, and the street is followed by an additional row for
    // PLZ and Ort. So Strasse lies at 1230, PLZ and Ort at 1560, Telefon 1 at 1890 and Land at
    // 3870.
    int oben = 240;
    for (const Zeile &z : zeilen) {
        // The salutation box is narrower to leave room for the picker: it ends at 2420 and
        // Combo_Anrede starts at 2900. The other boxes end at 3420, before the small buttons at
        // 3500.
        feld(rechnung, z.rechnung, z.text, 120, oben, z.rechnung == 1 ? 1200 : 2200, 1100);
        feld(liefer, z.liefer, QString(), 120, oben, z.liefer == 14 ? 1200 : 2400, 0);
        oben += 330;
        if (z.rechnung == 3) { // PLZ, Ort after the street
            feld(rechnung, 53, QStringLiteral("PLZ, Ort"), 120, oben, 700, 1100);
            feld(rechnung, 4, QString(), 1980, oben, 1500, 0);
            feld(liefer, 54, QString(), 120, oben, 700, 0);
            feld(liefer, 17, QString(), 900, oben, 1620, 0);
            oben += 330;
        }
    }
    // Beside Tel1, Tel2, mobil and E-Mail: the rows above start at 240, 330 twips apart.
    const auto zeile = [](int n) {
        // Counts the PLZ and Ort row as 4, so Telefon 1 is row 5: 240 + 330 * 5 = 1890, the height
        // the loop gave it. A row added further up shifts the numbers passed below.
        return 240 + 330 * n;
    };
    // The indices 1 to 3 stand for Telefon 1, Telefon 2 and mobil; verbinden turns them into the
    // fields 5, 6 and 7.
    cmd_anrufen.add(
        1, knopf(rechnung, "", QStringLiteral("☎"), forms::twipsRect(3500, zeile(5), 400, 300)));
    cmd_anrufen.add(
        2, knopf(rechnung, "", QStringLiteral("☎"), forms::twipsRect(3500, zeile(6), 400, 300)));
    cmd_anrufen.add(
        3, knopf(rechnung, "", QStringLiteral("☎"), forms::twipsRect(3500, zeile(7), 400, 300)));
    cmd_mail_adr_uebernehmen2 = knopf(rechnung, "cmd_mail_adr_uebernehmen2", QStringLiteral(">>"),
                                      forms::twipsRect(3500, zeile(9), 400, 300));
    cmd_mail_adr_uebernehmen2->setToolTip(QStringLiteral(
        "E-Mail Adresse aus der Absender Mail Adresse der E-Mail ONLINE DATEN übernehmen..."));
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr =
        knopf(rechnung, "cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr", QStringLiteral(">>"),
              forms::twipsRect(4400, 240, 450, 300));
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr->setToolTip(
        QStringLiteral("Rechnungsadresse als Lieferanschrift übernehmen..."));

    auto *logo =
        gruppe(seite, QStringLiteral("Firmenlogo"), forms::twipsRect(9520, 1300, 2200, 4700));
    Bild1 = new QLabel(logo);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setGeometry(forms::twipsRect(120, 300, 1950, 2400));
    Bild1->setScaledContents(true);
    // A QLabel has no click signal, so eventFilter watches for the release of the mouse button.
    Bild1->installEventFilter(this);
    // Holds the path of the logo. Each change of this text redraws Bild1 through txtFields_Change,
    // so code that sets another picture only has to set the path.
    feld(logo, feld_bild, QString(), 120, 2800, 1950, 0);
    cmd_suche_Bild =
        knopf(logo, "cmd_suche_Bild", QStringLiteral("..."), forms::twipsRect(120, 3200, 600, 315));
    cmd_suche_Bild->setToolTip(QStringLiteral("neues Firmenlogo auswählen..."));
}

void Mandatenverwaltung::aufbauen_online(QWidget *seite)
{
    auto *internet = gruppe(seite, QStringLiteral("verschiedene weitere Internet Daten"),
                            forms::twipsRect(120, 120, 5600, 3500));
    const QList<std::pair<int, QString>> felder = {
        {23, QStringLiteral("Internet")},    {24, QStringLiteral("FTP Adresse")},
        {25, QStringLiteral("SSH Adresse")}, {26, QStringLiteral("Telnet Adresse")},
        {27, QStringLiteral("IP Adresse")},  {28, QStringLiteral("Rechnername")},
        {29, QStringLiteral("Login Name")},  {30, QStringLiteral("Login PW")},
        {31, QStringLiteral("Status")},
    };
    int oben = 300;
    for (const auto &[index, text] : felder) {
        feld(internet, index, text, 120, oben, 2800);
        oben += 330;
    }
    // The three buttons stand beside the rows for Internet, FTP and Telnet: with rows 330 apart
    // from 300 on, these are 300, 630 and 300 + 3 * 330 = 1290. They move only by hand when the
    // list above changes.
    cmd_oeffne_explorer_internet =
        knopf(internet, "cmd_oeffne_explorer_internet", QStringLiteral("..."),
              forms::twipsRect(4500, 300, 450, 300));
    cmd_oeffne_explorer_ftp = knopf(internet, "cmd_oeffne_explorer_ftp", QStringLiteral("..."),
                                    forms::twipsRect(4500, 630, 450, 300));
    cmd_oeffne_explorer_telnet =
        knopf(internet, "cmd_oeffne_explorer_telnet", QStringLiteral("..."),
              forms::twipsRect(4500, 1290, 450, 300));

    auto *Frame1 =
        gruppe(seite, QStringLiteral("E-Mail Versand"), forms::twipsRect(120, 3700, 5600, 3500));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *hinweis = beschriftung(
        Frame1,
        QStringLiteral("Die E-Mail Einstellungen sind für den integrierten E-Mail Versand "
                       "notwendig. Wenn Schriftverkehr wie Briefe, Rechnungen, usw. aus den "
                       "Modulen per Mail an den Kunden übermittelt werden sollen, müssen E-Mail "
                       "Server Einstellungen zum Versand der Mails hier festgelegt werden..."),
        forms::twipsRect(120, 300, 5300, 990)); // five lines, below the frame's title
    hinweis->setWordWrap(true);
    feld(Frame1, 49, QStringLiteral("Postausgang Server"), 120, 1350, 2800);
    feld(Frame1, 55, QStringLiteral("Authentifizierung"), 120, 1680, 1200);
    Combo_mail_auth_Auswahl = auswahl(Frame1, "Combo_mail_auth_Auswahl",
                                      {QStringLiteral("NONE"), QStringLiteral("POP"),
                                       QStringLiteral("PLAIN"), QStringLiteral("LOGIN")},
                                      true, forms::twipsRect(2900, 1680, 1500, 315));
    feld(Frame1, 56, QStringLiteral("Abs.E-Mail Adresse"), 120, 2010, 2800);
    cmd_mail_adr_uebernehmen = knopf(Frame1, "cmd_mail_adr_uebernehmen", QStringLiteral(">>"),
                                     forms::twipsRect(4500, 2010, 450, 300));
    cmd_mail_adr_uebernehmen->setToolTip(
        QStringLiteral("E-Mail Adresse aus den Adressdaten übernehmen..."));
    feld(Frame1, 50, QStringLiteral("Benutzername"), 120, 2340, 2800);
    feld(Frame1, 51, QStringLiteral("Passwort"), 120, 2670, 2800);
    mail_konto = knopf(Frame1, "mail_konto", QStringLiteral("E-Mail Konto hinzufügen/ändern..."),
                       forms::twipsRect(120, 3050, 3500, 375));

    Picture_online_server_SYNC = new QWidget(seite);
    Picture_online_server_SYNC->setObjectName(QStringLiteral("Picture_online_server_SYNC"));
    Picture_online_server_SYNC->setGeometry(forms::twipsRect(5820, 120, 5900, 7100));
    auto *text1 = beschriftung(
        Picture_online_server_SYNC,
        QStringLiteral(
            "Über einen Online Server können Lagerbestände und Informationen zur Lieferfähigkeit "
            "Ihrer Artikel für andere Kunden bereit gestellt werden. Diese können dann über eine "
            "Online Anfrage aus der Artikelverwaltung heraus aktuelle Informationen über Ihre "
            "Lieferfähigkeit der Artikel erhalten und dann diese Artikel gezielt von Ihnen "
            "beziehen. Voraussetzung ist ebenfalls die Nutzung dieser Software bei Ihren Kunden."),
        forms::twipsRect(0, 0, 5800, 1500));
    text1->setWordWrap(true);
    auto *text2 = beschriftung(
        Picture_online_server_SYNC,
        QStringLiteral("Nutzen Sie die Verbindungsart netvoro um die Daten über den Online Server "
                       "des Softwarehersteller bereitzustellen oder wählen Sie die Verbindungsart "
                       "SQL bei Nutzung eines eigenen SQL Server im Internet."),
        forms::twipsRect(0, 1500, 5800, 900));
    text2->setWordWrap(true);
    feld(Picture_online_server_SYNC, feld_sync_methode,
         QStringLiteral("Verbindungsart für Datenaustausch:"), 0, 2500, 1500, 2700);
    // The chosen entry is copied into the method field and compared there as text. SQL and
    // AccessDB are tested in online_pruefungen, so a renamed entry needs the same change there.
    Combo_Online_Server_Sync_Methode = auswahl(
        Picture_online_server_SYNC, "Combo_Online_Server_Sync_Methode",
        {QStringLiteral("deaktiviert"), hosting, QStringLiteral("SQL"), QStringLiteral("AccessDB")},
        true, forms::twipsRect(4215, 2500, 1585, 315));

    // A container of its own, so that sync_zugangsdaten_anzeigen can hide server, user, password
    // and database ID together when the hosted kind is chosen.
    Picture_SYNC_UserDaten = new QWidget(Picture_online_server_SYNC);
    Picture_SYNC_UserDaten->setObjectName(QStringLiteral("Picture_SYNC_UserDaten"));
    Picture_SYNC_UserDaten->setGeometry(forms::twipsRect(0, 2900, 5800, 1880));
    beschriftung(
        Picture_SYNC_UserDaten,
        QStringLiteral("Verbindungsdaten für Bereitstellung Artikeldaten auf Online Server"),
        forms::twipsRect(0, 0, 5800, 300));
    feld(Picture_SYNC_UserDaten, 59, QStringLiteral("Server"), 0, 330, 3000);
    feld(Picture_SYNC_UserDaten, 60, QStringLiteral("Benutzer"), 0, 660, 3000);
    feld(Picture_SYNC_UserDaten, 61, QStringLiteral("Passwort"), 0, 990, 3000);
    feld(Picture_SYNC_UserDaten, 62, QStringLiteral("Datenbank ID"), 0, 1320, 3000);
    lbl_SYNC_Datenbankname =
        beschriftung(Picture_SYNC_UserDaten, QString(), forms::twipsRect(0, 1640, 5800, 240));
    lbl_SYNC_Datenbankname->setObjectName(QStringLiteral("lbl_SYNC_Datenbankname"));

    beschriftung(Picture_online_server_SYNC, QStringLiteral("SQL Treiber:"),
                 forms::twipsRect(0, 4800, 1500, 300));
    txt_DBSQL_Driver =
        new QLineEdit(QStringLiteral("MySQL ODBC 5.1 Driver"), Picture_online_server_SYNC);
    txt_DBSQL_Driver->setObjectName(QStringLiteral("txt_DBSQL_Driver"));
    txt_DBSQL_Driver->setGeometry(forms::twipsRect(1500, 4800, 3000, 315));
    cmd_SYNC_test =
        knopf(Picture_online_server_SYNC, "cmd_SYNC_test", QStringLiteral("&Verbindung testen"),
              forms::twipsRect(0, 5300, 2800, 450));
    cmd_Online_server_sync = knopf(Picture_online_server_SYNC, "cmd_Online_server_sync",
                                   QStringLiteral("Online Server synchronisieren..."),
                                   forms::twipsRect(2900, 5300, 2900, 450));
}

void Mandatenverwaltung::aufbauen_konto(QWidget *seite)
{
    // The order here is only the order on the page; the number decides which value is shown. That
    // is why 48 may stand between 46 and 47.
    const QList<std::pair<int, QString>> felder = {
        {32, QStringLiteral("Kreditkarten-Nr.")},
        {33, QStringLiteral("Kreditkarteninstitut")},
        {34, QStringLiteral("Kreditkarte gültig bis")},
        {35, QStringLiteral("Kreditkartenlimit")},
        {36, QStringLiteral("Karteninhaber")},
        {37, QStringLiteral("Bankname")},
        {38, QStringLiteral("Konto-Nr.")},
        {39, QStringLiteral("BLZ")},
        {40, QStringLiteral("Kontoinhaber")},
        {46, QStringLiteral("IBAN")},
        {48, QStringLiteral("BIC")},
        {47, QStringLiteral("Steuernummer")},
    };
    int oben = 240;
    for (const auto &[index, text] : felder) {
        feld(seite, index, text, 240, oben, 3500, 2400);
        oben += 360;
    }
}

void Mandatenverwaltung::aufbauen_notiz(QWidget *seite)
{
    auto *info = gruppe(seite, QStringLiteral("weitere Informationen"),
                        forms::twipsRect(120, 120, 8000, 2000));
    feld(info, feld_geburtsdatum, QStringLiteral("Geburtsdatum"), 120, 300, 1500);
    // Only an aid for typing: a click in its calendar writes into the text field beside it, and
    // the text field is what gets saved. The picker does not follow the record shown.
    DTPicker_Geburtsdatum = new QDateEdit(info);
    DTPicker_Geburtsdatum->setObjectName(QStringLiteral("DTPicker_Geburtsdatum"));
    // Needed before verbinden runs: QDateEdit has a calendarWidget to connect to only when the
    // calendar popup is switched on.
    DTPicker_Geburtsdatum->setCalendarPopup(true);
    DTPicker_Geburtsdatum->setGeometry(forms::twipsRect(3200, 300, 1600, 315));
    feld(info, 10, QStringLiteral("Info 1"), 120, 660, 4000);
    feld(info, 11, QStringLiteral("Info 2"), 120, 990, 4000);
    feld(info, 12, QStringLiteral("Info 3"), 120, 1320, 4000);
}

// Called once, at the end of the constructor, when all the widgets it connects exist. The
// textChanged handlers also run when code sets a text, not just when the user types, so loading or
// restoring a record passes through them.
void Mandatenverwaltung::verbinden()
{
    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(SSTab1, this, [this] { SSTab1_Click(); });
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this, [this] { mandantenliste_laden(); });
    // Choosing one radio button switches the other off, which gives two toggled signals. Only the
    // one that was switched on is handled, so the list is read once.
    Option_Firma_Auswahl.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Firma_Auswahl_Click(index);
    });
    forms::onClick(Combo_suche_in_Spalte, this, [this] { mandantenliste_laden(); });
    forms::onClick(Combo_suche_nach_Datum, this, [this] { mandantenliste_laden(); });
    forms::onChange(txt_Suchstring, this, [this] { mandantenliste_laden(); });
    forms::on(txt_DATUM_von, &QDateEdit::userDateChanged, this, [this] { mandantenliste_laden(); });
    forms::on(txt_DATUM_bis, &QDateEdit::userDateChanged, this, [this] { mandantenliste_laden(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { grdDataGrid_DblClick(); });
    // The key arrives by reference and is set to 0 before the deletion opens its message boxes.
    // This way in does not pass the delete button, so cmd_loesche_DS_Click has to check the state
    // itself.
    forms::on(grdDataGrid, &forms::DataGrid::KeyPress, this, [this](int &taste) {
        if (taste == 'd') {
            taste = 0;
            cmd_loesche_DS_Click();
        }
    });

    txtFields.on(&QLineEdit::textChanged, this, [this](int index) { txtFields_Change(index); });
    // Enter moves on like Tab.
    txtFields.on(&QLineEdit::returnPressed, this, [this](int) { focusNextChild(); });
    // Field 0 is the company number, hence the number filter.
    Check_Textformat::zahlenfilter_setzen(txtFields(0), true, QString());

    forms::onClick(cmd_suche_Bild, this, [this] { cmd_suche_Bild_Click(); });
    cmd_anrufen.on(&QPushButton::clicked, this, [this](int index) {
        // 1 gives field 5 (Telefon 1), 2 gives field 6 (Telefon 2) and the remaining button gives
        // field 7 (mobil).
        const int feldindex = index == 1 ? 5 : index == 2 ? 6 : 7;
        if (mandanten_umgebung().waehlen)
            mandanten_umgebung().waehlen(txtFields(feldindex)->text(),
                                         txtFields(feld_name)->text());
    });
    forms::onClick(cmd_oeffne_explorer_internet, this,
                   [this] { adresse_oeffnen(int(people::Adressart::Internet), 23); });
    forms::onClick(cmd_oeffne_explorer_ftp, this,
                   [this] { adresse_oeffnen(int(people::Adressart::FTP), 24); });
    forms::onClick(cmd_oeffne_explorer_telnet, this,
                   [this] { adresse_oeffnen(int(people::Adressart::Telnet), 26); });

    // An empty source is skipped here and in the opposite direction below, so a click cannot wipe
    // an address that is already there.
    forms::onClick(cmd_mail_adr_uebernehmen, this, [this] {
        if (!txtFields(9)->text().isEmpty())
            txtFields(56)->setText(txtFields(9)->text());
    });
    forms::onClick(cmd_mail_adr_uebernehmen2, this, [this] {
        if (!txtFields(56)->text().isEmpty())
            txtFields(9)->setText(txtFields(56)->text());
    });
    forms::onClick(cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr, this, [this] {
        // Pairs of billing field and delivery field. Unlike the mail buttons this copies empty
        // texts too: after the click, an empty billing fax leaves an empty delivery fax.
        const QList<std::pair<int, int>> paare = {{1, 14}, {2, 15},  {3, 16},  {4, 17},
                                                  {5, 18}, {6, 19},  {7, 20},  {8, 21},
                                                  {9, 22}, {41, 43}, {42, 44}, {53, 54}};
        for (const auto &[von, nach] : paare)
            txtFields(nach)->setText(txtFields(von)->text());
    });
    forms::onClick(Combo_Anrede, this,
                   [this] { txtFields(1)->setText(Combo_Anrede->currentText()); });
    forms::onClick(Combo_Anrede_Liefer_Adr, this,
                   [this] { txtFields(14)->setText(Combo_Anrede_Liefer_Adr->currentText()); });
    forms::onClick(Combo_mail_auth_Auswahl, this,
                   [this] { txtFields(55)->setText(Combo_mail_auth_Auswahl->currentText()); });
    // Without a chosen entry the index is below 0 and the method field keeps its text. Otherwise
    // the field is set first, because sync_zugangsdaten_anzeigen reads the method from the field
    // and not from the list.
    forms::onClick(Combo_Online_Server_Sync_Methode, this, [this] {
        if (Combo_Online_Server_Sync_Methode->currentIndex() < 0)
            return;
        txtFields(feld_sync_methode)->setText(Combo_Online_Server_Sync_Methode->currentText());
        sync_zugangsdaten_anzeigen();
    });
    // The lists show the company's connection kind and mail log-in kind as their entries.
    Public::liste_folgt_feld(*Combo_Online_Server_Sync_Methode, *txtFields(feld_sync_methode));
    Public::liste_folgt_feld(*Combo_mail_auth_Auswahl, *txtFields(55));
    // Bound to a click in the calendar rather than to a date change: Form_Load sets the picker to
    // today, and that must not end up as a date of birth.
    forms::on(
        DTPicker_Geburtsdatum->calendarWidget(), &QCalendarWidget::clicked, this,
        [this](QDate datum) { txtFields(feld_geburtsdatum)->setText(text::dateText(datum)); });
    forms::onClick(mail_konto, this, [this] {
        if (mandanten_umgebung().mail_konten_zeigen)
            mandanten_umgebung().mail_konten_zeigen(int(gezeigte_id()));
    });
    forms::onClick(cmd_SYNC_test, this, [this] { cmd_SYNC_test_Click(); });
    // A second handler for field 62 beside the common one: the database name below it follows
    // while the ID is typed.
    forms::on(txtFields(62), &QLineEdit::textChanged, this,
              [this] { sync_datenbankname_zeigen(); });
    forms::onClick(cmd_Online_server_sync, this, [this] { cmd_Online_server_sync_Click(); });
}

// Prepares the window for use. The tables are checked before the first query, and the state is set
// to RUHE before the list is loaded, because only then does the chosen row fill the fields.
void Mandatenverwaltung::Form_Load()
{
    raise();
    if (mandanten_umgebung().taskmanager)
        mandanten_umgebung().taskmanager(QStringLiteral("Mandatenverwaltung"));
    move(0, 0);
    SSTab1->setCurrentIndex(tab_liste);
    DTPicker_Geburtsdatum->setDate(QDate::currentDate());
    // These names are placed in the SQL text as column names, so each must be a column of
    // Mandanten.
    for (const char *s : {"Name", "Tel1", "E_Mail", "Ort", "Mandant_NR", "ID"})
        Combo_suche_in_Spalte->AddItem(QLatin1String(s));
    Picture_Firma_Suche->hide();
    // The open dialog delivers the chosen path through this entry into the logo field. Form_Unload
    // removes it under the same name; otherwise the callback would still point to this window.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, QStringLiteral("Mandantenverwaltung"),
        {[this](const QString &pfad) { txtFields(feld_bild)->setText(pfad); }, {}});
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    Datensatz_Status = RUHE;
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    {
        // Without the blocker the check mark would run Option_Firma_Auswahl_Click and read the
        // list here already, and then a second time at the end.
        const QSignalBlocker sperre(Option_Firma_Auswahl(0));
        Option_Firma_Auswahl(0)->setChecked(true);
    }
    SSTab1_Ansicht->setCurrentIndex(0);
    mandantenliste_laden();
}

void Mandatenverwaltung::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    // The save is handed over as a function so that it can run from the question about unsaved
    // input. cancel is only ever set to true, so a refusal by others stays in force.
    if (!eingabe::schliessen_erlaubt(bearbeitung_, [this] { return speichern(); }))
        cancel = true;
}

void Mandatenverwaltung::Form_Unload(bool &)
{
    // A successful save has already set RUHE, so only the number of an abandoned entry is given
    // back. The test must come before the state is reset below.
    if (Datensatz_Status == NEU) // closed without saving the new company
        people::mandant_nr_zurueckgeben();
    Datensatz_Status = RUHE;
    bearbeitung_.beenden();
    Public::fenster_position_speichern(*this);
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                QStringLiteral("Mandantenverwaltung"));
    if (mandanten_umgebung().task_kill)
        mandanten_umgebung().task_kill(QStringLiteral("Mandatenverwaltung"));
}

void Mandatenverwaltung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    const QRect r = SSTab1->geometry();
    // Keeps 150 twips free at the right and 520 at the bottom. In a window too small for that the
    // tab widget keeps its last size instead of getting a negative one.
    const int breite = width() - r.left() - forms::twips(150);
    const int hoehe = height() - r.top() - forms::twips(520);
    if (breite > 0 && hoehe > 0)
        SSTab1->resize(breite, hoehe);
}

bool Mandatenverwaltung::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Bild1 && event->type() == QEvent::MouseButtonRelease)
        Bild1_Click();
    // The event is passed on in any case, so the label still gets its mouse events.
    return forms::Form::eventFilter(watched, event);
}

// --- State and locks ----------------------------------------------------------------------------

qint64 Mandatenverwaltung::gezeigte_id() const
{
    // The label is the one place that holds the current company's ID. Its first text 0000 and the
    // later 0 both give 0, which means that no company is chosen.
    return qint64(text::Val(ID_Nummer->text()));
}

void Mandatenverwaltung::knoepfe_ruhe()
{
    cmd_neu_DS->setEnabled(true);
    // Depends on ID_Nummer, so the list has to be loaded before this is called after a save. With
    // no company chosen only Neu remains usable.
    cmd_bearbeite_DS->setEnabled(gezeigte_id() != 0);
    cmd_loesche_DS->setEnabled(gezeigte_id() != 0);
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
}

void Mandatenverwaltung::knoepfe_bearbeiten()
{
    cmd_neu_DS->setEnabled(false);
    cmd_bearbeite_DS->setEnabled(false);
    cmd_loesche_DS->setEnabled(false);
    cmd_SPEICHERN->setEnabled(true);
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
}

// Read-only stops typing but not setText, so the fields can still be filled while locked. The
// check box has no such mode and is disabled.
void Mandatenverwaltung::textfelder_sperre_setzen()
{
    for (int i : txtFields.indices())
        txtFields(i)->setReadOnly(true);
    chk_Kennwort_entfernen->setEnabled(false);
}

void Mandatenverwaltung::textfelder_sperre_aufheben()
{
    for (int i : txtFields.indices())
        txtFields(i)->setReadOnly(false);
    // Removing a password makes sense only for a stored company that has one. Datensatz_Status
    // must therefore be set before this method is called, as both callers do.
    chk_Kennwort_entfernen->setEnabled(kennwort_gesetzt_ && Datensatz_Status == BEARBEITEN);
}

namespace {
// The controls that write into the fields by code. A read-only field does not stop setText, so
// they must be disabled outside an edit or they would change a locked record. Buttons that only
// read a field, such as those for dialling, are left out.
QList<QWidget *> auswahl_steuerelemente(Mandatenverwaltung &f)
{
    return {f.cmd_suche_Bild,
            f.Combo_Anrede,
            f.Combo_Anrede_Liefer_Adr,
            f.DTPicker_Geburtsdatum,
            f.cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr,
            f.Combo_mail_auth_Auswahl,
            f.cmd_mail_adr_uebernehmen,
            f.cmd_mail_adr_uebernehmen2,
            f.Combo_Online_Server_Sync_Methode};
}
} // namespace

void Mandatenverwaltung::schaltflaechen_sperre_setzen()
{
    for (QWidget *w : auswahl_steuerelemente(*this))
        w->setEnabled(false);
    grdDataGrid->setEnabled(true);
}

void Mandatenverwaltung::schaltflaechen_sperre_aufheben()
{
    for (QWidget *w : auswahl_steuerelemente(*this))
        w->setEnabled(true);
    // Keeps the user from clicking another row, and with it another ID, during an edit.
    grdDataGrid->setEnabled(false);
}

// The position in the list is the field index. Indices without a box are skipped and stay empty,
// so gaps in the numbering do no harm. Must run before the fields are cleared or edited.
void Mandatenverwaltung::Textfelder_sichern()
{
    Textfelder_Sicherung = QStringList(302);
    for (int i = 0; i <= 64; ++i)
        if (QLineEdit *f = txtFields.find(i))
            Textfelder_Sicherung[i] = f->text();
}

void Mandatenverwaltung::Textfelder_wiederherstelen()
{
    // The size test covers a call without an earlier copy: the list is then empty and nothing is
    // changed. Each entry is emptied after use, so one copy serves for one restore. Setting the
    // logo path also brings the old picture back.
    for (int i = 0; i <= 64 && i < Textfelder_Sicherung.size(); ++i) {
        if (QLineEdit *f = txtFields.find(i))
            f->setText(Textfelder_Sicherung[i]);
        Textfelder_Sicherung[i].clear();
    }
}

// --- List and row choice -----------------------------------------------------------------------

void Mandatenverwaltung::mandantenliste_laden()
{
    // A tab bar without a current tab reports -1, which becomes view 0.
    const int ansicht =
        std::clamp(SSTab1_Ansicht->currentIndex(), 0, int(listenansichten().size()) - 1);
    const Listenansicht &a = listenansichten()[ansicht];
    QString sql = QStringLiteral("select ") + a.spalten + QStringLiteral(" from Mandanten ");
    QVariantList werte;
    // With the first option the search fields have no effect, and exactly the logged-in company is
    // read.
    if (Option_Firma_Auswahl(0)->isChecked()) {
        sql += QStringLiteral(" WHERE ID = ") + QString::number(Hauptfenster::AKT_MANDANT_ID)
            + QLatin1Char(' ');
    } else if (!txt_Suchstring->text().isEmpty()) {
        if (Combo_suche_in_Spalte->ListIndex() < 0) {
            liste_anbinden(ado::Recordset()); // no column to search: an empty list
            return;
        }
        // The column comes from the fixed list; the word is bound.
        sql += QStringLiteral(" WHERE ") + Combo_suche_in_Spalte->currentText()
            + QStringLiteral(" LIKE ? ");
        // The word may stand anywhere in the column. With column Ort and the input Ulm with blanks
        // around it, the statement ends in WHERE Ort LIKE ? ORDER BY Name and the bound value is
        // %Ulm%.
        werte << QVariant(QLatin1Char('%') + txt_Suchstring->text().trimmed() + QLatin1Char('%'));
    } else {
        // Lists all companies apart from a row with ID 0, as 0 stands for no company throughout
        // this window.
        sql += QStringLiteral(" WHERE ID <> 0 ");
    }
    sql += QStringLiteral(" ORDER BY Name");

    // The earlier value is put back rather than false, so a caller that had switched the messages
    // off itself keeps them off.
    const bool vorher = Public::Fehlermeldung_aus;
    Public::Fehlermeldung_aus = true;
    Public::Datenbank_Multi_Abfrage(sql, werte);
    Public::Fehlermeldung_aus = vorher;
    // A failed query shows itself only by a recordset that is not open, because the message is
    // suppressed. The grid is then emptied so that it does not show rows of an earlier search.
    if (Public::Multi_Abfrage_Recordset.State() != ado::adStateOpen) {
        liste_anbinden(ado::Recordset());
        return;
    }
    liste_anbinden(Public::Multi_Abfrage_Recordset);
    // Width 0 hides the ID, which zeile_gewaehlt still reads. The widths are therefore shifted by
    // one: in the first view breiten[0], 1200, belongs to column 1, Mandant_NR.
    grdDataGrid->setColWidth(0, 0);
    for (int i = 0; i < a.breiten.size(); ++i)
        grdDataGrid->setColWidth(i + 1, a.breiten[i]);
}

void Mandatenverwaltung::liste_anbinden(const ado::Recordset &rs)
{
    // The grid has to let go of the old source before it is deleted, or it would keep a pointer to
    // freed memory. Setting liste_ to null lets zeile_gewaehlt see that there is no source.
    grdDataGrid->setRecordSource(nullptr);
    delete liste_;
    liste_ = nullptr;
    if (rs.State() != ado::adStateOpen)
        return; // the list stays empty; ID_Nummer and the fields keep what they show
    liste_ = new forms::RecordsetSource(rs, this);
    connect(liste_, &forms::RecordSource::currentRecordChanged, this, [this] { zeile_gewaehlt(); });
    grdDataGrid->setRecordSource(liste_);
    // Called by hand for the row that is current at the start, since no change signal has been
    // received for it. An open but empty recordset comes through here as well and sets the ID to
    // 0.
    zeile_gewaehlt();
}

void Mandatenverwaltung::zeile_gewaehlt()
{
    qint64 id = 0;
    // Before the first or behind the last row there is nothing to read, and a result without an ID
    // column has no usable company either. In both cases the ID stays 0.
    if (liste_ && !liste_->bof() && !liste_->eof()) {
        const int spalte = liste_->fieldIndex(QStringLiteral("ID"));
        if (spalte >= 0)
            id = liste_->value(liste_->position(), spalte).toLongLong();
    }
    ID_Nummer->setText(id ? QString::number(id) : QStringLiteral("0"));
    sync_datenbankname_zeigen();
    // During an edit only the ID label and the database name follow the row; the fields are left
    // alone because they hold what the user typed.
    if (Datensatz_Status == RUHE) {
        cmd_bearbeite_DS->setEnabled(id != 0);
        cmd_loesche_DS->setEnabled(id != 0);
        felder_fuellen(id);
    }
}

void Mandatenverwaltung::felder_fuellen(qint64 id)
{
    // With ID 0, or when the row cannot be read, there are no data, and all that follows then
    // empties the fields and the remembered values.
    const auto daten = id ? people::mandant_lesen(id) : std::nullopt;
    for (int i : txtFields.indices())
        txtFields(i)->setText(daten ? daten->felder.value(i) : QString());
    kennwort_gesetzt_ = daten && daten->kennwort_gesetzt;
    sync_zugang_id_ = daten ? daten->sync_zugang_id : QString();
    // Filling field 62 has already run this through its change handler, but with the access ID of
    // the company shown before. It is repeated now that sync_zugang_id_ is the right one.
    sync_datenbankname_zeigen();
    // A mail password this workstation cannot read stays empty; the box says why.
    txtFields(people::feld_mail_passwort)
        ->setToolTip(daten ? daten->mail_passwort_meldung : QString());
    // The row as it was read. mandant_speichern gets it back with the save and can report that the
    // stored row has changed in the meantime.
    geladen_ = daten ? daten->geladen : Public::Spaltenwerte();
    lbl_Kennwort_Status->setText(kennwort_gesetzt_ ? QStringLiteral("Kennwort gesetzt")
                                                   : QStringLiteral("kein Kennwort"));
    // A tick left over from the last company would remove the password of this one at the next
    // save.
    chk_Kennwort_entfernen->setChecked(false);
}

void Mandatenverwaltung::grdDataGrid_DblClick()
{
    const qint64 id = gezeigte_id();
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst einen gültigen Mandanten markieren!"),
                      forms::vbExclamation, QStringLiteral("Kein Datensatz gewählt"));
        return;
    }
    // Reads the record again, even though the row change has filled the fields already.
    // SSTab1_Click uses this to show the stored state when leaving the list.
    felder_fuellen(id);
}

void Mandatenverwaltung::SSTab1_Click()
{
    // During an edit the user may move between the tabs; reading the record again here would
    // overwrite the input.
    if (cmd_SPEICHERN->isEnabled())
        return;
    const int reiter = SSTab1->currentIndex();
    if (reiter == tab_liste)
        return;
    grdDataGrid_DblClick();
    if (reiter == tab_online)
        sync_zugangsdaten_anzeigen();
}

// The search panel belongs to option 1, all companies; with option 0 the search would have no
// effect.
void Mandatenverwaltung::Option_Firma_Auswahl_Click(int index)
{
    Picture_Firma_Suche->setVisible(index == 1);
    mandantenliste_laden();
}

// Shows the result of a finished statement from the caller, which needs a column ID for a row to
// count as a company. It is refused during an edit. When connecting or executing fails, the list
// keeps its former content.
void Mandatenverwaltung::erweiterte_suche(const QString &sql)
{
    if (Datensatz_Status == NEU || Datensatz_Status == BEARBEITEN) {
        const QString satz = Datensatz_Status == NEU
            ? QStringLiteral("Es wird gerade ein neuer Kunde angelegt. Deshalb ist jetzt kein "
                             "Wechsel zum gewünschten Mandanten möglich.")
            : QStringLiteral("Es wird gerade ein Kunde bearbeitet. Deshalb ist jetzt kein "
                             "Wechsel zum gewünschten Mandanten möglich.");
        forms::MsgBox(satz + QStringLiteral("\r\nBeenden Sie bitte zuerst die aktuelle Eingabe."),
                      forms::vbInformation);
        return;
    }
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        liste_anbinden(verbindung.Execute(sql));
    } catch (const ado::Error &) {
        // Ends without a message, as the caller expects.
    }
}

// --- Record operations -------------------------------------------------------------------------

void Mandatenverwaltung::naechste_mandant_nr_setzen()
{
    const Public::Nummer nr = people::naechste_mandant_nr();
    // Without a number rather than with a guessed one; the user may type it.
    txtFields(0)->setText(nr.ok() ? QString::number(nr.wert) : QString());
    if (!nr.ok())
        forms::MsgBox(nr.meldung, forms::vbExclamation, QStringLiteral("Fehler"));
    // Number 1 marks the first company of all. The flag is used after the save, where that company
    // becomes the current one. A failed lookup leaves the field empty, which gives 0 and does not
    // set the flag.
    if (text::Val(txtFields(0)->text()) == 1)
        erster_Mandant = true;
}

bool Mandatenverwaltung::recht_vorhanden()
{
    // Told before anything is typed: the save and the deletion check it again.
    const QString fehlt = people::mandantenrecht_fehlt();
    if (fehlt.isEmpty())
        return true;
    forms::MsgBox(fehlt, forms::vbExclamation, QStringLiteral("Keine Berechtigung"));
    return false;
}

void Mandatenverwaltung::cmd_neu_DS_Click()
{
    if (!recht_vorhanden())
        return;
    // The state comes first because unlocking the fields reads it. ID_Nummer keeps the row chosen
    // before, so code that needs the ID of the record being entered has to ask for NEU first.
    Datensatz_Status = NEU;
    knoepfe_bearbeiten();
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    // Copied before the clearing below, so that a cancel brings back the company shown before.
    Textfelder_sichern();
    for (int i : txtFields.indices())
        txtFields(i)->clear();
    chk_Kennwort_entfernen->setChecked(false);
    naechste_mandant_nr_setzen();
    // Comes after knoepfe_bearbeiten: with the save button still disabled, the tab change could
    // lead SSTab1_Click to reload the old record over the new number.
    SSTab1->setCurrentIndex(tab_adresse);
    // Started last, when the fields hold their starting texts, including the proposed number.
    bearbeitung_.beginnen();
}

// True when the company has no password or the right one was entered. A cancelled input and a
// missing input callback both give no value and are treated like a wrong password: one message,
// then false. There is no second try.
bool Mandatenverwaltung::kennwort_abfragen(qint64 id)
{
    if (!people::mandant_hat_kennwort(id))
        return true;
    const auto &abfrage = people::bedienerumgebung().passwort;
    const std::optional<QString> eingabe = abfrage
        ? abfrage(QStringLiteral("Um fortzufahren geben Sie bitte das Programm Passwort des "
                                 "Mandanten ein!"))
        : std::nullopt;
    if (eingabe && people::mandant_kennwort_pruefen(id, *eingabe))
        return true;
    forms::MsgBox(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."), forms::vbExclamation,
                  QStringLiteral("Falsches Passwort"));
    return false;
}

void Mandatenverwaltung::cmd_bearbeite_DS_Click()
{
    // The right is tested first, so someone without it is not asked for a password. For the edit
    // itself the company's password is needed as well.
    if (!recht_vorhanden() || !kennwort_abfragen(gezeigte_id()))
        return;
    Datensatz_Status = BEARBEITEN;
    cmd_bearbeite_DS->setEnabled(false);
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    Textfelder_sichern();
    knoepfe_bearbeiten();
    bearbeitung_.beginnen();
}

void Mandatenverwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    // Must come before Datensatz_Status is set to RUHE, or the number of a new company would not
    // be given back.
    if (Datensatz_Status == NEU)
        people::mandant_nr_zurueckgeben();
    Textfelder_wiederherstelen();
    chk_Kennwort_entfernen->setChecked(false);
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    Datensatz_Status = RUHE;
    bearbeitung_.beenden();
    // Comes last and works from ID_Nummer, which still names the company whose texts were just
    // restored.
    knoepfe_ruhe();
}

void Mandatenverwaltung::cmd_loesche_DS_Click()
{
    const qint64 id = gezeigte_id();
    // Checked here and not left to the locked button, because the key d in the grid leads here
    // too.
    if (Datensatz_Status != RUHE || id == 0 || !recht_vorhanden())
        return;
    // Asked before the password and the confirmation, so the user does not answer both for a
    // company that cannot be deleted anyway. A check that could not be carried out counts as a no.
    const people::Loeschpruefung pruefung =
        people::mandant_loeschen_pruefen(id, Hauptfenster::AKT_MANDANT_ID);
    const QString titel = QStringLiteral("Löschen nicht möglich");
    switch (pruefung.grund) {
    case people::Loeschpruefung::aktueller_mandant:
        forms::MsgBox(QStringLiteral("Der aktuell angemeldete Mandant kann nicht gelöscht werden."),
                      forms::vbExclamation, titel);
        return;
    case people::Loeschpruefung::hat_daten:
        forms::MsgBox(QStringLiteral("Zu diesem Mandanten sind noch Daten gespeichert (")
                          + pruefung.tabellen.join(QStringLiteral(", "))
                          + QStringLiteral("). Er kann deshalb nicht gelöscht werden."),
                      forms::vbExclamation, titel);
        return;
    case people::Loeschpruefung::nicht_pruefbar:
        forms::MsgBox(QStringLiteral("Es konnte nicht geprüft werden, ob zu diesem Mandanten noch "
                                     "Daten gespeichert sind. Er wird nicht gelöscht."),
                      forms::vbExclamation, titel);
        return;
    case people::Loeschpruefung::erlaubt:
        break;
    }
    if (!kennwort_abfragen(id))
        return;
    if (forms::MsgBox(
            QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht "
                           "werden?\r\n\r\nDer Löschvorgang wird sich ebenfalls auf die Anzeige in "
                           "anderen Programmteilen wie Lagerverkauf, Rechnungsabschluss, "
                           "Auswertungen, etc. auswirken.\r\n\r\nEs wird DRINGEND vom LÖSCHEN "
                           "abgeraten!"),
            forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // An empty text means success. The list is read again in both cases, so it shows what is
    // really stored.
    const QString fehler = people::mandant_loeschen(id);
    if (!fehler.isEmpty())
        forms::MsgBox(QStringLiteral("Der Mandant konnte nicht gelöscht werden:\r") + fehler,
                      forms::vbExclamation, QStringLiteral("Fehler - löschen"));
    SSTab1->setCurrentIndex(tab_liste);
    mandantenliste_laden();
}

bool Mandatenverwaltung::eingaben_pruefen()
{
    return eingabe::Eingabepruefung(QStringLiteral("speichern"))
        .pflichtfeld(txtFields(feld_name), QStringLiteral("Name"),
                     QStringLiteral("Es muss ein Name angegeben werden!"))
        .datumsfeld(txtFields(feld_geburtsdatum), QStringLiteral("Geburtsdatum"))
        .ok();
}

// All inputs in a fixed order, as texts that can be compared with an earlier state. The check box
// is added as 1 or 0; without it, a tick alone would not show up as a change.
QStringList Mandatenverwaltung::eingabestand() const
{
    QStringList werte;
    for (int i : txtFields.indices())
        werte << txtFields(i)->text();
    werte << (chk_Kennwort_entfernen->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return werte;
}

// True only when the record was written. On each failure the state, the unlocked fields and the
// buttons stay as they are, so the user can correct the input and save again.
bool Mandatenverwaltung::Datensatz_speichern()
{
    if (Datensatz_Status != NEU && Datensatz_Status != BEARBEITEN)
        return false;
    // A new company is passed as 0. ID_Nummer cannot be used for it, as it may still hold the ID
    // of the row chosen before, and that company would be overwritten.
    const qint64 id = Datensatz_Status == BEARBEITEN ? gezeigte_id() : 0;
    if (Datensatz_Status == BEARBEITEN && id == 0) {
        forms::MsgBox(QStringLiteral("Kein Datensatz zum ändern ausgewählt!"), forms::vbExclamation,
                      QStringLiteral(" Fehler - speichern"));
        return false;
    }
    if (!eingaben_pruefen())
        return false;
    people::MandantFelder felder;
    for (int i : txtFields.indices())
        felder[i] = txtFields(i)->text();
    // Changes the values in the map. They are then written back into the boxes, so the user sees
    // what is saved, even when the save fails afterwards.
    people::felder_vorbereiten(felder);
    for (int i : txtFields.indices())
        txtFields(i)->setText(felder.value(i));

    people::Kennwortaenderung kennwort;
    // The tick wins over a typed password: with both, the password is removed. With neither, the
    // kind keeps its default value, so an empty password field is not a request to delete.
    if (chk_Kennwort_entfernen->isChecked()) {
        kennwort.art = people::Kennwortaenderung::entfernen;
    } else if (!felder.value(feld_kennwort).isEmpty()) {
        kennwort.art = people::Kennwortaenderung::setzen;
        kennwort.neu = felder.value(feld_kennwort);
    }
    const people::Speicherergebnis ergebnis = people::mandant_speichern(
        id, felder, kennwort,
        Public::config_ini_lesen(QStringLiteral("Einstellungen"), QStringLiteral("Kundennummer")),
        geladen_);
    // When the user agrees to reload, the copy and the edit start afresh from the row just read,
    // so a later cancel returns to that row and not to the outdated one. Otherwise the typed texts
    // stay, and so does the old geladen_.
    if (ergebnis.geaendert) {
        // Nothing was written. Reloading shows the stored row, still in "ändern".
        if (Public::datensatz_geaendert_fragen()) {
            felder_fuellen(id);
            Textfelder_sichern();
            bearbeitung_.beginnen();
        }
        return false;
    }
    if (!ergebnis.ok()) {
        forms::MsgBox(QStringLiteral("Der Datensatz konnte nicht gespeichert werden. Ihre "
                                     "Eingaben bleiben erhalten.\r\r")
                          + ergebnis.fehler,
                      forms::vbExclamation, QStringLiteral(" Fehler - speichern"));
        return false;
    }
    // Remembered now, because the state is reset in the next line.
    const bool neu = Datensatz_Status == NEU;
    // Has to precede the loading of the list: only in RUHE does the chosen row fill the fields
    // with the stored values.
    Datensatz_Status = RUHE;
    bearbeitung_.beenden();
    if (neu && erster_Mandant) {
        // The first company becomes the current one, by its ID, once.
        erster_Mandant = false;
        // Set before the list is read, since the first option filters by this ID and would
        // otherwise not find the new company. mandant_daten_laden also runs only after the ID is
        // in place.
        Hauptfenster::AKT_MANDANT_ID = int(ergebnis.id);
        Hauptfenster::lbl_Mandant = txtFields(feld_name)->text();
        Public::mandant_daten_laden();
        // Only a note for speichern, which asks about the employee once the save is complete.
        erster_gespeichert_ = true;
    }
    mandantenliste_laden();
    // After the list, because loading it may have changed the ID on which these buttons depend.
    knoepfe_ruhe();
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    return true;
}

void Mandatenverwaltung::cmd_SPEICHERN_Click()
{
    speichern();
}

// The way to save for the button and for closing the window. It adds the return to the list tab,
// whatever the result, and the question after the first company. The return value tells only about
// the save, not about the answer to that question.
bool Mandatenverwaltung::speichern()
{
    erster_gespeichert_ = false;
    const bool gespeichert = Datensatz_speichern();
    SSTab1->setCurrentIndex(tab_liste);
    if (!erster_gespeichert_)
        return gespeichert;
    erster_gespeichert_ = false;
    if (forms::MsgBox(QStringLiteral("Es muss ebenfalls mindestens 1 Mitarbeiter angelegt werden. "
                                     "Soll die Mitarbeiterverwaltung jetzt geöffnet werden?"),
                      forms::vbYesNo, QStringLiteral("Hinweis"))
            == forms::vbYes
        && mandanten_umgebung().mitarbeiterverwaltung_zeigen)
        mandanten_umgebung().mitarbeiterverwaltung_zeigen();
    return gespeichert;
}

// --- Logo ------------------------------------------------------------------------------------

void Mandatenverwaltung::txtFields_Change(int index)
{
    if (index != feld_bild)
        return;
    const QString pfad = txtFields(feld_bild)->text();
    // An empty path or a picture that cannot be shown clears the label, so the logo of the
    // previous company does not stay on the screen.
    if (pfad.isEmpty() || !Public::bild_einpassen(Bild1, pfad, true))
        Bild1->clear();
}

void Mandatenverwaltung::Bild1_Click()
{
    // Read from the file again, since Bild1 holds a picture fitted to the label. A file that gives
    // no picture clears the viewer and does not open it.
    const QPixmap bild(txtFields(feld_bild)->text());
    auto *betrachter = forms::instance<bildbetrachter>();
    if (bild.isNull()) {
        betrachter->bild1->clear();
        return;
    }
    betrachter->bild1->setPixmap(bild);
    betrachter->bild1->setToolTip(txtFields(feld_bild)->text());
    betrachter->Show();
}

void Mandatenverwaltung::cmd_suche_Bild_Click()
{
    // The dialog returns nothing here; it writes the path into the field through the target
    // registered in Form_Load. A cancel is therefore recognised by the field still holding the
    // same text.
    const QString vorher = txtFields(feld_bild)->text();
    Public::datei_oeffnen_dialog(QStringLiteral("Mandantenverwaltung"));
    const QString gewaehlt = txtFields(feld_bild)->text();
    if (gewaehlt == vorher || gewaehlt.trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Soll die ausgewählte Bilddatei in das Bild eigene "
                                     "Datenverzeichnis kopiert werden [JA] oder soll die Datenbank "
                                     "lediglich auf den ausgewählten Pfad verweisen [Nein] ?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    // Without a configured working folder the copy goes below the program's own folder.
    QString ordner = Hauptfenster::Global_Arbeitspfad;
    if (ordner.isEmpty())
        ordner = QCoreApplication::applicationDirPath();
    ordner += QStringLiteral("/data/Mandanten/pics");
    Public::verzeichnis_anlegen(ordner);
    // A company not yet saved has no ID: its copy must not take another company's file name.
    const QString name = Datensatz_Status == NEU || gezeigte_id() == 0
        ? QStringLiteral("neu_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
        : QString::number(gezeigte_id());
    // The company with ID 7 gets 7.jpg, so a new logo replaces its old copy. An unsaved one gets
    // neu_ and 17 digits of date and time down to the millisecond.
    const QString ziel = ordner + QLatin1Char('/') + name + QStringLiteral(".jpg");
    // Written under a temporary name and renamed: a failed copy keeps the stored logo.
    if (!Public::bilddatei_kopieren(gewaehlt, ziel)) {
        // Puts back the former path, and through the change handler the former picture as well.
        txtFields(feld_bild)->setText(vorher);
        forms::MsgBox(QStringLiteral("Das Bild konnte nicht übernommen werden"),
                      forms::vbExclamation, QStringLiteral("Fehler Bildimport"));
        return;
    }
    // The field held the chosen path in between, so this is a change of text even when the company
    // had the same target path before. That is what makes txtFields_Change draw the new file.
    txtFields(feld_bild)->setText(ziel);
}

void Mandatenverwaltung::adresse_oeffnen(int art, int feldindex)
{
    const QString text = txtFields(feldindex)->text();
    // Only an address that can be turned into a URL of this kind is opened; for the others the
    // user gets a message instead of a click without effect.
    if (!people::adresse_url(people::Adressart(art), text)) {
        forms::MsgBox(QStringLiteral("Die Adresse kann nicht geöffnet werden."),
                      forms::vbExclamation, QStringLiteral("Adresse öffnen"));
        return;
    }
    people::adresse_oeffnen(people::Adressart(art), text);
}

// --- Online server ---------------------------------------------------------------------------

void Mandatenverwaltung::sync_zugangsdaten_anzeigen()
{
    // The method is read from the field, so this works for a loaded record as well as for a fresh
    // choice in the list. With the hosted kind no own server data are needed; the access ID stored
    // for the company appears as a tooltip instead.
    if (txtFields(feld_sync_methode)->text() != hosting) {
        Picture_SYNC_UserDaten->show();
        return;
    }
    Picture_SYNC_UserDaten->hide();
    txtFields(feld_sync_methode)
        ->setToolTip(QStringLiteral("DB Kennung auf Server:")
                     + Public::Datenbank_Abfrage(
                         QStringLiteral("SELECT SYNC_ZugangID from Mandanten WHERE ID = ?"),
                         {gezeigte_id()}));
}

void Mandatenverwaltung::sync_datenbankname_zeigen()
{
    if (!lbl_SYNC_Datenbankname)
        return;
    const QString id = txtFields(62)->text();
    const qint64 firma = gezeigte_id();
    if (id.isEmpty())
        lbl_SYNC_Datenbankname->clear();
    else if (firma == 0)
        lbl_SYNC_Datenbankname->setText(
            QStringLiteral("Datenbank auf dem Server: ") + id
            + QStringLiteral(" mit der Firmennummer (nach dem Speichern)"));
    else
        // The stored access ID; one the save has not written yet as the save will write it.
        lbl_SYNC_Datenbankname->setText(
            QStringLiteral("Datenbank auf dem Server: ")
            + Public::online_datenbankname(
                id,
                !sync_zugang_id_.isEmpty()
                    ? sync_zugang_id_
                    : people::sync_zugang_id(
                        Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                                 QStringLiteral("Kundennummer")),
                        firma)));
}

// The common checks before a test and before a synchronisation. Each refusal shows its own
// message, so the callers simply return on false.
bool Mandatenverwaltung::online_pruefungen()
{
    QLineEdit *methode = txtFields(feld_sync_methode);
    // An empty method is taken as SQL and written into the field. With an empty server field as
    // well, the call therefore ends at the message about missing access data below.
    if (methode->text().isEmpty())
        methode->setText(QStringLiteral("SQL"));
    if (methode->text() == QLatin1String("AccessDB")) {
        forms::MsgBox(QStringLiteral("Dieses Verfahren wird noch nicht unterstützt"),
                      forms::vbInformation, QString());
        return false;
    }
    if (methode->text() == QLatin1String("SQL") && txtFields(59)->text().isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
            forms::vbExclamation, QStringLiteral("Keine Serveradresse angegeben"));
        return false;
    }
    if (gezeigte_id() == 0) {
        forms::MsgBox(QStringLiteral(
                          "Bitte speichern Sie zuerst den neu angelegten Mandant/Firma) und ändern "
                          "Sie anschließend die Zugangsdaten, indem Sie den gespeicherten "
                          "Datensatz über die Schaltfläche [Bearbeiten] wieder editieren."),
                      forms::vbInformation, QString());
        return false;
    }
    return true;
}

void Mandatenverwaltung::cmd_SYNC_test_Click()
{
    // The message boxes keep handling events, so a second click could arrive while a test is
    // running. The guard ends that second call at once.
    forms::ReentryGuard guard(test_laeuft_);
    if (!guard)
        return;
    if (cmd_SPEICHERN->isEnabled()
        && forms::MsgBox(QStringLiteral("Veränderte Zugangsdaten müssen vor dem Test erst "
                                        "gespeichert werden. Soll der aktuelle Datensatz jetzt "
                                        "gespeichert werden, bevor der Test begonnen wird?"),
                         forms::vbYesNo, QString())
            == forms::vbYes)
        Datensatz_speichern();
    // Written before the checks, so the driver name is kept even when the test ends early.
    Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                 QStringLiteral("txt_DBSQL_Driver"), txt_DBSQL_Driver->text());
    if (!online_pruefungen())
        return;

    const QString titel = QStringLiteral("Online Server Verbindungstest");
    const long id = long(gezeigte_id());
    // Incomplete connection data would reach no server, and the empty answers would read as an
    // empty server.
    if (!Public::online_zugang_ermitteln(0, id)) {
        forms::MsgBox(
            QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
            forms::vbExclamation, titel);
        return;
    }
    // From here on each way out has to enable the button again, including the early one after the
    // probe.
    cmd_SYNC_test->setEnabled(false);
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(id, QStringLiteral("Artikel"));
    // The probe. The runner has shown its message when it failed; a server it never reached
    // must not end in the box about an empty server either.
    bool verbunden = false;
    Public::online_Datenbank_Abfrage(QStringLiteral("Select max(ID) FROM SYNC_config "), 0, id,
                                     &verbunden);
    // Two separate signs of failure: a message from the query, or no connection at all. Either one
    // ends the test before the articles are counted as missing.
    if (!Public::SYNC_Meldung.isEmpty() || !verbunden) {
        cmd_SYNC_test->setEnabled(true);
        return;
    }
    const QString artikel =
        Public::online_Datenbank_Abfrage(QStringLiteral("Select max(ID) FROM Artikel "), 0, id);
    // The highest ID serves as proof that there are articles. An answer without a number gives 0
    // and leads to the box about the empty server.
    if (text::Val(artikel) > 0) {
        forms::MsgBox(artikel
                          + QStringLiteral(" Artikeldatensätze wurden bereits auf dem Online "
                                           "Server gefunden."),
                      forms::vbInformation, titel);
        if (mandanten_umgebung().online_abfrage_zeigen)
            mandanten_umgebung().online_abfrage_zeigen(int(id));
    } else {
        forms::MsgBox(QStringLiteral("Es sind keine Artikeldatensätze auf dem Online Server "
                                     "vorhanden. Sie können über den Programmpunkt [Online Server "
                                     "Daten synchronisieren] die Daten für Ihre Kunden auswählen "
                                     "und anschließend bereitstellen."),
                      forms::vbInformation, titel);
    }
    cmd_SYNC_test->setEnabled(true);
}

void Mandatenverwaltung::cmd_Online_server_sync_Click()
{
    // The disclaimer comes before the checks: without a yes nothing else happens, not even a
    // message about missing access data.
    if (forms::MsgBox(online_hinweis, forms::vbYesNo, QStringLiteral("Hinweis")) != forms::vbYes)
        return;
    if (!online_pruefungen())
        return;
    if (mandanten_umgebung().online_sync_zeigen)
        mandanten_umgebung().online_sync_zeigen(int(gezeigte_id()));
}

namespace people {
// Only hands out the window and does not call Show itself, just as Bild1_Click first gets its
// viewer and then shows it separately.
Mandatenverwaltung *mandatenverwaltung_oeffnen()
{
    return forms::instance<Mandatenverwaltung>();
}
} // namespace people
