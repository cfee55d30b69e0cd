/*
 * Builds the delivery-note window on top of belege::Belegverwaltung and keeps its invoice controls
 * in step with the current note. The base class supplies the shared boxes and the akt_ fields
 * (number, status, customer, invoice number); the constructor renames some of the boxes, adds help
 * texts and payment fields and connects the clicks. When a row is taken over, zeile_uebernommen()
 * switches the buttons by akt_rechnung_nr_ and proposes the customer's payment term. Output runs
 * through lieferschein_ausgeben(), which hands the current note to
 * belege::beleg_ausgeben_buchen().
 */
#include "main/documents/Lieferscheinverwaltung.h"

#include "main/articles/fensterbau.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/rechnung_ausgabe.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mindestgroesse.h"

namespace {

// The label belongs to seite and is deleted with it. Word wrap does not make it grow, so text that
// needs more than hoehe twips at the fixed width of 8000 is cut off.
QLabel *lieferschein_hilfetext(QWidget *seite, int nummer, const QString &text, int oben, int hoehe,
                               bool fett = false)
{
    auto *l = new QLabel(text, seite);
    l->setObjectName(QStringLiteral("Label2(%1)").arg(nummer));
    l->setWordWrap(true);
    l->setGeometry(forms::twipsRect(240, oben, 8000, hoehe));
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

Lieferscheinverwaltung::Lieferscheinverwaltung()
    : Belegverwaltung(belege::lieferscheine(), fenstername)
{
    listenbreiten_ = {0, 0, 0, 1000, 1100, 1300, 2200, 1800};
    listenspalten_ = 8;

    // A second pointer to the same box, not a second box; the button and the count label below are
    // handled alike. The new object names replace the base's, so a lookup by the old name no
    // longer finds these widgets.
    Lieferscheinverwaltung_Formular = Formular;
    Formular->setObjectName(QStringLiteral("Lieferscheinverwaltung_Formular"));
    Formular->AddItem(QStringLiteral("Lieferschein_001"));
    Formular->setToolTip(QStringLiteral("Auswahl Standardformular zum Drucken des Lieferschein"));
    // lieferschein_ausgeben() passes the chosen text itself on as the action, so these words are
    // keys as well as captions. PDF_VIEWER sets three of the same texts for its export buttons,
    // and a changed wording has to match there too.
    for (const char *aktion : {"anzeigen", "Direktdruck", "per E-Mail senden", "speichern unter...",
                               "in Dokument Ablage speichern"})
        Combo_Report_Aktion->AddItem(QString::fromUtf8(aktion));
    Combo_Report_Aktion->setToolTip(QStringLiteral("Wie soll der Lieferschein ausgegeben werden?"));
    cmd_Lieferschein_Vorschau = cmd_Vorschau;
    cmd_Vorschau->setObjectName(QStringLiteral("cmd_Lieferschein_Vorschau"));
    cmd_Vorschau->setText(QStringLiteral("Lieferschein erstellen"));
    lbl_Anzahl_Offene_Lieferscheine = lbl_Anzahl_Offene;
    lbl_Anzahl_Offene->setObjectName(QStringLiteral("lbl_Anzahl_Offene_Lieferscheine"));

    // Tops and heights are set by hand so that the blocks do not overlap: the first text runs from
    // 540 to 1240 and the next begins at 1300. A longer text needs more height, and then the tops
    // below it move too.
    lieferschein_hilfetext(Seite_Info, 0, QStringLiteral("Liste"), 240, 255, true);
    lieferschein_hilfetext(
        Seite_Info, 1,
        QStringLiteral("Die Ansicht der Lieferscheine kann zwischen ALLE, ERSTELLT und OFFEN "
                       "gewechselt werden. Die dadurch jeweilig angezeigten Lieferscheine können "
                       "zusätzlich durch Eingrenzung mit Namen, Lieferschein Nr. und Verkaufsdatum "
                       "differenziert werden."),
        540, 700);
    lieferschein_hilfetext(Seite_Info, 2,
                           QStringLiteral("Nach Auswahl eines Lieferscheins sehen Sie unten alle "
                                          "Artikel, welche sich auf dem LS befinden."),
                           1300, 500);
    lieferschein_hilfetext(
        Seite_Info, 3,
        QStringLiteral("Bei noch offenen Lieferscheinen können Verkaufsdaten wie "
                       "Artikel-bezeichnung, Preise und Gebühren durch einen Doppelklick auf ein "
                       "entsprechendes Feld in der Artikelliste zum aktuellen Lieferschein hier "
                       "noch nachträglich geändert werden."),
        1860, 700);
    lieferschein_hilfetext(
        Seite_Info, 4,
        QStringLiteral("Sollte zu  einem Lieferschein noch keine Rechnung exisitieren, werden die "
                       "Schaltflächen RECHNUNG AUS LS ERSTELLEN und  LÖSCHEN aktiv. Hier haben Sie "
                       "noch die Möglichkeit bei einem offenen Lieferschein einzelne oder alle "
                       "Artikelpositionen zu löschen und eine Rechnung aus dem angezeigten "
                       "Lieferschein (egal ob offen oder erstellt, sofern noch keine Rechnung "
                       "nummer vorhanden) zu erstellen."),
        2620, 1100);
    lieferschein_hilfetext(Seite_Info, 7, QStringLiteral("Statistik"), 3840, 255, true);
    lieferschein_hilfetext(Seite_Info, 5,
                           QStringLiteral("Die Hauptregistrierkarte STATISTIK dient der Übersicht "
                                          "über erstellte Lieferscheine getrennt nach Monaten für "
                                          "ein Jahr Ihrer Wahl."),
                           4140, 500);
    lieferschein_hilfetext(Seite_Info, 6,
                           QStringLiteral("Neben der Statistik haben Sie ebenfalls die Möglichkeit "
                                          "Artikel,-bzw. Kundendaten des aktuellen Lieferschein "
                                          "direkt beim Auktionshaus Ebay online abzugleichen. "),
                           4700, 500);

    // The payment of an invoice made from the note.
    using artikel::fensterbau::auswahlliste;
    using artikel::fensterbau::benannt;
    using artikel::fensterbau::knopf;
    using artikel::fensterbau::zeilenbeschriftung;
    auto *kopf = benannt(
        new QLabel(QStringLiteral("Rechnung erstellen aus akt. Lieferschein"), this), "Picture(1)");
    kopf->setGeometry(forms::twipsRect(8900, 6600, 5800, 255));
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    zeilenbeschriftung(this, "Label(10)", QStringLiteral("Zahlung Status"), 8900, 6900, 1700);
    Combo_Verkauf_Rechnung_ZAHLUNG_STATUS =
        auswahlliste(this, "Combo_Verkauf_Rechnung_ZAHLUNG_STATUS", 10700, 6900, 2000, true);
    for (const char *status : {"GEBUCHT", "MAHNUNG_1", "MAHNUNG_2", "OFFEN"})
        Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->AddItem(QString::fromLatin1(status));
    zeilenbeschriftung(this, "Label(11)", QStringLiteral("Zahlung Ziel"), 8900, 7260, 1700);
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel =
        auswahlliste(this, "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", 10700, 7260, 1000, true);
    // The entries stand in text order, not by number: 120 follows 12, and 360 comes before 45. A
    // position in the list says nothing about the days; the text counts.
    for (const char *tage :
         {"01", "02", "03", "04", "05", "06",  "07", "08", "09", "10",  "11", "12", "120", "13",
          "14", "15", "16", "17", "18", "180", "19", "20", "30", "360", "45", "60", "90"})
        Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->AddItem(QString::fromLatin1(tage));
    zeilenbeschriftung(this, "Label(12)", QStringLiteral("Tage"), 11800, 7260, 900);
    zeilenbeschriftung(this, "Label(13)", QStringLiteral("Zahlung Ziel"), 8900, 7620, 1700);
    txt_DATUM_Zahlungsziel = benannt(new forms::DatePicker(this), "txt_DATUM_Zahlungsziel");
    txt_DATUM_Zahlungsziel->setGeometry(forms::twipsRect(10700, 7620, 2000, 315));
    cmd_Rechnung_aus_LS_erstellen = knopf(this, "cmd_Rechnung_aus_LS_erstellen",
                                          QStringLiteral("Rechnung erstellen"), 8900, 7980, 5800);
    cmd_Rechnung_aus_LS_erstellen->setToolTip(
        QStringLiteral("Rechnung aus Lieferschein erstellen (wenn noch keine Rechnung Nr. "
                       "vorhanden ist)"));
    cmd_Rechnung =
        knopf(this, "cmd_Rechnung", QStringLiteral("aktuelle Rechnung anzeigen"), 8900, 8400, 5800);

    forms::onClick(cmd_Lieferschein_Vorschau, this, [this] { cmd_Lieferschein_Vorschau_Click(); });
    forms::onClick(cmd_Rechnung_aus_LS_erstellen, this,
                   [this] { cmd_Rechnung_aus_LS_erstellen_Click(); });
    forms::onClick(cmd_Rechnung, this, [this] { cmd_Rechnung_Click(); });
    forms::onClick(Combo_Verkauf_Rechnung_ZAHLUNG_Ziel, this,
                   [this] { zahlungsziel_uebernehmen(); });
    forms::onChange(Combo_Verkauf_Rechnung_ZAHLUNG_Ziel, this,
                    [this] { zahlungsziel_uebernehmen(); });
    // Comes last because the minimum size is taken from the content, which has to be complete by
    // then.
    forms::mindestgroesse_aus_inhalt(this, forms::twips(60));
}

// Fills the payment fields before the base class's Form_Load() runs, so whatever that sets has the
// last word.
void Lieferscheinverwaltung::Form_Load()
{
    // The counter sale's defaults for an invoice made here; this window never writes them.
    const auto lagerverkauf = [](const char *schluessel, const QString &vorgabe) {
        const QString wert = Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                                      QString::fromLatin1(schluessel));
        return wert.isEmpty() ? vorgabe : wert;
    };
    Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->setEditText(
        lagerverkauf("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS", QStringLiteral("GEBUCHT")));
    // GEBUCHT stands for an invoice already paid, which needs no due date. This start state holds
    // until rechnungsknoepfe_setzen() runs, which goes by the invoice number alone.
    txt_DATUM_Zahlungsziel->setEnabled(Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText()
                                       != QLatin1String("GEBUCHT"));
    txt_DATUM_Zahlungsziel->setValue(uhr::heute());
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEditText(
        lagerverkauf("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", QStringLiteral("07")));
    zahlungsziel_uebernehmen();
    Belegverwaltung::Form_Load();
}

// Counts from today, not from the date of the note. The date field is overwritten, so a date
// picked by hand lasts only until the days change or another row is taken over.
void Lieferscheinverwaltung::zahlungsziel_uebernehmen()
{
    txt_DATUM_Zahlungsziel->setValue(
        belege::zahlungsziel(uhr::heute(), Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText()));
}

// Reads nothing but akt_rechnung_nr_, so it has to run after each change of that number. With 0
// the create button shows and the payment fields are open while cmd_Rechnung is locked; with 4711
// the create button is hidden, the fields are locked and cmd_Rechnung is open.
void Lieferscheinverwaltung::rechnungsknoepfe_setzen()
{
    // An invoice is made from a note only once.
    const bool ohne_rechnung = akt_rechnung_nr_ <= 0;
    cmd_Rechnung_aus_LS_erstellen->setVisible(ohne_rechnung);
    cmd_Rechnung_aus_LS_erstellen->setEnabled(ohne_rechnung);
    Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->setEnabled(ohne_rechnung);
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEnabled(ohne_rechnung);
    txt_DATUM_Zahlungsziel->setEnabled(ohne_rechnung);
    cmd_Rechnung->setEnabled(!ohne_rechnung);
}

// Needs the akt_ fields to describe the new row already, since buttons and proposal are read from
// them. The proposed days replace those typed for the previous note, so one customer's term is not
// carried over to the next.
void Lieferscheinverwaltung::zeile_uebernommen()
{
    rechnungsknoepfe_setzen();

    const belege::Zahlungszielvorschlag v = belege::zahlungsziel_vorschlag(akt_ku_id_);
    // Yellow marks days taken from the customer; the empty style sheet removes the colour again
    // for a customer without such a term.
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setStyleSheet(
        v.vom_kunden ? QStringLiteral("QComboBox { background-color: yellow; }") : QString());
    if (!v.vom_kunden)
        Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setToolTip(QString());
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEditText(v.tage);
    zahlungsziel_uebernehmen();
}

void Lieferscheinverwaltung::Lieferschein_Nr_Uebergabe(const QString &Lieferschein_Nr)
{
    Q_UNUSED(Lieferschein_Nr);
    liste_laden();
}

void Lieferscheinverwaltung::cmd_Lieferschein_Vorschau_Click()
{
    if (akt_nr_ <= 0) {
        forms::MsgBox(auswahl_fehlt_text(), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return;
    }
    lieferschein_ausgeben();
    liste_laden();
}

// Does not check that a note is chosen; both callers test akt_nr_ first. When cmd_Rechnung_Click()
// calls it to move the note to ERSTELLT, it uses whatever form and action stand in the boxes at
// that moment.
void Lieferscheinverwaltung::lieferschein_ausgeben()
{
    belege::Ausgabeauftrag a;
    a.nummer = akt_nr_;
    a.status = akt_status_;
    a.kunde = akt_ku_id_;
    a.rechnung_nr = akt_rechnung_nr_;
    a.formular = Formular->currentText();
    a.aktion = Combo_Report_Aktion->currentText();
    belege::beleg_ausgeben_buchen(sorte_, a, Hauptfenster::AKT_MANDANT_ID);
}
