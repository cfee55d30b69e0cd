/*
 * Checks saving, locking, deleting, listing and exporting bank transfers against each kind of
 * database in the suite, first through the free functions and then through the window that uses
 * them. A test typically starts from one valid set of fields, changes what it is about, saves, and
 * reads the row back with its own SQL instead of trusting the returned message alone. States the
 * program reaches only by other routes are written straight into the table. Dialogs are scripted
 * before the click that raises them, and static hooks of the window are cleared again by the test
 * that set them.
 */
#include "main/bank/Ueberweisung.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/vb.h"
#include "tests/main/bank/bankverzeichnis_datei.h"
#include "tests/main/core/datenbank_arten.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace ueberweisung_test {

using namespace ueberweisung;

// Fixture for one kind of database. Its base class depends on the template parameter, so the tests
// must reach inherited members through this->.
template<typename Art> class Ueberweisungen : public ArtTestdatenbank<Art>
{
protected:
    // The transfers need their own tables, and the DTA export also reads the company's bank
    // details, so both sets are created before a test runs.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(DB_pruef_ueberweisungen::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
    }
    void TearDown() override
    {
        // Asking first avoids creating a window merely to unload it. The window has to go before
        // the base class tears down, because it works on the test database.
        if (forms::isInstanceLoaded<Ueberweisung>())
            forms::instance<Ueberweisung>()->Unload();
        // Objects released with deleteLater are normally destroyed by the event loop, which does
        // not run between tests. Sending the deferred deletions here destroys them while the
        // fixture is still intact.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ArtTestdatenbank<Art>::TearDown();
    }

    // A transfer that speichern accepts as it stands. The keys are the window's field numbers: 3
    // and 4 are account number and bank code and must fit together by check digit, 6 is the
    // amount, 9 the status. Field 13, the due date, is left out on purpose, so a test that needs a
    // date sets it itself.
    static Felder gueltig()
    {
        Felder f;
        f[1] = QStringLiteral("Anna Beck");
        f[2] = QStringLiteral("Anna Beck");
        f[3] = QStringLiteral("0648489890");
        f[4] = QStringLiteral("50010517");
        f[6] = QStringLiteral("12,50");
        f[9] = status_offen;
        return f;
    }

    // The stored values of the newest transfer.
    static QVariantMap gespeichert()
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Only the first row is read, and the descending ID makes that the row inserted last. An
        // empty table yields an empty map, whose values then read as empty text or 0.
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT ID, Ku_ID, Ku_NR, Betrag, Termin, VZweck1, BLZ, STATUS FROM "
                           "ueberweisungen ORDER BY ID DESC"));
        QVariantMap m;
        if (rs.Eof())
            return m;
        for (const char *s :
             {"ID", "Ku_ID", "Ku_NR", "Betrag", "Termin", "VZweck1", "BLZ", "STATUS"})
            m[QLatin1String(s)] = rs.Fields(QLatin1String(s)).Value();
        return m;
    }
    // Lets a test prove that a refused save or delete left the number of rows alone.
    static qint64 anzahl()
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ueberweisungen"))
            .toLongLong();
    }

    // Answers message and input boxes from a list prepared by the test, so that no click waits for
    // a user. verify() tells whether the prepared dialogs have come up.
    forms::ScriptedDialogs dialoge;
};
// Every test below runs once for each type in Datenbankarten, with Artname supplying the readable
// suffix.
TYPED_TEST_SUITE(Ueberweisungen, Datenbankarten, Artname);

// Each row replaces one field of the valid transfer and saves it as a new one. Accepted input is
// compared with the column it ends up in, refused input with the exact message.
TYPED_TEST(Ueberweisungen, SpeichernBindetUndPrueft)
{
    // The rows mark the borders of what is accepted. A point followed by two digits is a decimal
    // point, but 1.234 is refused, as it could mean 1234 or 1,234. Empty amounts become 0 and
    // empty dates 01.01.1000. Bank codes run from 10000000 to 89999999 including both ends, and a
    // leading blank is not trimmed. Decimals after the second may only be zeros: 12,3400 is stored
    // as 12,34, while 12,34001 is refused.
    const struct
    {
        int feld;
        const char *eingabe;
        const char *meldung; // nullptr: stored
        // The column to read back and the text expected in it; both are nullptr where the input is
        // refused.
        const char *spalte, *gespeichert;
    } faelle[] = {
        {6, "12.50", nullptr, "Betrag", "12,50"},
        {6, "12,50", nullptr, "Betrag", "12,50"},
        {6, "", nullptr, "Betrag", "0,00"},
        {6, "1.234,56", nullptr, "Betrag", "1234,56"},
        {6, "1.234", "Der Betrag ist keine gültige Zahl. Bitte geben Sie ihn wie 1234,56 ein.",
         nullptr, nullptr},
        {6, "abc", "Der Betrag ist keine gültige Zahl. Bitte geben Sie ihn wie 1234,56 ein.",
         nullptr, nullptr},
        {13, "", nullptr, "Termin", "01.01.1000"},
        {13, "15.03.2024", nullptr, "Termin", "15.03.2024"},
        {7, "Rechnung 'Mai'", nullptr, "VZweck1", "Rechnung 'Mai'"},
        {0, "abc", nullptr, "Ku_NR", "0"},
        {4, "10000000", nullptr, "BLZ", "10000000"},
        {4, "89999999", nullptr, "BLZ", "89999999"},
        {4, "9999999", "BLZ Kunde ist falsch!", nullptr, nullptr},
        {4, "90000000", "BLZ Kunde ist falsch!", nullptr, nullptr},
        {4, "1000000A", "BLZ Kunde ist falsch!", nullptr, nullptr},
        {4, " 10000000", "BLZ Kunde ist falsch!", nullptr, nullptr},
        // whole cents only: what the box shows, the form prints and the file pays
        {6, "12,345",
         "Der Betrag darf höchstens zwei Nachkommastellen haben (ganze Cent). Bitte "
         "geben Sie ihn wie 1234,56 ein.",
         nullptr, nullptr},
        {6, "12.3451",
         "Der Betrag darf höchstens zwei Nachkommastellen haben (ganze Cent). Bitte "
         "geben Sie ihn wie 1234,56 ein.",
         nullptr, nullptr},
        {6, "12,34001",
         "Der Betrag darf höchstens zwei Nachkommastellen haben (ganze Cent). Bitte "
         "geben Sie ihn wie 1234,56 ein.",
         nullptr, nullptr},
        {6, "12,3400", nullptr, "Betrag", "12,34"},
        // the bank's check digit
        {3, "123",
         "Die Kontonummer passt nicht zur BLZ: ihre Prüfziffer stimmt nicht. Bitte "
         "prüfen Sie Kontonummer und BLZ.",
         nullptr, nullptr},
    };
    for (const auto &f : faelle) {
        Felder felder = this->gueltig();
        felder[f.feld] = QString::fromUtf8(f.eingabe);
        // Accepted rows stay in the table from one case to the next, so a refusal is measured
        // against the count just before it and not against 0.
        const qint64 vorher = this->anzahl();
        // Without an ID speichern inserts a new transfer; with one it changes that transfer.
        const Speichern s = speichern(felder, std::nullopt);
        // A nullptr message turns into a null QString, which equals an empty one, so this line
        // also checks that accepted input reports nothing.
        EXPECT_EQ(s.meldung, QString::fromUtf8(f.meldung)) << f.eingabe;
        if (f.meldung) {
            EXPECT_EQ(this->anzahl(), vorher) << f.eingabe;
            EXPECT_EQ(s.felder, felder) << "the input stays: " << f.eingabe;
            continue;
        }
        // The case has just inserted a row, so the newest row is its own.
        const QVariant w = this->gespeichert().value(QLatin1String(f.spalte));
        QString text = w.toString();
        // Amount and date are brought into German notation before comparing, so the expected text
        // does not depend on how the database returns them: 1.234,56 is expected as 1234,56,
        // without the thousands point.
        if (QLatin1String(f.spalte) == QLatin1String("Betrag"))
            text = text::Currency::fromVariant(w)->toGermanText(2, false);
        else if (QLatin1String(f.spalte) == QLatin1String("Termin"))
            text = text::dateText(w.toDate());
        EXPECT_EQ(text, QString::fromUtf8(f.gespeichert)) << f.eingabe;
    }
}

// The lock depends on the exact spelling of the status. The test walks one transfer through
// locked, unlocked and deleted, and expects a different answer from save and delete at each stage.
TYPED_TEST(Ueberweisungen, ExportierteSindGesperrtGenauBeiDta_Erstellt)
{
    Felder f = this->gueltig();
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    const qint64 id = this->gespeichert().value(QStringLiteral("ID")).toLongLong();
    // The status is set by SQL, because here only the reaction to an exported transfer matters and
    // not the export.
    this->ausfuehren(
        QStringLiteral("UPDATE ueberweisungen SET STATUS = 'DTA_ERSTELLT' WHERE ID = %1").arg(id));
    f[6] = QStringLiteral("99");
    EXPECT_EQ(speichern(f, id).meldung, gesperrt_aendern_text);
    EXPECT_EQ(loeschen(id), gesperrt_loeschen_text);
    // The row must still be there after the refused delete.
    EXPECT_EQ(this->anzahl(), 1);

    // In lower case the same word does not lock: the change to 99 and then the delete go through.
    this->ausfuehren(
        QStringLiteral("UPDATE ueberweisungen SET STATUS = 'dta_erstellt' WHERE ID = %1").arg(id));
    EXPECT_FALSE(gesperrt(QStringLiteral("dta_erstellt")));
    EXPECT_EQ(speichern(f, id).meldung, QString());
    EXPECT_EQ(loeschen(id), QString());
    EXPECT_EQ(this->anzahl(), 0);
    // The ID now points to no row. Both calls must say so and not report success for a statement
    // that touched nothing.
    EXPECT_EQ(speichern(f, id).meldung, geloescht_text);
    EXPECT_EQ(loeschen(id), geloescht_text);
}

// Another workstation exports the transfer while a save or delete of it is under way, after its
// status was read: the export stands, and the save and the delete are refused as for a transfer
// exported before.
TYPED_TEST(Ueberweisungen, ExportWaehrendSpeichernUndLoeschenBleibtBestehen)
{
    // The interleaving needs a second connection that can write while the first one is in the
    // middle of its work, so the test is limited to MySQL.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "Die eingebettete Datenbank sperrt die Datei für die ganze Transaktion: "
                        "kein Export dazwischen";
    Felder f = this->gueltig();
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    const qint64 id = this->gespeichert().value(QStringLiteral("ID")).toLongLong();
    f[6] = QStringLiteral("99");

    // Each case names the beginning of the statement that writes, the call that leads to it and
    // the refusal expected from that call.
    const struct
    {
        const char *anweisung; // where the other workstation comes between
        std::function<QString()> ausfuehren;
        QString meldung;
    } faelle[] = {
        {"UPDATE ueberweisungen SET Ku_ID", [&] { return speichern(f, id).meldung; },
         gesperrt_aendern_text},
        {"DELETE FROM ueberweisungen", [&] { return loeschen(id); }, gesperrt_loeschen_text},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.anweisung);
        // The first case leaves the transfer exported. Unless it is opened again, the delete would
        // be refused by its first look at the status and would never reach the DELETE statement.
        this->ausfuehren(
            QStringLiteral("UPDATE ueberweisungen SET STATUS = 'OFFEN' WHERE ID = %1").arg(id));
        bool exportiert = false;
        // The probe is handed the SQL text of statements being executed and acts on the first one
        // with the wanted beginning. The export's own UPDATE starts with SET STATUS and matches
        // neither case.
        ado::setExecuteProbe([&](const QString &sql) {
            if (exportiert || !sql.startsWith(QLatin1String(fall.anweisung)))
                return;
            exportiert = true;
            // The thread plays the other workstation with a connection of its own. Joining it at
            // once means the export is complete before the interrupted statement goes on, so the
            // order is the same in every run.
            std::thread([id] {
                ado::Connection v;
                Public::verbindung_oeffnen(v);
                v.Execute(QStringLiteral("UPDATE ueberweisungen SET STATUS = 'DTA_ERSTELLT' "
                                         "WHERE ID = ? AND STATUS = 'OFFEN'"),
                          {id});
                v.Close();
                ado::pool::releaseIdle();
            }).join();
        });
        const QString meldung = fall.ausfuehren();
        // The probe refers to locals of this loop pass and must be gone before they are. Removing
        // it here also keeps it out of the queries below.
        ado::setExecuteProbe({});
        // Without this check a refusal for some other reason could pass although the export never
        // came between.
        EXPECT_TRUE(exportiert);
        EXPECT_EQ(meldung, fall.meldung);
        EXPECT_EQ(this->anzahl(), 1);
        EXPECT_EQ(this->gespeichert().value(QStringLiteral("STATUS")).toString(),
                  status_exportiert);
        // The save tried to write 99, so 12,50 shows that nothing of it got through.
        EXPECT_EQ(text::Currency::fromVariant(this->gespeichert().value(QStringLiteral("Betrag")))
                      ->toGermanText(2, false),
                  QStringLiteral("12,50"));
    }
}

// A transfer belongs to the company it was entered under: the lists show the current
// company's and those from before transfers carried their company, never another company's.
TYPED_TEST(Ueberweisungen, ListenZeigenDieEigenenUndDieOhneFirma)
{
    Felder f = this->gueltig();
    for (const int mandant : {1, 2}) {
        // The current company is static state that speichern and the list queries both use; no
        // company is passed to them.
        Hauptfenster::AKT_MANDANT_ID = mandant;
        f[1] = QStringLiteral("Firma %1").arg(mandant);
        ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    }
    // Inserted without Mandant_ID, this row stands for a transfer from the time before companies
    // were recorded.
    this->ausfuehren(QStringLiteral("INSERT INTO ueberweisungen (Name, STATUS) VALUES ('Alt', "
                                    "'OFFEN')"));
    // Runs a list's query with its bound values and sorts the names, so the comparison does not
    // depend on the order of the list.
    const auto namen = [](const Abfrage &a) {
        QStringList n;
        Public::Datenbank_Abfrage_Zeilen(a.sql, a.werte, [&n](ado::Recordset &rs) {
            n << rs.Fields(QStringLiteral("Name")).Value().toString();
        });
        std::sort(n.begin(), n.end());
        return n;
    };
    // Both companies' transfers exist by now, so each pass can also show that the other company's
    // is missing.
    for (const int mandant : {1, 2}) {
        Hauptfenster::AKT_MANDANT_ID = mandant;
        const QStringList erwartet = {QStringLiteral("Alt"),
                                      QStringLiteral("Firma %1").arg(mandant)};
        EXPECT_EQ(namen(alle()), erwartet) << mandant;
        EXPECT_EQ(namen(offene()), erwartet) << mandant;
        // The saved transfers carry customer 0, as no customer was entered. The old row was
        // inserted without a customer and is not expected here.
        EXPECT_EQ(namen(des_kunden(0)), QStringList {QStringLiteral("Firma %1").arg(mandant)});
        // Reads the column directly, to show that the save recorded the company and the lists do
        // not merely happen to fit.
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Mandant_ID FROM ueberweisungen WHERE Name = ?"),
                      {QStringLiteral("Firma %1").arg(mandant)}),
                  QString::number(mandant));
    }
}

TYPED_TEST(Ueberweisungen, CsvZeilenAlleUndOffene)
{
    Felder f = this->gueltig();
    // The semicolon is also the separator of the CSV file, so this value has to come out in
    // quotes.
    f[7] = QStringLiteral("Miete; März");
    f[13] = QStringLiteral("15.03.2024");
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    // A NULL purpose must appear as an empty column and not shift the ones after it.
    this->ausfuehren(QStringLiteral("UPDATE ueberweisungen SET VZweck2 = NULL"));
    // A new transfer may be saved with the exported status right away; the lock concerns the
    // status already stored.
    f[9] = status_exportiert;
    f[1] = QStringLiteral("Alt");
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());

    // Unlike the window, the CSV line writes the amount without a trailing zero: 12,5 and not
    // 12,50.
    const QString offen =
        QStringLiteral("0;0;Anna Beck;Anna Beck;\"Miete; März\";;12,5;;0648489890;"
                       "50010517;15.03.2024;OFFEN");
    EXPECT_EQ(csv_zeilen(true), QStringList {offen});
    const std::optional<QStringList> alle = csv_zeilen(false);
    // The result is an optional, so it has to be checked before it is dereferenced.
    ASSERT_TRUE(alle);
    ASSERT_EQ(alle->size(), 2);
    // The newest transfer comes first, which puts the exported one ahead of the open one saved
    // before it.
    EXPECT_TRUE(alle->at(0).startsWith(QStringLiteral("0;0;Alt;"))) << alle->at(0).toStdString();
    EXPECT_EQ(alle->at(1), offen);
}

// A transfer without due date keeps the stored stand-in, but shows and exports no date: the
// window's field and lists, the CSV lines; saved again from the window it stays without one.
TYPED_TEST(Ueberweisungen, OhneTerminBleibtDasDatumLeer)
{
    Felder f = this->gueltig();
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    // The column holds 1 January 1000 in place of a missing date. Code that reads it must treat
    // that day as no date.
    EXPECT_EQ(this->gespeichert().value(QStringLiteral("Termin")).toDate(), QDate(1000, 1, 1));
    // The two semicolons between bank code and status enclose the empty date.
    EXPECT_EQ(
        csv_zeilen(true),
        QStringList {QStringLiteral("0;0;Anna Beck;Anna Beck;;;12,5;;0648489890;50010517;;OFFEN")});

    auto *w = forms::instance<Ueberweisung>();
    w->Show();
    EXPECT_EQ(w->txtFields(13)->text(), QString());
    for (forms::DataGrid *g : {w->grdDataGrid, w->MSHFlexGrid_alle_ueberweisungen,
                               w->MSHFlexGrid_offene_ueberweisungen}) {
        SCOPED_TRACE(g->objectName().toStdString());
        const QAbstractItemModel *m = g->model();
        ASSERT_EQ(m->rowCount(), 1);
        // The column is found by its heading, as its position may differ between the lists.
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Termin")) {
                EXPECT_EQ(m->index(0, c).data().toString(), QString());
            }
        }
    }
    w->cmd_bearbeite_DS->click();
    w->txtFields(7, QStringLiteral("Gutschrift"));
    w->cmd_SPEICHERN->click();
    EXPECT_EQ(this->gespeichert().value(QStringLiteral("VZweck1")).toString(),
              QStringLiteral("Gutschrift"));
    EXPECT_EQ(this->gespeichert().value(QStringLiteral("Termin")).toDate(), QDate(1000, 1, 1));
    EXPECT_EQ(w->txtFields(13)->text(), QString());
}

// The DTA file written from the open transfers' tab: that list then shows what is still open, at
// once; the transfers in the file have left it, the one due later stays.
TYPED_TEST(Ueberweisungen, NachDemDtaExportZeigtDieOffeneListeNurNochOffene)
{
    // The export needs the account of the paying company; the transfers below belong to the same
    // ID 1.
    this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, KTO, BLZ, Kto_Inhaber) VALUES "
                                    "(1, '532013000', '37040044', 'Bäckerei Sonne')"));
    // Writes an open transfer directly, bypassing speichern. An empty return text means that the
    // INSERT succeeded.
    const auto anlegen = [](const QString &name, const QDate &termin) {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO ueberweisungen (Name, Kto_Inhaber, VZweck1, KTO, BLZ, "
                           "Betrag, STATUS, Mandant_ID, Termin) VALUES (?, ?, 'Gutschrift', "
                           "'0648489890', '50010517', 12.5, 'OFFEN', 1, ?)"),
            {name, name, termin});
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    };
    anlegen(QStringLiteral("ERSTE"), QDate(1000, 1, 1));
    anlegen(QStringLiteral("ZWEITE"), QDate(1000, 1, 1));
    // Counted from today, the date remains in the future whenever the test runs.
    anlegen(QStringLiteral("SPAETER"), QDate::currentDate().addDays(40));
    auto *w = forms::instance<Ueberweisung>();
    w->Show();
    // Fetches the model and reads its rows anew on each call, so the same lambda serves before and
    // after the export.
    const auto offene_namen = [w] {
        QStringList namen;
        const QAbstractItemModel *m = w->MSHFlexGrid_offene_ueberweisungen->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Name"))
                for (int r = 0; r < m->rowCount(); ++r)
                    namen << m->index(r, c).data().toString();
        namen.sort();
        return namen;
    };
    w->TabStrip1->setCurrentIndex(3);
    ASSERT_EQ(offene_namen(),
              (QStringList {QStringLiteral("ERSTE"), QStringLiteral("SPAETER"),
                            QStringLiteral("ZWEITE")}));

    // This must be prepared before the click, because click() runs the export, including its
    // closing question, before it returns.
    this->dialoge.expectMessageContaining(QStringLiteral("Die Daten wurden erfolgreich nach: "),
                                          forms::vbNo, QStringLiteral("DTA Export erfolgreich"));
    w->cmd_dta_datei_erstellen->click();
    // The table is checked apart from the list: exactly the two due transfers have changed status.
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM ueberweisungen WHERE STATUS = ?"),
                  {status_exportiert}),
              QStringLiteral("2"));
    EXPECT_EQ(w->TabStrip1->currentIndex(), 3);
    EXPECT_EQ(offene_namen(), QStringList {QStringLiteral("SPAETER")});
    // The window's counter has to follow the reloaded list.
    EXPECT_EQ(w->Anzahl_offene_ueberweisungen, 1);
}

// The window's export: below the work folder of the setting, the name asked for, the open ones
// or all, the same name replaced.
TYPED_TEST(Ueberweisungen, CsvExportInDenArbeitsordnerDerEinstellung)
{
    const QTemporaryDir arbeit;
    // The setting is stored with a trailing slash, and the folder for exports is expected below
    // it.
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Arbeitspfad"), arbeit.path() + QLatin1Char('/'));
    Felder f = this->gueltig();
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    f[1] = QStringLiteral("Alt");
    f[9] = status_exportiert;
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());

    Ueberweisung *w = forms::instance<Ueberweisung>();
    w->Show();
    const QString pfad = arbeit.path() + QStringLiteral("/data/überweisungen/export/Liste.csv");
    const QString prompt = QStringLiteral("Bitte geben Sie einen Namen an...\r\r");
    // Choice 1 exports the open transfers and 0 all of them. The third case repeats the first
    // under the same name: the file must shrink from two lines to one, which appending or
    // overwriting only the beginning would not achieve.
    const struct
    {
        int auswahl;
        QStringList namen;
    } faelle[] = {{1, {QStringLiteral("Anna Beck")}},
                  {0, {QStringLiteral("Alt"), QStringLiteral("Anna Beck")}},
                  {1, {QStringLiteral("Anna Beck")}}};
    for (const auto &fall : faelle) {
        w->Option_csv_export_Auswahl[fall.auswahl]->setChecked(true);
        // The dialogs come in this order: the name without extension is asked for, then the
        // message gives the full path with .csv added.
        this->dialoge
            .expectInput(QStringLiteral("Liste"), prompt, QStringLiteral("Datei speichern"))
            .expectMessage(QStringLiteral("Die Daten wurden nach ") + pfad
                           + QStringLiteral(" exportiert."));
        w->cmd_export_grid_to_csv->click();
        ASSERT_TRUE(this->dialoge.verify());
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // The file is read as Latin-1 with CRLF line ends; the empty piece after the last line end
        // is dropped.
        const QStringList zeilen =
            QString::fromLatin1(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList namen;
        // The third column is the name. Splitting at plain semicolons is enough, since no quoted
        // value occurs in these lines.
        for (const QString &z : zeilen)
            namen << z.section(QLatin1Char(';'), 2, 2);
        EXPECT_EQ(namen, fall.namen);
    }

    // An empty name cancels the export: only the question is scripted, and no success message may
    // follow.
    this->dialoge.expectInput(QString(), prompt, QStringLiteral("Datei speichern"));
    w->cmd_export_grid_to_csv->click();
    EXPECT_TRUE(this->dialoge.verify());
}

// The edit cycle as the window runs it: locked fields at rest, new and change, the lock, the
// bank lookup only while editing, and the customer window's list.
// The menu bar shows the skin's background picture across the whole width of the window.
TYPED_TEST(Ueberweisungen, MenueleisteZeigtDasSkinBild)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QImage bild(40, 10, QImage::Format_RGB32);
    bild.fill(Qt::darkBlue);
    ASSERT_TRUE(bild.save(ordner.filePath(QStringLiteral("vexa_background_menu.jpg"))));
    // The hook supplies the skin folder with its trailing slash. It has to be set before the
    // window is created, as the picture is expected there even before Show().
    Ueberweisung::skin = [&ordner]() -> QString {
        return ordner.path() + QLatin1Char('/');
    };
    auto *f = forms::instance<Ueberweisung>();
    EXPECT_FALSE(f->Menu_oben->pixmap().isNull());
    f->Show();
    // The picture is only 40 pixels wide, so the bar's width of 900 must come from the window.
    f->resize(900, 600);
    EXPECT_EQ(f->Menu_oben->width(), 900);
    // The hook refers to the local folder object, so it is cleared before that object is
    // destroyed.
    Ueberweisung::skin = {};
}

// The lists show every column's value whole, the longest date of a scheduled transfer too.
TYPED_TEST(Ueberweisungen, ListenZeigenDenTerminGanz)
{
    Felder f = this->gueltig();
    f[13] = QStringLiteral("31.12.2026");
    ASSERT_EQ(speichern(f, std::nullopt).meldung, QString());
    auto *w = forms::instance<Ueberweisung>();
    w->Show();
    for (forms::DataGrid *g : {w->grdDataGrid, w->MSHFlexGrid_alle_ueberweisungen,
                               w->MSHFlexGrid_offene_ueberweisungen}) {
        SCOPED_TRACE(g->objectName().toStdString());
        const QAbstractItemModel *m = g->model();
        ASSERT_GT(m->rowCount(), 0);
        // Stays -1 if no heading matches, which the assertion after the loop turns into a failure
        // before the index is used.
        int spalte = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Termin"))
                spalte = c;
        ASSERT_GE(spalte, 0);
        const QString text = m->index(0, spalte).data().toString();
        EXPECT_EQ(text, QStringLiteral("31.12.2026"));
        // The text between the cell's margins on both sides and its grid line.
        const int rand =
            2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        // With a focus margin of 3 pixels, for example, the cell loses 2 * (3 + 1) = 8 pixels and
        // the grid line one more, so the column must be at least 9 pixels wider than the text.
        EXPECT_GE(g->columnWidth(spalte), g->fontMetrics().horizontalAdvance(text) + rand + 1);
    }
}

// Follows one transfer through the window: new, saved, locked, edited and cancelled, then filtered
// by customer. The steps build on each other, so their order matters.
TYPED_TEST(Ueberweisungen, FensterBearbeitungszyklus)
{
    // The bank lookup further down needs a directory to search, which is created before the window
    // opens.
    bankverzeichnis_anlegen();
    QStringList taskleiste;
    // Both hooks write into one list, with + for opening and - for closing, so the list also
    // records the order.
    Ueberweisung::taskmanager = [&taskleiste](const QString &f) {
        taskleiste << "+" + f;
    };
    Ueberweisung::task_kill = [&taskleiste](const QString &f) {
        taskleiste << "-" + f;
    };
    Ueberweisung *w = forms::instance<Ueberweisung>();
    w->Show();
    EXPECT_EQ(taskleiste, QStringList {"+ueberweisung"});
    EXPECT_EQ(w->zustand(), Ueberweisung::Zustand::RUHE);
    EXPECT_TRUE(w->txtFields(1)->isReadOnly());
    EXPECT_FALSE(w->cmd_SPEICHERN->isEnabled());

    w->cmd_neu_DS->click();
    EXPECT_EQ(w->zustand(), Ueberweisung::Zustand::NEU);
    EXPECT_EQ(w->txtFields(9)->text(), status_offen);
    EXPECT_EQ(w->txtFields(13)->text(), QString());
    // The customer number entered here decides which kunde_zeigen call finds the transfer at the
    // end.
    w->txtFields(10, QStringLiteral("7"));
    w->txtFields(1, QStringLiteral("Anna Beck"));
    w->txtFields(2, QStringLiteral("Anna Beck"));
    w->txtFields(3, QStringLiteral("1234567897"));
    w->txtFields(4, QStringLiteral("20050550")); // looks the bank up
    EXPECT_EQ(w->txtFields(5)->text(), QStringLiteral("Hamburger Sparkasse"));
    // Entered with a point and one decimal, the amount must be back as 12,50 after saving, since
    // the window shows the stored value.
    w->txtFields(6, QStringLiteral("12.5"));
    w->txtFields(7, QStringLiteral("Rechnung 'Mai'"));
    w->cmd_SPEICHERN->click();
    ASSERT_EQ(w->zustand(), Ueberweisung::Zustand::RUHE);
    EXPECT_EQ(w->txtFields(7)->text(), QStringLiteral("Rechnung 'Mai'"));
    EXPECT_EQ(w->txtFields(6)->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(w->txtFields(4)->isReadOnly());
    // The lists show the amount as the box does.
    for (forms::DataGrid *g : {w->grdDataGrid, w->MSHFlexGrid_alle_ueberweisungen}) {
        const QAbstractItemModel *m = g->model();
        QString betrag;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Betrag"))
                betrag = m->index(0, c).data().toString();
        EXPECT_EQ(betrag, QStringLiteral("12,50")) << g->objectName().toStdString();
    }

    // at rest a changed bank code writes nothing
    w->txtFields(4)->setText(QStringLiteral("10000000"));
    EXPECT_EQ(w->txtFields(5)->text(), QStringLiteral("Hamburger Sparkasse"));

    this->ausfuehren(QStringLiteral("UPDATE ueberweisungen SET STATUS = 'DTA_ERSTELLT'"));
    // The status was changed behind the window's back, so the window has to reload before the
    // click can meet the new state.
    w->Datenbanken_laden();
    this->dialoge.expectMessage(gesperrt_aendern_text, forms::vbOK, gesperrt_titel);
    w->cmd_bearbeite_DS->click();
    // The refused edit leaves the window at rest with its fields locked.
    EXPECT_EQ(w->zustand(), Ueberweisung::Zustand::RUHE);

    this->ausfuehren(QStringLiteral("UPDATE ueberweisungen SET STATUS = 'OFFEN'"));
    w->Datenbanken_laden();
    w->cmd_bearbeite_DS->click();
    ASSERT_EQ(w->zustand(), Ueberweisung::Zustand::BEARBEITEN);
    // This amount is never saved; it is there to be discarded by the cancel below.
    w->txtFields(6, QStringLiteral("99,99"));
    this->dialoge.expectMessage(
        QStringLiteral("Es wird gerade eine Überweisung bearbeitet. Deshalb ist jetzt kein "
                       "Wechsel zum gewünschten Kunden möglich.\r\nBeenden Sie bitte zuerst die "
                       "aktuelle Eingabe."),
        forms::vbOK, QString());
    // Switching customers during an edit would lose the input, so the call only shows the message
    // and the edit stays open.
    w->kunde_zeigen(7);
    w->cmd_bearbeiten_ABBRUCH->click();
    // Cancelling brings back the stored amount, not the typed 99,99.
    EXPECT_EQ(w->txtFields(6)->text(), QStringLiteral("12,50"));

    // Customer 8 has no transfers, so the count must drop to 0 and return to 1 for customer 7.
    w->kunde_zeigen(8);
    EXPECT_EQ(w->Anzahl_offene_ueberweisungen, 0);
    w->kunde_zeigen(7);
    EXPECT_EQ(w->Anzahl_offene_ueberweisungen, 1);
    EXPECT_TRUE(this->dialoge.verify());
    // Unloading here and not in TearDown lets the closing entry reach the list while the hooks are
    // still set.
    w->Unload();
    EXPECT_EQ(taskleiste, (QStringList {"+ueberweisung", "-ueberweisung"}));
    // Both hooks refer to the local list and must not outlive this test.
    Ueberweisung::taskmanager = {};
    Ueberweisung::task_kill = {};
}

} // namespace ueberweisung_test
