/*
 * Runs the export designer, its stored queries and the invoice exports against the database kinds
 * in Datenbankarten. The fixture fills a small data set and fixes one target path; a test then
 * stores queries through exportabfragen or opens the window through datenexport_oeffnen, and
 * compares the written file and the dialogs with what it expects. A modal hook plays the user
 * while the opening call is still waiting, so hooks and expected messages have to be set up before
 * that call. Stored queries, ini switches and the target file carry over from one step to the
 * next, so the loops reset what the next case would see.
 */
#include "main/core/bezeichner.h"
#include "main/core/einstellungen.h"
#include "main/exchange/Datenexport.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/exportabfragen.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/exchange/austauschtest.h"
#include "tests/main/exchange/designerpruefung.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace datenexport_test {

using exportabfragen::Abfrage;

// The seeded rows are chosen so that a wrong filter shows in the result. Invoice 7 belongs to Berg
// with quantity 2 and invoice 8 to Tal with quantity 3. A second line of invoice 8 belongs to
// company 2 with quantity 9, and none of the expected files contains that 9.
template<typename Art> class Exportdesigner : public austauschtest::Austauschdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        austauschtest::Austauschdatenbank<Art>::daten_anlegen();
        // The sale lines refer to customers and article by number, so they rely on fresh tables
        // that count from 1 in insert order: Berg gets 1, Tal 2 and Apfel 1. Swapping the two
        // customer rows would swap the names in the expected files.
        for (const char *sql :
             {"INSERT INTO Kunden (Name) VALUES ('Berg')",
              "INSERT INTO Kunden (Name) VALUES ('Tal')",
              "INSERT INTO Artikel (Artikel_Bezeichnung) VALUES ('Apfel')",
              "INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, ART_ID, Mandant_ID, Menge) VALUES "
              "(7, 1, 1, 1, 2)",
              "INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, ART_ID, Mandant_ID, Menge) VALUES "
              "(8, 2, 1, 1, 3)",
              "INSERT INTO Verkauf (Rechnung_Nr, Kunde_ID, ART_ID, Mandant_ID, Menge) VALUES "
              "(8, 2, 1, 2, 9)"})
            this->ausfuehren(QString::fromUtf8(sql));
        ziel = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("rechnungen.csv"));
    }

    // Packs order, field list and default flag of a query list into plain strings, so one
    // comparison checks all three. A default query on Verkauf.Menge followed by a normal one on
    // Verkauf.ID gives Verkauf.Menge* and Verkauf.ID.
    static QStringList felder_von(const QVector<Abfrage> &abfragen)
    {
        QStringList f;
        for (const Abfrage &a : abfragen)
            f << a.felder + (a.standard ? QStringLiteral("*") : QString());
        return f;
    }

    QString ziel;
};

TYPED_TEST_SUITE(Exportdesigner, Datenbankarten, Artname);

// Saved once per field list, the newest first, one default per hand-over name, changed, its
// path following the path box, deleted; other names keep theirs.
TYPED_TEST(Exportdesigner, GespeicherteAbfragen)
{
    const QString r = QStringLiteral("Rechnungen");
    const QString k = QStringLiteral("KundenVerwaltung");
    EXPECT_TRUE(exportabfragen::neu_speichern(r, {0, "A", "Verkauf.ID", "a.csv", true}));
    EXPECT_TRUE(exportabfragen::neu_speichern(k, {0, "K", "Kunden.Name", "k.csv", true}));
    EXPECT_TRUE(exportabfragen::neu_speichern(r, {0, "B", "Verkauf.Menge", "b.csv", true}));
    // Refused because r already has the field list Verkauf.ID from A; a different title and path
    // do not make it a new query.
    EXPECT_FALSE(exportabfragen::neu_speichern(r, {0, "C", "Verkauf.ID", "c.csv", false}));
    QVector<Abfrage> liste = exportabfragen::liste(r);
    EXPECT_EQ(this->felder_von(liste), (QStringList {"Verkauf.Menge*", "Verkauf.ID"}));
    EXPECT_EQ(exportabfragen::standard(r)->titel, QStringLiteral("B"));
    EXPECT_EQ(exportabfragen::standard(k)->felder, QStringLiteral("Kunden.Name"));

    // The list runs from new to old, so the last entry is A. The copy keeps its id, by which the
    // row is found again although its title and field list change.
    Abfrage a = liste.last();
    a.standard = true;
    a.anhaengen = true;
    a.titel = QStringLiteral("A2");
    a.felder = QStringLiteral("Verkauf.ID,Verkauf.Menge");
    exportabfragen::aendern(r, a);
    const std::optional<Abfrage> geladen = exportabfragen::laden(a.id, r);
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->titel, QStringLiteral("A2"));
    EXPECT_TRUE(geladen->anhaengen);
    EXPECT_FALSE(geladen->spaltenbezeichnung);
    // Changing a row does not move it to the front: A2 stays behind B, but the default flag has
    // passed from B to it.
    EXPECT_EQ(this->felder_von(exportabfragen::liste(r)),
              (QStringList {"Verkauf.Menge", "Verkauf.ID,Verkauf.Menge*"}));
    EXPECT_FALSE(exportabfragen::laden(a.id, k)); // another name's row is not this one's

    // The row is found by name and field list, not by id, so the text has to be the changed list
    // of A2 and not the Verkauf.ID it was first stored with.
    exportabfragen::pfad_setzen(r, QStringLiteral("Verkauf.ID,Verkauf.Menge"),
                                QStringLiteral("neu.csv"));
    EXPECT_EQ(exportabfragen::laden(a.id, r)->pfad, QStringLiteral("neu.csv"));
    exportabfragen::loeschen(a.id, r);
    EXPECT_EQ(this->felder_von(exportabfragen::liste(r)), (QStringList {"Verkauf.Menge"}));
    EXPECT_EQ(exportabfragen::liste(k).size(), 1);
}

TEST(ExportdesignerRegeln, DateinameUndFlaggen)
{
    // The results fit removing each lower-case .csv wherever it stands and then adding one at the
    // end: /a/x.csvy.csv becomes /a/xy and then /a/xy.csv. Upper-case .CSV is kept as part of the
    // name, and an empty choice stays empty instead of becoming a bare .csv. Naming std::pair in
    // the first entry fixes the type for the braced ones after it.
    for (const auto &[gewaehlt, erwartet] : {std::pair {"", ""},
                                             {"/a/b", "/a/b.csv"},
                                             {"/a/b.CSV", "/a/b.CSV.csv"},
                                             {"/a/b.csv.csv", "/a/b.csv"},
                                             {"/a/x.csvy.csv", "/a/xy.csv"}})
        EXPECT_EQ(exportabfragen::csv_dateiname(QString::fromUtf8(gewaehlt)),
                  QString::fromUtf8(erwartet));
    // A leading blank is tolerated, but 11 does not count as set, so neither a search for the
    // digit 1 nor a test for a non-zero number would do.
    for (const auto &[text, gesetzt] :
         {std::pair {"1", true}, {" 1", true}, {"0", false}, {"", false}, {"11", false}})
        EXPECT_EQ(exportabfragen::flagge(QString::fromUtf8(text)), gesetzt) << text;
}

// The window as a caller opens it: fields of each table piece (a piece with a blank names no
// table), a new selection stored once and exported with the handed-over condition.
TYPED_TEST(Exportdesigner, UebernehmenSpeichertUndExportiert)
{
    forms::ScriptedDialogs dialoge;
    int geoeffnet = 0;
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        ++geoeffnet;
        EXPECT_FALSE(d.Combo_Tabelle->isEnabled());
        EXPECT_EQ(d.Tabelle_Ergebnis->ListItems(1)->Text(), QStringLiteral("Kunden.ID"));
        // The list counts from 1. The handed-over text "Kunden, Artikel" splits at the comma into
        // Kunden and a second piece with a leading blank, so no Artikel field may appear.
        for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i)
            EXPECT_TRUE(d.Tabelle_Ergebnis->ListItems(i)->Text().startsWith(u"Kunden."));
        // Marks the row with the given text and then clicks once to take it over. The click comes
        // after the loop, so a name that is not listed would take over whatever was selected
        // before.
        const auto waehlen = [&](const char *feld) {
            for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i)
                if (d.Tabelle_Ergebnis->ListItems(i)->Text() == QLatin1String(feld))
                    d.Tabelle_Ergebnis->setSelectedItem(d.Tabelle_Ergebnis->ListItems(i));
            d.cmd_uebernehme_selektierte_Adr_Click();
        };
        waehlen("Kunden.ID");
        waehlen("Kunden.Name");
        d.cmd_entferne_selektierte_Adr_Click(); // nothing selected there
        auto &export_felder = *d.List_uebernommene_E_Mail_Adressen;
        ASSERT_EQ(export_felder.ListItems.Count(), 2);
        // Trace of the order: it starts as ID, Name with Name selected; down changes nothing, the
        // first up gives Name, ID, and the second up changes nothing. The selection has to move
        // along with its row: if it stayed on position 2, the second up would lift ID back to the
        // front.
        export_felder.setSelectedItem(export_felder.ListItems(2));
        d.cmd_schiebe_runter_Click(); // the last one stays
        d.cmd_schiebe_hoch_Click();
        d.cmd_schiebe_hoch_Click(); // the first one stays
        // The proposed file lies in the work folder.
        EXPECT_EQ(d.txt_export_CSV->text(),
                  Hauptfenster::Global_Arbeitspfad + QStringLiteral("/export.csv"));
        d.txt_export_CSV->setText(this->ziel);
        d.Check_default_abfrage->setChecked(true);
        d.cmd_uebernehmen_Click();
    });
    const Exportaufruf aufruf {QStringLiteral("KundenVerwaltung"),
                               QStringLiteral("Kunden, Artikel"),
                               true,
                               QStringLiteral(" WHERE Kunden.Name = ? ORDER BY Kunden.ID"),
                               {QStringLiteral("Tal")},
                               QStringLiteral("KundenVerwaltung")};
    // The second round repeats the same selection. The file still holds one line, so it was
    // replaced and not extended, and the stored list still holds one query, because an equal field
    // list is not stored again.
    for (int mal = 0; mal < 2; ++mal) {
        dialoge.expectMessage(QStringLiteral("Die Daten wurden exportiert nach:\r") + this->ziel
                                  + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard "
                                                   "Programm dieses Datei Typs geöffnet werden?"),
                              forms::vbNo, QStringLiteral("Datenexport"));
        datenexport_oeffnen(aufruf);
        EXPECT_EQ(austauschtest::datei_lesen(this->ziel), QByteArray("Tal;2;\r\n"));
    }
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_EQ(this->felder_von(exportabfragen::liste(QStringLiteral("KundenVerwaltung"))),
              (QStringList {"Kunden.Name,Kunden.ID*"}));
    EXPECT_TRUE(dialoge.verify());
}

// The settings window hands over no condition: the selection is only stored. A stored field list
// that names no column is refused with the message, and nothing is written.
TYPED_TEST(Exportdesigner, OhneBedingungNurSpeichernUnbekanntesFeldAbgelehnt)
{
    forms::ScriptedDialogs dialoge;
    forms::ModalHookGuard haken([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        d.cmd_uebernehme_alle_Adr_Click();
        d.txt_export_CSV->setText(this->ziel);
        d.cmd_uebernehmen_Click();
    });
    // The call carries no condition, so the take-over button stores the selection but writes no
    // file. The table list has no blanks here, so Kunden is recognised as well as Verkauf.
    datenexport_oeffnen({QStringLiteral("Rechnungen"), QStringLiteral("Verkauf,Kunden,Artikel")});
    EXPECT_FALSE(QFile::exists(this->ziel));
    // value(0) yields a default-built entry when the list is empty, so a missing query ends at the
    // check below and not in an access out of range.
    const std::optional<Abfrage> a =
        exportabfragen::laden(exportabfragen::liste(QStringLiteral("Rechnungen")).value(0).id,
                              QStringLiteral("Rechnungen"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->felder.startsWith(QStringLiteral("Verkauf.ID,")));
    EXPECT_TRUE(a->felder.contains(QStringLiteral(",Kunden.Name,")));

    exportabfragen::neu_speichern(QStringLiteral("Auswertungen"),
                                  {0, "alt", "Verkauf.Menge,Verkauf.Geheim", this->ziel, true});
    // The earlier hook is still in scope; the newer one has to receive the next window, or the
    // click on take all would run again instead of loading the stored list.
    forms::ModalHookGuard laden([&](forms::Form &f) {
        auto &d = static_cast<Datenexport &>(f);
        d.Listview1->setSelectedItem(d.Listview1->ListItems(1));
        d.Listview1_Click();
        EXPECT_EQ(d.abfrageFelder->text(), QStringLiteral("Verkauf.Menge,Verkauf.Geheim"));
        EXPECT_TRUE(d.Check_default_abfrage->isChecked());
        d.cmd_uebernehmen_Click();
    });
    dialoge.expectMessage(Public::unbekanntes_feld_meldung(QStringLiteral("Verkauf.Geheim"),
                                                           {QStringLiteral("Verkauf")}));
    datenexport_oeffnen({QStringLiteral("Auswertungen"), QStringLiteral("Verkauf"), false,
                         QStringLiteral(" WHERE Verkauf.ID > 0")});
    EXPECT_FALSE(QFile::exists(this->ziel));
    EXPECT_TRUE(dialoge.verify());
}

// The automatic invoice export by its two switches, the range and the company.
TYPED_TEST(Exportdesigner, RechnungsexportNachSchaltern)
{
    exportabfragen::neu_speichern(
        QStringLiteral("Rechnungen"),
        {0, "", "Verkauf.Rechnung_Nr,Kunden.Name,Verkauf.Menge", this->ziel, true, true});
    // With the export on and no question asked, a lower limit of 0 or abc or an upper limit of -1
    // leaves no file. A limit is read by its leading digits, so 8x counts as 8. The reversed range
    // 8 to 7 passes that check, finds nothing and leaves an empty file, which differs from no file
    // at all.
    const struct
    {
        const char *export_an, *fragen, *von, *bis;
        bool designer;
        QByteArray datei;
    } faelle[] = {
        {"", "", "7", "8", false, "<fehlt>"},
        {"0", "0", "7", "8", false, "<fehlt>"},
        {"1", "0", "0", "8", false, "<fehlt>"},
        {"1", "0", "abc", "8", false, "<fehlt>"},
        {"1", "0", "7", "-1", false, "<fehlt>"},
        {"1", "0", "8", "7", false, ""},
        {"1", "0", "8x", "8", false, "8;Tal;3;\r\n"},
        {"1", "0", "7", "8", false, "7;Berg;2;\r\n8;Tal;3;\r\n"},
        {"1", "1", "7", "8", true, "<fehlt>"},
    };
    int designer = 0;
    forms::ModalHookGuard haken([&](forms::Form &f) {
        ++designer;
        // Closing the window without taking over writes no file, so the last case expects the
        // designer together with a missing file.
        f.Unload();
    });
    forms::ScriptedDialogs dialoge;
    for (const auto &f : faelle) {
        QFile::remove(this->ziel);
        designer = 0;
        Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                     QStringLiteral("check_rechnung_CSV_EXPORT"),
                                     QString::fromUtf8(f.export_an));
        Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                     QStringLiteral("check_rechnung_CSV_EXPORT_jedes_mal_fragen"),
                                     QString::fromUtf8(f.fragen));
        Datenexport_work::rechnung_csv_export(QString::fromUtf8(f.von), QString::fromUtf8(f.bis));
        EXPECT_EQ(designer, f.designer ? 1 : 0) << f.von << f.fragen;
        // The query has no order: the lines are compared as a set.
        QList<QByteArray> zeilen = austauschtest::datei_lesen(this->ziel).split('\n');
        // Splitting at the line feed leaves an empty piece after the last line, on both sides
        // alike, so the sorted lists still match. Comparing whole lists also catches surplus
        // lines, such as the one with quantity 9 of the other company.
        std::sort(zeilen.begin(), zeilen.end());
        QList<QByteArray> erwartet = f.datei.split('\n');
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(zeilen, erwartet) << f.von << " " << f.bis;
    }
    EXPECT_TRUE(dialoge.shown().empty());
}

// The invoice manager's range export: both numbers asked for, a cancelled box ends it, letters
// are refused (never read as 0 or as their leading digits), a range is exported and confirmed;
// "Export abgeschlossen." only when it was: the export switched off, a range without invoice
// lines and a file that cannot be written are each told as they are.
TYPED_TEST(Exportdesigner, RechnungsbereichMitZweiNummern)
{
    exportabfragen::neu_speichern(QStringLiteral("Rechnungen"),
                                  {0, "", "Verkauf.Rechnung_Nr", this->ziel, true, true});
    const QString titel = QStringLiteral("CSV Export");
    const QString ab = QStringLiteral("Export der Rechnungsdaten Beginn ab Rechnung Nummer");
    const QString bis = QStringLiteral("Export der Rechnungsdaten bis Rechnung Nummer");
    const QString aus =
        QStringLiteral("Der Export der Rechnungsdaten ist ausgeschaltet. Er kann in "
                       "den Einstellungen bei der Option Rechnungsdatenexport "
                       "eingeschaltet werden.");
    const QString leer = QStringLiteral("Zu den Rechnungsnummern 5 bis 6 wurden keine "
                                        "Rechnungsdaten gefunden; es wurde keine Rechnung "
                                        "exportiert.");
    const QString gesperrt = QStringLiteral("Die Rechnungsdaten der Rechnung Nr. 8 konnten nicht "
                                            "in die Exportdatei ")
        + this->ziel
        + QStringLiteral(" geschrieben werden; sie fehlen dort. Bitte exportieren Sie sie später "
                         "in der Rechnungsverwaltung mit [Export] erneut. Einzelheiten stehen im "
                         "Fehlerprotokoll.");
    // A null message means that the run ends without one. The pointers refer to the strings above
    // and to texts of Datenexport_work, so those have to outlive the table. Unlike in the
    // automatic export, 8x is refused here and not read as 8. The range 5 to 6 has no sale lines
    // and leaves an empty file next to its message.
    const struct
    {
        const char *an, *von, *bis; // nullptr: that box is not shown
        const QString *meldung;
        bool ordner_statt_datei;
        QByteArray datei;
    } faelle[] = {
        {"1", "", nullptr, nullptr, false, "<fehlt>"},
        {"1", "7", "", nullptr, false, "<fehlt>"},
        {"1", "8x", nullptr, &Datenexport_work::bereich_zahl_text, false, "<fehlt>"},
        {"1", "7", "abc", &Datenexport_work::bereich_zahl_text, false, "<fehlt>"},
        {"1", "8", "8", &Datenexport_work::bereich_fertig_text, false, "8;\r\n"},
        {"0", "8", "8", &aus, false, "<fehlt>"},
        {"1", "5", "6", &leer, false, ""},
        {"1", "8", "8", &gesperrt, true, "<fehlt>"},
    };
    for (const auto &f : faelle) {
        // remove deletes a file and rmdir an empty folder; each fails quietly on the other kind,
        // so together they clear what either sort of case left behind.
        QFile::remove(this->ziel);
        QDir().rmdir(this->ziel);
        if (f.ordner_statt_datei)
            QDir().mkpath(this->ziel); // a folder where the file should be: it cannot be written
        Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                     QStringLiteral("check_rechnung_CSV_EXPORT"),
                                     QString::fromUtf8(f.an));
        // New for each case, so that answers left over from one cannot be used up by the next.
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QString::fromUtf8(f.von), ab, titel);
        if (f.bis)
            dialoge.expectInput(QString::fromUtf8(f.bis), bis, titel);
        if (f.meldung)
            dialoge.expectMessage(*f.meldung);
        Datenexport_work::rechnungsbereich_exportieren(8);
        EXPECT_TRUE(dialoge.verify()) << f.an << f.von;
        if (!f.ordner_statt_datei) {
            EXPECT_EQ(austauschtest::datei_lesen(this->ziel), f.datei) << f.an << f.von;
        }
    }
    // The last case leaves a folder at the path, which would block a file of the same name.
    QDir().rmdir(this->ziel);
}

// The passwords of the rights live in PWs: the designer offers none of them, only whose they are.
TYPED_TEST(Exportdesigner, RechtekennwoerterInPWsWerdenNichtAngeboten)
{
    // The complete list is compared, so one more password column on offer fails the test whatever
    // its name. Sorting takes the order out of the comparison.
    QStringList felder = exportabfragen::verfuegbare_felder(QStringLiteral("PWs"));
    felder.sort(Qt::CaseInsensitive);
    EXPECT_EQ(felder,
              (QStringList {QStringLiteral("PWs.ID"), QStringLiteral("PWs.PW_Mandant_ID"),
                            QStringLiteral("PWs.PW_Mitarbeiter_ID"),
                            QStringLiteral("PWs.PW_Mitarbeiter_NAME"),
                            QStringLiteral("PWs.timestamp1")}));
    // Recognition must not depend on case or on a leading blank. PW_Mitarbeiter_login counts as
    // secret although PW_Mitarbeiter_ID and PW_Mitarbeiter_NAME are offered, so the shared
    // beginning decides nothing by itself.
    for (const char *spalte : {"PW_Kasse", "pw_db_tools", "PW_Mitarbeiter_login", " PW_Kassenbuch"})
        EXPECT_TRUE(
            exportabfragen::geheime_spalte(QStringLiteral("PWs"), QString::fromUtf8(spalte)))
            << spalte;
}

// Passwords and card numbers are never offered, and a stored field list naming one (by table
// and column or by the column alone) is refused with the message, in the designer and in the
// silent invoice export (which names the invoices missing); nothing is written.
TYPED_TEST(Exportdesigner, GeheimeSpaltenWederAngebotenNochExportiert)
{
    // Berg gets values in both secret columns, so an export that included them would show in the
    // file; with empty columns the check for their absence would prove nothing.
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Login_PW = 'geheim', Kreditkarte_Nr = "
                                    "'4111222233334444' WHERE Name = 'Berg'"));
    const Exportaufruf kunden {QStringLiteral("KundenVerwaltung"),
                               QStringLiteral("Kunden"),
                               true,
                               QStringLiteral(" WHERE Kunden.ID > ?"),
                               {0},
                               QStringLiteral("KundenVerwaltung")};
    forms::ScriptedDialogs dialoge;
    {
        forms::ModalHookGuard haken([&](forms::Form &f) {
            auto &d = static_cast<Datenexport &>(f);
            QStringList angeboten;
            for (int i = 1; i <= d.Tabelle_Ergebnis->ListItems.Count(); ++i)
                angeboten << d.Tabelle_Ergebnis->ListItems(i)->Text();
            EXPECT_TRUE(angeboten.contains(QStringLiteral("Kunden.Name")));
            // The institute is offered although its name also begins with Kreditkarte, so the
            // filter has to tell columns apart beyond that shared beginning.
            EXPECT_TRUE(angeboten.contains(QStringLiteral("Kunden.Kreditkarte_Institut")));
            for (const QString &geheim :
                 {QStringLiteral("Kunden.Login_PW"), QStringLiteral("Kunden.Kreditkarte_Nr")})
                EXPECT_FALSE(angeboten.contains(geheim, Qt::CaseInsensitive))
                    << geheim.toStdString();
            d.cmd_uebernehme_alle_Adr_Click();
            d.txt_export_CSV->setText(this->ziel);
            d.cmd_uebernehmen_Click();
        });
        dialoge.expectMessage(designerpruefung::exportiert_text(this->ziel), forms::vbNo,
                              QStringLiteral("Datenexport"));
        datenexport_oeffnen(kunden);
        const QByteArray datei = austauschtest::datei_lesen(this->ziel);
        EXPECT_TRUE(datei.contains("Berg")) << datei.toStdString();
        EXPECT_FALSE(datei.contains("geheim") || datei.contains("4444")) << datei.toStdString();
    }

    // The second case names its columns without the table and in lower case; the message has to
    // repeat the name as it was stored, login_pw.
    const struct
    {
        const char *felder, *abgelehnt;
    } faelle[] = {{"Kunden.Name,Kunden.Kreditkarte_Nr", "Kunden.Kreditkarte_Nr"},
                  {"Name,login_pw", "login_pw"}};
    for (const auto &f : faelle) {
        QFile::remove(this->ziel);
        const QString felder = QString::fromUtf8(f.felder);
        exportabfragen::neu_speichern(kunden.fenster, {0, "alt", felder, this->ziel});
        forms::ModalHookGuard laden([&](forms::Form &fenster) {
            auto &d = static_cast<Datenexport &>(fenster);
            // The list also holds the selection stored by the take-all step, so the row is looked
            // up by its title and not by position.
            for (int i = 1; i <= d.Listview1->ListItems.Count(); ++i)
                if (d.Listview1->ListItems(i)->SubItems(1) == QStringLiteral("alt"))
                    d.Listview1->setSelectedItem(d.Listview1->ListItems(i));
            d.Listview1_Click();
            EXPECT_EQ(d.abfrageFelder->text(), felder);
            d.cmd_uebernehmen_Click();
        });
        dialoge.expectMessage(
            QStringLiteral("Das Feld [") + QString::fromUtf8(f.abgelehnt)
            + QStringLiteral("] enthält Kennwörter oder Kartennummern und wird nicht exportiert. "
                             "Bitte stellen Sie die Felder der Abfrage ohne dieses Feld neu "
                             "zusammen."));
        datenexport_oeffnen(kunden);
        EXPECT_FALSE(QFile::exists(this->ziel)) << f.felder;
        EXPECT_TRUE(dialoge.verify()) << f.felder;
        // Without the deletion the next case would find two rows titled alt. The lookup keeps the
        // last match, and with the newest first that would be the old query.
        for (const Abfrage &a : exportabfragen::liste(kunden.fenster))
            if (a.titel == QLatin1String("alt"))
                exportabfragen::loeschen(a.id, kunden.fenster);
    }

    exportabfragen::neu_speichern(
        QStringLiteral("Rechnungen"),
        {0, "", "Verkauf.Rechnung_Nr,Kunden.Kreditkarte_Nr", this->ziel, true, true});
    Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                 QStringLiteral("check_rechnung_CSV_EXPORT"), QStringLiteral("1"));
    // Silent, yet the invoices missing from the file are named.
    dialoge.expectMessage(QStringLiteral("Die Rechnungsdaten der Rechnungen Nr. 7 bis 8 konnten "
                                         "nicht in die Exportdatei ")
                              + this->ziel
                              + QStringLiteral(" geschrieben werden; sie fehlen dort. Bitte "
                                               "exportieren Sie sie später in der "
                                               "Rechnungsverwaltung mit [Export] erneut. "
                                               "Einzelheiten stehen im Fehlerprotokoll."),
                          forms::vbOK, QStringLiteral("CSV Export"));
    // The refusal concerns the field list and thus the whole range at once, so the message names 7
    // to 8 and not single invoices.
    Datenexport_work::rechnung_csv_export(7, 8);
    EXPECT_FALSE(QFile::exists(this->ziel));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace datenexport_test
