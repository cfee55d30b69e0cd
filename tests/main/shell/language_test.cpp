#include "main/core/verbindung.h"
#include "main/schema/pruef_module_2.h"
#include "main/shell/language.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class Testfenster : public QWidget
{
public:
    Testfenster()
        : lbl_titel(new QLabel(QStringLiteral("Kundendaten"), this))
        , lbl_betrag(new QLabel(QStringLiteral("0.00"), this))
        , cmd_x(new QPushButton(QStringLiteral("X"), this))
        , txt_name(new QLineEdit(QStringLiteral("Eingabe"), this))
        , knopf(this, QStringLiteral("knopf"))
    {
        setObjectName(QStringLiteral("Testfenster"));
        lbl_titel->setObjectName(QStringLiteral("lbl_titel"));
        lbl_betrag->setObjectName(QStringLiteral("lbl_betrag"));
        cmd_x->setObjectName(QStringLiteral("cmd_x"));
        cmd_x->setToolTip(QStringLiteral("Schließen"));
        txt_name->setObjectName(QStringLiteral("txt_name"));
        knopf.add(0, new QPushButton(QStringLiteral("Speichern"), this));
        knopf.add(1, new QPushButton(QStringLiteral("Löschen"), this));
    }
    QLabel *lbl_titel;
    QLabel *lbl_betrag;
    QPushButton *cmd_x;
    QLineEdit *txt_name;
    forms::ControlArray<QPushButton> knopf;
};

} // namespace

class Sprache : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        pruef_DB_language::language_tabellen_pruefen();
        language::instanz().werte_exportieren = false;
        Programm_Bezeichnungen::Sprachcode = QStringLiteral("de");
    }
    void TearDown() override
    {
        language::instanz().setForm(nullptr);
        language::instanz().werte_exportieren = false;
        Programm_Bezeichnungen::Sprachcode = QStringLiteral("de");
        JetTestdatenbank::TearDown();
    }
    static ado::Recordset zeilen(const QString &sql)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        return c.Execute(sql);
    }
    static int anzahl()
    {
        ado::Recordset rs = zeilen(QStringLiteral("SELECT COUNT(*) FROM language_global"));
        rs.MoveFirst();
        return rs.Fields(0).Value().toInt();
    }
    static void exportieren(QWidget *fenster)
    {
        language::instanz().werte_exportieren = true;
        language::instanz().setForm(fenster);
        language::instanz().werte_exportieren = false;
    }
};

TEST_F(Sprache, ExportWritesRealTextsKeyedByIndexAndASecondExportUpdates)
{
    Testfenster fenster;
    Programm_Bezeichnungen::Sprachcode = QStringLiteral("en");
    exportieren(&fenster);

    // "0.00", "X" without tool tip... but cmd_x has a tool tip; text boxes are never exported.
    ado::Recordset rs = zeilen(QStringLiteral(
        "SELECT Formular, Objekt, Index1, Bezeichnung_en, Bezeichnung_Tooltip_en, deaktiviert "
        "FROM language_global ORDER BY Objekt, Index1"));
    QStringList gefunden;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        gefunden << rs.Fields(1).Value().toString() + QLatin1Char('/')
                + rs.Fields(2).Value().toString() + QLatin1Char('/')
                + rs.Fields(3).Value().toString() + QLatin1Char('/')
                + rs.Fields(4).Value().toString();
    EXPECT_EQ(gefunden,
              (QStringList {"cmd_x/9999/X/Schließen", "knopf/0/Speichern/", "knopf/1/Löschen/",
                            "lbl_titel/9999/Kundendaten/"}));

    // Locked rows keep their texts; the rest is updated, nothing is added.
    zeilen(QStringLiteral("UPDATE language_global SET deaktiviert = 1 WHERE Objekt = 'cmd_x'"));
    fenster.lbl_titel->setText(QStringLiteral("Kunden"));
    fenster.cmd_x->setText(QStringLiteral("Zu"));
    exportieren(&fenster);
    EXPECT_EQ(anzahl(), 4);
    rs = zeilen(QStringLiteral("SELECT Bezeichnung_en FROM language_global WHERE Objekt IN "
                               "('lbl_titel', 'cmd_x') ORDER BY Objekt"));
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("X"));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Kunden"));
}

TEST_F(Sprache, TranslationAppliesFilledTextsOnlyAndMatchesNamesExactly)
{
    Testfenster fenster;
    exportieren(&fenster);
    zeilen(QStringLiteral("UPDATE language_global SET Bezeichnung_en = 'Customer data' WHERE "
                          "Objekt = 'lbl_titel'"));
    zeilen(QStringLiteral("UPDATE language_global SET Bezeichnung_en = 'Delete', "
                          "Bezeichnung_Tooltip_en = 'Removes it' WHERE Objekt = 'knopf' AND "
                          "Index1 = 1"));
    // A name with LIKE wildcards must not match other controls.
    zeilen(QStringLiteral("INSERT INTO language_global (Formular, Objekt, Index1, Bezeichnung_en) "
                          "VALUES ('Testfenster', 'cmd_%', 9999, 'falsch')"));

    Programm_Bezeichnungen::Sprachcode = QStringLiteral("en");
    language::instanz().setForm(&fenster);
    language::instanz().setzen();
    EXPECT_EQ(fenster.lbl_titel->text(), QStringLiteral("Customer data"));
    EXPECT_EQ(fenster.knopf(1)->text(), QStringLiteral("Delete"));
    EXPECT_EQ(fenster.knopf(1)->toolTip(), QStringLiteral("Removes it"));
    EXPECT_EQ(fenster.knopf(0)->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(fenster.cmd_x->text(), QStringLiteral("X"));
    EXPECT_EQ(fenster.cmd_x->toolTip(), QStringLiteral("Schließen"));
    EXPECT_EQ(fenster.txt_name->text(), QStringLiteral("Eingabe"));
}

TEST_F(Sprache, OnlyTheFourLanguagesMayNameAColumn)
{
    Testfenster fenster;
    Programm_Bezeichnungen::Sprachcode = QStringLiteral("en, Formular");
    exportieren(&fenster);
    EXPECT_EQ(anzahl(), 0);

    Programm_Bezeichnungen::Sprachcode = QStringLiteral("de");
    auto *fensterSet = forms::instance<language_set>();
    fensterSet->sprache->setEditText(QStringLiteral("xx"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte eine der Sprachen de, en, fr oder pl wählen."),
                          forms::vbOK, QStringLiteral("Sprachen definieren"));
    fensterSet->Command2->click();
    EXPECT_EQ(Programm_Bezeichnungen::Sprachcode, QStringLiteral("de"));
    EXPECT_TRUE(dialoge.verify());
    fensterSet->Unload();
}

TEST_F(Sprache, ExportOfAllWindowsCountsThemAndChangesNoCaption)
{
    auto *fensterSet = forms::instance<language_set>();
    fensterSet->Command_set->click();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QString::number(forms::loadedForms().size())
                              + QStringLiteral(" Formulare exportiert."),
                          forms::vbOK, QStringLiteral("Sprache exportieren"));
    fensterSet->sprache->setEditText(QStringLiteral("fr"));
    fensterSet->Command2->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_GT(anzahl(), 0);
    EXPECT_EQ(fensterSet->Command1->text(), QStringLiteral("nur dieses Fenster"));
    fensterSet->Command2_read->click();
    EXPECT_FALSE(language::instanz().werte_exportieren);
    fensterSet->Unload();
}
