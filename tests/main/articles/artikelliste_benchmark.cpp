// The article window over the generated shop (100 000 articles, tests/support/datengenerator.h):
// 1. the list's first page as the window runs it (row limit 100, the view it opens on), for no
//    search text and a search by article number, EAN (whole, and a part found in many articles)
//    and name: the statement built, opened on a connection of its own and its first 100 rows
//    read;
// 2. the window Artikelverwaltung opened with its list as the menu opens it until its grid has
//    painted the first page, then unloaded, with the row limit on and off (the default
//    settings, "Fenster_ohne_Limit"); the same for the article search as the till opens it
//    ("Artikelsuche/Fenster_ohne_Limit", every article); and the article window kept open for its
//    next turns, in which it starts the stock-value overview over every article
//    ("Fenster_mit_Lagerwerten", "Fenster_ohne_Limit_mit_Lagerwerten"). In each run's first
//    turn, outside the time, the window waits until its count label shows the list's count
//    ("Anzahl_ms" from the opening on, "Zeilen" that count) and goes to the list's end by
//    Ctrl+End; "MB" is the growth of the peak resident memory from before the opening (after
//    the allocator gave back what it held free) until then, "MB_anonym" that of the anonymous
//    memory alone (without the file pages the embedded engine maps), sampled while it waits;
// 3. an article saved as the window saves it, an edit that moves it to another main store and a
//    new article, so the write cost of the table's indexes shows ("Speichern_*");
// 4. a code (EAN, article number) and a compound word of the generator's vocabulary typed one
//    key at a time into the search field of the article window and of the article search the
//    till opens, both shown, with the default settings ("Artikelliste/Tippen_*",
//    "Artikelsuche/Tippen_*"): every beginning of the text searched as the window searches it,
//    each key's time until the grid has painted its first page; the time is that of the whole
//    text, the counter "max_ms" the slowest key (VEXA_BENCH_TASTEN=1 tells every key's time on
//    stderr), "Anzahl_ms" how long after the last key the count label showed the whole count.
// Each case is "<case>/<kind>/vexa"; its sibling "<case>/<kind>/raw" reads the same first page
// with the bare SQL of the engine (tests/main/articles/roh_suche.h; for the window, the page it
// opens on), for a search by the program's plan through its search tables. Each kind's database is
// made by its first case and dropped when the next kind's is made. The MariaDB cases run when
// VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).
//
// The search is a contains-match (LIKE '%text%'), which cannot seek in an index: the program
// finds EAN and article number candidates in the table of their ends on both kinds, and those
// of a name through the words that hold the text, then reads the page by ID. A second sibling,
// "<case>/<kind>/raw_scan", finds the IDs by a scan of the searched column's narrow index.

#include "main/articles/Artikelsuche.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikel_speichern.h"
#include "main/articles/artikelliste.h"
#include "main/articles/artikelmaske.h"
#include "main/articles/artikelsuche_abfrage.h"
#include "main/articles/listenansichten.h"
#include "main/core/datenbank.h"
#include "main/core/hintergrundabfrage.h"
#include "main/core/programmwerte.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/roh_suche.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSet>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// 100 000 unless VEXA_BENCH_ARTIKEL names another size.
const int artikelzahl = datengenerator::artikel_aus_umgebung();
constexpr int seitengroesse = 100;

// The articles (the till's benchmark has the same shop), then the tables the window opens on; the
// check sets up the search tables over the articles there.
void anlegen(bool)
{
    datengenerator::erzeugen_geteilt(datengenerator::nur_artikel(artikelzahl), 1);
    schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen());
    schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen());
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    schema::tabellen_pruefen(pruef_DB_Verkauf::tabellen());
    pruef_DB_Bestellung::bestellung_tabellen_pruefen();
}

// Search texts taken from one generated article, the same in every run.
struct Suchwerte
{
    QString leer, nummer, ean, wort;
    // Parts of the same codes, each in about a hundred articles: "AR0543" of AR054300 to
    // AR054399, and four digits of the article's own number in the EAN.
    QString nummer_teil, ean_teil;
    // A compound of the vocabulary whose first part begins many words ("Kunststoff..."), as
    // the first word of the first article named by it.
    QString zusammengesetzt;

    static Suchwerte lesen()
    {
        Suchwerte w;
        w.nummer = datengenerator::artikel_nr(54321);
        w.ean = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT EAN FROM Artikel WHERE Artikel_Nr = ?"), {w.nummer});
        w.wort = Public::Datenbank_Abfrage(
                     QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE Artikel_Nr = ?"),
                     {w.nummer})
                     .section(QLatin1Char(' '), 0, 0);
        w.nummer_teil = w.nummer.left(6);
        w.ean_teil = w.ean.mid(7, 4);
        w.zusammengesetzt =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel WHERE "
                                                     "Artikel_Bezeichnung LIKE 'Kunststoff%'"));
        w.zusammengesetzt =
            Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = ?"),
                {w.zusammengesetzt.toLongLong()})
                .section(QLatin1Char(' '), 0, 0);
        return w;
    }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;

bench::Wechseldatenbank<anlegen, Suchwerte> datenbanken;

void zeilenlimit_setzen(bool an)
{
    artikel::ArtikelverwaltungUmgebung u;
    u.zeilenlimit = [an] {
        return an;
    };
    artikel::artikelverwaltung_umgebung_setzen(u);
}

// Every case reports the same counters: the CSV report takes only the names of the first case
// it writes, and a later case with another counter stops the whole program.
void zaehler(benchmark::State &state, double zeilen, double schliessen_ms = 0, double anzahl_ms = 0,
             double mb = 0, double mb_anonym = 0, double max_ms = 0)
{
    state.counters["Zeilen"] = zeilen;
    state.counters["Schliessen_ms"] =
        benchmark::Counter(schliessen_ms, benchmark::Counter::kAvgIterations);
    state.counters["Anzahl_ms"] = anzahl_ms;
    state.counters["MB"] = mb;
    state.counters["MB_anonym"] = mb_anonym;
    // The slowest step of a case of many (a key of a typed text), over all its iterations.
    state.counters["max_ms"] = max_ms;
}

// A value in kB of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
double status_kb(const char *feld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(feld) + ':';
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith(name))
            return zeile.mid(name.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The peak of the resident memory starts again from what is resident now.
void spitze_zuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Whether the count label shows a number, not yet the text of a list still being read.
bool zahl(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// The first page: the statement with the row limit, opened, its rows read as the grid shows them.
template<typename Datenbank>
void erste_seite(benchmark::State &state, const QString &spalte, const QString Suchwerte::*text)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    artikel::Listensteuerung s;
    s.Combo_suche_in_Spalte = spalte;
    s.txt_Suchstring = werte.*text;
    // The window opens on the first view until an own view is set up.
    s.ansicht = artikel::eigene_ansicht_lesen().isEmpty() ? 0 : artikel::eigene_ansicht;
    s.eigene_felder =
        s.ansicht == artikel::eigene_ansicht ? artikel::eigene_ansicht_lesen() : QString();
    s.zeilenlimit = seitengroesse;
    qint64 zeilen = 0;
    for (auto _ : state) {
        const artikel::Artikellistenabfrage q =
            artikel::artikelliste_abfrage(s, artikel::aktuelle_datenbankart());
        const ado::Recordset rs = q.listenabfrage.oeffnen();
        zeilen = std::min<qint64>(rs.RecordCount(), seitengroesse);
        for (qint64 r = 0; r < zeilen; ++r)
            for (int c = 0; c < rs.FieldCount(); ++c)
                benchmark::DoNotOptimize(rs.value(r, c));
    }
    zaehler(state, double(zeilen));
}

// The columns of the view the window opens on.
QString rohspalten()
{
    artikel::Listensteuerung s;
    s.ansicht = artikel::eigene_ansicht_lesen().isEmpty() ? 0 : artikel::eigene_ansicht;
    s.eigene_felder =
        s.ansicht == artikel::eigene_ansicht ? artikel::eigene_ansicht_lesen() : QString();
    return artikel::artikelliste_abfrage(s, artikel::aktuelle_datenbankart()).spalten.join(", ");
}

// The same first page by the engine's bare SQL of a scan, over the columns of the view the
// window opens on.
template<typename Datenbank>
void erste_seite_roh(benchmark::State &state, const QString &spalte, const QString Suchwerte::*text)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    const QString spalten = rohspalten();
    const QString suchtext = werte.*text;
    const bench::Suchart art =
        suchtext.isEmpty() ? bench::Suchart::keine : bench::Suchart::enthaelt;
    const QStringList gebunden =
        suchtext.isEmpty() ? QStringList() : QStringList {artikel::enthaelt_muster(suchtext)};
    int zeilen = 0;
    if (Public::ist_mysql()) {
        ado::odbc::ConnectParams server =
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB"));
        bench::MariaDbRoh r(server, Public::DB_Name);
        const QString sql = bench::roh_erste_seite(true, spalten, art, {spalte});
        for (auto _ : state)
            zeilen = r.lesen(sql, gebunden);
    } else {
        bench::SqliteRoh r(Public::DB_Pfad, bench::roh_erste_seite(false, spalten, art, {spalte}));
        for (auto _ : state)
            zeilen = r.lesen(gebunden);
    }
    zaehler(state, double(zeilen));
}

// The same first page of a search by the program's plan through its search tables, in the
// engine's bare SQL (tests/main/articles/roh_suche.h); where the plan gives way, the scan.
template<typename Roh>
void nach_plan(benchmark::State &state, Roh &r, bool mysql, const QString &spalte,
               const QString &suchtext)
{
    const QString spalten = rohspalten();
    const QString scan = bench::roh_erste_seite(mysql, spalten, bench::Suchart::enthaelt, {spalte});
    const QVariantList muster {artikel::enthaelt_muster(suchtext)};
    int zeilen = 0;
    for (auto _ : state)
        zeilen = bench::plan::erste_seite(r, mysql, spalten, spalte, suchtext,
                                          [&] { return r.zeilen(scan, muster); });
    zaehler(state, double(zeilen));
}

template<typename Datenbank>
void erste_seite_plan(benchmark::State &state, const QString &spalte,
                      const QString Suchwerte::*text)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    if (Public::ist_mysql()) {
        bench::MariaDbRoh r(
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")),
            Public::DB_Name);
        nach_plan(state, r, true, spalte, werte.*text);
    } else {
        bench::SqliteRoh r(Public::DB_Pfad);
        nach_plan(state, r, false, spalte, werte.*text);
    }
}

// Counts the paint events of a grid's viewport: a step's time ends when the grid has drawn the
// page it shows, as the user sees it.
class Malzaehler : public QObject
{
public:
    explicit Malzaehler(forms::DataGrid *raster)
        : viewport_(raster->viewport())
    {
        viewport_->installEventFilter(this);
    }

    // Lets the event loop run until the grid has painted after this call (at most 10 s). The
    // grid is marked for painting first: where it painted its new page while the window let
    // events run, this paints it once more, not never.
    void bis_gemalt()
    {
        viewport_->update();
        gemalt_ = false;
        QElapsedTimer uhr;
        uhr.start();
        while (!gemalt_ && uhr.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == viewport_ && event->type() == QEvent::Paint)
            gemalt_ = true;
        return false;
    }

private:
    QWidget *viewport_;
    bool gemalt_ = false;
};

// The article window as the menu opens it, and the article search as the till opens it, shown.
Artikelverwaltung *artikelfenster_oeffnen()
{
    return artikel::artikelverwaltung_oeffnen();
}

::Artikelsuche *suchfenster_oeffnen()
{
    ::Artikelsuche *f = artikel::artikelsuche_laden(QStringLiteral("Kasse"));
    f->Show();
    return f;
}

// A window opened with its list until it has painted its first page, with `nachladen` its
// next turns; the time ends there. Its unloading (which waits for a read it started beside it)
// is not measured.
template<typename Datenbank, typename Fenster>
void fenster(benchmark::State &state, Fenster *(*oeffnen)(), bool limit, bool nachladen)
{
    datenbanken.bereitstellen<Datenbank>();
    zeilenlimit_setzen(limit);
    forms::ScriptedDialogs dialoge;
    qint64 zeilen = 0;
    // The close, outside the time: it stops the reads still running beside the window.
    double schliessen_ms = 0;
    // In a run's first turn, outside the time: how long until the count label shows the whole
    // list's count, and the memory the window then holds, gone to the list's end (Ctrl+End).
    double anzahl_ms = 0, mb = 0, mb_anonym = 0;
    bool erste_runde = true;
    for (auto _ : state) {
        if (erste_runde) {
            // Freed memory goes back first, so the growth is the window's, not what earlier
            // cases left to the allocator.
            malloc_trim(0);
            spitze_zuruecksetzen();
        }
        const double vorher_kb = erste_runde ? status_kb("VmRSS") : 0;
        const double vorher_anonym_kb = erste_runde ? status_kb("RssAnon") : 0;
        QElapsedTimer uhr;
        uhr.start();
        Fenster *f = oeffnen();
        const QString sofort = f->lbl_Anzahl_DS->text();
        Malzaehler(f->grdDataGrid).bis_gemalt();
        for (int i = 0; nachladen && i < 3; ++i)
            QCoreApplication::processEvents();
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
        if (erste_runde) {
            erste_runde = false;
            // A number, and nothing read beside the window any more that could change it.
            const auto liest = [f] {
                for (const Public::Hintergrundabfrage *l :
                     f->template findChildren<Public::Hintergrundabfrage *>())
                    if (l->laeuft())
                        return true;
                return false;
            };
            // The heap's part beside the peak, which also counts the pages of the embedded
            // database's file the engine maps: the most anonymous memory seen meanwhile.
            double anonym_kb = status_kb("RssAnon");
            while ((!zahl(f->lbl_Anzahl_DS->text()) || liest()) && uhr.elapsed() < 600000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
                anonym_kb = std::max(anonym_kb, status_kb("RssAnon"));
            }
            anzahl_ms = double(uhr.nsecsElapsed()) / 1e6;
            zeilen = f->lbl_Anzahl_DS->text().toLongLong();
            f->grdDataGrid->setFocus();
            QKeyEvent ende(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::sendEvent(f->grdDataGrid, &ende);
            QCoreApplication::processEvents();
            mb = (status_kb("VmHWM") - vorher_kb) / 1024.0;
            mb_anonym = (std::max(anonym_kb, status_kb("RssAnon")) - vorher_anonym_kb) / 1024.0;
            if (f->grdDataGrid->currentIndex().row() != int(zeilen) - 1)
                state.SkipWithError("Strg+Ende steht nicht auf der letzten Zeile");
            static QSet<QString> gemeldet;
            const QString fall =
                QStringLiteral("%1 %2, %3 Limit%4")
                    .arg(f->windowTitle(),
                         Public::ist_mysql() ? QStringLiteral("MariaDB") : QStringLiteral("Jet"),
                         limit ? QStringLiteral("mit") : QStringLiteral("ohne"),
                         nachladen ? QStringLiteral(", nachladend") : QString());
            if (!gemeldet.contains(fall)) {
                gemeldet.insert(fall);
                qInfo().noquote() << fall << "bei" << artikelzahl
                                  << "Artikeln: nach der ersten Seite" << sofort << "- nach"
                                  << qRound(anzahl_ms) << "ms" << zeilen;
            }
        }
        uhr.restart();
        f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        schliessen_ms += double(uhr.nsecsElapsed()) / 1e6;
    }
    zaehler(state, double(zeilen), schliessen_ms, anzahl_ms, mb, mb_anonym);
    if (!dialoge.verify() || !dialoge.shown().empty())
        state.SkipWithError("unerwartete Meldung im Fenster");
}

// A text typed into a window's search field one key at a time, each key searching as the
// window does when it searches as one types (the default): every beginning of the text, from
// its first character to the whole. The time of a key ends when the window's grid has painted
// its first page (the program's keys; the bare SQL's end with the page read). With
// VEXA_BENCH_TASTEN set, each key's time goes to stderr.
struct Getippt
{
    double summe_ms = 0, max_ms = 0;

    template<typename Suche> void taste(const QString &text, Suche &&suche)
    {
        QElapsedTimer uhr;
        uhr.start();
        suche();
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        summe_ms += ms;
        max_ms = std::max(max_ms, ms);
        static const bool zeigen = qEnvironmentVariableIsSet("VEXA_BENCH_TASTEN");
        if (zeigen)
            std::fprintf(stderr, "  Taste \"%s\": %.1f ms\n", qPrintable(text), ms);
    }
};

// The search field of a window as `oeffnen` opens it (with the default settings, no row limit),
// its search column `spalte`: each beginning of the text set in turn, then emptied again without
// a search, so that the next turn types the text anew. In the first turn, outside the time, how
// long after the last key the count label shows the whole result's count ("Anzahl_ms").
template<typename Datenbank, typename Fenster>
void tippen(benchmark::State &state, Fenster *(*oeffnen)(), const QString &spalte,
            const QString Suchwerte::*suchtext)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    zeilenlimit_setzen(false);
    forms::ScriptedDialogs dialoge;
    Fenster *f = oeffnen();
    {
        const QSignalBlocker still(f->Combo_suche_in_Spalte);
        f->Combo_suche_in_Spalte->setCurrentText(spalte);
    }
    Malzaehler maler(f->grdDataGrid);
    maler.bis_gemalt();
    const QString text = werte.*suchtext;
    double max_ms = 0, anzahl_ms = 0;
    qint64 zeilen = 0;
    bool erste_runde = true;
    for (auto _ : state) {
        Getippt g;
        for (qsizetype n = 1; n <= text.size(); ++n)
            g.taste(text.left(n), [&] {
                f->txt_Suchstring->setText(text.left(n));
                maler.bis_gemalt();
            });
        state.SetIterationTime(g.summe_ms / 1000);
        max_ms = std::max(max_ms, g.max_ms);
        if (std::exchange(erste_runde, false)) {
            QElapsedTimer uhr;
            uhr.start();
            while (!zahl(f->lbl_Anzahl_DS->text()) && uhr.elapsed() < 600000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            anzahl_ms = double(uhr.nsecsElapsed()) / 1e6;
        }
        zeilen = f->grdDataGrid->model()->rowCount();
        const QSignalBlocker still(f->txt_Suchstring);
        f->txt_Suchstring->clear();
    }
    zaehler(state, double(zeilen), 0, anzahl_ms, 0, 0, max_ms);
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!dialoge.verify() || !dialoge.shown().empty())
        state.SkipWithError("unerwartete Meldung im Fenster");
}

// The same keys by the program's plan in the engine's bare SQL (tests/main/articles/roh_suche.h),
// over the columns of the article window's first view; where the plan gives way, the scan.
template<typename Roh>
void tippen_nach_plan(benchmark::State &state, Roh &r, bool mysql, const QString &spalte,
                      const QString &text)
{
    const QString spalten = rohspalten();
    const bool alle = spalte == QLatin1String("ALLE");
    const QStringList suchspalten =
        alle ? artikel::alle_spalten_artikelsuche() : QStringList {spalte};
    const QString scan = alle
        ? QString()
        : bench::roh_erste_seite(mysql, spalten, bench::Suchart::enthaelt, {spalte});
    double max_ms = 0;
    int zeilen = 0;
    for (auto _ : state) {
        Getippt g;
        for (qsizetype n = 1; n <= text.size(); ++n) {
            const QString teil = text.left(n);
            QStringList oder;
            for (const QString &s : suchspalten)
                oder << s + QStringLiteral(" LIKE ?");
            const QVariantList muster(suchspalten.size(), artikel::enthaelt_muster(teil));
            g.taste(teil, [&] {
                zeilen = bench::plan::erste_seite(r, mysql, spalten, spalte, teil, [&] {
                    if (!alle)
                        return r.zeilen(scan, {muster.first()});
                    return bench::plan::geordnet(r, spalten,
                                                 QStringLiteral(" WHERE (")
                                                     + oder.join(QStringLiteral(" OR ")) + ")",
                                                 muster);
                });
            });
        }
        state.SetIterationTime(g.summe_ms / 1000);
        max_ms = std::max(max_ms, g.max_ms);
    }
    zaehler(state, double(zeilen), 0, 0, 0, 0, max_ms);
}

template<typename Datenbank>
void tippen_plan(benchmark::State &state, const QString &spalte, const QString Suchwerte::*text)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    if (Public::ist_mysql()) {
        bench::MariaDbRoh r(
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")),
            Public::DB_Name);
        tippen_nach_plan(state, r, true, spalte, werte.*text);
    } else {
        bench::SqliteRoh r(Public::DB_Pfad);
        tippen_nach_plan(state, r, false, spalte, werte.*text);
    }
}

// An edit that moves one article between two main stores, or a new article (removed again by
// its ID after the case, outside the timing), saved as the window saves it.
template<typename Datenbank> void speichern(benchmark::State &state, bool neu)
{
    datenbanken.bereitstellen<Datenbank>();
    forms::ScriptedDialogs dialoge;
    const QString bezeichnung = QStringLiteral("Speichermessung");
    const QString nummer = datengenerator::artikel_nr(12345);
    const QString id = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"), {nummer});
    artikel::Artikelspeicherung s;
    artikel::Artikelfelder felder;
    bool zweites = false;
    // The new articles by their IDs: the edit case saves its article under the same name, and
    // with the cases in random turns it may run between two of these.
    QVariantList neue_ids;
    for (auto _ : state) {
        state.PauseTiming();
        felder = {};
        felder.at(artikel::feld::Artikel_Bezeichnung) = bezeichnung;
        felder.at(artikel::feld::Hauptlager) =
            (zweites = !zweites) ? QStringLiteral("Filiale Nord") : QStringLiteral("Kühlraum");
        if (neu) {
            felder.at(artikel::feld::Bestand) = QStringLiteral("1");
        } else {
            felder.at(artikel::feld::Artikel_Nr) = nummer;
            s.ALTER_HAUPT_BESTAND = Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id});
            felder.at(artikel::feld::Bestand) = s.ALTER_HAUPT_BESTAND;
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            s.geladen = artikel::artikel_geladen(v, id.toInt());
        }
        state.ResumeTiming();
        const artikel::Artikelspeicherung::Ergebnis e =
            s.Datensatz_speichern(neu ? QStringLiteral("NEU") : QStringLiteral("BEARBEITEN"),
                                  felder, neu ? QString() : id);
        if (!e.gespeichert)
            state.SkipWithError("nicht gespeichert");
        else if (neu)
            neue_ids << e.artikel_id;
    }
    zaehler(state, 0);
    if (!neue_ids.isEmpty()) {
        const QStringList marken(neue_ids.size(), QStringLiteral("?"));
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Artikel WHERE ID IN (")
                                        + marken.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                    neue_ids);
    }
    if (!dialoge.verify() || !dialoge.shown().empty())
        state.SkipWithError("unerwartete Meldung beim Speichern");
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto name = [art](const char *fall, const char *seite) {
        return bench::mit_umfang(
                   QStringLiteral("Artikelliste/%1/%2/%3")
                       .arg(QLatin1String(fall), QLatin1String(art), QLatin1String(seite)),
                   artikelzahl)
            .toStdString();
    };
    const auto seitenfall = [&](const std::string &fallname, auto funktion, const QString &spalte,
                                const QString Suchwerte::*text) {
        return benchmark::RegisterBenchmark(fallname.c_str(), funktion, spalte, text)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    const auto roh = [&](const char *fall, const QString &spalte, const QString Suchwerte::*text) {
        return seitenfall(name(fall, "raw"), erste_seite_roh<Datenbank>, spalte, text);
    };
    // Only the page without a search text is a goal case; the searches measure a shorter time
    // per repetition. A search, which the program answers through its search tables, has two
    // references: "raw" by the same plan, "raw_scan" by a scan.
    const auto seite = [&](const char *fall, const QString &spalte, const QString Suchwerte::*text,
                           bool ziel) {
        std::vector<benchmark::internal::Benchmark *> faelle;
        if (text == &Suchwerte::leer) {
            faelle.push_back(roh(fall, spalte, text));
        } else {
            faelle.push_back(
                seitenfall(name(fall, "raw"), erste_seite_plan<Datenbank>, spalte, text));
            faelle.push_back(
                seitenfall(name(fall, "raw_scan"), erste_seite_roh<Datenbank>, spalte, text));
        }
        faelle.push_back(seitenfall(name(fall, "vexa"), erste_seite<Datenbank>, spalte, text));
        for (benchmark::internal::Benchmark *b : faelle)
            if (!ziel)
                b->MinTime(bench::nebenfall_messzeit);
    };
    seite("ohne_Suchtext", QStringLiteral("EAN"), &Suchwerte::leer, true);
    seite("Artikel_Nr", QStringLiteral("Artikel_Nr"), &Suchwerte::nummer, false);
    seite("EAN", QStringLiteral("EAN"), &Suchwerte::ean, false);
    seite("Artikel_Nr_Teil", QStringLiteral("Artikel_Nr"), &Suchwerte::nummer_teil, false);
    seite("EAN_Teil", QStringLiteral("EAN"), &Suchwerte::ean_teil, false);
    seite("Artikel_Bezeichnung", QStringLiteral("Artikel_Bezeichnung"), &Suchwerte::wort, false);

    // Each beginning of a code and of a compound word typed in the article window and in the
    // article search the till opens (goal cases: the slowest key, "max_ms"); each turn types the
    // whole text.
    const auto getippt = [&](const char *fenster, const char *fall, auto funktion, auto oeffnen,
                             const QString &spalte, const QString Suchwerte::*text) {
        const auto fallname = [&](const char *seite) {
            return bench::mit_umfang(QStringLiteral("%1/%2/%3/%4")
                                         .arg(QLatin1String(fenster), QLatin1String(fall),
                                              QLatin1String(art), QLatin1String(seite)),
                                     artikelzahl)
                .toStdString();
        };
        for (benchmark::internal::Benchmark *b :
             {benchmark::RegisterBenchmark(fallname("raw").c_str(), tippen_plan<Datenbank>, spalte,
                                           text),
              benchmark::RegisterBenchmark(fallname("vexa").c_str(), funktion, oeffnen, spalte,
                                           text)})
            b->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    };
    const auto liste = tippen<Datenbank, Artikelverwaltung>;
    const auto suche = tippen<Datenbank, ::Artikelsuche>;
    getippt("Artikelliste", "Tippen_EAN", liste, artikelfenster_oeffnen, QStringLiteral("EAN"),
            &Suchwerte::ean);
    getippt("Artikelliste", "Tippen_Artikel_Nr", liste, artikelfenster_oeffnen,
            QStringLiteral("Artikel_Nr"), &Suchwerte::nummer);
    getippt("Artikelliste", "Tippen_Artikel_Bezeichnung", liste, artikelfenster_oeffnen,
            QStringLiteral("Artikel_Bezeichnung"), &Suchwerte::zusammengesetzt);
    getippt("Artikelsuche", "Tippen_ALLE_EAN", suche, suchfenster_oeffnen, QStringLiteral("ALLE"),
            &Suchwerte::ean);
    getippt("Artikelsuche", "Tippen_ALLE_Artikel_Nr", suche, suchfenster_oeffnen,
            QStringLiteral("ALLE"), &Suchwerte::nummer);
    getippt("Artikelsuche", "Tippen_ALLE_Wort", suche, suchfenster_oeffnen, QStringLiteral("ALLE"),
            &Suchwerte::zusammengesetzt);
    getippt("Artikelsuche", "Tippen_EAN", suche, suchfenster_oeffnen, QStringLiteral("EAN"),
            &Suchwerte::ean);
    getippt("Artikelsuche", "Tippen_Artikel_Bezeichnung", suche, suchfenster_oeffnen,
            QStringLiteral("Artikel_Bezeichnung"), &Suchwerte::zusammengesetzt);

    // The window and the saves are no goal cases: a shorter time per repetition.
    roh("Fenster_mit_Limit", QStringLiteral("EAN"), &Suchwerte::leer)
        ->MinTime(bench::nebenfall_messzeit);
    const auto artikelfenster = fenster<Datenbank, Artikelverwaltung>;
    benchmark::RegisterBenchmark(name("Fenster_mit_Limit", "vexa").c_str(), artikelfenster,
                                 artikelfenster_oeffnen, true, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(bench::nebenfall_messzeit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(name("Fenster_mit_Lagerwerten", "vexa").c_str(), artikelfenster,
                                 artikelfenster_oeffnen, true, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(bench::nebenfall_messzeit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    // The default settings (no row limit): the window until it has painted its first page, the
    // goal case of the window, and the article search as the till opens it; and the window with
    // its next turns, in which the overview starts.
    benchmark::RegisterBenchmark(name("Fenster_ohne_Limit", "vexa").c_str(), artikelfenster,
                                 artikelfenster_oeffnen, false, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        bench::mit_umfang(
            QStringLiteral("Artikelsuche/Fenster_ohne_Limit/%1/vexa").arg(QLatin1String(art)),
            artikelzahl)
            .toStdString()
            .c_str(),
        fenster<Datenbank, ::Artikelsuche>, suchfenster_oeffnen, false, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(name("Fenster_ohne_Limit_mit_Lagerwerten", "vexa").c_str(),
                                 artikelfenster, artikelfenster_oeffnen, false, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(bench::nebenfall_messzeit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    for (const bool neu : {false, true}) {
        benchmark::internal::Benchmark *b =
            benchmark::RegisterBenchmark(
                name(neu ? "Speichern_neu" : "Speichern_Hauptlager", "vexa").c_str(),
                speichern<Datenbank>, neu)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        // Each new article is deleted again afterwards, and on the Access kind each deletion
        // costs a second or more at this shop size: a few saves per run, not hundreds.
        if (neu)
            b->Iterations(3)->Repetitions(3);
        else
            b->MinTime(bench::nebenfall_messzeit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Benchmark");
    benchmark::Initialize(&argc, argv);

    registrieren<Jet>("Jet");
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        registrieren<MariaDb>("MariaDB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    return 0;
}
