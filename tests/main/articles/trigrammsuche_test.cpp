// The article window's list and the article search window, searched by EAN, by article number,
// by name and (the search) over all columns, give the rows of the plain contains-match in their
// order and within their row limit, also after articles are inserted, changed and deleted
// behind the program's back; without a row limit, their first page comes first and is the
// beginning of those rows.

#include "main/articles/artikelliste.h"
#include "main/articles/artikelsuche_abfrage.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/core/datenbank_arten.h"

using namespace artikel;

namespace {

template<typename Art> class Trigrammsuche : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        // Artikel_Nr, EAN, Artikel_Bezeichnung; "Saft" twice, so the ID decides.
        const char *zeilen[][3] = {
            {"AR-0815", "4001234567890", "Saft"},
            {"ar-0816", "4001234567891", "Apfel"},
            {"Äpfel-01", "4009999000001", "Birne"},
            {"ÄPFEL-02", nullptr, "Saft"},
            {"50%_RABATT", "", "Kiste"},
            {"AR_0817", "2000000000017", "Dose"},
            {"äpfelmus", "2000000000024", "Zucker"},
            {"X1", "40012345", "Brot"},
            {"ABC-ABC", "2000000000031", "Abc"},
            {"ar0815", "4001234567890", "Bier"},
            // the ends of a code are seeked by their beginning: a piece that ends in the last
            // character before a letter, before an umlaut or combining accent
            {"MAIL@XYZ", "40`12", "Post"},
            {"ÖL-ÄBC-Z9", "4001234567890123", "Oel"},
            {"cafe\xcc\x81-01", "2000000000048", "Kaffee"},
        };
        for (const auto &z : zeilen)
            artikel(QString::fromUtf8(z[0]),
                    z[1] ? QVariant(QString::fromLatin1(z[1])) : QVariant(),
                    QString::fromLatin1(z[2]));
        // Names of several words, and the other columns of the search over all columns.
        const char *namen[][4] = {
            // Artikel_Nr, Artikel_Bezeichnung, Lieferant1, Artikel_Info1
            {"N-1", "Apfelsaft naturtrüb", "Müller GmbH", nullptr},
            {"N-2", "Orangensaft 1 l", "Saftladen KG", "frisch gepresst"},
            {"N-3", "Saftpresse Edelstahl", nullptr, "Größe: 30 cm"},
            {"N-4", "Großes Glas", "Glas & Co.", nullptr},
            {"N-5", "Strasse Karte", nullptr, "Straßenkarte 1:50000"},
            {"N-6", "ÖL Äpfel Übergröße", nullptr, nullptr},
            {"N-7", "äpfel grün", "ÄPFEL-HOF", nullptr},
            {"N-8", "Müsli 50% Nuss", nullptr, "Deckel_klein"},
            {"N-9", "Milch\u00a0frisch\tgekühlt", nullptr, nullptr},
            {"N-10", "  Saft  ", nullptr, nullptr},
            {"N-11", "café Crème", "CAFE Röster", nullptr},
            {"N-12", nullptr, "Saft-Werk", nullptr},
            {"N-13", "Vollkorn Saftbrot", nullptr, nullptr},
            // One word twice in a row, in the name and in another column: the first of the
            // word's rows in name order, and the next row must still make the page.
            {"N-14", "Zitrone Zitrone", "Zitrone", "Zitrone"},
            {"N-15", "Zitrone zz", nullptr, nullptr},
        };
        for (const auto &n : namen) {
            artikel(QString::fromUtf8(n[0]), QVariant(),
                    n[1] ? QVariant(QString::fromUtf8(n[1])) : QVariant());
            ASSERT_TRUE(Public::Datenbank_schreiben(
                            QStringLiteral("UPDATE Artikel SET Lieferant1 = ?, Artikel_Info1 = ?, "
                                           "MwST_Satz = 19 WHERE Artikel_Nr = ?"),
                            {n[2] ? QVariant(QString::fromUtf8(n[2])) : QVariant(),
                             n[3] ? QVariant(QString::fromUtf8(n[3])) : QVariant(),
                             QString::fromUtf8(n[0])})
                            .isEmpty());
        }
        // A text without a space longer than a word is kept; and more words holding "xq" than
        // are sought one by one.
        QString lang;
        for (int i = 0; i < 60; ++i)
            lang += QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("UPDATE Artikel SET Artikel_Info2 = ? WHERE Artikel_Nr = "
                                       "'N-2'"),
                        {lang})
                        .isEmpty());
        // A word far into a long text.
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("UPDATE Artikel SET Artikel_Info3 = ? WHERE Artikel_Nr = "
                                       "'N-3'"),
                        {QVariant(QStringLiteral("ab ").repeated(3000) + QStringLiteral("Quitte"))})
                        .isEmpty());
        for (int i = 1; i <= 35; ++i)
            artikel(QStringLiteral("XQ-%1").arg(i), QVariant(),
                    QStringLiteral("Wxq%1 Dose").arg(i, 2, 10, QLatin1Char('0')));
    }

    static void artikel(const QString &nr, const QVariant &ean, const QVariant &name)
    {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung) VALUES "
                           "(?, ?, ?)"),
            {nr, ean, name});
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }

    static QStringList ids(ado::Recordset rs)
    {
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << rs.Fields(QStringLiteral("ID")).Value().toString();
        return n;
    }

    // Without a row limit the first page (two rows here) comes first, and tells whether the
    // whole result may hold more.
    static constexpr int seite = 2;
    template<typename Abfrage>
    static void erste_seite_pruefen(const Abfrage &q, const QStringList &soll,
                                    const std::string &fall)
    {
        bool rest_folgt = false;
        EXPECT_EQ(ids(q.seite_oeffnen(rest_folgt)), soll.mid(0, seite)) << fall;
        EXPECT_EQ(rest_folgt, soll.size() >= seite) << fall;
    }

    // The plain contains-match in the windows' order, cut to `limit` rows (0: all).
    static QStringList like(const QString &spalte, const QString &text, int limit)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        QStringList n =
            ids(v.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE %1 LIKE ? "
                                         "ORDER BY Artikel_Bezeichnung, ID")
                              .arg(spalte),
                          {QVariant(QStringLiteral("%") + text + QStringLiteral("%"))}));
        return limit > 0 ? n.mid(0, limit) : n;
    }

    // The search over all columns as a plain contains-match in the windows' order.
    static QStringList like_alle(const QString &text, int limit)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        QStringList oder;
        QVariantList werte;
        for (const QString &spalte : alle_spalten_artikelsuche()) {
            oder << spalte + QStringLiteral(" LIKE ?");
            werte << QString(QStringLiteral("%") + text + QStringLiteral("%"));
        }
        QStringList n = ids(v.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE %1 ORDER BY "
                                                     "Artikel_Bezeichnung, ID")
                                          .arg(oder.join(QStringLiteral(" OR "))),
                                      werte));
        return limit > 0 ? n.mid(0, limit) : n;
    }

    // The name in the article list and the article search, and "ALLE" in the search.
    static void woerter_wie_like(const QStringList &texte)
    {
        const QString name = QStringLiteral("Artikel_Bezeichnung");
        for (const QString &text : texte)
            for (const int limit : {100, 2, 0}) {
                const std::string fall = text.toStdString() + " " + std::to_string(limit);
                Listensteuerung l;
                l.Combo_suche_in_Spalte = name;
                l.txt_Suchstring = text;
                l.ansicht = 0;
                l.zeilenlimit = limit;
                l.erste_seite = seite;
                const QStringList soll = like(name, text.trimmed(), limit);
                const Artikellistenabfrage liste = artikelliste_abfrage(l, aktuelle_datenbankart());
                EXPECT_EQ(ids(liste.listenabfrage.oeffnen()), soll) << fall;
                Suchsteuerung s;
                s.Combo_suche_in_Spalte = name;
                s.txt_Suchstring = text;
                s.zeilenlimit = limit;
                s.erste_seite = seite;
                const Suchabfrage suche = artikelsuche_abfrage(s, aktuelle_datenbankart());
                EXPECT_EQ(ids(suche.oeffnen()), soll) << fall;
                s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
                const Suchabfrage alle = artikelsuche_abfrage(s, aktuelle_datenbankart());
                const QStringList soll_alle = like_alle(text.trimmed(), limit);
                EXPECT_EQ(ids(alle.oeffnen()), soll_alle) << "ALLE " << fall;
                if (limit == 0) {
                    erste_seite_pruefen(liste, soll, fall);
                    erste_seite_pruefen(suche, soll, fall);
                    erste_seite_pruefen(alle, soll_alle, "ALLE " + fall);
                }
            }
    }

    static void wie_like(const QStringList &texte)
    {
        for (const QString &spalte : {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")})
            for (const QString &text : texte)
                for (const int limit : {100, 2, 0}) {
                    const std::string fall = QString(spalte + QLatin1Char(' ') + text).toStdString()
                        + " " + std::to_string(limit);
                    Listensteuerung l;
                    l.Combo_suche_in_Spalte = spalte;
                    l.txt_Suchstring = text;
                    l.ansicht = 0;
                    l.zeilenlimit = limit;
                    l.erste_seite = seite;
                    const QStringList soll = like(spalte, text, limit);
                    const Artikellistenabfrage liste =
                        artikelliste_abfrage(l, aktuelle_datenbankart());
                    EXPECT_EQ(ids(liste.listenabfrage.oeffnen()), soll) << fall;
                    Suchsteuerung s;
                    s.Combo_suche_in_Spalte = spalte;
                    s.txt_Suchstring = text;
                    s.zeilenlimit = limit;
                    s.erste_seite = seite;
                    const Suchabfrage suche = artikelsuche_abfrage(s, aktuelle_datenbankart());
                    EXPECT_EQ(ids(suche.oeffnen()), soll) << fall;
                    if (limit == 0) {
                        erste_seite_pruefen(liste, soll, fall);
                        erste_seite_pruefen(suche, soll, fall);
                    }
                }
    }
};

TYPED_TEST_SUITE(Trigrammsuche, Datenbankarten, Artname);

const QStringList suchtexte = {
    "ar-08",       "AR-0815", "0815",  "äpfel",     "ÄPFEL-0",  "apfel",         "abc",   "BC-A",
    "50%_RAB",     "rabatt",  "ar_08", "4001",      "40012345", "4001234567890", "0000",  "9000",
    "12345678901", "zzz",     "ar",    "8",         "1%9",      "_0_",           "ar%15", "il@",
    "L@X",         "0`1",     "öl-ä",  "L-ÄBC",     "-äbc-z",   "BC-Z9",         "z9",    "cafe",
    "afé",         "é-01",    "0123",  "567890123", "ÖL"};

// Whole words, a word's middle, start and end, umlauts and ß, a space inside, one letter, the
// wildcards, more than a word's width into a long text, more words holding it than are sought.
const QStringList namenstexte = {
    "saft",     "Saft",     "SAFT",     "pfelsa",     "Apfelsaft", "trüb",  "naturtrüb", "äpfel",
    "ÄPFEL",    "apfel",    "groß",     "GROSS",      "ss",        "ß",     "straß",     "e",
    "a",        "l",        "1 l",      "saft nat",   "%",         "_",     "50%",       "el_k",
    "Öl",       "öl",       "ü",        "ÜBERGRÖSSE", "xq",        "Wxq07", "müller",    "gmbh",
    "19",       "9.0",      "&",        "café",       "cafe",      "CRÈME", "h\u00a0f",  "frisch",
    "\tge",     "  saft ",  "zzz",      "Saft-W",     "Größe:",    "1:50",  "presse",    "brot",
    "00240025", "00450046", "00580059", "zitro",      "Zitrone",   "quitt"};

TYPED_TEST(Trigrammsuche, WieDieEinfacheEnthaeltSuche)
{
    this->wie_like(suchtexte);
    this->woerter_wie_like(namenstexte + suchtexte);
}

// A word of the name, and of any column for "ALLE", is found through the words; a text with a
// space, or that too many words hold, as before.
TYPED_TEST(Trigrammsuche, UeberDieWoerterNurWoSieTragen)
{
    const auto ueber_woerter = [](const QString &spalte, const QString &text) {
        Suchsteuerung s;
        s.Combo_suche_in_Spalte = spalte;
        s.txt_Suchstring = text;
        s.zeilenlimit = 100;
        const Abfrage a = artikelsuche_abfrage(s, aktuelle_datenbankart()).abfrage;
        return a.vorauswahl && a.vorauswahl->woerter;
    };
    for (const char *spalte : {"Artikel_Bezeichnung", "ALLE"}) {
        EXPECT_TRUE(ueber_woerter(QString::fromLatin1(spalte), QStringLiteral("saft"))) << spalte;
        EXPECT_FALSE(ueber_woerter(QString::fromLatin1(spalte), QStringLiteral("saft nat")))
            << spalte;
        EXPECT_FALSE(ueber_woerter(QString::fromLatin1(spalte), QStringLiteral("50%"))) << spalte;
    }
    Listensteuerung l;
    l.Combo_suche_in_Spalte = QStringLiteral("Artikel_Bezeichnung");
    l.txt_Suchstring = QStringLiteral("saft");
    l.ansicht = 0;
    l.zeilenlimit = 100;
    const Abfrage a = artikelliste_abfrage(l, aktuelle_datenbankart()).listenabfrage;
    EXPECT_TRUE(a.vorauswahl && a.vorauswahl->woerter);
    l.Sortier_Spalte = QStringLiteral("Artikel_Bezeichnung");
    l.Sortier_Richtung = QStringLiteral("rückwärts");
    const Abfrage rueckwaerts = artikelliste_abfrage(l, aktuelle_datenbankart()).listenabfrage;
    EXPECT_FALSE(rueckwaerts.vorauswahl && rueckwaerts.vorauswahl->woerter);
    // With the default settings (no row limit) the first page goes through the words as well,
    // and a whole code through the table of its ends.
    Suchsteuerung ohne_limit;
    ohne_limit.Combo_suche_in_Spalte = QStringLiteral("Artikel_Bezeichnung");
    ohne_limit.txt_Suchstring = QStringLiteral("saft");
    const Suchabfrage name_seite = artikelsuche_abfrage(ohne_limit, aktuelle_datenbankart());
    ASSERT_TRUE(name_seite.erste_seite);
    EXPECT_TRUE(name_seite.erste_seite->abfrage.vorauswahl
                && name_seite.erste_seite->abfrage.vorauswahl->woerter);
    ohne_limit.Combo_suche_in_Spalte = QStringLiteral("EAN");
    ohne_limit.txt_Suchstring = QStringLiteral("4001234567890");
    const Suchabfrage code = artikelsuche_abfrage(ohne_limit, aktuelle_datenbankart());
    ASSERT_TRUE(code.erste_seite);
    EXPECT_TRUE(code.erste_seite->abfrage.vorauswahl);
    l.Sortier_Spalte.clear();
    l.zeilenlimit = 0;
    const Artikellistenabfrage liste = artikelliste_abfrage(l, aktuelle_datenbankart());
    ASSERT_TRUE(liste.erste_seite);
    EXPECT_TRUE(liste.erste_seite->vorauswahl && liste.erste_seite->vorauswahl->woerter);
    // "xq": more words than are sought one by one; the rows as the plain search finds them
    this->woerter_wie_like({"xq"});
}

TYPED_TEST(Trigrammsuche, NachAenderungenWieDieEinfacheEnthaeltSuche)
{
    for (const char *sql :
         {"UPDATE Artikel SET EAN = '4007777000002', Artikel_Nr = 'NEU-9' WHERE Artikel_Nr = "
          "'AR-0815'",
          "UPDATE Artikel SET Artikel_Bezeichnung = 'Aal' WHERE Artikel_Nr = 'X1'",
          "UPDATE Artikel SET EAN = NULL WHERE Artikel_Nr = 'ar0815'",
          "DELETE FROM Artikel WHERE Artikel_Nr = 'Äpfel-01'",
          "UPDATE Artikel SET Artikel_Bezeichnung = 'Traubensaft rot' WHERE Artikel_Nr = 'N-3'",
          "UPDATE Artikel SET Artikel_Bezeichnung = 'apfelsaft NATURTRÜB' WHERE Artikel_Nr = 'N-1'",
          "UPDATE Artikel SET Lieferant2 = 'Presswerk', Lieferant1 = NULL WHERE Artikel_Nr = 'N-2'",
          "UPDATE Artikel SET Bestand = 5 WHERE Artikel_Nr = 'N-13'",
          "DELETE FROM Artikel WHERE Artikel_Nr = 'N-4'"})
        ASSERT_TRUE(Public::Datenbank_schreiben(QString::fromUtf8(sql)).isEmpty()) << sql;
    this->artikel(QStringLiteral("äpfel-03"), QStringLiteral("4009999000009"),
                  QStringLiteral("Apfel"));
    this->artikel(QStringLiteral("N-14"), QVariant(), QStringLiteral("Saft Neu"));
    this->wie_like(suchtexte + QStringList {"7777", "neu-9", "99900000"});
    this->woerter_wie_like(namenstexte
                           + QStringList {"trauben", "Presswerk", "press", "neu", "Aal", "saftl"});
}

// Every way a first page can be read gives the same rows: through the candidates' IDs, in the
// list's order for a text many rows hold, or as the statement stands. Each search runs as built,
// with its plan's bounds at nothing (every count is "many") and at plenty (every candidate is
// read by ID), and through the words also from each
// word's whole page; codes with leading zeros,
// one and two characters, compound words and the beginnings of their parts, with the row limit and
// without (its first page).
TYPED_TEST(Trigrammsuche, JederWegGibtDieselbenZeilen)
{
    const char *codes[][3] = {
        // Artikel_Nr, EAN, Artikel_Bezeichnung
        {"000815", "0000000012345", "Kunststoffkanne rot"},
        {"0-0815", "0001000000017", "Kunststoffkanne blau"},
        {"00AR12", "0400000000003", "Kunststoffeimer 10 l"},
        {"AR-0001", "4000000000019", "Kunststoffbox klein"},
        {"ar-0002", "0040000000025", "Baumwollstoff"},
        {"AR0003", "4100000000007", "Kunstdruck"},
        {"AR0004", "0000000000000", "Abendkleid"},
        {"AR0005", "4000000000019", "kunststoffkanne"},
        {"AR0006", "14", "Zaunstoff"},
        {"AR0007", "4", "Kunststoff"},
    };
    for (const auto &z : codes)
        this->artikel(QString::fromLatin1(z[0]), QString::fromLatin1(z[1]),
                      QString::fromLatin1(z[2]));
    const auto grenzen = [](Abfrage a, int n) {
        if (a.vorauswahl) {
            a.vorauswahl->hoechstens = n;
            // Bounds that follow the shop's size: at least the fixed ones from one row on.
            a.vorauswahl->wenige_je_wurzel = n;
            for (Vorauswahl::Anteil &t : a.vorauswahl->anteile)
                t.hoechstens = n;
            if (a.vorauswahl->woerter)
                a.vorauswahl->woerter->hoechstens = n;
        }
        return a;
    };
    bool codesweg = false, namenswalk = false;
    const auto alle_wege = [&](const Abfrage &a, const QStringList &soll, const std::string &fall) {
        EXPECT_EQ(this->ids(a.oeffnen()), soll) << fall;
        EXPECT_EQ(this->ids(grenzen(a, 0).oeffnen()), soll) << fall << " viele";
        EXPECT_EQ(this->ids(grenzen(a, 1000000).oeffnen()), soll) << fall << " wenige";
        // Through the name's index to the first candidates, wherever they are more than a page.
        if (a.vorauswahl && a.vorauswahl->namensweg_seite > 0) {
            Abfrage namensweg = a;
            namensweg.vorauswahl->wenige_je_wurzel = 0;
            EXPECT_EQ(this->ids(namensweg.oeffnen()), soll) << fall << " Namensweg";
        }
        // Codes that many rows hold beside the words: the first page of the codes' rows.
        if (a.vorauswahl && a.vorauswahl->woerter
            && !a.vorauswahl->woerter->codes_viele.isEmpty()) {
            Abfrage codes_viele = a;
            for (Vorauswahl::Anteil &t : codes_viele.vorauswahl->anteile)
                if (t.code)
                    t.hoechstens = 0;
            EXPECT_EQ(this->ids(codes_viele.oeffnen()), soll) << fall << " Codes viele";
            codesweg = true;
        }
        // On MariaDB the name: its index walked before the words, and many words' rows read in
        // one range of the words' index, after the walk or without it.
        if (a.vorauswahl && a.vorauswahl->woerter && !a.vorauswahl->woerter->walk.isEmpty()) {
            // Each way its own, none giving way to the plain statement after a failure.
            const Warnungen log;
            Abfrage weg = a;
            weg.vorauswahl->woerter->walk_zuerst = true;
            EXPECT_EQ(this->ids(weg.oeffnen()), soll) << fall << " Walk zuerst";
            weg = a;
            weg.vorauswahl->woerter->wenige = 0;
            EXPECT_EQ(this->ids(weg.oeffnen()), soll) << fall << " Walk und Bereich";
            weg.vorauswahl->woerter->walk.clear();
            EXPECT_EQ(this->ids(weg.oeffnen()), soll) << fall << " Bereich";
            EXPECT_EQ(log.zeilen().join(u'\n').toStdString(), "") << fall;
            namenswalk = true;
        }
        // Through the words: from every word's page, not their first rows together.
        if (a.vorauswahl && a.vorauswahl->woerter) {
            Abfrage jede_seite = a;
            jede_seite.vorauswahl->woerter->seite = 0;
            EXPECT_EQ(this->ids(jede_seite.oeffnen()), soll) << fall << " jede Seite";
        }
    };
    const QStringList codetexte = {
        "0",   "00",   "000", "0000", "00000001", "4",   "40", "400", "4000", "08",
        "081", "0815", "a",   "AR",   "ar-",      "r-0", "1",  "14",  "019",  "0000000000000"};
    const QStringList namen = {
        "k",     "K",     "ku", "Kun", "Kunst", "kunsts", "Kunststoffk", "Kunststoffkanne",
        "stoff", "STOFF", "e",  "ei",  "unst",  "10"};
    const QString name = QStringLiteral("Artikel_Bezeichnung");
    for (const QString &spalte : {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr"), name})
        for (const QString &text : spalte == name ? namen : codetexte)
            for (const int limit : {100, 2, 0}) {
                const std::string fall = QString(spalte + QLatin1Char(' ') + text).toStdString()
                    + " " + std::to_string(limit);
                const QStringList soll = this->like(spalte, text, limit);
                Listensteuerung l;
                l.Combo_suche_in_Spalte = spalte;
                l.txt_Suchstring = text;
                l.ansicht = 0;
                l.zeilenlimit = limit;
                l.erste_seite = this->seite;
                const Artikellistenabfrage liste = artikelliste_abfrage(l, aktuelle_datenbankart());
                Suchsteuerung s;
                s.Combo_suche_in_Spalte = spalte;
                s.txt_Suchstring = text;
                s.zeilenlimit = limit;
                s.erste_seite = this->seite;
                const Suchabfrage suche = artikelsuche_abfrage(s, aktuelle_datenbankart());
                s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
                const Suchabfrage alle = artikelsuche_abfrage(s, aktuelle_datenbankart());
                const QStringList soll_alle = this->like_alle(text, limit);
                if (limit > 0) {
                    alle_wege(liste.listenabfrage, soll, "Liste " + fall);
                    alle_wege(suche.abfrage, soll, "Suche " + fall);
                    alle_wege(alle.abfrage, soll_alle, "ALLE " + fall);
                } else {
                    ASSERT_TRUE(liste.erste_seite && suche.erste_seite && alle.erste_seite) << fall;
                    alle_wege(*liste.erste_seite, soll.mid(0, this->seite), "Liste " + fall);
                    alle_wege(suche.erste_seite->abfrage, soll.mid(0, this->seite),
                              "Suche " + fall);
                    alle_wege(alle.erste_seite->abfrage, soll_alle.mid(0, this->seite),
                              "ALLE " + fall);
                    this->erste_seite_pruefen(liste, soll, "Liste " + fall);
                    this->erste_seite_pruefen(suche, soll, "Suche " + fall);
                    this->erste_seite_pruefen(alle, soll_alle, "ALLE " + fall);
                }
            }
    EXPECT_EQ(codesweg, aktuelle_datenbankart() == schema::Datenbankart::MySQL);
    EXPECT_EQ(namenswalk, aktuelle_datenbankart() == schema::Datenbankart::MySQL);
}

// A code's beginning of one or two characters, too short for the table of its ends, still
// tells by the ends it begins whether many rows hold it; a longer one that more rows hold than
// are read by ID, and a text that more words hold than are sought one by one, are read in the
// list's order with the statement's own condition, on the plain columns.
TYPED_TEST(Trigrammsuche, VieleZeilenInDerOrdnungDerListe)
{
    const auto plan = [](const QString &spalte, const QString &text) {
        Listensteuerung l;
        l.Combo_suche_in_Spalte = spalte;
        l.txt_Suchstring = text;
        l.ansicht = 0;
        l.zeilenlimit = 100;
        return artikelliste_abfrage(l, aktuelle_datenbankart()).listenabfrage;
    };
    for (const char *text : {"4", "40"}) {
        const Abfrage a = plan(QStringLiteral("EAN"), QString::fromLatin1(text));
        ASSERT_TRUE(a.vorauswahl) << text;
        EXPECT_EQ(a.vorauswahl->anteile.size(), 1) << text;
        EXPECT_TRUE(a.vorauswahl->viele.contains(QStringLiteral("WHERE [EAN] LIKE ?"))
                    || a.vorauswahl->viele.contains(QStringLiteral("WHERE `EAN` LIKE ?")))
            << a.vorauswahl->viele.toStdString();
        EXPECT_FALSE(a.vorauswahl->viele.contains(QStringLiteral(" IN ("))) << text;
    }
    const Abfrage lang = plan(QStringLiteral("Artikel_Nr"), QStringLiteral("ar-08"));
    ASSERT_TRUE(lang.vorauswahl);
    EXPECT_TRUE(lang.vorauswahl->anteile.isEmpty());
    EXPECT_FALSE(lang.vorauswahl->viele.isEmpty());
    Suchsteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
    s.txt_Suchstring = QStringLiteral("4");
    s.zeilenlimit = 100;
    const Abfrage alle = artikelsuche_abfrage(s, aktuelle_datenbankart()).abfrage;
    // The ends of both codes, and the words that hold it; on the embedded kind also the rows of
    // those words, whose statement as it stands would read every row's search text.
    ASSERT_TRUE(alle.vorauswahl);
    const bool eingebettet = aktuelle_datenbankart() != schema::Datenbankart::MySQL;
    ASSERT_EQ(alle.vorauswahl->anteile.size(), eingebettet ? 4 : 3);
    if (eingebettet) {
        EXPECT_TRUE(
            alle.vorauswahl->anteile.last().sql.contains(QStringLiteral("FROM Artikel_Woerter")))
            << alle.vorauswahl->anteile.last().sql.toStdString();
        EXPECT_EQ(alle.vorauswahl->anteile.last().hoechstens, 1000);
    }
    EXPECT_FALSE(alle.vorauswahl->woerter);
    EXPECT_FALSE(alle.vorauswahl->viele.contains(QStringLiteral("Suchtext")));
    EXPECT_FALSE(alle.vorauswahl->viele.isEmpty());
}

} // namespace
