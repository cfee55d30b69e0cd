#pragma once

// The repair of sales rows without a customer: lines of sales, quotes and orders, invoices and
// delivery notes that carry the customer ID 0 get the walk-in customer's ID, after asking. It
// runs when the schema is raised to the revision that brought it, and from the database tools.

#include <QString>
#include <functional>

namespace public_Kunden {

// Rows with the customer ID 0, by table.
struct KundeId0Zaehlung
{
    qint64 verkauf = 0; // Verkauf.Kunde_ID
    qint64 angebote = 0; // Angebote.Kunde_ID
    qint64 auftraege = 0; // Auftraege.Kunde_ID
    qint64 rechnung = 0; // Rechnung.Ku_ID
    qint64 lieferschein = 0; // Lieferschein.Ku_ID

    // Only sale, quote and order lines lead to the question; invoices and delivery notes alone
    // never do.
    bool fragen() const { return verkauf > 0 || angebote > 0 || auftraege > 0; }
    bool operator==(const KundeId0Zaehlung &) const = default;
};

// Counts on the configured database. Throws ado::Error.
KundeId0Zaehlung kunde_id_0_zaehlen();

// The question with the counts and the walk-in customer's ID.
QString kunde_id_0_frage(const KundeId0Zaehlung &zaehlung, qint64 schnellkunde);
inline const QString kunde_id_0_titel = QStringLiteral("Datenbank Wartung");
inline const QString kunde_id_0_fertig =
    QStringLiteral("Aktualiserung der Daten wurde abgeschlossen");

// Gives every row of the five tables with the customer ID 0 the ID `schnellkunde`, in one
// transaction: all of them or, after a failure, none. Throws ado::Error.
void kunde_id_0_umstellen(qint64 schnellkunde);

// The interactive repair: the walk-in customer's ID (from `schnellkunde_id`, which may create
// the row), the counts, the question, the change and the closing message. A failure is logged
// and told; nothing is changed then.
void kunde_id_0_bereinigen(const std::function<qint64()> &schnellkunde_id);
// The same with public_Kunden::schnellkunde_id.
void kunde_id_0_bereinigen();

} // namespace public_Kunden
