#pragma once

// Connecting handlers the VB way. Every handler runs inside guarded(), so nothing it throws
// leaves the event. Handlers may take fewer arguments than the signal carries.
//
// VB fires Change/Click when code changes a value, just as for the user, and only on a real
// change. The Qt signals chosen here do the same (the forms tests check each kind):
//   onChange(QLineEdit)      textChanged        onClick(QCheckBox)    stateChanged
//   onChange(QPlainTextEdit) textChanged*       onClick(QRadioButton) toggled to true only
//   onChange(QComboBox)      editTextChanged    onClick(QComboBox)    currentIndexChanged**
//   onClick(QAbstractButton) clicked            onClick(QTabWidget/QTabBar) currentChanged,
//                                                                     handler gets PreviousTab
// *  QPlainTextEdit/QTextEdit signal even for the same text: set them with forms::setText.
// ** QComboBox selects its first item when the first items arrive: use forms::ComboBox.

#include "platform/forms/errors.h"
#include "platform/forms/listcontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace forms {

// The module name under which a failure in a handler of context is logged: its form's name.
QString moduleOf(const QObject *context);

namespace detail {

template<class F, class Tuple, class Seq> struct InvocableWithFirst;
template<class F, class Tuple, std::size_t... I>
struct InvocableWithFirst<F, Tuple, std::index_sequence<I...>>
    : std::is_invocable<F &, std::tuple_element_t<I, Tuple>...>
{
};

template<class> inline constexpr bool alwaysFalse = false;

// Calls f with the longest leading part of args it accepts.
template<std::size_t N, class F, class Tuple> void invokePrefix(F &f, Tuple &args)
{
    if constexpr (InvocableWithFirst<F, Tuple, std::make_index_sequence<N>>::value) {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            std::invoke(f, std::get<I>(args)...);
        }
        (std::make_index_sequence<N> {});
    } else if constexpr (N == 0) {
        static_assert(alwaysFalse<F>, "the handler does not accept the event's arguments");
    } else {
        invokePrefix<N - 1>(f, args);
    }
}

template<class F, class... Args> void invokeGuarded(const QObject *context, F &f, Args &&...args)
{
    auto tuple = std::forward_as_tuple(std::forward<Args>(args)...);
    guarded(moduleOf(context), [&] { invokePrefix<sizeof...(Args)>(f, tuple); });
}

} // namespace detail

// Any signal, handler guarded.
template<class Sender, class Signal, class F>
QMetaObject::Connection on(Sender *sender, Signal signal, QObject *context, F handler)
{
    return QObject::connect(
        sender, signal, context, [context, handler = std::move(handler)](auto &&...args) mutable {
            detail::invokeGuarded(context, handler, std::forward<decltype(args)>(args)...);
        });
}

template<class F>
QMetaObject::Connection onClick(QAbstractButton *button, QObject *context, F handler)
{
    return on(button, &QAbstractButton::clicked, context, std::move(handler));
}

template<class F> QMetaObject::Connection onClick(QCheckBox *box, QObject *context, F handler)
{
    return on(box, &QCheckBox::stateChanged, context, std::move(handler));
}

template<class F> QMetaObject::Connection onClick(QRadioButton *option, QObject *context, F handler)
{
    return QObject::connect(option, &QRadioButton::toggled, context,
                            [context, handler = std::move(handler)](bool on) mutable {
                                if (on)
                                    detail::invokeGuarded(context, handler);
                            });
}

template<class F> QMetaObject::Connection onClick(QComboBox *combo, QObject *context, F handler)
{
    return on(combo, &QComboBox::currentIndexChanged, context, std::move(handler));
}

template<class F> QMetaObject::Connection onChange(QComboBox *combo, QObject *context, F handler)
{
    return on(combo, &QComboBox::editTextChanged, context, std::move(handler));
}

template<class F> QMetaObject::Connection onChange(QLineEdit *edit, QObject *context, F handler)
{
    return on(edit, &QLineEdit::textChanged, context, std::move(handler));
}

template<class F>
QMetaObject::Connection onChange(QPlainTextEdit *edit, QObject *context, F handler)
{
    return on(edit, &QPlainTextEdit::textChanged, context, std::move(handler));
}

template<class F> QMetaObject::Connection onChange(QTextEdit *edit, QObject *context, F handler)
{
    return on(edit, &QTextEdit::textChanged, context, std::move(handler));
}

// Tabs: the handler may take the previous tab, as SSTab's Click(PreviousTab) does.
template<class Tabs, class F>
requires std::is_base_of_v<QTabWidget, Tabs> || std::is_base_of_v<QTabBar, Tabs>
    QMetaObject::Connection onClick(Tabs *tabs, QObject *context, F handler)
{
    auto previous = std::make_shared<int>(tabs->currentIndex());
    return QObject::connect(tabs, &Tabs::currentChanged, context,
                            [context, previous, handler = std::move(handler)](int index) mutable {
                                const int previousTab = std::exchange(*previous, index);
                                detail::invokeGuarded(context, handler, previousTab);
                            });
}

// Sets the text only when it differs, so Change fires only on a real change.
void setText(QPlainTextEdit *edit, const QString &text);
void setText(QTextEdit *edit, const QString &text);

// A combo box with VB's list behaviour (ListControl): adding items leaves ListIndex at -1 (no
// Click), Clear empties it without events, setListIndex fires Click only on a real change. Text
// typed into an editable box survives adding and removing items while nothing is chosen.
class ComboBox : public QComboBox, public ListControl
{
public:
    explicit ComboBox(QWidget *parent = nullptr);

protected:
    int itemCount() const override { return count(); }
    QString itemTextAt(int index) const override { return itemText(index); }
    void insertItemAt(int index, const QString &item) override { insertItem(index, item); }
    void removeItemAt(int index) override { removeItem(index); }
    void removeAllItems() override { clear(); }
    int chosenIndex() const override { return currentIndex(); }
    void setChosenIndex(int index) override { setCurrentIndex(index); }
    void beginQuiet() override;
    void endQuiet() override;

private:
    bool wasBlocked_ = false;
    int chosenBefore_ = -1;
    QString typed_;
};

} // namespace forms
