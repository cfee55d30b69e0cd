#pragma once

// Pieces the administration windows build their pages from.

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

namespace admin {

// A text of the page: wrapped inside its place from the top left, bold for headings.
inline QLabel *beschriftung(QWidget *eltern, const QString &inhalt, const QRect &ort,
                            bool fett = false)
{
    auto *l = new QLabel(inhalt, eltern);
    l->setGeometry(ort);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A button of the page under its control name.
inline QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const QRect &ort)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(ort);
    return k;
}

} // namespace admin
