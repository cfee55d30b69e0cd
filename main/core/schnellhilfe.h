#pragma once

// The quick-help window for the help symbols of the article and customer windows, and the
// picture viewer that record windows fill and show.

#include "platform/forms/form.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;
class QUrl;

namespace public3 {

// Help text n (0 to 30) of the window of that name; "" for windows and numbers without one.
// A number outside 0 to 30 throws std::out_of_range.
QString quick_help_text(const QString &fenstername, int n);

// Puts the window's help text n into the quick-help window and shows it there. A window
// without a name does nothing.
void quick_help_text_zeigen(QWidget &fenster, int n);

} // namespace public3

class Quick_help : public forms::Form
{
    Q_OBJECT

public:
    Quick_help();

    QTextEdit *info;
    QLabel *Label_show_help;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Label_show_help_Click();
};

class bildbetrachter : public forms::Form
{
    Q_OBJECT

public:
    bildbetrachter();

    // The picture, stretched over the window; its tool tip holds the picture file's path.
    QLabel *bild1;
    QPushButton *mnu_bearbeiten;
    QPushButton *Command1;

    // Where the window goes: centred in an area of that inner size (pixels).
    static QRect platz(const QSize &hauptfensterInnen);

    // How files are handed to the desktop's application; tests replace it.
    static void setDateiOeffner(std::function<bool(const QUrl &)> oeffner);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void datei_uebergeben();
};
