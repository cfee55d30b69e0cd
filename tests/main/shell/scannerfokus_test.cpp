// A keyboard-wedge scanner types into whatever has the focus. After a window that the till, the
// counter sale or the purchase order opened has closed, and after the task bar switched back,
// the code must reach the window's scan entry. Which window is active is the window manager's
// say, so these tests run on an X server of their own with a real window manager: the first test
// starts both and runs this program's window tests there, where xdotool types the codes.

#include "main/articles/Artikelsuche.h"
#include "main/customers/Kundensuche.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/shell/taskleiste.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_bedienung.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/support/xvfb.h"

#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace scannerfokus_test {

constexpr const char *am_bildschirm_variable = "VEXA_TEST_SCANNERFOKUS_ANZEIGE";
const QString ean = QStringLiteral("4006381333931");

bool am_bildschirm()
{
    return qEnvironmentVariableIsSet(am_bildschirm_variable)
        && QGuiApplication::platformName() == QLatin1String("xcb");
}

TEST(ScannerFokus, UnterEinemFenstermanager)
{
    if (am_bildschirm())
        GTEST_SKIP() << "der Lauf am Bildschirm selbst";
    const QString fenstermanager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (fenstermanager.isEmpty())
        GTEST_SKIP() << "Fenstermanager openbox fehlt (Paket openbox, tools/deps.sh)";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool fehlt (Paket xdotool)";
    xvfb::Anzeige anzeige;
    ASSERT_TRUE(anzeige.laeuft()) << anzeige.fehler().toStdString();

    // The window manager's settings and log stay in a folder of the test's own; it says it is
    // ready by making a file.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString bereit = ordner.filePath(QStringLiteral("bereit"));
    QProcessEnvironment wm_umgebung = anzeige.umgebung();
    wm_umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.path());
    wm_umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), ordner.path());
    QProcess wm;
    wm.setProcessEnvironment(wm_umgebung);
    wm.setProcessChannelMode(QProcess::MergedChannels);
    wm.start(fenstermanager,
             {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
              QStringLiteral("touch ") + bereit});
    ASSERT_TRUE(wm.waitForStarted(10000)) << wm.errorString().toStdString();
    const bool wm_bereit = QTest::qWaitFor([&] { return QFile::exists(bereit); }, 30000);
    if (!wm_bereit) {
        wm.kill();
        wm.waitForFinished(5000);
        FAIL() << "openbox meldet sich nicht: " << wm.readAll().toStdString();
    }

    QProcessEnvironment umgebung = anzeige.umgebung();
    umgebung.insert(QString::fromLatin1(am_bildschirm_variable), QStringLiteral("1"));
    QProcess lauf;
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=ScannerFokusAmBildschirm.*")});
    const bool fertig = lauf.waitForFinished(240000);
    if (!fertig)
        lauf.kill();
    lauf.waitForFinished(5000);
    const std::string ausgabe = lauf.readAll().toStdString();
    wm.terminate();
    if (!wm.waitForFinished(5000))
        wm.kill();
    ASSERT_TRUE(fertig) << ausgabe;
    EXPECT_EQ(lauf.exitCode(), 0) << ausgabe;
    EXPECT_EQ(ausgabe.find("[  SKIPPED ]"), std::string::npos) << ausgabe;
    EXPECT_NE(ausgabe.find("[  PASSED  ]"), std::string::npos) << ausgabe;
}

// The window tests proper; run only by the test above.
class ScannerFokusAmBildschirm : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        if (!am_bildschirm())
            GTEST_SKIP() << "läuft nur in ScannerFokus.UnterEinemFenstermanager";
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager, Bestand) VALUES (?, "
                                     "'AR000001', 'Cola 0,5 l', 1.26, 1.5, 19, 'Lager 1', 100)"),
                      {ean}),
                  QString());
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Strasse, PLZ, Ort) VALUES "
                                     "(1001, 'Meier', 'Ringstr. 2', '01067', 'Dresden')")),
                  QString());
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Lieferanten (Name) VALUES ('Holz Bau')")),
                  QString());
        // A scanned article is charged at once, as a till with a scanner is set up.
        ini("Kasse", "Auto_Uebernahme_Artikel_Kasse", QStringLiteral("1"));
        haupt_ = starten();
    }

    void TearDown() override
    {
        if (!am_bildschirm())
            return;
        if (forms::isInstanceLoaded<Lagerverkauf>())
            forms::instance<Lagerverkauf>()->verkaufstabelle_loeschen();
        ProgrammFenster::TearDown();
    }

    template<class Fenster> Fenster *oeffnen(const char *menue)
    {
        QAction *eintrag = haupt_->menu(QString::fromLatin1(menue));
        EXPECT_TRUE(eintrag && eintrag->isEnabled()) << menue;
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        return forms::isInstanceLoaded<Fenster>() ? forms::instance<Fenster>() : nullptr;
    }

    // The module window is the one the keys go to: its main window active under the window
    // manager and it the current window inside.
    static bool aktiv(forms::Form *fenster)
    {
        return QTest::qWaitFor(
            [fenster] {
                auto *unterfenster = qobject_cast<QMdiSubWindow *>(fenster->container());
                return fenster->isActiveWindow()
                    && (!unterfenster
                        || unterfenster->mdiArea()->currentSubWindow() == unterfenster);
            },
            10000);
    }

    static void xdotool(const QStringList &argumente)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), argumente), 0)
            << argumente.join(u' ').toStdString();
    }
    static void taste(const char *taste)
    {
        xdotool({QStringLiteral("key"), QString::fromLatin1(taste)});
    }
    // What the scanner sends: the code as keys to the window with the X focus, then Return.
    static void scannen(const QString &code)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), code});
        taste("Return");
    }

    // The modal search the key or click opens, handled by `im_fenster` once the window manager
    // made it the active window.
    template<class Suche>
    static void suchen(const std::function<void()> &oeffnen,
                       const std::function<void(Suche &)> &im_fenster)
    {
        bool gezeigt = false;
        forms::ModalHookGuard hook([&](forms::Form &f) {
            auto &suche = dynamic_cast<Suche &>(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&suche, 10000));
            gezeigt = true;
            im_fenster(suche);
        });
        oeffnen();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gezeigt; }, 10000));
    }

    // The control that has the focus, for the failure message.
    static std::string fokus()
    {
        const QWidget *w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")"
                 : std::string("niemand");
    }

    Start_Form *haupt_ = nullptr;
};

// F3 and "Auswahl übernehmen" in the customer search, with the entry cell open before and with
// the grid's cell only selected: the till is active again and the scanned code is a line.
TEST_F(ScannerFokusAmBildschirm, KasseNachDerKundensuche)
{
    Kasse *k = oeffnen<Kasse>("Menu_Kasse");
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(aktiv(k));
    for (const bool zelle_offen : {true, false}) {
        SCOPED_TRACE(zelle_offen ? "Zelle offen" : "Zelle nur gewählt");
        if (!zelle_offen)
            k->MSHFlexGrid1->setFocus();
        const int vorher = k->artikelposition();
        suchen<KundenSuche>([] { taste("F3"); },
                            [](KundenSuche &suche) { suche.cmd_uebernehmen->click(); });
        EXPECT_FALSE(forms::isInstanceLoaded<KundenSuche>());
        EXPECT_TRUE(aktiv(k));
        scannen(ean);
        EXPECT_TRUE(QTest::qWaitFor([&] { return k->artikelposition() == vorher + 1; }, 5000))
            << fokus();
        EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(vorher, kasse::sp_Artikel),
                  QStringLiteral("Cola 0,5 l"));
    }
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("3,00"));
}

// Back to the till by its task-bar button from another window: the article cell is open again.
TEST_F(ScannerFokusAmBildschirm, KasseUeberDieTaskleiste)
{
    Kasse *k = oeffnen<Kasse>("Menu_Kasse");
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(aktiv(k));
    auto *bestellung = oeffnen<Bestellung>("Menu_Bestellung");
    ASSERT_NE(bestellung, nullptr);
    ASSERT_TRUE(aktiv(bestellung));
    shell::Taskleiste &leiste = *haupt_->taskleiste;
    const int knopf =
        int(leiste.beschriftungen().indexOf(QRegularExpression(QStringLiteral("Kasse.*")))) + 1;
    ASSERT_GT(knopf, 0) << leiste.beschriftungen().join(u',').toStdString();
    QTest::mouseClick(leiste.task(knopf), Qt::LeftButton);
    ASSERT_TRUE(aktiv(k));
    scannen(ean);
    EXPECT_TRUE(QTest::qWaitFor([&] { return k->artikelposition() == 2; }, 5000)) << fokus();
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("1,50"));
}

// "Lieferant wählen..." clicked and the supplier taken: the order is active and the scanned code
// goes into the EAN box, whose Return looks it up.
TEST_F(ScannerFokusAmBildschirm, BestellungNachDerLieferantensuche)
{
    // The till open beside it, as in a shop.
    ASSERT_NE(oeffnen<Kasse>("Menu_Kasse"), nullptr);
    auto *b = oeffnen<Bestellung>("Menu_Bestellung");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(aktiv(b));
    const auto nehmen = [](Lieferantensuche &suche) {
        suche.cmd_uebernehmen->click();
    };
    suchen<Lieferantensuche>([b] { b->cmd_neu_DS->click(); }, nehmen);
    ASSERT_EQ(b->lbl_Bestellung_Lieferant->text(), QStringLiteral("Holz Bau"));
    suchen<Lieferantensuche>([b] { QTest::mouseClick(b->Cmd_Auswahl_Lieferant, Qt::LeftButton); },
                             nehmen);
    EXPECT_FALSE(forms::isInstanceLoaded<Lieferantensuche>());
    EXPECT_TRUE(aktiv(b));
    scannen(ean);
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return forms::isInstanceLoaded<Artikelsuche>()
                && forms::instance<Artikelsuche>()->txt_Suchstring->text() == ean;
        },
        5000))
        << fokus();
    EXPECT_EQ(b->txtFields(4)->text(), ean);
}

// The customer taken from the counter sale's search: the scanned code is the line's article.
TEST_F(ScannerFokusAmBildschirm, LagerverkaufNachDerKundensuche)
{
    auto *lv = oeffnen<Lagerverkauf>("Menu_Lagerverkauf");
    ASSERT_NE(lv, nullptr);
    ASSERT_TRUE(aktiv(lv));
    lv->cmd_verkaufmaske_aktivieren->click();
    ASSERT_TRUE(lv->txtFields(lagerverkauf::f_Ku_Nr)->hasFocus());
    suchen<KundenSuche>([] { taste("ctrl+k"); },
                        [](KundenSuche &suche) { suche.cmd_uebernehmen->click(); });
    EXPECT_TRUE(aktiv(lv));
    scannen(ean);
    EXPECT_TRUE(QTest::qWaitFor(
        [lv] {
            return lv->txtFields(lagerverkauf::f_Bezeichnung)->text()
                == QLatin1String("Cola 0,5 l");
        },
        5000))
        << fokus();
    EXPECT_EQ(lv->txtFields(lagerverkauf::f_EAN)->text(), ean);
}

} // namespace scannerfokus_test
