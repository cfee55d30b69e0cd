#pragma once

// A customer's contact persons (Kunden_Ansprechpartner) and appointments (Terminkalender) without
// a window: the contact list with IDs, adding a contact (a name the customer has already is
// replaced, found by its exact name and deleted by its ID), deleting one contact by its ID, the
// appointment list of one customer in the current company, and deleting one appointment.
//
// Every operation works on the configured database (both kinds), with bound values, and throws
// ado::Error when the database fails.

#include "platform/ado/recordset.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace kunden {

struct Ansprechpartner
{
    qint64 id = 0;
    QString name;
};

// The customer's contact persons with a name, in the order the database keeps them (by ID).
// None for customer 0.
QVector<Ansprechpartner> ansprechpartner_lesen(qint64 ku_id);

// Why a contact cannot be stored, for the user; nothing when it can.
std::optional<QString> ansprechpartner_pruefen(const QString &name);

// Adds the contact; a contact of the same name (compared as the database compares texts, so
// without regard to case) at this customer is replaced, at other customers nothing changes.
// Returns the new row's ID. Check with ansprechpartner_pruefen first: a name it refuses is not
// stored (0 is returned). Nothing for customer 0.
qint64 ansprechpartner_hinzufuegen(qint64 ku_id, const QString &name);

// Deletes contact `id` when it belongs to the customer; true when a row went.
bool ansprechpartner_loeschen(qint64 ku_id, qint64 id);

// The appointment list of a customer in company `mandant`: ID, Datum, Datum_Ende, Beginn, Ende,
// Termintext, Notiz, Mitarbeiter_ID, by date and time. With `mitarbeiter` only that employee's.
struct Terminabfrage
{
    QString sql;
    QVariantList werte;
};
Terminabfrage termine_abfrage(qint64 ku_id, int mandant, std::optional<qint64> mitarbeiter = {});

// The rows of the query, as a static snapshot for the grid.
ado::Recordset termine_lesen(const Terminabfrage &abfrage);

// The grid's column widths in twips, in column order (0 hides ID and Mitarbeiter_ID).
inline constexpr int terminspalten_breiten[] = {0, 1300, 1300, 1300, 1300, 3300, 3300, 0};

// Deletes appointment `id` of the customer in company `mandant`; true when a row went. An
// appointment of another customer or company is left alone.
bool termin_loeschen(qint64 id, qint64 ku_id, int mandant);

} // namespace kunden
