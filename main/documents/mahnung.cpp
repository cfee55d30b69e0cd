/*
 * Runs a dunning letter in a fixed order: output the letter, book the new payment state, write the
 * action log. Each step is reached when the one before it succeeded, and the two flags of the
 * result tell the caller how far it came. A letter that is already out is not taken back when the
 * booking fails, so `ausgegeben` can be true while `gesetzt` is false.
 */
#include "main/documents/mahnung.h"

#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/documents/rechnung_ausgabe.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

namespace belege {

namespace {

const QString mahnmodul = QStringLiteral("Zahlungseingänge");

} // namespace

// Built at the first call and kept until the program ends, so the reference can be held.
const Belegsorte &mahnungen()
{
    static const Belegsorte s {QStringLiteral("Mahnung"),         QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Lieferschein_Nr"), QStringLiteral("Mahnung"),
                               QStringLiteral("Rechnung Nr."),    false};
    return s;
}

// A level other than 2 counts as level 1, here and in mahnformular, mahntext and the choice of the
// booking below.
QString mahnstatus(int stufe)
{
    return stufe == 2 ? QStringLiteral("MAHNUNG_2") : QStringLiteral("MAHNUNG_1");
}

// The letter of the level being set: a second letter also for an invoice dunned for the first
// time at level 2.
QString mahnformular(int stufe)
{
    return stufe == 2 ? QStringLiteral("Mahnung_002") : QStringLiteral("Mahnung_001");
}

QString mahntext(int stufe)
{
    return stufe == 2 ? QStringLiteral("2. Mahnung erstellt")
                      : QStringLiteral("1. Mahnung erstellt");
}

Mahnungsergebnis mahnung_erstellen(qint64 nummer, qint64 kunde, int stufe, const QString &aktion,
                                   int mandant)
{
    Mahnungsergebnis e;
    Ausgabeauftrag a;
    a.nummer = nummer;
    a.kunde = kunde;
    a.formular = mahnformular(stufe);
    a.aktion = aktion;
    e.ausgegeben = beleg_ausgeben(mahnungen(), a);
    // The renderer and the printing tell the user what failed.
    if (!e.ausgegeben)
        return e;
    // Paid or cancelled meanwhile: the letter is out, the payment status stays.
    const Zustandsbuchung b = zustand_buchen(
        belegzustand::Art::rechnung, nummer, mandant, kunde,
        stufe == 2 ? belegzustand::Wechsel::mahnen_2 : belegzustand::Wechsel::mahnen_1, mahnmodul);
    // Two separate outcomes: `lauf` tells whether the booking was stored at all, `ergebnis`
    // whether the invoice's state allowed the change. The first has to be tested before the
    // second.
    const belegzustand::Ergebnis &wechsel = b.ergebnis;
    if (!b.lauf.gespeichert()) {
        forms::MsgBox(Public::meldung_mit_ursache(mahnstatus_fehlgeschlagen_text, b.lauf.ursache),
                      forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Fehler"));
        return e;
    }
    // `schon` is no refusal: the run goes on to gesetzt and the log line as after a fresh change,
    // for instance when a letter is produced again.
    if (!wechsel.ok() && wechsel.art != belegzustand::Ergebnis::Art::schon) {
        Public::fehler_protokollieren(
            0,
            QStringLiteral("Mahnstufe %1 der Rechnung %2 nicht gesetzt: %3")
                .arg(stufe)
                .arg(nummer)
                .arg(wechsel.meldung),
            mahnmodul, QStringLiteral("nein"));
        forms::MsgBox(mahnstatus_verweigert_text, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return e;
    }
    e.gesetzt = true;
    // The callback is optional; without one the result stays a success and the log line is left
    // out.
    const auto &protokollieren = public2::fensteranbindung().aktion_status_protokollieren;
    if (protokollieren)
        protokollieren(static_cast<qint32>(nummer), static_cast<qint32>(kunde), mahntext(stufe));
    return e;
}

} // namespace belege
