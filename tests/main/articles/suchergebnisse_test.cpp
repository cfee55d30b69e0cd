// What the article search window and the article list find, by rows and their order, over a
// small shop whose texts hold umlauts, "%", "_", apostrophes and mixed case. The statements
// themselves may take any form; these rows must stay the same on both kinds.

#include "main/articles/artikelliste.h"
#include "main/articles/artikelsuche_abfrage.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "tests/main/core/datenbank_arten.h"

#include <functional>

using namespace artikel;

namespace {

template<typename Art> class Suchergebnisse : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        // Artikel_Nr, Artikel_Bezeichnung, EAN, Kategorie1, Lieferant1, Artikel_Info1, Bestand.
        // N10 and N11 share their name: the ID decides their order.
        const QVariantList zeilen[] = {
            {"N01", "Müller's Apfelsaft", "4001234567890", "Getränke", "Saft AG", QVariant(), 4},
            {"N02", "MÜSLI Premium", "4001234567891", "Frühstück", QVariant(), QVariant(), 0},
            {"N03", "Rabatt 50% Aktion", "400123", "Aktion", QVariant(), QVariant(), 1},
            {"N04", "Dosen_Bier hell", "14001234567890", "Bier", QVariant(), QVariant(), 7},
            {"N05", "dunkles Dosenbier", "2000000000017", "Bier", QVariant(), QVariant(), 0},
            {"N06", "O'Brien Whiskey", "5000000000001", "Spirituosen", "Getränke Müller",
             QVariant(), 2},
            {"N07", "Birne rot", "4001234567892", "Obst", QVariant(), "50% Rabatt", 3},
            {"N08", "apfelsaft naturtrüb", QVariant(), "Getränke", QVariant(), QVariant(), 5},
            {"N09", "Zucker", "", "Backen", QVariant(), "Rohr_zucker", 0},
            {"N10", "Apfelsaft", "2000000000024", "Getränke", QVariant(), QVariant(), 1},
            {"N11", "Apfelsaft", "2000000000031", "Getränke", QVariant(), QVariant(), 1},
            {"N12", "Bio Dosen-Bier", "2000000000048", "Bier", QVariant(), QVariant(), 6},
            {"N13", "Pils 500ml", "2000000000055", "Bier", "Brauerei O'Neil", QVariant(), 9},
        };
        for (const QVariantList &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN, "
                               "Kategorie1, Lieferant1, Artikel_Info1, Bestand) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    // Artikel_Nr of every row, in the order the statement gives them.
    static QStringList nummern(const Abfrage &abfrage) { return nummern(abfrage.oeffnen()); }
    static QStringList nummern(ado::Recordset rs)
    {
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE ID = ?"),
                {rs.Fields(QStringLiteral("ID")).Value().toInt()});
        return n;
    }

    static bool mysql() { return aktuelle_datenbankart() == schema::Datenbankart::MySQL; }
};

TYPED_TEST_SUITE(Suchergebnisse, Datenbankarten, Artname);

struct Suche
{
    const char *spalte;
    QString text;
    int zeilenlimit = 0;
    QStringList artikel;
    // Where MariaDB's collation finds more: "ä" compares equal to "a" there.
    QStringList artikel_mariadb = {};
    QString sortierspalte = {};
    QString richtung = {};
    QString kategorie = {};
};

// The searches both windows share: a search column, a text, the row limit, the rows in order.
const QVector<Suche> &suchen()
{
    static const QVector<Suche> s = {
        {"EAN", "4001234567890", 0, {"N04", "N01"}},
        {"EAN", "400123", 0, {"N07", "N04", "N01", "N02", "N03"}},
        {"EAN", "400123", 2, {"N07", "N04"}},
        {"EAN", " 0000000 ", 0, {"N10", "N11", "N12", "N05", "N06", "N13"}},
        {"Artikel_Nr", "n1", 0, {"N10", "N11", "N12", "N13"}},
        {"Artikel_Nr", "N0", 3, {"N08", "N07", "N04"}},
        {"Artikel_Bezeichnung", "APFELSAFT", 0, {"N10", "N11", "N08", "N01"}},
        {"Artikel_Bezeichnung", "apfelsaft", 3, {"N10", "N11", "N08"}},
        {"Artikel_Bezeichnung", "müsli", 0, {"N02"}},
        {"Artikel_Bezeichnung", "MÜLLER'S", 0, {"N01"}},
        {"Artikel_Bezeichnung", "o'brien", 0, {"N06"}},
        {"Artikel_Bezeichnung", "naturtrub", 0, {}, {"N08"}},
        {"Artikel_Bezeichnung", "n_bier", 0, {"N12", "N04"}},
        {"Artikel_Bezeichnung", "50%", 0, {"N13", "N03"}},
        {"Artikel_Bezeichnung", "50% A", 0, {"N03"}},
        {"Artikel_Bezeichnung", "%", 2, {"N10", "N11"}},
        {"Artikel_Bezeichnung", "Apfelsaft Müller", 0, {}},
        {"Artikel_Bezeichnung", "bier", 0, {"N04", "N12", "N05"}, {}, "Bestand", "rückwärts"},
        {"Artikel_Bezeichnung", "bier", 0, {"N05", "N12", "N04"}, {}, "Bestand", "vorwärts"},
        {"Artikel_Bezeichnung", "e", 0, {"N12", "N04", "N05"}, {}, "", "", "bier"},
        {"Artikel_Bezeichnung", "i", 0, {"N02"}, {}, "", "", "FRÜH"},
        {"Lieferant1", "müller", 0, {"N06"}},
        {"Lieferant1", "O'N", 0, {"N13"}},
        {"Artikel_Info1", "r_z", 0, {"N09"}},
    };
    return s;
}

QString beschreibung(const Suche &s)
{
    return QStringLiteral("%1 \"%2\" Limit %3 %4 %5")
        .arg(QLatin1String(s.spalte), s.text)
        .arg(s.zeilenlimit)
        .arg(s.sortierspalte, s.kategorie);
}

TYPED_TEST(Suchergebnisse, SuchfensterFindetDieZeilenInDerOrdnung)
{
    for (const Suche &f : suchen()) {
        SCOPED_TRACE(beschreibung(f).toStdString());
        Suchsteuerung s;
        s.Combo_suche_in_Spalte = QString::fromLatin1(f.spalte);
        s.txt_Suchstring = f.text;
        s.zeilenlimit = f.zeilenlimit;
        s.Sortierung_Spalte = f.sortierspalte;
        s.Sortierung_Richtung = f.richtung;
        s.Combo_Kategorie = f.kategorie;
        const QStringList erwartet =
            this->mysql() && !f.artikel_mariadb.isEmpty() ? f.artikel_mariadb : f.artikel;
        EXPECT_EQ(this->nummern(artikelsuche_abfrage(s, aktuelle_datenbankart()).abfrage),
                  erwartet);
    }
}

TYPED_TEST(Suchergebnisse, ArtikellisteFindetDieZeilenInDerOrdnung)
{
    for (const Suche &f : suchen()) {
        SCOPED_TRACE(beschreibung(f).toStdString());
        Listensteuerung s;
        s.ansicht = 0;
        s.Combo_suche_in_Spalte = QString::fromLatin1(f.spalte);
        s.txt_Suchstring = f.text;
        s.zeilenlimit = f.zeilenlimit;
        s.Sortier_Spalte = f.sortierspalte;
        s.Sortier_Richtung = f.richtung;
        s.Combo_Kategorie2 = f.kategorie;
        const QStringList erwartet =
            this->mysql() && !f.artikel_mariadb.isEmpty() ? f.artikel_mariadb : f.artikel;
        const Artikellistenabfrage q = artikelliste_abfrage(s, aktuelle_datenbankart());
        EXPECT_EQ(this->nummern(q.listenabfrage), erwartet);
        // The selection the other windows run again holds every row, whatever the limit.
        if (f.zeilenlimit == 0) {
            EXPECT_EQ(this->nummern(q.SQL_Bedingung_Artikelliste.auswahl({"ID"})), erwartet);
        }
    }
}

// "ALLE": the text in any of the eleven columns; an empty text finds every article. The same
// rows where the database has no search table yet (no schema check since it came).
TYPED_TEST(Suchergebnisse, AlleSpaltenDesSuchfensters)
{
    const QStringList jede = {"N10", "N11", "N08", "N12", "N07", "N04", "N05",
                              "N01", "N02", "N06", "N13", "N03", "N09"};
    const struct
    {
        QString text;
        int zeilenlimit;
        QStringList artikel;
    } faelle[] = {
        {"", 0, jede},
        {"", 4, jede.mid(0, 4)},
        {"  MÜLLER ", 0, {"N01", "N06"}},
        {"50%", 0, {"N07", "N06", "N13", "N03"}},
        {"50%", 1, {"N07"}},
        {"o'n", 0, {"N13"}},
        {"r_z", 0, {"N09"}},
        {"4001234567890", 0, {"N04", "N01"}},
        {"keinartikel", 0, {}},
        {"dosen%HELL", 0, {"N04"}},
        // Never across two columns: name and supplier, number and name.
        {"Whiskey%Müller", 0, {}},
        {"N06_O'Brien", 0, {}},
        {"[pils]*", 0, {}},
    };
    // The table of an older check (no weights) and none at all: the search runs on Artikel.
    const QStringList schritte[] = {
        {"ALTER TABLE Artikel_Suchtext DROP COLUMN Gewichte"},
        {"DROP TRIGGER Artikel_Suchtext_neu", "DROP TRIGGER Artikel_Suchtext_aendern",
         "DROP TRIGGER Artikel_Suchtext_weg", "DROP TABLE Artikel_Suchtext"},
        {},
    };
    const char *staende[] = {"mit Suchtabelle", "Suchtabelle ohne Gewichte", "ohne Suchtabelle"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(staende[i]);
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.text.toStdString());
            Suchsteuerung s;
            s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
            s.txt_Suchstring = f.text;
            s.zeilenlimit = f.zeilenlimit;
            EXPECT_EQ(this->nummern(artikelsuche_abfrage(s, aktuelle_datenbankart()).oeffnen()),
                      f.artikel);
        }
        for (const QString &schritt : schritte[i])
            ASSERT_EQ(Public::Datenbank_schreiben(schritt), QString());
    }
}

// Texts where the kinds' LIKE has its own rules (umlauts and "ß" against "ss", ligatures, case,
// characters beyond U+FFFF, "%", "_", "\", quotes): through the search table, "ALLE" finds the
// same rows in the same order as on the article columns alone. On MariaDB for the weights of two
// collations and for the text of a third, which the schema check switches to.
TYPED_TEST(Suchergebnisse, AlleSpaltenWieOhneSuchtabelle)
{
    const QVariantList zeilen[] = {
        {"T01", "Straße & Maß", QVariant(), QVariant(), QVariant(), "GROSSHANDEL", QVariant()},
        {"T02", "Weißbier 0,5l", "4006381333931", QVariant(), "Ärger_frei", QVariant(), 7},
        {"T03", "Cœur de Lion", QVariant(), "ﬁne Ware", QVariant(), QVariant(), QVariant()},
        {"T04", "Back\\slash 100%", QVariant(), QVariant(), "C:\\Temp", QVariant(), QVariant()},
        {"T05", "Smiley 😀 Tasse", QVariant(), QVariant(), QVariant(), "Ünal's \"Bäckerei\"",
         QVariant()},
        {"T06", "ÖLKANNE", QVariant(), "  leer ", QVariant(), "Öl-Müller", 19},
    };
    for (const QVariantList &z : zeilen)
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN, "
                                     "Artikel_Info1, Artikel_Info4, Lieferant3, MwST_Satz) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      z),
                  QString());
    const QString texte[] = {
        "ß",           "ss",     "SS",    "straße", "STRASSE", "maß", "weiss",  "weiß",   "ärger_",
        "arger",       "ä",      "AE",    "œ",      "oe",      "fi",  "ﬁ",      "\\",     "\\s",
        "\\%",         "100\\%", "c:\\t", "%\\",    "😀",       "😁",   "ünal's", "\"bäck", "7.0",
        "19",          "oel",    "öl",    "OL",     "%",       "_",   "__",     "l_o",    "s%m",
        "' OR '1'='1", "  leer", "o'b",   "[",      "*",       "?",   "müller", "ü%ä",    "4006381",
    };
    const bool mysql = this->mysql();
    const QStringList sortierungen =
        mysql ? QStringList {"", "utf8mb4_general_ci", "utf8mb4_german2_ci"} : QStringList {""};
    for (const QString &sortierung : sortierungen) {
        SCOPED_TRACE(sortierung.toStdString());
        if (!sortierung.isEmpty()) {
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("ALTER TABLE Artikel CONVERT TO CHARACTER SET utf8mb4 "
                                         "COLLATE %1")
                              .arg(sortierung)),
                      QString());
            ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        }
        // The weights stand for the text only where that is proven for the collation.
        if (mysql) {
            EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral(
                          "SELECT COUNT(*) FROM Artikel_Suchtext WHERE Gewichte IS NULL")),
                      sortierung.endsWith(QLatin1String("german2_ci")) ? "19" : "0");
        }
        int gefunden = 0;
        for (const QString &text : texte) {
            SCOPED_TRACE(text.toStdString());
            Suchsteuerung s;
            s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
            s.txt_Suchstring = text;
            const Suchabfrage q = artikelsuche_abfrage(s, aktuelle_datenbankart());
            ASSERT_TRUE(q.ohne_suchtabelle.has_value());
            const QStringList n = this->nummern(q.abfrage);
            EXPECT_EQ(n, this->nummern(*q.ohne_suchtabelle));
            gefunden += int(n.size());
        }
        EXPECT_GT(gefunden, 40);
    }
}

// A scanned code finds the articles of exactly that code first, in EAN and Artikel_Nr (both for
// "ALLE"); only when there are none, or for other columns, the contains-match.
TYPED_TEST(Suchergebnisse, GescannterCodeZuerstGenau)
{
    const struct
    {
        const char *spalte;
        QString code, text;
        QStringList artikel;
    } faelle[] = {
        {"EAN", "4001234567890", "4001234567890", {"N01"}},
        {"EAN", "400123", " 400123 ", {"N03"}},
        {"EAN", "2000000000", "2000000000", {"N10", "N11", "N12", "N05", "N13"}},
        {"ALLE", "4001234567890", "4001234567890", {"N01"}},
        {"ALLE", "n01", "n01", {"N01"}},
        {"Artikel_Nr", "N13", "N13", {"N13"}},
        {"ALLE", "N1", "N1", {"N10", "N11", "N12", "N13"}},
        {"Artikel_Bezeichnung", "Apfelsaft", "Apfelsaft", {"N10", "N11", "N08", "N01"}},
        // Typed on after the scan: an ordinary search.
        {"EAN", "4001234567890", "400123456789", {"N07", "N04", "N01", "N02"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(QString(QLatin1String(f.spalte) + QLatin1Char(' ') + f.text).toStdString());
        Suchsteuerung s;
        s.Combo_suche_in_Spalte = QString::fromLatin1(f.spalte);
        s.txt_Suchstring = f.text;
        s.gescannter_code = f.code;
        s.zeilenlimit = 100;
        const Suchabfrage q = artikelsuche_abfrage(s, aktuelle_datenbankart());
        QStringList n;
        for (ado::Recordset rs = q.oeffnen(); !rs.Eof(); rs.MoveNext())
            n << rs.Fields(QStringLiteral("Artikel_Nr")).Value().toString();
        EXPECT_EQ(n, f.artikel);
    }
}

// A first page is found by its IDs; a search with more matching IDs than are read by ID runs as
// it stands. Either way the rows are the same.
TYPED_TEST(Suchergebnisse, ErsteSeiteUeberIdsOderWieSieSteht)
{
    Suchsteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("EAN");
    s.txt_Suchstring = QStringLiteral("400123");
    s.zeilenlimit = 4;
    const QStringList erwartet = {"N07", "N04", "N01", "N02"};
    Abfrage q = artikelsuche_abfrage(s, aktuelle_datenbankart()).abfrage;
    EXPECT_TRUE(q.vorauswahl.has_value());
    EXPECT_EQ(this->nummern(q), erwartet);
    if (q.vorauswahl) {
        q.vorauswahl->hoechstens = 4; // five match
        EXPECT_EQ(this->nummern(q), erwartet);
        // The IDs read to the client, as where no count comes first.
        q.vorauswahl->zuerst_zaehlen = false;
        q.vorauswahl->sql += QStringLiteral(" AND 1 = 0"); // no ID: no row, the same columns
        q.vorauswahl->sql.replace(QStringLiteral(" LIMIT 3001 AND 1 = 0"),
                                  QStringLiteral(" AND 1 = 0 LIMIT 3001"));
        ado::Recordset leer = q.oeffnen();
        EXPECT_EQ(leer.RecordCount(), 0);
        EXPECT_EQ(leer.FieldCount(), suchansicht(0).spalten.size());
    }
}

} // namespace
