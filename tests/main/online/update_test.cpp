/*
 * Drives the program's update check and its fetching of single program files against a local HTTPS
 * server, with a temporary program folder as the installation. A fixture sets up the update
 * settings and a fresh signing key pair for each test; tests then put a version list or a signed
 * manifest on the server, call the update functions and compare return values, dialogs, files on
 * disk and the server's request log. The version tests feed the local list copy directly, while
 * the download tests go through the server. Much of the state is global (the update settings, the
 * connection override, the update hooks), so what a test overrides has to be reset before the next
 * one runs.
 */
#include "launcher/manifest.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/online/internet_datei.h"
#include "main/online/update.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/support/httpsserver.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sodium.h>

namespace online_update_test {

// A file that cannot be opened yields the marker "<fehlt>", so a comparison tells a missing file
// from an empty one and shows which it was in the failure text.
QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Replaces any earlier content, since WriteOnly truncates. The assertion leaves just this helper:
// after a failed open the test is marked as failed, but the caller runs on.
void schreiben(const QString &pfad, const QByteArray &text)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A program folder with its staging folder, and the download server the update URL names.
class Update : public ::testing::Test
{
protected:
    // The order matters: the server must be running before its address becomes the update URL, and
    // sodium must be initialised before the key pair is made. The public key goes into
    // installation.ini as hex, where the code under test finds it; the secret key stays in the
    // fixture for manifestAblegen.
    void SetUp() override
    {
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        ASSERT_EQ(sodium_init() < 0, false);
        Public::internet_verbunden_vorgeben(true);
        Public::Update_URL = server.adresse();
        Public::Update_Liste_Datei = QStringLiteral("upd_start_dat_list.htm");
        Public::Update_Verzeichnis = ordner.pfad() + QStringLiteral("/data/Update/");
        QDir().mkpath(Public::Update_Verzeichnis);
        crypto_sign_keypair(oeffentlich, geheim);
        // The installer's file, never config.ini.
        ini::writeString(ordner.datei(QStringLiteral("installation.ini")), QStringLiteral("Update"),
                         QStringLiteral("Update_Signaturschluessel"),
                         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(oeffentlich),
                                                        sizeof oeffentlich)
                                                 .toHex()));
    }
    // The hooks in updateumgebung may hold lambdas that capture a test's local variables by
    // reference, so they must not outlive the test. The connection override is dropped for the
    // same reason of not leaking into later tests.
    void TearDown() override
    {
        Public::internet_verbunden_vorgeben(std::nullopt);
        online::updateumgebung() = {};
    }

    // Puts the list on the server, to be downloaded. Tests that need no download write to
    // listenkopie() instead.
    void liste(const QByteArray &text) { server.dateiAblegen(Public::Update_Liste_Datei, text); }
    QString listenkopie() const { return Public::Update_Verzeichnis + Public::Update_Liste_Datei; }

    // manifest.txt over `dateien` and its signature, on the server.
    void manifestAblegen(const QList<std::pair<QString, QByteArray>> &dateien,
                         bool richtig_signiert = true, qint64 release = 148)
    {
        // The release line comes first, then two lines per file: hash with name, and size. The
        // default of 148 equals the installed version that the update question names.
        QByteArray manifest = neulader::releaseZeile(release);
        for (const auto &[name, daten] : dateien) {
            unsigned char h[crypto_hash_sha256_BYTES];
            crypto_hash_sha256(h, reinterpret_cast<const unsigned char *>(daten.constData()),
                               quint64(daten.size()));
            // Hash and size describe the bytes passed in, not what the server delivers under that
            // name. A test can therefore list one content and serve another.
            manifest += QByteArray(reinterpret_cast<const char *>(h), sizeof h).toHex() + "  "
                + name.toUtf8() + "\n" + neulader::groessenZeile(name, daten.size());
        }
        // A second, unrelated key pair gives a signature that is well formed but does not match
        // the key in installation.ini, so a refusal comes from the key and not from a broken
        // format.
        unsigned char pk2[crypto_sign_PUBLICKEYBYTES], sk2[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk2, sk2);
        QByteArray signatur(crypto_sign_BYTES, '\0');
        // Signs the finished manifest bytes, so nothing may be appended to the manifest after
        // this. The signature length is fixed, hence no length is asked for.
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signatur.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(manifest.constData()),
                             quint64(manifest.size()), richtig_signiert ? geheim : sk2);
        server.dateiAblegen(QStringLiteral("manifest.txt"), manifest);
        server.dateiAblegen(QStringLiteral("manifest.sig"), signatur);
    }

    TempProgrammordner ordner;
    httpsserver::Server server;
    unsigned char oeffentlich[crypto_sign_PUBLICKEYBYTES];
    unsigned char geheim[crypto_sign_SECRETKEYBYTES];
};

TEST(UpdateVersion, VersionstexteWerdenAlsZahlGelesen)
{
    // The leading number counts and the rest is ignored: "149abc" gives 149, and "1,5" gives 1
    // because the comma ends the number. Text that does not begin with a number gives 0, so it can
    // never look newer. All values are exact in a double, which allows the plain equality check.
    const std::pair<const char *, double> faelle[] = {
        {"149", 149}, {"148.5", 148.5}, {" 150", 150}, {"149abc", 149}, {"", 0},
        {"neu", 0},   {"v149", 0},      {"1,5", 1},    {"12.", 12},
    };
    for (const auto &[text, zahl] : faelle)
        EXPECT_EQ(online::version_als_zahl(QString::fromUtf8(text)), zahl) << text;
}

TEST_F(Update, ListeNenntDateienUndAnzahlJeVersion)
{
    // Written straight to the local copy, as these functions read the list without fetching it.
    // "2FILE" beside "1file" checks that key names are matched regardless of case.
    schreiben(listenkopie(),
              "[GLOBAL]\r\nversion=149\r\n[149]\r\nanzahl=2\r\n1file=vexa_start\r\n"
              "2FILE=neulader\r\n[150]\r\nanzahl=2.5\r\n[151]\r\nanzahl=3.5\r\n"
              "[152]\r\nanzahl=viele\r\n");
    EXPECT_EQ(online::server_version_lesen(), QStringLiteral("149"));
    EXPECT_EQ(online::update_dateien_lesen(149),
              (QStringList {QStringLiteral("vexa_start"), QStringLiteral("neulader")}));
    // Halves round to the even neighbour: 2.5 becomes 2, but 3.5 becomes 4. A count that is no
    // number (152) and a missing section (153) both give 0.
    const std::pair<int, qint16> anzahlen[] = {{149, 2}, {150, 2}, {151, 4}, {152, 0}, {153, 0}};
    for (const auto &[version, anzahl] : anzahlen)
        EXPECT_EQ(online::update_ini_anzahl_lesen(version), anzahl) << version;
}

TEST_F(Update, RauteInDerVersionBeendetDasProgramm)
{
    for (const char *version : {"149#", "#"}) {
        SCOPED_TRACE(version);
        schreiben(listenkopie(), QByteArray("[GLOBAL]\r\nversion=") + version + "\r\n");
        // The marker file of the previous pass must go first, or the check of its content below
        // would succeed without the second pass having written it.
        QFile::remove(ordner.datei(QStringLiteral("lay")));
        testenv::ErwartetesProgrammende ende;
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Dieses Programm muss aktualisiert werden und wird "
                                             "nun aus Sicherheitsgründen beendet!"));
        EXPECT_EQ(online::server_version_lesen(), QString());
        EXPECT_TRUE(ende.angefordert());
        EXPECT_EQ(inhalt(ordner.datei(QStringLiteral("lay"))), ".\r\n");
        // Clears the requested program end, so the next version in the loop has to request its
        // own.
        forms::resetProgramEnd();
    }
}

TEST_F(Update, PruefungLaeuftBeimZweitenUndJedemZehntenStartDanach)
{
    liste("[GLOBAL]\r\nversion=149\r\n");
    struct Fall
    {
        const char *schalter; // Check_for_updates_deaktiv, nullptr: missing
        QList<int> fragen_bei; // starts (1-based) that ask
    };
    // Just "1" switches the check off; a missing value, "0" and "2" leave it on.
    const Fall faelle[] = {
        {nullptr, {2, 12, 22}}, {"0", {2, 12, 22}}, {"2", {2, 12, 22}}, {"1", {}}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.schalter ? f.schalter : "fehlt");
        // Empties the start counter, so each case counts from its first start again.
        Public::config_ini_schreiben(QStringLiteral("Update"), QStringLiteral("Programmstarts"),
                                     {});
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Check_for_updates_deaktiv"),
                                     f.schalter ? QString::fromLatin1(f.schalter) : QString());
        QList<int> gefragt;
        int geoeffnet = 0;
        // Stands in for the update window and counts its openings. It refers to a local of this
        // pass, so each pass sets it anew and TearDown removes the last one.
        online::updateumgebung().update_fenster_zeigen = [&] {
            ++geoeffnet;
        };
        for (int start = 1; start <= 22; ++start) {
            // A new script for each start keeps shown() limited to that start. Where no question
            // is scripted, one that appears counts as a failure.
            forms::ScriptedDialogs dialoge;
            if (f.fragen_bei.contains(start))
                dialoge.expectMessage(
                    QStringLiteral("Es ist eine neue Programmversion verfügbar.\n\nverfügbare "
                                   "Programmversion: 149   (installierte Programmversion: "
                                   "148)\nWollen Sie ein Programm Update jetzt durchführen?\n\n"
                                   "Die automatische Suche kann in der Konfiguration jederzeit  "
                                   "deaktiviert werden."),
                    start == 2 ? forms::vbYes : forms::vbNo,
                    QStringLiteral("neue Programmversion verfügbar..."));
            online::update_pruefen();
            if (!dialoge.shown().empty())
                gefragt << start;
        }
        EXPECT_EQ(gefragt, f.fragen_bei);
        // Yes is answered at start 2 and No at 12 and 22, so three questions lead to one opening.
        EXPECT_EQ(geoeffnet, f.fragen_bei.isEmpty() ? 0 : 1) << "only Yes opens the window";
        // The counter reaches 22 in the switched-off case too: starts are counted even when no
        // check is made.
        EXPECT_EQ(
            Public::config_ini_lesen(QStringLiteral("Update"), QStringLiteral("Programmstarts")),
            QStringLiteral("22"));
    }
}

TEST_F(Update, KeineFrageOhneNeuereVersion)
{
    // Equal, older, empty, not a number, and equal with a different spelling: "148.0" shows that
    // versions are compared as numbers, not as text.
    for (const char *version : {"148", "147", "", "neu", "148.0"}) {
        SCOPED_TRACE(version);
        liste(QByteArray("[GLOBAL]\r\nversion=") + version + "\r\n");
        // With the counter at 1 the next call is the second start, on which the check runs.
        // Otherwise the missing question would prove nothing.
        Public::config_ini_schreiben(QStringLiteral("Update"), QStringLiteral("Programmstarts"),
                                     QStringLiteral("1"));
        forms::ScriptedDialogs dialoge; // any question fails the test
        online::update_pruefen();
        EXPECT_TRUE(dialoge.shown().empty());
        // The local copy now matches the server's list, which proves that the list was fetched and
        // the question left out because of the version.
        EXPECT_EQ(inhalt(listenkopie()), QByteArray("[GLOBAL]\r\nversion=") + version + "\r\n");
    }
}

TEST_F(Update, EineFehlerseiteErsetztDieListenkopieNicht)
{
    schreiben(listenkopie(), "[GLOBAL]\r\nversion=148\r\n");
    server.statusVorgeben(Public::Update_Liste_Datei, 404);
    EXPECT_FALSE(
        online::internet_datei_laden(server.adresse(Public::Update_Liste_Datei), listenkopie()));
    EXPECT_EQ(inhalt(listenkopie()), "[GLOBAL]\r\nversion=148\r\n");

    Public::internet_verbunden_vorgeben(false);
    // The log is taken before the call, so an equal log afterwards shows that the refusal came
    // without contacting the server.
    const QStringList bisher = server.anfragen();
    liste("[GLOBAL]\r\nversion=149\r\n");
    EXPECT_FALSE(online::internet_datei_laden(server.adresse(Public::Update_Liste_Datei),
                                              ordner.datei(QStringLiteral("neu.htm"))));
    EXPECT_FALSE(QFile::exists(ordner.datei(QStringLiteral("neu.htm"))));
    EXPECT_EQ(server.anfragen(), bisher) << "no request without a connection";
}

TEST_F(Update, EineVerknuepfungImUpdateOrdnerWirdErsetztNichtBeschrieben)
{
    // A link planted where the list copy goes must not carry the download elsewhere.
    QTemporaryDir draussen;
    ASSERT_TRUE(draussen.isValid());
    const QString fremd = draussen.filePath(QStringLiteral("fremd.txt"));
    schreiben(fremd, "bleibt");
    // QFile::link does not overwrite an existing name, so the place has to be free first.
    QFile::remove(listenkopie());
    ASSERT_TRUE(QFile::link(fremd, listenkopie()));
    liste("[GLOBAL]\r\nversion=149\r\n");
    EXPECT_TRUE(
        online::internet_datei_laden(server.adresse(Public::Update_Liste_Datei), listenkopie()));
    EXPECT_EQ(inhalt(fremd), "bleibt");
    // The link itself was replaced by a regular file; its former target keeps its content.
    EXPECT_FALSE(QFileInfo(listenkopie()).isSymLink());
    EXPECT_EQ(inhalt(listenkopie()), "[GLOBAL]\r\nversion=149\r\n");
}

TEST_F(Update, DerUpdaterKommtNurGeprueftAnSeinenPlatz)
{
    const QByteArray updater = "#!/bin/sh\necho neu\n";
    const QString ziel = ordner.datei(online::neulader_datei);
    struct Fall
    {
        const char *name;
        QByteArray auf_dem_server;
        bool richtig_signiert;
        bool gelistet;
        QString meldung;
    };
    const QString nicht_signiert = QStringLiteral(
        "Der geladene Programm Updater (neulader) ist nicht gültig signiert und wird nicht "
        "verwendet.");
    // The good case must stay last: once the updater is in place it is not fetched again, and
    // later cases would no longer test anything. The manifest lists the hash and size of `updater`
    // in each listed case, so the altered content fails by its hash, and the overlong one, 1 MiB
    // too big, by its size with a different message.
    const Fall faelle[] = {
        {"fremde Signatur", updater, false, true, nicht_signiert},
        {"veraendert", "#!/bin/sh\nrm -rf /\n", true, true, nicht_signiert}, // same length
        // Cut off at the signed size, never fetched whole.
        {"laenger als gelistet", updater + QByteArray(1 << 20, '#'), true, true,
         QStringLiteral("Der Programm Updater (neulader) konnte nicht geladen werden.")},
        {"nicht gelistet", updater, true, false, nicht_signiert},
        {"geprueft", updater, true, true, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        server.dateiAblegen(online::neulader_datei, f.auf_dem_server);
        if (f.gelistet)
            manifestAblegen(
                {{QStringLiteral("vexa_start"), "programm"}, {online::neulader_datei, updater}},
                f.richtig_signiert);
        else
            manifestAblegen({{QStringLiteral("vexa_start"), "programm"}});
        // An empty message means success, so the same field decides whether the target file must
        // exist.
        EXPECT_EQ(online::neulader_bereitstellen(), f.meldung);
        EXPECT_EQ(QFile::exists(ziel), f.meldung.isEmpty());
        // Nothing of the fetch stays in the staging folder.
        EXPECT_EQ(
            QDir(Public::Update_Verzeichnis).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
    }
    EXPECT_EQ(inhalt(ziel), updater);
    // The download carries no file mode, so the execute permission has to be set when the file is
    // put in place.
    EXPECT_TRUE(QFileInfo(ziel).isExecutable());

    // An existing launcher is never replaced here.
    server.dateiAblegen(online::neulader_datei, "anders");
    // The unchanged request count shows that an existing updater ends the call before even the
    // manifest is fetched.
    const int anfragen = int(server.anfragen().size());
    EXPECT_EQ(online::neulader_bereitstellen(), QString());
    EXPECT_EQ(inhalt(ziel), updater);
    EXPECT_EQ(server.anfragen().size(), anfragen);
}

// A program file the folder lacks (the bar-code font) is fetched as the launcher is: only when
// the signed manifest lists it and it matches, never cut short, and never beside a file there.
TEST_F(Update, EineFehlendeProgrammdateiKommtNurGeprueftAnIhrenPlatz)
{
    const QString name = Public::Barcode_Schriftart_Datei;
    const QByteArray schrift = "schrift " + QByteArray(4096, 'x');
    const QString ziel = ordner.datei(name);
    struct Fall
    {
        const char *name;
        QByteArray auf_dem_server;
        bool richtig_signiert;
        bool gelistet;
        bool geladen;
    };
    // As with the updater, the good case comes last because it leaves the file in place. The
    // altered content has the same 4104 bytes as the listed one, so the size cannot reveal it and
    // the hash must.
    const Fall faelle[] = {
        {"fremde Signatur", schrift, false, true, false},
        {"veraendert", "schrift " + QByteArray(4096, 'y'), true, true, false},
        {"nicht gelistet", schrift, true, false, false},
        {"geprueft", schrift, true, true, true},
    };
    // Checks both folders: the staging folder must be empty, and the wildcard finds leftovers
    // beside the target whose names begin with its name. The target itself is allowed once it
    // exists.
    const auto nichts_daneben = [&] {
        EXPECT_EQ(
            QDir(Public::Update_Verzeichnis).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
        EXPECT_EQ(QDir(ordner.pfad()).entryList({name + QStringLiteral("*")}, QDir::AllEntries),
                  QFile::exists(ziel) ? QStringList {name} : QStringList());
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        server.dateiAblegen(name, f.auf_dem_server);
        if (f.gelistet)
            manifestAblegen({{QStringLiteral("vexa_start"), "programm"}, {name, schrift}},
                            f.richtig_signiert);
        else
            manifestAblegen({{QStringLiteral("vexa_start"), "programm"}});
        EXPECT_EQ(online::programmdatei_laden(name), f.geladen);
        EXPECT_EQ(QFile::exists(ziel), f.geladen);
        nichts_daneben();
    }
    EXPECT_EQ(inhalt(ziel), schrift);

    // A file that is there is kept and nothing is fetched; a name that is a path is refused.
    server.dateiAblegen(name, "anders");
    const int anfragen = int(server.anfragen().size());
    EXPECT_TRUE(online::programmdatei_laden(name));
    EXPECT_FALSE(online::programmdatei_laden(QStringLiteral("../") + name));
    // Even a path that stays inside the program folder is refused, and the request count below
    // shows that neither path led to a fetch.
    EXPECT_FALSE(online::programmdatei_laden(QStringLiteral("data/") + name));
    EXPECT_EQ(inhalt(ziel), schrift);
    EXPECT_EQ(server.anfragen().size(), anfragen);

    // Cut short on the way: no half file is put in place, and nothing stays behind.
    ASSERT_TRUE(QFile::remove(ziel));
    server.dateiAblegen(name, schrift);
    // The manifest of the last case is still on the server and lists exactly this content, so the
    // cut after 1000 of 4104 bytes is the sole reason for the failure.
    server.abschneiden(name, 1000);
    EXPECT_FALSE(online::programmdatei_laden(name));
    EXPECT_FALSE(QFile::exists(ziel));
    nichts_daneben();
}

// "Schriftart installieren" without the font file fetches it from the update folder and loads
// what came (here no font, so loading it fails with its own message).
TEST_F(Update, SchriftartInstallierenHoltDieFehlendeDatei)
{
    const QString name = Public::Barcode_Schriftart_Datei;
    server.dateiAblegen(name, "keine Schrift");
    manifestAblegen({{name, "keine Schrift"}});
    // Connects the font installation to the update download through a global hook, which TearDown
    // does not reset; the test therefore clears it itself after the call.
    Public::programmdatei_quelle_setzen(online::programmdatei_laden);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Funktion ist gescheitert"), forms::vbOK,
                          QStringLiteral("Fehler"));
    // The fallback of opening a download page must not be reached, so calling it fails the test.
    Public::barcode_schriftart_installieren([](const QUrl &) {
        ADD_FAILURE() << "no download page for a file the update folder has";
        return false;
    });
    Public::programmdatei_quelle_setzen({});
    EXPECT_TRUE(dialoge.verify());
    // The file stays although it could not be loaded as a font: the fetch checks it against the
    // manifest, not whether it is usable.
    EXPECT_EQ(inhalt(ordner.datei(name)), QByteArray("keine Schrift"));
}

TEST_F(Update, OhneServerDateienBleibtDerUpdaterAus)
{
    // Nothing was put on the server here, so the message reports a failed download and not an
    // invalid signature.
    EXPECT_EQ(online::neulader_bereitstellen(),
              QStringLiteral("Der Programm Updater (neulader) konnte nicht geladen werden."));
    EXPECT_FALSE(QFile::exists(ordner.datei(online::neulader_datei)));
}

} // namespace online_update_test
