/*
 * Polls the ISDN interface once a second and lists the calls in a grid, with a tray icon that
 * carries the latest one. Form_Load opens the interface through the contacts hooks, hands it with
 * a set of callbacks to behandlung_ and starts the timer; from then on Get_Capi_Message fetches
 * messages and liste_zeigen redraws the grid from behandlung_. A new call sets the tray text and
 * brings the window up. Selecting a row or pressing the button leads to kunde_oeffnen.
 */
#include "main/contacts/Capi_Anruferkennung.h"

#include "main/contacts/kontakte_umgebung.h"
#include "platform/forms/flexgridmodel.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QTime>

Capi_Anruferkennung::Capi_Anruferkennung()
    : Grid(new forms::FlexGrid(this))
    , Label1(new QLabel(QStringLiteral("&Anrufe:"), this))
    , cmd_Kundenverwaltung_oeffnen(new QPushButton(QStringLiteral("Kundenverwaltung"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(fenstername);
    Grid->setObjectName(QStringLiteral("Grid"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cmd_Kundenverwaltung_oeffnen->setObjectName(QStringLiteral("cmd_Kundenverwaltung_oeffnen"));
    setWindowTitle(QStringLiteral("Anruferkennung"));
    // Above every other window, as a window of its own.
    setMdiChild(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedWidth(forms::twips(5535));
    resize(forms::twips(5535), forms::twips(4200));
    Label1->setGeometry(forms::twipsRect(120, 120, 1200, 255));
    cmd_Kundenverwaltung_oeffnen->setGeometry(forms::twipsRect(3480, 60, 1935, 375));
    Grid->setGeometry(forms::twipsRect(120, 480, 5295, 3000));
    Timer1->setInterval(1000);

    forms::onClick(cmd_Kundenverwaltung_oeffnen, this, [this] { kunde_oeffnen(); });
    // Moving to another cell opens the customer as the button does, without a separate click on
    // it.
    connect(Grid, &forms::FlexGrid::RowColChange, this, [this] { kunde_oeffnen(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Get_Capi_Message(); });
}

// Members go in reverse order of declaration, so behandlung_ is destroyed before capi_, whose raw
// pointer it was given. Keep that order in the class.
Capi_Anruferkennung::~Capi_Anruferkennung() = default;

void Capi_Anruferkennung::Form_Load()
{
    Grid->setCols(5);
    Grid->setRows(2);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    const char *kopf[] = {"Anrufer", "MSN", "Datum", "Zeit", "Rufbehandlung"};
    const int breiten[] = {1100, 650, 700, 700, 2000};
    for (int i = 0; i < 5; ++i) {
        Grid->setTextMatrix(0, i, QString::fromUtf8(kopf[i]));
        Grid->setColWidth(i, breiten[i]);
    }
    Grid->setColAlignment(0, forms::flexAlignLeftCenter);
    Grid->setColAlignment(1, forms::flexAlignCenterTop);

    kontakte::Umgebung &u = kontakte::umgebung();
    // Without the hook capi_ stays null, and the call handling is created with a null interface.
    capi_ = u.capi_oeffnen ? u.capi_oeffnen() : nullptr;
    anruferkennung::Rueckrufe r;
    r.anrufer_melden = u.anrufer_melden;
    r.neuer_anruf = [this](const QString &zeile) {
        // The text is cut to 63 characters and kept in tipp_ even without a tray icon, so
        // tray_tipp can still report it.
        tipp_ = zeile.left(63);
        if (tray_)
            tray_->setToolTip(tipp_);
        anruferkennung_anzeigen();
    };
    r.datum = [] {
        return text::dateText(QDate::currentDate());
    };
    r.zeit = [] {
        return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    };
    behandlung_ = std::make_unique<anruferkennung::Anrufbehandlung>(
        capi_.get(), ini::programFolder() + QStringLiteral("/caller.log"), std::move(r));

    tipp_ = QStringLiteral("<Kein Anruf>");
    // tray_ stays null on a desktop without a tray, which is why its other uses test it first.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setToolTip(tipp_);
        connect(tray_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason grund) {
                    if (grund == QSystemTrayIcon::Trigger || grund == QSystemTrayIcon::DoubleClick)
                        anruferkennung_anzeigen();
                });
        tray_->show();
    }
    behandlung_->starten();
    liste_zeigen();
    Timer1->start();
}

void Capi_Anruferkennung::Form_Unload(bool &)
{
    // The timer stops first, so no poll can reach the call handling after it has ended.
    Timer1->stop();
    if (behandlung_)
        behandlung_->beenden();
    if (tray_)
        tray_->hide();
}

QString Capi_Anruferkennung::tray_tipp() const
{
    return tipp_;
}

void Capi_Anruferkennung::liste_zeigen()
{
    const QVector<anruferkennung::Anruf> &anrufe = behandlung_->anrufe();
    // A list without calls keeps its one empty row.
    Grid->setRows(std::max<int>(2, int(anrufe.size()) + 1));
    for (int z = 0; z < anrufe.size(); ++z)
        for (int s = 0; s < 5; ++s)
            Grid->setTextMatrix(z + 1, s, anrufe[z].felder.value(s));
}

void Capi_Anruferkennung::Get_Capi_Message()
{
    if (!behandlung_)
        return;
    // A copy on purpose: anrufe() returns the live list, and a reference would compare that list
    // with itself. The grid is rewritten if the number of calls or a field differs, so an idle
    // second leaves it untouched.
    const auto vorher = behandlung_->anrufe();
    behandlung_->nachricht_holen();
    const auto &nachher = behandlung_->anrufe();
    if (nachher.size() != vorher.size()
        || !std::equal(vorher.begin(), vorher.end(), nachher.begin(),
                       [](const auto &a, const auto &b) { return a.felder == b.felder; }))
        liste_zeigen();
}

void Capi_Anruferkennung::anruferkennung_anzeigen()
{
    if (isMinimized())
        showNormal();
    Show();
    activateWindow();
}

void Capi_Anruferkennung::anruferkennung_schliessen()
{
    Unload();
}

void Capi_Anruferkennung::kunde_oeffnen()
{
    const int zeile = Grid->Row();
    if (zeile < 1 || zeile >= Grid->Rows())
        return;
    const QString anrufer = Grid->TextMatrix(zeile, 0);
    // A caller text without a leading number counts as 0 and opens nothing.
    if (text::Val(anrufer) == 0)
        return;
    kontakte::Umgebung &u = kontakte::umgebung();
    // Without a rights hook the customer window stays closed, just as when the right is refused.
    if (!u.recht_pruefen || !u.recht_pruefen(QStringLiteral("PW_Kundenverwaltung")))
        return;
    if (u.kunde_nach_telefon_zeigen)
        u.kunde_nach_telefon_zeigen(anrufer);
    forms::DoEvents();
}

void Capi_Anruferkennung::changeEvent(QEvent *event)
{
    forms::Form::changeEvent(event);
    // Minimised, only the tray icon shows.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_)
        QTimer::singleShot(0, this, [this] { hide(); });
}

void Capi_Anruferkennung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // 1200 twips are kept for the parts outside the list: at the initial height of 4200 the grid
    // gets 3000.
    const int hoehe = height() - forms::twips(1200);
    if (hoehe > 0)
        Grid->resize(Grid->width(), hoehe);
}
