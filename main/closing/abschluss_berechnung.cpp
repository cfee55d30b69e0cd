#include "main/closing/abschluss_berechnung.h"

#include "main/closing/kassenbuch.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/people/verschluesselung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

namespace abschluss {

namespace {

const QString modulname = QStringLiteral("Rechnungsabschluss");

QString literal(const QDateTime &zeit)
{
    return QStringLiteral("#") + zeit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
        + QStringLiteral("#");
}

QString deutsch(const QDateTime &zeit)
{
    return zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

bool mysql()
{
    return Public::DB_Anbindung == QLatin1String("SQL");
}

QString fuer_datenbank(const QString &sql)
{
    return mysql() ? Public::mysql_umschreiben(sql, false) : sql;
}

text::Currency geld(const QVariant &wert)
{
    return text::Currency::fromVariant(wert).value_or(text::Currency());
}

void protokollieren(const ado::Error &fehler, const QString &was)
{
    Public::fehler_protokollieren(fehler.number, was + QStringLiteral(": ") + fehler.description,
                                  modulname);
}

bool gleich(const QVariant &wert, const char *text)
{
    // The payment kind "Überweisung" is not Latin-1 in the source.
    return !wert.isNull()
        && wert.toString().trimmed().compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0;
}

bool passt(const Gruppe &g, Abschnitt abschnitt)
{
    switch (abschnitt) {
    case Abschnitt::Gesamt:
        return true;
    case Abschnitt::Barverkauf:
        return gleich(g.verkauf_art, "Barverkauf");
    case Abschnitt::Lagerverkauf:
        return gleich(g.verkauf_art, "Lagerverkauf");
    case Abschnitt::Auktion:
        return gleich(g.verkauf_art, "Auktion");
    default:
        return zahlungsabschnitt(g.zahlung_art) == abschnitt;
    }
}

std::optional<text::Currency> satz_wert(const QString &text)
{
    if (!text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    return satz_zahl(text);
}

void dazu(Summe &s, const Gruppe &g)
{
    s.brutto += g.brutto;
    s.netto += g.netto;
    s.mwst += g.mwst;
    s.vorhanden = true;
}

} // namespace

QString art_text(Art art)
{
    switch (art) {
    case Art::X:
        return QStringLiteral("XBON");
    case Art::Z:
        return QStringLiteral("ZBON");
    case Art::Monat:
        return QStringLiteral("MBON");
    case Art::Jahr:
        return QStringLiteral("JBON");
    case Art::Individuell:
        return QStringLiteral("Individuell");
    }
    return {};
}

Zeitraum individueller_zeitraum(const QDateTime &von, const QDateTime &bis_einschliesslich)
{
    Zeitraum z;
    z.von = von;
    z.bis = bis_einschliesslich.addSecs(1);
    z.von_text = deutsch(von);
    z.bis_text = deutsch(bis_einschliesslich);
    return z;
}

Zeitraum monatszeitraum(int jahr, int monat)
{
    const QDate erster(jahr, monat, 1);
    return individueller_zeitraum(QDateTime(erster, QTime(0, 0)),
                                  QDateTime(erster.addMonths(1).addDays(-1), QTime(23, 59, 59)));
}

Zeitraum jahreszeitraum(int jahr)
{
    return individueller_zeitraum(QDateTime(QDate(jahr, 1, 1), QTime(0, 0)),
                                  QDateTime(QDate(jahr, 12, 31), QTime(23, 59, 59)));
}

namespace {

// The newest Z closing of the company under `bedingung` (with "?" marks for `werte`), on the
// caller's connection.
std::optional<LetzterZ> zbon_lesen(ado::Connection &v, qint64 mandant, const QString &bedingung,
                                   const QVariantList &werte = {})
{
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT ID, ZBON, Zeitraum_bis FROM ZBON%1%2 ORDER BY ID DESC")
                      .arg(mandant)
                      .arg(bedingung),
                  werte);
    if (rs.Eof())
        return std::nullopt;
    LetzterZ z;
    z.nr = rs.Fields(0).Value().toLongLong();
    z.zeit = rs.Fields(1).Value().toDateTime();
    z.bis = rs.Fields(2).Value().toDateTime();
    return z;
}

std::optional<LetzterZ> letzter_zbon(ado::Connection &v, qint64 mandant)
{
    return zbon_lesen(v, mandant, {});
}

} // namespace

std::optional<LetzterZ> letzter_zbon(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return letzter_zbon(v, mandant);
}

Zeitraum seit_letztem_zbon(const std::optional<LetzterZ> &letzter, const QDateTime &jetzt)
{
    Zeitraum z;
    z.zaehlung = Zeitraum::Zaehlung::ungezaehlt;
    z.bis_text = deutsch(jetzt);
    if (letzter) {
        const QDateTime start = letzter->bis.isValid() ? letzter->bis : letzter->zeit;
        z.von_text = start.isValid() ? deutsch(start) : QString();
    }
    return z;
}

QString rechnung_bedingung(qint64 mandant, const Zeitraum &z)
{
    QString sql = QStringLiteral(" AND Rechnung.Mandant_ID = ") + QString::number(mandant)
        + QStringLiteral(" AND Rechnung.Status = 'ERSTELLT'");
    switch (z.zaehlung) {
    case Zeitraum::Zaehlung::egal:
        break;
    case Zeitraum::Zaehlung::ungezaehlt:
        sql += QStringLiteral(" AND Rechnung.ZBON_Nr IS NULL");
        break;
    case Zeitraum::Zaehlung::gezaehlt:
        sql += QStringLiteral(" AND Rechnung.ZBON_Nr IS NOT NULL");
        break;
    case Zeitraum::Zaehlung::von_zbon:
        sql += QStringLiteral(" AND Rechnung.ZBON_Nr = ") + QString::number(z.zbon_nr);
        break;
    }
    if (z.von.isValid())
        sql += QStringLiteral(" AND Rechnung.Rechnung_Datum >= ") + literal(z.von);
    if (z.bis.isValid())
        sql += QStringLiteral(" AND Rechnung.Rechnung_Datum < ") + literal(z.bis);
    return sql;
}

QString zeitraum_bedingung(qint64 mandant, const Zeitraum &z)
{
    return rechnung_bedingung(mandant, z) + QStringLiteral(" AND Verkauf.Mandant_ID = ")
        + QString::number(mandant);
}

namespace {

// The lines of the company's created invoices in the period: from the tables on.
QString zeilen_quelle(qint64 mandant, const Zeitraum &zeitraum, const QString &zusatz = {})
{
    // The invoices counted or not yet counted are found by the company's marks; their lines are
    // then ranges of the sums' index (SQLite joins a CROSS JOIN in its order too; left to itself
    // it walks all of the company's sale lines and looks each invoice up). A period by date
    // alone: MariaDB walks the sale lines in order and looks each invoice up (a third less time
    // over a year of sales).
    const bool nach_marke = zeitraum.zaehlung == Zeitraum::Zaehlung::von_zbon
        || zeitraum.zaehlung == Zeitraum::Zaehlung::ungezaehlt;
    const QString tabellen = nach_marke
        ? (mysql() ? QStringLiteral("Rechnung STRAIGHT_JOIN Verkauf")
                   : QStringLiteral("Rechnung CROSS JOIN Verkauf"))
        : (mysql() ? QStringLiteral("Verkauf STRAIGHT_JOIN Rechnung")
                   : QStringLiteral("Verkauf, Rechnung"));
    return tabellen + QStringLiteral(" WHERE Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr")
        + zeitraum_bedingung(mandant, zeitraum) + zusatz;
}

// Those lines with what the groups need, the payment kind each was paid in by the rule of the
// cash taken (bareingang::zahlart_der_zeile): a delivery note's lines under its note's kind.
QString gruppenzeilen(qint64 mandant, const Zeitraum &zeitraum, const QString &zusatz = {})
{
    return QStringLiteral("(SELECT ")
        + bareingang::zahlart_der_zeile(QStringLiteral("Rechnung.Zahlung_Art"))
        + QStringLiteral(" AS zahlung, Verkauf.Verkauf_Art AS art, Verkauf.MwSt_Satz AS satz, "
                         "Verkauf.VK_Gesamt AS brutto, Verkauf.VK_Gesamt_netto AS netto, "
                         "Verkauf.MwSt AS mwst FROM ")
        + zeilen_quelle(mandant, zeitraum, zusatz) + QStringLiteral(") z");
}

// SQLite groups by sorting all lines, three quarters of a year's Z closing. Added up in a small
// table keyed by the group instead, each line is one look-up among a few dozen groups. The key
// holds each column's Null apart (a Null in a key is never equal to another), and the texts as
// they are, as the grouping by BINARY does.
const QString sqlite_gruppen = QStringLiteral("temp.Abschluss_Gruppen");

void sqlite_gruppen_bilden(ado::Connection &v, qint64 mandant, const Zeitraum &zeitraum)
{
    v.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Abschluss_Gruppen (ohne_zahlung "
                             "NOT NULL, zahlung NOT NULL, ohne_art NOT NULL, art NOT NULL, "
                             "ohne_satz NOT NULL, satz NOT NULL, brutto, netto, mwst, zeilen, "
                             "PRIMARY KEY (ohne_zahlung, zahlung, ohne_art, art, ohne_satz, "
                             "satz))"));
    v.Execute(QStringLiteral("DELETE FROM ") + sqlite_gruppen);
    // A line without amount adds nothing, as in SUM. "WHERE 1": the conflict clause is not
    // taken for a join's condition.
    v.Execute(QStringLiteral("INSERT INTO ") + sqlite_gruppen
              + QStringLiteral(" SELECT zahlung IS NULL, IFNULL(zahlung, ''), art IS NULL, "
                               "IFNULL(art, ''), satz IS NULL, IFNULL(satz, 0), IFNULL(brutto, "
                               "0), IFNULL(netto, 0), IFNULL(mwst, 0), 1 FROM ")
              + gruppenzeilen(mandant, zeitraum)
              + QStringLiteral(" WHERE 1 ON CONFLICT DO UPDATE SET brutto = brutto + "
                               "excluded.brutto, "
                               "netto = netto + excluded.netto, mwst = mwst + excluded.mwst, "
                               "zeilen = zeilen + 1"));
}

} // namespace

namespace {

// The grouped query, with `zusatz` to the lines' condition.
QString gruppen_sql(qint64 mandant, const Zeitraum &zeitraum, const QString &zusatz)
{
    const QString sql =
        QStringLiteral("SELECT zahlung, art, satz, SUM(brutto), SUM(netto), SUM(mwst), COUNT(*) "
                       "FROM ")
        + gruppenzeilen(mandant, zeitraum, zusatz)
        // By the exact texts: the sections match them without regard to case or trailing
        // blanks, and the grouping needs no comparison in the columns' collation for each line
        // (on MariaDB a quarter of the query's time over a year of sales).
        + (mysql() ? QStringLiteral(" GROUP BY BINARY zahlung, BINARY art, satz")
                   : QStringLiteral(" GROUP BY zahlung COLLATE BINARY, art COLLATE BINARY, satz"));
    return fuer_datenbank(sql);
}

// The group of the record set's row (payment kind, sales type, rate, the sums, the lines).
Gruppe gruppe(const ado::Recordset &rs)
{
    Gruppe g;
    g.zahlung_art = rs.Fields(0).Value();
    g.verkauf_art = rs.Fields(1).Value().toString();
    const QVariant satz = rs.Fields(2).Value();
    if (!satz.isNull())
        g.satz = geld(satz);
    g.brutto = geld(rs.Fields(3).Value());
    g.netto = geld(rs.Fields(4).Value());
    g.mwst = geld(rs.Fields(5).Value());
    g.zeilen = rs.Fields(6).Value().toLongLong();
    return g;
}

} // namespace

QString gruppen_abfrage(qint64 mandant, const Zeitraum &zeitraum)
{
    return gruppen_sql(mandant, zeitraum, {});
}

QVector<Gruppe> gruppen_lesen(qint64 mandant, const Zeitraum &zeitraum)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs;
    if (mysql()) {
        rs = v.Execute(gruppen_abfrage(mandant, zeitraum));
    } else {
        sqlite_gruppen_bilden(v, mandant, zeitraum);
        rs = v.Execute(QStringLiteral("SELECT CASE WHEN ohne_zahlung THEN NULL ELSE zahlung END, "
                                      "CASE WHEN ohne_art THEN NULL ELSE art END, CASE WHEN "
                                      "ohne_satz THEN NULL ELSE satz END, brutto, netto, mwst, "
                                      "zeilen FROM ")
                       + sqlite_gruppen);
    }
    QVector<Gruppe> gruppen;
    for (; !rs.Eof(); rs.MoveNext())
        gruppen << gruppe(rs);
    return gruppen;
}

text::Currency satz_zahl(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t = t.trimmed();
    qsizetype ende = 0;
    bool punkt = false;
    while (ende < t.size()
           && (t[ende].isDigit() || (t[ende] == QLatin1Char('.') && !punkt && (punkt = true))))
        ++ende;
    return text::Currency::fromText(t.left(ende)).value_or(text::Currency());
}

Satzteil satzteil(const std::optional<text::Currency> &satz, const Saetze &saetze)
{
    if (!satz)
        return Satzteil::andere;
    if (*satz == satz_wert(saetze.satz1))
        return Satzteil::satz1;
    if (*satz == satz_wert(saetze.satz2))
        return Satzteil::satz2;
    if (*satz == text::Currency())
        return Satzteil::satz0;
    return Satzteil::andere;
}

Abschnitt zahlungsabschnitt(const QVariant &zahlung_art)
{
    static const std::pair<Abschnitt, const char *> arten[] = {
        {Abschnitt::Bar, "BAR"},
        {Abschnitt::EC, "EC"},
        {Abschnitt::Kreditkarte, "Kreditkarte"},
        {Abschnitt::Paypal, "Paypal"},
        {Abschnitt::Ueberweisung, "Überweisung"},
        {Abschnitt::Kredit, "Kredit"},
    };
    for (const auto &[abschnitt, text] : arten)
        if (gleich(zahlung_art, text))
            return abschnitt;
    return Abschnitt::Rest;
}

Abschnittssummen summen(const QVector<Gruppe> &gruppen, Abschnitt abschnitt, const Saetze &saetze)
{
    Abschnittssummen s;
    for (const Gruppe &g : gruppen) {
        if (!passt(g, abschnitt))
            continue;
        dazu(s.gesamt, g);
        switch (satzteil(g.satz, saetze)) {
        case Satzteil::satz1:
            dazu(s.satz1, g);
            break;
        case Satzteil::satz2:
            dazu(s.satz2, g);
            break;
        case Satzteil::satz0:
            dazu(s.satz0, g);
            break;
        case Satzteil::andere:
            dazu(s.andere, g);
            break;
        }
        if (g.verkauf_art.startsWith(QLatin1String("storno"), Qt::CaseInsensitive))
            dazu(s.storno, g);
    }
    return s;
}

QString beschriftung(text::Currency wert, bool vorhanden)
{
    return vorhanden ? wert.toGermanText(2, false) : QStringLiteral("0,00");
}

namespace {

enum class Mitglied { gesamt, bar, andere_zahlart };

void abschnitt_schreiben(QString &t, const Abschnittssummen &s, Mitglied m, const Einstellungen &e)
{
    const QString &r1 = e.saetze.satz1, &r2 = e.saetze.satz2;
    const QString euro = QStringLiteral("€\n");
    t += QStringLiteral("\n\n");
    if (e.mwst_ausblenden) {
        if (m == Mitglied::gesamt)
            t += QStringLiteral("Gesamteinnahmen:\n");
        t += QStringLiteral("GESAMT:\t\t\t") + beschriftung(s.gesamt.brutto, s.gesamt.vorhanden)
            + euro;
    } else {
        t += (m == Mitglied::gesamt ? QStringLiteral("MwSt. Gesamt (0%,") + r2
                      + QStringLiteral("%, ") + r1 + QStringLiteral("%)")
                                    : QStringLiteral("MwSt. Gesamt (") + r2
                      + QStringLiteral(" % und ") + r1 + QStringLiteral(" %)"))
            + QStringLiteral("\n");
        t += QStringLiteral("brutto:\t\t\t") + beschriftung(s.gesamt.brutto, s.gesamt.vorhanden)
            + euro;
        t += QStringLiteral("netto:\t\t\t") + beschriftung(s.gesamt.netto, s.gesamt.vorhanden)
            + euro;
        t += QStringLiteral("MwSt Summe:\t\t") + beschriftung(s.gesamt.mwst, s.gesamt.vorhanden)
            + euro;
        t += QStringLiteral("\nMwST ") + r2 + QStringLiteral("%\n");
        t += QStringLiteral("brutto ") + r2 + QStringLiteral(" % : \t\t")
            + beschriftung(s.satz2.brutto, s.satz2.vorhanden) + euro;
        t += QStringLiteral("netto ") + r2 + QStringLiteral("  % :\t\t")
            + beschriftung(s.satz2.netto, s.satz2.vorhanden) + euro;
        t += QStringLiteral("MwSt ") + r2 + QStringLiteral("   % :\t\t")
            + beschriftung(s.satz2.mwst, s.satz2.vorhanden) + euro;
    }
    if (!e.mwst_ausblenden || m == Mitglied::bar)
        t += QStringLiteral("\n");
    if (!e.mwst_ausblenden) {
        t += QStringLiteral("MwST ") + r1 + QStringLiteral("%\n");
        t += QStringLiteral("brutto ") + r1 + QStringLiteral(" % :\t\t")
            + beschriftung(s.satz1.brutto, s.satz1.vorhanden) + euro;
        t += QStringLiteral("netto ") + r1 + QStringLiteral(" % :\t\t")
            + beschriftung(s.satz1.netto, s.satz1.vorhanden) + euro;
        t += QStringLiteral("MwSt ") + r1 + QStringLiteral(" % :\t\t")
            + beschriftung(s.satz1.mwst, s.satz1.vorhanden) + euro;
    }
    // Sections with lines, also when they come to zero, as the labels show them.
    if (s.satz0.vorhanden)
        t += QStringLiteral("\nMwSt.Satz 0%\n0% MwSt. Umsatz:\t")
            + beschriftung(s.satz0.netto, true) + euro;
    const auto drei_zeilen = [&](const QString &titel, const Summe &summe) {
        if (!summe.vorhanden)
            return;
        t += QStringLiteral("\n") + titel + QStringLiteral("\n");
        t += QStringLiteral("brutto Summe:\t\t") + beschriftung(summe.brutto, summe.vorhanden)
            + euro;
        t += QStringLiteral("netto Summe:\t\t") + beschriftung(summe.netto, summe.vorhanden) + euro;
        t += QStringLiteral("MwSt. Summe\t\t") + beschriftung(summe.mwst, summe.vorhanden) + euro;
    };
    drei_zeilen(QStringLiteral("andere MwSt. Sätze:"), s.andere);
    if (m == Mitglied::gesamt)
        drei_zeilen(QStringLiteral("Stornierungen:"), s.storno);
}

struct Abschnittszeile
{
    Abschnitt abschnitt;
    const char *titel;
    Mitglied mitglied;
};

} // namespace

QString abschluss_text(const Ergebnis &r, const Einstellungen &e, const QDateTime &jetzt)
{
    QString t = art_text(r.art) + QStringLiteral("  vom ")
        + jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ")
        + jetzt.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("\n");
    t += QStringLiteral("\rZeitraum: \n") + r.zeitraum.von_text + QStringLiteral(" bis ")
        + r.zeitraum.bis_text + QStringLiteral("\n");
    if (r.art == Art::Z)
        t += QStringLiteral("\rZ-BON Nr.:  ") + QString::number(r.zbon_nr) + QStringLiteral("\r");
    t += QString(35, QLatin1Char('_')) + QStringLiteral("\r\r");

    const auto abschnitt = [&](Abschnitt a, const QString &titel, Mitglied m) {
        t += QStringLiteral("\n\n") + titel;
        abschnitt_schreiben(t, r[a], m, e);
    };
    if (e.verkaufsarten) {
        t += QStringLiteral("\nAusgabe Verkäufe gefiltert nach\nverschiedenen Verkaufsarten:");
        abschnitt(Abschnitt::Barverkauf, QStringLiteral("Barverkäufe:"), Mitglied::gesamt);
        abschnitt(Abschnitt::Lagerverkauf, QStringLiteral("Lagerverkäufe:"), Mitglied::gesamt);
        abschnitt(Abschnitt::Auktion, QStringLiteral("Online Auktionen:"), Mitglied::gesamt);
    }
    if (e.zahlungsarten) {
        const QString striche(50, QLatin1Char('-'));
        t += striche + QStringLiteral("\nAuflistung ALLER Verkäufe sortiert \nnach Zahlweise \n")
            + striche + QStringLiteral("\n");
        static const Abschnittszeile zahlarten[] = {
            {Abschnitt::Bar, "Bar Zahlung alle Verkaufsarten:", Mitglied::bar},
            {Abschnitt::EC, "EC-Karte Zahlung alle Verkaufsarten:", Mitglied::andere_zahlart},
            {Abschnitt::Kreditkarte,
             "Kreditkarte Zahlung alle Verkaufsarten:", Mitglied::andere_zahlart},
            {Abschnitt::Paypal, "Paypal Zahlung alle Verkaufsarten:", Mitglied::andere_zahlart},
            {Abschnitt::Ueberweisung,
             "Überweisung Zahlung alle Verkaufsarten:", Mitglied::andere_zahlart},
            {Abschnitt::Kredit, "KREDIT (noch nicht bezahlte Rechnungen)alle Verkaufsarten:",
             Mitglied::andere_zahlart},
            {Abschnitt::Rest,
             "Alle anderen Zahlweisen aller Verkaufsarten:", Mitglied::andere_zahlart},
        };
        for (const Abschnittszeile &z : zahlarten)
            abschnitt(z.abschnitt, QString::fromUtf8(z.titel), z.mitglied);
    }
    t += QStringLiteral("\n");
    const QString rauten(29, QLatin1Char('#'));
    for (const QString &zeile :
         {rauten, QStringLiteral(" Summe ALLER Verkaufsarten:  "),
          QStringLiteral(" (Barverkäufe+Lagerverkäufe  "),
          QStringLiteral("  Online Auktion Verkäufe)   "), QString(29, QLatin1Char(' ')),
          QStringLiteral(" (BAR/EC/Kreditkarte/PaypPal "),
          QStringLiteral("  Zahlweisen)                "), rauten})
        t += zeile + QStringLiteral("\n");
    abschnitt_schreiben(t, r[Abschnitt::Gesamt], Mitglied::gesamt, e);
    return t + e.mandantenblock;
}

namespace {

Ergebnis auswerten(Art art, const Zeitraum &zeitraum, const Einstellungen &e,
                   const QDateTime &jetzt, qint64 zbon_nr, const QVector<Gruppe> &gruppen)
{
    Ergebnis r;
    r.art = art;
    r.zeitraum = zeitraum;
    r.zbon_nr = zbon_nr;
    r.zeitpunkt = jetzt;
    r.gruppen = gruppen;
    for (int i = 0; i < abschnittszahl; ++i)
        r.abschnitte[i] = summen(r.gruppen, static_cast<Abschnitt>(i), e.saetze);
    r.verkaeufe_gefunden = r[Abschnitt::Gesamt].gesamt.vorhanden;
    r.text = abschluss_text(r, e, jetzt);
    return r;
}

} // namespace

Ergebnis berechnen(Art art, qint64 mandant, const Zeitraum &zeitraum, const Einstellungen &e,
                   const QDateTime &jetzt, qint64 zbon_nr)
{
    return auswerten(art, zeitraum, e, jetzt, zbon_nr, gruppen_lesen(mandant, zeitraum));
}

Ergebnis x_abschluss(qint64 mandant, const Einstellungen &e)
{
    // The lock makes a sale that is being booked finish first. It is taken in a booking run that
    // writes nothing, so that a deadlock at the lock is run again as a sale's would be.
    Ergebnis r;
    const Public::Buchungslauf lauf =
        Public::buchung_ausfuehren({}, modulname, [&](ado::Connection &) {
            Public::nummernkreis_sperren(Public::rechnungsnummern(mandant));
            const QDateTime jetzt = uhr::jetzt();
            const std::optional<LetzterZ> letzter = letzter_zbon(mandant);
            r = berechnen(Art::X, mandant, seit_letztem_zbon(letzter, jetzt), e, jetzt);
            r.letzte_zbon_nr = letzter ? letzter->nr : 0;
            return Public::Buchungsbeleg {};
        });
    if (lauf.ausgang != Public::Buchungsausgang::gebucht)
        throw lauf.fehler;
    return r;
}

QString zbon_ordner(const QString &arbeitspfad)
{
    return arbeitspfad + QStringLiteral("/data/Abschlüsse/ZBON");
}

QString bon_dateiname(const QString &ordner, qint64 mandant, const QDate &datum, qint64 nr)
{
    return ordner + QStringLiteral("/Mandant_") + QString::number(mandant)
        + QStringLiteral("_zbon_") + datum.toString(QStringLiteral("dd-MM-yyyy"))
        + QStringLiteral("_Nr") + QString::number(nr) + QStringLiteral(".bon");
}

bool bon_schreiben(const QString &datei, const QString &text)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString verschluesselt =
        Verschluesselung::text_verschluesseln(text, Verschluesselung::schluessel_zbon());
    f.write(text::toCp1252(verschluesselt) + QByteArrayLiteral("\r\n"));
    return f.commit();
}

std::optional<QString> bon_lesen(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray inhalt = f.readAll();
    if (inhalt.endsWith("\r\n"))
        inhalt.chop(2);
    return Verschluesselung::text_entschluesseln(text::fromCp1252(inhalt),
                                                 Verschluesselung::schluessel_zbon());
}

QVector<Kassenzeile> kassenzeilen(const QVector<bareingang::Anteil> &eingang, const Saetze &saetze)
{
    const auto rang = [&](const std::optional<text::Currency> &satz) {
        // A line without rate after every rate.
        return satz ? static_cast<int>(satzteil(satz, saetze))
                    : static_cast<int>(Satzteil::andere) + 1;
    };
    QVector<bareingang::Anteil> geordnet = eingang;
    std::stable_sort(geordnet.begin(), geordnet.end(),
                     [&](const bareingang::Anteil &x, const bareingang::Anteil &y) {
                         return std::pair(rang(x.satz), x.satz) < std::pair(rang(y.satz), y.satz);
                     });
    QVector<Kassenzeile> zeilen;
    for (const bareingang::Anteil &a : geordnet) {
        const Kassenzeile z {a.brutto.rounded(2), a.mwst.rounded(2), a.satz};
        if (z.einnahme != text::Currency() || z.steuer != text::Currency())
            zeilen << z;
    }
    return zeilen;
}

QString kassenbuch_nicht_offen_text(const QDate &tag)
{
    const QString monat =
        Public::monat_name(tag.month()) + QLatin1Char(' ') + QString::number(tag.year());
    return QStringLiteral("Der Z-BON wurde nicht erstellt: Im Kassenbuch ist der Monat ") + monat
        + QStringLiteral(" nicht offen. Bitte öffnen Sie zuerst im Kassenbuch den Monat ") + monat
        + QStringLiteral(" oder entfernen Sie den Haken bei \"ZBON Summe auch in Kassenbuch "
                         "eintragen\". Es wurde nichts gespeichert.");
}

namespace {

QString kassenbuchtabelle(qint64 mandant)
{
    return QStringLiteral("Kassenbuch") + QString::number(mandant);
}

// Whether the company's cash book has an open month for the day. On MariaDB the rows are read
// under a shared lock, so a month closing under way finishes first.
bool kassenbuch_offen(ado::Connection &v, qint64 mandant, const QDate &tag)
{
    return !v.Execute(Public::wartend_lesen(QStringLiteral("SELECT ID FROM ")
                                            + kassenbuchtabelle(mandant)
                                            + QStringLiteral(" WHERE Monat = ? AND Jahr = ? AND "
                                                             "STATUS = 'OFFEN'")),
                      {Public::monat_name(tag.month()), QString::number(tag.year())})
                .Eof();
}

// The cash-book rows of the cash received, each with a voucher number from the core's
// allocation.
void kassenbuch_buchen(ado::Connection &v, qint64 mandant, const QVector<Kassenzeile> &zeilen,
                       const QDateTime &jetzt)
{
    const QString monat = Public::monat_name(jetzt.date().month());
    const QString jahr = QString::number(jetzt.date().year());
    for (const Kassenzeile &z : zeilen) {
        const qint64 beleg = Public::nummer_ziehen(Public::kassenbuchbelegnummern(mandant));
        v.Execute(QStringLiteral("INSERT INTO ") + kassenbuchtabelle(mandant)
                      + QStringLiteral(" (Buchungstag, Beleg_Nr, Geschäftsvorfall, Beleg_Art, "
                                       "Einnahme_in_Kasse, Ausgabe_durch_Kasse, MwST_Satz, "
                                       "Umsatzsteuer, STATUS, Monat, Jahr) VALUES (?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?)"),
                  {jetzt, QString::number(beleg), kassenbuch::zbon_geschaeftsvorfall,
                   kassenbuch::zbon_beleg_art, z.einnahme.toVariant(), text::Currency().toVariant(),
                   z.satz ? z.satz->toVariant() : QVariant(QMetaType(QMetaType::Double)),
                   z.steuer.toVariant(), QStringLiteral("OFFEN"), monat, jahr});
    }
}

// A group's key as the grouped query tells groups apart: each column's Null, the texts exactly,
// the rate as stored (two rates that round alike stay two groups).
using Gruppenschluessel = std::tuple<bool, QString, bool, QString, bool, QString>;

Gruppenschluessel gruppenschluessel(const ado::Recordset &rs)
{
    const QVariant zahlung = rs.Fields(0).Value(), art = rs.Fields(1).Value(),
                   satz = rs.Fields(2).Value();
    return {zahlung.isNull(), zahlung.toString(), art.isNull(),
            art.toString(),   satz.isNull(),      satz.toString()};
}

// Reads the sums of a Z closing of many invoices in parts of them, each on a connection of its
// own, while the closing books the cash received: one grouped query over a year of sales takes
// 0,28 s on MariaDB, eight parts side by side a third to a half of it. The connections (30 ms
// each with TLS) are opened while the closing marks its invoices. The parts read the marks before
// the closing's commit (READ UNCOMMITTED): the marked invoices are held by the closing's own locks,
// and a change of an invoice's lines locks its head before any line (belegzustand::zeilen_aendern)
// while a new sale waits for the invoice numbering the closing holds, so the parts see of these
// invoices exactly what the closing's own connection sees. A part that fails is logged, and the
// closing reads the sums itself.
class Teilleser
{
public:
    explicit Teilleser(int teile)
        : teile_(static_cast<size_t>(teile))
    {
        const Public::Verbindungsziel ziel = Public::verbindungsziel();
        try {
            for (Teil &t : teile_)
                threads_.emplace_back([this, ziel, &t] { lesen(ziel, t); });
        } catch (...) {
            beenden();
            throw;
        }
    }
    Teilleser(const Teilleser &) = delete;
    Teilleser &operator=(const Teilleser &) = delete;
    // Parts not started yet end without reading; those reading are waited for.
    ~Teilleser() { beenden(); }

    int teile() const { return static_cast<int>(teile_.size()); }

    // Hands each part its query.
    void starten(const QStringList &abfragen)
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex_);
            for (size_t i = 0; i < teile_.size(); ++i)
                teile_[i].sql = abfragen.value(static_cast<qsizetype>(i));
            los_ = true;
        }
        bereit_.notify_all();
    }

    // The parts' groups added up by their exact key; none when a part failed.
    std::optional<QVector<Gruppe>> gruppen()
    {
        warten();
        std::map<Gruppenschluessel, Gruppe> summe;
        for (const Teil &t : teile_) {
            if (!t.fehler.isEmpty()) {
                Public::fehler_protokollieren(
                    0, QStringLiteral("Teil der Z-BON Summen nicht gelesen: ") + t.fehler,
                    modulname);
                return std::nullopt;
            }
            for (const auto &[schluessel, g] : t.gruppen) {
                const auto [it, neu] = summe.try_emplace(schluessel, g);
                if (neu)
                    continue;
                it->second.brutto += g.brutto;
                it->second.netto += g.netto;
                it->second.mwst += g.mwst;
                it->second.zeilen += g.zeilen;
            }
        }
        QVector<Gruppe> gruppen;
        for (const auto &[schluessel, g] : summe)
            gruppen << g;
        return gruppen;
    }

private:
    struct Teil
    {
        QString sql;
        std::vector<std::pair<Gruppenschluessel, Gruppe>> gruppen;
        QString fehler;
    };

    void lesen(const Public::Verbindungsziel &ziel, Teil &t)
    {
        try {
            ado::Connection v;
            Public::verbindung_oeffnen(v, ziel, false);
            v.Execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
            QString sql;
            {
                std::unique_lock<std::mutex> sperre(mutex_);
                bereit_.wait(sperre, [this] { return los_ || aus_; });
                if (los_)
                    sql = t.sql;
            }
            if (!sql.isEmpty())
                for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext())
                    t.gruppen.emplace_back(gruppenschluessel(rs), gruppe(rs));
        } catch (const ado::Error &e) {
            t.fehler = e.description;
        } catch (const std::exception &e) {
            t.fehler = QString::fromLocal8Bit(e.what());
        }
        // The thread's session, read uncommitted, closes with it.
        ado::pool::releaseIdle();
    }

    void beenden()
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex_);
            aus_ = true;
        }
        bereit_.notify_all();
        warten();
    }

    void warten()
    {
        for (std::thread &t : threads_)
            t.join();
        threads_.clear();
    }

    std::vector<Teil> teile_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable bereit_;
    bool los_ = false, aus_ = false;
};

// Into how many parts the closing's sums are read: one for each `rechnungen_je_teil` invoices
// numbered since the last closing (`hoechste` the highest number now), at most eight; with one
// part the closing reads them on its own connection. An older invoice created since then is not
// in the estimate, which only decides how fast the sums are read, never what is counted.
int teilzahl(ado::Connection &v, const ZAuftrag &a, qint64 hoechste)
{
    if (!mysql() || a.rechnungen_je_teil <= 0)
        return 1;
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT Rechnung_Nr_bis FROM ZBON%1 ORDER BY ID DESC LIMIT 1")
                      .arg(a.mandant));
    const qint64 bis = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    return static_cast<int>(std::clamp<qint64>((hoechste - bis) / a.rechnungen_je_teil, 1, 8));
}

// The grouped queries of the parts: ranges of equal width of the ids of the invoices Z closing
// `nr` marked.
QStringList teilabfragen(ado::Connection &v, qint64 mandant, qint64 nr, int teile)
{
    ado::Recordset rs =
        v.Execute(QStringLiteral(
                      "SELECT MIN(ID), MAX(ID) FROM Rechnung WHERE Mandant_ID = ? AND ZBON_Nr = ?"),
                  {mandant, nr});
    const qint64 von = rs.Fields(0).Value().toLongLong();
    const qint64 breite =
        rs.Fields(0).Value().isNull() ? 0 : rs.Fields(1).Value().toLongLong() - von + 1;
    Zeitraum gezaehlt;
    gezaehlt.zaehlung = Zeitraum::Zaehlung::von_zbon;
    gezaehlt.zbon_nr = nr;
    QStringList abfragen;
    for (int i = 0; i < teile; ++i)
        abfragen << gruppen_sql(mandant, gezaehlt,
                                QStringLiteral(" AND Rechnung.ID >= %1 AND Rechnung.ID < %2")
                                    .arg(von + breite * i / teile)
                                    .arg(von + breite * (i + 1) / teile));
    return abfragen;
}

// The sums of the invoices Z closing `nr` marked, its period from the closing before it; from
// `teile` when they were read so, else on the caller's connection.
Ergebnis gezaehlt_berechnen(ado::Connection &v, const ZAuftrag &a, qint64 nr,
                            const QDateTime &jetzt, Teilleser *teile = nullptr)
{
    const std::optional<LetzterZ> vorher =
        zbon_lesen(v, a.mandant, QStringLiteral(" WHERE ID < ?"), {nr});
    Zeitraum gezaehlt = seit_letztem_zbon(vorher, jetzt);
    gezaehlt.zaehlung = Zeitraum::Zaehlung::von_zbon;
    gezaehlt.zbon_nr = nr;
    std::optional<QVector<Gruppe>> gruppen;
    if (teile)
        gruppen = teile->gruppen();
    if (!gruppen)
        gruppen = gruppen_lesen(a.mandant, gezaehlt);
    Ergebnis r = auswerten(Art::Z, gezaehlt, a.einstellungen, jetzt, nr, *gruppen);
    r.letzte_zbon_nr = vorher ? vorher->nr : 0;
    return r;
}

// A closing's run may be repeated whole: it starts from the state before it and reports through
// `ergebnis` and `keine` only what its last run found.
Public::Buchungsbeleg z_buchen(ado::Connection &v, const ZAuftrag &a, const QString &schluessel,
                               Ergebnis &ergebnis, bool &keine)
{
    keine = false;
    // Until the commit no sale of the company can be booked: one being booked has finished and
    // is counted here, the next one belongs to the next Z closing.
    const qint64 hoechste = Public::nummernkreis_sperren(Public::rechnungsnummern(a.mandant));
    const QDateTime jetzt = uhr::jetzt();
    // Closings of older versions not carried over would leave their invoices to this one.
    if (!v.Execute(QStringLiteral("SELECT ID FROM ZBON%1 WHERE Markiert IS NULL OR Markiert <> 1")
                       .arg(a.mandant))
             .Eof())
        throw Public::Buchungsabbruch {z_altbestand_text};
    if (a.kassenbuch && !kassenbuch_offen(v, a.mandant, jetzt.date()))
        throw Public::Buchungsabbruch {kassenbuch_nicht_offen_text(jetzt.date())};
    const qint64 nr = Public::nummer_ziehen(Public::zbonnummern(a.mandant));
    std::optional<Teilleser> teile;
    if (const int zahl = teilzahl(v, a, hoechste); zahl > 1)
        teile.emplace(zahl);
    // The marks first, then the sums of what was marked: an invoice another workstation's Z
    // closing is marking waits for its commit and is then no longer unmarked.
    belegzustand::zaehlen(v, a.mandant, nr);
    if (teile)
        teile->starten(teilabfragen(v, a.mandant, nr, teile->teile()));
    v.Execute(QStringLiteral("INSERT INTO ZBON%1 (ID, Zeitraum_bis, Rechnung_Nr_bis, Markiert, "
                             "Schluessel) VALUES (?, ?, ?, 1, ?)")
                  .arg(a.mandant),
              {nr, jetzt, hoechste, schluessel});
    const QVector<bareingang::Anteil> bar = bareingang::abrechnen(v, a.mandant, nr);
    if (a.kassenbuch)
        kassenbuch_buchen(v, a.mandant, kassenzeilen(bar, a.einstellungen.saetze), jetzt);
    ergebnis = gezaehlt_berechnen(v, a, nr, jetzt, teile ? &*teile : nullptr);
    // Without sales nothing of it stays.
    if (!ergebnis.verkaeufe_gefunden && !a.ohne_verkaeufe) {
        keine = true;
        ergebnis.zbon_nr = 0;
        throw Public::Buchungsabbruch {
            QStringLiteral("Keine Verkäufe seit dem letzten Abschluss, kein Z-BON erstellt.")};
    }
    Public::Buchungsbeleg beleg;
    beleg.mandant = a.mandant;
    return beleg;
}

// The closing stored under the key, computed again from its marks as it was reported. None when
// no Z row carries the key. Throws ado::Error.
std::optional<Ergebnis> gespeicherter_zbon(const ZAuftrag &a, const QString &schluessel)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    const std::optional<LetzterZ> z =
        zbon_lesen(v, a.mandant, QStringLiteral(" WHERE Schluessel = ?"), {schluessel});
    if (!z)
        return std::nullopt;
    return gezaehlt_berechnen(v, a, z->nr, z->bis.isValid() ? z->bis : z->zeit);
}

} // namespace

ZErgebnis z_abschluss(const ZAuftrag &a)
{
    const QString schluessel =
        a.schluessel.isEmpty() ? Public::buchungsschluessel_neu() : a.schluessel;
    ZErgebnis z;
    bool keine = false;
    const Public::Buchungslauf lauf =
        Public::buchung_ausfuehren(schluessel, modulname, [&](ado::Connection &v) {
            return z_buchen(v, a, schluessel, z.ergebnis, keine);
        });
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        z.stand = ZErgebnis::gespeichert;
        break;
    case Public::Buchungsausgang::schon_gebucht:
        try {
            const std::optional<Ergebnis> gespeichert = gespeicherter_zbon(a, schluessel);
            if (!gespeichert)
                throw ado::Error(ado::hr::Fail,
                                 QStringLiteral("Kein Z-BON mit dem Schlüssel ") + schluessel);
            z.ergebnis = *gespeichert;
            z.stand = ZErgebnis::gespeichert;
            z.schon_gespeichert = true;
        } catch (const ado::Error &fehler) {
            protokollieren(fehler, QStringLiteral("Gespeicherter Z-BON nicht gelesen"));
            z.stand = ZErgebnis::unbekannt;
            z.meldung = z_unbekannt_text;
        }
        break;
    case Public::Buchungsausgang::nicht_gebucht:
        if (keine) {
            z.stand = ZErgebnis::keine_verkaeufe;
        } else if (!lauf.meldung.isEmpty()) {
            z.stand = ZErgebnis::abgelehnt;
            z.meldung = lauf.meldung;
            z.ergebnis = {};
        } else {
            z.stand = ZErgebnis::fehlgeschlagen;
            z.meldung = z_fehlgeschlagen_text;
            z.ergebnis = {};
        }
        break;
    case Public::Buchungsausgang::unbekannt:
        z.stand = ZErgebnis::unbekannt;
        z.meldung = z_unbekannt_text;
        z.ergebnis = {};
        break;
    }
    if (z.stand != ZErgebnis::gespeichert)
        return z;
    const QString datei =
        bon_dateiname(a.ordner, a.mandant, z.ergebnis.zeitpunkt.date(), z.ergebnis.zbon_nr);
    if (bon_schreiben(datei, z.ergebnis.text))
        z.bon_datei = datei;
    else
        Public::fehler_protokollieren(0, QStringLiteral("Z-BON Datei nicht geschrieben: ") + datei,
                                      modulname);
    return z;
}

} // namespace abschluss
