/*
 * Shows one frameless, application-modal window either as a plain notice or as a password prompt.
 * The two free functions at the end set Meldung and passwortfenster on the form instance and then
 * show it; the first activation turns those values into the visible text and password box. OK and
 * Enter confirm, X and Escape cancel, and all of them end in Unload. The flag bestaetigt_ decides
 * there whether the typed text survives for the caller, who reads passworteingabe after Show has
 * returned.
 */
#include "main/core/hinweis_fenster.h"

#include "main/core/formhilfen.h"
#include "platform/forms/forms.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

Hinweis_fenster::Hinweis_fenster()
    : INFO1(new QLabel(QStringLiteral("Info:"), this))
    , pword(new QLineEdit(this))
    , cmd_ok(new QPushButton(QStringLiteral("OK"), this))
    , Picture_exit(new QPushButton(QStringLiteral("X"), this))
    , ProgressBar1(new QProgressBar(this))
{
    setMdiChild(false);
    // Without a frame there is no title bar to close the window by, so Picture_exit takes that
    // part.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(forms::twips(6420), forms::twips(3090));

    INFO1->setObjectName(QStringLiteral("INFO1"));
    INFO1->setGeometry(forms::twipsRect(240, 360, 5940, 1200));
    INFO1->setWordWrap(true);
    pword->setObjectName(QStringLiteral("pword"));
    pword->setGeometry(forms::twipsRect(1800, 1680, 2800, 375));
    pword->setEchoMode(QLineEdit::Password);
    // Lets eventFilter see Escape while the password box has the focus.
    pword->installEventFilter(this);
    cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
    cmd_ok->setGeometry(forms::twipsRect(2640, 2340, 1140, 495));
    Picture_exit->setObjectName(QStringLiteral("Picture_exit"));
    Picture_exit->setGeometry(forms::twipsRect(5940, 60, 375, 375));
    Picture_exit->setFlat(true);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(forms::twipsRect(240, 1680, 5940, 375));
    // The bar lies at the same height as pword, so it stays hidden until a caller wants it.
    ProgressBar1->setVisible(false);

    forms::onClick(cmd_ok, this, [this] { cmd_ok_Click(); });
    forms::onClick(Picture_exit, this, [this] { abbrechen(); });
    // Keeps the public member in step with each keystroke; Form_Unload empties it again unless the
    // entry was confirmed.
    forms::onChange(pword, this, [this] { passworteingabe = pword->text(); });
    forms::on(pword, &QLineEdit::returnPressed, this, [this] { cmd_ok_Click(); });
}

void Hinweis_fenster::Form_Load()
{
    passworteingabe.clear();
    Public::form_runde_ecken(this, 10);
}

void Hinweis_fenster::Form_Activate()
{
    // Once per use: a caller of the progress display writes INFO1 itself afterwards.
    if (angezeigt_)
        return;
    angezeigt_ = true;
    INFO1->setText(Meldung);
    // Any value but -1 hides the box. The focus moves only if the box is really visible, which in
    // Qt also requires the window around it to be visible.
    pword->setVisible(passwortfenster == -1);
    if (pword->isVisible())
        pword->setFocus();
}

void Hinweis_fenster::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    // Only a confirmed entry may reach the caller's comparison.
    if (!bestaetigt_) {
        passworteingabe.clear();
        pword->clear();
    }
}

void Hinweis_fenster::cmd_ok_Click()
{
    // Has to be set before Unload, as Form_Unload discards the entry while this is false.
    bestaetigt_ = true;
    passworteingabe = pword->text();
    Unload();
}

void Hinweis_fenster::abbrechen()
{
    bestaetigt_ = false;
    Unload();
}

bool Hinweis_fenster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pword && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        forms::guarded(formName(), [this] { abbrechen(); });
        // The key is used up here, so neither the line edit nor the form handles it a second time.
        return true;
    }
    return forms::Form::eventFilter(watched, event);
}

void Hinweis_fenster::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // 256 bands over a height of 512 units, from mid-grey to white.
    QPainter painter(this);
    const double einheit = height() / 512.0;
    // Band k starts at unit 2k, so 256 bands cover all 512 units. The grey reaches 255 at k = 105,
    // and the lower bands are all white. In a window lower than 256 pixels some bands round to no
    // height; they still get one pixel, which the next band may paint over.
    for (int k = 0; k < 256; ++k) {
        const int grau = qMin(150 + k, 255);
        const int oben = int(2 * k * einheit);
        const int unten = int((2 * k + 2) * einheit);
        painter.fillRect(0, oben, width(), qMax(unten - oben, 1), QColor(grau, grau, grau));
    }
}

void hinweis_zeigen(const QString &meldung)
{
    auto *fenster = forms::instance<Hinweis_fenster>();
    fenster->passwortfenster = 0;
    fenster->Meldung = meldung;
    fenster->Show(forms::vbModal);
}

std::optional<QString> hinweis_passwort_abfragen(const QString &meldung)
{
    // The pointer turns null if the window is destroyed while Show blocks, which is reported as
    // nullopt instead of being read.
    QPointer<Hinweis_fenster> fenster = forms::instance<Hinweis_fenster>();
    fenster->passwortfenster = -1;
    fenster->Meldung = meldung;
    fenster->passworteingabe.clear();
    fenster->Show(forms::vbModal);
    if (!fenster)
        return std::nullopt;
    // Copied before Unload, since the member belongs to the window and may be emptied there.
    QString eingabe = fenster->passworteingabe;
    if (fenster->isLoaded())
        fenster->Unload();
    return eingabe;
}
