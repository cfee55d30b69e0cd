#include "main/articles/artikelliste.h"

#include "main/core/verbindung.h"
#include "main/schema/suchtrigramme.h"
#include "main/schema/suchwoerter.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace artikel {

namespace {

const QString like_ende = QStringLiteral(" LIKE ?");

} // namespace

const QString &like_enthaelt()
{
    return like_ende;
}

QString enthaelt_muster(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

namespace {

[[noreturn]] void abfrage_verweigern(const QString &grund)
{
    qWarning().noquote() << "Artikelliste: keine Abfrage -" << grund;
    throw ado::Error(ado::hr::ErrorsInCommand, grund, QStringLiteral("Artikelliste"));
}

// The name of a fixed list as Artikel spells it; refused when the list lacks it.
QString aus_liste(const QString &name, const QStringList &liste, const char *steuerelement)
{
    if (!liste.contains(name))
        abfrage_verweigern(QStringLiteral("%1 enthält die unbekannte Spalte \"%2\"")
                               .arg(QLatin1String(steuerelement), name));
    const std::optional<QString> spalte = artikelspalte(name);
    if (!spalte)
        abfrage_verweigern(QStringLiteral("die Spalte \"%1\" gibt es in Artikel nicht").arg(name));
    return *spalte;
}

QString tabelle(schema::Datenbankart art)
{
    return bezeichner(QStringLiteral("Artikel"), art);
}

} // namespace

QString bezeichner(const QString &name, schema::Datenbankart art)
{
    return art == schema::Datenbankart::MySQL ? QLatin1Char('`') + name + QLatin1Char('`')
                                              : QLatin1Char('[') + name + QLatin1Char(']');
}

schema::Datenbankart aktuelle_datenbankart()
{
    return Public::ist_mysql() ? schema::Datenbankart::MySQL : schema::Datenbankart::Access;
}

namespace {

// `sql` ("SELECT ..." or "SELECT DISTINCT ...") cut to `n` rows.
QString hoechstens_zeilen(QString sql, int n, schema::Datenbankart art)
{
    const QString zahl = QString::number(n);
    if (art == schema::Datenbankart::MySQL)
        return sql + QStringLiteral(" LIMIT ") + zahl;
    const QString distinct = QStringLiteral("SELECT DISTINCT ");
    return sql.insert(sql.startsWith(distinct) ? distinct.size() : qsizetype(qstrlen("SELECT ")),
                      QString(QStringLiteral("TOP ") + zahl + QLatin1Char(' ')));
}

// On MariaDB, measured at a million articles: the name's index walks 10 000 entries in about
// 3 ms, a statement per word costs about 300 of them, a row of the words' range about one. A
// walk gives up after as many entries as the words' pages would cost (before the words are
// sought: about what reading every word costs); a text of up to `wenige_woerter` words reads
// their pages at once, one of up to `zeilen_im_bereich` rows in one range of the words' index.
constexpr int walk_eintraege_je_wort = 300;
constexpr int walk_eintraege_vorweg = 20000;
constexpr int walk_eintraege_hoechstens = 40000;
constexpr int wenige_woerter = 10;
constexpr int zeilen_im_bereich = 5000;

enum class Weg {
    ueber_ids, // the candidates are read: the page by their IDs
    viele, // more rows hold the text than are read by ID
    wie_sie_steht, // the statement as it stands
};

struct Kandidaten
{
    Weg weg = Weg::wie_sie_steht;
    ado::Recordset ids;
};

// A word's page (Bezeichnung, Zeile) as a part of a UNION ALL of IDs.
QString ids_der_seite(const QString &seite, schema::Datenbankart art)
{
    if (art == schema::Datenbankart::MySQL)
        return QStringLiteral("(SELECT Zeile AS ID FROM ") + seite + QStringLiteral(" AS s)");
    return QStringLiteral("SELECT Zeile AS ID FROM (") + seite + QLatin1Char(')');
}

// The candidate IDs of `v`, or the way the statement must run without them. `alle_seiten`: the
// rows of every word's page, not only the first of them together.
Kandidaten kandidaten_lesen(const Vorauswahl &v, ado::Connection &verbindung,
                            schema::Datenbankart art, bool alle_seiten = false)
{
    Kandidaten k;
    bool codes_viele = false;
    try {
        if (art == schema::Datenbankart::MySQL && !v.anteile.isEmpty()) {
            // One statement counts them all on the server: no ID goes to the client.
            QStringList zahlen;
            QVariantList werte;
            for (qsizetype i = 0; i < v.anteile.size(); ++i) {
                zahlen << QStringLiteral("(SELECT COUNT(*) FROM (") + v.anteile.at(i).sql
                        + QStringLiteral(") AS `n%1`)").arg(i);
                werte << v.anteile.at(i).werte;
            }
            ado::Recordset teile;
            teile.Open(QStringLiteral("SELECT ") + zahlen.join(QStringLiteral(", ")), verbindung,
                       werte);
            for (qsizetype i = 0; i < v.anteile.size(); ++i)
                if (teile.RecordCount() > 0
                    && teile.value(0, int(i)).toLongLong() > v.anteile.at(i).hoechstens) {
                    if (v.anteile.at(i).code && v.woerter && !v.woerter->codes_viele.isEmpty()) {
                        codes_viele = true;
                        continue;
                    }
                    k.weg = Weg::viele;
                    return k;
                }
        } else {
            for (const Vorauswahl::Anteil &a : v.anteile) {
                ado::Recordset teil;
                teil.Open(a.sql, verbindung, a.werte);
                if (teil.RecordCount() > a.hoechstens) {
                    k.weg = Weg::viele;
                    return k;
                }
            }
        }
    } catch (const ado::Error &fehler) {
        qWarning().noquote() << "Artikelliste: die Tabelle der Code-Enden ist nicht lesbar, "
                                "gesucht wird in Artikel -"
                             << fehler.description;
        return k;
    }
    try {
        if (v.sql.isEmpty() && !v.woerter)
            return k;
        QString sql = v.sql;
        QVariantList werte = v.werte;
        if (v.woerter) {
            const Vorauswahl::Woerter &w = *v.woerter;
            // A walk of the name's index that gives up early: a full page ends the search.
            const auto gewalkt = [&](qint64 eintraege) {
                ado::Recordset ids;
                ids.Open(w.walk + QStringLiteral(" ROWS EXAMINED ") + QString::number(eintraege),
                         verbindung, w.walk_werte);
                if (ids.RecordCount() < w.seite)
                    return false;
                k.ids = ids;
                k.weg = Weg::ueber_ids;
                return true;
            };
            const bool walk = !w.walk.isEmpty() && !alle_seiten && w.seite > 0;
            if (walk && w.walk_zuerst && gewalkt(walk_eintraege_vorweg))
                return k;
            ado::Recordset woerter;
            woerter.Open(w.sql, verbindung, w.werte);
            if (woerter.RecordCount() > w.hoechstens) {
                k.weg = Weg::viele;
                return k;
            }
            // Words that mostly begin with the text (a word typed from its start) name rows that
            // lie together in name order, where the walk from its start soon gives up.
            qint64 vorn = 0;
            for (qint64 r = 0; r < woerter.RecordCount(); ++r)
                vorn += woerter.value(r, 0).toString().startsWith(w.text, Qt::CaseInsensitive);
            if (walk && !w.walk_zuerst && woerter.RecordCount() > w.wenige
                && 2 * vorn < woerter.RecordCount()
                && gewalkt(std::min<qint64>(walk_eintraege_hoechstens,
                                            walk_eintraege_je_wort * woerter.RecordCount())))
                return k;
            QStringList seiten;
            werte.clear();
            for (qint64 r = 0; r < woerter.RecordCount(); ++r) {
                seiten << w.je_wort;
                werte << woerter.value(r, 0);
            }
            QStringList teile;
            const qsizetype n = seiten.size();
            // Few rows of many words: one range of the words' index, not a statement per word.
            bool bereich = false;
            if (w.gruppe >= 0 && n > w.wenige) {
                ado::Recordset zahl;
                zahl.Open(suchwoerter::zeilen_der_woerter_zaehlen(w.gruppe, int(n),
                                                                  zeilen_im_bereich + 1),
                          verbindung, werte);
                bereich =
                    zahl.RecordCount() > 0 && zahl.value(0, 0).toLongLong() <= zeilen_im_bereich;
            }
            if (bereich) {
                teile << suchwoerter::zeilen_der_woerter(w.gruppe, int(n),
                                                         alle_seiten ? 0 : w.seite);
            } else if (!seiten.isEmpty() && (alle_seiten || w.seite <= 0)) {
                for (const QString &seite : seiten)
                    teile << ids_der_seite(seite, art);
            } else if (!seiten.isEmpty()) {
                teile << suchwoerter::erste_zeilen(seiten, w.seite, art);
            }
            teile << w.weitere;
            werte << w.weitere_werte;
            if (codes_viele) {
                teile << w.codes_viele;
                werte << w.codes_viele_werte;
            } else {
                teile << w.codes;
                werte << w.codes_werte;
            }
            sql = teile.isEmpty()
                ? QStringLiteral("SELECT ") + bezeichner(QStringLiteral("ID"), art)
                    + QStringLiteral(" FROM ") + tabelle(art) + QStringLiteral(" WHERE 1 = 0")
                : hoechstens_zeilen(QStringLiteral("SELECT DISTINCT ID FROM (")
                                        + teile.join(QStringLiteral(" UNION ALL "))
                                        + QStringLiteral(") AS ")
                                        + bezeichner(QStringLiteral("treffer"), art),
                                    v.hoechstens + 1, art);
        }
        k.ids.Open(sql, verbindung, werte);
        k.weg = k.ids.RecordCount() > v.hoechstens ? Weg::viele : Weg::ueber_ids;
        return k;
    } catch (const ado::Error &fehler) {
        // Without the tables of trigrams or words (the schema check makes them) the statement
        // as it stands.
        if (v.pruefung.isEmpty())
            throw;
        qWarning().noquote() << "Artikelliste: die Suchtabellen sind nicht lesbar, gesucht wird "
                                "in Artikel -"
                             << fehler.description;
        return Kandidaten {};
    }
}

// The page of the rows with the IDs of `k`, checked and ordered as the statement.
ado::Recordset seite_ueber_ids(const Vorauswahl &v, const Kandidaten &k,
                               ado::Connection &verbindung, schema::Datenbankart art)
{
    QStringList marken;
    QVariantList id_werte;
    for (qint64 r = 0; r < k.ids.RecordCount(); ++r) {
        marken << QStringLiteral("?");
        id_werte << k.ids.value(r, 0);
    }
    // No ID: the same columns, no row.
    const QString ids_bedingung = marken.isEmpty()
        ? QStringLiteral(" WHERE 1 = 0")
        : QStringLiteral(" WHERE ") + bezeichner(QStringLiteral("ID"), art)
            + QStringLiteral(" IN (") + marken.join(QStringLiteral(", ")) + QLatin1Char(')');
    ado::Recordset ergebnis;
    // Many candidates in a large shop: the name's index alone walks to the first of them (their
    // IDs are in its entries), and only the page's rows are read, where all of them hold the
    // text; else every candidate's row, as below.
    const qint64 n = k.ids.RecordCount();
    if (v.namensweg_seite > 0 && n > v.namensweg_seite) {
        ado::Recordset hoechste;
        hoechste.Open(QStringLiteral("SELECT MAX(") + bezeichner(QStringLiteral("ID"), art)
                          + QStringLiteral(") FROM ") + tabelle(art),
                      verbindung);
        const double zeilen = hoechste.RecordCount() > 0 ? hoechste.value(0, 0).toDouble() : 0;
        if (double(n) > v.wenige_je_wurzel * std::sqrt(std::max(zeilen, 1.0))) {
            const QString id = bezeichner(QStringLiteral("ID"), art);
            ergebnis.Open(QStringLiteral("SELECT ") + v.spalten + QStringLiteral(" FROM (SELECT ")
                              + id + QStringLiteral(" FROM ") + tabelle(art)
                              + QStringLiteral(" FORCE INDEX (`IDX_Artikel_Bez`)") + ids_bedingung
                              + v.ordnung + QStringLiteral(") AS `treffer` JOIN ") + tabelle(art)
                              + QStringLiteral(" USING (") + id + QStringLiteral(") WHERE 1 = 1")
                              + v.pruefung + v.ordnung,
                          verbindung, id_werte + v.pruefwerte);
            if (ergebnis.RecordCount() >= v.namensweg_seite)
                return ergebnis;
        }
    }
    ergebnis = ado::Recordset();
    ergebnis.Open(QStringLiteral("SELECT ") + v.spalten + QStringLiteral(" FROM ") + tabelle(art)
                      + ids_bedingung + v.pruefung + v.ordnung,
                  verbindung, id_werte + v.pruefwerte);
    return ergebnis;
}

} // namespace

ado::Recordset Abfrage::oeffnen(ado::Connection &verbindung) const
{
    if (schema::art_von(verbindung) != art)
        throw ado::Error(ado::hr::ErrorsInCommand,
                         QStringLiteral("Die Abfrage wurde für die andere Datenbankart gebaut."),
                         QStringLiteral("Artikelliste"));
    ado::Recordset ergebnis;
    if (vorauswahl && vorauswahl->zuerst_zaehlen) {
        const Vorauswahl &v = *vorauswahl;
        ado::Recordset zahl;
        try {
            zahl.Open(v.zaehlen, verbindung, v.zaehlwerte);
        } catch (const ado::Error &fehler) {
            qWarning().noquote() << "Artikelliste: die Tabelle der Code-Enden ist nicht lesbar, "
                                    "gesucht wird in Artikel -"
                                 << fehler.description;
            ergebnis.Open(sql, verbindung, werte);
            return ergebnis;
        }
        const qint64 n = zahl.RecordCount() > 0 ? zahl.value(0, 0).toLongLong() : 0;
        const double wurzel = std::sqrt(double(
            std::max<qint64>(zahl.RecordCount() > 0 ? zahl.value(0, 1).toLongLong() : 0, 1)));
        if (double(n) > std::min(double(v.hoechstens), v.wenige_je_wurzel * wurzel))
            ergebnis.Open(v.viele, verbindung, v.viele_werte);
        else
            ergebnis.Open(v.wenige, verbindung, v.wenige_werte);
        return ergebnis;
    }
    if (vorauswahl) {
        const Vorauswahl &v = *vorauswahl;
        Kandidaten k = kandidaten_lesen(v, verbindung, art);
        // The words' first rows together all hold the text as the rows' own condition finds
        // it; where one did not (a column of another collation), the page falls short of the
        // candidates, and is read from every word's page.
        if (k.weg == Weg::ueber_ids) {
            ergebnis = seite_ueber_ids(v, k, verbindung, art);
            if (!v.woerter || v.woerter->seite <= 0 || ergebnis.RecordCount() >= v.woerter->seite
                || k.ids.RecordCount() < v.woerter->seite)
                return ergebnis;
            k = kandidaten_lesen(v, verbindung, art, true);
            if (k.weg == Weg::ueber_ids)
                return seite_ueber_ids(v, k, verbindung, art);
        }
        if (k.weg == Weg::viele && !v.viele.isEmpty()) {
            ergebnis.Open(v.viele, verbindung, v.viele_werte);
            return ergebnis;
        }
    }
    ergebnis.Open(sql, verbindung, werte);
    return ergebnis;
}

namespace {

// Up to this many matching IDs are read by ID; a search that more rows match is common enough
// that the order's index soon finds its first page: reading one row in so many costs less than
// reading them all.
constexpr int hoechstens_ids = 3000;

// The group of the article trigram table that holds the column, if any.
std::optional<int> trigrammgruppe(const QString &spalte)
{
    const QVector<QStringList> &gruppen = suchtrigramme::artikel().gruppen;
    for (int g = 0; g < gruppen.size(); ++g)
        if (gruppen.at(g) == QStringList {spalte})
            return g;
    return std::nullopt;
}

} // namespace

namespace {

// The code columns in IDX_Artikel_Bez_Codes beside the name and the ID (MariaDB only).
const QStringList codes_im_namensindex = {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")};

void ueber_ids(Abfrage &abfrage, const QString &spalten, const QString &bedingung,
               const QString &ordnung, const QString &suchspalte, const QString &sortierspalte,
               int zeilenlimit)
{
    // The columns with an index of their own; a contains-match on another column reads the rows.
    static const QStringList mit_index = {
        QStringLiteral("Artikel_Nr"), QStringLiteral("EAN"),
        QStringLiteral("SN"),         QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("Kategorie1"), QStringLiteral("Kategorie2"),
        QStringLiteral("Kategorie3")};
    const bool mysql = abfrage.art == schema::Datenbankart::MySQL;
    const bool seite = mysql && zeilenlimit > 0 && mit_index.contains(suchspalte);
    const QString id = bezeichner(QStringLiteral("ID"), abfrage.art);
    const QString limit = QStringLiteral(" LIMIT ") + QString::number(zeilenlimit);
    if (seite && suchspalte == sortierspalte) {
        // The column's index gives the IDs in the page's order: the page is its first IDs. One
        // statement; the inner one, cut by its limit, is read first.
        abfrage.sql = QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM (SELECT ") + id
            + QStringLiteral(" FROM ") + tabelle(abfrage.art) + bedingung + ordnung + limit
            + QStringLiteral(") AS ") + bezeichner(QStringLiteral("treffer"), abfrage.art)
            + QStringLiteral(" JOIN ") + tabelle(abfrage.art) + QStringLiteral(" USING (") + id
            + QLatin1Char(')') + ordnung;
        return;
    }
    // A contains-match reads the column's whole index; on a table of its ends the candidates
    // cost their number, on both kinds.
    const std::optional<int> gruppe = trigrammgruppe(suchspalte);
    const QString muster = abfrage.werte.size() == 1 ? abfrage.werte.at(0).toString() : QString();
    QVariantList trigrammwerte;
    const std::optional<QString> kandidaten = gruppe && abfrage.werte.size() == 1 && zeilenlimit > 0
        ? suchtrigramme::kandidaten(suchtrigramme::artikel(), *gruppe, muster, abfrage.art,
                                    trigrammwerte)
        : std::nullopt;
    // A piece too short for the candidates still tells, by the ends it begins, whether many
    // rows hold it.
    QVariantList anteilwerte;
    const std::optional<QString> anteil =
        gruppe && !kandidaten && abfrage.werte.size() == 1 && zeilenlimit > 0
        ? suchtrigramme::kurze_kandidaten(suchtrigramme::artikel(), *gruppe, muster, abfrage.art,
                                          anteilwerte)
        : std::nullopt;
    if (!kandidaten && !seite && !anteil)
        return;
    Vorauswahl v;
    v.hoechstens = hoechstens_ids;
    // One more than are taken, to know there are more.
    const auto mehr = [&](const QString &sql) {
        return hoechstens_zeilen(sql, hoechstens_ids + 1, abfrage.art);
    };
    if (seite) {
        v.sql = mehr(QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ")
                     + tabelle(abfrage.art) + bedingung);
        v.werte = abfrage.werte;
    }
    if (kandidaten) {
        v.sql = mehr(*kandidaten);
        v.werte = trigrammwerte;
        // The one condition on the rows themselves (on Jet `bedingung` collects the IDs by it).
        v.pruefung = QStringLiteral(" AND ") + bezeichner(suchspalte, abfrage.art) + like_ende;
        v.pruefwerte = abfrage.werte;
    }
    if (anteil)
        v.anteile << Vorauswahl::Anteil {mehr(*anteil), anteilwerte, hoechstens_ids};
    v.spalten = spalten;
    v.ordnung = ordnung;
    if (mysql)
        v.ordnung += limit;
    else
        v.spalten.prepend(QStringLiteral("TOP ") + QString::number(zeilenlimit) + QLatin1Char(' '));
    // Many rows hold the text: the order's index soon finds a page of them, where its rows are
    // read in that order (ascending, by an indexed column or the ID).
    if (!suchspalte.isEmpty() && suchspalte != sortierspalte
        && (mit_index.contains(sortierspalte) || sortierspalte == QLatin1String("ID"))
        && !ordnung.contains(QStringLiteral(" DESC"))) {
        v.viele = QStringLiteral("SELECT ") + v.spalten + QStringLiteral(" FROM ")
            + tabelle(abfrage.art) + QStringLiteral(" WHERE ") + bezeichner(suchspalte, abfrage.art)
            + like_ende + v.ordnung;
        v.viele_werte = abfrage.werte;
        // On MariaDB a code's own index with the name walks in the list's order without
        // reading a row it passes; only the page's rows are read.
        const bool codeweg = mysql && sortierspalte == QLatin1String("Artikel_Bezeichnung")
            && codes_im_namensindex.contains(suchspalte);
        if (codeweg) {
            v.viele = QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM (SELECT ") + id
                + QStringLiteral(" FROM ") + tabelle(abfrage.art)
                + QStringLiteral(" FORCE INDEX (`IDX_Artikel_Bez_Codes`) WHERE ")
                + bezeichner(suchspalte, abfrage.art) + like_ende + ordnung + limit
                + QStringLiteral(") AS `treffer` JOIN ") + tabelle(abfrage.art)
                + QStringLiteral(" USING (") + id + QLatin1Char(')') + ordnung + limit;
            v.viele_werte = abfrage.werte;
        }
        // Where the ends hold exactly the rows with the text (a typed text without wildcards,
        // no longer than the ends kept), they are counted first, with the shop's size, so that
        // the page costs one statement more and no candidate goes to the client.
        const QString text = muster.mid(1, muster.size() - 2);
        QVariantList endenwerte;
        const std::optional<QString> enden = codeweg && kandidaten
                && muster.startsWith(QLatin1Char('%')) && muster.endsWith(QLatin1Char('%'))
                && !text.isEmpty() && !text.contains(QLatin1Char('%'))
                && !text.contains(QLatin1Char('_')) && !text.contains(QLatin1Char('\\'))
                && text.toUcs4().size() <= suchtrigramme::endenbreite
            ? suchtrigramme::enden_der_kandidaten(suchtrigramme::artikel(), *gruppe, muster,
                                                  abfrage.art, endenwerte)
            : std::nullopt;
        if (enden) {
            v.zuerst_zaehlen = true;
            v.zaehlen = QStringLiteral("SELECT (SELECT COUNT(*) FROM (") + *enden
                + QStringLiteral(" LIMIT ") + QString::number(hoechstens_ids + 1)
                + QStringLiteral(") AS `n`), (SELECT MAX(") + id + QStringLiteral(") FROM ")
                + tabelle(abfrage.art) + QLatin1Char(')');
            v.zaehlwerte = endenwerte;
            v.wenige = QStringLiteral("SELECT STRAIGHT_JOIN ") + spalten + QStringLiteral(" FROM (")
                + *kandidaten + QStringLiteral(") AS `treffer` JOIN ") + tabelle(abfrage.art)
                + QStringLiteral(" USING (") + id + QStringLiteral(") WHERE ")
                + bezeichner(suchspalte, abfrage.art) + like_ende + ordnung + limit;
            v.wenige_werte = trigrammwerte + abfrage.werte;
            // Measured on MariaDB: a row read by its ID costs about ten index entries walked.
            v.wenige_je_wurzel = std::sqrt(0.1 * zeilenlimit);
        }
    }
    abfrage.vorauswahl = v;
}

} // namespace

void erste_seite_ueber_ids(Abfrage &abfrage, const QString &spalten, const QString &bedingung,
                           const QString &ordnung, const QString &suchspalte,
                           const QString &sortierspalte, int zeilenlimit)
{
    ueber_ids(abfrage, spalten, bedingung, ordnung, suchspalte, sortierspalte, zeilenlimit);
    const QString name = QStringLiteral("Artikel_Bezeichnung");
    const QString muster = abfrage.werte.size() == 1 ? abfrage.werte.at(0).toString() : QString();
    // The name in the list's own order; `muster` as enthaelt_muster made it.
    if (suchspalte == name && sortierspalte == name && !ordnung.contains(QStringLiteral(" DESC"))
        && muster.size() > 2 && muster.startsWith(QLatin1Char('%'))
        && muster.endsWith(QLatin1Char('%')))
        erste_seite_ueber_woerter(
            abfrage, suchwoerter::artikel_name, muster.mid(1, muster.size() - 2), spalten,
            QStringLiteral(" AND ") + bezeichner(name, abfrage.art) + like_ende, abfrage.werte,
            ordnung, zeilenlimit);
}

bool erste_seite_ueber_woerter(Abfrage &abfrage, int gruppe, const QString &text,
                               const QString &spalten, const QString &pruefung,
                               const QVariantList &pruefwerte, const QString &ordnung,
                               int zeilenlimit)
{
    // Each word costs a seek of a page; a text that more words hold (a letter or two) is common
    // enough that the order's index soon finds its first page.
    constexpr int hoechstens_woerter = 300;
    // Rows of the words above which the list's order finds a page of a short text sooner than a
    // read of every row's search text: a walk checks a row at about three times the cost of that
    // read, and passes the page's rows times the shop's over those holding the text.
    constexpr int zeilen_der_woerter = 1000;
    if (zeilenlimit <= 0 || !suchwoerter::durch_woerter(text))
        return false;
    const bool mysql = abfrage.art == schema::Datenbankart::MySQL;
    const bool alle = gruppe == suchwoerter::artikel_alle;
    Vorauswahl v;
    v.spalten = spalten;
    v.ordnung = ordnung;
    if (mysql)
        v.ordnung += QStringLiteral(" LIMIT ") + QString::number(zeilenlimit);
    else
        v.spalten.prepend(QStringLiteral("TOP ") + QString::number(zeilenlimit) + QLatin1Char(' '));
    v.pruefung = pruefung;
    v.pruefwerte = pruefwerte;
    Vorauswahl::Woerter w;
    w.hoechstens = hoechstens_woerter;
    w.sql = suchwoerter::passende_woerter(gruppe, text, hoechstens_woerter, abfrage.art, w.werte);
    w.je_wort = suchwoerter::seite_eines_worts(gruppe, zeilenlimit, abfrage.art);
    w.seite = zeilenlimit;
    w.weitere << suchwoerter::lange_zeilen(gruppe);
    bool codes_vollstaendig = true;
    if (alle) {
        // The statement's own condition over the columns, in the list's order: for a text that
        // many rows hold.
        v.viele = QStringLiteral("SELECT ") + v.spalten + QStringLiteral(" FROM ")
            + tabelle(abfrage.art) + QStringLiteral(" WHERE ") + pruefung.mid(5) + v.ordnung;
        v.viele_werte = pruefwerte;
        const auto mehr = [&](const QString &sql) {
            return hoechstens_zeilen(sql, hoechstens_ids + 1, abfrage.art);
        };
        for (const int codes : {suchtrigramme::artikel_ean, suchtrigramme::artikel_nummer}) {
            QVariantList werte;
            if (const std::optional<QString> k = suchtrigramme::kandidaten(
                    suchtrigramme::artikel(), codes, enthaelt_muster(text), abfrage.art, werte)) {
                v.anteile << Vorauswahl::Anteil {mehr(*k), werte, hoechstens_ids, true};
                w.codes << (mysql ? QLatin1Char('(') + *k + QLatin1Char(')') : *k);
                w.codes_werte << werte;
            } else if (const std::optional<QString> kurz = suchtrigramme::kurze_kandidaten(
                           suchtrigramme::artikel(), codes, enthaelt_muster(text), abfrage.art,
                           werte)) {
                // A part of the code's rows: it tells of many, the words alone would miss some.
                v.anteile << Vorauswahl::Anteil {mehr(*kurz), werte, hoechstens_ids};
                codes_vollstaendig = false;
            } else {
                return false;
            }
        }
        // Codes that many rows hold: on MariaDB the index of the name with the codes walks to
        // the first of them in the list's order.
        if (mysql && codes_vollstaendig) {
            QStringList oder;
            for (const QString &c : codes_im_namensindex) {
                oder << bezeichner(c, abfrage.art) + like_ende;
                w.codes_viele_werte << enthaelt_muster(text);
            }
            w.codes_viele = QStringLiteral("(SELECT ")
                + bezeichner(QStringLiteral("ID"), abfrage.art) + QStringLiteral(" FROM ")
                + tabelle(abfrage.art)
                + QStringLiteral(" FORCE INDEX (`IDX_Artikel_Bez_Codes`) WHERE (")
                + oder.join(QStringLiteral(" OR ")) + QStringLiteral(")") + v.ordnung
                + QLatin1Char(')');
        }
    }
    if (mysql) {
        v.namensweg_seite = zeilenlimit;
        v.wenige_je_wurzel = std::sqrt(0.1 * zeilenlimit);
    }
    // On MariaDB the name alone: its index walks to a page of a text that many rows hold
    // sooner than the words are sought and their pages read.
    if (mysql && gruppe == suchwoerter::artikel_name) {
        const QString id = bezeichner(QStringLiteral("ID"), abfrage.art);
        w.walk = QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + tabelle(abfrage.art)
            + QStringLiteral(" FORCE INDEX (`IDX_Artikel_Bez`) WHERE ") + pruefung.mid(5) + ordnung
            + QStringLiteral(" LIMIT ") + QString::number(zeilenlimit);
        w.walk_werte = pruefwerte;
        w.text = text;
        w.wenige = wenige_woerter;
        QVariantList ohne;
        w.walk_zuerst = !suchtrigramme::kandidaten(suchtrigramme::wortschatz(), 0,
                                                   enthaelt_muster(text), abfrage.art, ohne);
        w.gruppe = gruppe;
    }
    // Every word's page, and the codes' candidates, which the anteile bound.
    v.hoechstens = hoechstens_woerter * zeilenlimit + (alle ? 2 * hoechstens_ids : 0);
    if (codes_vollstaendig) {
        v.woerter = w;
    } else {
        // The words only tell whether many rows hold the text.
        v.anteile << Vorauswahl::Anteil {w.sql, w.werte, hoechstens_woerter};
        // On the embedded kind, the statement as it stands reads the search text of every row
        // before its first page; a text whose words so many rows hold is found sooner by the
        // list's order, which passes about the page's rows times the shop's over theirs.
        if (!mysql) {
            QVariantList werte {gruppe};
            werte << w.werte;
            v.anteile << Vorauswahl::Anteil {
                QStringLiteral("SELECT DISTINCT TOP %1 Zeile AS ID FROM %2 WHERE Gruppe = ? AND "
                               "Wort IN (%3)")
                    .arg(QString::number(zeilen_der_woerter + 1), suchwoerter::woerter_tabelle,
                         w.sql),
                werte, zeilen_der_woerter};
        }
    }
    abfrage.vorauswahl = v;
    return true;
}

ado::Recordset Abfrage::oeffnen() const
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    return oeffnen(verbindung);
}

namespace {

// The result columns of a statement on Artikel, checked and quoted; every column for none.
QString spaltenliste(const QStringList &spalten, schema::Datenbankart art)
{
    QStringList namen;
    for (const QString &name : spalten) {
        const std::optional<QString> spalte = artikelspalte(name);
        if (!spalte)
            abfrage_verweigern(
                QStringLiteral("die Spalte \"%1\" gibt es in Artikel nicht").arg(name));
        namen << bezeichner(*spalte, art);
    }
    return namen.isEmpty() ? QStringLiteral("*") : namen.join(QLatin1String(", "));
}

} // namespace

Abfrage Artikelauswahl::auswahl(const QStringList &spalten) const
{
    return Abfrage {QStringLiteral("SELECT ") + spaltenliste(spalten, art)
                        + QStringLiteral(" FROM ") + tabelle(art) + bedingung + ordnung,
                    werte, art};
}

QString artikel_where(const QStringList &bedingungen, const QString &suchspalte,
                      const QString &sortierspalte, schema::Datenbankart art)
{
    const QString und = bedingungen.join(QStringLiteral(" AND "));
    if (art != schema::Datenbankart::Access || suchspalte.isEmpty() || suchspalte == sortierspalte)
        return QStringLiteral(" WHERE ") + und;
    const QString id = bezeichner(QStringLiteral("ID"), art);
    return QStringLiteral(" WHERE ") + id + QStringLiteral(" IN (SELECT ") + id
        + QStringLiteral(" FROM ") + tabelle(art) + QStringLiteral(" WHERE ") + und
        + QLatin1Char(')');
}

const QStringList &suchspalten()
{
    static const QStringList liste = {
        QStringLiteral("EAN"),
        QStringLiteral("SN"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwSt_Satz"),
        QStringLiteral("Lieferant1"),
        QStringLiteral("Lieferant2"),
        QStringLiteral("Lieferant3"),
        QStringLiteral("Artikel_Info1"),
        QStringLiteral("Artikel_Info2"),
        QStringLiteral("Artikel_Info3"),
        QStringLiteral("Artikel_Info4"),
        QStringLiteral("ID"),
    };
    return liste;
}

const QStringList &datumsspalten()
{
    static const QStringList liste = {QStringLiteral("Herstellungs_Datum"),
                                      QStringLiteral("Artikel_Verfall"),
                                      QStringLiteral("timestamp1")};
    return liste;
}

const QStringList &lieferantenspalten()
{
    static const QStringList liste = {QStringLiteral("Lieferant1"), QStringLiteral("Lieferant2"),
                                      QStringLiteral("Lieferant3")};
    return liste;
}

void filter_bedingungen(const Artikelfilter &f, schema::Datenbankart art, QStringList &bedingungen,
                        QVariantList &werte)
{
    const auto enthaelt = [&](const QString &spalte, const QString &text) {
        if (text.isEmpty())
            return;
        bedingungen << bezeichner(spalte, art) + like_ende;
        werte << enthaelt_muster(text);
    };
    enthaelt(QStringLiteral("Kategorie1"), f.kategorie1);
    enthaelt(QStringLiteral("Kategorie2"), f.kategorie2);
    enthaelt(QStringLiteral("Kategorie3"), f.kategorie3);
    enthaelt(QStringLiteral("Hauptlager"), f.hauptlager);
    enthaelt(QStringLiteral("Lagerort"), f.lagerort);
    if (f.lagerartikel)
        bedingungen << bezeichner(QStringLiteral("Lagerartikel"), art)
                + QStringLiteral(" LIKE 'ja'");
    if (f.pos)
        bedingungen << bezeichner(QStringLiteral("POS"), art) + QStringLiteral(" IN ('ja', '')");
    if (f.bestand_groesser_null)
        bedingungen << bezeichner(QStringLiteral("Bestand"), art) + QStringLiteral(" > 0");
    if (!f.lieferantenspalte.isEmpty())
        enthaelt(f.lieferantenspalte, f.lieferant);
}

Artikellistenabfrage artikelliste_abfrage(const Listensteuerung &s, schema::Datenbankart art)
{
    Artikellistenabfrage q;
    q.letzter_Spalten_Index = letzter_Spalten_Index(s.ansicht);
    q.spalten = ansicht_spalten(s.ansicht, s.eigene_felder);

    QStringList bedingungen;
    QVariantList werte;
    const auto enthaelt = [&](const QString &spalte, const QString &text) {
        bedingungen << bezeichner(spalte, art) + like_ende;
        werte << enthaelt_muster(text);
    };

    // The search text, or every article with an ID.
    QString suchspalte;
    const QString suchtext = s.txt_Suchstring.trimmed();
    if (suchtext.isEmpty()) {
        bedingungen << bezeichner(QStringLiteral("ID"), art) + QStringLiteral(" <> 0");
    } else {
        const QString spalte =
            aus_liste(s.Combo_suche_in_Spalte, suchspalten(), "Combo_suche_in_Spalte");
        if (spalte == QLatin1String("ID")) {
            bool zahl = false;
            const qlonglong id = suchtext.toLongLong(&zahl);
            if (!zahl)
                abfrage_verweigern(
                    QStringLiteral("die Suche nach ID braucht eine ganze Zahl, nicht \"%1\"")
                        .arg(suchtext));
            bedingungen << bezeichner(spalte, art) + QStringLiteral(" = ?");
            werte << id;
        } else {
            enthaelt(spalte, suchtext);
            suchspalte = spalte;
        }
    }

    if (!s.Combo_suche_nach_Datum.isEmpty()) {
        const QString spalte =
            aus_liste(s.Combo_suche_nach_Datum, datumsspalten(), "Combo_suche_nach_Datum");
        if (s.txt_DATUM_von.isValid() && s.txt_DATUM_bis.isValid()) {
            bedingungen << bezeichner(spalte, art) + QStringLiteral(" BETWEEN ? AND ?");
            werte << s.txt_DATUM_von << s.txt_DATUM_bis;
        }
    }

    Artikelfilter filter;
    filter.kategorie1 = s.Combo_Kategorie2;
    filter.kategorie2 = s.Combo_Kategorie2B;
    filter.kategorie3 = s.Combo_Kategorie2C;
    filter.hauptlager = s.Combo_HauptLager_Auswahl2;
    filter.lagerort = s.Combo_LAGERORT_im_Lagerl_Auswahl2;
    filter.lagerartikel = s.Check_Lagerartikel;
    filter.pos = s.Check_POS;
    filter.bestand_groesser_null = s.Check_BestandgroesserNull;
    if (!s.Lieferant.isEmpty()) {
        filter.lieferantenspalte =
            aus_liste(s.Combo_Lieferant, lieferantenspalten(), "Combo_Lieferant");
        filter.lieferant = s.Lieferant;
    }
    filter_bedingungen(filter, art, bedingungen, werte);

    // Column filters: the text as typed, over the view's column of the same index.
    for (int i = 0; i <= q.letzter_Spalten_Index && i < q.spalten.size(); ++i) {
        const QString text = s.txt_suchfeld.value(i);
        if (!text.trimmed().isEmpty())
            enthaelt(q.spalten.at(i), text);
    }

    // The order; ID last, so equal values come in the same order on both kinds, also where the
    // row limit cuts.
    QString sortierspalte = QStringLiteral("Artikel_Bezeichnung");
    QString richtung;
    if (!s.Sortier_Spalte.isEmpty()) {
        if (const std::optional<QString> spalte = artikelspalte(s.Sortier_Spalte)) {
            sortierspalte = *spalte;
            richtung = sql_richtung(s.Sortier_Richtung);
        } else {
            qWarning().noquote() << "Artikelliste: die Sortierspalte" << s.Sortier_Spalte
                                 << "gibt es in Artikel nicht; sortiert wird nach "
                                    "Artikel_Bezeichnung";
        }
    }
    QString ordnung = QStringLiteral(" ORDER BY ") + bezeichner(sortierspalte, art) + richtung;
    if (sortierspalte != QLatin1String("ID"))
        ordnung += QStringLiteral(", ") + bezeichner(QStringLiteral("ID"), art);

    q.SQL_Bedingung_Artikelliste = Artikelauswahl {
        artikel_where(bedingungen, suchspalte, sortierspalte, art), ordnung, werte, art};
    q.SQL_String_Artikelliste = q.SQL_Bedingung_Artikelliste.auswahl(q.spalten);
    q.ergebnisspalten = spaltenliste(q.spalten, art);

    // The statement cut to `zeilen` rows (0: all), through the search tables where they serve.
    const auto begrenzt = [&](int zeilen) {
        Abfrage a = q.SQL_String_Artikelliste;
        zeilen_begrenzen(a, zeilen, art);
        if (bedingungen.size() == 1)
            erste_seite_ueber_ids(a, q.ergebnisspalten, q.SQL_Bedingung_Artikelliste.bedingung,
                                  ordnung, suchspalte, sortierspalte, zeilen);
        return a;
    };
    q.listenabfrage = begrenzt(s.zeilenlimit);
    if (s.zeilenlimit <= 0 && s.erste_seite > 0) {
        q.erste_seite = begrenzt(s.erste_seite);
        q.seitenlaenge = s.erste_seite;
    }
    return q;
}

ado::Recordset Artikellistenabfrage::seite_oeffnen(bool &rest_folgt) const
{
    rest_folgt = false;
    if (!erste_seite)
        return listenabfrage.oeffnen();
    ado::Recordset seite = erste_seite->oeffnen();
    rest_folgt = seite.RecordCount() >= seitenlaenge;
    return seite;
}

void zeilen_begrenzen(Abfrage &abfrage, int zeilenlimit, schema::Datenbankart art)
{
    if (zeilenlimit <= 0)
        return;
    const QString limit = QString::number(zeilenlimit);
    if (art == schema::Datenbankart::MySQL)
        abfrage.sql += QStringLiteral(" LIMIT ") + limit;
    else
        abfrage.sql.insert(int(qstrlen("SELECT ")),
                           QStringLiteral("TOP ") + limit + QLatin1Char(' '));
}

QString umgekehrte_richtung(const QString &richtung)
{
    return richtung == QStringLiteral("vorwärts") ? QStringLiteral("rückwärts")
                                                  : QStringLiteral("vorwärts");
}

QString sql_richtung(const QString &richtung)
{
    return richtung == QStringLiteral("rückwärts") ? QStringLiteral(" DESC")
                                                   : QStringLiteral(" ASC");
}

void kopfklick(Listensteuerung &steuerung, const QStringList &spalten, int spalte)
{
    if (spalte < 0 || spalte >= spalten.size())
        return;
    steuerung.Sortier_Spalte = spalten.at(spalte);
    steuerung.Sortier_Richtung = umgekehrte_richtung(steuerung.Sortier_Richtung);
}

} // namespace artikel
