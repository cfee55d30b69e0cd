#include "main/contacts/Terminbuch.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "platform/ado/connection.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/contacts/kontakttest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace terminbuch_test {

using namespace terminbuch;

// The cells of a colour as "row/column".
QStringList zellen(const Raster &r, Farbe f)
{
    QStringList z;
    for (int zeile = 0; zeile < r.zeilen(); ++zeile)
        for (int spalte = 0; spalte < r.spalten(); ++spalte)
            if (r.farbe(zeile, spalte) == f)
                z << QStringLiteral("%1/%2").arg(zeile).arg(spalte);
    return z;
}

TEST(TerminRaster, RoteTageDerMonate)
{
    const Raster gemein(Ansicht::JAHR, 2025, 1, {}), schalt(Ansicht::JAHR, 2024, 1, {});
    const QStringList rot = zellen(gemein, Farbe::rot);
    EXPECT_EQ(rot, (QStringList {"2/29", "2/30", "2/31", "4/31", "6/31", "9/31", "11/31"}));
    EXPECT_EQ(zellen(schalt, Farbe::rot),
              (QStringList {"2/30", "2/31", "4/31", "6/31", "9/31", "11/31"}));
    EXPECT_EQ(gemein.kopf(10, 0), "Oktober");
    const Raster februar(Ansicht::MONAT, 2024, 2, {});
    EXPECT_EQ(zellen(februar, Farbe::rot).size(), 24); // columns 30 and 31 in every hour row
    EXPECT_EQ(februar.kopf(1, 0), "07 Uhr");
    EXPECT_FALSE(februar.tag(1, 30));
    EXPECT_FALSE(februar.tag(0, 3));
    EXPECT_EQ(februar.tag(5, 29), QDate(2024, 2, 29));
}

TEST(TerminRaster, WochenUeberMonatsUndJahresgrenzen)
{
    const struct
    {
        QDate heute, sonntag;
    } faelle[] = {{{2025, 12, 31}, {2025, 12, 28}},
                  {{2026, 3, 1}, {2026, 3, 1}}, // a Sunday starts its own week
                  {{2026, 3, 7}, {2026, 3, 1}}, // a Saturday ends it
                  {{2024, 3, 1}, {2024, 2, 25}}};
    for (const auto &f : faelle) {
        const Zeitraum w = woche_von(f.heute);
        EXPECT_EQ(w.von, f.sonntag) << f.heute.toString().toStdString();
        EXPECT_EQ(w.bis, f.sonntag.addDays(6));
        const Raster r(Ansicht::WOCHE, f.heute.year(), 1, w.von);
        EXPECT_EQ(r.tag(1, 7), f.sonntag.addDays(6));
        EXPECT_EQ(r.kopf(0, 1), "Sonntag");
    }
    EXPECT_EQ(monat_von(2024, 2).bis, QDate(2024, 2, 29));
}

TEST(TerminRaster, ZeitraeumeAlsZellfarben)
{
    const QDate sonntag(2025, 12, 28);
    const struct
    {
        Ansicht ansicht;
        int jahr, monat;
        QDate von, bis;
        int h1, h2;
        QStringList gruen;
    } faelle[] = {
        // 09:30 to 11:15 over three days: rows 09, 10, 11 of each day
        {Ansicht::WOCHE,
         2025,
         12,
         {2025, 12, 29},
         {2025, 12, 31},
         9,
         11,
         {"3/2", "3/3", "3/4", "4/2", "4/3", "4/4", "5/2", "5/3", "5/4"}},
        {Ansicht::WOCHE, 2025, 12, {2026, 1, 2}, {2026, 1, 2}, 6, 8, {"1/6", "2/6"}},
        {Ansicht::WOCHE, 2025, 12, {2026, 1, 2}, {2026, 1, 2}, 19, 20, {}},
        {Ansicht::WOCHE, 2025, 12, {2026, 1, 2}, {2026, 1, 2}, 14, 10, {}}, // end before start
        {Ansicht::JAHR, 2025, 1, {2025, 7, 4}, {2025, 7, 4}, 19, 20, {"7/4"}},
        {Ansicht::JAHR, 2025, 1, {2025, 12, 30}, {2026, 1, 2}, 0, 0, {"12/30", "12/31"}},
        {Ansicht::MONAT, 2025, 11, {2025, 11, 30}, {2025, 12, 2}, 7, 7, {"1/30"}},
        {Ansicht::MONAT, 2025, 12, {2025, 11, 30}, {2025, 12, 2}, 18, 18, {"12/1", "12/2"}},
        {Ansicht::JAHR, 2025, 1, {2025, 3, 5}, {2025, 3, 1}, 0, 0, {}},
    };
    for (const auto &f : faelle) {
        Raster r(f.ansicht, f.jahr, f.monat, sonntag);
        const QStringList rot = zellen(r, Farbe::rot);
        r.einfaerben(f.von, f.bis, f.h1, f.h2, Farbe::gruen);
        EXPECT_EQ(zellen(r, Farbe::gruen), f.gruen) << f.von.toString().toStdString();
        EXPECT_EQ(zellen(r, Farbe::rot), rot) << "red cells are never painted over";
    }
}

template<typename Art> class TerminbuchFenster : public kontakttest::Kontaktdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        kontakttest::Kontaktdatenbank<Art>::daten_anlegen();
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Terminkalender::tabellen()));
        this->einfuegen(QStringLiteral("Kunden"),
                        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Anrede"),
                         QStringLiteral("Ort")},
                        {12, QStringLiteral("Bäckerei O'Neil"), QStringLiteral("Firma"),
                         QStringLiteral("Musterstadt")});
        uhr::setzen([] { return QDateTime(QDate(2025, 12, 31), QTime(10, 0)); });
        Hauptfenster::AKT_MANDANT_ID = 3;
        Hauptfenster::Global_Arbeitspfad = arbeit_.path();
        kontakte::umgebung().bediener_id = [] {
            return qint64 {7};
        };
        kundensuche::umgebung().terminbuch = []() -> kundensuche::Terminbuchempfaenger * {
            return forms::instance<Terminbuch>();
        };
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Terminbuch>())
            forms::instance<Terminbuch>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        uhr::setzen({});
        kontakte::umgebung().bediener_id = {};
        kundensuche::umgebung().terminbuch = {};
        EXPECT_TRUE(dialoge.verify());
        kontakttest::Kontaktdatenbank<Art>::TearDown();
    }

    static Terminbuch *oeffnen()
    {
        Terminbuch *t = forms::instance<Terminbuch>();
        t->Show();
        return t;
    }

    static void termin(const QDate &von, const QDate &bis, const QTime &zv, const QTime &zb,
                       const QString &text, int mandant = 1)
    {
        kontakttest::Kontaktdatenbank<Art>::einfuegen(
            QStringLiteral("Terminkalender"),
            {QStringLiteral("Datum"), QStringLiteral("Datum_Ende"), QStringLiteral("Zeit"),
             QStringLiteral("Zeit_Ende"), QStringLiteral("Termintext"), QStringLiteral("Ku_ID"),
             QStringLiteral("Mandant_ID"), QStringLiteral("Mitarbeiter_ID")},
            {von, bis, zv, zb, text, 12, mandant, 1});
    }

    // Every appointment as "Datum Zeit-Zeit_Ende|Ku_ID|POSITION1|Priorität|Termintext|Notiz|
    // Name1|Mandant_ID|Mitarbeiter_ID", by ID.
    static QStringList gespeichert()
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral(
            "SELECT Datum, Zeit, Zeit_Ende, Ku_ID, POSITION1, Priorität, Termintext, Notiz, "
            "Name1, Mandant_ID, Mitarbeiter_ID FROM Terminkalender ORDER BY ID"));
        QStringList zeilen;
        while (!rs.Eof()) {
            QStringList t {rs.Fields(0).Value().toDate().toString(Qt::ISODate) + QLatin1Char(' ')
                           + zeit_aus(rs.Fields(1).Value())->toString(QStringLiteral("hh:mm"))
                           + QLatin1Char('-')
                           + zeit_aus(rs.Fields(2).Value())->toString(QStringLiteral("hh:mm"))};
            for (int i = 3; i < rs.FieldCount(); ++i)
                t << rs.Fields(i).Value().toString();
            zeilen << t.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return zeilen;
    }

    static void zeiten(Terminbuch *t, const char *hv, const char *mv, const char *hb,
                       const char *mb)
    {
        t->txt_Zeit_von[0]->setText(QString::fromUtf8(hv));
        t->txt_Zeit_von[1]->setText(QString::fromUtf8(mv));
        t->txt_Zeit_bis[0]->setText(QString::fromUtf8(hb));
        t->txt_Zeit_bis[1]->setText(QString::fromUtf8(mb));
    }

    QTemporaryDir arbeit_;
    forms::ScriptedDialogs dialoge;
};
TYPED_TEST_SUITE(TerminbuchFenster, Datenbankarten, Artname);

TYPED_TEST(TerminbuchFenster, NeuerTerminWirdWieGetipptGespeichert)
{
    Terminbuch *t = this->oeffnen();
    t->cmd_neu_DS->click();
    ASSERT_EQ(t->zustand(), Terminbuch::Zustand::NEU);
    EXPECT_EQ(t->feld(52), "7");
    t->txtFields(0, QStringLiteral("Rückruf O'Neil; \"dringend\""));
    t->txtFields(1, QStringLiteral("Pfad C:\\Kunden\\neu\nzweite Zeile"));
    t->txtFields(107, QStringLiteral("Bäckerei O'Neil")); // the name follows
    t->KUNDEN_ID(12);
    t->txt_DATUM_von->setValue(QDate(2025, 12, 30));
    t->txt_DATUM_bis->setValue(QDate(2025, 12, 30));
    this->zeiten(t, "9", "5", "9", "5"); // an end at the start is taken
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(t->zustand(), Terminbuch::Zustand::RUHE);
    EXPECT_EQ(this->gespeichert(),
              QStringList {"2025-12-30 09:05-09:05|12|1|1|Rückruf O'Neil; \"dringend\"|Pfad "
                           "C:\\Kunden\\neu\nzweite Zeile|Bäckerei O'Neil|3|7"});
    // the year view lists it and paints its day
    EXPECT_EQ(t->feld(0), QStringLiteral("Rückruf O'Neil; \"dringend\""));
    EXPECT_EQ(t->raster().farbe(12, 30), Farbe::gruen);
}

TYPED_TEST(TerminbuchFenster, FalscheEingabenWerdenAbgelehntUndBleibenStehen)
{
    const struct
    {
        const char *hv, *mv, *hb, *mb, *position;
        int ende_tage;
        const QString &meldung;
    } faelle[] = {
        {"9", "0", "10", "0", "1", -1, enddatum_text}, {"24", "0", "10", "0", "1", 0, stunden_text},
        {"9", "0", "ab", "0", "1", 0, stunden_text},   {"9", "60", "10", "0", "1", 0, minuten_text},
        {"9", "0", "10", "", "1", 0, minuten_text},    {"9", "0", "10", "0", "x", 0, zahlen_text},
        {"9", "5", "9", "4", "1", 0, endzeit_text},    {"9", "0", "8", "59", "1", 0, endzeit_text},
    };
    Terminbuch *t = this->oeffnen();
    t->cmd_neu_DS->click();
    for (const auto &f : faelle) {
        t->txtFields(0, QStringLiteral("Termin"));
        t->txtFields(2, QString::fromUtf8(f.position));
        t->txt_DATUM_von->setValue(QDate(2025, 12, 10));
        t->txt_DATUM_bis->setValue(QDate(2025, 12, 10).addDays(f.ende_tage));
        this->zeiten(t, f.hv, f.mv, f.hb, f.mb);
        this->dialoge.expectMessage(f.meldung, forms::vbOK, QString());
        t->cmd_SPEICHERN->click();
        EXPECT_EQ(t->zustand(), Terminbuch::Zustand::NEU) << f.meldung.toStdString();
        EXPECT_EQ(t->txt_Zeit_bis[0]->text(), QString::fromUtf8(f.hb));
        EXPECT_EQ(t->feld(2), QString::fromUtf8(f.position));
        EXPECT_TRUE(t->cmd_SPEICHERN->isEnabled());
    }
    EXPECT_TRUE(this->gespeichert().isEmpty());
}

// "neu" while an appointment is shown: its texts, name and customer are not taken over.
TYPED_TEST(TerminbuchFenster, NeuerTerminBeginntLeer)
{
    this->termin({2025, 6, 1}, {2025, 6, 1}, {9, 0}, {10, 0}, QStringLiteral("Lieferung"));
    Terminbuch *t = this->oeffnen();
    t->txtFields(107, QStringLiteral("Bäckerei Huber"));
    t->txtFields(1, QStringLiteral("Notiz"));
    ASSERT_EQ(t->feld(0), "Lieferung");
    ASSERT_EQ(t->feld(7), "Bäckerei Huber");
    t->cmd_neu_DS->click();
    for (int feld : {0, 1, 4, 5, 6, 7, 101, 107, 109, 113})
        EXPECT_EQ(t->feld(feld), QString()) << feld;
    EXPECT_EQ(t->feld(2), "1");
    EXPECT_EQ(t->feld(3), "1");
    EXPECT_EQ(t->feld(52), "7");
    t->txtFields(0, QStringLiteral("Neu"));
    t->txt_DATUM_von->setValue(QDate(2025, 6, 2));
    t->txt_DATUM_bis->setValue(QDate(2025, 6, 2));
    this->zeiten(t, "9", "0", "10", "0");
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(this->gespeichert().at(1), "2025-06-02 09:00-10:00|0|1|1|Neu|||3|7");
}

TYPED_TEST(TerminbuchFenster, AendernUndLoeschenDesGezeigtenTermins)
{
    this->termin({2025, 3, 4}, {2025, 3, 4}, {9, 0}, {10, 0}, QStringLiteral("Fremder Mandant"));
    this->termin({2025, 6, 1}, {2025, 6, 1}, {9, 0}, {10, 0}, QStringLiteral("Bleibt"));
    Terminbuch *t = this->oeffnen();
    EXPECT_EQ(t->feld(0), "Fremder Mandant");
    EXPECT_EQ(t->txt_Zeit_bis[0]->text(), "10");
    EXPECT_EQ(t->raster().farbe(3, 4), Farbe::gruen);
    t->cmd_bearbeite_DS->click();
    ASSERT_EQ(t->zustand(), Terminbuch::Zustand::BEARBEITEN);
    t->txtFields(0, QStringLiteral("Geändert"));
    t->txt_DATUM_von->setValue(QDate(2025, 3, 5));
    t->txt_DATUM_bis->setValue(QDate(2025, 3, 5));
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(this->gespeichert(),
              (QStringList {"2025-03-05 09:00-10:00|12|0|0|Geändert|||3|7",
                            "2025-06-01 09:00-10:00|12|||Bleibt|||1|1"}))
        << this->gespeichert().join(QLatin1Char('\n')).toStdString();

    const QString frage =
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht werden?");
    this->dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Löschen bestätigen"));
    t->cmd_loesche_DS->click();
    EXPECT_EQ(this->gespeichert().size(), 2);
    this->dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    t->cmd_loesche_DS->click();
    EXPECT_EQ(this->gespeichert(), QStringList {"2025-06-01 09:00-10:00|12|||Bleibt|||1|1"});
    EXPECT_EQ(t->feld(0), "Bleibt");
}

// An appointment another workstation deleted meanwhile: the save says so, stores nothing and
// keeps the input.
TYPED_TEST(TerminbuchFenster, GeloeschterTerminWirdGemeldetUndEingabeBleibt)
{
    this->termin({2025, 3, 4}, {2025, 3, 4}, {9, 0}, {10, 0}, QStringLiteral("Lieferung"));
    Terminbuch *t = this->oeffnen();
    ASSERT_EQ(t->feld(0), "Lieferung");
    t->cmd_bearbeite_DS->click();
    t->txtFields(0, QStringLiteral("Lieferung verschoben"));
    this->ausfuehren(QStringLiteral("DELETE FROM Terminkalender"));
    this->dialoge.expectMessage(
        QStringLiteral("Der Termin wurde inzwischen gelöscht, vermutlich an einem anderen "
                       "Arbeitsplatz, und konnte nicht gespeichert werden. Ihre Eingaben bleiben "
                       "erhalten."),
        forms::vbOK, QString());
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(t->zustand(), Terminbuch::Zustand::BEARBEITEN);
    EXPECT_EQ(t->feld(0), "Lieferung verschoben");
    EXPECT_TRUE(this->gespeichert().isEmpty());
}

// The shown appointment's days stand in the date pickers, so changing its text keeps its days.
TYPED_TEST(TerminbuchFenster, AendernBehaeltDieTageDesGezeigtenTermins)
{
    this->termin({2025, 3, 4}, {2025, 3, 6}, {9, 0}, {10, 0}, QStringLiteral("Messe"));
    this->termin({2025, 3, 10}, {2025, 3, 11}, {9, 0}, {10, 0}, QStringLiteral("Inventur"));
    Terminbuch *t = this->oeffnen();
    EXPECT_EQ(t->txt_DATUM_von->date(), QDate(2025, 3, 4));
    EXPECT_EQ(t->txt_DATUM_bis->date(), QDate(2025, 3, 6));
    QTableView *liste = t->grdDataGrid_Termin_Liste;
    liste->selectionModel()->setCurrentIndex(liste->model()->index(1, 2),
                                             QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(t->feld(0), "Inventur");
    EXPECT_EQ(t->txt_DATUM_von->date(), QDate(2025, 3, 10));
    EXPECT_EQ(t->txt_DATUM_bis->date(), QDate(2025, 3, 11));
    t->cmd_bearbeite_DS->click();
    t->txtFields(0, QStringLiteral("Inventur Lager"));
    t->cmd_SPEICHERN->click();
    const QString tage = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Datum_Ende FROM Terminkalender WHERE Termintext = ?"),
        {QStringLiteral("Inventur Lager")});
    EXPECT_EQ(QDate::fromString(tage.left(10), QStringLiteral("dd.MM.yyyy")), QDate(2025, 3, 11));
    EXPECT_EQ(this->gespeichert().at(1).left(10), "2025-03-10");
}

TYPED_TEST(TerminbuchFenster, ZeitraeumeMausauswahlUndGemerkteAnsicht)
{
    this->termin({2025, 12, 29}, {2025, 12, 31}, {9, 30}, {11, 15}, QStringLiteral("Messe"));
    this->termin({2025, 11, 3}, {2025, 11, 3}, {9, 0}, {10, 0}, QStringLiteral("November"));
    Public::config_ini_schreiben(QStringLiteral("Terminbuch"), QStringLiteral("Startsuche"),
                                 QStringLiteral("woche"));
    Terminbuch *t = this->oeffnen();
    ASSERT_EQ(t->raster().ansicht(), Ansicht::WOCHE);
    EXPECT_EQ(zellen(t->raster(), Farbe::gruen),
              (QStringList {"3/2", "3/3", "3/4", "4/2", "4/3", "4/4", "5/2", "5/3", "5/4"}));
    EXPECT_EQ(t->feld(0), "Messe");
    EXPECT_EQ(t->flgTermin->TextMatrix(1, 0), "07 Uhr");

    // press on Tuesday 14 o'clock, release on Wednesday 15 o'clock: the pickers and hours
    t->flgTermin_MouseDown(8, 3);
    t->flgTermin_MouseUp(Qt::LeftButton, 9, 4);
    EXPECT_EQ(t->txt_DATUM_von->date(), QDate(2025, 12, 30));
    EXPECT_EQ(t->txt_DATUM_bis->date(), QDate(2025, 12, 31));
    EXPECT_EQ(t->txt_Zeit_von[0]->text(), "14");
    EXPECT_EQ(t->txt_Zeit_bis[0]->text(), "15");
    EXPECT_EQ(t->raster().farbe(9, 4), Farbe::blau);
    // a release before the start: the warning, the end day stays
    this->dialoge.expectMessage(enddatum_text, forms::vbOK, QString());
    t->flgTermin_MouseUp(Qt::LeftButton, 9, 1);
    EXPECT_EQ(t->txt_DATUM_bis->date(), QDate(2025, 12, 31));
    // header cells give no day
    t->flgTermin_MouseDown(0, 2);
    EXPECT_EQ(t->txt_DATUM_von->date(), QDate(2025, 12, 30));

    t->cmbMonat->setCurrentText(QStringLiteral("11"));
    EXPECT_EQ(t->raster().ansicht(), Ansicht::MONAT);
    EXPECT_EQ(t->feld(0), "November");
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Terminbuch"), QStringLiteral("Startsuche")),
              "woche");
    t->cmbYear->setCurrentText(QStringLiteral("20x5")); // no year: nothing happens
    EXPECT_EQ(t->raster().ansicht(), Ansicht::MONAT);
    t->cmd_jahr->click();
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Terminbuch"), QStringLiteral("Startsuche")),
              "jahr");
    EXPECT_EQ(t->raster().farbe(11, 3), Farbe::gruen);
}

TYPED_TEST(TerminbuchFenster, CsvExportMitFeldernInAnfuehrungszeichen)
{
    this->termin({2025, 5, 2}, {2025, 5, 3}, {9, 0}, {10, 30}, QStringLiteral("a;b \"c\"\nd"));
    Terminbuch *t = this->oeffnen();
    const QString prompt = QStringLiteral("Bitte geben Sie einen Namen an...\n\n");
    const QString pfad = this->arbeit_.path() + QStringLiteral("/data/Termine/export/Mai.csv");
    this->dialoge.expectInput(QStringLiteral("Mai"), prompt, QStringLiteral("Datei speichern"))
        .expectMessage(QStringLiteral("Die Daten wurden nach ") + pfad
                       + QStringLiteral(" exportiert."));
    t->cmd_export_grid_to_csv->click();
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString inhalt = text::fromCp1252(f.readAll());
    EXPECT_TRUE(inhalt.startsWith(QStringLiteral("02.05.2025;09:00:00;03.05.2025;10:30:00;;;\"a;b "
                                                 "\"\"c\"\"\nd\";;")))
        << inhalt.toStdString();
    EXPECT_TRUE(inhalt.endsWith(QStringLiteral("\r\n")));

    // a name with a folder is refused, nothing written beside the work folder
    this->dialoge.expectInput(QStringLiteral("../Mai"), prompt, QStringLiteral("Datei speichern"))
        .expectMessage(QStringLiteral("Bitte geben Sie nur einen Dateinamen ohne Ordner an."));
    t->cmd_export_grid_to_csv->click();
    EXPECT_FALSE(QFile::exists(this->arbeit_.path() + QStringLiteral("/data/Termine/Mai.csv")));
}

} // namespace terminbuch_test
