#pragma once

// The clean-up of groups of business tables: dropped and made anew empty ("löschen", every
// company), or only the current company's rows deleted ("leeren"); the tables that all
// companies share stay as they are then.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace bereinigung {

// The groups in the order they run (the boxes of the window).
enum Gruppe {
    Artikel,
    Kunden,
    Verkaeufe,
    Angebote,
    Lieferanten,
    Bestellungen,
    Tickets,
    Mitarbeiter,
    Firma,
    Gruppenzahl
};

enum class Methode { Loeschen, Leeren };

struct Befehl
{
    QString sql;
    QVariantList werte;
    bool operator==(const Befehl &) const = default;
};

struct Gruppenlauf
{
    Gruppe gruppe;
    std::vector<Befehl> befehle;
    QStringList behalten; // shared tables "leeren" leaves alone
};

// The statements of each ticked group, in order.
std::vector<Gruppenlauf> befehle(const std::vector<Gruppe> &gruppen, Methode methode, int mandant);

struct Ergebnis
{
    QStringList fehler; // one line per group that failed (its statements were undone where the
                        // kind allows)
    QStringList behalten;
};

// Runs each group on its own: in one transaction where the kind allows it (every group on the
// Access kind; on MariaDB every "leeren" group, as DROP commits at once there).
Ergebnis ausfuehren(const std::vector<Gruppenlauf> &laeufe, Methode methode);

// The closing message for the user.
QString abschlussmeldung(const Ergebnis &e);

} // namespace bereinigung
