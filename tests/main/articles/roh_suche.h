#pragma once

// The first page of an article search (100 rows, ordered by name and ID) as the best bare SQL of
// each engine writes it, for the "/raw" side of the search benchmarks: the same rows as the
// program's statement, with "?" for the bound values.

#include "main/schema/artikel_suchtext.h"
#include "main/schema/suchtrigramme.h"
#include "main/schema/suchwoerter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <functional>

namespace bench {

enum class Suchart {
    keine, // no search text
    enthaelt, // a contains-match on one column
    gleich, // a whole code, matched exactly
    alle, // a contains-match on any of the given columns
};

inline QString roh_erste_seite(bool mysql, const QString &spalten, Suchart art,
                               const QStringList &suchspalten = {})
{
    const QString name = QStringLiteral("Artikel_Bezeichnung");
    const QString ordnung = QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID");
    const QString seite = ordnung + QStringLiteral(" LIMIT 100");
    const QString spalte = suchspalten.value(0);
    const QString von = QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Artikel");
    switch (art) {
    case Suchart::keine:
        return von + QStringLiteral(" WHERE ID <> 0") + seite;
    case Suchart::gleich:
        return von + QStringLiteral(" WHERE ") + spalte + QStringLiteral(" = ?") + seite;
    case Suchart::enthaelt:
        if (spalte == name) {
            if (!mysql)
                return von + QStringLiteral(" WHERE ") + name + QStringLiteral(" LIKE ?") + seite;
            // The IDs on the name's index, in its order, then the page by ID.
            return QStringLiteral("SELECT ") + spalten
                + QStringLiteral(" FROM (SELECT ID FROM Artikel WHERE ") + name
                + QStringLiteral(" LIKE ?") + seite
                + QStringLiteral(") AS t JOIN Artikel USING (ID)") + ordnung;
        }
        if (!mysql)
            return von + QStringLiteral(" WHERE ID IN (SELECT ID FROM Artikel WHERE ") + spalte
                + QStringLiteral(" LIKE ?)") + seite;
        // Every matching ID on the column's index first, then their rows.
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + spalten
            + QStringLiteral(" FROM (SELECT ID FROM Artikel WHERE ") + spalte
            + QStringLiteral(" LIKE ?) AS t JOIN Artikel USING (ID)") + seite;
    case Suchart::alle: {
        // The first value finds the IDs in the search table (a GLOB over its folded text on
        // SQLite; on MariaDB the word's weights in the weights of the bench server's collation),
        // then their rows are checked on their columns.
        QStringList oder;
        for (const QString &s : suchspalten)
            oder << s + QStringLiteral(" LIKE ?");
        const QString pruefung =
            QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (!mysql)
            return von
                + QStringLiteral(" WHERE ID IN (SELECT ID FROM Artikel_Suchtext WHERE Suchtext "
                                 "GLOB ?) AND ")
                + pruefung + seite;
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + spalten
            + QStringLiteral(" FROM (SELECT ID FROM Artikel_Suchtext WHERE INSTR(Gewichte, "
                             "WEIGHT_STRING(CONVERT(? USING utf8mb4) COLLATE "
                             "utf8mb4_unicode_ci)) > 0) AS t JOIN Artikel USING (ID) WHERE ")
            + pruefung + seite;
    }
    }
    return {};
}

// The program's own plans of a first page through its search tables, in the bare SQL of each
// engine and with the same steps and limits: first the candidate IDs, then the page of the rows
// with those IDs, checked on the searched columns. Where more rows hold the text than are read
// by ID, the page in name order with the searched columns' own condition (`viele`); where the
// tables cannot tell, the program runs its plain statement: `sonst` (the scan's first page).
// `Roh` is SqliteRoh or MariaDbRoh: spalte() gives the first column of a statement's rows,
// zeilen() reads every column and gives the number of rows. A searched text here is a code or a
// word without wildcards.
namespace plan {

// As the program takes them: candidates read by ID (and the bound above which a part of the
// rows holding a text tells of many), and words of a text.
inline constexpr int hoechstens_ids = 3000;
inline constexpr int hoechstens_woerter = 300;
inline constexpr int zeilen_der_woerter = 1000; // rows of a short text's words that make it many
inline constexpr int seitengroesse = 100;
// On MariaDB, the name's words: the bounds of the walk of its index that gives up, "few" words,
// the rows of many words read in one range.
inline constexpr int walk_eintraege_je_wort = 300;
inline constexpr int walk_eintraege_vorweg = 20000;
inline constexpr int walk_eintraege_hoechstens = 40000;
inline constexpr int wenige_woerter = 10;
inline constexpr int zeilen_im_bereich = 5000;

inline QString grenze(int zeilen)
{
    return QStringLiteral(" LIMIT ") + QString::number(zeilen);
}

// The piece of `text` the ends are sought by: on SQLite, which keeps them case-folded and in
// the order of their base letters, its longest run of ASCII. Empty under `kuerzestes`
// characters: the program then takes no candidates from the ends (under three characters only
// a part of the rows holding it, as a count).
inline QString endstueck(bool mysql, const QString &text, qsizetype kuerzestes = 3)
{
    QString laengstes = mysql ? text : QString();
    QString lauf;
    for (const QChar c : mysql ? QString() : text.toCaseFolded() + QChar(0x7F)) {
        if (c.unicode() < 0x7F) {
            lauf += c;
            continue;
        }
        if (lauf.size() > laengstes.size())
            laengstes = lauf;
        lauf.clear();
    }
    return laengstes.size() < kuerzestes ? QString() : laengstes.left(suchtrigramme::endenbreite);
}

// The rows of a table of ends (of the code columns' group `gruppe`, suchtrigramme::artikel(),
// unless another is named) that hold `stueck` (endstueck()): a range seek on the ends that begin
// with it, the values appended.
inline QString enden(bool mysql, int gruppe, const QString &stueck, QVariantList &werte,
                     const QString &tabelle = suchtrigramme::artikel().tabelle)
{
    const QString sql = QStringLiteral("SELECT DISTINCT Zeile AS ID FROM ") + tabelle
        + QStringLiteral(" WHERE Gruppe = ? AND ");
    werte << gruppe;
    if (mysql) {
        werte << QString(stueck + QLatin1Char('%'));
        return sql + QStringLiteral("Trigramm LIKE ?");
    }
    // From the piece to the first text after all that begin with it.
    QString bis = stueck;
    werte << bis;
    bis.back() = QChar(bis.back().unicode() + 1);
    werte << bis;
    return sql + QStringLiteral("Trigramm >= ? AND Trigramm < ?");
}

// The vocabulary's words of group `gruppe` that hold `text` (up to one more than the program
// takes): through the ends of the words where the text has a piece for them, else all words read.
inline QString passende_woerter(bool mysql, int gruppe, const QString &text, QVariantList &werte)
{
    QString von = suchwoerter::wortschatz_tabelle + QStringLiteral(" WHERE ");
    if (const QString stueck = endstueck(mysql, text); !stueck.isEmpty())
        von += QStringLiteral("ID IN (")
            + enden(mysql, 0, stueck, werte, suchtrigramme::wortschatz().tabelle)
            + QStringLiteral(") AND Gruppe + 0 = ?");
    else
        von += QStringLiteral("Gruppe = ?");
    werte << gruppe << QString(QLatin1Char('%') + text + QLatin1Char('%'));
    return QStringLiteral("SELECT Roh FROM ") + von + QStringLiteral(" AND Wort LIKE ?")
        + grenze(hoechstens_woerter + 1);
}

// Whether more than hoechstens_ids rows have an end of group `gruppe` that begins with `stueck`.
template<typename Roh> bool viele_enden(Roh &r, bool mysql, int gruppe, const QString &stueck)
{
    QVariantList werte;
    const QString sql = enden(mysql, gruppe, stueck, werte) + grenze(hoechstens_ids + 1);
    return r.spalte(sql, werte).size() > hoechstens_ids;
}

// The first page in name order of the rows of `bedingung` (" WHERE ...").
template<typename Roh>
int geordnet(Roh &r, const QString &spalten, const QString &bedingung, const QVariantList &werte)
{
    return r.zeilen(QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Artikel")
                        + bedingung + QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID")
                        + grenze(seitengroesse),
                    werte);
}

// The page of the rows with `ids`, checked by `pruefung` (" AND ..." with `pruefwerte`).
template<typename Roh>
int seite(Roh &r, const QString &spalten, const QVariantList &ids, const QString &pruefung,
          const QVariantList &pruefwerte)
{
    if (ids.isEmpty())
        return geordnet(r, spalten, QStringLiteral(" WHERE 1 = 0"), {});
    return geordnet(r, spalten,
                    QStringLiteral(" WHERE ID IN (")
                        + QStringList(ids.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                        + QLatin1Char(')') + pruefung,
                    ids + pruefwerte);
}

// A contains-match of `text` in the code column `spalte` of group `gruppe`.
template<typename Roh>
int ueber_enden(Roh &r, bool mysql, const QString &spalten, const QString &spalte, int gruppe,
                const QString &text, const std::function<int()> &sonst)
{
    const QVariantList muster {QString(QLatin1Char('%') + text + QLatin1Char('%'))};
    const QString bedingung = QStringLiteral(" WHERE ") + spalte + QStringLiteral(" LIKE ?");
    const QString stueck = endstueck(mysql, text);
    if (stueck.isEmpty()) {
        const QString kurz = endstueck(mysql, text, 1);
        if (!kurz.isEmpty() && viele_enden(r, mysql, gruppe, kurz))
            return geordnet(r, spalten, bedingung, muster);
        return sonst();
    }
    QVariantList werte;
    const QString k = enden(mysql, gruppe, stueck, werte);
    const QVariantList ids = r.spalte(k + grenze(hoechstens_ids + 1), werte);
    // On MariaDB the index of the name with the codes walks to the page's IDs.
    if (ids.size() > hoechstens_ids && mysql)
        return r.zeilen(QStringLiteral("SELECT ") + spalten
                            + QStringLiteral(" FROM (SELECT ID FROM Artikel FORCE INDEX "
                                             "(IDX_Artikel_Bez_Codes)")
                            + bedingung + QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID")
                            + grenze(seitengroesse)
                            + QStringLiteral(") AS t JOIN Artikel USING (ID)")
                            + QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID"),
                        muster);
    if (ids.size() > hoechstens_ids)
        return geordnet(r, spalten, bedingung, muster);
    return seite(r, spalten, ids, QStringLiteral(" AND ") + spalte + QStringLiteral(" LIKE ?"),
                 muster);
}

// A contains-match of `text` in the columns of group `gruppe` of the words table, in name order:
// the words that hold it, the first rows of their pages together, the rows with a longer value
// than the words reach; for the search over all columns (`suchspalten` its columns) also the code
// columns' candidates.
template<typename Roh>
int ueber_woerter(Roh &r, bool mysql, const QString &spalten, int gruppe,
                  const QStringList &suchspalten, const QString &text,
                  const std::function<int()> &sonst)
{
    const QString muster = QLatin1Char('%') + text + QLatin1Char('%');
    const bool alle = gruppe == suchwoerter::artikel_alle;
    QStringList oder;
    for (const QString &s : suchspalten)
        oder << s + QStringLiteral(" LIKE ?");
    const QString pruefung =
        QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    const QVariantList pruefwerte(suchspalten.size(), muster);
    // Many rows: for the name its plain first page, for all columns their condition in order.
    const auto viele = [&] {
        return alle ? geordnet(r, spalten, QStringLiteral(" WHERE ") + pruefung, pruefwerte)
                    : sonst();
    };
    const QString stueck = endstueck(mysql, text);
    // On MariaDB codes that many rows hold: the first page of them on the index of the name
    // with the codes, beside the words.
    bool codes_viele = false;
    if (alle) {
        const QString teil = stueck.isEmpty() ? endstueck(mysql, text, 1) : stueck;
        if (teil.isEmpty())
            return sonst();
        for (const int codes : {suchtrigramme::artikel_ean, suchtrigramme::artikel_nummer})
            if (viele_enden(r, mysql, codes, teil)) {
                if (!mysql || stueck.isEmpty())
                    return viele();
                codes_viele = true;
            }
    }
    // On MariaDB the name: a walk of its index that gives up after 20 000 entries before the
    // words where they are all read (a text too short for their ends), else for many words that
    // mostly hold it inside after 300 entries per word, at most 40 000.
    const bool walk = mysql && gruppe == suchwoerter::artikel_name;
    QVariantList walk_ids;
    const auto gewalkt = [&](qsizetype eintraege) {
        walk_ids = r.spalte(QStringLiteral("SELECT ID FROM Artikel FORCE INDEX (IDX_Artikel_Bez) "
                                           "WHERE Artikel_Bezeichnung LIKE ? ORDER BY "
                                           "Artikel_Bezeichnung, ID")
                                + grenze(seitengroesse) + QStringLiteral(" ROWS EXAMINED ")
                                + QString::number(eintraege),
                            {muster});
        return walk_ids.size() >= seitengroesse;
    };
    if (walk && stueck.isEmpty() && gewalkt(plan::walk_eintraege_vorweg))
        return seite(r, spalten, walk_ids, QStringLiteral(" AND ") + pruefung, pruefwerte);
    QVariantList wortwerte;
    const QString wortsql = passende_woerter(mysql, gruppe, text, wortwerte);
    const QVariantList woerter = r.spalte(wortsql, wortwerte);
    if (woerter.size() > hoechstens_woerter)
        return viele();
    qsizetype vorn = 0; // words beginning with the text: their rows lie together
    for (const QVariant &wort : woerter)
        vorn += wort.toString().startsWith(text, Qt::CaseInsensitive);
    if (walk && !stueck.isEmpty() && woerter.size() > plan::wenige_woerter
        && 2 * vorn < woerter.size()
        && gewalkt(std::min<qsizetype>(plan::walk_eintraege_hoechstens,
                                       plan::walk_eintraege_je_wort * woerter.size())))
        return seite(r, spalten, walk_ids, QStringLiteral(" AND ") + pruefung, pruefwerte);
    // A piece of a code too short for its ends: the words alone would miss rows. On SQLite the
    // program first counts the rows of those words (a page in the list's order for many).
    if (alle && stueck.isEmpty()) {
        if (!mysql
            && r.spalte(QStringLiteral("SELECT DISTINCT Zeile FROM ") + suchwoerter::woerter_tabelle
                            + QStringLiteral(" WHERE Gruppe = ? AND Wort IN (") + wortsql
                            + QLatin1Char(')') + grenze(zeilen_der_woerter + 1),
                        QVariantList {gruppe} + wortwerte)
                    .size()
                > zeilen_der_woerter)
            return viele();
        return sonst();
    }
    const QString g = QString::number(gruppe);
    const QString n = QString::number(seitengroesse);
    // On MariaDB the name's words, of many: their rows up to 5 000 in one range of the words'
    // index (more by their pages, below).
    const bool bereich =
        mysql && gruppe == suchwoerter::artikel_name && woerter.size() > plan::wenige_woerter;
    const QString in =
        QStringLiteral(" FROM %1 WHERE Gruppe = %2 AND Wort IN (%3)")
            .arg(suchwoerter::woerter_tabelle, g,
                 QStringList(woerter.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (bereich
        && r.spalte(QStringLiteral("SELECT COUNT(*) FROM (SELECT Zeile") + in
                        + grenze(plan::zeilen_im_bereich + 1) + QStringLiteral(") AS n"),
                    woerter)
                .value(0)
                .toLongLong()
            <= plan::zeilen_im_bereich) {
        const QVariantList ids = r.spalte(
            QStringLiteral("SELECT DISTINCT ID FROM ((SELECT Zeile AS ID") + in
                + QStringLiteral(" GROUP BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile")
                + grenze(seitengroesse)
                + QStringLiteral(") UNION ALL SELECT Zeile AS ID FROM %1 WHERE Gruppe = %2 AND "
                                 "Wort IS NULL) AS treffer")
                      .arg(suchwoerter::woerter_tabelle, g),
            woerter);
        return seite(r, spalten, ids, QStringLiteral(" AND ") + pruefung, pruefwerte);
    }
    // SQLite takes no order or limit in a part of a UNION, MariaDB in parentheses.
    const QString je_wort = mysql
        ? QStringLiteral("(SELECT Bezeichnung, Zeile FROM %1 WHERE Gruppe = %2 AND Wort = ? GROUP "
                         "BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile LIMIT %3)")
              .arg(suchwoerter::woerter_tabelle, g, n)
        : QStringLiteral("SELECT Bezeichnung, Zeile FROM (SELECT Bezeichnung, Zeile FROM %1 WHERE "
                         "Gruppe = %2 AND Wort = ? GROUP BY Bezeichnung, Zeile ORDER BY "
                         "Bezeichnung, Zeile LIMIT %3)")
              .arg(suchwoerter::woerter_tabelle, g, n);
    QStringList teile;
    QVariantList werte = woerter;
    if (!woerter.isEmpty()) {
        const QString erste = QStringLiteral(" FROM (")
            + QStringList(woerter.size(), je_wort).join(QStringLiteral(" UNION ALL "))
            + QStringLiteral(") AS w GROUP BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile")
            + grenze(seitengroesse);
        teile << (mysql ? QStringLiteral("(SELECT Zeile AS ID") + erste + QLatin1Char(')')
                        : QStringLiteral("SELECT ID FROM (SELECT Zeile AS ID") + erste
                          + QLatin1Char(')'));
    }
    teile << QStringLiteral("SELECT Zeile AS ID FROM %1 WHERE Gruppe = %2 AND Wort IS NULL")
                 .arg(suchwoerter::woerter_tabelle, g);
    if (alle && codes_viele) {
        teile << QStringLiteral("(SELECT ID FROM Artikel FORCE INDEX (IDX_Artikel_Bez_Codes) WHERE "
                                "(EAN LIKE ? OR Artikel_Nr LIKE ?) ORDER BY Artikel_Bezeichnung, "
                                "ID")
                + grenze(seitengroesse) + QLatin1Char(')');
        werte << muster << muster;
    } else if (alle) {
        for (const int codes : {suchtrigramme::artikel_ean, suchtrigramme::artikel_nummer}) {
            const QString k = enden(mysql, codes, stueck, werte);
            teile << (mysql ? QLatin1Char('(') + k + QLatin1Char(')') : k);
        }
    }
    const QVariantList ids =
        r.spalte(QStringLiteral("SELECT DISTINCT ID FROM (")
                     + teile.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS treffer"),
                 werte);
    return seite(r, spalten, ids, QStringLiteral(" AND ") + pruefung, pruefwerte);
}

// The first page of a contains-match of `text` in `spalte` ("ALLE": the search over all
// columns) by the program's plan for that column.
template<typename Roh>
int erste_seite(Roh &r, bool mysql, const QString &spalten, const QString &spalte,
                const QString &text, const std::function<int()> &sonst)
{
    const QString name = QStringLiteral("Artikel_Bezeichnung");
    if (spalte == QLatin1String("ALLE"))
        return ueber_woerter(r, mysql, spalten, suchwoerter::artikel_alle,
                             pruef_DB_Artikelverwaltung::suchtext_spalten(), text, sonst);
    if (spalte == name)
        return ueber_woerter(r, mysql, spalten, suchwoerter::artikel_name, {name}, text, sonst);
    return ueber_enden(r, mysql, spalten, spalte,
                       spalte == QLatin1String("EAN") ? suchtrigramme::artikel_ean
                                                      : suchtrigramme::artikel_nummer,
                       text, sonst);
}

} // namespace plan

} // namespace bench
