/*
 * Checks the web addresses built for the auction pages and what the user is told when none can be
 * opened. Most tests swap the program's opener for one that records the address and reports a
 * chosen result, while scripted dialogs take the messages. The last test uses no such replacement:
 * it starts a helper program on a virtual X display and follows the address through xdg-open into
 * a script acting as the browser.
 */
#include "main/core/auktion_seiten.h"
#include "main/core/dateien.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/support/xvfb.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace auktion_seiten_test {

using auktion::Seite;

// Keeps real browsers out of the tests: each address lands in geoeffnet, and browser_startet is
// the result the program gets back from the opener.
class Auktionsseiten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vorher_ = Public::dateioeffner_setzen([this](const QUrl &url) {
            // FullyEncoded keeps the percent escapes. The default form of toString() would show
            // %20 as a space and hide whether the value was encoded.
            geoeffnet << url.toString(QUrl::FullyEncoded);
            return browser_startet;
        });
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it must be gone before the fixture is
        // destroyed.
        Public::dateioeffner_setzen(vorher_);
        EXPECT_TRUE(dialoge.verify());
    }

    TempProgrammordner ordner;
    forms::ScriptedDialogs dialoge;
    QStringList geoeffnet;
    bool browser_startet = true;

private:
    Public::Oeffner vorher_;
};

// Special characters must stay part of the value. In "käu fer&x=1" the & becomes %26 and the =
// becomes %3D, so no second parameter x arises; # would otherwise start a fragment, and the slash
// in "../x" another path segment. A single space does not count as empty and is sent as %20.
TEST_F(Auktionsseiten, JedeSeiteMitKodiertemWert)
{
    struct Fall
    {
        void (*oeffnen)(const QString &);
        const char *wert;
        const char *adresse;
    };
    const Fall faelle[] = {
        {auktion::auktion_bewertungen_zeigen, "käu fer&x=1",
         "https://feedback.ebay.de/aw-cgi/"
         "eBayISAPI.dll?ViewFeedback&userid=k%C3%A4u%20fer%26x%3D1"},
        {auktion::auktion_bewertungen_zeigen, " ",
         "https://feedback.ebay.de/aw-cgi/eBayISAPI.dll?ViewFeedback&userid=%20"},
        {auktion::auktion_nutzer_historie_zeigen, "a#b",
         "https://contact.ebay.de/ws1/eBayISAPI.dll?ReturnUserIdHistory&requested=a%23b"},
        {auktion::auktion_mich_seite_zeigen, "../x", "https://members.ebay.de/aboutme/..%2Fx"},
        {auktion::auktion_andere_artikel_zeigen, "max",
         "https://cgi6.ebay.de/ws/eBayISAPI.dll?ViewSellersOtherItems&userid=max"},
        {auktion::auktion_artikel_zeigen, "12 34",
         "https://cgi.ebay.de/ws/eBayISAPI.dll?ViewItem&category=26844&item=12%2034"},
        {auktion::auktion_suche_starten, "rote Schraube", "https://shop.ebay.de/rote%20Schraube"},
    };
    for (const Fall &f : faelle)
        f.oeffnen(QString::fromUtf8(f.wert));
    // Takes two values and so does not fit the table. An empty item number is allowed here and
    // leaves "item=" without a value.
    auktion::auktion_bewertung_abgeben(QStringLiteral("kä&1"), QString());
    auktion::auktion_bewertung_abgeben(QStringLiteral("max"), QStringLiteral("9&9"));
    QStringList erwartet;
    for (const Fall &f : faelle)
        erwartet << QString::fromUtf8(f.adresse);
    erwartet << QStringLiteral("https://feedback.ebay.de/ws/eBayISAPI.dll?LeaveFeedbackShow&"
                               "useridto=k%C3%A4%261&item=")
             << QStringLiteral("https://feedback.ebay.de/ws/eBayISAPI.dll?LeaveFeedbackShow&"
                               "useridto=max&item=9%269");
    // Comparing the whole list also checks the order and that each call opened exactly one
    // address.
    EXPECT_EQ(geoeffnet, erwartet);
}

TEST_F(Auktionsseiten, LeererWertOeffnetNichtsUndWarnt)
{
    const std::pair<void (*)(const QString &), QString> faelle[] = {
        {auktion::auktion_bewertungen_zeigen, auktion::mitglied_fehlt_text},
        {auktion::auktion_nutzer_historie_zeigen, auktion::mitglied_fehlt_text},
        {auktion::auktion_mich_seite_zeigen, auktion::mitglied_fehlt_text},
        {auktion::auktion_andere_artikel_zeigen, auktion::mitglied_fehlt_text},
        {auktion::auktion_artikel_zeigen, auktion::artikel_nr_fehlt_text},
        {auktion::auktion_suche_starten, auktion::bezeichnung_fehlt_text},
    };
    for (const auto &[oeffnen, text] : faelle) {
        // The expectation has to be in place before the call, since the dialog is answered while
        // oeffnen() runs.
        dialoge.expectMessage(text, forms::vbOK, QString());
        oeffnen(QString());
    }
    // A given item number does not make up for the missing member name.
    dialoge.expectMessage(auktion::mitglied_fehlt_text, forms::vbOK, QString());
    auktion::auktion_bewertung_abgeben(QString(), QStringLiteral("4711"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The calls above compare the constants with themselves, so the wording is pinned here against
    // literal texts.
    EXPECT_EQ(auktion::mitglied_fehlt_text,
              QStringLiteral("Bitte wählen Sie erst eine Artikelposition aus welche einen gültigen "
                             "Benutzernamen enthält damit der Artikel anhand dieses Namen auf der "
                             "Online Plattform die Suche durchgeführt werden kann."));
    EXPECT_EQ(auktion::artikel_nr_fehlt_text,
              QStringLiteral("Bitte wählen Sie erst eine Artikelposition aus welche im Feld "
                             "VerkArt_Nr die Artikelnummer enthält damit der Artikel anhand dieser "
                             "Nummer auf der Online Plattform gefunden werden kann."));
    EXPECT_EQ(auktion::bezeichnung_fehlt_text,
              QStringLiteral("Bitte wählen Sie erst eine Artikelposition aus welche eine gültige "
                             "Artikelbezeichnung enthält damit ähnliche Artikel auf der Online "
                             "Plattform gefunden werden können."));
}

// The hosts are settings; one that is no host name opens nothing and says so.
TEST_F(Auktionsseiten, HostsAusDenEinstellungen)
{
    const QString ini = ordner.datei(QStringLiteral("config.ini"));
    ASSERT_TRUE(ini::writeString(ini, QStringLiteral("Auktionsplattform"),
                                 QStringLiteral("Host_Mich_Seite"),
                                 QStringLiteral("mich.example")));
    // The slash and question mark would turn the rest into a path and a query, so this value is
    // not a bare host name.
    ASSERT_TRUE(ini::writeString(ini, QStringLiteral("Auktionsplattform"),
                                 QStringLiteral("Host_Suche"), QStringLiteral("evil.example/x?")));
    auktion::auktion_mich_seite_zeigen(QStringLiteral("max"));
    dialoge.expectMessage(QStringLiteral("Die Adresse der Online Plattform ist ungültig. Bitte "
                                         "prüfen Sie die Einstellungen im Abschnitt "
                                         "[Auktionsplattform] der config.ini."),
                          forms::vbOK, QString());
    auktion::auktion_suche_starten(QStringLiteral("Hut"));
    // One entry: the configured host replaced the default while the path stayed, and the search
    // with the bad host added nothing.
    EXPECT_EQ(geoeffnet, QStringList {QStringLiteral("https://mich.example/aboutme/max")});
}

TEST_F(Auktionsseiten, OhneBrowserEineMeldung)
{
    // The opener still records the address but reports failure, so the message must carry the full
    // address for the user to open by hand. TearDown() verifies that it was shown.
    browser_startet = false;
    dialoge.expectMessage(QStringLiteral("Der Webbrowser konnte nicht gestartet werden. Bitte "
                                         "öffnen Sie diese Seite von Hand:\r"
                                         "https://members.ebay.de/aboutme/max"),
                          forms::vbOK, QString());
    auktion::auktion_mich_seite_zeigen(QStringLiteral("max"));
}

// The real chain: Qt's xcb platform hands the address to xdg-open, which starts $BROWSER; the
// address arrives unchanged.
TEST(AuktionsseitenBrowser, XdgOpenGibtDieAdresseUnveraendertWeiter)
{
    xvfb::Anzeige anzeige;
    ASSERT_TRUE(anzeige.laeuft()) << anzeige.fehler().toStdString();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        << "xdg-open fehlt (Paket xdg-utils)";
    TempProgrammordner ordner;

    const QString protokoll = ordner.datei(QStringLiteral("browser.txt"));
    const QString skript = ordner.datei(QStringLiteral("browser.sh"));
    {
        QFile f(skript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes to a .tmp file and renames it afterwards. The wait loop below looks just for the
        // final name, so it cannot read a half-written address.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"" + protokoll.toUtf8() + ".tmp\"\nmv \""
                + protokoll.toUtf8() + ".tmp\" \"" + protokoll.toUtf8() + "\"\n");
    }
    QFile::setPermissions(skript,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess helfer;
    QProcessEnvironment env = anzeige.umgebung();
    env.insert(QStringLiteral("BROWSER"), skript);
    // With a known desktop, xdg-open would call that desktop's own opener. Without these variables
    // it takes its generic route, which honours BROWSER.
    env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    env.remove(QStringLiteral("DESKTOP_SESSION"));
    // Points to folders inside the temporary one, so the browser preferences of the user running
    // the test do not take part.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.datei(QStringLiteral("xdg")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), ordner.datei(QStringLiteral("xdg-data")));
    helfer.setProcessEnvironment(env);
    // A separate process is needed because the Qt platform is fixed when the application object is
    // created, and the display comes from this environment.
    helfer.start(QStringLiteral(VEXA_AUKTION_BROWSER_HELFER), {QStringLiteral("käu fer&x=1")});
    ASSERT_TRUE(helfer.waitForFinished(30000));
    EXPECT_EQ(helfer.exitCode(), 0) << helfer.readAllStandardError().toStdString();

    // The helper's exit code 0 says that the opener reported success, not that the script has
    // finished. The file may come later, so the test polls for up to 20 seconds.
    const QDeadlineTimer warten(20000);
    while (!QFile::exists(protokoll) && !warten.hasExpired())
        QThread::msleep(100);
    QFile f(protokoll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "der Browser wurde nicht gestartet";
    EXPECT_EQ(f.readAll(), QByteArray("https://members.ebay.de/aboutme/k%C3%A4u%20fer%26x%3D1"));
}

} // namespace auktion_seiten_test
