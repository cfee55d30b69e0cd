#pragma once

#include "controls/progressbar/farbe.h"
#include "controls/progressbar/zeichenflaeche.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QVariantMap>
#include <QWidget>

// Horizontal progress bar: the filled part in a plain colour, a colour scale, a user gradient or
// a picture, the rest covered by a blind in BackColor, the percentage as a centred text.
//
// Constructing the bar is the control's creation. A host then either calls InitProperties() (a
// bar placed for the first time) or ReadProperties() with its stored settings; the style is drawn
// at the next resize, which showing or sizing the bar causes. Every property change emits
// propertyChanged(name) so the host knows its stored settings are out of date. The properties are
// also reachable by name through the meta-object system (QObject::setProperty("Value", ...)).
class QXprogressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Styling READ Styling WRITE setStyling)
    Q_PROPERTY(int UserStyle READ UserStyle WRITE setUserStyle)
    Q_PROPERTY(int MAX READ MAX WRITE setMAX)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(uint UserLeftColor READ UserLeftColor WRITE setUserLeftColor)
    Q_PROPERTY(uint UserRightColor READ UserRightColor WRITE setUserRightColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint PercentColor READ PercentColor WRITE setPercentColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool Percentage READ Percentage WRITE setPercentage)
    Q_PROPERTY(QImage SkinPicture READ SkinPicture WRITE setSkinPicture)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)

public:
    using OleColor = farbleiste::OleColor;

    // Values of the style properties; other values are stored as given and draw nothing.
    enum Style { Normal = 0, GreenRed = 1, RedGreen = 2, User = 4, Picture = 5 };
    enum UserGradient { Horizontal = 0, Vertical = 1 };
    enum Bord { None = 0, Fixed = 1 };
    enum Appear { Flat = 0, ThreeD = 1 };

    explicit QXprogressBar(QWidget *parent = nullptr);

    // Reading the style while it is Normal drops the background picture, so the plain fill shows.
    int Styling();
    void setStyling(int v);
    int UserStyle() const { return m_UserStyle; }
    void setUserStyle(int v);
    // Takes effect with the next Value.
    int MAX() const { return m_Max; }
    void setMAX(int v);
    int Value() const { return m_Value; }
    void setValue(int v);
    OleColor UserLeftColor() const { return m_Lcolor; }
    void setUserLeftColor(OleColor c);
    OleColor UserRightColor() const { return m_Rcolor; }
    void setUserRightColor(OleColor c);
    OleColor BackColor() const { return m_blindColor; }
    void setBackColor(OleColor c);
    OleColor PercentColor() const { return m_percentColor; }
    void setPercentColor(OleColor c);
    OleColor ForeColor() const { return m_PicHoriz.backColor(); }
    void setForeColor(OleColor c);
    bool Enabled() const;
    void setEnabled(bool on);
    int BorderStyle() const { return m_border; }
    void setBorderStyle(int v);
    bool Percentage() const { return m_percentVisible; }
    void setPercentage(bool on);
    QImage SkinPicture() const { return m_PicHoriz.picture(); }
    void setSkinPicture(const QImage &picture);
    // Does not centre the text again; the next resize does.
    QFont Font() const { return m_percentFont; }
    void setFont(const QFont &font);
    int Appearance() const { return m_appearance; }
    void setAppearance(int v);

    // The about box, modal and without owner.
    void ShowAbout();
    // The property page on this bar, modal and without owner. The bar's context menu offers it
    // and the about box, also while the bar is disabled: the page is where it is enabled again.
    void ShowPropertyPage();

    // First placement on a host window: the green-yellow-red scale at 50 %.
    void InitProperties();
    // The host's stored settings; an absent key takes its default, an unreadable one is skipped.
    void ReadProperties(const QVariantMap &bag);
    // The settings to store; a value equal to its default is left out.
    QVariantMap WriteProperties() const;

    // What the bar shows, for the host's tests and for painting.
    QString percentText() const { return m_percentText; }
    int blindLeft() const { return m_blind.left(); }
    QPointF percentTextPos() const { return m_labelPos; }
    const farbleiste::Zeichenflaeche &bar() const { return m_PicHoriz; }

    QSize sizeHint() const override { return {157, 32}; }

Q_SIGNALS:
    void propertyChanged(const QString &name);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ApplyStyling();
    void PaintGreenRedScale();
    void PaintRedGreenScale();
    void StretchScaleToBar(const farbleiste::Zeichenflaeche &source, int mode);
    void LayoutBar();
    void ShowPercent(float p, int mode);
    void UserControl_Resize();
    void applyBorder();
    void showContextMenu(const QPoint &globalPos);
    QFont ambientFont() const;
    QSizeF labelSize() const;

    qint32 m_Styling = Normal;
    qint32 m_UserStyle = Horizontal;
    qint32 m_Value = 0;
    qint32 m_Max = 0;
    qint32 m_Divisor = 0;

    farbleiste::Zeichenflaeche m_PicHoriz;
    farbleiste::Zeichenflaeche m_PicScale;
    farbleiste::Zeichenflaeche m_PicScale2;
    farbleiste::Zeichenflaeche m_picGradient;
    farbleiste::Zeichenflaeche m_picGradientVert;

    QRect m_blind; // relative to the bar
    OleColor m_blindColor = farbleiste::rgb(255, 255, 255);
    QString m_percentText;
    QPointF m_labelPos;
    OleColor m_percentColor = 0;
    QFont m_percentFont;
    bool m_percentVisible = false;
    OleColor m_Lcolor = farbleiste::rgb(255, 255, 255);
    OleColor m_Rcolor = 0;
    int m_border = Fixed;
    int m_appearance = ThreeD;
};
