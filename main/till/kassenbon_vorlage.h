#pragma once

// Receipt templates for the serial receipt printer: three rich-text files per template name
// (HEADER, MAIN, FOOTER) in the work folder's print forms, their plain text with "<<name>>"
// variables, the built-in default per printer model, the text of one sale line and the
// assembly of a finished receipt. Pure functions over files and texts; the database reads are
// in kassenbon_seriell.

#include "main/core/verkaufszeile.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

namespace bonvorlage {

// The default template, always listed.
inline const QString standard_name = QStringLiteral("kassenbon001");

enum class Teil { kopf, mitte, fuss };

// <work folder>/data/Druckformulare
QString ordner(const QString &arbeitspfad);
// Creates data and data/Druckformulare below the work folder; errors are ignored.
void ordner_anlegen(const QString &arbeitspfad);
// A template name that stays a file name in the template folder: not empty, no path separator,
// no "..", no control character.
bool name_zulaessig(const QString &name);
inline const QString name_unzulaessig =
    QStringLiteral("Der Name des Druckformulars darf weder / noch \\ noch .. enthalten.");
// <folder>/kassenbon_Formular_<name>_HEADER.rtf (_MAIN.rtf, _FOOTER.rtf).
QString datei(const QString &arbeitspfad, const QString &name, Teil teil);

// The template names of the folder, one per HEADER file, in the file system's order, then
// "kassenbon001" as the last entry. Creates the folders first.
QStringList formulare_auflisten(const QString &arbeitspfad);

// The plain text of a template file's bytes: one paragraph per line, lines joined by CR LF. A
// file that is no RTF is taken as Windows-1252 text.
QString klartext(const QByteArray &inhalt);

struct Vorlage
{
    QString kopf, mitte, fuss;
};

enum class Ladeergebnis {
    geladen,
    kein_kopf, // no HEADER file: the template is not loaded
    teil_fehlt, // HEADER there, but MAIN or FOOTER cannot be opened
};
// Loads the three parts as plain text (klartext); a name that is not allowed has no HEADER.
Ladeergebnis laden(const QString &arbeitspfad, const QString &name, Vorlage &vorlage);

// --- The built-in default -------------------------------------------------------------------

// "TMU 950", "TMJ 7500", "TMT 80" or "TMT 88": the first contained in the model text
// (case-sensitive); none for any other text.
std::optional<QString> druckermodell(const QString &modell_text);
// The default template of a model; every line ends with a single CR (bon_text makes it CR LF).
// The footer shows the shop's phone and, below the VAT total, the VAT of each rate.
std::optional<Vorlage> standard_vorlage(const QString &modell_text);

// --- Variables --------------------------------------------------------------------------------

using Werte = QVector<std::pair<QString, QString>>;

// Every "<<name>>" of a listed name replaced by its value, in one pass from left to right: an
// inserted value is not searched again. Names are exact (case counts); other text between "<<"
// and ">>" stays as written.
QString ersetzen(const QString &text, const Werte &werte);

// The variables the editor offers per category, in list order.
inline const QString kategorie_absender = QStringLiteral("Absender");
inline const QString kategorie_kunde = QStringLiteral("Kunde");
inline const QString kategorie_rechnungsdaten = QStringLiteral("Rechnungsdaten");
inline const QString kategorie_teil2 = QStringLiteral("Rechnungsdaten-Teil2");
QStringList variablen(const QString &kategorie);
// The categories the editor offers while the part is active, in list order (the context-menu
// entries shown for it).
QStringList kategorien(Teil teil);
// Whether a variable of the category may be inserted into the part.
bool einfuegbar(const QString &kategorie, Teil teil);

// --- One receipt ------------------------------------------------------------------------------

// A number in its plain form with "." ("2", "2.5", "-1"); Null is empty.
QString zahl_text(const QVariant &wert);
// An amount through betrag_formatieren ("12.50"); Null gives "0.00".
QString betrag_text(const QVariant &wert);

// The values of one sale row as they are read (Null: an invalid or null QVariant).
struct Posten
{
    QVariant menge, bezeichnung, vk_brutto, vk_gesamt, mwst_satz, mwst;
};
// Quantity (at least one blank behind it), description (24 wide), line total (right in 8), then
// after CR LF the VAT and, for more than one piece, quantity times unit price.
QString bon_zeile(const Posten &posten, const QString &waehrung);

// The values of one receipt.
struct Bonwerte
{
    QStringList zeilen;
    Werte kopf_und_fuss; // the HEADER/FOOTER variables, in the catalogue's order
    Werte nur_kopf; // the customer's, then the VAT total and the currency again
    QString waehrung;
};

// HEADER, CR LF, MAIN with the sale lines, CR LF, FOOTER, CR LF; every line break CR LF, as a
// serial receipt printer needs it.
QString bon_text(const Vorlage &vorlage, const Bonwerte &werte);
// Every lone CR and lone LF made CR LF.
QString zeilenenden_vereinheitlichen(const QString &text);

// The value of "<<MwSt_je_Satz>>": a title line, then per rate its net, VAT and gross (lines
// joined by CR LF); empty without rates.
QString mwst_je_satz(const QVector<posten::Steuersatz> &saetze);

// What the receipt printer gets: "€", umlauts and "ß" folded, a CR in front.
QString fuer_drucker(const QString &bon_text);

} // namespace bonvorlage
