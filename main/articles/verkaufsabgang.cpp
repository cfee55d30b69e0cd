/*
 * Books a whole sale off the article stock, the store rows and the stock log. The calls build on
 * each other: verkaufsartikel_lesen finds the articles and their bundle parts without a lock,
 * verkaufsartikel_sperren locks the rows and hangs their stock on the same Verkaufsartikel, and
 * verkaeufe_abbuchen needs that stock. There Abgangsrechnung works on its own copy, books line
 * after line in memory and then writes the sums in a few statements. A stock out of range is thus
 * found before the booking has written anything.
 */
#include "main/articles/verkaufsabgang.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace artikel {

// The stock of the locked articles, as read with their lock.
struct Verkaufsartikel::Bestand
{
    // One store row. bestand runs on with each booked line and feeds the log and new rows;
    // aenderung sums the sale's own part, and only that is written to a row that already exists.
    struct Lagerzeile
    {
        qint64 id = 0; // 0: made by this sale
        QString lager;
        text::Currency bestand;
        text::Currency aenderung;
    };
    struct Stand
    {
        // Matters for the write only: such an article is updated even when the sale does not
        // change it, so that its column becomes 0.
        bool leer = false; // Bestand is NULL
        text::Currency bestand;
        text::Currency aenderung;
        QString hauptlager;
        QVector<Lagerzeile> lager; // by store name, as the database orders them
    };
    // By article ID. An article without an entry was not found while locking, and that is how the
    // booking recognises one that is gone.
    QHash<qint32, Stand> staende;
};

namespace {

using Lagerzeile = Verkaufsartikel::Bestand::Lagerzeile;
using Artikelstand = Verkaufsartikel::Bestand::Stand;

// Bound values per statement, well within both engines' limits.
constexpr qsizetype ids_je_anweisung = 200;

// Calls f with at most 200 IDs at a time, in their given order: 450 IDs make portions of 200, 200
// and 50. An empty list makes no call, so no statement is built with an empty IN ().
template<typename F> void portionsweise(const QVector<qint32> &ids, F &&f)
{
    for (qsizetype von = 0; von < ids.size(); von += ids_je_anweisung) {
        QVariantList teil;
        for (qint32 id : ids.mid(von, ids_je_anweisung))
            teil << id;
        f(teil);
    }
}

// NULL, or a value that yields no amount, counts as 0.
text::Currency als_bestand(const QVariant &wert)
{
    return text::Currency::fromVariant(wert).value_or(text::Currency());
}

// A store name as the database compares it: without trailing blanks, case ignored.
bool gleiches_lager(const QString &a, const QString &b)
{
    const auto ohne_blanks = [](const QString &s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1).isSpace())
            --n;
        // A view into the caller's string, not a copy; a and b outlive the comparison. Only the
        // end is cut, so "Halle " equals "HALLE" while " Halle" is another store.
        return QStringView(s).left(n);
    };
    return ohne_blanks(a).compare(ohne_blanks(b), Qt::CaseInsensitive) == 0;
}

// The running stock of one sale. Call buchen and then schreiben, once each: schreiben changes
// nothing in here, so a second call would book the same sale again.
class Abgangsrechnung
{
public:
    Abgangsrechnung(const Verkaufsartikel &artikel, const QVector<Verkaufsabgang> &abgaenge)
        : protokoll_(Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren != 1)
        , teile_(artikel.teile)
        , staende_(artikel.bestand ? artikel.bestand->staende : QHash<qint32, Artikelstand>())
    {
        // Each article once, for fehlend; lines without an article ID (0 or less) are left out.
        for (const Verkaufsabgang &a : abgaenge)
            if (a.artikel_id > 0 && !zeilenartikel_.contains(a.artikel_id))
                zeilenartikel_ << a.artikel_id;
    }

    void buchen(const QVector<Verkaufsabgang> &abgaenge)
    {
        for (const Verkaufsabgang &a : abgaenge) {
            // Also skips the bundle parts of an article that is gone.
            if (a.artikel_id <= 0 || !staende_.contains(a.artikel_id))
                continue;
            // The sign turns here: a sale of 3 is booked as -3, a return of -2 as +2. From here on
            // quantities are changes to the stock.
            buchen(a.artikel_id, a.lager, text::Currency() - a.menge, a.geaendert_durch);
            // Two bundles with 3 of a part in each take 6 of that part. Parts go one level deep
            // only: a part that is itself a bundle does not pull in its own parts.
            for (const Verkaufsartikel::Teil &t : teile_.value(a.artikel_id))
                if (staende_.contains(t.artikel_id))
                    buchen(t.artikel_id, staende_.value(t.artikel_id).hauptlager,
                           text::Currency() - buendelteil_menge(a.menge, t.je_buendel),
                           a.teile_geaendert_durch);
        }
    }

    void schreiben(ado::Connection &v) const
    {
        // New store rows go in with their final stock. They keep id 0 in memory, which is why the
        // loop below takes only rows with an ID; otherwise their quantity would count twice.
        neue_lagerzeilen_schreiben(v);
        QVector<std::pair<qint64, text::Currency>> lager;
        QVector<std::pair<qint64, text::Currency>> artikel;
        for (auto a = staende_.cbegin(); a != staende_.cend(); ++a) {
            // An empty stock gets an entry even with a change of 0: COALESCE then turns NULL into
            // 0, the value the log has worked with.
            if (a->leer || a->aenderung != text::Currency())
                artikel.append({a.key(), a->aenderung});
            for (const Lagerzeile &z : a->lager)
                if (z.id > 0 && z.aenderung != text::Currency())
                    lager.append({z.id, z.aenderung});
        }
        relativ_schreiben(v, QStringLiteral("Artikel_Lager"), QStringLiteral("Bestand_Lager"),
                          lager);
        relativ_schreiben(v, QStringLiteral("Artikel"), QStringLiteral("Bestand"), artikel);
        protokoll_schreiben(v);
    }

    // Covers the lines' own articles only; a bundle part that is gone is skipped without being
    // reported.
    QSet<qint32> fehlend() const
    {
        QSet<qint32> ids;
        for (qint32 id : zeilenartikel_)
            if (!staende_.contains(id))
                ids.insert(id);
        return ids;
    }

private:
    // Moves one article by a signed quantity in memory and notes the log row. With a stock of 10,
    // of which 6 lie in the store, -2 leaves 8 and 4, and the log gets 10, -2, 8 and 6, -2, 4. The
    // article must have an entry in staende_, which both callers check; otherwise the access below
    // would create one.
    void buchen(qint32 artikel_id, const QString &gewuenscht, text::Currency menge,
                const QString &geaendert_durch)
    {
        Artikelstand &a = staende_[artikel_id];
        const text::Currency gesamt_alt = a.bestand;
        text::Currency gesamt_aenderung = menge;
        QString lager;
        text::Currency lager_alt;
        // An article without store rows has only its total; lager then stays empty, and the log
        // row names no store.
        if (!a.lager.isEmpty()) {
            lager = gewuenscht.trimmed();
            // The store named by the line comes first, then the main store, then the first store
            // row by name.
            if (lager.isEmpty())
                lager = a.hauptlager.isEmpty() ? a.lager.first().lager : a.hauptlager;
            // Pointers into a.lager, valid only while nothing is appended. The append below
            // happens only when there are none.
            QVector<Lagerzeile *> treffer;
            for (Lagerzeile &z : a.lager)
                if (gleiches_lager(z.lager, lager))
                    treffer << &z;
            if (treffer.isEmpty()) {
                bereich_pruefen(menge);
                // An unknown store starts at 0 and gets a row with id 0. A later line for the same
                // store finds this row and adds to it, so only one is inserted.
                a.lager.append({0, lager, menge, menge});
            } else {
                // Two rows for one store (older data) both move, and the total with both.
                lager_alt = treffer.first()->bestand;
                bereich_pruefen(lager_alt + menge);
                // With two rows for the store, a quantity of -2 takes 4 off the total, as each row
                // loses 2.
                gesamt_aenderung = menge * static_cast<qint64>(treffer.size());
                for (Lagerzeile *z : treffer) {
                    z->bestand += menge;
                    z->aenderung += menge;
                }
            }
        }
        const text::Currency gesamt_neu = gesamt_alt + gesamt_aenderung;
        if (gesamt_aenderung != text::Currency()) {
            // The total is checked before it is stored, so the running stock never takes a value
            // outside the range.
            bereich_pruefen(gesamt_neu);
            a.bestand = gesamt_neu;
            a.aenderung += gesamt_aenderung;
        }
        const text::Currency gebucht = lager.isEmpty() ? gesamt_aenderung : menge;
        // A booking of 0 leaves no log row.
        if (gebucht == text::Currency() || !protokoll_)
            return;
        // The order must match the column list in protokoll_schreiben, as the values are bound by
        // position. Texts are cut to fixed lengths here.
        protokollzeilen_ << QVariantList {
            artikel_id,
            gesamt_alt.toVariant(),
            gebucht.toVariant(),
            gesamt_neu.toVariant(),
            lager.left(30),
            lager_alt.toVariant(),
            (lager.isEmpty() ? text::Currency() : lager_alt + menge).toVariant(),
            Hauptfenster::lbl_Mitarbeiter_Name.left(30),
            geaendert_durch.left(45),
            QString()};
    }

    void neue_lagerzeilen_schreiben(ado::Connection &v) const
    {
        QVector<QVariantList> zeilen;
        for (auto a = staende_.cbegin(); a != staende_.cend(); ++a)
            for (const Lagerzeile &z : a->lager)
                if (z.id == 0)
                    zeilen.append(
                        {z.lager, a.key(), z.bestand.toVariant(), text::Currency().toVariant()});
        Public::zeilen_einfuegen(v,
                                 QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                                "Bestand_Lager, Mindest_Bestand_Lager) VALUES "),
                                 zeilen);
    }

    // One statement per portion: every row by its ID, relatively (another workstation's booking
    // in between is kept), an empty stock counted as 0.
    static void relativ_schreiben(ado::Connection &v, const QString &tabelle, const QString &spalte,
                                  const QVector<std::pair<qint64, text::Currency>> &aenderungen)
    {
        // Each row binds three values, its ID and change for the CASE and its ID again for the IN
        // list, so a full portion binds 600.
        for (qsizetype von = 0; von < aenderungen.size(); von += ids_je_anweisung) {
            QString faelle;
            QVariantList werte;
            QVariantList ids;
            for (const auto &[id, menge] : aenderungen.mid(von, ids_je_anweisung)) {
                faelle += QStringLiteral(" WHEN ? THEN ?");
                werte << id << menge.toVariant();
                ids << id;
            }
            // Article 5 by -2 and article 9 by -1 become CASE ID WHEN 5 THEN -2 WHEN 9 THEN -1 END
            // with ID IN (5, 9). The IN list must name the same IDs as the CASE: a row without its
            // WHEN would get NULL as its stock.
            v.Execute(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + CASE ID%3 END WHERE ID "
                                     "IN (%4)")
                          .arg(tabelle, spalte, faelle, wertmarken(ids.size())),
                      werte + ids);
        }
    }

    void protokoll_schreiben(ado::Connection &v) const
    {
        Public::zeilen_einfuegen(
            v,
            QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                           "Best_Buchung_Menge, Bestand_neu, Ziellager, Bestand_alt_Ziellager, "
                           "Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch, Bemerkung) "
                           "VALUES "),
            protokollzeilen_);
    }

    // The stock log is on unless the setting is exactly 1.
    const bool protokoll_;
    QVector<qint32> zeilenartikel_;
    const QHash<qint32, QVector<Verkaufsartikel::Teil>> teile_;
    // A copy of the locked stock, so the caller's Verkaufsartikel stays as it was read.
    QHash<qint32, Artikelstand> staende_;
    QVector<QVariantList> protokollzeilen_;
};

} // namespace

Verkaufsartikel verkaufsartikel_lesen(ado::Connection &verbindung,
                                      const QVector<qint32> &artikel_ids)
{
    QVector<qint32> ids;
    // Repeats must go before the portions are cut: an article in two portions would get its bundle
    // parts twice.
    for (qint32 id : artikel_ids)
        if (id > 0 && !ids.contains(id))
            ids << id;
    Verkaufsartikel a;
    portionsweise(ids, [&](const QVariantList &teil) {
        for (ado::Recordset rs = verbindung.Execute(
                 QStringLiteral("SELECT a.ID, a.POS, b.ZUSATZ_ARTIKEL, b.Menge, CASE WHEN "
                                "EXISTS (SELECT 1 FROM Artikel_Angebotpreise o WHERE o.Art_ID = "
                                "a.ID) THEN 1 ELSE 0 END FROM Artikel a LEFT JOIN "
                                "Artikel_Bundle_ZUORDNUNGEN b ON b.ARTIKEL_ID = a.ID WHERE a.ID "
                                "IN (%1) ORDER BY a.ID, b.ID")
                     .arg(wertmarken(teil.size())),
                 teil);
             !rs.Eof(); rs.MoveNext()) {
            const auto id = static_cast<qint32>(rs.Fields(0).Value().toLongLong());
            // The join returns a bundle once per part, so the article's own data is taken from its
            // first row only. The ORDER BY keeps an article's rows together, so a look at the last
            // ID is enough.
            if (a.zeilenartikel.isEmpty() || a.zeilenartikel.last() != id) {
                a.zeilenartikel << id;
                if (rs.Fields(1).Value().toString() == QLatin1String("nein"))
                    a.ohne_bestand.insert(id);
                if (rs.Fields(4).Value().toLongLong() != 0)
                    a.mit_angebot.insert(id);
            }
            // No bundle entry: the outer join still returns the article, with empty part columns.
            if (rs.Fields(2).Value().isNull())
                continue;
            Verkaufsartikel::Teil t;
            t.artikel_id = static_cast<qint32>(rs.Fields(2).Value().toLongLong());
            t.je_buendel = buendel_je_menge(rs.Fields(3).Value(), id, t.artikel_id);
            a.teile[id] << t;
        }
    });
    // Each portion comes back sorted, but the portions follow the order of the lines, so the whole
    // list has to be sorted again.
    std::sort(a.zeilenartikel.begin(), a.zeilenartikel.end());
    return a;
}

void verkaufsartikel_sperren(ado::Connection &verbindung, Verkaufsartikel &artikel,
                             bool mit_bestand)
{
    QVector<qint32> alle;
    for (qint64 id : std::as_const(artikel.zeilenartikel))
        alle << static_cast<qint32>(id);
    for (const QVector<Verkaufsartikel::Teil> &teile : std::as_const(artikel.teile))
        for (const Verkaufsartikel::Teil &t : teile)
            if (t.artikel_id > 0)
                alle << t.artikel_id;
    // Sorted before it is cut into portions, so the IDs ascend across the statements too. A part
    // that is also sold on its own, or sits in several bundles, is asked for once.
    std::sort(alle.begin(), alle.end());
    alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
    auto bestand = std::make_shared<Verkaufsartikel::Bestand>();
    const bool mysql = Public::ist_mysql();
    portionsweise(alle, [&](const QVariantList &teil) {
        const QString marken = wertmarken(teil.size());
        const QString fuer_update = mysql ? QStringLiteral(" FOR UPDATE") : QString();
        if (!mit_bestand) {
            // The rows themselves are not needed, only the locks that the statement takes.
            verbindung.Execute(
                QStringLiteral("SELECT ID FROM Artikel WHERE ID IN (%1) ORDER BY ID%2")
                    .arg(marken, fuer_update),
                teil);
            // Ends this portion only; the next one is still locked.
            return;
        }
        // InnoDB locks the article rows as it walks the primary key, so in ascending ID, each
        // with its store rows right after it (the outer join reads the articles first). A
        // booking that locks an article's store rows holds the article before, so this order
        // meets no other.
        for (ado::Recordset rs = verbindung.Execute(
                 QStringLiteral("SELECT a.ID, a.Bestand, a.Hauptlager, l.ID, l.Lager, "
                                "l.Bestand_Lager FROM Artikel a LEFT JOIN Artikel_Lager l ON "
                                "l.Artikel_ID = a.ID WHERE a.ID IN (%1) ORDER BY a.ID, l.Lager%2")
                     .arg(marken, fuer_update),
                 teil);
             !rs.Eof(); rs.MoveNext()) {
            const auto id = static_cast<qint32>(rs.Fields(0).Value().toLongLong());
            const bool neu = !bestand->staende.contains(id);
            Verkaufsartikel::Bestand::Stand &a = bestand->staende[id];
            // The article's columns repeat on each of its store rows and are taken from the first.
            if (neu) {
                a.leer = rs.Fields(1).Value().isNull();
                a.bestand = als_bestand(rs.Fields(1).Value());
                a.hauptlager = rs.Fields(2).Value().toString().trimmed();
            }
            // An article without store rows keeps an empty list, and its booking then moves the
            // total alone.
            if (rs.Fields(3).Value().isNull())
                continue;
            Verkaufsartikel::Bestand::Lagerzeile z;
            z.id = rs.Fields(3).Value().toLongLong();
            z.lager = rs.Fields(4).Value().toString();
            z.bestand = als_bestand(rs.Fields(5).Value());
            a.lager << z;
        }
    });
    // Without mit_bestand any earlier stock is dropped, so verkaeufe_abbuchen cannot book from
    // figures that were not read with this lock.
    artikel.bestand = mit_bestand ? std::move(bestand) : nullptr;
}

QSet<qint32> verkaeufe_abbuchen(ado::Connection &verbindung, const Verkaufsartikel &artikel,
                                const QVector<Verkaufsabgang> &abgaenge)
{
    // Without the stock every article would look as if it were gone, and the sale would book
    // nothing. A sale without lines needs no stock and passes.
    if (!artikel.bestand && !abgaenge.isEmpty())
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Lagerbuchung ohne gesperrten Bestand der Artikel"),
                         QStringLiteral("Lagerbestand"));
    Abgangsrechnung r(artikel, abgaenge);
    r.buchen(abgaenge);
    r.schreiben(verbindung);
    return r.fehlend();
}

} // namespace artikel
