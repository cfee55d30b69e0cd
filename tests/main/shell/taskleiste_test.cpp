/*
 * Checks the task bar on two levels: alone on a bare widget with a template button, and inside the
 * running main window, where module windows add and remove their own buttons. The standalone tests
 * add entries with taskmanager and take them away with task_kill, then read back captions,
 * positions, widths and the running totals Task_Links and Task_Anzahl. Slots count from 1, and a
 * window is identified by its registered name, which can differ from the caption on the button.
 * The main window tests go through button clicks and the context menu instead.
 */
#include "main/shell/taskleiste.h"
#include "tests/main/shell/hauptfenster_test.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace taskleiste_test {

// A window with a caption of its own, as the first-steps dialog has.
class erste_hinweise : public forms::Form
{
    Q_OBJECT

public:
    erste_hinweise() { setWindowTitle(QStringLiteral("Erste Schritte")); }
};

} // namespace taskleiste_test

class TaskleisteTest : public ::testing::Test
{
protected:
    // Initialisers run in declaration order, so leiste has to stay declared before vorlage and
    // bar, which both take its address. On destruction bar goes first, then leiste deletes vorlage
    // as its child.
    TaskleisteTest()
        : vorlage(new QPushButton(&leiste))
        , bar(&leiste, vorlage)
    { }

    QWidget leiste;
    QPushButton *vorlage;
    shell::Taskleiste bar;
};

TEST_F(TaskleisteTest, BreiteUndPositionFolgenDerBeschriftung)
{
    bar.taskmanager(QStringLiteral("Kasse"));
    bar.taskmanager(QStringLiteral("Artikelverwaltung"));

    EXPECT_EQ(bar.beschriftungen(),
              QStringList({QStringLiteral("Kasse"), QStringLiteral("Artikelverwaltung")}));
    EXPECT_EQ(bar.links(1), 0);
    // A width is 53 per character plus 700: 5 * 53 + 700 = 965 here, 17 * 53 + 700 = 1601 for the
    // second. A gap of 10 follows each button, so the second starts at 975 and Task_Links ends at
    // 975 + 1601 + 10 = 2586.
    EXPECT_EQ(bar.breite(1), 965);
    EXPECT_EQ(bar.links(2), 975);
    EXPECT_EQ(bar.breite(2), 1601);
    EXPECT_EQ(bar.Task_Links, 2586);
    EXPECT_EQ(bar.Task_Anzahl, 2);
    // The parent is never shown, so isVisible() would be false; isVisibleTo asks only whether the
    // button itself is hidden.
    EXPECT_TRUE(bar.task(2)->isVisibleTo(&leiste));

    // The same window again adds no second button.
    bar.taskmanager(QStringLiteral("Kasse"));
    EXPECT_EQ(bar.Task_Anzahl, 2);
    EXPECT_EQ(bar.Task_Links, 2586);
}

TEST_F(TaskleisteTest, EntfernenInDerMitteVerschiebtNurDieBeschriftung)
{
    bar.taskmanager(QStringLiteral("A"));
    bar.taskmanager(QStringLiteral("Bestellung"));
    bar.taskmanager(QStringLiteral("Kassenbuch"));
    // 753 + 10 for A, then 1230 + 10 for the second button, gives 2003.
    const int links_c = bar.links(3);

    // The last caption moves into the freed slot and the last button goes, so the order changes to
    // Kassenbuch, Bestellung. Task_Links drops by the removed button's 1230 + 10, from 3243 to
    // 2003.
    bar.task_kill(QStringLiteral("A"));
    EXPECT_EQ(bar.beschriftungen(),
              QStringList({QStringLiteral("Kassenbuch"), QStringLiteral("Bestellung")}));
    EXPECT_EQ(bar.breite(1), 753); // still A's width
    EXPECT_FALSE(bar.task.exists(3));
    EXPECT_EQ(bar.Task_Links, links_c);

    // The next window takes the place the last button had.
    bar.taskmanager(QStringLiteral("Journal"));
    EXPECT_EQ(bar.links(3), links_c);

    // A name not on the bar changes nothing; removing the last button gives back its width.
    bar.task_kill(QStringLiteral("Kasse"));
    EXPECT_EQ(bar.Task_Anzahl, 3);
    bar.task_kill(QStringLiteral("Journal"));
    EXPECT_EQ(bar.Task_Anzahl, 2);
    EXPECT_EQ(bar.Task_Links, links_c);
    bar.task_kill(QStringLiteral("Kassenbuch"));
    bar.task_kill(QStringLiteral("Bestellung"));
    EXPECT_EQ(bar.Task_Anzahl, 0);
    EXPECT_EQ(bar.Task_Links, 0);
    // Removing from an empty bar must not push the count below zero.
    bar.task_kill(QStringLiteral("Bestellung"));
    EXPECT_EQ(bar.Task_Anzahl, 0);
}

// Module windows add and remove their buttons; a click restores a minimised window.
TEST_F(HauptfensterTest, TaskknopfHoltFensterNachVorne)
{
    Start_Form *f = starten();
    forms::instance<shelltest::Kasse>()->Show();
    forms::instance<shelltest::Artikelverwaltung>()->Show();
    shell::Taskleiste &bar = *f->taskleiste;
    ASSERT_EQ(bar.beschriftungen(),
              QStringList({QStringLiteral("Kasse"), QStringLiteral("Artikelverwaltung")}));

    QWidget *kasse = forms::instance<shelltest::Kasse>()->container();
    kasse->showMinimized();
    bar.task(1)->click();
    EXPECT_FALSE(kasse->isMinimized());
    EXPECT_EQ(f->mdiArea()->currentSubWindow(), kasse);

    QWidget *artikel = forms::instance<shelltest::Artikelverwaltung>()->container();
    artikel->showMaximized();
    // Making the other window current first means the next click really has to activate the
    // maximised one, which must not drop back to normal size.
    bar.task(1)->click();
    bar.task(2)->click();
    EXPECT_TRUE(artikel->isMaximized());
    EXPECT_EQ(f->mdiArea()->currentSubWindow(), artikel);

    forms::instance<shelltest::Kasse>()->Unload();
    EXPECT_EQ(bar.beschriftungen(), QStringList({QStringLiteral("Artikelverwaltung")}));
}

TEST_F(HauptfensterTest, KontextmenueSchliesstNurFensterSeinerListe)
{
    Start_Form *f = starten();
    shell::Taskleiste &bar = *f->taskleiste;
    auto *kasse = forms::instance<shelltest::Kasse>();
    kasse->Show();
    forms::instance<shelltest::Journal>()->Show();

    bar.task_MouseDown(2, Qt::RightButton);
    EXPECT_EQ(bar.Aktuelles_Fenster, QStringLiteral("Journal"));
    // The right click opens the menu; the test closes it and triggers the action directly.
    bar.mnu_aktuelles_fenster->hide();
    bar.akt_fenster_schliessen->trigger();
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Journal>());

    // The till may refuse; its button stays then.
    kasse->schliessen_verweigern = true;
    bar.task_MouseDown(1, Qt::RightButton);
    bar.mnu_aktuelles_fenster->hide();
    bar.akt_fenster_schliessen->trigger();
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(bar.Task_Anzahl, 2);

    kasse->schliessen_verweigern = false;
    // No new right click is needed, because the bar still holds Kasse as the chosen window.
    bar.akt_fenster_schliessen->trigger();
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(bar.beschriftungen(), QStringList({QStringLiteral("Journal")}));
}

// The button shows the window's caption; the bar knows the window by the name it registered.
TEST_F(TaskleisteTest, KnopfZeigtDieBeschriftungUndKenntDasFensterAmNamen)
{
    // The window has to exist before its name is registered, since the caption is looked up from
    // it.
    auto *fenster = forms::instance<taskleiste_test::erste_hinweise>();
    bar.taskmanager(QStringLiteral("erste_hinweise"));
    bar.taskmanager(QStringLiteral("Kasse")); // no window of that name: the name is shown
    EXPECT_EQ(bar.beschriftungen(),
              QStringList({QStringLiteral("Erste Schritte"), QStringLiteral("Kasse")}));
    EXPECT_EQ(bar.fensternamen(),
              QStringList({QStringLiteral("erste_hinweise"), QStringLiteral("Kasse")}));
    EXPECT_EQ(bar.breite(1), 53 * 14 + 700);

    // Duplicates are recognised by the registered name, although the button reads differently.
    bar.taskmanager(QStringLiteral("erste_hinweise"));
    EXPECT_EQ(bar.Task_Anzahl, 2);
    bar.task_MouseDown(1, Qt::RightButton);
    bar.mnu_aktuelles_fenster->hide();
    EXPECT_EQ(bar.Aktuelles_Fenster, QStringLiteral("erste_hinweise"));

    bar.task_kill(QStringLiteral("erste_hinweise"));
    EXPECT_EQ(bar.fensternamen(), QStringList({QStringLiteral("Kasse")}));
    EXPECT_EQ(bar.beschriftungen(), QStringList({QStringLiteral("Kasse")}));

    // A caption too long for the width per character still shows in full.
    const QString lang = QStringLiteral(
        "Mandanten (Benutzer) Verwaltung - Verwalten Sie hier Ihre Firmenstammdaten");
    fenster->setWindowTitle(lang);
    bar.taskmanager(QStringLiteral("erste_hinweise"));
    // Kasse moved to slot 1 when the first entry was removed, so the new button is number 2.
    QPushButton *knopf = bar.task(2);
    EXPECT_EQ(knopf->text(), lang);
    EXPECT_GT(bar.breite(2), 53 * int(lang.size()) + 700);
    QStyleOptionButton option;
    option.initFrom(knopf);
    // The contents rectangle leaves out the button's frame, so this compares the room really left
    // for text with the measured caption.
    const QRect inhalt =
        knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &option, knopf);
    EXPECT_GE(inhalt.width(), knopf->fontMetrics().horizontalAdvance(lang));
    fenster->Unload();
}

#include "taskleiste_test.moc"
