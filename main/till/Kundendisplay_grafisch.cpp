/*
 * Shows the customer the sale's lines, the operator, a welcome line and a clock in a frameless
 * window on a chosen monitor. The constructor builds everything at design size; Form_Load then
 * reads the monitors and the stored layout, binds the scaling, maximizes the window and moves it
 * to its monitor. From then on resizeEvent fits positions and fonts to the window, a timer renews
 * the clock each second and fill_data replaces the texts. A double click on the background opens a
 * small panel for choosing the monitor, editing the layout and closing the display.
 */
#include "main/till/Kundendisplay_grafisch.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/till/Kundendisplay_grafisch_editor.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kasse_umgebung.h"
#include "main/till/kundendisplay_grafisch_logik.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {

// Makes a text label without a background of its own, so the bar or picture behind it shows
// through. Callers give just the horizontal alignment; vertical centring is added here.
QLabel *kd_beschriftung(QWidget *eltern, const char *name, const QRect &platz, const char *familie,
                        double pt, bool fett, Qt::Alignment ausrichtung)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(platz);
    QFont f {QString::fromLatin1(familie)};
    f.setPointSizeF(pt);
    f.setBold(fett);
    l->setFont(f);
    l->setAlignment(ausrichtung | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    // Clicks reach the background picture below (its double click opens the panel).
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Makes a label used as an area: a coloured bar, or with an invalid colour such as QColor() an
// unfilled place for a picture.
QLabel *kd_flaeche(QWidget *eltern, const char *name, const QRect &platz, const QColor &farbe)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(platz);
    if (farbe.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, farbe);
        l->setPalette(p);
        l->setAutoFillBackground(true);
    }
    // A picture is stretched to the label's size, so it follows the scaling of the window without
    // keeping its proportions.
    l->setScaledContents(true);
    return l;
}

} // namespace

// The order of declaration in the class matters here: each bar and the control panel must be
// initialised before the widgets that take it as parent. Positions inside them count from the
// parent's corner, not from the window's.
Kundendisplay_grafisch::Kundendisplay_grafisch()
    : Form(nullptr)
    , Picture_Menu_oben(kd_flaeche(this, "Picture_Menu_oben", forms::twipsRect(0, 0, 6855, 855),
                                   QColor(255, 128, 128)))
    , Label_Welcome_Msg_Data(kd_beschriftung(Picture_Menu_oben, "Label_Welcome_Msg_Data",
                                             forms::twipsRect(120, 120, 6495, 735), "Tahoma", 14.25,
                                             true, Qt::AlignHCenter))
    , Picture_Hintergrund(
          kd_flaeche(this, "Picture_Hintergrund", forms::twipsRect(0, 840, 6855, 3255), QColor()))
    , Label_Zeile1_Data(kd_beschriftung(this, "Label_Zeile1_Data",
                                        forms::twipsRect(240, 1200, 6375, 615), "Arial Black", 24,
                                        false, Qt::AlignLeft))
    , Label_Zeile1_Data2(kd_beschriftung(this, "Label_Zeile1_Data2",
                                         forms::twipsRect(3120, 1200, 3615, 615), "Arial Black", 24,
                                         false, Qt::AlignRight))
    , Label_Zeile2_Data(kd_beschriftung(this, "Label_Zeile2_Data",
                                        forms::twipsRect(240, 2040, 6495, 615), "Arial Black", 24,
                                        false, Qt::AlignLeft))
    , Label_Zeile2_Data2(kd_beschriftung(this, "Label_Zeile2_Data2",
                                         forms::twipsRect(3120, 2040, 3615, 615), "Arial Black", 24,
                                         false, Qt::AlignRight))
    , Picture_Firmenlogo(
          kd_flaeche(this, "Picture_Firmenlogo", forms::twipsRect(5640, 3000, 1095, 975), QColor()))
    , Picture_Menu_unten(kd_flaeche(this, "Picture_Menu_unten",
                                    forms::twipsRect(0, 4080, 6855, 615), QColor(255, 255, 128)))
    , Label_Bediener_Caption(kd_beschriftung(Picture_Menu_unten, "Label_Bediener_Caption",
                                             forms::twipsRect(120, 105, 1575, 375), "Arial Black",
                                             14.25, false, Qt::AlignLeft))
    , Label_Bediener_Data(kd_beschriftung(Picture_Menu_unten, "Label_Bediener_Data",
                                          forms::twipsRect(1680, 105, 2175, 375), "Arial Black",
                                          14.25, false, Qt::AlignLeft))
    , Label_Datum_Uhrzeit(kd_beschriftung(Picture_Menu_unten, "Label_Datum_Uhrzeit",
                                          forms::twipsRect(3600, 105, 3135, 375), "Arial Black",
                                          14.25, false, Qt::AlignRight))
    , Picture_Control(new QWidget(this))
    , Combo_Monitor_auswahl(new forms::ComboBox(Picture_Control))
    , cmd_load_display_form_to_window(new QPushButton(
          QStringLiteral("Kunden Display auf folgenden Monitor jetzt testen"), Picture_Control))
    , cmd_exit(new QPushButton(Picture_Control))
    , cmd_bearbeite_DS(new QPushButton(Picture_Control))
    , Timer1(new QTimer(this))
{
    // Without a frame there is no title bar, so dragging runs through the top bar and closing
    // through the panel's button.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // It faces the customer: the keyboard stays with the till.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMdiChild(false);
    setWindowTitle(fenstername);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    setAutoFillBackground(true);
    // resizeEvent does not scale yet, because resize_gebunden_ is still false; this size is the
    // one the positions above were laid out for.
    resize(forms::twipsRect(0, 0, design_breite, design_hoehe).size());

    Label_Bediener_Caption->setText(QStringLiteral("Bediener:"));
    QPalette weisse_schrift = Label_Welcome_Msg_Data->palette();
    weisse_schrift.setColor(QPalette::WindowText, Qt::white);
    Label_Welcome_Msg_Data->setPalette(weisse_schrift);
    // The top bar drags the window; the welcome line lets the mouse through to it.
    Label_Welcome_Msg_Data->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picture_Menu_oben->installEventFilter(this);
    Picture_Hintergrund->installEventFilter(this);
    // The background covers the area of the display lines and has to lie behind them.
    Picture_Hintergrund->lower();
    // The bar ends at 855 twips and the background begins at 840, so the bar is raised to cover
    // the 15 twips they share.
    Picture_Menu_oben->raise();

    Picture_Control->setObjectName(QStringLiteral("Picture_Control"));
    Picture_Control->setGeometry(forms::twipsRect(600, 3240, 5775, 450));
    Picture_Control->setAutoFillBackground(true);
    // The customer does not see the panel until steuerung_zeigen brings it up.
    Picture_Control->hide();
    Combo_Monitor_auswahl->setObjectName(QStringLiteral("Combo_Monitor_auswahl"));
    // The box gets no entries here; being editable lets it take a typed number or the one from the
    // settings.
    Combo_Monitor_auswahl->setEditable(true);
    // Holds until Form_Load has read the stored number, and stays if that reading throws.
    Combo_Monitor_auswahl->setEditText(QStringLiteral("1"));
    Combo_Monitor_auswahl->setGeometry(forms::twipsRect(60, 60, 735, 315));
    cmd_load_display_form_to_window->setObjectName(
        QStringLiteral("cmd_load_display_form_to_window"));
    cmd_load_display_form_to_window->setGeometry(forms::twipsRect(855, 45, 3975, 360));
    cmd_exit->setObjectName(QStringLiteral("cmd_exit"));
    cmd_exit->setToolTip(QStringLiteral("Fenster schließen"));
    cmd_exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmd_exit->setGeometry(forms::twipsRect(5235, 45, 480, 360));
    cmd_bearbeite_DS->setObjectName(QStringLiteral("cmd_bearbeite_DS"));
    cmd_bearbeite_DS->setToolTip(QStringLiteral("Layout editieren..."));
    cmd_bearbeite_DS->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmd_bearbeite_DS->setGeometry(forms::twipsRect(4695, 45, 480, 360));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { forms::guarded(fenstername, [this] { Timer1_Timer(); }); });
    forms::onClick(cmd_load_display_form_to_window, this,
                   [this] { cmd_load_display_form_to_window_Click(); });
    forms::onClick(cmd_exit, this, [this] { cmd_exit_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
}

// The widgets need no deletion here: each has the window or one of its areas as parent, and Qt
// deletes children with their parent.
Kundendisplay_grafisch::~Kundendisplay_grafisch() = default;

void Kundendisplay_grafisch::Form_Load()
{
    // Each step that fails is skipped; loading goes on.
    const auto schritt = [](const char *name, const std::function<void()> &tun) {
        try {
            tun();
        } catch (const std::exception &e) {
            qWarning("Kundendisplay_grafisch, Laden (%s): %s", name, e.what());
        }
    };
    schritt("Monitore", [this] { monitore_ = kd_grafisch::monitore_lesen(); });
    // The later steps and monitore() dereference the pointer, so a failed reading leaves an empty
    // object instead of null.
    if (!monitore_)
        monitore_ = std::make_unique<clsMonitors>();
    schritt("zentrieren", [this] { monitore_->CenterFormOnMonitor(*this); });
    schritt("Monitor-Nr.", [this] {
        Combo_Monitor_auswahl->setEditText(
            Public::config_ini_lesen(QStringLiteral("Kasse"), kd_grafisch::monitor_schluessel));
    });
    // The layout can change the welcome font, so its size is read afterwards as the base for
    // scaling. If applying it throws, the base stays at 14.25, the size set in the constructor.
    schritt("Layout", [this] {
        kd_grafisch::layout_anwenden(*this, [](const QString &objekt, const QString &eigenschaft) {
            return Public::config_db_lesen(kd_grafisch::kategorie, objekt, eigenschaft);
        });
        willkommen_basis_pt_ = Label_Welcome_Msg_Data->font().pointSizeF();
    });
    // Binding comes after the layout, so that scaling starts from the final positions, and before
    // maximizing, so that the jump to full size is already scaled.
    resize_.setForm(this);
    resize_gebunden_ = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    // Fills the clock at once; the timer's first tick comes a second later.
    Timer1_Timer();
    Timer1->start();
    // Moving comes last, when monitor list, number and layout are settled. It hides the window and
    // shows it again maximized.
    schritt("Monitor", [this] { cmd_load_display_form_to_window_Click(); });
}

// Leaves cancel untouched, so closing is not held up here; Form_Load starts the timer again.
void Kundendisplay_grafisch::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Timer1->stop();
}

void Kundendisplay_grafisch::fill_data(const QString &zeile1_left, const QString &zeile1_right,
                                       const QString &zeile2_left, const QString &zeile2_right)
{
    // Operator and company name are read anew at each call, so a change of either appears with the
    // next lines shown.
    Label_Bediener_Data->setText(Hauptfenster::lbl_Mitarbeiter_Name);
    Label_Welcome_Msg_Data->setText(QStringLiteral("Willkommen bei ") + Hauptfenster::lbl_Mandant);
    Label_Zeile1_Data->setText(zeile1_left);
    Label_Zeile2_Data->setText(zeile2_left);
    Label_Zeile1_Data2->setText(zeile1_right);
    Label_Zeile2_Data2->setText(zeile2_right);
}

void Kundendisplay_grafisch::cmd_load_display_form_to_window_Click()
{
    const QString text = Combo_Monitor_auswahl->currentText();
    const auto nummer = kd_grafisch::monitor_nummer(text);
    // A text that yields no number is passed over without a message, also when Form_Load makes
    // this call.
    if (!nummer)
        return;
    const auto ziel = kd_grafisch::position_auf_monitor(monitore_->Monitors, *nummer, size());
    // No position for this number means a warning, and the window stays where it is.
    if (!ziel) {
        forms::MsgBox(kd_grafisch::monitor_warnung(text), forms::vbExclamation, QString());
        return;
    }
    // Monitor numbers count from 1 and list entries from 0, so number 2 reads entry 1.
    const clsMonitor &m = monitore_->Monitors.at(*nummer - 1);
    // A maximized window is tied to its screen, so that state is dropped before the move; other
    // state flags are kept.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    hide();
    // The centre of the monitor's rectangle finds the matching Qt screen. If none lies there, the
    // move alone decides where the window goes.
    if (QScreen *bildschirm =
            QGuiApplication::screenAt(QRect(m.Left, m.Top, m.Width, m.Height).center()))
        setScreen(bildschirm);
    move(*ziel);
    // Undoes the hide above as well, and maximizes on the monitor the window was just moved to.
    showMaximized();
}

void Kundendisplay_grafisch::cmd_exit_Click()
{
    // The till may run with another kind of device object; the cast then gives null and the window
    // is just closed.
    if (auto *g = dynamic_cast<geraete::SerielleGeraete *>(&kasse::geraete()))
        g->grafisches_display_abschalten();
    Unload();
}

void Kundendisplay_grafisch::cmd_bearbeite_DS_Click()
{
    forms::instance<Kundendisplay_grafisch_editor>()->Show(forms::vbModal);
}

void Kundendisplay_grafisch::Timer1_Timer()
{
    Label_Datum_Uhrzeit->setText(kd_grafisch::uhrzeit_text(uhr::jetzt()));
}

void Kundendisplay_grafisch::steuerung_zeigen()
{
    Picture_Control->show();
    // The panel overlaps the background and part of the logo (5640 to 6375 twips across in the
    // design), so it is brought to the front.
    Picture_Control->raise();
}

void Kundendisplay_grafisch::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // Before Form_Load has bound resize_ there is nothing to scale from.
    if (!resize_gebunden_)
        return;
    resize_.Resize();
    for (QLabel *zeile : {Label_Zeile1_Data, Label_Zeile2_Data})
        zeile->resize(width(), Label_Zeile1_Data->height());
    const double pt = kd_grafisch::zeilen_schriftgroesse(Label_Zeile1_Data->height());
    // Qt accepts no font size of zero or below, so the former font stays in that case.
    if (pt > 0) {
        for (QLabel *zeile : {Label_Zeile1_Data, Label_Zeile2_Data}) {
            QFont f = zeile->font();
            f.setPointSizeF(pt);
            zeile->setFont(f);
        }
    }
    QFont w = Label_Welcome_Msg_Data->font();
    // Scales from the size noted at loading, not from the current font, so repeated resizing does
    // not add up. The design height is converted to pixels to match height(): at 15 twips a pixel,
    // 4710 become 314.
    w.setPointSizeF(kd_grafisch::willkommen_schriftgroesse(
        willkommen_basis_pt_, height(), forms::twipsRect(0, 0, 0, design_hoehe).height()));
    Label_Welcome_Msg_Data->setFont(w);
    // Stands after the scaling, so it works with the panel's new size.
    Public::runde_ecken(Picture_Control, 20);
}

// Handles the two areas on which the constructor installed it. For a move, Qt reports the held
// buttons in buttons(), while button() is empty, hence the test for the left button there.
bool Kundendisplay_grafisch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture_Menu_oben && event->type() == QEvent::MouseMove
        && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        Public::fenster_ziehen(this);
        return true;
    }
    // Double clicks on the display lines arrive here too, because those labels let the mouse
    // through.
    if (watched == Picture_Hintergrund && event->type() == QEvent::MouseButtonDblClick) {
        steuerung_zeigen();
        return true;
    }
    return forms::Form::eventFilter(watched, event);
}
