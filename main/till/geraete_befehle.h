#pragma once

// The bytes the till's serial devices receive: the customer pole display (EPSON DM-110 command
// mode or bare text), the cash drawer (opener box or printer kick) with its status reply, and
// the receipt printer's set-up and cut sequences per model. Pure functions, so every sequence
// can be checked byte by byte without a device.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace geraete {

inline const QString modell_epson = QStringLiteral("EPSON DM-110 oder kompatibel");
inline const QString modell_anderes = QStringLiteral("anderes ein/mehrzeiliges Kundendisplay");
inline const QString modell_grafisch = QStringLiteral("grafisches Display als PC Monitor");
inline const QString modell_deaktiviert = QStringLiteral("deaktiviert");
inline const QString modell_ausgefallen = QStringLiteral("---");

inline const QString status_offen = QStringLiteral("Status : Opened");
inline const QString status_geschlossen = QStringLiteral("Status : Closed");

// --- Customer display ---------------------------------------------------------------------------

// EPSON command mode: the EPSON model or no model at all.
bool epson_modus(const QString &modell);

// The step time of the running text: the speed when above 5, 2500 ms for -1, else 500 ms.
int lauftext_intervall(int geschwindigkeit);

// An idle line as the settings give it, filled with blanks to `breite` (never cut).
QString leerlaufzeile(const QString &text, int breite);

// The writes of one output of two lines, in order, for a serial display: in EPSON command mode
// character set, cursor off, home, (clear when both lines are empty), then the 2 × `breite`
// characters with the German characters mapped to the display's codes; bare text otherwise.
QList<QByteArray> kundendisplay_schreibvorgaenge(const QString &modell, const QString &zeile1,
                                                 const QString &zeile2, int breite);

// --- Cash drawer
// ----------------------------------------------------------------------------------

// The opening command of connection `anschluss` (1 and 2 the opener box's ports, 3 the printer's
// kick connector, any other value above 0 a bare ESC 00).
QByteArray kassenlade_oeffnen_befehl(int anschluss);
// The status query of the connection: ESC followed by ":" (1, 3), ";" (2) or 00 (others).
QByteArray kassenlade_abfrage_befehl(int anschluss);
// Only the queries with ":" and ";" get a reply worth waiting for.
bool kassenlade_abfrage_mit_antwort(int anschluss);

// The state a reply reports: fewer than 3 bytes (no reply included) is closed; a reply that is
// no status reply (first byte not ESC, second neither "4" nor "5") reports nothing, the last
// state stays; otherwise "B" is open, "A" closed, any other byte empty text.
std::optional<QString> kassenlade_antwort_auswerten(const QByteArray &antwort);

// --- Receipt printer ----------------------------------------------------------------------------

// The writes of one receipt text, in order: the TMU 950 set-up, the text with CR LF in
// Windows-1252, then the feed-and-cut sequence of the model (case-sensitive containment, the
// first match of TMU 950, TMJ 7500, TMT 80, TMT 88 wins; none: cut and GS V cut).
QList<QByteArray> bon_schreibvorgaenge(const QString &modell, const QString &text);

// "True" / "False" in any case, or a number (not 0 is true); nothing for any other text.
std::optional<bool> wahrheitswert(const QString &text);

} // namespace geraete
