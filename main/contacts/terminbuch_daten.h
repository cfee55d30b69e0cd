#pragma once

// The appointment book behind its window: periods, the calendar grid's layout and colours, the
// period's queries, saving and deleting one appointment with every value bound, and the lines of
// the CSV export.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace terminbuch {

enum class Ansicht { JAHR, MONAT, WOCHE };
enum class Farbe { keine, rot, gruen, blau };

// Days of January to December of the year.
std::array<int, 12> monatstage(int jahr);
// The Sunday that starts the week of the day (the day itself when it is a Sunday).
QDate sonntag_der_woche(QDate tag);

struct Zeitraum
{
    QDate von, bis;
};
Zeitraum woche_von(QDate tag);
Zeitraum monat_von(int jahr, int monat);
Zeitraum jahr_von(int jahr);

// The calendar grid of one view: 13 rows; row 0 and column 0 are headers. Year view: a row per
// month, a column per day. Month view: a row per hour 07 to 18, a column per day of the month.
// Week view: a row per hour, a column per day from Sunday to Saturday of `sonntag`'s week.
class Raster
{
public:
    Raster(Ansicht ansicht, int jahr, int monat, QDate sonntag);

    Ansicht ansicht() const { return ansicht_; }
    int zeilen() const { return 13; }
    int spalten() const { return ansicht_ == Ansicht::WOCHE ? 8 : 32; }
    QString kopf(int zeile, int spalte) const;
    int spaltenbreite(int spalte) const; // twips
    Farbe farbe(int zeile, int spalte) const;

    // Paints the days from `von` to `bis` (in the hour views each day's hours h1 to h2 that lie
    // from 7 to 18); days outside the view and red cells stay as they are.
    void einfaerben(QDate von, QDate bis, int h1, int h2, Farbe farbe);

    // The day of a body cell; nothing for a header or a day the month lacks.
    std::optional<QDate> tag(int zeile, int spalte) const;
    // The hour of a row in the hour views.
    static int stunde(int zeile) { return zeile + 6; }

private:
    Farbe &zelle(int zeile, int spalte) { return farben_[zeile * spalten() + spalte]; }

    Ansicht ansicht_;
    int jahr_, monat_;
    QDate sonntag_;
    std::vector<Farbe> farben_;
};

// The list's columns, in list order, and their widths in twips (0 hides, -1 the default); the
// headings "Datum_Ende", "POSITION1" and "Priorität" need more than the designed 1000 and 500.
inline constexpr const char *listenspalten[] = {
    "Datum", "Zeit", "Datum_Ende", "Zeit_Ende",      "POSITION1",  "Priorität", "Termintext",
    "Notiz", "ID",   "KU_ID",      "Mitarbeiter_ID", "Mandant_ID", "Name1"};
inline constexpr int listenbreiten[] = {1000, 1000, 1100, 1000, 1000, 700, 2000,
                                        3000, 0,    0,    0,    0,    -1};

struct Abfrage
{
    QString sql;
    QVariantList werte;
};
Abfrage listen_abfrage(const Zeitraum &z);

// One appointment's painted range.
struct Spanne
{
    QDate von, bis;
    int h1 = 0, h2 = 0;
};
// The ranges of the period's appointments; nothing when they cannot be read (logged).
std::optional<std::vector<Spanne>> spannen_lesen(const Zeitraum &z);

// A time column's value as read (a time, a date and time, or "hh:mm:ss"); nothing for Null.
std::optional<QTime> zeit_aus(const QVariant &wert);

// The appointment as the window's boxes hold it.
struct Eingabe
{
    QDate datum, datum_ende;
    QString stunde_von, minute_von, stunde_bis, minute_bis;
    QString termintext, notiz, position, prioritaet, name;
    qint64 ku_id = 0;
};

inline const QString enddatum_text =
    QStringLiteral("Das Enddatum liegt vor dem Starddatum. Das ist unlogisch.");
inline const QString endzeit_text =
    QStringLiteral("Der Termin endet vor seinem Beginn. Bitte prüfen Sie die Uhrzeit des Endes.");
inline const QString stunden_text =
    QStringLiteral("Bitte geben Sie die Stunden als ganze Zahl von 0 bis 23 ein.");
inline const QString minuten_text =
    QStringLiteral("Bitte geben Sie die Minuten als ganze Zahl von 0 bis 59 ein.");
inline const QString zahlen_text =
    QStringLiteral("Bitte geben Sie Position 1 und Priorität als ganze Zahlen ein.");
inline const QString speicherfehler_text =
    QStringLiteral("Der Termin konnte nicht gespeichert werden. Ihre Eingaben bleiben erhalten; "
                   "bitte versuchen Sie es erneut.");
inline const QString geloescht_text =
    QStringLiteral("Der Termin wurde inzwischen gelöscht, vermutlich an einem anderen "
                   "Arbeitsplatz, und konnte nicht gespeichert werden. Ihre Eingaben bleiben "
                   "erhalten.");
inline const QString loeschfehler_text =
    QStringLiteral("Der Termin konnte nicht gelöscht werden. Bitte versuchen Sie es erneut.");

// The checks before a save; the message when one refuses.
std::optional<QString> pruefen(const Eingabe &e);
// Saves a new appointment (no id) or changes appointment `id`, with the company and the operator.
// The message when nothing was stored.
std::optional<QString> speichern(const Eingabe &e, std::optional<qint64> id, int mandant,
                                 qint64 mitarbeiter);
// False when the statement failed (logged); a row gone already is no failure.
bool loeschen(qint64 id);

// The export lines of the period's list: every list column in list order, each a CSV field.
// Nothing when the rows cannot be read (logged).
std::optional<QStringList> csv_zeilen(const Zeitraum &z);

// A time box's number as typed ("07" is 7); nothing for anything but digits.
std::optional<int> ganze_zahl(const QString &text);

} // namespace terminbuch
