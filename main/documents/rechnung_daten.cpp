/*
 * Builds the SQL and the display texts behind the invoice and delivery-note lists. Callers pick a
 * descriptor with rechnungen() or lieferscheine() and hand it to the query builders, which put
 * only fixed table and column names into the statement and append each typed text to werte in the
 * order of its question mark. The builders run nothing themselves; summen_lesen and
 * zahlungsziel_vorschlag do their own reading. Amounts pass through klartext and then
 * betrag_anzeige on their way to a label.
 */
#include "main/documents/rechnung_daten.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <cmath>

namespace belege {

namespace {

// Pattern that finds the text anywhere in a column: "Meier" becomes "%Meier%". An empty text would
// give "%%", which drops the rows with Null in that column, so the callers skip empty filters
// before they get here.
QString enthaelt(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The filter boxes over the list: column i of the list filters this database column.
QStringList listenfilterspalten(const Belegsorte &s)
{
    // The names carry their table because both joined tables have an ID. Their order must follow
    // the SELECT in listenabfrage: the index of a filter box is all that links it to its column.
    const QString k = s.art + QLatin1Char('.');
    QStringList spalten = {k + QStringLiteral("ID"), k + QStringLiteral("Ku_ID"),
                           k + QStringLiteral("Status"), k + s.nummer_spalte};
    if (s.lieferschein)
        spalten << k + QStringLiteral("Rechnung_Nr");
    spalten << QStringLiteral("Kunden.Ku_Nr") << QStringLiteral("Kunden.Name")
            << QStringLiteral("Kunden.Name_spez_Name") << k + QStringLiteral("timestamp1");
    return spalten;
}

// Same order as the 15 columns selected in postenabfrage, but under the stored names: the grid's
// G_Netto is filtered as VK_Gesamt_netto. A column inserted in one place needs its entry in the
// other, or the later boxes filter the wrong column.
const QStringList &postenfilterspalten()
{
    static const QStringList s = {
        QStringLiteral("ID"),
        QStringLiteral("Menge"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("VerkArtikel_Nr"),
        QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwSt_Satz"),
        QStringLiteral("MwSt"),
        QStringLiteral("VK_Gesamt_netto"),
        QStringLiteral("VK_Gesamt"),
        QStringLiteral("Versandkosten"),
        QStringLiteral("Beschaffungskosten"),
        QStringLiteral("Angebotsgebuehr"),
        QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Startpreis"),
        QStringLiteral("timestamp1"),
    };
    return s;
}

} // namespace

const Belegsorte &rechnungen()
{
    static const Belegsorte s {QStringLiteral("Rechnung"),        QStringLiteral("Rechnung_Nr"),
                               QStringLiteral("Lieferschein_Nr"), QStringLiteral("Rechnung"),
                               QStringLiteral("Rechnung Nr."),    false};
    return s;
}

const Belegsorte &lieferscheine()
{
    static const Belegsorte s {
        QStringLiteral("Lieferschein"),     QStringLiteral("Lieferschein_Nr"),
        QStringLiteral("Rechnung_Nr"),      QStringLiteral("Lieferschein"),
        QStringLiteral("Lieferschein Nr."), true};
    return s;
}

// Also the allow-list of listenabfrage, which puts these names into the statement, so each must be
// a real column of Kunden.
const QStringList &kunden_suchspalten()
{
    static const QStringList s = {
        QStringLiteral("Name"),  QStringLiteral("Name2"), QStringLiteral("Name_spez_Name"),
        QStringLiteral("Ku_Nr"), QStringLiteral("Ort"),   QStringLiteral("E_Mail"),
        QStringLiteral("ID")};
    return s;
}

qint64 nummer_von(const QString &text)
{
    const double d = text::Val(text);
    // The limit lies just under 2^53, up to which a double holds whole numbers exactly, and keeps
    // the cast inside qint64. "12.7" gives 12, "-3.9" gives -3; infinity and NaN give 0.
    if (!std::isfinite(d) || std::fabs(d) > 9e15)
        return 0;
    return static_cast<qint64>(std::trunc(d));
}

QDate zahlungsziel(const QDate &heute, const QString &tage)
{
    const double n = text::Val(tage);
    // Written as a negated range so that NaN, whose comparisons are false, also ends at today. The
    // cast drops decimals: "14.9" adds 14 days.
    if (!(n > -3650000 && n < 3650000))
        return heute;
    return heute.addDays(static_cast<qint64>(n));
}

Zahlungszielvorschlag zahlungsziel_vorschlag(qint64 kunde)
{
    Zahlungszielvorschlag v;
    v.tage = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Kunde_Zahlung_ZIEL FROM Kunden WHERE ID = ?"), {kunde});
    // Only emptiness decides: a stored "0" still counts as the customer's own term.
    v.vom_kunden = !v.tage.isEmpty();
    if (v.vom_kunden)
        return v;
    v.tage = Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                      QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"));
    if (v.tage.isEmpty())
        v.tage = QStringLiteral("07");
    return v;
}

Abfrage listenabfrage(const Belegsorte &s, const Listenfilter &f, int mandant)
{
    const QString k = s.art + QLatin1Char('.');
    Abfrage a;
    // The window reads this result by position (1 customer, 2 status, 3 number, 4 a delivery
    // note's invoice number), so the order of the columns is fixed.
    a.sql = QStringLiteral("SELECT %1ID, %1Ku_ID, %1Status AS %2, %1%3 AS %4, ")
                .arg(k, s.lieferschein ? QStringLiteral("LS_Status") : QStringLiteral("Re_STATUS"),
                     s.nummer_spalte,
                     s.lieferschein ? QStringLiteral("LS_Nr") : QStringLiteral("Re_Nr"));
    if (s.lieferschein)
        a.sql += k + QStringLiteral("Rechnung_Nr AS Re_Nr, ");
    a.sql += QStringLiteral("Kunden.Ku_Nr, Kunden.Name, Kunden.Name_spez_Name, %1timestamp1 AS "
                            "Datum FROM %2 INNER JOIN Kunden ON Kunden.ID = %1Ku_ID WHERE "
                            "%1Mandant_ID = ?")
                 .arg(k, s.art);
    // Values are bound by position. Each block below appends its condition and its values
    // together; keep both in the same order when adding or moving one.
    a.werte << mandant;

    if (f.status_tab == 2)
        a.sql += QStringLiteral(" AND %1Status = 'OFFEN'").arg(k);
    else if (f.status_tab == 1)
        a.sql += QStringLiteral(" AND %1Status = 'ERSTELLT'").arg(k);

    // The column enters the statement only as one of the offered names.
    if (!f.kunden_text.trimmed().isEmpty() && kunden_suchspalten().contains(f.kunden_spalte)) {
        a.sql += QStringLiteral(" AND Kunden.%1 LIKE ?").arg(f.kunden_spalte);
        a.werte << enthaelt(f.kunden_text);
    }

    if (!f.beleg_text.isEmpty()) {
        // The line searches look at this company's lines only. The matching numbers are read
        // once: a subquery per document lets SQLite walk every line of the company each time.
        const QString zeile = QStringLiteral(" AND %2%1 IN (SELECT Verkauf.%1 FROM Verkauf WHERE "
                                             "Verkauf.Mandant_ID = ? AND Verkauf.%3 LIKE ?)");
        if (f.beleg_spalte == s.nummer_eintrag) {
            // An exact match, unlike the other searches: "12" does not find 120. A text without a
            // leading number looks for number 0.
            a.sql += QStringLiteral(" AND %1%2 = ?").arg(k, s.nummer_spalte);
            a.werte << nummer_von(f.beleg_text);
        } else if (f.beleg_spalte == QLatin1String("Auftrag Nr.")) {
            a.sql += zeile.arg(s.nummer_spalte, k, QStringLiteral("VerkArtikel_Nr"));
            // Two values because the subquery has two marks, the company first and the pattern
            // second.
            a.werte << mandant << enthaelt(f.beleg_text);
        } else if (f.beleg_spalte == QLatin1String("Artikel Bez.")) {
            a.sql += zeile.arg(s.nummer_spalte, k, QStringLiteral("Artikel_Bezeichnung"));
            a.werte << mandant << enthaelt(f.beleg_text);
        }
    }

    if (f.datum) {
        // From the start of the first day to the start of the last one, as the filter always did.
        a.sql += QStringLiteral(" AND %1timestamp1 BETWEEN ? AND ?").arg(k);
        // BETWEEN includes both ends: from 1 March to 2 March covers the whole of 1 March and, of
        // 2 March, only midnight itself.
        a.werte << QDateTime(f.von, QTime(0, 0)) << QDateTime(f.bis, QTime(0, 0));
    }

    const QStringList spalten = listenfilterspalten(s);
    for (int i = 0; i < f.suchfelder.size() && i < spalten.size(); ++i) {
        if (f.suchfelder[i].trimmed().isEmpty())
            continue;
        a.sql += QStringLiteral(" AND ") + spalten[i] + QStringLiteral(" LIKE ?");
        a.werte << enthaelt(f.suchfelder[i]);
    }
    // The ID settles the order of documents with the same timestamp.
    a.sql += QStringLiteral(" ORDER BY %1timestamp1 DESC, %1ID DESC").arg(k);
    return a;
}

Abfrage offene_abfrage(const Belegsorte &s, int mandant)
{
    return {QStringLiteral("SELECT COUNT(ID) FROM %1 WHERE Status = 'OFFEN' AND Mandant_ID = ?")
                .arg(s.art),
            {mandant}};
}

Abfrage postenabfrage(const Belegsorte &s, qint64 nummer, int mandant,
                      const QStringList &suchfelder)
{
    Abfrage a;
    a.sql = QStringLiteral(
                "SELECT ID, Menge, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, MwSt_Satz, "
                "MwSt, VK_Gesamt_netto AS G_Netto, VK_Gesamt AS G_Brutto, Versandkosten, "
                "Beschaffungskosten, Angebotsgebuehr, Verkaufsprovision, Startpreis, timestamp1 "
                "AS Verkauf_Datum FROM Verkauf WHERE %1 = ? AND Mandant_ID = ?")
                .arg(s.nummer_spalte);
    a.werte << nummer << mandant;
    const QStringList &spalten = postenfilterspalten();
    for (int i = 0; i < suchfelder.size() && i < spalten.size(); ++i) {
        if (suchfelder[i].trimmed().isEmpty())
            continue;
        a.sql += QStringLiteral(" AND ") + spalten[i] + QStringLiteral(" LIKE ?");
        a.werte << enthaelt(suchfelder[i]);
    }
    a.sql += QStringLiteral(" ORDER BY ID");
    return a;
}

QString klartext(const QVariant &wert)
{
    if (wert.isNull())
        return {};
    const auto c = text::Currency::fromVariant(wert);
    if (!c)
        return Public::komma_zu_punkt(wert.toString());
    QString t = c->toGermanText(4, false);
    // "12,3450" shrinks to "12,345" and "5,0000" to "5,", whose comma goes next. The loop stops at
    // the comma, so the zeros of "100,0000" before it stay.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString betrag_anzeige(const QString &klar)
{
    if (klar.isEmpty())
        return QStringLiteral("0,00");
    QString t = klar;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const int komma = t.indexOf(QLatin1Char(','));
    if (komma < 0)
        return t + QStringLiteral(",00");
    // Size less comma position less 1 is the number of decimals: "4,5" has 3 - 1 - 1 = 1 and
    // becomes "4,50".
    if (t.size() - komma - 1 == 1)
        t += QLatin1Char('0');
    return t;
}

Summen summen_lesen(const Belegsorte &s, qint64 nummer, int mandant)
{
    Summen e;
    if (nummer <= 0)
        return e;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT SUM(VK_Gesamt), SUM(VK_Gesamt_netto), SUM(MwSt), "
                       "SUM(Versandkosten), COUNT(ID) FROM Verkauf WHERE %1 = ? AND Mandant_ID = ?")
            .arg(s.nummer_spalte),
        {nummer, mandant});
    if (rs.Eof())
        return e;
    // SUM over no lines is Null, which klartext turns into "" and betrag_anzeige into "0,00", so a
    // document without lines needs no case of its own.
    const auto betrag = [&](int feld) {
        return betrag_anzeige(klartext(rs.Fields(feld).Value()));
    };
    e.brutto = betrag(0);
    e.netto = betrag(1);
    e.mwst = betrag(2);
    e.porto = betrag(3);
    const QVariant anzahl = rs.Fields(4).Value();
    e.anzahl = anzahl.isNull() ? QStringLiteral("0") : QString::number(anzahl.toLongLong());
    return e;
}

} // namespace belege
