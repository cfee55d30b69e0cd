#include "main/core/einstellungen.h"
#include "main/exchange/Datenimport.h"
#include "main/exchange/datenimport_logik.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/exchange/austauschtest.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace datenimport_fenster_test {

template<typename Art> class Importfenster : public austauschtest::Austauschdatenbank<Art>
{
protected:
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Datenimport>())
            forms::instance<Datenimport>()->Unload();
        austauschtest::Austauschdatenbank<Art>::TearDown();
    }

    // Chooses the field for a CSV column as the user does: a click on its first line.
    static void zuordnen(Datenimport &f, int spalte, const QString &feld)
    {
        f.MSHFlexGrid1->setRow(1);
        f.MSHFlexGrid1->setCol(spalte);
        f.spaltenauswahl_anzeigen();
        ASSERT_EQ(f.auswahl_spalte, spalte);
        f.Combo_Spalte_Auswahl->setCurrentIndex(f.Combo_Spalte_Auswahl->findText(feld));
        f.Combo_Spalte_Auswahl_Click();
    }
};

TYPED_TEST_SUITE(Importfenster, Datenbankarten, Artname);

// From the first opening through preview, mapping and run to the stored choices of the next
// opening; a profile saved under the proposed name is listed and deleted again.
TYPED_TEST(Importfenster, VorschauZuordnungLaufUndProfil)
{
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("a.csv"));
    austauschtest::datei_schreiben(pfad,
                                   "Nr;Bezeichnung;Bestand\r\nN_1;Nuss;3\r\nN2;N\xfcsse;4,5\r\n");
    forms::ScriptedDialogs dialoge;
    auto *f = forms::instance<Datenimport>();
    EXPECT_FALSE(f->Combo_Tabelle_Name->isEnabled());
    EXPECT_FALSE(f->cmd_insert_table->isEnabled());
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->currentText(),
              QStringLiteral("Bitte Auswahl treffen"));

    f->txt_Imput_Datei->setText(pfad + QStringLiteral(".fehlt"));
    dialoge.expectMessage(QStringLiteral("Datei ") + pfad
                          + QStringLiteral(".fehlt konnte nicht gefunden werden oder der Zugriff "
                                           "auf die Datei wird verweigert!"));
    f->Cmd_Vorschau_Click();
    f->txt_Imput_Datei->setText(pfad);
    f->Cmd_Vorschau_Click();
    EXPECT_EQ(f->Label_einlesenINFO->text(), QStringLiteral("Die Datei enthält 4 Zeilen"));
    EXPECT_EQ(f->spalten_anzahl, 3);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("Feld wählen..."));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(3, 2), QStringLiteral("Nüsse"));
    EXPECT_TRUE(f->cmd_insert_table->isEnabled());

    f->Combo_Tabelle_Name->setCurrentIndex(
        f->Combo_Tabelle_Name->findText(QStringLiteral("Artikel")));
    f->Combo_Tabelle_Name_Click();
    EXPECT_EQ(f->Combo_Spalte_Auswahl->count(), 2 + 53);
    this->zuordnen(*f, 1, QStringLiteral("Artikel_Nr"));
    this->zuordnen(*f, 2, QStringLiteral("Artikel_Bezeichnung"));
    this->zuordnen(*f, 3, QStringLiteral("Bestand"));
    EXPECT_EQ(
        Public::config_ini_lesen(QStringLiteral("Datenimport"), QStringLiteral("Spalte_Auswahl3")),
        QStringLiteral("Bestand"));
    f->txt_start_ab_zeile_nr->setText(QStringLiteral("2"));
    dialoge.expectMessage(datenimport::bestaetigung(4, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Neueinträge in Datenbank: 2\rvorhandene "
                                                   "Datensätze aktualisiert: 0"),
                                    forms::vbOK, QStringLiteral("Import abgeschlossen"));
    f->cmd_insert_table_Click();
    EXPECT_EQ(f->lbl_neueintag_info->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cmd_insert_table->text(),
              QStringLiteral("Datensätze in die Datenbank hinzufügen"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel "
                                                       "WHERE Artikel_Nr = ?"),
                                        {QStringLiteral("N2")}),
              QStringLiteral("Nüsse"));

    f->Combo_Voreinstellung_Profil->setCurrentIndex(1); // [NEU]
    dialoge.expectInput(QStringLiteral("Profil 1"),
                        QStringLiteral("Bitte geben Sie einen Profil Name zum speichern der "
                                       "aktuellen Voreinstellungen ein.\r\r"),
                        QStringLiteral("Voreinstellungen speichern"));
    f->cmd_voreinstellungen_speichern_Click();
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->currentText(), QStringLiteral("Profil 1"));
    f->Unload();

    f = forms::instance<Datenimport>();
    EXPECT_EQ(f->txt_Imput_Datei->text(), pfad);
    EXPECT_EQ(f->Combo_Tabelle_Name->currentText(), QStringLiteral("Artikel"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 3), QStringLiteral("Bestand"));
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->findText(QStringLiteral("Profil 1")), 2);
    f->Combo_Voreinstellung_Profil->setCurrentIndex(2);
    dialoge.expectMessage(QStringLiteral("Aktuelles Profil wirklich löschen?"), forms::vbYes);
    f->cmd_artikel_loeschen_Click();
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->findText(QStringLiteral("Profil 1")), -1);
    EXPECT_TRUE(dialoge.verify());
}

TEST(ImportMeldungen, Texte)
{
    EXPECT_EQ(datenimport::bestaetigung(4001, 2),
              QStringLiteral("Sollen die  4000 Datensätze nun in die Datenbank integriert "
                             "werden?\r\rDie Datei enthält 4001 Zeilen\rImport Beginn ab Zeile "
                             "2\r\rBei dieser Anzahl von Datensätzen kann diese einige Zeit "
                             "benötigen!"));
    datenimport::Zaehler z;
    z.neu = 1;
    z.aktualisiert = 2;
    z.ignoriert_leer = 3;
    z.ignoriert_nicht_gefunden = 4;
    const QString kopf = QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit "
                                        "zum importieren von  3 Datensätzen: 10:00:00 - "
                                        "10:00:05\r\rNeueinträge in Datenbank: 1\rvorhandene "
                                        "Datensätze aktualisiert: 2");
    EXPECT_EQ(datenimport::abschlussmeldung(4, 2, "10:00:00", "10:00:05", z, false),
              kopf
                  + QStringLiteral("\rignorierte Datensätze: 3 weil Feldinhalt der "
                                   "Vergleichsspalte zur Vergleichssuche leer war.\rignorierte "
                                   "Datensätze: 4 weil keine Übereinstimmung in Datenbank "
                                   "gefunden um Datensatz zu aktualiseren"));
    EXPECT_EQ(datenimport::abschlussmeldung(4, 2, "10:00:00", "10:00:05", z, true), kopf);
    EXPECT_EQ(datenimport::startpruefung(QStringLiteral("Kunden"),
                                         {"Name", "Feld wählen...", "Ort", "x", "Ort"}, false, {}),
              QStringLiteral("Die zu importierende Spalte Nr. 3 (Ort) wurde in Spalte Nr. 5 ein "
                             "noch ein weiteres Mal ausgewählt.\rEs dürfen keine Felder doppelt "
                             "ausgewählt werden!"));
    EXPECT_EQ(datenimport::startpruefung(QStringLiteral("Kunden"), {"Name"}, true, {}),
              QStringLiteral("Bitte wählen Sie erst ein Datenbank Feld in der Auswahlbox aus, "
                             "welches zum vergleichen der bereits vorhandenen Datensätze "
                             "verwendet werden soll."));
    EXPECT_FALSE(datenimport::startpruefung(QStringLiteral("Kunden"), {"Name"}, false, {}));
}

} // namespace datenimport_fenster_test
