/*
 * Checks the reading and writing of config.ini, the loading of program settings from it and the
 * choice of a window's place from stored values. The ini tests write through the same functions
 * the program uses and read back from a temporary program folder, so a test builds up its own
 * file. The settings tests go one step further: they fill the file, call
 * programmeinstellungen_laden and compare the global variables it sets. Those globals outlive a
 * test, so expected values have to come from the load and not from an earlier test. The window
 * tests need no file, because the decision takes its values through a callback that the test
 * supplies and records.
 */
#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "platform/text/vb.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace Public;

namespace {

// Returns the raw bytes without decoding, which the check of the file's encoding needs. A file
// that can't be opened gives an empty array, just like an empty file.
QByteArray einstellungenDateiInhalt(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

TEST(ConfigIni, SchreibenUndLesenImProgrammordner)
{
    TempProgrammordner ordner;
    // Read before anything is written: a value that isn't there is an empty string, not an error.
    EXPECT_EQ(config_ini_lesen(QStringLiteral("Kasse"), QStringLiteral("Check_Bon")), "");

    config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("Check_Bon"), QStringLiteral("1"));
    config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("txt_Text"),
                         QStringLiteral("O'Brien"));
    // Writing the same key again must replace its value and leave txt_Text, written in between,
    // alone.
    config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("Check_Bon"), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(ordner.datei(QStringLiteral("config.ini"))));
    // Section and key are found regardless of case, and the second write wins: 0, not 1.
    EXPECT_EQ(config_ini_lesen(QStringLiteral("KASSE"), QStringLiteral("check_bon")), "0");
    EXPECT_EQ(config_ini_lesen(QStringLiteral("Kasse"), QStringLiteral("txt_Text")), "O'Brien");

    // After a null string is written the value reads as empty. The test doesn't tell a removed key
    // from one with an empty value.
    config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("txt_Text"), QString());
    EXPECT_EQ(config_ini_lesen(QStringLiteral("Kasse"), QStringLiteral("txt_Text")), "");
}

TEST(ConfigIni, FehlendeSektionIstLeerUndSchalterNull)
{
    TempProgrammordner ordner;
    config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("Check_Bon"), QStringLiteral("1"));
    const QString wert =
        config_ini_lesen(QStringLiteral("Gibtsnicht"), QStringLiteral("Check_Bon"));
    EXPECT_EQ(wert, "");
    // Val turns the empty string into 0, so a missing check box setting counts as switched off.
    EXPECT_EQ(text::Val(wert), 0);
}

TEST(ConfigIni, LangerWertKommtMit199ZeichenZurueck)
{
    TempProgrammordner ordner;
    // 250 characters go in and the first 199 come back. The limit is checked on reading; how much
    // reached the file is not.
    const QString lang(250, QLatin1Char('x'));
    config_ini_schreiben(QStringLiteral("Einstellungen"), QStringLiteral("lang"), lang);
    EXPECT_EQ(config_ini_lesen(QStringLiteral("Einstellungen"), QStringLiteral("lang")),
              lang.left(199));
}

TEST(ConfigIni, UmlautSchluesselInWindows1252)
{
    TempProgrammordner ordner;
    config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                         QStringLiteral("txt_währung_name"), QStringLiteral("Euro"));
    // In Windows-1252 the ä is the single byte E4, while UTF-8 would need two. The hex escape ends
    // before the h, which is no hex digit.
    EXPECT_TRUE(einstellungenDateiInhalt(ordner.datei(QStringLiteral("config.ini")))
                    .contains("txt_w\xe4hrung_name=Euro"));
    // Ignoring case has to cover umlauts too: Ä in the query finds the ä in the file.
    EXPECT_EQ(config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                               QStringLiteral("TXT_WÄHRUNG_NAME")),
              "Euro");
}

TEST(ConfigIni, AndereDateiImOrdner)
{
    TempProgrammordner ordner;
    QFile datei(ordner.datei(QStringLiteral("update.lst")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Blanks around the equals sign and the quotes around the value must not show up in the
    // result, which is a bare 3.
    datei.write("[Dateien]\r\nAnzahl = \"3\"\r\n");
    // Closing flushes the text to disk before the function under test opens the file itself.
    datei.close();

    // The folder may be given with or without a trailing slash.
    for (const QString &pfad : QStringList {ordner.pfad(), ordner.pfad() + QLatin1Char('/')}) {
        EXPECT_EQ(config_ini_datei_lesen(QStringLiteral("Dateien"), QStringLiteral("Anzahl"),
                                         QStringLiteral("update.lst"), pfad),
                  "3")
            << pfad.toStdString();
    }
    EXPECT_EQ(config_ini_datei_lesen(QStringLiteral("Dateien"), QStringLiteral("Anzahl"),
                                     QStringLiteral("fehlt.lst"), ordner.pfad()),
              "");
}

TEST(Programmeinstellungen, VorgabenBeiFehlendenSchluesseln)
{
    TempProgrammordner ordner;
    // Set values that differ from the expected ones, so the test fails if loading leaves a global
    // untouched when its key is missing.
    Waehrung_Name = QStringLiteral("alt");
    MwSt_Summe_Gesamtpreis_Kasse = 1;
    programmeinstellungen_laden();
    EXPECT_EQ(Waehrung_Name, "");
    // Unlike the long name, which becomes empty, the short name falls back to a preset.
    EXPECT_EQ(Waehrung_Kurzname, "€");
    EXPECT_EQ(Programm_Land, "Deutschland");
    EXPECT_EQ(MwSt_Summe_Gesamtpreis_Lagerverkauf, 0);
    EXPECT_EQ(MwSt_Summe_Gesamtpreis_Kasse, 0);
    EXPECT_EQ(MwSt_Satz_1, "19");
    // The leading blank belongs to the value; a comparison with "7" would fail.
    EXPECT_EQ(MwSt_Satz_2, " 7");
}

TEST(Programmeinstellungen, WerteAusDerDatei)
{
    TempProgrammordner ordner;
    const QString s = QStringLiteral("Programmeinstellungen");
    config_ini_schreiben(s, QStringLiteral("txt_währung_name"),
                         QStringLiteral("Schweizer Franken"));
    config_ini_schreiben(s, QStringLiteral("txt_währung_Kurzname"), QStringLiteral("CHF"));
    config_ini_schreiben(s, QStringLiteral("Option_MwSt_Satz_Vorgabe"), QStringLiteral("3"));
    // Rates are stored with a decimal comma and loaded with a point: 8,1 becomes 8.1.
    config_ini_schreiben(s, QStringLiteral("MwSt_Satz_1"), QStringLiteral("8,1"));
    config_ini_schreiben(s, QStringLiteral("MwSt_Satz_2"), QStringLiteral("2,6"));
    config_ini_schreiben(s,
                         QStringLiteral("Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf"),
                         QStringLiteral("1"));
    config_ini_schreiben(s, QStringLiteral("Check_MwST_Summe_auf_Gesamtpreis_berechnen_Kasse"),
                         QStringLiteral("0"));
    config_ini_schreiben(s, QStringLiteral("Combo_Land"), QStringLiteral("Schweiz"));
    programmeinstellungen_laden();
    EXPECT_EQ(Waehrung_Name, "Schweizer Franken");
    EXPECT_EQ(Waehrung_Kurzname, "CHF");
    EXPECT_EQ(MwSt_Satz_1, "8.1");
    EXPECT_EQ(MwSt_Satz_2, "2.6");
    EXPECT_EQ(MwSt_Summe_Gesamtpreis_Lagerverkauf, 1);
    EXPECT_EQ(MwSt_Summe_Gesamtpreis_Kasse, 0);
    EXPECT_EQ(Programm_Land, "Schweiz");
}

// --- Window placement: the decision on stored values --------------------------------------------

struct PlatzierungsFall
{
    const char *name;
    // Holds only the stored properties; one that was never stored has no entry.
    QMap<QString, QString> gespeichert;
    FensterPlatzierung erwartet;
};

// Order of the numbers: left, top, width, height. This is the result whenever a stored geometry
// can't be used.
const FensterPlatzierung standardPlatz {FensterPlatzierung::Art::Geometrie, 0, 0, 14820, 9200};

// Top comes before left here, but left before top in FensterPlatzierung. A null pointer leaves the
// property out altogether.
QMap<QString, QString> platzWerte(const char *zustand, const char *top, const char *left,
                                  const char *width, const char *height)
{
    QMap<QString, QString> werte;
    const std::pair<const char *, const char *> paare[] = {{"WindowState", zustand},
                                                           {"Top", top},
                                                           {"Left", left},
                                                           {"Width", width},
                                                           {"Height", height}};
    for (const auto &[schluessel, wert] : paare) {
        if (wert)
            werte.insert(QLatin1String(schluessel), QLatin1String(wert));
    }
    return werte;
}

TEST(FensterPlatzierungBestimmen, Entscheidungstabelle)
{
    using Art = FensterPlatzierung::Art;
    // The window state decides first: 2 gives maximised and 1 gives normal, whatever the geometry
    // says, and 1.6 is rounded to 2. With state 0 or none, all four numbers must be usable, or the
    // whole default applies: Top 0 also discards a good Left of 450. The limits themselves are too
    // small: width 2500 is refused and 2501 accepted, and height 600 is refused.
    const PlatzierungsFall faelle[] = {
        {"nichts gespeichert", {}, standardPlatz},
        {"alles gültig",
         platzWerte("0", "300", "450", "9000", "6000"),
         {Art::Geometrie, 450, 300, 9000, 6000}},
        {"ohne Zustand",
         platzWerte(nullptr, "300", "450", "9000", "6000"),
         {Art::Geometrie, 450, 300, 9000, 6000}},
        {"maximiert", platzWerte("2", "300", "450", "9000", "6000"), {Art::Maximiert}},
        {"minimiert", platzWerte("1", "300", "450", "9000", "6000"), {Art::Normal}},
        {"Zustand 1,6 gerundet",
         platzWerte("1.6", nullptr, nullptr, nullptr, nullptr),
         {Art::Maximiert}},
        {"Top 0", platzWerte("0", "0", "450", "9000", "6000"), standardPlatz},
        {"Left 0", platzWerte("0", "300", "0", "9000", "6000"), standardPlatz},
        {"Top beschädigt", platzWerte("0", "abc", "450", "9000", "6000"), standardPlatz},
        {"Breite 2500", platzWerte("0", "300", "450", "2500", "6000"), standardPlatz},
        {"Breite 2501",
         platzWerte("0", "300", "450", "2501", "6000"),
         {Art::Geometrie, 450, 300, 2501, 6000}},
        {"Höhe 600", platzWerte("0", "300", "450", "9000", "600"), standardPlatz},
        {"Höhe fehlt", platzWerte("0", "300", "450", "9000", nullptr), standardPlatz},
        {"Breite gelöscht (negativ)", platzWerte(nullptr, "300", "450", nullptr, "6000"),
         standardPlatz},
    };
    for (const auto &fall : faelle) {
        QStringList gelesen;
        const auto lesen = [&](const QString &eigenschaft) {
            gelesen << eigenschaft;
            // For a missing key QMap::value returns a null string, which stands for "not stored".
            return fall.gespeichert.value(eigenschaft);
        };
        EXPECT_EQ(fenster_platzierung_bestimmen(lesen), fall.erwartet) << fall.name;
        // value(0) yields an empty string if nothing was read, so the check fails instead of
        // indexing an empty list.
        EXPECT_EQ(gelesen.value(0), "WindowState") << fall.name;
    }
}

TEST(FensterPlatzierungBestimmen, LiestNurBisZurErstenLuecke)
{
    QStringList gelesen;
    fenster_platzierung_bestimmen([&](const QString &eigenschaft) {
        gelesen << eigenschaft;
        // Only Top has a value. The empty WindowState doesn't stop the reading, but the empty Left
        // does, so Width and Height are never asked for.
        return eigenschaft == QLatin1String("Top") ? QStringLiteral("300") : QString();
    });
    EXPECT_EQ(gelesen, QStringList({"WindowState", "Top", "Left"}));
}

} // namespace
