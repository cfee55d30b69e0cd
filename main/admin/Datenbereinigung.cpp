/*
 * Builds the clean-up wizard and runs the deletion the user confirms. The constructor lays out
 * nine group boxes, a panel with the choice between all companies and the current one, and the run
 * button; Form_Load then decides from the number of companies whether that panel is shown. The
 * click handler turns the ticks into group numbers and passes them, with method and company, to
 * the bereinigung functions, which refuse, word the question, delete and report. The position of a
 * box in gruppen_ is its group number, so table, array and enum have to keep one order.
 */
#include "main/admin/Datenbereinigung.h"

#include "main/admin/datenbereinigung_lauf.h"
#include "main/admin/fensterbau.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"

Datenbereinigung::Datenbereinigung()
    : Option_loesch_Methode(this, QStringLiteral("Option_loesch_Methode"))
{
    setWindowTitle(QStringLiteral("Datenbereinigung Assistent"));
    setFixedSize(forms::twips(9600), forms::twips(7680));
    const auto beschriftung = [this](const QString &text, const QRect &ort, bool fett) {
        return admin::beschriftung(this, text, ort, fett);
    };
    beschriftung(
        QStringLiteral("Verwenden Sie dieses Werkzeug nur, wenn Sie sich ganz sicher sind! "
                       "Gelöschte Daten können NICHT wieder hergestellt werden!"),
        forms::twipsRect(120, 120, 9360, 510), true);
    beschriftung(
        QStringLiteral("Hier können Artikeldaten, Kundendaten, Rechnungsdaten, usw. gelöscht "
                       "werden. Damit können einzelne Datenbanken auf Testsystemen "
                       "individuell bereinigt werden."),
        forms::twipsRect(120, 660, 9360, 510), false);
    // Object name and caption of each group. The row number later becomes bereinigung::Gruppe(i),
    // so moving a row would make a tick delete another group's tables: row 2, the sales, is
    // Gruppe(2).
    const char *gruppen[][2] = {
        {"Check_Artikel",
         "Artikel, Bestandsveränderungen Protokoll, Lagerdaten, Angebotspreise, usw."},
        {"Check_Kunden",
         "Kunden, Kunden Bonuspunkte, Terminkalender, protokollierte Aktionen des Kunden"},
        {"Check_Verkäufe", "ALLE Verkäufe (Rechnungen, Lieferscheine, usw.)"},
        {"Check_Angebote", "Angebote und Aufträge"},
        {"Check_Lieferanten", "Lieferanten"},
        {"Check_Bestellung", "Bestellungen, Bestellung Warteschlange, Wareneingänge"},
        {"Check_tickets", "Tickets"},
        {"Check_Mitarbeiter", "Mitarbeiter, Mitarbeiter log files, Passwörter"},
        {"Check_Firma", "Firmenidentität (Mandant/Firmenstamm)"}};
    // The count 9 has to match this table, the gruppen_ array and the loop in the click handler.
    // The rows are 330 twips apart, so the last one starts at 1260 + 330 * 8 = 3900 and leaves
    // room for the select-all box at 4290.
    for (int i = 0; i < 9; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(gruppen[i][1]), this);
        box->setObjectName(QString::fromUtf8(gruppen[i][0]));
        box->setGeometry(forms::twipsRect(240, 1260 + 330 * i, 9000, 300));
        gruppen_[i] = box;
    }
    // The named members point to the same boxes as the array, in table order; they own nothing of
    // their own.
    Check_Artikel = gruppen_[0];
    Check_Kunden = gruppen_[1];
    Check_Verkaeufe = gruppen_[2];
    Check_Angebote = gruppen_[3];
    Check_Lieferanten = gruppen_[4];
    Check_Bestellung = gruppen_[5];
    Check_tickets = gruppen_[6];
    Check_Mitarbeiter = gruppen_[7];
    Check_Firma = gruppen_[8];
    // This box stays out of gruppen_, so its tick is never taken for a group to delete.
    Check_alle_auswaehlen = new QCheckBox(QStringLiteral("alle auswählen"), this);
    Check_alle_auswaehlen->setObjectName(QStringLiteral("Check_alle_auswählen"));
    Check_alle_auswaehlen->setGeometry(forms::twipsRect(240, 4290, 3000, 300));

    Picture_mehrmandant_hinweis = new QWidget(this);
    Picture_mehrmandant_hinweis->setObjectName(QStringLiteral("Picture_mehrmandant_hinweis"));
    Picture_mehrmandant_hinweis->setGeometry(forms::twipsRect(120, 4680, 9360, 1260));
    lbl_mehrmandant_hinweis = new QLabel(
        QStringLiteral("Es wurden mehrere Firmenidentitäten gefunden! Sollen die ausgewählten "
                       "Daten von allen angelegten Firmen oder nur die Daten der aktuell im "
                       "Programm angemeldete Firma bereinigt werden?"),
        Picture_mehrmandant_hinweis);
    lbl_mehrmandant_hinweis->setObjectName(QStringLiteral("lbl_mehrmandant_hinweis"));
    lbl_mehrmandant_hinweis->setWordWrap(true);
    lbl_mehrmandant_hinweis->setGeometry(forms::twipsRect(0, 0, 9360, 540));
    const char *methoden[] = {"ALLE Firmenidentitäten bereinigen",
                              "nur AKTUELLE Firmenidentität bereinigen"};
    // Index 0 stands for all companies and index 1 for the current one; Form_Load and the click
    // handler rely on these numbers.
    for (int i = 0; i < 2; ++i) {
        auto *o = Option_loesch_Methode.add(
            i, new QRadioButton(QString::fromUtf8(methoden[i]), Picture_mehrmandant_hinweis));
        o->setGeometry(forms::twipsRect(120, 600 + 300 * i, 6000, 300));
    }
    // The safer choice comes preset: only the company logged on.
    Option_loesch_Methode(1)->setChecked(true);

    Label_Hinweis = beschriftung(QStringLiteral("-"), forms::twipsRect(120, 6000, 6000, 270), true);
    Label_Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    lbl_loesch_Hinweis = beschriftung(QStringLiteral("Hinweise zur Datenbereinigung"),
                                      forms::twipsRect(120, 6300, 7500, 1260), false);
    lbl_loesch_Hinweis->setObjectName(QStringLiteral("lbl_loesch_Hinweis"));
    cmd_Tabellen_loeschen = new QPushButton(QStringLiteral("ausführen"), this);
    cmd_Tabellen_loeschen->setObjectName(QStringLiteral("cmd_Tabellen_loeschen"));
    cmd_Tabellen_loeschen->setGeometry(forms::twipsRect(7800, 6960, 1680, 495));

    // Works in one direction: the groups take over this box's state, but unticking a single group
    // afterwards leaves this box as it is.
    forms::onClick(Check_alle_auswaehlen, this, [this] {
        for (QCheckBox *box : gruppen_)
            box->setChecked(Check_alle_auswaehlen->isChecked());
    });
    forms::onClick(cmd_Tabellen_loeschen, this, [this] { cmd_Tabellen_loeschen_Click(); });
}

// Names the place of the database in the hint, then sets the method by the number of companies.
void Datenbereinigung::Form_Load()
{
    lbl_loesch_Hinweis->setText(
        QStringLiteral("Mit diesem Werkzeug können ausgewählte Datenbanken gelöscht werden. "
                       "Einzelne Tabellen wie z.B. Einstellungen, Inventurdaten, "
                       "Rechnungsabschlüsse, usw. bleiben trotzdem erhalten. Wenn ALLE Daten der "
                       "Datenbank gelöscht werden sollen, löschen Sie die Datenbank ")
        + (Public::ist_mysql()
               ? QStringLiteral(" auf dem SQL Server ") + Public::DB_Server
               : QStringLiteral(" indem Sie folgende Datei löschen: ") + Public::DB_Pfad));
    // A result that is no number counts as 0 here and is treated like a single company.
    const int firmen =
        Public::Datenbank_Abfrage(QStringLiteral("Select Count(id) from Mandanten")).toInt();
    if (firmen > 1) {
        Option_loesch_Methode(1)->setChecked(true);
        Picture_mehrmandant_hinweis->show();
        Label_Hinweis->setText(QStringLiteral("Es wurden mehrere Firmenidentitäten gefunden!"));
    } else {
        // With at most one company the choice is hidden but still read: the click handler then
        // finds option 0 checked and uses Methode::Loeschen.
        Option_loesch_Methode(0)->setChecked(true);
        Picture_mehrmandant_hinweis->hide();
    }
}

// Collects the ticks, lets the refusal check and the question come first, and deletes only after a
// Yes.
void Datenbereinigung::cmd_Tabellen_loeschen_Click()
{
    const auto methode = Option_loesch_Methode(0)->isChecked() ? bereinigung::Methode::Loeschen
                                                               : bereinigung::Methode::Leeren;
    std::vector<bereinigung::Gruppe> gewaehlt;
    for (int i = 0; i < 9; ++i)
        if (gruppen_[i]->isChecked())
            gewaehlt.push_back(bereinigung::Gruppe(i));
    // Read once, so that refusal, question and deletion all refer to the same company.
    const int mandant = Hauptfenster::AKT_MANDANT_ID;
    // Refused groups are told before the question, so nobody says Yes in vain.
    const QString nein = bereinigung::verweigerung(gewaehlt, methode, mandant);
    if (!nein.isEmpty()) {
        forms::MsgBox(nein, forms::vbExclamation, QStringLiteral("Datenbereinigung"));
        return;
    }
    // The command list built here serves the question only; durchfuehren gets the groups again and
    // not this list.
    if (forms::MsgBox(bereinigung::frage(
                          bereinigung::befehle(gewaehlt, methode, mandant,
                                               bereinigung::belege_vorhanden(methode, mandant)),
                          methode, mandant),
                      forms::vbYesNo, {})
        != forms::vbYes)
        return;
    // Disabled during the run so that a second click can't start another one.
    cmd_Tabellen_loeschen->setEnabled(false);
    const auto ergebnis = bereinigung::durchfuehren(gewaehlt, methode, mandant);
    cmd_Tabellen_loeschen->setEnabled(true);
    // A refused run or an error text turns the information icon into a warning.
    forms::MsgBox(bereinigung::abschlussmeldung(ergebnis),
                  ergebnis.abgelehnt || !ergebnis.fehler.isEmpty() ? forms::vbExclamation
                                                                   : forms::vbInformation,
                  {});
}
