/*
 * Runs complete updates in a temporary program folder and checks what is on disk, what was shown
 * and which programs were ended or started. A typical test lays out installed and staged files
 * through Installation, signs them, runs ausfuehren() and compares the result with the folder's
 * contents. Two parameterised fixtures go through tables of releases and of spoiled staging
 * folders, and Blockiert puts an obstacle in the middle of a run to test rollback and retry. The
 * last two tests call hauptprogrammStarten() and laden() directly.
 */
#include "launcher/aktualisierung.h"
#include "launcher/manifest.h"
#include "tests/launcher/installation.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

using neulader::Aktualisierung;
using Art = neulader::Meldungen::Art;
using testfakes::Installation;

namespace {

// Covers the kinds of staged file in one run: two that replace an installed file, one that is new,
// and the launcher itself. Replaced files leave their former content under the name plus ".old",
// the new file leaves no backup, and the launcher's installed copy stays as it was although a
// newer one is staged and listed.
TEST_F(Installation, ErsetztDateienMitSicherungRaeumtAufUndStartetNeu)
{
    installieren(QStringLiteral("vexa_start"), "alt-main");
    // The staged copy is written without an execute bit, so the isExecutable check after the run
    // fails unless the update gives the new file that permission.
    QFile::setPermissions(ordner + QStringLiteral("/vexa_start"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    installieren(QStringLiteral("libvexa.so"), "alt-lib");
    // A backup from an earlier update must not block the new one: after the run it holds
    // "alt-lib", the content just replaced, and "sehr-alt" is gone.
    installieren(QStringLiteral("libvexa.so.old"), "sehr-alt");
    installieren(QStringLiteral("neulader"), "laufender-launcher");
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    bereitstellen(QStringLiteral("libvexa.so"), "neu-lib");
    bereitstellen(QStringLiteral("ver_history.txt"), "neu-history");
    bereitstellen(QStringLiteral("neulader"), "neuer-launcher");
    alleSignieren();

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "neu-main");
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), "neu-lib");
    EXPECT_EQ(installiert(QStringLiteral("ver_history.txt")), "neu-history");
    EXPECT_EQ(installiert(QStringLiteral("vexa_start.old")), "alt-main");
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so.old")), "alt-lib");
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/ver_history.txt.old")));
    // The run counts as a success even though the staged launcher was not put in place here.
    EXPECT_EQ(installiert(QStringLiteral("neulader")), "laufender-launcher");
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("/vexa_start")).isExecutable());
    // No temporary files are left beside the installed ones.
    EXPECT_TRUE(QDir(ordner)
                    .entryList({QStringLiteral(".neulader-*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());

    // Manifest, signature and the staged launcher are cleared away too, so the next start finds
    // nothing left to apply.
    EXPECT_TRUE(bereitgestellt().isEmpty());
    // The program is ended by its full path in the program folder, and just once although several
    // files are replaced.
    EXPECT_EQ(prozesse.beendet, QStringList {ordner + QStringLiteral("/vexa_start")});
    nurHauptprogrammNeugestartet();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.gezeigt[0].art, Art::Information);
    EXPECT_EQ(meldungen.gezeigt[0].titel, QString());
    EXPECT_EQ(meldungen.gezeigt[0].text,
              QStringLiteral("Die Aktualisierung der Anwendung wurde abgeschlossen."));
    // A question here would mean that a file could not be replaced at the first attempt.
    EXPECT_TRUE(meldungen.wiederholenFragen.isEmpty());
}

// The installed release comes from the installation: the release applied last, at least the
// launcher's own. Nothing on the command line lowers it.
struct Releasefall
{
    const char *fall;
    qint64 zuletztAngewendet; // 0: never updated
    qint64 manifest;
    const char *abweisung; // "" when the update is applied
};

// Adds a release case to the Installation fixture, so each row of the table gets its own temporary
// folder, key pair and fakes.
class InstallierteRelease : public Installation, public ::testing::WithParamInterface<Releasefall>
{
};

// Applies or refuses an update depending on the higher of two numbers: the release in
// data/neulader_release.txt and the launcher's own. A manifest equal to that number is accepted, a
// lower one refused.
TEST_P(InstallierteRelease, KommtAusDerInstallation)
{
    const Releasefall &fall = GetParam();
    // One below the fixture's default of 149, and equal to the manifest in
    // InstalliertesReleaseErneut, which tests the lower limit exactly.
    eigeneRelease = 148;
    // With 0 no file is written at all, which is how an installation looks before its first
    // update.
    if (fall.zuletztAngewendet > 0)
        schreiben(ordner + QStringLiteral("/data/neulader_release.txt"),
                  QByteArray::number(fall.zuletztAngewendet) + '\n');
    installieren(QStringLiteral("libvexa.so"), "alt-lib");
    bereitstellen(QStringLiteral("libvexa.so"), "neu-lib");
    // The release is part of the signed text, so the refused cases carry a valid signature and
    // fail on their number alone.
    signieren(manifestAllerDateien(fall.manifest));

    const auto ergebnis = lauf().ausfuehren();

    const QString abweisung = QString::fromUtf8(fall.abweisung);
    if (abweisung.isEmpty()) {
        EXPECT_EQ(ergebnis, Aktualisierung::Ergebnis::Erfolg);
        EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), "neu-lib");
        // After a success the file holds the release just applied, also where it did not exist
        // before: 148 in InstalliertesReleaseErneut, 151 in NeueresRelease.
        EXPECT_EQ(lesen(ordner + QStringLiteral("/data/neulader_release.txt")),
                  QByteArray::number(fall.manifest) + '\n');
        return;
    }
    EXPECT_EQ(ergebnis, Aktualisierung::Ergebnis::Abgewiesen);
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), "alt-lib");
    // The whole message is compared, so the numbers in it show which of the two releases set the
    // limit.
    EXPECT_EQ(letzteMeldung(), abweisung);
}

// Worked limits with the launcher at 148: nothing applied gives 148, so 100 is refused and 148
// accepted; 151 applied gives 151, so 150 is refused although it is above the launcher's own; 150
// applied gives 150, so 151 is accepted. The field fall becomes part of the test name, which
// GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Release, InstallierteRelease,
    ::testing::Values(
        // Run by hand on an installation it never updated: its own release counts.
        Releasefall {"NieAktualisiertAelteresRelease", 0, 100,
                     "Das Update ist Release 100, erwartet wird mindestens Release 148: ein "
                     "älteres Release wird nicht installiert. Es wurden keine Dateien "
                     "aktualisiert."},
        Releasefall {"ZuletztAngewendetesZaehlt", 151, 150,
                     "Das Update ist Release 150, erwartet wird mindestens Release 151: ein "
                     "älteres Release wird nicht installiert. Es wurden keine Dateien "
                     "aktualisiert."},
        // The forced update puts the installed release in place once more.
        Releasefall {"InstalliertesReleaseErneut", 0, 148, ""},
        Releasefall {"NeueresRelease", 150, 151, ""}),
    [](const ::testing::TestParamInfo<Releasefall> &info) { return std::string(info.param.fall); });

// The running program was not ended (the user said No): nothing stays replaced.
TEST_F(Installation, LaeuftDasProgrammNochWirdNichtsErsetzt)
{
    // The library sorts before vexa_start and could be replaced without touching the program.
    // Having both files shows that the installation is kept as a whole, not left with a new
    // library beside an old program.
    installieren(QStringLiteral("libvexa.so"), "alt-lib");
    installieren(QStringLiteral("vexa_start"), "alt-main");
    QFile::setPermissions(ordner + QStringLiteral("/vexa_start"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bereitstellen(QStringLiteral("libvexa.so"), "neu-lib");
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    alleSignieren();
    // Makes the fake's beenden() report failure, as when the program is still running.
    prozesse.beendenGelingt = false;

    // The manifest was in order, so this is a run that ended with errors and not a refusal.
    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::MitFehlern);

    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "alt-main");
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), "alt-lib");
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral("Die Aktualisierung der Anwendung wurde mit Fehlern abgeschlossen."));
    // A program that keeps running leads to no retry question, unlike a file that cannot be
    // replaced, which Blockiert covers.
    EXPECT_TRUE(meldungen.wiederholenFragen.isEmpty());
}

// A staged file that the manifest does not list is left out and named to the user, while the
// listed files are installed as usual.
TEST_F(Installation, UnbekannteDateienWerdenGemeldetUndNichtInstalliert)
{
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    alleSignieren();
    // Staged after signing on purpose: manifestAllerDateien() lists what lies in the folder, so an
    // earlier call would have made this a listed file.
    bereitstellen(QStringLiteral("fremd.so"), "untergeschoben");

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/fremd.so")));
    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "neu-main");
    // The notice about the unlisted file comes first, the closing message second.
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    EXPECT_EQ(meldungen.gezeigt[0].titel, QStringLiteral("Hinweis"));
    // The name stands on a line of its own, after a carriage return (character 13).
    EXPECT_TRUE(meldungen.gezeigt[0].text.endsWith(QChar(13) + QStringLiteral("fremd.so")));
}

// One signed manifest lists every file of the download server; an update that skipped only newer
// versions stages just their files, and the rest already lie installed in their listed form.
TEST_F(Installation, GelisteteDateiInGelisteterFormInstalliertBrauchtKeineKopie)
{
    // Three listed files, one staged. The other two are installed with exactly the content whose
    // hash the manifest names, so no staged copy of them is needed.
    installieren(QStringLiteral("vexa_start"), "alt-main");
    installieren(QStringLiteral("libvexa.so"), "lib-aktuell");
    installieren(QStringLiteral("neulader"), "launcher-aktuell");
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    // manifestAllerDateien() covers just the staged vexa_start; the lines for the two installed
    // files are appended before signing, so the signature covers them too.
    signieren(manifestAllerDateien() + zeile("lib-aktuell", QStringLiteral("libvexa.so"))
              + zeile("launcher-aktuell", QStringLiteral("neulader")));

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "neu-main");
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), "lib-aktuell");
    // No backup appears because the library was not replaced.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/libvexa.so.old")));
    EXPECT_TRUE(bereitgestellt().isEmpty());
    nurHauptprogrammNeugestartet();
}

// Each case spoils the signed staging folder in one way; nothing may be installed.
struct Abweisung
{
    const char *fall;
    // Changes the prepared fixture. The table is built before a fixture exists, so the fixture is
    // passed in; a lambda converts to this plain pointer as long as it captures nothing.
    void (*verderben)(Installation &);
    // Part of the expected message, enough to show that the update was refused for the intended
    // reason.
    const char *meldungEnthaelt;
};

// Gives each way of spoiling the update a fresh, correctly signed installation to start from.
class Abgewiesen : public Installation, public ::testing::WithParamInterface<Abweisung>
{
};

// Checks that a refusal happens before the first change: no file replaced, no backup written, the
// staging folder as it was, and one critical message.
TEST_P(Abgewiesen, InstalliertNichtsUndLaesstDenUpdateordnerStehen)
{
    installieren(QStringLiteral("vexa_start"), "alt-main");
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    bereitstellen(QStringLiteral("libvexa.so"), "neu-lib");
    alleSignieren();
    // Runs after signing, so a case can break the signed state or sign a changed manifest itself.
    GetParam().verderben(*this);
    // Taken after the spoiling, because several cases remove staged files; the comparison is about
    // what the run changes.
    const QStringList vorher = bereitgestellt();
    // Mostly "<fehlt>", since the library is staged but not installed; one case installs "alt-lib"
    // and expects to find it again.
    const QByteArray bibliothekVorher = installiert(QStringLiteral("libvexa.so"));

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Abgewiesen);

    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "alt-main");
    EXPECT_EQ(installiert(QStringLiteral("libvexa.so")), bibliothekVorher);
    // A backup would show that replacing had already begun when the update was refused.
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/vexa_start.old")));
    EXPECT_EQ(bereitgestellt(), vorher);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.gezeigt[0].art, Art::Kritisch);
    EXPECT_TRUE(meldungen.gezeigt[0].text.contains(QString::fromUtf8(GetParam().meldungEnthaelt)))
        << meldungen.gezeigt[0].text.toStdString();
    EXPECT_TRUE(meldungen.gezeigt[0].text.endsWith(
        QStringLiteral("Es wurden keine Dateien aktualisiert.")));
    // The installation is unchanged, so the program comes back.
    nurHauptprogrammNeugestartet();
}

// The cases follow the checks an update has to pass: signature, file contents, file names, key and
// release. Cases about names and releases sign their manifest again with the right key, as
// otherwise the signature check would refuse them and the check they are meant for would not be
// reached.
INSTANTIATE_TEST_SUITE_P(
    Manifest, Abgewiesen,
    ::testing::Values(
        Abweisung {"OhneManifest",
                   [](Installation &i) {
                       // The signature goes as well; the next case removes it alone and expects
                       // the same message.
                       QFile::remove(i.update + u'/' + neulader::manifestDatei);
                       QFile::remove(i.update + u'/' + neulader::signaturDatei);
                   },
                   "ist nicht signiert"},
        Abweisung {
            "OhneSignatur",
            [](Installation &i) { QFile::remove(i.update + u'/' + neulader::signaturDatei); },
            "ist nicht signiert"},
        Abweisung {"FremderSchluessel",
                   [](Installation &i) {
                       unsigned char pk2[crypto_sign_PUBLICKEYBYTES],
                           sk2[crypto_sign_SECRETKEYBYTES];
                       // A correct signature over the correct manifest, made with a key pair the
                       // launcher was not given.
                       crypto_sign_keypair(pk2, sk2);
                       i.signieren(i.manifestAllerDateien(), sk2);
                   },
                   "Signatur des Updates ist ungültig"},
        Abweisung {"ManifestNachSignaturGeaendert",
                   [](Installation &i) {
                       // Writes the manifest alone and leaves the old signature beside it, so the
                       // signature no longer fits the text.
                       Installation::schreiben(
                           i.update + u'/' + neulader::manifestDatei,
                           Installation::zeile("fremd", QStringLiteral("vexa_start")));
                   },
                   "Signatur des Updates ist ungültig"},
        Abweisung {
            "DateiNachSignaturGeaendert",
            [](Installation &i) { i.bereitstellen(QStringLiteral("libvexa.so"), "manipuliert"); },
            "Die Datei libvexa.so des Updates ist beschädigt oder verändert"},
        Abweisung {"AufgefuehrteDateiFehlt",
                   [](Installation &i) { QFile::remove(i.update + QStringLiteral("/libvexa.so")); },
                   "Die Datei libvexa.so des Updates fehlt"},
        // Installed, but not in the listed form: the staged copy is needed and missing.
        Abweisung {"AufgefuehrteDateiFehltUndIstAndersInstalliert",
                   [](Installation &i) {
                       // Here the program folder does hold a libvexa.so, but with the hash of
                       // "alt-lib" and not of "neu-lib", so it cannot stand in for the staged
                       // copy.
                       QFile::remove(i.update + QStringLiteral("/libvexa.so"));
                       i.installieren(QStringLiteral("libvexa.so"), "alt-lib");
                   },
                   "Die Datei libvexa.so des Updates fehlt"},
        Abweisung {"PfadNachOben",
                   [](Installation &i) {
                       // The extra line is well formed and signed; the name leading out of the
                       // program folder is the sole reason for the refusal.
                       i.signieren(i.manifestAllerDateien()
                                   + Installation::zeile("x", QStringLiteral("../config.ini")));
                   },
                   "unzulässiger Dateiname \"../config.ini\""},
        Abweisung {"AbsoluterPfad",
                   [](Installation &i) {
                       // An absolute path is refused in the same way as one that climbs upwards,
                       // with the name quoted in the message.
                       i.signieren(i.manifestAllerDateien()
                                   + Installation::zeile("x", QStringLiteral("/etc/passwd")));
                   },
                   "unzulässiger Dateiname \"/etc/passwd\""},
        Abweisung {"KeinSchluesselEingerichtet", [](Installation &i) { i.schluessel.clear(); },
                   "kein gültiger Signaturschlüssel"},
        // An old release's manifest stays validly signed: replayed, it is refused.
        Abweisung {"ManifestDesVorigenRelease",
                   [](Installation &i) { i.signieren(i.manifestAllerDateien(148)); },
                   "Das Update ist Release 148, erwartet wird mindestens Release 149: ein älteres "
                   "Release wird nicht installiert. Es wurden keine Dateien aktualisiert."},
        Abweisung {"ManifestEinesAelterenRelease",
                   [](Installation &i) { i.signieren(i.manifestAllerDateien(12)); },
                   "Das Update ist Release 12, erwartet wird mindestens Release 149"},
        Abweisung {"ManifestOhneRelease",
                   [](Installation &i) {
                       // The release line stands first and has a fixed length, 64 digits plus "
                       // .release" and the line end, 75 bytes in all. Cutting that many from the
                       // front leaves just the file lines, which are then signed again.
                       QByteArray ohne = i.manifestAllerDateien();
                       ohne.remove(0, neulader::releaseZeile(150).size());
                       i.signieren(ohne);
                   },
                   "Das Verzeichnis der Update-Dateien (manifest.txt) nennt keine Releasenummer. "
                   "Es wurden keine Dateien aktualisiert."}),
    [](const ::testing::TestParamInfo<Abweisung> &info) { return std::string(info.param.fall); });

// "b.so" cannot be replaced: a folder of that name stands in the program folder.
struct Blockiert : Installation
{
    // Lays out four staged files whose names sort as 0neu.txt, a.so, b.so, vexa_start, so the
    // obstacle stands between files that come before and after it.
    void SetUp() override
    {
        Installation::SetUp();
        // A failed ASSERT in Installation::SetUp() returns from that function alone, so without
        // this check the setup would go on in an unprepared folder.
        if (testenv::basis_abgebrochen())
            return;
        installieren(QStringLiteral("a.so"), "alt-a");
        installieren(QStringLiteral("vexa_start"), "alt-main");
        // The subfolder keeps b.so from being empty, so it cannot be removed like an empty folder
        // or overwritten by a rename.
        ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/b.so/inhalt")));
        // Has no installed counterpart: undoing it means deleting the file, whereas a.so has to
        // get its old content back.
        bereitstellen(QStringLiteral("0neu.txt"), "neu-0");
        bereitstellen(QStringLiteral("a.so"), "neu-a");
        bereitstellen(QStringLiteral("b.so"), "neu-b");
        bereitstellen(QStringLiteral("vexa_start"), "neu-main");
        alleSignieren();
    }
};

// The default answer to the retry question is no, so the run gives up at b.so. The installation
// must then look as it did before the run, and the staging folder must stay complete for another
// attempt.
TEST_F(Blockiert, AbbruchNimmtBereitsErsetzteDateienZurueck)
{
    const QStringList vorher = bereitgestellt();

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::MitFehlern);

    // One refusal ends the run; a second question would mean that it went on trying after the user
    // had declined.
    ASSERT_EQ(meldungen.wiederholenFragen.size(), 1);
    // Line breaks in the expected message are carriage returns without a line feed.
    const QChar cr(13);
    EXPECT_EQ(
        meldungen.wiederholenFragen[0],
        QStringLiteral("Die Datei ") + ordner
            + QStringLiteral("/b.so konnte nicht durch eine neuere Version ersetzt werden.") + cr
            + QStringLiteral("Die alte Datei konnte vor der Aktualiserung nicht gelöscht werden, "
                             "Möglicherweise ist die Datei noch geöffnet oder im Speicher aktiv.")
            + cr + cr
            + QStringLiteral("Bitte beenden Sie noch offene Programme oder starten Sie ggf. den "
                             "Computer neu und wiederholen den Update Vorgang durch ausführen von:")
            + cr + ordner + QStringLiteral("/neulader"));
    // Old content and a missing 0neu.txt are the two forms of rollback: replaced files are
    // restored, added ones removed.
    EXPECT_EQ(installiert(QStringLiteral("a.so")), "alt-a");
    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "alt-main");
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/0neu.txt")));
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("/b.so")).isDir());
    EXPECT_EQ(bereitgestellt(), vorher);
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral("Die Aktualisierung der Anwendung wurde mit Fehlern abgeschlossen."));
    nurHauptprogrammNeugestartet();
}

// The user clears the obstacle while the question is open and then chooses to retry; the same run
// finishes with all four files installed.
TEST_F(Blockiert, WiederholenNachBehebenSetztDenLaufFort)
{
    meldungen.wiederholenAntwort = [this](const QString &) {
        // Removes the folder inside the callback, before the answer is returned, and answers yes
        // just when the removal succeeded.
        return QDir(ordner + QStringLiteral("/b.so")).removeRecursively();
    };

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    // The second attempt at b.so succeeds, so no further question follows.
    EXPECT_EQ(meldungen.wiederholenFragen.size(), 1);
    EXPECT_EQ(installiert(QStringLiteral("a.so")), "neu-a");
    EXPECT_EQ(installiert(QStringLiteral("b.so")), "neu-b");
    EXPECT_EQ(installiert(QStringLiteral("vexa_start")), "neu-main");
    EXPECT_EQ(installiert(QStringLiteral("0neu.txt")), "neu-0");
    EXPECT_TRUE(bereitgestellt().isEmpty());
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral("Die Aktualisierung der Anwendung wurde abgeschlossen."));
}

// A listed archive is unpacked, and the files it yields are installed like staged ones. The fake
// writes the yield itself, so no real archive is needed.
TEST_F(Installation, ArchivWirdNachPruefungEntpacktUndSeinInhaltAngewendet)
{
    prozesse.entpacker = true;
    prozesse.beimEntpacken = [](const QString &, const QString &ziel) {
        // Usable without capturing the fixture because schreiben() is static.
        schreiben(ziel + QStringLiteral("/aus_archiv.so"), "entpackt");
    };
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    bereitstellen(QStringLiteral("paket.rar"), "archiv");
    // aus_archiv.so does not exist yet when the manifest is made, so its line is added by hand
    // with the hash of the content the callback will write.
    signieren(manifestAllerDateien() + zeile("entpackt", QStringLiteral("aus_archiv.so")));

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::Erfolg);

    EXPECT_EQ(prozesse.entpackt, QStringList {update + QStringLiteral("/paket.rar")});
    EXPECT_EQ(installiert(QStringLiteral("aus_archiv.so")), "entpackt");
    // The archive is a listed file as well and is itself installed beside its content.
    EXPECT_EQ(installiert(QStringLiteral("paket.rar")), "archiv");
}

// An archive that the signed manifest does not list must not reach the unpacker, even though one
// is available.
TEST_F(Installation, UngepruefteArchiveWerdenNichtEntpackt)
{
    prozesse.entpacker = true;
    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    alleSignieren();
    // Added after signing, so the manifest covers vexa_start alone.
    bereitstellen(QStringLiteral("fremd.rar"), "archiv");

    lauf().ausfuehren();

    EXPECT_TRUE(prozesse.entpackt.isEmpty());
}

// Without a staging folder the run creates an empty one, tells the user there is nothing to apply
// and starts no program.
TEST_F(Installation, LeererUpdateordnerEndetOhneNeustart)
{
    QDir(update).removeRecursively();

    EXPECT_EQ(lauf().ausfuehren(), Aktualisierung::Ergebnis::KeineDateien);

    EXPECT_TRUE(QFileInfo(update).isDir());
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral("Es wurden keine neuen Dateien zum aktualiseren der Anwendung "
                             "im UPDATE Verzeichnis gefunden. Programm wird nun beendet."));
    EXPECT_TRUE(prozesse.gestartet.isEmpty());
}

// The name to restart comes from the command line. An empty name, paths leading elsewhere, and
// even a subfolder of the program folder are turned down; a plain file name is accepted.
TEST_F(Installation, NeustartNurFuerEinenProgrammnamenImProgrammordner)
{
    const QStringList abgelehnt = {QString(), QStringLiteral("../vexa_start"),
                                   QStringLiteral("/bin/sh"), QStringLiteral("sub/vexa_start"),
                                   QStringLiteral("..")};
    for (const QString &name : abgelehnt)
        EXPECT_FALSE(lauf(name).hauptprogrammStarten()) << name.toStdString();
    EXPECT_TRUE(prozesse.gestartet.isEmpty());

    // The check after this expects exactly one recorded start, so it also shows that the names
    // before left none.
    EXPECT_TRUE(lauf().hauptprogrammStarten());
    nurHauptprogrammNeugestartet();
}

// Goes through the outcomes of laden() in one staging folder: without the main program it waits or
// ends, with it the countdown begins. A staged library alone does not count as an update to start.
TEST_F(Installation, LadenZaehltNurMitBereitgestelltemHauptprogrammHerunter)
{
    const QString frage = QStringLiteral(
        "Es wurden keine neuen Dateien zum aktualiseren im Update Ordner gefunden. Soll "
        "das Programm Update nun beendet und die Hauptanwendung wieder gestartet werden?");
    bereitstellen(QStringLiteral("libvexa.so"), "neu-lib");

    // Without a program name there is nothing to go back to, so the user gets a message and no
    // question.
    EXPECT_EQ(lauf(QString()).laden(), Aktualisierung::Laden::Warten);
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral(
                  "Es wurden keine neuen Dateien zum aktualiseren im Update Ordner gefunden."));

    // With a program name the user is asked; No keeps the window open and starts nothing.
    meldungen.jaNeinAntwort = false;
    EXPECT_EQ(lauf().laden(), Aktualisierung::Laden::Warten);
    EXPECT_TRUE(prozesse.gestartet.isEmpty());

    meldungen.jaNeinAntwort = true;
    // Yes starts the main program and tells the caller to end the launcher.
    EXPECT_EQ(lauf().laden(), Aktualisierung::Laden::Beenden);
    EXPECT_EQ(meldungen.jaNeinFragen, (QStringList {frage, frage}));
    nurHauptprogrammNeugestartet();

    bereitstellen(QStringLiteral("vexa_start"), "neu-main");
    EXPECT_EQ(lauf().laden(), Aktualisierung::Laden::Countdown);
    // Still the two questions from before: once vexa_start is staged, the countdown comes without
    // asking.
    EXPECT_EQ(meldungen.jaNeinFragen.size(), 2);
}

} // namespace
