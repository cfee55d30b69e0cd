#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/shell/anrufer.h"
#include "tests/main/core/jet_testdatenbank.h"

#include <gtest/gtest.h>

class Anrufer : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        schema::tabelle_pruefen(c, pruef_DB_Kunden::tabellen().at(0));
    }
    static int kunde(const QString &name, const QString &spalte, const QString &nummer)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("INSERT INTO Kunden (Name, ") + spalte
                      + QStringLiteral(") VALUES (?, ?)"),
                  {name, nummer});
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        return rs.Fields(0).Value().toInt();
    }
};

TEST_F(Anrufer, FindsTheCustomerOverEveryTelephoneColumn)
{
    const QStringList spalten = {"Tel1",
                                 "Tel2",
                                 "mobil",
                                 "Fax",
                                 "Tel1_Liefer_Adr",
                                 "Tel2_Liefer_Adr",
                                 "mobil_Liefer_Adr",
                                 "Fax_Liefer_Adr"};
    for (int i = 0; i < spalten.size(); ++i) {
        SCOPED_TRACE(spalten.at(i).toStdString());
        const QString nummer = QStringLiteral("03514711%1").arg(i);
        const int id = kunde(QStringLiteral("Kunde %1").arg(i), spalten.at(i), nummer);
        const anrufer::Anruf anruf = anrufer::anruf_nachschlagen(nummer);
        EXPECT_EQ(anruf.beschriftung, QStringLiteral("Anruf: Kunde %1 (%2)").arg(i).arg(nummer));
        EXPECT_EQ(anruf.name_id, QString::number(id));
    }
}

TEST_F(Anrufer, HiddenUnknownOrDifferentlyWrittenNumbersFindNobody)
{
    kunde(QStringLiteral("Meier"), QStringLiteral("Tel1"), QStringLiteral("0351 4711"));
    for (const QString &nummer : {QStringLiteral("03514711"), QStringLiteral("anonym"),
                                  QStringLiteral(""), QStringLiteral("0' OR '1'='1")}) {
        const anrufer::Anruf anruf = anrufer::anruf_nachschlagen(nummer);
        EXPECT_EQ(anruf.beschriftung, QStringLiteral("unbekannt"));
        EXPECT_TRUE(anruf.name_id.isEmpty());
    }
    int geoeffnet = 0;
    anrufer::anrufer_kunde_oeffnen(QString(), [&](const QString &) { ++geoeffnet; });
    anrufer::anrufer_kunde_oeffnen(QStringLiteral("7"), [&](const QString &id) {
        EXPECT_EQ(id, QStringLiteral("7"));
        ++geoeffnet;
    });
    EXPECT_EQ(geoeffnet, 1);
}

TEST_F(Anrufer, SearchesTheAccessFileAlsoWhenMariaDbIsConfigured)
{
    kunde(QStringLiteral("Schulze"), QStringLiteral("mobil"), QStringLiteral("0170123"));
    Public::DB_Anbindung = QStringLiteral("SQL"); // no server: only the Access file can answer
    EXPECT_EQ(anrufer::anruf_nachschlagen(QStringLiteral("0170123")).beschriftung,
              QStringLiteral("Anruf: Schulze (0170123)"));
}

TEST(Hilfeadressen, OnlineHelpFollowsTheSkin)
{
    EXPECT_EQ(anrufer::hilfe_online_adresse(QStringLiteral("https://h.example"), QString()),
              QStringLiteral("https://h.example/software/download/vexa/hilfe.pdf"));
    EXPECT_EQ(anrufer::hilfe_online_adresse(QStringLiteral("https://h.example"),
                                            QStringLiteral("limora.skin")),
              QStringLiteral("https://h.example/software/download/limora/hilfe.pdf"));
}
