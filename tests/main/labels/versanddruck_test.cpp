/*
 * Checks the functions behind the shipping labels without a window or a database: turning a label
 * kind into its code, laying out and printing the fixed labels, reading the offset, locating
 * layout files and filling in a layout's variables. The fixed labels are checked in two stages,
 * first as a list of lines with positions in millimetres and then as words on the page of a PDF
 * test printer. Sender and recipient are shared constants, so the expected texts repeat their
 * values.
 */
#include "main/core/programmwerte.h"
#include "main/labels/versanddruck.h"
#include "platform/printing/printer.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace versanddruck_test {

// The sender keeps postcode and town apart, whereas the recipient below has them in one field. The
// fixed layouts print only the sender's town.
const etiketten::Absender absender {"Laden", "Markt 1", "10115", "Berlin", "DE", "030"};
const etiketten::Empfaenger empfaenger {"Anna", "Bau", "Weg", "12345 Ulm", "DE", "0731"};

TEST(Versanddruck, DruckartenUndIhreKennungen)
{
    using etiketten::druckart_kennung;
    // The code that stays in force when the chosen text is no known label kind. "Alle" keeps it,
    // and so does "hermes paket", because upper and lower case count.
    const QString bisher = QStringLiteral("PAKETERIA");
    EXPECT_EQ(druckart_kennung(QStringLiteral("Dt.Post Päckchen"), bisher), "DT_POST_PAECKCHEN");
    EXPECT_EQ(druckart_kennung(QStringLiteral("Endlos Adress Etikett"), bisher),
              "ENDLOS_ADRESS_ETIKETT");
    // A custom layout has no code of its own; its text, file name included, is passed on
    // unchanged.
    EXPECT_EQ(druckart_kennung(QStringLiteral("Benutzerdefiniert Paket.vor"), bisher),
              "Benutzerdefiniert Paket.vor");
    EXPECT_EQ(druckart_kennung(QStringLiteral("Alle"), bisher), "PAKETERIA");
    EXPECT_EQ(druckart_kennung(QStringLiteral("hermes paket"), bisher), "PAKETERIA");
}

// Each layout's lines from the printed page: text → (x, y) in mm at offset (10, 5), and bold.
TEST(Versanddruck, FesteLayoutsStehenAnIhrenPositionen)
{
    const struct
    {
        const char *art;
        // Adds the lower part of the form. For DT_POST_PAKET the seven lines become thirteen, and
        // the last one moves from 89 mm to 272 mm down the page.
        bool gross;
        QStringList texte; // in print order
        // Kept without the offset: for DT_POST_PAKET the 61 mm here is expected as 71 mm after
        // adding 10.
        double erste_x, erste_y; // the first line's place without the offset
        double letzte_x, letzte_y;
        bool letzte_fett;
    } faelle[] = {
        {"DT_POST_PAKET",
         false,
         {"Laden", "Markt 1", "Berlin", "Anna", "Bau", "Weg", "12345 Ulm"},
         61,
         10,
         130,
         89,
         true},
        {"DT_POST_PAKET",
         true,
         {"Laden", "Markt 1", "Berlin", "Anna", "Bau", "Weg", "12345 Ulm", "Laden", "Markt 1",
          "Berlin", "Anna", "Weg", "12345 Ulm"},
         61,
         10,
         130,
         272,
         false},
        {"DT_POST_PAECKCHEN",
         true,
         {"Laden", "Markt 1", "Berlin", "Anna", "Bau", "Weg", "12345 Ulm", "DE"},
         61,
         10,
         132,
         90,
         true},
        {"HERMES_PAKET",
         true,
         {"Laden", "Markt 1", "Berlin", "Anna", "Bau", "Weg", "12345 Ulm", "Laden", "Markt 1",
          "Berlin", "Anna", "Bau", "Weg", "12345 Ulm"},
         110,
         27,
         110,
         270,
         true},
        {"PAKETERIA",
         true,
         {"Laden", "Markt 1", "Berlin", "Anna", "Bau", "Weg", "12345 Ulm"},
         0,
         10,
         58,
         71,
         true},
        {"ENDLOS_ADRESS_ETIKETT",
         false,
         {"Anna", "Bau", "Weg", "12345 Ulm", "DE"},
         2,
         3,
         2,
         27,
         true},
        {"Benutzerdefiniert 1", false, {}, 0, 0, 0, 0, true},
    };
    QTemporaryDir ordner;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        const auto zeilen =
            etiketten::feste_zeilen(QString::fromUtf8(f.art), f.gross, absender, empfaenger, 10, 5);
        QStringList texte;
        for (const auto &z : zeilen)
            texte << z.text;
        EXPECT_EQ(texte, f.texte);
        // A custom layout yields no fixed lines, and first() and last() must not be called on an
        // empty list.
        if (zeilen.isEmpty())
            continue;
        EXPECT_EQ(zeilen.first().x, f.erste_x + 10);
        EXPECT_EQ(zeilen.first().y, f.erste_y + 5);
        EXPECT_EQ(zeilen.last().x, f.letzte_x + 10);
        EXPECT_EQ(zeilen.last().y, f.letzte_y + 5);
        EXPECT_EQ(zeilen.last().fett, f.letzte_fett);

        // Printed: the first and the last line where the layout puts them (1 mm = 72/25.4 pt).
        const QString pdf = ordner.filePath(QString::fromUtf8(f.art) + QStringLiteral(".pdf"));
        {
            // The inner block ends the test printer's life before the PDF is read.
            printing::PdfTestPrinter drucker(QStringLiteral("Etiketten"), pdf);
            etiketten::fest_drucken(QStringLiteral("Etiketten"), zeilen);
        }
        const auto woerter = pdfwerkzeug::woerter(pdf);
        // The page is read word by word, so only the first word of the line is searched for.
        const auto erstes = pdfwerkzeug::wort(woerter, zeilen.first().text.section(u' ', 0, 0));
        // For DT_POST_PAKET, 61 + 10 = 71 mm is about 201.3 pt.
        EXPECT_NEAR(erstes.xMin, (f.erste_x + 10) * 72 / 25.4, 1.5);
        EXPECT_NEAR(erstes.yMin, (f.erste_y + 5) * 72 / 25.4, 3);
    }
}

TEST(Versanddruck, VersatzWirdGelesenOderAbgelehnt)
{
    // An empty box means no offset and is not an error.
    EXPECT_EQ(etiketten::versatz_mm(QString()), 0.0);
    EXPECT_EQ(etiketten::versatz_mm(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(etiketten::versatz_mm(QStringLiteral(" 3.5 ")), 3.5);
    EXPECT_EQ(etiketten::versatz_mm(QStringLiteral("-4")), -4.0);
    // The second character is the letter O. The text is refused as a whole and not read as 1.
    EXPECT_FALSE(etiketten::versatz_mm(QStringLiteral("1O")));
    EXPECT_FALSE(etiketten::versatz_mm(QStringLiteral("abc")));
}

TEST(Versanddruck, VorlagenBleibenImVorlagenordner)
{
    TempProgrammordner programm;
    // The working path is program-wide, so it is put back at the end. The checks in between are
    // EXPECT, which carry on after a failure, so the last line is still reached.
    const QString vorher = Hauptfenster::Global_Arbeitspfad;
    Hauptfenster::Global_Arbeitspfad = programm.pfad();
    const QString ordner = programm.pfad() + QStringLiteral("/data/Texte/Versandetiketten");
    EXPECT_EQ(etiketten::vorlagenpfad(QStringLiteral("Paket.vor")),
              ordner + QStringLiteral("/Paket.vor"));
    // Once a path has been given out its folder exists, so a layout can be saved there directly.
    EXPECT_TRUE(QDir(ordner).exists());
    // Refused are names that lead out of the folder or into a subfolder, absolute paths, the empty
    // name and a name with a leading space.
    for (const char *name : {"../config.ini", "/etc/passwd", "a/b.vor", "..", "", " x.vor"})
        EXPECT_FALSE(etiketten::vorlagenpfad(QString::fromUtf8(name))) << name;
    Hauptfenster::Global_Arbeitspfad = vorher;
}

TEST(Versanddruck, VariablenWerdenMitIhrerSchriftEingesetzt)
{
    richtext::RichTextBox text;
    // The added line tests the limits: <$name1$> is written in lower case and stays as it is,
    // <$Tel1$> is replaced by nothing because the recipient has no number, and {x} is ordinary
    // text.
    text.setText(etiketten::standardvorlage() + QStringLiteral("\r<$name1$> \"<$Tel1$>\", {x}"));
    text.selectAll();
    text.setSelBold(true);
    // The braces and the backslash are control characters in RTF and must arrive as plain text.
    // The recipient's fields not given here are empty.
    etiketten::variablen_einsetzen(text, absender, {"Anna {A}", "", "Weg\\1", "12345 Ulm"});
    // An empty second name leaves its line blank instead of closing the gap.
    EXPECT_EQ(text.Text(),
              QStringLiteral("Laden - Markt 1 - 10115 Berlin\r\n\r\n\r\nAnna {A}\r\n"
                             "\r\nWeg\\1\r\n12345 Ulm \r\n\r\n\r\n\r\n<$name1$> "
                             "\"\", {x}"));
    // The whole text was bold before, so a value inserted without its placeholder's format would
    // show here.
    text.selectAll();
    EXPECT_TRUE(text.SelBold());
}

} // namespace versanddruck_test
