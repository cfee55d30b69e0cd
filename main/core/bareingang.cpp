#include "main/core/bareingang.h"

#include "main/core/datenbank.h"
#include "main/core/verkaufszeile.h"

#include <algorithm>
#include <map>

namespace bareingang {

namespace {

using text::Currency;

Currency geld(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v).value_or(Currency());
}

std::optional<Currency> satz_von(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return Currency::fromVariant(v);
}

QVector<Anteil> nach_satz(ado::Recordset rs)
{
    QVector<Anteil> a;
    for (; !rs.Eof(); rs.MoveNext())
        a.append({satz_von(rs.Fields(0).Value()), geld(rs.Fields(1).Value()),
                  geld(rs.Fields(2).Value())});
    // Null first, then ascending, whatever order the engine grouped in.
    std::stable_sort(a.begin(), a.end(),
                     [](const Anteil &x, const Anteil &y) { return x.satz < y.satz; });
    return a;
}

// The VAT in a gross amount at a rate, by the line rule.
Currency mwst_in(Currency brutto, const std::optional<Currency> &satz)
{
    if (!satz)
        return {};
    posten::Zeile z;
    z.preis = brutto;
    z.basis = posten::Basis::brutto;
    z.satz = posten::Dezimal::aus_currency(*satz);
    return z.summen(false).mwst;
}

qint64 cents(Currency c)
{
    return c.rounded(2).tenThousandths() / 100;
}

Currency aus_cents(qint64 c)
{
    return Currency::fromTenThousandths(c * 100);
}

// `betrag` shared out over the rates by their gross (a rate of returns takes its negative share),
// the cents still missing to the largest remainders.
QVector<Anteil> teilen(const QVector<Anteil> &saetze, Currency betrag)
{
    using Wide = __int128;
    const Wide p = cents(betrag);
    Wide g = 0;
    for (const Anteil &s : saetze)
        g += cents(s.brutto);
    QVector<Anteil> a;
    if (g == 0) {
        // Nothing to share by: the first rate takes it.
        a.append({saetze.first().satz, betrag, mwst_in(betrag, saetze.first().satz)});
        return a;
    }
    // With a positive divisor the quotients round down and the remainders are never negative.
    const Wide vorzeichen = g < 0 ? -1 : 1;
    const Wide nenner = g * vorzeichen;
    QVector<Wide> teil(saetze.size());
    QVector<std::pair<Wide, int>> reste;
    Wide vergeben = 0;
    for (int i = 0; i < saetze.size(); ++i) {
        const Wide exakt = p * Wide(cents(saetze.at(i).brutto)) * vorzeichen;
        Wide q = exakt / nenner;
        if (exakt % nenner < 0)
            --q;
        teil[i] = q;
        vergeben += q;
        reste.append({exakt - q * nenner, i});
    }
    std::stable_sort(reste.begin(), reste.end(),
                     [](const auto &x, const auto &y) { return x.first > y.first; });
    for (int r = 0; vergeben < p && !reste.isEmpty(); r = (r + 1) % int(reste.size())) {
        ++teil[reste.at(r).second];
        ++vergeben;
    }
    for (int i = 0; i < saetze.size(); ++i) {
        const Currency b = aus_cents(static_cast<qint64>(teil[i]));
        a.append({saetze.at(i).satz, b, mwst_in(b, saetze.at(i).satz)});
    }
    return a;
}

// The shares of `betrag` (none: the whole) over the invoice's rates `saetze`.
QVector<Anteil> anteile_aus(const QVector<Anteil> &saetze, std::optional<Currency> betrag)
{
    if (saetze.isEmpty() || !betrag)
        return saetze;
    Currency summe;
    for (const Anteil &s : saetze)
        summe += s.brutto;
    if (*betrag == summe)
        return saetze;
    return teilen(saetze, *betrag);
}

// Which lines and which receipts belong to one document: an invoice's, or those of a delivery
// note that no invoice took over yet.
struct Beleg
{
    QString zeilen; // condition on Verkauf
    QString eingaenge; // condition on Bareingang
    QVariantList werte;
    QString bar_zeilen; // condition on Verkauf: the lines whose money is due in cash
};

// A line's money moves the way its delivery note was paid, when the note was paid itself (a note
// sold without an invoice, a return into a held invoice), else the way its invoice was paid: due
// in cash only when that was cash, the kind confirmed at the payment before the one planned. An
// invoice not paid yet owes its lines in no kind now. The same rule as the Z's blocks
// (zahlart_der_zeile), with the invoice's kind as paid.
const QString rechnung_bezahlt_als =
    QStringLiteral("(SELECT MAX(COALESCE(NULLIF(TRIM(r.Zahlung_Art_bestaetigt), ''), "
                   "r.Zahlung_Art, '')) FROM Rechnung r WHERE r.Mandant_ID = Verkauf.Mandant_ID "
                   "AND r.Rechnung_Nr = Verkauf.Rechnung_Nr AND TRIM(r.Zahlung_Status) = "
                   "'GEBUCHT')");

Beleg fuer_rechnung(qint64 mandant, qint64 rechnung_nr)
{
    const QString b = QStringLiteral("Rechnung_Nr = ? AND Mandant_ID = ?");
    return {b,
            b,
            {rechnung_nr, mandant},
            b + QStringLiteral(" AND UPPER(TRIM(") + zahlart_der_zeile(rechnung_bezahlt_als)
                + QStringLiteral(")) = 'BAR'")};
}

Beleg fuer_lieferschein(qint64 mandant, qint64 lieferschein_nr)
{
    const QString zeilen = QStringLiteral("Lieferschein_Nr = ? AND Mandant_ID = ? AND "
                                          "COALESCE(Rechnung_Nr, 0) = 0");
    return {zeilen,
            QStringLiteral("Lieferschein_Nr = ? AND Mandant_ID = ? AND Rechnung_Nr = 0"),
            {lieferschein_nr, mandant},
            zeilen};
}

QVector<Anteil> zeilenanteile(ado::Connection &v, const Beleg &b, bool nur_bar = false)
{
    return nach_satz(v.Execute(QStringLiteral("SELECT MwST_Satz, SUM(VK_GESAMT), SUM(MwSt) FROM "
                                              "Verkauf WHERE ")
                                   + (nur_bar ? b.bar_zeilen : b.zeilen)
                                   + QStringLiteral(" GROUP BY MwST_Satz"),
                               b.werte));
}

QVector<Anteil> eingaenge(ado::Connection &v, const Beleg &b)
{
    return nach_satz(v.Execute(QStringLiteral("SELECT MwST_Satz, SUM(Betrag), SUM(Umsatzsteuer) "
                                              "FROM Bareingang WHERE ")
                                   + b.eingaenge + QStringLiteral(" GROUP BY MwST_Satz"),
                               b.werte));
}

// The figures of the lines due in cash less what came, by rate: positive is still to come,
// negative to be paid back; empty when every rate is even.
QVector<Anteil> fehlend(ado::Connection &v, const Beleg &b)
{
    std::map<std::optional<Currency>, Anteil> je_satz;
    for (const Anteil &a : zeilenanteile(v, b, true))
        je_satz[a.satz] = a;
    for (const Anteil &a : eingaenge(v, b)) {
        Anteil &s = je_satz[a.satz];
        s.satz = a.satz;
        s.brutto -= a.brutto;
        s.mwst -= a.mwst;
    }
    QVector<Anteil> f;
    for (const auto &[satz, a] : je_satz)
        if (a.brutto != Currency() || a.mwst != Currency())
            f << a;
    return f;
}

} // namespace

QString zahlart_der_zeile(const QString &rechnung_art)
{
    // Most lines belong to no note: no look-up for them. The greatest of at most one row: a
    // value even where an older database holds a note number twice.
    return QStringLiteral("COALESCE(CASE WHEN Verkauf.Lieferschein_Nr <> 0 THEN (SELECT "
                          "MAX(COALESCE(l.Zahlung_Art, '')) FROM Lieferschein l WHERE "
                          "l.Mandant_ID = Verkauf.Mandant_ID AND l.Lieferschein_Nr = "
                          "Verkauf.Lieferschein_Nr AND TRIM(l.Zahlung_Status) = 'GEBUCHT') END, ")
        + rechnung_art + QLatin1Char(')');
}

void buchen(ado::Connection &v, qint64 mandant, qint64 rechnung_nr, const QVector<Anteil> &anteile,
            const QString &anlass, const QDateTime &zeitpunkt, qint64 lieferschein_nr)
{
    QVector<QVariantList> zeilen;
    for (const Anteil &a : anteile) {
        if (a.brutto == Currency() && a.mwst == Currency())
            continue;
        zeilen.append({mandant, rechnung_nr,
                       lieferschein_nr > 0 ? QVariant(lieferschein_nr)
                                           : QVariant(QMetaType(QMetaType::LongLong)),
                       zeitpunkt, anlass.left(30), a.brutto.toVariant(),
                       a.satz ? a.satz->toVariant() : QVariant(QMetaType(QMetaType::Double)),
                       a.mwst.toVariant()});
    }
    // All rates in one statement.
    Public::zeilen_einfuegen(v,
                             QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, "
                                            "Lieferschein_Nr, Zeitpunkt, Anlass, Betrag, "
                                            "MwST_Satz, Umsatzsteuer) VALUES "),
                             zeilen);
}

QVector<Anteil> anteile(ado::Connection &v, qint64 mandant, qint64 rechnung_nr,
                        std::optional<Currency> betrag)
{
    return anteile_aus(zeilenanteile(v, fuer_rechnung(mandant, rechnung_nr)), betrag);
}

QVector<Anteil> anteile_der_zeilen(const QVector<Anteil> &zeilen, std::optional<Currency> betrag)
{
    // As the database groups and nach_satz orders them: no rate first, then ascending.
    std::map<std::optional<Currency>, Anteil> je_satz;
    for (const Anteil &z : zeilen) {
        Anteil &s = je_satz[z.satz];
        s.satz = z.satz;
        s.brutto += z.brutto;
        s.mwst += z.mwst;
    }
    QVector<Anteil> saetze;
    for (const auto &[satz, a] : je_satz)
        saetze.append(a);
    return anteile_aus(saetze, betrag);
}

QVector<Anteil> erhalten(ado::Connection &v, qint64 mandant, qint64 rechnung_nr)
{
    return eingaenge(v, fuer_rechnung(mandant, rechnung_nr));
}

QVector<Anteil> ausstehend(ado::Connection &v, qint64 mandant, qint64 rechnung_nr)
{
    return fehlend(v, fuer_rechnung(mandant, rechnung_nr));
}

QVector<Anteil> lieferschein_anteile(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr)
{
    return zeilenanteile(v, fuer_lieferschein(mandant, lieferschein_nr));
}

QVector<Anteil> lieferschein_erhalten(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr)
{
    return eingaenge(v, fuer_lieferschein(mandant, lieferschein_nr));
}

QVector<Anteil> lieferschein_ausstehend(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr)
{
    return fehlend(v, fuer_lieferschein(mandant, lieferschein_nr));
}

bool lieferschein_berechnen(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr,
                            qint64 rechnung_nr)
{
    qint64 zeilen = 0;
    v.Execute(QStringLiteral("UPDATE Bareingang SET Rechnung_Nr = ? WHERE Mandant_ID = ? AND "
                             "Lieferschein_Nr = ? AND Rechnung_Nr = 0"),
              {rechnung_nr, mandant, lieferschein_nr}, &zeilen);
    return zeilen > 0;
}

bool ausgleichen(ado::Connection &v, qint64 mandant, qint64 rechnung_nr, const QString &anlass,
                 const QDateTime &zeitpunkt)
{
    // Which lines are due in cash, the invoice paid or not, ausstehend knows.
    if (erhalten(v, mandant, rechnung_nr).isEmpty())
        return false;
    const QVector<Anteil> differenz = ausstehend(v, mandant, rechnung_nr);
    buchen(v, mandant, rechnung_nr, differenz, anlass, zeitpunkt);
    return !differenz.isEmpty();
}

bool lieferschein_ausgleichen(ado::Connection &v, qint64 mandant, qint64 lieferschein_nr,
                              const QString &anlass, const QDateTime &zeitpunkt)
{
    if (lieferschein_erhalten(v, mandant, lieferschein_nr).isEmpty())
        return false;
    const QVector<Anteil> differenz = lieferschein_ausstehend(v, mandant, lieferschein_nr);
    buchen(v, mandant, 0, differenz, anlass, zeitpunkt, lieferschein_nr);
    return !differenz.isEmpty();
}

QVector<Anteil> abrechnen(ado::Connection &v, qint64 mandant, qint64 zbon_nr)
{
    v.Execute(QStringLiteral("UPDATE Bareingang SET ZBON_Nr = ? WHERE Mandant_ID = ? AND ZBON_Nr "
                             "IS NULL"),
              {zbon_nr, mandant});
    return nach_satz(v.Execute(
        QStringLiteral("SELECT MwST_Satz, SUM(Betrag), SUM(Umsatzsteuer) FROM Bareingang WHERE "
                       "Mandant_ID = ? AND ZBON_Nr = ? GROUP BY MwST_Satz"),
        {mandant, zbon_nr}));
}

QVector<Anteil> negiert(const QVector<Anteil> &anteile)
{
    QVector<Anteil> n = anteile;
    for (Anteil &a : n) {
        a.brutto = -a.brutto;
        a.mwst = -a.mwst;
    }
    return n;
}

} // namespace bareingang
