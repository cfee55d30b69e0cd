#include "main/core/programmwerte.h"
#include "tests/support/datengenerator.h"
#include "tools/demodaten/demodaten.h"

#include <stdexcept>

namespace demodaten {

void artikel_verkaeufe_anlegen(Kontext &kontext)
{
    if (kontext.firmen.isEmpty())
        throw Demofehler(QStringLiteral("keine Firma für die Verkäufe"));
    const Firma &firma = kontext.firmen.first();
    datengenerator::Umfang u;
    u.artikel = 300;
    u.kunden = 100;
    u.lieferanten = 20;
    u.belege = 600;
    u.zeilen = 1500;
    u.tage = 30;
    // The last month up to yesterday, so that the day's closing starts empty.
    u.von = QDate::currentDate().addDays(-u.tage);
    u.mandant_id = firma.id;
    // Below the number range the settings part set (the next invoice is 10001): the receipts of
    // the month before.
    u.erste_rechnung_nr = 10000 - u.belege;
    // The till writes a delivery note with each receipt; below the next number 5001 as well.
    u.lieferscheine = u.belege;
    u.erste_lieferschein_nr = 5000 - u.lieferscheine;
    datengenerator::Ergebnis e;
    try {
        e = datengenerator::erzeugen(u, 20240601);
    } catch (const ado::Error &fehler) {
        throw Demofehler(QStringLiteral("Artikel und Verkäufe: ") + fehler.description);
    } catch (const std::exception &fehler) {
        throw Demofehler(QStringLiteral("Artikel und Verkäufe: ")
                         + QString::fromUtf8(fehler.what()));
    }
    kontext.zusammenfassung << QStringLiteral("Artikel, Kunden, Lieferanten und Verkäufe:");
    kontext.zusammenfassung << QStringLiteral("  %1 Artikel (Nummern AR000001 bis AR%2, %3 "
                                              "Lagerbestände), %4 Kunden, %5 Lieferanten")
                                   .arg(e.artikel)
                                   .arg(e.artikel, 6, 10, QLatin1Char('0'))
                                   .arg(e.artikel_lager)
                                   .arg(e.kunden)
                                   .arg(e.lieferanten);
    kontext.zusammenfassung
        << QStringLiteral("  %1: %2 Kassenbons mit %3 Zeilen vom %4 bis %5 "
                          "(Rechnungen %6 bis %7, Lieferscheine %8 bis %9)")
               .arg(firma.name)
               .arg(e.belege)
               .arg(e.zeilen)
               .arg(u.von.toString(QStringLiteral("dd.MM.yyyy")),
                    u.von.addDays(u.tage - 1).toString(QStringLiteral("dd.MM.yyyy")))
               .arg(u.erste_rechnung_nr)
               .arg(u.erste_rechnung_nr + u.belege - 1)
               .arg(u.erste_lieferschein_nr)
               .arg(u.erste_lieferschein_nr + u.lieferscheine - 1);
}

} // namespace demodaten
