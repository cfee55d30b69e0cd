#include "main/schema/artikel_suchtext.h"

#include "main/schema/pruef_module.h"
#include "main/schema/suchtrigramme.h"

#include <QHash>
#include <QSet>

namespace pruef_DB_Artikelverwaltung {

namespace {

const QString &tabelle = suchtext_tabelle;
// Between two columns; nobody types it, so a match rarely reaches across it.
const QString trenner = QStringLiteral("\x1f");

struct Ausloeser
{
    const char *name;
    const char *ereignis; // after which change of Artikel
};

const Ausloeser ausloeser[] = {
    {"Artikel_Suchtext_neu", "INSERT"},
    {"Artikel_Suchtext_aendern", "UPDATE"},
    {"Artikel_Suchtext_weg", "DELETE"},
};

// MariaDB collations whose LIKE compares one character with one character by a single level of
// weights, without contractions: characters LIKE calls equal have the same weights there. So
// where a column matches a typed piece, the weights of the row hold the piece's weights, and a
// byte search on them finds every row LIKE finds (and a few more, checked on Artikel).
const QStringList &gewichtssortierungen()
{
    static const QStringList l = {QStringLiteral("utf8mb4_unicode_ci"),
                                  QStringLiteral("utf8mb4_general_ci")};
    return l;
}

// The columns joined, prefixed with `zeile` ("NEW." or ""). SQLite stores them case-folded as
// Jet's LIKE compares, for a plain GLOB. MariaDB stores the weights of the columns' collation
// where it is one of gewichtssortierungen() (`sortierung`), else the text as it stands, for a
// LIKE in the columns' own collation.
QString suchtext_ausdruck(const QString &zeile, schema::Datenbankart art, const QString &sortierung)
{
    QStringList teile;
    for (const QString &spalte : suchtext_spalten())
        teile << (art == schema::Datenbankart::MySQL
                      ? zeile + spalte
                      : QStringLiteral("coalesce(%1%2, '')").arg(zeile, spalte));
    const QString getrennt = QLatin1Char('\'') + trenner + QLatin1Char('\'');
    if (art == schema::Datenbankart::MySQL) {
        const QString text =
            QStringLiteral("CONCAT_WS(%1, %2)").arg(getrennt, teile.join(QStringLiteral(", ")));
        if (sortierung.isEmpty())
            return text;
        return QStringLiteral("WEIGHT_STRING(%1 COLLATE %2)").arg(text, sortierung);
    }
    return QStringLiteral("jet_fold(%1)")
        .arg(teile.join(QStringLiteral(" || ") + getrennt + QStringLiteral(" || ")));
}

// The column of Artikel_Suchtext the form fills.
QString suchtext_spalte(const QString &sortierung)
{
    return sortierung.isEmpty() ? QStringLiteral("Suchtext") : QStringLiteral("Gewichte");
}

// What the trigger does, from BEGIN to END, as MariaDB lists it.
QString ausloeser_koerper(const Ausloeser &a, schema::Datenbankart art, const QString &sortierung)
{
    const QString einfuegen = QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (NEW.ID, %3)")
                                  .arg(tabelle, suchtext_spalte(sortierung),
                                       suchtext_ausdruck(QStringLiteral("NEW."), art, sortierung));
    const QString loeschen = QStringLiteral("DELETE FROM %1 WHERE ID = OLD.ID").arg(tabelle);
    const QString ereignis = QLatin1String(a.ereignis);
    QStringList schritte;
    if (ereignis != QLatin1String("INSERT"))
        schritte << loeschen;
    if (ereignis != QLatin1String("DELETE"))
        schritte << einfuegen;
    QString koerper = schritte.join(QStringLiteral("; ")) + QLatin1Char(';');
    // Only a change of a searched column rewrites the row: the till's stock bookings leave it
    // alone. MariaDB compares the bytes, as its collation would find "a" and "A" equal.
    if (ereignis == QLatin1String("UPDATE") && art == schema::Datenbankart::MySQL) {
        QStringList gleich;
        for (const QString &s : QStringList {QStringLiteral("ID")} + suchtext_spalten())
            gleich << QStringLiteral("CAST(OLD.%1 AS BINARY) <=> CAST(NEW.%1 AS BINARY)").arg(s);
        koerper = QStringLiteral("IF NOT (") + gleich.join(QStringLiteral(" AND "))
            + QStringLiteral(") THEN ") + koerper + QStringLiteral(" END IF;");
    }
    return QStringLiteral("BEGIN ") + koerper + QStringLiteral(" END");
}

QString ausloeser_sql(const Ausloeser &a, schema::Datenbankart art, const QString &sortierung)
{
    QString wann = QLatin1String(a.ereignis);
    if (wann == QLatin1String("UPDATE") && art == schema::Datenbankart::Access)
        wann += QStringLiteral(" OF ID, ") + suchtext_spalten().join(QStringLiteral(", "));
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON Artikel %3%4")
        .arg(QLatin1String(a.name), wann,
             art == schema::Datenbankart::MySQL ? QStringLiteral("FOR EACH ROW ") : QString(),
             ausloeser_koerper(a, art, sortierung));
}

// The one collation of the searched text columns of Artikel on MariaDB (empty when they differ).
QString artikelsortierung(ado::Connection &v)
{
    QSet<QString> sortierungen;
    ado::Recordset rs = v.Execute(QStringLiteral(
        "SELECT COLUMN_NAME, COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
        "DATABASE() AND LOWER(TABLE_NAME) = 'artikel' AND COLLATION_NAME IS NOT NULL"));
    for (; !rs.Eof(); rs.MoveNext())
        if (suchtext_spalten().contains(rs.Fields(0).Value().toString(), Qt::CaseInsensitive))
            sortierungen.insert(rs.Fields(1).Value().toString());
    return sortierungen.size() == 1 ? *sortierungen.cbegin() : QString();
}

// The text form is compared in the article columns' collation: its column gets it.
void textsortierung_angleichen(ado::Connection &v, const QString &sortierung)
{
    if (!schema::gueltiger_name(sortierung))
        return;
    ado::Recordset rs = v.Execute(QStringLiteral(
        "SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND LOWER(TABLE_NAME) = 'artikel_suchtext' AND LOWER(COLUMN_NAME) = 'suchtext'"));
    if (!rs.Eof() && rs.Fields(0).Value().toString() != sortierung)
        v.Execute(QStringLiteral("ALTER TABLE %1 MODIFY Suchtext LONGTEXT COLLATE %2")
                      .arg(tabelle, sortierung));
}

// The pieces of a LIKE pattern between its wildcards, as MariaDB reads it: "\" makes the next
// character a literal one (a "\" at the end stands for itself).
QStringList stuecke(const QString &muster)
{
    QStringList ergebnis;
    QString stueck;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster.at(i);
        if (c == QLatin1Char('\\') && i + 1 < muster.size()) {
            stueck += muster.at(++i);
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (!stueck.isEmpty())
                ergebnis << stueck;
            stueck.clear();
        } else {
            stueck += c;
        }
    }
    if (!stueck.isEmpty())
        ergebnis << stueck;
    return ergebnis;
}

} // namespace

const QStringList &suchtext_spalten()
{
    static const QStringList liste = {
        QStringLiteral("EAN"),
        QStringLiteral("Artikel_Nr"),
        QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwST_Satz"),
        QStringLiteral("Artikel_Info1"),
        QStringLiteral("Artikel_Info2"),
        QStringLiteral("Artikel_Info3"),
        QStringLiteral("Artikel_Info4"),
        QStringLiteral("Lieferant1"),
        QStringLiteral("Lieferant2"),
        QStringLiteral("Lieferant3"),
    };
    return liste;
}

void suchtext_einrichten(ado::Connection &v)
{
    const schema::Datenbankart art = schema::art_von(v);
    QString sortierung;
    if (art == schema::Datenbankart::MySQL) {
        sortierung = artikelsortierung(v);
        textsortierung_angleichen(v, sortierung);
        if (!gewichtssortierungen().contains(sortierung))
            sortierung.clear();
    }
    const QHash<QString, QString> vorhanden = suchtrigramme::vorhandene_ausloeser(v, art);
    // A trigger of another form (text or weights, another collation) counts as missing.
    bool aktuell = true;
    for (const Ausloeser &a : ausloeser) {
        const auto it = vorhanden.constFind(QString::fromLatin1(a.name).toLower());
        aktuell = aktuell && it != vorhanden.constEnd()
            && (art == schema::Datenbankart::Access
                || *it == ausloeser_koerper(a, art, sortierung));
    }
    if (aktuell)
        return;
    try {
        for (const Ausloeser &a : ausloeser) {
            if (vorhanden.contains(QString::fromLatin1(a.name).toLower()))
                v.Execute(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(a.name)));
            v.Execute(ausloeser_sql(a, art, sortierung));
        }
        v.Execute(QStringLiteral("DELETE FROM %1").arg(tabelle));
        v.Execute(QStringLiteral("INSERT INTO %1 (ID, %2) SELECT ID, %3 FROM Artikel")
                      .arg(tabelle, suchtext_spalte(sortierung),
                           suchtext_ausdruck(QString(), art, sortierung)));
    } catch (const ado::Error &) {
        // A table nobody keeps current would make the search miss articles: better none, so
        // the search fails visibly until the next check succeeds.
        try {
            v.Execute(QStringLiteral("DROP TABLE %1").arg(tabelle));
        } catch (const ado::Error &) { }
        throw;
    }
}

bool suchtext_vorhanden(ado::Connection &v)
{
    return !v.OpenSchema(ado::adSchemaColumns,
                         {QVariant(), QVariant(), tabelle, QStringLiteral("Gewichte")})
                .Eof();
}

QString suchtext_ids(const QString &text, schema::Datenbankart art, QVariantList &werte)
{
    if (art == schema::Datenbankart::MySQL) {
        // Each row tells its form: weights, or the text (the triggers of an older check).
        const QString muster = QLatin1Char('%') + text + QLatin1Char('%');
        // One more "%": where a "\" at the end of the text makes the last one literal, the
        // column's value ends there, not the joined text.
        werte << QString(muster + QLatin1Char('%'));
        QStringList gewichte;
        // The whole pattern: a "\" at the end of the text makes the last "%" a literal one.
        for (const QString &stueck : stuecke(muster)) {
            // The piece's weights in the collation of the article columns.
            gewichte << QStringLiteral(
                "INSTR(`Gewichte`, (SELECT WEIGHT_STRING(CONCAT(?, LEFT(COALESCE("
                "MIN(`Artikel_Bezeichnung`), ''), 0))) FROM `Artikel`)) > 0");
            werte << stueck;
        }
        return QStringLiteral("SELECT `ID` FROM `Artikel_Suchtext` WHERE IF(`Gewichte` IS NULL, "
                              "`Suchtext` LIKE ?, %1)")
            .arg(gewichte.isEmpty() ? QStringLiteral("TRUE")
                                    : gewichte.join(QStringLiteral(" AND ")));
    }
    // LIKE's wildcards as GLOB's, GLOB's own signs as literals. "_" becomes "*": LIKE counts a
    // character beyond U+FFFF as two, GLOB as one (the rows are checked on Artikel anyway).
    QString muster = QStringLiteral("*");
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            muster += QLatin1Char('*');
        else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            muster += QLatin1Char('[') + c + QLatin1Char(']');
        else
            muster += c;
    }
    werte << QString(muster + QLatin1Char('*'));
    return QStringLiteral("SELECT [ID] FROM [Artikel_Suchtext] WHERE [Suchtext] GLOB jet_fold(?)");
}

} // namespace pruef_DB_Artikelverwaltung
