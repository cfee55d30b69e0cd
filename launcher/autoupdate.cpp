#include "launcher/autoupdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace neulader {

namespace {

constexpr int twips(int t)
{
    return t / 15;
}

QRect feld(int links, int oben, int breite, int hoehe)
{
    return {twips(links), twips(oben), twips(breite), twips(hoehe)};
}

QWidget *bild(QWidget *eltern, const char *name, const QRect &lage, const QColor &farbe)
{
    auto *w = new QWidget(eltern);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(lage);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    return w;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, const QRect &lage)
{
    auto *l = new QLabel(text, eltern);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(lage);
    l->setWordWrap(true);
    return l;
}

} // namespace

AutoUpdate::AutoUpdate(const Umgebung &umgebung, Meldungen &meldungen, Prozesse &prozesse,
                       QWidget *eltern)
    : QWidget(eltern, Qt::FramelessWindowHint | Qt::Tool)
    , m_aktualisierung(umgebung, meldungen, prozesse, this)
{
    setObjectName(QStringLiteral("AutoUpdate"));
    setWindowTitle(QStringLiteral("Automatisches Update"));
    setFixedSize(twips(6495), twips(2295));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &AutoUpdate::Timer1_Timer);

    const QColor arbeitsbereich = palette().color(QPalette::Dark);
    Picture1 = bild(this, "Picture1", feld(0, 0, 5055, 300), arbeitsbereich);
    Picture3 = bild(this, "Picture3", feld(840, 0, 5775, 300), arbeitsbereich);
    Picture1->raise();
    Label2 =
        beschriftung(Picture1, "Label2", QStringLiteral("Update 1.4"), feld(60, 30, 3000, 240));
    QFont titel(QStringLiteral("Tahoma"));
    titel.setPointSizeF(8.25);
    titel.setBold(true);
    Label2->setFont(titel);
    Label2->setStyleSheet(QStringLiteral("color: rgb(224, 224, 224); background: transparent;"));

    Picture4 = beschriftung(this, "Picture4", QStringLiteral("×"), feld(6195, 30, 200, 200));
    Picture4->setAlignment(Qt::AlignCenter);
    Picture4->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("Update starten"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(feld(720, 480, 2295, 375));
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &AutoUpdate::Command1_Click);

    Command2 = new QPushButton(QStringLiteral("Programmende"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(feld(3360, 480, 2295, 375));
    connect(Command2, &QPushButton::clicked, this, &AutoUpdate::Command2_Click);

    Label1 = beschriftung(this, "Label1",
                          QStringLiteral("Bitte drücken Sie \"Update\" um die neueren Dateien zu "
                                         "aktualisieren."),
                          feld(240, 960, 5895, 495));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));

    Label_status =
        beschriftung(this, "Label_status", QStringLiteral("Status"), feld(120, 1440, 6255, 615));
    Label_status->setStyleSheet(QStringLiteral("background: transparent;"));

    Picture2 = bild(this, "Picture2", feld(120, 1920, 6255, 255), QColor(224, 224, 224));
    Label_fuss = beschriftung(Picture2, "Label_fuss", QStringLiteral("vexa Update"),
                              feld(60, 15, 4000, 225));
    QFont fuss(QStringLiteral("Tahoma"));
    fuss.setPointSizeF(8.25);
    fuss.setUnderline(true);
    Label_fuss->setFont(fuss);
    Label_fuss->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64);"));
    Label_fuss->setCursor(Qt::PointingHandCursor);
}

bool AutoUpdate::Form_Load()
{
    m_countdown = 10;
    Label_status->clear();
    QPainterPath rund;
    rund.addRoundedRect(QRectF(0, 0, width(), height()), 5, 5);
    setMask(QRegion(rund.toFillPolygon().toPolygon()));
    if (const QScreen *schirm = QApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());

    switch (m_aktualisierung.laden()) {
    case Aktualisierung::Laden::Countdown:
        Command1->setEnabled(true);
        Timer1->start();
        return true;
    case Aktualisierung::Laden::Warten:
        Timer1->stop();
        return true;
    case Aktualisierung::Laden::Beenden:
        Timer1->stop();
        return false;
    }
    return true;
}

void AutoUpdate::Timer1_Timer()
{
    --m_countdown;
    Command1->setText(QStringLiteral("Update  ") + QString::number(m_countdown));
    if (m_countdown <= 0) {
        Timer1->stop();
        Command1_Click();
    }
}

void AutoUpdate::Command1_Click()
{
    // A click during the run must not start it a second time.
    if (m_laeuft)
        return;
    m_laeuft = true;
    Timer1->stop();
    m_aktualisierung.ausfuehren();
    close();
}

void AutoUpdate::Command2_Click()
{
    Timer1->stop();
    close();
}

void AutoUpdate::paintEvent(QPaintEvent *)
{
    // 256 bands over the height, grey 150 rising to white.
    QPainter maler(this);
    const qreal band = height() / 256.0;
    for (int k = 0; k < 256; ++k) {
        const int grau = std::min(150 + k, 255);
        maler.fillRect(QRectF(0, k * band, width(), band + 1), QColor(grau, grau, grau));
    }
}

void AutoUpdate::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    QWidget::closeEvent(event);
    Q_EMIT beendet();
}

bool AutoUpdate::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == Picture4 && event->type() == QEvent::MouseButtonPress) {
        Command2_Click();
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void AutoUpdate::statusSetzen(const QString &text)
{
    Label_status->setText(text);
    QCoreApplication::processEvents();
}

void AutoUpdate::hinweisSetzen(const QString &text)
{
    Label1->setText(text);
    QCoreApplication::processEvents();
}

void AutoUpdate::schaltflaecheSetzen(const QString &text)
{
    Command1->setText(text);
    QCoreApplication::processEvents();
}

} // namespace neulader
