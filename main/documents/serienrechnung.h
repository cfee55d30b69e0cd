#pragma once

// The serial print of invoices: a range of list rows, each row's invoice output and booked with
// the action "Seriendruck" into the run's folder and printed. Only invoices that really went to
// the printer are counted.

#include <QDateTime>
#include <QString>
#include <functional>

namespace belege {

// The range the page dialog hands back. From: the leading number of the text; to: the text as a
// 16-bit whole number; a fraction is rounded to the nearest (half to even), anything else gives
// 0, and a range with a 0 prints nothing.
int seriendruck_von_lesen(const QString &text);
int seriendruck_bis_lesen(const QString &text);

// The range prints when both ends are 1 or more and not beyond the list's rows.
bool seriendruck_bereich_gueltig(int von, int bis, int zeilen);

// The run's folder: <work folder>/data/tmp/<workstation>_<date>_<time>/, each part reduced to its
// letters and digits (for example KASSE1_15122026_134510).
QString seriendruck_ordner(const QString &arbeitspfad, const QString &computer,
                           const QDateTime &jetzt);

// The steps of a run over the rows von..bis (from 1, in the list's order).
struct Serienschritte
{
    // Lets window events run; true when the user cancelled the run.
    std::function<bool()> abgebrochen;
    // Makes the row current; returns its invoice number (0: no invoice, the row is skipped).
    std::function<qint64(int zeile)> zeile_waehlen;
    // Outputs, prints and books the current invoice; true when it went to the printer.
    std::function<bool(int zeile)> drucken;
};

struct Serienergebnis
{
    int gedruckt = 0; // invoices that went to the printer
    bool abgebrochen = false;
};

Serienergebnis serie_drucken(int von, int bis, const Serienschritte &schritte);

// The closing message for `gedruckt` invoices.
QString seriendruck_meldung(int gedruckt);

} // namespace belege
