#pragma once

// VB control arrays: txtFields(3). Indices need not be contiguous; elements can be added at run
// time (Load txtFields(5)); handlers receive the index. Element objectNames read "txtFields(3)"
// and carry the property "Index".

#include "platform/forms/events.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace forms {

template<class T> class ControlArray
{
public:
    using Factory = std::function<T *(QWidget *parent)>;
    using Wiring = std::function<void(int index, T *control)>;

    ControlArray(QWidget *parent, QString name, Factory factory = {})
        : parent_(parent)
        , name_(std::move(name))
        , factory_(factory ? std::move(factory) : [](QWidget *p) { return new T(p); })
    { }

    // A new element placed like the lowest one, in the lowest one's container, hidden, as VB's
    // Load does: a box of a panel must not land on the window at the panel's coordinates.
    T *Load(int index)
    {
        if (find(index))
            throw std::runtime_error(QStringLiteral("Objekt bereits geladen: %1(%2)")
                                         .arg(name_)
                                         .arg(index)
                                         .toStdString());
        const T *model = elements_.empty() ? nullptr : elements_.begin()->second.data();
        T *control = factory_(model && model->parentWidget() ? model->parentWidget() : parent_);
        if (model) {
            control->setGeometry(model->geometry());
            control->setFont(model->font());
            control->setEnabled(model->isEnabled());
        }
        control->hide();
        return add(index, control);
    }

    // Adds an element built by the form (the ones the window starts with).
    T *add(int index, T *control)
    {
        control->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
        control->setProperty("Index", index);
        elements_[index] = control;
        for (const Wiring &wiring : wirings_)
            wiring(index, control);
        return control;
    }

    // Removes and destroys an element.
    void Unload(int index)
    {
        const auto found = elements_.find(index);
        if (found == elements_.end())
            return;
        QPointer<T> control = found->second;
        elements_.erase(found);
        if (control) {
            control->hide();
            control->deleteLater();
        }
    }

    // The element; a missing one fails like VB's error 340.
    T *operator()(int index) const
    {
        if (T *control = find(index))
            return control;
        throw std::out_of_range(QStringLiteral("Steuerelementfeld-Element '%1' existiert nicht.")
                                    .arg(index)
                                    .toStdString());
    }

    T *find(int index) const
    {
        const auto found = elements_.find(index);
        return found == elements_.end() ? nullptr : found->second.data();
    }
    bool exists(int index) const { return find(index) != nullptr; }
    int Count() const { return static_cast<int>(elements_.size()); }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    // The indices in ascending order.
    std::vector<int> indices() const
    {
        std::vector<int> result;
        for (const auto &[index, control] : elements_)
            result.push_back(index);
        return result;
    }

    // Runs wiring for every element, now and for those loaded later.
    void wire(Wiring wiring)
    {
        for (const auto &[index, control] : elements_) {
            if (control)
                wiring(index, control.data());
        }
        wirings_.push_back(std::move(wiring));
    }

    // Connects signal of every element; handler gets the index first, then the signal's
    // arguments it accepts.
    template<class Signal, class F> void on(Signal signal, QObject *context, F handler)
    {
        wire([signal, context, handler](int index, T *control) {
            forms::on(control, signal, context, [handler, index](auto &&...args) mutable {
                auto tuple = std::forward_as_tuple(index, std::forward<decltype(args)>(args)...);
                detail::invokePrefix<1 + sizeof...(args)>(handler, tuple);
            });
        });
    }

private:
    QWidget *parent_;
    QString name_;
    Factory factory_;
    std::map<int, QPointer<T>> elements_;
    std::vector<Wiring> wirings_;
};

} // namespace forms
