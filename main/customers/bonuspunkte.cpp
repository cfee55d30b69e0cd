/*
 * Works out a customer's bonus balance from two database sums and books redemptions against it. A
 * redemption passes two stages: einloesung_pruefen judges the typed texts against the balance on
 * display, then bonus_einloesen checks the stored balance inside a transaction and inserts the
 * row. The first stage gives the user a precise message, the second decides. No balance is kept
 * between calls, so a caller has to read it again after storing.
 */
#include "main/customers/bonuspunkte.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <cmath>
#include <limits>

namespace kunden {

namespace {

// A sum over no rows is NULL in SQL, which counts as 0 here. The value is read as a double and
// rounded, so 41.9999 becomes 42 and is not cut to 41.
qint64 bonus_summe(ado::Connection &v, const QString &sql, qint64 ku_id)
{
    ado::Recordset r;
    r.Open(sql, v, QVariantList {ku_id});
    if (r.Eof() || r.Fields(0).IsNull())
        return 0;
    return std::llround(r.Fields(0).Value().toDouble());
}

// Works on the caller's connection, so that bonus_einloesen reads the balance on the same
// connection that took the lock.
Bonusstand bonusstand_auf(ado::Connection &v, qint64 ku_id)
{
    Bonusstand s;
    s.gesammelt = bonus_summe(
        v, QStringLiteral("SELECT Sum(Bonuspunkte) FROM Rechnung WHERE Ku_ID = ?"), ku_id);
    s.eingeloest =
        bonus_summe(v, QStringLiteral("SELECT Sum(Bonuspunkte) FROM bonus WHERE Ku_ID = ?"), ku_id);
    return s;
}

// Looked up once and kept for the life of the program; 50 applies when the column or its length is
// not found.
int praemienlaenge()
{
    static const int laenge = [] {
        const schema::Spalte *s = schema::spalte_finden(
            pruef_DB_Bonuspraemie::tabellen(), QStringLiteral("bonus"), QStringLiteral("Praemie"));
        return s ? schema::eingabelaenge(*s).value_or(50) : 50;
    }();
    return laenge;
}

} // namespace

Bonusstand bonusstand_lesen(qint64 ku_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return bonusstand_auf(v, ku_id);
}

Bonusabfrage bonusrechnungen_abfrage(qint64 ku_id)
{
    // The condition also drops invoices whose points are NULL, while negative points stay in the
    // list.
    return {QStringLiteral("SELECT Rechnung_Nr, Rechnung_Datum, Zahlung_status, BONUSPUNKTE FROM "
                           "Rechnung WHERE Ku_ID = ? AND Bonuspunkte <> 0 ORDER BY ID"),
            {ku_id}};
}

Bonusabfrage praemien_abfrage(qint64 ku_id)
{
    return {QStringLiteral("SELECT Praemie, Bonuspunkte AS EingelösteBonusPkt, timestamp1 AS "
                           "EingelöstDatum FROM bonus WHERE Ku_ID = ? ORDER BY ID"),
            {ku_id}};
}

ado::Recordset bonus_lesen(const Bonusabfrage &abfrage)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset r;
    r.Open(abfrage.sql, v, abfrage.werte);
    return r;
}

Einloesung einloesung_pruefen(const QString &punkte_text, const QString &stand_text,
                              const QString &praemie)
{
    Einloesung e;
    // The points column holds whole numbers; the two kinds of database would round a fraction
    // differently. What is no number is never read as 0 or as its first digits.
    const std::optional<text::Currency> punkte = eingabe::zahl_lesen(punkte_text);
    // Comes before the general test so that an ambiguous number gets its own message.
    if (eingabe::zahl_mehrdeutig(punkte_text)) {
        e.meldung = eingabe::zahlenfeld_meldung(QStringLiteral("Punkte"), punkte_text);
        return e;
    }
    // The value counts ten-thousandths: "12,5" is 125000 and leaves a remainder of 5000, so it is
    // refused; "1.000" is 10000000, leaves none and gives 1000. The upper limit is the largest
    // 32-bit integer.
    if (!punkte || punkte->tenThousandths() % 10000 != 0
        || punkte->tenThousandths() / 10000 > std::numeric_limits<qint32>::max()) {
        e.meldung = QStringLiteral("Bitte geben Sie die einzulösenden Punkte als ganze Zahl ein.");
        return e;
    }
    const qint64 anzahl = punkte->tenThousandths() / 10000;
    // A negative redemption would be stored as a positive premium and add points.
    if (anzahl < 0) {
        e.meldung = QStringLiteral("Es können keine negativen Punkte eingelöst werden. Bitte "
                                   "geben Sie die Anzahl der einzulösenden Punkte ein.");
        return e;
    }
    const std::optional<text::Currency> stand = eingabe::zahl_lesen(stand_text);
    // A balance that cannot be read counts as too small. Redeeming exactly the balance is allowed.
    if (!stand || *stand < *punkte) {
        e.meldung = zu_viele_punkte_text;
        return e;
    }
    if (praemie.size() > praemienlaenge()) {
        e.meldung = QStringLiteral("Die Prämie Bezeichnung darf höchstens %1 Zeichen lang sein.")
                        .arg(praemienlaenge());
        return e;
    }
    e.punkte = anzahl;
    return e;
}

QString punkte_text(qint64 punkte)
{
    return text::Currency::fromTenThousandths(punkte * 10000).toGermanText(0);
}

bool bonus_einloesen(qint64 ku_id, qint64 punkte, const QString &praemie)
{
    if (ku_id == 0)
        return false;
    // The order counts: transaction, lock, balance, insert. With 500 points and two workstations
    // redeeming 400 each, the second waits at the lock, then reads 100 and gets false. A balance
    // read before the lock could be out of date at the insert.
    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    // Two workstations redeeming for one customer take turns; the Access kind holds the file's
    // write lock since the transaction began.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        v.Execute(QStringLiteral("SELECT ID FROM Kunden WHERE ID = ? FOR UPDATE"), {ku_id});
    if (bonusstand_auf(v, ku_id).stand() < punkte)
        return false; // rolled back: nothing was written
    v.Execute(QStringLiteral("INSERT INTO bonus (Ku_ID, Praemie, Bonuspunkte) VALUES (?, ?, ?)"),
              {ku_id, praemie, -punkte});
    v.Close();
    transaktion->Commit();
    return true;
}

} // namespace kunden
