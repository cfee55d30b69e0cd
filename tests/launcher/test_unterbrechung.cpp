#include "launcher/dateien.h"
#include "launcher/journal.h"
#include "tests/launcher/installation.h"

#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <memory>

using neulader::Aktualisierung;
using neulader::Journal;
using testfakes::Installation;

namespace {

const QString abgeschlossenText =
    QStringLiteral("Eine unterbrochene Aktualisierung auf Release 150 wurde jetzt abgeschlossen.");
const QString zurueckgenommenText =
    QStringLiteral("Eine unterbrochene Aktualisierung auf Release 150 wurde zurückgenommen, die "
                   "vorherigen Dateien sind wiederhergestellt.");

// An install of three libraries and the main program; "a.so" has a backup copy of an older
// release, "c.so" is new.
struct Unterbrechung : Installation
{
    void SetUp() override
    {
        Installation::SetUp();
        if (HasFatalFailure())
            return;
        installieren(QStringLiteral("vexa_start"), "alt-main");
        installieren(QStringLiteral("a.so"), "alt-a");
        installieren(QStringLiteral("a.so.old"), "sehr-alt");
        installieren(QStringLiteral("b.so"), "alt-b");
        for (const char *name : {"a.so", "b.so", "c.so", "vexa_start"})
            bereitstellen(QString::fromLatin1(name), QByteArray("neu-") + name);
        alleSignieren();
    }

    QString journal() const { return Journal::pfad(update); }

    void allesAlt() const
    {
        EXPECT_EQ(installiert(QStringLiteral("a.so")), "alt-a");
        EXPECT_EQ(installiert(QStringLiteral("b.so")), "alt-b");
        EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/c.so")));
        EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "alt-main");
    }
    void allesNeu() const
    {
        for (const char *name : {"a.so", "b.so", "c.so", "vexa_start"})
            EXPECT_EQ(installiert(QString::fromLatin1(name)), QByteArray("neu-") + name) << name;
        EXPECT_EQ(installiert(QStringLiteral("a.so.old")), "alt-a");
        EXPECT_EQ(installiert(QStringLiteral("b.so.old")), "alt-b");
        EXPECT_EQ(installiert(QStringLiteral("vexa_start.old")), "alt-main");
        EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/c.so.old")));
    }

    // The install in a process of its own, stopped where it shows the status text.
    std::unique_ptr<QProcess> helferBisZurPause(const QString &pause)
    {
        auto helfer = std::make_unique<QProcess>();
        helfer->start(QStringLiteral(VEXA_NEULADER_ABBRUCH_HELFER),
                      {ordner, schluessel, QString::number(eigeneRelease), pause});
        while (!helfer->canReadLine() && helfer->waitForReadyRead(30000)) { }
        EXPECT_EQ(helfer->readLine(), "pause\n") << helfer->readAllStandardError().toStdString();
        return helfer;
    }
    // Killed after "a.so" was replaced and the backup copy of "b.so" made.
    void mittenImLaufGetoetet()
    {
        auto helfer = helferBisZurPause(QStringLiteral("Kopiere neuere Datei: b.so"));
        ::kill(pid_t(helfer->processId()), SIGKILL);
        ASSERT_TRUE(helfer->waitForFinished(30000));
        ASSERT_EQ(helfer->exitStatus(), QProcess::CrashExit);
        ASSERT_EQ(installiert(QStringLiteral("a.so")), "neu-a.so");
        ASSERT_EQ(installiert(QStringLiteral("b.so")), "alt-b");
        ASSERT_TRUE(QFile::exists(journal()));
    }
};

TEST_F(Unterbrechung, GetoetetWirdDerLaufBeimNaechstenStartAbgeschlossen)
{
    mittenImLaufGetoetet();

    meldungen.jaNeinAntwort = false;
    EXPECT_EQ(lauf().laden(), Aktualisierung::Laden::Warten);

    allesNeu();
    EXPECT_TRUE(bereitgestellt().isEmpty());
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(lesen(ordner + QStringLiteral("/data/neulader_release.txt")), "150\n");
    ASSERT_FALSE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(meldungen.gezeigt[0].text, abgeschlossenText);
}

// A staged file changed after the kill: the install cannot be finished and is rolled back from
// the backup copies it made, which a new run then makes afresh from the old files.
TEST_F(Unterbrechung, GetoetetUndNichtFortsetzbarWirdZurueckgenommen)
{
    mittenImLaufGetoetet();
    bereitstellen(QStringLiteral("c.so"), "untergeschoben");

    EXPECT_EQ(lauf().unterbrocheneAbschliessen(),
              Aktualisierung::Wiederherstellung::Zurueckgenommen);

    allesAlt();
    EXPECT_EQ(installiert(QStringLiteral("a.so.old")), "alt-a");
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(bereitgestellt().size(), 6) << "the staged files stay for a new try";
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.gezeigt[0].text, zurueckgenommenText);

    bereitstellen(QStringLiteral("c.so"), "neu-c.so");
    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);
    allesNeu();
}

// SIGTERM while "b.so" is copied: the install ends before "c.so", the journal tells the next
// start where it stood.
TEST_F(Unterbrechung, SigtermEndetDenLaufZwischenZweiDateien)
{
    auto helfer = helferBisZurPause(QStringLiteral("Kopiere neuere Datei: b.so"));
    ::kill(pid_t(helfer->processId()), SIGTERM);
    helfer->write("weiter\n");
    ASSERT_TRUE(helfer->waitForFinished(30000));

    EXPECT_EQ(helfer->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helfer->exitCode(), int(Aktualisierung::Ergebnis::Unterbrochen));
    EXPECT_EQ(helfer->readAllStandardOutput(), "") << "no message, no final word";
    EXPECT_EQ(installiert(QStringLiteral("a.so")), "neu-a.so");
    EXPECT_EQ(installiert(QStringLiteral("b.so")), "neu-b.so");
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/c.so")));
    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "alt-main");
    ASSERT_TRUE(QFile::exists(journal()));

    EXPECT_EQ(lauf().unterbrocheneAbschliessen(), Aktualisierung::Wiederherstellung::Abgeschlossen);
    allesNeu();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.gezeigt[0].text, abgeschlossenText);
}

// Every point an install can be cut off at, for the one file "a.so", set up through the journal
// as the install writes it; the next start rolls back or finishes either way.
struct Schnitt
{
    const char *fall;
    bool gesichert; // the backup copy is made and noted
    bool neuNotiert; // "neu" is noted
    bool umbenannt; // the new file stands in place
};

class Schnittpunkt : public Unterbrechung, public ::testing::WithParamInterface<Schnitt>
{
protected:
    void abschneiden()
    {
        const Schnitt &s = GetParam();
        const QByteArray neu = neulader::sha256("neu-a.so");
        QString grund;
        auto journal =
            Journal::anlegen(update, 150, {{QStringLiteral("a.so"), neu, {}, false}}, &grund);
        ASSERT_TRUE(journal) << grund.toStdString();
        if (s.gesichert) {
            installieren(QStringLiteral("a.so.old"), "alt-a");
            ASSERT_TRUE(
                journal->gesichert(QStringLiteral("a.so"), neulader::sha256("alt-a"), &grund));
        }
        if (s.neuNotiert) {
            ASSERT_TRUE(journal->neuBeginnt(QStringLiteral("a.so"), &grund));
        }
        if (s.umbenannt)
            installieren(QStringLiteral("a.so"), "neu-a.so");
        // A line cut off while it was written does not count.
        QFile datei(Journal::pfad(update));
        ASSERT_TRUE(datei.open(QIODevice::Append));
        datei.write("neu b.s");
    }
};

TEST_P(Schnittpunkt, ZuruecknehmenStelltDieAlteDateiHer)
{
    abschneiden();
    // Without the signature nothing can be finished.
    QFile::remove(update + u'/' + neulader::signaturDatei);

    EXPECT_EQ(lauf().unterbrocheneAbschliessen(),
              Aktualisierung::Wiederherstellung::Zurueckgenommen);

    EXPECT_EQ(installiert(QStringLiteral("a.so")), "alt-a");
    EXPECT_FALSE(QFile::exists(journal()));
}

TEST_P(Schnittpunkt, AbschliessenSetztDieNeueDateiMitDerAltenAlsSicherung)
{
    abschneiden();

    EXPECT_EQ(lauf().unterbrocheneAbschliessen(), Aktualisierung::Wiederherstellung::Abgeschlossen);

    EXPECT_EQ(installiert(QStringLiteral("a.so")), "neu-a.so");
    EXPECT_EQ(installiert(QStringLiteral("a.so.old")), "alt-a");
    EXPECT_FALSE(QFile::exists(journal()));
}

INSTANTIATE_TEST_SUITE_P(Journal, Schnittpunkt,
                         ::testing::Values(Schnitt {"VorDerSicherung", false, false, false},
                                           Schnitt {"NachDerSicherung", true, false, false},
                                           Schnitt {"NeuNotiert", true, true, false},
                                           Schnitt {"NeueDateiSteht", true, true, true}),
                         [](const ::testing::TestParamInfo<Schnitt> &info) {
                             return std::string(info.param.fall);
                         });

// A journal that somebody else wrote cannot put unsigned files in place.
TEST_F(Unterbrechung, FremdesJournalInstalliertNichtsUngeprueftes)
{
    bereitstellen(QStringLiteral("a.so"), "untergeschoben");
    QString grund;
    ASSERT_TRUE(Journal::anlegen(
        update, 150, {{QStringLiteral("a.so"), neulader::sha256("untergeschoben"), {}, false}},
        &grund));

    EXPECT_EQ(lauf().unterbrocheneAbschliessen(),
              Aktualisierung::Wiederherstellung::Zurueckgenommen);

    EXPECT_EQ(installiert(QStringLiteral("a.so")), "alt-a");
}

// A link planted where the journal is written is replaced, never written through.
TEST_F(Unterbrechung, JournalFolgtKeinemLink)
{
    QTemporaryDir draussen;
    const QString ziel = draussen.filePath(QStringLiteral("fremd.txt"));
    schreiben(ziel, "unberührt");
    ASSERT_TRUE(QFile::link(ziel, journal()));

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    EXPECT_EQ(lesen(ziel), "unberührt");
    allesNeu();
    EXPECT_FALSE(QFileInfo(journal()).isSymLink());
    EXPECT_FALSE(QFile::exists(journal()));
}

// A copy whose bytes do not have the checksum leaves the target as it was.
TEST(Dateien, KopieMitFalscherPruefsummeErsetztNichts)
{
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("quelle"));
    const QString ziel = ordner.filePath(QStringLiteral("ziel"));
    Installation::schreiben(quelle, QByteArray(3 * 256 * 1024 + 17, 'q'));
    Installation::schreiben(ziel, "alt");
    QString grund;

    EXPECT_FALSE(neulader::kopieren(quelle, ziel, QFile::ReadOwner | QFile::WriteOwner,
                                    neulader::sha256("anders"), &grund));
    EXPECT_EQ(grund, quelle + QStringLiteral(" hat sich seit der Prüfung verändert"));
    EXPECT_EQ(Installation::lesen(ziel), "alt");
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    EXPECT_TRUE(neulader::kopieren(quelle, ziel, QFile::ReadOwner | QFile::WriteOwner,
                                   neulader::sha256(QByteArray(3 * 256 * 1024 + 17, 'q')), &grund));
    EXPECT_EQ(neulader::dateiPruefsumme(ziel, &grund),
              neulader::sha256(QByteArray(3 * 256 * 1024 + 17, 'q')));
}

} // namespace
