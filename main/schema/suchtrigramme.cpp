#include "main/schema/suchtrigramme.h"

#include "main/schema/suchwoerter.h"

#include <QHash>
#include <QSet>
#include <limits>

namespace suchtrigramme {

namespace {

// The numbers 1 to `stellen`: the start of each trigram of a value, for triggers without loops
// (SQLite has none). A value's trigrams beyond it are not kept: longer than any searched column.
const QString stellentabelle = QStringLiteral("Suchtrigramm_Stellen");

// More trigrams narrow little more and cost a seek each.
constexpr int hoechstens_trigramme = 6;

bool mysql(schema::Datenbankart art)
{
    return art == schema::Datenbankart::MySQL;
}

QString ausloesername(const Quelle &q, const Ereignis &e)
{
    return q.tabelle + QLatin1Char('_') + QLatin1String(e.name);
}

// The statement that adds the trigrams (or ends) of the row `zeile` ("NEW." in a trigger, "a."
// in the filling) for one column of group `gruppe`. A value's equal trigrams are kept once; an
// end starts at every position a trigram starts at, as a piece to seek has three characters. The
// start positions are a range of the key of the numbers, so a trigger reads one number per trigram
// (MariaDB's length is made signed: "0 - 2" must not wrap around). The filling takes the rows by
// a range of IDs ("?" twice), each with the positions up to the longest value among them
// (`laengste`): a bound the numbers' key can seek, where one that follows each row made MariaDB
// pair every row with every number.
QString einfuegen(const Quelle &q, int gruppe, const QString &spalte, const QString &zeile,
                  schema::Datenbankart art, qint64 laengste = 0)
{
    const QString wert = zeile + spalte;
    const QString breite = QString::number(q.enden ? endenbreite : 3);
    const QString stueck = mysql(art)
        ? QStringLiteral("SUBSTRING(%1, s.ID, %2)").arg(wert, breite)
        : QStringLiteral("jet_fold(substr(%1, s.ID, %2))").arg(wert, breite);
    const QString laenge = mysql(art) ? QStringLiteral("CAST(CHAR_LENGTH(%1) AS SIGNED)").arg(wert)
                                      : QStringLiteral("length(%1)").arg(wert);
    const QString quelle = zeile == QLatin1String("NEW.")
        ? QStringLiteral("%1 s WHERE s.ID <= %2 - 2").arg(stellentabelle, laenge)
        : QStringLiteral("%1 a %2 %3 s ON s.ID <= %4 - 2 WHERE a.ID BETWEEN ? AND ? AND s.ID <= "
                         "%5")
              .arg(q.quelle, mysql(art) ? QStringLiteral("STRAIGHT_JOIN") : QStringLiteral("JOIN"),
                   stellentabelle, laenge, QString::number(laengste - 2));
    return QStringLiteral("INSERT INTO %1 (Gruppe, Trigramm, Zeile) SELECT DISTINCT %2, %3, %4ID "
                          "FROM %5")
        .arg(q.tabelle, QString::number(gruppe), stueck, zeile, quelle);
}

// Found by the row's index: SQLite, which keeps no statistics here, would otherwise seek the
// group's half of the table by the search index.
QString loeschen(const Quelle &q, int gruppe)
{
    return QStringLiteral("DELETE FROM %1 WHERE Zeile = OLD.ID AND Gruppe + 0 = %2")
        .arg(q.tabelle, QString::number(gruppe));
}

} // namespace

QString geaendert(const QStringList &spalten, schema::Datenbankart art)
{
    QStringList teile;
    for (const QString &s : QStringList {QStringLiteral("ID")} + spalten)
        teile << (mysql(art) ? QStringLiteral("NOT (CAST(OLD.%1 AS BINARY) <=> CAST(NEW.%1 AS "
                                              "BINARY))")
                                   .arg(s)
                             : QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(s));
    return teile.join(QStringLiteral(" OR "));
}

namespace {

// What the trigger does, from BEGIN to END, as MariaDB lists it.
QString koerper(const Quelle &q, const Ereignis &e, schema::Datenbankart art)
{
    const QString wann = QLatin1String(e.wann);
    QStringList schritte;
    for (int g = 0; g < q.gruppen.size(); ++g) {
        QStringList gruppe;
        if (wann != QLatin1String("INSERT"))
            gruppe << loeschen(q, g) + QLatin1Char(';');
        if (wann != QLatin1String("DELETE"))
            for (const QString &spalte : q.gruppen.at(g))
                gruppe << einfuegen(q, g, spalte, QStringLiteral("NEW."), art) + QLatin1Char(';');
        // Only a change of the group's columns rewrites its rows: stock bookings leave them be.
        if (wann == QLatin1String("UPDATE") && mysql(art))
            schritte << QStringLiteral("IF %1 THEN %2 END IF;")
                            .arg(geaendert(q.gruppen.at(g), art), gruppe.join(QLatin1Char(' ')));
        else
            schritte << gruppe;
    }
    return QStringLiteral("BEGIN ") + schritte.join(QLatin1Char(' ')) + QStringLiteral(" END");
}

QString ausloeser_sql(const Quelle &q, const Ereignis &e, schema::Datenbankart art)
{
    QString wann = QLatin1String(e.wann);
    QString bedingung;
    if (wann == QLatin1String("UPDATE") && !mysql(art)) {
        QStringList alle;
        for (const QStringList &g : q.gruppen)
            alle += g;
        wann += QStringLiteral(" OF ID, ") + alle.join(QStringLiteral(", "));
        bedingung = QStringLiteral("WHEN ") + geaendert(alle, art) + QLatin1Char(' ');
    }
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 %4%5%6")
        .arg(ausloesername(q, e), wann, q.quelle,
             mysql(art) ? QStringLiteral("FOR EACH ROW ") : QString(), bedingung,
             koerper(q, e, art));
}

} // namespace

QString sortierung(ado::Connection &v, const QString &tabelle, const QString &spalte)
{
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA "
                       "= DATABASE() AND LOWER(TABLE_NAME) = LOWER(?) AND LOWER(COLUMN_NAME) = "
                       "LOWER(?)"),
        {tabelle, spalte});
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

namespace {

// The first text column of the groups sets the trigrams' collation on MariaDB (a number column
// has none; its digits compare alike in every one).
QString quellsortierung(ado::Connection &v, const Quelle &q)
{
    for (const QStringList &g : q.gruppen)
        for (const QString &spalte : g) {
            const QString s = sortierung(v, q.quelle, spalte);
            if (!s.isEmpty())
                return s;
        }
    return {};
}

void stellen_fuellen(ado::Connection &v)
{
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT COUNT(*), MIN(ID), MAX(ID) FROM ") + stellentabelle);
    if (rs.Fields(0).Value().toInt() == stellen && rs.Fields(1).Value().toInt() == 1
        && rs.Fields(2).Value().toInt() == stellen)
        return;
    v.Execute(QStringLiteral("DELETE FROM ") + stellentabelle);
    for (int von = 1; von <= stellen; von += 500) {
        QStringList zeilen;
        for (int i = von; i < von + 500 && i <= stellen; ++i)
            zeilen << QStringLiteral("(%1)").arg(i);
        v.Execute(QStringLiteral("INSERT INTO %1 (ID) VALUES %2")
                      .arg(stellentabelle, zeilen.join(QStringLiteral(", "))));
    }
}

void artikel_einrichten(ado::Connection &v)
{
    einrichten(v, artikel());
}

void kunden_einrichten(ado::Connection &v)
{
    einrichten(v, kunden());
}

void wortschatz_einrichten(ado::Connection &v)
{
    einrichten(v, wortschatz());
}

} // namespace

const Quelle &artikel()
{
    static const Quelle q {QStringLiteral("Artikel_Trigramme"),
                           QStringLiteral("Artikel"),
                           {{QStringLiteral("EAN")}, {QStringLiteral("Artikel_Nr")}},
                           true};
    return q;
}

const Quelle &kunden()
{
    static const Quelle q {
        QStringLiteral("Kunden_Trigramme"),
        QStringLiteral("Kunden"),
        {{QStringLiteral("Ku_NR"), QStringLiteral("Anrede"), QStringLiteral("Name"),
          QStringLiteral("Name2"), QStringLiteral("Name_Spez_Name"), QStringLiteral("E_Mail"),
          QStringLiteral("Strasse"), QStringLiteral("Stadtteil"), QStringLiteral("PLZ"),
          QStringLiteral("Ort"), QStringLiteral("Tel1"), QStringLiteral("Bundesland"),
          QStringLiteral("Land")}}};
    return q;
}

const Quelle &wortschatz()
{
    static const Quelle q {QStringLiteral("Artikel_Wortschatz_Enden"),
                           suchwoerter::wortschatz_tabelle,
                           {{QStringLiteral("Wort")}},
                           true};
    return q;
}

schema::Tabelle stellen_tabelle()
{
    return schema::Tabelle {stellentabelle, {}, {}, stellen_fuellen};
}

schema::Tabelle tabelle(const Quelle &quelle)
{
    void (*danach)(ado::Connection &) = kunden_einrichten;
    if (quelle.tabelle == artikel().tabelle)
        danach = artikel_einrichten;
    else if (quelle.tabelle == wortschatz().tabelle)
        danach = wortschatz_einrichten;
    return schema::Tabelle {
        quelle.tabelle,
        {{QStringLiteral("Gruppe"), QStringLiteral("Integer")},
         // an older table of trigrams becomes one of ends
         quelle.enden ? schema::Spalte {QStringLiteral("Trigramm"),
                                        QStringLiteral("Text(%1)").arg(endenbreite),
                                        {},
                                        schema::Anpassung::text_verbreitern}
                      : schema::Spalte {QStringLiteral("Trigramm"), QStringLiteral("Text(3)")},
         {QStringLiteral("Zeile"), QStringLiteral("Integer")}},
        {// the search seeks a trigram's rows of one group; the triggers a row's trigrams
         {QStringLiteral("IDX_") + quelle.tabelle,
          {QStringLiteral("Gruppe"), QStringLiteral("Trigramm"), QStringLiteral("Zeile")}},
         {QStringLiteral("IDX_") + quelle.tabelle + QStringLiteral("_Zeile"),
          {QStringLiteral("Zeile")}}},
        danach};
}

void einrichten(ado::Connection &v, const Quelle &q)
{
    const schema::Datenbankart art = schema::art_von(v);
    schema::tabelle_pruefen(v, stellen_tabelle());
    bool aktuell = true;
    if (mysql(art)) {
        const QString soll = quellsortierung(v, q);
        if (schema::gueltiger_name(soll)
            && sortierung(v, q.tabelle, QStringLiteral("Trigramm")) != soll) {
            v.Execute(QStringLiteral("ALTER TABLE %1 MODIFY Trigramm VARCHAR(64) COLLATE %2")
                          .arg(q.tabelle, soll));
            aktuell = false;
        }
    }
    const QHash<QString, QString> vorhanden = vorhandene_ausloeser(v, art);
    for (const Ereignis &e : ereignisse) {
        const auto it = vorhanden.constFind(ausloesername(q, e).toLower());
        aktuell = aktuell && it != vorhanden.constEnd()
            && *it == (mysql(art) ? koerper(q, e, art) : ausloeser_sql(q, e, art));
    }
    if (aktuell)
        return;
    try {
        for (const Ereignis &e : ereignisse) {
            if (vorhanden.contains(ausloesername(q, e).toLower()))
                v.Execute(QStringLiteral("DROP TRIGGER ") + ausloesername(q, e));
            v.Execute(ausloeser_sql(q, e, art));
        }
        v.Execute(QStringLiteral("DELETE FROM ") + q.tabelle);
        // MariaDB makes a statement's pieces distinct in a temporary table; a portion whose
        // pieces (up to 48 of the widest code per row) keep it within the server's default
        // 16 MB of memory for such tables fills in a third of the time of one spilled to disk.
        constexpr qint64 portion = 1000;
        in_portionen(v, q.quelle, portion, [&](const QVariantList &bereich) {
            for (int g = 0; g < q.gruppen.size(); ++g) {
                const QVector<qint64> laengste =
                    laengste_werte(v, q.quelle, q.gruppen.at(g), bereich);
                for (qsizetype i = 0; i < laengste.size(); ++i)
                    if (laengste.at(i) >= 3)
                        v.Execute(einfuegen(q, g, q.gruppen.at(g).at(i), QStringLiteral("a."), art,
                                            laengste.at(i)),
                                  bereich);
            }
        });
    } catch (const ado::Error &) {
        // A table nobody keeps current would make the search miss rows: better none, so the
        // search falls back to the plain statement until the next check succeeds.
        try {
            v.Execute(QStringLiteral("DROP TABLE ") + q.tabelle);
        } catch (const ado::Error &) { }
        throw;
    }
}

void in_portionen(ado::Connection &v, const QString &tabelle, qint64 portion,
                  const std::function<void(const QVariantList &)> &schritt)
{
    // Each portion from the next ID there is: a gap in the IDs costs nothing.
    const QString naechste = QStringLiteral("SELECT MIN(ID) FROM %1 WHERE ID >= ?").arg(tabelle);
    for (QVariant von = v.Execute(naechste, {std::numeric_limits<qint64>::min()}).Fields(0).Value();
         !von.isNull(); von = v.Execute(naechste, {von.toLongLong() + portion}).Fields(0).Value())
        schritt(QVariantList {von.toLongLong(), von.toLongLong() + portion - 1});
}

QVector<qint64> laengste_werte(ado::Connection &v, const QString &tabelle,
                               const QStringList &spalten, const QVariantList &bereich)
{
    const QString laenge = mysql(schema::art_von(v)) ? QStringLiteral("MAX(CHAR_LENGTH(%1))")
                                                     : QStringLiteral("MAX(length(%1))");
    QStringList teile;
    for (const QString &spalte : spalten)
        teile << laenge.arg(spalte);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT %1 FROM %2 WHERE ID BETWEEN ? AND ?")
                                      .arg(teile.join(QStringLiteral(", ")), tabelle),
                                  bereich);
    QVector<qint64> laengste;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        laengste << rs.Fields(int(i)).Value().toLongLong();
    return laengste;
}

bool eigene_tabelle(const QString &name)
{
    for (const QString &t :
         {stellentabelle, artikel().tabelle, kunden().tabelle, wortschatz().tabelle})
        if (name.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return suchwoerter::eigene_tabelle(name);
}

QHash<QString, QString> vorhandene_ausloeser(ado::Connection &v, schema::Datenbankart art)
{
    ado::Recordset rs = v.Execute(
        art == schema::Datenbankart::MySQL
            ? QStringLiteral(
                "SELECT TRIGGER_NAME, ACTION_STATEMENT FROM information_schema.TRIGGERS "
                "WHERE TRIGGER_SCHEMA = DATABASE()")
            : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
    QHash<QString, QString> ausloeser;
    for (; !rs.Eof(); rs.MoveNext())
        ausloeser.insert(rs.Fields(0).Value().toString().toLower(),
                         rs.Fields(1).Value().toString());
    return ausloeser;
}

namespace {

// The pieces of a LIKE pattern between "%", "_" and "\", in code points.
QList<QList<uint>> stuecke(const QString &muster)
{
    QList<QList<uint>> ergebnis {{}};
    for (const uint c : muster.toUcs4()) {
        if (c == '%' || c == '_' || c == '\\')
            ergebnis.append(QList<uint>());
        else
            ergebnis.last() << c;
    }
    return ergebnis;
}

QString text(const QList<uint> &zeichen, qsizetype von, qsizetype anzahl)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(zeichen.constData() + von), anzahl);
}

// The longest piece of the pattern, cut to the ends kept. On SQLite the ends are case-folded and
// ordered by their base letters first (JETTEXT): a range of them holds every end with a given
// beginning only where that is plain ASCII, so the longest run of ASCII in the folded pieces.
QList<uint> laengstes_stueck(const QString &muster, schema::Datenbankart art)
{
    QList<uint> laengstes;
    const auto nehmen = [&](const QList<uint> &s) {
        if (s.size() > laengstes.size())
            laengstes = s;
    };
    for (const QList<uint> &stueck : stuecke(muster)) {
        if (mysql(art)) {
            nehmen(stueck);
            continue;
        }
        QList<uint> lauf;
        for (const uint c : text(stueck, 0, stueck.size()).toCaseFolded().toUcs4()) {
            if (c >= 0x7F) {
                nehmen(lauf);
                lauf.clear();
            } else {
                lauf << c;
            }
        }
        nehmen(lauf);
    }
    return laengstes.mid(0, endenbreite); // a longer piece runs on beyond the end kept
}

// The rows of a table of ends whose value holds the pattern's longest piece, found by one range
// seek on the ends that begin with it.
std::optional<QString> ueber_enden(const Quelle &q, int gruppe, const QString &muster,
                                   schema::Datenbankart art, QVariantList &werte,
                                   qsizetype kuerzestes = 3, bool je_ende = false)
{
    QList<uint> stueck = laengstes_stueck(muster, art);
    if (stueck.size() < kuerzestes)
        return std::nullopt;
    const QString sql =
        QStringLiteral("SELECT %2 FROM %1 WHERE Gruppe = ? AND ")
            .arg(q.tabelle,
                 je_ende ? QStringLiteral("Zeile") : QStringLiteral("DISTINCT Zeile AS ID"));
    werte << gruppe;
    if (mysql(art)) {
        // LIKE in the column's collation, as the source column compares; MariaDB seeks the
        // range of a pattern with its wildcard at the end. The piece holds no wildcard.
        werte << QString(text(stueck, 0, stueck.size()) + QLatin1Char('%'));
        return sql + QStringLiteral("Trigramm LIKE ?");
    }
    // From the piece to the first text after all that begin with it: its last character one
    // higher (below U+007F, its base letter is higher too).
    werte << text(stueck, 0, stueck.size());
    ++stueck.last();
    werte << text(stueck, 0, stueck.size());
    return sql + QStringLiteral("Trigramm >= ? AND Trigramm < ?");
}

} // namespace

QStringList trigramme(const QString &muster)
{
    QStringList ergebnis;
    for (const QList<uint> &stueck : stuecke(muster))
        for (qsizetype i = 0; i + 3 <= stueck.size(); ++i) {
            const QString t = text(stueck, i, 3);
            if (!ergebnis.contains(t))
                ergebnis << t;
        }
    return ergebnis;
}

std::optional<QString> kandidaten(const Quelle &q, int gruppe, const QString &muster,
                                  schema::Datenbankart art, QVariantList &werte)
{
    if (q.enden)
        return ueber_enden(q, gruppe, muster, art, werte);
    QStringList alle = trigramme(muster);
    if (alle.isEmpty())
        return std::nullopt;
    // Spread over the text: its first and last and some between.
    QStringList gewaehlt;
    if (alle.size() <= hoechstens_trigramme) {
        gewaehlt = alle;
    } else {
        for (int i = 0; i < hoechstens_trigramme; ++i)
            gewaehlt << alle.at(i * (alle.size() - 1) / (hoechstens_trigramme - 1));
    }
    QString sql = QStringLiteral("SELECT DISTINCT t0.Zeile AS ID FROM %1 t0").arg(q.tabelle);
    for (int i = 1; i < gewaehlt.size(); ++i)
        sql += QStringLiteral(" JOIN %1 t%2 ON t%2.Gruppe = ? AND t%2.Trigramm = ? AND t%2.Zeile "
                              "= t0.Zeile")
                   .arg(q.tabelle, QString::number(i));
    sql += QStringLiteral(" WHERE t0.Gruppe = ? AND t0.Trigramm = ?");
    QVariantList gebunden;
    for (const QString &t : gewaehlt)
        gebunden << gruppe << (mysql(art) ? t : t.toCaseFolded());
    // t0's values come last in the text.
    werte << gebunden.mid(2) << gebunden.mid(0, 2);
    return sql;
}

std::optional<QString> enden_der_kandidaten(const Quelle &q, int gruppe, const QString &muster,
                                            schema::Datenbankart art, QVariantList &werte)
{
    if (!q.enden)
        return std::nullopt;
    return ueber_enden(q, gruppe, muster, art, werte, 3, true);
}

std::optional<QString> kurze_kandidaten(const Quelle &q, int gruppe, const QString &muster,
                                        schema::Datenbankart art, QVariantList &werte)
{
    if (!q.enden)
        return std::nullopt;
    return ueber_enden(q, gruppe, muster, art, werte, 1);
}

} // namespace suchtrigramme
