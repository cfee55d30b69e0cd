/*
 * Drives the window in which a user marks text in a sample sale message and stores it as the
 * marker before or after a variable's value. The fixture clicks the real controls, then compares
 * the boxes, the clipboard and the escaped text in a temporary config.ini. Messages have to be
 * announced before the click that shows them, and they are checked off when the test ends. The
 * final test leaves the window out and sends stored markers through the import itself, which shows
 * that both sides agree on keys and escaping.
 */
#include "main/core/einstellungen.h"
#include "main/marketplace/Datenimport_Lagerverkauf_Filter_Festlegen.h"
#include "main/marketplace/importmarker.h"
#include "main/sales/lagerverkauf_zwischenablage.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace importfilter_test {

class Importfilter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A known clipboard text lets a test prove that a refused action left the clipboard alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        f = forms::instance<Datenimport_Lagerverkauf_Filter_Festlegen>();
    }
    void TearDown() override
    {
        // The windows are closed while the temporary folder and the scripted dialogs still exist,
        // since members are destroyed after TearDown.
        for (forms::Form *form : forms::loadedForms())
            form->Unload();
        // Fails if an announced message was not shown.
        EXPECT_TRUE(dialoge.verify());
    }
    // Reads the marker from the file and not from the window, in its escaped form. vor selects the
    // marker before the value, otherwise the one after it. A marker that is not stored compares
    // equal to an empty one.
    QString gespeichert(const QString &variable, bool vor) const
    {
        return Public::config_ini_lesen(
            QStringLiteral("Programmeinstellungen"),
            importmarker::schluessel(QStringLiteral("Verkauf"),
                                     QStringLiteral("Benutzerdefiniert1"), variable, vor));
    }
    void waehlen(const QString &variable)
    {
        f->Combo_mail_import_textvariable->setListIndex(
            f->Combo_mail_import_textvariable->findText(variable));
    }
    // Marks the first occurrence of the text. Reading the selection back makes sure that positions
    // in Text() and in the control agree, which matters because a line end counts as two
    // characters.
    void markieren(const QString &text)
    {
        const int von = int(f->txt_mail_Import_textfeld->Text().indexOf(text));
        ASSERT_GE(von, 0) << text.toStdString();
        f->txt_mail_Import_textfeld->setSelStart(von);
        f->txt_mail_Import_textfeld->setSelLength(int(text.size()));
        ASSERT_EQ(f->txt_mail_Import_textfeld->SelText(), text);
    }

    // Declared before the dialogs and filled before SetUp runs, so the window created there
    // already finds the temporary folder.
    TempProgrammordner ordner;
    forms::ScriptedDialogs dialoge;
    Datenimport_Lagerverkauf_Filter_Festlegen *f = nullptr;
};

// The sample's lone CRs come back as line ends; a marked text is stored escaped at once, shown
// unescaped in its box and left on the clipboard; choosing the variable again shows the stored
// (escaped) texts; nothing marked stores the empty marker.
TEST_F(Importfilter, MarkierterTextWirdGespeichertUndAngezeigt)
{
    EXPECT_EQ(f->Combo_mail_import_Verkaufsart->currentText(), QStringLiteral("Verkauf"));
    EXPECT_EQ(f->Combo_mail_import_Auktionsart->currentText(),
              QStringLiteral("Benutzerdefiniert1"));
    EXPECT_EQ(f->Combo_mail_import_textvariable->currentText(), QStringLiteral("Variable wählen"));
    // The sample selects "Name" and fills both boxes with example markers, but this is display
    // only: the file still holds nothing for "Name".
    f->Command_beispiel->click();
    EXPECT_TRUE(f->txt_mail_Import_textfeld->Text().startsWith(
        QStringLiteral("Rechnungsadresse\r\nAnrede: Herr\r\nName: ")));
    EXPECT_EQ(f->Combo_mail_import_textvariable->currentText(), QStringLiteral("Name"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QStringLiteral("Name: "));
    EXPECT_EQ(f->txt_mail_Import_textfeld_nach_var->text(), QStringLiteral("  "));
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), true), QString());

    // Choosing the variable loads its stored markers. None exist yet, so the example text
    // disappears from the box.
    waehlen(QStringLiteral("Name"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QString());
    markieren(QStringLiteral("Name: "));
    f->Cmd_mail_import_vor_var->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), true), QStringLiteral("Name:#vbSp#"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QStringLiteral("Name: "));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Name: "));
    // The selection spans a line end: the pair \r\n is stored as a single #vbCr#, and the blank at
    // the end as #vbSp#.
    markieren(QStringLiteral("Herr\r\nName: "));
    f->Cmd_mail_import_nach_var->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), false), QStringLiteral("Herr#vbCr#Name:#vbSp#"));

    waehlen(QStringLiteral("Ort"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QString());
    EXPECT_EQ(f->txt_mail_Import_textfeld_nach_var->text(), QString());
    waehlen(QStringLiteral("Name"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QStringLiteral("Name:#vbSp#"));
    EXPECT_EQ(f->txt_mail_Import_textfeld_nach_var->text(),
              QStringLiteral("Herr#vbCr#Name:#vbSp#"));

    // A click without a selection is not refused; it overwrites the stored marker with an empty
    // one.
    f->txt_mail_Import_textfeld->setSelLength(0);
    f->Cmd_mail_import_vor_var->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), true), QString());
    EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QString());
}

// Without a variable, and for a text config.ini cannot give back, a message says why; nothing
// is stored and neither the box nor the clipboard changes.
TEST_F(Importfilter, AbgelehntesWirdNichtGespeichert)
{
    const QString ohne_variable = QStringLiteral("Wählen Sie bitte erst eine Variable aus, welcher "
                                                 "der Text zugeordnet werden soll!");
    struct Fall
    {
        const char *variable; // "-" chooses the first empty separator line
        QString probe, meldung;
    };
    // 5 characters for "Name:", 33 blanks at 6 each and the final x make 5 + 198 + 1 = 204, above
    // the limit of 199. The marked text itself has just 39 characters, so the limit applies to the
    // escaped form.
    const QString lang = QStringLiteral("Name:") + QString(33, QLatin1Char(' ')) + QLatin1Char('x');
    const Fall faelle[] = {
        {"Variable wählen", QStringLiteral("Name: "), ohne_variable},
        {"Variable", QStringLiteral("Name: "), ohne_variable},
        {"-", QStringLiteral("Name: "), ohne_variable},
        {"Name", lang,
         QStringLiteral("Der markierte Suchtext ist zu lang: gespeichert hat er 204 Zeichen (jedes "
                        "Leerzeichen und jeder Zeilenumbruch zählt sechs), erlaubt sind höchstens "
                        "199. Es wurde nichts gespeichert.")},
        {"Name", QStringLiteral("Preis → 5"),
         QStringLiteral("Der markierte Suchtext enthält Zeichen, die in der Datei config.ini nicht "
                        "gespeichert werden können: →. Es wurde nichts gespeichert.")},
    };
    for (const Fall &fall : faelle) {
        f->txt_mail_Import_textfeld->setText(QStringLiteral("Anfang\r\n") + fall.probe
                                             + QStringLiteral("\r\nEnde"));
        if (QString::fromUtf8(fall.variable) == QLatin1String("-"))
            f->Combo_mail_import_textvariable->setListIndex(1);
        else
            f->Combo_mail_import_textvariable->setEditText(QString::fromUtf8(fall.variable));
        // Stands for earlier box content, which a refusal must not overwrite.
        f->txt_mail_Import_textfeld_vor_var->setText(QStringLiteral("getippt"));
        markieren(fall.probe);
        dialoge.expectMessage(fall.meldung);
        f->Cmd_mail_import_vor_var->click();
        EXPECT_EQ(f->txt_mail_Import_textfeld_vor_var->text(), QStringLiteral("getippt"))
            << fall.variable;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    }
    // The whole section is checked, so a marker stored under a wrong key would be noticed too.
    EXPECT_TRUE(ini::keys(ini::configPath(), QStringLiteral("Programmeinstellungen")).isEmpty());
}

// The paste button takes the clipboard's text as the sample; an empty clipboard changes nothing.
TEST_F(Importfilter, BeispielAusDerZwischenablage)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Käufer: maxi\r\nPreis: 5"));
    f->Cmd_mail_import_html_container_insert_daten->click();
    EXPECT_EQ(f->txt_mail_Import_textfeld->Text(), QStringLiteral("Käufer: maxi\r\nPreis: 5"));
    QGuiApplication::clipboard()->clear();
    f->Cmd_mail_import_html_container_insert_daten->click();
    EXPECT_EQ(f->txt_mail_Import_textfeld->Text(), QStringLiteral("Käufer: maxi\r\nPreis: 5"));
}

// Markers stored by the editor are the markers the import of the own format reads: a tab at an
// end, quotes around the whole marker, blanks and line ends all reach the search unchanged.
TEST(ImportfilterRundreise, GespeicherteMarkerFindenDieWerte)
{
    TempProgrammordner ordner;
    // The pairs cover values that an ini file easily changes: blanks, tabs and quotes at the ends,
    // and line ends inside.
    const std::tuple<const char *, QString, QString> marker[] = {
        {"Ebay_Name", QStringLiteral("Mitglied:\t"), QStringLiteral("\r\nTelefon")},
        {"Telefon", QStringLiteral("Telefon: "), QStringLiteral("\r\n")},
        {"E-Mail", QStringLiteral("\"E-Mail: \""), QStringLiteral(";")},
        {"Porto", QStringLiteral("'Versand'"), QStringLiteral(" EUR")},
    };
    for (const auto &[variable, vor, nach] : marker) {
        // Stores the marker before the value, then the one after it. An empty return value means
        // success; otherwise it is the message.
        for (bool v : {true, false})
            ASSERT_EQ(importmarker::speichern(
                          importmarker::schluessel(QStringLiteral("Verkauf"),
                                                   QStringLiteral("Benutzerdefiniert1"),
                                                   QString::fromUtf8(variable), v),
                          v ? vor : nach),
                      QString())
                << variable;
    }
    QMap<int, QString> felder;
    // "Telefon" ends the first value and also begins the marker of the second, so finding an end
    // marker must not use up its text.
    lagerverkauf::benutzerdefiniert_auswerten(
        QStringLiteral("Kunde\r\nMitglied:\tmaxi77\r\nTelefon: 0123 45\r\n"
                       "Kontakt \"E-Mail: \"max@example.de;\r\n'Versand' 4,90 EUR\r\n"),
        [](const QString &schluessel) {
            return Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"), schluessel);
        },
        felder);
    EXPECT_EQ(felder.value(124), QStringLiteral("maxi77"));
    EXPECT_EQ(felder.value(114), QStringLiteral("0123 45"));
    EXPECT_EQ(felder.value(113), QStringLiteral("max@example.de"));
    // Between 'Versand' and " EUR" stands " 4,90" with a leading blank, so the value is trimmed
    // after it has been cut out.
    EXPECT_EQ(felder.value(52), QStringLiteral("4,90"));
}

} // namespace importfilter_test
