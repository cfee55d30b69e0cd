#pragma once

// The customer of a till sale, read from table Kunden: the walk-in customer "Schnellkunde", the
// lookup of a typed customer number or name, and the question about the price group of the
// customer's last sale.

#include <QString>
#include <optional>

namespace kasse {

// The walk-in customer "Schnellkunde" (the customer area's, created when there is none), looked
// up within a booking's bound (Public::buchung_wartegrenze): a server that does not answer ends
// the look-up as soon as it would end the booking. After a failure (logged) the ID is 0, and
// when the server did not answer or another workstation held the data, `meldung` is the
// booking's own message for it: nothing is to be booked then.
struct Schnellkunde
{
    qint64 id = 0;
    QString meldung;
};
Schnellkunde schnellkunde_ermitteln();

// Its ID; 0 after a failure (the caller warns).
qint64 schnellkunde_id();

inline const QString schnellkunde_warnung = QStringLiteral(
    "ID von Schnellkunde konnte nicht korrekt ermittelt werden. Diese Meldung sollte eigentlich "
    "nicht erscheinen. Bei wiederholtem Fehler machen Sie bitte einen Screenshot und senden Sie "
    "diesen per Mail an den Support.");

struct Kunde
{
    qint64 ID = 0;
    QString Name, Name2, Strasse, PLZ, Ort, Bild1;
};

struct Kundensuche
{
    int anzahl = 0; // customers matched: by number, else by a name containing the text
    std::optional<Kunde> kunde; // the one when exactly one matched
};

// The text as a customer number (only a whole number counts), else as part of a name. Values are
// bound; a failing query counts as no match.
Kundensuche kunde_suchen(const QString &text);

// preisgruppe_des_kunden_pruefen: with the box on "AUTO" and a customer whose fixed group differs
// from the group of his last sale, asks which to use; the box's new text, or none to leave it.
std::optional<QString> preisgruppe_des_kunden_pruefen(const QString &preisgruppe_box,
                                                      const QString &kunden_id);

} // namespace kasse
