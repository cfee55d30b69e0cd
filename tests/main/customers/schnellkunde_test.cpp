#include "main/customers/kunde_id_0.h"
#include "main/customers/schnellkunde.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundensuche_daten.h"
#include "tests/main/customers/kundentest.h"

#include <atomic>
#include <thread>

using public_Kunden::schnellkunde_id;

namespace {

template<typename Art> class Schnellkundetest : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
    }

    static int anzahl()
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = 'Schnellkunde'"))
            .toInt();
    }
    static qint64 gespeichert()
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT Value_Wert FROM configs WHERE Kategorie = 'Kunden' AND "
                                  "Objekt = 'Schnellkunde' AND Objekt_Eigenschaft = 'ID'"))
            .toLongLong();
    }
    static void schreiben(const QString &sql)
    {
        const QString fehler = Public::Datenbank_schreiben(sql);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
};

TYPED_TEST_SUITE(Schnellkundetest, Datenbankarten, Artname);

TYPED_TEST(Schnellkundetest, WirdEinmalAngelegtUndUeberDieEinstellungGefunden)
{
    this->schreiben(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Meier')"));
    const qint64 id = schnellkunde_id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(this->anzahl(), 1);
    EXPECT_EQ(this->gespeichert(), id);
    EXPECT_EQ(schnellkunde_id(), id);
    EXPECT_EQ(this->anzahl(), 1);

    // Renamed or deleted: the stored ID no longer counts, and a new row is made once.
    this->schreiben(QStringLiteral("UPDATE Kunden SET Name = 'Laufkunde' WHERE Name = "
                                   "'Schnellkunde'"));
    const qint64 neu = schnellkunde_id();
    EXPECT_NE(neu, id);
    EXPECT_EQ(this->anzahl(), 1);
    EXPECT_EQ(this->gespeichert(), neu);
}

TYPED_TEST(Schnellkundetest, VonFrueherDoppeltAngelegtGiltDerAelteste)
{
    this->schreiben(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Schnellkunde')"));
    const qint64 erster =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toLongLong();
    this->schreiben(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Schnellkunde')"));
    EXPECT_EQ(schnellkunde_id(), erster);
    EXPECT_EQ(this->anzahl(), 2); // nothing added
    EXPECT_EQ(this->gespeichert(), erster);
}

// Two workstations start at the same moment on an empty table: one row, the same ID for both.
TYPED_TEST(Schnellkundetest, ZweiArbeitsplaetzeZugleichLegenNurEinenAn)
{
    for (int runde = 0; runde < 5; ++runde) {
        SCOPED_TRACE(runde);
        this->schreiben(QStringLiteral("DELETE FROM Kunden"));
        this->schreiben(QStringLiteral("DELETE FROM configs"));
        std::atomic<int> bereit {0};
        qint64 ids[2] = {0, 0};
        QString fehler[2];
        const auto arbeitsplatz = [&](int i) {
            ++bereit;
            while (bereit.load() < 2) { }
            try {
                ids[i] = public_Kunden::schnellkunde_ermitteln();
            } catch (const ado::Error &e) {
                fehler[i] = e.description;
            }
        };
        std::thread a(arbeitsplatz, 0), b(arbeitsplatz, 1);
        a.join();
        b.join();
        EXPECT_EQ(fehler[0] + fehler[1], QString()) << fehler[0].toStdString();
        EXPECT_GT(ids[0], 0);
        EXPECT_EQ(ids[0], ids[1]);
        EXPECT_EQ(this->anzahl(), 1);
        EXPECT_EQ(this->gespeichert(), ids[0]);
    }
}

// The repair of sales rows without a customer on a database without the walk-in row: the row is
// made once, and the question and the change use its ID.
TYPED_TEST(Schnellkundetest, ReparaturDerKundenId0LegtDenSchnellkundenEinmalAn)
{
    ASSERT_TRUE(kundentest::tabellen_anlegen(
        {QStringLiteral("Verkauf"), QStringLiteral("Angebote"), QStringLiteral("Auftraege"),
         QStringLiteral("Rechnung"), QStringLiteral("Lieferschein")}));
    for (int i = 0; i < 2; ++i)
        this->schreiben(QStringLiteral("INSERT INTO Verkauf (Kunde_ID) VALUES (0)"));
    this->schreiben(QStringLiteral("INSERT INTO Rechnung (Ku_ID) VALUES (0)"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining(QStringLiteral("Verkaufstabelle: 2\n"), forms::vbYes,
                                    public_Kunden::kunde_id_0_titel);
    dialoge.expectMessage(public_Kunden::kunde_id_0_fertig);
    public_Kunden::kunde_id_0_bereinigen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->anzahl(), 1);
    const qint64 id = this->gespeichert();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(dialoge.shown().at(0).text.contains(
        QStringLiteral("[Schnellkunde] aber DS ID %1 hinterlegt").arg(id)));
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Kunde_ID = ?"), {id}),
              QStringLiteral("2"));
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE Ku_ID = ?"), {id}),
              QStringLiteral("1"));
    // Run again: nothing left to ask, no second walk-in row.
    public_Kunden::kunde_id_0_bereinigen();
    EXPECT_EQ(this->anzahl(), 1);
    EXPECT_EQ(schnellkunde_id(), id);
}

TYPED_TEST(Schnellkundetest, OhneKundentabelleDieWarnungUnd0)
{
    this->schreiben(QStringLiteral("DROP TABLE Kunden"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral(
        "ID von Schnellkunde konnte nicht korrekt ermittelt werden. Dieser Schnellkunde wird vom "
        "Programm im Normalfall angelegt und für Verkäufe ohne direkten Kundenbezug verwendet. "
        "Bitte legen Sie in der Kundenverwaltung einen Kunden mit dem genauen Namen "
        "'Schnellkunde' an und starten Sie anschließend das Kassenmodul neu. Wenn ein Verkauf "
        "ohne Auswahl eines Kunden durchgeführt wird, muss im System ein solcher Pseudo Kunde "
        "mit exakt diesem Namen vorhanden sein."));
    EXPECT_EQ(schnellkunde_id(), 0);
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
