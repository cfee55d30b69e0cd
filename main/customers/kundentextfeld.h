#pragma once

// One box of the customer record: a single line or, for the long notes, several lines. Both kinds
// answer the same calls, so the record can be handled as one array of boxes.

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace kunden {

class Textfeld : public QWidget
{
    Q_OBJECT

public:
    explicit Textfeld(QWidget *eltern = nullptr, bool mehrzeilig = false);

    QString text() const;
    // Fires textChanged only when the text really changes (as VB's Change).
    void setText(const QString &text);
    void clear() { setText(QString()); }
    bool isReadOnly() const;
    void setReadOnly(bool gesperrt);
    // Longer texts are cut, typed or set from code, as the original's MaxLength did.
    void setMaxLength(int laenge);
    int maxLength() const { return laenge_; }
    bool mehrzeilig() const { return mehrzeilig_; }
    // A box that shows a secret: typed as usual, shown as dots.
    void setVerdeckt(bool verdeckt);
    // The box that takes the typing (for focus and event filters).
    QWidget *eingabe() const;
    // Types `text` at the cursor, as a scanner's keyboard entry would.
    void einfuegen(const QString &text);

Q_SIGNALS:
    void textChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void kappen();

    bool mehrzeilig_;
    int laenge_ = 32767;
    QLineEdit *zeile_ = nullptr;
    QPlainTextEdit *mehr_ = nullptr;
    QString zuletzt_;
};

} // namespace kunden
