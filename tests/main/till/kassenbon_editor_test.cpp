/*
 * Operates the receipt template editor and checks both its controls and the files it leaves in a
 * temporary work folder. Each test sets the printer model, queues the message that opening will
 * show, and then loads the window; opening already writes the template "kassenbon001". Saving and
 * loading go by the name in the Druckformular box, and gespeichert() reads the result back from
 * disk independently of the window. The last two tests follow the path from a pressed part through
 * category and variable to the inserted placeholder.
 */
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/till/Kassenbon_editor.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The editor in a fresh work folder, with the printer model the test sets.
class KassenbonEditor : public ::testing::Test
{
protected:
    void SetUp() override { Hauptfenster::Global_Arbeitspfad = ordner.pfad(); }
    // The editor is unloaded while the temporary folder is still the work folder; only then does
    // the earlier path return. The check at the end reports messages that were expected but did
    // not come.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Kassenbon>())
            forms::instance<Kassenbon>()->Unload();
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        EXPECT_TRUE(dialoge.verify());
    }

    // Has to be called before oeffnen(), because the model decides which template and which
    // message the opening brings.
    static void modell(const QString &text)
    {
        Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                     QStringLiteral("Combo_directPrinter_Drucker_Modell"), text);
    }

    // Reads the three parts from disk. EXPECT is used since ASSERT does not compile in a function
    // with a return value; after a failed load the caller still gets v and its comparisons fail
    // too.
    static bonvorlage::Vorlage gespeichert(const QString &name)
    {
        bonvorlage::Vorlage v;
        EXPECT_EQ(bonvorlage::laden(Hauptfenster::Global_Arbeitspfad, name, v),
                  bonvorlage::Ladeergebnis::geladen)
            << name.toStdString();
        return v;
    }

    static Kassenbon *oeffnen()
    {
        Kassenbon *k = forms::instance<Kassenbon>();
        k->Load();
        return k;
    }

    static QStringList eintraege(const forms::ListControl &liste)
    {
        QStringList texte;
        for (int i = 0; i < liste.ListCount(); ++i)
            texte << liste.List(i);
        return texte;
    }

    TempProgrammordner ordner;
    forms::ScriptedDialogs dialoge;

private:
    // Initialised while the fixture is constructed, thus before SetUp overwrites the global path.
    // TearDown relies on it, also after a test that pointed the path at /proc.
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
};

TEST_F(KassenbonEditor, OeffnenSchreibtDieStandardvorlageDesModells)
{
    // The full device name has to lead to the built-in template that is looked up as "TMT 88"
    // below.
    modell(QStringLiteral("EPSON TMT 88 IV"));
    dialoge.expectMessage(
        QStringLiteral("Default Vorlage für Kassenbon für Druckermodell EPSON TMT 88 IV wurde "
                       "geladen,"));
    Kassenbon *k = oeffnen();
    const auto standard = bonvorlage::standard_vorlage(QStringLiteral("TMT 88"));
    ASSERT_TRUE(standard);
    const bonvorlage::Vorlage v = gespeichert(QStringLiteral("kassenbon001"));
    // Brings saved text into the form of the built-in template: "a\r\nb" from the file becomes
    // "a\rb\r", since the file holds CR LF between lines and no line end after the last one.
    const auto zeilen = [](QString text) -> QString {
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")) + u'\r';
    };
    EXPECT_EQ(zeilen(v.kopf), standard->kopf);
    EXPECT_EQ(zeilen(v.mitte), standard->mitte);
    EXPECT_EQ(zeilen(v.fuss), standard->fuss);
    EXPECT_EQ(k->ser_Druckausgabe1->FontName(), QStringLiteral("Courier"));
    EXPECT_EQ(eintraege(*k->Druckformular), QStringList {QStringLiteral("kassenbon001")});
}

TEST_F(KassenbonEditor, OhneModellWirdDasLeereFormularGespeichert)
{
    // Written with the hyphen elsewhere, this name does not match "TMT 88", so the editor reports
    // that it has no model and saves a form with only one FOOTER line.
    modell(QStringLiteral("TM-T88"));
    dialoge.expectMessage(Kassenbon::kein_modell_meldung);
    oeffnen();
    const bonvorlage::Vorlage v = gespeichert(QStringLiteral("kassenbon001"));
    EXPECT_EQ(v.kopf, QString());
    EXPECT_EQ(v.mitte, QString());
    EXPECT_EQ(v.fuss, QStringLiteral("Verkaufsart:  <<Verkauf_Art>>"));
}

TEST_F(KassenbonEditor, SpeichernUnterNeuemNamenUndWiederLaden)
{
    modell(QString());
    dialoge.expectMessage(Kassenbon::kein_modell_meldung);
    Kassenbon *k = oeffnen();
    // The name contains a space and an umlaut on purpose of the check below: it has to come back
    // unchanged from the file name into the list.
    k->Druckformular->setCurrentText(QStringLiteral("Laden Süd"));
    k->ser_Druckausgabe1->setText(QStringLiteral("Kopf <<K_Absender_Name>>\rzweite Zeile"));
    k->ser_Druckausgabe2->setText(QStringLiteral("Mitte"));
    k->ser_Druckausgabe3->setText(QStringLiteral("Fuß"));
    k->save_vorlage_Click();
    EXPECT_EQ(eintraege(*k->Druckformular),
              (QStringList {QStringLiteral("Laden Süd"), QStringLiteral("kassenbon001")}));
    EXPECT_EQ(k->Druckformular->currentText(), QStringLiteral("Laden Süd"));
    const bonvorlage::Vorlage v = gespeichert(QStringLiteral("Laden Süd"));
    // The single CR that was set in the box is stored as CR LF.
    EXPECT_EQ(v.kopf, QStringLiteral("Kopf <<K_Absender_Name>>\r\nzweite Zeile"));
    EXPECT_EQ(v.mitte, QStringLiteral("Mitte"));
    EXPECT_EQ(v.fuss, QStringLiteral("Fuß"));

    // The box is emptied first, so the text found after loading can only come from the file.
    k->ser_Druckausgabe1->setText(QString());
    k->Druckformular->setCurrentText(QStringLiteral("Laden Süd"));
    k->load_vorlage_Click();
    EXPECT_EQ(k->ser_Druckausgabe1->Text(),
              QStringLiteral("Kopf <<K_Absender_Name>>\r\nzweite Zeile"));
    EXPECT_EQ(k->ser_Druckausgabe3->Text(), QStringLiteral("Fuß"));

    // A folder that cannot be written: the error's description, the list stays.
    Hauptfenster::Global_Arbeitspfad = QStringLiteral("/proc/kein_ordner");
    // The message expected next shows how the path is built: work folder, data/Druckformulare,
    // then the form name "x" and the part. It names HEADER, the first of the three parts.
    k->Druckformular->setCurrentText(QStringLiteral("x"));
    dialoge.expectMessage(QStringLiteral("Die Datei \"/proc/kein_ordner/data/Druckformulare/"
                                         "kassenbon_Formular_x_HEADER.rtf\" konnte nicht "
                                         "gespeichert werden."));
    k->save_vorlage_Click();
    EXPECT_EQ(k->Druckformular->currentText(), QStringLiteral("x"));
}

// Saves in a row through the window go to the template named in the box, also to one that the
// printer's default was just written as; the till's standard template stays as it was.
TEST_F(KassenbonEditor, ZweimalSpeichernBleibtBeiDerGespeichertenVorlage)
{
    modell(QStringLiteral("EPSON TMT 88 IV"));
    const QString geladen = Kassenbon::standard_geladen_meldung(QStringLiteral("EPSON TMT 88 IV"));
    dialoge.expectMessage(geladen);
    Kassenbon *k = oeffnen();
    // Taken right after opening, as the state that "kassenbon001" must still have at the end.
    const bonvorlage::Vorlage standard = gespeichert(QStringLiteral("kassenbon001"));
    // Types into the box's line edit key by key, so the editor sees the same events as from a
    // user; setCurrentText would skip them.
    const auto tippen = [k](const QString &name) {
        k->Druckformular->lineEdit()->clear();
        QTest::keyClicks(k->Druckformular->lineEdit(), name);
    };

    tippen(QStringLiteral("Theke"));
    k->ser_Druckausgabe2->setText(QStringLiteral("Erste Fassung"));
    k->save_vorlage->click();
    EXPECT_EQ(k->Druckformular->currentText(), QStringLiteral("Theke"));
    // The name is not typed again. If the first save had moved the box to another entry, this one
    // would overwrite that template, in the worst case the till's standard one.
    k->ser_Druckausgabe2->setText(QStringLiteral("Zweite Fassung"));
    k->save_vorlage->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Theke")).mitte, QStringLiteral("Zweite Fassung"));

    // A template that is not there yet gets the printer's default under its name and keeps it.
    tippen(QStringLiteral("Filiale"));
    // Loading a missing name writes the printer's default again, so the same message is due a
    // second time.
    dialoge.expectMessage(geladen);
    k->load_vorlage->click();
    EXPECT_EQ(k->Druckformular->currentText(), QStringLiteral("Filiale"));
    EXPECT_EQ(gespeichert(QStringLiteral("Filiale")).kopf, standard.kopf);
    k->ser_Druckausgabe2->setText(QStringLiteral("Filialbon"));
    k->save_vorlage->click();
    EXPECT_EQ(gespeichert(QStringLiteral("Filiale")).mitte, QStringLiteral("Filialbon"));

    const bonvorlage::Vorlage nachher = gespeichert(QStringLiteral("kassenbon001"));
    EXPECT_EQ(nachher.kopf, standard.kopf);
    EXPECT_EQ(nachher.mitte, standard.mitte);
    EXPECT_EQ(nachher.fuss, standard.fuss);
    QStringList liste = eintraege(*k->Druckformular);
    // takeLast() also removes the entry, which leaves just the two new templates for the sorted
    // comparison.
    EXPECT_EQ(liste.takeLast(), QStringLiteral("kassenbon001"));
    liste.sort(); // in the folder's order
    EXPECT_EQ(liste, (QStringList {QStringLiteral("Filiale"), QStringLiteral("Theke")}));
}

// Opened, the lists already show every category and, once one is chosen, its variables; none is
// inserted before a part was pressed.
TEST_F(KassenbonEditor, ListenZeigenBeimOeffnenAlleKategorien)
{
    modell(QStringLiteral("TMT 80"));
    dialoge.expectMessage(Kassenbon::standard_geladen_meldung(QStringLiteral("TMT 80")));
    Kassenbon *k = oeffnen();
    EXPECT_EQ(
        eintraege(*k->List_VAR_Kategorie),
        (QStringList {QStringLiteral("Absender"), QStringLiteral("Kunde"),
                      QStringLiteral("Rechnungsdaten"), QStringLiteral("Rechnungsdaten-Teil2")}));
    EXPECT_EQ(eintraege(*k->List_Variablen), QStringList());
    const QString kopf = k->ser_Druckausgabe1->Text();
    // Index 1 is "Kunde" in the list above; choosing it fills the variables.
    k->List_VAR_Kategorie->setListIndex(1);
    EXPECT_EQ(eintraege(*k->List_Variablen),
              (QStringList {QStringLiteral("K_kunde_Name"), QStringLiteral("K_kunde_Anrede"),
                            QStringLiteral("K_kunde_Strasse"), QStringLiteral("K_kunde_Plz"),
                            QStringLiteral("K_kunde_Ort")}));
    // No part has been pressed, so there is no target and the HEADER must keep its text.
    k->List_Variablen->setListIndex(0);
    EXPECT_EQ(k->ser_Druckausgabe1->Text(), kopf);
    EXPECT_TRUE(dialoge.verify());
}

TEST_F(KassenbonEditor, VariablenNurInDieTeileIhrerKategorie)
{
    modell(QStringLiteral("TMT 80"));
    dialoge.expectMessage(Kassenbon::standard_geladen_meldung(QStringLiteral("TMT 80")));
    Kassenbon *k = oeffnen();
    // The default texts are cleared, so that whatever a box holds later was inserted by a click in
    // the list.
    for (auto *b : {k->ser_Druckausgabe1, k->ser_Druckausgabe2, k->ser_Druckausgabe3})
        b->setText(QString());

    // Nothing pressed yet: nothing is inserted.
    k->List_Variablen->AddItem(QStringLiteral("K_kunde_Name"));
    // The variable list is empty after opening, hence the entry added by hand: there must be
    // something to choose to show that choosing alone inserts nothing.
    k->List_Variablen->setListIndex(0);
    EXPECT_EQ(k->ser_Druckausgabe1->Text(), QString());

    // Pressing a part makes it the target and narrows the categories to its own. HEADER loses
    // "Rechnungsdaten", which belongs to MAIN.
    k->teil_MouseDown(k->ser_Druckausgabe1, false);
    EXPECT_EQ(eintraege(*k->List_VAR_Kategorie),
              (QStringList {QStringLiteral("Absender"), QStringLiteral("Kunde"),
                            QStringLiteral("Rechnungsdaten-Teil2")}));
    // The menu entry and the category list are two ways to the same choice, so the list has to
    // follow to index 1.
    k->mnu_kunde_insert->trigger();
    EXPECT_EQ(k->List_VAR_Kategorie->ListIndex(), 1);
    EXPECT_EQ(eintraege(*k->List_Variablen), bonvorlage::variablen(QStringLiteral("Kunde")));
    // Counted from 0, the fourth variable of "Kunde" is K_kunde_Plz; it is inserted in double
    // angle brackets.
    k->List_Variablen->setListIndex(3);
    EXPECT_EQ(k->ser_Druckausgabe1->Text(), QStringLiteral("<<K_kunde_Plz>>"));

    // The FOOTER offers "Kunde" but takes none of its variables.
    k->teil_MouseDown(k->ser_Druckausgabe3, false);
    // Changing the part also empties the variable list, so no variable of the previous part can be
    // chosen by mistake.
    EXPECT_EQ(eintraege(*k->List_Variablen), QStringList());
    k->List_VAR_Kategorie->setListIndex(1);
    k->List_Variablen->setListIndex(0);
    EXPECT_EQ(k->ser_Druckausgabe3->Text(), QString());
    // The category list is now that of the FOOTER: index 2 is "Rechnungsdaten-Teil2", whose second
    // variable is the receipt number.
    k->List_VAR_Kategorie->setListIndex(2);
    k->List_Variablen->setListIndex(1);
    EXPECT_EQ(k->ser_Druckausgabe3->Text(), QStringLiteral("<<Rechnungs_Nr>>"));

    // MAIN: only the sale-line category.
    k->teil_MouseDown(k->ser_Druckausgabe2, false);
    EXPECT_EQ(eintraege(*k->List_VAR_Kategorie), QStringList {QStringLiteral("Rechnungsdaten")});
    EXPECT_FALSE(k->mnu_kunde_insert->isVisible());
    // Given in lower case, the name must still find the category "Rechnungsdaten".
    k->menue_kategorie_waehlen(QStringLiteral("rechnungsdaten"));
    k->List_Variablen->setListIndex(0);
    EXPECT_EQ(k->ser_Druckausgabe2->Text(),
              QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
}
