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
        rs = v.Execute(QStringLiteral("SELECT ID, Kreditnummer, Kreditsumme FROM Rechnung WHERE "
                                      "Kreditnummer = ? ORDER BY ID"),
                       {text});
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
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const std::optional<Kredit> k = suchen(v, spalte, text, mandant);
        // Only a sale that left a credit has a sum to settle; any other invoice is not touched.
        if (!k || k->kreditnummer.isEmpty() || !k->kreditsumme)
            return Kreditspeicherung::kein_kredit;
        if (k->kreditsumme != gezeigt)
            return Kreditspeicherung::geaendert;
        v.Execute(QStringLiteral("UPDATE Rechnung SET Kreditsumme = ? WHERE ID = ?"),
                  {betrag->rounded(2).toVariant(), k->id});
        v.Close();
        transaktion->Commit();
        return Kreditspeicherung::gespeichert;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Kredit_suche"));
    }
    return Kreditspeicherung::fehler;
}

} // namespace kasse
