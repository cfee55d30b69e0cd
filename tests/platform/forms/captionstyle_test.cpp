#include "platform/forms/captionstyle.h"
#include "platform/forms/events.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// test_main sets the program up as main() does, the kit's style included.

namespace {

const QString langerText = QStringLiteral(
    "Angaben zu Ihrer Person mit einfügen, wenn Sie mit der Übermittlung einverstanden sind");

// A check box or an option button with its caption, the box the caption is laid out in, and the
// count of Click events.
struct Kasten
{
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    QAbstractButton *knopf = nullptr;
    QStyle::SubElement inhalt {};
    std::shared_ptr<int> klicks = std::make_shared<int>(0);

    QRect inhaltsrect() const
    {
        QStyleOptionButton opt;
        opt.initFrom(knopf);
        opt.text = knopf->text();
        return knopf->style()->subElementRect(inhalt, &opt, knopf);
    }

    // The text lines drawn beside the indicator: runs of rows with dark pixels.
    int gezeichnete_zeilen() const
    {
        const QImage bild = knopf->grab().toImage();
        const QRect r = inhaltsrect();
        int zeilen = 0;
        bool vorher = false;
        for (int y = 0; y < bild.height(); ++y) {
            bool tinte = false;
            for (int x = r.left(); x < bild.width() && !tinte; ++x)
                tinte = qGray(bild.pixel(x, y)) < 128;
            if (tinte && !vorher)
                ++zeilen;
            vorher = tinte;
        }
        return zeilen;
    }
};

struct Art
{
    const char *name;
    Kasten (*bauen)(int hoehe);
};

template<class K> Kasten bauen(int hoehe, QStyle::SubElement inhalt)
{
    Kasten k;
    k.fenster->resize(400, 100);
    auto *knopf = new K(langerText, k.fenster.get());
    knopf->setGeometry(10, 10, 260, hoehe);
    k.knopf = knopf;
    k.inhalt = inhalt;
    forms::onClick(knopf, k.fenster.get(), [zaehler = k.klicks] { ++*zaehler; });
    return k;
}

const Art arten[] = {
    {"QCheckBox",
     [](int h) {
         return bauen<QCheckBox>(h, QStyle::SE_CheckBoxContents);
     }},
    {"QRadioButton",
     [](int h) {
         return bauen<QRadioButton>(h, QStyle::SE_RadioButtonContents);
     }},
};

class Beschriftung : public ::testing::TestWithParam<Art>
{
};

TEST_P(Beschriftung, BrichtInEinemZweizeiligenKastenUmUndBleibtSonstEinzeilig)
{
    ASSERT_TRUE(qobject_cast<forms::CaptionStyle *>(QApplication::style()));
    const QFontMetrics fm(QApplication::font());
    ASSERT_GT(fm.horizontalAdvance(langerText), 260) << "the caption must need two lines";

    Kasten zweizeilig = GetParam().bauen(2 * fm.lineSpacing() + 6);
    EXPECT_TRUE(forms::captionWraps(zweizeilig.inhaltsrect(), fm));
    EXPECT_EQ(zweizeilig.gezeichnete_zeilen(), 2);

    Kasten einzeilig = GetParam().bauen(20);
    EXPECT_FALSE(forms::captionWraps(einzeilig.inhaltsrect(), fm));
    EXPECT_EQ(einzeilig.gezeichnete_zeilen(), 1);
}

// A click on the second line toggles the box like a click on the first; Space still does.
TEST_P(Beschriftung, KlickAufDieZweiteZeileUndLeertasteLoesenEinenClickAus)
{
    const QFontMetrics fm(QApplication::font());
    Kasten k = GetParam().bauen(2 * fm.lineSpacing() + 6);
    k.fenster->show();
    const QRect r = k.inhaltsrect();
    // Low on the second line and high on the first: outside the one line Qt would centre.
    const QPoint zweite_zeile(r.left() + 20, r.center().y() + fm.lineSpacing() - 2);
    const QPoint erste_zeile(r.left() + 20, r.center().y() - fm.lineSpacing() + 2);

    QTest::mouseClick(k.knopf, Qt::LeftButton, {}, zweite_zeile);
    EXPECT_TRUE(k.knopf->isChecked());
    EXPECT_EQ(*k.klicks, 1);

    if (qobject_cast<QCheckBox *>(k.knopf)) {
        QTest::mouseClick(k.knopf, Qt::LeftButton, {}, erste_zeile);
        EXPECT_FALSE(k.knopf->isChecked());
        QTest::keyClick(k.knopf, Qt::Key_Space);
        EXPECT_TRUE(k.knopf->isChecked());
        EXPECT_EQ(*k.klicks, 3);
    }
    // Above the lines there is nothing to click.
    QTest::mouseClick(k.knopf, Qt::LeftButton, {}, QPoint(r.center().x(), 0));
    EXPECT_TRUE(k.knopf->isChecked());
    EXPECT_EQ(*k.klicks, qobject_cast<QCheckBox *>(k.knopf) ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Arten, Beschriftung, ::testing::ValuesIn(arten),
                         [](const ::testing::TestParamInfo<Art> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
