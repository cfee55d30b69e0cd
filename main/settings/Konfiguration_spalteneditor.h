/*
 * Lets the column chooser read and change the preview's boxes by kind and column number instead of
 * by widget. Reads, text changes and raising go through box(), which turns the pair into a line
 * edit or null; a null box reads as empty text or 0 and ignores the change. Left edge and width
 * are read from dynamic properties in twips, not from the widget's pixel geometry, and nothing is
 * cached here.
 */
#pragma once

// The preview's column boxes as the column chooser sees them. Only the window's own sources
// include this.

#include "main/reports/spaltenwahl.h"
#include "main/settings/Konfiguration.h"

class Konfiguration::Spalteneditor : public spaltenwahl::Layouteditor
{
public:
    explicit Spalteneditor(Konfiguration &k)
        : k_(k)
    { }

    QString druckformular() const override { return k_.Combo_Datareport_Name->currentText(); }
    bool vorhanden(spaltenwahl::Kasten kasten, int spalte) const override
    {
        return box(kasten, spalte) != nullptr;
    }
    QString text(spaltenwahl::Kasten kasten, int spalte) const override
    {
        QLineEdit *b = box(kasten, spalte);
        return b ? b->text() : QString();
    }
    void text_setzen(spaltenwahl::Kasten kasten, int spalte, const QString &text) override
    {
        if (QLineEdit *b = box(kasten, spalte))
            b->setText(text);
    }
    int left(spaltenwahl::Kasten kasten, int spalte) const override
    {
        QLineEdit *b = box(kasten, spalte);
        return b ? b->property("twips_left").toInt() : 0;
    }
    int breite(spaltenwahl::Kasten kasten, int spalte) const override
    {
        QLineEdit *b = box(kasten, spalte);
        return b ? b->property("twips_width").toInt() : 0;
    }
    void left_setzen(spaltenwahl::Kasten kasten, int spalte, int left) override;
    void breite_setzen(spaltenwahl::Kasten kasten, int spalte, int breite) override;
    void nach_vorne(int spalte) override
    {
        if (QLineEdit *f = box(spaltenwahl::Kasten::Feld, spalte))
            f->raise();
        // Raised after the field, so the caption lies on top where the two overlap. Columns 10 and
        // 11 have no caption box and raise only the field.
        if (QLineEdit *t = box(spaltenwahl::Kasten::Titel, spalte))
            t->raise();
    }

private:
    QLineEdit *box(spaltenwahl::Kasten kasten, int spalte) const
    {
        if (spalte < 0 || spalte >= druckform::spalten)
            return nullptr;
        if (kasten == spaltenwahl::Kasten::Titel)
            return spalte < druckform::titelspalten ? k_.Label_Artikel_KZ(spalte) : nullptr;
        return k_.Artikel_KZ(spalte);
    }

    // Held by reference, so the editor must not outlive the window.
    Konfiguration &k_;
};
