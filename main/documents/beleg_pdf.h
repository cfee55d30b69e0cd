#pragma once

// Business documents as PDF: an invoice, delivery note, dunning letter, order, quote or purchase
// order rendered from the stored rows and its print form's settings (config.ini, section
// "DataReport_" + print form) with the program's own PDF writer, then handed to the output step.

#include "main/documents/pdf/qelPDF.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace public_pdf_tools {

// The one document in progress; overwritten by the next one.
inline QString nummern_praefix; // year and separator before numbers, or ""
inline QString pdf_ziel_ordner; // target folder, ending with "/"
inline QString pdf_ziel_datei; // target file name
inline QString ablage_kopie_ordner; // archive copy folder ("/" at the end) or ""
inline QString ablage_kopie_datei; // archive copy file name or ""
// PDF_CurrentY, PDF_FontSize, PDF_PageNo of the drawing; the writer moves them at a page break.
inline pdf::Zeilenstand PDF_Stand;

// The text variables of the letters area (table, record id, invoice number, delivery-note number,
// text): set by that area; until then texts keep their variables. Returns the one set before.
// A value that cannot be read throws Public_Textvariablen::Lesefehler: the document or mail is
// not made, and the user is told why.
using Textvariablen = std::function<QString(const QString &tabelle, qint64 id, const QString &re_nr,
                                            const QString &ls_nr, const QString &text)>;
Textvariablen textvariablen_setzen(Textvariablen t);
// The text with its variables replaced for the record (any ID the database holds).
QString textvariablen_ersetzen(const QString &tabelle, double id, const QString &re_nr,
                               const QString &ls_nr, const QString &text);

// The number prefix of the documents from the settings (the year and the separator, or "").
void nummern_praefix_bestimmen();

// The document kind as the callers pass it, with the names its reading uses.
struct Belegart
{
    QString art; // the kind used from the kind step on ("Angebot_Nr" becomes "Angebot")
    QString kopf_tabelle; // "" when the kind has no head row that is read
    QString positions_tabelle; // "" for the purchase order (it joins Bestellung and Artikel)
    QString nummern_spalte;
    QString adress_tabelle;
};
// False for a kind no caller uses.
bool belegart_bestimmen(const QString &uebergeben, Belegart &art);

// One column of the article table after its configuration is read.
struct Tabellenspalte
{
    QString ueberschrift;
    QString feld;
    double breite = 0; // twips
    double links = 0; // twips from the table's left edge
    bool betrag = false; // printed as an amount with two decimals
};
struct Spaltenaufbau
{
    QList<Tabellenspalte> spalten; // always 12
    int letzte = 11; // last column index drawn
    QString auswahlliste; // the select list of the row query
    QString fehler; // a field name that is no column of the line table; "" when all are
};
// Where columns 0 to 11 stand (twips) when a print form's section holds no column: what the
// settings window shows for a new layout, and what fits an A4 page.
struct Spaltenplatz
{
    int left;
    int width;
};
Spaltenplatz spalten_standardplatz(int spalte);

// Reads Label_Artikel_KZ0..11, Artikel_KZ.., _width, _left of the print-form section and applies
// the defaults, hiding rules and the whitelist of line-table columns. A section without any
// column takes the default places; a purchase order then lists quantity, article number and
// name, purchase price and line total.
Spaltenaufbau spalten_lesen(const QString &abschnitt, const QString &belegart,
                            int netto_einzelpreis_anzeigen, int mwst_ausblenden,
                            int preise_ausblenden);

// The amount pattern "##0.00" in the regional format; an empty (Null) value gives "".
QString betrag_text(const QVariant &wert);

// The values the drawing places, read by beleg_daten_lesen.
struct Belegdaten
{
    int netto_einzelpreis_anzeigen = 0, mwst_ausblenden = 0, preise_ausblenden = 0;
    int zahlungsziel_ausblenden = 0, zahlungsart_ausblenden = 0, verkaufsart_ausblenden = 0;
    bool absender_anzeigen = true;
    double offset_empfaenger = 0, offset_links = 0, offset_oben = 0;
    QString belegdatum_text, zahlungsart_text, verkaufsart_text, zahlungsziel_text;
    QString absender_zeile;
    bool eigener_adresskopf = false;
    QStringList adresszeilen; // 5
    QString kundennummer, kundennummer_text, zahlungsziel_hinweis, logo_datei;
    QString summe_netto, summe_mwst, summe_brutto, versandkosten_text, gesamtbetrag;
    // VAT and net text per rate, in the order MwSt_Satz_1, MwSt_Satz_2, "0".
    QStringList mwst_betrag, mwst_netto;
    QString titel_text, re_nr_tv, ls_nr_tv;
    QStringList kopf_texte; // 4
    QStringList fuss_texte; // 7
    QStringList firmenangaben; // the seller's tax number and bank under its name
    // What could not be read from the database (German, for the message); empty when all was.
    QStringList nicht_gelesen;
};

// The footer lines of the seller (the company record) that a German invoice must carry: its
// tax number, or its VAT ID when the number begins with a country code ("DE..."), then its
// bank, IBAN and BIC on one line; a line without any value is left out.
QStringList firmenangaben_zeilen(const QString &steuernummer, const QString &bank,
                                 const QString &iban, const QString &bic);

// Fills the values of the document (kind already normalised); `zahl` and `id` are the numeric
// values of number and recipient. A read that fails is logged and named in nicht_gelesen; the
// other reads still run.
Belegdaten beleg_daten_lesen(const Belegart &art, double zahl, double id,
                             const QString &formularname);

// Renders the document and hands it to the output step. Arguments as the callers pass them:
// belegart is written back as the kind used, empfaenger_id as its numeric value. unbenutzt is
// not read. True when the document was written and its output step ran (for "per E-Mail
// senden": the mail was handed over). A document that failed in any step (a misconfigured
// column, a failed write) is never handed on: the user is told (beleg_fehlgeschlagen_text) and
// false comes back, so the caller changes no status. A document whose data could not all be read
// is not made at all (beleg_nicht_gelesen_text): no file, no output.
bool beleg_als_pdf_erstellen(QString &pdf_ordner, QString &pdf_dateiname, QString &belegart,
                             QVariant &belegnummer, QVariant &empfaenger_id,
                             const QString &formularname, const QString &ausgabe_aktion,
                             int unbenutzt, const QString &anzeige_modus);

// The message for a document that could not be written; `titel` as "Rechnung 1045".
QString beleg_fehlgeschlagen_text(const QString &titel);
// The message for a document whose data could not all be read; `was` as nicht_gelesen holds it.
QString beleg_nicht_gelesen_text(const QString &titel, const QStringList &was);

// The drawing stages on an open writer (for the builder; tests call the whole builder).
void seitenkopf_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const QString &abschnitt);
void artikeltabelle_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const Belegart &art,
                             double zahl, const QString &abschnitt);
void summen_und_fuss_zeichnen(pdf::qelPDF &pdf, const Belegdaten &d, const Belegart &art);

} // namespace public_pdf_tools
