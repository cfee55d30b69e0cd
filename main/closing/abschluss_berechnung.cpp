#include "main/closing/abschluss_berechnung.h"

#include "main/core/betraege.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/people/verschluesselung.h"
#include "platform/ado/connection.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <map>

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

std::optional<LetzterZ> zbon_lesen(qint64 mandant, const QString &bedingung)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // By position: the time column has had other names on MySQL.
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID, ZBON, Zeitraum_bis, Rechnung_Nr_bis "
                                                 "FROM ZBON%1%2 ORDER BY ID DESC")
                                      .arg(mandant)
                                      .arg(bedingung));
    if (rs.Eof())
        return std::nullopt;
    LetzterZ z;
    z.nr = rs.Fields(0).Value().toLongLong();
    z.zeit = rs.Fields(1).Value().toDateTime();
    z.bis = rs.Fields(2).Value().toDateTime();
    const QVariant nr_bis = rs.Fields(3).Value();
    z.rechnung_nr_bis = nr_bis.isNull() ? -1 : nr_bis.toLongLong();
    return z;
}

} // namespace

std::optional<LetzterZ> letzter_zbon(qint64 mandant)
{
    return zbon_lesen(mandant, {});
}

std::optional<LetzterZ> letzter_zbon_ohne_marken(qint64 mandant)
{
    return zbon_lesen(mandant, QStringLiteral(" WHERE Markiert IS NULL OR Markiert <> 1"));
}

Zeitraum seit_letztem_zbon(const std::optional<LetzterZ> &letzter,
                           const std::optional<LetzterZ> &alt, const QDateTime &jetzt)
{
    Zeitraum z;
    z.zaehlung = Zeitraum::Zaehlung::ungezaehlt;
    z.bis_text = deutsch(jetzt);
    if (letzter) {
        const QDateTime start = letzter->bis.isValid() ? letzter->bis : letzter->zeit;
        z.von_text = start.isValid() ? deutsch(start) : QString();
    }
    if (!alt)
        return z;
    // What the older versions counted stays counted: the invoices after their last closing.
    if (alt->rechnung_nr_bis >= 0)
        z.rechnung_nr_nach = alt->rechnung_nr_bis;
    else
        z.von = alt->bis.isValid() ? alt->bis : alt->zeit;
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
    if (z.rechnung_nr_nach >= 0)
        sql += QStringLiteral(" AND Rechnung.Rechnung_Nr > ") + QString::number(z.rechnung_nr_nach);
    if (z.rechnung_nr_bis >= 0)
        sql += QStringLiteral(" AND Rechnung.Rechnung_Nr <= ") + QString::number(z.rechnung_nr_bis);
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

QVector<Gruppe> gruppen_lesen(qint64 mandant, const Zeitraum &zeitraum)
{
    const QString sql =
        QStringLiteral("SELECT Rechnung.Zahlung_Art, Verkauf.Verkauf_Art, Verkauf.MwSt_Satz, "
                       "SUM(Verkauf.VK_Gesamt), SUM(Verkauf.VK_Gesamt_netto), SUM(Verkauf.MwSt), "
                       "COUNT(*) FROM ")
        // MariaDB walks the sale lines in order and looks each invoice up, rather than looking
        // up the lines of each invoice: a third less time over a year of sales.
        + (mysql() ? QStringLiteral("Verkauf STRAIGHT_JOIN Rechnung")
                   : QStringLiteral("Verkauf, Rechnung"))
        + QStringLiteral(" WHERE Verkauf.Rechnung_Nr = Rechnung.Rechnung_Nr")
        + zeitraum_bedingung(mandant, zeitraum)
        + (mysql() ? QStringLiteral(" GROUP BY Rechnung.Zahlung_Art, Verkauf.Verkauf_Art, "
                                    "Verkauf.MwSt_Satz")
                   // By the exact texts: the sections match them without regard to case, and
                   // the grouping needs no Access text comparison for each line.
                   : QStringLiteral(" GROUP BY Rechnung.Zahlung_Art COLLATE BINARY, "
                                    "Verkauf.Verkauf_Art COLLATE BINARY, Verkauf.MwSt_Satz"));
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(fuer_datenbank(sql));
    QVector<Gruppe> gruppen;
    for (; !rs.Eof(); rs.MoveNext()) {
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
        gruppen << g;
    }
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

QString betrag(text::Currency wert, bool vorhanden)
{
    return vorhanden ? wert.toGermanText(2, false) : QString();
}

QString beschriftung(text::Currency wert, bool vorhanden)
{
    return vorhanden ? wert.toGermanText(2, false) : QStringLiteral("0.00");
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
        t += QStringLiteral("GESAMT:\t\t\t") + betrag(s.gesamt.brutto, s.gesamt.vorhanden) + euro;
    } else {
        t += (m == Mitglied::gesamt ? QStringLiteral("MwSt. Gesamt (0%,") + r2
                      + QStringLiteral("%, ") + r1 + QStringLiteral("%)")
                                    : QStringLiteral("MwSt. Gesamt (") + r2
                      + QStringLiteral(" % und ") + r1 + QStringLiteral(" %)"))
            + QStringLiteral("\n");
        t += QStringLiteral("brutto:\t\t\t") + betrag(s.gesamt.brutto, s.gesamt.vorhanden) + euro;
        t += QStringLiteral("netto:\t\t\t") + betrag(s.gesamt.netto, s.gesamt.vorhanden) + euro;
        t += QStringLiteral("MwSt Summe:\t\t") + betrag(s.gesamt.mwst, s.gesamt.vorhanden) + euro;
        t += QStringLiteral("\nMwST ") + r2 + QStringLiteral("%\n");
        t += QStringLiteral("brutto ") + r2 + QStringLiteral(" % : \t\t")
            + betrag(s.satz2.brutto, s.satz2.vorhanden) + euro;
        t += QStringLiteral("netto ") + r2 + QStringLiteral("  % :\t\t")
            + betrag(s.satz2.netto, s.satz2.vorhanden) + euro;
        t += QStringLiteral("MwSt ") + r2 + QStringLiteral("   % :\t\t")
            + betrag(s.satz2.mwst, s.satz2.vorhanden) + euro;
    }
    if (!e.mwst_ausblenden || m == Mitglied::bar)
        t += QStringLiteral("\n");
    if (!e.mwst_ausblenden) {
        t += QStringLiteral("MwST ") + r1 + QStringLiteral("%\n");
        t += QStringLiteral("brutto ") + r1 + QStringLiteral(" % :\t\t")
            + betrag(s.satz1.brutto, s.satz1.vorhanden) + euro;
        t += QStringLiteral("netto ") + r1 + QStringLiteral(" % :\t\t")
            + betrag(s.satz1.netto, s.satz1.vorhanden) + euro;
        t += QStringLiteral("MwSt ") + r1 + QStringLiteral(" % :\t\t")
            + betrag(s.satz1.mwst, s.satz1.vorhanden) + euro;
    }
    const QString null_satz = beschriftung(s.satz0.netto, s.satz0.vorhanden);
    if (null_satz != QLatin1String("0.00"))
        t += QStringLiteral("\nMwSt.Satz 0%\n0% MwSt. Umsatz:\t") + null_satz + euro;
    const auto drei_zeilen = [&](const QString &titel, const Summe &summe) {
        if (beschriftung(summe.mwst, summe.vorhanden) == QLatin1String("0.00"))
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

Ergebnis berechnen(Art art, qint64 mandant, const Zeitraum &zeitraum, const Einstellungen &e,
                   const QDateTime &jetzt, qint64 zbon_nr)
{
    Ergebnis r;
    r.art = art;
    r.zeitraum = zeitraum;
    r.zbon_nr = zbon_nr;
    r.gruppen = gruppen_lesen(mandant, zeitraum);
    for (int i = 0; i < abschnittszahl; ++i)
        r.abschnitte[i] = summen(r.gruppen, static_cast<Abschnitt>(i), e.saetze);
    r.verkaeufe_gefunden = r[Abschnitt::Gesamt].gesamt.vorhanden;
    r.text = abschluss_text(r, e, jetzt);
    return r;
}

Ergebnis x_abschluss(qint64 mandant, const Einstellungen &e)
{
    // The lock makes a sale that is being booked finish first; the transaction is rolled back.
    std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
    Public::nummernkreis_sperren(Public::rechnungsnummern(mandant));
    const QDateTime jetzt = uhr::jetzt();
    const std::optional<LetzterZ> letzter = letzter_zbon(mandant);
    Ergebnis r =
        berechnen(Art::X, mandant,
                  seit_letztem_zbon(letzter, letzter_zbon_ohne_marken(mandant), jetzt), e, jetzt);
    r.letzte_zbon_nr = letzter ? letzter->nr : 0;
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

QVector<Kassenzeile> kassenzeilen(const Ergebnis &r, const Saetze &saetze)
{
    const Abschnittssummen &s = r[Abschnitt::Bar];
    const QVector<std::pair<Summe, Kassenzeile>> feste = {
        {s.satz1, {s.satz1.brutto, s.satz1.mwst, satz_zahl(saetze.satz1)}},
        {s.satz2, {s.satz2.brutto, s.satz2.mwst, satz_zahl(saetze.satz2)}},
        {s.satz0, {s.satz0.netto, {}, text::Currency()}},
    };
    QVector<Kassenzeile> zeilen;
    for (const auto &[summe, zeile] : feste)
        if (beschriftung(zeile.einnahme, summe.vorhanden) != QLatin1String("0.00"))
            zeilen << Kassenzeile {zeile.einnahme.rounded(2), zeile.steuer.rounded(2), zeile.satz};
    // Each other rate on a row of its own, so that the cash book holds every cash taking.
    std::map<std::optional<text::Currency>, Summe> andere;
    for (const Gruppe &g : r.gruppen)
        if (zahlungsabschnitt(g.zahlung_art) == Abschnitt::Bar
            && satzteil(g.satz, saetze) == Satzteil::andere)
            dazu(andere[g.satz], g);
    for (const auto &[satz, summe] : andere)
        if (beschriftung(summe.brutto, true) != QLatin1String("0.00"))
            zeilen << Kassenzeile {summe.brutto.rounded(2), summe.mwst.rounded(2), satz};
    return zeilen;
}

namespace {

// The cash-book rows of a Z closing, when the current month of the company's cash book is open,
// each with a voucher number from the core's allocation. Other payment kinds never reach the
// cash.
void kassenbuch_buchen(qint64 mandant, const Ergebnis &r, const Einstellungen &e,
                       const QDateTime &jetzt)
{
    const QString tabelle = QStringLiteral("Kassenbuch") + QString::number(mandant);
    const QString monat = Public::monat_name(jetzt.date().month());
    const QString jahr = QString::number(jetzt.date().year());
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset offen =
        v.Execute(QStringLiteral("SELECT MAX(ID) FROM ") + tabelle
                      + QStringLiteral(" WHERE Monat = ? AND Jahr = ? AND STATUS = 'OFFEN'"),
                  {monat, jahr});
    if (offen.Eof() || offen.Fields(0).Value().toLongLong() <= 0)
        return;
    for (const Kassenzeile &z : kassenzeilen(r, e.saetze)) {
        const Public::Nummer beleg =
            Public::nummer_vergeben(Public::kassenbuchbelegnummern(mandant));
        if (!beleg.ok())
            throw ado::Error(ado::hr::Fail, beleg.meldung, modulname);
        v.Execute(QStringLiteral("INSERT INTO ") + tabelle
                      + QStringLiteral(" (Buchungstag, Beleg_Nr, Geschäftsvorfall, Beleg_Art, "
                                       "Einnahme_in_Kasse, Ausgabe_durch_Kasse, MwST_Satz, "
                                       "Umsatzsteuer, STATUS, Monat, Jahr) VALUES (?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?)"),
                  {jetzt, QString::number(beleg.wert), QStringLiteral("Verkauf Einnahme"),
                   QStringLiteral("Kasseneinnahme"), z.einnahme.toVariant(),
                   text::Currency().toVariant(),
                   z.satz ? z.satz->toVariant() : QVariant(QMetaType(QMetaType::Double)),
                   z.steuer.toVariant(), QStringLiteral("OFFEN"), monat, jahr});
    }
}

} // namespace

ZErgebnis z_abschluss(const ZAuftrag &a)
{
    ZErgebnis z;
    z.meldung =
        QStringLiteral("Es ist ein Fehler beim setzen der Z-BON Marke aufgetreten. Es wurde "
                       "nichts gespeichert. Die genaue Ursache steht im Fehlerprotokoll.");
    QDateTime jetzt;
    try {
        std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
        // Until the commit no sale of the company can be booked: one being booked has finished
        // and is counted here, the next one belongs to the next Z closing.
        const qint64 hoechste = Public::nummernkreis_sperren(Public::rechnungsnummern(a.mandant));
        jetzt = uhr::jetzt();
        const std::optional<LetzterZ> letzter = letzter_zbon(a.mandant);
        const Zeitraum offen =
            seit_letztem_zbon(letzter, letzter_zbon_ohne_marken(a.mandant), jetzt);
        const Public::Nummer nr = Public::nummer_vergeben(Public::zbonnummern(a.mandant));
        if (!nr.ok()) {
            z.meldung = nr.meldung;
            return z;
        }
        // The marks first, then the sums of what was marked: an invoice another workstation's
        // Z closing is marking waits for its commit and is then no longer unmarked.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(fuer_datenbank(QStringLiteral("UPDATE Rechnung SET ZBON_Nr = ? WHERE 1 = 1")
                                 + rechnung_bedingung(a.mandant, offen)),
                  {nr.wert});
        Zeitraum gezaehlt = offen;
        gezaehlt.zaehlung = Zeitraum::Zaehlung::von_zbon;
        gezaehlt.zbon_nr = nr.wert;
        gezaehlt.rechnung_nr_nach = -1;
        gezaehlt.von = {};
        z.ergebnis = berechnen(Art::Z, a.mandant, gezaehlt, a.einstellungen, jetzt, nr.wert);
        z.ergebnis.letzte_zbon_nr = letzter ? letzter->nr : 0;
        if (!z.ergebnis.verkaeufe_gefunden && !a.ohne_verkaeufe) {
            z.stand = ZErgebnis::keine_verkaeufe;
            z.meldung.clear();
            z.ergebnis.zbon_nr = 0;
            return z; // rolled back: no number used, nothing marked
        }
        v.Execute(QStringLiteral("INSERT INTO ZBON%1 (ID, Zeitraum_bis, Rechnung_Nr_bis, "
                                 "Markiert) VALUES (?, ?, ?, 1)")
                      .arg(a.mandant),
                  {nr.wert, jetzt, hoechste});
        if (a.kassenbuch)
            kassenbuch_buchen(a.mandant, z.ergebnis, a.einstellungen, jetzt);
        t->Commit();
        z.stand = ZErgebnis::gespeichert;
        z.meldung.clear();
    } catch (const ado::Error &fehler) {
        protokollieren(fehler, QStringLiteral("Z-BON nicht gespeichert"));
        z.stand = ZErgebnis::fehlgeschlagen;
        return z;
    }
    const QString datei = bon_dateiname(a.ordner, a.mandant, jetzt.date(), z.ergebnis.zbon_nr);
    if (bon_schreiben(datei, z.ergebnis.text))
        z.bon_datei = datei;
    else
        Public::fehler_protokollieren(0, QStringLiteral("Z-BON Datei nicht geschrieben: ") + datei,
                                      modulname);
    return z;
}

} // namespace abschluss
