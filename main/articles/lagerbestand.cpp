/*
 * Reads and books the stock of articles, which is held twice: as a total in Artikel.Bestand and,
 * for articles that use stores, as rows in Artikel_Lager. Sales, bundle parts, imports and the
 * store save all end in bestand_relativ_buchen, which moves the store row and the total by a
 * difference and logs the change. It writes in several steps on the caller's connection, so it
 * belongs inside a transaction. An article without store rows counts as lying in one implied
 * store, and reading and booking use the same rule for it. The last part remembers prices and
 * price groups per customer.
 */
#include "main/articles/lagerbestand.h"

#include "main/articles/artikelliste.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/kundenpreise.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/scanner_empfang.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "platform/ado/engine.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QMap>

namespace artikel {

namespace {

const QString cr = QStringLiteral("\r");

// The largest stock the columns hold (DECIMAL(12,4)).
constexpr text::Currency groesster_bestand = text::Currency::fromTenThousandths(999999999999);

std::optional<qint32> gespeicherte_id(const QString &artikel_id)
{
    // Zero, a negative number and a value that CLng cannot convert all count as an article that is
    // not saved yet, so callers need just one test.
    const auto id = text::CLng(text::Val(artikel_id));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

text::Currency zahl_oder_null(const QVariant &wert)
{
    // A NULL column, or a SUM over nothing but NULLs, becomes 0 here, so the calculations that
    // follow need no case for it.
    return text::Currency::fromVariant(wert).value_or(text::Currency());
}

// A value as the change question shows what it read: "." as decimal point, "0" for none.
QString gelesen_text(text::Currency wert)
{
    return wert.toText();
}

ado::Recordset abfragen(const QString &sql, const QVariantList &werte)
{
    // Takes no connection, so the readers built on it are meant for use outside a booking. Code
    // inside a booking reads through its own `v`, where it sees what that transaction has written
    // and can lock rows.
    Abfrage a;
    a.art = aktuelle_datenbankart();
    a.sql = sql;
    a.werte = werte;
    return a.oeffnen();
}

// The article's stored total; 0 for none.
text::Currency gespeicherter_bestand(qint32 artikel_id)
{
    ado::Recordset g =
        abfragen(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {artikel_id});
    return g.Eof() ? text::Currency() : zahl_oder_null(g.Fields(0).Value());
}

// The article as a question about it names it; "" when it is gone.
QString benannt(qint32 artikel_id)
{
    ado::Recordset a =
        abfragen(QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung FROM Artikel WHERE ID = ?"),
                 {artikel_id});
    return a.Eof()
        ? QString()
        : Public::artikel_benennen(a.Fields(0).Value().toString(), a.Fields(1).Value().toString());
}

// " " and the article's name, for the text that names it after "Artikel".
QString nach_artikel(const QString &artikel)
{
    // The space belongs to the name, so a text about a deleted article reads "Artikel (ID:7)"
    // without a double gap.
    return artikel.isEmpty() ? QString() : QLatin1Char(' ') + artikel;
}

void warnen(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, lager_fehler_titel);
}

} // namespace

// Makes a SELECT lock the rows it reads until the transaction ends. The clause is appended at the
// very end, so `sql` must be a complete statement, with its WHERE, and without a closing
// semicolon.
QString gesperrt(ado::Connection &v, QString sql)
{
    // The Access kind holds the file's write lock since the transaction began.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        sql += QStringLiteral(" FOR UPDATE");
    return sql;
}

std::optional<text::Currency> bestandszahl(const QString &text)
{
    // An empty box is no stock at all, as the store list shows it.
    if (text.trimmed().isEmpty())
        return text::Currency();
    // No value means that the text is not a number. Callers must keep that apart from 0: the store
    // save refuses such a text, while an empty box is saved as 0.
    return eingabe::gezeigte_zahl_lesen(text);
}

QVector<Lagerzeile> lagerzeilen(qint32 artikel_id)
{
    QVector<Lagerzeile> zeilen;
    ado::Recordset r = abfragen(
        QStringLiteral("SELECT Artikel_ID, Lager, Bestand_Lager, Mindest_Bestand_Lager, "
                       "timestamp1 FROM Artikel_Lager WHERE Artikel_ID = ? ORDER BY Lager"),
        {artikel_id});
    const auto text = [&r](int i) {
        // All fields become display text here, so the rows are for showing. Calculations read the
        // columns again as Currency.
        return forms::RecordSource::displayText(r.Fields(i).Value());
    };
    for (; !r.Eof(); r.MoveNext())
        zeilen << Lagerzeile {text(0), text(1), text(2), text(3), text(4)};
    return zeilen;
}

std::optional<Lagersummen> lager_summen(qint32 artikel_id)
{
    ado::Recordset r = abfragen(QStringLiteral("SELECT SUM(Bestand_Lager), "
                                               "SUM(Mindest_Bestand_Lager), COUNT(*) FROM "
                                               "Artikel_Lager WHERE Artikel_ID = ?"),
                                {artikel_id});
    // SUM over no rows still returns one row, holding NULL. The count is what tells an article
    // without stores (no value) from one whose stores add up to 0.
    if (r.Eof() || r.Fields(2).Value().toLongLong() == 0)
        return std::nullopt;
    return Lagersummen {zahl_oder_null(r.Fields(0).Value()), zahl_oder_null(r.Fields(1).Value())};
}

// --- The counter sale's check ----------------------------------------------------------------

QString verfuegbarkeit_text(const QString &artikel, const QString &lager, double bestand,
                            double mindest)
{
    // The shortfall is passed on as stock minus minimum and so shows as a negative number: stock
    // -1 with minimum 2 gives "-3".
    QString t = QStringLiteral("Im ausgewählten Lager [") + lager
        + QStringLiteral("] ist der ausgewählte Artikel") + nach_artikel(artikel)
        + QStringLiteral(" nicht mehr verfügbar (derzeitiger Bestand: ") + text::CStr(bestand)
        + QStringLiteral(")!");
    // A minimum of 0 is none: nothing to undercut.
    if (mindest > 0 && mindest > bestand)
        t += QStringLiteral(" Der Mindest Bestand wird dabei um ") + text::CStr(bestand - mindest)
            + QStringLiteral(" unterschritten! ");
    return t + cr + cr + QStringLiteral("Trotzdem fortfahren?");
}

QString mindestbestand_text(const QString &artikel_id, const QString &artikel, const QString &lager,
                            double differenz)
{
    // `differenz` is stock minus minimum, as the caller computes it: stock 3 with minimum 5 is
    // shown as "-2".
    return QStringLiteral("Für den aktuellen Artikel") + nach_artikel(artikel)
        + QStringLiteral(" (ID:") + artikel_id + QStringLiteral(") wird im AUSGEWÄHLTEM LAGER [")
        + lager + QStringLiteral("] der Mindest Bestand um ") + text::CStr(differenz)
        + QStringLiteral(" unterschritten!") + cr + cr + QStringLiteral("Trotzdem fortfahren?");
}

// Returns whether the sale may go on. It asks the user at most one question, reads without a lock
// and changes nothing, so the stock can still move before the sale is booked.
bool lager_bestand_pruefen(const QString &artikel_id, const QString &lager)
{
    const auto id = text::CLng(text::Val(artikel_id));
    // Without an article number there is nothing to check, and the sale goes on.
    if (!id || *id == 0)
        return true;
    ado::Recordset r = abfragen(QStringLiteral("SELECT Artikel_ID, Bestand_Lager, "
                                               "Mindest_Bestand_Lager FROM Artikel_Lager WHERE "
                                               "Artikel_ID = ? AND Lager = ?"),
                                {*id, lager});
    // An article with no row in this store passes without a question, even when it has a total or
    // rows in other stores.
    if (r.Eof())
        return true;
    // An empty stock or minimum counts as 0.
    const double bestand = zahl_oder_null(r.Fields(1).Value()).toDouble();
    const double mindest = zahl_oder_null(r.Fields(2).Value()).toDouble();
    QString frage;
    // A negative stock is tested first because its text also covers the minimum; the second text
    // is for a stock of 0 or more below its minimum. Stock 0 with minimum 0 raises no question,
    // stock 3 with minimum 5 raises the second one.
    if (bestand < 0)
        frage = verfuegbarkeit_text(benannt(*id), lager, bestand, mindest);
    else if (mindest > bestand)
        frage = mindestbestand_text(forms::RecordSource::displayText(r.Fields(0).Value()),
                                    benannt(*id), lager, bestand - mindest);
    // The dialog opens only when there is a question; any answer but Yes stops the sale.
    return frage.isEmpty() || forms::MsgBox(frage, forms::vbYesNo) == forms::vbYes;
}

// --- Booking ---------------------------------------------------------------------------------

void bereich_pruefen(text::Currency bestand)
{
    // The limit is 99,999,999.9999 in either direction. By the time the total is checked, the
    // store row may already be written, so the caller's transaction has to undo it when this
    // throws.
    if (bestand > groesster_bestand || bestand < -groesster_bestand)
        throw ado::Error(
            ado::hr::MultipleStep,
            QStringLiteral("Der neue Bestand %1 ist zu groß.").arg(bestand.toGermanText(4, true)));
}

// Moves the stock by `a.menge` (negative to take out) instead of setting it, so movements booked
// by others in the meantime are kept. With a store, its row and the total move together; with an
// empty `lager`, the total alone. `a.mindest`, when given, replaces the store's minimum. The
// result holds the values before and after.
Relativbuchung bestand_relativ_buchen(ado::Connection &v, const Relativbuchung_angaben &a)
{
    Relativbuchung b;
    // The article row is locked before any store row. Bookings of the same article therefore wait
    // for each other here, and the old values read below stay true until the transaction ends.
    ado::Recordset artikel = v.Execute(
        gesperrt(v, QStringLiteral("SELECT Bestand, Hauptlager FROM Artikel WHERE ID = ?")),
        {a.artikel_id});
    if (artikel.Eof())
        throw ado::Error(ado::hr::MultipleStep,
                         QStringLiteral("Der Artikel ist nicht mehr gespeichert; vermutlich wurde "
                                        "er inzwischen an einem anderen Arbeitsplatz gelöscht."));
    b.gesamt_alt = zahl_oder_null(artikel.Fields(0).Value());

    // Starts as the plain quantity and is corrected below if several rows of the store move.
    text::Currency gesamt_aenderung = a.menge;
    if (!a.lager.isEmpty()) {
        // Kept in a variable because the same locked read may have to run a second time.
        const QString lager_sql = gesperrt(v,
                                           QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager "
                                                          "WHERE Artikel_ID = ? AND Lager = ?"));
        ado::Recordset lager = v.Execute(lager_sql, {a.artikel_id, a.lager});
        // The first store row of an article that kept its stock as a total only: that stock
        // becomes the row of the store it lay in first, so the rows add up to the total.
        if (lager.Eof() && b.gesamt_alt != text::Currency()
            && v.Execute(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ?"),
                         {a.artikel_id})
                    .Fields(0)
                    .Value()
                    .toLongLong()
                == 0) {
            // Example: total 10, no rows, main store "Lager 1", and +3 is booked into "Lager 2".
            // This adds "Lager 1" with 10, the code below adds "Lager 2" with 3, and the total
            // becomes 13. Without this row, the stores would add up to 3 against a total of 13.
            v.Execute(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                     "Mindest_Bestand_Lager) VALUES (?, ?, ?, 0)"),
                      {implizites_lager(artikel.Fields(1).Value().toString()), a.artikel_id,
                       b.gesamt_alt.toVariant()});
            // The row just added may be the very store being booked. Reading again finds it, so it
            // is updated (10 + 3 = 13) instead of getting a second row.
            lager = v.Execute(lager_sql, {a.artikel_id, a.lager});
        }
        if (lager.Eof()) {
            // A new row starts from nothing, so the quantity itself is its stock and is what must
            // fit the column. The row is added for a quantity of 0 as well, which lets a save
            // store just a minimum.
            bereich_pruefen(a.menge);
            v.Execute(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                     "Mindest_Bestand_Lager) VALUES (?, ?, ?, ?)"),
                      {a.lager, a.artikel_id, a.menge.toVariant(),
                       a.mindest.value_or(text::Currency()).toVariant()});
        } else {
            // Two rows for one store (older data) both move, and the total with both.
            b.lager_alt = zahl_oder_null(lager.Fields(0).Value());
            bereich_pruefen(b.lager_alt + a.menge);
            // The UPDATE below hits all rows of this article and store. With two rows and a
            // quantity of 2 the stores gain 4 together, so the total must gain 4 too.
            gesamt_aenderung = a.menge * static_cast<qint64>(lager.RecordCount());
            // A given minimum is written even when the quantity is 0. Without one, a quantity of 0
            // leaves the row untouched.
            if (a.mindest)
                v.Execute(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = Bestand_Lager "
                                         "+ ?, Mindest_Bestand_Lager = ? WHERE Artikel_ID = ? AND "
                                         "Lager = ?"),
                          {a.menge.toVariant(), a.mindest->toVariant(), a.artikel_id, a.lager});
            else if (a.menge != text::Currency())
                v.Execute(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = Bestand_Lager "
                                         "+ ? WHERE Artikel_ID = ? AND Lager = ?"),
                          {a.menge.toVariant(), a.artikel_id, a.lager});
        }
        // For a store whose row was just added the old stock is still 0, so the new one equals the
        // quantity.
        b.lager_neu = b.lager_alt + a.menge;
    }

    b.gesamt_neu = b.gesamt_alt + gesamt_aenderung;
    // With no change the article row is not written, and the new total stays equal to the old one.
    if (gesamt_aenderung != text::Currency()) {
        bereich_pruefen(b.gesamt_neu);
        // An empty stock counts as 0, as it was read.
        v.Execute(
            QStringLiteral("UPDATE Artikel SET Bestand = COALESCE(Bestand, 0) + ? WHERE ID = ?"),
            {gesamt_aenderung.toVariant(), a.artikel_id});
    }

    // The log's quantity is the movement of the store when one was booked, otherwise that of the
    // total.
    const text::Currency gebucht = a.lager.isEmpty() ? gesamt_aenderung : b.lager_neu - b.lager_alt;
    // The setting can switch the log off for ordinary bookings; `protokoll_immer` overrides it, as
    // the store save does.
    const bool protokoll =
        a.protokoll_immer || Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren != 1;
    // A save that changes just the minimum moves nothing and leaves no log entry.
    if (gebucht != text::Currency() && protokoll) {
        const QVariant lager_alt = b.lager_alt.toVariant();
        const QVariant lager_neu = b.lager_neu.toVariant();
        // Bestand_alt and Bestand_neu are the article's totals, the two Ziellager values those of
        // the store. The texts are cut to fixed lengths before they are stored.
        v.Execute(
            QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                           "Best_Buchung_Menge, Bestand_neu, Ziellager, "
                           "Bestand_alt_Ziellager, Bestand_neu_Ziellager, Mitarbeiter, "
                           "geaendert_durch, Bemerkung) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {a.artikel_id, b.gesamt_alt.toVariant(), gebucht.toVariant(), b.gesamt_neu.toVariant(),
             a.lager.left(30), lager_alt, lager_neu, Hauptfenster::lbl_Mitarbeiter_Name.left(30),
             a.geaendert_durch.left(45), a.bemerkung.left(40)});
    }
    return b;
}

// The store in which a stock kept as a total only is taken to lie. lager_bestand_lesen and
// bestand_relativ_buchen must both use this rule, or the stock shown before the first store
// booking would turn up in another store after it.
QString implizites_lager(const QString &hauptlager)
{
    const QString lager = hauptlager.trimmed();
    return lager.isEmpty() ? QStringLiteral("Lager 1") : lager;
}

text::Currency lager_bestand_lesen(qint32 artikel_id, const QString &lager)
{
    ado::Recordset l = abfragen(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                               "Artikel_ID = ? AND Lager = ?"),
                                {artikel_id, lager});
    // The store's own row decides, even when its stock is empty and so reads as 0. The total is
    // considered only when there is no such row.
    if (!l.Eof())
        return zahl_oder_null(l.Fields(0).Value());
    // The count of store rows comes with the article, so one query tells whether the total may
    // stand in for the store.
    ado::Recordset a = abfragen(QStringLiteral("SELECT a.Bestand, a.Hauptlager, (SELECT COUNT(*) "
                                               "FROM Artikel_Lager z WHERE z.Artikel_ID = a.ID) "
                                               "FROM Artikel a WHERE a.ID = ?"),
                                {artikel_id});
    // The total belongs to the implied store alone, and only while the article has no rows at all.
    // Example: total 10, no rows, no main store: "Lager 1" reads 10 and "Lager 2" reads 0. Letter
    // case and outer spaces do not matter in this comparison.
    if (a.Eof() || a.Fields(2).Value().toLongLong() > 0
        || implizites_lager(a.Fields(1).Value().toString())
                .compare(lager.trimmed(), Qt::CaseInsensitive)
            != 0)
        return {};
    return zahl_oder_null(a.Fields(0).Value());
}

// The store to suggest when an article names none. Failures are logged and end in an empty name
// rather than an exception, so callers must cope with "".
QString vorgabelager()
{
    ado::Connection v;
    // Captures `v` before it is open, so it may be called only after the connection has been
    // opened below. A failing query is logged and counts as no result, which lets the second query
    // still be tried.
    const auto erster = [&v](const QString &sql) {
        try {
            ado::Recordset rs = v.Execute(sql);
            return rs.Eof() ? QString() : rs.Fields(0).Value().toString().trimmed();
        } catch (const ado::Error &f) {
            Public::fehler_protokollieren(f.number, f.description,
                                          QStringLiteral("Artikelverwaltung.vorgabelager"));
            return QString();
        }
    };
    try {
        Public::verbindung_oeffnen(v, true);
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("Artikelverwaltung.vorgabelager"));
        return {};
    }
    // The store with the most rows wins, and the name decides a tie: 5 rows in "Nord", 5 in "Ost"
    // and 2 in "West" give "Nord".
    const QString lager =
        erster(QStringLiteral("SELECT Lager FROM Artikel_Lager WHERE TRIM(Lager) <> '' GROUP BY "
                              "Lager ORDER BY COUNT(*) DESC, Lager"));
    if (!lager.isEmpty())
        return lager;
    // Reached when no store row carries a name. MIN without a match yields NULL, which becomes ""
    // here.
    return erster(QStringLiteral("SELECT MIN(TRIM(Hauptlager)) FROM Lagerorte WHERE "
                                 "TRIM(Hauptlager) <> ''"));
}

// Goes from the specific to the general: the article's main store, then the first by name of the
// stores it has rows in, then the suggestion for all articles.
QString artikel_lager_vorwahl(qint32 artikel_id)
{
    const QString haupt =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Hauptlager FROM Artikel WHERE ID = ?"),
                                  {artikel_id})
            .trimmed();
    if (!haupt.isEmpty())
        return haupt;
    const QString erstes =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(Lager) FROM Artikel_Lager WHERE "
                                                 "Artikel_ID = ?"),
                                  {artikel_id})
            .trimmed();
    return erstes.isEmpty() ? vorgabelager() : erstes;
}

// Finds the store that a sale or an import books into. An empty result means that the total alone
// is to be booked, which is how bestand_relativ_buchen takes it.
QString buchungslager(ado::Connection &v, qint32 artikel_id, const QString &lager)
{
    ado::Recordset zeilen = v.Execute(QStringLiteral("SELECT Lager FROM Artikel_Lager WHERE "
                                                     "Artikel_ID = ? ORDER BY Lager"),
                                      {artikel_id});
    // An article without store rows stays that way: even a store asked for is ignored, so a sale
    // does not start store keeping for it.
    if (zeilen.Eof())
        return {};
    const QString gewuenscht = lager.trimmed();
    // The store asked for need not have a row yet; the booking then adds one.
    if (!gewuenscht.isEmpty())
        return gewuenscht;
    ado::Recordset haupt =
        v.Execute(QStringLiteral("SELECT Hauptlager FROM Artikel WHERE ID = ?"), {artikel_id});
    const QString hauptlager =
        haupt.Eof() ? QString() : haupt.Fields(0).Value().toString().trimmed();
    // Example: rows in "Nord" and "Ost", no store asked for. Main store "Ost" gives "Ost"; without
    // a main store the first row by name, "Nord", is taken.
    return hauptlager.isEmpty() ? zeilen.Fields(0).Value().toString() : hauptlager;
}

Relativbuchung verkauf_abbuchen(ado::Connection &v, qint32 artikel_id, const QString &lager,
                                text::Currency menge, const QString &geaendert_durch)
{
    // An article that had no stock at all then holds a real 0, even if a quantity of 0 leaves the
    // rest of the booking without a change to the total.
    v.Execute(QStringLiteral("UPDATE Artikel SET Bestand = 0 WHERE ID = ? AND Bestand IS NULL"),
              {artikel_id});
    Relativbuchung_angaben a;
    a.artikel_id = artikel_id;
    a.lager = buchungslager(v, artikel_id, lager);
    // Sold quantities come in positive and are booked as a withdrawal, so selling 3 moves the
    // stock by -3. A negative quantity puts goods back.
    a.menge = text::Currency() - menge;
    a.geaendert_durch = geaendert_durch;
    return bestand_relativ_buchen(v, a);
}

// How many pieces of a part one bundle contains. A missing or blank quantity means one piece; the
// two article numbers serve just the error text.
text::Currency buendel_je_menge(const QVariant &gespeichert, qint64 buendel_id, qint64 teil_id)
{
    if (gespeichert.isNull() || !gespeichert.isValid())
        return text::Currency::fromTenThousandths(text::Currency::Scale);
    std::optional<posten::Dezimal> wert;
    // The value may arrive as text or as a number. Text is tested for blanks first, because a
    // blank counts as one piece while other unreadable text is an error.
    if (gespeichert.typeId() == QMetaType::QString) {
        if (gespeichert.toString().trimmed().isEmpty())
            return text::Currency::fromTenThousandths(text::Currency::Scale);
        wert = posten::Dezimal::lesen(gespeichert.toString());
    } else if (const auto c = text::Currency::fromVariant(gespeichert)) {
        wert = posten::Dezimal::aus_currency(*c);
    }
    // Throwing stops the booking instead of taking out a guessed quantity, and the text names the
    // part and the bundle to correct.
    if (!wert)
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Die Menge je Bündel des Artikels %1 im Bündel %2 ist "
                                        "keine Zahl: \"%3\". Bitte korrigieren Sie sie in der "
                                        "Artikelverwaltung.")
                             .arg(teil_id)
                             .arg(buendel_id)
                             .arg(gespeichert.toString()));
    return wert->als_currency();
}

text::Currency buendelteil_menge(text::Currency menge, text::Currency je_buendel)
{
    // Multiplied as decimals, without a detour through floating point, and turned back into
    // Currency at the end: 3 bundles with 2.5 pieces each take out 7.5.
    return posten::Dezimal::aus_currency(menge)
        .mal(posten::Dezimal::aus_currency(je_buendel))
        .als_currency();
}

// Takes out the parts of a sold bundle. The bundle article itself is not booked here, and a part
// that is a bundle too is treated as a plain article: its own parts are not followed.
void buendelteile_abbuchen(ado::Connection &v, qint32 artikel_id, text::Currency menge,
                           const QString &geaendert_durch)
{
    // The join leaves out parts whose article no longer exists; booking one of those would throw
    // and stop the whole sale.
    ado::Recordset teile =
        v.Execute(QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, z.Menge, a.Hauptlager FROM "
                                 "Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? "
                                 "AND a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
                  {artikel_id});
    for (; !teile.Eof(); teile.MoveNext()) {
        const auto teil = static_cast<qint32>(teile.Fields(0).Value().toLongLong());
        const text::Currency je_buendel =
            buendel_je_menge(teile.Fields(1).Value(), artikel_id, teil);
        // The part's main store is passed as the store asked for, not the store the bundle was
        // sold from. If it is empty, buchungslager chooses.
        verkauf_abbuchen(v, teil, teile.Fields(2).Value().toString(),
                         buendelteil_menge(menge, je_buendel), geaendert_durch);
    }
}

// With `setzen` the quantity is the stock to reach, otherwise it is added. Both end as a
// difference, so the import uses the same booking and log as a sale.
void import_bestand_buchen(ado::Connection &v, qint64 artikel_id, text::Currency menge, bool setzen)
{
    Relativbuchung_angaben a;
    a.artikel_id = static_cast<qint32>(artikel_id);
    a.menge = menge;
    if (setzen) {
        // Read with a lock, so the difference still fits when it is booked a few lines below.
        ado::Recordset r = v.Execute(gesperrt(v,
                                              QStringLiteral("SELECT Bestand FROM Artikel "
                                                             "WHERE ID = ?")),
                                     {artikel_id});
        // When setting a stock, an article that is gone is passed over quietly. When adding,
        // bestand_relativ_buchen throws for it.
        if (r.Eof())
            return;
        // Example: 7 stored and 10 imported books +3; 7 stored and 4 imported books -3.
        a.menge = menge - zahl_oder_null(r.Fields(0).Value());
    }
    // An import that changes nothing leaves neither a store row nor a log entry.
    if (a.menge == text::Currency())
        return;
    // The import names no store, so the whole difference of the total goes to the one store chosen
    // here, or to the total alone for an article without store rows.
    a.lager = buchungslager(v, a.artikel_id, QString());
    a.geaendert_durch = QStringLiteral("Datenimport");
    bestand_relativ_buchen(v, a);
}

QString eingebucht_text(bool lagerzeile, const QString &lager, const QString &menge)
{
    return lagerzeile
        ? QStringLiteral("Der Bestand im Lager \"%1\" wurde um %2 erhöht.").arg(lager, menge)
        : QStringLiteral("Dieser Artikel führt seinen Bestand in keinem Lager. "
                         "Deshalb wurde nur der Gesamtbestand gebucht.");
}

// --- The store save --------------------------------------------------------------------------

QString lager_keine_zahl_text(const QString &feldname, const QString &text)
{
    return QStringLiteral("Im Feld ") + feldname + QStringLiteral(" steht keine Zahl: \"") + text
        + QStringLiteral("\". Bitte geben Sie den Bestand als Zahl ein (z.B. 2,5).");
}

QString lager_aenderungsfrage_text(const Lagereingabe &e, const QString &lager_aktuell,
                                   const QString &gesamt_aktuell)
{
    // The values from before are the texts the form kept when editing began; the current ones have
    // just been read. Showing both lets the user judge whether the typed stock is still right.
    return QStringLiteral("Achtung! Der Bestand dieses Artikel wurde zwischenzeitlich bereits von "
                          "einem anderen Programm Modul (z.B. Wareneingang, Verkauf,usw.) "
                          "verändert.")
        + cr + cr + QStringLiteral("Bestand im Lager [") + e.txt_Lager
        + QStringLiteral("] vor Beginn der Änderung des Artikel in der Artikelverwaltung: ")
        + e.ALTER_ZIELLAGER_BESTAND + cr + QStringLiteral("aktueller Bestand im Lager [")
        + e.txt_Lager + QStringLiteral("]: ") + lager_aktuell + cr + cr
        + QStringLiteral("Gesamtbestand des Artikel (Summe aller Lager) vor Beginn der Änderung "
                         "des Artikel: ")
        + e.ALTER_HAUPT_BESTAND + cr
        + QStringLiteral("aktueller Gesamtbestand des Artikel (Summe aller Lager) : ")
        + gesamt_aktuell + cr + cr + QStringLiteral("Bestand der gespeichert werden soll: ")
        + e.gesamtbestand_feld + cr + cr
        + QStringLiteral("Bestätigen Sie mit [Ja] um mit dem Speichervorgang fortfahren zu können "
                         "oder brechen Sie den Speichervorgang alternativ ab und korrigieren Sie "
                         "ggf. Ihre Eingaben.");
}

QString lager_speicherfehler_text(const QString &beschreibung)
{
    return QStringLiteral("Der Lagerbestand konnte nicht gespeichert werden. Es wurde nichts "
                          "geändert.")
        + cr + cr + QStringLiteral("Fehler: ") + beschreibung;
}

// Saves the stock and minimum typed for one store. It first checks the input, then asks if the
// stock has changed since editing began, and then books the difference. Each early return tells
// the user why, except after a No to the question, and hands back a result that is not marked as
// saved.
Lagerergebnis lager_bestand_speichern(const Lagereingabe &e)
{
    Lagerergebnis ergebnis;
    const std::optional<qint32> id = gespeicherte_id(e.ARTIKEL_ID);
    if (!id) {
        warnen(lager_nicht_gespeichert_text);
        return ergebnis;
    }
    if (e.txt_Lager.isEmpty()) {
        warnen(lager_fehlt_text);
        return ergebnis;
    }
    // Both boxes are checked before anything is read or booked, so a typing error in the second
    // one cannot leave the first one stored.
    const std::optional<text::Currency> bestand = bestandszahl(e.txt_Bestand_Lager);
    if (!bestand) {
        warnen(lager_keine_zahl_text(QStringLiteral("Bestand (Lager)"), e.txt_Bestand_Lager));
        return ergebnis;
    }
    const std::optional<text::Currency> mindest = bestandszahl(e.txt_Mindest_Bestand_Lager);
    if (!mindest) {
        warnen(lager_keine_zahl_text(QStringLiteral("Mindest Bestand (Lager)"),
                                     e.txt_Mindest_Bestand_Lager));
        return ergebnis;
    }

    try {
        // What the user is asked against, and what the typed stock is booked against.
        const text::Currency gesamt_aktuell = gespeicherter_bestand(*id);
        const text::Currency lager_aktuell = lager_bestand_lesen(*id, e.txt_Lager);

        // These are texts from the form, and one that cannot be read counts as 0. The question
        // then appears whenever the stored stock is something else.
        const text::Currency gesamt_vorher =
            bestandszahl(e.ALTER_HAUPT_BESTAND).value_or(text::Currency());
        const text::Currency lager_vorher =
            bestandszahl(e.ALTER_ZIELLAGER_BESTAND).value_or(text::Currency());
        // A change of either value is enough, because a booking in another store moves only the
        // total. The question comes before the booking starts, so no row stays locked while the
        // dialog waits.
        if ((gesamt_aktuell != gesamt_vorher || lager_aktuell != lager_vorher)
            && forms::MsgBox(lager_aenderungsfrage_text(e, gelesen_text(lager_aktuell),
                                                        gelesen_text(gesamt_aktuell)),
                             forms::vbYesNo)
                != forms::vbYes)
            return ergebnis;

        // Declared outside the function passed on, since the new stocks are needed after the
        // booking has ended.
        Relativbuchung b;
        const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
            e.schluessel, QStringLiteral("lager_bestand_speichern"),
            [&](ado::Connection &v) {
                Relativbuchung_angaben a;
                a.artikel_id = *id;
                a.lager = e.txt_Lager;
                // Example: 10 read, 12 typed, so +2 is booked. If a sale takes out 1 between the
                // read and the booking, the store ends at 11 and the sale is not lost.
                a.menge = *bestand - lager_aktuell;
                // Unlike the stock, the minimum is stored as typed, so the last save wins.
                a.mindest = *mindest;
                a.geaendert_durch = QStringLiteral("Artikelverwaltung_Ziellager");
                // A correction by hand is logged even where the setting turns the log off.
                a.protokoll_immer = true;
                b = bestand_relativ_buchen(v, a);
                return Public::Buchungsbeleg {};
            },
            e.aufgegeben);
        // Set before the cases below, so the caller learns the outcome also when this returns
        // early.
        ergebnis.ausgang = lauf.ausgang;
        switch (lauf.ausgang) {
        case Public::Buchungsausgang::gebucht:
            break;
        // In this case `b` holds nothing from a booking of this run, so the values to show are
        // read from the database.
        case Public::Buchungsausgang::schon_gebucht:
            // Stored by the try whose answer was lost: what is stored now.
            b.gesamt_neu = gespeicherter_bestand(*id);
            b.lager_neu = lager_bestand_lesen(*id, e.txt_Lager);
            break;
        // It is open whether the booking was stored. The user gets a text of its own, because the
        // one for failures says that nothing was changed.
        case Public::Buchungsausgang::unbekannt:
            warnen(lager_ausgang_unbekannt_text);
            return ergebnis;
        case Public::Buchungsausgang::nicht_gebucht:
            // The message meant for the user is preferred; the engine's description fills in when
            // there is none.
            warnen(lager_speicherfehler_text(lauf.meldung.isEmpty() ? lauf.fehler.description
                                                                    : lauf.meldung));
            return ergebnis;
        }
        ergebnis.gespeichert = true;
        ergebnis.gesamt_neu = b.gesamt_neu;
        ergebnis.lager_neu = b.lager_neu;
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description,
                                      QStringLiteral("lager_bestand_speichern"));
        warnen(lager_speicherfehler_text(fehler.description));
    }
    return ergebnis;
}

} // namespace artikel

// The last price per customer (kundenpreise.h).
namespace artikel {

void kundenpreise_merken(ado::Connection &v, qint64 kunde, const QVector<Kundenpreis> &preise)
{
    // The last price of each article, by ascending article.
    QMap<qint32, const Kundenpreis *> letzte;
    // A map keyed by article sorts and drops duplicates at once: articles 7, 3, 7 leave 3 and the
    // second 7. It holds pointers into `preise`, which must therefore stay unchanged until the
    // rows are built.
    for (const Kundenpreis &p : preise)
        letzte.insert(p.artikel_id, &p);
    // Without this, the statement for MariaDB would be built with no rows to insert.
    if (letzte.isEmpty())
        return;
    // Ends at VALUES on purpose: one path hands it over together with the list of rows, the other
    // appends the placeholders for a single row.
    const QString einfuegen =
        QStringLiteral("INSERT INTO Artikel_Kundenpreise (VK_zuletzt_verwendet, "
                       "VK_brutto_zuletzt_verwendet, MWsT_Satz_zuletzt_verwendet, Art_ID, Ku_ID) "
                       "VALUES ");
    QVector<QVariantList> zeilen;
    // The values stand in the order of the INSERT columns, which is also the order of the
    // placeholders in the UPDATE further down.
    for (const Kundenpreis *p : std::as_const(letzte))
        zeilen.append({p->vk, p->vk_brutto, p->mwst_satz, p->artikel_id, kunde});
    if (Public::ist_mysql()) {
        // The unique index on the pair decides, in one statement.
        Public::zeilen_einfuegen(
            v, einfuegen, zeilen,
            QStringLiteral(" ON DUPLICATE KEY UPDATE VK_zuletzt_verwendet = "
                           "VALUES(VK_zuletzt_verwendet), VK_brutto_zuletzt_verwendet = "
                           "VALUES(VK_brutto_zuletzt_verwendet), MWsT_Satz_zuletzt_verwendet = "
                           "VALUES(MWsT_Satz_zuletzt_verwendet)"));
        return;
    }
    // The Access kind's booking holds the file's write lock: nobody adds the pair in between.
    for (const QVariantList &werte : std::as_const(zeilen)) {
        qint64 geaendert = 0;
        v.Execute(QStringLiteral("UPDATE Artikel_Kundenpreise SET VK_zuletzt_verwendet = ?, "
                                 "VK_brutto_zuletzt_verwendet = ?, MWsT_Satz_zuletzt_verwendet = "
                                 "? WHERE Art_ID = ? AND KU_ID = ?"),
                  werte, &geaendert);
        // No row changed means that the pair has none yet. The same values then fit the INSERT
        // without reordering.
        if (geaendert == 0)
            v.Execute(einfuegen + QStringLiteral("(?, ?, ?, ?, ?)"), werte);
    }
}

bool preisgruppe_gemerkt(ado::Connection &v, qint64 kunde, std::optional<qint64> gruppe)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Preisgruppe, "
                                                 "Preisgruppe_zuletzt_verwendet FROM Kunden "
                                                 "WHERE ID = ?"),
                                  {kunde});
    if (rs.Eof())
        return false;
    const QVariant zuletzt = rs.Fields(1).Value();
    // The group that should be remembered: the one the sale used, or the customer's own when none
    // is given.
    const QVariant soll = gruppe ? QVariant(*gruppe) : rs.Fields(0).Value();
    // NULL has to be compared on its own, since toLongLong turns it into 0 and it would then equal
    // a stored 0. Two NULLs count as the same group, one alone does not.
    if (zuletzt.isNull() || soll.isNull())
        return zuletzt.isNull() && soll.isNull();
    return zuletzt.toLongLong() == soll.toLongLong();
}

void preisgruppe_merken(ado::Connection &v, qint64 kunde, std::optional<qint64> gruppe,
                        bool gemerkt)
{
    // Skipping the write also avoids locking the customer's row, which is the point of having
    // asked beforehand.
    if (gemerkt)
        return;
    // Copied inside the database, so the group the customer has at this moment counts, not the one
    // read earlier, and an empty group is carried over as NULL.
    if (!gruppe)
        v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = Preisgruppe "
                                 "WHERE ID = ?"),
                  {kunde});
    else
        v.Execute(
            QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = ? WHERE ID = ?"),
            {*gruppe, kunde});
}

} // namespace artikel
