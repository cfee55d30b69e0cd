#include "main/customers/kunde_id_0.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundentest.h"

using namespace public_Kunden;

namespace {

template<typename Art> class KundeId0 : public kundentest::Kundendatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        kundentest::Kundendatenbank<Art>::daten_anlegen();
        ASSERT_TRUE(kundentest::tabellen_anlegen(
            {QStringLiteral("Verkauf"), QStringLiteral("Angebote"), QStringLiteral("Auftraege"),
             QStringLiteral("Rechnung"), QStringLiteral("Lieferschein")}));
    }

    // `n` rows of `tabelle` with customer `kunde` in column `spalte`.
    void zeilen(const char *tabelle, const char *spalte, qint64 kunde, int n)
    {
        for (int i = 0; i < n; ++i)
            this->ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(QLatin1String(tabelle), QLatin1String(spalte))
                                 .arg(kunde));
    }

    KundeId0Zaehlung zaehlung() { return kunde_id_0_zaehlen(); }
};

TYPED_TEST_SUITE(KundeId0, Datenbankarten, Artname);

// Sales rows with customer 0 get the walk-in customer after Yes, in all five tables; rows of
// other customers stay; the question shows the counts.
TYPED_TEST(KundeId0, JaStelltAlleFuenfTabellenUm)
{
    const qint64 schnell = this->kunde(QStringLiteral("Schnellkunde"));
    this->zeilen("Verkauf", "Kunde_ID", 0, 2);
    this->zeilen("Verkauf", "Kunde_ID", 77, 1);
    this->zeilen("Angebote", "Kunde_ID", 0, 3);
    this->zeilen("Rechnung", "Ku_ID", 0, 1);
    this->zeilen("Lieferschein", "Ku_ID", 0, 4);
    EXPECT_EQ(this->zaehlung(), (KundeId0Zaehlung {2, 3, 0, 1, 4}));
    const QString frage = kunde_id_0_frage({2, 3, 0, 1, 4}, schnell);
    EXPECT_EQ(frage,
              QStringLiteral("Bei der Überprüfung der Daten wurden folgende Datenbankeinträge in "
                             "Verkaufstabellen mit der Kunde Datensatz ID 0 gefunden: \r\r"
                             "Verkaufstabelle: 2\r Angebote / Aufträge Tabellen: 3 / 0\r"
                             "Rechnung Tabelle: 1\rLieferschein Tabelle: 4\r\rBei Verkäufen ohne "
                             "Kundenbezug sollte für den verwendeten [Schnellkunde] aber DS ID ")
                  + QString::number(schnell)
                  + QStringLiteral(" hinterlegt werden. Sollen die Datenbanken jetzt aktualisert "
                                   "werden (Die Überprüfung kann jederzeit erneut über das Menü "
                                   "Datenbank Administration durchgeführt werden)?"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(frage, forms::vbNo, kunde_id_0_titel);
        kunde_id_0_bereinigen([schnell] { return schnell; });
    }
    EXPECT_EQ(this->zaehlung(), (KundeId0Zaehlung {2, 3, 0, 1, 4})) << "No changes nothing";
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(frage, forms::vbYes, kunde_id_0_titel);
        dialoge.expectMessage(kunde_id_0_fertig, forms::vbOK, QString());
        kunde_id_0_bereinigen([schnell] { return schnell; });
    }
    EXPECT_EQ(this->zaehlung(), KundeId0Zaehlung {});
    EXPECT_EQ(
        this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Kunde_ID = ?"), {schnell}),
        2);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE Ku_ID = ?"),
                           {schnell}),
              4);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Kunde_ID = 77")), 1);
}

// Only invoices and delivery notes without a customer, or no walk-in customer: no question,
// nothing changes.
TYPED_TEST(KundeId0, OhneFrageNichts)
{
    this->zeilen("Rechnung", "Ku_ID", 0, 2);
    this->zeilen("Lieferschein", "Ku_ID", 0, 1);
    forms::ScriptedDialogs dialoge;
    kunde_id_0_bereinigen([] { return qint64(5); });
    this->zeilen("Verkauf", "Kunde_ID", 0, 1);
    kunde_id_0_bereinigen([] { return qint64(0); });
    EXPECT_EQ(this->zaehlung(), (KundeId0Zaehlung {1, 0, 0, 2, 1}));
}

// A failure while changing leaves every table as it was and tells the user.
TYPED_TEST(KundeId0, FehlerAendertNichts)
{
    this->zeilen("Verkauf", "Kunde_ID", 0, 1);
    this->zeilen("Angebote", "Kunde_ID", 0, 1);
    this->ausfuehren(QStringLiteral("DROP TABLE Lieferschein"));
    // Counting fails already: nothing is asked.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining(
        QStringLiteral("Die Belege ohne Kunden konnten nicht dem Schnellkunden zugeordnet werden. "
                       "Es wurde nichts geändert.\r\rFehler: "),
        forms::vbOK, kunde_id_0_titel);
    kunde_id_0_bereinigen([] { return qint64(5); });
    EXPECT_THROW(kunde_id_0_umstellen(5), ado::Error);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Kunde_ID = 0")), 1);
    EXPECT_EQ(this->anzahl(QStringLiteral("SELECT COUNT(*) FROM Angebote WHERE Kunde_ID = 0")), 1);
}

} // namespace
