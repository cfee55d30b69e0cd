/*
 * Keeps a row of numbered buttons in step with the loaded windows and turns mouse input on them
 * into window actions. Buttons 1 to Task_Anzahl are the live ones, and each carries its window
 * name, left edge and width as dynamic properties that the other methods read back. Task_Links is
 * the left edge for the next button, so adding and removing must change it by the same amounts.
 * Left clicks reach task_Click through the button signal, right clicks reach the context menu
 * through the event filter, and both find the window again by name.
 */
#include "main/shell/taskleiste.h"

#include "main/shell/modulfenster.h"
#include "platform/forms/forms.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace shell {

namespace {

// These three are in twips, not pixels. A five-letter caption such as "Kasse" gives 53 * 5 + 700 =
// 965, and the next button starts 10 further on, at 975.
constexpr int twips_je_zeichen = 53;
constexpr int twips_grundbreite = 700;
constexpr int abstand = 10;

// The width in pixels a button needs to show the text uncut.
int textbreite(const QPushButton &button, const QString &text)
{
    // The style is asked how much of a 1000 pixel wide button is left for its contents; the
    // difference is frame and padding. If 988 remain, a text of 60 pixels needs 60 + 12 + 2 = 74.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, 1000, std::max(button.height(), 1));
    const QRect inhalt =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return button.fontMetrics().horizontalAdvance(text) + option.rect.width() - inhalt.width() + 2;
}

} // namespace

Taskleiste::Taskleiste(QWidget *leiste, QPushButton *vorlage)
    : QObject(leiste)
    , task(leiste, QStringLiteral("task"))
    , mnu_aktuelles_fenster(new QMenu(QStringLiteral("Aktuelles Fenster"), leiste))
    , akt_fenster_wiederherstellen(mnu_aktuelles_fenster->addAction(QStringLiteral("maximieren")))
    , akt_fenster_schliessen(mnu_aktuelles_fenster->addAction(QStringLiteral("schließen")))
    , leiste_(leiste)
    , vorlage_(vorlage)
{
    mnu_aktuelles_fenster->setObjectName(QStringLiteral("mnu_aktuelles_fenster"));
    akt_fenster_wiederherstellen->setObjectName(QStringLiteral("akt_fenster_wiederherstellen"));
    akt_fenster_schliessen->setObjectName(QStringLiteral("akt_fenster_schließen"));
    task.add(0, vorlage);
    task.on(&QPushButton::clicked, this, [this](int index) {
        // Index 0 is the template, which stands for no window, so its clicks are dropped.
        if (index > 0)
            task_Click(index);
    });
    // The clicked signal reports only the left button, so right clicks have to be caught by an
    // event filter on the button itself.
    task.wire([this](int index, QPushButton *button) {
        if (index > 0)
            button->installEventFilter(this);
    });
    forms::on(akt_fenster_wiederherstellen, &QAction::triggered, this,
              [this] { akt_fenster_wiederherstellen_Click(); });
    forms::on(akt_fenster_schliessen, &QAction::triggered, this,
              [this] { akt_fenster_schliessen_Click(); });
}

// Names are compared exactly, including case and umlauts, so an entry must be spelled as the
// window passes it to taskmanager. A window absent here still gets a button, but clicking it does
// nothing.
const QStringList &Taskleiste::vorholbare_fenster()
{
    static const QStringList namen = {
        QStringLiteral("Kasse"),
        QStringLiteral("Lagerverkauf"),
        QStringLiteral("Artikelverwaltung"),
        QStringLiteral("KundenVerwaltung"),
        QStringLiteral("Bestellung"),
        QStringLiteral("Terminbuch"),
        QStringLiteral("Rechnungsverwaltung"),
        QStringLiteral("Lieferscheinverwaltung"),
        QStringLiteral("Zahlungseingänge"),
        QStringLiteral("ueberweisung"),
        QStringLiteral("Mandatenverwaltung"),
        QStringLiteral("MitarbeiterVerwaltung"),
        QStringLiteral("Rechnungsabschluss"),
        QStringLiteral("Kassenbuch"),
        QStringLiteral("Auswertungen"),
        QStringLiteral("mail_send"),
        QStringLiteral("TextEditor"),
        QStringLiteral("Versandaufkleber"),
        QStringLiteral("angebotauftraege"),
        QStringLiteral("Journal"),
        QStringLiteral("Datensicherung"),
        QStringLiteral("Kasse_schnell_artikel_uebersicht"),
        QStringLiteral("Wareneingaenge"),
        QStringLiteral("Datenimport"),
        QStringLiteral("Angebotspreise_uebersicht"),
        QStringLiteral("Bestand_protokoll"),
        QStringLiteral("Inventur"),
        QStringLiteral("Datenbank"),
        QStringLiteral("barcode"),
        QStringLiteral("erste_hinweise"),
        QStringLiteral("Ticketverwaltung"),
        QStringLiteral("Lieferanten"),
    };
    return namen;
}

// A subset of vorholbare_fenster. "Journal", for example, comes forward on a click, while the
// context menu opens for it but neither entry has an effect.
const QStringList &Taskleiste::kontextmenue_fenster()
{
    static const QStringList namen = {
        QStringLiteral("Kasse"),
        QStringLiteral("Lagerverkauf"),
        QStringLiteral("Artikelverwaltung"),
        QStringLiteral("KundenVerwaltung"),
        QStringLiteral("Bestellung"),
        QStringLiteral("Terminbuch"),
        QStringLiteral("Rechnungsverwaltung"),
        QStringLiteral("Lieferscheinverwaltung"),
        QStringLiteral("Zahlungseingänge"),
        QStringLiteral("ueberweisung"),
        QStringLiteral("Mandatenverwaltung"),
        QStringLiteral("MitarbeiterVerwaltung"),
        QStringLiteral("Rechnungsabschluss"),
        QStringLiteral("Kassenbuch"),
        QStringLiteral("Auswertungen"),
        QStringLiteral("mail_send"),
        QStringLiteral("TextEditor"),
        QStringLiteral("Versandaufkleber"),
        QStringLiteral("Wareneingaenge"),
        QStringLiteral("Inventur"),
        QStringLiteral("Datenbank"),
        QStringLiteral("barcode"),
        QStringLiteral("angebotauftraege"),
    };
    return namen;
}

void Taskleiste::taskmanager(const QString &name)
{
    // A name already on the bar keeps its button, so calling this twice for one window adds
    // nothing.
    for (int i = 1; i <= Task_Anzahl; ++i) {
        if (task.exists(i) && fenstername(i) == name)
            return;
    }
    Task_Anzahl = std::max(Task_Anzahl, 0);
    Task_Links = std::max(Task_Links, 0);
    const int n = Task_Anzahl + 1;
    QPushButton *button = task.exists(n) ? task(n) : task.Load(n);
    const QString text = beschriftung_von(name);
    // A caption longer than the width per character allows still shows in full.
    const int breite =
        std::max(twips_je_zeichen * static_cast<int>(text.size()) + twips_grundbreite,
                 forms::toTwips(textbreite(*button, text)));
    button->setText(text);
    // Position and width are stored in twips because task_kill subtracts exactly what was added
    // here; reading them back from the pixel geometry would bring in rounding.
    button->setProperty("fenster", name);
    button->setProperty("links", Task_Links);
    button->setProperty("breite", breite);
    button->setGeometry(forms::twips(Task_Links), vorlage_->y(), forms::twips(breite),
                        vorlage_->height());
    button->setVisible(true);
    button->raise();
    Task_Anzahl = n;
    Task_Links += breite + abstand;
}

void Taskleiste::task_kill(const QString &name)
{
    if (Task_Anzahl <= 0)
        return;
    int gefunden = 0;
    for (int i = 1; i <= Task_Anzahl; ++i) {
        if (task.exists(i) && fenstername(i) == name) {
            gefunden = i;
            break;
        }
    }
    if (gefunden == 0)
        return;
    // When the closed window owns the last button, this copies the button onto itself and only the
    // removal below has an effect.
    QPushButton *letzter = task.find(Task_Anzahl);
    // The last button's window moves into the freed place; nothing moves on the bar.
    if (letzter) {
        task(gefunden)->setText(letzter->text());
        task(gefunden)->setProperty("fenster", letzter->property("fenster"));
    }
    // This must run before the unload, since breite returns 0 for a missing button. It takes the
    // last button's width, not that of the closed window: with widths 965 and 1124, Task_Links is
    // 2109, and closing the first window leaves 2109 - 1124 - 10 = 975.
    Task_Links = std::max(Task_Links - breite(Task_Anzahl) - abstand, 0);
    task.Unload(Task_Anzahl);
    --Task_Anzahl;
}

int Taskleiste::links(int index) const
{
    const QPushButton *b = task.find(index);
    return b ? b->property("links").toInt() : 0;
}

int Taskleiste::breite(int index) const
{
    const QPushButton *b = task.find(index);
    return b ? b->property("breite").toInt() : 0;
}

QString Taskleiste::fenstername(int index) const
{
    const QPushButton *b = task.find(index);
    return b ? b->property("fenster").toString() : QString();
}

QStringList Taskleiste::fensternamen() const
{
    // The order is that of the buttons, not of opening: after A, B and C, closing A gives C, B.
    QStringList namen;
    for (int i = 1; i <= Task_Anzahl; ++i) {
        if (task.exists(i))
            namen << fenstername(i);
    }
    return namen;
}

QString Taskleiste::beschriftung_von(const QString &name)
{
    // A caption of blanks counts as none, but a real one is returned untrimmed. taskmanager reads
    // it once, when it adds the button.
    const forms::Form *fenster = geladenes_fenster(name);
    if (fenster && !fenster->windowTitle().trimmed().isEmpty())
        return fenster->windowTitle();
    return name;
}

QStringList Taskleiste::beschriftungen() const
{
    QStringList namen;
    for (int i = 1; i <= Task_Anzahl; ++i) {
        if (const QPushButton *b = task.find(i))
            namen << b->text();
    }
    return namen;
}

void Taskleiste::task_Click(int index)
{
    const QString name = fenstername(index);
    if (!task.exists(index) || !vorholbare_fenster().contains(name))
        return;
    forms::Form *fenster = geladenes_fenster(name);
    if (!fenster)
        return;
    QWidget *c = fenster->container();
    // Raising alone would leave a minimized window minimized, so it is restored first.
    if (c->isMinimized())
        c->showNormal();
    c->raise();
    // Inside an MDI area the subwindow must also be made the active one; other containers are only
    // raised.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(c); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

void Taskleiste::task_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (task.exists(index)) {
        // popup returns at once and the entries run later, so the choice is kept in a member. It
        // is a name rather than an index because task_kill may meanwhile put another window on
        // that button.
        Aktuelles_Fenster = fenstername(index);
        mnu_aktuelles_fenster->popup(QCursor::pos());
    }
}

void Taskleiste::akt_fenster_wiederherstellen_Click()
{
    if (!kontextmenue_fenster().contains(Aktuelles_Fenster))
        return;
    // The window is looked up afresh, as it may have been closed while the menu was open.
    if (forms::Form *fenster = geladenes_fenster(Aktuelles_Fenster))
        fenster->container()->showMaximized();
}

void Taskleiste::akt_fenster_schliessen_Click()
{
    if (!kontextmenue_fenster().contains(Aktuelles_Fenster))
        return;
    if (forms::Form *fenster = geladenes_fenster(Aktuelles_Fenster))
        fenster->Unload(forms::vbFormCode);
}

bool Taskleiste::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            const int index = button->property("Index").toInt();
            const auto maustaste = static_cast<QMouseEvent *>(event)->button();
            forms::guarded(QStringLiteral("Start_Form"), [&] { task_MouseDown(index, maustaste); });
            // A right press ends here and never reaches the button; a left press passes on,
            // otherwise no click would arise.
            if (maustaste == Qt::RightButton)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
