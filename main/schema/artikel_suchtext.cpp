#include "main/schema/artikel_suchtext.h"

#include "main/schema/pruef_module.h"

namespace pruef_DB_Artikelverwaltung {

namespace {

const QString tabelle = QStringLiteral("Artikel_Suchtext");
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

// The stored text of one article row, its columns prefixed with `zeile` ("NEW." or "").
// SQLite stores it case-folded as Jet's LIKE compares, for a plain GLOB; MariaDB stores it as it
// stands, for a LIKE in the columns' own collation.
QString suchtext_ausdruck(const QString &zeile, schema::Datenbankart art)
{
    QStringList teile;
    for (const QString &spalte : suchtext_spalten())
        teile << (art == schema::Datenbankart::MySQL
                      ? zeile + spalte
                      : QStringLiteral("coalesce(%1%2, '')").arg(zeile, spalte));
    const QString getrennt = QLatin1Char('\'') + trenner + QLatin1Char('\'');
    if (art == schema::Datenbankart::MySQL)
        return QStringLiteral("CONCAT_WS(%1, %2)").arg(getrennt, teile.join(QStringLiteral(", ")));
    return QStringLiteral("jet_fold(%1)")
        .arg(teile.join(QStringLiteral(" || ") + getrennt + QStringLiteral(" || ")));
}

QString ausloeser_sql(const Ausloeser &a, schema::Datenbankart art)
{
    const QString einfuegen = QStringLiteral("INSERT INTO %1 (ID, Suchtext) VALUES (NEW.ID, %2)")
                                  .arg(tabelle, suchtext_ausdruck(QStringLiteral("NEW."), art));
    const QString loeschen = QStringLiteral("DELETE FROM %1 WHERE ID = OLD.ID").arg(tabelle);
    const QString ereignis = QLatin1String(a.ereignis);
    QStringList schritte;
    if (ereignis != QLatin1String("INSERT"))
        schritte << loeschen;
    if (ereignis != QLatin1String("DELETE"))
        schritte << einfuegen;
    QString wann = ereignis;
    QString koerper = schritte.join(QStringLiteral("; ")) + QLatin1Char(';');
    // Only a change of a searched column rewrites the row: the till's stock bookings leave it
    // alone. MariaDB compares the bytes, as its collation would find "a" and "A" equal.
    if (ereignis == QLatin1String("UPDATE")) {
        const QStringList spalten = QStringList {QStringLiteral("ID")} + suchtext_spalten();
        if (art == schema::Datenbankart::Access) {
            wann += QStringLiteral(" OF ") + spalten.join(QStringLiteral(", "));
        } else {
            QStringList gleich;
            for (const QString &s : spalten)
                gleich
                    << QStringLiteral("CAST(OLD.%1 AS BINARY) <=> CAST(NEW.%1 AS BINARY)").arg(s);
            koerper = QStringLiteral("IF NOT (") + gleich.join(QStringLiteral(" AND "))
                + QStringLiteral(") THEN ") + koerper + QStringLiteral(" END IF;");
        }
    }
    koerper = QStringLiteral("BEGIN ") + koerper + QStringLiteral(" END");
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON Artikel %3%4")
        .arg(QLatin1String(a.name), wann,
             art == schema::Datenbankart::MySQL ? QStringLiteral("FOR EACH ROW ") : QString(),
             koerper);
}

QStringList vorhandene_ausloeser(ado::Connection &v, schema::Datenbankart art)
{
    ado::Recordset rs =
        v.Execute(art == schema::Datenbankart::MySQL
                      ? QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE "
                                       "TRIGGER_SCHEMA = DATABASE()")
                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"));
    QStringList namen;
    for (; !rs.Eof(); rs.MoveNext())
        namen << rs.Fields(0).Value().toString().toLower();
    return namen;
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
    const QStringList vorhanden = vorhandene_ausloeser(v, art);
    bool alle = true;
    for (const Ausloeser &a : ausloeser)
        alle = alle && vorhanden.contains(QString::fromLatin1(a.name).toLower());
    if (alle)
        return;
    try {
        for (const Ausloeser &a : ausloeser) {
            if (vorhanden.contains(QString::fromLatin1(a.name).toLower()))
                v.Execute(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(a.name)));
            v.Execute(ausloeser_sql(a, art));
        }
        v.Execute(QStringLiteral("DELETE FROM %1").arg(tabelle));
        v.Execute(QStringLiteral("INSERT INTO %1 (ID, Suchtext) SELECT ID, %2 FROM Artikel")
                      .arg(tabelle, suchtext_ausdruck(QString(), art)));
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
    return !v.OpenSchema(ado::adSchemaTables, {QVariant(), QVariant(), tabelle}).Eof();
}

QString suchtext_vorauswahl(const QString &text, schema::Datenbankart art, QVariantList &werte)
{
    if (art == schema::Datenbankart::MySQL) {
        werte << QString(QLatin1Char('%') + text + QLatin1Char('%'));
        return QStringLiteral("`ID` IN (SELECT `ID` FROM `Artikel_Suchtext` WHERE `Suchtext` "
                              "LIKE ?)");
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
    return QStringLiteral("[ID] IN (SELECT [ID] FROM [Artikel_Suchtext] WHERE [Suchtext] GLOB "
                          "jet_fold(?))");
}

} // namespace pruef_DB_Artikelverwaltung
