#pragma once

// The clean-up of groups of business tables: every row deleted ("löschen", every company), or
// only the current company's rows ("leeren"); the tables that all companies share stay as they
// are then. A run is whole or nothing.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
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

// The statements of each ticked group, in order. The customers and companies that kept
// documents (invoices, delivery notes, quotes and orders) name stay; with `belege`
// (belege_vorhanden) the goods receipts stay too.
std::vector<Gruppenlauf> befehle(const std::vector<Gruppe> &gruppen, Methode methode, int mandant,
                                 bool belege = false);

// A Z closing or a booked sale (an invoice number drawn, created or counted invoice, a delivery
// note whose lines moved stock, a cash receipt) in a company the run touches (every company for
// "löschen", the current one for "leeren"); a failure to look counts as yes.
bool belege_vorhanden(Methode methode, int mandant);

struct Ergebnis
{
    QStringList fehler; // the statement that failed and why; the whole run was undone then
    QStringList behalten;
    bool abgelehnt = false; // nothing ran
};

// Runs every group in one transaction, in the order given, on both kinds: the first statement
// that fails ends the run and undoes all of it, earlier groups included.
Ergebnis ausfuehren(const std::vector<Gruppenlauf> &laeufe);

// Records a shop must keep and correct only by cancellation (sales, invoices, delivery notes,
// the stock log) are in these groups.
bool aufbewahrungspflichtig(Gruppe gruppe);

// "" when the ticked groups may go; else the refusal for the user. Refused: a group of
// aufbewahrungspflichtig() once belege_vorhanden().
QString verweigerung(const std::vector<Gruppe> &gruppen, Methode methode, int mandant);

// The question asked before the run: the old question's words first, then the groups, the
// companies and the rows that will go.
QString frage(const std::vector<Gruppenlauf> &laeufe, Methode methode, int mandant);

// The rows the statements of the runs remove (a table that cannot be counted adds nothing).
qint64 zeilen_zaehlen(const std::vector<Gruppenlauf> &laeufe);

// A database backup into a new folder below the work folder's data/Sicherung_vor_Bereinigung,
// checked afterwards (a file that is not empty). The folder, or nothing when it failed.
std::optional<QString> sicherung_anlegen();

// The whole run after the user said Yes: the refusal check, the checked backup, the audit
// line, then ausfuehren. A refusal or failed step before the run leaves every table as it was
// and comes back in `fehler` as the only line, with `abgelehnt` set; a run that fails is undone
// whole (its audit line, written first, stays).
Ergebnis durchfuehren(const std::vector<Gruppe> &gruppen, Methode methode, int mandant);

// The closing message for the user.
QString abschlussmeldung(const Ergebnis &e);

} // namespace bereinigung
