#pragma once

// The shop of the random day of business: two companies, a few customers and a range of articles
// that between them need every kind of till line (weighed goods, packaging units, a deposit, a
// bundle, serial numbers, an article kept without stock, two stores), and open order lines for
// goods receipts. Both the test and its workstations know the range from here; the IDs come from
// the database.

#include <QString>
#include <QVector>

namespace geschaeftstag {

inline constexpr int mandanten = 2;

// Artikel_Hinweis1 of the lines of a delivery note paid in cash.
inline const QString lieferschein_bar_bezahlt = QStringLiteral("bar bezahlt");

inline const QString lager1 = QStringLiteral("Lager 1");
inline const QString lager2 = QStringLiteral("Lager 2");

struct Artikelvorlage
{
    const char *name;
    const char *brutto; // gross price as the shop set it
    const char *satz; // VAT rate in percent
    const char *bestand; // in "Lager 1" (and the total, with lager2_bestand)
    bool gewogen = false; // sold by weight (quantities like 0.375)
    const char *lager2_bestand = nullptr; // also kept in "Lager 2"
    const char *pfand = nullptr; // deposit per piece (19 %)
    const char *vpe = nullptr; // a packaging unit "Kiste" of this many pieces ...
    const char *vpe_brutto = nullptr; // ... at this gross price
    bool seriennummern = false;
    bool ohne_bestand = false; // POS "nein": sold without stock booking
    const char *bundle_aus = nullptr; // a bundle of two of this article and one of the next
};

// The range; the order is fixed (the bundle's parts follow it).
const QVector<Artikelvorlage> &sortiment();
// The range entry of the article named so; -1 for none.
int sortimentsplatz(const char *name);

// Articles outside the range, one per workstation that keeps stock by hand (the CSV import, the
// article window): nothing else moves them, so the workstation knows the stock each change
// starts from. In "Lager 1", with an EAN of their own.
struct Lagerware
{
    QString name;
    QString ean;
};
Lagerware lagerware(int arbeitsplatz);
inline constexpr int lagerware_plaetze = 2; // workstations 1 and 2
inline constexpr int lagerware_bestand = 100;

// Creates the tables the day needs and the start data (on the current database).
void laden_anlegen();

// The article ID of range entry `index` (read from the database).
qint32 artikel_id(int index);

// The serial numbers laden_anlegen gives the serial article: "SN-0001" ...
inline constexpr int seriennummern = 400;

} // namespace geschaeftstag
