#pragma once

// What record windows share around typed input: reading dates and numbers as typed, the checks
// before a save with one wording for every window, and the question when a window with unsaved
// changes is closed.

#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"

#include <QDate>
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

// A number or amount as typed, in the one strict German reading every window uses
// (text::Currency::fromGermanInput): "1.234,50", "12,5", "-3". Nothing for an empty text and for
// anything else: words, units, "12,5,3", "25abc", "2.5".
std::optional<double> zahl_lesen(const QString &text);

// For boxes that show a value in its stored form with "." ("7.5", "12.50") but are typed into as
// amounts: the German reading first ("1.000" is a thousand), else that stored form. Nothing for
// anything else ("abc", "").
std::optional<text::Currency> zahl_oder_gespeichert_lesen(const QString &text);

// For boxes and grid cells that show their numbers in the stored form with as many decimals as
// they have ("12.50", "0.375", a computed "10.084"), as the till, the counter sale and the article
// window do: one decimal sign, "," or "." ("0.375" is 0,375, never 375), else a German number
// with grouping ("1.234,50"). Nothing for anything else, an empty text included.
std::optional<text::Currency> gespeichert_oder_zahl_lesen(const QString &text);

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
    // A number from `von` to `bis`; the box may also hold the stored form
    // (zahl_oder_gespeichert_lesen), as the VAT rate boxes show it.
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
