// The compactor on a database as the program makes it: the whole schema check (text columns and
// their indexes in the engine's collation), and a second workstation in a process of its own.

#include "compactor/db_compress.h"
#include "compactor/verdichter.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/compactor/dateiblick.h"
#include "tests/compactor/fenstertexte.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/schema/programmschema.h"
#include "tests/support/helferprozess.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace dbverdichter;
using dateiblick::abfrage;
using dateiblick::inhalt;

namespace programmdatenbank_test {

// Names whose order and equality depend on the engine's collation (case, umlauts).
const QStringList namen = {QStringLiteral("Äpfel"),    QStringLiteral("apfel"),
                           QStringLiteral("Zucker"),   QStringLiteral("öl"),
                           QStringLiteral("Öl extra"), QStringLiteral("Müsli"),
                           QStringLiteral("muesli"),   QStringLiteral("Brot")};

QString nummer(int i)
{
    return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
}
QString bezeichnung(int i)
{
    return namen[i % namen.size()] + QLatin1Char(' ') + QString::number(i);
}

const char *const artikelAbfrage = "SELECT Artikel_Nr, Artikel_Bezeichnung, length(Artikel_Info1) "
                                   "FROM Artikel ORDER BY Artikel_Bezeichnung, Artikel_Nr";

// The whole schema by the program's own check, 400 articles of which every tenth is kept (much
// free space), and every connection of this process closed again.
class Programmdatenbank : public ArtTestdatenbank<JetArt>
{
protected:
    void daten_anlegen() override
    {
        // Made once for the suite: the whole schema check takes its time.
        static QByteArray vorlage;
        if (vorlage.isEmpty()) {
            programmdatenbank_anlegen();
            if (HasFatalFailure())
                return;
            vorlage = inhalt(db());
        } else {
            QFile datei(db());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(datei.write(vorlage), vorlage.size());
        }

        // What the rows must be, from what went in: the numbers ending in 3.
        for (int i = 3; i < 400; i += 10)
            erwartet << bezeichnung(i) + QLatin1Char('|') + nummer(i);
        ASSERT_EQ(erwartet.size(), 40);
    }

    static void programmdatenbank_anlegen()
    {
        programmschema_anlegen();
        ASSERT_FALSE(abfrage(db(),
                             "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                             "tbl_name = 'Artikel' AND sql LIKE '%Artikel_Bezeichnung%'")
                         .isEmpty());

        const QString fuellung(2000, QLatin1Char('x'));
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.BeginTrans();
        for (int i = 0; i < 400; ++i)
            v.Execute(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                     "Artikel_Info1) VALUES (?, ?, ?)"),
                      {nummer(i), bezeichnung(i), fuellung});
        v.Execute(QStringLiteral("DELETE FROM Artikel WHERE Artikel_Nr NOT LIKE '%3'"));
        v.CommitTrans();
        v.Close();
        Datenbankwerte::verbindungen_freigeben();
    }
    void TearDown() override
    {
        Datenbankwerte::verbindungen_freigeben();
        ArtTestdatenbank<JetArt>::TearDown();
    }

    static QString db() { return Public::DB_Pfad; }

    // The articles as "name|number|length of the filler" in the column's order.
    static QStringList artikel() { return abfrage(db(), artikelAbfrage); }
    // Every article as "name|number", sorted here.
    static QStringList paare()
    {
        QStringList z =
            abfrage(db(), "SELECT Artikel_Bezeichnung || '|' || Artikel_Nr FROM Artikel");
        z.sort();
        return z;
    }
    QStringList erwartetePaare(const QStringList &dazu = {}) const
    {
        QStringList z = erwartet + dazu;
        z.sort();
        return z;
    }

    std::unique_ptr<DB_Compress> fenster()
    {
        auto f = std::make_unique<DB_Compress>(dateien, db() + QStringLiteral(".ini"),
                                               QFileInfo(db()).path());
        f->Datenbank_pfad->setText(db());
        return f;
    }

    Dateien dateien;
    QStringList erwartet; // "name|number" of every article kept
};

TEST_F(Programmdatenbank, VerdichtetUndBehaeltZeilenUndIndexe)
{
    ASSERT_EQ(paare(), erwartetePaare());
    const QStringList vorher = artikel();
    const qint64 groesseVorher = QFileInfo(db()).size();

    auto f = fenster();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(erwartet::meldungErfolg);
    f->Command1->click();
    ASSERT_TRUE(dialoge.verify());

    EXPECT_LT(QFileInfo(db()).size() * 2, groesseVorher);
    EXPECT_EQ(abfrage(db(), "PRAGMA integrity_check"), QStringList {QStringLiteral("ok")});
    EXPECT_EQ(artikel(), vorher);
    EXPECT_EQ(paare(), erwartetePaare());
    EXPECT_EQ(abfrage(db(),
                      "SELECT Artikel_Nr, Artikel_Bezeichnung, length(Artikel_Info1) FROM "
                      "Artikel WHERE Artikel_Nr IN ('0003', '0013', '0393') ORDER BY "
                      "Artikel_Nr"),
              (QStringList {QStringLiteral("0003|öl 3|2000"), QStringLiteral("0013|Müsli 13|2000"),
                            QStringLiteral("0393|apfel 393|2000")}));
    EXPECT_EQ(abfrage(db(), "SELECT name, sql FROM sqlite_master ORDER BY name"),
              abfrage(db() + QStringLiteral(".bak"),
                      "SELECT name, sql FROM sqlite_master ORDER BY name"));
    EXPECT_FALSE(QFileInfo::exists(ado::jet::lockFilePath(db())));

    // The program works on the compacted file: an index lookup in the collation, and a write.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE "
                                                       "Artikel_Bezeichnung = ?"),
                                        {QStringLiteral("MÜSLI 13")}),
              QStringLiteral("0013"));
    EXPECT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) VALUES "
                                 "('N1', 'Neu')")),
              QString());
    EXPECT_EQ(artikel().size(), 41);
}

// The check the restore steps name: the program's file is sound, a damaged copy is not, and
// both say so on the command line.
TEST_F(Programmdatenbank, PruefmodusMeldetGesundeUndBeschaedigteDateien)
{
    const QString kaputt = db() + QStringLiteral(".kaputt");
    ASSERT_TRUE(QFile::copy(db(), kaputt));
    {
        // The root page of the article table's name index, overwritten past its header.
        const QStringList seite =
            abfrage(db(),
                    "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name "
                    "= 'Artikel' AND sql LIKE '%Artikel_Bezeichnung%'");
        const QStringList groesse = abfrage(db(), "PRAGMA page_size");
        ASSERT_FALSE(seite.isEmpty());
        ASSERT_FALSE(groesse.isEmpty());
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((seite.first().toLongLong() - 1) * groesse.first().toLongLong() + 8));
        f.write(QByteArray(200, '\xff'));
    }
    struct Fall
    {
        QString datei;
        int rueckgabe;
        bool gesund;
    };
    for (const Fall &fall : {Fall {db(), 0, true}, Fall {kaputt, 1, false}}) {
        SCOPED_TRACE(fall.datei.toStdString());
        QProcess p;
        p.start(QStringLiteral(VEXA_DBVERDICHTER), {QStringLiteral("--pruefen"), fall.datei});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString ausgabe = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), fall.rueckgabe) << ausgabe.toStdString();
        EXPECT_EQ(ausgabe == QLatin1String("ok\n"), fall.gesund) << ausgabe.toStdString();
    }
}

// This process has the database open: the run refuses on the lock, not only on the file.
TEST_F(Programmdatenbank, OffeneVerbindungDiesesProzessesVerweigertDenLauf)
{
    const QByteArray vorher = inhalt(db());
    ado::Connection offen;
    Public::verbindung_oeffnen(offen);
    const Ergebnis e = Verdichter(dateien).verdichten(db(), 0);
    EXPECT_EQ(e.ausgang, Ausgang::InGebrauch);
    EXPECT_FALSE(e.erfolgreich());
    offen.Close();
    EXPECT_EQ(inhalt(db()), vorher);
    EXPECT_FALSE(QFileInfo::exists(db() + QStringLiteral(".bak")));
    EXPECT_FALSE(QFileInfo::exists(db() + QStringLiteral(".tmp")));
}

// A second workstation joined while this one had the database open. When this one leaves, the
// lock file stays and the compactor refuses; the other's next write goes into the database.
// Once it has left, the compactor runs and keeps every row, the other's included.
TEST_F(Programmdatenbank, ZweiterArbeitsplatzVerhindertDasVerdichtenBisErGeht)
{
    const QString start = db() + QStringLiteral(".start");
    const QString ende = db() + QStringLiteral(".ende");
    const QString sperre = ado::jet::lockFilePath(db());
    std::unique_ptr<QProcess> helfer;
    {
        ado::Connection eigene;
        Public::verbindung_oeffnen(eigene);
        ASSERT_TRUE(QFileInfo::exists(sperre));
        bool bereit = false;
        helfer = helferprozess::helfer_starten(QStringLiteral(VEXA_ARBEITSPLATZ_HELFER),
                                               {start, ende}, bereit);
        ASSERT_TRUE(bereit) << helfer->readAllStandardError().toStdString();
    }
    Datenbankwerte::verbindungen_freigeben();
    EXPECT_TRUE(QFileInfo::exists(sperre));
    const QByteArray vorher = inhalt(db());

    {
        auto f = fenster();
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(erwartet::sperrdatei);
        f->Command1->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // Even with the lock file's name not tested first, the run itself refuses.
    EXPECT_EQ(Verdichter(dateien).verdichten(db(), 0).ausgang, Ausgang::InGebrauch);
    EXPECT_EQ(inhalt(db()), vorher);
    EXPECT_FALSE(QFileInfo::exists(db() + QStringLiteral(".bak")));

    QFile(start).open(QIODevice::WriteOnly);
    EXPECT_EQ(helferprozess::helfer_zeile(*helfer), QStringLiteral("geschrieben 41"))
        << helfer->readAllStandardError().toStdString();
    QFile(ende).open(QIODevice::WriteOnly);
    ASSERT_TRUE(helfer->waitForFinished(60000));
    EXPECT_EQ(helfer->exitCode(), 0) << helfer->readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(sperre));

    const QString neu = QStringLiteral("Zweiter Arbeitsplatz|Z1");
    ASSERT_EQ(paare(), erwartetePaare({neu}));
    const QStringList davor = artikel();
    EXPECT_EQ(Verdichter(dateien).verdichten(db(), 0).ausgang, Ausgang::Erfolg);
    EXPECT_EQ(abfrage(db(), "PRAGMA integrity_check"), QStringList {QStringLiteral("ok")});
    EXPECT_EQ(artikel(), davor);
    EXPECT_EQ(paare(), erwartetePaare({neu}));
}

} // namespace programmdatenbank_test
