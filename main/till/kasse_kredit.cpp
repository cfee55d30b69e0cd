#include "main/till/kasse_kredit.h"

#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/documents/zahlung_buchung.h"

#include <algorithm>

namespace kasse {

QString kredit_suchtext(const QString &text, qint64 mandant)
{
    QString t = text;
    t.replace(QStringLiteral("-kr"), QStringLiteral("-KR"));
    if (t.startsWith(QLatin1String("-KR")))
        t.prepend(QString::number(mandant) + QStringLiteral("-01"));
    return t;
}

namespace {

using text::Currency;

const QString kreditmodul = QStringLiteral("Kredit_suche");

// A paid or cancelled invoice owes nothing, whatever its credit sum says.
const QString nicht_erledigt =
    QStringLiteral(" AND COALESCE(Zahlung_Status, '') <> 'GEBUCHT' AND COALESCE(Zahlung_Status, "
                   "'') <> 'STORNIERT'");

std::optional<Kredit> suchen(ado::Connection &v, const QString &spalte, const QString &text,
                             qint64 mandant)
{
    const QString felder =
        QStringLiteral("SELECT ID, Kreditnummer, Kreditsumme, Rechnung_Nr FROM Rechnung WHERE ");
    ado::Recordset rs;
    if (spalte == QLatin1String("Kreditnummer")) {
        if (text.isEmpty())
            return std::nullopt;
        // Credit numbers carry their company, but a number typed in full may name another
        // company's credit: only the current company's is found.
        rs = v.Execute(felder + QStringLiteral("Kreditnummer = ? AND Mandant_ID = ?")
                           + nicht_erledigt + QStringLiteral(" ORDER BY ID"),
                       {text, mandant});
    } else if (spalte == QLatin1String("Rechnung_Nr")) {
        bool ganz = false;
        const qint64 nr = text.trimmed().toLongLong(&ganz);
        if (!ganz)
            return std::nullopt;
        rs = v.Execute(felder + QStringLiteral("Rechnung_Nr = ? AND Mandant_ID = ?")
                           + nicht_erledigt + QStringLiteral(" ORDER BY ID"),
                       {nr, mandant});
    } else {
        return std::nullopt;
    }
    if (rs.Eof())
        return std::nullopt;
    Kredit k;
    k.id = rs.Fields(0).Value().toLongLong();
    k.kreditnummer = rs.Fields(1).Value().toString();
    k.kreditsumme = Currency::fromVariant(rs.Fields(2).Value());
    k.rechnung_nr = rs.Fields(3).Value().toLongLong();
    return k;
}

// The steps of one save; `ausgang` says why they stopped when they refuse.
struct Kreditlauf
{
    const QString &spalte;
    const QString &text;
    qint64 mandant;
    Currency neu;
    Currency gezeigt;
    Kreditgeld geld;
    Kreditspeicherung ausgang = Kreditspeicherung::gespeichert;
    Currency bar; // the cash receipt the steps wrote

    [[noreturn]] void abbrechen(Kreditspeicherung a, const QString &meldung)
    {
        ausgang = a;
        throw Public::Buchungsabbruch {meldung};
    }

    Public::Buchungsbeleg schritte(ado::Connection &v)
    {
        ausgang = Kreditspeicherung::gespeichert;
        bar = Currency();
        const std::optional<Kredit> k = suchen(v, spalte, text, mandant);
        // Only a sale that left a credit has a sum to settle; any other invoice is not touched.
        if (!k || k->kreditnummer.isEmpty() || !k->kreditsumme)
            abbrechen(Kreditspeicherung::kein_kredit,
                      QStringLiteral("kein offener Kredit: ") + text);
        const QString meldung = QStringLiteral("Kreditsumme von %1 inzwischen geändert").arg(text);
        if (*k->kreditsumme != gezeigt)
            abbrechen(Kreditspeicherung::geaendert, meldung);
        // The check is part of the update: a change stored by another workstation between the
        // read and this statement, or a payment booked meanwhile, leaves the row alone.
        qint64 geaendert = 0;
        v.Execute(QStringLiteral("UPDATE Rechnung SET Kreditsumme = ? WHERE ID = ? AND "
                                 "Kreditsumme = ?")
                      + nicht_erledigt,
                  {neu.toVariant(), k->id, gezeigt.toVariant()}, &geaendert);
        if (geaendert == 0)
            abbrechen(Kreditspeicherung::geaendert, meldung);
        if (geld == Kreditgeld::an_der_kasse)
            an_der_kasse_bezahlt(v, k->rechnung_nr, meldung);
        Public::Buchungsbeleg b;
        b.mandant = mandant;
        b.rechnung_nr = k->rechnung_nr;
        b.kreditnummer = k->kreditnummer;
        return b;
    }

    // What the customer paid now is cash received at the till, never more than is still missing
    // of the invoice's total; with nothing left the invoice is paid.
    void an_der_kasse_bezahlt(ado::Connection &v, qint64 rechnung_nr, const QString &meldung)
    {
        const Currency bezahlt =
            std::min(neu - gezeigt, belege::bar_ausstehend(v, mandant, rechnung_nr));
        if (bezahlt > Currency()) {
            bareingang::buchen(v, mandant, rechnung_nr,
                               bareingang::anteile(v, mandant, rechnung_nr, bezahlt),
                               bareingang::anlass_kredit, uhr::jetzt());
            bar = bezahlt;
        }
        if (neu != Currency())
            return;
        const belegzustand::Ergebnis e = belegzustand::wechseln(
            v, belegzustand::Art::rechnung, rechnung_nr, mandant, belegzustand::Wechsel::bezahlen,
            {{QStringLiteral("Zahlung_Datum"), uhr::heute()},
             {QStringLiteral("Zahlung_Art_bestaetigt"), QStringLiteral("BAR")}});
        if (!e.ok())
            abbrechen(Kreditspeicherung::geaendert, meldung + QStringLiteral(": ") + e.meldung);
    }
};

} // namespace

std::optional<Kredit> kredit_suchen(const QString &spalte, const QString &text, qint64 mandant)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return suchen(v, spalte, text, mandant);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, kreditmodul);
    }
    return std::nullopt;
}

namespace {

// Stores `summe` (checked: between `gezeigt` and 0) as one booking.
Kreditspeicherung summe_buchen(const QString &spalte, const QString &text, qint64 mandant,
                               Currency summe, Currency gezeigt, Kreditgeld geld,
                               const QString &schluessel, Kreditzahlung *gebucht)
{
    Kreditlauf lauf {spalte, text, mandant, summe, gezeigt, geld};
    const Public::Buchungslauf l = Public::buchung_ausfuehren(
        schluessel.isEmpty() ? Public::buchungsschluessel_neu() : schluessel, kreditmodul,
        [&lauf](ado::Connection &v) { return lauf.schritte(v); });
    switch (l.ausgang) {
    case Public::Buchungsausgang::gebucht:
    case Public::Buchungsausgang::schon_gebucht:
        if (gebucht) {
            gebucht->bar = l.ausgang == Public::Buchungsausgang::gebucht
                ? std::optional<Currency>(lauf.bar)
                : std::nullopt;
            gebucht->offen = -summe;
        }
        return Kreditspeicherung::gespeichert;
    case Public::Buchungsausgang::unbekannt:
        return Kreditspeicherung::unbekannt;
    case Public::Buchungsausgang::nicht_gebucht:
        break;
    }
    if (!l.meldung.isEmpty())
        return lauf.ausgang;
    switch (l.ursache) {
    case Public::Fehlerursache::nicht_erreichbar:
        return Kreditspeicherung::server_weg;
    case Public::Fehlerursache::gesperrt:
        return Kreditspeicherung::gesperrt;
    case Public::Fehlerursache::sonstige:
        break;
    }
    return Kreditspeicherung::fehler;
}

} // namespace

Kreditspeicherung kredit_bezahlen(const QString &spalte, const QString &text, qint64 mandant,
                                  const QString &bezahlt, std::optional<text::Currency> gezeigt,
                                  Kreditgeld geld, const QString &schluessel,
                                  Kreditzahlung *gebucht)
{
    const std::optional<Currency> betrag = eingabe::zahl_lesen(bezahlt);
    if (!betrag)
        return Kreditspeicherung::keine_zahl;
    if (!gezeigt)
        return Kreditspeicherung::geaendert;
    // Paying lowers the debt (nothing paid books nothing; less would be money handed out) and
    // settles it at most: a credit is never a balance in the customer's favour.
    const Currency zahlung = betrag->rounded(2);
    if (zahlung <= Currency())
        return Kreditspeicherung::erhoeht;
    const Currency summe = *gezeigt + zahlung;
    if (summe > Currency())
        return Kreditspeicherung::positiv;
    return summe_buchen(spalte, text, mandant, summe, *gezeigt, geld, schluessel, gebucht);
}

QString kreditzahlung_text(const Kreditzahlung &z, const QString &waehrung)
{
    const auto betrag = [&waehrung](Currency c) -> QString {
        return c.rounded(2).toGermanText(2, false) + u' ' + waehrung;
    };
    const QString gebucht = z.bar
        ? QStringLiteral("Es wurden %1 bar kassiert und gebucht.").arg(betrag(*z.bar))
        : QStringLiteral("Diese Zahlung war bereits gebucht.");
    const QString rest = z.offen > Currency()
        ? QStringLiteral("Es bleiben noch %1 Kredit offen.").arg(betrag(z.offen))
        : QStringLiteral("Der Kredit ist damit vollständig bezahlt.");
    return gebucht + QStringLiteral("\r\r") + rest;
}

} // namespace kasse
