#include "platform/forms/events.h"

#include "platform/forms/form.h"

namespace forms {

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

void ComboBox::AddItem(const QString &text, int index)
{
    const int before = currentIndex();
    const QString typed = currentText();
    const bool wasBlocked = blockSignals(true);
    if (index < 0 || index > count())
        addItem(text);
    else
        insertItem(index, text);
    // Qt picks the first item of a list that was empty; VB leaves the choice empty.
    if (before < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(typed);
    }
    blockSignals(wasBlocked);
}

void ComboBox::Clear()
{
    const bool wasBlocked = blockSignals(true);
    clear();
    blockSignals(wasBlocked);
}

} // namespace forms
