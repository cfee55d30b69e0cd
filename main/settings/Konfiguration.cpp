/*
 * Builds the settings window of the program and connects it to the windows it opens. The
 * constructor lays out the header and then fills one tab after another; the page methods place
 * their controls through a Bau and give each a name, which is later the key for check(), text(),
 * combo() and option(). What the window needs from the rest of the program it takes from the one
 * Umgebung object as function values, which einrichten() sets. The pages for warehouse sales and
 * for the manufacturer read that object while they are built, so its functions have to be in place
 * before a Konfiguration is created.
 */
#include "main/settings/Konfiguration.h"

#include "main/articles/Artikelsuche.h"
#include "main/core/programmwerte.h"
#include "main/customers/Kundensuche.h"
#include "main/settings/Konfiguration_bau.h"
#include "main/settings/Konfiguration_spalteneditor.h"
#include "main/till/Kasse_schnell_artikel_uebersicht.h"
#include "main/till/Kassenbon_editor.h"
#include "main/till/Kundendisplay_grafisch_Auswahl_Einstellungen.h"
#include "main/till/Quittung.h"
#include "platform/forms/captionstyle.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyleOptionButton>

namespace konfiguration {

// The function-local static is created at the first call, so the order in which translation units
// are initialised does not matter. Callers get a reference to the same object: what einrichten()
// writes into it is what the pages and the click handlers read.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

} // namespace konfiguration

// The header widgets are made in the initialiser list, the pages in the body. SSTab_kasse_konfig
// starts as null because its parent, the till page, does not exist yet. The pages have to be
// complete before the last two steps, which work on the whole window.
Konfiguration::Konfiguration()
    : Menu_oben(new QLabel(this))
    , SSTab1(new QTabWidget(this))
    , SSTab_kasse_konfig(nullptr)
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Speichern"), this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(QStringLiteral("Abbruch"), this))
    , Cmd_Programm_Update(new QPushButton(QStringLiteral("Update"), this))
    , lbl_Programm_Version(new QLabel(this))
    , Label_db_version(new QLabel(this))
    , Kopf_Freitext0(this, QStringLiteral("Kopf_Freitext0"))
    , Fuss_Freitext0(this, QStringLiteral("Fuss_Freitext0"))
    , Kunde_Adresskopf(this, QStringLiteral("Kunde_Adresskopf"))
    , Label_Artikel_KZ(this, QStringLiteral("Label_Artikel_KZ"))
    , Artikel_KZ(this, QStringLiteral("Artikel_KZ"))
    , cmd_schnellwahltaste(this, QStringLiteral("cmd_schnellwahltaste"))
{
    setWindowTitle(QStringLiteral("Konfiguration"));
    // Sizes are written in twips, 1/1440 inch, and converted by forms::twips and forms::twipsRect;
    // plain Qt geometry is in pixels. A number taken from widget->x() or width() must therefore
    // not be mixed with these without converting.
    resize(forms::twips(15060), forms::twips(10980));
    Menu_oben->setObjectName(QStringLiteral("Menu_oben"));
    // The header picture stretches with its label, which resizeEvent() keeps as wide as the
    // window.
    Menu_oben->setScaledContents(true);
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 15060, 600));
    cmd_SPEICHERN->setObjectName(QStringLiteral("cmd_SPEICHERN"));
    cmd_SPEICHERN->setToolTip(QStringLiteral("Speichern und Fenster schließen"));
    // The header buttons are 1200 wide with a gap of 60: 120 + 1200 + 60 = 1380 for the second,
    // 1380 + 1200 + 60 = 2640 for the third. A wider button means moving those to its right by
    // hand, since no layout does it.
    cmd_SPEICHERN->setGeometry(forms::twipsRect(120, 90, 1200, 420));
    cmd_bearbeiten_ABBRUCH->setObjectName(QStringLiteral("cmd_bearbeiten_ABBRUCH"));
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));
    cmd_bearbeiten_ABBRUCH->setGeometry(forms::twipsRect(1380, 90, 1200, 420));
    Cmd_Programm_Update->setObjectName(QStringLiteral("Cmd_Programm_Update"));
    Cmd_Programm_Update->setToolTip(QStringLiteral("Programm Update"));
    Cmd_Programm_Update->setGeometry(forms::twipsRect(2640, 90, 1200, 420));
    auto *versionstext = new QLabel(QStringLiteral("Programmversion"), this);
    versionstext->setGeometry(forms::twipsRect(9000, 60, 1600, 240));
    // The fixed "1." is 200 wide from 10700 and so ends at 10900, exactly where
    // lbl_Programm_Version starts; the two read as one version number. The version label itself
    // therefore gets only the part after the first dot.
    auto *eins = new QLabel(QStringLiteral("1."), this);
    eins->setGeometry(forms::twipsRect(10700, 60, 200, 240));
    lbl_Programm_Version->setObjectName(QStringLiteral("lbl_Programm_Version"));
    lbl_Programm_Version->setGeometry(forms::twipsRect(10900, 60, 1200, 240));
    auto *dbtext = new QLabel(QStringLiteral("Datenbankversion"), this);
    dbtext->setGeometry(forms::twipsRect(9000, 330, 1600, 240));
    Label_db_version->setObjectName(QStringLiteral("Label_db_version"));
    Label_db_version->setGeometry(forms::twipsRect(10700, 330, 1400, 240));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tabs start 60 below the header: 0 + 600 + 60 = 660. They keep this size when the window
    // is resized.
    SSTab1->setGeometry(forms::twipsRect(0, 660, 15000, 9900));

    {
        // The last argument is the number of columns on the page: 3 here, and seite_allgemein()
        // fills spalte(0) to spalte(2). A page that gets a further column needs the number raised
        // as well. The block ends the life of this Bau before the next page begins.
        Bau bau(*this, SSTab1, QStringLiteral("Allgemeine Angaben"), 3);
        seite_allgemein(bau);
    }
    seite_druckformulare();
    {
        // This tab holds a tab widget of its own, so it is made by hand and not by a Bau. addTab
        // appends, which means the place of this block in the constructor decides the position of
        // the tab. SSTab_kasse_konfig has to be assigned before the three blocks below, which add
        // their pages to it.
        auto *kasse = new QWidget(SSTab1);
        SSTab1->addTab(kasse, QStringLiteral("Kassenprogramm Einstellungen"));
        SSTab_kasse_konfig = new QTabWidget(kasse);
        SSTab_kasse_konfig->setObjectName(QStringLiteral("SSTab_kasse_konfig"));
        SSTab_kasse_konfig->setGeometry(forms::twipsRect(0, 60, 14940, 9300));
        {
            Bau bau(*this, SSTab_kasse_konfig, QStringLiteral("allgemeine Kassenkonfiguration"), 2);
            seite_kasse(bau);
        }
        {
            Bau bau(*this, SSTab_kasse_konfig, QStringLiteral("angeschlossene Geräte"), 3);
            seite_geraete(bau);
        }
        {
            Bau bau(*this, SSTab_kasse_konfig,
                    QStringLiteral("Bildschirm Tastatur u. Funktionstasten"), 2);
            seite_tastatur(bau);
        }
    }
    {
        Bau bau(*this, SSTab1, QStringLiteral("Lagerverkauf Einstellungen"), 2);
        seite_lagerverkauf(bau);
    }
    {
        Bau bau(*this, SSTab1, QStringLiteral("Hersteller"), 1);
        seite_hersteller(bau);
    }
    // Both steps come last, when the controls of every page exist and can be found by name.
    spalteneditor_ = std::make_unique<Spalteneditor>(*this);
    verbinden();
}

// Defaulted here and not in the class, because deleting the object behind spalteneditor_ needs the
// complete Spalteneditor type, which the include above provides.
Konfiguration::~Konfiguration() = default;

// Gives null for a name that no page has registered, since value() returns a default-constructed
// pointer for an unknown key. The name must match exactly, including an index in brackets as in
// "Check_Bestandsprotokoll(1)".
QCheckBox *Konfiguration::check(const QString &name) const
{
    return checks_.value(name);
}

QLineEdit *Konfiguration::text(const QString &name) const
{
    return texte_.value(name);
}

forms::ComboBox *Konfiguration::combo(const QString &name) const
{
    return combos_.value(name);
}

// The null for an unknown name is used on purpose when the option groups are formed in
// seite_allgemein(), where indexes are tried that only one of the groups has.
QRadioButton *Konfiguration::option(const QString &name) const
{
    return optionen_.value(name);
}

// Fills the three columns from left to right. Within a column the order of the calls is the order
// on the screen, and some later steps depend on it: the panel of the own tax rates collects
// whatever was made since a certain point, and the button groups look up options that must exist
// by then.
void Konfiguration::seite_allgemein(Bau &bau)
{
    bau.spalte(0);
    bau.checks({
        {"Check_for_updates_deaktiv", "Suche nach Programmaktualisierungen deaktivieren"},
        {"Check_Debug", "Debug Modus"},
        {"Check_Suche_Nach_Return_starten",
         "Artikel/Kundensucheingaben erst nach [RETURN] Taste starten (höhere Performance bei "
         "vielen Datensätzen)"},
        {"Check_DATENSATZ_ABFRAGE_LIMIT",
         "Maximale Datensatz Anzeige in Artikel/Kundensuche auf 100 beschränken"},
        {"Check_Aktion_Status_protokoll", "Aktionen zu Kunden protokollieren"},
        {"Check_Anruferkennung_aktiv", "CAPI Anruferkennung aktiv"},
        {"Check_MA_Log", "Arbeitszeiten angemeldete Mitarbeiter speichern"},
        {"Check_MA_Log_selbst_abmelden",
         "Arbeitszeit des akt. Mitarbeiter zählen bis dieser sich mit [abmelden] ausloggt."},
        {"Check_Zeige_Ebay_tools", "EBAY Tools im Programm anzeigen"},
        {"ZBON_LOKAL_SPEICHERN",
         "Eine Kopie des Rechnungsabschluss (ZBON) nach drucken zusätzlich noch LOKAL speichern. "},
        {"Hauptmenu_Start", "Schnellstart Menu beim Start nicht anzeigen"},
        {"Check_taskkill", "Beim Beenden alle Fenster selbst schließen (ohne Task-Kill)"},
        {"Check_Save_artikelpreis_pro_kunde",
         "Artikelpreise pro Kunde speichern für nächsten Verkauf"},
        {"Check_verwende_artikelpreis_pro_kunde_automatisch",
         "zu letzt verwendeten Artikelpreis des Kunden ohne Rückfrage beim nächsten Verkauf "
         "verwenden"},
        {"Check_VPE_Preise_bei_Menge_pruefen",
         "Bei Änderung Artikelmenge VPE Preise Rabatte prüfen"},
        {"Check_VPE_Preise_bei_Menge_uebernehmen",
         "abweichenden VPE Preis ohne Bestätigung übernehmen"},
        {"Check_Bonuspunkt_pro_Umsatz", "Bonuspunkte beim Verkauf dem Kunden gutschreiben"},
    });
    // The entries are two digits wide: 1 becomes "01", 20 stays "20". Code that selects an entry
    // by its text has to pad in the same way, or "5" will not match "05".
    QStringList punkte;
    for (int i = 1; i <= 20; ++i)
        punkte << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    bau.combo(QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"),
              QStringLiteral("1 Punkt pro (Umsatz):"), punkte, true, 900);
    bau.abstand(120);
    bau.label(QStringLiteral("Bar Code Schriftart festlegen:"));
    // Both font lists are created empty at this point; their entries are not part of the layout.
    bau.combo(QStringLiteral("CmbFontName"), QString(), {}, false);
    bau.combo(QStringLiteral("CmbFontSize"), QStringLiteral("Größe:"), {}, true, 900);
    // In Code 39 the asterisk is the start and stop character, so with * the text 4711 is printed
    // as *4711*. The box gets no text here, only the hint.
    auto *praefix = bau.text(QStringLiteral("BarCode_Prefix"), QStringLiteral("Präfix:"), 900);
    praefix->setToolTip(QStringLiteral(
        "Default Wert sollte ein * sein. Dieses Zeichen wird vor und hinter den Text "
        "hinzugefügt. Viele Scanner erkennen dann erst den Text als Strichcode"));
    auto *font = bau.knopf(QStringLiteral("CMD_install_Bar_code_font"), QStringLiteral("Default"));
    font->setToolTip(QStringLiteral("Hier klicken um Bar Code Schriftart \"Free 3 of 9 "
                                    "Extended\" jetzt installieren..."));
    bau.label(QStringLiteral("Bar Codes können im Etikettendruck und auch auf Rechnungen, usw. "
                             "ausgegeben werden, sofern eine Bar Code Schriftart definiert "
                             "wurde."));

    bau.spalte(1);
    bau.label(QStringLiteral("Mehrwertsteuer"));
    bau.check(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
              QStringLiteral("keine Mehrwertsteuer Beträge in Rechnungen und Mahnungen und "
                             "Rechnungsabschlüssen anzeigen (gemäß § 19 UStG keine Umsatzsteuer "
                             "bei Kleinunternehmer ausweisen)"));
    // The position in this array becomes the index in the control's name, so "Benutzerdefiniert"
    // is Option_MwSt_Satz_Vorgabe(3). Reordering the texts would change the meaning of an index
    // that is already in use.
    const char *vorgaben[] = {"MwSt. Satz 19% und 7 % (standard)", "MwSt. Satz 20% und 10 %",
                              "MwSt. Satz 16% und 7 %", "MwSt Satz Benutzerdefiniert:"};
    for (int i = 0; i < 4; ++i)
        bau.option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i),
                   QString::fromUtf8(vorgaben[i]));
    // The panel of the own rates, shown only while "Benutzerdefiniert" is chosen.
    const QObjectList vor_dem_satz = bau.inhalt->children();
    // The list of children taken just before marks the start of the panel: each widget added to
    // bau.inhalt from here until the panel is formed ends up in it. A control that should stay
    // visible with the fixed rates must not be created in between.
    for (const char *satz : {"1", "2"}) {
        QLineEdit *box =
            bau.text(QStringLiteral("MwSt_Satz_") + QLatin1String(satz),
                     QStringLiteral("Satz ") + QLatin1String(satz) + QLatin1Char(':'), 900);
        // The starting values are texts with a decimal comma: "7,5" for rate 1 and "2,4" for rate
        // 2.
        box->setText(QLatin1String(*satz == '1' ? "7,5" : "2,4"));
        auto *prozent = new QLabel(QStringLiteral("%"), bau.inhalt);
        // The percent sign is placed by hand beside its box. QRect::right() is x + width - 1, so
        // for a box at x 100 with width 60 the label starts at 159 + 6 = 165. Being a child of
        // bau.inhalt, it moves into the panel together with the box.
        prozent->setGeometry(box->geometry().right() + 6, box->y(), forms::twips(200),
                             box->height());
    }
    bau.label(QStringLiteral("MwSt. Satz 2 wird bei Ausser Haus Verkauf als Basis verwendet"),
              QStringLiteral("Label_mwst_satz_2"));
    // The panel is created after the snapshot and is a child of bau.inhalt as well, so the loop
    // below has to leave it out explicitly; otherwise it would be made its own parent.
    auto *saetze = new QWidget(bau.inhalt);
    saetze->setObjectName(QStringLiteral("Picture_mwst_satz_benutzerdef"));
    QRect platz;
    QList<QWidget *> teile;
    // Only collects, and does not move anything yet: setParent() changes the very list of children
    // this loop walks through. Objects that are not widgets drop out through the cast. platz
    // starts as a null rectangle, and uniting that with the first geometry gives the geometry
    // itself.
    for (QObject *o : bau.inhalt->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w != saetze && !vor_dem_satz.contains(o)) {
            platz |= w->geometry();
            teile << w;
        }
    saetze->setGeometry(platz);
    for (QWidget *w : std::as_const(teile)) {
        // Positions count from the parent's corner, so the panel's corner is subtracted: with the
        // panel at (400, 300), a box at (400, 340) goes to (0, 40) inside it and stays where it
        // was on the screen. setParent() moves a widget to (0, 0), which is why the geometry is
        // read before and set after.
        const QRect g = w->geometry().translated(-platz.topLeft());
        w->setParent(saetze);
        w->setGeometry(g);
    }
    // Hiding the panel hides all of its contents, so one call switches both rates, their percent
    // signs and the hint. The controls below have fixed positions and do not move up while the
    // panel is hidden.
    saetze->hide();
    auto *land = bau.combo(QStringLiteral("Combo_Land"), QStringLiteral("Land:"),
                           Public::laenderliste(), true, 2000);
    land->setToolTip(QStringLiteral(
        "Setzt die entsprechenden Währungssymbole in der Wechselgeld Ansicht der POS Kasse"));
    // The key contains an umlaut, and text() compares names exactly: a lookup has to use "ä" and
    // not "ae". The same holds for the short name below.
    bau.text(QStringLiteral("txt_währung_name"), QStringLiteral("Währung Name:"), 2000)
        ->setText(QStringLiteral("Euro"));
    bau.text(QStringLiteral("txt_währung_Kurzname"), QStringLiteral("Kurzbezeichnung:"), 2000)
        ->setText(QStringLiteral("€"));
    bau.label(QStringLiteral("Die Angabe der Währung erscheint auf Rechnungen, Kassenbon"));
    bau.abstand(120);
    bau.option(QStringLiteral("Option_externe_Texte_speichern(0)"),
               QStringLiteral("Texte mit vorhandenem Kundenbezug automatisch zum Kunden "
                              "speichern"));
    bau.option(QStringLiteral("Option_externe_Texte_speichern(1)"),
               QStringLiteral("Texte mit vorhandenem Kundenbezug nicht automatisch zum Kunden "
                              "speichern"));
    // The two groups of option buttons are separate groups.
    for (const char *gruppe : {"Option_MwSt_Satz_Vorgabe", "Option_externe_Texte_speichern"}) {
        // Radio buttons with the same parent exclude each other by default, so without a group of
        // their own, choosing a tax rate would clear the choice about saving texts.
        auto *g = new QButtonGroup(this);
        // Four indexes are tried for both names. The tax rates have 0 to 3, the text options only
        // 0 and 1; for 2 and 3 option() returns null and the step is skipped. A fifth tax option
        // would need a higher limit here.
        for (int i = 0; i < 4; ++i) {
            if (QRadioButton *o =
                    option(QStringLiteral("%1(%2)").arg(QLatin1String(gruppe)).arg(i)))
                g->addButton(o);
        }
    }
    bau.text(QStringLiteral("txt_Bankprogramm_Programmpfad"),
             QStringLiteral("Überweisung -Pfad externes Bankprogramm"));
    bau.text(QStringLiteral("txt_cmd_call_externe_Anwendung1"),
             QStringLiteral("externe Anwendung in Kundenverwaltung > Dokument Ablage:"))
        ->setText(QStringLiteral("explorer.exe"));
    bau.abstand(120);
    bau.combo(QStringLiteral("Rechnungsverwaltung_Formular"), QStringLiteral("Standardformular"),
              {QStringLiteral("Rechnung_001"), QStringLiteral("Rechnung_002")}, false, 2000);
    bau.checks({
        {"check_rechnung_direktdruck_Rechnungsverwaltung",
         "Automatischer Druck der Rechnung ohne Druckvorschau  bei Rechnungerstellung (nur möglich "
         "bei festgelegtem Standard Drucker beim jeweiligem Druckformular  "
         "Rechnung_001,Rechnung_002)"},
        {"check_rechnung_CSV_EXPORT",
         "Rechnungsdaten bei Rechnungserstellung ebenfalls als CSV exportieren"},
        {"check_rechnung_CSV_EXPORT_jedes_mal_fragen",
         "jedes Mal fragen welche Daten und wohin diese exportiert werden sollen."},
    });
    auto *csv = bau.label(QStringLiteral("Datenformat und Export Verzeichnis Vorgabe festlegen..."),
                          QStringLiteral("Label_csv_export_vorgabe_festlegen"));
    csv->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse events are passed to the window's event filter,
    // which has to recognise the label. The pointing hand is the only sign for the user that it
    // can be clicked.
    csv->installEventFilter(this);
    bau.checks({
        {"check_rechnung_PDF_EXPORT",
         "PDF bei Erzeugung von Rechnungen, Lieferscheinen, Mahnungen, Angeboten und Aufträgen "
         "automatisch in Kundenablage speichern"},
        {"check_Lieferschein_direktdruck_Lieferscheinverwaltung",
         "Automatischer Druck des Lieferschein ohne Druckvorschau  bei LS Erstellung (nur möglich "
         "bei festgelegtem Standard Drucker beim jeweiligem Druckformular)"},
    });

    bau.spalte(2);
    bau.label(QStringLiteral("Versandkostenberechnung in Kasse und Lagerverkauf"));
    bau.option(QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht"),
               QStringLiteral("Versandkosten nach Gesamtgewicht aller Artikel berechnen"));
    // Makes nine boxes, three for each weight band, with names such as
    // Versandkosten_vorschlagen_nach_Gewicht_B_bis. All of them start as "0", so that a band
    // nobody has filled in still reads as a number.
    for (const char *band : {"A", "B", "C"}) {
        const QString p =
            QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_") + QLatin1String(band);
        bau.text(p + QStringLiteral("_von"), QStringLiteral("Gewicht von:"), 1400)
            ->setText(QStringLiteral("0"));
        bau.text(p + QStringLiteral("_bis"), QStringLiteral("bis:"), 1400)
            ->setText(QStringLiteral("0"));
        bau.text(p + QStringLiteral("_Kosten"), QStringLiteral("Kosten:"), 1400)
            ->setText(QStringLiteral("0"));
    }
    bau.option(QStringLiteral("Versandkosten_vorschlagen_nach_Menge"),
               QStringLiteral("Pauschale pro Artikel berechnen:"));
    bau.text(QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten"), QString(), 1400)
        ->setText(QStringLiteral("0"));
    bau.option(QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig"),
               QStringLiteral("einmaliger Festbetrag pro Rechnung"));
    bau.text(QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten"), QString(),
             1400)
        ->setText(QStringLiteral("0"));
    bau.option(QStringLiteral("Versandkosten_vorschlagen_deaktiviert"),
               QStringLiteral("Keine Möglichkeit zur automatischen Berechnung anbieten"));
    {
        // Joins the four ways of charging shipping so that exactly one can be chosen, apart from
        // the two groups above. The group uses the pointers from option() directly, so it has to
        // come after all four buttons, and each name here must be spelled as it was when the
        // button was made.
        auto *g = new QButtonGroup(this);
        for (const char *n :
             {"Versandkosten_vorschlagen_nach_Gewicht", "Versandkosten_vorschlagen_nach_Menge",
              "Versandkosten_vorschlagen_pro_Rechnung_einmalig",
              "Versandkosten_vorschlagen_deaktiviert"})
            g->addButton(option(QLatin1String(n)));
    }
    bau.abstand(120);
    // Buttons to other windows; one whose window the program has not connected waits, disabled.
    bau.knopf(QStringLiteral("cmd_Datenquellen_wahl"),
              QStringLiteral("Datenquellen und Arbeitsverzeichnisse..."));
    bau.knopf(QStringLiteral("cmd_Default_Textvorlagen"),
              QStringLiteral("Vorlagen E-Mail Anschreiben"))
        ->setToolTip(QStringLiteral("Vorlagen für Anschreiben bei E-Mail Versand von Rechnungen, "
                                    "Lieferscheinen und Mahnungen editieren"));
    bau.knopf(QStringLiteral("mail_konto"), QStringLiteral("E-Mail Konto hinzufügen/ändern..."));
    bau.knopf(QStringLiteral("Label_druckformulare_aendern"),
              QStringLiteral("Druckformulare bearbeiten..."));
    bau.knopf(QStringLiteral("Label_weitere_kassenprogramm_einst"),
              QStringLiteral("weitere Einstellungen Kassenprogramm zeigen..."));
    bau.knopf(QStringLiteral("Label6"),
              QStringLiteral("weitere Einstellungen Lagerverkauf zeigen..."));
}

// The two columns of till settings. Many names end in _Kasse and have a counterpart ending in
// _Lagerverkauf on the warehouse page; the two are separate controls with separate values, so a
// change to one rule usually concerns both pages.
void Konfiguration::seite_kasse(Bau &bau)
{
    bau.spalte(0);
    const QString bestand_tipp = QStringLiteral(
        "Bei aktivierter Bestandspflege wird bei jedem Verkauf eines Artikels dessen Besatand im "
        "Lager um die Verkaufsmenge verringert. Bei aktivierter Bestandskontrolle wird bei "
        "erreichen des Sicherheitsbestand eine Warnung nach Auswahl des Artikels angezeigt.");
    const QString protokoll_tipp = QStringLiteral(
        "Wenn nach Verkauf, Storno, Wareneingang oder manueller Änderung kein Protokoll darüber "
        "geführt werden soll, dann hier auswählen (nicht empfohlen)");
    bau.check(QStringLiteral("Bestandspflege_Kasse"), QStringLiteral("Bestandspflege Kasse aktiv"))
        ->setToolTip(bestand_tipp);
    bau.check(QStringLiteral("Bestandkontrolle_Kasse"),
              QStringLiteral("Bestandkontrolle Kasse aktiv"))
        ->setToolTip(bestand_tipp);
    bau.check(QStringLiteral("Nachbestellung_Vorschlagen_Kasse"),
              QStringLiteral("Nach Mindest Bestand Warnung Nachbestellung vorschlagen"));
    // Index 1 stands for sales at the till; index 0 of the same name is on the warehouse page. The
    // caption is negative: a checked box means that stock changes are not logged.
    bau.check(QStringLiteral("Check_Bestandsprotokoll(1)"),
              QStringLiteral("Bestandsveränderungen durch Kassenabverkauf nicht protokollieren"))
        ->setToolTip(protokoll_tipp);
    bau.checks({
        {"Check_Pfand_Beruecksichtigen_Kasse",
         "Artikel Pfand/Mehrkosten während Verkauf berücksichtigen und ggf. neue Verkaufsposition "
         "erzeugen."},
        {"Check_MwST_Summe_auf_Gesamtpreis_berechnen_Kasse",
         "MwSt. u. Brutto Gesamtsumme nicht auf gerundeten Brutto Preis jedes einzelnen Artikel "
         "berechnen sondern erst  auf den Gesamtnettopreis aller Artikel."},
    });
    bau.spalte(1);
    bau.checks({
        {"Autostart_Kasse", "Kassenprogramm automatisch starten"},
        {"Bildschirm_Tastatur_Kasse", "Bildschirm Tastatur aktivieren (für Touch LCD's empfohlen)"},
    });
    bau.label(QStringLiteral(
        "Mit dieser Option ist eine virtuelle Bildschirmtastatur und Funktions "
        "(Schnellwahltasten) immer eingeblendet. Wenn deaktivert, kann die Tastatur bei Bedarf "
        "nach Klick auf das Tastatur Symbol manuell aktiviert werden."));
    bau.checks({
        {"Auto_Uebernahme_Artikel_Kasse",
         "Automatische Übernahme eindeutiger Artikel der Suche in aktuelle Verkaufsliste "
         "(empfohlen)"},
        {"check_rechnung_direktdruck_Kasse",
         "Automatischer Druck des BON bzw. Rechnung ohne Druckvorschau nach Zahlungsabschluss (nur "
         "möglich bei festgelegtem Standard Drucker beim jeweiligem Druckformular Kassenbon_00001, "
         "Rechnung_001,Rechnung_002)"},
        {"Versandkosten_vorschlagen_Kasse",
         "Versandkosten nach Versandkosten Einstellung berechnen"},
        {"Versandkosten_auto_uebernahme_Kasse", "berechnete Versandpreise automatisch übernehmen"},
    });
}

void Konfiguration::seite_lagerverkauf(Bau &bau)
{
    bau.spalte(0);
    bau.label(QStringLiteral("Die Einstellungen in dieser Karte gelten für die Module "
                             "Lagerverkauf, Angebote und Aufträge."),
              QStringLiteral("Label16"));
    bau.checks({
        {"Check_Pfand_Beruecksichtigen_Lagerverkauf",
         "Artikel Pfand/Mehrkosten während Verkauf berücksichtigen und ggf. neue Verkaufsposition "
         "erzeugen."},
        {"Bestandspflege_Lagerverkauf", "Bestandspflege Lagerverkauf aktiv"},
        {"Bestandkontrolle_Lagerverkauf", "Bestandkontrolle Lagerverkauf aktiv"},
        {"Nachbestellung_Vorschlagen_Lagerverkauf",
         "Nach Mindest Bestand Warnung Nachbestellung vorschlagen"},
        {"Check_Bestandsprotokoll(0)",
         "Bestandsveränderungen durch Lagerverkauf, Artikelverwaltung, Storno,usw. nicht "
         "protokollieren"},
        {"Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf",
         "MwSt. u. Brutto Gesamtsumme nicht auf gerundeten Brutto Preis jedes einzelnen Artikel "
         "berechnen sondern erst  auf den Gesamtnettopreis aller Artikel."},
        {"Neue_Artikel_nicht_Automatisch_speichern_Lagerverkauf",
         "Artikel, welche während der Eingabe im Verkauf nicht in Artikeldatenbank gefunden "
         "werden, zwar verkaufen aber NICHT automatisch mit in die Artikelverwaltung als neuen "
         "Artikel aufnehmen."},
        {"Versandkosten_vorschlagen_Lagerverkauf",
         "Versandkosten nach Versandkosten Einstellung berechnen"},
        {"Versandkosten_auto_uebernahme_Lagerverkauf",
         "berechnete Versandpreise automatisch übernehmen"},
    });
    bau.spalte(1);
    bau.label(QStringLiteral(" Rechnungslegung Voreinstellungen"));
    bau.check(QStringLiteral("Check_Verkauf_Rechnung_erstellen"),
              QStringLiteral("Rechnungsnummer erstellen"));
    // One list serves the invoice and the delivery note, so a status added here appears in both
    // boxes.
    const QStringList status = {QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN")};
    bau.combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS"), QStringLiteral("Rechnung Status"),
              status, false, 1800)
        ->setToolTip(QStringLiteral(
            "Bei Einstellung ERSTELLT werden bei Verkäufen im Lagerverkauf Modul alle Verkäufe bei "
            "Abschluss total abgeschlossen, d.h. Rechnung und Lieferschein werden automatisch "
            "erstellt. Somit sind nachträglich auch keine zusätzlichen Artikel einer Rechnung "
            "hinzuzufügen und es kann auch kein Verkauf mehr rückgängig gemacht werden. Bei "
            "erstellter Rechnung ist der Umsatz gebucht und somit auch in Rechnungsabschlüssen "
            "aufgelistet. Bei Status OFFEN muss die Rechnung manuell später noch erstellt "
            "werden."));
    bau.combo(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"),
              QStringLiteral("Lieferschein Status"), status, false, 1800);
    bau.combo(QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"),
              QStringLiteral("Zahlung Status"),
              {QStringLiteral("GEBUCHT"), QStringLiteral("MAHNUNG_1"), QStringLiteral("MAHNUNG_2"),
               QStringLiteral("OFFEN")},
              false, 1800);
    // Payment terms in days, as texts: "01" to "12", "120", "13" to "19", "180", "20" and so on,
    // 27 in all. The position says nothing about the days: "120" is added at index 12, before
    // "13". Values have to be read and selected by text, with the leading zero for one-digit
    // terms.
    QStringList ziele;
    for (int i = 1; i <= 12; ++i)
        ziele << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    ziele << QStringLiteral("120");
    for (int i = 13; i <= 19; ++i)
        ziele << QString::number(i);
    ziele << QStringLiteral("180") << QStringLiteral("20") << QStringLiteral("30")
          << QStringLiteral("360") << QStringLiteral("45") << QStringLiteral("60")
          << QStringLiteral("90");
    bau.combo(QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"),
              QStringLiteral("Zahlung Ziel (Tage)"), ziele, false, 1800);
    bau.abstand(120);
    // Waiting, disabled, while the program has not connected their windows.
    using konfiguration::Umgebung;
    // Makes a button for a window that is named by a pointer to a member of Umgebung, so the same
    // code serves any such function. Whether the button is enabled is decided once, while the page
    // is built; a function that is set later leaves the button of this window disabled.
    const auto fenster_knopf = [this, &bau](const char *name, const QString &text,
                                            std::function<void()> Umgebung::*zeigen) {
        QPushButton *k = bau.knopf(QString::fromUtf8(name), text);
        k->setEnabled(bool(konfiguration::umgebung().*zeigen));
        // The handler keeps only the member pointer, by value, because bau is gone when the user
        // clicks. It fetches the function at the click and tests it again, so it runs whatever is
        // set at that moment and does nothing if it has been emptied since.
        forms::onClick(k, this, [zeigen] {
            if (const auto &f = konfiguration::umgebung().*zeigen)
                f();
        });
    };
    bau.label(QStringLiteral("Verkauf Provision / Einstellgebühren"),
              QStringLiteral("Label_Verk_Prov_und_Einstell_Gebuehren"));
    fenster_knopf("cmd_Einstellungen_Verk_Prov_und_Einstell_Gebuehren",
                  QStringLiteral("Berechnung Grundlagen"), &Umgebung::gebuehrenregeln_zeigen);
    fenster_knopf("cmd_lagerverkauf_datenimport_Filter_Einstellungen",
                  QStringLiteral("Datenimport Filter bearbeiten"),
                  &Umgebung::importfilter_festlegen);
}

// The addresses come from a function in Umgebung. When none is set, an empty Herstelleradressen
// takes their place and verweis() hides the labels without an address, so the page needs no case
// of its own for that.
void Konfiguration::seite_hersteller(Bau &bau)
{
    const auto &quelle = konfiguration::umgebung().herstelleradressen;
    const konfiguration::Herstelleradressen a =
        quelle ? quelle() : konfiguration::Herstelleradressen {};
    // Without this test an empty web address would still give a text, the bare path, and verweis()
    // would show a link that leads nowhere.
    const QString markenseite =
        a.web.isEmpty() ? QString() : a.web + QStringLiteral("/dravelon__software_dienstleistung");
    bau.spalte(0);
    // The starting height is kept because the picture moves bau.y() down, while the labels are to
    // start beside it at the same height.
    const int oben = bau.y();
    bau.bilder(2400, 1600, {{"Image_dravelon", geraetebilder::Motiv::Hersteller_Marke}});
    verweis(findChild<QLabel *>(QStringLiteral("Image_dravelon")), markenseite);
    // Beside the picture.
    bau.y() = oben;
    // The braces guarantee evaluation from left to right, so the labels are stacked in the order
    // written. Each moves 2600 twips to the right, the picture's 2400 and a gap of 200, and
    // becomes narrower by the same amount, so its right edge stays: 6000 wide from 0 becomes 3400
    // wide from 2600.
    for (QLabel *l : {bau.label(a.web, QStringLiteral("Label10")),
                      bau.label(a.marke_web, QStringLiteral("Label9")),
                      bau.label(QStringLiteral("Kontakt: ") + a.kontakt, QStringLiteral("Label8"))})
        l->setGeometry(l->x() + forms::twips(2600), l->y(), l->width() - forms::twips(2600),
                       l->height());
    verweis(findChild<QLabel *>(QStringLiteral("Label10")), markenseite);
    verweis(findChild<QLabel *>(QStringLiteral("Label9")), a.marke_web);
    // The text of this label is never empty because of "Kontakt: ", so the address decides whether
    // it is shown. The mailto: prefix is therefore added only to a contact that exists.
    verweis(findChild<QLabel *>(QStringLiteral("Label8")),
            a.kontakt.isEmpty() ? QString() : QStringLiteral("mailto:") + a.kontakt);
    // What follows starts below the taller of the two: labels ending at oben + 900 give oben +
    // 1600, the bottom of the picture; labels ending at oben + 1900 keep their own end.
    bau.y() = std::max(bau.y(), oben + 1600);
}

// Turns a label into a link. The address is kept on the label itself as the dynamic property
// "verweis", where the window's event filter can read it at a click; an empty address hides the
// label. The label must exist, and a picture has to be set before the call.
void Konfiguration::verweis(QLabel *label, const QString &adresse)
{
    label->setProperty("verweis", adresse);
    label->setVisible(!adresse.isEmpty());
    label->setCursor(Qt::PointingHandCursor);
    // Only a text label is underlined and coloured; a label with a picture keeps its look and gets
    // just the pointer. Installing the same filter a second time does not make it run twice, so a
    // label can be given a new address by calling this again.
    if (label->pixmap().isNull()) {
        QFont schrift = label->font();
        schrift.setUnderline(true);
        label->setFont(schrift);
        label->setStyleSheet(QStringLiteral("color: #1a56b0;"));
    }
    label->installEventFilter(this);
}

// Only the header follows the width of the window; its height stays as the constructor set it. The
// base class handles the event first.
void Konfiguration::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    Menu_oben->resize(width(), Menu_oben->height());
}

namespace konfiguration {

// Sets the functions through which the settings window opens other windows, and tells both
// searches how to find the settings window in turn. It creates no window itself: everything runs
// later, when a function is called. A second call replaces the functions with equal ones, and
// members not assigned here keep what they had.
void einrichten()
{
    Umgebung &u = umgebung();
    u.artikelsuche_zeigen = [](const QString &aufrufer) {
        artikel::artikelsuche_fuer_aufrufer(aufrufer);
    };
    // Prepares the customer search for this caller: the old search text is cleared and the column
    // is set to "Name". The column is looked up by its text, so its position in the list may
    // change, but renaming the entry makes findText() return -1.
    u.kundensuche_zeigen = [](const QString &aufrufer) {
        kundensuche::kundensuche_fuer_aufrufer(aufrufer, [](KundenSuche &suche) {
            suche.txt_Suchstring->clear();
            suche.Combo_suche_in_Spalte->setListIndex(
                suche.Combo_suche_in_Spalte->findText(QStringLiteral("Name")));
        });
    };
    u.quick_artikel_bearbeiten = [] {
        auto *quick = forms::instance<Kasse_schnell_artikel_uebersicht>();
        // Set before Show, so that the window is already in this mode when it opens.
        quick->EDIT = 1;
        quick->Show(forms::vbModal);
    };
    u.kassenbon_editor_zeigen = [] {
        forms::instance<Kassenbon>()->Show(forms::vbModal);
    };
    u.quittung_zeigen = [] {
        kasse::quittung_layout_bearbeiten();
    };
    u.monitorauswahl_zeigen = [] {
        forms::instance<Kundendisplay_grafisch_Auswahl_Einstellungen>()->Show();
    };
    // Returns the settings window if it is loaded, otherwise null. Asking isInstanceLoaded first
    // matters because instance() is also how the functions above obtain a window they are about to
    // open; a search should not bring up the settings just by asking for a receiver.
    const auto empfaenger = []() -> Konfiguration * {
        return forms::isInstanceLoaded<Konfiguration>() ? forms::instance<Konfiguration>()
                                                        : nullptr;
    };
    // The search gets a function and not a pointer, so the window is looked up at each call and
    // one closed in the meantime is not used. The return types are written out because the two
    // searches have different interfaces, both named Schnellwahlempfaenger; Konfiguration converts
    // to each of them, and null stays null.
    artikelsuche::umgebung().konfiguration_schnellwahl =
        [empfaenger]() -> artikelsuche::Schnellwahlempfaenger * {
        return empfaenger();
    };
    kundensuche::umgebung().konfiguration_schnellwahl =
        [empfaenger]() -> kundensuche::Schnellwahlempfaenger * {
        return empfaenger();
    };
}

} // namespace konfiguration
