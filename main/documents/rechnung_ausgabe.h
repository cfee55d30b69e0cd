#pragma once

// Output of the current invoice or delivery note through the PDF documents, and its booking:
// the first output of an open document marks it "ERSTELLT" (an invoice also gets the moment of
// output as its date) and writes the customer's action-log line, but only when the document was
// really produced: rendered into its file and, for "Direktdruck", accepted by the printer. The
// mark is a booking of its own (belegzustand, run again as a deadlock victim, looked up after a
// lost answer); a created or cancelled document is produced again as a copy and keeps its state.

#include "main/core/buchungslauf.h"
#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_daten.h"

#include <QString>
#include <functional>

namespace belege {

struct Ausgabeauftrag
{
    qint64 nummer = 0;
    QString status; // as the list showed it; the booking goes by the stored state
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
    bool storniert = false; // it is cancelled: produced as a copy, its state unchanged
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

// One state change of a document as a booking of its own (Public::buchung_ausfuehren with a new
// key): the run's outcome, and with it what the change found.
struct Zustandsbuchung
{
    Public::Buchungslauf lauf;
    belegzustand::Ergebnis ergebnis;
};
Zustandsbuchung zustand_buchen(belegzustand::Art art, qint64 nummer, qint64 mandant, qint64 kunde,
                               belegzustand::Wechsel wechsel, const QString &modul,
                               const belegzustand::Zusatz &zusatz = {});

// The PDF documents' output with its result (the default of ausgabe_setzen).
bool pdf_ausgabe(const Belegsorte &sorte, const Ausgabeauftrag &auftrag);

inline const QString buchung_fehlgeschlagen_text =
    QStringLiteral("Der Beleg wurde ausgegeben, sein Status konnte aber nicht auf ERSTELLT "
                   "gesetzt werden. Die genaue Ursache steht im Fehlerprotokoll.");
inline const QString buchung_unbekannt_text =
    QStringLiteral("Der Beleg wurde ausgegeben, die Verbindung zur Datenbank ist beim Setzen "
                   "seines Status aber abgebrochen. Ob er auf ERSTELLT gesetzt wurde, ließ sich "
                   "nicht feststellen; bitte prüfen Sie seinen Status in der Liste.");

} // namespace belege
