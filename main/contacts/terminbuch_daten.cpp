/*
 * Supplies the appointment calendar with its date ranges, coloured grid and database access. A
 * Zeitraum selects the rows for the list, the CSV export and the spans; a span's days and hours
 * have the form Raster::einfaerben() takes to colour cells. Input passes through pruefen() before
 * speichern() converts and stores it. Database errors are logged here and reach the caller as an
 * empty optional, false or a message text. In pruefen() and speichern() it is the other way round:
 * an empty optional means success.
 */
#include "main/contacts/terminbuch_daten.h"

#include "main/core/dateien.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QDateTime>

namespace terminbuch {

namespace {

const QString fenster = QStringLiteral("Terminbuch");

const QString monatsnamen[] = {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
// Starts with Sunday because the week view does: column 1 is the day from sonntag_der_woche().
const QString wochentage[] = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                              QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                              QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                              QStringLiteral("Samstag")};

// Shared by the list and the spans so that both pick the same rows in the same order. The two
// marks take the first and last day, both included, and are compared with the start day Datum.
QString zeitraum_bedingung()
{
    return QStringLiteral(" FROM Terminkalender WHERE Datum BETWEEN ? AND ? ORDER BY Datum, ID");
}

void protokollieren(const ado::Error &e, const char *wo)
{
    Public::fehler_protokollieren(e.number, e.description,
                                  fenster + QStringLiteral(".") + QString::fromUtf8(wo));
}

} // namespace

// Index 0 is January, so callers subtract 1 from the month. For 2024 the entry at index 1 is 29,
// for 2023 it is 28.
std::array<int, 12> monatstage(int jahr)
{
    std::array<int, 12> tage {};
    for (int m = 1; m <= 12; ++m)
        tage[m - 1] = QDate(jahr, m, 1).daysInMonth();
    return tage;
}

// The remainder is the number of days to go back: Wednesday is 3 and goes back three days, Sunday
// is 7 and stays where it is.
QDate sonntag_der_woche(QDate tag)
{
    // Qt counts Monday 1 to Sunday 7.
    return tag.addDays(-(tag.dayOfWeek() % 7));
}

Zeitraum woche_von(QDate tag)
{
    const QDate s = sonntag_der_woche(tag);
    return {s, s.addDays(6)};
}

Zeitraum monat_von(int jahr, int monat)
{
    const QDate erster(jahr, monat, 1);
    return {erster, QDate(jahr, monat, erster.daysInMonth())};
}

Zeitraum jahr_von(int jahr)
{
    return {QDate(jahr, 1, 1), QDate(jahr, 12, 31)};
}

// Cells that stand for no day are marked red once, here, and the other methods rely on that. In
// the year view of 2023 row 2 gets red in columns 29 to 31; in the month view of April every hour
// row gets red in column 31. The week view has seven real days and needs none.
Raster::Raster(Ansicht ansicht, int jahr, int monat, QDate sonntag)
    : ansicht_(ansicht)
    , jahr_(jahr)
    , monat_(monat)
    , sonntag_(sonntag)
    , farben_(static_cast<std::size_t>(zeilen() * spalten()), Farbe::keine)
{
    if (ansicht_ == Ansicht::WOCHE)
        return;
    const std::array<int, 12> tage = monatstage(jahr_);
    for (int z = 1; z < zeilen(); ++z) {
        const int m = ansicht_ == Ansicht::JAHR ? z : monat_;
        for (int d = tage[m - 1] + 1; d <= 31; ++d)
            zelle(z, d) = Farbe::rot;
    }
}

// Row 0 and column 0 hold the headings, so names are looked up at index minus 1. Hours are padded
// to two digits, as in "07 Uhr". Inner cells have no heading and return empty text.
QString Raster::kopf(int zeile, int spalte) const
{
    if (zeile == 0 && spalte == 0)
        return {};
    if (zeile == 0)
        return ansicht_ == Ansicht::WOCHE ? wochentage[spalte - 1] : QString::number(spalte);
    if (spalte == 0)
        return ansicht_ == Ansicht::JAHR
            ? monatsnamen[zeile - 1]
            : QStringLiteral("%1 Uhr").arg(stunde(zeile), 2, 10, QLatin1Char('0'));
    return {};
}

int Raster::spaltenbreite(int spalte) const
{
    if (spalte == 0)
        return 1000;
    return ansicht_ == Ansicht::WOCHE ? 1300 : 300;
}

// Cells lie row after row in one vector, headings included. There is no range check, so the caller
// must pass a valid row and column.
Farbe Raster::farbe(int zeile, int spalte) const
{
    return farben_[static_cast<std::size_t>(zeile * spalten() + spalte)];
}

// The range check has to come before farbe(), which indexes directly. Excluding red cells also
// ensures that no impossible date such as 30 February is built.
std::optional<QDate> Raster::tag(int zeile, int spalte) const
{
    if (zeile < 1 || zeile >= zeilen() || spalte < 1 || spalte >= spalten()
        || farbe(zeile, spalte) == Farbe::rot)
        return std::nullopt;
    switch (ansicht_) {
    case Ansicht::JAHR:
        return QDate(jahr_, zeile, spalte);
    case Ansicht::MONAT:
        return QDate(jahr_, monat_, spalte);
    case Ansicht::WOCHE:
        return sonntag_.addDays(spalte - 1);
    }
    return std::nullopt;
}

// Colours the days from von to bis, both included, and overwrites earlier colours except red. An
// invalid date or an end before the start changes nothing.
void Raster::einfaerben(QDate von, QDate bis, int h1, int h2, Farbe f)
{
    if (!von.isValid() || !bis.isValid())
        return;
    // The grid shows the hours 7 to 18, with hour h in row h - 6. A span from 9 to 20 is cut to 9
    // to 18 and fills rows 3 to 12; one that lies wholly outside fills none.
    const int erste = std::max(h1, 7), letzte = std::min(h2, 18);
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        int spalte = 0;
        switch (ansicht_) {
        case Ansicht::JAHR:
            if (d.year() == jahr_ && zelle(d.month(), d.day()) != Farbe::rot)
                zelle(d.month(), d.day()) = f;
            // In the year view a cell is a whole day, so the hours play no part and the loop goes
            // straight on to the next day.
            continue;
        case Ansicht::MONAT:
            if (d.year() != jahr_ || d.month() != monat_)
                continue;
            spalte = d.day();
            break;
        case Ansicht::WOCHE:
            // Days before the shown Sunday give 0 or less and days after Saturday give 8 or more,
            // so a span reaching over the week is coloured only inside it.
            spalte = static_cast<int>(sonntag_.daysTo(d)) + 1;
            if (spalte < 1 || spalte > 7)
                continue;
            break;
        }
        for (int h = erste; h <= letzte; ++h)
            if (zelle(h - 6, spalte) != Farbe::rot)
                zelle(h - 6, spalte) = f;
    }
}

// The column order comes from listenspalten, and csv_zeilen() converts by column position, so the
// two must be changed together.
Abfrage listen_abfrage(const Zeitraum &z)
{
    QStringList spalten;
    for (const char *s : listenspalten)
        spalten << QString::fromUtf8(s);
    return {QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")) + zeitraum_bedingung(),
            {z.von, z.bis}};
}

// Accepts a time value, a date with time, or text. Text is tried against the formats in turn:
// "7:30:00" fits the second and "09:15" the third. NULL or text that fits none gives an empty
// optional.
std::optional<QTime> zeit_aus(const QVariant &wert)
{
    if (wert.isNull())
        return std::nullopt;
    switch (wert.metaType().id()) {
    case QMetaType::QTime:
        return wert.toTime();
    case QMetaType::QDateTime:
        return wert.toDateTime().time();
    default:
        break;
    }
    const QString t = wert.toString();
    for (const char *format : {"hh:mm:ss", "h:mm:ss", "hh:mm"}) {
        const QTime z = QTime::fromString(t.trimmed(), QLatin1String(format));
        if (z.isValid())
            return z;
    }
    return std::nullopt;
}

std::optional<std::vector<Spanne>> spannen_lesen(const Zeitraum &z)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Datum, Datum_Ende, Zeit, Zeit_Ende")
                                          + zeitraum_bedingung(),
                                      {z.von, z.bis});
        std::vector<Spanne> spannen;
        while (!rs.Eof()) {
            // A missing time counts as midnight, and only the hour is kept: 9:30 to 11:15 becomes
            // 9 and 11. A missing end date stays an invalid QDate, which einfaerben() ignores.
            const QTime von = zeit_aus(rs.Fields(2).Value()).value_or(QTime(0, 0));
            const QTime bis = zeit_aus(rs.Fields(3).Value()).value_or(QTime(0, 0));
            spannen.push_back({rs.Fields(0).Value().toDate(), rs.Fields(1).Value().toDate(),
                               von.hour(), bis.hour()});
            rs.MoveNext();
        }
        return spannen;
    } catch (const ado::Error &e) {
        protokollieren(e, "spannen_lesen");
        return std::nullopt;
    }
}

// Takes plain digits only, so "-3" and "1.5" are refused. The limit of five characters after
// trimming caps the value at 99999, and toInt() cannot overflow.
std::optional<int> ganze_zahl(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toInt();
}

namespace {

// Position and priority: empty is 0, else a whole number the column takes.
std::optional<int> kleine_zahl(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<int> n = ganze_zahl(text);
    // 32767 is the largest signed 16-bit number. An input of 40000 passes ganze_zahl() with its
    // five digits and is refused here.
    return n && *n <= 32767 ? n : std::nullopt;
}

std::optional<QTime> uhrzeit(const QString &stunden, const QString &minuten)
{
    const std::optional<int> h = ganze_zahl(stunden), m = ganze_zahl(minuten);
    if (!h || !m || *h > 23 || *m > 59)
        return std::nullopt;
    return QTime(*h, *m);
}

} // namespace

// Returns the text of the first rule that is broken, so the order decides which message the user
// sees. The final comparison dereferences uhrzeit() without a check and must stay behind the hour
// and minute loops. On a single day 14:30 to 14:15 is refused, while 14:30 to 14:30 passes.
std::optional<QString> pruefen(const Eingabe &e)
{
    if (e.datum.daysTo(e.datum_ende) < 0)
        return enddatum_text;
    for (const QString *h : {&e.stunde_von, &e.stunde_bis}) {
        const std::optional<int> n = ganze_zahl(*h);
        if (!n || *n > 23)
            return stunden_text;
    }
    for (const QString *m : {&e.minute_von, &e.minute_bis}) {
        const std::optional<int> n = ganze_zahl(*m);
        if (!n || *n > 59)
            return minuten_text;
    }
    if (!kleine_zahl(e.position) || !kleine_zahl(e.prioritaet))
        return zahlen_text;
    // On one day the end lies after the start (or at it).
    if (e.datum == e.datum_ende
        && *uhrzeit(e.stunde_bis, e.minute_bis) < *uhrzeit(e.stunde_von, e.minute_von))
        return endzeit_text;
    return std::nullopt;
}

// Without an id a row is inserted, otherwise the row with that ID is updated. The check comes
// first because the conversions below dereference their results, which hold a value only for input
// that passed.
std::optional<QString> speichern(const Eingabe &e, std::optional<qint64> id, int mandant,
                                 qint64 mitarbeiter)
{
    if (const std::optional<QString> meldung = pruefen(e))
        return meldung;
    // The order must match the column lists of both statements, since the values bind by position.
    QVariantList werte = {e.ku_id,
                          e.datum,
                          *uhrzeit(e.stunde_von, e.minute_von),
                          e.datum_ende,
                          *uhrzeit(e.stunde_bis, e.minute_bis),
                          *kleine_zahl(e.position),
                          e.termintext,
                          e.notiz,
                          *kleine_zahl(e.prioritaet),
                          e.name,
                          mandant,
                          mitarbeiter};
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        if (!id) {
            v.Execute(QStringLiteral("INSERT INTO Terminkalender (Ku_ID, Datum, Zeit, Datum_Ende, "
                                     "Zeit_Ende, POSITION1, Termintext, Notiz, Priorität, Name1, "
                                     "Mandant_ID, Mitarbeiter_ID) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?)"),
                      werte);
        } else {
            // An update of a row another workstation deleted would store nothing, unnoticed.
            if (v.Execute(QStringLiteral("SELECT ID FROM Terminkalender WHERE ID = ?"), {*id})
                    .Eof())
                return geloescht_text;
            // The ID goes last because its mark, in the WHERE clause, is the thirteenth and last
            // of the UPDATE.
            werte << *id;
            v.Execute(QStringLiteral("UPDATE Terminkalender SET Ku_ID = ?, Datum = ?, Zeit = ?, "
                                     "Datum_Ende = ?, Zeit_Ende = ?, POSITION1 = ?, "
                                     "Termintext = ?, Notiz = ?, Priorität = ?, Name1 = ?, "
                                     "Mandant_ID = ?, Mitarbeiter_ID = ? WHERE ID = ?"),
                      werte);
        }
        v.Close();
    } catch (const ado::Error &fehler) {
        protokollieren(fehler, "Datensatz_speichern");
        return speicherfehler_text;
    }
    return std::nullopt;
}

// True means that the statement ran without an error, not that a row with this ID existed.
bool loeschen(qint64 id)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("DELETE FROM Terminkalender WHERE ID = ?"), {id});
        v.Close();
        return true;
    } catch (const ado::Error &e) {
        protokollieren(e, "cmd_loesche_DS_Click");
        return false;
    }
}

std::optional<QStringList> csv_zeilen(const Zeitraum &z)
{
    const Abfrage a = listen_abfrage(z);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(a.sql, a.werte);
        // Days without a time part, times without a day, as the list shows them.
        return Public::csv_zeilen_aus(rs, 0, [](int spalte, const QVariant &w) -> QVariant {
            // NULL is passed on first, before any conversion could turn it into an invalid date. A
            // time that zeit_aus() cannot read falls through to the end and is exported as it
            // came.
            if (w.isNull())
                return w;
            if (spalte == 0 || spalte == 2)
                return w.toDate();
            if (spalte == 1 || spalte == 3)
                if (const std::optional<QTime> t = zeit_aus(w))
                    return *t;
            return w;
        });
    } catch (const ado::Error &e) {
        protokollieren(e, "cmd_export_grid_to_csv_Click");
        return std::nullopt;
    }
}

} // namespace terminbuch
