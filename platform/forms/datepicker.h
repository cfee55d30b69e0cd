#pragma once

// The date picker (DTPicker): a date box with a calendar popup, in the German format from the
// start, so its text reads dd.MM.yyyy even before the window is shown.

#include "platform/forms/startup.h"

#include <QDateEdit>

namespace forms {

class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr)
        : QDateEdit(parent)
    {
        setCalendarPopup(true);
        setDisplayFormat(germanDateFormat);
    }
};

} // namespace forms
