#pragma once

// The text variables of letters, mails and document texts: placeholders "<$Name$>" filled from
// the addressed customer or supplier, the current company, an invoice, a delivery note and the
// clock. Every value is read with bound statements and put in once: a value is never searched
// for placeholders again, so a customer named "<$Mandant_KTO$>" keeps that name.

#include <QHash>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace Public_Textvariablen {

// A value of the text could not be read (the statement and the engine's words are in the error
// log): the text must not go out with the gap.
class Lesefehler : public std::runtime_error
{
public:
    // `was`: what could not be read, as the user is told ("Artikelliste der Rechnung 12").
    explicit Lesefehler(const QString &was);
    const QString &was() const { return was_; }
    // For the user: what was not made (`nicht_gemacht`, a sentence), and why.
    QString meldung(const QString &nicht_gemacht) const;

private:
    QString was_;
};

// The delivery-note number the last general lookup found ("<$LS_NR$>"); empty when that lookup
// found no sale line or was not run.
inline QVariant TV_Zaehler;

// Names without "<$" and "$>", and their filled texts.
using Werte = QHash<QString, QString>;

// The whole substitution. tabelle "Kunden" (exactly) or "Lieferanten"; id the customer's or
// supplier's ID, read afresh (0, an unknown ID or another table: every address value empty,
// never those of an earlier letter, document or search); re_nr and ls_nr the
// invoice and delivery-note numbers as number or text (0, "" or no number: none). Supplier texts
// get address and company variables only. A text that is rich-text source gets its values
// escaped, so a "{" or "\" in a name stays text. Throws Lesefehler when a value cannot be read:
// nothing goes out with an empty article list or payment data in its place.
QString textvariablen_ersetzen(const QString &tabelle, qint64 id, const QVariant &re_nr,
                               const QVariant &ls_nr, const QString &text);

// One pass over the text: every placeholder whose name `werte` holds is replaced, every other
// one stays; inserted values are not searched again.
QString variablen_einsetzen(const QString &text, const Werte &werte, bool rtf);

// The numeric value of a number argument as VB's Val reads its text, as a whole number.
qint64 nummer_von(const QVariant &wert);

// Value forms. klartext: numbers with the decimal comma and no trailing zeros, dates dd.MM.yyyy
// (with the time only when there is one), NULL as "". betrag: "." and at least two decimals.
QString klartext(const QVariant &wert);
QString betrag(const QVariant &wert);

// The replacers' values; each reads its rows itself (a row that is not there: empty texts) and
// throws Lesefehler when it cannot.
Werte adressvariablen(const QString &tabelle, qint64 id);
Werte mandant_variablen();
Werte re_summen(qint64 re_nr);
Werte re_artikelliste(qint64 re_nr);
Werte re_zahlungsdaten(qint64 re_nr);
Werte ls_summen(qint64 ls_nr);
Werte ls_artikelliste(qint64 ls_nr);
Werte allgemeine_variablen(qint64 re_nr);

// "Sehr geehrter" for "Herr...", "Sehr geehrte" for "Frau...", "Sehr geehrte Damen und Herren
// der " for "Firma..." (case counts), else "".
QString anrede_floskel(const QString &anrede);

} // namespace Public_Textvariablen
