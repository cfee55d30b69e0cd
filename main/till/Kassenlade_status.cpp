/*
 * Keeps a window over the till while the cash drawer is open and takes it away once the drawer is
 * shut. nach_status() decides from a drawer report whether the window is needed; from then on one
 * timer polls the device each second and switches between the two pictures. The first closed
 * report starts a second timer that unloads the window shortly after, so the closed picture can be
 * seen. The button and a confirmed Escape leave earlier.
 */
#include "main/till/Kassenlade_status.h"

#include "main/till/kasse_umgebung.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/keys.h"

#include <QPainter>

namespace {

// Reports are compared with these texts exactly. Any other answer counts as not open in
// nach_status(), so no window appears, but as not closed in the poll, so a window already showing
// stays.
const QString geoeffnet = QStringLiteral("Status : Opened");
const QString geschlossen = QStringLiteral("Status : Closed");
constexpr int bild_breite = 507;
constexpr int bild_hoehe = 375;

// A drawn drawer on a pale yellow ground, open with coins and notes, or shut.
QPixmap lade_bild(bool offen)
{
    // The drawing uses fixed coordinates chosen for 507 x 375. The last note ends at 60 + 300 + 80
    // = 440 and the last coin at 80 + 325 + 18 = 423, both inside the tray, whose right edge is at
    // 467.
    QPixmap bild(bild_breite, bild_hoehe);
    bild.fill(QColor(255, 255, 200));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRect(60, 40, 387, 170), 12, 12); // the housing
    if (offen) {
        p.setBrush(QColor(25, 25, 25));
        p.drawRect(QRect(40, 200, 427, 130)); // the tray pulled out
        p.setBrush(QColor(90, 160, 90));
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRect(60 + i * 100, 215, 80, 45)); // notes
        p.setBrush(QColor(200, 170, 60));
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(QPoint(80 + i * 65, 295), 18, 18); // coins
    } else {
        p.setBrush(QColor(25, 25, 25));
        p.drawRect(QRect(60, 200, 387, 30)); // the tray shut
    }
    return bild;
}

} // namespace

// Both texts are children of the open picture, so hiding that picture hides them too. The timers
// only get their intervals here; Form_Load() starts the polling, and the first closed report
// starts Timer_exit.
Kassenlade_status::Kassenlade_status()
    : Picture_KL_offen(new QLabel(this))
    , Label1(
          new QLabel(QStringLiteral("Bitte Kassenlade schließen [ESC Abbruch]"), Picture_KL_offen))
    , Label_points(new QLabel(QStringLiteral("."), Picture_KL_offen))
    , Picture_KL_geschlossen(new QLabel(this))
    , exit1(new QPushButton(QStringLiteral("Fenster schließen"), this))
    , Timer_KL_Status(new QTimer(this))
    , Timer_exit(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Kassenlade"));
    setMdiChild(false);
    setKeyPreview(true);
    for (auto [w, name] :
         {std::pair<QWidget *, const char *> {Picture_KL_offen, "Picture_KL_offen"},
          {Label1, "Label1"},
          {Label_points, "Label_points"},
          {Picture_KL_geschlossen, "Picture_KL_geschlossen"},
          {exit1, "exit1"}})
        w->setObjectName(QLatin1String(name));
    Picture_KL_offen->setPixmap(lade_bild(true));
    Picture_KL_offen->setFixedSize(bild_breite, bild_hoehe);
    Picture_KL_offen->setFocusPolicy(Qt::StrongFocus);
    Picture_KL_geschlossen->setPixmap(lade_bild(false));
    Picture_KL_geschlossen->setFixedSize(bild_breite, bild_hoehe);
    Picture_KL_geschlossen->hide();
    QFont fett = Label1->font();
    fett.setBold(true);
    fett.setPointSizeF(12);
    Label1->setFont(fett);
    Label1->setGeometry(20, 4, bild_breite - 40, 28);
    Label_points->setFont(fett);
    Label_points->setGeometry(20, 340, bild_breite - 40, 28);
    exit1->setGeometry(forms::twipsRect(120, 120, 1800, 375));
    // Leaves 100 pixels around the picture on each side; nach_status() replaces this size when it
    // is given the till.
    resize(bild_breite + 200, bild_hoehe + 200);

    Timer_KL_Status->setObjectName(QStringLiteral("Timer_KL_Status"));
    Timer_KL_Status->setInterval(1000);
    Timer_exit->setObjectName(QStringLiteral("Timer_exit"));
    Timer_exit->setInterval(2000);
    connect(Timer_KL_Status, &QTimer::timeout, this, [this] {
        forms::guarded(QStringLiteral("Kassenlade_status"), [this] { Timer_KL_Status_Timer(); });
    });
    connect(Timer_exit, &QTimer::timeout, this, [this] { Unload(); });
    forms::onClick(exit1, this, [this] { Unload(); });
}

void Kassenlade_status::Form_Load()
{
    Timer_KL_Status->start();
    // Focus starts on the picture and not on exit1, where the space bar would close the window.
    Picture_KL_offen->setFocus();
}

void Kassenlade_status::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // Both pictures get the same position, so swapping them causes no jump. At the initial 707 x
    // 575 it is (100, 100).
    const QPoint mitte((width() - bild_breite) / 2, (height() - bild_hoehe) / 2);
    Picture_KL_offen->move(mitte);
    Picture_KL_geschlossen->move(mitte);
}

void Kassenlade_status::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // 256 bands from olive at the top to full yellow.
    QPainter p(this);
    // The band height is fractional so that 256 bands fill any window height; the extra pixel in
    // each rectangle covers the seams. The colour reaches 255 at k = 155 and stays there for the
    // rest.
    const double band = height() / 256.0;
    for (int k = 0; k < 256; ++k) {
        const int rg = std::min(255, 100 + k);
        p.fillRect(QRectF(0, k * band, width(), band + 1), QColor(rg, rg, 0));
    }
}

void Kassenlade_status::Timer_KL_Status_Timer()
{
    const QString ergebnis = kasse::geraete().kassenlade_status_abfragen();
    if (ergebnis == geschlossen) {
        Picture_KL_offen->hide();
        Picture_KL_geschlossen->show();
        // Polling goes on each second while the two seconds run. Starting a running timer begins
        // its interval anew, so without this check the window would never close by itself.
        if (!Timer_exit->isActive())
            Timer_exit->start();
        return;
    }
    Picture_KL_offen->show();
    Picture_KL_geschlossen->hide();
    // The dots show that the polling is alive. After a reset to one dot, 25 polls add one each, up
    // to 26, and the next poll starts over.
    if (punkte_zaehler > 24) {
        punkte_zaehler = 0;
        Label_points->setText(QStringLiteral("."));
    } else {
        Label_points->setText(Label_points->text() + QLatin1Char('.'));
        ++punkte_zaehler;
    }
}

void Kassenlade_status::Form_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode != forms::vbKeyEscape)
        return;
    // Clearing the code marks Escape as used up before the question appears. Answering no leaves
    // the window open and the polling running.
    KeyCode = 0;
    if (forms::MsgBox(deaktivieren_frage, forms::vbYesNo, QString()) == forms::vbYes) {
        kasse::geraete().kassenlade_deaktivieren();
        Unload();
    }
}

// Can be called with each new report: one that is not open removes a window still showing, and a
// repeated open one does not stack a second.
void Kassenlade_status::nach_status(const QString &ergebnis, QWidget *kasse)
{
    const bool offen = ergebnis == geoeffnet;
    if (!offen) {
        if (forms::isInstanceLoaded<Kassenlade_status>())
            forms::instance<Kassenlade_status>()->Unload();
        return;
    }
    if (forms::isInstanceLoaded<Kassenlade_status>())
        return; // already over the till
    auto *w = forms::instance<Kassenlade_status>();
    // Covers the till's area exactly, in screen coordinates because this is a window of its own.
    // Without a till widget the size from the constructor stays.
    if (kasse)
        w->setGeometry(QRect(kasse->mapToGlobal(QPoint(0, 0)), kasse->size()));
    w->Show(forms::vbModal);
}
