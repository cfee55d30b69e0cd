// The article window's list and the article search window, searched by EAN and by article
// number, give the rows of the plain contains-match in their order and within their row limit,
// also after articles are inserted, changed and deleted behind the program's back.

#include "main/articles/artikelliste.h"
#include "main/articles/artikelsuche_abfrage.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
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
    }

    static void artikel(const QString &nr, const QVariant &ean, const QString &name)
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

    // The plain contains-match in the windows' order, cut to `limit` rows.
    static QStringList like(const QString &spalte, const QString &text, int limit)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        QStringList n =
            ids(v.Execute(QStringLiteral("SELECT ID FROM Artikel WHERE %1 LIKE ? "
                                         "ORDER BY Artikel_Bezeichnung, ID")
                              .arg(spalte),
                          {QVariant(QStringLiteral("%") + text + QStringLiteral("%"))}));
        return n.mid(0, limit);
    }

    static void wie_like(const QStringList &texte)
    {
        for (const QString &spalte : {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")})
            for (const QString &text : texte)
                for (const int limit : {100, 2}) {
                    Listensteuerung l;
                    l.Combo_suche_in_Spalte = spalte;
                    l.txt_Suchstring = text;
                    l.ansicht = 0;
                    l.zeilenlimit = limit;
                    const QStringList soll = like(spalte, text, limit);
                    EXPECT_EQ(ids(artikelliste_abfrage(l, aktuelle_datenbankart())
                                      .listenabfrage.oeffnen()),
                              soll)
                        << qPrintable(spalte + QLatin1Char(' ') + text) << " " << limit;
                    Suchsteuerung s;
                    s.Combo_suche_in_Spalte = spalte;
                    s.txt_Suchstring = text;
                    s.zeilenlimit = limit;
                    EXPECT_EQ(ids(artikelsuche_abfrage(s, aktuelle_datenbankart()).oeffnen()), soll)
                        << qPrintable(spalte + QLatin1Char(' ') + text) << " " << limit;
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

TYPED_TEST(Trigrammsuche, WieDieEinfacheEnthaeltSuche)
{
    this->wie_like(suchtexte);
}

TYPED_TEST(Trigrammsuche, NachAenderungenWieDieEinfacheEnthaeltSuche)
{
    for (const char *sql :
         {"UPDATE Artikel SET EAN = '4007777000002', Artikel_Nr = 'NEU-9' WHERE Artikel_Nr = "
          "'AR-0815'",
          "UPDATE Artikel SET Artikel_Bezeichnung = 'Aal' WHERE Artikel_Nr = 'X1'",
          "UPDATE Artikel SET EAN = NULL WHERE Artikel_Nr = 'ar0815'",
          "DELETE FROM Artikel WHERE Artikel_Nr = 'Äpfel-01'"})
        ASSERT_TRUE(Public::Datenbank_schreiben(QString::fromUtf8(sql)).isEmpty()) << sql;
    this->artikel(QStringLiteral("äpfel-03"), QStringLiteral("4009999000009"),
                  QStringLiteral("Apfel"));
    this->wie_like(suchtexte + QStringList {"7777", "neu-9", "99900000"});
}

} // namespace
