#pragma once

// Dialling a telephone number from the customer, employee and company windows: the number goes
// to the dial command of config.ini (section Programmeinstellungen, key Waehlbefehl), started
// with an argument list (number, called party, program name, comment); without one, to the
// desktop's tel: handler. Refusals are told in a message box.

#include <QString>
#include <functional>

namespace waehlhilfe {

inline const QString programmname = QStringLiteral("Korvalis Vexa Kontor");

// The dial command of config.ini; "" when none is set.
QString waehlbefehl();

// Hands the number on; `antwort` gets the dialer's answer: 0 taken, -4 invalid number, -3 queue
// full, -2 no dialer or not startable, other values another failure. A command's exit status n
// answers -n. The command is started and never waited for: its answer comes through the event
// loop when it ends (without a command, at once).
void anruf_anfordern(const QString &nummer, const QString &angerufener, const QString &kommentar,
                     const std::function<void(qint32)> &antwort);
// Dial commands started whose answer has not come yet.
int laufende_anrufe();

// The message of an answer other than 0.
QString meldung(qint32 ergebnis);

// Dials; the message of a refusal (OK only, the program's title) shows when the answer comes.
void telefonnummer_waehlen(const QString &nummer, const QString &angerufener,
                           const QString &kommentar);

} // namespace waehlhilfe
