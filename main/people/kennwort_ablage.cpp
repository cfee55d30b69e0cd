#include "main/people/kennwort_ablage.h"

#include "main/core/programmwerte.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/pws_tabelle.h"
#include "platform/ado/connection.h"

#include <QStringList>
#include <map>

namespace people {

namespace {

const char *const datenbankweite_spalten[] = {
    "PW_Mitarbeiter_login",     "PW_DB_Tools",
    "PW_Mitarbeiterverwaltung", "PW_Mitarbeiterverwaltung_PWs",
    "PW_Mandantenverwaltung",   "PW_Konfiguration",
};

QStringList spaltennamen()
{
    QStringList namen;
    for (const Kennwortspalte &k : kennwortspalten())
        namen << QLatin1String(k.spalte);
    return namen;
}

// Per company ID, the last non-Null value of a column (rows in ID order).
using JeFirma = std::map<int, GespeichertesKennwort>;

GespeichertesKennwort was_zaehlt(const QString &spalte, const JeFirma &je_firma)
{
    if (!ist_datenbankweit(spalte)) {
        const auto it = je_firma.find(Hauptfenster::AKT_MANDANT_ID);
        return it == je_firma.end() ? GespeichertesKennwort {} : it->second;
    }
    const auto datenbank = je_firma.find(datenbank_mandant);
    if (datenbank != je_firma.end() && !datenbank->second.wert.isEmpty())
        return datenbank->second;
    for (const auto &[mandant, g] : je_firma)
        if (mandant > datenbank_mandant && !g.wert.isEmpty())
            return g;
    return datenbank == je_firma.end() ? GespeichertesKennwort {} : datenbank->second;
}

// Column (lower case) -> company ID -> value, from the employee's rows.
QHash<QString, JeFirma> zeilen_lesen(ado::Connection &verbindung, int mitarbeiter_id,
                                     const QStringList &namen)
{
    ado::Recordset rs = verbindung.Execute(
        QStringLiteral("SELECT ID, PW_Mandant_ID, ") + namen.join(QLatin1Char(','))
            + QStringLiteral(" FROM PWs WHERE PW_Mitarbeiter_ID = ? ORDER BY ID"),
        {mitarbeiter_id});
    QHash<QString, JeFirma> werte;
    if (rs.RecordCount() <= 0)
        return werte;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant mandant = rs.Fields(1).Value();
        if (mandant.isNull())
            continue; // belongs to no company and so counts nowhere
        for (int i = 0; i < namen.size(); ++i) {
            const QVariant v = rs.Fields(2 + i).Value();
            if (v.isNull())
                continue;
            werte[namen.at(i).toLower()][mandant.toInt()] = {v.toString(), rs.Fields(0).Value(),
                                                             mandant.toInt()};
        }
    }
    return werte;
}

} // namespace

bool ist_datenbankweit(const QString &spalte)
{
    for (const char *s : datenbankweite_spalten)
        if (spalte.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int kennwort_mandant(const QString &spalte)
{
    return ist_datenbankweit(spalte) ? datenbank_mandant : Hauptfenster::AKT_MANDANT_ID;
}

GespeichertesKennwort gespeichertes_kennwort(ado::Connection &verbindung, int mitarbeiter_id,
                                             const QString &spalte)
{
    const QHash<QString, JeFirma> werte = zeilen_lesen(verbindung, mitarbeiter_id, {spalte});
    return was_zaehlt(spalte, werte.value(spalte.toLower()));
}

QHash<QString, GespeichertesKennwort> gespeicherte_kennwoerter(ado::Connection &verbindung,
                                                               int mitarbeiter_id)
{
    const QStringList namen = spaltennamen();
    const QHash<QString, JeFirma> werte = zeilen_lesen(verbindung, mitarbeiter_id, namen);
    QHash<QString, GespeichertesKennwort> ergebnis;
    for (const QString &spalte : namen)
        ergebnis.insert(spalte.toLower(), was_zaehlt(spalte, werte.value(spalte.toLower())));
    return ergebnis;
}

void datenbankweite_kennwoerter_zusammenfuehren(ado::Connection &verbindung)
{
    QStringList spalten;
    QStringList leeren;
    QStringList bedingung;
    for (const char *s : datenbankweite_spalten) {
        spalten << QLatin1String(s);
        leeren << QLatin1String(s) + QStringLiteral(" = ''");
        bedingung << QLatin1String(s) + QStringLiteral(" <> ''");
    }
    // Employees with such a password in a company's row.
    ado::Recordset rs = verbindung.Execute(
        QStringLiteral("SELECT DISTINCT PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME FROM PWs WHERE "
                       "PW_Mitarbeiter_ID IS NOT NULL AND PW_Mandant_ID <> ? AND (")
            + bedingung.join(QStringLiteral(" OR "))
            + QStringLiteral(") ORDER BY PW_Mitarbeiter_ID"),
        {datenbank_mandant});
    struct Wer
    {
        int id;
        QString name;
    };
    std::vector<Wer> betroffen;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const int id = rs.Fields(0).Value().toInt();
            if (betroffen.empty() || betroffen.back().id != id)
                betroffen.push_back({id, rs.Fields(1).Value().toString()});
        }
    if (betroffen.empty())
        return;

    verbindung.BeginTrans();
    try {
        QStringList was;
        qint64 anzahl = 0;
        std::vector<QHash<QString, GespeichertesKennwort>> neu;
        for (const Wer &w : betroffen) {
            neu.push_back(gespeicherte_kennwoerter(verbindung, w.id));
            QStringList herkunft;
            for (const QString &s : std::as_const(spalten)) {
                const GespeichertesKennwort &g = neu.back().value(s.toLower());
                if (g.mandant != datenbank_mandant && !g.wert.isEmpty()) {
                    herkunft << s + QStringLiteral(" aus Firma ") + QString::number(g.mandant);
                    ++anzahl;
                }
            }
            if (!herkunft.isEmpty())
                was << w.name + QStringLiteral(" (ID ") + QString::number(w.id)
                        + QStringLiteral("): ") + herkunft.join(QStringLiteral(", "));
        }
        eingriff::protokollieren(
            verbindung,
            QStringLiteral("Anmeldekennwörter und Rechte für die ganze Datenbank gelten nun in "
                           "allen Firmen; übernommen: ")
                + (was.isEmpty() ? QStringLiteral("nichts") : was.join(QStringLiteral("; "))),
            anzahl);
        const QStringList namen = spaltennamen();
        for (size_t i = 0; i < betroffen.size(); ++i) {
            const Wer &w = betroffen[i];
            verbindung.Execute(
                QStringLiteral("DELETE FROM PWs WHERE PW_Mandant_ID = ? AND PW_Mitarbeiter_ID = ?"),
                {datenbank_mandant, w.id});
            QVariantList werte;
            QStringList marken;
            for (const QString &s : namen) {
                werte << (ist_datenbankweit(s) ? neu[i].value(s.toLower()).wert : QString());
                marken << QStringLiteral("?");
            }
            werte << w.name << datenbank_mandant << w.id;
            verbindung.Execute(QStringLiteral("INSERT INTO PWs (") + namen.join(QLatin1Char(','))
                                   + QStringLiteral(",PW_Mitarbeiter_NAME,PW_Mandant_ID,"
                                                    "PW_Mitarbeiter_ID) VALUES (")
                                   + marken.join(QLatin1Char(',')) + QStringLiteral(",?,?,?)"),
                               werte);
            verbindung.Execute(QStringLiteral("UPDATE PWs SET ") + leeren.join(QLatin1Char(','))
                                   + QStringLiteral(" WHERE PW_Mitarbeiter_ID = ? AND "
                                                    "PW_Mandant_ID <> ?"),
                               {w.id, datenbank_mandant});
        }
        verbindung.CommitTrans();
    } catch (const ado::Error &) {
        verbindung.RollbackTrans();
        throw;
    }
}

} // namespace people
