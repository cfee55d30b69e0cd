#pragma once

// What the mass-mail picker does without its window: the customer search for names and
// addresses, which entries may be taken, the joined address line, and the run that puts one mail
// per address into the company's outbox.

#include "main/customers/kundensuche_abfrage.h"
#include "main/letters/mailversand.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace adressauswahl {

struct Adresse
{
    QString name;
    QString mail;

    bool operator==(const Adresse &) const = default;
};

// The entries of Combo_suche_in_Spalte and Combo_suche_nach_Datum (the empty entry first).
const QStringList &suchspalten();
const QStringList &datumsarten();

// The statement of a search: Name and E_Mail of the matching customers, by name. No value for a
// column outside the two lists (logged).
std::optional<artikel::Abfrage> suchabfrage(const kundensuche::Suchsteuerung &steuerung,
                                            schema::Datenbankart art);
// Runs it on a connection of its own. No value when no statement can be built (logged); throws
// ado::Error when the database refuses it.
std::optional<std::vector<Adresse>> suchen(const kundensuche::Suchsteuerung &steuerung);

// Name and address of the given customers, in the order of `ids` (the customer window's list).
// Throws ado::Error.
std::vector<Adresse> kunden_adressen(const QVector<qint64> &ids);

// Only an address with an at sign is taken.
bool nehmbar(const QString &mail);
// The addresses in list order, duplicates included, joined by "," without blanks.
QString verbinden(const std::vector<Adresse> &adressen);

// One outbox row per address that can be taken, for the company, each with the draft's copies,
// subject and texts and no attachment, each its own short write: no transaction stays open
// while `weiter(n, gesamt)`, asked before the n-th address, lets the window's events run. False
// stops the run. A failed write stops it too; the rows written before stay. Never throws.
struct Ablagelauf
{
    int geschrieben = 0;
    QString fehler; // the database's text of the failed write; "" when none failed
};
Ablagelauf einzelmails_ablegen(int mandant_id, const std::vector<Adresse> &adressen,
                               const mailversand::Entwurf &entwurf,
                               const std::function<bool(int n, int gesamt)> &weiter);

} // namespace adressauswahl
