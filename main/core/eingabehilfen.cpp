/*
 * Puts typed input through shared readers and German message builders, and guards unsaved edits.
 * zahl_oder_meldung warns at once, while the chained checks of Eingabepruefung only note the first
 * failure until ok() shows it. Bearbeitungsstand compares a window's input with the snapshot taken
 * by beginnen(), and schliessen_erlaubt asks its question only when the two differ.
 * Meldungszaehler installs itself as the current dialogs, counts message boxes and hands each call
 * on to the dialogs it found.
 */
#include "main/core/eingabehilfen.h"

#include "platform/text/vb.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace eingabe {

std::optional<text::Currency> zahl_oder_meldung(const QString &text, const QString &bezeichnung,
                                                const QString &titel)
{
    // An empty text fails here too, so a caller whose box may stay empty has to test for that
    // first.
    const auto wert = zahl_lesen(text);
    if (!wert)
        forms::MsgBox(zahlenfeld_meldung(bezeichnung, text), forms::vbExclamation, titel);
    return wert;
}

std::optional<text::Currency> zahl_oder_meldung(QLineEdit *feld, const QString &bezeichnung,
                                                const QString &titel)
{
    const auto wert = zahl_oder_meldung(feld->text(), bezeichnung, titel);
    // The message box has returned by now, so it can no longer take the focus away from the field.
    if (!wert) {
        feld->setFocus();
        feld->selectAll();
    }
    return wert;
}

namespace {

// What an ambiguous text ("1.234") may mean, and how to write either.
QString mehrdeutig_satz(const QString &text)
{
    // Expects a text zahl_mehrdeutig accepts, hence with exactly one point: "-12.500" gives
    // "-12500" and "-12,500", and zahl_lesen reads both of these without doubt.
    const QString t = text.trimmed();
    const QString tausender = QString(t).remove(QLatin1Char('.'));
    const QString komma = QString(t).replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral(" Das ist nicht eindeutig: gemeint sein kann ") + tausender
        + QStringLiteral(" oder ") + komma
        + QStringLiteral(". Bitte schreiben Sie die Zahl ohne Punkt (") + tausender
        + QStringLiteral(") oder mit Komma (") + komma + QStringLiteral(").");
}

} // namespace

QString zahl_zeigen(text::Currency wert)
{
    // The comma matters most with three decimals: 1.234 left with its point would be refused by
    // zahl_mehrdeutig when the box is read back.
    return wert.toText().replace(QLatin1Char('.'), QLatin1Char(','));
}

QString geld_zeigen(text::Currency wert, bool gruppiert)
{
    const QString gespeichert = wert.toText();
    const qsizetype punkt = gespeichert.indexOf(QLatin1Char('.'));
    // Counts the decimals of the stored text: "10.084" has its point at 2 and 6 characters, so 6 -
    // 2 - 1 = 3. "11.9" gives 1, which the minimum of 2 below raises; a text without a point gives
    // 0.
    const int stellen = punkt < 0 ? 0 : int(gespeichert.size() - punkt - 1);
    return wert.toGermanText(std::max(2, stellen), gruppiert);
}

QString geld_zeigen(const QString &text, bool gruppiert)
{
    // The stored form takes precedence here: "1.234" becomes 1.234 and is shown as "1,234", where
    // zahl_lesen would refuse it and the text would stay unchanged.
    const std::optional<text::Currency> wert = gezeigte_zahl_lesen(text);
    return wert ? geld_zeigen(*wert, gruppiert) : text;
}

QString pflichtfeld_meldung(const QString &bezeichnung)
{
    return QStringLiteral("Bitte füllen Sie das Feld \"") + bezeichnung
        + QStringLiteral("\" aus. Es darf nicht leer sein.");
}

QString datumsfeld_meldung(const QString &bezeichnung, const QString &text)
{
    return QStringLiteral("Im Feld \"") + bezeichnung + QStringLiteral("\" steht \"")
        + text.trimmed()
        + QStringLiteral("\". Das ist kein gültiges Datum. Bitte geben Sie ein Datum wie "
                         "24.12.1970 ein oder lassen Sie das Feld leer.");
}

QString zahlenfeld_meldung(const QString &bezeichnung, const QString &text, double von, double bis)
{
    const QString anfang = text.trimmed().isEmpty()
        ? QString(QStringLiteral("Das Feld \"") + bezeichnung + QStringLiteral("\" ist leer."))
        : QString(QStringLiteral("Im Feld \"") + bezeichnung + QStringLiteral("\" steht \"")
                  + text.trimmed() + QStringLiteral("\"."));
    // The two ways of writing the number replace the range here, even if both readings lie outside
    // it: the user has to settle which number is meant first.
    if (zahl_mehrdeutig(text))
        return anfang + mehrdeutig_satz(text);
    return anfang + QStringLiteral(" Bitte geben Sie dort eine Zahl von ") + text::CStr(von)
        + QStringLiteral(" bis ") + text::CStr(bis) + QStringLiteral(" ein.");
}

QString zahlenfeld_meldung(const QString &bezeichnung, const QString &text)
{
    const QString bitte =
        QStringLiteral(" Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 ein.");
    // Handled before the other cases, because "Das ist keine Zahl." would not fit a box in which
    // nothing was typed.
    if (text.trimmed().isEmpty())
        return QStringLiteral("Das Feld \"") + bezeichnung + QStringLiteral("\" ist leer.") + bitte;
    const QString anfang = QStringLiteral("Im Feld \"") + bezeichnung
        + QStringLiteral("\" steht \"") + text.trimmed() + QStringLiteral("\".");
    if (zahl_mehrdeutig(text))
        return anfang + mehrdeutig_satz(text);
    return anfang + QStringLiteral(" Das ist keine Zahl.") + bitte;
}

Eingabepruefung::Eingabepruefung(QString titel)
    : titel_(std::move(titel))
{ }

// Later checks of the chain still run but change nothing here, so message and focus belong to the
// earliest failing call. The order of the calls should therefore follow the order of the boxes.
void Eingabepruefung::fehler(QLineEdit *feld, const QString &meldung)
{
    if (gescheitert_)
        return;
    gescheitert_ = true;
    feld_ = feld;
    meldung_ = meldung;
}

Eingabepruefung &Eingabepruefung::pflichtfeld(QLineEdit *feld, const QString &bezeichnung,
                                              const QString &meldung)
{
    if (feld->text().trimmed().isEmpty())
        fehler(feld, meldung.isEmpty() ? pflichtfeld_meldung(bezeichnung) : meldung);
    return *this;
}

Eingabepruefung &Eingabepruefung::datumsfeld(QLineEdit *feld, const QString &bezeichnung)
{
    if (!datum_oder_leer(feld->text()))
        fehler(feld, datumsfeld_meldung(bezeichnung, feld->text()));
    return *this;
}

Eingabepruefung &Eingabepruefung::zahlenfeld(QLineEdit *feld, const QString &bezeichnung,
                                             double von, double bis)
{
    const auto gelesen = zahl_lesen(feld->text());
    // The 0 is only a filler, since !gelesen already decides. Both limits belong to the range:
    // from 0 to 100, an input of 100 passes and 100,01 fails.
    const double wert = gelesen ? gelesen->toDouble() : 0;
    if (!gelesen || wert < von || wert > bis)
        fehler(feld, zahlenfeld_meldung(bezeichnung, feld->text(), von, bis));
    return *this;
}

Eingabepruefung &Eingabepruefung::zahlenfeld(QLineEdit *feld, const QString &bezeichnung)
{
    if (!zahl_lesen(feld->text()))
        fehler(feld, zahlenfeld_meldung(bezeichnung, feld->text()));
    return *this;
}

// The failure stays set: a second call returns false and moves the focus again, but shows no box.
// Nothing resets it, so each save needs a new Eingabepruefung.
bool Eingabepruefung::ok()
{
    if (!gescheitert_)
        return true;
    if (!meldung_.isEmpty()) {
        forms::MsgBox(meldung_, forms::vbExclamation, titel_);
        meldung_.clear(); // shown once
    }
    // The QPointer is null when the box has been destroyed since its check failed.
    if (feld_)
        feld_->setFocus();
    return false;
}

Bearbeitungsstand::Bearbeitungsstand(std::function<QStringList()> werte)
    : werte_(std::move(werte))
{ }

// Call it once the window has filled its boxes, or the filling itself counts as a change. A second
// call moves the start to the present input.
void Bearbeitungsstand::beginnen()
{
    anfang_ = werte_();
    laeuft_ = true;
}

void Bearbeitungsstand::beenden()
{
    anfang_.clear();
    laeuft_ = false;
}

bool Bearbeitungsstand::geaendert() const
{
    // laeuft_ comes first, so werte_ is not called outside an edit. Texts are compared, so input
    // changed and then typed back counts as unchanged.
    return laeuft_ && werte_() != anfang_;
}

bool schliessen_erlaubt(const Bearbeitungsstand &stand, const std::function<bool()> &speichern)
{
    if (!stand.geaendert())
        return true;
    switch (forms::MsgBox(ungespeichert_meldung, forms::vbYesNoCancel | forms::vbQuestion,
                          ungespeichert_titel)) {
    case forms::vbYes:
        // Without a speichern function nothing can be saved, so Yes then keeps the window open.
        return speichern && speichern();
    case forms::vbNo:
        return true;
    // Takes Cancel and any other answer, so changes are dropped only on an explicit No.
    default:
        return false;
    }
}

// Relies on weiter_ being declared before vorher_installiert_: the current dialogs are fetched
// before this object replaces them. In the other order weiter_ would refer to this object and each
// forwarded call would recurse without end.
Meldungszaehler::Meldungszaehler()
    : weiter_(forms::dialogs())
    , vorher_installiert_(forms::setDialogs(this))
{ }

Meldungszaehler::~Meldungszaehler()
{
    // Nested counters must end in the reverse order of their start, as local objects do; otherwise
    // a counter already destroyed could be installed again.
    forms::setDialogs(vorher_installiert_);
}

int Meldungszaehler::message(const forms::MessageRequest &request)
{
    // Counted before the box opens, so code running while it is open already sees it. The other
    // dialogs are passed on uncounted.
    ++anzahl_;
    return weiter_.message(request);
}

QString Meldungszaehler::input(const forms::InputRequest &request)
{
    return weiter_.input(request);
}

QString Meldungszaehler::openFile(const forms::FileRequest &request)
{
    return weiter_.openFile(request);
}

QString Meldungszaehler::saveFile(const forms::FileRequest &request)
{
    return weiter_.saveFile(request);
}

QColor Meldungszaehler::color(const QColor &initial)
{
    return weiter_.color(initial);
}

QString Meldungszaehler::printer(const QString &current)
{
    return weiter_.printer(current);
}

forms::PrinterChoice Meldungszaehler::choosePrinter(const QString &current)
{
    return weiter_.choosePrinter(current);
}

void Meldungszaehler::doEvents()
{
    weiter_.doEvents();
}

bool Meldungszaehler::canBlock() const
{
    return weiter_.canBlock();
}

} // namespace eingabe
