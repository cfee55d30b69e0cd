// The trigram tables of the contains-searches: every row the kind's LIKE finds is among the
// candidates, after the first filling and after rows are inserted, changed and deleted; the
// check renews the table only where it is not as the program makes it.

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/suchtrigramme.h"
#include "main/schema/suchwoerter.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/schema/schema_fixture.h"

#include <QRegularExpression>
#include <QSet>

namespace {

template<typename Art> class Suchtrigramme : public SchemaTest<Art>
{
protected:
    static schema::Datenbankart art()
    {
        return Art::mysql ? schema::Datenbankart::MySQL : schema::Datenbankart::Access;
    }

    static void artikel_pruefen()
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        EXPECT_TRUE(keine_meldung.shown().empty());
    }

    static void artikel(const QString &nr, const QVariant &ean)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung) "
                                 "VALUES (?, ?, 'x')"),
                  {nr, ean});
    }

    static QSet<QString> nummern(const QString &sql, const QVariantList &werte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QSet<QString> n;
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext())
            n << rs.Fields(0).Value().toString();
        return n;
    }

    // The article numbers whose column of `gruppe` matches the pattern by the kind's LIKE.
    static QSet<QString> like(int gruppe, const QString &muster)
    {
        const QString spalte = suchtrigramme::artikel().gruppen.at(gruppe).at(0);
        return nummern(QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE %1 LIKE ?").arg(spalte),
                       {muster});
    }

    // The article numbers of the candidates; nullopt without a trigram.
    static std::optional<QSet<QString>> kandidaten(int gruppe, const QString &muster)
    {
        QVariantList werte;
        const std::optional<QString> sql =
            suchtrigramme::kandidaten(suchtrigramme::artikel(), gruppe, muster, art(), werte);
        if (!sql)
            return std::nullopt;
        return nummern(QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE ID IN (") + *sql
                           + QLatin1Char(')'),
                       werte);
    }

    // Every pattern's LIKE hits are candidates, and a pattern that finds something finds it
    // through the table (its candidates are not all articles).
    static void alle_gefunden(const QVector<std::pair<int, const char *>> &faelle)
    {
        const int alle = int(nummern(QStringLiteral("SELECT Artikel_Nr FROM Artikel"), {}).size());
        for (const auto &[gruppe, text] : faelle) {
            const QString muster =
                QStringLiteral("%") + QString::fromUtf8(text) + QStringLiteral("%");
            const QSet<QString> soll = like(gruppe, muster);
            const std::optional<QSet<QString>> ist = kandidaten(gruppe, muster);
            ASSERT_TRUE(ist) << text;
            EXPECT_TRUE(ist->contains(soll)) << text;
            EXPECT_LT(ist->size(), alle) << text;
        }
    }
};

TYPED_TEST_SUITE(Suchtrigramme, Arten);

TEST(SuchtrigrammeStuecke, TrigrammeZwischenDenPlatzhaltern)
{
    const struct
    {
        const char *muster;
        QStringList soll;
    } faelle[] = {
        {"%ab%", {}},
        {"%abc%", {"abc"}},
        {"%abcab%", {"abc", "bca", "cab"}},
        {"%abcabc%", {"abc", "bca", "cab"}},
        {"%ab_cd%", {}},
        {"%ab%cde%", {"cde"}},
        {"%äöüß%", {"äöü", "öüß"}},
        // "\" splits: MariaDB reads it as an escape, Jet as a character
        {"%ab\\cde%", {"cde"}},
        {"%abc\\%def%", {"abc", "def"}},
        // a character beyond U+FFFF counts once, as both kinds count it
        {"%a\U0001F600b%", {"a\U0001F600b"}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(suchtrigramme::trigramme(QString::fromUtf8(f.muster)), f.soll) << f.muster;
}

// An older database with articles gets the table filled by the check; then its triggers keep
// it current.
TYPED_TEST(Suchtrigramme, FindetJedenLikeTrefferNachFuellenUndAenderungen)
{
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen({pruef_DB_Artikelverwaltung::tabellen().at(0)}));
    }
    this->artikel(QStringLiteral("AR-0815"), QStringLiteral("4001234567890"));
    this->artikel(QStringLiteral("Äpfel-Kiste"), QStringLiteral("4009999000001"));
    this->artikel(QStringLiteral("ar-0816"), QVariant());
    this->artikel(QStringLiteral("50%_RABATT"), QString());
    this->artikel(QStringLiteral("X"), QStringLiteral("2000000000017"));
    this->artikel_pruefen();

    using namespace suchtrigramme;
    const QVector<std::pair<int, const char *>> vorher = {
        {artikel_nummer, "AR-08"},   {artikel_nummer, "ar-081"},    {artikel_nummer, "äpfel"},
        {artikel_nummer, "ÄPFEL-K"}, {artikel_nummer, "50\\%_RAB"}, {artikel_nummer, "rabatt"},
        {artikel_nummer, "0815"},    {artikel_ean, "400"},          {artikel_ean, "4001234567890"},
        {artikel_ean, "999%001"},    {artikel_ean, "0000"},         {artikel_ean, "123_567"},
    };
    this->alle_gefunden(vorher);
    EXPECT_EQ(this->kandidaten(artikel_nummer, QStringLiteral("%äpfel%")),
              QSet<QString> {QStringLiteral("Äpfel-Kiste")});
    EXPECT_EQ(this->kandidaten(artikel_ean, QStringLiteral("%ab%")), std::nullopt);

    this->ausfuehren(QStringLiteral("UPDATE Artikel SET EAN = '4007777000002' WHERE Artikel_Nr = "
                                    "'AR-0815'"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Artikel_Nr = 'BIRNE-7' WHERE EAN = '4009999000001'"));
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 3 WHERE Artikel_Nr = 'X'"));
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE Artikel_Nr = 'ar-0816'"));
    this->artikel(QStringLiteral("ÄPFEL-2"), QStringLiteral("4001234500000"));
    this->alle_gefunden(vorher);
    this->alle_gefunden({{artikel_ean, "7777"}, {artikel_nummer, "birne"}, {artikel_ean, "12345"}});
    EXPECT_EQ(this->kandidaten(artikel_nummer, QStringLiteral("%äpfel%")),
              QSet<QString> {QStringLiteral("ÄPFEL-2")});
    EXPECT_EQ(this->kandidaten(artikel_nummer, QStringLiteral("%0816%")), QSet<QString> {});
    EXPECT_EQ(this->kandidaten(artikel_ean, QStringLiteral("%1234567%")), QSet<QString> {});
    EXPECT_EQ(this->kandidaten(artikel_ean, QStringLiteral("%4001234567890%")), QSet<QString> {});
}

// A check of a table as the program makes it keeps its rows; one whose trigger is gone fills it
// afresh.
TYPED_TEST(Suchtrigramme, PruefungFuelltNurNeuWennNoetig)
{
    this->artikel_pruefen();
    this->artikel(QStringLiteral("AR-0815"), QStringLiteral("4001234567890"));
    const auto zeilen = [this] {
        return this
            ->abfragen(QStringLiteral("SELECT COUNT(*) FROM Artikel_Trigramme WHERE Zeile = 999"))
            .at(0)
            .at(0)
            .toInt();
    };
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel_Trigramme (Gruppe, Trigramm, Zeile) VALUES (0, 'zzz', 999)"));
    this->artikel_pruefen();
    EXPECT_EQ(zeilen(), 1);
    this->ausfuehren(QStringLiteral("DROP TRIGGER Artikel_Trigramme_aendern"));
    this->artikel_pruefen();
    EXPECT_EQ(zeilen(), 0);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET EAN = '4007777000002'"));
    EXPECT_EQ(this->kandidaten(suchtrigramme::artikel_ean, QStringLiteral("%7777%")),
              QSet<QString> {QStringLiteral("AR-0815")});
}

// An older database keeps three characters per position in a narrow column: the check widens
// it and fills it with the ends, so that a piece longer than three characters is found by them
// (an end is wider than the old column allowed).
TYPED_TEST(Suchtrigramme, AlteTrigrammtabelleWirdZurTabelleDerEnden)
{
    {
        forms::ScriptedDialogs keine_meldung;
        schema::Tabelle alt = suchtrigramme::tabelle(suchtrigramme::artikel());
        alt.spalten[1].access = QStringLiteral("Text(3)");
        alt.danach = nullptr;
        ASSERT_TRUE(schema::tabellen_pruefen(
            {pruef_DB_Artikelverwaltung::tabellen().at(0), suchtrigramme::stellen_tabelle(), alt}));
    }
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel_Trigramme (Gruppe, Trigramm, Zeile) VALUES (0, '400', 999)"));
    this->artikel(QStringLiteral("AR-0815"), QStringLiteral("4001234567890"));
    this->artikel_pruefen();
    using namespace suchtrigramme;
    EXPECT_EQ(this->kandidaten(artikel_ean, QStringLiteral("%1234567890%")),
              QSet<QString> {QStringLiteral("AR-0815")});
    EXPECT_EQ(this->kandidaten(artikel_nummer, QStringLiteral("%r-0815%")),
              QSet<QString> {QStringLiteral("AR-0815")});
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT COUNT(*) FROM Artikel_Trigramme WHERE Zeile = "
                                            "999"))
                  .at(0)
                  .at(0)
                  .toInt(),
              0);
    this->artikel(QStringLiteral("BIRNE-12345678"), QStringLiteral("2000000000017"));
    EXPECT_EQ(this->kandidaten(artikel_nummer, QStringLiteral("%e-1234567%")),
              QSet<QString> {QStringLiteral("BIRNE-12345678")});
}

// An older database with articles gets the words of their names filled once by the check;
// a check of tables as the program makes them keeps their rows; one whose trigger is gone fills
// them afresh.
TYPED_TEST(Suchtrigramme, WoerterEinmalGefuellt)
{
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen({pruef_DB_Artikelverwaltung::tabellen().at(0)}));
    }
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                    "Lieferant1) VALUES ('A-1', ' Äpfel  Saft-Kiste ', 'Müller')"));
    this->artikel_pruefen();
    const auto woerter = [this](int gruppe) {
        QStringList w;
        for (const QVariantList &z : this->abfragen(
                 QStringLiteral("SELECT Wort FROM Artikel_Woerter WHERE Gruppe = %1").arg(gruppe)))
            w << z.at(0).toString();
        w.sort();
        return w;
    };
    const QStringList name = {QStringLiteral("Saft-Kiste"), QString::fromUtf8("Äpfel")};
    EXPECT_EQ(woerter(suchwoerter::artikel_name), name);
    EXPECT_EQ(woerter(suchwoerter::artikel_alle), QStringList {QString::fromUtf8("Müller")} + name);
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT COUNT(*) FROM Artikel_Wortschatz"))
                  .at(0)
                  .at(0)
                  .toInt(),
              5);
    const auto zeilen = [this] {
        return this
            ->abfragen(QStringLiteral("SELECT COUNT(*) FROM Artikel_Woerter WHERE Zeile = 999"))
            .at(0)
            .at(0)
            .toInt();
    };
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Woerter (Gruppe, Wort, Bezeichnung, "
                                    "Zeile) VALUES (0, 'zzz', 'x', 999)"));
    this->artikel_pruefen();
    EXPECT_EQ(zeilen(), 1);
    this->ausfuehren(QStringLiteral("DROP TRIGGER Artikel_Woerter_aendern"));
    this->artikel_pruefen();
    EXPECT_EQ(zeilen(), 0);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Bezeichnung = 'Birne'"));
    EXPECT_EQ(woerter(suchwoerter::artikel_name), QStringList {QStringLiteral("Birne")});
}

// The words of the vocabulary that hold a typed text, as the search reads them (through the
// ends of the words where the text has a piece of three characters), are the words the kind's
// LIKE finds among all of them: in both groups, for case, umlauts and signs, a piece of a long
// run, after a new article brings new words and after the check fills the vocabulary afresh.
TYPED_TEST(Suchtrigramme, WoerterDurchIhreEndenWieDurchLike)
{
    this->artikel_pruefen();
    const QString lang = QStringLiteral("abcdefghij").repeated(12);
    const auto neu = [this](const QString &name, const QString &lieferant,
                            const QString &info = {}) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                 "Lieferant1, Artikel_Info1) VALUES (?, ?, ?, ?)"),
                  {name.left(20), name, lieferant, info});
    };
    neu(QString::fromUtf8("Kunststoffstift blau"), QString::fromUtf8("Müller"));
    neu(QString::fromUtf8("Äpfel Saft-Kiste 500 g"), QStringLiteral("Obst-Meyer"));
    neu(QStringLiteral("Holzkunst"), QString::fromUtf8("Straße & Co"), lang);
    // Whether the ends find the words: 1 on both kinds, 2 on MariaDB only (SQLite seeks its
    // case-folded ends by a run of three ASCII characters), 0 on neither (under three characters).
    const struct
    {
        const char *text;
        int enden;
    } texte[] = {
        {"Kun", 1},    {"KUNST", 1},
        {"stoff", 1},  {"blau", 1},
        {"lau", 1},    {"Äpfel", 1},
        {"äpf", 2},    {"pfel", 1},
        {"Saft-K", 1}, {"t-K", 1},
        {"üll", 2},    {"MÜLL", 2},
        {"Meyer", 1},  {"aße", 2},
        {"traß", 1},   {"&", 0},
        {"er", 0},     {"k", 0},
        {"500", 1},    {"xyz", 1},
        {"hija", 1},   {"defghijabcdefghijabcdefghijabcdefghijabcdefghijabc", 1},
    };
    const bool mysql = this->art() == schema::Datenbankart::MySQL;
    const auto pruefen = [&](const char *wann) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const auto roh = [&v](const QString &sql, const QVariantList &werte) {
            QStringList w;
            for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext())
                w << rs.Fields(0).Value().toString();
            w.sort();
            return w;
        };
        for (const int gruppe : {suchwoerter::artikel_name, suchwoerter::artikel_alle})
            for (const auto &[t, enden] : texte) {
                const QString text = QString::fromUtf8(t);
                ASSERT_TRUE(suchwoerter::durch_woerter(text)) << t;
                const QStringList soll = roh(
                    QStringLiteral("SELECT Roh FROM Artikel_Wortschatz WHERE Gruppe = ? AND Wort "
                                   "LIKE ?"),
                    {gruppe, QString(QLatin1Char('%') + text + QLatin1Char('%'))});
                QVariantList werte;
                const QString sql =
                    suchwoerter::passende_woerter(gruppe, text, 300, this->art(), werte);
                EXPECT_EQ(roh(sql, werte), soll) << wann << " " << gruppe << " " << t;
                EXPECT_EQ(sql.contains(QStringLiteral("Artikel_Wortschatz_Enden")),
                          enden == 1 || (enden == 2 && mysql))
                    << t;
            }
        EXPECT_FALSE(roh(QStringLiteral("SELECT Roh FROM Artikel_Wortschatz WHERE Wort LIKE ?"),
                         {QStringLiteral("%Kun%")})
                         .isEmpty());
    };
    pruefen("gefüllt");
    neu(QStringLiteral("Birnenkunststoff"), QStringLiteral("Apfelmeyer"));
    pruefen("neu");
    this->ausfuehren(QStringLiteral("DROP TRIGGER Artikel_Woerter_aendern"));
    this->artikel_pruefen();
    pruefen("neu gefüllt");
}

// The check's filling from rows already there makes the rows the triggers made for them: over
// IDs far apart (it fills in portions of IDs) and values of every length, empty and NULL ones,
// a name of many words and a long run without a space (its pieces), an info beyond the
// positions the words reach (the word NULL), articles and customers.
TYPED_TEST(Suchtrigramme, FuellungGleichDenAusloesern)
{
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
    }
    const QString viele_woerter = QStringLiteral("Obst ").repeated(18) + QStringLiteral("Kiste");
    const QString ohne_leerzeichen = QString(QLatin1Char('x')).repeated(180) + QStringLiteral("yz");
    const QString jenseits = QStringLiteral("Apfel ").repeated(700);
    const struct
    {
        int id;
        const char *nr;
        QVariant ean;
        QString name;
        QVariant lieferant, info;
    } artikel[] = {
        {1, "AR-1", QStringLiteral("4001234567890"), QString::fromUtf8(" Äpfel  Saft-Kiste "),
         QString::fromUtf8("Müller"), QVariant()},
        {2, "B", QVariant(), QStringLiteral("ab"), QVariant(), QString()},
        {150001, "AR-150001", QString(), viele_woerter, QStringLiteral("Obst-Meyer"),
         ohne_leerzeichen},
        {250003, "ÄPFEL-2", QStringLiteral("2000000000017"), QStringLiteral("Birne"), QVariant(),
         jenseits},
    };
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (const auto &a : artikel)
        v.Execute(QStringLiteral("INSERT INTO Artikel (ID, Artikel_Nr, EAN, Artikel_Bezeichnung, "
                                 "Lieferant1, Artikel_Info1) VALUES (?, ?, ?, ?, ?, ?)"),
                  {a.id, QString::fromUtf8(a.nr), a.ean, a.name, a.lieferant, a.info});
    const struct
    {
        int id, nr;
        const char *name;
        QVariant ort, mail;
    } kunden[] = {
        {1, 10001, "Müller", QString::fromUtf8("Köln"), QVariant()},
        {120000, 10002, "Schmidt-Weber", QString(), QStringLiteral("info@weber.de")},
        {230000, 10003, "Li", QStringLiteral("Ulm"), QStringLiteral("li@x.de")},
    };
    for (const auto &k : kunden)
        v.Execute(QStringLiteral("INSERT INTO Kunden (ID, Ku_NR, Name, Ort, E_Mail) VALUES (?, ?, "
                                 "?, ?, ?)"),
                  {k.id, k.nr, QString::fromUtf8(k.name), k.ort, k.mail});
    v.Close();

    const auto zeilen = [this] {
        QStringList alle;
        for (const QString &sql :
             {QStringLiteral("SELECT 't', Gruppe, Trigramm, Zeile FROM Artikel_Trigramme"),
              QStringLiteral("SELECT 'k', Gruppe, Trigramm, Zeile FROM Kunden_Trigramme"),
              QStringLiteral("SELECT 'w', Gruppe, Wort, Bezeichnung, Zeile FROM Artikel_Woerter"),
              QStringLiteral("SELECT 's', Gruppe, Wort, Roh FROM Artikel_Wortschatz"),
              // by the word: a filled vocabulary numbers its words afresh
              QStringLiteral("SELECT 'e', e.Gruppe, e.Trigramm, w.Gruppe, w.Roh FROM "
                             "Artikel_Wortschatz_Enden e JOIN Artikel_Wortschatz w ON w.ID = "
                             "e.Zeile")})
            for (const QVariantList &z : this->abfragen(sql)) {
                QStringList felder;
                for (const QVariant &f : z)
                    felder << (f.isNull() ? QStringLiteral("NULL") : f.toString());
                alle << felder.join(QLatin1Char('|'));
            }
        alle.sort();
        return alle;
    };
    const QStringList von_ausloesern = zeilen();
    // A few rows each way makes, read off the values above.
    for (const QString &erwartet :
         {QStringLiteral("t|0|2000000000017|250003"), QStringLiteral("k|0|web|120000"),
          QStringLiteral("w|1|NULL|Birne|250003"), QStringLiteral("e|0|ller|1|Müller"),
          QStringLiteral("w|1|%1yz|%2|150001")
              .arg(QString(QLatin1Char('x')).repeated(30), viele_woerter)})
        EXPECT_TRUE(von_ausloesern.contains(erwartet)) << erwartet.toStdString();

    for (const char *ausloeser : {"Artikel_Trigramme_aendern", "Artikel_Woerter_aendern",
                                  "Kunden_Trigramme_aendern", "Artikel_Wortschatz_Enden_neu"})
        this->ausfuehren(QStringLiteral("DROP TRIGGER ") + QLatin1String(ausloeser));
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
    }
    EXPECT_EQ(zeilen(), von_ausloesern);
}

} // namespace

// Deleting or renumbering an article removes its rows through the row's index: SQLite without
// statistics would otherwise seek half the table by the group (about a second per article of a
// large shop).
using SuchtrigrammeJet = SchemaTest<SchemaJet>;

TEST_F(SuchtrigrammeJet, EntfernenUeberDieZeile)
{
    {
        forms::ScriptedDialogs keine_meldung;
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
    }
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    int geprueft = 0;
    for (const char *ausloeser : {"Artikel_Trigramme_weg", "Artikel_Trigramme_aendern"}) {
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND "
                                     "name = ?"),
                      {QString::fromLatin1(ausloeser)});
        ASSERT_FALSE(rs.Eof()) << ausloeser;
        static const QRegularExpression loeschen(QStringLiteral("DELETE FROM [^;]*"));
        for (auto it = loeschen.globalMatch(rs.Fields(0).Value().toString()); it.hasNext();) {
            const QString sql =
                it.next().captured(0).replace(QStringLiteral("OLD.ID"), QStringLiteral("1"));
            QStringList plan;
            for (ado::Recordset p = v.Execute(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
                 !p.Eof(); p.MoveNext())
                plan << p.Fields(3).Value().toString();
            EXPECT_EQ(plan,
                      QStringList {
                          QStringLiteral("SEARCH Artikel_Trigramme USING INDEX "
                                         "jetidx__Artikel_Trigramme__IDX_Artikel_Trigramme_Zeile "
                                         "(Zeile=?)")})
                << sql.toStdString();
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 0);
}
