#pragma once

// What the invoice and delivery-note managers read: the document list with its filters, the
// count of open documents, a document's lines and their sums. One descriptor per kind keeps the
// two managers on the same code; every statement is limited to the current company and takes
// typed texts as bound values.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace belege {

// The kind of document a manager works on.
struct Belegsorte
{
    QString art; // "Rechnung" / "Lieferschein": the renderer's kind and the head table
    QString nummer_spalte; // number column of the head and of Verkauf
    QString andere_spalte; // the other kind's number column in Verkauf
    QString bezeichnung; // "Rechnung" / "Lieferschein" in messages
    QString nummer_eintrag; // "Rechnung Nr." / "Lieferschein Nr."
    bool lieferschein = false;
};
const Belegsorte &rechnungen();
const Belegsorte &lieferscheine();

// A statement with its bound values.
struct Abfrage
{
    QString sql;
    QVariantList werte;
};

// The list's filter controls as they stand.
struct Listenfilter
{
    int status_tab = 0; // 0 "Alle", 1 "Erstellt", 2 "Offen"
    QString kunden_spalte; // Combo_suche_in_Spalte
    QString kunden_text; // txt_Suchstring
    QString beleg_spalte; // Combo_suche_in_Spalte_Artikel_Rechnung
    QString beleg_text; // txt_Suchstring_Artikel_Rechnung
    bool datum = false; // Check_Verkauf_Datum
    QDate von, bis;
    QStringList suchfelder; // text of filter box i over list column i ("" for none)
};

// The customer columns the customer search offers.
const QStringList &kunden_suchspalten();

// The list of the company's documents, newest first. Columns: ID, Ku_ID, status, number,
// (delivery notes: the invoice number,) Ku_Nr, Name, Name_spez_Name, Datum. A document without
// lines is listed too; the line searches look at the company's own lines only.
Abfrage listenabfrage(const Belegsorte &sorte, const Listenfilter &filter, int mandant);

// The number of open documents of the company.
Abfrage offene_abfrage(const Belegsorte &sorte, int mandant);

// The lines of a document (the 15 grid columns), narrowed by the positions filter boxes
// (text of box i filters column i; "" for none).
Abfrage postenabfrage(const Belegsorte &sorte, qint64 nummer, int mandant,
                      const QStringList &suchfelder);

// The sums under the positions grid, as the labels show them (betrag_anzeige).
struct Summen
{
    QString brutto = QStringLiteral("0,00");
    QString netto = QStringLiteral("0,00");
    QString mwst = QStringLiteral("0,00");
    QString porto = QStringLiteral("0,00");
    QString anzahl = QStringLiteral("0");
};
// Reads the sums of the document's lines; a number of 0 or less gives the empty sums. Throws
// ado::Error.
Summen summen_lesen(const Belegsorte &sorte, qint64 nummer, int mandant);

// An amount as its plain decimal text with "." ("12.345", "4.5", "0"); "" for Null.
QString klartext(const QVariant &wert);

// An amount in its plain text (klartext) as a label shows it: decimal comma, at least two
// decimals, none of the stored ones cut ("4,50", "5,00", "12,345", "-3,20"); "0,00" for "".
QString betrag_anzeige(const QString &klartext);

// The leading number of a text as VB's Val reads it, as a whole number (0 for none).
qint64 nummer_von(const QString &text);

// The due date of a payment term in days ("07", "30"): today plus the term's leading number;
// a text without one, or a term beyond any calendar, gives today.
QDate zahlungsziel(const QDate &heute, const QString &tage);

// The payment term proposed for an invoice made from a delivery note: the customer's own term,
// else the counter sale's default (config.ini, Lagerverkauf), else "07".
struct Zahlungszielvorschlag
{
    QString tage;
    bool vom_kunden = false;
};
Zahlungszielvorschlag zahlungsziel_vorschlag(qint64 kunde);

} // namespace belege
