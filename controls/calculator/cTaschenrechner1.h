#pragma once

#include "controls/calculator/rechenwerk.h"

#include <QFont>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// Pocket calculator: a display above 19 buttons. The buttons drive the arithmetic and raise no
// events; the control's own surface (shapes, display, free area) raises the mouse, key and click
// events to the host. Property changes emit propertyChanged(name), so the host can store them.
class cTaschenrechner1 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(uint FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(uint TextFeldBackColor READ TextFeldBackColor WRITE setTextFeldBackColor)

public:
    // Colour as the host stores it: 0x00BBGGRR, or 0x80000000 plus a system colour index.
    using OleColor = quint32;
    // Shows a message to the user; the host may route it through its own dialogs.
    using Meldung = std::function<void(const QString &titel, const QString &text)>;

    explicit cTaschenrechner1(QWidget *parent = nullptr);

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor c);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor c);
    // While false no button reacts.
    bool Enabled() const;
    void setEnabled(bool on);
    QFont Font() const;
    void setFont(const QFont &font);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    OleColor FillColor() const { return m_fillColor; }
    void setFillColor(OleColor c);
    OleColor TextFeldBackColor() const { return m_textFeldBackColor; }
    void setTextFeldBackColor(OleColor c);

    void Refresh();

    // The host's stored settings; an absent key takes its default, an unreadable one is skipped.
    void ReadProperties(const QVariantMap &bag);
    // The settings to store; a value equal to its default is left out.
    QVariantMap WriteProperties() const;

    void setMeldung(Meldung meldung) { m_meldung = std::move(meldung); }

    const taschenrechner::Rechenwerk &rechenwerk() const { return m_werk; }

    std::array<QPushButton *, 10> Number {};
    std::array<QPushButton *, 5> Operator {}; // "/", "+", "X", "-", "="
    QPushButton *Decimal = nullptr;
    QPushButton *Percent = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *CancelEntry = nullptr;
    QLabel *Readout = nullptr;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    // Button as 1 left, 2 right, 4 middle; X and Y in twips.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void Hide();
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Number_Click(int index);
    void Decimal_Click();
    void Operator_Click(int index);
    void Percent_Click();
    void Cancel_Click();
    void CancelEntry_Click();
    void zeigen(taschenrechner::Rechenwerk::Ergebnis ergebnis);
    void applyReadoutColors();
    QFont ambientFont() const;

    taschenrechner::Rechenwerk m_werk;
    Meldung m_meldung;
    OleColor m_backColor = 0x80000005u;
    OleColor m_foreColor = 0;
    int m_backStyle = 0;
    OleColor m_fillColor = 0;
    OleColor m_textFeldBackColor = 0x0000FFFFu;
    bool m_pressed = false;
};
