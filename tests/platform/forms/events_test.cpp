/*
 * Checks that setting a control from code raises Change or Click when the value really changes,
 * once per change, and stays silent otherwise. A table describes the kinds of control, and one
 * parameterised test runs the same sequence over its rows: build, set the same value, set another,
 * set that again. The rows share no pointers; they find their control again by its object name
 * under the parent. Separate tests cover the list handling of the combo box and the previous tab
 * passed to a tab handler.
 */
#include "platform/forms/events.h"

#include <QButtonGroup>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace events_test {

// One kind of control: build it in a start state with a counting handler, then set a value
// from code that equals the current one, and one that differs.
struct Kind
{
    const char *name;
    // The handler has to be connected last, after the start state is set, or the setup itself
    // would be counted.
    std::function<void(QWidget *parent, int &events)> build;
    std::function<void(QWidget *parent)> setSame;
    std::function<void(QWidget *parent)> setOther;
};

// Relies on make() having named the control. This lets the functions of a row stay free of
// captures, with the parent as their sole link.
template<class T> T *child(QWidget *parent)
{
    return parent->findChild<T *>(QStringLiteral("control"));
}

template<class T> T *make(QWidget *parent)
{
    auto *control = new T(parent);
    control->setObjectName(QStringLiteral("control"));
    return control;
}

const Kind kinds[] = {
    {"QLineEdit text",
     [](QWidget *p, int &n) {
         auto *edit = make<QLineEdit>(p);
         edit->setText(QStringLiteral("a"));
         forms::onChange(edit, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<QLineEdit>(p)->setText(QStringLiteral("a")); },
     [](QWidget *p) {
         child<QLineEdit>(p)->setText(QStringLiteral("b"));
     }},
    {"QPlainTextEdit text through forms::setText",
     [](QWidget *p, int &n) {
         auto *edit = make<QPlainTextEdit>(p);
         // The row goes through forms::setText because QPlainTextEdit::setPlainText signals a
         // change even when the text is equal.
         edit->setPlainText(QStringLiteral("a\nb"));
         forms::onChange(edit, p, [&n] { ++n; });
     },
     [](QWidget *p) { forms::setText(child<QPlainTextEdit>(p), QStringLiteral("a\nb")); },
     [](QWidget *p) {
         forms::setText(child<QPlainTextEdit>(p), QStringLiteral("a\nc"));
     }},
    {"QCheckBox value",
     [](QWidget *p, int &n) {
         auto *box = make<QCheckBox>(p);
         box->setCheckState(Qt::Checked);
         forms::onClick(box, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<QCheckBox>(p)->setCheckState(Qt::Checked); },
     [](QWidget *p) {
         child<QCheckBox>(p)->setChecked(false);
     }},
    {"QRadioButton value (Click only on the one turned on)",
     [](QWidget *p, int &n) {
         auto *first = make<QRadioButton>(p);
         // Both buttons share a parent and so exclude each other: turning on the second turns off
         // the first. Both handlers count into the same number, so a total of 1 shows that the
         // button turned off raised no Click.
         auto *second = new QRadioButton(p);
         second->setObjectName(QStringLiteral("second"));
         first->setChecked(true);
         forms::onClick(first, p, [&n] { ++n; });
         forms::onClick(second, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<QRadioButton>(p)->setChecked(true); },
     [](QWidget *p) {
         p->findChild<QRadioButton *>(QStringLiteral("second"))->setChecked(true);
     }},
    {"forms::ComboBox ListIndex",
     [](QWidget *p, int &n) {
         auto *combo = make<forms::ComboBox>(p);
         combo->AddItem(QStringLiteral("Stück"));
         combo->AddItem(QStringLiteral("Karton"));
         // An entry is chosen before connecting, because adding items alone leaves the index at -1
         // and setSame would then be a change.
         combo->setListIndex(0);
         forms::onClick(combo, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<forms::ComboBox>(p)->setListIndex(0); },
     [](QWidget *p) {
         child<forms::ComboBox>(p)->setListIndex(1);
     }},
    {"editable combo text",
     [](QWidget *p, int &n) {
         auto *combo = make<forms::ComboBox>(p);
         combo->setEditable(true);
         combo->setEditText(QStringLiteral("AUTO"));
         forms::onChange(combo, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<forms::ComboBox>(p)->setEditText(QStringLiteral("AUTO")); },
     [](QWidget *p) {
         child<forms::ComboBox>(p)->setEditText(QStringLiteral("VK1"));
     }},
    {"QTabWidget tab",
     [](QWidget *p, int &n) {
         auto *tabs = make<QTabWidget>(p);
         // The first tab added becomes the current one, so index 0 is the start value that setSame
         // repeats.
         tabs->addTab(new QWidget, QStringLiteral("Liste"));
         tabs->addTab(new QWidget, QStringLiteral("Details"));
         forms::onClick(tabs, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<QTabWidget>(p)->setCurrentIndex(0); },
     [](QWidget *p) {
         child<QTabWidget>(p)->setCurrentIndex(1);
     }},
    {"QTabBar tab",
     [](QWidget *p, int &n) {
         auto *tabs = make<QTabBar>(p);
         tabs->addTab(QStringLiteral("abmelden"));
         tabs->addTab(QStringLiteral("Anna"));
         forms::onClick(tabs, p, [&n] { ++n; });
     },
     [](QWidget *p) { child<QTabBar>(p)->setCurrentIndex(0); },
     [](QWidget *p) {
         child<QTabBar>(p)->setCurrentIndex(1);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the row instead of its
// raw bytes.
void PrintTo(const Kind &kind, std::ostream *out)
{
    *out << kind.name;
}

class EventsFromCode : public testing::TestWithParam<Kind>
{
};

TEST_P(EventsFromCode, FireOnlyOnARealChangeAndExactlyOnce)
{
    const Kind &kind = GetParam();
    QWidget parent;
    int events = 0;
    kind.build(&parent, events);

    kind.setSame(&parent);
    EXPECT_EQ(events, 0) << "same value";
    kind.setOther(&parent);
    EXPECT_EQ(events, 1) << "different value";
    // The repeated value is now the current one, so the count has to stay at 1.
    kind.setOther(&parent);
    EXPECT_EQ(events, 1) << "different value set twice";
}

INSTANTIATE_TEST_SUITE_P(Controls, EventsFromCode, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<Kind> &info) {
                             // Builds the test name from the first word of the row, since
                             // GoogleTest does not accept blanks or colons there. "forms::ComboBox
                             // ListIndex" at index 4 becomes "formsComboBox4"; the index keeps
                             // names unique when two rows start alike.
                             std::string name;
                             for (const char *c = info.param.name; *c && *c != ' '; ++c) {
                                 // isalnum() is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name + std::to_string(info.index);
                         });

TEST(ComboBox, AddingItemsLeavesTheChoiceEmptyWithoutClick)
{
    QWidget parent;
    auto *combo = new forms::ComboBox(&parent);
    int clicks = 0;
    forms::onClick(combo, &parent, [&clicks] { ++clicks; });

    // A plain QComboBox would select the first item added to it; here the index must stay at -1
    // and no Click may come.
    combo->AddItem(QStringLiteral("Bar"));
    combo->AddItem(QStringLiteral("EC"));
    // Position 0 inserts in front, so the order becomes Rechnung, Bar, EC.
    combo->AddItem(QStringLiteral("Rechnung"), 0);

    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->ListCount(), 3);
    EXPECT_EQ(combo->List(0), QStringLiteral("Rechnung"));
    EXPECT_EQ(clicks, 0);

    // This choice is the one Click counted below; Clear() then drops it without another.
    combo->setListIndex(2);
    combo->Clear();
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(clicks, 1) << "Clear fires no Click";
}

TEST(ComboBox, EditableKeepsTypedTextWhenItemsArrive)
{
    forms::ComboBox combo;
    combo.setEditable(true);
    // "19" is typed text and matches no item, so the index stays at -1 before and after the item
    // arrives.
    combo.setEditText(QStringLiteral("19"));
    combo.AddItem(QStringLiteral("7"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("19"));
    EXPECT_EQ(combo.ListIndex(), -1);
}

TEST(TabClick, HandlerReceivesThePreviousTab)
{
    QWidget parent;
    auto *tabs = new QTabWidget(&parent);
    for (const char *title : {"Liste", "Details", "Preise"})
        tabs->addTab(new QWidget, QString::fromLatin1(title));
    std::vector<int> previous;
    forms::onClick(tabs, &parent,
                   [&previous](int previousTab) { previous.push_back(previousTab); });

    // The first tab is current from the start, so going to 2 reports 0 and going on to 1 reports
    // 2.
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(1);

    EXPECT_EQ(previous, (std::vector<int> {0, 2}));
}

} // namespace events_test
