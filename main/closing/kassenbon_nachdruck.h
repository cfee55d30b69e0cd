#pragma once

// A till receipt printed again from what was stored with the sale: its lines, its totals, its
// seller and its payment, filled into the standard receipt template and marked as a copy.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

namespace nachdruck {

// The first line of every receipt printed again.
inline const QString kopie_vermerk = QStringLiteral("Kopie");

inline const QString formular_titel = QStringLiteral("Fehlendes Druckformular");
inline const QString formular_fehlt =
    QStringLiteral("Das Druckformular zum Drucken eines Kassenbon auf einen seriellen BON Drucker "
                   "muss einmalig in der [Konfiguration] -> [Druckformulare] -> "
                   "[Kassenbon-direct-print] eingestellt werden.\rJetzt Druckformular "
                   "einstellen?");

// One stored sale line as the receipt shows it.
struct Posten
{
    QVariant menge;
    QString bezeichnung;
    QVariant vk_brutto, vk_gesamt, mwst_satz, mwst;
};

// The quantity in its shortest form with a point ("2", "1.5", "-0.25").
QString menge_text(const QVariant &menge);
// The receipt line: quantity, description (24 characters), line total, then on a second line
// the VAT and, for more than one piece, quantity times unit price.
QString bon_zeile(const Posten &posten, const QString &waehrung);

using Werte = QVector<std::pair<QString, QString>>;

struct Bon
{
    QStringList zeilen;
    Werte werte; // the placeholders of head and foot, in the order they are replaced
    Werte kunde; // the customer's placeholders, head only
};

// Reads the stored invoice of the company (invoice number and customer id as the journal's
// cells show them) through the configured database. Throws ado::Error.
Bon lesen(int mandant, const QString &rechnung_nr, const QString &kunde_id,
          const QString &waehrung);

struct Vorlage
{
    QString kopf, mitte, fuss;
};
// The three parts of the named receipt template in the work folder's print forms; none when a
// part is missing or unreadable.
std::optional<Vorlage> vorlage_laden(const QString &arbeitspfad, const QString &name);

// The finished receipt text: the copy mark, head, lines and foot, each ended by CR LF.
QString bon_text(const Bon &bon, const Vorlage &vorlage);

} // namespace nachdruck
