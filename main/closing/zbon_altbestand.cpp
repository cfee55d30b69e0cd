/*
 * Marks the old Z closings company by company and then books leftover cash as receipts.
 * altbestand_uebernehmen first brings the tables up to date on a plain connection, then sends
 * zbons_markieren for each company and finally bareingang_nachtragen through ausfuehren, which
 * gives each its own posting run. The order matters: the receipts go to invoices whose ZBON_Nr is
 * still empty, so the closings must have claimed theirs before. The first failing step ends the
 * run with false, while the companies finished before it stay marked.
 */
#include "main/closing/zbon_altbestand.h"

#include "main/closing/abschluss_berechnung.h"
#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegzustand.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"

#include <QRegularExpression>

namespace abschluss {

namespace {

const QString modul = QStringLiteral("Datenbank_Update");

// The companies that have a Z closing table, with its columns made current (outside any
// transaction: on MariaDB a column added inside one would commit it).
QVector<qint64> mandanten_mit_zbon(ado::Connection &v)
{
    // Anchored at both ends: ZBON12 gives company 12, while a name such as zbon12_alt is passed
    // over. Case is ignored because servers report table names in different case.
    static const QRegularExpression name(QStringLiteral("^zbon(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QVector<qint64> mandanten;
    for (const QString &tabelle : v.engine().tables()) {
        const QRegularExpressionMatch m = name.match(tabelle);
        if (!m.hasMatch())
            continue;
        const qint64 mandant = m.captured(1).toLongLong();
        // The company's definitions may cover several tables; just the one named like the table
        // found is checked.
        for (const schema::Tabelle &t : pruef_DB_Abschluss::tabellen(int(mandant)))
            if (t.name.compare(tabelle, Qt::CaseInsensitive) == 0)
                schema::tabelle_pruefen(v, t);
        mandanten << mandant;
    }
    return mandanten;
}

// Runs the steps in one posting run with an empty receipt. Every outcome other than gebucht is
// logged with the text in was as its prefix and becomes false.
bool ausfuehren(const QString &was, const std::function<void(ado::Connection &)> &schritte)
{
    const Public::Buchungslauf l = Public::buchung_ausfuehren({}, modul, [&](ado::Connection &v) {
        schritte(v);
        return Public::Buchungsbeleg {};
    });
    if (l.ausgang == Public::Buchungsausgang::gebucht)
        return true;
    Public::fehler_protokollieren(l.fehler.number,
                                  was + QStringLiteral(": ") + l.fehler.description, modul);
    return false;
}

// The unmarked Z closings of the company, oldest first, each counting what it counted.
void zbons_markieren(ado::Connection &v, qint64 mandant)
{
    struct Alt
    {
        qint64 nr;
        std::optional<qint64> bis_nummer;
        QDateTime bis_zeit;
    };
    // The rows are read to the end before the first UPDATE, so the updates cannot change the set
    // being walked.
    QVector<Alt> alte;
    // By position: the time column has had other names on MySQL.
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT ID, ZBON, Zeitraum_bis, Rechnung_Nr_bis FROM ZBON%1 WHERE "
                            "Markiert IS NULL OR Markiert <> 1 ORDER BY ID")
                 .arg(mandant));
         !rs.Eof(); rs.MoveNext()) {
        Alt a;
        a.nr = rs.Fields(0).Value().toLongLong();
        // Zeitraum_bis is the preferred bound; the closing's own time in the second column steps
        // in when it is empty or unreadable.
        const QDateTime bis = rs.Fields(2).Value().toDateTime();
        a.bis_zeit = bis.isValid() ? bis : rs.Fields(1).Value().toDateTime();
        if (const QVariant n = rs.Fields(3).Value(); !n.isNull())
            a.bis_nummer = n.toLongLong();
        alte << a;
    }
    // The order by ID matters: a closing up to invoice 100 must run before one up to invoice 150,
    // because the second bound covers the first hundred too.
    for (const Alt &a : alte) {
        // A row with neither bound cannot tell what it counted: it takes nothing, and the next
        // closing reports what is left.
        if (a.bis_nummer || a.bis_zeit.isValid())
            belegzustand::zaehlen(v, mandant, a.nr, a.bis_nummer, a.bis_zeit);
        // Rows without a bound are marked as well, otherwise every later run would find them
        // again.
        v.Execute(QStringLiteral("UPDATE ZBON%1 SET Markiert = 1 WHERE ID = ?").arg(mandant),
                  {a.nr});
    }
}

// The cash of invoices no Z closing counted that an older version would have booked with the
// next one, as receipts.
void bareingang_nachtragen(ado::Connection &v)
{
    struct Offen
    {
        qint64 mandant, nr;
        QString anlass;
        QDateTime zeit;
    };
    QVector<Offen> offen;
    // NULL needs its own test, since Status <> 'STORNIERT' is not true for an empty Status. NOT
    // EXISTS leaves out invoices that already have receipts, so a repeated run books nothing
    // twice.
    for (ado::Recordset rs = v.Execute(QStringLiteral(
             "SELECT Mandant_ID, Rechnung_Nr, Zahlung_Art, Zahlung_Status, Zahlung_Datum, "
             "Rechnung_Datum FROM Rechnung WHERE ZBON_Nr IS NULL AND ((Zahlung_Status = "
             "'GEBUCHT' AND (Status IS NULL OR Status <> 'STORNIERT')) OR (Zahlung_Status = "
             "'STORNIERT' AND Status = 'ERSTELLT')) AND NOT EXISTS (SELECT Bareingang.ID FROM "
             "Bareingang WHERE Bareingang.Mandant_ID = Rechnung.Mandant_ID AND "
             "Bareingang.Rechnung_Nr = Rechnung.Rechnung_Nr) ORDER BY Mandant_ID, Rechnung_Nr"));
         !rs.Eof(); rs.MoveNext()) {
        if (zahlungsabschnitt(rs.Fields(2).Value()) != Abschnitt::Bar)
            continue;
        Offen o;
        o.mandant = rs.Fields(0).Value().toLongLong();
        o.nr = rs.Fields(1).Value().toLongLong();
        o.anlass = rs.Fields(3).Value().toString().trimmed() == QLatin1String("STORNIERT")
            ? bareingang::anlass_storno
            : bareingang::anlass_verkauf;
        // The payment date wins, then the invoice date; the current time is the last resort, so a
        // receipt gets a valid time.
        for (int spalte : {4, 5})
            if (!o.zeit.isValid())
                o.zeit = rs.Fields(spalte).Value().toDateTime();
        if (!o.zeit.isValid())
            o.zeit = uhr::jetzt();
        offen << o;
    }
    // Booked after the reading is done, because the query above looks at the same receipts table.
    for (const Offen &o : offen)
        bareingang::buchen(v, o.mandant, o.nr, bareingang::anteile(v, o.mandant, o.nr), o.anlass,
                           o.zeit);
}

} // namespace

bool altbestand_uebernehmen()
{
    QVector<qint64> mandanten;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        mandanten = mandanten_mit_zbon(v);
        for (const schema::Tabelle &t : pruef_DB_Rechnung::tabellen())
            if (t.name == QLatin1String("Bareingang"))
                schema::tabelle_pruefen(v, t);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(
            fehler.number, QStringLiteral("Z-BONs älterer Versionen: ") + fehler.description,
            modul);
        return false;
    }
    for (const qint64 m : mandanten)
        if (!ausfuehren(
                QStringLiteral("Z-BONs älterer Versionen von Mandant %1 nicht gezählt").arg(m),
                [m](ado::Connection &v) { zbons_markieren(v, m); }))
            return false;
    return ausfuehren(QStringLiteral("Bareingänge älterer Versionen nicht nachgetragen"),
                      bareingang_nachtragen);
}

} // namespace abschluss
