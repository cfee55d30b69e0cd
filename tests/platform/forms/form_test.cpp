/*
 * Checks the life of a form from loading through showing to unloading, in the order VB raises the
 * events. The test forms write each event into one shared log, and their flags refuse an unload at
 * either of its two stages. Modal windows are driven by a hook while Show is still running, or by
 * a timer in the real modal loop. Further tests cover MDI children under a host, access keys in
 * label captions, a guard against nested clicks and the conversion of twips.
 */
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/platform/forms/formstest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace form_test {

// One list for all forms, so the order of events between a host and its child can be compared.
// SetUp empties it before each FormTest.
QStringList eventLog;

// Records its events; flags make it refuse.
class Bestellung : public forms::Form
{
    Q_OBJECT

public:
    Bestellung() { ++generation; }

    // Counts constructed objects over the whole run, Kasse included, so tests compare it with an
    // earlier value and not with a fixed number.
    static inline int generation = 0;
    int loads = 0;
    bool refuseQuery = false;
    bool refuseUnload = false;

protected:
    void Form_Load() override
    {
        ++loads;
        eventLog << formName() + QStringLiteral(".Load");
    }
    void Form_Activate() override { eventLog << formName() + QStringLiteral(".Activate"); }
    void Form_QueryUnload(bool &cancel, forms::UnloadMode mode) override
    {
        // The mode is logged as a number: 0 when the user closes the form, 1 when code unloads it,
        // 4 when the MDI host closes its child.
        eventLog << formName() + QStringLiteral(".QueryUnload(%1)").arg(mode);
        cancel = refuseQuery;
    }
    void Form_Unload(bool &cancel) override
    {
        eventLog << formName() + QStringLiteral(".Unload");
        cancel = refuseUnload;
    }
};

// Inherits all handlers and flags; its entries differ from those of Bestellung by the form name
// alone.
class Kasse : public Bestellung
{
    Q_OBJECT
};

class Start_Form : public forms::MdiHost
{
    Q_OBJECT

protected:
    // Leaves cancel alone, so the host never refuses by itself and a failed unload in the test
    // must come from its child.
    void Form_QueryUnload(bool &, forms::UnloadMode mode) override
    {
        eventLog << QStringLiteral("Start_Form.QueryUnload(%1)").arg(mode);
    }
    void Form_Unload(bool &) override { eventLog << QStringLiteral("Start_Form.Unload"); }
};

// A modal question window: the caller reads Antwort after Show(vbModal) returns.
class Hinweis_fenster : public forms::Form
{
    Q_OBJECT

public:
    Hinweis_fenster()
        : txt_Antwort(new QLineEdit(this))
        , cmd_OK(new QPushButton(QStringLiteral("OK"), this))
    {
        txt_Antwort->setObjectName(QStringLiteral("txt_Antwort"));
        cmd_OK->setObjectName(QStringLiteral("cmd_OK"));
        // The answer has to be stored before Hide, because hiding ends the modal Show and the
        // caller reads Antwort right after it. Hide does not unload, so the object is still there
        // to be read.
        forms::onClick(cmd_OK, this, [this] {
            Antwort = txt_Antwort->text();
            Hide();
        });
    }

    QLineEdit *txt_Antwort;
    QPushButton *cmd_OK;
    QString Antwort;
};

class FormTest : public testing::Test
{
protected:
    void SetUp() override { eventLog.clear(); }
    // Default instances outlive the test that created them; left alone, the next test would get a
    // form that is already loaded.
    void TearDown() override { formstest::destroyAllForms(); }
};

TEST_F(FormTest, DefaultInstanceKeepsVbOrderOfEvents)
{
    Bestellung *form = forms::instance<Bestellung>();
    EXPECT_EQ(forms::instance<Bestellung>(), form) << "the same object until unloaded";
    EXPECT_EQ(eventLog, QStringList {QStringLiteral("Bestellung.Load")});

    form->Show();
    // The second Show finds the form visible and active and must not log another Activate.
    form->Show();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(
        eventLog,
        (QStringList {QStringLiteral("Bestellung.Load"), QStringLiteral("Bestellung.Activate")}));

    // A refusal in QueryUnload ends the attempt before Form_Unload runs; a refusal in Form_Unload
    // comes after both events. In either case the form stays loaded, visible and the default
    // instance.
    form->refuseQuery = true;
    EXPECT_FALSE(form->Unload());
    form->refuseQuery = false;
    form->refuseUnload = true;
    EXPECT_FALSE(form->Unload());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(forms::instance<Bestellung>(), form);

    form->refuseUnload = false;
    EXPECT_TRUE(form->Unload());
    // Skips Load and Activate. What remains is one entry from the first attempt and two each from
    // the second and third.
    EXPECT_EQ(eventLog.mid(2),
              (QStringList {QStringLiteral("Bestellung.QueryUnload(1)"),
                            QStringLiteral("Bestellung.QueryUnload(1)"),
                            QStringLiteral("Bestellung.Unload"),
                            QStringLiteral("Bestellung.QueryUnload(1)"),
                            QStringLiteral("Bestellung.Unload")}));
    EXPECT_FALSE(forms::isInstanceLoaded<Bestellung>());
    EXPECT_FALSE(forms::loadedForms().contains(form));
}

TEST_F(FormTest, TouchAfterUnloadMakesAFreshForm)
{
    QPointer<Bestellung> first = forms::instance<Bestellung>();
    // A mark that a new object cannot carry: after the reload the count must be 1, not 42 or 43.
    first->loads = 42;
    const int generation = Bestellung::generation;
    first->Unload();
    // The object is deleted by a deferred event, not inside Unload, so the test has to deliver
    // that event before the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "Unload destroys the form";

    Bestellung *second = forms::instance<Bestellung>();
    EXPECT_EQ(Bestellung::generation, generation + 1);
    EXPECT_EQ(second->loads, 1);
    EXPECT_TRUE(second->isLoaded());
}

TEST_F(FormTest, ClosingByTheUserAsksQueryUnloadWhichMayRefuse)
{
    Bestellung *form = forms::instance<Bestellung>();
    form->Show();
    form->refuseQuery = true;

    // QWidget::close is the way the window's close button takes; it returns false when the form
    // refuses.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(eventLog.last(), QStringLiteral("Bestellung.QueryUnload(0)"));

    form->refuseQuery = false;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(forms::isInstanceLoaded<Bestellung>());
}

TEST_F(FormTest, ModuleFormsBecomeMdiChildrenAndTheHostAsksThemFirst)
{
    // Constructing the host is enough to register it. It has to exist before kasse is shown, which
    // then becomes its child.
    auto *host = new Start_Form;
    ASSERT_EQ(forms::mdiHost(), host);
    host->Show();
    Kasse *kasse = forms::instance<Kasse>();
    kasse->Show();
    auto *login = new Bestellung;
    // Set before Show, so that the form is not placed in the host's area.
    login->setMdiChild(false);
    login->Show();

    // The container of an MDI child is the sub window around it, not the form itself.
    ASSERT_NE(kasse->container(), kasse);
    EXPECT_EQ(host->mdiArea()->subWindowList(),
              QList<QMdiSubWindow *> {qobject_cast<QMdiSubWindow *>(kasse->container())});
    EXPECT_TRUE(kasse->Visible());
    EXPECT_TRUE(login->isWindow()) << "a form may stay top level";

    eventLog.clear();
    // One refusing child is enough to stop the host, and neither of the two is unloaded.
    kasse->refuseQuery = true;
    EXPECT_FALSE(host->Unload(forms::vbFormControlMenu));
    EXPECT_TRUE(host->isLoaded());
    EXPECT_TRUE(kasse->isLoaded());

    kasse->refuseQuery = false;
    eventLog.clear();
    EXPECT_TRUE(host->Unload(forms::vbFormControlMenu));
    // The host is asked first, then the child is asked and unloaded, and the host's own Unload
    // comes last, when its child is gone.
    EXPECT_EQ(eventLog,
              (QStringList {QStringLiteral("Start_Form.QueryUnload(0)"),
                            QStringLiteral("Kasse.QueryUnload(4)"), QStringLiteral("Kasse.Unload"),
                            QStringLiteral("Start_Form.Unload")}));
    EXPECT_FALSE(forms::isInstanceLoaded<Kasse>());
    EXPECT_TRUE(login->isLoaded()) << "top-level forms are not the host's children";
}

TEST_F(FormTest, AnMdiChildKeepsTheSizeAndPlaceTheFormWasGiven)
{
    auto *host = new Start_Form;
    host->resize(1200, 900);
    host->Show();
    Kasse *kasse = forms::instance<Kasse>();
    // Forms place their controls absolutely: they have no size hint, only the size they set.
    kasse->setGeometry(30, 40, 640, 480);
    kasse->Show();

    // The size belongs to the form, the position to the sub window around it; the frame must not
    // take space from the 640 by 480.
    EXPECT_EQ(kasse->size(), QSize(640, 480));
    EXPECT_EQ(kasse->container()->pos(), QPoint(30, 40));
    host->Unload(forms::vbFormCode);
}

TEST_F(FormTest, ModalHookDrivesTheFormAndShowReturns)
{
    forms::ScriptedDialogs dialogs;
    bool modalInsideHook = false;
    // Runs while Show(vbModal) has not yet returned. It has to end the form itself, here through
    // the OK button, and the cast to a reference throws if some other form is shown.
    forms::ModalHookGuard hook([&modalInsideHook](forms::Form &form) {
        auto &hinweis = dynamic_cast<Hinweis_fenster &>(form);
        modalInsideHook = hinweis.isShownModal();
        hinweis.txt_Antwort->setText(QStringLiteral("geheim"));
        hinweis.cmd_OK->click();
    });

    Hinweis_fenster *hinweis = forms::instance<Hinweis_fenster>();
    hinweis->Show(forms::vbModal);

    EXPECT_TRUE(modalInsideHook);
    EXPECT_EQ(hinweis->Antwort, QStringLiteral("geheim"));
    EXPECT_FALSE(hinweis->Visible());
    EXPECT_FALSE(hinweis->isShownModal());
}

TEST_F(FormTest, ModalFormLeftOpenIsAFailureNotAHang)
{
    // Collects the reported failures so that the test can check their texts.
    formstest::FailureCapture failures;
    {
        forms::ScriptedDialogs dialogs;
        forms::instance<Hinweis_fenster>()->Show(forms::vbModal);
    }
    {
        // This hook does nothing, so the form is still open when it returns. That is a different
        // failure from having no hook, and it has its own message.
        forms::ModalHookGuard hook([](forms::Form &) {});
        forms::instance<Hinweis_fenster>()->Show(forms::vbModal);
    }
    ASSERT_EQ(failures.messages().size(), 2);
    EXPECT_TRUE(failures.messages().at(0).contains(QStringLiteral("without a modal hook")));
    EXPECT_TRUE(failures.messages().at(1).contains(QStringLiteral("still open")));
    EXPECT_FALSE(forms::instance<Hinweis_fenster>()->Visible());
}

TEST_F(FormTest, ModalLoopOfTheProgramEndsWhenTheFormUnloads)
{
    QPointer<Hinweis_fenster> hinweis = forms::instance<Hinweis_fenster>();
    // Queued before Show, because Show blocks in its event loop; the timer fires once that loop
    // runs. No scripted dialogs are active here, so the loop is the real one.
    QTimer::singleShot(0, hinweis, [hinweis] { hinweis->Unload(); });
    hinweis->Show(forms::vbModal);
    EXPECT_FALSE(forms::isInstanceLoaded<Hinweis_fenster>());
}

// Captions as the window designer typed them: "&" marks the access key, "&&" is an "&".
class Anmeldung : public forms::Form
{
    Q_OBJECT

public:
    explicit Anmeldung(const QString &caption)
        : lblLabels(new QLabel(caption, this))
        , lbl_PW(new QLabel(QStringLiteral("&Kennwort:"), this))
        , txtPassword(new QLineEdit(this))
        , lblFirma(new QLabel(this))
    {
        // The buddy is what sets this label apart: its "&" stays in the text, while lblLabels has
        // none and gets its caption converted.
        lbl_PW->setBuddy(txtPassword);
    }

    QLabel *lblLabels;
    QLabel *lbl_PW;
    QLineEdit *txtPassword;
    QLabel *lblFirma;

protected:
    // Text set at run time is data, shown as it is.
    void Form_Load() override { lblFirma->setText(QStringLiteral("Müller & Söhne")); }
};

TEST_F(FormTest, LabelCaptionsShowAccessKeysAsVbDoes)
{
    // A single "&" before a letter is dropped and a double one becomes one, but an "&" at the end
    // has no letter to mark and stays. Rich text is left alone, as its "&amp;" is an entity and
    // not an access key.
    const struct
    {
        const char *caption;
        const char *shown;
    } faelle[] = {
        {"&Benutzername:", "Benutzername:"},
        {"Kunden && Lieferanten", "Kunden & Lieferanten"},
        {"Ein&kauf && Ver&kauf", "Einkauf & Verkauf"},
        {"Summe &", "Summe &"},
        {"<b>Soll &amp; Haben</b>", "<b>Soll &amp; Haben</b>"},
        {"ohne Zeichen", "ohne Zeichen"},
    };
    for (const auto &fall : faelle) {
        auto *form = new Anmeldung(QString::fromUtf8(fall.caption));
        // The constructor puts in the raw caption, and the converted text is read after Load. The
        // company name set in Form_Load must keep its "&".
        form->Load();
        EXPECT_EQ(form->lblLabels->text().toStdString(), fall.shown) << fall.caption;
        // A label with a focus partner keeps its key; Qt draws it underlined, as VB.
        EXPECT_EQ(form->lbl_PW->text().toStdString(), "&Kennwort:");
        EXPECT_EQ(form->lbl_PW->buddy(), form->txtPassword);
        EXPECT_EQ(form->lblFirma->text().toStdString(), "Müller & Söhne");
        form->Unload();
    }
}

TEST(ReentryGuard, SecondClickDuringDoEventsDoesNotStartTheWorkTwice)
{
    forms::ScriptedDialogs dialogs;
    QWidget window;
    auto *button = new QPushButton(&window);
    bool busy = false;
    int started = 0;
    forms::onClick(button, &window, [&] {
        // Holds busy until the handler returns. A click that arrives during DoEvents finds it set,
        // gets a guard that tests false and leaves before counting.
        forms::ReentryGuard guard(busy);
        if (!guard)
            return;
        ++started;
        // Queues a second click that DoEvents delivers while the first is still at work.
        QTimer::singleShot(0, button, [button] { button->click(); });
        forms::DoEvents();
    });

    button->click();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(busy);
    // One call, since the nested click returned before reaching DoEvents.
    EXPECT_EQ(dialogs.doEventsCalls(), 1);
    button->click();
    // Delivers anything still queued, so a click that had merely been postponed would raise the
    // count to 3.
    QCoreApplication::processEvents();
    EXPECT_EQ(started, 2) << "free again once the work is done";
}

TEST(Twips, FifteenTwipsMakeOnePixel)
{
    // Rounds to the nearest pixel: 7 / 15 is below one half and gives 0, 8 / 15 is above it and
    // gives 1, and 5000 / 15 = 333.3 gives 333.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {5000, 333}, {-15, -1}};
    for (const auto &[twips, pixels] : cases)
        EXPECT_EQ(forms::twips(twips), pixels) << twips;
    // The way back multiplies by 15, so the 5000 twips above return as 4995: a round trip through
    // pixels can lose a few twips.
    EXPECT_EQ(forms::toTwips(333), 4995);
    EXPECT_EQ(forms::twipsRect(150, 300, 1500, 375), QRect(10, 20, 100, 25));
}

} // namespace form_test

#include "form_test.moc"
