#include "launcher/manifest.h"
#include "main/core/einstellungen.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/online/Programm_Update.h"
#include "main/online/update.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/support/httpsserver.h"
#include "tests/support/testenv.h"
#include "tests/support/xvfb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <sodium.h>

namespace online_programm_update_test {

QByteArray datei(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

QByteArray sha256hex(const QByteArray &daten)
{
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(h, reinterpret_cast<const unsigned char *>(daten.constData()),
                       quint64(daten.size()));
    return QByteArray(reinterpret_cast<const char *>(h), sizeof h).toHex();
}

// A download server with version 149 (vexa_start and a new launcher) and 150 (a library), its
// signed manifest, and a program folder that trusts the signing key.
class UpdateFenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        ASSERT_GE(sodium_init(), 0);
        Public::internet_verbunden_vorgeben(true);
        online::updateumgebung().programmname = QStringLiteral("vexa");
        online::updateumgebung().hersteller_url = QStringLiteral("https://hersteller.example");
        Public::Update_URL = server.adresse();
        Public::Update_Liste_Datei = QStringLiteral("upd_start_dat_list.htm");
        Public::Update_Historie_Datei = QStringLiteral("ver_history.txt");
        Public::Update_Verzeichnis = ordner.pfad() + QStringLiteral("/data/Update/");
        QDir().mkpath(Public::Update_Verzeichnis);
        crypto_sign_keypair(oeffentlich, geheim);
        // The installer's file, never config.ini.
        ini::writeString(ordner.datei(QStringLiteral("installation.ini")), QStringLiteral("Update"),
                         QStringLiteral("Update_Signaturschluessel"),
                         QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(oeffentlich),
                                                        sizeof oeffentlich)
                                                 .toHex()));
        neulader = "#!/bin/sh\necho \"$@\" > '"
            + ordner.datei(QStringLiteral("aufruf.txt")).toUtf8() + "'\n";
        dateien = {{QStringLiteral("vexa_start"), "neues programm"},
                   {online::neulader_datei, neulader},
                   {QStringLiteral("libvexa.so"), QByteArray(5000, 'x')}};
        server.dateiAblegen(Public::Update_Liste_Datei, listentext);
        server.dateiAblegen(Public::Update_Historie_Datei, historientext);
        for (const auto &[name, inhalt] : dateien)
            server.dateiAblegen(name, inhalt);
        signieren();
        schreiben(ordner.datei(online::neulader_datei), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(ordner.datei(online::neulader_datei),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        if (fenster)
            fenster->Unload();
        Public::internet_verbunden_vorgeben(std::nullopt);
        online::updateumgebung() = {};
    }

    static void schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Release 0: a manifest of the old form, without its release; without sizes: one of the
    // form before the files' size lines.
    void signieren(qint64 release = 150, bool groessen = true)
    {
        QByteArray manifest = release > 0 ? neulader::releaseZeile(release) : QByteArray();
        for (const auto &[name, inhalt] : dateien) {
            manifest += sha256hex(inhalt) + "  " + name.toUtf8() + "\n";
            if (groessen)
                manifest += neulader::groessenZeile(name, inhalt.size());
        }
        QByteArray signatur(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signatur.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(manifest.constData()),
                             quint64(manifest.size()), geheim);
        server.dateiAblegen(QStringLiteral("manifest.txt"), manifest);
        server.dateiAblegen(QStringLiteral("manifest.sig"), signatur);
    }

    void oeffnen()
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Hinweis: Ab Version 84 wurde der Name der Haupt Programmdatei in "
                           "vexa_start geändert.\nUm die zukünftige Aktualiserung Ihrer "
                           "Programmversion fehlerfrei gewährleisten zu können muss entweder die "
                           "Anwendung durch eine aktuelle Komplettversion (Download unter "
                           "https://hersteller.example) neu installiert bzw. die aktuelle "
                           "Programmdatei [")
                + ordner.pfad() + QStringLiteral("/vexa] in ") + ordner.pfad()
                + QStringLiteral("/vexa_start umbenannt werden."),
            forms::vbOK, QStringLiteral("Hinweis Programmname"));
        fenster = new Programm_Update;
        fenster->Load();
    }

    // Opens the window, downloads with the confirmation and the launcher's question answered,
    // and hands over with Yes. True when the program then asked to end.
    bool herunterladenUndUebergeben()
    {
        oeffnen();
        forms::ModalHookGuard bestaetigen(
            [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessageContaining(QStringLiteral("Eine neue Version des Programm Updater"));
        dialoge.expectMessageContaining(QStringLiteral("Fortfahren?"), forms::vbYes);
        testenv::ErwartetesProgrammende ende;
        fenster->Command1_Click();
        const bool beendet = ende.angefordert();
        forms::resetProgramEnd();
        return beendet;
    }

    QStringList tabelle() const
    {
        QStringList zeilen;
        for (int i = 1; i <= fenster->Tabelle_dateien->ListItems.Count(); ++i)
            zeilen << fenster->Tabelle_dateien->ListItems(i)->Text();
        return zeilen;
    }

    const QByteArray listentext =
        "[GLOBAL]\r\nversion=150\r\n[148]\r\nanzahl=1\r\n1file=vexa_start\r\n"
        "[149]\r\nanzahl=2\r\n1file=vexa_start\r\n2file=neulader\r\n"
        "[150]\r\nanzahl=2\r\n1file=VEXA_START\r\n2file=libvexa.so\r\n";
    const QByteArray historientext = "149: Kasse\r\n150: Etiketten\r\n";
    TempProgrammordner ordner;
    httpsserver::Server server;
    unsigned char oeffentlich[crypto_sign_PUBLICKEYBYTES];
    unsigned char geheim[crypto_sign_SECRETKEYBYTES];
    QByteArray neulader;
    QList<std::pair<QString, QByteArray>> dateien;
    Programm_Update *fenster = nullptr;
};

TEST_F(UpdateFenster, LaedtDieDateienAllerNeuerenVersionenEinmalUndPrueftSieVorDerUebergabe)
{
    oeffnen();
    QString info, historie;
    forms::ModalHookGuard bestaetigen([&](forms::Form &f) {
        auto &dialog = dynamic_cast<Program_Update_Msg1 &>(f);
        info = dialog.lbl_info1->text();
        historie = dialog.info_history->toPlainText();
        EXPECT_EQ(dialog.size(), fenster->size());
        dialog.cmd_ok->click();
    });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Eine neue Version des Programm Updater wurde ebenfalls "
                                         "herunter geladen und nun vorm Aufruf kopiert. Bitte mit "
                                         "OK bestätigen um die Aktualiserung der Hauptanwendung "
                                         "nun zu starten..."));
    dialoge.expectMessage(QStringLiteral("Der Download der Update Dateien wurde beendet. Das "
                                         "Programm muss nun erst beendet werden die "
                                         "Aktualisierung durchzuführen. Fortfahren?"),
                          forms::vbNo, QStringLiteral("Update vexa"));
    fenster->Command1_Click();

    EXPECT_EQ(info,
              QStringLiteral("Es ist eine neue Programmversion verfügbar.\r\rverfügbare "
                             "Programmversion: 150   (installierte Programmversion: "
                             "148)\r\rVerfügbare Dateien zum aktualisieren: 3\r\r\r"));
    EXPECT_EQ(historie,
              QStringLiteral("Versionsänderungen:\n-------------------\n\n149: "
                             "Kasse\n150: Etiketten\n"));
    EXPECT_EQ(tabelle(),
              (QStringList {QStringLiteral("vexa_start"), QStringLiteral("neulader"),
                            QStringLiteral("libvexa.so")}));
    for (const auto &[name, inhalt] : dateien)
        EXPECT_EQ(datei(Public::Update_Verzeichnis + name), inhalt) << name.toStdString();
    EXPECT_EQ(server.anfragen().count(QStringLiteral("/vexa_start")), 1);
    EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), neulader)
        << "verified launcher in place";
    EXPECT_EQ(fenster->txtStatus->text(), QStringLiteral("Download complete"));
    EXPECT_EQ(fenster->progBar->value(), 0);
    EXPECT_TRUE(fenster->Command1->isEnabled());
    EXPECT_TRUE(
        fenster->Infotext->toPlainText().startsWith(QStringLiteral("3 Datei Download beendet. ")));
}

TEST_F(UpdateFenster, VeraenderteDateienWerdenNichtUebergeben)
{
    server.dateiAblegen(QStringLiteral("libvexa.so"), "etwas anderes");
    const QByteArray alter_neulader = datei(ordner.datei(online::neulader_datei));
    oeffnen();
    forms::ModalHookGuard bestaetigen(
        [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Es ist eine Fehler beim Download aufgetreten. Bitte versuchen Sie es "
                       "später noch einmal.\rSollten hier immer wieder Fehler auftreten, laden Sie "
                       "bitte eine aktuelle Komplett Installation von ")
            + online::updateumgebung().hersteller_url
            + QStringLiteral(" herunter und installieren Sie diese nach einer vorherigen "
                             "Datensicherung über das bestehende Programmverzeichnis (")
            + ordner.pfad()
            + QStringLiteral(").\r\rFehler Beschreibung:Die geladenen Update Dateien sind nicht "
                             "gültig signiert. Es wird nichts aktualisiert."),
        forms::vbOK, QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
    fenster->Command1_Click();
    EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), alter_neulader);
    EXPECT_TRUE(fenster->Command1->isEnabled());
}

QString fehlertext(const QString &ordner, const QString &beschreibung)
{
    return QStringLiteral("Es ist eine Fehler beim Download aufgetreten. Bitte versuchen Sie es "
                          "später noch einmal.\rSollten hier immer wieder Fehler auftreten, laden "
                          "Sie bitte eine aktuelle Komplett Installation von https://"
                          "hersteller.example herunter und installieren Sie diese nach einer "
                          "vorherigen Datensicherung über das bestehende Programmverzeichnis (")
        + ordner + QStringLiteral(").\r\rFehler Beschreibung:") + beschreibung;
}

// Every file below the program folder except the staging folder, with its content.
QMap<QString, QByteArray> ausserhalbDesUpdateordners(const QString &programmordner)
{
    QMap<QString, QByteArray> stand;
    QDirIterator it(programmordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!pfad.startsWith(programmordner + QStringLiteral("/data/Update/")))
            stand.insert(pfad, datei(pfad));
    }
    return stand;
}

// The list is not signed: a name that is no plain file name refuses all of it before anything
// is fetched, and nothing outside the staging folder changes.
TEST_F(UpdateFenster, ListeMitPfadNachObenWirdGanzAbgewiesen)
{
    const QByteArray liste_mit_pfaden =
        "[GLOBAL]\r\nversion=149\r\n[149]\r\nanzahl=3\r\n1file=vexa_start\r\n"
        "2file=../../config.ini\r\n3file=../../vexa_start\r\n";
    server.dateiAblegen(Public::Update_Liste_Datei, liste_mit_pfaden);
    server.dateiAblegen(QStringLiteral("config.ini"),
                        "[Update]\r\nUpdate_Signaturschluessel=0\r\n");
    schreiben(ordner.datei(QStringLiteral("vexa_start")), "installiert");
    const QMap<QString, QByteArray> vorher = ausserhalbDesUpdateordners(ordner.pfad());
    oeffnen();
    int dialoge_gezeigt = 0;
    forms::ModalHookGuard zaehlen([&](forms::Form &) { ++dialoge_gezeigt; });
    const QString grund = QStringLiteral("Die Update Liste nennt den unzulässigen Dateinamen "
                                         "\"../../config.ini\". Es wird nichts geladen.");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fehlertext(ordner.pfad(), grund), forms::vbOK,
                          QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
    fenster->Command1_Click();

    EXPECT_EQ(dialoge_gezeigt, 0);
    EXPECT_EQ(fenster->lbl_update_info->text(), grund);
    EXPECT_EQ(ausserhalbDesUpdateordners(ordner.pfad()), vorher);
    for (const QString &pfad : {QStringLiteral("/config.ini"), QStringLiteral("/vexa_start")})
        EXPECT_FALSE(server.anfragen().contains(pfad)) << pfad.toStdString();
    EXPECT_TRUE(fenster->Command1->isEnabled());
}

// A manifest signed for an older release (or of the form without a release) is still validly
// signed: replayed, it is refused before any file is fetched.
TEST_F(UpdateFenster, AltesSigniertesManifestWirdAbgewiesen)
{
    const struct
    {
        qint64 release;
        QString grund;
    } faelle[] = {
        {148,
         QStringLiteral("Das Update ist Release 148, erwartet wird mindestens Release 149: "
                        "ein älteres Release wird nicht installiert.")},
        {100,
         QStringLiteral("Das Update ist Release 100, erwartet wird mindestens Release 149: "
                        "ein älteres Release wird nicht installiert.")},
        {0,
         QStringLiteral("Das Verzeichnis der Update-Dateien (manifest.txt) nennt keine "
                        "Releasenummer.")},
    };
    oeffnen();
    forms::ModalHookGuard bestaetigen(
        [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.release);
        signieren(fall.release);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(fehlertext(ordner.pfad(), fall.grund), forms::vbOK,
                              QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
        fenster->Command1_Click();
        for (const auto &[name, inhalt] : dateien)
            EXPECT_FALSE(server.anfragen().contains(QStringLiteral("/") + name))
                << name.toStdString();
        EXPECT_EQ(QDir(Public::Update_Verzeichnis)
                      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  (QStringList {Public::Update_Liste_Datei, Public::Update_Historie_Datei}))
            << "nothing of the run's own folder stays";
    }
}

// A server that sends more than the signed manifest's size of a file is cut off there, with or
// without announcing the length: nothing of the run is kept or handed over. A manifest of the
// form without sizes is still taken, each file then capped at the program files' limit.
TEST_F(UpdateFenster, DateiLaengerAlsImManifestWirdAbgebrochen)
{
    const QByteArray alter_neulader = datei(ordner.datei(online::neulader_datei));
    const QByteArray zu_lang = dateien.last().second + QByteArray(1 << 20, 'y');
    server.dateiAblegen(QStringLiteral("libvexa.so"), zu_lang);
    oeffnen();
    forms::ModalHookGuard bestaetigen(
        [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
    for (const bool mit_laenge : {true, false}) {
        SCOPED_TRACE(mit_laenge);
        if (!mit_laenge)
            server.ohneLaenge(QStringLiteral("libvexa.so"));
        forms::ScriptedDialogs dialoge; // no hand-over question
        fenster->Command1_Click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(fenster->lbl_update_info->text(),
                  QStringLiteral("Die Datei %1 ist größer als erlaubt (höchstens %2 Bytes) und "
                                 "wird nicht verwendet.")
                      .arg(server.adresse(QStringLiteral("libvexa.so")))
                      .arg(dateien.last().second.size()));
        EXPECT_EQ(QDir(Public::Update_Verzeichnis)
                      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  (QStringList {Public::Update_Liste_Datei, Public::Update_Historie_Datei}));
        EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), alter_neulader);
    }

    // The same server with the form before sizes: fetched whole, refused by its checksum.
    signieren(150, false);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fehlertext(ordner.pfad(),
                                     QStringLiteral("Die geladenen Update Dateien sind nicht "
                                                    "gültig signiert. Es wird nichts "
                                                    "aktualisiert.")),
                          forms::vbOK,
                          QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
    fenster->Command1_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), alter_neulader);
}

// Without sizes the manifest is read as before: the update goes through.
TEST_F(UpdateFenster, ManifestOhneGroessenGiltWeiter)
{
    signieren(150, false);
    EXPECT_TRUE(herunterladenUndUebergeben());
    for (const auto &[name, inhalt] : dateien)
        EXPECT_EQ(datei(Public::Update_Verzeichnis + name), inhalt) << name.toStdString();
}

// The signed manifest names what is fetched: a list name it does not carry refuses the run.
TEST_F(UpdateFenster, DateiDerListeOhneManifestzeileWirdNichtGeladen)
{
    dateien.removeLast();
    signieren();
    oeffnen();
    forms::ModalHookGuard bestaetigen(
        [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        fehlertext(ordner.pfad(),
                   QStringLiteral("Die Datei libvexa.so steht nicht im signierten Verzeichnis "
                                  "des Updates. Es wird nichts geladen.")),
        forms::vbOK, QStringLiteral("Fehler beim Aktualisieren der Programmversion."));
    fenster->Command1_Click();
    EXPECT_FALSE(server.anfragen().contains(QStringLiteral("/vexa_start")));
}

TEST_F(UpdateFenster, FehlerBeimZweitenVonDreiDateienBeendetDenLauf)
{
    server.statusVorgeben(online::neulader_datei, 404);
    oeffnen();
    forms::ModalHookGuard bestaetigen(
        [](forms::Form &f) { dynamic_cast<Program_Update_Msg1 &>(f).cmd_ok->click(); });
    forms::ScriptedDialogs dialoge; // no hand-over question
    fenster->Command1_Click();
    EXPECT_EQ(fenster->txtStatus->text(), QStringLiteral("Error"));
    EXPECT_FALSE(server.anfragen().contains(QStringLiteral("/libvexa.so")));
    EXPECT_FALSE(QFile::exists(Public::Update_Verzeichnis + QStringLiteral("libvexa.so")));
    EXPECT_TRUE(fenster->Command1->isEnabled());
}

// A list the server did not deliver says so; it never reads as "already the newest version".
TEST_F(UpdateFenster, OhneListeVomServerKeineEntwarnung)
{
    server.statusVorgeben(Public::Update_Liste_Datei, 404);
    oeffnen();
    int dialoge_gezeigt = 0;
    forms::ModalHookGuard zaehlen([&](forms::Form &) { ++dialoge_gezeigt; });
    fenster->Command1_Click();
    EXPECT_EQ(dialoge_gezeigt, 0);
    EXPECT_EQ(fenster->lbl_update_info->text(),
              QStringLiteral(" Die Versionsliste konnte nicht vom Server geladen werden."));
    EXPECT_FALSE(server.anfragen().contains(QStringLiteral("/") + neulader::manifestDatei));
    EXPECT_TRUE(fenster->Command1->isEnabled());
    EXPECT_TRUE(fenster->cmd_force_update->isEnabled());
}

TEST_F(UpdateFenster, OhneNeuereVersionKeinDialogMitErzwingenDochDieDateienDerEigenen)
{
    server.dateiAblegen(Public::Update_Liste_Datei,
                        "[GLOBAL]\r\nversion=148\r\n[148]\r\nanzahl=1\r\n1file=vexa_start\r\n");
    oeffnen();
    int dialoge_gezeigt = 0;
    forms::ModalHookGuard abbrechen([&](forms::Form &f) {
        ++dialoge_gezeigt;
        dynamic_cast<Program_Update_Msg1 &>(f).cmd_Abbruch->click();
    });
    fenster->Command1_Click();
    EXPECT_EQ(dialoge_gezeigt, 0);
    EXPECT_EQ(fenster->lbl_update_info->text(),
              QStringLiteral(" Sie haben bereits die aktuellste Version."));
    EXPECT_TRUE(fenster->Infotext->toPlainText().startsWith(
        QStringLiteral("Programmversion: 148. (Update auf Server: 148)")));

    fenster->cmd_force_update_Click();
    EXPECT_EQ(dialoge_gezeigt, 1);
    EXPECT_EQ(tabelle(), QStringList {QStringLiteral("vexa_start")});
    EXPECT_FALSE(server.anfragen().contains(QStringLiteral("/vexa_start"))) << "cancelled";
    EXPECT_TRUE(fenster->Command1->isEnabled());
    EXPECT_TRUE(fenster->cmd_force_update->isEnabled());
}

TEST_F(UpdateFenster, UebergabeStartetDenGeprueftenUpdaterUndBeendetDasProgramm)
{
    EXPECT_TRUE(herunterladenUndUebergeben());
    const QString aufruf = ordner.datei(QStringLiteral("aufruf.txt"));
    for (int i = 0; i < 100 && datei(aufruf) == "<fehlt>"; ++i)
        QThread::msleep(50);
    EXPECT_EQ(datei(aufruf), "vexa_start 148\n") << "the installed release goes along";
}

// The whole chain with the real launcher on an X server of its own: the program fetches, checks
// and hands over; neulader applies the staged files and starts "vexa_start". Its one message box
// is answered with the keyboard.
struct Uebergabefall
{
    const char *name;
    bool nach_der_uebergabe_veraendert; // the staged library is altered before neulader runs
    const char *meldungsfenster; // the launcher's box: "neulader" when its title is empty
};

class UpdateMitNeulader : public UpdateFenster, public ::testing::WithParamInterface<Uebergabefall>
{
protected:
    void SetUp() override
    {
        UpdateFenster::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(anzeige.laeuft()) << anzeige.fehler().toStdString();
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        ASSERT_FALSE(xdotool.isEmpty()) << "xdotool fehlt (Paket xdotool)";
        QFile echter(QStringLiteral(VEXA_NEULADER));
        ASSERT_TRUE(echter.open(QIODevice::ReadOnly));
        echter_neulader = echter.readAll();

        // The installation: an old program, an old library and an old launcher that must never
        // run, since the update brings the real one.
        schreiben(ordner.datei(QStringLiteral("vexa_start")), programm("alt"));
        schreiben(ordner.datei(QStringLiteral("libvexa.so")), "alte bibliothek");
        schreiben(ordner.datei(online::neulader_datei), programm("alter neulader"));
        for (const QString &name : {QStringLiteral("vexa_start"), online::neulader_datei})
            QFile::setPermissions(ordner.datei(name),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);

        // The maker signs every file the server offers for this installation.
        dateien = {{QStringLiteral("vexa_start"), programm("neu")},
                   {online::neulader_datei, echter_neulader},
                   {QStringLiteral("libvexa.so"), "neue bibliothek"},
                   {Public::Update_Liste_Datei, listentext},
                   {Public::Update_Historie_Datei, historientext}};
        for (const auto &[name, inhalt] : dateien)
            server.dateiAblegen(name, inhalt);
        signieren();
    }

    // A stand-in main program that notes its start in the program folder.
    QByteArray programm(const char *wer) const
    {
        return "#!/bin/sh\necho '" + QByteArray(wer) + "' >> '"
            + ordner.datei(QStringLiteral("gestartet.txt")).toUtf8() + "'\n";
    }

    QList<QByteArray> xdotoolZeilen(const QStringList &argumente, int *rueckgabe = nullptr)
    {
        QProcess lauf;
        lauf.setProcessEnvironment(anzeige.umgebung());
        lauf.start(xdotool, argumente);
        const bool fertig = lauf.waitForFinished(10000);
        if (rueckgabe)
            *rueckgabe = fertig ? lauf.exitCode() : -1;
        return lauf.readAllStandardOutput().split('\n');
    }

    // The visible windows by their shown titles (an empty title shows the program's name).
    QList<std::pair<QString, QByteArray>> sichtbareFenster()
    {
        QList<std::pair<QString, QByteArray>> fenster;
        for (const QByteArray &id :
             xdotoolZeilen({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QString()})) {
            if (!id.isEmpty())
                fenster.append({QString::fromUtf8(xdotoolZeilen({QStringLiteral("getwindowname"),
                                                                 QString::fromLatin1(id)})
                                                      .value(0)),
                                id});
        }
        return fenster;
    }

    // Waits for the launcher's window of that title, then presses Enter in it. "" when done, else
    // what went wrong with the titles of the visible windows.
    QString fensterBestaetigen(const QString &titel)
    {
        QStringList gesehen;
        for (const QDeadlineTimer frist(60000); !frist.hasExpired(); QThread::msleep(200)) {
            gesehen.clear();
            for (const auto &[name, id] : sichtbareFenster()) {
                gesehen << name;
                if (name != titel)
                    continue;
                int rueckgabe = -1;
                xdotoolZeilen({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                               QString::fromLatin1(id), QStringLiteral("key"),
                               QStringLiteral("Return")},
                              &rueckgabe);
                return rueckgabe == 0 ? QString() : QStringLiteral("Eingabe nicht gesendet");
            }
        }
        return QStringLiteral("kein Fenster \"") + titel + QStringLiteral("\", sichtbar: ")
            + gesehen.join(QStringLiteral(" | "));
    }

    xvfb::Anzeige anzeige;
    QString xdotool;
    QByteArray echter_neulader;
};

TEST_P(UpdateMitNeulader, DerEchteNeuladerWendetNurGepruefteDateienAnUndStartetDasProgramm)
{
    const Uebergabefall &fall = GetParam();
    {
        // The launcher inherits the environment: it shows its window on the test's X server.
        const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
        const std::optional<QByteArray> display =
            qEnvironmentVariableIsSet("DISPLAY") ? std::optional(qgetenv("DISPLAY")) : std::nullopt;
        const auto zurueck = qScopeGuard([&] {
            qputenv("QT_QPA_PLATFORM", plattform);
            if (display)
                qputenv("DISPLAY", *display);
            else
                qunsetenv("DISPLAY");
        });
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", anzeige.name().toLatin1());
        ASSERT_TRUE(herunterladenUndUebergeben());
    }
    EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), echter_neulader)
        << "the verified launcher is in place before it is started";
    const QString bibliothek = Public::Update_Verzeichnis + QStringLiteral("libvexa.so");
    if (fall.nach_der_uebergabe_veraendert)
        schreiben(bibliothek, "veraendert");
    const QStringList bereitgestellt =
        QDir(Public::Update_Verzeichnis).entryList(QDir::Files, QDir::Name);

    const QString bestaetigt = fensterBestaetigen(QString::fromLatin1(fall.meldungsfenster));
    ASSERT_TRUE(bestaetigt.isEmpty()) << bestaetigt.toStdString();
    const QString gestartet = ordner.datei(QStringLiteral("gestartet.txt"));
    for (const QDeadlineTimer frist(30000); !QFile::exists(gestartet) && !frist.hasExpired();)
        QThread::msleep(100);
    QThread::msleep(300); // a second start would note itself meanwhile

    const bool angewendet = !fall.nach_der_uebergabe_veraendert;
    EXPECT_EQ(datei(gestartet), angewendet ? "neu\n" : "alt\n");
    EXPECT_EQ(datei(ordner.datei(QStringLiteral("vexa_start"))),
              angewendet ? programm("neu") : programm("alt"));
    EXPECT_EQ(datei(ordner.datei(QStringLiteral("libvexa.so"))),
              angewendet ? "neue bibliothek" : "alte bibliothek");
    EXPECT_EQ(datei(ordner.datei(QStringLiteral("vexa_start.old"))),
              angewendet ? programm("alt") : QByteArray("<fehlt>"));
    EXPECT_EQ(datei(ordner.datei(Public::Update_Liste_Datei)),
              angewendet ? listentext : QByteArray("<fehlt>"));
    EXPECT_EQ(datei(ordner.datei(online::neulader_datei)), echter_neulader);
    EXPECT_EQ(QDir(Public::Update_Verzeichnis).entryList(QDir::Files, QDir::Name),
              angewendet ? QStringList() : bereitgestellt)
        << "a clean run empties the staging folder, a refused one leaves it";
}

INSTANTIATE_TEST_SUITE_P(Ende, UpdateMitNeulader,
                         ::testing::Values(Uebergabefall {"Geprueft", false, "neulader"},
                                           Uebergabefall {"NachDerUebergabeVeraendert", true,
                                                          "Fehler"}),
                         [](const ::testing::TestParamInfo<Uebergabefall> &info) {
                             return std::string(info.param.name);
                         });

} // namespace online_programm_update_test
