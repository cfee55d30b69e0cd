#pragma once

// The open credit sum of a till sale: found by credit number or invoice number, and changed
// when the customer paid part or all of it. Without the window, so both can be tested. A paid or
// cancelled invoice is never offered or changed: one debt is settled once, whichever window
// takes the money.

#include "platform/text/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kasse {

// The search text as the search takes it: every "-kr" becomes "-KR"; a text that begins with
// "-KR" gets the current company's "<company>-01" in front (credit numbers carry the company
// that made them, and each company counts its own).
QString kredit_suchtext(const QString &text, qint64 mandant);

// The invoice a search names: `spalte` "Kreditnummer" (equal text) or "Rechnung_Nr" (the current
// company's invoice with that whole number). None when no invoice matches, the text is no whole
// number for "Rechnung_Nr", or the column is neither.
struct Kredit
{
    qint64 id = 0; // Rechnung.ID
    QString kreditnummer;
    std::optional<text::Currency> kreditsumme; // none when the invoice has none
    qint64 rechnung_nr = 0;
};
std::optional<Kredit> kredit_suchen(const QString &spalte, const QString &text, qint64 mandant);

enum class Kreditspeicherung {
    gespeichert,
    keine_zahl, // the typed payment is no amount
    positiv, // paid more than is owed: a credit is never a balance in the customer's favour
    erhoeht, // nothing or less than nothing paid: paying never raises a debt
    kein_kredit, // the search names no unpaid invoice with a credit
    geaendert, // the sum was changed elsewhere since it was shown, or the invoice paid meanwhile
    fehler, // the database refused (logged)
    server_weg, // the server cannot be reached or does not answer: nothing stored
    gesperrt, // another workstation held the rows too long: nothing stored
    unbekannt, // the answer to the commit was lost and could not be looked up
};

// Where the money of a lower sum comes from.
enum class Kreditgeld {
    // paid in cash at the till: a cash receipt of the difference, and the invoice paid once
    // nothing is owed
    an_der_kasse,
    // with the payment the payments window books next (its double click on the credit sum):
    // the sum only
    mit_der_zahlung,
};

// What a stored payment booked.
struct Kreditzahlung
{
    // The cash received at the till now; none when an earlier try under the same key had
    // already booked it (its answer was lost).
    std::optional<text::Currency> bar;
    text::Currency offen; // what is still owed, 0 or more
};

// The customer paid `bezahlt` (a German amount, or the stored form with ".") off the credit the
// search names: stores what is left as its credit sum, provided the sum is still `gezeigt` (what
// the cashier saw), as one booking under `schluessel` ("" for a new key). Paying must lower the
// debt and settles it at most. When stored, `gebucht` (if given) says what was booked.
Kreditspeicherung kredit_bezahlen(const QString &spalte, const QString &text, qint64 mandant,
                                  const QString &bezahlt, std::optional<text::Currency> gezeigt,
                                  Kreditgeld geld = Kreditgeld::an_der_kasse,
                                  const QString &schluessel = {}, Kreditzahlung *gebucht = nullptr);

// The till's message after a payment at the till was stored, in the currency `waehrung`.
QString kreditzahlung_text(const Kreditzahlung &z, const QString &waehrung);

} // namespace kasse
