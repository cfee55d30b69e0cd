#include "controls/progressbar/QXprogressBar.h"
#include "controls/progressbar/balkenrechnung.h"
#include "controls/progressbar/frmAbout.h"
#include "controls/progressbar/modGradient.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using farbleiste::OleColor;
using farbleiste::rgb;

namespace {

constexpr int barWidth = 151;
constexpr int barHeight = 25;
constexpr int border = 2; // fixed three-dimensional border on each side

} // namespace

// A bar as a host window loads it with no stored settings, sized so the bar is 151 pixels wide.
class ProgressBar : public testing::Test
{
protected:
    void SetUp() override
    {
        bar.setAttribute(Qt::WA_DontShowOnScreen);
        bar.ReadProperties({});
        bar.resize(barWidth + 2 * border, barHeight + 2 * border);
        bar.show();
    }

    void resizeBy(int dx)
    {
        bar.resize(bar.width() + dx, bar.height());
        QCoreApplication::sendPostedEvents();
    }

    OleColor barPixel(int x, int y = 10) const { return OleColor(bar.bar().pixel(x, y)); }

    QXprogressBar bar;
};

TEST_F(ProgressBar, FirstPlacementShowsGreenRedScaleAtHalf)
{
    QXprogressBar placed;
    placed.setAttribute(Qt::WA_DontShowOnScreen);
    placed.InitProperties();
    placed.resize(barWidth + 2 * border, barHeight + 2 * border);
    placed.show();
    EXPECT_EQ(placed.percentText(), QStringLiteral("50%"));
    EXPECT_EQ(placed.blindLeft(), 76);
    EXPECT_EQ(placed.Styling(), QXprogressBar::GreenRed);
    EXPECT_TRUE(placed.Percentage());
    EXPECT_EQ(placed.PercentColor(), 0x80000012u);
    EXPECT_EQ(placed.bar().pixel(0, 5), qint64(rgb(0, 255, 0)));
    const int last = farbleiste::samplePosition(barWidth - 1, 507, barWidth);
    EXPECT_EQ(placed.bar().pixel(barWidth - 1, 5), qint64(farbleiste::scaleColor(true, last)));
}

struct ValueCase
{
    int max;
    int value;
    QString text;
    int blind;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.value << " of " << c.max;
}

class ProgressBarValue : public ProgressBar, public testing::WithParamInterface<ValueCase>
{
};

TEST_P(ProgressBarValue, ShowsPercentOfMax)
{
    const auto &c = GetParam();
    bar.setMAX(c.max);
    bar.setValue(c.value);
    EXPECT_EQ(bar.Value(), c.value);
    EXPECT_EQ(bar.percentText(), c.text);
    EXPECT_EQ(bar.blindLeft(), c.blind);
}

INSTANTIATE_TEST_SUITE_P(Table, ProgressBarValue,
                         testing::Values(ValueCase {100, 50, QStringLiteral("50%"), 76},
                                         ValueCase {200, 50, QStringLiteral("25%"), 38},
                                         ValueCase {100, 150, QStringLiteral("100%"), 151},
                                         ValueCase {100, -5, QStringLiteral("0%"), 0},
                                         ValueCase {0, 30, QStringLiteral("0%"), 0},
                                         ValueCase {8, 1, QStringLiteral("13%"), 19},
                                         ValueCase {100, 30000000, QStringLiteral("0%"), 0}));

TEST_F(ProgressBar, ResizeReadsValueAsPercentWhateverMax)
{
    bar.setMAX(200);
    bar.setValue(50);
    EXPECT_EQ(bar.percentText(), QStringLiteral("25%"));
    resizeBy(2);
    EXPECT_EQ(bar.percentText(), QStringLiteral("50%"));
    bar.setMAX(0);
    bar.setValue(30);
    EXPECT_EQ(bar.percentText(), QStringLiteral("0%"));
    resizeBy(-2);
    EXPECT_EQ(bar.percentText(), QStringLiteral("30%"));
    EXPECT_EQ(bar.blindLeft(), 45); // 45.3
}

TEST_F(ProgressBar, MaxAloneChangesNothingShown)
{
    bar.setValue(40);
    QSignalSpy marks(&bar, &QXprogressBar::propertyChanged);
    bar.setMAX(50);
    EXPECT_EQ(bar.percentText(), QStringLiteral("40%"));
    ASSERT_EQ(marks.count(), 1);
    EXPECT_EQ(marks.at(0).at(0).toString(), QStringLiteral("MAX"));
    bar.setValue(40);
    EXPECT_EQ(bar.percentText(), QStringLiteral("80%"));
}

TEST_F(ProgressBar, EveryLetMarksItsProperty)
{
    QSignalSpy marks(&bar, &QXprogressBar::propertyChanged);
    const QStringList names {QStringLiteral("Styling"),       QStringLiteral("UserStyle"),
                             QStringLiteral("MAX"),           QStringLiteral("Value"),
                             QStringLiteral("UserLeftColor"), QStringLiteral("UserRightColor"),
                             QStringLiteral("BackColor"),     QStringLiteral("PercentColor"),
                             QStringLiteral("ForeColor"),     QStringLiteral("Enabled"),
                             QStringLiteral("BorderStyle"),   QStringLiteral("Percentage"),
                             QStringLiteral("SkinPicture"),   QStringLiteral("Font"),
                             QStringLiteral("Appearance")};
    // The host reaches the properties by name, as through the control's interface.
    for (const QString &name : names) {
        const QVariant current = bar.property(name.toLatin1().constData());
        ASSERT_TRUE(current.isValid()) << name.toStdString();
        marks.clear();
        ASSERT_TRUE(bar.setProperty(name.toLatin1().constData(), current)) << name.toStdString();
        ASSERT_EQ(marks.count(), 1) << name.toStdString();
        EXPECT_EQ(marks.at(0).at(0).toString(), name);
    }
}

TEST_F(ProgressBar, ValuesOutsideTheEnumerationsAreStoredAndDrawNothing)
{
    bar.setStyling(QXprogressBar::GreenRed);
    const QImage before = bar.bar().composed();
    for (int style : {3, 7}) {
        bar.setStyling(style);
        EXPECT_EQ(bar.bar().composed(), before) << style;
        EXPECT_EQ(bar.WriteProperties().value(QStringLiteral("Styling")).toInt(), style);
    }
    bar.setStyling(QXprogressBar::User);
    bar.setUserStyle(9);
    EXPECT_EQ(bar.UserStyle(), 9);
}

TEST_F(ProgressBar, UserGradientHorizontalAndVertical)
{
    const OleColor white = rgb(255, 255, 255);
    bar.setUserLeftColor(white);
    bar.setUserRightColor(0);
    bar.setStyling(QXprogressBar::User);
    for (int x : {0, 1, 75, 149, barWidth - 1}) {
        const double t = farbleiste::samplePosition(x, 365, barWidth) / 364.0;
        EXPECT_EQ(barPixel(x), modGradient::LinearGradientColor(white, 0, t)) << "column " << x;
    }
    EXPECT_EQ(barPixel(0), white);

    bar.setUserStyle(QXprogressBar::Vertical);
    for (int y : {0, 1, 12, 13, barHeight - 1}) {
        const double p = farbleiste::samplePosition(y, 37, barHeight) / 37.0;
        EXPECT_EQ(barPixel(70, y), modGradient::CosineGradientColor(white, 0, p)) << "row " << y;
    }
    EXPECT_EQ(barPixel(70, 0), white);
    EXPECT_LT(barPixel(70, 12) & 0xFF, 3u);
}

TEST_F(ProgressBar, PlainStyleShowsOnlyAfterStylingIsRead)
{
    bar.setForeColor(rgb(0, 0, 255));
    bar.setStyling(QXprogressBar::GreenRed);
    bar.setStyling(QXprogressBar::Normal);
    EXPECT_EQ(barPixel(0), rgb(0, 255, 0)); // the scale stays as the bar's picture
    EXPECT_EQ(bar.Styling(), QXprogressBar::Normal);
    EXPECT_EQ(barPixel(0), rgb(0, 0, 255));
    EXPECT_TRUE(bar.SkinPicture().isNull());
}

TEST_F(ProgressBar, PictureStyleShowsTheSkinPicture)
{
    QImage skin(barWidth, barHeight, QImage::Format_RGB32);
    skin.fill(QColor(10, 20, 30));
    bar.setSkinPicture(skin);
    bar.setStyling(QXprogressBar::Picture);
    EXPECT_EQ(barPixel(100), rgb(10, 20, 30));
    EXPECT_EQ(bar.SkinPicture(), skin);
}

TEST_F(ProgressBar, FontDoesNotCentreTheTextAgainButAResizeDoes)
{
    bar.setPercentage(true);
    const QPointF before = bar.percentTextPos();
    QFont big = bar.Font();
    // The font may be set in points or in pixels; its pixel size is known either way.
    big.setPixelSize(QFontInfo(big).pixelSize() * 3);
    bar.setFont(big);
    EXPECT_EQ(bar.percentTextPos(), before);
    resizeBy(1);
    EXPECT_LT(bar.percentTextPos().y(), before.y());
}

TEST_F(ProgressBar, DefaultsAreNotStored)
{
    const QVariantMap bag = bar.WriteProperties();
    // Keys without a default are always written.
    EXPECT_EQ(QStringList(bag.keys()),
              (QStringList {QStringLiteral("Enabled"), QStringLiteral("MAX"),
                            QStringLiteral("PercentColor"), QStringLiteral("Percentage"),
                            QStringLiteral("Value")}));
    EXPECT_EQ(bar.ForeColor(), rgb(0, 0, 255));
    EXPECT_EQ(bar.BackColor(), rgb(255, 255, 255));
    EXPECT_EQ(bar.BorderStyle(), QXprogressBar::Fixed);
    EXPECT_EQ(bar.Appearance(), QXprogressBar::ThreeD);
}

TEST_F(ProgressBar, StoredSettingsRoundTrip)
{
    const QVariantMap stored {{QStringLiteral("MAX"), 200},
                              {QStringLiteral("Value"), 50},
                              {QStringLiteral("BackColor"), rgb(1, 2, 3)},
                              {QStringLiteral("Styling"), 4},
                              {QStringLiteral("UserStyle"), 1},
                              {QStringLiteral("UserLeftColor"), rgb(9, 9, 9)},
                              {QStringLiteral("Percentage"), false},
                              {QStringLiteral("ForeColor"), QStringLiteral("kein Wert")}};
    QXprogressBar loaded;
    QSignalSpy marks(&loaded, &QXprogressBar::propertyChanged);
    loaded.ReadProperties(stored);
    EXPECT_EQ(loaded.percentText(), QStringLiteral("25%"));
    EXPECT_EQ(loaded.Styling(), QXprogressBar::User);
    EXPECT_EQ(loaded.ForeColor(), rgb(0, 0, 255)); // unreadable key: left as it was
    EXPECT_FALSE(loaded.Percentage());
    QVariantMap expected = stored;
    expected.remove(QStringLiteral("ForeColor"));
    expected.insert(QStringLiteral("Enabled"), true);
    expected.insert(QStringLiteral("PercentColor"), 0x80000012u);
    const QVariantMap written = loaded.WriteProperties();
    EXPECT_EQ(written.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(written.value(it.key()).toLongLong(), it.value().toLongLong())
            << it.key().toStdString();
}

TEST_F(ProgressBar, PaintsFillBlindAndBorder)
{
    bar.setForeColor(rgb(0, 0, 255));
    bar.setBackColor(rgb(255, 255, 255));
    bar.setPercentage(false);
    bar.setValue(50);
    QImage shot(bar.size(), QImage::Format_RGB32);
    shot.fill(Qt::red);
    bar.render(&shot);
    EXPECT_EQ(shot.pixelColor(border + 10, border + 10), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(border + 75, border + 10), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(border + 76, border + 10), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(border + barWidth - 1, border + 10), QColor(255, 255, 255));
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::red));
}

TEST(ProgressBarAbout, ShowsVersionAndClosesWithOk)
{
    QXprogressBar bar;
    QString version, title;
    // Answers the modal box once it is open.
    std::function<void()> answer = [&] {
        auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget());
        if (!about) {
            QTimer::singleShot(10, answer);
            return;
        }
        title = about->windowTitle();
        version = about->lblVersion->text();
        about->Command1->click();
    };
    QTimer::singleShot(0, answer);
    bar.ShowAbout();
    EXPECT_EQ(title, QStringLiteral("Info"));
    EXPECT_EQ(version, QStringLiteral("Version: 1.0.0"));
}
