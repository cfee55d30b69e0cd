#pragma once

// Sale data out of a marketplace mail pasted from the clipboard: the end-of-auction mail with
// its built-in markers, and the user's own format whose markers are stored in config.ini. A
// value is the text between a start and an end marker; markers are stored with "#vbCr#" for a
// line end and "#vbSp#" for a blank. Depends on QtCore only (the fuzz harness builds it alone).

#include <QMap>
#include <QString>
#include <functional>

namespace lagerverkauf {

// A stored marker as the search uses it: "#vbCr#" becomes CR LF, then "#vbSp#" a blank.
QString marker_entschluesseln(const QString &gespeichert);

// The text between the first start marker and the first end marker after it, blanks at both
// ends removed; "" when either is missing. An empty start marker stands before the first
// character, an empty end marker right after the start marker.
QString feld_ausschneiden(const QString &text, const QString &start, const QString &ende);

// The built-in marker (stored form) of the end-of-auction format for a field and side
// ("_vor_var" / "_nach_var"); "" for none.
QString auktionsmarker(const QString &feld, const QString &seite);

struct Auktionsdaten
{
    QString Artikelbeschreibung, Artikelnummer, Angebotsende, ebay_name, E_Mail, kaufer_name,
        Strasse, PLZ, Ort, Artikel_Preis, Artikel_Menge, Porto;
};
Auktionsdaten auktionsmail_auswerten(const QString &mail);

// The user's format: `marker` answers a config.ini key of section Programmeinstellungen (stored
// form); `felder` holds the counter sale's entry fields by index, which the run overwrites or
// fills (a field is "empty" as the run finds it). Texts are cut to what each box holds.
void benutzerdefiniert_auswerten(const QString &mail,
                                 const std::function<QString(const QString &schluessel)> &marker,
                                 QMap<int, QString> &felder);

// How many characters the entry field `index` holds for an import; 0 for no limit.
int feldlaenge(int index);

} // namespace lagerverkauf
