#pragma once

// The offer-price overview: the time-limited offer prices of all articles in one list, filtered
// by a text in an article column and by where the period lies against now; a new offer for any
// article, changing or deleting the chosen one, deleting all shown. The table work is in
// angebotspreise.h; this window holds the fields, the net/gross coupling and the button states.

#include "main/articles/angebotspreise.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace artikel {

// A price computed for the other field: at most two decimals, decimal comma, no grouping, no
// trailing zeros ("11,9", "8,4", "0").
QString preis_kurztext(text::Currency betrag);
// The gross price from the net one at rate `mwst` percent, and the other way; exact, rounded once
// to cents (posten::brutto_aus_netto). Throws std::domain_error for a rate of -100 % or below.
text::Currency brutto_aus_netto(text::Currency netto, double mwst);
text::Currency netto_aus_brutto(text::Currency brutto, double mwst);

// The offer-price fields as typed, from the controls the offer window and the article window's
// price tab both hold.
Angebotsfelder angebotsfelder_lesen(const QLineEdit *menge, const forms::DatePicker *von,
                                    const forms::ControlArray<QLineEdit> &von_zeit,
                                    const forms::DatePicker *bis,
                                    const forms::ControlArray<QLineEdit> &bis_zeit,
                                    const QLineEdit *netto, const QLineEdit *brutto);

inline const QString uebersicht_fenstername = QStringLiteral("Angebotspreise_uebersicht");
inline const QString mengenhinweis_text = QStringLiteral(
    "Achtung! im Verkauf werden diese Angebotspreise beim zutreffenden Zeitraum nur "
    "berücksichtigt bei einer verfügbaren Artikelmenge > 0 !. Die verfügbare Menge wird beim "
    "Abschluß des Verkauf und Übernahme des Angebotpreis immer entsprechend verringert bis die "
    "verfügbare Menge erschöpft ist. Dadurch können die Preise auf eine gewünschte Menge "
    "begrenzt werden");
inline const QString angebot_kein_artikel_text = QStringLiteral(
    "Bitte wählen Sie zuerst einen Artikel aus für welchen Sie einen Angebotspreis in einem "
    "bestimmten Zeitraum erstellen möchten. Anschließend kann dieser erst gespeichert werden.");
inline const QString angebot_loeschen_titel = QStringLiteral("Löschen bestätigen");
QString angebot_loeschen_frage(qint64 artikel_id);
inline const QString alle_loeschen_frage =
    QStringLiteral("Sollen wirklich ALLE angezeigten Einträge unwiederruflich gelöscht werden?");
QString nullpreis_frage(bool brutto);
inline const QString kein_angebot_gewaehlt_text =
    QStringLiteral("Bitte wählen Sie zuerst den Angebotspreis, der gelöscht werden soll, in der "
                   "Liste aus.");

// The message for a failed database step of the offer prices.
QString angebot_fehler_text(const QString &beschreibung);

} // namespace artikel

class Angebotspreise_uebersicht : public forms::Form
{
    Q_OBJECT

public:
    Angebotspreise_uebersicht();

    QPushButton *cmd_art_Angebotspreise_neu_artikel;
    QPushButton *cmd_Art_Angebotspreise_auswaehlen;
    QPushButton *cmd_Angebotspreise_Artikel_save;
    QPushButton *cmd_Angebotspreise_Artikel_loesch;
    QPushButton *cmd_loesch_alle;
    QPushButton *Command_suche;
    forms::ComboBox *Combo_Zeitraum_suche;
    forms::ComboBox *Combo_suchspalte;
    QLineEdit *txt_suche;
    forms::ListView *Tabelle_Angebotspreise;
    QLineEdit *txt_Angebotspreise_Artikel_ID;
    QLineEdit *txt_Angebotspreise_Menge;
    forms::DatePicker *txt_DATUM_von_Angebotspreise;
    forms::DatePicker *txt_DATUM_bis_Angebotspreise;
    forms::ControlArray<QLineEdit> txt_Zeit_von_Angebotspreise;
    forms::ControlArray<QLineEdit> txt_Zeit_bis_Angebotspreise;
    QLineEdit *vkNetto1;
    QLineEdit *vkBrutto1;
    QLabel *lbl_Angebotspreise_Artikel_Bez;
    QLabel *MwSteuersatz;
    QLabel *lbl_Angebotspreise_Artikel_SAve_Status;

    QString ARTIKEL_ID;
    QString MwSt_Satz;
    QString Angebotspreise_Art_DATENSATZ_STATUS;
    // The list's extra condition, rebuilt by every refresh.
    artikel::Angebotsabfrage SQL_STRING_erweitert;

    // The list operations.
    bool angebotspreise_uebersicht_laden();
    void angebotspreise_alle_loeschen();
    void angebotspreis_loeschen_uebersicht(qint64 artikel_id);
    // True when the offer was stored.
    bool angebotspreis_speichern_uebersicht();

    void aktualisieren();
    void Tabelle_Angebotspreise_Click();
    void cmd_art_Angebotspreise_neu_artikel_Click();
    void cmd_Art_Angebotspreise_auswaehlen_Click();
    void cmd_Angebotspreise_Artikel_save_Click();
    void cmd_Angebotspreise_Artikel_loesch_Click();
    void cmd_loesch_alle_Click();

    // The moment the period filter compares with; the clock unless a test sets it.
    std::function<QDateTime()> jetzt = [] {
        return QDateTime::currentDateTime();
    };

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void speichern_loeschen_freigeben();
    void preis_koppeln(bool brutto_geaendert);
    artikel::Angebotsfelder felder() const;
    bool koppelt_ = false;
};

namespace artikel {

// The window's default instance, loaded, shown and in front.
Angebotspreise_uebersicht *angebotspreise_uebersicht_oeffnen();

} // namespace artikel
