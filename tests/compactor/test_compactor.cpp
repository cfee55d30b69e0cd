/*
 * Runs the compactor on databases made in temporary folders and compares files, rows, messages and
 * window state with what stood there before. The fixture Verdichtung makes a new database for each
 * test and keeps its bytes and rows as the yardstick. Tests go either through the window, with the
 * expected message scripted beforehand, or straight through Verdichter, whose Ergebnis tells the
 * outcome without a dialog. Failing renames come from StoerendeDateien, which both ways accept in
 * place of Dateien.
 */
#include "compactor/db_compress.h"
#include "compactor/verdichter.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/compactor/dateiblick.h"
#include "tests/compactor/fenstertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sqlite3.h>

using namespace dbverdichter;
using dateiblick::abfrage;
using dateiblick::inhalt;

namespace {

// ADD_FAILURE marks the running test as failed but does not leave it, so the code that raised the
// dialog carries on.
void dialogFehler(const QString &message)
{
    ADD_FAILURE() << message.toStdString();
}

class DialogFehlerUmgebung : public testing::Environment
{
public:
    void SetUp() override { forms::setTestFailureHandler(dialogFehler); }
};

// Initialising this variable registers the environment before the tests run, so the handler is in
// place for the first of them. googletest owns the object and deletes it; it must not be deleted
// here.
const auto *const umgebung = testing::AddGlobalTestEnvironment(new DialogFehlerUmgebung);

// Uses a plain SQLite handle without the engine's collation and functions, so the statements may
// use only what SQLite itself brings.
void ausfuehren(const QString &pfad, const char *sql)
{
    sqlite3 *db = nullptr;
    // A failed ASSERT leaves only this function; the caller goes on, and the row count in
    // neuAnlegen then shows that the database is not there.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
    char *fehler = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &fehler);
    // The message pointer stays null on success, and streaming a null char pointer is not allowed.
    EXPECT_EQ(rc, SQLITE_OK) << (fehler ? fehler : "");
    sqlite3_free(fehler);
    sqlite3_close(db);
}

// A database as the program keeps it: the engine's bookkeeping table with a password hash, an
// article table with the program's declared types, and much free space after many deletes.
void datenbankAnlegen(const QString &pfad)
{
    // The IDs run with x from 1 to 2000, and the DELETE keeps 7, 107 and so on up to 1907, which
    // makes 20 rows. Row 7 has number "0007", VK 10.5 and Bestand 1.75. Notiz is random, so two
    // databases never serve as each other's expected content; the rows are read back after
    // creation instead.
    ausfuehren(pfad,
               "CREATE TABLE jet_meta (key TEXT PRIMARY KEY, value TEXT);"
               "INSERT INTO jet_meta VALUES ('format', 'jet-sqlite 1'),"
               " ('password', '$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA');"
               "CREATE TABLE Artikel (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
               " Artikel_Nr TEXT(50), VK CURRENCY, Bestand DECIMAL(12,4), Notiz MEMO);"
               "CREATE INDEX Artikel_Nr ON Artikel (Artikel_Nr);"
               "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000)"
               " INSERT INTO Artikel (Artikel_Nr, VK, Bestand, Notiz)"
               " SELECT printf('%04d', x), x * 1.5, x / 4.0, hex(randomblob(300)) FROM n;"
               "DELETE FROM Artikel WHERE ID % 100 <> 7;");
}

// The typeof column shows whether a number such as "0007" is still stored as text, and the order
// by ID makes two results comparable as lists.
const char *const testartikelAbfrage = "SELECT ID, Artikel_Nr, VK, Bestand, typeof(Artikel_Nr), "
                                       "Notiz FROM Artikel ORDER BY ID";

class Verdichtung : public testing::Test
{
protected:
    void SetUp() override { neuAnlegen(); }

    // A fresh folder with a fresh database, for each case of a table.
    void neuAnlegen()
    {
        // Replacing the pointer deletes the previous folder with all its files. Paths taken from
        // pfad, db, bak or tmp before this call therefore point to a folder that is gone.
        ordner = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(ordner->isValid());
        datenbankAnlegen(db());
        // Bytes and rows are taken before any run, since the tests compare against them
        // afterwards.
        original = inhalt(db());
        artikel = abfrage(db(), testartikelAbfrage);
        ASSERT_EQ(artikel.size(), 20);
    }

    QString pfad(const QString &name) const { return ordner->filePath(name); }
    QString db() const { return pfad(QStringLiteral("daten001.mdb")); }
    QString bak() const { return db() + QStringLiteral(".bak"); }
    QString tmp() const { return db() + QStringLiteral(".tmp"); }

    // The fixture writes no config.ini, so the path under test comes from setText alone.
    std::unique_ptr<DB_Compress> fenster(const QString &datenbank)
    {
        auto f = std::make_unique<DB_Compress>(dateien, pfad(QStringLiteral("config.ini")),
                                               ordner->path());
        f->Datenbank_pfad->setText(datenbank);
        return f;
    }

    std::unique_ptr<QTemporaryDir> ordner;
    Dateien dateien;
    // Bytes the database must have after a refused or failed run; a case that damages the file
    // itself has to set this anew.
    QByteArray original;
    QStringList artikel;
};

// --- Paths -------------------------------------------------------------------------------------

TEST(Pfade, BegleitdateienLiegenBeiDerDatenbank)
{
    struct Fall
    {
        QString datenbank, sicherung, ziel;
        QStringList sperren;
    };
    // Dropping four characters turns "kasse.sqlite" into "kasse.sq", replacing the extension turns
    // it into "kasse". For "daten001.mdb" both rules give the same name, which is listed once.
    const Fall faelle[] = {
        {"/d/daten001.mdb", "/d/daten001.mdb.bak", "/d/daten001.mdb.tmp", {"/d/daten001.ldb"}},
        // Without a three-letter extension the tool still drops four characters; the engine
        // replaces the extension. Both names count.
        {"/d/datenbank",
         "/d/datenbank.bak",
         "/d/datenbank.tmp",
         {"/d/daten.ldb", "/d/datenbank.ldb"}},
        {"/d/kasse.sqlite",
         "/d/kasse.sqlite.bak",
         "/d/kasse.sqlite.tmp",
         {"/d/kasse.sq.ldb", "/d/kasse.ldb"}},
    };
    for (const Fall &f : faelle) {
        const Begleitdateien b = begleitdateien(f.datenbank);
        EXPECT_EQ(b.sicherung, f.sicherung);
        EXPECT_EQ(b.ziel, f.ziel);
        // The lists are compared in order: the name with four characters dropped comes first.
        EXPECT_EQ(b.sperren, f.sperren) << f.datenbank.toStdString();
    }
}

TEST(Pfade, DatenbankPfadAusConfigIni)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString prog = ordner.path();
    const QString ini = ordner.filePath(QStringLiteral("config.ini"));
    struct Fall
    {
        QByteArray zeilen;
        QString erwartet;
    };
    // The key is found in either case, blanks and quotes around the value go, backslashes become
    // slashes, and a relative path counts from the program folder. DB_PFAD_APP=1 wins over DB_PFAD
    // and gives daten001.mdb in the program folder; 0 and 2 leave DB_PFAD in force. An empty or
    // absent path reads as "".
    const Fall faelle[] = {
        {"DB_PFAD=/srv/kasse/daten001.mdb", "/srv/kasse/daten001.mdb"},
        {"db_pfad = /srv/kasse/daten001.mdb   ", "/srv/kasse/daten001.mdb"},
        {"DB_PFAD=\\srv\\kasse\\daten001.mdb", "/srv/kasse/daten001.mdb"},
        {"DB_PFAD=daten\\daten001.mdb", prog + "/daten/daten001.mdb"},
        {"DB_PFAD=.\\daten001.mdb", prog + "/daten001.mdb"},
        {"DB_PFAD=\"/srv/mit blank/daten001.mdb\"", "/srv/mit blank/daten001.mdb"},
        {"DB_PFAD=/srv/x.mdb\r\nDB_PFAD_APP=1", prog + "/daten001.mdb"},
        {"DB_PFAD_APP= 1", prog + "/daten001.mdb"},
        {"DB_PFAD=/srv/x.mdb\r\nDB_PFAD_APP=0", "/srv/x.mdb"},
        {"DB_PFAD=/srv/x.mdb\r\nDB_PFAD_APP=2", "/srv/x.mdb"},
        {"DB_PFAD=", ""},
        {"ANDERES=1", ""},
    };
    for (const Fall &f : faelle) {
        QFile datei(ini);
        // Truncating keeps lines of a longer earlier case from standing behind the shorter new
        // one.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write("[Programmeinstellungen]\r\n" + f.zeilen + "\r\n");
        datei.close();
        EXPECT_EQ(datenbankPfadLesen(ini, prog), f.erwartet) << f.zeilen.toStdString();
    }
    // A missing config.ini gives an empty path, just like one without the key.
    QFile::remove(ini);
    EXPECT_EQ(datenbankPfadLesen(ini, prog), QString());
}

TEST(Pfade, FensterZeigtDenPfadAusConfigIni)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile datei(ordner.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("[Programmeinstellungen]\r\nDB_PFAD=daten\\daten001.mdb\r\n");
    // The file has to be closed, and so written out, before the window is constructed, because the
    // window reads the path then.
    datei.close();
    Dateien dateien;
    DB_Compress f(dateien, datei.fileName(), ordner.path());
    EXPECT_EQ(f.Datenbank_pfad->text(), ordner.path() + "/daten/daten001.mdb");
    EXPECT_EQ(f.windowTitle(), "Datenbank Komprimierung 1.02");
    EXPECT_EQ(f.Label_Status->text(), erwartet::statusVorgabe);
    EXPECT_EQ(f.Command1->text(), "&Start");
}

// --- Refusals at the start ---------------------------------------------------------------------

TEST_F(Verdichtung, SperrdateiVerweigertDenStartOhneEineDateiZuBeruehren)
{
    struct Fall
    {
        QString datenbank, sperre;
    };
    const Fall faelle[] = {
        {"daten001.mdb", "daten001.ldb"},
        {"kasse.sqlite", "kasse.sq.ldb"}, // the name the tool always tested
        {"kasse.sqlite", "kasse.ldb"}, // the name the database engine writes
    };
    for (const Fall &fall : faelle) {
        const QString datenbank = pfad(fall.datenbank);
        // The third case uses the copy made by the second, and QFile::copy does not overwrite an
        // existing file.
        if (!QFile::exists(datenbank)) {
            ASSERT_TRUE(QFile::copy(db(), datenbank));
        }
        const QByteArray vorher = inhalt(datenbank);
        QFile sperre(pfad(fall.sperre));
        ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
        // An empty lock file is enough: its presence refuses the start, not its content.
        sperre.close();

        auto f = fenster(datenbank);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(erwartet::sperrdatei);
        f->Command1->click();
        ASSERT_TRUE(dialoge.verify());
        ASSERT_EQ(dialoge.shown().size(), 1u);
        EXPECT_EQ(dialoge.shown()[0].title, QString());
        EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbExclamation);
        EXPECT_EQ(inhalt(datenbank), vorher);
        EXPECT_FALSE(QFile::exists(datenbank + ".bak"));
        EXPECT_FALSE(QFile::exists(datenbank + ".tmp"));
        EXPECT_TRUE(f->Command1->isEnabled());
        EXPECT_EQ(f->Label_Status->text(), erwartet::statusVorgabe);
        // Without this, kasse.sq.ldb of the second case would still refuse the third, and
        // kasse.ldb would not be tested by itself.
        QFile::remove(sperre.fileName());
    }
}

TEST_F(Verdichtung, LeererPfadVerweigertDenStart)
{
    // A path of blanks alone counts as empty.
    auto f = fenster(QStringLiteral("   "));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(erwartet::pfadLeer);
    f->Command1->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).title, QString());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    EXPECT_TRUE(f->Command1->isEnabled());
}

// --- A successful run --------------------------------------------------------------------------

TEST_F(Verdichtung, VerdichtetUndBehaeltDieSicherung)
{
    auto f = fenster(db());
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(erwartet::meldungErfolg);
    f->Command1->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).title, QString());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
    EXPECT_EQ(f->Label_Status->text(), erwartet::statusErfolg);
    EXPECT_TRUE(f->Command1->isEnabled());

    // The backup is the old database byte for byte, not a rewritten copy with the same rows.
    EXPECT_EQ(inhalt(bak()), original);
    EXPECT_FALSE(QFileInfo::exists(tmp()));
    // Only 20 of 2000 rows are left, so the new file must be smaller than a quarter of the old
    // one.
    EXPECT_LT(QFileInfo(db()).size() * 4, original.size());
    EXPECT_EQ(abfrage(db(), "PRAGMA integrity_check"), QStringList {"ok"});
    EXPECT_EQ(abfrage(db(), testartikelAbfrage), artikel);
    EXPECT_EQ(abfrage(db(), "SELECT name, type FROM pragma_table_info('Artikel')"),
              (QStringList {"ID|INTEGER", "Artikel_Nr|TEXT(50)", "VK|CURRENCY",
                            "Bestand|DECIMAL(12,4)", "Notiz|MEMO"}));
    // The bookkeeping rows, the password entry among them, must come through unchanged.
    EXPECT_EQ(abfrage(db(), "SELECT key, value FROM jet_meta ORDER BY key"),
              abfrage(bak(), "SELECT key, value FROM jet_meta ORDER BY key"));
    EXPECT_EQ(abfrage(db(),
                      "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                      "name = 'Artikel_Nr'"),
              QStringList {"Artikel_Nr"});
}

TEST_F(Verdichtung, ZweiterLaufErsetztDieSicherung)
{
    Verdichter v(dateien);
    ASSERT_EQ(v.verdichten(db(), 0).ausgang, Ausgang::Erfolg);
    const QByteArray nachErstemLauf = inhalt(db());
    // Age 0 lets this run follow at once. Its backup must hold the result of the first run, no
    // longer the original bytes.
    ASSERT_EQ(v.verdichten(db(), 0).ausgang, Ausgang::Erfolg);
    EXPECT_EQ(inhalt(bak()), nachErstemLauf);
    EXPECT_EQ(abfrage(db(), testartikelAbfrage), artikel);
}

// A backup younger than the minimum age (with age 0: one dated in the future) skips the run.
TEST_F(Verdichtung, JuengereSicherungUeberspringtDenLaufUndGibtDenKnopfFrei)
{
    ASSERT_TRUE(QFile::copy(db(), bak()));
    QFile sicherung(bak());
    // setFileTime works only on an open file.
    ASSERT_TRUE(sicherung.open(QIODevice::ReadWrite));
    ASSERT_TRUE(sicherung.setFileTime(QDateTime::currentDateTime().addDays(1),
                                      QFileDevice::FileModificationTime));
    sicherung.close();

    auto f = fenster(db());
    forms::ScriptedDialogs dialoge; // no message at all
    f->Command1->click();
    EXPECT_TRUE(dialoge.shown().empty());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_EQ(inhalt(db()), original);
    EXPECT_FALSE(QFileInfo::exists(tmp()));
    // A skipped run returns true as well, so true does not prove that the database was compacted.
    EXPECT_TRUE(f->DBCompact(db(), 0));
}

// --- Failures ----------------------------------------------------------------------------------

TEST_F(Verdichtung, FehlgeschlageneVerdichtungGibtDieDatenbankZurueck)
{
    struct Fall
    {
        const char *name;
        std::function<void()> vorbereiten;
        // Whether something stands under the .tmp name after the run. What was there before the
        // run has to stay, while the run's own unfinished target has to go.
        bool zielBleibt;
    };
    const Fall faelle[] = {
        {"Ziel ist ein Ordner", [&] { ASSERT_TRUE(QDir().mkdir(tmp())); }, true},
        {"Ziel ist eine volle Datei",
         [&] {
             QFile t(tmp());
             ASSERT_TRUE(t.open(QIODevice::WriteOnly));
             t.write("fremd");
         },
         true},
        {"Datenbank beschaedigt",
         [&] {
             QFile d(db());
             ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
             d.write(QByteArray(8192, 'x'));
             d.close();
             // The run must give back the damaged bytes, so these become the expected content.
             original = inhalt(db());
         },
         false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The new folder comes first: the preparations call tmp() and db() when they run and so
        // work in it.
        neuAnlegen();
        fall.vorbereiten();
        // For a folder or a missing file this is empty, so the comparison of contents says
        // something only for the full file; the existence check covers the others.
        const QByteArray zielVorher = inhalt(tmp());

        auto f = fenster(db());
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(erwartet::meldungFehler);
        EXPECT_FALSE(f->DBCompact(db(), 0));
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(f->Label_Status->text(), erwartet::statusFehler);
        EXPECT_TRUE(f->Command1->isEnabled());
        EXPECT_EQ(inhalt(db()), original);
        EXPECT_FALSE(QFileInfo::exists(bak()));
        EXPECT_EQ(QFileInfo::exists(tmp()), fall.zielBleibt);
        EXPECT_EQ(inhalt(tmp()), zielVorher);
    }
}

// File operations that refuse chosen renames; optionally something takes the name P.
class StoerendeDateien : public Dateien
{
public:
    // Pairs of source and target; a rename is refused only when both paths match exactly.
    std::set<std::pair<QString, QString>> verweigert;
    bool kopierenVerweigert = false;
    std::function<void(const QString &, const QString &)> vorUmbenennen;

    bool umbenennen(const QString &von, const QString &ziel) override
    {
        // The hook runs before the refusal and the real rename, so it can change the folder at
        // exactly that moment.
        if (vorUmbenennen)
            vorUmbenennen(von, ziel);
        if (verweigert.count({von, ziel}))
            return false;
        return Dateien::umbenennen(von, ziel);
    }
    bool kopieren(const QString &von, const QString &ziel) override
    {
        return !kopierenVerweigert && Dateien::kopieren(von, ziel);
    }
};

TEST_F(Verdichtung, ScheiterndesLetztesUmbenennenStelltDasOriginalWiederHer)
{
    struct Fall
    {
        const char *name;
        bool zurueckVerweigert;
    };
    for (const Fall &fall : {Fall {"Umbenennen zurueck", false}, Fall {"Kopie zurueck", true}}) {
        SCOPED_TRACE(fall.name);
        // This has to come before the inserts below, because the refused pairs contain the
        // folder's path.
        neuAnlegen();
        StoerendeDateien stoerend;
        stoerend.verweigert.insert({tmp(), db()});
        // With the rename back refused too, only copying the backup can restore the database.
        if (fall.zurueckVerweigert)
            stoerend.verweigert.insert({bak(), db()});
        const Ergebnis e = Verdichter(stoerend).verdichten(db(), 0);
        EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
        EXPECT_FALSE(e.erfolgreich());
        EXPECT_FALSE(e.fehler.isEmpty());
        EXPECT_EQ(inhalt(db()), original);
        EXPECT_FALSE(QFileInfo::exists(tmp()));
        // Renaming back uses up the backup, whereas copying leaves it in place.
        EXPECT_EQ(QFileInfo::exists(bak()), fall.zurueckVerweigert);
    }
}

// When the name P is taken before the final rename, nothing can go back: the run fails, the
// window says so, and neither the backup nor the compacted copy is deleted.
TEST_F(Verdichtung, BelegterDatenbanknameMeldetFehlerUndLoeschtNichts)
{
    StoerendeDateien stoerend;
    stoerend.vorUmbenennen = [&](const QString &von, const QString &) {
        // The move from .tmp to the database name is the last step. A folder made there just
        // before it blocks both that rename and the way back.
        if (von == tmp())
            QDir().mkdir(db());
    };
    // Built directly, because fenster() would pass the ordinary file operations; DBCompact gets
    // the path as its argument.
    DB_Compress f(stoerend, pfad(QStringLiteral("config.ini")), ordner->path());
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(erwartet::meldungFehler);
    EXPECT_FALSE(f.DBCompact(db(), 0));
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(f.Label_Status->text(), erwartet::statusFehler);
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(inhalt(bak()), original);
    EXPECT_EQ(abfrage(tmp(), testartikelAbfrage), artikel);

    const Ergebnis e = Verdichter(stoerend).verdichten(db(), 0);
    EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen); // P is no file: the backup is kept
    EXPECT_EQ(inhalt(bak()), original);
}

TEST_F(Verdichtung, FehlendeDatenbankLaesstDieSicherungStehen)
{
    // The backup is now the sole copy of the data, so a run that cleared old backups before
    // looking for the database would lose everything.
    ASSERT_TRUE(QFile::rename(db(), bak()));
    const Ergebnis e = Verdichter(dateien).verdichten(db(), 0);
    EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
    EXPECT_EQ(inhalt(bak()), original);
    EXPECT_FALSE(QFileInfo::exists(db()));
}

TEST_F(Verdichtung, JournalEinerAbgebrochenenTransaktionVerhindertDenLauf)
{
    // SQLite finds these files by the database's name and may need them to bring it to a
    // consistent state. Renaming the database away from them would break that link, so the run
    // must fail before it makes a backup.
    for (const char *endung : {"-journal", "-wal"}) {
        SCOPED_TRACE(endung);
        QFile journal(db() + QLatin1String(endung));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("x");
        journal.close();
        const Ergebnis e = Verdichter(dateien).verdichten(db(), 0);
        EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
        EXPECT_EQ(inhalt(db()), original);
        EXPECT_FALSE(QFileInfo::exists(bak()));
        // Removed so that the second pass meets the -wal file alone.
        QFile::remove(journal.fileName());
    }
}

} // namespace
