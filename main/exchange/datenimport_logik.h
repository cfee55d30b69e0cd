#pragma once

// The CSV import of the import window: cutting lines into fields, the preview counts, the
// conversion of a field by the kind of its database field, and the run that writes one row per
// line (insert, or update by a comparison field) with every value bound.

#include "main/exchange/csv_zeilen.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace datenimport {

enum class Feldart { Text, Zahl, Datum };
Feldart feldart(const QString &feld);

// A field's text as the value bound for its kind: numbers as the number boxes read them
// (eingabe::zahl_lesen: "1.234,50", "12,5", "12.5"; an empty cell is 0), dates as
// day.month.year (an empty cell stores no date), text as typed. Nothing when the text cannot be
// read as its kind.
std::optional<QVariant> umwandeln(const QString &feld, const QString &text);

enum class Methode { keine = -1, aktualisieren_oder_neu = 0, nur_aktualisieren = 1, addieren = 2 };

struct Einstellungen
{
    QString tabelle;
    QStringList felder; // the mapped columns' fields, column 1 first
    QString trenner = QStringLiteral(";");
    int startzeile = 1; // record of the file, as the preview shows them
    bool aktualisieren = false; // update mode
    QString vergleichsfeld;
    Methode methode = Methode::keine;
    QString additionsfeld; // Combo_Bestand
    bool subtrahieren = false; // "-"
    int portion = 500; // records per transaction
};

// Records a failed commit took back: lines `von` to `bis` of the file, `zeilen` of them written.
struct Portionsfehler
{
    int von = 0;
    int bis = 0;
    int zeilen = 0;
};

struct Zaehler
{
    int neu = 0; // lbl_neueintag_info: rows stored
    int aktualisiert = 0; // lbl_aktualiserungen_info: rows stored
    int ignoriert_leer = 0; // lbl_ignoriert
    int ignoriert_nicht_gefunden = 0; // lbl_ignoriert2
    int fehler = 0; // lbl_sonstige_fehler: every record not written for a fault
    int felderzahl = 0; // fields of the file's first record, which every record must have
    QVector<int> falsche_felderzahl; // lines of records with another count (also in fehler)
    int abgelehnt = 0; // records the database refused or whose value was unreadable (in fehler)
    QVector<QPair<int, QString>> abgelehnte_zeilen; // their lines and reasons
    QVector<Portionsfehler> nicht_gespeichert; // written, then lost with their commit (in fehler)
};

// What the run needs of its window: progress (percent) after each portion, committed or rolled
// back, the only moment the window may let events run; and whether to stop.
struct Rueckmeldung
{
    std::function<void(int prozent, const Zaehler &)> fortschritt;
    std::function<bool()> abbrechen;
};

enum class Ende { fertig, abgebrochen, vergleichsfeld_fehlt, fehler };

struct Ergebnis
{
    Ende ende = Ende::fertig;
    Zaehler zaehler;
    QString meldung; // for vergleichsfeld_fehlt and fehler: the whole text for the user
};

// The program's one stock booking, set by the program at start: inside the import's
// transaction on `v`, sets the article's stock to `menge` (setzen) or changes it by `menge`, in
// the store a booking of the article goes to, with its log row. Throws ado::Error. While none is
// set, a line that would change a stock is refused.
using Bestandsbuchung =
    std::function<void(ado::Connection &v, qint64 artikel_id, text::Currency menge, bool setzen)>;
void bestandsbuchung_setzen(Bestandsbuchung buchung);

// Checks the names (table, mapped fields, comparison and add field) against the schema listing
// of the table and the mapped columns against the first record's fields, then imports the
// records from the start record on, one transaction per portion. A record whose field count
// differs from the first record's, that cannot be converted or that the database refuses counts
// under `fehler` and the run goes on; a portion whose commit fails is taken back from the counts.
// In update mode an empty cell leaves its column as it is stored. The stock of an article
// (Artikel.Bestand, set, added or subtracted) changes only through the stock booking.
// Only the tables of importtabellen() are imported: any other (the company, the employees who
// hold the rights) is refused with ende fehler and tabelle_abgelehnt_meldung before anything is
// read or written.
Ergebnis importieren(const QVector<Satz> &saetze, int zeilen_anzahl, const Einstellungen &e,
                     const Rueckmeldung &r = {});

// The tables an import may write: "Artikel" and "Kunden".
const QStringList &importtabellen();
QString tabelle_abgelehnt_meldung(const QString &tabelle);

// Why a mapping reaches beyond the file's columns.
QString spalten_meldung(int felderzahl, int zugeordnet);

// The warning when the comparison field is no mapped column (methods 0 and 2).
QString vergleichsfeld_meldung(const QString &feld);

} // namespace datenimport

namespace datenimport {

// The start checks of the run that need no answer, in their order: table chosen, a field for
// column 1, no field twice, a comparison field in update mode. The first failing one's message.
std::optional<QString> startpruefung(const QString &tabelle, const QStringList &kopf,
                                     bool aktualisieren, const QString &vergleichsfeld);
inline const QString bestand_frage = QStringLiteral(
    "ACHTUNG! Das importieren des Feld Bestand überschreibt den Bestand bei bereits vorhandenen "
    "Artikeln, sofern vorhanden. Importieren Sie dieses Feld beim aktualiseren von vorhandenen "
    "Artikeln nur wenn Sie sich ganz sicher sind!. Wollen Sie mit dem Import fortfahren?");
QString startzeile_meldung(int zeilen_anzahl);
inline const QString keine_spalte_meldung = QStringLiteral(
    "Bitte wählen Sie mindestens eine Spalte aus wohin die eingelesenen Daten importiert werden "
    "sollen, indem Sie auf den Spaltenkopf die Bezeichnung [Feld wählen] anklicken und dann ein "
    "Feld in der Auswahl Liste auswählen!");
QString bestaetigung(int zeilen_anzahl, int startzeile);
QString abschlussmeldung(int zeilen_anzahl, int startzeile, const QString &beginn,
                         const QString &ende, const Zaehler &z, bool abgebrochen);

} // namespace datenimport

namespace datenimport {

// The fields the column chooser offers per target table, in the window's order.
const QMap<QString, QStringList> &tabellenfelder();

} // namespace datenimport
