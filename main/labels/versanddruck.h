#pragma once

// Shipping labels: the label types and their codes, the fixed carrier layouts in millimetres,
// the address variables of user-defined layouts, their files, and printing one label.

#include "main/labels/druckausgabe.h"

#include <QString>
#include <QVector>
#include <optional>

class QTextDocument;

namespace richtext {
class RichTextBox;
}

namespace etiketten {

// The sender block: Absender(0) name, (1) street, (53) postcode, (2) town, (3) country, (4) phone.
struct Absender
{
    QString name, strasse, plz, ort, land, tel;
};

// The label-type captions of the list (after the layout files) and their codes.
QStringList feste_druckarten();
// The code of a caption: the fixed carriers' codes, a user-defined type's caption itself; "Alle"
// and unknown captions keep `bisher`.
QString druckart_kennung(const QString &caption, const QString &bisher);
bool benutzerdefiniert(const QString &caption);

// One printed line of a fixed layout: its top-left corner in millimetres.
struct Etikettzeile
{
    QString text;
    double x = 0, y = 0;
    bool fett = true;
};
// The lines of a fixed layout at the offset (x, y); empty for a type without a fixed layout.
// "Formular groß" adds the second block of the parcel forms.
QVector<Etikettzeile> feste_zeilen(const QString &druckart, bool gross, const Absender &a,
                                   const Empfaenger &e, double x, double y);

// An offset as typed: "" is 0, "," or "." the decimal mark; nothing for any other text.
std::optional<double> versatz_mm(const QString &text);

// The layout folder below the work folder, made when missing.
QString vorlagenordner();
// The path of a layout file named by the user or by a queue row: a bare name inside the layout
// folder; nothing for a name that would reach elsewhere or is no file name.
std::optional<QString> vorlagenpfad(const QString &dateiname);

// The address variables of a layout replaced by the values, every occurrence, exact case.
void variablen_einsetzen(richtext::RichTextBox &text, const Absender &a, const Empfaenger &e);
// The standard layout of the button "Standard Adressvariablen einfügen...".
QString standardvorlage();

// One label of a fixed layout as a print job of its own (Arial 12, bold where the line says).
// Throws printing::PrintError.
void fest_drucken(const QString &drucker, const QVector<Etikettzeile> &zeilen);

} // namespace etiketten
