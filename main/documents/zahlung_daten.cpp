/*
 * Builds the SQL behind the payments window and turns stored values into what it shows. The
 * statement builders return an Abfrage, text plus bound values, and run nothing;
 * zahlungsdetails_lesen is the one function here that opens a connection. The invoice list and its
 * counters share zahlungsliste_auswahl, so a change to its conditions reaches both. Values are
 * bound by position, so a placeholder added to the text needs its value appended at the same
 * point. Tabs, filter boxes and presets are matched by list index, which makes the order of those
 * lists binding.
 */
#include "main/documents/zahlung_daten.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

#include <QDateTime>

namespace belege {

namespace {

QString like_muster(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The filter box over list column i filters this database column ("" for none).
const QStringList &zahlungsliste_filterspalten()
{
    // Same order as the first eight entries of listenspalten. The table columns are named because
    // a WHERE clause cannot use the aliases Re_STATUS, Re_Nr and Datum.
    static const QStringList s = {
        QStringLiteral("Rechnung.ID"),           QStringLiteral("Rechnung.Ku_ID"),
        QStringLiteral("Rechnung.Status"),       QStringLiteral("Rechnung.Rechnung_Nr"),
        QStringLiteral("Kunden.Ku_Nr"),          QStringLiteral("Kunden.Name"),
        QStringLiteral("Kunden.Name_spez_Name"), QStringLiteral("Rechnung.timestamp1"),
    };
    return s;
}

// Runs parallel to the columns selected in zahlungsposten_abfrage; a column inserted in just one
// of the two would shift the later filter boxes.
const QStringList &zahlungsposten_filterspalten()
{
    static const QStringList s = {
        QStringLiteral("ID"),
        QStringLiteral("Menge"),
        QStringLiteral("VPE"),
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

// Caption and status word share an index: caption 3, "Mahnstufe 1", belongs to MAHNUNG_1. A new
// tab needs an entry in both lists and a higher loop limit in zahlungsstatus_anzahl.
const QStringList &zahlungsstatus_tabs()
{
    static const QStringList s = {QStringLiteral("Alle"),        QStringLiteral("Gebucht"),
                                  QStringLiteral("Offen"),       QStringLiteral("Mahnstufe 1"),
                                  QStringLiteral("Mahnstufe 2"), QStringLiteral("storniert")};
    return s;
}

QString zahlungsstatus_von_tab(int tab)
{
    static const QStringList w = {QString(),
                                  QStringLiteral("GEBUCHT"),
                                  QStringLiteral("OFFEN"),
                                  QStringLiteral("MAHNUNG_1"),
                                  QStringLiteral("MAHNUNG_2"),
                                  QStringLiteral("STORNIERT")};
    // An index outside 0 to 5 gives the same empty word as tab 0, so the list is then not limited
    // by payment status.
    return tab >= 0 && tab < w.size() ? w[tab] : QString();
}

namespace {

const QString listenspalten = QStringLiteral(
    "Rechnung.ID, Rechnung.Ku_ID, Rechnung.Status AS Re_STATUS, Rechnung.Rechnung_Nr AS Re_Nr, "
    "Kunden.Ku_Nr, Kunden.Name, Kunden.Name_spez_Name, Rechnung.timestamp1 AS Datum, "
    "Rechnung.Zahlung_datum, Rechnung.Zahlung_Ziel, Rechnung.zahlung_Status");

// The list's statement with `auswahl` as its columns and without its order: the list and its
// counters count the same invoices.
Abfrage zahlungsliste_auswahl(const QString &auswahl, const Zahlungsfilter &f, int mandant)
{
    Abfrage a;
    // Only invoices with lines of this company; the line searches look at those lines.
    QString zeilen = QStringLiteral("SELECT Verkauf.Rechnung_Nr FROM Verkauf WHERE "
                                    "Verkauf.Mandant_ID = ?");
    QVariantList zeilenwerte {mandant};
    // The invoice number is a condition on Rechnung, not on the Verkauf lines, so it is kept apart
    // until the bracket of the subquery is closed.
    QString nummer_bedingung;
    QVariantList nummer_wert;
    if (!f.beleg_text.isEmpty()) {
        if (f.beleg_spalte == QLatin1String("Rechnung Nr.")) {
            nummer_bedingung = QStringLiteral(" AND Rechnung.Rechnung_Nr = ?");
            nummer_wert << nummer_von(f.beleg_text);
        } else if (f.beleg_spalte == QLatin1String("Auftrag Nr.")) {
            zeilen += QStringLiteral(" AND Verkauf.VerkArtikel_Nr LIKE ?");
            zeilenwerte << like_muster(f.beleg_text);
        } else if (f.beleg_spalte == QLatin1String("Artikel Bez.")) {
            zeilen += QStringLiteral(" AND Verkauf.Artikel_Bezeichnung LIKE ?");
            zeilenwerte << like_muster(f.beleg_text);
        }
    }
    a.sql = QStringLiteral("SELECT ") + auswahl
        + QStringLiteral(" FROM Rechnung INNER JOIN Kunden ON Kunden.ID = Rechnung.Ku_ID WHERE "
                         "Rechnung.Mandant_ID = ? AND Rechnung.Rechnung_Nr IN (")
        + zeilen + QLatin1Char(')');
    // The company is bound twice, for the invoice and for its lines. For company 2 and "Kabel"
    // under "Artikel Bez." the values are 2, 2, "%Kabel%", in the order of the three question
    // marks.
    a.werte << mandant << zeilenwerte;
    a.sql += nummer_bedingung;
    a.werte << nummer_wert;

    const QString status = zahlungsstatus_von_tab(f.status_tab);
    // The brackets hold the OR parts together; without them AND would bind tighter and an invoice
    // with a NULL status would slip past the company condition.
    if (status == QLatin1String("OFFEN")) {
        // Nobody booked a payment of an invoice without a payment status: it is open too.
        a.sql += QStringLiteral(" AND (Rechnung.Zahlung_Status = ? OR Rechnung.Zahlung_Status IS "
                                "NULL OR TRIM(Rechnung.Zahlung_Status) = '')");
        a.werte << status;
    } else if (!status.isEmpty()) {
        a.sql += QStringLiteral(" AND Rechnung.Zahlung_Status = ?");
        a.werte << status;
    }
    // The column enters the statement only as one of the offered names.
    if (!f.kunden_text.trimmed().isEmpty() && kunden_suchspalten().contains(f.kunden_spalte)) {
        a.sql += QStringLiteral(" AND Kunden.%1 LIKE ?").arg(f.kunden_spalte);
        a.werte << like_muster(f.kunden_text);
    }
    if (f.zahlungsziel) {
        a.sql += QStringLiteral(" AND Rechnung.Zahlung_Ziel BETWEEN ? AND ?");
        // The last day runs to 23:59:59 so that a due date stored with a time on that day still
        // matches.
        a.werte << QDateTime(f.von, QTime(0, 0)) << QDateTime(f.bis, QTime(23, 59, 59));
    }
    const QStringList &spalten = zahlungsliste_filterspalten();
    // Box i belongs to column i, and surplus boxes are ignored. Trimming decides just whether a
    // box counts; the text is searched as typed. "50" in box 3 adds AND Rechnung.Rechnung_Nr LIKE
    // ? with the value "%50%".
    for (int i = 0; i < f.suchfelder.size() && i < spalten.size(); ++i) {
        if (f.suchfelder[i].trimmed().isEmpty())
            continue;
        a.sql += QStringLiteral(" AND ") + spalten[i] + QStringLiteral(" LIKE ?");
        a.werte << like_muster(f.suchfelder[i]);
    }
    return a;
}

} // namespace

Abfrage zahlungsliste_abfrage(const Zahlungsfilter &f, int mandant)
{
    Abfrage a = zahlungsliste_auswahl(listenspalten, f, mandant);
    // The ID settles the order of invoices with the same timestamp. The sorting is added here
    // because the counters built from the same statement have no use for it.
    a.sql += QStringLiteral(" ORDER BY Rechnung.timestamp1 DESC, Rechnung.ID DESC");
    return a;
}

Abfrage zahlungsstatus_anzahl(const QString &status, int mandant)
{
    Zahlungsfilter f;
    // Turns the status word back into its tab number, starting at 1 since tab 0 has the empty
    // word. A word that matches no tab leaves status_tab at 0, and the count then covers all
    // payment statuses.
    for (int tab = 1; tab < 6; ++tab)
        if (zahlungsstatus_von_tab(tab) == status)
            f.status_tab = tab;
    return zahlungsliste_auswahl(QStringLiteral("COUNT(Rechnung.ID)"), f, mandant);
}

const QStringList &zahlungsziel_vorgaben()
{
    static const QStringList s = {
        QStringLiteral("heute"),
        QStringLiteral("fällig seit   7 Tagen"),
        QStringLiteral("fällig seit 14 Tagen"),
        QStringLiteral("fällig seit über 14 Tagen"),
        QStringLiteral("in den nächsten 7 Tagen"),
        QStringLiteral("in den nächsten 14 Tagen"),
    };
    return s;
}

// Compares the whole text with the presets by position: rewording a preset needs no change here,
// reordering them does. An altered text, even by one space, gives nullopt.
std::optional<Zeitspanne> zahlungsziel_spanne(const QString &vorgabe, const QDate &heute)
{
    const QDate anfang(1900, 1, 1);
    const QStringList &v = zahlungsziel_vorgaben();
    if (vorgabe == v[0])
        return Zeitspanne {heute, heute.addDays(1)};
    if (vorgabe == v[1])
        return Zeitspanne {anfang, heute.addDays(-6)};
    // Today counts as the first day: with heute on 20 March this range ends on 7 March, the one
    // above on 14 March.
    if (vorgabe == v[2])
        return Zeitspanne {anfang, heute.addDays(-13)};
    // More than 14 days overdue: due on the 15th day back or earlier.
    if (vorgabe == v[3])
        return Zeitspanne {anfang, heute.addDays(-15)};
    if (vorgabe == v[4])
        return Zeitspanne {heute, heute.addDays(8)};
    if (vorgabe == v[5])
        return Zeitspanne {heute, heute.addDays(15)};
    return std::nullopt;
}

Abfrage zahlungsposten_abfrage(qint64 nummer, int mandant, const QStringList &suchfelder)
{
    Abfrage a;
    a.sql = QStringLiteral(
        "SELECT ID, Menge, VPE, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, MwSt_Satz, MwSt, "
        "VK_Gesamt_netto AS G_Netto, VK_Gesamt AS G_Brutto, Versandkosten, Beschaffungskosten, "
        "Angebotsgebuehr, Verkaufsprovision, Startpreis, timestamp1 AS Verkauf_Datum FROM Verkauf "
        "WHERE Rechnung_Nr = ? AND Mandant_ID = ?");
    a.werte << nummer << mandant;
    const QStringList &spalten = zahlungsposten_filterspalten();
    for (int i = 0; i < suchfelder.size() && i < spalten.size(); ++i) {
        if (suchfelder[i].trimmed().isEmpty())
            continue;
        a.sql += QStringLiteral(" AND ") + spalten[i] + QStringLiteral(" LIKE ?");
        a.werte << like_muster(suchfelder[i]);
    }
    a.sql += QStringLiteral(" ORDER BY ID");
    return a;
}

QString offener_betrag_text(text::Currency kreditsumme)
{
    // Negates before rounding, so it is the owed amount that is rounded to cents. A credit in the
    // customer's favour, stored as positive, comes out negative.
    return (-kreditsumme).rounded(2).toGermanText(2, false);
}

Zahlungsdetails zahlungsdetails_lesen(qint64 nummer, int mandant)
{
    Zahlungsdetails d;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT Zahlung_Art, Zahlung_gegeben, Kreditsumme, Zahlung_Wechselgeld "
                       "FROM Rechnung WHERE Rechnung_Nr = ? AND Mandant_ID = ?"),
        {nummer, mandant});
    if (rs.Eof())
        return d;
    const auto text = [&](int feld) {
        const QVariant w = rs.Fields(feld).Value();
        return w.isNull() ? QString() : w.toString();
    };
    d.zahlungsart = text(0);
    d.gegeben = text(1);
    const QVariant kredit = rs.Fields(2).Value();
    // NULL and values that Currency cannot take share the else branch: the stored value is then
    // shown as plain text with a decimal comma and without the change of sign.
    if (const auto c = kredit.isNull() ? std::nullopt : text::Currency::fromVariant(kredit))
        d.kredit = offener_betrag_text(*c);
    else
        d.kredit = klartext(kredit).replace(QLatin1Char('.'), QLatin1Char(','));
    d.wechselgeld = text(3);
    return d;
}

std::optional<Zahlungsknoepfe> zahlungsknoepfe(qint64 nummer, const QString &status)
{
    // The number is tested before the status, so without an invoice the buttons go off whatever
    // status is passed in.
    if (nummer == 0)
        return Zahlungsknoepfe {false, false, false, false};
    if (status == QLatin1String("OFFEN") || status == QLatin1String("MAHNUNG_1"))
        return Zahlungsknoepfe {true, true, true, true};
    if (status == QLatin1String("MAHNUNG_2"))
        return Zahlungsknoepfe {true, false, true, true};
    if (status == QLatin1String("GEBUCHT"))
        return Zahlungsknoepfe {false, false, false, true};
    if (status == QLatin1String("STORNIERT"))
        return Zahlungsknoepfe {false, false, false, false};
    return std::nullopt;
}

} // namespace belege
