#pragma once

// The messages of the revision run (datenbank_aktualisieren), whole, for the tests that raise a
// database.

#include <QPair>
#include <QString>
#include <QVector>

namespace revisionsmeldungen {

inline const QString kopf = QStringLiteral(
    "---------------------------------------------\n\nBitte beachten Sie folgende Hinweise:\n");

// The hint lines of revisions 7 to 11, by revision.
inline const QVector<QPair<int, QString>> hinweise = {
    {7,
     "-Artikel welche in der Artikelverwaltung -> Registrierkarte [BESTAND] als POS=nein "
     "gekennzeichnet sind, werden nun auch (trotz global aktivierter Bestandspflege für "
     "Kasse/Lagerverkauf) NICHT mehr beim Abverkauf gebucht und ebenfalls bei Mindest Bestand "
     "Unterschreitung nicht mehr zu einer Bestellung vorgeschlagen werden! Das Kennzeichen "
     "kann ggf. per Massendatenverarbeitung von Ihnen manuell für mehrere Artikel neu gesetzt "
     "werden. Alle Felder, welche KEINEN Wert enthielten, wurden auf POS=ja gesetzt.\n"},
    {7, "-Die Artikel Bezeichnung eines Artikel kann nun 100 (bisher 50) Zeichen haben. \n"},
    {8,
     "-Postleitzahlen bei Kunden, Mandant, Mitarbeiter werden nun statt Ganzahlen als String "
     "gespeichert (Führende 0 oder Sonderzeichen sind damit möglich). \n"},
    {9, "-EAN Codes können jetzt eine Länge von 40 Zeichen haben \n"},
    {10,
     "-Artikel Kategorien wurden in eine eigene Datenbank Tabelle Artikel_Kategorie "
     "kopiert. \n"},
    {11,
     "-Belege im A4 Format (z.B. Rechnungen werden mit Version 1.144 auf PDF umgestellt. "
     "Ggf. muss in der Mandantenverwaltung das Firmenlogo neu ausgewählt werden, falls keine "
     "Logos mehr auf den Ausdrucken sichtbar sind.\n"},
};

// The notice before the revisions.
inline QString ankuendigung(int von)
{
    return QStringLiteral("Die Datenbank wird jetzt von Revision %1 auf 16 aktualisert.\n\n"
                          "Dieser Vorgang darf NICHT abgebrochen werden!\nWenn mit mehreren "
                          "Arbeitsplätzen gleichzeitig auf die Datenbank zugegriffen wird, sollte "
                          "das Programm vorab an den Plätzen beendet werden.")
        .arg(von);
}

// The closing message: the summary line, and the hints of the revisions run, under their heading.
inline QString schlussmeldung(int von)
{
    QString hinweistext;
    for (const auto &[k, text] : hinweise)
        if (k > von)
            hinweistext += text;
    const QString zusammenfassung =
        QStringLiteral("Datenbank wurde von Revision %1 auf 16 aktualisert.\n").arg(von);
    return hinweistext.isEmpty() ? zusammenfassung : zusammenfassung + kopf + hinweistext;
}

// Its title: its own one only without hints.
inline QString schlusstitel(int von)
{
    return von >= 11 ? QStringLiteral("Datenbank Aktualiserung") : QString();
}

} // namespace revisionsmeldungen
