/*
 * Finds the name under which a handler's failure is logged, skips setting text that is unchanged,
 * and keeps list edits of a combo box silent.
 */
#include "platform/forms/events.h"

#include "platform/forms/form.h"

namespace forms {

// Walks up the parents, so a button inside a frame is logged under its form's name.
QString moduleOf(const QObject *context)
{
    for (const QObject *object = context; object; object = object->parent()) {
        if (auto *form = qobject_cast<const Form *>(object))
            return form->formName();
    }
    if (!context)
        return {};
    return context->objectName().isEmpty() ? QString::fromLatin1(context->metaObject()->className())
                                           : context->objectName();
}

void setText(QPlainTextEdit *edit, const QString &text)
{
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

void setText(QTextEdit *edit, const QString &text)
{
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

void ComboBox::beginQuiet()
{
    wasBlocked_ = blockSignals(true);
    chosenBefore_ = currentIndex();
    typed_ = currentText();
}

// Must follow beginQuiet, whose saved state a nested pair would overwrite. The text is restored
// while signals are still blocked.
void ComboBox::endQuiet()
{
    // Qt empties the edit text when it drops the choice it made itself; VB keeps what was typed.
    if (chosenBefore_ < 0 && currentIndex() < 0 && count() > 0 && isEditable()
        && currentText() != typed_)
        setEditText(typed_);
    blockSignals(wasBlocked_);
}

} // namespace forms
