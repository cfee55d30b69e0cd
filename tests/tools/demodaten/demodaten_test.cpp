#include "main/bank/dta_datei.h"
#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/programmwerte.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "main/shell/mandanten_liste.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ini/ini.h"
#include "platform/text/currency.h"
#include "tests/main/admin/temp_benutzerordner.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/geschaeftstag/buecher.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"
#include "tests/support/datengenerator.h"
#include "tests/support/lagersummen.h"
#include "tools/demodaten/demodaten.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

namespace buecher = geschaeftstag::buecher;

struct Lauf
{
    int rueckgabe = -1;
    QString aus;
    QString fehler;
};

// The command as tools/demo-data.sh runs it.
Lauf demodaten_laufen(const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(QStringLiteral(VEXA_DEMODATEN_PROGRAMM), argumente);
    prozess.waitForFinished(-1);
    Lauf l;
    l.rueckgabe = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    l.aus = QString::fromUtf8(prozess.readAllStandardOutput());
    l.fehler = QString::fromUtf8(prozess.readAllStandardError());
    return l;
}

// The embedded database in the demo folder.
struct JetDemo
{
    static constexpr bool brauchtServer = false;
    static constexpr const char *bezeichnung = "Jet";
    static constexpr const char *anbindung = "MDB";

    QStringList argumente(const QString &ordner) const { return {ordner}; }
    std::unique_ptr<ado::Engine> oeffnen(const QString &ordner) const
    {
        return std::make_unique<ado::jet::JetEngine>(ordner + QStringLiteral("/daten001.mdb"),
                                                     QString());
    }
};

// An empty database on the MariaDB test server.
struct MariaDbDemo
{
    static constexpr bool brauchtServer = true;
    static constexpr const char *bezeichnung = "MariaDb";
    static constexpr const char *anbindung = "SQL";

    QStringList argumente(const QString &ordner)
    {
        if (!scratch)
            scratch.emplace();
        return {QStringLiteral("--mariadb"), scratch->connectionString(), ordner};
    }
    std::unique_ptr<ado::Engine> oeffnen(const QString &) const
    {
        return ado::odbc::open(scratch->params());
    }

    std::optional<testenv::MariaDbScratchDatabase> scratch;
};

const QString kuehn = QStringLiteral("Fahrradladen Kühn");
const QString berger = QStringLiteral("Schreibwaren Berger");
const QString chiara = QStringLiteral("Chiara D'Onofrio");

// A demo folder made by the command in a fresh temporary folder, for each test.
template<typename Art> class Demodaten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if constexpr (Art::brauchtServer)
            VEXA_REQUIRE_MARIADB();
        ordner_ = tmp_.path() + QStringLiteral("/demo");
        const Lauf l = demodaten_laufen(art_.argumente(ordner_));
        ASSERT_EQ(l.rueckgabe, demodaten::Erfolg) << l.fehler.toStdString();
    }

    QVector<QVector<QVariant>> zeilen(const QString &sql, const QVariantList &werte = {}) const
    {
        ado::ResultTable t;
        art_.oeffnen(ordner_)->execute(sql, werte, &t);
        return t.rows.toVectors();
    }
    QString wert(const QString &sql, const QVariantList &werte = {}) const
    {
        const auto z = zeilen(sql, werte);
        return z.isEmpty() || z.first().isEmpty() ? QString() : z.first().first().toString();
    }
    int firma(const QString &name) const
    {
        return wert(QStringLiteral("select ID from Mandanten where Name = ?"), {name}).toInt();
    }
    QString config(const QString &sektion, const QString &schluessel) const
    {
        return ini::readString(ordner_ + QStringLiteral("/config.ini"), sektion, schluessel);
    }
    // How many rows the demo tables hold.
    QVector<int> zeilenzahlen() const
    {
        QVector<int> n;
        for (const char *t : {"Mandanten", "Mitarbeiter", "PWs", "MA_log", "Verkauf"})
            n << wert(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt();
        return n;
    }

    TempBenutzerordner benutzer_;
    QTemporaryDir tmp_;
    QString ordner_;
    Art art_;
};

using Arten = ::testing::Types<JetDemo, MariaDbDemo>;
TYPED_TEST_SUITE(Demodaten, Arten, Artname);

TYPED_TEST(Demodaten, FirmenMitarbeiterUndRechteStehenInDerDatenbank)
{
    const auto firmen = this->zeilen(QStringLiteral(
        "select Mandant_NR, Name, PLZ, Ort, IBAN, Progr_PW from Mandanten order by Mandant_NR"));
    ASSERT_EQ(firmen.size(), 2);
    const QVector<QStringList> erwartet = {
        {"1", kuehn, "04275", "Leipzig", "DE02 8605 5592 1100 4827 30", ""},
        {"2", berger, "8020", "Graz", "AT49 2081 5000 4391 7265", ""},
    };
    for (int i = 0; i < 2; ++i)
        for (int s = 0; s < erwartet[i].size(); ++s)
            EXPECT_EQ(firmen[i][s].toString(), erwartet[i][s]) << i << "/" << s;

    QStringList namen;
    for (const auto &z : this->zeilen(QStringLiteral("select Name from Mitarbeiter order by ID")))
        namen << z.first().toString();
    EXPECT_EQ(namen,
              (QStringList {QStringLiteral("Matthias Kühn"), QStringLiteral("Andrea Berger"),
                            QStringLiteral("Jürgen Weißgerber"), chiara,
                            QStringLiteral("Zoë O'Neill-Brändle")}));

    // One rights row per employee for the database (log-on password and rights over the whole
    // database) and one per company (module rights). Passwords, stored as hashes: the owner's
    // log-on password and the example employee's log-on and company-management ones; no module
    // password.
    const int erste = this->firma(kuehn);
    const auto rechte = this->zeilen(QStringLiteral(
        "select PW_Mitarbeiter_NAME, PW_Mandant_ID, PW_Mitarbeiter_login, PW_Mandantenverwaltung, "
        "PW_Kasse, PW_Mitarbeiter_ID from PWs"));
    EXPECT_EQ(rechte.size(), 15);
    int mit_kennwort = 0;
    for (const auto &z : rechte) {
        const bool datenbank = z[1].toInt() == 0;
        EXPECT_TRUE(datenbank || z[1].toInt() == erste || z[1].toInt() == this->firma(berger));
        EXPECT_GT(z[5].toInt(), 0);
        EXPECT_EQ(z[4].toString(), QString());
        const QString name = z[0].toString();
        const bool login = datenbank && (name == chiara || name == QStringLiteral("Matthias Kühn"));
        const bool mandanten = datenbank && name == chiara;
        for (const auto &[s, gesetzt] : {std::pair {2, login}, std::pair {3, mandanten}}) {
            if (!gesetzt) {
                EXPECT_EQ(z[s].toString(), QString()) << name.toStdString() << "/" << s;
                continue;
            }
            ++mit_kennwort;
            EXPECT_TRUE(people::kennwort_pruefen(QStringLiteral("demo"), z[s].toString()));
            EXPECT_FALSE(people::kennwort_pruefen(QStringLiteral("Demo"), z[s].toString()));
        }
    }
    EXPECT_EQ(mit_kennwort, 3);

    // The number ranges: the placeholder rows just below the next numbers; in the first shop the
    // demo quote converted into a sale took the first invoice and delivery-note numbers.
    const QString hoechste =
        QStringLiteral("select max(Rechnung_Nr), max(Lieferschein_Nr) from Verkauf where "
                       "Mandant_ID = ?");
    const auto k = this->zeilen(hoechste, {erste});
    const auto b = this->zeilen(hoechste, {this->firma(berger)});
    ASSERT_EQ(k.size(), 1);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(k[0][0].toInt(), 10001);
    EXPECT_EQ(k[0][1].toInt(), 5001);
    EXPECT_EQ(b[0][0].toInt(), 2000);
    EXPECT_EQ(b[0][1].toInt(), 2000);

    EXPECT_GT(this->wert(QStringLiteral("select count(*) from MA_log where Session_time_min > 0"))
                  .toInt(),
              0);
}

TYPED_TEST(Demodaten, SchemaIstVollstaendigUndAufDerAktuellenRevision)
{
    QVector<schema::Tabelle> beschreibungen;
    for (const auto *modul : {&DB_pruef_ueberweisungen::tabellen(),
                              &pruef_DB_Artikelverwaltung::tabellen(),
                              &pruef_DB_Bestellung::tabellen(),
                              &pruef_DB_Datenbank_Einstellungen::tabellen(),
                              &pruef_DB_Kunden::tabellen(),
                              &pruef_DB_Lieferanten::tabellen(),
                              &pruef_DB_Lieferschein::tabellen(),
                              &pruef_DB_Mandanten::tabellen(),
                              &pruef_DB_Mitarbeiter::tabellen(),
                              &pruef_DB_Rechnung::tabellen(),
                              &pruef_DB_Verkauf::tabellen(),
                              &DB_pruef_Abfragen::tabellen(),
                              &pruef_DB_Druckausgabe::tabellen(),
                              &pruef_DB_E_MAIL_Postausgang::tabellen(),
                              &pruef_DB_Aktion_Status::tabellen(),
                              &pruef_DB_Artikel_Lager::tabellen(),
                              &pruef_DB_Terminkalender::tabellen(),
                              &pruef_DB_Bonuspraemie::tabellen(),
                              &pruef_DB_angebote_auftraege::tabellen(),
                              &pruef_DB_Inventur::tabellen(),
                              &pruef_DB_Datenexport::tabellen(),
                              &pruef_DB_language::tabellen(),
                              &pruef_DB_tickets::tabellen()})
        beschreibungen += *modul;
    // Each company's own cash book and closing tables.
    for (const QString &name : {kuehn, berger}) {
        const int id = this->firma(name);
        ASSERT_GT(id, 0);
        beschreibungen += pruef_DB_Kassenbuch::tabelle(id);
        beschreibungen += pruef_DB_Abschluss::tabellen(id);
    }

    QStringList vorhanden;
    for (const QString &t : this->art_.oeffnen(this->ordner_)->tables())
        vorhanden << t.toLower();
    QStringList fehlend;
    for (const schema::Tabelle &t : beschreibungen)
        if (!vorhanden.contains(t.name.toLower()))
            fehlend << t.name;
    EXPECT_EQ(fehlend, QStringList());
    EXPECT_EQ(this->wert(QStringLiteral("select max(DB_Version) from Datenbank_Version")),
              QString::number(Datenbank_Update::aktuelle_Revision));
}

// The program's own start reads config.ini and lists both companies, which need no password; the
// first of each logs its owner on.
TYPED_TEST(Demodaten, DasProgrammFindetDieFirmenUeberDieConfigIni)
{
    const QString pe = QStringLiteral("Programmeinstellungen");
    EXPECT_EQ(this->config(QStringLiteral("Einstellungen"), QStringLiteral("Option_Anbindung")),
              QLatin1String(TypeParam::anbindung));
    EXPECT_EQ(this->config(pe, QStringLiteral("DB_PFAD_APP")), QStringLiteral("1"));
    // Set, so that the start shows no hint about the bar-code font.
    EXPECT_FALSE(this->config(pe, QStringLiteral("BARCODE_FONT")).isEmpty());
    EXPECT_EQ(
        this->config(pe, QStringLiteral("KundenberaterTAB_") + QString::number(this->firma(kuehn))),
        QStringLiteral("1"));
    EXPECT_EQ(QFile::exists(this->ordner_ + QStringLiteral("/daten001.mdb")),
              !TypeParam::brauchtServer);

    const QByteArray vorher = qgetenv("VEXA_PROGRAMMORDNER");
    qputenv("VEXA_PROGRAMMORDNER", this->ordner_.toLocal8Bit());
    {
        const Datenbankwerte zurueck;
        Programm_Bezeichnungen::datenbankwerte_setzen();
        EXPECT_EQ(Public::DB_Anbindung, QLatin1String(TypeParam::anbindung));
        const QString pfad = schema::access_pfad_aus_config();
        const anmeldung::Mandantenliste liste = anmeldung::mandanten_laden(pfad);
        ASSERT_FALSE(liste.fehler) << liste.fehler->toStdString();
        ASSERT_EQ(liste.mandanten.size(), 2);
        EXPECT_EQ(liste.mandanten[0].name, kuehn);
        EXPECT_EQ(liste.mandanten[1].name, berger);
        for (const anmeldung::Mandant &m : liste.mandanten) {
            EXPECT_FALSE(m.hat_passwort);
            EXPECT_EQ(anmeldung::kennwort_pruefen(pfad, m.id, QString()),
                      anmeldung::Kennwortpruefung::Richtig);
        }
    }
    qputenv("VEXA_PROGRAMMORDNER", vorher);
}

// A second run on the same database is refused and changes nothing: on the embedded kind the
// folder is not empty any more, on MariaDB the server's database is not.
TYPED_TEST(Demodaten, EinZweiterLaufWirdVerweigertUndAendertNichts)
{
    const QVector<int> vorher = this->zeilenzahlen();
    EXPECT_EQ(vorher.mid(0, 3), (QVector<int> {2, 5, 15}));
    QFile datei(this->ordner_ + QStringLiteral("/config.ini"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray config = datei.readAll();
    datei.close();

    QString meldung;
    QString zweiter = this->ordner_;
    if constexpr (TypeParam::brauchtServer) {
        zweiter = this->tmp_.path() + QStringLiteral("/zweiter");
        meldung = QStringLiteral("Die MariaDB-Datenbank \"%1\" ist nicht leer (%2 Tabellen): "
                                 "Demodaten werden nur in eine leere Datenbank geschrieben.")
                      .arg(this->art_.scratch->name())
                      .arg(this->art_.oeffnen(this->ordner_)->tables().size());
    } else {
        meldung = QStringLiteral("Der Ordner ") + QDir(this->ordner_).absolutePath()
            + QStringLiteral(" ist nicht leer: Demodaten werden nur in einen neuen Ordner "
                             "geschrieben.");
    }
    const Lauf l = demodaten_laufen(this->art_.argumente(zweiter));
    EXPECT_EQ(l.rueckgabe, demodaten::OrdnerNichtLeer);
    // Qt may add lines of its own (no runtime folder, say); the refusal is one line.
    EXPECT_TRUE(l.fehler.split(u'\n').contains(meldung)) << l.fehler.toStdString();
    EXPECT_EQ(l.aus, QString());
    EXPECT_EQ(this->zeilenzahlen(), vorher);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), config);
    if constexpr (TypeParam::brauchtServer) {
        EXPECT_FALSE(QDir(zweiter).exists());
    }
}

// Articles, customers and suppliers to look at, and a month of till sales of the first shop
// whose numbers stay below its number range.
TYPED_TEST(Demodaten, ArtikelKundenUndEinMonatVerkaeufe)
{
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Artikel")), QStringLiteral("300"));
    // 100 generated customers, 38 regular ones with their addresses and the walk-in customer.
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Kunden")), QStringLiteral("139"));
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Lieferanten")), QStringLiteral("20"));
    for (const auto &z : this->zeilen(QStringLiteral("select EAN from Artikel")))
        EXPECT_TRUE(datengenerator::ean13_gueltig(z[0].toString()))
            << z[0].toString().toStdString();
    const int erste = this->firma(kuehn);
    // Beside the number range's placeholder (10000).
    const auto belege = this->zeilen(
        QStringLiteral("select count(*), min(Rechnung_Nr), max(Rechnung_Nr) from Rechnung where "
                       "Mandant_ID = ? and Rechnung_Nr < 10000"),
        {erste});
    ASSERT_EQ(belege.size(), 1);
    EXPECT_EQ(belege[0][0].toInt(), 600);
    EXPECT_EQ(belege[0][1].toInt(), 9400);
    EXPECT_EQ(belege[0][2].toInt(), 9999);
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Verkauf where Mandant_ID = ? and "
                                        "Rechnung_Nr < 10000"),
                         {erste}),
              QStringLiteral("1500"));
    // Each receipt with its delivery note, below the delivery-note range (next 5001).
    const auto lieferscheine = this->zeilen(
        QStringLiteral("select count(*), min(Lieferschein_Nr), max(Lieferschein_Nr) from "
                       "Lieferschein where Mandant_ID = ? and Rechnung_Nr < 10000"),
        {erste});
    ASSERT_EQ(lieferscheine.size(), 1);
    EXPECT_EQ(lieferscheine[0][0].toInt(), 600);
    EXPECT_EQ(lieferscheine[0][1].toInt(), 4400);
    EXPECT_EQ(lieferscheine[0][2].toInt(), 4999);
}

// Evaluations by write stamp ("Heute") read a shop's month: every receipt and sale line of the
// month carries the moment of its sale, none the moment the data were made.
TYPED_TEST(Demodaten, SchreibstempelSindDieTageDerVerkaeufe)
{
    const int erste = this->firma(kuehn);
    const QDate heute = QDate::currentDate();
    const auto belege =
        this->zeilen(QStringLiteral("select Rechnung_Datum, timestamp1 from Rechnung "
                                    "where Mandant_ID = ? and Rechnung_Nr < 10000"),
                     {erste});
    ASSERT_EQ(belege.size(), 600);
    for (const auto &z : belege) {
        EXPECT_EQ(z[1].toDateTime().date(), z[0].toDate()) << z[1].toString().toStdString();
        EXPECT_LT(z[1].toDateTime().date(), heute);
    }
    const auto zeilen =
        this->zeilen(QStringLiteral("select Verkauf_Datum, Verkauf_Zeit, timestamp1 "
                                    "from Verkauf where Mandant_ID = ? and "
                                    "Rechnung_Nr < 10000"),
                     {erste});
    ASSERT_EQ(zeilen.size(), 1500);
    for (const auto &z : zeilen) {
        const QDateTime stempel = z[2].toDateTime();
        EXPECT_EQ(stempel.date(), z[0].toDate());
        EXPECT_EQ(stempel.time().toString(QStringLiteral("hh:mm:ss")),
                  z[1].toTime().toString(QStringLiteral("hh:mm:ss")));
    }
}

// The regular customers: numbers from the customers' number range after the generated ones,
// names as typed (umlauts, apostrophes), one walk-in customer.
TYPED_TEST(Demodaten, StammkundenUndSchnellkunde)
{
    const auto nummern = this->zeilen(
        QStringLiteral("select count(*), count(distinct Ku_NR), min(Ku_NR), max(Ku_NR) from "
                       "Kunden where Ku_NR > 10100"));
    ASSERT_EQ(nummern.size(), 1);
    EXPECT_EQ(nummern[0][0].toInt(), 38);
    EXPECT_EQ(nummern[0][1].toInt(), 38);
    EXPECT_EQ(nummern[0][2].toInt(), 10101);
    EXPECT_EQ(nummern[0][3].toInt(), 10138);
    EXPECT_EQ(
        this->wert(QStringLiteral("select Name2 from Kunden where Name = ? and Ku_NR > 10100"),
                   {QStringLiteral("D'Angelo")}),
        QStringLiteral("Claude"));
    EXPECT_EQ(this->wert(QStringLiteral("select Ort from Kunden where Name = ? and Ku_NR > 10100"),
                         {QStringLiteral("Załęski")}),
              QStringLiteral("Leipzig"));
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Kunden where Name = ?"),
                         {QStringLiteral("Schnellkunde")}),
              QStringLiteral("1"));
}

// Appointments and tickets for the contact windows: texts as typed, remarks numbered from 1 per
// ticket, the head written, one ticket on follow-up and one closed.
TYPED_TEST(Demodaten, TermineUndTicketsMitBemerkungen)
{
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Terminkalender")),
              QStringLiteral("5"));
    EXPECT_EQ(this->wert(QStringLiteral("select Notiz from Terminkalender where Termintext = ?"),
                         {QStringLiteral("Rückruf wegen Angebot")}),
              QStringLiteral("Fahrrad 'Stadtflitzer'"));
    const auto stand = this->zeilen(
        QStringLiteral("select STATUS, count(*) from tickets group by STATUS order by STATUS"));
    ASSERT_EQ(stand.size(), 3);
    EXPECT_EQ(stand[0][1].toInt(), 3);
    EXPECT_EQ(stand[1][0].toInt(), 3);
    EXPECT_EQ(stand[2][0].toInt(), 4);
    const auto bemerkungen = this->zeilen(
        QStringLiteral(
            "select b.Ticket_Text_Nummer, t.Ansprechpartner from tickets t, ticket_Bemerkungen b "
            "where b.Ticket_ID = t.ID and t.Betreff = ? order by b.Ticket_Text_Nummer"),
        {QStringLiteral("Kassenbon druckt keine Umlaute")});
    ASSERT_EQ(bemerkungen.size(), 3);
    EXPECT_EQ(bemerkungen[2][0].toInt(), 3);
    EXPECT_EQ(bemerkungen[0][1].toString(), QStringLiteral("Frau Krümel"));
    EXPECT_EQ(
        this->wert(QStringLiteral("select count(*) from Kunden_Ansprechpartner where Name = ?"),
                   {QStringLiteral("Claude D'Angelo")}),
        QStringLiteral("1"));
}

// A freshly made demo shop keeps its books, judged by the books' own rules: every line by the
// line rule, every sale's VAT per rate from the rate's total, every sale with its payment kind,
// numbers once, the cash of every cash sale received and nothing else, the store rows adding up.
TYPED_TEST(Demodaten, DieBuecherStimmen)
{
    const QByteArray vorher = qgetenv("VEXA_PROGRAMMORDNER");
    qputenv("VEXA_PROGRAMMORDNER", this->ordner_.toLocal8Bit());
    {
        const Datenbankwerte zurueck;
        Programm_Bezeichnungen::datenbankwerte_setzen();
        // The demo's shops sell without "MwSt auf Gesamtpreis".
        const auto gesamtpreis = [](int) {
            return false;
        };
        QStringList befunde;
        for (const QVector<geschaeftstag::Befund> &b :
             {buecher::zeilenregel(gesamtpreis), buecher::mwst_je_satz(), buecher::zahlungsarten(),
              buecher::nummern()})
            for (const geschaeftstag::Befund &f : b)
                befunde << f.text;
        befunde << testhilfe::lagersummen_abweichungen();
        EXPECT_TRUE(befunde.isEmpty()) << befunde.join(u'\n').toStdString();
        for (const QString &name : {kuehn, berger}) {
            const int m = this->firma(name);
            QMap<qint64, qint64> bar;
            for (const auto &z : this->zeilen(
                     QStringLiteral("SELECT r.Rechnung_Nr, SUM(v.VK_GESAMT) FROM Rechnung r, "
                                    "Verkauf v WHERE r.Mandant_ID = ? AND r.Zahlung_Art = 'BAR' "
                                    "AND r.Zahlung_Status = 'GEBUCHT' AND v.Mandant_ID = "
                                    "r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr GROUP BY "
                                    "r.Rechnung_Nr"),
                     {m}))
                bar[z[0].toLongLong()] = text::Currency::fromVariant(z[1]).value().tenThousandths();
            EXPECT_EQ(buecher::bareingaenge(m), bar) << name.toStdString();
        }
    }
    qputenv("VEXA_PROGRAMMORDNER", vorher);
}

// The first shop's DTAUS file can be made from fresh demo data: every German account passes
// its bank's check, the open transfers pass the file's checks.
TYPED_TEST(Demodaten, DtaDateiAusFrischenDaten)
{
    for (const auto &z : this->zeilen(QStringLiteral("select Name, BLZ, KTO from Mandanten"))) {
        if (z[1].toString().size() != 8)
            continue; // an Austrian bank code: no German check method
        EXPECT_EQ(bankverzeichnis::konto_pruefen(z[1].toString(), z[2].toString()),
                  bankverzeichnis::Konto::passt)
            << z[0].toString().toStdString();
    }
    const QByteArray vorher = qgetenv("VEXA_PROGRAMMORDNER");
    qputenv("VEXA_PROGRAMMORDNER", this->ordner_.toLocal8Bit());
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    const int mandant = Hauptfenster::AKT_MANDANT_ID;
    {
        const Datenbankwerte zurueck;
        Programm_Bezeichnungen::datenbankwerte_setzen();
        Hauptfenster::Global_Arbeitspfad = this->tmp_.path();
        Hauptfenster::AKT_MANDANT_ID = this->firma(kuehn);
        namespace dta = ueberweisung_DTA_erstellen;
        dta::Ergebnis e;
        const std::optional<dta::Vorbereitung> v = dta::vorbereiten(QDate(2026, 12, 1), e);
        ASSERT_TRUE(v) << e.meldung.toStdString();
        // The two without due date go at once; the one due on 30.12.2026 waits.
        EXPECT_EQ(v->ids.size(), 2);
        QFile datei(v->temp_datei);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        // No execution date in the A record: the bank executes at once.
        EXPECT_EQ(datei.readAll().mid(95, 8), QByteArray(8, ' '));
        datei.remove();
    }
    Hauptfenster::Global_Arbeitspfad = arbeitspfad;
    Hauptfenster::AKT_MANDANT_ID = mandant;
    qputenv("VEXA_PROGRAMMORDNER", vorher);
}

// Demo texts must fit their columns as an input box of the program would take them.
TEST(DemodatenSpalten, TexteMuessenInIhreSpaltePassen)
{
    struct Fall
    {
        const char *spalte;
        int laenge;
        bool passt;
    };
    const Fall faelle[] = {
        {"PLZ", 15, true},          {"PLZ", 16, false},      {"Mandant_Info1", 5000, true},
        {"Postleitzahl", 1, false}, {"Mandant_NR", 9, true}, {"Mandant_NR", 10, false},
    };
    for (const Fall &f : faelle) {
        bool angenommen = true;
        try {
            demodaten::spalte_pruefen(pruef_DB_Mandanten::tabellen(), QStringLiteral("Mandanten"),
                                      QLatin1String(f.spalte), QString(f.laenge, u'9'));
        } catch (const demodaten::Demofehler &) {
            angenommen = false;
        }
        EXPECT_EQ(angenommen, f.passt) << f.spalte << " " << f.laenge;
    }
}

} // namespace
