#pragma once

// Sale data out of a marketplace mail pasted from the clipboard: the end-of-auction mail with
// its built-in markers, and the user's own format whose markers are stored in config.ini. A
// value is the text between a start and an end marker; markers are stored with "#vbCr#" for a
// line end and "#vbSp#" for a blank. Depends on QtCore only (the fuzz harness builds it alone).

#include <QMap>
#include <QString>
#include <functional>

namespace lagerverkauf {

// The text between the first start marker and the first end marker after it, blanks at both
// ends removed; "" when either is missing. An empty start marker stands before the first
// character, an empty end marker right after the start marker.
QString feld_ausschneiden(const QString &text, const QString &start, const QString &ende);

struct Auktionsdaten
{
    QString Artikelbeschreibung, Artikelnummer, Angebotsende, ebay_name, E_Mail, kaufer_name,
        Strasse, PLZ, Ort, Artikel_Preis, Artikel_Menge, Porto;
};
Auktionsdaten auktionsmail_auswerten(const QString &mail);

// The user's format: `marker` answers a config.ini key of section Programmeinstellungen (stored
// form); `felder` holds the counter sale's entry fields by index, which the run overwrites or
// fills (a field is "empty" as the run finds it). Texts are cut to what each box holds. The
// article line is read from both ends: number and quantity first, unit price and line total
// last, the description the words between. Quantity and price boxes take numbers only: a line
// or a value that does not fit is left out, and the message for the user comes back ("" when
// everything was taken).
QString benutzerdefiniert_auswerten(const QString &mail,
                                    const std::function<QString(const QString &schluessel)> &marker,
                                    QMap<int, QString> &felder);

// The messages of a refused article line and of a number field holding no number.
QString artikelzeile_meldung(const QString &zeile);
QString zahlfeld_meldung(const QString &feld, const QString &text);

// How many characters the entry field `index` holds for an import; 0 for no limit.
int feldlaenge(int index);
// The text as the entry field `index` keeps it: its first characters up to the field's length.
QString auf_feldlaenge(int index, const QString &text);

// The text without any CR LF pair, also those that removing one pair joins ("\r\r\n\n").
QString ohne_zeilenumbrueche(QString text);

} // namespace lagerverkauf
