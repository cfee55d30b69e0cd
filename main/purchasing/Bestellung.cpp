#include "main/purchasing/Bestellung.h"

#include "main/articles/Artikelsuche.h"
#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/core/auswahllisten.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/core/formhilfen.h"
#include "main/core/spaltentitel.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/pdf_ziel.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/purchasing/bestellmail.h"
#include "main/purchasing/bestellung_daten.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/purchasing/warteschlange.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QFile>
#include <QFont>
#include <QResizeEvent>

namespace {

const QString bs_sektion = QStringLiteral("Bestellung");
const QString bs_ruhe = QStringLiteral("RUHE");
const QString bs_neu = QStringLiteral("NEU");
const QString bs_bearbeiten = QStringLiteral("BEARBEITEN");
constexpr int bs_spalte_id = 1, bs_spalte_menge = 2, bs_spalte_ean = 3, bs_spalte_nr = 4,
              bs_spalte_bez = 5;

QLabel *bs_label(QWidget *eltern, const QString &text, int links, int oben, int breite,
                 bool fett = false)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

template<class T>
T *bs_platz(T *w, QWidget *eltern, const QString &name, int links, int oben, int breite, int hoehe)
{
    w->setParent(eltern);
    w->setObjectName(name);
    w->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return w;
}

// A stored quantity in German form, exactly as stored ("2,5", "1000"); "" for Null.
QString bs_menge(const QVariant &w)
{
    const auto m = text::Currency::fromVariant(w);
    return m ? posten::Dezimal::aus_currency(*m).deutsch() : QString();
}

QString bs_text(const QVariant &w)
{
    return w.isNull() ? QString() : w.toString();
}

ado::Recordset bs_abfrage(const QString &sql, const QVariantList &werte = {})
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return v.Execute(sql, werte);
}

// A grid bound with the error messages off: a failing query only goes to the log and the grid
// keeps what it showed.
// Returns the number of rows bound, -1 when the query failed.
int bs_binden(forms::FlexGrid *grid, const QString &sql, const QVariantList &werte)
{
    Public::Fehlermeldung_aus = true;
    int anzahl = -1;
    try {
        const ado::Recordset rs = bs_abfrage(sql, werte);
        grid->setDataSource(rs);
        // Headings in words, as the data grids show them, not the query's field names.
        if (grid->FixedRows() > 0)
            for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
                grid->setTextMatrix(0, c, Public::spaltentitel(grid->TextMatrix(0, c)));
        anzahl = static_cast<int>(rs.RecordCount());
    } catch (const ado::Error &) {
        anzahl = -1;
    }
    Public::Fehlermeldung_aus = false;
    return anzahl;
}

// The columns of Artikel the line search of an opened order may name.
const QStringList &bs_artikelspalten()
{
    static const QStringList s = {
        QStringLiteral("EAN"),           QStringLiteral("SN"),
        QStringLiteral("Artikel_Nr"),    QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwSt_Satz"),     QStringLiteral("Lieferant1"),
        QStringLiteral("Lieferant2"),    QStringLiteral("Lieferant3"),
        QStringLiteral("Artikel_Info1"), QStringLiteral("Artikel_Info2"),
        QStringLiteral("Artikel_Info3"), QStringLiteral("Artikel_Info4")};
    return s;
}

qint64 bs_zahl(const QString &text)
{
    return static_cast<qint64>(Bestellung_Tools::zahl(text));
}

} // namespace

Bestellung::Bestellung()
    : SSTab1(new QTabWidget(this))
    , lbl_Bestellung_Lieferant(new QLabel(QStringLiteral("Lieferant")))
    , lbl_Bestellung_Lieferant_ID(new QLabel(QStringLiteral("0")))
    , Cmd_Auswahl_Lieferant(new QPushButton(QStringLiteral("Lieferant wählen...")))
    , lbl_Artikel_ID(new QLabel(QStringLiteral("0")))
    , Option_Art_nr_EAN_Eingabe_wahl(this, QStringLiteral("Option_Art_nr_EAN_Eingabe_wahl"))
    , txtFields(this, QStringLiteral("txtFields"))
    , Cmd_Auswahl_Artikel(new QPushButton(QStringLiteral("Artikel wählen...")))
    , cmd_naechster_Artikel(new QPushButton(QStringLiteral("übernehmen")))
    , cmd_artikel_loeschen(new QPushButton(QStringLiteral("Position löschen")))
    , MSHFlexGrid1(new forms::FlexGrid)
    , lbl_Bestellung_STATUS(new QLabel(QStringLiteral("OFFEN")))
    , cmd_neu_DS(new QPushButton(QStringLiteral("&neue Bestellung")))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Bestellung speichern")))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(QStringLiteral("&Abbruch")))
    , grid_warteschlange(new forms::ListView)
    , cmd_zeige_Bestell_Warteschlange(new QPushButton(
          QStringLiteral("Ansicht aktualisieren: angeforderte Artikel aus Verkauf zeigen")))
    , COmbo_Bestell_Warteschlange_Filter(new forms::ComboBox)
    , text_Bestell_Warteschlange_Filter(new QLineEdit)
    , COmbo_Bestell_Warteschlange_Filter_Lieferant(new forms::ComboBox)
    , text_Bestell_Warteschlange_Filter_Lieferant(new QLineEdit)
    , Text_Wunsch_Lieferant(new QLineEdit)
    , Combo_Wunsch_MA(new forms::ComboBox)
    , Text_Wunsch_MA(new QLineEdit)
    , cmd_uebernehme_Warteschlange_Art_in_Bestellung(new QPushButton(QStringLiteral(">")))
    , cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung(new QPushButton(QStringLiteral(">>")))
    , cmd_loesche_Bestell_Warteschlange(new QPushButton(QStringLiteral("löschen")))
    , cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN(
          new QPushButton(QStringLiteral("alle löschen")))
    , Check_automatisch_Warteschlnage_leeren(new QCheckBox(
          QStringLiteral("in Bestellauftrag übertragenen Artikel aus Warteschlange entfernen.")))
    , Tab_Bestellung_Auswahl(new QTabBar)
    , DataGrid_Bestellung_Liste1(new forms::FlexGrid)
    , txt_suche_Bestellung_Nr(new QLineEdit)
    , lbl_Anzahl_Bestellauftraege(new QLabel(QStringLiteral("0")))
    , Cmd_Bestellung_zeigen(new QPushButton(QStringLiteral("Öffnen")))
    , Cmd_Bestellung_schliessen(new QPushButton(QStringLiteral("Schließen")))
    , MSHFlexGrid2(new forms::FlexGrid)
    , Combo_suche_in_Spalte(new forms::ComboBox)
    , txt_suche_Artikel_in_akt_Bestellung(new QLineEdit)
    , lbl_Anzahl_Artikel(new QLabel(QStringLiteral("0")))
    , lbl_Summe_Einkaufswert(new QLabel(QStringLiteral("0")))
    , cmd_bearbeite_DS(new QPushButton(QStringLiteral("&ändern")))
    , Cmd_Bestellung_aktuellen_artikel_loeschen(new QPushButton(QStringLiteral("Artikel löschen")))
    , cmd_loesche_DS(new QPushButton(QStringLiteral("&ganze Bestellung löschen")))
    , Combo_best_send(new forms::ComboBox)
    , cmd_best_send(new QPushButton(QStringLiteral("&OK")))
    , Picture_WE_Bestell_Liste(new QFrame)
    , DataGrid_WE_Liste(new forms::FlexGrid)
    , cmd_WE_Bestellung_laden(new QPushButton(QStringLiteral("Bestellung öffnen")))
    , Picture_WE_Artikelpositionen(new QFrame)
    , Tabelle_Ergebnis(new forms::ListView)
    , Text_schnellfilter(new QLineEdit)
    , lbl_WE_Anzahl_Gesamt(new QLabel(QStringLiteral("0")))
    , cmd_WE_Bestellung_schliessen(new QPushButton(QStringLiteral("schliessen")))
    , txt_WE_EAN(new QLineEdit)
    , txt_WE_MENGE(new QLineEdit(QStringLiteral("1")))
    , txt_EK(new QLineEdit)
    , Combo_Lager_Auswahl(new forms::ComboBox)
    , lbl_alt_Hauptbestand(new QLabel(QStringLiteral("-")))
    , lbl_alt_EK(new QLabel(QStringLiteral("-")))
    , Check_barcode_druck(new QCheckBox(QStringLiteral("Etikett drucken")))
    , cmd_WE_EAN_pruefen(new QPushButton(QStringLiteral("an Lager verbuchen")))
    , cmd_WE_EAN_loeschen(new QPushButton(QStringLiteral("nicht lieferbar")))
    , lbl_We_buchung_Status(new QLabel(QStringLiteral("Info")))
    , info2(new QLabel(QStringLiteral("-")))
    , cmd_wareneingaenge_anzeigen(
          new QPushButton(QStringLiteral("abgeschlossene Wareneingänge anzeigen")))
    , Command_Artikel_Bestaende_buchen(
          new QPushButton(QStringLiteral("Artikel ohne Bestellung einbuchen")))
{
    setWindowTitle(QStringLiteral("Bestellung"));
    resize(forms::twips(15000), forms::twips(9200));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 120, 14700, 8500));
    auto *erfassung = new QWidget;
    auto *senden = new QWidget;
    auto *eingang = new QWidget;
    SSTab1->addTab(erfassung, QStringLiteral("neue Bestellung erfassen"));
    SSTab1->addTab(senden, QStringLiteral("Erfasste Bestellungen senden"));
    SSTab1->addTab(eingang, QStringLiteral("Wareneingang"));
    aufbauen_erfassung(erfassung);
    aufbauen_senden(senden);
    aufbauen_wareneingang(eingang);
    // The bound grids show the query's columns from column 0, as a data grid does.
    for (forms::FlexGrid *g : {DataGrid_Bestellung_Liste1, MSHFlexGrid2, DataGrid_WE_Liste})
        g->setFixedCols(0);
    verdrahten();
    verdrahten_wareneingang();
    // The scanner types into the EAN box (the article number's when that is chosen); the boxes
    // of the article being entered keep it. Owned by the window; its searches find it there.
    new Public::Scaneingabe(
        *this, [this] { return txtFields(Option_Art_nr_EAN_Eingabe_wahl(0)->isChecked() ? 4 : 5); },
        [this](const QWidget *feld) {
            for (int i : {2, 3, 4, 5})
                if (feld == txtFields(i))
                    return true;
            return false;
        });
}

void Bestellung::aufbauen_erfassung(QWidget *s)
{
    bs_label(s, QStringLiteral("Neue Bestellung / Bestellauftrag erstellen"), 120, 120, 6000, true);
    bs_label(s, QStringLiteral("Bei welchem Lieferant soll bestellt werden?"), 120, 480, 4200);
    bs_platz(lbl_Bestellung_Lieferant, s, QStringLiteral("lbl_Bestellung_Lieferant"), 4380, 480,
             1740, 255);
    bs_platz(lbl_Bestellung_Lieferant_ID, s, QStringLiteral("lbl_Bestellung_Lieferant_ID"), 6180,
             480, 600, 255);
    bs_platz(Cmd_Auswahl_Lieferant, s, QStringLiteral("Cmd_Auswahl_Lieferant"), 6840, 420, 1800,
             375);
    Cmd_Auswahl_Lieferant->setToolTip(QStringLiteral("Lieferant wählen..."));
    QLabel *hinweis =
        bs_label(s,
                 QStringLiteral("Nach der Auswahl eines Lieferanten können dieser Bestellung "
                                "Artikel hinzugefügt werden."),
                 120, 840, 8500);
    Q_UNUSED(hinweis);

    bs_label(s, QStringLiteral("einzelne Artikel manuell auswählen"), 120, 1140, 4000, true);
    auto *ean = new QRadioButton(QStringLiteral("EAN"), s);
    ean->setGeometry(forms::twipsRect(120, 1440, 1000, 255));
    ean->setChecked(true);
    Option_Art_nr_EAN_Eingabe_wahl.add(0, ean);
    auto *nr = new QRadioButton(QStringLiteral("Artikel-Nr."), s);
    nr->setGeometry(forms::twipsRect(1200, 1440, 1400, 255));
    Option_Art_nr_EAN_Eingabe_wahl.add(1, nr);
    bs_label(s, QStringLiteral("Artikel ID"), 2700, 1440, 900);
    bs_platz(lbl_Artikel_ID, s, QStringLiteral("lbl_Artikel_ID"), 3660, 1440, 900, 255);

    bs_label(s, QStringLiteral("Artikel Bezeichnung"), 2700, 1740, 3000);
    bs_label(s, QStringLiteral("Menge"), 5820, 1740, 900);
    const struct
    {
        int index, links, breite;
        const char *tipp;
    } felder[] = {
        {4, 120, 2460, "EAN Code eingeben..."},
        {5, 120, 2460, "Artikel Nr. eingeben..."},
        {2, 2700, 3000, ""},
        {3, 5820, 900, "Eingabe der Menge. [RETURN] Taste übernimmt den Artikel in die Bestellung"},
    };
    for (const auto &f : felder) {
        auto *feld = new QLineEdit(s);
        feld->setGeometry(forms::twipsRect(f.links, 2010, f.breite, 315));
        feld->setToolTip(QString::fromUtf8(f.tipp));
        txtFields.add(f.index, feld);
    }
    txtFields(5)->hide();
    txtFields(3)->setText(QStringLiteral("1"));
    bs_platz(Cmd_Auswahl_Artikel, s, QStringLiteral("Cmd_Auswahl_Artikel"), 6840, 1980, 1800, 375);
    Cmd_Auswahl_Artikel->setToolTip(QStringLiteral("Artikel wählen..."));
    bs_platz(cmd_naechster_Artikel, s, QStringLiteral("cmd_naechster_Artikel"), 6840, 2400, 1800,
             375);
    cmd_naechster_Artikel->setToolTip(
        QStringLiteral("Artikel jetzt in die Bestellung mit übernehmen"));

    bs_label(s, QStringLiteral("Bestellpositionen"), 120, 2460, 3000, true);
    bs_platz(MSHFlexGrid1, s, QStringLiteral("MSHFlexGrid1"), 120, 2820, 8520, 4260);
    bs_platz(cmd_artikel_loeschen, s, QStringLiteral("cmd_artikel_loeschen"), 120, 7200, 1800, 375);
    cmd_artikel_loeschen->setToolTip(QStringLiteral("Aktuelle Bestellposition löschen"));
    bs_label(s, QStringLiteral("Status"), 2100, 7260, 700);
    bs_platz(lbl_Bestellung_STATUS, s, QStringLiteral("lbl_Bestellung_STATUS"), 2820, 7260, 1200,
             255);
    bs_platz(cmd_neu_DS, s, QStringLiteral("cmd_neu_DS"), 4200, 7200, 1600, 375);
    bs_platz(cmd_SPEICHERN, s, QStringLiteral("cmd_SPEICHERN"), 5880, 7200, 2760, 375);
    cmd_SPEICHERN->setToolTip(QStringLiteral(
        "Nach Speichern der Bestellung können die Aufträge unter ERFASSTE BESTELLUNGEN an den "
        "Lieferanten gesendet bzw. gedruckt/gesendet werden und anschließend im Wareneingang  "
        "nach Erhalt der Ware die Artikel an das Lager gebucht werden."));
    bs_platz(cmd_bearbeiten_ABBRUCH, s, QStringLiteral("cmd_bearbeiten_ABBRUCH"), 120, 7620, 1800,
             375);

    // The reorder queue.
    constexpr int x = 8760;
    bs_label(s, QStringLiteral("angeforderte Artikel (aus Verkauf) der Bestellung hinzufügen"), x,
             120, 5760, true);
    bs_label(s, QStringLiteral("Liste der vorgemerkten Artikel Filtern:"), x, 420, 5760);
    bs_label(s, QStringLiteral("Artikel finden mit:"), x, 720, 1900);
    bs_platz(COmbo_Bestell_Warteschlange_Filter, s,
             QStringLiteral("COmbo_Bestell_Warteschlange_Filter"), x + 1920, 690, 1900, 315);
    for (const QString &sp : bestellung::warteschlange_suchspalten())
        COmbo_Bestell_Warteschlange_Filter->AddItem(sp);
    COmbo_Bestell_Warteschlange_Filter->setEditable(true);
    COmbo_Bestell_Warteschlange_Filter->setEditText(QStringLiteral("EAN"));
    bs_platz(text_Bestell_Warteschlange_Filter, s,
             QStringLiteral("text_Bestell_Warteschlange_Filter"), x + 3880, 690, 1880, 315);
    text_Bestell_Warteschlange_Filter->setToolTip(QStringLiteral("Suchwort"));
    bs_label(s, QStringLiteral("Lieferant, welche Artikel liefern:"), x, 1080, 3000);
    bs_platz(COmbo_Bestell_Warteschlange_Filter_Lieferant, s,
             QStringLiteral("COmbo_Bestell_Warteschlange_Filter_Lieferant"), x + 3040, 1050, 1200,
             315);
    for (const QString &sp : bestellung::warteschlange_lieferantenspalten())
        COmbo_Bestell_Warteschlange_Filter_Lieferant->AddItem(sp);
    COmbo_Bestell_Warteschlange_Filter_Lieferant->setEditable(true);
    COmbo_Bestell_Warteschlange_Filter_Lieferant->setEditText(QStringLiteral("Lieferant1"));
    bs_platz(text_Bestell_Warteschlange_Filter_Lieferant, s,
             QStringLiteral("text_Bestell_Warteschlange_Filter_Lieferant"), x + 4300, 1050, 1460,
             315);
    text_Bestell_Warteschlange_Filter_Lieferant->setToolTip(QStringLiteral("Suchwort"));
    bs_label(s, QStringLiteral("Artikel soll bestellt werden bei Lieferant:"), x, 1440, 4000);
    bs_platz(Text_Wunsch_Lieferant, s, QStringLiteral("Text_Wunsch_Lieferant"), x + 4040, 1410,
             1720, 315);
    bs_label(s, QStringLiteral("Bestellvorschlag ausgelöst durch:"), x, 1800, 3000);
    bs_platz(Combo_Wunsch_MA, s, QStringLiteral("Combo_Wunsch_MA"), x + 3040, 1770, 1200, 315);
    Combo_Wunsch_MA->AddItem(QStringLiteral("Mitarbeiter"));
    Combo_Wunsch_MA->setEditable(true);
    Combo_Wunsch_MA->setEditText(QStringLiteral("Mitarbeiter"));
    bs_platz(Text_Wunsch_MA, s, QStringLiteral("Text_Wunsch_MA"), x + 4300, 1770, 1460, 315);
    Text_Wunsch_MA->setToolTip(QStringLiteral("Suchwort"));
    bs_platz(cmd_zeige_Bestell_Warteschlange, s, QStringLiteral("cmd_zeige_Bestell_Warteschlange"),
             x, 2160, 5760, 375);
    bs_platz(grid_warteschlange, s, QStringLiteral("grid_warteschlange"), x, 2580, 5760, 4500);
    const struct
    {
        const char *titel;
        int breite;
    } spalten[] = {{"ID", 0},
                   {"ARTIKEL_ID", 0},
                   {"Menge", 800},
                   {"EAN", 1300},
                   {"Artikel-Nr.", 1100},
                   {"Artikel Bezeichnung", 2200},
                   {"angefordert am", 1600},
                   {"MA", 1200}};
    for (const auto &sp : spalten)
        grid_warteschlange->ColumnHeaders.Add(QString::fromUtf8(sp.titel), sp.breite);
    bs_platz(cmd_uebernehme_Warteschlange_Art_in_Bestellung, s,
             QStringLiteral("cmd_uebernehme_Warteschlange_Art_in_Bestellung"), x, 7200, 600, 375);
    cmd_uebernehme_Warteschlange_Art_in_Bestellung->setToolTip(
        QStringLiteral("markierten Artikel in aktuelle Bestellung aufnehmen"));
    bs_platz(cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung, s,
             QStringLiteral("cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung"), x + 660, 7200,
             600, 375);
    cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung->setToolTip(
        QStringLiteral("alle Artikel in aktuelle Bestellung aufnehmen"));
    bs_platz(cmd_loesche_Bestell_Warteschlange, s,
             QStringLiteral("cmd_loesche_Bestell_Warteschlange"), x + 1320, 7200, 1100, 375);
    cmd_loesche_Bestell_Warteschlange->setToolTip(
        QStringLiteral("aktuellen Artikel aus der Warteschlange für angeforderte Artikel löschen"));
    bs_platz(cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN, s,
             QStringLiteral("cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN"), x + 2480, 7200,
             1100, 375);
    cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN->setToolTip(
        QStringLiteral("Gesamte Warteschlange für angeforderte Artikel löschen"));
    bs_platz(Check_automatisch_Warteschlnage_leeren, s,
             QStringLiteral("Check_automatisch_Warteschlnage_leeren"), x, 7640, 5760, 300);
}

void Bestellung::aufbauen_senden(QWidget *s)
{
    bs_platz(Tab_Bestellung_Auswahl, s, QStringLiteral("Tab_Bestellung_Auswahl"), 120, 120, 9000,
             360);
    Tab_Bestellung_Auswahl->addTab(QStringLiteral("Offen (fertig erfasste Bestellung senden)"));
    Tab_Bestellung_Auswahl->addTab(QStringLiteral("Gesendet"));
    Tab_Bestellung_Auswahl->addTab(QStringLiteral("Alle"));
    Tab_Bestellung_Auswahl->setToolTip(
        QStringLiteral("Bereits erfasste bestellaufträge können hier geprüft und anschließend "
                       "gesendet bzw. weitergeleitet werden (Drucker,Mail, CSV Ausgabe)."));
    bs_label(s, QStringLiteral("Suche nach Bestellung Nr.:"), 120, 570, 2100);
    bs_platz(txt_suche_Bestellung_Nr, s, QStringLiteral("txt_suche_Bestellung_Nr"), 2280, 540, 1200,
             315);
    txt_suche_Bestellung_Nr->setToolTip(
        QStringLiteral("Bestellung Nummer eingeben+[Return] um eine bestimmte Bestellung zu "
                       "suchen. "));
    bs_label(s, QStringLiteral("Anzahl Bestellaufträge"), 3600, 570, 1800);
    bs_platz(lbl_Anzahl_Bestellauftraege, s, QStringLiteral("lbl_Anzahl_Bestellauftraege"), 5400,
             570, 600, 255);
    bs_platz(DataGrid_Bestellung_Liste1, s, QStringLiteral("DataGrid_Bestellung_Liste1"), 120, 960,
             5640, 6120);
    DataGrid_Bestellung_Liste1->setToolTip(
        QStringLiteral("Tipp: Doppelklick mit Maus um Bestellauftrag zu öffnen um erfasste "
                       "Artikel nochmal prüfen und dann den Auftrag senden...."));
    bs_platz(Cmd_Bestellung_zeigen, s, QStringLiteral("Cmd_Bestellung_zeigen"), 120, 7200, 1300,
             375);
    Cmd_Bestellung_zeigen->setToolTip(
        QStringLiteral("Bestellauftrag öffnen  um erfasste Artikel nochmal zu prüfen und dann den "
                       "Auftrag senden."));
    bs_platz(Cmd_Bestellung_schliessen, s, QStringLiteral("Cmd_Bestellung_schliessen"), 1500, 7200,
             1300, 375);
    bs_platz(cmd_loesche_DS, s, QStringLiteral("cmd_loesche_DS"), 2880, 7200, 2880, 375);

    constexpr int x = 5880;
    bs_label(s, QStringLiteral("Artikel Suche in aktueller Bestellung:"), x, 570, 3000);
    bs_platz(Combo_suche_in_Spalte, s, QStringLiteral("Combo_suche_in_Spalte"), x + 3060, 540, 2200,
             315);
    Combo_suche_in_Spalte->setEditable(true);
    bs_platz(txt_suche_Artikel_in_akt_Bestellung, s,
             QStringLiteral("txt_suche_Artikel_in_akt_Bestellung"), x + 5320, 540, 3280, 315);
    txt_suche_Artikel_in_akt_Bestellung->setToolTip(
        QStringLiteral("Suchbegriff eingeben+[RETURN] um die aktuelle Bestellung nach zu "
                       "Filtern"));
    bs_platz(MSHFlexGrid2, s, QStringLiteral("MSHFlexGrid2"), x, 960, 8600, 5700);
    bs_label(s, QStringLiteral("Artikelmenge:"), x, 6780, 1300);
    bs_platz(lbl_Anzahl_Artikel, s, QStringLiteral("lbl_Anzahl_Artikel"), x + 1320, 6780, 1200,
             255);
    bs_label(s, QStringLiteral("Einkaufswert:"), x + 2640, 6780, 1300);
    bs_platz(lbl_Summe_Einkaufswert, s, QStringLiteral("lbl_Summe_Einkaufswert"), x + 3960, 6780,
             1500, 255);
    bs_platz(cmd_bearbeite_DS, s, QStringLiteral("cmd_bearbeite_DS"), x, 7200, 1100, 375);
    bs_platz(Cmd_Bestellung_aktuellen_artikel_loeschen, s,
             QStringLiteral("Cmd_Bestellung_aktuellen_artikel_loeschen"), x + 1160, 7200, 1700,
             375);
    bs_label(s, QStringLiteral("Bestellung senden:"), x + 2980, 7260, 1600);
    bs_platz(Combo_best_send, s, QStringLiteral("Combo_best_send"), x + 4600, 7230, 2960, 315);
    for (const char *a : {"senden", "anzeigen", "Direktdruck", "per E-Mail senden",
                          "speichern unter...", "in Dokument Ablage speichern"})
        Combo_best_send->AddItem(QString::fromUtf8(a));
    Combo_best_send->setListIndex(0);
    bs_platz(cmd_best_send, s, QStringLiteral("cmd_best_send"), x + 7640, 7200, 960, 375);
}

void Bestellung::aufbauen_wareneingang(QWidget *s)
{
    bs_platz(Picture_WE_Bestell_Liste, s, QStringLiteral("Picture_WE_Bestell_Liste"), 120, 120,
             8400, 7800);
    QWidget *l = Picture_WE_Bestell_Liste;
    bs_label(l, QStringLiteral("Gesendete Bestellungen"), 0, 0, 4000, true);
    QLabel *erklaerung =
        bs_label(l,
                 QStringLiteral("Wareneingang: gesendete Bestellungen abarbeiten oder Artikel ohne "
                                "Bestellung einfach einbuchen."),
                 0, 300, 8400);
    Q_UNUSED(erklaerung);
    bs_platz(DataGrid_WE_Liste, l, QStringLiteral("DataGrid_WE_Liste"), 0, 660, 8400, 6600);
    bs_platz(cmd_WE_Bestellung_laden, l, QStringLiteral("cmd_WE_Bestellung_laden"), 0, 7380, 2000,
             375);

    bs_platz(Picture_WE_Artikelpositionen, s, QStringLiteral("Picture_WE_Artikelpositionen"), 120,
             120, 8400, 7800);
    QWidget *p = Picture_WE_Artikelpositionen;
    bs_label(p, QStringLiteral("Suche:"), 0, 30, 600);
    bs_platz(Text_schnellfilter, p, QStringLiteral("Text_schnellfilter"), 660, 0, 2800, 315);
    Text_schnellfilter->setToolTip(
        QStringLiteral("Suche nach Artikelbezeichnung in aktueller Bestellung. [RETURN] drücken "
                       "um Suche zu starten..."));
    bs_label(p, QStringLiteral("noch nicht eingebucht:"), 3600, 30, 1800);
    bs_platz(lbl_WE_Anzahl_Gesamt, p, QStringLiteral("lbl_WE_Anzahl_Gesamt"), 5420, 30, 800, 255);
    bs_platz(cmd_WE_Bestellung_schliessen, p, QStringLiteral("cmd_WE_Bestellung_schliessen"), 6800,
             0, 1600, 375);
    bs_platz(Tabelle_Ergebnis, p, QStringLiteral("Tabelle_Ergebnis"), 0, 480, 8400, 7300);
    Tabelle_Ergebnis->setToolTip(
        QStringLiteral("Doppelklick um Mege 1 des markierten Artikel direkt einzubuchen..."));
    const struct
    {
        const char *titel;
        int breite;
    } spalten[] = {{"Menge", 900},        {"EAN", 1500},  {"Artikel Nr", 1300},
                   {"Artikel Bez", 2900}, {"EK", 800},    {"MwSt %", 800},
                   {"Art.ID", 0},         {"Best.ID", 0}, {"Lieferant", 0}};
    for (const auto &sp : spalten)
        Tabelle_Ergebnis->ColumnHeaders.Add(QString::fromUtf8(sp.titel), sp.breite);

    constexpr int x = 8700;
    bs_label(s, QStringLiteral("Artikel einbuchen"), x, 120, 4000, true);
    bs_label(s, QStringLiteral("EAN/Artikel Nr"), x, 420, 2600);
    bs_platz(txt_WE_EAN, s, QStringLiteral("txt_WE_EAN"), x, 675, 2600, 315);
    txt_WE_EAN->setToolTip(QStringLiteral("Hier bitte Artikel EAN Code oder Artikel Nr. eingeben "
                                          "bzw. scannen..."));
    bs_label(s, QStringLiteral("Menge"), x + 2700, 420, 900);
    bs_platz(txt_WE_MENGE, s, QStringLiteral("txt_WE_MENGE"), x + 2700, 675, 900, 315);
    bs_label(s, QStringLiteral("Einzel Einkaufspreis für diesen Artikel?"), x, 1080, 5700);
    bs_platz(txt_EK, s, QStringLiteral("txt_EK"), x, 1335, 1500, 315);
    bs_label(s, QStringLiteral("In welches Lager soll der Artikel eingebucht werden?"), x, 1740,
             5700);
    bs_platz(Combo_Lager_Auswahl, s, QStringLiteral("Combo_Lager_Auswahl"), x, 1995, 2600, 315);
    Combo_Lager_Auswahl->setEditable(false);
    bs_label(s, QStringLiteral("aktueller Hauptbestand:"), x, 2430, 2300);
    bs_platz(lbl_alt_Hauptbestand, s, QStringLiteral("lbl_alt_Hauptbestand"), x + 2340, 2430, 1500,
             255);
    bs_label(s, QStringLiteral("bisheriger EK Durchschnitt:"), x, 2730, 2300);
    bs_platz(lbl_alt_EK, s, QStringLiteral("lbl_alt_EK"), x + 2340, 2730, 1500, 255);
    bs_platz(Check_barcode_druck, s, QStringLiteral("Check_barcode_druck"), x, 3060, 2400, 300);
    Check_barcode_druck->setToolTip(
        QStringLiteral("Nach Bestandserhöhung im lager automatisch ein Etikett drucken"));
    bs_platz(cmd_WE_EAN_pruefen, s, QStringLiteral("cmd_WE_EAN_pruefen"), x, 3420, 2600, 375);
    bs_platz(cmd_WE_EAN_loeschen, s, QStringLiteral("cmd_WE_EAN_loeschen"), x + 2700, 3420, 2000,
             375);
    bs_platz(lbl_We_buchung_Status, s, QStringLiteral("lbl_We_buchung_Status"), x, 3900, 5760, 640);
    lbl_We_buchung_Status->setWordWrap(true);
    lbl_We_buchung_Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bs_platz(info2, s, QStringLiteral("info2"), x, 4600, 5760, 640);
    info2->setWordWrap(true);
    info2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bs_label(s, QStringLiteral("Einfaches Einbuchen"), x, 5400, 4000, true);
    QLabel *einfach = bs_label(
        s,
        QStringLiteral("Wenn keine Artikelbestellungen erfasst und gesendet werden, können die "
                       "Bestände hier auch über diesen vereinfachten Weg zugebucht werden."),
        x, 5700, 5760);
    einfach->setWordWrap(true);
    einfach->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    einfach->setGeometry(forms::twipsRect(x, 5700, 5760, 900));
    bs_platz(Command_Artikel_Bestaende_buchen, s,
             QStringLiteral("Command_Artikel_Bestaende_buchen"), x, 6660, 4000, 375);
    bs_platz(cmd_wareneingaenge_anzeigen, s, QStringLiteral("cmd_wareneingaenge_anzeigen"), x, 7140,
             4000, 375);
}

void Bestellung::verdrahten()
{
    forms::onClick(SSTab1, this, [this] { SSTab1_Click(); });
    Option_Art_nr_EAN_Eingabe_wahl.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Art_nr_EAN_Eingabe_wahl_Click(index);
    });
    txtFields.on(&QLineEdit::returnPressed, this, [this](int index) { eingabefeld_enter(index); });
    forms::onClick(Cmd_Auswahl_Lieferant, this, [this] { Cmd_Auswahl_Lieferant_Click(); });
    forms::onClick(Cmd_Auswahl_Artikel, this, [this] { Cmd_Auswahl_Artikel_Click(); });
    forms::onClick(cmd_naechster_Artikel, this, [this] { cmd_naechster_Artikel_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });

    // Every change of a queue filter reloads the queue at once.
    const auto neu_laden = [this] {
        cmd_zeige_Bestell_Warteschlange_Click();
    };
    forms::onClick(cmd_zeige_Bestell_Warteschlange, this, neu_laden);
    for (QLineEdit *e :
         {text_Bestell_Warteschlange_Filter, text_Bestell_Warteschlange_Filter_Lieferant,
          Text_Wunsch_Lieferant, Text_Wunsch_MA})
        forms::onChange(e, this, neu_laden);
    for (forms::ComboBox *c : {COmbo_Bestell_Warteschlange_Filter,
                               COmbo_Bestell_Warteschlange_Filter_Lieferant, Combo_Wunsch_MA})
        forms::onClick(c, this, neu_laden);
    forms::on(grid_warteschlange, &forms::ListView::DblClick, this,
              [this] { grid_warteschlange_DblClick(); });
    forms::onClick(cmd_uebernehme_Warteschlange_Art_in_Bestellung, this,
                   [this] { cmd_uebernehme_Warteschlange_Art_in_Bestellung_Click(); });
    forms::onClick(cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung, this,
                   [this] { cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung_Click(); });
    forms::onClick(cmd_loesche_Bestell_Warteschlange, this,
                   [this] { cmd_loesche_Bestell_Warteschlange_Click(); });
    forms::onClick(cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN, this,
                   [this] { cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN_Click(); });
    forms::onClick(Check_automatisch_Warteschlnage_leeren, this, [this] {
        Public::config_ini_schreiben(
            bs_sektion, QStringLiteral("Check_automatisch_Warteschlnage_leeren"),
            Check_automatisch_Warteschlnage_leeren->isChecked() ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
    });

    forms::on(Tab_Bestellung_Auswahl, &QTabBar::currentChanged, this,
              [this] { bestellliste_laden(); });
    forms::on(txt_suche_Bestellung_Nr, &QLineEdit::returnPressed, this,
              [this] { bestellliste_laden(); });
    forms::on(DataGrid_Bestellung_Liste1, &forms::FlexGrid::RowColChange, this,
              [this] { bestellung_waehlen(); });
    forms::onClick(Cmd_Bestellung_zeigen, this, [this] { Cmd_Bestellung_zeigen_Click(); });
    forms::on(DataGrid_Bestellung_Liste1, &forms::FlexGrid::DblClick, this,
              [this] { bestellung_waehlen(); });
    forms::on(txt_suche_Artikel_in_akt_Bestellung, &QLineEdit::returnPressed, this,
              [this] { Cmd_Bestellung_zeigen_Click(); });
    forms::onClick(Combo_suche_in_Spalte, this, [this] { Cmd_Bestellung_zeigen_Click(); });
    forms::on(MSHFlexGrid2, &forms::FlexGrid::KeyDown, this, [this](int &taste, int) {
        if (taste == forms::vbKeyDelete) {
            taste = 0;
            Cmd_Bestellung_aktuellen_artikel_loeschen_Click();
        }
    });
    forms::onClick(Cmd_Bestellung_schliessen, this, [this] { Cmd_Bestellung_schliessen_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(Cmd_Bestellung_aktuellen_artikel_loeschen, this,
                   [this] { Cmd_Bestellung_aktuellen_artikel_loeschen_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_best_send, this, [this] { cmd_best_send_Click(); });
}

void Bestellung::Form_Load()
{
    if (einkauf::umgebung().taskmanager)
        einkauf::umgebung().taskmanager(fenstername);
    resize(forms::twips(15000), forms::twips(9200));
    move(0, 0);
    bestellpositionen_initialisieren();
    SSTab1->setCurrentIndex(0);
    Picture_WE_Bestell_Liste->show();
    Picture_WE_Artikelpositionen->hide();
    we_offen_ = false;
    DATENSATZ_STATUS = bs_ruhe;
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    Cmd_Bestellung_schliessen->setEnabled(false);
    Cmd_Bestellung_aktuellen_artikel_loeschen->hide();
    Combo_best_send->setEnabled(false);
    cmd_best_send->setEnabled(false);
    cmd_WE_Bestellung_schliessen->setEnabled(false);
    cmd_zeige_Bestell_Warteschlange_Click();
    // The stores that exist; a line chosen shows its article's main store.
    Public::lager_liste_laden(*Combo_Lager_Auswahl);
    const auto wert = [](const char *schluessel) {
        return Bestellung_Tools::zahl(
            Public::config_ini_lesen(bs_sektion, QString::fromUtf8(schluessel)));
    };
    Check_automatisch_Warteschlnage_leeren->setChecked(
        wert("Check_automatisch_Warteschlnage_leeren") == 1);
    // Without the label window the box is off and keeps the stored choice.
    Check_barcode_druck->setEnabled(static_cast<bool>(artikel::etikettdruck()));
    Check_barcode_druck->setChecked(Check_barcode_druck->isEnabled()
                                    && wert("Check_barcode_druck") == 1);
    if (wert("Option_Art_nr_EAN_Eingabe_wahl") == 1)
        Option_Art_nr_EAN_Eingabe_wahl(1)->setChecked(true);
    Combo_suche_in_Spalte->Clear();
    for (const QString &sp : bs_artikelspalten())
        Combo_suche_in_Spalte->AddItem(sp);
    Combo_suche_in_Spalte->setListIndex(bs_artikelspalten().indexOf("Artikel_Bezeichnung"));
    Lieferantensuche::empfaenger()[fenstername] = [this](qint64 id, const QString &name) {
        lbl_Bestellung_Lieferant_ID->setText(QString::number(id));
        lbl_Bestellung_Lieferant->setText(name);
    };
    artikelsuche::umgebung().bestellung = [this]() -> artikelsuche::Bestellempfaenger * {
        return this;
    };
}

void Bestellung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    const QRect r = SSTab1->geometry();
    const int breite = event->size().width() - r.left() - forms::twips(150);
    const int hoehe = event->size().height() - r.top() - forms::twips(520);
    if (breite > 0 && hoehe > 0)
        SSTab1->resize(breite, hoehe);
}

void Bestellung::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (Check_barcode_druck->isEnabled())
        Public::config_ini_schreiben(bs_sektion, QStringLiteral("Check_barcode_druck"),
                                     Check_barcode_druck->isChecked() ? QStringLiteral("1")
                                                                      : QStringLiteral("0"));
    Public::config_ini_schreiben(
        bs_sektion, QStringLiteral("Option_Art_nr_EAN_Eingabe_wahl"),
        Option_Art_nr_EAN_Eingabe_wahl(0)->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    DATENSATZ_STATUS = bs_ruhe;
    Public::fenster_position_speichern(*this);
    Lieferantensuche::empfaenger().remove(fenstername);
    artikelsuche::umgebung().bestellung = nullptr;
    if (einkauf::umgebung().task_kill)
        einkauf::umgebung().task_kill(fenstername);
}

void Bestellung::SSTab1_Click()
{
    if (SSTab1->currentIndex() == 0) {
        cmd_zeige_Bestell_Warteschlange_Click();
    } else if (SSTab1->currentIndex() == 2) {
        wareneingang_liste_laden();
    } else {
        if (Tab_Bestellung_Auswahl->currentIndex() != 0)
            Tab_Bestellung_Auswahl->setCurrentIndex(0); // loads the list
        else
            bestellliste_laden();
    }
    lbl_We_buchung_Status->clear();
}

void Bestellung::Option_Art_nr_EAN_Eingabe_wahl_Click(int index)
{
    txtFields(5)->setVisible(index == 1);
    txtFields(4)->setVisible(index == 0);
    txtFields(index == 1 ? 4 : 5)->clear();
}

void Bestellung::eingabefeld_enter(int index)
{
    if (index == 3) {
        cmd_naechster_Artikel_Click();
        return;
    }
    // Description, EAN or article number: the article search, preset with the typed text.
    const QString spalte = index == 4 ? QStringLiteral("EAN")
        : index == 5                  ? QStringLiteral("Artikel_Nr")
                                      : QStringLiteral("Artikel_Bezeichnung");
    const QString text = txtFields(index)->text();
    ::Artikelsuche *suche = artikel::artikelsuche_laden(fenstername);
    if (!suche)
        return;
    suche->Show();
    suche->Combo_suche_in_Spalte->setListIndex(
        suche->Combo_suche_in_Spalte->findText(spalte, Qt::MatchExactly));
    suche->txt_Suchstring->setText(text);
}

// --- Record-window procedures -------------------------------------------------------------------

// They run over the indexes 0 to the element count of txtFields (4): the article-number field 5
// is left out, as it always was.
void Bestellung::Textfelder_sichern()
{
    Textfelder_Sicherung = QStringList(302);
    for (int i = 0; i <= txtFields.Count(); ++i)
        if (txtFields.exists(i))
            Textfelder_Sicherung[i] = txtFields(i)->text();
}

void Bestellung::Textfelder_wiederherstelen()
{
    if (Textfelder_Sicherung.isEmpty())
        return;
    for (int i = 0; i <= txtFields.Count(); ++i)
        if (txtFields.exists(i)) {
            txtFields(i)->setText(Textfelder_Sicherung[i]);
            Textfelder_Sicherung[i].clear();
        }
}

void Bestellung::textfelder_sperre_setzen()
{
    for (int i = 0; i <= txtFields.Count(); ++i)
        if (txtFields.exists(i))
            txtFields(i)->setReadOnly(true);
}

void Bestellung::textfelder_sperre_aufheben()
{
    for (int i = 0; i <= txtFields.Count(); ++i)
        if (txtFields.exists(i))
            txtFields(i)->setReadOnly(false);
}

void Bestellung::schaltflaechen_sperre_setzen()
{
    MSHFlexGrid2->setEnabled(true);
    cmd_naechster_Artikel->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_uebernehme_Warteschlange_Art_in_Bestellung->setEnabled(false);
    cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung->setEnabled(false);
    Cmd_Auswahl_Lieferant->setEnabled(false);
    Cmd_Auswahl_Artikel->setEnabled(false);
}

void Bestellung::schaltflaechen_sperre_aufheben()
{
    MSHFlexGrid2->setEnabled(false);
    cmd_naechster_Artikel->setEnabled(true);
    Cmd_Auswahl_Lieferant->setEnabled(true);
    Cmd_Auswahl_Artikel->setEnabled(true);
    cmd_uebernehme_Warteschlange_Art_in_Bestellung->setEnabled(true);
    cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung->setEnabled(true);
}

// --- Order entry ------------------------------------------------------------------------------

void Bestellung::bestellpositionen_initialisieren()
{
    MSHFlexGrid1->Clear();
    if (MSHFlexGrid1->Rows() < 1000)
        MSHFlexGrid1->setRows(1000);
    MSHFlexGrid1->setCols(6);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(1);
    MSHFlexGrid1->setTextMatrix(0, bs_spalte_menge, QStringLiteral("Menge"));
    MSHFlexGrid1->setTextMatrix(0, bs_spalte_ean, QStringLiteral("EAN"));
    MSHFlexGrid1->setTextMatrix(0, bs_spalte_nr, QStringLiteral("Artikel Nr."));
    MSHFlexGrid1->setTextMatrix(0, bs_spalte_bez, QStringLiteral("Artikel Bezeichnung"));
    MSHFlexGrid1->setColWidth(0, 0);
    MSHFlexGrid1->setColWidth(bs_spalte_id, 0);
    MSHFlexGrid1->setColWidth(bs_spalte_menge, 800);
    MSHFlexGrid1->setColWidth(bs_spalte_ean, 1500);
    MSHFlexGrid1->setColWidth(bs_spalte_nr, 1500);
    MSHFlexGrid1->setColWidth(
        bs_spalte_bez,
        std::max(0, static_cast<int>(MSHFlexGrid1->width() * forms::twipsPerPixel) - 1100));
}

void Bestellung::zeile_anfuegen(const QStringList &zellen)
{
    const int z = ++Anzahl_Positionen;
    for (int k = 0; k < zellen.size(); ++k)
        MSHFlexGrid1->setTextMatrix(z, bs_spalte_id + k, zellen[k]);
    if (Anzahl_Positionen > 17)
        MSHFlexGrid1->setTopRow(Anzahl_Positionen - 16);
}

void Bestellung::cmd_neu_DS_Click()
{
    DATENSATZ_STATUS = bs_neu;
    bearbeitete_bestellung_ = 0;
    Anzahl_Positionen = 0;
    bestellpositionen_initialisieren();
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_SPEICHERN->setEnabled(true);
    cmd_neu_DS->setEnabled(false);
    cmd_loesche_DS->setEnabled(false);
    cmd_bearbeite_DS->setEnabled(false);
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    Textfelder_sichern();
    for (const int i : {2, 4})
        txtFields(i)->clear();
    txtFields(3)->setText(QStringLiteral("1"));
    lbl_Bestellung_STATUS->setText(bestellung::status_offen);
    Cmd_Auswahl_Lieferant_Click();
    txtFields(4)->setFocus();
}

void Bestellung::cmd_bearbeite_DS_Click()
{
    // Changing works on the opened order of the first sub-tab, which is still "OFFEN".
    const qint64 nr = bs_zahl(Auswahl_Bestellung_Nr);
    if (nr <= 0 || Tab_Bestellung_Auswahl->currentIndex() != 0
        || Cmd_Bestellung_zeigen->isEnabled()) {
        forms::MsgBox(QStringLiteral("Bitte erst eine Bestellung auswählen, in dem Sie auf die "
                                     "gewünschte Bestellnummer klicken"),
                      forms::vbExclamation, QStringLiteral("Keine Bestellung ausgewählt!"));
        return;
    }
    QStringList lieferant;
    QVector<QStringList> zeilen;
    try {
        for (ado::Recordset rs = bs_abfrage(
                 QStringLiteral("SELECT Artikel_ID, Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                "Lieferant_ID, Lieferant FROM Bestellung WHERE Bestellung_Nr = ? "
                                "ORDER BY ID"),
                 {nr});
             !rs.Eof(); rs.MoveNext()) {
            zeilen.append({bs_text(rs.Fields(0).Value()), bs_menge(rs.Fields(1).Value()),
                           bs_text(rs.Fields(2).Value()), bs_text(rs.Fields(3).Value()),
                           bs_text(rs.Fields(4).Value())});
            lieferant = {bs_text(rs.Fields(5).Value()), bs_text(rs.Fields(6).Value())};
        }
    } catch (const ado::Error &) {
        return;
    }
    if (zeilen.isEmpty())
        return;
    DATENSATZ_STATUS = bs_bearbeiten;
    bearbeitete_bestellung_ = nr;
    cmd_bearbeite_DS->setEnabled(false);
    Anzahl_Positionen = 0;
    bestellpositionen_initialisieren();
    for (const QStringList &z : zeilen)
        zeile_anfuegen(z);
    lbl_Bestellung_Lieferant_ID->setText(lieferant.value(0));
    lbl_Bestellung_Lieferant->setText(lieferant.value(1));
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    Textfelder_sichern();
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_SPEICHERN->setEnabled(true);
    cmd_loesche_DS->setEnabled(false);
    cmd_neu_DS->setEnabled(false);
    SSTab1->setCurrentIndex(0);
}

void Bestellung::cmd_bearbeiten_ABBRUCH_Click()
{
    if (forms::MsgBox(QStringLiteral("Wollen Sie die aktuelle Bestellung verwerfen?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Abbruch"))
        != forms::vbYes)
        return;
    Textfelder_wiederherstelen();
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    cmd_SPEICHERN->setEnabled(false);
    cmd_loesche_DS->setEnabled(true);
    cmd_neu_DS->setEnabled(true);
    cmd_bearbeite_DS->setEnabled(true);
    DATENSATZ_STATUS = bs_ruhe;
    bearbeitete_bestellung_ = 0;
    Anzahl_Positionen = 0;
    bestellpositionen_initialisieren();
    MSHFlexGrid1->setTopRow(1);
}

void Bestellung::Cmd_Auswahl_Lieferant_Click()
{
    // The order gets the focus and the scanner back when the search ends.
    const Public::FokusRueckgabe rueckgabe;
    if (forms::isInstanceLoaded<Lieferantensuche>())
        forms::instance<Lieferantensuche>()->Unload();
    Lieferantensuche::UEBERGABE_VON_Fenster(fenstername);
    forms::instance<Lieferantensuche>()->Show(forms::vbModal);
    text_Bestell_Warteschlange_Filter_Lieferant->clear();
    if (bs_zahl(lbl_Bestellung_Lieferant_ID->text()) != 0) {
        text_Bestell_Warteschlange_Filter_Lieferant->setText(lbl_Bestellung_Lieferant->text());
        COmbo_Bestell_Warteschlange_Filter_Lieferant->setEditText(QStringLiteral("Lieferant1"));
    }
    cmd_zeige_Bestell_Warteschlange_Click();
}

void Bestellung::Cmd_Auswahl_Artikel_Click()
{
    if (bs_zahl(lbl_Bestellung_Lieferant_ID->text()) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Lieferant aus!"),
                      forms::vbExclamation, QStringLiteral("Fehler - kein Lieferant gewählt"));
        return;
    }
    if (forms::isInstanceLoaded<Artikelsuche>())
        forms::instance<Artikelsuche>()->Unload();
    auto *suche = forms::instance<Artikelsuche>();
    suche->UEBERGABE_VON_Fenster(fenstername);
    suche->Lieferant->setText(lbl_Bestellung_Lieferant->text());
    suche->Show(forms::vbModal);
    txtFields(3)->selectAll();
    txtFields(3)->setFocus();
}

void Bestellung::artikel_uebernehmen(int id, const QString &ean, const QString &artikel_nr,
                                     const QString &bezeichnung)
{
    lbl_Artikel_ID->setText(QString::number(id));
    txtFields(4)->setText(ean);
    txtFields(5)->setText(artikel_nr);
    txtFields(2)->setText(bezeichnung);
    txtFields(3)->selectAll();
    txtFields(3)->setFocus();
}

void Bestellung::cmd_naechster_Artikel_Click()
{
    if (bs_zahl(lbl_Artikel_ID->text()) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie erst einen gültigen Artikel aus der Liste "
                                     "aus!"),
                      forms::vbExclamation, QStringLiteral("Fehler - Kein Artikel ausgewählt"));
        return;
    }
    if (Anzahl_Positionen + 1 >= MSHFlexGrid1->Rows()) {
        forms::MsgBox(QStringLiteral("Eine Bestellung kann höchstens 999 Positionen enthalten. "
                                     "Bitte speichern Sie diese Bestellung und beginnen Sie eine "
                                     "neue."),
                      forms::vbExclamation, QStringLiteral("Bestellung voll"));
        return;
    }
    const auto menge = eingabe::zahl_oder_meldung(txtFields(3), QStringLiteral("Menge"),
                                                  QStringLiteral("Bestellung"));
    if (!menge)
        return;
    const auto feld = [this](int i) {
        return txtFields(i)->text().replace(QLatin1Char('\''), QStringLiteral("´"));
    };
    zeile_anfuegen({lbl_Artikel_ID->text(), posten::Dezimal::aus_currency(*menge).deutsch(),
                    feld(4), feld(5), feld(2)});
    lbl_Artikel_ID->setText(QStringLiteral("0"));
    for (const int i : {2, 4, 5})
        txtFields(i)->clear();
    txtFields(3)->setText(QStringLiteral("1"));
    txtFields(Option_Art_nr_EAN_Eingabe_wahl(0)->isChecked() ? 4 : 5)->setFocus();
    Cmd_Auswahl_Lieferant->setEnabled(false);
}

void Bestellung::cmd_artikel_loeschen_Click()
{
    const int z = MSHFlexGrid1->Row();
    if (z < 1 || z > Anzahl_Positionen)
        return;
    bool belegt = false;
    for (int k = 1; k <= 4; ++k)
        belegt = belegt || !MSHFlexGrid1->TextMatrix(z, k).isEmpty();
    if (!belegt)
        return;
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Position wieder gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen Bestätigen"))
        != forms::vbYes)
        return;
    MSHFlexGrid1->RemoveItem(z);
    MSHFlexGrid1->setRows(1000);
    --Anzahl_Positionen;
}

void Bestellung::cmd_SPEICHERN_Click()
{
    if (bs_zahl(lbl_Artikel_ID->text()) != 0)
        cmd_naechster_Artikel_Click();
    if (forms::isInstanceLoaded<Artikelsuche>())
        forms::instance<Artikelsuche>()->Hide();
    if (!Datensatz_speichern())
        return;
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    MSHFlexGrid1->setTopRow(1);
}

bool Bestellung::Datensatz_speichern()
{
    QVector<bestellung::Bestellzeile> zeilen;
    for (int z = 1; z <= Anzahl_Positionen; ++z) {
        // The cells hold what this window wrote ("2,5", "1000"); read exactly, never as 0.
        const QString text = MSHFlexGrid1->TextMatrix(z, bs_spalte_menge);
        const auto menge = eingabe::zahl_lesen(text);
        if (!menge) {
            forms::MsgBox(QStringLiteral("Die Menge der Position %1 (\"%2\") ist keine Zahl. Die "
                                         "Bestellung wurde nicht gespeichert.")
                              .arg(z)
                              .arg(text.trimmed()),
                          forms::vbExclamation, QStringLiteral("Bestellung speichern"));
            return false;
        }
        zeilen.append({bs_zahl(MSHFlexGrid1->TextMatrix(z, bs_spalte_id)),
                       posten::Dezimal::aus_currency(*menge),
                       MSHFlexGrid1->TextMatrix(z, bs_spalte_ean),
                       MSHFlexGrid1->TextMatrix(z, bs_spalte_nr),
                       MSHFlexGrid1->TextMatrix(z, bs_spalte_bez)});
    }
    const qint64 lieferant_id = bs_zahl(lbl_Bestellung_Lieferant_ID->text());
    const bestellung::Speicherung s = DATENSATZ_STATUS == bs_bearbeiten
        ? bestellung::bestellung_ersetzen(bearbeitete_bestellung_, lieferant_id,
                                          lbl_Bestellung_Lieferant->text(), zeilen)
        : bestellung::bestellung_speichern(lieferant_id, lbl_Bestellung_Lieferant->text(), zeilen);
    if (!s.ok()) {
        // The lines stay in the list, so that nothing typed is lost.
        forms::MsgBox(s.meldung, forms::vbExclamation, QStringLiteral("Bestellung speichern"));
        return false;
    }
    DATENSATZ_STATUS = bs_ruhe;
    bearbeitete_bestellung_ = 0;
    cmd_neu_DS->setEnabled(true);
    cmd_loesche_DS->setEnabled(true);
    cmd_bearbeite_DS->setEnabled(true);
    cmd_SPEICHERN->setEnabled(false);
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    Anzahl_Positionen = 0;
    bestellpositionen_initialisieren();
    return true;
}

// --- Reorder queue ----------------------------------------------------------------------------

void Bestellung::cmd_zeige_Bestell_Warteschlange_Click()
{
    grid_warteschlange->ListItems.Clear();
    bestellung::Warteschlangenfilter f;
    f.suchspalte = COmbo_Bestell_Warteschlange_Filter->currentText();
    f.suchwort = text_Bestell_Warteschlange_Filter->text();
    f.lieferantenspalte = COmbo_Bestell_Warteschlange_Filter_Lieferant->currentText();
    f.lieferant = text_Bestell_Warteschlange_Filter_Lieferant->text();
    f.nach_mitarbeiter = Combo_Wunsch_MA->currentText() == QLatin1String("Mitarbeiter");
    f.mitarbeiter = Text_Wunsch_MA->text();
    f.wunsch_lieferant = Text_Wunsch_Lieferant->text();
    QVariantList werte;
    const QString sql = bestellung::warteschlange_abfrage(f, werte);
    if (sql.isEmpty()) {
        Anzahl_Warteschlange = 0; // a column that is not in the list: nothing listed
        return;
    }
    try {
        int n = 0;
        for (ado::Recordset rs = bs_abfrage(sql, werte); !rs.Eof(); rs.MoveNext(), ++n) {
            forms::ListItem *i = grid_warteschlange->ListItems.Add(bs_text(rs.Fields(0).Value()));
            for (int k = 1; k <= 7; ++k) {
                const QVariant w = rs.Fields(k).Value();
                i->setSubItems(k,
                               k == 2 ? bs_menge(w)
                                   : k == 6 && !w.isNull() && w.canConvert<QDateTime>()
                                   ? text::dateTimeText(w.toDateTime())
                                   : bs_text(w));
            }
        }
        Anzahl_Warteschlange = n;
    } catch (const ado::Error &) {
        // The rows read so far stay; the failure is in the log.
    }
}

void Bestellung::cmd_uebernehme_Warteschlange_Art_in_Bestellung_Click()
{
    if (bs_zahl(lbl_Bestellung_Lieferant_ID->text()) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Lieferant aus!"),
                      forms::vbExclamation, QStringLiteral("Fehler - kein Lieferant gewählt"));
        return;
    }
    forms::ListItem *i = grid_warteschlange->SelectedItem();
    if (!i)
        return;
    lbl_Artikel_ID->setText(i->SubItems(1));
    txtFields(3)->setText(i->SubItems(2));
    txtFields(4)->setText(i->SubItems(3));
    txtFields(5)->setText(i->SubItems(4));
    txtFields(2)->setText(i->SubItems(5));
    if (Check_automatisch_Warteschlnage_leeren->isChecked()) {
        warteschlange_ohne_rueckfrage_ = true;
        cmd_loesche_Bestell_Warteschlange_Click();
    }
}

void Bestellung::grid_warteschlange_DblClick()
{
    if (!cmd_uebernehme_Warteschlange_Art_in_Bestellung->isEnabled())
        return;
    cmd_uebernehme_Warteschlange_Art_in_Bestellung_Click();
    cmd_naechster_Artikel_Click();
}

void Bestellung::cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung_Click()
{
    if (bs_zahl(lbl_Bestellung_Lieferant_ID->text()) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Lieferant aus!"),
                      forms::vbExclamation, QStringLiteral("Fehler - kein Lieferant gewählt"));
        return;
    }
    if (Anzahl_Warteschlange == 0)
        return;
    QVector<qint64> uebernommen;
    const int n = std::min(Anzahl_Warteschlange, grid_warteschlange->ListItems.Count());
    for (int k = 1; k <= n; ++k) {
        // The grid holds 999 lines; what does not fit stays in the queue.
        if (Anzahl_Positionen + 1 >= MSHFlexGrid1->Rows())
            break;
        forms::ListItem *i = grid_warteschlange->ListItems(k);
        zeile_anfuegen(
            {i->SubItems(1), i->SubItems(2), i->SubItems(3), i->SubItems(4), i->SubItems(5)});
        uebernommen << bs_zahl(i->Text());
    }
    if (Check_automatisch_Warteschlnage_leeren->isChecked()) {
        bestellung::warteschlange_loeschen(uebernommen);
        cmd_zeige_Bestell_Warteschlange_Click();
    }
    if (Anzahl_Positionen > 17)
        MSHFlexGrid1->setTopRow(Anzahl_Positionen - 16);
}

void Bestellung::cmd_loesche_Bestell_Warteschlange_Click()
{
    forms::ListItem *i = grid_warteschlange->SelectedItem();
    const qint64 id = i ? bs_zahl(i->Text()) : 0;
    const bool ohne_frage = std::exchange(warteschlange_ohne_rueckfrage_, false);
    if (id <= 0) {
        forms::MsgBox(QStringLiteral("Es sind keine Positionen zum löschen vorhanden"),
                      forms::vbInformation);
        return;
    }
    if (!ohne_frage
        && forms::MsgBox(QStringLiteral("Sollen der aktuell markierte angeforderte Artikel zur "
                                        "Nachbestellung gelöscht werden?"),
                         forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen Bestätigen"))
            != forms::vbYes)
        return;
    Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Bestellung_Warteschlange WHERE ID = ?"),
                                {id});
    cmd_zeige_Bestell_Warteschlange_Click();
}

void Bestellung::cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN_Click()
{
    if (forms::MsgBox(QStringLiteral("Sollen ALLE die zur Nachbestellung noch angeforderten "
                                     "Artikel gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen Bestätigen"))
        != forms::vbYes)
        return;
    bestellung::warteschlange_leeren();
    cmd_zeige_Bestell_Warteschlange_Click();
}

// --- Stored orders ----------------------------------------------------------------------------

void Bestellung::sendeknoepfe_zeigen()
{
    // Changing, deleting and sending belong to the orders not yet sent.
    const bool offen = Tab_Bestellung_Auswahl->currentIndex() == 0;
    for (QWidget *w : std::initializer_list<QWidget *> {cmd_bearbeite_DS, cmd_loesche_DS,
                                                        Combo_best_send, cmd_best_send})
        w->setVisible(offen);
}

void Bestellung::bestellliste_laden()
{
    Cmd_Bestellung_schliessen_Click();
    sendeknoepfe_zeigen();
    QString sql = QStringLiteral(
        "SELECT DISTINCT Bestellung.Bestellung_Nr AS BestellungNr, Lieferanten.ID AS LierantID, "
        "Lieferanten.Name AS Lieferant, Bestellung.Timestamp1 AS Erfassungsdatum FROM "
        "Bestellung, Lieferanten WHERE Bestellung.Lieferant_ID = Lieferanten.ID");
    QVariantList werte;
    const int reiter = Tab_Bestellung_Auswahl->currentIndex();
    if (reiter == 0) {
        Cmd_Bestellung_aktuellen_artikel_loeschen->show();
        sql += QStringLiteral(" AND STATUS = ?");
        werte << bestellung::status_offen;
    } else if (reiter == 1) {
        sql += QStringLiteral(" AND STATUS = ?");
        werte << bestellung::status_gesendet;
    }
    if (!txt_suche_Bestellung_Nr->text().isEmpty()) {
        sql += QStringLiteral(" AND Bestellung.Bestellung_Nr = ?");
        werte << text::Val(txt_suche_Bestellung_Nr->text());
    }
    sql += QStringLiteral(" ORDER BY Bestellung.Timestamp1 DESC");
    if (const int anzahl = bs_binden(DataGrid_Bestellung_Liste1, sql, werte); anzahl >= 0) {
        lbl_Anzahl_Bestellauftraege->setText(QString::number(anzahl));
        DataGrid_Bestellung_Liste1->setColWidth(0, 1300);
        DataGrid_Bestellung_Liste1->setColWidth(1, 0);
        DataGrid_Bestellung_Liste1->setColWidth(2, 2300);
        DataGrid_Bestellung_Liste1->setColWidth(3, 1900);
    }
}

void Bestellung::bestellung_waehlen()
{
    const int z = DataGrid_Bestellung_Liste1->Row();
    if (z < 1 || z >= DataGrid_Bestellung_Liste1->Rows())
        return;
    Auswahl_Bestellung_Nr = DataGrid_Bestellung_Liste1->TextMatrix(z, 0);
    Auswahl_Lieferant_ID = DataGrid_Bestellung_Liste1->TextMatrix(z, 1);
    Cmd_Bestellung_zeigen_Click();
}

void Bestellung::Cmd_Bestellung_zeigen_Click()
{
    const qint64 nr = bs_zahl(Auswahl_Bestellung_Nr);
    if (Auswahl_Bestellung_Nr.isEmpty() || Auswahl_Lieferant_ID.isEmpty() || nr <= 0)
        return;
    if (Tab_Bestellung_Auswahl->currentIndex() == 0)
        Cmd_Bestellung_aktuellen_artikel_loeschen->show();
    QString bedingung = QStringLiteral(" WHERE Bestellung.Bestellung_Nr = ?");
    QVariantList werte {nr};
    const QString wort = txt_suche_Artikel_in_akt_Bestellung->text();
    const QString spalte = Combo_suche_in_Spalte->currentText();
    if (!wort.isEmpty() && !spalte.isEmpty()) {
        // The column comes from a box the user can type into: only its list is accepted.
        if (!bs_artikelspalten().contains(spalte)) {
            forms::MsgBox(QStringLiteral("Bitte wählen Sie eine Spalte aus der Liste aus."),
                          forms::vbExclamation, QStringLiteral("Artikel Suche"));
            return;
        }
        bedingung += QStringLiteral(" AND Artikel.%1 LIKE ?").arg(spalte);
        werte << QString(QStringLiteral("%") + wort + QStringLiteral("%"));
    }
    const QString von =
        QStringLiteral(" FROM Bestellung LEFT JOIN Artikel ON Artikel.ID = Bestellung.Artikel_ID");
    Public::Fehlermeldung_aus = true;
    try {
        ado::Recordset summe = bs_abfrage(
            QStringLiteral("SELECT SUM(Bestellung.Menge), SUM(Artikel.EK * Bestellung.Menge)") + von
                + bedingung,
            werte);
        // The pieces as exact decimals, the value as money: two decimals, German form.
        const auto menge = text::Currency::fromVariant(summe.Fields(0).Value());
        const auto wert = text::Currency::fromVariant(summe.Fields(1).Value());
        lbl_Anzahl_Artikel->setText(
            posten::Dezimal::aus_currency(menge.value_or(text::Currency())).deutsch());
        lbl_Summe_Einkaufswert->setText(wert.value_or(text::Currency()).toGermanText(2));
    } catch (const ado::Error &) {
        // The labels keep what they showed.
    }
    Public::Fehlermeldung_aus = false;
    if (bs_binden(MSHFlexGrid2,
                  QStringLiteral("SELECT Bestellung.Menge, Bestellung.EAN, Bestellung.Artikel_Nr, "
                                 "Bestellung.Artikel_Bezeichnung, Artikel.EK, Artikel.MwSt_Satz, "
                                 "Bestellung.ID")
                      + von + bedingung
                      + QStringLiteral(" ORDER BY Bestellung.Artikel_Bezeichnung"),
                  werte)
        >= 0) {
        const int breiten[] = {1800, 2300, 2300, 4500, 1700, 1200, 0};
        for (int i = 0; i < 7 && i < MSHFlexGrid2->Cols(); ++i)
            MSHFlexGrid2->setColWidth(i, breiten[i]);
    }
    Cmd_Bestellung_zeigen->setEnabled(false);
    Cmd_Bestellung_schliessen->setEnabled(true);
    cmd_best_send->setEnabled(true);
    Combo_best_send->setEnabled(true);
    const int z = DataGrid_Bestellung_Liste1->Row();
    if (z < 1 || z >= DataGrid_Bestellung_Liste1->Rows()
        || text::Val(DataGrid_Bestellung_Liste1->TextMatrix(z, 0)) <= 0)
        forms::MsgBox(QStringLiteral("Bitte erst eine Bestellung auswählen, in dem Sie auf die "
                                     "gewünschte Bestellnummer klicken"),
                      forms::vbExclamation, QStringLiteral("Keine Bestellung ausgewählt!"));
}

void Bestellung::Cmd_Bestellung_schliessen_Click()
{
    cmd_best_send->setEnabled(false);
    Combo_best_send->setEnabled(false);
    Cmd_Bestellung_schliessen->setEnabled(false);
    Cmd_Bestellung_zeigen->setEnabled(true);
    Cmd_Bestellung_aktuellen_artikel_loeschen->hide();
}

void Bestellung::Cmd_Bestellung_aktuellen_artikel_loeschen_Click()
{
    if (Tab_Bestellung_Auswahl->currentIndex() != 0) {
        forms::MsgBox(QStringLiteral("Löschen einer Artikelposition ist nur bei noch nicht "
                                     "gesendeten Bestellaufträgen möglich!"),
                      forms::vbExclamation, QStringLiteral("Artikelposition löschen"));
        return;
    }
    const int z = MSHFlexGrid2->Row();
    if (z < 1 || z >= MSHFlexGrid2->Rows() || MSHFlexGrid2->Cols() < 7)
        return;
    const qint64 id = bs_zahl(MSHFlexGrid2->TextMatrix(z, 6));
    if (id == 0)
        return;
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Artikelposition aus der vorbereiteten "
                                     "Bestellung wieder gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion)
        != forms::vbYes)
        return;
    bestellung::zeile_loeschen(id);
    Cmd_Bestellung_zeigen_Click();
}

void Bestellung::cmd_loesche_DS_Click()
{
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Bestellung mit all ihren Artikelpositionen "
                                     "wirklich unwiederruflich gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    const int z = DataGrid_Bestellung_Liste1->Row();
    const qint64 nr = z >= 1 && z < DataGrid_Bestellung_Liste1->Rows()
        ? bs_zahl(DataGrid_Bestellung_Liste1->TextMatrix(z, 0))
        : 0;
    Auswahl_Bestellung_Nr = QString::number(nr);
    if (nr == 0) {
        forms::MsgBox(QStringLiteral("Es wurde keine Bestellung ausgewählt."), forms::vbExclamation,
                      QStringLiteral("Keine Daten zum löschen vorhanden..."));
        return;
    }
    bestellung::bestellung_loeschen(nr);
    MSHFlexGrid2->Clear();
    MSHFlexGrid2->setRows(1);
    if (Tab_Bestellung_Auswahl->currentIndex() != 0)
        Tab_Bestellung_Auswahl->setCurrentIndex(0); // loads the list
    else
        bestellliste_laden();
}

void Bestellung::cmd_best_send_Click()
{
    const qint64 nr = bs_zahl(Auswahl_Bestellung_Nr);
    if (nr <= 0)
        return;
    const QString aktion = Combo_best_send->currentText();
    if (aktion == QLatin1String("senden")) {
        if (bestellung::status_setzen(nr, bestellung::status_gesendet).isEmpty())
            forms::MsgBox(QStringLiteral("Bestellung wurde als gesendet markiert und kann nach "
                                         "Eintreffen der Waren in der Registirierkarte "
                                         "Wareneingang an das Lager verbucht werden."),
                          forms::vbInformation);
        return;
    }
    QString ordner, datei, art = QStringLiteral("Bestellung");
    QVariant nummer = nr, empfaenger = Auswahl_Lieferant_ID;
    const bool mail = aktion == QLatin1String("per E-Mail senden");
    if (mail) {
        // One mail path: the document is rendered into a file of this run only and sent
        // directly; the builder's own mail step is not used.
        datei = QStringLiteral("Bestellung_%1.pdf").arg(nr); // in a run folder of its own
    }
    if (!public_pdf_tools::beleg_als_pdf_erstellen(
            ordner, datei, art, nummer, empfaenger, QStringLiteral("Bestellung_001"),
            mail ? QStringLiteral("Seriendruck") : aktion, 0, QString()))
        return; // the user was told; the status stays
    if (mail) {
        const QString antwort =
            bestellung::bestellung_mailen(nr, bs_zahl(Auswahl_Lieferant_ID), ordner + datei);
        public_pdf_tools::laufdatei_entfernen(ordner + datei);
        const bool gesendet = antwort == public2::email_erfolgstext;
        forms::MsgBox(antwort, gesendet ? forms::vbInformation : forms::vbExclamation,
                      QStringLiteral("Bestellung per E-Mail"));
        if (!gesendet)
            return;
    }
    if (forms::MsgBox(QStringLiteral("Soll der Bestellstatus jetzt auf 'GESENDET' gesetzt werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Status ändern"))
        == forms::vbYes)
        bestellung::status_setzen(nr, bestellung::status_gesendet);
}
