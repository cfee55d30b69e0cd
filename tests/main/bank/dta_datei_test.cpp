/*
 * Tests the DTA transfer file on two levels. The DtaAufbau tests hand in-memory values to
 * dta_daten_aufbauen and compare the bytes with stored templates, or the refusal text with the
 * expected one. The DtaExport tests run per database kind: they insert transfers, let
 * dta_datei_erstellen run, and then judge its result, the STATUS column and the files in the
 * export folder together, because these three must agree after a success as well as after a
 * failure. Failures are provoked through execute and commit probes, a proxy in front of the
 * server, or a blocked folder; probes and port are put back before the outcome is read.
 */
#include "main/bank/dta_datei.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/verlustproxy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace dtadatei_test {

using namespace ueberweisung_DTA_erstellen;
using text::Currency;

// Fixed instead of today's date, so that the built bytes can be compared with stored files. The
// day is also close to the year's end: fifteen days later is 02.01.2027, which takes the date
// limits below across a change of year.
const QDate stichtag(2026, 12, 18);

// Uses EXPECT_TRUE because a fatal ASSERT cannot stand in a function that returns a value. If the
// template cannot be opened, the failure is recorded and an empty array comes back, so the
// comparison in the caller fails too.
QByteArray vorlage(const char *name)
{
    // The folder macro has to expand to a plain string literal, since it is joined with "/" at
    // compile time.
    QFile f(QStringLiteral(VEXA_BANK_VORLAGEN "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Takes the German notation with a decimal comma, unlike the helper ueberweisung further down,
// which takes a point. More than two decimals survive here: "12,345" is passed on with its half
// cent, which the rounding tests depend on.
std::optional<Currency> geld(const char *text)
{
    return Currency::fromGermanText(QString::fromUtf8(text));
}

// The same account, bank code and name as the Mandanten row that daten_anlegen inserts. The
// account number has nine digits on purpose: the file carries it as 0532013000, and the umlaut of
// the name appears there as "[".
Auftraggeber baeckerei()
{
    return {QStringLiteral("532013000"), QStringLiteral("37040044"),
            QStringLiteral("Bäckerei Sonne")};
}

// A transfer that passes the checks as it stands. Tests change one field of it, so a refusal can
// only come from that field. VZweck2 stays empty, which gives the record with a single purpose
// line.
Zahlung muessig()
{
    Zahlung z;
    z.ID = 1;
    z.Kto_Inhaber = QStringLiteral("Müßig");
    z.VZweck1 = QStringLiteral("Rechnung 4711");
    z.KTO = QStringLiteral("007");
    z.BLZ = QStringLiteral("50010517");
    z.Betrag = geld("12,5");
    return z;
}

QVector<Zahlung> drei_zahlungen()
{
    Zahlung a;
    a.ID = 1;
    a.Kto_Inhaber = QStringLiteral("Anna Beck");
    a.VZweck1 = QStringLiteral("Kunde 12");
    a.VZweck2 = QStringLiteral("Gutschrift 3/2024");
    a.KTO = QStringLiteral("1234567890");
    a.BLZ = QStringLiteral("10000000");
    a.Betrag = geld("999999999");
    Zahlung b;
    b.ID = 2;
    b.Kto_Inhaber = QStringLiteral("Elektro Meier und Soehne Handelsgesellschaft");
    b.VZweck2 = QStringLiteral("Rueckzahlung");
    b.KTO = QStringLiteral("12");
    b.BLZ = QStringLiteral("89999999");
    b.Betrag = geld("12,345");
    Zahlung c;
    c.ID = 3;
    // Kto_Inhaber is left unset for this one. The signs & . + % are accepted in a purpose line,
    // whereas ! and ; are refused in the table of wrong values.
    c.VZweck1 = QStringLiteral("Miete & Co. +50%");
    c.KTO = QStringLiteral("0000000001");
    c.BLZ = QStringLiteral("20050550");
    c.Betrag = geld("1");
    return {a, b, c};
}

// --- The records ------------------------------------------------------------------------------

TEST(DtaAufbau, EineZahlungMitEinemVerwendungszweckGleichtDerVorlage)
{
    // Check the error text as well as the bytes: a refused build returns empty data, and only the
    // text tells which value was refused.
    const Aufbau a = dta_daten_aufbauen(baeckerei(), {muessig()}, stichtag);
    EXPECT_EQ(a.fehler, QString());
    EXPECT_EQ(a.datei, vorlage("eine_zeile.dta"));
}

// Both purpose lines, only the second, an empty payee, a name past 27 characters, the largest
// amount, half a cent rounded up, and the E record's sums.
TEST(DtaAufbau, DreiZahlungenGleichenDerVorlage)
{
    const Aufbau a = dta_daten_aufbauen(baeckerei(), drei_zahlungen(), stichtag);
    EXPECT_EQ(a.fehler, QString());
    EXPECT_EQ(a.datei, vorlage("drei_zeilen.dta"));
}

// Amounts stored before the save took whole cents only: rounded as the window shows and
// prints them, half a cent away from zero.
TEST(DtaAufbau, CentWerdenWieImFensterGerundet)
{
    // The expected cents tell half-up rounding from rounding to the even digit: "12,345" is 1234.5
    // cents and must give 1235, where rounding to even would give 1234. "12,3449" is 1234.49 cents
    // and must stay at 1234, so rounding in two steps (first to 12,345, then to 12,35) would show
    // up.
    const struct
    {
        const char *betrag, *cent;
    } faelle[] = {{"12,5", "00000001250"},   {"12,345", "00000001235"},
                  {"12,355", "00000001236"}, {"12,3449", "00000001234"},
                  {"1", "00000000100"},      {"999999999", "99999999900"}};
    for (const auto &f : faelle) {
        Zahlung z = muessig();
        z.Betrag = geld(f.betrag);
        const Aufbau a = dta_daten_aufbauen(baeckerei(), {z}, stichtag);
        ASSERT_EQ(a.fehler, QString()) << f.betrag;
        // The A record takes the first 128 bytes, so this is offset 79 in the first C record: the
        // amount in cents, eleven digits with leading zeros.
        EXPECT_EQ(a.datei.mid(128 + 79, 11), QByteArray(f.cent)) << f.betrag;
    }
}

// One wrong value per case, with the exact message the user sees. Company fields lead to the texts
// that name the place to correct them, payment fields to the short ones.
TEST(DtaAufbau, FalscheWerteBrechenMitIhrerMeldungAb)
{
    const QString blz_firma = QStringLiteral(
        "BLZ-Auftraggeber ist falsch. Diese kann in der Mandantenverwaltung (Firmenstamm) in der "
        "Registrierkarte Kontodaten geändert werden.");
    const QString name_firma = QStringLiteral(
        "Name-Auftraggeber ist falsch. Dieser kann in der Mandantenverwaltung (Firmenstamm) in "
        "der Registrierkarte Kontodaten geändert werden.");
    const QString kto_firma = QStringLiteral(
        "Kontonummer-Auftraggeber ist falsch.  Diese kann in der Mandantenverwaltung "
        "(Firmenstamm) in der Registrierkarte Kontodaten geändert werden.");
    // A null meldung means that the text is set in the branch for that field. The rows mark the
    // limits: amounts from 1 to 999999999 Euro pass, so 0,50 and 999999999,01 do not; an account
    // number has at most ten digits and is not all zeros; a bank code is taken untrimmed. "Café
    // Rose" is reported with É because the check sees the upper-case text, and the emoji must be
    // reported whole although it takes two UTF-16 units.
    const struct
    {
        const char *feld, *wert, *meldung;
    } faelle[] = {
        {"firma_blz", "", nullptr},
        {"firma_blz", "07040044", nullptr},
        {"firma_blz", "97040044", nullptr},
        {"firma_name", "", nullptr},
        {"firma_name", "4711", nullptr},
        {"firma_kto", "0", nullptr},
        {"blz", "01000000", "BLZ-Kunde ist falsch"},
        {"blz", "90000000", "BLZ-Kunde ist falsch"},
        {"blz", "1000000", "BLZ-Kunde ist falsch"},
        {"blz", "1000000A", "BLZ-Kunde ist falsch"},
        {"blz", "1000 000", "BLZ-Kunde ist falsch"},
        {"blz", " 10000000", "BLZ-Kunde ist falsch"},
        {"kto", "0", "Kontonummer-kunde ist falsch"},
        {"kto", "0000000000", "Kontonummer-kunde ist falsch"},
        {"kto", "12345678901", "Kontonummer-kunde ist falsch"},
        {"kto", "", "Kontonummer-kunde ist falsch"},
        {"kto", "12 34", "Kontonummer-kunde ist falsch"},
        {"betrag", "0,50", "Betrag ist falsch"},
        {"betrag", "0", "Betrag ist falsch"},
        {"betrag", "-5", "Betrag ist falsch"},
        {"betrag", "999999999,01", "Betrag ist falsch"},
        {"betrag", nullptr, "Betrag ist falsch"},
        {"name", "4711", "Name-kunde ist falsch"},
        {"name", "Café Rose", "das Zeichen >É< ist nicht gestattet"},
        {"name", "Hans: Huber", "das Zeichen >:< ist nicht gestattet"},
        {"zweck1", "Rechnung Nr 4711 vom 12.03.24! Danke sehr", nullptr},
        {"zweck2", "a;b", "das Zeichen >;< ist nicht gestattet"},
        {"firma_name", "Bäckerei 😀", "das Zeichen >😀< ist nicht gestattet"},
    };
    for (const auto &f : faelle) {
        // Fresh copies for each case, so that no wrong value is carried into the next one.
        Auftraggeber firma = baeckerei();
        Zahlung z = muessig();
        const QString feld = QLatin1String(f.feld);
        // fromUtf8 turns a null pointer into a null QString, so the row without an amount gets
        // this far; its branch then tests f.wert itself and leaves the amount without a value.
        const QString wert = QString::fromUtf8(f.wert);
        QString erwartet = QString::fromUtf8(f.meldung);
        if (feld == QLatin1String("firma_blz"))
            firma.BLZ = wert, erwartet = blz_firma;
        else if (feld == QLatin1String("firma_name"))
            firma.Kto_Inhaber = wert, erwartet = f.meldung ? erwartet : name_firma;
        else if (feld == QLatin1String("firma_kto"))
            firma.KTO = wert, erwartet = kto_firma;
        else if (feld == QLatin1String("blz"))
            z.BLZ = wert;
        else if (feld == QLatin1String("kto"))
            z.KTO = wert;
        else if (feld == QLatin1String("betrag"))
            z.Betrag = f.wert ? geld(f.wert) : std::optional<Currency>();
        else if (feld == QLatin1String("name"))
            z.Kto_Inhaber = wert;
        else if (feld == QLatin1String("zweck1"))
            // a bad character at position 30 counts, though the line is cut after 27
            z.VZweck1 = wert, erwartet = QStringLiteral("das Zeichen >!< ist nicht gestattet");
        else
            z.VZweck2 = wert;
        // The faulty transfer stands second, behind a good one. This shows that a fault found late
        // still yields no data at all, not a file with the first record in it.
        const Aufbau a = dta_daten_aufbauen(firma, {muessig(), z}, stichtag);
        EXPECT_EQ(a.fehler, erwartet) << f.feld << " " << (f.wert ? f.wert : "(null)");
        EXPECT_TRUE(a.datei.isEmpty()) << f.feld;
    }
}

TEST(DtaAufbau, SummeUeberDreizehnStellenWirdAbgelehnt)
{
    QVector<Zahlung> viele;
    for (int i = 0; i < 101; ++i) {
        Zahlung z = muessig();
        z.Betrag = geld("999999999");
        viele << z;
    }
    const Aufbau a = dta_daten_aufbauen(baeckerei(), viele, stichtag);
    EXPECT_EQ(a.fehler,
              QStringLiteral("Die Summen der Überweisungen sind zu groß für eine DTA Datei "
                             "(höchstens 9.999.999 Überweisungen und 99.999.999.999,99 Euro). Es "
                             "wurde keine Datei erstellt."));
    viele.removeLast();
    EXPECT_EQ(dta_daten_aufbauen(baeckerei(), viele, stichtag).fehler, QString());
}

// --- The export on a database ------------------------------------------------------------------

template<typename Art> class DtaExport : public ArtTestdatenbank<Art>
{
protected:
    // Builds both tables through the program's own schema check, so the tests run on the columns
    // the program itself creates. The company row has to come after its table.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(DB_pruef_ueberweisungen::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen()));
        // Members inherited from ArtTestdatenbank need this-> because that base depends on the
        // template parameter; without it the name is not found.
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, KTO, BLZ, Kto_Inhaber) VALUES "
                                        "(1, '532013000', '37040044', 'Bäckerei Sonne')"));
    }

    // A stored transfer of the current company (or of `mandant`, Null for none); its ID.
    static qint64 ueberweisung(const QString &name, const QString &status,
                               const QString &betrag = QStringLiteral("12.50"),
                               const QVariant &mandant = Hauptfenster::AKT_MANDANT_ID,
                               const QDate &termin = QDate(1000, 1, 1),
                               const QString &kto = QStringLiteral("0648489890"))
    {
        // The placeholders are filled in the order name, account, amount, status, company, date;
        // purpose and bank code are fixed. The default account number has a check digit that fits
        // 50010517, otherwise the export would refuse it. The default company is evaluated at each
        // call, so it follows the current AKT_MANDANT_ID. The default date 01.01.1000 stands for
        // "no date". Datenbank_schreiben answers with an error text that is empty on success.
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO ueberweisungen (Kto_Inhaber, VZweck1, KTO, BLZ, Betrag, "
                           "STATUS, Mandant_ID, Termin) VALUES (?, 'Gutschrift', ?, '50010517', "
                           "?, ?, ?, ?)"),
            {name, kto, Currency::fromText(betrag)->toVariant(), status, mandant, termin});
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        // Takes the highest ID as that of the row just written. This holds as long as IDs rise and
        // nothing else inserts between the two statements.
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM ueberweisungen"))
            .toLongLong();
    }

    // Asks the table itself, not the export's result, so that a wrong success message cannot hide
    // an unmarked transfer. The statement begins with "SELECT STATUS", the same words one probe
    // below reacts to, so that probe must be cleared before this is called.
    static QString status(qint64 id)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT STATUS FROM ueberweisungen WHERE ID = ?"), {id});
    }

    // A file that cannot be opened gives an empty array, the same as an empty file. Tests that
    // keep the content for a later comparison therefore first assert that the export wrote it.
    static QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The payee names in the C records of a file.
    static QStringList namen(const QByteArray &datei)
    {
        // The A record fills the first 128 bytes, the E record the last 128, and each transfer in
        // between takes 256. With two transfers (768 bytes) p is 128 and 384 and the loop ends at
        // 640. The sizes are signed, so an empty array gives no names instead of wrapping around.
        // The name field is padded with blanks, hence the trimming.
        QStringList n;
        for (qsizetype p = 128; p + 256 <= datei.size() - 128; p += 256)
            n << QString::fromLatin1(datei.mid(p + 93, 27)).trimmed();
        return n;
    }

    // Sorted by name, so DTAUS1 comes before a dated DTAUS1_ name. A folder that does not exist
    // gives an empty list.
    static QStringList dateien()
    {
        return QDir(export_ordner()).entryList(QDir::Files, QDir::Name);
    }
};
// Runs each TYPED_TEST of this suite once per type in Datenbankarten; Artname supplies the names
// shown in the test output.
TYPED_TEST_SUITE(DtaExport, Datenbankarten, Artname);

TYPED_TEST(DtaExport, SchreibtNurOffeneUndMarktSieEinmal)
{
    // Already exported: it must be missing from the file and keep its status.
    const qint64 alt = this->ueberweisung(QStringLiteral("ALT"), QStringLiteral("DTA_ERSTELLT"));
    const qint64 a = this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    const qint64 b = this->ueberweisung(QStringLiteral("ZWEITE"), QStringLiteral("OFFEN"));

    const Ergebnis e = dta_datei_erstellen(stichtag);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
    EXPECT_EQ(e.pfad, export_pfad());
    const QByteArray datei = this->inhalt(e.pfad);
    // 256 bytes for the A and E records together, plus 256 for each of the two transfers.
    EXPECT_EQ(datei.size(), 256 + 2 * 256);
    // The transfer entered last stands first in the file; the expected lists in the tests below
    // follow the same order.
    EXPECT_EQ(this->namen(datei),
              (QStringList {QStringLiteral("ZWEITE"), QStringLiteral("ERSTE")}));
    EXPECT_EQ(this->status(a), QStringLiteral("DTA_ERSTELLT"));
    EXPECT_EQ(this->status(b), QStringLiteral("DTA_ERSTELLT"));
    EXPECT_EQ(this->status(alt), QStringLiteral("DTA_ERSTELLT"));
    EXPECT_EQ(this->dateien(), QStringList {QStringLiteral("DTAUS1")});

    // With nothing open the second run must not touch the disk: an empty file in place of DTAUS1
    // would cost the user the transfers just exported.
    const Ergebnis zweites = dta_datei_erstellen(stichtag);
    EXPECT_FALSE(zweites.geschrieben);
    EXPECT_EQ(zweites.meldung, keine_offenen_text);
    EXPECT_EQ(this->inhalt(e.pfad), datei);
}

TYPED_TEST(DtaExport, EinFruehereDatei1BleibtUnterDatiertemNamen)
{
    this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
    const QByteArray erste = this->inhalt(export_pfad());
    this->ueberweisung(QStringLiteral("ZWEITE"), QStringLiteral("OFFEN"));
    ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);

    const QStringList d = this->dateien();
    ASSERT_EQ(d.size(), 2) << d.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(d.at(0), QStringLiteral("DTAUS1"));
    // The old file is named after the real current date, not after stichtag. Only the start of the
    // name is compared, as anything may follow the date.
    EXPECT_TRUE(d.at(1).startsWith(QStringLiteral("DTAUS1_")
                                   + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << d.at(1).toStdString();
    // The earlier file is only renamed; its bytes stay as they were, while DTAUS1 now holds the
    // new transfer alone.
    EXPECT_EQ(this->inhalt(export_ordner() + QLatin1Char('/') + d.at(1)), erste);
    EXPECT_EQ(this->namen(this->inhalt(export_pfad())), QStringList {QStringLiteral("ZWEITE")});
}

// The marks and the file must succeed or fail together. An earlier export lies in the folder
// beforehand, so the test also sees whether it gets its place back.
TYPED_TEST(DtaExport, FehlerBeimMarkierenLaesstKeineDateiUndAllesOffen)
{
    this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
    const QByteArray frueher = this->inhalt(export_pfad());
    const qint64 a = this->ueberweisung(QStringLiteral("ZWEITE"), QStringLiteral("OFFEN"));
    const qint64 b = this->ueberweisung(QStringLiteral("DRITTE"), QStringLiteral("OFFEN"));

    int updates = 0;
    // Throws at the second UPDATE, when the first has already run. Both transfers being OFFEN
    // afterwards thus proves that the first mark was taken back, not just that none was set.
    ado::setExecuteProbe([&updates](const QString &sql) {
        if (sql.startsWith(QLatin1String("UPDATE ueberweisungen")) && ++updates == 2)
            throw ado::Error(-2147467259, QStringLiteral("Verbindung verloren"));
    });
    const Ergebnis e = dta_datei_erstellen(stichtag);
    // The probe holds a reference to the local counter and must be gone before that goes out of
    // scope.
    ado::setExecuteProbe({});

    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, markierfehler_text);
    EXPECT_EQ(e.titel, QStringLiteral("DTA Export Fehler"));
    EXPECT_EQ(this->status(a), QStringLiteral("OFFEN"));
    EXPECT_EQ(this->status(b), QStringLiteral("OFFEN"));
    EXPECT_EQ(this->dateien(), QStringList {QStringLiteral("DTAUS1")});
    // DTAUS1 is again the earlier file under its own name, with no dated copy beside it.
    EXPECT_EQ(this->inhalt(export_pfad()), frueher);
}

// The commit's answer lost: the marks are read back on a new connection. Standing marks keep the
// file; no marks remove it; marks that cannot be read keep it with the user told to check. On
// MariaDB a proxy cuts the link at the COMMIT; the embedded database has no link, its commit is
// made to fail before or after it was done.
TYPED_TEST(DtaExport, VerloreneCommitAntwortEntscheidetNachDenMarkierungen)
{
    using M = testenv::Verlustproxy::Modus;
    // In the third case the marks stand and the file stays, yet geschrieben is false: without
    // reading the marks back the export may not report success.
    const struct
    {
        const char *name;
        M modus;
        bool nachlesbar;
        bool geschrieben;
        const char *status;
        bool neue_datei; // DTAUS1 holds the new transfer, the earlier one lies beside it
    } faelle[] = {
        {"COMMIT verloren", M::commit_verlieren, true, false, "OFFEN", false},
        {"Antwort verloren", M::antwort_verlieren, true, true, "DTA_ERSTELLT", true},
        {"Antwort verloren, nicht nachlesbar", M::antwort_verlieren, false, false, "DTA_ERSTELLT",
         true},
    };
    // Created only for the server database and anew in each round; the optional lets it be torn
    // down in the middle of the loop.
    std::optional<testenv::Verlustproxy> proxy;
    const unsigned server_port = Public::DB_Port;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one database and one folder, so each round starts by emptying both. The
        // export of ERSTE then supplies the earlier file, still over an undisturbed connection.
        QDir(export_ordner()).removeRecursively();
        this->ausfuehren(QStringLiteral("DELETE FROM ueberweisungen"));
        this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
        ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
        const QByteArray frueher = this->inhalt(export_pfad());
        const qint64 a = this->ueberweisung(QStringLiteral("ZWEITE"), QStringLiteral("OFFEN"));

        if (Public::ist_mysql()) {
            // From here on new connections go through the proxy. It is armed last, right before
            // the export whose COMMIT it is to hit.
            proxy.emplace(Public::DB_Server, server_port);
            Public::DB_Port = proxy->port();
            proxy->scharf(f.modus);
        } else {
            // The probe is called with false before the commit and with true after it. For
            // antwort_verlieren it throws at true, when the marks are already stored; for
            // commit_verlieren it throws at false, when nothing is stored yet.
            ado::setCommitProbe([&f](bool committed) {
                if (committed == (f.modus == M::antwort_verlieren))
                    throw ado::Error(-2147467259, QStringLiteral("Verbindung verloren"));
            });
        }
        // Blocks the reading back of the marks, for both kinds of database.
        if (!f.nachlesbar)
            ado::setExecuteProbe([](const QString &sql) {
                if (sql.startsWith(QLatin1String("SELECT STATUS")))
                    throw ado::Error(-2147467259, QStringLiteral("Server nicht erreichbar"));
            });
        const Ergebnis e = dta_datei_erstellen(stichtag);
        // Both probes are cleared before the checks, since status() would otherwise run into the
        // "SELECT STATUS" probe itself.
        ado::setCommitProbe({});
        ado::setExecuteProbe({});
        if (proxy) {
            // Makes sure the link was really cut once; otherwise the case would pass or fail for
            // another reason.
            EXPECT_EQ(proxy->verloren(), 1);
            // The order matters: first the real port, then the idle connections are dropped, then
            // the proxy ends. A pooled connection through the ended proxy could otherwise be
            // handed to the next query.
            Public::DB_Port = server_port;
            ado::pool::releaseIdle();
            proxy.reset();
        }

        EXPECT_EQ(e.geschrieben, f.geschrieben);
        // A lost commit gives the marking error, a lost answer with readable marks gives no
        // message, and one with unreadable marks asks the user to check the file.
        const QString meldung = f.modus == M::commit_verlieren ? markierfehler_text
            : f.nachlesbar                                     ? QString()
                                                               : unbestaetigt_text(export_pfad());
        EXPECT_EQ(e.meldung, meldung);
        EXPECT_EQ(this->status(a), QLatin1String(f.status));
        EXPECT_EQ(this->dateien().size(), f.neue_datei ? 2 : 1);
        if (f.neue_datei)
            EXPECT_EQ(this->namen(this->inhalt(export_pfad())),
                      QStringList {QStringLiteral("ZWEITE")});
        else
            EXPECT_EQ(this->inhalt(export_pfad()), frueher);
    }
}

TYPED_TEST(DtaExport, ZweiArbeitsplaetzeZugleichSchreibenJedeUeberweisungEinmal)
{
    this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    this->ueberweisung(QStringLiteral("ZWEITE"), QStringLiteral("OFFEN"));
    // Both read the open transfers before either marks them.
    Ergebnis ea, eb;
    // The export is split into its two halves here, so that the overlap of two workstations can be
    // played through in one thread with a fixed order.
    const std::optional<Vorbereitung> a = vorbereiten(stichtag, ea);
    const std::optional<Vorbereitung> b = vorbereiten(stichtag, eb);
    ASSERT_TRUE(a && b);

    ASSERT_TRUE(abschliessen(*a).geschrieben);
    // The second preparation still lists both transfers as open. Only a new look at the status
    // while marking can stop it, and it must stop before it replaces or renames the first one's
    // file.
    const Ergebnis spaeter = abschliessen(*b);
    EXPECT_FALSE(spaeter.geschrieben);
    EXPECT_EQ(spaeter.meldung, nicht_mehr_offen_text);
    EXPECT_EQ(this->dateien(), QStringList {QStringLiteral("DTAUS1")});
    EXPECT_EQ(this->namen(this->inhalt(export_pfad())),
              (QStringList {QStringLiteral("ZWEITE"), QStringLiteral("ERSTE")}));
}

TYPED_TEST(DtaExport, OrdnerNichtBeschreibbarMarktNichts)
{
    const qint64 a = this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    // A file where the export folder belongs: no file can be made there, not even by root.
    const QString sperre = QFileInfo(export_ordner()).path() + QStringLiteral("/export");
    // The parent folder may not exist yet. The name "export" has to match the last part of
    // export_ordner(), or the file would block nothing.
    QDir().mkpath(QFileInfo(sperre).path());
    QFile f(sperre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    const Ergebnis e = dta_datei_erstellen(stichtag);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, QStringLiteral("Fehler beim speichern"));
    EXPECT_EQ(e.titel, QStringLiteral("DTA Export Fehler"));
    EXPECT_EQ(this->status(a), QStringLiteral("OFFEN"));

    // With the obstacle gone the same transfer goes out, so the failed attempt left nothing behind
    // that prevents a repeat.
    ASSERT_TRUE(QFile::remove(sperre));
    EXPECT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
    EXPECT_EQ(this->status(a), QStringLiteral("DTA_ERSTELLT"));
}

TYPED_TEST(DtaExport, FalscheWerteLassenOrdnerUndStatusUnberuehrt)
{
    const qint64 a = this->ueberweisung(QStringLiteral("ERSTE"), QStringLiteral("OFFEN"));
    // A payee made of digits only is refused. One such transfer stops the whole export, the good
    // one included.
    const qint64 b = this->ueberweisung(QStringLiteral("4711"), QStringLiteral("OFFEN"));
    const Ergebnis e = dta_datei_erstellen(stichtag);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung, QStringLiteral("Name-kunde ist falsch"));
    EXPECT_EQ(e.titel, QStringLiteral("Fehler->Abbruch"));
    EXPECT_EQ(this->status(a), QStringLiteral("OFFEN"));
    EXPECT_EQ(this->status(b), QStringLiteral("OFFEN"));
    // Not even the folder exists, which shows that the values are checked before anything is
    // created on disk.
    EXPECT_FALSE(QFileInfo::exists(export_ordner()));
}

// Two companies: each file holds only the transfers entered under the current company, paid
// from that company's account, field by field.
TYPED_TEST(DtaExport, JedeFirmaZahltNurIhreUeberweisungenVonIhremKonto)
{
    this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, KTO, BLZ, Kto_Inhaber) VALUES "
                                    "(2, '1234567890', '10000000', 'Blumen Ost')"));
    // The company is passed explicitly and the two are interleaved, so a file that ignored the
    // company would show BERT among the others.
    const qint64 a = this->ueberweisung(QStringLiteral("ANNA"), QStringLiteral("OFFEN"),
                                        QStringLiteral("10.00"), 1);
    const qint64 b = this->ueberweisung(QStringLiteral("BERT"), QStringLiteral("OFFEN"),
                                        QStringLiteral("20.00"), 2);
    const qint64 c = this->ueberweisung(QStringLiteral("CARL"), QStringLiteral("OFFEN"),
                                        QStringLiteral("30.00"), 1);
    // What each file must contain: the account padded to ten digits, the name in upper case, the
    // payees from last to first entered, and the total in cents. For company 1 that is 1000 + 3000
    // = 4000.
    const struct
    {
        int mandant;
        const char *blz, *kto, *name;
        QStringList empfaenger;
        qint64 cent;
    } firmen[] = {
        {1,
         "37040044",
         "0532013000",
         "B[CKEREI SONNE",
         {QStringLiteral("CARL"), QStringLiteral("ANNA")},
         4000},
        {2, "10000000", "1234567890", "BLUMEN OST", {QStringLiteral("BERT")}, 2000},
    };
    for (const auto &f : firmen) {
        SCOPED_TRACE(f.mandant);
        // Both companies write to the same export_pfad(), so the file has to be read within the
        // round, before the next export puts another in its place.
        Hauptfenster::AKT_MANDANT_ID = f.mandant;
        const Ergebnis e = dta_datei_erstellen(stichtag);
        ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
        const QByteArray d = this->inhalt(export_pfad());
        // Fatal, because the fixed offsets below only make sense if the size is right.
        ASSERT_EQ(d.size(), 256 + 256 * f.empfaenger.size());
        EXPECT_EQ(d.mid(7, 8), QByteArray(f.blz)); // A4
        EXPECT_EQ(d.mid(23, 27).trimmed(), QByteArray(f.name)); // A6
        EXPECT_EQ(d.mid(60, 10), QByteArray(f.kto)); // A9
        EXPECT_EQ(d.mid(95, 8), QByteArray(8, ' ')); // A11b: at once
        qint64 summe = 0;
        for (int i = 0; i < f.empfaenger.size(); ++i) {
            // Record i begins at 128 + 256 * i, so the second one at 384.
            const QByteArray c = d.mid(128 + 256 * i, 256);
            EXPECT_EQ(c.mid(5, 8), QByteArray(f.blz)); // C3
            EXPECT_EQ(c.mid(13, 8), QByteArray("50010517")); // C4
            EXPECT_EQ(c.mid(21, 10), QByteArray("0648489890")); // C5
            EXPECT_EQ(c.mid(61, 8), QByteArray(f.blz)); // C10
            EXPECT_EQ(c.mid(69, 10), QByteArray(f.kto)); // C11
            EXPECT_EQ(QString::fromLatin1(c.mid(93, 27)).trimmed(), f.empfaenger.at(i)); // C14a
            EXPECT_EQ(c.mid(128, 27).trimmed(), QByteArray(f.name)); // C15
            // Adds up the amounts independently, so that the total in the E record is compared
            // with the records as well as with the expected number.
            summe += c.mid(79, 11).toLongLong();
        }
        const QByteArray ende = d.right(128);
        EXPECT_EQ(ende.mid(10, 7).toLongLong(), f.empfaenger.size()); // E4
        EXPECT_EQ(ende.mid(64, 13).toLongLong(), f.cent); // E8
        EXPECT_EQ(summe, f.cent);
        // After the first company's export BERT must still be open; only the round of company 2
        // marks it.
        EXPECT_EQ(this->status(b), QLatin1String(f.mandant == 1 ? "OFFEN" : "DTA_ERSTELLT"));
    }
    EXPECT_EQ(this->status(a), QStringLiteral("DTA_ERSTELLT"));
    EXPECT_EQ(this->status(c), QStringLiteral("DTA_ERSTELLT"));
}

// Transfers from before they carried their company are listed for the user to assign; until
// then no company's file pays them.
TYPED_TEST(DtaExport, UeberweisungOhneFirmaKommtErstNachDerZuordnungInDieDatei)
{
    this->ueberweisung(QStringLiteral("EIGENE"), QStringLiteral("OFFEN"));
    // The empty QVariant stores Null as the company.
    const qint64 alt = this->ueberweisung(QStringLiteral("ALTE"), QStringLiteral("OFFEN"),
                                          QStringLiteral("7.00"), QVariant());
    const QVector<Zahlung> ohne = ohne_firma_lesen();
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(ohne.size(), 1);
    EXPECT_EQ(ohne.at(0).ID, alt);
    EXPECT_EQ(ohne_firma_frage(ohne, QStringLiteral("Bäckerei Sonne")),
              QStringLiteral("Diese offenen Überweisungen sind noch keiner Firma zugeordnet:\r\r"
                             "ALTE, 7,00 Euro, Gutschrift\r\rSollen sie der aktuellen Firma "
                             "Bäckerei Sonne zugeordnet und von ihrem Konto überwiesen werden? "
                             "Bei Nein bleiben sie offen und kommen nicht in die Datei."));
    // Exporting before the assignment shows that an unassigned transfer neither blocks the others
    // nor slips into their file.
    ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
    EXPECT_EQ(this->namen(this->inhalt(export_pfad())), QStringList {QStringLiteral("EIGENE")});
    EXPECT_EQ(this->status(alt), QStringLiteral("OFFEN"));

    // Assigning changes the company only; the transfer stays open and goes out with the next
    // export.
    ASSERT_TRUE(firma_zuordnen(ohne));
    EXPECT_TRUE(ohne_firma_lesen().isEmpty());
    ASSERT_TRUE(dta_datei_erstellen(stichtag).geschrieben);
    EXPECT_EQ(this->namen(this->inhalt(export_pfad())), QStringList {QStringLiteral("ALTE")});
}

// One execution date per file: the transfers due first go, with their date in the A record
// when it lies ahead; the later ones stay open; a date too far ahead for a file is refused.
TYPED_TEST(DtaExport, TerminKommtInDasAusfuehrungsdatum)
{
    // With stichtag 18.12.2026 these are 17.12. and 28.12.2026, then 02.01. and 03.01.2027: the
    // last day a file may carry and the first one beyond it. The year 1000 stands for no date.
    const QDate keiner(1000, 1, 1), gestern = stichtag.addDays(-1), bald = stichtag.addDays(10),
                                    frist = stichtag.addDays(15), spaeter = stichtag.addDays(16);
    // A null ausfuehrung marks the case where no file may be made; eight blanks mean execution at
    // once. In "sofort vor bald" only the undated transfer goes and two are held back; in
    // "frueherer Termin zuerst" the date decides, not the order of entry.
    const struct
    {
        const char *name;
        QVector<QDate> termine;
        QList<bool> in_datei; // per transfer, in the order of `termine`
        const char *ausfuehrung; // A11b
        int zurueck;
    } faelle[] = {
        {"ohne und vergangene", {keiner, gestern}, {true, true}, "        ", 0},
        {"alle bald", {bald, bald}, {true, true}, "28122026", 0},
        {"letzter erlaubter Tag", {frist}, {true}, "02012027", 0},
        {"sofort vor bald", {keiner, bald, spaeter}, {true, false, false}, "        ", 2},
        {"frueherer Termin zuerst", {spaeter, bald}, {false, true}, "28122026", 1},
        {"zu weit voraus", {spaeter}, {false}, nullptr, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->ausfuehren(QStringLiteral("DELETE FROM ueberweisungen"));
        QVector<qint64> ids;
        for (int i = 0; i < f.termine.size(); ++i)
            ids << this->ueberweisung(QStringLiteral("NR%1").arg(i), QStringLiteral("OFFEN"),
                                      QStringLiteral("5.00"), Hauptfenster::AKT_MANDANT_ID,
                                      f.termine.at(i));
        const Ergebnis e = dta_datei_erstellen(stichtag);
        ASSERT_EQ(e.geschrieben, f.ausfuehrung != nullptr) << e.meldung.toStdString();
        // The refusal names the first possible day: 03.01.2027 minus 15 days is 19.12.2026.
        if (!f.ausfuehrung) {
            EXPECT_EQ(e.meldung,
                      QStringLiteral("Die nächste offene Überweisung ist erst am 03.01.2027 "
                                     "fällig. Eine DTA Datei darf einen Termin höchstens 15 Tage "
                                     "im Voraus tragen. Bitte erstellen Sie die Datei frühestens "
                                     "am 19.12.2026. Es wurde keine Datei erstellt."));
        } else {
            const QByteArray d = this->inhalt(export_pfad());
            EXPECT_EQ(d.mid(95, 8), QByteArray(f.ausfuehrung));
            QStringList erwartet;
            // Counts down because the file lists the last entered transfer first.
            for (int i = f.termine.size() - 1; i >= 0; --i)
                if (f.in_datei.at(i))
                    erwartet << QStringLiteral("NR%1").arg(i);
            EXPECT_EQ(this->namen(d), erwartet);
            QString hinweis;
            // Turns "28122026" into "28.12.2026". The point at position 4 goes in first, as one at
            // position 2 would shift the later place. Eight blanks trim to nothing, so an
            // immediate file gets no such sentence.
            if (QByteArray(f.ausfuehrung).trimmed().size())
                hinweis = QStringLiteral("Die Bank führt die Überweisungen dieser Datei am ")
                    + QString::fromLatin1(f.ausfuehrung)
                          .insert(4, QLatin1Char('.'))
                          .insert(2, QLatin1Char('.'))
                    + QStringLiteral(" aus.");
            // The line break stands only between two sentences: with a date and one transfer held
            // back both appear, in "sofort vor bald" the count stands alone.
            if (f.zurueck)
                hinweis += (hinweis.isEmpty() ? QString() : QStringLiteral("\r"))
                    + QString::number(f.zurueck)
                    + QStringLiteral(" offene Überweisung(en) mit späterem Termin sind nicht in "
                                     "dieser Datei; sie bleiben offen für eine spätere DTA "
                                     "Datei.");
            EXPECT_EQ(e.hinweis, hinweis);
        }
        // Also runs for the refused case, where the transfer must still be open.
        for (int i = 0; i < ids.size(); ++i)
            EXPECT_EQ(this->status(ids.at(i)),
                      QLatin1String(f.in_datei.at(i) ? "DTA_ERSTELLT" : "OFFEN"))
                << i;
    }
}

// An account number whose check digit does not fit its bank is refused before anything is
// written; the company's too.
TYPED_TEST(DtaExport, FalschePruefzifferBrichtAb)
{
    // The number 123 has valid digits and length, so only the check digit for 50010517 can refuse
    // it.
    const qint64 a =
        this->ueberweisung(QStringLiteral("ANNA"), QStringLiteral("OFFEN"), QStringLiteral("5.00"),
                           Hauptfenster::AKT_MANDANT_ID, QDate(1000, 1, 1), QStringLiteral("123"));
    Ergebnis e = dta_datei_erstellen(stichtag);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Die Kontonummer 123 passt nicht zur BLZ 50010517 "
                             "(die Prüfziffer stimmt nicht). Bitte prüfen Sie die "
                             "Überweisung an ANNA. Es wurde keine Datei erstellt."));
    EXPECT_EQ(e.titel, QStringLiteral("Fehler->Abbruch"));
    EXPECT_EQ(this->status(a), QStringLiteral("OFFEN"));
    EXPECT_FALSE(QFileInfo::exists(export_pfad()));

    // The transfer is corrected first, so that the company's account is the only fault left for
    // the second run.
    this->ausfuehren(QStringLiteral("UPDATE ueberweisungen SET KTO = '0648489890'"));
    this->ausfuehren(QStringLiteral("UPDATE Mandanten SET KTO = '1234567890', BLZ = '20050550'"));
    e = dta_datei_erstellen(stichtag);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_EQ(e.meldung,
              QStringLiteral("Die Kontonummer des Auftraggebers passt nicht zu seiner BLZ (die "
                             "Prüfziffer stimmt nicht). Sie kann in der Mandantenverwaltung "
                             "(Firmenstamm) in der Registrierkarte Kontodaten geändert werden."));
    EXPECT_EQ(this->status(a), QStringLiteral("OFFEN"));
}

// Transfers from before they carried their company: with one company they become its own, with
// several they wait for the user.
TYPED_TEST(DtaExport, AlteUeberweisungenGehoerenDerEinzigenFirma)
{
    // The order of the rounds matters: the second company added in the second round stays in the
    // table, so the round with one company has to come first.
    for (const bool zwei : {false, true}) {
        SCOPED_TRACE(zwei ? "zwei Firmen" : "eine Firma");
        this->ausfuehren(QStringLiteral("DROP TABLE ueberweisungen"));
        // The table in its old form, without Mandant_ID. The schema check that follows has to add
        // the column and decide what the existing row gets.
        this->ausfuehren(QStringLiteral("CREATE TABLE ueberweisungen (ID INTEGER, Kto_Inhaber "
                                        "Text(30), STATUS Text(30))"));
        this->ausfuehren(QStringLiteral("INSERT INTO ueberweisungen (ID, Kto_Inhaber, STATUS) "
                                        "VALUES (1, 'ALT', 'OFFEN')"));
        if (zwei)
            this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID) VALUES (2)"));
        ASSERT_TRUE(schema::tabellen_pruefen(DB_pruef_ueberweisungen::tabellen()));
        // A Null company is read back as an empty text, so the expected value for two companies is
        // an empty QString.
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Mandant_ID FROM ueberweisungen WHERE ID = 1")),
                  zwei ? QString() : QStringLiteral("1"));
    }
}

} // namespace dtadatei_test
