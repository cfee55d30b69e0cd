/*
 * Checks the file rules for customer documents without a panel: which files belong to a customer,
 * how a new file is named, and when a path or a deletion is refused. File names have the form
 * customer number, running number and title, as in 7_0_Brief.doc. Each test works in its own
 * temporary folder, so the numbering depends just on the files that the test creates.
 */
#include "main/customers/kundendokumente.h"
#include "platform/forms/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace kundendokumente;

// Creates the file with its folders. The default content is one byte, so these files differ from
// newly created, empty text documents.
void anlegen(const QString &pfad, const QByteArray &inhalt = "x")
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

TEST(Kundendokumente, ListeNurDesKunden)
{
    QTemporaryDir ordner;
    // Two names fit. 70_0 and 17_0 contain a 7 but are other numbers, 7.doc has no part after the
    // number, and the .jpg is not a text ending.
    for (const char *name :
         {"7_0_Brief.doc", "7_1_Angebot.doc", "70_0_x.doc", "7.doc", "7_2_bild.jpg", "17_0_y.doc"})
        anlegen(ordner.filePath(QLatin1String(name)));
    EXPECT_EQ(dateien_des_kunden(ordner.path(), 7, text_endungen),
              (QStringList {"7_0_Brief.doc", "7_1_Angebot.doc"}));
    // Number 0 means no customer and gives an empty list.
    EXPECT_TRUE(dateien_des_kunden(ordner.path(), 0, text_endungen).isEmpty());
}

TEST(Kundendokumente, NeuerNameUeberschreibtNichts)
{
    QTemporaryDir ordner;
    anlegen(ordner.filePath(QStringLiteral("7_0_Brief.doc")));
    anlegen(ordner.filePath(QStringLiteral("7_1_Angebot.doc")));
    // Two files are there, numbered 0 and 1, so the next number is 2.
    EXPECT_EQ(neuer_dateiname(ordner.path(), 7, QStringLiteral("Brief"), QStringLiteral("doc"),
                              text_endungen),
              QStringLiteral("7_2_Brief.doc"));
    // After 7_0 was deleted the count is 1 again, but 7_1_Angebot.doc stays untouched.
    QFile::remove(ordner.filePath(QStringLiteral("7_0_Brief.doc")));
    // One file is left, so counting starts at 1; 7_1_Angebot.doc is taken and the number moves on
    // to 2.
    EXPECT_EQ(neuer_dateiname(ordner.path(), 7, QStringLiteral("Angebot"), QStringLiteral("doc"),
                              text_endungen),
              QStringLiteral("7_2_Angebot.doc"));
    // Number 1 is free under this other title. The typed "../x" is reduced to "_x", which explains
    // the two underscores.
    EXPECT_EQ(neuer_dateiname(ordner.path(), 7, QStringLiteral("../x"), QStringLiteral("doc"),
                              text_endungen),
              QStringLiteral("7_1__x.doc"));
    // Nothing usable is left of "..", so there is no name at all instead of one without a title.
    EXPECT_FALSE(neuer_dateiname(ordner.path(), 7, QStringLiteral(".."), QStringLiteral("doc"),
                                 text_endungen));
    EXPECT_FALSE(neuer_dateiname(ordner.path(), 0, QStringLiteral("Brief"), QStringLiteral("doc"),
                                 text_endungen));
}

TEST(Kundendokumente, TextdokumentAnlegen)
{
    QTemporaryDir arbeit;
    const QString texte = texteordner(arbeit.path());
    anlegen(texte + QStringLiteral("/7_0_a.doc"));
    anlegen(texte + QStringLiteral("/7_1_b.doc"));
    // The result is the bare file name; the number 2 follows from the two files already there.
    EXPECT_EQ(textdokument_anlegen(arbeit.path(), 7, QStringLiteral("Brief")),
              QStringLiteral("7_2_Brief.doc"));
    EXPECT_EQ(QFileInfo(texte + QStringLiteral("/7_2_Brief.doc")).size(), 0);
    // A typed path stays in the folder.
    EXPECT_EQ(textdokument_anlegen(arbeit.path(), 7, QStringLiteral("../../boese")),
              QStringLiteral("7_3__.._boese.doc"));
    // No file may have appeared in the work folder itself, two levels or more above the typed
    // target.
    EXPECT_EQ(QDir(arbeit.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(textdokument_anlegen(arbeit.path(), 0, QStringLiteral("Brief")));
    // Without a work folder there is no place for the file, so it is refused like customer 0.
    EXPECT_FALSE(textdokument_anlegen(QString(), 7, QStringLiteral("Brief")));
    // The separators of the platform are used for the folder part; the name is joined with a
    // slash.
    EXPECT_EQ(textdokument_erzeugt_text(texte, QStringLiteral("7_2_Brief.doc")),
              QStringLiteral("Neues Textdokument wurde in ") + QDir::toNativeSeparators(texte)
                  + QStringLiteral("/7_2_Brief.doc erzeugt."));
}

TEST(Kundendokumente, PfadImOrdner)
{
    QTemporaryDir ordner;
    anlegen(ordner.filePath(QStringLiteral("draussen.doc")));
    QDir(ordner.path()).mkdir(QStringLiteral("texte"));
    const QString texte = ordner.filePath(QStringLiteral("texte"));
    // The link lies in the folder but leads to a file outside, so checking the name alone would
    // not be enough.
    QFile::link(ordner.filePath(QStringLiteral("draussen.doc")),
                texte + QStringLiteral("/7_0_link.doc"));
    // The file need not exist for its path to be returned.
    EXPECT_EQ(pfad_im_ordner(texte, QStringLiteral("7_0_a.doc")),
              texte + QStringLiteral("/7_0_a.doc"));
    // Refused are a step upwards, the parent folder, an empty name, a subfolder and the link that
    // leads outside.
    for (const char *name : {"../draussen.doc", "..", "", "a/b.doc", "7_0_link.doc"})
        EXPECT_FALSE(pfad_im_ordner(texte, QLatin1String(name))) << name;
}

TEST(Kundendokumente, LoeschenFragtZuerst)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("7_0_Brief.doc"));
    anlegen(pfad);
    forms::ScriptedDialogs dialoge;
    // The question shows the bare name and not the whole path. No returns false and keeps the
    // file.
    dialoge.expectMessage(QStringLiteral("Soll die Datei 7_0_Brief.doc wirklich gelöscht werden?"),
                          forms::vbNo, QStringLiteral("Datei löschen"));
    EXPECT_FALSE(datei_loeschen_nach_frage(pfad));
    EXPECT_TRUE(QFileInfo::exists(pfad));
    dialoge.expectMessage(QStringLiteral("Soll die Datei 7_0_Brief.doc wirklich gelöscht werden?"),
                          forms::vbYes, QStringLiteral("Datei löschen"));
    EXPECT_TRUE(datei_loeschen_nach_frage(pfad));
    EXPECT_FALSE(QFileInfo::exists(pfad));
    // Yes and No must be the buttons offered, whichever answer was scripted.
    EXPECT_EQ(dialoge.shown().at(0).buttonSet(), forms::vbYesNo);
}

} // namespace
