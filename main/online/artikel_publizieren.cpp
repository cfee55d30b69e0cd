#include "main/online/artikel_publizieren.h"

#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/online_server_db.h"
#include "platform/ado/connection.h"

#include <QDateTime>
#include <QScopeGuard>

namespace online {

namespace {

const QString ap_tabelle = QStringLiteral("Artikel");
// Filled beside the published table and renamed into its place once complete.
const QString ap_neue_tabelle = QStringLiteral("Artikel_neu");
const QString ap_alte_tabelle = QStringLiteral("Artikel_alt");
constexpr int ap_portion = 500;
// Strict, so a value the column cannot hold fails its row instead of arriving cut.
const QString ap_strikt = QStringLiteral(
    "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION'");
const QString ap_normal =
    QStringLiteral("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION'");

// A value of the shop's database as the server gets it: numbers exact to four decimals (no
// regional text, so no decimal comma), dates as dates, texts unchanged.
QVariant ap_wert(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return QVariant();
    switch (wert.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (const auto betrag = text::Currency::fromDouble(wert.toDouble()))
            return betrag->toVariant();
        return QVariant();
    case QMetaType::QDateTime:
        return wert.toDateTime().date();
    default:
        return wert;
    }
}

QString ap_platzhalter(int spalten, int zeilen)
{
    QString zeile = QStringLiteral("(?");
    for (int i = 1; i < spalten; ++i)
        zeile += QStringLiteral(", ?");
    zeile += QLatin1Char(')');
    QStringList alle;
    for (int i = 0; i < zeilen; ++i)
        alle << zeile;
    return alle.join(QStringLiteral(", "));
}

// One row's values in the order of the server columns: key, name and availability are never
// Null, the stock is 0 when it has none.
QVariantList ap_zeile(ado::Recordset &zeilen, int spalten)
{
    QVariantList werte;
    for (int i = 0; i < spalten; ++i) {
        QVariant w = ap_wert(zeilen.Fields(i).Value());
        if (w.isNull() && i == 2)
            w = text::Currency().toVariant();
        else if (w.isNull() && i <= 3)
            w = QString();
        werte << w;
    }
    return werte;
}

void ap_loggen(const ado::Error &e, const QString &schritt)
{
    Public::fehler_protokollieren(e.number,
                                  e.description + QStringLiteral(" (") + schritt + QLatin1Char(')'),
                                  QStringLiteral("Online_Server_synchronisieren"));
}

} // namespace

Artikelspalten artikelspalten_lesen()
{
    Artikelspalten s;
    s.lokal = Public::Spaltenverzeichnis::lesen({ap_tabelle});
    const QStringList server = pruef_DB_Sync_Online_Server_DBs::server_spalten(ap_tabelle);
    QStringList gemeinsam;
    for (const QString &spalte : server)
        if (const auto lokal = s.lokal.spalte(spalte))
            gemeinsam << *lokal;
    if (!gemeinsam.isEmpty())
        s.gemeinsam.hinzufuegen(ap_tabelle, gemeinsam);
    return s;
}

std::optional<text::Currency> schwelle_lesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text::Currency();
    return eingabe::zahl_lesen(text);
}

Auswahl auswahl_bauen(const Artikelauswahl &a, const Artikelspalten &spalten)
{
    Auswahl ergebnis;
    const QStringList tabellen = {ap_tabelle};
    QStringList namen;
    QStringList felder = {a.schluessel, a.name, a.bestand};
    for (const QString &optional : a.optionale)
        if (!optional.trimmed().isEmpty())
            felder << optional;
    for (const QString &feld : felder) {
        // Unqualified only: the same name goes into the server's statement.
        const auto spalte =
            feld.contains(QLatin1Char('.')) ? std::nullopt : spalten.gemeinsam.spalte(feld);
        if (!spalte) {
            ergebnis.meldung = Public::unbekanntes_feld_meldung(feld.trimmed(), tabellen);
            return ergebnis;
        }
        namen << *spalte;
    }
    const auto schwelle = schwelle_lesen(a.schwelle);
    if (!schwelle) {
        ergebnis.meldung = QStringLiteral("Bitte geben Sie bei \"lieferbar ab Lagermenge\" eine "
                                          "Zahl ein (zum Beispiel 0 oder 2,5).");
        return ergebnis;
    }
    std::optional<QString> suchspalte;
    if (!a.suchspalte.trimmed().isEmpty() && !a.suchwort.isEmpty()) {
        if (!a.suchspalte.contains(QLatin1Char('.')))
            suchspalte = spalten.lokal.spalte(a.suchspalte);
        if (!suchspalte) {
            ergebnis.meldung = Public::unbekanntes_feld_meldung(a.suchspalte.trimmed(), tabellen);
            return ergebnis;
        }
    }

    Auswahlabfrage q;
    // CASE instead of Access's IIF: both kinds of shop database know it.
    q.sql = QStringLiteral("SELECT ") + namen.mid(0, 3).join(QLatin1Char(','))
        + QStringLiteral(", CASE WHEN ") + namen.at(2)
        + QStringLiteral(" > ? THEN 'ja' ELSE 'nein' END AS Lieferbar");
    q.werte << schwelle->toVariant();
    for (const QString &optional : namen.mid(3))
        q.sql += QLatin1Char(',') + optional;
    q.sql += QStringLiteral(" FROM ") + ap_tabelle + QStringLiteral(" WHERE ID > 0");
    if (a.nur_pos)
        q.sql += QStringLiteral(" AND POS = 'ja'");
    if (a.nur_lagerartikel)
        q.sql += QStringLiteral(" AND Lagerartikel = 'ja'");
    if (suchspalte) {
        q.sql += QStringLiteral(" AND ") + *suchspalte + QStringLiteral(" LIKE ? ESCAPE '!'");
        q.werte << QVariant(Public::like_genau(a.suchwort) + QLatin1Char('%'));
    }
    q.serverspalten = namen.mid(0, 3);
    q.serverspalten << QStringLiteral("lieferbar") << namen.mid(3);
    ergebnis.abfrage = q;
    return ergebnis;
}

Publikation publizieren(const Public::OnlineZugang &zugang, const Auswahlabfrage &abfrage,
                        ado::Recordset &zeilen, const std::function<bool(qint64, qint64)> &weiter)
{
    Publikation p;
    p.zeilen = zeilen.RecordCount();
    const int spalten = int(abfrage.serverspalten.size());
    const QString einfuegen = QStringLiteral("INSERT INTO ") + ap_neue_tabelle
        + QStringLiteral(" (") + abfrage.serverspalten.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES ");
    const QString portion_sql = einfuegen + ap_platzhalter(spalten, ap_portion);
    const QString zeile_sql = einfuegen + ap_platzhalter(spalten, 1);

    ado::Connection server;
    QString schritt = QStringLiteral("Verbindung");
    try {
        server.Open(zugang.params);
        server.Execute(ap_strikt);
        const auto normal = qScopeGuard([&server] {
            try {
                server.Execute(ap_normal);
            } catch (const ado::Error &) {
                // a lost connection is not handed out again
            }
        });
        schritt = QStringLiteral("neue Tabelle");
        server.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + ap_neue_tabelle);
        server.Execute(QStringLiteral("CREATE TABLE ") + ap_neue_tabelle + QStringLiteral(" LIKE ")
                       + ap_tabelle);

        schritt = QStringLiteral("Zeilen");
        server.BeginTrans();
        QVector<QVariantList> portion;
        const auto senden = [&] {
            if (portion.isEmpty())
                return;
            QVariantList werte;
            for (const QVariantList &z : std::as_const(portion))
                werte << z;
            try {
                server.Execute(portion.size() == ap_portion
                                   ? portion_sql
                                   : einfuegen + ap_platzhalter(spalten, int(portion.size())),
                               werte);
            } catch (const ado::Error &) {
                // Find the rows the server refuses; the others of the portion still go in.
                for (const QVariantList &z : std::as_const(portion)) {
                    try {
                        server.Execute(zeile_sql, z);
                    } catch (const ado::Error &e) {
                        ap_loggen(e, QStringLiteral("Zeile"));
                        ++p.fehlgeschlagen;
                    }
                }
            }
            p.bearbeitet += portion.size();
            portion.clear();
        };
        if (p.zeilen > 0)
            zeilen.MoveFirst();
        for (; !zeilen.Eof(); zeilen.MoveNext()) {
            portion << ap_zeile(zeilen, spalten);
            if (portion.size() == ap_portion) {
                senden();
                if (!weiter(p.bearbeitet, p.zeilen)) {
                    p.abgebrochen = true;
                    break;
                }
            }
        }
        if (!p.abgebrochen) {
            senden();
            p.abgebrochen = !weiter(p.bearbeitet, p.zeilen);
        }
        if (p.abgebrochen || p.fehlgeschlagen > 0) {
            server.RollbackTrans();
            server.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + ap_neue_tabelle);
            return p;
        }
        server.CommitTrans();

        // One statement swaps both names, so a reader sees the old or the new catalogue.
        schritt = QStringLiteral("Tausch");
        server.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + ap_alte_tabelle);
        server.Execute(QStringLiteral("RENAME TABLE ") + ap_tabelle + QStringLiteral(" TO ")
                       + ap_alte_tabelle + QStringLiteral(", ") + ap_neue_tabelle
                       + QStringLiteral(" TO ") + ap_tabelle);
        p.getauscht = true;
        server.Execute(QStringLiteral("DROP TABLE ") + ap_alte_tabelle);
        schritt = QStringLiteral("SUCHSPALTE");
        server.Execute(QStringLiteral("DELETE FROM SYNC_config WHERE Eigenschaft = 'SUCHSPALTE'"));
        server.Execute(
            QStringLiteral("INSERT INTO SYNC_config (Eigenschaft, Wert) VALUES ('SUCHSPALTE', ?)"),
            {abfrage.serverspalten.value(0)});
    } catch (const ado::Error &e) {
        ap_loggen(e, schritt);
        p.fehler = e.description;
        if (!p.getauscht) {
            // Each may fail on a lost server; the half-filled table is dropped by the next run.
            try {
                server.RollbackTrans();
            } catch (const ado::Error &) { }
            try {
                server.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + ap_neue_tabelle);
            } catch (const ado::Error &) { }
        }
    }
    return p;
}

QString publikation_meldung(const Publikation &p)
{
    const QString bleibt = QStringLiteral(" Die bisher auf dem Online Server bereitgestellten "
                                          "Artikel bleiben unverändert.");
    if (!p.fehler.isEmpty() && !p.getauscht)
        return QStringLiteral("Der Datenabgleich ist fehlgeschlagen: ") + p.fehler
            + QLatin1Char('.') + bleibt;
    if (p.fehlgeschlagen > 0)
        return QStringLiteral("Der Datenabgleich ist fehlgeschlagen: %1 von %2 Datensätzen "
                              "konnten nicht auf den Online Server geschrieben werden.")
                   .arg(p.fehlgeschlagen)
                   .arg(p.zeilen)
            + bleibt;
    if (p.abgebrochen)
        return QStringLiteral("Der Datenabgleich wurde abgebrochen.") + bleibt;
    if (!p.fehler.isEmpty())
        return QStringLiteral("Die Artikel wurden bereitgestellt, die Suchspalte konnte aber "
                              "nicht gespeichert werden: ")
            + p.fehler;
    return QStringLiteral("Datenabgleich fertig gestellt.");
}

} // namespace online
