#pragma once

// What the payments window reads: the invoices by payment status with their filters, the counts
// of open and dunned invoices, the due-date presets, the lines of an invoice with their unit,
// its payment details, and which payment buttons its status offers. Every statement is limited
// to the current company and takes typed texts as bound values.

#include "main/documents/rechnung_daten.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace belege {

// The payment-status tabs: "Alle", "Gebucht", "Offen", "Mahnstufe 1", "Mahnstufe 2",
// "storniert"; the status word each lists ("" for all).
const QStringList &zahlungsstatus_tabs();
QString zahlungsstatus_von_tab(int tab);

// The payment list's filter controls as they stand.
struct Zahlungsfilter
{
    int status_tab = 0;
    QString kunden_spalte; // Combo_suche_in_Spalte
    QString kunden_text; // txt_Suchstring
    QString beleg_spalte; // "Rechnung Nr.", "Auftrag Nr.", "Artikel Bez."
    QString beleg_text; // txt_Suchstring_Artikel_Rechnung
    bool zahlungsziel = false; // Check_Verkauf_Datum ("Zahlungsziel")
    QDate von, bis; // both days included
    QStringList suchfelder; // text of filter box i over list column i ("" for none)
};

// The company's invoices that have lines of this company, newest first; the "Offen" tab lists
// those without a payment status as well. Columns: ID, Ku_ID,
// Re_STATUS, Re_Nr, Ku_Nr, Name, Name_spez_Name, Datum, Zahlung_datum, Zahlung_Ziel,
// zahlung_Status.
Abfrage zahlungsliste_abfrage(const Zahlungsfilter &filter, int mandant);

// How many invoices the list shows under that payment status's tab ("OFFEN", "MAHNUNG_1",
// "MAHNUNG_2"), without searches: the company's invoices with lines. "OFFEN" counts an invoice
// without a payment status too (nobody paid it).
Abfrage zahlungsstatus_anzahl(const QString &status, int mandant);

// The due-date presets of Combo_Zahlungsziel.
const QStringList &zahlungsziel_vorgaben();
// The due-date range a preset sets, from today; none for an entry that is not a preset.
struct Zeitspanne
{
    QDate von, bis;
};
std::optional<Zeitspanne> zahlungsziel_spanne(const QString &vorgabe, const QDate &heute);

// The lines of an invoice as the payments window shows them (16 columns, VPE at index 2),
// narrowed by the positions filter boxes.
Abfrage zahlungsposten_abfrage(qint64 nummer, int mandant, const QStringList &suchfelder);

// What the customer still owes of a credit sum as stored (a debt is negative): "34,29" for
// -34.29, as the till's credit window and the payments window show it.
QString offener_betrag_text(text::Currency kreditsumme);

// The payment details stored with an invoice, as the labels show them ("" when empty).
struct Zahlungsdetails
{
    QString zahlungsart;
    QString gegeben;
    QString kredit; // what the customer still owes (offener_betrag_text)
    QString wechselgeld;
};
// Throws ado::Error; no such invoice gives empty details.
Zahlungsdetails zahlungsdetails_lesen(qint64 nummer, int mandant);

// The payment buttons: "Zahlung erhalten", "1. Mahnung ", "2. Mahnung", "Zahlung stornieren".
// None for a status that leaves them as they are.
using Zahlungsknoepfe = std::array<bool, 4>;
std::optional<Zahlungsknoepfe> zahlungsknoepfe(qint64 nummer, const QString &status);

} // namespace belege
