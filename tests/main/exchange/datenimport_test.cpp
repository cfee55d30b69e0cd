#include "main/core/bezeichner.h"
#include "main/core/geheimnisse.h"
#include "main/exchange/datenimport_logik.h"
#include "platform/text/currency.h"
#include "tests/main/exchange/austauschtest.h"

namespace datenimport_test {

using namespace datenimport;

TEST(CsvZeilen, FelderUndZeilen)
{
    const struct
    {
        const char *zeile, *trenner;
        QStringList felder;
    } faelle[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;b;c;", ";", {"a", "b", "c"}},
        {" a ; b ;", ";", {" a ", " b "}},
        {"Müller;;12,5", ";", {"Müller", "", "12,5"}},
        {"12,5;x", ",", {"12", "5;x"}},
        {"a||b||c", "||", {"a", "b", "c"}},
        {"a|b||c", "||", {"a|b", "c"}},
        {"Müller|||", "||", {"Müller", "|"}},
        {"", ";", {}},
        {";", ";", {""}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(felder_teilen(QString::fromUtf8(f.zeile), QString::fromUtf8(f.trenner), false),
                  f.felder)
            << f.zeile;
    EXPECT_EQ(felder_teilen(QStringLiteral(" a ; b "), QStringLiteral(";"), true),
              (QStringList {"a", "b"}));
    QString lang;
    for (int i = 1; i <= 40; ++i)
        lang += QString::number(i) + u';';
    const QStringList felder = felder_teilen(lang, QStringLiteral(";"), false);
    ASSERT_EQ(felder.size(), max_spalten);
    EXPECT_EQ(felder.last(), QStringLiteral("33"));

    for (const auto &[inhalt, zeilen] :
         {std::pair {QByteArray(""), QStringList {}},
          {QByteArray("a\r\nb"), QStringList {"a", "b"}},
          {QByteArray("a\r\nb\r\n"), QStringList {"a", "b"}},
          {QByteArray("a\r\n\r\nb\rc\nd"), QStringList {"a", "", "b", "c", "d"}},
          {QByteArray("M\xfcller\r\n"), QStringList {"Müller"}}})
        EXPECT_EQ(zeilen_lesen(inhalt), zeilen) << inhalt.toStdString();
}

// The column count is that of the last non-empty line; past 9999 lines the shown lines keep it.
TEST(CsvZeilen, Vorschau)
{
    Vorschau v = vorschau_lesen("a;b;c\r\nd;e\r\n\r\n", QStringLiteral(";"));
    EXPECT_EQ(v.spalten_anzahl, 2);
    EXPECT_EQ(v.zeilen.size(), 3);
    QByteArray gross;
    for (int i = 0; i < 10000; ++i)
        gross += "1;2;3\r\n";
    gross += "x\r\n";
    v = vorschau_lesen(gross, QStringLiteral(";"));
    EXPECT_EQ(v.zeilen.size(), max_vorschauzeilen);
    EXPECT_EQ(v.spalten_anzahl, 3);
    EXPECT_EQ(zugeordnete_felder({"Name", "Ort", "Feld wählen...", "VK"}),
              (QStringList {"Name", "Ort"}));
    EXPECT_EQ(zugeordnete_felder({"Name", " ", "VK"}), (QStringList {"Name"}));
}

TEST(CsvZeilen, Umwandeln)
{
    const struct
    {
        const char *feld, *text;
        std::optional<QVariant> wert;
    } faelle[] = {
        {"VK", "12,5", text::Currency::fromText(QStringLiteral("12.5"))->toVariant()},
        {"Bestand", "", text::Currency().toVariant()},
        {"Bestand", "1.234,5", std::nullopt},
        {"VK", "12€", std::nullopt},
        {"Artikel_Verfall", "01.02.2010", QVariant(QDate(2010, 2, 1))},
        {"Artikel_Verfall", "31.02.2010", std::nullopt},
        {"Name", "O'Neil", QVariant(QStringLiteral("O'Neil"))},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(umwandeln(QString::fromUtf8(f.feld), QString::fromUtf8(f.text)), f.wert)
            << f.feld << " " << f.text;
    const std::optional<QVariant> leer = umwandeln(QStringLiteral("Geburtsdatum"), QString());
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->isNull());
}

template<typename Art> class Importlauf : public austauschtest::Austauschdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        austauschtest::Austauschdatenbank<Art>::daten_anlegen();
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand) VALUES "
                           "('A_1', 'Apfel', 10), ('AX1', 'Axt', 10), ('B-2', 'Birne', 10)"));
    }

    // Article number, name and stock of every article, by number.
    static QStringList artikel()
    {
        QStringList zeilen;
        QString sql =
            QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, Bestand FROM Artikel");
        Public::Datenbank_Multi_Abfrage(sql);
        for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext())
            zeilen << rs.Fields(0).Value().toString() + u'|' + rs.Fields(1).Value().toString()
                    + u'|'
                    + text::Currency::fromVariant(rs.Fields(2).Value())
                          .value_or(text::Currency())
                          .toGermanText(0, false);
        zeilen.sort();
        return zeilen;
    }

    static Einstellungen einstellungen(bool aktualisieren, Methode m)
    {
        Einstellungen e;
        e.tabelle = QStringLiteral("Artikel");
        e.felder = {"Artikel_Nr", "Artikel_Bezeichnung", "Bestand"};
        e.aktualisieren = aktualisieren;
        e.vergleichsfeld = QStringLiteral("Artikel_Nr");
        e.methode = m;
        e.additionsfeld = QStringLiteral("Bestand");
        return e;
    }
};

TYPED_TEST_SUITE(Importlauf, Datenbankarten, Artname);

// Insert and the three update methods over found, not found, empty comparison value and a short
// line; the counters equal the rows changed. "_" in a comparison value matches only itself.
TYPED_TEST(Importlauf, MethodenTabelle)
{
    const QStringList zeilen {"A_1;Apfel neu;5", "C-3;Citrone;7", ";Leer;1", "B-2", "X'9;O'Neil;2"};
    const struct
    {
        const char *fall;
        bool aktualisieren;
        Methode methode;
        bool minus;
        int neu, aktualisiert, leer, nicht_gefunden, fehler;
        QStringList danach;
    } faelle[] = {
        {"einfuegen",
         false,
         Methode::keine,
         false,
         4,
         0,
         0,
         0,
         1,
         {"|Leer|1", "A_1|Apfel|10", "A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10",
          "C-3|Citrone|7", "X'9|O'Neil|2"}},
        {"methode 0",
         true,
         Methode::aktualisieren_oder_neu,
         false,
         2,
         1,
         1,
         0,
         1,
         {"A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10", "C-3|Citrone|7", "X'9|O'Neil|2"}},
        {"methode 1",
         true,
         Methode::nur_aktualisieren,
         false,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10"}},
        {"methode 2 minus",
         true,
         Methode::addieren,
         true,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel|5", "AX1|Axt|10", "B-2|Birne|10"}},
        {"methode 2 plus",
         true,
         Methode::addieren,
         false,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel|15", "AX1|Axt|10", "B-2|Birne|10"}},
        {"keine methode",
         true,
         Methode::keine,
         false,
         0,
         0,
         0,
         0,
         0,
         {"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne|10"}},
    };
    for (const auto &f : faelle) {
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand) VALUES "
                           "('A_1', 'Apfel', 10), ('AX1', 'Axt', 10), ('B-2', 'Birne', 10)"));
        Einstellungen e = this->einstellungen(f.aktualisieren, f.methode);
        e.subtrahieren = f.minus;
        const Ergebnis r = importieren(zeilen, zeilen.size(), e);
        EXPECT_EQ(r.ende, Ende::fertig) << f.fall;
        const Zaehler &z = r.zaehler;
        EXPECT_EQ((std::vector {z.neu, z.aktualisiert, z.ignoriert_leer, z.ignoriert_nicht_gefunden,
                                z.fehler}),
                  (std::vector {f.neu, f.aktualisiert, f.leer, f.nicht_gefunden, f.fehler}))
            << f.fall;
        QStringList danach = f.danach;
        danach.sort();
        EXPECT_EQ(this->artikel(), danach) << f.fall;
    }
}

// Names reach SQL only as the schema has them; a comparison field no column carries stops
// methods 0 and 2 with the warning before anything is written.
TYPED_TEST(Importlauf, NamenGeprueft)
{
    Einstellungen e = this->einstellungen(false, Methode::keine);
    e.felder = {"Artikel_Nr", "Bestand) VALUES (1); DROP TABLE Artikel; --"};
    Ergebnis r = importieren({"Z;1"}, 1, e);
    EXPECT_EQ(r.ende, Ende::fehler);
    EXPECT_EQ(r.meldung, Public::unbekanntes_feld_meldung(e.felder.last(), {"Artikel"}));

    e = this->einstellungen(true, Methode::aktualisieren_oder_neu);
    e.felder = {"Artikel_Bezeichnung", "Bestand"};
    r = importieren({"Z;1"}, 1, e);
    EXPECT_EQ(r.ende, Ende::vergleichsfeld_fehlt);
    EXPECT_EQ(r.meldung, vergleichsfeld_meldung(QStringLiteral("Artikel_Nr")));
    e.methode = Methode::nur_aktualisieren;
    r = importieren({"Z;1", "Y;2"}, 2, e);
    EXPECT_EQ(r.zaehler.ignoriert_nicht_gefunden, 2);
    EXPECT_EQ(this->artikel().size(), 3);
}

// Dates: an empty cell stores no date, an impossible one refuses its line only; the start line,
// the progress and a cancel after the second line.
TYPED_TEST(Importlauf, DatenStartzeileUndAbbruch)
{
    Einstellungen e;
    e.tabelle = QStringLiteral("Kunden");
    e.felder = {"Name", "Geburtsdatum", "Login_PW"};
    e.startzeile = 2;
    const QStringList zeilen {"Name;Geburtsdatum;Login_PW", "Anna;;geheim", "Bert;31.02.1990;x",
                              "Carl;01.02.2010;y", "Dora;02.02.2010;z"};
    QVector<int> prozente;
    Rueckmeldung r;
    r.fortschritt = [&](int p, const Zaehler &) {
        prozente << p;
    };
    r.abbrechen = [&] {
        return prozente.size() >= 3;
    };
    const Ergebnis erg = importieren(zeilen, 5, e, r);
    EXPECT_EQ(erg.ende, Ende::abgebrochen);
    EXPECT_EQ(erg.zaehler.neu, 2);
    EXPECT_EQ(erg.zaehler.fehler, 1);
    EXPECT_EQ(prozente, (QVector<int> {40, 60, 80}));
    QString sql = QStringLiteral("SELECT Name, Geburtsdatum, Login_PW FROM Kunden ORDER BY Name");
    Public::Datenbank_Multi_Abfrage(sql);
    ado::Recordset &rs = Public::Multi_Abfrage_Recordset;
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(rs.Fields(1).Value().isNull());
    const QString pw = rs.Fields(2).Value().toString();
    EXPECT_TRUE(Public::ist_verschluesselt(pw)) << pw.toStdString();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Carl"));
    EXPECT_EQ(rs.Fields(1).Value().toDate(), QDate(2010, 2, 1));
}

} // namespace datenimport_test
