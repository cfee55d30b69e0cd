/*
 * Checks the application-wide look that widgets get without asking for it: the font, and how dates
 * are written. The widgets are never shown; fonts are read back through QFontInfo, and the date
 * edits are polished by hand because their format is set at that moment. What a window chooses
 * itself, such as a family or a display format, has to survive.
 */
#include "platform/forms/forms.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// test_main sets the program up as main() does.

TEST(Schriftpolitik, EveryWindowUsesLiberationSansAtElevenPixels)
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Suchwort"), &window);
    auto *button = new QPushButton(QStringLiteral("Speichern"), &window);
    for (QWidget *w : std::initializer_list<QWidget *> {&window, label, button}) {
        // QFontInfo names the font really used, while QFont would only repeat the request. A font
        // that is not installed therefore shows up here.
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), forms::standardFontFamily) << "fonts-liberation2 fehlt?";
        EXPECT_EQ(info.pixelSize(), forms::standardFontPixelSize);
    }
}

TEST(Schriftpolitik, BoldOrBiggerKeepsTheFamilyAndWindowsFacesMapOntoIt)
{
    QLabel label;
    QFont titel = label.font();
    titel.setBold(true);
    titel.setPointSize(18);
    label.setFont(titel);
    EXPECT_EQ(QFontInfo(label.font()).family(), forms::standardFontFamily);
    EXPECT_TRUE(QFontInfo(label.font()).bold());

    for (const char *face : {"MS Sans Serif", "Tahoma", "Arial"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(face))).family(), forms::standardFontFamily)
            << face;
    // A family the window names itself stays.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Liberation Mono"))).family(),
              QStringLiteral("Liberation Mono"));
}

TEST(Datumsfelder, ShowGermanDatesWithFourDigitYears)
{
    // A day above 12 cannot pass for a month, so swapped fields would be noticed.
    const QDate datum(2026, 12, 16);
    QDateEdit plain(datum);
    QDateTimeEdit mitZeit(QDateTime(datum, QTime(9, 5)));
    QDateEdit eigenesFormat(datum);
    // Set before polishing, so the policy meets a format that is already there and must leave it
    // alone.
    eigenesFormat.setDisplayFormat(QStringLiteral("MM/yyyy"));
    // The policy applies when the control is polished, before it is first shown.
    for (QWidget *w : std::initializer_list<QWidget *> {&plain, &mitZeit, &eigenesFormat})
        w->ensurePolished();
    EXPECT_EQ(plain.text(), QStringLiteral("16.12.2026"));
    EXPECT_EQ(mitZeit.text(), QStringLiteral("16.12.2026 09:05"));
    EXPECT_EQ(eigenesFormat.text(), QStringLiteral("12/2026")) << "a window's own format stays";

    forms::DatePicker picker;
    picker.setDate(datum);
    EXPECT_EQ(picker.text(), QStringLiteral("16.12.2026")) << "at once, not only when polished";
    EXPECT_TRUE(picker.calendarPopup());
    // The popup calendar has a locale of its own, so the text in the field proves nothing about
    // its month names or first weekday.
    const QLocale kalender = picker.calendarWidget()->locale();
    EXPECT_EQ(kalender.language(), QLocale::German);
    EXPECT_EQ(picker.calendarWidget()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(kalender.monthName(12), QStringLiteral("Dezember"));
}
