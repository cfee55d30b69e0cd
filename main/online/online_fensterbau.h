#pragma once

// Placing the controls of the online windows: named, at twips, labels wrapped from the top.

#include <QLabel>
#include <QRect>
#include <QString>

namespace online {

template<class T> T *benannt(T *w, const QString &name, const QRect &ort)
{
    w->setObjectName(name);
    w->setGeometry(ort);
    return w;
}

inline QLabel *beschriftung(QWidget *eltern, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace online
