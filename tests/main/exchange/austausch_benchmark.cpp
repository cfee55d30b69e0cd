// The data exchange over the generated shop (tests/support/datengenerator.h):
// - rechnung_csv_export: the silent export of one invoice's lines after a till booking, with
//   40 000 lines in Verkauf and a default query of ten fields.
// - datenimport_einfuegen: 2 000 articles of 12 mapped columns in insert mode; "/raw" runs the
//   bare prepared inserts of the same rows in one transaction.
// - datenimport_aktualisieren: the same file in update mode by Artikel_Nr over those articles.
// Each import starts from the shop without the imported articles: on MariaDB they are deleted,
// the Access-kind file is put back from its copy made after the data (a deletion there runs the
// article triggers row by row, far slower than the import it undoes).
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/articles/lagerbestand.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/datenimport_logik.h"
#include "main/exchange/exportabfragen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/session.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// No goal case: each imported article runs the search triggers of both kinds, on both sides of the
// pair (10 000 took a quarter of a minute per import on the Access kind).
constexpr int importzeilen = 2000;

const QStringList importfelder = {
    "Artikel_Nr", "EAN", "Artikel_Bezeichnung", "Einheit",   "Bestand",    "Mindest_Bestand",
    "EK",         "VK",  "VK_brutto",           "MwST_Satz", "Kategorie1", "Artikel_Verfall"};

QTemporaryDir &ordner()
{
    static QTemporaryDir d;
    return d;
}

QStringList importdatei()
{
    QStringList zeilen;
    zeilen.reserve(importzeilen);
    for (int i = 0; i < importzeilen; ++i)
        zeilen << QStringLiteral("IMP-%1;40%2;Importartikel %1;Stk;%3;2;1,25;2,50;2,98;19;"
                                 "Import;31.12.2030")
                      .arg(i)
                      .arg(i, 11, 10, QLatin1Char('0'))
                      .arg(i % 50);
    return zeilen;
}

// The Access-kind file as the generator left it.
QString vorlage()
{
    return QDir(ordner().path()).filePath(QStringLiteral("vorlage.mdb"));
}

void verbindungen_schliessen()
{
    Public::datenbank_slots_schliessen();
    ado::pool::releaseIdle();
}

void anlegen(bool mysql)
{
    QVector<schema::Tabelle> tabellen;
    for (const schema::Tabelle &t : pruef_DB_Verkauf::tabellen())
        if (t.name.compare(QLatin1String("Verkauf"), Qt::CaseInsensitive) == 0)
            tabellen << t;
    tabellen << pruef_DB_Datenexport::tabellen();
    schema::tabellen_pruefen(tabellen);
    datengenerator::Umfang u;
    u.artikel = 5000;
    u.kunden = 2000;
    u.lieferanten = 0;
    u.belege = 8000;
    u.zeilen = 40000;
    datengenerator::erzeugen(u, 7);
    exportabfragen::neu_speichern(
        QStringLiteral("Rechnungen"),
        {0, QStringLiteral("Buchhaltung"),
         QStringLiteral("Verkauf.Rechnung_Nr,Verkauf.Verkauf_Datum,Kunden.Ku_NR,Kunden.Name,"
                        "Artikel.Artikel_Nr,Verkauf.Artikel_Bezeichnung,Verkauf.Menge,Verkauf.VK_"
                        "brutto,Verkauf.VK_GESAMT,Verkauf.MwST_Satz"),
         QDir(ordner().path()).filePath(QStringLiteral("rechnungen.csv")), true});
    if (!mysql) {
        verbindungen_schliessen();
        QFile::remove(vorlage());
        if (!QFile::copy(Public::DB_Pfad, vorlage()))
            qFatal("Die Kopie der Datenbank ist nicht angelegt.");
    }
}

struct Werte
{
    qint64 letzte_rechnung = 0;
    static Werte lesen()
    {
        return {Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(Rechnung_Nr) FROM Verkauf"))
                    .toLongLong()};
    }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;
bench::Wechseldatenbank<anlegen, Werte> datenbanken;

template<typename Datenbank> void rechnungsexport(benchmark::State &state)
{
    const Werte &w = datenbanken.bereitstellen<Datenbank>();
    for (auto _ : state)
        Datenexport_work::rechnung_csv_export(w.letzte_rechnung, w.letzte_rechnung);
    if (!QFile::exists(QDir(ordner().path()).filePath(QStringLiteral("rechnungen.csv"))))
        state.SkipWithError("keine Exportdatei");
}

void artikel_leeren()
{
    if (Public::ist_mysql()) {
        Public::Datenbank_schreiben(
            QStringLiteral("DELETE FROM Artikel WHERE Artikel_Nr LIKE 'IMP-%'"));
        return;
    }
    verbindungen_schliessen();
    if (!QFile::remove(Public::DB_Pfad) || !QFile::copy(vorlage(), Public::DB_Pfad))
        qFatal("Die Datenbank ist nicht aus ihrer Kopie zurückgelegt.");
}

QVector<datenimport::Satz> importsaetze()
{
    return datenimport::saetze_lesen(importdatei().join(QStringLiteral("\r\n")),
                                     QStringLiteral(";"));
}

datenimport::Einstellungen einstellungen(bool aktualisieren)
{
    datenimport::Einstellungen e;
    e.tabelle = QStringLiteral("Artikel");
    e.felder = importfelder;
    e.aktualisieren = aktualisieren;
    e.vergleichsfeld = QStringLiteral("Artikel_Nr");
    e.methode = datenimport::Methode::aktualisieren_oder_neu;
    return e;
}

template<typename Datenbank> void einfuegen(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const QVector<datenimport::Satz> zeilen = importsaetze();
    int neu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        artikel_leeren();
        state.ResumeTiming();
        neu = datenimport::importieren(zeilen, importzeilen, einstellungen(false)).zaehler.neu;
    }
    if (neu != importzeilen)
        state.SkipWithError("nicht jede Zeile eingefügt");
}

template<typename Datenbank> void einfuegen_roh(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const QStringList zeilen = importdatei();
    QStringList fragen;
    for (qsizetype i = 0; i < importfelder.size(); ++i)
        fragen << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO Artikel (") + importfelder.join(u',')
        + QStringLiteral(") VALUES (") + fragen.join(u',') + u')';
    for (auto _ : state) {
        state.PauseTiming();
        artikel_leeren();
        state.ResumeTiming();
        const auto t = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const QString &z : zeilen) {
            const QStringList f = z.split(u';');
            QVariantList werte;
            for (qsizetype i = 0; i < f.size(); ++i)
                werte << *datenimport::umwandeln(importfelder.at(i), f.at(i));
            v.Execute(sql, werte);
        }
        t->Commit();
    }
}

template<typename Datenbank> void aktualisieren(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const QVector<datenimport::Satz> zeilen = importsaetze();
    // The inserting cases before leave the same articles behind; made anew only where not.
    if (Public::Datenbank_Abfrage(
            QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Artikel_Nr LIKE 'IMP-%'"))
            .toInt()
        != importzeilen) {
        artikel_leeren();
        datenimport::importieren(zeilen, importzeilen, einstellungen(false));
    }
    int aktualisiert = 0;
    for (auto _ : state)
        aktualisiert = datenimport::importieren(zeilen, importzeilen, einstellungen(true))
                           .zaehler.aktualisiert;
    if (aktualisiert != importzeilen)
        state.SkipWithError("nicht jede Zeile aktualisiert");
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const QString &name, auto funktion, int wiederholungen) {
        benchmark::RegisterBenchmark(name.arg(QLatin1String(art)).toStdString().c_str(), funktion)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(wiederholungen)
            ->ReportAggregatesOnly(true);
    };
    benchmark::RegisterBenchmark(
        QStringLiteral("rechnung_csv_export/%1").arg(QLatin1String(art)).toStdString().c_str(),
        rechnungsexport<Datenbank>)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    fall(QStringLiteral("datenimport_einfuegen/%1/vexa"), einfuegen<Datenbank>, 3);
    fall(QStringLiteral("datenimport_einfuegen/%1/raw"), einfuegen_roh<Datenbank>, 3);
    fall(QStringLiteral("datenimport_aktualisieren/%1"), aktualisieren<Datenbank>, 3);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    qputenv("VEXA_PROGRAMMORDNER", ordner().path().toLocal8Bit());
    Hauptfenster::AKT_MANDANT_ID = 1;
    // As the program sets it up at its start: the imported stock is booked into the stores.
    datenimport::bestandsbuchung_setzen(artikel::import_bestand_buchen);
    Public::config_ini_schreiben(QStringLiteral("Rechnungsverwaltung"),
                                 QStringLiteral("check_rechnung_CSV_EXPORT"), QStringLiteral("1"));
    benchmark::Initialize(&argc, argv);
    registrieren<Jet>("Jet");
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        registrieren<MariaDb>("MariaDB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    return 0;
}
