#include "main/core/betraege.h"
#include "main/core/scanner_empfang.h"
#include "platform/forms/forms.h"
#include "tests/main/articles/dialoge.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace scanner_empfang_test {

// A window that takes scans and writes down what it got, in order; `bei_scan` runs inside the
// handling of each scan.
class Scanfenster : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    QStringList codes;
    std::function<void(const QString &)> bei_scan;

    void serielle_scanner_daten_uebergabe(QString &code) override
    {
        codes << code;
        if (bei_scan)
            bei_scan(code);
    }
};

class Zweites_Scanfenster : public Scanfenster
{
    Q_OBJECT
};

class Ohne_Scanner : public forms::Form
{
    Q_OBJECT
};

class Frage_Fenster : public forms::Form
{
    Q_OBJECT
};

class Scanzustellung : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        QCoreApplication::processEvents();
    }

    static bool scannen(const char *code, forms::Form *fenster)
    {
        return Public::scanner_code_zustellen(QString::fromUtf8(code), fenster);
    }

    Dialoge d;
    Scanfenster *f = forms::instance<Scanfenster>();
};

// A scan while the question about the scan before is open: the question's scan ends with the
// answer first; the waiting scans follow, each as its own, in the order they came.
TEST_F(Scanzustellung, ScanDuringTheQuestionOfAScanRunsAfterTheAnswer)
{
    f->bei_scan = [this](const QString &code) {
        if (code == QLatin1String("A"))
            f->codes << QStringLiteral("A %1").arg(
                forms::MsgBox(QStringLiteral("A?"), forms::vbYesNo));
    };
    d.expectMessage(QStringLiteral("A?"), forms::vbYes);
    d.bei_meldung = [this] {
        EXPECT_TRUE(scannen("B", f));
        EXPECT_TRUE(scannen("C", f));
        EXPECT_EQ(f->codes, QStringList {QStringLiteral("A")});
    };
    EXPECT_TRUE(scannen("A", f));
    EXPECT_EQ(f->codes,
              (QStringList {QStringLiteral("A"), QStringLiteral("A %1").arg(forms::vbYes),
                            QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(d.verify());
}

// A question a click asked, or a modal window: the scan waits until the code that asked is done
// and the window is idle again, not only until the answer; events let in meanwhile do not run it.
TEST_F(Scanzustellung, ScanDuringAQuestionOfAClickRunsOnceTheWindowIsIdle)
{
    d.expectMessage(QStringLiteral("Wirklich?"), forms::vbNo);
    d.bei_meldung = [this] {
        EXPECT_TRUE(scannen("B", f));
    };
    EXPECT_EQ(forms::MsgBox(QStringLiteral("Wirklich?"), forms::vbYesNo), forms::vbNo);
    EXPECT_TRUE(f->codes.isEmpty());
    forms::DoEvents();
    EXPECT_TRUE(f->codes.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(f->codes, QStringList {QStringLiteral("B")});

    {
        forms::ModalHookGuard hook([this](forms::Form &modal) {
            EXPECT_TRUE(scannen("C", f));
            EXPECT_EQ(f->codes, QStringList {QStringLiteral("B")});
            modal.Hide();
        });
        forms::instance<Frage_Fenster>()->Show(forms::vbModal);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(f->codes, (QStringList {QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(d.verify());
}

// A scan that arrives while the scan before still works (it lets events in) waits for it.
TEST_F(Scanzustellung, ScanDuringTheWorkOfAScanWaitsForIt)
{
    f->bei_scan = [this](const QString &code) {
        if (code != QLatin1String("A"))
            return;
        EXPECT_TRUE(scannen("B", f));
        f->codes << QStringLiteral("A fertig");
    };
    EXPECT_TRUE(scannen("A", f));
    EXPECT_EQ(f->codes,
              (QStringList {QStringLiteral("A"), QStringLiteral("A fertig"), QStringLiteral("B")}));
}

// A wait that lets events in (the program's Sleep, as the write runner's retry uses it) holds a
// scan that arrives meanwhile back until it is over: the waiting code may hold a transaction.
TEST_F(Scanzustellung, ScanDuringAWaitRunsAfterIt)
{
    bool gescannt = false;
    QTimer::singleShot(0, f, [this, &gescannt] { gescannt = scannen("B", f); });
    Public::warten(0.05f);
    EXPECT_TRUE(gescannt);
    EXPECT_TRUE(f->codes.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(f->codes, QStringList {QStringLiteral("B")});
}

// A waiting scan whose window was closed meanwhile is refused with a message; the failure of
// one scan in its window loses that scan only.
TEST_F(Scanzustellung, WaitingScanOfAClosedWindowIsRefusedWithAMessage)
{
    auto *zweites = forms::instance<Zweites_Scanfenster>();
    f->bei_scan = [this](const QString &code) {
        if (code == QLatin1String("A"))
            throw std::runtime_error("kaputt");
    };
    d.expectMessage(QStringLiteral("Zählliste schließen?"), forms::vbYes);
    d.bei_meldung = [&] {
        EXPECT_TRUE(scannen("A", f));
        EXPECT_TRUE(scannen("4006381333931", zweites));
        EXPECT_TRUE(scannen("C", f));
    };
    if (forms::MsgBox(QStringLiteral("Zählliste schließen?"), forms::vbYesNo) == forms::vbYes)
        zweites->Unload();
    d.expectMessage(QStringLiteral("Der gescannte Code 4006381333931 wurde nicht übernommen, weil "
                                   "sein Fenster inzwischen geschlossen wurde. Bitte scannen Sie "
                                   "ihn erneut."));
    QCoreApplication::processEvents();
    EXPECT_EQ(f->codes, (QStringList {QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(d.verify());
}

TEST_F(Scanzustellung, WindowWithoutScannerOrEmptyCodeDropsIt)
{
    EXPECT_FALSE(scannen("A", forms::instance<Ohne_Scanner>()));
    EXPECT_FALSE(scannen("A", nullptr));
    EXPECT_FALSE(scannen("", f));
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->codes.isEmpty());
}

} // namespace scanner_empfang_test

#include "scanner_empfang_test.moc"
