#pragma once

// The cash book of a company, month by month (table Kassenbuch<company>): the opening balance
// of an empty book, the month closing that carries the balance into the following month, and
// the deletion of an entry. Each is one transaction that re-reads what it decides on, so two
// workstations cannot close a month twice or carry a stale balance.

#include "platform/text/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace kassenbuch {

inline const QString offen = QStringLiteral("OFFEN");
inline const QString abgeschlossen = QStringLiteral("ABGESCHLOSSEN");

// Refusal when the cash book holds entries already.
QString nur_aktueller_zeitraum();
inline const QString anfangsbestand_gesetzt =
    QStringLiteral("Der Kassenbuch Anfangsbestand wurde aktualisert. Nun kann mit der zuvor "
                   "begonnenen Eingabe/Aktion fortgefahren werden.");
inline const QString nicht_gespeichert =
    QStringLiteral("Das Kassenbuch konnte nicht geändert werden. Es wurde nichts gespeichert. Die "
                   "genaue Ursache steht im Fehlerprotokoll.");
inline const QString monat_nicht_offen =
    QStringLiteral("Der Monat hat keine offenen Einträge und kann nicht abgeschlossen werden.");
inline const QString eintrag_abgeschlossen =
    QStringLiteral("Der Eintrag gehört zu einem abgeschlossenen Monat und kann nicht mehr gelöscht "
                   "werden.");
inline const QString uebertrag_bleibt =
    QStringLiteral("Dieser Eintrag ist der Kassenübertrag aus dem abgeschlossenen Vormonat: Er ist "
                   "der Bestand, mit dem der Vormonat abgeschlossen wurde, und kann nicht gelöscht "
                   "werden.");
inline const QString eintrag_vom_zbon =
    QStringLiteral("Diesen Eintrag hat ein Z-BON geschrieben: Seine Einnahmen sind gezählt und "
                   "bleiben im Kassenbuch, er kann daher nicht gelöscht werden. Ein Fehler wird "
                   "durch eine Gegenbuchung berichtigt.\r\rSoll jetzt ein neuer Eintrag als "
                   "Gegenbuchung vorbereitet werden?");

// The texts of a month's first row, the balance carried over from the month before (or the
// opening balance typed into an empty cash book).
inline const QString uebertrag_geschaeftsvorfall = QStringLiteral("Kassenübertrag aus Vormonat");
inline const QString uebertrag_beleg_art = QStringLiteral("Anfangsbestand");

// The texts of the rows a Z closing writes into the cash book (also those of older versions):
// such a row is never deleted, only corrected by a counter-entry.
inline const QString zbon_geschaeftsvorfall = QStringLiteral("Verkauf Einnahme");
inline const QString zbon_beleg_art = QStringLiteral("Kasseneinnahme");
inline const QString eintrag_ausgang_unbekannt =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob der Eintrag "
                   "gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
                   "Verbindung und speichern Sie den Eintrag erneut: ein bereits gespeicherter "
                   "Eintrag wird dabei nicht noch einmal gebucht.");
inline const QString eintrag_schon_gespeichert =
    QStringLiteral("Der Eintrag war bereits gespeichert, als die Verbindung abbrach. Bitte prüfen "
                   "Sie ihn in der Liste: was Sie danach an ihm geändert haben, ist nicht "
                   "gespeichert.");
inline const QString kein_zeitraum =
    QStringLiteral("Bitte wählen Sie zuerst einen Monat und ein Jahr.");

QString tabelle(qint64 mandant);

// An entry typed in the cash-book window.
struct Eintrag
{
    QDateTime buchungstag;
    QString beleg_nr, geschaeftsvorfall, beleg_art;
    text::Currency einnahme, ausgabe, umsatzsteuer, mwst_satz;
    // The booking key, kept by the window from the first try until the entry is stored.
    QString schluessel;
};

struct Ergebnis
{
    bool ok = false;
    QString meldung; // for the user when nothing was done; with ok, a word on what was stored
    bool unbekannt = false; // eintrag_speichern: whether it was stored could not be told
    // eintrag_loeschen of a row a Z closing wrote: the counter-entry that corrects it (the
    // window offers it as a new entry).
    std::optional<Eintrag> gegenbuchung;
};

// The cash balance of the month: income less payments over its entries. Throws ado::Error.
text::Currency bestand(qint64 mandant, const QString &monat, const QString &jahr);

// Whether the company's cash book holds no entry. Throws ado::Error.
bool leer(qint64 mandant);

// The first entry of an empty cash book: the opening balance of the month (1..12) and year.
Ergebnis anfangsbestand_eintragen(qint64 mandant, int monat, int jahr, text::Currency betrag);

// Closes the open month (German name and year): its entries become "ABGESCHLOSSEN" and the
// following month begins with the balance read now, both or neither.
Ergebnis monat_abschliessen(qint64 mandant, const QString &monat, const QString &jahr);

// The longest texts the cash book keeps: Beleg_Nr, and Geschäftsvorfall and Beleg_Art.
constexpr int beleg_nr_laenge = 50;
constexpr int text_laenge = 100;
QString text_zu_lang(const QString &feld, qsizetype laenge, int erlaubt);

// Adds the entry to the month (German name) and year, which must be the open month, as one
// booking under the entry's key: a try again under the same key after an unknown outcome
// (Ergebnis::unbekannt) stores it once. A text longer than its column is refused with
// text_zu_lang, nothing written.
Ergebnis eintrag_speichern(qint64 mandant, const QString &monat, const QString &jahr,
                           const Eintrag &eintrag);

// Deletes an entry typed by hand into an open month, after an audit line (who, when, which
// entry) in the same transaction. A row of a closed month stays (eintrag_abgeschlossen), and so
// do a row a Z closing wrote (eintrag_vom_zbon, with its counter-entry in `gegenbuchung`) and the
// carry-over of a closed month (uebertrag_bleibt); a typed opening balance can go while no month
// is closed.
Ergebnis eintrag_loeschen(qint64 mandant, qint64 id);
// What eintrag_loeschen would answer now, deleting nothing: ok when the row may go. The window
// refuses (or offers the counter-entry) before it asks whether to delete.
Ergebnis eintrag_loeschen_pruefen(qint64 mandant, qint64 id);

// --- Evaluation of a year ---------------------------------------------------------------

// The kinds of figure, in the order of the kind list.
QStringList kennzahlen();

struct Auswertung
{
    // One row per month (two per month for "Einnahmen+Ausgaben"): period and value text.
    QVector<std::pair<QString, QString>> zeilen;
    QString daten; // the chart's values, "*" between them, "." as decimal point
    QString beschriftungen; // the chart's labels
    double maximum = 0; // the largest value shown (0 when none is larger)
    // For the user when a month could not be read: then there are no rows and no values, so no
    // 0,00 stands for a month that was not read.
    QString fehler;
};

// The figure of each month of the year from the company's cash book; only closed entries when
// nur_abgeschlossen. A month that cannot be read ends the evaluation (logged, `fehler`). A kind
// that is none of the list counts as "Einnahmen".
Auswertung auswerten(qint64 mandant, int jahr, const QString &kennzahl, bool nur_abgeschlossen);

// The message of an evaluation that stopped at `monat` ("3.2024").
QString auswertung_nicht_gelesen_text(const QString &monat);

// A value of the evaluation list: "12.50", "7.00", "0.00", "1234.5678".
QString auswertungswert(const QString &wert);

} // namespace kassenbuch
