#include "main/documents/rechnung_aus_lieferscheinen.h"

#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/documents/mwst_verteilung.h"
#include "main/documents/zahlung_buchung.h"
#include "platform/ado/connection.h"

#include <QDateTime>
#include <QSet>

namespace belege {

namespace {

const QString rechnung_ls_modul = QStringLiteral("Lieferscheinverwaltung.rechnung");

// Invoices note `lieferschein` with invoice `rechnung` through its lifecycle, and its lines that
// belong to no invoice yet with it. False when the note was invoiced meanwhile at another
// workstation or is gone (`abgelehnt` then says why). `erstellt` tells whether the note was
// created (handed out) before: its lines keep their figures.
bool lieferschein_berechnen(ado::Connection &v, const Rechnungsauftrag &a, qint64 lieferschein,
                            qint64 rechnung, const QDate &heute, bool &erstellt,
                            belegzustand::Ergebnis &abgelehnt)
{
    using belegzustand::Art;
    // Checked and locked before the change, which makes every note "ERSTELLT".
    erstellt = !belegzustand::zeilen_aendern(v, Art::lieferschein, lieferschein, a.mandant).ok();
    abgelehnt = belegzustand::wechseln(
        v, Art::lieferschein, lieferschein, a.mandant, belegzustand::Wechsel::berechnen,
        {{QStringLiteral("Rechnung_Nr"), rechnung}, {QStringLiteral("Lieferschein_Datum"), heute}});
    if (!abgelehnt.ok())
        return false;
    // Lines of the note that belong to an invoice already stay with it.
    v.Execute(QStringLiteral("UPDATE Verkauf SET Rechnung_Nr = ? WHERE Mandant_ID = ? AND "
                             "Lieferschein_Nr = ? AND (Rechnung_Nr = 0 OR Rechnung_Nr IS NULL)"),
              {rechnung, a.mandant, lieferschein});
    return true;
}

// The VAT of the new invoice by the sale rule over its lines, one total per rate; the lines of
// notes created before keep their figures as handed out.
void mwst_der_rechnung(ado::Connection &v, qint64 mandant, qint64 rechnung,
                       const QSet<qint64> &erstellte)
{
    QVector<Steuerzeile> zeilen;
    QVector<std::pair<qint64, posten::Summen>> gespeichert;
    const auto summe = [](const QVariant &w) {
        return w.isNull() ? text::Currency()
                          : text::Currency::fromVariant(w).value_or(text::Currency());
    };
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT ID, Lieferschein_Nr, MwST_Satz, VK_GESAMT, VK_GESAMT_netto, "
                            "MwSt FROM Verkauf WHERE Mandant_ID = ? AND Rechnung_Nr = ? ORDER BY "
                            "ID")
                 + (Public::ist_mysql() ? QStringLiteral(" FOR UPDATE") : QString()),
             {mandant, rechnung});
         !rs.Eof(); rs.MoveNext()) {
        const posten::Summen s {summe(rs.Fields(3).Value()), summe(rs.Fields(4).Value()),
                                summe(rs.Fields(5).Value())};
        Steuerzeile z;
        z.zeile = summenzeile(s, posten::Dezimal::aus_currency(summe(rs.Fields(2).Value())));
        if (erstellte.contains(rs.Fields(1).Value().toLongLong()))
            z.fest = s;
        zeilen << z;
        gespeichert.append({rs.Fields(0).Value().toLongLong(), s});
    }
    const QVector<posten::Summen> neu = mwst_verteilen(zeilen, mwst_auf_gesamtpreis());
    for (int i = 0; i < neu.size(); ++i)
        if (neu.at(i) != gespeichert.at(i).second)
            summen_schreiben(v, mandant, gespeichert.at(i).first, neu.at(i));
}

} // namespace

QList<OffenerLieferschein> offene_lieferscheine(qint64 kunde, int mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    QList<OffenerLieferschein> offene;
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT Lieferschein.Lieferschein_Nr, Kunden.Name FROM Lieferschein "
                            "INNER JOIN Kunden ON Kunden.ID = Lieferschein.Ku_ID WHERE "
                            "Lieferschein.Mandant_ID = ? AND Lieferschein.Status = 'OFFEN' AND "
                            "Lieferschein.Ku_ID = ? AND Lieferschein.Rechnung_Nr = 0"),
             {mandant, kunde});
         !rs.Eof(); rs.MoveNext())
        offene << OffenerLieferschein {rs.Fields(0).Value().toLongLong(),
                                       rs.Fields(1).Value().toString()};
    return offene;
}

const OffenerLieferschein *weiterer_lieferschein(const QList<OffenerLieferschein> &offene,
                                                 qint64 ausgewaehlt)
{
    for (const OffenerLieferschein &l : offene) {
        if (l.nummer != ausgewaehlt)
            return &l;
    }
    return nullptr;
}

Rechnungsergebnis rechnung_aus_lieferscheinen(const Rechnungsauftrag &a)
{
    Rechnungsergebnis e;
    const QDateTime jetzt = uhr::jetzt();
    const QDate heute = jetzt.date();
    QList<qint64> notizen {a.lieferschein};
    for (qint64 weiterer : a.weitere)
        if (!notizen.contains(weiterer))
            notizen << weiterer;
    const Public::Buchungslauf l = Public::buchung_ausfuehren(
        Public::buchungsschluessel_neu(), rechnung_ls_modul, [&](ado::Connection &v) {
            // The number first: the lock order of every booking.
            const qint64 nr = Public::nummer_ziehen(Public::rechnungsnummern(a.mandant));
            QSet<qint64> erstellte;
            bool bar = false;
            for (qint64 ls : notizen) {
                bool erstellt = false;
                belegzustand::Ergebnis abgelehnt;
                if (lieferschein_berechnen(v, a, ls, nr, heute, erstellt, abgelehnt)) {
                    if (erstellt)
                        erstellte.insert(ls);
                    // Cash the note's sale took belongs to the invoice now, not to its payment.
                    bar = bareingang::lieferschein_berechnen(v, a.mandant, ls, nr) || bar;
                } else if (ls == a.lieferschein) {
                    // The selected note must still be without an invoice; another is left out.
                    belegzustand::verlangen(abgelehnt);
                }
            }
            mwst_der_rechnung(v, a.mandant, nr, erstellte);
            // Paid in cash with the notes: the invoice is paid when that covers it; paid now, it
            // takes in cash what the notes did not bring.
            const bool bezahlt = a.zahlung_status == QLatin1String("GEBUCHT")
                || (bar && bar_ausstehend(v, a.mandant, nr) == text::Currency());
            v.Execute(
                QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                               "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_ZIEL, "
                               "Zahlung_Art) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.kunde, a.mandant, a.status, nr, jetzt,
                 bezahlt ? QStringLiteral("GEBUCHT") : a.zahlung_status,
                 // Not paid yet: no date rather than a made-up one.
                 bezahlt ? QVariant(heute) : QVariant(),
                 a.zahlung_ziel.isValid() ? a.zahlung_ziel : heute,
                 bar ? QVariant(QStringLiteral("BAR")) : QVariant(QMetaType(QMetaType::QString))});
            if (bar && bezahlt)
                bareingang::buchen(v, a.mandant, nr, bareingang::ausstehend(v, a.mandant, nr),
                                   bareingang::anlass_zahlung, jetzt);
            Public::Buchungsbeleg b;
            b.mandant = a.mandant;
            b.kunde = a.kunde;
            b.rechnung_nr = nr;
            return b;
        });
    switch (l.ausgang) {
    case Public::Buchungsausgang::gebucht:
    case Public::Buchungsausgang::schon_gebucht:
        e.rechnung_nr = l.beleg.rechnung_nr;
        break;
    case Public::Buchungsausgang::unbekannt:
        e.meldung = rechnung_ausgang_unbekannt_text;
        break;
    case Public::Buchungsausgang::nicht_gebucht:
        e.meldung = l.meldung.isEmpty()
            ? Public::meldung_mit_ursache(rechnung_nicht_erstellt_text, l.ursache)
            : l.meldung;
        break;
    }
    return e;
}

} // namespace belege
