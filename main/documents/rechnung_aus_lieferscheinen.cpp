#include "main/documents/rechnung_aus_lieferscheinen.h"

#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/documents/mwst_verteilung.h"
#include "platform/ado/connection.h"

#include <QDateTime>
#include <QSet>

namespace belege {

namespace {

const QString rechnung_ls_modul = QStringLiteral("Lieferscheinverwaltung.rechnung");
const QString gebucht = QStringLiteral("GEBUCHT");
const QString bar_art = QStringLiteral("BAR");

text::Currency geld(const QVariant &w)
{
    return w.isNull() ? text::Currency()
                      : text::Currency::fromVariant(w).value_or(text::Currency());
}

// The notes' payments: with `rechnung` 0 their lines and cash without an invoice, else those that
// invoice `rechnung` took over.
Zahlungslage lage_lesen(ado::Connection &v, int mandant, const QList<qint64> &lieferscheine,
                        qint64 rechnung)
{
    Zahlungslage lage;
    for (qint64 ls : lieferscheine) {
        ado::Recordset kopf =
            v.Execute(QStringLiteral("SELECT Zahlung_Status, Zahlung_Art FROM Lieferschein WHERE "
                                     "Mandant_ID = ? AND Lieferschein_Nr = ?"),
                      {mandant, ls});
        if (kopf.Eof())
            continue;
        Lieferscheinzahlung z;
        z.nummer = ls;
        z.status = kopf.Fields(0).Value().toString().trimmed();
        z.art = kopf.Fields(1).Value().toString().trimmed();
        z.summe = geld(v.Execute(QStringLiteral("SELECT SUM(VK_GESAMT) FROM Verkauf WHERE "
                                                "Mandant_ID = ? AND Lieferschein_Nr = ? AND "
                                                "COALESCE(Rechnung_Nr, 0) = ?"),
                                 {mandant, ls, rechnung})
                           .Fields(0)
                           .Value());
        z.bar = geld(v.Execute(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE "
                                              "Mandant_ID = ? AND Lieferschein_Nr = ? AND "
                                              "Rechnung_Nr = ?"),
                               {mandant, ls, rechnung})
                         .Fields(0)
                         .Value());
        lage.lieferscheine << z;
    }
    return lage;
}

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

// What the paid notes brought by kind, in the order of the notes.
std::pair<QStringList, QVector<text::Currency>>
je_art(const QVector<Lieferscheinzahlung> &lieferscheine)
{
    QStringList arten;
    QVector<text::Currency> betraege;
    for (const Lieferscheinzahlung &l : lieferscheine) {
        const QString mit = l.bezahlt_mit();
        if (mit.isEmpty())
            continue;
        const qsizetype i = arten.indexOf(mit);
        if (i < 0) {
            arten << mit;
            betraege << l.summe;
        } else {
            betraege[i] += l.summe;
        }
    }
    return {arten, betraege};
}

} // namespace

bool Lieferscheinzahlung::bezahlt() const
{
    return status == gebucht || (status.isEmpty() && bar != text::Currency());
}

QString Lieferscheinzahlung::bezahlt_mit() const
{
    if (!bezahlt())
        return {};
    if (status.isEmpty() || art.compare(bar_art, Qt::CaseInsensitive) == 0)
        return bar_art;
    return art;
}

std::optional<QString> Zahlungslage::gemeinsame_art() const
{
    std::optional<QString> art;
    for (const Lieferscheinzahlung &l : lieferscheine) {
        const QString mit = l.bezahlt_mit();
        if (mit.isEmpty() || (art && *art != mit))
            return std::nullopt;
        art = mit;
    }
    return art;
}

bool Zahlungslage::teil_offen() const
{
    for (const Lieferscheinzahlung &l : lieferscheine)
        if (!l.bezahlt())
            return true;
    return false;
}

text::Currency Zahlungslage::summe() const
{
    text::Currency s;
    for (const Lieferscheinzahlung &l : lieferscheine)
        s += l.summe;
    return s;
}

text::Currency Zahlungslage::offen() const
{
    text::Currency s;
    for (const Lieferscheinzahlung &l : lieferscheine)
        if (!l.bezahlt())
            s += l.summe;
    return s;
}

QString Zahlungslage::art_vorschlag() const
{
    for (const Lieferscheinzahlung &l : lieferscheine)
        if (!l.bezahlt() && !l.art.isEmpty())
            return l.art;
    // The kind that paid the most (the first of equals).
    const auto [arten, betraege] = je_art(lieferscheine);
    qsizetype beste = -1;
    for (qsizetype i = 0; i < arten.size(); ++i)
        if (beste < 0 || betraege.at(beste) < betraege.at(i))
            beste = i;
    return beste < 0 ? QString() : arten.at(beste);
}

QString Zahlungslage::frage_text() const
{
    // By kind in the order of the notes, the unpaid part last.
    const auto [arten, betraege] = je_art(lieferscheine);
    QStringList teile;
    for (qsizetype i = 0; i < arten.size(); ++i)
        teile << arten.at(i) + QLatin1Char(' ') + betraege.at(i).toGermanText()
                + QStringLiteral(" €");
    if (teil_offen())
        teile << QStringLiteral("nicht bezahlt ") + offen().toGermanText() + QStringLiteral(" €");
    return QStringLiteral("Die Lieferscheine dieser Rechnung über %1 € wurden so bezahlt: %2.")
        .arg(summe().toGermanText(), teile.join(QStringLiteral(", ")));
}

Zahlungslage zahlungslage(const QList<qint64> &lieferscheine, int mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return lage_lesen(v, mandant, lieferscheine, 0);
}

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

qint64 rechnung_des_lieferscheins(qint64 lieferschein, int mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return belegzustand::lesen(v, belegzustand::Art::lieferschein, lieferschein, mandant)
        .rechnung_nr;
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
            QList<qint64> berechnet;
            for (qint64 ls : notizen) {
                bool erstellt = false;
                belegzustand::Ergebnis abgelehnt;
                if (lieferschein_berechnen(v, a, ls, nr, heute, erstellt, abgelehnt)) {
                    if (erstellt)
                        erstellte.insert(ls);
                    berechnet << ls;
                    // Cash the note's sale took belongs to the invoice now, not to its payment.
                    bareingang::lieferschein_berechnen(v, a.mandant, ls, nr);
                } else if (ls == a.lieferschein) {
                    // The selected note must still be without an invoice; another is left out.
                    belegzustand::verlangen(abgelehnt);
                }
            }
            mwst_der_rechnung(v, a.mandant, nr, erstellte);
            // The payment as the notes bring it; what they do not settle, as the user answered.
            const Zahlungslage lage = lage_lesen(v, a.mandant, berechnet, nr);
            QString art = lage.gemeinsame_art().value_or(a.zahlung_art.trimmed());
            if (art.isEmpty())
                throw Public::Buchungsabbruch {rechnung_zahlung_fehlt_text};
            if (art.compare(bar_art, Qt::CaseInsensitive) == 0)
                art = bar_art;
            const bool jetzt_bezahlt = lage.teil_offen() && a.zahlung_status.trimmed() == gebucht;
            const bool bezahlt = !lage.teil_offen() || jetzt_bezahlt;
            // The unpaid notes are paid now with the invoice, before its receipt: a part paid
            // otherwise than in cash is then never due in cash, now or later.
            if (jetzt_bezahlt)
                for (const Lieferscheinzahlung &l : lage.lieferscheine)
                    if (!l.bezahlt())
                        belegzustand::verlangen(
                            belegzustand::lieferschein_bezahlen(v, l.nummer, a.mandant, nr, art));
            const QString offen_status =
                a.zahlung_status.trimmed() == gebucht ? QStringLiteral("OFFEN") : a.zahlung_status;
            v.Execute(
                QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                               "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_ZIEL, "
                               "Zahlung_Art) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.kunde, a.mandant, a.status, nr, jetzt, bezahlt ? gebucht : offen_status,
                 // Not paid yet: no date rather than a made-up one.
                 bezahlt ? QVariant(heute) : QVariant(),
                 a.zahlung_ziel.isValid() ? a.zahlung_ziel : heute, art.left(20)});
            // Paid: the cash handed over now for the unpaid part, and what the invoice's VAT
            // moved between the rates of the cash the notes took. The lines of notes paid
            // otherwise are never due in cash.
            if (bezahlt)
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
