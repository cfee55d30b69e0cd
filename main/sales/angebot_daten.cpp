/*
 * Reads, changes and converts stored quotes and orders. Both run through the same code: an Ansicht
 * supplies the table, number column and document name that are joined into the SQL. Line changes
 * go through zeilen_buchen, which checks in one booking that the head is open, runs the change's
 * own steps and spreads the recalculated totals over the lines. umwandeln makes a booking of its
 * own, which draws the numbers, closes the head and copies the lines into Verkauf under a new
 * invoice and delivery note. An order moves stock as its lines change, a quote only at its
 * conversion.
 */
#include "main/sales/angebot_daten.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/seriennummern.h"
#include "main/core/bareingang.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/documents/belegzustand.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace angebote {

namespace {

using text::Currency;

// Starts the name under which each booking runs; the kind of change follows, as in
// "angebotauftraege Position löschen".
const QString modul = QStringLiteral("angebotauftraege");

// A number as the database hands it back (MariaDB's decimals may come as text), for the sums the
// window shows.
double dbzahl(const QVariant &wert)
{
    // SUM over no rows gives Null, which has to show as 0.
    if (wert.isNull())
        return 0;
    // Going through text lets a number and a decimal delivered as text take the same path; zahl
    // accepts a comma or a dot.
    return zahl(wert.toString());
}

// An amount, quantity or rate as stored; Null and empty are 0.
Currency geld(const QVariant &wert)
{
    // A value that cannot be read as an amount also ends as 0, so callers cannot tell it from a
    // stored zero.
    return wert.isNull() ? Currency() : Currency::fromVariant(wert).value_or(Currency());
}

// Quantities and rates are calculated as decimals, not as doubles, so that stock and totals do not
// pick up binary rounding.
posten::Dezimal dezimal(const QVariant &wert)
{
    return posten::Dezimal::aus_currency(geld(wert));
}

// The value of a LIKE that asks whether the column contains the text.
QVariant enthaelt(const QString &text)
{
    return QString(QLatin1Char('%') + text + QLatin1Char('%'));
}

QString zahl_deutsch(double wert)
{
    return text::CStr(wert);
}

// Chooses how posten works out the VAT. Single lines and whole documents must be given the same
// choice, or the figures written by an INSERT and those spread by summen_verteilen would follow
// different rules.
bool mwst_auf_gesamtpreis()
{
    return Public::MwSt_Summe_Gesamtpreis_Lagerverkauf != 0;
}

// Tells belegzustand which kind of head a number belongs to; quotes and orders share the table
// angebote_auftraege but have separate number columns.
belegzustand::Art belegart(const Ansicht &a)
{
    return a.auftrag() ? belegzustand::Art::auftrag : belegzustand::Art::angebot;
}

// The figures of a stored line. Its price as set is the gross unit price where it has one, else
// the net one, as the counter sale keeps its lines.
posten::Zeile gespeicherte_zeile(const QVariant &menge, const QVariant &vk,
                                 const QVariant &vk_brutto, const QVariant &satz)
{
    posten::Zeile w;
    w.menge = dezimal(menge);
    const Currency brutto = geld(vk_brutto);
    // With VK 10 and VK_brutto 11.90 the line is priced gross at 11.90 and VK is not used. With
    // VK_brutto 0 or Null it is priced net at 10. A gross price of 0 therefore means "none set".
    w.basis = brutto != Currency() ? posten::Basis::brutto : posten::Basis::netto;
    w.preis = brutto != Currency() ? brutto : geld(vk);
    w.satz = dezimal(satz);
    return w;
}

// The lines' totals and VAT by the sale rule over all lines of the quote or order, stored on
// each line whose figures differ; after every change of its lines, in the change's transaction.
void summen_verteilen(ado::Connection &v, const Ansicht &a, qint64 nummer, qint64 mandant)
{
    // The three lists share one index: entry i of each belongs to the same stored line, and so
    // does entry i of the calculated totals.
    QVector<qint64> ids;
    QVector<posten::Zeile> werte;
    QVector<posten::Summen> gespeichert;
    // All rows are read before the first UPDATE. ORDER BY ID gives the calculation the lines in
    // the same order each time, as umwandeln does too, so amounts that depend on the order come
    // out alike.
    for (ado::Recordset rs =
             v.Execute(QStringLiteral("SELECT ID, Menge, VK, VK_brutto, MwST_Satz, VK_GESAMT, "
                                      "VK_GESAMT_netto, MwST FROM ")
                           + a.tabelle + QStringLiteral(" WHERE ") + a.nummernspalte
                           + QStringLiteral(" = ? AND Mandant_ID = ? ORDER BY ID"),
                       {nummer, mandant});
         !rs.Eof(); rs.MoveNext()) {
        ids << rs.Fields(0).Value().toLongLong();
        werte << gespeicherte_zeile(rs.Fields(1).Value(), rs.Fields(2).Value(),
                                    rs.Fields(3).Value(), rs.Fields(4).Value());
        gespeichert << posten::Summen {geld(rs.Fields(5).Value()), geld(rs.Fields(6).Value()),
                                       geld(rs.Fields(7).Value())};
    }
    // The calculation needs the whole document, since one line's share can depend on the others.
    // After a deletion that left no line the lists are empty and the loop below writes nothing.
    const posten::Belegsummen b = posten::beleg_rechnen(werte, mwst_auf_gesamtpreis());
    for (int i = 0; i < ids.size(); ++i) {
        const posten::Summen &s = b.zeilen.at(i);
        // Compares gross, net and VAT together; one differing figure is enough to write all three
        // again.
        if (s == gespeichert.at(i))
            continue;
        // The ID alone is enough here, because the ids were read with the document number and
        // Mandant_ID as conditions.
        v.Execute(QStringLiteral("UPDATE ") + a.tabelle
                      + QStringLiteral(" SET VK_GESAMT = ?, VK_GESAMT_netto = ?, MwST = ? WHERE "
                                       "ID = ?"),
                  {s.brutto.toVariant(), s.netto.toVariant(), s.mwst.toVariant(), ids.at(i)});
    }
}

// Books `menge` on the article (negative takes it out), in `lager` when the article keeps a row
// for that store, else on its total only; a sale never creates a store row. None when the article
// does not exist or keeps no stock (POS "nein"): nothing is booked then.
std::optional<Currency> artikel_buchen(ado::Connection &v, qint64 artikel_id, const QString &lager,
                                       Currency menge, const QString &geaendert_durch)
{
    // POS is read on the booking's own connection, so the answer belongs to the same transaction
    // as the stock change that follows.
    ado::Recordset pos =
        v.Execute(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"), {artikel_id});
    if (pos.Eof() || pos.Fields(0).Value().toString() == QLatin1String("nein"))
        return std::nullopt;
    // verkauf_abbuchen counts what is sold, so the sign turns round: a `menge` of -3 (three leave)
    // is passed as 3, and a return of 3 as -3. The result is the article's new total, not that of
    // the store.
    return artikel::verkauf_abbuchen(v, static_cast<qint32>(artikel_id), lager, Currency() - menge,
                                     geaendert_durch)
        .gesamt_neu;
}

// The parts of a bundle, each with `menge` times its quantity per bundle, in its main store,
// whatever stock values the parts keep. The notice lists each part.
QString bundle_buchen(ado::Connection &v, qint64 artikel_id, posten::Dezimal menge,
                      const QString &geaendert_durch, bool mit_aenderung)
{
    // Goes down one level only: a part that is itself a bundle is booked as an ordinary article.
    // An article without rows in the assignment table gives an empty notice, so callers need not
    // ask first whether it is a bundle.
    ado::Recordset teile = v.Execute(
        QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, a.Artikel_Bezeichnung, z.Menge, a.Hauptlager "
                       "FROM Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? AND "
                       "a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
        {artikel_id});
    QString hinweis;
    for (; !teile.Eof(); teile.MoveNext()) {
        // The sign of `menge` carries over to the parts: two bundles sold (-2) with three pieces
        // each give -6, and the same two returned give 6.
        const posten::Dezimal q = menge.mal(posten::Dezimal::aus_currency(artikel::buendel_je_menge(
            teile.Fields(2).Value(), artikel_id, teile.Fields(0).Value().toLongLong())));
        const auto neu =
            artikel_buchen(v, teile.Fields(0).Value().toLongLong(),
                           teile.Fields(3).Value().toString(), q.als_currency(), geaendert_durch);
        // A part without kept stock is neither booked nor mentioned, and the remaining parts still
        // get their turn.
        if (!neu)
            continue;
        hinweis += QStringLiteral("Menge des zugehörigen Artikel ")
            + teile.Fields(1).Value().toString()
            + QStringLiteral(" des aktuellen Bundle/Sammel Artikel wurde ebenfalls gebucht");
        // The text shows the change with the sign turned: for a part quantity of -6 it reads
        // "Bestandsänderung um 6". Only the conversion asks for this form.
        if (mit_aenderung)
            hinweis +=
                QStringLiteral(" ( Bestandsänderung um ") + (-q).deutsch() + QStringLiteral(")");
        else
            hinweis += QLatin1Char('.');
        hinweis += QStringLiteral("\rNeuer Bestand: ")
            + posten::Dezimal::aus_currency(*neu).deutsch() + QStringLiteral("\r\r");
    }
    return hinweis;
}

// The article and, for a bundle, its parts; the caller locked them (artikel::artikel_sperren).
QString bestand_mit_bundle(ado::Connection &v, qint64 artikel_id, const QString &lager,
                           posten::Dezimal menge, const QString &durch, const QString &durch_bundle,
                           bool mit_aenderung = false)
{
    // A line without an article has nothing to book; ART_ID is 0 or Null on such lines.
    if (artikel_id <= 0)
        return {};
    // When the article itself keeps no stock, its parts stay untouched as well. An empty result
    // can thus mean "nothing booked" as well as "booked, but not a bundle".
    if (!artikel_buchen(v, artikel_id, lager, menge.als_currency(), durch))
        return {};
    return bundle_buchen(v, artikel_id, menge, durch_bundle, mit_aenderung);
}

// For input refused before a booking starts. Once inside a booking, a refusal has to throw
// Buchungsabbruch instead, so that the steps already done are rolled back.
Ergebnis abgelehnt(const QString &meldung)
{
    Ergebnis e;
    e.meldung = meldung;
    return e;
}

// What a change of the lines tells the user after its booking.
Ergebnis ausgang_von(const Public::Buchungslauf &lauf, const QString &fehlertext)
{
    // An unknown outcome comes first because the change may or may not be stored, so neither
    // success nor the error text would be true. For a failure, a message from the booking itself,
    // such as that of a Buchungsabbruch, goes before the general text with its cause.
    Ergebnis e;
    e.ausgang = lauf.ausgang;
    e.ok = lauf.gespeichert();
    if (lauf.ausgang == Public::Buchungsausgang::unbekannt)
        e.meldung = aenderung_unbekannt_text;
    else if (!e.ok)
        e.meldung = lauf.meldung.isEmpty() ? Public::meldung_mit_ursache(fehlertext, lauf.ursache)
                                           : lauf.meldung;
    return e;
}

// One change of the lines of a quote or order as a booking under a new key: first the head must
// be open (and on MariaDB stays locked), then `schritte`, then the totals of all lines again.
Ergebnis zeilen_buchen(const Ansicht &a, qint64 nummer, qint64 mandant, const QString &was,
                       const QString &fehlertext,
                       const std::function<void(ado::Connection &)> &schritte)
{
    // The key is new on each call, so two equal changes in a row count as two bookings. umwandeln
    // differs here: it takes its key from the caller.
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        Public::buchungsschluessel_neu(), modul + QStringLiteral(" ") + was,
        [&](ado::Connection &v) {
            // Must stay the first step. It refuses a head that is no longer open before any line
            // or stock is touched, and it takes the head before the customer and the articles that
            // `schritte` may go on to lock.
            belegzustand::verlangen(belegzustand::zeilen_aendern(v, belegart(a), nummer, mandant));
            schritte(v);
            // Runs after `schritte` in the same transaction, so the stored totals cannot be
            // committed without the change they belong to.
            summen_verteilen(v, a, nummer, mandant);
            // Names the document the booking concerns; the number goes into the order field or the
            // quote field, never both.
            Public::Buchungsbeleg beleg;
            beleg.mandant = mandant;
            (a.auftrag() ? beleg.auftrag_nr : beleg.angebot_nr) = nummer;
            return beleg;
        });
    return ausgang_von(lauf, fehlertext);
}

} // namespace

// Accepts just the two known names and gives none for anything else. This matters because the
// values of an Ansicht become table and column names in SQL text, where no parameter can stand in
// for them.
std::optional<Ansicht> ansicht_aus(const QString &combo_art)
{
    if (combo_art == QLatin1String("Angebote"))
        return Ansicht {combo_art, QStringLiteral("Angebot_Nr"), QStringLiteral("Angebot")};
    if (combo_art == QLatin1String("Auftraege"))
        return Ansicht {combo_art, QStringLiteral("Auftrag_Nr"), QStringLiteral("Auftrag")};
    return std::nullopt;
}

namespace {
// "Dieses Angebot", "Dieser Auftrag".
QString dieses(const Ansicht &a)
{
    // Auftrag is masculine and Angebot neuter in German, hence the two endings.
    return (a.auftrag() ? QStringLiteral("Dieser ") : QStringLiteral("Dieses ")) + a.belegart;
}
} // namespace

// For a head that has already been converted; schon_umgewandelt_text is the longer form that also
// gives the invoice and delivery note numbers.
QString bereits_umgewandelt_text(const Ansicht &a)
{
    return dieses(a)
        + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt und kann nicht mehr "
                         "geändert werden.");
}

QString ohne_positionen_text(const Ansicht &a)
{
    return dieses(a)
        + QStringLiteral(" hat keine Positionen und kann nicht in einen Verkauf umgewandelt "
                         "werden.");
}

// --- Numbers ---------------------------------------------------------------------------------

double zahl(const QString &text)
{
    // "12,5" becomes "12.5" and reads as 12.5. All commas turn into dots, so the text must come
    // without thousands separators: "1.234,50" would carry two dots.
    return text::Val(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

// --- The head list ---------------------------------------------------------------------------

QString kopfliste_sql(const Ansicht &a, const Listenfilter &f, qint64 mandant, QVariantList &werte)
{
    // The names a customer search may use. The chosen one is joined into the statement, so it has
    // to be on this list; only the search text is bound as a parameter.
    static const QStringList kundenspalten = {
        QStringLiteral("Name"),  QStringLiteral("Name2"), QStringLiteral("Name_spez_Name"),
        QStringLiteral("Ku_Nr"), QStringLiteral("Ort"),   QStringLiteral("E_Mail"),
        QStringLiteral("ID")};
    // Maps the names offered for the line search to real columns. "Verk_Art-AUFTRAG_NR" is the one
    // entry whose column is called differently.
    static const QHash<QString, QString> postenspalten = {
        {QStringLiteral("Angebot_Nr"), QStringLiteral("Angebot_Nr")},
        {QStringLiteral("Auftrag_Nr"), QStringLiteral("Auftrag_Nr")},
        {QStringLiteral("Verk_Art-AUFTRAG_NR"), QStringLiteral("VerkArtikel_Nr")},
        {QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Artikel_Bezeichnung")},
    };
    const QString nr = a.nummernspalte;
    // The source of each column of the head list, in the order of the SELECT below, so that entry
    // i of spaltenfilter meets column i. A change to one needs the same change in the other, and
    // kopf_spalten must not exceed the eight entries here.
    const QStringList quellen = {QStringLiteral("h.ID"),
                                 QStringLiteral("h.Ku_ID"),
                                 QStringLiteral("h.Status"),
                                 QStringLiteral("h.") + nr,
                                 QStringLiteral("k.Ku_NR"),
                                 QStringLiteral("k.Name"),
                                 QStringLiteral("k.Name_spez_Name"),
                                 QStringLiteral("h.timestamp1")};

    // The join with the lines gives a head once per line, and DISTINCT folds these into one row.
    // It also means that a head without lines does not appear in the list.
    QString sql = QStringLiteral("SELECT DISTINCT h.ID AS ID, h.Ku_ID AS Ku_ID, h.Status AS "
                                 "Status, h.")
        + nr + QStringLiteral(" AS ") + nr
        + QStringLiteral(", k.Ku_NR AS Ku_Nr, k.Name AS Name, k.Name_spez_Name AS "
                         "Name_spez_Name, h.timestamp1 AS Datum FROM angebote_auftraege h, "
                         "Kunden k, ")
        + a.tabelle + QStringLiteral(" p WHERE k.ID = h.Ku_ID AND p.") + nr
        + QStringLiteral(" = h.") + nr
        + QStringLiteral(" AND h.Mandant_ID = ? AND p.Mandant_ID = ?");
    // Values are added in the order of the question marks. Each condition below therefore has to
    // append its text and its values together, or later parameters would shift.
    werte = {mandant, mandant};
    // Tab 1 shows open heads, tab 2 the finished ones; any other number adds no condition and
    // shows both.
    if (f.status_tab == 1 || f.status_tab == 2) {
        sql += QStringLiteral(" AND h.Status = ?");
        werte << (f.status_tab == 1 ? status_erstellt : status_fertig);
    }
    if (!f.kunden_text.trimmed().isEmpty()) {
        // An empty statement is the sign for an unknown search column. `werte` may already hold
        // entries then, so the caller has to check the text before running anything.
        if (!kundenspalten.contains(f.kunden_spalte))
            return {};
        sql += QStringLiteral(" AND k.") + f.kunden_spalte + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.kunden_text);
    }
    if (!f.posten_text.trimmed().isEmpty()) {
        const auto spalte = postenspalten.constFind(f.posten_spalte);
        // Same refusal as for the customer column, rather than a list that silently ignores the
        // search.
        if (spalte == postenspalten.constEnd())
            return {};
        sql += QStringLiteral(" AND p.") + *spalte + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.posten_text);
    }
    // The period applies to the sale date of the lines, not to the head's own date. A head appears
    // as soon as one of its lines falls between the two days, both included.
    if (f.datum) {
        sql += QStringLiteral(" AND p.Verkauf_Datum BETWEEN ? AND ?");
        werte << f.von << f.bis;
    }
    // Stops at the shorter of the two, so a filter list with fewer entries than columns is fine.
    // Filled filters are joined by AND with each other and with the searches above.
    for (int i = 0; i < kopf_spalten && i < f.spaltenfilter.size(); ++i) {
        if (f.spaltenfilter[i].trimmed().isEmpty())
            continue;
        sql += QStringLiteral(" AND ") + quellen[i] + QStringLiteral(" LIKE ?");
        werte << enthaelt(f.spaltenfilter[i]);
    }
    // Datum is the alias of h.timestamp1, so the newest heads come first.
    return sql + QStringLiteral(" ORDER BY Datum DESC");
}

Offene offene_lesen(ado::Connection &v, const Ansicht &a, qint64 mandant)
{
    Offene o;
    const QString nr = a.nummernspalte;
    // Counts heads without looking at their lines. An open head with no lines is in this count but
    // adds nothing to the sums below.
    ado::Recordset anzahl =
        v.Execute(QStringLiteral("SELECT COUNT(*) FROM angebote_auftraege WHERE Status = ? AND ")
                      + nr + QStringLiteral(" > 0 AND Mandant_ID = ?"),
                  {status_erstellt, mandant});
    if (!anzahl.Eof())
        o.anzahl = anzahl.Fields(0).Value().toLongLong();
    // Both tables are limited to the Mandant_ID, since the join runs over the document number
    // alone and would otherwise also match lines of another Mandant_ID with the same number.
    ado::Recordset summen = v.Execute(
        QStringLiteral("SELECT SUM(p.VK_GESAMT), SUM(p.VK_GESAMT_netto) FROM angebote_auftraege "
                       "h, ")
            + a.tabelle + QStringLiteral(" p WHERE p.") + nr + QStringLiteral(" = h.") + nr
            + QStringLiteral(" AND h.") + nr
            + QStringLiteral(" > 0 AND h.Status = ? AND h.Mandant_ID = ? AND p.Mandant_ID = ?"),
        {status_erstellt, mandant, mandant});
    if (!summen.Eof()) {
        // German, as every sum of the window shows it.
        if (const auto b = text::Currency::fromVariant(summen.Fields(0).Value()))
            o.brutto = b->toGermanText(2, false);
        if (const auto n = text::Currency::fromVariant(summen.Fields(1).Value()))
            o.netto = n->toGermanText(2, false);
    }
    return o;
}

// --- The lines -------------------------------------------------------------------------------

const QStringList &posten_feldnamen()
{
    // The order is fixed: it decides the columns of posten_sql, and the index of a line filter
    // refers to it. A new field in the middle moves the filters behind it.
    static const QStringList namen = {
        QStringLiteral("ID"),
        QStringLiteral("Kunde_ID"),
        QStringLiteral("Mandant_ID"),
        QStringLiteral("Mitarbeiter_ID"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("VerkArtikel_Nr"),
        QStringLiteral("ART_ID"),
        QStringLiteral("Lagerort"),
        QStringLiteral("#NR#"), // the view's number column
        QStringLiteral("EAN"),
        QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("Menge"),
        QStringLiteral("VK_netto"),
        QStringLiteral("VK_brutto"),
        QStringLiteral("VK_Gesamt_brutto"),
        QStringLiteral("VK_GESAMT_netto"),
        QStringLiteral("EK"),
        QStringLiteral("MwST_Satz"),
        QStringLiteral("MwST"),
        QStringLiteral("Rechnung_Nr"),
        QStringLiteral("Lieferschein_Nr"),
        QStringLiteral("Verkauf_Datum"),
        QStringLiteral("Verkauf_Zeit"),
        QStringLiteral("Arbeitsplatz"),
        QStringLiteral("Verkauf_Art"),
        QStringLiteral("Angebotsgebuehr"),
        QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Versandkosten"),
        QStringLiteral("Beschaffungskosten"),
        QStringLiteral("Startpreis"),
        QStringLiteral("EINZELNE_SN"),
        QStringLiteral("Datum"), // timestamp1, under a heading the user reads
    };
    return namen;
}

// Translates a heading of the line list into the stored column: "VK_netto" gives "VK", and a name
// with no entry here comes back unchanged. spaltenart compares against the result, so it expects
// stored names.
QString tabellenspalte(const QString &feldname)
{
    if (feldname == QLatin1String("VK_netto"))
        return QStringLiteral("VK");
    if (feldname == QLatin1String("VK_Gesamt_brutto"))
        return QStringLiteral("VK_GESAMT");
    if (feldname == QLatin1String("Datum"))
        return QStringLiteral("timestamp1");
    return feldname;
}

// Builds the line list of one document. `werte` is replaced, not extended, and afterwards holds
// the number, the Mandant_ID and one value per filled filter.
QString posten_sql(const Ansicht &a, qint64 nummer, qint64 mandant, const QStringList &filter,
                   QVariantList &werte)
{
    QStringList spalten;
    for (const QString &feld : posten_feldnamen()) {
        // "#NR#" stands for Angebot_Nr or Auftrag_Nr, depending on the table, so one field list
        // serves both.
        const QString name = feld == QLatin1String("#NR#") ? a.nummernspalte : feld;
        const QString quelle = tabellenspalte(name);
        spalten << (quelle == name ? name : quelle + QStringLiteral(" AS ") + name);
    }
    QString sql = QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + a.tabelle + QStringLiteral(" WHERE ") + a.nummernspalte
        + QStringLiteral(" = ? AND Mandant_ID = ?");
    werte = {nummer, mandant};
    // Starts at 1, so a filter on the first column, ID, is ignored. Like the head list, it ends
    // with the shorter of the two counts.
    for (int i = 1; i < posten_spalten && i < filter.size(); ++i) {
        if (filter[i].trimmed().isEmpty())
            continue;
        const QString feld = posten_feldnamen()[i];
        // The condition needs the stored column, because WHERE cannot refer to an alias of the
        // SELECT list: a filter on "VK_netto" has to ask for VK.
        sql += QStringLiteral(" AND ")
            + (feld == QLatin1String("#NR#") ? a.nummernspalte : tabellenspalte(feld))
            + QStringLiteral(" LIKE ?");
        werte << enthaelt(filter[i]);
    }
    return sql + QStringLiteral(" ORDER BY ID");
}

QString summe_text(const QVariant &summe)
{
    // A sum over no lines is Null and gets this fixed text; zahl reads it back as 0 when
    // bonuspunkte receives it.
    if (summe.isNull())
        return QStringLiteral("0.00");
    QString t = zahl_deutsch(dbzahl(summe));
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    // Fills up to two decimals: "12,5" has one digit after the comma and becomes "12,50". Longer
    // fractions stay as they are, nothing is rounded here.
    if (komma >= 0 && t.size() - komma - 1 < 2)
        t += QLatin1Char('0');
    // A whole number such as "12" has no comma and becomes "12,00".
    if (!t.isEmpty() && komma < 0)
        t += QStringLiteral(",00");
    return t;
}

Postensummen postensummen(ado::Connection &v, const Ansicht &a, qint64 nummer, qint64 mandant)
{
    Postensummen s;
    // An aggregate without GROUP BY gives one row even when no line matches; the sums in it are
    // then Null and the count is 0.
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto), "
                                                 "SUM(MwST), COUNT(ID) FROM ")
                                      + a.tabelle + QStringLiteral(" WHERE ") + a.nummernspalte
                                      + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                  {nummer, mandant});
    if (rs.Eof())
        return s;
    s.brutto = summe_text(rs.Fields(0).Value());
    s.netto = summe_text(rs.Fields(1).Value());
    s.mwst = summe_text(rs.Fields(2).Value());
    if (!rs.Fields(3).Value().isNull())
        s.anzahl = QString::number(rs.Fields(3).Value().toLongLong());
    return s;
}

// Turns the displayed gross sum into points: "123,40" with a divisor of "10" gives 12,34. The
// fraction is still shown here; umwandeln keeps only the whole points.
std::optional<QString> bonuspunkte(const QString &brutto_summe, const QString &schalter,
                                   const QString &teiler)
{
    // None means that no points are to be shown, which differs from a result of 0 for a document
    // without value.
    if (zahl(schalter) != 1)
        return std::nullopt;
    const double d = zahl(teiler);
    // Also covers a divisor setting that is empty, and avoids the division by zero.
    if (d == 0)
        return std::nullopt;
    // The label shows the sum in German ("123,40"); "0.00" stands for no lines.
    return zahl_deutsch(zahl(brutto_summe) / d);
}

// --- Stock -----------------------------------------------------------------------------------

bool bestandspflege()
{
    // Only the value 1 switches stock keeping on. Adding, changing and deleting lines do not ask
    // this themselves: they follow the flag their caller passes. The conversion of a quote does
    // ask it.
    return zahl(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                         QStringLiteral("Bestandspflege_Lagerverkauf")))
        == 1;
}

// True when stock keeping is on and the article does not opt out. Only the word "nein" in POS opts
// out; any other content counts as kept, in line with the test in artikel_buchen.
bool bestand_gepflegt(qint64 artikel_id)
{
    if (artikel_id <= 0 || !bestandspflege())
        return false;
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"),
                                     {artikel_id})
        != QLatin1String("nein");
}

// The stored text may carry a decimal comma, so it is turned into a dot before reading. Text that
// cannot be read gives 0, so 0 alone does not prove that the article exists.
Currency artikelbestand(qint64 artikel_id)
{
    return Currency::fromText(
               Public::komma_zu_punkt(Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {artikel_id})))
        .value_or(Currency());
}

// Takes no booking connection, so the status may have changed by the time a booking starts. The
// binding check is the one on the head inside zeilen_buchen and umwandeln.
QString kopfstatus(const Ansicht &a, qint64 nummer, qint64 mandant)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM angebote_auftraege WHERE ")
                                         + a.nummernspalte
                                         + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                     {nummer, mandant});
}

// Text that is not a number counts as 0 lines, as toLongLong gives 0 for it.
qint64 zeilen_zaehlen(const Ansicht &a, qint64 nummer, qint64 mandant)
{
    return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(ID) FROM ") + a.tabelle
                                         + QStringLiteral(" WHERE ") + a.nummernspalte
                                         + QStringLiteral(" = ? AND Mandant_ID = ?"),
                                     {nummer, mandant})
        .toLongLong();
}

// --- A new line ------------------------------------------------------------------------------

Ergebnis zeile_einfuegen(const NeueZeile &n)
{
    const artikelsuche::Angebotszeile &z = n.zeile;
    const posten::Zeile &w = z.zeile;
    // Zero and negative quantities are refused before the booking begins. The stock step below
    // relies on it: it negates the quantity to take goods out, so a negative one would put goods
    // in.
    if (!(w.menge > posten::Dezimal()))
        return abgelehnt(menge_ungueltig_text);
    QString bundle;
    Ergebnis e = zeilen_buchen(
        n.ansicht, n.nummer, n.mandant, QStringLiteral("Position hinzufügen"),
        nicht_gespeichert_text, [&](ado::Connection &v) {
            // Cleared at the start of the steps, so that if they ran a second time no notice from
            // the first run could remain.
            bundle.clear();
            // Totals of this line taken alone, enough for a complete row. summen_verteilen follows
            // in the same booking and replaces them where the calculation over all lines gives
            // something else.
            const posten::Summen s = w.summen(mwst_auf_gesamtpreis());
            // Columns and values must stay in the same order. Rechnung_Nr and Lieferschein_Nr are
            // 0 because the line belongs to no invoice yet; the conversion puts the real numbers
            // on the Verkauf rows. The time is built from hour, minute and second to drop the
            // milliseconds, and the workstation name is cut to 15 characters.
            v.Execute(
                QStringLiteral("INSERT INTO ") + n.ansicht.tabelle + QStringLiteral(" (")
                    + n.ansicht.nummernspalte
                    + QStringLiteral(
                        ", Menge, EAN, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, VK, "
                        "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwST, Angebotsgebuehr, "
                        "Verkaufsprovision, Versandkosten, Beschaffungskosten, Startpreis, "
                        "Kunde_ID, Rechnung_Nr, Lieferschein_Nr, Verkauf_Datum, Verkauf_Zeit, "
                        "Verkauf_Art, Mandant_ID, Mitarbeiter_ID, Arbeitsplatz, ART_ID, "
                        "EINZELNE_SN, Lagerort, EK, Einheit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {n.nummer,
                 w.menge.als_currency().toVariant(),
                 z.EAN,
                 z.Artikel_Nr,
                 QString(),
                 z.Artikel_Bezeichnung,
                 w.einzel_netto().toVariant(),
                 w.einzel_brutto().toVariant(),
                 s.brutto.toVariant(),
                 s.netto.toVariant(),
                 w.satz.als_currency().toVariant(),
                 s.mwst.toVariant(),
                 z.Angebotsgebuehr.toVariant(),
                 z.Verkaufsprovision.toVariant(),
                 z.Versandkosten.toVariant(),
                 z.Beschaffungskosten.toVariant(),
                 0,
                 n.kunde,
                 0,
                 0,
                 z.zeitpunkt.date(),
                 QTime(z.zeitpunkt.time().hour(), z.zeitpunkt.time().minute(),
                       z.zeitpunkt.time().second()),
                 QStringLiteral("Lagerverkauf"),
                 n.mandant,
                 z.Mitarbeiter_ID,
                 z.Arbeitsplatz.left(15),
                 w.artikel_id,
                 w.seriennummer,
                 w.lager,
                 z.EK.toVariant(),
                 z.Einheit});
            // The customer before the articles: the lock order of every booking.
            if (n.preisgruppe_merken && n.kunde > 1) {
                // "AUTO" is no group of its own, so the customer's regular Preisgruppe is stored
                // as the one last used. Any other text is read as a number, "3" as group 3.
                if (n.preisgruppe == QLatin1String("AUTO"))
                    v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
                                             "Preisgruppe WHERE ID = ?"),
                              {n.kunde});
                else
                    v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
                                             "? WHERE ID = ?"),
                              {static_cast<qint64>(zahl(n.preisgruppe)), n.kunde});
            }
            // A quote leaves stock alone until it is converted. For an order the article is locked
            // before its stock is read and written.
            if (n.bestand_buchen && n.ansicht.auftrag() && w.artikel_id > 0) {
                artikel::artikel_sperren(v, {w.artikel_id});
                const QString nr = QString::number(n.nummer);
                // The negated quantity takes the goods out: a line of 4 books -4 on the article,
                // and -4 times the quantity per bundle on each part.
                bundle = bestand_mit_bundle(
                    v, w.artikel_id, w.lager, -w.menge,
                    QStringLiteral("Auftrag-Bearbeitung-Neu_Artikel") + nr,
                    QStringLiteral("Auftrag-Bearbeitung-Neu_Artikel_Bundle ") + nr);
                // The number leaves with the goods (a number gone meanwhile stops the line).
                if (!w.seriennummer.isEmpty())
                    artikel::seriennummern_verkaufen(
                        v, {{static_cast<qint32>(w.artikel_id), w.seriennummer}});
            }
        });
    if (e.ok)
        e.bundle_hinweis = bundle;
    return e;
}

// --- A changed cell --------------------------------------------------------------------------

Spaltenart spaltenart(const QString &spalte, const Ansicht &a)
{
    // Columns the user may not overwrite: references to other records, details of the sale, and
    // totals that summen_verteilen would calculate again anyway.
    static const QStringList fest = {QStringLiteral("Rechnung_Nr"),
                                     QStringLiteral("Lieferschein_Nr"),
                                     QStringLiteral("Verkauf_Datum"),
                                     QStringLiteral("Verkauf_Zeit"),
                                     QStringLiteral("Arbeitsplatz"),
                                     QStringLiteral("MwST"),
                                     QStringLiteral("VK_GESAMT"),
                                     QStringLiteral("VK_GESAMT_netto"),
                                     QStringLiteral("ID"),
                                     QStringLiteral("Kunde_ID"),
                                     QStringLiteral("Mandant_ID"),
                                     QStringLiteral("Mitarbeiter_ID"),
                                     QStringLiteral("ART_ID"),
                                     QStringLiteral("Datum")};
    // Input for these is parsed as a number before it is stored. The names are those of the table,
    // so the net price is "VK" here, not "VK_netto".
    static const QStringList zahlen = {QStringLiteral("Menge"),
                                       QStringLiteral("VK"),
                                       QStringLiteral("VK_brutto"),
                                       QStringLiteral("MwST_Satz"),
                                       QStringLiteral("Angebotsgebuehr"),
                                       QStringLiteral("Verkaufsprovision"),
                                       QStringLiteral("Versandkosten"),
                                       QStringLiteral("Beschaffungskosten"),
                                       QStringLiteral("EK"),
                                       QStringLiteral("Startpreis")};
    // Both number columns are caught whatever the view, ahead of the other tests, so that a
    // document number gets its own answer instead of passing as text.
    if (spalte == QLatin1String("Angebot_Nr") || spalte == QLatin1String("Auftrag_Nr")
        || spalte == a.nummernspalte)
        return Spaltenart::nummer;
    // Only a column of the line list: the name is joined into the statement.
    const bool bekannt =
        std::any_of(posten_feldnamen().cbegin(), posten_feldnamen().cend(),
                    [&](const QString &feld) { return tabellenspalte(feld) == spalte; });
    // An unknown name is treated like a fixed column. "VK_netto" ends here too, since it is a
    // heading and not a stored name.
    if (fest.contains(spalte) || !bekannt)
        return Spaltenart::unveraenderlich;
    if (zahlen.contains(spalte))
        return Spaltenart::zahl;
    return Spaltenart::text;
}

// Changes one cell of a stored line. The new value is checked first; inside the booking the line
// is read again, so the calculation starts from the stored figures and not from those on the
// screen. A change of quantity, price or rate writes all four basic figures, other columns just
// themselves.
Ergebnis zelle_aendern(const Zellaenderung &c)
{
    const Spaltenart art = spaltenart(c.spalte, c.ansicht);
    // The column name goes into the UPDATE text below, so nothing may pass this point that
    // spaltenart has not recognised as a changeable column.
    if (art == Spaltenart::unveraenderlich || art == Spaltenart::nummer)
        return abgelehnt(speicherfehler_text);
    std::optional<Currency> neu;
    if (art == Spaltenart::zahl) {
        neu = eingabe::zahl_lesen(c.wert);
        if (!neu)
            return abgelehnt(eingabe::zahlenfeld_meldung(c.spalte, c.wert));
        // Only the quantity has to be above 0 here; a price or a fee of 0 is accepted. To take
        // goods off the document completely, the line is deleted.
        if (c.spalte == QLatin1String("Menge") && !(*neu > Currency()))
            return abgelehnt(menge_ungueltig_text);
    }
    bool gefunden = false;
    QString bundle;
    Ergebnis e = zeilen_buchen(
        c.ansicht, c.nummer, c.mandant, QStringLiteral("Position ändern"), speicherfehler_text,
        [&](ado::Connection &v) {
            bundle.clear();
            // Asks for the number and the Mandant_ID besides the ID, so a line that was deleted or
            // belongs to another document is not found. The later UPDATE statements can then rely
            // on the ID alone.
            ado::Recordset zeile = v.Execute(
                QStringLiteral("SELECT Menge, VK, VK_brutto, MwST_Satz, ART_ID, Lagerort FROM ")
                    + c.ansicht.tabelle + QStringLiteral(" WHERE ID = ? AND ")
                    + c.ansicht.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?"),
                {c.zeile_id, c.nummer, c.mandant});
            gefunden = !zeile.Eof();
            if (!gefunden)
                throw Public::Buchungsabbruch {speicherfehler_text};
            posten::Zeile w = gespeicherte_zeile(zeile.Fields(0).Value(), zeile.Fields(1).Value(),
                                                 zeile.Fields(2).Value(), zeile.Fields(3).Value());
            // Kept apart from `w`, which holds the gross price when the line has one; a change of
            // the rate needs the stored net price.
            const Currency netto_vorher = geld(zeile.Fields(1).Value());
            const qint64 artikel_id = zeile.Fields(4).Value().toLongLong();
            const QString lager = zeile.Fields(5).Value().toString();
            if (art == Spaltenart::text) {
                v.Execute(QStringLiteral("UPDATE ") + c.ansicht.tabelle + QStringLiteral(" SET ")
                              + c.spalte + QStringLiteral(" = ? WHERE ID = ?"),
                          {c.wert, c.zeile_id});
                // Leaves only these steps, not the booking: zeilen_buchen still goes through the
                // totals, which find nothing to write if no figure has changed.
                return;
            }
            if (c.spalte == QLatin1String("Menge")) {
                const posten::Dezimal menge = posten::Dezimal::aus_currency(*neu);
                // Books only the difference between the old and the new quantity, in the store
                // noted on the line. From 5 to 8 gives -3, so three more leave; from 5 to 2 gives
                // 3, which go back. The parts of a bundle follow by the same difference.
                if (c.bestand_buchen && c.ansicht.auftrag() && artikel_id > 0) {
                    artikel::artikel_sperren(v, {artikel_id});
                    const QString nr = QString::number(c.nummer);
                    bundle = bestand_mit_bundle(
                        v, artikel_id, lager,
                        posten::Dezimal::zehntausendstel(w.menge.wert() - menge.wert()),
                        QStringLiteral("Auftrag-Bearbeitung-Menge-Aenderung ") + nr,
                        QStringLiteral("Auftrag-Bearbeitung-Menge-Aenderung_Bundle ") + nr);
                }
                w.menge = menge;
            } else if (c.spalte == QLatin1String("VK")) {
                // The price just entered becomes the leading one, and the gross unit price is
                // derived from it in the UPDATE at the end.
                w.basis = posten::Basis::netto;
                w.preis = *neu;
            } else if (c.spalte == QLatin1String("VK_brutto")) {
                // The reverse of the case above: the gross price leads and the net one is derived.
                w.basis = posten::Basis::brutto;
                w.preis = *neu;
            } else if (c.spalte == QLatin1String("MwST_Satz")) {
                // The net unit price stays; the gross one follows the new rate.
                w.basis = posten::Basis::netto;
                // Example: VK 100 and a rate changed from 19 to 7 keep 100 net, while the gross
                // unit price goes from 119 to 107. Without the switch to net, a line with a stored
                // gross price would hold that one and change the net price.
                w.preis = netto_vorher;
                w.satz = posten::Dezimal::aus_currency(*neu);
            } else {
                // The remaining number columns, such as fees or EK, play no part in the line's
                // price, so just the one column is written.
                v.Execute(QStringLiteral("UPDATE ") + c.ansicht.tabelle + QStringLiteral(" SET ")
                              + c.spalte + QStringLiteral(" = ? WHERE ID = ?"),
                          {neu->toVariant(), c.zeile_id});
                return;
            }
            // Net price, gross price, quantity and rate are written together, so the two prices
            // always match the stored rate. The line's totals follow in summen_verteilen.
            v.Execute(QStringLiteral("UPDATE ") + c.ansicht.tabelle
                          + QStringLiteral(" SET Menge = ?, VK = ?, VK_brutto = ?, MwST_Satz = ? "
                                           "WHERE ID = ?"),
                      {w.menge.als_currency().toVariant(), w.einzel_netto().toVariant(),
                       w.einzel_brutto().toVariant(), w.satz.als_currency().toVariant(),
                       c.zeile_id});
        });
    if (e.ok)
        e.bundle_hinweis = bundle;
    return e;
}

// --- Deleting --------------------------------------------------------------------------------

Ergebnis zeilen_loeschen(const Loeschung &l)
{
    const Ansicht &a = l.ansicht;
    // Shared by the statements below, which therefore all need the number and the Mandant_ID as
    // their last two parameters, in this order.
    const QString bedingung = a.nummernspalte + QStringLiteral(" = ? AND Mandant_ID = ?");
    QString bundle;
    Ergebnis e = zeilen_buchen(
        a, l.nummer, l.mandant, QStringLiteral("Position löschen"), nicht_gespeichert_text,
        [&](ado::Connection &v) {
            bundle.clear();
            // An ID above 0 deletes that one line; otherwise all lines of the document go.
            if (l.zeile_id > 0) {
                // Article, quantity, store and serial number have to be read before the DELETE,
                // because the return to stock needs them.
                ado::Recordset zeile =
                    v.Execute(QStringLiteral("SELECT ART_ID, Menge, Lagerort, EINZELNE_SN FROM ")
                                  + a.tabelle + QStringLiteral(" WHERE ID = ? AND ") + bedingung,
                              {l.zeile_id, l.nummer, l.mandant});
                if (zeile.Eof())
                    throw Public::Buchungsabbruch {nicht_gespeichert_text};
                const qint64 artikel_id = zeile.Fields(0).Value().toLongLong();
                // Only an order has taken goods out, so only an order can give them back. The
                // stored quantity is booked as a positive number, for the parts of a bundle too.
                if (l.bestand_zurueck && a.auftrag() && artikel_id > 0) {
                    artikel::artikel_sperren(v, {artikel_id});
                    const QString nr = QString::number(l.nummer);
                    bundle = bestand_mit_bundle(
                        v, artikel_id, zeile.Fields(2).Value().toString(),
                        dezimal(zeile.Fields(1).Value()),
                        QStringLiteral("Auftrag-Bearbeitung-Artikel_loeschen ") + nr,
                        QStringLiteral("Auftrag-Bearbeitung-Artikel_loeschen_Bundle ") + nr);
                    // The goods go back, and with them the number the order took.
                    const QString sn = zeile.Fields(3).Value().toString();
                    if (!sn.isEmpty())
                        artikel::seriennummer_zurueckgeben(v, static_cast<qint32>(artikel_id), sn);
                }
                // The line was found above under this document number and Mandant_ID, so its ID is
                // enough.
                v.Execute(QStringLiteral("DELETE FROM ") + a.tabelle
                              + QStringLiteral(" WHERE ID = ?"),
                          {l.zeile_id});
            } else {
                v.Execute(QStringLiteral("DELETE FROM ") + a.tabelle + QStringLiteral(" WHERE ")
                              + bedingung,
                          {l.nummer, l.mandant});
            }
            // Counted after the deletion. If the head goes as well, the totals that zeilen_buchen
            // works out next find no lines and write nothing.
            ado::Recordset rest = v.Execute(QStringLiteral("SELECT COUNT(ID) FROM ") + a.tabelle
                                                + QStringLiteral(" WHERE ") + bedingung,
                                            {l.nummer, l.mandant});
            // The head goes with its last line.
            if (!rest.Eof() && rest.Fields(0).Value().toLongLong() == 0)
                v.Execute(QStringLiteral("DELETE FROM angebote_auftraege WHERE ") + bedingung,
                          {l.nummer, l.mandant});
        });
    if (e.ok)
        e.bundle_hinweis = bundle;
    return e;
}

// Speaks of "Das Angebot" in fixed words, which fits because umwandeln refuses a missing serial
// number for quotes only.
QString sn_vergeben_text(const QString &sn)
{
    return QStringLiteral("Seriennummer %1 ist nicht mehr im Bestand. Das Angebot wurde nicht in "
                          "einen Verkauf umgewandelt; es wurde nichts gespeichert.")
        .arg(sn);
}

// Shown when the booking reports that its key was used before; the two numbers are those of the
// sale made then.
QString schon_umgewandelt_text(const Ansicht &a, qint64 nummer, qint64 rechnung_nr,
                               qint64 lieferschein_nr)
{
    return belegzustand::bezeichnung(belegart(a), nummer)
        + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt: Rechnung Nr. %1, "
                         "Lieferschein Nr. %2. Es wurde nichts noch einmal gebucht.")
              .arg(rechnung_nr)
              .arg(lieferschein_nr);
}

QString umwandlung_unbekannt_text(const Ansicht &a, qint64 nummer)
{
    QString beleg = belegzustand::bezeichnung(belegart(a), nummer);
    // The designation stands in the middle of a sentence here, so its first letter becomes small.
    // The text must not be empty, as its first character is accessed directly.
    beleg[0] = beleg[0].toLower();
    return QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob ")
        + beleg
        + QStringLiteral(" in einen Verkauf umgewandelt wurde, ließ sich nicht feststellen. Bitte "
                         "prüfen Sie die Verbindung und wandeln Sie ")
        + (a.auftrag() ? QStringLiteral("ihn") : QStringLiteral("es"))
        + QStringLiteral(" danach erneut um: eine bereits gespeicherte Umwandlung wird dabei "
                         "nicht noch einmal gebucht.");
}

// --- The conversion --------------------------------------------------------------------------

namespace {

// The 21 columns a sale line takes from the quote's line, in this order.
const QString umwandlungsspalten = QStringLiteral(
    "Menge, EAN, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
    "VK_GESAMT_netto, MwST_Satz, MwST, Angebotsgebuehr, Verkaufsprovision, Versandkosten, "
    "Beschaffungskosten, Startpreis, ART_ID, EINZELNE_SN, Lagerort, EK, Einheit");
// Positions in umwandlungsspalten, counted from 0. They are used both to read the quote's row and
// to replace values before the INSERT, so a column added to or moved in the list needs new numbers
// here, u_Anzahl included.
enum Umwandlungsspalte {
    u_Menge = 0,
    u_VK = 5,
    u_VK_brutto = 6,
    u_VK_GESAMT = 7,
    u_VK_GESAMT_netto = 8,
    u_MwST_Satz = 9,
    u_MwST = 10,
    u_ART_ID = 16,
    u_EINZELNE_SN = 17,
    u_Lagerort = 18,
    u_Anzahl = 21,
};

} // namespace

// Turns a quote or order into a sale: head, invoice, delivery note, sale lines, stock, serial
// numbers and cash receipt in one booking, so a refusal at any step leaves nothing behind. The key
// comes from the caller, so a repeat under the same key can be reported as already booked, with
// the numbers of the first run.
Umwandlungsergebnis umwandeln(const Umwandlung &u)
{
    const Ansicht &a = u.ansicht;
    // An empty field means no points and must not fail as an unreadable number.
    const QString bonus_text =
        u.bonuspunkte.trimmed().isEmpty() ? QStringLiteral("0") : u.bonuspunkte;
    // Checked before the booking, so that a typing error costs no invoice number and takes no
    // lock.
    const auto bonus = eingabe::zahl_lesen(bonus_text);
    if (!bonus) {
        Umwandlungsergebnis r;
        r.meldung = eingabe::zahlenfeld_meldung(QStringLiteral("Bonuspunkte"), u.bonuspunkte);
        return r;
    }
    // Whole points only: a part of a point is not given ("12,7" gives 12).
    const qint64 punkte = bonus->tenThousandths() / Currency::Scale;
    QString bundle;
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        u.schluessel, modul + QStringLiteral(" Umwandlung"), [&](ado::Connection &v) {
            // Needed because the notices of the lines are appended below: a second run of the
            // steps would otherwise repeat the first one's text.
            bundle.clear();
            // The numbers first, in the core's order (invoice before delivery note); a refusal
            // below rolls them back.
            Public::Buchungsbeleg beleg;
            beleg.mandant = u.mandant;
            beleg.kunde = u.kunde;
            beleg.rechnung_nr = Public::nummer_ziehen(Public::rechnungsnummern(u.mandant));
            beleg.lieferschein_nr = Public::nummer_ziehen(Public::lieferscheinnummern(u.mandant));
            (a.auftrag() ? beleg.auftrag_nr : beleg.angebot_nr) = u.nummer;
            // Only an open head becomes "FERTIG": a second conversion is refused.
            belegzustand::verlangen(belegzustand::wechseln(v, belegart(a), u.nummer, u.mandant,
                                                           belegzustand::Wechsel::umwandeln));

            // The three lists grow together, one entry per line, and the totals use the same
            // index. `artikel` gets a 0 for a line without an article, and the same id twice when
            // two lines sell the same article.
            QVector<QVariantList> zeilen;
            QVector<posten::Zeile> werte;
            QVector<qint64> artikel;
            for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT ") + umwandlungsspalten
                                                   + QStringLiteral(" FROM ") + a.tabelle
                                                   + QStringLiteral(" WHERE ") + a.nummernspalte
                                                   + QStringLiteral(" = ? AND Mandant_ID = ? "
                                                                    "ORDER BY ID"),
                                               {u.nummer, u.mandant});
                 !rs.Eof(); rs.MoveNext()) {
                QVariantList z;
                for (int i = 0; i < u_Anzahl; ++i)
                    z << rs.Fields(i).Value();
                // Only the figures are needed for the totals; the full row stays in `z`, so that
                // columns not used in the calculation reach the sale unchanged.
                posten::Zeile w = gespeicherte_zeile(z.at(u_Menge), z.at(u_VK), z.at(u_VK_brutto),
                                                     z.at(u_MwST_Satz));
                w.artikel_id = z.at(u_ART_ID).isNull() ? 0 : z.at(u_ART_ID).toLongLong();
                w.lager = z.at(u_Lagerort).toString();
                w.seriennummer = z.at(u_EINZELNE_SN).toString();
                zeilen << z;
                werte << w;
                artikel << w.artikel_id;
            }
            // Invoice number and head status have already been touched at this point; throwing
            // undoes both.
            if (zeilen.isEmpty())
                throw Public::Buchungsabbruch {ohne_positionen_text(a)};
            // Calculated from the basic figures again instead of copying the stored totals, so the
            // sale follows the VAT setting in force now.
            const posten::Belegsummen summen = posten::beleg_rechnen(werte, mwst_auf_gesamtpreis());

            // One moment for the invoice, the delivery note, the sale lines and the cash receipt,
            // so that a conversion around midnight does not carry two dates.
            const QDateTime jetzt = uhr::jetzt();
            const QTime zeit(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second());
            // The payment target is today's date whether or not the sale is paid; only status and
            // payment date depend on `bezahlt`.
            v.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, "
                                     "Rechnung_Nr, Rechnung_Datum, Zahlung_Status, Zahlung_Datum, "
                                     "Zahlung_ZIEL, Zahlung_Art, Bonuspunkte) VALUES (?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?)"),
                      {u.kunde, u.mandant, status_erstellt, beleg.rechnung_nr, jetzt,
                       u.bezahlt ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN"),
                       // Not paid yet: no date rather than a made-up one.
                       u.bezahlt ? QVariant(jetzt.date()) : QVariant(), jetzt.date(), u.zahlung_art,
                       punkte});
            v.Execute(QStringLiteral("INSERT INTO Lieferschein (Ku_ID, Mandant_ID, "
                                     "Lieferschein_Nr, Status, Rechnung_Nr, Lieferschein_Datum) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {u.kunde, u.mandant, beleg.lieferschein_nr, status_erstellt,
                       beleg.rechnung_nr, jetzt});

            // Before the first write of an article: stock, serial numbers.
            artikel::artikel_sperren(v, artikel);
            // An order took its goods out when its lines were entered, so booking them here would
            // take them twice. Only a quote still has to, and only where stock is kept.
            const bool buchen = !a.auftrag() && bestandspflege();
            const QString belege = QStringLiteral("ReNr.") + QString::number(beleg.rechnung_nr)
                + QStringLiteral(" LsNr.") + QString::number(beleg.lieferschein_nr);
            for (int i = 0; i < zeilen.size(); ++i) {
                // A copy, so the changes below apply to the sale line and the list read from the
                // quote or order stays as it was.
                QVariantList z = zeilen.at(i);
                const posten::Zeile &w = werte.at(i);
                // A line priced net gets its gross unit price, which the invoice prints.
                if (geld(z.at(u_VK_brutto)) == Currency())
                    z[u_VK_brutto] = w.einzel_brutto().toVariant();
                // These three must come from the same calculation over all lines, or the lines of
                // the invoice might not add up to its total.
                z[u_VK_GESAMT] = summen.zeilen.at(i).brutto.toVariant();
                z[u_VK_GESAMT_netto] = summen.zeilen.at(i).netto.toVariant();
                z[u_MwST] = summen.zeilen.at(i).mwst.toVariant();
                // Nine more values follow the 21 copied ones, in the order of the columns named
                // after umwandlungsspalten in the INSERT; together they fill its 30 places.
                z << u.kunde << beleg.rechnung_nr << beleg.lieferschein_nr << jetzt.date() << zeit
                  << QStringLiteral("Lagerverkauf") << u.mandant << u.mitarbeiter
                  << u.arbeitsplatz.left(15);
                v.Execute(
                    QStringLiteral("INSERT INTO Verkauf (") + umwandlungsspalten
                        + QStringLiteral(", Kunde_ID, Rechnung_Nr, Lieferschein_Nr, "
                                         "Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, Mandant_ID, "
                                         "Mitarbeiter_ID, Arbeitsplatz) VALUES (?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?)"),
                    z);
                // Each line appends its own notice, since several bundles can be sold at once. The
                // invoice and delivery note numbers in the reason link the stock change to its
                // sale.
                if (buchen && w.artikel_id > 0)
                    bundle += bestand_mit_bundle(
                        v, w.artikel_id, w.lager, -w.menge,
                        QStringLiteral("Angebot->Rechnung ") + belege,
                        QStringLiteral("Angebot->Rechnung_Bundle ") + belege, true);
                // A quote keeps its numbers in stock until now; an order took them when it was
                // booked.
                if (!w.seriennummer.isEmpty()
                    && !artikel::seriennummer_nehmen(v, static_cast<qint32>(w.artikel_id),
                                                     w.seriennummer)
                    && !a.auftrag())
                    throw Public::Buchungsabbruch {sn_vergeben_text(w.seriennummer)};
            }
            // Cash taken now: the cash book gets it through its receipt.
            if (u.bezahlt && u.zahlung_art == QLatin1String("BAR"))
                bareingang::buchen(v, u.mandant, beleg.rechnung_nr,
                                   bareingang::anteile(v, u.mandant, beleg.rechnung_nr),
                                   bareingang::anlass_verkauf, jetzt);
            // The numbers travel back through lauf.beleg, from which the result is filled below.
            return beleg;
        });

    Umwandlungsergebnis e;
    e.ausgang = lauf.ausgang;
    e.ok = lauf.gespeichert();
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        // Bundle notices are shown only if this very run booked; when the sale already existed, no
        // stock has moved now.
        e.bundle_hinweis = bundle;
        break;
    case Public::Buchungsausgang::schon_gebucht:
        e.meldung =
            schon_umgewandelt_text(a, u.nummer, lauf.beleg.rechnung_nr, lauf.beleg.lieferschein_nr);
        break;
    case Public::Buchungsausgang::nicht_gebucht:
        e.meldung = lauf.meldung.isEmpty()
            ? Public::meldung_mit_ursache(umwandlungsfehler_text, lauf.ursache)
            : lauf.meldung;
        break;
    case Public::Buchungsausgang::unbekannt:
        // The connection broke while saving, so the text asks the user to try again rather than
        // claiming success or failure.
        e.meldung = umwandlung_unbekannt_text(a, u.nummer);
        break;
    }
    // Taken from lauf.beleg instead of from variables of the steps, so an earlier conversion
    // reported as already booked yields its own numbers here.
    if (e.ok) {
        e.rechnung_nr = lauf.beleg.rechnung_nr;
        e.lieferschein_nr = lauf.beleg.lieferschein_nr;
    }
    return e;
}

} // namespace angebote
