/*
 * Brings a live database up to the table descriptions it is given, on either kind of database,
 * creating, widening or retyping what differs and dropping nothing. tabellen_pruefen opens one
 * connection and hands it to tabelle_pruefen for each table in turn, which reads the catalogue and
 * works through the table, its columns, the row format and the indexes, then calls the table's own
 * follow-up step. That order matters, since an index needs its columns and the follow-up may need
 * both. Type texts are written in Access spelling and translated for MySQL on the way. Errors
 * travel up as ado::Error and end the run at the first one, except a refused row format, which is
 * only logged.
 */
#include "main/schema/tabellen_pruefung.h"

#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QHash>
#include <QRegularExpression>

namespace schema {

namespace {

// InnoDB keeps a VARCHAR of up to 255 bytes inside the row, and utf8mb4 takes up to four bytes a
// character: the wide tables (Kunden has some ninety text columns) would pass InnoDB's row limit
// of about 8 KB. From 64 characters on a column may move out of the row, so no text column is
// declared narrower; Access keeps the exact width.
constexpr int mysqlMindestBreite = 64;

// Gives a type one spelling, so that the patterns and comparisons below need not allow for spaces:
// "DECIMAL (19, 4)" becomes "DECIMAL(19,4)". Upper and lower case stay as written.
QString einfache_leerzeichen(const QString &typ)
{
    static const QRegularExpression mehrere(QStringLiteral("\\s+"));
    static const QRegularExpression vorKlammer(QStringLiteral("\\s+\\("));
    static const QRegularExpression inKlammer(QStringLiteral("\\s*([(),])\\s*"));
    QString s = typ.trimmed();
    s.replace(mehrere, QStringLiteral(" "));
    s.replace(vorKlammer, QStringLiteral("("));
    s.replace(inKlammer, QStringLiteral("\\1"));
    return s;
}

// The name goes in unchanged, so it must not contain the quoting sign itself.
QString bezeichner(const QString &name, Datenbankart art)
{
    return art == Datenbankart::MySQL ? QLatin1Char('`') + name + QLatin1Char('`')
                                      : QLatin1Char('[') + name + QLatin1Char(']');
}

// Table, column and index names are compared without regard to case; whatever is stored in or
// looked up from the hashes below has to pass through here.
QString klein(const QString &s)
{
    return s.toLower();
}

} // namespace

// The width in characters of a text type, "Text(100)" giving 100. Callers read 0 as "no text of a
// fixed width", which is what MEMO or a number type yields. What follows the closing bracket is
// ignored.
int textbreite(const QString &accessTyp)
{
    static const QRegularExpression text(QStringLiteral("^(?:TEXT|STRING)\\((\\d+)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = text.match(einfache_leerzeichen(accessTyp));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {

// How the catalogue reports a column of a MySQL type, for the types a retype can ask for.
ado::DataType katalogtyp(const QString &mysqlTyp)
{
    const QString t = mysqlTyp.toUpper();
    // Must stand before the general DECIMAL test, which would otherwise claim this type too and
    // report it as Numeric.
    if (t.startsWith(QLatin1String("DECIMAL(19,4)")))
        return ado::DataType::Currency;
    if (t.startsWith(QLatin1String("DECIMAL")))
        return ado::DataType::Numeric;
    if (t.startsWith(QLatin1String("VARCHAR")))
        return ado::DataType::VarWChar;
    if (t.startsWith(QLatin1String("LONGTEXT")))
        return ado::DataType::LongVarWChar;
    if (t.startsWith(QLatin1String("INT")))
        return ado::DataType::Integer;
    // Stands for a type not listed above. A column to be retyped to such a type would not compare
    // equal in spalte_anpassen and would be altered at every check, so a new target type needs its
    // line here.
    return ado::DataType::Empty;
}

void ausfuehren(ado::Connection &verbindung, const QString &sql)
{
    verbindung.Execute(sql);
}

// Changes a column that already exists, and only in the way its description permits. The statement
// uses the name as the catalogue spells it.
void spalte_anpassen(ado::Connection &v, const Tabelle &tabelle, const Spalte &spalte,
                     const ado::ColumnInfo &live, Datenbankart art)
{
    const QString t = bezeichner(tabelle.name, art);
    const QString c = bezeichner(live.name, art);
    switch (spalte.anpassung) {
    case Anpassung::keine:
        return;
    case Anpassung::text_verbreitern: {
        // Only ever wider: a narrower column would cut stored texts.
        const int breite = textbreite(spalte.access);
        // With Text(100) described, a live width of 50 is widened, while 100 or 255 stays. A
        // column that is not VarWChar, such as a long text, is left alone, as it would lose its
        // room for longer values.
        if (live.type != ado::DataType::VarWChar || live.definedSize >= breite)
            return;
        if (art == Datenbankart::MySQL)
            ausfuehren(
                v,
                QStringLiteral("ALTER TABLE %1 MODIFY %2 %3").arg(t, c, spaltentyp(spalte, art)));
        else
            ausfuehren(v,
                       QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3")
                           .arg(t, c, spaltentyp(spalte, art)));
        return;
    }
    case Anpassung::mysql_typ_angleichen: {
        if (art != Datenbankart::MySQL)
            return;
        const QString typ = spaltentyp(spalte, art);
        // Compares the kind of type only, not its width: VARCHAR(64) and VARCHAR(100) both count
        // as VarWChar, so a differing width causes no rebuild.
        if (live.type == katalogtyp(typ))
            return;
        ausfuehren(v, QStringLiteral("ALTER TABLE %1 MODIFY %2 %3").arg(t, c, typ));
        return;
    }
    }
}

// Returns the quoted column for CREATE INDEX, with a key length added where the live MySQL column
// is a long text. It needs the catalogue as it is after all columns were added or retyped.
QString index_spalte(const QString &name, const Tabelle &tabelle,
                     const QHash<QString, ado::ColumnInfo> &live, Datenbankart art)
{
    const QString c = bezeichner(name, art);
    if (art != Datenbankart::MySQL)
        return c;
    // A column of an older MySQL database may be of the TEXT family, which MySQL indexes only
    // with a key length.
    const auto it = live.constFind(klein(name));
    if (it == live.constEnd() || it->type != ado::DataType::LongVarWChar)
        return c;
    // The fallback for a column described without a width. With one, the key covers the described
    // width: Text(100) on a live LONGTEXT gives a key length of 100.
    int laenge = 191;
    for (const Spalte &s : tabelle.spalten)
        if (klein(s.name) == klein(name) && textbreite(s.access) > 0)
            laenge = textbreite(s.access);
    return c + QStringLiteral("(%1)").arg(laenge);
}

// The server's row format of a table of the current database ("Dynamic", "Redundant", ...).
QString zeilenformat_lesen(ado::Connection &v, const QString &tabelle)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT ROW_FORMAT FROM information_schema.TABLES "
                                                 "WHERE TABLE_SCHEMA = DATABASE() AND "
                                                 "TABLE_NAME = ?"),
                                  {tabelle.toLower()});
    // Without a row the result is empty, which differs from any described format, so the caller
    // goes on to set it.
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

// MySQL: the table in its described row format. In strict mode whatever the server's setting,
// so that a format some row could not fit in is refused now (1118, "Row size too large") instead
// of a shop's insert later; such a table keeps its format.
void zeilenformat_angleichen(ado::Connection &v, const Tabelle &tabelle, const QString &t)
{
    // An empty description means the format does not matter. The comparison ignores case because
    // the server's spelling may differ from the description's, and an equal format must not cost a
    // rebuild at every check.
    if (tabelle.zeilenformat.isEmpty()
        || zeilenformat_lesen(v, tabelle.name).compare(tabelle.zeilenformat, Qt::CaseInsensitive)
            == 0)
        return;
    constexpr unsigned zeile_zu_gross = 1118;
    try {
        // SET STATEMENT ... FOR applies the strict mode to this one ALTER only; the connection's
        // own setting is unchanged afterwards.
        ausfuehren(v,
                   QStringLiteral("SET STATEMENT innodb_strict_mode = ON FOR ALTER TABLE %1 "
                                  "ROW_FORMAT = %2")
                       .arg(t, tabelle.zeilenformat));
    } catch (const ado::Error &fehler) {
        // Only the refusal for row size is tolerated; any other error ends the check. As the
        // format still differs, the next check tries again and logs again.
        if (fehler.serverCode != zeile_zu_gross)
            throw;
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Tabelle %1 behält ihr Zeilenformat: %2")
                                          .arg(tabelle.name, fehler.description),
                                      QStringLiteral("Tabellenprüfung"));
    }
}

} // namespace

// Translates an Access type into MySQL's. A type it does not know comes back as it was, so a
// description may also name a MySQL type directly.
QString mysql_typ(const QString &accessTyp)
{
    const QString typ = einfache_leerzeichen(accessTyp);
    static const QRegularExpression mitStandard(QStringLiteral("^(.*?) (DEFAULT .*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The default is split off, the bare type translated by a second call, and the default put
    // back: "Currency DEFAULT 0" becomes "DECIMAL(19,4) DEFAULT 0".
    if (const auto m = mitStandard.match(typ); m.hasMatch()) {
        const QString basis = m.captured(1);
        const QString standard = m.captured(2);
        // Jet's NOW without brackets is no valid default in MySQL, hence the one pair that is
        // replaced as a whole.
        if (basis.compare(QLatin1String("TIMESTAMP"), Qt::CaseInsensitive) == 0
            && standard.compare(QLatin1String("DEFAULT NOW"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("TIMESTAMP DEFAULT CURRENT_TIMESTAMP");
        return mysql_typ(basis) + QLatin1Char(' ') + standard;
    }
    // Text(30) becomes VARCHAR(64), Text(100) becomes VARCHAR(100).
    if (const int breite = textbreite(typ); breite > 0)
        return QStringLiteral("VARCHAR(%1)").arg(std::max(breite, mysqlMindestBreite));
    const QString u = typ.toUpper();
    if (u == QLatin1String("MEMO") || u == QLatin1String("LONGTEXT"))
        return QStringLiteral("LONGTEXT");
    if (u == QLatin1String("CURRENCY"))
        return QStringLiteral("DECIMAL(19,4)");
    if (u == QLatin1String("INTEGER") || u == QLatin1String("INT"))
        return QStringLiteral("INT");
    if (u == QLatin1String("DATE"))
        return QStringLiteral("DATE");
    if (u == QLatin1String("TIME"))
        return QStringLiteral("TIME");
    if (u.startsWith(QLatin1String("DECIMAL(")))
        return u;
    return typ;
}

QString spaltentyp(const Spalte &spalte, Datenbankart art)
{
    if (art == Datenbankart::Access)
        return einfache_leerzeichen(spalte.access);
    // A MySQL type given in the description takes precedence but is translated as well: "Text(20)"
    // there still becomes VARCHAR(64), whereas "VARCHAR(20)" stays as written.
    return mysql_typ(spalte.mysql.isEmpty() ? spalte.access : spalte.mysql);
}

Datenbankart art_von(ado::Connection &verbindung)
{
    return verbindung.engine().kind() == ado::EngineKind::Odbc ? Datenbankart::MySQL
                                                               : Datenbankart::Access;
}

// For names that go into a statement without quotes, such as the collation in suchwoerter's
// sortierung_setzen. An empty name fails too, which that caller takes as nothing to change.
bool gueltiger_name(const QString &name)
{
    static const QRegularExpression erlaubt(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return erlaubt.match(name).hasMatch();
}

// Every step first looks at what is there, so the check can be repeated at will. Nothing done is
// taken back when a later step throws; the next check finds it in place and continues from there.
void tabelle_pruefen(ado::Connection &v, const Tabelle &tabelle)
{
    const Datenbankart art = art_von(v);
    ado::Engine &katalog = v.engine();
    const QString t = bezeichner(tabelle.name, art);

    bool vorhanden = false;
    for (const QString &name : katalog.tables())
        vorhanden = vorhanden || klein(name) == klein(tabelle.name);
    // A new table starts with its ID alone; the loop over the columns below then adds the rest, as
    // it does for an old table that lacks some.
    if (!vorhanden)
        ausfuehren(v,
                   art == Datenbankart::MySQL
                       ? QStringLiteral("CREATE TABLE %1 (ID INT NOT NULL AUTO_INCREMENT "
                                        "PRIMARY KEY)")
                             .arg(t)
                       : QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT)").arg(t));

    // Read after the CREATE TABLE, so that a new table's ID column is among them.
    QHash<QString, ado::ColumnInfo> live;
    for (const ado::ColumnInfo &c : katalog.columns(tabelle.name))
        live.insert(klein(c.name), c);

    QHash<QString, ado::IndexInfo> indexe;
    for (const ado::IndexInfo &i : katalog.indexes(tabelle.name))
        indexe.insert(klein(i.name), i);

    // Every Access table has its primary index under the same name; a table made without it
    // gets it now.
    if (art == Datenbankart::Access && live.contains(QStringLiteral("id"))
        && !indexe.contains(QStringLiteral("indexname")))
        ausfuehren(v, QStringLiteral("CREATE INDEX [INDEXNAME] ON %1 ([ID]) WITH PRIMARY").arg(t));

    QStringList fehlende;
    for (const Spalte &spalte : tabelle.spalten) {
        const auto it = live.constFind(klein(spalte.name));
        if (it != live.constEnd()) {
            spalte_anpassen(v, tabelle, spalte, *it, art);
            continue;
        }
        const QString zusatz = QStringLiteral("ADD COLUMN %1 %2")
                                   .arg(bezeichner(spalte.name, art), spaltentyp(spalte, art));
        if (art == Datenbankart::Access)
            ausfuehren(v, QStringLiteral("ALTER TABLE %1 ").arg(t) + zusatz);
        else
            fehlende << zusatz;
    }
    // MySQL rebuilds a table for each ALTER: all missing columns in one statement, in order.
    if (!fehlende.isEmpty())
        ausfuehren(v,
                   QStringLiteral("ALTER TABLE %1 ").arg(t) + fehlende.join(QStringLiteral(", ")));
    // A new table too, once it has its columns: one path, under the same check of row size.
    if (art == Datenbankart::MySQL)
        zeilenformat_angleichen(v, tabelle, t);

    // Saves the second reading of the columns, but the follow-up step must run on this path as
    // well.
    if (tabelle.indexe.isEmpty()) {
        if (tabelle.danach)
            tabelle.danach(v);
        return;
    }
    // The columns may have been added or retyped since the first reading, and index_spalte decides
    // on the key length by the present type.
    live.clear();
    for (const ado::ColumnInfo &c : katalog.columns(tabelle.name))
        live.insert(klein(c.name), c);
    for (const Index &index : tabelle.indexe) {
        // An index is recognised by its name alone. If its columns or its uniqueness change in the
        // description, existing databases get the change only under a new name.
        if (indexe.contains(klein(index.name)) || (index.nur_mysql && art != Datenbankart::MySQL))
            continue;
        QStringList spalten;
        for (const QString &s : index.spalten)
            spalten << index_spalte(s, tabelle, live, art);
        ausfuehren(v,
                   QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(index.eindeutig ? QStringLiteral("UNIQUE ") : QString(),
                            bezeichner(index.name, art), t, spalten.join(QStringLiteral(", "))));
    }
    // Comes last because it may use all columns and indexes. It runs at every check, not just
    // after a change, so it has to find out for itself whether there is work, as
    // suchwoerter::einrichten does.
    if (tabelle.danach)
        tabelle.danach(v);
}

void fehler_zeigen(const ado::Error &fehler)
{
    forms::MsgBox(QString::number(fehler.number) + QStringLiteral("\r\n") + fehler.description,
                  forms::vbInformation, QStringLiteral("Fehler"));
}

// Returns true only if every table passed. The first error is reported once and leaves the
// remaining tables unchecked.
bool tabellen_pruefen(const QVector<Tabelle> &tabellen, const Modullauf &lauf)
{
    // A handler in `lauf` replaces the message box and also learns whether opening or checking
    // failed.
    const auto melden = [&](const ado::Error &fehler, Schritt schritt) {
        if (lauf.fehler)
            lauf.fehler(fehler, schritt);
        else
            fehler_zeigen(fehler);
    };
    ado::Connection verbindung;
    try {
        if (lauf.oeffnen)
            lauf.oeffnen(verbindung);
        else
            Public::verbindung_oeffnen(verbindung);
    } catch (const ado::Error &fehler) {
        melden(fehler, Schritt::Oeffnen);
        return false;
    }
    try {
        // The order of the list counts: the follow-up step of Artikel_Woerter empties and fills
        // Artikel_Wortschatz and reads Artikel, so both must have been checked before it.
        for (const Tabelle &tabelle : tabellen)
            tabelle_pruefen(verbindung, tabelle);
        // Inside the try, so an error on closing is reported as a failed check too.
        verbindung.Close();
    } catch (const ado::Error &fehler) {
        melden(fehler, Schritt::Pruefen);
        return false;
    }
    return true;
}

// The path matters for Access only; with MySQL the configured connection is opened and `pfad` is
// ignored.
void verbindung_oeffnen_mit_pfad(ado::Connection &verbindung, const QString &pfad)
{
    if (Public::ist_mysql()) {
        Public::verbindung_oeffnen(verbindung);
        return;
    }
    Public::access_verbindung_oeffnen(verbindung, pfad);
}

QString access_pfad_aus_config()
{
    QString pfad = Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                            QStringLiteral("DB_PFAD"));
    while (pfad.endsWith(QLatin1Char(' ')))
        pfad.chop(1);
    const QString app = Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                                 QStringLiteral("DB_PFAD_APP"));
    // A DB_PFAD_APP of 1 overrides DB_PFAD, whatever that holds, with the database in the
    // program's folder.
    if (text::Val(app) == 1)
        pfad = ini::programFolder() + QStringLiteral("/daten001.mdb");
    return pfad;
}

} // namespace schema
