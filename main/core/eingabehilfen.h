#pragma once

// What record windows share around typed input: reading dates and numbers as typed, the checks
// before a save with one wording for every window, and the question when a window with unsaved
// changes is closed.

#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;

namespace eingabe {

// --- Reading typed values ------------------------------------------------------------------

// A date as typed: "24.12.1970" (day and month may have one digit, the year two, read as VB
// does) or "1970-12-24". Blanks at both ends are ignored. Nothing for an empty text and for
// anything else: impossible dates ("31.02.1990"), times, words.
std::optional<QDate> datum_lesen(const QString &text);

// True for an empty text (blanks only count as empty) and for a date datum_lesen reads.
bool datum_oder_leer(const QString &text);

// A number or amount as typed: the one reading of every box, grid cell and imported file.
// German: "," is the decimal sign, "." groups thousands in groups of three ("1.234,50",
// "1.234.567", "12,5", "-3", ",5"). A single point that cannot group thousands is a decimal
// point ("12.50", "7.5", "0.375"), so a box that shows a stored value reads it back. Blanks at
// both ends are ignored. Nothing for an empty text, for a text zahl_mehrdeutig calls ambiguous
// ("1.234") and for anything else: words, units, "12,5,3", "25abc", "5,", "5.", "1,234.5".
std::optional<text::Currency> zahl_lesen(const QString &text);

// True for a text that is a number in two readings: one point before exactly three digits and
// no comma ("1.234", "-12.500", "1.000"): a thousand and more, or a little more than one. It is
// refused, never guessed; zahlenfeld_meldung says how to write it.
bool zahl_mehrdeutig(const QString &text);

// A number the program itself put into a box or a grid cell, in its stored form ("10.084",
// "0.375", "12.50") or as zahl_lesen reads it. Only for such texts: it differs from zahl_lesen
// in reading the stored form "1.234" as 1,234, which typed is refused.
std::optional<text::Currency> gezeigte_zahl_lesen(const QString &text);

// A number as a box shows it for zahl_lesen to read back: German, no grouping, as many
// decimals as it has ("1,234", "12,5", "-3").
QString zahl_zeigen(text::Currency wert);

// An amount as a window shows what it wrote itself: German, thousands grouped (unless the
// window shows its amounts without), every place the value has and at least two (11.9 ->
// "11,90", 10.084 -> "10,084", 1234.5 -> "1.234,50" or "1234,50"), so gezeigte_zahl_lesen reads
// it back as the same amount.
QString geld_zeigen(text::Currency wert, bool gruppiert = true);
// The same for a text in the stored or the German form ("24.92" -> "24,92"); a text that is no
// number stays as it is.
QString geld_zeigen(const QString &text, bool gruppiert = true);

// What the user last typed into each number box of a window (by the box's index), so a box's
// text can be told from one the window wrote itself: a box whose text is what was typed is read
// by zahl_lesen ("1.234" refused), any other text is the window's own (gezeigte_zahl_lesen:
// a computed "10.084" stays 10,084). Feed it from the boxes' textEdited signal.
class Getippte_zahlen
{
public:
    void eintippen(int feld, const QString &text) { getippt_.insert(feld, text); }
    // After the window wrote its own text into every box (a record loaded, an entry begun).
    void vergessen() { getippt_.clear(); }
    bool getippt(int feld, const QString &text) const;
    std::optional<text::Currency> lesen(int feld, const QString &text) const;

private:
    QHash<int, QString> getippt_;
};

// The same reading; when the text is no number, a warning box with the given title names the
// field ("Rabatt", "Menge") and says what was typed, and nothing comes back. The caller then
// writes nothing and leaves the input as it is. The QLineEdit form also puts the focus on the box
// and selects its text, so the user can type over it.
std::optional<text::Currency> zahl_oder_meldung(const QString &text, const QString &bezeichnung,
                                                const QString &titel);
std::optional<text::Currency> zahl_oder_meldung(QLineEdit *feld, const QString &bezeichnung,
                                                const QString &titel);

// --- Checks before a save --------------------------------------------------------------------

// The messages of the checks, so every window says the same.
QString pflichtfeld_meldung(const QString &bezeichnung);
QString datumsfeld_meldung(const QString &bezeichnung, const QString &text);
QString zahlenfeld_meldung(const QString &bezeichnung, const QString &text, double von, double bis);
QString zahlenfeld_meldung(const QString &bezeichnung, const QString &text);

// The checks of one save, in order. The first failing check is shown once, by ok(): a warning
// box with the given title, and the focus on its box. The typed texts stay as they are.
class Eingabepruefung
{
public:
    explicit Eingabepruefung(QString titel);

    // A text that must not be empty (blanks only count as empty). `meldung` replaces the
    // standard message where a window has a text of its own.
    Eingabepruefung &pflichtfeld(QLineEdit *feld, const QString &bezeichnung,
                                 const QString &meldung = {});
    // A date or nothing (datum_oder_leer).
    Eingabepruefung &datumsfeld(QLineEdit *feld, const QString &bezeichnung);
    // A number (zahl_lesen) from `von` to `bis`.
    Eingabepruefung &zahlenfeld(QLineEdit *feld, const QString &bezeichnung, double von,
                                double bis);
    // Any number (zahl_lesen).
    Eingabepruefung &zahlenfeld(QLineEdit *feld, const QString &bezeichnung);

    // True when every check passed; else shows the first failure.
    bool ok();

private:
    void fehler(QLineEdit *feld, const QString &meldung);

    QString titel_;
    QString meldung_;
    QPointer<QLineEdit> feld_;
    bool gescheitert_ = false;
};

// --- Unsaved changes -------------------------------------------------------------------------

// The input of a window at the start of an edit ("neu", "ändern"), to tell whether anything was
// changed since. `werte` gives the window's current input (texts, check boxes as text).
class Bearbeitungsstand
{
public:
    explicit Bearbeitungsstand(std::function<QStringList()> werte);

    // Takes the input now as the start of an edit.
    void beginnen();
    // The edit ended (saved, cancelled, dropped).
    void beenden();
    bool laeuft() const { return laeuft_; }
    // True while an edit runs whose input differs from its start.
    bool geaendert() const;

private:
    std::function<QStringList()> werte_;
    QStringList anfang_;
    bool laeuft_ = false;
};

// The question when a window is closed with unsaved changes:
inline const QString ungespeichert_meldung = QStringLiteral(
    "Die Änderungen am Datensatz sind noch nicht gespeichert. Sollen sie gespeichert werden?");
inline const QString ungespeichert_titel = QStringLiteral("Änderungen speichern");

// For a window's QueryUnload: true when it may close. Without changes it asks nothing. Yes runs
// `speichern` (which reports its own failures) and keeps the window open when that fails; No
// drops the changes; Cancel keeps the window open.
bool schliessen_erlaubt(const Bearbeitungsstand &stand, const std::function<bool()> &speichern);

// Counts the message boxes shown while it lives; every dialog goes on to the dialogs installed
// before. For a caller that adds its own message only when a step it called said nothing.
class Meldungszaehler : public forms::Dialogs
{
public:
    Meldungszaehler();
    ~Meldungszaehler() override;
    Meldungszaehler(const Meldungszaehler &) = delete;
    Meldungszaehler &operator=(const Meldungszaehler &) = delete;

    int anzahl() const { return anzahl_; }

    int message(const forms::MessageRequest &request) override;
    QString input(const forms::InputRequest &request) override;
    QString openFile(const forms::FileRequest &request) override;
    QString saveFile(const forms::FileRequest &request) override;
    QColor color(const QColor &initial) override;
    QString printer(const QString &current) override;
    forms::PrinterChoice choosePrinter(const QString &current) override;
    void doEvents() override;
    bool canBlock() const override;

private:
    forms::Dialogs &weiter_;
    forms::Dialogs *vorher_installiert_;
    int anzahl_ = 0;
};

} // namespace eingabe
