#include "platform/forms/datepicker.h"

#include "platform/forms/keys.h"

#include <QCalendarWidget>
#include <utility>

namespace forms {

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(germanDateFormat);
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::Change);
}

void DatePicker::watchPopup()
{
    // The calendar is made when it can first open (a click; a key where Qt opens it by one):
    // a window with many pickers would otherwise build as many calendars, icons and all, that
    // are never shown. The popup is Qt's own window around the calendar; its closing is VB's
    // CloseUp.
    if (popup_)
        return;
    if (QCalendarWidget *calendar = calendarWidget()) {
        popup_ = calendar->window();
        popup_->installEventFilter(this);
    }
}

void DatePicker::setValue(const QDateTime &value)
{
    const bool timeOnly = value.date() == date() && value.time() != time_;
    time_ = value.time();
    setDate(value.date());
    if (timeOnly)
        Q_EMIT Change();
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // HideToParent comes after the popup's own hide handling, which puts back the date the
    // user only browsed to: CloseUp sees the value that stays.
    if (watched == popup_) {
        if (event->type() == QEvent::Show)
            popupOpen_ = true;
        else if (event->type() == QEvent::HideToParent && std::exchange(popupOpen_, false))
            Q_EMIT CloseUp();
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::mousePressEvent(QMouseEvent *event)
{
    watchPopup();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    watchPopup();
    if (!raiseControlKeyEvents(this, event))
        QDateEdit::keyPressEvent(event);
}

void DatePicker::keyReleaseEvent(QKeyEvent *event)
{
    if (!raiseControlKeyEvents(this, event))
        QDateEdit::keyReleaseEvent(event);
}

} // namespace forms
