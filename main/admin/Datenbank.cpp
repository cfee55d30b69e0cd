/*
 * Builds the database administration window in code and runs its tools. The constructor lays out
 * two tab pages row by row and connects the buttons; Form_Load then fills in the copy folder and
 * the counters. The click handlers do little work themselves: they ask the user, call
 * datenbankpflege, Public or another window, and report the outcome. The clean-ups by age and of
 * the sale tables end in anzahlen_anzeigen, so the counters follow the database. Windows of other
 * areas are reached through the functions in umgebung(), which have to be set before a Datenbank
 * is constructed, because the constructor decides from them which buttons are enabled.
 */
#include "main/admin/Datenbank.h"

#include "main/admin/datenbankpflege.h"
#include "main/admin/fensterbau.h"
#include "main/core/aussenprogramme.h"
#include "main/core/bestand.h"
#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/exchange/Datenexport.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/revisionen.h"
#include "platform/forms/mindestgroesse.h"
#include "platform/ini/ini.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {

using admin::knopf;

// The label belongs to eltern, which deletes it, so callers that need no later access can drop the
// returned pointer.
QLabel *text(QWidget *eltern, const QString &inhalt, const QRect &ort, bool fett = false)
{
    return admin::beschriftung(eltern, inhalt, ort, fett);
}

// A label for a value that changes at run time. It shows 0 until anzahlen_anzeigen writes the
// first real value, and its object name repeats the member name so that findChild can reach it.
QLabel *anzeige(QWidget *eltern, const char *name, const QRect &ort)
{
    auto *l = new QLabel(QStringLiteral("0"), eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(ort);
    return l;
}

// An input box with a preset value; like anzeige, it gets the member name as its object name and
// is owned by its parent.
QLineEdit *feld(QWidget *eltern, const char *name, const QString &wert, const QRect &ort)
{
    auto *e = new QLineEdit(wert, eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(ort);
    return e;
}

// Only an explicit vbYes counts as consent; whatever else MsgBox returns is taken as a no.
// Handlers can therefore write "if not ja, return" before they change anything.
bool ja(const QString &frage)
{
    return forms::MsgBox(frage, forms::vbYesNo, {}) == forms::vbYes;
}

// The symbol defaults to information; failure messages pass vbExclamation instead.
void hinweis(const QString &text, int symbol = forms::vbInformation)
{
    forms::MsgBox(text, symbol, {});
}

} // namespace

// One set of hooks shared by the whole program, created on the first call. It is returned by
// reference so that other code can fill it, and it is looked up again at each use instead of being
// copied into the window.
Datenbank::Umgebung &Datenbank::umgebung()
{
    static Umgebung u;
    return u;
}

// Widgets come first and connections last, since the connecting code below already dereferences
// the button pointers. Sizes and positions are given in twips and converted by the forms helpers.
Datenbank::Datenbank()
{
    setWindowTitle(QStringLiteral("Datenbank Administration und Bereinigung"));
    setFixedSize(forms::twips(11520), forms::twips(8520));
    text(this, QStringLiteral("Datenbankbereinigung und Hilfsprogramme"),
         forms::twipsRect(120, 60, 11000, 300), true);
    text(
        this,
        QStringLiteral("Hier können verschiedene Optimierungen, Exporte und administrative Pflege "
                       "der Datenbank vorgenommen werden und einge Programm Einstellungen zurück "
                       "gesetzt werden. Inhaltliche Veränderungen können nur vom Programm Support  "
                       "durchgeführt werden."),
        forms::twipsRect(120, 360, 11200, 540));
    text(this,
         QStringLiteral("ACHTUNG: Es wird empfohlen vorab eine Datensicherung der Datenbank zu "
                        "machen um bei Flüchtigkeitsfehlern während der Eingabe die Änderungen "
                        "rückgängig machen zu können."),
         forms::twipsRect(120, 900, 11200, 540), true);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 1500, 11280, 6900));
    // The pages start without a parent; addTab hands them to the tab widget, which owns them from
    // then on.
    auto *programm = new QWidget;
    auto *verkauf = new QWidget;
    SSTab1->addTab(programm, QStringLiteral("Programm und Datenbank"));
    SSTab1->addTab(verkauf, QStringLiteral("Verkaufsdaten"));

    // Column grid for both pages: descriptions start at tl and end at 120 + 8700 = 8820, buttons
    // start at kl = 9120 and end at 10920, inside the tab width of 11280. The running y is the top
    // of the current row, and each step has to cover the height of the text just placed, or the
    // next row overlaps it.
    const int tl = 120, tb = 8700, kl = 9120, kb = 1800;
    int y = 120;
    text(programm, QStringLiteral("Programmeinstellungen und Fehlerbehebung"),
         forms::twipsRect(tl, y, 10000, 270), true);
    y += 300;
    text(
        programm,
        QStringLiteral("Gespeicherte Fenstergrößen und Positionen zurück setzen. Dies kann helfen, "
                       "wenn das Progamm unsauber beendet wurde und anschließend ein Modul nicht "
                       "mehr korrekt angezeigt wird."),
        forms::twipsRect(tl, y, tb, 540));
    cmd_fix_fenster_groessen = knopf(programm, "cmd_fix_fenster_groessen", QStringLiteral("ändern"),
                                     forms::twipsRect(kl, y, kb, 375));
    y += 600;
    text(programm, QStringLiteral("Datenbank Administration"), forms::twipsRect(tl, y, 10000, 270),
         true);
    y += 300;
    text(
        programm,
        QStringLiteral("Prüfe Datenbank ob alle benötigten Tabellen vorhanden sind und erstelle "
                       "fehlende ggf. neu. Diese Option kann ausgeführt werden, wenn eine manuelle "
                       "Veränderung an der Datenbank Struktur vorgenommen wurde."),
        forms::twipsRect(tl, y, tb, 540));
    cmd_tabellen_pruefen = knopf(programm, "cmd_tabellen_pruefen", QStringLiteral("&prüfen"),
                                 forms::twipsRect(kl, y, kb, 375));
    y += 600;
    text(programm, QStringLiteral("Datenbank Tabellen zur Ansicht im Datenbank Explorer Anzeigen"),
         forms::twipsRect(tl, y, tb, 300));
    cmd_db_explorer = knopf(programm, "cmd_db_explorer", QStringLiteral("Datenbank &Explorer"),
                            forms::twipsRect(kl, y, kb, 375));
    y += 420;
    text(programm,
         QStringLiteral("Datenbank komprimieren. Nach hinzufügen von vielen neuen Daten "
                        "(Kundenimport, Artikelimport, usw.) oder bei bereits langer Nutzungsdauer "
                        "kann ein Komprimieren die Datenbank optimieren und eine Verbesserung der "
                        "Geschwindigkeit bei Abfragen bringen."),
         forms::twipsRect(tl, y, tb, 600));
    cmd_db_compress = knopf(programm, "cmd_db_compress", QStringLiteral("Komprimieren"),
                            forms::twipsRect(kl, y, kb, 375));
    y += 620;
    text(programm, QStringLiteral("Dateigröße der Datenbank (MB):"),
         forms::twipsRect(tl, y, 3000, 270));
    lbl_db_dateigroesse =
        anzeige(programm, "lbl_db_dateigroesse", forms::twipsRect(tl + 3100, y, 1500, 270));
    y += 360;
    text(programm, QStringLiteral("Kopiere Programmdatenbank in Verzeichnis:"),
         forms::twipsRect(tl, y, 4000, 300));
    // Stays empty here; Form_Load puts in the suggested folder.
    Text_DB_Copy_Dir =
        feld(programm, "Text_DB_Copy_Dir", QString(), forms::twipsRect(tl + 4100, y, 4500, 315));
    cmd_DB_copy = knopf(programm, "cmd_DB_copy", QStringLiteral("ausführen"),
                        forms::twipsRect(kl, y, kb, 375));
    y += 480;
    text(
        programm,
        QStringLiteral("vorhandene Access Datenbank in SQL DB übertragen. Diese Funktion dient der "
                       "Übertragung der lokalen Access Datenbank an einen SQL Server und wird "
                       "i.d.R. noch nicht vom normalen Anwender benötigt."),
        forms::twipsRect(tl, y, tb, 540));
    Cmd_copy_Access_to_SQL = knopf(programm, "Cmd_copy_Access_to_SQL", QStringLiteral("Übertragen"),
                                   forms::twipsRect(kl, y, kb, 375));
    y += 600;
    text(programm, QStringLiteral("Zurücksetzen - Löschen der Datenbank"),
         forms::twipsRect(tl, y, 10000, 270), true);
    y += 300;
    text(programm,
         QStringLiteral(
             "Datenbereinigung von Artikeldaten, Kundendaten, Verkäufen, usw. Hier können "
             "z.B. die Daten auf Testsystemen wieder gelöscht werden."),
         forms::twipsRect(tl, y, tb, 540));
    Cmd_Datenbereinigung =
        knopf(programm, "Cmd_Datenbereinigung", QStringLiteral("Daten Bereinigung"),
              forms::twipsRect(kl, y, kb, 375));
    y += 660;
    text(programm,
         QStringLiteral("Fehlerprotokoll einsehen und ggf. an den Support senden. Sehen Sie hier "
                        "mitprotokollierte Programm Fehler und Hinweise ein und senden diese ggf. "
                        "zur Progammverbesserung an den Programm Support."),
         forms::twipsRect(tl, y, tb, 540));
    Cmd_show_fehlerprotokoll =
        knopf(programm, "Cmd_show_fehlerprotokoll", QStringLiteral("Protokoll anzeigen"),
              forms::twipsRect(kl, y, kb, 375));

    // The second page starts again at the top with the same columns. From here on the steps add up
    // separately from those of the first page.
    y = 120;
    text(verkauf, QStringLiteral("Bereinigung von temporären Daten und alten Protokollierungen"),
         forms::twipsRect(tl, y, 10000, 270), true);
    y += 300;
    // This text is narrower than tb because the counter sits between it and the button: the text
    // ends at 120 + 7600 = 7720, the counter spans 7800 to 9000, and the button begins at 9120.
    text(
        verkauf,
        QStringLiteral("alte temporäre Verkaufsdateien löschen. Achtung! Diese Aktion sollte nur "
                       "durchgeführt werden, wenn kein aktiver Verkauf im Modul [Lagerverkauf] zur "
                       "Zeit der bereinigung stattfindet."),
        forms::twipsRect(tl, y, 7600, 540));
    lbl_anzahl_DS_Verkauf_Dateien =
        anzeige(verkauf, "lbl_anzahl_DS_Verkauf_Dateien", forms::twipsRect(7800, y, 1200, 270));
    cmd_temporaere_Verk_Tabellen_loeschen =
        knopf(verkauf, "cmd_temporaere_Verk_Tabellen_loeschen", QStringLiteral("ausführen"),
              forms::twipsRect(kl, y, kb, 375));
    y += 600;
    // Builds one clean-up block: description and button, below them the age box with its counter.
    // The widget pointers are passed by reference so that the block can assign the members
    // directly. Capturing the locals by reference works because the lambda is called only inside
    // this constructor. Each block moves y on by hoehe + 30 + 420, so hoehe has to be large enough
    // for the wrapped description.
    const auto altersfeld = [&](const QString &beschreibung, int hoehe, const char *feldname,
                                const char *anzahlname, const char *knopfname, QLineEdit *&f,
                                QLabel *&anzahl, QPushButton *&k) {
        text(verkauf, beschreibung, forms::twipsRect(tl, y, tb, hoehe));
        k = knopf(verkauf, knopfname, QStringLiteral("ausführen"),
                  forms::twipsRect(kl, y, kb, 375));
        y += hoehe + 30;
        // The labels sit 30 twips lower than the input box, so that their text lines up with the
        // text inside the taller box.
        text(verkauf, QStringLiteral("Lösche Einträge die älter als"),
             forms::twipsRect(tl, y + 30, 2500, 270));
        // The preset age is 365 days. The unit is days in all three blocks, also for the two boxes
        // whose member names contain "monate".
        f = feld(verkauf, feldname, QStringLiteral("365"),
                 forms::twipsRect(tl + 2550, y, 700, 315));
        text(verkauf, QStringLiteral("Tage sind"), forms::twipsRect(tl + 3300, y + 30, 1000, 270));
        anzahl = anzeige(verkauf, anzahlname, forms::twipsRect(tl + 4400, y + 30, 4000, 270));
        y += 420;
    };
    // The first block starts at y = 1020 and needs 1080 + 450 = 1530, so the next one starts at
    // 2550.
    altersfeld(
        QStringLiteral(
            "Mitprotokollierte Bestandsänderungen der Artikel bereinigen. Bei aktiverter Option in "
            "der Konfiguration protokolliert das Programm bei jedem Verkauf und bei jeder "
            "manuellen "
            "Änderung des Bestand in der Artikelverwaltung dieses mit. Diese Informationen können "
            "in der Artikelverwaltung eingesehen und gedruckt werden. Wenn alte Protokolldaten "
            "nicht mehr benötigt werden, können diese gelöscht werden und die Datenbank damit "
            "etwas "
            "verkleinern und die Geschwindigkeit ggf. verbessern."),
        1080, "txt_tage_Bestandsprotokoll_loesch", "lbl_anzahl_DS_Bestandsprotokolle",
        "cmd_Bestandsprotokoll_bereinigen", txt_tage_Bestandsprotokoll_loesch,
        lbl_anzahl_DS_Bestandsprotokolle, cmd_Bestandsprotokoll_bereinigen);
    // A one-line description: 270 + 450 = 720 moves y from 2550 to 3270.
    altersfeld(QStringLiteral("Mitprotokollierte Statusmeldungen der Kundenaufträge "
                              "bereinigen(Aktion_Status)"),
               270, "txt_monate_AKTION_STATUS_loesch", "lbl_anzahl_DS_AKTION_STATUS",
               "cmd_AKTION_STATUS_bereinigen", txt_monate_AKTION_STATUS_loesch,
               lbl_anzahl_DS_AKTION_STATUS, cmd_AKTION_STATUS_bereinigen);
    // The longest text: 1350 + 450 = 1800 moves y from 3270 to 5070, where the export section
    // begins.
    altersfeld(
        QStringLiteral(
            "Individuelle Kundenpreise bereinigen. Wenn in den Einstellungen die Option "
            "[individuelle Preisberechnung] aktiviert ist, wird beim Verkauf jedes Artikel an "
            "jeden "
            "Kunden der dort verwendete Artikelpreis extra archiviert um bei späternen Verkäufen "
            "der selben Artikel an den selben Kunden den zuletzt verwendeten Preis auf Wunsch "
            "wieder "
            "verwenden zu können. Somit können bei einzelnen Kunden völlig abweichende Preise "
            "vergeben werden, wenn dieser besonderen Regelungen beim Kauf einzener Artikel "
            "unterliegt. Die Protokollierung der Preise pro Artikel und Kunde bläht die Datenbank "
            "auf. Ältere Einträge die eventuell nicht mehr benötigt werden  können hier bereinigt "
            "werden."),
        1350, "txt_monate_Artikel_Kundenpreise_loesch", "lbl_anzahl_DS_Kundenpreise",
        "cmd_Artikel_Kundenpreise_bereinigen", txt_monate_Artikel_Kundenpreise_loesch,
        lbl_anzahl_DS_Kundenpreise, cmd_Artikel_Kundenpreise_bereinigen);
    text(verkauf, QStringLiteral("Daten Export"), forms::twipsRect(tl, y, 10000, 270), true);
    y += 300;
    text(
        verkauf,
        QStringLiteral("Alle Verkäufe in eine CSV Datei exportieren. Hier kann die gesamte "
                       "Datenbank Tabelle [Verkauf] im Original Zustand als CSV Datei exportiert "
                       "werden. In der Tabelle sind alle Verkäufe aufgelistet. Diese Tabelle kann "
                       "ggf. zur Weitergabe an einen Steuerberater verwendet werden. Tipp: Um eine "
                       "durch Suchkriterien gefilterte Liste zu exportieren, kann der Datenbank "
                       "Explorer anstelle dieser Funktion genutzt werden."),
        forms::twipsRect(tl, y, tb, 810));
    Cmd_Datenexport = knopf(verkauf, "Cmd_Datenexport", QStringLiteral("Datenexport"),
                            forms::twipsRect(kl, y, kb, 375));
    y += 840;
    text(verkauf, QStringLiteral("diverses"), forms::twipsRect(tl, y, 10000, 270), true);
    y += 300;
    text(verkauf,
         QStringLiteral(
             "Die höchste Rechnungnummer neu festlegen. Nach Neuinstallation der Software "
             "kann hiermit der erste Verkauf mit einer höheren Rechnung Nr. als 1 "
             "begonnen werden."),
         forms::twipsRect(tl, y, tb, 540));
    cmd_Rechnung_Nr_start = knopf(verkauf, "cmd_Rechnung_Nr_start", QStringLiteral("ändern"),
                                  forms::twipsRect(kl, y, kb, 375));
    y += 570;
    text(verkauf,
         QStringLiteral("Verkaufstabellen nach ungültigen Kunden ID's bei Verkäufen ohne "
                        "Kundenbezug überprüfen."),
         forms::twipsRect(tl, y, tb, 300));
    // The last row starts at y = 7080 and its button ends at 7455, which is more than the 6900 the
    // tab widget was given above.
    cmd_check_schnellkunde_IDs = knopf(verkauf, "cmd_check_schnellkunde_IDs",
                                       QStringLiteral("prüfen"), forms::twipsRect(kl, y, kb, 375));
    // The sales page holds more rows than the designed tabs: tabs and window grow to show them.
    forms::reiter_fuer_alle_seiten(SSTab1, forms::twips(120));
    // Has to run after the tab widget has its final size, and that in turn after both pages are
    // filled. QRect::bottom() is the last row inside the rectangle, hence the + 1 before the
    // margin is added. The max keeps the window from becoming smaller than designed.
    setFixedSize(width(), std::max(height(), SSTab1->geometry().bottom() + 1 + forms::twips(120)));

    // The three age clean-ups share one method and differ only in the log kind and the box that
    // holds the age. The kind travels as an int because the class declaration takes an int there;
    // nach_alter_bereinigen casts it back.
    forms::onClick(cmd_AKTION_STATUS_bereinigen, this, [this] {
        nach_alter_bereinigen(int(datenbankpflege::Protokoll::AktionStatus),
                              txt_monate_AKTION_STATUS_loesch);
    });
    forms::onClick(cmd_Artikel_Kundenpreise_bereinigen, this, [this] {
        nach_alter_bereinigen(int(datenbankpflege::Protokoll::Kundenpreise),
                              txt_monate_Artikel_Kundenpreise_loesch);
    });
    forms::onClick(cmd_Bestandsprotokoll_bereinigen, this, [this] {
        nach_alter_bereinigen(int(datenbankpflege::Protokoll::Bestandsaenderungen),
                              txt_tage_Bestandsprotokoll_loesch);
    });
    forms::onClick(cmd_temporaere_Verk_Tabellen_loeschen, this,
                   [this] { cmd_temporaere_Verk_Tabellen_loeschen_Click(); });
    forms::onClick(cmd_DB_copy, this, [this] { cmd_DB_copy_Click(); });
    forms::onClick(cmd_db_compress, this, [this] { cmd_db_compress_Click(); });
    forms::onClick(cmd_fix_fenster_groessen, this, [this] { cmd_fix_fenster_groessen_Click(); });
    forms::onClick(Cmd_Datenexport, this, [this] { Cmd_Datenexport_Click(); });
    forms::onClick(cmd_tabellen_pruefen, this, [this] { cmd_tabellen_pruefen_Click(); });
    forms::onClick(cmd_Rechnung_Nr_start, this, [this] { cmd_Rechnung_Nr_start_Click(); });
    // Connects a button to one of the hooks in Umgebung, named by a pointer to member. The inner
    // lambda copies weg and danach_zaehlen, since it is run long after this constructor has
    // returned.
    const auto tuer = [this](QPushButton *k, std::function<void()> Umgebung::*weg,
                             bool danach_zaehlen = false) {
        // The enabled state is fixed here, once. The function itself is read at the click, so a
        // hook replaced later is the one that gets called, while a hook set for the first time
        // after construction leaves its button disabled.
        k->setEnabled(static_cast<bool>(umgebung().*weg));
        forms::onClick(k, this, [this, weg, danach_zaehlen] {
            // Calling an empty std::function throws, so the hook is tested again at the click; it
            // may have been cleared since the button was enabled.
            if (const auto &f = umgebung().*weg)
                f();
            if (danach_zaehlen)
                anzahlen_anzeigen();
        });
    };
    tuer(Cmd_show_fehlerprotokoll, &Umgebung::fehlerprotokoll_zeigen);
    tuer(cmd_db_explorer, &Umgebung::explorer_zeigen);
    tuer(Cmd_Datenbereinigung, &Umgebung::bereinigung_zeigen);
    tuer(Cmd_copy_Access_to_SQL, &Umgebung::access_nach_sql_zeigen);
    // Connected by hand instead of through tuer because a message follows the call. The enabled
    // state is set by the same rule just below.
    forms::onClick(cmd_check_schnellkunde_IDs, this, [] {
        if (umgebung().kunde_id_0_bereinigen)
            umgebung().kunde_id_0_bereinigen();
        hinweis(QStringLiteral("Überprüfung wurde abgeschlossen"));
    });
    cmd_check_schnellkunde_IDs->setEnabled(static_cast<bool>(umgebung().kunde_id_0_bereinigen));
}

// Runs the parts that depend on the current session: the entry in the task list, the window
// position, the suggested copy folder and the counters. Form_Unload removes the task entry under
// the same fenstername, so both calls have to keep using the same name.
void Datenbank::Form_Load()
{
    if (umgebung().taskmanager)
        umgebung().taskmanager(fenstername);
    container()->move(forms::twips(100), forms::twips(50));
    // Never the database's own folder, which the work folder often is: a copy there would
    // replace the live file.
    Text_DB_Copy_Dir->setText(
        datenbankpflege::kopierordner_vorgabe(Public::DB_Pfad, Hauptfenster::Global_Arbeitspfad));
    anzahlen_anzeigen();
}

// The cancel flag is left unnamed and untouched, so this window does not object to being closed.
void Datenbank::Form_Unload(bool &)
{
    if (umgebung().task_kill)
        umgebung().task_kill(fenstername);
}

// Reads every figure afresh instead of adjusting the old ones, so it can be called at any time
// after construction. Handlers that delete rows or tables call it last.
void Datenbank::anzahlen_anzeigen()
{
    lbl_anzahl_DS_AKTION_STATUS->setText(
        datenbankpflege::anzahl_text(QStringLiteral("AKTION_STATUS")));
    lbl_anzahl_DS_Kundenpreise->setText(
        datenbankpflege::anzahl_text(QStringLiteral("Artikel_Kundenpreise")));
    lbl_anzahl_DS_Bestandsprotokolle->setText(
        datenbankpflege::anzahl_text(QStringLiteral("Bestandsaenderungen")));
    // The table list is optional: without a value the counter shows 0, the same as for an empty
    // list.
    const auto tabellen = datenbankpflege::tabellen();
    lbl_anzahl_DS_Verkauf_Dateien->setText(tabellen ? QString::number(tabellen->size())
                                                    : QStringLiteral("0"));
    // Formatted through QLocale, so the separators follow the user's locale. The tooltip names the
    // file that was measured.
    lbl_db_dateigroesse->setText(
        QLocale().toString(Public::dateigroesse_ermitteln(Public::DB_Pfad, QStringLiteral("MB"))));
    lbl_db_dateigroesse->setToolTip(QStringLiteral("Datenbankdatei: ") + Public::DB_Pfad);
}

// Order matters here: the age is checked before the question, and the question comes before the
// deletion. Inside this method feld is the parameter and hides the helper function of the same
// name.
void Datenbank::nach_alter_bereinigen(int protokoll, QLineEdit *feld)
{
    const auto art = datenbankpflege::Protokoll(protokoll);
    // Letters or nothing in the field must not turn into "0 days", which would delete all.
    const std::optional<int> tage = datenbankpflege::alter_in_tagen(feld->text());
    if (!tage) {
        hinweis(datenbankpflege::alter_meldung, forms::vbExclamation);
        return;
    }
    // The wording of the question belongs to the log kind. The age is inserted between its two
    // halves as typed, while the deletion works with the parsed number.
    const datenbankpflege::Altersbereinigung &a = datenbankpflege::altersbereinigung(art);
    if (!ja(a.frage_anfang + feld->text() + a.frage_ende))
        return;
    // The namespace has to be written out, since the plain name would find this member function
    // instead. The age becomes a cut-off date first: with 365 in the box, grenzdatum gets today's
    // date and 365. An empty string in return means success.
    const QString fehler = datenbankpflege::nach_alter_bereinigen(
        art, datenbankpflege::grenzdatum(uhr::heute(), *tage));
    if (!fehler.isEmpty())
        hinweis(QStringLiteral("Die Einträge konnten nicht gelöscht werden: ") + fehler,
                forms::vbExclamation);
    // Reached after success and after failure. There is no message on success; the changed counter
    // is the feedback.
    anzahlen_anzeigen();
}

// The question names the condition that the user has to ensure at the other workplaces; without a
// yes the tables stay as they are.
void Datenbank::cmd_temporaere_Verk_Tabellen_loeschen_Click()
{
    if (!ja(QStringLiteral("Achtung! Es dürfen keine Verkaufsvorgänge im Verkaufsmodul "
                           "Lagerverkauf aktiv sein! Stellen Sie sicher, dass das Programm an "
                           "allen Arbeitsplätzen geschlossen ist! Fortfahren?")))
        return;
    // The message reports the number returned by the deletion, not the counter shown before, which
    // may be out of date by the time of the click.
    const int anzahl = datenbankpflege::temporaere_verkaufstabellen_loeschen();
    hinweis(QStringLiteral("Es wurden  ") + QString::number(anzahl)
            + QStringLiteral(" alte temporäre Verkaufstabelllen bereinigt."));
    anzahlen_anzeigen();
}

// The folder is read once, so the copy, the error message and the folder opened at the end all use
// the same text. In fehler, no value means success and a text gives the reason for the failure.
void Datenbank::cmd_DB_copy_Click()
{
    const QString ordner = Text_DB_Copy_Dir->text();
    std::optional<QString> fehler;
    // With MySQL there is no local database file to copy, so this case goes straight to the error
    // path with a hint at the backup.
    if (Public::ist_mysql())
        fehler = QStringLiteral("Die Datenbank liegt auf dem SQL Server; sichern Sie sie mit der "
                                "Datensicherung.");
    else
        fehler = datenbankpflege::datenbank_kopieren(Public::DB_Pfad, ordner);
    if (fehler) {
        hinweis(QStringLiteral("Kopiervorgang nicht ordungsgemäß abgeschlossen: ") + Public::DB_Pfad
                    + QStringLiteral(" nach ") + ordner + QStringLiteral("\r\rGrund: ") + *fehler,
                forms::vbExclamation);
        return;
    }
    if (ja(QStringLiteral(
            "Kopiervorgang abgeschlossen. Soll der Zielordner nun im Windows Explorer "
            "angezeigt werden?")))
        Public::datei_mit_standardprogramm_oeffnen(ordner);
}

// Compaction is done by a separate program in the program folder. A successful start ends the
// method at once; it neither waits for the result nor refreshes the file size shown.
void Datenbank::cmd_db_compress_Click()
{
    const QString programm = ini::programFolder() + QStringLiteral("/dbverdichter");
    // Stays empty when the tool is absent or not executable, and the message then holds only the
    // download hint. When the tool is there but does not start, its path is put in front.
    QString fehler;
    if (QFileInfo(programm).isExecutable()) {
        if (Public::programm_starten(programm, {}))
            return;
        fehler = programm + QStringLiteral(" konnte nicht gestartet werden.");
    }
    // The hook is tested before the call because an empty std::function would throw; without it an
    // empty text takes the place of the address.
    hinweis(fehler + QStringLiteral("\rBitte laden Sie das Datenbank Komprimierungstool von ")
                + (umgebung().hersteller_url ? umgebung().hersteller_url() : QString())
                + QStringLiteral(" herunter"),
            forms::vbExclamation);
}

// Asks two questions whose no means different things. A no to the first leaves everything
// unchanged.
void Datenbank::cmd_fix_fenster_groessen_Click()
{
    if (!ja(QStringLiteral(
            "Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die "
            "gespeichten Fenstergrößen und Positionen zurück setzen wollen?")))
        return;
    // From here on the reset takes place in either case. A yes limits it to the current client at
    // this workplace, a no widens it to all stored window places, so this answer must not be
    // treated as a way to cancel.
    const bool nur_hier = ja(
        QStringLiteral("Sollen die gespeichten Positionen der Fenster nur von dem aktuell "
                       "angemeldeten Mandant an diesem Arbeitsplatz zurück gesetzt werden?\r\r"
                       "Wählen Sie [nein], wenn die gespeichten Positionen der Fenster komplett "
                       "zurück gesetzt werden sollen. Dann werden alle Fenster wieder mit den "
                       "Standard Werten angezeigt, unabhängig vom Arbeitsplatz oder angemeldeten "
                       "Mandant (Benutzer)."));
    datenbankpflege::fensterplaetze_zuruecksetzen(nur_hier, Hauptfenster::AKT_MANDANT_ID,
                                                  Hauptfenster::lbl_computer_name);
    hinweis(QStringLiteral("Zurücksetzen der Fenstergrößen wurde abgeschlossen"));
}

void Datenbank::Cmd_Datenexport_Click()
{
    if (!ja(QStringLiteral("Sollen Alle Datensätze der Tabelle Verkauf ungefiltert exportiert "
                           "werden? \r\rTip: Im Modul Datenbank Explorer können weitere "
                           "Datenexporte von jeder Tabelle durchgeführt werden. Dort können die "
                           "Abfragen vor dem Export ebenfalls gefiltert bzw sortiert werden.")))
        return;
    // The values are matched to the fields by position, so their order has to follow the struct
    // that datenexport_oeffnen takes. This window's name is passed twice, as the first and the
    // last value.
    datenexport_oeffnen({fenstername,
                         QStringLiteral("Verkauf"),
                         true,
                         QStringLiteral(" where id > 0 "),
                         {},
                         fenstername});
}

// Shows the check window first and then runs the schema update. Unlike the clean-ups, it starts
// without a question.
void Datenbank::cmd_tabellen_pruefen_Click()
{
    PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    Datenbank_Update::datenbank_aktualisieren();
}

// Here only a vbNo stops the method, whereas ja() lets only a vbYes pass. Setting the number
// itself is left to nummernkreis_festlegen.
void Datenbank::cmd_Rechnung_Nr_start_Click()
{
    if (forms::MsgBox(QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, "
                                     "dass Sie fortfahren wollen?"),
                      forms::vbYesNo, {})
        == forms::vbNo)
        return;
    Public::nummernkreis_festlegen();
}
