#pragma once

// Numbers that never repeat, for every numbering of the program: company and employee numbers,
// invoice and delivery-note numbers now; quotes, orders, credits, receipts, purchase orders,
// Z closings and customers as their windows come (each adds one function below that names its
// range).
//
// The program's rule stays: the next number is the highest stored number plus one. Read by two
// workstations at once, that rule gives both the same number. So every range also has a counter
// row in table Nummernvergabe, and the next number is
//     max(counter, highest stored number) + 1,
// worked out and written back while the counter row is locked: on MariaDB by the row lock of an
// INSERT ... ON DUPLICATE KEY UPDATE (then read as committed, READ COMMITTED), on the Access kind
// by the file's write lock that every Transaktion takes when it begins. A number once handed out is
// not handed out again, even if its document is never stored, and numbers stored by other means (an
// older version, a placeholder row, a number typed by the user) are not repeated either: the
// stored highest number is read in the same transaction (on the Access kind under the lock, on
// MariaDB right before it: a number drawn and stored meanwhile is in the counter anyway).
//
// Why a counter row rather than a unique key and a retry: the numbers live in columns that cannot
// be unique (an invoice number repeats over the lines of its sale in Verkauf; company and employee
// numbers may be typed freely), and a retry loop under contention costs rounds where the lock
// costs one wait.
//
// Use:
//   - One number: `const Nummer n = nummer_vergeben(rechnungsnummern(mandant));` and, when
//     !n.ok(), show n.meldung (once) and stop.
//   - A number with its document, all or nothing: call nummer_vergeben inside a Transaktion
//     (transaktion_beginnen(), not Connection::BeginTrans); it joins it, the counter stays locked
//     until that transaction ends, and a rollback takes the number back. Within one transaction
//     take several ranges in the order of the functions below (invoice before delivery note), so
//     that two workstations never wait for each other.
//   - A proposal that the user may still drop (the number field of a new record): nummer_vergeben
//     on "new", nummer_zurueckgeben on abort.
//   - Moving a range's start (nummernkreis_festlegen): nummernkreis_sperren and
//     nummernkreis_fortsetzen inside one Transaktion.

#include "platform/ado/engine.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace Public {

// One numbering: its counter row and where its numbers are stored.
struct Nummernkreis
{
    QString name; // key of its counter row, unique over all ranges
    QString bezeichnung; // the number as the user calls it, for messages ("Rechnungsnummer")
    QString tabelle; // table and whole-number column that hold the stored numbers
    QString spalte;
    QString bedingung; // condition on the table's rows, with "?" marks; "" for all rows
    QVariantList werte; // bound to those marks
};

Nummernkreis mandantennummern(); // Mandanten.Mandant_NR
Nummernkreis mitarbeiternummern(); // Mitarbeiter.Mitarbeiter_NR
Nummernkreis kundennummern(); // Kunden.Ku_NR over all customers (shared by the companies)
// Verkauf.Rechnung_Nr of the company; the heads' Rechnung.Rechnung_Nr count too
Nummernkreis rechnungsnummern(qint64 mandant);
// Verkauf.Lieferschein_Nr of the company; the heads' Lieferschein.Lieferschein_Nr count too
Nummernkreis lieferscheinnummern(qint64 mandant);
// Till credits of the company ("<company>-01-KR<n>" in Rechnung.Kreditnummer). Older versions
// counted all companies in Datenbank_Einstellungen4.lastKredit_NR; numbering goes on above it.
Nummernkreis kreditnummern(qint64 mandant);
// Purchase orders, shared by all companies. Older versions counted them in
// Datenbank_Einstellungen2.Bestellung_Nr_Count; numbering goes on above it.
Nummernkreis bestellnummern();
Nummernkreis inventurnummern(); // Inventur_Liste.Inventur_Nr (no company)
Nummernkreis zaehllistennummern(); // Inventur_Liste.Liste_Nr over all inventories
// Quotes and orders of the company: two ranges in the one head table angebote_auftraege.
Nummernkreis angebotsnummern(qint64 mandant); // angebote_auftraege.Angebot_Nr
Nummernkreis auftragsnummern(qint64 mandant); // angebote_auftraege.Auftrag_Nr
Nummernkreis zbonnummern(qint64 mandant); // ZBON<company>.ID
// Voucher numbers of the company's cash book (Kassenbuch<company>.Beleg_Nr, a text: each stored
// voucher number counts by its leading digits, as the program always read it).
Nummernkreis kassenbuchbelegnummern(qint64 mandant);

// Creates the counters' table when it is missing; the schema check runs it. Created later, in
// the middle of a booking, MariaDB would refuse it to a transaction that had read before.
void nummernvergabe_einrichten();

// A number handed out, or why there is none.
struct Nummer
{
    qint64 wert = 0; // from 1; 0 when it failed
    QString meldung; // for the user when it failed (the cause is in the error log)
    // Why it failed, as the database gave it: a caller inside a Transaktion tells a deadlock
    // (serverCode 1213) by it and runs its booking again.
    ado::Error fehler;
    bool ok() const { return wert > 0; }
};

// The next number of the range. Inside a Transaktion it joins it; otherwise it commits at once.
// Never throws and never guesses: a failure is logged and returned, and shows nothing (inside a
// transaction no box may wait while the locks are held; the caller shows meldung once).
Nummer nummer_vergeben(const Nummernkreis &kreis);

// Inside a Transaktion (a booking that may be run again): the next number, locked until the
// transaction ends. Throws ado::Error as the database gave it, so the caller can tell a deadlock.
qint64 nummer_ziehen(const Nummernkreis &kreis);
// The same for several ranges at once, in the order given (the order below), with the
// statements of one range. Throws ado::Error.
QVector<qint64> nummern_ziehen(const QVector<Nummernkreis> &kreise);

// Takes back `nummer` when it is still the last one handed out and no row stores it, so that a
// dropped proposal is offered again; otherwise leaves it (a gap, never a repeat). Failures are
// only logged.
void nummer_zurueckgeben(const Nummernkreis &kreis, qint64 nummer);

// Inside a Transaktion: locks the range until the transaction ends and returns the highest
// number handed out or stored (0 for none). Throws ado::Error.
qint64 nummernkreis_sperren(const Nummernkreis &kreis);
// After nummernkreis_sperren, in the same transaction: numbering goes on after `hoechste`, which
// must not be below what nummernkreis_sperren returned. Throws ado::Error.
void nummernkreis_fortsetzen(const Nummernkreis &kreis, qint64 hoechste);

// Inside a Transaktion: holds the counter row `name` (unique over all ranges and locks) locked
// until the transaction ends, without drawing a number: for a write that no unique key can
// guard, whose writers all take this lock first. On the Access kind the transaction's file lock
// is that lock already. Throws ado::Error.
void sperre_halten(const QString &name);

// Without a lock, for a proposal shown before anything is taken: the highest number handed out
// or stored (0 for none). Throws ado::Error; never 0 for a failed read.
qint64 hoechste_nummer(const Nummernkreis &kreis);

} // namespace Public
