/*
 * Books the payment of an invoice as one transaction and supplies what the dialog around it needs:
 * pick lists, the starting values, the total and the messages. zahlung_buchen hands the steps of
 * Zahlungslauf to the booking run; a step that refuses stores its reason and throws, so changes
 * already made in that run are taken back. The reason then reaches the caller as a
 * Buchungsausgang, which zahlung_meldung turns into text. The functions that only read for the
 * dialog open their own connection and log a database error instead of passing it on, so their
 * values are a starting point and the booking checks the invoice again.
 */
#include "main/documents/zahlung_buchung.h"

#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QDate>

namespace belege {

namespace {

// Names the module in the log and in the booking run, and is also the section under which the last
// shipping method is stored; a changed name would store it elsewhere.
const QString zahlungsmodul = QStringLiteral("Zahlungseingang_buchen");
const QString versandart_schluessel = QStringLiteral("Combo_Versandart");

} // namespace

// "BAR" is more than a display text: schritte compares the confirmed kind with exactly this
// spelling to decide whether cash was received.
const QStringList &zahlungsarten()
{
    static const QStringList s = {QStringLiteral("Überweisung"), QStringLiteral("BAR"),
                                  QStringLiteral("EC"), QStringLiteral("Paypal"),
                                  QStringLiteral("Kreditkarte")};
    return s;
}

QStringList versandarten()
{
    QStringList arten {QStringLiteral("Standard")};
    // A failed read still returns "Standard" and whatever was read before the error, so the pick
    // list is never empty.
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs =
                 v.Execute(QStringLiteral("SELECT Bezeichnung FROM Spalten_biblio "
                                          "WHERE Art = 'Versandarten' ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            arten << rs.Fields(0).Value().toString();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Versandarten nicht gelesen: ") + e.description, zahlungsmodul,
            QStringLiteral("nein"));
    }
    return arten;
}

Zahlungsvorlage zahlungsvorlage_lesen(qint64 nummer, int mandant)
{
    // An invoice that is not found and a failed read both return these defaults: empty texts and
    // not counted.
    Zahlungsvorlage z;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Status, Zahlung_Art, ZBON_Nr FROM "
                                                     "Rechnung WHERE Rechnung_Nr = ? AND "
                                                     "Mandant_ID = ?"),
                                      {nummer, mandant});
        if (!rs.Eof()) {
            z.status = rs.Fields(0).Value().toString();
            z.zahlung_art = rs.Fields(1).Value().toString();
            // Only NULL means uncounted; the number itself is not looked at.
            z.abgerechnet = !rs.Fields(2).Value().isNull();
        }
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number,
            QStringLiteral("Rechnung %1 nicht gelesen: %2").arg(nummer).arg(e.description),
            zahlungsmodul, QStringLiteral("nein"));
    }
    return z;
}

namespace {

using text::Currency;

// Starts at 0, so an invoice without lines totals 0. Both rechnungsbetrag and the check in
// schritte add up with this, so they follow one rule for the total.
Currency summe(const QVector<bareingang::Anteil> &anteile)
{
    Currency s;
    for (const bareingang::Anteil &a : anteile)
        s += a.brutto;
    return s;
}

// The booking's steps; `ausgang` says why they stopped when they refuse.
class Zahlungslauf
{
public:
    Zahlungslauf(const Zahlungsbuchung &b, int mandant)
        : b_(b)
        , mandant_(mandant)
    { }

    // Has a meaning for the caller only when the run reports a message; after a database error it
    // may still say gebucht.
    Buchungsausgang ausgang = Buchungsausgang::gebucht;

    // The order matters: the payment kind is changed while the invoice can still be open, then the
    // state change writes the head, and only then are credit, total and cash read. A refusal after
    // the state change is still harmless to the data, because the exception makes the run roll
    // everything back.
    Public::Buchungsbeleg schritte(ado::Connection &v)
    {
        using belegzustand::Ergebnis;
        // Set again on entry, so a repeated call does not carry over the reason of an earlier one.
        ausgang = Buchungsausgang::gebucht;
        ado::Recordset kopf = v.Execute(QStringLiteral("SELECT Zahlung_Art, Ku_ID FROM Rechnung "
                                                       "WHERE Rechnung_Nr = ? AND Mandant_ID = ?"),
                                        {b_.nummer, mandant_});
        if (kopf.Eof())
            abbrechen(Buchungsausgang::nicht_gefunden,
                      belegzustand::bezeichnung(belegzustand::Art::rechnung, b_.nummer)
                          + QStringLiteral(" wurde nicht gefunden."));
        const qint64 kunde = kopf.Fields(1).Value().toLongLong();
        // The planned kind changes only while the invoice is open and no Z closing counted it.
        const QString art = b_.zahlung_art.trimmed().left(20);
        // Both sides are trimmed, and the new kind is cut to 20 characters before the comparison.
        // An unchanged kind therefore skips zahlungsart_setzen, which is what lets a created or
        // counted invoice be paid with its stored kind.
        if (kopf.Fields(0).Value().toString().trimmed() != art) {
            const Ergebnis e = belegzustand::zahlungsart_setzen(v, b_.nummer, mandant_, art);
            if (!e.ok())
                abbrechen(verweigert(e, Buchungsausgang::zahlungsart_abgerechnet), e.meldung);
        }
        // The texts are cut to 20, 30 and 100 characters before they are written;
        // versandart_merken uses the same 30, so the invoice and the pick list hold the same name.
        const Ergebnis e = belegzustand::wechseln(
            v, belegzustand::Art::rechnung, b_.nummer, mandant_, belegzustand::Wechsel::bezahlen,
            {{QStringLiteral("Zahlung_Datum"), b_.datum.isValid() ? b_.datum : uhr::heute()},
             {QStringLiteral("Zahlung_Art_bestaetigt"), b_.zahlung_art_bestaetigt.left(20)},
             {QStringLiteral("Versandart"), b_.versandart.left(30)},
             {QStringLiteral("zahlung_Vermerk"), b_.vermerk.left(100)}});
        if (!e.ok())
            abbrechen(verweigert(e, Buchungsausgang::nicht_gefunden), e.meldung);
        // Read after the head was changed, so on MariaDB under its lock: a credit paid off at the
        // till meanwhile is seen, one debt is settled once.
        ado::Recordset kredit = v.Execute(QStringLiteral("SELECT Kreditsumme FROM Rechnung WHERE "
                                                         "Rechnung_Nr = ? AND Mandant_ID = ?"),
                                          {b_.nummer, mandant_});
        // NULL counts as no credit. The test is for unequal to 0, so a negative amount stops the
        // booking as well.
        if (!kredit.Eof() && !kredit.Fields(0).Value().isNull()
            && Currency::fromVariant(kredit.Fields(0).Value()).value_or(Currency()) != Currency())
            abbrechen(Buchungsausgang::kredit_offen, zahlung_kredit_offen_text);
        // Compared under the head's lock: a line changed meanwhile changes the total.
        if (b_.betrag) {
            // Compared to the cent: lines adding up to 119.0040 match a payment of 119.00, while
            // 118.99 is refused. Without a given amount this check is skipped.
            const Currency soll = summe(bareingang::anteile(v, mandant_, b_.nummer));
            if (b_.betrag->rounded(2) != soll.rounded(2))
                abbrechen(Buchungsausgang::betrag_abweichend,
                          betrag_abweichend_text(*b_.betrag, soll));
        }
        // The confirmed kind decides, not the planned one: an invoice planned as "Überweisung" but
        // confirmed as "BAR" gets a cash receipt.
        if (b_.zahlung_art_bestaetigt.trimmed() == QLatin1String("BAR"))
            bar_erhalten(v);
        // Runs on the booking's connection, so a new shipping method is rolled back together with
        // a failed payment.
        versandart_merken(v);
        Public::Buchungsbeleg beleg;
        beleg.mandant = mandant_;
        beleg.kunde = kunde;
        beleg.rechnung_nr = b_.nummer;
        return beleg;
    }

private:
    // The exception carries only the text, so the reason is stored before the throw. The message
    // must not be empty: zahlung_buchen recognises a refusal by it and would otherwise report
    // fehlgeschlagen.
    [[noreturn]] void abbrechen(Buchungsausgang a, const QString &meldung)
    {
        ausgang = a;
        throw Public::Buchungsabbruch {meldung};
    }

    // Why the state refused: paid, cancelled or gone, else `sonst`.
    static Buchungsausgang verweigert(const belegzustand::Ergebnis &e, Buchungsausgang sonst)
    {
        // Looks at the state before the attempted change. An invoice already paid, for which
        // another kind was chosen, thus reports bereits_bezahlt and not zahlungsart_abgerechnet.
        const belegzustand::Zustand &z = e.vorher;
        if (!z.vorhanden || z.status == QLatin1String("STORNIERT")
            || z.zahlung_status == QLatin1String("STORNIERT"))
            return Buchungsausgang::nicht_gefunden;
        if (z.zahlung_status == QLatin1String("GEBUCHT"))
            return Buchungsausgang::bereits_bezahlt;
        return sonst;
    }

    // The cash that comes now: what is still missing of the invoice's lines, by rate.
    void bar_erhalten(ado::Connection &v)
    {
        // With a total of 119.00 and 50.00 already received in cash, this books the remaining
        // 69.00.
        bareingang::buchen(v, mandant_, b_.nummer, bareingang::ausstehend(v, mandant_, b_.nummer),
                           bareingang::anlass_zahlung, uhr::jetzt());
    }

    void versandart_merken(ado::Connection &v)
    {
        // "standard" is the default too; the list's own compare ignores case on both kinds.
        if (b_.versandart.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
            return;
        // The pick list's column holds 30 characters.
        const QString versandart = b_.versandart.left(30);
        // Searched with the shortened name, as it is stored; a 35-character name would otherwise
        // never be found and would be added again with each booking.
        if (v.Execute(QStringLiteral("SELECT ID FROM Spalten_biblio WHERE Art = 'Versandarten' "
                                     "AND Bezeichnung = ?"),
                      {versandart})
                .Eof())
            v.Execute(QStringLiteral("INSERT INTO Spalten_biblio (Bezeichnung, Art) VALUES (?, "
                                     "'Versandarten')"),
                      {versandart});
    }

    // Only a reference: the booking data must outlive this object, as it does within
    // zahlung_buchen.
    const Zahlungsbuchung &b_;
    const int mandant_;
};

} // namespace

Buchungsausgang zahlung_buchen(const Zahlungsbuchung &b, int mandant,
                               Public::Fehlerursache *ursache)
{
    Zahlungslauf lauf(b, mandant);
    // The caller's key identifies the booking. Repeating the call with the same key after a lost
    // answer lets the run recognise a payment that did go through.
    const Public::Buchungslauf l = Public::buchung_ausfuehren(
        b.schluessel.isEmpty() ? Public::buchungsschluessel_neu() : b.schluessel, zahlungsmodul,
        [&lauf](ado::Connection &v) { return lauf.schritte(v); });
    switch (l.ausgang) {
    case Public::Buchungsausgang::gebucht:
    // A repeat of a completed booking counts as success, so the caller sees the same result as the
    // first time.
    case Public::Buchungsausgang::schon_gebucht:
        // Written only after success and outside the transaction, so a refused payment does not
        // change the remembered method.
        Public::config_ini_schreiben(zahlungsmodul, versandart_schluessel, b.versandart);
        return Buchungsausgang::gebucht;
    case Public::Buchungsausgang::unbekannt:
        return Buchungsausgang::unbekannt;
    case Public::Buchungsausgang::nicht_gebucht:
        break;
    }
    // A step that refused says why; anything else failed (logged by the booking run).
    if (!l.meldung.isEmpty())
        return lauf.ausgang;
    // Set on this path alone; after every other outcome the caller's variable keeps its old value.
    if (ursache)
        *ursache = l.ursache;
    return Buchungsausgang::fehlgeschlagen;
}

std::optional<Currency> rechnungsbetrag(qint64 nummer, int mandant)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // No value means the read failed; a total of 0 is a real result. The amount can be
        // outdated by the time of the booking, which is why schritte adds up the lines again.
        return summe(bareingang::anteile(v, mandant, nummer));
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Betrag der Rechnung %1 nicht gelesen: %2")
                                          .arg(nummer)
                                          .arg(e.description),
                                      zahlungsmodul, QStringLiteral("nein"));
        return std::nullopt;
    }
}

// Shows both amounts with two decimals, the precision at which they were compared.
QString betrag_abweichend_text(const Currency &betrag, const Currency &rechnung)
{
    return QStringLiteral("Die Zahlung wurde nicht gebucht: Der Betrag %1 stimmt nicht mit dem "
                          "Rechnungsbetrag %2 überein. Eine Teilzahlung kann hier nicht gebucht "
                          "werden; bitte prüfen Sie den Betrag.")
        .arg(betrag.toGermanText(2), rechnung.toGermanText(2));
}

QString zahlungsdatum_zukunft_text(const QDate &datum)
{
    return QStringLiteral("Das Zahlungsdatum %1 liegt in der Zukunft. Bitte geben Sie den Tag "
                          "ein, an dem die Zahlung eingegangen ist.")
        .arg(text::dateText(datum));
}

QString zahlung_meldung(Buchungsausgang ausgang, Public::Fehlerursache ursache)
{
    switch (ausgang) {
    case Buchungsausgang::nicht_gefunden:
        return zahlung_rechnung_fehlt_text;
    case Buchungsausgang::bereits_bezahlt:
        return zahlung_bereits_bezahlt_text;
    case Buchungsausgang::kredit_offen:
        return zahlung_kredit_offen_text;
    case Buchungsausgang::unbekannt:
        return zahlung_unbekannt_text;
    // These share the general text. A refused amount has its own wording in
    // betrag_abweichend_text, which needs both sums. The values are listed without a default, so a
    // compiler that checks switches can report a newly added one.
    case Buchungsausgang::gebucht:
    case Buchungsausgang::zahlungsart_abgerechnet:
    case Buchungsausgang::betrag_abweichend:
    case Buchungsausgang::fehlgeschlagen:
        break;
    }
    return Public::meldung_mit_ursache(zahlung_nicht_gebucht_text, ursache);
}

// Adds all tax rates together: a total of 119.00 with receipts of 50.00 and 20.00 leaves 49.00. It
// reads on the caller's connection and so sees changes made there that are not yet committed.
Currency bar_ausstehend(ado::Connection &v, qint64 mandant, qint64 rechnung_nr)
{
    Currency s;
    for (const bareingang::Anteil &a : bareingang::anteile(v, mandant, rechnung_nr))
        s += a.brutto;
    for (const bareingang::Anteil &a : bareingang::erhalten(v, mandant, rechnung_nr))
        s -= a.brutto;
    return s;
}

bool kredit_offen(const QString &kredit_text)
{
    // Val knows only the point as decimal sign, so "0,50" would read as 0 without the replacement.
    // Only zero or not zero matters: "1.234,50" becomes "1.234.50", is read as 1.234 and still
    // counts as open, while "0,00" and an empty text do not.
    return text::Val(QString(kredit_text).replace(QLatin1Char(','), QLatin1Char('.'))) != 0;
}

} // namespace belege
