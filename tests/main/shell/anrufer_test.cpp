/*
 * Checks how a caller's telephone number leads to a customer, and how the help and support entries
 * end in a window, an address or a message. The look-up tests run once per database kind on the
 * customer table, with rows put in by kunde(). The help tests share the Hilfe fixture, which
 * points the work folder at a temporary one, swaps the function that opens addresses for one that
 * records them, and undoes both afterwards. Webseiten runs a table of cases on top of it. An
 * expected message is scripted before the call and checked by verify() after it.
 */
#include "main/core/internet.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/shell/anrufer.h"
#include "main/shell/webbrowser.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The customer look-up runs on the configured database, of either kind.
template<typename Art> class Anrufer : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen({pruef_DB_Kunden::tabellen().at(0)}));
    }
    // Inserts a customer whose number stands in the one column named by spalte and returns its new
    // ID. A placeholder can stand for a value but not for a column, so spalte is joined into the
    // statement and must be a real column name, while name and number go in as parameters.
    static int kunde(const QString &name, const QString &spalte, const QString &nummer)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("INSERT INTO Kunden (Name, ") + spalte
                      + QStringLiteral(") VALUES (?, ?)"),
                  {name, nummer});
        // @@IDENTITY belongs to the connection, so it must be read over the same c that made the
        // insert.
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT @@IDENTITY"));
        rs.MoveFirst();
        return rs.Fields(0).Value().toInt();
    }
};

TYPED_TEST_SUITE(Anrufer, Datenbankarten, Artname);

TYPED_TEST(Anrufer, FindsTheCustomerOverEveryTelephoneColumn)
{
    const QStringList spalten = {"Tel1",
                                 "Tel2",
                                 "mobil",
                                 "Fax",
                                 "Tel1_Liefer_Adr",
                                 "Tel2_Liefer_Adr",
                                 "mobil_Liefer_Adr",
                                 "Fax_Liefer_Adr"};
    for (int i = 0; i < spalten.size(); ++i) {
        SCOPED_TRACE(spalten.at(i).toStdString());
        // Each pass has its own number, such as 035147110 in Tel1 and 035147117 in Fax_Liefer_Adr.
        // Customers of earlier passes stay in the table, so a shared number could be found through
        // a column already tested.
        const QString nummer = QStringLiteral("03514711%1").arg(i);
        const int id = this->kunde(QStringLiteral("Kunde %1").arg(i), spalten.at(i), nummer);
        const anrufer::Anruf anruf = anrufer::anruf_nachschlagen(nummer);
        EXPECT_EQ(anruf.beschriftung, QStringLiteral("Anruf: Kunde %1 (%2)").arg(i).arg(nummer));
        EXPECT_EQ(anruf.name_id, QString::number(id));
    }
}

TYPED_TEST(Anrufer, HiddenUnknownOrDifferentlyWrittenNumbersFindNobody)
{
    // The stored number has a space, so 03514711 must not match it. Only Name and Tel1 are set, so
    // the empty number must not match the columns left unset either. The last text has to be
    // compared as one value, quotes included; read as part of the condition it would hold for
    // every row and find Meier.
    this->kunde(QStringLiteral("Meier"), QStringLiteral("Tel1"), QStringLiteral("0351 4711"));
    for (const QString &nummer : {QStringLiteral("03514711"), QStringLiteral("anonym"),
                                  QStringLiteral(""), QStringLiteral("0' OR '1'='1")}) {
        const anrufer::Anruf anruf = anrufer::anruf_nachschlagen(nummer);
        EXPECT_EQ(anruf.beschriftung, QStringLiteral("unbekannt"));
        EXPECT_TRUE(anruf.name_id.isEmpty());
    }
    int geoeffnet = 0;
    // An empty name_id, as a failed look-up returns it, must not reach the callback, while "7"
    // arrives there unchanged. The count of 1 is needed as well, since the check inside the second
    // lambda would never run if the lambda were not called.
    anrufer::anrufer_kunde_oeffnen(QString(), [&](const QString &) { ++geoeffnet; });
    anrufer::anrufer_kunde_oeffnen(QStringLiteral("7"), [&](const QString &id) {
        EXPECT_EQ(id, QStringLiteral("7"));
        ++geoeffnet;
    });
    EXPECT_EQ(geoeffnet, 1);
}

TEST(Hilfeadressen, OnlineHelpFollowsTheSkin)
{
    EXPECT_EQ(anrufer::hilfe_online_adresse(QStringLiteral("https://h.example"), QString()),
              QStringLiteral("https://h.example/software/download/vexa/hilfe.pdf"));
    EXPECT_EQ(anrufer::hilfe_online_adresse(QStringLiteral("https://h.example"),
                                            QStringLiteral("limora.skin")),
              QStringLiteral("https://h.example/software/download/limora/hilfe.pdf"));
}

// The help entries without a main window: where the help file is looked for, and what the user
// is told instead of an empty web view.
class Hilfe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hauptfenster::Global_Arbeitspfad = ordner_.datei(QStringLiteral("arbeit"));
        QDir().mkpath(Hauptfenster::Global_Arbeitspfad);
        // Keeps the opener that was set until now, so that TearDown can put it back; with merken
        // in its place no real browser starts.
        vorher_ = webbrowser_adressen_oeffnen_mit(&merken);
        // The list is static and outlives each test, so it may still hold the addresses of the one
        // before.
        geoeffnet().clear();
    }
    void TearDown() override
    {
        // A window left by a failed test would be found loaded by the next one. Its deferred
        // deletion is carried out here too, because no event loop runs between the tests.
        if (forms::isInstanceLoaded<WebBrowser>())
            forms::instance<WebBrowser>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        webbrowser_adressen_oeffnen_mit(vorher_);
        Public::internet_verbunden_vorgeben(std::nullopt);
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
    }

    // The list is static because merken is a static function and has no fixture object to store
    // into.
    static QStringList &geoeffnet()
    {
        static QStringList adressen;
        return adressen;
    }
    static bool merken(const QString &adresse)
    {
        geoeffnet() << adresse;
        return true;
    }
    static void datei(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    TempProgrammordner ordner_;
    forms::ScriptedDialogs dialoge;

private:
    AdresseOeffnen vorher_ = nullptr;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
};

TEST_F(Hilfe, LocalHelpIsLookedForInTheWorkFolderThenInTheProgramFolder)
{
    const QString arbeit = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/hilfe.pdf");
    const QString programm = ordner_.datei(QStringLiteral("hilfe.pdf"));
    EXPECT_EQ(anrufer::hilfe_lokal_orte(), QStringList({arbeit, programm}));
    EXPECT_TRUE(anrufer::hilfe_lokal_finden().isEmpty());

    dialoge.expectMessage(QStringLiteral("Die Programmhilfe ist nicht installiert.\r\rSie wird an "
                                         "diesen Stellen gesucht:\r")
                              + QDir::toNativeSeparators(arbeit) + QLatin1Char('\r')
                              + QDir::toNativeSeparators(programm),
                          forms::vbOK, QStringLiteral("Programmhilfe"));
    anrufer::hilfe_lokal_zeigen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(forms::isInstanceLoaded<WebBrowser>());

    // The program folder is filled first: its file is found only while the work folder has none.
    // Once both exist, the one in the work folder wins. In the other order the fallback would
    // never show.
    datei(programm, "%PDF");
    EXPECT_EQ(anrufer::hilfe_lokal_finden(), programm);
    datei(arbeit, "%PDF");
    EXPECT_EQ(anrufer::hilfe_lokal_finden(), arbeit);
}

TEST_F(Hilfe, AHelpFileThatIsNoPdfIsReportedAndNoEmptyWindowStays)
{
    const QString pfad = ordner_.datei(QStringLiteral("hilfe.pdf"));
    datei(pfad, "keine PDF-Datei");
    dialoge.expectMessage(QStringLiteral("Die Programmhilfe kann nicht angezeigt werden. Die Datei "
                                         "ist beschädigt oder keine PDF-Datei:\r")
                              + QDir::toNativeSeparators(pfad),
                          forms::vbOK, QStringLiteral("Programmhilfe"));
    anrufer::hilfe_lokal_zeigen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(forms::isInstanceLoaded<WebBrowser>());
}

struct Webseite
{
    const char *fall;
    bool support; // the support request, else the online help
    bool internet;
    const char *hersteller;
    const char *adresse; // handed to the desktop's browser; "" for none
    const char *meldung; // "" for none
    const char *titel;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Webseite &w, std::ostream *os)
{
    *os << w.fall;
}

// Hilfe already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Webseiten : public Hilfe, public ::testing::WithParamInterface<Webseite>
{
};

TEST_P(Webseiten, OpenInTheDesktopBrowserOrTellWhyNot)
{
    const Webseite &w = GetParam();
    Public::internet_verbunden_vorgeben(w.internet);
    if (*w.meldung)
        dialoge.expectMessage(QString::fromUtf8(w.meldung), forms::vbOK,
                              QString::fromUtf8(w.titel));
    const QString hersteller = QString::fromLatin1(w.hersteller);
    if (w.support)
        anrufer::online_support_zeigen(hersteller);
    else
        anrufer::hilfe_online_zeigen(hersteller, QString());
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(geoeffnet(),
              *w.adresse ? QStringList {QString::fromLatin1(w.adresse)} : QStringList());
    // The web view shows no web pages: it is not opened empty.
    EXPECT_FALSE(forms::isInstanceLoaded<WebBrowser>());
}

// Both entries run with address and connection, without a connection, and without an address.
// Offline they part: the support request shows a message and hands over no address.
INSTANTIATE_TEST_SUITE_P(
    Hilfeeintraege, Webseiten,
    ::testing::Values(
        Webseite {"Online-Hilfe", false, true, "https://h.example",
                  "https://h.example/software/download/vexa/hilfe.pdf", "", ""},
        // The online help does not ask for the connection; the browser tells.
        Webseite {"Online-Hilfe offline", false, false, "https://h.example",
                  "https://h.example/software/download/vexa/hilfe.pdf", "", ""},
        Webseite {"Online-Hilfe ohne Herstelleradresse", false, true, "", "",
                  "Die Online-Hilfe ist nicht eingerichtet: Für diese Installation ist keine "
                  "Internetadresse des Herstellers hinterlegt (Datei installation.ini im "
                  "Programmordner, Abschnitt Installation, Eintrag Hersteller_URL).",
                  "Online Hilfe"},
        Webseite {"Support", true, true, "https://h.example",
                  "https://h.example/mail/online_support_anfrage_korvalis.php", "", ""},
        Webseite {"Support offline", true, false, "https://h.example", "",
                  "Bitte eine Internetverbindung herstellen!", "Online Verbindung"},
        Webseite {"Support ohne Herstelleradresse", true, true, "", "",
                  "Die Online Support Anfrage ist nicht eingerichtet: Für diese Installation ist "
                  "keine Internetadresse des Herstellers hinterlegt (Datei installation.ini im "
                  "Programmordner, Abschnitt Installation, Eintrag Hersteller_URL).",
                  "Online Support Anfrage"}));
