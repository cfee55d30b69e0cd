/*
 * Reads, writes and deletes keys of INI files in a temporary folder and compares the results byte
 * for byte. Most tests put raw bytes into config.ini, call one ini function and check the file or
 * a value read back, so layout, line ends, file rights and leftover files are covered along with
 * the values. Names and values are handed over as Unicode, while the file holds a single-byte code
 * page in which the euro sign is 0x80. The batch collects values and writes them in one commit,
 * and the snapshot must answer like single reads. A separate fixture covers the environment
 * variable that moves the program folder and with it the path of config.ini.
 */
#include "platform/ini/ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

class IniFile : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Replaces the whole file with exactly these bytes. A failed assertion leaves only this
    // helper; the calling test is marked as failed but runs on.
    void put(const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The marker keeps a missing file apart from an empty one, which a plain empty array could not
    // do.
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    // Must stay below dir, because members are initialised in the order of their declaration and
    // this one asks dir for its path.
    QString path = dir.filePath(QStringLiteral("config.ini"));
};

namespace {

// A settings file with the odd lines that real files carry.
const QByteArray sampleIni = "; Kommentar\r\n"
                             "vor=jeder Sektion\r\n"
                             "[Einstellungen]\r\n"
                             "DEBUG=1\r\n"
                             "  Option_Anbindung  =  MDB  \r\n"
                             "debug=2\r\n"
                             "Quoted=\"  a b  \"\r\n"
                             "Single='x'\r\n"
                             "Half=\"abc\r\n"
                             "Mixed=\"abc'\r\n"
                             "OnlyQuote=\"\r\n"
                             "Empty=\r\n"
                             "Eq=a=b\r\n"
                             "; auskommentiert=1\r\n"
                             "Zeile ohne Gleichheitszeichen\r\n"
                             "txt_w\xE4hrung_name=Euro \x80\r\n"
                             "  [ Kasse ]  \r\n"
                             "Drucker=TM-88\n"
                             "[EINSTELLUNGEN]\r\n"
                             "Spaet=1\r\n"
                             "[Gr\xF6\xDF"
                             "e]\r\n"
                             "Wert=7\r\n";

} // namespace

TEST_F(IniFile, ReadsByTheProfileRules)
{
    // In sampleIni the literal is broken after \xDF because a hex escape swallows every hex digit
    // behind it, and the next letter, e, is one.
    put(sampleIni);
    // Quotes are taken off only as a matching pair around the value: "  a b  " keeps its inner
    // blanks and 'x' gives x. "abc without an end, "abc' with two kinds and a lone quote stay as
    // they are.
    struct Case
    {
        // Matched without regard to case or outer blanks, and the blanks inside the brackets of "[
        // Kasse ]" do not count either. GRÖßE finds Größe but GRÖSSE does not, so ß is not widened
        // to two letters. The empty name does not reach the line above the first section.
        const char *section;
        // A line starting with a semicolon is no key, even when it contains an equals sign. The
        // value starts after the first equals sign, so Eq gives a=b.
        const char *key;
        // An empty text stands both for a key with no value and for one that is not found, as
        // these calls pass no default.
        const char *expected;
    } cases[] = {
        {"Einstellungen", "DEBUG", "1"},
        {"einstellungen", "debug", "1"}, // first key wins, case ignored
        {" Einstellungen ", " Option_Anbindung ", "MDB"},
        {"Einstellungen", "Quoted", "  a b  "},
        {"Einstellungen", "Single", "x"},
        {"Einstellungen", "Half", "\"abc"},
        {"Einstellungen", "Mixed", "\"abc'"},
        {"Einstellungen", "OnlyQuote", "\""},
        {"Einstellungen", "Empty", ""},
        {"Einstellungen", "Eq", "a=b"},
        {"Einstellungen", "; auskommentiert", ""},
        {"Einstellungen", "TXT_WÄHRUNG_NAME", "Euro €"},
        {"Einstellungen", "Spaet", ""}, // only the first matching section counts
        {"Einstellungen", "Drucker", ""},
        {"Kasse", "drucker", "TM-88"},
        {"GRÖßE", "wert", "7"},
        {"GRÖSSE", "wert", ""},
        {"", "vor", ""},
        {"Fehlt", "DEBUG", ""},
        {"Einstellungen", "Fehlt", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << " / " << c.key);
        // The table is UTF-8 and the file is not, so the umlaut rows also test the conversion from
        // the code page.
        EXPECT_EQ(ini::readString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(IniFile, MissingFileSectionOrKeyGivesTheDefault)
{
    // The file does not exist yet; reading it is no error and gives the default.
    EXPECT_EQ(ini::readString(path, "A", "k"), "");
    EXPECT_EQ(ini::readString(path, "A", "k", "vorgabe"), "vorgabe");
    put("[A]\r\nk=\r\n");
    EXPECT_EQ(ini::readString(path, "A", "k", "vorgabe"), ""); // present but empty
    EXPECT_EQ(ini::readString(path, "A", "x", "vorgabe"), "vorgabe");
    EXPECT_EQ(ini::readString(path, "B", "k", "vorgabe"), "vorgabe");
}

TEST_F(IniFile, LongValuesReadBackCutTo199Characters)
{
    const QString longValue(250, QLatin1Char('x'));
    // The quotes must come off before the cut. Cutting first would leave the opening quote and 198
    // letters, with no closing quote to pair it with.
    put("[A]\r\nk=\"" + longValue.toLatin1() + "\"\r\n");
    EXPECT_EQ(ini::readString(path, "A", "k"), longValue.left(199));
    ASSERT_TRUE(ini::writeString(path, "A", "k", longValue));
    EXPECT_EQ(bytes(), "[A]\r\nk=" + longValue.toLatin1() + "\r\n"); // stored whole
    EXPECT_EQ(ini::readString(path, "A", "k"), longValue.left(199));
    // The cut also applies to a default that is handed back, here from 250 to 199 characters.
    EXPECT_EQ(ini::readString(path, "A", "x", longValue).size(), 199);
}

TEST_F(IniFile, WritesChangeOnlyTheirOwnLine)
{
    struct Case
    {
        const char *name;
        // Kept apart from an empty array, since a missing file and an empty one are different
        // starting points, though both end up with the same content.
        std::optional<QByteArray> before; // nullopt: no file
        const char *section;
        // An existing line keeps the file's own spelling: writing k over "K = old" gives K=neu.
        // The blanks around the equals sign go, even when the value stays the same.
        const char *key;
        // A CR LF pair counts as one break, so a\r\nb\nc\rd turns into a b c d. Characters the
        // code page lacks become question marks: Łódź is stored as ?, the byte F3, d and ?.
        const char *value;
        // The whole file is compared, so a change to a neighbouring line, blank line or line end
        // also fails. A new key goes behind the last line of its section that is not blank, and a
        // missing line end is added first.
        QByteArray after;
    } cases[] = {
        {"replace keeps every other byte",
         "; c\r\n[A]\r\nx=1\r\n  odd line  \r\nK = old \r\ny=2\n[B]\r\nk=b\r\n", "a", "k", "neu",
         "; c\r\n[A]\r\nx=1\r\n  odd line  \r\nK=neu\r\ny=2\n[B]\r\nk=b\r\n"},
        {"new key after the section's last non-blank line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A",
         "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key after a comment", "[A]\r\nx=1\r\n; Ende\r\n\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\n; Ende\r\nz=3\r\n\r\n"},
        {"new key in an empty section", "[A]\r\n\r\n\r\n[B]\r\n", "A", "k", "v",
         "[A]\r\nk=v\r\n\r\n\r\n[B]\r\n"},
        {"new key after a last line without line end", "[A]\r\nx=1", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n"},
        {"new section at the end", "[A]\r\nx=1\r\n", "Neu", "k", "v",
         "[A]\r\nx=1\r\n[Neu]\r\nk=v\r\n"},
        {"new section after a last line without line end", "[A]\r\nx=1", "Neu", "k", "v",
         "[A]\r\nx=1\r\n[Neu]\r\nk=v\r\n"},
        {"missing file is created", std::nullopt, "Neu", "k", "v", "[Neu]\r\nk=v\r\n"},
        {"empty file", QByteArray(""), "Neu", "k", "v", "[Neu]\r\nk=v\r\n"},
        {"umlaut key matched without case, euro as 0x80",
         "[einstellungen]\r\nTXT_W\xC4HRUNG_NAME=EUR\r\n", "Einstellungen", "txt_währung_name", "€",
         "[einstellungen]\r\nTXT_W\xC4HRUNG_NAME=\x80\r\n"},
        {"new umlaut key stored in the code page", "[A]\r\n", "A", "Größe", "äöü",
         "[A]\r\nGr\xF6\xDF"
         "e=\xE4\xF6\xFC\r\n"},
        {"line breaks in the value become blanks", "[A]\r\nk=1\r\n", "A", "k", "a\r\nb\nc\rd",
         "[A]\r\nk=a b c d\r\n"},
        {"first matching section gets the new key", "[A]\r\nx=1\r\n[a]\r\ny=2\r\n", "A", "y", "3",
         "[A]\r\nx=1\r\ny=3\r\n[a]\r\ny=2\r\n"},
        {"first matching key is replaced", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "3",
         "[A]\r\nk=3\r\nK=2\r\n"},
        {"names are trimmed", "[A]\r\nx=1\r\n", " A ", " x ", "5", "[A]\r\nx=5\r\n"},
        {"empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
        {"character outside the code page", "[A]\r\n", "A", "k", "Łódź",
         "[A]\r\nk=?\xF3"
         "d?\r\n"},
        {"the line end of the replaced line is kept", "[A]\nk=1\ny=2", "A", "k", "2",
         "[A]\nk=2\ny=2"},
        {"value unchanged", "[A]\r\nk = 1\r\n", "A", "k", "1", "[A]\r\nk=1\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the case without a file, which would otherwise find the result of the case
        // before it.
        QFile::remove(path);
        if (c.before)
            put(*c.before);
        ASSERT_TRUE(ini::writeString(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     QString::fromUtf8(c.value)));
        EXPECT_EQ(bytes(), c.after);
    }
}

TEST_F(IniFile, ValueWithLineBreaksCannotInjectKeys)
{
    put("[A]\r\n");
    // Written as it stands, this value would make three lines: the key k, a second key DB_PFAD and
    // a section B. With blanks for the breaks it stays one line.
    ASSERT_TRUE(ini::writeString(path, "A", "k", "x\r\nDB_PFAD=/tmp/evil\r\n[B]"));
    EXPECT_EQ(ini::readString(path, "A", "DB_PFAD"), "");
    EXPECT_EQ(ini::sections(path), QStringList {"A"});
    // Reading splits at the first equals sign, so the one inside the value survives.
    EXPECT_EQ(ini::readString(path, "A", "k"), "x DB_PFAD=/tmp/evil [B]");
}

TEST_F(IniFile, WrittenValuesReadBackUnchanged)
{
    const QString values[] = {"1",   "",    "Größe €", "  blanks kept inside  ",
                              "a=b", "'x'", "C:\\Pfad"};
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_TRUE(ini::writeString(path, "Programmeinstellungen", "Wert", v));
        // Writing adds no quotes, so reading applies its usual rules to the stored text: outer
        // blanks are lost and the pair around 'x' is taken for quoting. The other values come back
        // as they were.
        const QString expected = (v == "'x'") ? QString("x") : v.trimmed();
        EXPECT_EQ(ini::readString(path, "PROGRAMMEINSTELLUNGEN", "wert"), expected);
    }
}

TEST_F(IniFile, RefusesNamesThatCannotStandInTheFile)
{
    put(sampleIni);
    // Each of these names would be read back as something else. "a=b" would split into key a and
    // value b=v, "[B]" would look like a section, ";k" like a comment, and a line break would
    // start a new line. The name of two blanks is empty once trimmed.
    const std::pair<const char *, const char *> names[] = {
        {"", "k"},    {"  ", "k"},   {"A\r\nB", "k"}, {"A", ""},
        {"A", "a=b"}, {"A", "a\nb"}, {"A", "[B]"},    {"A", ";k"},
    };
    for (const auto &[section, key] : names) {
        SCOPED_TRACE(testing::Message() << section << " / " << key);
        EXPECT_FALSE(ini::writeString(path, section, key, "v"));
    }
    // A refusal must come before any writing, so the file is still identical after all eight
    // attempts.
    EXPECT_EQ(bytes(), sampleIni);
}

TEST_F(IniFile, FailedWriteLeavesNothingBehind)
{
    // The folder does not exist, and a write must not create it.
    const QString inMissingFolder = dir.filePath("fehlt/config.ini");
    EXPECT_FALSE(ini::writeString(inMissingFolder, "A", "k", "v"));
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    put("[A]\r\nk=1\r\n");
    ASSERT_TRUE(ini::writeString(path, "A", "k", "2"));
    ASSERT_TRUE(ini::writeString(path, "B", "k", "3"));
    // Written through a temporary file and a rename: no leftovers next to the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"config.ini"});
}

TEST_F(IniFile, DeletesOneKeyLine)
{
    put("; c\r\n[A]\r\nk=1\r\nx=2\r\nK=3\r\n[B]\r\nk=4\r\n");
    // Only the first match goes, found without regard to case: K removes the line k=1, and K=3
    // stays. The k in section B is not touched.
    ASSERT_TRUE(ini::deleteKey(path, "a", "K"));
    EXPECT_EQ(bytes(), "; c\r\n[A]\r\nx=2\r\nK=3\r\n[B]\r\nk=4\r\n");
    EXPECT_EQ(ini::readString(path, "A", "k"), "3"); // the next one now comes first
    // Deleting something that is not there counts as success and leaves the bytes alone.
    EXPECT_TRUE(ini::deleteKey(path, "A", "fehlt"));
    EXPECT_TRUE(ini::deleteKey(path, "Fehlt", "k"));
    EXPECT_EQ(bytes(), "; c\r\n[A]\r\nx=2\r\nK=3\r\n[B]\r\nk=4\r\n");
    QFile::remove(path);
    // A missing file is likewise a success, and it must not be created by the attempt.
    EXPECT_TRUE(ini::deleteKey(path, "A", "k"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFile, ListsSectionsAndKeys)
{
    put(sampleIni);
    // The second section, [EINSTELLUNGEN], differs only in case and is therefore not listed again.
    // The first spelling is the one reported.
    EXPECT_EQ(ini::sections(path), QStringList({"Einstellungen", "Kasse", "Größe"}));
    // Keys come in file order and in the spelling of their first line. The repeated debug, the
    // comment and the line without an equals sign are left out, as is Spaet from the later section
    // of the same name.
    EXPECT_EQ(ini::keys(path, "einstellungen"),
              QStringList({"DEBUG", "Option_Anbindung", "Quoted", "Single", "Half", "Mixed",
                           "OnlyQuote", "Empty", "Eq", "txt_währung_name"}));
    EXPECT_EQ(ini::keys(path, "Fehlt"), QStringList());
    EXPECT_EQ(ini::sections(dir.filePath("fehlt.ini")), QStringList());
}

namespace {

// The mask drops the file type and keeps the permission bits, so the result compares directly with
// values like 0600. A failed stat gives -1, which matches no expected mode.
int fileMode(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// The MariaDB password must stand in clear in config.ini to connect: while the file holds a
// password, only its owner may read it. Other files keep their rights.
TEST_F(IniFile, AFileHoldingAPasswordIsReadableByItsOwnerOnly)
{
    // What counts is the content after the change, not the key being written: setting or deleting
    // DEBUG tightens the file too while a password stands in it, in whichever section. An empty
    // password, also one written as "", does not count, so those files keep 0644.
    struct Case
    {
        const char *content; // nullptr: no file yet
        // Not used when content is null. Where a password remains, the expected mode is this one
        // masked with 0600: 0664 gives 0600, and 0400 stays 0400.
        int mode; // of the existing file
        const char *key;
        const char *value; // nullptr: the key is deleted
        int expected;
    } const cases[] = {
        {nullptr, 0, "txt_passwort", "geheim", 0600},
        {"[Einstellungen]\r\nDEBUG=1\r\n", 0644, "DEBUG", "2", 0644},
        {"[Einstellungen]\r\nDEBUG=1\r\n", 0644, "txt_passwort", "geheim", 0600},
        {"[Einstellungen]\r\ntxt_passwort=alt\r\n", 0664, "DEBUG", "1", 0600},
        {"[Installation]\r\nSupport_Mail_Passwort=\"x\"\r\n", 0755, "DEBUG", "1", 0600},
        {"[Einstellungen]\r\ntxt_passwort=alt\r\nDEBUG=1\r\n", 0644, "DEBUG", nullptr, 0600},
        {"[Einstellungen]\r\ntxt_passwort=alt\r\n", 0644, "txt_passwort", "", 0644},
        {"[Einstellungen]\r\ntxt_passwort=\"\"\r\n", 0644, "DEBUG", "1", 0644},
        {"[Einstellungen]\r\nDEBUG=1\r\n", 0600, "txt_passwort", "geheim", 0600},
        // Stricter owner rights stay (only root can write such a file).
        {"[Einstellungen]\r\ntxt_passwort=alt\r\n", 0400, "txt_passwort", "neu", 0400},
    };
    for (const Case &c : cases) {
        // Removing comes first because opening an existing file for writing keeps its mode, and a
        // file left at 0400 could refuse the next put.
        QFile::remove(path);
        if (c.content) {
            put(c.content);
            // Set explicitly, as the mode of a newly created file depends on the umask of the
            // process.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.mode)), 0);
            if (c.mode == 0400 && ::geteuid() != 0)
                continue;
        }
        const bool written = c.value
            ? ini::writeString(path, "Einstellungen", c.key, QString::fromUtf8(c.value))
            : ini::deleteKey(path, "Einstellungen", c.key);
        ASSERT_TRUE(written) << c.key;
        EXPECT_EQ(fileMode(path), c.expected)
            << (c.content ? c.content : "(neu)") << " " << c.key << " " << std::oct << c.mode;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"config.ini"})
            << "no temporary file is left";
    }
}

// The environment belongs to the whole process, so a change made here would reach later tests. The
// fixture notes the variable before the body runs and puts it back afterwards, even when an
// assertion ended the body early.
class ProgramFolder : public testing::Test
{
protected:
    void TearDown() override
    {
        if (saved)
            qputenv("VEXA_PROGRAMMORDNER", *saved);
        else
            qunsetenv("VEXA_PROGRAMMORDNER");
    }

    // Empty optional means the variable was not set, which differs from set to an empty text.
    // TearDown needs the difference to choose between restoring and removing.
    std::optional<QByteArray> saved = qEnvironmentVariableIsSet("VEXA_PROGRAMMORDNER")
        ? std::optional(qgetenv("VEXA_PROGRAMMORDNER"))
        : std::nullopt;
};

TEST_F(ProgramFolder, IsTheExecutablesFolderUnlessOverridden)
{
    // The test run itself may have set the variable, so the default can be checked only after
    // removing it.
    qunsetenv("VEXA_PROGRAMMORDNER");
    EXPECT_EQ(ini::programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ini::configPath(), QCoreApplication::applicationDirPath() + "/config.ini");

    qputenv("VEXA_PROGRAMMORDNER", "/opt/vexa");
    EXPECT_EQ(ini::programFolder(), "/opt/vexa");
    EXPECT_EQ(ini::configPath(), "/opt/vexa/config.ini");

    // A slash at the end must not be doubled in the path. The root folder is the extreme case: it
    // gives /config.ini.
    qputenv("VEXA_PROGRAMMORDNER", "/opt/vexa/");
    EXPECT_EQ(ini::configPath(), "/opt/vexa/config.ini");

    qputenv("VEXA_PROGRAMMORDNER", "/");
    EXPECT_EQ(ini::configPath(), "/config.ini");

    // Set but empty counts as not set; otherwise the path would be /config.ini or relative.
    qputenv("VEXA_PROGRAMMORDNER", "");
    EXPECT_EQ(ini::programFolder(), QCoreApplication::applicationDirPath());
}

TEST_F(ProgramFolder, ConfigPathReachesTheOverriddenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("VEXA_PROGRAMMORDNER", dir.path().toLocal8Bit());
    // Writes through configPath and then reads through the folder's own path, which proves that
    // both name the same file.
    ASSERT_TRUE(ini::writeString(ini::configPath(), "Programmeinstellungen", "DB_PFAD", "x.mdb"));
    EXPECT_TRUE(QFile::exists(dir.filePath("config.ini")));
    EXPECT_EQ(ini::readString(dir.filePath("config.ini"), "programmeinstellungen", "db_pfad"),
              "x.mdb");
}

TEST_F(IniFile, BatchWritesEverythingInOneReplacementByTheProfileRules)
{
    put("[Kasse]\r\nDrucker=alt\r\n\r\n[Datareport_Rechnung_001]\r\nKopf_Freitext01=x\r\n");
    ini::Batch batch(path);
    // Differs in case from the file, whose spelling Drucker must survive in the final text.
    ASSERT_TRUE(batch.set("kasse", "DRUCKER", "neu"));
    ASSERT_TRUE(batch.set("Kasse", "Port", "3"));
    ASSERT_TRUE(batch.set("DataReport_Rechnung_001", "Kopf_Freitext01", "Zeile\r\nzwei"));
    ASSERT_TRUE(batch.set("Neu", "a", "1"));
    // A refused name does not spoil the batch: the four values set before it are still committed.
    EXPECT_FALSE(batch.set("Kasse", "a=b", "1"));
    // Pending values are seen before the commit; the file is still the old one.
    EXPECT_EQ(batch.value("KASSE", "drucker"), "neu");
    EXPECT_EQ(batch.value("Kasse", "fehlt"), "");
    EXPECT_EQ(ini::readString(path, "Kasse", "Drucker"), "alt");
    // A key written by someone else meanwhile survives the commit.
    ASSERT_TRUE(ini::writeString(path, "Andere", "k", "v"));

    ASSERT_TRUE(batch.commit());
    EXPECT_TRUE(batch.error().isEmpty());
    EXPECT_TRUE(batch.isEmpty());
    // Andere stands before Neu because it was already in the file when the commit appended its new
    // section. Port follows Drucker, ahead of the blank line.
    EXPECT_EQ(bytes(),
              "[Kasse]\r\nDrucker=neu\r\nPort=3\r\n\r\n[Datareport_Rechnung_001]\r\n"
              "Kopf_Freitext01=Zeile zwei\r\n[Andere]\r\nk=v\r\n[Neu]\r\na=1\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"config.ini"});
}

TEST_F(IniFile, FailedBatchLeavesTheFileWholeAndSaysWhy)
{
    const QString inMissingFolder = dir.filePath("fehlt/config.ini");
    ini::Batch batch(inMissingFolder);
    ASSERT_TRUE(batch.set("A", "k", "v"));
    EXPECT_FALSE(batch.commit());
    // Only the start is compared, since the reason behind the colon depends on the system.
    EXPECT_TRUE(batch.error().startsWith("Die Datei " + inMissingFolder
                                         + " kann nicht geschrieben werden: "))
        << batch.error().toStdString();
    // A failed commit keeps the pending values, while a successful one empties the batch.
    EXPECT_FALSE(batch.isEmpty());
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

TEST_F(IniFile, SnapshotReadsLikeReadString)
{
    put(sampleIni);
    const ini::Snapshot snapshot(path);
    // The first entry names std::pair so that the list has an element type; the others convert to
    // it.
    for (const auto &[section, key] : {std::pair {"Einstellungen", "DEBUG"},
                                       {"einstellungen", "option_anbindung"},
                                       {"Einstellungen", "Quoted"},
                                       {"Einstellungen", "Single"},
                                       {"Einstellungen", "Half"},
                                       {"Einstellungen", "Eq"},
                                       {"Einstellungen", "Spaet"},
                                       {"Kasse", "Drucker"},
                                       {"Einstellungen", "txt_w\u00e4hrung_name"},
                                       {"GR\u00d6\u00dfE", "Wert"},
                                       {"Fehlt", "x"},
                                       {"Einstellungen", "fehlt"}}) {
        SCOPED_TRACE(std::string(section) + " / " + key);
        // Compares the two ways of reading with each other. The values themselves are pinned down
        // by ReadsByTheProfileRules on the same sample.
        EXPECT_EQ(snapshot.value(QString::fromUtf8(section), QString::fromUtf8(key)),
                  ini::readString(path, QString::fromUtf8(section), QString::fromUtf8(key)));
    }
    EXPECT_EQ(ini::Snapshot(dir.filePath("fehlt.ini")).value("A", "b"), "");
}
