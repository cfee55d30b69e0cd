/*
 * Tests the file helpers: CSV export of a query, safe file names, opening targets with the
 * desktop, counting lines, replacing files, and folders and sizes. The export tests fill a small
 * database table, script the file name and the closing question, run the export, and compare the
 * written file byte for byte. A substitute opener records URLs, so nothing reaches the desktop.
 * The other tests work in temporary folders or on plain values.
 */
#include "main/core/dateien.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Public;

namespace {

// A file that cannot be opened gives the marker "<fehlt>", so a comparison can tell it from an
// empty file.
QByteArray lesen(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
}

// Opening for writing truncates, so tests may reuse a path with shorter content. The file is
// closed on return, which flushes it before anyone reads it. ASSERT_TRUE needs a void function and
// ends only this helper, not the calling test.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// Records what would go to the desktop.
class Oeffnerattrappe
{
public:
    // Setting an opener hands back the previous one, which the destructor reinstalls. The
    // installed lambda holds this object's address, so the object must stay in place while it is
    // active. Returning true reports each opening as successful.
    Oeffnerattrappe()
        : vorher_(dateioeffner_setzen([this](const QUrl &url) {
            geoeffnet << url.toString();
            return true;
        }))
    { }
    ~Oeffnerattrappe() { dateioeffner_setzen(vorher_); }
    QStringList geoeffnet;

private:
    Oeffner vorher_;
};

class CsvExport : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A fatal failure or skip in the base SetUp() only returns from that function, so without
        // this check the statements below would run with no database.
        if (testenv::basis_abgebrochen())
            return;
        ausfuehren(QStringLiteral("CREATE TABLE T (ID AUTOINCREMENT, Name Text(50), Betrag "
                                  "DECIMAL(8,2), Tag Date)"));
        // The three rows each bring a difficulty: a separator inside text, quotation marks with
        // NULL amount and date, and an umlaut with a line break. The last is a bound value, so the
        // line break needs no SQL notation.
        ausfuehren(QStringLiteral("INSERT INTO T (Name, Betrag, Tag) VALUES ('a;b', 1.5, "
                                  "#2024-03-01#)"));
        ausfuehren(QStringLiteral("INSERT INTO T (Name) VALUES ('sagt \"hi\"')"));
        Datenbank_schreiben(QStringLiteral("INSERT INTO T (Name, Betrag) VALUES (?, 0)"),
                            {QStringLiteral("Äx\r\ny")});
        // Only the path is worked out here. The folder is not created, which lets a test check
        // that a cancelled export leaves none behind.
        ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Auswertungen/export");
    }
    QString ordner;
    Oeffnerattrappe oeffner;

    // The question for the file name.
    static inline const QString namensfrage =
        QStringLiteral("Bitte geben Sie einen Namen an...\n\n");
    static inline const QString namenstitel = QStringLiteral("Datei speichern");
    // The closing question for file `name`.csv of the export folder.
    QString ordnerfrage(const QString &name) const
    {
        return QStringLiteral("Die Daten wurden nach ") + ordner + u'/' + name
            + QStringLiteral(".csv exportiert. Soll das Zielverzeichnis jetzt im Explorer "
                             "geöffnet werden?");
    }
};

TEST_F(CsvExport, SchreibtWindows1252MitCrLfUndAnfuehrungszeichen)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("liste"), namensfrage, namenstitel)
        .expectMessage(ordnerfrage(QStringLiteral("liste")), forms::vbYes);
    sql_als_csv_exportieren(QStringLiteral("SELECT ID, Name, Betrag, Tag FROM T ORDER BY ID"),
                            QStringLiteral("Auswertungen"), QStringLiteral("vorschlag"));
    // The suggestion only prefills the input; the file takes the typed name "liste".
    EXPECT_EQ(dialoge.shown().at(0).defaultText, QStringLiteral("vorschlag"));
    EXPECT_EQ(dialoge.shown().at(0).title, QStringLiteral("Datei speichern"));
    // 1.5 is written as 1,5 and the date as 01.03.2024. NULL gives an empty field, so row 2 ends
    // in ";;", while a zero amount is written as 0. Text with a separator, quotation mark or line
    // break is quoted and inner quotation marks are doubled. Ä is the single byte C4; the x after
    // it is no hex digit, so the escape ends there.
    EXPECT_EQ(lesen(ordner + QStringLiteral("/liste.csv")),
              QByteArray("1;\"a;b\";1,5;01.03.2024\r\n"
                         "2;\"sagt \"\"hi\"\"\";;\r\n"
                         "3;\"\xC4x\r\ny\";0;\r\n"));
    // Answering Yes opens the export folder, not the file.
    EXPECT_EQ(oeffner.geoeffnet, QStringList {QUrl::fromLocalFile(ordner).toString()});
}

// A spreadsheet runs a cell beginning with "=", "+", "-", "@", tab or CR as a formula: for it
// such a text gets a leading "'"; a number stays a number. For another program every byte stays.
TEST(Dateien, CsvFeldEntschaerftFormelnFuerTabellen)
{
    // Text that reads as an amount, such as "-12,50", "-1.234,50 €" or "+3 %", stays as it is, but
    // the phone number "+49 170 123" and a lone "-" get the apostrophe. Quoting comes on top of
    // it: a leading CR forces quotation marks around the apostrophe too, a leading tab does not. A
    // blank before "=" leaves the text unchanged.
    struct Fall
    {
        QVariant wert;
        QString tabelle;
        QString programm;
    } faelle[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\""),
         QStringLiteral("\"=HYPERLINK(\"\"http://x\"\")\"")},
        {QStringLiteral("=1+2"), QStringLiteral("'=1+2"), QStringLiteral("=1+2")},
        {QStringLiteral("+49 170 123"), QStringLiteral("'+49 170 123"),
         QStringLiteral("+49 170 123")},
        {QStringLiteral("-2+3"), QStringLiteral("'-2+3"), QStringLiteral("-2+3")},
        {QStringLiteral("@SUMME(A1)"), QStringLiteral("'@SUMME(A1)"), QStringLiteral("@SUMME(A1)")},
        {QStringLiteral("\t=1"), QStringLiteral("'\t=1"), QStringLiteral("\t=1")},
        {QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\""), QStringLiteral("\"\r=1\"")},
        {QStringLiteral("-"), QStringLiteral("'-"), QStringLiteral("-")},
        {QStringLiteral("-12,50"), QStringLiteral("-12,50"), QStringLiteral("-12,50")},
        {QStringLiteral("-1.234,50 €"), QStringLiteral("-1.234,50 €"),
         QStringLiteral("-1.234,50 €")},
        {QStringLiteral("+3 %"), QStringLiteral("+3 %"), QStringLiteral("+3 %")},
        {QStringLiteral("-12.50"), QStringLiteral("-12.50"), QStringLiteral("-12.50")},
        {QVariant(-12.5), QStringLiteral("-12,5"), QStringLiteral("-12,5")},
        {QVariant(-7), QStringLiteral("-7"), QStringLiteral("-7")},
        {QStringLiteral("a=b"), QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QStringLiteral(" =1"), QStringLiteral(" =1"), QStringLiteral(" =1")},
        {QString(), QString(), QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.programm.toStdString());
        // Without a second argument the field is written for a spreadsheet; the other reader has
        // to be named.
        EXPECT_EQ(csv_feld(f.wert), f.tabelle);
        EXPECT_EQ(csv_feld(f.wert, CsvLeser::programm), f.programm);
    }
}

// A stored text that a spreadsheet would run arrives there as text.
TEST_F(CsvExport, FormelnAusDerDatenbankKommenAlsTextInDieTabelle)
{
    Datenbank_schreiben(QStringLiteral("INSERT INTO T (Name, Betrag) VALUES (?, -12.5)"),
                        {QStringLiteral("=cmd|' /C calc'!A0")});
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("formel"), namensfrage, namenstitel)
        .expectMessage(ordnerfrage(QStringLiteral("formel")), forms::vbNo);
    // Only the row just added has an amount below zero. Its text gets the apostrophe but no
    // quotation marks, as it holds no separator, quotation mark or line break; the amount stays
    // the number -12,5.
    sql_als_csv_exportieren(QStringLiteral("SELECT Name, Betrag FROM T WHERE Betrag < 0"),
                            QStringLiteral("Auswertungen"), QString());
    EXPECT_EQ(lesen(ordner + QStringLiteral("/formel.csv")),
              QByteArray("'=cmd|' /C calc'!A0;-12,5\r\n"));
}

TEST_F(CsvExport, NameBleibtImExportordner)
{
    // Either kind of slash and a bare ".." are refused with one message, after which the export
    // ends without asking again.
    for (const char *name : {"../../../raus", "a/b", "..", "x\\y"}) {
        SCOPED_TRACE(name);
        forms::ScriptedDialogs dialoge;
        dialoge.expectInput(QString::fromUtf8(name), namensfrage, namenstitel)
            .expectMessage(QStringLiteral("Bitte geben Sie nur einen Dateinamen ohne Ordner an."));
        sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM T"), QStringLiteral("Auswertungen"),
                                QString());
    }
    // Three steps up from data/Auswertungen/export is the work folder, so that is where the first
    // name would have landed.
    EXPECT_FALSE(QFile::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/raus.csv")));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/a/b.csv")));
}

TEST(Dateien, SichererDateiname)
{
    // Dots and blanks at the ends go, and each forbidden character becomes one "_".
    // "../../etc/passwd" loses its leading dots and then has three slashes replaced:
    // "_.._etc_passwd". A trailing tab after text becomes "_" as well. Input made only of dots,
    // blanks, a tab or a slash leaves no name.
    const struct
    {
        const char *eingabe;
        const char *name; // nullptr: no name left
    } faelle[] = {
        {"Brief", "Brief"},
        {"Kunden_Verkäufe_Müller", "Kunden_Verkäufe_Müller"},
        {"Angebot März 2026", "Angebot März 2026"},
        {"Müller/Schmidt GbR", "Müller_Schmidt GbR"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..\\..\\boot", "_.._boot"},
        {"..\\..\\boot.ini", "_.._boot.ini"},
        {"a/b", "a_b"},
        {"C:Vertrag", "C_Vertrag"},
        {"wer?*<>|\"", "wer______"},
        {"a\tb\nc", "a_b_c"},
        {"zeile\nzwei\t", "zeile_zwei_"},
        {"  .versteckt. ", "versteckt"},
        {"..", nullptr},
        {".", nullptr},
        {"/", nullptr},
        {" \t", nullptr},
        {"", nullptr},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const std::optional<QString> name = sicherer_dateiname(QString::fromUtf8(f.eingabe));
        // The message dereferences the optional, but it is evaluated only if the expectation
        // fails, which is when a name exists.
        if (!f.name)
            EXPECT_FALSE(name.has_value()) << name->toStdString();
        else
            EXPECT_EQ(name, QString::fromUtf8(f.name));
    }
    // 300 characters are cut to 80. The assertion comes first because reading the size of an empty
    // optional is undefined.
    const std::optional<QString> lang = sicherer_dateiname(QString(300, QLatin1Char('x')));
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->size(), 80);
}

TEST_F(CsvExport, FehlgeschlagenesSchreibenWirdGemeldet)
{
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("/kaputt.csv"))); // a folder in the way
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("kaputt"), namensfrage, namenstitel)
        .expectMessage(QStringLiteral("Die Datei ") + ordner
                       + QStringLiteral("/kaputt.csv konnte nicht geschrieben werden."));
    sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM T"), QStringLiteral("Auswertungen"),
                            QString());
    // The last dialog is the warning; the question about opening the folder must not follow a
    // failed write.
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
}

// A statement that fails exports nothing, by either form: the user is told, and the export of
// the same name made before stays as it was.
TEST_F(CsvExport, FehlgeschlageneAbfrageBehaeltDieAlteDatei)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QStringLiteral("liste"), namensfrage, namenstitel)
        .expectMessage(ordnerfrage(QStringLiteral("liste")), forms::vbNo);
    sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM T ORDER BY ID"),
                            QStringLiteral("Auswertungen"), QString());
    const QString datei = ordner + QStringLiteral("/liste.csv");
    // Sets the baseline: if this first export were wrong, the comparison at the end would prove
    // nothing.
    ASSERT_EQ(lesen(datei), QByteArray("1\r\n2\r\n3\r\n"));
    const QString meldung = QStringLiteral("Die Daten konnten nicht gelesen werden. Die Datei ")
        + datei + QStringLiteral(" wurde nicht geschrieben.");
    // One name and one message for each of the two failing exports below.
    for (int i = 0; i < 2; ++i)
        dialoge.expectInput(QStringLiteral("liste"), namensfrage, namenstitel)
            .expectMessage(meldung);
    sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM Fehlt"), QStringLiteral("Auswertungen"),
                            QString());
    // The form with bound values is a separate overload, so it needs its own failing statement,
    // here with an unknown column.
    sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM T WHERE Fehlt = ?"), {1},
                            QStringLiteral("Auswertungen"), QString());
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    EXPECT_EQ(lesen(datei), QByteArray("1\r\n2\r\n3\r\n"));
}

TEST_F(CsvExport, AbbruchUndLeereAbfrageSchreibenNichts)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectInput(QString(), namensfrage, namenstitel);
    sql_als_csv_exportieren(QStringLiteral("SELECT ID FROM T"), QStringLiteral("Auswertungen"),
                            QString());
    // No answer is scripted for this call: an empty statement has to return before asking for a
    // name.
    sql_als_csv_exportieren(QString(), QStringLiteral("Auswertungen"), QString());
    EXPECT_FALSE(QDir(ordner).exists());
}

TEST(Dateien, OeffnetNurDateienWebFtpTelnetMailUndTelefon)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("karte.pdf"));
    schreiben(datei, "x");
    Oeffnerattrappe oeffner;
    // The return value is 0 for opened and refused targets alike, so only the recorded list tells
    // them apart. Six of these get through: https, http, mailto, tel, ftp with a host, and telnet.
    // Bare program names, file URLs, missing paths, other schemes, ftp without a host, an address
    // with a line break and empty text do not.
    for (const char *ziel :
         {"https://example.org/karte?x=1", "HTTP://example.org", "mailto:info@example.org",
          "tel:+4930123456", "ftp://ftp.example.org/pub", "telnet://host:23", "calc.exe",
          "file:///etc/passwd", "/gibt/es/nicht", "javascript:alert(1)", "ssh://host",
          "ftp:///pfad", "http://a.example\x07b", "https://a.example/\nx", ""})
        EXPECT_EQ(datei_mit_standardprogramm_oeffnen(QString::fromUtf8(ziel)), 0);
    // A plain path to an existing file is accepted and reaches the opener as a file URL.
    datei_mit_standardprogramm_oeffnen(datei);
    EXPECT_EQ(
        oeffner.geoeffnet,
        (QStringList {"https://example.org/karte?x=1", "http://example.org",
                      "mailto:info@example.org", "tel:+4930123456", "ftp://ftp.example.org/pub",
                      "telnet://host:23", QUrl::fromLocalFile(datei).toString()}));

    QString verb;
    // The verb is passed empty and comes back filled in as "Open". This is the eighth opening: six
    // addresses and the same file twice.
    datei_ausfuehren(datei, verb);
    EXPECT_EQ(verb, QStringLiteral("Open"));
    EXPECT_EQ(oeffner.geoeffnet.size(), 8);
}

TEST(Dateien, ZaehltZeilenenden)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("z.txt"));
    // The column ganz holds the count for modes 1 and 0, block the count for mode 2. Line ends are
    // counted, not lines, so "a\r\nb" gives 1. The modes differ for an empty file: -1 against 0.
    // The 5000-byte row reaches past the first block.
    struct
    {
        QByteArray inhalt;
        int ganz, block;
    } const faelle[] = {
        {"a\r\nb", 1, 1}, {"a\r\nb\r\n", 2, 2}, {"a\nb\nc\n", 3, 3},
        {"a\rb\r", 2, 2}, {"", -1, 0},          {QByteArray(5000, 'x') + "\r\n" + "y\r\n", 2, 2},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.inhalt.left(20).toStdString());
        schreiben(pfad, f.inhalt);
        EXPECT_EQ(zeilen_zaehlen(pfad, 1), f.ganz);
        EXPECT_EQ(zeilen_zaehlen(pfad, 2), f.block);
        EXPECT_EQ(zeilen_zaehlen(pfad, 0), f.ganz);
    }
    // A CR LF across the 4096-byte block border counts once.
    schreiben(pfad, QByteArray(4095, 'x') + "\r\n");
    // The 4095 letters and the CR fill the first block exactly and the LF opens the second, so the
    // counter must remember the CR between blocks.
    EXPECT_EQ(zeilen_zaehlen(pfad, 2), 1);
    // An empty path counts as 0, whereas a named file that is missing throws.
    EXPECT_EQ(zeilen_zaehlen(QString(), 1), 0);
    EXPECT_THROW(zeilen_zaehlen(ordner.filePath(QStringLiteral("fehlt")), 1), std::runtime_error);
}

// A file replaced by a copy is replaced whole or not at all: a copy that cannot be made leaves
// the old target, and leaves no temporary file beside it.
TEST(Dateien, ErsetzenLaesstBeiFehlerDasAlteStehen)
{
    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("neu.pdf"));
    const QString ziel = ordner.filePath(QStringLiteral("ziel.pdf"));
    schreiben(quelle, QByteArray(200000, 'n'));
    schreiben(ziel, "alt");
    QString fehler;
    ASSERT_TRUE(datei_ersetzen(quelle, ziel, &fehler)) << fehler.toStdString();
    EXPECT_EQ(lesen(ziel), QByteArray(200000, 'n'));

    // The first replacement overwrote the target, so the old content is put back before the
    // failing attempt.
    schreiben(ziel, "alt");
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.pdf"));
    EXPECT_FALSE(datei_ersetzen(fehlt, ziel, &fehler));
    // The error text begins with the path of the source that could not be read.
    EXPECT_TRUE(fehler.startsWith(fehlt)) << fehler.toStdString();
    EXPECT_EQ(lesen(ziel), QByteArray("alt"));
    // No folder to write into.
    EXPECT_FALSE(datei_ersetzen(quelle, ordner.filePath(QStringLiteral("kein/ziel.pdf"))));
    // The listing is sorted by name, so the two expected files must be given in that order.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("neu.pdf"), QStringLiteral("ziel.pdf")}));
}

TEST(Dateien, OrdnerUndGroessen)
{
    QTemporaryDir ordner;
    const QString tief = ordner.filePath(QStringLiteral("x/y/z"));
    verzeichnis_anlegen(tief);
    // The second call meets an existing folder and has to accept it.
    verzeichnis_anlegen(tief);
    EXPECT_TRUE(ordner_existiert(tief));
    EXPECT_FALSE(ordner_existiert(ordner.filePath(QStringLiteral("nein"))));

    // File and folder share the name "z", so removing the file name from the path by plain text
    // search would damage the folder part.
    const QString datei = ordner.filePath(QStringLiteral("z/z"));
    QDir().mkpath(ordner.filePath(QStringLiteral("z")));
    schreiben(datei, QByteArray(1572864, 'x'));
    EXPECT_EQ(ordner_von_datei(datei), ordner.filePath(QStringLiteral("z")) + QLatin1Char('/'));
    // The folder exists but the file does not, and the result is then empty.
    EXPECT_EQ(ordner_von_datei(ordner.filePath(QStringLiteral("z/fehlt"))), QString());
    // 1572864 bytes are 1.5 × 1024 × 1024. An empty unit gives plain bytes, while "KB" gives 0
    // just as an empty path does, so 0 does not prove that a file is empty.
    EXPECT_EQ(dateigroesse_ermitteln(datei, QStringLiteral("MB")), 1.5);
    EXPECT_EQ(dateigroesse_ermitteln(datei, QString()), 1572864);
    EXPECT_EQ(dateigroesse_ermitteln(datei, QStringLiteral("KB")), 0);
    EXPECT_EQ(dateigroesse_ermitteln(QString(), QString()), 0);
}

} // namespace
