#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "main/stock/Bestand_protokoll.h"
#include "main/stock/bestandsprotokoll.h"
#include "main/stock/inventur_umgebung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace bestandsprotokoll_test {

template<typename Art> class Bestandsprotokoll : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        eingriffe_test::tabelle_anlegen();
        for (const char *name : {"Heft", "Stift"})
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung) VALUES "
                                            "('%1')")
                                 .arg(QLatin1String(name)));
        heft =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel")).toLongLong();
        stift = heft + 1;
        // Article, old, change, new, store old, store new, employee, cause.
        zeile(heft, 10, -2, 8, "5", "2", "Hans", "Kasse_Verkauf ReNr. 1"); // store off
        zeile(heft, 10, -2, 7, "5", "4", "Hans", "Kasse_Verkauf ReNr. 2"); // total off
        zeile(heft, 8, 5, 13, "NULL", "NULL", "Eva", "Artikelverwaltung");
        zeile(stift, 3, 1, 4, "3", "4", "Eva", "Inventur Fehlbestand");
        zeile(stift, 4, 2, 6, "4", "6", "Hans", "NULL");
        zeile(stift + 7, 1, 1, 2, "1", "2", "Hans", "Bestellung"); // article gone
    }

    void zeile(qint64 art, double alt, double menge, double neu, const char *lager_alt,
               const char *lager_neu, const char *mitarbeiter, const char *durch)
    {
        const QString d = QString::fromUtf8(durch);
        this->ausfuehren(
            QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                           "Best_Buchung_Menge, Bestand_neu, Ziellager, Bestand_alt_Ziellager, "
                           "Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch) VALUES (%1, %2, "
                           "%3, %4, 'Lager 1', %5, %6, '%7', %8)")
                .arg(art)
                .arg(alt)
                .arg(menge)
                .arg(neu)
                .arg(QLatin1String(lager_alt), QLatin1String(lager_neu), QLatin1String(mitarbeiter),
                     d == QLatin1String("NULL") ? d : QLatin1Char('\'') + d + QLatin1Char('\'')));
    }

    // The causes of the rows listed for the filter, newest first.
    static QStringList gelistet(const bestandsprotokoll::Filter &f)
    {
        const bestandsprotokoll::Abfrage a = bestandsprotokoll::liste(f);
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        ado::Recordset r = c.Execute(a.sql, a.werte);
        QStringList ursachen;
        for (; !r.Eof(); r.MoveNext())
            ursachen << r.Fields(10).Value().toString();
        return ursachen;
    }

    qint64 heft = 0, stift = 0;
};

TYPED_TEST_SUITE(Bestandsprotokoll, Datenbankarten, Artname);

TYPED_TEST(Bestandsprotokoll, FiltersNarrowTheList)
{
    using F = bestandsprotokoll::Filter;
    struct Fall
    {
        const char *name;
        F filter;
        QStringList ursachen;
    };
    const auto mit = [](auto setzen) {
        F f;
        setzen(f);
        return f;
    };
    const std::vector<Fall> faelle = {
        {"all, newest first, without the deleted article's row",
         F {},
         {QString(), QStringLiteral("Inventur Fehlbestand"), QStringLiteral("Artikelverwaltung"),
          QStringLiteral("Kasse_Verkauf ReNr. 2"), QStringLiteral("Kasse_Verkauf ReNr. 1")}},
        {"total stock does not add up",
         mit([](F &f) { f.differenz = 0; }),
         {QStringLiteral("Kasse_Verkauf ReNr. 2")}},
        {"store stock does not add up",
         mit([](F &f) { f.differenz = 1; }),
         {QStringLiteral("Kasse_Verkauf ReNr. 2"), QStringLiteral("Kasse_Verkauf ReNr. 1")}},
        {"employee contains",
         mit([](F &f) { f.mitarbeiter = QStringLiteral("v"); }),
         {QStringLiteral("Inventur Fehlbestand"), QStringLiteral("Artikelverwaltung")}},
        {"article name contains",
         mit([](F &f) { f.artikel_bezeichnung = QStringLiteral("if"); }),
         {QString(), QStringLiteral("Inventur Fehlbestand")}},
        {"article ID that is no number", mit([](F &f) { f.artikel = QStringLiteral("abc"); }), {}},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(this->gelistet(f.filter), f.ursachen) << f.name;

    F ein_artikel;
    ein_artikel.artikel_id = this->heft;
    ein_artikel.differenz = 0; // not applied to one article
    ein_artikel.mitarbeiter = QStringLiteral("Eva");
    EXPECT_EQ(this->gelistet(ein_artikel).size(), 3);
}

// The clean-up keeps manual changes, stock-count corrections and rows without a cause, and with
// a filter deletes only what the list shows.
TYPED_TEST(Bestandsprotokoll, CleanUpKeepsManualAndCountRows)
{
    bestandsprotokoll::Filter hans;
    hans.mitarbeiter = QStringLiteral("Hans");
    hans.differenz = 0;
    EXPECT_EQ(bestandsprotokoll::bereinigen(hans, 0), 1); // ReNr. 2 only
    EXPECT_EQ(bestandsprotokoll::bereinigen({}, this->stift), 0); // Inventur and NULL stay
    EXPECT_EQ(bestandsprotokoll::bereinigen({}, 0), 1); // ReNr. 1
    EXPECT_EQ(this->gelistet({}),
              QStringList({QString(), QStringLiteral("Inventur Fehlbestand"),
                           QStringLiteral("Artikelverwaltung")}));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
              QStringLiteral("4")); // the deleted article's row is not shown, so it stays
}

// Rows of periods a Z closing counted stay; what is deleted is written to the audit trail first.
TYPED_TEST(Bestandsprotokoll, CleanUpKeepsCountedPeriodsAndWritesTheAuditLine)
{
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(1)));
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Bestandsaenderungen SET "
                                                         "timestamp1 = ?"),
                                          {QDateTime(QDate(2023, 1, 10), QTime(9, 0))}),
              QString());
    this->zeile_einfuegen(QStringLiteral("ZBON1"), {QStringLiteral("ZBON")},
                          {QDateTime(QDate(2023, 2, 1), QTime(20, 0))});
    Feste_uhr uhr(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
    EXPECT_EQ(bestandsprotokoll::bereinigen({}, 0), 0);
    EXPECT_EQ(eingriffe_test::zeilen(), "");

    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Bestandsaenderungen SET "
                                                         "timestamp1 = ? WHERE geaendert_durch = "
                                                         "'Kasse_Verkauf ReNr. 1'"),
                                          {QDateTime(QDate(2023, 2, 2), QTime(8, 0))}),
              QString());
    EXPECT_EQ(bestandsprotokoll::bereinigen({}, 0), 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen "
                                                       "WHERE geaendert_durch LIKE 'Kasse%'")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
              QStringLiteral("5"));
    QString protokoll = QString::fromStdString(eingriffe_test::zeilen());
    protokoll.replace(QRegularExpression(QStringLiteral("\\|\\d{4}-[^|]*\\|")),
                      QStringLiteral("|ZEIT|"));
    EXPECT_EQ(protokoll,
              QStringLiteral("0||KASSE-1|ZEIT|Bestandsprotokoll bereinigt, angezeigte Zeilen|1"));
}

TYPED_TEST(Bestandsprotokoll, CleanUpNeedsTheRight)
{
    forms::ScriptedDialogs d;
    QStringList gefragt;
    inventur::umgebung().recht_pruefen = [&gefragt](const QString &recht) {
        gefragt << recht;
        return false;
    };
    auto *f = forms::instance<Bestand_protokoll>();
    f->cmd_leschen_aktuell_angezeigte_Bestandaenderungen->click();
    f->Unload();
    inventur::umgebung() = {};
    EXPECT_EQ(gefragt, QStringList {QStringLiteral("PW_DB_Tools")});
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
              QStringLiteral("6"));
    EXPECT_TRUE(d.verify());
}

} // namespace bestandsprotokoll_test
