#pragma once

// Helpers that windows call from their own handlers: proportional resizing, the number-box key
// filter, Enter as Tab, dragging and rounding windows, picture helpers, the rich-text tool bar,
// filter boxes over grid columns, the help symbols and the scanner's entry in module windows.

#include "platform/forms/controlarray.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QMdiSubWindow;
class QTableView;
class QTextEdit;
class QToolBar;
class QWidget;

// The wait pointer while a device works; back before any message.
class Sanduhr
{
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { aus(); }
    void aus()
    {
        if (an_) {
            QGuiApplication::restoreOverrideCursor();
            an_ = false;
        }
    }

private:
    bool an_ = true;
};

// Keeps every control of a window at the same share of the window's inner area.
class FormResize
{
public:
    // A control's place as percentages of the window's inner width and height.
    struct Anteil
    {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };
    static Anteil anteil_erfassen(const QRect &steuerelement, const QSize &innen);
    static QRect anteil_anwenden(const Anteil &anteil, const QSize &innen);

    // Binds the window and records its controls. Binding again records them once more.
    void setForm(QWidget *form);
    QWidget *Form() const { return form_; }
    // Re-places every recorded control; a size a control does not allow is left as it can be.
    void Resize();
    int anzahl() const { return int(steuerelemente_.size()); }

private:
    struct Eintrag
    {
        QPointer<QWidget> steuerelement;
        Anteil anteil;
    };
    void steuerelemente_erfassen(QWidget *behaelter);
    void steuerelement_hinzufuegen(QWidget *steuerelement);

    QPointer<QWidget> form_;
    std::vector<Eintrag> steuerelemente_;
};

namespace Check_Textformat {

// The key filter of boxes for numbers: the key code as it passes (a comma or point becomes the
// separator), or 0 when refused. separator "" allows whole numbers only. A second character
// groups digits and passes as typed, any number of times: with ",." a box takes German numbers
// ("1.234,5"), a comma once.
int zahlentaste_pruefen(const QString &text, int caret, int taste, bool minus_erlaubt,
                        const QString &trennzeichen);
// The same for a key-press handler: changes KeyAscii.
void zahleneingabe_pruefen(const QLineEdit *box, int &KeyAscii, bool minus_erlaubt,
                           const QString &trennzeichen);
// Pasted or dropped text goes through the same filter, character by character, as if typed at
// the caret into the text without its selection: what is left to insert.
QString eingefuegten_text_pruefen(const QString &text, int caret, const QString &eingefuegt,
                                  bool minus_erlaubt, const QString &trennzeichen);
// Installs the filter on a box: typed keys, pasted text (keys, context menu, middle button) and
// drops all pass through it.
void zahlenfilter_setzen(QLineEdit *box, bool minus_erlaubt, const QString &trennzeichen);

} // namespace Check_Textformat

namespace Public {

// A control named (UTF-8) and placed as the window's design has it.
template<class T> T *platziert(T *steuerelement, const char *name, const QRect &ort)
{
    steuerelement->setObjectName(QString::fromUtf8(name));
    steuerelement->setGeometry(ort);
    return steuerelement;
}

// Moves a borderless window with the mouse, as if its title bar had been grabbed; a control
// (not a window) follows the mouse inside its container until the left button is released.
void fenster_ziehen(QWidget *fenster);
// Key code 13: focus moves on to the next field, as Tab would.
void enter_als_tab(int KeyAscii);

// The pick list beside a box shows the box's value as one of its entries, however the box's text
// changes (a record shown, typed, preset), and at once: `eintrag_fuer` gives the entry that
// stands for a value (-1: none, the list then shows nothing); without it the entry of exactly
// that text (blanks around it dropped). Chosen quietly: the list's own Click writes the box.
void liste_folgt_feld(QComboBox &liste, QLineEdit &feld,
                      std::function<int(const QString &wert)> eintrag_fuer = {});

// An entry field of `fenster` that typing can go on in: shown, enabled and editable.
bool eingabe_offen(const QWidget *feld, const QWidget &fenster);

// The entry a keyboard-wedge scanner types into, of a module window that sells or orders by
// scanner. Whenever the window is the active one again (a window it opened has closed, the task
// bar or another program handed back to it) `bereit` puts the focus there, ready for typed
// input, so the next code is charged and nothing typed is lost. It gets the field the window's
// focus was in (null, hidden or gone when the window rebuilt it meanwhile).
class Scaneingabe : public QObject
{
    Q_OBJECT

public:
    using Bereit = std::function<void(QWidget *vorher)>;
    Scaneingabe(QWidget &fenster, Bereit bereit);
    // An open entry field of the line being entered (`zeilenfeld`) keeps the focus; otherwise
    // the scan entry `feld` gets it, its text selected for the next code. Activated again, the
    // window leaves the focus alone while it is in any open entry field.
    Scaneingabe(QWidget &fenster, std::function<QLineEdit *()> feld,
                std::function<bool(const QWidget *)> zeilenfeld);

    // Now, when the window is shown: as a window opened from it ends, or the window code
    // that moved the focus elsewhere is done.
    void bereit_machen();
    // The one of a window (or of the window inside an MDI sub-window), if it has one.
    static Scaneingabe *von(QWidget *fenster);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void vormerken();
    void unterfenster_verbinden();

    QWidget &fenster_;
    Bereit bereit_;
    QPointer<QMdiSubWindow> unterfenster_;
    QMetaObject::Connection aktiviert_;
    bool vorgemerkt_ = false;
    bool eingabe_behalten_ = false; // activated: an open entry field keeps the focus
    bool zurueck_ = false; // made ready now: the next activation makes it the active window too
};

// Around a modal window (a search) opened from a module window: when it ends, the module window
// is active in the main window again and, through its Scaneingabe, ready for the scanner; a
// window without one gets the focus back in the field it had, unless that is gone. A window
// closed meanwhile is skipped.
class FokusRueckgabe
{
public:
    FokusRueckgabe();
    ~FokusRueckgabe();
    FokusRueckgabe(const FokusRueckgabe &) = delete;
    FokusRueckgabe &operator=(const FokusRueckgabe &) = delete;

private:
    QPointer<QWidget> fenster_; // the module window's sub-window, or the top-level window
    QPointer<QWidget> fokus_;
};

// A box showing a figure (a QLabel or a QLineEdit) shows the whole of its text: the font is
// `groesste_px` pixels high where the text fits, smaller where it would not, so no digit is cut.
void schrift_einpassen(QWidget *feld, int groesste_px);

// A rectangle of that size with corners rounded by an ellipse of radius x radius pixels.
QRegion runde_region(const QSize &groesse, int radius);
// Rounds a window's corners; radius 0 means 10.
void form_runde_ecken(QWidget *fenster, int radius);
// Rounds a control's corners; radius 0 leaves them square.
void runde_ecken(QWidget *steuerelement, int radius);

// Upper-left, upper-right and lower-left corner of the source picture turned by a, scaled by
// tan(b) and tilted by c (horizontal) and d (vertical), all in degrees, into the target.
std::array<QPoint, 3> bild_drehen_punkte(const QSize &quelle, const QSize &ziel, int drehung,
                                         int skalierung, int kippung_x, int kippung_y);
// Draws the source's picture so transformed into the target; hides the source.
void bild_drehen(QLabel *quelle, QLabel *ziel, int drehung, int skalierung, int kippung_x,
                 int kippung_y);
// Loads a picture (its content decides the format) into the control: stretched over it, or at
// its own size with the control taking that size. False when the file holds no picture.
bool bild_einpassen(QLabel *bild, const QString &pfad, bool strecken);

// Copies a picture file unchanged, so it keeps its format whatever the target's name; the
// target is replaced. False when the source holds no picture or the copy fails.
bool bilddatei_kopieren(const QString &quelle, const QString &ziel);
// Writes the picture in the format of the file it replaces, else in the format the target's
// name ends in (PNG when the name tells none). False when it could not be written.
bool bild_speichern(const QImage &bild, const QString &ziel);

} // namespace Public

namespace public2 {

// The formatting tool bar of the rich-text editors: button 1 bold, 2 italic, 3 underline,
// 4 strike-through (toggled over the selection), 5 left, 6 centre, 7 right. Buttons count the
// tool bar's actions from 1.
void richtext_formatieren(QTextEdit *text, QToolBar *leiste, int knopf);
// Such a tool bar (F, K, U, S, L, Z, R with their tool tips); a click runs `geklickt` with the
// button's number.
QToolBar *formatierleiste(QWidget *eltern, const QString &name,
                          const std::function<void(int knopf)> &geklickt);
// The styles the tool bar's buttons 1 to 4 show as on, put on the whole text: a text set anew
// keeps the styles chosen for it.
void formatierleiste_anwenden(QTextEdit *text, const QToolBar *leiste);

} // namespace public2

namespace public3 {

// Shared by every window: one window's toggle decides the next toggle elsewhere.
inline bool Hilfe_Symbole_sichtbar = false;

// The title of the program's active window, "" when there is none.
QString aktives_fenster_titel();
// Shows filter boxes 1 to n over grid columns 1 to n; box 0 is the hidden template whose top
// they share. The row ends at the grid's edge: a box is cut there, and hidden while its column
// begins outside the grid's visible part.
void suchfelder_an_spalten_ausrichten(int n, forms::ControlArray<QLineEdit> &felder,
                                      QTableView *raster);
// Toggles the help symbols: every element of the window's control array "help".
void hilfe_symbole_umschalten(QWidget &fenster);

} // namespace public3
