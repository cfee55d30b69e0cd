#include "main/schema/suchwoerter.h"

#include "main/schema/suchtrigramme.h"

#include <QHash>

namespace suchwoerter {

namespace {

const QString stellentabelle = QStringLiteral("Suchtrigramm_Stellen");
const QString bytes = QStringLiteral("utf8mb4_bin");

using suchtrigramme::Ereignis;
using suchtrigramme::ereignisse;
using suchtrigramme::sortierung;

bool mysql(schema::Datenbankart art)
{
    return art == schema::Datenbankart::MySQL;
}

QString ausloesername(const Ereignis &e)
{
    return woerter_tabelle + QLatin1Char('_') + QLatin1String(e.name);
}

// The start of a piece of a longer run of characters without a space.
constexpr int abstand = wortbreite - laengstes_muster;

// The statement that adds the words of column `spalte` of the row `zeile` ("NEW." in a trigger,
// "a." in the filling). A word begins after a space, at the value's start and every `abstand`
// characters; it runs up to the next space, at most `wortbreite` characters. The start positions
// are a range of the numbers' key, one number per character.
QString einfuegen(int gruppe, const QString &spalte, const QString &zeile, schema::Datenbankart art,
                  qint64 laengste = 0)
{
    const QString wert = zeile + spalte;
    const QString breite = QString::number(wortbreite);
    QString wort, zeichen, vorher, laenge, rest;
    if (mysql(art)) {
        wort = QStringLiteral("CONVERT(SUBSTRING_INDEX(SUBSTRING(%1, s.ID, %2), ' ', 1) USING "
                              "utf8mb4) COLLATE %3")
                   .arg(wert, breite, bytes);
        zeichen = QStringLiteral("ASCII(SUBSTRING(%1, s.ID, 1))").arg(wert);
        vorher = QStringLiteral("ASCII(SUBSTRING(%1, s.ID - 1, 1))").arg(wert);
        laenge = QStringLiteral("CHAR_LENGTH(%1)").arg(wert);
        rest = QStringLiteral("s.ID MOD %1 = 1").arg(abstand);
    } else {
        const QString stueck = QStringLiteral("substr(%1, s.ID, %2)").arg(wert, breite);
        // Jet's InStr and Left, which count alike (UTF-16 units); written as the engine
        // stores them, so the trigger reads back as made.
        wort = QStringLiteral("jet_left(%1, jet_instr(%1 || ' ', ' ') - 1)").arg(stueck);
        zeichen = QStringLiteral("unicode(substr(%1, s.ID, 1))").arg(wert);
        vorher = QStringLiteral("unicode(substr(%1, s.ID - 1, 1))").arg(wert);
        laenge = QStringLiteral("length(%1)").arg(wert);
        rest = QStringLiteral("s.ID % %1 = 1").arg(abstand);
    }
    const QString beginn =
        QStringLiteral("%1 <> 32 AND (s.ID = 1 OR %2 = 32 OR %3)").arg(zeichen, vorher, rest);
    // The filling takes the articles by a range of IDs ("?" twice), each with the positions up
    // to the longest value among them (`laengste`), a range of the numbers MariaDB joins by a
    // buffer; it would rather start from the numbers, or try every number with each article.
    const QString quelle = zeile == QLatin1String("NEW.")
        ? QStringLiteral("%1 s WHERE s.ID <= %2 AND %3").arg(stellentabelle, laenge, beginn)
        : QStringLiteral("Artikel a %1 %2 s ON s.ID <= %3 WHERE a.ID BETWEEN ? AND ? AND s.ID <= "
                         "%4 AND %5")
              .arg(mysql(art) ? QStringLiteral("STRAIGHT_JOIN") : QStringLiteral("JOIN"),
                   stellentabelle, laenge, QString::number(laengste), beginn);
    return QStringLiteral("INSERT INTO %1 (Gruppe, Wort, Bezeichnung, Zeile) SELECT %2, %3, "
                          "%4Artikel_Bezeichnung, %4ID FROM %5")
        .arg(woerter_tabelle, QString::number(gruppe), wort, zeile, quelle);
}

// A row with a value of the group longer than the positions reach gets a word NULL besides:
// the search reads all of those rows and checks them itself.
QString lange_werte(int gruppe, const QString &zeile, schema::Datenbankart art)
{
    QStringList lang;
    for (const QString &spalte : gruppen().at(gruppe))
        lang << QStringLiteral("%1(%2%3) > %4")
                    .arg(mysql(art) ? QStringLiteral("CHAR_LENGTH") : QStringLiteral("length"),
                         zeile, spalte, QString::number(suchtrigramme::stellen));
    const QString bedingung =
        QLatin1Char('(') + lang.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    QString quelle = QStringLiteral(" FROM Artikel a WHERE a.ID BETWEEN ? AND ? AND ");
    if (zeile == QLatin1String("NEW."))
        quelle = mysql(art) ? QStringLiteral(" FROM DUAL WHERE ") : QStringLiteral(" WHERE ");
    quelle += bedingung;
    return QStringLiteral("INSERT INTO %1 (Gruppe, Wort, Bezeichnung, Zeile) SELECT %2, NULL, "
                          "%3Artikel_Bezeichnung, %3ID")
               .arg(woerter_tabelle, QString::number(gruppe), zeile)
        + quelle;
}

// The new words of the rows `bedingung` (" AND ...") selects, of every row without one, into the
// vocabulary.
QString wortschatz_ergaenzen(const QString &bedingung, schema::Datenbankart art)
{
    return QStringLiteral("INSERT %1 INTO %2 (Gruppe, Wort, Roh) SELECT DISTINCT Gruppe, Wort, "
                          "Wort FROM %3 WHERE Wort IS NOT NULL%4")
        .arg(mysql(art) ? QStringLiteral("IGNORE") : QStringLiteral("OR IGNORE"),
             wortschatz_tabelle, woerter_tabelle, bedingung);
}

QStringList alle_spalten()
{
    QStringList alle {QStringLiteral("Artikel_Bezeichnung")};
    for (const QStringList &g : gruppen())
        for (const QString &s : g)
            if (!alle.contains(s))
                alle << s;
    return alle;
}

QString geaendert(schema::Datenbankart art)
{
    return suchtrigramme::geaendert(alle_spalten(), art);
}

// What the trigger does, from BEGIN to END, as MariaDB lists it.
QString koerper(const Ereignis &e, schema::Datenbankart art)
{
    const QString wann = QLatin1String(e.wann);
    QStringList schritte;
    if (wann != QLatin1String("INSERT"))
        schritte << QStringLiteral("DELETE FROM %1 WHERE Zeile = OLD.ID;").arg(woerter_tabelle);
    if (wann != QLatin1String("DELETE")) {
        for (int g = 0; g < gruppen().size(); ++g) {
            for (const QString &spalte : gruppen().at(g))
                schritte << einfuegen(g, spalte, QStringLiteral("NEW."), art) + QLatin1Char(';');
            schritte << lange_werte(g, QStringLiteral("NEW."), art) + QLatin1Char(';');
        }
        schritte << wortschatz_ergaenzen(QStringLiteral(" AND Zeile = NEW.ID"), art)
                + QLatin1Char(';');
    }
    QString text = schritte.join(QLatin1Char(' '));
    // Stock bookings change no searched column: they leave the words be.
    if (wann == QLatin1String("UPDATE") && mysql(art))
        text = QStringLiteral("IF %1 THEN %2 END IF;").arg(geaendert(art), text);
    return QStringLiteral("BEGIN ") + text + QStringLiteral(" END");
}

QString ausloeser_sql(const Ereignis &e, schema::Datenbankart art)
{
    QString wann = QLatin1String(e.wann);
    QString bedingung;
    if (wann == QLatin1String("UPDATE") && !mysql(art)) {
        wann += QStringLiteral(" OF ID, ") + alle_spalten().join(QStringLiteral(", "));
        bedingung = QStringLiteral("WHEN ") + geaendert(art) + QLatin1Char(' ');
    }
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON Artikel %3%4%5")
        .arg(ausloesername(e), wann, mysql(art) ? QStringLiteral("FOR EACH ROW ") : QString(),
             bedingung, koerper(e, art));
}

// Gives the column the collation; false where it had another.
bool sortierung_setzen(ado::Connection &v, const QString &tabelle, const QString &spalte,
                       const QString &soll)
{
    if (!schema::gueltiger_name(soll) || sortierung(v, tabelle, spalte) == soll)
        return true;
    v.Execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 VARCHAR(%3) COLLATE %4")
                  .arg(tabelle, spalte, QString::number(wortbreite), soll));
    return false;
}

} // namespace

const QVector<QStringList> &gruppen()
{
    static const QVector<QStringList> g = {
        {QStringLiteral("Artikel_Bezeichnung")},
        {QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("MwST_Satz"),
         QStringLiteral("Artikel_Info1"), QStringLiteral("Artikel_Info2"),
         QStringLiteral("Artikel_Info3"), QStringLiteral("Artikel_Info4"),
         QStringLiteral("Lieferant1"), QStringLiteral("Lieferant2"), QStringLiteral("Lieferant3")}};
    return g;
}

schema::Tabelle woerter()
{
    const QString breite = QStringLiteral("Text(%1)").arg(wortbreite);
    return schema::Tabelle {woerter_tabelle,
                            {{QStringLiteral("Gruppe"), QStringLiteral("Integer")},
                             {QStringLiteral("Wort"), breite},
                             {QStringLiteral("Bezeichnung"), breite},
                             {QStringLiteral("Zeile"), QStringLiteral("Integer")}},
                            {// a word's rows in the list's order; the triggers find a row's words
                             {QStringLiteral("IDX_") + woerter_tabelle,
                              {QStringLiteral("Gruppe"), QStringLiteral("Wort"),
                               QStringLiteral("Bezeichnung"), QStringLiteral("Zeile")}},
                             {QStringLiteral("IDX_") + woerter_tabelle + QStringLiteral("_Zeile"),
                              {QStringLiteral("Zeile")}}},
                            einrichten};
}

schema::Tabelle wortschatz()
{
    const QString breite = QStringLiteral("Text(%1)").arg(wortbreite);
    return schema::Tabelle {
        wortschatz_tabelle,
        {{QStringLiteral("Gruppe"), QStringLiteral("Integer")},
         {QStringLiteral("Wort"), breite},
         {QStringLiteral("Roh"), breite}},
        {{QStringLiteral("IDX_") + wortschatz_tabelle,
          {QStringLiteral("Gruppe"), QStringLiteral("Roh")},
          true},
         // The search reads a group's words from this alone (passende_woerter):
         // through the other index, each word cost a seek of its row.
         {QStringLiteral("IDX_") + wortschatz_tabelle + QStringLiteral("_Wort"),
          {QStringLiteral("Gruppe"), QStringLiteral("Wort"), QStringLiteral("Roh")}}}};
}

void einrichten(ado::Connection &v)
{
    const schema::Datenbankart art = schema::art_von(v);
    schema::tabelle_pruefen(v, suchtrigramme::stellen_tabelle());
    bool aktuell = true;
    if (mysql(art)) {
        const QString name =
            sortierung(v, QStringLiteral("Artikel"), QStringLiteral("Artikel_Bezeichnung"));
        aktuell = sortierung_setzen(v, woerter_tabelle, QStringLiteral("Wort"), bytes) && aktuell;
        aktuell =
            sortierung_setzen(v, woerter_tabelle, QStringLiteral("Bezeichnung"), name) && aktuell;
        aktuell = sortierung_setzen(v, wortschatz_tabelle, QStringLiteral("Wort"), name) && aktuell;
        aktuell = sortierung_setzen(v, wortschatz_tabelle, QStringLiteral("Roh"), bytes) && aktuell;
    }
    const QHash<QString, QString> vorhanden = suchtrigramme::vorhandene_ausloeser(v, art);
    for (const Ereignis &e : ereignisse) {
        const auto it = vorhanden.constFind(ausloesername(e).toLower());
        aktuell = aktuell && it != vorhanden.constEnd()
            && *it == (mysql(art) ? koerper(e, art) : ausloeser_sql(e, art));
    }
    if (aktuell)
        return;
    try {
        for (const Ereignis &e : ereignisse) {
            if (vorhanden.contains(ausloesername(e).toLower()))
                v.Execute(QStringLiteral("DROP TRIGGER ") + ausloesername(e));
            v.Execute(ausloeser_sql(e, art));
        }
        v.Execute(QStringLiteral("DELETE FROM ") + woerter_tabelle);
        v.Execute(QStringLiteral("DELETE FROM ") + wortschatz_tabelle);
        constexpr qint64 portion = 100000;
        suchtrigramme::in_portionen(
            v, QStringLiteral("Artikel"), portion, [&](const QVariantList &bereich) {
                for (int g = 0; g < gruppen().size(); ++g) {
                    v.Execute(lange_werte(g, QStringLiteral("a."), art), bereich);
                    const QVector<qint64> laengste = suchtrigramme::laengste_werte(
                        v, QStringLiteral("Artikel"), gruppen().at(g), bereich);
                    for (qsizetype i = 0; i < laengste.size(); ++i)
                        if (laengste.at(i) > 0)
                            v.Execute(einfuegen(g, gruppen().at(g).at(i), QStringLiteral("a."), art,
                                                laengste.at(i)),
                                      bereich);
                }
                v.Execute(wortschatz_ergaenzen(QStringLiteral(" AND Zeile BETWEEN ? AND ?"), art),
                          bereich);
            });
    } catch (const ado::Error &) {
        // Words nobody keeps current would make the search miss rows: better none, so the
        // search runs as before until the next check succeeds.
        try {
            v.Execute(QStringLiteral("DROP TABLE ") + woerter_tabelle);
        } catch (const ado::Error &) { }
        throw;
    }
}

bool eigene_tabelle(const QString &name)
{
    return name.compare(woerter_tabelle, Qt::CaseInsensitive) == 0
        || name.compare(wortschatz_tabelle, Qt::CaseInsensitive) == 0;
}

bool durch_woerter(const QString &text)
{
    if (text.isEmpty() || text.toUcs4().size() > laengstes_muster)
        return false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate())
            continue;
        // Printable ASCII signs compare as themselves in every collation; a space, another
        // space-like or invisible sign might not.
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && c != QLatin1Char('%')
            && c != QLatin1Char('_') && c != QLatin1Char('\\'))
            continue;
        return false;
    }
    return true;
}

QString passende_woerter(int gruppe, const QString &text, int hoechstens, schema::Datenbankart art,
                         QVariantList &werte)
{
    const QString muster = QLatin1Char('%') + text + QLatin1Char('%');
    const QString n = QString::number(hoechstens + 1);
    // A text with a piece of three characters finds its words by the ends of the words: the
    // candidates of both groups, read by their IDs and checked here ("+ 0": SQLite, without
    // statistics, would rather read the group's words by their index and look each one up).
    QVariantList endenwerte;
    const std::optional<QString> kandidaten =
        suchtrigramme::kandidaten(suchtrigramme::wortschatz(), 0, muster, art, endenwerte);
    const QString von = kandidaten
        ? QStringLiteral("%1 WHERE ID IN (%2) AND Gruppe + 0 = ? AND Wort LIKE ?")
              .arg(wortschatz_tabelle, *kandidaten)
        : QStringLiteral("%1 WHERE Gruppe = ? AND Wort LIKE ?").arg(wortschatz_tabelle);
    werte << endenwerte << gruppe << muster;
    if (mysql(art))
        return QStringLiteral("SELECT Roh FROM %1 LIMIT %2").arg(von, n);
    return QStringLiteral("SELECT TOP %2 Roh FROM %1").arg(von, n);
}

QString seite_eines_worts(int gruppe, int zeilen, schema::Datenbankart art)
{
    // A row may hold the word twice, in one column or in two: the page counts rows, not words.
    const QString g = QString::number(gruppe), n = QString::number(zeilen);
    if (mysql(art))
        return QStringLiteral("(SELECT Bezeichnung, Zeile FROM %1 WHERE Gruppe = %2 AND Wort = ? "
                              "GROUP BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile LIMIT %3)")
            .arg(woerter_tabelle, g, n);
    return QStringLiteral("SELECT Bezeichnung, Zeile FROM (SELECT TOP %3 Bezeichnung, Zeile FROM "
                          "%1 WHERE Gruppe = %2 AND Wort = ? GROUP BY Bezeichnung, Zeile ORDER BY "
                          "Bezeichnung, Zeile)")
        .arg(woerter_tabelle, g, n);
}

QString erste_zeilen(const QStringList &seiten, int zeilen, schema::Datenbankart art)
{
    const QString n = QString::number(zeilen);
    const QString von = QStringLiteral(" FROM (") + seiten.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") AS w GROUP BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile");
    if (mysql(art))
        return QStringLiteral("(SELECT Zeile AS ID") + von + QStringLiteral(" LIMIT ") + n
            + QLatin1Char(')');
    return QStringLiteral("SELECT ID FROM (SELECT TOP ") + n + QStringLiteral(" Zeile AS ID") + von
        + QLatin1Char(')');
}

QString lange_zeilen(int gruppe)
{
    return QStringLiteral("SELECT Zeile AS ID FROM %1 WHERE Gruppe = %2 AND Wort IS NULL")
        .arg(woerter_tabelle, QString::number(gruppe));
}

namespace {

QString der_woerter(int gruppe, int woerter)
{
    return QStringLiteral(" FROM %1 WHERE Gruppe = %2 AND Wort IN (%3)")
        .arg(woerter_tabelle, QString::number(gruppe),
             QStringList(woerter, QStringLiteral("?")).join(QStringLiteral(", ")));
}

} // namespace

QString zeilen_der_woerter_zaehlen(int gruppe, int woerter, int hoechstens)
{
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT Zeile") + der_woerter(gruppe, woerter)
        + QStringLiteral(" LIMIT ") + QString::number(hoechstens) + QStringLiteral(") AS `n`");
}

QString zeilen_der_woerter(int gruppe, int woerter, int zeilen)
{
    return QStringLiteral("(SELECT Zeile AS ID") + der_woerter(gruppe, woerter)
        + QStringLiteral(" GROUP BY Bezeichnung, Zeile ORDER BY Bezeichnung, Zeile")
        + (zeilen > 0 ? QStringLiteral(" LIMIT ") + QString::number(zeilen) : QString())
        + QLatin1Char(')');
}

} // namespace suchwoerter
