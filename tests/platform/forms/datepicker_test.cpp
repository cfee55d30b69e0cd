/*
 * Drives a DatePicker through value changes from code and through simulated mouse and keyboard
 * input, and checks which signals come out, in which order and with which value. The fixture
 * appends one line per signal to a shared log, reading the picker's value at the moment the signal
 * arrives, and the tests compare that log with literal text. The start value is set before the log
 * is cleared, so each test begins at 24.12.2024 10:30 with an empty log.
 */
#include "platform/forms/datepicker.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace datepicker_test {

using forms::DatePicker;

class DatePickerTest : public ::testing::Test
{
protected:
    DatePickerTest()
    {
        picker.setGeometry(0, 0, 150, 22);
        QObject::connect(&picker, &DatePicker::Change, &picker, [this] {
            log << QStringLiteral("Change ")
                    + picker.Value().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        });
        QObject::connect(&picker, &DatePicker::CloseUp, &picker, [this] {
            log << QStringLiteral("CloseUp ")
                    + picker.Value().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        });
        picker.setValue(QDateTime(QDate(2024, 12, 24), QTime(10, 30)));
        log.clear();
        picker.show();
    }

    // Opens the calendar as the user does, with a click on the arrow.
    QWidget *openCalendar()
    {
        // The point lies 5 pixels inside the right edge and at half of the 22 pixel height, so it
        // depends on the geometry set in the constructor.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 5, 11));
        QCalendarWidget *calendar = picker.calendarWidget();
        EXPECT_TRUE(calendar && calendar->isVisible());
        return calendar->findChild<QAbstractItemView *>();
    }

    DatePicker picker;
    QStringList log;
};

TEST_F(DatePickerTest, ValueKeepsItsTimeAndChangeFollowsEveryChange)
{
    EXPECT_EQ(picker.text(), QStringLiteral("24.12.2024"));
    picker.setValue(QDateTime(QDate(2024, 12, 24), QTime(10, 30))); // the same: nothing
    picker.setValue(QDateTime(QDate(2024, 12, 24), QTime(11, 0))); // the time alone changes
    picker.setValue(QDate(2025, 1, 2)); // a day alone: midnight
    EXPECT_EQ(log.join(u'|').toStdString(), "Change 24.12.2024 11:00|Change 02.01.2025 00:00");
}

TEST_F(DatePickerTest, CloseUpComesAfterTheChosenDay)
{
    QWidget *days = openCalendar();
    ASSERT_NE(days, nullptr);
    // Right moves the selection from the 24th to the 25th; Return confirms it and closes the
    // calendar.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(picker.calendarWidget()->isVisible());
    // The day the user picked, with the time the picker held.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().toStdString(), "CloseUp 25.12.2024 10:30");
    // The check of the last entry alone would also pass if the signal came twice.
    EXPECT_EQ(log.count(QStringLiteral("CloseUp 25.12.2024 10:30")), 1);
}

TEST_F(DatePickerTest, CloseUpAlsoWhenTheCalendarIsLeftWithoutAChoice)
{
    QWidget *days = openCalendar();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Escape);
    EXPECT_FALSE(picker.calendarWidget()->isVisible());
    // The whole log is compared, so a Change sent on Escape would fail here too.
    EXPECT_EQ(log.join(u'|').toStdString(), "CloseUp 24.12.2024 10:30");
}

} // namespace datepicker_test
