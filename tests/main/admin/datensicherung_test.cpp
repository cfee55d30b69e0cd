#include "main/admin/Datensicherung.h"
#include "main/admin/sicherung_einstellungen.h"
#include "main/admin/sicherungslauf.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/jet/jet_backup.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/jet/jet_functions.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/support/helferprozess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace datensicherung_test {

using sicherung::Werkzeug;

// The two fixed moments of the tests. 20 December 2026 is a Sunday and the day after a Monday,
// which decides between the weekday folders Tag0 and Tag1. The time is the reason why the expected
// status lines end in "(09:30:00)".
const QDateTime sonntag(QDate(2026, 12, 20), QTime(9, 30, 0));
const QDateTime montag(QDate(2026, 12, 21), QTime(9, 30, 0));

// Settings must be written before starten, which loads them from this same file. A value stays in
// config.ini until it is overwritten, so tests that loop over cases set again whatever differs
// from the case before. The ASSERT inside ends just this helper on failure; the calling test goes
// on.
void einstellen(const char *schluessel, const QString &wert)
{
    ASSERT_TRUE(ini::writeString(ini::configPath(), QStringLiteral("Datensicherung"),
                                 QString::fromLatin1(schluessel), wert));
}

// Runs a program to its end; its exit code, or -1 when it did not start.
int ausfuehren(const QString &programm, const QStringList &argumente, const QString &eingabe = {},
               QString *ausgabe = nullptr)
{
    // Error output is merged into the normal output, so `ausgabe` also holds what a failing
    // program complained about.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With a file name given, the program reads that file as its standard input; this is how a
    // dump is played back into the mariadb client.
    if (!eingabe.isEmpty())
        p.setStandardInputFile(eingabe);
    p.start(programm, argumente);
    // A run of more than 120 seconds also ends here with -1, and so does a failed start. `ausgabe`
    // is left untouched in both cases.
    if (!p.waitForFinished(120000))
        return -1;
    if (ausgabe)
        *ausgabe = QString::fromLocal8Bit(p.readAll());
    // A program killed by a signal has no meaningful exit code and counts as -1, so comparing the
    // result with 0 covers crashes too.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The sorted names of the entries in an archive, taken from the technical listing of 7zz. That
// listing prints a "Path = " line per entry and one more for the archive itself, which is dropped
// because it ends with the archive's own path.
QStringList archivinhalt(const QString &archiv)
{
    QString text;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failed listing the caller gets whatever names could be read.
    EXPECT_EQ(ausfuehren(QStringLiteral("7zz"),
                         {QStringLiteral("l"), QStringLiteral("-slt"), archiv}, {}, &text),
              0);
    QStringList namen;
    // "Path = " is 7 characters long, so "Path = config.ini" gives mid(7) = "config.ini".
    for (const QString &zeile : text.split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("Path = ")) && !zeile.endsWith(archiv))
            namen << zeile.mid(7).trimmed();
    namen.sort();
    return namen;
}

// Turns the rows of Probe into comparable text, one string per row in the form ID|Name|Betrag|Am.
// The order by ID makes two lists comparable with ==, whether they come from the live database, a
// copy or a replayed dump.
QStringList zeilen_lesen(ado::Connection &c)
{
    QStringList zeilen;
    ado::Recordset rs =
        c.Execute(QStringLiteral("SELECT ID, Name, Betrag, Am FROM Probe ORDER BY ID"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList werte;
        // NULL is written as a word so that it differs from an empty text; the fixture's second
        // row reads "2|NULL|NULL|NULL".
        for (int i = 0; i < 4; ++i)
            werte << (rs.Fields(i).IsNull() ? QStringLiteral("NULL")
                                            : rs.Fields(i).Value().toString());
        zeilen << werte.join(u'|');
    }
    return zeilen;
}

// First line of SQLite's integrity check, which is "ok" for a sound file. A file that cannot be
// opened or checked gives an empty string, so comparing with "ok" fails for a missing copy as
// well. Opened read-only, a missing file is not created by the check.
QString integritaet(const QString &datei)
{
    sqlite3 *db = nullptr;
    QString ergebnis;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            ergebnis =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        // The text has to be copied before this call, because the column's memory belongs to the
        // statement. The statement in turn has to go before the connection is closed, or
        // sqlite3_close refuses with SQLITE_BUSY.
        sqlite3_finalize(st);
    }
    // Outside the if, because sqlite3_open_v2 usually hands out a handle even when opening fails,
    // and that handle must be released too. Closing a null handle does nothing.
    sqlite3_close(db);
    return ergebnis;
}

// A stand-in for rar in the program folder: it writes its arguments, one per line, into
// rar_aufrufe.txt beside itself, creates the (empty) archive it is asked to add to and ends with
// the given code.
QString rar_ersatz(const QString &ordner, int code, const QString &meldung = {})
{
    // A second call for the same folder replaces the script but leaves the log of earlier calls in
    // place. Tests that compare or look for the log therefore remove it first.
    const QString pfad = ordner + QStringLiteral("/rar");
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The script appends to its log and closes each call with a line "----", so counting those
    // lines counts the calls. The two-argument arg fills %1 and %2 in one pass, and the following
    // arg fills the remaining %3 with the exit code. Without a message, %2 becomes empty and the
    // echo line disappears. Creating the .rar matters for the command `a`, since the program goes
    // on to put that file in place.
    f.write(
        QStringLiteral(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1/rar_aufrufe.txt'\n"
            "echo ---- >> '%1/rar_aufrufe.txt'\n"
            "if [ \"$1\" = a ]; then for a in \"$@\"; do case \"$a\" in *.rar) : > \"$a\";; esac; "
            "done; fi\n%2exit %3\n")
            .arg(ordner,
                 meldung.isEmpty() ? QString()
                                   : QStringLiteral("echo '") + meldung + QStringLiteral("'\n"))
            .arg(code)
            .toUtf8());
    f.close();
    // Without the execute bit the script could not be started as a program.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    // The path of the log, not of the script. The log does not exist until the first call, which
    // lets a test tell from its existence whether the packer ran at all.
    return ordner + QStringLiteral("/rar_aufrufe.txt");
}

// A file that is missing and a file that is empty both give an empty array. Where that difference
// matters, the caller checks for the file first.
QByteArray datei_bytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes as UTF-8 for comparing settings and logs. Content that is not UTF-8, such as the letter
// templates, has to be compared through datei_bytes, because decoding would replace its bytes.
QString lesen_datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An Access-kind file large enough that one damaged page leaves it readable, with a text index
// in the engine's own collation, as every program database has them.
void probedatei_anlegen(const QString &pfad)
{
    // Table t takes 2000 rows of 100 characters, about 200 000 bytes or some 50 pages of 4096
    // bytes. Besides keeping the file readable after the damage, this makes it larger than the 64
    // KiB write limit used in FehlschlagHinterlaesstKeineTeildatei.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
    // Has to come before the SQL below: creating an index with the collation JETTEXT and filling
    // it needs the collation on this connection.
    ASSERT_EQ(ado::jet::registerJetFunctions(db), SQLITE_OK);
    // The page size takes effect because it is set before the first table exists. Table t is
    // filled before k is created, so the low page numbers after the first belong to t.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size=4096; CREATE TABLE t(x TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                           "WHERE i<2000) INSERT INTO t SELECT printf('%0100d', i) FROM n;"
                           "CREATE TABLE k(name TEXT COLLATE JETTEXT);"
                           "CREATE INDEX k_name ON k(name);"
                           "INSERT INTO k VALUES ('Äpfel'), ('apfel'), ('Birne');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Overwrites the first 64 bytes of page 5 with 0xff: 4096 * 4 = 16384 is where the fifth page
// starts, as SQLite counts pages from 1. That destroys the header of a page of table t, while page
// 1 with the file header and the schema stays whole, so the file still opens and only a content
// check notices.
void probedatei_beschaedigen(const QString &pfad)
{
    QFile f(pfad);
    // ReadWrite keeps the existing content; WriteOnly alone would cut the file to nothing before
    // the bytes are written.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4096 * 4);
    f.write(QByteArray(64, '\xff'));
}

// A database of the kind with a few rows of every kind of value, the work folder of the test
// holding a note, an empty folder and a subfolder; the backup window closed at the end.
template<typename Art> class Sicherung : public ArtTestdatenbank<Art>
{
protected:
    // The rows are picked to be hard on a dump and its replay: an umlaut, both kinds of quotes,
    // four decimals of a Currency, a backslash, and a semicolon with "--" that would end a
    // statement or start a comment if quoted wrongly. One row is NULL in every column but its ID.
    // Tests rely on there being exactly three rows.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE Probe (ID AUTOINCREMENT, Name Text(200), Betrag Currency, Am Date)"));
        const QStringList spalten = {QStringLiteral("Name"), QStringLiteral("Betrag"),
                                     QStringLiteral("Am")};
        this->zeile_einfuegen(QStringLiteral("Probe"), spalten,
                              {QStringLiteral("Müller's \"Laden\""), 12.3456,
                               QDateTime(QDate(2026, 3, 15), QTime(10, 0))});
        this->zeile_einfuegen(QStringLiteral("Probe"), spalten,
                              {QVariant(), QVariant(), QVariant()});
        this->zeile_einfuegen(
            QStringLiteral("Probe"), spalten,
            {QStringLiteral("a\\b ; -- x"), -1, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))});
        // Taken once here. A test that later points Global_Arbeitspfad elsewhere leaves `arbeit`
        // at the old folder.
        arbeit = Hauptfenster::Global_Arbeitspfad;
        // An empty folder is easily lost when only files are packed or copied, and a file in a
        // subfolder is lost without recursion. Both are looked for in the complete backup.
        QDir(arbeit).mkpath(QStringLiteral("leer"));
        QDir(arbeit).mkpath(QStringLiteral("unter"));
        schreiben(arbeit + QStringLiteral("/notiz.txt"), "Notiz");
        schreiben(arbeit + QStringLiteral("/unter/b.txt"), "B");
        ASSERT_TRUE(ziele.isValid());
    }
    // Resets what outlives a test: the window, its environment callbacks and its static flag. The
    // callbacks capture local variables of the test by reference, so one left behind would reach
    // into dead memory in the next test.
    void TearDown() override
    {
        // Asks first, because instance() hands out a window even when none is loaded, which
        // starten makes use of.
        if (forms::isInstanceLoaded<Datensicherung>())
            forms::instance<Datensicherung>()->Unload();
        Datensicherung::umgebung() = {};
        Datensicherung::STATUS_ANUEIGEN_START_FORM = false;
        ArtTestdatenbank<Art>::TearDown();
    }

    // The file is closed when the function returns, so the content is on disk before a backup
    // starts. Existing content is replaced.
    static void schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // The window loaded with what config.ini says, then run.
    Datensicherung *starten(bool nur_datenbank)
    {
        // The window stays loaded after the run, so the next call reuses it. Loading again
        // discards whatever a test typed into its fields without saving; tests about unsaved
        // changes therefore click the start button themselves.
        auto *fenster = forms::instance<Datensicherung>();
        fenster->einstellungen_laden();
        // Index 1 is the database alone, index 0 the complete backup. Set after loading, so the
        // argument has the last word over the settings.
        fenster->Option_Sicherungsinhalt(nur_datenbank ? 1 : 0)->setChecked(true);
        // The click returns when the run is over, which is why callers can read Status_Meldung and
        // the target folder right away.
        fenster->cmd_start_dasi_Click();
        return fenster;
    }

    // A complete backup with the tool into `ziel`, taken back as a restore does: the archive
    // unpacked into the empty folder `leer`; a copied backup lies in `ziel` as it is. The folder
    // the files came back to.
    QString komplett_zurueckholen(Werkzeug w, const QTemporaryDir &ziel, const QTemporaryDir &leer)
    {
        // The caller must have fixed the clock at 09:30, as the expected status line contains that
        // time.
        einstellen("txt_zielpfad", ziel.path());
        einstellen("Check_Dasi_methode", QString::number(int(w)));
        starten(false);
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung beendet. (09:30:00)"));
        // A copied backup lies open in the target, so its folder is the restored state and `leer`
        // stays unused.
        if (w != Werkzeug::SiebenZip)
            return ziel.path();
        // 7zz wants the output folder directly after -o, without a blank. The settings files lie
        // at the top of the archive, the work folder below its own name.
        EXPECT_EQ(ausfuehren(QStringLiteral("7zz"),
                             {QStringLiteral("x"), QStringLiteral("-o") + leer.path(),
                              ziel.filePath(sicherung::arbeitsarchiv_7z)}),
                  0);
        return leer.path();
    }

    // The expected rows, read from the live database in the same text form as those of a backup.
    QStringList quellzeilen()
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        return zeilen_lesen(c);
    }

    // The work folder as it was when the rows were created.
    QString arbeit;
    // A fresh target folder per test, deleted together with the fixture. Tests that need a clean
    // target per case create one of their own instead.
    QTemporaryDir ziele;
};

// Runs each TYPED_TEST of this suite once per kind of database. TypeParam::brauchtServer tells the
// kinds apart, and members of the fixture need `this->` because the base class depends on the type
// parameter.
TYPED_TEST_SUITE(Sicherung, Datenbankarten, Artname);

// The database archive of 7-Zip passes its test and holds the database as it stood: the
// snapshot of the Access-kind file, or the dump of the MariaDB database, which a second
// database takes back row for row.
TYPED_TEST(Sicherung, DatenbankarchivStelltDieZeilenWiederHer)
{
    Feste_uhr uhr(montag);
    // The stored number picks the tool: 0 is rar, 1 the plain copy and 2 is 7-Zip.
    einstellen("Check_Dasi_methode", QStringLiteral("2"));
    einstellen("txt_zielpfad", this->ziele.path());
    const QStringList vorher = this->quellzeilen();
    // Guards the comparison further down: if reading failed on both sides, two empty lists would
    // be equal and the test would prove nothing.
    ASSERT_EQ(vorher.size(), 3);

    Datensicherung *fenster = this->starten(true);

    EXPECT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    // The detailed lines are shown for a failed run and hidden after a good one.
    EXPECT_FALSE(fenster->Status_Lang->isVisibleTo(fenster));
    const QString archiv = this->ziele.filePath(sicherung::datenbankarchiv_7z);
    EXPECT_EQ(ausfuehren(QStringLiteral("7zz"), {QStringLiteral("t"), archiv}), 0);
    // A backup of the database alone must not write the archive of the work folder.
    EXPECT_FALSE(QFileInfo::exists(this->ziele.filePath(sicherung::arbeitsarchiv_7z)));
    // Nothing of the snapshot, the dump or its log-in stays in the work folder.
    EXPECT_EQ(QDir(this->arbeit + QStringLiteral("/data/tmp")).entryList(QDir::Files),
              QStringList());

    QTemporaryDir aus;
    ASSERT_EQ(ausfuehren(QStringLiteral("7zz"),
                         {QStringLiteral("x"), QStringLiteral("-o") + aus.path(), archiv}),
              0);
    ado::Connection zurueck;
    // From here on the backup has to prove itself by giving its rows back, through a replayed dump
    // or by opening the unpacked file. `if constexpr` leaves out the branch that does not belong
    // to the kind of database.
    if constexpr (TypeParam::brauchtServer) {
        EXPECT_EQ(archivinhalt(archiv), QStringList {Public::DB_Name + QStringLiteral(".sql")});
        // The dump is replayed into a separate empty database, so the rows read afterwards can
        // only come from the dump.
        testenv::MariaDbScratchDatabase zweite;
        const ado::odbc::ConnectParams p = zweite.params();
        // The log-in goes through an option file, which keeps the password off the command line.
        // TCP is forced in it because MariaDB clients would otherwise reach "localhost" through a
        // socket.
        const QString optionen = aus.filePath(QStringLiteral("zugang.cnf"));
        this->schreiben(optionen,
                        QStringLiteral("[client]\nuser=%1\npassword=%2\nhost=%3\nport=%4\n"
                                       "protocol=TCP\n")
                            .arg(p.user, p.password, p.server)
                            .arg(p.port)
                            .toUtf8());
        QString meldung;
        // --defaults-extra-file has to be the first argument, or the client does not accept it.
        // The dump is fed in as standard input, and what the client reports is shown if the replay
        // fails.
        ASSERT_EQ(ausfuehren(QStringLiteral("mariadb"),
                             {QStringLiteral("--defaults-extra-file=") + optionen, p.database},
                             aus.filePath(Public::DB_Name + QStringLiteral(".sql")), &meldung),
                  0)
            << meldung.toStdString();
        zurueck.Open(p);
        EXPECT_EQ(zeilen_lesen(zurueck), vorher);
        zurueck.Close();
        // The closed connection may still be idle in the pool; it is released before the second
        // database goes at the end of this block.
        ado::pool::releaseIdle();
    } else {
        EXPECT_EQ(archivinhalt(archiv), QStringList {QStringLiteral("daten001.mdb")});
        const QString kopie = aus.filePath(QStringLiteral("daten001.mdb"));
        // Checked before the file is opened through the engine, so the result describes the copy
        // as it came out of the archive.
        EXPECT_EQ(integritaet(kopie), QStringLiteral("ok"));
        Public::access_verbindung_oeffnen(zurueck, kopie);
        EXPECT_EQ(zeilen_lesen(zurueck), vorher);
        zurueck.Close();
        ado::pool::releaseIdle();
    }
}

// Adds nothing to the fixture. A suite name can be registered with one list of types, so tests
// meant for the Access kind alone need a class of their own.
template<typename Art> class SicherungJet : public Sicherung<Art>
{
};
TYPED_TEST_SUITE(SicherungJet, ::testing::Types<JetArt>, Artname);

// Tool x content x folder mode x weekday x lock file: which files land where.
TYPED_TEST(SicherungJet, WerkzeugInhaltVerzeichnisUndWochentag)
{
    // One row of the case table. The four cases do not cross all settings but let each value of
    // each setting occur at least once.
    struct Fall
    {
        const char *name;
        Werkzeug werkzeug;
        bool nur_datenbank;
        bool je_wochentag;
        QDateTime tag;
        bool sperrdatei;
    };
    const Fall faelle[] = {
        {"7zip komplett, ein Ordner im Arbeitsordner", Werkzeug::SiebenZip, false, false, montag,
         false},
        {"7zip nur Datenbank, Sonntagsordner, geöffnet", Werkzeug::SiebenZip, true, true, sonntag,
         true},
        {"Kopie komplett, Montagsordner", Werkzeug::Kopie, false, true, montag, false},
        {"rar komplett, ein Ordner außerhalb, geöffnet", Werkzeug::Rar, false, false, montag, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Hides the fixture's folder of the same name, so each case starts with an empty target.
        // The Monday folder has blanks in its name, which shows up any missing quoting.
        QTemporaryDir ziele;
        const QString so = ziele.filePath(QStringLiteral("Sonntag")),
                      mo = ziele.filePath(QStringLiteral("Montag mit Blank"));
        Feste_uhr uhr(f.tag);
        einstellen("Check_Dasi_methode", QString::number(int(f.werkzeug)));
        einstellen("Check_Sicherungs_Verz_Wahl",
                   f.je_wochentag ? QStringLiteral("1") : QStringLiteral("0"));
        // Both weekday folders are set in every case, also where a single folder is wanted. A run
        // that picks by the wrong setting or the wrong day then writes to a place the checks
        // notice.
        einstellen("txt_zielpfad_Tag0", so);
        einstellen("txt_zielpfad_Tag1", mo);
        const bool aussen = f.werkzeug == Werkzeug::Rar;
        // With an empty path the backup is expected in the subfolder Datensicherung of the work
        // folder. The complete 7-Zip case uses this on purpose: the backup folder then lies inside
        // what is being packed and must be left out.
        einstellen("txt_zielpfad", aussen ? ziele.path() : QString());
        const QString aufrufe = rar_ersatz(ini::programFolder(), 0);
        // Removes calls logged by an earlier case, since the rar case compares the whole log.
        QFile::remove(aufrufe);
        // Holds the lock file as an open database would, until the end of this pass of the loop.
        // With the flag off the pointer stays empty.
        std::shared_ptr<void> sperre;
        if (f.sperrdatei)
            sperre = ado::jet::holdLockFile(Public::DB_Pfad);

        this->starten(f.nur_datenbank);
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung beendet. (09:30:00)"));

        // The folder where this case must find its files. Case 2 is by weekday on a Sunday and
        // gives `so`, case 3 on a Monday gives `mo`, case 4 packs with rar and gives the temporary
        // folder, and case 1 falls through to the default below the work folder.
        const QString ziel = f.je_wochentag ? (f.tag == sonntag ? so : mo)
            : aussen                        ? ziele.path()
                                            : this->arbeit + QStringLiteral("/Datensicherung");
        // Entries of the work folder start with the folder's own name in the archive, for example
        // its name followed by /unter/b.txt.
        const QString arbeitsname = QFileInfo(this->arbeit).fileName();
        switch (f.werkzeug) {
        case Werkzeug::SiebenZip:
            EXPECT_EQ(archivinhalt(ziel + QLatin1Char('/') + sicherung::datenbankarchiv_7z),
                      QStringList {QStringLiteral("daten001.mdb")});
            if (f.nur_datenbank) {
                EXPECT_FALSE(
                    QFileInfo::exists(ziel + QLatin1Char('/') + sicherung::arbeitsarchiv_7z));
            } else {
                // The work folder without its database files and without the backup folder.
                const QStringList inhalt =
                    archivinhalt(ziel + QLatin1Char('/') + sicherung::arbeitsarchiv_7z);
                // The empty text stands for the work folder itself; "/leer" proves that an empty
                // folder is packed too.
                for (const char *teil : {"", "/notiz.txt", "/leer", "/unter", "/unter/b.txt"})
                    EXPECT_TRUE(inhalt.contains(arbeitsname + QString::fromLatin1(teil)))
                        << teil << inhalt.join(u',').toStdString();
                for (const QString &eintrag : inhalt) {
                    EXPECT_FALSE(eintrag.endsWith(QLatin1String(".mdb"))) << eintrag.toStdString();
                    EXPECT_FALSE(eintrag.contains(QLatin1String("Datensicherung")))
                        << eintrag.toStdString();
                }
            }
            break;
        case Werkzeug::Kopie:
            EXPECT_EQ(integritaet(ziel + QStringLiteral("/daten001.mdb")), QStringLiteral("ok"));
            EXPECT_EQ(lesen_datei(ziel + QStringLiteral("/notiz.txt")), QStringLiteral("Notiz"));
            EXPECT_EQ(lesen_datei(ziel + QStringLiteral("/unter/b.txt")), QStringLiteral("B"));
            EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/leer")).isDir());
            break;
        case Werkzeug::Rar: {
            // Each archive is written beside its place, tested, then put in place.
            const QString snapshot = this->arbeit + QStringLiteral("/data/tmp/daten001.mdb");
            const QString db_teil = ziel + QStringLiteral("/Datensicherung_Datenbank.teil.rar");
            const QString teil = ziel + QStringLiteral("/Datensicherung.teil.rar");
            // The whole log in order: pack and test the database archive, then pack and test the
            // archive of the work folder. The database archive is made from the snapshot, not from
            // the live file, and the second one leaves out database files and the key file. The
            // empty last element produces the newline at the end of the log.
            EXPECT_EQ(lesen_datei(aufrufe),
                      QStringList({QStringLiteral("a"),
                                   QStringLiteral("-r"),
                                   QStringLiteral("-ep"),
                                   db_teil,
                                   snapshot,
                                   QStringLiteral("----"),
                                   QStringLiteral("t"),
                                   db_teil,
                                   QStringLiteral("----"),
                                   QStringLiteral("a"),
                                   QStringLiteral("-r"),
                                   QStringLiteral("-x*.mdb"),
                                   QStringLiteral("-xgeheimschluessel.key"),
                                   teil,
                                   this->arbeit,
                                   ini::configPath(),
                                   QStringLiteral("----"),
                                   QStringLiteral("t"),
                                   teil,
                                   QStringLiteral("----"),
                                   QString()})
                          .join(u'\n'));
            EXPECT_TRUE(
                QFileInfo::exists(ziel + QLatin1Char('/') + sicherung::datenbankarchiv_rar));
            EXPECT_TRUE(QFileInfo::exists(ziel + QLatin1Char('/') + sicherung::arbeitsarchiv_rar));
            break;
        }
        }
        // The folder of the other weekday must have received nothing. A folder that does not exist
        // also gives an empty list.
        if (f.je_wochentag) {
            EXPECT_EQ(QDir(f.tag == sonntag ? mo : so).entryList(QDir::Files), QStringList());
        }
    }
}

// Each run moves the archive, or the copied database, before it aside as a dated generation;
// seven of them stay, the eighth drops the oldest.
TYPED_TEST(Sicherung, SiebenAlteGenerationenBleiben)
{
    // The clock stands still for all nine runs of a tool, so generations made at the same moment
    // must still get different names.
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    // The two tools write into the same target folder one after the other. Their generations do
    // not mix because the filter below starts with the file name of the case.
    const struct
    {
        Werkzeug werkzeug;
        QString datei;
    } faelle[] = {
        {Werkzeug::SiebenZip, sicherung::datenbankarchiv_7z},
        {Werkzeug::Kopie,
         TypeParam::brauchtServer ? Public::DB_Name + QStringLiteral(".sql")
                                  : QStringLiteral("daten001.mdb")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        einstellen("Check_Dasi_methode", QString::number(int(f.werkzeug)));
        const QString datei = this->ziele.filePath(f.datei);
        QList<QByteArray> geschrieben; // the archive or copy of every run, in order
        for (int lauf = 1; lauf <= 9; ++lauf) {
            SCOPED_TRACE(lauf);
            // A new row per run makes each archive or copy differ from the one before, so that a
            // generation can be recognised by its bytes.
            this->zeile_einfuegen(QStringLiteral("Probe"), {QStringLiteral("Name")},
                                  {QStringLiteral("Lauf %1").arg(lauf)});
            this->starten(true);
            ASSERT_EQ(Datensicherung::Status_Meldung,
                      QStringLiteral("Datensicherung beendet. (09:30:00)"));
            geschrieben << datei_bytes(datei);
            // The first run is compared with an empty array, which fails if no file was written.
            // Later runs are compared with their predecessor: in run 3 that is index 1, the file
            // of run 2.
            EXPECT_NE(geschrieben.last(), lauf > 1 ? geschrieben.at(lauf - 2) : QByteArray());

            QList<QByteArray> alte;
            for (const QString &name :
                 QDir(this->ziele.path())
                     .entryList({f.datei + QStringLiteral(".*")}, QDir::Files)) {
                EXPECT_TRUE(name.endsWith(QLatin1String(".old"))) << name.toStdString();
                alte << datei_bytes(this->ziele.filePath(name));
            }
            // The files that should still exist as old generations. In run 3 this is mid(0, 2),
            // runs 1 and 2; in run 8 mid(0, 7), runs 1 to 7; in run 9 mid(1, 7), runs 2 to 8, so
            // run 1 is gone. The current file is not among them.
            QList<QByteArray> erwartet =
                geschrieben.mid(std::max(0, lauf - 8), std::min(lauf - 1, 7));
            // Both lists are sorted by content, since the folder is read by name and the order of
            // the names is not what is tested here.
            std::sort(alte.begin(), alte.end());
            std::sort(erwartet.begin(), erwartet.end());
            EXPECT_EQ(alte, erwartet);
        }
    }
}

// The copied database is checked as the archives are: quick_check of the Access-kind file, the
// closing line of the dump.
TEST(Kopiepruefung, BeschaedigteKopieIstKeineSicherung)
{
    QTemporaryDir ordner;
    const QString db = ordner.filePath(QStringLiteral("daten001.mdb"));
    probedatei_anlegen(db);
    const QString dump = ordner.filePath(QStringLiteral("vexa.sql"));
    // Replaces the dump with new content, so the same path can first hold a complete and later a
    // cut dump.
    const auto schreiben = [&](const QByteArray &inhalt) {
        QFile f(dump);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    schreiben("-- MariaDB dump\nCREATE TABLE t (x int);\n\n"
              "-- Dump completed on 2026-12-21  9:30:00\n");
    // The second argument says whether the file is a dump. No value means the copy is good;
    // otherwise the value is the reason for refusing it.
    EXPECT_EQ(sicherung::kopie_pruefen(db, false), std::nullopt);
    EXPECT_EQ(sicherung::kopie_pruefen(dump, true), std::nullopt);

    probedatei_beschaedigen(db);
    const auto befund = sicherung::kopie_pruefen(db, false);
    ASSERT_TRUE(befund.has_value());
    // The reason must tell the user something: neither an empty text nor the "ok" of a passed
    // check may come back as a finding.
    EXPECT_NE(*befund, QString());
    EXPECT_NE(*befund, QStringLiteral("ok"));
    // Breaks off in the middle of a statement and lacks the closing line, as when mariadb-dump is
    // interrupted.
    schreiben("-- MariaDB dump\nCREATE TABLE t (x int);\nINSERT");
    EXPECT_EQ(sicherung::kopie_pruefen(dump, true),
              QStringLiteral("das Endezeichen von mariadb-dump fehlt."));
    // A missing copy must be reported. If the check opened the file with SQLite's create flag, it
    // would make an empty database here and find it in order.
    EXPECT_EQ(sicherung::kopie_pruefen(ordner.filePath(QStringLiteral("fehlt.mdb")), false),
              std::optional<QString>(QStringLiteral("unable to open database file")));
}

// A packer that fails, a packer that is missing, a weekday without folder: the run says so and
// never reports "beendet".
TYPED_TEST(SicherungJet, FehlschlaegeWerdenGemeldet)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    {
        SCOPED_TRACE("rar endet mit Fehlercode 3");
        rar_ersatz(ini::programFolder(), 3, QStringLiteral("FEHLER: Datentraeger voll"));
        einstellen("Check_Dasi_methode", QStringLiteral("0"));
        Datensicherung *fenster = this->starten(true);
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, rar meldet "
                                 "Fehlercode 3: FEHLER: Datentraeger voll)"));
        EXPECT_TRUE(fenster->Status_Lang->isVisibleTo(fenster));
        EXPECT_TRUE(lesen_datei(Public::fehlerprotokoll_pfad())
                        .contains(QStringLiteral("rar meldet Fehlercode 3")));
        // The lines stay in sight without covering the next run's button.
        EXPECT_TRUE(fenster->cmd_start_dasi->isEnabled());
        // childAt returns the topmost child at that point, so getting the button itself means that
        // no other widget covers its centre.
        EXPECT_EQ(fenster->childAt(fenster->cmd_start_dasi->geometry().center()),
                  fenster->cmd_start_dasi);
        // The remembered failure is the status line with the date in front, since the line itself
        // holds just the time.
        EXPECT_EQ(sicherung::gemerkter_fehlschlag(),
                  QStringLiteral("21.12.2026: ") + Datensicherung::Status_Meldung);
    }
    {
        SCOPED_TRACE("7zz fehlt");
        const QByteArray pfad = qgetenv("PATH");
        QTemporaryDir leer;
        // An empty folder as search path makes 7zz impossible to find there. The old value is put
        // back right after the run, before the checks, because later blocks and tests need the
        // real programs.
        qputenv("PATH", leer.path().toLocal8Bit());
        einstellen("Check_Dasi_methode", QStringLiteral("2"));
        // Answers the message boxes in place of a user. The expected message has to be queued
        // before the run, because it comes up inside it; verify() then tells whether it was really
        // shown.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("7zz wurde nicht gefunden. Bitte das Packprogramm installieren "
                           "(Suchpfad) oder nach  ")
                + ini::programFolder()
                + QStringLiteral(" kopieren um eine Datensicherung mit dieser Methode "
                                 "durchführen zu können."),
            forms::vbOK, QStringLiteral("Datensicherung: Packprogramm nicht finden"));
        this->starten(true);
        qputenv("PATH", pfad);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, 7zz wurde nicht "
                                 "gefunden.)"));
        EXPECT_FALSE(QFileInfo::exists(this->ziele.filePath(sicherung::datenbankarchiv_7z)));
    }
    {
        SCOPED_TRACE("kein Ordner für Montag");
        einstellen("Check_Sicherungs_Verz_Wahl", QStringLiteral("1"));
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Bitte erst bei der individuellen Sicherung für "
                                             "diesen Wochentag ein Zielverzeichnis festlegen"));
        // Status_Meldung is static and still holds the failure of the block before. Emptied here,
        // it shows by staying empty that the run did not even begin.
        Datensicherung::Status_Meldung.clear();
        Datensicherung *fenster = this->starten(true);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
        EXPECT_EQ(Datensicherung::Status_Meldung, QString());
        EXPECT_FALSE(fenster->Status_Lang->isVisibleTo(fenster));
    }
}

// A second start and closing the window while a run is under way are refused; the run goes on.
TYPED_TEST(SicherungJet, ZweiterStartWaehrendDesLaufsWirdAbgelehnt)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("0"));
    const QString aufrufe = rar_ersatz(ini::programFolder(), 0);
    auto *fenster = forms::instance<Datensicherung>();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Die Datensicherung läuft noch. Bitte warten Sie, bis sie beendet ist."));
    // Starts as true so that the check at the end fails both when closing succeeds and when the
    // callback is not reached at all.
    bool geschlossen = true;
    Datensicherung::STATUS_ANUEIGEN_START_FORM = true;
    QStringList hauptfenster;
    // The status callback is called in the middle of a run and serves as the hook for the second
    // click and the attempt to close. It reacts to one particular line, so both happen once and
    // the single expected message is enough.
    Datensicherung::umgebung().statusmeldung = [&](const QString &zeile) {
        hauptfenster << zeile;
        if (zeile == QLatin1String("Datenbank jetzt sichern...")) {
            EXPECT_TRUE(Datensicherung::laeuft());
            fenster->cmd_start_dasi_Click();
            geschlossen = fenster->Unload();
        }
    };
    this->starten(true);
    EXPECT_FALSE(geschlossen);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(lesen_datei(aufrufe).count(QStringLiteral("----")), 2); // one run: pack, test
    // The first run still reaches its normal end after the refused click and the refused close.
    EXPECT_EQ(hauptfenster.last(), QStringLiteral("Datensicherung beendet. (09:30:00)"));
    EXPECT_FALSE(Datensicherung::laeuft());
}

// The main window's automatic backup runs only when switched on, on a backup day and, when
// restricted, on the named workstation; its lines reach the main window's status line.
TYPED_TEST(SicherungJet, AutomatischeSicherungNachTagUndArbeitsplatz)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("0"));
    const struct
    {
        // The settings of a case as they stand in config.ini: the switch, daily, Monday, Tuesday,
        // whether restricted to a workstation, and its name. `laeuft` is the expected outcome.
        const char *auto_an, *taeglich, *montag, *dienstag, *nur_platz, *platz;
        bool laeuft;
    } faelle[] = {
        {"1", "1", "0", "0", "0", "", true},        {"0", "1", "0", "0", "0", "", false},
        {"1", "0", "1", "0", "0", "", true},        {"1", "0", "0", "1", "0", "", false},
        {"1", "1", "0", "0", "1", "KASSE_1", true}, {"1", "1", "0", "0", "1", "Kasse_1", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.auto_an) + f.taeglich + f.montag + f.dienstag + f.nur_platz
                     + f.platz);
        const QString aufrufe = rar_ersatz(ini::programFolder(), 0);
        // Whether the log exists afterwards decides if a backup took place, so the one of the case
        // before has to go.
        QFile::remove(aufrufe);
        einstellen("Check_autodasi", QString::fromLatin1(f.auto_an));
        einstellen("Option_dasi_abstand0", QString::fromLatin1(f.taeglich));
        einstellen("Option_dasi_abstand1", QString::fromLatin1(f.montag));
        einstellen("Option_dasi_abstand2", QString::fromLatin1(f.dienstag));
        einstellen("Check_Auto_dasi_PC", QString::fromLatin1(f.nur_platz));
        einstellen("txt_Suchstring_Arbeitsplatz", QString::fromLatin1(f.platz));
        QString status;
        // Set anew for each case, because it refers to the `status` of this pass. A run that does
        // not take place must leave that text empty.
        Datensicherung::umgebung().statusmeldung = [&](const QString &z) {
            status = z;
        };
        Datensicherung::automatisch_sichern();
        EXPECT_EQ(QFileInfo::exists(aufrufe), f.laeuft);
        EXPECT_EQ(status,
                  f.laeuft ? QStringLiteral("Datensicherung beendet. (09:30:00)") : QString());
        EXPECT_FALSE(forms::instance<Datensicherung>()->Visible());
    }
}

// A snapshot taken while another process keeps committing rows is a sound database.
TYPED_TEST(SicherungJet, MomentaufnahmeWaehrendEinAndererSchreibt)
{
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    // The empty file of this name, created once the helper is ready, is its signal to begin; the
    // helper gets the path as its argument.
    const QString start = this->ziele.filePath(QStringLiteral("start"));
    bool bereit = false;
    auto helfer =
        helferprozess::helfer_starten(QStringLiteral(VEXA_SICHERUNG_SCHREIBER), {start}, bereit);
    ASSERT_TRUE(bereit) << helfer->readAllStandardError().toStdString();
    QFile(start).open(QIODevice::WriteOnly);
    // Waits until 200 rows are there, so the writer is known to be at work before the backup
    // starts. After 600 rounds of 10 ms, about 6 seconds plus the queries, the loop gives up and
    // the checks below fail.
    for (int i = 0; i < 600
         && Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt() < 200;
         ++i)
        QThread::msleep(10);

    this->starten(true);
    // Read before the helper is killed. Had it ended on its own during the backup, the snapshot
    // might have been taken without a competing writer and the test would prove nothing.
    const bool schrieb_noch = helfer->state() == QProcess::Running;
    helfer->kill();
    helfer->waitForFinished();

    EXPECT_TRUE(schrieb_noch) << helfer->readAllStandardError().toStdString();
    // Only the beginning is compared, as this test leaves the clock running and the time in the
    // line varies.
    EXPECT_TRUE(Datensicherung::Status_Meldung.startsWith(QLatin1String("Datensicherung beendet.")))
        << Datensicherung::Status_Meldung.toStdString();
    const QString kopie = this->ziele.filePath(QStringLiteral("daten001.mdb"));
    EXPECT_EQ(integritaet(kopie), QStringLiteral("ok"));
    ado::Connection c;
    Public::access_verbindung_oeffnen(c, kopie);
    // The backup began after 200 rows had been counted and the helper only adds rows, so a copy
    // with fewer would have lost committed ones.
    EXPECT_GE(zeilen_lesen(c).size(), 200);
    c.Close();
    ado::pool::releaseIdle();
}

// A shell script in `ordner` named `name`: runs `echt` with the arguments, then `danach`.
void huelle(const QString &ordner, const QString &name, const QString &echt, const QString &danach)
{
    // The exit code of the real program is kept before `danach` runs, so the caller is told that
    // all went well although the result was changed afterwards. `danach` can still use the
    // arguments as $1, $2 and so on.
    QFile f(QDir(ordner).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        QStringLiteral("#!/bin/sh\n'%1' \"$@\"\nr=$?\n%2\nexit $r\n").arg(echt, danach).toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// What the packer or the dump wrote is checked: an archive that fails 7-Zip's own test, or a dump
// without its end, is a failed backup; the archive of the run before stays in place.
TYPED_TEST(Sicherung, UnvollstaendigGeschriebenesIstKeineSicherung)
{
    Feste_uhr uhr(montag);
    einstellen("Check_Dasi_methode", QStringLiteral("2"));
    einstellen("txt_zielpfad", this->ziele.path());
    const QString archiv = this->ziele.filePath(sicherung::datenbankarchiv_7z);
    // A good run first: its archive is what must survive the failures below unchanged.
    this->starten(true);
    ASSERT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    const QByteArray gut = datei_bytes(archiv);

    // Looked up before a wrapper of the same name exists, since the wrapper has to call the real
    // program.
    const QString sieben = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    ASSERT_FALSE(sieben.isEmpty());
    struct Fall
    {
        const char *name;
        bool nur_mariadb;
        QString grund;
    };
    // The dump is written to the folder of the snapshot first, and the message names it there.
    const QString abzug =
        this->arbeit + QStringLiteral("/data/tmp/") + Public::DB_Name + QStringLiteral(".sql");
    const Fall faelle[] = {
        {"Archiv abgeschnitten", false,
         QStringLiteral("Die Prüfung des Archivs ") + archiv
             + QStringLiteral(" schlägt fehl (7zz meldet Fehlercode 2).")},
        {"Abzug abgeschnitten", true,
         QStringLiteral("Der Datenbankabzug ") + abzug
             + QStringLiteral(" ist unvollständig (das Endezeichen von mariadb-dump fehlt).")},
    };
    for (const Fall &f : faelle) {
        if (f.nur_mariadb && !TypeParam::brauchtServer)
            continue;
        SCOPED_TRACE(f.name);
        QTemporaryDir werkzeuge;
        const QByteArray pfad = qgetenv("PATH");
        // The two wrappers take effect in different ways. The one for mariadb-dump is found
        // because its folder is put in front of the search path, with the other programs still
        // reachable behind it. The one for 7zz lies in the program folder and must be preferred to
        // the 7zz in the search path. It cuts the archive after the command `a`, so the test call
        // that follows sees the damage; a 7z archive keeps its directory at the end and is
        // unreadable without it.
        if (f.nur_mariadb) {
            // The real dump, cut after its first lines.
            huelle(werkzeuge.path(), QStringLiteral("mariadb-dump"),
                   QStandardPaths::findExecutable(QStringLiteral("mariadb-dump")),
                   QStringLiteral("for a in \"$@\"; do case \"$a\" in --result-file=*) "
                                  "d=\"${a#--result-file=}\";; esac; done\n"
                                  "head -c 300 \"$d\" > \"$d.x\" && mv \"$d.x\" \"$d\""));
            qputenv("PATH", werkzeuge.path().toLocal8Bit() + ':' + pfad);
        } else {
            // The real 7zz, its archive cut to 200 bytes once written.
            huelle(ini::programFolder(), QStringLiteral("7zz"), sieben,
                   QStringLiteral("[ \"$1\" = a ] && truncate -s 200 \"$2\""));
        }
        this->starten(true);
        // Both changes are undone before the next case. A 7zz wrapper left in the program folder
        // would make the case with the cut dump fail for the wrong reason.
        qputenv("PATH", pfad);
        QFile::remove(QDir(ini::programFolder()).filePath(QStringLiteral("7zz")));

        const QString zeile = QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, ")
            + f.grund + QLatin1Char(')');
        EXPECT_EQ(Datensicherung::Status_Meldung, zeile);
        EXPECT_EQ(sicherung::gemerkter_fehlschlag(), QStringLiteral("21.12.2026: ") + zeile);
        EXPECT_EQ(datei_bytes(archiv), gut);
        // Exactly the one good archive may be there: no partial file, and no old generation
        // either, as nothing new took its place.
        EXPECT_EQ(QDir(this->ziele.path()).entryList(QDir::Files),
                  QStringList {sicherung::datenbankarchiv_7z});
    }
}

// A damaged database gives a damaged copy: quick_check on the copy refuses it, and nothing is left
// at the target. A sound one passes, also with text indexes in the engine's own collation, as
// every program database has them.
TEST(Momentaufnahme, BeschaedigteDatenbankIstKeineSicherung)
{
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("quelle.mdb"));
    const QString ziel = ordner.filePath(QStringLiteral("kopie.mdb"));
    probedatei_anlegen(quelle);
    ado::jet::backupDatabase(quelle, ziel);
    EXPECT_TRUE(QFileInfo(ziel).isFile());
    // Removed so that the listing at the end can show whether the failed copy left a file.
    QFile::remove(ziel);

    probedatei_beschaedigen(quelle);
    // What quick_check says about the damaged source, used as the expected end of the error text.
    // Page damage is carried over into the copy, so both give the same first finding.
    const QString befund = [&] {
        sqlite3 *db = nullptr;
        QString text;
        sqlite3_open_v2(QFile::encodeName(quelle).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Index k_name uses JETTEXT, which plain SQLite does not know; without it the check could
        // stumble over the collation and not report the damage.
        ado::jet::registerJetFunctions(db);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return text;
    }();
    // Makes sure the damage is one that quick_check detects; otherwise the refusal expected below
    // would have no ground.
    ASSERT_NE(befund, QStringLiteral("ok"));
    try {
        ado::jet::backupDatabase(quelle, ziel);
        // Reached when the copy is accepted without an exception, which would otherwise let the
        // test pass in silence.
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.description,
                  QStringLiteral("Die Datenbank '") + quelle
                      + QStringLiteral("' konnte nicht gesichert werden: Die Prüfung der Kopie "
                                       "meldet: ")
                      + befund);
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files),
              QStringList {QStringLiteral("quelle.mdb")});
}

// The permission bits of a file, with the mask 07777 cutting off the bits for the file type. A
// missing file gives 0, which the waiting loop below uses as "not there yet".
mode_t dateimodus(const QString &pfad)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The snapshot holds every row: its partial file is the owner's only from its first byte, whatever
// the umask lets through. Seen while the snapshot waits for a writer's lock, its file already
// there; the finished copy keeps the mode, and nothing else is left.
TEST(Momentaufnahme, TeildateiGehoertVomErstenByteAnNurDemEigentuemer)
{
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("quelle.mdb"));
    const QString ziel = ordner.filePath(QStringLiteral("kopie.mdb"));
    const QString teil = ziel + QStringLiteral(".teil");
    probedatei_anlegen(quelle);
    sqlite3 *schreiber = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(quelle).constData(), &schreiber), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading, so the backup has to wait
    // with its partial file already created. That holds the moment open long enough to look at the
    // mode.
    ASSERT_EQ(sqlite3_exec(schreiber, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With umask 022 an ordinarily created file would get 0644. Finding 0600 therefore shows that
    // the mode was set by the backup and not by the environment.
    const mode_t umask_vorher = ::umask(022);
    QString fehler;
    // The backup blocks until the lock is gone, so it runs in a thread of its own while this one
    // watches and later releases it. The exception is caught inside, because one that leaves a
    // thread's function ends the whole process.
    std::thread kopie([&] {
        try {
            ado::jet::backupDatabase(quelle, ziel);
        } catch (const ado::Error &e) {
            fehler = e.description;
        }
    });
    mode_t waehrenddessen = 0;
    // Looks every 5 ms for the partial file, for at most about 5 seconds, and keeps the first mode
    // it sees.
    for (int i = 0; i < 1000 && waehrenddessen == 0; ++i) {
        waehrenddessen = dateimodus(teil);
        if (waehrenddessen == 0)
            QThread::msleep(5);
    }
    // Has to be read before the rollback: the finished copy not being there yet proves that the
    // mode was seen during the wait.
    const bool wartete = !QFileInfo::exists(ziel);
    sqlite3_exec(schreiber, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(schreiber);
    // `fehler` is written by the thread and may be read only after it has ended. The umask belongs
    // to the whole process, so it too is put back after the join.
    kopie.join();
    ::umask(umask_vorher);

    EXPECT_TRUE(wartete);
    EXPECT_EQ(waehrenddessen, mode_t(0600));
    EXPECT_EQ(fehler, QString());
    EXPECT_EQ(dateimodus(ziel), mode_t(0600));
    EXPECT_EQ(ado::jet::checkDatabase(ziel), QStringList {QStringLiteral("ok")});
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList {QStringLiteral("kopie.mdb"), QStringLiteral("quelle.mdb")}));
}

// A snapshot that fails, at writing its pages or at taking its place, leaves neither its partial
// file nor the journal beside it, also where a cut-off run left both behind, and says why.
TEST(Momentaufnahme, FehlschlagHinterlaesstKeineTeildatei)
{
    const struct
    {
        const char *was;
        bool schreibgrenze; // the process may write files of 64 KiB only
        bool ziel_ist_ordner;
        QString grund; // after the file's path
    } faelle[] = {
        {"Seiten nicht schreibbar", true, false, QStringLiteral("disk I/O error")},
        {"Ziel nicht ersetzbar", false, true,
         QStringLiteral("'%1' kann nicht geschrieben werden.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir ordner;
        const QString quelle = ordner.filePath(QStringLiteral("quelle.mdb"));
        const QString ziel = ordner.filePath(QStringLiteral("kopie.mdb"));
        probedatei_anlegen(quelle);
        // Leftovers as from a run that was cut off, one partial file and one journal. Both have to
        // be gone after the new failure as well.
        for (const char *rest : {".teil", ".teil-journal"}) {
            QFile alt(ziel + QString::fromLatin1(rest));
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("vom abgebrochenen Lauf");
        }
        // A folder with something in it stands where the copy should go, and a file cannot replace
        // it by renaming. This lets the copying succeed and the last step fail.
        if (f.ziel_ist_ordner) {
            ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("kopie.mdb/drin")));
        }
        rlimit grenze_vorher {};
        ::getrlimit(RLIMIT_FSIZE, &grenze_vorher);
        // Exceeding the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, the write just fails and SQLite can report it as a disk I/O error.
        const auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
        if (f.schreibgrenze) {
            // Only the soft limit is lowered, so the process may raise it again without special
            // rights. 64 * 1024 = 65536 bytes is well below the sample file of about 200 000
            // bytes, so the copy breaks off partway.
            rlimit grenze = grenze_vorher;
            grenze.rlim_cur = 64 * 1024;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
        }
        QString fehler;
        try {
            ado::jet::backupDatabase(quelle, ziel);
        } catch (const ado::Error &e) {
            fehler = e.description;
        }
        ::setrlimit(RLIMIT_FSIZE, &grenze_vorher);
        // Limit and signal handling are put back before the checks, since they apply to the whole
        // process and to files written later.
        std::signal(SIGXFSZ, signal_vorher);

        // Only the second reason contains %1, which is replaced by the target path; the first is
        // used as it stands.
        EXPECT_EQ(fehler,
                  QStringLiteral("Die Datenbank '") + quelle
                      + QStringLiteral("' konnte nicht gesichert werden: ")
                      + QString(f.grund).replace(QLatin1String("%1"), ziel));
        // Hidden files are listed too, so a leftover cannot escape notice. The folder in place of
        // the target does not appear, as only files are asked for.
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList {QStringLiteral("quelle.mdb")});
    }
}

// The complete backup holds config.ini and installation.ini as they stand, never the key file of
// the stored passwords (it lies in the program folder, here the work folder too).
TYPED_TEST(SicherungJet, KomplettsicherungHaeltEinstellungenOhneSchluessel)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    const QString programm = ini::programFolder();
    this->schreiben(programm + QStringLiteral("/installation.ini"), "[Installation]\nA=1\n");
    this->schreiben(programm + QStringLiteral("/geheimschluessel.key"), "GEHEIM");
    for (const Werkzeug w : {Werkzeug::SiebenZip, Werkzeug::Kopie}) {
        SCOPED_TRACE(int(w));
        QTemporaryDir ziel, aus;
        const QString ausgepackt = this->komplett_zurueckholen(w, ziel, aus);
        if (w == Werkzeug::SiebenZip) {
            // The settings files are expected by their bare names, so they lie at the top of the
            // archive and not below the work folder's name.
            const QStringList inhalt = archivinhalt(ziel.filePath(sicherung::arbeitsarchiv_7z));
            EXPECT_TRUE(inhalt.contains(QStringLiteral("config.ini")))
                << inhalt.join(u',').toStdString();
            EXPECT_TRUE(inhalt.contains(QStringLiteral("installation.ini")));
        }
        // Nothing writes to config.ini between the run and this line, so the file in the backup
        // and the live one must be equal.
        EXPECT_EQ(lesen_datei(ausgepackt + QStringLiteral("/config.ini")),
                  lesen_datei(ini::configPath()));
        EXPECT_EQ(lesen_datei(ausgepackt + QStringLiteral("/installation.ini")),
                  QStringLiteral("[Installation]\nA=1\n"));
        // Searches all levels including hidden files, as the key file could have come along with
        // the program folder or with the work folder.
        QDirIterator alles(ausgepackt, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (alles.hasNext()) {
            const QString datei = alles.next();
            EXPECT_FALSE(datei.endsWith(QLatin1String("geheimschluessel.key")))
                << datei.toStdString();
        }
    }
}

// A complete backup never holds the database password in clear: an old clear one in config.ini
// is sealed before the settings are packed or copied, and reads back the same. Where it cannot be
// sealed (the key file the database knows is missing here), the backup fails and says why, and no
// settings reach the backup folder.
TYPED_TEST(Sicherung, KomplettsicherungHaeltDasDatenbankkennwortNieKlar)
{
    Feste_uhr uhr(montag);
    QVector<schema::Tabelle> schluessel;
    // Picks the one table for the keys out of the program's whole schema, so that not all tables
    // have to be set up in the test database.
    for (const schema::Tabelle &t : pruef_DB_Mandanten::tabellen())
        if (t.name == QLatin1String("Geheimschluessel"))
            schluessel << t;
    ASSERT_EQ(schluessel.size(), 1);
    ASSERT_TRUE(schema::tabellen_pruefen(schluessel));
    const QString EI = QStringLiteral("Einstellungen");
    const QString klar = QStringLiteral("alt-Kl4r");
    // Reads the stored value from the file on each call, so it shows what a run has changed.
    const auto gespeichert = [&] {
        return ini::readString(ini::configPath(), EI, Public::datenbankpasswort_schluessel);
    };
    for (const Werkzeug w : {Werkzeug::SiebenZip, Werkzeug::Kopie}) {
        SCOPED_TRACE(int(w));
        // Put back in clear before each tool, because the first run already sealed it in the file.
        ASSERT_TRUE(
            ini::writeString(ini::configPath(), EI, Public::datenbankpasswort_schluessel, klar));
        QTemporaryDir ziel, aus;
        const QString zurueck = this->komplett_zurueckholen(w, ziel, aus);
        const QString gesichert = lesen_datei(zurueck + QStringLiteral("/config.ini"));
        EXPECT_TRUE(gesichert.contains(QStringLiteral("txt_passwort=vexa-geheim:1:")))
            << gesichert.toStdString();
        EXPECT_FALSE(gesichert.contains(klar));
        // The live config.ini must be sealed as well, and not just the copy that went into the
        // backup.
        EXPECT_EQ(gesichert, lesen_datei(ini::configPath()));
        // Sealing must not lose the password: decoded with the key file, the stored value gives
        // the old text again.
        EXPECT_EQ(Public::datenbankpasswort_speicher().lesen(gespeichert()).text, klar);
    }

    // Now the database still knows a key whose file is gone. The password is set in clear once
    // more, and the program's own explanation is fetched to build the expected message.
    ASSERT_TRUE(QFile::remove(Public::geheimschluessel_pfad()));
    ASSERT_TRUE(
        ini::writeString(ini::configPath(), EI, Public::datenbankpasswort_schluessel, klar));
    const QString grund = Public::Geheimnisspeicher::programm().schluessel_meldung();
    ASSERT_FALSE(grund.isEmpty());
    for (const Werkzeug w : {Werkzeug::SiebenZip, Werkzeug::Kopie}) {
        SCOPED_TRACE(int(w));
        QTemporaryDir ziel;
        einstellen("txt_zielpfad", ziel.path());
        einstellen("Check_Dasi_methode", QString::number(int(w)));
        this->starten(false);
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, Das "
                                 "Datenbankkennwort steht unverschlüsselt in ")
                      + ini::configPath() + QStringLiteral(" und kann nicht verschlüsselt werden (")
                      + grund + QStringLiteral("). Bitte speichern Sie die Datenquelle neu.)"));
        EXPECT_FALSE(QFileInfo::exists(ziel.filePath(QStringLiteral("config.ini"))));
        EXPECT_FALSE(QFileInfo::exists(ziel.filePath(sicherung::arbeitsarchiv_7z)));
        // The value that could not be sealed stays as it was, so the connection settings are not
        // lost through a failed backup.
        EXPECT_EQ(gespeichert(), klar);
    }
    // A run must not help itself by creating a new key file, which would not match the key the
    // database knows.
    EXPECT_FALSE(QFileInfo::exists(Public::geheimschluessel_pfad()));
}

// The letter templates of the program folder (the example and others named like it) are in the
// complete backup; unpacked into an empty folder (or copied) they come back byte for byte. The
// work folder lies apart from the program folder, as the program sets it up.
TYPED_TEST(SicherungJet, KomplettsicherungHaeltDieBriefvorlagenDesProgrammordners)
{
    Feste_uhr uhr(montag);
    QTemporaryDir arbeitsordner;
    ASSERT_TRUE(arbeitsordner.isValid());
    // With the two folders apart, the templates can reach the backup only through the program
    // folder. Were they the same, copying the work folder would bring them along and hide a gap.
    Hauptfenster::Global_Arbeitspfad = arbeitsordner.path(); // the fixture sets it back
    const QString programm = ini::programFolder();
    using namespace Qt::Literals::StringLiterals;
    // Windows-1252 umlauts, CR LF and a NUL byte, as rich text files may hold them.
    static const char brief[] =
        "{\\rtf1\\ansi Sehr geehrte Damen und Herren,\\par \xe4\xf6\xfc\xdf\r\n}\0x";
    // The length is given explicitly for the first template, because its text contains a NUL byte
    // at which a plain conversion would stop; the -1 takes off the literal's own terminator. The
    // last template is empty and has to come back all the same.
    const std::pair<QString, QByteArray> vorlagen[] = {
        {u"Briefvorlage1.vor"_s, QByteArray(brief, sizeof(brief) - 1)},
        {u"Briefvorlage1.btf"_s, QByteArray("{\\rtf1 Ihre Bestellung\\par}\r\n")},
        {u"Mahnung.vor"_s, QByteArray("{\\rtf1 Zahlungserinnerung \x80 12,50}")},
        {u"Mahnung.btf"_s, QByteArray()},
    };
    for (const auto &[name, inhalt] : vorlagen)
        this->schreiben(programm + u'/' + name, inhalt);
    this->schreiben(programm + u"/geheimschluessel.key"_s, "GEHEIM");
    for (const Werkzeug w : {Werkzeug::SiebenZip, Werkzeug::Kopie}) {
        SCOPED_TRACE(int(w));
        QTemporaryDir ziel, leer;
        const QString zurueck = this->komplett_zurueckholen(w, ziel, leer);
        for (const auto &[name, inhalt] : vorlagen) {
            // Checked before the bytes, since datei_bytes cannot tell a missing file from the
            // empty Mahnung.btf.
            ASSERT_TRUE(QFileInfo(zurueck + u'/' + name).isFile()) << name.toStdString();
            EXPECT_EQ(datei_bytes(zurueck + u'/' + name), inhalt) << name.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(zurueck + u"/geheimschluessel.key"_s));
    }
}

// A failing automatic backup is shown in a message (the window is hidden) and remembered; the
// next good backup clears it.
TYPED_TEST(SicherungJet, AutomatischerFehlschlagWirdGezeigtUndGemerkt)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("0"));
    einstellen("Check_autodasi", QStringLiteral("1"));
    einstellen("Option_dasi_abstand0", QStringLiteral("1"));
    rar_ersatz(ini::programFolder(), 3, QStringLiteral("FEHLER: Datentraeger voll"));
    const QString zeile = QStringLiteral("21.12.2026: Datensicherung NICHT ERFOLGREICH. (09:30:00, "
                                         "rar meldet Fehlercode 3: FEHLER: Datentraeger voll)");
    {
        // The block ends the scripted dialogs before the good run. The automatic run itself has to
        // show the message, with the remembered line in it word for word.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Die letzte Datensicherung ist fehlgeschlagen:\n") + zeile
                + QStringLiteral("\n\nBitte prüfen Sie die Einstellungen der Datensicherung und "
                                 "starten Sie die Sicherung erneut. Dieser Hinweis erscheint bei "
                                 "jedem Programmstart, bis eine Datensicherung gelingt."),
            forms::vbOK, QStringLiteral("Datensicherung fehlgeschlagen"));
        Datensicherung::automatisch_sichern();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    }
    EXPECT_EQ(sicherung::gemerkter_fehlschlag(), zeile);
    rar_ersatz(ini::programFolder(), 0);
    Datensicherung::automatisch_sichern();
    EXPECT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    EXPECT_EQ(sicherung::gemerkter_fehlschlag(), QString());
    // The memory of a failure is a file, and a good run removes it and does not just empty it.
    EXPECT_FALSE(QFileInfo::exists(sicherung::fehlschlag_datei()));
}

// Saving the settings asks for the database tools right; refused (or no check set up), nothing
// is saved and the window stays open. Running a backup asks for no right.
TYPED_TEST(SicherungJet, EinstellungenSpeichernBrauchtDasWerkzeugrecht)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    const QString anderswo = this->ziele.filePath(QStringLiteral("anderswo"));
    const auto gespeichert = [] {
        return ini::readString(ini::configPath(), QStringLiteral("Datensicherung"),
                               QStringLiteral("txt_zielpfad"));
    };
    QStringList gefragt;
    bool recht = false;
    // The first pass leaves the check for the right unset, which must count as a refusal. The
    // second sets one that answers no.
    for (const bool eingerichtet : {false, true}) {
        SCOPED_TRACE(eingerichtet);
        if (eingerichtet)
            Datensicherung::umgebung().recht_pruefen = [&](const QString &r) {
                gefragt << r;
                return recht;
            };
        auto *fenster = forms::instance<Datensicherung>();
        fenster->Show();
        fenster->txt_zielpfad->setText(anderswo);
        fenster->cmd_SPEICHERN_Click();
        EXPECT_EQ(gespeichert(), this->ziele.path());
        EXPECT_TRUE(forms::isInstanceLoaded<Datensicherung>());
        EXPECT_FALSE(QFileInfo::exists(anderswo));
    }
    // One entry from two attempts: without a check set up there was nobody to ask.
    EXPECT_EQ(gefragt, QStringList {QStringLiteral("PW_DB_Tools")});

    // starten loads the settings again and so drops the path typed above. The run goes to the
    // stored folder, and no further question is added.
    this->starten(true);
    EXPECT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    EXPECT_EQ(gefragt.size(), 1);

    // The callback refers to this variable, so the answer changes without setting the callback
    // again. The granted save stores the path and closes the window.
    recht = true;
    auto *fenster = forms::instance<Datensicherung>();
    fenster->txt_zielpfad->setText(anderswo);
    fenster->cmd_SPEICHERN_Click();
    EXPECT_EQ(gespeichert(), anderswo);
    EXPECT_FALSE(forms::isInstanceLoaded<Datensicherung>());
    EXPECT_EQ(gefragt.size(), 2);
}

// The folders the window offers come with the save: leaving the path field or taking the
// weekday folders creates nothing, a refused save neither; the granted save creates them all.
TYPED_TEST(SicherungJet, AbgelehntesSpeichernLegtKeinenOrdnerAn)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    const QString tage[] = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),
                            QStringLiteral("Dienstag"),   QStringLiteral("Mittwoch"),
                            QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                            QStringLiteral("Samstag")};
    bool recht = false;
    Datensicherung::umgebung().recht_pruefen = [&](const QString &) {
        return recht;
    };
    struct Fall
    {
        const char *name;
        bool je_wochentag;
    };
    for (const Fall &f : {Fall {"ein Ordner", false}, Fall {"je Wochentag", true}}) {
        SCOPED_TRACE(f.name);
        const QString haupt =
            this->ziele.filePath(QString::fromLatin1(f.je_wochentag ? "dasi" : "neu"));
        // The folders that the save has to create: the chosen one alone, or seven weekday folders
        // below it.
        QStringList ordner;
        if (f.je_wochentag)
            for (const QString &t : tage)
                ordner << haupt + QLatin1Char('/') + t;
        else
            ordner << haupt;
        // Refused first, then granted with the same paths. The other way round the folders would
        // already exist and the refused pass could show nothing.
        for (const bool gewaehrt : {false, true}) {
            SCOPED_TRACE(gewaehrt);
            recht = gewaehrt;
            auto *fenster = forms::instance<Datensicherung>();
            fenster->Show();
            forms::ScriptedDialogs dialoge;
            // By weekday, the button asks whether to use the standard folders and then for their
            // main folder; both answers are queued before the click. Otherwise the path is typed
            // with real key events, so the field's handlers run as they do for a user.
            if (f.je_wochentag) {
                dialoge.expectMessage(
                    QStringLiteral("Wollen Sie die Standard Verzeichnisse für die individuelle "
                                   "Sicherung jetzt verwenden?"),
                    forms::vbYes);
                dialoge.expectInput(
                    haupt,
                    QStringLiteral("Es wird nun für jeden Tag im vorgegebenen "
                                   "Datensicherungshauptordner ein Unterverzeichnis "
                                   "Montag,Dienstag,Mittwoch,usw. erstellt. Wie soll der "
                                   "Hauptordner lauten?"));
                fenster->Check_Sicherungs_Verz_Wahl(1)->setChecked(true);
                fenster->create_default_dir->click();
            } else {
                fenster->txt_zielpfad->clear();
                fenster->txt_zielpfad->setFocus();
                QTest::keyClicks(fenster->txt_zielpfad, haupt);
                QTest::keyClick(fenster->txt_zielpfad, Qt::Key_Return);
                fenster->txt_zielpfad->clearFocus();
                // Sent by hand as well, because losing the focus triggers it only if the field had
                // it, which a window that is not active may not grant.
                Q_EMIT fenster->txt_zielpfad->editingFinished();
            }
            // Up to here the settings were just changed in the window; a folder found now would
            // have been created before the right was asked for.
            for (const QString &o : ordner)
                EXPECT_FALSE(QFileInfo::exists(o)) << o.toStdString();
            fenster->cmd_SPEICHERN->click();
            EXPECT_TRUE(dialoge.verify());
            // A refused save leaves the window open with its fields, and the next pass works on
            // that same window.
            EXPECT_EQ(forms::isInstanceLoaded<Datensicherung>(), !gewaehrt);
            for (const QString &o : ordner)
                EXPECT_EQ(QFileInfo(o).isDir(), gewaehrt) << o.toStdString();
        }
    }
}

// Identifies the file behind a path. If a run moved the database aside and put a copy in its
// place, the path would be the same but the inode would differ. A missing file gives 0.
ino_t inode(const QString &pfad)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_ino : 0;
}

// A backup into a folder of the live data is refused before anything is written: the live
// database keeps its file (same inode, same bytes), and the connection open during the run goes
// on writing. A row another connection wrote just before a good run is in its copy.
TYPED_TEST(SicherungJet, ZielBeiDenLaufendenDatenIstAbgelehnt)
{
    Feste_uhr uhr(montag);
    const QString db_ordner = QFileInfo(Public::DB_Pfad).absolutePath();
    const QString link = this->ziele.filePath(QStringLiteral("link"));
    // A second way to the database folder, so the refusal has to look at the real folder and not
    // compare path texts.
    ASSERT_TRUE(QFile::link(db_ordner, link));
    struct Fall
    {
        const char *name;
        QString ziel;
    };
    // The last target does not exist yet, so a comparison that needs existing folders would miss
    // it. It must not have been created by the refused run either.
    const Fall faelle[] = {
        {"Ordner der Datenbank", db_ordner},
        {"derselbe über einen Link", link + QLatin1Char('/')},
        {"Programmordner", ini::programFolder()},
        {"Ordner der Momentaufnahme", this->arbeit + QStringLiteral("/data/tmp")},
        {"darin", this->arbeit + QStringLiteral("/data/tmp/neu")},
    };
    // Stays open across all runs, as a workstation at work would have it.
    ado::Connection offen;
    Public::access_verbindung_oeffnen(offen, Public::DB_Pfad);
    for (const Fall &f : faelle)
        for (const Werkzeug w : {Werkzeug::Kopie, Werkzeug::SiebenZip}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(int(w)));
            einstellen("Check_Dasi_methode", QString::number(int(w)));
            einstellen("txt_zielpfad", f.ziel);
            const ino_t vorher = inode(Public::DB_Pfad);
            // Taken afresh in each pass, because the row inserted at the end of the pass before
            // has changed the file.
            const QByteArray bytes = datei_bytes(Public::DB_Pfad);
            this->starten(false);
            // The message repeats the folder as it was entered, for the link with its trailing
            // slash, and not the folder it leads to.
            EXPECT_EQ(Datensicherung::Status_Meldung,
                      QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, Das "
                                     "Sicherungsverzeichnis ")
                          + f.ziel
                          + QStringLiteral(" ist ein Ordner der laufenden Datenbank oder des "
                                           "Programms. Bitte ein eigenes Verzeichnis für die "
                                           "Datensicherung wählen.)"));
            EXPECT_EQ(inode(Public::DB_Pfad), vorher);
            EXPECT_EQ(datei_bytes(Public::DB_Pfad), bytes);
            EXPECT_EQ(QDir(db_ordner).entryList({QStringLiteral("*.old")}, QDir::Files),
                      QStringList());
            EXPECT_FALSE(QFileInfo::exists(this->arbeit + QStringLiteral("/data/tmp/neu")));
            // Shows that the open connection still writes to the live file. It adds one row per
            // pass, 5 targets times 2 tools, 10 rows in all.
            offen.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('weiter')"));
        }

    // Written immediately before the good run and through another connection, so the copy has it
    // only if the snapshot sees the latest commit.
    offen.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('zuletzt')"));
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    einstellen("txt_zielpfad", this->ziele.filePath(QStringLiteral("gut")));
    this->starten(true);
    ASSERT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    const QString kopie = this->ziele.filePath(QStringLiteral("gut/daten001.mdb"));
    EXPECT_EQ(integritaet(kopie), QStringLiteral("ok"));
    ado::Connection c;
    Public::access_verbindung_oeffnen(c, kopie);
    EXPECT_EQ(zeilen_lesen(c), this->quellzeilen());
    // The expected ID of the last row: 3 from the fixture, 2 * 5 from the refused runs and 1 for
    // this row give 14, so the row begins with "14|zuletzt|".
    const QString letzte =
        QString::number(3 + 2 * std::size(faelle) + 1) + QStringLiteral("|zuletzt|");
    EXPECT_TRUE(zeilen_lesen(c).last().startsWith(letzte))
        << zeilen_lesen(c).join(u',').toStdString();
    c.Close();
    offen.Close();
    ado::pool::releaseIdle();
}

// A run with changed, unsaved settings goes where saving them would need the database tools
// right: it asks for that right, and refused, nothing runs. The settings as loaded ask nothing.
TYPED_TEST(SicherungJet, LaufMitUngespeichertenEinstellungenBrauchtDasWerkzeugrecht)
{
    Feste_uhr uhr(montag);
    einstellen("txt_zielpfad", this->ziele.path());
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    const QString anderswo = this->ziele.filePath(QStringLiteral("anderswo"));
    QStringList gefragt;
    bool recht = false;
    Datensicherung::umgebung().recht_pruefen = [&](const QString &r) {
        gefragt << r;
        return recht;
    };
    // Here the settings in the window equal those in the file, so the run must go through without
    // the right being asked for.
    this->starten(true);
    EXPECT_EQ(Datensicherung::Status_Meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
    EXPECT_EQ(gefragt, QStringList());

    auto *fenster = forms::instance<Datensicherung>();
    for (const bool darf : {false, true}) {
        SCOPED_TRACE(darf);
        recht = darf;
        // Cleared because a refused run writes no status line; without this the "beendet" of the
        // run before would still stand there.
        Datensicherung::Status_Meldung.clear();
        fenster->txt_zielpfad->setText(anderswo);
        // Clicks directly and does not use starten, which would load the stored path again and
        // undo the change.
        fenster->cmd_start_dasi_Click();
        EXPECT_EQ(QFileInfo::exists(anderswo + QStringLiteral("/daten001.mdb")), darf);
        EXPECT_EQ(Datensicherung::Status_Meldung,
                  darf ? QStringLiteral("Datensicherung beendet. (09:30:00)") : QString());
    }
    // Asked once for each of the two attempts: the granted run does not save, so the settings
    // remained unsaved and needed the right again.
    EXPECT_EQ(gefragt, QStringList(2, QStringLiteral("PW_DB_Tools")));
}

// The dump connects as the program's own sessions do: with the TLS setting on, the server's
// certificate (for 127.0.0.1, from the test's own authority) is checked, so a server reached
// under another name is refused; with the right name the dump is made.
TYPED_TEST(Sicherung, AbzugPrueftDasZertifikatWieDieVerbindung)
{
    if constexpr (!TypeParam::brauchtServer)
        GTEST_SKIP() << "nur MariaDB";
    Feste_uhr uhr(montag);
    einstellen("Check_Dasi_methode", QStringLiteral("1"));
    einstellen("txt_zielpfad", this->ziele.path());
    const QString ca = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
    ASSERT_FALSE(ca.isEmpty()) << "VEXA_TEST_MARIADB_CA fehlt: tools/mariadb-test.sh";
    const QString server = Public::DB_Server;
    // The certificate is made out for this address. Under any other name the cases below would
    // have the wrong expectations.
    ASSERT_EQ(server, QStringLiteral("127.0.0.1"));
    // Puts the connection settings back in its destructor, so this also happens when an ASSERT
    // leaves the test early. They are static, and later steps and tests connect with them.
    struct Zuruecksetzen
    {
        QString server;
        ~Zuruecksetzen()
        {
            Public::DB_Server = server;
            Public::DB_TLS_Pruefen = false;
            Public::DB_TLS_CA.clear();
        }
    } zuruecksetzen {server};
    // "localhost" reaches the same server under a name the certificate does not cover. Case 3
    // names an authority without switching the check on, and that alone must make the name count.
    // Case 4 checks against the system's certificates, which do not know the test's authority, so
    // it fails although the name is right.
    const struct
    {
        const char *was;
        bool pruefen;
        QString ca, name;
        bool gelingt;
    } faelle[] = {
        {"ungeprüft, anderer Name", false, {}, QStringLiteral("localhost"), true},
        {"geprüft, anderer Name", true, ca, QStringLiteral("localhost"), false},
        {"nur die Stelle, anderer Name", false, ca, QStringLiteral("localhost"), false},
        {"geprüft, Systemzertifikate", true, {}, server, false},
        {"geprüft, richtiger Name", true, ca, server, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        Public::DB_TLS_Pruefen = f.pruefen;
        Public::DB_TLS_CA = f.ca;
        Public::DB_Server = f.name;
        this->starten(true);
        const QString meldung = Datensicherung::Status_Meldung;
        if (f.gelingt) {
            EXPECT_EQ(meldung, QStringLiteral("Datensicherung beendet. (09:30:00)"));
        } else {
            EXPECT_TRUE(meldung.startsWith(QLatin1String(
                "Datensicherung NICHT ERFOLGREICH. (09:30:00, mariadb-dump meldet Fehlercode 2: ")))
                << meldung.toStdString();
            // Ensures that the dump failed because of the certificate and not for some other
            // reason with the same code 2. The wording depends on the TLS library, so either word
            // will do, in any case of letters.
            EXPECT_TRUE(meldung.contains(QLatin1String("certificate"), Qt::CaseInsensitive)
                        || meldung.contains(QLatin1String("SSL"), Qt::CaseInsensitive))
                << meldung.toStdString();
        }
    }
}

// Complete backups hold every row and the settings: every file they write is the owner's only,
// and none holds the database password in clear.
TYPED_TEST(Sicherung, SicherungGehoertNurDemEigentuemer)
{
    Feste_uhr uhr(montag);
    // The permission bits of group and others together. A file belongs to the owner alone when
    // none of them is set, whatever the owner's own bits are.
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    for (const Werkzeug w : {Werkzeug::SiebenZip, Werkzeug::Kopie}) {
        SCOPED_TRACE(int(w));
        QTemporaryDir ziel;
        einstellen("txt_zielpfad", ziel.path());
        einstellen("Check_Dasi_methode", QString::number(int(w)));
        this->starten(false);
        ASSERT_EQ(Datensicherung::Status_Meldung,
                  QStringLiteral("Datensicherung beendet. (09:30:00)"));
        // Includes subfolders and hidden files, since a copied backup spreads over many files
        // while 7-Zip leaves a few archives.
        QDirIterator alles(ziel.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int dateien = 0;
        while (alles.hasNext()) {
            const QString datei = alles.next();
            ++dateien;
            EXPECT_EQ(QFileInfo(datei).permissions() & fremde, QFileDevice::Permissions())
                << datei.toStdString();
        }
        // Without a single file the loop would have checked nothing and the test would pass on an
        // empty target.
        EXPECT_GT(dateien, 0);
    }
}

} // namespace datensicherung_test
