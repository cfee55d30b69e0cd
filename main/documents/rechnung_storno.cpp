/*
 * Cancels one invoice as a single booking and supplies the texts for the question before it and
 * the message after it. rechnung_stornieren starts a Stornolauf through the booking run; the run
 * marks the invoice cancelled, optionally books its goods back into stock, writes a reversing
 * invoice when the cancelled one had been created, and pays back cash received. The order within a
 * run matters: the new number is drawn first, then the invoice changes state, then its lines are
 * read and the articles locked. Refusals leave the booking as an exception, while their reason
 * stays in the run object, where rechnung_stornieren reads it to choose the result or to try
 * again. Hints about stock that could not be corrected are gathered on the way and do not stop the
 * cancellation.
 */
#include "main/documents/rechnung_storno.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/seriennummern.h"
#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/nummernvergabe.h"
#include "main/core/preisfindung.h"
#include "main/core/uhr.h"
#include "main/core/verkaufszeile.h"
#include "main/documents/belegzustand.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QVector>

namespace belege {

namespace {

using text::Currency;

const QString stornomodul = QStringLiteral("Zahlungseingänge.storno");

// NULL and a value that does not convert both count as zero here. A caller that has to tell NULL
// from zero tests for it first, as zeilen_lesen does for the purchase price.
Currency storno_betrag(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v).value_or(Currency());
}

// One line of the cancelled invoice as stored.
struct Stornozeile
{
    // 0 or less means the line has no article to book back; bestand_zurueckbuchen then leaves a
    // hint instead.
    qint32 art_id = 0;
    // Counted in the unit named by `vpe`, not in pieces; bestand_zurueckbuchen converts it before
    // it touches the stock.
    Currency menge;
    QString vpe;
    QString artikel_nr;
    QString bezeichnung;
    QString lagerort;
    QString seriennummer;
    // Kept as the raw database value, so a NULL rate reaches the reversing line as NULL and does
    // not turn into a rate of 0.
    QVariant mwst_satz;
    // Totals of the whole line with the sign they are stored with; gegenbuchen does the negating.
    Currency mwst, netto, brutto;
    // The purchase price of the whole line (EK × Menge); none when the line keeps no EK.
    std::optional<Currency> ek_gesamt;
};

// How a run ended without a booking, beside a failure.
enum class Stornoende { keins, bereits_storniert, nicht_gefunden, geaendert };

// One run of the cancellation's booking. The booking run starts it again as a deadlock victim,
// so each run starts from nothing.
class Stornolauf
{
public:
    explicit Stornolauf(const Stornoauftrag &a)
        : a_(a)
    { }

    // The callback of the booking run, which may call it several times on the same object.
    Public::Buchungsbeleg schritte(ado::Connection &v)
    {
        // Without this reset, hints and bundle texts of a rolled back run would show up again
        // beside those of the run that was booked.
        v_ = &v;
        hinweise_.clear();
        buendel_text_.clear();
        ende_ = Stornoende::keins;
        try {
            return stornieren();
        } catch (const text::CurrencyOverflow &) {
            // An amount outside the range of Currency gives up the booking. `ende_` is still
            // `keins` here, so rechnung_stornieren reports it as fehlgeschlagen with the cause
            // from the booking run.
            throw Public::Buchungsabbruch {
                QStringLiteral("Rechnung %1 nicht storniert: Überlauf").arg(a_.nummer)};
        }
    }

    Stornoende ende() const { return ende_; }
    const QList<Stornohinweis> &hinweise() const { return hinweise_; }

private:
    // Gives up the booking with a reason. The exception carries only the message, so the reason is
    // stored before the throw and is read through ende() once the booking run has returned.
    [[noreturn]] void abbrechen(Stornoende ende, const QString &meldung)
    {
        ende_ = ende;
        throw Public::Buchungsabbruch {meldung};
    }

    Public::Buchungsbeleg stornieren()
    {
        using belegzustand::Art;
        using belegzustand::Ergebnis;
        // A first look without a lock says whether a reversing invoice is needed: its number is
        // then drawn before the invoice and the stock are locked, the lock order of every
        // booking. Printed in between: the state change refuses and the whole run starts again.
        const belegzustand::Zustand z =
            belegzustand::lesen(*v_, Art::rechnung, a_.nummer, a_.mandant);
        const QString beleg = belegzustand::bezeichnung(Art::rechnung, a_.nummer);
        if (!z.vorhanden)
            abbrechen(Stornoende::nicht_gefunden, beleg + QStringLiteral(" wurde nicht gefunden."));
        // Either column is enough. A reversing invoice has the Status "ERSTELLT" but the
        // Zahlung_Status "STORNIERT" (see gegenbuchen), so the second test is what keeps a
        // reversal from being cancelled itself.
        if (z.status == QLatin1String("STORNIERT")
            || z.zahlung_status == QLatin1String("STORNIERT"))
            abbrechen(Stornoende::bereits_storniert,
                      beleg + QStringLiteral(" ist bereits storniert."));
        // An open invoice never reached a closing and gets no reversal: it must not become
        // "ERSTELLT", or the next closing and the statistics would count it as turnover.
        const bool offen = z.status != QLatin1String("ERSTELLT");
        // 0 stands for "no reversing invoice" from here on: it goes into the booking's record, and
        // rechnung_stornieren recognises the result war_offen by it.
        const qint64 neue_nummer =
            offen ? 0 : Public::nummer_ziehen(Public::rechnungsnummern(a_.mandant));
        belegzustand::Zusatz zusatz;
        if (!offen)
            zusatz.append({QStringLiteral("Zahlung_Datum"), uhr::heute()});
        // The kind of change follows from the first look, so an invoice that was created or
        // altered since then is refused here and not cancelled the wrong way.
        const Ergebnis e = belegzustand::wechseln(*v_, Art::rechnung, a_.nummer, a_.mandant,
                                                  offen ? belegzustand::Wechsel::stornieren_offen
                                                        : belegzustand::Wechsel::stornieren,
                                                  zusatz);
        // Another booking may have cancelled the invoice after the first look; the user gets the
        // same outcome as if that look had found it cancelled.
        if (e.art == Ergebnis::Art::schon)
            abbrechen(Stornoende::bereits_storniert, e.meldung);
        if (e.art == Ergebnis::Art::nicht_gefunden)
            abbrechen(Stornoende::nicht_gefunden, e.meldung);
        // Every other refusal counts as changed in between. It is the one reason for which
        // rechnung_stornieren starts the whole booking again, with a new first look.
        if (!e.ok())
            abbrechen(Stornoende::geaendert, e.meldung);
        // Nothing stays owed on a cancelled invoice: a till credit left open is settled by the
        // reversal (what came of it is paid back below).
        v_->Execute(QStringLiteral("UPDATE Rechnung SET Kreditsumme = 0 WHERE Rechnung_Nr = ? AND "
                                   "Mandant_ID = ? AND Kreditsumme <> 0"),
                    {a_.nummer, a_.mandant});

        ado::Recordset kopf =
            v_->Execute(QStringLiteral("SELECT Ku_ID, Zahlung_Art FROM Rechnung WHERE Rechnung_Nr "
                                       "= ? AND Mandant_ID = ?"),
                        {a_.nummer, a_.mandant});
        const qint64 kunde = kopf.Eof() ? 0 : kopf.Fields(0).Value().toLongLong();
        // The reversal takes the payment kind off the block the cancelled sale was counted in.
        const QVariant zahlart = kopf.Eof() ? QVariant() : kopf.Fields(1).Value();
        // Read only after the state change has succeeded, so stock and reversal both work from one
        // list taken from the invoice in its cancelled state.
        const QVector<Stornozeile> zeilen = zeilen_lesen();

        if (a_.bestand_zurueck) {
            QVector<qint64> ids;
            for (const Stornozeile &zeile : zeilen)
                ids << zeile.art_id;
            // The articles of all lines are locked in one call before the first one is booked,
            // instead of one by one in the order of the lines.
            artikel::artikel_sperren(*v_, ids);
            for (const Stornozeile &zeile : zeilen)
                bestand_zurueckbuchen(zeile);
            // The bundle parts of all lines share one hint, placed after the hints of the single
            // lines.
            if (!buendel_text_.isEmpty())
                hinweise_ << Stornohinweis {
                    buendel_text_, forms::vbInformation,
                    QStringLiteral(
                        "automatische Buchung zugehöriger Artikel des akt. Sammelartikels")};
        }
        // Taken once, so that the reversing lines, their head and the cash entry carry the same
        // time, even around midnight.
        const QDateTime jetzt = uhr::jetzt();
        if (!offen)
            gegenbuchen(zeilen, kunde, zahlart, neue_nummer, jetzt);
        // Cash taken for the invoice is paid back: under the reversing invoice, or under the
        // open invoice itself, which gets none.
        bareingang::buchen(*v_, a_.mandant, offen ? a_.nummer : neue_nummer,
                           bareingang::negiert(bareingang::erhalten(*v_, a_.mandant, a_.nummer)),
                           bareingang::anlass_storno, jetzt);
        // What the booking run hands back as the outcome; rechnung_stornieren takes the new number
        // from this record, not from the run object.
        Public::Buchungsbeleg b;
        b.mandant = a_.mandant;
        b.kunde = kunde;
        b.rechnung_nr = neue_nummer;
        return b;
    }

    // Reads the lines in the order of their IDs, which is also the order of the stock bookings,
    // the hints and the reversing lines.
    QVector<Stornozeile> zeilen_lesen()
    {
        QVector<Stornozeile> zeilen;
        for (ado::Recordset rs = v_->Execute(
                 QStringLiteral(
                     "SELECT ART_ID, Menge, VPE, Artikel_Nr, Artikel_Bezeichnung, "
                     "Lagerort, MwST_Satz, MwSt, VK_GESAMT_netto, VK_GESAMT, "
                     "EINZELNE_SN, EK FROM Verkauf WHERE Rechnung_Nr = ? AND Mandant_ID = "
                     "? ORDER BY ID"),
                 {a_.nummer, a_.mandant});
             !rs.Eof(); rs.MoveNext()) {
            Stornozeile z;
            z.art_id = static_cast<qint32>(rs.Fields(0).Value().toLongLong());
            z.menge = storno_betrag(rs.Fields(1).Value());
            z.vpe = rs.Fields(2).Value().toString().trimmed();
            z.artikel_nr = rs.Fields(3).Value().toString().trimmed();
            z.bezeichnung = rs.Fields(4).Value().toString();
            z.lagerort = rs.Fields(5).Value().toString().trimmed();
            z.mwst_satz = rs.Fields(6).Value();
            z.mwst = storno_betrag(rs.Fields(7).Value());
            z.netto = storno_betrag(rs.Fields(8).Value());
            z.brutto = storno_betrag(rs.Fields(9).Value());
            z.seriennummer = rs.Fields(10).Value().toString().trimmed();
            // An EK of 2.50 with Menge 3 gives 7.50 for the line. The product is formed as Dezimal
            // and becomes Currency only at the end. A NULL EK leaves the field empty, so an
            // unknown purchase price is not passed on as 0.
            if (const QVariant ek = rs.Fields(11).Value(); !ek.isNull())
                z.ek_gesamt = posten::Dezimal::aus_currency(storno_betrag(ek))
                                  .mal(posten::Dezimal::aus_currency(z.menge))
                                  .als_currency();
            zeilen << z;
        }
        return zeilen;
    }

    // The reason recorded with a stock movement: for invoice 4711 and "Zahlungseingänge" it reads
    // "Zahlungseingänge STORNO ReNr.4711".
    QString grund(const QString &wer) const
    {
        return wer + QStringLiteral(" STORNO ReNr.") + QString::number(a_.nummer);
    }

    // Books one line back into stock, then the parts of its bundle. A line that cannot or must not
    // be booked leaves a hint and returns, and the cancellation goes on with the next line. The
    // quantity is handed to the sale's own booking with its sign turned: 24 pieces sold are booked
    // out as -24 and so come back, while a line with a negative quantity leaves the stock again.
    void bestand_zurueckbuchen(const Stornozeile &z)
    {
        if (z.art_id <= 0) {
            // Two different hints: a line without an article number could never be assigned,
            // whereas one with a number but no ID counts as an article that was not found.
            if (z.artikel_nr.isEmpty())
                hinweise_ << Stornohinweis {
                    QStringLiteral("Der Bestand des Artikel ") + z.bezeichnung
                        + QStringLiteral(
                            "\r\rkann nicht im Lager korrigiert werden, da dieser Artikel keine "
                            "Artikelnummer hat und somit die Zuordnung nicht möglich ist.\r"
                            "Korrigieren Sie den Bestand in der Artikelverwaltung für diesen "
                            "Artikel bitte ggf. manuell!"),
                    forms::vbOKOnly, QString()};
            else
                artikel_fehlt();
            return;
        }
        // vpe_faktor reads these columns by position, so each unit's name has to stay directly in
        // front of its quantity, starting at field 1.
        ado::Recordset a = v_->Execute(
            QStringLiteral("SELECT POS, VPE1, VPE1_Menge, VPE2, VPE2_Menge, VPE3, VPE3_Menge FROM "
                           "Artikel WHERE ID = ?"),
            {z.art_id});
        if (a.Eof()) {
            artikel_fehlt();
            return;
        }
        // Only the exact text "nein" excludes an article; NULL or any other value is booked.
        if (a.Fields(0).Value().toString() == QLatin1String("nein")) {
            hinweise_ << Stornohinweis {
                QStringLiteral("Dieser Artikel hat das POS Kennzeichen=NEIN. Diese als nicht "
                               "bestandsgpflegten Artikel werden unabhängig vom Schalter "
                               "[Bestandspflege Lagerverkauf] niemals im Lager korrigiert."),
                forms::vbInformation, QString()};
            return;
        }
        Currency menge = z.menge;
        const double faktor = vpe_faktor(a, z.vpe);
        // 2 cartons of 12 become 24 pieces. A factor of 1 or less leaves the quantity as it is, so
        // a unit stored with an empty or zero content does not wipe out the return.
        if (faktor > 1)
            menge = menge * faktor;
        // Back into the store the sale took the goods from, by the store rule of every booking,
        // with the serial number the sale took.
        artikel::verkauf_abbuchen(*v_, z.art_id, z.lagerort, -menge,
                                  grund(QStringLiteral("Zahlungseingänge")));
        if (!z.seriennummer.isEmpty())
            artikel::seriennummer_zurueckgeben(*v_, z.art_id, z.seriennummer);
        // Gets the quantity already converted to pieces, so a carton of 12 bundles brings back the
        // parts of 12 bundles.
        bestandteile_zurueckbuchen(z.art_id, menge);
    }

    void artikel_fehlt()
    {
        hinweise_ << Stornohinweis {
            QStringLiteral("Die Artikel ID wurde anhand der Artikelnummer nicht gefunden. Bestand "
                           "Korrektur kann nicht ordnungsgemäß durchgeführt werden."),
            forms::vbInformation, QString()};
    }

    // The pieces in one packaging unit, found by the unit's name as the sale's price finding
    // finds it; 1 for "Stück", no unit or none found.
    static double vpe_faktor(const ado::Recordset &a, const QString &vpe)
    {
        if (vpe.isEmpty() || vpe == Public::VPE_Stueck)
            return 1;
        // The answer is the position of the matching unit, 1 to 3, or 0 when none matches.
        const int n = Public::vpe_einheit(
            vpe, {a.Fields(1).Value(), a.Fields(3).Value(), a.Fields(5).Value()},
            {a.Fields(2).Value(), a.Fields(4).Value(), a.Fields(6).Value()});
        if (n == 0)
            return 1;
        // The quantity of unit n is in field n * 2: unit 2 is read from field 4, VPE2_Menge. Val
        // understands only the point as decimal sign, so without the replacement "2,5" would be
        // read as 2.
        return text::Val(QString(a.Fields(n * 2).Value().toString())
                             .replace(QLatin1Char(','), QLatin1Char('.')));
    }

    void bestandteile_zurueckbuchen(qint32 buendel, Currency menge)
    {
        // An article that is no bundle has no rows here, so this can be called for every article
        // line.
        ado::Recordset teile = v_->Execute(
            QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, a.Artikel_Bezeichnung, a.Bestand, "
                           "a.Mindest_Bestand, a.Artikel_nr, z.Menge, a.Hauptlager FROM "
                           "Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? AND "
                           "a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
            {buendel});
        // As the sale: every part moves, whatever stock values the parts keep.
        if (teile.Eof())
            return;
        if (teile.Fields(4).Value().isNull()) {
            hinweise_ << Stornohinweis {
                QStringLiteral("Der Bestand des zugehörigen Artikel ")
                    + teile.Fields(1).Value().toString()
                    + QStringLiteral(
                        "\r\r zum aktuellen Bundle/SammelArtikel kann nicht im Lager korrigiert "
                        "werden, da er keine Artikelnummer hat und somit die Zuordnung nicht "
                        "möglich ist.\rKorrigieren Sie den Bestand in der Artikelverwaltung für "
                        "diesen Artikel bitte ggf. manuell!"),
                forms::vbOKOnly, QString()};
            return;
        }
        for (; !teile.Eof(); teile.MoveNext()) {
            const QVariant m = teile.Fields(5).Value();
            const auto teil = static_cast<qint32>(teile.Fields(0).Value().toLongLong());
            // First the amount of this part for one bundle is worked out, then the amount for the
            // returned quantity.
            const Currency stueck =
                artikel::buendelteil_menge(menge, artikel::buendel_je_menge(m, buendel, teil));
            const artikel::Relativbuchung b =
                artikel::verkauf_abbuchen(*v_, teil, teile.Fields(6).Value().toString(), -stueck,
                                          grund(QStringLiteral("Zahlungseingänge_Bundle")));
            // The new stock comes from the booking's own result, because the Bestand in the query
            // was read before the part moved.
            buendel_text_ += QStringLiteral("Menge des zugehörigen Artikel ")
                + teile.Fields(1).Value().toString()
                + QStringLiteral(" des aktuellen Bundle/Sammel Artikel wurde ebenfalls gebucht.\r"
                                 "Neuer Bestand (Gesamt) : ")
                + b.gesamt_neu.toText() + QStringLiteral("\r\r");
        }
    }

    // The reversing invoice: one line per position with its negated totals. Its EK is the
    // line's purchase price negated, so the goods that came back leave the purchase total and
    // the profit as their turnover leaves the sales.
    void gegenbuchen(const QVector<Stornozeile> &zeilen, qint64 kunde, const QVariant &zahlart,
                     qint64 nummer, const QDateTime &jetzt)
    {
        const QString text = QStringLiteral("STORNO Rechnung Nr. ") + QString::number(a_.nummer);
        // Each line is written with Menge 1 and its totals as unit prices, so quantity times price
        // still gives the total: 3 pieces at 11.90 become one line of -35.70 in both VK_brutto and
        // VK_GESAMT. The EK must therefore be that of the whole line, at 5.00 each -15.00. No
        // article ID is written, and the article number stays empty. An unknown EK is passed as a
        // NULL of type Double.
        for (const Stornozeile &z : zeilen)
            v_->Execute(
                QStringLiteral("INSERT INTO Verkauf (Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, "
                               "VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, EK, "
                               "Kunde_ID, Rechnung_Nr, Lieferschein_Nr, Verkauf_Datum, "
                               "Verkauf_Zeit, Verkauf_Art, Mandant_ID, Mitarbeiter_ID) VALUES (1, "
                               "'', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'Storno', ?, ?)"),
                {text, (-z.netto).toVariant(), (-z.brutto).toVariant(), (-z.brutto).toVariant(),
                 (-z.netto).toVariant(), z.mwst_satz, (-z.mwst).toVariant(),
                 z.ek_gesamt ? (-*z.ek_gesamt).toVariant() : QVariant(QMetaType(QMetaType::Double)),
                 kunde, nummer, jetzt.date(), jetzt.time(), a_.mandant, a_.mitarbeiter_id});
        // "ERSTELLT" makes the reversal count as turnover in the next closing, as the cancelled
        // invoice did; "STORNIERT" as payment status makes stornieren refuse to cancel it again.
        v_->Execute(
            QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                           "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_ZIEL, "
                           "Zahlung_Art) VALUES (?, ?, 'ERSTELLT', ?, ?, 'STORNIERT', ?, ?, "
                           "?)"),
            {kunde, a_.mandant, nummer, jetzt, jetzt.date(), jetzt.date(), zahlart});
    }

    // Only a reference: the order must outlive the run. In rechnung_stornieren it is the caller's
    // argument and does.
    const Stornoauftrag &a_;
    // Set at the start of each run and not owned; the helper methods may be called only from
    // within schritte.
    ado::Connection *v_ = nullptr;
    QList<Stornohinweis> hinweise_;
    QString buendel_text_;
    Stornoende ende_ = Stornoende::keins;
};

} // namespace

// Runs the booking and translates its outcome. Whether it was booked is decided by the booking run
// alone; the run object's reason counts only when nothing was booked.
Stornoergebnis rechnung_stornieren(const Stornoauftrag &auftrag)
{
    // Settled before the loop, so all attempts share one key. A caller that passes its own key can
    // repeat the call and get the earlier booking back as schon_gebucht.
    const QString schluessel =
        auftrag.schluessel.isEmpty() ? Public::buchungsschluessel_neu() : auftrag.schluessel;
    // Printed meanwhile between the first look and the state change: the whole booking again.
    for (int versuch = 1;; ++versuch) {
        // A new object for every attempt, so no reason or hint of a refused attempt reaches the
        // next one.
        Stornolauf lauf(auftrag);
        const Public::Buchungslauf l = Public::buchung_ausfuehren(
            schluessel, stornomodul, [&lauf](ado::Connection &v) { return lauf.schritte(v); });
        Stornoergebnis e;
        switch (l.ausgang) {
        case Public::Buchungsausgang::gebucht:
        case Public::Buchungsausgang::schon_gebucht:
            // The number comes from the booking's record, so a booking found as already made also
            // tells its reversing invoice. The hints come from this call's run and are empty if
            // that run never got to work.
            e.art = l.beleg.rechnung_nr > 0 ? Stornoergebnis::Art::storniert
                                            : Stornoergebnis::Art::war_offen;
            e.neue_nummer = l.beleg.rechnung_nr;
            e.hinweise = lauf.hinweise();
            return e;
        case Public::Buchungsausgang::unbekannt:
            // Not tried again, since the cancellation may well be stored; neither a number nor
            // hints are given.
            e.art = Stornoergebnis::Art::unbekannt;
            return e;
        case Public::Buchungsausgang::nicht_gebucht:
            break;
        }
        switch (lauf.ende()) {
        case Stornoende::bereits_storniert:
            e.art = Stornoergebnis::Art::bereits_storniert;
            return e;
        case Stornoende::nicht_gefunden:
            e.art = Stornoergebnis::Art::nicht_gefunden;
            return e;
        case Stornoende::geaendert:
            // Attempts 1 and 2 go round the loop again; a third change in between ends as
            // fehlgeschlagen, so the loop cannot run forever.
            if (versuch < 3)
                continue;
            break;
        case Stornoende::keins:
            break;
        }
        e.art = Stornoergebnis::Art::fehlgeschlagen;
        e.ursache = l.ursache;
        return e;
    }
}

// Builds the question before a cancellation. The stock is mentioned only when it will be
// corrected.
QString storno_frage_text(const QString &nummer, bool bestandspflege, const QString &zahlung_status)
{
    // An empty payment status is shown as "OFFEN", so the sentence always names a state to change
    // from.
    const QString von =
        zahlung_status.trimmed().isEmpty() ? QStringLiteral("OFFEN") : zahlung_status.trimmed();
    return QStringLiteral("Soll die aktuelle Zahlung der Rechnungsnummer ") + nummer
        + QStringLiteral(" wirklich storniert werden?\r\rEs wird der Zahlungsstatus von ") + von
        + QStringLiteral(" auf STORNIERT gesetzt ")
        + (bestandspflege ? QStringLiteral("und der Bestand im Lager korrigiert") : QString())
        + QStringLiteral(".\r\rEs wird ein Stornoverkauf mit der Rechnungssumme erzeugt und somit "
                         "der Umsatz von bereits erstellten Rechnungsabschlüssen wieder "
                         "korrigiert.");
}

// Puts the message together from sums that arrive as finished text; nothing is calculated or
// formatted here.
QString storno_meldung_text(const QString &nummer, const Stornosummen &s, bool war_offen)
{
    QString t = QStringLiteral("Rechnung wurde storniert.\r\rRechnungsnummer ") + nummer
        + QStringLiteral("\rAnzahl Artikel: ") + s.anzahl + QStringLiteral("\rGesamt Netto: ")
        + s.netto + QLatin1Char(' ') + s.waehrung + QStringLiteral(" (Brutto: ") + s.brutto
        + QLatin1Char(' ') + s.waehrung + QLatin1Char(')');
    // Matches the result war_offen, where no reversing invoice was written and the user would
    // otherwise look for one.
    if (war_offen)
        t += QStringLiteral(
            "\r\r Die Rechnung war bisher noch OFFEN, d.h. der Umsatz war noch nicht auf einem "
            "Rechnungsabschluss sichtbar. Deshalb brauchte auch keine Storno Buchung erzeugt "
            "werden. ");
    return t;
}

} // namespace belege
