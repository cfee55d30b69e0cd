#include "main/articles/seriennummern.h"
#include "main/articles/sn_datei.h"
#include "main/core/einstellungen.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/lagerdaten.h"
#include "tests/support/lagersummen.h"

#include <QFile>
#include <QRegularExpression>

using namespace artikel;

template<typename Art> class Seriennummern : public Lagerdaten<Art>
{
};
TYPED_TEST_SUITE(Seriennummern, Datenbankarten, Artname);

TYPED_TEST(Seriennummern, BestandFolgtDerBestandspflege)
{
    for (const bool pflege : {true, false}) {
        for (const bool mehrere : {false, true}) {
            for (const bool hinzu : {true, false}) {
                SCOPED_TRACE(testing::Message() << "Pflege " << pflege << ", mehrere Lager "
                                                << mehrere << ", hinzufügen " << hinzu);
                Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                             QStringLiteral("Bestandspflege_Lagerverkauf"),
                                             pflege ? QStringLiteral("1") : QStringLiteral("0"));
                const qint32 id = this->artikel_anlegen(
                    5, {{QStringLiteral("Lager 1"), 2}, {QStringLiteral("Lager 2"), 3}});
                if (!hinzu)
                    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, "
                                                    "SN) VALUES (%1, '4711')")
                                         .arg(id));
                const qsizetype protokoll_vorher = this->protokoll().size();
                const Bestandsziel ziel =
                    bestandsziel(bestandspflege_lagerverkauf(), mehrere, QStringLiteral("Lager 2"));
                const Snergebnis r = hinzu ? sn_hinzufuegen(id, QStringLiteral("4711"), ziel)
                                           : sn_loeschen(id, QStringLiteral("4711"), ziel);

                const int stueck = hinzu ? 1 : -1;
                EXPECT_EQ(r.ausgang, hinzu ? Snausgang::hinzugefuegt : Snausgang::geloescht);
                EXPECT_EQ(r.bestand_geaendert, pflege);
                EXPECT_EQ(this->seriennummern(id), hinzu ? 1 : 0);
                EXPECT_DOUBLE_EQ(this->bestand(id), pflege ? 5 + stueck : 5);
                // Without a chosen store the piece goes into the first store (no main store),
                // as every booking does: the store rows keep adding up to the total.
                EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 2")),
                                 pflege && mehrere ? 3 + stueck : 3);
                EXPECT_DOUBLE_EQ(this->lagerbestand(id, QStringLiteral("Lager 1")),
                                 pflege && !mehrere ? 2 + stueck : 2);
                EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
                const QStringList neu = this->protokoll().mid(protokoll_vorher);
                if (!pflege) {
                    EXPECT_TRUE(neu.isEmpty());
                    continue;
                }
                EXPECT_EQ(neu,
                          QStringList {
                              QStringLiteral("%1: 5 %2 %3 | %4 | Artikelverwaltung | "
                                             "Seriennummer 4711")
                                  .arg(id)
                                  .arg(stueck)
                                  .arg(5 + stueck)
                                  .arg(mehrere ? QStringLiteral("Lager 2 3 %1").arg(3 + stueck)
                                               : QStringLiteral("Lager 1 2 %1").arg(2 + stueck))});
                EXPECT_DOUBLE_EQ(r.gesamt_neu, 5 + stueck);
                EXPECT_EQ(r.lager, mehrere ? QStringLiteral("Lager 2") : QStringLiteral("Lager 1"));
            }
        }
    }
}

TYPED_TEST(Seriennummern, DoppelteFehlendeUndFuehrendeNullen)
{
    const qint32 a = this->artikel_anlegen(1);
    const qint32 b = this->artikel_anlegen(1);
    const Bestandsziel gesamt = QString();
    EXPECT_EQ(sn_hinzufuegen(a, QStringLiteral("0815"), gesamt).ausgang, Snausgang::hinzugefuegt);
    const Snergebnis doppelt = sn_hinzufuegen(a, QStringLiteral("0815"), gesamt);
    EXPECT_EQ(doppelt.ausgang, Snausgang::vorhanden);
    EXPECT_FALSE(doppelt.bestand_geaendert);
    EXPECT_EQ(sn_hinzufuegen(b, QStringLiteral("0815"), gesamt).ausgang, Snausgang::hinzugefuegt);
    const Snergebnis fehlt = sn_loeschen(a, QStringLiteral("815"), gesamt);
    EXPECT_EQ(fehlt.ausgang, Snausgang::nicht_gefunden);
    EXPECT_FALSE(fehlt.bestand_geaendert);

    const QVector<Seriennummer> liste = seriennummern(a);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.at(0).sn, QStringLiteral("0815"));
    EXPECT_EQ(liste.at(0).artikel_id, QString::number(a));
    EXPECT_FALSE(liste.at(0).zeit.isEmpty());
    EXPECT_DOUBLE_EQ(this->bestand(a), 2);
    EXPECT_DOUBLE_EQ(this->bestand(b), 2);

    // An article deleted meanwhile: nothing is stored for it.
    EXPECT_THROW(sn_hinzufuegen(b + 100, QStringLiteral("1"), gesamt), ado::Error);
    EXPECT_EQ(this->seriennummern(b + 100), 0);
}

TYPED_TEST(Seriennummern, CsvExport)
{
    const qint32 id = this->artikel_anlegen(0);
    sn_hinzufuegen(id, QStringLiteral("0815"), std::nullopt);
    sn_hinzufuegen(id, QStringLiteral("1;2"), std::nullopt);
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/artikel/export");
    forms::ScriptedDialogs dialoge;
    dialoge
        .expectInput(QStringLiteral("liste"),
                     QStringLiteral("Bitte geben Sie einen Namen an...\n\n"),
                     QStringLiteral("Datei speichern"))
        .expectMessage(QStringLiteral("Die Daten wurden nach ") + ordner
                           + QStringLiteral("/liste.csv exportiert. Soll das Zielverzeichnis "
                                            "jetzt im Explorer geöffnet werden?"),
                       forms::vbNo);
    sn_csv_exportieren(id);
    EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("artikel_ID%1_SN_Liste").arg(id));
    QFile datei(ordner + QStringLiteral("/liste.csv"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString zeit = QStringLiteral(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A0815;") + zeit
                                   + QStringLiteral("\r\n\"1;2\";") + zeit
                                   + QStringLiteral("\r\n\\z"))
                    .match(QString::fromLatin1(datei.readAll()))
                    .hasMatch());

    // A name with folders writes nothing.
    forms::ScriptedDialogs abgewiesen;
    abgewiesen
        .expectInput(QStringLiteral("../raus"),
                     QStringLiteral("Bitte geben Sie einen Namen an...\n\n"))
        .expectMessage(QStringLiteral("Bitte geben Sie nur einen Dateinamen ohne Ordner an."));
    sn_csv_exportieren(id);
    EXPECT_FALSE(
        QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/artikel/raus.csv")));
}

TEST(SnDatei, ZeilenWieSieStehen)
{
    struct Fall
    {
        QByteArray inhalt;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"", {}},
        {"4711", {"4711"}},
        {"4711\r\n0815\r\n", {"4711", "0815"}},
        {"1\n2\r3", {"1", "2", "3"}},
        {"1\r\n\r\n 2 \r\n", {"1", "", " 2 "}},
        {"\r\n", {""}},
        {"A\xfc;1\r\n", {QStringLiteral("Aü;1")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.inhalt.toStdString());
        EXPECT_EQ(sn_zeilen(f.inhalt), f.zeilen);
    }
    // What the list assignment takes of a line: any number but a blank one, letters too.
    for (const char *sn : {"0815", "0", "A123", "SN-VK-0001", "-1"})
        EXPECT_TRUE(sn_eingegeben(QString::fromUtf8(sn))) << sn;
    for (const char *leer : {"", " ", "\t "})
        EXPECT_FALSE(sn_eingegeben(QString::fromUtf8(leer))) << leer;
}

// The file read for the chosen path always ends in ".txt", which nowhere else stays in it.
TEST(SnDatei, PfadEndetAufTxt)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"/daten/liste.txt", "/daten/liste.txt"},     {"/daten/liste.csv", "/daten/liste.csv.txt"},
        {"/daten/liste", "/daten/liste.txt"},         {"/daten/a.txt.alt", "/daten/a.alt.txt"},
        {"/daten.txt/liste.txt", "/daten/liste.txt"}, {"/daten/LISTE.TXT", "/daten/LISTE.TXT.txt"},
    };
    for (const auto &[gewaehlt, gelesen] : faelle)
        EXPECT_EQ(sn_dateipfad(QString::fromUtf8(gewaehlt)), QString::fromUtf8(gelesen))
            << gewaehlt;
}
