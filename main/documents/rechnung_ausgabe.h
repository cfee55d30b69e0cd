#pragma once

// Output of the current invoice or delivery note through the PDF documents, and its booking:
// the first output of an open document marks it "ERSTELLT" (an invoice also gets the moment of
// output as its date) and writes the customer's action-log line, but only when the document was
// really produced: rendered into its file and, for "Direktdruck", accepted by the printer.

#include "main/documents/rechnung_daten.h"

#include <QString>
#include <functional>

namespace belege {

struct Ausgabeauftrag
{
    qint64 nummer = 0;
    QString status; // as the list showed it
    qint64 kunde = 0;
    qint64 rechnung_nr = 0; // a delivery note's invoice (action log); 0 for none
    QString formular; // print form
    QString aktion; // output action
    // The serial print's target (action "Seriendruck"): the file is written there and printed on
    // the current printer, which the run has switched already.
    QString ordner;
    QString datei;
};

struct Ausgabeergebnis
{
    bool ausgegeben = false; // the document was produced
    bool gebucht = false; // it was open and is now "ERSTELLT"
};

// What produces the document; the program's is the PDF documents with their printing. Returns
// true when the document was produced. Tests replace it.
using Ausgabe = std::function<bool(const Belegsorte &, const Ausgabeauftrag &)>;
Ausgabe ausgabe_setzen(Ausgabe ausgabe);

// Produces the document through the output set by ausgabe_setzen, without booking anything;
// true when it was produced.
bool beleg_ausgeben(const Belegsorte &sorte, const Ausgabeauftrag &auftrag);

// Produces the document and books it when it was open (on the document of this company). The
// renderer and the printing report their own failures.
Ausgabeergebnis beleg_ausgeben_buchen(const Belegsorte &sorte, const Ausgabeauftrag &auftrag,
                                      int mandant);

// The PDF documents' output with its result (the default of ausgabe_setzen).
bool pdf_ausgabe(const Belegsorte &sorte, const Ausgabeauftrag &auftrag);

inline const QString buchung_fehlgeschlagen_text =
    QStringLiteral("Der Beleg wurde ausgegeben, sein Status konnte aber nicht auf ERSTELLT "
                   "gesetzt werden. Die genaue Ursache steht im Fehlerprotokoll.");

} // namespace belege
