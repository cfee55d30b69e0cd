#pragma once

// The date picker (DTPicker): a date box with a calendar popup, in the German format from the
// start, so its text reads dd.MM.yyyy even before the window is shown.
//
// Value is a date and time, as VB's: the box shows the date, and the time part set from code
// stays when the user picks another day (the cash book keeps the moment of the booking).
// Change follows every change of Value, by the user or by code. CloseUp is raised when the
// calendar popup closes, after a choice (Value already holds it) or without one.

#include "platform/forms/startup.h"

#include <QDateEdit>
#include <QDateTime>

namespace forms {

class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QDateTime Value() const { return QDateTime(date(), time_); }
    void setValue(const QDateTime &value);
    // The day at midnight.
    void setValue(QDate day) { setValue(QDateTime(day, QTime(0, 0))); }

Q_SIGNALS:
    void Change();
    void CloseUp();
    // A handler may set keyCode (keyAscii) to 0, and the picker then ignores the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void KeyUp(int &keyCode, int shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void watchPopup();

    QTime time_ {0, 0};
    QWidget *popup_ = nullptr;
    bool popupOpen_ = false;
};

} // namespace forms
