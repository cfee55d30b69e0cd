/*
 * Checks that the backup settings keep their meaning on the way into config.ini and back, and that
 * the decisions made from them come out right. Tests that touch the file first create a
 * TempProgrammordner, then go through einstellungen_schreiben() and einstellungen_lesen(), while
 * lesen() looks at the raw stored text. The remaining tests fill an Einstellungen object by hand
 * and need no file: they ask whether a day is a backup day, whether an automatic backup is due,
 * and which folder it goes to.
 */
#include "main/admin/sicherung_einstellungen.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sicherung_einstellungen_test {

using namespace sicherung;

// Reads the stored text itself instead of going through einstellungen_lesen(), so a test can pin
// key names and number codes that a mere round trip would not notice changing.
QString lesen(const char *schluessel)
{
    return ini::readString(ini::configPath(), QStringLiteral("Datensicherung"),
                           QString::fromLatin1(schluessel));
}

TEST(SicherungEinstellungen, OhneGespeicherteWerteGeltenDieVorgaben)
{
    TempProgrammordner ordner;
    const Einstellungen e = einstellungen_lesen();
    EXPECT_EQ(e.zielpfad, QString());
    EXPECT_FALSE(e.je_wochentag);
    EXPECT_EQ(e.werkzeug, Werkzeug::SiebenZip); // 7-Zip is installed here, RAR is not
    EXPECT_FALSE(e.automatisch);
    // Reading leaves even box 0, the daily one, unset; only writing fills it in when no day is
    // chosen.
    EXPECT_EQ(e.tagwahl, (std::array<bool, 8> {}));
    EXPECT_EQ(e.zeitpunkt, 0);
    EXPECT_FALSE(e.nur_arbeitsplatz);
}

// Without a stored tool the preset is a packer that is there: 7-Zip before RAR (program folder
// or search path), copying when neither is.
TEST(SicherungEinstellungen, VorgabeIstEinVorhandenesPackprogramm)
{
    const struct
    {
        const char *name;
        QStringList im_programmordner;
        // True keeps the PATH of the test run, so the first case needs a 7-Zip there; false
        // replaces it with an empty folder.
        bool suchpfad;
        Werkzeug erwartet;
    } faelle[] = {
        {"7zz im Suchpfad", {}, true, Werkzeug::SiebenZip},
        {"nichts", {}, false, Werkzeug::Kopie},
        {"rar im Programmordner", {QStringLiteral("rar")}, false, Werkzeug::Rar},
        {"beide im Programmordner",
         {QStringLiteral("rar"), QStringLiteral("7zz")},
         false,
         Werkzeug::SiebenZip},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new folder for each case, so that the choice stored at the end of one pass does not
        // decide the next.
        TempProgrammordner ordner;
        for (const QString &name : f.im_programmordner) {
            QFile datei(ordner.datei(name));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write("#!/bin/sh\n");
            datei.setPermissions(datei.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray pfad = qgetenv("PATH");
        QTemporaryDir leer;
        if (!f.suchpfad)
            qputenv("PATH", leer.path().toLocal8Bit());
        const Werkzeug gelesen = einstellungen_lesen().werkzeug;
        // PATH is put back before any check: the ASSERT below leaves the test on failure and would
        // otherwise leave the changed PATH to later tests.
        qputenv("PATH", pfad);
        EXPECT_EQ(gelesen, f.erwartet);
        // A stored choice stays as it is.
        ASSERT_TRUE(ini::writeString(ini::configPath(), QStringLiteral("Datensicherung"),
                                     QStringLiteral("Check_Dasi_methode"), QStringLiteral("0")));
        // Code 0 means RAR and is kept even in the case "nichts", where no packer was supplied: a
        // stored choice is not replaced by one that is present.
        EXPECT_EQ(einstellungen_lesen().werkzeug, Werkzeug::Rar);
    }
}

TEST(SicherungEinstellungen, SpeichernUndLesenGebenDieselbenWerte)
{
    TempProgrammordner ordner;
    Einstellungen e;
    e.zielpfad = QStringLiteral("/srv/sicherung mit blank");
    // This list starts with Sunday at index 0, unlike tagwahl, where Sunday is 7 and 0 means
    // daily.
    e.tage = {QStringLiteral("/s/so"), QStringLiteral("/s/mo"), QStringLiteral("/s/di"),
              QStringLiteral("/s/mi"), QStringLiteral("/s/do"), QStringLiteral("/s/fr"),
              QStringLiteral("/s/sa")};
    e.je_wochentag = true;
    e.werkzeug = Werkzeug::SiebenZip;
    e.automatisch = true;
    e.tagwahl[1] = e.tagwahl[7] = true;
    e.zeitpunkt = 2;
    e.stunde = QStringLiteral("08");
    // Hour and minute are kept as text: "08" must not lose its zero, nor "5" gain one.
    e.minute = QStringLiteral("5");
    e.nur_arbeitsplatz = true;
    e.arbeitsplatz = QStringLiteral("KASSE_1");
    einstellungen_schreiben(e);

    const Einstellungen g = einstellungen_lesen();
    EXPECT_EQ(g.zielpfad, e.zielpfad);
    EXPECT_EQ(g.tage, e.tage);
    EXPECT_TRUE(g.je_wochentag);
    EXPECT_EQ(g.werkzeug, Werkzeug::SiebenZip);
    EXPECT_TRUE(g.automatisch);
    EXPECT_EQ(g.tagwahl, e.tagwahl);
    EXPECT_EQ(g.zeitpunkt, 2);
    EXPECT_EQ(g.stunde, QStringLiteral("08"));
    EXPECT_EQ(g.minute, QStringLiteral("5"));
    EXPECT_TRUE(g.nur_arbeitsplatz);
    EXPECT_EQ(g.arbeitsplatz, QStringLiteral("KASSE_1"));
    EXPECT_EQ(lesen("Option_dasi_abstand0"), QStringLiteral("0"));
    EXPECT_EQ(lesen("Check_Dasi_methode"), QStringLiteral("2"));
}

TEST(SicherungEinstellungen, OhneGewaehltenTagWirdTaeglichGespeichert)
{
    TempProgrammordner ordner;
    Einstellungen e;
    // The writer also changes the object passed in: with no box set it turns on box 0, so the
    // caller sees what was stored.
    einstellungen_schreiben(e);
    EXPECT_TRUE(e.tagwahl[0]);
    EXPECT_EQ(lesen("Option_dasi_abstand0"), QStringLiteral("1"));
    EXPECT_EQ(lesen("Option_dasi_abstand3"), QStringLiteral("0"));
}

TEST(SicherungEinstellungen, UnbekannteZahlenWerdenZurVorgabe)
{
    TempProgrammordner ordner;
    // An unknown tool number is not treated like a missing one: "7" gives RAR, whereas a missing
    // key looks for an installed packer. A switch set to "2" or "abc" counts as off.
    for (const auto &[schluessel, wert] :
         {std::pair {"Check_Dasi_methode", "7"}, std::pair {"Option_dasi_zeit", "5"},
          std::pair {"Check_Sicherungs_Verz_Wahl", "abc"}, std::pair {"Check_autodasi", "2"}})
        ASSERT_TRUE(ini::writeString(ini::configPath(), QStringLiteral("Datensicherung"),
                                     QString::fromLatin1(schluessel), QString::fromLatin1(wert)));
    const Einstellungen e = einstellungen_lesen();
    EXPECT_EQ(e.werkzeug, Werkzeug::Rar);
    EXPECT_EQ(e.zeitpunkt, 0);
    EXPECT_FALSE(e.je_wochentag);
    EXPECT_FALSE(e.automatisch);
}

TEST(SicherungEinstellungen, Sicherungstage)
{
    // The dates are a Monday, a Tuesday and a Sunday, matching boxes 1, 2 and 7 in Qt's weekday
    // numbering.
    const QDate montag(2026, 12, 21), dienstag(2026, 12, 22), sonntag(2026, 12, 27);
    const struct
    {
        std::vector<int> boxen;
        QDate tag;
        bool erwartet;
    } faelle[] = {
        {{0}, dienstag, true}, // täglich
        {{1}, montag, true},   {{1}, dienstag, false}, {{7}, sonntag, true},
        {{6}, sonntag, false}, {{}, montag, false},
    };
    for (const auto &f : faelle) {
        Einstellungen e;
        for (int b : f.boxen)
            e.tagwahl[size_t(b)] = true;
        EXPECT_EQ(sicherungstag(e, f.tag), f.erwartet) << f.tag.toString().toStdString();
    }
}

TEST(SicherungEinstellungen, ArbeitsplatzWirdGenauVerglichen)
{
    const struct
    {
        // The second value is handed over as the answer to whether today is a backup day, so no
        // date is needed here.
        bool automatisch, tag, nur_platz;
        const char *gespeichert;
        bool erwartet;
    } faelle[] = {
        {true, true, false, "", true},        {false, true, false, "", false},
        {true, false, false, "", false},      {true, true, true, "KASSE_1", true},
        {true, true, true, "kasse_1", false}, {true, true, true, "KASSE_2", false},
    };
    for (const auto &f : faelle) {
        Einstellungen e;
        e.automatisch = f.automatisch;
        e.nur_arbeitsplatz = f.nur_platz;
        e.arbeitsplatz = QString::fromLatin1(f.gespeichert);
        EXPECT_EQ(automatisch_faellig(e, f.tag, QStringLiteral("KASSE_1")), f.erwartet)
            << f.gespeichert;
    }
}

TEST(SicherungEinstellungen, ZielordnerNachModusUndWochentag)
{
    Einstellungen e;
    e.tage = {QStringLiteral("/s/so"), QStringLiteral("/s/mo"), {}, {}, {}, {}, {}};
    EXPECT_EQ(zielordner(e, 1, QStringLiteral("/arbeit")),
              QStringLiteral("/arbeit/Datensicherung"));
    // Surrounding blanks are removed, but the closing slash stays.
    e.zielpfad = QStringLiteral(" /ziel/ ");
    EXPECT_EQ(zielordner(e, 1, QStringLiteral("/arbeit")), QStringLiteral("/ziel/"));
    e.je_wochentag = true;
    EXPECT_EQ(zielordner(e, 7, {}), QStringLiteral("/s/so")); // Sonntag: box 0
    EXPECT_EQ(zielordner(e, 1, {}), QStringLiteral("/s/mo"));
    // Tuesday has no folder, and the result is empty even though zielpfad is still set: there is
    // no falling back to the common target.
    EXPECT_EQ(zielordner(e, 2, {}), QString());
}

} // namespace sicherung_einstellungen_test
