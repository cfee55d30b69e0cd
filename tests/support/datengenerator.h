#pragma once

// Believable shop data in the program's own tables, for tests, benchmarks and the demo filler:
// articles with valid EAN-13 codes, German names and VAT rates, their stock per store, customers,
// suppliers and a period of till sales (receipts in Rechnung, their lines in Verkauf, the cash
// of cash sales in Bareingang), each receipt's figures by the program's sale rule
// (posten::beleg_rechnen) and every receipt with its payment kind.
//
// It writes to the current database of the program (Public::DB_Anbindung and the values beside
// it), Access kind or MariaDB, with bound values and one transaction per table, through the same
// Connection objects as the program. Every text is checked against the width its column has in
// the schema description, so the rows are what the windows could have typed. The same seed and
// sizes give the same rows, on either kind; nothing depends on the clock.

#include <QDate>
#include <QString>
#include <cstdint>

namespace datengenerator {

// How much to write. The defaults are the benchmark's full shop; tests use small sizes. A new
// field goes into beschreibung() as well, or two shops of different sizes would be taken for one.
struct Umfang
{
    int artikel = 100000;
    int kunden = 10000;
    int lieferanten = 500;
    int belege = 40000; // till receipts (Rechnung rows)
    int zeilen = 200000; // their lines (Verkauf rows), spread over the receipts
    int lager = 3; // stores; the first is every article's main store
    QDate von = QDate(2025, 1, 1); // first day of sales
    int tage = 365; // days of sales from `von`
    int mandant_id = 1; // the company the sales belong to
    int erste_rechnung_nr = 1; // number of the first receipt
    // Receipts that also get their delivery note, as the till writes one with each sale (head
    // with the receipt's number, date and time; the lines carry its number), evenly over them.
    int lieferscheine = 0;
    int erste_lieferschein_nr = 1; // number of the first delivery note
};

// Only articles with their stock rows, and the suppliers the articles name (the full shop's
// unless given); no customers and no sales.
Umfang nur_artikel(int artikel, int lieferanten = Umfang().lieferanten);

// The benchmarks' shop size: the number in the environment variable VEXA_BENCH_ARTIKEL when it
// is set (digits only, 1 to 10^9), else the full shop's. Throws std::invalid_argument, naming the
// variable, for any other text.
int artikel_aus_umgebung();

// Rows written per table.
struct Ergebnis
{
    qint64 artikel = 0, artikel_lager = 0, kunden = 0, lieferanten = 0, belege = 0, zeilen = 0,
           lieferscheine = 0, bareingaenge = 0;
};

// Makes the tables it writes (Artikel, Artikel_Lager, Lagerorte, Artikel_Kategorie, Kunden,
// Lieferanten, Rechnung, Verkauf, Bareingang and, when asked for, Lieferschein) where they are
// missing, then appends the rows. Throws ado::Error when the database refuses a statement (the
// table being written is rolled back, the tables before it stay), std::invalid_argument for sizes
// it cannot honour (negative or above 10^9, receipts without lines or fewer lines than receipts,
// sales without articles or days, articles without a store, more delivery notes than receipts) and
// std::logic_error when a generated text would not fit its column.
Ergebnis erzeugen(const Umfang &umfang, std::uint64_t seed);

// A text naming every size of `umfang` and the seed: equal texts, equal rows.
QString beschreibung(const Umfang &umfang, std::uint64_t seed);

// erzeugen() on a new database that holds no table yet, for the benchmark programs of one
// tools/bench.sh run: when VEXA_BENCH_LAEDEN names the run's folder, a shop of the same sizes and
// seed that an earlier program of the run made on the same kind is copied in instead of made
// afresh (the embedded file from that folder; on MariaDB the tables with their rows and triggers
// from a database of the same server), and a shop made here is kept there for the programs
// after. Without the variable, erzeugen() as it is. Throws std::logic_error when the database
// already holds a table, ado::Error as erzeugen() and when a copy is refused, std::runtime_error
// when the file cannot be copied.
void erzeugen_geteilt(const Umfang &umfang, std::uint64_t seed);

// For set-ups made more than once in a program: keeps a copy of the program's database (its
// tables with their rows and triggers) under the name `vorrat`, replacing one of that name; on
// MariaDB as a database of the same server, on the embedded kind as a file in a folder of the
// program's that goes at its end. datenbank_holen() copies it into the program's database, which
// holds no table yet, and returns false when there is no such copy. Both throw ado::Error, and
// std::runtime_error when a file cannot be copied.
void datenbank_behalten(const QString &vorrat);
bool datenbank_holen(const QString &vorrat);

// Only customers: no articles, suppliers or sales.
Umfang nur_kunden(int kunden);
Ergebnis kunden_erzeugen(int kunden, std::uint64_t seed = 1);

// The customer number (Ku_NR) of the i-th generated customer (0-based): 10001 for i = 0.
int kunden_nr(int i);

// Three letters from inside the name of a generated customer (the 5433rd), the same in every
// run: a search text that finds a few customers. Read from the database by lesen().
struct Namensteil
{
    QString teil;
    static Namensteil lesen();
};

// The article number of the i-th generated article (0-based): "AR000001" for i = 0.
QString artikel_nr(int i);

// A 13-digit EAN whose last digit is the check digit of the first twelve; `ziffern12` must be
// twelve digits.
QString ean13(const QString &ziffern12);
// True for 13 digits with a correct check digit.
bool ean13_gueltig(const QString &ean);

} // namespace datengenerator
