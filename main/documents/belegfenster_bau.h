#pragma once

// The building blocks the document windows share (invoice and delivery-note managers, payments
// window): captions and panels at twips positions, the hidden model of a row of filter boxes and
// the texts of those boxes.

#include "platform/forms/controlarray.h"
#include "platform/forms/geometry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace belege::bau {

inline QLabel *bezeichnung(QWidget *eltern, const char *name, const QString &text, int links,
                           int oben, int breite, int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    if (name)
        l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

inline QFrame *tafel(QWidget *eltern, const char *name, int links, int oben, int breite, int hoehe)
{
    auto *f = new QFrame(eltern);
    f->setObjectName(QString::fromUtf8(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return f;
}

// Element 0 of a row of filter boxes: hidden, the model the others are loaded from.
inline QLineEdit *suchfeldvorlage(QWidget *eltern, forms::ControlArray<QLineEdit> &feld, int oben)
{
    auto *vorlage = new QLineEdit(eltern);
    vorlage->setGeometry(forms::twipsRect(60, oben, 600, 285));
    vorlage->hide();
    feld.add(0, vorlage);
    return vorlage;
}

// The texts of boxes 0 to `bis`, "" for a box not loaded.
inline QStringList feldtexte(const forms::ControlArray<QLineEdit> &felder, int bis)
{
    QStringList texte;
    for (int i = 0; i <= bis; ++i)
        texte << (felder.exists(i) ? felder(i)->text() : QString());
    return texte;
}

} // namespace belege::bau
