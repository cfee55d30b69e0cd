/*
 * Reads an article's stock, logs stock changes, and moves the current company's invoice and
 * delivery-note numbering forward. The two stock functions obey one switch and read numbers
 * through the same helper, so a caller takes the old stock first and hands it to the log together
 * with the new one. The numbering dialog works in two stages: it asks and checks without any lock,
 * then repeats the checks under locks and writes everything in one transaction. Throughout, the
 * dialog's user sees the next number, while the code carries and stores that number minus one.
 */
#include "main/core/bestand.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingriffsschreiber.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QThread>
#include <memory>
#include <optional>

namespace Public {

namespace bestand_intern {

// Only the value 1 switches the log off; any other value leaves both reading and writing on.
bool protokoll_aus()
{
    return Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren == 1;
}

// Takes "12,5" as well as "12.5", and text without a number counts as 0. The value must come
// without grouping points, because a comma simply becomes a second point: "1.234,50" turns into
// "1.234.50".
double bestandszahl(const QString &wert)
{
    return text::Val(komma_zu_punkt(wert));
}

const QString ungueltig = QStringLiteral("Bitte eine gültige Nummer angeben!");
const QString rechnung_belegt = QStringLiteral(
    "Sie können keinen Nummernkreis für zukünftige Rechnungen in einem Bereich vergeben wo "
    "bereits erstellte Rechnungen vorhanden sind!");
const QString lieferschein_belegt = QStringLiteral(
    "Sie können keinen Nummernkreis für zukünftige Lieferscheine in einem Bereich vergeben wo "
    "bereits erstellte Lieferscheine vorhanden sind!");

void hinweis(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
}

// The three placeholder rows, one after the other; "" when all were written, else the first
// failure (the rows after it are not sent).
QString platzhalter_einfuegen(qint32 rechnung, qint32 lieferschein, qint32 mandant)
{
    // An empty text from Datenbank_schreiben means success, so each later insert runs only while
    // `fehler` is still empty. To continue with invoice 5001, the row written here carries 5000.
    QString fehler = Datenbank_schreiben(
        QStringLiteral("INSERT INTO rechnung (rechnung_nr, mandant_id) VALUES (?, ?)"),
        {rechnung, mandant});
    if (fehler.isEmpty())
        fehler =
            Datenbank_schreiben(QStringLiteral("INSERT INTO lieferschein (rechnung_nr, "
                                               "lieferschein_nr, mandant_id) VALUES (?, ?, ?)"),
                                {rechnung, lieferschein, mandant});
    if (fehler.isEmpty())
        fehler =
            Datenbank_schreiben(QStringLiteral("INSERT INTO verkauf (rechnung_nr, "
                                               "lieferschein_nr, mandant_id) VALUES (?, ?, ?)"),
                                {rechnung, lieferschein, mandant});
    return fehler;
}

// The audit line of the move, in the move's transaction: without it nothing is written.
bool platzhalter_protokollieren(qint32 rechnung, qint32 lieferschein, qint32 mandant)
{
    // The writer may be unset. The false returned then makes platzhalter_schreiben roll back
    // before any placeholder row is inserted.
    const Eingriffsschreiber &schreiben = eingriffsschreiber();
    if (!schreiben) {
        fehler_protokollieren(0, QStringLiteral("Kein Eingriffsprotokoll: Nummernkreise bleiben."),
                              QStringLiteral("nummernkreis_festlegen"));
        return false;
    }
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    schreiben(verbindung,
              QStringLiteral("Nummernkreise der Firma %1 festgelegt: nächste Rechnung Nr. %2, "
                             "nächster Lieferschein Nr. %3")
                  .arg(mandant)
                  .arg(qint64(rechnung) + 1)
                  .arg(qint64(lieferschein) + 1),
              3);
    return true;
}

// Writes the three placeholder rows and moves both ranges on to them, all or nothing. The ranges
// are locked first and checked again, so that a number handed out or stored meanwhile on another
// workstation is not overrun. False after a refusal or a failure (nothing written then); the one
// message comes after the rollback, when no lock is held any more.
bool platzhalter_schreiben(qint32 rechnung, qint32 lieferschein)
{
    // Stays null unless a range check refuses the number. After the transaction has ended, this
    // tells a refusal, which has its own text, from a failure.
    const QString *abgewiesen = nullptr;
    try {
        const auto transaktion = transaktion_beginnen();
        // Read once, so that locks, audit line, rows and ranges all concern the same company.
        const qint32 mandant = Hauptfenster::AKT_MANDANT_ID;
        // In the order every booking takes them: invoice, then delivery note.
        if (rechnung < nummernkreis_sperren(rechnungsnummern(mandant))) {
            abgewiesen = &rechnung_belegt;
        } else if (lieferschein < nummernkreis_sperren(lieferscheinnummern(mandant))) {
            abgewiesen = &lieferschein_belegt;
        } else if (platzhalter_protokollieren(rechnung, lieferschein, mandant)
                   && platzhalter_einfuegen(rechnung, lieferschein, mandant).isEmpty()) {
            // The ranges move only after the audit line and all three rows are in. Both hold the
            // last used number, so the next invoice gets `rechnung` + 1.
            nummernkreis_fortsetzen(rechnungsnummern(mandant), rechnung);
            nummernkreis_fortsetzen(lieferscheinnummern(mandant), lieferschein);
            transaktion->Commit();
            return true;
        }
        // Reached after a refusal, a missing audit writer or a failed insert; an ado::Error goes
        // straight to the handler instead.
        transaktion->Rollback();
    } catch (const ado::Error &e) {
        fehler_protokollieren(e.number, e.description, QStringLiteral("nummernkreis_festlegen"));
    }
    if (abgewiesen) {
        hinweis(*abgewiesen);
        return false;
    }
    forms::MsgBox(QStringLiteral("Die Nummernkreise konnten nicht gespeichert werden. Es wurde "
                                 "nichts geändert."),
                  forms::vbOKOnly | forms::vbExclamation);
    return false;
}

} // namespace bestand_intern

using namespace bestand_intern;

// The result arrives through the shared Abfrage_Ergebnis, not as a return value. It has to be
// picked up directly after the query, with no event processing in between, since another query run
// by an event could replace it.
QString artikel_bestand_lesen(const QString &artikel_id)
{
    if (protokoll_aus())
        return {};
    forms::DoEvents();
    QThread::yieldCurrentThread();
    forms::DoEvents();
    // The ID is read as a number and cut to a whole one, so an empty ID looks for article 0.
    Datenbank_Abfrage(QStringLiteral("select bestand from artikel WHERE ID = ?"),
                      {static_cast<qint64>(bestandszahl(artikel_id))});
    const QString bestand = komma_zu_punkt(Abfrage_Ergebnis);
    return bestand.isEmpty() ? QStringLiteral("0") : bestand;
}

void bestandsaenderung_protokollieren(const QString &artikel_id, const QString &bestand_alt,
                                      const QString &bestand_neu, const QString &ziellager,
                                      const QString &bestand_alt_ziellager,
                                      const QString &bestand_neu_ziellager,
                                      const QString &geaendert_durch, const QString &bemerkung)
{
    if (protokoll_aus())
        return;
    forms::DoEvents();
    const double alt = bestandszahl(bestand_alt);
    const double neu = bestandszahl(bestand_neu);
    // Rounding removes binary noise before the test for 0: from 0.1 to 0.3 the plain difference is
    // 0.19999999999999998, logged as 0.2. A change of 0.00004 becomes 0 and leaves no row. The old
    // and new stock are stored as read, unrounded.
    const double menge = text::roundCommercial(neu - alt, 4);
    if (menge == 0)
        return;
    // Texts cut to their columns, so both kinds of database store the same.
    Datenbank_schreiben(
        QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                       "Best_Buchung_Menge, Bestand_neu, Ziellager, Bestand_alt_Ziellager, "
                       "Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch, Bemerkung) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {static_cast<qint64>(bestandszahl(artikel_id)), alt, menge, neu, ziellager.left(30),
         bestandszahl(bestand_alt_ziellager), bestandszahl(bestand_neu_ziellager),
         Hauptfenster::lbl_Mitarbeiter_Name.left(30), geaendert_durch.left(45),
         bemerkung.left(40)});
}

// Each early return leaves the database unchanged, since platzhalter_schreiben is the only step
// that writes. The checks here give quick answers; they can be outdated by the time the dialogs
// close, which is why that function repeats them.
void nummernkreis_festlegen()
{
    // The highest numbers handed out or stored; a failed read must not propose 1.
    qint64 r = 0;
    qint64 d = 0;
    try {
        r = hoechste_nummer(rechnungsnummern(Hauptfenster::AKT_MANDANT_ID));
        d = hoechste_nummer(lieferscheinnummern(Hauptfenster::AKT_MANDANT_ID));
    } catch (const ado::Error &e) {
        fehler_protokollieren(e.number, e.description, QStringLiteral("nummernkreis_festlegen"));
        forms::MsgBox(QStringLiteral("Die bisher vergebenen Rechnungs- und Lieferscheinnummern "
                                     "konnten nicht gelesen werden. Es wurde nichts geändert; "
                                     "bitte versuchen Sie es noch einmal."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }

    // An empty entry reads as 0, becomes -1 below and ends with the hint about an invalid number.
    const double n = text::Val(forms::InputBox(
        QStringLiteral("Mit welcher Rechnungsnummer soll der nächste Verkauf fortgeführt werden? "
                       "Diese Option dient dazu, dass beim Beginn der Nutzung dieser Software "
                       "die Rechnungen nicht ab Rechnung Nr. 1 sondern ab einer beliebigen "
                       "Nummer begonnen werden"),
        QStringLiteral("Rechnungsnummer Kreis festlegen"), QString::number(r + 1)));
    // `p` is the last used number, so it may run from 1 to 900000000, and the next invoice from 2
    // to 900000001.
    const std::optional<qint32> p = text::CLng(n - 1);
    if (!p || *p <= 0 || *p >= 900000001) {
        hinweis(ungueltig);
        return;
    }
    // With r = 5000, entering 5000 gives 4999 and is refused; the proposed 5001 gives 5000 and
    // passes.
    if (*p < r) {
        hinweis(rechnung_belegt);
        return;
    }
    // Asked only when the company already has invoice numbers; any answer but Yes ends the dialog.
    if (r > 0
        && forms::MsgBox(QStringLiteral("Achtung! Es existieren bereits Verkäufe! Das Ändern der "
                                        "nächsten Rechnungsnummer sollte sehr gut überlegt sein! "
                                        "Wollen Sie wirklich fortfahren?"),
                         forms::vbYesNo)
            != forms::vbYes)
        return;

    const double l = text::Val(forms::InputBox(
        QStringLiteral("Welche Lieferscheinnummer soll als nächste verwendet "
                       "werden?"),
        QStringLiteral("Lieferschein Nummmer Kreis festlegen"), QString::number(d + 1)));
    // The columns hold 32-bit numbers; the same upper bound as for invoices.
    const std::optional<qint32> q = text::CLng(l - 1);
    // Tested before the upper bound, so a number that is too low gets the message about existing
    // delivery notes. Unlike for invoices, 0 is accepted here when `d` is 0, so delivery notes can
    // begin at 1.
    if (q && *q < d) {
        hinweis(lieferschein_belegt);
        return;
    }
    if (!q || *q >= 900000001) {
        hinweis(ungueltig);
        return;
    }
    // The user has already been told why, so no second message follows.
    if (!platzhalter_schreiben(*p, *q))
        return;
    hinweis(QStringLiteral("Neuer Rechnung und Lieferschein Nummern Kreise wurden festgelegt.")
            + QStringLiteral("\r\rBeginn nächste Rechnung Nr. : ") + QString::number(*p + 1)
            + QStringLiteral("\rBeginn nächste Lieferschein Nr.: ") + QString::number(*q + 1));
}

} // namespace Public
