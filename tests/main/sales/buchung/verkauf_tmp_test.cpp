#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_sperre.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/sales/buchung/buchung_fixture.h"
#include "tests/support/verlustproxy.h"
#include "tests/support/wartegrenze.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace buchungstest {

TEST(VerkaufTmpName, ArbeitsplatzDatumZeitZufall)
{
    const QDateTime zeit(QDate(2026, 2, 1), QTime(9, 5, 3));
    EXPECT_EQ(verkauf::tmp_tabellenname(QStringLiteral("Kasse-2 (Laden)"), zeit, 4711),
              QStringLiteral("verkauf_tmp_kasse2laden_01022026_090503_4711"));
    EXPECT_EQ(verkauf::tmp_tabellenname(QString(), zeit, 7),
              QStringLiteral("verkauf_tmp_pc_01022026_090503_7"));
    // "pc1" is no prefix of "pc12"'s tables.
    EXPECT_FALSE(verkauf::tmp_tabellenname(QStringLiteral("pc12"), zeit, 1)
                     .startsWith(verkauf::tmp_praefix(QStringLiteral("pc1"))));
    EXPECT_EQ(verkauf::tmp_tabellenname(QStringLiteral("Ä") + QString(40, u'x'), zeit, 1).size(),
              QStringLiteral("verkauf_tmp__01022026_090503_1").size() + 20);
}

template<typename Art> class VerkaufTmp : public Ladendaten<Art>
{
protected:
    // Every link this program opens goes through `proxy` until the returned guard ends.
    static auto ueber(const testenv::Verlustproxy &proxy)
    {
        const unsigned server_port = Public::DB_Port;
        Public::DB_Port = proxy.port();
        ado::pool::releaseIdle();
        return qScopeGuard([server_port] {
            Public::DB_Port = server_port;
            ado::pool::releaseIdle();
        });
    }

    // A line is written into the sale `tabelle`; then, while `stoeren` keeps its data from it
    // (until `freigeben`), each step ends within a booking's bound, with the words for `ursache`,
    // and the windows are painted meanwhile. The next article (the sale's lock taken again and the
    // line written) writes nothing; the window's list read again after a line (disturbed once
    // the line is in) keeps the line; reading the lines fails; TOTAL (the lock taken again, the
    // lines read, the booking and the close) books nothing. Once the data is free, it books.
    void schritte_innerhalb_der_grenze(const QString &tabelle, Public::Fehlerursache ursache,
                                       const std::function<void()> &stoeren,
                                       const std::function<void()> &freigeben)
    {
        using Ausgang = verkauf::Zeilenergebnis::Ausgang;
        const bool gesperrt = ursache == Public::Fehlerursache::gesperrt;
        const QString zeile_meldung = gesperrt
            ? QStringLiteral("Die Zeile konnte nicht in den Verkauf übernommen werden. Ein anderer "
                             "Arbeitsplatz hält die benötigten Daten zu lange gesperrt. Bitte "
                             "warten Sie einen Moment und versuchen Sie es dann erneut.")
            : QStringLiteral("Die Zeile konnte nicht in den Verkauf übernommen werden. Der "
                             "Datenbankserver ist nicht erreichbar oder antwortet nicht. Bitte "
                             "prüfen Sie die Netzwerkverbindung zum Server oder warten Sie, bis "
                             "er wieder erreichbar ist, und versuchen Sie es dann erneut.");
        verkauf::Zeileneingabe e = cola_mit_rabatt();
        e.rabatt_je_artikel = false;
        verkauf::Verkaufsstand stand;
        ASSERT_EQ(verkauf::zeile_erfassen(tabelle, e, stand).ausgang, Ausgang::geschrieben);
        verkauf::Verkaufsabschluss a = this->abschluss();
        a.tmp_tabelle = tabelle;
        a.schluessel = Public::buchungsschluessel_neu();
        const auto ursache_von = [](const std::function<void()> &lesen) {
            try {
                lesen();
            } catch (const ado::Error &fehler) {
                return std::optional(Public::fehlerursache(fehler));
            }
            return std::optional<Public::Fehlerursache>();
        };
        const struct
        {
            const char *name;
            bool nach_der_zeile; // disturbed once the line is written
            std::function<void()> tun;
        } schritte[] = {
            {"Nächster Artikel", false,
             [&] {
                 forms::ScriptedDialogs dialoge;
                 dialoge.expectMessage(zeile_meldung);
                 EXPECT_EQ(verkauf::zeile_erfassen(tabelle, e, stand).ausgang,
                           Ausgang::fehlgeschlagen);
                 EXPECT_TRUE(dialoge.verify());
             }},
            {"Zeilenliste nach dem nächsten Artikel", true,
             [&] {
                 std::optional<Public::Fehlerursache> liste;
                 EXPECT_EQ(verkauf::zeile_erfassen(tabelle, e, stand,
                                                   [&] {
                                                       stoeren();
                                                       liste = ursache_von([&] {
                                                           verkauf::zeilenliste_lesen(tabelle);
                                                       });
                                                   })
                               .ausgang,
                           Ausgang::geschrieben);
                 EXPECT_EQ(liste, ursache);
             }},
            {"Zeilen lesen", false,
             [&] {
                 EXPECT_EQ(ursache_von([&] { verkauf::zeilen_lesen(tabelle); }), ursache);
             }},
            {"TOTAL", false,
             [&] {
                 forms::ScriptedDialogs dialoge;
                 const verkauf::Abschlussergebnis r = verkauf::verkauf_abschliessen(a);
                 EXPECT_EQ(r.ausgang, verkauf::Abschlussergebnis::Ausgang::fehlgeschlagen);
                 EXPECT_EQ(r.meldung,
                           gesperrt ? verkauf::buchung_gesperrt : verkauf::buchung_server_weg);
                 EXPECT_TRUE(dialoge.verify());
             }},
        };
        for (const auto &schritt : schritte) {
            SCOPED_TRACE(schritt.name);
            if (!schritt.nach_der_zeile)
                stoeren();
            const Tickzaehler tick;
            QElapsedTimer uhr;
            uhr.start();
            schritt.tun();
            const qint64 gedauert = uhr.elapsed();
            freigeben();
            EXPECT_LT(gedauert, grenze_mit_rand_ms);
            EXPECT_TRUE(Tickzaehler::oft_genug(gedauert))
                << Tickzaehler::ticks << " in " << gedauert;
        }
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 0);
        EXPECT_EQ(verkauf::zeilen_lesen(tabelle).size(), 2);
        const verkauf::Abschlussergebnis gebucht = verkauf::verkauf_abschliessen(a);
        EXPECT_EQ(gebucht.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht)
            << gebucht.meldung.toStdString();
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 2);
    }

    // Two Cola at 11,90 gross with 19 % from "Lager 1", 10 % discount per article.
    verkauf::Zeileneingabe cola_mit_rabatt() const
    {
        verkauf::Zeileneingabe e;
        e.artikel_id = static_cast<qint32>(this->cola);
        e.menge = QStringLiteral("2");
        e.bezeichnung = QStringLiteral("Cola");
        e.vk_brutto = QStringLiteral("11,90");
        e.mwst_satz = QStringLiteral("19");
        e.lagerort = QStringLiteral("Lager 1");
        e.rabatt_je_artikel = true;
        e.rabatt_prozent = true;
        e.rabatt = QStringLiteral("10");
        e.rabatt_mwst_satz = QStringLiteral("19");
        return e;
    }
};
TYPED_TEST_SUITE(VerkaufTmp, Datenbankarten, Artname);

// Rows are changed and deleted by their ID only; IDs count on after a delete.
TYPED_TEST(VerkaufTmp, ZeilenNachID)
{
    verkauf::TmpZeile z = this->zeile(this->cola, "2", "11.9", "10");
    z.bezeichnung = QStringLiteral("Kaffee ´Extra´");
    z.vpe_menge = geld("12.5");
    const qint64 erste = this->hinzufuegen(z);
    const qint64 zweite = this->hinzufuegen(z);
    EXPECT_EQ(erste, 1);
    EXPECT_EQ(zweite, 2);
    ASSERT_TRUE(verkauf::zeile_loeschen(this->tabelle, erste));
    EXPECT_FALSE(verkauf::zeile_loeschen(this->tabelle, erste));
    QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(this->tabelle);
    ASSERT_EQ(zeilen.size(), 1);
    z.id = zweite;
    EXPECT_EQ(zeilen.front(), z);
    EXPECT_EQ(this->hinzufuegen(z), 3);

    z.menge = geld("3");
    z.einzelne_sn = QStringLiteral("SN'1");
    ASSERT_TRUE(verkauf::zeile_aendern(this->tabelle, z));
    zeilen = verkauf::zeilen_lesen(this->tabelle);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen.front(), z);
    const verkauf::TmpSummen s = verkauf::summen_lesen(this->tabelle);
    EXPECT_EQ(s.zeilen, 2);
    EXPECT_EQ(s.brutto, geld("47.6"));
    EXPECT_EQ(s.mwst, geld("7.6"));

    // A name that is no sale table is refused before it reaches a statement.
    EXPECT_THROW(verkauf::zeilen_lesen(QStringLiteral("Artikel")), ado::Error);
    EXPECT_THROW(verkauf::zeile_loeschen(QStringLiteral("verkauf_tmp_x; DROP TABLE Artikel"), 1),
                 ado::Error);
}

// At start only this workstation's tables of earlier runs go, and only those no running program
// holds: a second start under the same workstation name keeps the first one's open sale, another
// workstation's open sale stays.
TYPED_TEST(VerkaufTmp, AufraeumenNurEigeneTabellen)
{
    const QString offen = this->tabelle; // this workstation's open sale, held here
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_12");
    const QString fremde = *verkauf::tmp_tabelle_anlegen();
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
    // Left by earlier runs that ended without dropping them: no lock.
    const QDateTime gestern(QDate(2026, 12, 16), QTime(18, 0));
    QStringList alte;
    for (int zufall : {1, 2}) {
        alte << verkauf::tmp_tabellenname(QStringLiteral("KASSE_1"), gestern, zufall);
        ASSERT_TRUE(pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(alte.back()));
    }
    EXPECT_EQ(verkauf::tmp_tabellen_aufraeumen(), 2);
    for (const QString &t : std::as_const(alte))
        EXPECT_THROW(verkauf::zeilen_lesen(t), ado::Error) << t.toStdString();
    EXPECT_NO_THROW(verkauf::zeilen_lesen(offen));
    EXPECT_NO_THROW(verkauf::zeilen_lesen(fremde));
    EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(fremde));
    EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(fremde)); // gone already
}

// A clean-up took the lock of a left-over table, and before its drop the table's workstation held
// the lock again: on MariaDB the clean-up's session was lost (a server restart ends it as a
// broken link does) and the workstation took the freed lock; on the embedded database the lock
// file was replaced by the workstation's. The table stays; once no program holds its lock, the
// clean-up at start drops it.
TYPED_TEST(VerkaufTmp, AufraeumenVerwirftKeineWiederGehalteneTabelle)
{
    const QString alt = verkauf::tmp_tabellenname(QStringLiteral("KASSE_1"),
                                                  QDateTime(QDate(2026, 12, 16), QTime(18, 0)), 3);
    ASSERT_TRUE(pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(alt));
    std::unique_ptr<verkauf::Verkaufssperre> aufraeumen, arbeitsplatz;
    if (Public::ist_mysql()) {
        const unsigned server_port = Public::DB_Port;
        testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
        const auto zuruecksetzen = this->ueber(proxy);
        aufraeumen = verkauf::Verkaufssperre::nehmen(alt);
        ASSERT_TRUE(aufraeumen);
        proxy.abwuergen();
        proxy.freigeben();
        // The workstation's lock on a link of its own, which outlives the proxy. The server
        // frees the lock of the session it lost.
        Public::DB_Port = server_port;
        for (int i = 0; i < 100 && !arbeitsplatz; ++i) {
            arbeitsplatz = verkauf::Verkaufssperre::nehmen(alt);
            if (!arbeitsplatz)
                QThread::msleep(50);
        }
        Public::DB_Port = proxy.port();
        ASSERT_TRUE(arbeitsplatz);
        EXPECT_FALSE(aufraeumen->tabelle_verwerfen(alt));
    } else {
        aufraeumen = verkauf::Verkaufssperre::nehmen(alt);
        ASSERT_TRUE(aufraeumen);
        const QFileInfo db(Public::DB_Pfad);
        ASSERT_TRUE(QFile::remove(db.absoluteFilePath() + QLatin1Char('.') + alt.toLower()
                                  + QStringLiteral(".sperre")));
        arbeitsplatz = verkauf::Verkaufssperre::nehmen(alt);
        ASSERT_TRUE(arbeitsplatz);
        EXPECT_FALSE(aufraeumen->tabelle_verwerfen(alt));
    }
    aufraeumen.reset();
    EXPECT_NO_THROW(verkauf::zeilen_lesen(alt));
    EXPECT_EQ(verkauf::tmp_tabellen_aufraeumen(), 0);
    EXPECT_NO_THROW(verkauf::zeilen_lesen(alt));
    arbeitsplatz.reset();
    EXPECT_EQ(verkauf::tmp_tabellen_aufraeumen(), 1);
    EXPECT_THROW(verkauf::zeilen_lesen(alt), ado::Error);
    EXPECT_NO_THROW(verkauf::zeilen_lesen(this->tabelle));
}

// The embedded database: another program never sees a new sale's table half made (its primary
// index follows the table), and a failure on the way leaves no table behind.
TYPED_TEST(VerkaufTmp, TabelleEntstehtAufEinmal)
{
    if (Public::ist_mysql())
        GTEST_SKIP() << "MariaDB schreibt jede Tabellenänderung für sich";
    const auto tabellen = [] {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        int n = 0;
        for (ado::Recordset rs = v.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext())
            n += rs.Fields(QStringLiteral("TABLE_NAME"))
                     .Value()
                     .toString()
                     .startsWith(verkauf::tmp_praefix(QStringLiteral("KASSE_1")),
                                 Qt::CaseInsensitive);
        return n;
    };
    ASSERT_EQ(tabellen(), 1); // the fixture's open sale
    // The failure first: the table made afterwards is kept when it closes, for the next sale.
    for (const bool scheitern : {true, false}) {
        SCOPED_TRACE(scheitern ? "scheitert" : "gelingt");
        std::vector<int> gesehen;
        ado::setExecuteProbe([&](const QString &sql) {
            if (!sql.startsWith(QLatin1String("CREATE INDEX")))
                return;
            // Another program (a connection of another thread) lists the tables meanwhile.
            gesehen.push_back(std::async(std::launch::async, tabellen).get());
            if (scheitern)
                throw ado::Error(ado::hr::Fail, QStringLiteral("Platte voll"),
                                 QStringLiteral("Test"));
        });
        const std::optional<QString> neu = verkauf::tmp_tabelle_anlegen();
        ado::setExecuteProbe({});
        EXPECT_EQ(neu.has_value(), !scheitern);
        EXPECT_FALSE(gesehen.empty());
        EXPECT_EQ(gesehen, std::vector<int>(gesehen.size(), 1));
        EXPECT_EQ(tabellen(), scheitern ? 1 : 2);
        if (neu) {
            EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(*neu));
        }
    }
}

// This workstation's sale tables.
inline QStringList eigene_tabellen()
{
    QStringList t;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (ado::Recordset rs = v.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        if (name.startsWith(verkauf::tmp_praefix(QStringLiteral("KASSE_1")), Qt::CaseInsensitive))
            t << name.toLower();
    }
    t.sort();
    return t;
}

// A sale given up and a sale booked while their tables cannot be dropped are closed all the same;
// their tables go with the next sale's start, never left behind until the program starts again.
TYPED_TEST(VerkaufTmp, NichtGeloeschteTabelleGehtMitDemNaechstenVerkauf)
{
    const QString aufgegeben = *verkauf::tmp_tabelle_anlegen();
    this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    ado::setExecuteProbe([](const QString &sql) {
        // The table can be neither dropped nor emptied for the next sale.
        if (sql.contains(QLatin1String("DROP TABLE"))
            || sql.startsWith(QLatin1String("DELETE FROM verkauf_tmp_")))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                             QStringLiteral("Test"));
    });
    EXPECT_FALSE(verkauf::tmp_tabelle_loeschen(aufgegeben));
    EXPECT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang,
              verkauf::Abschlussergebnis::Ausgang::gebucht);
    EXPECT_EQ(eigene_tabellen().size(), 2);
    ado::setExecuteProbe({});

    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    EXPECT_EQ(eigene_tabellen(), QStringList {this->tabelle.toLower()});
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
}

// Every step on the sale's table that a user starts runs each of its statements within one
// booking's bound, never a second one after the first, so a file another program holds locked,
// a server that stops answering or a table another session still reads holds none of them
// longer: deleting and changing a line, the next article (the sale's lock taken again, the line
// written and the window's list read again), reading the lines, giving the sale up (its table
// emptied for the next sale, or dropped when one is kept already), TOTAL (the lock taken again,
// the lines read, the booking and the close) and dropping the kept table as the window closes.
TYPED_TEST(VerkaufTmp, TabellenschritteWartenHoechstensWieEineBuchung)
{
    verkauf::TmpZeile z = this->zeile(this->cola, "1", "2", "1.68");
    z.id = this->hinzufuegen(z);
    const QString zweite = *verkauf::tmp_tabelle_anlegen();
    const QString dritte = *verkauf::tmp_tabelle_anlegen();
    verkauf::zeile_einfuegen(zweite, z);
    verkauf::zeile_einfuegen(dritte, z);
    struct Schritt
    {
        const char *name;
        std::function<void()> tun;
    };
    const Schritt schritte[] = {
        {"Zeile ändern",
         [&] {
             z.menge = geld("3");
             EXPECT_TRUE(verkauf::zeile_aendern(this->tabelle, z));
         }},
        {"Zeile löschen",
         [&] {
             EXPECT_TRUE(verkauf::zeile_loeschen(this->tabelle, z.id));
         }},
        {"Nächster Artikel",
         [&] {
             verkauf::Verkaufsstand stand;
             int gezeigt = 0;
             EXPECT_EQ(
                 verkauf::zeile_erfassen(
                     this->tabelle, this->cola_mit_rabatt(), stand,
                     [&] { gezeigt = verkauf::zeilenliste_lesen(this->tabelle).RecordCount(); })
                     .ausgang,
                 verkauf::Zeilenergebnis::Ausgang::geschrieben);
             EXPECT_EQ(gezeigt, 2); // the article and its discount
         }},
        {"Zeilen lesen",
         [&] {
             EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 2);
         }},
        {"Verkauf aufgegeben, geleert",
         [&] {
             EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(zweite));
         }},
        {"Verkauf aufgegeben, verworfen",
         [&] {
             EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(dritte));
         }},
        {"TOTAL",
         [&] {
             const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(this->abschluss());
             EXPECT_EQ(e.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht)
                 << e.meldung.toStdString();
             EXPECT_EQ(e.zeilen, 2);
         }},
        {"Fenster geschlossen",
         [] {
             verkauf::tmp_vorrat_verwerfen();
         }},
    };
    for (const Schritt &schritt : schritte) {
        SCOPED_TRACE(schritt.name);
        QStringList ohne_grenze;
        std::set<qint64> enden; // of the bounds the statements ran in
        qint64 laengste = 0;
        int anweisungen = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            ++anweisungen;
            if (const std::optional<qint64> ende = ado::WaitBound::endMs()) {
                enden.insert(*ende);
                laengste = std::max(laengste, *ado::WaitBound::leftMs());
            } else {
                ohne_grenze << sql;
            }
        });
        schritt.tun();
        ado::setExecuteProbe({});
        EXPECT_GT(anweisungen, 0);
        EXPECT_EQ(ohne_grenze.join(u'\n').toStdString(), "");
        EXPECT_EQ(enden.size(), 1u);
        EXPECT_LE(laengste, std::chrono::milliseconds(Public::buchung_wartegrenze).count());
    }
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 2);
    for (const QString &t : {zweite, dritte, this->tabelle})
        EXPECT_THROW(verkauf::zeilen_lesen(t), ado::Error) << t.toStdString();
}

// Another workstation's session still reads the table of a sale given up here (its transaction
// open): the drop waits for it no longer than a booking, the windows are painted meanwhile, the
// sale is closed all the same and its table stays for the later clean-up, which drops it with the
// next sale once the reader is done.
TYPED_TEST(VerkaufTmp, GelesenerTabelleWirdNichtLaengerAlsEineBuchungGewartet)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "die eingebettete Datenbank sperrt die Datei, nicht die Tabelle";
    const QString aufgegeben = *verkauf::tmp_tabelle_anlegen();
    verkauf::zeile_einfuegen(aufgegeben, this->zeile(this->cola, "1", "2", "1.68"));
    // A table kept for the next sale already: the one given up is dropped, not kept.
    ASSERT_TRUE(verkauf::tmp_tabelle_loeschen(this->tabelle));
    const auto leser =
        ado::odbc::open(ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc);
    leser->beginTransaction();
    leser->execute(QStringLiteral("SELECT COUNT(*) FROM ") + aufgegeben, {}, nullptr);
    const Tickzaehler tick;
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(verkauf::tmp_tabelle_loeschen(aufgegeben));
    const qint64 gedauert = uhr.elapsed();
    EXPECT_LT(gedauert, grenze_mit_rand_ms);
    EXPECT_TRUE(Tickzaehler::oft_genug(gedauert)) << Tickzaehler::ticks << " in " << gedauert;
    EXPECT_EQ(verkauf::zeilen_lesen(aufgegeben).size(), 1);
    leser->rollback();
    EXPECT_EQ(*verkauf::tmp_tabelle_anlegen(), this->tabelle);
    EXPECT_THROW(verkauf::zeilen_lesen(aufgegeben), ado::Error);
}

// Another workstation holding the sale's data locked (see schritte_innerhalb_der_grenze) from
// construction until the object ends, at the latest a minute on, so that a step that would wait
// longer ends then all the same: on the embedded database the file, by a transaction of its own
// that holds the write lock (as a writer that commits or spills its cache does), on MariaDB the
// sale's table (LOCK TABLES).
class Sperrhalter
{
public:
    explicit Sperrhalter(const QString &tabelle)
        : halter_([this, tabelle] { halten(tabelle); })
    {
        gehalten_.get_future().wait();
    }
    ~Sperrhalter()
    {
        ende_.set_value();
        halter_.join();
    }
    Sperrhalter(const Sperrhalter &) = delete;
    Sperrhalter &operator=(const Sperrhalter &) = delete;

private:
    void halten(const QString &tabelle)
    {
        const auto warten = [this] {
            ende_.get_future().wait_for(std::chrono::minutes(1));
        };
        if (Public::ist_mysql()) {
            try {
                const auto sitzung = ado::odbc::open(
                    ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc);
                sitzung->execute(QStringLiteral("LOCK TABLES ") + tabelle
                                     + QStringLiteral(" WRITE"),
                                 {}, nullptr);
                gehalten_.set_value();
                warten();
            } catch (const ado::Error &fehler) {
                ADD_FAILURE() << fehler.description.toStdString();
                gehalten_.set_value();
            }
            return;
        }
        sqlite3 *andere = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(Public::DB_Pfad).constData(), &andere), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        gehalten_.set_value();
        warten();
        sqlite3_close(andere); // rolls back
    }

    std::promise<void> gehalten_;
    std::promise<void> ende_;
    std::thread halter_;
};

// Another workstation holds the sale's data locked (Sperrhalter): the steps name the lock.
TYPED_TEST(VerkaufTmp, SchritteBeiGesperrtenDatenInnerhalbDerGrenze)
{
    std::optional<Sperrhalter> andere;
    this->schritte_innerhalb_der_grenze(
        this->tabelle, Public::Fehlerursache::gesperrt, [&] { andere.emplace(this->tabelle); },
        [&] { andere.reset(); });
}

// The server stops answering (stopped, its connections kept open): the steps name the server.
TYPED_TEST(VerkaufTmp, SchritteBeiAngehaltenemServerInnerhalbDerGrenze)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    // The sale's lock on a session through the proxy too.
    const QString tabelle = *verkauf::tmp_tabelle_anlegen();
    this->schritte_innerhalb_der_grenze(
        tabelle, Public::Fehlerursache::nicht_erreichbar, [&] { netz.proxy.anhalten(); },
        [&] { netz.proxy.weiter(); });
    verkauf::tmp_vorrat_verwerfen(); // while its lock's session still reaches the server
}

// The server goes away (killed, or its link broken) with a sale open, and comes back: the sale's
// lines are all still there, its lock is held again as soon as the sale goes on (another
// program's cleanup would take it for a left-over otherwise), the next TOTAL books it, and the
// table of a sale given up meanwhile does not stay behind.
TYPED_TEST(VerkaufTmp, VerkaufUeberstehtDenVerlustDerVerbindung)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "die eingebettete Datenbank hat keine Verbindung zu verlieren";
    using Ausgang = verkauf::Zeilenergebnis::Ausgang;
    testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
    const auto zuruecksetzen = this->ueber(proxy);

    const QString offen = *verkauf::tmp_tabelle_anlegen();
    const QString aufgegeben = *verkauf::tmp_tabelle_anlegen();
    verkauf::Verkaufsstand stand;
    ASSERT_EQ(verkauf::zeile_erfassen(offen, this->cola_mit_rabatt(), stand).ausgang,
              Ausgang::geschrieben);

    proxy.abwuergen();
    EXPECT_FALSE(verkauf::tmp_tabelle_loeschen(aufgegeben));
    verkauf::Verkaufsabschluss a = this->abschluss();
    a.tmp_tabelle = offen;
    a.schluessel = Public::buchungsschluessel_neu();
    const verkauf::Abschlussergebnis weg = verkauf::verkauf_abschliessen(a);
    EXPECT_EQ(weg.ausgang, verkauf::Abschlussergebnis::Ausgang::fehlgeschlagen);
    EXPECT_EQ(weg.meldung, verkauf::buchung_server_weg);
    proxy.freigeben();

    // The server has freed the lock of the session it lost.
    bool frei = false;
    for (int i = 0; i < 100 && !frei; ++i) {
        frei = verkauf::Verkaufssperre::nehmen(offen) != nullptr;
        if (!frei)
            QThread::msleep(50);
    }
    ASSERT_TRUE(frei);
    EXPECT_EQ(verkauf::zeilen_lesen(offen).size(), 2);

    verkauf::Zeileneingabe e = this->cola_mit_rabatt();
    e.rabatt_je_artikel = false;
    ASSERT_EQ(verkauf::zeile_erfassen(offen, e, stand).ausgang, Ausgang::geschrieben);
    EXPECT_EQ(verkauf::Verkaufssperre::nehmen(offen), nullptr);
    EXPECT_EQ(verkauf::zeilen_lesen(offen).size(), 3);

    const verkauf::Abschlussergebnis gebucht = verkauf::verkauf_abschliessen(a);
    ASSERT_EQ(gebucht.ausgang, verkauf::Abschlussergebnis::Ausgang::gebucht)
        << gebucht.meldung.toStdString();
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 3);
    // The booked sale's table stays, emptied, for the next sale; the one given up is gone.
    QStringList bleiben = {this->tabelle.toLower(), offen.toLower()};
    bleiben.sort();
    EXPECT_EQ(eigene_tabellen(), bleiben);
    EXPECT_EQ(verkauf::zeilen_lesen(offen).size(), 0);
}

// A sale booked leaves its table, emptied, to this program's next sale: that one makes no
// table, and its line IDs go on rising. Meanwhile the table keeps its lock, so no program's
// cleanup takes it for a left-over, and the window's second close after TOTAL leaves it. One
// table is kept at a time: the next sale closed meanwhile drops its own.
TYPED_TEST(VerkaufTmp, GeschlosseneTabelleDientDemNaechstenVerkauf)
{
    const QString erste = this->tabelle;
    const qint64 id = this->hinzufuegen(this->zeile(this->cola, "1", "2", "1.68"));
    const QString zweite = *verkauf::tmp_tabelle_anlegen();
    ASSERT_NE(zweite.toLower(), erste.toLower());
    ASSERT_EQ(verkauf::verkauf_abschliessen(this->abschluss()).ausgang,
              verkauf::Abschlussergebnis::Ausgang::gebucht);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 1);
    ASSERT_TRUE(verkauf::tmp_tabelle_loeschen(erste));
    ASSERT_TRUE(verkauf::tmp_tabelle_loeschen(zweite));
    EXPECT_EQ(eigene_tabellen(), QStringList {erste.toLower()});
    EXPECT_EQ(verkauf::zeilen_lesen(erste).size(), 0);
    EXPECT_EQ(verkauf::Verkaufssperre::nehmen(erste), nullptr);
    EXPECT_EQ(verkauf::tmp_tabellen_aufraeumen(), 0);
    EXPECT_EQ(eigene_tabellen(), QStringList {erste.toLower()});

    std::vector<QString> angelegt;
    ado::setExecuteProbe([&angelegt](const QString &sql) {
        if (sql.startsWith(QLatin1String("CREATE TABLE")))
            angelegt.push_back(sql);
    });
    this->tabelle = *verkauf::tmp_tabelle_anlegen();
    ado::setExecuteProbe({});
    EXPECT_EQ(this->tabelle, erste);
    EXPECT_TRUE(angelegt.empty());
    EXPECT_GT(this->hinzufuegen(this->zeile(this->heft, "1", "5", "4.2")), id);
    const QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(erste);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen.front().art_id, this->heft);
    EXPECT_EQ(verkauf::Verkaufssperre::nehmen(erste), nullptr);
    EXPECT_FALSE(QFile::exists(Public::fehlerprotokoll_pfad()));

    // Nothing kept now: a table of its own.
    const QString dritte = *verkauf::tmp_tabelle_anlegen();
    EXPECT_NE(dritte.toLower(), erste.toLower());
    EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(dritte));

    // The window closes (or the program ends): the kept table and its lock go, and so does the
    // sale closed while one was kept; a second call finds nothing.
    EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(erste));
    EXPECT_EQ(eigene_tabellen(), QStringList {dritte.toLower()});
    verkauf::tmp_vorrat_verwerfen();
    verkauf::tmp_vorrat_verwerfen();
    EXPECT_TRUE(eigene_tabellen().isEmpty());
    EXPECT_NE(verkauf::Verkaufssperre::nehmen(dritte), nullptr);
    EXPECT_FALSE(QFile::exists(Public::fehlerprotokoll_pfad()));
}

// A kept table that is gone (another program dropped it while a restarted server had lost its
// lock) or holds rows is never handed to the next sale: that one gets a new, empty table, and no
// left-over stays behind.
TYPED_TEST(VerkaufTmp, UntauglicheAufgehobeneTabelleWirdNichtGenommen)
{
    const struct
    {
        const char *fall;
        const char *sql;
    } faelle[] = {
        {"weg", "DROP TABLE %1"},
        {"mit Zeilen", "INSERT INTO %1 (Artikel_Bezeichnung) VALUES ('fremd')"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const QString alt = this->tabelle;
        ASSERT_TRUE(verkauf::tmp_tabelle_loeschen(alt));
        this->ausfuehren(QString::fromLatin1(fall.sql).arg(alt));
        this->tabelle = verkauf::tmp_tabelle_anlegen().value_or(QString());
        ASSERT_FALSE(this->tabelle.isEmpty());
        EXPECT_NE(this->tabelle.toLower(), alt.toLower());
        EXPECT_EQ(eigene_tabellen(), QStringList {this->tabelle.toLower()});
        EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 0);
    }
}

// A name that another program takes between the draw and the CREATE: the sale gets another name,
// and the table of that name stays as it is, rows and all.
TYPED_TEST(VerkaufTmp, VergebenerNameWirdNeuGezogen)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "die eingebettete Datenbank sieht vor dem Anlegen nach, unter ihrer Sperre";
    QString belegt;
    std::atomic<bool> einmal {false};
    ado::setExecuteProbe([&](const QString &sql) {
        if (!sql.startsWith(QLatin1String("CREATE TABLE verkauf_tmp_")) || einmal.exchange(true))
            return;
        belegt = sql.section(QLatin1Char(' '), 2, 2);
        // Another program (a connection of another thread) makes it first.
        std::async(std::launch::async, [&belegt] {
            pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(belegt);
            Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO ") + belegt
                + QStringLiteral(" (Artikel_Bezeichnung) VALUES ('fremd')"));
            ado::pool::releaseIdle();
        }).get();
    });
    const std::optional<QString> neu = verkauf::tmp_tabelle_anlegen();
    ado::setExecuteProbe({});
    ASSERT_TRUE(neu.has_value());
    ASSERT_FALSE(belegt.isEmpty());
    EXPECT_NE(neu->toLower(), belegt.toLower());
    const QVector<verkauf::TmpZeile> fremd = verkauf::zeilen_lesen(belegt);
    ASSERT_EQ(fremd.size(), 1);
    EXPECT_EQ(fremd.front().bezeichnung, QStringLiteral("fremd"));
    EXPECT_EQ(verkauf::zeilen_lesen(*neu).size(), 0);
    EXPECT_TRUE(verkauf::tmp_tabelle_loeschen(*neu));
}

// The next-article button: subtotal, apostrophes, the discount line and the bonus points.
TYPED_TEST(VerkaufTmp, ZeileMitRabatt)
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("_Bonuspunkt_pro_Umsatz"), QStringLiteral("1"));
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"),
                                 QStringLiteral("10"));
    verkauf::Zeileneingabe e = this->cola_mit_rabatt();
    e.bezeichnung = QStringLiteral("Kaffee 'Extra'");
    e.vk = QStringLiteral("10");
    e.vk_gesamt_netto = QStringLiteral("20.00");
    e.vk_gesamt = QStringLiteral("23.80");
    verkauf::Verkaufsstand stand;
    stand.summe = QStringLiteral("1.70");
    const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
    ASSERT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::geschrieben);
    EXPECT_EQ(r.eingabe.bezeichnung, QStringLiteral("Kaffee ´Extra´"));
    // 1.70 + 23.80 - 2.38
    EXPECT_EQ(stand.summe, QStringLiteral("23.12"));
    EXPECT_EQ(stand.bonuspunkte, QStringLiteral("2,312"));
    const QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(this->tabelle);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].bezeichnung, QStringLiteral("Kaffee ´Extra´"));
    EXPECT_EQ(zeilen[0].vk_brutto, geld("11.9"));
    EXPECT_EQ(zeilen[0].mwst, geld("3.8"));
    EXPECT_EQ(zeilen[0].art_id, this->cola);
    EXPECT_EQ(zeilen[1].bezeichnung, QStringLiteral("Rabatt 10 %"));
    EXPECT_EQ(zeilen[1].menge, geld("2"));
    EXPECT_EQ(zeilen[1].vk_brutto, geld("-1.19"));
    EXPECT_EQ(zeilen[1].vk, geld("-1"));
    EXPECT_EQ(zeilen[1].vk_gesamt, geld("-2.38"));
    EXPECT_EQ(zeilen[1].art_id, 0);
    EXPECT_EQ(zeilen[1].vpe, QString());
}

// The answer to the line's commit lost on the way: the line and its discount line are looked
// for on a new connection; found, the line counts as written; not found, the old message; when
// the look fails too, the user is told that the outcome is unknown. On MariaDB a proxy cuts the
// link at the COMMIT; the embedded database has no link, its commit is made to fail before or
// after it was done.
TYPED_TEST(VerkaufTmp, VerloreneAntwortAufDasCommit)
{
    using Ausgang = verkauf::Zeilenergebnis::Ausgang;
    using M = testenv::Verlustproxy::Modus;
    const struct
    {
        const char *name;
        M modus;
        bool gesperrt; // no look possible afterwards
        Ausgang ausgang;
        qsizetype zeilen; // in the table afterwards
        QString summe;
        const QString *meldung;
    } faelle[] = {
        {"Antwort verloren", M::antwort_verlieren, false, Ausgang::geschrieben, 2,
         QStringLiteral("21.42"), nullptr},
        {"COMMIT verloren", M::commit_verlieren, false, Ausgang::fehlgeschlagen, 2,
         QStringLiteral("21.42"), &verkauf::zeile_fehlgeschlagen},
        {"Antwort verloren, kein Nachschauen", M::antwort_verlieren, true, Ausgang::unbekannt, 4,
         QStringLiteral("21.42"), &verkauf::zeile_ausgang_unbekannt},
    };
    std::optional<testenv::Verlustproxy> proxy;
    const unsigned server_port = Public::DB_Port;
    if (Public::ist_mysql()) {
        proxy.emplace(Public::DB_Server, Public::DB_Port);
        Public::DB_Port = proxy->port();
    }
    verkauf::Verkaufsstand stand;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        verkauf::Zeileneingabe e = this->cola_mit_rabatt();
        if (proxy) {
            proxy->scharf(f.modus, f.gesperrt);
        } else {
            // Only the line's commit: the look commits too.
            ado::setCommitProbe([&f, erster = true](bool committed) mutable {
                if (committed == (f.modus == M::antwort_verlieren) && std::exchange(erster, false))
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                                     QStringLiteral("Test"));
            });
            if (f.gesperrt)
                ado::setExecuteProbe([](const QString &sql) {
                    if (sql.contains(QLatin1String("WHERE ID IN")))
                        throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                                         QStringLiteral("Test"));
                });
        }
        verkauf::Zeilenergebnis r;
        {
            forms::ScriptedDialogs dialoge;
            if (f.meldung)
                dialoge.expectMessage(*f.meldung);
            r = verkauf::zeile_erfassen(this->tabelle, e, stand);
            EXPECT_TRUE(dialoge.verify());
        }
        ado::setCommitProbe({});
        ado::setExecuteProbe({});
        if (proxy)
            proxy->freigeben();
        EXPECT_EQ(r.ausgang, f.ausgang);
        EXPECT_EQ(stand.summe, f.summe);
        EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), f.zeilen);
    }
    if (proxy) {
        EXPECT_EQ(proxy->verloren(), 3);
        Public::DB_Port = server_port;
        ado::pool::releaseIdle();
    }
}

// A typed name: the similar articles are offered; declined, the free-line question decides.
// Without a similar article the article is created and the line refers to the new row, never
// to a namesake.
TYPED_TEST(VerkaufTmp, GetippterArtikel)
{
    using Ausgang = verkauf::Zeilenergebnis::Ausgang;
    verkauf::Verkaufsstand stand;
    verkauf::Zeileneingabe e;
    e.menge = QStringLiteral("1");
    e.bezeichnung = QStringLiteral("ola");
    e.vk_brutto = QStringLiteral("2");
    {
        forms::ScriptedDialogs dialoge;
        dialoge
            .expectMessage(QStringLiteral("Es wurde ein - oder mehrere ähnliche Artikel in der "
                                          "Datenbank gefunden.\n\nMöchten Sie einen dieser bereits "
                                          "exisitierenden Artikel aus der Artikeldatenbank "
                                          "übernehmen? \n\n%1   |  Cola\nMöchten Sie einen dieser "
                                          "Artikel übernehmen?")
                               .arg(this->cola),
                           forms::vbNo, QStringLiteral("Artikelauswahl"))
            .expectMessage(QStringLiteral("Es wurde kein Artikel ausgewählt.\n\nSoll die Ihre "
                                          "aktuelle Eingabe als neuer Artikel angelegt werden?"),
                           forms::vbNo, QStringLiteral("Artikel speichern"))
            .expectMessage(QStringLiteral("Der Artikel existiert nicht in der Datenbank und wurde "
                                          "auch nicht neu aufgenommen.\n\nSoll er trotzdem "
                                          "übernommen werden?"),
                           forms::vbYes, QStringLiteral("Hinweis"));
        const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
        EXPECT_EQ(r.ausgang, Ausgang::geschrieben);
        EXPECT_EQ(r.artikel_id, 0);
        EXPECT_TRUE(dialoge.verify());
    }
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessageContaining(QStringLiteral("|  Cola"), forms::vbYes,
                                        QStringLiteral("Artikelauswahl"));
        const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
        EXPECT_EQ(r.ausgang, Ausgang::artikelsuche);
        EXPECT_EQ(r.suchtext, QStringLiteral("ola"));
    }
    // A namesake stored before: "[1]" is matched as "<1>", so it is not offered.
    const qint64 namensvetter =
        this->artikel(QStringLiteral("Tee [1]"), QStringLiteral("0"), QStringLiteral("0"));
    e.bezeichnung = QStringLiteral("Tee [1]");
    e.ean = QStringLiteral("abc");
    const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
    ASSERT_EQ(r.ausgang, Ausgang::geschrieben);
    const qint64 neu = this->zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    EXPECT_GT(neu, namensvetter);
    EXPECT_EQ(r.artikel_id, neu);
    EXPECT_EQ(this->text(QStringLiteral("SELECT Kategorie1 FROM Artikel WHERE ID = %1").arg(neu)),
              QStringLiteral("automatisch durch Lagerverkauf"));
    EXPECT_EQ(this->text(QStringLiteral("SELECT EAN FROM Artikel WHERE ID = %1").arg(neu)),
              QStringLiteral("0"));
    EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).back().art_id, neu);

    // An empty name without an article writes nothing.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Artikelbezeichnung darf nicht leer sein!"), forms::vbOK,
                          QStringLiteral("Speichern abgebrochen - Kein Artikel ausgewählt"));
    e.bezeichnung = QStringLiteral("  ");
    EXPECT_EQ(verkauf::zeile_erfassen(this->tabelle, e, stand).ausgang, Ausgang::kein_name);
    EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).size(), 2);
}

// A typed line that would make a new article with a sale price below 0 is refused with the
// article window's message (a return is a cancellation): no article, no line; asked first or
// made at once alike.
TYPED_TEST(VerkaufTmp, NeuerArtikelOhneNegativenPreis)
{
    using Ausgang = verkauf::Zeilenergebnis::Ausgang;
    const qint64 artikel_vorher = this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel"));
    struct Fall
    {
        const char *bezeichnung, *vk, *vk_brutto, *meldung;
        bool gefragt; // a namesake is found: the user is asked before the article is made
    };
    const Fall faelle[] = {
        {"Gutschein", "", "-5",
         "Im Feld \"VK brutto\" steht \"-5\". Bitte geben Sie dort eine Zahl von 0 bis 99999,999 "
         "ein.",
         false},
        {"Gutschein", "-4,20", "",
         "Im Feld \"VK\" steht \"-4,20\". Bitte geben Sie dort eine Zahl von 0 bis 99999,999 ein.",
         false},
        {"Col", "", "-1,50",
         "Im Feld \"VK brutto\" steht \"-1,50\". Bitte geben Sie dort eine Zahl von 0 bis "
         "99999,999 ein.",
         true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.vk_brutto);
        verkauf::Verkaufsstand stand;
        verkauf::Zeileneingabe e;
        e.menge = QStringLiteral("1");
        e.bezeichnung = QString::fromUtf8(f.bezeichnung);
        e.vk = QString::fromUtf8(f.vk);
        e.vk_brutto = QString::fromUtf8(f.vk_brutto);
        e.mwst_satz = QStringLiteral("19");
        forms::ScriptedDialogs dialoge;
        if (f.gefragt)
            dialoge
                .expectMessageContaining(QStringLiteral("|  Cola"), forms::vbNo,
                                         QStringLiteral("Artikelauswahl"))
                .expectMessage(QStringLiteral("Es wurde kein Artikel ausgewählt.\n\nSoll die "
                                              "Ihre aktuelle Eingabe als neuer Artikel angelegt "
                                              "werden?"),
                               forms::vbYes, QStringLiteral("Artikel speichern"));
        dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK,
                              QStringLiteral("Artikel speichern"));
        EXPECT_EQ(verkauf::zeile_erfassen(this->tabelle, e, stand).ausgang, Ausgang::abgelehnt);
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel")), artikel_vorher);
    EXPECT_TRUE(verkauf::zeilen_lesen(this->tabelle).isEmpty());
}

// The flat shipping rate per piece and the weight of the line.
TYPED_TEST(VerkaufTmp, VersandkostenJeZeile)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf"),
                                 QStringLiteral("1"));
    const QString pe = QStringLiteral("Programmeinstellungen");
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Menge"),
                                 QStringLiteral("1"));
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten"),
                                 QStringLiteral("4,90"));
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht"),
                                 QStringLiteral("1"));
    Public::Waehrung_Kurzname = QStringLiteral("€");
    verkauf::Zeileneingabe e;
    e.artikel_id = static_cast<qint32>(this->cola);
    e.menge = QStringLiteral("2");
    e.bezeichnung = QStringLiteral("Cola");
    verkauf::Verkaufsstand stand;
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Laut Voreinstellung soll die Versandkostenpauschale "
                                             "pro Artikel (4,9 €) automatisch berechnet werden.\n"
                                             "Soll die aktuelle Eingabe mit der vorgegebenen "
                                             "Pauschale gesetzt werden?"),
                              forms::vbYes, QStringLiteral("Versandkosten für diesen Artikel"));
        const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
        ASSERT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::geschrieben);
        EXPECT_EQ(r.eingabe.versandkosten, QStringLiteral("9.8"));
        EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).back().versandkosten, geld("9.8"));
        EXPECT_DOUBLE_EQ(stand.gesamtgewicht, 1.0);
    }
    // A different amount typed: asked also with the automatic take-over; No keeps it.
    stand.versandkosten_auto_uebernahme = true;
    e.versandkosten = QStringLiteral("7,50");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Laut Voreinstellung soll die Versandkostenpauschale pro "
                                         "Artikel (4,9 €) automatisch berechnet werden.\n Für "
                                         "diesen Artikel wurde jedoch bereits ein abweichender "
                                         "Betrag eingegeben.\n\nSoll die aktuelle Eingabe (7.50 €) "
                                         "mit der vorgegebenen Pauschale überschrieben werden?"),
                          forms::vbNo, QStringLiteral("Versandkosten für diesen Artikel"));
    const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).back().versandkosten, geld("7.5"));
    EXPECT_DOUBLE_EQ(stand.gesamtgewicht, 2.0);
    EXPECT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::geschrieben);

    // A rate in the settings that is no amount proposes nothing, and says so.
    Public::config_ini_schreiben(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten"),
                                 QStringLiteral("4,90 EUR"));
    e.versandkosten = QStringLiteral("0");
    dialoge.expectMessage(QStringLiteral("In den Einstellungen steht als Versandbetrag \"4,90 "
                                         "EUR\". Das ist kein Betrag, deshalb werden keine "
                                         "Versandkosten vorgeschlagen. Bitte korrigieren Sie den "
                                         "Betrag in den Einstellungen."),
                          forms::vbOK, QStringLiteral("Versandkosten"));
    EXPECT_EQ(verkauf::zeile_erfassen(this->tabelle, e, stand).ausgang,
              verkauf::Zeilenergebnis::Ausgang::geschrieben);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(verkauf::zeilen_lesen(this->tabelle).back().versandkosten, text::Currency());
}

// The boxes as the counter sale shows its own amounts, German and grouped ("1.234,50", the
// subtotal "1.234,50" too), are stored exactly: every place, never a point read as a decimal.
TYPED_TEST(VerkaufTmp, DeutschGezeigteBetraegeGenauGespeichert)
{
    verkauf::Zeileneingabe e;
    e.artikel_id = static_cast<qint32>(this->cola);
    e.bezeichnung = QStringLiteral("Cola");
    e.lagerort = QStringLiteral("Lager 1");
    e.menge = QStringLiteral("2");
    e.mwst_satz = QStringLiteral("19");
    e.vk = QStringLiteral("1.037,39");
    e.vk_brutto = QStringLiteral("1.234,50");
    e.vk_gesamt_netto = QStringLiteral("2.074,79");
    e.vk_gesamt = QStringLiteral("2.469,00");
    e.ek = QStringLiteral("1.000,084");
    e.versandkosten = QStringLiteral("4,90");
    e.angebotsgebuehr = QStringLiteral("1.002,50");
    verkauf::Verkaufsstand stand;
    stand.summe = QStringLiteral("1.234,50");
    const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
    ASSERT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::geschrieben);
    const QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(this->tabelle);
    ASSERT_EQ(zeilen.size(), 1);
    const verkauf::TmpZeile &z = zeilen.at(0);
    EXPECT_EQ(z.menge, geld("2"));
    EXPECT_EQ(z.vk_brutto, geld("1234.5"));
    // 2 x 1.234,50 and the earlier 1.234,50 of the subtotal.
    EXPECT_EQ(z.vk_gesamt, geld("2469"));
    EXPECT_EQ(stand.summe, QStringLiteral("3703.50"));
    EXPECT_EQ(z.ek, geld("1000.084"));
    EXPECT_EQ(z.versandkosten, geld("4.9"));
    EXPECT_EQ(z.angebotsgebuehr, geld("1002.5"));
}

// A number box that holds anything but a number refuses the line with a message naming the box:
// nothing is written and the subtotal stays. The stored form and the grouped German form are
// numbers.
TYPED_TEST(VerkaufTmp, BuchstabenInZahlenfeldernWerdenAbgewiesen)
{
    const struct
    {
        QString verkauf::Zeileneingabe::*feld;
        const char *text;
        const char *meldung; // nullptr: taken
    } faelle[] = {
        {&verkauf::Zeileneingabe::menge, "2x",
         "Im Feld \"Menge\" steht \"2x\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie "
         "12,5 oder 1.234,50 ein."},
        {&verkauf::Zeileneingabe::vk_brutto, "1,50 €",
         "Im Feld \"VK brutto\" steht \"1,50 €\". Das ist keine Zahl. Bitte geben Sie dort eine "
         "Zahl wie 12,5 oder 1.234,50 ein."},
        {&verkauf::Zeileneingabe::mwst_satz, "19%",
         "Im Feld \"MwSt. %\" steht \"19%\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl "
         "wie 12,5 oder 1.234,50 ein."},
        {&verkauf::Zeileneingabe::versandkosten, "frei",
         "Im Feld \"Versandkosten\" steht \"frei\". Das ist keine Zahl. Bitte geben Sie dort eine "
         "Zahl wie 12,5 oder 1.234,50 ein."},
        {&verkauf::Zeileneingabe::rabatt, "10 %",
         "Im Feld \"Rabatt\" steht \"10 %\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl "
         "wie 12,5 oder 1.234,50 ein."},
        {&verkauf::Zeileneingabe::menge, "0.375", nullptr},
        {&verkauf::Zeileneingabe::vk_brutto, "1.234,50", nullptr},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        verkauf::Zeileneingabe e = this->cola_mit_rabatt();
        e.*f.feld = QString::fromUtf8(f.text);
        verkauf::Verkaufsstand stand;
        const qsizetype vorher = verkauf::zeilen_lesen(this->tabelle).size();
        forms::ScriptedDialogs dialoge;
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK,
                                  QStringLiteral("Ungültige Eingabe"));
        const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(this->tabelle, e, stand);
        EXPECT_TRUE(dialoge.verify());
        const QVector<verkauf::TmpZeile> zeilen = verkauf::zeilen_lesen(this->tabelle);
        if (f.meldung) {
            EXPECT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::keine_zahl);
            EXPECT_EQ(zeilen.size(), vorher);
            EXPECT_EQ(stand.summe, QStringLiteral("0.00"));
            continue;
        }
        EXPECT_EQ(r.ausgang, verkauf::Zeilenergebnis::Ausgang::geschrieben);
        ASSERT_EQ(zeilen.size(), vorher + 2); // the line and its discount line
        const verkauf::TmpZeile &z = zeilen.at(vorher);
        if (f.feld == &verkauf::Zeileneingabe::menge) {
            EXPECT_EQ(z.menge, geld("0.375"));
        } else {
            EXPECT_EQ(z.vk_brutto, geld("1234.5"));
            EXPECT_EQ(z.vk_gesamt, geld("2469"));
        }
    }
}

} // namespace buchungstest
