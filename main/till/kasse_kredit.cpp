#include "main/till/kasse_kredit.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/till/kasse_buchung.h"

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

std::optional<Kredit> suchen(ado::Connection &v, const QString &spalte, const QString &text,
                             qint64 mandant)
{
    ado::Recordset rs;
    if (spalte == QLatin1String("Kreditnummer")) {
        if (text.isEmpty())
            return std::nullopt;
        // Credit numbers carry their company, but a number typed in full may name another
        // company's credit: only the current company's is found.
        rs = v.Execute(QStringLiteral("SELECT ID, Kreditnummer, Kreditsumme FROM Rechnung WHERE "
                                      "Kreditnummer = ? AND Mandant_ID = ? ORDER BY ID"),
                       {text, mandant});
    } else if (spalte == QLatin1String("Rechnung_Nr")) {
        bool ganz = false;
        const qint64 nr = text.trimmed().toLongLong(&ganz);
        if (!ganz)
            return std::nullopt;
        rs = v.Execute(QStringLiteral("SELECT ID, Kreditnummer, Kreditsumme FROM Rechnung WHERE "
                                      "Rechnung_Nr = ? AND Mandant_ID = ? ORDER BY ID"),
                       {nr, mandant});
    } else {
        return std::nullopt;
    }
    if (rs.Eof())
        return std::nullopt;
    Kredit k;
    k.id = rs.Fields(0).Value().toLongLong();
    k.kreditnummer = rs.Fields(1).Value().toString();
    k.kreditsumme = text::Currency::fromVariant(rs.Fields(2).Value());
    return k;
}

} // namespace

std::optional<Kredit> kredit_suchen(const QString &spalte, const QString &text, qint64 mandant)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return suchen(v, spalte, text, mandant);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Kredit_suche"));
    }
    return std::nullopt;
}

Kreditspeicherung kreditsumme_speichern(const QString &spalte, const QString &text, qint64 mandant,
                                        const QString &neu, std::optional<text::Currency> gezeigt)
{
    const std::optional<text::Currency> betrag =
        neu.trimmed().isEmpty() ? std::nullopt : betrag_lesen(neu);
    if (!betrag)
        return Kreditspeicherung::keine_zahl;
    // A credit is what the customer still owes: negative, or 0 once paid.
    if (*betrag > text::Currency())
        return Kreditspeicherung::positiv;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const std::optional<Kredit> k = suchen(v, spalte, text, mandant);
        // Only a sale that left a credit has a sum to settle; any other invoice is not touched.
        if (!k || k->kreditnummer.isEmpty() || !k->kreditsumme)
            return Kreditspeicherung::kein_kredit;
        if (k->kreditsumme != gezeigt || !gezeigt)
            return Kreditspeicherung::geaendert;
        // The check is part of the update: a change stored by another workstation between the
        // read and this statement leaves the row alone.
        qint64 geaendert = 0;
        v.Execute(QStringLiteral("UPDATE Rechnung SET Kreditsumme = ? WHERE ID = ? AND "
                                 "Kreditsumme = ?"),
                  {betrag->rounded(2).toVariant(), k->id, gezeigt->toVariant()}, &geaendert);
        if (geaendert == 0)
            return Kreditspeicherung::geaendert;
        v.Close();
        transaktion->Commit();
        return Kreditspeicherung::gespeichert;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Kredit_suche"));
    }
    return Kreditspeicherung::fehler;
}

} // namespace kasse
