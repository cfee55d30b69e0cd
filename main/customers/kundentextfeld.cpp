/*
 * Wraps either a QLineEdit or a QPlainTextEdit behind one set of calls. The constructor creates
 * exactly one of them, and the other pointer stays null for the object's life, which is how the
 * methods choose their path. Edits pass through a handler that compares with zuletzt_ before the
 * common textChanged goes out.
 */
#include "main/customers/kundentextfeld.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace kunden {

Textfeld::Textfeld(QWidget *eltern, bool mehrzeilig)
    : QWidget(eltern)
    , mehrzeilig_(mehrzeilig)
{
    if (mehrzeilig_) {
        mehr_ = new QPlainTextEdit(this);
        connect(mehr_, &QPlainTextEdit::textChanged, this, [this] {
            // Cutting comes first, so that the comparison and the listeners see the shortened
            // text. A character typed beyond the limit is removed again and reported to nobody.
            kappen();
            const QString t = mehr_->toPlainText();
            if (t != zuletzt_) {
                zuletzt_ = t;
                Q_EMIT textChanged();
            }
        });
        setFocusProxy(mehr_);
    } else {
        zeile_ = new QLineEdit(this);
        zeile_->setMaxLength(laenge_);
        connect(zeile_, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (t != zuletzt_) {
                zuletzt_ = t;
                Q_EMIT textChanged();
            }
        });
        setFocusProxy(zeile_);
    }
}

QString Textfeld::text() const
{
    return zeile_ ? zeile_->text() : mehr_->toPlainText();
}

void Textfeld::setText(const QString &text)
{
    // Cut before comparing: with a limit of 3, setting "abcd" over "abc" changes nothing.
    const QString t = text.left(laenge_);
    if (zeile_)
        zeile_->setText(t);
    else if (mehr_->toPlainText() != t)
        mehr_->setPlainText(t);
}

bool Textfeld::isReadOnly() const
{
    return zeile_ ? zeile_->isReadOnly() : mehr_->isReadOnly();
}

void Textfeld::setReadOnly(bool gesperrt)
{
    if (zeile_)
        zeile_->setReadOnly(gesperrt);
    else
        mehr_->setReadOnly(gesperrt);
}

void Textfeld::setMaxLength(int laenge)
{
    laenge_ = laenge;
    if (zeile_)
        zeile_->setMaxLength(laenge);
    else
        kappen();
}

void Textfeld::setVerdeckt(bool verdeckt)
{
    if (zeile_)
        zeile_->setEchoMode(verdeckt ? QLineEdit::Password : QLineEdit::Normal);
}

QWidget *Textfeld::eingabe() const
{
    return zeile_ ? static_cast<QWidget *>(zeile_) : static_cast<QWidget *>(mehr_);
}

void Textfeld::einfuegen(const QString &text)
{
    if (zeile_)
        zeile_->insert(text);
    else
        mehr_->insertPlainText(text);
}

void Textfeld::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout is used, so the inner box must be fitted by hand.
    eingabe()->setGeometry(rect());
}

void Textfeld::kappen()
{
    if (!mehr_)
        return;
    const QString t = mehr_->toPlainText();
    if (t.size() <= laenge_)
        return;
    // Without the blocker, setPlainText() would re-enter the textChanged handler.
    const QSignalBlocker sperre(mehr_);
    mehr_->setPlainText(t.left(laenge_));
    // Replacing the text puts the cursor at the start; typing should continue at the end.
    mehr_->moveCursor(QTextCursor::End);
}

} // namespace kunden
