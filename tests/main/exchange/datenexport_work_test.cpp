/*
 * Checks csv_export_schreiben, which takes a complete query or builds one, runs it and writes the
 * rows as Windows-1252 text with a semicolon after every field. The fixture supplies a three-row
 * table, and the tests compare the file byte for byte along with the dialogs, the status texts and
 * the returned result. One flag separates silent exports from those with progress; the latter let
 * window events run, so another export can be asked for in between. csv_export_laeuft,
 * csv_export_abbrechen and statuszeile are shared by all exports, so a test that sets one must
 * leave it reset.
 */
#include "main/core/bezeichner.h"
#include "main/core/dateien.h"
#include "main/exchange/Datenexport_work.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/exchange/austauschtest.h"

#include <QDir>
#include <QFile>

using namespace Datenexport_work;

namespace datenexport_work_test {

// Scripted dialogs that also run a step at a given call of "let events run".
class DialogeMitSchritt : public forms::ScriptedDialogs
{
public:
    // The base call comes first because it counts the calls that are compared here. Testing for
    // equality makes the step run once: should an export started by the step come back to this
    // method, the number has already moved on.
    void doEvents() override
    {
        forms::ScriptedDialogs::doEvents();
        if (doEventsCalls() == beiAufruf && schritt)
            schritt();
    }
    // The defaults do nothing: 0 is below the first count, and an empty function must not be
    // called, as std::function would throw.
    int beiAufruf = 0;
    std::function<void()> schritt;
};

using austauschtest::datei_lesen;
using austauschtest::datei_schreiben;

QString fertig_meldung(const QString &pfad)
{
    return QStringLiteral("Die Daten wurden exportiert nach:\r") + pfad
        + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard Programm dieses Datei "
                         "Typs geöffnet werden?");
}

template<typename Art> class CsvSchreiber : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Posten (ID AUTOINCREMENT, Name Text(30), Menge "
                                     "Integer, Betrag Currency)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Posten (Name, Menge, Betrag) VALUES "
                                        "('Apfel', 2, 1.5), ('Birne; grün', 3, 20), "
                                        "('Quitte', NULL, 0.25)"));
        ziel = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("export.csv"));
    }
    void TearDown() override
    {
        // The callback may hold a reference to a local list of a test that has already ended, so
        // it is dropped before later code can call it.
        statuszeile = nullptr;
        ArtTestdatenbank<Art>::TearDown();
    }

    // The designer's kind of call, silent.
    void exportieren(int anhaengen, int kopf, int abfrage, const QString &bedingung)
    {
        // The 1 near the end makes the call silent, and the empty text after it means that no
        // complete query is given, so the statement is put together from fields, table and
        // condition.
        csv_export_schreiben(QStringLiteral("Posten.Name,Posten.Menge,Posten.Betrag"),
                             QStringLiteral("Posten"), bedingung, ziel, QString(), anhaengen, kopf,
                             abfrage, 1, QString());
    }

    QString ziel;
};

TYPED_TEST_SUITE(CsvSchreiber, Datenbankarten, Artname);

// Expected file contents as written: Windows-1252.
QByteArray cp(const char *utf8)
{
    // The ü is two bytes in UTF-8 but one in Windows-1252, so a plain literal would not match the
    // file.
    return text::toCp1252(QString::fromUtf8(utf8));
}

// Quotes appear just where the value contains the separator. The amount 1.5 is written 1,5 and the
// amount 20 without decimals, and the missing quantity of Quitte leaves an empty field between two
// semicolons.
const QByteArray daten = cp("Apfel;2;1,5;\r\n\"Birne; grün\";3;20;\r\nQuitte;;0,25;\r\n");

TYPED_TEST(CsvSchreiber, BloeckeNachDenSchaltern)
{
    const QString alle = QStringLiteral(" ORDER BY ID");
    // No row has an ID above 100, the value passed with this condition, so the header is all that
    // can be written.
    const QString keine = QStringLiteral(" WHERE ID > ? ORDER BY ID");
    // The query as it ran, with the table as the database lists it.
    const QByteArray t = Public::Spaltenverzeichnis::lesen({QStringLiteral("Posten")})
                             .tabelle(QStringLiteral("Posten"))
                             ->toLatin1();
    const QByteArray abfrage = "Rechnungdaten Export - SQL Abfrage: \r\nSelect " + t + ".Name," + t
        + ".Menge," + t + ".Betrag from " + t + "   ORDER BY ID\r\r\r\n";
    const QByteArray kopf = "Posten.Name;Posten.Menge;Posten.Betrag;\r\n";
    // An unset vorher means no file, which differs from an empty one. Appending to x;1; first adds
    // the missing line break, while a file that already ends in one gets no second, so old and new
    // rows do not share a line.
    const struct
    {
        const char *fall;
        std::optional<QByteArray> vorher;
        int anhaengen, kopf, abfrage;
        bool ohneZeilen;
        QByteArray erwartet;
    } faelle[] = {
        {"neu", std::nullopt, 0, 0, 0, false, daten},
        {"ersetzt", QByteArray("alt\r\n"), 0, 0, 0, false, daten},
        {"kopf und abfrage", std::nullopt, 0, 1, 1, false, abfrage + kopf + daten},
        {"anhaengen ohne datei", std::nullopt, 1, 0, 0, false, daten},
        // Appending never rewrites the file: its bytes stay as they are.
        {"anhaengen laesst die alten bytes", QByteArray("a;1;\r\n\r\n\rb;2;\rc\r\n\r\n"), 1, 0, 0,
         false, "a;1;\r\n\r\n\rb;2;\rc\r\n\r\n" + daten},
        {"anhaengen ohne letzten umbruch", QByteArray("x;1;"), 1, 0, 0, false, "x;1;\r\n" + daten},
        {"anhaengen mit kopf", QByteArray("x;\r\n"), 1, 1, 0, false, "x;\r\n" + kopf + daten},
        {"keine zeilen", std::nullopt, 0, 1, 0, true, kopf},
    };
    forms::ScriptedDialogs dialoge;
    for (const auto &f : faelle) {
        QFile::remove(this->ziel);
        if (f.vorher)
            datei_schreiben(this->ziel, *f.vorher);
        if (f.ohneZeilen)
            csv_export_schreiben(QStringLiteral("Posten.Name,Posten.Menge,Posten.Betrag"),
                                 QStringLiteral("Posten"), keine, this->ziel, QString(),
                                 f.anhaengen, f.kopf, f.abfrage, 1, QString(), {100});
        else
            this->exportieren(f.anhaengen, f.kopf, f.abfrage, alle);
        EXPECT_EQ(datei_lesen(this->ziel), f.erwartet) << f.fall;
        EXPECT_EQ(csv_export_laeuft, 0);
    }
    EXPECT_TRUE(dialoge.shown().empty());
    // A silent export lets no window event run, not even while it appends.
    EXPECT_EQ(dialoge.doEventsCalls(), 0);
}

// A query that fails leaves the file as it was (or none) and says so where a closing message
// is shown: the cash book's silent call with its complete query, the designer's call with
// progress; the silent invoice kind tells its caller.
TYPED_TEST(CsvSchreiber, FehlgeschlageneAbfrageLaesstDateiStehen)
{
    const QByteArray alt = "alt;1;\r\n";
    for (const bool vorher : {true, false}) {
        QFile::remove(this->ziel);
        if (vorher)
            datei_schreiben(this->ziel, alt);
        const QByteArray erwartet = vorher ? alt : QByteArray("<fehlt>");
        const QString meldung = QStringLiteral("Die Daten konnten nicht nach ") + this->ziel
            + QStringLiteral(" exportiert werden, weil die Abfrage der Datenbank fehlgeschlagen "
                             "ist. ")
            + (vorher ? QStringLiteral("Die bisherige Datei bleibt unverändert.")
                      : QStringLiteral("Es wurde keine Datei geschrieben."))
            + QStringLiteral(" Einzelheiten stehen im Fehlerprotokoll.");
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Datenexport"));
        dialoge.expectMessage(meldung, forms::vbOK, QStringLiteral("Datenexport"));
        // The header flag is on, yet neither does the old file change nor a new one appear: the
        // query has to have succeeded before the file is touched.
        EXPECT_EQ(csv_export_schreiben(QString(), QString(), QString(), this->ziel, QString(), 0, 1,
                                       0, 1, QStringLiteral("SELECT Name FROM Fehlt"))
                      .ausgang,
                  Exportausgang::fehlgeschlagen);
        EXPECT_EQ(datei_lesen(this->ziel), erwartet);
        // Append, header and query text are all requested here, and none of them may reach the
        // file when the condition names a column that does not exist.
        csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"),
                             QStringLiteral(" WHERE Fehlt = 1"), this->ziel, QString(), 1, 1, 1, 0,
                             QString());
        EXPECT_EQ(datei_lesen(this->ziel), erwartet);
        EXPECT_TRUE(dialoge.verify()) << vorher;
        // Silent and without a complete query, the call reports the failure through its result
        // alone, so a caller that ignores the result would not notice it.
        const Exportergebnis leise = csv_export_schreiben(
            QStringLiteral("Posten.Name"), QStringLiteral("Posten"),
            QStringLiteral(" WHERE Fehlt = 1"), this->ziel, QString(), 0, 0, 0, 1, QString());
        EXPECT_EQ(leise.ausgang, Exportausgang::fehlgeschlagen);
        EXPECT_EQ(datei_lesen(this->ziel), erwartet);
        // Must be back at 0 after a failure too, or the next export with progress would be refused
        // as a second one.
        EXPECT_EQ(csv_export_laeuft, 0);
    }
}

// The cash book's kind of call: a complete query, silent, with the closing message; the header
// flag gives a line of one separator because the field list is empty.
TYPED_TEST(CsvSchreiber, KompletteAbfrageMitSchlussmeldung)
{
    int geoeffnet = 0;
    // The previous opener is kept and put back at the end, because the lambda refers to a local
    // counter.
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &) {
        ++geoeffnet;
        return true;
    });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig_meldung(this->ziel), forms::vbYes, QStringLiteral("Datenexport"));
    csv_export_schreiben(QString(), QString(), QString(), this->ziel, QString(), 0, 1, 0, 1,
                         QStringLiteral("SELECT Name FROM Posten WHERE Menge = ?"), {3});
    EXPECT_EQ(datei_lesen(this->ziel), cp(";\r\n\"Birne; grün\";\r\n"));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_TRUE(dialoge.verify());
    Public::dateioeffner_setzen(vorher);
}

// A file offered for opening goes to a spreadsheet: a stored text it would run as a formula
// arrives as text, a negative amount stays a number. The silent export after an invoice feeds
// another program and keeps every byte.
TYPED_TEST(CsvSchreiber, FormelnNurInDerTabelleEntschaerft)
{
    Public::Datenbank_schreiben(
        QStringLiteral("INSERT INTO Posten (Name, Menge, Betrag) VALUES (?, 7, -12.5)"),
        {QStringLiteral("=HYPERLINK(\"x\")")});
    const Public::Oeffner vorher = Public::dateioeffner_setzen([](const QUrl &) { return true; });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig_meldung(this->ziel), forms::vbNo, QStringLiteral("Datenexport"));
    csv_export_schreiben(QString(), QString(), QString(), this->ziel, QString(), 0, 0, 0, 1,
                         QStringLiteral("SELECT Name, Betrag FROM Posten WHERE Menge = ?"), {7});
    // Trace: the text starts with an equals sign, so an apostrophe goes in front, the inner quotes
    // are doubled and the whole is enclosed in quotes. The amount starts with a minus but stays
    // -12,5, so the first character alone does not decide.
    EXPECT_EQ(datei_lesen(this->ziel), QByteArray("\"'=HYPERLINK(\"\"x\"\")\";-12,5;\r\n"));
    EXPECT_TRUE(dialoge.verify());
    Public::dateioeffner_setzen(vorher);

    // The same row without the closing message gets no apostrophe, but its quotes are still
    // doubled, since that belongs to the CSV form and not to the formula rule.
    this->exportieren(0, 0, 0, QStringLiteral(" WHERE Menge = 7"));
    EXPECT_EQ(datei_lesen(this->ziel), QByteArray("\"=HYPERLINK(\"\"x\"\")\";7;-12,5;\r\n"));
}

TYPED_TEST(CsvSchreiber, NichtsOhneFelderOderZiel)
{
    forms::ScriptedDialogs dialoge;
    // Serves as a marker: an export that ran to its end leaves this flag false, as the cancel test
    // shows, so finding it still true shows that neither call got that far.
    csv_export_abbrechen = true;
    csv_export_schreiben(QString(), QStringLiteral("Posten"), QString(), this->ziel, QString(), 0,
                         0, 0, 0, QString());
    csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"), QString(),
                         QString(), QString(), 0, 0, 0, 0, QString());
    EXPECT_TRUE(csv_export_abbrechen); // left as it was
    csv_export_abbrechen = false;
    EXPECT_FALSE(QFile::exists(this->ziel));
    EXPECT_TRUE(dialoge.shown().empty());
}

// Typed or stored names reach the statement only when the listing has them.
TYPED_TEST(CsvSchreiber, UnbekanntesFeldWirdAbgelehnt)
{
    forms::ScriptedDialogs dialoge;
    const QStringList tabellen {QStringLiteral("Posten")};
    // The message names the refused field, which is the last piece here: "Posten.Name,(SELECT 1)"
    // gives "(SELECT 1)", while the other two have no comma and are named whole. The messages are
    // queued in the order of the calls below.
    for (const char *felder : {"Posten.Name,(SELECT 1)", "Posten.Geheim", "Name FROM Posten;--"})
        dialoge.expectMessage(Public::unbekanntes_feld_meldung(
            QString::fromUtf8(felder).split(u',').last(), tabellen));
    for (const char *felder : {"Posten.Name,(SELECT 1)", "Posten.Geheim", "Name FROM Posten;--"})
        csv_export_schreiben(QString::fromUtf8(felder), QStringLiteral("Posten"), QString(),
                             this->ziel, QString(), 0, 0, 0, 0, QString());
    dialoge.expectMessage(
        Public::unbekanntes_feld_meldung(QStringLiteral("Posten x"), {QStringLiteral("Posten x")}));
    csv_export_schreiben(QStringLiteral("Name"), QStringLiteral("Posten x"), QString(), this->ziel,
                         QString(), 0, 0, 0, 0, QString());
    EXPECT_FALSE(QFile::exists(this->ziel));
    EXPECT_TRUE(dialoge.verify());
}

// Progress, cancel after some rows (they stay), and a second export asked for meanwhile: one
// with progress is refused, a silent one (the invoice export after a booking) is written whole
// and leaves the running export's cancel request to it.
TYPED_TEST(CsvSchreiber, AbbruchUndZweiterExport)
{
    QStringList status;
    statuszeile = [&](const QString &t) {
        status << t;
    };
    const QString zweites = this->ziel + QStringLiteral(".2");
    const QString drittes = this->ziel + QStringLiteral(".3");
    DialogeMitSchritt dialoge;
    dialoge.beiAufruf = 1;
    // Runs inside the outer export, after its first row. The cancel request is set first so that
    // the silent export has the chance to obey it; it must not, and its file gets all three rows.
    dialoge.schritt = [&] {
        csv_export_abbrechen = true;
        EXPECT_EQ(csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"),
                                       QStringLiteral(" ORDER BY ID"), drittes, QString(), 1, 0, 0,
                                       1, QString())
                      .ausgang,
                  Exportausgang::geschrieben);
        // The value -1 marks the outer export as still running; the nested one must not reset it,
        // or the next call would be let through.
        EXPECT_EQ(csv_export_laeuft, -1);
        EXPECT_TRUE(csv_export_abbrechen);
        csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"), QString(),
                             zweites, QString(), 0, 0, 0, 0, QString());
    };
    dialoge.expectMessage(QStringLiteral("Es läuft bereits ein Datenexport. Die Daten wurden "
                                         "nicht nach ")
                          + zweites + QStringLiteral(" exportiert."));
    dialoge.expectMessage(fertig_meldung(this->ziel), forms::vbNo, QStringLiteral("Datenexport"));
    csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"),
                         QStringLiteral(" ORDER BY ID"), this->ziel, QString(), 0, 0, 0, 0,
                         QString());
    // The request takes effect after the second row has been written, so Birne is in the file and
    // Quitte is not.
    EXPECT_EQ(datei_lesen(this->ziel), cp("Apfel;\r\n\"Birne; grün\";\r\n"));
    EXPECT_EQ(datei_lesen(drittes), cp("Apfel;\r\n\"Birne; grün\";\r\nQuitte;\r\n"));
    EXPECT_FALSE(QFile::exists(zweites));
    EXPECT_FALSE(csv_export_abbrechen);
    EXPECT_EQ(csv_export_laeuft, 0);
    EXPECT_EQ(status,
              (QStringList {QStringLiteral("Status: 1 von insgesamt 3 Datensätzen wurden "
                                           "nach ")
                                + this->ziel + QStringLiteral(" exportiert. Bitte warten..."),
                            QStringLiteral(" Status:"),
                            QStringLiteral("Status: Export abgeschlossen.")}));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(CsvSchreiber, NichtSchreibbaresZielWirdGemeldet)
{
    // Hides the member of the same name. The folder fehlt does not exist and is not created, so
    // the file cannot be opened for writing.
    const QString ziel = this->ziel + QStringLiteral("/fehlt/export.csv");
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Die Daten konnten nicht nach ") + ziel
                              + QStringLiteral(" exportiert werden. Vielleicht sind nicht "
                                               "ausreichend Schreibrechte auf das "
                                               "Zielverzeichnis vorhanden."),
                          forms::vbOK, QStringLiteral("Speichern fehlgeschlagen"));
    csv_export_schreiben(QStringLiteral("Posten.Name"), QStringLiteral("Posten"), QString(), ziel,
                         QString(), 0, 0, 0, 0, QString());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace datenexport_work_test
