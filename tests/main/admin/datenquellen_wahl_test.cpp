#include "main/admin/Datenquellen_Wahl.h"
#include "main/admin/datenbank_anlegen.h"
#include "main/core/datenbank.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/admin/servereintrag.h"
#include "tests/main/admin/temp_benutzerordner.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder and a home folder of the test's own; the program-wide values the wizard
// changes are restored afterwards.
class DatenquellenWahl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Public::DB_Passwort_MDB.clear();
        Public::Fehlermeldung_aus = true;
    }
    void TearDown() override
    {
        // A window left open keeps its choices: the next test's window would be this one, not
        // one loaded from that test's config.ini.
        if (forms::isInstanceLoaded<Datenquellen_Wahl>())
            forms::instance<Datenquellen_Wahl>()->Unload();
        ado::pool::releaseIdle();
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_Server = server_;
        Public::DB_Passwort_MDB = passwort_;
        Public::Fehlermeldung_aus = meldungAus_;
        Datenquellen_Wahl::verbindungstest() = Public::server_pruefen;
    }

    // For tests of what Save stores: the server counts as reachable.
    static void server_gilt_als_erreichbar()
    {
        Datenquellen_Wahl::verbindungstest() = [](const Public::Serverzugang &) {
            return Public::Serverpruefung {};
        };
    }

    // The note on joining a database without the key file for stored passwords.
    QString schluessel_hinweis() const
    {
        return QStringLiteral("Wird diese Datenbank schon an einem anderen Arbeitsplatz "
                              "verwendet, kopieren Sie von dort die Schlüsseldatei "
                              "geheimschluessel.key nach %1. Ohne sie können an diesem "
                              "Arbeitsplatz gespeicherte Kennwörter (z.B. der E-Mail Konten) "
                              "weder gelesen noch gespeichert werden.")
            .arg(programm_.datei(QStringLiteral("geheimschluessel.key")));
    }

    // The note on joining a database others work on: the settings each workstation keeps for
    // itself, stock keeping first, by the words the settings window shows them with.
    static QString einstellungen_hinweis()
    {
        return QStringLiteral(
            "Diese Datenbank wird schon verwendet. Einige Einstellungen gelten nur für den "
            "Arbeitsplatz, an dem sie gesetzt werden: bitte stellen Sie sie hier in der "
            "Konfiguration so ein wie an den anderen Arbeitsplätzen, vor allem\r"
            "- \"Bestandspflege Kasse aktiv\" und \"Bestandspflege Lagerverkauf aktiv\" "
            "(ohne sie verkauft dieser Arbeitsplatz, ohne den Lagerbestand zu buchen),\r"
            "- \"Bestandkontrolle Kasse aktiv\" und \"Bestandkontrolle Lagerverkauf "
            "aktiv\",\r"
            "- \"Bestandsveränderungen ... nicht protokollieren\" (Kasse und "
            "Lagerverkauf),\r"
            "- \"MwSt. u. Brutto Gesamtsumme ... erst auf den Gesamtnettopreis aller "
            "Artikel\" (Kasse und Lagerverkauf),\r"
            "- \"Artikel Pfand/Mehrkosten während Verkauf berücksichtigen\" (Kasse und "
            "Lagerverkauf).");
    }

    // The note when Save sealed the password with a key file it made, for a database that
    // knows none yet.
    QString neuer_schluessel_hinweis() const
    {
        return QStringLiteral("Das Datenbankkennwort wurde mit der neuen Schlüsseldatei %1 "
                              "verschlüsselt gespeichert. Jeder weitere Arbeitsplatz dieser "
                              "Datenbank braucht eine Kopie dieser Datei, bevor dort der "
                              "Datenquellen-Assistent gespeichert wird.")
            .arg(programm_.datei(QStringLiteral("geheimschluessel.key")));
    }

    static QString lesen(const QString &sektion, const QString &schluessel)
    {
        return ini::readString(ini::configPath(), sektion, schluessel);
    }
    static void schreiben(const QString &sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(ini::writeString(ini::configPath(), sektion, schluessel, wert));
    }
    // The revision stored in an Access-kind file.
    static QString revision(const QString &datei)
    {
        const QString anbindung = Public::DB_Anbindung;
        const QString pfad = Public::DB_Pfad;
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = datei;
        const QString wert =
            Public::Datenbank_Abfrage(QStringLiteral("Select DB_Version from Datenbank_Version"));
        Public::DB_Anbindung = anbindung;
        Public::DB_Pfad = pfad;
        return wert;
    }

    QString gemeinsam() const { return QDir::cleanPath(datenquellen::gemeinsamer_ordner()); }

    TempBenutzerordner benutzer_;
    TempProgrammordner programm_;
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    QString server_ = Public::DB_Server;
    QString passwort_ = Public::DB_Passwort_MDB;
    bool meldungAus_ = Public::Fehlermeldung_aus;
};

TEST_F(DatenquellenWahl, ErsterStartLegtDatenbankImGemeinsamenOrdnerAnUndSchreibtOrte)
{
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    const QString datei = datenquellen::standard_datenbank();
    EXPECT_EQ(datei, benutzer_.dokumente() + QStringLiteral("/Korvalis Vexa Kontor/daten001.mdb"));
    EXPECT_EQ(fenster->Datenbank_pfad->text(), datei);
    EXPECT_EQ(fenster->db_wahl(), 0);
    EXPECT_EQ(fenster->arbeitspfad_wahl(), 0);
    EXPECT_EQ(fenster->txt_DBSQL_Driver->text(), QStringLiteral("MySQL ODBC 5.1 Driver"));
    // No kind stored yet: the file database is offered, with its panel.
    EXPECT_FALSE(fenster->Option_Anbindung(1)->isChecked());
    EXPECT_TRUE(fenster->Option_Anbindung(3)->isChecked());
    EXPECT_TRUE(fenster->pic_sql->isHidden());
    EXPECT_FALSE(fenster->Picture_mdb->isHidden());

    // Closed by the close box: the places are stored, the kind and MySQL keys are not.
    ASSERT_TRUE(fenster->Unload(forms::vbFormControlMenu));

    EXPECT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(revision(datei), QStringLiteral("16"));
    EXPECT_EQ(Public::DB_Pfad, datei);
    const QString PE = QStringLiteral("Programmeinstellungen");
    EXPECT_EQ(lesen(PE, QStringLiteral("DB_PFAD_APP")), QStringLiteral("0"));
    EXPECT_EQ(lesen(PE, QStringLiteral("DB_PFAD")), datei);
    EXPECT_EQ(lesen(PE, QStringLiteral("Option_DB_Pfad_Auswahl")), QStringLiteral("0"));
    EXPECT_EQ(lesen(PE, QStringLiteral("Arbeitspfad")), gemeinsam());
    EXPECT_EQ(lesen(PE, QStringLiteral("Option_Arbeitspfad_Auswahl")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(gemeinsam() + QStringLiteral("/data")).isDir());
    EXPECT_TRUE(
        lesen(QStringLiteral("Einstellungen"), QStringLiteral("Option_Anbindung")).isEmpty());
    EXPECT_TRUE(lesen(QStringLiteral("Einstellungen"), QStringLiteral("txt_server")).isEmpty());
}

// The new file gets its settings tables even while the program is set to the MySQL kind (the
// server here does not exist).
TEST_F(DatenquellenWahl, SpeichernMitProgrammordnerLegtDateiDortAnAuchBeiMysqlArt)
{
    Public::DB_Anbindung = QStringLiteral("SQL");
    Public::DB_Server = QStringLiteral("kein-server.invalid");
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_DB_Pfad(1)->setChecked(true);
    const QString datei = programm_.datei(QStringLiteral("daten001.mdb"));
    EXPECT_EQ(fenster->Datenbank_pfad->text(), datei);
    EXPECT_TRUE(fenster->Datenbank_pfad->isReadOnly());
    EXPECT_TRUE(fenster->Hinweis1->text().startsWith(QStringLiteral("Bitte beachten")));
    fenster->Option_Anbindung(3)->setChecked(true);
    fenster->txt_server->setText(QStringLiteral("db1"));
    fenster->txt_DBSQL_Driver->setText(QStringLiteral("MariaDB"));

    fenster->cmd_SPEICHERN->click();

    EXPECT_TRUE(fenster->isUnloaded());
    EXPECT_EQ(revision(datei), QStringLiteral("16"));
    const QString EI = QStringLiteral("Einstellungen");
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("MDB"));
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_server")), QStringLiteral("db1"));
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_DBSQL_Driver")), QStringLiteral("MariaDB"));
    EXPECT_EQ(
        lesen(QStringLiteral("Programmeinstellungen"), QStringLiteral("Option_DB_Pfad_Auswahl")),
        QStringLiteral("1"));
}

TEST_F(DatenquellenWahl, GespeicherteWerteWerdenGezeigtUndArbeitspfadOhneSchraegstrichGespeichert)
{
    const QString PE = QStringLiteral("Programmeinstellungen");
    const QString datei = programm_.datei(QStringLiteral("anders.mdb"));
    schreiben(PE, QStringLiteral("DB_PFAD"), datei);
    schreiben(PE, QStringLiteral("Option_DB_Pfad_Auswahl"), QStringLiteral("2"));
    schreiben(PE, QStringLiteral("Option_Arbeitspfad_Auswahl"), QStringLiteral("2"));
    schreiben(PE, QStringLiteral("Arbeitspfad"), programm_.datei(QStringLiteral("werk/")));
    schreiben(QStringLiteral("Einstellungen"), QStringLiteral("Option_Anbindung"),
              QStringLiteral("sql"));

    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    EXPECT_EQ(fenster->Datenbank_pfad->text(), datei);
    EXPECT_EQ(fenster->db_wahl(), 2);
    EXPECT_TRUE(fenster->Option_Anbindung(1)->isChecked()); // lower case counts here
    ASSERT_TRUE(fenster->Unload());

    EXPECT_EQ(revision(datei), QStringLiteral("16"));
    EXPECT_EQ(lesen(PE, QStringLiteral("Arbeitspfad")), programm_.datei(QStringLiteral("werk")));
    EXPECT_TRUE(QFileInfo(programm_.datei(QStringLiteral("werk/data"))).isDir());
}

TEST_F(DatenquellenWahl, VorhandeneDateiBleibtUnveraendert)
{
    const QString datei = programm_.datei(QStringLiteral("vorhanden.mdb"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    Public::DB_Pfad = QStringLiteral("/bisher.mdb");
    EXPECT_EQ(datenquellen::datenbank_anlegen(datei).anlage, datenquellen::Anlage::Vorhanden);
    EXPECT_EQ(Public::DB_Pfad, QStringLiteral("/bisher.mdb"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
}

TEST_F(DatenquellenWahl, OrdnerFehltZeigtFehlerUndSpeichertPfadTrotzdem)
{
    const QString datei = programm_.datei(QStringLiteral("fehlt/daten001.mdb"));
    schreiben(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"), datei);
    schreiben(QStringLiteral("Programmeinstellungen"), QStringLiteral("Option_DB_Pfad_Auswahl"),
              QStringLiteral("2"));
    Public::DB_Pfad = QStringLiteral("/bisher.mdb");

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Der Versuch eine neue Datenbank aus der Vorlage zu "
                                         "erstellen scheiterte!\n\nBitte installieren Sie das "
                                         "Programm erneut bzw. wenden sich an den Hersteller."),
                          forms::vbOK, QStringLiteral("Fehler"));
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    ASSERT_TRUE(fenster->Unload());

    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(Public::DB_Pfad, QStringLiteral("/bisher.mdb"));
    EXPECT_EQ(lesen(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD")), datei);
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
}

// Saved at a first start without touching anything: the file database is the stored kind.
TEST_F(DatenquellenWahl, ErsterStartSpeichertDieDateiDatenbankAlsArt)
{
    forms::ScriptedDialogs dialoge;
    forms::instance<Datenquellen_Wahl>()->cmd_SPEICHERN->click();
    EXPECT_EQ(lesen(QStringLiteral("Einstellungen"), QStringLiteral("Option_Anbindung")),
              QStringLiteral("MDB"));
}

// The place choices and hints say what holds here: no Windows versions or drive letters.
TEST_F(DatenquellenWahl, OrtsTexteNennenKeineWindowsOrdner)
{
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    EXPECT_EQ(fenster->Label(4)->text(),
              QStringLiteral("Im Programm Ordner dieser Anwendung (nicht empfohlen, da dort meist "
                             "nur Administratoren schreiben dürfen und die Verzeichnisrechte "
                             "allen Nutzern manuell gegeben werden müssen)"));
    fenster->Option_DB_Pfad(1)->setChecked(true);
    fenster->Option_Arbeitspfad(1)->setChecked(true);
    const QString rest =
        QStringLiteral(" ausreichend Verzeichnisrechte für Benutzer vorhanden sein müssen! "
                       "Diese müssen ggf. manuell vergeben werden. Besser ist als "
                       "Verzeichnis für Benutzerdaten ein anders Verzeichnis in ")
        + datenquellen::gemeinsamer_ordner() + QStringLiteral(" zu verwenden.");
    EXPECT_EQ(fenster->Hinweis1->text(),
              QStringLiteral("Bitte beachten, dass zur Verwendung des Datenbank Pfad im "
                             "Progammordner ")
                  + ini::programFolder() + rest);
    EXPECT_EQ(fenster->Hinweis2->text(),
              QStringLiteral("Bitte beachten, dass zur Verwendung des Arbeitsverzeichnis im "
                             "Progammordner ")
                  + ini::programFolder() + rest);
    for (const QLabel *beschriftung : fenster->findChildren<QLabel *>()) {
        SCOPED_TRACE(beschriftung->text().toStdString());
        EXPECT_FALSE(beschriftung->text().contains(QLatin1String("Windows")));
        EXPECT_FALSE(beschriftung->text().contains(QLatin1String("C:")));
    }
}

// With the MySQL kind the data live on the server: the wizard makes no file of the embedded
// kind, neither when MySQL is chosen and saved nor when a MySQL installation closes the window.
TEST_F(DatenquellenWahl, MysqlArtLegtKeineDateiAn)
{
    server_gilt_als_erreichbar();
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_Anbindung(1)->setChecked(true);
    EXPECT_FALSE(fenster->pic_sql->isHidden());
    EXPECT_TRUE(fenster->Picture_mdb->isHidden());
    fenster->txt_server->setText(QStringLiteral("db.laden.local"));
    fenster->txt_tabelle->setText(QStringLiteral("laden"));
    // Joining a database others may use: their key file must be copied here.
    dialoge.expectMessage(schluessel_hinweis(), forms::vbOK, QStringLiteral("Datenbankverbindung"));
    fenster->cmd_SPEICHERN->click();
    ASSERT_TRUE(fenster->isUnloaded());
    EXPECT_TRUE(dialoge.verify());

    const QString EI = QStringLiteral("Einstellungen");
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));
    // The place of an embedded file is stored all the same, so the log-in does not ask again.
    EXPECT_EQ(lesen(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD")),
              datenquellen::standard_datenbank());
    EXPECT_EQ(TempBenutzerordner::mdb_dateien(benutzer_.pfad()), QStringList());
    EXPECT_EQ(TempBenutzerordner::mdb_dateien(programm_.pfad()), QStringList());

    ASSERT_TRUE(forms::instance<Datenquellen_Wahl>()->Unload(forms::vbFormControlMenu));
    EXPECT_EQ(TempBenutzerordner::mdb_dateien(benutzer_.pfad()), QStringList());
    EXPECT_EQ(Public::DB_Pfad, pfad_);
}

// The MySQL page says what the server needs; there is no ODBC driver to name or install. The
// driver setting of an older config.ini is kept as it was.
TEST_F(DatenquellenWahl, MysqlSeiteNenntDieServerEinstellungenOhneTreiber)
{
    server_gilt_als_erreichbar();
    schreiben(QStringLiteral("Einstellungen"), QStringLiteral("txt_DBSQL_Driver"),
              QStringLiteral("MySQL ODBC 3.51 Driver"));
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_Anbindung(1)->setChecked(true);

    EXPECT_EQ(fenster->Label2->text(),
              QStringLiteral("Der Server (MariaDB oder MySQL) muss mit der Einstellung "
                             "lower_case_table_names=1 laufen, die Datenbank muss den Zeichensatz "
                             "utf8mb4 verwenden. Einen anderen Port geben Sie mit dem Server an, "
                             "z.B. 192.168.0.10:3307."));
    EXPECT_EQ(fenster->findChild<QPushButton *>(QStringLiteral("cmd_inst_sql_driver")), nullptr);
    EXPECT_TRUE(fenster->txt_DBSQL_Driver->isHidden());
    for (const QLabel *beschriftung : fenster->pic_sql->findChildren<QLabel *>()) {
        SCOPED_TRACE(beschriftung->text().toStdString());
        EXPECT_FALSE(beschriftung->text().contains(QLatin1String("Treiber")));
        EXPECT_FALSE(beschriftung->text().contains(QLatin1String("Entwicklungsphase")));
        // Within its box and within the panel.
        if (beschriftung->wordWrap())
            EXPECT_LE(beschriftung->heightForWidth(beschriftung->width()), beschriftung->height());
        else
            EXPECT_LE(beschriftung->sizeHint().width(), beschriftung->width());
        EXPECT_TRUE(fenster->pic_sql->rect().contains(beschriftung->geometry()));
    }
    const QRadioButton *mysql = fenster->Option_Anbindung(1);
    EXPECT_LE(mysql->sizeHint().width(), mysql->width());

    dialoge.expectMessage(schluessel_hinweis());
    fenster->cmd_SPEICHERN->click();
    EXPECT_EQ(lesen(QStringLiteral("Einstellungen"), QStringLiteral("txt_DBSQL_Driver")),
              QStringLiteral("MySQL ODBC 3.51 Driver"));
}

// The database password never stands in config.ini in clear: Save keeps it through the key file
// beside it; a clear value of an older version is shown and used, and encrypted at the next Save.
// Without the key file the stored value cannot be shown; a password typed anew replaces it.
TEST_F(DatenquellenWahl, DatenbankpasswortNurVerschluesseltGespeichert)
{
    server_gilt_als_erreichbar();
    const QString EI = QStringLiteral("Einstellungen");
    const QString schluessel = programm_.datei(QStringLiteral("geheimschluessel.key"));
    const auto datei_text = [] {
        QFile f(ini::configPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    const auto gespeichert = [&] {
        return Public::datenbankpasswort_speicher().lesen(
            lesen(EI, QStringLiteral("txt_passwort")));
    };
    schreiben(EI, QStringLiteral("txt_passwort"), QStringLiteral("alt-Kl4r"));
    schreiben(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));

    // Save with the old clear value as it was shown.
    {
        forms::ScriptedDialogs dialoge;
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        EXPECT_EQ(fenster->txt_passwort->text(), QStringLiteral("alt-Kl4r"));
        dialoge.expectMessage(neuer_schluessel_hinweis());
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_FALSE(datei_text().contains(QLatin1String("alt-Kl4r")));
    EXPECT_TRUE(QFileInfo::exists(schluessel));
    EXPECT_EQ(gespeichert().zustand, Public::Geheimnis::Zustand::Entschluesselt);
    EXPECT_EQ(gespeichert().text, QStringLiteral("alt-Kl4r"));

    // Shown as read back; a new password replaces it, again not in clear.
    {
        forms::ScriptedDialogs dialoge;
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        EXPECT_EQ(fenster->txt_passwort->text(), QStringLiteral("alt-Kl4r"));
        fenster->txt_passwort->setText(QStringLiteral("neu-G3heim"));
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_FALSE(datei_text().contains(QLatin1String("neu-G3heim")));
    EXPECT_EQ(gespeichert().text, QStringLiteral("neu-G3heim"));

    // Without the key file: the message, an empty box; Save with it empty keeps the value.
    const QString verschluesselt = lesen(EI, QStringLiteral("txt_passwort"));
    ASSERT_TRUE(QFile::remove(schluessel));
    const QString fehlt =
        QStringLiteral("Das gespeicherte Kennwort für den Datenbankserver kann an diesem "
                       "Arbeitsplatz nicht gelesen werden: die Schlüsseldatei %1 fehlt. Bitte "
                       "geben Sie das Kennwort des Datenbankbenutzers im Datenquellen-Assistenten "
                       "neu ein und speichern Sie.")
            .arg(schluessel);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(fehlt, forms::vbOK, QStringLiteral("Datenbankverbindung"));
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        EXPECT_EQ(fenster->txt_passwort->text(), QString());
        dialoge.expectMessage(schluessel_hinweis());
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_passwort")), verschluesselt);
    EXPECT_FALSE(QFileInfo::exists(schluessel));

    // Typed anew, it is stored with a new key file.
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(fehlt, forms::vbOK, QStringLiteral("Datenbankverbindung"));
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        fenster->txt_passwort->setText(QStringLiteral("dritt-Pw"));
        dialoge.expectMessage(neuer_schluessel_hinweis());
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_FALSE(datei_text().contains(QLatin1String("dritt-Pw")));
    EXPECT_EQ(gespeichert().text, QStringLiteral("dritt-Pw"));
}

// "host:port" in the server box: Save keeps the port as a setting of its own beside the server,
// the next opening shows both together again; a stored socket stays as it is.
struct Serverfall
{
    const char *eingabe;
    const char *server;
    const char *port;
    const char *gezeigt;
};

void PrintTo(const Serverfall &f, std::ostream *os)
{
    *os << "<" << f.eingabe << ">";
}

class DatenquellenWahlServer : public DatenquellenWahl,
                               public ::testing::WithParamInterface<Serverfall>
{
};

TEST_P(DatenquellenWahlServer, PortStehtNebenDemServer)
{
    server_gilt_als_erreichbar();
    const Serverfall fall = GetParam();
    const QString EI = QStringLiteral("Einstellungen");
    schreiben(EI, QStringLiteral("txt_port"), QStringLiteral("3399"));
    schreiben(EI, QStringLiteral("txt_socket"), QStringLiteral("/run/mysqld/mysqld.sock"));
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_Anbindung(1)->setChecked(true);
    fenster->txt_server->setText(QString::fromUtf8(fall.eingabe));
    dialoge.expectMessage(schluessel_hinweis());
    fenster->cmd_SPEICHERN->click();

    EXPECT_EQ(lesen(EI, QStringLiteral("txt_server")), QString::fromUtf8(fall.server));
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_port")), QString::fromUtf8(fall.port));
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_socket")), QStringLiteral("/run/mysqld/mysqld.sock"));

    auto *wieder = forms::instance<Datenquellen_Wahl>();
    EXPECT_EQ(wieder->txt_server->text(), QString::fromUtf8(fall.gezeigt));
    ASSERT_TRUE(wieder->Unload(forms::vbFormControlMenu));
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, DatenquellenWahlServer,
    ::testing::Values(Serverfall {"db.laden.local:3307", "db.laden.local", "3307",
                                  "db.laden.local:3307"},
                      Serverfall {"db.laden.local", "db.laden.local", "", "db.laden.local"},
                      Serverfall {" 10.0.0.5:3310 ", "10.0.0.5", "3310", "10.0.0.5:3310"},
                      Serverfall {"[::1]:3307", "::1", "3307", "[::1]:3307"},
                      Serverfall {"[fe80::1]", "fe80::1", "", "fe80::1"},
                      Serverfall {"fe80::1", "fe80::1", "", "fe80::1"},
                      // An unreadable port stays in the server, where the connection names it.
                      Serverfall {"db:0", "db:0", "", "db:0"},
                      Serverfall {"db:65536", "db:65536", "", "db:65536"},
                      Serverfall {"db:drei", "db:drei", "", "db:drei"},
                      Serverfall {"", "", "", ""}));

// Save tries the typed values on the server first: a refused password or an unreachable port
// gets its German message and nothing is stored; a missing database is created after the
// question, then the values are stored.
TEST_F(DatenquellenWahl, SpeichernPrueftDenServerVorher)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase db;
    const ado::odbc::ConnectParams p = db.params();
    const QString ort = p.server + u':' + QString::number(p.port);
    const QString EI = QStringLiteral("Einstellungen");
    const QString titel = QStringLiteral("Datenbankverbindung");

    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_Anbindung(1)->setChecked(true);
    fenster->txt_server->setText(ort);
    fenster->txt_user->setText(p.user);
    fenster->txt_passwort->setText(QStringLiteral("geheim-falsch"));
    fenster->txt_tabelle->setText(p.database);
    dialoge.expectMessage(QStringLiteral("Der Datenbankserver \"") + ort
                              + QStringLiteral("\" hat die Anmeldung des Benutzers \"") + p.user
                              + QStringLiteral("\" abgewiesen. Bitte prüfen Sie Benutzername "
                                               "und Passwort."),
                          forms::vbOK, titel);
    fenster->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(fenster->isUnloaded());
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_passwort")), QString());
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QString());

    const QString neu = p.database + QStringLiteral("_laden");
    fenster->txt_passwort->setText(p.password);
    fenster->txt_tabelle->setText(neu);
    dialoge.expectMessage(QStringLiteral("Die Datenbank \"") + neu
                              + QStringLiteral("\" gibt es auf dem Server \"") + ort
                              + QStringLiteral("\" nicht, oder der Benutzer \"") + p.user
                              + QStringLiteral("\" darf sie nicht öffnen.\r\rSoll die Datenbank "
                                               "jetzt angelegt werden?"),
                          forms::vbYes, titel);
    dialoge.expectMessage(QStringLiteral("Die Datenbank \"") + neu
                              + QStringLiteral("\" wurde angelegt."),
                          forms::vbOK, titel);
    fenster->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_tabelle")), neu);
    EXPECT_EQ(
        Public::datenbankpasswort_speicher().lesen(lesen(EI, QStringLiteral("txt_passwort"))).text,
        p.password);
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));
    ado::odbc::open(p)->execute(QStringLiteral("DROP DATABASE `%1`").arg(neu), {}, nullptr);
}

// Joining a database whose key was made at another workstation ("kasse1"): the password is
// sealed only with that key. Without it, or with a key file of another database, Save refuses,
// names that workstation and where the file goes, and stores nothing and makes no key; with the
// shop's key file copied, the password is sealed with it (readable after the copy, as it is
// the same file) and the note names the settings each workstation sets for itself.
TEST_F(DatenquellenWahl, BeitrittVerschluesseltNurMitDemSchluesselDerDatenbank)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase db;
    const ado::odbc::ConnectParams p = db.params();
    QTemporaryDir laden;
    ASSERT_TRUE(laden.isValid());
    const QString laden_schluessel = laden.filePath(QStringLiteral("geheimschluessel.key"));
    // The shop's key, made at its first workstation.
    ASSERT_FALSE(
        Public::Geheimnisspeicher(laden_schluessel).verschluesseln(QStringLiteral("x")).isEmpty());
    const auto verbindung = ado::odbc::open(p);
    verbindung->execute(QStringLiteral("CREATE TABLE Geheimschluessel (ID INT AUTO_INCREMENT "
                                       "PRIMARY KEY, Nummer INT, Fingerabdruck VARCHAR(64), "
                                       "Arbeitsplatz VARCHAR(50))"),
                        {}, nullptr);
    verbindung->execute(QStringLiteral("INSERT INTO Geheimschluessel (Nummer, Fingerabdruck, "
                                       "Arbeitsplatz) VALUES (1, ?, 'kasse1')"),
                        {Public::schluessel_fingerabdruck(laden_schluessel)}, nullptr);
    verbindung->execute(
        QStringLiteral("CREATE TABLE Mandanten (ID INT PRIMARY KEY, Name VARCHAR(50))"), {},
        nullptr);
    verbindung->execute(QStringLiteral("INSERT INTO Mandanten VALUES (1, 'Papeterie Huber')"), {},
                        nullptr);

    const QString EI = QStringLiteral("Einstellungen");
    const QString titel = QStringLiteral("Datenbankverbindung");
    const QString hier = programm_.datei(QStringLiteral("geheimschluessel.key"));
    const QString kopieren =
        QStringLiteral(" Bitte kopieren Sie zuerst vom Arbeitsplatz \"kasse1\" die "
                       "Schlüsseldatei geheimschluessel.key nach %1 und speichern Sie dann noch "
                       "einmal: das Datenbankkennwort wird mit ihr verschlüsselt gespeichert. Es "
                       "wurde nichts gespeichert.")
            .arg(hier);
    forms::ScriptedDialogs dialoge;
    auto *fenster = forms::instance<Datenquellen_Wahl>();
    fenster->Option_Anbindung(1)->setChecked(true);
    fenster->txt_server->setText(p.server + u':' + QString::number(p.port));
    fenster->txt_user->setText(p.user);
    fenster->txt_passwort->setText(p.password);
    fenster->txt_tabelle->setText(p.database);

    dialoge.expectMessage(QStringLiteral("Diese Datenbank wird schon verwendet, und an diesem "
                                         "Arbeitsplatz fehlt ihre Schlüsseldatei %1.")
                                  .arg(hier)
                              + kopieren,
                          forms::vbOK, titel);
    fenster->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(fenster->isUnloaded());
    EXPECT_FALSE(QFileInfo::exists(hier));
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_passwort")), QString());
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QString());

    // A key file of another database is no better.
    ASSERT_FALSE(Public::Geheimnisspeicher(hier).verschluesseln(QStringLiteral("y")).isEmpty());
    dialoge.expectMessage(QStringLiteral("Diese Datenbank wird schon verwendet, und die "
                                         "Schlüsseldatei %1 dieses Arbeitsplatzes gehört nicht "
                                         "zu ihr.")
                                  .arg(hier)
                              + kopieren,
                          forms::vbOK, titel);
    fenster->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(fenster->isUnloaded());
    EXPECT_EQ(lesen(EI, QStringLiteral("txt_passwort")), QString());

    ASSERT_TRUE(QFile::remove(hier));
    ASSERT_TRUE(QFile::copy(laden_schluessel, hier));
    dialoge.expectMessage(einstellungen_hinweis(), forms::vbOK, titel);
    fenster->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(fenster->isUnloaded());
    const QString gespeichert = lesen(EI, QStringLiteral("txt_passwort"));
    EXPECT_TRUE(Public::ist_verschluesselt(gespeichert));
    EXPECT_EQ(Public::Geheimnisspeicher(laden_schluessel).lesen(gespeichert).text, p.password);
    EXPECT_EQ(Public::datenbankpasswort_lesen(gespeichert).text, p.password);
    EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));

    // Saved again on the same database: no note on joining.
    auto *wieder = forms::instance<Datenquellen_Wahl>();
    EXPECT_EQ(wieder->txt_passwort->text(), p.password);
    wieder->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(wieder->isUnloaded());
}

// The way back from the server to the file the move copied from: the file holds the state of
// the copy. While the server holds no booked row the file lacks, Save asks first, "Nein" keeps
// the server; once it holds sales newer than the copy, or a booked table the file lacks, Save
// refuses; a server that cannot be asked leaves the question.
TEST_F(DatenquellenWahl, RueckwegZurDateiNurOhneBuchungenSeitDemUmzug)
{
    VEXA_REQUIRE_MARIADB();
    testenv::MariaDbScratchDatabase db;
    const ado::odbc::ConnectParams p = db.params();
    const QString datei = programm_.datei(QStringLiteral("laden.mdb"));
    ado::jet::createDatabase(datei, QString());
    {
        ado::Connection v;
        Public::access_verbindung_oeffnen(v, datei);
        v.Execute(QStringLiteral("CREATE TABLE Verkauf (ID Integer, Summe Integer)"));
        for (int id = 1; id <= 3; ++id)
            v.Execute(QStringLiteral("INSERT INTO Verkauf (ID, Summe) VALUES (?, ?)"),
                      {id, id * 100});
    }
    const auto server = ado::odbc::open(p);
    server->execute(QStringLiteral("CREATE TABLE Verkauf (ID INT PRIMARY KEY, Summe INT)"), {},
                    nullptr);
    server->execute(QStringLiteral("INSERT INTO Verkauf VALUES (1, 100), (2, 200), (3, 300)"), {},
                    nullptr);
    server_eintragen(p);
    const QString EI = QStringLiteral("Einstellungen");
    const QString PE = QStringLiteral("Programmeinstellungen");
    schreiben(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
    schreiben(PE, QStringLiteral("DB_PFAD"), datei);
    schreiben(PE, QStringLiteral("Option_DB_Pfad_Auswahl"), QStringLiteral("2"));

    const QString titel = QStringLiteral("Zurück zur Access Datenbank");
    const QString ort = p.server + u':' + QString::number(p.port);
    const QString zurueck = QStringLiteral("Zurück zur Access Datenbank ") + datei
        + QStringLiteral(": sie enthält nur den Stand vor dem Umzug in die SQL Datenbank \"")
        + p.database + QStringLiteral("\". ");
    const QString verlust = QStringLiteral(
        "Verkäufe, Belege und Nummern, die seit dem Umzug auf dem SQL Server entstanden sind, "
        "fehlen in der Access Datenbank, und deren Nummernkreise würden dieselben Nummern noch "
        "einmal vergeben.");
    const QString frage = QStringLiteral(" Der Weg zurück ist nur für einen Umzug gedacht, mit "
                                         "dem noch nicht gearbeitet wurde.\r\rTrotzdem zur "
                                         "Access Datenbank wechseln?");
    const QString unveraendert = zurueck
        + QStringLiteral("Was seither auf dem SQL Server geändert wurde (Kunden, Artikel, "
                         "Einstellungen), fehlt in ihr.")
        + frage;
    const int frageknoepfe = forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2;
    const auto zur_datei = [](Datenquellen_Wahl *fenster) {
        fenster->Option_Anbindung(3)->setChecked(true);
        fenster->cmd_SPEICHERN->click();
    };

    forms::ScriptedDialogs dialoge;
    {
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        ASSERT_TRUE(fenster->Option_Anbindung(1)->isChecked());
        ASSERT_EQ(fenster->Datenbank_pfad->text(), datei);
        dialoge.expectMessage(unveraendert, forms::vbNo, titel);
        zur_datei(fenster);
        ASSERT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().back().style, frageknoepfe);
        EXPECT_FALSE(fenster->isUnloaded());
        EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));

        dialoge.expectMessage(unveraendert, forms::vbYes, titel);
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(fenster->isUnloaded());
        EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("MDB"));
    }

    // Sold on the server after the copy, and a Z closing there whose table the file lacks.
    schreiben(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
    server->execute(QStringLiteral("INSERT INTO Verkauf VALUES (4, 400)"), {}, nullptr);
    server->execute(QStringLiteral("CREATE TABLE ZBON1 (ID INT PRIMARY KEY, Summe INT)"), {},
                    nullptr);
    server->execute(QStringLiteral("INSERT INTO ZBON1 VALUES (1, 1000), (2, 2000)"), {}, nullptr);
    {
        auto *fenster = forms::instance<Datenquellen_Wahl>();
        dialoge.expectMessage(
            QStringLiteral("Zurück zur Access Datenbank ") + datei
                + QStringLiteral(" geht es nicht mehr: auf dem SQL Server \"") + ort
                + QStringLiteral("\" wurde in der Datenbank \"") + p.database
                + QStringLiteral(
                    "\" seit dem Umzug gebucht (neuere Datensätze: Verkaufspositionen: 1, "
                    "Z-Abschlüsse (Mandant 1): 2). Die Access Datenbank enthält nur den Stand vor "
                    "dem "
                    "Umzug; ")
                + verlust
                + QStringLiteral(" Es wurde nichts gespeichert: das Programm arbeitet weiter "
                                 "mit dem SQL Server."),
            forms::vbOK, titel);
        zur_datei(fenster);
        ASSERT_TRUE(dialoge.verify());
        EXPECT_FALSE(fenster->isUnloaded());
        EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));

        // A server that does not answer: nothing can be compared, the question says so.
        fenster->txt_server->setText(QStringLiteral("127.0.0.1:1"));
        dialoge.expectMessage(zurueck
                                  + QStringLiteral("Ob auf dem SQL Server \"127.0.0.1:1\" seither "
                                                   "gebucht wurde, kann nicht geprüft werden (er "
                                                   "ist nicht erreichbar, oder eine der "
                                                   "Datenbanken kann nicht gelesen werden). ")
                                  + verlust + frage,
                              forms::vbNo, titel);
        fenster->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_FALSE(fenster->isUnloaded());
        EXPECT_EQ(lesen(EI, QStringLiteral("Option_Anbindung")), QStringLiteral("SQL"));
    }
}

} // namespace
