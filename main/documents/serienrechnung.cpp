/*
 * Holds the rules of a serial print apart from any window: reading and checking the row range,
 * naming the run's folder, and the loop itself. The loop does its work through the three functions
 * the caller passes in and hands back the count for the closing message.
 */
#include "main/documents/serienrechnung.h"

#include "main/core/betraege.h"
#include "platform/text/vb.h"

#include <QLocale>

namespace belege {

int seriendruck_von_lesen(const QString &text)
{
    return text::CInt(text::Val(text)).value_or(0);
}

int seriendruck_bis_lesen(const QString &text)
{
    return text::CInt(text).value_or(0);
}

bool seriendruck_bereich_gueltig(int von, int bis, int zeilen)
{
    // Each end is checked by itself; with 5 to 3 the loop in serie_drucken makes no pass and the
    // count stays 0.
    return von > 0 && bis > 0 && von <= zeilen && bis <= zeilen;
}

QString seriendruck_ordner(const QString &arbeitspfad, const QString &computer,
                           const QDateTime &jetzt)
{
    // A fixed locale keeps the folder name independent of the system's language settings.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    return arbeitspfad + QStringLiteral("/data/tmp/") + Public::nur_buchstaben_und_ziffern(computer)
        + QLatin1Char('_')
        + Public::nur_buchstaben_und_ziffern(
               deutsch.toString(jetzt.date(), QStringLiteral("dd.MM.yyyy")))
        + QLatin1Char('_')
        + Public::nur_buchstaben_und_ziffern(
               deutsch.toString(jetzt.time(), QStringLiteral("HH:mm:ss")))
        + QLatin1Char('/');
}

Serienergebnis serie_drucken(int von, int bis, const Serienschritte &s)
{
    Serienergebnis e;
    for (int zeile = von; zeile <= bis; ++zeile) {
        // Asked before each row, so a cancel never splits an invoice, and the rows printed so far
        // stay counted.
        if (s.abgebrochen()) {
            e.abgebrochen = true;
            break;
        }
        // Must come before drucken, which works on the row made current here.
        if (s.zeile_waehlen(zeile) <= 0)
            continue;
        // A print that failed is not counted as sent.
        if (s.drucken(zeile))
            ++e.gedruckt;
    }
    return e;
}

QString seriendruck_meldung(int gedruckt)
{
    return QString::number(gedruckt) + QStringLiteral(" Rechnungen wurden zum Drucker gesendet.");
}

} // namespace belege
